// The rules check on small scores: what each check lists, the thresholds on both sides, and where a
// finding is shown.

#include "EngineQueryTest.h"

#include "Vek4.Buffer.SimpleBuffer.h"

#include <tuple>

namespace {

// Builds small scores from text, runs the rules check on the resulting model and compares the
// findings with values written out by hand. BuildText takes a bare voice line, Score a body with
// its own section headers. The findings stay in the model's RulesCheckResult fields. The build has
// already run the online check, so a test calls RulesCheck(false) before it reads a list of the
// full check, and again after it has moved a symbol. Later tests follow findings on to page
// rectangles, the health summary and the lines of the report.
class RulesCheckTest : public EngineQueryTest {
protected:
    std::unique_ptr<TBuiltScore> Score(const QString &ABody) { return std::make_unique<TBuiltScore>(ABody); }
    // Flattens the note findings to tuples in list order, so that == against an expected table
    // also checks the order in which they were found.
    static std::vector<std::tuple<int32_t, int32_t, int32_t>> Notes(const TVek4SimpleBuffer &M) {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> R;
        for (const auto &I : M.RulesCheckResult_ErrorArray_Note)
            R.emplace_back(I.SymbolIndex, I.Extra, I.Cause);
        return R;
    }
    // Keeps the index and the cause only; the expected tables of the barline test have no other
    // column.
    static std::vector<std::pair<int32_t, int32_t>> Barlines(const TVek4SimpleBuffer &M) {
        std::vector<std::pair<int32_t, int32_t>> R;
        for (const auto &I : M.RulesCheckResult_ErrorArray_Barline)
            R.emplace_back(I.SymbolIndex, I.Cause);
        return R;
    }
    // Moves an attach symbol by D millimetres.
    static void Shift(TVek4SimpleBuffer &M, int32_t AAttach, QPointF D) {
        TVek4Symbol *S = M.Attach_GetSymbol(AAttach);
        // ASSERT_NE needs a function returning void, and on failure it leaves Shift alone: the
        // calling test goes on with the symbol unmoved.
        ASSERT_NE(S, nullptr);
        // The move is relative, so repeated calls add up. A caller that wants independent steps
        // has to shift back or work out D from the current box.
        S->SetPos(S->GetPos() + D);
    }
};

TEST_F(RulesCheckTest, LeapsAboveAnOctaveAndRestsWithDashes) {
    // For a leap (cause 0) the index is that of the first note and extra is the number of
    // semitones beyond an octave: 1 to #1' is 13, giving 1, and 1 to 2'' is 26, giving 14. The
    // following step from #1' to 2 is 11 semitones and adds nothing. A rest with a dash has cause
    // 1 and extra 0.
    struct TCase {
        const char *Voice;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> Expected; // symbol, extra, cause
    } Cases[] = {
        {"1 1' 1 |", {}},                         // 12 semitones both ways
        {"1 #1' 2 |", {{0, 1, 0}}},               // 13 semitones
        {"1 2'' |", {{0, 14, 0}}},                // 26 semitones
        {"1 [15]'' 1'' |", {}},                   // chords are skipped
        {"1'' 0 1 |", {}},                        // a rest between
        {"0- |", {{0, 0, 1}}},                    // a rest with a dash, alone
        {"1'' 1 0-- |", {{0, 12, 0}, {2, 0, 1}}}, // the leaps first, then the rests
        {"1 2 3 $\r1'' 1'' |", {}},               // the next note of another line
    };
    for (const TCase &C : Cases) {
        // Each case gets a fresh score, so no finding of one voice can leak into the next.
        const auto B = BuildText(QString::fromUtf8(C.Voice));
        B->Model->RulesCheck(false);
        EXPECT_EQ(Notes(*B->Model), C.Expected) << C.Voice;
    }
}

TEST_F(RulesCheckTest, BarlineCauses) {
    // Cause 0 is a repeat start standing last on its line, listed under its own index. Cause 1 is
    // a barline directly followed by another, listed under the first of the two. With four notes
    // at 0 to 3, the first barline has index 4.
    struct TCase {
        const char *Voice;
        std::vector<std::pair<int32_t, int32_t>> Expected; // basic index, cause
    } Cases[] = {
        {"1 2 3 4 | 5 6 7 1 |", {}},          {"1 2 3 4 | | 5 6 7 1 |", {{4, 1}}}, {"1 2 3 4 |: $", {{4, 0}}},
        {"1 2 3 4 | |: $", {{4, 1}, {5, 0}}}, // the second is listed only as a repeat start
        {"1 2 3 4 | || $", {{4, 1}}},
    };
    for (const TCase &C : Cases) {
        const auto B = BuildText(QString::fromUtf8(C.Voice));
        B->Model->RulesCheck(false);
        EXPECT_EQ(Barlines(*B->Model), C.Expected) << C.Voice;
    }
}

TEST_F(RulesCheckTest, TheOnlineCheckMarksMeasuresAndKeepsTheFullOnlyResults) {
    // Eight beats stand in the first measure and four in the second, so the sum check marks
    // measure 0 alone. The dashed rest in the second measure is there for the full check, which
    // lists it among the notes.
    const auto B = BuildText(QStringLiteral("1 2 3 4 1 2 3 4 | 0- 1 2 |"));
    TVek4SimpleBuffer &M = *B->Model;
    // The build ran the online check: the long measure is marked, nothing of the full check is there yet.
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_MeasureDVSum, std::vector<int32_t>{0});
    EXPECT_NE(M.MeasureInfoArray[0].ErrorType, detFine);
    EXPECT_EQ(M.MeasureInfoArray[1].ErrorType, detFine);
    EXPECT_TRUE(M.RulesCheckResult_ErrorArray_Note.empty());
    M.RulesCheck(false);
    ASSERT_EQ(M.RulesCheckResult_ErrorArray_Note.size(), 1u);
    // The online check must neither clear nor repeat what the full check found: the one note
    // finding is still there, and still single, afterwards.
    M.RulesCheck(true);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_Note.size(), 1u);
}

