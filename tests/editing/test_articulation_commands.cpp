// The keys of articulations, of stepping a highlighted attachment (PageUp, PageDown) and of bar numbers,
// through the key map and the command table.

#include "EditCommandsTest.h"

#include "Vek4.ABC.SectionAttachments.h"

namespace {
// The refusal test compares this hint character for character with the prompt, so a change of
// wording in the program needs the same change here.
const QString FirstNoteText =
    QStringLiteral("欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧.");

// ALines must end each attachment line with \r. In "Text@2,1" the first number is the measure
// counted from 1, so with this voice the text stands at the note 3.
QString WithAttachments(const QString &ALines) {
    return QStringLiteral(".Voice\r1 2 | 3 4 $\r.Attachments\r") + ALines;
}
} // namespace

// The cases work on the shared Host: they press a key or run a table entry by name, then read back
// the text, the undo count, the prompts and the highlight.
class ArticulationCommandsTest : public EditCommandsTest {};

TEST_F(ArticulationCommandsTest, F7CyclesTheCaretNoteWithOneUndoStepEach) {
    OpenVoice(QStringLiteral("1 2 $"));
    Host->PutCaret(0, true);
    // The lambda asks CanRun when c is true and calls Run otherwise, so one call covers both the
    // dry check and the real edit.
    EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool c) {
        return c ? Table->CanRun(QStringLiteral("Operation_ChangeNote_ToggleArticulation"))
                 : Table->Run(QStringLiteral("Operation_ChangeNote_ToggleArticulation"));
    }));
    EXPECT_EQ(Host->Text().toStdString(), ".Voice\r{BoYin}1 2 $\r");
    // Virtual key codes of the function keys are consecutive, so VK_F1 + 6 is F7.
    EXPECT_TRUE(Key(VK_F1 + 6));
    EXPECT_EQ(Host->Text().toStdString(), ".Voice\r{ZhongYin}1 2 $\r");
    // One step from the table run and one from the key; a step left by CanRun would make it three.
    EXPECT_EQ(Host->UndoCount(), 2);
    EXPECT_TRUE(Host->Prompts().isEmpty());
}

TEST_F(ArticulationCommandsTest, RefusedF7ShowsItsHintOnce) {
    OpenVoice(QStringLiteral("{BoYin,DunYin}1 | 2 $"));
    for (const int32_t Caret : {0, 1}) { // two marks; a barline
        // Prompts are read from the recorded calls, so without clearing them the second round
        // would also see the first round's hint.
        Host->Calls.clear();
        Host->PutCaret(Caret, true);
        const QString Before = Host->Text();
        Key(VK_F1 + 6);
        EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Message: ") + FirstNoteText}) << Caret;
        EXPECT_EQ(Host->Text(), Before);
        EXPECT_EQ(Host->UndoCount(), 0);
    }
}

TEST_F(ArticulationCommandsTest, AddOrRemoveOverTheSelectionTogglesAndEditTypeDispatches) {
    OpenVoice(QStringLiteral("{DunYin}1 0 2 $"));
    Select(0, 2);
    // Each note is toggled by itself: the 1 loses its mark, the 2 gains one, and the rest between
    // them stays bare.
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_AddOrRemoveArticulation"), CommandArgs_I(mfsaDunYin)));
    EXPECT_EQ(Host->Text().toStdString(), ".Voice\r1 0 {DunYin}2 $\r");
    // setAdd at the caret in standard mode, setRemove of the highlighted mark in extend mode (which
    // clears the highlight).
    Host->PutCaret(0, true);
    EXPECT_TRUE(
        Table->Run(QStringLiteral("Operation_EditArticulation"), CommandArgs_I(setAdd, -1, mfsaYanYin)));
    EXPECT_EQ(Host->Text().toStdString(), ".Voice\r{YanYin}1 0 {DunYin}2 $\r");
    Host->EditMode = emExtend;
    int32_t Mark = -1;
    // The loop stops at the first articulation, which is the YanYin just added to note 0 and not
    // the DunYin of the later note.
    for (int32_t a = 0; a < Host->Model().Attach_GetCount() && Mark < 0; ++a)
        if (Host->Model().Attach_IsArticulation(a)) Mark = a;
    Host->PutHighlight(TrecVek4Highlight{-1, Mark, -1});
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_EditArticulation"), CommandArgs_I(setRemove, -1, 0)));
    EXPECT_EQ(Host->Text().toStdString(), ".Voice\r1 0 {DunYin}2 $\r");
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
}

