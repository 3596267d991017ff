// Lyric verses follow inserted and deleted notes by the lyric lock mode; the verse planners move a
// verse start through its prefix and a later syllable through the skip marks before it.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Edit.LyricVerseLines.h"

namespace {
// Basic symbols: notes 0-3, barline 4, notes 5-8, barline 9, notes 10-13, barline 14, notes 15-18,
// Return 19. Verse 1 sings la@0 li@1 lo@3 lu@5 ("/" skips note 2); verse 2 starts at the first note of
// measure 3: ka@10 ke@11 ki@12.
const char *const TwoVerseVoice = "1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 $";
// The words section comes last, so a caller can append another section to the result, and each
// line passed in must end in "\r". The text is read as UTF-8 because one case sings Chinese
// syllables.
QString TwoVerses(const char *AWords = "W1: la li/ lo lu\rW2@3,1: ka ke ki\r") {
    return QStringLiteral(".Voice\r") + QLatin1String(TwoVerseVoice) + QStringLiteral("\r.Words\r") +
           QString::fromUtf8(AWords);
}
// The ".Words" lines of a text, joined by "|".
std::string Words(const QString &AText) {
    // The 7 skips the marker and its "\r". Everything up to the end of the text is taken, so this
    // suits only scores with no section after the words. A text without the marker gives an empty
    // string.
    const qsizetype At = AText.indexOf(QStringLiteral(".Words\r"));
    if (At < 0) return {};
    QStringList Lines = AText.mid(At + 7).split(u'\r', Qt::SkipEmptyParts);
    return Lines.join(u'|').toStdString();
}
} // namespace

// Runs planners by name on a loaded score and compares the text or the rebuilt verses they leave.
// A plan does not alter the loaded score, so several plans after one Load all start from the same
// text.
class LyricVersePlannersTest : public EditHarnessTest {
protected:
    std::string WordsAfter(TVek4LyricLockMode AMode, const char *APlanner, std::vector<int32_t> AArgs) {
        // The lock mode is a program-wide setting that the planners read, so it must be set before
        // Plan runs. It stays set afterwards.
        Edit_SetLyricLockMode(AMode);
        return Words(Plan(APlanner, std::move(AArgs)).NewText);
    }
    // The verses of the rebuilt text.
    static QStringList Verses(const TEditOutcome &R) {
        // A plan whose text was not rebuilt gives an empty list, so the comparison fails instead
        // of reading a missing model. The numbers after "@" in these lines are symbol indexes that
        // count barlines, unlike the note counts in a verse prefix.
        return R.Built ? Edit_LyricVerseLines(*R.Built->Model) : QStringList();
    }
};

