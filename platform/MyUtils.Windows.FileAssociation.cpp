/*
 * Registers a file extension with a freedesktop-style desktop, and undoes that, by editing files
 * in the user's data and config folders. Registration checks its inputs, writes a MIME package and
 * a desktop entry, makes that entry the default in mimeapps.list and then asks the desktop tools
 * to reread the databases. Removal clears the defaults first and deletes the two files afterwards.
 * Both files are named after FileType, so removal must be given the same FileType as registration.
 * The overloads without Dirs work on the current user's folders.
 */
#include "MyUtils.Windows.FileAssociation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace TKtMyUtilsWindows {

namespace {

// Names that end up in file names and in the desktop's databases: nothing that could leave a folder or break
// a line.
bool IsSafeName(const QString &S) {
    // The first character must be a letter or digit, so "..", "-x" and an empty name all fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    return re.match(S).hasMatch();
}

bool IsSafeExtension(const QString &FileExt) {
    // Only the part after the dot is checked: ".abc" tests "abc", while "." alone tests an empty
    // name and fails.
    return FileExt.startsWith(u'.') && IsSafeName(FileExt.mid(1));
}

bool IsSafeMimeType(const QString &S) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.+_-]*/[A-Za-z0-9][A-Za-z0-9.+_-]*$"));
    return re.match(S).hasMatch();
}

// A desktop entry's string value on one line.
QString EntryValue(const QString &S) {
    // Each character is escaped once, in a single pass, so the backslash added for a line break is
    // not doubled again. A backslash in the text becomes two, a tab becomes a backslash and "t",
    // and other control characters become spaces.
    QString r;
    for (QChar c : S) {
        if (c == u'\\')
            r += QStringLiteral("\\\\");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            r += u' ';
        else
            r += c;
    }
    return r;
}

bool WriteFile(const QString &AFileName, const QByteArray &AData) {
    if (!QDir().mkpath(QFileInfo(AFileName).absolutePath())) return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure
    // leaves the old file whole. An error in write also makes commit return false, which is why
    // write's own result is not tested.
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(AData);
    return f.commit();
}

QString PackageFile(const TKtXdgDirs &Dirs, const QString &FileType) {
    return Dirs.DataHome + QStringLiteral("/mime/packages/") + FileType + QStringLiteral(".xml");
}
QString DesktopFile(const TKtXdgDirs &Dirs, const QString &FileType) {
    return Dirs.DataHome + QStringLiteral("/applications/") + FileType + QStringLiteral(".desktop");
}
QString MimeAppsFile(const TKtXdgDirs &Dirs) {
    return Dirs.ConfigHome + QStringLiteral("/mimeapps.list");
}

// Lines of mimeapps.list; Edit may change, add or drop entries of the [Default Applications] group.
bool EditDefaultApplications(const TKtXdgDirs &Dirs, const std::function<void(QStringList &Entries)> &Edit) {
    const QString fileName = MimeAppsFile(Dirs);
    QStringList lines;
    QFile in(fileName);
    if (in.open(QIODevice::ReadOnly)) lines = QString::fromUtf8(in.readAll()).split(u'\n');
    in.close();
    // Drops the empty strings that split leaves after the final line break; otherwise the file
    // would grow by a blank line with each rewrite.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString group = QStringLiteral("[Default Applications]");
    qsizetype start = lines.indexOf(group);
    if (start < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << group;
        start = lines.size() - 1;
    }
    qsizetype end = start + 1;
    while (end < lines.size() && !lines[end].startsWith(u'['))
        ++end;
    QStringList entries = lines.mid(start + 1, end - start - 1);
    while (!entries.isEmpty() && entries.last().trimmed().isEmpty())
        entries.removeLast();
    // Copied after the trimming, so trailing blank lines alone never count as a change.
    const QStringList before = entries;
    Edit(entries);
    // An unchanged group leaves an existing file untouched. If there is no file, one is written
    // even when Edit adds nothing.
    if (entries == before && in.exists()) return true;
    if (end < lines.size()) entries << QString(); // keep the groups apart
    lines = lines.mid(0, start + 1) + entries + lines.mid(end);
    return WriteFile(fileName, (lines.join(u'\n') + u'\n').toUtf8());
}

