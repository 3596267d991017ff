// Repeat and jump signs and the play order of a song: the patterns on sign arrays made by hand, one row
// per case, and the scan of the page model's signs (part 0 only, repeat dots on a brace, coda pairs,
// marks it does not collect) with what it makes of input that does not fit.

#include "../engine/EngineQueryTest.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.FangZi.h"
#include "Vek5.Repeat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TrecVek5RepeatSymbol Sign(TVek5RepeatSymbolType AType, int32_t ASystemMeasure,
                          std::vector<int32_t> AVerses = {}) {
    return TrecVek5RepeatSymbol::Create(ASystemMeasure, AType, std::move(AVerses));
}

// 1-based and inclusive, as the dump prints them.
std::string OrderText(const TrecVek5RepeatRangeArray &AOrder) {
    std::string s;
    for (const TKtRange &R : AOrder.RangeArray)
        s += (s.empty() ? "" : " ") + std::to_string(R.StartIndex + 1) + "-" +
             std::to_string(R.GetEndIndex() + 1);
    return s.empty() ? "-" : s;
}

struct TPlayed {
    std::string Order, Pattern;
    TrecVek5RepeatSymbolArray Signs; // as the patterns saw them
};

TPlayed Play(int32_t S0, int32_t S1, const std::vector<TrecVek5RepeatSymbol> &ASigns, int32_t AVerses) {
    TrecVek5RepeatSymbolArray A;
    A.SystemMeasureRange = TKtRange::Create2(S0, S1);
    for (const TrecVek5RepeatSymbol &S : ASigns)
        A.AddItem(S);
    TPlayed P;
    TVek5RepeatPatternType Pattern = rptNoRepeat;
    P.Order = OrderText(RepeatSymbolArray_GetPlayOrder(
        A, TKtRange::Create2(S0, S1), [AVerses](const TKtRange &) { return AVerses; }, &Pattern, &P.Signs));
    P.Pattern = RepeatPatternType_Name(Pattern).toStdString();
    return P;
}

} // namespace

