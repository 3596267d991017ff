// The main window's view of the open document: the full rebuild and the fast repaint, the edit modes
// with the conversion between selection and highlight, the caret, the work-area pages, the score view's
// events and the zoom.

#include "Vek4.Form.Main.h"

#include "MyUtils.FineTimer.h"
#include "Vek4.AfterPaint.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.IdleTrim.h"

#include <QAction>
#include <QCursor>
#include <QTabWidget>

#include <cmath>

namespace {

constexpr int32_t kProfilingTimer = 0;
// A size change up to this amount counts as rounding noise, so it does not cause the page
// background to be built again.
constexpr float kPaperTolerance = 0.01f;
// The position in this array is the position of the matching entry in mnuViewScales, so the two
// must keep the same order and the same length of seven.
constexpr std::array<float, 7> kViewScaleFactors = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};

} // namespace

// Finds the menu entry for a scale by a tolerant compare, since a scale reached by calculation
// rarely equals a factor bit for bit. For example 1.502 gives 4 (the entry 1.5), while 1.2 lies
// near no factor and gives -1.
int32_t ViewScale_MenuIndex(float AScale) {
    for (size_t i = 0; i < kViewScaleFactors.size(); ++i)
        if (std::fabs(AScale - kViewScaleFactors[i]) <= 0.01f) return static_cast<int32_t>(i);
    return -1;
}

// Width and height are tested separately, and a change in either one is enough. Going from 210 x
// 297 to 297 x 210 gives true; going from 210 to 210.005 with the same height gives false.
bool PaperSize_NeedsNewBackground(float AOldWidth, float AOldHeight, float ANewWidth, float ANewHeight) {
    return std::fabs(AOldWidth - ANewWidth) > kPaperTolerance ||
           std::fabs(AOldHeight - ANewHeight) > kPaperTolerance;
}

// ---------------------------------------------------------------------------------------------------
// The editing state

TrecVek4SimpleBufferInternalStatus *TFormVek4Main::EditState() {
    return ABCSynRichEdit ? &ABCSynRichEdit->EditState() : nullptr;
}

const TrecVek4SimpleBufferInternalStatus *TFormVek4Main::EditState() const {
    return ABCSynRichEdit ? &ABCSynRichEdit->EditState() : nullptr;
}

TVek4SimpleBuffer *TFormVek4Main::GetSimpleBuffer() const {
    return ABCSynRichEdit ? ABCSynRichEdit->GetSimpleBuffer() : nullptr;
}

// Returns a copy, so changing the result does not alter the document; SetSelection writes it back.
// Without an editing state the result is a default-constructed selection.
TrecVek4Selection TFormVek4Main::GetSelection() const {
    return EditState() ? EditState()->Selection : TrecVek4Selection();
}

// Stores the value as given, without a range check and without repainting the score. The caller
// has to follow with Redraw_Fast or a similar call for the change to be seen.
void TFormVek4Main::SetSelection(const TrecVek4Selection &Value) {
    if (TrecVek4SimpleBufferInternalStatus *S = EditState()) S->Selection = Value;
    UpdateStatusBar_CartePosInfo();
    UpdateToolBarButtons_Later();
}

TrecVek4Highlight TFormVek4Main::GetHighlight() const {
    return EditState() ? EditState()->Highlight : TrecVek4Highlight();
}

// With a buffer present the value goes through Highlight_Set rather than straight into the state;
// the direct write is the fallback for a state without a buffer. Like SetSelection, this does not
// repaint the score.
void TFormVek4Main::SetHighlight(const TrecVek4Highlight &Value) {
    if (TVek4SimpleBuffer *M = GetSimpleBuffer())
        M->Highlight_Set(Value);
    else if (TrecVek4SimpleBufferInternalStatus *S = EditState())
        S->Highlight = Value;
    UpdateToolBarButtons_Later();
}

TrecVek4WithinSymbolEditStatusInfo TFormVek4Main::GetWithinSymbolEditStatusInfo() const {
    return EditState() ? EditState()->WithinSymbolEditStatusInfo : TrecVek4WithinSymbolEditStatusInfo();
}

void TFormVek4Main::SetWithinSymbolEditStatusInfo(const TrecVek4WithinSymbolEditStatusInfo &Value) {
    if (TrecVek4SimpleBufferInternalStatus *S = EditState()) S->WithinSymbolEditStatusInfo = Value;
}

