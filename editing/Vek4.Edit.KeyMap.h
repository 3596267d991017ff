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
    ksStandard,  // the rest of standard mode (S5)
    // In-place editing inside a temporary voice: the one map while it is on; it takes every key.
    ksWithinSymbolEdit
};
enum TVek4KeyPage : uint8_t { kpScore, kpText, kpBoth };
// Whether a row that ran its command took the key: always, never (later rows and tables still see it),
// or as the command answered.
enum TVek4KeyHandled : uint8_t { khYes, khNo, khResult };
enum TVek4KeyWhen : uint8_t { kwAlways, kwNoSelection, kwSelection };
// What must be highlighted for a row to run, read from the page model's highlight tests. A highlight
// whose symbol is gone (after a rebuild) counts as nothing highlighted.
enum TVek4KeyHighlight : uint8_t {
    hlAny,
    hlEmpty,        // nothing
    hlEmptyOrBasic, // nothing, or a symbol of the voice
    // A symbol of the voice, by kind.
    hlText,
    hlNote,
    hlBarline,
    hlAccompMarker,
    hlReturn,
    hlAttach,          // any attached symbol
    hlAttachments,     // a line of the attachments section
    hlAttachmentsLine, // such a line that draws a line (it resizes by length)
    hlArc,             // a slur or tie written on the notes
    hlFangZi,          // a volta bracket written in the voice
    hlAttachArc,       // the attachments section's kinds
    hlAttachText,
    hlAttachFangZi,
    hlAttachDynamic,
    hlAttachOften,
    hlAttachExtend,
    hlAttachBrace,
    hlAttachBranch,
    hlLyric,
    // The kinds of attached text.
    hlBarNumber,
    hlPureNote,
    hlChordSingleNote,
    hlChordName,
    hlNoteWithCircle,
    hlPartName,
    hlNormalText,
    // Page symbols.
    hlPage,
    hlMemo,
    hlTitleBlock
};
// Arguments a row takes from the moment of the key: the key itself (rows for any key), or whether the
// layout toolbar's line lock is pressed; either goes to I[0].
enum TVek4KeyArgFill : uint8_t { kaFixed, kaKey, kaKeepWidth };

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
// A row for every key (no key has the code 0).
constexpr uint16_t KeyRow_AnyKey = 0;

struct TrecVek4KeyRow {
    TVek4KeyStep Step;
    TVek4KeyPage Page;
    int8_t Mode; // a TVek4EditMode, or KeyRow_AnyMode
    uint16_t Key;
    int32_t Shift; // a modifier set, or kmAny
    TVek4KeyWhen When;
    // nullptr: the key is consumed without a command.
    const char *Id;
    TVek4CommandArgs Args;
    TVek4KeyHandled Handled;
    TVek4KeyHighlight Highlight = hlAny;
    TVek4KeyArgFill ArgFill = kaFixed;
};

// What a key would do in the present state, nothing run: the first row it meets (an empty entry counts;
// a row that takes the key only when its command acts is passed over when the command, asked, would
// not), with the arguments the row would pass; no row when none takes it.
struct TrecVek4KeyLookup {
    const TrecVek4KeyRow *Row = nullptr;
    TVek4CommandArgs Args;
    // Without a row: whether the key is taken all the same (in-place editing takes every key).
    bool bConsumed = false;
};

// "ID (ARGS) filled|empty handled|unhandled|result" (result: handled when the command answers True), or
// "none handled" for a key taken without a command and "none unhandled" when no row takes it.
QString KeyLookup_ToText(const TrecVek4KeyLookup &ALookup, const TVek4CommandTable &ATable);

class TVek4SimpleBuffer;
// Whether the page model's highlight meets the condition; no page model meets only hlAny and hlEmpty.
bool KeyMap_HighlightMatches(const TVek4SimpleBuffer *AModel, TVek4KeyHighlight ACondition);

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

    TrecVek4KeyLookup Lookup(uint16_t Key, TShiftState Shift) const;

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
    bool RowMatches(const TrecVek4KeyRow &Row, TVek4KeyStep AStep, TVek4WorkAreaPage APage, uint16_t Key,
                    TShiftState Shift) const;
    TVek4CommandArgs RowArgs(const TrecVek4KeyRow &Row, uint16_t Key) const;
    // The first row of AStep that would take the key, or nullptr.
    const TrecVek4KeyRow *FirstRow(TVek4KeyStep AStep, TVek4WorkAreaPage APage, uint16_t Key,
                                   TShiftState Shift) const;
    bool KeyDown_StandardMode(uint16_t Key, TShiftState Shift);
    bool KeyDown_NoteKeys(uint16_t Key, TShiftState Shift);
    // Tab, CapsLock, Space and NumLock in standard mode.
    bool KeyDown_DVGroupKey(uint16_t Key);
};
