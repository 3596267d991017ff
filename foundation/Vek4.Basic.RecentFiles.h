#pragma once
// The recent-files list: full paths of documents, newest first, at most 20, kept in "VekRecentFiles.ini"
// in the program's folder (UTF-16LE with byte-order mark, one path a line, CR LF). Paths are compared
// exactly: letter case tells two files apart on this system. The menu over the list is in app/.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

inline const QString RecentFiles_FileName = QStringLiteral("VekRecentFiles.ini");
constexpr int32_t RecentFiles_MaxCount = 20;
// A longer line is no path this system can open (its longest path); the file is not trusted beyond it.
constexpr int32_t RecentFiles_MaxPathLength = 4096;

class TVek4RecentFilesList {
public:
    // AWorkPath: the folder of the file.
    explicit TVek4RecentFilesList(const QString &AWorkPath);

    // The file's lines, whatever their encoding (by the byte-order mark); blank lines, relative paths and
    // lines longer than RecentFiles_MaxPathLength are dropped, and so is everything past the first 20.
    void LoadFromFile();
    bool SaveToFile() const;

    // Nothing (False) when the file does not exist; otherwise an entry equal to it goes, the name goes
    // to the top, the list is cut to 20 and the file is written. True when the list changed so.
    bool Add(const QString &AFileName);

    const QStringList &Files() const { return FFilesList; }
    int32_t GetCount() const { return static_cast<int32_t>(FFilesList.size()); }
    // Empty when out of range.
    QString GetFileName(int32_t AIndex) const;
    // -1 when absent.
    int32_t GetIndexByFileName(const QString &AFileName) const;
    QString GetFileNameOfList() const;

private:
    QString FWorkPath;
    QStringList FFilesList;
};

// The caption of a recent file: the name without folder; with bShowFileModifyTime, "  -->  " and the
// time since its last write as a day span ("文件不存在" when it is missing); with bShowPath, "  -->  " and
// its folder (with its trailing "/"), cut to its first 77 characters and "..." when longer than 80.
QString RecentFiles_GetMenuItemCaptionFromFileName(const QString &AFileName, bool bShowPath,
                                                   bool bShowFileModifyTime,
                                                   const QDateTime &ANow = QDateTime::currentDateTime());
