// The drag machine of the score view and its context menus. A drag starts at a left press in extend mode
// (anything), page mode (anything) or standard mode (a press in a selection that may become a temporary
// voice); every move derives its kind anew from the keys held and moves the feedback; the release runs the
// drag's command-table entry, then rebuilds and runs the rules check whatever the entry did.

#include "Vek4.Form.Main.Mouse.h"

#include "MyUtils.Windows.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.FormInfo.QueryWhenDraggingAttachmentsTooFar.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Symbol.Lyric.h"

#include <QCursor>
#include <QMenu>

namespace {

// An offset in digit units as the only arguments of an entry.
TVek4CommandArgs OffsetArgs(QPointF AOffsetCoef) {
    // The integer argument is fixed at 0, so the entry's information is all in the floating-point
    // pair.
    return CommandArgs_IF(0, AOffsetCoef);
}

} // namespace

// Positions are relative to their page, so the page index has to match as well as the rectangle: a
// selection on page 0 does not contain the same coordinates on page 1. A point off every page is
// outside the selection.
bool ScoreView_PtInSelection(const TVek4SimpleBuffer &AModel, const TKtScorePanel &APanel, QPoint APoint) {
    const TrecVek4PagePos P = APanel.DevicePosToPagePos(APoint);
    if (!P.IsValid()) return false;
    for (const TrecVek4RectAtPage &R : PageModel_GetSelectionRectArray(AModel))
        if (R.PageIndex == P.PageIndex && R.Rect.contains(P.PosAtPage)) return true;
    return false;
}

// Keeps Shift, Alt and Ctrl and drops anything else the state holds. Comparisons with an exact
// set, such as {ssShift}, depend on this.
TShiftState ShiftState_KeysOnly(TShiftState AShift) {
    TShiftState S;
    for (TShiftStateItem I : {ssShift, ssAlt, ssCtrl})
        if (AShift.Contains(I)) S.Include(I);
    return S;
}

// Each service forwards to the model it is given and captures nothing, so the set stays usable
// when the form's model is replaced.
TVek4MainFormMouseServices TVek4MainFormMouseServices::Default() {
    TVek4MainFormMouseServices S;
    S.RulesCheck = [](TVek4SimpleBuffer &M, bool bForOnlineCheck) { M.RulesCheck(bForOnlineCheck); };
    S.RulesCheck_TooFar_SingleSymbol = [](const TVek4SimpleBuffer &M, int32_t AAttach, QPointF ADeltaCoef) {
        // The check fills in details of the finding, but the drag needs just the yes or no, so
        // Item is dropped.
        TrecVek4RulesCheckItem_TooFar Item;
        return M.RulesCheck_TooFar_SingleSymbol(AAttach, ADeltaCoef, Item);
    };
    S.Lyric_GetOverlayLyricArray = [](const TVek4SimpleBuffer &M, int32_t ALyric) {
        return M.Lyric_GetOverlayLyricArray(ALyric);
    };
    S.Lyric_GetLyricText_FromLyric = [](const TVek4SimpleBuffer &M, int32_t ALyric) {
        // A symbol that is not a syllable gives an empty text instead of a null access.
        auto *L = dynamic_cast<TVek4SymbolLyric *>(M.Attach_GetSymbol(ALyric));
        return L ? L->GetPureDataPtr()->GetLyricText() : QString();
    };
    return S;
}

// The menus are children of the form, which therefore deletes them; the empty destructor below
// relies on that. They are created without items here.
TVek4MainFormMouse::TVek4MainFormMouse(TFormVek4Main &AForm) : FForm(AForm) {
    for (QMenu *&Menu : PopupMenu_EditModes)
        Menu = new QMenu(&FForm);
    // The menus open on the right button's release, not where the toolkit would open them.
    if (FForm.ScorePanel) FForm.ScorePanel->PaintBox->setContextMenuPolicy(Qt::PreventContextMenu);
    // Has to follow the loop above, since it copies one of the pointers just created into
    // FScorePanelPopupMenu.
    UpdatePopMenu();

    TVek4CommandTable &T = FForm.CommandTable();
    // The commands a press, a drag or a double click runs, empty until their commands exist.
    for (const char *Id :
         {"CanChangeAttachmentsSymbolAttachTo", "ContinuePastesMode_PasteToHighlight",
          "Operation_SetAdjustAWFloatWindowVisible", "Operation_ProcessAttachmentsOfSelectingAreaMode",
          "Operation_DraggingSelectionBecomeAttachBranch",
          "Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo",
          "Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo",
          "Operation_Drag_DuplicatingAttachmentsSymbol_Highlight", "Operation_Drag_ResizingLineSymbol",
          "Operation_Drag_MovingLyric_Highlight", "Operation_Drag_MovingPageSymbol_Highlight",
          "Operation_Drag_DuplicatingPageSymbol_Highlight"})
        T.Declare(QString::fromLatin1(Id));
    for (const QString &Id : DblClick_EntryIds())
        T.Declare(Id);
}

