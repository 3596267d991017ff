// The crash report: its texts and files, exceptions thrown from event handlers of the running window
// (the first writes the report and the program goes on, a fatal signal after it writes a copy of its
// own, later ones only show the standard box, an access violation ends the program), a fatal signal in
// the real program (started offscreen in a folder of its own with the crash test's switch), the report
// it leaves found at the next start, and a second fatal signal while the handler writes.

#include "MainFormForTests.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"

#include "Vek4.Application.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.CrashReport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// An object whose handler of user events throws.
class TThrower : public QObject {
public:
    std::string Message;

protected:
    bool event(QEvent *AEvent) override {
        if (AEvent->type() == QEvent::User) throw std::runtime_error(Message);
        return QObject::event(AEvent);
    }
};

QStringList ReportFiles() {
    return {CrashReport_GetTextFileName(), CrashReport_GetDocFileName(), CrashReport_GetPictureFileName()};
}

QByteArray FileBytes(const QString &AFileName) {
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString DecodedFile(const QString &AFileName) {
    return ABC_Document_DecodeBytes(FileBytes(AFileName));
}

// A copy of this process raises SIGSEGV with the fatal-signal handler installed, after AInCopy runs
// there: the handler writes what this process kept ready. The wait status of the copy, -1 without one.
int CrashAForkedCopy(const std::function<void()> &AInCopy = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Never left hanging: the alarm ends the copy with a signal the test does not expect.
        ::alarm(60);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        CrashSignal_InstallHandlers();
        if (AInCopy) AInCopy();
        std::raise(SIGSEGV);
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

} // namespace

TEST(CrashReport, ReportTextAndMessages) {
    QTemporaryDir dir;
    BaseFolder_Set(dir.path());
    const QString file = CrashReport_GetTextFileName();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CrashReport_TextFileBytes(QStringLiteral("出错了"), QStringLiteral("line 1\r\nline 2")));
    }
    EXPECT_EQ(DecodedFile(file), QStringLiteral("出错了\r\n\r\nline 1\r\nline 2"));
    EXPECT_TRUE(FileBytes(file).startsWith("\xFF\xFE"));
    EXPECT_EQ(CrashReport_ReadMessage(file), QStringLiteral("出错了"));

    // The message names the files the report has, and only those.
    const QString doc = CrashReport_GetDocFileName();
    const QString picture = CrashReport_GetPictureFileName();
    struct TCase {
        TrecVek4CrashReportFiles Files;
        QString Expected;
    };
    const TCase cases[] = {
        {{true, true, true},
         QStringLiteral(
             "发生如下异常：\r\nboom\r\n\r\n出错的消息已被保存为%1.\r\n出错的文档已被保存为%2.\r\n"
             "程序窗体图像已被保存为%3.\r\n\r\n建议您将上述3个文件发送给软件作者并说明情况，以便排查问题.")
             .arg(file, doc, picture)},
        {{true, true, false},
         QStringLiteral("发生如下异常：\r\nboom\r\n\r\n出错的消息已被保存为%1.\r\n出错的文档已被保存为%2.\r\n"
                        "\r\n建议您将上述2个文件发送给软件作者并说明情况，以便排查问题.")
             .arg(file, doc)},
        {{true, false, true},
         QStringLiteral(
             "发生如下异常：\r\nboom\r\n\r\n出错的消息已被保存为%1.\r\n程序窗体图像已被保存为%2.\r\n"
             "\r\n建议您将上述2个文件发送给软件作者并说明情况，以便排查问题.")
             .arg(file, picture)},
        {{false, false, false}, QStringLiteral("发生如下异常：\r\nboom")},
    };
    for (const TCase &C : cases)
        EXPECT_EQ(CrashReport_MessageText(QStringLiteral("boom"), false, C.Files), C.Expected)
            << C.Files.Count();
    const QString av = CrashReport_MessageText(QStringLiteral("Access violation"), true, {true, true, true});
    EXPECT_TRUE(av.contains(QStringLiteral("以便排查问题.\r\n\r\n程序即将关闭.\r\n\r\n关闭之后")));
    EXPECT_TRUE(CrashReport_MessageText(QStringLiteral("Access violation"), true, {})
                    .startsWith(QStringLiteral("发生如下异常：\r\nAccess violation\r\n\r\n程序即将关闭.")));

    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        EXPECT_TRUE(CrashReport_IsAccessViolation(CrashSignal_Message(sig))) << sig;
    EXPECT_FALSE(CrashReport_IsAccessViolation(QStringLiteral("boom")));
    BaseFolder_Clear();
}

