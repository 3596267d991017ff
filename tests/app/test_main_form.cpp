// The main window: start-up decisions, the first document, typing that the score follows, the undo
// history with the modified flag, save and close with the save question, the edit modes with the
// caret, and the redraw rules. Each window runs from a temporary program folder, answers its questions
// through recorded prompts and holds its instance lock in that folder.

#include "AppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The macro is a string literal, which the compiler joins with the folder name that follows it.
QString FixturePath(const QString &AName) {
    return QStringLiteral(VEKARN_FIXTURES "/app/") + AName;
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray ReadBytes(const QString &APath) {
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves just this helper when it fails, not the calling test, and it requires the
// void return type. The text uses "\r" between lines; the file is closed when f goes out of scope.
void WriteDocument(const QString &APath, const QString &AText) {
    QFile f(APath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABC_Document_ToFileBytes(AText));
}

// Common ground for the window tests. A test prepares files in Dir, calls Start, and then drives
// Form directly; questions and messages go to the members below instead of to dialogs.
class MainForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureWidgetApplication());
        ASSERT_TRUE(Dir.isValid());
        // The options file, the running marker and the demo folder are all looked up under this
        // folder, so each test starts with none of them.
        BaseFolder_Set(Dir.path());
    }
    void TearDown() override {
        // The window goes first, while the program folder is still set, so nothing it does while
        // closing down can land elsewhere.
        Form.reset();
        BaseFolder_Clear();
    }

    // Writes the options file, so the start is not the first run.
    void NotFirstRun() {
        ApplicationOptions().SetToDefault(true);
        // Without this the start could open the start-work window, which no test here answers.
        ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup = false;
        ASSERT_TRUE(ApplicationOptions().SaveToFile());
    }
    QString CopyFixture(const QString &AName) {
        const QString path = Dir.filePath(AName);
        QFile::copy(FixturePath(AName), path);
        // QFile::copy carries the permissions over, so a read-only fixture would give a document
        // that cannot be saved.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // The functions capture the fixture and read its members when they are called, so a test can
    // change QuerySaveAnswer or SaveAsName after the window has been made.
    TVek4MainFormPrompts Prompts() {
        TVek4MainFormPrompts P;
        P.ShowMessage = [this](const QString &AText) { Messages.push_back(AText); };
        P.QuerySave = [this] {
            ++QuerySaveCount;
            return QuerySaveAnswer;
        };
        // An empty name stands for a file dialog closed without a choice.
        P.AskOpenFileName = [] { return QString(); };
        P.AskSaveAsFileName = [this](const QString &) { return SaveAsName; };
        return P;
    }
    // The lock file name and the arguments have to be set before FormActivate, which takes the
    // start-up decisions and opens the first document. When a window is still there, the new one
    // is built first and the old one is destroyed by the assignment, before the activation.
    void Start(const QStringList &AArguments = {}) {
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine(AArguments);
        Form->FormActivate();
    }
    // Runs the close query; true when the window would close.
    bool TryClose() {
        // A close event starts out accepted, so the result is false just when the window refused
        // it. Sending it directly runs the question without destroying Form.
        QCloseEvent e;
        QCoreApplication::sendEvent(Form.get(), &e);
        return e.isAccepted();
    }
    // Needs a window whose creation succeeded, as there is no buffer otherwise.
    TVek4SimpleBuffer &Model() { return *Form->GetSimpleBuffer(); }
    void ShowTextPageForTyping() {
        // Page 1 of the work area is the text, page 0 the score.
        Form->GetPageControlWorkArea()->setCurrentIndex(1);
        // The text page shows coloured read-only text; plain text is typed.
        if (Form->GetCompiled()) Form->Operation_ToggleABCSynHighlight();
    }
    // Types digits and spaces after the voice's last note, as keys reach the editor.
    void TypeAtEndOfVoice(const QString &AText) {
        TVek4MainABCSynRichEdit *E = Form->GetABCSynRichEdit();
        // Finds the last note before the line end and goes one character on: in "3 4 $" the caret
        // lands right behind the 4, and typing " 5" gives "3 4 5 $". If "4 $" were not found,
        // indexOf would give -1 and the position would be 0, the start of the text.
        const int32_t pos = static_cast<int32_t>(E->GetLinesText().indexOf(QStringLiteral("4 $")) + 1);
        E->SetSelection(TKtRange::Create(pos, 0));
        for (const QChar ch : AText) {
            // Digits have consecutive key codes, so '5' becomes Key_0 + 5. Other characters than
            // digits and the space would get a wrong code.
            const int key = ch == u' ' ? Qt::Key_Space : Qt::Key_0 + (ch.unicode() - u'0');
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(E, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(E, &release);
        }
    }

    // Declared before Form, so the folder and the restored options are still there when a window
    // left over is destroyed.
    QTemporaryDir Dir;
    // Options, references and application options go back when the test ends.
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    std::vector<QString> Messages;
    int32_t QuerySaveCount = 0;
    // Cancel is the default, so a save question a test did not expect makes TryClose return false
    // instead of passing unnoticed.
    int32_t QuerySaveAnswer = QuerySave_Cancel;
    QString SaveAsName;
};

} // namespace

