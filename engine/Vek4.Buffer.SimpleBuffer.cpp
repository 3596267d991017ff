#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.AttachBrace.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.AttachDynamic.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek4.Symbol.Lyric.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.BuildInputs.h"
#include "Vek4.Symbol.KeptShapes.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Return.h"
#include "Vek4.Symbol.Text.h"
#include "Vek4.TitleBlock.Layout.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <span>

namespace {
std::atomic<int64_t> LiveModels{0};
} // namespace

TVek4SimpleBuffer::TVek4SimpleBuffer(TVek4ABCBuffer &AABCBuffer,
                                     TRequestHMIDocOptionsHandler AEventHandler_RequestHMIDocOptions,
                                     TStepTimeObserver AStepTimeObserver, const TVek4SimpleBuffer *APrevious)
    : FDVGroupTable(ApplicationOptions().General.KeyDefine.bUseOldToggleDVGroupOrder),
      FEventHandler_RequestHMIDocOptions(std::move(AEventHandler_RequestHMIDocOptions)),
      FStepTimeObserver(std::move(AStepTimeObserver)), FABCBuffer(&AABCBuffer), FPrevious(APrevious) {
    LiveModels.fetch_add(1, std::memory_order_relaxed);
    MakeBufferOptions_Current().SetToDefaultFromApplicationOptions();
    BasicBufferIndexOfPlayingNote = -1;
    try {
        ProcessABCBuffer();
    } catch (...) {
        // A model that fails to build is never destroyed as a whole.
        LiveModels.fetch_sub(1, std::memory_order_relaxed);
        throw;
    }
    FPrevious = nullptr;
}

TVek4SimpleBuffer::~TVek4SimpleBuffer() {
    LiveModels.fetch_sub(1, std::memory_order_relaxed);
}

void TVek4SimpleBuffer::Retire() noexcept {
    FDVGroupTable.Withdraw();
}

int64_t TVek4SimpleBuffer::LiveCount() {
    return LiveModels.load(std::memory_order_relaxed);
}

QString SymbolType_GetDisplayName(TVek4SymbolType AType) {
    switch (AType) {
    case sbstNote:
        return QStringLiteral("音符");
    case sbstBarline:
        return QStringLiteral("小节线");
    case sbstArc:
        return QStringLiteral("标准弧线");
    case sbstLyric:
        return QStringLiteral("歌词");
    case sbstAccompMarker:
        return QStringLiteral("伴奏记号");
    case sbstMeter:
        return QStringLiteral("拍号");
    case sbstArticulation:
        return QStringLiteral("技法");
    case sbstFangZi:
        return QStringLiteral("标准房子");
    case sbstText:
        return QStringLiteral("标准文字");
    case sbstAttachText:
        return QStringLiteral("特殊文字");
    case sbstAttachFangZi:
        return QStringLiteral("特殊房子");
    case sbstAttachArc:
        return QStringLiteral("特殊弧线");
    case sbstAttachDynamic:
        return QStringLiteral("渐强渐弱");
    case sbstAttachOften:
        return QStringLiteral("特殊记号");
    case sbstAttachExtend:
        return QStringLiteral("扩展符号");
    case sbstAttachBranch:
        return QStringLiteral("临时声部");
    case sbstReturn:
        return QStringLiteral("段落标记(回车)");
    case sbstAttachBrace:
        return QStringLiteral("连谱号");
    case sbstMemo:
        return QStringLiteral("文本框");
    case sbstTitleBlock:
        return QStringLiteral("特殊标题");
    default:
        return QString();
    }
}

QString Symbol_GetDisplayName(const TVek4Symbol *ASymbol) {
    return ASymbol ? SymbolType_GetDisplayName(ASymbol->SymbolType()) : QString();
}

// ---------------------------------------------------------------------------------------------------
// Symbol buffers

namespace {
TVek4Symbol *SymbolAt(const TVek4SymbolBuffer &ABuffer, int32_t AIndex) {
    return AIndex >= 0 && AIndex < static_cast<int32_t>(ABuffer.size()) ? ABuffer[size_t(AIndex)].get()
                                                                        : nullptr;
}
// ATypes: the buffer's kinds by index, when it keeps them.
int32_t Append(TVek4SymbolBuffer &ABuffer, std::vector<TVek4SymbolType> *ATypes,
               std::unique_ptr<TVek4Symbol> AItem, TVek4SymbolBufferType AType) {
    if (!AItem) return -1;
    const int32_t Index = static_cast<int32_t>(ABuffer.size());
    AItem->CalcInfo.SymbolBufferIndex.Initialize(AType, Index);
    if (ATypes) ATypes->push_back(AItem->SymbolType());
    ABuffer.push_back(std::move(AItem));
    return Index;
}
} // namespace

