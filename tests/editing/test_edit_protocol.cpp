// The planner contract's common pieces: the generic insertion of one basic symbol, the caret
// predicates, the caret-and-highlight check and the highlight cycle, and the harness's own checks.

#include "EditHarness.h"

#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <gtest/gtest-spi.h>

namespace {
// Turns the planner's bool and its out-list into the single result that Plan takes. The lambdas
// pass on the model Plan gives them, so a case names just the type, the index and the text. AText
// is last here as in the planner; a removal passes an empty one.
TrecVek4PlanResult EditSymbol(TVek4SimpleBuffer &M, TVek4SymbolEditType AType, int32_t AIndex,
                              const QString &AText) {
    TrecVek4PlanResult R;
    R.bResult = _CanEditSymbol(M, AType, AIndex, R.TextReplaceItems, AText);
    return R;
}

// A view that only answers whether it shows its caret.
class TCaretOnlyViewPort : public TVek4ScoreViewPort {
public:
    QPoint PagePosToScreenPos(const TrecVek4PagePos &) const override { return {}; }
    TGPPointF GetViewOffsetFromTwoDevicePts(QPoint, QPoint) const override { return {}; }
    QPoint GetCursorPos_Client() const override { return {}; }
    bool CaretIsShown() const override { return bCaretShown; }

    // Starts as shown, so the first check meets a visible caret. The test flips it on its own
    // object after the model has been given the pointer, with no second call to the model.
    bool bCaretShown = true;
};

// The prefix ".Voice\r" is seven characters long, so the first symbol's text starts at offset 7 of
// the loaded text. Voice("") gives ".Voice\r\r", a section with no symbol in it.
QString Voice(const char *AVoice) {
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) + QStringLiteral("\r");
}
} // namespace

class EditProtocolTest : public EditHarnessTest {};

// Where an inserted symbol's text goes depends on what stands at the insertion point and before it.
TEST_F(EditProtocolTest, AddSymbolPlacesTheTextByItsNeighbours) {
    struct TCase {
        const char *Name;
        QString Before;
        // Counts every basic symbol, barlines and the return included: in "1 2 | 3 $" the barline
        // is 2 and the "$" is 4. An index equal to the count means the document end.
        int32_t Index;
        const char *Symbol;
        QString After;
    };
    // The note test on the index comes first: at index 1 of "1 2 | 3 $" stands the note 2, so 5
    // goes right before it and gives "52". At index 2 stands the barline, and the note before it
    // draws the new text to itself: "2| |". With two barlines neither holds, so the text goes
    // before the second one and brings its own blank. In the last row 3 is the symbol count of "1
    // 2 $", and the text becomes a new row with its own return.
    const TCase Cases[] = {
        {"a note at the index: straight before it", Voice("1 2 | 3 $"), 1, "5", Voice("1 52 | 3 $")},
        {"index 0, no note there: with a blank", Voice("| 1 2 $"), 0, "|", Voice("| | 1 2 $")},
        {"behind a note on the same row: glued to the note", Voice("1 2 | 3 $"), 2, "|", Voice("1 2| | 3 $")},
        {"after a non-note on the same row: before the symbol", Voice("1 | | 2 $"), 2, "|",
         Voice("1 | | | 2 $")},
        {"a text that ends with a blank gets no second one", Voice("1 | | 2 $"), 2, "| ",
         Voice("1 | | | 2 $")},
        {"previous symbol on another row: before the symbol", Voice("1 2\r| 3 $"), 2, "|",
         Voice("1 2\r| | 3 $")},
        {"empty voice section: the section takes it", Voice(""), 0, "1", QStringLiteral(".Voice\r1 $\r\r")},
        {"no voice section: one is added", QStringLiteral(".Words\r"), 0, "1",
         QStringLiteral(".Words\r\r.Voice\r1 $\r\r")},
        {"document end: the section's append", Voice("1 2 $"), 3, "5",
         QStringLiteral(".Voice\r1 2 $\r5 $ \r")},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        Load(C.Before);
        const TEditOutcome R = Plan([&](TVek4SimpleBuffer &M) {
            return EditSymbol(M, setAdd, C.Index, QString::fromUtf8(C.Symbol));
        });
        EXPECT_TRUE(R.Plan.bResult);
        // Compares the whole document text, not only the voice row, so a stray blank or an extra
        // line end anywhere shows up as well.
        EXPECT_EQ(R.NewText, C.After);
    }
}