TEST_F(RulesCheckTest, SlursThatReadAsTiesOrAsOnePhrase) {
    // An arc is named by its attach index, counted in the order the slurs are stored. In the last
    // case the first closing bracket ends the slur opened first, giving 0-2 and 2-3. They share
    // note 2, so the later one, index 1, is listed. In (1 2)(2 3) the repeated pitch is on two
    // separate notes, so nothing is shared.
    struct TCase {
        const char *Voice;
        std::vector<int32_t> Expected; // attach indexes of the listed arcs
    } Cases[] = {
        {"(1 2) 3 4 |", {}},      {"(1 1) 3 4 |", {}}, // a tie already
        {"(1 1 2) 3 |", {0}},                          // a repeated pitch inside a slur, without its tie
        {"((1 1) 2) 3 |", {}},                         // with its tie
        {"(0 0 2) 3 |", {}},                           // rests are never tied
        {"(3 | 3 4) 3 |", {0}},                        // across the barline
        {"(1 2)(2 3) 4 |", {}},                        // two phrases
        {"(1 2 (3) 4) 5 |", {1}}, // slurs 0-2 and 2-3: the second starts on the note the first ends on
    };
    for (const TCase &C : Cases) {
        const auto B = BuildText(QString::fromUtf8(C.Voice));
        B->Model->RulesCheck(false);
        std::vector<int32_t> Listed;
        for (const auto &I : B->Model->RulesCheckResult_ErrorArray_Arc)
            Listed.push_back(I.SymbolIndex);
        EXPECT_EQ(Listed, C.Expected) << C.Voice;
    }
}

