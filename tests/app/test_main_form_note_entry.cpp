// Notes typed on the score view of the main window go through the standard-mode keys to the edit
// commands, change the score text through the editor, rebuild the pages and leave undo steps that the
// window's undo takes back. The keys arrive as Qt key events at the score view, as from the keyboard.
//
// Each test opens the fixture's one-line song with the voice it needs; automatic barlines are on and Tab
// is the beat-group key, so Space only starts a new run of notes.

#include "AppForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Globals.h"
#include "MyUtils.Melody.h"
#include "Vek4.Form.Main.h"
#include "Vek4.Platform.RecordingMidiDevice.h"

#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MainFormNoteEntry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureWidgetApplication());
        ASSERT_TRUE(Dir.isValid());
        SavedCount = Edit_GetNotesEnteredCount();
        BaseFolder_Set(Dir.path());
        ApplicationOptions().SetToDefault(true);
        ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        ApplicationOptions().General.bAutoInsertBarline = true;
        ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB = true;
        ASSERT_TRUE(ApplicationOptions().SaveToFile());
        Edit_SetNotesEnteredCount(0);
    }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
        Edit_SetNotesEnteredCount(SavedCount);
    }

    // Opens the fixture with its voice replaced by AVoice; every question is answered by AAnswer.
    void Open(const QString &AVoice, bool AAnswer = true) {
        QString text;
        int32_t version = 0;
        ASSERT_EQ(ABC_Document_LoadFromFile(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), text,
                                            version),
                  dlrOK);
        text.replace(QStringLiteral("1 2 | 3 4 $"), AVoice);
        const QString path = Dir.filePath(QStringLiteral("entry.vekabc"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_Document_ToFileBytes(text));
        f.close();

        TVek4MainFormPrompts prompts;
        prompts.ShowMessage = [this](const QString &AText) { Messages << AText; };
        prompts.AskYesNo = [this, AAnswer](const QString &AText) {
            Messages << AText;
            return AAnswer;
        };
        prompts.AskOkCancel = prompts.AskYesNo;
        Form = std::make_unique<TFormVek4Main>(prompts);
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({path});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        Form->resize(900, 700);
        Form->show();
        Messages.clear();
    }

    // One key as the keyboard delivers it to the score view: press and release.
    void Type(int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, AQtKey, AModifiers);
        QCoreApplication::sendEvent(Form->GetScorePanel(), &press);
        QKeyEvent release(QEvent::KeyRelease, AQtKey, AModifiers);
        QCoreApplication::sendEvent(Form->GetScorePanel(), &release);
    }

    // The voice line of the score text as the page model was last built from it.
    std::string VoiceText() const {
        const QString text = Form->GetABCSynRichEdit()->GetABCText();
        const qsizetype start = text.indexOf(QStringLiteral(".Voice\r")) + 7;
        return text.mid(start, text.indexOf(QStringLiteral("\r.Words")) - start).toStdString();
    }

    // The basic symbols of the page model, one letter each: n note, | barline, $ return, ? other.
    std::string Symbols() const {
        const TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
        QString s;
        for (int32_t i = 0; M && i < M->Basic_GetCount(); ++i)
            s += M->Basic_IsNote(i) ? u'n' : M->Basic_IsBarline(i) ? u'|' : M->Basic_IsReturn(i) ? u'$' : u'?';
        return s.toStdString();
    }

    QTemporaryDir Dir;
    int32_t SavedCount = 0;
    // Options, references and application options go back when the test ends.
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Messages;
};