TEST_F(EditProtocolTest, EditSymbolRefusesWhatNamesNoSymbol) {
    LoadVoice(QStringLiteral("1 2 $"));
    // "1 2 $" has the symbols 0 to 2. Adding at 3 would still be the append at the document end,
    // so the first refused index for an addition is 4, while a change is refused at 3 already. The
    // unknown type 7 comes with the valid index 0, so that the type alone can be the reason for
    // the refusal.
    for (const auto &[Type, Index] :
         {std::pair{setAdd, -1}, {setAdd, 4}, {setChange, 3}, {setRemove, -1}, {TVek4SymbolEditType(7), 0}}) {
        // Copies: a structured binding is not captured by every compiler the suite is built with.
        const TEditOutcome R = Plan([&, Type = Type, Index = Index](TVek4SimpleBuffer &M) {
            return EditSymbol(M, Type, Index, QStringLiteral("5"));
        });
        EXPECT_FALSE(R.Plan.bResult) << int(Type) << " at " << Index;
    }
}

TEST_F(EditProtocolTest, ChangeAndRemoveTakeTheWholeSymbolText) {
    // Symbol 1 is all of "{DunYin}2_": the braces in front and the underscore behind belong to its
    // text. A change to 5 therefore drops both.
    LoadVoice(QStringLiteral("1 {DunYin}2_ | 3 $"));
    EXPECT_EQ(
        Plan([](TVek4SimpleBuffer &M) { return EditSymbol(M, setChange, 1, QStringLiteral("5")); }).NewText,
        Voice("1 5 | 3 $"));
    // Removal cuts the symbol's own text and leaves the blanks on both sides, hence the two blanks
    // before the barline.
    EXPECT_EQ(Plan([](TVek4SimpleBuffer &M) { return EditSymbol(M, setRemove, 1, QString()); }).NewText,
              Voice("1  | 3 $"));
}

TEST_F(EditProtocolTest, RangePlannerKeepsTheSymbolsThatAnswer) {
    LoadVoice(QStringLiteral("1 | 2 $"));
    // The list starts with a leftover item to show that the planner replaces what it is given
    // instead of adding to it; with the leftover kept, the size below would be 3.
    TVek4ABCTextReplaceItems Items{{TKtRange::Create(0, 1), QStringLiteral("stale")}};
    // Asked once for a symbol index, it answers False for a non-note, which then gets no item. The
    // item's range starts at the symbol index itself, so the checks can read from StartIndex which
    // symbols answered.
    const auto NotesOnly = [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
        if (!Model().Basic_IsNote(i)) return false;
        Item = {TKtRange::Create(i, 0), QStringLiteral("x")};
        return true;
    };
    // The range is cut to the row: a range from outside may reach far past it.
    EXPECT_TRUE(Row_PlanEach(Model(), TKtRange::Create(0, 400), NotesOnly, Items));
    // The row has the symbols 0 to 3; the notes 0 and 2 answer, the barline 1 and the return 3 do
    // not.
    ASSERT_EQ(Items.size(), 2u);
    EXPECT_EQ(Items[0].TextRange.StartIndex, 0);
    EXPECT_EQ(Items[1].TextRange.StartIndex, 2);
    // Start 1 and length 1 cover the barline alone. Nobody answers, so the plan is refused and the
    // two items of the call before are gone.
    EXPECT_FALSE(Row_PlanEach(Model(), TKtRange::Create(1, 1), NotesOnly, Items));
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(Row_PlanEach(Model(), TKtRange::Create(0, 0), NotesOnly, Items));
}

// ---------------------------------------------------------------------------------------------------
// Caret predicates

