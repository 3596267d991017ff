// The too-far check of ".Attachments" items, the items within a dragged area, clearing sections and long
// rests: their plans on small scores, rebuilt as the editor would.

#include "AttachTexts.h"
#include "EditHarness.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.AttachCheck.h"
#include "Vek4.Buffer.SimpleBuffer.LongRest.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachText.h"

#include <cmath>

namespace {
// Basic symbols 0-3, 5-8, 10-13, 15-18 notes, 4, 9, 14 barlines, 19 the return.
const char *const LongLine = ".Voice\r1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 $\r";

// Both coefficients are written with two decimals, so {0, -2.5} becomes "(0.00,-2.50)". The tests
// use the result to build a score and also to search for the same line in the planned text, so its
// spacing and field order must match the item exactly.
QString TextAt(const char *AAnchor, TGPPointF ACoef, const char *AText) {
    return QStringLiteral("Text%1(%2,%3) = Default, %4, {}, [U], $FF0000FF, False, False\r")
        .arg(QLatin1String(AAnchor))
        .arg(ACoef.x(), 0, 'f', 2)
        .arg(ACoef.y(), 0, 'f', 2)
        .arg(QLatin1String(AText));
}
} // namespace

class AttachChecksTest : public EditHarnessTest {
protected:
    // The page on the view plane, as the score view lays it; the best-anchor search needs it.
    void PlacePage() {
        // Call this after Load, because the size comes from the loaded document's options. The
        // page starts at 12, 7 and not at the origin, so page and view coordinates differ in these
        // tests.
        const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
        Model().PageRectArray_View = {TGPRectF(12, 7, Paper.Width, Paper.Height)};
    }
    // The two counts come back through the references, while the answer and the replacements
    // travel in the plan. Plan then applies the replacements and builds the new model that the
    // tests read.
    TEditOutcome CheckTooFar(int32_t &TooFar, int32_t &Checked) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bResult = CheckAllAttachments_TooFar_2(M, TooFar, Checked, R.TextReplaceItems);
            return R;
        });
    }
    // An item on the first note whose reference point stands over note 17.
    TGPPointF CoefOverNote17() {
        // This replaces whatever score was loaded, so the caller has to load its own afterwards.
        // The vector runs from note 0, so it fits an item anchored at "@1,1". It is measured
        // without attachments and holds as long as adding them leaves the notes in place.
        Load(QLatin1String(LongLine));
        return PointToDigitCoef(Model().Basic_GetSymbol(17)->GetPos() -
                                Model().Basic_GetSymbol(0)->GetPos()) +
               TGPPointF(0, -2.5);
    }
};

TEST_F(AttachChecksTest, TooFarItemsAreReanchoredWhereASymbolIsNear) {
    const TGPPointF Far = CoefOverNote17();
    // All three items hang on the first note and differ just in their offset: one at the usual
    // distance, one over note 17, and one 60 digit sizes away vertically, where no symbol stands.
    Load(QLatin1String(LongLine) + QStringLiteral(".Attachments\r") + TextAt("@1,1", {0, -2.5}, "near") +
         TextAt("@1,1", Far, "far") + TextAt("@1,1", {0, 60}, "lost"));
    PlacePage();
    const int32_t Near = AttachTexts_AttachOf(Model(), QStringLiteral("near"));
    const int32_t FarItem = AttachTexts_AttachOf(Model(), QStringLiteral("far"));
    TrecVek4RulesCheckItem_TooFar Item;
    // The second argument is an extra shift added to the item's place before it is judged. Zero
    // judges the item where it stands.
    EXPECT_FALSE(Model().RulesCheck_TooFar_SingleSymbol(Near, TGPPointF(0, 0), Item));
    ASSERT_TRUE(Model().RulesCheck_TooFar_SingleSymbol(FarItem, TGPPointF(0, 0), Item));
    // Here SymbolIndex holds an attach index, not a basic one.
    EXPECT_EQ(Item.SymbolIndex, FarItem);
    EXPECT_GE(Item.Extra, 15.0f);
    // Moved back by the same offset, the far item would be near again.
    EXPECT_FALSE(Model().RulesCheck_TooFar_SingleSymbol(FarItem, TGPPointF(-Far.x(), 0), Item));

    // Starting from -1 shows that the check wrote both counts, since neither expected value can be
    // left over from here.
    int32_t TooFar = -1, Checked = -1;
    const TEditOutcome R = CheckTooFar(TooFar, Checked);
    ASSERT_TRUE(R.Plan.bResult);
    // "far" and "lost" are counted, "near" is not, hence 2.
    EXPECT_EQ(TooFar, 2);
    // Nothing stands near the lost item: it is counted but left as it is.
    EXPECT_EQ(Checked, 1);
    ASSERT_EQ(R.Plan.TextReplaceItems.size(), 1u);
    TVek4SimpleBuffer &New = *R.Built->Model;
    const int32_t Moved = AttachTexts_AttachOf(New, QStringLiteral("far"));
    // Symbol 15 opens the last measure. The bound leaves open which symbol near note 17 is picked.
    EXPECT_GE(New.Attach_GetBasicIndex(Moved), 15);
    // The new place has to pass the same rule that rejected the old one. Otherwise running the
    // check again would find the item once more.
    EXPECT_FALSE(New.RulesCheck_TooFar_SingleSymbol(Moved, TGPPointF(0, 0), Item));
    // The moved item is anchored by basic index, the "@@" form, while the lost item's line must
    // survive character for character.
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text@@"))) << R.NewText.toStdString();
    EXPECT_TRUE(R.NewText.contains(TextAt("@1,1", {0, 60}, "lost")));
}

