// Queries over the lyric verses of built page models: which notes and lyric symbols each verse took,
// where verses lie against basic indexes, the lists and counts over them and the verse numbers in use.

#include "EngineQueryTest.h"

#include "Vek4.ABC.SectionLyrics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TVerses = std::vector<int32_t>;

// basic:  0  1  2  3  4  5  6  7  8  9
// notes:  1  2  3  4  |  5  6  7  1  $
// verse 0 "la" x4 on notes 0-3 (attach 0-3), verse 1 "li" x2 on notes 2-3 (attach 4-5), verse 2
// "a b c" on notes 5-7 (attach 6-8); verse 3 starts in a measure the score does not have and places
// nothing.
const char *const StaggeredVerses = ".Voice\r1 2 3 4 | 5 6 7 1 $\r"
                                    ".Words\rW1: la la la la\rW2@1,3: li li\rW3@2,1: a b c\rW4@9,1: x\r";

// GoogleTest makes a new fixture object for each test, so each test builds its own score. That is
// what lets VerseNumbersAndSongs overwrite the song list without disturbing the others.
class StaggeredVersesTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = std::make_unique<TBuiltScore>(QString::fromLatin1(StaggeredVerses));
        // The tests below use literal indexes, so the layout is pinned first: 8 notes, a barline
        // and a Return make 10. A fatal failure in SetUp keeps the test body from running on a
        // score with other positions.
        ASSERT_EQ(M().Basic_GetCount(), 10);
        // The verse that placed nothing still occupies a buffer, so the count here is 4, while
        // Lyric_GetInfo reports 3.
        ASSERT_EQ(M().Lyric_GetVerseBufferCount(), 4);
    }
    // Queries go through this const view; the one test that edits the model does so through
    // s->Model.
    const TVek4SimpleBuffer &M() const { return *s->Model; }

    std::unique_ptr<TBuiltScore> s;
};

} // namespace

// Attach indexes run on from verse to verse without overlap, while basic ranges may overlap:
// verses 0 and 1 share notes 2-3 but own symbols 0-3 and 4-5.
TEST_F(StaggeredVersesTest, EachVerseKnowsItsLyricSymbolsAndNotes) {
    struct Row {
        int32_t Verse;
        TKtRange Attach, Basic;
        int32_t Start;
    };
    // Create2 takes the first and last index, both included; Create takes a start and a length.
    // Verse 3 exists without a place, 4 and -1 do not exist, and all three must give the same
    // invalid ranges and a start of -1.
    const Row Rows[] = {
        {0, TKtRange::Create2(0, 3), TKtRange::Create2(0, 3), 0},
        {1, TKtRange::Create2(4, 5), TKtRange::Create2(2, 3), 2},
        {2, TKtRange::Create2(6, 8), TKtRange::Create2(5, 7), 5},
        {3, TKtRange::Invalid(), TKtRange::Invalid(), -1},
        {4, TKtRange::Invalid(), TKtRange::Invalid(), -1},
        {-1, TKtRange::Invalid(), TKtRange::Invalid(), -1},
    };
    for (const Row &r : Rows) {
        EXPECT_EQ(M().Lyric_GetAttachIndexRangeFromVerseBufferIndex(r.Verse), r.Attach) << r.Verse;
        EXPECT_EQ(M().Lyric_GetBasicIndexRangeFromVerseBufferIndex(r.Verse), r.Basic) << r.Verse;
        EXPECT_EQ(M().Lyric_GetBasicIndexOfVerseStart(r.Verse), r.Start) << r.Verse;
        // Only the pointer tells an unplaced verse from a missing one: index 3 gives a buffer, 4
        // and -1 give null.
        EXPECT_EQ(M().Lyric_GetVerseBufferPtrFromVerseBufferIndex(r.Verse) != nullptr,
                  r.Verse >= 0 && r.Verse < 4);
    }
    EXPECT_EQ(M().Lyric_GetVerseBufferPtrFromVerseBufferIndex(1)->LyricsArray.size(), 2u);

    // Attach index -> (verse, position in the verse); a barline's index and missing ones are no lyric.
    const std::tuple<int32_t, int32_t, int32_t> Lyrics[] = {
        {0, 0, 0}, {5, 1, 1}, {8, 2, 2}, {9, -1, -1}, {-1, -1, -1}};
    // The position is the attach index less the verse's first one: symbol 8 in verse 2, which
    // begins at 6, is at position 2.
    for (const auto &[a, Verse, Pos] : Lyrics) {
        EXPECT_EQ(M().Lyric_GetVerseBufferIndexFromAttachIndex(a), Verse) << a;
        EXPECT_EQ(M().Lyric_GetVerseBufferPosFromAttachIndex(a), Pos) << a;
        // For the rows without a lyric, Verse is -1, so this expects null from both calls.
        EXPECT_EQ(M().Lyric_GetVerseBufferPtrFromAttachIndex(a),
                  M().Lyric_GetVerseBufferPtrFromVerseBufferIndex(Verse));
    }

    int32_t VerseCount = -1, LyricCount = -1;
    // Both outputs start at -1 so that a call which leaves them unwritten fails. The 9 lyrics are
    // 4 + 2 + 3.
    M().Lyric_GetInfo(VerseCount, LyricCount);
    EXPECT_EQ(VerseCount, 3) << "the verse that placed nothing does not count";
    EXPECT_EQ(LyricCount, 9);
}

