// The main window's start-up rest and window state: the panel and palette restored and stored with the
// window, the tooltips, the start-work window, the channel to other instances with its close request,
// the file association, and the help and information windows.

#include "Vek4.Form.Main.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.Windows.FileAssociation.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.ClipBoardExchange.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Form.About.h"
#include "Vek4.Form.InfoWindows.h"
#include "Vek4.Form.Messages.h"
#include "Vek4.Form.OperatingInstruction.h"
#include "Vek4.Platform.InstanceChannel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int32_t kHintHidePauseMs = 3500;
constexpr int32_t kHintFontPoints = 16;
const QColor kHintColor(166, 202, 240);

// Tooltips of the whole program: shown for the hide pause, or not at all while switched off.
class TVek4HintFilter : public QObject {
public:
    // Set by ApplyHintSettings from the program options and read at each tooltip event.
    bool bShowHint = true;

protected:
    // Installed on the application, so it sees the events of its objects before they do. Returning
    // true consumes the event and keeps the widget from showing a tip of its own; false leaves the
    // event to the usual handling. The widget test must come before the cast to QWidget.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override {
        if (AEvent->type() != QEvent::ToolTip || !AWatched->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(AWatched);
        // A widget without a tooltip text may still answer the event itself, so it is passed on.
        if (w->toolTip().isEmpty()) return false;
        if (!bShowHint) {
            // Takes down a tip that is still on the screen; consuming the event alone would only
            // prevent a new one.
            QToolTip::hideText();
            return true;
        }
        const auto *e = static_cast<QHelpEvent *>(AEvent);
        QToolTip::showText(e->globalPos(), w->toolTip(), w, QRect(), kHintHidePauseMs);
        return true;
    }
};