// Each procedure on its own (the voice stays as it is), so the rows show what it writes.
TEST_F(LyricVersePlannersTest, LockModeMatrix) {
    // Expected under llmNo for every row. A moved start is written as a note count from measure 1:
    // verse 2 begins on the ninth note (index 10), so one note more before it gives "@1,10" and
    // one less gives "@1,8".
    const std::string Same = "W1: la li/ lo lu|W2@3,1: ka ke ki";
    struct TCase {
        const char *Name;
        const char *Planner;
        // A symbol index, or the first and last index of a range, then the change in the number of
        // notes. Barlines do not count: the range 8 to 10 holds two notes and barline 9, hence -2.
        std::vector<int32_t> Args;
        // Both modes move the start of a verse that lies after the edit, but only llmYes also
        // rewrites syllables and skip marks inside a verse. Deleting note 1 drops "li" and hands
        // its "/" to "la", because the note "li" skipped is still there and still unsung.
        std::string Yes, Auto;
    } const Cases[] = {
        {"note inserted between the verses",
         "Lyric_GetReplaceItems_WhenInsert",
         {7, 1},
         "W1: la li/ lo lu|W2@1,10: ka ke ki",
         "W1: la li/ lo lu|W2@1,10: ka ke ki"},
        {"note inserted on a skipped note inside verse 1",
         "Lyric_GetReplaceItems_WhenInsert",
         {2, 1},
         "W1: la li// lo lu|W2@1,10: ka ke ki",
         "W1: la li/ lo lu|W2@1,10: ka ke ki"},
        {"note inserted at the start of verse 1",
         "Lyric_GetReplaceItems_WhenInsert",
         {0, 1},
         "W1@1,2: la li/ lo lu|W2@1,10: ka ke ki",
         "W1@1,2: la li/ lo lu|W2@1,10: ka ke ki"},
        {"note of a syllable inside verse 1 deleted",
         "Lyric_GetReplaceItems_WhenDeleteSymbol",
         {1, -1},
         "W1: la/ lo lu|W2@1,8: ka ke ki",
         "W1: la li/ lo lu|W2@1,8: ka ke ki"},
        {"note before verse 2 deleted",
         "Lyric_GetReplaceItems_WhenDeleteSymbol",
         {7, -1},
         "W1: la li/ lo lu|W2@1,8: ka ke ki",
         "W1: la li/ lo lu|W2@1,8: ka ke ki"},
        {"range holding verse 2 whole",
         "Lyric_GetReplaceItems_WhenDeleteRange",
         {10, 12, -3},
         "W1: la li/ lo lu",
         "W1: la li/ lo lu"},
        {"range inside verse 1 with a syllable and the note it skips",
         "Lyric_GetReplaceItems_WhenDeleteRange",
         {1, 2, -2},
         "W1: la lo lu|W2@1,7: ka ke ki",
         "W1: la li/ lo lu|W2@1,7: ka ke ki"},
        {"range overlapping the start of verse 2",
         "Lyric_GetReplaceItems_WhenDeleteRange",
         {8, 10, -2},
         "W1: la li/ lo lu|W2@1,8: ke ki",
         Same},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        Load(TwoVerses());
        EXPECT_EQ(WordsAfter(llmNo, C.Planner, C.Args), Same);
        EXPECT_EQ(WordsAfter(llmYes, C.Planner, C.Args), C.Yes);
        EXPECT_EQ(WordsAfter(llmAuto, C.Planner, C.Args), C.Auto);
    }
}

// Typed and deleted for real: every syllable stays on the note it was sung on.
TEST_F(LyricVersePlannersTest, TypedNoteAndBackspaceKeepSyllablesOnTheirNotes) {
    Edit_SetLyricLockMode(llmYes);
    Load(TwoVerses());
    // False puts the caret left of symbol 2, so a typed note becomes index 2 and a backspace
    // removes note 1.
    SetCaret(2, false);
    const TEditOutcome Typed = Plan("CanInsertSymbol_PureNote_Caret", {5, 0, 0, 0});
    ASSERT_TRUE(Typed.Plan.bResult);
    // "lo" moves from 3 to 4 and "lu" from 5 to 6, which needs a second skip mark after "li".
    // Verse 2 moves from 10 to 11 through its prefix.
    EXPECT_EQ(Verses(Typed), (QStringList{"verse 0 W1 start 0: la@0 li@1 lo@4 lu@6",
                                          "verse 1 W2 start 11: ka@11 ke@12 ki@13"}));
    Load(TwoVerses());
    SetCaret(2, false);
    const TEditOutcome Back = Plan("CanDeleteBasicSymbol_Caret", {1});
    ASSERT_TRUE(Back.Plan.bResult);
    EXPECT_EQ(Words(Back.NewText), "W1: la/ lo lu|W2@1,8: ka ke ki");
    // "li" went with its note. "la" now skips index 1, "lo" sits on 2, and "lu" crosses the
    // barline, now at 3, to reach 4.
    EXPECT_EQ(Verses(Back),
              (QStringList{"verse 0 W1 start 0: la@0 lo@2 lu@4", "verse 1 W2 start 9: ka@9 ke@10 ki@11"}));
}

