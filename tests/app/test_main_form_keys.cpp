// Keys, characters, hints and posted messages on the offscreen main window, sent through Qt's own event
// path: keys typed as a keyboard with the US layout delivers them, main-menu shortcuts that catch their
// key first, the text page's own three keys and typing there, the character filter with its hint, the
// beat-group message handled after the key, and calculation-only asks of every filled command entry.
//
// The document is the fixture's one-line song "1 2 | 3 4 $" (basic symbols 0 .. 5).

#include "AppForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Form.OperationHint.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "MyUtils.Melody.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MainFormKeys : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB = false;
        SavedCount = Edit_GetNotesEnteredCount();
    }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
        Edit_SetNotesEnteredCount(SavedCount);
    }

    TVek4MainFormPrompts Prompts() {
        TVek4MainFormPrompts P;
        P.ShowMessage = [this](const QString &AText) { Messages << AText; };
        P.AskYesNo = [this](const QString &AText) {
            Messages << AText;
            return false;
        };
        P.AskOkCancel = P.AskYesNo;
        P.ShowOperationHint = [this](TrecVek4OperationHintPrompt &APrompt) {
            Hints << APrompt.Data.strHint;
            return HintAnswer;
        };
        return P;
    }
    void Open() {
        const QString path = Dir.filePath(QStringLiteral("keys.vekabc"));
        QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({path});
        Form->SetTickSource([this] { return Tick; });
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        Form->resize(900, 700);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, true), false, false);
        Messages.clear();
    }

    TKtScorePanel *Panel() { return Form->GetScorePanel(); }
    TVek4MainABCSynRichEdit *Editor() { return Form->GetABCSynRichEdit(); }
    std::string VoiceText() const {
        const QString text = Form->GetABCSynRichEdit()->GetABCText();
        const qsizetype start = text.indexOf(QStringLiteral(".Voice\r")) + 7;
        return text.mid(start, text.indexOf(QStringLiteral("\r.Words")) - start).toStdString();
    }
    int32_t UndoCount() const { return Form->GetUndoRedoBuffer()->Count(); }
    // Replaces an entry by one that counts its runs and then runs the command.
    int32_t &CountRuns(const QString &AId) {
        TVek4Command *C = Form->CommandTable().Find(AId);
        EXPECT_NE(C, nullptr);
        auto counter = std::make_shared<int32_t>(0);
        Counters.push_back(counter);
        const TVek4CommandCall run = C->Run;
        C->Run = [counter, run](const TVek4CommandArgs &A) {
            ++*counter;
            return run ? run(A) : false;
        };
        return *counter;
    }

    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    int32_t SavedCount = 0;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Messages;
    QStringList Hints;
    bool HintAnswer = true;
    uint32_t Tick = 1000;
    std::vector<std::shared_ptr<int32_t>> Counters;
};