TEST_F(ArticulationCommandsTest, PageKeysStepAnExtensionSignBeforeAnyTextRule) {
    // Attachment indices follow the order of these lines: 0 is the extension sign, 1 the bar
    // number. The highlights below depend on that.
    Open(WithAttachments(
        QStringLiteral("Extend@1,1(0.00,-2.50) = {\\xF0A0}\r"
                       "Text@2,1(0.00,-2.50) = Default, {bny:07,1}, {}, [U], $FF0000FF, False, False\r")));
    Host->EditMode = emExtend;
    Host->PutHighlight(TrecVek4Highlight{-1, 0, -1});
    ASSERT_TRUE(Host->Model().Highlight_IsAttachExtend());
    // PageDown. Only the disappearance of the old sign is checked here; PageUp then has to bring
    // the same sign back.
    EXPECT_TRUE(Key(VK_NEXT));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("{\\xF0A0}")));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("{bny:07,1}"))) << "the bar number stays";
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_TRUE(Key(VK_PRIOR));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("{\\xF0A0}")));
    // The bar number steps by the same keys when it is highlighted; each press one undo step.
    Host->PutHighlight(TrecVek4Highlight{-1, 1, -1});
    ASSERT_TRUE(Host->Model().Highlight_Is_AttachText_BarNumber());
    // PageUp lowers the number, from 07 to 06, and the two digits are kept.
    EXPECT_TRUE(Key(VK_PRIOR));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("{bny:06,1}")));
    // Two steps from the sign, down and up, and one from the bar number.
    EXPECT_EQ(Host->UndoCount(), 3);
    EXPECT_EQ(Host->GetHighlight(), (TrecVek4Highlight{-1, 1, -1})) << "it stays highlighted";
}

TEST_F(ArticulationCommandsTest, AttachedArcTupletKeepsTheHighlight) {
    Open(WithAttachments(QStringLiteral("Arc@1,1(0.00,-1.60) = Full, 1, 10.00\r")));
    Host->EditMode = emExtend;
    Host->PutHighlight(TrecVek4Highlight{-1, 0, -1});
    // 1 is no tuplet number: the command must refuse it and leave no undo step behind.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_SetAttachArcTuplet_Highlight"), CommandArgs_I(1)));
    EXPECT_EQ(Host->UndoCount(), 0);
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_SetAttachArcTuplet_Highlight"), CommandArgs_I(5)));
    EXPECT_EQ(Host->Model().Attachments_GetPtr_FromAttachIndex(0)->Arc.TupletNumber, 5);
    EXPECT_EQ(Host->GetHighlight(), (TrecVek4Highlight{-1, 0, -1}));
}

TEST_F(ArticulationCommandsTest, BarNumberKeys) {
    OpenVoice(QStringLiteral("1 2 | 3 4 | 5 $"));
    // Symbol 4 is the second note of the second measure. The number still goes to that measure's
    // first note, hence @2,1, and reads 02.
    Host->PutCaret(4, true);
    EXPECT_TRUE(Key('B', TShiftState{ssCtrl, ssShift}));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Text@2,1(0.00,-2.00) = AttachText1, {bny:02,1}")))
        << Host->Text().toStdString();
    // Ctrl+B needs a selection; a cancelled dialog changes nothing.
    Host->Calls.clear();
    // PutCaret left no selection, so the key must answer with exactly one prompt.
    Key('B', TShiftState{ssCtrl});
    EXPECT_EQ(Host->Prompts().size(), 1);
    Select(0, 1);
    const QString Before = Host->Text();
    // BarNumberAnswer has not been filled yet, which stands for a cancelled dialog.
    Key('B', TShiftState{ssCtrl});
    EXPECT_EQ(Host->Text(), Before);
    TrecVek4FormInfo_AddBarNumber Answer;
    // A number at every measure from 20 on, in three digits with frame 4: the three measures get
    // 020, 021 and 022, although the selection covers only the first two notes.
    Answer.Mode.EveryCount = 1;
    Answer.Mode.Start = 20;
    Answer.Style.FrameType = 4;
    Answer.Style.DigitCount = 3;
    Host->BarNumberAnswer = Answer;
    Key('B', TShiftState{ssCtrl});
    for (const char *N : {"{bny:020,4}", "{bny:021,4}", "{bny:022,4}"})
        EXPECT_TRUE(Host->Text().contains(QLatin1String(N))) << N << "\n" << Host->Text().toStdString();
    // The 02 added at the start of the case must be replaced, not kept beside the new numbers.
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("{bny:02,1}")));
    Answer.SetToDeleteRequest();
    Host->BarNumberAnswer = Answer;
    // The command needs a selection, so it is set again instead of relying on what the previous
    // edit left.
    Select(0, 1);
    Key('B', TShiftState{ssCtrl});
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("bny:")));
}
