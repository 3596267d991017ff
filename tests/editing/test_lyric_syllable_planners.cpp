// Syllables across a verse: joining a syllable into the one before it, joining the entries of one verse
// number, re-computing skip marks, choosing the syllable to edit by direction, and the slurs that fit the
// first verse's melismas.

#include "EditHarness.h"
#include "LyricWordsText.h"

#include "Vek4.Buffer.SimpleBuffer.LyricSyllables.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
// Three lines of two measures: notes 0-3, barline 4, notes 5-8, Return 9 (measures 1 and 2); notes 10-13,
// barline 14, notes 15-18, Return 19 (measures 3, 4); notes 20-23, barline 24, notes 25-28, Return 29.
QString ThreeLines(const char *AWords) {
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r2 3 4 5 | 6 7 1 2 $\r3 4 5 6 | 7 1 2 3 $\r.Words\r") +
           QString::fromUtf8(AWords);
}
} // namespace

class LyricSyllablePlannersTest : public EditHarnessTest {
protected:
    int32_t Syllable(int32_t AVerse, int32_t APos) {
        return Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex + APos;
    }
    void HighlightAttach(int32_t AAttach) {
        TrecVek4Highlight H;
        H.InitializeToAttach(AAttach);
        Model().Highlight_Set(H);
    }
};

// Entries of verse 1 typed line by line become one verse; each absorbed part's last syllable skips the
// notes up to the next part. The run ends at a compound entry and at a locked one.
TEST_F(LyricSyllablePlannersTest, VerseEntriesOfOneNumberJoin) {
    struct TCase {
        const char *Name;
        const char *Words;
        bool bMerged;
        std::string After;
    } const Cases[] = {
        {"three entries on three lines", "W1: la la la\rW1@3,1: li li li li\rW1@5,2: lo lo\rW2: ka ka\r",
         true, "W1@1,1:|la la la/////|li li li li/////|lo lo|W2: ka ka"},
        {"a compound entry stops the run", "W1: la la la\rW1@3,1: li li\rW1-2@5,1: lo lo\rW1@5,3: lu\r", true,
         "W1@1,1:|la la la/////|li li|W1-2@5,1: lo lo|W1@5,3: lu"},
        {"a single entry before the compound one does not join",
         "W1: la la\rW1-2@3,1: li li\rW1@5,1: lo lo\r", false, ""},
        {"a locked entry stops the run", "W1: la la\rW1(False,True,2)@3,1: li li\rW1@5,1: lo\r", false, ""},
    };
    for (const TCase &C : Cases) {
        Load(ThreeLines(C.Words));
        const TEditOutcome R = Plan("CanMergeAllVerses_Range", {0, 29});
        EXPECT_EQ(R.Plan.bResult, C.bMerged) << C.Name;
        if (!C.bMerged) continue;
        EXPECT_EQ(LyricWords(R.NewText), C.After) << C.Name;
        // The joined verse sings on the notes the entries sang on.
        ASSERT_TRUE(R.Built) << C.Name;
        EXPECT_EQ(R.Built->Model->Lyric_GetBasicIndexRangeFromVerseBufferIndex(0).StartIndex, 0) << C.Name;
        const TKtRange Joined = R.Built->Model->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0);
        EXPECT_EQ(R.Built->Model->Attach_GetBasicIndex(Joined.StartIndex + 3), 10) << C.Name;
    }
    // A range that is no basic range is refused.
    Load(ThreeLines("W1: la\rW1@3,1: li\r"));
    EXPECT_FALSE(Plan("CanMergeAllVerses_Range", {0, 40}).Plan.bResult);
}

// The joined syllable takes as many extension lines as the earlier syllable's note asks for.
TEST_F(LyricSyllablePlannersTest, JoinedSyllableUnderlinesFollowTheNote) {
    struct TCase {
        const char *Voice;
        std::string After;
    } const Cases[] = {
        {"1__ 2__ 3__ 4__ 5 $", "W1: {[春___风___]} 吹"},
        {"1_ 2_ 3_ 4_ 5 $", "W1: {[春__风__]} 吹"},
        {"1 2 3 4 $", "W1: {[春_风_]} 吹"},
    };
    for (const TCase &C : Cases) {
        Load(QStringLiteral(".Voice\r") + QLatin1String(C.Voice) +
             QStringLiteral("\r.Words\rW1: 春 风 吹\r"));
        const TEditOutcome R = Plan("Lyrics_CanMergeLyric", {Syllable(0, 1)});
        EXPECT_TRUE(R.Plan.bResult) << C.Voice;
        EXPECT_EQ(LyricWords(R.NewText), C.After) << C.Voice;
    }
    Load(QStringLiteral(".Voice\r1 2 3 4 $\r.Words\rW1: la li\rW2: ka ke\r"));
    // At a verse's first syllable, across verses, on no syllable: refused.
    for (int32_t Lyric : {Syllable(0, 0), Syllable(1, 0), -1, 99})
        EXPECT_FALSE(Plan("Lyrics_CanMergeLyric", {Lyric}).Plan.bResult) << Lyric;
    // From the highlight, which moves onto the joined syllable.
    HighlightAttach(Syllable(1, 1));
    const TEditOutcome R = Plan("Lyrics_CanMergeLyric_Highlight");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.NewHighlight.AttachIndex, Syllable(1, 0));
}