TEST_F(MainFormNoteEntry, TypedNotesFillTheMeasureAndBackspaceAndUndoFollow) {
    Open(QStringLiteral("$"));
    const struct {
        int Key;
        const char *Voice;
        const char *Symbols;
        int32_t Count;
    } steps[] = {
        {Qt::Key_1, "1 $", "n$", 1},
        {Qt::Key_Space, "1 $", "n$", 0},
        {Qt::Key_2, "12 $", "nn$", 1},
        {Qt::Key_Space, "12 $", "nn$", 0},
        {Qt::Key_3, "123 $", "nnn$", 1},
        {Qt::Key_Space, "123 $", "nnn$", 0},
        {Qt::Key_4, "1234 $", "nnnn$", 1},
        {Qt::Key_Space, "1234 $", "nnnn$", 0},
        // The measure is full and the run starts anew: a barline comes before the fifth note.
        {Qt::Key_5, "1234 | 5 $", "nnnn|n$", 1},
        {Qt::Key_Backspace, "1234 |  $", "nnnn|$", 0},
    };
    for (const auto &s : steps) {
        Type(s.Key);
        EXPECT_EQ(VoiceText(), s.Voice) << s.Voice;
        EXPECT_EQ(Symbols(), s.Symbols) << s.Voice;
        EXPECT_EQ(Edit_GetNotesEnteredCount(), s.Count) << s.Voice;
        EXPECT_EQ(Form->GetScorePanel()->CalcInfo.PageCount, Form->GetSimpleBuffer()->GetPagesCount());
    }
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    // Each key was one step: undo brings back the fifth note, then takes the notes away one by one.
    Form->Operation_Undo();
    EXPECT_EQ(VoiceText(), "1234 | 5 $");
    EXPECT_EQ(Symbols(), "nnnn|n$");
    Form->Operation_Undo();
    EXPECT_EQ(VoiceText(), "1234 $");
    EXPECT_EQ(Symbols(), "nnnn$");
    Form->Operation_Redo();
    EXPECT_EQ(VoiceText(), "1234 | 5 $");
}

TEST_F(MainFormNoteEntry, SpaceAsTheBeatGroupKeyAlsoStartsANewRun) {
    ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB = false;
    Open(QStringLiteral("$"));
    for (int key : {Qt::Key_1, Qt::Key_Space, Qt::Key_2, Qt::Key_Space, Qt::Key_3, Qt::Key_Space, Qt::Key_4,
                    Qt::Key_Space, Qt::Key_5})
        Type(key);
    EXPECT_EQ(VoiceText(), "1234 | 5 $");
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 1);
}

TEST_F(MainFormNoteEntry, WithoutBlanksNoBarlineComes) {
    Open(QStringLiteral("$"));
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5})
        Type(key);
    EXPECT_EQ(VoiceText(), "12345 $");
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 5);
}

TEST_F(MainFormNoteEntry, PrefixAndNoteEditKeysActOnTheCaretNote) {
    Open(QStringLiteral("1 2 | 3 4 $"));
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, true), false, false);
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Voice;
    } steps[] = {
        {Qt::Key_Up, Qt::ControlModifier, "2 2 | 3 4 $"},
        {Qt::Key_Down, Qt::ControlModifier, "1 2 | 3 4 $"},
        {Qt::Key_NumberSign, Qt::ShiftModifier, "#1 2 | 3 4 $"},
        // O then a note key: a chord pitch for the caret note, no new note; the prefix lasts one key.
        {Qt::Key_O, Qt::NoModifier, "#1 2 | 3 4 $"},
        {Qt::Key_5, Qt::NoModifier, ""},
        {Qt::Key_6, Qt::NoModifier, ""},
    };
    std::string last = VoiceText();
    for (const auto &s : steps) {
        Type(s.Key, s.Modifiers);
        if (*s.Voice) EXPECT_EQ(VoiceText(), s.Voice) << s.Voice;
        else EXPECT_NE(VoiceText(), last);
        last = VoiceText();
    }
    EXPECT_EQ(Symbols(), "nnn|nn$");
    EXPECT_EQ(Form->GetQuickStatus(), qsNormal);
}

