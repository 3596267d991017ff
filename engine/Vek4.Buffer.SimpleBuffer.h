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
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.Records.h"
#include "Vek4.DVGroup.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <QPainterPath>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QPrinter;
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

    // ---- Drawing and printing
    // Every routine draws finished layout results in page millimetres and changes no layout. Invalid
    // page, line or range indexes and a missing surface draw nothing.

    // Screen: every page into the current destination surface, each moved to its rectangle of
    // PageRectArray_View, with its aids.
    void Draw_AllSymbols_ToDisplay_3();
    // One page in page coordinates (origin at the paper's top-left corner): background, page symbols,
    // page number, title block, lines, closing picture.
    void Draw_AllSymbolsToPage_3(TKtGraphics *g, int32_t APageIndex, const TrecVek4DrawOptions &Options);
    // The aids shown on screen only: aux page number, bar and line numbers of the visible lines.
    void Draw_AuxInfo_3(TKtGraphics *g, int32_t APageIndex);
    // One page number; with bForPdf the outline goes to the current PDF document instead of g.
    void DrawPageNumber_3(TKtGraphics *g, int32_t APageIndex, bool bForAuxInfo, bool bForPdf, bool bForPreview,
                          const QString &PageNumberTextForPreview);
    void Draw_BarNumberAndLineNumber(TKtGraphics *g, int32_t ALineIndex, bool bBarNumber, bool bLineNumber);
    void Draw_TitleBlock_2(TKtGraphics *g, TGPColor AColor_Title, TGPColor AColor_Other);
    void Draw_PageSymbol_2(TKtGraphics *g, int32_t APageSymbolIndex);
    void Draw_Basic_2(TKtGraphics *g, int32_t ALineIndex);
    void Draw_Basic_2(TKtGraphics *g, const TKtRange &ABasicIndexRange);
    void Draw_Attach_2(TKtGraphics *g, int32_t ALineIndex);
    void Draw_Attach_2(TKtGraphics *g, const TKtRange &ABasicIndexRange);
    void Draw_Underlines_2(TKtGraphics *g, const std::vector<TGPRectF> &AUnderlineRectArray, TGPColor AColor);
    // On-screen markers in view coordinates on the current destination surface.
    void DrawPageBreakMarker();
    void DrawPlayingNoteIndicator();
    void DrawHighlightSymbolIndicator();
    void DrawAWCoefLockedIndicator();
    // A dialog's preview of AttachTo's page with one attachment being edited. The colours set on the
    // symbols stay.
    void ForPreview_DrawBackgroundAndSymbol(TKtGraphics *g, TGPPointF Translate, float Scale,
                                            TVek4Symbol *AttachSymbolToEdit, int32_t AttachTo, int32_t AttachIndex,
                                            TGPColor Color_HidedSymbol, TGPColor Color_BackGround,
                                            TGPColor Color_AttachSymbol, TGPColor Color_AttachToSymbol,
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
    // invalid page or scale.
    QImage Draw_PageToImage(int32_t APageIndex, float APixelsPerMm);

    // The document's file name for page numbers (the main window's name of the document without
    // extension); empty without a handler.
    std::function<QString()> EventHandler_GetFileName;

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

    // drawing:
    // The basic index range of a line; invalid for a line outside the model.
    TKtRange _Draw_GetLineBasicIndexRange(int32_t ALineIndex) const;
    // The black and layout boxes of a line on its page.
    TrecVek4CalcInfo_BoundsInfo _Draw_GetLineBounds(int32_t ALineIndex) const;
    int32_t _Draw_GetPageOfLine(int32_t ALineIndex) const;
    int32_t _Draw_GetPageOfBasic(int32_t ABasicIndex) const;
    int32_t _Draw_GetPageOfPageSymbol(int32_t APageSymbolIndex) const;
    QString _Draw_GetTitleText() const;
    void _Draw_SignMarker(TKtGraphics *g, int32_t APageIndex);
    // Draws the page and sends its page number to the current PDF document.
    void _Draw_PageForPdf(TKtGraphics *g, int32_t APageIndex);

    // coordinates and caret:

    // selection:

    TRequestHMIDocOptionsHandler FEventHandler_RequestHMIDocOptions;
    TVek4ABCBuffer *FABCBuffer;
};
