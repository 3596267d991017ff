/*
 * Turns a mouse press and the latest mouse position into a kind of drag and a feedback rectangle.
 * Drag_DecideStatus picks the status from the button, the drag judgement and the press, and only
 * for a pressed symbol goes on to the table lookup by kind and keys. The move and resize functions
 * then read that status, so it has to be decided, and MouseMove.MousePos set, before they run.
 * Each rectangle is computed from the press record and not from the previous move, so nothing
 * accumulates while the mouse goes back and forth.
 */
#include "Vek4.Form.Main.DragInfo.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A line symbol is never pulled shorter than this.
constexpr int32_t MinLineSymbolLength = 6;

// The column of the keys held: none, Shift, Alt, Shift+Alt, Ctrl, Ctrl+Shift, any other set.
int32_t KeysColumn(TShiftState AKeys) {
    const bool S = AKeys.Contains(ssShift), A = AKeys.Contains(ssAlt), C = AKeys.Contains(ssCtrl);
    // Shift adds 1 and Alt adds 2, so Shift+Alt lands in column 3. Ctrl+Alt, with or without
    // Shift, ends in column 6.
    if (!C) return (S ? 1 : 0) + (A ? 2 : 0);
    if (!A) return S ? 5 : 4;
    return 6;
}

using TKeysRow = std::array<TVek4DragStatus, 7>;

// A temporary voice follows the note it is dragged to unless Alt is held; other attachments keep their
// basic symbol unless Alt is held; Ctrl copies.
constexpr TKeysRow RowAttachBranch = {dsMoveAny2,     dsMoveLimit2,     dsMoveAny, dsMoveLimit,
                                      dsDuplicateAny, dsDuplicateLimit, dsMoveAny};
constexpr TKeysRow RowAttachments = {dsMoveAny,      dsMoveLimit,      dsMoveAny2, dsMoveLimit2,
                                     dsDuplicateAny, dsDuplicateLimit, dsMoveAny};
constexpr TKeysRow RowPageSymbol = {dsMoveAny,      dsMoveLimit,      dsMoveAny, dsMoveAny,
                                    dsDuplicateAny, dsDuplicateLimit, dsMoveAny};

// QRect::right() is x + width - 1; this is the edge just past the last pixel, so the edge minus x
// gives the width again: x 10 and width 5 give 15.
int32_t RectRight(const QRect &R) {
    return R.x() + R.width();
}
int32_t RectBottom(const QRect &R) {
    return R.y() + R.height();
}

} // namespace

bool Drag_StatusFromSymbolAndKeys(TVek4DragSymbolKind AKind, int32_t ADragPosForLineSymbol, TShiftState AKeys,
                                  TVek4DragStatus &AStatus) {
    const int32_t Column = KeysColumn(AKeys);
    switch (AKind) {
    case dskAttachBranch:
    case dskAttachments:
        // An end of a line symbol is pulled whatever the keys.
        if (ADragPosForLineSymbol >= 1 && ADragPosForLineSymbol <= 4) {
            // Positions 1 to 4 map to the resize statuses by ordinal, so left, right, top and
            // bottom must stay adjacent and in this order in the enum: position 3 gives
            // dsResizeToTop.
            AStatus = TVek4DragStatus(dsResizeToLeft + ADragPosForLineSymbol - 1);
            return true;
        }
        AStatus = (AKind == dskAttachBranch ? RowAttachBranch : RowAttachments)[size_t(Column)];
        return true;
    case dskLyric:
        AStatus = dsMoveAny;
        return true;
    case dskPageSymbol:
        AStatus = RowPageSymbol[size_t(Column)];
        return true;
    case dskOther:
        break;
    }
    return false;
}

void TrecVek4DragInfo::SetToDefault() {
    Status = dsNone;
    MouseDown.SetToDefault();
    MouseMove.SetToDefault();
}

QPoint TrecVek4DragInfo::Drag_GetNewDeltaWhenIsLimited(QPoint ADelta) {
    // A tie goes to the vertical axis: (5, 5) gives (0, 5), while (-7, 3) gives (-7, 0).
    if (std::abs(ADelta.y()) < std::abs(ADelta.x())) return QPoint(ADelta.x(), 0);
    return QPoint(0, ADelta.y());
}

void TrecVek4DragInfo::GetSymbolRectBetweenDownAndNow() {
    const QPoint A = MouseDown.MousePos, B = MouseMove.MousePos;
    const QPoint TL(std::min(A.x(), B.x()), std::min(A.y(), B.y()));
    const QPoint BR(std::max(A.x(), B.x()), std::max(A.y(), B.y()));
    MouseMove.SymbolRect = QRect(TL, QSize(BR.x() - TL.x(), BR.y() - TL.y()));
}

