#include "Vek4.UndoRedo.h"

#include "MyUtils.CommonEnds.h"

#include <algorithm>
#include <utility>

namespace {

using TTextStep = TVek4UndoRedoBuffer::TTextStep;

// A line of a text: where it starts and how long it is with its CR (the last one may have none).
struct TLine {
    qsizetype At = 0, Length = 0;
};

std::vector<TLine> LinesBetween(const QString &AText, qsizetype AFrom, qsizetype ATo) {
    std::vector<TLine> Lines;
    const QChar *p = AText.constData();
    qsizetype Start = AFrom;
    for (qsizetype i = AFrom; i < ATo; ++i)
        if (p[i] == QLatin1Char('\r')) {
            Lines.push_back({Start, i + 1 - Start});
            Start = i + 1;
        }
    if (Start < ATo) Lines.push_back({Start, ATo - Start});
    return Lines;
}

// Collects the places of a step in text order; places that touch become one.
class TStepWriter {
public:
    TStepWriter(const QString &AOlder, const QString &ANewer) : FOlder(AOlder), FNewer(ANewer) {}

    // AOlder[AOlderAt, +AOlderLength) became ANewer[ANewerAt, +ANewerLength); what both start and end
    // with is left out.
    void Add(qsizetype AOlderAt, qsizetype AOlderLength, qsizetype ANewerAt, qsizetype ANewerLength) {
        const auto [Prefix, Suffix] = Text_CommonEnds(QStringView(FOlder).mid(AOlderAt, AOlderLength),
                                                      QStringView(FNewer).mid(ANewerAt, ANewerLength));
        AOlderAt += Prefix;
        ANewerAt += Prefix;
        AOlderLength -= Prefix + Suffix;
        ANewerLength -= Prefix + Suffix;
        if (AOlderLength == 0 && ANewerLength == 0) return;
        auto &Places = FStep.Places;
        if (!Places.empty() && Places.back().OlderAt + Places.back().OlderLength == AOlderAt) {
            Places.back().OlderLength += int32_t(AOlderLength);
            Places.back().NewerLength += int32_t(ANewerLength);
        } else {
            Places.push_back({int32_t(AOlderAt), int32_t(AOlderLength), int32_t(ANewerLength)});
        }
        FStep.Older.append(QStringView(FOlder).mid(AOlderAt, AOlderLength));
        FStep.Newer.append(QStringView(FNewer).mid(ANewerAt, ANewerLength));
    }

