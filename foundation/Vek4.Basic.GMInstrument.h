#pragma once
// Names of the 128 General MIDI programs as the instrument pickers and part settings show them.

#include <QString>

#include <cstdint>

constexpr int32_t GMInstrument_Count = 128;

// The display name of program 0..127; with bWithNumber led by "#" and the 1-based number ("#1 钢琴").
// Empty outside 0..127.
QString GetGMInstrumentName(int32_t ProgramNumber, bool bWithNumber);
// The General MIDI Level 1 name of program 0..127 ("Acoustic Grand Piano"); empty outside.
QString GetGMInstrumentName_English(int32_t ProgramNumber);
