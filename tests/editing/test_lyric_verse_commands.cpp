// The verse commands through their table entries: the verse editor opened on a new or an existing verse,
// what a confirmed, a cancelled or a refused edit leaves, the break and the vertical steps of extend mode,
// clearing the lyrics, the lyric options and the lyric font's size step.

#include "LyricCommandsTest.h"

#include "Vek4.ABC.SectionFonts.h"

namespace {
// Basic symbols: notes 0-3, barline 4, notes 5-8, Return 9.
QString Doc(const char *AWords) {
    // The words are appended as given, so a caller ends its verses with "\r" itself. Positions in
    // the tests below count on this fixed voice: one line of two measures with four notes in each.
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Words\r") + QString::fromUtf8(AWords);
}
// Each verse has four syllables, which take notes 0-3, so the second measure has no lyrics over
// it.
const QString TwoVerses = Doc("W1: la li lo lu\rW2: ka ke ki ku\r");
} // namespace

class LyricVerseCommandsTest : public LyricCommandsTest {};

TEST_F(LyricVerseCommandsTest, ANewVerseIsProposedBelowTheVersesOverItsNote) {
    Open(TwoVerses);
    // No LyricVerseEdit is set yet, which stands for a cancelled editor; the record it was opened
    // with can still be read from the host.
    EXPECT_FALSE(Run("Operation_AddLyricVerse", CommandArgs_I(1))) << "cancelled";
    ExpectUnchanged(TwoVerses);
    const TrecVek4FormInfo_EditLyricVerse &Opened = Host->LyricVerseOpenedWith;
    EXPECT_EQ(Opened.EditType, setAdd);
    // The record counts verse numbers from 0 and the text from 1. Verses 0 and 1 already sing on
    // note 1, so 2 is proposed, written as W3 below.
    EXPECT_EQ(Opened.Value.VertInfo.VerseNumber, 2);
    EXPECT_TRUE(Opened.Value.bAutoRightLocate);
    // Basic symbol 1 is the second note of the first measure, hence measure 1, note 2.
    EXPECT_EQ(Opened.Value.HorzLocation.ToABCText().toStdString(), "@1,2");

    Host->LyricVerseEdit = [](TrecVek4FormInfo_EditLyricVerse &I) {
        I.Value.ABCText_Lyrics = QStringLiteral("mo mu");
    };
    EXPECT_TRUE(Run("Operation_AddLyricVerse", CommandArgs_I(1)));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li lo lu|W2: ka ke ki ku|W3@1,2:|mo mu");
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(Host->TextAfterUndo(), TwoVerses);
    // The edit callback is still set, so the refusal comes from symbol 4 and not from a cancelled
    // editor.
    EXPECT_FALSE(Run("Operation_AddLyricVerse", CommandArgs_I(4))) << "a barline";

    // A verse the song cannot hold, or one without syllables, changes nothing.
    for (const char *Text : {"a b c d e f g h i", "  "}) {
        // Nine syllables from note 0 meet only eight notes. The editor is confirmed in both cases,
        // so the refusal comes after it.
        Open(TwoVerses);
        Host->LyricVerseEdit = [Text](TrecVek4FormInfo_EditLyricVerse &I) {
            I.Value.ABCText_Lyrics = QString::fromUtf8(Text);
        };
        EXPECT_FALSE(Run("Operation_AddLyricVerse", CommandArgs_I(0))) << Text;
        ExpectUnchanged(TwoVerses);
    }
}

TEST_F(LyricVerseCommandsTest, F8AsksFirstAndNeedsANote) {
    Open(TwoVerses);
    // The caret stands at the barline and the verse starts on the next note, 5, which is @2,1.
    // Neither old verse reaches that note, so the new one is W1 and not W3.
    Host->PutCaret(4, true);
    Host->Answers = {true};
    Host->LyricVerseEdit = [](TrecVek4FormInfo_EditLyricVerse &I) {
        I.Value.ABCText_Lyrics = QStringLiteral("mo");
    };
    EXPECT_TRUE(Run("Operation_AddLyricVerse_CaretOrHighlight_WithDialog"));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li lo lu|W2: ka ke ki ku|W1@2,1:|mo");
    EXPECT_EQ(Host->Prompts().first().toStdString(),
              "?Hint " + std::to_string(int(ofhtAddLyricVerse_Before)) + ": ");

    // Extend mode: the highlighted symbol must be a note.
    Open(TwoVerses);
    Host->EditMode = emExtend;
    TrecVek4Highlight H;
    H.InitializeToBasic(4);
    Host->PutHighlight(H);
    // The entry is disabled on a barline, and running it all the same shows the reason as a
    // message.
    EXPECT_FALSE(Table->CanRun(QStringLiteral("Operation_AddLyricVerse_CaretOrHighlight_WithDialog")));
    Host->Answers = {true};
    EXPECT_FALSE(Run("Operation_AddLyricVerse_CaretOrHighlight_WithDialog"));
    EXPECT_EQ(Host->Prompts().last().toStdString(),
              "?Message: 扩展模式下，要想添加歌词段落，必须先点击段首歌词对应的音符.");
    ExpectUnchanged(TwoVerses);
}

