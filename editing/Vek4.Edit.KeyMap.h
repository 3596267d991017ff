#pragma once
// The keyboard command map of the main window: every key pressed on the score view or the score-text
// editor, and every key a tool window sends, goes through FormKeyDown, which decides from the key, its
// exact modifier set, the page the work area shows and the edit mode which entry of the command table
// runs. The decisions are rows of one table (KeyMap_Rows); the order in which the tables are asked, the
// note keys, the one-key prefix of note entry and the character filter are code.
//
// Modifier sets are compared whole: a mouse button held during the key press adds its own bit, so such
// a press matches no row.

#include "MyUtils.Keyboard.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TVek4EditCommands;

// The messages by which the duration key and the beat-group key reach the window: its menus and
// commands act after the key handler has returned.
constexpr uint32_t WM_SetDuration = WM_USER + 97;
constexpr uint32_t WM_SetDVGroup = WM_USER + 98;

enum TVek4WorkAreaPage : uint8_t { wapScore, wapABCText };

// The tables in the order FormKeyDown asks them.
enum TVek4KeyStep : uint8_t {
    ksGlobal,    // every mode: on the text page G1 and Ctrl+Tab, on the score page G2
    ksScorePage, // every mode of the score page, after the global keys
    ksMode,      // the map of extend, page or layout mode
    ksMoveCaret, // standard mode: caret moves (S1)
    ksClipboard, // clipboard and play (S2)
    ksNotes,     // note changes, after the note keys (S3)
    ksInsert,    // inserts (S4)
    ksStandard   // the rest of standard mode (S5)
};
enum TVek4KeyPage : uint8_t { kpScore, kpText, kpBoth };
// Whether a row that ran its command took the key: always, never (later rows and tables still see it),
// or as the command answered.
enum TVek4KeyHandled : uint8_t { khYes, khNo, khResult };
enum TVek4KeyWhen : uint8_t { kwAlways, kwNoSelection, kwSelection };

// The modifier sets as integers: Shift 1, Alt 2, Ctrl 4.
constexpr int32_t kmNone = 0;
constexpr int32_t kmShift = 1;
constexpr int32_t kmAlt = 2;
constexpr int32_t kmShiftAlt = 3;
constexpr int32_t kmCtrl = 4;
constexpr int32_t kmCtrlShift = 5;
constexpr int32_t kmCtrlAlt = 6;
constexpr int32_t kmCtrlShiftAlt = 7;
// Any modifier set, held mouse buttons included.
constexpr int32_t kmAny = -1;
constexpr int8_t KeyRow_AnyMode = -1;

struct TrecVek4KeyRow {
    TVek4KeyStep Step;
    TVek4KeyPage Page;
    int8_t Mode; // a TVek4EditMode, or KeyRow_AnyMode
    uint16_t Key;
    int32_t Shift; // a modifier set, or kmAny
    TVek4KeyWhen When;
    const char *Id;
    TVek4CommandArgs Args;
    TVek4KeyHandled Handled;
};

// Every row, in the order each table asks them.
const std::vector<TrecVek4KeyRow> &KeyMap_Rows();

// The beat-group key: NumLock always, Tab when the option makes Tab that key, else Space.
bool IsDVGroupShortCutKey(uint16_t AKey);

class TVek4KeyMap {
public:
    using TGetPage = std::function<TVek4WorkAreaPage()>;

    // Declares every entry the rows name in ATable and fills the beat-group key's own entry. AGetPage
    // tells which page the work area shows; AMySetFocus gives the score view the input focus.
    TVek4KeyMap(TVek4EditCommands &ACommands, TVek4CommandTable &ATable, TGetPage AGetPage,
                std::function<void()> AMySetFocus = {});

    // The key-down event: runs what the key stands for and sets Key to 0 when it is consumed (on the
    // score page always). True when a command took the key.
    bool FormKeyDown(uint16_t &Key, TShiftState Shift);
    // One typed character with the tick (ms) of the event that brought it: on the score page nothing is
    // typed, a character less than 100 ms after the one before is dropped, and in standard mode a
    // character above U+2FFF (from an input method) brings the hint of what to do instead; Key becomes
    // 0. On the text page the character passes unchanged.
    void FormKeyPress(char32_t &Key, uint32_t ATick);

    // The one-key prefix of note entry: I and O set it, every other key of standard mode clears it.
    TVek4QuickStatus GetQuickStatus() const { return FQuickStatus; }

private:
    TVek4EditCommands &FCommands;
    TVek4CommandTable &FTable;
    TGetPage FGetPage;
    std::function<void()> FMySetFocus;
    TVek4QuickStatus FQuickStatus = qsNormal;
    uint32_t FLastKeyPressTick = 0;

    // The rows of AStep that match, in order, until one takes the key.
    bool RunRows(TVek4KeyStep AStep, TVek4WorkAreaPage APage, uint16_t Key, TShiftState Shift);
    bool KeyDown_StandardMode(uint16_t Key, TShiftState Shift);
    bool KeyDown_NoteKeys(uint16_t Key, TShiftState Shift);
    // Tab, CapsLock, Space and NumLock in standard mode.
    bool KeyDown_DVGroupKey(uint16_t Key);
};
