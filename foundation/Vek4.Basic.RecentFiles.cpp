/*
 * Keeps a short list of document paths, newest first, in step with a text file in the work folder,
 * and builds menu captions for them. LoadFromFile replaces the list in memory and Add both changes
 * it and writes it out, so load before the first Add, or that write drops the saved entries.
 * Captions look at the disk each time, because a listed file may have gone since.
 */
#include "Vek4.Basic.RecentFiles.h"

#include "MyUtils.Windows.h"
#include "Vek4.Basic.FileNames.h"

#include <QDir>
#include <QFileInfo>

TVek4RecentFilesList::TVek4RecentFilesList(const QString &AWorkPath) : FWorkPath(AWorkPath) {}

QString TVek4RecentFilesList::GetFileNameOfList() const {
    return QDir(FWorkPath).filePath(RecentFiles_FileName);
}

void TVek4RecentFilesList::LoadFromFile() {
    FFilesList.clear();
    QStringList lines;
    if (!TextFile_ReadLines(GetFileNameOfList(), lines)) return;
    for (const QString &line : lines) {
        if (FFilesList.size() >= RecentFiles_MaxCount) break;
        // A hand-edited or damaged file: only absolute paths of a possible length are entries.
        if (line.trimmed().isEmpty() || line.size() > RecentFiles_MaxPathLength || QDir::isRelativePath(line))
            continue;
        FFilesList << line;
    }
}

bool TVek4RecentFilesList::SaveToFile() const {
    return TextFile_WriteLinesUtf16(GetFileNameOfList(), FFilesList);
}

bool TVek4RecentFilesList::Add(const QString &AFileName) {
    if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile()) return false;
    // Removing before prepending keeps a path from standing twice: adding B to A, B gives B, A.
    FFilesList.removeAll(AFileName);
    FFilesList.prepend(AFileName);
    while (FFilesList.size() > RecentFiles_MaxCount)
        FFilesList.removeLast();
    // True reports the change of the list in memory; a failed write does not alter the result.
    SaveToFile();
    return true;
}

QString TVek4RecentFilesList::GetFileName(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < FFilesList.size() ? FFilesList[AIndex] : QString();
}

int32_t TVek4RecentFilesList::GetIndexByFileName(const QString &AFileName) const {
    return static_cast<int32_t>(FFilesList.indexOf(AFileName));
}

QString RecentFiles_GetMenuItemCaptionFromFileName(const QString &AFileName, bool bShowPath,
                                                   bool bShowFileModifyTime, const QDateTime &ANow) {
    const QFileInfo info(AFileName);
    const QString name = info.fileName();
    const qsizetype slash = AFileName.lastIndexOf(u'/');
    QString folder = slash < 0 ? QString() : AFileName.left(slash + 1);
    // 77 characters and three dots make 80, so a shortened folder is as long as the longest uncut
    // one.
    if (folder.size() > 80) folder = folder.left(77) + QStringLiteral("...");
    const QString age = info.isFile() ? TKtMyUtilsWindows::Time_DisplaySpan_Day(info.lastModified(), ANow)
                                      : QStringLiteral("文件不存在");
    const QString sep = QStringLiteral("  -->  ");
    if (bShowPath && bShowFileModifyTime) return name + sep + age + sep + folder;
    if (bShowPath) return name + sep + folder;
    if (bShowFileModifyTime) return name + sep + age;
    return name;
}