TEST_F(LyricVerseCommandsTest, EditingAVerseOpensItWithTheSyllableSelected) {
    Open(TwoVerses);
    EXPECT_FALSE(Run("DoEditLyricVerse", CommandArgs_I(Lyric(1, 1)))) << "cancelled";
    ExpectUnchanged(TwoVerses);
    EXPECT_EQ(Host->LyricVerseOpenedWith.EditType, setChange);
    EXPECT_EQ(Host->LyricVerseOpenedWith.Value.ABCText_Lyrics.toStdString(), "ka ke ki ku");
    // In "ka ke ki ku" the syllable at position 1, "ke", begins at character 3.
    EXPECT_EQ(Host->LyricVerseSelected, TKtRange::Create(3, 3));
    EXPECT_EQ(Host->LyricVerseOpenedWith.Value.VertInfo.VerseNumber, 1);

    Host->LyricVerseEdit = [](TrecVek4FormInfo_EditLyricVerse &I) {
        I.Value.ABCText_Lyrics = QStringLiteral("ka ke ki ");
    };
    EXPECT_TRUE(Run("DoEditLyricVerse", CommandArgs_I(Lyric(1, 1))));
    // The fourth syllable and the trailing blank of the typed text are gone, and the rewritten
    // header spells out its location.
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li lo lu|W2@1,1:|ka ke ki");

    // The editor's delete button, from the highlight: the verse goes and so does the highlight.
    HighlightLyric(0, 2);
    // The editor asks for removal through EditType in the same record that carries a change.
    Host->LyricVerseEdit = [](TrecVek4FormInfo_EditLyricVerse &I) { I.EditType = setRemove; };
    EXPECT_TRUE(Run("EditHighlight_LyricVerse"));
    EXPECT_EQ(LyricWords(Host->Text()), "W2@1,1:|ka ke ki");
    EXPECT_TRUE(Host->Model().Highlight_IsEmpty());
    // One step for the change and one for the removal; the cancelled run left none.
    EXPECT_EQ(Host->UndoCount(), 2);
}

TEST_F(LyricVerseCommandsTest, ExtendModeBreaksAndMovesTheHighlightedVerse) {
    Open(TwoVerses);
    HighlightLyric(1, 2);
    EXPECT_TRUE(Run("Operation_BreakHighlightLyricVerse"));
    // "ki" is on the third note of measure 1, hence @1,3. Both parts keep the number W2.
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li lo lu|W2: ka ke |W2@1,3: ki ku");
    EXPECT_TRUE(Host->Model().Highlight_IsEmpty());

    Open(TwoVerses);
    HighlightLyric(1, 0);
    TVek4CommandArgs Down;
    Down.F[0] = 0.5f;
    EXPECT_TRUE(Run("Operation_AdjustHighlightedLyricVerseVertLocation", Down));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li lo lu|W2(False,True,2.5)@1,1: ka ke ki ku");
    // From verse 1 on both verses move by 0.5: W1 from 1 to 1.5, W2 from the 2.5 just set to 3.0.
    HighlightLyric(0, 0);
    EXPECT_TRUE(Run("Operation_MoveAllLyricVersesVertPos_AfterVerseNumber_WithinOneLine_Highlight", Down));
    EXPECT_EQ(LyricWords(Host->Text()),
              "W1(False,True,1.5)@1,1: la li lo lu|W2(False,True,3.0)@1,1: ka ke ki ku");
    // Opening the text again restarted the count, so the break above is not in it.
    EXPECT_EQ(Host->UndoCount(), 2);
    // Standard mode has none of them.
    Host->EditMode = emStandard;
    EXPECT_FALSE(Run("Operation_BreakHighlightLyricVerse"));
    EXPECT_FALSE(Run("Operation_AdjustHighlightedLyricVerseVertLocation", Down));
}

TEST_F(LyricVerseCommandsTest, ClearingOptionsAndFontSize) {
    Open(TwoVerses);
    EXPECT_TRUE(Run("Operation_Cleanup_Section_Lyrics"));
    EXPECT_EQ(LyricWords(Host->Text()), "");
    // Clearing empties the section but keeps its header line.
    EXPECT_TRUE(Host->Text().contains(QStringLiteral(".Words\r")));

    Open(TwoVerses);
    EXPECT_FALSE(Run("Operation_EditOptions_Lyric")) << "cancelled";
    Host->LyricOptionsEdit = [](TrecVek4FormInfo_EditOptions_Lyric &I) { I.Value.GapBetweenLyrics = 0.5f; };
    EXPECT_TRUE(Run("Operation_EditOptions_Lyric"));
    EXPECT_FLOAT_EQ(DocOptions().Param_Lyric.GapBetweenLyrics, 0.5f);
    EXPECT_TRUE(Host->Text().contains(QStringLiteral(".Options\r"))) << Host->Text().toStdString();
    // The callback still sets 0.5, which the document already holds, so there is nothing to
    // record.
    EXPECT_FALSE(Run("Operation_EditOptions_Lyric")) << "the same options again";
    EXPECT_EQ(Host->UndoCount(), 1);

    // The size is read first, so the checks hold whatever the font starts with. False enlarges by
    // a tenth and true takes the same step back.
    const float Size = TVek4MusicFontRoleService().GetFont(fuLyric).Size;
    EXPECT_TRUE(Run("Operation_ZoomFontSize_Lyric", CommandArgs_B(false)));
    EXPECT_NEAR(TVek4MusicFontRoleService().GetFont(fuLyric).Size, Size * 1.1f, 0.01f);
    EXPECT_TRUE(Run("Operation_ZoomFontSize_Lyric", CommandArgs_B(true)));
    EXPECT_NEAR(TVek4MusicFontRoleService().GetFont(fuLyric).Size, Size, 0.01f);
    // One step for the options and one for each of the two zooms.
    EXPECT_EQ(Host->UndoCount(), 3);
}
