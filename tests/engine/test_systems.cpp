// Multi-part systems built from braces, their queries and the brace geometry, on the systems fixture (see
// its header) and on small texts; and the multi-part paths of songs, final meters, bar numbers, ties and
// the highlighted mode that act once systems exist.

#include "EngineQueryTest.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AttachBrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const TrecVek4Meter M44 = TrecVek4Meter::Create(4, 4);
const TrecVek4Meter M24 = TrecVek4Meter::Create(2, 4);

TKtRange R2(int32_t AFirst, int32_t ALast) {
    return TKtRange::Create2(AFirst, ALast);
}

class SystemsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = Build("systems.vekabc");
        ASSERT_EQ(M().Line_GetCount(), 11);
        ASSERT_EQ(M().Attach_GetCount(), 8);
    }
    TVek4SimpleBuffer &M() { return *s->Model; }
    std::unique_ptr<TBuiltScore> s;
};

} // namespace

TEST_F(SystemsTest, BracesJoinTheLinesTheyCoverFromTheLineTheyStartAt) {
    struct Row {
        int32_t Brace;
        TKtRange Lines;
        std::vector<int32_t> Parts;
        int32_t Max, Min;
        TKtRange Measures, SystemMeasures;
        std::vector<TrecVek4Meter> Meters;
    };
    const Row Rows[] = {
        // The empty line 1 is covered but is no part.
        {0, R2(0, 2), {0, 2}, 2, 2, R2(0, 3), R2(0, 1), {M44, M44}},
        // The taller of the two braces on line 3 counts; the parts have 4, 5 and 3 measures, and part 0's
        // last meter rules the system measure only part 1 has.
        {2, R2(3, 5), {3, 4, 5}, 5, 3, R2(4, 15), R2(2, 6), {M44, M44, M44, M24, M24}},
        // A new song starts from its own meter, not from the 2/4 the system before ends with; a plain
        // curly brace joins lines too.
        {3, R2(6, 7), {6, 7}, 2, 2, R2(16, 19), R2(7, 8), {M44, M44}},
        // A brace after a line's first note joins nothing; a brace that ends above its start covers nothing.
        {-1, R2(8, 8), {8}, 1, 1, R2(20, 20), R2(9, 9), {M44}},
        {-1, R2(9, 9), {9}, 1, 1, R2(21, 21), R2(10, 10), {M44}},
        {-1, R2(10, 10), {10}, 1, 1, R2(22, 22), R2(11, 11), {M44}},
    };
    ASSERT_EQ(M().GetSystemLineCount(), int32_t(std::size(Rows)));
    for (size_t i = 0; i < std::size(Rows); ++i) {
        const Row &r = Rows[i];
        const TrecVek4SystemLineInfoItem &S = *M().System_GetLineInfoPtr(int32_t(i));
        EXPECT_EQ(S.AttachIndex_Brace, r.Brace) << i;
        EXPECT_EQ(S.LineIndexRange, r.Lines) << i;
        EXPECT_EQ(M().SystemLineRangeArray[i], r.Lines) << i;
        EXPECT_EQ(S.NonEmptyLineArray, r.Parts) << i;
        EXPECT_EQ(S.MaxMeasureCount_Line, r.Max) << i;
        EXPECT_EQ(S.MinMeasureCount_Line, r.Min) << i;
        EXPECT_EQ(S.MeasureIndexRange_Normal, r.Measures) << i;
        EXPECT_EQ(S.MeasureIndexRange_System, r.SystemMeasures) << i;
        EXPECT_EQ(S.MeasureMeterArray, r.Meters) << i;
    }
    // Every measure has the meter of its system measure and the title block's meters.
    EXPECT_EQ(M().MeasureInfoArray[12].Meter_System, M24);
    EXPECT_EQ(M().MeasureInfoArray[4].Meter_System, M44);
    EXPECT_TRUE(M().MeasureInfoArray[4].Meters_System.empty());
    // Songs know their systems; the first song reaches the system measure only its longest part has.
    EXPECT_EQ(M().SectionInfo_Get_SystemLineIndexRange(0), R2(0, 1));
    EXPECT_EQ(M().SectionInfo_Get_SystemMeasureIndexRange(0), R2(0, 6));
    EXPECT_EQ(M().SectionInfo_Get_SystemLineIndexRange(1), R2(2, 5));
    EXPECT_EQ(M().SectionInfo_Get_SystemMeasureIndexRange(1), R2(7, 11));
    EXPECT_EQ(M().Song_GetPartCountRange(0), R2(2, 3));
    EXPECT_EQ(M().Song_GetPartCountRange(1), R2(1, 2));
    EXPECT_EQ(M().Song_GetPartCountRange(2), TKtRange::Invalid());
}