int32_t TVek4SimpleBuffer::Basic_AddItem(std::unique_ptr<TVek4Symbol> AItem) {
    return Append(BasicBuffer, &FBasicTypes, std::move(AItem), sbtBasic);
}
namespace {
// The sides an attachment of the ".Attachments" section occupies beside its note; none for other kinds.
// The occupied sides of an attachment of class T; none when the symbol only claims T's type.
template <typename T> TVek4AttachmentsOcupyTypes OcupyOf(const TVek4Symbol *S) {
    const auto *A = dynamic_cast<const T *>(S);
    return A ? A->GetOcupy() : 0;
}

// Symbols come from outside the engine too (tools, tests, previews), so the class is checked, not only
// the type the symbol reports.
TVek4AttachmentsOcupyTypes AttachSymbol_GetOcupy(const TVek4Symbol *S) {
    switch (S->SymbolType()) {
    case sbstAttachText:
        return OcupyOf<TVek4SymbolAttachText>(S);
    case sbstAttachFangZi:
        return OcupyOf<TVek4SymbolAttachFangZi>(S);
    case sbstAttachArc:
        return OcupyOf<TVek4SymbolAttachArc>(S);
    case sbstAttachDynamic:
        return OcupyOf<TVek4SymbolAttachDynamic>(S);
    case sbstAttachOften:
        return OcupyOf<TVek4SymbolAttachOften>(S);
    case sbstAttachExtend:
        return OcupyOf<TVek4SymbolAttachExtend>(S);
    case sbstAttachBrace:
        return OcupyOf<TVek4SymbolAttachBrace>(S);
    case sbstAttachBranch:
        return OcupyOf<TVek4SymbolAttachBranch>(S);
    default:
        return 0;
    }
}

} // namespace

int32_t TVek4SimpleBuffer::Attach_AddItem(TrecVek4AttachBufferItem &AItem) {
    if (!Basic_CheckIndex(AItem.SourceIndex) || !AItem.Symbol) return -1;
    TVek4Symbol *S = AItem.Symbol.get();
    const int32_t Index = Append(AttachBuffer, &FAttachTypes, std::move(AItem.Symbol), sbtAttach);
    // The new symbol ends its host's chain: attach indexes only grow, so every chain stays ascending.
    if (FAttachFirstOfHost.size() < BasicBuffer.size()) {
        FAttachFirstOfHost.resize(BasicBuffer.size(), -1);
        FAttachLastOfHost.resize(BasicBuffer.size(), -1);
    }
    const size_t On = size_t(AItem.SourceIndex);
    FAttachNextOfHost.push_back(-1);
    if (FAttachLastOfHost[On] < 0)
        FAttachFirstOfHost[On] = Index;
    else
        FAttachNextOfHost[size_t(FAttachLastOfHost[On])] = Index;
    FAttachLastOfHost[On] = Index;
    TVek4Symbol *Host = Basic_GetSymbol(AItem.SourceIndex);
    if (AttachItem_JoinHost(*Host, *S, Index, AItem)) return Index;

    const TGPRectF B = S->BlackBox().translated(AItem.AttachOffset);
    const TGPRectF L = S->Bounds().translated(AItem.AttachOffset);
    TrecVek4CalcInfo_AttachmentsInfo &Info = Host->CalcInfo.AttachmentsInfo_Write();
    switch (S->SymbolType()) {
    case sbstFangZi: {
        TrecVek4CalcInfo_AttachmentsInfoItem &FangZis = Info.FangZis_Write();
        FangZis.AddAttachIndexToArray(Index);
        if (ApplicationOptions().General.bFangZiAlwaysOcupy) {
            AttachBounds_Merge(FangZis.Bounds.Black, B);
            AttachBounds_Merge(FangZis.Bounds.Layout,
                               AttachBounds_EndStrip(L, AItem.SourceIndex2 < AItem.SourceIndex));
        }
        break;
    }
    case sbstAttachText:
    case sbstAttachFangZi:
    case sbstAttachArc:
    case sbstAttachDynamic:
    case sbstAttachOften:
    case sbstAttachExtend:
    case sbstAttachBranch:
    case sbstAttachBrace: {
        TrecVek4CalcInfo_AttachmentsInfoItem &Attachments = Info.Attachments_Write();
        Attachments.AddAttachIndexToArray(Index);
        AttachBounds_Merge(Attachments.Bounds.Black, B);
        // The host's own layout box reaches out to the attachment on each side it occupies.
        const TVek4AttachmentsOcupyTypes Ocupy = AttachSymbol_GetOcupy(S);
        if (Ocupy != 0) {
            TGPRectF R = Host->CalcInfo.Bounds_Self.Layout;
            const auto Has = [Ocupy](TVek4AttachmentsOcupyType T) { return (Ocupy & (1 << T)) != 0; };
            if (Has(atotUp) && L.top() < R.top()) R.setTop(L.top());
            if (Has(atotDown) && L.bottom() > R.bottom()) R.setBottom(L.bottom());
            if (Has(atotLeft) && L.left() < R.left()) R.setLeft(L.left());
            if (Has(atotRight) && L.right() > R.right()) R.setRight(L.right());
            AttachBounds_Merge(Attachments.Bounds.Layout, R);
        }
        break;
    }
    default:
        break;
    }
    return Index;
}
void TVek4SimpleBuffer::Attach_Clear() {
    AttachBuffer.clear();
    FAttachTypes.clear();
    FAttachFirstOfHost.clear();
    FAttachLastOfHost.clear();
    FAttachNextOfHost.clear();
}