TEST_F(RulesCheckTest, VoltaSpreadOverThreeTenthsOfAMillimetre) {
    const auto B = Score(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 | 1 2 3 4 |\r.Attachments\r"
                                        "FangZi@1,1(0.00,-2.89) = Left, 12.00, 1., True\r"
                                        "FangZi@2,1(0.00,-2.89) = Left, 12.00, 2., True\r"));
    TVek4SimpleBuffer &M = *B->Model;
    ASSERT_EQ(M.Attach_GetCount(), 2);
    // Both boxes start at the same height, so moving attachment 1 by Spread makes the difference
    // between them exactly that. The limit itself is tolerated: 0.30 passes and 0.31 is listed.
    for (const auto &[Spread, bListed] : {std::pair{0.30, false}, std::pair{0.31, true}}) {
        Shift(M, 1, QPointF(0, Spread));
        M.RulesCheck(false);
        EXPECT_EQ(M.RulesCheckResult_ErrorArray_FangZi.size(), bListed ? 1u : 0u) << Spread;
        // Takes the move back, since Shift is relative; otherwise the second pass would measure
        // 0.61 instead of 0.31.
        Shift(M, 1, QPointF(0, -Spread));
    }
    Shift(M, 1, QPointF(0, 0.35));
    M.RulesCheck(false);
    ASSERT_EQ(M.RulesCheckResult_ErrorArray_FangZi.size(), 1u);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_FangZi[0].LineIndex, 0);
    // Extra carries the measured spread in millimetres. It is compared with a tolerance because it
    // comes out of added and subtracted coordinates.
    EXPECT_NEAR(M.RulesCheckResult_ErrorArray_FangZi[0].Extra, 0.35, 1e-4);
}

TEST_F(RulesCheckTest, ThresholdsOfDistanceOverhangAndOverlay) {
    // Attachments 0 and 1 are identical and sit on the same note, so their boxes coincide.
    // Attachment 2, on the next note, stays out of the overlay pair and is the one moved in the
    // overhang and distance parts below.
    const auto B =
        Score(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 |\r.Attachments\r"
                             "Text@1,2(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, True, False\r"
                             "Text@1,2(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, True, False\r"
                             "Text@1,3(0.00,-2.50) = Default, xyz, {}, [U], $FF0000FF, True, False\r"));
    TVek4SimpleBuffer &M = *B->Model;
    ASSERT_EQ(M.Attach_GetCount(), 3);
    M.RulesCheck(false);
    // Two attachments of one note with the same box are listed once, as the pair in list order.
    ASSERT_EQ(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(), 1u);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[0].AttachIndex1, 0);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[0].AttachIndex2, 1);
    Shift(M, 1, QPointF(0.1, 0));
    M.RulesCheck(false);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(), 1u);
    // Adds to the 0.1 already applied. At 0.12 mm apart the boxes no longer count as one on top of
    // the other, while at 0.1 they still did.
    Shift(M, 1, QPointF(0.02, 0));
    M.RulesCheck(false);
    EXPECT_TRUE(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.empty());
    EXPECT_TRUE(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.empty());
    EXPECT_TRUE(M.RulesCheckResult_ErrorArray_TooFar.empty());

    // Overhang: the left edge half a millimetre out of the layout is tolerated, a little more is not.
    const double LayoutLeft = DocOptions().GetLayoutRect().left();
    for (const auto &[Out, bListed] : {std::pair{0.5, false}, std::pair{0.51, true}}) {
        TVek4Symbol *S = M.Attach_GetSymbol(2);
        // Works out the move from the present box, so its left edge lands at LayoutLeft - Out
        // wherever the previous pass left it. No shift back is needed here.
        Shift(M, 2, QPointF(LayoutLeft - Out - S->BoundsWithPos().left(), 0));
        M.RulesCheck(false);
        // ASSERT rather than EXPECT, because the first element is read next and would not exist if
        // the list were empty.
        ASSERT_EQ(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.size(), bListed ? 1u : 0u)
            << Out;
        if (bListed)
            EXPECT_NEAR(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol[0].Extra, Out, 1e-3);
    }

    // Too far: from 15 mm between the note's reference point and the attachment's box.
    for (const auto &[Far, bListed] : {std::pair{14.99, false}, std::pair{15.0, true}}) {
        TVek4Symbol *S = M.Attach_GetSymbol(2);
        const QPointF Ref = M.Basic_GetSymbol(M.Attach_GetBasicIndex(2))->GetPos();
        // Puts the top left corner of the box level with the reference point and Far to its right.
        // The nearest point of the box is then that corner, so the distance is Far with no
        // vertical part. Unlike the overhang limit, this one is inclusive: 15.0 is listed.
        Shift(M, 2, QPointF(Ref.x() + Far - S->BoundsWithPos().left(), Ref.y() - S->BoundsWithPos().top()));
        M.RulesCheck(false);
        EXPECT_EQ(M.RulesCheckResult_ErrorArray_TooFar.size(), bListed ? 1u : 0u) << Far;
    }
}