TEST_F(StaggeredVersesTest, AVerseLiesBeforeAfterOrOverBasicIndexes) {
    // Verse 1 covers basic 2-3.
    using TQuery = bool (TVek4SimpleBuffer::*)(int32_t, int32_t) const;
    struct Row {
        const char *Name;
        TQuery Query;
        int32_t Index;
        bool bYes;
    };
    // Each query is asked on both sides of its boundary. Verse 1 begins at 2, so it is after index
    // 1 but not after 2; it ends at 3, so it is before 4 but not before 3.
    const Row ByIndex[] = {
        {"after", &TVek4SimpleBuffer::Lyric_VerseIsAfterBasicIndex, 1, true},
        {"after", &TVek4SimpleBuffer::Lyric_VerseIsAfterBasicIndex, 2, false},
        {"before", &TVek4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex, 4, true},
        {"before", &TVek4SimpleBuffer::Lyric_VerseIsBeforeBasicIndex, 3, false},
        {"include", &TVek4SimpleBuffer::Lyric_VerseIsIncludeBasicIndex, 3, true},
        {"include", &TVek4SimpleBuffer::Lyric_VerseIsIncludeBasicIndex, 4, false},
        {"starts", &TVek4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex, 2, true},
        {"starts", &TVek4SimpleBuffer::Lyric_VerseIsStartFromBasicIndex, 3, false},
    };
    for (const Row &r : ByIndex) {
        EXPECT_EQ((M().*r.Query)(1, r.Index), r.bYes) << r.Name << " " << r.Index;
        // A verse without basic range is nowhere.
        EXPECT_FALSE((M().*r.Query)(3, r.Index)) << r.Name << " " << r.Index;
    }

    // Before and after describe where the verse lies, seen from the range. bInclude means the
    // verse covers the whole range, bHoldsVerse the reverse, that the range covers the whole
    // verse.
    struct RangeRow {
        TKtRange Range;
        bool bAfter, bBefore, bInclude, bIntersects, bHoldsVerse;
    };
    // Range 0-2 shares only note 2 with the verse, so it intersects and nothing more. Range 3-3
    // lies within the verse, 1-4 encloses it, and 2-3 equals it, so both inclusions hold. The
    // empty range at 2 answers false throughout, although its start lies inside the verse.
    const RangeRow ByRange[] = {
        {TKtRange::Create2(0, 1), true, false, false, false, false},
        {TKtRange::Create2(0, 2), false, false, false, true, false},
        {TKtRange::Create2(2, 3), false, false, true, true, true},
        {TKtRange::Create2(3, 3), false, false, true, true, false},
        {TKtRange::Create2(1, 4), false, false, false, true, true},
        {TKtRange::Create2(4, 9), false, true, false, false, false},
        {TKtRange::Create(2, 0), false, false, false, false, false},
        {TKtRange::Invalid(), false, false, false, false, false},
    };
    for (const RangeRow &r : ByRange) {
        const std::string At = std::to_string(r.Range.StartIndex) + "+" + std::to_string(r.Range.Length);
        EXPECT_EQ(M().Lyric_VerseIsAfterBasicIndexRange(1, r.Range), r.bAfter) << At;
        EXPECT_EQ(M().Lyric_VerseIsBeforeBasicIndexRange(1, r.Range), r.bBefore) << At;
        EXPECT_EQ(M().Lyric_VerseIsIncludeBasicIndexRange(1, r.Range), r.bInclude) << At;
        EXPECT_EQ(M().Lyric_VerseIntersectsWithBasicIndexRange(1, r.Range), r.bIntersects) << At;
        // The arguments are swapped here: range first, then verse.
        EXPECT_EQ(M().Lyric_BasicIndexRangeIsIncludeVerse(r.Range, 1), r.bHoldsVerse) << At;
        EXPECT_FALSE(M().Lyric_VerseIntersectsWithBasicIndexRange(3, r.Range)) << At;
        EXPECT_FALSE(M().Lyric_BasicIndexRangeIsIncludeVerse(r.Range, 3)) << At;
    }
}