TEST(MainFormDecisions, StartupDocumentIsTheLastExistingDocumentArgumentOrThePracticeSong) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.vekabc"));
    const QString b = dir.filePath(QStringLiteral("B.VEKABC"));
    const QString txt = dir.filePath(QStringLiteral("c.txt"));
    // The files stay empty: the choice is made by name and existence, not by content.
    for (const QString &p : {a, b, txt}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // This path is only named; no file is made for it.
    const QString missing = dir.filePath(QStringLiteral("missing.vekabc"));
    struct Case {
        bool bFirstRun;
        QStringList Args;
        QString Practice;
        QString Expected;
    };
    const std::vector<Case> cases = {
        {false, {a, b}, QString(), b},       // the last one wins, extension in any case
        {false, {b, a, txt}, QString(), a},  // a ".txt" is no document
        {false, {a, missing}, QString(), a}, // a missing file is skipped
        {false, {}, QString(), QString()},   // a new document
        {true, {a}, b, b},                   // the first run opens the practice song
        {true, {a}, missing, QString()},     // ... or, without it, a new document
    };
    // On a first run the arguments do not count at all: with {a} and the practice song b the
    // result is b, and with the practice song missing it is empty, not a.
    for (const Case &c : cases)
        EXPECT_EQ(StartupDocument_Pick(c.bFirstRun, c.Args, c.Practice), c.Expected)
            << c.Args.join(u' ').toStdString();
}

TEST(MainFormDecisions, WindowRectZoomMenuAndPaperTolerance) {
    EXPECT_TRUE(WindowRect_FitsScreen(QRect(0, 0, 800, 600), QSize(1024, 768)));
    // The right edge decides here: 300 + 800 = 1100 is beyond 1024. In the next case the rectangle
    // is small enough, but its left edge at -1 is off the screen.
    EXPECT_FALSE(WindowRect_FitsScreen(QRect(300, 0, 800, 600), QSize(1024, 768)));
    EXPECT_FALSE(WindowRect_FitsScreen(QRect(-1, 0, 800, 600), QSize(1024, 768)));

    // The match allows for a small difference: 0.755 still gives entry 2. A scale that fits no
    // entry, such as 1.2, gives -1.
    const std::vector<std::pair<float, int32_t>> scales = {{0.25f, 0}, {0.5f, 1}, {0.755f, 2}, {1.0f, 3},
                                                           {1.5f, 4},  {2.0f, 5}, {5.0f, 6},   {1.2f, -1}};
    for (const auto &[scale, index] : scales)
        EXPECT_EQ(ViewScale_MenuIndex(scale), index) << scale;

    // A difference of 0.005 counts as the same paper, one of 0.02 does not, in width or height and
    // whether larger or smaller.
    EXPECT_FALSE(PaperSize_NeedsNewBackground(210, 297, 210.005f, 297));
    EXPECT_TRUE(PaperSize_NeedsNewBackground(210, 297, 210.02f, 297));
    EXPECT_TRUE(PaperSize_NeedsNewBackground(210, 297, 210, 296.98f));
}

TEST_F(MainForm, RefusesToStartFromAFolderItCannotWrite) {
    BaseFolder_Set(Dir.filePath(QStringLiteral("no-such-folder")));
    // Start is not used, because it asserts that the creation succeeded.
    Form = std::make_unique<TFormVek4Main>(Prompts());
    EXPECT_TRUE(Form->FormCreateFailed());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("发现程序安装文件夹不具有修改权限！")));
    // The window stops before it makes a document, so there is no buffer to work with.
    EXPECT_EQ(Form->GetSimpleBuffer(), nullptr);
}

TEST_F(MainForm, FirstRunOpensThePracticeSongAndSaysSo) {
    // QFile::copy does not create folders, so "demo" must exist before the practice song is put
    // there. The practice song is the first entry of the demo table.
    QDir(Dir.path()).mkdir(QStringLiteral("demo"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("four_notes.vekabc")),
                            DemoFile_GetFullName(DemoTable().first())));
    // NotFirstRun was not called, so there is no options file, and that is what makes this a first
    // run.
    Start();
    EXPECT_TRUE(Form->GetFirstRun());
    EXPECT_EQ(Form->GetFileNameOpened(), DemoFile_GetFullName(DemoTable().first()));
    // The line "1 2 | 3 4 $" has six symbols: four notes, the bar line and the line end, with the
    // indexes 0 to 5.
    EXPECT_EQ(Model().Basic_GetCount(), 6);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("发现这是您第一次运行本软件")));
    // The running marker exists from the first activation on.
    EXPECT_TRUE(LogFile_Exists());
}

