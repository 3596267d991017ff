// The main window's handling of the score view's mouse and keys: the caret and the selection of
// standard and layout mode, the highlight of extend and page mode, the right-button pan, the mouse
// cursor over the page, and the keys and characters typed on the view.

#include "Vek4.Form.Main.h"

#include "MyUtils.Keyboard.h"

#include <cstdlib>

namespace {

// A pan starts only once the right button has moved more than this far on either axis, so that a
// slightly shaky right click still opens the context menu.
constexpr int32_t RightButtonPanThreshold = 3;

// Shift, Alt and Ctrl only: the held mouse buttons and the double-click flag ride in the same set.
TShiftState KeyModifiersOnly(TShiftState AShift) {
    TShiftState S;
    for (TShiftStateItem I : {ssShift, ssAlt, ssCtrl})
        if (AShift.Contains(I)) S.Include(I);
    return S;
}

} // namespace

void TFormVek4Main::UpdateCurrBufferPosFromDevicePos(QPoint APoint, TrecVek4BufferPos &APos) const {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    APos = M ? M->DevicePosToBufferPos(APoint) : TrecVek4BufferPos();
    APos.DevicePos = APoint;
}

bool TFormVek4Main::MoveCaretToDevicePos(QPoint APoint, bool bForChangeSelection) {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M || !ScorePanel) return false;
    const TrecVek4PagePos P = ScorePanel->DevicePosToPagePos(APoint);
    if (!P.IsValid()) return false;
    TrecVek4CaretPos_Index C;
    if (!PageModel_PagePosToCaretPos(*M, P, C)) return false;
    if (!bForChangeSelection || !(C == GetCaretPos())) {
        SetupCaretPos(C, true, bForChangeSelection);
        if (bForChangeSelection) bMadeSelectionWhenLeftButtonPressed = true;
    }
    return true;
}

void TFormVek4Main::OnPaintBoxMouseDown(const TrecVek4ScorePanelEventInfo &AInfo) {
    DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    bLeftButtonDragged = false;
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMadeSelectionWhenLeftButtonPressed = false;
    const QPoint pt(AInfo.MouseDown_X, AInfo.MouseDown_Y);
    if (AInfo.MouseDown_Button == mbRight) {
        bMouseRightButtonDown = true;
        MousePosWhenMouseRightButtonDown = pt;
        LastMousePosWhenMouseRightButtonPressed = pt;
        return;
    }
    if (AInfo.MouseDown_Button != mbLeft) return;
    bMouseLeftButtonDown = true;
    // The second press of a double click belongs to the double click.
    if (AInfo.MouseDown_Shift.Contains(ssDouble)) {
        bMouseLeftButtonDown = false;
        return;
    }
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (!M) return;
    // A press without a move before it still acts on what lies under it.
    UpdateCurrBufferPosFromDevicePos(pt, CurrBufferPos);
    if (M->WithinSymbolEdit_GetEnable()) return;
    const bool bPlainClick = KeyModifiersOnly(AInfo.MouseDown_Shift).IsEmpty();
    TrecVek4Highlight h;
    switch (FEditMode) {
    case emStandard:
        if (!bPlainClick) break;
        if (M->DraggingSelctionBecomeAttachBranch_IsGood() &&
            M->DraggingSelctionBecomeAttachBranch_PtInSelection(pt))
            DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = true;
        else
            MoveCaretToDevicePos(pt, false);
        break;
    case emExtend:
        if (CurrBufferPos.AttachIndex >= 0)
            h.InitializeToAttach(CurrBufferPos.AttachIndex);
        else if (CurrBufferPos.BasicIndex >= 0)
            h.InitializeToBasic(CurrBufferPos.BasicIndex);
        SetHighlight(h);
        Redraw_Fast(false);
        break;
    case emPage:
        if (CurrBufferPos.PageIndex >= 0) EditState()->CurrPageIndexForPageMode = CurrBufferPos.PageIndex;
        if (CurrBufferPos.PageSymbolIndex >= 0) h.InitializeToPage(CurrBufferPos.PageSymbolIndex);
        SetHighlight(h);
        Redraw_Fast(false);
        break;
    case emLayout:
        if (!bPlainClick) break;
        if (CurrBufferPos.AttachIndex >= 0) {
            // Only what the attachments section holds is laid out by hand here.
            h.InitializeToAttach(CurrBufferPos.AttachIndex);
            SetHighlight(h);
            if (!PageModel_HighlightIsAttachments(*M)) h.Clear();
        }
        SetHighlight(h);
        if (!h.IsEmpty()) {
            SetCaretPos(GetCaretPos());
            ScorePanel->SetShowCaret(false);
        } else {
            MoveCaretToDevicePos(pt, false);
        }
        Redraw_Fast(false);
        break;
    }
}