TEST_F(SystemsTest, QueriesBetweenLinesMeasuresSystemMeasuresAndParts) {
    const TVek4SimpleBuffer &B = M();
    // Lines and systems.
    EXPECT_EQ(B.System_GetSystemLineIndexFromLineIndex(1), 0);
    EXPECT_EQ(B.System_GetSystemLineIndexFromLineIndex(11), -1);
    int32_t System = 0, Part = 0, All = 0, Within = 0;
    EXPECT_TRUE(B.System_GetLineInfoFromLineIndex(5, System, Part));
    EXPECT_EQ(System, 1);
    EXPECT_EQ(Part, 2);
    EXPECT_TRUE(B.System_GetLineInfoFromLineIndex(1, System, Part)) << "an empty line inside a brace";
    EXPECT_EQ(Part, -1);
    EXPECT_EQ(B.System_GetLineIndex(1, 1), 4);
    EXPECT_EQ(B.System_GetLineIndex(1, 3), -1);
    EXPECT_EQ(B.System_GetBasicIndexRange(0, 1), R2(11, 21));
    EXPECT_EQ(B.System_GetFirstPartMeasureCount(1), 4);
    EXPECT_EQ(B.System_GetMaxMeasureCount(1), 5);
    EXPECT_EQ(B.System_GetPartsCount_FromSystemMeasureIndex(4), 3);
    EXPECT_EQ(B.System_GetPartsCount_FromSystemLineIndex(6), 0);
    EXPECT_EQ(B.GetMaxPartCount(), 3);
    EXPECT_EQ(B.System_GetMaxPartsCount_FromSystemLineRange(R2(2, 5)), 2);
    EXPECT_EQ(B.System_GetMaxPartsCount_FromSystemLineRange(R2(2, 6)), 0);
    EXPECT_EQ(B.System_GetPartCountRange_FromSystemLineRange(R2(0, 5)), R2(1, 3));
    EXPECT_TRUE(B.System_IsMultiPart_FromSystemLineRange(R2(1, 3)));
    EXPECT_TRUE(B.System_IsSinglePart_FromSystemLineRange(R2(3, 5)));
    EXPECT_TRUE(B.System_IsMultiParts_FromBasicIndex(50));
    EXPECT_FALSE(B.System_IsMultiParts_FromBasicIndex(97));
    EXPECT_EQ(B.System_GetSystemLineIndexFromBrace(2), 1);
    EXPECT_EQ(B.System_GetSystemLineIndexFromBrace(1), -1) << "the shorter brace defines nothing";
    EXPECT_EQ(B.System_GetSystemLineRangeFromLineIndexRange(R2(1, 4)), R2(0, 1));
    EXPECT_EQ(B.System_GetSystemLineRangeFromSystemMeasureRange(R2(1, 7)), R2(0, 2));
    EXPECT_EQ(B.System_GetSystemMeasureRangeFromSystemLineIndex(2), R2(7, 8));

    // Measures and system measures: part 1 of system 1 has a fifth measure, the others have not.
    EXPECT_TRUE(B.System_GetSystemInfoFromMeasureIndex(12, System, Part, All, Within));
    EXPECT_EQ(std::vector<int32_t>({System, Part, All, Within}), std::vector<int32_t>({1, 1, 6, 4}));
    EXPECT_FALSE(B.System_GetSystemInfoFromMeasureIndex(23, System, Part, All, Within));
    TrecVek4Meter Meter;
    EXPECT_TRUE(B.System_GetMeasureInfoFromMeasureIndex(12, All, Meter, Within));
    EXPECT_EQ(Meter, M24);
    EXPECT_EQ(B.System_GetSystemMeasureIndexFromBasicIndex(60), 6);
    EXPECT_EQ(B.System_GetSystemLineIndexFromSystemMeasureIndex(6), 1);
    EXPECT_EQ(B.System_GetSystemLineIndexFromMeasureIndex(13), 1);
    struct PartRow {
        int32_t SystemMeasure, Part, Measure;
    };
    for (const PartRow &r : {PartRow{6, 0, -1}, PartRow{6, 1, 12}, PartRow{6, 2, -1}, PartRow{5, 0, 7},
                             PartRow{2, 2, 13}, PartRow{2, 3, -1}, PartRow{12, 0, -1}})
        EXPECT_EQ(B.System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(r.SystemMeasure, r.Part),
                  r.Measure)
            << r.SystemMeasure << "/" << r.Part;
    EXPECT_EQ(B.System_GetMeasureIndexFromSystemInfo(1, 2, 2), 15);
    EXPECT_EQ(B.System_GetMeasureIndexFromSystemInfo(1, 2, 3), -1);
    EXPECT_EQ(B.System_GetMeasureArray(1, 3), std::vector<int32_t>({7, 11}));
    EXPECT_EQ(B.System_GetMeasureArray_FromSystemMeasure(5), std::vector<int32_t>({7, 11}));
    EXPECT_TRUE(B.System_GetMeasureArray_FromSystemMeasure(6).empty()) << "part 0 lacks it";
    EXPECT_EQ(B.System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(R2(2, 6), 1), R2(8, 12));
    EXPECT_EQ(B.System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(R2(2, 4)), R2(4, 6));
    EXPECT_EQ(B.System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(R2(2, 6)), TKtRange::Invalid());
    EXPECT_EQ(B.System_GetMeasureRangeFromSystemMeasureRange_ForMultiPart(R2(2, 4)), R2(4, 15));
    EXPECT_EQ(B.System_GetSystemMesaureRangeFromMeasureRange(R2(4, 12)), R2(2, 6));
    EXPECT_TRUE(B.SystemMeasure_IsAtLineStart(2));
    EXPECT_FALSE(B.SystemMeasure_IsAtLineStart(3));
    EXPECT_TRUE(B.SystemMeasure_IsAtLineEnd(5));
    EXPECT_FALSE(B.SystemMeasure_IsAtLineEnd(6));
}

