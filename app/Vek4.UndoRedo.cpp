#include "Vek4.UndoRedo.h"

#include <algorithm>
#include <utility>

namespace {

// How AOlder becomes ANewer: the characters both start and end with, and what lies between in each.
template <typename TStep> TStep TextStep(const QString &AOlder, const QString &ANewer) {
    const QChar *a = AOlder.constData(), *b = ANewer.constData();
    const qsizetype na = AOlder.size(), nb = ANewer.size(), Shorter = std::min(na, nb);
    const qsizetype Prefix = std::mismatch(a, a + Shorter, b).first - a;
    qsizetype Suffix = 0;
    while (Suffix < Shorter - Prefix && a[na - 1 - Suffix] == b[nb - 1 - Suffix])
        ++Suffix;
    TStep Step;
    Step.Prefix = int32_t(Prefix);
    Step.Suffix = int32_t(Suffix);
    Step.Older = AOlder.mid(Prefix, na - Prefix - Suffix);
    Step.Newer = ANewer.mid(Prefix, nb - Prefix - Suffix);
    return Step;
}

template <typename TStep>
QString ApplyStep(const QString &AFrom, const TStep &AStep, const QString &AMiddle) {
    QString Text;
    Text.reserve(AStep.Prefix + AMiddle.size() + AStep.Suffix);
    Text.append(QStringView(AFrom).left(AStep.Prefix));
    Text.append(AMiddle);
    Text.append(QStringView(AFrom).right(AStep.Suffix));
    return Text;
}

} // namespace

TVek4UndoRedoBuffer::TVek4UndoRedoBuffer(int32_t AMaxUndo, TVek4UndoRedoEventHandler AUndoRedoEventHandler)
    : FMaxUndo(std::max<int32_t>(1, AMaxUndo)), FBuf(static_cast<size_t>(FMaxUndo)),
      FUndoRedoEventHandler(std::move(AUndoRedoEventHandler)) {
    Clear();
}

void TVek4UndoRedoBuffer::Clear() {
    FHead = 0;
    FTail = -1;
    FUndoRedoOffset = 0;
    for (TSlot &Slot : FBuf)
        Slot = TSlot();
    FKnownText = QString();
    FKnownSlot = -1;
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

void TVek4UndoRedoBuffer::MoveKnownTo(int32_t ASlot) {
    // Positions counted from the oldest snapshot, so that the ring's wrap does not matter.
    const auto Position = [this](int32_t ASlot) { return Wrap(ASlot - FTail); };
    while (Position(FKnownSlot) < Position(ASlot)) {
        const TTextStep &Step = FBuf[size_t(FKnownSlot)].ToNewer;
        FKnownText = ApplyStep(FKnownText, Step, Step.Newer);
        FKnownSlot = Wrap(FKnownSlot + 1);
    }
    while (Position(FKnownSlot) > Position(ASlot)) {
        FKnownSlot = Wrap(FKnownSlot - 1);
        const TTextStep &Step = FBuf[size_t(FKnownSlot)].ToNewer;
        FKnownText = ApplyStep(FKnownText, Step, Step.Older);
    }
}

TrecVek4UndoRedoItem TVek4UndoRedoBuffer::ItemAt(int32_t ASlot) {
    MoveKnownTo(ASlot);
    TrecVek4UndoRedoItem Item = FBuf[size_t(ASlot)].Item;
    Item.ABCText = FKnownText;
    return Item;
}

void TVek4UndoRedoBuffer::PutItem(const TrecVek4UndoRedoItem &AItem) {
    // The snapshots newer than the current state are given up.
    MoveHeadBack(FUndoRedoOffset);
    const int32_t count = Count(); // before the write: a full ring counts as full until then
    if (count > 0) {
        const int32_t Current = Wrap(FHead - 1);
        MoveKnownTo(Current);
        FBuf[size_t(Current)].ToNewer = TextStep<TTextStep>(FKnownText, AItem.ABCText);
    }
    TSlot &Slot = FBuf[static_cast<size_t>(FHead)];
    Slot.Item = AItem;
    Slot.Item.ABCText = QString();
    Slot.ToNewer = TTextStep();
    FKnownText = AItem.ABCText;
    FKnownSlot = FHead;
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

void TVek4UndoRedoBuffer::Undo() {
    if (!CanUndo() || !FUndoRedoEventHandler) return;
    // A copy, so a handler that stores a snapshot cannot pull the text from under itself.
    const TrecVek4UndoRedoItem item = ItemAt(Wrap(FHead - FUndoRedoOffset - 2));
    ++FUndoRedoOffset;
    FUndoRedoEventHandler(this, &item);
}

void TVek4UndoRedoBuffer::Redo() {
    if (!CanRedo() || !FUndoRedoEventHandler) return;
    const TrecVek4UndoRedoItem item = ItemAt(Wrap(FHead - FUndoRedoOffset));
    --FUndoRedoOffset;
    FUndoRedoEventHandler(this, &item);
}