TVek4MainFormMouse::~TVek4MainFormMouse() = default;

// FShiftStateSource, when set, takes the place of the real keyboard. Both sources pass through the
// same filter, so callers see the same form of state either way.
TShiftState TVek4MainFormMouse::GetShiftState() const {
    return ShiftState_KeysOnly(FShiftStateSource ? FShiftStateSource()
                                                 : ShiftStateFromQt(TKtMyUtilsWindows::GetShiftState()));
}

// Asked of the form on every call and not cached, because a command may change which model the
// form holds. The result can be null.
TVek4SimpleBuffer *TVek4MainFormMouse::Model() const {
    return FForm.GetSimpleBuffer();
}

bool TVek4MainFormMouse::RunEntry(const QString &AId, const TVek4CommandArgs &AArgs) {
    return FForm.CommandTable().Run(AId, AArgs);
}

// ---------------------------------------------------------------------------------------------------
// What is dragged

bool TVek4MainFormMouse::Drag_IsAttachments() const {
    const TVek4SimpleBuffer *M = Model();
    const TrecVek4SymbolBufferIndex I = DragInfo.GetDraggingSymbolBufferIndex();
    // The order of the tests matters: BufferInex means a place in the attach buffer only once
    // IsAttach has said so, and the model is tested before it is used.
    return M && I.IsAttach() && M->Attach_IsAttachments(I.BufferInex);
}

bool TVek4MainFormMouse::Drag_IsLineSymbol() const {
    const TVek4SimpleBuffer *M = Model();
    if (!M || !Drag_IsAttachments()) return false;
    // Required by the call as an output; whether the line is vertical makes no difference here.
    bool bVert = false;
    return TVek4SimpleBuffer::Attachments_IsLineSymbol(
        M->GetSymbolFromSymbolBufferIndex(DragInfo.GetDraggingSymbolBufferIndex()), bVert);
}

bool TVek4MainFormMouse::Drag_IsAttachBranch() const {
    const TVek4SimpleBuffer *M = Model();
    const TrecVek4SymbolBufferIndex I = DragInfo.GetDraggingSymbolBufferIndex();
    return M && I.IsAttach() && M->Attach_IsAttachBranch(I.BufferInex);
}

bool TVek4MainFormMouse::Drag_IsLyric() const {
    const TVek4SimpleBuffer *M = Model();
    const TrecVek4SymbolBufferIndex I = DragInfo.GetDraggingSymbolBufferIndex();
    return M && I.IsAttach() && M->Attach_IsLyric(I.BufferInex);
}

bool TVek4MainFormMouse::Drag_IsPageSymbol() const {
    const TVek4SimpleBuffer *M = Model();
    const TrecVek4SymbolBufferIndex I = DragInfo.GetDraggingSymbolBufferIndex();
    return M && I.IsPage() && M->PageBuffer_GetSymbol(I.BufferInex) != nullptr;
}

// The branch test comes before the attachments test, so a symbol that passes both counts as a
// branch. This kind, together with the drag status, selects the feedback during the move and the
// entry at the release, so a change here affects both.
TVek4DragSymbolKind TVek4MainFormMouse::Drag_GetSymbolKind() const {
    // Attachments are dragged where they are highlighted, page symbols likewise: a press in page mode that
    // hits an attachment drags nothing but an area.
    switch (FForm.GetEditMode()) {
    case emExtend:
        if (Drag_IsAttachBranch()) return dskAttachBranch;
        if (Drag_IsAttachments()) return dskAttachments;
        if (Drag_IsLyric()) return dskLyric;
        break;
    case emPage:
        if (Drag_IsPageSymbol()) return dskPageSymbol;
        break;
    default:
        break;
    }
    return dskOther;
}