void RemoveEntries(QStringList &Entries,
                   const std::function<bool(const QString &Key, const QString &Value)> &Match) {
    // Runs backwards so that a removal does not shift the entries still to be visited.
    for (qsizetype i = Entries.size() - 1; i >= 0; --i) {
        const qsizetype eq = Entries[i].indexOf(u'=');
        // Lines without "=" or with nothing before it are never offered to Match, so blank lines
        // are kept.
        if (eq > 0 && Match(Entries[i].left(eq).trimmed(), Entries[i].mid(eq + 1).trimmed()))
            Entries.removeAt(i);
    }
}

// MIME types our own packages give to FileExt.
QStringList PackagedMimeTypes(const TKtXdgDirs &Dirs, const QString &FileExt) {
    QStringList types;
    static const QRegularExpression typeRe(QStringLiteral("<mime-type\\s+type=\"([^\"]+)\""));
    QDirIterator it(Dirs.DataHome + QStringLiteral("/mime/packages"), {QStringLiteral("*.xml")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        // The closing quote is part of the search text, so ".ab" does not match a package whose
        // pattern is "*.abc". Case is ignored because registration writes the extension in lower
        // case.
        if (!text.contains(QStringLiteral("pattern=\"*") + FileExt + u'"', Qt::CaseInsensitive)) continue;
        // Takes only the first type of a package; those written by SetFileAssociate hold just one.
        const QRegularExpressionMatch m = typeRe.match(text);
        if (m.hasMatch()) types << m.captured(1);
    }
    return types;
}

void RunQuietly(const QString &AProgram, const QString &AFolder) {
    const QString path = QStandardPaths::findExecutable(AProgram);
    // A missing tool or folder is not an error: the files are already written, and the refresh is
    // simply skipped.
    if (path.isEmpty() || !QDir(AFolder).exists()) return;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(path, {AFolder});
    // Blocks the caller for at most 30 seconds. The exit code is ignored, so a failed refresh does
    // not change the result of the registration.
    p.waitForFinished(30000);
}

// Lets the desktop read the changed databases again, when its tools are installed.
void Refresh(const TKtXdgDirs &Dirs) {
    RunQuietly(QStringLiteral("update-mime-database"), Dirs.DataHome + QStringLiteral("/mime"));
    RunQuietly(QStringLiteral("update-desktop-database"), Dirs.DataHome + QStringLiteral("/applications"));
}

} // namespace

TKtXdgDirs TKtXdgDirs::ForCurrentUser() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

// A blank MIMEType gives a type made from the file type: "Abc" becomes "application/x-abc".
QString FileAssociate_MimeType(const QString &FileType, const QString &MIMEType) {
    return MIMEType.trimmed().isEmpty() ? QStringLiteral("application/x-") + FileType.toLower()
                                        : MIMEType.trimmed();
}

QString FileAssociate_ExecLine(const QString &ExeName) {
    QString quoted;
    // First escapes the characters that are special inside a quoted argument. The doubling below
    // must come after this, because it also has to cover the backslashes added here: "$" ends up
    // as two backslashes and "$", and a single backslash ends up as four.
    for (QChar c : ExeName) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    // The whole value is a string (backslashes doubled) in which "%" starts a field code.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted + QStringLiteral(" %f");
}

bool SetFileAssociate(const QString &FileExt, const QString &FileType, int32_t Method, const QString &ExeName,
                      const QString &MIMEType, const QString &FileDescription) {
    return SetFileAssociate(TKtXdgDirs::ForCurrentUser(), FileExt, FileType, Method, ExeName, MIMEType,
                            FileDescription);
}