// Enter and a barline typed in the middle of a measure, as a new user does: the second verse was
// started a measure early, on the measure being split. Both verses and the text anchored at measure 4
// stay on their notes.
TEST_F(LyricVersePlannersTest, ReturnAndBarlineInTheMiddleOfAMeasure) {
    // The text is anchored by measure number, so a barline added earlier in the score would leave
    // "@4,1" pointing at another measure unless the planner rewrites it.
    const QString Score =
        TwoVerses("W1: la li/ lo lu\rW2@2,1: ka ke ki ko ku\r") +
        QStringLiteral(".Attachments\rText@4,1(0.00,-2.50) = Default, f, {}, [U], $FF0000FF, "
                       "False, False\r");
    struct TCase {
        int32_t Caret;
        QStringList Expected;
    } const Cases[] = {
        {2, {"verse 0 W1 start 0: la@0 li@1 lo@4 lu@6", "verse 1 W2 start 6: ka@6 ke@7 ki@8 ko@9 ku@11"}},
        {7, {"verse 0 W1 start 0: la@0 li@1 lo@3 lu@5", "verse 1 W2 start 5: ka@5 ke@6 ki@8 ko@9 ku@11"}},
    };
    // Both modes must agree here, since skip marks count notes and neither a Return nor a barline
    // is one: "li/" still reaches "lo" when the new symbol falls between them.
    for (TVek4LyricLockMode Mode : {llmAuto, llmYes})
        for (const TCase &C : Cases)
            for (const bool bReturn : {true, false}) {
                SCOPED_TRACE(testing::Message() << "mode " << int(Mode) << " caret " << C.Caret
                                                << (bReturn ? " Return" : " barline"));
                Edit_SetLyricLockMode(Mode);
                Load(Score);
                // Checks the starting positions first, so that the expected lists can be read as
                // shifts: symbols at or after the caret move up by one and those before it stay.
                ASSERT_EQ(Edit_LyricVerseLines(Model()),
                          (QStringList{"verse 0 W1 start 0: la@0 li@1 lo@3 lu@5",
                                       "verse 1 W2 start 5: ka@5 ke@6 ki@7 ko@8 ku@10"}));
                SetCaret(C.Caret, false);
                const TEditOutcome R = bReturn ? Plan("CanInsertSymbol_Return_Caret")
                                               : Plan("CanInsertSymbol_Barline_Caret", {0});
                ASSERT_TRUE(R.Plan.bResult);
                EXPECT_EQ(Verses(R), C.Expected);
                // The text stays on the first note of what was measure 4.
                ASSERT_TRUE(R.Built);
                // Stays -1 if the text was lost, which fails the check below. Lyrics are kept in
                // the same attachment list, so the loop has to filter them out.
                int32_t Host = -1;
                for (int32_t a = 0; a < R.Built->Model->Attach_GetCount(); ++a)
                    if (R.Built->Model->Attach_IsAttachments(a))
                        Host = R.Built->Model->Attach_GetBasicIndex(a);
                // The first note of measure 4 was index 15, and one symbol was inserted before it.
                EXPECT_EQ(Host, 16);
            }
}

TEST_F(LyricVersePlannersTest, MovingASyllableRewritesOnlyThePrefixOrTheSkipBeforeIt) {
    Load(TwoVerses());
    // Syllables are addressed by their index in the attachment list, so a verse's start index plus
    // n is its syllable n, counted from zero.
    const TKtRange Verse2 = Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(1);
    const TKtRange Verse1 = Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(0);
    EXPECT_EQ(Words(Plan("Lyrics_CanMoveLyrics", {Verse2.StartIndex, 1}).NewText),
              "W1: la li/ lo lu|W2@1,10: ka ke ki");
    // The extra mark after "li" carries "lo" from 3 over barline 4 to 5, and "lu" follows from 5
    // to 6 because its place is counted from "lo". Verse 2 has its own prefix and stays.
    EXPECT_EQ(Words(Plan("Lyrics_CanMoveLyrics", {Verse1.StartIndex + 2, 1}).NewText),
              "W1: la li// lo lu|W2@3,1: ka ke ki");
    EXPECT_EQ(Words(Plan("Lyrics_CanMoveLyrics", {Verse1.StartIndex + 1, -1}).NewText), Words(Text()))
        << "a syllable cannot move onto the one before it";
    // A skip would turn negative: refused.
    EXPECT_FALSE(Plan("Lyrics_CanMoveLyrics", {Verse1.StartIndex + 1, -2}).Plan.bResult);
}

