/*
 * Checks meters, measures them in quarter notes, picks the beat unit for beaming and lists the
 * built-in meters. GetDurationForDVGroup makes the beaming decision; the DurationForDVGroupIs
 * tests and GetUCDV only translate its result, so a new rule belongs there. The picker functions
 * share one table, whose order fixes the indices that FromIndex and IndexOf exchange.
 */
#include "Vek4.Basic.Meter.h"

#include "MyUtils.Range.h"
#include "Vek4.Basic.OptionHooks.h"

#include <cmath>

// ---------------------------------------------------------------------------------------------
// TTact

float TTact::Get4thPerBeat() const {
    if (FenMu == 0) return 0.0f;
    return 4.0f / float(FenMu);
}

float TTact::Get4thPerMeasure() const {
    if (FenMu == 0) return 0.0f;
    return float(FenZi) * 4.0f / float(FenMu);
}

// ---------------------------------------------------------------------------------------------
// TrecVek4Meter

namespace {

// Entry 0 is the free meter.
constexpr TrecVek4Meter BuiltInMeters[Meter_BuiltInCount] = {
    {0, 4}, {1, 2}, {2, 2}, {3, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4},
    {7, 4}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}, {12, 8},
};

QString FractionText(int32_t FenZi, int32_t FenMu) {
    return QString::number(FenZi) + QLatin1Char('/') + QString::number(FenMu);
}

} // namespace

void TrecVek4Meter::Check() {
    if (!IsValid()) SetToDefault();
}

// FenZi 0 passes as the free meter, while a FenMu above 9 does not: Check turns 4/16 into 4/4.
bool TrecVek4Meter::IsValid() const {
    return FenZi >= 0 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9;
}

bool TrecVek4Meter::IsValidAndNonFreeBeat() const {
    return FenZi >= 1 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9;
}

float TrecVek4Meter::GetFullDV() const {
    if (FenZi <= 0 || FenMu <= 0) return 0.0f;
    return float(FenZi) / float(FenMu) * 4.0f;
}

float TrecVek4Meter::GetDVPerBeat() const {
    return FenMu == 8 ? 0.5f : 1.0f;
}

// 6/8 gives 1.5, 5/8 gives 0.5, and 3/8 follows an option read on each call, so its result can
// change while the meter does not. A meter not over 8, such as 2/2, gives 1.
float TrecVek4Meter::GetDurationForDVGroup() const {
    if (FenMu != 8) return 1.0f;
    switch (FenZi) {
    case 6:
    case 9:
    case 12:
        return 1.5f;
    case 3:
        return OptionHook_UCDVIs4thDotForMeter38().Get() ? 1.5f : 0.5f;
    default:
        return 0.5f;
    }
}

bool TrecVek4Meter::DurationForDVGroupIs4th() const {
    return Math_IsEqual(GetDurationForDVGroup(), 1.0f, 0.01f);
}

bool TrecVek4Meter::DurationForDVGroupIs8th() const {
    return Math_IsEqual(GetDurationForDVGroup(), 0.5f, 0.01f);
}

bool TrecVek4Meter::DurationForDVGroupIs4thDot() const {
    return Math_IsEqual(GetDurationForDVGroup(), 1.5f, 0.01f);
}

TVek4UCDV TrecVek4Meter::GetUCDV() const {
    if (DurationForDVGroupIs4thDot()) return dvgiuc4thDot;
    if (DurationForDVGroupIs8th()) return dvgiuc8th;
    return dvgiuc4th;
}

TTact TrecVek4Meter::ToTact() const {
    // The free meter has FenZi 0 and would otherwise give playback a measure of length zero.
    if (IsFreeBeat()) return TTact::Create(1, 4);
    return TTact::Create(FenZi, FenMu);
}

QString TrecVek4Meter::ToABCString(bool bWithDaKuoHao) const {
    const QString S = FractionText(FenZi, FenMu);
    return bWithDaKuoHao ? QLatin1Char('{') + S + QLatin1Char('}') : S;
}

QStringList TrecVek4Meter::AllMetersList() {
    QStringList Result;
    Result.reserve(Meter_BuiltInCount);
    for (const TrecVek4Meter &M : BuiltInMeters)
        Result.append(M.IsFreeBeat() ? QStringLiteral("散板") : FractionText(M.FenZi, M.FenMu));
    return Result;
}

TrecVek4Meter TrecVek4Meter::FromIndex(int32_t AIndex) {
    // 0/0 fails IsValid, so callers can tell a bad index from the free meter 0/4 at index 0.
    if (AIndex < 0 || AIndex >= Meter_BuiltInCount) return Create(0, 0);
    return BuiltInMeters[AIndex];
}

int32_t TrecVek4Meter::IndexOf(int32_t AFenZi, int32_t AFenMu) {
    for (int32_t I = 0; I < Meter_BuiltInCount; ++I)
        if (BuiltInMeters[I].FenZi == AFenZi && BuiltInMeters[I].FenMu == AFenMu) return I;
    return -1;
}

// The free meter is found by its picker text only: "0/4" gives -1 here, though IndexOf(0, 4) gives
// 0.
int32_t TrecVek4Meter::IndexOf(const QString &AText) {
    return int32_t(AllMetersList().indexOf(AText));
}