    TTextStep Take() {
        FStep.Places.shrink_to_fit();
        FStep.Older.squeeze();
        FStep.Newer.squeeze();
        return std::move(FStep);
    }

private:
    const QString &FOlder, &FNewer;
    TTextStep FStep;
};

// How AOlder becomes ANewer. Past what both start and end with, the lines are walked side by side:
// lines alike are passed over; where they differ and the line counts left differ too, the nearest pair
// of lines alike again (two in a row) within a few lines, or at the distance the line counts left
// suggest, says how many lines were inserted or removed; otherwise the two lines are taken as edits of
// each other, so a renumbering that touches a digit on each of many lines keeps only those digits.
TTextStep TextStep(const QString &AOlder, const QString &ANewer) {
    const qsizetype na = AOlder.size(), nb = ANewer.size();
    // Plain variables, not a structured binding: the lambdas below capture them.
    const std::pair<qsizetype, qsizetype> Ends = Text_CommonEnds(AOlder, ANewer);
    const qsizetype Prefix = Ends.first, Suffix = Ends.second;
    const std::vector<TLine> A = LinesBetween(AOlder, Prefix, na - Suffix),
                             B = LinesBetween(ANewer, Prefix, nb - Suffix);
    const size_t nA = A.size(), nB = B.size();
    const auto Same = [&](size_t i, size_t j) {
        return QStringView(AOlder).mid(A[i].At, A[i].Length) == QStringView(ANewer).mid(B[j].At, B[j].Length);
    };
    // Whether the lines agree again from (i, j): this pair and the next, or this pair at the end.
    const auto AgreeFrom = [&](size_t i, size_t j) {
        return i < nA && j < nB && Same(i, j) && (i + 1 == nA || j + 1 == nB || Same(i + 1, j + 1));
    };
    // Where line i of A (or nA) starts in AOlder, and line j of B in ANewer.
    const auto AtA = [&](size_t i) { return i < nA ? A[i].At : na - Suffix; };
    const auto AtB = [&](size_t j) { return j < nB ? B[j].At : nb - Suffix; };
    constexpr size_t kNear = 8;

    TStepWriter Out(AOlder, ANewer);
    size_t i = 0, j = 0;
    while (i < nA && j < nB) {
        if (Same(i, j)) {
            ++i, ++j;
            continue;
        }
        size_t p = 0, q = 0;
        // As many lines remain on both sides: the two lines are edits of each other (a renumbering
        // touches many lines in a row), no search. Otherwise the nearest place the sides agree again.
        if (nA - i != nB - j) {
            for (size_t Sum = 1; Sum <= 2 * kNear && p + q == 0; ++Sum)
                for (size_t Skew = Sum % 2; Skew <= Sum && p + q == 0; Skew += 2)
                    for (const size_t pp : {(Sum + Skew) / 2, (Sum - Skew) / 2})
                        if (pp <= kNear && Sum - pp <= kNear && AgreeFrom(i + pp, j + Sum - pp)) {
                            p = pp, q = Sum - pp;
                            break;
                        }
            // A block inserted or removed: the rest lines up at the difference of the line counts.
            const bool bInserted = nB - j > nA - i;
            const size_t Shift = bInserted ? (nB - j) - (nA - i) : (nA - i) - (nB - j);
            for (size_t k = 0; k <= kNear && p + q == 0; ++k)
                if (AgreeFrom(i + k + (bInserted ? 0 : Shift), j + k + (bInserted ? Shift : 0)))
                    p = k + (bInserted ? 0 : Shift), q = k + (bInserted ? Shift : 0);
        }
        if (p == q) {
            Out.Add(A[i].At, A[i].Length, B[j].At, B[j].Length);
            ++i, ++j;
            continue;
        }
        // The first lines of both sides as edits of each other, the rest inserted or removed.
        for (const size_t m = i + std::min(p, q); i < m; ++i, ++j)
            Out.Add(A[i].At, A[i].Length, B[j].At, B[j].Length);
        const size_t iEnd = i + (p - std::min(p, q)), jEnd = j + (q - std::min(p, q));
        Out.Add(AtA(i), AtA(iEnd) - AtA(i), AtB(j), AtB(jEnd) - AtB(j));
        i = iEnd, j = jEnd;
    }
    Out.Add(AtA(i), AtA(nA) - AtA(i), AtB(j), AtB(nB) - AtB(j));
    return Out.Take();
}

// The text AStep makes of AFrom: the newer text from the older one when bToNewer, else the older one.
QString ApplyStep(const QString &AFrom, const TTextStep &AStep, bool bToNewer) {
    const QString &Into = bToNewer ? AStep.Newer : AStep.Older;
    QString Text;
    Text.reserve(AFrom.size() + Into.size() - (bToNewer ? AStep.Older : AStep.Newer).size());
    qsizetype From = 0, Taken = 0, Shift = 0; // Shift: newer position minus older one so far
    for (const TTextStep::TPlace &Place : AStep.Places) {
        const qsizetype At = bToNewer ? Place.OlderAt : Place.OlderAt + Shift,
                        Length = bToNewer ? Place.OlderLength : Place.NewerLength,
                        IntoLength = bToNewer ? Place.NewerLength : Place.OlderLength;
        Text.append(QStringView(AFrom).mid(From, At - From));
        Text.append(QStringView(Into).mid(Taken, IntoLength));
        From = At + Length;
        Taken += IntoLength;
        Shift += Place.NewerLength - Place.OlderLength;
    }
    Text.append(QStringView(AFrom).mid(From));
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

qsizetype TVek4UndoRedoBuffer::KeptCharacters() const {
    qsizetype Kept = 0;
    for (const TSlot &Slot : FBuf)
        Kept += Slot.ToNewer.Older.size() + Slot.ToNewer.Newer.size();
    return Kept;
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
        FKnownText = ApplyStep(FKnownText, Step, true);
        FKnownSlot = Wrap(FKnownSlot + 1);
    }
    while (Position(FKnownSlot) > Position(ASlot)) {
        FKnownSlot = Wrap(FKnownSlot - 1);
        const TTextStep &Step = FBuf[size_t(FKnownSlot)].ToNewer;
        FKnownText = ApplyStep(FKnownText, Step, false);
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
        FBuf[size_t(Current)].ToNewer = TextStep(FKnownText, AItem.ABCText);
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
