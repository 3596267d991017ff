/*
 * Applies one pitch edit to the caller's list in place, and answers False with the list unchanged
 * when the edit is not possible.
 */
#include "Vek4.Basic.PitchEdit.h"

bool Pitches_AddOrRemoveGracePitch(TVek4Pitches &AGrace, const TrecVek4Pitch &APitch) {
    // Only the last grace pitch can be taken back: with C, D entered, pressing C gives C, D, C.
    if (!AGrace.empty() && AGrace.back() == APitch) {
        AGrace.pop_back();
        return true;
    }
    if (int32_t(AGrace.size()) >= PitchEdit_MaxPitches) return false;
    AGrace.push_back(APitch);
    return true;
}

bool Pitches_AddOrRemoveChordPitch(TVek4Pitches &APitches, const TrecVek4Pitch &APitch,
                                   bool bEnableSamePitch) {
    const int32_t k = Pitches_IndexOf(APitches, APitch);
    if (k < 0 || bEnableSamePitch) {
        if (int32_t(APitches.size()) >= PitchEdit_MaxPitches) return false;
        APitches.push_back(APitch);
        return true;
    }
    if (APitches.size() < 2) return false;
    APitches.erase(APitches.begin() + k);
    return true;
}

bool Pitches_Transpose(TVek4Pitches &APitches, int32_t Offset, bool bSemitone) {
    // Moves a copy, so a pitch that fails partway leaves the earlier ones unmoved.
    TVek4Pitches P = APitches;
    for (TrecVek4Pitch &Pitch : P)
        if (!Pitch.Transpose(Offset, bSemitone)) return false;
    APitches = std::move(P);
    return true;
}
