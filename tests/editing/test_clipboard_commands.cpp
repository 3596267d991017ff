// The clipboard commands through a scripted host.
// Correct output: a copy stores the clipboard and changes no text; every paste inserts a new copy with
// one undo step; undo leaves the clipboard alone; the lyric question comes before any refusal; a refused
// cut keeps what was copied before; a recording pasted at the caret leaves the clipboard as it was;
// continuous pasting works in extend mode only; reformatting records one undo step, and only when asked
// for real.

#include "EditCommandsTest.h"

#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"

namespace {

// A document of one voice line.
QString Voice(const char *AVoice) {
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) + QStringLiteral("\r");
}

const QString kAskLyrics = QStringLiteral("?询问: 即将进行旋律粘贴操作. 是否连同歌词一起粘贴？");
const QString kMsgPaste = QStringLiteral(
    "?Message: 欲在标准模式下粘贴基本符号，必须首先在标准模式下进行过复制或者剪切操作，并且选区必须是空的.");

class ClipBoardCommands : public EditCommandsTest {
protected:
    // Fetched through Host->Model() on each call: an edit rebuilds the model, so a reference kept
    // across a paste or a cut must not be relied on.
    const TrecVek4ClipBoardData_StandardMode &Clip() {
        return Host->Model().InternalStatus.ClipBoardData_StandardMode;
    }
};

TEST_F(ClipBoardCommands, ACopyPastesTwiceWithOneUndoStepEach) {
    OpenVoice(QStringLiteral("1 2 3 $"));
    // Basic symbols are indexed from 0 and both ends belong to the selection, so this takes "1 2",
    // two symbols.
    Select(0, 1);
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_Clipboard_Copy")));
    EXPECT_EQ(Host->UndoCount(), 0);
    // The pastes below depend on the copy dropping the selection: a standard mode paste is refused
    // while something is selected.
    EXPECT_TRUE(Host->GetSelection().IsEmpty());
    // Index 3 is the "$", and false puts the caret in front of it. Each paste adds its text with a
    // blank on either side and leaves the caret behind it: "1 2 3 " + " 1 2 " + "$", then the same
    // again before the "$".
    Host->PutCaret(3, false);
    EXPECT_TRUE(
        CheckOnlyCalcThenRun([&](bool c) { return Commands->Operation_ClipBoard_StandardMode_Paste(c); }));
    EXPECT_TRUE(Commands->Operation_ClipBoard_StandardMode_Paste());
    EXPECT_EQ(Host->Text(), Voice("1 2 3  1 2  1 2 $"));
    EXPECT_EQ(Host->UndoCount(), 2);
    // Undo steps keep text, selection and highlight: the clipboard is not part of them.
    EXPECT_EQ(Host->UndoSteps.back().Text, Host->Text());
    EXPECT_EQ(Clip().ABCText_VoiceSection, QStringLiteral("1 2"));
    EXPECT_EQ(Clip().BasicSymbolCount, 2);
}

TEST_F(ClipBoardCommands, TheLyricQuestionComesBeforeTheRefusal) {
    Open(QStringLiteral(".Voice\r1 2 3 $\r.Words\rW1: a b\r"));
    Select(0, 1);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Copy());
    ASSERT_EQ(Clip().LyricsInfoArray.size(), 1u);
    // The paste is refused because this selection is not empty. The question is answered with yes,
    // and the refusal still follows as the second prompt.
    Select(1, 2);
    Host->Answers = {true};
    EXPECT_FALSE(Commands->Operation_ClipBoard_StandardMode_Paste());
    EXPECT_EQ(Host->Prompts(), (QStringList{kAskLyrics, kMsgPaste}));
    // No lyrics on the clipboard: nothing is asked.
    Open(QStringLiteral(".Voice\r1 2 3 $\r"));
    Select(0, 1);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Copy());
    Host->PutCaretAtEnd();
    EXPECT_TRUE(Commands->Operation_ClipBoard_StandardMode_Paste());
    EXPECT_TRUE(Host->Prompts().isEmpty());
}

TEST_F(ClipBoardCommands, ARefusedCutKeepsTheOldClipboard) {
    OpenVoice(QStringLiteral("1 2 3 $"));
    Select(0, 0);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Copy());
    struct Case {
        const char *What;
        bool bSelect, bHighlight;
    };
    // A highlight standing beside a selection keeps the selection from being deleted.
    const Case Cases[] = {{"no selection", false, false}, {"cannot delete", true, true}};
    for (const Case &C : Cases) {
        // The caret alone makes the first case. The second selects "2 3" after this, so there is
        // something to copy and only the highlight stands in the way.
        Host->PutCaret(1, false);
        if (C.bSelect) Select(1, 2);
        // The three fields are the basic index, the attach index and the page symbol index, with
        // -1 for none; here the first note is highlighted.
        if (C.bHighlight) Host->PutHighlight(TrecVek4Highlight{0, -1, -1});
        EXPECT_FALSE(Commands->Operation_ClipBoard_StandardMode_Cut()) << C.What;
        // In the second case "2 3" was selected and could have been copied, so a cut has to settle
        // whether it can delete before it stores its text.
        EXPECT_EQ(Clip().ABCText_VoiceSection, QStringLiteral("1")) << C.What;
        // Without this the highlight of the last case would still stand and get the good cut below
        // refused as well.
        Host->PutHighlight(TrecVek4Highlight());
    }
    Select(1, 2);
    EXPECT_TRUE(Commands->Operation_ClipBoard_StandardMode_Cut());
    EXPECT_EQ(Host->Text(), Voice("1  $"));
    EXPECT_EQ(Clip().ABCText_VoiceSection, QStringLiteral("2 3"));
}

