// The main window's handling of the score view's mouse and keys: the caret and the selection of
// standard and layout mode, the highlight of extend and page mode, the presses, moves and releases of
// the drags (Vek4.Form.Main.Mouse), the right-button pan, the mouse cursor over the page, and the keys and
// characters typed on the view.

#include "Vek4.Form.Main.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.Mouse.h"

#include <cstdlib>

namespace {

// A pan starts only once the right button has moved more than this far on either axis, so that a
// slightly shaky right click still opens the context menu.
constexpr int32_t RightButtonPanThreshold = 3;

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
    TrecVek4DragInfo &Drag = FMouse->DragInfo;
    Drag.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMadeSelectionWhenLeftButtonPressed = false;
    // A pan of the press before took the menu away; this press brings the mode's menu back.
    FMouse->UpdatePopMenu();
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
    TrecVek4SymbolBufferIndex hit;
    FEditCommands->CurrBufferPos_GetSymbol(hit);
    // A press anywhere ends in-place editing, and does nothing else.
    if (M->WithinSymbolEdit_GetEnable()) {
        FCommandTable->Run(QStringLiteral("AttachBranch_SetWithinSymbolEdit"), CommandArgs_B(false, false));
        return;
    }
    const TShiftState keys = ShiftState_KeysOnly(AInfo.MouseDown_Shift);
    // A click on a note sounds it; the release stops it.
    const auto soundHit = [this, &hit] {
        if (hit.IsBasic()) PreviewNoteOfBasicIndex(hit.BufferInex, false);
    };
    TrecVek4Highlight h;
    switch (FEditMode) {
    case emStandard:
        if (!keys.IsEmpty()) break;
        if (M->DraggingSelctionBecomeAttachBranch_IsGood() &&
            M->DraggingSelctionBecomeAttachBranch_PtInSelection(pt)) {
            Drag.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = true;
            FMouse->Drag_Start(hit, pt);
            break;
        }
        MoveCaretToDevicePos(pt, false);
        soundHit();
        break;
    case emExtend:
        // Ctrl+click on a basic symbol hangs the highlighted attachment on it.
        if (keys.Contains(ssCtrl) && hit.IsBasic() && PageModel_HighlightIsAttachments(*M)) {
            TVek4CommandArgs args = CommandArgs_I(M->Highlight_GetAttachIndex(), hit.BufferInex);
            if (FCommandTable->Run(QStringLiteral("CanChangeAttachmentsSymbolAttachTo"), args)) break;
            M = GetSimpleBuffer();
            if (!M) break;
        }
        if (hit.IsBasic() || hit.IsAttach()) {
            M->Highlight_SetFromSymbolBufferIndex(hit);
            // Pastes only while continuous paste is on, which is when the entry could act.
            const QString paste = QStringLiteral("ContinuePastesMode_PasteToHighlight");
            if (hit.IsBasic() && FCommandTable->CanRun(paste)) FCommandTable->Run(paste);
        } else {
            SetHighlight(h);
        }
        Redraw_Fast(false);
        FMouse->Drag_Start(hit, pt);
        soundHit();
        break;
    case emPage:
        if (CurrBufferPos.PageIndex >= 0) EditState()->CurrPageIndexForPageMode = CurrBufferPos.PageIndex;
        if (hit.IsPage()) h.InitializeToPage(hit.BufferInex);
        SetHighlight(h);
        Redraw_Fast(false);
        FMouse->Drag_Start(hit, pt);
        break;
    case emLayout:
        if (!keys.IsEmpty()) break;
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
            if (References().bShowAdjustAWFloatWindow)
                FCommandTable->Run(QStringLiteral("Operation_SetAdjustAWFloatWindowVisible"),
                                   CommandArgs_B(true));
        }
        Redraw_Fast(false);
        break;
    }
}

void TFormVek4Main::OnPaintBoxMouseMove(const TrecVek4ScorePanelEventInfo &AInfo) {
    if (!FActivated || !ScorePanel) return;
    const QPoint pt(AInfo.MouseMove_X, AInfo.MouseMove_Y);
    UpdateCurrBufferPosFromDevicePos(pt, CurrBufferPos);
    UpdateStatusBar_CursorInfo_SymbolInfo();
    UpdateStatusBar_CursorInfo();

    if (bMouseRightButtonDown) {
        const QPoint delta = pt - LastMousePosWhenMouseRightButtonPressed;
        if (!bMouseRightBufferIsDragging && (std::abs(delta.x()) > RightButtonPanThreshold ||
                                             std::abs(delta.y()) > RightButtonPanThreshold)) {
            bMouseRightBufferIsDragging = true;
            // Releasing after a pan opens no menu.
            FMouse->ClearPopMenu();
        }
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
    const bool bDraggingSelection =
        FEditMode == emStandard &&
        FMouse->DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection;
    if (FEditMode == emExtend || (FEditMode == emPage && !bWithinSymbolEdit) || bDraggingSelection) {
        FMouse->Drag_DecideStatus(AInfo.bDragging);
        if (FMouse->DragInfo.DragStatus_IsDragging()) FMouse->Drag_MouseMove(pt);
    } else if (bMouseLeftButtonDown && !bWithinSymbolEdit) {
        // Off the pages the selection stays as it is.
        const TrecVek4CaretPos_Index before = GetCaretPos();
        if (!MoveCaretToDevicePos(pt, true)) return;
        if (!(GetCaretPos() == before) && GetSimpleBuffer())
            PreviewNoteOfBasicIndex(GetSimpleBuffer()->GetCaretEditPos(), false);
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
        return bOnPage ? Qt::OpenHandCursor : Qt::ArrowCursor;
    case emStandard:
        break;
    }
    if (!bOnPage) return Qt::ArrowCursor;
    // With a modifier held the cursor stays as it is.
    if (!ShiftState_KeysOnly(AShift).IsEmpty()) return current;
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    if (FMouse->DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection) return Qt::ArrowCursor;
    if (M && !M->Selection_IsEmpty() && ScoreView_PtInSelection(*M, *ScorePanel, CurrBufferPos.DevicePos))
        return Qt::ArrowCursor;
    return Qt::IBeamCursor;
}

void TFormVek4Main::OnPaintBoxMouseUp(const TrecVek4ScorePanelEventInfo &AInfo) {
    const QPoint pt(AInfo.MouseUp_X, AInfo.MouseUp_Y);
    const bool bRightClick = bMouseRightButtonDown && AInfo.MouseUp_Button == mbRight;
    FMouse->Drag_Finish(pt);
    PreviewNotesOff(false);
    bMouseRightBufferIsDragging = false;
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMadeSelectionWhenLeftButtonPressed = false;
    FMouse->DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    // A right click without a pan opens the mode's menu.
    if (bRightClick) FMouse->PopupScorePanelMenu();
}

void TFormVek4Main::OnScorePanelKeyDown(TrecVek4ScorePanelEventInfo &AInfo) {
    // The key map decides; then the characters the key typed go through the character filter.
    FormKeyDown(AInfo.KeyDown_Key, AInfo.KeyDown_Shift);
    if (!AInfo.KeyDown_Text.isEmpty()) FormKeyPress(AInfo.KeyDown_Text);
}