TEST_F(LyricVersePlannersTest, SkipMarksGoBeforeTheBlankAndLeaveOneBlankAfterAWord) {
    struct TCase {
        const char *Words;
        // Skip is the number of marks wanted after the syllable, not a change to it: 1 turns
        // "li//" into "li/". In "li/lo" the mark is also the only separator, so removing it must
        // put a blank in its place.
        int32_t Syllable, Skip;
        std::string Expected;
    } const Cases[] = {
        {"W1: la li lo\r", 0, 1, "W1: la/ li lo"}, {"W1: la li/ lo\r", 1, 0, "W1: la li lo"},
        {"W1: la li/lo\r", 1, 0, "W1: la li lo"},  {"W1: la li// lo\r", 1, 1, "W1: la li/ lo"},
        {"W1: 爱 你/ 啊\r", 1, 0, "W1: 爱 你 啊"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Words);
        Load(TwoVerses(C.Words));
        const int32_t Lyric =
            Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex + C.Syllable;
        EXPECT_EQ(Words(Plan("Lyrics_CanChangeLyricRightLocation", {Lyric, C.Skip}).NewText), C.Expected);
    }
}

TEST_F(LyricVersePlannersTest, AVerseStartedAtABarlineMovesToTheRightNote) {
    // "@1R" is the barline closing measure 1 (index 4): it counts as the note after it.
    for (const char *Words1 : {"W1@1R: la li\r", "W1@@5: la li\r"}) {
        SCOPED_TRACE(Words1);
        Load(TwoVerses(Words1));
        EXPECT_EQ(Verses(Plan("Lyrics_CanMoveVerse_FromNoteOffset", {0, 0})),
                  QStringList{"verse 0 W1 start 5: la@5 li@6"});
        // The offset counts from the resolved note 5, not from the barline, so one step gives
        // index 6, the sixth note of the score.
        const TEditOutcome R = Plan("Lyrics_CanMoveVerse_FromNoteOffset", {0, 1});
        EXPECT_EQ(Words(R.NewText), "W1@1,6: la li");
        EXPECT_EQ(Verses(R), QStringList{"verse 0 W1 start 6: la@6 li@7"});
    }
}

TEST_F(LyricVersePlannersTest, DeletingTheFirstOrOnlySyllablesNote) {
    Load(TwoVerses("W1: la li/ lo lu\rW2@3,1: ka ke ki\rW3@4,2: xo\r"));
    // The arguments are the verse and the symbol index of the note. "ke" was on the tenth note and
    // becomes the ninth once the note of "ka" is gone. The line of verse 3 is not touched, as this
    // planner handles one verse.
    EXPECT_EQ(Words(Plan("Lyrics_CanDeleteLyric", {1, 10}).NewText),
              "W1: la li/ lo lu|W2@1,9: ke ki|W3@4,2: xo");
    // Note 16 carries the only syllable of verse 3, so the whole line goes, prefix included.
    EXPECT_EQ(Words(Plan("Lyrics_CanDeleteLyric", {2, 16}).NewText), "W1: la li/ lo lu|W2@3,1: ka ke ki");
    EXPECT_FALSE(Plan("Lyrics_CanDeleteLyric", {1, 7}).Plan.bResult) << "the verse does not reach the note";
}

