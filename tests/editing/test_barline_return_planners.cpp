// Barlines and Returns typed into the voice: where their text lands, when a text row is broken behind
// them, where the caret goes, and the Return note entry adds to a line that has grown too wide.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
QString Voice(const QString &AVoice) {
    return QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r");
}
QString Voice(const char *AVoice) {
    return Voice(QString::fromUtf8(AVoice));
}
// A voice row of Count notes "1", each followed by a blank: note i starts at column 2 i.
QString NoteRow(int32_t Count) {
    return QStringLiteral("1 ").repeated(Count);
}
} // namespace

class BarlineReturnPlannersTest : public EditHarnessTest {};

TEST_F(BarlineReturnPlannersTest, BarlineAtTheCaretLandsByItsNeighbours) {
    struct TCase {
        const char *Name;
        const char *Before;
        TrecVek4Selection Caret;
        TVek4BarlineStyle Style;
        const char *After;
        int32_t NewCaretRightOf;
    };
    const TCase Cases[] = {
        {"between two notes: before the second", "1 2 3 $", Caret(0, true), blsNormal, "1  | 2 3 $", 1},
        {"at the start, a note there", "1 2 3 $", Caret(0, false), blsNormal, " | 1 2 3 $", 0},
        {"at the start, a barline there", "| 1 2 $", Caret(0, false), blsNormal, " |  | 1 2 $", 0},
        {"behind a note on the same row", "1 2 | 3 $", Caret(1, true), blsNormal, "1 2 |  | 3 $", 2},
        {"behind a note on the row above", "1 2\r| 3 $", Caret(1, true), blsNormal, "1 2\r | | 3 $", 2},
        {"the style's own text", "1 2 | 3 $", Caret(1, true), blsRepeatEnd, "1 2 :|  | 3 $", 2},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(QString::fromUtf8(C.Before));
        Model().Selection_Set(C.Caret);
        const TEditOutcome R = Plan("CanInsertSymbol_Barline_Caret", {C.Style});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(C.After));
        EXPECT_EQ(R.Plan.NewSelection, Caret(C.NewCaretRightOf, true));
        EXPECT_TRUE(R.Built->Model->Basic_IsBarline(C.NewCaretRightOf));
    }
}

TEST_F(BarlineReturnPlannersTest, BarlineAtTheCaretNeedsNoSelectionAndNoHighlight) {
    LoadVoice(QStringLiteral("1 2 | 3 $"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanInsertSymbol_Barline_Caret", {blsNormal}).Plan.bResult);
    SetCaret(1, true);
    Model().Highlight_SetToBasic(0);
    EXPECT_FALSE(Plan("CanInsertSymbol_Barline_Caret", {blsNormal}).Plan.bResult);
}

TEST_F(BarlineReturnPlannersTest, BarlinePastColumn80BreaksTheTextRow) {
    // Note i of the row starts at column 2 i; the barline goes straight before it.
    struct TCase {
        int32_t InsertPos;
        bool bBreak;
    } Cases[] = {{10, false}, {40, false}, {41, true}, {45, true}};
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.InsertPos);
        const QString Row = NoteRow(50) + QStringLiteral("$");
        LoadVoice(Row);
        const TEditOutcome R = Plan("CanInsertSymbol_Barline", {C.InsertPos, blsNormal});
        ASSERT_TRUE(R.Plan.bResult);
        const QString Inserted = C.bBreak ? QStringLiteral(" | \r  ") : QStringLiteral(" | ");
        EXPECT_EQ(R.NewText, Voice(QString(Row).insert(2 * C.InsertPos, Inserted)));
        EXPECT_TRUE(R.Built->Model->Basic_IsBarline(C.InsertPos));
        // The broken text row adds no symbol: only the barline is new.
        EXPECT_EQ(R.Built->Model->Basic_GetCount(), Score->Model->Basic_GetCount() + 1);
    }
}

TEST_F(BarlineReturnPlannersTest, BarlineChangeAndRemovalNeedABarline) {
    LoadVoice(QStringLiteral("1 |: 2 $"));
    EXPECT_FALSE(Plan("CanEditSymbol_Barline", {setChange, 0, blsFinal, 0}).Plan.bResult);
    EXPECT_FALSE(Plan("CanEditSymbol_Barline", {setRemove, 2, blsFinal, 0}).Plan.bResult);
    EXPECT_FALSE(Plan("CanEditSymbol_Barline", {setAdd, -1, blsFinal, 0}).Plan.bResult);
    EXPECT_EQ(Plan("CanEditSymbol_Barline", {setChange, 1, blsFinal, 0}).NewText, Voice("1 |] 2 $"));
    EXPECT_EQ(Plan("CanEditSymbol_Barline", {setRemove, 1, blsFinal, 0}).NewText, Voice("1  2 $"));
}

// A change with element flags keeps what is not flagged: here the volta mark stays while the style
// changes, and the flag of the volta alone writes the record's empty mark.
TEST_F(BarlineReturnPlannersTest, BarlineElementFlagsTakeOnlyTheFlaggedParts) {
    LoadVoice(QStringLiteral("1 |[1. 2 $"));
    EXPECT_EQ(Plan("CanEditSymbol_Barline", {setChange, 1, blsRepeatEnd, 1 << seetbBarlineStyle}).NewText,
              Voice("1 :|[1. 2 $"));
    EXPECT_EQ(Plan("CanEditSymbol_Barline", {setChange, 1, blsRepeatEnd, 1 << seetbFangZi}).NewText,
              Voice("1 | 2 $"));
    EXPECT_EQ(Plan("CanEditSymbol_Barline", {setChange, 1, blsRepeatEnd, 0}).NewText, Voice("1 :| 2 $"));
}