TEST_F(SystemsTest, BraceLinesFromItsPlaceAndFromItsGlyph) {
    const TVek4SimpleBuffer &B = M();
    struct Row {
        int32_t Brace;
        int32_t Start, End;
        TVek4AttachBraceStyle Style;
    };
    // The brace on line 10 ends on line 9, above the line it starts on; an arc is no brace.
    for (const Row &r : {Row{0, 0, 2, absZhiKuoHao}, Row{1, 3, 3, absZhiKuoHao}, Row{3, 6, 7, absHuaKuoHao},
                         Row{5, 10, 9, absZhiKuoHao}, Row{6, -1, -1, absZhiKuoHao}}) {
        int32_t Start = 0, End = 0;
        TVek4AttachBraceStyle Style = absHuaKuoHao3;
        B.System_GetBraceInfo(r.Brace, Start, Style, End);
        EXPECT_EQ(Start, r.Start) << r.Brace;
        EXPECT_EQ(End, r.End) << r.Brace;
        EXPECT_EQ(Style, r.Style) << r.Brace;
    }
    int32_t End = 0;
    TVek4AttachBraceStyle Style = absZhiKuoHao;
    EXPECT_EQ(B.System_FindBrace(3, End, Style), 2);
    EXPECT_EQ(End, 5);
    EXPECT_EQ(B.System_FindBrace(8, End, Style), -1) << "hung after the first note";
    EXPECT_EQ(B.System_FindBrace(10, End, Style), -1) << "ends above its start";
    TKtRange Lines;
    int32_t Brace = 0;
    B.System_FindSystem(4, Brace, Lines);
    EXPECT_EQ(Brace, 3);
    EXPECT_EQ(Lines, R2(6, 7));
    B.System_FindSystem(8, Brace, Lines);
    EXPECT_EQ(Brace, -1);
    EXPECT_EQ(Lines, TKtRange::Invalid());

    // By the glyph, a plain curly brace is no system brace; the first system brace whose first part is
    // the line is found, wherever on the line it hangs.
    TrecVek5BraceBasicInfo Basic;
    TrecVek5BraceLineInfo Parts;
    EXPECT_TRUE(B.BraceIsSystemBrace_FromGlyph(0, Basic, Parts));
    EXPECT_EQ(Parts.LineArray_Bracket, std::vector<int32_t>({0, 2}));
    EXPECT_TRUE(Parts.LineArray_ExtraLine.empty());
    EXPECT_EQ(Basic.AttachTo, 0);
    EXPECT_NEAR(Basic.OffsetCoef.x(), -1.5, 0.001);
    EXPECT_FALSE(B.BraceIsSystemBrace_FromGlyph(3, Basic, Parts));
    EXPECT_EQ(Parts.LineArray_Bracket, std::vector<int32_t>({6, 7}));
    EXPECT_FALSE(B.BraceIsSystemBrace_FromGlyph(6, Basic, Parts));
    for (const auto &[Line, Found] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 1}, {6, -1}, {8, 4}, {11, -1}})
        EXPECT_EQ(B.FindSystemBraceAtLine(Line), Found) << Line;
}

