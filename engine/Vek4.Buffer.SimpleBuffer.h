#pragma once
// The page model: everything the score shows, built from one parsed score text in one pass and never
// edited afterwards. The editor discards it and builds a new one after every change of the text; the
// only state carried across is the editing state, which the editor copies.
//
// The build is one ordered list of named steps (BuildSteps); each step says in one line what holds
// after it. Steps whose work comes with later parts of the engine are present, named and empty, so
// that the order is fixed now and each later piece fills its own step.
//
// The build writes a few values back into the parsed text (verse counts, compound verses, each verse's
// attach range and first note), which editing reads; a text buffer and the page model built from it
// are therefore always replaced together.

#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.Range.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.ProgramWideValues.h"
#include "Vek4.Buffer.SimpleBuffer.Records.h"
#include "Vek4.Buffer.SimpleBuffer.Status.h"
#include "Vek4.DVGroup.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.Symbol.RowView.h"

#include <QPainterPath>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPrinter;
class TVek4ABCBuffer;
class TVek4ArcTops;
enum TVek4ABCSectionType : uint8_t;
class TVek4SymbolNote;
struct TrecVek4SectionItem_Attachments;
struct TrecVek4SymbolBuildInputs;
struct TrecVek4TitleBlockInputs;
struct TVek4KeptSymbolShapes;
struct TrecVek4SymbolLyric;
struct TrecVek4ABCParseInfo_Lyric;
struct TrecVek4ABCParseInfo_Lyrics_Verse;
struct TrecVek4SymbolPureLyricData;
struct TrecVek4SectionItem_Attachments_Header;
struct TrecVek4SectionItem_Page;
struct TrecVek4SectiontItemWithParseInfo_Page;
struct TrecVek4AttachBranchData;
enum TVek4FangZiContinueType_Left : uint8_t;
enum TVek4FangZiContinueType_Right : uint8_t;
enum TVek4SectionAttachmentsItemType : uint8_t;
// The play-order records live with playback, which defines the model's repeat family.
struct TrecVek5RepeatRangeArray;
struct TrecVek5RepeatSymbolArray;
struct TrecVek5MakeBufferOptions;
struct TrecVek5AttachBranchPlayInfoItem;

// Owns its symbols: clearing frees them. Each buffer writes its own address into a symbol's calculated
// information when the symbol enters it.
using TVek4SymbolBuffer = std::vector<std::unique_ptr<TVek4Symbol>>;

// The display name of a symbol kind for reports and dialogs; empty for kinds without one and for nullptr.
QString SymbolType_GetDisplayName(TVek4SymbolType AType);
QString Symbol_GetDisplayName(const TVek4Symbol *ASymbol);

// How many notes the user has entered in a row since the editor last reset the count: it limits the
// run of notes a rhythm pattern is applied to. 0 means no limit.
int32_t &NotesEnteredInARow();

struct TrecVek4FangZiTextInfo;
class TVek4SimpleBuffer : public IVek4RowView {
public:
    // Called with the page model during the options step, so the owner can adjust the document options
    // from its user interface before the note styles are rebuilt.
    using TRequestHMIDocOptionsHandler = std::function<void(TVek4SimpleBuffer &Sender)>;

    // Told the name and the time in nanoseconds of every build and layout step as it ends, in the order
    // they run (a layout step before the build step that runs the layout).
    using TStepTimeObserver = std::function<void(const char *AStepName, int64_t ANanoseconds)>;

    // Builds the complete page model. The parsed text is not owned and must outlive the model; the
    // handler and the observer may be empty. APrevious, when given, is the model this one replaces: the
    // parts of it whose inputs did not change are taken over instead of being made again (the title
    // block). It is read during the build only; the result is the same as without it.
    explicit TVek4SimpleBuffer(TVek4ABCBuffer &AABCBuffer,
                               TRequestHMIDocOptionsHandler AEventHandler_RequestHMIDocOptions = {},
                               TStepTimeObserver AStepTimeObserver = {},
                               const TVek4SimpleBuffer *APrevious = nullptr);
    ~TVek4SimpleBuffer();
    // The model is done with: it leaves the program-wide state it joined when it was built (its
    // rhythm-pattern table gives way to the others), so that it may be freed on any thread. Nothing may
    // be asked of it afterwards.
    void Retire() noexcept;
    // How many page models exist in the program.
    static int64_t LiveCount();
    TVek4SimpleBuffer(const TVek4SimpleBuffer &) = delete;
    TVek4SimpleBuffer &operator=(const TVek4SimpleBuffer &) = delete;

    TVek4ABCBuffer &GetABCBuffer() const { return *FABCBuffer; }

    // ---- The build
    // Each step names the program-wide values it reads and writes (besides the model itself) and says
    // whether it is built: a step of a part not built yet runs and does nothing.
    struct TBuildStep {
        const char *Name;
        void (TVek4SimpleBuffer::*Run)();
        bool bBuilt;
        TVek4ProgramWideValues Reads;
        TVek4ProgramWideValues Writes;
    };
    // Every step of ProcessABCBuffer in the order it runs.
    static std::span<const TBuildStep> BuildSteps();

