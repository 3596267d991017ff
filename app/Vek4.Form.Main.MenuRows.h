#pragma once
// The main menu and the run-time shortcuts as data. Each main-menu row names the window's item, its
// caption, the key the item shows, the command-table entry it runs with fixed arguments, its tag and
// whether it is a check or radio item; the menus are built from these rows and nothing else. The
// shortcut rows are the keys given at start-up to items of every menu of the window, in the order they
// are given: the main-menu group becomes real shortcuts of the main menu's items, the other groups are
// the keys the pop-up and drop-down menus show beside their items.

#include "Vek4.Edit.CommandTable.h"

#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <vector>

enum TVek4MenuRowKind : uint8_t {
    mrItem,      // a plain item
    mrCheck,     // an item with a check mark of its own
    mrRadio,     // one of a group of exclusive items (the rows between its submenu's begin and end)
    mrSeparator, // a line
    mrSubmenu,   // opens a submenu; the rows up to the matching mrEnd are its items
    mrEnd,       // closes the innermost submenu
    mrTopMenu    // a menu of the menu bar; the rows up to the next mrTopMenu are its items
};

struct TrecVek4MenuRow {
    TVek4MenuRowKind Kind;
    const char *Name;    // the item's name (its objectName)
    const char *Caption; // UTF-8
    TVek4ShortCut Key;   // the key of the window layout; the run-time keys come from ShortCut_Rows
    const char *Id;      // the command-table entry; nullptr for submenus filled at run time
    TVek4CommandArgs Args;
    int32_t Tag;
    bool bVisible; // a hidden row carries only a shortcut: its item is a window action in no menu
};

// Every row of the five menus, in menu order.
const std::vector<TrecVek4MenuRow> &MainMenu_Rows();
// The row named AName; nullptr when there is none.
const TrecVek4MenuRow *MainMenu_FindRow(const QString &AName);

// The context menus of the score view, one per edit mode, and of the score-text editor.
enum TVek4PopupMenuKind : uint8_t {
    pmkStandardMode,
    pmkExtendMode,
    pmkPageMode,
    pmkLayoutMode,
    pmkABCText,
    pmkCount
};

// Every row of one context menu, in menu order (items, submenus and their ends; a row without an entry
// is a disabled heading).
const std::vector<TrecVek4MenuRow> &PopupMenu_Rows(TVek4PopupMenuKind AKind);
// The window's name of the menu ("PopupMenu_StandardMode" ...).
const char *PopupMenu_Name(TVek4PopupMenuKind AKind);
// The context-menu row named AName; nullptr when there is none.
const TrecVek4MenuRow *PopupMenu_FindRow(const QString &AName);

// The menus whose items the start-up shortcuts go to, in the order they are given.
enum TVek4ShortCutGroup : uint8_t {
    scgMainMenu,
    scgPopStandard,
    scgNotes,
    scgArcAndFangZi,
    scgText,
    scgMeters,
    scgBrace,
    scgPopExtend,
    scgAttachExtend,
    scgAttachFangZi,
    scgAttachArc,
    scgPopPage,
    scgPopLayout,
    scgSpacingFavorite,
    scgCount
};

struct TrecVek4ShortCutRow {
    TVek4ShortCutGroup Group;
    const char *ItemName;
    TVek4ShortCut Key;
};

// The 136 start-up assignments in their order. An item named twice keeps its later key.
const std::vector<TrecVek4ShortCutRow> &ShortCut_Rows();
// The key an item ends up with: its last start-up assignment, else the key of its main-menu or
// context-menu row, else 0. For the pop-up and drop-down menus that show these keys as labels.
TVek4ShortCut ShortCut_ForItem(const QString &AItemName);

// A shortcut value as a key sequence of the window toolkit; an empty sequence for 0 or a key it has no
// name for.
QKeySequence ShortCut_ToKeySequence(TVek4ShortCut AKey);