// How far the feedback rectangle has travelled, in digit units. It compares top-left corners and
// not mouse positions: a rectangle that went from (100, 50) to (130, 50) gives a device step of 30
// to the right, which the panel turns into view units before the last conversion. Without a panel
// the offset is zero.
QPointF TVek4MainFormMouse::Drag_GetOffsetCoefDelta() const {
    if (!FForm.ScorePanel) return QPointF();
    return PointToDigitCoef(FForm.ScorePanel->GetViewOffsetFromTwoDevicePts(
        DragInfo.GetSymbolRectOfStart().topLeft(), DragInfo.GetSymbolRectOfNow().topLeft()));
}

// ---------------------------------------------------------------------------------------------------
// The drag's steps

void TVek4MainFormMouse::Drag_Start(const TrecVek4SymbolBufferIndex &AIndex, QPoint APoint) {
    DragInfo.SetToDefault();
    ShowFeedback();
    TVek4SimpleBuffer *M = Model();
    // A press off every page starts nothing, not even an area.
    if (!M || !M->DevicePosToPagePos(APoint).IsValid()) return;
    // The indexes stored below hold for the present model only. Drag_Finish compares this count
    // and runs no command if the score was rebuilt in between.
    FRebuildCountAtDragStart = FForm.ABCSynRichEdit->GetRebuildCount();
    TrecVek4DragInfo_MouseDown &D = DragInfo.MouseDown;
    DragInfo.Status = dsBefore;
    D.MousePos = APoint;
    // Must be stored before the switch: the Drag_Is... tests there ask DragInfo, which was reset a
    // moment ago, about the dragged symbol.
    D.SymbolBufferIndex = AIndex;
    // -1 stands for no symbol attached to, as with a press on empty paper or on a page symbol.
    D.BasicIndexAttachTo = AIndex.IsAttach() ? M->Attach_GetBasicIndex(AIndex.BufferInex) : -1;
    switch (FForm.GetEditMode()) {
    case emExtend:
        if (Drag_IsAttachments() || Drag_IsLyric()) {
            D.SymbolRect = M->GetDeviceRectOfSymbol(AIndex);
            D.AttachLine.Pt_from = M->GetDevicePosOfBasicSymbolRefPt(D.BasicIndexAttachTo);
            D.AttachLine.Pt_To = M->GetDevicePosOfAttachSymbolRefPt(AIndex.BufferInex);
        }
        break;
    case emPage:
        if (Drag_IsPageSymbol()) D.SymbolRect = M->GetDeviceRectOfSymbol(AIndex);
        break;
    case emStandard: {
        QRect Bounds;
        QPoint FirstRefPt;
        if (M->DraggingSelctionBecomeAttachBranch_GetSelectionInfo(Bounds, FirstRefPt)) {
            // The whole selection is dragged, so its first symbol replaces the one under the
            // mouse. If the model offers no such selection, the pressed symbol's index stays and
            // the rectangle and line keep their defaults.
            D.SymbolBufferIndex.InitializeToBasic(M->Selection_GetBasicRange().StartIndex);
            D.SymbolRect = Bounds;
            D.AttachLine.Pt_from = FirstRefPt;
            // Both ends start at the same point, giving a line of no length. Later moves shift
            // this end by the mouse offset and put the other at the note found.
            D.AttachLine.Pt_To = FirstRefPt;
        }
        break;
    }
    case emLayout:
        break;
    }
}

// Reads the keys afresh at each call, so pressing or letting go of a key in mid-drag can change
// its kind. The grip position matters for line symbols alone; other symbols pass 0.
void TVek4MainFormMouse::Drag_DecideStatus(bool bDragging) {
    const int32_t LinePos = Drag_IsLineSymbol() ? DragInfo.GetDragPosForLineSymbolWhenStart() : 0;
    DragInfo.Drag_DecideStatus(FForm.bMouseLeftButtonDown, bDragging, Drag_GetSymbolKind(), LinePos,
                               GetShiftState());
}

