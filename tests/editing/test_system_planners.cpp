// Planners of multi-part systems: the solid lines each barline style draws through the parts, their
// replacement and removal, braces removed over a line range, brace nudges and hiding, grouped braces,
// refitting a brace and renaming parts.

#include "EditHarness.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cmath>

namespace {
using TItem = TrecVek4SectionItem_Attachments;

// Three parts joined by a square bracket; the first measure of every part ends with ABarline.
QString ThreeParts(const char *ABarline, const QString &AExtraItems = QString()) {
    // Replaces every %1 in the text below with one call, so all three parts get the same barline.
    // AExtraItems lands after the brace, inside ".Attachments", so it has to be attachment items,
    // each ended by \r.
    const QString B = QString::fromLatin1(ABarline);
    return QStringLiteral(".Voice\r1 2 3 4 %1 5 6 7 1 | $\r3 4 5 6 %1 7 1 2 3 | $\r5 6 7 1 %1 2 3 4 5 | $\r"
                          ".Attachments\rBrace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 34.38, []\r")
               .arg(B) +
           AExtraItems;
}

// Two systems of three parts, each line of two measures.
QString TwoSystems() {
    const QString Part = QStringLiteral("1 2 3 4 | 5 6 7 1 | $\r");
    return QStringLiteral(".Voice\r") + Part + Part + Part + Part + Part + Part +
           QStringLiteral(".Attachments\rBrace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 34.38, []\r"
                          "Brace@7,1(-1.50,-2.18) = ZhiKuoHao, Right, 34.38, []\r");
}

// What a test needs to know of a drawn barline, reduced to plain numbers so that it compares
// directly with a table row.
struct TSolidLines {
    std::vector<std::pair<double, double>> Lines; // x offset and horizontal scale
    std::vector<double> DotsX;                    // the x offsets of the repeat dots
};

// The solid lines and repeat dots of a score text's ".Attachments" items.
TSolidLines SolidLinesOf(const TVek4SimpleBuffer &M) {
    TSolidLines R;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        const TItem *P = M.Attachments_GetPtr_FromAttachIndex(a);
        if (!P) continue;
        const TVek4TextElementArray &E = P->Text.Elements();
        // IsSolidLine fills both variables, but only its answer is used. A text attachment counts
        // as a line only when that line is its single element, so ordinary texts such as part
        // names stay out.
        bool bVert = false;
        float Length = 0;
        if (P->IsText() && E.size() == 1 && E.front().IsSolidLine(bVert, Length))
            R.Lines.emplace_back(std::round(P->Header.OffsetCoef.x() * 100) / 100, P->Text.Transform.Sx);
        // Dots are extend attachments told apart by their character. They are kept in attachment
        // order, and their offsets are rounded to hundredths like those of the lines, so that a
        // stored 0.35 equals the literal 0.35 in a test table.
        if (P->IsExtend() && M.Attach_IsAttachExtend(a, SystemRepeatDotsChar))
            R.DotsX.push_back(std::round(P->Header.OffsetCoef.x() * 100) / 100);
    }
    return R;
}

// Counts the barlines at level shlAll only; one hidden to a lesser degree is not included.
int32_t HiddenBarlines(const TVek4SimpleBuffer &M) {
    int32_t Count = 0;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        if (M.Basic_IsBarline(i) && M.Basic_GetSymbol(i)->GetHideLevel() == shlAll) ++Count;
    return Count;
}
} // namespace

class SystemPlannersTest : public EditHarnessTest {
protected:
    // Wraps a planner that fills its replace items by reference, so that Plan can take it like any
    // other. AMeasure is zero-based: 0 is the first measure of the system.
    TEditOutcome SolidAtMeasure(int32_t AMeasure) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bResult = System_CanAddSolidLineToBarline_FromMeasureIndex(M, AMeasure, R.TextReplaceItems);
            return R;
        });
    }
    // Adapts planners that produce one replace item instead of a list. The item is handed on
    // whatever the call returned, so a test of a refusal has to read bResult and not the item
    // list.
    TEditOutcome Item(const std::function<bool(TVek4SimpleBuffer &, TrecVek4ABCTextReplaceItem &)> &ACall) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            TrecVek4ABCTextReplaceItem I;
            R.bResult = ACall(M, I);
            ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
            return R;
        });
    }
};

