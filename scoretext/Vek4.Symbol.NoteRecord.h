#pragma once
// The record of a note symbol: the main note, the pitches of a chord, the grace notes before it and
// its control options, as the note reader fills it. Sizes and positions of the marks are computed
// from it with the note geometry; this unit keeps only the values and the operations on them.

#include "Vek4.Symbol.Records.h"

#include <QPointF>

#include <span>
#include <vector>

struct TrecVek4ChordNoteOptions {
    // The vertical step, in digit heights, from chord note i to chord note i + 1; filled by the note
    // symbol, which knows the geometry of the chord style.
    std::vector<float> NoteSpacingCoefArray;
    bool bUseCommonRightDuration = true;
    float ExtraOffsetYForCommonRightDuration = 10.0f; // mm

    // The shared right duration follows the document's chord option.
    void SetToDefault();
    // 0 when AIndex is not positive or the array is shorter than AIndex, else minus the sum of its
    // first AIndex entries.
    float GetNotePosY_Coef(int32_t AIndex) const;
};

struct TrecVek4ChordNote {
    TVek4Pitches Pitches; // lowest first; entry 0 equals the main note's pitch
    TrecVek4ChordNoteOptions Options;

    void Clear() {
        Pitches.clear();
        Options.NoteSpacingCoefArray.clear();
    }
    void SetToDefault() {
        Pitches.clear();
        Options.SetToDefault();
    }
    int32_t GetNoteCount() const { return static_cast<int32_t>(Pitches.size()); }
    bool IsEmpty() const { return Pitches.empty(); }
    void Sort() { Pitches_Sort(Pitches, false); }
    bool WithAccidental() const;
    float GetNotePosY_Coef(int32_t AIndex) const {
        return IsEmpty() ? 0.0f : Options.GetNotePosY_Coef(AIndex);
    }
};

struct TrecVek4GraceNoteOptions {
    QPointF GapCoef; // gap to the main note in digit widths, lift in digit heights
    bool bRight = false;
    bool b8th = false;

    // The gap follows the document's horizontal gap option.
    void SetToDefault();
};

struct TrecVek4GraceNote {
    TVek4Pitches Pitches; // left to right
    TrecVek4GraceNoteOptions Options;

    int32_t GetNoteCount() const { return static_cast<int32_t>(Pitches.size()); }
    void SetToDefault() {
        Pitches.clear();
        Options.SetToDefault();
    }
};

struct TVek4NoteOptions {
    bool bUnderlineConnection = false;

    void SetToDefault() { bUnderlineConnection = false; }
};

struct TrecVek4SymbolNote {
    TrecVek4PureNote MainNote; // for a chord: the lowest chord pitch
    TrecVek4ChordNote ChordNote;
    TrecVek4GraceNote GraceNote;
    TrecVek4SymbolControlOptions ControlOptions;
    TVek4NoteOptions Options;

    TrecVek4SymbolNote() { SetToDefault(); }

    void SetToDefault();
    void Initialize(const TrecVek4PureNote &APPureNote);

