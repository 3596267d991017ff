// The ring of undo snapshots: undo never goes past the oldest snapshot, a new snapshot drops the redo
// part, and a full ring forgets its oldest snapshot.

#include "Vek4.UndoRedo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A document that is only a text: what the main window does with the ring, without an editor.
struct TextDocument {
    QString Text;
    std::vector<QString> Applied; // every snapshot the handler received
    TVek4UndoRedoBuffer Ring{30, [this](TVek4UndoRedoBuffer *, const TrecVek4UndoRedoItem *AItem) {
                                 Text = AItem->ABCText;
                                 Applied.push_back(AItem->ABCText);
                             }};

    void Push() {
        TrecVek4UndoRedoItem item;
        TrecVek4Selection selection;
        selection.InitializeToEmpty(static_cast<int32_t>(Text.size()), false);
        TrecVek4Highlight highlight;
        highlight.InitializeToBasic(static_cast<int32_t>(Text.size()));
        item.Initialize(Text, selection, TrecVek4WithinSymbolEditStatusInfo(), highlight);
        Ring.PutItem(item);
    }
    void Load(const QString &AText) {
        Text = AText;
        Ring.Clear();
        Push();
    }
    void Edit(const QString &AText) {
        Text = AText;
        Push();
    }
};

QString EditText(int n) {
    return QStringLiteral("edit %1").arg(n);
}

} // namespace

TEST(UndoRedo, UndoStopsAtTheLoadedDocumentAndRedoComesBack) {
    TextDocument doc;
    doc.Load("loaded");
    EXPECT_FALSE(doc.Ring.CanUndo());
    for (int i = 1; i <= 3; ++i)
        doc.Edit(EditText(i));
    EXPECT_EQ(doc.Ring.Count(), 4);

    for (const char *expected : {"edit 2", "edit 1", "loaded"}) {
        ASSERT_TRUE(doc.Ring.CanUndo());
        doc.Ring.Undo();
        EXPECT_EQ(doc.Text, expected);
    }
    EXPECT_FALSE(doc.Ring.CanUndo());
    doc.Ring.Undo(); // nothing before the loaded document
    EXPECT_EQ(doc.Applied.size(), 3u);

    for (const char *expected : {"edit 1", "edit 2", "edit 3"}) {
        ASSERT_TRUE(doc.Ring.CanRedo());
        doc.Ring.Redo();
        EXPECT_EQ(doc.Text, expected);
    }
    EXPECT_FALSE(doc.Ring.CanRedo());
    doc.Ring.Redo();
    EXPECT_EQ(doc.Applied.size(), 6u);
}

TEST(UndoRedo, ANewEditAfterUndoDropsTheUndoneSnapshots) {
    TextDocument doc;
    doc.Load("loaded");
    for (int i = 1; i <= 3; ++i)
        doc.Edit(EditText(i));
    doc.Ring.Undo();
    doc.Ring.Undo();
    ASSERT_EQ(doc.Text, "edit 1");
    doc.Edit("other");
    EXPECT_FALSE(doc.Ring.CanRedo());
    EXPECT_EQ(doc.Ring.Count(), 3);

    doc.Ring.Undo();
    EXPECT_EQ(doc.Text, "edit 1");
    doc.Ring.Undo();
    EXPECT_EQ(doc.Text, "loaded");
    doc.Ring.Redo();
    doc.Ring.Redo();
    EXPECT_EQ(doc.Text, "other"); // "edit 2" and "edit 3" are gone
}

