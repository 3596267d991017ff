#include "Vek4.Form.Main.PageModel.h"

#include "Vek4.AfterPaint.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"

#include <QEvent>

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// The editor that owns the page model

TVek4MainABCSynRichEdit::TVek4MainABCSynRichEdit(QWidget *AOwner, TABCSynRichEditEventHandler AHandler)
    : TKtABCSynRichEdit(AOwner, std::move(AHandler)) {
    FMeasureGraphics.SetPageUnit(UnitMillimeter);
    FEditState.ClearAll();
}

namespace {
// Frees the retired page model, after the paint of the new one.
const QEvent::Type kFreeRetiredModelEvent = QEvent::Type(QEvent::registerEventType());
} // namespace

TVek4MainABCSynRichEdit::~TVek4MainABCSynRichEdit() {
    // The base class frees the text buffer after this destructor; the model built from it goes first.
    FreePageModel();
    FreeRetired();
}

void TVek4MainABCSynRichEdit::FreeRetired() noexcept {
    // The model first: it refers to its text buffer.
    FRetiredModel.reset();
    FRetiredABCBuffer.reset();
}

void TVek4MainABCSynRichEdit::FreeRetiredElsewhere() {
    // The model leaves the program-wide state here, on the thread that reads it.
    if (FRetiredModel) FRetiredModel->Retire();
    // The model first: it refers to its text buffer.
    FFreeing.Free(std::move(FRetiredModel), std::move(FRetiredABCBuffer));
}

void TVek4MainABCSynRichEdit::customEvent(QEvent *AEvent) {
    if (AEvent->type() == kFreeRetiredModelEvent) {
        FreeRetiredElsewhere();
        return;
    }
    TKtABCSynRichEdit::customEvent(AEvent);
}

void TVek4MainABCSynRichEdit::RebuildPageModel(const TVek4ABCBuffer &AABCBuffer) {
    // The old model is retired, its editing state kept here meanwhile, so a model that fails to build
    // leaves none behind and the state survives for the next one. It stays until the new one is built,
    // which takes over parts of it. One still retired from the rebuild before (no paint came between) is
    // freed here: the memory it gives back is what this build takes, and freed on the other thread it
    // would come back too late for this build, which would then take fresh memory from the system.
    FreeRetired();
    if (SimpleBuffer) {
        FEditState = SimpleBuffer->InternalStatus;
        FRetiredModel = std::move(SimpleBuffer);
        PostAfterPaint(this, kFreeRetiredModelEvent);
    }
    ++FRebuildCount;
    // The build fills the program-wide state from the document (options, fonts); that state stays the
    // open document's until the next rebuild, while the measuring surface is the editor's only meanwhile.
    TVek4DocumentScope Scope(&FMeasureGraphics);
    Scope.KeepDocumentState();
    // The model writes a few values back into the text buffer it is built from; the buffer is the one
    // that becomes the editor's own after this call.
    SimpleBuffer = std::make_unique<TVek4SimpleBuffer>(
        const_cast<TVek4ABCBuffer &>(AABCBuffer),
        [this](TVek4SimpleBuffer &) { EventHandler_RequestHMIDocOptions_FromSimpleBuffer(); },
        TVek4SimpleBuffer::TStepTimeObserver(), FRetiredModel.get());
    SimpleBuffer->InternalStatus = FEditState;
    SimpleBuffer->ScoreViewPort = FScoreViewPort;
    SimpleBuffer->EventHandler_GetFileName = FFileNameSource;
}

void TVek4MainABCSynRichEdit::RetireABCBuffer(std::unique_ptr<TVek4ABCBuffer> AOldBuffer) noexcept {
    // Without a retired model nobody refers to the old buffer and no event is posted to free it.
    if (FRetiredModel) FRetiredABCBuffer = std::move(AOldBuffer);
}

void TVek4MainABCSynRichEdit::SetScoreViewPort(TVek4ScoreViewPort *AViewPort) {
    FScoreViewPort = AViewPort;
    if (SimpleBuffer) SimpleBuffer->ScoreViewPort = AViewPort;
}

void TVek4MainABCSynRichEdit::SetFileNameSource(std::function<QString()> ASource) {
    FFileNameSource = std::move(ASource);
    if (SimpleBuffer) SimpleBuffer->EventHandler_GetFileName = FFileNameSource;
}

void TVek4MainABCSynRichEdit::FreePageModel() noexcept {
    if (SimpleBuffer) FEditState = SimpleBuffer->InternalStatus;
    SimpleBuffer.reset();
}