TEST_F(MainForm, FirstRunWithoutThePracticeSongMakesANewDocumentSilently) {
    Start();
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    // The expected text goes through the same conversion as the editor's, so the comparison does
    // not depend on the content of an empty document.
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(),
              ABC_Document_ToEditorText(TVek4ABCBuffer::CreateEmptyDoc()));
    EXPECT_FALSE(Form->GetABCSynRichEdit()->GetModified());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MainForm, LeftOverMarkerReportsAnAbnormalExitUnlessAnotherInstanceRuns) {
    NotFirstRun();
    // A marker that exists before the start looks like a run that did not end properly, since a
    // normal close removes it.
    ASSERT_TRUE(LogFile_Create());
    // The report opens the backup viewer, which the user closes.
    QString viewer;
    // The script has to be set up before Start, because the viewer opens during the activation and
    // would otherwise wait for a user.
    HMI_ScriptNextDialog([&viewer](TVek4DialogDriver &D) {
        viewer = D.Dialog().windowTitle();
        D.PressCancel();
    });
    Start();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("发现程序上次运行时异常退出")));
    // A title was recorded, so the viewer really opened and the script ran.
    EXPECT_FALSE(viewer.isEmpty());
    EXPECT_TRUE(LogFile_Exists());
    // The window holds the instance lock; it has to be gone before the test can take the lock file
    // itself.
    Form.reset();
    Messages.clear();

    QLockFile other(Dir.filePath(QStringLiteral("instance.lock")));
    // Holding the lock plays the other running instance. With a timeout of 0 tryLock fails at once
    // if the lock is still taken.
    ASSERT_TRUE(other.tryLock(0));
    // No dialog is scripted this time: with another instance running there is a warning and no
    // viewer.
    Start();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("警告：检测到已经有Vekarn程序在运行！")));
}

TEST_F(MainForm, TypingANoteOnTheTextPageChangesThePageModelAndIsOneUndoStep) {
    NotFirstRun();
    const QString path = CopyFixture(QStringLiteral("four_notes.vekabc"));
    Start({path});
    ASSERT_EQ(Form->GetFileNameOpened(), path);
    ASSERT_EQ(Model().Basic_GetCount(), 6);
    // Opening a document leaves nothing to undo, so a step found later comes from the typing.
    ASSERT_FALSE(Form->GetUndoRedoBuffer()->CanUndo());

    ShowTextPageForTyping();
    TypeAtEndOfVoice(QStringLiteral(" 5"));
    // One symbol more than the six of the fixture: the typed space separates notes and adds no
    // symbol.
    EXPECT_EQ(Model().Basic_GetCount(), 7);
    EXPECT_EQ(Model().Basic_GetSymbolType(4), sbstNote);
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());

    // Back on the score page the typed text is one step of the history.
    Form->GetPageControlWorkArea()->setCurrentIndex(0);
    EXPECT_EQ(Model().Basic_GetCount(), 7);
    ASSERT_TRUE(Form->GetUndoRedoBuffer()->CanUndo());
    // A single undo takes back both keys, the space and the digit. The text is then the loaded one
    // again, so the modified flag goes off too, and redo sets it again.
    Form->Operation_Undo();
    EXPECT_EQ(Model().Basic_GetCount(), 6);
    EXPECT_FALSE(Form->GetABCSynRichEdit()->GetModified());
    Form->Operation_Redo();
    EXPECT_EQ(Model().Basic_GetCount(), 7);
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
}

TEST_F(MainForm, SaveThenUndoAsksToSaveOnCloseAndCancelKeepsEverything) {
    NotFirstRun();
    const QString path = CopyFixture(QStringLiteral("four_notes.vekabc"));
    Start({path});
    ShowTextPageForTyping();
    TypeAtEndOfVoice(QStringLiteral(" 5"));
    // Saved while the text page is still in front, so the typed text has to be taken in without a
    // change of page first.
    ASSERT_TRUE(Form->Operation_SaveFile());
    EXPECT_FALSE(Form->GetABCSynRichEdit()->GetModified());
    const QByteArray saved = ReadBytes(path);
    EXPECT_TRUE(ABC_Document_DecodeBytes(saved).contains(QStringLiteral("1 2 | 3 4 5 $")));

    Form->Operation_Undo();
    // The flag follows the distance from the saved state, not from the opened one: after saving "3
    // 4 5", going back to "3 4" is a change.
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
    // Taken before the question, to show that a cancelled close writes neither the options nor the
    // document.
    const QByteArray options = ReadBytes(ApplicationOptions_GetFileName());
    QuerySaveAnswer = QuerySave_Cancel;
    EXPECT_FALSE(TryClose());
    EXPECT_EQ(QuerySaveCount, 1);
    EXPECT_TRUE(LogFile_Exists());
    EXPECT_EQ(ReadBytes(ApplicationOptions_GetFileName()), options);
    EXPECT_EQ(ReadBytes(path), saved);

    // Saving at the question writes the undone text and closes: marker gone, options written.
    QuerySaveAnswer = QuerySave_Save;
    EXPECT_TRUE(TryClose());
    EXPECT_FALSE(LogFile_Exists());
    QString text;
    int32_t version = 0;
    // Reads the document back from the disk, so the check covers what was written and not what the
    // window still holds.
    ASSERT_EQ(ABC_Document_LoadFromFile(path, text, version), dlrOK);
    EXPECT_TRUE(text.contains(QStringLiteral("1 2 | 3 4 $")));
}