TEST(RepeatPlayOrder, PatternsOfHandMadeSignArrays) {
    struct Row {
        const char *Name;
        int32_t S0, S1;
        std::vector<TrecVek5RepeatSymbol> Signs;
        int32_t Verses;
        const char *Order, *Pattern;
    };
    const Row Rows[] = {
        {"no sign: the whole range", 0, 7, {}, 0, "1-8", "NoRepeat"},
        // Four passes of 0-3, the last copy joined with the rest.
        {"a repeat end without start under four verses",
         0,
         7,
         {Sign(rstRepeatEnd, 3)},
         4,
         "1-4 1-4 1-4 1-8",
         "SimpleRepeat"},
        {"a repeat under two verses plays twice",
         0,
         7,
         {Sign(rstRepeatStart, 2), Sign(rstRepeatEnd, 5)},
         2,
         "1-6 3-8",
         "SimpleRepeat"},
        {"a repeat without verses plays twice",
         0,
         7,
         {Sign(rstRepeatStart, 2), Sign(rstRepeatEnd, 5)},
         0,
         "1-6 3-8",
         "SimpleRepeat"},
        // The repeat end at the first volta's end goes; the music after the second volta ends the piece.
        {"voltas 1. and 2. after a repeat start",
         0,
         7,
         {Sign(rstRepeatStart, 0), Sign(rstFangZiStart, 4, {1}), Sign(rstFangZiEnd, 4), Sign(rstRepeatEnd, 4),
          Sign(rstFangZiStart, 5, {2}), Sign(rstFangZiEnd, 5)},
         0,
         "1-5 1-4 6-8",
         "FangZi"},
        {"an unnumbered last volta after 1. is the second",
         0,
         7,
         {Sign(rstRepeatStart, 0), Sign(rstFangZiStart, 4, {1}), Sign(rstFangZiEnd, 4),
          Sign(rstFangZiStart, 5), Sign(rstFangZiEnd, 7)},
         0,
         "1-5 1-4 6-8",
         "FangZi"},
        // Back to the segno at 2, on to the first coda (4), over to the measure after the second (7).
        {"D.S. with a coda",
         0,
         9,
         {Sign(rstSegno, 2), Sign(rstCodaStart, 4), Sign(rstDS, 6), Sign(rstCodaEnd, 6)},
         0,
         "1-7 3-4 8-10",
         "SimpleRepeatAndDSDC"},
        {"D.C. al Fine", 0, 7, {Sign(rstFine, 3), Sign(rstDC, 7)}, 0, "1-8 1-4", "SimpleRepeatAndDSDC"},
        {"D.C. at the last measure after voltas, in the first song",
         0,
         5,
         {Sign(rstFangZiStart, 3, {1}), Sign(rstFangZiEnd, 3), Sign(rstFangZiStart, 4, {2}),
          Sign(rstFangZiEnd, 5), Sign(rstDC, 5)},
         0,
         "1-4 1-3 5-6 1-4 1-3 5-6",
         "FangZiAndEndDC"},
        // The same song later in the document: its D.C. does not return to system measure 0.
        {"D.C. at the last measure after voltas, in a later song",
         10,
         15,
         {Sign(rstFangZiStart, 13, {1}), Sign(rstFangZiEnd, 13), Sign(rstFangZiStart, 14, {2}),
          Sign(rstFangZiEnd, 15), Sign(rstDC, 15)},
         0,
         "11-14 11-13 15-16 11-13",
         "FangZiAndDSDC"},
        {"D.C. before an ending phrase",
         0,
         5,
         {Sign(rstFangZiStart, 2, {1}), Sign(rstFangZiEnd, 2), Sign(rstFangZiStart, 3, {2}),
          Sign(rstFangZiEnd, 3), Sign(rstDC, 3)},
         0,
         "1-3 1-2 4-4 1-3 1-2 4-6",
         "FangZiAndDCAndJieShuJv"},
        {"D.S. without segno jumps nowhere", 0, 7, {Sign(rstDS, 7)}, 0, "1-8", "NoRepeat"},
        {"codas in reverse order are left out",
         0,
         9,
         {Sign(rstSegno, 2), Sign(rstCodaEnd, 3), Sign(rstCodaStart, 5), Sign(rstDS, 7)},
         0,
         "1-8 3-10",
         "SimpleRepeatAndDSDC"},
    };
    for (const Row &r : Rows) {
        const TPlayed P = Play(r.S0, r.S1, r.Signs, r.Verses);
        EXPECT_EQ(P.Order, r.Order) << r.Name;
        EXPECT_EQ(P.Pattern, r.Pattern) << r.Name;
    }
    // Eleven repeats under a thousand verses would play 11,000 ranges, more than any song: it plays as
    // written. Ten of them make 10,000, the longest play order there is.
    for (const auto &[Repeats, Pattern] : {std::pair{11, "NoRepeat"}, std::pair{10, "SimpleRepeat"}}) {
        std::vector<TrecVek5RepeatSymbol> Signs;
        for (int32_t k = 0; k < Repeats; ++k) {
            Signs.push_back(Sign(rstRepeatStart, 2 * k));
            Signs.push_back(Sign(rstRepeatEnd, 2 * k + 1));
        }
        const TPlayed P = Play(0, 2 * Repeats - 1, Signs, 1000);
        EXPECT_EQ(P.Pattern, Pattern) << Repeats << " repeats";
        if (Repeats == 11) EXPECT_EQ(P.Order, "1-22");
    }
}

TEST(RepeatPlayOrder, NormalisingNumbersTheLastVoltaAddsTheEndingPhraseAndDropsRedundantRepeatEnds) {
    const auto SignsOf = [](const TPlayed &P) {
        std::string s;
        for (const TrecVek5RepeatSymbol &S : P.Signs.Value) {
            s += (s.empty() ? "" : " ") + RepeatSymbolType_Name(S.AType).toStdString() + "@" +
                 std::to_string(S.SystemMeasure);
            for (int32_t v : S.VerseArray)
                s += "#" + std::to_string(v);
        }
        return s;
    };
    // The repeat end where a volta ends goes; the unnumbered last volta after "1." becomes "2.".
    const TPlayed A = Play(0, 7,
                           {Sign(rstRepeatStart, 0), Sign(rstFangZiStart, 4, {1}), Sign(rstRepeatEnd, 4),
                            Sign(rstFangZiEnd, 4), Sign(rstFangZiStart, 5), Sign(rstFangZiEnd, 7)},
                           0);
    EXPECT_EQ(SignsOf(A), "RepeatStart@0 FangZiStart@4#1 FangZiEnd@4 FangZiStart@5#2 FangZiEnd@7");
    EXPECT_EQ(A.Order, "1-5 1-4 6-8");
    // The repeat end just before the second volta goes; the music after the last volta is an ending
    // phrase, appended last.
    const TPlayed B = Play(0, 7,
                           {Sign(rstRepeatStart, 0), Sign(rstFangZiStart, 3, {1}), Sign(rstRepeatEnd, 3),
                            Sign(rstFangZiStart, 4, {2}), Sign(rstFangZiEnd, 4)},
                           0);
    EXPECT_EQ(SignsOf(B), "RepeatStart@0 FangZiStart@3#1 FangZiStart@4#2 FangZiEnd@4 FangZiStart@5");
    EXPECT_EQ(B.Order, "1-4 1-3 5-8");
}