TEST_F(SystemPlannersTest, EachBarlineStyleDrawsItsSolidLinesThroughAllParts) {
    using TLines = std::vector<std::pair<double, double>>;
    // Each line is an x offset and a horizontal scale, where 3 is the thick stroke and 1 the thin
    // one. "|:" therefore has the thick line at 0, the thin one at 0.35 and the dots to the right
    // at 1.2, while ":|" mirrors it with the dots on the left at -0.5.
    const struct {
        const char *Barline;
        bool bResult;
        TLines Lines;
        std::vector<double> DotsX; // one per part
    } Cases[] = {
        {"|", true, {{0, 1}}, {}},
        {"|:", true, {{0, 3}, {0.35, 1}}, {1.2, 1.2, 1.2}},
        {":|", true, {{0, 1}, {0.35, 3}}, {-0.5, -0.5, -0.5}},
        {"|]", true, {{0, 1}, {0.35, 3}}, {}},
        {"||", true, {{0, 1}, {0.25, 1}}, {}},
        {"::", false, {}, {}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Barline);
        Load(ThreeParts(C.Barline));
        // The expected counts of dots and hidden barlines rest on the brace really joining three
        // lines, so the test stops here if it does not.
        ASSERT_EQ(Model().System_GetPartsCount_FromSystemLineIndex(0), 3);
        const TEditOutcome R = SolidAtMeasure(0);
        ASSERT_EQ(R.Plan.bResult, C.bResult);
        // The refused "::" has no resulting score to look into; its row ends with the check of
        // bResult.
        if (!R.Built) continue;
        TSolidLines S = SolidLinesOf(*R.Built->Model);
        // The order in which the planner writes its lines is not part of the expectation, so both
        // sides are sorted by offset and then by scale.
        std::sort(S.Lines.begin(), S.Lines.end());
        TLines Expected = C.Lines;
        std::sort(Expected.begin(), Expected.end());
        EXPECT_EQ(S.Lines, Expected);
        EXPECT_EQ(S.DotsX, C.DotsX);
        // The three parts' own barlines give way to the lines.
        EXPECT_EQ(HiddenBarlines(*R.Built->Model), 3);
    }
}

TEST_F(SystemPlannersTest, ASecondRunReplacesTheFirstAndDeletionShowsTheBarlinesAgain) {
    Load(ThreeParts("|:"));
    const TEditOutcome First = SolidAtMeasure(0);
    ASSERT_TRUE(First.Plan.bResult);
    // A plan leaves the loaded score as it was. Its NewText has to be loaded before the next plan
    // can build on it.
    Load(First.NewText);
    const TEditOutcome Second = SolidAtMeasure(0);
    ASSERT_TRUE(Second.Plan.bResult);
    // "|:" needs two lines and three dots. Had the second run added to the first instead of
    // replacing it, there would be four and six.
    EXPECT_EQ(SolidLinesOf(*Second.Built->Model).Lines.size(), 2u);
    EXPECT_EQ(SolidLinesOf(*Second.Built->Model).DotsX.size(), 3u);

    Load(Second.NewText);
    // The two arguments are the first and last line, zero-based and both included, so 0 to 2
    // covers the three parts.
    const TEditOutcome Deleted = Plan("DeleteAllSolidLines_LineRange", {0, 2});
    ASSERT_TRUE(Deleted.Plan.bResult);
    EXPECT_TRUE(SolidLinesOf(*Deleted.Built->Model).Lines.empty());
    EXPECT_EQ(HiddenBarlines(*Deleted.Built->Model), 0);
    // Nothing left to delete.
    Load(Deleted.NewText);
    EXPECT_FALSE(Plan("DeleteAllSolidLines_LineRange", {0, 2}).Plan.bResult);
}

