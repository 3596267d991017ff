/*
 * Represents numbered-notation music: scale digits with octave and accidental marks, drum
 * characters, note lengths, and chords held as arrays of pitches. Length queries read one constant
 * table, while the editing functions step a length through explicit transitions. A pitch converts
 * to and from a MIDI note number, and equality, sorting and duplicate search all go through that
 * number, so they judge by sound rather than spelling. A note pairs a pitch with a length, and its
 * score text is the pitch text followed by the length suffix. There is no shared mutable state;
 * editing functions change their argument or object in place, and those that can refuse report it
 * through a bool.
 */
#include "Vek4.Basic.Common.h"

#include "MyUtils.Format.h"
#include "MyUtils.Range.h"

#include <algorithm>
#include <cstdlib>

namespace {

// DV is the length in quarter notes, so sd4th is 1.0 and sd8thDot is 0.5 * 1.5 = 0.75. Suffix
// spells the same length as the three counts: underlines, then dots, or dashes for lengths of a
// half note and up. A dotted half is written with two dashes, so its Dots count is 0.
struct TDurationInfo {
    float DV;
    const char *Suffix;
    int8_t Underlines;
    int8_t Dots;
    int8_t Dashes;
};

// Indexed by TVek4Duration.
constexpr TDurationInfo DurationTable[] = {
    {1.0f, "", 0, 0, 0},        // sdNone
    {0.0625f, "____", 4, 0, 0}, // sd64th
    {0.125f, "___", 3, 0, 0},   // sd32th
    {0.1875f, "___.", 3, 1, 0}, // sd32thDot
    {0.25f, "__", 2, 0, 0},     // sd16th
    {0.375f, "__.", 2, 1, 0},   // sd16thDot
    {0.4375f, "__..", 2, 2, 0}, // sd16thDotDot
    {0.5f, "_", 1, 0, 0},       // sd8th
    {0.75f, "_.", 1, 1, 0},     // sd8thDot
    {0.875f, "_..", 1, 2, 0},   // sd8thDotDot
    {0.9375f, "_...", 1, 3, 0}, // sd8thDotDotDot
    {1.0f, "", 0, 0, 0},        // sd4th
    {1.5f, ".", 0, 1, 0},       // sd4thDot
    {1.75f, "..", 0, 2, 0},     // sd4thDotDot
    {1.875f, "...", 0, 3, 0},   // sd4thDotDotDot
    {2.0f, "-", 0, 0, 1},       // sd2th
    {3.0f, "--", 0, 0, 2},      // sd2thDot
    {4.0f, "---", 0, 0, 3},     // sd1th
    {5.0f, "----", 0, 0, 4},    // sd1thPlus1
    {6.0f, "-----", 0, 0, 5},   // sd1thPlus2
    {7.0f, "------", 0, 0, 6},  // sd1thPlus3
    {8.0f, "-------", 0, 0, 7}, // sd1thPlus4
};
// A length added at the end of the enumeration without a matching row stops the build here. The
// order of the rows is not checked, so a reordered enumeration needs the table reordered by hand.
static_assert(std::size(DurationTable) == sd1thPlus4 + 1);

// Values outside the enumeration read as sdNone rather than past the table.
const TDurationInfo &DurationInfo(TVek4Duration D) {
    return DurationTable[D <= sd1thPlus4 ? D : sdNone];
}

bool IsNoteDigit(TVek4Digit D) {
    return D >= Digit1 && D <= Digit7;
}

// Semitones above the tonic; digits without a scale degree count as 0.
int32_t DigitSemitones(TVek4Digit D) {
    // The leading 0 fills the slot of Digit0, so a digit indexes the table directly: Digit5 gives
    // 7 semitones, a fifth above the tonic.
    static constexpr int32_t Semitones[] = {0, 0, 2, 4, 5, 7, 9, 11};
    return D <= Digit7 ? Semitones[D] : 0;
}

// These limits match the MIDI range accepted by FromMidiNote: the lowest note is 60 - 36 = 24 and
// the highest 60 + 36 + 11 = 107.
constexpr int32_t OctaveMin = -3;
constexpr int32_t OctaveMax = 3;

QString Braced(const QString &S) {
    return QLatin1Char('{') + S + QLatin1Char('}');
}

// The forced escape of the score language, lower-case as the drum spelling writes it.
QString CodeEscape(char16_t C) {
    // Pads to four hex digits, so U+0078 becomes \x0078.
    return QStringLiteral("\\x") + QString::number(uint32_t(C), 16).rightJustified(4, QLatin1Char('0'));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Digits, accidentals, octaves

bool Digit_IsDrum(TVek4Digit D) {
    return D == DigitDrum;
}
bool Digit_IsValid(TVek4Digit D) {
    return D != DigitUnkown;
}
void Digit_SetToUnknown(TVek4Digit &D) {
    D = DigitUnkown;
}

QString Digit_ToABCText(TVek4Digit D) {
    // Relies on Digit0 to Digit7 having the values 0 to 7, which lets the character be computed by
    // offset from '0'.
    if (D <= Digit7) return QString(QChar(char16_t(u'0' + D)));
    if (D == DigitDrum) return QStringLiteral("X");
    return QStringLiteral("0");
}

// Cycles none, sharp, flat, natural and back to none; an unexpected value also lands on none.
void Accidental_Toggle(TVek4Accidental &A) {
    switch (A) {
    case ssNone:
        A = ssSharp;
        break;
    case ssSharp:
        A = ssFlat;
        break;
    case ssFlat:
        A = ssNatural;
        break;
    default:
        A = ssNone;
        break;
    }
}

QString Accidental_ToABCText(TVek4Accidental A) {
    switch (A) {
    case ssSharp:
        return QStringLiteral("#");
    case ssFlat:
        return QStringLiteral("b");
    case ssNatural:
        // A natural is spelled as a sharp followed by a flat, so a reader has to test for the pair
        // before accepting a single '#'.
        return QStringLiteral("#b");
    default:
        return QString();
    }
}

bool Octave_CanIncrease(TVek4Octave O) {
    return O < OctaveMax;
}
bool Octave_CanDecrease(TVek4Octave O) {
    return O > OctaveMin;
}

// At the upper limit the value is left alone and false is returned, so callers can tell a refused
// step from a completed one.
bool Octave_Increase(TVek4Octave &O) {
    if (!Octave_CanIncrease(O)) return false;
    ++O;
    return true;
}

bool Octave_Decrease(TVek4Octave &O) {
    if (!Octave_CanDecrease(O)) return false;
    --O;
    return true;
}

bool Octave_IsHigh(TVek4Octave O) {
    return O > 0;
}
int32_t Octave_GetDotCount(TVek4Octave O) {
    // Widened before taking the absolute value, so the result does not depend on the narrower
    // octave type.
    return std::abs(int32_t(O));
}
int32_t Octave_GetHighDotCount(TVek4Octave O) {
    return O > 0 ? O : 0;
}
int32_t Octave_GetLowDotCount(TVek4Octave O) {
    return O < 0 ? -int32_t(O) : 0;
}

void Octave_GetParts(TVek4Octave O, int32_t &HighDotCount, int32_t &LowDotCount, int32_t &DotCount) {
    HighDotCount = Octave_GetHighDotCount(O);
    LowDotCount = Octave_GetLowDotCount(O);
    DotCount = Octave_GetDotCount(O);
}

QString Octave_ToABCText(TVek4Octave O) {
    // Readers clamp to three marks, so more would add nothing.
    const int32_t Count = std::min(Octave_GetDotCount(O), OctaveMax);
    // Octave 0 gives an empty string, because the count is then 0 and the choice of letter has no
    // effect. Octave -2 gives "dd".
    return QString(Count, O > 0 ? QLatin1Char('g') : QLatin1Char('d'));
}

// ---------------------------------------------------------------------------------------------
// Durations

float Duration_ToDV(TVek4Duration D) {
    return DurationInfo(D).DV;
}
int32_t Duration_GetUnderlineCount(TVek4Duration D) {
    return DurationInfo(D).Underlines;
}
int32_t Duration_GetDotCount(TVek4Duration D) {
    return DurationInfo(D).Dots;
}
int32_t Duration_GetRightLineCount(TVek4Duration D) {
    return DurationInfo(D).Dashes;
}

void Duration_GetParts(TVek4Duration D, int32_t &UnderlineCount, int32_t &DotCount, int32_t &RightLineCount) {
    const TDurationInfo &Info = DurationInfo(D);
    UnderlineCount = Info.Underlines;
    DotCount = Info.Dots;
    RightLineCount = Info.Dashes;
}

bool Duration_WithUnderline(TVek4Duration D) {
    return Duration_GetUnderlineCount(D) > 0;
}
bool Duration_WithRightDot(TVek4Duration D) {
    return Duration_GetDotCount(D) > 0;
}
bool Duration_IsHalfOrLonger(TVek4Duration D) {
    return D >= sd2th && D <= sd1thPlus4;
}
// True when something is drawn to the right of the digit: dots or dashes. The second test is
// needed for sd2thDot as well, whose table row has dashes but no dots.
bool Duration_WithRightDuration(TVek4Duration D) {
    return Duration_WithRightDot(D) || Duration_IsHalfOrLonger(D);
}
void Duration_Clear(TVek4Duration &D) {
    D = sdNone;
}

// Any count outside 1 to 4, including 0 and negative ones, reads as a plain quarter note.
TVek4Duration Duration_FromUnderlineCount(int32_t N) {
    switch (N) {
    case 1:
        return sd8th;
    case 2:
        return sd16th;
    case 3:
        return sd32th;
    case 4:
        return sd64th;
    default:
        return sd4th;
    }
}

// Finds the length whose DV matches Value. On failure D is left as sdNone, so the previous value
// of D is lost either way.
bool Duration_FromDV(TVek4Duration &D, float Value) {
    D = sdNone;
    // Starting after sdNone matters because sdNone and sd4th share the DV 1.0; a Value of 1.0 must
    // resolve to sd4th. Neighbouring rows differ by at least 0.0625, far more than the 0.001
    // passed here.
    for (int32_t I = sd64th; I <= sd1thPlus4; ++I) {
        if (Math_IsEqual(DurationTable[I].DV, Value, 0.001f)) {
            D = TVek4Duration(I);
            return true;
        }
    }
    return false;
}

// Counts by building the full list, so it stays in step with DurationArray_FillAll: 21 lengths,
// with sdNone left out.
int32_t Duration_GetAllCount() {
    TVek4DurationArray A;
    DurationArray_FillAll(A);
    return int32_t(A.size());
}

// sdNone and sd4th both give an empty suffix, so the text alone cannot tell them apart.
QString Duration_ToABCText(TVek4Duration D) {
    return QString::fromLatin1(DurationInfo(D).Suffix);
}

// Each underline halves the length: sd4th, sd8th, sd16th, sd32th, sd64th. Everything else,
// including sd64th, dotted lengths and lengths with dashes, restarts at sd4th.
void Duration_AddUnderline(TVek4Duration &D) {
    switch (D) {
    case sd4th:
        D = sd8th;
        break;
    case sd8th:
        D = sd16th;
        break;
    case sd16th:
        D = sd32th;
        break;
    case sd32th:
        D = sd64th;
        break;
    default:
        D = sd4th;
        break;
    }
}

// Steps to the next shorter base length while keeping the dots where the enumeration allows it,
// then wraps to the quarter note. For example sd4thDot goes to sd8thDot, sd16thDot, sd32thDot and
// back to sd4thDot.
void Duration_CycleShorter(TVek4Duration &D) {
    switch (D) {
    case sd64th:
    case sd32th:
        D = sd4th;
        break;
    case sd32thDot:
        D = sd4thDot;
        break;
    case sd16th:
        D = sd32th;
        break;
    case sd16thDot:
    // A 32nd has no double-dotted form, so the second dot is dropped here.
    case sd16thDotDot:
        D = sd32thDot;
        break;
    case sd8th:
        D = sd16th;
        break;
    case sd8thDot:
        D = sd16thDot;
        break;
    case sd8thDotDot:
    // A 16th has at most two dots, so the triple-dotted eighth loses one on the way.
    case sd8thDotDotDot:
        D = sd16thDotDot;
        break;
    case sd4thDot:
        D = sd8thDot;
        break;
    case sd4thDotDot:
        D = sd8thDotDot;
        break;
    case sd4thDotDotDot:
        D = sd8thDotDotDot;
        break;
    // Reached by sd4th for its normal step, and also by sdNone and every length of a half note or
    // longer.
    default:
        D = sd8th;
        break;
    }
}

// Cycles the dots on an unchanged base length: sd8th, sd8thDot, sd8thDotDot, then sd8th again.
// Sixteenths and 32nds alternate between no dot and one dot. Triple dots are never produced, but
// are accepted and cleared.
void Duration_ToggleDot(TVek4Duration &D) {
    switch (D) {
    case sd32th:
        D = sd32thDot;
        break;
    case sd32thDot:
        D = sd32th;
        break;
    case sd16th:
        D = sd16thDot;
        break;
    case sd16thDot:
    case sd16thDotDot:
        D = sd16th;
        break;
    case sd8th:
        D = sd8thDot;
        break;
    case sd8thDot:
        D = sd8thDotDot;
        break;
    case sd8thDotDot:
    case sd8thDotDotDot:
        D = sd8th;
        break;
    case sd4thDot:
        D = sd4thDotDot;
        break;
    case sd4thDotDot:
    case sd4thDotDotDot:
        D = sd4th;
        break;
    // There is no dotted 64th in the enumeration, so the length stays as it is.
    case sd64th:
        break;
    // Covers sd4th, but also sdNone and the lengths with dashes, which therefore turn into a
    // dotted quarter.
    default:
        D = sd4thDot;
        break;
    }
}

// Each dash adds one quarter note, from sd4th (1.0) up to sd1thPlus4 (8.0). The next call after
// that wraps to sd4th, and underlined or dotted lengths also reset to sd4th.
void Duration_AddRightLine(TVek4Duration &D) {
    switch (D) {
    case sdNone:
    case sd4th:
        D = sd2th;
        break;
    case sd2th:
        D = sd2thDot;
        break;
    case sd2thDot:
        D = sd1th;
        break;
    case sd1th:
        D = sd1thPlus1;
        break;
    case sd1thPlus1:
        D = sd1thPlus2;
        break;
    case sd1thPlus2:
        D = sd1thPlus3;
        break;
    case sd1thPlus3:
        D = sd1thPlus4;
        break;
    default:
        D = sd4th;
        break;
    }
}

// Raises the base length to a quarter and keeps the number of dots, so sd16thDotDot (0.4375)
// becomes sd4thDotDot (1.75). Lengths without underlines are not touched.
void Duration_RemoveUnderlines(TVek4Duration &D) {
    switch (D) {
    case sd64th:
    case sd32th:
    case sd16th:
    case sd8th:
        D = sd4th;
        break;
    case sd32thDot:
    case sd16thDot:
    case sd8thDot:
        D = sd4thDot;
        break;
    case sd16thDotDot:
    case sd8thDotDot:
        D = sd4thDotDot;
        break;
    case sd8thDotDotDot:
        D = sd4thDotDotDot;
        break;
    default:
        break;
    }
}

// A length without dots keeps its value: removing dots never lengthens or shortens the undotted note.
void Duration_RemoveDots(TVek4Duration &D) {
    switch (D) {
    case sd32thDot:
        D = sd32th;
        break;
    case sd16thDot:
    case sd16thDotDot:
        D = sd16th;
        break;
    case sd8thDot:
    case sd8thDotDot:
    case sd8thDotDotDot:
        D = sd8th;
        break;
    case sd4thDot:
    case sd4thDotDot:
    case sd4thDotDotDot:
        D = sd4th;
        break;
    default:
        break;
    }
}

namespace {

// Walks the enumeration one value at a time, which works because the values after sdNone are
// ordered by increasing length. From sd4th a step back gives sd8thDotDotDot (0.9375). Both ends
// hold instead of wrapping, and sdNone becomes sd4th in either direction.
void Duration_ChangeDetail(TVek4Duration &D, bool bPrev) {
    if (D == sdNone) {
        D = sd4th;
    } else if (bPrev) {
        if (D != sd64th) D = TVek4Duration(D - 1);
    } else if (D < sd1thPlus4) {
        D = TVek4Duration(D + 1);
    }
}

// Steps down through a reduced set that skips 64ths, double and triple dots, the dotted 32nd and
// lengths over a whole note. A length outside the set moves onto a member of it, so sd4thDotDot
// goes to sd4thDot.
void Duration_ChangeCommonShorter(TVek4Duration &D) {
    switch (D) {
    case sd64th:
    case sd32th:
    case sd32thDot:
    case sd16th:
        // sd32th is the floor of the reduced set; a sd64th is lifted to it even though the step
        // was meant to shorten.
        D = sd32th;
        break;
    case sd16thDot:
        D = sd16th;
        break;
    case sd16thDotDot:
    case sd8th:
        D = sd16thDot;
        break;
    case sd8thDot:
        D = sd8th;
        break;
    case sd8thDotDot:
    case sd8thDotDotDot:
    case sd4th:
        D = sd8thDot;
        break;
    case sd4thDotDot:
    case sd4thDotDotDot:
    case sd2th:
        D = sd4thDot;
        break;
    case sd2thDot:
        D = sd2th;
        break;
    case sd1th:
        D = sd2thDot;
        break;
    case sd1thPlus1:
    case sd1thPlus2:
    case sd1thPlus3:
    case sd1thPlus4:
        D = sd1th;
        break;
    // sd4thDot steps down to sd4th here, and sdNone starts from the same value.
    default:
        D = sd4th;
        break;
    }
}

// The upward counterpart, over the same reduced set. It stops at sd1th, so the lengths beyond a
// whole note are brought back to sd1th.
void Duration_ChangeCommonLonger(TVek4Duration &D) {
    switch (D) {
    case sd64th:
        D = sd32th;
        break;
    case sd32th:
    case sd32thDot:
        D = sd16th;
        break;
    case sd16th:
        D = sd16thDot;
        break;
    case sd16thDot:
    case sd16thDotDot:
        D = sd8th;
        break;
    case sd8th:
        D = sd8thDot;
        break;
    case sd4th:
        D = sd4thDot;
        break;
    case sd4thDot:
    case sd4thDotDot:
    case sd4thDotDotDot:
        D = sd2th;
        break;
    case sd2th:
        D = sd2thDot;
        break;
    case sd2thDot:
    case sd1th:
    case sd1thPlus1:
    case sd1thPlus2:
    case sd1thPlus3:
    case sd1thPlus4:
        D = sd1th;
        break;
    // Takes the dotted eighths up to sd4th, the next member of the set, and gives sdNone its
    // starting value.
    default:
        D = sd4th;
        break;
    }
}

} // namespace

// bPrev selects the shorter direction. bDetail visits each length of the enumeration, while the
// other mode visits the common ones and does not wrap around.
void Duration_Change(TVek4Duration &D, bool bPrev, bool bDetail) {
    if (bDetail)
        Duration_ChangeDetail(D, bPrev);
    else if (bPrev)
        Duration_ChangeCommonShorter(D);
    else
        Duration_ChangeCommonLonger(D);
}

void DurationArray_Add(TVek4DurationArray &A, TVek4Duration D) {
    A.push_back(D);
}

TVek4DurationArray DurationArray_Reverse(const TVek4DurationArray &A) {
    return {A.rbegin(), A.rend()};
}

void DurationArray_FillAll(TVek4DurationArray &A) {
    A.clear();
    for (int32_t I = sd64th; I <= sd1thPlus4; ++I)
        A.push_back(TVek4Duration(I));
}

// D receives the first element even when the result is false, so it is the shared length only if
// the function returns true. An empty array gives sdNone and false.
bool DurationArray_AllSame(const TVek4DurationArray &A, TVek4Duration &D) {
    if (A.empty()) {
        D = sdNone;
        return false;
    }
    D = A.front();
    return std::all_of(A.begin(), A.end(), [&](TVek4Duration X) { return X == D; });
}

void Articulations_Add(TVek4Articulations &A, TVek4Articulation X) {
    A.push_back(X);
}

int32_t Articulations_IndexOf(const TVek4Articulations &A, TVek4Articulation X) {
    const auto It = std::find(A.begin(), A.end(), X);
    return It == A.end() ? -1 : int32_t(It - A.begin());
}

// ---------------------------------------------------------------------------------------------
// TrecVek4DrumPitch

void TrecVek4DrumPitch::Initiallize(QChar ADrumChar, bool AbUseCoreFont) {
    DrumChar = ADrumChar;
    bUseCoreFont = AbUseCoreFont;
}

// A null character stands for the plain X; the core font flag then decides between "x" and "X" in
// the text.
void TrecVek4DrumPitch::InitiallizeToX() {
    Initiallize(QChar(), true);
}
void TrecVek4DrumPitch::InitiallizeToSmallX() {
    Initiallize(QLatin1Char('x'), false);
}
void TrecVek4DrumPitch::SetToDefault() {
    Initiallize(QChar(), false);
}
bool TrecVek4DrumPitch::IsValid() const {
    return !DrumChar.isNull();
}
// The exact opposite of IsValid: a plain X has no character of its own, and IsValid reports on the
// character alone.
bool TrecVek4DrumPitch::IsX() const {
    return DrumChar.isNull();
}

bool TrecVek4DrumPitch::NextChar() {
    // Holds at 0xFFFF, since wrapping to 0 would turn the character into the plain X. The result
    // is true even when nothing moved.
    if (DrumChar.unicode() != 0xFFFF) DrumChar = QChar(char16_t(DrumChar.unicode() + 1));
    return true;
}

bool TrecVek4DrumPitch::PrevChar() {
    // Stepping down from 1 reaches 0, which makes this a plain X; further calls leave it there.
    if (DrumChar.unicode() != 0) DrumChar = QChar(char16_t(DrumChar.unicode() - 1));
    return true;
}

// Writes the X marker if requested, then the drum character if there is one. A small 'x' outside
// the core font is U+0078, below the plain range, so it becomes X\x0078.
QString TrecVek4DrumPitch::ToABCText(bool bWithX) const {
    QString S;
    if (bWithX) S = bUseCoreFont ? QStringLiteral("x") : QStringLiteral("X");
    const char16_t C = DrumChar.unicode();
    if (C == 0) return S;
    // Surrogate halves stand alone here; written plainly they would break the UTF-16 of the document.
    if (C >= 0x0100 && C <= 0xEFFF && !QChar::isSurrogate(C))
        S += DrumChar;
    else
        S += CodeEscape(C);
    return S;
}

// ---------------------------------------------------------------------------------------------
// TrecVek4Pitch

void TrecVek4Pitch::Initialize_ToNormalPitch(TVek4Digit ADigit, TVek4Octave AOctave,
                                             TVek4Accidental AAccidental) {
    Digit = ADigit;
    Octave = AOctave;
    Accidental = AAccidental;
}

// Maps a number to an accidental: -1 flat, 1 sharp, 2 natural, and anything else none. The result
// is passed to the overload that takes the enumeration.
void TrecVek4Pitch::Initialize_ToNormalPitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental) {
    TVek4Accidental A = ssNone;
    switch (AAccidental) {
    case -1:
        A = ssFlat;
        break;
    case 1:
        A = ssSharp;
        break;
    case 2:
        A = ssNatural;
        break;
    default:
        break;
    }
    Initialize_ToNormalPitch(ADigit, AOctave, A);
}

void TrecVek4Pitch::Initialize_ToDrumPitch(QChar APitchChar, bool AbUseCoreFont) {
    // Octave and accidental are reset along with the digit, so no marks from an earlier normal
    // pitch remain on the drum note.
    Digit = DigitDrum;
    Accidental = ssNone;
    Octave = 0;
    DrumPitch.Initiallize(APitchChar, AbUseCoreFont);
}

void TrecVek4Pitch::Initialize_ToRest() {
    Initialize_ToNormalPitch(Digit0, 0, ssNone);
}
void TrecVek4Pitch::SetToDefault() {
    Initialize_ToNormalPitch(Digit1, 0, ssNone);
}
// Changes the digit alone; octave, accidental and drum data keep their old values and mean nothing
// until the pitch is set again.
void TrecVek4Pitch::SetToInvalid() {
    Digit = DigitUnkown;
}

bool TrecVek4Pitch::IsValid() const {
    return Digit != DigitUnkown;
}
bool TrecVek4Pitch::IsDrum() const {
    return Digit == DigitDrum;
}
bool TrecVek4Pitch::IsCharDrum() const {
    return IsDrum() && !DrumPitch.DrumChar.isNull();
}
bool TrecVek4Pitch::IsHighTune() const {
    return !IsDrum() && Octave > 0;
}
bool TrecVek4Pitch::WithAccidental() const {
    return !IsDrum() && Accidental != ssNone;
}

TrecVek4Pitch TrecVek4Pitch::RemoveAccidental() const {
    TrecVek4Pitch P = *this;
    P.Accidental = ssNone;
    return P;
}

bool TrecVek4Pitch::IsSharp3() const {
    return Digit == Digit3 && Accidental == ssSharp;
}
bool TrecVek4Pitch::IsSharp7() const {
    return Digit == Digit7 && Accidental == ssSharp;
}
bool TrecVek4Pitch::IsFlat1() const {
    return Digit == Digit1 && Accidental == ssFlat;
}
bool TrecVek4Pitch::IsFlat4() const {
    return Digit == Digit4 && Accidental == ssFlat;
}
// True for the four spellings that sound as another natural degree: #3 as 4, #7 as the next 1, b1
// as the 7 below and b4 as 3.
bool TrecVek4Pitch::IncludeSharp3() const {
    return IsSharp3() || IsSharp7() || IsFlat1() || IsFlat4();
}

// Middle octave Digit1 is 60. A sharpened Digit5 in octave 1 gives 60 + 12 + 7 + 1 = 80. A natural
// counts like no accidental, and Transpose has no effect on rests (0) and drums (127), which are
// fixed markers. IsValid is not checked here; Pitches_ToMidiNotes does that before calling.
TVek4MidiNote TrecVek4Pitch::ToMidiNote(int32_t Transpose) const {
    if (Digit == Digit0) return 0;
    if (Digit == DigitDrum) return 127;
    int32_t N = 60 + 12 * Octave + DigitSemitones(Digit) + Transpose;
    if (Accidental == ssSharp)
        ++N;
    else if (Accidental == ssFlat)
        --N;
    return TVek4MidiNote(uint32_t(N) & 0xFF);
}

// Inverse of ToMidiNote, with black keys spelled as sharps. The markers 0 and 127 do set the
// pitch, to a rest and a plain X, yet return false because neither is a scale note. Other values
// outside 24 to 107 return false and leave the pitch unchanged.
bool TrecVek4Pitch::FromMidiNote(int32_t Value) {
    if (Value == 0) {
        Initialize_ToRest();
        return false;
    }
    if (Value == 127) {
        Initialize_ToDrumPitch(QChar(), true);
        return false;
    }
    if (Value < 24 || Value > 107) return false;
    struct TStep {
        TVek4Digit Digit;
        TVek4Accidental Accidental;
    };
    static constexpr TStep Steps[12] = {
        {Digit1, ssNone},  {Digit1, ssSharp}, {Digit2, ssNone},  {Digit2, ssSharp},
        {Digit3, ssNone},  {Digit4, ssNone},  {Digit4, ssSharp}, {Digit5, ssNone},
        {Digit5, ssSharp}, {Digit6, ssNone},  {Digit6, ssSharp}, {Digit7, ssNone},
    };
    const TStep &S = Steps[Value % 12];
    // For 80, 80 % 12 = 8 selects a sharpened Digit5 and 80 / 12 - 5 = 1 gives the octave. The
    // accepted range keeps the octave within -3 to 3.
    Initialize_ToNormalPitch(S.Digit, TVek4Octave(Value / 12 - 5), S.Accidental);
    return true;
}

// Compares by sound: #1 and b2 both give 61 and are equal. Rests equal each other whatever their
// octave, and drums equal each other whatever their character.
bool TrecVek4Pitch::operator==(const TrecVek4Pitch &APitch) const {
    return ToMidiNote(0) == APitch.ToMidiNote(0);
}
bool TrecVek4Pitch::operator>(const TrecVek4Pitch &APitch) const {
    return ToMidiNote(0) > APitch.ToMidiNote(0);
}

// Orders by sounding note first; spelling matters only when both give the same MIDI number.
int32_t TrecVek4Pitch::CompareTo(const TrecVek4Pitch &APitch) const {
    const int32_t Mine = ToMidiNote(0);
    const int32_t Theirs = APitch.ToMidiNote(0);
    if (Mine != Theirs) return Mine < Theirs ? -1 : 1;
    // A #3 sounds as 4 but stands below it in spelling, a b4 above 3.
    if (IsSharp3() || IsSharp7()) return -1;
    if (IsFlat1() || IsFlat4()) return 1;
    // Enharmonic pairs are ordered by degree: #1 and b2 both sound as 61, and #1 comes first.
    if (Digit != APitch.Digit) return Digit < APitch.Digit ? -1 : 1;
    return 0;
}

// Digit and octave must match. The test is not symmetric: a sharp or flat on this pitch also
// matches an unmarked Another, but an unmarked pitch does not match a marked Another, and a
// natural matches only a natural.
bool TrecVek4Pitch::IsSamePitchTo_AccidentalWithinMeasure(const TrecVek4Pitch &Another) const {
    if (Digit != Another.Digit || Octave != Another.Octave) return false;
    if (Accidental == Another.Accidental) return true;
    return (Accidental == ssSharp || Accidental == ssFlat) && Another.Accidental == ssNone;
}

// The semitone route respells the result with sharps; the degree route drops the accidental.
bool TrecVek4Pitch::Transpose(int32_t Offset, bool bSemitone) {
    return bSemitone ? Transpose_Semitone(Offset) : Transpose_Natural(Offset, false);
}

bool TrecVek4Pitch::Transpose_Semitone(int32_t Offset) {
    // With octaves from -3 to 3, an offset of at most 12 cannot reach the markers 0 or 127, so a
    // refused move does not turn the note into a rest or drum.
    if (!IsValid() || IsDrum() || Offset < -12 || Offset > 12 || !IsNoteDigit(Digit)) return false;
    return FromMidiNote(int32_t(ToMidiNote(0)) + Offset);
}

// Moves by scale degrees, at most one octave either way. The new position is checked before
// anything is stored, so a refusal leaves the pitch as it was.
bool TrecVek4Pitch::Transpose_Natural(int32_t Offset, bool bKeepAccidental) {
    if (!IsValid() || IsDrum() || Offset < -7 || Offset > 7 || !IsNoteDigit(Digit)) return false;
    if (Offset == 7) {
        if (Octave >= OctaveMax) return false;
        ++Octave;
    } else if (Offset == -7) {
        if (Octave <= OctaveMin) return false;
        --Octave;
    } else {
        // C++ division truncates toward zero, as the degree arithmetic assumes.
        const int32_t A = Offset + Digit - 1;
        int32_t NewOctave, NewDigit;
        if (A >= 0) {
            // Digit6 moved by 2 gives A = 7, so the octave rises by 1 and the digit is 1.
            NewOctave = Octave + A / 7;
            NewDigit = A % 7 + 1;
        } else {
            // For negative A the quotient is 0, so the octave drops by exactly 1. Digit1 moved by
            // -1 gives A = -1 and digit -1 + 8 = 7. A = -7 would yield digit 8, but cannot occur
            // here.
            NewOctave = Octave + A / 7 - 1;
            NewDigit = A % 7 + 8;
        }
        if (NewOctave < OctaveMin || NewOctave > OctaveMax) return false;
        Octave = TVek4Octave(NewOctave);
        Digit = TVek4Digit(NewDigit);
    }
    if (!bKeepAccidental) Accidental = ssNone;
    return true;
}

bool TrecVek4Pitch::Adjust_Natural_1th_Up() {
    return Transpose(1, false);
}
bool TrecVek4Pitch::Adjust_Natural_1th_Down() {
    return Transpose(-1, false);
}

// The short circuit keeps the character of a normal pitch from being changed; the result is false
// for it.
bool TrecVek4Pitch::DrumPitch_NextChar() {
    return IsDrum() && DrumPitch.NextChar();
}
bool TrecVek4Pitch::DrumPitch_PrevChar() {
    return IsDrum() && DrumPitch.PrevChar();
}

// Rewrites a staff pitch for a key signature, where positive counts are sharps and negative ones
// flats. With bConvertToShouDiao the tonic of the key becomes 1; without it, the degree stays and
// the key's accidental is written out. Rests, drums and invalid pitches return an invalid result.
// A count of 0 or beyond 7 either way returns an unchanged copy.
TrecVek4Pitch TrecVek4Pitch::StaffToJP(int32_t SharpCount, bool bConvertToShouDiao) const {
    TrecVek4Pitch Result;
    Result.SetToInvalid();
    if (!IsNoteDigit(Digit)) return Result;
    Result = *this;
    if (SharpCount == 0 || SharpCount < -7 || SharpCount > 7) return Result;

    const bool bSharps = SharpCount > 0;
    const int32_t K = std::abs(SharpCount);
    // A key signature of k sharps raises the first k degrees of the order of sharps (F C G D A E B),
    // one of k flats lowers the first k of the order of flats (B E A D G C F).
    static constexpr int32_t SharpOrder[7] = {4, 1, 5, 2, 6, 3, 7};
    static constexpr int32_t FlatOrder[7] = {7, 3, 6, 2, 5, 1, 4};
    // Scale steps from the degree of the tonic to 1, for k = 1..7.
    static constexpr int32_t SharpTonicOffsets[7] = {-4, -1, -5, -2, 1, -3, 0};
    static constexpr int32_t FlatTonicOffsets[7] = {-3, 1, -2, -5, -1, -4, 0};

    const int32_t *Order = bSharps ? SharpOrder : FlatOrder;
    // Searches the first K degrees of the order, so two sharps alter 4 and 1.
    const bool bAltered = std::find(Order, Order + K, int32_t(Digit)) != Order + K;

    if (bConvertToShouDiao) {
        // At the octave limits the degree cannot move and the copy keeps its staff degree.
        Result.Transpose_Natural((bSharps ? SharpTonicOffsets : FlatTonicOffsets)[K - 1], true);
        // In one sharp, a natural on 4 cancels the key's sharp. The move by -4 makes it 7 an
        // octave lower, and the natural must become a flat, because that 7 is already the raised
        // note. In flat keys the natural becomes a sharp for the same reason.
        if (bAltered && Accidental == ssNatural) Result.Accidental = bSharps ? ssFlat : ssSharp;
    } else if (bAltered && Accidental == ssNone) {
        Result.Accidental = bSharps ? ssSharp : ssFlat;
    }
    return Result;
}

QString TrecVek4Pitch::ToABCText() const {
    // Drums return early because digit, octave and accidental carry no meaning for them. For other
    // pitches the order is accidental, digit, octave marks, as in "#5g".
    if (IsDrum()) return DrumPitch.ToABCText(true);
    return Accidental_ToABCText(Accidental) + Digit_ToABCText(Digit) + Octave_ToABCText(Octave);
}

// ---------------------------------------------------------------------------------------------
// TrecVek4MusicPureNote

void TrecVek4MusicPureNote::Initialize(const TrecVek4Pitch &APitch, TVek4Duration ADuration) {
    Pitch = APitch;
    Duration = ADuration;
}

void TrecVek4MusicPureNote::Initialize_ToDrumNote(QChar ADrumChar, bool AUseCoreFont,
                                                  TVek4Duration ADuration) {
    Pitch.Initialize_ToDrumPitch(ADrumChar, AUseCoreFont);
    Duration = ADuration;
}

void TrecVek4MusicPureNote::SetPitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental) {
    Pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
}