void TVek4SimpleBuffer::Attach_Truncate(int32_t ACount) {
    if (ACount < 0 || ACount >= Attach_GetCount()) return;
    // Every host of a dropped symbol keeps its chain up to the last index below ACount: the chains
    // ascend, so the dropped ones are each chain's tail.
    for (int32_t a = ACount; a < Attach_GetCount(); ++a) {
        const int32_t Host = AttachBuffer[size_t(a)]->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
        if (Host < 0 || Host >= int32_t(FAttachFirstOfHost.size()) ||
            FAttachLastOfHost[size_t(Host)] < ACount)
            continue;
        int32_t Kept = -1;
        for (int32_t x = FAttachFirstOfHost[size_t(Host)]; x >= 0 && x < ACount;
             x = FAttachNextOfHost[size_t(x)])
            Kept = x;
        if (Kept < 0)
            FAttachFirstOfHost[size_t(Host)] = -1;
        else
            FAttachNextOfHost[size_t(Kept)] = -1;
        FAttachLastOfHost[size_t(Host)] = Kept;
    }
    AttachBuffer.resize(size_t(ACount));
    FAttachTypes.resize(size_t(ACount));
    FAttachNextOfHost.resize(size_t(ACount));
    FAttachmentsItemSymbolsFor = -1;
}

TVek4SimpleBuffer::TAttachOfHost TVek4SimpleBuffer::Attach_OfHost(int32_t ABasicIndex) const {
    const bool bHost = ABasicIndex >= 0 && ABasicIndex < int32_t(FAttachFirstOfHost.size());
    return TAttachOfHost(&FAttachNextOfHost, bHost ? FAttachFirstOfHost[size_t(ABasicIndex)] : -1);
}

int32_t TVek4SimpleBuffer::PageBuffer_AddItem(std::unique_ptr<TVek4Symbol> AItem) {
    return Append(PageBuffer, nullptr, std::move(AItem), sbtPage);
}

bool TVek4SimpleBuffer::Basic_CheckIndex(const TKtRange &AIndexRange) const {
    return AIndexRange.IsNonEmpty() && Basic_CheckIndex(AIndexRange.StartIndex) &&
           int64_t(AIndexRange.StartIndex) + AIndexRange.Length <= Basic_GetCount();
}

TVek4Symbol *TVek4SimpleBuffer::PageBuffer_GetSymbol(int32_t AIndex) const {
    return SymbolAt(PageBuffer, AIndex);
}

TVek4SymbolType TVek4SimpleBuffer::PageBuffer_GetSymbolType(int32_t AIndex) const {
    const TVek4Symbol *S = PageBuffer_GetSymbol(AIndex);
    return S ? S->SymbolType() : sbstNone;
}

