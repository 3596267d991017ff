/*
 * Puts questions and notices to the user in modal message boxes and hands documents, folders, web
 * addresses and system tools to the desktop shell. The public functions add their conditions and
 * texts and end in the private box helpers or in TKtDesktopShell, whose bool result they pass
 * back. No state is kept between calls, and a box blocks the caller until it is closed.
 */
#include "MyUtils.Windows.Dialogs.h"

#include "Kt.DesktopShell.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace TKtMyUtilsWindows {

namespace {

// Escape yields Cancel or No, because Qt takes the box's reject or no button for it, so callers
// that compare with Ok or Yes read a dismissed box as a refusal.
QMessageBox::StandardButton Ask(const QString &Msg, const QString &Title,
                                QMessageBox::StandardButtons Buttons, QMessageBox::StandardButton Default) {
    QMessageBox box(QMessageBox::Question, Title, Msg, Buttons, QApplication::activeWindow());
    box.setDefaultButton(Default);
    return QMessageBox::StandardButton(box.exec());
}

void Tell(const QString &Msg, const QString &Title = QString()) {
    QMessageBox box(QMessageBox::Information,
                    Title.isEmpty() ? QApplication::applicationDisplayName() : Title, Msg, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QString JoinLines(const QStringList &Lines) {
    QString s;
    for (const QString &l : Lines)
        s += l + QStringLiteral("\r\n");
    return s;
}

bool StartTool(TKtDesktopShell::TKtSystemTool ATool, const QString &AWindowsName, bool bShowMessage) {
    if (TKtDesktopShell::StartSystemTool(ATool)) return true;
    if (bShowMessage) {
        // AWindowsName stands in when the candidate list is empty, so the message does not end
        // without a program name.
        QStringList names = TKtDesktopShell::SystemToolCandidates(ATool);
        if (names.isEmpty()) names << AWindowsName;
        Tell(ShellExecFailedMessage(names));
    }
    return false;
}

} // namespace

bool MyOkCancelBox(const QString &Msg, const QString &Title) {
    return Ask(Msg, Title, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

bool MyYesNoBox(const QString &Msg, const QString &Title) {
    return Ask(Msg, Title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool MyMultilineMessageBox_YesNo(const QString &Title, const QStringList &Lines) {
    return MyYesNoBox(JoinLines(Lines), Title);
}

void MyMultilineMessageBox_OK(const QString &Title, const QStringList &Lines) {
    Tell(JoinLines(Lines), Title);
}

QString ShellExecFailedMessage(const QStringList &AProgramNames) {
    return QStringLiteral("执行失败，原因可能是没有安装相应的程序:\r\n\r\n") +
           AProgramNames.join(QStringLiteral("\r\n"));
}

QString VisitUrlWarningText(const QString &AUrl) {
    return QStringLiteral("即将通过默认浏览器访问下列网址：\r\n\r\n") + AUrl +
           QStringLiteral("\r\n\r\n这是本程序自带的网址，可以放心访问。");
}

bool MyShellExecute(const QString &FileName, const QString &Params) {
    // Refused rather than dropped: opening the document without its parameters would look like
    // success.
    if (!Params.isEmpty()) return false;
    return TKtDesktopShell::OpenDocument(FileName);
}

bool MyShellExec_CharMap(bool bShowMessage) {
    return StartTool(TKtDesktopShell::stCharMap, QStringLiteral("charmap.exe"), bShowMessage);
}
bool MyShellExec_EudcEdit(bool bShowMessage) {
    return StartTool(TKtDesktopShell::stEudcEdit, QStringLiteral("eudcedit.exe"), bShowMessage);
}
bool MyShellExec_Osk(bool bShowMessage) {
    return StartTool(TKtDesktopShell::stOsk, QStringLiteral("osk.exe"), bShowMessage);
}

bool MyVisitURL(const QString &AUrl, bool bWithWarning) {
    // Checked before the warning, so the user is not asked about an address that would be refused
    // anyway. Cancel gives the same false as a failed start.
    if (!TKtDesktopShell::IsWebAddress(AUrl)) return false;
    if (bWithWarning && !MyOkCancelBox(VisitUrlWarningText(AUrl), QStringLiteral("警告"))) return false;
    return TKtDesktopShell::OpenWebAddress(AUrl);
}

bool OpenExeplorerAndSelectFolder(const QString &APath, bool bShowErrorMessage) {
    if (!QFileInfo(APath).isDir()) {
        if (bShowErrorMessage) Tell(QStringLiteral("文件夹不存在：\r\n") + APath);
        return false;
    }
    return TKtDesktopShell::OpenDocument(APath);
}

} // namespace TKtMyUtilsWindows