TEST_F(SystemsTest, AutomaticPlacementSpansTheBarlinesOfTheSystem) {
    const TVek4SimpleBuffer &B = M();
    const float Gap = TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(true);
    TrecVek4BracePosInfo Now, Auto;
    // The square bracket of system 0 was written where the automatic placement puts it.
    ASSERT_TRUE(B.GetBracePosInfo_FromBrace(0, Now, Auto));
    EXPECT_NEAR(Now.Top, Auto.Top, 0.01);
    EXPECT_NEAR(Now.Bottom, Auto.Bottom, 0.01);
    EXPECT_NEAR(Auto.Top, B.Line_GetBarlineTop(0) - Gap, 0.001);
    EXPECT_NEAR(Auto.Bottom, B.Line_GetBarlineBottom(2) + Gap, 0.001);
    EXPECT_EQ(Auto.FirstBasicIndex, 0);
    EXPECT_NEAR(Auto.OffsetCoef.y(), Now.OffsetCoef.y(), 0.01);
    EXPECT_LT(Auto.OffsetCoef.x(), -1.7f);
    EXPECT_FLOAT_EQ(Auto.ExtraLineLength, 0);
    // A curly brace stands on the barlines themselves; a brace of no system has no automatic place.
    ASSERT_TRUE(B.GetBracePosInfo_FromBrace(3, Now, Auto));
    EXPECT_NEAR(Auto.Top, B.Line_GetBarlineTop(6), 0.001);
    EXPECT_NEAR(Auto.Bottom, B.Line_GetBarlineBottom(7), 0.001);
    EXPECT_FALSE(B.GetBracePosInfo_FromBrace(1, Now, Auto));
    EXPECT_EQ(Auto.FirstBasicIndex, -1);

    // However close the barlines of the lines, the brace is at least 5 mm long.
    TrecVek4BracePosInfo P;
    ASSERT_TRUE(B.GetBracePosInfo_ForAutoPlacement_FromLineRange(R2(8, 8), 0, P, absHuaKuoHao));
    EXPECT_NEAR(P.Bottom - P.Top, 6.3, 0.01);
    DocOptions().BarlineHeightCoef_Top = 0.6f;
    DocOptions().BarlineHeightCoef_Bottom = 0.4f;
    ASSERT_TRUE(B.GetBracePosInfo_ForAutoPlacement_FromLineRange(R2(8, 8), 0, P, absHuaKuoHao));
    EXPECT_NEAR(B.Line_GetBarlineBottom(8) - B.Line_GetBarlineTop(8), 3.0, 0.01);
    EXPECT_NEAR(P.Bottom - P.Top, 5.0, 0.001);
    // Empty lines at the ends do not count; lines on two pages or more extra-line parts than parts fail.
    EXPECT_TRUE(B.GetBracePosInfo_ForAutoPlacement_FromLineRange(R2(1, 2), 0, P, absZhiKuoHao));
    EXPECT_NEAR(P.Top, B.Line_GetBarlineTop(2) - Gap, 0.001);
    EXPECT_FALSE(B.GetBracePosInfo_ForAutoPlacement_FromLineRange(R2(1, 1), 0, P, absZhiKuoHao));
    EXPECT_FALSE(B.GetBracePosInfo_ForAutoPlacement_FromLineRange(R2(0, 2), 2, P, absZhiKuoHao));
    EXPECT_FALSE(B.GetBracePosInfo_ForAutoPlacement_FromLineRange(R2(0, 11), 0, P, absZhiKuoHao));
}