// The files beside the program that belong to the report in "VEKError.txt": a document or picture
// older than the text was left by an earlier report.
TEST(CrashReport, TheFilesOfTheReportOnDiskAreThoseNoOlderThanItsText) {
    QTemporaryDir dir;
    BaseFolder_Set(dir.path());
    const QDateTime t0 = QDateTime::currentDateTime().addDays(-1);
    struct TCase {
        const char *Name;
        int TextAt_s, DocAt_s, PictureAt_s; // -1: no such file
        TrecVek4CrashReportFiles Expected;
    };
    const TCase cases[] = {
        {"no report", -1, 10, 10, {}},
        {"a fatal signal's report: no picture", 10, 10, -1, {true, true, false}},
        {"a fatal signal's report beside an earlier picture", 100, 100, 50, {true, true, false}},
        {"an exception's report", 10, 10, 11, {true, true, true}},
        {"a report without its document", 100, 50, 100, {true, false, true}},
    };
    for (const TCase &C : cases) {
        const std::pair<QString, int> files[] = {{CrashReport_GetTextFileName(), C.TextAt_s},
                                                 {CrashReport_GetDocFileName(), C.DocAt_s},
                                                 {CrashReport_GetPictureFileName(), C.PictureAt_s}};
        for (const auto &[name, at] : files) {
            QFile::remove(name);
            if (at < 0) continue;
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(t0.addSecs(at), QFileDevice::FileModificationTime));
        }
        const TrecVek4CrashReportFiles got = CrashReport_FilesOnDisk();
        EXPECT_EQ(got.bText, C.Expected.bText) << C.Name;
        EXPECT_EQ(got.bDocument, C.Expected.bDocument) << C.Name;
        EXPECT_EQ(got.bPicture, C.Expected.bPicture) << C.Name;
    }
    BaseFolder_Clear();
}

TEST(CrashReport, AFatalReportCountsOnlyWhenNoOlderThanTheMarker) {
    QTemporaryDir dir;
    BaseFolder_Set(dir.path());
    const QDateTime t0 = QDateTime::currentDateTime().addDays(-1);
    const QString fatal = CrashSignal_Message(SIGSEGV);
    struct TCase {
        const char *Name;
        bool bMarker;
        QString Message; // empty: no report
        int ReportAfterMarker_s;
        QString Expected;
    };
    const TCase cases[] = {
        {"no marker", false, fatal, 10, QString()},
        {"no report", true, QString(), 0, QString()},
        {"report of an earlier run", true, fatal, -10, QString()},
        {"report of an exception the user saw", true, QStringLiteral("boom"), 10, QString()},
        {"report of a fatal signal", true, fatal, 10, fatal},
    };
    for (const TCase &C : cases) {
        QFile::remove(LogFile_GetFileName());
        QFile::remove(CrashReport_GetTextFileName());
        const auto write = [](const QString &AFileName, const QByteArray &ABytes, const QDateTime &ATime) {
            QFile f(AFileName);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(ABytes);
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(ATime, QFileDevice::FileModificationTime));
        };
        if (C.bMarker) write(LogFile_GetFileName(), QByteArray("\xFF\xFE", 2), t0);
        if (!C.Message.isEmpty())
            write(CrashReport_GetTextFileName(),
                  CrashReport_TextFileBytes(C.Message, QStringLiteral("debug")),
                  t0.addSecs(C.ReportAfterMarker_s));
        EXPECT_EQ(CrashReport_FatalMessageOfLastRun(), C.Expected) << C.Name;
    }
    BaseFolder_Clear();
}