    TVek4Digit GetDigit() const { return MainNote.MusicNote.Pitch.Digit; }
    void SetDigit(TVek4Digit ADigit) { MainNote.MusicNote.Pitch.Digit = ADigit; }
    // sdNone reads as a quarter.
    TVek4Duration GetDuration() const;
    void SetDuration(TVek4Duration ADuration) { MainNote.SetDuration(ADuration); }
    TrecVek4Pitch GetMainNotePitch() const { return MainNote.MusicNote.Pitch; }
    // A note that is not a chord also takes the pitch as its one chord pitch.
    void SetMainNotePitch(const TrecVek4Pitch &APPitch);
    // The main note only. AAccidental as in TrecVek4Pitch::Initialize_ToNormalPitch.
    void SetMainNotePitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental);
    // A chord's pitches, else the main pitch alone.
    TVek4Pitches GetPitches() const;
    // The same pitches without making a list: the chord's own, or the main pitch copied into AMain.
    std::span<const TrecVek4Pitch> GetPitches(TrecVek4Pitch &AMain) const {
        if (IsChord()) return ChordNote.Pitches;
        AMain = GetMainNotePitch();
        return {&AMain, 1};
    }
    const TVek4Pitches &GetGracePitches() const { return GraceNote.Pitches; }
    // An empty list changes nothing; else the chord takes a copy and CheckChord runs.
    void SetPitches_Main(const TVek4Pitches &APitches, bool bResort);
    // Keeps the main pitch and the chord list consistent: a chord is sorted ascending when bResort and
    // its lowest pitch becomes the main pitch; a single chord pitch is the main pitch.
    void CheckChord(bool bResort);
    // The grace options go back to their defaults.
    void SetGrace(const TVek4Pitches &APitches);

    TVek4NoteMainStyle GetMainStyle() const { return MainNote.GetMainStyle(); }
    void SetMainStyle(TVek4NoteMainStyle AMainStyle) { MainNote.SetMainStyle(AMainStyle); }
    void SetSubStyle(TVek4NoteSubStyle ASubStyle) { MainNote.SetSubStyle(ASubStyle); }
    void SetNoteStyleIndex(const TrecVek4NoteStyleIndex &AIndex) { MainNote.SetStyleIndex(AIndex); }

    bool IsChord() const { return ChordNote.Pitches.size() > 1; }
    bool IsDrum() const { return MainNote.IsDrum(); }
    bool IsCharDrum() const { return MainNote.MusicNote.Pitch.IsCharDrum(); }
    bool IsRest() const { return GetDigit() == Digit0; }
    bool Is1To7() const { return GetDigit() >= Digit1 && GetDigit() <= Digit7; }
    bool Is0To7AndX() const { return GetDigit() < DigitHide; }
    bool IsRegular() const { return Is0To7AndX() && !IsChord(); }
    bool WithGrace() const { return !GraceNote.Pitches.empty(); }
    bool WithAccidental() const { return IsChord() ? ChordNote.WithAccidental() : MainNote.WithAccidental(); }
    bool WithRightDot() const { return MainNote.WithRightDot(); }
    bool WithRightline() const { return MainNote.WithRightLine(); }
    bool WithUnderline() const { return MainNote.WithUnderline(); }
    bool PitchesIsSame(const TrecVek4SymbolNote &Another) const {
        return Pitches_IsEqual(GetPitches(), Another.GetPitches());
    }

    // Octaves stay within -3..3: either every pitch (grace notes included) moves or none does.
    bool CanIncreaseOctave() const;
    bool CanDecreaseOctave() const;
    bool IncreaseOctave();
    bool DecreaseOctave();

    const TRightLineSpacingCoefArray &RightLineSpacing_GetCoefArray() const {
        return MainNote.Options.RightLineSpacingCoefArray;
    }
    // Into the main note and into the locked spacing of the control options.
    void RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &Value);
    // n right lines share AAWCoef evenly: the first n entries become AAWCoef / (n + 1), the rest 0.
    void AutoSetRightLineSpacing(float AAWCoef);
    // The first right dot moves with the width, slowly once past the document's default position.
    void AutoSetRightDotSpacing(float AAWCoef);
    void ZoomRightLineSpacing(float ZoomFactor);

    // ---- Geometry, in note coordinates (x = 0 at the main digit's centre, y = 0 at its bottom, y down).
    // "Forced" chord style: the main style with the document's chord sub style, as chords are drawn.

    const TrecVek4PureNoteStyle *GetNoteStylePtr_Main() const { return MainNote.GetStylePtr(); }
    const TrecVek4PureNoteStyle *GetNoteStylePtr_Chord(bool bForceChordSubStyle) const;
    // Of the chord style for a chord, else of the main style.
    float GetNoteDigitHeight(bool bForceChordSubStyle) const;
    // The vertical offset of chord note AIndex, negative upwards; 0 for a note that is not a chord.
    float GetChordNotePosY(int32_t AIndex, bool bForceChordSubStyle) const;
    // The chord's vertical steps from the chord style and the document's chord spacing: in gap mode the ink
    // of neighbouring notes (octave dots included) stands SpacingCoef_GapMode digit heights apart.
    void AutoSetChordNoteSpacingArray();
    // How far a shared right duration is raised to stand at the middle of the chord, when the document's
    // chord style asks for the middle; 0 otherwise.
    void AutoSetChordNoteExtraOffsetYForCommonRightDuration();
    // Whether this chord draws its right lines or dots once for all its notes (the document's chord style).
    bool IsCommonRightDuration() const;

    // Edges of the note without grace notes (a chord in its chord style).
    float GetNoteLeft() const;
    float GetNoteRight() const;
    // Main note and chord, then the grace group at its place.
    TGPRectF GetBounds() const;
    TGPRectF GetBounds_MainAndChord(bool bIgnoreAccidental, bool bIgnoreRightDuration,
                                    bool bForceChordSubStyle) const;
    // Without accidental and right duration, chord style forced.
    TGPRectF GetBounds_MainAndChord_Basic() const { return GetBounds_MainAndChord(true, true, true); }
    // Empty for a note that is not a chord.
    TGPRectF GetBounds_Chord(bool bIgnoreAccidental, bool bIgnoreRightDuration,
                             bool bForceChordSubStyle) const;
    // Empty without grace notes. GapBetweenFirstAndLastNote: how far the last grace note stands right of
    // the first. With bIgnoreGracePos the group as built, before it is moved beside the note.
    TGPRectF GetBounds_Grace(float &GapBetweenFirstAndLastNote, bool bIgnoreGracePos) const;
    // The main note's underline AUnderlineIndex; under a drum character as wide as the character's ink.
    TGPRectF GetBounds_Underline(int32_t AUnderlineIndex) const;
    // Where the grace group goes: beside the note, its digits' bottom at the top of the main digit.
    TGPPointF GetGracePos() const;
};

// Chord note AIndex as a pure note: its pitch in the chord's style (forced or not), with the main note's
// duration when bFullDuration, else with the right lines only (no underlines, no dots).
TrecVek4PureNote SymbolNote_GetChordPureNote(const TrecVek4SymbolNote &ARec, int32_t AIndex,
                                             bool bFullDuration, bool bForceChordSubStyle);
// Grace note AIndex as a pure note: a sixteenth (an eighth with b8th) in the main style's grace sub style.
TrecVek4PureNote SymbolNote_GetGracePureNote(const TrecVek4SymbolNote &ARec, int32_t AIndex);
// A length with the same right lines and dots and no underlines (sd8thDot gives sd4thDot).
TVek4Duration Duration_WithoutUnderlines(TVek4Duration ADuration);
// A length with the same right lines and neither underlines nor dots (sd8thDot gives sd4th).
TVek4Duration Duration_RightLinesOnly(TVek4Duration ADuration);
