/*
 * Builds and edits the record of one note symbol and measures it from the current document options
 * and note styles. Pitches enter through SetPitches_Main or CheckChord, which bring the main note
 * and the chord list into agreement and then fill the chord's vertical steps and the lift of a
 * shared right duration, in that order. The geometry methods turn the main note, each chord pitch
 * and each grace pitch into a plain pure note through two helper functions, ask that note for its
 * bounds, shift them into place and unite them. Chord positions therefore depend on the step array
 * having been filled first.
 */
#include "Vek4.Symbol.NoteRecord.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <algorithm>
#include <cmath>

// The offset of 10 is only a starting value: for a chord, CheckChord replaces it with a computed
// one.
void TrecVek4ChordNoteOptions::SetToDefault() {
    NoteSpacingCoefArray.clear();
    bUseCommonRightDuration = DocOptions().Param_Chord.bUseCommonRightDuration;
    ExtraOffsetYForCommonRightDuration = 10.0f;
}

// Y runs downwards, so higher chord notes get negative positions. With steps 1.25 and 1.5, index 2
// gives -2.75 and index 0 stays at 0. An array that is too short also yields 0, which puts the
// note on the lowest one, so the steps must be filled before positions are read.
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
    // The constructor runs this too, and the chord and grace defaults read DocOptions(), so merely
    // creating a record uses the current document options.
    MainNote.SetToDefault();
    ChordNote.SetToDefault();
    GraceNote.SetToDefault();
    ControlOptions.SetToDefault();
    Options.SetToDefault();
}

// The chord list stays empty here; GetPitches then falls back to the main pitch.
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
    // For a real chord the list is left as it is, and only the main note takes the new pitch.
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
    // Clear empties the old pitches and steps but keeps the other chord options. It runs before
    // the copy, so APitches must not be this record's own chord list.
    ChordNote.Clear();
    ChordNote.Pitches = APitches;
    CheckChord(bResort);
}

void TrecVek4SymbolNote::CheckChord(bool bResort) {
    if (ChordNote.IsEmpty()) return;
    // Sorting comes before the main pitch is taken, because the front entry counts as the lowest
    // note. Without bResort the caller has to supply the pitches lowest first.
    if (IsChord() && bResort) ChordNote.Sort();
    MainNote.SetPitch(ChordNote.Pitches.front());
    if (IsChord()) {
        // The steps come first: the offset below is computed from the position of the highest
        // note, which is their sum.
        AutoSetChordNoteSpacingArray();
        AutoSetChordNoteExtraOffsetYForCommonRightDuration();
    }
}

void TrecVek4SymbolNote::SetGrace(const TVek4Pitches &APitches) {
    GraceNote.Pitches = APitches;
    GraceNote.Options.SetToDefault();
}

// Drum notes are refused outright. Grace pitches take part only when there are some, and a single
// pitch that cannot move blocks the whole note.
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
        // A note that is not a chord holds no chord pitch or just one. That one moves along with
        // the main note; otherwise a later CheckChord would set the main pitch back to the old
        // octave.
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
        // As in IncreaseOctave, the single chord pitch, if present, has to stay equal to the main
        // pitch.
        Pitches_OctaveDown(ChordNote.Pitches);
        Octave_Decrease(MainNote.MusicNote.Pitch.Octave);
    }
    Pitches_OctaveDown(GraceNote.Pitches);
    if (IsChord()) MainNote.SetPitch(ChordNote.Pitches.front());
    return true;
}

// Both copies are written here, whereas the AutoSet and Zoom methods below change only the main
// note's copy and leave the control options alone.
void TrecVek4SymbolNote::RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &Value) {
    MainNote.Options.RightLineSpacingCoefArray = Value;
    ControlOptions.AWCoef.RightLineSpacingCoefArray = Value;
}