TEST_F(MainFormTest, ExceptionsFromEventHandlers) {
    ASSERT_NE(TVek4Application::Instance(), nullptr);
    Start(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc")));
    AppendLine(QStringLiteral("// unsaved"));
    const QByteArray unsaved = DocumentBytes();
    TThrower thrower;

    // The first: the emergency copy (the load made copy 01), the three files, the message; the program
    // goes on.
    thrower.Message = "boom";
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], CrashReport_MessageText(QStringLiteral("boom"), false, {true, true, true}));
    EXPECT_TRUE(Exceptions.isEmpty());
    EXPECT_EQ(ReadBytes(Dir.filePath(QStringLiteral("autosave/song.02.~vekabc"))), unsaved);
    EXPECT_EQ(CrashReport_ReadMessage(CrashReport_GetTextFileName()), QStringLiteral("boom"));
    EXPECT_EQ(DecodedFile(CrashReport_GetTextFileName()).split(QStringLiteral("\r\n")).size(), 1 + 1 + 8);
    EXPECT_EQ(ReadBytes(CrashReport_GetDocFileName()), unsaved);
    EXPECT_TRUE(ReadBytes(CrashReport_GetPictureFileName()).startsWith("BM"));
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
    AppendLine(QStringLiteral("// still editing"));
    // A fatal signal now leaves the exception's emergency copy alone and writes the next one.
    const int status = CrashAForkedCopy();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(ReadBytes(Dir.filePath(QStringLiteral("autosave/song.02.~vekabc"))), unsaved);
    EXPECT_EQ(ReadBytes(Dir.filePath(QStringLiteral("autosave/song.03.~vekabc"))), DocumentBytes());

    // The second, from the event loop: only the standard box.
    for (const QString &F : ReportFiles())
        ASSERT_TRUE(QFile::remove(F));
    thrower.Message = "boom again";
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(Exceptions, QStringList({"boom again"}));
    EXPECT_EQ(Messages.size(), 1);
    for (const QString &F : ReportFiles())
        EXPECT_FALSE(QFileInfo::exists(F)) << F.toStdString();

    // An access violation always writes the report, then ends the program without the close query.
    bool bTerminated = false;
    Form->SetTerminateHandler([&] { bTerminated = true; });
    thrower.Message = "Access violation at address 00000000";
    QCoreApplication::sendEvent(&thrower, &event);
    EXPECT_TRUE(bTerminated);
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[1],
              CrashReport_MessageText(QString::fromStdString(thrower.Message), true, {true, true, true}));
    for (const QString &F : ReportFiles())
        EXPECT_TRUE(QFileInfo::exists(F)) << F.toStdString();
    EXPECT_TRUE(LogFile_Exists());
}