TEST_F(MainForm, AFailedSaveIsReportedAndKeepsTheWindowOpen) {
    NotFirstRun();
    QDir(Dir.path()).mkdir(QStringLiteral("gone"));
    // The document lies in a folder of its own, which is deleted after loading so that saving has
    // nowhere to write.
    const QString path = Dir.filePath(QStringLiteral("gone/song.vekabc"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("four_notes.vekabc")), path));
    Start({path});
    ShowTextPageForTyping();
    TypeAtEndOfVoice(QStringLiteral(" 5"));
    ASSERT_TRUE(QDir(Dir.filePath(QStringLiteral("gone"))).removeRecursively());

    EXPECT_FALSE(Form->Operation_SaveFile());
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back(), QStringLiteral("文件保存失败！\r\n\r\n原因: 文件夹不存在.\r\n\r\n建议另存."));
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
    QuerySaveAnswer = QuerySave_Save;
    // The answer was to save, but the save fails, so closing would lose the typed note; the window
    // has to refuse.
    EXPECT_FALSE(TryClose());

    // A failed save under another name keeps the document's own name, and says why.
    ASSERT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("taken.vekabc"))));
    SaveAsName = Dir.filePath(QStringLiteral("taken.vekabc"));
    Messages.clear();
    // Starts as true, so the false found below must have been written by the call. The return
    // value is true all the same: it does not say whether the file was saved.
    bool bSaved = true;
    EXPECT_TRUE(Form->Operation_SaveAs(QString(), bSaved));
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(Messages, std::vector<QString>{QStringLiteral(
                            "文件保存失败！\r\n\r\n原因: 同名的文件夹已经存在.\r\n\r\n建议另存.")});
    EXPECT_EQ(Form->GetFileNameOpened(), path);
}

