// Planners of ".Attachments" items: where a new item hangs, how a first one opens the section, what a
// removal leaves, re-anchoring and offsets against the page, duplicates, deleting attach symbols and
// clearing the section.

#include "AttachTexts.h"
#include "EditHarness.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cmath>
#include <limits>

namespace {
const char *const Voice = AttachTexts_Voice;
QString Item(const char *AAnchor, const char *AText) {
    return AttachTexts_Item(AAnchor, AText);
}
QString Doc() {
    return AttachTexts_Score();
}
int32_t AttachOfText(const TVek4SimpleBuffer &M, const QString &AText) {
    return AttachTexts_AttachOf(M, AText);
}
TrecVek4SectionItem_Attachments TextItem(const QString &AText) {
    TrecVek4SectionItem_Attachments I;
    // The offset 0, -2.5 equals that of the items already in the score, so new and old items
    // differ in host and text.
    I.InitializeToText(AText, fuAttachText1, 0, -2.5f, 1, 1, TVek4AttachmentsOcupyTypes());
    // Whatever the caller sets here, the planner writes the host's own location.
    I.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(41);
    return I;
}
} // namespace

class AttachPlannersTest : public EditHarnessTest {
protected:
    // The planner takes the item by reference and writes the host's location into it, so ALine
    // must be read after the call. The -1 says that no existing attachment is involved. The
    // replacement is added even after a refusal, so callers check bResult before they use the
    // text.
    TEditOutcome AddText(int32_t ABasicIndex, const QString &AText, QString *ALine = nullptr) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4SectionItem_Attachments V = TextItem(AText);
            TrecVek4PlanResult R;
            TrecVek4ABCTextReplaceItem I;
            R.bResult = CanEditAttachText(M, setAdd, ABasicIndex, -1, V, I);
            ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
            if (ALine) *ALine = V.ToABCText();
            return R;
        });
    }
};

TEST_F(AttachPlannersTest, NewItemTakesTheLocationOfItsHostKind) {
    // The host decides the form. Index 1 is the second note of measure 1, "@1,2". Index 3 opens
    // measure 2, "@2,1". Index 2 is the barline between them, "@1R". Index 7 falls back to the
    // basic index counted from 1, "@@8".
    struct Case {
        int32_t Basic;
        const char *Location;
    } Cases[] = {{1, "@1,2"}, {3, "@2,1"}, {2, "@1R"}, {7, "@@8"}};
    for (const Case &C : Cases) {
        Load(Doc());
        const TEditOutcome R = AddText(C.Basic, QStringLiteral("new"));
        ASSERT_TRUE(R.Plan.bResult) << C.Basic;
        EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text%1(").arg(QLatin1String(C.Location))))
            << C.Basic << "\n"
            << R.NewText.toStdString();
        const TVek4SimpleBuffer &New = *R.Built->Model;
        // Reading the item back proves that the written location leads to the same symbol,
        // whichever form was used.
        EXPECT_EQ(New.Attach_GetBasicIndex(AttachOfText(New, QStringLiteral("new"))), C.Basic);
    }
}

TEST_F(AttachPlannersTest, FirstItemOpensTheSectionAtTheEnd) {
    Load(QLatin1String(Voice));
    QString Line;
    // Line receives the item as the planner completed it, with the host's location filled in, so
    // the expected text does not repeat the format.
    const TEditOutcome R = AddText(1, QStringLiteral("new"), &Line);
    ASSERT_TRUE(R.Plan.bResult);
    // The voice text already ends with \r, so the extra \r leaves an empty line before the new
    // section name.
    EXPECT_TEXT(R.NewText,
                QLatin1String(Voice) + QStringLiteral("\r.Attachments\r") + Line + QStringLiteral("\r"));
}

TEST_F(AttachPlannersTest, RefusedAdds) {
    Load(Doc());
    // A text that draws nothing, a host that is not there.
    EXPECT_FALSE(AddText(1, QStringLiteral("   ")).Plan.bResult);
    EXPECT_FALSE(AddText(99, QStringLiteral("new")).Plan.bResult);
    EXPECT_FALSE(AddText(-1, QStringLiteral("new")).Plan.bResult);
    // An attached arc needs a note.
    const TEditOutcome Arc = Plan([](TVek4SimpleBuffer &M) {
        // Symbol 2 is the barline that accepts a text at "@1R" above, so the refusal comes from
        // the kind of item and not from a missing host.
        TrecVek4SectionItem_Attachments V;
        V.SetToDefaultForArc(TVek4LineSymbolContinueStyle(0), false);
        TrecVek4PlanResult R;
        TrecVek4ABCTextReplaceItem I;
        R.bResult = CanEditAttachArc(M, setAdd, 2, -1, V, I);
        ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
        return R;
    });
    EXPECT_FALSE(Arc.Plan.bResult);
}

TEST_F(AttachPlannersTest, RemovalLeavesAnEmptyLineAndChangeNeedsTheKind) {
    Load(Doc());
    const int32_t B = AttachOfText(Model(), QStringLiteral("b"));
    ASSERT_GE(B, 0);
    // The host is -1 throughout. Removing and changing find their item through B, but adding has
    // nothing else to hang on, so the last call is refused. V is passed by value because the
    // planner may write to it.
    const auto Edit = [&](TVek4SymbolEditType AType, TrecVek4SectionItem_Attachments V) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            TrecVek4ABCTextReplaceItem I;
            R.bResult = CanEditAttachText(M, AType, -1, B, V, I);
            ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
            return R;
        });
    };
    // The item's line goes but its \r stays, so the lines after it keep their line numbers.
    EXPECT_TEXT(Edit(setRemove, TextItem(QStringLiteral("b"))).NewText,
                QString(Doc()).replace(Item("@2,1", "b"), QStringLiteral("\r")));
    // B is a text item, so a dynamic may not take its place, even though the index is valid.
    TrecVek4SectionItem_Attachments Other;
    Other.SetToDefaultForDynamic();
    EXPECT_FALSE(Edit(setChange, Other).Plan.bResult);
    EXPECT_FALSE(Edit(setAdd, TextItem(QStringLiteral("b"))).Plan.bResult) << "no host given";
}