void TrecVek4SymbolNote::AutoSetRightLineSpacing(float AAWCoef) {
    const int32_t N = MainNote.GetRightLineCount();
    if (N <= 0) return;
    // Only the note's own right lines share the width; the entries past them stay 0.
    TRightLineSpacingCoefArray &A = MainNote.Options.RightLineSpacingCoefArray;
    A.fill(0.0f);
    // Dividing by N + 1 leaves one share over after the last line: a width of 2 with three lines
    // gives steps of 0.5, which add up to 1.5. The bound on the array size keeps a longer duration
    // from writing past its end.
    for (int32_t I = 0; I < N && I < int32_t(A.size()); ++I)
        A[size_t(I)] = AAWCoef / float(N + 1);
}

// The dot uses entry 0 of the array that also holds the right-line steps. Up to the default
// position T it sits at half the width; beyond that only a fifth of the excess counts. If T were
// 0.5, a width of 2 would give X = 1 and a position of 0.5 + 0.5 * 0.2 = 0.6. Both branches meet
// at X = T, so the dot does not jump.
void TrecVek4SymbolNote::AutoSetRightDotSpacing(float AAWCoef) {
    const float X = AAWCoef * 0.5f;
    const float T = float(DocOptions().RightDot_DefaultPosCoef.x());
    MainNote.Options.RightLineSpacingCoefArray[0] = X < T ? X : T + (X - T) * 0.2f;
}

void TrecVek4SymbolNote::ZoomRightLineSpacing(float ZoomFactor) {
    for (float &C : MainNote.Options.RightLineSpacingCoefArray)
        C *= ZoomFactor;
}

// ---------------------------------------------------------------------------------------------------
// Geometry

TVek4Duration Duration_WithoutUnderlines(TVek4Duration ADuration) {
    int32_t underlines = 0, dots = 0, lines = 0;
    Duration_GetParts(ADuration, underlines, dots, lines);
    // Lengths with right lines or without underlines are returned unchanged, apart from sdNone,
    // which becomes a quarter.
    if (lines > 0 || underlines == 0) return ADuration == sdNone ? sd4th : ADuration;
    static constexpr TVek4Duration byDots[] = {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot};
    return byDots[std::clamp(dots, 0, 3)];
}

TVek4Duration Duration_RightLinesOnly(TVek4Duration ADuration) {
    int32_t underlines = 0, dots = 0, lines = 0;
    Duration_GetParts(ADuration, underlines, dots, lines);
    // The index is the number of right lines, so a dotted half stands at 2 and a whole note at 3.
    // The clamp keeps the lookup inside the table: more than seven lines read as seven.
    static constexpr TVek4Duration byLines[] = {sd4th,      sd2th,      sd2thDot,   sd1th,
                                                sd1thPlus1, sd1thPlus2, sd1thPlus3, sd1thPlus4};
    return byLines[std::clamp(lines, 0, 7)];
}

// Works on a copy of the main note, so style and options carry over. An index outside the chord
// list keeps the main pitch, which also makes index 0 usable for a note without chord pitches.
TrecVek4PureNote SymbolNote_GetChordPureNote(const TrecVek4SymbolNote &ARec, int32_t AIndex,
                                             bool bFullDuration, bool bForceChordSubStyle) {
    TrecVek4PureNote n = ARec.MainNote;
    const TVek4Pitches &pitches = ARec.ChordNote.Pitches;
    if (AIndex >= 0 && size_t(AIndex) < pitches.size()) n.SetPitch(pitches[size_t(AIndex)]);
    // The duration is set on the music note alone: the spacing of the right lines stays the main note's.
    const TVek4Duration d = ARec.GetDuration();
    n.MusicNote.SetDuration(bFullDuration ? d : Duration_RightLinesOnly(d));
    if (bForceChordSubStyle) n.SetSubStyle(DocOptions().Param_Chord.NoteSubStyle);
    return n;
}

