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
#include "Vek4.Buffer.SimpleBuffer.Records.h"
#include "Vek4.DVGroup.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <QPainterPath>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class TVek4ABCBuffer;

// Owns its symbols: clearing frees them. Each buffer writes its own address into a symbol's calculated
// information when the symbol enters it.
using TVek4SymbolBuffer = std::vector<std::unique_ptr<TVek4Symbol>>;

// The display name of a symbol kind for reports and dialogs; empty for kinds without one and for nullptr.
QString SymbolType_GetDisplayName(TVek4SymbolType AType);
QString Symbol_GetDisplayName(const TVek4Symbol *ASymbol);

class TVek4SimpleBuffer {
public:
    // Called with the page model during the options step, so the owner can adjust the document options
    // from its user interface before the note styles are rebuilt.
    using TRequestHMIDocOptionsHandler = std::function<void(TVek4SimpleBuffer &Sender)>;

    // Builds the complete page model. The parsed text is not owned and must outlive the model; the
    // handler may be empty.
    explicit TVek4SimpleBuffer(TVek4ABCBuffer &AABCBuffer,
                               TRequestHMIDocOptionsHandler AEventHandler_RequestHMIDocOptions = {});
    ~TVek4SimpleBuffer();
    TVek4SimpleBuffer(const TVek4SimpleBuffer &) = delete;
    TVek4SimpleBuffer &operator=(const TVek4SimpleBuffer &) = delete;

    TVek4ABCBuffer &GetABCBuffer() const { return *FABCBuffer; }

    // ---- The build
    struct TBuildStep {
        const char *Name;
        void (TVek4SimpleBuffer::*Run)();
    };
    // Every step of ProcessABCBuffer in the order it runs.
    static std::span<const TBuildStep> BuildSteps();

    // ---- Symbol buffers. An invalid index gives nullptr, sbstNone, -1 or False.
    int32_t Basic_AddItem(std::unique_ptr<TVek4Symbol> AItem);
    void Basic_Clear() { BasicBuffer.clear(); }
    bool Basic_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Basic_GetCount(); }
    // The range is non-empty and both its ends are valid.
    bool Basic_CheckIndex(const TKtRange &AIndexRange) const;
    int32_t Basic_GetCount() const { return static_cast<int32_t>(BasicBuffer.size()); }
    int32_t Basic_GetLast() const { return Basic_GetCount() - 1; }
    TVek4Symbol *Basic_GetSymbol(int32_t AIndex) const;
    TVek4SymbolType Basic_GetSymbolType(int32_t AIndex) const;

    // Hangs the item's symbol on its basic symbol and answers its attach index; -1 (the item keeps its
    // symbol) without a symbol or a valid SourceIndex.
    int32_t Attach_AddItem(TrecVek4AttachBufferItem &AItem);
    void Attach_Clear() { AttachBuffer.clear(); }
    int32_t Attach_GetCount() const { return static_cast<int32_t>(AttachBuffer.size()); }
    TVek4Symbol *Attach_GetSymbol(int32_t AIndex) const;

    int32_t PageBuffer_AddItem(std::unique_ptr<TVek4Symbol> AItem);
    void PageBuffer_Clear() { PageBuffer.clear(); }
    bool PageBuffer_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < PageBuffer_GetCount(); }
    int32_t PageBuffer_GetCount() const { return static_cast<int32_t>(PageBuffer.size()); }
    int32_t PageBuffer_GetLast() const { return PageBuffer_GetCount() - 1; }
    int32_t PageBuffer_GetNewPosForAddSymbol() const { return PageBuffer_GetLast() + 1; }
    TVek4Symbol *PageBuffer_GetSymbol(int32_t AIndex) const;
    TVek4SymbolType PageBuffer_GetSymbolType(int32_t AIndex) const;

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
    std::vector<TrecVek5PageTitleBlockInfoItem_WithAttachPos> PageTitleBlockInfoArray_WithAttachPos;
    int32_t BasicBufferIndexOfPlayingNote = -1; // set by the main window while a note sounds
    TKtRangeArray AccompMarkerRangeArrayForPlay;

    // ---- Basic-symbol queries, note navigation and offsets
    // (declarations of this family go here)

    // ---- Duration values, beat positions and position searches
    // (declarations of this family go here)

    // ---- Songs and parts
    // (declarations of this family go here)

    // ---- Measures, paragraphs and pages as index ranges
    // (declarations of this family go here)

    // ---- Line queries
    // (declarations of this family go here)

    // ---- Horizontal spacing and the layout
    // (declarations of this family go here)
    // One item per line, made by line breaking; ranges, baseline, bounds and justification factor.
    std::vector<TrecVek4LineInfoItem> LineInfoArray;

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
    // The range's width: the ends' reach plus the advance widths of all but the last symbol.
    float _GetTotalWidth_Range(const TKtRange &ABasicIndexRange);
    // The part of that width that justification cannot scale.
    float _GetTotalFixedWidth_Range(const TKtRange &ABasicIndexRange, bool bIgnoreLockedAW);
    float _GetTotalWidthFromMeasureIndexRange(const TKtRange &AMeasureIndexRange);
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
    // (declarations of this family go here)

    // ---- Coordinates, hit test and caret
    // (declarations of this family go here)

    // ---- Selection and highlight
    // (declarations of this family go here)