int32_t TFormVek4Main::GetCurrPageIndexForPageMode() const {
    return EditState() ? EditState()->CurrPageIndexForPageMode : 0;
}

// ---------------------------------------------------------------------------------------------------
// Redraw

void TFormVek4Main::Redraw(bool bScrollToCaretVisible) {
    // A rebuild reads the document's options anew; the play options of a play in progress stay.
    const TrecVek5MakeBufferOptions saved = MakeBufferOptions_Current();
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("Enter-Redraw"));
    // The text page asks for the compiled form and the other pages do not, so a full redraw sets
    // the compiled flag again from the current tab.
    DoRedraw(PageControlIsABCText(), bScrollToCaretVisible);
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("Exit-Redraw"));
    // Put back last, after the rebuild and the repaint that follows it have finished.
    MakeBufferOptions_Current() = saved;
}

// SetCompiled has to come first: AfterRebuild reads the rebuild count, the paper size and the page
// count that result from it.
void TFormVek4Main::DoRedraw(bool bCompiled, bool bScrollToCaretVisible) {
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("Enter-DoRedraw"));
    SetCompiled(bCompiled);
    AfterRebuild(bScrollToCaretVisible);
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("Exit-DoRedraw"));
}

// Brings the rest of the window in line with a finished rebuild. Redraw reaches it through
// DoRedraw, and the syntax highlight toggle calls it directly after SetCompiled.
void TFormVek4Main::AfterRebuild(bool bScrollToCaretVisible) {
    // Remembers which rebuild the window has already dealt with.
    if (ABCSynRichEdit) FRebuildCountSeen = ABCSynRichEdit->GetRebuildCount();
    const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    // The background image depends on the paper size, so it is renewed before the repaint below
    // and just when the size really differs. The size used is then stored for the next comparison;
    // without that, the image would be built again after each rebuild.
    if (ScorePanel &&
        PaperSize_NeedsNewBackground(FPaperWidthOfPageBkGnd, FPaperHeightOfPageBkGnd, P.Width, P.Height)) {
        ScorePanel->UpdatePageBkGndImage();
        ++FPageBackgroundUpdateCount;
        FPaperWidthOfPageBkGnd = P.Width;
        FPaperHeightOfPageBkGnd = P.Height;
    }
    Redraw_Fast(bScrollToCaretVisible);
    // What a fatal signal would save is the text of this rebuild.
    CrashSignal_UpdateDocument();
    UpdateStatusBar_TotalInfo();
    UpdateStatusBar_ABCInfo();
    UpdateButtonStatus_tbtnJustifyHorzAll();
    IdleTrim_AfterRebuild(this);
}

// Repaints from the buffer as it stands, without rebuilding it. The order matters: selection and
// caret are checked first, then the page count is brought up to date, then the view is moved, and
// last the panel draws and receives the caret.
void TFormVek4Main::Redraw_Fast(bool bScrollToCaretVisible) {
    if (!ScorePanel) return;
    UpdateToolBarButtons_Later();
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("Enter-Redraw_Fast"));
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (M) {
        // These checks run before the caret is measured below, so that its place on the page is
        // calculated from the checked state.
        PageModel_SelectionCheck(*M);
        if (FEditMode == emStandard) PageModel_CheckCaretAndHighlight(*M);
    }
    // Without a buffer the panel is laid out as a single page.
    const int32_t pages = M ? M->GetPagesCount() : 1;
    // The layout information is recalculated just when the number of pages changes, and before the
    // scroll calculation that follows.
    if (pages != ScorePanel->CalcInfo.PageCount) {
        ScorePanel->CalcInfo.PageCount = pages;
        ScorePanel->GetCalcInfoAndUpdateHMI();
    }
    TGPPointF location;
    TrecVek4CaretPos_PtAndSize caret;
    bool bShowCaret = false;
    // Asks for the calculation alone, so that the new location is set before the one Redraw below.
    // Letting _SetCaretInfo apply the scroll itself would draw the view twice.
    if (_SetCaretInfo(bScrollToCaretVisible, true, location, caret, bShowCaret))
        ScorePanel->SetViewLocation(location);
    ScorePanel->Redraw(pages);
    ScorePanel->SetCaretPos_PtAndSize(caret);
    ScorePanel->SetShowCaret(bShowCaret);
    UpdateStatusBar_CartePosInfo();
    TKtFineTimer::Pause(kProfilingTimer, QStringLiteral("Exit-Redraw_Fast"));
}