TEST_F(AttachPlannersTest, ReanchoringKeepsThePagePlace) {
    Load(Doc());
    const int32_t A = AttachOfText(Model(), QStringLiteral("a"));
    const TrecVek4PagePos Before = Model().Attach_GetPagePos(A);
    // The arguments are the item, its new host, a flag, and an offset in hundredths. With the flag
    // at 0 the offset is worked out from the item's present place on the page. With 1 it is taken
    // as given, so 50 and -300 become (0.50,-3.00).
    const TEditOutcome R = Plan("CanChangeAttachmentsSymbolAttachTo", {A, 4, 0, 0, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text@@5("))) << R.NewText.toStdString();
    const TVek4SimpleBuffer &New = *R.Built->Model;
    const int32_t NewA = AttachOfText(New, QStringLiteral("a"));
    // "@@5" counts from 1 and has to resolve to basic index 4 again.
    EXPECT_EQ(New.Attach_GetBasicIndex(NewA), 4);
    const TrecVek4PagePos After = New.Attach_GetPagePos(NewA);
    EXPECT_EQ(After.PageIndex, Before.PageIndex);
    // The offset is written with two decimals of a digit size.
    EXPECT_NEAR(After.PosAtPage.x(), Before.PosAtPage.x(), 0.05);
    EXPECT_NEAR(After.PosAtPage.y(), Before.PosAtPage.y(), 0.05);
    // With a position, that position; onto no symbol, nothing.
    EXPECT_TRUE(Plan("CanChangeAttachmentsSymbolAttachTo", {A, 4, 1, 50, -300})
                    .NewText.contains(QStringLiteral("Text@@5(0.50,-3.00)")));
    EXPECT_FALSE(Plan("CanChangeAttachmentsSymbolAttachTo", {A, 99, 0, 0, 0}).Plan.bResult);
}

TEST_F(AttachPlannersTest, OffsetMustKeepTheAnchorOnThePaper) {
    Load(Doc());
    const int32_t A = AttachOfText(Model(), QStringLiteral("a"));
    // The values are hundredths of a digit size and replace the old offset: 100 and -300 are
    // written as (1.00,-3.00).
    const TEditOutcome Near = Plan("CanChangeAttachmentsSymbolOffsetCoef", {A, 100, -300});
    ASSERT_TRUE(Near.Plan.bResult);
    EXPECT_TEXT(Near.NewText, QString(Doc()).replace(QStringLiteral("Text@1,2(0.00,-2.50)"),
                                                     QStringLiteral("Text@1,2(1.00,-3.00)")));
    // -100000 stands for -1000 digit sizes, far off the paper. Each axis is tried alone, so both
    // limits have to hold.
    EXPECT_FALSE(Plan("CanChangeAttachmentsSymbolOffsetCoef", {A, 0, -100000}).Plan.bResult);
    EXPECT_FALSE(Plan("CanChangeAttachmentsSymbolOffsetCoef", {A, -100000, 0}).Plan.bResult);
    // Integer arguments cannot carry a NaN, hence the direct call. Every ordered comparison with
    // NaN is false, so a test for "outside the paper" would not catch it without a check of its
    // own.
    const TEditOutcome NaN = Plan([&](TVek4SimpleBuffer &M) {
        TrecVek4PlanResult R;
        TrecVek4ABCTextReplaceItem I;
        R.bResult = CanChangeAttachmentsSymbolOffsetCoef(
            M, A, TGPPointF(std::numeric_limits<double>::quiet_NaN(), 0), I);
        ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
        return R;
    });
    EXPECT_FALSE(NaN.Plan.bResult);
}

TEST_F(AttachPlannersTest, DuplicateAppendsACopyAtItsNewHost) {
    Load(Doc());
    const int32_t A = AttachOfText(Model(), QStringLiteral("a"));
    // The copy takes a new host and offset: symbol 2 gives "@1R", and 0 and 150 give (0.00,1.50).
    // Its text, font and colour come from the original, whose line does not change.
    const TEditOutcome R = Plan("CanDuplicateAttachmentsSymbol", {A, 2, 0, 150});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TEXT(R.NewText,
                Doc() +
                    QStringLiteral("Text@1R(0.00,1.50) = Default, a, {}, [U], $FF0000FF, False, False\r"));
    EXPECT_FALSE(Plan("CanDuplicateAttachmentsSymbol", {A, 42, 0, 0}).Plan.bResult);

    // The middle field is the attach index, and -1 in the others means that nothing else is
    // highlighted.
    Model().Highlight_Set(TrecVek4Highlight{-1, A, -1});
    const TEditOutcome H = Plan("CanDuplicateAttachmentsSymbol_Highlight", {6, 0, 0});
    ASSERT_TRUE(H.Plan.bResult);
    // Two items now carry the text "a", and the lookup gives the first. "b" follows it and the
    // copy comes after that, hence 2.
    EXPECT_EQ(H.Plan.NewHighlight.AttachIndex, AttachOfText(*H.Built->Model, QStringLiteral("a")) + 2);
}

TEST_F(AttachPlannersTest, DeletingTheHighlightHighlightsItsHost) {
    Load(Doc());
    const int32_t B = AttachOfText(Model(), QStringLiteral("b"));
    Model().Highlight_Set(TrecVek4Highlight{-1, B, -1});
    const TEditOutcome R = Plan("CanDeleteAttachSymbol_Highlight");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TEXT(R.NewText, QString(Doc()).replace(Item("@2,1", "b"), QStringLiteral("\r")));
    // Once the item is gone its index would point at nothing or at another item, so the highlight
    // turns to the host at basic index 3 and the attach index is reset to -1.
    EXPECT_EQ(R.Plan.NewHighlight.BasicIndex, 3);
    EXPECT_EQ(R.Plan.NewHighlight.AttachIndex, -1);
}

TEST_F(AttachPlannersTest, DeletingAVoiceArcRemovesBothMarks) {
    LoadVoice(QStringLiteral("(1 2 3) 4"));
    int32_t Arc = -1;
    // The loop stops at the first arc. An arc written with parentheses in the voice has an attach
    // index like any other item, although the score has no ".Attachments" section.
    for (int32_t a = 0; a < Model().Attach_GetCount() && Arc < 0; ++a)
        if (Model().Attach_IsArc(a)) Arc = a;
    ASSERT_GE(Arc, 0);
    // One arc is two marks in the text, before 1 and after 3. Both have to go in the same plan, or
    // an unmatched parenthesis would remain.
    EXPECT_TEXT(Plan("CanDeleteAttachSymbol", {Arc}).NewText, QStringLiteral(".Voice\r1 2 3 4\r"));
    // The count is the first index past the end, so it must be refused.
    EXPECT_FALSE(Plan("CanDeleteAttachSymbol", {Model().Attach_GetCount()}).Plan.bResult);
}

TEST_F(AttachPlannersTest, DeletingALyricBeforeAnotherKeepsTheIndex) {
    Load(QLatin1String(Voice) + QStringLiteral(".Words\rW1: la li lo\r"));
    // The first two attachments must both be lyrics, or the index checked below would say nothing
    // about a following lyric.
    ASSERT_TRUE(Model().Attach_IsLyric(0) && Model().Attach_IsLyric(1));
    Model().Highlight_Set(TrecVek4Highlight{-1, 0, -1});
    const TEditOutcome R = Plan("CanDeleteAttachSymbol_Highlight");
    ASSERT_TRUE(R.Plan.bResult);
    // The highlight stays at index 0 among the attachments and does not fall back to the host
    // note, as it did when "b" was deleted.
    EXPECT_EQ(R.Plan.NewHighlight.AttachIndex, 0);
}

TEST_F(AttachPlannersTest, ClearingTheSectionKeepsItsName) {
    Load(Doc() + QStringLiteral(".Page\r"));
    // Clearing takes the item lines together with their \r, unlike the removal of a single item,
    // so no empty lines remain before ".Page".
    EXPECT_TEXT(Plan("CanClearSection_Attachments").NewText,
                QLatin1String(Voice) + QStringLiteral(".Attachments\r.Page\r"));
    Load(QLatin1String(Voice));
    EXPECT_FALSE(Plan("CanClearSection_Attachments").Plan.bResult);
}

TEST_F(AttachPlannersTest, HorizontalOffsetByKindAndAsADeltaOffThePaper) {
    Load(Doc());
    const int32_t A = AttachOfText(Model(), QStringLiteral("a"));
    // The kinds form a bit mask, one bit for each. "a" is a text, so the mask must contain the
    // text bit for it to move.
    constexpr int32_t Texts = 1 << aooAttachText, Dynamics = 1 << aooAttachDynamic;
    // The last argument chooses between a new offset, 0, and a delta, 1. Here 150 becomes 1.50 and
    // the vertical part stays at -2.50.
    EXPECT_TEXT(Plan("CanChangeAttachmentsOffsetCoefX", {A, Texts, 150, 0}).NewText,
                QString(Doc()).replace(QStringLiteral("@1,2(0.00,"), QStringLiteral("@1,2(1.50,")));
    EXPECT_FALSE(Plan("CanChangeAttachmentsOffsetCoefX", {A, Dynamics, 150, 0}).Plan.bResult);
    // A delta is not held to the paper, unlike a new offset.
    EXPECT_TRUE(Plan("CanChangeAttachmentsOffsetCoefX", {A, Texts, -100000, 1}).Plan.bResult);
}

TEST_F(AttachPlannersTest, ItemsOfARangeCountedByKind) {
    Load(Doc());
    std::array<int32_t, 5> Counts{};
    // The hosts of "a" and "b" are 1 and 3, so the upper end of the range must be included to
    // reach 2.
    EXPECT_TRUE(Model().AttachmentsOperation_GetItemsCount_FromBasicRange(TKtRange::Create2(0, 3), Counts));
    EXPECT_EQ(Counts, (std::array<int32_t, 5>{2, 0, 0, 0, 0}));
    // Counts still holds the 2 from the call before, so the zeros show that the query clears it
    // even when it answers False.
    EXPECT_FALSE(Model().AttachmentsOperation_GetItemsCount_FromBasicRange(TKtRange::Create2(4, 6), Counts));
    EXPECT_EQ(Counts, (std::array<int32_t, 5>{}));
}

TEST_F(AttachPlannersTest, ItemsOfOneSymbolMoveOrGoTogether) {
    Load(Doc() + Item("@1,2", "c"));
    // The values are a delta in hundredths: 0.00 + 1.00 gives 1.00, and -2.50 + 0 stays.
    // QString::replace changes every match, so the expected text moves "a" and "c" together, while
    // "b" on another note stays.
    EXPECT_TEXT(Plan("AttachmentsOfSingleBasicSymbol_CanMove", {1, 100, 0}).NewText,
                QString(Doc() + Item("@1,2", "c"))
                    .replace(QStringLiteral("@1,2(0.00,-2.50)"), QStringLiteral("@1,2(1.00,-2.50)")));
    // Each removed item leaves its own empty line, just as a single removal does.
    EXPECT_TEXT(Plan("AttachmentsOfSingleBasicSymbol_CanRemove", {1}).NewText,
                QString(Doc() + Item("@1,2", "c"))
                    .replace(Item("@1,2", "a"), QStringLiteral("\r"))
                    .replace(Item("@1,2", "c"), QStringLiteral("\r")));
    // No item hangs on symbol 0, so there is nothing to plan and the answer is False.
    EXPECT_FALSE(Plan("AttachmentsOfSingleBasicSymbol_CanRemove", {0}).Plan.bResult);
}

TEST_F(AttachPlannersTest, BestAnchorForWhereTheItemIsDropped) {
    Load(Doc());
    const int32_t A = AttachOfText(Model(), QStringLiteral("a"));
    // The page on the view plane, as the score view lays it.
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    Model().PageRectArray_View = {TGPRectF(12, 7, Paper.Width, Paper.Height)};
    // Dropped on the first note of measure 2: it hangs there, in the basic-index form.
    const TGPPointF Coef =
        PointToDigitCoef(Model().Basic_GetSymbol(3)->GetPos() - Model().Basic_GetSymbol(1)->GetPos());
    const TEditOutcome R =
        Plan("CanChangeAttachTo_ToBestBasicSymbol", {A, 1, int32_t(std::lround(Coef.x() * 100)), 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Built->Model->Attach_GetBasicIndex(AttachOfText(*R.Built->Model, QStringLiteral("a"))), 3);
    // A new item on symbol 3 would be written as "@2,1", but re-anchoring uses the index form, 3 +
    // 1 = 4.
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text@@4("))) << R.NewText.toStdString();
}
