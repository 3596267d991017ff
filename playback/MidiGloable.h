#pragma once
// Small MIDI vocabulary shared by the output device, the event buffer, the clock and the player.
// TTact, the meter as playback counts it, comes with the meters.

#include "Vek4.Basic.Meter.h"

#include <cstdint>
#include <initializer_list>

enum TMidiSystemMode : uint8_t { msmWindows, msmGM, msmXG, msmGS };

struct TPatch {
    uint8_t Bank_MSB = 0;
    uint8_t Bank_LSB = 0;
    uint8_t ProgramNum = 0;

    bool operator==(const TPatch &) const = default;
};

// A set of an enumeration whose members are bit numbers of Bits.
template <typename TEnum, typename TBits> struct TKtEnumSet {
    TBits Bits = 0;

    constexpr TKtEnumSet() = default;
    constexpr TKtEnumSet(std::initializer_list<TEnum> Members) {
        for (TEnum M : Members)
            Include(M);
    }
    constexpr bool Has(TEnum M) const { return (Bits >> unsigned(M)) & 1u; }
    constexpr void Include(TEnum M) { Bits = TBits(Bits | (TBits(1) << unsigned(M))); }
    constexpr void Exclude(TEnum M) { Bits = TBits(Bits & ~(TBits(1) << unsigned(M))); }
    constexpr bool IsEmpty() const { return Bits == 0; }
    constexpr TKtEnumSet operator&(TKtEnumSet O) const { return FromBits(TBits(Bits & O.Bits)); }
    constexpr TKtEnumSet operator|(TKtEnumSet O) const { return FromBits(TBits(Bits | O.Bits)); }
    constexpr bool operator==(const TKtEnumSet &) const = default;
    static constexpr TKtEnumSet FromBits(TBits B) {
        TKtEnumSet S;
        S.Bits = B;
        return S;
    }
};

// Parts 0 to 8 play on channels 0 to 8, parts 9 to 14 on channels 10 to 15; channel 9 is the
// percussion channel. -1 for every other part index: its notes are not played.
int32_t GetMidiChannelFromPartIndex(int32_t APartIndex);

constexpr int32_t MidiPercussionChannel = 9;