void TFormVek4Main::SetCompiled(bool Value) {
    if (!ABCSynRichEdit) return;
    // The flag is raised just for the duration of the call, so code that runs from inside it can
    // tell that a redraw is under way.
    FInRedraw = true;
    ABCSynRichEdit->SetCompiled(Value);
    FInRedraw = false;
    if (mnuABCSynHighlight) mnuABCSynHighlight->setChecked(Value);
}

bool TFormVek4Main::GetCompiled() const {
    return ABCSynRichEdit && ABCSynRichEdit->GetCompiled();
}

// Calls SetCompiled and AfterRebuild itself instead of Redraw, because Redraw would set the flag
// from the current tab and so undo the toggle.
bool TFormVek4Main::Operation_ToggleABCSynHighlight() {
    SetCompiled(!GetCompiled());
    AfterRebuild(false);
    return true;
}

bool TFormVek4Main::Operation_Redraw() {
    Redraw(false);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Edit modes

void TFormVek4Main::SetEditMode(TVek4EditMode Value) {
    // Setting the current mode again does nothing, so selection and highlight survive and no
    // repaint happens here.
    if (Value == FEditMode) return;
    TrecVek4SimpleBufferInternalStatus *S = EditState();
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    // Without a state or a buffer there is nothing to convert, but the mode itself still changes
    // below.
    if (S && M) {
        const TVek4EditMode old = FEditMode;
        const bool bSelEmpty = S->Selection.IsEmpty();
        switch (Value) {
        // Coming from extend or layout mode, the highlight becomes the selection. That has to
        // happen before the highlight is cleared, as the selection is derived from it. A selection
        // that already exists is kept.
        case emStandard:
            if (bSelEmpty && (old == emExtend || old == emLayout))
                SetSelection(PageModel_GetSelectionFromHighlight(*M));
            SetHighlight(TrecVek4Highlight());
            break;
        // Three cases. A selection is dropped and nothing is highlighted. With neither selection
        // nor highlight, the symbol at the caret is highlighted. An existing highlight is kept
        // when coming from layout mode and cleared otherwise.
        case emExtend:
            if (!bSelEmpty) {
                S->Selection.Clear();
                SetHighlight(TrecVek4Highlight());
            } else if (S->Highlight.IsEmpty()) {
                TrecVek4Highlight H;
                H.InitializeToBasic(M->GetCaretEditPos());
                // An empty score highlights nothing.
                if (!M->Basic_CheckIndex(H.BasicIndex)) H.Clear();
                SetHighlight(H);
            } else if (old != emLayout) {
                SetHighlight(TrecVek4Highlight());
            }
            break;
        // Page mode starts with neither selection nor highlight, and its current page is taken
        // from what lies at the centre of the score view.
        case emPage:
            S->Selection.Clear();
            SetHighlight(TrecVek4Highlight());
            if (ScorePanel)
                S->CurrPageIndexForPageMode = PageModel_PageMode_GetPageOfScoreCenter(*M, *ScorePanel);
            break;
        case emLayout:
            if (bSelEmpty && old == emExtend && !S->Highlight.IsEmpty()) {
                // A highlight on attachments is carried into layout mode as it is: this break
                // leaves the switch before the highlight is cleared, and the mode change below
                // still takes place. Other highlights are turned into a selection.
                if (PageModel_HighlightIsAttachments(*M)) break;
                SetSelection(PageModel_GetSelectionFromHighlight(*M));
            }
            SetHighlight(TrecVek4Highlight());
            break;
        }
    }
    // Assigned after the conversion, which depends on the old mode, and before Redraw_Fast, which
    // uses the new mode to decide on the caret and its checks.
    FEditMode = Value;
    UpdateStatusBar_EditMode();
    Redraw_Fast(false);
}

// The user-level mode change: it ends the activities tied to the old mode, calls SetEditMode, then
// brings menus, buttons and tool bars in line. They are refreshed even if the mode stays the same.
bool TFormVek4Main::Operation_SetEditMode(TVek4EditMode AEditMode) {
    if (TVek4SimpleBuffer *M = GetSimpleBuffer(); M && M->WithinSymbolEdit_GetEnable()) {
        M->WithinSymbolEdit_Disable();
        // Repainted here because SetEditMode returns without drawing when the requested mode is
        // already active.
        Redraw_Fast(false);
    }
    // Continuous pasting belongs to extend mode; leaving it ends it.
    if (FEditCommands && AEditMode != emExtend) FEditCommands->ContinuePastesMode_Off();
    SetEditMode(AEditMode);
    // The marks follow FEditMode, with the enum values 0 to 3 used as indexes. The button names
    // below have to stay in the same order: standard, extend, page, layout.
    for (int32_t i = 0; i < 4; ++i)
        if (mnuEditModes[i]) mnuEditModes[i]->setChecked(i == FEditMode);
    if (FMouse) FMouse->UpdatePopMenu();
    static const char *const modeButtons[] = {"tbtnModeStandard", "tbtnModeExtend", "tbtnModePage",
                                              "tbtnModeLayout"};
    for (int32_t m = 0; m < 4; ++m)
        if (QAction *A = GetToolButton(QLatin1String(modeButtons[m]))) A->setChecked(m == FEditMode);
    ShowToolBarsOfMode();
    // Layout mode starts with the line widths free.
    if (FEditMode == emLayout && tbtnModeLayout_Buttons2_KeepWidth)
        tbtnModeLayout_Buttons2_KeepWidth->setChecked(false);
    UpdateToolBarButtons_Later();
    if (FFloatToolShowPage) FFloatToolShowPage(FEditMode);
    return true;
}

bool TFormVek4Main::Operation_ToggleEditMode() {
    // Steps through the four modes and wraps around: from 3, (3 + 1) % 4 gives 0. This relies on
    // the enum values running from 0 to 3 without gaps.
    return Operation_SetEditMode(static_cast<TVek4EditMode>((FEditMode + 1) % 4));
}

bool TFormVek4Main::Operation_ToggleEditMode_StandardAndExtend() {
    return Operation_SetEditMode(FEditMode == emStandard ? emExtend : emStandard);
}

// ---------------------------------------------------------------------------------------------------
// Caret

TrecVek4CaretPos_Index TFormVek4Main::GetCaretPos() const {
    return GetSelection().GetCaretPos();
}

// Brings the position into range and collapses the selection onto it. With a last index of 9, a
// request for 12 becomes 9 with the flag true, and -3 becomes 0 with the flag false. The score is
// not repainted; SetupCaretPos does that.
void TFormVek4Main::SetCaretPos(const TrecVek4CaretPos_Index &Value) {
    TrecVek4SimpleBufferInternalStatus *S = EditState();
    if (!S) return;
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    TrecVek4CaretPos_Index C = Value;
    // The empty case is tested first, so the last index is not used when there is no symbol it
    // could refer to.
    if (!M || M->IsEmpty_Basic())
        C.Initialize(0, false);
    else if (C.BasicIndex > M->Basic_GetLast())
        C.Initialize(M->Basic_GetLast(), true);
    else if (C.BasicIndex < 0)
        C.Initialize(0, false);
    S->Selection.InitializeToEmpty(C);
    UpdateStatusBar_CartePosInfo();
}

// The caret gives way to a selection in any mode. With an empty selection it shows in standard
// mode, and in layout mode as long as nothing is highlighted.
bool TFormVek4Main::GetCaretShow() const {
    const TrecVek4SimpleBufferInternalStatus *S = EditState();
    if (!S || !S->Selection.IsEmpty()) return false;
    return FEditMode == emStandard || (FEditMode == emLayout && S->Highlight.IsEmpty());
}

bool TFormVek4Main::SetCaretShow(bool Value) {
    // A request to show the caret is refused where the current state does not permit one; a
    // request to hide it goes through.
    if (Value && !GetCaretShow()) return false;
    if (ScorePanel) ScorePanel->SetShowCaret(Value);
    return true;
}

// Works out the caret's place and visibility and whether the view must scroll. The return value
// tells whether a scroll is needed, and NewViewLocation is to be used just when it is true. With
// bOnlyCalc the panel's location and caret are left for the caller to set, as Redraw_Fast does.
bool TFormVek4Main::_SetCaretInfo(bool bScrollToCaretVisible, bool bOnlyCalc, TGPPointF &NewViewLocation,
                                  TrecVek4CaretPos_PtAndSize &NewCaretPos_PtAndSize, bool &bShowCaret) {
    bShowCaret = GetCaretShow();
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    NewCaretPos_PtAndSize =
        M ? PageModel_CaretPosToPtAndSize(*M, GetCaretPos()) : TrecVek4CaretPos_PtAndSize();
    // The scroll calculation stands last, so it is skipped in extend and page mode, when no scroll
    // was asked for, and when buffer or panel is missing.
    const bool bScroll = M && ScorePanel && (FEditMode == emStandard || FEditMode == emLayout) &&
                         bScrollToCaretVisible &&
                         ScorePanel->_ScrollToCaretVisible_Calc(NewCaretPos_PtAndSize, NewViewLocation);
    if (bOnlyCalc || !ScorePanel) return bScroll;
    // A repaint is needed just when the view moves; otherwise setting the caret below is enough.
    if (bScroll) {
        ScorePanel->SetViewLocation(NewViewLocation);
        ScorePanel->Redraw(0);
    }
    ScorePanel->SetCaretPos_PtAndSize(NewCaretPos_PtAndSize);
    ScorePanel->SetShowCaret(bShowCaret);
    return bScroll;
}

void TFormVek4Main::SetCaret(bool bScrollToCaretVisible) {
    TGPPointF location;
    TrecVek4CaretPos_PtAndSize caret;
    bool bShow = false;
    _SetCaretInfo(bScrollToCaretVisible, false, location, caret, bShow);
}

void TFormVek4Main::SetupCaretPos(const TrecVek4CaretPos_Index &NewPos, bool bScrollToCaretVisible,
                                  bool bForChangeSelection) {
    TrecVek4SimpleBufferInternalStatus *S = EditState();
    if (!S) return;
    // Extending a selection moves its end and leaves its start alone. The position is stored
    // without the range correction of SetCaretPos, and the selected area has to be painted again.
    if (bForChangeSelection) {
        S->Selection.CaretPos_End = NewPos;
        Redraw_Fast(bScrollToCaretVisible);
        return;
    }
    // Asked before the caret moves, because SetCaretPos empties the selection. Asked afterwards,
    // standard mode would answer true even if a selection had just been dropped, and its drawing
    // would stay on the screen.
    const bool bCouldShow = GetCaretShow();
    SetCaretPos(NewPos);
    // Only the caret moves when nothing else was drawn; a selection or highlight needs a repaint.
    if (bCouldShow)
        SetCaret(bScrollToCaretVisible);
    else
        Redraw_Fast(bScrollToCaretVisible);
}

void TFormVek4Main::LocateCaret(int32_t ABasicIndex) {
    SetupCaretPos(TrecVek4CaretPos_Index::Create(ABasicIndex, true), false, false);
}

void TFormVek4Main::UpdateCaretPosFromMousePos(QPoint AMousePt) {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !ScorePanel) return;
    const TrecVek4PagePos P = ScorePanel->DevicePosToPagePos(AMousePt);
    // A click that does not map to a valid page position leaves the caret where it is, as does one
    // for which no caret position is found.
    if (!P.IsValid()) return;
    TrecVek4CaretPos_Index C;
    if (PageModel_PagePosToCaretPos(*M, P, C)) SetupCaretPos(C, true, false);
}