TEST_F(SystemPlannersTest, DeletionOverARangeFromTheSecondSystemKeepsTheFirstSystemsLines) {
    Load(TwoSystems());
    ASSERT_EQ(Model().GetSystemLineCount(), 2);
    // This call draws at both measure ends of the first system, and the one for the second system
    // adds a single line, which makes the 2 + 1 = 3 checked before the deletion.
    const TEditOutcome Both = Plan("System_CanAddSolidLineToBarline_FromSystemLineIndex", {0, 0});
    ASSERT_TRUE(Both.Plan.bResult);
    Load(Both.NewText);
    const TEditOutcome Second = Plan("System_CanAddSolidLineToBarline_FromSystemLineIndex", {1, 1});
    ASSERT_TRUE(Second.Plan.bResult);
    Load(Second.NewText);
    ASSERT_EQ(SolidLinesOf(Model()).Lines.size(), 3u);

    const TEditOutcome R = Plan("DeleteAllSolidLines_LineRange", {3, 5});
    ASSERT_TRUE(R.Plan.bResult);
    // The first system's two measure ends keep theirs and their hidden barlines.
    EXPECT_EQ(SolidLinesOf(*R.Built->Model).Lines.size(), 2u);
    // Two measure ends through three parts make 2 * 3 = 6 barlines that must stay hidden; the
    // second system's are visible again.
    EXPECT_EQ(HiddenBarlines(*R.Built->Model), 6);
    // A range outside the score is refused.
    EXPECT_FALSE(Plan("DeleteAllSolidLines_LineRange", {3, 9}).Plan.bResult);
}

TEST_F(SystemPlannersTest, BracesAtLineStartsGoOverTheirRangeOnly) {
    Load(TwoSystems());
    const TEditOutcome R = Plan("DeleteAllBraces_LineRange", {3, 5});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Brace@1,1")));
    EXPECT_FALSE(R.NewText.contains(QStringLiteral("Brace@7,1")));
    EXPECT_FALSE(Plan("DeleteAllBraces_LineRange", {-1, 2}).Plan.bResult);
}

TEST_F(SystemPlannersTest, BraceNudgesHidingAndPartNames) {
    const QString Curly = QStringLiteral("Brace@1,1(-1.40,1.25) = HuaKuoHao, Right, 7.0, []");
    const QString Vertical = QStringLiteral("Brace@1,1(-1.40,1.25) = ZhiKuoHao, Down, 7.0, []");
    // The brace is written first and the part name second, which fixes their attach indexes at 0
    // and 1 for all the calls below.
    const auto Score = [](const QString &AItem) {
        return QStringLiteral(".Voice\r1 2 3 4 | $\r.Attachments\r") + AItem +
               QStringLiteral("\rText@1,1(0.00,-3.00) = PartName, Sop, {}, [], $FF000000, True, False\r");
    };
    const auto Nudge = [&](TVek4InlineChangeAction A) {
        return Item([&](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
            return CanInlineEditAttachBrace(M, 0, A, I);
        });
    };
    Load(Score(Vertical));
    // 7 - 5 is below 4 mm; 7 - 0.5 is not.
    EXPECT_FALSE(Nudge(aticaSizeX_Narrow_Large).Plan.bResult);
    // This brace points Down, so its length answers to the X sizes: 7.0 - 0.5 = 6.5.
    EXPECT_TRUE(Nudge(aticaSizeX_Narrow_Small).NewText.contains(QStringLiteral("Down, 6.5, ")));
    // A size along the other axis rewrites the item as it stands.
    const TEditOutcome Across = Nudge(aticaSizeY_Enlarge_Large);
    // The plan still succeeds, so a caller cannot take bResult as a sign that the text changed.
    ASSERT_TRUE(Across.Plan.bResult);
    EXPECT_EQ(Across.NewText, Text());
    // Up means a smaller y: 1.25 - 1 = 0.25, with x left alone.
    EXPECT_TRUE(Nudge(aticaMoveUp_Large).NewText.contains(QStringLiteral("(-1.40,0.25)")));

    Load(Score(QStringLiteral("Brace@1,1(-1.40,1.25) = HuaKuoHao_Hide, Right, 7.0, []")));
    const TEditOutcome Hidden =
        Item([](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) { return CanHideAttachBrace(M, 0, I); });
    // Hiding a curly brace that is already hidden does not show it again but turns it into the
    // hidden square one. The visible curly brace below keeps its kind and only gains "_Hide".
    EXPECT_TRUE(Hidden.NewText.contains(QStringLiteral("ZhiKuoHao_Hide")));
    Load(Score(Curly));
    EXPECT_TRUE(Item([](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
                    return CanHideAttachBrace(M, 0, I);
                }).NewText.contains(QStringLiteral("= HuaKuoHao_Hide")));

    // The part name is the second attachment.
    const auto Rename = [&](const QString &AName) {
        return Item([&](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
            return System_CanChangePartName(M, 1, AName, I);
        });
    };
    EXPECT_TRUE(Rename(QStringLiteral("Alto")).NewText.contains(QStringLiteral("PartName, Alto,")));
    EXPECT_FALSE(Rename(QString()).Plan.bResult);
    // The longest name accepted is 1000 characters: 1001 is refused and 1000 passes.
    EXPECT_FALSE(Rename(QString(1001, QLatin1Char('a'))).Plan.bResult);
    EXPECT_TRUE(Rename(QString(1000, QLatin1Char('a'))).Plan.bResult);
    // The brace is no part name.
    EXPECT_FALSE(Item([](TVek4SimpleBuffer &M, TrecVek4ABCTextReplaceItem &I) {
                     return System_CanChangePartName(M, 0, QStringLiteral("Alto"), I);
                 }).Plan.bResult);
}

