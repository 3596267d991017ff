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
#include "Vek4.Symbol.EngineInfo.h"

#include <QPainterPath>

#include <functional>
#include <span>
#include <vector>

class TVek4ABCBuffer;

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

    // ---- Emptiness and counts of what the build made
    // No basic symbol is made before the symbol classes join the build.
    bool IsEmpty_Basic() const { return true; }
    bool IsEmpty_Title() const { return !bWithTitleBlock; }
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

private:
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

    TRequestHMIDocOptionsHandler FEventHandler_RequestHMIDocOptions;
    TVek4ABCBuffer *FABCBuffer;
    // The rhythm-pattern table of this model. Owned so that the global table is never absent: when
    // this model goes, even half-built, the previous model's table or the built-in one answers again.
    TVek4DVGroupTableOwner FDVGroupTable;
};
