// Songs and parts: song cutting, initial values, positions within songs, and the part queries over
// systems filled by hand as the system step will fill them.

#include "EngineQueryTest.h"

#include <vector>

namespace {

const QString NewSection = QStringLiteral("$(False,0.00,1.00,False,False,True)");

std::vector<TKtRange> SongRanges(const TVek4SimpleBuffer &M) {
    std::vector<TKtRange> R;
    for (int32_t s = 0; s < M.SectionInfo_GetCount(); ++s)
        R.push_back(M.SectionInfo_Get_BasicIndexRange(s));
    return R;
}

} // namespace

TEST_F(EngineQueryTest, SongsOfTheTwoSongFixture) {
    auto s = Build("two_songs.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(SongRanges(M), (std::vector<TKtRange>{TKtRange::Create2(0, 9), TKtRange::Create2(10, 16)}));
    EXPECT_EQ(M.SectionInfo_Get_MeasureIndexRange(0), TKtRange::Create2(0, 1));
    EXPECT_EQ(M.SectionInfo_Get_MeasureIndexRange(1), TKtRange::Create2(2, 3));
    EXPECT_EQ(M.SectionInfo_IndexOf_FromBasicIndex(12), 1);
    EXPECT_EQ(M.SectionInfo_IndexOf_FromMeasureIndex(1), 0);
    EXPECT_EQ(M.SectionInfo_IndexOf_FromBasicIndex(17), -1);
    EXPECT_EQ(M.Song_GetFirstNote(1), 11);
    EXPECT_EQ(M.Song_GetNoteCount(0), 6);
    EXPECT_FALSE(M.SectionInfo_IsSingleSong());
    EXPECT_TRUE(M.Song_AtSameSong(-1, -1));
    EXPECT_TRUE(M.Song_AtSameSong(0, 9));
    EXPECT_FALSE(M.Song_AtSameSong(9, 10));
    // Each song starts at position 0 and from the defaults, not from what the song before set.
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(11)->CalcInfo.DV.DVPosWithinSong, 0);
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(12)->CalcInfo.DV.DVPosWithinSong, 1);
    for (int32_t Song = 0; Song < 2; ++Song) {
        const TrecVek5MeterAndKeyAndTempo V = M.SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(Song);
        EXPECT_EQ(V.Meter, TrecVek4Meter::Create(4, 4));
        EXPECT_EQ(V.Tempo, 120);
        EXPECT_EQ(V.ExtraTranspose, 0);
    }
    EXPECT_FALSE(M.SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(2).MeterIsValid());
}

TEST_F(EngineQueryTest, SongCuttingTable) {
    struct Row {
        QString Voice;
        std::vector<TKtRange> Songs;
    } Rows[] = {
        {QStringLiteral("1 2 $ 3"), {TKtRange::Create2(0, 3)}},
        {QStringLiteral("1 2 ") + NewSection, {TKtRange::Create2(0, 2)}},
        {QStringLiteral("1 ") + NewSection + " " + NewSection + " 2",
         {TKtRange::Create2(0, 1), TKtRange::Create2(2, 2), TKtRange::Create2(3, 3)}},
    };
    for (const Row &R : Rows) {
        auto s = BuildText(R.Voice);
        EXPECT_EQ(SongRanges(*s->Model), R.Songs) << R.Voice.toStdString();
    }
    // The song of a lone Return has no measures and no notes.
    auto s = BuildText(Rows[2].Voice);
    EXPECT_EQ(s->Model->SectionInfo_Get_MeasureIndexRange(1), TKtRange::Invalid());
    EXPECT_TRUE(s->Model->Song_IsEmpty(1));
    EXPECT_EQ(s->Model->Song_GetFirstMeasureHasNote(1), -1);
}

