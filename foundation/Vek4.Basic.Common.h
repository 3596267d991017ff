#pragma once
// The note vocabulary shared by the parser, the symbols, the engine, playback and the dialogs:
// pitches in numbered notation, note lengths, pitches with lengths, pitch arrays (chords and grace
// groups) and the accidental-rewrite setting, each value with its score-text spelling.
//
// Ordinals of every enumeration are stored in files and records: append, never reorder.

#include "MyUtils.SmallVector.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TVek4Digit : uint8_t {
    Digit0, // rest
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    DigitDrum,
    DigitHide,
    DigitUnkown
};

enum TVek4Accidental : uint8_t { ssNone, ssSharp, ssFlat, ssNatural };

enum TVek4Duration : uint8_t {
    sdNone, // counts and is written as a quarter
    sd64th,
    sd32th,
    sd32thDot,
    sd16th,
    sd16thDot,
    sd16thDotDot,
    sd8th,
    sd8thDot,
    sd8thDotDot,
    sd8thDotDotDot,
    sd4th,
    sd4thDot,
    sd4thDotDot,
    sd4thDotDotDot,
    sd2th,
    sd2thDot,
    sd1th,
    sd1thPlus1,
    sd1thPlus2,
    sd1thPlus3,
    sd1thPlus4
};

enum TVek4Articulation : uint8_t {
    mfsaDunYin,
    mfsaZhongYin,
    mfsaBaoChiYin,
    mfsaYanYin,
    mfsaBoYin,
    mfsaDunYin2,
    mfsaBoYin2,
    mfsaChanYin
};

enum TVek4RewriteAccidentMode : uint8_t { ramAllSharp, rmAllFlat, rmCustom };
enum TVek4RewriteAccidentDataItemType : uint8_t { aditNoChange, aditSharp, aditFlat };

// -3..3; 0 is the middle octave, positive above.
using TVek4Octave = int8_t;
// 0..127.
using TVek4MidiNote = uint8_t;
using TVek4MidiNotes = std::vector<TVek4MidiNote>;
using TVek4DurationArray = std::vector<TVek4Duration>;
using TVek4Articulations = std::vector<TVek4Articulation>;
// One item per black-key pair: #1/b2, #2/b3, #4/b5, #5/b6, #6/b7.
using TVek4RewriteAccidentData = std::array<TVek4RewriteAccidentDataItemType, 5>;

// ---------------------------------------------------------------------------------------------
// Single fields

bool Digit_IsDrum(TVek4Digit D);
bool Digit_IsValid(TVek4Digit D);
void Digit_SetToUnknown(TVek4Digit &D);
QString Digit_ToABCText(TVek4Digit D);

// ssNone -> ssSharp -> ssFlat -> ssNatural -> ssNone.
void Accidental_Toggle(TVek4Accidental &A);
QString Accidental_ToABCText(TVek4Accidental A);

bool Octave_CanIncrease(TVek4Octave O);
bool Octave_CanDecrease(TVek4Octave O);
// False and unchanged at the limit of -3..3.
bool Octave_Increase(TVek4Octave &O);
bool Octave_Decrease(TVek4Octave &O);
bool Octave_IsHigh(TVek4Octave O);
int32_t Octave_GetDotCount(TVek4Octave O);
int32_t Octave_GetHighDotCount(TVek4Octave O);
int32_t Octave_GetLowDotCount(TVek4Octave O);
void Octave_GetParts(TVek4Octave O, int32_t &HighDotCount, int32_t &LowDotCount, int32_t &DotCount);
QString Octave_ToABCText(TVek4Octave O);

// Value in quarter notes ("DV").
float Duration_ToDV(TVek4Duration D);
int32_t Duration_GetUnderlineCount(TVek4Duration D);
int32_t Duration_GetDotCount(TVek4Duration D);
int32_t Duration_GetRightLineCount(TVek4Duration D);
void Duration_GetParts(TVek4Duration D, int32_t &UnderlineCount, int32_t &DotCount, int32_t &RightLineCount);
bool Duration_WithUnderline(TVek4Duration D);
bool Duration_WithRightDot(TVek4Duration D);
bool Duration_IsHalfOrLonger(TVek4Duration D);
bool Duration_WithRightDuration(TVek4Duration D);
void Duration_Clear(TVek4Duration &D);
TVek4Duration Duration_FromUnderlineCount(int32_t N);
// The first duration from sd64th on whose value equals Value within 0.001; D is sdNone when none does.
bool Duration_FromDV(TVek4Duration &D, float Value);
int32_t Duration_GetAllCount();
QString Duration_ToABCText(TVek4Duration D);