TEST(RepeatPlayOrder, SortKeepsScanOrderButPutsStartsBeforeTheirEnds) {
    TrecVek5RepeatSymbolArray A;
    A.SystemMeasureRange = TKtRange::Create2(0, 5);
    for (const TrecVek5RepeatSymbol &S : {Sign(rstRepeatEnd, 2), Sign(rstFine, 2), Sign(rstRepeatStart, 2),
                                          Sign(rstDC, 1), Sign(rstFangZiEnd, 2), Sign(rstFangZiStart, 2)})
        A.AddItem(S);
    A.Sort();
    std::vector<TVek5RepeatSymbolType> Types;
    for (const TrecVek5RepeatSymbol &S : A.Value)
        Types.push_back(S.AType);
    EXPECT_EQ(Types, (std::vector<TVek5RepeatSymbolType>{rstDC, rstRepeatStart, rstRepeatEnd, rstFine,
                                                         rstFangZiStart, rstFangZiEnd}));
}

// ---------------------------------------------------------------------------------------------------
// The page model's signs

namespace {

using RepeatScanTest = EngineQueryTest;

std::string SignsText(const TrecVek5RepeatSymbolArray &A) {
    std::string s;
    for (const TrecVek5RepeatSymbol &S : A.Value)
        s += (s.empty() ? "" : " ") + RepeatSymbolType_Name(S.AType).toStdString() + "@" +
             std::to_string(S.SystemMeasure);
    return s.empty() ? "-" : s;
}

std::unique_ptr<TBuiltScore> BuildWith(const QString &AVoice, const QString &AAttachments) {
    return std::make_unique<TBuiltScore>(QStringLiteral(".Voice\r") + AVoice +
                                         QStringLiteral("\r.Attachments\r") + AAttachments +
                                         QStringLiteral("\r"));
}

} // namespace

