#pragma once
// The recorder of played notes: it collects timed key events (note on, note off, a tapped beat, the end),
// places the notes in measures by the taps, keeps one voice, moves it onto a grid and writes it as score
// text of the ".Voice" section (digits with underlines, dots, dashes, arcs for ties and bar lines).
//
// Taps carry the time: the first tap is the first beat of the first measure, each further tap one beat
// (or half a beat) later, and the stop one beat after the last tap. Between two taps the tempo is steady,
// so a note's place in measures follows from its time by the tap map.

#include "Vek4.FormInfo.ShellDialogs.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum TMidiRecordEventType : uint8_t {
    mretInvalid, // dropped by the conversion
    mretNoteOn,
    mretNoteOff,
    mretManualTap,
    mretEnd,
    mretTempoChange,
    mretKeyChange,
    mretMeterChange,
    mretPatchChange,
    mretMidiShortMsg
};

// One recorded event. Only the fields of its kind mean anything.
struct TrecMidiRecordEvent {
    float AtTime_ms = 0;
    // Measures from the start: 0 while taps are recorded, filled by the conversion.
    float AtTime_Measure = 0;
    TMidiRecordEventType AType = mretInvalid;
    uint8_t ch_NoteOn = 0;
    uint8_t note_NoteOn = 0;
    uint8_t vel = 0;
    uint8_t ch_NoteOff = 0;
    uint8_t note_NoteOff = 0;
    float NewTempo = 0;
    int32_t NewKey = 0;
    int32_t NewMeter_FenZi = 0;
    int32_t NewMeter_FenMu = 0;
    uint8_t NewPatch = 0;
    uint8_t Status = 0;
    uint8_t Data1 = 0;
    uint8_t Data2 = 0;
};
using PMidiRecordEvent = TrecMidiRecordEvent *;

// A tapped beat, or the end of the recording, with the tempo up to the next one.
struct TManualTapItem {
    float AtTime_ms = 0;
    float AtTime_Measure = 0;
    float MsPerMeasure_WithinTap = 0;
};

// One note (0 is a rest). Channel 0 is the melody (numeric block), 1 the main keyboard.
struct TrecMidiNoteBufferItem {
    float AtTime_ms = 0;
    float AtTime_Measure = 0;
    int32_t ch = 0;
    int32_t NoteIndex = 0;
    std::vector<int32_t> OtherNotes;
    int32_t Vel = 100;
    float Duration_ms = 0;
    float Duration_Measure = 0;

    void SetToDefault() { *this = TrecMidiNoteBufferItem(); }
};
using PMidiNoteBufferItem = TrecMidiNoteBufferItem *;
using TMidiNoteArray = std::vector<TrecMidiNoteBufferItem>;

// Where positions in measures come from: the taps, or the clock's own measures.
enum TRecordMode : uint8_t { rmManualTap, rmMetronome };

struct TrecMidiRecordEventBuffer {
    float InitTempo = 100; // beats a minute; the taps' conversion does not read it
    int32_t InitMeter_FenZi = 2;
    int32_t InitMeter_FenMu = 4;
    std::array<uint8_t, 16> InitPatches{};
    std::vector<TrecMidiRecordEvent> Events;
    TRecordMode RecordMode = rmManualTap;
    bool bHalfBeatPerTap = false;
    std::vector<TManualTapItem> ManualTapItemArray;
    TResolutionMode ResolutionMode = rmAuto;
    TMidiNoteArray NoteArray_Raw;
    TMidiNoteArray NoteArray_Monoed;
    TMidiNoteArray NoteArray_Quantified;

    // Tempo 100, 2/4, no programs, nothing recorded; the record mode, taps per beat and grid stay.
    void SetToDefault();
    void Clear();
    bool IsEmpty() const { return Events.empty(); }
    bool NoteArray_IsEmpty_Raw() const { return NoteArray_Raw.empty(); }

    void AddEvent(const TrecMidiRecordEvent &APEvent);
    void AddEvent_NoteOn(float AtTime_ms, float AtTime_Measure, int32_t ch, int32_t note, int32_t vel);
    void AddEvent_NoteOff(float AtTime_ms, float AtTime_Measure, int32_t ch, int32_t note);
    void AddEvent_ManualTap(float AtTime_ms);
    void AddEvent_End(float AtTime_ms, float AtTime_Measure);

