#pragma once
// The records of two windows the main window's shell commands open: the speed-entry window, which records
// notes played on the PC keyboard against a steady tap, and the lyric-lock-mode dialog.

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Meter.h"

#include <QString>

#include <cstdint>

// The grid the played notes are moved onto: chosen from the playing, or an eighth, sixteenth or 32nd.
enum TResolutionMode : uint8_t { rmAuto, rm8th, rm16th, rm32th };

struct TrecVek4Info_SpeedEntryByPlay {
    TrecVek4Meter Meter;
    bool bHalfBeatPerTap = false;
    TResolutionMode Resoluation = rmAuto;
    // What was recorded, as score text of the ".Voice" section; empty when nothing was.
    QString ABCText;

    // 4/4, one beat a tap, the automatic grid, nothing recorded.
    void SetToDefault() { *this = TrecVek4Info_SpeedEntryByPlay(); }
};

struct TrecVek4FormInfo_SelectLyricLockMode {
    TVek4LyricLockMode Value = llmAuto;
};
