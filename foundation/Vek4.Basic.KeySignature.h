#pragma once
// Keys as the title block, key changes and playback share them, and a key with its meters.

#include "Vek4.Basic.Meter.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TrecVek4KeySignature {
    int32_t MainKey = 0;          // 0..6 = C, D, E, F, G, A, B; -1 invalid
    int32_t Accidental = 0;       // negative flat, 0 none, positive sharp
    bool bWithOneIs = false;      // written with a "1=" style prefix
    int32_t DigitWithinOneIs = 1; // the digit of that prefix, 1..7

    void SetToDefault() { *this = TrecVek4KeySignature(); }
    void SetToInvalid() {
        MainKey = -1;
        Accidental = 0;
        bWithOneIs = false;
        DigitWithinOneIs = 0;
    }
    bool IsValid() const { return MainKey >= 0 && MainKey <= 6; }
    // The prefix fields are not compared.
    bool SameWith(const TrecVek4KeySignature &Another) const {
        return MainKey == Another.MainKey && Accidental == Another.Accidental;
    }
    // Sets MainKey and Accidental from the semitone class of AKey (0 is C), spelled with sharps for
    // C# and F# and with flats for Eb, Ab and Bb; a negative class (AKey < -60) changes nothing.
    void FromKey12(int32_t AKey);
    // The semitone offset from C in -2..9 (B is -1, A# and Bb -2); 0 for an invalid key.
    int32_t ToKey12() const;
    // "1=bE", "5=D", "bB"; empty for an invalid key. bWithDaKuoHao wraps it in braces.
    QString ToABCString(bool bWithDaKuoHao) const;
};

using TVek4Meters = std::vector<TrecVek4Meter>;

struct TrecVek4KeyAndMeters {
    TrecVek4KeySignature Key;
    TVek4Meters Meters;

    void SetToDefault() {
        Key.SetToDefault();
        Meters.clear();
    }
    void SetToInvalid() {
        Key.SetToInvalid();
        Meters.clear();
    }
    // At least one of the meters is valid.
    bool MetersIsValid() const;
};