// ---------------------------------------------------------------------------------------------------
// Selection and highlight

namespace {

bool HighlightExists(const TVek4SimpleBuffer &M, const TrecVek4Highlight &H) {
    if (H.IsBasic()) return M.Basic_CheckIndex(H.BasicIndex);
    if (H.IsAttach()) return H.AttachIndex < M.Attach_GetCount();
    if (H.IsPage()) return M.PageBuffer_CheckIndex(H.PageSymbolIndex);
    return true;
}

} // namespace

void PageModel_SelectionCheck(TVek4SimpleBuffer &M) {
    M.Selection_Check(true);
}

void PageModel_CheckCaretAndHighlight(TVek4SimpleBuffer &M) {
    M.Selection_Check(true);
    // A rebuild keeps the indexes of the old model; a shorter text leaves a highlight behind the end.
    if (!HighlightExists(M, M.InternalStatus.Highlight)) M.InternalStatus.Highlight.Clear();
}

TrecVek4Selection PageModel_GetSelectionFromHighlight(const TVek4SimpleBuffer &M) {
    return M.GetSelectionFromHighlight();
}

bool PageModel_HighlightIsAttachments(const TVek4SimpleBuffer &M) {
    return M.Highlight_IsAttachments();
}

std::vector<TrecVek4RectAtPage> PageModel_GetSelectionRectArray(const TVek4SimpleBuffer &M) {
    return M.GetSelectionRectArray();
}

// ---------------------------------------------------------------------------------------------------
// Coordinates and caret

TrecVek4CaretPos_PtAndSize PageModel_CaretPosToPtAndSize(const TVek4SimpleBuffer &M,
                                                         const TrecVek4CaretPos_Index &ACaret) {
    TrecVek4CaretPos_PtAndSize R;
    M.ConvertCaretInfo_IndexToPosAndSize(ACaret, R);
    return R;
}

bool PageModel_PagePosToCaretPos(const TVek4SimpleBuffer &M, const TrecVek4PagePos &APagePos,
                                 TrecVek4CaretPos_Index &ACaret) {
    if (!APagePos.IsValid()) return false;
    ACaret = M.PagePosToCaretPos(APagePos);
    return true;
}

int32_t PageModel_PageMode_GetPageOfScoreCenter(TVek4SimpleBuffer &M, const TKtScorePanel &APanel) {
    // A model built since the last paint does not know the view yet.
    PageModel_BeforeDraw(M, APanel);
    return std::max(0, M.PageMode_GetPagePosOfScoreCenter().PageIndex);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

void PageModel_BeforeDraw(TVek4SimpleBuffer &M, const TKtScorePanel &APanel) {
    M.PageRectArray_View = APanel.CalcInfo.PageRectArray;
    M.ViewPortArea = APanel.GetWorldRect_Panel();
    M.ScoreArea = APanel.GetWorldRect_PaintBox();
}

bool PageModel_DrawAllSymbols(TVek4SimpleBuffer &M, TKtScorePanel &APanel) {
    // The back buffer carries the view transform; the model draws every page at its view rectangle.
    const TVek4DestGraphicsScope scope(APanel.GetMemGraphics());
    return M.Draw_AllSymbols_ToDisplay_3(true);
}

bool PageModel_PassedPagesShow(TVek4SimpleBuffer &M) {
    return M.Draw_PassedPagesShow();
}

void PageModel_HighlightUpdate(TVek4SimpleBuffer &M) {
    M.Highlight_Update();
}

void PageModel_DrawIndicator(TVek4SimpleBuffer &M, TKtScorePanel &APanel, TVek4ScorePanelEventType AType) {
    const TVek4DestGraphicsScope scope(APanel.GetMemGraphics());
    switch (AType) {
    case spetRequestDrawHighlightSymbolIndicator:
        M.DrawHighlightSymbolIndicator();
        break;
    case spetRequestDrawAWCoefLockedIndicator:
        M.DrawAWCoefLockedIndicator();
        break;
    case spetRequestDrawPageBreakMarker:
        M.DrawPageBreakMarker();
        break;
    case spetRequestDrawPlayingNote:
        M.DrawPlayingNoteIndicator();
        break;
    case spetRequestDrawWithinSymbolEditStatusIndicator:
        M.DrawWithinSymbolEditStatusIndicator();
        break;
    default:
        break;
    }
}
