// Measure length checks against the meter, meters guessed from a measure's real length, and the part
// lookups of a system.

#include "Vek4.Symbol.EngineInfo.h"

#include <gtest/gtest.h>

namespace {

// SetToDefault has to run before the assignments, because it clears the meter and the length that
// they set.
TrecVek4MeasureInfoItem Measure(TrecVek4Meter AFinal, float ADVSum, std::vector<TrecVek4Meter> AOthers = {}) {
    TrecVek4MeasureInfoItem M;
    M.SetToDefault();
    M.Meter_Final = AFinal;
    M.DVSum = ADVSum;
    M.Meters_System = std::move(AOthers);
    return M;
}

} // namespace

// Lengths count in quarters, so a 3/4 measure is full at 3. The grade does not simply grow with
// the shortfall: 2.5 is nearer to 3 than 2.0 is, yet it ranks as the big error. A plain error
// softens to detMaybe when another meter of the system, here 2/4, fits the length of 2.
TEST(MeasureInfo, ErrorTypeByLength) {
    const TrecVek4Meter m34 = TrecVek4Meter::Create(3, 4);
    const TrecVek4Meter m24 = TrecVek4Meter::Create(2, 4);
    const TrecVek4Meter free = TrecVek4Meter::Create(0, 4);
    struct Case {
        TrecVek4MeasureInfoItem M;
        TVek4DVErrorType Expected;
    } Cases[] = {
        {Measure(m34, 3.0f), detFine},   {Measure(m34, 2.5f), detBigError},
        {Measure(m34, 2.0f), detError},  {Measure(m34, 2.0f, {m24}), detMaybe},
        {Measure(m34, 0.0f), detFine},   {Measure(free, 5.5f), detFine},
        {Measure(m34, 3.004f), detFine}, // within the tolerance
    };
    for (const Case &C : Cases) {
        EXPECT_EQ(C.M.GetErrorType(false), C.Expected) << C.M.DVSum;
        EXPECT_EQ(C.M.GetErrorType(true), C.Expected) << C.M.DVSum;
    }
}

// With a length of 0 in both of the first two cases, only the validity of the meter decides: 0/0
// is not full, 4/4 is. A 6/8 measure holds 6 x 4/8 = 3 quarters, so 2.5 is one eighth short and
// counts as an error.
TEST(MeasureInfo, FullnessNeedsAValidFinalMeter) {
    EXPECT_FALSE(Measure(TrecVek4Meter::Create(0, 0), 0).bDVSumIsFull());
    EXPECT_TRUE(Measure(TrecVek4Meter::Create(4, 4), 0).bDVSumIsFull());
    EXPECT_TRUE(Measure(TrecVek4Meter::Create(6, 8), 3).bDVSumIsFull());
    EXPECT_TRUE(Measure(TrecVek4Meter::Create(6, 8), 2.5f).bWithDVError(false));
}

// The guess keeps the beat unit of the final meter. Under 6/8 a length of 2.5 quarters is 5
// eighths and gives 5/8, while the same 2.5 under 4/4 gives nothing. A result of 0/0 means that
// there is no guess.
TEST(MeasureInfo, NewMeterFromRealLength) {
    struct Case {
        TrecVek4Meter Final;
        float DVSum;
        TrecVek4Meter Expected;
    } Cases[] = {
        {TrecVek4Meter::Create(4, 4), 3.0f, TrecVek4Meter::Create(3, 4)},
        {TrecVek4Meter::Create(6, 8), 2.5f, TrecVek4Meter::Create(5, 8)},
        {TrecVek4Meter::Create(4, 4), 4.0f, TrecVek4Meter::Create(0, 0)}, // same length
        {TrecVek4Meter::Create(4, 4), 8.0f, TrecVek4Meter::Create(0, 0)}, // no candidate
        {TrecVek4Meter::Create(4, 4), 2.5f, TrecVek4Meter::Create(0, 0)}, // not whole quarters
        {TrecVek4Meter::Create(0, 4), 3.0f, TrecVek4Meter::Create(0, 0)}, // free meter
    };
    for (const Case &C : Cases)
        EXPECT_EQ(Measure(C.Final, C.DVSum).GetNewMeterFromRealDV(), C.Expected) << C.DVSum;
}

// The reset is partial: the meter and length go, but the repeat marks stay, so a reused record
// carries them on.
TEST(MeasureInfo, SetToDefaultKeepsRepeatInfo) {
    TrecVek4MeasureInfoItem M = Measure(TrecVek4Meter::Create(3, 4), 2);
    M.RepeatInfo.Types.Include(mrtWithFine);
    M.SetToDefault();
    EXPECT_TRUE(M.RepeatInfo.Types.Contains(mrtWithFine));
    EXPECT_FALSE(M.Meter_Final.IsValid());
    EXPECT_EQ(M.DVSum, 0);
}

TEST(SystemLineInfo, PartsAndLines) {
    TrecVek4SystemLineInfoItem S;
    S.NonEmptyLineArray = {4, 5, 7};
    EXPECT_EQ(S.GetLineIndex(-1), -1);
    EXPECT_EQ(S.GetLineIndex(3), -1);
    EXPECT_EQ(S.GetLineIndex(2), 7);
    EXPECT_EQ(S.GetPartIndex(5), 1);
    EXPECT_EQ(S.GetPartIndex(6), -1);
    EXPECT_TRUE(S.IsMultiParts());
    EXPECT_EQ(S.GetLineRangeFromPartRange(TKtRange::Create(1, 2)), TKtRange::Create(5, 3));
    EXPECT_FALSE(S.GetLineRangeFromPartRange(TKtRange::Create(2, 2)).IsValid());
    EXPECT_FALSE(S.GetLineRangeFromPartRange(TKtRange::Create(0, 0)).IsValid());
    EXPECT_FALSE(S.GetMeterForLastMeasure().IsValid());
}