TEST_F(MainFormKeys, ShiftedKeysArriveAsTheirSymbolsAndReachTheirRows) {
    Open();
    // Shift+3 arrives as '#': the accidental of the caret note.
    QTest::keyClick(Panel(), Qt::Key_NumberSign, Qt::ShiftModifier);
    EXPECT_EQ(VoiceText(), "#1 2 | 3 4 $");
    // Grave and Shift+Grave ('~'): an octave up and back down, one undo step each.
    const std::string sharp = VoiceText();
    QTest::keyClick(Panel(), Qt::Key_QuoteLeft);
    EXPECT_NE(VoiceText(), sharp);
    QTest::keyClick(Panel(), Qt::Key_AsciiTilde, Qt::ShiftModifier);
    EXPECT_EQ(VoiceText(), sharp);
    EXPECT_EQ(UndoCount(), 4);
    // Shift+Comma and Shift+Period ('<', '>'): one symbol left and right without a selection.
    QTest::keyClick(Panel(), Qt::Key_Greater, Qt::ShiftModifier);
    EXPECT_EQ(Form->GetCaretPos(), TrecVek4CaretPos_Index::Create(1, true));
    QTest::keyClick(Panel(), Qt::Key_Less, Qt::ShiftModifier);
    EXPECT_EQ(Form->GetCaretPos(), TrecVek4CaretPos_Index::Create(0, true));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(MainFormKeys, AMainMenuShortcutRunsItsCommandOnceAndTheRowStaysReachable) {
    Open();
    int32_t &saves = CountRuns(QStringLiteral("Operation_SaveFile"));
    int32_t menuSaves = 0;
    for (QAction *A : Form->findChildren<QAction *>())
        if (A->shortcut() == QKeySequence(QKeySequence::Save))
            QObject::connect(A, &QAction::triggered, [&menuSaves] { ++menuSaves; });
    QTest::keyClick(Panel(), Qt::Key_5);
    ASSERT_TRUE(Editor()->GetModified());
    QTest::keyClick(Panel(), Qt::Key_S, Qt::ControlModifier);
    // The menu caught the key; the key map never saw it.
    EXPECT_EQ(menuSaves, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Editor()->GetModified());
    // A key sent by a tool window goes through the key map: the row of Ctrl+S.
    Form->MySendKey('S', TShiftState{ssCtrl});
    EXPECT_EQ(saves, 2);
    // Ctrl+Z through the menu, Ctrl+Shift+Z through MySendKey.
    const std::string typed = VoiceText();
    QTest::keyClick(Panel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(VoiceText(), "1 2 | 3 4 $");
    Form->MySendKey('Z', TShiftState{ssCtrl, ssShift});
    EXPECT_EQ(VoiceText(), typed);
}

TEST_F(MainFormKeys, TheTextPageTakesCtrlTabF1AndCtrlSlashAndTypingArrivesWhole) {
    Open();
    QTabWidget *pages = Form->GetPageControlWorkArea();
    QTest::keyClick(Panel(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(Form->GetCompiled());
    QTest::keyClick(Editor(), Qt::Key_F1);
    EXPECT_FALSE(Form->GetCompiled());

    // Ctrl+/ comments the caret's line and takes the comment away again.
    const QString text = Editor()->GetLinesText();
    const int32_t voiceLine = int32_t(text.indexOf(QStringLiteral("1 2 | 3 4 $")));
    Editor()->SetSelection(TKtRange::Create(voiceLine + 2, 0));
    QTest::keyClick(Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_TRUE(Editor()->GetLinesText().contains(QStringLiteral("//1 2 | 3 4 $")));
    QTest::keyClick(Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Editor()->GetLinesText(), text);
    // On coloured text the key is the editor's, which ignores it.
    QTest::keyClick(Editor(), Qt::Key_F1);
    ASSERT_TRUE(Form->GetCompiled());
    QTest::keyClick(Editor(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(Editor()->GetLinesText(), text);
    QTest::keyClick(Editor(), Qt::Key_F1);

    // Characters typed faster than the score page's filter arrive whole on the text page.
    Editor()->SetSelection(TKtRange::Create(int32_t(text.indexOf(QStringLiteral("4 $"))) + 1, 0));
    QTest::keyClicks(Editor(), QStringLiteral(" 567"));
    EXPECT_TRUE(Editor()->GetLinesText().contains(QStringLiteral("1 2 | 3 4 567 $")));

    QTest::keyClick(Editor(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(VoiceText(), "1 2 | 3 4 567 $");
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// Typing on the text page is a step of the window's one undo history, and the history's keys pressed
// there reach it: Ctrl+Z and Ctrl+Shift+Z through the items of the main menu, Ctrl+Y, which no item has,
// through the editor.
TEST_F(MainFormKeys, TheUndoHistoryKeysOnTheTextPageUndoAndRedoTyping) {
    Open();
    int32_t &undos = CountRuns(QStringLiteral("Operation_Undo"));
    int32_t &redos = CountRuns(QStringLiteral("Operation_Redo"));
    int32_t menuUndos = 0;
    int32_t menuRedos = 0;
    QObject::connect(Form->findChild<QAction *>(QStringLiteral("mnuUndo")), &QAction::triggered,
                     [&menuUndos] { ++menuUndos; });
    QObject::connect(Form->findChild<QAction *>(QStringLiteral("mnuRedo")), &QAction::triggered,
                     [&menuRedos] { ++menuRedos; });
    QTest::keyClick(Panel(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(Editor(), Qt::Key_F1);
    ASSERT_FALSE(Form->GetCompiled());
    const QString text = Editor()->GetLinesText();
    const int32_t end = int32_t(text.indexOf(QStringLiteral("4 $"))) + 1;
    const struct {
        Qt::KeyboardModifiers Mods;
        Qt::Key Key;
        int32_t MenuRedos;
    } redoKeys[] = {{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z, 1},
                    {Qt::ControlModifier, Qt::Key_Y, 0}};
    for (const auto &r : redoKeys) {
        SCOPED_TRACE(QKeySequence(r.Mods | r.Key).toString().toStdString());
        undos = redos = menuUndos = menuRedos = 0;
        Editor()->SetSelection(TKtRange::Create(end, 0));
        QTest::keyClicks(Editor(), QStringLiteral(" 567"));
        const QString typed = Editor()->GetLinesText();
        ASSERT_TRUE(typed.contains(QStringLiteral("1 2 | 3 4 567 $")));
        QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Editor()->GetLinesText(), text);
        EXPECT_EQ(undos, 1);
        EXPECT_EQ(menuUndos, 1);
        QTest::keyClick(Editor(), r.Key, r.Mods);
        EXPECT_EQ(Editor()->GetLinesText(), typed);
        EXPECT_EQ(redos, 1);
        EXPECT_EQ(menuRedos, r.MenuRedos);
        // Back to the text before the typing for the next key.
        QTest::keyClick(Editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Editor()->GetLinesText(), text);
    }
    EXPECT_EQ(VoiceText(), "1 2 | 3 4 $");
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(MainFormKeys, TheCharacterFilterDropsACharacterWithin100msOnTheScorePage) {
    Open();
    const auto typeChar = [this](uint32_t ATick) {
        Tick = ATick;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
        QCoreApplication::sendEvent(Panel(), &press);
    };
    // Ticks 99 ms apart drop the second; a dropped character still starts the next 100 ms.
    const struct {
        uint32_t Tick;
        int Hints;
    } steps[] = {{1000, 1}, {1099, 1}, {1199, 2}, {1298, 2}, {1398, 3}};
    for (const auto &s : steps) {
        typeChar(s.Tick);
        EXPECT_EQ(Hints.size(), s.Hints) << s.Tick;
    }
    EXPECT_TRUE(Hints[0].startsWith(QStringLiteral("发现您刚刚输入了字符\"中\"。您想做什么？")));
    // Outside standard mode a character brings no hint.
    Form->Operation_SetEditMode(emExtend);
    typeChar(5000);
    EXPECT_EQ(Hints.size(), 3);
    EXPECT_EQ(VoiceText(), "1 2 | 3 4 $");
}

TEST_F(MainFormKeys, AFiveCharacterCommitShowsTheHintOnceAndChangesNothing) {
    Open();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文汉字字"));
    QCoreApplication::sendEvent(Panel(), &commit);
    ASSERT_EQ(Hints.size(), 1);
    EXPECT_TRUE(Hints[0].contains(QStringLiteral("\"中\"")));
    EXPECT_EQ(VoiceText(), "1 2 | 3 4 $");
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_FALSE(Editor()->GetModified());
}

TEST_F(MainFormKeys, ThePostedBeatGroupMessageRunsAfterTheKeyHandler) {
    Open();
    int32_t &toggles = CountRuns(QStringLiteral("Operation_ToggleDVGroup_CaretOrSelction"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(Panel(), &press);
    EXPECT_EQ(toggles, 0);
    QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    EXPECT_EQ(toggles, 1);

    // Unknown numbers are ignored, and so is every message while no document is built.
    WindowMessage_PostToMainWindow(WM_USER + 999, 1, 2);
    QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    EXPECT_EQ(toggles, 1);
    Form.reset();
    TFormVek4Main empty(Prompts());
    int32_t runs = 0;
    empty.CommandTable().Fill(
        QStringLiteral("Operation_ToggleDVGroup_CaretOrSelction"),
        [&runs](const TVek4CommandArgs &) { return ++runs > 0; }, nullptr);
    ASSERT_EQ(empty.GetSimpleBuffer(), nullptr);
    EXPECT_TRUE(WindowMessage_PostToMainWindow(WM_SetDVGroup, 0, 0));
    QCoreApplication::sendPostedEvents(&empty, TKtWindowMessageEvent::EventType());
    EXPECT_EQ(runs, 0);
}

TEST_F(MainFormKeys, EveryFilledCommandOnlyCalculatesWhenAsked) {
    Open();
    QTest::keyClick(Panel(), Qt::Key_5);
    Edit_SetNotesEnteredCount(3);
    TVek4CommandTable &T = Form->CommandTable();
    for (const bool bSelection : {false, true}) {
        if (bSelection) {
            TrecVek4Selection S;
            S.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(2, true));
            Form->SetSelection(S);
        } else {
            Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(3, true), false, false);
        }
        const QString text = Editor()->GetLinesText();
        const TrecVek4Selection selection = Form->GetSelection();
        const int32_t undo = UndoCount();
        const int32_t page = Form->GetPageControlWorkArea()->currentIndex();
        const TVek4EditMode mode = Form->GetEditMode();
        const bool compiled = Form->GetCompiled();
        int32_t asked = 0;
        for (const TVek4Command &C : T.Entries()) {
            if (C.IsEmpty()) continue;
            std::vector<TVek4CommandArgs> argSets{TVek4CommandArgs{}};
            for (const TrecVek4KeyRow &R : KeyMap_Rows())
                if (C.Id == QLatin1String(R.Id)) argSets.push_back(R.Args);
            for (const TVek4CommandArgs &A : argSets) {
                SCOPED_TRACE(C.Id.toStdString() + A.ToText().toStdString());
                T.CanRun(C.Id, A);
                ++asked;
                EXPECT_EQ(Editor()->GetLinesText(), text);
                EXPECT_EQ(Form->GetSelection(), selection);
                EXPECT_EQ(UndoCount(), undo);
                EXPECT_EQ(Edit_GetNotesEnteredCount(), 3);
                EXPECT_EQ(Form->GetPageControlWorkArea()->currentIndex(), page);
                EXPECT_EQ(Form->GetEditMode(), mode);
                EXPECT_EQ(Form->GetCompiled(), compiled);
            }
        }
        EXPECT_GT(asked, 20);
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Hints.isEmpty());
}

TEST_F(MainFormKeys, AReturnInMidMeasureAsksThroughTheHintWindow) {
    Open();
    HintAnswer = false;
    QTest::keyClick(Panel(), Qt::Key_Return);
    ASSERT_EQ(Hints.size(), 1);
    EXPECT_TRUE(Hints[0].startsWith(QStringLiteral("在此处插入回车将会把一个小节从中间断开。")));
    EXPECT_EQ(VoiceText(), "1 2 | 3 4 $");
    HintAnswer = true;
    QTest::keyClick(Panel(), Qt::Key_Return);
    EXPECT_EQ(Hints.size(), 2);
    EXPECT_NE(VoiceText(), "1 2 | 3 4 $");
}

TEST(OperationHintWindow, ShowsTheTextTheButtonsAndTheShowMode) {
    ASSERT_TRUE(EnsureWidgetApplication());
    TrecVek4OperationHintPrompt P;
    P.AType = ofhtInsertReturnAfterNote;
    P.Data = OperationHint_GetData(ofhtInsertReturnAfterNote);
    P.ShowMode = ohosmOnce;
    TVek4FormOperationHint form(P);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("操作提示"));
    EXPECT_EQ(form.HintText()->toPlainText(),
              QStringLiteral("在此处插入回车将会把一个小节从中间断开。\n\n是否继续？"));
    QStringList captions;
    for (const QPushButton *B : form.findChildren<QPushButton *>())
        captions << B->text() + QString::number(B->x());
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("否294"), QStringLiteral("是180")}));
    EXPECT_EQ(form.ShowModeBox()->currentText(), QStringLiteral("仅此一次"));
    form.ShowModeBox()->setCurrentIndex(2);
    EXPECT_EQ(form.GetShowMode(), ohosmNever);

    // A damaged stored mode shows no choice and stays as it was until one is made.
    P.ShowMode = TVek4OperationHintOption_ShowMode(7);
    P.Data = OperationHint_GetData(ofhtChineseCharEntered, QStringLiteral("中"));
    TVek4FormOperationHint ok(P);
    EXPECT_EQ(ok.ShowModeBox()->currentIndex(), -1);
    EXPECT_EQ(ok.GetShowMode(), TVek4OperationHintOption_ShowMode(7));
    ASSERT_EQ(ok.findChildren<QPushButton *>().size(), 1);
    EXPECT_EQ(ok.findChildren<QPushButton *>()[0]->text(), QStringLiteral("确定"));
}

} // namespace

TEST_F(MainFormKeys, ThePlayingNoteMessageKeepsTheSoundingNote) {
    Open();
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    ASSERT_NE(M, nullptr);
    const auto Post = [this](int AWParam, int ALParam) {
        WindowMessage_PostToMainWindow(WM_MELODY_PLAYINGNOTE, AWParam, ALParam);
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    };
    Post(pncNote, 1);
    EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 1);
    Post(pncNote, 65536 + 1); // the note's first dash
    EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 65537);
    Post(pncTempo, 90); // for the play window
    EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 65537);
    Post(pncNote, -2); // a click: the indicator stays on the sounding note
    EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 65537);
}

// A key the main menu shows acts through the menu before the key map sees it, as every main-menu key
// does; the key map's row for the same key serves the keys that tool windows send. So Shift+F1 pressed
// opens the operating instructions, and the on-screen keyboard's Shift+F1 switches the edit mode. So
// Ctrl+F opens "调整字体大小…", not the key map's special-text picker.
TEST_F(MainFormKeys, AKeyOfTheMainMenuGoesToItsItemAndASentKeyToTheKeyMap) {
    Open();
    Form->SetOperationPanelVisible(false);
    int32_t &guide = CountRuns(QStringLiteral("mnuShowOperatingInstructionClick"));
    int32_t &toggle = CountRuns(QStringLiteral("Operation_ToggleEditMode"));
    QTest::keyClick(Panel(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(guide, 1);
    EXPECT_EQ(toggle, 0);
    EXPECT_EQ(Form->GetEditMode(), emStandard);
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    EXPECT_EQ(Form->GetOperationPanel()->GetExpandedCategory(), opcOperatingInstruction);

    Form->MySendKey(VK_F1, TShiftState{ssShift});
    EXPECT_EQ(toggle, 1);
    EXPECT_EQ(guide, 1);
    EXPECT_EQ(Form->GetEditMode(), emExtend);
    Form->Operation_SetEditMode(emStandard);

    int32_t &text = CountRuns(QStringLiteral("Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple"));
    int32_t &fontSize = CountRuns(QStringLiteral("ShowDialog_AdjustFontSize"));
    QString title;
    HMI_ScriptNextDialog([&title](TVek4DialogDriver &D) {
        title = D.Dialog().windowTitle();
        D.PressCancel();
    });
    QTest::keyClick(Panel(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fontSize, 1);
    EXPECT_EQ(text, 0);
    EXPECT_EQ(title, QStringLiteral("调整字体大小"));
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}