// Every refused file keeps the open document, its name and its text, writes nothing, and says why on a
// second line under the failure message.
TEST_F(MainForm, ARefusedFileKeepsTheOpenDocumentAndSaysWhy) {
    NotFirstRun();
    const QString path = CopyFixture(QStringLiteral("four_notes.vekabc"));
    Start({path});
    const QString bad = Dir.filePath(QStringLiteral("bad"));
    ASSERT_TRUE(QDir().mkpath(bad + QStringLiteral("/folder.vekabc")));
    // Writes one test file and returns its path. It uses EXPECT_TRUE because ASSERT_TRUE cannot be
    // used in a function that returns a value.
    const auto write = [&](const char *AName, const QByteArray &ABytes) {
        QFile f(bad + u'/' + QLatin1String(AName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size());
        return f.fileName();
    };
    const QByteArray score = ABC_Document_ToFileBytes(QStringLiteral("// VEK-ABC\r.Voice\r1 2 $\r"));
    // Noise that is the same in each run: the formula gives 13 for i = 0, 151 for i = 1, and
    // values from 0 to 250 throughout.
    QByteArray noise(3000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QString tooLarge = write("huge.vekabc", QByteArray());
    // Resizing makes the file one byte larger than the limit without having to write the content.
    // One byte does not show in the message, which reads 64.0 MB.
    ASSERT_TRUE(QFile::resize(tooLarge, ABC_Document_MaxFileSize + 1));
    // Permissions do not stop root, who runs CI; reading this file fails for anyone.
    const QString unreadable = geteuid() == 0 ? QStringLiteral("/proc/self/mem") : [&] {
        const QString f = write("locked.vekabc", score);
        // Takes all permissions away, so that an ordinary user cannot open the file.
        QFile::setPermissions(f, QFileDevice::Permissions());
        return f;
    }();
    // The expected reason is the system's own text, obtained by doing the same read here. Opening
    // may fail already, or only the reading; errorString covers both.
    const QString systemText = [&] {
        QFile f(unreadable);
        if (f.open(QIODevice::ReadOnly)) f.readAll();
        return f.errorString();
    }();
    struct Case {
        QString File;
        QString Reason;
    };
    const Case cases[] = {
        {write("picture.vekabc", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         QStringLiteral("不是乐谱文件(第一行没有“VEK-ABC”标记).")},
        {write("empty.vekabc", QByteArray()), QStringLiteral("不是乐谱文件(第一行没有“VEK-ABC”标记).")},
        {write("noise.vekabc", noise), QStringLiteral("不是乐谱文件(第一行没有“VEK-ABC”标记).")},
        // UTF-16 cut in the middle of the last character.
        {write("cut.vekabc", score.left(score.size() - 3)),
         QStringLiteral("文件已损坏: 第 3 行的文字无法识别.")},
        {write("bad-utf8.vekabc", QByteArray("// VEK-ABC\n.Voice\n1 \xC3\x28 $\n")),
         QStringLiteral("文件已损坏: 第 3 行的文字无法识别.")},
        // Half a surrogate pair is no character: a high half before a letter, a low half alone.
        {write("lone-high.vekabc",
               ABC_Document_ToFileBytes(QStringLiteral("// VEK-ABC\r.Title\rTitle = a") + QChar(0xD834) +
                                        QStringLiteral("b\r.Voice\r1 $\r"))),
         QStringLiteral("文件已损坏: 第 3 行的文字无法识别.")},
        {write("lone-low.vekabc",
               ABC_Document_ToFileBytes(QStringLiteral("// VEK-ABC\r.Voice\r1 2 $\r\r") + QChar(0xDD1E))),
         QStringLiteral("文件已损坏: 第 5 行的文字无法识别.")},
        {tooLarge, QStringLiteral("文件太大(64.0 MB), 乐谱文件最大 64 MB.")},
        {bad + QStringLiteral("/folder.vekabc"), QStringLiteral("Is a directory")},
        {unreadable, systemText},
    };
    const QString before = Form->GetABCSynRichEdit()->GetLinesText();
    // Listed after all the test files are written and before the first is opened, so a file the
    // program adds would show as a difference.
    const QStringList listing = QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const Case &c : cases) {
        Messages.clear();
        // The call returns true for a refused file as well; the refusal is seen from the message
        // and the unchanged document.
        EXPECT_TRUE(Form->Operation_OpenFile(c.File)) << c.File.toStdString();
        ASSERT_EQ(Messages.size(), 1u) << c.File.toStdString();
        EXPECT_EQ(Messages.back(), QStringLiteral("打开文件失败!\r\n") + c.Reason) << c.File.toStdString();
        // Guards the cases whose reason comes from the system: an empty one would make the
        // comparison above pass without an explanation.
        EXPECT_FALSE(c.Reason.isEmpty()) << c.File.toStdString();
        EXPECT_EQ(Form->GetFileNameOpened(), path);
        EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(), before);
        EXPECT_FALSE(Form->GetABCSynRichEdit()->GetModified());
    }
    EXPECT_EQ(QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), listing);
    EXPECT_EQ(ReadBytes(path), ReadBytes(FixturePath(QStringLiteral("four_notes.vekabc"))));
}

// Characters the editor cannot hold open as their escapes, said once; the file stays as it was until a
// save. A document without them saves byte for byte as it was read.
TEST_F(MainForm, UneditableCharactersOpenAsEscapesAndTheFileStaysAsItWas) {
    NotFirstRun();
    // The text is split around the two special characters, so the same head and tail serve for the
    // file's bytes and for the expected editor text.
    const QString head = QStringLiteral("// VEK-ABC (for Vekarn v5.80h)\r.Title\rTitle = 小河");
    const QString tail = QStringLiteral("\r.Voice\r1 2 3 4 |]\r");
    const QString path = Dir.filePath(QStringLiteral("separators.vekabc"));
    const QByteArray bytes =
        ABC_Document_ToFileBytes(head + QChar(0x2029) + QChar(0xFDD0) + QStringLiteral("淌水") + tail);
    {
        // The braces close the file, and so write it out, before the window opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    Start({path});
    // Each character becomes "\x" and its four hexadecimal digits: U+2029 gives "\x2029" and
    // U+FDD0 gives "\xFDD0". The ordinary Chinese characters around them stay.
    const QString escaped = head + QStringLiteral("\\x2029\\xFDD0淌水") + tail;
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(), escaped);
    EXPECT_EQ(std::count(Messages.begin(), Messages.end(),
                         QStringLiteral("文档中的特殊字符已转换为转义形式 (2 个).")),
              1);
    EXPECT_FALSE(Form->GetABCSynRichEdit()->GetModified());
    // Closing must not ask: the prepared answer is Cancel, so a question would make this false.
    // The conversion therefore does not count as a change by the user.
    EXPECT_TRUE(TryClose());
    EXPECT_EQ(ReadBytes(path), bytes);

    const QString plain = CopyFixture(QStringLiteral("four_notes.vekabc"));
    // The notice of the first document must go, or the last check would find it.
    Messages.clear();
    Start({plain});
    EXPECT_TRUE(Form->Operation_SaveFile());
    EXPECT_EQ(ReadBytes(plain), ReadBytes(FixturePath(QStringLiteral("four_notes.vekabc"))));
    EXPECT_TRUE(std::none_of(Messages.begin(), Messages.end(),
                             [](const QString &M) { return M.contains(QStringLiteral("转义")); }));
}