// The program itself: loaded, changed and not saved, then SIGSEGV. It runs from a folder of its own
// beside the built program (a hard link, or a copy), so everything it writes lands there.
TEST_F(MainFormTest, AFatalSignalLeavesTheReportAndTheUnsavedText) {
    const QFileInfo program(QStringLiteral(VEKARN_PROGRAM));
    ASSERT_TRUE(program.isFile());
    QTemporaryDir folder(program.absolutePath() + QStringLiteral("/crash-test-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString exe = folder.filePath(program.fileName());
    if (::link(QFile::encodeName(program.filePath()).constData(), QFile::encodeName(exe).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(program.filePath(), exe));
    }
    BaseFolder_Set(folder.path());
    ASSERT_TRUE(ApplicationOptions().SaveToFile()); // not the first run
    const QString song = folder.filePath(QStringLiteral("song.vekabc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), song));
    const QByteArray original = ReadBytes(song);

    QProcess child;
    child.setWorkingDirectory(folder.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder of its own: another copy of the program running meanwhile (another test, the
    // developer's) would otherwise count as a second instance.
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // No core file for a crash made on purpose.
    child.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    child.start(exe, {song, Application_TestCrashSwitch});
    ASSERT_TRUE(child.waitForStarted(30000));
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(10000);
        FAIL() << "the program did not crash in time";
    }
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The report: the signal's message and the debug lines of the changed document.
    const QString message = CrashReport_ReadMessage(CrashReport_GetTextFileName());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Access violation (SIGSEGV"))) << message.toStdString();
    const QStringList lines = DecodedFile(CrashReport_GetTextFileName()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 1 + 8);
    EXPECT_EQ(lines[5], QStringLiteral("FileName = ") + song);
    EXPECT_FALSE(QFileInfo::exists(CrashReport_GetPictureFileName()));
    // The unsaved text in "VEKError.vekabc" and in a backup copy; the document itself as it was.
    const QByteArray unsaved = ReadBytes(CrashReport_GetDocFileName());
    const QString unsavedText = ABC_Document_DecodeBytes(unsaved);
    EXPECT_TRUE(unsavedText.startsWith(ABC_Document_DecodeBytes(original) + QStringLiteral("\r\n")));
    EXPECT_NE(unsaved, original);
    EXPECT_EQ(ReadBytes(folder.filePath(QStringLiteral("autosave/song.02.~vekabc"))), unsaved);
    EXPECT_EQ(ReadBytes(folder.filePath(QStringLiteral("autosave/song.01.~vekabc"))), original);
    EXPECT_EQ(ReadBytes(song), original);
    EXPECT_TRUE(LogFile_Exists());

    // The next start tells of the crash, naming only the files the signal wrote, then of the abnormal
    // end, and opens the backup viewer on the unsaved work: the copy this start made of the document
    // it opened is newer but not what was lost.
    QString viewer;
    QStringList shown;
    QString selected;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        viewer = D.Dialog().windowTitle();
        const auto *list = D.Dialog().findChild<QListWidget *>(QStringLiteral("lstFiles"));
        for (int i = 0; list && i < list->count(); ++i)
            shown << list->item(i)->text();
        if (list && list->currentItem()) selected = list->currentItem()->text();
        D.PressCancel();
    });
    Start(song);
    EXPECT_EQ(viewer, QStringLiteral("查看自动保存的文件"));
    EXPECT_EQ(shown, QStringList({"song.03", "song.02", "song.01"}));
    EXPECT_EQ(selected, QStringLiteral("song.02"));
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], CrashReport_MessageText(message, false, {true, true, false}));
    EXPECT_FALSE(Messages[0].contains(CrashReport_PictureFileName));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("发现程序上次运行时异常退出")));
}

namespace {

// What the backup viewer shows when it opens: its entries and the one selected (empty for none). The
// viewer is left with Cancel, or with its open button when bOpen.
struct TViewerSeen {
    QStringList Shown;
    QString Selected;
};
void ScriptBackupViewer(TViewerSeen &ASeen, bool bOpen = false) {
    HMI_ScriptNextDialog([&ASeen, bOpen](TVek4DialogDriver &D) {
        const auto *list = D.Dialog().findChild<QListWidget *>(QStringLiteral("lstFiles"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            ASeen.Shown << list->item(i)->text();
        if (list->currentItem()) ASeen.Selected = list->currentItem()->text();
        if (bOpen)
            D.Click("btnOpenSelected");
        else
            D.PressCancel();
    });
}

} // namespace

// After an abnormal end the backup viewer opens on the ended run's work: its emergency copy, or else the
// newest copy it left; never a copy this start made of the document it opened.
TEST_F(MainFormTest, AfterAnAbnormalEndTheViewerSelectsTheEndedRunsNewestCopy) {
    const QString song = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc"));
    const QByteArray file = ReadBytes(song);
    const QByteArray work("unsaved work");
    const QDateTime now = QDateTime::currentDateTime();
    struct TCopy {
        const char *Name;
        bool bFile; // the bytes of the document as on disk, else other ones
        int MinutesAgo;
    };
    struct TCase {
        const char *Name;
        bool bOpenSong; // the start opens song.vekabc, else a new document
        std::vector<TCopy> Copies;
        QStringList Shown;
        QString Selected;
    };
    const TCase cases[] = {
        {"the emergency copy, the document opened again",
         true,
         {{"song.01", true, 60}, {"other.01", false, 30}, {"song.02", false, 1}},
         {"song.03", "song.02", "other.01", "song.01"},
         "song.02"},
        {"no emergency copy: the ended run's last copy",
         true,
         {{"song.01", false, 60}, {"other.01", false, 5}},
         {"song.02", "other.01", "song.01"},
         "other.01"},
        {"the opened document's copy is kept already",
         true,
         {{"other.01", false, 30}, {"song.01", true, 1}},
         {"song.01", "other.01"},
         "song.01"},
        {"a new document",
         false,
         {{"song.01", true, 60}, {"song.02", false, 1}},
         {"song.02", "song.01"},
         "song.02"},
        {"no copies", false, {}, {}, QString()},
    };
    for (const TCase &C : cases) {
        Form.reset();
        Messages.clear();
        ASSERT_TRUE(QDir(Dir.filePath(QStringLiteral("autosave"))).removeRecursively());
        ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("autosave")));
        for (const TCopy &copy : C.Copies) {
            QFile f(Dir.filePath(QStringLiteral("autosave/%1.~vekabc").arg(QString::fromLatin1(copy.Name))));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(copy.bFile ? file : work);
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(now.addSecs(-60 * copy.MinutesAgo), QFileDevice::FileModificationTime));
        }
        // The ended run left its running marker.
        ASSERT_TRUE(LogFile_Create());
        TViewerSeen seen;
        ScriptBackupViewer(seen);
        Start(C.bOpenSong ? song : QString());
        EXPECT_EQ(seen.Shown, C.Shown) << C.Name;
        EXPECT_EQ(seen.Selected, C.Selected) << C.Name;
        EXPECT_TRUE(
            Messages.contains(QStringLiteral("发现程序上次运行时异常退出，\r\n所以将会弹出“查看自动保存文件”"
                                             "对话框。\r\n\r\n打开此对话框当中的第一个文件并另存即可.")))
            << C.Name;
    }
}