// An index outside the grace list yields a note with a default pitch instead of failing.
TrecVek4PureNote SymbolNote_GetGracePureNote(const TrecVek4SymbolNote &ARec, int32_t AIndex) {
    TrecVek4PureNote n;
    const TVek4Pitches &pitches = ARec.GraceNote.Pitches;
    const TrecVek4Pitch pitch =
        AIndex >= 0 && size_t(AIndex) < pitches.size() ? pitches[size_t(AIndex)] : TrecVek4Pitch();
    n.Initialize(pitch, ARec.GraceNote.Options.b8th ? sd8th : sd16th);
    n.SetStyleIndex(TrecVek4NoteStyleIndex::Create(ARec.GetMainStyle(), nssGrace));
    return n;
}

const TrecVek4PureNoteStyle *TrecVek4SymbolNote::GetNoteStylePtr_Chord(bool bForceChordSubStyle) const {
    return bForceChordSubStyle ? GetPureNoteStylePtr_ForChord(GetMainStyle()) : GetNoteStylePtr_Main();
}

float TrecVek4SymbolNote::GetNoteDigitHeight(bool bForceChordSubStyle) const {
    return IsChord() ? GetNoteStylePtr_Chord(bForceChordSubStyle)->GetDigitHeight()
                     : GetNoteStylePtr_Main()->GetDigitHeight();
}

// Steps are stored in digit heights and scaled here by the height of the chosen style. They are
// measured in the forced chord style, so only with that style do the resulting gaps match the
// document's spacing exactly.
float TrecVek4SymbolNote::GetChordNotePosY(int32_t AIndex, bool bForceChordSubStyle) const {
    if (!IsChord()) return 0;
    return GetNoteDigitHeight(bForceChordSubStyle) * ChordNote.GetNotePosY_Coef(AIndex);
}

void TrecVek4SymbolNote::AutoSetChordNoteSpacingArray() {
    std::vector<float> &a = ChordNote.Options.NoteSpacingCoefArray;
    const int32_t n = ChordNote.GetNoteCount();
    // n notes have n - 1 steps; the max keeps an empty chord from giving a negative size.
    a.assign(size_t(std::max(n - 1, 0)), 0.0f);
    const TrecVek4DocOptionsParam_Chord_NoteSpacing &spacing = DocOptions().Param_Chord.NoteSpacing;
    const float h = GetNoteStylePtr_Chord(true)->GetDigitHeight();
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (spacing.bGapMode && h > 0) {
            // Both notes are built without underlines and dots, so the marks of a short duration
            // do not push the chord apart.
            const TrecVek4PureNote lower = SymbolNote_GetChordPureNote(*this, i, false, true);
            const TrecVek4PureNote upper = SymbolNote_GetChordPureNote(*this, i + 1, false, true);
            const float top = float(lower.GetBounds(true, false).top());
            // The step is the distance that makes the upper note's bottom meet the lower note's
            // top, plus the wanted gap. With h = 4, top = -4, an upper bottom of 1 and a
            // coefficient of 0.25 it is 5 / 4 + 0.25 = 1.5, or 6 units. The upper bottom then
            // lands at -5, one unit (0.25 digit heights) above the lower top.
            a[size_t(i)] = (upper.GetBottom() - top) / h + spacing.SpacingCoef_GapMode;
        } else {
            a[size_t(i)] = spacing.SpacingCoef_NonGapMode;
        }
    }
}

// A style that shares only lines or only dots answers true just when the note has that kind, while
// a style that shares both answers true even for a note with neither. IsChord is not tested here.
bool TrecVek4SymbolNote::IsCommonRightDuration() const {
    const bool lines = MainNote.WithRightLine(), dots = MainNote.WithRightDot();
    switch (DocOptions().Param_Chord.GetChordRightDurationStyle()) {
    case crdsLineCommonMiddle_DotNoCommon:
    case crdsLineCommonBottom_DotNoCommon:
        return lines;
    case crdsLineNoCommon_DotCommonMiddle:
    case crdsLineNoCommon_DotCommonBottom:
        return dots;
    case crdsLineCommonMiddle_DotCommonMiddle:
    case crdsLineCommonBottom_DotCommonMiddle:
    case crdsLineCommonMiddle_DotCommonBottom:
    case crdsLineCommonBottom_DotCommonBottom:
        return true;
    default:
        return false;
    }
}

