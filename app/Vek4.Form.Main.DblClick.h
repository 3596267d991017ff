#pragma once
// What a double click on the score view runs, as tables free of the window: the rows of a temporary voice by
// the keys held, the command of each kind of symbol in standard and extend mode, and the chooser among lyric
// syllables drawn over one another.

#include "MyUtils.Keyboard.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Symbol.Common.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// One run of a command-table entry.
struct TrecVek4CommandCall {
    QString Id;
    TVek4CommandArgs Args;

    friend bool operator==(const TrecVek4CommandCall &, const TrecVek4CommandCall &) = default;
};

// A temporary voice double-clicked while in-place editing is off, by the keys held (Shift, Alt, Ctrl): Shift
// starts in-place editing, Ctrl switches its automatic alignment, Alt its drawing style, Ctrl+Alt checks it
// and Ctrl+Shift copies it. Empty for any other keys: the double click goes on as for any symbol.
std::vector<TrecVek4CommandCall> DblClick_AttachBranchCalls(int32_t AAttachIndex, TShiftState AKeys);

// The command of a double click on a symbol of kind AType with index AIndex (in its own buffer), by the keys
// held, in standard mode (bStandardMode) or extend mode; False when that symbol and keys run nothing.
bool DblClick_SymbolCall(TVek4SymbolType AType, int32_t AIndex, TShiftState AKeys, bool bStandardMode,
                         TrecVek4CommandCall &ACall);

// Every entry a double click may run (the two above, the title block's editor and the verse editor).
QStringList DblClick_EntryIds();

// The heading of the chooser among overlapping syllables.
extern const QString DblClick_LyricOverlayHeading;
// The chooser: the heading as a disabled item, then one item per text whose data is its place in ATexts.
QMenu *DblClick_CreateLyricOverlayMenu(QWidget *AParent, const QStringList &ATexts);
// The lyric an item of the chooser stands for; -1 when its data is no place in AOverlayLyrics.
int32_t DblClick_LyricOverlayChoice(const QAction *AAction, const std::vector<int32_t> &AOverlayLyrics);