TEST_F(ClipBoardCommands, ARecordingGoesInAtTheCaretAndCtrlVStillPastesTheCopy) {
    OpenVoice(QStringLiteral("5 $"));
    Select(0, 0);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Copy());
    Host->PutCaret(0, true);
    EXPECT_TRUE(Commands->Operation_PasteABCText_Caret(QStringLiteral("1 2 3 4")));
    EXPECT_EQ(Host->Text(), Voice("5  1 2 3 4 $"));
    EXPECT_EQ(Host->UndoCount(), 1);
    // The document now holds 5, 1, 2, 3, 4 and $ at 0 to 5, so position 5 is just before the "$"
    // and the next paste goes on from there.
    EXPECT_EQ(Host->GetSelection().GetCaretRightPos(), 5) << "the caret behind the recording";
    // Had the recording been stored like a copy, "1 2 3 4" would now appear twice instead of the
    // "5".
    EXPECT_TRUE(Key('V', TShiftState{ssCtrl}));
    EXPECT_EQ(Host->Text(), Voice("5  1 2 3 4  5 $"));
    EXPECT_EQ(Host->UndoCount(), 2);
}

TEST_F(ClipBoardCommands, ExtendModeCopiesALineOrASymbolsAttachmentsButNoLyric) {
    Open(QStringLiteral(".Voice\r1 2 $\r.Words\rW1: a b\r.Attachments\r"
                        "Text@1,1(0.00,-2.50) = Default, t, {}, [U], $FF0000FF, False, False\r"));
    Host->EditMode = emExtend;
    TVek4SimpleBuffer &M = Host->Model();
    int32_t Text = -1, Lyric = -1;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        if (M.Attach_IsAttachments(a)) Text = a;
        if (M.Attach_GetSymbolType(a) == sbstLyric && Lyric < 0) Lyric = a;
    }
    ASSERT_GE(Text, 0);
    ASSERT_GE(Lyric, 0);
    Host->PutHighlight(TrecVek4Highlight{-1, Lyric, -1});
    EXPECT_FALSE(Commands->Operation_ClipBoard_ExtendMode_Copy());
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Message: 不能复制和剪切歌词.")});
    Host->PutHighlight(TrecVek4Highlight{-1, Text, -1});
    // The stored line keeps the position of its source, "@1,1"; the paste below puts it on the
    // highlighted symbol instead.
    EXPECT_TRUE(Commands->Operation_ClipBoard_ExtendMode_Copy());
    EXPECT_TRUE(
        Host->Model().InternalStatus.ClipBoardData_ExtendMode.ABCText.startsWith(QStringLiteral("Text@1,1")));
    // Continuous pasting: each highlighted basic symbol gets the line.
    EXPECT_TRUE(Table->Run(QStringLiteral("ContinuePastesMode_Toggle")));
    EXPECT_TRUE(Table->Find(QStringLiteral("ContinuePastesMode_Toggle"))->Checked());
    Host->PutHighlight(TrecVek4Highlight{1, -1, -1});
    EXPECT_TRUE(Commands->ContinuePastesMode_PasteToHighlight());
    EXPECT_EQ(Host->Model().Attachments_GetCount(), 2);
    EXPECT_EQ(Host->UndoCount(), 1);
    // Esc ends it; outside extend mode it is off and cannot be switched on.
    Key(VK_ESCAPE);
    EXPECT_FALSE(Commands->ContinuePastesMode_IsOn());
    EXPECT_TRUE(Commands->ContinuePastesMode_On());
    Host->EditMode = emStandard;
    EXPECT_FALSE(Commands->ContinuePastesMode_IsOn());
    EXPECT_FALSE(Commands->ContinuePastesMode_On());
    Host->EditMode = emExtend;
    // Back in extend mode it stays off: leaving the mode ended it and did not merely hide it.
    EXPECT_FALSE(Commands->ContinuePastesMode_IsOn());
}

