#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <array>
#include <limits>

TVek4SimpleBuffer::TVek4SimpleBuffer(TVek4ABCBuffer &AABCBuffer,
                                     TRequestHMIDocOptionsHandler AEventHandler_RequestHMIDocOptions)
    : FEventHandler_RequestHMIDocOptions(std::move(AEventHandler_RequestHMIDocOptions)),
      FABCBuffer(&AABCBuffer),
      FDVGroupTable(ApplicationOptions().General.KeyDefine.bUseOldToggleDVGroupOrder) {
    MakeBufferOptions_Current().SetToDefaultFromApplicationOptions();
    BasicBufferIndexOfPlayingNote = -1;
    ProcessABCBuffer();
}

TVek4SimpleBuffer::~TVek4SimpleBuffer() = default;

int32_t TVek4SimpleBuffer::GetPagesCount() const {
    return PageRangeArray.empty() ? 1 : static_cast<int32_t>(PageRangeArray.size());
}

// ---------------------------------------------------------------------------------------------------
// The order of the build

std::span<const TVek4SimpleBuffer::TBuildStep> TVek4SimpleBuffer::BuildSteps() {
    using S = TVek4SimpleBuffer;
    static const std::array<TBuildStep, 23> Steps = {{
        // The document's font roles are those of ".Fonts", the others their defaults.
        {"SectionFonts", &S::ProcessABCBuffer_SectionFonts},
        // The document options are the defaults overlaid with ".Options"; note styles follow them.
        {"SectionOptions", &S::ProcessABCBuffer_SectionOptions},
        // The title block is laid out and the first line's highest top is known.
        {"SectionTitle", &S::ProcessABCBuffer_SectionTitle},
        // Basic symbols, arcs, durations, measures, articulations, songs and accompaniment ranges.
        {"SectionVoice", &S::ProcessABCBuffer_SectionVoice},
        // Lyric symbols hang on their notes; verse counts are written back into ".Words".
        {"SectionLyrics", &S::ProcessABCBuffer_SectionLyrics},
        // Every placeable ".Attachments" item is an attach symbol.
        {"SectionAttachments", &S::ProcessABCBuffer_SectionAttachments},
        // Memos and page title blocks of ".Page" are page symbols at their positions.
        {"SectionPage", &S::ProcessABCBuffer_SectionPage},
        // Paragraphs, spacing, lines, pages, arc and volta attach symbols and every position.
        {"LocateAllSymbols", &S::LocateAllSymbols},
        // Articulations and arcs of hidden symbols are hidden with them.
        {"HideSymbol", &S::Process_HideSymbol},
        // Each song knows its lines.
        {"SongLineRanges", &S::SectionInfo_Update_LineIndexRange},
        // Each song knows the meter, key and tempo it starts with.
        {"SongInitMeterAndKeyAndTempo", &S::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock},
        // Page title blocks know the note and line where they take effect.
        {"PageTitleBlockAttachPos", &S::Update_PageTitleBlockInfoArray_WithAttachPos},
        // Systems of parts with their lines and measure meters.
        {"System", &S::Process_System},
        // Each song knows its systems.
        {"SongSystemRanges", &S::SectionInfo_Update_SystemRange},
        // Every measure has the meter it is checked against.
        {"FinalMeters", &S::MeasureInfo_UpdateFinalMeter_AllSong},
        // Tuplets without written duration in eighth-note meters last 1.5 times longer.
        {"TupletDVWhenMeterFenMuIs8", &S::Basic_ModifyTupletDVWhenMeterFenMuIs8},
        // Beat flags follow the final meters.
        {"ModifyAtFullBeat", &S::Process_ModifyAtFullBeat},
        // Every symbol knows its position within its song.
        {"DVPosWithinSong", &S::CalcInfo_UpdateDVPosWithinSong_AllSong},
        // Each song lists its meter, key, tempo, voice and transposition changes.
        {"MeterAndKeyAndTempoEvents", &S::EventArray_MeterAndKeyAndTempoChange_Update_AllSong},
        // Every note knows its MIDI note numbers.
        {"MidiNotes", &S::UpdateMidiNotes_AllSong},
        // In highlighted mode every part, accompaniment and page symbol has its colour.
        {"HighlightedMode", &S::Process_HighlightedMode},
        // The online rules check has marked what it found.
        {"RulesCheck", &S::RulesCheck_Online},
        // Symbols under in-place editing are marked.
        {"WithinSymbolEditStatus", &S::WithinSymbolEdit_UpdateStatus},
    }};
    return Steps;
}

void TVek4SimpleBuffer::ProcessABCBuffer() {
    for (const TBuildStep &Step : BuildSteps())
        (this->*Step.Run)();
}

// ---------------------------------------------------------------------------------------------------
// Section steps

void TVek4SimpleBuffer::ProcessABCBuffer_SectionFonts() {
    FABCBuffer->UpdateFonts();
}

void TVek4SimpleBuffer::ProcessABCBuffer_SectionOptions() {
    DocOptions().SetToDefault();
    FABCBuffer->UpdateOptions();
    if (FEventHandler_RequestHMIDocOptions) FEventHandler_RequestHMIDocOptions(*this);
    PureNoteStyles_Update();
}

void TVek4SimpleBuffer::ProcessABCBuffer_SectionTitle() {
    CreateTitleBlock();
}