TEST_F(AttachChecksTest, TooFarWithoutABetterSymbolAnswersTrueWithNothingPlanned) {
    Load(QLatin1String(LongLine) + QStringLiteral(".Attachments\r") + TextAt("@1,1", {0, 60}, "lost"));
    PlacePage();
    int32_t TooFar = -1, Checked = -1;
    const TEditOutcome R = CheckTooFar(TooFar, Checked);
    // True means that an item too far away was found, not that there is something to replace. A
    // caller that wants to know whether the text changes has to look at the second count or at the
    // replacements.
    EXPECT_TRUE(R.Plan.bResult);
    EXPECT_EQ(TooFar, 1);
    EXPECT_EQ(Checked, 0);
    EXPECT_TRUE(R.Plan.TextReplaceItems.empty());

    // Nothing too far: False, both counts 0.
    Load(AttachTexts_Score());
    // The variables still hold 1 and 0 from the first half, so the zero in TooFar shows that the
    // counts are written even when the answer is False.
    EXPECT_FALSE(CheckTooFar(TooFar, Checked).Plan.bResult);
    EXPECT_EQ(TooFar, 0);
    EXPECT_EQ(Checked, 0);
}

TEST_F(AttachChecksTest, ItemsWithinADraggedArea) {
    Load(AttachTexts_Score());
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const int32_t A = AttachTexts_AttachOf(Model(), QStringLiteral("a"));
    // The rectangles are derived from the laid-out bounds of "a", so the cases follow the font and
    // layout instead of relying on fixed coordinates.
    const TrecVek4RectAtPage BoundsA = Model().Attach_GetSymbolBounds_RectAtPage(A);
    ASSERT_TRUE(BoundsA.IsValid());
    // Texts separates three outcomes: a positive count, 0 for an area that holds symbols but no
    // whole item, and -1 for an area without symbols. Both 0 and -1 make the count query answer
    // False, and the second query tells them apart.
    struct Case {
        const char *Name;
        int32_t Page;
        QRectF Rect;
        int32_t Texts; // -1: the area holds no symbol at all
    } Cases[] = {
        {"the whole page", 0, QRectF(0, 0, Paper.Width, Paper.Height), 2},
        {"around a", 0, BoundsA.Rect.adjusted(-0.5, -0.5, 0.5, 0.5), 1},
        {"half of a", 0, BoundsA.Rect.adjusted(BoundsA.Rect.width() / 2, -0.5, 0.5, 0.5), 0},
        {"a page that does not exist", 3, QRectF(0, 0, Paper.Width, Paper.Height), -1},
        {"an empty rectangle", 0, QRectF(10, 10, 0, 5), -1},
    };
    for (const Case &C : Cases) {
        TrecVek4RectAtPage Area;
        Area.Initialize(C.Page, C.Rect);
        std::array<int32_t, 5> Counts{};
        EXPECT_EQ(Model().AttachmentsOperation_GetItemsCount_FromSelectingArea(Area, Counts), C.Texts > 0)
            << C.Name;
        // Slot 0 counts the text items. For -1 the expected count is raised to 0, because the
        // query never reports a negative number.
        EXPECT_EQ(Counts[0], std::max(C.Texts, 0)) << C.Name;
        EXPECT_EQ(Model().AttachmentsOperation_SelectingAreaIsNoSymbol(Area), C.Texts < 0) << C.Name;
    }
}