TEST_F(StaggeredVersesTest, VersesOverStartingAtAndInsideBasicIndexes) {
    // Over lists the verses whose basic range holds the index, Starting those whose range begins
    // there. bFree is true when Over is empty, and bStartOrFree when Over is empty or Starting is
    // not.
    struct Row {
        int32_t Index;
        TVerses Over, Starting;
        bool bFree, bStartOrFree;
    };
    // Index 3 is covered but starts nothing, so it is neither free nor a start. The barline at 4,
    // the note without lyrics at 8 and the missing index -1 all count as free.
    const Row Rows[] = {
        {0, {0}, {0}, false, true}, {2, {0, 1}, {1}, false, true}, {3, {0, 1}, {}, false, false},
        {4, {}, {}, true, true},    {5, {2}, {2}, false, true},    {6, {2}, {}, false, false},
        {8, {}, {}, true, true},    {-1, {}, {}, true, true},
    };
    for (const Row &r : Rows) {
        EXPECT_EQ(M().Lyric_GetVerseArray_IncludeBasicIndex(r.Index), r.Over) << r.Index;
        EXPECT_EQ(M().Lyric_GetVerseCount_IncludeBasicIndex(r.Index), int32_t(r.Over.size())) << r.Index;
        EXPECT_EQ(M().Lyric_GetVerseArrayFromStartNote(r.Index), r.Starting) << r.Index;
        EXPECT_EQ(M().Lyric_GetVerseCountFromStartNote(r.Index), int32_t(r.Starting.size())) << r.Index;
        EXPECT_EQ(M().Lyric_BasicIndexIsNotIncludeVerse(r.Index), r.bFree) << r.Index;
        EXPECT_EQ(M().Lyric_IsVerseStartOrFree_FromBasicIndex(r.Index), r.bStartOrFree) << r.Index;
    }
    // A verse must lie wholly inside the range to be listed. Range 2-9 loses verse 0, which begins
    // at 0; range 3-6 loses verse 1, which begins at 2, and verse 2, which ends at 7.
    EXPECT_EQ(M().Lyric_GetVerseArray_IncludedByBasicIndexRange(TKtRange::Create2(0, 3)), (TVerses{0, 1}));
    EXPECT_EQ(M().Lyric_GetVerseArray_IncludedByBasicIndexRange(TKtRange::Create2(2, 9)), (TVerses{1, 2}));
    EXPECT_EQ(M().Lyric_GetVerseArray_IncludedByBasicIndexRange(TKtRange::Create2(3, 6)), TVerses{});
    EXPECT_EQ(M().Lyric_GetVerseArray_IncludedByBasicIndexRange(TKtRange::Invalid()), TVerses{});
}

