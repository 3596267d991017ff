// Rest measures written into a line, voltas added, toggled, changed and removed on their barlines, and
// whole lines deleted: the text before, the call, the text after, and the refusals.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.FangZiPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include <climits>

namespace {
QString Voice(const QString &AVoice) {
    return QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r");
}
QString Voice(const char *AVoice) {
    return Voice(QString::fromUtf8(AVoice));
}
} // namespace

class RestVoltaLinePlannersTest : public EditHarnessTest {};

TEST_F(RestVoltaLinePlannersTest, RestMeasuresBetweenNotesComeInOneItem) {
    struct TCase {
        const char *Name;
        const char *Before;
        std::vector<int32_t> Args; // index count hide-barline hide-note numerator denominator
        const char *After;
    } Cases[] = {
        {"two 3/4 measures between notes", "1 2 $", {1, 2, 0, 0, 3, 4}, "1  |  0  0  0  |  0  0  0  | 2 $"},
        {"eighth rests in x/8", "1 2 $", {1, 1, 0, 0, 2, 8}, "1  |  0_  0_  | 2 $"},
        {"before a barline: no trailing one", "1 | 2 $", {1, 1, 0, 0, 1, 4}, "1  |  0 | 2 $"},
        {"after a barline: no leading one", "1 | 2 $", {2, 1, 0, 0, 1, 4}, "1 |  0  | 2 $"},
        {"at the line's start: no leading one", "1 2 $", {0, 1, 0, 0, 1, 4}, " 0  | 1 2 $"},
        {"hidden rests and barlines",
         "1 2 $",
         {1, 1, 1, 1, 1, 4},
         "1  |{C:0,None}  0{C:0,None}  |{C:0,None} 2 $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(QString::fromUtf8(C.Before));
        const TEditOutcome R = Plan("CanInsertRestMeasures_FromBasicIndex", C.Args);
        ASSERT_TRUE(R.Plan.bResult);
        ASSERT_EQ(R.Plan.TextReplaceItems.size(), 1u);
        EXPECT_EQ(R.NewText, Voice(C.After));
    }
}

TEST_F(RestVoltaLinePlannersTest, RestMeasuresRefused) {
    LoadVoice(QStringLiteral("1 2 $"));
    EXPECT_FALSE(Plan("CanInsertRestMeasures_FromBasicIndex", {1, 1, 0, 0, 6, 16}).Plan.bResult);
    EXPECT_FALSE(Plan("CanInsertRestMeasures_FromBasicIndex", {1, 0, 0, 0, 3, 4}).Plan.bResult);
    EXPECT_FALSE(Plan("CanInsertRestMeasures_FromBasicIndex", {1, 100000, 0, 0, 3, 4}).Plan.bResult);
    EXPECT_FALSE(Plan("CanInsertRestMeasures_FromBasicIndex", {1, 1, 0, 0, 0, 4}).Plan.bResult);
    EXPECT_FALSE(Plan("CanInsertRestMeasures_FromBasicIndex", {3, 1, 0, 0, 3, 4}).Plan.bResult);
    EXPECT_FALSE(Plan("CanInsertRestMeasures_FromBasicIndex", {-1, 1, 0, 0, 3, 4}).Plan.bResult);
}

TEST_F(RestVoltaLinePlannersTest, HiddenRestMeasuresFillLines) {
    // The line's end is before its closing Return, in the meter in force there.
    LoadVoice(QStringLiteral("2/4 1 2 | 3 4 $\r1 2 $"));
    SetCaret(1, true);
    EXPECT_EQ(Plan("CanInsertHidedRestMeasures_ToLineEnd_Caret", {1}).NewText,
              Voice("2/4 1 2 | 3 4  |{C:0,None}  0{C:0,None}  0{C:0,None}  |{C:0,None} $\r1 2 $"));
    // The second line has one measure, the first two: one hidden measure makes them equal.
    EXPECT_EQ(Plan("CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine", {1, 0}).NewText,
              Voice("2/4 1 2 | 3 4 $\r1 2  |{C:0,None}  0{C:0,None}  0{C:0,None}  |{C:0,None} $"));
    EXPECT_EQ(Plan("CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine", {1, 1}).NewText,
              Voice("2/4 1 2 | 3 4 $\r 0{C:0,None}  0{C:0,None}  |{C:0,None} 1 2 $"));
    EXPECT_FALSE(Plan("CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine", {0, 0}).Plan.bResult);
    // One hidden measure with a visible barline at the caret.
    SetCaret(3, true);
    EXPECT_EQ(Plan("CanInsertHidedRestMeasures_FromCaret").NewText,
              Voice("2/4 1 2 |  0{C:0,None}  0{C:0,None}  | 3 4 $\r1 2 $"));
}

// ---------------------------------------------------------------------------------------------------
// Voltas: measures 1 and 2 of "1 2 | 3 4 :| 5 6 |]" are "3 4 :|" and "5 6 |]".

TEST_F(RestVoltaLinePlannersTest, VoltaAddedForAMeasureRangeAndToggledOff) {
    LoadVoice(QStringLiteral("1 2 | 3 4 :| 5 6 |]"));
    TEditOutcome R = Plan("CanEditFangZi_MeasureRange", {setAdd, 1, 1, -1, 1, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |[1. 3 4 :| 5 6 |]"));
    EXPECT_EQ(R.Built->Model->FangZiInfoArray.size(), 1u);

    // The same range again: with toggling it goes, without the request is refused.
    Load(R.NewText);
    R = Plan("CanEditFangZi_MeasureRange", {setAdd, 1, 1, -1, 2, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 | 3 4 :| 5 6 |]"));
    EXPECT_FALSE(Plan("CanEditFangZi_MeasureRange", {setAdd, 1, 1, -1, 2, 0}).Plan.bResult);
    // Overlapping ranges, measure 0 and a range that no closing barline ends are refused.
    EXPECT_FALSE(Plan("CanEditFangZi_MeasureRange", {setAdd, 1, 2, -1, 2, 1}).Plan.bResult);
    EXPECT_FALSE(Plan("CanAddFangZi_FromMeasureRange", {1, 2, 2}).Plan.bResult);
    LoadVoice(QStringLiteral("1 2 | 3 4 :| 5 6 |]"));
    EXPECT_FALSE(Plan("CanEditFangZi_MeasureRange", {setAdd, 0, 1, -1, 1, 1}).Plan.bResult);
    EXPECT_FALSE(Plan("CanAddFangZi_FromMeasureRange", {0, 0, 1}).Plan.bResult);
    LoadVoice(QStringLiteral("1 2 | 3 4 | 5 6 |]"));
    EXPECT_FALSE(Plan("CanEditFangZi_MeasureRange", {setAdd, 1, 1, -1, 1, 1}).Plan.bResult);
}

TEST_F(RestVoltaLinePlannersTest, VoltaAtTheCaretCountsItsPassNumber) {
    LoadVoice(QStringLiteral("1 2 | 3 4 :| 5 6 |]"));
    SetCaret(3, true);
    TEditOutcome R = Plan("CanAddFangZi_FromCaret_AutoVerseNumber");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |[1. 3 4 :| 5 6 |]"));
    // After "1." ending right before, the next is "2.", on the closing barline of the measure before.
    Load(R.NewText);
    SetCaret(6, true);
    R = Plan("CanAddFangZi_FromCaret_AutoVerseNumber");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |[1. 3 4 :|[2. 5 6 |]"));
    // From a selection: the shortest bracket from its first measure, and an empty selection.
    LoadVoice(QStringLiteral("1 2 | 3 4 :| 5 6 |]"));
    SetSelection(3, 7);
    R = Plan("CanAddFangZi_FromSelection_AutoVerseNumber");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |[1. 3 4 :| 5 6 |]"));
    EXPECT_TRUE(R.Plan.NewSelection.IsEmpty());
}

TEST_F(RestVoltaLinePlannersTest, VoltaOfTheHighlightChangedOrRemoved) {
    LoadVoice(QStringLiteral("1 2 |[1. 3 4 :| 5 6 |]"));
    const int32_t Volta = Model().FangZiInfoArray.at(0).GetAttachIndex();
    EXPECT_FALSE(Plan("CanChangeOrRemoveFangZi_Highlight", {setChange, 3}).Plan.bResult);
    Model().Highlight_SetToAttach(Volta);
    TEditOutcome R = Plan("CanChangeOrRemoveFangZi_Highlight", {setChange, 3});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |[3.  3 4 :| 5 6 |]"));
    EXPECT_TRUE(R.Plan.NewHighlight.IsEmpty());
    R = Plan("CanChangeOrRemoveFangZi_Highlight", {setRemove, 3});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 | 3 4 :| 5 6 |]"));
    EXPECT_FALSE(Plan("CanChangeOrRemoveFangZi_Highlight", {setAdd, 3}).Plan.bResult);
}

// Blanks and line breaks in a volta text would end its token: they are taken out.
TEST_F(RestVoltaLinePlannersTest, VoltaTextsStayOneToken) {
    LoadVoice(QStringLiteral("1 2 | 3 4 :| 5 6 |]"));
    const TEditOutcome R = Plan([](TVek4SimpleBuffer &M) {
        TrecVek4PlanResult P;
        P.bResult = CanAddFangZi_FromMeasureRange(M, TKtRange::Create(1, 1), QStringLiteral("1. a\rb"),
                                                  P.TextReplaceItems);
        return P;
    });
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |[1.ab 3 4 :| 5 6 |]"));
    const TEditOutcome Brace = Plan([](TVek4SimpleBuffer &M) {
        TrecVek4PlanResult P;
        P.bResult = CanAddFangZi_FromMeasureRange(M, TKtRange::Create(1, 1), QStringLiteral("1{"),
                                                  P.TextReplaceItems);
        return P;
    });
    ASSERT_TRUE(Brace.Plan.bResult);
    EXPECT_EQ(Brace.NewText, Voice("1 2 |[1\\x007B 3 4 :| 5 6 |]"));
    EXPECT_EQ(Brace.Built->Model->FangZiInfoArray.size(), 1u);
    const TEditOutcome Blank = Plan([](TVek4SimpleBuffer &M) {
        TrecVek4PlanResult P;
        P.bResult =
            CanAddFangZi_FromMeasureRange(M, TKtRange::Create(1, 1), QStringLiteral(" "), P.TextReplaceItems);
        return P;
    });
    EXPECT_FALSE(Blank.Plan.bResult);
}

// ---------------------------------------------------------------------------------------------------
// Whole lines

TEST_F(RestVoltaLinePlannersTest, DeletingLinesKeepsTheFinalSymbol) {
    LoadVoice(QStringLiteral("1 2 $\r3 4 $\r5 6 $"));
    EXPECT_EQ(Plan("DeleteLines_Range", {0, 0}).NewText, Voice("\r3 4 $\r5 6 $"));
    TEditOutcome R = Plan("DeleteLines_Range", {1, 2});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.Built->Model->Basic_IsReturn(R.Built->Model->Basic_GetLast()));
    EXPECT_EQ(R.Built->Model->Basic_GetCount(), 4);
    R = Plan("DeleteLines_Range", {0, 2});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Built->Model->Basic_GetCount(), 1);
    EXPECT_TRUE(R.Built->Model->Basic_IsReturn(0));
    EXPECT_FALSE(Plan("DeleteLines_Range", {3, 3}).Plan.bResult);
    EXPECT_FALSE(Plan("DeleteLines_Range", {-1, 0}).Plan.bResult);
    // A score of its final symbol alone has nothing to delete.
    LoadVoice(QStringLiteral("$"));
    EXPECT_FALSE(Plan("DeleteLines_Range", {0, 0}).Plan.bResult);

    LoadVoice(QStringLiteral("1 2 $\r3 4 $\r5 6 $"));
    SetSelection(1, 4);
    R = Plan("DeleteLines_Selection");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Built->Model->Basic_GetCount(), 3);
    EXPECT_EQ(R.Plan.NewSelection, Caret(0, false));
}

// Every planner of this family on odd arguments and odd states: each answers within the planner
// contract (the harness checks it) and none reaches outside its buffers.
TEST_F(RestVoltaLinePlannersTest, EveryRowIsTotal) {
    const char *Voices[] = {"", "$", "1 2 |[1. 3 4 :| 5 6 |]", "3/4 1 \"t\" ( 2 ) $\r|: 3 4 :| $"};
    const int32_t Values[] = {-1, 0, 1, 2, 7, 1000000, INT32_MIN};
    for (const char *V : Voices) {
        for (const TrecVek4PlannerEntry &E : Edit_Planners_BasicSymbols()) {
            for (const int32_t X : Values) {
                SCOPED_TRACE(std::string(E.Name) + " on \"" + V + "\" with " + std::to_string(X));
                LoadVoice(QString::fromUtf8(V));
                if (!Model().IsEmpty_Basic()) SetCaret(std::min<int32_t>(1, Model().Basic_GetLast()), true);
                std::vector<int32_t> Args(size_t(E.ArgCount), X);
                // A plausible first argument with the odd ones after it.
                if (!Args.empty()) Args[0] = int32_t(std::abs(int64_t(X)) % 3);
                Plan(E.Name, Args);
                std::fill(Args.begin(), Args.end(), X);
                Plan(E.Name, Args);
            }
        }
    }
}
