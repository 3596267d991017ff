// The health check-up report over the findings of a rules check: the points and descriptions of the
// finding records, the lines of each group and the finding a clicked line stands for, the verdict on the
// total, and where a chosen finding is shown. The findings are set by hand; no check runs.

#include "EngineQueryTest.h"

#include "Vek4.TitleBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brace = TrecVek4RulesCheckItem_Brace;
using Note = TrecVek4RulesCheckItem_Note;
using Line = TrecVek4RulesCheckItem_Line;

// Both helpers take the model as const, so a test can set findings, read the report, change a
// finding and read it again on the same score.
class HealthCheckupTest : public EngineQueryTest {
protected:
    // The group's lines joined by newlines, so that a failure shows the whole report.
    static std::string Report(const TVek4SimpleBuffer &M, int32_t AType) {
        // The empty entry between the findings and the total becomes two newlines in a row, and
        // the last line gets none. UTF-8 text lets a mismatch print the Chinese words.
        return M.HealthCheckup_GetResultStringsFromType(AType).join(u'\n').toStdString();
    }
    static std::pair<TVek4RulesCheckResult_ErrorID, int32_t> Clicked(const TVek4SimpleBuffer &M,
                                                                     int32_t AType, int32_t ALine) {
        // The start values match no expectation in these tests. A call that left its outputs
        // unwritten would therefore fail, even where the answer is rcreNone and -1.
        TVek4RulesCheckResult_ErrorID ID = rcreLine;
        int32_t Index = 99;
        M.HealthCheckup_GetItemClickedInfoFromType(AType, ALine, ID, Index);
        return {ID, Index};
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// The finding records

TEST(HealthCheckupRecords, PointsFollowEachKindsRule) {
    // The verse count comes first, then the syllables of all verses together: Verses(4, 30) is an
    // average of 30 / 4 = 7.5 per verse, not 30 syllables in each.
    const auto Verses = [](int32_t AVerses, int32_t ALyrics) {
        return TrecVek4RulesCheckItem_LyricVerseSize{AVerses, ALyrics}.GetScore();
    };
    // Brace and overhang distances round halves to even, so 2.5 gives 2 and 3.5 gives 4, while
    // 19.9 mm and 15 mm of attachment distance both give 3. A line's cause is a set of bits: 1 is
    // worth 20, 2 is worth 10 and 4 is worth 1, so cause 7 gives 31. Changing the rounding mode or
    // reading the line cause as a plain number breaks these rows.
    const struct {
        const char *What;
        int32_t Points, Expected;
    } Cases[] = {
        {"4 verses of 30 syllables: 7.5 per verse goes to the even 8", Verses(4, 30), 120},
        {"a single verse, however short", Verses(1, 2), 0},
        {"long verses never score below 0", Verses(2, 60), 0},
        {"brace 2.5 mm off: halves go to even", Brace{0, 2.5f, 0}.GetScore(), 2},
        {"brace 3.5 mm off", Brace{0, 3.5f, 0}.GetScore(), 4},
        {"bracket drawn as a sign", Brace{0, 0, 1}.GetScore(), 10},
        {"brace of an unknown cause", Brace{0, 7, 2}.GetScore(), 0},
        {"overhang of 2.5 mm", TrecVek4RulesCheckItem_OutOfPageLayout{0, 2.5f}.GetScore(), 2},
        {"leap 3 semitones past the octave", Note{0, 3, 0}.GetScore(), 3},
        {"rest with dashes", Note{0, 3, 1}.GetScore(), 10},
        {"line without barline", Line{0, 0, 1}.GetScore(), 20},
        {"line with a locked symbol", Line{0, 0, 4}.GetScore(), 1},
        {"line with every cause", Line{0, 0, 7}.GetScore(), 31},
        {"attachment 19.9 mm away", TrecVek4RulesCheckItem_TooFar{0, 19.9f, 0}.GetScore(), 3},
        {"attachment 15 mm away", TrecVek4RulesCheckItem_TooFar{0, 15.0f, 0}.GetScore(), 3},
        {"volta brackets 0.35 mm apart", TrecVek4RulesCheckItem_FangZi{0, 0.35f, 0}.GetScore(), 8},
        {"volta brackets 0.6 mm apart", TrecVek4RulesCheckItem_FangZi{0, 0.6f, 0}.GetScore(), 11},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(c.Points, c.Expected) << c.What;
}

// A description is the text for the cause, the record's index plus one in brackets, and the same
// points GetScore returns: Line{6, 0, 7} prints (7) and +31. An unknown cause yields an empty
// string, with neither number nor points. For a line that covers both no bit set (0) and a bit
// outside the known three (8).
TEST(HealthCheckupRecords, DescriptionsNameTheSymbolOrLineCountingFromOne) {
    const struct {
        QString Description;
        const char *Expected;
    } Cases[] = {
        {Brace{4, 2.5f, 0}.GetDescription(), "连谱号位置长短不佳. (5) +2"},
        {Brace{0, 0, 1}.GetDescription(), "不规范的连谱号. (1) +10"},
        {Note{9, 1, 0}.GetDescription(), "警告: 音程大跳超过8度. (10) +1"},
        {Note{2, 0, 1}.GetDescription(), "休止符不能带有增时线. (3) +10"},
        {Line{6, 0, 7}.GetDescription(), "行末未对齐/无小节线/有锁定. (7) +31"},
        {Line{0, 0, 4}.GetDescription(), "警告：存在锁定的符号. (1) +1"},
        // Causes the report does not know.
        {Brace{0, 0, 2}.GetDescription(), ""},
        {Note{0, 5, -1}.GetDescription(), ""},
        {Line{0, 0, 0}.GetDescription(), ""},
        {Line{0, 0, 8}.GetDescription(), ""},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(c.Description.toStdString(), c.Expected);
}

// The name is the enumerator letter for letter without its leading rcre; later underscores stay.
// Renaming an enumerator therefore changes this text.
TEST(HealthCheckupRecords, KindNamesDropThePrefix) {
    EXPECT_EQ(RulesCheckResult_ErrorID_Name(rcreNone), QStringLiteral("None"));
    EXPECT_EQ(RulesCheckResult_ErrorID_Name(rcreTitleBlock_SongNameScatterAlign),
              QStringLiteral("TitleBlock_SongNameScatterAlign"));
    EXPECT_EQ(RulesCheckResult_ErrorID_Name(rcreLyircVerseTooSmall), QStringLiteral("LyircVerseTooSmall"));
    EXPECT_EQ(RulesCheckResult_ErrorID_Name(rcreInterval), QStringLiteral("Interval"));
    EXPECT_EQ(RulesCheckResult_ErrorID_Name(rcrePitchAccidental), QStringLiteral("PitchAccidental"));
}

// ---------------------------------------------------------------------------------------------------
// The groups

TEST_F(HealthCheckupTest, ScoreWithoutFindingsIsNormalInEveryGroup) {
    // The measure has to be full. A short one such as 1 2 3 gets a duration finding from the build
    // itself, and the melody group would then not be empty.
    auto s = BuildText(QStringLiteral("1 2 3 4 |"));
    const TVek4SimpleBuffer &M = *s->Model;
    // The four groups and one beyond them.
    for (int32_t Type : {0, 1, 2, 3, 4}) {
        EXPECT_EQ(Report(M, Type), "正常.") << Type;
        EXPECT_EQ(M.HealthCheckup_GetResultItemsCountFromType(Type), 0);
        EXPECT_EQ(M.HealthCheckup_GetResultScoresFromType(Type), 0);
        EXPECT_EQ(Clicked(M, Type, 0), std::make_pair(rcreNone, -1));
    }
    // Starting at -1 shows that the call writes its zeros. The verdict is not compared here; the
    // words for 0 points depend on the size of the score and are tested with the other verdicts.
    int32_t Items = -1, Points = -1;
    QString Verdict;
    M.HealthCheckup_GetAllItemsCountAndScores(Items, Points, Verdict);
    EXPECT_EQ(Items, 0);
    EXPECT_EQ(Points, 0);
}

TEST_F(HealthCheckupTest, TitleBlockWithOnlyTheTempoFinding) {
    auto s = BuildText(QStringLiteral("1 2 3"));
    TVek4SimpleBuffer &M = *s->Model;
    // The short measure of this text also leaves a finding, but in the melody group, so the title
    // block group holds just this flag.
    M.RulesCheckResult_Error_TitleBlock_Tempo = true;
    EXPECT_EQ(Report(M, hctTitleBlock), "#01 速度表情不规范！ +10\n\n合计1条，10分");
    // A title block finding is a flag, not an array entry, so its index is 0.
    EXPECT_EQ(Clicked(M, hctTitleBlock, 0), std::make_pair(rcreTitleBlock_Tempo, 0));
    for (int32_t L : {-1, 1, 2, 3})
        EXPECT_EQ(Clicked(M, hctTitleBlock, L), std::make_pair(rcreNone, -1)) << L;

    // The numbers count rows in the report's own order, not the order of setting: the tempo
    // finding moves from #01 to #03 once these two are set. The total becomes 5 + 50 + 10 = 65.
    M.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = true;
    M.RulesCheckResult_Error_TitleBlock_KeyAndMeters = true;
    EXPECT_EQ(Report(M, hctTitleBlock), "#01 警告:标题(曲名)没有分散对齐！ +5\n"
                                        "#02 调号拍号不规范！ +50\n"
                                        "#03 速度表情不规范！ +10\n\n"
                                        "合计3条，65分");
}

TEST_F(HealthCheckupTest, MelodyGroupPutsBrokenMeasuresFirstAndEachMeasureInItsTypesRow) {
    auto s = BuildText(QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 |"));
    TVek4SimpleBuffer &M = *s->Model;
    // The next lines index the measures 0 to 2 directly, so a shorter model has to stop the test
    // here.
    ASSERT_GE(M.Measure_GetCount(), 3);
    M.MeasureInfoArray[0].ErrorType = detBigError;
    M.MeasureInfoArray[1].ErrorType = detError;
    M.MeasureInfoArray[2].ErrorType = detMaybe;
    // The array holds measure indices, and the ErrorType of the measure picks the row. Place 0 is
    // measure 2, a vague match, and lands in #06; place 1 is measure 0, a serious error, in #02;
    // place 2 is measure 1, in #05. The scrambled order keeps array place, measure index and
    // report line distinct, so mixing them up shows.
    M.RulesCheckResult_ErrorArray_MeasureDVSum = {2, 0, 1};
    M.RulesCheckResult_ErrorArray_Note = {Note{3, 2, 0}};
    M.RulesCheckResult_ErrorArray_Barline = {{5, 1}};
    M.RulesCheckResult_ErrorArray_Arc = {{2, 0}};
    M.RulesCheckResult_ErrorArray_AccompMarker = {{6}};
    M.RulesCheckResult_ErrorArray_PitchAccidental = {{7}, {8}};
    // Barlines and arcs print their index as it is, the others count from 1.
    EXPECT_EQ(Report(M, hctMelody), "#01 警告: 音程大跳超过8度. (4) +2\n"
                                    "#02 小节时值严重错误. (1) +50\n"
                                    "#03 小节线用法错误. (5) +20\n"
                                    "#04 连线(弧线)用法错误. (2) +10\n"
                                    "#05 小节时值不匹配. (2) +10\n"
                                    "#06 小节时值模糊匹配. (3) +5\n"
                                    "#07 伴奏圆括号不匹配. (7) +10\n"
                                    "#08 存在#3/b4/#7/b1. (8) +10\n"
                                    "#09 存在#3/b4/#7/b1. (9) +10\n"
                                    "\n"
                                    "合计9条，127分");
    // The count is of findings, not of report lines: the report has eleven lines with the blank
    // one and the total.
    EXPECT_EQ(M.HealthCheckup_GetResultItemsCountFromType(hctMelody), 9);
    EXPECT_EQ(M.HealthCheckup_GetResultScoresFromType(hctMelody), 127);

    // A clicked line names its finding by the finding's place in its own result array.
    const struct {
        int32_t Line;
        TVek4RulesCheckResult_ErrorID ID;
        int32_t Index;
    } Clicks[] = {
        {0, rcreInterval, 0},     {1, rcreMeasureDVSum, 1},    {2, rcreBarline, 0},
        {3, rcreArc, 0},          {4, rcreMeasureDVSum, 2},    {5, rcreMeasureDVSum, 0},
        {6, rcreAccompMarker, 0}, {8, rcrePitchAccidental, 1}, {9, rcreNone, -1},
        {10, rcreNone, -1},
    };
    for (const auto &c : Clicks)
        EXPECT_EQ(Clicked(M, hctMelody, c.Line), std::make_pair(c.ID, c.Index)) << "line " << c.Line;
}

TEST_F(HealthCheckupTest, LyricsGroupListsTheVerseSizeOnlyWithPoints) {
    auto s = BuildText(QStringLiteral("1 2 3"));
    TVek4SimpleBuffer &M = *s->Model;
    M.RulesCheckResult_Error_Lyric_VerseSize = {4, 30};
    // The points are stored apart from the verse and syllable counts, and the report goes by this
    // field. 120 is what the record {4, 30} scores by itself.
    M.RulesCheckResult_Error_Lyric_VerseSizeSocre = 120;
    M.RulesCheckResult_ErrorArray_LyricOverlap = {{0, 2, TKtRange::Create2(0, 1)}};
    M.RulesCheckResult_ErrorArray_LyricLocate = {7};
    EXPECT_EQ(Report(M, hctLyric), "#01 平均每段歌词字符数量太少！ +120\n"
                                   "#02 歌词段落重叠. (1,3) +50\n"
                                   "#03 歌词对位错误. (8) +10\n"
                                   "\n"
                                   "合计3条，180分");
    EXPECT_EQ(Clicked(M, hctLyric, 0), std::make_pair(rcreLyircVerseTooSmall, 0));
    EXPECT_EQ(Clicked(M, hctLyric, 2), std::make_pair(rcreLyricLocate, 0));

    // The counts stay at {4, 30}; clearing the stored points alone removes the row, and the
    // overlap moves up to #01.
    M.RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    EXPECT_EQ(M.HealthCheckup_GetResultStringsFromType(hctLyric).first().toStdString(),
              "#01 歌词段落重叠. (1,3) +50");
}

TEST_F(HealthCheckupTest, LayoutGroupInItsOrder) {
    auto s = BuildText(QStringLiteral("1 2 3"));
    TVek4SimpleBuffer &M = *s->Model;
    // The findings are set in exactly the reverse of the report's order, so the rows below prove
    // that the order comes from the report.
    M.RulesCheckResult_ErrorArray_FangZi = {{0, 0.35f, 0}};
    M.RulesCheckResult_ErrorArray_Brace = {Brace{3, 0, 1}};
    M.RulesCheckResult_ErrorArray_SystemAlign = {{1, 10, 0}};
    M.RulesCheckResult_ErrorArray_TooFar = {{6, 15.0f, 0}};
    M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol = {{0, 3.6f}};
    M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol = {{1, 2.5f}};
    M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay = {{4, 5}};
    // Cause 3 joins the bits 1 and 2: 20 + 10 = 30 points, with a text of its own for the pair.
    M.RulesCheckResult_ErrorArray_Line = {Line{2, 0, 3}};
    EXPECT_EQ(Report(M, hctLayout), "#01 行末未对齐且无小节线. (3) +30\n"
                                    "#02 附属符号完全重合. (5,6) +50\n"
                                    "#03 附属符号超出版心. (2) +2\n"
                                    "#04 页面符号超出版心. (1) +4\n"
                                    "#05 附属符号偏离太远. (7) +3\n"
                                    "#06 多声部没有节拍对齐. (2) +10\n"
                                    "#07 不规范的连谱号. (4) +10\n"
                                    "#08 同一行内的房子之间没有对齐. (1) +8\n"
                                    "\n"
                                    "合计8条，117分");
    EXPECT_EQ(Clicked(M, hctLayout, 6), std::make_pair(rcreBracePos, 0));
    EXPECT_EQ(Clicked(M, hctLayout, 7), std::make_pair(rcreFangZi, 0));
}

// ---------------------------------------------------------------------------------------------------
// Totals and verdict

TEST_F(HealthCheckupTest, TotalsAddUpTheFourGroups) {
    auto s = BuildText(QStringLiteral("1 2 3"));
    TVek4SimpleBuffer &M = *s->Model;
    M.RulesCheckResult_ErrorArray_MeasureDVSum.clear(); // the build's own finding: the short measure
    M.RulesCheckResult_Error_TitleBlock_Tempo = true;   // 10
    M.RulesCheckResult_ErrorArray_Barline = {{1, 1}};   // 20
    M.RulesCheckResult_ErrorArray_LyricLocate = {0};    // 10
    // Naming the type makes this one element with default values rather than an empty list.
    M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay = {
        TrecVek4RulesCheckItem_AttachSymbolFullOverlay{}}; // 50
    int32_t Items = 0, Points = 0;
    QString Verdict;
    M.HealthCheckup_GetAllItemsCountAndScores(Items, Points, Verdict);
    EXPECT_EQ(Items, 4);
    // 10 + 20 + 10 + 50, one finding from each group. 90 falls in the band from 50 to 99.
    EXPECT_EQ(Points, 90);
    EXPECT_EQ(Verdict, QStringLiteral("+ 偶有小恙，自行调理"));
}

TEST_F(HealthCheckupTest, VerdictByTotalPointsAndSize) {
    auto Small = BuildText(QStringLiteral("1 2 3"));
    auto Large = BuildText(QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | 1 2 3 4 |"));
    // The size limit lies at 20 symbols, and the wording for 0 points depends on it. The two
    // scores must stay on either side, or the first two rows below would test the same case.
    ASSERT_LT(Small->Model->HealthCheckup_GetAllSymbolCount(), 20);
    ASSERT_GE(Large->Model->HealthCheckup_GetAllSymbolCount(), 20);
    // The rows from 49 to 1000 stand on both sides of the steps at 50, 100, 200, 500 and 1000, so
    // a limit moved by one point fails.
    const struct {
        int32_t Points;
        bool bLarge;
        const char *Verdict;
    } Cases[] = {
        {0, false, "横空出世，一尘不染"},       {0, true, "完美无瑕，惊为天人"},
        {49, false, "璧玉微瑕，无伤大雅"},      {50, true, "+ 偶有小恙，自行调理"},
        {99, true, "+ 偶有小恙，自行调理"},     {100, true, "++ 病在肌肤，门诊吃药"},
        {199, true, "++ 病在肌肤，门诊吃药"},   {200, true, "+++ 病在肠胃，住院治疗"},
        {499, true, "+++ 病在肠胃，住院治疗"},  {500, true, "++++ 病在骨髓，重症监护"},
        {999, true, "++++ 病在骨髓，重症监护"}, {1000, false, "+++++ 病入膏肓，千疮百孔"},
    };
    for (const auto &c : Cases) {
        // The two models are shared by all rows, so the findings of the row before must be cleared
        // first. At 0 points the note array then stays empty.
        TVek4SimpleBuffer &M = *(c.bLarge ? Large : Small)->Model;
        // A leap's points are its excess over the octave, any number.
        M.RulesCheckResult_ErrorArray_Note.clear();
        M.RulesCheckResult_ErrorArray_MeasureDVSum.clear(); // the build's own finding in the short song
        if (c.Points > 0) M.RulesCheckResult_ErrorArray_Note = {Note{0, c.Points, 0}};
        int32_t Items = 0, Points = 0;
        QString Verdict;
        M.HealthCheckup_GetAllItemsCountAndScores(Items, Points, Verdict);
        EXPECT_EQ(Points, c.Points);
        EXPECT_EQ(Verdict.toStdString(), c.Verdict) << c.Points << (c.bLarge ? " large" : " small");
    }
}

// ---------------------------------------------------------------------------------------------------
// Locating a chosen finding

TEST_F(HealthCheckupTest, ChosenFindingIsLocatedOnItsPage) {
    // The text supplies one target for each way of locating: an expression in the title block,
    // measures, an attached text and a memo on the page.
    TBuiltScore s(QStringLiteral(".Title\rTitle = {春天}\rKeyAndMeters = {1=C,2/4}\rExpression = {J=120}\r"
                                 ".Voice\r1 2 3 4 | 5 6 7 1 |\r"
                                 ".Attachments\r"
                                 "Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False\r"
                                 ".Page\rMemo@1,20,30 = 50, Memo1, AlignLeft, False, Hello\r"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_TRUE(M.bWithTitleBlock);
    ASSERT_EQ(M.Measure_GetCount(), 2);
    ASSERT_GE(M.Attach_GetCount(), 1);
    ASSERT_EQ(M.PageBuffer_GetCount(), 1);
    const int32_t A = M.Attach_GetLast();
    M.RulesCheckResult_Error_TitleBlock_Tempo = true;
    // Index 0 of this array holds measure 1, so the table below expects the bounds of measure 1
    // for index 0.
    M.RulesCheckResult_ErrorArray_MeasureDVSum = {1};
    M.RulesCheckResult_ErrorArray_LyricLocate = {A};
    M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol = {{A, 1}};
    M.RulesCheckResult_ErrorArray_Arc = {{A, 0}};
    // The second brace names the index just past the last attachment. Its finding exists but its
    // symbol does not, and locating it has to fail without reading beyond the attachments.
    M.RulesCheckResult_ErrorArray_Brace = {Brace{A, 1, 0}, Brace{M.Attach_GetCount(), 1, 0}};
    M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol = {{0, 1}};

    TrecVek4RectAtPage None;
    None.SetToInvalid();
    // The tempo finding points at the expression item, and the title block stands on page 0.
    const TrecVek4RectAtPage Tempo{0, M.TitleItemsBoundsArray[tbitExpression]};
    const TrecVek4RectAtPage Attach = M.Attach_GetSymbolBounds_RectAtPage(A);
    const struct {
        TVek4RulesCheckResult_ErrorID ID;
        int32_t Index;
        TrecVek4RectAtPage Expected;
        bool bFound;
    } Cases[] = {
        {rcreTitleBlock_Tempo, 0, Tempo, true},
        {rcreTitleBlock_Tempo, 1, None, false},
        {rcreTitleBlock_KeyAndMeters, 0, None, false}, // not a finding
        {rcreMeasureDVSum, 0, M.Measure_GetBounds_Note_RectAtPage(1), true},
        {rcreMeasureDVSum, 1, None, false},
        {rcreLyricLocate, 0, Attach, true},
        {rcreOutOfPageLayout_AttachSymbol, 0, Attach, true},
        {rcreArc, 0, Attach, true},
        {rcreBracePos, 0, Attach, true},
        {rcreBracePos, 1, None, false}, // its symbol is gone
        {rcreBracePos, -1, None, false},
        {rcreOutOfPageLayout_PageSymbol, 0, M.Page_GetSymbolBounds_RectAtPage(0), true},
        {rcreLyircVerseTooSmall, 0, None, false},
        {rcreNone, 0, None, false},
    };
    for (const auto &c : Cases) {
        SCOPED_TRACE(RulesCheckResult_ErrorID_Name(c.ID).toStdString() + " " + std::to_string(c.Index));
        // This checks the table itself: if an expected rectangle came out invalid, the comparison
        // below could pass with nothing located.
        ASSERT_EQ(c.Expected.IsValid(), c.bFound);
        // The rectangle starts out valid, so a failed search passes only if it resets the result
        // to invalid instead of leaving the old one.
        TrecVek4RectAtPage R{3, QRectF(1, 2, 3, 4)};
        EXPECT_EQ(M.HealthCheckup_GetRectOfFinding(c.ID, c.Index, R), c.bFound);
        EXPECT_EQ(R, c.Expected);
    }

    // Without a title block there is nothing to point at.
    M.bWithTitleBlock = false;
    // The tempo flag is still set; only the title block is gone. This comes after the table
    // because the change would make its tempo row fail.
    TrecVek4RectAtPage R;
    EXPECT_FALSE(M.HealthCheckup_GetRectOfFinding(rcreTitleBlock_Tempo, 0, R));

    // The marker then shows just the chosen rectangle.
    M.HealthCheckup_IndicatorForItemClicked_PageRectArray = {Attach, Attach};
    M.HealthCheckup_PageRectArray_SetToSingleRect(Tempo);
    EXPECT_EQ(M.HealthCheckup_IndicatorForItemClicked_PageRectArray, std::vector<TrecVek4RectAtPage>{Tempo});
}