TEST(UndoRedo, AFullRingKeepsTheLastThirtySnapshots) {
    TextDocument doc;
    doc.Load("loaded");
    for (int i = 1; i <= 40; ++i) {
        doc.Edit(EditText(i));
        EXPECT_EQ(doc.Ring.Count(), std::min(i + 1, 30)) << i;
    }
    EXPECT_TRUE(doc.Ring.IsFull());

    int undos = 0;
    while (doc.Ring.CanUndo()) {
        doc.Ring.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, 29);
    EXPECT_EQ(doc.Text, "edit 11"); // the oldest state the ring still holds

    // After undoing back into a full ring, a new edit drops the redo part and the ring is no longer full.
    doc.Ring.Redo();
    EXPECT_EQ(doc.Text, "edit 12");
    doc.Edit("branch");
    EXPECT_EQ(doc.Ring.Count(), 3);
    doc.Ring.Undo();
    EXPECT_EQ(doc.Text, "edit 12");
}

TEST(UndoRedo, TheRingWrapsAroundManyTimes) {
    TextDocument doc;
    doc.Load("loaded");
    for (int i = 1; i <= 100; ++i)
        doc.Edit(EditText(i));
    for (int i = 0; i < 5; ++i)
        doc.Ring.Undo();
    EXPECT_EQ(doc.Text, "edit 95");
    for (int i = 101; i <= 140; ++i)
        doc.Edit(EditText(i));
    while (doc.Ring.CanUndo())
        doc.Ring.Undo();
    EXPECT_EQ(doc.Text, "edit 111");
}

TEST(UndoRedo, SnapshotsCarryTheEditingState) {
    TrecVek4UndoRedoItem seen;
    TVek4UndoRedoBuffer ring(
        30, [&seen](TVek4UndoRedoBuffer *, const TrecVek4UndoRedoItem *AItem) { seen = *AItem; });
    TrecVek4UndoRedoItem first;
    TrecVek4Selection selection;
    selection.Initialize(TrecVek4CaretPos_Index::Create(2, false), TrecVek4CaretPos_Index::Create(5, true));
    TrecVek4WithinSymbolEditStatusInfo inPlace;
    inPlace.bEnable = true;
    inPlace.BufferIndex_Branch = 3;
    inPlace.WithinSymbolPos_Branch = 1;
    TrecVek4Highlight highlight;
    highlight.InitializeToAttach(7);
    first.Initialize("a", selection, inPlace, highlight);
    ring.PutItem(first);
    ring.PutItem(TrecVek4UndoRedoItem{"b", {}, {}, {}});
    ring.Undo();
    EXPECT_EQ(seen, first);
}

TEST(UndoRedo, WithoutAHandlerNothingMoves) {
    TVek4UndoRedoBuffer ring(30, nullptr);
    EXPECT_TRUE(ring.IsEmpty());
    ring.PutItem(TrecVek4UndoRedoItem{"a", {}, {}, {}});
    ring.PutItem(TrecVek4UndoRedoItem{"b", {}, {}, {}});
    ring.Undo();
    EXPECT_TRUE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());
    ring.Clear();
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_FALSE(ring.CanUndo());
}

