#include "Vek4.Edit.Globals.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// One counter for the whole program: the page model's rhythm-pattern search reads the same one.
int32_t Edit_GetNotesEnteredCount() { return NotesEnteredInARow(); }
void Edit_SetNotesEnteredCount(int32_t Value) { NotesEnteredInARow() = Value; }

// The lock mode and the beat-group switches live with the document references, which a load resets.
TVek4LyricLockMode Edit_GetLyricLockMode() { return References().LyricLockMode; }
void Edit_SetLyricLockMode(TVek4LyricLockMode Value) { References().LyricLockMode = Value; }

bool Edit_GetAutoInsertBarline() { return ApplicationOptions().General.bAutoInsertBarline; }
void Edit_SetAutoInsertBarline(bool Value) { ApplicationOptions().General.bAutoInsertBarline = Value; }

bool Edit_GetDVGroup_bAllNotesMustBe4th() { return References().DVGroup_bOption2; }
void Edit_SetDVGroup_bAllNotesMustBe4th(bool Value) { References().DVGroup_bOption2 = Value; }
bool Edit_GetDVGroup_bStartAtFullBeat() { return References().DVGroup_bOption3; }
void Edit_SetDVGroup_bStartAtFullBeat(bool Value) { References().DVGroup_bOption3 = Value; }