TEST_F(ClipBoardCommands, ReformattingIsOneUndoStepAndNothingWhenOnlyAsked) {
    // Holds a break inside the voice, a comment line and runs of empty lines. The result below has
    // the voice on one line without the comment, and the five breaks after the verse cut to three.
    Open(QStringLiteral(".Voice\r1 2\r// note\r\r\r3 4 $\r.Words\rW1: a b c d\r\r\r\r\r.Attachments\r"));
    EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool c) { return Commands->Operation_ReformatABCText(c); }));
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(Host->Text(), QStringLiteral(".Voice\r1 2 3 4 $\r.Words\rW1: a b c d\r\r\r.Attachments\r"));
    bool bCompiled = false;
    // The command asks this hook whether the text is compiled. On false it refuses with one
    // prompt, which tells this refusal from a run that merely finds nothing to change.
    Commands->ABCText_IsCompiled = [&] { return bCompiled; };
    const QString Before = Host->Text();
    EXPECT_FALSE(Commands->Operation_ReformatABCText());
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->Prompts().size(), 1);
}

} // namespace

TEST_F(ClipBoardCommands, PageModeCopiesAndPastesAPageSymbolOntoThePageShown) {
    OpenFixture("page_symbols_two_pages.vekabc");
    Host->EditMode = emPage;
    // Doubles as the index of the pasted symbol further down, since a new symbol is added at the
    // end of the buffer.
    const int32_t Before = Host->Model().PageBuffer_GetCount();
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_Clipboard_Copy"))) << "nothing highlighted";
    EXPECT_EQ(Host->Prompts().size(), 1);
    Host->PutHighlight(TrecVek4Highlight{-1, -1, 1});
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_Clipboard_Copy")));
    EXPECT_TRUE(
        Host->Model().InternalStatus.ClipBoardData_PageMode.ABCText.endsWith(QStringLiteral("second")));
    // The paste takes its target page from this index, so the new symbol must report page 0.
    Host->Model().InternalStatus.CurrPageIndexForPageMode = 0;
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_Clipboard_Paste")));
    TVek4SimpleBuffer &M = Host->Model();
    ASSERT_EQ(M.PageBuffer_GetCount(), Before + 1);
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, Before) << "the new symbol highlighted";
    EXPECT_EQ(M.PageBuffer_GetPageLocation(Before).PageIndex, 0);
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(ClipBoardCommands, AnAttachmentsTextThatDoesNotReadIsNotPastedAndStays) {
    Open(QStringLiteral(".Voice\r1 2 $\r"));
    Host->EditMode = emExtend;
    // Three ways to fail: lines that stop short of the fields the other Text lines here carry,
    // voice text in place of an attachment, and nothing at all.
    for (const char *Bad : {"Text@1,1(0.00,-2.50) = Default, a\rText@1,2(0,0) = Default, b", "1 2 3", ""}) {
        Host->Model().InternalStatus.ClipBoardData_ExtendMode.Initialize(QString::fromLatin1(Bad));
        Host->PutHighlight(TrecVek4Highlight{0, -1, -1});
        EXPECT_FALSE(Table->Run(QStringLiteral("Operation_Clipboard_Paste"))) << Bad;
        EXPECT_EQ(Host->Text(), Voice("1 2 $"));
        EXPECT_EQ(Host->Model().InternalStatus.ClipBoardData_ExtendMode.ABCText, QString::fromLatin1(Bad));
    }
    // The prompts add up over the loop, one for each text, the empty one included.
    EXPECT_EQ(Host->Prompts().size(), 3) << "the paste tells why, every time";
}

TEST_F(ClipBoardCommands, CtrlShiftKeysCopyAndPasteTheAttachmentsOfTheHighlightedSymbol) {
    Open(QStringLiteral(".Voice\r1 2 $\r.Attachments\r"
                        "Text@1,1(0.00,-2.50) = Default, t, {}, [U], $FF0000FF, False, False\r"
                        "Dynamic@1,1(0.50,-2.50) = 15.00, True\r"));
    Host->EditMode = emExtend;
    Host->PutHighlight(TrecVek4Highlight{0, -1, -1});
    EXPECT_TRUE(Key('C', TShiftState{ssCtrl, ssShift}));
    EXPECT_EQ(
        Host->Model().InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(),
        2u);
    Host->PutHighlight(TrecVek4Highlight{1, -1, -1});
    EXPECT_TRUE(Key('V', TShiftState{ssCtrl, ssShift}));
    EXPECT_EQ(Host->Model().Attachments_GetCount(), 4);
    EXPECT_EQ(Host->GetHighlight().BasicIndex, 1) << "the highlight stays";
    // Works on symbol 1, where the highlight stayed, and takes off the two lines just pasted: 4
    // goes back to 2. The paste and the cut count as one undo step each, the copy as none.
    EXPECT_TRUE(Key('X', TShiftState{ssCtrl, ssShift}));
    EXPECT_EQ(Host->Model().Attachments_GetCount(), 2);
    EXPECT_EQ(Host->UndoCount(), 2);
}