// Editing steps; each replaces D.
void Duration_AddUnderline(TVek4Duration &D);
void Duration_CycleShorter(TVek4Duration &D);
void Duration_ToggleDot(TVek4Duration &D);
void Duration_AddRightLine(TVek4Duration &D);
void Duration_RemoveUnderlines(TVek4Duration &D);
void Duration_RemoveDots(TVek4Duration &D);
// One step shorter (bPrev) or longer; bDetail walks every duration, else the common ones only.
void Duration_Change(TVek4Duration &D, bool bPrev, bool bDetail);

void DurationArray_Add(TVek4DurationArray &A, TVek4Duration D);
TVek4DurationArray DurationArray_Reverse(const TVek4DurationArray &A);
// A := sd64th .. sd1thPlus4 in order.
void DurationArray_FillAll(TVek4DurationArray &A);
bool DurationArray_AllSame(const TVek4DurationArray &A, TVek4Duration &D);

void Articulations_Add(TVek4Articulations &A, TVek4Articulation X);
int32_t Articulations_IndexOf(const TVek4Articulations &A, TVek4Articulation X);

// ---------------------------------------------------------------------------------------------
// Records

struct TrecVek4DrumPitch {
    bool bUseCoreFont = false;
    QChar DrumChar; // U+0000 is the plain X mark

    void Initiallize(QChar ADrumChar, bool AbUseCoreFont);
    void InitiallizeToX();
    void InitiallizeToSmallX();
    void SetToDefault();
    bool IsValid() const;
    bool IsX() const;
    // Step the character within U+0000..U+FFFF.
    bool NextChar();
    bool PrevChar();
    // bWithX: led by the mark, "x" for the core font and "X" otherwise.
    QString ToABCText(bool bWithX) const;
};

// A default-constructed pitch is all zero (a rest), as records inside objects and arrays start.
struct TrecVek4Pitch {
    TVek4Digit Digit = Digit0;
    TVek4Accidental Accidental = ssNone;
    TVek4Octave Octave = 0;
    TrecVek4DrumPitch DrumPitch; // meaningful only for DigitDrum

    void Initialize_ToNormalPitch(TVek4Digit ADigit, TVek4Octave AOctave, TVek4Accidental AAccidental);
    // AAccidental: -1 flat, 1 sharp, 2 natural, anything else none.
    void Initialize_ToNormalPitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental);
    void Initialize_ToDrumPitch(QChar APitchChar, bool AbUseCoreFont);
    void Initialize_ToRest();
    void SetToDefault();
    void SetToInvalid();

    bool IsValid() const;
    bool IsDrum() const;
    bool IsCharDrum() const;
    bool IsHighTune() const;
    bool WithAccidental() const;
    TrecVek4Pitch RemoveAccidental() const;
    // The spellings that sound like a neighbouring natural.
    bool IsSharp3() const;
    bool IsSharp7() const;
    bool IsFlat1() const;
    bool IsFlat4() const;
    bool IncludeSharp3() const;

    // Middle 1 is 60; a rest 0 and a drum 127 whatever the transposition; wraps modulo 256.
    TVek4MidiNote ToMidiNote(int32_t Transpose) const;
    // Spelled with sharps. False for 0 (made a rest), 127 (made the X drum) and outside 24..107
    // (unchanged).
    bool FromMidiNote(int32_t Value);

    // Order by MIDI number; enharmonic spellings are equal.
    bool operator==(const TrecVek4Pitch &APitch) const;
    bool operator>(const TrecVek4Pitch &APitch) const;
    // -1, 0, 1; at equal MIDI numbers the spelling decides.
    int32_t CompareTo(const TrecVek4Pitch &APitch) const;
    bool IsSamePitchTo_AccidentalWithinMeasure(const TrecVek4Pitch &Another) const;

    bool Transpose(int32_t Offset, bool bSemitone);
    bool Transpose_Semitone(int32_t Offset);
    bool Transpose_Natural(int32_t Offset, bool bKeepAccidental);
    bool Adjust_Natural_1th_Up();
    bool Adjust_Natural_1th_Down();
    bool DrumPitch_NextChar();
    bool DrumPitch_PrevChar();

    // This pitch, spelled against C as it stands on a staff, in numbered notation for a key of
    // SharpCount sharps (1..7) or flats (-1..-7); movable do when bConvertToShouDiao.
    TrecVek4Pitch StaffToJP(int32_t SharpCount, bool bConvertToShouDiao) const;

    QString ToABCText() const;
};

