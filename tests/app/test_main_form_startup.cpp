// The start-up rest of the main window: what the first activation opens besides the document, the panel
// and palette restored and stored with the window, the help viewer, the statistics window, the file
// association, and two copies of the program talking over the instance channel.

#include "MainFormForTests.h"

#include "MyUtils.Windows.FileAssociation.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.About.h"
#include "Vek4.Form.InfoWindows.h"
#include "Vek4.Form.OperatingInstruction.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.InstanceChannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QHelpEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class MainFormStartup : public MainFormTest {
protected:
    // Starts a window with the dialogs it opens recorded by their captions (and closed).
    void StartRecordingDialogs(const QStringList &AArguments) {
        Dialogs.clear();
        for (int32_t i = 0; i < 3; ++i)
            HMI_ScriptNextDialog([this](TVek4DialogDriver &D) {
                Dialogs << D.Dialog().windowTitle();
                D.PressCancel();
            });
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine(AArguments);
        Form->FormActivate();
        HMI_ClearDialogScripts();
    }
    bool MessageStartsWith(const char16_t *AStart) const {
        for (const QString &m : Messages)
            if (m.startsWith(QString::fromUtf16(AStart))) return true;
        return false;
    }
    QStringList Dialogs;
};

QSize ScreenSize() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

} // namespace

// marker × other instance × first run × command-line document → abnormal-exit report with the backup
// viewer, start-work window, first-run message (the practice song exists in the program's demo folder).
TEST_F(MainFormStartup, StartupRulesAsOneTable) {
    const QString practice = DemoFile_GetFullName(DemoTable().first());
    QDir().mkpath(QFileInfo(practice).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), practice));
    const QString song = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc"));
    const QString viewerCaption = QStringLiteral("查看自动保存的文件");
    const QString startWorkCaption = QStringLiteral("开始工作");
    const struct {
        bool bMarker, bOther, bFirstRun, bDocument;
        bool bReport, bStartWork, bFirstRunMessage;
    } rows[] = {
        // marker other first  doc    report startWork firstRunMsg
        {false, false, false, false, false, true, false}, {false, false, false, true, false, false, false},
        {false, false, true, false, false, false, true},  {false, false, true, true, false, false, true},
        {false, true, false, false, false, true, false},  {true, false, false, false, true, false, false},
        {true, false, false, true, true, false, false},   {true, false, true, false, true, false, true},
        {true, true, false, false, false, true, false},   {true, true, true, true, false, false, true},
    };
    for (const auto &r : rows) {
        const std::string row = std::to_string(r.bMarker) + std::to_string(r.bOther) +
                                std::to_string(r.bFirstRun) + std::to_string(r.bDocument);
        ApplicationOptions().SetToDefault(true);
        ASSERT_TRUE(ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup);
        if (r.bFirstRun)
            QFile::remove(ApplicationOptions_GetFileName());
        else
            ASSERT_TRUE(ApplicationOptions().SaveToFile());
        if (r.bMarker)
            ASSERT_TRUE(LogFile_Create());
        else
            LogFile_Delete();
        QLockFile other(Dir.filePath(QStringLiteral("instance.lock")));
        if (r.bOther) {
            ASSERT_TRUE(other.tryLock(0));
        }
        Messages.clear();
        StartRecordingDialogs(r.bDocument ? QStringList{song} : QStringList());
        EXPECT_EQ(Form->GetOtherInstanceWasRunning(), r.bOther) << row;
        EXPECT_EQ(MessageStartsWith(u"警告：检测到已经有Vekarn程序在运行！"), r.bOther) << row;
        EXPECT_EQ(MessageStartsWith(u"发现程序上次运行时异常退出"), r.bReport) << row;
        EXPECT_EQ(Dialogs.contains(viewerCaption), r.bReport) << row;
        EXPECT_EQ(Dialogs.contains(startWorkCaption), r.bStartWork) << row;
        EXPECT_EQ(MessageStartsWith(u"发现这是您第一次运行本软件"), r.bFirstRunMessage) << row;
        EXPECT_TRUE(LogFile_Exists()) << row;
        const TVek4StartupOutcome outcome =
            Startup_Outcome(r.bMarker, r.bOther, r.bFirstRun, r.bDocument, true, true);
        EXPECT_EQ(outcome, (TVek4StartupOutcome{r.bReport, r.bStartWork, r.bFirstRunMessage})) << row;
        Form.reset();
    }
}

