// In-place nudges of attachments and page symbols, and the resizes of line symbols: the steps, limits
// and refusals of each kind, the page a nudged page symbol may land on, and which edge a resize keeps.

#include "EditHarness.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.Resize.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {
using TItem = TrecVek4SectionItem_Attachments;

// Sets the length alone and keeps the default place, so a test can take the expected offset from a
// second item made the same way.
TItem Hairpin(float ALength) {
    TItem I;
    I.SetToDefaultForDynamic();
    I.ADynamic.Length = ALength;
    return I;
}
TItem Volta(float ALength) {
    TItem I;
    I.SetToDefaultForFangZi(afztFangZi, lscsFull, false);
    I.FangZi.Length = ALength;
    return I;
}
// SetLength takes the length for any style, but the tests read it back from different fields:
// Length_Full for a whole arc, Length_LeftOrRight for a split piece.
TItem Arc(TVek4LineSymbolContinueStyle AStyle, float ALength) {
    TItem I;
    I.SetToDefaultForArc(AStyle, false);
    I.Arc.SetLength(ALength);
    return I;
}
TItem Mark() {
    TItem I;
    I.SetToDefaultForOften(agitoRepeat_DC);
    return I;
}
// One scale serves both directions. 0.1 is used for the cases at the lower limit, 1 for a text of
// normal size.
TItem TextItem(float AScale) {
    TItem I;
    I.InitializeToText(QStringLiteral("abc"), fuAttachText1, 0, -2.5f, AScale, AScale, {});
    return I;
}
TItem Extend(float AScale) {
    TItem I;
    I.InitializeToExtend(u'\xF0A0', 0, -2.5f, AScale, AScale, {});
    return I;
}
// The scale goes straight into the transform, the same for both directions, after the defaults and
// the voice text have been set.
TItem Voice(float AScale) {
    TItem I;
    I.SetToDefaultForBranch();
    I.Branch.AttachBranchRec_SetVoiceText(QStringLiteral("5 6"));
    I.Branch.Transform.Sx = I.Branch.Transform.Sy = AScale;
    return I;
}
// Still a text item, but with its text replaced by a solid line. That is what makes it resizable:
// a plain TextItem is refused by the same planner.
TItem LineText(bool bVert, float ALength) {
    TItem I = TextItem(1);
    I.Text.SetABCTextToSolidLine(bVert, ALength);
    return I;
}

// The bridge between the two units of these tests: lengths and resize deltas are in millimetres,
// horizontal offsets in digit widths. A move of this many millimetres changes OffsetCoef.x by 1.
float DigitWidth() {
    return float(DocOptions_GetDigitSize().width());
}
} // namespace

class InlineEditPlannersTest : public EditHarnessTest {
protected:
    // A score of one line whose only attachment is AItem, on the first note.
    void LoadItem(const TItem &AItem) {
        Load(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Attachments\r") + AItem.ToABCText() +
             QStringLiteral("\r"));
        // Catches an item whose text was not read back as an attachment. A fatal assertion in a
        // helper leaves only the helper, so the calling test still runs on after the failure is
        // recorded.
        ASSERT_EQ(Model().Attach_GetCount(), 1) << AItem.ToABCText().toStdString();
    }
    // The item of the rebuilt score after a plan.
    static TItem NewItem(const TEditOutcome &R) {
        // Built is null when no score was rebuilt. The failure is recorded and a default item
        // handed back, so that the callers need no null check of their own.
        const TItem *P = R.Built ? R.Built->Model->Attachments_GetPtr_FromAttachIndex(0) : nullptr;
        EXPECT_NE(P, nullptr);
        return P ? *P : TItem();
    }
    // These planners fill one item instead of a list, so it is added to the plan's list here. The
    // index is 0 because LoadItem leaves a single attachment.
    TEditOutcome Nudge(TVek4InlineChangeAction Action,
                       bool (*APlanner)(const TVek4SimpleBuffer &, int32_t, TVek4InlineChangeAction,
                                        TrecVek4ABCTextReplaceItem &)) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            TrecVek4ABCTextReplaceItem I;
            R.bResult = APlanner(M, 0, Action, I);
            ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
            return R;
        });
    }
    // The drag form of a resize: the edge and the change of length are given separately, and a
    // positive delta makes the symbol longer at either edge.
    TEditOutcome Resize(TVek4SymbolResizeType AType, float ADelta) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            TrecVek4SymbolResizeInfo Info;
            Info.Initialize(AType, ADelta);
            R.bResult = CanResizeAttachmentsSymbol(M, 0, Info, R.TextReplaceItems);
            return R;
        });
    }
    // The key form: the action alone stands for both the edge and the length, and the planner
    // works them out from the kind of symbol.
    TEditOutcome ResizeByKey(TVek4InlineChangeAction Action) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bResult = CanResizeLineSymbol(M, 0, Action, R.TextReplaceItems);
            return R;
        });
    }
};

