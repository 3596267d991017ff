// The measure pass, duration values under tuplets, beat positions and final meters, on fixture scores
// whose top comments give the expected numbers.

#include "EngineQueryTest.h"

#include <string>
#include <vector>

namespace {

struct MeasureRow {
    int32_t First, Last; // basic indexes
    float DVSum;
    TrecVek4Meter Final;
};

void ExpectMeasures(const TVek4SimpleBuffer &M, const std::vector<MeasureRow> &Rows) {
    ASSERT_EQ(M.Measure_GetCount(), int32_t(Rows.size()));
    for (size_t m = 0; m < Rows.size(); ++m) {
        SCOPED_TRACE("measure " + std::to_string(m));
        EXPECT_EQ(M.Measure_GetBasicIndexRange(int32_t(m)), TKtRange::Create2(Rows[m].First, Rows[m].Last));
        EXPECT_NEAR(M.Measure_GetDVSum(int32_t(m)), Rows[m].DVSum, 1e-4);
        EXPECT_EQ(M.Measure_GetFinalMeter(int32_t(m)), Rows[m].Final);
    }
}

const TrecVek4Meter M34 = TrecVek4Meter::Create(3, 4);
const TrecVek4Meter M24 = TrecVek4Meter::Create(2, 4);
const TrecVek4Meter M44 = TrecVek4Meter::Create(4, 4);
const TrecVek4Meter M68 = TrecVek4Meter::Create(6, 8);

} // namespace

TEST_F(EngineQueryTest, MeasuresFollowBarlinesAndMeterChanges) {
    auto s = Build("pickup_meter_change.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ExpectMeasures(M, {{0, 2, 1, M34}, {3, 6, 3, M34}, {7, 10, 2, M24}, {11, 13, 2, M24}});
    EXPECT_EQ(M.SectionInfo_Get_MeasureIndexRange(0), TKtRange::Create2(0, 3));

    // The dotted quarter of the last measure starts off the beat and ends on the second beat.
    const TrecVek4CalcInfo_DV &Dotted = M.Basic_GetSymbol(12)->CalcInfo.DV;
    EXPECT_FLOAT_EQ(Dotted.DVSumWithinMeasure_Before, 0.5f);
    EXPECT_FLOAT_EQ(Dotted.DVSumWithinMeasure_After, 2.0f);
    EXPECT_FALSE(Dotted.bAtFullBeat_Before);
    EXPECT_TRUE(Dotted.bAtFullBeat_After);
    EXPECT_FLOAT_EQ(M.GetBeatPos(12), 0.5f);

    // Positions within the song run on over the barlines.
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(12)->CalcInfo.DV.DVPosWithinSong, 1 + 3 + 2 + 0.5f);
}

