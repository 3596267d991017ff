// Records of the page model with decisions in them: cutting a tie that crosses a line break, the line
// ranges of a brace, and the defaults the build relies on.

#include "Vek4.Buffer.SimpleBuffer.Records.h"

#include <gtest/gtest.h>

// Checks the records on their own, with literal values and no score built. Ranges are given as a
// start and a length, and cutting or combining them must keep both consistent. An empty result is
// reported as an invalid range or as index -1.
TEST(TieArcInfoForMultiParts, ModifyByMaxValue) {
    // A part that is cut away entirely must equal a default range, not a range of length zero at
    // its old start.
    const TKtRange Cleared;
    struct Case {
        TKtRange R1, R2;
        // The last index that may remain, inclusive. With 11, the range 10 to 12 keeps 10 and 11,
        // so its length drops from 3 to 2.
        int32_t Max;
        TKtRange Expected1, Expected2;
    } Cases[] = {
        // both ranges: before, inside the first, between them, inside the second, past both
        {TKtRange::Create(10, 3), TKtRange::Create(20, 3), 9, Cleared, Cleared},
        {TKtRange::Create(10, 3), TKtRange::Create(20, 3), 11, TKtRange::Create(10, 2), Cleared},
        {TKtRange::Create(10, 3), TKtRange::Create(20, 3), 15, TKtRange::Create(10, 3), Cleared},
        {TKtRange::Create(10, 3), TKtRange::Create(20, 3), 21, TKtRange::Create(10, 3),
         TKtRange::Create(20, 2)},
        {TKtRange::Create(10, 3), TKtRange::Create(20, 3), 40, TKtRange::Create(10, 3),
         TKtRange::Create(20, 3)},
        // the first range only
        {TKtRange::Create(10, 3), Cleared, 9, Cleared, Cleared},
        {TKtRange::Create(10, 3), Cleared, 10, TKtRange::Create(10, 1), Cleared},
    };
    for (const Case &C : Cases) {
        // Built afresh for each case, because ModifyByMaxValue changes the record in place.
        TrecVek5TieArcInfoForMultiParts T{C.R1, C.R2};
        T.ModifyByMaxValue(C.Max);
        EXPECT_EQ(T.BasicIndexRange1, C.Expected1) << C.Max;
        EXPECT_EQ(T.BasicIndexRange2, C.Expected2) << C.Max;
    }
    TrecVek5TieArcInfoForMultiParts T{TKtRange::Create(10, 3), Cleared};
    EXPECT_EQ(T.GetFirstNote(), 10);
    // Start 10 with length 3 ends at 10 + 3 - 1 = 12.
    EXPECT_EQ(T.GetLine1EndNote(), 12);
    T.ModifyByMaxValue(5);
    EXPECT_TRUE(T.IsInvalid());
    EXPECT_EQ(T.GetFirstNote(), -1);
}

TEST(BraceLineInfo, RangesOverBothArrays) {
    TrecVek5BraceLineInfo B;
    // With both arrays empty there is no line to name, so the range is invalid and the first part
    // is -1.
    EXPECT_FALSE(B.GetLineRange_Total().IsValid());
    EXPECT_EQ(B.GetLine_FirstPart(), -1);
    EXPECT_FALSE(B.IsSystemBrace());
    B.LineArray_ExtraLine = {1, 2};
    B.LineArray_Bracket = {3, 4, 5};
    // The total runs from the first extra line, 1, to the last bracket line, 5: start 1, length 5.
    EXPECT_EQ(B.GetLineRange_Total(), TKtRange::Create(1, 5));
    EXPECT_EQ(B.GetLine_FirstPart(), 1);
    EXPECT_EQ(B.GetLine_LastPart(), 5);
    EXPECT_EQ(B.GetPartsCount_Total(), 5);
    EXPECT_TRUE(B.IsSystemBrace());
}

TEST(PageModelRecords, Defaults) {
    TrecVek4SectionInfoItem Song;
    EXPECT_FALSE(Song.BasicIndexRange.IsValid());
    EXPECT_FALSE(Song.InitMeterAndKeyAndTempo_FromTitleBlock.MeterIsValid());
    EXPECT_FALSE(Song.InitMeterAndKeyAndTempo_FromTitleBlock.TempoIsValid());

    TrecVek4FangZiInfoItem F;
    F.bWrap = true;
    F.AttachIndex_Left = 3;
    F.ArcsTopAtLine_Full = -4;
    EXPECT_EQ(F.GetAttachIndex(), 3);
    F.SetToDefault();
    EXPECT_EQ(F.GetAttachIndex(), -1);
    // SetToDefault clears the attach index but leaves this value alone, so code reusing the record
    // must reset it separately.
    EXPECT_EQ(F.ArcsTopAtLine_Full, -4);

    TrecVek4BracePosInfo P;
    P.Top = 10;
    P.Bottom = 30;
    P.ExtraLineLength = 4;
    // The extra line is measured down from Top, 10 + 4 = 14, and the total length is 30 - 10 = 20
    // without it.
    EXPECT_EQ(P.GetExtraLineBottom(), 14);
    EXPECT_EQ(P.GetTotalLength(), 20);
}
