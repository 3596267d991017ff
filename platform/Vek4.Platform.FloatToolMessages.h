#pragma once
// The messages the floating palette posts to the main window. The palette never edits the score: each of
// its buttons posts one of these (or sends a key), and the main window decides what it means in the mode
// and with the highlight of the moment.

#include "Vek4.Platform.WindowMessage.h"

#include <cstdint>

// A tab chosen by the user: WParam the tab (0 standard, 1 extend, 2 page, 3 layout).
constexpr uint32_t WM_FloatToolPageControlChange = WM_USER + 200;
// A button of the notes panel other than a note: WParam its tag.
constexpr uint32_t WM_FloatToolPageStandard_Basic_NonNoteButtonClick = WM_USER + 201;
// A note button pressed and released: WParam its tag.
constexpr uint32_t WM_FloatToolPageStandard_Basic_NoteButtonMouseDown = WM_USER + 202;
constexpr uint32_t WM_FloatToolPageStandard_Basic_NoteButtonMouseUp = WM_USER + 203;
// The extend tab's arrows (WParam 1 up, 2 down, 3 left, 4 right; 0 edits the symbol last under the
// mouse) and the favourite-symbol menu (WParam 5, LParam the item's tag 0 to 5).
constexpr uint32_t WM_FloatToolPageExtend_Change_ButtonClick = WM_USER + 204;
// The page and layout tabs' arrows: WParam 1 to 4 as above.
constexpr uint32_t WM_FloatToolPagePage_Change_ButtonClick = WM_USER + 205;
constexpr uint32_t WM_FloatToolPageLayout_Change_ButtonClick = WM_USER + 206;
// The favourite drum-pitch menu: WParam 86, LParam the item's tag 0 to 5.
constexpr uint32_t WM_FloatToolPageStandard_DrumPitch_ButtonClick = WM_USER + 207;
// The standard tab's arrows as a message (WParam 87 up to 90 right); the palette itself sends keys.
constexpr uint32_t WM_FloatToolPageStandard_MoveAndAdjust_ButtonClick = WM_USER + 208;
// A sign of the core music font's catalogue: WParam its page, LParam (button index shl 16) or its code.
constexpr uint32_t WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core = WM_USER + 210;
// A character of the external text fonts: WParam the page (0 or 1), LParam the button (code - 33).
constexpr uint32_t WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External = WM_USER + 211;
// A favourite-symbol slot and a favourite drum-pitch slot: WParam 0, LParam the slot 0 to 35.
constexpr uint32_t WM_FloatToolPageExtend_ExtendSymbols_ButtonClick_FavoriteKeys = WM_USER + 212;
constexpr uint32_t WM_FloatToolPageStandard_ButtonClick_FavoriteDrumPitch = WM_USER + 213;
// The palette was hidden.
constexpr uint32_t WM_FloatToolFormHide = WM_USER + 299;

// WParam of the drum-pitch menu's message, and of the favourite-symbol menu's.
constexpr intptr_t FloatTool_DrumPitchMenuWParam = 86;
constexpr intptr_t FloatTool_FavoriteKeysMenuWParam = 5;