TEST_F(LyricSyllablePlannersTest, SkipMarksAreReComputedFromASyllableOn) {
    Load(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Words\rW1: la li/ lo lu\r"));
    // From "lo" on the verse is in shape: True with nothing to change.
    TEditOutcome R = Plan("CanReformatLyricsVerseFromPos", {Syllable(0, 2)});
    EXPECT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(R.Plan.TextReplaceItems.empty());
    R = Plan("CanReformatLyricsVerseFromPos", {Syllable(0, 0)});
    EXPECT_EQ(LyricWords(R.NewText), "W1: la li lo lu");
    // A slur holds the syllable over its notes.
    Load(QStringLiteral(".Voice\r1 (2 3) 4 | 5 6 7 1 $\r.Words\rW1: la li lo lu\r"));
    EXPECT_EQ(LyricWords(Plan("CanReformatLyricsVerseFromPos", {Syllable(0, 0)}).NewText),
              "W1: la li/ lo lu");
    EXPECT_FALSE(Plan("CanReformatLyricsVerseFromPos", {-1}).Plan.bResult);
}

// Two verses over two lines; verse 1's third syllable starts the second line.
TEST_F(LyricSyllablePlannersTest, SyllableToEditByDirection) {
    Load(QStringLiteral(".Voice\r1 2 | 3 4 $\r5 6 | 7 1 $\r.Words\rW1: la li lo lu ma mi\rW2: ka ke ki\r"));
    const int32_t Up = 3, Down = 4, Left = 1, Right = 2, LineStart = 9, LineEnd = 10, DocStart = 11,
                  DocEnd = 12;
    struct TCase {
        int32_t Verse, Pos, Direction;
        int32_t ToVerse, ToPos; // -1: nothing
    } const Cases[] = {
        {0, 0, Left, -1, -1},  {0, 5, Right, -1, -1}, {0, 2, Right, 0, 3},    {0, 2, Left, 0, 1},
        {1, 1, Up, 0, 1},      {0, 1, Down, 1, 1},    {0, 1, Up, -1, -1},     {0, 5, LineStart, 0, 4},
        {0, 5, LineEnd, 0, 5}, {0, 1, LineEnd, 0, 3}, {0, 3, DocStart, 0, 0}, {0, 1, DocEnd, 0, 5},
        {0, 1, 0, -1, -1},
    };
    for (const TCase &C : Cases) {
        const TEditOutcome R = Plan("_SelectLyricToEdit2", {Syllable(C.Verse, C.Pos), C.Direction});
        const int32_t Want = C.ToVerse < 0 ? -1 : Syllable(C.ToVerse, C.ToPos);
        EXPECT_EQ(R.Plan.bResult, Want >= 0) << C.Verse << "/" << C.Pos << " dir " << C.Direction;
        if (Want >= 0) EXPECT_EQ(R.Plan.NewHighlight.AttachIndex, Want) << C.Verse << "/" << C.Pos;
    }
    // The line start of a syllable of the second line is the verse's first syllable there.
    EXPECT_EQ(Model().GetLineIndexFromAttachIndex(Syllable(0, 4)), 1);
    // From the highlight.
    HighlightAttach(Syllable(1, 2));
    const TEditOutcome R = Plan("CanSelectLyricToEdit_Highlight", {Left});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.NewHighlight.AttachIndex, Syllable(1, 1));
}

TEST_F(LyricSyllablePlannersTest, SlursFitTheFirstVersesMelismas) {
    // "la" holds notes 0-1, "li" note 2 alone, "lo" notes 3, 5 and 6 across the barline; verse 2 is not
    // the first verse's and gets none.
    Load(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Words\rW1: la/ li lo// lu\rW2: ka/ ke\r"));
    const TEditOutcome R = Plan("CanAddArcToFitLyric_AllVerseIncludeFirstVerse");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.TextReplaceItems.size(), 4u) << "two slurs";
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("(1 2) 3 (4 | 5 6) 7 1"))) << EditText_Str(R.NewText);
    // A second run finds the slurs there and adds none.
    Load(R.NewText);
    EXPECT_FALSE(Plan("CanAddArcToFitLyric_AllVerseIncludeFirstVerse").Plan.bResult);
}