TEST_F(EditProtocolTest, CaretPredicates) {
    // Lines: 0-2 ("1 2 $"), 3 (an empty line that is an indented paragraph), 4-6 ("| 3 $").
    LoadVoice(QStringLiteral("1 2 $\r$(true,5.00)\r| 3 $"));
    struct TCase {
        int32_t Index;
        bool bRight;
        bool bNote, bLineStart, bLineEnd, bEmptyIndentedLine;
    };
    const TCase Cases[] = {
        {0, false, true, true, false, false}, {0, true, true, false, false, false},
        {1, true, true, false, false, false}, {2, true, false, false, true, false},
        {3, false, false, true, false, true}, {4, false, false, true, false, false},
        {5, true, true, false, false, false},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(testing::Message() << "caret at " << C.Index << (C.bRight ? " right" : " left"));
        SetCaret(C.Index, C.bRight);
        EXPECT_EQ(Model().CaretPos_IsNote(), C.bNote);
        EXPECT_EQ(Model().CaretPos_IsLineStart(), C.bLineStart);
        EXPECT_EQ(Model().CaretPos_IsLineEnd(), C.bLineEnd);
        // With a plain caret the combined predicate has to agree with CaretPos_IsNote; the
        // selection half is checked after the loop.
        EXPECT_EQ(Model().CaretPosIsNote_Or_SelectionStartIsNote(), C.bNote);
        EXPECT_EQ(Model().CaretIsEmptyLineAndWithIndent(), C.bEmptyIndentedLine);
    }
    // The selection's start decides: from 4 it begins at the barline, although it reaches the note
    // 5. From 5 it begins at that note.
    SetSelection(4, 5);
    EXPECT_FALSE(Model().CaretPosIsNote_Or_SelectionStartIsNote());
    SetSelection(5, 6);
    EXPECT_TRUE(Model().CaretPosIsNote_Or_SelectionStartIsNote());
    // Back to the place where the table expects True, so that the highlight set next is the one
    // thing that turns the answer to False.
    SetCaret(3, false);
    Model().Highlight_SetToBasic(0);
    EXPECT_FALSE(Model().CaretIsEmptyLineAndWithIndent());
}

TEST_F(EditProtocolTest, CheckCaretAndHighlight) {
    LoadVoice(QStringLiteral("1 2 $"));
    TCaretOnlyViewPort View;
    // The model gets a plain pointer to a local object, so it has to be set back to null before
    // the test ends and the view goes away.
    Model().ScoreViewPort = &View;
    EXPECT_FALSE(Model().CheckCaretAndHighlight(true)) << "a shown caret and no highlight";
    View.bCaretShown = false;
    EXPECT_TRUE(Model().CheckCaretAndHighlight(true)) << "the caret is hidden";
    // The caret is still hidden here, so a selection outweighs the hidden caret.
    SetSelection(0, 1);
    EXPECT_FALSE(Model().CheckCaretAndHighlight(true)) << "a selection";
    Model().Highlight_SetToBasic(1);
    // True is the answer for a highlight; the argument decides whether the check also clears it.
    // It is asked with False first, because the call with True leaves no highlight to test.
    EXPECT_TRUE(Model().CheckCaretAndHighlight(false));
    EXPECT_FALSE(Model().Highlight_IsEmpty()) << "only a correcting check clears";
    EXPECT_TRUE(Model().CheckCaretAndHighlight(true));
    EXPECT_TRUE(Model().Highlight_IsEmpty());
    Model().ScoreViewPort = nullptr;
    SetCaret(0, false);
    EXPECT_FALSE(Model().CheckCaretAndHighlight(true)) << "no view";
    // Editing in place is looked at before the highlight: the answer is False and even a
    // correcting check leaves the highlight standing.
    Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    Model().Highlight_SetToBasic(1);
    EXPECT_FALSE(Model().CheckCaretAndHighlight(true)) << "editing in place";
    EXPECT_FALSE(Model().Highlight_IsEmpty());
}

