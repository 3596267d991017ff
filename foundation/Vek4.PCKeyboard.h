#pragma once
// Notes entered from the PC keyboard: a key with its exact modifier set stands for a pitch, in a
// three-octave or a four-octave layout of the letter rows, with the numeric keypad laid out the same
// in both; an octave shift for the whole run moves every entered pitch. The score view passes each
// key message through PCKeyboard_RemapKeypadKeys first, so the keypad always delivers its digit codes.

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.Common.h"

#include <cstdint>

// The layout comes from the application options (OptionHook_NoteKeysHaveFourOctave). The pitch is
// invalid, and the result False, when the key and modifiers enter no pitch.
bool PCKeyboard_KeyToNote(uint16_t Key, TShiftState Shift, TrecVek4Pitch &Pitch);
bool PCKeyboard_KeyToNote(uint16_t Key, TShiftState Shift, bool bNoteKeysHaveFourOctave,
                          TrecVek4Pitch &Pitch);

// On WM_KEYDOWN and WM_KEYUP: swallows auto-repeats (WParam 0, Result 1) except of the four arrow
// codes as they arrived, and rewrites the keypad codes (VirtualKey_RemapKeypad). Other messages pass
// untouched.
void PCKeyboard_RemapKeypadKeys(TKtKeyMessage &Message);

// -1, 0 or +1 octaves added to every entered pitch; 0 at start, kept for the whole run.
int32_t PCKeyboard_GetOctaveShift();
// 0 -> -1 -> +1 -> 0.
void PCKeyboard_CycleOctaveShift();
