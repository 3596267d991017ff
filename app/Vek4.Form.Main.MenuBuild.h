#pragma once
// A menu tree built from rows in the main menu's row form (a kind, a name and a caption per row): submenus
// up to their ends, separators and items in row order. Each item shows the key of its start-up shortcut
// as a label; what it does is left to the caller, which gets the item and its row's index.

#include "Vek4.Form.Main.MenuRows.h"

#include <QAction>
#include <QMenu>

#include <vector>

// AWatch(QMenu *) is called for the root and every submenu; AItem(QAction *, size_t ARowIndex) for every
// item before it is added.
template <class TRow, class FWatch, class FItem>
void MenuRows_Build(QMenu *ARoot, const std::vector<TRow> &ARows, FWatch AWatch, FItem AItem) {
    std::vector<QMenu *> stack{ARoot};
    AWatch(ARoot);
    for (size_t i = 0; i < ARows.size(); ++i) {
        const TRow &Row = ARows[i];
        const QString name = QLatin1String(Row.Name);
        switch (Row.Kind) {
        case mrSubmenu: {
            QMenu *M = stack.back()->addMenu(QString::fromUtf8(Row.Caption));
            M->setObjectName(name);
            M->menuAction()->setObjectName(name);
            AWatch(M);
            stack.push_back(M);
            break;
        }
        case mrEnd:
            if (stack.size() > 1) stack.pop_back();
            break;
        case mrSeparator:
            stack.back()->addSeparator();
            break;
        case mrTopMenu:
            break;
        case mrItem:
        case mrCheck:
        case mrRadio: {
            auto *A = new QAction(QString::fromUtf8(Row.Caption), stack.back());
            A->setObjectName(name);
            A->setCheckable(Row.Kind != mrItem);
            // The key is shown beside the item; it acts only while the menu is open, the window's keys
            // reach the same commands through the key maps.
            if (const TVek4ShortCut key = ShortCut_ForItem(name)) {
                A->setShortcut(ShortCut_ToKeySequence(key));
                A->setShortcutContext(Qt::WidgetShortcut);
            }
            AItem(A, i);
            stack.back()->addAction(A);
            break;
        }
        }
    }
}
