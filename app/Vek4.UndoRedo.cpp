#include "Vek4.UndoRedo.h"

#include <algorithm>
#include <utility>

TVek4UndoRedoBuffer::TVek4UndoRedoBuffer(int32_t AMaxUndo, TVek4UndoRedoEventHandler AUndoRedoEventHandler)
    : FMaxUndo(std::max<int32_t>(1, AMaxUndo)), FBuf(static_cast<size_t>(FMaxUndo)),
      FUndoRedoEventHandler(std::move(AUndoRedoEventHandler)) {
    Clear();
}

void TVek4UndoRedoBuffer::Clear() {
    FHead = 0;
    FTail = -1;
    FUndoRedoOffset = 0;
}

int32_t TVek4UndoRedoBuffer::Count() const {
    if (FTail < 0) return 0;
    if (FTail < FHead) return FHead - FTail;
    // Head and tail meet when the ring is full.
    return FHead + FMaxUndo - FTail;
}

int32_t TVek4UndoRedoBuffer::Wrap(int32_t ASlot) const {
    ASlot %= FMaxUndo;
    return ASlot < 0 ? ASlot + FMaxUndo : ASlot;
}

void TVek4UndoRedoBuffer::MoveHeadBack(int32_t N) {
    FHead = Wrap(FHead - N);
}

void TVek4UndoRedoBuffer::IncHead() {
    FHead = Wrap(FHead + 1);
}

void TVek4UndoRedoBuffer::IncTail() {
    FTail = Wrap(FTail + 1);
}

void TVek4UndoRedoBuffer::PutItem(const TrecVek4UndoRedoItem &AItem) {
    // The snapshots newer than the current state are given up.
    MoveHeadBack(FUndoRedoOffset);
    const int32_t count = Count(); // before the write: a full ring counts as full until then
    FBuf[static_cast<size_t>(FHead)] = AItem;
    if (count == 0) {
        FTail = FHead;
        IncHead();
    } else if (count >= FMaxUndo) {
        // The write replaced the oldest snapshot.
        IncHead();
        IncTail();
    } else {
        IncHead();
    }
    FUndoRedoOffset = 0;
}

const TrecVek4UndoRedoItem *TVek4UndoRedoBuffer::GetUndoItem() {
    if (IsEmpty()) return nullptr;
    const TrecVek4UndoRedoItem *item = &FBuf[static_cast<size_t>(Wrap(FHead - FUndoRedoOffset - 2))];
    ++FUndoRedoOffset;
    return item;
}

const TrecVek4UndoRedoItem *TVek4UndoRedoBuffer::GetRedoItem() {
    if (IsEmpty()) return nullptr;
    const TrecVek4UndoRedoItem *item = &FBuf[static_cast<size_t>(Wrap(FHead - FUndoRedoOffset))];
    --FUndoRedoOffset;
    return item;
}

void TVek4UndoRedoBuffer::Undo() {
    if (!CanUndo() || !FUndoRedoEventHandler) return;
    // A copy, so a handler that stores a snapshot cannot pull the text from under itself.
    const TrecVek4UndoRedoItem item = *GetUndoItem();
    FUndoRedoEventHandler(this, &item);
}

void TVek4UndoRedoBuffer::Redo() {
    if (!CanRedo() || !FUndoRedoEventHandler) return;
    const TrecVek4UndoRedoItem item = *GetRedoItem();
    FUndoRedoEventHandler(this, &item);
}
