// Advance-width planners: each plan is applied to the score text and the text built again (through the
// harness, which also holds every plan to the planner contract); the new text, and where it matters the
// coefficient the new model reads back, is what is checked.

#include "EditHarness.h"

#include "MyUtils.Format.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.RowLayout.h"

#include <cmath>
#include <limits>

namespace {

QString Voice(const QString &AVoice) {
    return QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r");
}

TrecVek4PlanResult ItemPlan(bool bResult, const TrecVek4ABCTextReplaceItem &Item) {
    TrecVek4PlanResult R;
    R.bResult = bResult;
    // Kept also on a refusal: the harness then checks that it changes nothing.
    R.TextReplaceItems.push_back(Item);
    return R;
}

} // namespace

class SpacingPlannersTest : public EditHarnessTest {
protected:
    TEditOutcome ChangeControlOptions(int32_t AIndex, const TrecVek4SymbolControlOptions &AValue) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4ABCTextReplaceItem Item;
            Item.InitializeForInsert(0, QStringLiteral("x")); // cleared on entry
            const bool b = CanChangeControlOptions(M, AIndex, AValue, Item);
            return ItemPlan(b, Item);
        });
    }
    TEditOutcome ChangeAWCoef(int32_t AIndex, TVek4InlineChangeAction_AWCoef AAction, float AValue) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4ABCTextReplaceItem Item;
            Item.InitializeForInsert(0, QStringLiteral("x"));
            const bool b = CanChangeAWCoef(M, AIndex, AAction, Item, AValue);
            return ItemPlan(b, Item);
        });
    }
};

TEST_F(SpacingPlannersTest, ChangeControlOptionsInsertsReplacesOrRemovesTheGroup) {
    TrecVek4SymbolControlOptions Locked;
    Locked.AWCoef.InitializeToLock(1.5f);
    TrecVek4SymbolControlOptions Hidden;
    Hidden.SetHideLevel(shlAll);
    struct Case {
        const char *Voice;
        int32_t Index;
        TrecVek4SymbolControlOptions NewValue;
        const char *Expected;
    } cases[] = {
        {"1 2_ 3 |", 1, Locked, "1 2_{C:1.500} 3 |"},         // inserted behind the duration
        {"1 2{C:2.000} 3 |", 1, Hidden, "1 2{C:0,None} 3 |"}, // replaced
        {"1 2{C:2.000} 3 |", 1, {}, "1 2 3 |"},               // all default: removed
        {"1 2 | 3", 2, Locked, "1 2 |{C:1.500} 3"},           // behind the barline token
        {"1 2 :|{C:0.500}[2. 3", 2, Locked, "1 2 :|{C:1.500}[2. 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        LoadVoice(QString::fromUtf8(c.Voice));
        const TEditOutcome R = ChangeControlOptions(c.Index, c.NewValue);
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(QString::fromUtf8(c.Expected)));
        const TVek4Symbol *Symbol = R.Built->Model->Basic_GetSymbol(c.Index);
        ASSERT_NE(Symbol, nullptr);
        EXPECT_EQ(*Symbol->GetControlOptionsPtr(), c.NewValue);
    }
}

TEST_F(SpacingPlannersTest, ChangeControlOptionsRefusesAMissingSymbol) {
    LoadVoice(QStringLiteral("1 2 |"));
    for (int32_t Index : {-1, 3, 100})
        EXPECT_FALSE(ChangeControlOptions(Index, {}).Plan.bResult) << Index;
}

