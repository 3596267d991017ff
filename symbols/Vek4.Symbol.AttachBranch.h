#pragma once
// A temporary voice ("临时声部"): a short melody of its own, hung on a note of the host part. Its data is
// a small engine of its own: the voice text parsed with the voice parsers, its own basic symbols, arcs,
// durations, beat positions and measures, built again from the record whenever the record changes.
//
// The data only reads the document options; it never touches the host's page model.

#include "MyUtils.Range.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Meter.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowView.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TVek4ArcTops;

// One sounding event of the voice.
struct TrecVek5AttachBranchPlayInfoItem {
    float AtTime = 0;   // quarter notes from the start of the voice
    float Duration = 0; // quarter notes, tied notes merged
    bool bRest = false;
    bool bDrumX = false;
    std::vector<uint8_t> MidiNotes; // untransposed; 0 for a pitch that is not valid
};

struct TrecVek4AttachBranchData final : IVek4RowView {
    // Settings copied from the record when the data was built.
    bool bAutoAlign = false;
    TrecVek4AttachBranchAutoAlignInfo AutoAlignInfo;
    bool bForceUseSubStyle = false;
    TVek4NoteSubStyle SubStyleToForceUse = nssNormal;
    TrecVek4Meter InitMeter;
    int32_t InitBeatPos_8thCount = 0;

    // The texts the data was built from; every text range of the data indexes into them.
    QString ABCText_Voice;
    QString ABCText_Lyrics;
    TVek4ABCParseInfoList ABCBuf_Voice;
    std::vector<TrecVek4ABCParseInfo_Lyrics_Verse> ABCBuf_Lyrics; // one per line of the lyrics text

    TKtRangeArray ArcRangeArray;
    std::vector<TrecVek4ArcInfoItem> ArcInfoArray; // ordered by end index once built
    std::vector<TrecVek4MeasureInfoItem> MeasureInfoArray;
    TKtRangeArray AccompMarkerRangeArray;
    TrecVek4LineInfoItem LineInfo; // a temporary voice is always one line

    std::vector<TVek4SymbolPtr> Buf_Basic;
    std::vector<TVek4SymbolPtr> Buf_Attach;

    std::vector<TVek4SymbolType> Types_Basic; // parallel to Buf_Basic

    std::span<const TVek4SymbolPtr> Row_Symbols() const override { return Buf_Basic; }
    std::span<const TVek4SymbolType> Row_Types() const override { return Types_Basic; }
    std::span<const PVek4ABCParseInfo_SymbolHeader> Row_ParseItems() const override { return ABCBuf_Voice; }
    std::span<const TrecVek4ArcInfoItem> Row_Arcs() const override { return ArcInfoArray; }
    std::span<const TrecVek4MeasureInfoItem> Row_Measures() const override { return MeasureInfoArray; }

    // ---- Building

    void ClearAll();
    // Tokens of the voice text, each read symbol after symbol into ABCBuf_Voice.
    void AttachBranchData_ParseVoiceText(const QString &AText);
    // One symbol per parse item, in order, until an item of a kind a temporary voice cannot hold.
    void AttachBranchData_CreateBasicSymbols();
    int32_t ABCBuf_Voice_AddItem(PVek4ABCParseInfo_SymbolHeader AItem);
    int32_t Basic_AddItem(TVek4SymbolPtr ASymbol);

    // Pairs the arc starts and endings written at the notes into ArcRangeArray.
    void GetArcRangeArrayFromNoteABCAttachmentsInfo();
    // ArcInfoArray from ArcRangeArray: ranges, depths, arc options and ties.
    void GetArcInfoArray();
    void ArcInfoArray_GetBasicIndexRange();
    void ArcInfoArray_GetArcDepth();
    void ArcInfoArray_GetArcDepth_Start();
    void ArcInfoArray_GetArcDepth_End();
    void ArcInfoArray_Sort_AccordingStartIndex();
    void ArcInfoArray_Sort_AccordingEndIndex();
    void ArcInfoArray_GetABCInfo();
    void ArcInfoArray_GetbTie();
    // Indexes into ArcInfoArray of the arcs that start at the symbol, by end index.
    std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const;
    int32_t ArcInfoArray_BasicIndexOf(int32_t BasicIndex1, int32_t BasicIndex2) const;
    bool ArcInfoArray_CanAddArc(int32_t BasicIndex1, int32_t BasicIndex2) const;
    // The arcs inside the range, the one over that very range left out.
    std::vector<int32_t> ArcInfoArray_WithinBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    void GetCalcInfo_Arc();

