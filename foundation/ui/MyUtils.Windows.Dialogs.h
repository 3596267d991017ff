#pragma once
// The helpers that ask or tell the user, and those that open documents, web pages, folders and system tools
// and say so when that fails. Web pages are opened only for http and https addresses; documents and folders
// only when they exist and are not programs; system tools only from their fixed list.

#include "MyUtils.Windows.h"

#include <QString>
#include <QStringList>

namespace TKtMyUtilsWindows {

bool MyOkCancelBox(const QString &Msg, const QString &Title);
bool MyYesNoBox(const QString &Msg, const QString &Title);
// The lines, each followed by a line break, in a Yes/No box; true for Yes.
bool MyMultilineMessageBox_YesNo(const QString &Title, const QStringList &Lines);
void MyMultilineMessageBox_OK(const QString &Title, const QStringList &Lines);

// Opens an existing document or folder with the desktop's application for it. Params cannot be handed to a
// document and must be empty. False when refused or when the desktop reports failure.
bool MyShellExecute(const QString &FileName, const QString &Params = QString());
// Start the system's character map, private-character editor or on-screen keyboard; when none is installed
// and bShowMessage, the user is told which programs were looked for.
bool MyShellExec_CharMap(bool bShowMessage);
bool MyShellExec_EudcEdit(bool bShowMessage);
bool MyShellExec_Osk(bool bShowMessage);
// Opens an http or https address in the browser, after an OK/Cancel warning when bWithWarning.
bool MyVisitURL(const QString &AUrl, bool bWithWarning);
// Opens the folder in the file manager; when it does not exist, and bShowErrorMessage, says so.
bool OpenExeplorerAndSelectFolder(const QString &APath, bool bShowErrorMessage);

// The message of a failed start of a system tool: the programs looked for, one per line.
QString ShellExecFailedMessage(const QStringList &AProgramNames);
// The text of MyVisitURL's warning.
QString VisitUrlWarningText(const QString &AUrl);

} // namespace TKtMyUtilsWindows