TrecVek4SectiontItemWithParseInfo_Page *
TVek4SimpleBuffer::GetSectionItemPtr_Page_WithParseInfo(int32_t APageSymbolIndex) const {
    const TVek4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S || !S->IsPage() || S->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage) return nullptr;
    auto &Items = FABCBuffer->Section_Page.Buffer;
    const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    if (Item < 0 || Item >= static_cast<int32_t>(Items.size())) return nullptr;
    return &Items[static_cast<size_t>(Item)];
}

TrecVek4SectionItem_Page *TVek4SimpleBuffer::GetSectionItemPtr_Page(int32_t APageSymbolIndex) const {
    TrecVek4SectiontItemWithParseInfo_Page *P = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    return P ? &P->Value : nullptr;
}

std::vector<int32_t> TVek4SimpleBuffer::PageBuffer_GetAllPageSymbolsAtPage(int32_t APageIndex) const {
    std::vector<int32_t> Result;
    if (!Page_CheckIndex(APageIndex)) return Result;
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (PageBuffer_GetPageIndex(i) == APageIndex) Result.push_back(i);
    return Result;
}

TVek4Symbol *
TVek4SimpleBuffer::GetSymbolFromSymbolBufferIndex(const TrecVek4SymbolBufferIndex &AIndex) const {
    switch (AIndex.BufferType) {
    case sbtBasic:
        return Basic_GetSymbol(AIndex.BufferInex);
    case sbtAttach:
        return Attach_GetSymbol(AIndex.BufferInex);
    case sbtPage:
        return PageBuffer_GetSymbol(AIndex.BufferInex);
    default:
        return nullptr;
    }
}

int32_t TVek4SimpleBuffer::GetPagesCount() const {
    return PageRangeArray.empty() ? 1 : static_cast<int32_t>(PageRangeArray.size());
}

// ---------------------------------------------------------------------------------------------------
// The order of the build

std::span<const TVek4SimpleBuffer::TBuildStep> TVek4SimpleBuffer::BuildSteps() {
    using S = TVek4SimpleBuffer;
    namespace P = ProgramWide;
    // Name, step, built, program-wide values read, written.
    static const std::array<TBuildStep, 23> Steps = {{
        // The document's font roles are those of ".Fonts", the others their defaults.
        {"SectionFonts", &S::ProcessABCBuffer_SectionFonts, true, P::None, P::Fonts},
        // The document options are the defaults overlaid with ".Options"; note styles follow them.
        {"SectionOptions", &S::ProcessABCBuffer_SectionOptions, true, P::None, P::Options},
        // The title block is laid out and the first line's highest top is known.
        {"SectionTitle", &S::ProcessABCBuffer_SectionTitle, true, P::SymbolBuild, P::None},
        // Basic symbols, arcs, durations, measures, articulations, songs and accompaniment ranges.
        {"SectionVoice", &S::ProcessABCBuffer_SectionVoice, true, P::SymbolBuild | P::Hooks, P::None},
        // Lyric symbols hang on their notes; verse counts are written back into ".Words".
        {"SectionLyrics", &S::ProcessABCBuffer_SectionLyrics, true, P::SymbolBuild, P::None},
        // Every placeable ".Attachments" item is an attach symbol.
        {"SectionAttachments", &S::ProcessABCBuffer_SectionAttachments, true, P::SymbolBuild, P::None},
        // Memos and page title blocks of ".Page" are page symbols at their positions.
        {"SectionPage", &S::ProcessABCBuffer_SectionPage, true, P::SymbolBuild, P::None},
        // Paragraphs, spacing, lines, pages, arc and volta attach symbols and every position.
        {"LocateAllSymbols", &S::LocateAllSymbols, true, P::SymbolBuild | P::Hooks, P::None},
        // Articulations and arcs of hidden symbols are hidden with them.
        {"HideSymbol", &S::Process_HideSymbol, true, P::None, P::None},
        // Each song knows its lines.
        {"SongLineRanges", &S::SectionInfo_Update_LineIndexRange, true, P::None, P::None},
        // Each song knows the meter, key and tempo it starts with.
        {"SongInitMeterAndKeyAndTempo", &S::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock, true,
         P::None, P::None},
        // Page title blocks know the note and line where they take effect.
        {"PageTitleBlockAttachPos", &S::Update_PageTitleBlockInfoArray_WithAttachPos, true, P::None, P::None},
        // Systems of parts with their lines and measure meters; every measure knows its system's meter.
        {"System", &S::Process_System, true, P::Options, P::None},
        // Each song knows its systems.
        {"SongSystemRanges", &S::SectionInfo_Update_SystemRange, true, P::None, P::None},
        // Every measure has the meter it is checked against.
        {"FinalMeters", &S::MeasureInfo_UpdateFinalMeter_AllSong, true, P::None, P::None},
        // Tuplets without written duration in eighth-note meters last 1.5 times longer.
        {"TupletDVWhenMeterFenMuIs8", &S::Basic_ModifyTupletDVWhenMeterFenMuIs8, true, P::Hooks, P::None},
        // Beat flags follow the final meters.
        {"ModifyAtFullBeat", &S::Process_ModifyAtFullBeat, true, P::Hooks, P::None},
        // Every symbol knows its position within its song.
        {"DVPosWithinSong", &S::CalcInfo_UpdateDVPosWithinSong_AllSong, true, P::None, P::None},
        // Each song lists its meter, key, tempo, voice and transposition changes.
        {"MeterAndKeyAndTempoEvents", &S::EventArray_MeterAndKeyAndTempoChange_Update_AllSong, true,
         P::AppOptions, P::None},
        // Every note knows its MIDI note numbers under its key and the accidentals before it in its measure.
        {"MidiNotes", &S::UpdateMidiNotes_AllSong, true, P::AppOptions, P::None},
        // In highlighted mode every part, accompaniment and page symbol has its colour.
        {"HighlightedMode", &S::Process_HighlightedMode, true, P::References | P::AppOptions, P::None},
        // The online rules check has marked what it found.
        {"RulesCheck", &S::RulesCheck_Online, true, P::None, P::None},
        // Symbols under in-place editing are marked.
        {"WithinSymbolEditStatus", &S::WithinSymbolEdit_UpdateStatus, false, P::None, P::None},
    }};
    return Steps;
}

