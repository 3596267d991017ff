#pragma once
// The records of the dialogs that change every note of a selection at once: a transposition in
// semitones, the re-spelling of notes typed as if in C for a staff key, the note style and colour, and
// the drum syllables that replace notes (or are typed at the caret), and one drum character of an outside
// font.

#include "Vek4.Basic.Meter.h"
#include "Vek4.Basic.Position.h"

#include <QString>

#include <cstdint>

struct TrecVek4FormInfo_Transpose {
    int32_t Offset = 0; // semitones, -12 to 12
    int32_t OldKey = 0; // the key in force as a semitone from C, 0 to 11

    void SetToDefault() { *this = TrecVek4FormInfo_Transpose(); }
};

// The staff key as a count of sharps (1 to 7) or flats (-1 to -7), and movable do (True) or fixed do.
struct TrecVek5FormInfo_StaffToJP {
    int32_t SharpCount = 1;
    bool bConvertToShouDiao = true;
};
void StaffToJPInfo_SetToDefault(TrecVek5FormInfo_StaffToJP &AInfo);
// A count the re-spelling knows: 1 to 7 sharps or flats.
inline bool StaffToJPInfo_IsValid(const TrecVek5FormInfo_StaffToJP &AInfo) {
    return AInfo.SharpCount != 0 && AInfo.SharpCount >= -7 && AInfo.SharpCount <= 7;
}

struct TrecVek5FormInfo_SetNoteStyleAndColorFromSelection {
    bool bForceUseSubStyle = false;
    TVek4NoteSubStyle SubStyleToForceUse = nssNormal;
    uint32_t Color = 0xFF000000u; // ARGB
    bool bAutoColor = true;

    void SetToDefault() { *this = TrecVek5FormInfo_SetNoteStyleAndColorFromSelection(); }
};

struct TrecVek4FormInfo_ChangeNoteToDrum {
    // True types drum syllables at the caret; False turns the selected notes into them.
    bool bInsertChar = false;
    QString Value; // the drum syllable characters
    // The selected notes' score text from the note that starts the beat of the selection's first note,
    // with that first note's place among its notes, the meter in force and its place in eighths within
    // its measure: what the preview draws.
    QString ABCText_Voice;
    int32_t NoteOffset_FullBeat = 0;
    TrecVek4Meter InitMeter_FullBeat = TrecVek4Meter::Create(0, 0);
    int32_t InitBeatPos_8thCount_FullBeat = 0;

    void SetToDefault() { *this = TrecVek4FormInfo_ChangeNoteToDrum(); }
};

// One drum syllable character of an outside font; U+0000 for none.
struct TrecVek5FormInfo_InputDrumChar {
    QChar Value;
};
void InputDrumCharInfo_SetToDefault(TrecVek5FormInfo_InputDrumChar &AInfo);
