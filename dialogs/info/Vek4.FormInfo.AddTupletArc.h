#pragma once
// The tuplet dialog's record: the selection's score text and the meter in force (for the preview and
// the reference length), and what the user chooses, the tuplet number and the underlines of its notes.

#include "Vek4.Basic.Meter.h"

#include <QString>

#include <cstdint>

struct TrecVek4FormInfo_AddTupletArc {
    TrecVek4Meter Meter;        // 4/4
    int32_t UnderlineCount = 1; // 0 to 4
    int32_t TupletNumber = 3;   // 2 to 32
    QString ABCText;

    void SetToDefault() { *this = TrecVek4FormInfo_AddTupletArc(); }

    friend bool operator==(const TrecVek4FormInfo_AddTupletArc &A, const TrecVek4FormInfo_AddTupletArc &B) {
        return A.Meter.SameWith(B.Meter) && A.UnderlineCount == B.UnderlineCount &&
               A.TupletNumber == B.TupletNumber && A.ABCText == B.ABCText;
    }
};