namespace {

// basic:   0 1 2 3 4 5 6 7
// symbols: 1 | 2 | 3 4 | 0
// Lines 0 and 1 are the two parts of system 0 (measures 0 and 1), line 2 is empty, line 3 (measures 2
// and 3) is a system of one part. System 0 has system measure 0, system 1 system measures 1 and 2.
class PartsTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = BuildText(QStringLiteral("1 | 2 | 3_ 4 | 0"));
        TVek4SimpleBuffer &M = *s->Model;
        ASSERT_EQ(M.Measure_GetCount(), 4);
        // In place of the lines the layout made.
        M.LineInfoArray.clear();
        M.LineRangeArray.clear();
        AddLine(M, TKtRange::Create2(0, 1), TKtRange::Create2(0, 0));
        AddLine(M, TKtRange::Create2(2, 3), TKtRange::Create2(1, 1));
        AddLine(M, TKtRange::Create(4, 0), TKtRange::Invalid());
        AddLine(M, TKtRange::Create2(4, 7), TKtRange::Create2(2, 3));

        // In place of the systems the system step made.
        M.SystemLineInfoArray.clear();
        M.SystemLineRangeArray.clear();
        AddSystem(M, TKtRange::Create2(0, 1), {0, 1}, TKtRange::Create2(0, 0), 1);
        AddSystem(M, TKtRange::Create2(3, 3), {3}, TKtRange::Create2(1, 2), 2);
        M.PageRangeArray = {TKtRange::Create2(0, 3)};
        M.SectionInfoArray[0].LineIndexRange = TKtRange::Create2(0, 3);
        M.SectionInfoArray[0].SystemMeasureIndexRange = TKtRange::Create2(0, 2);
        M.SectionInfoArray[0].SystemLineIndexRange = TKtRange::Create2(0, 1);
    }
    static void AddLine(TVek4SimpleBuffer &M, TKtRange ABasic, TKtRange AMeasures) {
        TrecVek4LineInfoItem L;
        L.BasicIndexRange = ABasic;
        L.MeasureIndexRange = AMeasures;
        M.LineInfoArray.push_back(L);
        M.LineRangeArray.push_back(ABasic);
    }
    static void AddSystem(TVek4SimpleBuffer &M, TKtRange ALines, std::vector<int32_t> AParts,
                          TKtRange ASystemMeasures, int32_t AMaxMeasures) {
        TrecVek4SystemLineInfoItem S;
        S.LineIndexRange = ALines;
        S.NonEmptyLineArray = std::move(AParts);
        S.MeasureIndexRange_System = ASystemMeasures;
        S.MaxMeasureCount_Line = AMaxMeasures;
        M.SystemLineInfoArray.push_back(S);
        M.SystemLineRangeArray.push_back(ALines);
    }
    std::unique_ptr<TBuiltScore> s;
};

} // namespace

TEST_F(PartsTest, PartQueries) {
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_TRUE(M.IsMultiParts());
    EXPECT_EQ(M.GetMaxPartCount(), 2);
    EXPECT_EQ(M.GetSystemMeasureCount(), 3);
    EXPECT_EQ(M.GetPartIndexFromBasicIndex(3), 1);
    EXPECT_EQ(M.GetPartIndexFromLineIndex(2), -1) << "the empty line is no part";
    EXPECT_TRUE(M.IsFirstPartFromMBasicIndex(5));
    EXPECT_TRUE(M.IsSinglePartFromMeasureIndex(3));
    EXPECT_FALSE(M.IsSinglePartFromLineIndex(0));
    EXPECT_EQ(M.GetPartsCountFormLineRange(TKtRange::Create2(2, 3)), 1);
    EXPECT_TRUE(M.SectionInfo_SongIsMultiPart(0));
    // Bar numbers name the system measure too; line numbers the system.
    EXPECT_EQ(M.GetBarNumberOfMeasure(1), QStringLiteral("2(1)"));
    EXPECT_EQ(M.GetBarNumberOfMeasure(3), QStringLiteral("4(3)"));
    EXPECT_EQ(M.GetLineNumberOfLine(3), QStringLiteral("4(2)"));
    EXPECT_EQ(M.GetLineNumberOfLine(2), QStringLiteral("3"));
    // The second part's measure under the first part's first measure counts as the song's first.
    EXPECT_TRUE(M.Song_IsFirstMeasureHasNote(0, 1));
    EXPECT_FALSE(M.Song_IsFirstMeasureHasNote(0, 2));
    const TrecVek5RangeArray Part1 = M.SectionInfo_GetBasicIndexRangeArray_FromPartIndex(0, 1);
    EXPECT_EQ(Part1.RangeArray, (TKtRangeArray{TKtRange::Create2(2, 3)}));
    EXPECT_EQ(M.SectionInfo_GetMeasureRangeArray_FromPartIndex(0, 0).RangeArray,
              (TKtRangeArray{TKtRange::Create2(0, 0), TKtRange::Create2(2, 3)}));
}