bool TrecVek4DragInfo::GetSymbolRectNowByTranslateSymbolRectStart() {
    QPoint Delta = GetMousePosOffset();
    // A limited copy keeps to one axis as a limited move does.
    if (DragStatus_IsMovingLimited() || Status == dsDuplicateLimit)
        Delta = Drag_GetNewDeltaWhenIsLimited(Delta);
    MouseMove.SymbolRect = MouseDown.SymbolRect.translated(Delta);
    return true;
}

int32_t TrecVek4DragInfo::GetDragPosForLineSymbolWhenStart() const {
    const QRect &R = MouseDown.SymbolRect;
    if (R.isEmpty()) return 0;
    const QPoint &P = MouseDown.MousePos;
    // A square counts as horizontal. With x 100 and width 80 the quarter is 20: a press at x 119
    // gives 1, 161 gives 2, and 120 to 160 is the middle. The y coordinate plays no part here.
    if (R.width() >= R.height()) {
        const float Q = float(R.width()) / 4;
        if (float(P.x()) < float(R.x()) + Q) return 1;
        if (float(P.x()) > float(RectRight(R)) - Q) return 2;
        return 0;
    }
    const float Q = float(R.height()) / 4;
    if (float(P.y()) < float(R.y()) + Q) return 3;
    if (float(P.y()) > float(RectBottom(R)) - Q) return 4;
    return 0;
}

bool TrecVek4DragInfo::UpdateSymbolRectNow_ForResizingLineSymbol(TrecVek4SymbolResizeInfo &AResizeInfo) {
    const QRect &R = MouseDown.SymbolRect;
    if (R.isEmpty()) return false;
    const QPoint D = GetMousePosOffset();
    // The new length, never below the floor; the length change is what the rectangle shows, so the line
    // the command makes is never shorter than the floor either.
    const auto Floored = [](int32_t ALength) { return std::max(ALength, MinLineSymbolLength); };
    QRect N = R;
    switch (Status) {
    case dsResizeToLeft: {
        if (R.width() < MinLineSymbolLength) return false;
        // A line of 100 pixels whose left end is pulled 30 to the right becomes 70 and reports
        // -30; pulled by 200 it stops at 6 and reports -94. setLeft keeps the right edge where it
        // was.
        const int32_t W = Floored(R.width() - D.x());
        N.setLeft(RectRight(R) - W);
        AResizeInfo.Initialize(srtToLeft, float(W - R.width()));
        break;
    }
    case dsResizeToRight: {
        const int32_t W = Floored(R.width() + D.x());
        N.setWidth(W);
        AResizeInfo.Initialize(srtToRight, float(W - R.width()));
        break;
    }
    case dsResizeToTop: {
        if (R.height() < MinLineSymbolLength) return false;
        const int32_t H = Floored(R.height() - D.y());
        N.setTop(RectBottom(R) - H);
        AResizeInfo.Initialize(srtToTop, float(H - R.height()));
        break;
    }
    case dsResizeToBottom: {
        const int32_t H = Floored(R.height() + D.y());
        N.setHeight(H);
        AResizeInfo.Initialize(srtToBottom, float(H - R.height()));
        break;
    }
    default:
        return false;
    }
    MouseMove.SymbolRect = N;
    return true;
}

void TrecVek4DragInfo::Drag_DecideStatus(bool bLeftButtonDown, bool bDragging, TVek4DragSymbolKind AKind,
                                         int32_t ADragPosForLineSymbol, TShiftState AKeys) {
    // Once the button has been seen up, later moves cannot revive the drag; Status has to be
    // changed outside this function first.
    if (Status == dsNone) return;
    if (!bLeftButtonDown) {
        Status = dsNone;
        return;
    }
    if (!bDragging) {
        Status = dsBefore;
        return;
    }
    if (DraggingSelectionBecomeAttachBranch_bMousePressedInSelection) {
        Status = dsSelectionToBranch;
        return;
    }
    if (MouseDown.SymbolBufferIndex.IsInvalid()) {
        Status = dsNoSymbol;
        return;
    }
    TVek4DragStatus S;
    // For dskOther the lookup fails and leaves S unset, so S may be read only on success and the
    // old status is kept.
    if (Drag_StatusFromSymbolAndKeys(AKind, ADragPosForLineSymbol, AKeys, S)) Status = S;
}
