// Spacing planners over lines, measures and ranges, and the dot and dash spacing: each plan is applied
// and the text built again (through the harness), and the rebuilt layout is what is checked.

#include "EditHarness.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.RightSpacing.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.Note.h"

#include <cmath>
#include <limits>

namespace {
// The cast gives null for a symbol that is not a note, and the callers dereference it unchecked.
// They ask only for symbol 0 of voices that begin with a note.
const TVek4SymbolNote *NoteOf(const TVek4SimpleBuffer &M, int32_t AIndex) {
    return dynamic_cast<const TVek4SymbolNote *>(M.Basic_GetSymbol(AIndex));
}

// Reads the option stored on the symbol, not its laid-out width, and is used for barlines and
// returns as well as notes.
bool Locked(const TVek4SimpleBuffer &M, int32_t AIndex) {
    return M.Basic_GetSymbol(AIndex)->GetControlOptionsPtr()->AWCoefIsLocked();
}

// The written coefficient of every locked symbol: none may lie below the floor.
float SmallestLockedCoef(const TVek4SimpleBuffer &M) {
    // Starting from the largest float means a model with no locked symbol passes any floor check,
    // which is right for a plan that wrote no widths.
    float R = std::numeric_limits<float>::max();
    for (int32_t I = 0; I < M.Basic_GetCount(); ++I)
        if (Locked(M, I)) R = std::min(R, M.Basic_GetSymbol(I)->GetControlOptionsPtr()->AWCoef.AWCoef);
    return R;
}

// AItems must stay a reference. Callers write ListPlan(CanX(..., Items, V), Items), and C++ does
// not fix the order in which arguments are evaluated, so a by-value parameter could be copied
// before the planner had filled the list.
TrecVek4PlanResult ListPlan(bool bResult, const TVek4ABCTextReplaceItems &AItems) {
    TrecVek4PlanResult R;
    R.bResult = bResult;
    R.TextReplaceItems = AItems;
    return R;
}
} // namespace

// Plans are asked for by registry name with int32_t arguments, so widths and coefficients are
// scaled to thousandths first. Plan leaves Model() as loaded and puts the result in Built->Model,
// which is why the tests can compare the two.
class SpacingLinesTest : public EditHarnessTest {
protected:
    // Thousandths of a millimetre, as the registry rows take widths.
    static int32_t Milli(float AValue) { return int32_t(std::lround(AValue * 1000)); }
};

// The voice mixes plain, underlined, dotted and dashed notes with barlines, so the snap is tried
// on symbols of different widths.
TEST_F(SpacingLinesTest, GridSnapEndsEverySymbolOnTheGrid) {
    LoadVoice(QStringLiteral("1 2_ 3. 4_ | 5 6- 7 1 | $"));
    const float G = DocOptions_GetScaledDigitWidth();
    ASSERT_GT(G, 0);
    const TKtRange Line = Model().Line_GetBasicIndexRange(0);
    // The item count and the lock check below both take the line's last symbol to be its return,
    // so the test stops here if it is not.
    ASSERT_TRUE(Model().Basic_IsReturn(Line.GetEndIndex()));
    const TEditOutcome R = Plan("CanLockAWCoefToGrid_Line", {0});
    ASSERT_TRUE(R.Plan.bResult);
    // Every symbol but the return, which takes no options in the text.
    EXPECT_EQ(int32_t(R.Plan.TextReplaceItems.size()), Line.Length - 1);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    for (int32_t I = Line.StartIndex; I <= Line.GetEndIndex(); ++I) {
        const TVek4Symbol *S = New.Basic_GetSymbol(I);
        EXPECT_EQ(Locked(New, I), I < Line.GetEndIndex()) << I;
        // The right edge is what must meet the grid: the symbol's x plus its width. The return is
        // included, although it stays unlocked.
        const float End = float(S->GetPos().x()) + S->GetAW();
        // std::remainder measures to the nearest multiple and may be negative. With a grid of 3,
        // an end at 8.999 gives -0.001, where fmod would give 2.999 and fail a good result.
        EXPECT_NEAR(std::remainder(End, G), 0.0f, 0.01f) << I << " ends at " << End;
    }
}

