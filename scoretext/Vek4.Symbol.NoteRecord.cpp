#include "Vek4.Symbol.NoteRecord.h"

#include "Vek4.Basic.DocOptions.h"

#include <algorithm>

void TrecVek4ChordNoteOptions::SetToDefault() {
    NoteSpacingCoefArray.clear();
    bUseCommonRightDuration = DocOptions().Param_Chord.bUseCommonRightDuration;
    ExtraOffsetYForCommonRightDuration = 10.0f;
}

float TrecVek4ChordNoteOptions::GetNotePosY_Coef(int32_t AIndex) const {
    if (AIndex <= 0 || NoteSpacingCoefArray.size() < size_t(AIndex)) return 0.0f;
    float Sum = 0;
    for (int32_t I = 0; I < AIndex; ++I)
        Sum += NoteSpacingCoefArray[size_t(I)];
    return -Sum;
}

bool TrecVek4ChordNote::WithAccidental() const {
    return std::any_of(Pitches.begin(), Pitches.end(),
                       [](const TrecVek4Pitch &P) { return P.WithAccidental(); });
}

void TrecVek4GraceNoteOptions::SetToDefault() {
    GapCoef = DocOptions().GetGracePosCoef();
    bRight = false;
    b8th = false;
}

// ---------------------------------------------------------------------------------------------------
// TrecVek4SymbolNote

void TrecVek4SymbolNote::SetToDefault() {
    MainNote.SetToDefault();
    ChordNote.SetToDefault();
    GraceNote.SetToDefault();
    ControlOptions.SetToDefault();
    Options.SetToDefault();
}

void TrecVek4SymbolNote::Initialize(const TrecVek4PureNote &APPureNote) {
    SetToDefault();
    MainNote = APPureNote;
}

TVek4Duration TrecVek4SymbolNote::GetDuration() const {
    const TVek4Duration D = MainNote.GetDuration();
    return D == sdNone ? sd4th : D;
}

void TrecVek4SymbolNote::SetMainNotePitch(const TrecVek4Pitch &APPitch) {
    MainNote.SetPitch(APPitch);
    if (!IsChord()) ChordNote.Pitches.assign(1, APPitch);
}

void TrecVek4SymbolNote::SetMainNotePitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental) {
    MainNote.SetPitch(ADigit, AOctave, AAccidental);
}

TVek4Pitches TrecVek4SymbolNote::GetPitches() const {
    if (IsChord()) return ChordNote.Pitches;
    return TVek4Pitches(1, GetMainNotePitch());
}

void TrecVek4SymbolNote::SetPitches_Main(const TVek4Pitches &APitches, bool bResort) {
    if (APitches.empty()) return;
    ChordNote.Clear();
    ChordNote.Pitches = APitches;
    CheckChord(bResort);
}

void TrecVek4SymbolNote::CheckChord(bool bResort) {
    if (ChordNote.IsEmpty()) return;
    if (IsChord() && bResort) ChordNote.Sort();
    MainNote.SetPitch(ChordNote.Pitches.front());
}

void TrecVek4SymbolNote::SetGrace(const TVek4Pitches &APitches) {
    GraceNote.Pitches = APitches;
    GraceNote.Options.SetToDefault();
}

bool TrecVek4SymbolNote::CanIncreaseOctave() const {
    if (IsDrum()) return false;
    return Pitches_CanOctaveUp(GetPitches()) && (!WithGrace() || Pitches_CanOctaveUp(GraceNote.Pitches));
}

bool TrecVek4SymbolNote::CanDecreaseOctave() const {
    if (IsDrum()) return false;
    return Pitches_CanOctaveDown(GetPitches()) && (!WithGrace() || Pitches_CanOctaveDown(GraceNote.Pitches));
}

bool TrecVek4SymbolNote::IncreaseOctave() {
    if (!CanIncreaseOctave()) return false;
    if (IsChord()) {
        Pitches_OctaveUp(ChordNote.Pitches);
    } else {
        Pitches_OctaveUp(ChordNote.Pitches);
        Octave_Increase(MainNote.MusicNote.Pitch.Octave);
    }
    Pitches_OctaveUp(GraceNote.Pitches);
    // The main pitch follows the chord at once, so the record never holds two different lowest notes.
    if (IsChord()) MainNote.SetPitch(ChordNote.Pitches.front());
    return true;
}

bool TrecVek4SymbolNote::DecreaseOctave() {
    if (!CanDecreaseOctave()) return false;
    if (IsChord()) {
        Pitches_OctaveDown(ChordNote.Pitches);
    } else {
        Pitches_OctaveDown(ChordNote.Pitches);
        Octave_Decrease(MainNote.MusicNote.Pitch.Octave);
    }
    Pitches_OctaveDown(GraceNote.Pitches);
    if (IsChord()) MainNote.SetPitch(ChordNote.Pitches.front());
    return true;
}

void TrecVek4SymbolNote::RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &Value) {
    MainNote.Options.RightLineSpacingCoefArray = Value;
    ControlOptions.AWCoef.RightLineSpacingCoefArray = Value;
}

void TrecVek4SymbolNote::AutoSetRightLineSpacing(float AAWCoef) {
    const int32_t N = MainNote.GetRightLineCount();
    if (N <= 0) return;
    RightLineSpacingCoefArray_FillEven(N, MainNote.Options.RightLineSpacingCoefArray, AAWCoef);
}

void TrecVek4SymbolNote::AutoSetRightDotSpacing(float AAWCoef) {
    const float X = AAWCoef * 0.5f;
    const float T = float(DocOptions().RightDot_DefaultPosCoef.x());
    MainNote.Options.RightLineSpacingCoefArray[0] = X < T ? X : T + (X - T) * 0.2f;
}

void TrecVek4SymbolNote::ZoomRightLineSpacing(float ZoomFactor) {
    for (float &C : MainNote.Options.RightLineSpacingCoefArray)
        C *= ZoomFactor;
}