// A single note or a two-note chord keeps its pitches inline: one array per note record, made and
// copied for every note of every build, then costs no allocation.
using TVek4Pitches = TKtSmallVector<TrecVek4Pitch, 2>;

struct TrecVek4MusicPureNote {
    TrecVek4Pitch Pitch;
    TVek4Duration Duration = sdNone;

    void Initialize(const TrecVek4Pitch &APitch, TVek4Duration ADuration);
    void Initialize_ToDrumNote(QChar ADrumChar, bool AUseCoreFont, TVek4Duration ADuration);
    // AAccidental as in TrecVek4Pitch::Initialize_ToNormalPitch.
    void SetPitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental);
    void SetPitch(const TrecVek4Pitch &APitch);
    void SetDuration(TVek4Duration ADuration);
    TVek4Duration GetDuration() const;
    void SetToDefault();

    bool IsDrum() const;
    bool IsHighTune() const;
    bool WithAccidental() const;
    int32_t GetUnderlineCount() const;
    int32_t GetRightDotCount() const;
    int32_t GetRightLineCount() const;
    bool WithUnderline() const;
    bool WithRightDot() const;
    bool WithRightLine() const;
    bool WithRightDuration() const;

    QString ToABCText(bool bWithDaKuoHao) const;
};

struct TrecVek4RewriteAccidentAttr {
    TVek4RewriteAccidentMode Mode = ramAllSharp;
    TVek4RewriteAccidentData Data{};

    static void GetDataFromModeForRewriteAddident(TVek4RewriteAccidentMode AMode,
                                                  TVek4RewriteAccidentData &Data);
    void SetToDefault();
};

// ---------------------------------------------------------------------------------------------
// Pitch arrays (chords, grace groups). Pitches are equal when their MIDI numbers are.

int32_t Pitches_IndexOf(const TVek4Pitches &P, const TrecVek4Pitch &X);
int32_t Pitches_FindDuplicate(const TVek4Pitches &P);
// Of equal pitches the last one remains.
bool Pitches_RemoveDuplicates(TVek4Pitches &P);
// By MIDI number; the order of equal pitches is not kept.
void Pitches_Sort(TVek4Pitches &P, bool bReverse);
// False when either is empty.
bool Pitches_IsEqual(const TVek4Pitches &A, const TVek4Pitches &B);
bool Pitches_IsSingle(const TVek4Pitches &P);
bool Pitches_CanOctaveUp(const TVek4Pitches &P);
bool Pitches_CanOctaveDown(const TVek4Pitches &P);
// All pitches move or none does.
bool Pitches_OctaveUp(TVek4Pitches &P);
bool Pitches_OctaveDown(TVek4Pitches &P);
// 0 for an invalid pitch.
TVek4MidiNotes Pitches_ToMidiNotes(const TVek4Pitches &P, int32_t Transpose);
bool Pitches_HasUnusualAccidental(const TVek4Pitches &P);
// Count < 0 deletes to the end; clipped to the array; nothing when Index lies outside.
void DynArray_Delete(TVek4Pitches &P, int32_t Index, int32_t Count);

QString Pitches_ToText(const TVek4Pitches &P);
// One pitch as it is, any other count inside "[" and "]".
QString Pitches_ToABCText(const TVek4Pitches &P);
QString Pitches_ToText_Braced(const TVek4Pitches &P);
// Every pitch followed by the same control value "{C:%.3f}".
QString Pitches_ToTextWithCValue(const TVek4Pitches &P, float Value);