TEST_F(EngineQueryTest, PickupIsTheFirstMeasureWithANoteWhenShortByMoreThanATenth) {
    auto s = Build("pickup_meter_change.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    float Rest = -1;
    EXPECT_TRUE(M.Song_IsPickupMeasure(0, 0, TrecVek4Meter::Create(0, 0), Rest));
    EXPECT_FLOAT_EQ(Rest, 2);
    EXPECT_TRUE(M.Measure_IsPickupMeasure(0));
    EXPECT_FALSE(M.Measure_IsPickupMeasure(1)) << "not the song's first measure with a note";
    // Only a measure short by more than a tenth of a quarter is a pickup.
    EXPECT_FALSE(M.Song_IsPickupMeasure(0, 0, TrecVek4Meter::Create(1, 4), Rest));
    EXPECT_FLOAT_EQ(Rest, 0);
}

TEST_F(EngineQueryTest, TupletValuesAndTheirMeasureSums) {
    auto s = Build("tuplets.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Measure_GetCount(), 6);
    const float Sums[] = {4, 4, 3, 2.25f, 3.25f, 3.25f};
    const TrecVek4Meter Finals[] = {M44, M44, M68, M68, M68, M68};
    for (int32_t m = 0; m < 6; ++m) {
        EXPECT_NEAR(M.Measure_GetDVSum(m), Sums[m], 1e-4) << "measure " << m;
        EXPECT_EQ(M.Measure_GetFinalMeter(m), Finals[m]) << "measure " << m;
    }
    // Note values per measure, in order (barlines, meters and the like are left out).
    const std::vector<std::vector<float>> Notes = {
        {1 / 3.f, 1 / 3.f, 1 / 3.f, 1, 1, 1},  {1 / 3.f, 1 / 3.f, 1 / 3.f, 1, 1, 1},
        {0.75f, 0.75f, 0.5f, 0.5f, 0.5f},      {0.75f, 0.75f, 0.75f},
        {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.75f}, {0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}};
    for (int32_t m = 0; m < 6; ++m) {
        std::vector<float> Got;
        const TKtRange R = M.Measure_GetBasicIndexRange(m);
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            if (M.Basic_IsNote(i)) Got.push_back(M.Basic_GetDV(i));
        ASSERT_EQ(Got.size(), Notes[size_t(m)].size()) << "measure " << m;
        for (size_t k = 0; k < Got.size(); ++k)
            EXPECT_NEAR(Got[k], Notes[size_t(m)][k], 1e-4) << "measure " << m << " note " << k;
    }
    // The second measure's sums were recomputed: its first note ends where the eighths begin.
    const int32_t Crossing = M.Measure_GetFirstNote(5);
    EXPECT_NEAR(M.Basic_GetSymbol(Crossing + 1)->CalcInfo.DV.DVSumWithinMeasure_Before, 0.75f, 1e-4);
}

TEST_F(EngineQueryTest, ArcIndexPairsNestedArcsInnerFirst) {
    auto s = BuildText(QStringLiteral("((1 2) 3) ) (4 5"));
    const TVek4SimpleBuffer &M = *s->Model;
    // A ")" without "(" and a "(" without ")" make no arc.
    ASSERT_EQ(M.ArcInfoArray.size(), 2u);
    EXPECT_EQ(M.ArcInfoArray[0].BasicIndexRange, TKtRange::Create2(0, 1));
    EXPECT_EQ(M.ArcInfoArray[1].BasicIndexRange, TKtRange::Create2(0, 2));
    EXPECT_EQ(M.ArcInfoArray[0].Depth_Start, 0);
    EXPECT_EQ(M.ArcInfoArray[1].Depth_Start, 1);
    EXPECT_EQ(M.ArcRangeArray.size(), 2u);
    EXPECT_TRUE(M.Basic_GetSymbol(0)->CalcInfo.Arc.Has(aptStart));
    EXPECT_TRUE(M.Basic_GetSymbol(1)->CalcInfo.Arc.Has(aptEnd));
    EXPECT_TRUE(M.Basic_GetSymbol(1)->CalcInfo.Arc.Has(aptPass));
    EXPECT_FALSE(M.ArcInfoArray[0].bTie) << "different pitches";
}

TEST_F(EngineQueryTest, TiesJoinAtMostTwoNotesOfEqualPitch) {
    struct Row {
        const char *Voice;
        bool bTie;
    } Rows[] = {{"(1 | 1)", true}, {"(1 1 1)", false}, {"(1 2)", false}};
    for (const Row &R : Rows) {
        auto s = BuildText(QString::fromLatin1(R.Voice));
        ASSERT_EQ(s->Model->ArcInfoArray.size(), 1u) << R.Voice;
        EXPECT_EQ(s->Model->ArcInfoArray[0].bTie, R.bTie) << R.Voice;
    }
}

TEST_F(EngineQueryTest, MeasurePartitionTable) {
    struct Row {
        const char *Voice;
        std::vector<TKtRange> Measures;
    } Rows[] = {
        // A leading barline opens the first measure; a trailing measure needs no barline.
        {"| 1 2 | 3 4", {TKtRange::Create2(0, 3), TKtRange::Create2(4, 5)}},
        // A Return after a closing barline lies in no measure.
        {"1 | $ 2 |", {TKtRange::Create2(0, 1), TKtRange::Create2(3, 4)}},
        // A Return closes the measure before it.
        {"1 2 $ 3", {TKtRange::Create2(0, 1), TKtRange::Create2(3, 3)}},
        // A lone barline after the last closed measure makes a measure of its own.
        {"1 | |", {TKtRange::Create2(0, 1), TKtRange::Create2(2, 2)}},
    };
    for (const Row &R : Rows) {
        auto s = BuildText(QString::fromLatin1(R.Voice));
        const TVek4SimpleBuffer &M = *s->Model;
        ASSERT_EQ(M.Measure_GetCount(), int32_t(R.Measures.size())) << R.Voice;
        for (size_t m = 0; m < R.Measures.size(); ++m)
            EXPECT_EQ(M.Measure_GetBasicIndexRange(int32_t(m)), R.Measures[m]) << R.Voice << " measure " << m;
    }
    auto s = BuildText(QStringLiteral("1 | $ 2 |"));
    EXPECT_EQ(s->Model->GetMeasureIndexFromBasicIndex(2), -1);
    EXPECT_EQ(s->Model->GetFinalMeterFromBasicIndex(2, false), M44);
    EXPECT_EQ(s->Model->Measure_GetRightBarline(0), 1);
    EXPECT_EQ(s->Model->Measure_GetLeftBarline(0), -1);
    EXPECT_EQ(s->Model->Measure_GetBasicIndexRange_NoBarline(0), TKtRange::Create2(0, 0));
}

TEST_F(EngineQueryTest, FinalMeterOfAReturnSearchesBackOnlyWhenAsked) {
    auto s = BuildText(QStringLiteral("3/4 1 2 3 | $ 4"));
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_TRUE(M.Basic_IsReturn(5));
    EXPECT_EQ(M.GetFinalMeterFromBasicIndex(5, true), M34);
    EXPECT_EQ(M.GetFinalMeterFromBasicIndex(5, false), M44);
    EXPECT_EQ(M.GetFinalMeterFromBasicIndex(99, false), M44);
}

TEST_F(EngineQueryTest, BeatUnitsAndFullBeats) {
    struct Row {
        TrecVek4Meter Meter;
        bool b38Dotted;
        float Unit;
    } Rows[] = {{TrecVek4Meter::Create(3, 8), false, 0.5f},
                {TrecVek4Meter::Create(3, 8), true, 1.5f},
                {M68, false, 1.5f},
                {M44, false, 1}};
    for (const Row &R : Rows) {
        DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = R.b38Dotted;
        EXPECT_TRUE(Row_IsAtFullBeatPos(R.Meter, R.Unit));
        EXPECT_TRUE(Row_IsAtFullBeatPos(R.Meter, 2 * R.Unit + 0.004f));
        EXPECT_FALSE(Row_IsAtFullBeatPos(R.Meter, R.Unit + 0.02f));
    }
    EXPECT_FALSE(Row_IsAtFullBeatPos(M44, -1));
}

TEST_F(EngineQueryTest, BeatGridOffsetPutsAGapAtTheNextBeat) {
    // A segment 3 digits wide from beat 0 lasting 2 quarters: a gap of max(0.45, 0.5) stands at beat 1,
    // the rest spreads at 1.25 per quarter.
    struct Row {
        float B, Expected;
    } Rows[] = {{0, 0}, {0.5f, 0.625f}, {1.5f, 2.375f}};
    for (const Row &R : Rows)
        EXPECT_NEAR(TVek4SimpleBuffer::BeatPosToOffsetCoef(1, 3, R.B, 2, 0), R.Expected, 1e-5) << R.B;
    // No beat inside the segment: spread evenly.
    EXPECT_NEAR(TVek4SimpleBuffer::BeatPosToOffsetCoef(1, 3, 0.3f, 0.5f, 0.1f), 0.2f * 3 / 0.5f, 1e-5);
}

TEST_F(EngineQueryTest, FullBeatNoteForATemporaryVoicePreview) {
    auto s = BuildText(QStringLiteral("6/8 1_ 2_ 3_ 4_ 5_ 6_ |"));
    const TVek4SimpleBuffer &M = *s->Model;
    int32_t Offset = 0, EighthCount = -1;
    TrecVek4Meter Meter;
    // From the third eighth of a dotted-quarter beat, the note starting the beat lies two notes back.
    EXPECT_EQ(M.FindFullBeatNote_ForAttachBranchPreview(3, Offset, EighthCount, Meter), 1);
    EXPECT_EQ(Offset, 2);
    EXPECT_EQ(EighthCount, 0);
    EXPECT_EQ(Meter, M68);
    // The fifth eighth: the beat started at the fourth, 1.5 quarters in, which is 3 eighths.
    EXPECT_EQ(M.FindFullBeatNote_ForAttachBranchPreview(5, Offset, EighthCount, Meter), 4);
    EXPECT_EQ(Offset, 1);
    EXPECT_EQ(EighthCount, 3);
    // A symbol that is no note gives the next note.
    EXPECT_EQ(M.FindFullBeatNote_ForAttachBranchPreview(0, Offset, EighthCount, Meter), 1);
    EXPECT_EQ(Offset, 0);
    EXPECT_EQ(M.FindFullBeatNote_ForAttachBranchPreview(-1, Offset, EighthCount, Meter), -1);
    EXPECT_EQ(Offset, -1);
}

TEST_F(EngineQueryTest, MeterChangesWrittenInTextsAndAttachmentsTakeEffect) {
    // The second measure changes the meter through a voice text, the third through an attached text.
    auto s = BuildText(QStringLiteral("1 2 3 4 | \"{3/4}\" 5 6 7 | 1 2 | 3 4 |\r.Attachments\r"
                                      "Text@3,1(0.00,-2.50) = Default, {2/4}\r"));
    const TVek4SimpleBuffer &M = *s->Model;
    TrecVek4Meter Change;
    EXPECT_FALSE(M.Basic_WithMeterChange(0, Change));
    EXPECT_TRUE(M.Basic_WithMeterChange(5, Change));
    EXPECT_EQ(Change, M34);
    EXPECT_TRUE(M.Basic_WithMeterChange(10, Change));
    EXPECT_EQ(Change.FenZi, 2);
    const int32_t Fenzi[] = {4, 3, 2, 2};
    for (int32_t m = 0; m < 4; ++m)
        EXPECT_EQ(M.Measure_GetFinalMeter(m).FenZi, Fenzi[m]) << "measure " << m;
}