void TrecVek4MusicPureNote::SetPitch(const TrecVek4Pitch &APitch) {
    Pitch = APitch;
}
void TrecVek4MusicPureNote::SetDuration(TVek4Duration ADuration) {
    Duration = ADuration;
}
TVek4Duration TrecVek4MusicPureNote::GetDuration() const {
    return Duration;
}

void TrecVek4MusicPureNote::SetToDefault() {
    Pitch.SetToDefault();
    // sdNone has a DV of 1.0 and no suffix, so a default note reads as an unmarked quarter-length
    // 1.
    Duration = sdNone;
}

bool TrecVek4MusicPureNote::IsDrum() const {
    return Pitch.IsDrum();
}
bool TrecVek4MusicPureNote::IsHighTune() const {
    return Pitch.IsHighTune();
}
bool TrecVek4MusicPureNote::WithAccidental() const {
    return Pitch.WithAccidental();
}
int32_t TrecVek4MusicPureNote::GetUnderlineCount() const {
    return Duration_GetUnderlineCount(Duration);
}
int32_t TrecVek4MusicPureNote::GetRightDotCount() const {
    return Duration_GetDotCount(Duration);
}
int32_t TrecVek4MusicPureNote::GetRightLineCount() const {
    return Duration_GetRightLineCount(Duration);
}
bool TrecVek4MusicPureNote::WithUnderline() const {
    return Duration_WithUnderline(Duration);
}
bool TrecVek4MusicPureNote::WithRightDot() const {
    return Duration_WithRightDot(Duration);
}
bool TrecVek4MusicPureNote::WithRightLine() const {
    return Duration_IsHalfOrLonger(Duration);
}
bool TrecVek4MusicPureNote::WithRightDuration() const {
    return Duration_WithRightDuration(Duration);
}