TEST_F(SpacingPlannersTest, LockAndUnlockOneSymbol) {
    LoadVoice(QStringLiteral("1 2--{C:3.000(1.000,1.000,0,0,0,0,0)} 3 |"));
    const float C = Model().Basic_GetSymbol(0)->GetAWCoef();
    TEditOutcome R = Plan("CanLockAWCoef", {0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(
        R.NewText,
        Voice(QStringLiteral("1{C:%1} 2--{C:3.000(1.000,1.000,0,0,0,0,0)} 3 |").arg(FloatToFixedText(C, 3))));
    EXPECT_NEAR(R.Built->Model->Basic_GetSymbol(0)->GetAWCoef(), C, 0.0005f);

    // The dash spacing goes back to automatic only when asked.
    R = Plan("CanUnlockAWCoef", {1, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1 2--{C:0.000(1.000,1.000,0,0,0,0,0)} 3 |")));
    R = Plan("CanUnlockAWCoef", {1, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1 2-- 3 |")));

    EXPECT_FALSE(Plan("CanLockAWCoef", {-1}).Plan.bResult);
    EXPECT_FALSE(Plan("CanUnlockAWCoef", {4, 1}).Plan.bResult);
}

TEST_F(SpacingPlannersTest, ChangeAWCoefByAction) {
    // The first note is locked at 2, so every action starts from a known coefficient.
    LoadVoice(QStringLiteral("1{C:2.000} 2 3 |"));
    ASSERT_FLOAT_EQ(Model().Basic_GetSymbol(0)->GetAWCoef(), 2.0f);
    ASSERT_FLOAT_EQ(References().AdjustGridCoef, 0.25f);
    const float Nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        TVek4InlineChangeAction_AWCoef Action;
        float Value;
        const char *Expected; // nullptr: refused
    } cases[] = {
        {nicaAWCoef_SetToValue, 1.5f, "1{C:1.500} 2 3 |"},
        {nicaAWCoef_Zoom, 1.5f, "1{C:3.000} 2 3 |"},
        {nicaAWCoef_Delta, 0.3f, "1{C:2.300} 2 3 |"},
        {nicaAWCoef_Delta, -0.5f, "1{C:1.500} 2 3 |"},
        // The steps are a grid unit (a quarter digit width by default) and a fifth of one.
        {nicaAWCoef_Increase_Large, 0, "1{C:2.250} 2 3 |"},
        {nicaAWCoef_Increase_Small, 0, "1{C:2.050} 2 3 |"},
        {nicaAWCoef_Decrease_Large, 0, "1{C:1.750} 2 3 |"},
        {nicaAWCoef_Decrease_Small, 0, "1{C:1.950} 2 3 |"},
        {nicaAWCoef_Unlock, 0, "1 2 3 |"},
        // Nothing below the floor of 0.01, also for the value 0, which would otherwise unlock.
        {nicaAWCoef_SetToValue, 0, "1{C:0.010} 2 3 |"},
        {nicaAWCoef_SetToValue, 0.004f, "1{C:0.010} 2 3 |"},
        {nicaAWCoef_Zoom, -1, "1{C:0.010} 2 3 |"},
        {nicaAWCoef_Delta, -5, "1{C:0.010} 2 3 |"},
        {nicaAWCoef_None, 1.5f, nullptr},
        {nicaAWCoef_SetToValue, Nan, nullptr},
        {nicaAWCoef_Zoom, std::numeric_limits<float>::infinity(), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Action) << " " << c.Value);
        const TEditOutcome R = ChangeAWCoef(0, c.Action, c.Value);
        EXPECT_EQ(R.Plan.bResult, c.Expected != nullptr);
        if (c.Expected) {
            EXPECT_EQ(R.NewText, Voice(QString::fromUtf8(c.Expected)));
        }
    }
}

TEST_F(SpacingPlannersTest, ChangeAWCoefToTheGridPutsTheNextSymbolOnIt) {
    LoadVoice(QStringLiteral("1 2 3 4 |"));
    const float U = DocOptions_GetScaledDigitWidth();
    for (TVek4InlineChangeAction_AWCoef Action : {nicaAWCoef_SetToNextGrid, nicaAWCoef_SetToPrevGrid}) {
        SCOPED_TRACE(int(Action));
        const TEditOutcome R = ChangeAWCoef(1, Action, 0);
        ASSERT_TRUE(R.Plan.bResult);
        const float OldX = float(Model().Basic_GetSymbol(2)->GetPos().x());
        const float NewX = float(R.Built->Model->Basic_GetSymbol(2)->GetPos().x());
        // Three decimals of the coefficient in the text limit how exactly the grid is met.
        EXPECT_NEAR(std::remainder(NewX, U), 0.0f, 0.01f) << NewX;
        EXPECT_TRUE(Action == nicaAWCoef_SetToNextGrid ? NewX > OldX : NewX < OldX);
    }
    // The last symbol of the line has no end to put on the grid.
    const int32_t Last = Model().Line_GetLastBasicIndex(0);
    EXPECT_FALSE(ChangeAWCoef(Last, nicaAWCoef_SetToNextGrid, 0).Plan.bResult);
    EXPECT_FALSE(ChangeAWCoef(Last, nicaAWCoef_SetToPrevGrid, 0).Plan.bResult);
}

// A temporary voice of the same text plans every action as the page does. Every symbol is locked, so the
// page's coefficients are the distances the voice measures; laid out from where the page line starts, the
// voice meets the same grid.
TEST_F(SpacingPlannersTest, ChangeAWCoefAsInATemporaryVoiceOfTheSameText) {
    const QString Text = QStringLiteral("1{C:2.000} 2{C:1.600} 3{C:1.250} |{C:1.000}");
    LoadVoice(Text);
    PVek4AttachBranchData D;
    ASSERT_TRUE(AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                                       TrecVek4Meter::Create(4, 4), 0, Text, QString(), D));
    D->UpdateAllBasicSymbolsHorzPosFromAW(Model().Basic_GetSymbol(0)->GetPos());
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NEAR(Row_GetAWCoefFromPos(*D, i), Model().Basic_GetSymbol(i)->GetAWCoef(), 1e-4) << i;
    const std::pair<TVek4InlineChangeAction_AWCoef, float> Actions[] = {
        {nicaAWCoef_None, 0},
        {nicaAWCoef_Unlock, 0},
        {nicaAWCoef_SetToValue, 1.75f},
        {nicaAWCoef_SetToValue, -1},
        {nicaAWCoef_SetToNextGrid, 0},
        {nicaAWCoef_SetToPrevGrid, 0},
        {nicaAWCoef_Increase_Small, 0},
        {nicaAWCoef_Increase_Large, 0},
        {nicaAWCoef_Decrease_Small, 0},
        {nicaAWCoef_Decrease_Large, 0},
        {nicaAWCoef_Zoom, 1.5f},
        {nicaAWCoef_Delta, -0.3f},
        {nicaAWCoef_Zoom, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto &[Action, Value] : Actions) {
        SCOPED_TRACE(testing::Message() << int(Action) << " " << Value);
        const TEditOutcome Page = ChangeAWCoef(1, Action, Value);
        TrecVek4ABCTextReplaceItem Item;
        ASSERT_EQ(D->CanChangeAWCoef(1, Action, Value, Item), Page.Plan.bResult);
        if (Page.Plan.bResult) {
            EXPECT_EQ(Voice(ABC_ApplyReplaceItems(Text, {Item})), Page.NewText);
        }
    }
}

TEST_F(SpacingPlannersTest, AdjustAWScalesUnlockedSymbolsUnlessLockedOnesAreIgnored) {
    LoadVoice(QStringLiteral("1 2{C:2.000} 3 |"));
    const QString C0 = FloatToFixedText(Model().Basic_GetSymbol(0)->GetAWCoef() * 1.5f, 3);
    TEditOutcome R = Plan("Layout_AdjustAW", {0, 1, 1500, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1{C:%1} 2{C:2.000} 3 |").arg(C0)));
    R = Plan("Layout_AdjustAW", {0, 1, 1500, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1{C:%1} 2{C:3.000} 3 |").arg(C0)));

    // Only locked symbols in the range: nothing to do.
    EXPECT_FALSE(Plan("Layout_AdjustAW", {1, 1, 1500, 0}).Plan.bResult);
    // Ranges outside the buffer, given as first and last index.
    for (auto [First, Last] : {std::pair{3, 4}, {10, 10}, {-1, 0}, {1, 0}}) {
        const TEditOutcome Outside = Plan("Layout_AdjustAW", {First, Last, 1500, 1});
        EXPECT_FALSE(Outside.Plan.bResult) << First << ".." << Last;
        EXPECT_TRUE(Outside.Plan.TextReplaceItems.empty());
    }
}

TEST_F(SpacingPlannersTest, UnlockOverlappedBarlinesBelowATenth) {
    // Barlines at 0.1, 0.05 and 0.05 with a hide level, a note at 0.05 and a barline at 0.2: only the
    // two barlines below 0.1 are unlocked, the hide level stays.
    LoadVoice(QStringLiteral("1 |{C:0.100} 2 |{C:0.050} 3{C:0.050} |{C:0.050,None} 4 |{C:0.200}"));
    TEditOutcome R = Plan("Layout_UnlockBarlineAW_WhenOverlap_Range", {0, Model().Basic_GetLast()});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1 |{C:0.100} 2 | 3{C:0.050} |{C:0,None} 4 |{C:0.200}")));

    R = Plan("Layout_UnlockBarlineAW_WhenOverlap_Range", {0, 2});
    EXPECT_FALSE(R.Plan.bResult);
    EXPECT_TRUE(R.Plan.TextReplaceItems.empty());
    EXPECT_FALSE(Plan("Layout_UnlockBarlineAW_WhenOverlap_Range", {5, 24}).Plan.bResult);
}

TEST_F(SpacingPlannersTest, UnlockOverlappedBarlinesAtTheCaretOrSelection) {
    LoadVoice(QStringLiteral("1 |{C:0.050} 2 |{C:0.050} 3"));
    const char *Name = "Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection";

    // A caret only: the whole score.
    SetCaret(4, true);
    TEditOutcome R = Plan(Name);
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1 | 2 | 3")));
    EXPECT_EQ(R.Plan.NewSelection, Model().Selection_GetEmpty());

    // A selection of the first two symbols: its barline only.
    SetSelection(0, 1);
    R = Plan(Name);
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice(QStringLiteral("1 | 2 |{C:0.050} 3")));
    EXPECT_EQ(R.Plan.NewSelection, Model().Selection_GetEmpty());

    // A selection without such a barline, and any highlight, refuse.
    SetSelection(2, 2);
    EXPECT_FALSE(Plan(Name).Plan.bResult);
    SetCaret(0, false);
    Model().Highlight_SetToBasic(1);
    EXPECT_FALSE(Plan(Name).Plan.bResult);
}
