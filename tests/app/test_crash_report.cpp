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

    const QString message = CrashReport_MessageText(QStringLiteral("boom"), false);
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("发生如下异常：\r\nboom\r\n\r\n出错的消息已被保存为") + file));
    EXPECT_TRUE(
        message.contains(QStringLiteral("程序窗体图像已被保存为") + CrashReport_GetPictureFileName()));
    EXPECT_TRUE(message.endsWith(QStringLiteral("以便排查问题.")));
    const QString av = CrashReport_MessageText(QStringLiteral("Access violation"), true);
    EXPECT_TRUE(av.contains(QStringLiteral("以便排查问题.\r\n\r\n程序即将关闭.\r\n\r\n关闭之后")));

    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        EXPECT_TRUE(CrashReport_IsAccessViolation(CrashSignal_Message(sig))) << sig;
    EXPECT_FALSE(CrashReport_IsAccessViolation(QStringLiteral("boom")));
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
    EXPECT_EQ(Messages[0], CrashReport_MessageText(QStringLiteral("boom"), false));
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
    EXPECT_EQ(Messages[1], CrashReport_MessageText(QString::fromStdString(thrower.Message), true));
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

    // The next start tells of the crash, then of the abnormal end, and opens the backup viewer.
    QString viewer;
    HMI_ScriptNextDialog([&viewer](TVek4DialogDriver &D) {
        viewer = D.Dialog().windowTitle();
        D.PressCancel();
    });
    Start(song);
    EXPECT_EQ(viewer, QStringLiteral("查看自动保存的文件"));
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], CrashReport_MessageText(message, false));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("发现程序上次运行时异常退出")));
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
