#pragma once
// A drag on the score view as a record: what the press hit and where, what the latest move makes of it, and
// the kind of drag, which every move derives anew from the keys held at that moment. Everything is in device
// pixels of the score view's paint box and free of any window, so each rule is a table in the tests.

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

// The kind of drag; the ordinals are the record's.
enum TVek4DragStatus : uint8_t {
    dsNone,              // no button down
    dsBefore,            // the button is down, the mouse has not moved far enough yet
    dsNoSymbol,          // selecting an area
    dsSelectionToBranch, // the standard-mode selection dragged to become a temporary voice
    dsMoveAny,
    dsMoveLimit, // the move kept to the axis it mostly goes along
    dsMoveAny2,  // moves that may change the basic symbol the attachment hangs on
    dsMoveLimit2,
    dsResizeToLeft, // a line symbol pulled at one end
    dsResizeToRight,
    dsResizeToTop,
    dsResizeToBottom,
    dsDuplicateAny,
    dsDuplicateLimit
};

// Two device points.
struct TrecVek4Line {
    QPoint Pt_from;
    QPoint Pt_To;

    void SetToDefault() { *this = TrecVek4Line(); }
    friend bool operator==(const TrecVek4Line &, const TrecVek4Line &) = default;
};

// The state at the press.
struct TrecVek4DragInfo_MouseDown {
    QPoint MousePos;
    // The symbol pressed; invalid for none.
    TrecVek4SymbolBufferIndex SymbolBufferIndex;
    // Its device rectangle; empty when the drag has no rectangle of its own.
    QRect SymbolRect;
    // The basic symbol the pressed attachment hangs on; -1 none.
    int32_t BasicIndexAttachTo = -1;
    // From the reference point of that basic symbol to the reference point of the attachment.
    TrecVek4Line AttachLine;

    void SetToDefault() { *this = TrecVek4DragInfo_MouseDown(); }
};

// The state at the latest move.
struct TrecVek4DragInfo_MouseMove {
    QPoint MousePos;
    // The basic symbol the drag would attach to now; -1 none.
    int32_t BasicIndexAttachTo = -1;
    // The feedback rectangle and attach line now.
    QRect SymbolRect;
    TrecVek4Line AttachLine;
    // The pending resize of a line symbol: device pixels until the window turns it into millimetres.
    TrecVek4SymbolResizeInfo ResizeInfo;

    void SetToDefault() { *this = TrecVek4DragInfo_MouseMove(); }
};

// What the dragged symbol is, for the table of drag kinds.
enum TVek4DragSymbolKind : uint8_t {
    dskOther,        // no drag of its own: the status stays as it was
    dskAttachBranch, // a temporary voice of the ".Attachments" section
    dskAttachments,  // any other ".Attachments" item
    dskLyric,        // a lyric syllable
    dskPageSymbol    // a memo or title block of the ".Page" section
};

// The kind of drag by the dragged symbol, where a line symbol was pressed (GetDragPosForLineSymbolWhenStart;
// 0 for anything but a line symbol) and the keys held (Shift, Alt, Ctrl; other members are ignored). False
// for a symbol without a drag of its own.
bool Drag_StatusFromSymbolAndKeys(TVek4DragSymbolKind AKind, int32_t ADragPosForLineSymbol, TShiftState AKeys,
                                  TVek4DragStatus &AStatus);

struct TrecVek4DragInfo {
    // The press fell inside a standard-mode selection that may become a temporary voice.
    bool DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    TVek4DragStatus Status = dsNone;
    TrecVek4DragInfo_MouseDown MouseDown;
    TrecVek4DragInfo_MouseMove MouseMove;

    // No drag; the press-in-selection flag stays as it is.
    void SetToDefault();

    bool DragStatus_IsDragging() const { return Status > dsBefore; }
    bool DragStatus_IsSelectingArea() const { return Status == dsNoSymbol; }
    bool DragStatus_IsMoving() const { return Status >= dsMoveAny && Status <= dsMoveLimit2; }
    bool DragStatus_IsMovingLimited() const { return Status == dsMoveLimit || Status == dsMoveLimit2; }
    bool DragStatus_IsMovingWithChangingAttachTo() const {
        return Status == dsMoveAny2 || Status == dsMoveLimit2;
    }
    bool DragStatus_IsResizing() const { return Status >= dsResizeToLeft && Status <= dsResizeToBottom; }
    bool DragStatus_IsDuplicating() const { return Status == dsDuplicateAny || Status == dsDuplicateLimit; }

    TrecVek4SymbolBufferIndex GetDraggingSymbolBufferIndex() const { return MouseDown.SymbolBufferIndex; }
    QPoint GetMousePosOfStart() const { return MouseDown.MousePos; }
    QPoint GetMousePosOffset() const { return MouseMove.MousePos - MouseDown.MousePos; }
    QRect GetSymbolRectOfStart() const { return MouseDown.SymbolRect; }
    QRect GetSymbolRectOfNow() const { return MouseMove.SymbolRect; }
    QPoint GetOffsetOfSymbolRect() const {
        return MouseMove.SymbolRect.topLeft() - MouseDown.SymbolRect.topLeft();
    }

    // (dx, 0) when the move goes more sideways than up or down, else (0, dy).
    static QPoint Drag_GetNewDeltaWhenIsLimited(QPoint ADelta);
    // The feedback rectangle becomes the one spanned by the press and the mouse.
    void GetSymbolRectBetweenDownAndNow();
    // The feedback rectangle becomes the start rectangle moved by the mouse offset, kept to one axis in a
    // limited move or copy. Always True.
    bool GetSymbolRectNowByTranslateSymbolRectStart();
    // Which part of a line symbol the press hit along its longer side: 0 the middle, 1 the left end, 2 the
    // right end, 3 the top end, 4 the bottom end; an end is the outer quarter. 0 for an empty rectangle.
    int32_t GetDragPosForLineSymbolWhenStart() const;
    // A resize drag: the feedback rectangle is the start rectangle with the pulled end moved by the mouse,
    // never shorter than 6 pixels, and AResizeInfo says by how much the length changes (in pixels, as the
    // rectangle changed). False for an empty start rectangle, any other status, and a line pulled at its
    // left or top end that is already shorter than 6 pixels.
    bool UpdateSymbolRectNow_ForResizingLineSymbol(TrecVek4SymbolResizeInfo &AResizeInfo);

    // The status from the button and the view's drag judgement, then from the dragged symbol and the keys
    // (Drag_StatusFromSymbolAndKeys). A drag that never started (no press, or a press that started none)
    // stays dsNone.
    void Drag_DecideStatus(bool bLeftButtonDown, bool bDragging, TVek4DragSymbolKind AKind,
                           int32_t ADragPosForLineSymbol, TShiftState AKeys);
};