// The order of the steps is fixed. The mouse position comes first because the offsets are taken
// from it; then the symbol to hang on, which the rectangle of a copy needs; then the rectangle,
// whose offset the attach line needs; and last the display of the result.
void TVek4MainFormMouse::Drag_MouseMove(QPoint APoint) {
    DragInfo.MouseMove.MousePos = APoint;
    // Where the attachment's own reference point goes, not the mouse.
    Drag_UpdateBasicIndexAttachToNow(DragInfo.MouseDown.AttachLine.Pt_To + DragInfo.GetMousePosOffset());
    Drag_UpdateSymbolRectFeedback();
    Drag_UpdateAttachLineFeedback();
    ShowFeedback();
}

void TVek4MainFormMouse::Drag_UpdateBasicIndexAttachToNow(QPoint APoint) {
    const TVek4SimpleBuffer *M = Model();
    if (!M) return;
    const TVek4DragSymbolKind K = Drag_GetSymbolKind();
    const bool bAttachments = K == dskAttachBranch || K == dskAttachments;
    const bool bSelection = DragInfo.Status == dsSelectionToBranch;
    const bool bMovingBranch = K == dskAttachBranch && DragInfo.DragStatus_IsMovingWithChangingAttachTo();
    // Looks for a new symbol only in the drags that may change it: a selection becoming a branch,
    // a copy, a moved syllable, or a move that changes the attachment. Other drags leave the
    // target as it is.
    if (!(bSelection || (bAttachments && DragInfo.DragStatus_IsDuplicating()) ||
          (K == dskLyric && DragInfo.DragStatus_IsMoving()) ||
          (bAttachments && DragInfo.DragStatus_IsMovingWithChangingAttachTo())))
        return;
    // A temporary voice hangs on notes only.
    const int32_t Index = bSelection || bMovingBranch ? M->DevicePosToBasicIndex_NoteOnly(APoint)
                                                      : M->DevicePosToBasicIndex(APoint, false, true);
    // A miss falls back on the symbol of the press: with 12 at the start, a hit on 15 gives 15 and
    // a result of -1 gives 12 again.
    DragInfo.MouseMove.BasicIndexAttachTo = Index >= 0 ? Index : DragInfo.MouseDown.BasicIndexAttachTo;
}

void TVek4MainFormMouse::Drag_UpdateSymbolRectFeedback() {
    const TVek4SimpleBuffer *M = Model();
    if (!M) return;
    const TVek4DragSymbolKind K = Drag_GetSymbolKind();
    const bool bAttachments = K == dskAttachBranch || K == dskAttachments;
    if (DragInfo.DragStatus_IsSelectingArea()) {
        DragInfo.GetSymbolRectBetweenDownAndNow();
    } else if (bAttachments && DragInfo.DragStatus_IsDuplicating()) {
        const int32_t Old = DragInfo.MouseDown.BasicIndexAttachTo,
                      New = DragInfo.MouseMove.BasicIndexAttachTo;
        // Over its own symbol the copy follows the mouse freely; over another one it snaps to that
        // symbol.
        if (New == Old) {
            DragInfo.GetSymbolRectNowByTranslateSymbolRectStart();
        } else if (M->Basic_GetSymbol(Old) && M->Basic_GetSymbol(New)) {
            // The copy sits at the new symbol as the original sits at its own.
            DragInfo.MouseMove.SymbolRect = DragInfo.GetSymbolRectOfStart().translated(
                M->GetDevicePosOfBasicSymbolRefPt(New) - M->GetDevicePosOfBasicSymbolRefPt(Old));
        }
    } else if ((bAttachments && DragInfo.DragStatus_IsMoving()) || DragInfo.Status == dsSelectionToBranch ||
               (K == dskPageSymbol &&
                (DragInfo.DragStatus_IsMoving() || DragInfo.DragStatus_IsDuplicating()))) {
        DragInfo.GetSymbolRectNowByTranslateSymbolRectStart();
    } else if (bAttachments && DragInfo.DragStatus_IsResizing()) {
        // Worked on as a copy and stored back after the length has been converted from device to
        // view distance, so the release can pass LengthDelta on without converting it again.
        TrecVek4SymbolResizeInfo R = DragInfo.MouseMove.ResizeInfo;
        if (DragInfo.UpdateSymbolRectNow_ForResizingLineSymbol(R) && FForm.ScorePanel) {
            R.LengthDelta = FForm.ScorePanel->GetViewDistanceFromDeviceDistance(R.LengthDelta);
            DragInfo.MouseMove.ResizeInfo = R;
        }
    }
    // A lyric syllable shows only where it would hang.
}