TEST_F(AttachChecksTest, ClearingForATemplateKeepsOptionsFontsAndTheTitlesLinePositions) {
    // The score puts content in every section it has, so the expected text shows for each one
    // whether the content goes or stays.
    Load(QStringLiteral(".Options\rPaper = 297, 210\r.Fonts\rTitle = Arial, 8.00, [B]\r"
                        ".Title\rTitle = Song\rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r"
                        ".Voice\r1 2 $\r.Words\rW1: la la\r"
                        ".Attachments\rText@1,1(0.00,-2.50) = Default, abc\r"
                        ".Page\rMemo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, False, $FF000000, True, Hi\r"));
    const TEditOutcome R = Plan("CanClearSections_ForMakeTemplate");
    ASSERT_TRUE(R.Plan.bResult);
    // The section names stay, and the voice keeps its line end "$" without the notes. The doubled
    // \r after LinePos and after "$" are empty lines left behind, and they count because the whole
    // text is compared.
    EXPECT_TEXT(R.NewText, QStringLiteral(".Options\rPaper = 297, 210\r.Fonts\rTitle = Arial, 8.00, [B]\r"
                                          ".Title\rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r\r"
                                          ".Voice\r $\r\r.Words\r.Attachments\r.Page\r"));

    // One section at a time; a section the text does not have is refused.
    Load(QStringLiteral(".Voice\r1 2 $\r.Page\rMemo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, False, "
                        "$FF000000, True, Hi\r"));
    EXPECT_TEXT(Plan("CanClearSection_Page").NewText, QStringLiteral(".Voice\r1 2 $\r.Page\r"));
    EXPECT_FALSE(Plan("CanClearSection", {int32_t(astAttachments)}).Plan.bResult);
    EXPECT_FALSE(Plan("CanClearSection", {int32_t(astTitle)}).Plan.bResult);

    // A verse written before every section is read as lyrics, but without a ".Words" header there is no
    // section to clear.
    Load(QStringLiteral("W1: la la\r.Voice\r1 2 $\r"));
    // This confirms the premise: the words range is not empty here, so a non-empty range alone
    // does not prove that a section header exists.
    ASSERT_TRUE(Score->Text->GetSectionABCTextRange(astWords).IsNonEmpty());
    EXPECT_FALSE(Plan("CanClearSection", {int32_t(astWords)}).Plan.bResult);
}

TEST_F(AttachChecksTest, LongRestOverANarrowMeasureIsFiveMillimetresAndHidesTheMeasure) {
    // Measure 2 holds one note: narrower than the sign's least length.
    LoadVoice(QStringLiteral("1 2 | 3 | 4 5 $"));
    // The basic symbols are notes 0 and 1, barline 2, note 3, barline 4, notes 5 and 6, and the
    // return 7. The assertion below makes sure the least length applies, not the note's own width.
    const TGPRectF Note = Model().Basic_GetSymbol(3)->BoundsWithPos();
    ASSERT_LT(Note.width(), 5.0);
    const TEditOutcome R = Plan("LongRest_CanAdd_BasicIndex", {3, 4});
    ASSERT_TRUE(R.Plan.bResult);
    TVek4SimpleBuffer &New = *R.Built->Model;
    // The sign is added as the last attachment, which is how it is found here.
    const int32_t Sign = New.Attach_GetLastAttachments();
    const TrecVek4SectionItem_Attachments *Item = New.Attachments_GetPtr_FromAttachIndex(Sign);
    ASSERT_NE(Item, nullptr);
    EXPECT_TEXT(Item->Text.Text_ABC, QStringLiteral("{ims:0,5.0,4}"));
    EXPECT_FLOAT_EQ(Item->Header.OffsetCoef.y(), -0.5f);
    EXPECT_EQ(New.Attach_GetBasicIndex(Sign), 3);
    // Centred over the note, whatever its reference point.
    const double Centre =
        New.Basic_GetSymbol(3)->GetPos().x() + DigitCoefToWidth(Item->Header.OffsetCoef.x());
    // The note was measured before the edit, so this also needs the rebuilt layout to leave it in
    // place. The tolerance covers an offset written with two decimals.
    EXPECT_NEAR(Centre, Note.center().x(), 0.05);
    int32_t Count = 0;
    // Measures count from 0, so 1 is the second measure. The 4 is read back from the rebuilt
    // score, not from the plan.
    EXPECT_TRUE(New.Measure_IsLongRest(1, Count));
    EXPECT_EQ(Count, 4);
    EXPECT_EQ(New.Basic_GetSymbol(3)->GetHideLevel(), shlAll);
    EXPECT_NE(New.Basic_GetSymbol(1)->GetHideLevel(), shlAll);
    EXPECT_NE(New.Basic_GetSymbol(4)->GetHideLevel(), shlAll) << "the closing barline stays";
}