void TVek4SimpleBuffer::ProcessABCBuffer() {
    const std::span<const TBuildStep> Steps = BuildSteps();
    // Syllables, notes and attached texts that read alike share one outline, from the first step after
    // the last one that sets program-wide values to the end: those values stay as they are meanwhile.
    size_t FirstSymbolStep = 0;
    for (size_t i = 0; i < Steps.size(); ++i)
        if (Steps[i].Writes != ProgramWide::None) FirstSymbolStep = i + 1;
    std::optional<TVek4SymbolShapesScope> Shapes;
    for (size_t i = 0; i < Steps.size(); ++i) {
        if (i == FirstSymbolStep) Shapes.emplace(TakeOverSymbolShapes());
        RunStep(Steps[i].Name, Steps[i].Run);
    }
    if (Shapes) FKeptShapes = std::make_unique<TVek4KeptSymbolShapes>(Shapes->Keep());
}

TVek4KeptSymbolShapes TVek4SimpleBuffer::TakeOverSymbolShapes() {
    FBuildInputs = std::make_unique<const TrecVek4SymbolBuildInputs>(TrecVek4SymbolBuildInputs::Current());
    FbBuildInputsAsBefore = FPrevious && FPrevious->FBuildInputs && *FPrevious->FBuildInputs == *FBuildInputs;
    // Taken away: a second model built over the same one starts with tables of its own.
    FbSymbolShapesTakenOver = FbBuildInputsAsBefore && FPrevious->FKeptShapes;
    if (!FbSymbolShapesTakenOver) return {};
    return std::move(*std::exchange(FPrevious->FKeptShapes, nullptr));
}

namespace {
int64_t ElapsedNs(std::chrono::steady_clock::time_point AStart) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - AStart)
        .count();
}
} // namespace

void TVek4SimpleBuffer::RunStep(const char *AName, void (TVek4SimpleBuffer::*ARun)()) {
    if (!FStepTimeObserver) return (this->*ARun)();
    const auto Start = std::chrono::steady_clock::now();
    (this->*ARun)();
    FStepTimeObserver(AName, ElapsedNs(Start));
}