void TrecVek4SymbolNote::AutoSetChordNoteExtraOffsetYForCommonRightDuration() {
    float &offset = ChordNote.Options.ExtraOffsetYForCommonRightDuration;
    // Reset first, so that each early return and each style without a middle leaves 0 rather than
    // an earlier value.
    offset = 0;
    const bool lines = MainNote.WithRightLine(), dots = MainNote.WithRightDot();
    // A shared duration of dots is raised like one of lines: the styles name the middle for either.
    if (!IsChord() || !(lines || dots)) return;
    const TrecVek4PureNoteStyle &S = *GetNoteStylePtr_Chord(true);
    const float h = S.GetDigitHeight();
    // Distance from the bottom of the lowest digit to the top of the highest. The last position is
    // negative, so subtracting it adds to h; the step array must already be filled.
    const float span = h - GetChordNotePosY(ChordNote.GetNoteCount() - 1, true);
    const float dotY = dots ? -float(S.GetRightDotPos().y()) : h / 2;
    // The lift is half the span minus the height at which the mark already stands. With h = 4, the
    // top note at -6 and right lines, span is 10, dotY is 2 and the lift is 3. SetDuration does
    // not refresh this value, so it has to be computed again when lines or dots change.
    const float mid = span * 0.5f - dotY;
    bool middle = false;
    switch (DocOptions().Param_Chord.GetChordRightDurationStyle()) {
    case crdsLineCommonMiddle_DotCommonMiddle:
        middle = true;
        break;
    case crdsLineCommonMiddle_DotNoCommon:
    case crdsLineCommonMiddle_DotCommonBottom:
        middle = lines;
        break;
    case crdsLineNoCommon_DotCommonMiddle:
    case crdsLineCommonBottom_DotCommonMiddle:
        middle = dots;
        break;
    default:
        break;
    }
    if (middle) offset = mid;
}

float TrecVek4SymbolNote::GetNoteLeft() const {
    if (!IsChord()) return MainNote.GetLeft();
    const TrecVek4PureNoteStyle &S = *GetNoteStylePtr_Chord(true);
    // One accidental anywhere in the chord moves the left edge for the whole chord. The
    // accidental's x is taken as its right edge, hence the subtraction of its width.
    if (ChordNote.WithAccidental()) return float(S.GetAccidentalPos().x()) - S.GetAccidentalWidth();
    return -S.GetDigitWidth() / 2;
}

float TrecVek4SymbolNote::GetNoteRight() const {
    if (!IsChord()) return MainNote.GetRight();
    // Note 0 with the full duration is measured because the upper notes are built without dots.
    return SymbolNote_GetChordPureNote(*this, 0, true, true).GetRight();
}

// The lowest note carries the full duration, while the others are built with right lines only and
// moved up to their chord positions before being united.
TGPRectF TrecVek4SymbolNote::GetBounds_Chord(bool bIgnoreAccidental, bool bIgnoreRightDuration,
                                             bool bForceChordSubStyle) const {
    if (!IsChord()) return TGPRectF();
    TGPRectF r =
        SymbolNote_GetChordPureNote(*this, 0, true, bForceChordSubStyle).GetBounds(bIgnoreAccidental, false);
    for (int32_t i = 1; i < ChordNote.GetNoteCount(); ++i) {
        const TrecVek4PureNote n = SymbolNote_GetChordPureNote(*this, i, false, bForceChordSubStyle);
        RectF_UnionEx(
            r, n.GetBounds(bIgnoreAccidental, false).translated(0, GetChordNotePosY(i, bForceChordSubStyle)),
            false, false);
    }
    // Only the right edge is pulled in, to half a digit width from the centre; the height of the
    // united box stays as it was.
    if (bIgnoreRightDuration)
        RectF_SetRight(r, GetNoteStylePtr_Chord(bForceChordSubStyle)->GetDigitWidth() / 2);
    return r;
}