TEST_F(MainForm, DemoDocumentsAreNotSavedUnderTheirOwnName) {
    QDir(Dir.path()).mkdir(QStringLiteral("demo"));
    const QString demo = DemoFile_GetFullName(DemoTable().first());
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("four_notes.vekabc")), demo));
    Start();
    EXPECT_FALSE(Form->Operation_SaveFile());
    // The last message is checked, because the first run has already reported itself in the list.
    EXPECT_EQ(Messages.back(), QStringLiteral("软件自带的示范曲和练习曲不可保存(可另存)."));

    SaveAsName = Dir.filePath(QStringLiteral("mine.vekabc"));
    bool bSaved = false;
    EXPECT_TRUE(Form->Operation_SaveAs(QString(), bSaved));
    EXPECT_TRUE(bSaved);
    EXPECT_EQ(Form->GetFileNameOpened(), SaveAsName);
    // After saving under another name the window works on that file, which is no demo document, so
    // a plain save is allowed.
    EXPECT_TRUE(Form->Operation_SaveFile());
}

TEST_F(MainForm, EditModesConvertSelectionAndHighlight) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    // A caret position is a symbol's index and a side: true is behind the symbol, false before it.
    const auto caret = [](int32_t i, bool r) { return TrecVek4CaretPos_Index::Create(i, r); };

    // Standard -> extend with a caret highlights the symbol at the caret; back puts the caret after it.
    Form->SetupCaretPos(caret(3, true), false, false);
    Form->Operation_SetEditMode(emExtend);
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 3);
    // The highlight is asked for first here; in extend mode it takes the place of the caret, which
    // is hidden.
    EXPECT_EQ(Form->GetBasicIndexOfHighlightOrCaret(), 3);
    EXPECT_FALSE(Form->GetCaretShow());
    Form->Operation_SetEditMode(emStandard);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Form->GetSelection().GetCaretPos(), caret(3, true));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());

    // Continuous pasting ends with extend mode, even when extend mode comes back before it is asked.
    Form->Operation_SetEditMode(emExtend);
    EXPECT_TRUE(Form->EditCommands().ContinuePastesMode_On());
    Form->Operation_SetEditMode(emStandard);
    Form->Operation_SetEditMode(emExtend);
    EXPECT_FALSE(Form->EditCommands().ContinuePastesMode_IsOn());
    Form->Operation_SetEditMode(emStandard);

    // With a selection, extend mode drops it and highlights nothing.
    TrecVek4Selection sel;
    // From before symbol 0 to behind symbol 3, so four symbols are selected.
    sel.Initialize(caret(0, false), caret(3, true));
    Form->SetSelection(sel);
    // The caret cannot be shown while something is selected, and the result says so.
    EXPECT_FALSE(Form->SetCaretShow(true));
    Form->Operation_SetEditMode(emExtend);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());

    // Extend -> layout turns a highlighted note into a caret after it.
    TrecVek4Highlight h;
    h.InitializeToBasic(1);
    Form->SetHighlight(h);
    Form->Operation_SetEditMode(emLayout);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Form->GetSelection().GetCaretPos(), caret(1, true));
    EXPECT_TRUE(Form->GetCaretShow());

    // Page mode clears both and takes the page in the middle of the view.
    Form->SetHighlight(h);
    Form->Operation_SetEditMode(emPage);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    // The fixture fills a single page, so the page found is the first, index 0.
    EXPECT_EQ(Form->GetCurrPageIndexForPageMode(), 0);

    // Toggling goes backwards from page mode: first to layout, then to standard.
    Form->Operation_ToggleEditMode();
    EXPECT_EQ(Form->GetEditMode(), emLayout);
    Form->Operation_ToggleEditMode();
    EXPECT_EQ(Form->GetEditMode(), emStandard);
}

TEST_F(MainForm, CaretIsPulledIntoTheDocument) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    Form->SetCaretPos(TrecVek4CaretPos_Index::Create(99, false));
    // Index 99 is past the end, so the caret goes behind the last symbol, index 5. The side
    // changes to true as well, although false was asked for.
    EXPECT_EQ(Form->GetCaretPos(), TrecVek4CaretPos_Index::Create(5, true));
    const QString empty = Dir.filePath(QStringLiteral("empty.vekabc"));
    // A voice without symbols, the case in which there is no last symbol to fall back on.
    WriteDocument(empty, QStringLiteral("// VEK-ABC\r.Voice\r"));
    ASSERT_TRUE(Form->LoadFile(empty, QString(), false, true));
    ASSERT_TRUE(Model().IsEmpty_Basic());
    Form->SetCaretPos(TrecVek4CaretPos_Index::Create(3, true));
    // In an empty document the one position is before index 0, whatever side was asked for.
    EXPECT_EQ(Form->GetCaretPos(), TrecVek4CaretPos_Index::Create(0, false));
}

