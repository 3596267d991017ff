#pragma once
// The drop-down menus of the toolbar buttons as data. Each row names the window's item and its caption,
// then what a click does: run a command-table entry with fixed arguments, show a usage text, ask a
// question whose Yes runs the entry, or show a titled box of lines. The keys the items show come from the
// start-up shortcut rows. The usage texts, questions and boxes live in one string table, each a list of
// lines joined by line breaks. Free of widgets, so the rows, texts and handler tables are tested alone.

#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Form.Main.MenuRows.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

enum TVek4DropdownAction : uint8_t {
    daCommand, // runs the entry with the arguments
    daText,    // shows its text (a usage text in an information box, or a titled box); never greyed
    daAsk,     // asks its question ("询问", Yes/No); Yes runs the entry
    daNone     // a heading, or a radio item that only checks itself
};

// How the click changes the row's call.
enum TVek4DropdownRule : uint8_t {
    drFixed,
    drNeedsBasicHighlight, // the highlight must be a basic symbol (the check shows its own message)
    drBraceShift           // Shift alone held at the click keeps the existing braces and hides the new one
};

struct TrecVek4DropdownRow {
    TVek4MenuRowKind Kind; // mrItem, mrRadio, mrSeparator, mrSubmenu, mrEnd
    const char *Name;
    const char *Caption; // UTF-8
    TVek4DropdownAction Action;
    const char *Id; // the entry; nullptr for text items and headings
    TVek4CommandArgs Args;
    TVek4DropdownRule Rule;
};

// The menus in the order the toolbars show them ("DropdownMenu_Notes" ...); the colour-scheme menu is the
// view aids' own and not among them.
const QStringList &DropdownMenu_Names();
// The rows of one menu, in menu order; empty for an unknown name.
const std::vector<TrecVek4DropdownRow> &DropdownMenu_Rows(const QString &AMenuName);
// The row of an item of any drop-down menu; nullptr when there is none.
const TrecVek4DropdownRow *DropdownMenu_FindRow(const QString &AItemName);

// ---- The string table of the usage texts, questions and titled boxes
enum TVek4DropdownTextKind : uint8_t { dtUsage, dtAsk, dtBox };
struct TrecVek4DropdownText {
    const char *ItemName;
    TVek4DropdownTextKind Kind;
    const char *Title; // a box's title; nullptr otherwise
    std::vector<const char *> Lines;
};
const std::vector<TrecVek4DropdownText> &DropdownText_Rows();
const TrecVek4DropdownText *DropdownText_Find(const QString &AItemName);
// The text as its box shows it: the lines joined by "\r\n", a usage text with the trailing one; empty for
// an item without a text.
QString DropdownText_Assemble(const QString &AItemName);

// ---- The handlers that tell their senders apart
// The meter a meter button or a meter item inserts; False for any other sender.
bool DropdownMeter_OfSender(const QString &ASenderName, int32_t &ANumerator, int32_t &ADenominator);
// The often-used attachment kind of an articulation or repeat-mark sender (button or item); -1 for none.
int32_t DropdownArticulation_OfSender(const QString &ASenderName);
// The same for the dynamics buttons and items.
int32_t DropdownForce_OfSender(const QString &ASenderName);
// The right-line interval the 4th right-line button acts on: the checked item's 3 .. 7 (4th .. 8th
// interval), 3 with none checked.
int32_t DropdownRightline_Interval(const std::vector<bool> &AChecked);

// The nine flags of the combined system command, in its order: indent, brace, part name, align lines,
// message before, message after, undo item, keep existing braces, hide brace.
using TVek4BraceFlags = std::array<bool, 9>;
// The flags packed into I[0] of the brace items' entries (bit N for flag N) and back.
int32_t BraceFlags_Pack(const TVek4BraceFlags &AFlags);
TVek4BraceFlags BraceFlags_Unpack(int32_t AMask);
// A brace item's call as chosen: its row's flags, with bShiftAlone the keep and hide flags of the
// "+连谱号" item set.
TVek4CommandArgs DropdownBrace_ArgsNow(const TrecVek4DropdownRow &ARow, bool bShiftAlone);