void TFormVek4Main::OnPaintBoxMouseMove(const TrecVek4ScorePanelEventInfo &AInfo) {
    if (!FActivated || !ScorePanel) return;
    const QPoint pt(AInfo.MouseMove_X, AInfo.MouseMove_Y);
    UpdateCurrBufferPosFromDevicePos(pt, CurrBufferPos);

    if (bMouseRightButtonDown) {
        const QPoint delta = pt - LastMousePosWhenMouseRightButtonPressed;
        if (!bMouseRightBufferIsDragging &&
            (std::abs(delta.x()) > RightButtonPanThreshold || std::abs(delta.y()) > RightButtonPanThreshold))
            bMouseRightBufferIsDragging = true;
        if (bMouseRightBufferIsDragging) {
            // The page follows the mouse: the view moves against it.
            Operation_Pan(
                -ScorePanel->GetViewOffsetFromTwoDevicePts(LastMousePosWhenMouseRightButtonPressed, pt));
            LastMousePosWhenMouseRightButtonPressed = pt;
        }
        return;
    }

    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    const bool bWithinSymbolEdit = M && M->WithinSymbolEdit_GetEnable();
    if (bMouseLeftButtonDown && AInfo.bDragging) bLeftButtonDragged = true;
    const bool bDraggingSelection =
        FEditMode == emStandard && DraggingSelectionBecomeAttachBranch_bMousePressedInSelection;
    if ((FEditMode == emStandard || FEditMode == emLayout) && !bDraggingSelection && bMouseLeftButtonDown &&
        !bWithinSymbolEdit) {
        // Off the pages the selection stays as it is.
        if (!MoveCaretToDevicePos(pt, true)) return;
    }
    ScorePanel->PaintBox->setCursor(ScorePanelCursorShape(AInfo.MouseMove_Shift));
}

Qt::CursorShape TFormVek4Main::ScorePanelCursorShape(TShiftState AShift) const {
    const Qt::CursorShape current = ScorePanel->PaintBox->cursor().shape();
    const bool bOnPage = CurrBufferPos.PageIndex >= 0;
    switch (FEditMode) {
    case emExtend:
        return Qt::ArrowCursor;
    case emPage:
        return bOnPage ? Qt::SizeAllCursor : Qt::ArrowCursor;
    case emLayout:
        return bOnPage ? Qt::PointingHandCursor : Qt::ArrowCursor;
    case emStandard:
        break;
    }
    if (!bOnPage) return Qt::ArrowCursor;
    // With a modifier held the cursor stays as it is.
    if (!KeyModifiersOnly(AShift).IsEmpty()) return current;
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (DraggingSelectionBecomeAttachBranch_bMousePressedInSelection) return Qt::ArrowCursor;
    if (M && !M->Selection_IsEmpty()) {
        const TrecVek4PagePos P = ScorePanel->DevicePosToPagePos(CurrBufferPos.DevicePos);
        for (const TrecVek4RectAtPage &R : PageModel_GetSelectionRectArray(*M))
            if (R.PageIndex == P.PageIndex && R.Rect.contains(P.PosAtPage)) return Qt::ArrowCursor;
    }
    return Qt::IBeamCursor;
}

void TFormVek4Main::OnPaintBoxMouseUp(const TrecVek4ScorePanelEventInfo &AInfo) {
    const QPoint pt(AInfo.MouseUp_X, AInfo.MouseUp_Y);
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    // A click inside the selection that did not move its end collapses it to the clicked position. A
    // drag of the selection is left to the editing layer's temporary-voice command.
    if (bMouseLeftButtonDown && !bLeftButtonDragged && M && ScorePanel && FEditMode == emStandard &&
        !M->Selection_IsEmpty() && !bMadeSelectionWhenLeftButtonPressed) {
        const TrecVek4PagePos P = ScorePanel->DevicePosToPagePos(pt);
        for (const TrecVek4RectAtPage &R : PageModel_GetSelectionRectArray(*M))
            if (P.IsValid() && R.PageIndex == P.PageIndex && R.Rect.contains(P.PosAtPage)) {
                MoveCaretToDevicePos(pt, false);
                break;
            }
    }
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMadeSelectionWhenLeftButtonPressed = false;
    DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    bLeftButtonDragged = false;
}

void TFormVek4Main::OnScorePanelKeyDown(TrecVek4ScorePanelEventInfo &AInfo) {
    // The key map decides; then the characters the key typed go through the character filter.
    FormKeyDown(AInfo.KeyDown_Key, AInfo.KeyDown_Shift);
    if (!AInfo.KeyDown_Text.isEmpty()) FormKeyPress(AInfo.KeyDown_Text);
}
