#pragma once
// What the desktop may be asked to open or start: web pages (http and https only), existing documents and
// folders (never a program or a launcher), and a fixed list of system tools found on the machine. No command
// string is ever handed to a shell.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace TKtDesktopShell {

// True for an absolute http or https address with a host.
bool IsWebAddress(const QString &AUrl);
// True for an existing folder, or an existing file that is neither executable nor a desktop launcher.
bool IsOpenableDocument(const QString &AFileName);

bool OpenWebAddress(const QString &AUrl);
bool OpenDocument(const QString &AFileName);

// The tools the program offers from its menus.
enum TKtSystemTool { stCharMap, stEudcEdit, stOsk };
// The programs that stand in for a tool on this system, in order of preference (none for the private
// character editor, which has no counterpart here).
QStringList SystemToolCandidates(TKtSystemTool ATool);
// The full path of the first candidate installed; empty when none is.
QString FindSystemTool(TKtSystemTool ATool);
bool StartSystemTool(TKtSystemTool ATool);

// What opens addresses on the desktop; replaced in tests so nothing is launched. Null puts the desktop back.
using TUrlOpener = std::function<bool(const QUrl &)>;
void SetUrlOpener(TUrlOpener AOpener);

} // namespace TKtDesktopShell