TEST_F(SystemPlannersTest, GroupedBracesStayInsideTheSystemAndHideTheTotalBrace) {
    Load(ThreeParts("|"));
    // After the attach index of the total brace come pairs that start with a group's first part;
    // 0, 2 covers parts 0 and 1.
    const TEditOutcome R = Plan("CanAddAGroupedBraces", {0, 0, 2, 2, -1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("ZhiKuoHao_Hide")));
    // The total brace stays in the text as a hidden item and each of the two groups adds its own:
    // 1 + 2 = 3.
    EXPECT_EQ(R.NewText.count(QStringLiteral("Brace@")), 3);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("HuaKuoHao3")));
    // Overlapping groups, a group past the parts, and an attachment that opens no system.
    EXPECT_FALSE(Plan("CanAddAGroupedBraces", {0, 0, 2, 1, 2}).Plan.bResult);
    // Three parts from part 1 would reach part 3, but the system's parts are 0 to 2. In the case
    // before it, both groups claim part 1.
    EXPECT_FALSE(Plan("CanAddAGroupedBraces", {0, 1, 3, 0, 0}).Plan.bResult);
    EXPECT_FALSE(Plan("CanAddAGroupedBraces", {7, 0, 2, 0, 0}).Plan.bResult);
}

TEST_F(SystemPlannersTest, ARefittedBraceSpansItsPartsAndCountsThemBack) {
    Load(ThreeParts("|"));
    EXPECT_EQ(_FindNextNonEmpty_WithOffset(Model(), 0, 1), 0);
    EXPECT_EQ(_FindNextNonEmpty_WithOffset(Model(), 0, 3), 2);
    EXPECT_EQ(_FindNextNonEmpty_WithOffset(Model(), 0, 4), -1);
    EXPECT_EQ(_FindNextNonEmpty_WithOffset(Model(), 0, 0), -1);
    // Two parts, then back to three: the second plan gives the text the brace had.
    const TEditOutcome Two = Plan("SystemBrace_CanUpdate_FromPartsCount", {0, 2, 0, absZhiKuoHao, 0, -150});
    ASSERT_TRUE(Two.Plan.bResult);
    // The rewritten item has no measure number in its address. Loading it and counting two parts
    // shows that the brace still opens the first system.
    EXPECT_TRUE(Two.NewText.contains(QStringLiteral("Brace@@1(-1.50,")));
    Load(Two.NewText);
    EXPECT_EQ(Model().System_GetPartsCount_FromSystemLineIndex(0), 2);
    const TEditOutcome Three = Plan("SystemBrace_CanUpdatePosYAndLength_Auto", {0, 3, -1});
    ASSERT_TRUE(Three.Plan.bResult);
    Load(Three.NewText);
    EXPECT_EQ(Model().System_GetPartsCount_FromSystemLineIndex(0), 3);
    const TrecVek4RectAtPage B = Model().Attach_GetSymbolBounds_RectAtPage(0);
    // Both start at -1, a value no check below accepts, so the call has to fill them. It works
    // backwards from the brace's top and height on the page to the number of parts spanned.
    int32_t Extra = -1, Total = -1;
    ASSERT_TRUE(SystemBrace_GetLineInfoFromYInfo(Model(), B.PageIndex, true, Extra, Total,
                                                 float(B.Rect.top()), 0, float(B.Rect.height())));
    EXPECT_EQ(Total, 3);
    EXPECT_EQ(Extra, 0);
    // As many parts as there are lines, and no more.
    EXPECT_FALSE(Plan("SystemBrace_CanUpdate_FromPartsCount", {0, 4, 0, absZhiKuoHao, 0, -150}).Plan.bResult);
    EXPECT_FALSE(Plan("SystemBrace_CanUpdate_FromPartsCount", {0, 2, 0, absZhiKuoHao, 2, -150}).Plan.bResult);
}