    // ---- Symbol buffers. An invalid index gives nullptr, sbstNone, -1 or False.
    int32_t Basic_AddItem(std::unique_ptr<TVek4Symbol> AItem);
    void Basic_Clear() {
        BasicBuffer.clear();
        FBasicTypes.clear();
    }
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    // The range is non-empty and both its ends are valid.
    bool Basic_CheckIndex(const TKtRange &AIndexRange) const;
    int32_t Basic_GetCount() const { return static_cast<int32_t>(BasicBuffer.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    TVek4Symbol *Basic_GetSymbol(int32_t AIndex) const {
        return Basic_CheckIndex(AIndex) ? BasicBuffer[size_t(AIndex)].get() : nullptr;
    }
    // The basic symbols in text order, for the row rules shared with temporary voices.
    std::span<const std::unique_ptr<TVek4Symbol>> Basic_GetRow() const { return BasicBuffer; }
    std::span<const TVek4SymbolPtr> Row_Symbols() const final { return BasicBuffer; }
    std::span<const TVek4SymbolType> Row_Types() const final { return FBasicTypes; }
    std::span<const PVek4ABCParseInfo_SymbolHeader> Row_ParseItems() const final;
    std::span<const TrecVek4ArcInfoItem> Row_Arcs() const final { return ArcInfoArray; }
    std::span<const TrecVek4MeasureInfoItem> Row_Measures() const final { return MeasureInfoArray; }
    std::span<const int32_t> Row_ArcStartOrder() const final { return FArcStartOrder; }
    // One unsigned comparison covers both ends: callers pass an index plus or minus one, and inlined here
    // a signed check of such a sum is one the optimizer may take for granted.
    TVek4SymbolType Basic_GetSymbolType(int32_t AIndex) const {
        return uint32_t(AIndex) < FBasicTypes.size() ? FBasicTypes[uint32_t(AIndex)] : sbstNone;
    }

    // Hangs the item's symbol on its basic symbol and answers its attach index; -1 (the item keeps its
    // symbol) without a symbol or a valid SourceIndex.
    int32_t Attach_AddItem(TrecVek4AttachBufferItem &AItem);
    void Attach_Clear();
    // Drops every attach symbol from index ACount on (what a layout run again made before).
    void Attach_Truncate(int32_t ACount);
    int32_t Attach_GetCount() const { return static_cast<int32_t>(AttachBuffer.size()); }
    TVek4Symbol *Attach_GetSymbol(int32_t AIndex) const {
        return AIndex >= 0 && AIndex < int32_t(AttachBuffer.size()) ? AttachBuffer[size_t(AIndex)].get()
                                                                    : nullptr;
    }

    int32_t PageBuffer_AddItem(std::unique_ptr<TVek4Symbol> AItem);
    void PageBuffer_Clear() { PageBuffer.clear(); }
    bool PageBuffer_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < PageBuffer_GetCount(); }
    int32_t PageBuffer_GetCount() const { return static_cast<int32_t>(PageBuffer.size()); }
    int32_t PageBuffer_GetLast() const { return PageBuffer_GetCount() - 1; }
    int32_t PageBuffer_GetNewPosForAddSymbol() const { return PageBuffer_GetLast() + 1; }
    TVek4Symbol *PageBuffer_GetSymbol(int32_t AIndex) const;
    TVek4SymbolType PageBuffer_GetSymbolType(int32_t AIndex) const;
    bool PageBuffer_IsMemo(int32_t AIndex) const { return PageBuffer_GetSymbolType(AIndex) == sbstMemo; }
    bool PageBuffer_IsTitleBlock(int32_t AIndex) const {
        return PageBuffer_GetSymbolType(AIndex) == sbstTitleBlock;
    }
    // The ".Page" item (with its parse information) a page symbol was built from; nullptr for an index
    // that names no page symbol or whose item the ".Page" buffer no longer has.
    TrecVek4SectiontItemWithParseInfo_Page *
    GetSectionItemPtr_Page_WithParseInfo(int32_t APageSymbolIndex) const;
    TrecVek4SectionItem_Page *GetSectionItemPtr_Page(int32_t APageSymbolIndex) const;
    // The page symbols whose ".Page" item names APageIndex, ascending; empty for a page the score does
    // not have.
    std::vector<int32_t> PageBuffer_GetAllPageSymbolsAtPage(int32_t APageIndex) const;

    TVek4Symbol *GetSymbolFromSymbolBufferIndex(const TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const;

    // ---- Emptiness and counts of what the build made
    bool IsEmpty_Basic() const { return BasicBuffer.empty(); }
    bool IsEmpty_Attach() const { return AttachBuffer.empty(); }
    bool IsEmpty_PageBuffer() const { return PageBuffer.empty(); }
    bool IsEmpty_Title() const { return !bWithTitleBlock; }
    bool IsEmpty_All() const {
        return IsEmpty_Basic() && IsEmpty_Attach() && IsEmpty_PageBuffer() && IsEmpty_Title();
    }
    int32_t Measure_GetCount() const { return static_cast<int32_t>(MeasureInfoArray.size()); }
    int32_t SectionInfo_GetCount() const { return static_cast<int32_t>(SectionInfoArray.size()); }
    int32_t Paragraph_GetCount() const { return static_cast<int32_t>(ParagraphInfoArray.size()); }
    // 1 while no page range exists: an empty score still shows one page.
    int32_t GetPagesCount() const;

    // ---- Index arrays (filled by the steps named beside them)
    std::vector<TMeterAndKeyAndTempoChangeEventArray> EventArray_MeterAndKeyAndTempoChange; // one per song
    TGPRectF ViewPortArea;
    TGPRectF ScoreArea;
    std::vector<TGPRectF> PageRectArray_View;
    std::vector<TrecVek4SectionInfoItem> SectionInfoArray;
    TKtRangeArray ParagraphRangeArray;
    std::vector<TrecVek4ParagraphInfoItem> ParagraphInfoArray;
    std::vector<TrecVek4MeasureInfoItem> MeasureInfoArray;
    TKtRangeArray LineRangeArray;
    std::vector<TrecVek4LineInfoItem> LineInfoArray; // parallel to LineRangeArray
    TKtRangeArray PageRangeArray;
    std::vector<TrecVek4PageInfoItem> PageInfoArray;
    TKtRangeArray ArcRangeArray;
    std::vector<TrecVek4ArcInfoItem> ArcInfoArray;
    std::vector<TrecVek4FangZiInfoItem> FangZiInfoArray;
    TKtRangeArray AccompMarkerRangeArray;
    TKtRangeArray SystemLineRangeArray;
    std::vector<TrecVek4SystemLineInfoItem> SystemLineInfoArray;
    float FirstLineTop_Min = 0; // the highest top the first line may have, below the title block
    std::vector<std::vector<QPainterPath>> TitleBlockPathes;
    TGPRectF TitleBlockBounds;
    std::vector<TGPRectF> TitleItemsBoundsArray;
    bool bWithTitleBlock = false;
    // The title block was taken over from the model this one replaced instead of being made again.
    bool TitleBlock_WasKept() const { return FbTitleBlockKept; }
    // The outlines the model this one replaced had made for its syllables, notes and attached texts were
    // taken over (the program-wide values they are made under were as they are now).
    bool SymbolShapes_WereTakenOver() const { return FbSymbolShapesTakenOver; }
    std::vector<TrecVek5PageTitleBlockInfoItem_WithAttachPos> PageTitleBlockInfoArray_WithAttachPos;
    TrecVek4SimpleBufferInternalStatus InternalStatus; // carried from each model into the next
    // Findings of the rules check and the health check-up; their item records join with those checks.
    bool RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    bool RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    bool RulesCheckResult_Error_TitleBlock_Tempo = false;
    TrecVek4RulesCheckItem_LyricVerseSize RulesCheckResult_Error_Lyric_VerseSize;
    int32_t RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    std::vector<int32_t> RulesCheckResult_ErrorArray_MeasureDVSum; // measure indexes
    std::vector<int32_t> RulesCheckResult_ErrorArray_LyricLocate;  // attach indexes
    std::vector<TrecVek4RulesCheckItem_LyricOverlap> RulesCheckResult_ErrorArray_LyricOverlap;
    std::vector<TrecVek4RulesCheckItem_Barline> RulesCheckResult_ErrorArray_Barline; // basic indexes
    std::vector<TrecVek4RulesCheckItem_OutOfPageLayout>
        RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol; // attach indexes
    std::vector<TrecVek4RulesCheckItem_OutOfPageLayout>
        RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol; // page-symbol indexes
    std::vector<TrecVek4RulesCheckItem_Arc> RulesCheckResult_ErrorArray_Arc;
    std::vector<TrecVek4RulesCheckItem_Brace> RulesCheckResult_ErrorArray_Brace; // attach indexes
    std::vector<TrecVek4RulesCheckItem_Note> RulesCheckResult_ErrorArray_Note;
    std::vector<TrecVek4RulesCheckItem_SystemAlign> RulesCheckResult_ErrorArray_SystemAlign;
    std::vector<TrecVek4RulesCheckItem_Line> RulesCheckResult_ErrorArray_Line;
    std::vector<TrecVek4RulesCheckItem_AttachSymbolFullOverlay>
        RulesCheckResult_ErrorArray_AttachSymbolFullOverlay;
    std::vector<TrecVek4RulesCheckItem_MeterChange> RulesCheckResult_ErrorArray_MeterChange;
    std::vector<TrecVek4RulesCheckItem_TooFar> RulesCheckResult_ErrorArray_TooFar;
    std::vector<TrecVek4RulesCheckItem_FangZi> RulesCheckResult_ErrorArray_FangZi;
    std::vector<TrecVek4RulesCheckItem_AccompMarker> RulesCheckResult_ErrorArray_AccompMarker;
    std::vector<TrecVek4RulesCheckItem_PitchAccidental> RulesCheckResult_ErrorArray_PitchAccidental;
    std::vector<TrecVek4RectAtPage> HealthCheckup_IndicatorForItemClicked_PageRectArray;
    int32_t BasicBufferIndexOfPlayingNote = -1; // set by the main window while a note sounds
    TKtRangeArray AccompMarkerRangeArrayForPlay;

    // ---- Basic-symbol queries, note navigation and offsets
    // An invalid index gives 0, nullptr, False or -1.
    float Basic_GetAWCoef(int32_t AIndex) const;
    TrecVek4SymbolCalcInfo *Basic_GetCalcInfoPtr(int32_t ABasicIndex) const;
    float Basic_GetDV(int32_t ABasicIndex) const;
    bool Basic_IsNote(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstNote; }
    bool Basic_IsBarline(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstBarline; }
    bool Basic_IsMeter(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstMeter; }
    bool Basic_IsReturn(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstReturn; }
    bool Basic_IsText(int32_t AIndex) const { return Basic_GetSymbolType(AIndex) == sbstText; }
    bool Basic_IsAccompMarker(int32_t AIndex) const {
        return Basic_GetSymbolType(AIndex) == sbstAccompMarker;
    }
    bool Basic_IsNoteOrBarline(int32_t AIndex) const {
        return Basic_IsNote(AIndex) || Basic_IsBarline(AIndex);
    }
    // The note at AIndex; nullptr for any other kind (which is not read at all) or an invalid index.
    const TVek4SymbolNote *Basic_GetNote(int32_t AIndex) const;
    bool Basic_IsNote_Rest(int32_t AIndex) const;
    bool Basic_IsNote_Drum(int32_t AIndex) const;
    bool Basic_IsChord(int32_t AIndex) const;
    bool Basic_IsAccompMarker_Start(int32_t AIndex) const;
    bool Basic_IsAccompMarker_End(int32_t AIndex) const;
    bool Basic_IsHided(int32_t AIndex) const;
    bool Basic_IsEmpty() const { return IsEmpty_Basic(); }
    bool Basic_IsFirst(int32_t AIndex) const { return AIndex == 0; }
    bool Basic_IsLast(int32_t AIndex) const { return AIndex == Basic_GetLast(); }
    // The caret after the last symbol.
    bool Basic_IsDocEnd(int32_t AIndex) const { return !Basic_IsEmpty() && AIndex > Basic_GetLast(); }
    // -1 when there is none or the start is invalid.
    int32_t Basic_FindNextNote(int32_t From) const;
    int32_t Basic_FindPrevNote(int32_t From) const;
    int32_t Basic_FindFirstNote(const TKtRange &ABasicIndexRange) const;
    int32_t Basic_FindLastNote(const TKtRange &ABasicIndexRange) const;
    // 0 for an invalid range.
    int32_t GetNoteCount(const TKtRange &ABasicIndexRange) const;
    // The first accompaniment range holding ANote has no note before it; AccompEnd is that range's end.
    bool Basic_IsAccompStart(int32_t ANote, int32_t &AccompEnd) const;
    float Basic_GetDVPosWithinSong(int32_t ABasicIndex) const;
    // The note's number among the notes of its measure; -1 for a non-note or a note in no measure.
    int32_t Basic_GetNoteIndexAtMeasure(int32_t ABasicIndex) const;
    // The notes passed moving from OldPos to NewPos: positive forward, negative back.
    int32_t Basic_GetNoteOffset(int32_t OldPos, int32_t NewPos) const;
    TrecVek4PagePos Basic_GetPagePos(int32_t ABasicIndex) const;
    // The basic symbol at the caret when the selection is only a caret; nullptr otherwise.
    TVek4Symbol *GetSymbolOfCaret() const;
    bool Basic_IsLineStart(int32_t AIndex) const;
    bool Basic_IsLineEnd(int32_t AIndex) const;
    bool IsFirstNoteWithinMeasure(int32_t ABasicIndex) const;
    bool Basic_IsAccompForPlay(int32_t ABasicIndex) const;
    // Written with the note, or as an often-used sign of ".Attachments" (a trill line counts as ChanYin).
    bool Basic_IsWithArticulation(int32_t ABasicIndex, TVek4Articulation AArticulation) const;
    bool Basic_IsWithZhenYin(int32_t ABasicIndex) const;
    // An attached arc half (left: continued on the next line; right: continued from the line before).
    bool Basic_WithAttachArc_LeftSemiSide(int32_t ABasicIndex) const;
    bool Basic_WithAttachArc_RightSemiSide(int32_t ABasicIndex) const;
    int32_t Basic_FindNextNote_AtSameLine(int32_t From) const;
    // NoteOffset k >= 0: the (k+1)-th note at or after From; -k: the (k+1)-th note at or before From.
    int32_t Basic_FindNote(int32_t From, int32_t NoteOffset) const;
    // Within a valid range holding from, the nearest note at or after (before with bPrev) from.
    int32_t FindNote(int32_t from, const TKtRange &ABasicIndexRange, bool bPrev) const;
    // The note a following lyric syllable goes to, past slurs, an accompaniment and rests; the three
    // switches do not change the result: every skip always applies.
    int32_t FindNextLyricPos(int32_t from, bool bSkipArc, bool bSkipRest, bool bSkipAccomp,
                             int32_t &NoteCountToSkip) const;
    float GetTotalDuration(const TKtRange &ABasicIndexRange) const;
    float GetTotalDuration_FromLine(int32_t Line) const;
    // Main pitch then chord pitches, and the duration, of every note of a valid range.
    bool GetPitchesAndDuration_Range(const TKtRange &ABasicIndexRange,
                                     std::vector<TVek4Pitches> &APitchesArray,
                                     TVek4DurationArray &ADurationArray) const;
    bool _AllIsNote(const TKtRange &ABasicIndexRange) const;
    bool _AllIsNoteAndSameDuration(const TKtRange &ABasicIndexRange, TVek4Duration &ADuration) const;
    bool _AllIsNormalSingleNoteAndSameDuraiton(const TKtRange &ABasicIndexRange, bool bIncludingDrum,
                                               TVek4Pitches &APitches, TVek4Duration &ADuration) const;
    bool Basic_PitchesIsSame(int32_t NoteA, int32_t NoteB) const;
    // The attach symbols hanging on the basic symbol, ascending.
    std::vector<int32_t> GetAttachIndexArray(int32_t ABasicIndex) const;
    // The same, walked in place: the attachments of each host are chained as they are added, so a
    // query reads only its own host's and copies nothing.
    class TAttachOfHost {
    public:
        class iterator {
        public:
            int32_t operator*() const { return FIndex; }
            iterator &operator++() {
                FIndex = (*FNext)[size_t(FIndex)];
                return *this;
            }
            bool operator==(const iterator &) const = default;

        private:
            friend class TAttachOfHost;
            iterator(const std::vector<int32_t> *ANext, int32_t AIndex) : FNext(ANext), FIndex(AIndex) {}
            const std::vector<int32_t> *FNext;
            int32_t FIndex;
        };
        iterator begin() const { return iterator(FNext, FFirst); }
        iterator end() const { return iterator(FNext, -1); }
        bool empty() const { return FFirst < 0; }

    private:
        friend class TVek4SimpleBuffer;
        TAttachOfHost(const std::vector<int32_t> *ANext, int32_t AFirst) : FNext(ANext), FFirst(AFirst) {}
        const std::vector<int32_t> *FNext;
        int32_t FFirst;
    };
    TAttachOfHost Attach_OfHost(int32_t ABasicIndex) const;
    // Whether an attach symbol of a kind AIs accepts hangs on the basic symbol: read from the chain and
    // the kinds by index alone. The passes ask this of every symbol, whose groups a long song does not
    // keep in the cache.
    template <class TPred> bool Attach_HostHasKind(int32_t ABasicIndex, TPred AIs) const {
        return Attach_FirstOfHostWithKind(ABasicIndex, AIs) >= 0;
    }
    // The first such attach symbol (the first joined), or -1: read the same way.
    template <class TPred> int32_t Attach_FirstOfHostWithKind(int32_t ABasicIndex, TPred AIs) const {
        for (int32_t a : Attach_OfHost(ABasicIndex))
            if (AIs(Attach_GetSymbolType(a))) return a;
        return -1;
    }
    // The attached brackets hanging on the symbol that are not right parts / that are right parts.
    std::vector<int32_t> GetAttachFangZiArray_StartsWith(int32_t ABasicIndex) const;
    std::vector<int32_t> GetAttachFangZiArray_EndsWith(int32_t ABasicIndex) const;
    // For a voice volta: itself unless a right part; for a right part its left part; -1 otherwise.
    int32_t GetAttachIndexOfFangZiLeftHeader(int32_t AFangZi) const;
    // The header of the ".Attachments" item the attach symbol was built from.
    bool GetAttachmentsHeader(int32_t AAttachments, TrecVek4SectionItem_Attachments_Header &Value) const;

    // Horizontal locations of the score text resolved to basic indexes and back; -1 or the invalid
    // location when nothing fits.
    int32_t GetBasicIndexFromHorzLocation(const TrecVek4HorzLocation &APHorzLocation, int32_t From) const;
    TrecVek4HorzLocation GetAbsHorzLocationFromBasicIndex_BarlineAndNote(int32_t ABasicIndex) const;
    TrecVek4HorzLocation
    GetAbsHorzLocationFromBasicIndex_BarlineAndNote(const TrecVek4HorzLocation &AHorzLocation) const;
    TrecVek4HorzLocation GetAbsHorzLocationFromBasicIndex_BasicIndex(int32_t ABasicIndex) const;
    TrecVek4HorzLocation
    GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(int32_t ABasicIndex) const;
    TrecVek4HorzLocation GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(int32_t BasicIndex,
                                                                                 int32_t NoteOffset) const;
    TrecVek4HorzLocation
    GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(const TrecVek4HorzLocation &OldHorzLocation,
                                                              int32_t NoteOffset) const;

    // Rhythm patterns: the run of notes ending at From a pattern may be applied to; cleared when none.
    TKtRange GetNoteRangeForDVGroup_from(int32_t From, bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    TKtRange GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat) const;
    bool GetDVGroupInfo_Range(const TKtRange &ABasicIndexRange, bool bAllNotesMustBe4th,
                              bool bStartAtFullBeat, TVek4UCDV &UCDV, TVek4DurationArray &DurationArray,
                              std::vector<TVek4Pitches> &PitchesArray, std::vector<int32_t> &AllDVGroupItems,
                              int32_t &DVGroupItemIndex) const;

    // The meter and eighth-count beat position at which a temporary voice added at a note starts.
    void GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(int32_t ABasicIndex,
                                                                     TrecVek4Meter &AInitMeter,
                                                                     int32_t &AInitBeatPos_8thCount) const;
    void GetInitMeterAndInitBeatPosForAddAttachBranch(TrecVek4Meter &AInitMeter,
                                                      int32_t &AInitBeatPos_8thCount) const;
    // A caret right of a Return moves to the left of the next symbol (or of the Return when it is last).
    void _Selection_Check(TrecVek4Selection &ASelection) const;
    // Layout helpers: move or rebuild basic symbols. Every index of the range must exist.
    void Basic_OffsetSymbols(const TKtRange &AIndexRange, TGPPointF AOffset);
    void Basic_OffsetYSymbols(int32_t ALineIndex, float AOffsetY);
    void Basic_UpdateSymbols(bool bForce);
    float TieArcInfoForMultiParts_GetDuration1(
        const TrecVek5TieArcInfoForMultiParts &TieArcInfoForMultiParts) const;
    float TieArcInfoForMultiParts_GetTotalDuration(
        const TrecVek5TieArcInfoForMultiParts &TieArcInfoForMultiParts) const;
    // The document statistics.
    void GetDocInfo(TVek4DocInfo &ADocInfo) const;

    // The union of the symbols' boxes on their page; invalid unless the first and last share a page.
    TrecVek4RectAtPage Basic_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    TrecVek4RectAtPage Basic_GetSymbolBounds_RectAtPage_Range(const TKtRange &AIndexRange) const;
    // Both are notes with pitch arrays of one length, equal pair by pair (with the accidentals carried
    // in the measure for the second form).
    bool PitchesIsEqual(int32_t IndexA, int32_t IndexB) const;
    bool PitchesIsSame_AccidentalWithinMeasure(int32_t IndexA, int32_t IndexB) const;
    static bool PitchesIsEqual(const TVek4SymbolNote *A, const TVek4SymbolNote *B);
    static bool PitchesIsSame_AccidentalWithinMeasure(const TVek4SymbolNote *A, const TVek4SymbolNote *B);

    // ---- Duration values, beat positions and position searches
    // Every symbol's position within the song; the parts of a system start together.
    void CalcInfo_UpdateDVPosWithinSong_FromSongIndex(int32_t ASongIndex);
    // The beat unit of the final meter of the index's measure; a quarter outside every measure.
    TVek4UCDV GetUCDV(int32_t from) const;
    // The symbol's start within its measure, in quarter notes; 0 without a symbol.
    float GetBeatPos(int32_t ABasicIndex) const;
    // The x offset, in digit widths, of beat B inside a segment AW digit widths wide that starts at beat
    // s and lasts d quarter notes, with a gap standing at the first beat of unit G inside it.
    static float BeatPosToOffsetCoef(float G, float AW, float B, float d, float s);
    // Which note a page x on a line falls on, and at which beat position within its measure.
    bool GetBeatPosWithinMeasureFromPosX(int32_t ALineIndex, int32_t &AttachTo, float &BeatPos,
                                         float PosX) const;
    // The page x of a beat position within a measure; 0 when it cannot be found.
    float GetPagePosXFromBeatPos(int32_t AMeasureIndex, float ABeatPos) const;
    int32_t FindFullBeatNote_ForAttachBranchPreview(int32_t from, int32_t &NoteOffset_FullBeat,
                                                    int32_t &InitBeatPos_8thCount_FullBeat,
                                                    TrecVek4Meter &InitMeter_FullBeat) const;
    // Within a valid line range holding Line_from: the nearest line from Line_from on (back with bPrev)
    // that has a note / is not empty; -1.
    int32_t FindLineWithNote(int32_t Line_from, const TKtRange &ALineRange, bool bPrev) const;
    int32_t FindNoEmptyLine(int32_t Line_from, const TKtRange &ALineRange, bool bPrev) const;
    // Where a lyric position skips to over slurs, an accompaniment and rests; -1 for no skip.
    int32_t _SkipArcs(int32_t from) const;
    int32_t _SkipAccomp(int32_t from) const;
    int32_t _SkipRest(int32_t from) const;
    // The rectangle's centre lies off the paper.
    static bool _SymbolIsOutOfPage(const TGPRectF &rectSymbol);

    // ---- Songs and parts
    // Songs. An invalid song index gives a cleared range, -1, 0, nullptr, False or the unset value.
    const TrecVek4SectionInfoItem *SectionInfo_GetItemPtr(int32_t ASongIndex) const;
    TKtRange SectionInfo_Get_BasicIndexRange(int32_t ASongIndex) const;
    TKtRange SectionInfo_Get_MeasureIndexRange(int32_t ASongIndex) const;
    TKtRange SectionInfo_Get_LineIndexRange(int32_t ASongIndex) const;
    TKtRange SectionInfo_Get_SystemLineIndexRange(int32_t ASongIndex) const;
    TKtRange SectionInfo_Get_SystemMeasureIndexRange(int32_t ASongIndex) const;
    TrecVek5MeterAndKeyAndTempo
    SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int32_t ASongIndex) const;
    // The first song whose non-empty range holds the index; -1.
    int32_t SectionInfo_IndexOf_FromBasicIndex(int32_t ABasicIndex) const;
    int32_t SectionInfo_IndexOf_FromLineIndex(int32_t ALineIndex) const;
    int32_t SectionInfo_IndexOf_FromMeasureIndex(int32_t AMeasureIndex) const;
    bool SectionInfo_IsSingleSong() const { return SectionInfo_GetCount() < 2; }
    bool SectionInfo_SongIsMultiPart(int32_t ASongIndex) const;
    bool SectionInfo_SongIsSinglePart(int32_t ASongIndex) const;
    bool SectionInfo_Line_IsFirstNonEmptyLineOfSong(int32_t ALineIndex) const;
    TrecVek5RangeArray SectionInfo_GetBasicIndexRangeArray_FromPartIndex(int32_t ASongIndex,
                                                                         int32_t APartIndex) const;
    TrecVek5RangeArray SectionInfo_GetMeasureRangeArray_FromPartIndex(int32_t ASongIndex,
                                                                      int32_t APartIndex) const;
    int32_t GetSongOfCaret() const;
    // Two indexes outside every song count as the same song.
    bool Song_AtSameSong(int32_t BasicIndexA, int32_t BasicIndexB) const;
    int32_t Song_GetFirstNote(int32_t ASongIndex) const;
    int32_t Song_GetNoteCount(int32_t ASongIndex) const;
    bool Song_IsEmpty(int32_t ASongIndex) const { return Song_GetNoteCount(ASongIndex) == 0; }
    int32_t Song_GetFirstMeasureHasNote(int32_t ASongIndex) const;
    bool Song_IsFirstMeasureHasNote(int32_t ASongIndex, int32_t AMeasureIndex) const;
    // The song's first measure with a note, shorter than its meter by more than a tenth of a quarter;
    // DV_Rest is what it lacks.
    bool Song_IsPickupMeasure(int32_t ASongIndex, int32_t AMeasureIndex, const TrecVek4Meter &AMeterShouldBe,
                              float &DV_Rest) const;

    // Parts of systems.
    int32_t GetSystemLineCount() const { return static_cast<int32_t>(SystemLineInfoArray.size()); }
    int32_t GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetSystemMeasureCount() const;
    int32_t GetMaxPartCount() const;
    int32_t GetPartIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPartIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetPartsCountFormLineRange(const TKtRange &ALineRange) const;
    bool IsFirstPartFromLineIndex(int32_t ALineIndex) const;
    bool IsFirstPartFromMBasicIndex(int32_t ABasicIndex) const;
    bool IsSinglePartFromLineIndex(int32_t ALineIndex) const;
    bool IsSinglePartFromMeasureIndex(int32_t AMeasureIndex) const;
    bool System_IsMultiParts_FromLineIndex(int32_t ALineIndex) const;
    // The measure's index over all system measures of the score; -1 outside every system.
    int32_t System_GetSystemMeasureIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    // The measure part APartIndex has in a system measure; -1 when that part has none there.
    int32_t System_GetMeasureIndexFromSystemMeasureIndex(int32_t ASystemMeasureIndex,
                                                         int32_t APartIndex) const;
    bool IsSinglePartFromSystemMeasureIndex(int32_t ASystemMeasureIndex) const;
    // False for an invalid or empty range.
    bool IsSinglePartFromSystemMeasureRange(const TKtRange &ASystemMeasureRange) const;
    // Every part's measure of the system measure is a hidden rest measure.
    bool IsHidedRestSystemMeasure(int32_t ASystemMeasureIndex) const;
    // The song's system measures without the hidden rest ones at its end; may become empty.
    TKtRange Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(int32_t ASongIndex) const;
    // Runs of lines to delete when the given parts are extracted.
    TKtRangeArray ExtractParts_GetLineRangeArrayToDelete(const TKtRange &ALineRange,
                                                         const std::vector<int32_t> &APartsArrayToDelete,
                                                         bool bDeleteEmptyLine) const;
    // The range from the smallest to the largest part count of the song's systems; cleared without.
    TKtRange Song_GetPartCountRange(int32_t ASongIndex) const;

    // ---- Multi-part systems and braces
    // A system is a group of lines played together, one part per non-empty line (part 0 at the top),
    // joined by a brace at the start of its first line; every other non-empty line is a system of one
    // part. Measure n of every part forms system measure n; system measures are numbered through the
    // score. S is a system index, P a part index; invalid arguments give -1, 0, False, nullptr or the
    // cleared range.
    bool System_CheckLineIndex(int32_t S) const { return S >= 0 && S < GetSystemLineCount(); }
    // Non-empty and within the systems.
    bool System_CheckSystemLineRange(const TKtRange &R) const;
    int32_t System_GetSystemLineCount() const { return GetSystemLineCount(); }
    const TrecVek4SystemLineInfoItem *System_GetLineInfoPtr(int32_t S) const;
    TKtRange System_GetLineIndexRange(int32_t S) const;
    int32_t System_GetLineIndex(int32_t S, int32_t P) const;
    TKtRange System_GetBasicIndexRange(int32_t S, int32_t P) const;
    int32_t System_GetFirstPartMeasureCount(int32_t S) const;
    int32_t System_GetMaxMeasureCount(int32_t S) const;
    int32_t System_GetPartsCount_FromSystemLineIndex(int32_t S) const;
    int32_t System_GetPartsCount_FromSystemMeasureIndex(int32_t ASystemMeasureIndex) const;
    int32_t System_GetMaxPartsCount_FromSystemLineRange(const TKtRange &R) const;
    // From the smallest to the largest part count of the systems of R.
    TKtRange System_GetPartCountRange_FromSystemLineRange(const TKtRange &R) const;
    bool System_IsMultiParts(int32_t S) const { return System_GetPartsCount_FromSystemLineIndex(S) > 1; }
    bool System_IsSinglePart(int32_t S) const { return System_GetPartsCount_FromSystemLineIndex(S) == 1; }
    bool System_IsMultiParts_FromBasicIndex(int32_t ABasicIndex) const;
    bool System_IsMultiPart_FromSystemLineRange(const TKtRange &R) const;
    bool System_IsSinglePart_FromSystemLineRange(const TKtRange &R) const;
    // The first system holding the line (of the measure; holding the system measure; defined by the
    // brace).
    int32_t System_GetSystemLineIndexFromLineIndex(int32_t ALineIndex) const {
        return GetSystemLineIndexFromLineIndex(ALineIndex);
    }
    int32_t System_GetSystemLineIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t System_GetSystemLineIndexFromSystemMeasureIndex(int32_t ASystemMeasureIndex) const;
    int32_t System_GetSystemLineIndexFromBrace(int32_t ABrace) const;
    // From the system of R's first line that has one to the system of its last line that has one.
    TKtRange System_GetSystemLineRangeFromLineIndexRange(const TKtRange &R) const;
    TKtRange System_GetSystemLineRangeFromSystemMeasureRange(const TKtRange &R) const;
    TKtRange System_GetSystemMeasureRangeFromSystemLineIndex(int32_t S) const;
    // The system holding the line and the line's part index in it.
    bool System_GetLineInfoFromLineIndex(int32_t ALineIndex, int32_t &LineIndexOfAllSystem,
                                         int32_t &LineIndexOfThisSystem) const;
    // The measure's system, part, system measure over the score and position within its system; False
    // when the measure lies on no line or its system has no system measures.
    bool System_GetSystemInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &ASystemLineIndex,
                                              int32_t &APartIndex, int32_t &SystemMeasureIndex_All,
                                              int32_t &SystemMeasureIndex_WithinSystem) const;
    int32_t System_GetSystemMeasureIndexFromBasicIndex(int32_t ABasicIndex) const;
    // The two system-measure indexes of the measure and the meter its system measure is played in.
    bool System_GetMeasureInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &MeasureIndexOfAllSystem,
                                               TrecVek4Meter &Meter, int32_t &MeasureIndexOfThisSystem) const;
    // The measure of part P at a position within the system, when the part's line has that many.
    int32_t System_GetMeasureIndexFromSystemInfo(int32_t S, int32_t P,
                                                 int32_t SystemMeasureIndex_WithinSystem) const;
    int32_t System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(int32_t ASystemMeasureIndex,
                                                                     int32_t P) const {
        return System_GetMeasureIndexFromSystemMeasureIndex(ASystemMeasureIndex, P);
    }
    // Part P's measures at both ends of R; cleared when either is missing.
    TKtRange System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(const TKtRange &R,
                                                                                int32_t P) const;
    TKtRange System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(const TKtRange &R) const;
    // From part 0's measure at R's start to the last part's measure at R's end.
    TKtRange System_GetMeasureRangeFromSystemMeasureRange_ForMultiPart(const TKtRange &R) const;
    TKtRange System_GetSystemMesaureRangeFromMeasureRange(const TKtRange &R) const;
    // The measure of every part at the position (parts without it are skipped); the measures of parts
    // 0, 1, ... at the system measure until a part lacks it.
    std::vector<int32_t> System_GetMeasureArray(int32_t S, int32_t SystemMeasureIndex_WithinSystem) const;
    std::vector<int32_t> System_GetMeasureArray_FromSystemMeasure(int32_t SystemMeasureIndex_All) const;
    // Part 0's measure at the system measure starts (ends) its line.
    bool SystemMeasure_IsAtLineStart(int32_t ASystemMeasure) const;
    bool SystemMeasure_IsAtLineEnd(int32_t ASystemMeasure) const;

    // Braces to lines. The lines of its page a brace covers, and its style; -1, -1 and style 0 for an
    // index that is no brace or a brace without line or page.
    void System_GetBraceInfo(int32_t ABrace, int32_t &LineIndex_BraceStart, TVek4AttachBraceStyle &BraceStyle,
                             int32_t &LineIndex_BraceEnd) const;
    // The tallest brace hung at the line's start (before or on its first note) when it starts a system
    // at this line, with the system's last line; -1 otherwise.
    int32_t System_FindBrace(int32_t ALineIndex_From, int32_t &ALineIndex_End,
                             TVek4AttachBraceStyle &BraceStyle) const;
    // The first system a brace defines at or after the line; -1 and the cleared range when none.
    void System_FindSystem(int32_t StartLineIndex, int32_t &AttachBraceIndex, TKtRange &LineRange) const;

    // Brace geometry, computed on demand from the laid-out pages.
    bool GetBraceBasicInfo(int32_t ABrace, TrecVek5BraceBasicInfo &BraceInfo) const;
    // The extra-line parts and the bracket parts a brace's glyph covers on its page.
    bool GetBraceBasicInfoAndLineInfo(int32_t ABrace, TrecVek5BraceBasicInfo &BasicInfo,
                                      TrecVek5BraceLineInfo &LineInfo) const;
    // The first non-empty line of the page whose barline bottom is at or below Y; -1 past the last one.
    int32_t _GetBraceLineIndexFromBraceTop(int32_t APageIndex, float Y_BraceTop) const;
    // The last non-empty line of the page whose barline top lies above Y; -1 above the first one.
    int32_t _GetBraceLineIndexFromBraceBottom(int32_t APageIndex, float Y_BraceBottom) const;
    // A system brace by its style that covers at least one bracket part.
    bool BraceIsSystemBrace_FromGlyph(int32_t ABrace, TrecVek5BraceBasicInfo &BasicInfo,
                                      TrecVek5BraceLineInfo &LineInfo) const;
    // The first system brace (by its glyph) whose first covered part is the line; -1.
    int32_t FindSystemBraceAtLine(int32_t ALine) const;
    // Where a brace over the lines, its first PartsCount_Extraline parts under its extra line, would
    // start its bracket and how long its extra line and its bracket would be.
    bool SystemBrace_GetYInfoFromLineInfo(const TKtRange &LineRange, int32_t PartsCount_Extraline,
                                          bool bStyleIsZhiKuoHao, float &Y_BracketTop,
                                          float &Length_Extraline, float &Length_Bracket) const;
    // The line's barline top and bottom, one square-bracket gap further out for a square bracket.
    bool GetBracePosY_ForAutoPlacement(int32_t ALineIndex, TVek4AttachBraceStyle BraceStyle,
                                       float &BraceTopPos, float &BraceBottomPos) const;
    // Where an automatically placed brace over the lines would stand; at least 5 mm long.
    bool GetBracePosInfo_ForAutoPlacement_FromLineRange(const TKtRange &ALineRange,
                                                        int32_t PartCount_ForExtraLine,
                                                        TrecVek4BracePosInfo &APosInfo_ForAutoPlacement,
                                                        TVek4AttachBraceStyle BraceStyle) const;
    // The brace's present position and the automatic one for its system. False for a brace with an
    // extra line above no line of its system.
    bool GetBracePosInfo_FromBrace(int32_t ABrace, TrecVek4BracePosInfo &APosInfo_Now,
                                   TrecVek4BracePosInfo &APosInfo_ForAutoPlacement) const;

    // ---- Meter, key and tempo events and MIDI note numbers
    // The change of one kind written at the basic symbol (on it, in a text symbol, in its ".Attachments"
    // items, in a page title block taking effect there); the last source found wins. Each sets its
    // output to unset first and answers whether it found one.
    bool Basic_WithKeyChange(int32_t ABasicIndex, TrecVek4KeySignature &Value) const;
    bool Basic_WithTempoChange(int32_t ABasicIndex, int32_t &Value) const;
    bool Basic_WithVoiceChange(int32_t ABasicIndex, TrecVek5Voice &Value) const;
    bool Basic_WithExtraTransposeChange(int32_t ABasicIndex, int32_t &Value) const;
    // Every kind at once, each part as its own query finds it.
    bool Basic_WithMeterAndKeyAndTempoChange(int32_t ABasicIndex, TrecVek5MeterAndKeyAndTempo &Value) const;
    // The value of the first page title block taking effect at the symbol.
    bool Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int32_t ABasicIndex,
                                                                TrecVek5MeterAndKeyAndTempo &Value) const;
    // The song's initial value (its voice the playback options' with the switch), with every change
    // from the song's start through its first note merged in.
    TrecVek5MeterAndKeyAndTempo
    Song_GetMeterAndKeyAndTempo_ForFirstNote(int32_t ASongIndex, bool bUseInitVoiceOfMelodyPlayInfo) const;
    // Rebuild the events of one song (of the caret's song).
    void EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(int32_t ASongIndex);
    void EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong();
    void EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(int32_t ASongIndex);
    void EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(int32_t ASongIndex);
    // The song's event exactly at the basic index; -1.
    int32_t EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(int32_t ASongIndex,
                                                                          int32_t APos_BasicIndex) const;
    // The tempo of the last event at or before the basic index; 120 without one.
    int32_t EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(int32_t ASongIndex,
                                                                         int32_t APos_BasicIndex) const;
    int32_t Song_GetTempoFromBasicIndex(int32_t ASongIndex, int32_t APos_BasicIndex) const {
        return EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(ASongIndex, APos_BasicIndex);
    }
    // The first event after event Pos_from whose key differs from its key; -1.
    int32_t EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(int32_t ASongIndex,
                                                                       int32_t Pos_from) const;
    // Every note's MIDI numbers (main pitch first, then the chord pitches; 0 for an invalid pitch) under
    // the key in force, each moved by whole octaves into 0..127, and the key's semitone offset.
    void UpdateMidiNotes_ForAnySong(int32_t ASongIndex);
    void UpdateMidiNotes_ForSinglePartSong(int32_t ASongIndex);
    void UpdateMidiNotes_ForMultiPartSong(int32_t ASongIndex);
    // An accidental carries to later notes of the same digit and octave in its measure.
    void UpdateMidiNotes_ModifiedByAccidental();

    // ---- Page title blocks inside the score
    // The Return of the empty line more than 5 mm below the title block's centre; -1.
    int32_t GetAttachPosForPageTitleBlock(int32_t APageTitleBlock) const;
    std::vector<TrecVek5PageTitleBlockInfoItem_WithAttachPos>
    GetPageTitleBlockInfoArray_WithAttachPos() const;

    // ---- Measures, paragraphs and pages as index ranges
    // Layout steps: paragraphs (the info twice, the second time with the lines) and the pages.
    void GetParagraphRangeArray();
    void GetParagraphInfoArray();
    void PageInfoArray_GetIndexRange();
    void GetPageInfoArray();
    void MeasureInfo_UpdateFinalMeter_FromSongIndex(int32_t ASongIndex);

    // Measures. An invalid index gives -1, a cleared range, 0, False or the invalid meter 0/0.
    bool Measure_CheckIndex(int32_t AMeasureIndex) const {
        return AMeasureIndex >= 0 && AMeasureIndex < Measure_GetCount();
    }
    bool Measure_CheckIndex(const TKtRange &AMeasureIndexRange) const;
    int32_t GetMeasuresCount() const { return Measure_GetCount(); }
    TKtRange Measure_GetBasicIndexRange(int32_t AMeasureIndex) const;
    // Without a closing barline at its end and a Return at its start.
    TKtRange Measure_GetBasicIndexRange_NoBarline(int32_t AMeasureIndex) const;
    int32_t Measure_GetFirstBasicIndex(int32_t AMeasureIndex) const;
    int32_t Measure_GetLastBasicIndex(int32_t AMeasureIndex) const;
    int32_t Measure_GetLeftBarline(int32_t AMeasureIndex) const;
    int32_t Measure_GetRightBarline(int32_t AMeasureIndex) const;
    int32_t Measure_GetFirstNote(int32_t AMeasureIndex) const;
    bool Measure_HasNote(int32_t AMeasureIndex) const { return Measure_GetFirstNote(AMeasureIndex) >= 0; }
    bool Measure_WithNote(int32_t AMeasureIndex) const { return Measure_HasNote(AMeasureIndex); }
    float Measure_GetDVSum(int32_t AMeasureIndex) const;
    TrecVek4Meter Measure_GetMeter(int32_t AMeasureIndex) const;
    TrecVek4Meter Measure_GetFinalMeter(int32_t AMeasureIndex) const;
    TrecVek4Meter GetFinalMeterFromMeasureIndex(int32_t AMeasureIndex) const {
        return Measure_GetFinalMeter(AMeasureIndex);
    }
    // DVSum minus the length of AMeterShouldBe, or of the final meter when that one is invalid or free.
    float Measure_GetExtraDV(int32_t AMeasureIndex, const TrecVek4Meter &AMeterShouldBe) const;
    bool Measure_IsWithDVError(int32_t AMeasureIndex) const;
    bool Measure_IsPickupMeasure(int32_t AMeasureIndex) const;
    // Every symbol hidden, every note a rest, at least one symbol.
    bool IsHidedRestMeasure(int32_t AMeasureIndex) const;
    // A symbol of the measure carries a long-rest text; RestCount is the bars it stands for (0 when not).
    bool Measure_IsLongRest(int32_t AMeasure, int32_t &RestCount) const;
    bool Measure_IsAtLineStart(int32_t AMeasureIndex) const;
    bool Measure_IsAtLineEnd(int32_t AMeasureIndex) const;
    bool IsLastMeasureOfLine(int32_t AMeasureIndex) const { return Measure_IsAtLineEnd(AMeasureIndex); }
    TGPRectF Measure_GetBounds_Note(int32_t AMeasureIndex) const;
    TrecVek4RectAtPage Measure_GetBounds_Note_RectAtPage(int32_t AMeasureIndex) const;
    // First match; -1 for an invalid index or a Return.
    int32_t GetMeasureIndexFromBasicIndex(int32_t AIndex) const;
    TKtRange GetMeasureRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    TKtRange GetMeasureRangeFromLineIndexRange(const TKtRange &ALineIndexRange) const;
    TKtRange GetBasicIndexRangeFromMeasureRange(const TKtRange &AMeasureRange) const;
    TKtRange MeasureRange_GetBasicIndexRange(const TKtRange &AMeasureRange) const {
        return GetBasicIndexRangeFromMeasureRange(AMeasureRange);
    }
    TKtRange MeasureRange_GetLineRange(const TKtRange &AMeasureRange) const;
    bool MeasureRange_AtSameLine(const TKtRange &AMeasureRange) const;
    bool MeasureRange_AtLineStart(const TKtRange &AMeasureRange) const;
    // 4/4 for a symbol in no measure unless the backward search finds a measure before it.
    TrecVek4Meter GetFinalMeterFromBasicIndex(int32_t ABasicIndex, bool bBackwardSearchWhenReturn) const;
    TrecVek4Meter GetMeterForCaretPos() const;
    TrecVek4Meter GetMeterFromMeasureIndex_ByScan(const TrecVek4Meter &InitMeter,
                                                  int32_t AMeasureIndex) const;
    // The meter set at the symbol; 0/0 and False when none.
    bool Basic_WithMeterChange(int32_t ABasicIndex, TrecVek4Meter &Value) const;

    // Bar numbers: "%d", or "%d(%d)" with the system measure in a score of several parts.
    QString GetBarNumberOfMeasure(int32_t AMeasureIndex) const;
    QString GetBarNumberOfCaretMeasure() const;
    // Bars of a range of system measures, a long rest of the first part counted as its rest count; 0 for
    // an invalid or empty range.
    int32_t GetMeasureCount_WithLongRest(const TKtRange &ASystemMeasureRange) const;
    // The bars before the measure, long rests counted so; -1 for an invalid measure, one in no system or
    // one outside the first part of its system.
    int32_t GetBarNumberWithLongRestFromMeasureIndex(int32_t AMeasure) const;

    // Values of the ".Title" section.
    TrecVek4Meter GetFirstMeterFromTitleBlock() const;
    TVek4Meters GetMetersFromTitleBlock() const;
    void GetMelodyInfo_FromTitleBlock(TrecVek4Meter &InitMeter, int32_t &InitKey, float &InitTempo) const;
    TrecVek5MeterAndKeyAndTempo GetMeterAndKeyAndTempo_FromTitleBlock() const;
    int32_t GetInitKey() const;
    QString GetTitleText() const;

    // Paragraphs. An invalid index gives -1, a cleared range, 0, False or the default Return options.
    bool Paragraph_CheckIndex(int32_t AParagraphIndex) const {
        return AParagraphIndex >= 0 && AParagraphIndex < Paragraph_GetCount();
    }
    bool Paragraph_CheckIndex(const TKtRange &AParagraphIndexRange) const;
    int32_t GetParagraphsCount() const { return Paragraph_GetCount(); }
    TKtRange Paragraph_GetBasicIndexRange(int32_t AParagraphIndex) const;
    TKtRange Paragraph_GetMeasureIndexRange(int32_t AParagraphIndex) const;
    TKtRange Paragraph_GetLineIndexRange(int32_t AParagraphIndex) const;
    int32_t Paragraph_GetFirstBasicIndex(int32_t AParagraphIndex) const;
    int32_t Paragraph_GetLastBasicIndex(int32_t AParagraphIndex) const;
    int32_t Paragraph_GetFirstLineIndex(int32_t AParagraphIndex) const;
    int32_t Paragraph_GetLastLineIndex(int32_t AParagraphIndex) const;
    int32_t Paragraph_GetLastBasicIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t Paragraph_GetReturnBasicIndex(int32_t ABasicIndex) const;
    int32_t Paragraph_GetLineCount(int32_t AParagraphIndex) const;
    int32_t Paragraph_GetMeasureCount(int32_t AParagraphIndex) const;
    TrecVek4SymbolReturnPrivateOptions Paragraph_GetPrivateOptions(int32_t AParagraphIndex) const;
    bool Paragraph_GetJustifyHorz(int32_t AParagraphIndex) const;
    bool Paragraph_GetPageBreak(int32_t AParagraphIndex) const;
    float Paragraph_GetIndentValue(int32_t AParagraphIndex) const;
    float Paragraph_GetParagraphGapCoef(int32_t AParagraphIndex) const;
    // Vertical justification counts only with a page break.
    bool Paragraph_GetJustifyVert(int32_t AParagraphIndex) const;
    bool Paragraph_IsWithIndent(int32_t AParagraphIndex, float &Indent) const;
    float Paragraph_GetRealIndentValue(int32_t AParagraphIndex) const;
    bool Paragraph_IsEmpty(int32_t AParagraphIndex) const;
    bool ParagraphIsJustifyHorzFromLineIndex(int32_t ALineIndex) const;
    bool ParagraphIsJustifyHorzFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t GetParagraphIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetParagraphIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetParagraphIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    TKtRange GetParagraphIndexRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    TKtRange GetParagraphRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const {
        return GetParagraphIndexRangeFromBasicIndexRange(ABasicIndexRange);
    }
    TKtRange GetParagraphIndexRangeFromLineIndexRange(const TKtRange &ALineIndexRange) const;
    std::vector<int32_t> GetNonEmptyParagraphArrayFromParagraphRange(const TKtRange &AParagraphRange) const;
    // The paragraphs of GetBasicIndexRangeFromSelection (the caret's symbol when nothing is selected).
    TKtRange GetParagraphIndexRangeFromSelection() const;
    // The paragraphs of the selected basic range; the second form is cleared for an empty selection.
    TKtRange GetParagraphRangeFromSelection() const;
    TKtRange _GetParaRangeFromSelection() const;
    std::vector<int32_t> GetNonEmptyParagraphArrayFromSelection() const;

    // Pages. GetPagesCount is 1 while no page range exists.
    bool Page_CheckIndex(int32_t APageIndex) const { return APageIndex >= 0 && APageIndex < GetPagesCount(); }
    bool Page_CheckIndex(const TKtRange &APageIndexRange) const;
    TKtRange Page_GetLineIndexRange(int32_t APageIndex) const;
    TKtRange Page_GetParagraphIndexRange(int32_t APageIndex, bool bFullParagraph) const;
    int32_t Page_GetLastParagraph(int32_t APageIndex, bool bFullParagraph) const;
    int32_t GetPageIndexFromLineIndex(int32_t ALineIndex) const;
    int32_t GetPageIndexFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetPageIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    int32_t GetPageIndexFromAttachIndex(int32_t AAttachIndex) const;
    int32_t GetPageIndexOfCaret() const;
    int32_t GetPageIndexFromPageSymbolIndex(int32_t APageSymbolIndex) const;
    int32_t GetPageIndexFromSymbolBufferIndex(const TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const;
    int32_t GetPageIndexFromSymbol(const TVek4Symbol *ASymbol) const;
    // A page symbol's box at its position, on the page its ".Page" item names; invalid without one.
    TrecVek4RectAtPage Page_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // The page (and position) the ".Page" item of a page symbol names; -1 / invalid when there is none.
    int32_t PageBuffer_GetPageIndex(int32_t ABufferIndex) const;
    TrecVek4PagePos PageBuffer_GetPageLocation(int32_t ABufferIndex) const;
    bool IsSamePage(int32_t ALineIndex1, int32_t ALineIndex2) const;
    bool IsSamePage(const TKtRange &ALineRange) const;
    // For the status bar: the caret's line within its page and its symbol within its line.
    void GetRawColumnIndexWithCaret(int32_t &Raw, int32_t &Column) const;

    // Lines as this family sees them.
    TKtRange GetLineBasicIndexRangeFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetLineIndexOfCaret() const;
    QString GetLineNumberOfLine(int32_t ALineIndex) const;
    TKtRange GetBasicIndexRangeFromLineRange(const TKtRange &ALineRange) const;
    std::vector<int32_t> GetNonEmptyLineArrayFromLineIndexRange(const TKtRange &ALineIndexRange) const;
    TKtRange GetNonEmptyLineRangeFromLineIndexRange(const TKtRange &ALineIndexRange) const;

    // Systems as the measures need them: some system has more than one part.
    bool IsMultiParts() const;

    // ---- Line queries
    // Lines as the layout leaves them in LineInfoArray. An invalid index gives a cleared range, -1, 0,
    // nullptr or False unless said otherwise.
    bool Line_CheckIndex(int32_t ALineIndex) const { return ALineIndex >= 0 && ALineIndex < Line_GetCount(); }
    bool Line_CheckIndex(const TKtRange &ALineRange) const;
    int32_t Line_GetCount() const { return static_cast<int32_t>(LineInfoArray.size()); }
    int32_t GetLinesCount() const { return Line_GetCount(); }
    const TrecVek4LineInfoItem *Line_GetLineInfoItemPtr(int32_t ALineIndex) const;
    TKtRange Line_GetBasicIndexRange(int32_t ALineIndex) const;
    TKtRange Line_GetBasicIndexRange_NoReturn(int32_t ALineIndex) const;
    TKtRange Line_GetMeasureRange(int32_t ALineIndex) const;
    int32_t Line_GetMeasureCount(int32_t ALineIndex) const;
    int32_t Line_GetFirstBasicIndex(int32_t ALineIndex) const;
    int32_t Line_GetBasicIndex_LineStart(int32_t ALineIndex) const {
        return Line_GetFirstBasicIndex(ALineIndex);
    }
    int32_t Line_GetLastBasicIndex(int32_t ALineIndex) const;
    int32_t Line_GetBasicIndex_LineEnd(int32_t ALineIndex) const {
        return Line_GetLastBasicIndex(ALineIndex);
    }
    int32_t Line_GetLastBasicIndexExcludeReturn(int32_t ALineIndex) const;
    TVek4Symbol *Line_GetSymbol_LineStart(int32_t ALineIndex) const;
    TVek4Symbol *Line_GetSymbol_Start(int32_t ALineIndex) const {
        return Line_GetSymbol_LineStart(ALineIndex);
    }
    int32_t Line_GetFirstNote(int32_t ALineIndex) const;
    int32_t Line_GetLastNote(int32_t ALineIndex) const;
    int32_t Line_GetLastNonEmptyLine() const;
    int32_t Line_FindNextNonEmptyLine(int32_t ALineIndex_From, bool bSamePage) const;
    int32_t Line_FindPrevNonEmptyLine(int32_t ALineIndex_From, bool bSamePage) const;
    // Without the empty lines at both ends; cleared when nothing is left.
    TKtRange Line_RemoveEmptyLine(const TKtRange &LineRange) const;
    std::vector<int32_t> AlignLines_GetLinesFromLineRange(const TKtRange &ALineRange) const;

    TGPRectF Line_GetLineRect(int32_t ALineIndex) const;
    float Line_GetTop(int32_t ALineIndex) const;
    float Line_GetBottom(int32_t ALineIndex) const;
    float Line_GetLineBaseY(int32_t ALineIndex) const;
    float Line_GetBarlineTop(int32_t ALineIndex) const;
    float Line_GetBarlineBottom(int32_t ALineIndex) const;
    float Line_GetDigitMiddle(int32_t ALineIndex) const;
    TrecVek4RectAtPage Line_GetSymbolBounds_RectAtPage(int32_t ALineIndex) const;
    float LineRange_GetMaxLeftWidth(const TKtRange &ALineRange) const;
    float LineRange_GetMaxIndent(const TKtRange &ALineRange) const {
        return LineRange_GetMaxLeftWidth(ALineRange);
    }
    float Line_GetIndent(int32_t ALineIndex) const;
    float Line_GetIndentGap(int32_t ALineIndex) const;
    float Line_GetRealIndentValue(int32_t ALineIndex) const;
    bool Line_GetJustifyHorz(int32_t ALineIndex) const;
    float Line_GetParagraphGapCoef(int32_t ALineIndex) const;

    // True for an invalid index.
    bool Line_IsEmpty(int32_t ALineIndex) const;
    bool Line_LastLineIsEmpty() const;
    bool Line_IsWithReturn(int32_t ALineIndex) const;
    bool Line_IsParagraphEnd(int32_t ALineIndex) const;
    bool Line_IsWithIndent(int32_t ALineIndex, float &IndentValue) const;
    bool Line_HasNote(int32_t ALineIndex) const;
    bool Line_IsWithDVError(int32_t ALineIndex) const;
    bool Line_EndWithBarline(int32_t ALineIndex) const;
    bool Line_IsNotEndsWithBarline(int32_t ALineIndex) const;
    bool Line_IsWithLockedSymbol(int32_t ALineIndex) const;
    bool Line_IsAllSymbolsLocked(int32_t ALineIndex) const;
    // The last symbol before the Return reaches the layout's right edge within 0.2 mm.
    bool Line_IsJustify(int32_t ALineIndex, bool &bLastBarlineNoJustify) const;
    bool Line_IsOverWidth(int32_t ALineIndex) const;
    bool Line_IsAtSameLine_FromBasicIndex(int32_t ABasicIndex1, int32_t ABasicIndex2) const;
    bool Line_IsAtSameLine_FromBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    bool Range_AtSameLine(const TKtRange &ABasicIndexRange) const;
    // Every paragraph (of the selection's basic range with bSelectionOnly) asks for horizontal
    // justification; True without paragraphs.
    bool AllParagraphJustifyHorzIsTrue(bool bSelectionOnly) const;

    // The ten flags drawn beside a line; False (record untouched) for an invalid index.
    bool Line_GetAuxInfo(int32_t ALineIndex, TrecVek4LineAuxInfo &ALineAuxInfo) const;
    // The last line starting at or before the index; -1 outside the basic buffer.
    int32_t GetLineIndexFromBasicIndex(int32_t AIndex) const;
    int32_t GetLineIndexFromAttachIndex(int32_t AIndex) const;
    int32_t GetLineIndexFromMeasureIndex(int32_t AMeasureIndex) const;
    TKtRange GetLineRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    TKtRange GetLineRangeFromMeasureIndexRange(const TKtRange &AMeasureIndexRange) const;
    TKtRange GetLineRangeFromSelection() const;
    // The meter, key and tempo of the first page title block taking effect on the line.
    bool Line_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(int32_t ALineIndex,
                                                               TrecVek5MeterAndKeyAndTempo &Value) const;

    // ---- Horizontal spacing and the layout
    // (declarations of this family go here)
    // The duration coefficient of a duration value (quarter notes) under the document's spacing.
    static float _GetAWCoefFromDV(float ADV);
    // The automatic advance-width coefficient of one symbol before its right neighbour.
    static float _AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &InfoForGetAW);
    // Every basic symbol's coefficient: locked ones keep theirs, the others get the automatic one.
    void AutoSetAWCoef();
    // Sum over the range, both ends included; 0 outside the buffer.
    float _GetAWCoefSum(const TKtRange &ABasicIndexRange) const;
    // How far the first symbol reaches left (the paragraph's indent when it has one, or a lyric that
    // reaches further) plus how far the last reaches right. Widens the first symbol's bounds for such
    // a lyric.
    float _GetLeftWidthPlusRightWidth_Range(const TKtRange &ABasicIndexRange);
    // The range's width: the ends' reach plus the advance widths of all but the last symbol. AAW, when
    // given, holds every basic symbol's advance width read before (a walk that asks for many ranges).
    float _GetTotalWidth_Range(const TKtRange &ABasicIndexRange, std::span<const float> AAW = {});
    // The part of that width that justification cannot scale.
    float _GetTotalFixedWidth_Range(const TKtRange &ABasicIndexRange, bool bIgnoreLockedAW);
    float _GetTotalWidthFromMeasureIndexRange(const TKtRange &AMeasureIndexRange,
                                              std::span<const float> AAW = {});
    float Layout_GetTotalWidth(int32_t ALineIndex);
    float Layout_GetFixedWidth(int32_t ALineIndex);
    // Room left between the end of the measure (or line) and the layout's right edge.
    float Layout_GetLineGapX_Measure(int32_t AMeasureIndex) const;
    float Layout_GetLineGapX_Line(int32_t ALineIndex) const;
    float Layout_GetLineLeft(int32_t ALineIndex) const;
    float Layout_GetLineRight(int32_t ALineIndex) const;
    float Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(const TKtRange &AMeasureRange,
                                                               bool bIgnoreLockedAWCoef) const;
    float Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(const TKtRange &AMeasureRange) const;
    // Basic symbol 0 at the point, each further one at the previous x plus the previous advance width.
    void UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF FirstSymbolRefPt);

    // ---- The layout driver: its steps in the order they run (each says what holds after it).
    struct TLayoutStep {
        const char *Name;
        void (*Run)(TVek4SimpleBuffer &AModel);
        bool bBuilt;
        TVek4ProgramWideValues Reads;
        TVek4ProgramWideValues Writes;
    };
    static std::span<const TLayoutStep> LayoutSteps();
    void GetAllSymbolBoundsInfo();
    void GetLineRangeArray();
    void AdjustAWCoefToFitLayoutWidth();
    void LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    void LineInfoArray_Get_VertOffset_FirstLyricLine();
    void LineInfoArray_GetBounds_SingleLine();
    void LineInfoArray_GetBaselineY();
    // Offset of lyric verse line VerseNumber (0-based) from the line's baseline; 0 for an invalid line.
    float LineInfoArray_Get_VertOffset(int32_t ALineIndex, int32_t VerseNumber) const;
    void SingleLineToSinglePage();
    void GetPageRangeArray();
    void SinglePageToMultiPage();
    void UpdateAllAttachSymbolsPos();

    // ---- Drawing and printing
    // Every routine draws finished layout results in page millimetres and changes no layout. Invalid
    // page, line or range indexes and a missing surface draw nothing.

    // Screen: every page into the current destination surface, each moved to its rectangle of
    // PageRectArray_View, with its aids. Only what can show inside the surface's clip area is drawn:
    // pages and symbols wholly outside it are passed over; the rest keep their order.
    // A page whose paper lies outside the clip area is drawn when its ink reaches in. Measuring that ink
    // walks all of the page's symbols; with bMeasuredInkOnly a page whose ink is not measured yet is
    // passed over instead, and the call answers true: Draw_PassedPagesShow then measures them, and a
    // frame drawn again once it answers true shows what reached in. A key's frame needs the paper's
    // pages at once and no walk over every symbol of the song.
    bool Draw_AllSymbols_ToDisplay_3(bool bMeasuredInkOnly = false);
    // Measures the ink of the pages the last frame passed over unmeasured; true if any of it reaches
    // the area that frame showed. Asks nothing after a frame that passed none over.
    bool Draw_PassedPagesShow();
    // One page in page coordinates (origin at the paper's top-left corner): background, page symbols,
    // page number, title block, lines, closing picture.
    void Draw_AllSymbolsToPage_3(TKtGraphics *g, int32_t APageIndex, const TrecVek4DrawOptions &Options);
    // The aids shown on screen only: aux page number, the title-block findings, bar and line numbers and
    // the findings of the visible lines, the page symbols' findings and the health check-up marks.
    void Draw_AuxInfo_3(TKtGraphics *g, int32_t APageIndex);
    // One page number; with bForPdf the outline goes to the current PDF document instead of g.
    void DrawPageNumber_3(TKtGraphics *g, int32_t APageIndex, bool bForAuxInfo, bool bForPdf,
                          bool bForPreview, const QString &PageNumberTextForPreview);
    void Draw_BarNumberAndLineNumber(TKtGraphics *g, int32_t ALineIndex, bool bBarNumber, bool bLineNumber);
    void Draw_TitleBlock_2(TKtGraphics *g, TGPColor AColor_Title, TGPColor AColor_Other);
    void Draw_PageSymbol_2(TKtGraphics *g, int32_t APageSymbolIndex);
    void Draw_Basic_2(TKtGraphics *g, int32_t ALineIndex);
    void Draw_Basic_2(TKtGraphics *g, const TKtRange &ABasicIndexRange);
    void Draw_Attach_2(TKtGraphics *g, int32_t ALineIndex);
    void Draw_Attach_2(TKtGraphics *g, const TKtRange &ABasicIndexRange);
    void Draw_Underlines_2(TKtGraphics *g, const std::vector<TGPRectF> &AUnderlineRectArray, TGPColor AColor);
    // Rules-check markers in page coordinates, only while the aids show them (bShowRulesCheckMarker),
    // in the marker colour of the aids. A line member draws the findings whose symbol hangs on that line.
    void Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(TKtGraphics *g);
    void Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(TKtGraphics *g);
    void Draw_RulesCheckIndicator_TitleBlock_Tempo(TKtGraphics *g);
    void Draw_RulesCheckIndicator_Lyric_Locate(TKtGraphics *g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_Lyric_Overlap(TKtGraphics *g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_AttachBrace(TKtGraphics *g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_Barline(TKtGraphics *g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(TKtGraphics *g, int32_t ALineIndex);
    void Draw_RulesCheckIndicator_OutOfPage_PageSymbol(TKtGraphics *g, int32_t APageIndex);
    // The rectangles of the health check-up item clicked last that lie on this page.
    void Draw_HealthCheckupIndicator(TKtGraphics *g, int32_t APageIndex);
    // Nothing for a rectangle without area; else ABounds widened by ADelta, dashed hairline.
    void _Draw_RulesCheckIndicator_Bounds(TKtGraphics *g, const TGPRectF &ABounds, float ADelta);
    // With bFrame a frame around the symbol; else a 0.5 mm line 1 mm below it, at least 3 mm long.
    void _Draw_RulesCheckInicator_FromSymbol(TKtGraphics *g, TVek4Symbol *ASymbol, bool bFrame);
    // The overlapping lyrics of one line: the first to the last lyric of VerseIndex1 within the shared
    // range on that line, else those of VerseIndex2; empty when neither has any there.
    TGPRectF _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(
        int32_t ALineIndex, const TrecVek4RulesCheckItem_LyricOverlap &AOverlapInfoItem) const;
    // On-screen markers in view coordinates on the current destination surface.
    void DrawPageBreakMarker();
    void DrawPlayingNoteIndicator();
    void DrawHighlightSymbolIndicator();
    void DrawAWCoefLockedIndicator();
    // The frame and edit cursor of a temporary voice edited in place, in device pixels of the current
    // surface (the view's back buffer).
    void DrawWithinSymbolEditStatusIndicator();
    // A dialog's preview of AttachTo's page with one attachment being edited. The colours set on the
    // symbols stay.
    void ForPreview_DrawBackgroundAndSymbol(TKtGraphics *g, TGPPointF Translate, float Scale,
                                            TVek4Symbol *AttachSymbolToEdit, int32_t AttachTo,
                                            int32_t AttachIndex, TGPColor Color_HidedSymbol,
                                            TGPColor Color_BackGround, TGPColor Color_AttachSymbol,
                                            TGPColor Color_AttachToSymbol,
                                            const TrecVek4References_AuxInfo &AuxInfo, bool bDrawAttachLine);

    // Prints the pages of PageRange on APrinter as the job "Vekarn - " + AFileName, on the document's
    // paper. The view's state (caret, page background picture) comes through AView. True when the job
    // completed; a failed job is aborted. Highlight, aids and destination surface are put back in every
    // case.
    bool Draw_AllSymbols_ToPrinter(const TKtRange &PageRange, const QString &AFileName, QPrinter &APrinter,
                                   const TrecVek4PrintView &AView = {});
    // Writes the pages of PageRange (all pages for an invalid range) as a vector PDF, page numbers
    // included; True when the file was written.
    bool Draw_AllSymbols_ToPdf(const TKtRange &PageRange, const QString &APdfFileName);
    // One page as on paper at APixelsPerMm, in an image whose resolution says so; a null image for an
    // invalid page or scale. bTransparent leaves the paper unpainted (a transparent background).
    QImage Draw_PageToImage(int32_t APageIndex, float APixelsPerMm, bool bTransparent = false);
    // The pages of APageRange drawn one after the other as Draw_PageToImage draws each, handed to ASink
    // with their index; the screen state is put away and back once for all of them. A page too large to
    // draw is handed over as a null image; nothing is drawn for an invalid range or scale. Stops when ASink
    // returns False.
    void Draw_PagesToImages(const TKtRange &APageRange, float APixelsPerMm, bool bTransparent,
                            const std::function<bool(int32_t APageIndex, const QImage &AImage)> &ASink);

    // The document's file name for page numbers (the main window's name of the document without
    // extension); empty without a handler.
    std::function<QString()> EventHandler_GetFileName;

    // ---- Coordinates, hit test and caret
    // Where the caret stands, as commands check before they plan (the current selection and highlight).
    bool CaretPos_IsNote() const;
    bool CaretPos_IsLineStart() const;
    bool CaretPos_IsLineEnd() const;
    bool CaretPosIsNote_Or_SelectionStartIsNote() const;
    bool CaretIsEmptyLineAndWithIndent() const;

    // Device pixels are those of the current measuring surface, which is the score view's back buffer
    // and carries the view transform; without a surface device and view coordinates are the same.
    // View coordinates place every page at its rectangle of PageRectArray_View.

    // What lies under the point: page, title item, line, basic, attached and page symbol.
    TrecVek4BufferPos ViewPosToBufferPos(const TGPPointF &AViewPos) const;
    TrecVek4BufferPos DevicePosToBufferPos(const QPoint &ADevicePos) const;
    // The page whose view rectangle holds the point; page -1 when none does.
    TrecVek4PagePos ViewPosToPagePos(const TGPPointF &AViewPos) const;
    // Unchanged for a page without a view rectangle.
    TGPPointF PagePosToViewPos(const TrecVek4PagePos &APagePos) const;
    TrecVek4PagePos DevicePosToPagePos(const QPoint &ADevicePos) const;
    QPoint PagePosToDevicePos(const TrecVek4PagePos &APagePos) const;
    QRect PageRectToDeviceRect(const TrecVek4RectAtPage &ARect) const;
    // The nearest basic symbol; -1 for an invalid page position or an empty model.
    int32_t PagePosToBasicIndex(const TrecVek4PagePos &APagePos, bool bUseTwoLinesCenterAsBorder,
                                bool bUseTwoSymbolCenterAsBorder, bool bNoReturn) const;
    int32_t DevicePosToBasicIndex(const QPoint &ADevicePos, bool bUseTwoLinesCenterAsBorder,
                                  bool bUseTwoSymbolCenterAsBorder) const;
    int32_t DevicePosToBasicIndex_NoteOnly(const QPoint &ADevicePos) const;
    // The nearest line of the page; with bNoEmptyLine the nearest line that holds measures.
    int32_t GetLineIndexFromPagePos(const TrecVek4PagePos &APagePos, bool bUseTwoLinesCenterAsBorder,
                                    bool bNoEmptyLine) const;
    int32_t GetBasicIndexFromPosXAndLineIndex(float PosX, int32_t ALineIndex,
                                              bool bUseTwoSymbolCenterAsBorder) const;
    int32_t GetBasicIndexFromPagePos_NoteOnly(const TrecVek4PagePos &APagePos) const;
    // Where a click puts the caret.
    TrecVek4CaretPos_Index PagePosToCaretPos(const TrecVek4PagePos &APagePos) const;
    // Empty for no symbol.
    QRect GetDeviceRectOfSymbol(const TrecVek4SymbolBufferIndex &ASymbolBufferIndex) const;
    // (0, 0) for no symbol.
    QPoint GetDevicePosOfBasicSymbolRefPt(int32_t ABasicIndex) const;
    QPoint GetDevicePosOfAttachSymbolRefPt(int32_t AAttachIndex) const;
    // The page under the rectangle's centre and the rectangle on that page; invalid when none is.
    TrecVek4RectAtPage DeviceRectToPageRect_ForSelectingArea(const QRect &DeviceRect) const;
    // The page position of the caret's top and its height.
    void ConvertCaretInfo_IndexToPosAndSize(const TrecVek4CaretPos_Index &ACaretInfo_Index,
                                            TrecVek4CaretPos_PtAndSize &ACaretInfo_PosAndSize) const;
    // A caret at the document end gives the last basic index.
    int32_t GetCaretEditPos() const;
    int32_t GetCaretRightPos() const { return InternalStatus.Selection.GetCaretRightPos(); }
    int32_t GetCaretLeftPos() const { return InternalStatus.Selection.GetCaretLeftPos(); }
    int32_t GetBasicIndexOfCaret() const { return GetCaretEditPos(); }
    int32_t GetBasicIndexOfCaretOrSelectionStart() const;
    // The highlighted basic symbol, or the one the highlighted attached symbol hangs on; else -1.
    int32_t GetBasicIndexOfHighlight() const;
    int32_t GetFirstNoteFromCaret() const;
    int32_t GetMeasureIndexOfCaret() const;
    int32_t GetParagraphIndexOfCaret() const;
    // The caret after one move; False when the move is not possible.
    bool CanMoveCaret(const TrecVek4CaretPos_Index &CurrCaretPos, TVek4MoveDirection MoveDirection,
                      TrecVek4CaretPos_Index &NewCaretPos) const;
    bool CanMoveHighlight_BasicSymbol(TVek4MoveDirection MoveDirection,
                                      TrecVek4Highlight &NewHighlight) const;
    TrecVek4PagePos PageMode_GetNewSymbolPos() const;
    TrecVek4PagePos PageMode_GetPagePosOfScoreCenter() const;

    // ---- Selection and highlight (on InternalStatus)
    // False while a symbol is edited in place; True with an empty selection and the attached view's
    // caret hidden, or with a highlight. With bCorrect a True answer clears the highlight.
    bool CheckCaretAndHighlight(bool bCorrect);
    // The selected symbols' text, or the insertion point at the caret for an empty selection.
    TKtRange Selection_GetABCTextRange() const;
    // The highlighted symbol's text (a basic symbol's core tokens); cleared for no highlight.
    TKtRange Highlight_GetABCTextRange() const;
    TrecVek4Selection Selection_Get() const { return InternalStatus.Selection; }
    void Selection_Set(const TrecVek4Selection &ASelection) { InternalStatus.Selection = ASelection; }
    void Selection_Clear() { InternalStatus.Selection.Clear(); }
    bool Selection_IsEmpty() const { return InternalStatus.Selection.IsEmpty(); }
    TrecVek4CaretPos_Index Selection_GetCaretPos() const { return InternalStatus.Selection.CaretPos_End; }
    TKtRange Selection_GetBasicRange() const { return InternalStatus.Selection.GetBasicIndexRange(); }
    TrecVek4Selection Selection_GetEmpty() const;
    TrecVek4Selection Selection_GetNewSelectionForClear() const;
    TrecVek4Selection Selection_GetNewSelectionAfterInsertSymbol() const;
    TKtRange Selection_GetLineRange() const;
    TKtRange Selection_GetParagraphRange() const;
    TKtRange Selection_GetMeasureRange() const;
    void Selection_SetFromBasicIndexRange(const TKtRange &ABasicIndexRange);
    // True when the selection fits the model; with bCorrect an unfit one is repaired.
    bool Selection_Check(bool bCorrect);
    TrecVek4Selection GetSelectionForAll() const;
    TrecVek4Selection GetSelectionForBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    TrecVek4Selection GetSelectionFromHighlight() const;
    TKtRange GetBasicIndexRangeFromSelection(bool bAllDocWhenNoSelection) const;
    // One rectangle per line the selection touches; empty for an empty selection.
    std::vector<TrecVek4RectAtPage> GetSelectionRectArray() const;
    TVek4SymbolHideLevel GetHideLevel(int32_t ABasicIndex) const;
    TVek4SymbolHideLevel GetHideLevel_Range(const TKtRange &ABasicIndexRange) const;
    TVek4SymbolHideLevel GetHideLevel_Selection() const {
        return GetHideLevel_Range(Selection_GetBasicRange());
    }
    bool DraggingSelctionBecomeAttachBranch_IsGood() const;
    bool DraggingSelctionBecomeAttachBranch_GetSelectionInfo(QRect &Bounds_Deivce,
                                                             QPoint &FirstSymbolRefPt_Device) const;
    bool DraggingSelctionBecomeAttachBranch_PtInSelection(const QPoint &Pt) const;

    TrecVek4Highlight Highlight_Get() const { return InternalStatus.Highlight; }
    void Highlight_Set(const TrecVek4Highlight &AHighlight);
    void Highlight_SetToBasic(int32_t AIndex);
    void Highlight_SetToAttach(int32_t AIndex);
    void Highlight_SetToPage(int32_t AIndex);
    void Highlight_SetFromSymbolBufferIndex(const TrecVek4SymbolBufferIndex &ASymbolBufferIndex);
    void Highlight_Clear();
    void Highlight_Clear_Basic();
    void Highlight_Clear_Attach();
    void Highlight_Clear_Page();
    // Flags exactly the highlighted symbol of the three buffers.
    void Highlight_Update();
    bool Highlight_IsEmpty() const { return InternalStatus.Highlight.IsEmpty(); }
    bool Highlight_IsBasic() const { return InternalStatus.Highlight.IsBasic(); }
    bool Highlight_IsPage() const { return InternalStatus.Highlight.IsPage(); }
    bool Highlight_IsAttach() const;
    bool Highlight_IsAttachments() const;
    int32_t Highlight_GetBasicIndex() const;
    int32_t Highlight_GetAttachIndex() const;
    int32_t Highlight_GetPageSymbolIndex() const { return InternalStatus.Highlight.PageSymbolIndex; }
    TVek4Symbol *Highlight_GetSymbol() const;
    TVek4SymbolType Highlight_GetSymbolType() const;
    TrecVek4Highlight GetNewHighlightForAddPageSymbol() const;
    static TrecVek4LastNonEmptyHighlight LastNonEmtpyHighlight_Get() { return LastNonEmptyHighlight(); }
    static void LastNonEmtpyHighlight_Update(const TrecVek4Highlight &AHighlight);
    // Kind tests of the highlighted symbol.
    bool Highlight_IsArc() const;
    bool Highlight_IsArticulation() const;
    bool Highlight_IsAttachArc() const;
    bool Highlight_IsAttachBrace() const;
    bool Highlight_IsAttachBranch() const;
    bool Highlight_IsAttachDynamic() const;
    bool Highlight_IsAttachFangZi() const;
    bool Highlight_IsAttachExtend() const;
    bool Highlight_IsAttachOften() const;
    bool Highlight_IsAttachText() const;
    bool Highlight_IsFangZi() const;
    bool Highlight_IsLyric() const;
    bool Highlight_IsAccompMarker() const;
    bool Highlight_IsBarline() const;
    bool Highlight_IsMeter() const;
    bool Highlight_IsNote() const;
    bool Highlight_IsReturn() const;
    bool Highlight_IsText() const;
    bool Highlight_IsMemo() const;
    bool Highlight_IsTitleBlock() const;
    // The attached-text tests of the highlighted attach symbol, their answers dropped.
    bool Highlight_Is_AttachText_BarNumber() const;
    bool Highlight_Is_AttachText_ChordName() const;
    bool Highlight_Is_AttachText_Chord_SingleNote() const;
    bool Highlight_Is_AttachText_NormalText() const;
    bool Highlight_Is_AttachText_NoteWithCircle() const;
    bool Highlight_Is_AttachText_PartName() const;
    bool Highlight_Is_AttachText_PureNote() const;
    // The highlight of the attach symbol the next ".Attachments" line will be once the text is rebuilt.
    TrecVek4Highlight GetNewHighlightForAddAttachments() const;

    bool WithinSymbolEdit_GetEnable() const { return InternalStatus.WithinSymbolEditStatusInfo.Enabled(); }
    bool WithinSymbolEdit_IsBranch() const { return InternalStatus.WithinSymbolEditStatusInfo.IsBranch(); }
    bool WithinSymbolEdit_IsValid() const;
    TVek4Symbol *WithinSymbolEdit_GetSymbol() const;
    bool WithinSymbolEdit_Disable();
    // Switches in-place editing on for the highlighted temporary voice and marks it; False, and nothing
    // changes, when no temporary voice is highlighted.
    bool WithinSymbolEdit_Enable();
    // The edit position of a voice just switched on: after its last position, where typing continues it.
    void WithinSymbolEdit_Init();
    // An in-place state from an undo snapshot made fit for this model: a voice that is no longer a
    // temporary voice gives the default state; the edit position is held within -1 ... n - 1 of the voice
    // (a snapshot keeps the position from before its command, which may lie past the end of its text).
    TrecVek4WithinSymbolEditStatusInfo
    WithinSymbolEdit_FitToModel(const TrecVek4WithinSymbolEditStatusInfo &AInfo) const;
    void WithinSymbolEdit_UpdataSymbolStatus(bool Value);
    bool WithinSymbolEdit_MovePos(int32_t ANewEditPos);
    // Moves through the edited temporary voice: before its first symbol, after its last, one position
    // right or left (within -1 ... N - 1 for N edit positions). False, and nothing moves, outside
    // in-place editing of a temporary voice, and for Next and Prev in a voice without positions.
    bool WithinSymbolEdit_MovePos_Home();
    bool WithinSymbolEdit_MovePos_End();
    bool WithinSymbolEdit_MovePos_Next();
    bool WithinSymbolEdit_MovePos_Prev();
    // The in-place cursor in device pixels: one pixel wide, spanning the voice's box widened by 5 pixels
    // up and down; empty outside valid in-place editing of a temporary voice.
    QRect WithinSymbolEdit_GetCursorRect_View() const;

    // Highlighted colour mode: colours by kind from the current colour group of the page colours.
    // Barlines take the barline colour, every other basic symbol AColor; with bIncludeAttachSymbol their
    // attach symbols take AColor too, braces the brace colour.
    void HighlightedMode_SetColor_BasicIndexRange(const TKtRange &ABasicIndexRange, TGPColor AColor,
                                                  bool bIncludeAttachSymbol);
    void HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TKtRange &ABasicIndexRange);
    void HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TKtRange &ABasicIndexRange);
    void HighlightedMode_SetColor_AccompMelody();
    void HighlightedMode_SetColor_PageSymbol();

    // ---- Score view: screen and cursor positions through the attached view
    // The view showing this model, set by the main window after every rebuild; nullptr while none
    // is attached (the queries below then answer the zero rectangle, the top-left fallback or -1).
    class TVek4ScoreViewPort *ScoreViewPort = nullptr;
    // The symbol's box on the screen; the zero rectangle for nullptr, a symbol on no page or no view.
    QRect GetSymbolRect_Screen(TVek4Symbol *ASymbol) const;
    // Where a page symbol dropped into a device rectangle goes: the page point under the centre less
    // half the rectangle, or the page point under its top-left corner when the centre is on no page.
    TrecVek4PagePos GetNewPagePos_ForPageSymbol(const QRect &DeviceRect) const;
    // The basic symbol under the mouse pointer when it lies in the caret's song; -1 otherwise.
    int32_t GetBasicIndexUnderCursor() const;

    // ---- Arc index queries and arc geometry
    // Indexes into ArcInfoArray, which is in building order (end ascending, for equal ends the shorter
    // arc first); an invalid index or range gives -1, False or an empty list.
    // The first arc over exactly the smaller to the larger index.
    int32_t ArcInfoArray_BasicIndexOf(int32_t BasicIndex1, int32_t BasicIndex2) const;
    int32_t ArcInfoArray_BasicIndexOf(const TKtRange &ABasicIndexRange) const;
    // How many arcs start (end) at the basic symbol; 0 for an invalid index.
    int32_t GetArcCountStartsFrom(int32_t from) const;
    int32_t GetArcCountEndsFrom(int32_t from) const;
    // A new arc between the two symbols would neither repeat an arc nor cross one; arcs may nest and
    // touch.
    bool ArcInfoArray_CanAddArc(int32_t BasicIndex1, int32_t BasicIndex2) const;
    // The arcs whose range holds the symbol without ending at it.
    std::vector<int32_t> ArcInfoArray_GetArcsPassBy(int32_t ABasicIndexOfPassby) const;
    // The arcs inside the range, and with bIncludeWrappedArc every arc cut by a line end that shares a
    // symbol with it.
    std::vector<int32_t> ArcInfoArray_GetArcsWithinBasicIndexRange(const TKtRange &ABasicIndexRange,
                                                                   bool bIncludeWrappedArc) const;
    // The arc's whole symbol or left piece, found among the arcs hung on its first note; -1 when there
    // is none, and at the first index of that list that names no symbol.
    int32_t ArcInfoArray_GetAttachIndexFromItemIndex(int32_t AItemIndex) const;
    // In place: by start ascending, ties by end ascending; by end ascending, ties by start descending.
    static void ArcInfoArray_Sort_AccordingStartIndex(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray);
    static void ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray);
    // The depths among the arcs sharing a start (an end), each sorting the array its way.
    static void ArcInfoArray_GetArcDepth_Start(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray);
    static void ArcInfoArray_GetArcDepth_End(std::vector<TrecVek4ArcInfoItem> &AArcInfoArray);
    // How high the arcs and articulations over the range reach: the smallest of 0 and their tops.
    float Basic_GetArcsTop(const TKtRange &ABasicIndexRange) const;
    // The geometry of an item of ArcInfoArray while the basic symbols stand on one row (the arc creation
    // of the layout): it also sets the item's lines. Offsets are from the first and last symbol.
    void _CalcArcBasicInfo(TrecVek4ArcInfoItem *APArcInfoItem, bool &bWrap, TVek4SymbolArcShape &ArcShape,
                           TGPPointF &ArcOffset_Start, TGPPointF &ArcOffset_End, float &ArcLength_Full) const;

    // ---- Tie chains and cross-line ties
    // The arcs starting at the symbol, by end ascending; those ending at it, by start ascending.
    std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const;
    std::vector<int32_t> ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex) const;
    // Follows a chain of ties forward from a note, each tie ending at or before MaxEndIndex (backward:
    // starting at or after MinStartIndex). The out index is the last note reached, the start itself
    // when no tie leaves it and -1 when the start is no note; True when a tie was taken.
    bool FindTieArc_StandardArcOnly_Forward(int32_t TieArc_Start, int32_t MaxEndIndex,
                                            int32_t &TieArc_End) const;
    bool FindTieArc_StandardArcOnly_Backward(int32_t TieArc_End, int32_t MinStartIndex,
                                             int32_t &TieArc_Start) const;
    // The tie from a note of a system's part, continued on the same part of the next system when a
    // cross-line tie begins at the note; cut at AMaxNoteForTieEnd. The record is invalid on False.
    bool FindTieArc_WithAttachArc_Forward(int32_t TieArc_Start, int32_t AMaxNoteForTieEnd,
                                          TrecVek5TieArcInfoForMultiParts &TieArcInfoForMultiParts) const;
    // Attached arc halves at a line's last note (left half) or first note (right half); the note is -1
    // for a line without notes.
    bool HasLeftSemiSideArc_AtLineLastNote(int32_t ALineIndex, int32_t &LineLastNote) const;
    bool HasRightSemiSideArc_AtLineFirstNote(int32_t ALineIndex, int32_t &LineFirstNote) const;
    // Line 1 ends with a left half and line 2 starts with a right half on notes of the same pitches.
    bool HasCrossLineTieSemiSideArc(int32_t ALineIndex1, int32_t ALineIndex2, int32_t &Line1LastNote,
                                    int32_t &Line2FirstNote) const;
    // That tie with the ties joined to it in each line: range 1 ends at line 1's last note, range 2
    // starts at line 2's first note.
    bool HasCrossLineTieArc_FromLineIndex1AndLineIndex2(int32_t ALineIndex1, int32_t ALineIndex2,
                                                        TrecVek5TieArcInfoForMultiParts &TieArcInfo) const;

    // ---- Lyric verse queries
    // A verse is one entry of the parsed ".Words" section (a compound verse is one entry); the build
    // records in it the note of its first syllable and the attach range of its lyric symbols, which
    // stand on rising notes. A verse's basic range runs from its first syllable's note to its last's
    // and is invalid when it placed none. Invalid indexes give nullptr, -1, an invalid range, an
    // empty list, 0 or False.
    int32_t Lyric_GetVerseBufferCount() const;
    bool Lyric_CheckVerseBufferIndex(int32_t AVerseBufferIndex) const;
    const struct TrecVek4ABCParseInfo_Lyrics_Verse *
    Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    // The record exists, its prefix was read and it has syllables.
    static bool Lyric_CheckVerseInfo(const TrecVek4ABCParseInfo_Lyrics_Verse *APVerseInfo);
    // The total verse lines and the compound verses, as the build counted them.
    const struct TrecVek4ABCSectionCalcInfo_Lyrics *Lyric_GetSectionCalcInfoPtr() const;
    // The verse, and the position in it, of a lyric symbol; -1 when the attach symbol is no lyric.
    int32_t Lyric_GetVerseBufferIndexFromAttachIndex(int32_t ALyric) const;
    int32_t Lyric_GetVerseBufferPosFromAttachIndex(int32_t ALyric) const;
    const TrecVek4ABCParseInfo_Lyrics_Verse *Lyric_GetVerseBufferPtrFromAttachIndex(int32_t ALyric) const;
    TKtRange Lyric_GetAttachIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    TKtRange Lyric_GetBasicIndexRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    // The note a usable verse starts at.
    int32_t Lyric_GetBasicIndexOfVerseStart(int32_t AVerseBufferIndex) const;

    // A verse against basic indexes: False for a verse without basic range and for an empty range.
    bool Lyric_VerseIsAfterBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsBeforeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsIncludeBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsStartFromBasicIndex(int32_t AVerseBufferIndex, int32_t ABasicIndex) const;
    bool Lyric_VerseIsAfterBasicIndexRange(int32_t AVerseBufferIndex, const TKtRange &ABasicIndexRange) const;
    bool Lyric_VerseIsBeforeBasicIndexRange(int32_t AVerseBufferIndex,
                                            const TKtRange &ABasicIndexRange) const;
    // Both ends of the range lie in the verse.
    bool Lyric_VerseIsIncludeBasicIndexRange(int32_t AVerseBufferIndex,
                                             const TKtRange &ABasicIndexRange) const;
    bool Lyric_VerseIntersectsWithBasicIndexRange(int32_t AVerseBufferIndex,
                                                  const TKtRange &ABasicIndexRange) const;
    // The range holds the whole verse.
    bool Lyric_BasicIndexRangeIsIncludeVerse(const TKtRange &ABasicIndexRange,
                                             int32_t AVerseBufferIndex) const;
    bool Lyric_BasicIndexIsNotIncludeVerse(int32_t ABasicIndex) const;
    // No verse lies over the index, or one starts at it.
    bool Lyric_IsVerseStartOrFree_FromBasicIndex(int32_t ABasicIndex) const;

    // Verses in buffer order: over an index, starting at a note, wholly inside a range.
    std::vector<int32_t> Lyric_GetVerseArray_IncludeBasicIndex(int32_t ABasicIndex) const;
    std::vector<int32_t> Lyric_GetVerseArrayFromStartNote(int32_t ANoteForLyricsStarts) const;
    std::vector<int32_t>
    Lyric_GetVerseArray_IncludedByBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    int32_t Lyric_GetVerseCount_IncludeBasicIndex(int32_t ABasicIndex) const;
    int32_t Lyric_GetVerseCountFromStartNote(int32_t ANoteForLyricsStarts) const;
    // The verse's first lyric symbol on a note at or after from.
    int32_t Lyric_GetFirstLyricAfterNote(int32_t AVerseBufferIndex, int32_t from) const;
    // The first lyric on the line (its Return aside) of a plain verse of that number: not compound,
    // standing for that verse line alone.
    int32_t Lyric_GetFirstLyric(int32_t ALineIndex, int32_t AVerseNumber) const;
    // The verses that placed lyric symbols, and how many they placed.
    void Lyric_GetInfo(int32_t &VerseCount, int32_t &LyricCount) const;
    // Verse numbers (from 0) as a range: of a usable verse, of a lyric's verse, the hull over the
    // verses starting in a range, the hull over every verse.
    TKtRange Lyric_GetVerseNumberRangeFromVerseBufferIndex(int32_t AVerseBufferIndex) const;
    TKtRange Lyric_GetVerseNumberRangeFromAttachIndex(int32_t ALyric) const;
    TKtRange Lyric_GetVerseNumberRange(const TKtRange &VerseStartBasicIndexRange) const;
    TKtRange Lyric_GetVerseNumberRange() const;
    // The first song holding the whole verse; -1 when the verse placed nothing.
    int32_t SectionInfo_IndexOf_FromLyricVerseIndex(int32_t ALyricVerseIndex) const;
    // The syllable a lyric symbol was made from.
    const struct TrecVek4ABCParseInfo_Lyric *Lyric_GetParseInfoPtrFromAttachIndex(int32_t ALyric) const;
    // The lyric starts its verse; VerseBufferIndex is the lyric's verse either way.
    bool Lyric_IsVerseStart_FromAttachIndex(int32_t ALyric, int32_t &VerseBufferIndex) const;
    // The run of lyric symbols in the attach buffer, where the build puts all of them together.
    TKtRange Lyric_GetAttachIndexRange() const;
    // The verse's lyric on the note, on the nearest note before it, after it.
    int32_t Lyric_Find(int32_t AVerseBufferIndex, int32_t ANote) const;
    int32_t Lyric_FindPrev(int32_t AVerseBufferIndex, int32_t ANote) const;
    int32_t Lyric_FindNext(int32_t AVerseBufferIndex, int32_t ANote) const;
    // Usable verses over the range holding the verse number (any for a negative one), by start.
    std::vector<int32_t> Lyric_GetVerseArray(const TKtRange &BasicIndexRange, int32_t VerseNumber) const;
    // Verses starting at or after the note holding the verse number (any for a negative one).
    std::vector<int32_t> Lyric_GetVerseArray_AfterNote(int32_t ANote_After, int32_t VerseNumber) const;
    // Usable compound verses, by start.
    std::vector<int32_t> Lyric_GetCompoundVerseArray() const;
    // The verse lines a range needs: the hull of the verse numbers of the verses over it.
    int32_t GetLyricVerseCountFromBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    // The same over the basic symbols of a measure range, and of a system-measure range (its part-0
    // measures in a single-part range, from part 0's first to the last part's last measure otherwise);
    // 0 for an invalid range.
    int32_t GetLyricVerseCountFromMeasureRange(const TKtRange &AMeasureRange) const;
    int32_t GetLyricVerseCountFromSystemMeasureRange(const TKtRange &ASystemMeasureRange) const;
    // The verse's part on a line: the first run of its syllables on the line, as positions in the verse,
    // as attach indexes and as the notes from the first to the last.
    bool Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int32_t AVerseBufferIndex, int32_t ALineIndex,
                                                             TKtRange &Range_VerseBuffer,
                                                             TKtRange &Range_AttachBuffer,
                                                             TKtRange &Range_BasicBuffer) const;
    // The note's number among all notes (notes 0..ANote less one); the notes strictly between two notes
    // (-2 when To comes before From).
    int32_t Lyrics_GetNoteIndex(int32_t ANote) const;
    int32_t Lyrics_GetSkipNoteCount(int32_t Note_From, int32_t Note_To) const;
    // The first basic index carrying a lyric: of the range (its last one with bBackward), or from AFrom
    // to the end of the model (down to 0 with bBackward); -1 for an invalid range or start, or none.
    int32_t Lyric_FindBasicIndexWithLyric(const TKtRange &ABasicIndexRange, bool bBackward) const;
    int32_t Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const;
    // Where on the line a compound verse (sung under all verse lines) splits into the separate verses:
    // the first note of the line at which as many verses start as the document has verse lines, when a
    // compound verse (the last of the compound list first) has syllables on the line before it.
    // CompoundVerseBufferIndex is that compound verse. -1 (and -1) when there is no such place.
    int32_t Lyric_FindBasicIndexPosForVerseSplit(int32_t ALineIndex, int32_t &CompoundVerseBufferIndex) const;
    // Where on the line separate verses end and a compound verse takes over: the first basic index,
    // after the line's last one with all verse lines present, of a compound verse's syllables on the line
    // (the compound list in order). -1 (and -1) when there is no such place.
    int32_t Lyric_FindBasicIndexPosForVerseCompound(int32_t ALineIndex,
                                                    int32_t &CompoundVerseBufferIndex) const;
    // The offset below the baseline of a compound verse that the line relocates (the line's first lyric
    // line plus half the spacings of all verse lines below it, a real division); False, and 0, when the
    // line index is invalid or the line relocates no verse of that kind.
    bool Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int32_t ALineIndex,
                                                             float &NewVertLocation) const;
    bool Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int32_t ALineIndex,
                                                             float &NewVertLocation) const;

    // ---- Lyric placement and underline connections
    // Room for lyrics (layout step 3): each syllable that would come closer to the syllable before it
    // than the lyric gap widens the advance width of the symbol just before it, unless that symbol's
    // coefficient is locked; true when a width changed.
    bool Lyric_CheckAllOcupy();
    // The next symbol with lyrics after ABasicIndexFrom_WithLyric and the advance width missing between
    // the two symbols' syllables; true when more than 0.01 mm is missing.
    bool _Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric, int32_t &ABasicIndexNext_WithLyric,
                           float &Delta_AW) const;
    // Lyric rows (layout step 16): every lyric stands on its verse line below its line's first lyric line;
    // where a compound verse splits into separate verses on a line, or separate verses join into one,
    // the compound verse's single syllables stand centred among all verse lines instead, and the line
    // records the relocated verse. Placing again from the verse lines gives the same result.
    void AdjustLyricsVertPos();
    // Which notes of the range join their underlines to the next note's (drawing sets it before the notes
    // are drawn), the runs of joined notes, and the joined underline rectangles on the page, levels 0 to 3
    // (eighth to sixty-fourth), level 0 first.
    void _UnderlineConnect_Update(const TKtRange &ABasicIndexRange);
    TKtRangeArray _UnderlineConnect_GetInfoArray_Notes(const TKtRange &ABasicIndexRange) const;
    std::vector<TGPRectF> _UnderlineConnect_GetRectArray_Notes(const TKtRange &ABasicIndexRange) const;
    // The extension lines of the syllables hung on the range, joined across the syllables of one verse
    // within a beat, on the page.
    // ALyricRunMemo, when given, keeps the run of lyric symbols (Lyric_GetAttachIndexRange) between calls
    // on one unchanged model; it is filled the first time a range has syllables.
    std::vector<TGPRectF>
    _UnderlineConnect_GetRectArray_Lyrics(const TKtRange &ABasicIndexRange,
                                          std::optional<TKtRange> *ALyricRunMemo = nullptr) const;

    // ---- Volta brackets
    // FangZiInfoArray holds the voice's volta brackets in score order: a bracket starts at a barline with a
    // volta text (never before measure 0) and ends at the next barline that can close one. Invalid
    // arguments give -1, False or an empty text.
    // The text of the voice volta at the bracket's left header.
    QString GetFangZiText(int32_t AFangZi) const;
    // The measure's last symbol is a barline that can close a volta.
    bool FangZi_CanBeEndMeasure(int32_t AMeasure) const;
    // A new bracket may cover the measures: not from measure 0, closed by its last measure and by no
    // earlier one, over no bracket, on lines that exist and, over several lines, in no multi-part system.
    bool FangZi_CanAdd_FromMeasureRange(const TKtRange &AMeasureRange) const;
    // The shortest bracket FangZi_CanAdd_FromMeasureRange accepts from the measure; AEndMeasure -1 when
    // there is none.
    bool FangZi_CanAdd_FromStartMeasure(int32_t AStartMeasure, int32_t &AEndMeasure) const;
    // The barline a new bracket from the measure hangs on: its left barline, else the previous measure's
    // right barline.
    int32_t FangZi_GetBarlineOfAttachTo(int32_t AStartMeasure) const;
    // The measure of the index, the next one when the index is its measure's right barline.
    int32_t FangZi_GetStartMeasureFromBasicIndex(int32_t ABasicIndex) const;
    // 1 + the highest pass number of the bracket that ends just before the start measure; 1 without one.
    int32_t FangZi_GetNewVerseNumber_FromStartMeasure(int32_t AStartMeasure_ForNewFangZi) const;
    int32_t FangZi_GetNewVerseNumber_FromBasicIndex(int32_t ABasicIndex) const;
    int32_t FangZi_GetNewVerseNumber_FromCaret() const;
    // The first bracket whose measures meet the range.
    int32_t FangZiInfoArray_GetItemIndex_IntersectsWithMeasureRange(const TKtRange &AMeasureRange) const;
    // Where the first-line piece of a wrapped bracket ends (on the line of its first measure) and where
    // the last-line piece starts (on the line of its last measure), by the continue types of its text;
    // -1 for a line without measures and for fzctrNone (no last-line piece).
    int32_t _LeftFangZi_GetEndPos(int32_t MeasureStart, TVek4FangZiContinueType_Left AContinueType) const;
    int32_t _RightFangZi_GetStartPos(int32_t MeasureEnd, TVek4FangZiContinueType_Right AContinueType) const;

    // ---- Temporary voices (attach branches) against the measures of the score
    // Anything but a temporary voice gives nullptr, 0, False or -1.
    TrecVek4AttachBranchData *AttachBranch_GetDataPtr(int32_t AAttachBranch) const;
    int32_t AttachBranch_GetMeasureCount(int32_t AAttachBranch) const;
    bool AttachBranch_StartsWithKuoHao(int32_t AAttachBranch) const;
    bool AttachBranch_EndsWithKuoHao(int32_t AAttachBranch) const;
    bool AttachBranch_LeftKuoHaoOnly(int32_t AAttachBranch) const;
    bool AttachBranch_RightKuoHaoOnly(int32_t AAttachBranch) const;
    bool AttachBranch_NoKuoHao(int32_t AAttachBranch) const;
    // The voice stands more than 3 mm above its basic symbol.
    bool AttachBranch_AboveBasicSymbol(int32_t AAttachBranch) const;
    // The measure of its basic symbol; the next one when that symbol closes its measure, the voice
    // starts right of it and the measure does not end its line.
    int32_t AttachBranch_GetMeasureOfAttachTo(int32_t AAttachBranch) const;
    std::vector<int32_t> GetAttachBranches_AttachToMeasure(int32_t AMeasure) const;
    // The voice played in the measure: its only voice, when that one stands above; -1 otherwise.
    int32_t GetAttachBranch_AttachToMeasure_ForPlay(int32_t AMeasure) const;
    // A played voice of the line, with brackets on one side or none, meets the line's end or start.
    bool AttachBranchWithLeftKuoHaoIsAtLineEnd(int32_t ALine) const;
    bool AttachBranchWithoutKuoHaoIsAtLineStart(int32_t ALine) const;
    bool AttachBranchWithRightKuoHaoIsAtLineStart(int32_t ALine) const;
    bool GetAttachBranchInfo_AccompMarkerOfTwoSides(int32_t AAttachBranch, bool &bWithLeft, bool &bLeftIsHide,
                                                    bool &bWithRight, bool &bRightIsHide) const;
    // An attach symbol on a basic symbol of the song changes the voice (instrument).
    bool AttachBufferIncludeVoiceChange(int32_t ASongIndex) const;
    // The voice checked against the score under it: the note its first note stands over, the beat position
    // there (in eighths; when its first measure ends with a barline, the rest of the host measure) and
    // the host measure's meter. False for a voice that cannot be checked (no voice, a text that no longer
    // reads, a host that is no note, an initial meter that is not valid, more symbols than an alignment
    // record holds). TextReplaceItem rewrites the voice's line when something differs (hung on another note,
    // the voice keeps its place on the page), else it is empty.
    bool AttachBranch_Check(int32_t AAttachBranch, TrecVek5AttachBranchCheckResult &CheckResult,
                            TrecVek4ABCTextReplaceItem &TextReplaceItem) const;
    // The spacing that puts each note of the voice over the host note of the same beat, and the voice's
    // new horizontal offset (main-digit widths from its host). A voice in the host's own rhythm takes the
    // host's spacing, scaled by the two digit sizes. APBranchData is the voice's data the spacing was
    // measured on. The layout's alignment step and the alignment planner both ask it.
    bool GetBranchAlignBranchInfo(int32_t AAttachBranch, TrecVek4AttachBranchAutoAlignInfo &BranchAlignInfo,
                                  TrecVek4AttachBranchData *&APBranchData, float &NewOffsetCoefX) const;

    // ---- Repeat and jump signs, play order (defined in playback/, which reads them for rendering)
    // The song's play order: ranges of system measures played one after another; the song's whole range
    // when its signs say nothing that fits.
    TrecVek5RepeatRangeArray Song_GetRepeatRangeArray(int32_t ASongIndex) const;
    // The song's signs (of part 0, in scan order, unsorted), over its system measures without the hidden
    // rest measures at its end; invalid for an empty song.
    TrecVek5RepeatSymbolArray Song_ScanRepeatSymbol(int32_t ASongIndex) const;
    TrecVek5RepeatSymbolArray ScanRepeatSymbol_Range(const TKtRange &SystemMeasureRange) const;
    // The measure a sign at page x on a line belongs to: at a measure end the last measure whose centre
    // lies left of x, at a measure start the first whose centre lies right of it; the line's first (last)
    // measure with the flag set when there is none. -1 for no line or an empty one.
    int32_t GetMeasureIndexForRepeatSymbol_FromX(int32_t ALineIndex, float PosX,
                                                 bool bThisSymbolIsAtMeasureEnd,
                                                 bool &bSymbolAtMeasureEndButPosXAtLineStart,
                                                 bool &bSymbolAtMeasureStartButPosXAtLineEnd) const;
    int32_t GetMeasureIndexForRepeatSymbol_FromBasicIndex(int32_t ABasicIndex, bool bThisSymbolIsAtMeasureEnd,
                                                          bool &bSymbolAtMeasureEndButPosXAtLineStart,
                                                          bool &bSymbolAtMeasureStartButPosXAtLineEnd) const;
    int32_t GetMeasureIndexForRepeatSymbol_FromAttachIndex(int32_t AAttachIndex,
                                                           bool bThisSymbolIsAtMeasureEnd,
                                                           bool &bSymbolAtMeasureEndButPosXAtLineStart,
                                                           bool &bSymbolAtMeasureStartButPosXAtLineEnd) const;
    // The system measure of that measure, moved one back (forward) for a sign found at the line start
    // (end) when the moved one lies in the range.
    int32_t GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(int32_t ABasicIndex,
                                                                bool bThisSymbolIsAtMeasureEnd,
                                                                const TKtRange &ASystemMeasureRange) const;
    int32_t GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(int32_t AAttachIndex,
                                                                 bool bThisSymbolIsAtMeasureEnd,
                                                                 const TKtRange &ASystemMeasureRange) const;
    // The system's brace hangs on a basic symbol that carries the repeat-dots extension mark.
    bool SystemLineIncludeRepeatDots(int32_t ASystemLine) const;
    // The measure's last symbol is a right-repeat barline.
    bool MeasureEndsWithBarline_RepeatEnd(int32_t AMeasure) const;

    // ---- Song rendering and play control (defined in playback/, which owns the player)
    // All times are quarter notes from the song's start. The player is the program's one player; without
    // it nothing renders or plays.
    bool MakeBufferAndPlay(const TrecVek5MakeBufferOptions &AOptions, bool bMakeBuffer, bool bPlay,
                           float SpeedRatio);
    // 1: the caret's song has no note; 2: a velocity of the options is 30 or less; 3: a solo part is set,
    // which silences the other parts (every note of a single-part song); 0: none of these. In this order.
    int32_t Melody_Check_BeforePlayMakeBuffer(const TrecVek5MakeBufferOptions &AOptions) const;
    bool Melody_MakeBuffer_FromSongOfCaret(const TrecVek5MakeBufferOptions &AOptions);
    bool Melody_MakeBuffer_ForAnySong(int32_t ASongIndex, const TrecVek5MakeBufferOptions &AOptions);
    bool Melody_IsPlaying() const;
    // The speed is held within 0.5 to 2.0. False when nothing changed or there is nothing to play.
    bool Melody_SetPlayOn(bool Value, float SpeedRatio);
    void Melody_MuteAll();
    void Melody_UpdateBuffer();
    // Asks the score view to show the note of BasicBufferIndexOfPlayingNote with the lines of its system;
    // nothing without a view or when that index is no note.
    void PlayingNote_ScrollToVisible();

    bool _Melody_MakeBuffer_UpdateInitParams(int32_t ASongIndex,
                                             TrecVek4Melody_PlayInfo_AboutSong_InitParams &Value,
                                             const TrecVek5MakeBufferOptions &AOptions) const;
    bool Melody_MakeBuffer_ForSinglePartSong(int32_t ASongIndex, const TrecVek5MakeBufferOptions &AOptions);
    bool Melody_MakeBuffer_ForSinglePartSong_MeasureRange(int32_t ASongIndex, const TKtRange &AMeasureRange,
                                                          float &AtTime,
                                                          const TrecVek5MakeBufferOptions &AOptions,
                                                          bool &bNoteIsAccomp, int32_t NoteOfJianManStart);
    bool Melody_MakeBuffer_ForMultiPartSong(int32_t ASongIndex, const TrecVek5MakeBufferOptions &AOptions);
    bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange(int32_t ASongIndex,
                                                         const TKtRange &ASystemMeasureRange, float &AtTime,
                                                         const TrecVek5MakeBufferOptions &AOptions,
                                                         bool &bNoteIsAccomp, int32_t NoteOfJianManStart);
    bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
        int32_t ASongIndex, const TKtRange &ASystemMeasureRange, int32_t MaxSystemMeasureForTieArc,
        float &AtTime, const TrecVek5MakeBufferOptions &AOptions, bool &bNoteIsAccomp,
        int32_t NoteOfJianManStart, TKtRangeArray &CrossLineTieArcItems);
    // The last note of the song's last line with notes that carries a ritardando mark; -1 none.
    int32_t Song_GetNoteOfJianManStart(int32_t ASongIndex) const;
    // Fills AccompMarkerRangeArrayForPlay with the song's accompaniment passages.
    void Song_GetAccompRangeArrayForPlay(int32_t ASongIndex, const TrecVek5MakeBufferOptions &AOptions);
    bool AccompRangeArrayForPlay_ScanLine(int32_t ALine, bool bThisLineStartsWithAccomp,
                                          TKtRangeArray &AccompRangeArrayForPlay,
                                          bool &bNextLineStartsWithAccomp,
                                          const TrecVek5MakeBufferOptions &AOptions) const;
    int32_t FindAccompMarker_WithinLine(int32_t from, bool bBackward, bool bFindStart, bool bFindEnd) const;
    int32_t FindAccompStart_WithinLine(int32_t from, const TrecVek5MakeBufferOptions &AOptions) const;
    int32_t FindAccompEnd_WithinLine(int32_t from, const TrecVek5MakeBufferOptions &AOptions) const;

    // One note at AtTime; AtTime_End is where the next one starts. ADuration_Force below 0: the note's own
    // duration. bAsTie: only the marker events of a held note.
    bool _Melody_MakeBuffer_ForNote(int32_t APartIndex, int32_t ANote, bool bAsTie, bool bIsPickup,
                                    float AtTime, float &AtTime_End, float ADuration_Force,
                                    const TrecVek5MakeBufferOptions &AOptions);
    bool _Melody_MakeBuffer_ForNote_Tie_ForSinglePart(int32_t APartIndex, int32_t ANote, bool bIsPickup,
                                                      float AtTime, int32_t AMaxNoteForTieEnd,
                                                      int32_t &ANoteForTieEnd, float &AtTime_End,
                                                      const TrecVek5MakeBufferOptions &AOptions);
    bool _Melody_MakeBuffer_ForNote_Tie_ForMultiPart(int32_t APartIndex, int32_t ANote, bool bIsPickup,
                                                     float AtTime, int32_t AMaxNoteForTieEnd,
                                                     int32_t &ANoteForTieEnd, float &AtTime_End,
                                                     const TrecVek5MakeBufferOptions &AOptions,
                                                     TKtRange &TieNotes_ContinueToNextSystemLine);
    // Clicks, tempo changes inside the measure and the measure's temporary voice, when ANote is the first
    // note of its measure.
    bool _Melody_MakeBuffer_ForFirstNoteOfMeasure(int32_t APartIndex, int32_t ANote, bool bIsPickup,
                                                  float AtTime, bool bWithMetronome, bool bInsertMeter,
                                                  const TrecVek5MakeBufferOptions &AOptions);
    std::vector<TrecVek5AttachBranchPlayInfoItem> AttachBranch_GetPlayInfo(int32_t AAttachBranch) const;
    bool _CanSlur(int32_t ANote) const;
    bool _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(int32_t ANote) const;

    // ---- Attach items: kinds of ".Attachments" items and where new ones go
    // Accessors of the attach buffer (index = attach index); an invalid index gives nullptr, sbstNone,
    // -1 or False.
    bool Attach_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Attach_GetCount(); }
    // The basic symbol the attach symbol hangs on, and the other end of an arc or bracket (-1 none).
    int32_t Attach_GetBasicIndex(int32_t AIndex) const;
    int32_t Attach_GetBasicIndex2(int32_t AIndex) const;
    // Built from an ".Attachments" item.
    bool Attach_IsAttachments(int32_t AIndex) const;
    // The attach symbols built from ".Attachments" items, the first piece of each item only (an item drawn
    // in pieces over lines is one item), in attach order. Every edit of basic symbols and every check of one
    // asks for them; they are found once per model and found again only when the attach buffer's size
    // changed.
    const std::vector<int32_t> &Attach_GetAttachmentsItemSymbols() const;
    // The ".Attachments" line (with its parse information) the attach symbol was built from; nullptr for
    // an invalid index or a symbol not built from one.
    const struct TrecVek4SectiontItemWithParseInfo_Attachments *
    Attachments_GetItemPtr_FromAttachIndex(int32_t AAttachIndex) const;
    const TrecVek4SectionItem_Attachments *Attachments_GetPtr_FromAttachIndex(int32_t AAttachIndex) const;
    // The lines of the parsed ".Attachments" section (index = attachments index); nullptr outside them.
    int32_t Attachments_GetCount() const;
    const TrecVek4SectiontItemWithParseInfo_Attachments *
    Attachments_GetItemPtr_FromAttachmentsIndex(int32_t AAttachmentsIndex) const;
    const TrecVek4SectionItem_Attachments *
    Attachments_GetPtr_FromAttachmentsIndex(int32_t AAttachmentsIndex) const;
    // The attach symbol built from the line; -1 when the line made none.
    int32_t Attachments_GetAttachIndexFromAttachmentsIndex(int32_t AAttachmentsIndex) const;
    // The score-text range of the ".Attachments" line the attach symbol was built from; empty for other
    // symbols.
    TKtRange Attachments_GetABCTextRange(int32_t AAttachIndex) const;
    // An ".Attachments" symbol drawn as a line that is dragged by its ends; bVert when those ends are its
    // top and bottom. False for every other symbol.
    static bool Attachments_IsLineSymbol(TVek4Symbol *ASymbol, bool &bVert);
    // The symbol of an ".Attachments" item's kind, drawn; nullptr for a kind without symbol.
    static std::unique_ptr<TVek4Symbol>
    Attachments_CreateSymbol(const TrecVek4SectionItem_Attachments &AItem);
    // The basic symbol an attachment moved to the page point belongs on: the nearest note for a temporary
    // voice, the nearest symbol (Returns aside) for the others; -1 when there is none.
    int32_t AAttachments_GetBestAttachTo_FromPagePos(int32_t AAttachments,
                                                     const TrecVek4PagePos &NewRefPt) const;
    // The same for the point NewPosCoef (digit sizes) away from the attachment's own basic symbol;
    // NewPagePos is that point when a symbol was found, else invalid.
    int32_t AAttachments_GetBestAttachTo_FromPosCoef(int32_t AAttachments, const TGPPointF &NewPosCoef,
                                                     TrecVek4PagePos &NewPagePos) const;
    int32_t Attach_GetLast() const { return Attach_GetCount() - 1; }
    TVek4SymbolType Attach_GetSymbolType(int32_t AIndex) const {
        return uint32_t(AIndex) < FAttachTypes.size() ? FAttachTypes[uint32_t(AIndex)] : sbstNone;
    }
    TVek4Symbol *Attach_GetBasicSymbol(int32_t AIndex) const;
    TVek4Symbol *Attach_GetBasicSymbol2(int32_t AIndex) const;
    // The page of the basic symbol it hangs on.
    int32_t Attach_GetPageIndex(int32_t AIndex) const { return GetPageIndexFromAttachIndex(AIndex); }
    // That page and the symbol's position; page 0 at (0, 0) without a symbol.
    TrecVek4PagePos Attach_GetPagePos(int32_t AIndex) const;
    // The symbol's box on that page; invalid without a symbol or a page.
    TrecVek4RectAtPage Attach_GetSymbolBounds_RectAtPage(int32_t AIndex) const;
    // The offset from the attach point, in millimetres / in main digit sizes; (0, 0) without a symbol.
    TGPPointF Attach_GetOffset(int32_t AIndex) const;
    TGPPointF Attach_GetOffsetCoef(int32_t AIndex) const;
    TGPPointF Attachments_GetOffsetCoef(int32_t AIndex) const { return Attach_GetOffsetCoef(AIndex); }
    // The attach symbols hanging on the basic symbol, of that type (every type for sbstNone), in
    // attach-buffer order.
    std::vector<int32_t> Attach_GetAttachmentsArray(int32_t AIndex, TVek4SymbolType AAttachType) const;
    // The highest attach index of that kind; -1 when there is none.
    int32_t Attach_GetLastArticulation() const;
    int32_t Attach_GetLastLyric() const;
    int32_t Attach_GetLastAttachments() const;
    // The attach index the next ".Attachments" line will get once the text is rebuilt: the build adds
    // articulations, then lyrics, then the ".Attachments" lines.
    int32_t Attach_GetNewPosForAddAttachments() const;
    // What an attached text changes in the music (every part unset for anything else).
    TrecVek5MeterAndKeyAndTempo Attach_GetMeterAndKeyAndTempo(int32_t AIndex) const;

    // Kind tests of attach symbols.
    bool Attach_IsArc(int32_t AIndex) const;
    bool Attach_IsArticulation(int32_t AIndex) const;
    bool Attach_IsFangZi(int32_t AIndex) const;
    bool Attach_IsLyric(int32_t AIndex) const;
    bool Attach_IsAttachArc(int32_t AIndex) const;
    bool Attach_IsAttachBrace(int32_t AIndex) const;
    bool Attach_IsAttachBranch(int32_t AIndex) const;
    bool Attach_IsAttachDynamic(int32_t AIndex) const;
    bool Attach_IsAttachFangZi(int32_t AIndex) const;
    bool Attach_IsAttachOften(int32_t AIndex) const;
    bool Attach_IsAttachText(int32_t AIndex) const;
    bool Attach_IsAttachExtend(int32_t AIndex) const;
    // An extended sign of that one character.
    bool Attach_IsAttachExtend(int32_t AIndex, char16_t AUnicode) const;

    // An attached text that stands for that kind; the out-arguments are the attached text's own answer
    // (texts cleared first).
    bool Attach_IsAttachText_Arc(int32_t AIndex, float &ALength, int32_t &AStyle) const;
    bool Attach_IsAttachText_BarNumber(int32_t AIndex, QString &AText, int32_t &AFrameType) const;
    bool Attach_IsAttachText_ChordName(int32_t AIndex, QString &aText) const;
    bool Attach_IsAttachText_Chord_SingleNote(int32_t AIndex, TrecVek4Pitch &APitch,
                                              TVek4NoteSubStyle &ASubStyle) const;
    bool Attach_IsAttachText_ExtraTranspose(int32_t AIndex, int32_t &Value) const;
    bool Attach_IsAttachText_GeneralLine(int32_t AIndex, TVek4GeneralLineType &AType, bool &AbVert,
                                         float &ALength, QString &AText, TVek4FangZiTextPos &ATextPos,
                                         bool &AbFangZiIsDown) const;
    bool Attach_IsAttachText_InsideMeasureSymbol(int32_t AIndex, int32_t &AType, float &ALength,
                                                 QString &AText) const;
    bool Attach_IsAttachText_KeyAndMeters(int32_t AIndex, TrecVek4KeyAndMeters &AKeyAndMeters) const;
    bool Attach_IsAttachText_LinesAndCurves(int32_t AIndex, TrecLinesAndCurvesData &Data) const;
    bool Attach_IsAttachText_NormalText(int32_t AIndex, QString &AText) const;
    bool Attach_IsAttachText_NoteWithCircle(int32_t AIndex, QString &aText) const;
    bool Attach_IsAttachText_PartName(int32_t AIndex, QString &sPartName) const;
    bool Attach_IsAttachText_PureNote(int32_t AIndex, TrecVek4MusicPureNote &APureNote) const;
    bool Attach_IsAttachText_Rectangle(int32_t AIndex, QSizeF &ASize, bool &AbDashed, bool &AbFilled) const;
    bool Attach_IsAttachText_ScatterText(int32_t AIndex, float &ALength, QStringList &AStrings) const;
    bool Attach_IsAttachText_SolidLine(int32_t AIndex, bool &AbVert, float &ALength) const;
    // An ocarina fingering: no attached text stands for one.
    bool Attach_IsAttachText_TaoDi(int32_t AIndex) const;
    bool Attach_IsAttachText_Tempo(int32_t AIndex, int32_t &ATempo, TVek4TempoIsType &ATempoIsType) const;
    bool Attach_IsAttachText_Voice(int32_t AIndex, TrecVek5Voice &Value) const;
    bool Attach_IsAttachText_WaveLine(int32_t AIndex, bool &AbVert, float &ALength, int32_t &AType) const;

    // ---- Text mapping: the characters of the score text each symbol was written as (those of the basic
    // symbols and their pieces: Vek4.Symbol.RowText.h)
    // What cannot be found is the cleared range, -1 or an empty text; a range of length 0 is where the
    // missing part is to be inserted. Symbols are those of this model; other kinds give the cleared range.
    // Empty model: the place the ".Voice" section takes its first symbol; document end: after its last.
    // Otherwise the whole item (bAll) or the core tokens of the symbol's kind.
    TKtRange GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const;
    // From the start of the first symbol's whole text to the end of the last one's.
    TKtRange GetABCTextRangeFromBasicIndexRange(const TKtRange &ABasicIndexRange) const;
    TKtRange GetABCTextRangeFromAttachmentsSymbolAndTokenType(const TVek4Symbol *AAttachmentsSymbol,
                                                              TVek4ABCTokenType ATokenType) const;
    // Pos_Page is where the user clicked: it chooses between the two ends of a whole arc.
    TKtRange GetABCTextRangeFromAttachIndex(int32_t AAttachIndex, const TGPPointF &Pos_Page) const;
    TKtRange GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const;
    // The volta token of a voice bracket's attach symbol: on the barline where the bracket starts, or on
    // the barline ending the measure before when none stands there; invalid for any other symbol.
    TKtRange _GetABCTextRangeFromFangZi(int32_t AAttachIndex) const;
    // -1 for an empty model; after the last symbol's text for the document end; else the start of the
    // symbol's whole text.
    int32_t _GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const;
    // The start of GetABCTextRangeFromBasicIndex with bAll.
    int32_t GetABCTextInsertPosFromBasicIndex(int32_t ABasicIndex) const;
    int32_t GetABCTextInsertPosFromCaretRightPos() const;
    QString GetABCText(const TKtRange &ATextRange) const;
    QString GetABCTextFromBasicIndex(int32_t ABasicIndex, bool bAll) const;
    // bRemoveReturnSymbol: each line's part of the range without its Return, each after one space.
    // bUnlock: every locked spacing coefficient unlocked. Line breaks become spaces.
    QString GetABCTextFromBasicIndexRange(const TKtRange &ABasicIndexRange, bool bRemoveReturnSymbol,
                                          bool bUnlock) const;
    // The range's whole text, with the arc marks at the other ends, last in the text first.
    TKtRangeArray
    _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(const TKtRange &ABasicIndexRange) const;
    // Each note's pitches and duration, written together; with bTuplet wrapped as a tuplet. Empty when
    // the arrays differ in length.
    static QString GetABCTextFromPitchesArrayAndDurationArray(const std::vector<TVek4Pitches> &APitchesArray,
                                                              const TVek4DurationArray &ADurationArray,
                                                              bool bTuplet);
    // The notes at the caret or in the selection rewritten with each rhythm pattern that fits them;
    // DVGroupItems are the patterns' indexes in the table, parallel to the texts.
    QStringList GetABCTextArrayForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th, bool bStartAtFullBeat,
                                                           std::vector<int32_t> &DVGroupItems) const;

    // ---- Lyric verse queries over syllables, and the lyric text of a verse over a range
    // Text ranges of a verse, its prefix, a syllable without its skip marks, a syllable with them.
    TKtRange Lyric_GetABCTextRange_VerseIndex(int32_t AVerseBufferIndex) const;
    static TKtRange Lyric_GetABCTextRange_VersePrefix(const TrecVek4ABCParseInfo_Lyrics_Verse *APVerse);
    TKtRange Lyric_GetABCTextRange_Text(int32_t ALyric) const;
    TKtRange Lyric_GetABCTextRange_All(int32_t ALyric) const;
    // Both the verse and the syllable's place in it; False unless both are known.
    bool Lyric_GetVerseIndexAndBufferPosFromAttachIndex(int32_t ALyric, int32_t &VerseIndex,
                                                        int32_t &BufferPos) const;
    // A copy of the syllable's parse record, invalid when the symbol is no lyric.
    TrecVek4ABCParseInfo_Lyric Lyric_GetParseInfoFromAttachIndex(int32_t ALyric) const;
    // The verse of a lyric symbol and its syllable; the syllable is nullptr when the verse has no such place.
    void Lyric_GetDetailInfoFromAttachIndex(int32_t ALyric, const TrecVek4ABCParseInfo_Lyrics_Verse *&AVerse,
                                            const TrecVek4ABCParseInfo_Lyric *&ALyricInfo) const;
    // The syllable's data (of the highlighted lyric); the empty value when it is no lyric.
    TrecVek4SymbolPureLyricData Lyric_GetPureLyricData(int32_t ALyric) const;
    TrecVek4SymbolPureLyricData Lyric_Highlight_GetPureLyricData() const;
    // The verse as plain words: the syllables' texts, a blank after one that ends with a letter.
    QString Lyric_GetLyricText_FromVerseIndex(int32_t AVerseIndex) const;
    QString Lyric_GetLyricText_FromLyric(int32_t ALyric) const;
    // The skip from note From_ to note To_: barlines crossed and the notes skipped after the last one
    // (the notes between them when none is crossed). False, both -1, unless both are notes in measures
    // and From_ < To_.
    bool Lyrics_GetRightLocation(int32_t From_, int32_t To_, int32_t &BarlineCount, int32_t &NoteCount) const;
    // Where a new verse starts: the first note from the caret on its line, or the highlighted note; -1.
    int32_t Lyric_GetBasicIndexForAddNewVerse() const;
    // The syllables of verse AVerseNumber (from 0) on the notes of the range, as lyric text: with the
    // prefix "W%d@1,%d(%s,Lyric,1.00):" (the first syllable's note counted from the range's start), or
    // led by one pad character per note before the first syllable; "/" per note skipped, a blank before
    // an English syllable. Empty when no syllable of that verse lies in the range.
    QString Lyric_GetABCText_FromBasicIndexRange(const TKtRange &ABasicIndexRange, int32_t AVerseNumber,
                                                 bool bWithPrefix, bool bOcupy,
                                                 QChar PadCharBeforeFirstLyric) const;
    // ---- Verses built from the verse dialog's record
    // With bAutoRightLocate each syllable's skip becomes the notes to the next note that takes a syllable
    // (past slurs, an accompaniment and rests), in barlines and notes with bUseBarlineCountToSkip.
    void Lyrics_ReformatLyricsVerse(TrecVek4ABCParseInfo_Lyrics_Verse &ALyricsVerse, bool bAutoRightLocate,
                                    bool bUseBarlineCountToSkip) const;
    // The verse the record describes (invalid for an empty text): with automatic skips its syllables are
    // cut from the text, typed "/" dropped, and the skips computed; else the text is read as written.
    void Lyric_MakeVerseParseInfo(const struct TrecVek4LyricVerseInfo &ALyricVerseInfo,
                                  TrecVek4ABCParseInfo_Lyrics_Verse &AVerse) const;
    // The verse's lyric text for the dialog; bNoReturn writes line breaks as blanks.
    QString Lyric_GetABCTextOfVerse(const TrecVek4LyricVerseInfo &ALyricVerseInfo, bool bNoReturn) const;
    QString Lyric_GetABCTextOfVerse_AutoRightLocation(const QString &OldABCTextOfVerse,
                                                      const TrecVek4HorzLocation &AHorzLocation,
                                                      bool bNoReturn) const;
    // ---- Where verses stand, and where syllables or verses overlap
    // The verse's vertical location on the line: where the line relocates it when it is the compound verse
    // the line splits, else its prefix's verse line (the locked line when locked). 0 for an unusable
    // verse or line, and for a symbol that is no lyric or lies on no line.
    float Lyric_GetActualVerseVertLocation(int32_t AVerseBufferIndex, int32_t ALineIndex) const;
    float Lyric_GetActualVertLocationFromLyric(int32_t ALyric) const;
    // The attach symbols on the lyric's host whose bounds cover the lyric's by more than 0.1 mm of height
    // on its page (the lyric itself among them), those of the shorter verses first.
    std::vector<int32_t> Lyric_GetOverlayLyricArray(int32_t ALyric) const;
    // Every pair of verses of the number whose notes overlap, with the notes they share.
    std::vector<TrecVek4RulesCheckItem_LyricOverlap> Lyric_GetOverlayInfoArray(int32_t VerseNumber) const;
    // ---- The score text the verse dialog previews its verse under
    // From the basic index to the end of its line; with bTwoLines through the next non-empty line too,
    // unless either line is in a multi-part system. Empty for an invalid index.
    QString LyricVersePreview_GetABCText_FromBasicIndex(int32_t from, bool bTwoLines) const;
    // The same from the note starting the full beat at or before the location, with that note's offset
    // back from the location's note, its beat position in eighths and the meter in force (0, 0 and the
    // default meter, and an empty text, when there is no such note).
    QString LyricVersePreview_GetABCText_FromHorzLocation(const TrecVek4HorzLocation &from, bool bTwoLines,
                                                          int32_t &NoteOffset_FullBeat,
                                                          TrecVek4Meter &InitMeter_FullBeat,
                                                          int32_t &InitBeatPos_8thCount_FullBeat) const;

    // ---- Attachments of some kinds, counted for the batch operations: on symbols, in a dragged area
    // The attach symbol is an ".Attachments" item of a kind in the set.
    bool AttachmentsOperation_AttachmentsIsTypeOf(int32_t AAttachIndex,
                                                  TVek5AttachmentsOperationObjectSet Objects) const;
    // The ".Attachments" items hanging on the basic symbols of the range (of the selection), counted by
    // kind in the order of TVek5AttachmentsOperationObject; False when none was counted.
    bool AttachmentsOperation_GetItemsCount_FromBasicRange(const TKtRange &ABasicRange,
                                                           std::array<int32_t, 5> &Counts) const;
    bool AttachmentsOperation_GetItemsCount_FromSelection(std::array<int32_t, 5> &Counts) const;
    // A dragged page rectangle that is invalid or on no page holds no symbol.
    bool AttachmentsOperation_SelectingAreaIsNoSymbol(const TrecVek4RectAtPage &ASelectingArea) const;
    // The attach symbol lies on the rectangle's page with its whole box inside the rectangle.
    bool AttachmentsOperation_SymbolWithinSelectingArea(int32_t AAttachIndex,
                                                        const TrecVek4RectAtPage &ASelectingArea) const;
    // The ".Attachments" items within the rectangle counted by kind as the basic-range form does; False
    // when none was counted.
    bool AttachmentsOperation_GetItemsCount_FromSelectingArea(const TrecVek4RectAtPage &ASelectingArea,
                                                              std::array<int32_t, 5> &Counts) const;

    // ---- Attachments too far from their symbol
    // The too-far rule (15 mm or more from the basic symbol's reference point to the attachment's box,
    // moved by the delta in digit sizes); lyrics and missing symbols are never too far. Distance is 0
    // inside the box.
    bool _RulesCheck_TooFar_BetweenBasicAndAttach(int32_t ABasicIndex, int32_t AAttachIndex,
                                                  const TGPPointF &OffsetCoef_Delta, float &Distance) const;
    // The same against the symbol the attachment hangs on; AItem: the attach index and the distance.
    bool RulesCheck_TooFar_SingleSymbol(int32_t AAttachIndex, const TGPPointF &OffsetCoef_Delta,
                                        TrecVek4RulesCheckItem_TooFar &AItem) const;
    // Every attach symbol tested: RulesCheckResult_ErrorArray_TooFar.
    void RulesCheck_TooFar();

    // ---- The rules check: typical mistakes of notation and engraving, kept in the RulesCheckResult_
    // fields. The online check (after every build) runs the title block, measure durations, lyric location
    // and lyric overlap; the full check every check. A check that did not run keeps its last results.
    void RulesCheck(bool bForOnlineCheck);
    // The full check and its totals: sResult "问题数量: N; 疾病指数: P; VERDICT"; True when healthy (P < 50).
    bool RulesCheck_Full(QString &sResult);
    void RulesCheck_TitleBlock();
    void RulesCheck_Measure_DVSum(); // also writes every measure's ErrorType
    void RulesCheck_Lyric_VerseLocate();
    void RulesCheck_Lyric_Overlap();
    void RulesCheck_Lyric_VerseTooSmall();
    void RulesCheck_OutOfPageLayout();
    void RulesCheck_Barline();
    void RulesCheck_Arc();
    void RulesCheck_Brace();
    void RulesCheck_Note();
    void RulesCheck_SystemAlign();
    void RulesCheck_Line();
    void RulesCheck_AttachSymbolFullOverlay();
    void RulesCheck_MeterChange();
    void RulesCheck_FangZi();
    void RulesCheck_AccompMarker();
    void RulesCheck_PitchAccidental();
    // The syllables of the verse text that stand where the verse's own skipping would not put them.
    void _RulesCheck_Lyric_VerseLocate(int32_t AVerseIndex, std::vector<int32_t> &ErrorLyricArray) const;
    // One measure of each part of a system column: its notes start at the same X at every half beat.
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystem(const std::vector<int32_t> &AMeasureArray) const;
    bool _RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(const std::vector<int32_t> &AMeasureArray,
                                                                    float ABeatPos) const;
    // Where a finding is shown; invalid (page -1) when its symbols are gone.
    TrecVek4RectAtPage
    _RulesCheck_GetBounds_RectAtPage_AccompMarker(const TrecVek4RulesCheckItem_AccompMarker &AItem) const;
    TrecVek4RectAtPage _RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
        const TrecVek4RulesCheckItem_AttachSymbolFullOverlay &AItem) const;
    TrecVek4RectAtPage
    _RulesCheck_GetBounds_RectAtPage_Barline(const TrecVek4RulesCheckItem_Barline &AItem) const;
    TrecVek4RectAtPage
    _RulesCheck_GetBounds_RectAtPage_FangZi(const TrecVek4RulesCheckItem_FangZi &AItem) const;
    TrecVek4RectAtPage _RulesCheck_GetBounds_RectAtPage_Note(const TrecVek4RulesCheckItem_Note &AItem) const;
    TrecVek4RectAtPage _RulesCheck_GetBounds_RectAtPage_PitchAccidental(
        const TrecVek4RulesCheckItem_PitchAccidental &AItem) const;
    TrecVek4RectAtPage _RulesCheck_GetBounds_RectAtPage_Line(const TrecVek4RulesCheckItem_Line &AItem) const;
    TrecVek4RectAtPage
    _RulesCheck_GetBounds_RectAtPage_SystemAlign(const TrecVek4RulesCheckItem_SystemAlign &AItem) const;
    TrecVek4RectAtPage
    _RulesCheck_GetBounds_RectAtPage_TooFar(const TrecVek4RulesCheckItem_TooFar &AItem) const;
    // The overlapping syllables of the overlap on each line it spans that lies on a page.
    std::vector<TrecVek4RectAtPage> _RulesCheck_LyricOverlap_GetTotalBounds_All(
        const TrecVek4RulesCheckItem_LyricOverlap &AOverlapInfoItem) const;

    // ---- The health check-up: the findings of the last rules check as a scored report in four groups
    // (TVek4HealthCheckupType). One line per finding "#nn TEXT +POINTS", then an empty line and
    // "合计N条，P分", or the single line "正常.". A click on line ItemIndexClicked (0-based, -1 for none)
    // names the finding it stands for: its kind and its index in its result array (rcreNone and -1 when
    // the line stands for none).
    QStringList HealthCheckup_GetResultFromType(int32_t CheckType, int32_t &ItemsCount, int32_t &Scores,
                                                int32_t ItemIndexClicked,
                                                TVek4RulesCheckResult_ErrorID &ErrorID,
                                                int32_t &ErrorItemIndex) const;
    QStringList HealthCheckup_GetResultStringsFromType(int32_t CheckType) const;
    // The finding each line of the group stands for (its kind and index in its result array), in the
    // report's order: what a click on every line would give, in one pass.
    std::vector<std::pair<TVek4RulesCheckResult_ErrorID, int32_t>>
    HealthCheckup_GetFindingsFromType(int32_t CheckType) const;
    int32_t HealthCheckup_GetResultItemsCountFromType(int32_t CheckType) const;
    int32_t HealthCheckup_GetResultScoresFromType(int32_t CheckType) const;
    void HealthCheckup_GetItemClickedInfoFromType(int32_t CheckType, int32_t ItemIndexClicked,
                                                  TVek4RulesCheckResult_ErrorID &ErrorID,
                                                  int32_t &ErrorItemIndex) const;
    // The four groups' totals and the verdict on them.
    void HealthCheckup_GetAllItemsCountAndScores(int32_t &ItemsCount, int32_t &Scores,
                                                 QString &ShortDescription) const;
    int32_t HealthCheckup_GetAllSymbolCount() const; // basic + attach + page symbols
    void HealthCheckup_PageRectArray_SetToSingleRect(const TrecVek4RectAtPage &ARectAtPage);
    // Where the chosen finding is marked; False (ARect invalid) for rcreNone, another kind the report does
    // not locate, an index outside its result array or a finding whose symbols are gone.
    bool HealthCheckup_GetRectOfFinding(TVek4RulesCheckResult_ErrorID AErrorID, int32_t AErrorItemIndex,
                                        TrecVek4RectAtPage &ARect) const;