// Gives the one symbol that an edit would apply to, or -1 if there is none: the one at the caret
// in standard mode without a selection, or a highlighted basic symbol in extend mode. Page and
// layout mode give -1.
int32_t TFormVek4Main::GetBasicIndexOfHighlightOrCaret() const {
    const TrecVek4SimpleBufferInternalStatus *S = EditState();
    if (!S) return -1;
    switch (FEditMode) {
    case emStandard:
        return S->Selection.IsEmpty() ? S->Selection.GetCaretEditPos() : -1;
    case emExtend:
        return S->Highlight.IsBasic() ? S->Highlight.BasicIndex : -1;
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------------
// Work-area pages

bool TFormVek4Main::PageControlIsScore() const {
    return PageControlWorkArea && PageControlWorkArea->currentIndex() == 0;
}

bool TFormVek4Main::PageControlIsABCText() const {
    return PageControlWorkArea && PageControlWorkArea->currentIndex() == 1;
}

// Both directions need a full redraw, because the compiled flag depends on the visible tab. On
// entering the text page, the selection or highlight of the score is then shown as a text
// selection.
void TFormVek4Main::PageControlWorkAreaChange() {
    if (!ABCSynRichEdit) return;
    if (FMouse) FMouse->UpdatePopMenu();
    if (PageControlIsScore()) {
        ScorePanel->setFocus();
        Redraw(false);
        return;
    }
    ABCSynRichEdit->setFocus();
    Redraw(false);
    // Fetched after the redraw, so that the text range is read from the rebuilt state.
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    const TrecVek4SimpleBufferInternalStatus *S = EditState();
    if (!M || !S) return;
    TKtRange range = TKtRange::Create(-1, 0);
    switch (FEditMode) {
    case emStandard:
        range = M->Selection_GetABCTextRange();
        break;
    case emLayout:
        // Layout mode can hold either one: a highlight on attachments brought over from extend
        // mode, or a selection. The highlight takes precedence.
        range = S->Highlight.IsEmpty() ? M->Selection_GetABCTextRange() : M->Highlight_GetABCTextRange();
        break;
    default:
        range = M->Highlight_GetABCTextRange();
        break;
    }
    // A negative start means there is no matching text, and the text control's selection is then
    // left alone.
    if (range.StartIndex >= 0) ABCSynRichEdit->SetSelection(range);
}

// ---------------------------------------------------------------------------------------------------
// Score view

void TFormVek4Main::ScorePanelEventHandler(TKtScorePanel &Sender, TrecVek4ScorePanelEventInfo &AInfo) {
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    TrecVek4SimpleBufferInternalStatus *S = EditState();
    if (!M || !S) return;
    switch (AInfo.aType) {
    case spetPaintBoxMouseMove:
        OnPaintBoxMouseMove(AInfo);
        break;
    case spetPaintBoxMouseDown:
        OnPaintBoxMouseDown(AInfo);
        break;
    case spetPaintBoxMouseUp:
        OnPaintBoxMouseUp(AInfo);
        break;
    case spetPaintBoxMouseDblClick:
        if (FMouse) FMouse->OnScorePanelEvent_PaintBoxMouseDblClick();
        break;
    case spetKeyDown:
        OnScorePanelKeyDown(AInfo);
        break;
    case spetKeyUp:
        FormKeyUp();
        break;
    case spetKeyPress:
        FormKeyPress(AInfo.KeyPress_Text);
        break;
    case spetBeforeDraw:
        OnScorePanelEvent_BeforeDraw();
        break;
    case spetRequestSelectionRectArray:
        // The answer goes back through the sender's own field, from which the panel can take the
        // rectangles.
        Sender.FSelectionRectArray = PageModel_GetSelectionRectArray(*M);
        break;
    case spetRequestDrawForeGround:
        OnScorePanelEvent_DrawForeGround();
        break;
    case spetRequestDrawHighlight:
        PageModel_HighlightUpdate(*M);
        break;
    case spetRequestDrawHighlightSymbolIndicator:
    case spetRequestDrawAWCoefLockedIndicator:
    case spetRequestDrawPageBreakMarker:
    case spetRequestDrawWithinSymbolEditStatusIndicator:
    // These indicators share one drawing function, which tells them apart by the event type passed
    // on.
    case spetRequestDrawPlayingNote:
        PageModel_DrawIndicator(*M, Sender, AInfo.aType);
        break;
    case spetRequestWatch:
        Operation_ZoomAtCenter(AInfo.ChangeViewScaleLevel_bOut);
        break;
    default:
        break;
    }
}

void TFormVek4Main::OnScorePanelEvent_BeforeDraw() {
    if (TVek4SimpleBuffer *M = GetSimpleBuffer()) PageModel_BeforeDraw(*M, *ScorePanel);
}

void TFormVek4Main::OnScorePanelEvent_DrawForeGround() {
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return;
    if (FEditMode == emPage) {
        const int32_t page = GetCurrPageIndexForPageMode();
        // The stored page index may lie beyond the end once the score has become shorter, so it is
        // tested against the current page count before the frame is drawn.
        if (page >= 0 && page < M->GetPagesCount()) ScorePanel->DrawPageFrameForPageMode(page);
    }
    // Measuring the ink of every page the view does not show walks the whole song: the frame after a
    // key goes to the screen first (the check is posted below the priority of paint requests), and the
    // view is drawn once more only if such ink reaches in.
    if (PageModel_DrawAllSymbols(*M, *ScorePanel)) PostPassedPagesCheck();
}

void TFormVek4Main::PostPassedPagesCheck() {
    // Several frames may ask before the event is delivered; the flag reduces them to one pending
    // check.
    if (FPassedPagesCheckPosted) return;
    FPassedPagesCheckPosted = true;
    PostAfterPaint(this, PassedPagesCheckEventType());
}

QEvent::Type TFormVek4Main::PassedPagesCheckEventType() {
    // The number is registered on the first call and kept from then on. Registering on each call
    // would give a new type every time, and the receiver could not recognise the posted event.
    static const QEvent::Type Type = QEvent::Type(QEvent::registerEventType());
    return Type;
}

void TFormVek4Main::CheckPassedPages() {
    if (!FPassedPagesCheckPosted) return;
    // Cleared before the redraw, so that a frame drawn because of it can post a check of its own.
    FPassedPagesCheckPosted = false;
    TVek4SimpleBuffer *Current = GetSimpleBuffer();
    if (Current && ScorePanel && PageModel_PassedPagesShow(*Current)) ScorePanel->Redraw(0);
}

// ---------------------------------------------------------------------------------------------------
// Zoom and position

bool TFormVek4Main::Operation_Zoom(bool bOut) {
    if (!ScorePanel) return false;
    const TGPRectF R = ScorePanel->GetWorldRect_PaintBox();
    ScorePanel->SetTransformInfo_ZoomAtCenterPt2(R.center(), bOut);
    Redraw_Fast(false);
    UpdateViewScaleInfo();
    return true;
}

bool TFormVek4Main::Operation_ZoomAtCenter(bool bOut) {
    if (!ScorePanel || !ScorePanel->PaintBox) return false;
    // The cursor position is global, so it is first mapped into the paint box and then into view
    // coordinates, which the zoom expects.
    const QPoint client = ScorePanel->PaintBox->mapFromGlobal(QCursor::pos());
    ScorePanel->SetTransformInfo_ZoomAtCenterPt2(ScorePanel->DevicePosToViewPos(client), bOut);
    ScorePanel->Redraw(0);
    UpdateViewScaleInfo();
    return true;
}

bool TFormVek4Main::Operation_Watch(const TrecVek4PagePos &ACenterPt, TVek4ViewScaleLevel ANewScaleLevel) {
    if (!ScorePanel) return false;
    // The scale is set before the location, so that centring on the point happens with the new
    // scale in place.
    ScorePanel->SetViewScaleLevel(ANewScaleLevel);
    ScorePanel->SetTransformInfo_Location_CenterPt(ACenterPt);
    ScorePanel->Redraw(0);
    UpdateViewScaleInfo();
    return true;
}

bool TFormVek4Main::Operation_Pan(TGPPointF ALocationOffset) {
    if (!ScorePanel) return false;
    TrecVek4GraphicsTransformInfo T = ScorePanel->GetTransformInfo();
    // The offset is added to the present location, so successive pans add up: a location of 5
    // moved by 10 becomes 15. The scale does not change, which is why the scale display is not
    // refreshed.
    T.Location += ALocationOffset;
    ScorePanel->SetTransformInfo(T);
    ScorePanel->Redraw(0);
    return true;
}

void TFormVek4Main::UpdateViewScaleInfo() {
    UpdateViewScale_Menu();
    UpdateStatusBar_ViewScale();
}

void TFormVek4Main::UpdateViewScale_Menu() {
    if (!ScorePanel) return;
    // For a scale without a menu entry the index is -1, which equals no i, so the loop clears the
    // mark on each entry.
    const int32_t index = ViewScale_MenuIndex(ScorePanel->GetViewScale());
    for (int32_t i = 0; i < 7; ++i)
        if (mnuViewScales[i]) mnuViewScales[i]->setChecked(i == index);
}