TEST_F(SpacingLinesTest, LockingALineLeavesItsLastSymbolAndReturnAutomatic) {
    // Symbols 0 to 3 are notes, 4 is the barline, 5 to 8 are notes and 9 is the return. Locking
    // therefore covers 0 to 7, barline included, which makes the eight replacements expected
    // below.
    LoadVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
    const TEditOutcome R = Plan("CanLockAWCoef_Line", {0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.TextReplaceItems.size(), 8u);
    for (int32_t I = 0; I <= 9; ++I)
        EXPECT_EQ(Locked(*R.Built->Model, I), I <= 7) << I;
    // Each keeps the width the layout gave it.
    for (int32_t I = 0; I <= 7; ++I)
        EXPECT_NEAR(R.Built->Model->Basic_GetSymbol(I)->GetAWCoef(), Model().Basic_GetSymbol(I)->GetAWCoef(),
                    0.001f);
}

// The accepted factors run from 0.1 to 10 with both ends included, so each bound is tried exactly
// and then 0.01 beyond it.
TEST_F(SpacingLinesTest, MeasureWidthFactorBoundsAndWhichSymbolsScale) {
    LoadVoice(QStringLiteral("1 2 | 3 4 | 5 6 |"));
    const TKtRange Second = TKtRange::Create(1, 1);
    const float W = Model().Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(Second);
    // Above 1 mm, a factor difference of 0.01 is at least ten thousandths, so 10 and 10.01 stay
    // distinct after Milli rounds them.
    ASSERT_GT(W, 1.0f);
    const struct {
        float Factor;
        bool bPlanned;
    } Cases[] = {{10.0f, true}, {10.01f, false}, {0.1f, true}, {0.09f, false}, {2.0f, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Factor);
        // The planner takes a change in width, not a factor, hence Factor - 1. For a measure of 50
        // mm, factor 2 is sent as 50000 and factor 0.1 as -45000.
        const TEditOutcome R = Plan("CanAdjustMeasureWidth_Range", {1, 1, 0, Milli(W * (C.Factor - 1))});
        EXPECT_EQ(R.Plan.bResult, C.bPlanned);
        if (!R.Plan.bResult) continue;
        const TVek4SimpleBuffer &New = *R.Built->Model;
        // The barline closing the first measure opens the second; the second's own barline is the third's.
        for (int32_t I = 0; I < New.Basic_GetCount(); ++I)
            EXPECT_EQ(Locked(New, I), I >= 2 && I <= 4) << I;
        // Symbol 2 is the barline that opens the measure. It scales by the same factor as notes 3
        // and 4, which is how the measure as a whole reaches W * Factor.
        EXPECT_NEAR(New.Basic_GetSymbol(2)->GetAWCoef(), Model().Basic_GetSymbol(2)->GetAWCoef() * C.Factor,
                    0.002f);
        EXPECT_NEAR(New.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(Second), W * C.Factor, 0.05f);
    }
    // The first measure of a line scales no barline before it.
    const TEditOutcome First = Plan("CanAdjustMeasureWidth_Range", {0, 0, 0, 2000});
    // Notes 0 and 1 take up the whole 2 mm, and barline 2 stays automatic because it counts
    // towards the next measure.
    ASSERT_TRUE(First.Plan.bResult);
    for (int32_t I = 0; I < First.Built->Model->Basic_GetCount(); ++I)
        EXPECT_EQ(Locked(*First.Built->Model, I), I <= 1) << I;
}

// Symbol 0 starts out locked at 2.000, so the actions meet both a written width and automatic
// ones.
TEST_F(SpacingLinesTest, NoActionButUnlockWritesBelowTheFloor) {
    LoadVoice(QStringLiteral("1{C:2.000} 2 3 4 | 5 6 |"));
    // The values aim at or below zero, except the last: 1 means 0.001, which is positive but under
    // the 0.01 floor, so a planner that merely rejected zero and negatives would be caught.
    const struct {
        TVek4InlineChangeAction_AWCoef Action;
        int32_t Value; // thousandths
    } Cases[] = {
        {nicaAWCoef_SetToValue, 0}, {nicaAWCoef_Delta, -100000},    {nicaAWCoef_Zoom, -1000},
        {nicaAWCoef_Zoom, 0},       {nicaAWCoef_Decrease_Large, 0}, {nicaAWCoef_SetToPrevGrid, 0},
        {nicaAWCoef_SetToValue, 1},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(testing::Message() << int(C.Action) << " " << C.Value);
        // A planner may either refuse or raise the value to the floor. Both pass, and only a
        // smaller width reaching the text fails.
        const TEditOutcome R = Plan("CanChangeAWCoef_Range", {0, 3, int32_t(C.Action), C.Value});
        if (R.Plan.bResult) {
            EXPECT_GE(SmallestLockedCoef(*R.Built->Model), 0.01f);
        }
        // Repeats the action through the line planner, so the floor has to hold on both routes.
        const TEditOutcome L = Plan("CanChangeAWCoef_Line", {0, int32_t(C.Action), C.Value});
        if (L.Plan.bResult) {
            EXPECT_GE(SmallestLockedCoef(*L.Built->Model), 0.01f);
        }
    }
    // Unlock takes every symbol of the range back to its automatic width.
    const TEditOutcome U = Plan("CanChangeAWCoef_Range", {0, 3, int32_t(nicaAWCoef_Unlock), 0});
    ASSERT_TRUE(U.Plan.bResult);
    // The option must vanish from the text altogether. Writing out the automatic width instead
    // would look the same but leave the symbol locked.
    EXPECT_EQ(EditText_Str(U.NewText), EditText_Str(EditText_Voice("1 2 3 4 | 5 6 |")));
    EXPECT_FALSE(Locked(*U.Built->Model, 0));
    // A line's width step widens every symbol but the barline ending it.
    const float Before = Model().Basic_GetSymbol(5)->GetPos().x();
    const TEditOutcome Wider = Plan("CanAdjustLineWidth_Range_Delta", {0, 0, 0, Milli(DigitCoefToWidth(1))});
    ASSERT_TRUE(Wider.Plan.bResult);
    EXPECT_FALSE(Locked(*Wider.Built->Model, 7));
    EXPECT_GT(Wider.Built->Model->Basic_GetSymbol(5)->GetPos().x(), Before);
}

// The voice has one line, two measures and six symbols, and each row goes outside one of those
// counts or below zero.
TEST_F(SpacingLinesTest, BadInputIsRefused) {
    LoadVoice(QStringLiteral("1 2 | 3 4 |"));
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
    const struct {
        const char *Name;
        std::vector<int32_t> Args;
    } Rows[] = {
        {"CanLockAWCoef_LineRange", {3, 4}},
        {"CanLockAWCoef_Line", {-1}},
        {"CanUnlockAWCoef_LineRange", {-1, 0}},
        {"CanLockAWCoefToGrid_Line", {9}},
        {"CanAdjustLineWidth_Range_Delta", {0, 5, 0, 1000}},
        {"CanAdjustMeasureWidth_Range", {1, 7, 0, 1000}},
        {"CanAdjustMeasureWidth_Range", {-1, 0, 0, 1000}},
        {"CanChangeAWCoef_Range", {2, 40, int32_t(nicaAWCoef_Zoom), 2000}},
    };
    for (const auto &Row : Rows)
        EXPECT_FALSE(Plan(Row.Name, Row.Args).Plan.bResult) << Row.Name;
    // The registry's integer arguments cannot carry NaN or infinity, so these planners are called
    // directly. Such values need a check of their own, since every ordered comparison with NaN is
    // false and a plain range test can let it through.
    for (float V : {Nan, Inf, -Inf}) {
        SCOPED_TRACE(V);
        // Lies within the six symbols, so the value is what has to cause the refusal, not the
        // range.
        const TKtRange R = TKtRange::Create(0, 2);
        EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                         TVek4ABCTextReplaceItems Items;
                         return ListPlan(CanChangeAWCoef_Range_Zoom(M, R, Items, V), Items);
                     }).Plan.bResult);
        EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                         TVek4ABCTextReplaceItems Items;
                         return ListPlan(CanChangeAWCoef_Range_Delta(M, R, Items, V), Items);
                     }).Plan.bResult);
        EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                         TVek4ABCTextReplaceItems Items;
                         return ListPlan(
                             CanAdjustMeasureWidth_Range(M, TKtRange::Create(0, 1), false, Items, V), Items);
                     }).Plan.bResult);
        EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                         TVek4ABCTextReplaceItems Items;
                         return ListPlan(
                             CanAdjustLineWidth_Range_Delta(M, TKtRange::Create(0, 1), false, Items, V),
                             Items);
                     }).Plan.bResult);
    }
}