bool SetFileAssociate(const TKtXdgDirs &Dirs, const QString &FileExt, const QString &FileType, int32_t Method,
                      const QString &ExeName, const QString &MIMEType, const QString &FileDescription) {
    // All checks come before the first write, so rejected input leaves no files behind.
    if (!IsSafeExtension(FileExt) || !IsSafeName(FileType) || ExeName.isEmpty() || Method < 0 || Method > 2 ||
        Dirs.DataHome.isEmpty() || Dirs.ConfigHome.isEmpty())
        return false;
    const QString mime = FileAssociate_MimeType(FileType, MIMEType);
    // Exec must stay on one line, and FileAssociate_ExecLine does not escape line breaks.
    if (!IsSafeMimeType(mime) || ExeName.contains(u'\n') || ExeName.contains(u'\r')) return false;
    const QString description = FileDescription.isEmpty() ? FileType : FileDescription;

    // The description is free text and is escaped for XML; the type and extension have already
    // passed their patterns. The multi-argument arg fills all places in one pass, so a "%1" inside
    // a value is not replaced again.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"%1\">\n"
                       "    <comment>%2</comment>\n"
                       "    <glob pattern=\"*%3\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n")
            .arg(mime, description.toHtmlEscaped(), FileExt.toLower());
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "MimeType=%3;\n"
                                         "NoDisplay=true\n"
                                         "Terminal=false\n")
                              .arg(EntryValue(description), FileAssociate_ExecLine(ExeName), mime);
    if (!WriteFile(PackageFile(Dirs, FileType), xml.toUtf8()) ||
        !WriteFile(DesktopFile(Dirs, FileType), entry.toUtf8()))
        return false;
    const QString desktopName = FileType + QStringLiteral(".desktop");
    const bool ok = EditDefaultApplications(Dirs, [&](QStringList &Entries) {
        // Old defaults for this type go first, so exactly one entry remains for it, the new one at
        // the end of the group.
        RemoveEntries(Entries, [&](const QString &Key, const QString &) { return Key == mime; });
        Entries << mime + u'=' + desktopName;
    });
    Refresh(Dirs);
    return ok;
}

bool DeleteFileAssociate(const QString &FileExt, const QString &FileType) {
    return DeleteFileAssociate(TKtXdgDirs::ForCurrentUser(), FileExt, FileType);
}

bool DeleteFileAssociate(const TKtXdgDirs &Dirs, const QString &FileExt, const QString &FileType) {
    if (!FileExt.startsWith(u'.')) return false;
    // Must run before the package file is removed, because it reads the packages to learn which
    // types belong to FileExt.
    DeleteRegKey_FileExts(Dirs, FileExt);
    if (IsSafeName(FileType)) {
        const QString desktopName = FileType + QStringLiteral(".desktop");
        // Also drops defaults of other types that point to this desktop entry, which would
        // otherwise name a deleted file.
        EditDefaultApplications(Dirs, [&](QStringList &Entries) {
            RemoveEntries(Entries,
                          [&](const QString &, const QString &Value) { return Value == desktopName; });
        });
        QFile::remove(PackageFile(Dirs, FileType));
        QFile::remove(DesktopFile(Dirs, FileType));
    }
    Refresh(Dirs);
    return true;
}

void DeleteRegKey_FileExts(const QString &FileExt) {
    DeleteRegKey_FileExts(TKtXdgDirs::ForCurrentUser(), FileExt);
}

void DeleteRegKey_FileExts(const TKtXdgDirs &Dirs, const QString &FileExt) {
    if (!IsSafeExtension(FileExt)) return;
    QStringList types = PackagedMimeTypes(Dirs, FileExt);
    // Matches by name only, so no file "x" with this extension has to exist.
    const QMimeType known =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + FileExt, QMimeDatabase::MatchExtension);
    // The default type is what Qt returns for an unknown extension. Adding it would remove the
    // user's default for generic binary files.
    if (known.isValid() && !known.isDefault()) types << known.name();
    // Without this test, the edit would create a mimeapps.list just to remove something from it.
    if (types.isEmpty() || !QFile::exists(MimeAppsFile(Dirs))) return;
    EditDefaultApplications(Dirs, [&](QStringList &Entries) {
        RemoveEntries(Entries, [&](const QString &Key, const QString &) { return types.contains(Key); });
    });
}

} // namespace TKtMyUtilsWindows