TEST(PartNameToggle, StepsThroughTheListFromWhereTheNameStands) {
    const QStringList Names = {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("T"),
                               QStringLiteral("B")};
    // A name not in the list behaves as if it stood at index -1. Forward gives 0, "S"; backward
    // gives -2, which wraps around the four names to 2, "T". From "B", forward goes from 3 to 4
    // and wraps to 0, "S".
    const struct {
        const char *Current;
        bool bDecrease;
        const char *Expected;
    } Cases[] = {
        {"A", false, "T"}, {"A", true, "S"},  {"B", false, "S"},
        {"B", true, "T"},  {"X", false, "S"}, {"X", true, "T"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(PartName_Toggle(Names, QString::fromLatin1(C.Current), C.bDecrease),
                  QString::fromLatin1(C.Expected))
            << C.Current << C.bDecrease;
    // With no names there is nothing to step to, and the result is empty instead of the current
    // name.
    EXPECT_TRUE(PartName_Toggle({}, QStringLiteral("S"), false).isEmpty());
}

TEST(GroupedBraceRequest, DigitsMakeGroupsAndTheLastMustEndWithinTheParts) {
    TrecVek5FormInfo_SetupGroupedBraces Info;
    Info.TotalPartCount = 5;
    // The digits take up parts from left to right. The first 2 covers parts 0 and 1, and its H
    // shows as true in the item. The 1 moves past part 2 without making an item, the 0 moves
    // nothing, and the last 2 covers parts 3 and 4.
    Info.sBracesInfo = QStringLiteral("2H1E02");
    const TVek5GroupedBraceItems Items = Info.GetGroupedBraceItemArray();
    ASSERT_EQ(Items.size(), 2u);
    EXPECT_EQ(Items[0], (TVek5GroupedBraceItem{TKtRange::Create(0, 2), true}));
    EXPECT_EQ(Items[1], (TVek5GroupedBraceItem{TKtRange::Create(3, 2), false}));
    EXPECT_TRUE(Info.IsValid());
    // The last group ends after 3 + 2 = 5 parts, which fits a total of 5 but not one of 4.
    Info.TotalPartCount = 4;
    EXPECT_FALSE(Info.IsValid());
    // One part fits easily into four, so this refusal is not about length: a lone 1 makes no
    // group, and a request without groups is not valid.
    Info.sBracesInfo = QStringLiteral("1E");
    EXPECT_FALSE(Info.IsValid());
}
