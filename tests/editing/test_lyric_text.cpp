// Skips between two notes, the lyric text of one verse over a range of notes, and the verse-size score
// of the rules check.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
// Basic symbols: notes 0-3, barline 4, notes 5-8, barline 9, notes 10-13, barline 14, notes 15-18,
// Return 19. Verse 1: la@0 li@1 lo@3 lu@5; verse 2: 爱@10 你@11 啊@13.
QString TwoVerseScore() {
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 $\r.Words\rW1: la li/ lo lu\r"
                          "W2@3,1: 爱 你/ 啊\r");
}
} // namespace

class LyricTextTest : public EditHarnessTest {};

TEST_F(LyricTextTest, RightLocationBetweenTwoNotes) {
    Load(TwoVerseScore());
    struct TCase {
        const char *Name;
        int32_t From, To;
        bool bOK;
        int32_t Barlines, Notes;
    } const Cases[] = {
        {"same measure: the notes between", 0, 3, true, 0, 2},
        {"neighbours", 5, 6, true, 0, 0},
        {"two measures on: the note's number in its measure", 1, 12, true, 2, 2},
        {"backwards", 3, 0, false, -1, -1},
        {"same note", 5, 5, false, -1, -1},
        {"a barline", 4, 6, false, -1, -1},
        {"past the end", 0, 40, false, -1, -1},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        int32_t Barlines = 7, Notes = 7;
        EXPECT_EQ(Model().Lyrics_GetRightLocation(C.From, C.To, Barlines, Notes), C.bOK);
        EXPECT_EQ(Barlines, C.Barlines);
        EXPECT_EQ(Notes, C.Notes);
    }
}

TEST_F(LyricTextTest, VerseTextOverARange) {
    Load(TwoVerseScore());
    struct TCase {
        int32_t First, Last, Verse;
        bool bPrefix, bOcupy;
        const char *Expected;
    } const Cases[] = {
        {0, 18, 0, true, true, "W1@1,1(True,Lyric,1.00):la li/ lo lu"},
        {7, 18, 1, true, false, "W2@1,4(False,Lyric,1.00):爱你/啊"},
        {7, 18, 1, false, false, "--爱你/啊"},
        {2, 5, 0, false, false, "-lo lu"},
        {14, 18, 0, true, true, ""},
        {0, 18, 2, true, true, ""},
        {0, 18, -1, true, true, ""},
        {18, 0, 0, true, true, ""},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Expected);
        EXPECT_EQ(Model()
                      .Lyric_GetABCText_FromBasicIndexRange(TKtRange::Create2(C.First, C.Last), C.Verse,
                                                            C.bPrefix, C.bOcupy, u'-')
                      .toStdString(),
                  C.Expected);
    }
    EXPECT_EQ(Model().Lyric_GetLyricText_FromVerseIndex(0).toStdString(), "la li lo lu ");
    EXPECT_EQ(Model().Lyric_GetLyricText_FromVerseIndex(1).toStdString(), "爱你啊");
    EXPECT_TRUE(Model().Lyric_GetLyricText_FromVerseIndex(2).isEmpty());
}

TEST_F(LyricTextTest, SyllableQueriesOfALyricSymbol) {
    Load(TwoVerseScore());
    const int32_t Li = Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex + 1;
    int32_t Verse = -2, Pos = -2;
    ASSERT_TRUE(Model().Lyric_GetVerseIndexAndBufferPosFromAttachIndex(Li, Verse, Pos));
    EXPECT_EQ(Verse, 0);
    EXPECT_EQ(Pos, 1);
    EXPECT_EQ(Model().Lyric_GetPureLyricData(Li).Text, QStringLiteral("li"));
    EXPECT_EQ(Model().Lyric_GetParseInfoFromAttachIndex(Li).RightLocation().NotesCount, 1);
    EXPECT_FALSE(Model().Lyric_GetParseInfoFromAttachIndex(-1).Header.IsValid());
    EXPECT_TRUE(Model().Lyric_GetPureLyricData(-1).Text.isEmpty());
    EXPECT_FALSE(Model().Lyric_GetVerseIndexAndBufferPosFromAttachIndex(-1, Verse, Pos));
}

TEST_F(LyricTextTest, VerseSizeScore) {
    struct TCase {
        int32_t Verses, Lyrics, Score;
    } const Cases[] = {
        {0, 0, 0},   {1, 40, 0}, // under two verses
        {2, 5, 180},             // 2.5 rounds to 2
        {2, 7, 160},             // 3.5 rounds to 4
        {2, 42, 0},              // 21 per verse: never below 0
        {3, 60, 0},  {4, 10, 180},
    };
    for (const TCase &C : Cases) {
        TrecVek4RulesCheckItem_LyricVerseSize Item;
        Item.VerseCount = C.Verses;
        Item.LyricCount = C.Lyrics;
        EXPECT_EQ(Item.GetScore(), C.Score) << C.Verses << " verses, " << C.Lyrics << " syllables";
    }
}

// A verse as the verse dialog makes it: with automatic skips typed "/" go and slurs and rests are passed.
TEST_F(LyricTextTest, VerseFromTheDialogRecord) {
    Load(QStringLiteral(".Voice\r(1 2 3) 4 | 5 6 7 1 | 0 0 5 6 $\r"));
    struct TCase {
        bool bAuto;
        const char *Typed, *Expected;
    } const Cases[] = {
        // la skips the two slurred notes after its own; the others take the next notes.
        {true, "la / li lo\rlu le", "la//li lo lu le "},
        {false, "la / li lo", "la / li lo"},
        {true, "  \r ", ""},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Typed);
        TrecVek4LyricVerseInfo Info;
        Info.SetToDefault();
        Info.bAutoRightLocate = C.bAuto;
        Info.ABCText_Lyrics = QString::fromUtf8(C.Typed);
        EXPECT_EQ(Model().Lyric_GetABCTextOfVerse(Info, true).toStdString(), C.Expected);
    }
    // Counted in barlines: from the last note of measure 2, past the rests, to the third note of measure 3.
    TrecVek4LyricVerseInfo Info;
    Info.SetToDefault();
    Info.bAutoRightLocate = true;
    Info.HorzLocation.InitializeToAbsLocate_BasicIndex(8);
    Info.ABCText_Lyrics = QStringLiteral("la li");
    TrecVek4ABCParseInfo_Lyrics_Verse Verse;
    Model().Lyric_MakeVerseParseInfo(Info, Verse);
    ASSERT_EQ(Verse.LyricsArray.size(), 2u);
    Model().Lyrics_ReformatLyricsVerse(Verse, true, true);
    EXPECT_EQ(Verse.LyricsArray[0].RightLocation().BarlinesCount, 1);
    EXPECT_EQ(Verse.LyricsArray[0].RightLocation().NotesCount, 2);
}
