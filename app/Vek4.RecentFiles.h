#pragma once
// The recent-files menu: one item per recent document, "1#: name  -->  age  -->  folder", newest first;
// a document that is gone is shown disabled, and an empty list shows "空". The list and its file are
// TVek4RecentFilesList's; the main window makes the menu anew after every addition.

#include "Vek4.Basic.RecentFiles.h"

#include <QMenu>
#include <QString>

#include <cstdint>
#include <functional>

// Receives the list index of the clicked item.
using TVekRecentMenuItemClickProc = std::function<void(int32_t AMenuItemIndex)>;

class TVek4RecentFilesMenu : public QMenu {
public:
    // Loads the list from the file in AWorkPath and builds the items.
    TVek4RecentFilesMenu(const QString &AWorkPath, TVekRecentMenuItemClickProc AMenuItemClickProc,
                         QWidget *AParent = nullptr);

    // The file becomes the newest entry under its full name (nothing when it does not exist); the items
    // are built anew, the file written and the new first item checked.
    void Add(const QString &AFileName);
    // Checks item AMenuItemIndex and unchecks the others; -1 unchecks all.
    void CheckedMenuItemByMenuItemIndex(int32_t AMenuItemIndex);
    int32_t GetCount() const { return FFilesList.GetCount(); }
    // Empty when out of range.
    QString GetFileNameByMenuItemIndex(int32_t AMenuItemIndex) const {
        return FFilesList.GetFileName(AMenuItemIndex);
    }
    // -1 when absent; AFileName may be relative.
    int32_t GetIndexByFileName(const QString &AFileName) const {
        return FFilesList.GetIndexByFileName(FullFileName(AFileName));
    }
    // The name an entry has: absolute, with links, "." and ".." resolved, so that the list, which keeps
    // only absolute names, shows the file and one file is one entry however it was named. A name that
    // cannot be resolved (a missing file) is only made absolute.
    static QString FullFileName(const QString &AFileName);
    static QString GetMenuItemCaptionFromFileName(const QString &AFileName, bool bShowPath,
                                                  bool bShowFileModifyTime) {
        return RecentFiles_GetMenuItemCaptionFromFileName(AFileName, bShowPath, bShowFileModifyTime);
    }
    const QStringList &Files() const { return FFilesList.Files(); }

private:
    TVek4RecentFilesList FFilesList;
    TVekRecentMenuItemClickProc FOnRecentMenuItemClick;
    void Rebuild();
};