// Made at first use, and only once the application object exists; until then the result is null
// and a later call tries again. The application owns the filter as its parent.
TVek4HintFilter *HintFilter() {
    static TVek4HintFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new TVek4HintFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

// The user's data folder can take the association's files.
bool FileAssociate_FolderWritable(const TKtMyUtilsWindows::TKtXdgDirs &ADirs) {
    // The order matters: an empty path is refused before anything is created, and mkpath makes the
    // folder if needed so that the write test has something to test.
    return !ADirs.DataHome.isEmpty() && QDir().mkpath(ADirs.DataHome) &&
           CheckInstallFolder_IsWritable(ADirs.DataHome);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Decisions

QPoint PlayWindow_InitPos(const QRect &AMainWindow, const QSize &APlayWindowSize) {
    // Centres the play window horizontally on the main window, 20 pixels below its top. With a
    // main window at left 100, top 50, width 1200 and a play window 400 wide, x is 100 + 600 - 200
    // = 500 and y is 70. A play window wider than the main one starts to the left of it.
    return {AMainWindow.left() + AMainWindow.width() / 2 - APlayWindowSize.width() / 2,
            AMainWindow.top() + 20};
}

// Each success has a bit of its own, so the number in the message tells which steps worked: the
// first two give 3, all three give 11, and 0 means that none did.
int32_t FileAssociate_Code(bool bOk1, bool bOk2, bool bOk3) {
    return (bOk1 ? 1 : 0) + (bOk2 ? 2 : 0) + (bOk3 ? 8 : 0);
}

// Only code 0 gives the failure text; other codes are shown inside the completion text.
QString FileAssociate_Message(int32_t ACode) {
    if (ACode != 0)
        return QStringLiteral("关联vekabc文件操作完成(%1).\r\n\r\n有可能需要重启电脑才能完全生效.")
            .arg(ACode);
    return QStringLiteral("关联vekabc文件操作失败. \r\n\r\n建议重新运行安装包来实现文件关联，"
                          "或者在操作系统当中手动设置文件关联.");
}

// Works on plain flags alone, without touching windows or files.
TVek4StartupOutcome Startup_Outcome(bool bMarkerFound, bool bOtherInstance, bool bFirstRun,
                                    bool bCommandLineDocument, bool bPracticeSongFound,
                                    bool bShowStartWorkWindowWhenStartup) {
    TVek4StartupOutcome o;
    // While another instance runs, the marker can be that instance's own, so it does not count as
    // a sign of an abnormal exit.
    o.bAbnormalExitReport = bMarkerFound && !bOtherInstance;
    // The start-work window gives way to the abnormal exit report, to a document from the command
    // line and to the first run. With a marker found and no other instance, it stays closed even
    // if the option is on.
    o.bStartWorkWindow =
        !o.bAbnormalExitReport && !bCommandLineDocument && !bFirstRun && bShowStartWorkWindowWhenStartup;
    o.bFirstRunMessage = bFirstRun && bPracticeSongFound;
    return o;
}

// ---------------------------------------------------------------------------------------------------
// Start-up windows and tooltips

bool TFormVek4Main::ShowStartWorkWindowWhenStartup(bool bAllowed) {
    // The option is only one of three conditions: the first run and a caller passing false both
    // keep the window closed. The result tells whether it was shown.
    if (bFirstRun || !bAllowed ||
        !ApplicationOptions().General.LastWindowsState.bShowStartWorkWindowWhenStartup)
        return false;
    ShowStartWorkWindow();
    return true;
}

// Font and palette are set through QToolTip's static functions and so hold for the whole program.
// Both start from the current values, so only the size and two colours change.
void TFormVek4Main::ApplyHintSettings() {
    QFont font = QToolTip::font();
    font.setPointSize(kHintFontPoints);
    QToolTip::setFont(font);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, kHintColor);
    palette.setColor(QPalette::Window, kHintColor);
    QToolTip::setPalette(palette);
    // The filter is null while there is no application object.
    if (TVek4HintFilter *F = HintFilter()) F->bShowHint = ApplicationOptions().General.bShowHint;
}

// ---------------------------------------------------------------------------------------------------
// Window state

void TFormVek4Main::RestoreWindowPosAndSize() {
    RestoreWindowPosAndSize_FloatToolForm();
    RestoreWindowPosAndSize_MainForm();
}

void TFormVek4Main::RestoreWindowPosAndSize_FloatToolForm() {
    if (!FFloatToolWindow) return;
    const TrecVek4ApplicationOptions_LastStatus_FloatToolForm &S =
        ApplicationOptions().General.LastWindowsState.LastStatus_FloatToolForm;
    // Visibility is restored before the position is checked, so an unusable position does not
    // affect it.
    Operation_ShowFloatTool(S.bShow);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // Only the position is stored for this window; the size is its present one.
    const QRect r(S.Pos, FFloatToolWindow->size());
    // A stored position that does not fit the primary screen is dropped, and the window stays
    // where it is.
    if (WindowRect_FitsScreen(r, screen->geometry().size())) FFloatToolWindow->move(S.Pos);
}

void TFormVek4Main::RestoreOperationPanelState() {
    if (!Panel) return;
    const TrecVek4ApplicationOptions_WindowsPosAndSize &W = ApplicationOptions().General.LastWindowsState;
    // Without this option the remembered values are ignored and the defaults apply: panel visible,
    // on the left, showing the operating instructions.
    const bool bKeep = W.bKeepLastWindowPosAndSizeWhenStartup;
    SetOperationPanelVisible(bKeep ? W.LastStatus_MainForm.bShowPanel : true);
    if (bKeep && W.LastStatus_MainForm.bPanelPosIsRight)
        SetOperationPanelToRight();
    else
        SetOperationPanelToLeft();
    if (bKeep && W.LastStatus_MainForm.bToggleToHealthCheck)
        ExpandHealthCheckPanel();
    else
        ExpandOperatingInstructionPanel();
}

void TFormVek4Main::SaveWindowPosAndSize() {
    // References into the live options, so the assignments below change them directly and
    // SaveToFile then writes them out.
    TrecVek4ApplicationOptions_WindowsPosAndSize &W = ApplicationOptions().General.LastWindowsState;
    TrecVek4ApplicationOptions_LastStatus_MainForm &S = W.LastStatus_MainForm;
    S.bMaximized = isMaximized();
    // While maximized, the geometry is that of the full screen. Keeping the earlier position and
    // size leaves a normal window to return to.
    if (!S.bMaximized) {
        S.Pos = geometry().topLeft();
        S.Size = geometry().size();
    }
    S.bShowPanel = OperatingInstructionWindowVisible();
    S.bPanelPosIsRight = OperationPanelIsRight();
    S.bToggleToHealthCheck = OperationPanelShowsHealthCheck();
    // Without a float tool window its stored state stays as it was.
    if (FFloatToolWindow) {
        W.LastStatus_FloatToolForm.bShow = FloatToolWindowVisible();
        // pos() includes the window frame, as does move(), which restores it, so the window does
        // not creep between runs.
        W.LastStatus_FloatToolForm.Pos = FFloatToolWindow->pos();
    }
    ApplicationOptions().SaveToFile();
}

QPoint TFormVek4Main::GetInitPosOfPlayWindow(const QSize &APlayWindowSize) const {
    // The frame geometry counts the title bar, so the 20 pixel offset starts at the window's outer
    // edge.
    return PlayWindow_InitPos(frameGeometry(), APlayWindowSize);
}

void TFormVek4Main::FormDestroy() {
    QuickStart_FreeWindow();
    // The channel exists only after StartInstanceChannel has run.
    if (FInstanceChannel) FInstanceChannel->Stop();
}

// ---------------------------------------------------------------------------------------------------
// Other instances

bool TFormVek4Main::StartInstanceChannel(const QString &AFolder) {
    // Channel, exchange and callbacks are made once; a repeated call only starts the existing
    // channel on the given folder.
    if (!FInstanceChannel) {
        FInstanceChannel = new TKtInstanceChannel(this);
        // The exchange gets a function instead of a pointer, so the model is looked up at each use
        // and may be absent, which gives null.
        FClipBoardExchange = std::make_shared<TVek4ClipBoardExchange>(
            *FInstanceChannel, [this]() -> TrecVek4SimpleBufferInternalStatus * {
                TVek4SimpleBuffer *M = GetSimpleBuffer();
                return M ? &M->InternalStatus : nullptr;
            });
        FEditCommands->Clipboard_CopyDataToExternalWindow = [this](int32_t AKind) {
            FClipBoardExchange->Clipboard_CopyDataToExternalWindow(AKind);
        };
        FInstanceChannel->OnMessage = [this](const TKtInstanceMessage &M) {
            if (M.Msg == WM_InstanceCloseRequest) OnInstanceCloseRequest(int32_t(M.WParam));
            if (M.Msg == WM_InstanceCopyData) FClipBoardExchange->MyCopyDataMsg(M);
        };
    }
    return FInstanceChannel->Start(AFolder);
}

void TFormVek4Main::OnInstanceCloseRequest(int32_t AWParam) {
    // Later requests are ignored, so there is one emergency save and one timer.
    if (FCloseRequested) return;
    FCloseRequested = true;
    qInfo().noquote()
        << QStringLiteral("instance channel: close request %1 from a process of this user").arg(AWParam);
    // The number is appended to the caption: a request with 7 turns "Song" into "Song7".
    setWindowTitle(windowTitle() + QString::number(AWParam));
    // The work of this run survives the end without a save query: the running marker stays, so the next
    // start reports the abnormal end and offers this copy in the backup viewer.
    AutoSave_Emergency();
    // The delay lets control return to the event loop before the end. With this window as context,
    // the timer's function is not run if the window is destroyed first.
    QTimer::singleShot(FCloseRequestDelayMs, this, [this] {
        // When set, FTerminate takes the place of both the wait and the exit below.
        if (FTerminate) {
            FTerminate();
            return;
        }
        // Background tasks finish before the event loop is told to stop.
        WaitForBackgroundTasks();
        QCoreApplication::exit(0);
    });
}

// ---------------------------------------------------------------------------------------------------
// File association

bool TFormVek4Main::Operation_SetFileAssociate() {
    using namespace TKtMyUtilsWindows;
    const TKtXdgDirs dirs = TKtXdgDirs::ForCurrentUser();
    const QString ext = QStringLiteral(".vekabc");
    const QString type = QStringLiteral("vekabcfile");
    // Nothing was removed from a folder that cannot be written.
    const bool bWritable = FileAssociate_FolderWritable(dirs);
    // The old association is removed before the new one is written. The two results are kept
    // apart, so a failed removal does not stop the registration.
    const bool bOk1 = bWritable && DeleteFileAssociate(dirs, ext, type);
    // Argument 0 may be a relative name; the desktop needs the program's absolute path.
    const bool bOk2 =
        bWritable && SetFileAssociate(dirs, ext, type, 0, QCoreApplication::applicationFilePath(), QString(),
                                      QStringLiteral("Vekarn简谱文档"));
    // The third flag is fixed to false here, so the codes run from 0 to 3.
    ShowMessage(FileAssociate_Message(FileAssociate_Code(bOk1, bOk2, false)));
    // Success means the new registration; the removal shows only in the message.
    return bOk2;
}

// ---------------------------------------------------------------------------------------------------
// Help and information windows

TVek4FormOperatingInstruction *TFormVek4Main::GetOperatingInstructionForm() const {
    // The cast gives null if the category holds no window or one of another type, so callers must
    // test the result.
    return Panel ? dynamic_cast<TVek4FormOperatingInstruction *>(
                       Panel->GetCategoryWindow(opcOperatingInstruction))
                 : nullptr;
}

void TFormVek4Main::ShowQuickStartWindow(bool bNewStatus) {
    if (bNewStatus)
        QuickStart_ShowWindow(this);
    else
        QuickStart_FreeWindow();
}

bool TFormVek4Main::Operation_QuickStart() {
    // A window already showing is left alone, and the command still counts as done.
    if (!QuickStart_IsShowing()) ShowQuickStartWindow(true);
    return true;
}

bool TFormVek4Main::Operation_About() {
    About_ShowModal(this);
    return true;
}

bool TFormVek4Main::Operation_Contact() {
    ShowDialog_Contact(this);
    return true;
}

bool TFormVek4Main::Operation_ShowDocInfo() {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    // The table offers this only with a model, but a direct call can come without one.
    if (!M) return false;
    TVek4DocInfo info;
    M->GetDocInfo(info);
    FPrompts.ShowTextWindow(QStringLiteral("文档统计"), DocInfo_Lines(info).join(QStringLiteral("\r\n")));
    return true;
}

bool TFormVek4Main::ShowDialog_ShowFineTimerResults(const QStringList &AReport, int32_t ATextPathCount,
                                                    int32_t ACoreCharPathCount) {
    // An empty report opens no window and returns false.
    if (AReport.isEmpty()) return false;
    FPrompts.ShowTextWindow(
        QStringLiteral("FineTimer Results"),
        FineTimerResults_Lines(AReport, ATextPathCount, ACoreCharPathCount).join(QStringLiteral("\r\n")));
    return true;
}

bool TFormVek4Main::Test_ShowCursorInfo() {
    // Selection and highlight are both read at the moment of the call.
    ShowMessage(CursorInfo_Text(GetSelection(), GetHighlight()));
    return true;
}

// Pairs each command name with the action to run and a condition for offering it. Commands that
// read the score use hasModel; the others work without a document.
void TFormVek4Main::FillCommandTable_Startup() {
    using A = const TVek4CommandArgs &;
    TVek4CommandTable &T = *FCommandTable;
    const auto always = [](A) { return true; };
    const auto hasModel = [this](A) { return GetSimpleBuffer() != nullptr; };
    // clang-format off
    T.Fill(QStringLiteral("Operation_SetFileAssociate"), [this](A) { return Operation_SetFileAssociate(); }, always);
    T.Fill(QStringLiteral("Operation_QuickStart"), [this](A) { return Operation_QuickStart(); }, always);
    T.Fill(QStringLiteral("Operation_About"), [this](A) { return Operation_About(); }, always);
    T.Fill(QStringLiteral("Operation_Contact"), [this](A) { return Operation_Contact(); }, always);
    T.Fill(QStringLiteral("Operation_ShowDocInfo"), [this](A) { return Operation_ShowDocInfo(); }, hasModel);
    T.Fill(QStringLiteral("ShowDialog_ShowFineTimerResults"), [this](A) {
        // Without a music font both cache counts are reported as 0. The report is fetched at each
        // run, so it shows the timings up to then.
        const TVek4MusicFont *F = MusicFont();
        return ShowDialog_ShowFineTimerResults(TKtFineTimer::Report(0), F ? F->CachedTextPathArray_GetItemCount() : 0,
                                               F ? F->CachedCoreCharPathArray_GetItemCount() : 0); }, always);
    T.Fill(QStringLiteral("Test_ShowCursorInfo"), [this](A) { return Test_ShowCursorInfo(); }, hasModel);
    // clang-format on
}

// Both arguments are left unnamed because the handler ignores them.
void TFormVek4Main::OnMyMsg_NoAction(intptr_t, intptr_t) {}