TEST_F(StaggeredVersesTest, FirstLyricsFromANoteAndOnALine) {
    // The given note itself counts: verse 0 from note 2 gives symbol 2. A start ahead of the verse
    // finds its first symbol, as verse 2 from 0 gives 6, but a start outside the score gives -1
    // even when the verse lies ahead, as with verse 1 from -1.
    const std::tuple<int32_t, int32_t, int32_t> AfterNote[] = {
        {0, 2, 2}, {0, 4, -1}, {2, 0, 6}, {1, 3, 5}, {1, -1, -1}, {1, 10, -1}, {3, 0, -1},
    };
    for (const auto &[Verse, From, Lyric] : AfterNote)
        EXPECT_EQ(M().Lyric_GetFirstLyricAfterNote(Verse, From), Lyric) << Verse << " from " << From;

    const std::tuple<int32_t, int32_t, int32_t> OnLine[] = {
        {0, 0, 0}, {0, 1, 4}, {0, 2, 6}, {0, 3, -1}, {1, 0, -1}};
    for (const auto &[Line, Number, Lyric] : OnLine)
        EXPECT_EQ(M().Lyric_GetFirstLyric(Line, Number), Lyric) << "line " << Line << " verse " << Number;
}

TEST_F(StaggeredVersesTest, VerseNumbersAndSongs) {
    // A verse number range is a zero-based start and a length, so the text written as W2 has start
    // 1 and length 1.
    EXPECT_EQ(M().Lyric_GetVerseNumberRangeFromVerseBufferIndex(1), TKtRange::Create(1, 1));
    EXPECT_EQ(M().Lyric_GetVerseNumberRangeFromAttachIndex(7), TKtRange::Create(2, 1));
    EXPECT_EQ(M().Lyric_GetVerseNumberRangeFromAttachIndex(-1), TKtRange::Invalid());
    EXPECT_EQ(M().Lyric_GetVerseNumberRangeFromVerseBufferIndex(9), TKtRange::Invalid());
    // Over the verses that start in the range; the verse that placed nothing starts nowhere.
    const std::pair<TKtRange, TKtRange> Hulls[] = {
        {TKtRange::Create2(0, 1), TKtRange::Create(0, 1)}, {TKtRange::Create2(2, 5), TKtRange::Create(1, 2)},
        {TKtRange::Create2(0, 9), TKtRange::Create(0, 3)}, {TKtRange::Create2(8, 9), TKtRange::Invalid()},
        {TKtRange::Invalid(), TKtRange::Invalid()},
    };
    // Only the start of a verse matters: range 2-5 takes in the starts at 2 and 5, giving numbers
    // 1 to 2, though verse 0 also sounds at 2 and 3.
    for (const auto &[Starts, Numbers] : Hulls)
        EXPECT_EQ(M().Lyric_GetVerseNumberRange(Starts), Numbers)
            << Starts.StartIndex << "+" << Starts.Length;
    EXPECT_EQ(M().Lyric_GetVerseNumberRange(), TKtRange::Create(0, 3));

    EXPECT_EQ(M().SectionInfo_IndexOf_FromLyricVerseIndex(2), 0);
    EXPECT_EQ(M().SectionInfo_IndexOf_FromLyricVerseIndex(3), -1);
    // Two songs split at the barline: verse 2 lies in the second; split inside verse 0, it lies in none.
    s->Model->SectionInfoArray.assign(2, TrecVek4SectionInfoItem());
    // The ranges are replaced in place without rebuilding the score, and the query must answer
    // from the new ones at once.
    s->Model->SectionInfoArray[0].BasicIndexRange = TKtRange::Create2(0, 4);
    s->Model->SectionInfoArray[1].BasicIndexRange = TKtRange::Create2(5, 9);
    EXPECT_EQ(M().SectionInfo_IndexOf_FromLyricVerseIndex(1), 0);
    EXPECT_EQ(M().SectionInfo_IndexOf_FromLyricVerseIndex(2), 1);
    // Verse 0 covers 0-3, so neither 0-1 nor 2-9 holds it whole, and a song is given only for a
    // verse that fits entirely.
    s->Model->SectionInfoArray[0].BasicIndexRange = TKtRange::Create2(0, 1);
    s->Model->SectionInfoArray[1].BasicIndexRange = TKtRange::Create2(2, 9);
    EXPECT_EQ(M().SectionInfo_IndexOf_FromLyricVerseIndex(0), -1);
}

