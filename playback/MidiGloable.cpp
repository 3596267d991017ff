/*
 * Turns part numbers into MIDI channels, stepping over percussion channel 9.
 */
#include "MidiGloable.h"

int32_t GetMidiChannelFromPartIndex(int32_t APartIndex) {
    if (APartIndex >= 0 && APartIndex <= 8) return APartIndex;
    if (APartIndex >= 9 && APartIndex <= 14) return APartIndex + 1;
    return -1;
}
