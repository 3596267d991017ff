#pragma once
// The main toolbar and the seven mode toolbars as data. Each row names the button (its objectName), its
// caption (main toolbar) or hint text, the kind of button, the command-table entry it runs with fixed
// arguments and the rule by which the modifier keys held at the click, the selection and the layout
// buttons change that call. The toolbars are built from these rows; ToolButton_Call is the one place
// where a click becomes an entry and its arguments, so the buttons, their enabled state and the tools
// that list them agree.

#include "Vek4.Edit.CommandTable.h"

class TVek4SimpleBuffer;
struct TrecVek4Selection;

#include <Qt>
#include <QString>

#include <cstdint>
#include <vector>

enum TVek4ToolBarKind : uint8_t {
    tbkMain,
    tbkStandard_BasicSymbols,
    tbkStandard_Buttons,
    tbkExtend_BasicSymbols,
    tbkExtend_Buttons,
    tbkPage,
    tbkLayout_Buttons1,
    tbkLayout_Buttons2,
    tbkCount
};
// The window's name of the toolbar ("ToolBarMain", "ToolBarModeStandard_BasicSymbols" ...).
const char *ToolBar_Name(TVek4ToolBarKind AKind);
// Whether the toolbar shows in the edit mode (the main toolbar always).
bool ToolBar_VisibleInMode(TVek4ToolBarKind AKind, int32_t AEditMode);

enum TVek4ToolButtonKind : uint8_t {
    tbPlain,
    tbCheck,      // down state toggles on click
    tbCheckAllUp, // a check button that may be released again by a click
    tbModeGroup,  // one of the four exclusive mode buttons
    tbHidden      // exists for its key only; never shown
};

// How a click becomes a call of the row's entry.
enum TVek4ToolButtonRule : uint8_t {
    tbrFixed,        // the entry with the row's arguments
    tbrNote,         // a note button: the pitch of the arguments, by the modifiers and the selection
    tbrUndo,         // Shift alone redoes
    tbrSemitone,     // B[0] := Shift held
    tbrShiftFine,    // F[0] divided by 5 with Shift alone
    tbrNotShiftFine, // B[1] := Shift alone is not held
    tbrNoModifier,   // nothing while Shift, Ctrl or Alt is held
    tbrKeepWidthI0,  // I[0] := the keep-width button is down
    tbrKeepWidthB0,  // B[0] := the keep-width button is down
    tbrRightline4,   // I[0] := the interval chosen in the 4th right-line button's menu; B[0] keep width
    tbrNewDownState, // B[0] := the check button's down state after the click
    tbrCheckLyric,   // the entry, after the highlighted-lyric check with its message
    tbrDropDown,     // no entry: the click drops the button's menu down
    tbrKeepWidthHint // no entry: the button's own down state, with its operation hint
};

// A picture of the image-list module: list 1 the basic symbols, 2 the button pictures; 0 none.
struct TVek4ToolPicture {
    uint8_t List = 0;
    int16_t Index = -1;
};
constexpr uint8_t ToolPictureList_BasicSymbol = 1;
constexpr uint8_t ToolPictureList_Buttons = 2;

struct TrecVek4ToolButtonRow {
    TVek4ToolBarKind Bar;
    const char *Name;
    const char *Caption; // UTF-8; main toolbar only, nullptr elsewhere
    const char *Hint;    // UTF-8; what the button does (its key is added from the key tables)
    TVek4ToolButtonKind Kind;
    TVek4ToolButtonRule Rule;
    const char *Id; // the command-table entry; nullptr for none
    TVek4CommandArgs Args;
    const char *Menu; // the drop-down menu's name; nullptr for none
    TVek4ToolPicture Picture;
    bool bSeparatorBefore = false;
    // Whether the entry could act does not hang on this row's arguments (the pitch of a note, the style
    // of a barline, the value of a meter): the buttons of one entry share one answer per refresh.
    bool bAnswerSharedByEntry = false;
};

// Every button of the eight toolbars, toolbar by toolbar in their order.
const std::vector<TrecVek4ToolButtonRow> &ToolButton_Rows();
const TrecVek4ToolButtonRow *ToolButton_FindRow(const QString &AName);

// What a click sees besides the row.
struct TVek4ToolButtonState {
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier; // held when the click (or mouse down) came
    bool bSelectionEmpty = true;
    bool bKeepWidth = false;        // the keep-width button is down
    int32_t RightlineInterval4 = 3; // the interval of the 4th right-line button
    bool bDownAfterClick = false;   // a check button's state after the click
};

struct TVek4ToolButtonCall {
    QString Id; // empty: nothing to run
    TVek4CommandArgs Args;
    bool IsNone() const { return Id.isEmpty(); }
};

// The entry and arguments a click on the row's button runs; none for drop-down rows and for clicks the
// row's rule refuses.
TVek4ToolButtonCall ToolButton_Call(const TrecVek4ToolButtonRow &ARow, const TVek4ToolButtonState &AState);

// A note button's call, for the toolbars and the palette alike: Shift makes a digit sharp; then Ctrl adds
// or removes the pitch as a grace pitch of the caret note, Alt (digits only) as a chord pitch; otherwise an
// empty selection gets a quarter note inserted and a selection takes the pitch.
TVek4ToolButtonCall NoteButton_Call(TrecVek4Pitch APitch, Qt::KeyboardModifiers AModifiers,
                                    bool bSelectionEmpty);

// The duration button's choice between its two choosers: the duration chooser when the selection is one
// note, or when one note was just entered and the caret stands at it with nothing selected; else the
// beat-group chooser.
bool DurationButton_WantsDurationMenu(const TVek4SimpleBuffer &AModel, const TrecVek4Selection &ASelection,
                                      int32_t ANotesEnteredCount);

// "Shift alone held": of Shift, Ctrl and Alt only Shift.
bool Modifiers_IsShiftAlone(Qt::KeyboardModifiers AModifiers);