TEST_F(RulesCheckTest, LineCauses) {
    struct TCase {
        const char *Voice;
        std::vector<std::pair<int32_t, int32_t>> Causes; // line, cause
    } Cases[] = {
        // Justified lines closed by a barline pass; the paragraph's last line is not fitted.
        {"1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $(True,0.00,1.00,False,False,False)",
         {{1, 2}}},
        {"1 2 3 4 | 5 6 $", {{0, 3}}}, // neither closed nor justified
        {"1 2 3 4 | $", {{0, 2}}},     // closed, not justified
    };
    for (const TCase &C : Cases) {
        const auto B = BuildText(QString::fromUtf8(C.Voice));
        B->Model->RulesCheck(false);
        std::vector<std::pair<int32_t, int32_t>> Causes;
        for (const auto &I : B->Model->RulesCheckResult_ErrorArray_Line)
            Causes.emplace_back(I.LineIndex, I.Cause);
        EXPECT_EQ(Causes, C.Causes) << C.Voice;
    }
}

TEST_F(RulesCheckTest, SongNameAlignmentOnlyForANarrowName) {
    struct TCase {
        const char *Title;
        bool bListed;
    } Cases[] = {
        {"小河", true},
        {"{小河}", false},                                                // spread out already
        {"A song whose name is wider than a quarter of the page", false}, // wide enough as it is
    };
    for (const TCase &C : Cases) {
        // No RulesCheck call follows: the flag is read straight after the build, whose own check
        // has already set it.
        const auto B =
            Score(QStringLiteral(".Title\rTitle = %1\r.Voice\r1 2 3 4 |\r").arg(QString::fromUtf8(C.Title)));
        EXPECT_EQ(B->Model->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, C.bListed) << C.Title;
    }
    // Without a title block there is nothing to check.
    const auto B = BuildText(QStringLiteral("1 2 3 4 |"));
    EXPECT_FALSE(B->Model->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign);
    EXPECT_FALSE(B->Model->RulesCheckResult_Error_TitleBlock_KeyAndMeters);
    EXPECT_FALSE(B->Model->RulesCheckResult_Error_TitleBlock_Tempo);
}

TEST_F(RulesCheckTest, AccompanimentMarkersAndOddAccidentals) {
    // Brackets set apart by spaces are symbols of their own and take an index, unlike the slurs
    // written against their notes. That puts the accompaniment at 1 to 4, #3 and b4 at 5 and 6,
    // the barline at 7, #7 and b1 at 8 and 9, #4 at 10 and the unmatched closing bracket at 11.
    // #3, b4, #7 and b1 sound like plain degrees and are listed; #4 does not and is left out.
    const auto B = BuildText(QStringLiteral("1 ( 2 3 ) #3 b4 | #7 b1 #4 ) |"));
    TVek4SimpleBuffer &M = *B->Model;
    M.RulesCheck(false);
    std::vector<int32_t> Markers, Accidentals;
    for (const auto &I : M.RulesCheckResult_ErrorArray_AccompMarker)
        Markers.push_back(I.SymbolIndex);
    for (const auto &I : M.RulesCheckResult_ErrorArray_PitchAccidental)
        Accidentals.push_back(I.SymbolIndex);
    EXPECT_EQ(Markers, std::vector<int32_t>{11});
    EXPECT_EQ(Accidentals, (std::vector<int32_t>{5, 6, 8, 9}));
}