void TVek4MainFormMouse::Drag_UpdateAttachLineFeedback() {
    const TVek4SimpleBuffer *M = Model();
    TrecVek4Line &L = DragInfo.MouseMove.AttachLine;
    // Reset before anything else, so every early return below leaves the default line, which
    // Drag_GetFeedback reads as no line to draw.
    L.SetToDefault();
    if (!M) return;
    const TVek4DragSymbolKind K = Drag_GetSymbolKind();
    const bool bAttachments = K == dskAttachBranch || K == dskAttachments;
    const bool bLyric = K == dskLyric && DragInfo.DragStatus_IsMoving();
    if (!(bLyric || DragInfo.Status == dsSelectionToBranch ||
          (bAttachments && (DragInfo.DragStatus_IsMoving() || DragInfo.DragStatus_IsDuplicating()))))
        return;
    const TrecVek4Line &Start = DragInfo.MouseDown.AttachLine;
    // A move that keeps its symbol leaves this end of the line where it was at the press, so no
    // symbol has to be looked up.
    if (bAttachments && DragInfo.DragStatus_IsMoving() &&
        !DragInfo.DragStatus_IsMovingWithChangingAttachTo()) {
        L.Pt_from = Start.Pt_from;
    } else {
        // No symbol to hang on, no line.
        if (!M->Basic_GetSymbol(DragInfo.MouseMove.BasicIndexAttachTo)) return;
        L.Pt_from = M->GetDevicePosOfBasicSymbolRefPt(DragInfo.MouseMove.BasicIndexAttachTo);
    }
    // A syllable's rectangle does not move, so its end of the line stays put. Otherwise the end
    // travels with the rectangle: (200, 80) with an offset of (15, -5) becomes (215, 75).
    L.Pt_To = bLyric ? Start.Pt_To : Start.Pt_To + DragInfo.GetOffsetOfSymbolRect();
}

TrecVek4DragFeedback TVek4MainFormMouse::Drag_GetFeedback() const {
    TrecVek4DragFeedback F;
    // The default feedback returned here is also what wipes the display: Drag_Start and
    // Drag_Finish reset DragInfo and then call ShowFeedback.
    if (!DragInfo.DragStatus_IsDragging()) return F;
    F.Rect = DragInfo.GetSymbolRectOfNow();
    const TrecVek4Line &L = DragInfo.MouseMove.AttachLine;
    F.bLine = !(L == TrecVek4Line());
    if (F.bLine) F.Line = QLine(L.Pt_from, L.Pt_To);
    F.bDuplicateCross = DragInfo.DragStatus_IsDuplicating();
    return F;
}

void TVek4MainFormMouse::ShowFeedback() {
    if (FForm.ScorePanel) FForm.ScorePanel->SetDragFeedback(Drag_GetFeedback());
}

// ---------------------------------------------------------------------------------------------------
// The release

void TVek4MainFormMouse::Drag_Finish(QPoint APoint) {
    // A release without a recorded press does nothing, not even the redraw and rules check below.
    // The flag is cleared at the very end, so a second release is ignored as well.
    if (!FForm.bMouseLeftButtonDown) return;
    // Read before any command runs, so the entry gets the keys as they were at the release even if
    // a dialog opens in between.
    const TShiftState Keys = GetShiftState();
    TVek4SimpleBuffer *M = Model();
    TKtScorePanel *Panel = FForm.ScorePanel;
    if (!DragInfo.DragStatus_IsDragging()) {
        // A click inside the selection that did not move its end collapses it to the clicked place.
        if (M && Panel && !M->Selection_IsEmpty() && !FForm.bMadeSelectionWhenLeftButtonPressed &&
            ScoreView_PtInSelection(*M, *Panel, APoint))
            FForm.MoveCaretToDevicePos(APoint, false);
    } else if (M && Panel && Panel->PaintBox->rect().contains(APoint) &&
               FForm.ABCSynRichEdit->GetRebuildCount() == FRebuildCountAtDragStart) {
        // Released outside the view, or over a model built since the press (whose indexes may name other
        // symbols or none): the drag just ends.
        Drag_RunCommand(Keys);
    }
    // Reset only after the command, which takes its target, rectangle and offsets from DragInfo.
    DragInfo.SetToDefault();
    ShowFeedback();
    FForm.Redraw(false);
    // Fetched again because the command may have changed the form's model; the pointer taken at
    // the top must not be used from here on.
    if ((M = Model())) Services.RulesCheck(*M, false);
    FForm.bMouseLeftButtonDown = false;
}