// A close request from another process ends the program without the save query; the next start on the
// same document offers the emergency copy first, and opening it brings the unsaved work back.
TEST_F(MainFormTest, AfterACloseRequestTheNextStartRestoresTheUnsavedWork) {
    const QString song = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc"));
    Start(song);
    // The load's copy is older than the emergency copy by more than the file times can tell apart.
    {
        QFile first(Dir.filePath(QStringLiteral("autosave/song.01.~vekabc")));
        ASSERT_TRUE(first.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            first.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    AppendLine(QStringLiteral("// unsaved"));
    const QString unsaved = Form->GetABCSynRichEdit()->GetLinesText();
    bool bTerminated = false;
    Form->SetTerminateHandler([&] { bTerminated = true; });
    Form->SetCloseRequestDelayMs(0);
    Form->OnInstanceCloseRequest(7);
    QCoreApplication::processEvents();
    ASSERT_TRUE(bTerminated);
    Form.reset();
    ASSERT_TRUE(LogFile_Exists());

    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("userdoc")));
    TViewerSeen seen;
    ScriptBackupViewer(seen, true);
    Start(song);
    EXPECT_EQ(seen.Shown, QStringList({"song.03", "song.02", "song.01"}));
    EXPECT_EQ(seen.Selected, QStringLiteral("song.02"));
    EXPECT_EQ(Form->GetFileNameOpened(), UserDoc_GetFolder() + QStringLiteral("song.02.vekabc"));
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(), unsaved);
}

// A fatal signal on another thread while the handler is writing ends the program at once: nothing is
// written twice. The handler's first file is a pipe nobody reads, so the first signal's writing stops
// there; a second thread then raises SIGABRT.
TEST(CrashSignal, ASecondSignalWhileWritingEndsTheProgramWithoutWriting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("emergency-copy"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    CrashSignal_SetDocument(QByteArray("document"));
    CrashSignal_SetDebugInfoText(QStringLiteral("debug"));
    CrashSignal_SetFileNames(dir.filePath(QStringLiteral("VEKError.txt")),
                             dir.filePath(QStringLiteral("VEKError.vekabc")), pipe);
    const int status = CrashAForkedCopy([] {
        std::thread([] {
            while (!CrashSignal_IsHandling())
                std::this_thread::yield();
            std::raise(SIGABRT);
        }).detach();
    });
    CrashSignal_Clear();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("VEKError.txt"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("VEKError.vekabc"))));
}