TEST_F(MainFormNoteEntry, BackspaceAndDeleteRemoveAtTheCaretAndSpaceStartsANewRun) {
    Open(QStringLiteral("1 2 | 3 4 $"));
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(4, true), false, false);
    Edit_SetNotesEnteredCount(2);
    const struct {
        int Key;
        const char *Voice;
        int32_t Count;
    } steps[] = {
        // Backspace takes the note left of the caret and one from the run.
        {Qt::Key_Backspace, "1 2 | 3  $", 1},
        {Qt::Key_Space, "1 2 | 3  $", 0},
        // The deletion keeps the blanks on either side of the note.
        {Qt::Key_Backspace, "1 2 |   $", 0},
        {Qt::Key_Home, "1 2 |   $", 0},
        // Delete takes the note right of the caret and leaves the run alone.
        {Qt::Key_Delete, " 2 |   $", 0},
    };
    for (const auto &s : steps) {
        Type(s.Key);
        EXPECT_EQ(VoiceText(), s.Voice) << s.Voice;
        EXPECT_EQ(Edit_GetNotesEnteredCount(), s.Count) << s.Voice;
    }
    EXPECT_EQ(Symbols(), "n|$");
    Form->Operation_Undo();
    EXPECT_EQ(VoiceText(), "1 2 |   $");
    EXPECT_EQ(Symbols(), "nn|$");
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(MainFormNoteEntry, EnterBreaksTheLineAtTheCaretAsOneStep) {
    Open(QStringLiteral("1 2 | 3 4 $"));
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(2, true), false, false);
    const std::string before = VoiceText();
    Type(Qt::Key_Return);
    EXPECT_EQ(Symbols(), "nn|$nn$");
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    Form->Operation_Undo();
    EXPECT_EQ(VoiceText(), before);
    EXPECT_EQ(Symbols(), "nn|nn$");
}

TEST_F(MainFormNoteEntry, ThePreviewReachesThePlayerOnlyWithTheOption) {
    Open(QStringLiteral("1 2 | 3 4 $"));
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, true), false, false);
    // No player: nothing to sound through, nothing happens.
    Form->PreviewNoteAtCaret();
    Form->PreviewNotesOff(false);

    const TRecordingPreviewPlayer player;
    const auto &provider = player.Provider;
    // The caret's note sounds its MIDI number on its part's channel: 1 is middle C (60, 3C), 2 a whole tone
    // higher; without the option the player hears nothing.
    struct Case {
        int32_t Caret;
        bool bSound;
        QString NoteOn;
    };
    for (const Case &c : {Case{0, true, QStringLiteral("90 3C 64")},
                          Case{1, true, QStringLiteral("90 3E 64")}, Case{0, false, QString()}}) {
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(c.Caret, true), false, false);
        provider->Record->Clear();
        ApplicationOptions().General.bSoundAfterInsertSingleNote = c.bSound;
        Form->PreviewNoteAtCaret();
        const QStringList Sent = provider->Record->ShortMessages();
        const QStringList NoteOns = Sent.filter(QRegularExpression(QStringLiteral("^9")));
        EXPECT_EQ(NoteOns, c.bSound ? QStringList{c.NoteOn} : QStringList()) << Sent.join(u',').toStdString();
        Form->PreviewNotesOff(false);
        EXPECT_EQ(provider->Record->Items.empty(), !c.bSound) << c.bSound;
    }
}

// The keys of durations, underlines and slurs on the score view, each one undo step.
TEST_F(MainFormNoteEntry, DurationUnderlineAndSlurKeys) {
    Open(QStringLiteral("1 2 | 3 4 $"));
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, true), false, false);
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Voice;
    } steps[] = {
        {Qt::Key_Right, Qt::ControlModifier, "1. 2 | 3 4 $"},
        {Qt::Key_Left, Qt::ControlModifier, "1 2 | 3 4 $"},
        {Qt::Key_1, Qt::AltModifier, "1_ 2 | 3 4 $"},
        {Qt::Key_F4, Qt::NoModifier, "(1_ 2) | 3 4 $"},
        {Qt::Key_F4, Qt::NoModifier, "(1_ 2 | 3) 4 $"},
    };
    for (const auto &s : steps) {
        Type(s.Key, s.Modifiers);
        EXPECT_EQ(VoiceText(), s.Voice) << s.Voice;
    }
    Form->Operation_Undo();
    EXPECT_EQ(VoiceText(), "(1_ 2) | 3 4 $");
}

} // namespace