void TVek4SimpleBuffer::CreateTitleBlock() {
    TitleItemsBoundsArray.clear();
    TitleBlockPathes.clear();
    // Laying out the title items into paths comes with the title-block layout; until then the block
    // has no extent.
    TitleBlockBounds = TGPRectF();
    constexpr float Eps = std::numeric_limits<float>::epsilon();
    bWithTitleBlock = TitleBlockBounds.width() > Eps && TitleBlockBounds.height() > Eps;

    const TrecVek4DocOptions &Options = DocOptions();
    const float MarginTop = Options.Param_Paper.MarginTop;
    const float F = Options.TitleBlock_HeightForLayout;
    float E = 0;
    float G = 0;
    if (F != 0) {
        // A fixed title height reserves its room even when the title is empty.
        E = F;
        G = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    } else if (bWithTitleBlock) {
        E = static_cast<float>(TitleBlockBounds.bottom()) - MarginTop;
        G = DigitCoefToHeight(Options.Param_VertSpacing.GapCoef_TitleBlock_Score);
    }
    FirstLineTop_Min = MarginTop + E + G;
}

void TVek4SimpleBuffer::ProcessABCBuffer_SectionVoice() {
    CreateAndAddBasicSymbols();
    // Nothing else of the voice exists without basic symbols: no measures, songs or ranges.
    if (IsEmpty_Basic()) return;
    GetArcInfoArray();
    GetCalcInfo_Arc();
    Basic_UpdateDV();
    GetMeasureInfoArray();
    CreateArticulationsFromNoteABCAttachmentsInfo();
    SectionInfo_Update_BasicIndexRange();
    SectionInfo_Update_MeasureIndexRange();
    GetAccompMarkerRangeArray();
}

void TVek4SimpleBuffer::ProcessABCBuffer_SectionLyrics() {
    Lyric_CreateAll();
}
void TVek4SimpleBuffer::ProcessABCBuffer_SectionAttachments() {
    Attachments_CreateAll();
}
void TVek4SimpleBuffer::ProcessABCBuffer_SectionPage() {
    PageBuffer_CreateAll();
}

// ---------------------------------------------------------------------------------------------------
// Steps filled by later parts of the engine

// Creates one basic symbol per ".Voice" record through the symbol creators, in text order.
void TVek4SimpleBuffer::CreateAndAddBasicSymbols() {}
// Pairs arc starts and ends of the voice into the arc index with depths, ties and tuplets.
void TVek4SimpleBuffer::GetArcInfoArray() {}
// Marks each basic symbol as start, end or inside of every arc.
void TVek4SimpleBuffer::GetCalcInfo_Arc() {}
// Gives every basic symbol its duration value, tuplets included.
void TVek4SimpleBuffer::Basic_UpdateDV() {}
// Cuts the basic symbols into measures with running sums and beat flags.
void TVek4SimpleBuffer::GetMeasureInfoArray() {}
// Hangs each note's written articulations above it, one gap apart.
void TVek4SimpleBuffer::CreateArticulationsFromNoteABCAttachmentsInfo() {}
// Cuts the basic symbols into songs at Returns that start a new section.
void TVek4SimpleBuffer::SectionInfo_Update_BasicIndexRange() {}
// Gives each song its measures.
void TVek4SimpleBuffer::SectionInfo_Update_MeasureIndexRange() {}
// Pairs accompaniment markers into ranges per song and gives their symbols the accompaniment style.
void TVek4SimpleBuffer::GetAccompMarkerRangeArray() {}
// Hangs every verse's syllables on their notes and writes verse counts and ranges into ".Words".
void TVek4SimpleBuffer::Lyric_CreateAll() {}
// Hangs every ".Attachments" item on the basic symbol its location names.
void TVek4SimpleBuffer::Attachments_CreateAll() {}
// Makes memos and page title blocks of ".Page" at their page positions.
void TVek4SimpleBuffer::PageBuffer_CreateAll() {}
// Lays out paragraphs, lines and pages and places every symbol.
void TVek4SimpleBuffer::LocateAllSymbols() {}
// Hides the articulations and arcs of hidden basic symbols.
void TVek4SimpleBuffer::Process_HideSymbol() {}
// Gives each song its line range.
void TVek4SimpleBuffer::SectionInfo_Update_LineIndexRange() {}
// Gives each song the meter, key and tempo of the title block or of the song before it.
void TVek4SimpleBuffer::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock() {}
// Finds the note and line where each page title block takes effect.
void TVek4SimpleBuffer::Update_PageTitleBlockInfoArray_WithAttachPos() {}
// Builds the systems of parts from the braces, with their lines and measure meters.
void TVek4SimpleBuffer::Process_System() {}
// Gives each song its system measures and systems.
void TVek4SimpleBuffer::SectionInfo_Update_SystemRange() {}
// Gives every measure the meter it is checked against.
void TVek4SimpleBuffer::MeasureInfo_UpdateFinalMeter_AllSong() {}
// Lengthens tuplets of 2, 4, 8, 16 or 32 in eighth-note meters and recomputes the measures they touch.
void TVek4SimpleBuffer::Basic_ModifyTupletDVWhenMeterFenMuIs8() {}
// Recomputes the beat flags of every symbol from its measure's final meter.
void TVek4SimpleBuffer::Process_ModifyAtFullBeat() {}
// Gives every symbol its position within its song, parts of a system starting together.
void TVek4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_AllSong() {}
// Lists each song's meter, key, tempo, voice and transposition changes.
void TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_AllSong() {}
// Gives every note its MIDI note numbers under key, accidentals and transposition.
void TVek4SimpleBuffer::UpdateMidiNotes_AllSong() {}
// Colours parts, accompaniment and page symbols when highlighted mode is on.
void TVek4SimpleBuffer::Process_HighlightedMode() {}
// Runs the online rules check and keeps its findings.
void TVek4SimpleBuffer::RulesCheck_Online() {}
// Marks the symbols under in-place editing.
void TVek4SimpleBuffer::WithinSymbolEdit_UpdateStatus() {}