// Note 0 carries attach symbols 0 and 1, note 1 attach symbol 2; the barline carries none.
TEST_F(EditProtocolTest, HighlightCyclesThroughASymbolsAttachments) {
    LoadVoice(QStringLiteral("{DunYin,ZhongYin}1 {DunYin}2 | 3 $"));
    const auto Toggle = [&](TrecVek4Highlight From, TrecVek4Highlight &To) {
        // The highlight is set before Plan runs, since the planner takes its starting point from
        // the model and not from an argument.
        Model().Highlight_Set(From);
        const TEditOutcome R = Plan([](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult P;
            // Marks the plan as one that carries a highlight; it brings no text items.
            P.bWithHighlight = true;
            P.bResult = CanToggleHighlight_BasicAndAttach(M, P.NewHighlight);
            return P;
        });
        To = R.Plan.NewHighlight;
        return R.Plan.bResult;
    };
    TrecVek4Highlight H, Next;
    H.InitializeToBasic(0);
    // The first number is a basic symbol, the second an attach symbol, and -1 stands for none.
    // From note 0 the cycle runs to attach 0, attach 1 and back to note 0, each step starting from
    // the highlight the last one gave.
    for (const TrecVek4Highlight Expected : {TrecVek4Highlight{-1, 0, -1}, {-1, 1, -1}, {0, -1, -1}}) {
        ASSERT_TRUE(Toggle(H, Next));
        EXPECT_EQ(Next, Expected);
        H = Next;
    }
    H.InitializeToAttach(2);
    ASSERT_TRUE(Toggle(H, Next)) << "the only attach symbol goes back to its note";
    EXPECT_EQ(Next, (TrecVek4Highlight{1, -1, -1}));
    H.InitializeToBasic(2);
    EXPECT_FALSE(Toggle(H, Next)) << "a barline without attachments";
    // With nothing highlighted the last highlight comes back, if the score still has it.
    TVek4SimpleBuffer::LastNonEmtpyHighlight_Update(TrecVek4Highlight{-1, 1, -1});
    H.Clear();
    ASSERT_TRUE(Toggle(H, Next));
    EXPECT_EQ(Next, (TrecVek4Highlight{-1, 1, -1}));
    // The score has the attach symbols 0 to 2, so a remembered 9 is refused and not used.
    TVek4SimpleBuffer::LastNonEmtpyHighlight_Update(TrecVek4Highlight{-1, 9, -1});
    EXPECT_FALSE(Toggle(H, Next));
    // The remembered highlight is static and outlives this test, so it is left on a first symbol
    // instead of on index 9.
    TVek4SimpleBuffer::LastNonEmtpyHighlight_Update(TrecVek4Highlight{0, -1, -1});
}

// ---------------------------------------------------------------------------------------------------
// The harness itself

TEST_F(EditProtocolTest, HarnessRejectsOverlapsAndOrphanedAttachments) {
    Load(Voice("1 2 $"));
    // EXPECT_NONFATAL_FAILURE passes only if the statement raises exactly one non-fatal failure
    // whose message contains the given word. The harness must therefore complain once, and for
    // this reason.
    EXPECT_NONFATAL_FAILURE(Plan([](TVek4SimpleBuffer &) {
                                TrecVek4PlanResult R;
                                R.bResult = true;
                                // The first range covers the offsets 7 to 9, the second offset 8
                                // inside it.
                                R.TextReplaceItems = {{TKtRange::Create(7, 3), QString()},
                                                      {TKtRange::Create(8, 1), QStringLiteral("x")}};
                                return R;
                            }),
                            "overlap");
    Load(Voice("1 2 $") +
         QStringLiteral(".Attachments\rText@@2(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, "
                        "False, False\r"));
    // The note the text hangs on goes, the text stays.
    EXPECT_NONFATAL_FAILURE(Plan([](TVek4SimpleBuffer &) {
                                TrecVek4PlanResult R;
                                R.bResult = true;
                                // Offset 9 is the "2" of "1 2 $": seven characters of section
                                // head, then "1" and a blank.
                                R.TextReplaceItems = {{TKtRange::Create(9, 1), QString()}};
                                return R;
                            }),
                            "outlived");
    EXPECT_NONFATAL_FAILURE(Plan([](TVek4SimpleBuffer &) {
                                TrecVek4PlanResult R;
                                // bResult stays at its default, a refusal, although an item is
                                // filled in: a planner that refuses must hand over no edits.
                                R.TextReplaceItems = {{TKtRange::Create(7, 1), QStringLiteral("5")}};
                                return R;
                            }),
                            "refusal");
}
