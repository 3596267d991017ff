// The main window's life cycle (create, first activation, close), the document it holds (load, save,
// the save query) and the undo history.

#include "Vek4.Form.Main.h"
#include "Vek4.Form.Main.Export.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.BackgroundTasks.h"
#include "Vek4.Application.h"
#include "Vek4.CrashReport.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.Main.EditorHost.h"
#include "Vek4.Form.InfoWindows.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.Form.OperatingInstruction.h"
#include "Vek4.Form.OperationHint.h"
#include "MyUtils.Windows.Dialogs.h"
#include "Vek4.Platform.WindowMessage.h"
#include "Vek4.RecentFiles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kProductName = QStringLiteral("Vekarn");
constexpr int32_t kMaxUndo = 30;
constexpr int32_t kMaxInitFormWidth = 1266;

const QString kMsgOptionsError = QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值.");
const QString kMsgFolderNotWritable =
    QStringLiteral("发现程序安装文件夹不具有修改权限！\r\n\r\n请重新安装到其他文件夹当中，确保安装文件夹具有"
                   "修改权限.\r\n\r\n程序即将关闭.");
const QString kMsgOpenFailed = QStringLiteral("打开文件失败!");
const QString kMsgDemoCannotBeSaved = QStringLiteral("软件自带的示范曲和练习曲不可保存(可另存).");
// AReason is the file system's own reason (a full disk, a folder in the way, no permission).
QString SaveFailedMessage(const QString &AReason) {
    return QStringLiteral("文件保存失败！\r\n\r\n原因: ") + AReason + QStringLiteral("\r\n\r\n建议另存.");
}
const QString kMsgAbnormalExit = QStringLiteral("发现程序上次运行时异常退出，\r\n所以将会弹出“查看自动保存文"
                                                "件”对话框。\r\n\r\n打开此对话框当中的第一个文件并另存即可.");
const QString kMsgFirstRun =
    QStringLiteral("发现这是您第一次运行本软件，\r\n已经为您自动打开了一首练习曲供您练习。\r\n\r\n"
                   "另: 假如您使用的是笔记本电脑，当需要按F1到F12键时，有可能需要加按Fn键才行。\r\n"
                   "比如说：按Fn+F3才相当于真正的F3。如果直接按F3，有可能是调整音量或者调整亮度之类。");

QString OtherInstanceWarning() {
    return QStringList{QStringLiteral("警告：检测到已经有Vekarn程序在运行！"),
                       QStringLiteral("多个Vekarn程序同时运行可能会带来一些副作用, "
                                      "严重时会导致文档内容、程序选项以及自动保存功能错乱失效."),
                       QStringLiteral("建议只保留一个Vekarn程序运行，将其他的关闭掉."),
                       QStringLiteral("注意：不要两个Vekarn程序都打开同一个文档！")}
        .join(QStringLiteral("\r\n\r\n"));
}