// Verses the score cannot place: the note edit goes through and no syllable text is lost.
TEST_F(LyricVersePlannersTest, BadVersesPlanNothingAndLoseNoText) {
    // The score has four measures and sixteen notes, so measure 9 does not exist and the 22
    // syllables of verse 2 run past the end.
    const char *const Bad = "W1@9,1: na ne\rW2: a b c d e f g h i j k l m n o p q r s t u v\rW3: x|||||/ y\r";
    for (TVek4LyricLockMode Mode : {llmAuto, llmYes}) {
        Edit_SetLyricLockMode(Mode);
        Load(TwoVerses(Bad));
        SetCaret(3, false);
        const TEditOutcome Typed = Plan("CanInsertSymbol_PureNote_Caret", {5, 0, 0, 0});
        ASSERT_TRUE(Typed.Plan.bResult);
        EXPECT_TRUE(Typed.NewText.contains(QStringLiteral("W1@9,1: na ne")));
        // Checked from "d" on, because the note typed before index 3 may add a skip mark between
        // "c" and "d".
        EXPECT_TRUE(Typed.NewText.contains(QStringLiteral("d e f g h i j k l m n o p q r s t u v")));
        EXPECT_TRUE(Typed.NewText.contains(QStringLiteral(" y")));
        Load(TwoVerses(Bad));
        // Selects every note but not the closing Return. Only verse 1 is checked afterwards, since
        // the other verses may lose syllables along with their notes.
        SetSelection(0, 18);
        const TEditOutcome Cut = Plan("CanDeleteBasicSymbol_Selection", {});
        ASSERT_TRUE(Cut.Plan.bResult);
        EXPECT_TRUE(Cut.NewText.contains(QStringLiteral("W1@9,1: na ne")));
    }
    // Still uses the score loaded last in the loop. Verse 0 has no start note to count an offset
    // from, so the move is refused.
    EXPECT_FALSE(Plan("Lyrics_CanMoveVerse_FromNoteOffset", {0, 1}).Plan.bResult);
}

// Notes merged into grace notes or a chord: later verses move back, whatever the lock mode.
TEST_F(LyricVersePlannersTest, MergedNotesMoveTheVersesAfterThem) {
    Edit_SetLyricLockMode(llmNo);
    Load(TwoVerses());
    // With 0 all three notes leave the count, so the ninth note becomes the sixth. With 1 they
    // leave one chord behind, so it becomes the seventh.
    EXPECT_EQ(Words(Plan("ProcessLyric_WhenConvertRangeToGraceOrChord", {5, 7, 0}).NewText),
              "W1: la li/ lo lu|W2@1,6: ka ke ki");
    EXPECT_EQ(Words(Plan("ProcessLyric_WhenConvertRangeToGraceOrChord", {5, 7, 1}).NewText),
              "W1: la li/ lo lu|W2@1,7: ka ke ki");
    EXPECT_FALSE(Plan("ProcessLyric_WhenConvertRangeToGraceOrChord", {3, 5, 1}).Plan.bResult) << "a barline";
}

TEST_F(LyricVersePlannersTest, MovingAllVersesOfTheNumberAfterASyllable) {
    Load(TwoVerses("W1: la li\rW1@3,1: ka ke\rW2@3,1: xo\r"));
    const int32_t La = Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex;
    // The last argument decides whether later verses of the same number move too: with 1 the
    // second W1 line goes to the tenth note, with 0 it stays. W2 stays in both cases.
    EXPECT_EQ(Words(Plan("Lyrics_CanMoveLyrics_All_FromLyric", {La, 1, 1}).NewText),
              "W1@1,2: la li|W1@1,10: ka ke|W2@3,1: xo");
    EXPECT_EQ(Words(Plan("Lyrics_CanMoveLyrics_All_FromLyric", {La, 1, 0}).NewText),
              "W1@1,2: la li|W1@3,1: ka ke|W2@3,1: xo");
}

TEST_F(LyricVersePlannersTest, WhereANewVerseStarts) {
    Load(TwoVerses());
    SetCaret(2, false);
    EXPECT_EQ(Model().Lyric_GetBasicIndexForAddNewVerse(), 2);
    SetCaret(4, false);
    EXPECT_EQ(Model().Lyric_GetBasicIndexForAddNewVerse(), 5) << "the note after the barline";
    SetSelection(1, 2);
    EXPECT_EQ(Model().Lyric_GetBasicIndexForAddNewVerse(), -1);
    // Replaces the selection, which gives -1, with a caret that would give 0, so the 6 expected
    // below can only come from the highlight.
    Model().Selection_Set(Caret(0, false));
    TrecVek4Highlight H;
    H.InitializeToBasic(6);
    Model().Highlight_Set(H);
    EXPECT_EQ(Model().Lyric_GetBasicIndexForAddNewVerse(), 6);
}