TEST_F(StaggeredVersesTest, SyllablesOfAVerseFoundByNote) {
    // Addresses are compared, so the result must be the element inside the verse's own array, not
    // an equal copy.
    EXPECT_EQ(M().Lyric_GetParseInfoPtrFromAttachIndex(5),
              &M().Lyric_GetVerseBufferPtrFromVerseBufferIndex(1)->LyricsArray[1]);
    EXPECT_EQ(M().Lyric_GetParseInfoPtrFromAttachIndex(9), nullptr);
    // 99 is no verse of this score, so the checks below show that the output is written. It is set
    // even when the answer is false: symbol 5 reports verse 1 without being its start, and a
    // missing symbol resets it to -1.
    int32_t Verse = 99;
    EXPECT_TRUE(M().Lyric_IsVerseStart_FromAttachIndex(4, Verse));
    EXPECT_EQ(Verse, 1);
    EXPECT_FALSE(M().Lyric_IsVerseStart_FromAttachIndex(5, Verse));
    EXPECT_EQ(Verse, 1);
    EXPECT_FALSE(M().Lyric_IsVerseStart_FromAttachIndex(-1, Verse));
    EXPECT_EQ(Verse, -1);
    EXPECT_EQ(M().Lyric_GetAttachIndexRange(), TKtRange::Create2(0, 8));

    // At, Prev and Next are attach indexes. Prev and Next look strictly before and after the note,
    // within the one verse.
    struct Row {
        int32_t Verse, Note, At, Prev, Next;
    };
    // The note need not carry a lyric: from the barline at 4, verse 1 finds 5 behind it and verse
    // 2 finds 6 ahead.
    const Row Rows[] = {
        {1, 3, 5, 4, -1},  {1, 2, 4, -1, 5},  {1, 4, -1, 5, -1},  {0, 1, 1, 0, 2},
        {2, 4, -1, -1, 6}, {2, 9, -1, 8, -1}, {3, 5, -1, -1, -1},
    };
    for (const Row &r : Rows) {
        EXPECT_EQ(M().Lyric_Find(r.Verse, r.Note), r.At) << r.Verse << " at " << r.Note;
        EXPECT_EQ(M().Lyric_FindPrev(r.Verse, r.Note), r.Prev) << r.Verse << " before " << r.Note;
        EXPECT_EQ(M().Lyric_FindNext(r.Verse, r.Note), r.Next) << r.Verse << " after " << r.Note;
    }

    // Notes counted from the score's start, and the notes strictly between two symbols.
    const std::pair<int32_t, int32_t> NoteIndexes[] = {{0, 0}, {3, 3}, {4, 3}, {5, 4}, {99, 7}, {-1, -1}};
    // A barline takes the number of the note before it, so 4 gives 3 and the next note gives 4. An
    // index past the end gives the last note, 7.
    for (const auto &[Index, NoteIndex] : NoteIndexes)
        EXPECT_EQ(M().Lyrics_GetNoteIndex(Index), NoteIndex) << Index;
    const std::tuple<int32_t, int32_t, int32_t> Skips[] = {{0, 3, 2}, {3, 5, 0}, {3, 3, -1}, {5, 3, -2}};
    // The result is the difference of the note indexes less one. From 0 to 3 that is 2; from 3 to
    // 5 it is 4 - 3 - 1 = 0, as the barline is not counted; equal or reversed ends go negative.
    for (const auto &[From, To, Skip] : Skips)
        EXPECT_EQ(M().Lyrics_GetSkipNoteCount(From, To), Skip) << From << ".." << To;
}

