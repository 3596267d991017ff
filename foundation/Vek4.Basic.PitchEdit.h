#pragma once
// The pitch arithmetic of note edits, shared by the planners of the score's voice and of a temporary
// voice: each works on a copy of a note's pitches and answers whether the edit is possible.

#include "Vek4.Basic.Common.h"

// A note holds at most this many grace pitches, and at most this many chord pitches.
constexpr int32_t PitchEdit_MaxPitches = 8;

// Pressing the same grace pitch again takes it back: the last grace pitch equal to APitch is removed,
// else APitch is appended. False when a ninth would be appended.
bool Pitches_AddOrRemoveGracePitch(TVek4Pitches &AGrace, const TrecVek4Pitch &APitch);
// A pitch not in the chord (or any pitch with bEnableSamePitch) is appended, one already in it removed.
// False for a ninth pitch and for removing the only one.
bool Pitches_AddOrRemoveChordPitch(TVek4Pitches &APitches, const TrecVek4Pitch &APitch,
                                   bool bEnableSamePitch);
// Every pitch by Offset scale steps (semitones with bSemitone); all move or none does.
bool Pitches_Transpose(TVek4Pitches &APitches, int32_t Offset, bool bSemitone);