// Covers both kinds of mark, with and without keep-width, and the first as well as the second dash
// of a note.
TEST_F(SpacingLinesTest, DotAndDashSpacingKeepTheirMinimums) {
    // Delta -10 would move the dot or dash far left of the note.
    const struct {
        const char *Voice;
        const char *Name;
        // Action, symbol and keep-width come first and the value in thousandths last. The dash
        // planner takes one more argument before the value, the index of the dash.
        std::vector<int32_t> Args;
        // In digit widths: a dot may come as near as 0.5, a dash no nearer than 1.
        float Min;
    } Cases[] = {
        {"1. 2 3 |", "CanAdjustRightDotSpacingCoef", {int32_t(nicaAWCoef_Delta), 0, 0, -10000}, 0.5f},
        {"1. 2 3 |", "CanAdjustRightDotSpacingCoef", {int32_t(nicaAWCoef_Decrease_Large), 0, 1, 0}, 0.5f},
        {"1-- 2 |", "CanAdjustRightlineSpacingCoef", {int32_t(nicaAWCoef_Delta), 0, 0, 0, -10000}, 1.0f},
        {"1-- 2 |", "CanAdjustRightlineSpacingCoef", {int32_t(nicaAWCoef_Delta), 0, 0, 1, -10000}, 1.0f},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Voice);
        LoadVoice(QString::fromUtf8(C.Voice));
        const float AW = Model().Basic_GetSymbol(0)->GetAWCoef();
        // Five arguments mean the dash planner, whose fourth is the dash index. A dot uses element
        // 0 of the same array.
        const int32_t Element = C.Args.size() == 5 ? C.Args[3] : 0;
        const float Old = NoteOf(Model(), 0)->GetRightLineSpacingCoefArray()[size_t(Element)];
        const TEditOutcome R = Plan(C.Name, C.Args);
        ASSERT_TRUE(R.Plan.bResult);
        // What the text now holds.
        const TrecVek4SymbolControlOptions_AWCoef &Written =
            R.Built->Model->Basic_GetSymbol(0)->GetControlOptionsPtr()->AWCoef;
        const float New = Written.RightLineSpacingCoefArray[size_t(Element)];
        EXPECT_GE(New, C.Min - 0.001f);
        // A step of -10 ends at the minimum; a grid step only moves by the step.
        const bool bStep = C.Args[0] != int32_t(nicaAWCoef_Delta);
        // The grid step is a width while the array holds coefficients, so it is divided by the
        // width of one digit. With a grid of half a digit, an old spacing of 2 becomes 1.5.
        EXPECT_NEAR(New, bStep ? Old - DocOptions_GetScaledDigitWidth() / DigitCoefToWidth(1) : C.Min,
                    0.002f);
        // Without keep-width the note's width moves with the dot or dash; with it, it stays.
        const bool bKeepWidth = C.Args[2] != 0;
        // The note's width changes by what was really applied, not by what was asked. If -10 only
        // takes the spacing from 1.5 to 0.5, a width of 3 becomes 2.
        EXPECT_NEAR(Written.AWCoef, bKeepWidth ? AW : AW + (New - Old), 0.002f);
    }
}