TEST_F(MainForm, UndoInPageModeKeepsTheCurrentEditingState) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    ShowTextPageForTyping();
    TypeAtEndOfVoice(QStringLiteral(" 5"));
    // Going back to the score page turns the typed text into a step of the history, which the undo
    // below needs.
    Form->GetPageControlWorkArea()->setCurrentIndex(0);
    Form->Operation_SetEditMode(emPage);
    TrecVek4Highlight h;
    h.InitializeToBasic(2);
    // Set after the change of mode, because entering page mode clears the highlight. Symbol 2
    // exists both with and without the typed note, so the highlight stays valid after the undo.
    Form->SetHighlight(h);

    Form->Operation_Undo();
    EXPECT_EQ(Model().Basic_GetCount(), 6);
    EXPECT_EQ(Form->GetHighlight(), h);
}

TEST_F(MainForm, RedrawKeepsThePlayOptionsAndMakesThePageBackgroundOncePerPaper) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    const int32_t backgrounds = Form->GetPageBackgroundUpdateCount();
    // The exact number of backgrounds made during the start is not fixed; what counts is that it
    // does not rise afterwards.
    EXPECT_GE(backgrounds, 1);
    // The current options are shared by the program, so the flipped value has to survive the
    // redraw. They are put back by Scope at the end of the test.
    MakeBufferOptions_Current().bWithMetronome = !MakeBufferOptions_Current().bWithMetronome;
    const TrecVek5MakeBufferOptions playing = MakeBufferOptions_Current();
    Form->Redraw(false);
    EXPECT_EQ(MakeBufferOptions_Current(), playing);
    // The paper has not changed since the start, so the redraw uses the background it already has.
    EXPECT_EQ(Form->GetPageBackgroundUpdateCount(), backgrounds);
}

TEST_F(MainForm, TheTextPageSelectsTheTextOfTheSelectedNotes) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    TrecVek4Selection sel;
    // From before symbol 0 to behind symbol 1, which is the text "1 2" without the space that
    // follows it.
    sel.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(1, true));
    Form->SetSelection(sel);
    Form->GetPageControlWorkArea()->setCurrentIndex(1);
    TVek4MainABCSynRichEdit *E = Form->GetABCSynRichEdit();
    // The page shows the coloured, read-only text here, because the switch for typing was not
    // used.
    EXPECT_TRUE(E->GetCompiled());
    EXPECT_TRUE(E->isReadOnly());
    const TKtRange r = E->GetSelection();
    EXPECT_EQ(E->GetLinesText().mid(r.StartIndex, r.Length), QStringLiteral("1 2"));
}

TEST_F(MainForm, TheScoreViewDrawsTheSymbolsOfThePageModel) {
    NotFirstRun();
    const QString withNotes = CopyFixture(QStringLiteral("four_notes.vekabc"));
    QString text;
    int32_t version = 0;
    ASSERT_EQ(ABC_Document_LoadFromFile(withNotes, text, version), dlrOK);
    const QString withoutNotes = Dir.filePath(QStringLiteral("no_notes.vekabc"));
    // The second document is the first without its music line, so everything else on the page,
    // such as the title, is drawn the same. The replacement works on a copy and leaves text as it
    // was.
    WriteDocument(withoutNotes, QString(text).replace(QStringLiteral("1 2 | 3 4 $"), QString()));
    Start({withoutNotes});
    Form->resize(900, 700);
    Form->show();
    Form->Redraw(false);
    TKtGDIPlusPaintBox *box = Form->GetScorePanel()->PaintBox;
    ASSERT_FALSE(box->MemBitmap().isNull());
    // copy() makes a picture of its own, which later drawing into the paint box's bitmap cannot
    // change.
    const QImage empty = box->MemBitmap().copy();

    ASSERT_TRUE(Form->Operation_OpenFile(withNotes));
    EXPECT_NE(box->MemBitmap(), empty);
    // The same document again draws the same picture: the difference is the notes.
    ASSERT_TRUE(Form->Operation_OpenFile(withoutNotes));
    EXPECT_EQ(box->MemBitmap(), empty);
}