QString ToDialogText(const QString &AText) {
    QString s = AText;
    return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Prompts

TVek4MainFormPrompts TVek4MainFormPrompts::Interactive(QWidget *AParent) {
    TVek4MainFormPrompts P;
    P.ShowMessage = [AParent](const QString &AText) {
        QMessageBox::information(AParent, kProductName, ToDialogText(AText));
    };
    P.QuerySave = [AParent]() -> int32_t {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"),
                        QStringLiteral("文件已修改。是否保存？"), QMessageBox::NoButton, AParent);
        QPushButton *save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
        QPushButton *dontSave = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) return QuerySave_Save;
        if (box.clickedButton() == dontSave) return QuerySave_DontSave;
        return QuerySave_Cancel;
    };
    P.AskYesNo = [AParent](const QString &AText) {
        return QMessageBox::question(AParent, QStringLiteral("询问"), ToDialogText(AText),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    P.ShowMultilineMessage = [AParent](const QString &ATitle, const QString &AText) {
        QMessageBox::information(AParent, ATitle, ToDialogText(AText));
    };
    P.AskOkCancel = [AParent](const QString &AText) {
        return QMessageBox::warning(AParent, QStringLiteral("警告"), ToDialogText(AText),
                                    QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    P.AskOpenFileName = [AParent]() {
        return QFileDialog::getOpenFileName(AParent, QStringLiteral("打开文档"),
                                            References().FileLocationInfo.Path_Vekabc,
                                            QStringLiteral("Vekarn文档 (*.vekabc)"));
    };
    P.AskSaveAsFileName = [AParent](const QString &AInitFileName) {
        QString name = QFileDialog::getSaveFileName(AParent, QStringLiteral("文档另存为"), AInitFileName,
                                                    QStringLiteral("Vekarn文档 (*.vekabc)"));
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += DocFileExt;
        return name;
    };
    P.ShowOperationHint = [AParent](TrecVek4OperationHintPrompt &APrompt) {
        return TVek4FormOperationHint::Execute(APrompt, AParent);
    };
    P.OpenWithDefaultProgram = [](const QString &AFileName) {
        return TKtMyUtilsWindows::MyShellExecute(AFileName);
    };
    P.ShowException = [AParent](const QString &AText) {
        QMessageBox::critical(AParent, QCoreApplication::applicationName(), AText);
    };
    P.ShowTextWindow = [AParent](const QString &ACaption, const QString &AText) {
        TVek4FormTextInfo window(ACaption, AText, AParent);
        window.exec();
    };
    return P;
}

// ---------------------------------------------------------------------------------------------------
// Start-up decisions

bool CheckInstallFolder_IsWritable(const QString &AFolder) {
    if (AFolder.isEmpty() || !QFileInfo(AFolder).isDir()) return false;
    // Permission bits alone do not tell (read-only mounts, ACLs): try to create a file.
    QTemporaryFile probe(QDir(AFolder).filePath(QStringLiteral(".vekarn-write-test-XXXXXX")));
    return probe.open();
}

QString StartupDocument_Pick(bool bFirstRun, const QStringList &AArguments,
                             const QString &APracticeSongFileName) {
    if (bFirstRun) return QFileInfo(APracticeSongFileName).isFile() ? APracticeSongFileName : QString();
    QString candidate;
    // A name relative to the folder the program was started in would name another file, or none, once
    // the document's name is stored (recent files, backup copies) or the working folder changes.
    for (const QString &arg : AArguments)
        if (IsDocFileName(arg) && QFileInfo(arg).isFile())
            candidate = QDir::cleanPath(QFileInfo(arg).absoluteFilePath());
    return candidate;
}

bool WindowRect_FitsScreen(const QRect &AWindowRect, const QSize &AScreenSize) {
    return AWindowRect.isValid() && QRect(QPoint(0, 0), AScreenSize).contains(AWindowRect);
}

// ---------------------------------------------------------------------------------------------------
// Create and destroy

TFormVek4Main::TFormVek4Main(TVek4MainFormPrompts APrompts, QWidget *AParent)
    : QMainWindow(AParent), FPrompts(std::move(APrompts)) {
    if (!FPrompts.ShowMessage || !FPrompts.QuerySave || !FPrompts.AskOpenFileName ||
        !FPrompts.AskSaveAsFileName || !FPrompts.AskYesNo || !FPrompts.AskOkCancel ||
        !FPrompts.ShowOperationHint || !FPrompts.OpenWithDefaultProgram || !FPrompts.ShowException ||
        !FPrompts.ShowTextWindow || !FPrompts.ShowMultilineMessage) {
        const TVek4MainFormPrompts I = TVek4MainFormPrompts::Interactive(this);
        if (!FPrompts.ShowMessage) FPrompts.ShowMessage = I.ShowMessage;
        if (!FPrompts.QuerySave) FPrompts.QuerySave = I.QuerySave;
        if (!FPrompts.AskOpenFileName) FPrompts.AskOpenFileName = I.AskOpenFileName;
        if (!FPrompts.AskSaveAsFileName) FPrompts.AskSaveAsFileName = I.AskSaveAsFileName;
        if (!FPrompts.AskYesNo) FPrompts.AskYesNo = I.AskYesNo;
        if (!FPrompts.AskOkCancel) FPrompts.AskOkCancel = I.AskOkCancel;
        if (!FPrompts.ShowOperationHint) FPrompts.ShowOperationHint = I.ShowOperationHint;
        if (!FPrompts.OpenWithDefaultProgram) FPrompts.OpenWithDefaultProgram = I.OpenWithDefaultProgram;
        if (!FPrompts.ShowException) FPrompts.ShowException = I.ShowException;
        if (!FPrompts.ShowTextWindow) FPrompts.ShowTextWindow = I.ShowTextWindow;
        if (!FPrompts.ShowMultilineMessage) FPrompts.ShowMultilineMessage = I.ShowMultilineMessage;
    }
    FEditorHost = std::make_unique<TVek4MainFormEditorHost>(*this);
    FEditCommands = std::make_unique<TVek4EditCommands>(*FEditorHost);
    FCommandTable = std::make_unique<TVek4CommandTable>(*FEditorHost);
    FKeyMap = std::make_unique<TVek4KeyMap>(
        *FEditCommands, *FCommandTable, [this] { return PageControlIsScore() ? wapScore : wapABCText; },
        [this] { MySetFocus(); });
    FEditCommands->FillCommandTable(*FCommandTable);
    EditLyric = [this](TVek4SymbolEditType AEditType, int32_t ALyric,
                       const TrecVek4SymbolPureLyricData &AValue) {
        return FEditCommands->Operation_EditLyric(AEditType, ALyric, AValue);
    };
    FillCommandTable();
    FillDocumentCommands();
    FillCommandTable_Startup();
    FillCommandTable_Play();
    FillCommandTable_ToolMessages();
    FillCommandTable_FloatToolMessages();
    FillCommandTable_ToolBars();
    FillCommandTable_FloatTool();
    FExport = std::make_unique<TVek4MainFormExport>(*this);
    FExport->FillCommandTable(*FCommandTable);
    QCoreApplication::setApplicationName(kProductName);
    if (BaseFolder().isEmpty()) BaseFolder_Set(QCoreApplication::applicationDirPath());
    if (!CheckInstallFolder(true)) {
        FFormCreateFailed = true;
        return;
    }
    AtTime_Startup = QDeadlineTimer::current().deadline();
    // The favourites as the user last saved them (cleared when there are no files).
    FFavorites.FavoriteKey_Init(true);
    FFavorites.FavoriteDrumPitch_Init(true);
    FBackgroundTasks = std::make_unique<TVek4BackgroundTasks>();
    if (TVek4Application *A = TVek4Application::Instance())
        A->SetExceptionHandler(this, [this](const QString &AMessage) { OnApplicationException(AMessage); });
    resize(GetInitFormWidth(), 760);

    // Options and usage; the music font exists before anything reads the document options.
    UsageInfo_LoadFromFile();
    ReferencesAuxInfo_SetToDefault_Colors(References());
    ApplicationOptions().LoadFromFile();
    if (!ApplicationOptions().CheckError(true)) ShowMessage(kMsgOptionsError);
    FontInfo_InstallFamilySubstitutions();
    if (!MusicFont()) {
        MusicFont_Create();
        FOwnsMusicFont = true;
    }
    DocOptions().SetToDefault();
    PureNoteStyles_Update();
    References().FileLocationInfo = ApplicationOptions().FileLocationInfo;
    bFirstRun = !ApplicationOptions_FileExists();
    try {
        FontInfos_ResetToDefault();
    } catch (...) {
    }

    setWindowTitle(kProductName);
    PageControlWorkArea = new QTabWidget(this);
    PageControlWorkArea->setObjectName(QStringLiteral("PageControlWorkArea"));
    TabSheetScore = new QWidget;
    TabSheetABCText = new QWidget;
    PageControlWorkArea->addTab(TabSheetScore, QStringLiteral("乐谱"));
    PageControlWorkArea->addTab(TabSheetABCText, QStringLiteral("ABC代码"));
    setCentralWidget(PageControlWorkArea);

    ABCSynRichEdit = new TVek4MainABCSynRichEdit(
        TabSheetABCText, [this](TKtABCSynRichEdit *S, TrecVek4ABCSynRichEditEventInfo *I) {
            ABCSynRichEditEventHandler(S, I);
        });
    auto *scoreLayout = new QVBoxLayout(TabSheetScore);
    scoreLayout->setContentsMargins(0, 0, 0, 0);
    ScorePanel = new TKtScorePanel(TabSheetScore, [this](TKtScorePanel &S, TrecVek4ScorePanelEventInfo &I) {
        ScorePanelEventHandler(S, I);
    });
    scoreLayout->addWidget(ScorePanel);
    FScoreViewPort = std::make_unique<TVek4ScorePanelViewPort>(ScorePanel);
    if (ScorePanel->PaintBox) ScorePanel->PaintBox->installEventFilter(this);
    ABCSynRichEdit->SetScoreViewPort(FScoreViewPort.get());
    // Pages show the document's name without folder and extension; a new document goes by its title.
    ABCSynRichEdit->SetFileNameSource([this] { return AutoGetFileName(QString()); });
    ScorePanel->MySetImeMode();
    CreateViewAids(nullptr);
    CreateMenus();
    // The help viewer lives in the operation panel for the whole run; its messages are the window's.
    auto *viewer = new TVek4FormOperatingInstruction;
    viewer->ShowMessage = [this](const QString &AText) { ShowMessage(AText); };
    SetOperationPanelWindow(opcOperatingInstruction, viewer);
    CreateHealthCheckupWindow();
    CreateToolMessageWindows();
    FMouse = std::make_unique<TVek4MainFormMouse>(*this);
    // The context menus go to the score view, which exists now, and to the editor.
    CreatePopupMenus();
    // The toolbars place the buttons made above and drop down the menus made above.
    CreateToolBars();
    SetupFileDrops();
    connect(PageControlWorkArea, &QTabWidget::currentChanged, this, [this] { PageControlWorkAreaChange(); });
    // The key map and the tool windows post to the main window.
    WindowMessage_RegisterMainWindow(this);
}

TFormVek4Main::~TFormVek4Main() {
    // The base window hides the panel while it goes, when this window is no longer one: its signals stop
    // here.
    if (Panel) disconnect(Panel, nullptr, this, nullptr);
    FormDestroy();
    // No copy is left half-written, and a crash after this point has nothing of this window to report.
    if (tmrGeneral) tmrGeneral->stop();
    FBackgroundTasks.reset();
    CrashSignal_Clear();
    if (TVek4Application *A = TVek4Application::Instance()) A->ClearExceptionHandler(this);
    if (WindowMessage_GetMainWindow() == this) WindowMessage_RegisterMainWindow(nullptr);
    FKeyMap.reset();
    FMouse.reset();
    FCommandTable.reset();
    FEditCommands.reset();
    FEditorHost.reset();
    // The score view asks the window for the model while it goes; the editor and the model go first.
    delete ScorePanel;
    ScorePanel = nullptr;
    FUndoRedoBuffer.reset();
    delete ABCSynRichEdit;
    ABCSynRichEdit = nullptr;
    if (FOwnsMusicFont) MusicFont_Free();
}

void TFormVek4Main::ShowMessage(const QString &AText) {
    FPrompts.ShowMessage(AText);
}

int32_t TFormVek4Main::GetInitFormWidth() const {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int32_t w = screen ? screen->geometry().width() : kMaxInitFormWidth;
    return std::min(w, kMaxInitFormWidth);
}

bool TFormVek4Main::CheckInstallFolder(bool bShowMessage) {
    const bool writable = CheckInstallFolder_IsWritable(BaseFolder());
    if (bShowMessage && !writable) ShowMessage(kMsgFolderNotWritable);
    return writable;
}

// ---------------------------------------------------------------------------------------------------
// First activation

bool TFormVek4Main::eventFilter(QObject *AWatched, QEvent *AEvent) {
    if (ToolButton_EventFilter(AWatched, AEvent)) return true;
    // The first paint of the score view once the first document is loaded: what it paints reaches the
    // screen when the paint is done, so those waiting hear of it from the event loop after it.
    if (!FFirstPageDrawn && FActivated && AEvent->type() == QEvent::Paint && ScorePanel &&
        AWatched == ScorePanel->PaintBox) {
        FFirstPageDrawn = true;
        ScorePanel->PaintBox->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (OnFirstPageDrawn) OnFirstPageDrawn();
        });
    }
    if (FileDrops_EventFilter(AEvent)) return true;
    return QMainWindow::eventFilter(AWatched, AEvent);
}

void TFormVek4Main::showEvent(QShowEvent *AEvent) {
    QMainWindow::showEvent(AEvent);
    // Once the window is on the screen, so that the start-up messages stand in front of it.
    if (!FActivated && !FFormCreateFailed) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

bool TFormVek4Main::OtherInstanceIsRunning() {
    QString name = FInstanceLockFileName;
    if (name.isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (dir.isEmpty()) dir = QDir::tempPath();
        name = QDir(dir).filePath(QStringLiteral("Vekarn.lock"));
    }
    FInstanceLock = std::make_unique<QLockFile>(name);
    // A lock left by a killed instance is taken over; only a live one counts.
    FInstanceLock->setStaleLockTime(0);
    if (FInstanceLock->tryLock(0)) return false;
    const bool bOther = FInstanceLock->error() == QLockFile::LockFailedError;
    FInstanceLock.reset();
    if (bOther) qInfo().noquote() << QStringLiteral("startup: another instance is running");
    return bOther;
}

void TFormVek4Main::FormActivate() {
    if (FActivated || FFormCreateFailed) return;
    FActivated = true;
    FbOtherVEKRunningWhenFormActive = OtherInstanceIsRunning();
    // The window takes its last size, panel and zoom before the first document is read, and the score
    // view redraws on resizes only from then on: the document is first drawn at the size it is shown at,
    // not again for each change of the layout.
    const bool bKeep = ApplicationOptions().General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup;
    if (bKeep) RestoreWindowPosAndSize();
    RestoreOperationPanelState();
    // The palette: as it was left, or shown.
    if (!bKeep) Operation_ShowFloatTool(true);
    ScorePanel->SetViewScaleLevel(ApplicationOptions().General.ViewScaleLevelWhenStartup);
    ScorePanel_SetMainFormActivated(true);
    QString commandLineFile;
    LoadFirstDocumentWhenStartup(commandLineFile);
    StartGeneralTimer();
    SetMenuItemCheckedFromReferences();
    ApplyHintSettings();
    Redraw_Fast(true);
    UpdateViewScaleInfo();
    UpdateStatusBar_ABCInfo();
    activateWindow();
    UpdatePartNameInfo();
    if (FbOtherVEKRunningWhenFormActive) ShowMessage(OtherInstanceWarning());
    if (!CheckAbnormalExitWhenStartup()) ShowStartWorkWindowWhenStartup(commandLineFile.isEmpty());
    ShowFirstRunMessage();
}

void TFormVek4Main::LoadFirstDocumentWhenStartup(QString &ACommandLineFileName) {
    const QString practice = DemoFile_GetFullName(DemoTable().first());
    const QString name = StartupDocument_Pick(bFirstRun, FCommandLine, practice);
    ACommandLineFileName = bFirstRun ? QString() : name;
    LoadFile(name, QString(), true, true);
}

bool TFormVek4Main::CheckAbnormalExitWhenStartup() {
    const bool bAbnormal = LogFile_Exists() && !FbOtherVEKRunningWhenFormActive;
    // Read before the marker is written anew: a report counts when it is no older than the marker.
    const QString crashMessage = bAbnormal ? CrashReport_FatalMessageOfLastRun() : QString();
    LogFile_Create();
    if (!crashMessage.isEmpty())
        ShowMessage(CrashReport_MessageText(crashMessage, false, CrashReport_FilesOnDisk()));
    if (bAbnormal) {
        ShowMessage(kMsgAbnormalExit);
        // The work of the ended run comes first, not the copy this start made of its first document.
        Operation_ViewAutoSaveFiles(AutoSave_CopyToRecover(
            AutoSave_GetSortedFileList(),
            FBackgroundTasks ? FBackgroundTasks->GetFilesWrittenThisRun() : QStringList()));
    }
    return bAbnormal;
}

void TFormVek4Main::ShowFirstRunMessage() {
    if (bFirstRun && !FileNameOpened.isEmpty()) ShowMessage(kMsgFirstRun);
}

void TFormVek4Main::RestoreWindowPosAndSize_MainForm() {
    const TrecVek4ApplicationOptions_LastStatus_MainForm &S =
        ApplicationOptions().General.LastWindowsState.LastStatus_MainForm;
    if (S.bMaximized) {
        showMaximized();
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect r(S.Pos, S.Size);
    if (WindowRect_FitsScreen(r, screen->geometry().size())) setGeometry(r);
}

// ---------------------------------------------------------------------------------------------------
// Close

void TFormVek4Main::closeEvent(QCloseEvent *AEvent) {
    if (FFormCreateFailed) {
        AEvent->accept();
        return;
    }
    if (!CheckIfOpenFileIsModified()) {
        AEvent->ignore();
        return;
    }
    SaveWindowPosAndSize();
    LogFile_Delete();
    AEvent->accept();
}

bool TFormVek4Main::CheckIfOpenFileIsModified() {
    if (!ABCSynRichEdit || !ABCSynRichEdit->GetModified()) return true;
    switch (FPrompts.QuerySave()) {
    case QuerySave_Save:
        return Operation_SaveFile();
    case QuerySave_DontSave:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Document

bool TFormVek4Main::LoadFile(const QString &AFileName, const QString &AFileName_Template, bool bNeedAutoSave,
                             bool bSaveAs) {
    if (!ABCSynRichEdit) return false;
    MakeBufferOptions_Current() = ApplicationOptions().DefaultMakeBufferOptions;
    const auto clearFontCaches = [] {
        if (TVek4MusicFont *F = MusicFont()) {
            F->CachedTextPathArray_ClearAll();
            F->CachedCoreCharPathArray_Clear();
        }
    };
    // The reason goes on a line of its own under the message.
    const auto showRefused = [this](const TrecVek4DocumentLoadError &AError) {
        const QString reason = AError.ReasonText();
        ShowMessage(reason.isEmpty() ? kMsgOpenFailed : kMsgOpenFailed + QStringLiteral("\r\n") + reason);
    };
    if (!AFileName.isEmpty()) {
        if (!QFileInfo::exists(AFileName)) return false;
        // A refused file leaves the open document as it was, under its own name; taking the new name
        // would let the next save overwrite a file that is not a score document.
        // The outlines cached for the old document's fonts go before the new document is built.
        clearFontCaches();
        FInRedraw = true;
        TrecVek4DocumentLoadError error;
        const bool bLoaded = ABCSynRichEdit->LoadFile(AFileName, QString(), bSaveAs, &error);
        FInRedraw = false;
        if (!bLoaded) {
            showRefused(error);
            return true;
        }
        RecentFiles_Add(AFileName);
        References().FileLocationInfo.Path_Vekabc = QFileInfo(AFileName).absolutePath() + u'/';
    } else {
        clearFontCaches();
        FInRedraw = true;
        TrecVek4DocumentLoadError error;
        ABCSynRichEdit->LoadFile(QString(), AFileName_Template, bSaveAs, &error);
        FInRedraw = false;
        // A refused template leaves the open document, its name and its history as they were.
        if (error.Result != dlrOK) {
            showRefused(error);
            return true;
        }
        if (FMenu_RecentFiles) FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(-1);
    }
    // Loading rebuilt the model already; only the rest of a redraw follows.
    ABCSynRichEdit->EditState().ClearAll();
    AfterRebuild(false);
    if (PageControlIsScore())
        ScorePanel->setFocus();
    else
        ABCSynRichEdit->setFocus();
    Operation_SetEditMode(emStandard);
    SetupCaretPos(TrecVek4CaretPos_Index::Create(0, false), true, false);
    SetCaretShow(true);
    FUndoRedoBuffer = std::make_unique<TVek4UndoRedoBuffer>(
        kMaxUndo,
        [this](TVek4UndoRedoBuffer *, const TrecVek4UndoRedoItem *AItem) { UndoRedo_Execute(AItem); });
    FUndoRedoBuffer->Clear();
    UndoRedo_AddItem();
    FileNameOpened = AFileName;
    UpdateFormCaption();
    if (const int32_t escaped = ABCSynRichEdit->EscapedCharsOnLoad(); escaped > 0)
        ShowMessage(QStringLiteral("文档中的特殊字符已转换为转义形式 (%1 个).").arg(escaped));
    ShowMissingFontsMessage();
    RefreshAfterLoad();
    // Only a document from a file is copied on loading: a copy of a new document made now would only
    // stand before the copies of earlier work, the ones worth restoring. The timer copies it later.
    if (bNeedAutoSave && !AFileName.isEmpty()) AutoSave();
    CrashSignal_UpdateFileNames();
    return true;
}

bool TFormVek4Main::Operation_OpenFile(const QString &ANewFile) {
    if (!ABCSynRichEdit || !CheckIfOpenFileIsModified()) return false;
    QString name = ANewFile;
    if (name.isEmpty()) name = FPrompts.AskOpenFileName();
    if (name.isEmpty()) return false;
    return LoadFile(name, QString(), true, true);
}

bool TFormVek4Main::Operation_SaveFile() {
    if (!ABCSynRichEdit) return false;
    ABCSynRichEdit->FinishUserEdit();
    if (!FileNameOpened.isEmpty() && DemoFile_Exists(FileNameOpened)) {
        ShowMessage(kMsgDemoCannotBeSaved);
        return false;
    }
    bool bSaved = false;
    if (!FileNameOpened.isEmpty()) {
        QString reason;
        bSaved = ABCSynRichEdit->SaveFile(FileNameOpened, true, &reason);
        if (bSaved) WarningWhenSaveBigDoc();
        AutoSave();
        // A failed save is no save: the caller (the close query above all) must not drop the document.
        if (!bSaved) ShowMessage(SaveFailedMessage(reason));
    } else if (!Operation_SaveAs(QString(), bSaved)) {
        return false;
    }
    UpdateFormCaption();
    return bSaved;
}

bool TFormVek4Main::Operation_SaveAs(const QString &AInitFileName, bool &bSaveSuccessful) {
    bSaveSuccessful = false;
    if (!ABCSynRichEdit) return false;
    ABCSynRichEdit->FinishUserEdit();
    QString init = AInitFileName;
    if (init.isEmpty()) {
        const QString base = FileNameOpened.isEmpty() ? QStringLiteral("新建文档")
                                                      : QFileInfo(FileNameOpened).completeBaseName();
        const QString folder = References().FileLocationInfo.Path_Vekabc.isEmpty()
                                   ? UserDoc_GetFolder()
                                   : References().FileLocationInfo.Path_Vekabc;
        init = QDir(folder).filePath(base);
    }
    const QString chosen = FPrompts.AskSaveAsFileName(init);
    if (chosen.isEmpty()) return false;
    QString reason;
    bSaveSuccessful = ABCSynRichEdit->SaveFile(chosen, true, &reason);
    // The document takes the new name only when it is there; a failed save keeps the old one.
    if (!bSaveSuccessful) ShowMessage(SaveFailedMessage(reason));
    if (bSaveSuccessful) {
        FileNameOpened = chosen;
        RecentFiles_Add(chosen);
        References().FileLocationInfo.Path_Vekabc = QFileInfo(chosen).absolutePath() + u'/';
    }
    AutoSave();
    CrashSignal_UpdateFileNames();
    UpdateFormCaption();
    if (bSaveSuccessful) WarningWhenSaveBigDoc();
    return true;
}

QString FormCaption_Make(const QString &AFileNameOpened, bool bModified) {
    const QString modified = bModified ? QStringLiteral("(已修改)") : QString();
    if (AFileNameOpened.isEmpty()) return kProductName + QStringLiteral("->新建文件") + modified;
    const qsizetype slash = AFileNameOpened.lastIndexOf(u'/');
    return kProductName + QStringLiteral("->") + AFileNameOpened.mid(slash + 1) + modified +
           QStringLiteral(" ==> ") + AFileNameOpened.left(slash + 1);
}

void TFormVek4Main::UpdateFormCaption() {
    setWindowTitle(FormCaption_Make(FileNameOpened, ABCSynRichEdit && ABCSynRichEdit->GetModified()));
}

// ---------------------------------------------------------------------------------------------------
// Undo history

void TFormVek4Main::UndoRedo_AddItem() {
    if (!FUndoRedoBuffer || !ABCSynRichEdit) return;
    TrecVek4UndoRedoItem item;
    item.Initialize(ABCSynRichEdit->GetABCText(), GetSelection(), GetWithinSymbolEditStatusInfo(),
                    GetHighlight());
    FUndoRedoBuffer->PutItem(item);
}

void TFormVek4Main::UndoRedo_Execute(const TrecVek4UndoRedoItem *APUndoRedoItem) {
    if (!APUndoRedoItem || !ABCSynRichEdit) return;
    // Replacing the text rebuilds the model already; only the rest of a redraw follows.
    FInRedraw = true;
    ABCSynRichEdit->SetTextFromUndoRedo(APUndoRedoItem->ABCText);
    FInRedraw = false;
    AfterRebuild(false);
    switch (FEditMode) {
    case emStandard:
        SetSelection(APUndoRedoItem->Selection);
        SetHighlight(APUndoRedoItem->Highlight);
        break;
    case emExtend:
        SetHighlight(APUndoRedoItem->Highlight);
        if (TVek4SimpleBuffer *M = GetSimpleBuffer()) M->Highlight_Update();
        break;
    default:
        Redraw_Fast(false);
        UpdateFormCaption();
        return;
    }
    if (const TVek4SimpleBuffer *M = GetSimpleBuffer())
        SetWithinSymbolEditStatusInfo(
            M->WithinSymbolEdit_FitToModel(APUndoRedoItem->WithinSymbolEditStatusInfo));
    else
        SetWithinSymbolEditStatusInfo(APUndoRedoItem->WithinSymbolEditStatusInfo);
    if (TVek4SimpleBuffer *M = GetSimpleBuffer())
        M->WithinSymbolEdit_UpdataSymbolStatus(GetWithinSymbolEditStatusInfo().bEnable);
    Redraw_Fast(false);
    UpdateFormCaption();
}

bool TFormVek4Main::Operation_Undo() {
    if (FUndoRedoBuffer && ABCSynRichEdit) {
        // Typing not yet recorded is the step that undo takes back first.
        ABCSynRichEdit->FinishUserEdit();
        FUndoRedoBuffer->Undo();
    }
    return true;
}

bool TFormVek4Main::Operation_Redo() {
    if (FUndoRedoBuffer && ABCSynRichEdit) {
        ABCSynRichEdit->FinishUserEdit();
        FUndoRedoBuffer->Redo();
    }
    return true;
}

void TFormVek4Main::ABCSynRichEditEventHandler(TKtABCSynRichEdit *, TrecVek4ABCSynRichEditEventInfo *AInfo) {
    if (!AInfo) return;
    switch (AInfo->aType) {
    case asreetKeyDown:
        // The text page's own keys (colouring, comments, the page switch); the editor keeps the rest.
        FormKeyDown(AInfo->KeyDown_Key, AInfo->KeyDown_Shift);
        break;
    case asreetUserEditFinished:
        UndoRedo_AddItem();
        UpdateFormCaption();
        break;
    case asreetUndoRedoKey:
        FCommandTable->Run(AInfo->UndoRedo_bRedo ? QStringLiteral("Operation_Redo")
                                                 : QStringLiteral("Operation_Undo"));
        break;
    case asreetSelectionChanged:
    case asreetSyntaxHighlightFinished:
        // Typing rebuilds the model inside the editor; the score follows here.
        if (ABCSynRichEdit && ABCSynRichEdit->GetRebuildCount() != FRebuildCountSeen && !FInRedraw) {
            AfterRebuild(false);
            UpdateFormCaption();
        }
        if (AInfo->aType == asreetSelectionChanged) UpdateStatusBar_ABCInfo();
        break;
    default:
        break;
    }
}