TEST_F(EngineQueryTest, ABraceWithAnExtraLineHasItsFirstPartsAboveTheBracket) {
    // Line 0 at baseline 24.8 and line 1 at 37.1 (barlines 4.8 mm above and 1.5 mm below): the bracket
    // spans line 1, its extra line reaches up to line 0's barline top.
    auto b = BuildText(QStringLiteral("1 2 3 4 | $\r5 6 7 1 | $\r.Attachments\r"
                                      "Brace@1,1(-1.50,1.92) = ZhiKuoHao, Right, 9.78, [], 10.56"));
    const TVek4SimpleBuffer &B = *b->Model;
    ASSERT_EQ(B.GetSystemLineCount(), 1);
    EXPECT_EQ(B.SystemLineInfoArray[0].AttachIndex_Brace, 0);
    TrecVek5BraceBasicInfo Basic;
    TrecVek5BraceLineInfo Parts;
    ASSERT_TRUE(B.GetBraceBasicInfoAndLineInfo(0, Basic, Parts));
    EXPECT_EQ(Parts.LineArray_ExtraLine, std::vector<int32_t>({0}));
    EXPECT_EQ(Parts.LineArray_Bracket, std::vector<int32_t>({1}));
    EXPECT_NEAR(Basic.GetBarlineTop(), B.Line_GetBarlineTop(0), 0.01);
    EXPECT_EQ(B.FindSystemBraceAtLine(0), 0);

    TrecVek4BracePosInfo Now, Auto;
    ASSERT_TRUE(B.GetBracePosInfo_FromBrace(0, Now, Auto));
    EXPECT_NEAR(Auto.Top, Now.Top, 0.01);
    EXPECT_NEAR(Auto.ExtraLineLength, Now.ExtraLineLength, 0.01);
    EXPECT_NEAR(Auto.Bottom, Now.Bottom, 0.01);
    EXPECT_NEAR(Auto.OffsetCoef.y(), 1.92, 0.01);

    struct Row {
        int32_t ExtraParts;
        bool bOk;
        float Top, Extra, Bracket;
    };
    for (const Row &r :
         {Row{1, true, 30.56f, 10.56f, 9.78f}, Row{0, true, 18.26f, 0, 22.08f}, Row{2, false, 0, 0, 0}}) {
        float Top = -1, Extra = -1, Bracket = -1;
        EXPECT_EQ(B.SystemBrace_GetYInfoFromLineInfo(R2(0, 1), r.ExtraParts, true, Top, Extra, Bracket),
                  r.bOk);
        EXPECT_NEAR(Top, r.Top, 0.01) << r.ExtraParts;
        EXPECT_NEAR(Extra, r.Extra, 0.01) << r.ExtraParts;
        EXPECT_NEAR(Bracket, r.Bracket, 0.01) << r.ExtraParts;
    }
}