TEST_F(StaggeredVersesTest, VersesByRangeNumberAndStart) {
    struct Row {
        TKtRange Range;
        int32_t Number;
        TVerses Verses;
    };
    // Touching the range is enough here, unlike in the IncludedByBasicIndexRange query: 3-5 meets
    // the ends of verses 0 and 1 and the start of verse 2. A number of -1 applies no filter.
    const Row Rows[] = {
        {TKtRange::Create2(0, 9), -1, {0, 1, 2}}, {TKtRange::Create2(3, 5), -1, {0, 1, 2}},
        {TKtRange::Create2(4, 4), -1, {}},        {TKtRange::Create2(0, 9), 1, {1}},
        {TKtRange::Create2(0, 1), 1, {}},         {TKtRange::Invalid(), -1, {}},
    };
    for (const Row &r : Rows)
        EXPECT_EQ(M().Lyric_GetVerseArray(r.Range, r.Number), r.Verses)
            << r.Range.StartIndex << "+" << r.Range.Length << " verse " << r.Number;

    // A verse is listed when it starts at or after the note. From 6 there is none, because verse 2
    // started at 5, although it still has symbols on 6 and 7. The second argument filters by verse
    // number, with -1 for no filter.
    EXPECT_EQ(M().Lyric_GetVerseArray_AfterNote(2, -1), (TVerses{1, 2}));
    EXPECT_EQ(M().Lyric_GetVerseArray_AfterNote(1, 2), (TVerses{2}));
    EXPECT_EQ(M().Lyric_GetVerseArray_AfterNote(6, -1), TVerses{});
    EXPECT_EQ(M().Lyric_GetCompoundVerseArray(), TVerses{});

    // Range 5-9 meets only verse 2 and gives 1, so the count does not run from the first verse
    // number up to the one found.
    const std::pair<TKtRange, int32_t> Lines[] = {
        {TKtRange::Create2(0, 1), 1}, {TKtRange::Create2(3, 5), 3}, {TKtRange::Create2(5, 9), 1},
        {TKtRange::Create2(4, 4), 0}, {TKtRange::Invalid(), 0},
    };
    for (const auto &[Range, Count] : Lines)
        EXPECT_EQ(M().GetLyricVerseCountFromBasicIndexRange(Range), Count)
            << Range.StartIndex << "+" << Range.Length;
}

// The verse's overall range runs across the Return at 2, which has no lyric; the per-line query
// cuts it into the part on each line.
TEST_F(EngineQueryTest, AVersePartOnEachLine) {
    // basic 0 1 2 | 3 4 5: "a b" on line 0, "c d" on line 1.
    TBuiltScore b(QStringLiteral(".Voice\r1 2 $\r3 4 $\r.Words\rW1: a b c d\r"));
    const TVek4SimpleBuffer &M = *b.Model;
    ASSERT_EQ(M.Line_GetBasicIndexRange(1), TKtRange::Create2(3, 5));
    ASSERT_EQ(M.Lyric_GetBasicIndexRangeFromVerseBufferIndex(0), TKtRange::Create2(0, 4));
    struct Row {
        int32_t Line;
        bool bOnLine;
        TKtRange Positions, Attach, Basic;
    };
    const Row Rows[] = {
        {0, true, TKtRange::Create2(0, 1), TKtRange::Create2(0, 1), TKtRange::Create2(0, 1)},
        {1, true, TKtRange::Create2(2, 3), TKtRange::Create2(2, 3), TKtRange::Create2(3, 4)},
        {2, false, TKtRange::Invalid(), TKtRange::Invalid(), TKtRange::Invalid()},
    };
    for (const Row &r : Rows) {
        TKtRange P, A, B;
        EXPECT_EQ(M.Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, r.Line, P, A, B), r.bOnLine)
            << r.Line;
        EXPECT_EQ(P, r.Positions) << r.Line;
        EXPECT_EQ(A, r.Attach) << r.Line;
        EXPECT_EQ(B, r.Basic) << r.Line;
    }
    TKtRange P, A, B;
    // Verse 1 does not exist in this score, so the query fails even for a line that has lyrics.
    EXPECT_FALSE(M.Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(1, 0, P, A, B));
    EXPECT_EQ(M.Lyric_GetFirstLyric(1, 0), 2);
}