    // 32nds of a beat (one denominator note) and of a measure.
    int32_t Get32thPerBeat() const;
    int32_t Get32thPerMeasure() const;

    // Events to the tap map and the played notes (NoteArray_Raw). Nothing without 3 taps and 3 notes.
    void ConvertToMidiNoteBuffer();
    // Through the tap map.
    float GetMeasureFromMs(float AtTime_ms) const;
    float GetMsFromMeasure(float AtTime_Measure) const;
    float GetMsPerMeasure(float AtTime_Measure) const;

    // One voice of the melody channel: each kept note lasts until the next kept note starts; notes that
    // start within 80 ms of a kept one are dropped.
    void NoteArray_Mono(const TMidiNoteArray &NoteArray_Source, TMidiNoteArray &NoteArray_Dest) const;
    // The grid at a position: in 32nds (chosen from the tempo there), and in measures.
    int32_t NoteArray_AutoCalcQuantifyResolution_32th(float AtTime_Measure) const;
    float NoteArray_GetResolution_Measure(float AtTime_Measure) const;
    // Starts and ends moved onto the grid; notes left shorter than a hundredth of a measure go.
    void NoteArray_Quantify(const TMidiNoteArray &NoteArray_Source, TMidiNoteArray &NoteArray_Dest) const;
    static void NoteArray_AddItem(TMidiNoteArray &AArray, const TrecMidiNoteBufferItem &APItem);
    void NoteArray_AddItem_Raw(const TrecMidiNoteBufferItem &APItem);

    // The whole conversion: raw notes, one voice, the grid.
    void Process();
    // The quantised voice as score text, a line break after every fourth bar line; empty without notes.
    QString NoteArray_ToString() const;

private:
    void ConvertByTaps();
    void ConvertByClock();
    void AppendRawNotes();
    // The last tap-map item not after the position (the first when all are after it); the map not empty.
    const TManualTapItem *TapItemAtMeasure(float AtTime_Measure) const;
};

// The note's digit with accidental and octave marks ("'" up, "," down; middle C is "1"); "0" for the
// rest, empty from 128 on.
QString MidiRecorder_PitchToText(int32_t note);
// A note of ALength 32nds (1..32) as written, tied pieces repeating the pitch; bWrapTie ties them by arcs.
QString MidiRecorder_NoteDurationToText(int32_t note, int32_t ALength, bool bWrapTie);
// Arcs over the notes of a text of several notes: "(" before each note but the last, ")" after each but
// the first.
QString MidiRecorder_WrapTie(const QString &AText);
// A note of length L starting at P in a measure of M 32nds with beats of B, split at bar lines and beats,
// with separators after beats ("  ") and measures ("  |  "); the pieces of a note are tied.
QString MidiRecorder_SplitNoteToText(int32_t note, int32_t L, int32_t P, int32_t M, int32_t B);
// A line break (CR LF) after every N-th bar line.
QString MidiRecorder_BreakLinesEveryNBars(const QString &AText, int32_t N);
// Grid x the nearest whole number of grids (halves to even).
float MidiRecorder_RoundToGrid(float Grid, float Value);
// The grid in 32nds for a 32nd note lasting Value ms against Reference ms: 1, 2 or 4.
int32_t MidiRecorder_ResolutionFromRatio(float Value, float Reference);

// The recorded text as it goes in at a place whose meter is AMeterAtCaret: a recording in another meter
// begins with its meter. Nothing recorded stays nothing.
QString MidiRecorder_TextAtMeter(const QString &AText, const TrecVek4Meter &AMeter,
                                 const TrecVek4Meter &AMeterAtCaret);

// One recorded event written as text, appended: "MS tap", "MS on NOTE [main]", "MS off NOTE [main]" or
// "MS end" (MS: clock ms; "main": the main keyboard's channel 1, else the melody's channel 0). Blank lines
// and lines starting with "#" append nothing. Empty, or why the line cannot be read.
QString MidiRecorder_ReadEventLine(const QString &ALine, TrecMidiRecordEventBuffer &ARecorder);

// The recording of the speed-entry window: it outlives the window, a start clears it.
TrecMidiRecordEventBuffer &GlobalMidiRecordEventBuffer();