TEST_F(InlineEditPlannersTest, NudgesStepAndKeepTheLimitsOfEachKind) {
    using TPlanner =
        bool (*)(const TVek4SimpleBuffer &, int32_t, TVek4InlineChangeAction, TrecVek4ABCTextReplaceItem &);
    using TValue = std::function<double(const TItem &)>;
    const TValue X = [](const TItem &I) { return I.Header.OffsetCoef.x(); };
    const TValue HairpinLength = [](const TItem &I) { return I.ADynamic.Length; };
    const TValue VoltaLength = [](const TItem &I) { return I.FangZi.Length; };
    // The hairpin goes from 4 to 3 and the volta from 5.2 to 5, the shortest each may get. The
    // large sideways step depends on the kind: 1 digit width for a hairpin, 0.5 for a volta or a
    // voice. The refused rows are scales that cannot go below 0.1, actions a kind does not know, a
    // planner of another kind, and 36, past the last action.
    struct Case {
        const char *Name;
        TItem Item;
        TPlanner Planner;
        TVek4InlineChangeAction Action;
        bool bResult;
        TValue Value; // read from the rebuilt item on True
        // Offsets are written as the fresh item's offset plus the step, so the row holds whatever
        // the default place is.
        double Expected;
    } Cases[] = {
        {"hairpin narrowed large", Hairpin(4), CanInlineEditAttachDynamic, aticaSizeX_Narrow_Large, true,
         HairpinLength, 3},
        {"volta narrowed small", Volta(5.2f), CanInlineEditAttachFangZi, aticaSizeX_Narrow_Small, true,
         VoltaLength, 5},
        {"volta moved large", Volta(12), CanInlineEditAttachFangZi, aticaMoveRight_Large, true, X,
         Volta(12).Header.OffsetCoef.x() + 0.5},
        {"hairpin moved large", Hairpin(15), CanInlineEditAttachDynamic, aticaMoveLeft_Large, true, X,
         Hairpin(15).Header.OffsetCoef.x() - 1},
        {"voice moved large", Voice(1), CanInlineEditAttachBranch, aticaMoveRight_Large, true, X,
         Voice(1).Header.OffsetCoef.x() + 0.5},
        {"text at 0.1 narrowed",
         TextItem(0.1f),
         CanInlineEditAttachText,
         aticaSizeXY_Narrow_Small,
         false,
         {},
         0},
        {"extension sign at 0.1 narrowed",
         Extend(0.1f),
         CanInlineEditAttachExtend,
         aticaSizeX_Narrow_Small,
         false,
         {},
         0},
        {"voice at 0.1 narrowed",
         Voice(0.1f),
         CanInlineEditAttachBranch,
         aticaSizeY_Narrow_Small,
         false,
         {},
         0},
        {"arc rotated", Arc(lscsFull, 10), CanInlineEditAttachArc, aticaRotate_Clockwise_Large, false, {}, 0},
        {"hairpin lengthened vertically",
         Hairpin(15),
         CanInlineEditAttachDynamic,
         aticaSizeY_Enlarge_Small,
         false,
         {},
         0},
        {"volta mirrored", Volta(12), CanInlineEditAttachFangZi, aticaMirror, false, {}, 0},
        {"mark rotated", Mark(), CanInlineEditAttachOften, aticaRotate_Clockwise_Small, false, {}, 0},
        {"text of another kind", Hairpin(15), CanInlineEditAttachText, aticaMoveUp_Small, false, {}, 0},
        {"past the last action",
         TextItem(1),
         CanInlineEditAttachText,
         TVek4InlineChangeAction(36),
         false,
         {},
         0},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadItem(C.Item);
        const TEditOutcome R = Nudge(C.Action, C.Planner);
        // Fatal, so that a wrong refusal stops here and does not go on to read an item that was
        // never built.
        ASSERT_EQ(R.Plan.bResult, C.bResult);
        // The refused rows carry an empty std::function, and calling one would throw.
        if (C.bResult) {
            EXPECT_NEAR(C.Value(NewItem(R)), C.Expected, 1e-4);
        }
    }
}