private:
    // The rhythm-pattern table of this model. Owned so that the global table is never absent: when
    // this model goes, even half-built, the previous model's table or the built-in one answers again.
    // Declared before the symbol buffers so that it is made first and goes last.
    TVek4DVGroupTableOwner FDVGroupTable;
    TVek4SymbolBuffer BasicBuffer;  // the ".Voice" symbols in text order
    TVek4SymbolBuffer AttachBuffer; // lyrics, articulations, arcs, voltas and ".Attachments" items
    TVek4SymbolBuffer PageBuffer;   // memos and page title blocks of ".Page"

    // ---- Build steps, in order (see BuildSteps)
    void ProcessABCBuffer();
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

    // Sub-steps of the voice step; they run only when the voice made basic symbols.
    void CreateAndAddBasicSymbols();
    void GetArcInfoArray();
    void GetCalcInfo_Arc();
    void Basic_UpdateDV();
    void GetMeasureInfoArray();
    void CreateArticulationsFromNoteABCAttachmentsInfo();
    void SectionInfo_Update_BasicIndexRange();
    void SectionInfo_Update_MeasureIndexRange();
    void GetAccompMarkerRangeArray();

    // Steps of the layout filled by later parts of the engine.
    bool Lyric_CheckAllOcupy();
    void CreateArcs();
    void GetFangZiInfoArray();
    void CreateFangZis();
    void AdjustLyricsVertPos();
    void ProcessAutoAlign_AttachBranches();
    void ProcessAutoAlign_WrappedAttachArcs();
    void ProcessAutoAlign_WrappedAttachFangZis();

    void CreateTitleBlock();
    void Lyric_CreateAll();
    void PageBuffer_CreateAll();
    void Attachments_CreateAll();

    // ---- Private helpers by family (each family adds its own below its line)
    // basic-symbol queries:

    // durations:

    // songs:

    // measures:

    // lines:

    // spacing and layout:
    bool Layout_MeasureRangeIsValid(const TKtRange &AMeasureRange) const;
    bool Layout_MeasureRangeAtSameLine(const TKtRange &AMeasureRange) const;
    // The symbol a measure range's width is measured from: the closing barline of the measure before
    // it, or the range's first symbol when the range starts a line; -1 for an invalid range.
    int32_t Layout_MeasureRangeStartSymbol(const TKtRange &AMeasureRange) const;
    TKtRange Layout_LineBasicRangeNoReturn(int32_t ALineIndex) const;
    int32_t Layout_ParagraphOfBasicIndex(int32_t ABasicIndex) const;
    float Layout_ParagraphIndentOfBasicIndex(int32_t ABasicIndex) const;
    int32_t Layout_MeasureOfBasicIndex(int32_t ABasicIndex) const;
    int32_t Layout_LastNonEmptyLine() const;
    // The paragraph's indent less the line's first left width when the paragraph has an indent.
    float Layout_LineIndentGap(int32_t ALineIndex) const;
    bool Layout_LineEndsParagraphWithPageBreak(int32_t ALineIndex) const;
    // The last paragraph lying wholly on the page; -1 without one.
    int32_t Layout_PageLastFullParagraph(int32_t APageIndex) const;
    // Moves the line's bounds and basic symbols.
    void Layout_OffsetLine(int32_t ALineIndex, TGPPointF AOffset);
    void Layout_GetParagraphRangeArray();
    void Layout_GetParagraphInfoArray();
    void Layout_UpdateBasicSymbols();
    void Layout_PageInfoArray_GetIndexRange();
    void Layout_GetPageInfoArray();

    // drawing:

    // coordinates and caret:

    // selection:

    TRequestHMIDocOptionsHandler FEventHandler_RequestHMIDocOptions;
    TVek4ABCBuffer *FABCBuffer;
};