TEST_F(AttachChecksTest, LongRestOverASelectionSpansItAndCollapsesTheSelection) {
    LoadVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 $"));
    // The expected length runs from the left edge of the first note to the right edge of the last.
    // It must exceed 5.0, or the least length would take its place.
    const double Width = Model().Basic_GetSymbol(3)->BoundsWithPos().right() -
                         Model().Basic_GetSymbol(0)->BoundsWithPos().left();
    ASSERT_GT(Width, 5.0);
    // Both ends belong to the selection: notes 0 to 3, without the barline at 4.
    SetSelection(0, 3);
    const TEditOutcome R = Plan("LongRest_CanAdd_CaretOrSelection", {2});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("{ims:0,%1,2}").arg(Width, 0, 'f', 1)))
        << R.NewText.toStdString();
    EXPECT_TRUE(R.Plan.NewSelection.IsEmpty());
    // The anchor is a note near the middle of the four.
    const int32_t Anchor = R.Built->Model->Attach_GetBasicIndex(R.Built->Model->Attach_GetLastAttachments());
    EXPECT_TRUE(Anchor == 1 || Anchor == 2) << Anchor;
    for (int32_t i = 0; i <= 3; ++i)
        EXPECT_EQ(R.Built->Model->Basic_GetSymbol(i)->GetHideLevel(), shlAll) << i;
}

TEST_F(AttachChecksTest, LongRestRefusals) {
    // The returns are symbols 2 and 5, so the range 0 to 3 below crosses the first line end.
    LoadVoice(QStringLiteral("1 2 $ 3 4 $"));
    // Across two lines.
    EXPECT_FALSE(Plan("LongRest_CanAdd_Range_2", {0, 3, 4}).Plan.bResult);
    // A symbol highlighted.
    TrecVek4Highlight H;
    // The highlight alone causes this refusal: the command works from the caret or the selection.
    H.InitializeToBasic(1);
    Model().InternalStatus.Highlight = H;
    EXPECT_FALSE(Plan("LongRest_CanAdd_CaretOrSelection", {4}).Plan.bResult);
    // No symbol; a text that would break out of the sign's field; a length that is no number.
    EXPECT_FALSE(Plan("LongRest_CanAdd_NewMethod_2", {40, 50, 4, 0, -50}).Plan.bResult);
    // The text becomes the last field of a sign such as "{ims:0,5.0,4}". A brace would close the
    // sign early, a comma would start another field, and \r would end the item's line.
    for (const QString &Bad : {QStringLiteral("4}"), QStringLiteral("4,5"), QStringLiteral("4\r")})
        EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                         TrecVek4PlanResult R;
                         R.bResult = LongRest_CanAdd_BasicIndex(M, 0, Bad, R.TextReplaceItems);
                         return R;
                     }).Plan.bResult);
    // The named form of Plan is given integers, so a NaN length has to go in through a direct
    // call.
    EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                     TrecVek4PlanResult R;
                     R.bResult = LongRest_CanAdd_NewMethod_2(M, 0, std::nanf(""), QStringLiteral("4"), 0,
                                                             -0.5f, R.TextReplaceItems);
                     return R;
                 }).Plan.bResult);
}