// A sharpened 5, one octave up, with sd8thDot gives "#5g_."; bWithDaKuoHao puts braces around it.
QString TrecVek4MusicPureNote::ToABCText(bool bWithDaKuoHao) const {
    const QString S = Pitch.ToABCText() + Duration_ToABCText(Duration);
    return bWithDaKuoHao ? Braced(S) : S;
}

// ---------------------------------------------------------------------------------------------
// TrecVek4RewriteAccidentAttr

void TrecVek4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(TVek4RewriteAccidentMode AMode,
                                                                    TVek4RewriteAccidentData &Data) {
    TVek4RewriteAccidentDataItemType Item = aditNoChange;
    if (AMode == ramAllSharp)
        Item = aditSharp;
    else if (AMode == rmAllFlat)
        Item = aditFlat;
    // Fills the caller's Data, which hides the member of the same name. Modes other than the two
    // tested produce no change for every entry.
    Data.fill(Item);
}

void TrecVek4RewriteAccidentAttr::SetToDefault() {
    Mode = rmCustom;
    Data.fill(aditNoChange);
}

// ---------------------------------------------------------------------------------------------
// Pitch arrays

int32_t Pitches_IndexOf(const TVek4Pitches &P, const TrecVek4Pitch &X) {
    for (size_t I = 0; I < P.size(); ++I)
        if (P[I] == X) return int32_t(I);
    return -1;
}