TEST_F(RulesCheckTest, WhereFindingsAreShown) {
    const auto B = BuildText(QStringLiteral("1 2'' 3'' 4'' | | 5'' 6'' 7'' 1'' |"));
    TVek4SimpleBuffer &M = *B->Model;
    M.RulesCheck(false);
    ASSERT_EQ(M.RulesCheckResult_ErrorArray_Note.size(), 1u);
    // A leap: from the note to the note it leaps to.
    const TrecVek4RectAtPage Leap =
        M._RulesCheck_GetBounds_RectAtPage_Note(M.RulesCheckResult_ErrorArray_Note[0]);
    EXPECT_EQ(Leap.PageIndex, 0);
    // Create2 takes the first and the last index, both included, so the range covers exactly the
    // two notes of the leap.
    EXPECT_EQ(Leap.Rect, M.Basic_GetSymbolBounds_RectAtPage_Range(TKtRange::Create2(0, 1)).Rect);
    // Two barlines: both.
    ASSERT_EQ(M.RulesCheckResult_ErrorArray_Barline.size(), 1u);
    const TrecVek4RectAtPage Bars =
        M._RulesCheck_GetBounds_RectAtPage_Barline(M.RulesCheckResult_ErrorArray_Barline[0]);
    EXPECT_EQ(Bars.Rect,
              M.Basic_GetSymbolBounds_RectAtPage(4).Rect.united(M.Basic_GetSymbolBounds_RectAtPage(5).Rect));
    // A finding whose symbol is gone is shown nowhere.
    EXPECT_EQ(M._RulesCheck_GetBounds_RectAtPage_Note({999, 1, 0}).PageIndex, -1);
    // Findings hold plain indexes, not pointers, so the rectangle functions have to cope with an
    // index past the end. Page index -1 is the answer for no place.
    EXPECT_EQ(M._RulesCheck_GetBounds_RectAtPage_Line({99, 0, 1}).PageIndex, -1);
    EXPECT_EQ(M._RulesCheck_GetBounds_RectAtPage_SystemAlign({5, 10, 0}).PageIndex, -1);
}

} // namespace

namespace {

TEST_F(RulesCheckTest, ASystemMisalignedInSeveralColumnsIsListedOnce) {
    // The same brace is appended to both scores, so they differ in the lower line alone.
    const QString Brace =
        QStringLiteral(".Attachments\rBrace@1,1(-1.50,-1.60) = HuaKuoHao, Right, 18.60, []\r");
    const auto Aligned = Score(
        QStringLiteral(".Voice\r1 2 3 4 | 1 2 3 4 | 1 2 3 4 | $\r5 6 7 1 | 5 6 7 1 | 5 6 7 1 | $\r") + Brace);
    // Five notes stand under four in each of the three measures, so the parts disagree in several
    // places, yet the system must give a single finding.
    const auto Misaligned = Score(QStringLiteral(".Voice\r1 2 3 4 | 1 2 3 4 | 1 2 3 4 | $\r"
                                                 "5_ 6_ 7 1 2 | 5_ 6_ 7 1 2 | 5_ 6_ 7 1 2 | $\r") +
                                  Brace);
    ASSERT_EQ(Aligned->Model->SystemLineInfoArray.size(), 1u);
    // Without a joined system the empty list expected of the aligned score would prove nothing.
    ASSERT_TRUE(Aligned->Model->SystemLineInfoArray[0].IsMultiParts());
    Aligned->Model->RulesCheck(false);
    EXPECT_TRUE(Aligned->Model->RulesCheckResult_ErrorArray_SystemAlign.empty());
    TVek4SimpleBuffer &M = *Misaligned->Model;
    M.RulesCheck(false);
    ASSERT_EQ(M.RulesCheckResult_ErrorArray_SystemAlign.size(), 1u);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_SystemAlign[0].SystemLineIndex, 0);
    EXPECT_EQ(M.RulesCheckResult_ErrorArray_SystemAlign[0].Extra, 10.0f);
    // Shown over both parts.
    const TrecVek4RectAtPage R =
        M._RulesCheck_GetBounds_RectAtPage_SystemAlign(M.RulesCheckResult_ErrorArray_SystemAlign[0]);
    EXPECT_EQ(R.PageIndex, 0);
    EXPECT_EQ(R.Rect, M.Line_GetLineRect(0).united(M.Line_GetLineRect(1)));
}