TEST_F(BarlineReturnPlannersTest, InsertedReturnStartsAnIndentedTextRow) {
    TrecVek4SymbolReturn PageBreak;
    PageBreak.PrivateOptions.bPageBreak = true;
    struct TCase {
        const char *Name;
        const char *Before;
        int32_t Index;
        int32_t bPageBreak;
        QString After;
    } Cases[] = {
        {"before a note", "1 2 3 4 $", 2, 0, Voice("1 2  $ \r  3 4 $")},
        {"behind a note on the same row", "1 2 | 3 $", 2, 0, Voice("1 2 $ \r   | 3 $")},
        {"with its options", "1 2 3 4 $", 2, 1, Voice("1 2 " + PageBreak.ToABCText(true) + "\r  3 4 $")},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(QString::fromUtf8(C.Before));
        const TEditOutcome R = Plan("CanEditSymbol_Return", {setAdd, C.Index, C.bPageBreak});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, C.After);
        EXPECT_TRUE(R.Built->Model->Basic_IsReturn(C.Index));
        EXPECT_EQ(R.Built->Model->Line_GetCount(), Score->Model->Line_GetCount() + 1);
    }
    LoadVoice(QStringLiteral("1 | 2 $"));
    EXPECT_FALSE(Plan("CanEditSymbol_Return", {setChange, 1, 1}).Plan.bResult);
    EXPECT_EQ(Plan("CanEditSymbol_Return", {setChange, 3, 1}).NewText,
              Voice("1 | 2 " + PageBreak.ToABCText(false)));
}

// The Return at the caret ends its text row without indenting the next one; the caret goes to the start
// of the new line, the paragraph's justification and indent carry over and nothing else does.
TEST_F(BarlineReturnPlannersTest, ReturnAtTheCaretBreaksTheLineThere) {
    TrecVek4SymbolReturn Closing;
    Closing.PrivateOptions.bJustifyHorz = true;
    Closing.PrivateOptions.IndentValue = 5;
    Closing.PrivateOptions.ParagraphGapCoef = 2;
    TrecVek4SymbolReturn Carried = Closing;
    Carried.PrivateOptions.ParagraphGapCoef = 1;
    struct TCase {
        const char *Name;
        QString Before;
        TrecVek4Selection Caret;
        QString After;
        TrecVek4Selection NewSelection;
    } Cases[] = {
        {"between notes", "1 2 3 4 $", Caret(1, true), "1 2  $ \r3 4 $", Caret(3, false)},
        {"before the closing Return", "1 2 3 4 $", Caret(3, true), "1 2 3 4 $ \r $", Caret(5, false)},
        {"in a justified, indented paragraph", "1 2 3 4 " + Closing.ToABCText(false), Caret(1, true),
         "1 2  " + Carried.ToABCText(false) + " \r3 4 " + Closing.ToABCText(false), Caret(3, false)},
        {"at the document end after a note: the caret stays", "1 2", Caret(1, true), "1 2\r $ ",
         Caret(1, true)},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(C.Before);
        Model().Selection_Set(C.Caret);
        const TEditOutcome R = Plan("CanInsertSymbol_Return_Caret");
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(C.After));
        EXPECT_EQ(R.Plan.NewSelection, C.NewSelection);
    }
    LoadVoice(QStringLiteral("1 2 $"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanInsertSymbol_Return_Caret").Plan.bResult);
    SetCaret(0, true);
    Model().Highlight_SetToBasic(1);
    EXPECT_FALSE(Plan("CanInsertSymbol_Return_Caret").Plan.bResult);
}

TEST_F(BarlineReturnPlannersTest, ReturnIntoAnEmptyVoiceLeavesTheCaretAtTheStart) {
    LoadVoice(QString());
    const TEditOutcome R = Plan("CanInsertSymbol_Return_Caret");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.NewSelection, Caret(0, false));
    EXPECT_TRUE(R.Built->Model->Basic_IsReturn(0));
}

// Note entry breaks the caret's line only when it runs past the layout's right edge; the break is the
// one Enter would make there.
TEST_F(BarlineReturnPlannersTest, ReturnIfOverWidthBreaksOnlyAnOverWideCaretLine) {
    const QString Long = NoteRow(120) + QStringLiteral("$");
    struct TCase {
        const char *Name;
        QString Voice;
        int32_t CaretRightOf;
        bool bOverWidth;
    } Cases[] = {
        {"a short line", "1 2 3 4 $", 3, false},
        {"a long line", Long, 119, true},
        {"a short line above a long one", "1 2 3 4 $\r" + Long, 2, false},
        {"a long line above a short one", Long + "\r1 2 3 4 $", 119, true},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(C.Voice);
        SetCaret(C.CaretRightOf, true);
        const TEditOutcome R = Plan("CanInsertReturnIfOverWidth");
        EXPECT_EQ(R.Plan.bResult, C.bOverWidth);
        if (!C.bOverWidth) continue;
        const TEditOutcome Enter = Plan("CanInsertSymbol_Return_Caret");
        EXPECT_EQ(R.NewText, Enter.NewText);
        EXPECT_EQ(R.Plan.NewSelection, Enter.Plan.NewSelection);
    }
}