// Returns the index of the earlier member of the first matching pair, or -1. Matching is by sound,
// so #1 and b2 count as duplicates.
int32_t Pitches_FindDuplicate(const TVek4Pitches &P) {
    for (size_t I = 0; I < P.size(); ++I)
        for (size_t J = I + 1; J < P.size(); ++J)
            if (P[I] == P[J]) return int32_t(I);
    return -1;
}

bool Pitches_RemoveDuplicates(TVek4Pitches &P) {
    bool bRemoved = false;
    // The earlier duplicate is erased, so the last occurrence survives: 1, 3, 1 becomes 3, 1. The
    // search restarts each time because erasing shifts the indexes.
    for (int32_t I = Pitches_FindDuplicate(P); I >= 0; I = Pitches_FindDuplicate(P)) {
        P.erase(P.begin() + I);
        bRemoved = true;
    }
    return bRemoved;
}

// Sorts by MIDI number, so in ascending order rests come first and drums last. std::sort is not
// stable, so the order of equal-sounding spellings is unspecified.
void Pitches_Sort(TVek4Pitches &P, bool bReverse) {
    if (bReverse)
        std::sort(P.begin(), P.end(), [](const TrecVek4Pitch &A, const TrecVek4Pitch &B) { return A > B; });
    else
        std::sort(P.begin(), P.end(), [](const TrecVek4Pitch &A, const TrecVek4Pitch &B) { return B > A; });
}

