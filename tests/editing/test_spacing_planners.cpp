// Advance-width planners: each plan is applied to the score text, the text is built again, and the new
// text (and where it matters the coefficient the new model reads back) is what is checked.

#include "engine/EngineQueryTest.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Symbol.Common.h"

#include <cmath>
#include <limits>

namespace {

QString Voice(const QString &AVoice) {
    return QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r");
}

} // namespace

class SpacingPlannersTest : public EngineQueryTest {
protected:
    // The score after the plan, built again like the editor does.
    std::unique_ptr<TBuiltScore> Apply(const TBuiltScore &AScore, const TVek4ABCTextReplaceItems &Items) {
        return std::make_unique<TBuiltScore>(ABC_ApplyReplaceItems(AScore.Text->GetABCText(), Items));
    }
    std::unique_ptr<TBuiltScore> Apply(const TBuiltScore &AScore, const TrecVek4ABCTextReplaceItem &Item) {
        return Apply(AScore, TVek4ABCTextReplaceItems{Item});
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
        auto Score = BuildText(QString::fromUtf8(c.Voice));
        TrecVek4ABCTextReplaceItem Item;
        ASSERT_TRUE(Score->Model->CanChangeControlOptions(c.Index, c.NewValue, Item));
        auto After = Apply(*Score, Item);
        EXPECT_EQ(After->Text->GetABCText(), Voice(QString::fromUtf8(c.Expected)));
        const TVek4Symbol *Symbol = After->Model->Basic_GetSymbol(c.Index);
        ASSERT_NE(Symbol, nullptr);
        EXPECT_EQ(*Symbol->GetControlOptionsPtr(), c.NewValue);
    }
}

TEST_F(SpacingPlannersTest, ChangeControlOptionsRefusesAMissingSymbol) {
    auto Score = BuildText(QStringLiteral("1 2 |"));
    for (int32_t Index : {-1, 3, 100}) {
        TrecVek4ABCTextReplaceItem Item;
        Item.InitializeForInsert(0, QStringLiteral("x"));
        EXPECT_FALSE(Score->Model->CanChangeControlOptions(Index, {}, Item)) << Index;
        EXPECT_TRUE(Item.IsInvalid()) << Index;
    }
}

TEST_F(SpacingPlannersTest, LockAndUnlockOneSymbol) {
    auto Score = BuildText(QStringLiteral("1 2--{C:3.000(1.000,1.000,0,0,0,0,0)} 3 |"));
    TrecVek4ABCTextReplaceItem Item;
    ASSERT_TRUE(Score->Model->CanLockAWCoef(0, Item));
    const float C = Score->Model->Basic_GetSymbol(0)->GetAWCoef();
    auto Locked = Apply(*Score, Item);
    EXPECT_EQ(
        Locked->Text->GetABCText(),
        Voice(QStringLiteral("1{C:%1} 2--{C:3.000(1.000,1.000,0,0,0,0,0)} 3 |").arg(FloatToFixedText(C, 3))));
    EXPECT_NEAR(Locked->Model->Basic_GetSymbol(0)->GetAWCoef(), C, 0.0005f);

    // The dash spacing goes back to automatic only when asked.
    ASSERT_TRUE(Score->Model->CanUnlockAWCoef(1, Item, false));
    EXPECT_EQ(Apply(*Score, Item)->Text->GetABCText(),
              Voice(QStringLiteral("1 2--{C:0.000(1.000,1.000,0,0,0,0,0)} 3 |")));
    ASSERT_TRUE(Score->Model->CanUnlockAWCoef(1, Item, true));
    EXPECT_EQ(Apply(*Score, Item)->Text->GetABCText(), Voice(QStringLiteral("1 2-- 3 |")));

    EXPECT_FALSE(Score->Model->CanLockAWCoef(-1, Item));
    EXPECT_FALSE(Score->Model->CanUnlockAWCoef(4, Item, true));
}

TEST_F(SpacingPlannersTest, ChangeAWCoefByAction) {
    // The first note is locked at 2, so every action starts from a known coefficient.
    const QString Text = QStringLiteral("1{C:2.000} 2 3 |");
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
    auto Score = BuildText(Text);
    ASSERT_FLOAT_EQ(References().AdjustGridCoef, 0.25f);
    ASSERT_FLOAT_EQ(Score->Model->Basic_GetSymbol(0)->GetAWCoef(), 2.0f);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Action) << " " << c.Value);
        TrecVek4ABCTextReplaceItem Item;
        const bool Planned = Score->Model->CanChangeAWCoef(0, c.Action, Item, c.Value);
        if (!c.Expected) {
            EXPECT_FALSE(Planned);
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        ASSERT_TRUE(Planned);
        EXPECT_EQ(Apply(*Score, Item)->Text->GetABCText(), Voice(QString::fromUtf8(c.Expected)));
    }
}