TEST_F(EngineQueryTest, ABraceWhoseBracketLiesBelowEveryPartHasNoAutomaticPlace) {
    // The bracket starts 1 mm below the line's baseline; its extra line reaches above the line.
    auto b = BuildText(QStringLiteral("1 2 3 4 | $\r.Attachments\r"
                                      "Brace@1,1(-1.50,0.33) = ZhiKuoHao, Right, 3.00, [], 10.00"));
    const TVek4SimpleBuffer &B = *b->Model;
    ASSERT_EQ(B.GetSystemLineCount(), 1);
    ASSERT_EQ(B.SystemLineInfoArray[0].AttachIndex_Brace, 0);
    TrecVek4BracePosInfo Now, Auto;
    EXPECT_FALSE(B.GetBracePosInfo_FromBrace(0, Now, Auto));
    EXPECT_NEAR(Now.ExtraLineLength, 10, 0.001);
    EXPECT_EQ(Now.FirstBasicIndex, 0);
    EXPECT_EQ(Auto.FirstBasicIndex, -1);
}

TEST_F(EngineQueryTest, BadBracesAndManyPartsStillBuild) {
    // Each builds to the end and leaves its text as it was.
    struct Row {
        const char *Name;
        QString Voice;
        int32_t Systems, MaxParts;
    };
    QString Twenty;
    for (int32_t l = 0; l < 20; ++l)
        Twenty += QStringLiteral("1 | $\r");
    const Row Rows[] = {
        {"past the last line",
         QStringLiteral("1 2 | $\r3 4 | $\r.Attachments\r"
                        "Brace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 500.00, []"),
         1, 2},
        {"ends above its start",
         QStringLiteral("1 2 | $\r3 4 | $\r.Attachments\r"
                        "Brace@2,1(-1.50,-3.43) = ZhiKuoHao, Right, 4.00, []"),
         2, 1},
        {"far above the page",
         QStringLiteral("1 2 | $\r.Attachments\r"
                        "Brace@1,1(-1.50,-90.00) = ZhiKuoHao, Right, 5.00, []"),
         1, 1},
        {"twenty parts",
         Twenty + QStringLiteral(".Attachments\rBrace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 240.00, []"), 1,
         20},
    };
    for (const Row &r : Rows) {
        auto b = BuildText(r.Voice);
        const TVek4SimpleBuffer &B = *b->Model;
        EXPECT_EQ(b->Text->GetABCText(), QStringLiteral(".Voice\r") + r.Voice + QStringLiteral("\r"))
            << r.Name;
        EXPECT_EQ(B.GetSystemLineCount(), r.Systems) << r.Name;
        EXPECT_EQ(B.GetMaxPartCount(), r.MaxParts) << r.Name;
    }
}

// ---------------------------------------------------------------------------------------------------
// What acts once systems exist