void TVek4SimpleBuffer::RunStep(const char *AName, void (*ARun)(TVek4SimpleBuffer &)) {
    if (!FStepTimeObserver) return ARun(*this);
    const auto Start = std::chrono::steady_clock::now();
    ARun(*this);
    FStepTimeObserver(AName, ElapsedNs(Start));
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

void TVek4SimpleBuffer::ProcessABCBuffer_SectionVoice() {
    CreateAndAddBasicSymbols();
    // Nothing else of the voice exists without basic symbols: no measures, songs or ranges.
    if (IsEmpty_Basic()) return;
    GetArcInfoArray();
    GetCalcInfo_Arc();
    Row_UpdateDV(*this);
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
// Basic symbols, songs and accompaniment ranges

void TVek4SimpleBuffer::CreateAndAddBasicSymbols() {
    const auto &Items = FABCBuffer->Section_Voice.Buffer;
    for (size_t i = 0; i < Items.size(); ++i) {
        TVek4SymbolPtr Symbol = Row_CreateBasicSymbol(Items[i].get(), int32_t(i), false, nullptr);
        // The basic indexes must follow the voice's records one to one, so the first record that
        // makes no symbol ends the basic symbols.
        if (!Symbol) break;
        Basic_AddItem(std::move(Symbol));
    }
}

void TVek4SimpleBuffer::CreateArticulationsFromNoteABCAttachmentsInfo() {
    Row_CreateArticulations(*this, [this](TrecVek4AttachBufferItem &AItem) { Attach_AddItem(AItem); });
}

void TVek4SimpleBuffer::SectionInfo_Update_BasicIndexRange() {
    SectionInfoArray.clear();
    int32_t Start = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TVek4Symbol *S = Basic_GetSymbol(i);
        const auto *R = S && S->IsReturn() ? static_cast<const TVek4SymbolReturn *>(S) : nullptr;
        const bool bSongEnds = (R && R->IsNewSection()) || i == Basic_GetLast();
        if (!bSongEnds) continue;
        TrecVek4SectionInfoItem Song;
        Song.BasicIndexRange = TKtRange::Create2(Start, i);
        SectionInfoArray.push_back(Song);
        Start = i + 1;
    }
}

void TVek4SimpleBuffer::GetAccompMarkerRangeArray() {
    AccompMarkerRangeArray.clear();
    for (const TrecVek4SectionInfoItem &Song : SectionInfoArray) {
        if (Song.BasicIndexRange.IsInvalidOrEmpty()) continue;
        int32_t OpenAt = -1;
        for (int32_t i = Song.BasicIndexRange.StartIndex; i <= Song.BasicIndexRange.GetEndIndex(); ++i) {
            const TVek4Symbol *S = Basic_GetSymbol(i);
            const auto *M = S && S->SymbolType() == sbstAccompMarker
                                ? static_cast<const TVek4SymbolAccompMarker *>(S)
                                : nullptr;
            if (!M) continue;
            if (M->IsStart())
                OpenAt = i;
            else if (M->IsEnd() && OpenAt >= 0) {
                AccompMarkerRangeArray.push_back(TKtRange::Create2(OpenAt, i));
                OpenAt = -1;
            }
        }
    }
    const TVek4NoteSubStyle SubStyle = DocOptions().Param_Accomp.NoteSubStyle;
    for (const TKtRange &R : AccompMarkerRangeArray)
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            Basic_GetSymbol(i)->SetSubStyle(SubStyle);
}

void TVek4SimpleBuffer::Process_HideSymbol() {
    // Lyrics, voltas and ".Attachments" items stay visible: they are edited on their own.
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        // Whether a symbol is hidden is in its record: on a long song none is in the cache.
        if (i + KtLookAhead::HiddenSymbols < Basic_GetCount())
            BasicBuffer[size_t(i + KtLookAhead::HiddenSymbols)]->PrefetchRecord();
        const TVek4Symbol *S = Basic_GetSymbol(i);
        if (!S->Hided()) continue;
        const TrecVek4CalcInfo_AttachmentsInfo &Info = S->CalcInfo.AttachmentsInfo();
        for (const auto *Group : {&Info.Articulations(), &Info.Arcs()})
            for (int32_t a : Group->AttachIndexArray)
                if (TVek4Symbol *A = Attach_GetSymbol(a)) A->SetHideLevel(shlAll);
    }
}

// ---------------------------------------------------------------------------------------------------
// Steps filled by later parts of the engine

// Marks the symbols under in-place editing.
void TVek4SimpleBuffer::WithinSymbolEdit_UpdateStatus() {
    // Only the symbol being edited is marked; a state whose symbol no longer stands highlighted marks none.
    if (WithinSymbolEdit_IsValid()) WithinSymbolEdit_UpdataSymbolStatus(true);
}
