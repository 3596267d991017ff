#pragma once
// The key-and-tempo finder's record. The finder hands nothing back through it (its results go into the title
// block through the main window's commands while it is open); it is kept so that the finder's entry has the
// shape of every other dialog's.

#include <cstdint>

struct TrecVek4FormInfo_CalcKeyAndTempo {
    int32_t Key = 0;
    float Tempo = 120.0f;

    void SetToDefault() { *this = TrecVek4FormInfo_CalcKeyAndTempo(); }
};