private:
    // The rhythm-pattern table of this model. Owned so that the global table is never absent: when
    // this model goes, even half-built, the previous model's table or the built-in one answers again.
    // Declared before the symbol buffers so that it is made first and goes last.
    TVek4DVGroupTableOwner FDVGroupTable;
    TVek4SymbolBuffer BasicBuffer;  // the ".Voice" symbols in text order
    TVek4SymbolBuffer AttachBuffer; // lyrics, articulations, arcs, voltas and ".Attachments" items
    TVek4SymbolBuffer PageBuffer;   // memos and page title blocks of ".Page"
    // The kind of every basic and attach symbol, by index. A kind never changes, and a pass that looks
    // for one kind reads these few bytes instead of a cache line of every symbol of a long song.
    std::vector<TVek4SymbolType> FBasicTypes, FAttachTypes;
    // The start order of ArcInfoArray, written with it by the arc pass: playback follows the ties from every
    // note.
    std::vector<int32_t> FArcStartOrder;
    // The attachments grouped by host, as chains in attach-index order: the first and last attach index
    // on each basic symbol, and the next one on the same host after each attach symbol; -1 ends a chain.
    std::vector<int32_t> FAttachFirstOfHost, FAttachLastOfHost, FAttachNextOfHost;

    // A hint for the passes over the notes' pitches: brings the record and MIDI notes of a note ahead
    // towards the cache. On a long song they are not in it.
    void PrefetchNoteAhead(int32_t ABasicIndex) const {
        const size_t Ahead = size_t(ABasicIndex) + KtLookAhead::MidiNotes;
        if (Ahead < BasicBuffer.size() && FBasicTypes[Ahead] == sbstNote)
            BasicBuffer[Ahead]->PrefetchRecordAndMidiNotes();
    }

    // ---- Build steps, in order (see BuildSteps)
    void ProcessABCBuffer();
    // Notes what the symbols are built under and hands over the previous model's outline tables when
    // that is as it was for them (none otherwise).
    TVek4KeptSymbolShapes TakeOverSymbolShapes();
    void ProcessABCBuffer_SectionFonts();
    void ProcessABCBuffer_SectionOptions();
    void ProcessABCBuffer_SectionTitle();
    void ProcessABCBuffer_SectionVoice();
    void ProcessABCBuffer_SectionLyrics();
    void ProcessABCBuffer_SectionAttachments();
    void ProcessABCBuffer_SectionPage();
    void LocateAllSymbols();
    void Process_HideSymbol();
    void SectionInfo_Update_LineIndexRange();
    void SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock();
    void Update_PageTitleBlockInfoArray_WithAttachPos();
    void Process_System();
    void SectionInfo_Update_SystemRange();
    void MeasureInfo_UpdateFinalMeter_AllSong();
    void Basic_ModifyTupletDVWhenMeterFenMuIs8();
    void Process_ModifyAtFullBeat();
    void CalcInfo_UpdateDVPosWithinSong_AllSong();
    void EventArray_MeterAndKeyAndTempoChange_Update_AllSong();
    void UpdateMidiNotes_AllSong();
    void Process_HighlightedMode();
    void RulesCheck_Online();
    void WithinSymbolEdit_UpdateStatus();

    // Sub-steps of the system step, in order.
    void System_GetLineRangeArray();
    void System_GetLineInfoArray();
    void System_GetMeasureInfoArray_Meter();

    // Sub-steps of the voice step; they run only when the voice made basic symbols.
    void CreateAndAddBasicSymbols();
    void GetArcInfoArray();
    void GetCalcInfo_Arc();
    void GetMeasureInfoArray();
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void SectionInfo_Update_BasicIndexRange();
    void SectionInfo_Update_MeasureIndexRange();
    void GetAccompMarkerRangeArray();

    // Steps of the layout filled by later parts of the engine.
    // Makes the arc symbols, whole or cut at line ends, in array order; sets each item's lines, wrap flag
    // and attach indexes.
    void CreateArcs();
    // The items of one arc (see ArcGeometry_CreateAttachItems, with ATops); sets its lines.
    void _CreateAttachItemFromArcInfoItem(TrecVek4ArcInfoItem *APArcInfoItem, bool &bWrap,
                                          TrecVek4AttachBufferItem &AAttachItem_Full,
                                          TrecVek4AttachBufferItem &AAttachItem_Left,
                                          TrecVek4AttachBufferItem &AAttachItem_Right,
                                          const TVek4ArcTops *ATops = nullptr) const;
    // On the first layout remembers where the layout's attach symbols begin; on a later one drops them.
    void _Arcs_DropSymbolsOfLastLayout();
    void GetFangZiInfoArray();
    void CreateFangZis();
    // The items of one bracket (full, or the two pieces of a wrapped one); an item without symbol is
    // not added.
    void _CreateAttachItemFromFangZiInfoItem(int32_t FangZiInfoItemIndex,
                                             TrecVek4AttachBufferItem &AAttachBufferItem_Full,
                                             TrecVek4AttachBufferItem &AAttachBufferItem_Left,
                                             TrecVek4AttachBufferItem &AAttachBufferItem_Right) const;
    void ProcessAutoAlign_AttachBranches();
    void ProcessAutoAlign_WrappedAttachArcs();
    void ProcessAutoAlign_WrappedAttachFangZis();

    void CreateTitleBlock();
    void Lyric_CreateAll();
    // Places one verse's syllables from FromIndex on; LastIndex is the note of its last syllable, -1
    // when it placed none.
    void Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int32_t LyricsVerseBufferIndex, int32_t FromIndex,
                                                        int32_t &LastIndex);
    // Hangs a lyric on a note, AAttachOffset below it (its verse line); the record carries its style. The
    // attach index, or -1 for no note or an empty syllable.
    int32_t Lyric_Add(int32_t ABasicIndex, TGPPointF AAttachOffset, TrecVek4SymbolLyric &&ALyricSymbolRec);
    void PageBuffer_CreateAll();
    void Attachments_CreateAll();

    // ---- Private helpers by family (each family adds its own below its line)
    // basic-symbol queries:
    // The attach symbols of that type hanging on the basic symbol, in attach-buffer order.
    std::vector<int32_t> _AttachOfType(int32_t ABasicIndex, TVek4SymbolType AType) const;

    // durations:
    // The arc index, in the order GetArcInfoArray runs them.
    void GetArcRangeArrayFromNoteABCAttachmentsInfo();
    void ArcInfoArray_GetBasicIndexRange();
    void ArcInfoArray_GetArcDepth();
    void ArcInfoArray_GetTupletNumberAndVertOffsetCoef();
    void ArcInfoArray_GetbTie();
    // The sums and beat flags of one measure's symbols and its DVSum, from their durations.

    // songs:

    // measures:

    // lines:

    // spacing and layout:
    // The symbol a measure range's width is measured from: the closing barline of the measure before
    // it, or the range's first symbol when the range starts a line; -1 for an invalid range.
    int32_t Layout_MeasureRangeStartSymbol(const TKtRange &AMeasureRange) const;
    // Moves the line's bounds and basic symbols.
    void Layout_OffsetLine(int32_t ALineIndex, TGPPointF AOffset);

    // drawing:
    // The black and layout boxes of a line on its page; empty boxes for a line outside the model.
    TrecVek4CalcInfo_BoundsInfo _Draw_GetLineBounds(int32_t ALineIndex) const;
    int32_t _Draw_GetPageOfPageSymbol(int32_t APageSymbolIndex) const;
    QString _Draw_GetTitleText() const;
    void _Draw_SignMarker(TKtGraphics *g, int32_t APageIndex);
    // While the screen draws a page: the part of it that shows, in page millimetres. Unset for every
    // other drawing, which draws every symbol.
    std::optional<TGPRectF> FDrawVisibleArea;
    // The symbol may leave ink in the visible area (always true while none is set).
    bool _Draw_IsVisible(TVek4Symbol &S) const;
    // Everything a page draws may reach: the paper and every box of its symbols, in page millimetres.
    // Worked out once per page after the layout (the model keeps its layout until it is rebuilt).
    TGPRectF _Draw_GetPageInkBounds(int32_t APageIndex);
    TGPRectF _Draw_ComputePageInkBounds(int32_t APageIndex);
    bool _Draw_IsPageInkMeasured(int32_t APageIndex) const;
    // The paper with the margin every page's ink box holds, in page millimetres.
    static TGPRectF _Draw_PaperInk();
    std::vector<std::optional<TGPRectF>> FPageInkBounds;
    // The area of the last frame that passed pages over with their ink unmeasured, in view millimetres.
    std::optional<TGPRectF> FInkPassedShown;
    // The line of the basic symbol an attach symbol hangs on; -1 for a missing symbol.
    int32_t _Draw_GetLineOfAttach(int32_t AAttachIndex) const;
    // Page X of the edit cursor in a temporary voice: the voice's left edge before its first symbol.
    float _Draw_WithinSymbolEdit_GetCursorX(TVek4Symbol *ABranch, int32_t AEditPos) const;
    // Draws the page and sends its page number to the current PDF document.
    void _Draw_PageForPdf(TKtGraphics *g, int32_t APageIndex);

    // coordinates and caret:

    // selection:
    // The temporary voice edited in place; nullptr unless editing is on, in a voice, and still valid.
    class TVek4SymbolAttachBranch *_WithinSymbolEdit_GetBranch() const;
    // The edited voice's box on the device widened by 5 pixels all round, and the in-place cursor;
    // False (both empty) outside valid in-place editing of a temporary voice.
    bool _WithinSymbolEdit_GetFrameAndCursor_Device(QRect &Frame, QRect &Cursor) const;

    // score view:

    // tie chains:

    // lyric verses:

    // attach items:
    // The highest attach index whose symbol passes the kind test; -1 when none does.
    int32_t _Attach_GetLastOf(bool (TVek4Symbol::*AIsKind)() const) const;
    // The attached text at that index; nullptr for any other symbol.
    class TVek4SymbolAttachText *_Attach_GetAttachText(int32_t AIndex) const;

    // text mapping:
    const TrecVek4ABCParseInfo_SymbolHeader *
    _GetAttachmentsParseItem(const TVek4Symbol *AAttachmentsSymbol) const;

    TRequestHMIDocOptionsHandler FEventHandler_RequestHMIDocOptions;
    TStepTimeObserver FStepTimeObserver;
    // Runs one step of the build or of the layout, timed only when the steps are observed.
    void RunStep(const char *AName, void (TVek4SimpleBuffer::*ARun)());
    void RunStep(const char *AName, void (*ARun)(TVek4SimpleBuffer &));
    TVek4ABCBuffer *FABCBuffer;
    // The model this one replaces, during the build only.
    const TVek4SimpleBuffer *FPrevious = nullptr;
    // What the title block was made from, so that the next model can tell whether it may take it over.
    std::unique_ptr<const TrecVek4TitleBlockInputs> FTitleBlockInputs;
    bool FbTitleBlockKept = false;
    // The program-wide values the symbols were built under, and whether they are those of the previous model.
    std::unique_ptr<const TrecVek4SymbolBuildInputs> FBuildInputs;
    bool FbBuildInputsAsBefore = false;
    // The build's outline tables, kept for the model built over this one, which takes them away.
    mutable std::unique_ptr<TVek4KeptSymbolShapes> FKeptShapes;
    bool FbSymbolShapesTakenOver = false;
    int32_t FAttachCountBeforeArcs = -1; // the attach count before the layout's first arc; -1 before it
    // Attach_GetAttachmentsItemSymbols's answer and the attach count it was found for (-1 none yet).
    mutable std::vector<int32_t> FAttachmentsItemSymbols;
    mutable int32_t FAttachmentsItemSymbolsFor = -1;
};
