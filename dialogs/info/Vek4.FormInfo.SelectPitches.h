#pragma once
// The pitch picker's record: which pitches a note is to carry as left grace notes, right grace notes or
// a chord. The picker starts from OldPitches (copied into NewPitches) and the note's MainPitch, which
// its preview draws the grace notes beside; confirmed, NewPitches is the answer.

#include "Vek4.Basic.Common.h"

#include <cstdint>

// What the pitches are for; the picker's caption and preview follow it.
enum TSelectPitchesMode : uint8_t { spmNormal, spmLeftGrace, spmRightGrace, spmChord };

struct TrecVek4FormInfo_SelectPitches {
    TSelectPitchesMode Mode = spmNormal;
    TrecVek4Pitch MainPitch = DefaultPitch();
    TVek4Pitches OldPitches;
    TVek4Pitches NewPitches;

    void SetToDefault() { *this = TrecVek4FormInfo_SelectPitches(); }
    // Digit 1 in the middle octave, no accidental.
    static TrecVek4Pitch DefaultPitch() {
        TrecVek4Pitch P;
        P.Initialize_ToNormalPitch(Digit1, 0, ssNone);
        return P;
    }

    friend bool operator==(const TrecVek4FormInfo_SelectPitches &A, const TrecVek4FormInfo_SelectPitches &B) {
        return A.Mode == B.Mode && A.MainPitch == B.MainPitch && A.OldPitches == B.OldPitches &&
               A.NewPitches == B.NewPitches;
    }
};