bool Pitches_IsEqual(const TVek4Pitches &A, const TVek4Pitches &B) {
    // Two empty arrays are not equal here. The size check also has to come before std::equal,
    // which reads as many elements of B as A has.
    if (A.empty() || B.empty() || A.size() != B.size()) return false;
    return std::equal(A.begin(), A.end(), B.begin());
}

bool Pitches_IsSingle(const TVek4Pitches &P) {
    return P.size() == 1;
}

// The whole chord must have room to move, so that an octave shift never changes the intervals
// between its notes. An empty chord cannot move.
bool Pitches_CanOctaveUp(const TVek4Pitches &P) {
    return !P.empty() && std::all_of(P.begin(), P.end(),
                                     [](const TrecVek4Pitch &X) { return Octave_CanIncrease(X.Octave); });
}

bool Pitches_CanOctaveDown(const TVek4Pitches &P) {
    return !P.empty() && std::all_of(P.begin(), P.end(),
                                     [](const TrecVek4Pitch &X) { return Octave_CanDecrease(X.Octave); });
}

bool Pitches_OctaveUp(TVek4Pitches &P) {
    if (!Pitches_CanOctaveUp(P)) return false;
    for (TrecVek4Pitch &X : P)
        Octave_Increase(X.Octave);
    return true;
}

