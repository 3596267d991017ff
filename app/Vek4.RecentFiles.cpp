/*
 * Mirrors the stored list of recent files as menu actions, rebuilding them all whenever an
 * addition succeeds. Action i stands for list entry i, and that index is what a click reports and
 * checking takes. Adding and searching both put the name through FullFileName first, so they
 * compare the same form.
 */
#include "Vek4.RecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

TVek4RecentFilesMenu::TVek4RecentFilesMenu(const QString &AWorkPath,
                                           TVekRecentMenuItemClickProc AMenuItemClickProc, QWidget *AParent)
    : QMenu(AParent), FFilesList(AWorkPath), FOnRecentMenuItemClick(std::move(AMenuItemClickProc)) {
    setTitle(QStringLiteral("最近打开的文件"));
    FFilesList.LoadFromFile();
    Rebuild();
}

void TVek4RecentFilesMenu::Rebuild() {
    clear();
    if (FFilesList.GetCount() == 0) {
        // This placeholder has no handler, so choosing it reports nothing.
        addAction(QStringLiteral("空"));
        return;
    }
    for (int32_t i = 0; i < FFilesList.GetCount(); ++i) {
        const QString file = FFilesList.GetFileName(i);
        // A file name may hold "&", which a menu would take for an accelerator.
        const QString caption = QStringLiteral("%1#: %2").arg(i + 1).arg(
            GetMenuItemCaptionFromFileName(file, true, true).replace(u'&', QStringLiteral("&&")));
        QAction *item = addAction(caption);
        item->setData(i);
        item->setCheckable(true);
        item->setEnabled(QFileInfo(file).isFile());
        // The captured index stays right because clear() deletes the old actions, with their
        // connections, before the list is shown anew.
        connect(item, &QAction::triggered, this, [this, i] {
            if (FOnRecentMenuItemClick) FOnRecentMenuItemClick(i);
        });
    }
}

QString TVek4RecentFilesMenu::FullFileName(const QString &AFileName) {
    if (AFileName.isEmpty()) return QString();
    const QFileInfo info(AFileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

void TVek4RecentFilesMenu::Add(const QString &AFileName) {
    if (!FFilesList.Add(FullFileName(AFileName))) return;
    Rebuild();
    // Rebuild leaves the new actions unchecked, so the mark is set after it.
    CheckedMenuItemByMenuItemIndex(0);
}

void TVek4RecentFilesMenu::CheckedMenuItemByMenuItemIndex(int32_t AMenuItemIndex) {
    const QList<QAction *> items = actions();
    for (int32_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == AMenuItemIndex);
}
