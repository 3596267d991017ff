#pragma once
// The association of a file type with the program, for the current user, as the freedesktop desktop does it:
// a shared-mime-info package that gives the extension a MIME type, a desktop entry that opens that type with
// the program, and the user's default application for the type. Nothing is written outside the user's own
// data and configuration folders.

#include <QString>

namespace TKtMyUtilsWindows {

// The folders the association is written to.
struct TKtXdgDirs {
    QString DataHome;   // holds mime/packages/ and applications/
    QString ConfigHome; // holds mimeapps.list
    // The user's folders ($XDG_DATA_HOME and $XDG_CONFIG_HOME or their defaults).
    static TKtXdgDirs ForCurrentUser();
};

// The MIME type for a file type: MIMEType when given, else "application/x-" + FileType in lower case.
QString FileAssociate_MimeType(const QString &FileType, const QString &MIMEType);
// The Exec line of a desktop entry that opens one file with ExeName, quoted by the desktop entry rules.
QString FileAssociate_ExecLine(const QString &ExeName);

// FileExt must begin with "."; FileType (letters, digits, ".", "-", "_") and ExeName must not be empty;
// Method 0, 1 and 2 all register for the current user, other values fail. True when everything was written.
bool SetFileAssociate(const QString &FileExt, const QString &FileType, int32_t Method, const QString &ExeName,
                      const QString &MIMEType, const QString &FileDescription);
bool SetFileAssociate(const TKtXdgDirs &Dirs, const QString &FileExt, const QString &FileType, int32_t Method,
                      const QString &ExeName, const QString &MIMEType, const QString &FileDescription);
// Removes what SetFileAssociate wrote for FileType; FileExt must begin with ".". Failures to delete are not
// reported.
bool DeleteFileAssociate(const QString &FileExt, const QString &FileType);
bool DeleteFileAssociate(const TKtXdgDirs &Dirs, const QString &FileExt, const QString &FileType);
// Forgets the user's chosen default application for the type of FileExt.
void DeleteRegKey_FileExts(const QString &FileExt);
void DeleteRegKey_FileExts(const TKtXdgDirs &Dirs, const QString &FileExt);

} // namespace TKtMyUtilsWindows