TEST_F(RulesCheckTest, AnEmptyDocumentIsHealthy) {
    const auto B = Score(QString());
    QString Summary;
    EXPECT_TRUE(B->Model->RulesCheck_Full(Summary));
    // Pins the whole summary text, including the number of problems and the illness index, both
    // zero. Any change of wording has to be made here too.
    EXPECT_EQ(Summary, QStringLiteral("问题数量: 0; 疾病指数: 0; 横空出世，一尘不染"));
    EXPECT_TRUE(B->Model->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
    TrecVek4RectAtPage R;
    // The interval list is empty, so even index 0 is out of range: the call reports failure and
    // the rectangle is on no page.
    EXPECT_FALSE(B->Model->HealthCheckup_GetRectOfFinding(rcreInterval, 0, R));
    EXPECT_EQ(R.PageIndex, -1);
}

TEST_F(RulesCheckTest, EachReportLineStandsForTheFindingAClickOnItGives) {
    const auto B = Build("rules.vekabc");
    TVek4SimpleBuffer &M = *B->Model;
    QString Summary;
    EXPECT_FALSE(M.RulesCheck_Full(Summary));
    int32_t Lines = 0;
    // Walks the groups as integers with both ends included, which relies on the enumerators from
    // hctTitleBlock to hctLayout being consecutive.
    for (int32_t Group = hctTitleBlock; Group <= hctLayout; ++Group) {
        const auto Findings = M.HealthCheckup_GetFindingsFromType(Group);
        ASSERT_EQ(int32_t(Findings.size()), M.HealthCheckup_GetResultItemsCountFromType(Group));
        for (int32_t k = 0; k < int32_t(Findings.size()); ++k) {
            TVek4RulesCheckResult_ErrorID ID = rcreNone;
            // Starting from rcreNone and -1 lets the comparison below catch a call that leaves its
            // output parameters untouched.
            int32_t Index = -1;
            M.HealthCheckup_GetItemClickedInfoFromType(Group, k, ID, Index);
            EXPECT_EQ(Findings[size_t(k)], std::make_pair(ID, Index)) << Group << " " << k;
        }
        Lines += int32_t(Findings.size());
    }
    // The fixed total keeps the loops from passing on empty groups. It belongs to the fixture and
    // changes when the fixture, or what the checks list for it, changes.
    EXPECT_EQ(Lines, 17);
}

// The text range of an ".Attachments" symbol is its item's; other attach symbols have none.
TEST_F(RulesCheckTest, TheTextRangeOfAnAttachmentsSymbolIsItsItem) {
    const QString Text = EngineFixtureText("attach_items.vekabc");
    const TBuiltScore B(Text);
    const TKtRange Item = B.Model->Attachments_GetABCTextRange(6); // the bar number on note 0
    ASSERT_TRUE(Item.IsNonEmpty());
    // The range is an offset and a length into the very string the score was built from, so it is
    // cut out of Text, and it has to begin at the first character of the item.
    EXPECT_TRUE(Text.mid(Item.StartIndex, Item.Length).startsWith(QStringLiteral("Text@1,1(")))
        << Item.StartIndex;
    EXPECT_FALSE(B.Model->Attachments_GetABCTextRange(2).IsNonEmpty()); // a lyric
    EXPECT_FALSE(B.Model->Attachments_GetABCTextRange(99).IsNonEmpty());
}

} // namespace
