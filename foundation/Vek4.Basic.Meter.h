#pragma once
// Time signatures: the meter as the score text and the symbols carry it, its playback form, the
// built-in list the meter pickers offer, and the beat unit by which notes are beamed.

#include "Vek4.DVGroup.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// A meter as playback counts it.
struct TTact {
    int32_t FenZi = 4;
    int32_t FenMu = 4;

    static TTact Create(int32_t aFenZi, int32_t aFenMu) { return {aFenZi, aFenMu}; }
    void Initialize(int32_t aFenZi, int32_t aFenMu) {
        FenZi = aFenZi;
        FenMu = aFenMu;
    }
    void SetToDefault() { *this = TTact(); }
    // In quarter notes; 0 for a zero denominator.
    float Get4thPerBeat() const;
    float Get4thPerMeasure() const;

    friend bool operator==(const TTact &A, const TTact &B) {
        return A.FenZi == B.FenZi && A.FenMu == B.FenMu;
    }
};

constexpr int32_t Meter_BuiltInCount = 20;

struct TrecVek4Meter {
    int32_t FenZi = 4; // 0 is a free meter
    int32_t FenMu = 4;

    static TrecVek4Meter Create(int32_t AFenZi, int32_t AFenMu) { return {AFenZi, AFenMu}; }
    void Initialize(int32_t AFenZi, int32_t AFenMu) {
        FenZi = AFenZi;
        FenMu = AFenMu;
    }
    void SetToDefault() { Initialize(4, 4); }
    void SetToInvalid() { Initialize(0, 0); }
    // An invalid meter becomes 4/4.
    void Check();
    // 0..99 over 1..9.
    bool IsValid() const;
    bool IsFreeBeat() const { return FenZi == 0; }
    bool IsValidAndNonFreeBeat() const;
    bool Equal(const TrecVek4Meter &Another) const { return SameWith(Another); }
    bool SameWith(const TrecVek4Meter &Another) const {
        return FenZi == Another.FenZi && FenMu == Another.FenMu;
    }
    bool FenMuIs8() const { return FenMu == 8; }
    // The measure length in quarter notes; 0 when either field is not positive.
    float GetFullDV() const;
    float GetDVPerBeat() const;
    // The beat unit, in quarter notes, by which notes are beamed: 1.5 for compound eighth meters.
    float GetDurationForDVGroup() const;
    bool DurationForDVGroupIs4th() const;
    bool DurationForDVGroupIs8th() const;
    bool DurationForDVGroupIs4thDot() const;
    TVek4UCDV GetUCDV() const;
    // A free meter is played as 1/4.
    TTact ToTact() const;
    // "3/4"; bWithDaKuoHao wraps it in braces.
    QString ToABCString(bool bWithDaKuoHao) const;

    // The built-in meters as the pickers show them: "散板" for the free meter, else "3/4".
    static QStringList AllMetersList();
    // 0/0 outside the list.
    static TrecVek4Meter FromIndex(int32_t AIndex);
    static int32_t IndexOf(int32_t AFenZi, int32_t AFenMu);
    int32_t IndexOf() const { return IndexOf(FenZi, FenMu); }
    // Exact, case-sensitive position in AllMetersList; -1.
    static int32_t IndexOf(const QString &AText);

    friend bool operator==(const TrecVek4Meter &A, const TrecVek4Meter &B) { return A.SameWith(B); }
};