// Ignoring an action differs from refusing it: the planner answers True and writes the same line
// again. It is left to the command to see that the text is equal and make no undo step.
TEST_F(InlineEditPlannersTest, ActionsAKindIgnoresRewriteTheLineUnchanged) {
    const struct {
        TItem Item;
        bool (*Planner)(const TVek4SimpleBuffer &, int32_t, TVek4InlineChangeAction,
                        TrecVek4ABCTextReplaceItem &);
        TVek4InlineChangeAction Action;
    } Cases[] = {{TextItem(1), CanInlineEditAttachText, aticaLength_Horz_Enlarge_Large},
                 {Extend(1), CanInlineEditAttachExtend, aticaRotate180},
                 {Voice(1), CanInlineEditAttachBranch, aticaMirror}};
    for (const auto &C : Cases) {
        LoadItem(C.Item);
        const TEditOutcome R = Nudge(C.Action, C.Planner);
        EXPECT_TRUE(R.Plan.bResult) << int(C.Action);
        EXPECT_TEXT(R.NewText, Text());
    }
}

TEST_F(InlineEditPlannersTest, FourQuarterTurnsBringATextBackToItsLine) {
    LoadItem(TextItem(1));
    const QString Start = Text();
    for (int32_t Turn = 0; Turn < 4; ++Turn) {
        const TEditOutcome R = Nudge(aticaRotate_Clockwise_Large, CanInlineEditAttachText);
        ASSERT_TRUE(R.Plan.bResult) << Turn;
        // The text must differ after the first three turns and equal the start after the fourth,
        // so a rotation that does nothing fails at turn 0.
        EXPECT_EQ(R.NewText == Start, Turn == 3) << Turn << "\n" << EditText_Str(R.NewText);
        // The next turn is planned on the text of this one, so the angle also has to survive being
        // written and read back.
        Load(R.NewText);
    }
}

TEST_F(InlineEditPlannersTest, HighlightFormsActOnlyOnTheirKind) {
    LoadItem(TextItem(1));
    TrecVek4Highlight H;
    H.InitializeToAttach(0);
    Model().InternalStatus.Highlight = H;
    // The highlight forms take the index from the model, so the action is the only argument. The
    // same call under the other names must refuse, since the highlighted attachment is a text.
    EXPECT_TRUE(Plan("CanInlineEditAttachText_Highlight", {aticaMoveUp_Large}).Plan.bResult);
    for (const char *Other : {"CanInlineEditAttachArc_Highlight", "CanInlineEditAttachDynamic_Highlight",
                              "CanInlineEditAttachFangZi_Highlight", "CanInlineEditAttachOften_Highlight",
                              "CanInlineEditAttachExtend_Highlight", "CanInlineEditAttachBranch_Highlight",
                              "CanInlineEditPageSymbol_Highlight"})
        EXPECT_FALSE(Plan(Other, {aticaMoveUp_Large}).Plan.bResult) << Other;
    // An index past the section names no line.
    EXPECT_FALSE(Plan("CanInlineEditAttachText", {1, aticaMoveUp_Large}).Plan.bResult);
}

// The memo stands on page 1 so that its centre lies 1 mm above the top of page 2, in the gap between the
// pages: a small step down keeps the centre in the gap, a large one puts it on page 2.
TEST_F(InlineEditPlannersTest, APageSymbolMayNotBeNudgedOntoAnotherPage) {
    const QString Music =
        QStringLiteral(".Voice\r1 2 3 4 | $(False,0.00,1.00,True,True,False)\r5 6 7 1 | $\r");
    // This first load only serves to measure the memo: its height is known once the score is laid
    // out, and the real place depends on it.
    Load(Music + QStringLiteral(".Page\rMemo@1,20,0 = 50, Memo1, AlignLeft, False, low\r"));
    // Without a second page there would be nothing for the memo to land on, and the refusal below
    // would prove nothing.
    ASSERT_EQ(Model().GetPagesCount(), 2);
    TVek4Symbol *S = Model().PageBuffer_GetSymbol(0);
    ASSERT_NE(S, nullptr);
    const double Half = S->Bounds().height() / 2;
    // The top of page 2 counted from the top of page 1: one paper height and the gap between the
    // pages.
    const double Top2 = DocOptions().Param_Paper.Height + References().PageGapY;
    // The written number is the memo's top edge. With Top2 - Half - 1 the centre lies at Top2 - 1.
    Load(Music + QStringLiteral(".Page\rMemo@1,20,%1 = 50, Memo1, AlignLeft, False, low\r")
                     .arg(Top2 - Half - 1, 0, 'f', 2));
    EXPECT_FALSE(Plan("CanInlineEditPageSymbol", {0, aticaMoveDown_Large}).Plan.bResult);
    // The small step is 0.5 mm: the centre moves from 1 mm to 0.5 mm above page 2 and stays in the
    // gap, so the memo is still counted to page 1.
    const TEditOutcome R = Plan("CanInlineEditPageSymbol", {0, aticaMoveDown_Small});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Memo@1,20.00,%1 ").arg(Top2 - Half - 0.5, 0, 'f', 2)))
        << EditText_Str(R.NewText);
    // A page symbol that is not there.
    EXPECT_FALSE(Plan("CanInlineEditPageSymbol", {1, aticaMoveDown_Small}).Plan.bResult);
}