// The palette's stored place is used only on the screen; the main window maximised comes back maximised;
// the panel's visibility, side and category come back as stored.
TEST_F(MainFormStartup, PaletteAndPanelStateAreStoredAndRestored) {
    const QSize screen = ScreenSize();
    ASSERT_TRUE(screen.isValid());
    const QString song = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc"));
    const auto startWithPalette = [&](QWidget *&APalette) {
        Form = std::make_unique<TFormVek4Main>(Prompts());
        APalette = new QWidget(Form.get(), Qt::Tool);
        APalette->resize(200, 150);
        Form->SetFloatToolWindow(APalette);
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({song});
        Form->FormActivate();
    };
    QWidget *palette = nullptr;
    startWithPalette(palette);
    // The defaults: panel shown on the left with the operating instructions; the palette shown.
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    EXPECT_FALSE(Form->OperationPanelIsRight());
    EXPECT_FALSE(Form->OperationPanelShowsHealthCheck());
    EXPECT_TRUE(Form->FloatToolWindowVisible());

    Form->SetOperationPanelToRight();
    Form->ExpandHealthCheckPanel();
    palette->move(40, 50);
    Form->SaveWindowPosAndSize();
    const auto &W = ApplicationOptions().General.LastWindowsState;
    EXPECT_TRUE(W.LastStatus_MainForm.bPanelPosIsRight);
    EXPECT_TRUE(W.LastStatus_MainForm.bToggleToHealthCheck);
    EXPECT_TRUE(W.LastStatus_FloatToolForm.bShow);
    EXPECT_EQ(W.LastStatus_FloatToolForm.Pos, QPoint(40, 50));
    LogFile_Delete();
    Form.reset();

    startWithPalette(palette);
    EXPECT_TRUE(Form->OperationPanelIsRight());
    EXPECT_TRUE(Form->OperationPanelShowsHealthCheck());
    EXPECT_EQ(palette->pos(), QPoint(40, 50));
    LogFile_Delete();
    Form.reset();

    // A place beyond the screen is ignored; a maximised window comes back maximised; a hidden palette
    // stays hidden.
    auto &S = ApplicationOptions().General.LastWindowsState;
    S.LastStatus_FloatToolForm.Pos = QPoint(screen.width() - 50, 10);
    S.LastStatus_FloatToolForm.bShow = false;
    S.LastStatus_MainForm.bMaximized = true;
    S.LastStatus_MainForm.bShowPanel = false;
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
    startWithPalette(palette);
    EXPECT_NE(palette->pos(), QPoint(screen.width() - 50, 10));
    EXPECT_FALSE(Form->FloatToolWindowVisible());
    EXPECT_TRUE(Form->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(Form->OperationPanelIsVisible());
    LogFile_Delete();
    Form.reset();

    // Without keeping the last state: the defaults again.
    S.bKeepLastWindowPosAndSizeWhenStartup = false;
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
    startWithPalette(palette);
    EXPECT_TRUE(Form->OperationPanelIsVisible());
    EXPECT_FALSE(Form->OperationPanelIsRight());
    EXPECT_FALSE(Form->OperationPanelShowsHealthCheck());
    EXPECT_TRUE(Form->FloatToolWindowVisible());
    EXPECT_FALSE(Form->windowState() & Qt::WindowMaximized);
}

TEST(MainFormStartupDecisions, PlayWindowPlaceAndAssociationCodes) {
    EXPECT_EQ(PlayWindow_InitPos(QRect(100, 50, 801, 600), QSize(300, 200)), QPoint(100 + 400 - 150, 70));
    EXPECT_EQ(FileAssociate_Code(true, true, false), 3);
    EXPECT_EQ(FileAssociate_Code(false, false, true), 8);
    EXPECT_EQ(FileAssociate_Message(3),
              QStringLiteral("关联vekabc文件操作完成(3).\r\n\r\n有可能需要重启电脑才能完全生效."));
    EXPECT_TRUE(FileAssociate_Message(0).startsWith(QStringLiteral("关联vekabc文件操作失败.")));
}

// The viewer in the panel: items step at both ends, the search is case-sensitive and shows its results,
// a search without a find says so, and an empty help text shows the not-found text.
TEST_F(MainFormStartup, TheHelpViewerBrowsesAndSearches) {
    Start(QString());
    TVek4FormOperatingInstruction *V = Form->GetOperatingInstructionForm();
    ASSERT_NE(V, nullptr);
    const TCategoryItems &M = V->GetCategoryItems();
    ASSERT_FALSE(M.IsEmpty());
    EXPECT_EQ(V->GetCurrentId(), TIdPair());
    V->btnPrev->click();
    EXPECT_EQ(V->GetCurrentId(), TIdPair({0, 0}));
    V->btnPrev->click();
    EXPECT_EQ(V->GetCurrentId(), TIdPair({0, 0}));
    V->btnNext->click();
    EXPECT_EQ(V->GetCurrentId(), TIdPair({0, 1}));
    EXPECT_EQ(V->GetMemoText(), M.GetText(0, 1, true).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const int32_t lastCat = M.GetItemsCount() - 1;
    const TIdPair last{lastCat, M.GetItemsCount(lastCat) - 1};
    V->ShowItem(last);
    V->btnNext->click();
    EXPECT_EQ(V->GetCurrentId(), last);
    V->btnWrap->click();
    EXPECT_FALSE(V->IsMemoWrapped());

    QString keyword = QStringLiteral("和弦");
    V->AskKeyword = [&keyword](QString &AKeyword) {
        AKeyword = keyword;
        return true;
    };
    V->btnSearch->click();
    ASSERT_FALSE(V->GetSearchResults().empty());
    auto *results = V->GetSearchResultsWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->ListBox->count(), int32_t(V->GetSearchResults().size()));
    results->btnNext->click();
    EXPECT_EQ(V->GetCurrentId(), V->GetSearchResults().front());
    EXPECT_TRUE(V->GetMemoText().contains(keyword) || V->GetMemoText().contains(QStringLiteral("和弦")));
    Messages.clear();
    keyword = QStringLiteral("F8");
    V->btnSearch->click();
    EXPECT_FALSE(V->GetSearchResults().empty());
    keyword = QStringLiteral("f8");
    V->btnSearch->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0],
              QStringLiteral(
                  "您搜索的关键词是：f8\r\n\r\n哇，竟然没有找到相关内容！\r\n\r\n建议调整搜索关键词试试。"));

    for (const QStringList &lines : {QStringList(), QStringList{QStringLiteral("no frames at all")}}) {
        TVek4FormOperatingInstruction empty(nullptr, &lines);
        EXPECT_EQ(empty.GetMemoText(), QStringLiteral("没有找到文件：VekOperatingInstruction.txt"));
        bool bAsked = false;
        empty.AskKeyword = [&bAsked](QString &) { return bAsked = true; };
        empty.btnSearch->click();
        empty.btnNext->click();
        EXPECT_FALSE(bAsked);
        EXPECT_EQ(empty.GetCurrentId(), TIdPair());
    }
}