// The verses fixture: "la" x4 as verse 1, "li" x4 as verses 1 and 2 together, "lo" x2 as verse 4, all
// from note 0.
TEST_F(EngineQueryTest, ACompoundVerseStandsForSeveralVerseNumbers) {
    auto v = Build("verses.vekabc");
    const TVek4SimpleBuffer &M = *v->Model;
    ASSERT_EQ(M.Lyric_GetVerseBufferCount(), 3);
    const TrecVek4ABCSectionCalcInfo_Lyrics *Calc = M.Lyric_GetSectionCalcInfoPtr();
    ASSERT_NE(Calc, nullptr);
    // Three texts give a total of 4, so this is not the number of buffers. The compound list holds
    // buffer indexes, here that of the "li" text.
    EXPECT_EQ(Calc->TotalVerseCount, 4);
    EXPECT_EQ(Calc->CompoundVerseArray, TVerses{1});

    EXPECT_EQ(M.Lyric_GetVerseNumberRangeFromVerseBufferIndex(1), TKtRange::Create(0, 2));
    EXPECT_EQ(M.Lyric_GetVerseNumberRangeFromVerseBufferIndex(2), TKtRange::Create(3, 1));
    // The numbers in use are 0, 0-1 and 3. The range spans from the lowest to the highest, so
    // number 2 lies inside it though no text carries it.
    EXPECT_EQ(M.Lyric_GetVerseNumberRange(), TKtRange::Create(0, 4));
    EXPECT_EQ(M.Lyric_GetVerseArrayFromStartNote(0), (TVerses{0, 1, 2}));
    EXPECT_EQ(M.Lyric_GetCompoundVerseArray(), TVerses{1});
    // All three texts meet note 0 and their numbers span 0 to 3, hence 4. On notes 2-3 only "la"
    // and "li" remain, spanning 0 to 1: the shared number 0 is not counted twice.
    EXPECT_EQ(M.GetLyricVerseCountFromBasicIndexRange(TKtRange::Create2(0, 0)), 4);
    EXPECT_EQ(M.GetLyricVerseCountFromBasicIndexRange(TKtRange::Create2(2, 3)), 2) << "verses 1 and 2 only";
    EXPECT_EQ(M.Lyric_GetVerseArray_IncludeBasicIndex(2), (TVerses{0, 1}));
    // Verse line 1 only has lyrics of the compound text, which the line's first plain lyric skips.
    EXPECT_EQ(M.Lyric_GetFirstLyric(0, 0), 0);
    // "li" also stands for number 1, yet no plain text does, so the answer is -1 even though the
    // line has symbols for that number.
    EXPECT_EQ(M.Lyric_GetFirstLyric(0, 1), -1);
    // The query takes a verse number, the expected side a buffer index: number 3 belongs to the
    // "lo" text in buffer 2, so the two must not be interchanged.
    EXPECT_EQ(M.Lyric_GetFirstLyric(0, 3), M.Lyric_GetAttachIndexRangeFromVerseBufferIndex(2).StartIndex);
}