TGPRectF TrecVek4SymbolNote::GetBounds_MainAndChord(bool bIgnoreAccidental, bool bIgnoreRightDuration,
                                                    bool bForceChordSubStyle) const {
    if (IsChord()) return GetBounds_Chord(bIgnoreAccidental, bIgnoreRightDuration, bForceChordSubStyle);
    return MainNote.GetBounds(bIgnoreAccidental, bIgnoreRightDuration);
}

TGPRectF TrecVek4SymbolNote::GetBounds_Grace(float &GapBetweenFirstAndLastNote, bool bIgnoreGracePos) const {
    GapBetweenFirstAndLastNote = 0;
    if (!WithGrace()) return TGPRectF();
    TGPRectF r = SymbolNote_GetGracePureNote(*this, 0).GetBounds(false, false);
    float x = 0;
    for (int32_t i = 1; i < GraceNote.GetNoteCount(); ++i) {
        const TrecVek4PureNote n = SymbolNote_GetGracePureNote(*this, i);
        // Each note is shifted by its own width, and the first stays at 0. Widths of 2, 3 and 4
        // place the notes at 0, 3 and 7, and the reported gap is 7.
        x += n.GetWidth();
        RectF_UnionEx(r, n.GetBounds(false, false).translated(x, 0), false, false);
    }
    GapBetweenFirstAndLastNote = x;
    // GetGracePos calls this method with bIgnoreGracePos set; without that flag the two would call
    // each other endlessly.
    if (!bIgnoreGracePos) r.translate(GetGracePos());
    return r;
}

// The group's near edge is placed gx digit widths from the note, so its own extent has to be taken
// out. On the left, with w = 2, gx = 0.5, a note edge of -1 and a group right edge of 4, x is -1 -
// 1 - 4 = -6, and the group then ends at -2. The lift uses the main style's digit height even for
// a chord, so the group stands by the lowest note, not above the highest.
TGPPointF TrecVek4SymbolNote::GetGracePos() const {
    float gap = 0;
    const TGPRectF R = GetBounds_Grace(gap, true);
    const TrecVek4PureNoteStyle &S = *GetNoteStylePtr_Main();
    const float w = S.GetDigitWidth(), h = S.GetDigitHeight();
    const float gx = float(GraceNote.Options.GapCoef.x()), gy = float(GraceNote.Options.GapCoef.y());
    const float x = GraceNote.Options.bRight ? GetNoteRight() + w * gx - float(R.left())
                                             : GetNoteLeft() - w * gx - float(R.right());
    return TGPPointF(x, -h * (1 + gy));
}

TGPRectF TrecVek4SymbolNote::GetBounds() const {
    TGPRectF r = GetBounds_MainAndChord(false, false, true);
    float gap = 0;
    RectF_UnionEx(r, GetBounds_Grace(gap, false), false, false);
    return r;
}

// For a drum character only the left and right edges come from the glyph's outline; the vertical
// place and thickness remain the main note's. An empty underline box or a missing or empty path
// leaves the ordinary result.
TGPRectF TrecVek4SymbolNote::GetBounds_Underline(int32_t AUnderlineIndex) const {
    TGPRectF r = MainNote.GetBounds_Underline(AUnderlineIndex);
    if (!IsCharDrum() || RectF_IsEmptyArea(r)) return r;
    const TKtPathPtr drum = CreatePath_NoteDigit_Drum(DestGraphics_Get(), MainNote.MusicNote.Pitch.DrumPitch,
                                                      MainNote.GetDigitSize());
    if (drum && !drum->IsEmpty()) {
        const TGPRectF ink = drum->GetTightBounds();
        r.setLeft(ink.left());
        r.setRight(ink.right());
    }
    return r;
}