TEST_F(SystemsTest, PartsOfASystemStartTogetherAndShareTheFirstPartsMeters) {
    const TVek4SimpleBuffer &B = M();
    // Positions within the song: every part of a system starts where the system starts.
    EXPECT_FLOAT_EQ(B.Basic_GetDVPosWithinSong(11), 0);
    EXPECT_FLOAT_EQ(B.Basic_GetDVPosWithinSong(42), 8);
    EXPECT_FLOAT_EQ(B.Basic_GetDVPosWithinSong(63), 8);
    EXPECT_FLOAT_EQ(B.Basic_GetDVPosWithinSong(86), 0) << "a new song starts at 0";
    // Final meters: the other parts show part 0's, and a measure only part 1 has keeps part 0's last.
    EXPECT_EQ(B.Measure_GetFinalMeter(11), M24);
    EXPECT_EQ(B.Measure_GetFinalMeter(12), M24);
    EXPECT_EQ(B.Measure_GetFinalMeter(15), M44);
    // Bar numbers count system measures.
    EXPECT_EQ(B.GetBarNumberOfMeasure(12), QStringLiteral("13(7)"));
    EXPECT_EQ(B.GetBarNumberWithLongRestFromMeasureIndex(7), 5);
    EXPECT_EQ(B.GetBarNumberWithLongRestFromMeasureIndex(11), -1) << "not in part 0";
    // Parts of a song and the lines to delete when parts are extracted.
    EXPECT_EQ(B.SectionInfo_GetBasicIndexRangeArray_FromPartIndex(0, 1).RangeArray,
              (TKtRangeArray{R2(11, 21), R2(42, 62)}));
    EXPECT_EQ(B.SectionInfo_GetMeasureRangeArray_FromPartIndex(0, 2).RangeArray, (TKtRangeArray{R2(13, 15)}));
    EXPECT_EQ(B.GetPartIndexFromBasicIndex(50), 1);
    EXPECT_EQ(B.ExtractParts_GetLineRangeArrayToDelete(R2(0, 10), {1}, false),
              (TKtRangeArray{R2(2, 2), R2(4, 4), R2(7, 7)}));
    EXPECT_EQ(B.ExtractParts_GetLineRangeArrayToDelete(R2(0, 10), {1}, true),
              (TKtRangeArray{R2(1, 2), R2(4, 4), R2(7, 7)}));
    EXPECT_TRUE(B.SectionInfo_SongIsMultiPart(0));
    EXPECT_TRUE(B.Song_IsFirstMeasureHasNote(0, 2))
        << "part 1's first measure is in the first system measure";
}

TEST_F(SystemsTest, ATieFromTheLastNoteOfPartZeroGoesOnInTheNextSystem) {
    struct Row {
        int32_t Max;
        bool bFound;
        TKtRange R1, R2;
    };
    const TKtRange None;
    // Cut at the limit: inside the next system's notes, between the two lines, at the first line's end.
    for (const Row &r : {Row{100, true, R2(8, 8), R2(22, 22)}, Row{22, true, R2(8, 8), R2(22, 22)},
                         Row{15, true, R2(8, 8), None}, Row{8, false, None, None}}) {
        TrecVek5TieArcInfoForMultiParts T;
        EXPECT_EQ(M().FindTieArc_WithAttachArc_Forward(8, r.Max, T), r.bFound) << r.Max;
        EXPECT_EQ(T.BasicIndexRange1, r.R1) << r.Max;
        EXPECT_EQ(T.BasicIndexRange2, r.R2) << r.Max;
    }
}

TEST_F(EngineQueryTest, TheHighlightedModeColoursEachPartOfASystem) {
    References().bHighlightedMode = true;
    const auto s = Build("systems.vekabc");
    const TVek4SimpleBuffer &B = *s->Model;
    const TrecVek4ApplicationOptions_Page_Color &C = ApplicationOptions().Page.Color;
    struct Row {
        int32_t Basic;
        TGPColor Color;
    };
    for (const Row &r :
         {Row{0, C.HighlightedMode_GetColor_MultiPart(2, 0)},
          Row{11, C.HighlightedMode_GetColor_MultiPart(2, 1)},
          Row{42, C.HighlightedMode_GetColor_MultiPart(3, 1)},
          Row{63, C.HighlightedMode_GetColor_MultiPart(3, 2)}, Row{97, C.HighlightedMode_GetColor_Melody()}})
        EXPECT_EQ(B.Basic_GetSymbol(r.Basic)->GetColor(), r.Color) << r.Basic;
    EXPECT_NE(C.HighlightedMode_GetColor_MultiPart(3, 1), C.HighlightedMode_GetColor_MultiPart(3, 2));
}