TEST_F(RepeatScanTest, PartOneSignsAreIgnoredAndRepeatDotsOnABraceCount) {
    auto s = Build("repeats.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.SectionInfo_GetCount(), 2);
    ASSERT_EQ(M.GetSystemLineCount(), 3);
    EXPECT_EQ(SignsText(M.Song_ScanRepeatSymbol(0)),
              "RepeatStart@0 RepeatEnd@3 FangZiStart@2 FangZiEnd@3 FangZiStart@4 FangZiEnd@4");
    // The ":|" of part 1 (line 3) makes no sign; the dots on the brace open the system's first measure.
    const TrecVek5RepeatSymbolArray Song1 = M.Song_ScanRepeatSymbol(1);
    EXPECT_EQ(SignsText(Song1), "RepeatEnd@6 RepeatStart@5");
    ASSERT_EQ(Song1.GetItemsCount(), 2);
    EXPECT_TRUE(M.Attach_IsAttachExtend(Song1.Value[1].SymbolIndex.BufferInex, 0xF02C));
    EXPECT_FALSE(M.SystemLineIncludeRepeatDots(1));
    EXPECT_TRUE(M.SystemLineIncludeRepeatDots(2));
    EXPECT_EQ(OrderText(M.Song_GetRepeatRangeArray(0)), "1-4 1-2 5-5");
    // Three verses under the repeat.
    EXPECT_EQ(OrderText(M.Song_GetRepeatRangeArray(1)), "6-7 6-7 6-7");
    EXPECT_TRUE(M.MeasureEndsWithBarline_RepeatEnd(3));
    EXPECT_FALSE(M.MeasureEndsWithBarline_RepeatEnd(2));
}

TEST_F(RepeatScanTest, ASignBelongsToTheMeasureItsEdgeFaces) {
    auto s = Build("repeats.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    bool bAtLineStart = false, bAtLineEnd = false;
    // Line 1 holds measures 3 and 4 (system measures 3 and 4), between x 20 and about 80 mm.
    EXPECT_EQ(M.GetMeasureIndexForRepeatSymbol_FromX(1, 60, true, bAtLineStart, bAtLineEnd), 3);
    EXPECT_FALSE(bAtLineStart);
    EXPECT_EQ(M.GetMeasureIndexForRepeatSymbol_FromX(1, 60, false, bAtLineStart, bAtLineEnd), 4);
    EXPECT_FALSE(bAtLineEnd);
    // A measure-end sign left of every centre counts at the line start, a measure-start sign right of
    // every centre at the line end.
    EXPECT_EQ(M.GetMeasureIndexForRepeatSymbol_FromX(1, 10, true, bAtLineStart, bAtLineEnd), 3);
    EXPECT_TRUE(bAtLineStart);
    EXPECT_EQ(M.GetMeasureIndexForRepeatSymbol_FromX(1, 200, false, bAtLineStart, bAtLineEnd), 4);
    EXPECT_TRUE(bAtLineEnd);
    EXPECT_EQ(M.GetMeasureIndexForRepeatSymbol_FromX(99, 60, true, bAtLineStart, bAtLineEnd), -1);
    // In the system-measure form such a sign moves to the measure before (after), inside the range only.
    const int32_t FirstOfLine1 = M.Line_GetFirstBasicIndex(1);
    EXPECT_EQ(
        M.GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(FirstOfLine1, true, TKtRange::Create2(0, 4)),
        2);
    EXPECT_EQ(
        M.GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(FirstOfLine1, true, TKtRange::Create2(3, 4)),
        3);
}

TEST_F(RepeatScanTest, ASingleCodaAndTheTwoSegnoJumpsAreNotCollected) {
    auto s = BuildWith(QStringLiteral("1 2 | 3 4 | 5 6 | 7 1 |]"),
                       QStringLiteral("Often@2,1(0.00,-2.00) = Repeat-Coda, {}\r"
                                      "Often@4,2(0.00,1.80) = DS12, {}"));
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Attach_GetCount(), 2);
    const TrecVek5RepeatSymbolArray A = M.Song_ScanRepeatSymbol(0);
    EXPECT_EQ(SignsText(A), "-");
    EXPECT_TRUE(A.IsInvalid());
    EXPECT_EQ(OrderText(M.Song_GetRepeatRangeArray(0)), "1-4");
}

TEST_F(RepeatScanTest, InputThatFitsNoPatternPlaysTheSongAsWrittenAndLeavesTheText) {
    struct Row {
        const char *Name;
        const char *Voice, *Attachments;
        const char *Order;
    };
    const Row Rows[] = {
        {"a volta text that does not read", "1 2 | 3 4 |[x.y 5 6 | 7 1 |]", "", "1-4"},
        {"a pass range past the cap", "1 2 | 3 4 |[1-2000000000 5 6 | 7 1 |]", "", "1-4"},
        // Thousands of passes in each volta would make a play order longer than any song's.
        {"voltas of more passes than any song", "1 2 | 3 4 |[2-10000 5 6 :|[2-10000 7 1 |]", "", "1-4"},
        {"D.S. without segno", "1 2 | 3 4 | 5 6 | 7 1 |]", "Often@4,2(0.00,1.80) = Repeat-DS, {}", "1-4"},
        // A repeat end before any start repeats from the beginning, as one without start does.
        {"a repeat end before any start", "1 2 :| 3 4 |: 5 6 | 7 1 |]", "", "1-1 1-4"},
        // Both codas hang on the last note of measure 2: the first opens measure 3, the second closes
        // measure 2. They are left out and the D.S. plays on to the end.
        {"codas in reverse order", "1 2 | 3 4 | 5 6 | 7 1 |]",
         "Often@2,1(0.00,-2.00) = Repeat-Segno, {}\r"
         "Often@3,2(0.00,-2.00) = Repeat-Coda, {}\rOften@3,2(0.00,-2.00) = Repeat-Coda, {}\r"
         "Often@4,2(0.00,1.80) = Repeat-DS, {}",
         "1-4 2-4"},
    };
    for (const Row &r : Rows) {
        auto s = BuildWith(QString::fromUtf8(r.Voice), QString::fromUtf8(r.Attachments));
        const QString Before = s->Text->GetABCText();
        EXPECT_EQ(OrderText(s->Model->Song_GetRepeatRangeArray(0)), r.Order) << r.Name;
        EXPECT_EQ(s->Text->GetABCText(), Before) << r.Name;
    }
    // The pass numbers of a range stop at the cap.
    auto s = BuildText(QStringLiteral("1 2 | 3 4 |[1-2000000000 5 6 | 7 1 |]"));
    const TrecVek5RepeatSymbolArray A = s->Model->Song_ScanRepeatSymbol(0);
    ASSERT_GE(A.IndexOf(rstFangZiStart, 0), 0);
    EXPECT_EQ(int32_t(A.GetItem_VerseArray(A.IndexOf(rstFangZiStart, 0)).size()), FangZi_MaxVerseCount);
}