TEST_F(PartsTest, PartsOfASystemShareMetersAndStartTogether) {
    TVek4SimpleBuffer &M = *s->Model;
    M.Basic_GetSymbol(0)->CalcInfo.DV.DV = 3; // the first part lasts 3 quarters
    M.MeasureInfoArray[0].Meter_Final = TrecVek4Meter::Create(0, 0);
    M.MeasureInfo_UpdateFinalMeter_FromSongIndex(0);
    EXPECT_EQ(M.Measure_GetFinalMeter(1), M.Measure_GetFinalMeter(0));
    M.CalcInfo_UpdateDVPosWithinSong_FromSongIndex(0);
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(0)->CalcInfo.DV.DVPosWithinSong, 0);
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(2)->CalcInfo.DV.DVPosWithinSong, 0);
    // The next system starts after the first part.
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(4)->CalcInfo.DV.DVPosWithinSong, 3);
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(5)->CalcInfo.DV.DVPosWithinSong, 3.5f);
}

TEST_F(PartsTest, LinesToDeleteWhenPartsAreExtracted) {
    const TVek4SimpleBuffer &M = *s->Model;
    struct Row {
        std::vector<int32_t> Parts;
        bool bDeleteEmptyLine;
        TKtRangeArray Runs;
    } Rows[] = {
        {{1}, true, {TKtRange::Create2(1, 2)}},
        {{1}, false, {TKtRange::Create2(1, 1)}},
        // A single-part system is never deleted.
        {{0}, true, {TKtRange::Create2(0, 0), TKtRange::Create2(2, 2)}},
        {{}, true, {TKtRange::Create2(2, 2)}},
    };
    for (const Row &R : Rows)
        EXPECT_EQ(
            M.ExtractParts_GetLineRangeArrayToDelete(TKtRange::Create2(0, 3), R.Parts, R.bDeleteEmptyLine),
            R.Runs);
    EXPECT_TRUE(M.ExtractParts_GetLineRangeArrayToDelete(TKtRange::Create2(0, 4), {1}, true).empty());
}

TEST_F(PartsTest, TrailingHiddenRestSystemMeasuresAreDropped) {
    TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.System_GetMeasureIndexFromSystemMeasureIndex(0, 1), 1);
    EXPECT_EQ(M.System_GetMeasureIndexFromSystemMeasureIndex(2, 0), 3);
    EXPECT_EQ(M.System_GetMeasureIndexFromSystemMeasureIndex(2, 1), -1) << "system 1 has one part";
    EXPECT_TRUE(M.IsSinglePartFromSystemMeasureRange(TKtRange::Create2(1, 2)));
    EXPECT_FALSE(M.IsSinglePartFromSystemMeasureRange(TKtRange::Create2(0, 1)));
    EXPECT_EQ(M.Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(0), TKtRange::Create2(0, 2));
    // Hiding the rest of basic 7 makes the last system measure a hidden rest: it goes.
    M.Basic_GetSymbol(7)->SetHideLevel(shlAll);
    EXPECT_TRUE(M.IsHidedRestMeasure(3));
    EXPECT_EQ(M.Song_GetSystemMeasureIndexRange_RemovelastHidedRestMeasure(0), TKtRange::Create2(0, 1));
}