    // Accompaniment ranges, then the sub style of every basic symbol.
    void GetAccompMarkerRangeArray();

    // Attaches the item's symbol to its host's basic index; its attach index, -1 when the host is missing.
    int32_t Attach_AddItem(TrecVek4AttachBufferItem &AItem);
    // One verse per line of the lyrics text; a line without a prefix is verse (line index) from the
    // first note.
    void AttachBranchData_ParseLyricsText(const QString &AText);
    void Lyrics_AddItem(int32_t AVerseIndex, const TrecVek4ABCParseInfo_Lyric &AItem);
    // The syllables of every verse, each on its note.
    void Lyrics_CreateAll();
    void Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseIndex, int32_t FromIndex,
                                                         int32_t &LastIndex);
    // The lyric's attach index; -1 unless the index is a note and the record is valid.
    int32_t Lyrics_Add(int32_t ABasicIndex, float ALyricsVerseVertLocation,
                       const TrecVek4SymbolLyric &APLyricSymbolRec);
    // A hidden note (or a basic symbol hidden entirely) hides its articulations and arcs.
    void Process_HideSymbol();

    // ---- Layout on the voice's single line, and drawing. Millimetres from the voice's origin: the first
    // basic symbol stands at (0, 0) and every basic symbol on the baseline y = 0.

    // The whole layout, the build's last pass but hiding.
    void LocateAllSymbols();
    // Coefficients from durations and gaps; locked ones stay.
    void AutoSetAWCoef();
    // Coefficients of the host part, symbol for symbol; symbols past them keep the ones they were made with.
    void AutoSetAWCoefFromAutoAlignInfo();
    static float _AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &APHorzSpacingInfoForGetAW);
    static float _GetAWCoefFromDV(float ADV);
    // Widens the advance width before each syllable that would run into the one before it.
    void Lyric_CheckAllOcupy();
    // The next symbol with lyrics after ABasicIndexFrom_WithLyric and the width missing between their
    // syllables; true when some is missing.
    bool _Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric, int32_t &ABasicIndexNext_WithLyric,
                           float &Delta_AW) const;
    // One whole arc per arc of the voice: it is one line, so no arc is ever cut.
    void CreateArcs();
    // The arc's whole-arc item; an item without symbol when an end is missing. AArc is an item of
    // ArcInfoArray; ATops, when given, holds the arcs before it (ArcGeometry_CalcBasicInfo).
    TrecVek4AttachBufferItem _CreateAttachItemFromArcInfoItem(const TrecVek4ArcInfoItem &AArc,
                                                              const TVek4ArcTops *ATops = nullptr) const;
    // Shape, end offsets (each from its own note) and length of an arc of ArcInfoArray, above what lies
    // under it, by the page's arc geometry.
    void _CalcArcBasicInfo(const TrecVek4ArcInfoItem &AArc, bool &bWrap, TVek4SymbolArcShape &ArcShape,
                           TGPPointF &ArcOffset_Start, TGPPointF &ArcOffset_End, float &ArcLength_Full) const;
    // Every lyric moves down to the first lyric line.
    void AdjustLyricsVertPos();
    void LineInfoArray_GetIndexRange();
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void LineInfoArray_GetBounds_SingleLine();
    void LineInfoArray_GetBaselineY();
    void GetAllSymbolBoundsInfo();
    void UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF FirstSymbolRefPt);
    void UpdateAllAttachSymbolsPos();
    // One line on one page: nothing to cut or move.
    void GetLineRangeArray() {}
    void SingleLineToSinglePage() {}
    // Auto beaming: which notes join their underlines to the next note's.
    void _UnderlineConnect_Update(const TKtRange &ABasicIndexRange);
    // The runs of notes whose underlines join, first to last basic index.
    TKtRangeArray _UnderlineConnect_GetInfoArray(const TKtRange &ABasicIndexRange) const;
    // The beams of those runs, level by level, at the notes' positions.
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray(const TKtRange &ABasicIndexRange) const;
    // The extension lines of syllables, joined across the syllables of one run.
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray_Lyrics(const TKtRange &ABasicIndexRange) const;
    // Bounds: the line's layout box. The paths (unless bOnlyCalc), in drawing order: basic symbols,
    // beams, attached symbols that are not hidden, lyric extension lines.
    void GetPathes(TGPRectF &Bounds, bool bOnlyCalc, TVek4SymbolPathItems &APathes);

    // ---- Queries

    int32_t Basic_GetCount() const { return int32_t(Buf_Basic.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    bool Basic_CheckIndex(const TKtRange &AIndexRange) const;
    TVek4Symbol *Basic_GetSymbol(int32_t AIndex) const;
    TVek4SymbolType Basic_GetSymbolType(int32_t AIndex) const;
    bool Basic_IsNote(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsEmpty() const { return Buf_Basic.empty(); }
    bool IsEmpty_Basic() const { return Basic_IsEmpty(); }
    bool Basic_IsDocEnd(int32_t AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    int32_t Basic_GetNoteCount() const;
    int32_t Basic_GetFirstNote() const { return Basic_FindNextNote(0); }
    int32_t Basic_FindNextNote(int32_t From) const;
    TGPPointF Basic_GetSymbolPos(int32_t AIndex) const;
    void Basic_UpdateSymbols(bool bForce);

    int32_t Attach_GetCount() const { return int32_t(Buf_Attach.size()); }
    bool Attach_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    TVek4Symbol *Attach_GetSymbol(int32_t AIndex) const;
    int32_t Attach_GetBasicIndex(int32_t AIndex) const;
    TVek4Symbol *Attach_GetBasicSymbol(int32_t AIndex) const;
    bool Attach_IsLyric(int32_t AIndex) const;

    int32_t GetMeasureCount() const { return int32_t(MeasureInfoArray.size()); }
    float GetPosX_FirstNote() const;
    static bool PitchesIsEqual(const TVek4Symbol *A, const TVek4Symbol *B);
    bool PitchesIsEqual(int32_t IndexA, int32_t IndexB) const;
    std::vector<TrecVek5AttachBranchPlayInfoItem> GetPlayInfo() const;
    // Zero for an empty voice.
    void GetWidthInfo(float &Width_Total, float &Width_Left, float &Width_Middle, float &Width_Right) const;
    void ForCheck_GetInfo(float &FirstNotePosX, float &FirstMeasureTotalDuration,
                          bool &HasBarlineAtEndOfFirstMeasure) const;
    bool GetInfo_AccompMarkerOfTwoSides(bool &bWithLeft, bool &bLeftIsHide, bool &bWithRight,
                                        bool &bRightIsHide) const;
    // An accompaniment start marker first, or a barline and then one.
    bool StartsWithKuoHao() const;
    // An accompaniment end marker last, or one and then a barline.
    bool EndsWithKuoHao() const;
    // The first run of lyric attach indexes; invalid when there is none.
    TKtRange Lyric_GetAttachIndexRange() const;
    int32_t Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const;
    // The nearest basic symbol with lyrics, AFrom itself included; -1.
    int32_t Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const;

    // ---- Edit positions: a basic symbol takes one, a note one more for each right line; -1 is home.

    int32_t Basic_GetSymbolCount_WithRightline() const;
    int32_t Basic_GetIndexWithRightline_FromNormalIndex(int32_t ANormalIndex) const;
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int32_t AIndexWithRightline,
        TrecVek4NormalIndexAndRightlineIndex &ANormalIndexAndRightlineIndex) const;
    int32_t GetBasicIndexFromEditPos(int32_t AEditPos) const;
    TVek4Symbol *GetSymbolFromEditPos(int32_t AEditPos) const;
    static bool EditPosIsHome(int32_t AEditPos) { return AEditPos < 0; }
    bool EditPosIsEnd(int32_t AEditPos) const;
    int32_t EditPosToInsertPos(int32_t AEditPos) const;
    int32_t GetEditPos_First_OfSameSymbol(int32_t AEditPos) const;
    int32_t GetEditPos_End_OfSameSymbol(int32_t AEditPos) const;

    // ---- Text positions in ABCText_Voice (the ranges of symbols and their parts: Vek4.Symbol.RowText.h)

    int32_t GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const;
    bool SectionVoice_AppendSymbol(const QString &ASymbolText,
                                   TrecVek4ABCTextReplaceItem &ATextReplaceItem) const;

private:
    int32_t Basic_GetEditPosCount(int32_t AIndex) const;

public:
    // ---- Edit planners: each turns one edit of the inner melody into replacements of ABCText_Voice and
    // changes nothing itself. True when the items are valid; on False a single item is invalid and a list
    // is empty. Insert positions are those of EditPosToInsertPos (9999 appends).

    // setAdd inserts SymbolText before the symbol at ABasicIndex (appends past the last one); setChange
    // replaces the symbol's whole text with it; setRemove deletes that text.
    bool _CanEditSymbol(TVek4SymbolEditType AEditType, int32_t ABasicIndex, const QString &SymbolText,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanInsertSymbol_PureNote(int32_t AInsertPos, const TrecVek4MusicPureNote &APureNote,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanInsertSymbol_Barline(int32_t AInsertPos, TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanInsertSymbol_AccompMarker(int32_t AInsertPos, bool bRight,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // A barline just before the insert position changes its style instead (bToggled).
    bool CanInsertOrToggleBarline(int32_t AInsertPos, bool &bToggled,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // The barline becomes a plain barline of the next style of the cycle.
    bool CanToggleBarlineStyle(int32_t ABarline, TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanSetupAccompMarkerOfTwoSides(bool bWithLeft, bool bLeftIsHide, bool bWithRight, bool bRightIsHide,
                                        TVek4ABCTextReplaceItems &TextReplaceItems) const;

    // The symbol's text and the other end of every arc at it; refused for the last symbol of a voice.
    bool CanDeleteBasicSymbol(int32_t ABasicIndex, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    // Backspace removes the symbol holding the position, delete the one after it; NewEditPos is where
    // the cursor goes in the new voice.
    bool CanDeleteBasicSymbol_FromEditPos(int32_t EditPos, bool bForBackspace, int32_t &NewEditPos,
                                          TVek4ABCTextReplaceItems &TextReplaceItems) const;

    // The rules of these are the page model's (Vek4.Symbol.RowEdit.h).
    bool CanChangeNote_Pitch(int32_t ANote, const TrecVek4Pitch &NewPitch,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeNote_Pitch(*this, ANote, NewPitch, TextReplaceItem);
    }
    bool CanChangeNote_Pitches(int32_t ANote, const TVek4Pitches &NewPitches,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeNote_Pitches(*this, ANote, NewPitches, TextReplaceItem);
    }
    // Digits 0 to 7 or the drum; a chord becomes its main pitch in the middle octave.
    bool CanChangeNote_Digit(int32_t ABasicIndex, TVek4Digit NewDigit,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangeNoteToDrum(int32_t ANote, QChar DrumChar, bool bUseCoreFont,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangeNote_SetDuration(int32_t ANote, TVek4Duration NewDuration,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeNote_SetDuration(*this, ANote, NewDuration, TextReplaceItem);
    }
    bool CanChangeNote_ToggleRightDot(int32_t ANote, TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangeNote_ToggleRightline(int32_t ANote, TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangeNote_ToggleUnderline(int32_t ANote, TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangeNote_ToggleAccidental_FromEditPos(int32_t EditPos,
                                                    TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanChangeNote_Octave_FromEditPos(int32_t EditPos, bool bDecrease,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeNote_Octave(*this, GetBasicIndexFromEditPos(EditPos), bDecrease, TextReplaceItem);
    }
    // Removes APitch from a chord, or adds it; a note keeps at least one and at most 8 different pitches.
    bool CanChangeNote_AddOrRemoveChordPitch_FromEditPos(int32_t EditPos, const TrecVek4Pitch &APitch,
                                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeNote_AddOrRemoveChordPitch(*this, GetBasicIndexFromEditPos(EditPos), APitch,
                                                       false, TextReplaceItem);
    }
    // Removes the last grace pitch when it is APitch, else adds APitch; at most 8 grace pitches.
    bool CanChangeNote_AddOrRemoveGracePitch_FromEditPos(int32_t EditPos, const TrecVek4Pitch &APitch,
                                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeNote_AddOrRemoveGracePitch(*this, GetBasicIndexFromEditPos(EditPos), APitch,
                                                       TextReplaceItem);
    }
    // The next articulation of the cycle; refused for a note with more than one.
    bool CanChangeNote_ToggleArticulation(int32_t ABasicIndex,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // A drum note is refused.
    bool CanTranspose(int32_t ANote, int32_t Offset, bool bSemitone,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanTranspose(*this, ANote, Offset, bSemitone, false, TextReplaceItem);
    }
    bool CanTranspose_Range(const TKtRange &ABasicIndexRange, int32_t Offset, bool bSemitone,
                            TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanSetUnderline_Range(const TKtRange &ABasicIndexRange, int32_t Count,
                               TVek4ABCTextReplaceItems &TextReplaceItems) const;
    // One character per note: "X", "x" or U+0000 the drum mark, "0" a rest, " " and "/" (and a string
    // that has run out) no change, any other character a drum note with that character.
    bool CanConvertNoteToDrum_Range(const TKtRange &ABasicIndexRange, const QString &DrumString,
                                    TVek4ABCTextReplaceItems &TextReplaceItems) const;

    bool CanAddArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
                   int32_t &ABCTextInsertPos_ArcStart, int32_t &ABCTextInsertPos_ArcEnd) const {
        return Row_CanAddArc(*this, ABasicIndex_ArcStart, ABasicIndex_ArcEnd, ABCTextInsertPos_ArcStart,
                             ABCTextInsertPos_ArcEnd);
    }
    bool CanAddArc_Range(const TKtRange &ABasicIndexRange, TVek4ABCTextReplaceItems &TextReplaceItems,
                         bool bWithTuplet) const {
        return Row_CanAddArc_Range(*this, ABasicIndexRange, bWithTuplet, TextReplaceItems);
    }
    // A TupletNumber below 0 takes the range's length.
    bool CanAddTupletArc_Range(const TKtRange &ABasicIndexRange, TVek4ABCTextReplaceItems &TextReplaceItems,
                               int32_t TupletNumber) const;
    bool CanAdd3TupletArc_From(int32_t From, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanAddArc_From(int32_t From, TVek4ABCTextReplaceItems &TextReplaceItems) const {
        return Row_CanAddArc_From(*this, From, false, TextReplaceItems);
    }
    bool CanToggleArc_Range(const TKtRange &ABasicIndexRange, bool bWithTuplet,
                            TVek4ABCTextReplaceItems &TextReplaceItems) const {
        return Row_CanToggleArc_Range(*this, ABasicIndexRange, bWithTuplet, TextReplaceItems);
    }
    bool CanDeleteArc(int32_t ABasicIndex_ArcStart, int32_t ABasicIndex_ArcEnd,
                      TKtRange &ABCTextRange_ArcStart, TKtRange &ABCTextRange_ArcEnd) const;
    // The one arc starting at From ends at the next note it can reach.
    bool CanExtendArc_From(int32_t From, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanAddArc_FromEditPos(int32_t EditPos, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanAdd3TupletArc_FromEditPos(int32_t EditPos, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanExtendArc_FromEditPos(int32_t EditPos, TVek4ABCTextReplaceItems &TextReplaceItems) const;

    bool CanChangeControlOptions(int32_t ABasicIndex, const TrecVek4SymbolControlOptions &NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeControlOptions(*this, ABasicIndex, NewValue, TextReplaceItem);
    }
    bool CanChangeHideLevel(int32_t ABasicIndex, TVek4SymbolHideLevel AHideLevel,
                            TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanChangeHideLevel(*this, ABasicIndex, AHideLevel, TextReplaceItem);
    }
    bool CanToggleHideLevel(int32_t ABasicIndex, TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // Every barline hidden when the first one is shown, else shown.
    bool CanToggleAllBarlineHideLevel(TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool _AllIsNote(const TKtRange &ABasicIndexRange) const;

    // Spacing, in digit widths. A locked coefficient keeps the symbol's advance width; 0 unlocks it.
    bool CanChangeAWCoef(int32_t ABasicIndex, float NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanSetAWCoef(*this, ABasicIndex, NewValue, TextReplaceItem);
    }
    bool
    CanChangeAWCoefAndRightlineSpacingCoef(int32_t ABasicIndex, float NewValue_AWCoef,
                                           const TRightLineSpacingCoefArray &NewValue_RightlineSpacingCoef,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // The coefficient the symbol has now (measured from the positions) changed by the action as
    // AWCoef_ApplyAction changes it; the grid is measured at the next symbol.
    bool CanChangeAWCoef(int32_t ABasicIndex, TVek4InlineChangeAction_AWCoef AAction, float NewValue,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // Every coefficient but the last symbol's multiplied; a voice of one note with dashes has its own.
    bool CanZoomAWCoef_All(float ZoomFactor, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    // The voice made Delta_mm wider (narrower when negative) by zooming, to no less than 0.3 of its width.
    bool CanAdjustAWCoef_All(float Delta_mm, TVek4ABCTextReplaceItems &TextReplaceItems) const;
    // Spacing of one dash of a note (ARightlineIndex below its dash count), or of the room after its last
    // dash; the note's advance width follows.
    bool CanAdjustRightlineSpacingCoef(TVek4InlineChangeAction_AWCoef AAction, int32_t ABasicIndex,
                                       int32_t ARightlineIndex,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    bool CanUnlockAWCoef(int32_t ABasicIndex, bool bUnlockRightlineSpacing,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
        return Row_CanUnlockAWCoef(*this, ABasicIndex, bUnlockRightlineSpacing, TextReplaceItem);
    }
    // True for a valid non-empty range even when nothing there was locked.
    bool CanUnlockAWCoef_Range(const TKtRange &ABasicIndexRange,
                               TVek4ABCTextReplaceItems &TextReplaceItems) const;
    bool CanUnlockAWCoef_All(TVek4ABCTextReplaceItems &TextReplaceItems) const;
};

using PVek4AttachBranchData = std::unique_ptr<TrecVek4AttachBranchData>;

// Builds the data of a temporary voice. An empty voice text gives no data; a voice that yields no basic
// symbol gives data without symbols and False.
bool AttachBranchData_Build(bool AbAutoAlign, const TrecVek4AttachBranchAutoAlignInfo &AAutoAlignInfo,
                            bool AbForceUseSubStyle, TVek4NoteSubStyle ASubStyleToForceUse,
                            const TrecVek4Meter &AInitMeter, int32_t AInitBeatPos_8thCount,
                            const QString &AABCText_Voice, const QString &AABCText_Lyrics,
                            PVek4AttachBranchData &ADataPtr);
// The data of a record's current settings and texts.
PVek4AttachBranchData AttachBranchRec_BuildData(const TrecVek4SymbolAttachBranch &ARec);
// Whether the text reads as at least one symbol of a voice.
bool AttachBranch_TextHasVoiceItems(const QString &AText);
// Whether the text, read as a temporary voice, gives at least one symbol of the voice (items of kinds a
// voice cannot hold do not count).
bool AttachBranch_TextHasSymbols(const QString &AText);

// The temporary voice as an attachment symbol on the host's page. It owns the data built from its record:
// a cache that the first query builds and a forced query rebuilds. Drawing and bounds rebuild it only when
// the record, the document options, the fonts or the presence of a measuring surface have changed since
// the last build. A copy of the record never carries the data along; each symbol builds its own.
// The inner symbols keep their own styles.
class TVek4SymbolAttachBranch
    : public TVek4SymbolOf<TrecVek4SymbolAttachBranch, srtFixedStyle | srtOwnColor> {
public:
    explicit TVek4SymbolAttachBranch(const TrecVek4SymbolAttachBranch &ARec);
    // A new voice from the editing commands: line breaks become spaces, the normal sub style is forced and
    // the scale is 1.
    static std::unique_ptr<TVek4SymbolAttachBranch> Create(const QString &AABCText_Voice,
                                                           const QString &AABCText_Lyrics);

    TVek4SymbolType SymbolType() const override { return sbstAttachBranch; }
    // GetBounds.
    TGPRectF CalcBounds() override;
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    const TrecVek4SymbolAttachBranch &GetSymbolRec() const { return SymbolRec; }
    TrecVek4SymbolAttachBranch *SymbolRecPtr() { return &SymbolRec; }
    // Takes the record's settings, texts and colour; the data built from the previous record is released
    // and the drawing is built again on the next update.
    void SetSymbolRec(const TrecVek4SymbolAttachBranch &ARec);

    QString ABCText() const { return SymbolRec.FABCText_Voice; }
    bool GetAutoAlign() const { return SymbolRec.bAutoAlign; }
    void SetAutoAlign(bool AValue) { SymbolRec.bAutoAlign = AValue; }
    TVek4AttachmentsOcupyTypes GetOcupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }

    // The data, built when forced or when there is none yet; nullptr for an empty voice.
    TrecVek4AttachBranchData *GetDataPtr(bool bForceUpdateData);
    void FreeDataPtr() {
        FDataPtr.reset();
        FDataKey.reset();
    }
    // Copies the coefficients of the host part and rebuilds the data.
    void UpdateAutoAlignInfo(const TrecVek4AttachBranchAutoAlignInfo &AAutoAlignInfo);
    TVek4Symbol *GetBasicSymbol(int32_t ABasicIndex);
    int32_t GetBasicSymbolCount_WithRightline();
    bool Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
        int32_t AIndexWithRightline, TrecVek4NormalIndexAndRightlineIndex &ANormalIndexAndRightlineIndex);
    // The inner symbol's position; (0, 0) when there is none.
    TGPPointF GetBasicSymbolRefPt(int32_t ABasicIndex);
    // X of the right edge of an edit position, from the voice's origin: a right line's right edge, a note's
    // digits without dots and dashes, any other symbol's bounds; the note's x for a right line it lacks;
    // 0 without a symbol.
    float GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(
        const TrecVek4NormalIndexAndRightlineIndex &ASymbolPos);
    // Page x of the text cursor inside the voice: before it, the left edge of the drawing; otherwise at the
    // right edge of the edit position, through the voice's transform.
    float GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline);

    // The paths (unless bOnlyCalc) and layout box of the voice through its transform, from fresh data.
    void GetPathes(TGPRectF &Bounds, bool bOnlyCalc, TVek4SymbolPathItems &APathes);
    TGPRectF GetBounds();
    // Switches the record itself to the zip style, then its bounds.
    TGPRectF GetBoundsOfAfterZip();

protected:
    // The drawing comes from the voice's layout.
    void CreateElements() override;

private:
    // What a build depends on beyond the voice's own code.
    struct TBuildKey {
        TrecVek4SymbolAttachBranch Rec;
        TrecVek4DocOptions Options;
        TrecVek4FontInfos Fonts;
        bool bWithSurface = false;
        friend bool operator==(const TBuildKey &, const TBuildKey &) = default;
    };
    TBuildKey CurrentBuildKey() const;
    void RebuildData();
    // The data of the current record and document, built again only when something it depends on changed.
    TrecVek4AttachBranchData *GetFreshDataPtr();

    PVek4AttachBranchData FDataPtr;
    std::unique_ptr<TBuildKey> FDataKey; // of the last build; none before the first
};