// The statistics of a fixture with attachments and page symbols, with their 31 labels: one page (the page
// symbols of page 2 make no page), one line of two measures as a system of one part; eight notes, one
// bar line and the end of the voice; the text at @9,1 names no measure
// and is not counted.
TEST_F(MainFormStartup, TheStatisticsWindowShowsTheThirtyOneCounters) {
    QFile::copy(QStringLiteral(VEKARN_FIXTURES "/engine/attachments_page.vekabc"),
                Dir.filePath("doc.vekabc"));
    QString caption, text;
    auto P = Prompts();
    P.ShowTextWindow = [&](const QString &ACaption, const QString &AText) {
        caption = ACaption;
        text = AText;
    };
    Form = std::make_unique<TFormVek4Main>(P);
    Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
    Form->SetCommandLine({Dir.filePath(QStringLiteral("doc.vekabc"))});
    Form->FormActivate();
    Form->GetOperationPanel()->sbtnPanelDocInfo->click();
    EXPECT_EQ(caption, QStringLiteral("文档统计"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const QStringList expected = {"总页数：1",
                                  "总行数：1",
                                  "总小节数：2",
                                  "多声部参数-声部数量：1",
                                  "多声部参数-  行数量：1",
                                  "多声部参数-小节数量：2",
                                  "总符号数：14",
                                  "    基本符号：10",
                                  "        音符：8",
                                  "        小节线：1",
                                  "        文字：0",
                                  "        拍号：0",
                                  "        伴奏：0",
                                  "        回车：1",
                                  "    附属符号：2",
                                  "        歌词：0",
                                  "        弧线：0",
                                  "        房子：0",
                                  "        技法：0",
                                  "        特殊：2",
                                  "            特殊弧线：0",
                                  "            特殊房子：1",
                                  "            特殊文字：1",
                                  "            渐强减弱：0",
                                  "            特殊记号：0",
                                  "            扩展符号：0",
                                  "            临时声部：0",
                                  "            连谱号：  0",
                                  "    页面符号：2",
                                  "        文本框：1",
                                  "        特殊标题：1"};
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// The association under a redirected home: the absolute program path in the desktop entry, the MIME
// type in the package, the code without 8; a home that cannot be written gives 0 and the failure text.
TEST_F(MainFormStartup, TheFileAssociationWritesTheUsersFilesAndSaysHowItWent) {
    Start(QString());
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldData = qgetenv("XDG_DATA_HOME"),
                     oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        oldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldData);
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    Messages.clear();
    EXPECT_TRUE(Form->Operation_SetFileAssociate());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], FileAssociate_Message(3));
    QFile desktop(home.filePath(QStringLiteral(".local/share/applications/vekabcfile.desktop")));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    const QString exe = QCoreApplication::applicationFilePath();
    ASSERT_TRUE(QFileInfo(exe).isAbsolute());
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=") + TKtMyUtilsWindows::FileAssociate_ExecLine(exe)))
        << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("application/x-vekabcfile"))) << entry.toStdString();
    QFile package(home.filePath(QStringLiteral(".local/share/mime/packages/vekabcfile.xml")));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    EXPECT_TRUE(package.readAll().contains("*.vekabc"));

    // A home below a plain file cannot hold any folder.
    QFile blocker(home.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("HOME", QFile::encodeName(home.filePath(QStringLiteral("file/home"))));
    Messages.clear();
    EXPECT_FALSE(Form->Operation_SetFileAssociate());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], FileAssociate_Message(0));
}