// Relies on Drag_Finish having checked that there is a model and that it was not rebuilt since the
// press, so M is used without a test. D refers to DragInfo itself and is not a copy. The two
// statuses that do not depend on the symbol kind are dealt with first, since for them
// Drag_GetSymbolKind would not describe what is dragged.
void TVek4MainFormMouse::Drag_RunCommand(TShiftState AKeys) {
    TVek4SimpleBuffer *M = Model();
    const TrecVek4DragInfo &D = DragInfo;
    if (D.DragStatus_IsSelectingArea()) {
        const TrecVek4RectAtPage R = M->DeviceRectToPageRect_ForSelectingArea(D.GetSymbolRectOfNow());
        if (R.IsValid())
            RunEntry(QStringLiteral("Operation_ProcessAttachmentsOfSelectingAreaMode"),
                     CommandArgs_FromRectAtPage(R));
        return;
    }
    if (D.Status == dsSelectionToBranch) {
        const int32_t Target = D.MouseMove.BasicIndexAttachTo;
        const TVek4Symbol *S = M->Basic_GetSymbol(Target);
        // The drop place is the first symbol's reference point moved by the mouse offset: from
        // (300, 200), a mouse movement of (40, -10) gives (340, 190), which is then located on its
        // page.
        const TrecVek4PagePos P =
            M->DevicePosToPagePos(D.MouseDown.AttachLine.Pt_from + D.GetMousePosOffset());
        // Without a note to hang on or a page under the drop place there is no offset to compute,
        // so the selection stays as it is.
        if (!S || !P.IsValid()) return;
        // Where the first selected symbol was dropped, from the note it will hang on.
        RunEntry(QStringLiteral("Operation_DraggingSelectionBecomeAttachBranch"),
                 CommandArgs_IF(Target, PointToDigitCoef(P.PosAtPage - S->GetPos())));
        return;
    }
    switch (Drag_GetSymbolKind()) {
    case dskAttachBranch:
    case dskAttachments:
        if (D.DragStatus_IsMoving()) {
            Drag_Finish_MovingAttachments();
        } else if (D.DragStatus_IsDuplicating()) {
            const int32_t Target = D.MouseMove.BasicIndexAttachTo;
            // A copy hung on another symbol keeps the offset the original has at its own.
            QPointF Coef = M->Attach_GetOffsetCoef(D.GetDraggingSymbolBufferIndex().BufferInex);
            // With a stored offset of 2.0 and a drag of 1.5, a copy on the same symbol gets 3.5
            // and so lands where it was dropped. On another symbol it gets 2.0, matching the
            // snapped rectangle shown during the drag.
            if (Target == D.MouseDown.BasicIndexAttachTo) Coef += Drag_GetOffsetCoefDelta();
            RunEntry(QStringLiteral("Operation_Drag_DuplicatingAttachmentsSymbol_Highlight"),
                     CommandArgs_IF(Target, Coef));
        } else if (D.DragStatus_IsResizing() && D.MouseMove.ResizeInfo.IsValid()) {
            // The entry expects the kind of resizing as its integer and the change in length as
            // its first floating-point value. An invalid resize info runs nothing.
            TVek4CommandArgs A = CommandArgs_I(D.MouseMove.ResizeInfo.ResizeType);
            A.F[0] = D.MouseMove.ResizeInfo.LengthDelta;
            RunEntry(QStringLiteral("Operation_Drag_ResizingLineSymbol"), A);
        }
        break;
    case dskLyric:
        // The one entry here that also receives the keys, packed into its second integer. There is
        // no copying or resizing of a syllable, so other statuses run nothing.
        if (D.DragStatus_IsMoving())
            RunEntry(QStringLiteral("Operation_Drag_MovingLyric_Highlight"),
                     CommandArgs_I(D.MouseMove.BasicIndexAttachTo, AKeys.ToInteger()));
        break;
    case dskPageSymbol: {
        const bool bMove = D.DragStatus_IsMoving(), bCopy = D.DragStatus_IsDuplicating();
        // Taken from the rectangle as last shown, not from the mouse, so the symbol lands where
        // the feedback was. A move and a copy pass the same position and differ only in the entry;
        // an invalid position runs neither.
        const TrecVek4PagePos P = M->GetNewPagePos_ForPageSymbol(D.GetSymbolRectOfNow());
        if ((bMove || bCopy) && P.IsValid())
            RunEntry(bMove ? QStringLiteral("Operation_Drag_MovingPageSymbol_Highlight")
                           : QStringLiteral("Operation_Drag_DuplicatingPageSymbol_Highlight"),
                     CommandArgs_FromPagePos(P));
        break;
    }
    case dskOther:
        break;
    }
}