// Snapshots keep only the places their edit changed, so each text must come back exactly, whichever way
// the ring is walked: texts that grow, shrink, repeat a character where the edit lies, renumber every
// line behind the edit, gain or lose lines, are replaced whole or do not change, against a plain list of
// the texts.
TEST(UndoRedo, EveryTextComesBackExactlyAcrossEditsUndosAndRedos) {
    TextDocument doc;
    doc.Load(QStringLiteral("1 2 3 4 | 5 5 5 5 | 6 6 | 7\r5 5 5 5\rNote@@12(0.5) = 3\rNote@@19(0.5) = 3\r"));
    std::vector<QString> Expected{doc.Text}; // the ring's texts, oldest first
    size_t Current = 0;
    uint32_t Seed = 12345;
    const auto Next = [&Seed](uint32_t N) {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 16) % N;
    };
    for (int Step = 0; Step < 600; ++Step) {
        const uint32_t What = Next(10);
        if (What < 2 && doc.Ring.CanUndo()) {
            doc.Ring.Undo();
            --Current;
        } else if (What < 4 && doc.Ring.CanRedo()) {
            doc.Ring.Redo();
            ++Current;
        } else {
            QString Text = doc.Text;
            const qsizetype At = Text.isEmpty() ? 0 : Next(uint32_t(Text.size()));
            const qsizetype LineAt = Text.lastIndexOf(QLatin1Char('\r'), At - 1) + 1;
            switch (Next(8)) {
            case 0:
                Text.insert(At, QStringLiteral("5"));
                break; // beside other 5s
            case 1:
                Text.remove(At, 1 + Next(3));
                break;
            case 2:
                Text.replace(At, 1, QStringLiteral("\u4E50 "));
                break;
            case 3:
                Text = QStringLiteral("5 5 5\r").repeated(1 + Next(4));
                break; // all of it
            case 4:
                for (qsizetype i = At; i < Text.size(); ++i)
                    if (Text[i].isDigit()) Text[i] = QChar(u'0' + (Text[i].digitValue() + 1) % 10);
                break; // every number behind the edit
            case 5:
                Text.insert(LineAt, QStringLiteral("5 5\rNote@@7(0.5) = 1\r").repeated(1 + Next(12)));
                break;
            case 6:
                Text.remove(LineAt, Text.indexOf(QLatin1Char('\r'), At) + 1 - LineAt);
                break; // a line, or the rest of an unended one
            default:
                break; // unchanged
            }
            doc.Edit(Text);
            Expected.resize(Current + 1);
            Expected.push_back(Text);
            if (Expected.size() > 30) Expected.erase(Expected.begin());
            Current = Expected.size() - 1;
        }
        ASSERT_EQ(doc.Text, Expected[Current]) << "step " << Step;
        ASSERT_EQ(doc.Ring.Count(), int32_t(Expected.size()));
    }
}

namespace {

// A long song's attachment lines, each naming the symbol it is attached to, from AFirst on.
QString AttachmentLines(int ACount, int AFirst) {
    QString Text;
    for (int i = 0; i < ACount; ++i)
        Text += QStringLiteral("Dynamic@@%1(0.00,3.50) = 30.00, False\r").arg(AFirst + 7 * i);
    return Text;
}

} // namespace

// An edit keeps what it changed, not the stretch of text from its first change to its last: a note typed
// at the top renumbers every attachment line by one, and a pasted block is kept once.
TEST(UndoRedo, ASnapshotKeepsTheChangedPlacesOnly) {
    constexpr int kLines = 400;
    const QString Notes = QStringLiteral("1 2 3 4 | 5 5 5 5 | 6 6 | 7\r");
    TextDocument doc;
    doc.Load(Notes + AttachmentLines(kLines, 1000));
    doc.Edit(QStringLiteral("5 ") + Notes + AttachmentLines(kLines, 1001));
    // At most the number's four digits either way on each line, and the note.
    const qsizetype Renumbered = doc.Ring.KeptCharacters();
    EXPECT_LE(Renumbered, 2 * 4 * kLines + 2);

    const QString RenumberedText = doc.Text;
    const QString Block = QStringLiteral("3 3 4 5 | 5 4 3 2 | 1 1 2 3 | 2. 1_ 1- |\r").repeated(20);
    const QString Pasted = QStringLiteral("5 ") + Notes + AttachmentLines(kLines / 2, 1001) + Block +
                           AttachmentLines(kLines / 2, 1001 + 7 * kLines / 2);
    doc.Edit(Pasted);
    EXPECT_EQ(doc.Ring.KeptCharacters(), Renumbered + Block.size());
    doc.Edit(RenumberedText); // the block removed again
    EXPECT_EQ(doc.Ring.KeptCharacters(), Renumbered + 2 * Block.size());

    for (const QString &Expected : {Pasted, RenumberedText, Notes + AttachmentLines(kLines, 1000)}) {
        doc.Ring.Undo();
        EXPECT_EQ(doc.Text, Expected);
    }
}