// A frame repaints the page; the scroll bars and the widgets behind the view are repainted only when
// they change, never on every frame.
TEST_F(MainForm, AFrameRepaintsThePageAndNotTheScrollBars) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    Form->resize(900, 700);
    Form->show();
    Form->Redraw(false);
    // Lets the painting caused by showing the window finish before the recorder is installed, so
    // that it is not counted.
    QCoreApplication::processEvents();
    TKtScorePanel &panel = *Form->GetScorePanel();
    // If the bars were hidden they would not be painted in any case, and the checks below would
    // prove nothing.
    ASSERT_TRUE(panel.sbHorz->isVisible() && panel.sbVert->isVisible());

    // Records which area each watched widget is asked to paint. Returning false lets the event go
    // on, so the widgets paint as usual.
    struct TPaints : QObject {
        std::map<QObject *, QRegion> Painted;
        bool eventFilter(QObject *AWatched, QEvent *AEvent) override {
            if (AEvent->type() == QEvent::Paint)
                Painted[AWatched] += static_cast<QPaintEvent *>(AEvent)->region();
            return false;
        }
    } paints;
    for (QWidget *w : {static_cast<QWidget *>(&panel), static_cast<QWidget *>(panel.PaintBox),
                       static_cast<QWidget *>(panel.sbHorz), static_cast<QWidget *>(panel.sbVert)})
        w->installEventFilter(&paints);
    Form->Redraw(false);
    // The redraw asks for a repaint, and Qt gathers such requests in an UpdateRequest event.
    // Delivering just these gives one frame without other waiting events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

    EXPECT_EQ(paints.Painted[panel.PaintBox].boundingRect(), panel.PaintBox->rect());
    // contains() is used because the index operator would itself add an entry for the widget.
    EXPECT_FALSE(paints.Painted.contains(panel.sbHorz));
    EXPECT_FALSE(paints.Painted.contains(panel.sbVert));
    // The panel itself paints at most the corner between the bars.
    const QRect corner(panel.PaintBox->width(), panel.PaintBox->height(), panel.sbVert->width(),
                       panel.sbHorz->height());
    EXPECT_TRUE(corner.contains(paints.Painted[&panel].boundingRect()) || paints.Painted[&panel].isEmpty());
}

TEST_F(MainForm, AClickOnThePagePutsTheCaretThere) {
    NotFirstRun();
    Start({CopyFixture(QStringLiteral("four_notes.vekabc"))});
    Form->resize(900, 700);
    Form->show();
    Form->Redraw(false);
    TKtScorePanel &panel = *Form->GetScorePanel();
    TrecVek4CaretPos_PtAndSize line;
    Model().ConvertCaretInfo_IndexToPosAndSize(TrecVek4CaretPos_Index::Create(0, false), line);
    // The middle of the caret line before the first note, so the click is well inside the line of
    // music whatever its height.
    const float y = float(line.PtLT.PosAtPage.y()) + line.Height / 2;
    const auto click = [&](float AX) {
        // Goes from page to device coordinates, so the test does not depend on zoom or scroll
        // position, and then calls the panel's handler directly.
        const QPoint p = panel.PagePosToDevicePos(TrecVek4PagePos::Create(0, QPointF(AX, y)));
        TrecVek4ScorePanelEventInfo info;
        info.aType = spetPaintBoxMouseDown;
        info.MouseDown_Button = mbLeft;
        info.MouseDown_X = p.x();
        info.MouseDown_Y = p.y();
        Form->ScorePanelEventHandler(panel, info);
        return Form->GetCaretPos();
    };
    // Behind the line's last note (the line break is never the caret's symbol), then before the first.
    EXPECT_EQ(click(DocOptions().Param_Paper.Width - 25), TrecVek4CaretPos_Index::Create(4, true));
    EXPECT_EQ(click(5), TrecVek4CaretPos_Index::Create(0, false));
}

// Start-up work nobody waits for (the synthesizer) follows the first page of the first document on the
// screen: the window says so once, after the first activation's page is painted, and never again.
TEST_F(MainForm, TheFirstPageOnTheScreenIsAnnouncedOnce) {
    NotFirstRun();
    const QString path = CopyFixture(QStringLiteral("four_notes.vekabc"));
    // The same steps as in Start but without FormActivate, since here the activation has to come
    // from showing the window.
    Form = std::make_unique<TFormVek4Main>(Prompts());
    ASSERT_FALSE(Form->FormCreateFailed());
    Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
    Form->SetCommandLine({path});
    int32_t Announced = 0;
    bool bModelWhenAnnounced = false;
    Form->OnFirstPageDrawn = [&] {
        ++Announced;
        // Looked at inside the callback, to prove that the document was there at that moment and
        // not just by the end of the test.
        bModelWhenAnnounced = Form->GetSimpleBuffer() != nullptr;
    };
    Form->resize(900, 700);
    Form->show();
    QElapsedTimer Waited;
    Waited.start();
    // The announcement comes through the event loop, so events are processed until it arrives. The
    // limit of 5 seconds ends the loop if it does not, and the next check then fails.
    while (Announced == 0 && Waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Announced, 1);
    EXPECT_TRUE(bModelWhenAnnounced);
    Form->Redraw(false);
    // repaint() paints at once, so the page has surely been drawn again before the count is
    // checked a second time.
    Form->GetScorePanel()->PaintBox->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(Announced, 1);
}