// Decides which of the two move entries runs. Both get the complete new offset, the stored one
// plus the dragged distance, so a stored 1.0 and a drag of 0.5 are passed as 1.5. The distance
// check gets the dragged part alone.
void TVek4MainFormMouse::Drag_Finish_MovingAttachments() {
    TVek4SimpleBuffer *M = Model();
    const int32_t Attach = DragInfo.GetDraggingSymbolBufferIndex().BufferInex;
    const QPointF Delta = Drag_GetOffsetCoefDelta();
    const TVek4CommandArgs NewCoef = OffsetArgs(M->Attach_GetOffsetCoef(Attach) + Delta);
    const QString WithChange =
        QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo");
    const QString NoChange =
        QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo");
    // A move that already changes the attachment skips the distance check and its question, since
    // the user has made that choice with the drag itself.
    if (DragInfo.DragStatus_IsMovingWithChangingAttachTo()) {
        RunEntry(WithChange, NewCoef);
        return;
    }
    if (!Services.RulesCheck_TooFar_SingleSymbol(*M, Attach, Delta)) {
        RunEntry(NoChange, NewCoef);
        return;
    }
    // Too far from its symbol: the user says whether it hangs on the nearest note, keeps its symbol, or
    // stays where it was (also on Esc).
    TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar Info;
    Info.SetToDefault();
    // False means the dialog was not confirmed. Returning without an entry leaves the model
    // untouched, and Drag_Finish then clears the feedback. A confirmed value other than 0 or 1
    // likewise runs nothing.
    if (!FForm.EditorHost().ShowDialog_QueryWhenDraggingAttachmentsTooFar(Info)) return;
    if (Info.Value == 0)
        RunEntry(WithChange, NewCoef);
    else if (Info.Value == 1)
        RunEntry(NoChange, NewCoef);
}

// ---------------------------------------------------------------------------------------------------
// Context menus

void TVek4MainFormMouse::UpdatePopMenu() {
    // The score-text page keeps its own menu.
    if (FForm.PageControlIsABCText()) return;
    const TVek4EditMode Mode = FForm.GetEditMode();
    // The edit mode serves directly as the index into PopupMenu_EditModes, so the order of the
    // modes and of the menus must agree. The comparison keeps a mode beyond emLayout from reading
    // past them.
    if (Mode <= emLayout) FScorePanelPopupMenu = PopupMenu_EditModes[Mode];
}

// Drops the pointer only. The menu itself lives on in PopupMenu_EditModes, and UpdatePopMenu can
// put it back.
void TVek4MainFormMouse::ClearPopMenu() {
    if (FForm.PageControlIsScore() && FForm.GetEditMode() <= emLayout) FScorePanelPopupMenu = nullptr;
}

// Opens nothing when the pointer was cleared or the menu has no items yet. popup() does not wait
// for a choice, so code after this call runs while the menu is still open.
void TVek4MainFormMouse::PopupScorePanelMenu() {
    if (FScorePanelPopupMenu && !FScorePanelPopupMenu->isEmpty()) FScorePanelPopupMenu->popup(QCursor::pos());
}