bool Pitches_OctaveDown(TVek4Pitches &P) {
    if (!Pitches_CanOctaveDown(P)) return false;
    for (TrecVek4Pitch &X : P)
        Octave_Decrease(X.Octave);
    return true;
}

TVek4MidiNotes Pitches_ToMidiNotes(const TVek4Pitches &P, int32_t Transpose) {
    TVek4MidiNotes Result;
    Result.reserve(P.size());
    for (const TrecVek4Pitch &X : P)
        Result.push_back(X.IsValid() ? X.ToMidiNote(Transpose) : TVek4MidiNote(0));
    return Result;
}

bool Pitches_HasUnusualAccidental(const TVek4Pitches &P) {
    return std::any_of(P.begin(), P.end(), [](const TrecVek4Pitch &X) { return X.IncludeSharp3(); });
}

void DynArray_Delete(TVek4Pitches &P, int32_t Index, int32_t Count) {
    const int32_t Size = int32_t(P.size());
    if (Index < 0 || Index >= Size) return;
    // A negative or too large Count deletes through to the end. Comparing with Size - Index avoids
    // the overflow that Index + Count could cause.
    const int32_t N = (Count < 0 || Count > Size - Index) ? Size - Index : Count;
    P.erase(P.begin() + Index, P.begin() + Index + N);
}

QString Pitches_ToText(const TVek4Pitches &P) {
    QString S;
    for (const TrecVek4Pitch &X : P)
        S += X.ToABCText();
    return S;
}

// One pitch is written bare and a chord in square brackets; an empty array gives "[]".
QString Pitches_ToABCText(const TVek4Pitches &P) {
    if (Pitches_IsSingle(P)) return P.front().ToABCText();
    return QLatin1Char('[') + Pitches_ToText(P) + QLatin1Char(']');
}

QString Pitches_ToText_Braced(const TVek4Pitches &P) {
    return Braced(Pitches_ToText(P));
}

// Repeats the same {C:...} tag after every pitch, so an empty array gives an empty string rather
// than a lone tag.
QString Pitches_ToTextWithCValue(const TVek4Pitches &P, float Value) {
    const QString CValue = QStringLiteral("{C:") + FloatToFixedText(Value, 3) + QLatin1Char('}');
    QString S;
    for (const TrecVek4Pitch &X : P)
        S += X.ToABCText() + CValue;
    return S;
}