TEST_F(SpacingPlannersTest, ChangeAWCoefToTheGridPutsTheNextSymbolOnIt) {
    auto Score = BuildText(QStringLiteral("1 2 3 4 |"));
    const float U = DocOptions_GetScaledDigitWidth();
    for (TVek4InlineChangeAction_AWCoef Action : {nicaAWCoef_SetToNextGrid, nicaAWCoef_SetToPrevGrid}) {
        SCOPED_TRACE(int(Action));
        TrecVek4ABCTextReplaceItem Item;
        ASSERT_TRUE(Score->Model->CanChangeAWCoef(1, Action, Item));
        auto After = Apply(*Score, Item);
        const float OldX = float(Score->Model->Basic_GetSymbol(2)->GetPos().x());
        const float NewX = float(After->Model->Basic_GetSymbol(2)->GetPos().x());
        // Three decimals of the coefficient in the text limit how exactly the grid is met.
        EXPECT_NEAR(std::remainder(NewX, U), 0.0f, 0.01f) << NewX;
        EXPECT_TRUE(Action == nicaAWCoef_SetToNextGrid ? NewX > OldX : NewX < OldX);
    }
    // The last symbol of the line has no end to put on the grid.
    const int32_t Last = Score->Model->Line_GetLastBasicIndex(0);
    TrecVek4ABCTextReplaceItem Item;
    EXPECT_FALSE(Score->Model->CanChangeAWCoef(Last, nicaAWCoef_SetToNextGrid, Item));
    EXPECT_FALSE(Score->Model->CanChangeAWCoef(Last, nicaAWCoef_SetToPrevGrid, Item));
}

TEST_F(SpacingPlannersTest, AdjustAWScalesUnlockedSymbolsUnlessLockedOnesAreIgnored) {
    auto Score = BuildText(QStringLiteral("1 2{C:2.000} 3 |"));
    const QString C0 = FloatToFixedText(Score->Model->Basic_GetSymbol(0)->GetAWCoef() * 1.5f, 3);
    TVek4ABCTextReplaceItems Items;
    ASSERT_TRUE(Score->Model->Layout_AdjustAW(TKtRange::Create(0, 2), 1.5f, false, Items));
    EXPECT_EQ(Apply(*Score, Items)->Text->GetABCText(),
              Voice(QStringLiteral("1{C:%1} 2{C:2.000} 3 |").arg(C0)));
    ASSERT_TRUE(Score->Model->Layout_AdjustAW(TKtRange::Create(0, 2), 1.5f, true, Items));
    EXPECT_EQ(Apply(*Score, Items)->Text->GetABCText(),
              Voice(QStringLiteral("1{C:%1} 2{C:3.000} 3 |").arg(C0)));

    // Only locked symbols in the range: nothing to do.
    EXPECT_FALSE(Score->Model->Layout_AdjustAW(TKtRange::Create(1, 1), 1.5f, false, Items));
    EXPECT_TRUE(Items.empty());
    for (TKtRange Outside : {TKtRange::Create(3, 2), TKtRange::Create(10, 1), TKtRange::Create(-1, 2),
                             TKtRange::Create(0, 0), TKtRange::Invalid()}) {
        Items.assign(1, TrecVek4ABCTextReplaceItem{TKtRange::Create(0, 1), QStringLiteral("x")});
        EXPECT_FALSE(Score->Model->Layout_AdjustAW(Outside, 1.5f, true, Items))
            << Outside.StartIndex << "," << Outside.Length;
        EXPECT_TRUE(Items.empty());
    }
}

TEST_F(SpacingPlannersTest, UnlockOverlappedBarlinesBelowATenth) {
    // Barlines at 0.1, 0.05 and 0.05 with a hide level, a note at 0.05 and a barline at 0.2: only the
    // two barlines below 0.1 are unlocked, the hide level stays.
    auto Score =
        BuildText(QStringLiteral("1 |{C:0.100} 2 |{C:0.050} 3{C:0.050} |{C:0.050,None} 4 |{C:0.200}"));
    TVek4ABCTextReplaceItems Items;
    ASSERT_TRUE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_Range(
        TKtRange::Create(0, Score->Model->Basic_GetCount()), Items));
    EXPECT_EQ(Apply(*Score, Items)->Text->GetABCText(),
              Voice(QStringLiteral("1 |{C:0.100} 2 | 3{C:0.050} |{C:0,None} 4 |{C:0.200}")));

    EXPECT_FALSE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_Range(TKtRange::Create(0, 3), Items));
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_Range(TKtRange::Create(5, 20), Items));
}

TEST_F(SpacingPlannersTest, UnlockOverlappedBarlinesAtTheCaretOrSelection) {
    auto Score = BuildText(QStringLiteral("1 |{C:0.050} 2 |{C:0.050} 3"));
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;

    // A caret only: the whole score.
    Score->Model->Selection_Set(TrecVek4Selection{{4, true}, {4, true}});
    ASSERT_TRUE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(Items, NewSelection));
    EXPECT_EQ(Apply(*Score, Items)->Text->GetABCText(), Voice(QStringLiteral("1 | 2 | 3")));
    EXPECT_EQ(NewSelection, Score->Model->Selection_GetEmpty());

    // A selection of the first two symbols: its barline only.
    Score->Model->Selection_Set(TrecVek4Selection{{0, false}, {1, true}});
    ASSERT_TRUE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(Items, NewSelection));
    EXPECT_EQ(Apply(*Score, Items)->Text->GetABCText(), Voice(QStringLiteral("1 | 2 |{C:0.050} 3")));
    EXPECT_EQ(NewSelection, Score->Model->Selection_GetEmpty());

    // A selection without such a barline, and any highlight, refuse.
    Score->Model->Selection_Set(TrecVek4Selection{{2, false}, {2, true}});
    EXPECT_FALSE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(Items, NewSelection));
    Score->Model->Selection_Clear();
    Score->Model->Highlight_SetToBasic(1);
    EXPECT_FALSE(Score->Model->Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(Items, NewSelection));
    EXPECT_TRUE(Items.empty());
}