// The 1115 handler of the window itself: the caption takes the number, the emergency copy is written, and
// the program ends without a save query, leaving the running marker for the next start.
TEST_F(MainFormStartup, ACloseRequestWritesTheEmergencyCopyAndEndsWithoutAQuery) {
    const QString song = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc"));
    Start(song);
    AppendLine(QStringLiteral("// not saved"));
    bool bTerminated = false;
    Form->SetTerminateHandler([&bTerminated] { bTerminated = true; });
    Form->SetCloseRequestDelayMs(0);
    const QStringList before = AutoSave_GetFileList();
    Form->OnInstanceCloseRequest(77);
    EXPECT_TRUE(Form->windowTitle().endsWith(QStringLiteral("77")));
    const QStringList after = AutoSave_GetFileList();
    ASSERT_EQ(after.size(), before.size() + 1);
    QElapsedTimer t;
    t.start();
    while (!bTerminated && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(bTerminated);
    EXPECT_TRUE(LogFile_Exists());
}

// Two copies of the program itself, offscreen, in a folder of their own: the second warns of the first;
// a close request of this user ends the first after it wrote its emergency copy, and its running marker
// stays for the next start.
TEST_F(MainFormStartup, TwoProcessesTheSecondWarnsAndACloseRequestEndsTheFirst) {
    const QFileInfo program(QStringLiteral(VEKARN_PROGRAM));
    ASSERT_TRUE(program.isFile());
    QTemporaryDir folder(program.absolutePath() + QStringLiteral("/instance-test-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString exe = folder.filePath(program.fileName());
    if (::link(QFile::encodeName(program.filePath()).constData(), QFile::encodeName(exe).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(program.filePath(), exe));
    }
    BaseFolder_Set(folder.path());
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
    const QString song = folder.filePath(QStringLiteral("song.vekabc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), song));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("VEKARN_SPLASH_MS"), QStringLiteral("0"));
    const auto startCopy = [&](QProcess &P) {
        P.setProcessEnvironment(env);
        P.setWorkingDirectory(folder.path());
        P.setProcessChannelMode(QProcess::MergedChannels);
        P.start(exe, {song});
        ASSERT_TRUE(P.waitForStarted(30000));
    };
    const auto waitForLine = [](QProcess &P, const QByteArray &ALine, QByteArray &AOutput) {
        QElapsedTimer t;
        t.start();
        while (!AOutput.contains(ALine) && t.elapsed() < 60000) {
            P.waitForReadyRead(200);
            AOutput += P.readAll();
        }
        return AOutput.contains(ALine);
    };
    QProcess first, second;
    QByteArray out1, out2;
    const auto cleanup = qScopeGuard([&] {
        for (QProcess *P : {&first, &second})
            if (P->state() != QProcess::NotRunning) {
                P->kill();
                P->waitForFinished(10000);
            }
    });
    startCopy(first);
    ASSERT_TRUE(waitForLine(first, "startup: first page drawn after", out1)) << out1.toStdString();
    startCopy(second);
    ASSERT_TRUE(waitForLine(second, "startup: another instance is running", out2)) << out2.toStdString();
    // Its document, and with it its first backup copy, is there behind the warning.
    ASSERT_TRUE(waitForLine(second, "startup: first page drawn after", out2)) << out2.toStdString();

    const QString channelFolder = QDir(runtime).filePath(QStringLiteral("vekarn"));
    const QString firstSocket =
        QDir(channelFolder).filePath(QStringLiteral("instance-%1.sock").arg(first.processId()));
    const qsizetype copiesBefore = AutoSave_GetFileList().size();
    ASSERT_TRUE(InstanceChannel_Send(firstSocket, {WM_InstanceCloseRequest, 5, 0, QString()}));
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(firstSocket));
    // The emergency copy of the song, and the marker for the next start.
    EXPECT_EQ(AutoSave_GetFileList().size(), copiesBefore + 1);
    EXPECT_TRUE(LogFile_Exists());

    // The second, still showing its warning, ends the same way.
    const QString secondSocket =
        QDir(channelFolder).filePath(QStringLiteral("instance-%1.sock").arg(second.processId()));
    ASSERT_TRUE(InstanceChannel_Send(secondSocket, {WM_InstanceCloseRequest, 6, 0, QString()}));
    EXPECT_TRUE(second.waitForFinished(30000));
}

// The quick-start window shows the program's own picture and exists only while shown; the about window is
// 600 x 400 with its picture; the splash is off when its time is 0.
TEST_F(MainFormStartup, QuickStartAboutAndSplash) {
    Start(QString());
    EXPECT_FALSE(QImage(QStringLiteral(":/QuickStart/quickstart-1.png")).isNull());
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_QuickStart")));
    EXPECT_TRUE(QuickStart_IsShowing());
    Form->ShowQuickStartWindow(false);
    EXPECT_FALSE(QuickStart_IsShowing());

    TForm_KtReg_About about;
    EXPECT_EQ(about.size(), QSize(600, 400));
    EXPECT_EQ(About_CoverImage().size(), QSize(600, 400));
    qputenv("VEKARN_SPLASH_MS", "0");
    About_ShowSplash(true);
    EXPECT_FALSE(About_SplashIsShowing());
    qputenv("VEKARN_SPLASH_MS", "60000");
    About_ShowSplash(true);
    EXPECT_TRUE(About_SplashIsShowing());
    // Asked to go before its time, it stays; it never holds up the caller.
    About_CloseSplash();
    EXPECT_TRUE(About_SplashIsShowing());
    qputenv("VEKARN_SPLASH_MS", "0");
    About_CloseSplash();
    QCoreApplication::processEvents();
    EXPECT_FALSE(About_SplashIsShowing());
    qunsetenv("VEKARN_SPLASH_MS");
}

// The splash stands on top of every window. A message that waits for an answer while it is up, as the
// first-run message and the warning about a second copy do, sends it away so that nothing the user must
// answer is hidden behind it; a window that waits for nothing leaves it.
TEST_F(MainFormStartup, AMessageShownDuringTheSplashSendsTheSplashAway) {
    const auto restore = qScopeGuard([] {
        qputenv("VEKARN_SPLASH_MS", "0");
        About_CloseSplash();
        QCoreApplication::processEvents();
        qunsetenv("VEKARN_SPLASH_MS");
    });
    qputenv("VEKARN_SPLASH_MS", "60000");
    About_ShowSplash(true);
    ASSERT_TRUE(About_SplashIsShowing());
    QWidget tool;
    tool.show();
    EXPECT_TRUE(About_SplashIsShowing());
    bool bSplashWhileAsked = true;
    bool bAsked = false;
    QTimer::singleShot(0, [&] {
        bAsked = true;
        bSplashWhileAsked = About_SplashIsShowing();
        if (QWidget *box = QApplication::activeModalWidget()) box->close();
    });
    // The window's own way of showing a message.
    TVek4MainFormPrompts::Interactive(nullptr).ShowMessage(QStringLiteral("发现这是您第一次运行本软件"));
    EXPECT_TRUE(bAsked);
    EXPECT_FALSE(bSplashWhileAsked);
    EXPECT_FALSE(About_SplashIsShowing());
}

// Tooltips: 16 points on sky blue after the first activation; switched off by the options, a widget's tooltip
// event is taken before it shows anything.
TEST_F(MainFormStartup, TooltipsFollowTheOptions) {
    ApplicationOptions().General.bShowHint = false;
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
    Start(QString());
    EXPECT_EQ(QToolTip::font().pointSize(), 16);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(166, 202, 240));
    QWidget w;
    w.setToolTip(QStringLiteral("提示"));
    QHelpEvent off(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_TRUE(qApp->notify(&w, &off));
    EXPECT_FALSE(QToolTip::isVisible());
    ApplicationOptions().General.bShowHint = true;
    Form->ApplyHintSettings();
    QHelpEvent on(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    qApp->notify(&w, &on);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("提示"));
    QToolTip::hideText();
}

TEST(MainFormStartupDecisions, SearchWindowsStandBesideTheViewer) {
    const QSize size(266, 123);
    // A viewer docked on the right: the window goes to its left, 30 pixels away, centred on it vertically.
    EXPECT_EQ(OperatingInstruction_SearchWindowPos(QRect(900, 100, 300, 600), 0, size),
              QPoint(900 - 30 - 266, 100 + (600 - 123) / 2));
    // Docked on the left (less than 100 pixels from the main window's left edge): to its right.
    EXPECT_EQ(OperatingInstruction_SearchWindowPos(QRect(50, 100, 300, 600), 0, size),
              QPoint(50 + 300 + 30, 338));
    EXPECT_EQ(OperatingInstruction_SearchWindowPos(QRect(100, 0, 300, 123), 0, size),
              QPoint(100 - 30 - 266, 0));
}
