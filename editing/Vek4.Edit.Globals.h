#pragma once
// Program-wide values the edit planners read. Each sits behind one accessor so that tests can set it
// and the main window changes it in one place.

#include <cstdint>

#include "Vek4.Basic.DocOptions.h"

// Notes entered at the caret since the last beat-group boundary: the automatic barline, the
// beat-group key and the caret tuplet count with it.
int32_t Edit_GetNotesEnteredCount();
void Edit_SetNotesEnteredCount(int32_t Value);

// Whether lyric verses follow inserted and deleted notes.
TVek4LyricLockMode Edit_GetLyricLockMode();
void Edit_SetLyricLockMode(TVek4LyricLockMode Value);

// A barline is inserted by itself when a note fills its measure.
bool Edit_GetAutoInsertBarline();
void Edit_SetAutoInsertBarline(bool Value);

// The two switches of the beat-group toggle: every note of a group must be a quarter note, and a
// group must start on a full beat.
bool Edit_GetDVGroup_bAllNotesMustBe4th();
void Edit_SetDVGroup_bAllNotesMustBe4th(bool Value);
bool Edit_GetDVGroup_bStartAtFullBeat();
void Edit_SetDVGroup_bStartAtFullBeat(bool Value);