TEST_F(InlineEditPlannersTest, ResizesKeepTheMinimumAndTheOppositeEdge) {
    const float W = DigitWidth();
    // A 2.5 mm arc narrowed by a digit width stops at 2 mm and stops aligning itself.
    LoadItem(Arc(lscsFull, 2.5f));
    TEditOutcome R = ResizeByKey(aticaLength_Horz_Narrow_Large);
    ASSERT_TRUE(R.Plan.bResult);
    // The shortening is cut at the limit and not refused, as there was still 0.5 mm to give.
    EXPECT_NEAR(NewItem(R).Arc.Length_Full, 2, 1e-3);
    EXPECT_FALSE(NewItem(R).Arc.bAutoAlign);
    // A hairpin grown leftwards by half a digit moves half a digit left.
    const TItem Pin = Hairpin(15);
    LoadItem(Pin);
    // The delta is W / 2 millimetres, which is 0.5 in the digit widths of the offset. A hairpin's
    // offset follows its left end, so the right end stays where it was.
    R = Resize(srtToLeft, W / 2);
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_NEAR(NewItem(R).ADynamic.Length, 15 + W / 2, 1e-3);
    EXPECT_NEAR(NewItem(R).Header.OffsetCoef.x(), Pin.Header.OffsetCoef.x() - 0.5, 1e-3);
    // The right piece of a split arc grows at its left end under the left arrow, hanging where it did.
    const TItem Right = Arc(lscsRight, 10);
    LoadItem(Right);
    // The action that shortens a whole arc lengthens this piece: its free end is on the left, so
    // moving that end left adds W. The offset must not change with it.
    R = ResizeByKey(aticaLength_Horz_Narrow_Large);
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_NEAR(NewItem(R).Arc.Length_LeftOrRight, 10 + W, 1e-3);
    EXPECT_NEAR(NewItem(R).Header.OffsetCoef.x(), Right.Header.OffsetCoef.x(), 1e-4);
}

TEST_F(InlineEditPlannersTest, ResizesThatDoNotFitAreRefused) {
    const float Inf = std::numeric_limits<float>::infinity();
    // A hairpin of length 3 has nothing left to give, so narrowing it is refused, unlike the 2.5
    // mm arc that could still shrink to 2. The two deltas that are no finite numbers need a test
    // of their own, since every ordered comparison with NaN is false and a plain limit check can
    // let it through.
    const struct {
        const char *Name;
        TItem Item;
        TVek4SymbolResizeType Type;
        float Delta;
    } Cases[] = {{"vertical solid line sideways", LineText(true, 10), srtToRight, 2},
                 {"horizontal solid line upwards", LineText(false, 10), srtToBottom, 2},
                 {"hairpin downwards", Hairpin(15), srtToBottom, 2},
                 {"plain text", TextItem(1), srtToRight, 2},
                 {"no change", Hairpin(15), srtToRight, 0},
                 {"delta not a number", Hairpin(15), srtToRight, std::numeric_limits<float>::quiet_NaN()},
                 {"infinite delta", Hairpin(15), srtToLeft, Inf},
                 {"hairpin at its minimum narrowed", Hairpin(3), srtToRight, -1}};
    for (const auto &C : Cases) {
        LoadItem(C.Item);
        EXPECT_FALSE(Resize(C.Type, C.Delta).Plan.bResult) << C.Name;
    }
    // A horizontal solid line grown to the right keeps its left end: the centre moves half the way.
    LoadItem(LineText(false, 10));
    // A solid line's offset follows its centre, so growing by a whole digit width moves it by 0.5;
    // a hairpin's follows its left end and would stay.
    const TEditOutcome R = Resize(srtToRight, DigitWidth());
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_NEAR(NewItem(R).Header.OffsetCoef.x(), LineText(false, 10).Header.OffsetCoef.x() + 0.5, 1e-3);
}
