// The syllable commands through their table entries: a dragged syllable dropped with Shift, Alt or no
// key, the prefix menu and its choices, punctuation, the join of verse entries with its message, and the
// commands whose plans change nothing recording no undo step.

#include "LyricCommandsTest.h"

namespace {
// Basic symbols: notes 0-3, barline 4, notes 5-8, Return 9.
QString Doc(const char *AWords) {
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Words\r") + QString::fromUtf8(AWords);
}
} // namespace

class LyricSyllableCommandsTest : public LyricCommandsTest {
protected:
    bool Drop(int32_t ANote, TShiftState AKeys) {
        return Run("Operation_Drag_MovingLyric_Highlight", CommandArgs_I(ANote, AKeys.ToInteger()));
    }
};

TEST_F(LyricSyllableCommandsTest, ShiftDropJoinsOnlyOnThePreviousSyllablesNote) {
    const QString Text = Doc("W1: la li lo lu\r");
    // To the right, and onto a note that is not the previous syllable's: the syllable goes back.
    for (int32_t Note : {3, 0}) {
        Open(Text);
        HighlightLyric(0, 2);
        Host->Calls.clear();
        EXPECT_FALSE(Drop(Note, TShiftState({ssShift}))) << Note;
        ExpectUnchanged(Text);
        EXPECT_TRUE(Host->Calls.contains(QStringLiteral("Redraw(0)"))) << Note;
    }
    Open(Text);
    HighlightLyric(0, 2);
    EXPECT_TRUE(Drop(1, TShiftState({ssShift})));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la {[l_i_ _l_o_]} lu");
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(Host->GetHighlight().AttachIndex, Lyric(0, 1));
    // The first syllable of a verse has none before it.
    Open(Text);
    HighlightLyric(0, 0);
    EXPECT_FALSE(Drop(0, TShiftState({ssShift})));
}

TEST_F(LyricSyllableCommandsTest, DropMovesTheRestOfTheVerseAndAltReflowsInOneStep) {
    // "lo" dropped two notes on: the marks before it grow, the later syllables follow.
    const QString Text = Doc("W1: la li lo lu\r");
    Open(Text);
    HighlightLyric(0, 2);
    EXPECT_TRUE(Drop(5, TShiftState()));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li// lo lu");
    EXPECT_EQ(Host->UndoCount(), 1);
    // With Alt the verse re-flows from the dropped syllable on as well, and one undo step restores all.
    Open(Doc("W1: la li lo/ lu\r"));
    HighlightLyric(0, 1);
    EXPECT_TRUE(Drop(2, TShiftState({ssAlt})));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la/ li lo lu");
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(LyricWords(Host->TextAfterUndo()), "W1: la li lo/ lu");
    // A drop on no note changes nothing.
    Open(Text);
    HighlightLyric(0, 2);
    EXPECT_FALSE(Drop(4, TShiftState()));
    ExpectUnchanged(Text);
}

TEST_F(LyricSyllableCommandsTest, PrefixMenuOffersPrefixesAndSetsOrClearsThem) {
    const QString Text = Doc("W1: la {(男)[li]} {(领)[lo]} lu\r");
    Open(Text);
    HighlightLyric(0, 1);
    EXPECT_TRUE(Run("Operation_Lyric_AddPrefix_Highlight"));
    EXPECT_EQ(Host->Prompts().last(), QStringLiteral("?Menu: prefix (男) (女) (合) (齐) (独) (伴) (领)"));
    EXPECT_EQ(Host->LyricPrefixMenuRect, Host->Model().Attach_GetSymbolBounds_RectAtPage(Lyric(0, 1)));
    // "删除前缀" sets an empty prefix.
    EXPECT_TRUE(Commands->Operation_Lyric_SetPrefix_Highlight(QString()));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li {(领)[lo]} lu");
    EXPECT_EQ(Host->UndoCount(), 1);
    // A prefix the words syntax cannot hold is refused.
    Open(Text);
    HighlightLyric(0, 0);
    EXPECT_FALSE(Commands->Operation_Lyric_SetPrefix_Highlight(QStringLiteral("}")));
    ExpectUnchanged(Text);
    // No lyric highlighted: the reason is shown, no menu.
    Open(Text);
    Host->EditMode = emExtend;
    EXPECT_FALSE(Run("Operation_Lyric_AddPrefix_Highlight"));
    EXPECT_EQ(Host->Prompts(),
              QStringList{QStringLiteral("?Message: 此操作要求必须先点击高亮要操作的歌词.")});
}

TEST_F(LyricSyllableCommandsTest, PunctuationOfTheHighlightedSyllable) {
    Open(Doc("W1: 春 风 吹\r"));
    HighlightLyric(0, 1);
    EXPECT_TRUE(Run("Operation_Lyric_AddBiaoDian_Highlight", CommandArgs_I(1)));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: 春 风， 吹");
    EXPECT_TRUE(Run("Operation_Lyric_AddBiaoDian_Highlight", CommandArgs_I(0)));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: 春 风 吹");
    EXPECT_EQ(Host->UndoCount(), 2);
}

TEST_F(LyricSyllableCommandsTest, JoiningVerseEntriesTellsTheOutcome) {
    const QString Pieces = Doc("W1: la la\rW1@2,2: li li\r");
    Open(Pieces);
    Host->PutCaret(0, false);
    EXPECT_TRUE(Run("Operation_MergeAllLyricVerses"));
    EXPECT_EQ(LyricWords(Host->Text()), "W1@1,1:|la la///|li li");
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Message: 合并歌词段落: 操作成功.")});
    const QString One = Doc("W1: la la\r");
    Open(One);
    Host->PutCaret(0, false);
    EXPECT_FALSE(Run("Operation_MergeAllLyricVerses"));
    ExpectUnchanged(One);
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Message: 合并歌词段落: 操作失败.")});
}

// Plans that change nothing record no undo step: a verse already in shape, a move whose skip cannot be
// planned, a join at a verse's first syllable.
TEST_F(LyricSyllableCommandsTest, NothingPlannedNothingRecorded) {
    const QString Text = Doc("W1: la li lo lu\r");
    Open(Text);
    EXPECT_FALSE(Run("Operation_ReformatLyricsVerseFromPos_StandardMode", CommandArgs_I(Lyric(0, 0))));
    EXPECT_FALSE(Run("Operation_MergeLyric", CommandArgs_I(Lyric(0, 0))));
    TVek4CommandArgs Left = CommandArgs_I(Lyric(0, 2));
    Left.B[0] = true;
    EXPECT_FALSE(Run("Operation_MoveLyrics", Left)) << "no skip marks to take away";
    ExpectUnchanged(Text);
    // The double click's join and move.
    EXPECT_TRUE(Run("Operation_MergeLyric", CommandArgs_I(Lyric(0, 3))));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la li {[l_o_ _l_u_]}");
    EXPECT_TRUE(Run("Operation_MoveLyrics", CommandArgs_I(Lyric(0, 1))));
    EXPECT_EQ(LyricWords(Host->Text()), "W1: la/ li {[l_o_ _l_u_]}");
}

TEST_F(LyricSyllableCommandsTest, SlursFittedAfterTheHint) {
    Open(Doc("W1: la/ li lo\r"));
    Host->Answers = {false};
    EXPECT_FALSE(Run("Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse"));
    EXPECT_EQ(Host->UndoCount(), 0);
    Host->Answers = {true};
    EXPECT_TRUE(Run("Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse"));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("(1 2) 3 4")));
    EXPECT_EQ(Host->UndoCount(), 1);
}