// With keep-width, dash 0 can only take room from the gap before dash 1, so that gap sets the
// limit.
TEST_F(SpacingLinesTest, KeepWidthRefusesADashThatWouldCrowdTheNext) {
    LoadVoice(QStringLiteral("1--- 2 |"));
    const TRightLineSpacingCoefArray Spacing = NoteOf(Model(), 0)->GetRightLineSpacingCoefArray();
    // Leaves a Room above 0.2, so both moves tried below are real moves to the right.
    ASSERT_GT(Spacing[1], 1.2f);
    const float Room = Spacing[1] - 1.0f; // how far dash 0 may move before dash 1 comes within a digit
    const auto Move = [&](float ADelta) {
        // Keep-width is on and the dash is number 0, so the delta is all that varies.
        return Plan("CanAdjustRightlineSpacingCoef", {int32_t(nicaAWCoef_Delta), 0, 1, 0, Milli(ADelta)});
    };
    // With a gap of 3, Room is 2: moving by 2.05 would leave 0.95, under a digit, while the 1.95
    // tried next leaves 1.05.
    EXPECT_FALSE(Move(Room + 0.05f).Plan.bResult);
    const TEditOutcome R = Move(Room - 0.05f);
    ASSERT_TRUE(R.Plan.bResult);
    const TVek4SymbolNote *Note = NoteOf(*R.Built->Model, 0);
    // The dash after keeps its place and the note its width.
    EXPECT_NEAR(Note->GetRighlineOffsetCoefX(1), NoteOf(Model(), 0)->GetRighlineOffsetCoefX(1), 0.002f);
    EXPECT_NEAR(Note->GetAWCoef(), Model().Basic_GetSymbol(0)->GetAWCoef(), 0.002f);
    // Past the dashes only without keep-width.
    EXPECT_FALSE(
        Plan("CanAdjustRightlineSpacingCoef", {int32_t(nicaAWCoef_SetToNextGrid), 0, 1, 3, 0}).Plan.bResult);
    // Three dashes are numbered 0 to 2, so element 3 lies after the last one. It can grow only if
    // the note's width may grow with it.
    EXPECT_TRUE(
        Plan("CanAdjustRightlineSpacingCoef", {int32_t(nicaAWCoef_Increase_Large), 0, 0, 3, 0}).Plan.bResult);
}
