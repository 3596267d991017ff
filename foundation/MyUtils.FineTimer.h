#pragma once
// A profiling stopwatch with named timing points: four timers of up to 255 points each, points that enter and
// exit nested sections, and a report of the time between points and of every section.

#include <QString>
#include <QStringList>
#include <cstdint>

enum TKtFineTimerItemType : uint8_t { titNormal, titEnter, titExit };

struct TKtFineTimerItem {
    TKtFineTimerItemType aType = titNormal;
    int64_t AtTime = 0;
    QString ID;
    QString CalcInfo_Result;
    int32_t CalcInfo_Deepth = 0;
    bool CalcInfo_bDeepthIsProcessed = false;

    void SetToDefault() { *this = TKtFineTimerItem(); }
    bool TypeIsNormal() const { return aType == titNormal; }
    bool TypeIsEnter() const { return aType == titEnter; }
    bool TypeIsExit() const { return aType == titExit; }
};

namespace TKtFineTimer {

inline constexpr int32_t TimerCount = 4;
inline constexpr int32_t MaxPointCount = 255;

// Timing on; the timer's report is emptied and its points reset; point 0 gets the current counter.
void Start(int32_t TimerIndex);
// Records the next point while timing is on; points beyond the 255th are ignored.
void Pause(int32_t TimerIndex, const QString &Hint, TKtFineTimerItemType AType = titNormal);
void Pause_Enter(int32_t TimerIndex, const QString &Hint);
void Pause_Exit(int32_t TimerIndex, const QString &Hint);
// Timing off (for all timers); builds the timer's report: line 0 the total, line i point i.
void Stop(int32_t TimerIndex);
bool IsTiming();
QStringList Report(int32_t TimerIndex);

// The counter the points read, and its ticks per second (a steady nanosecond clock unless replaced, as tests
// do to get exact times). Null puts the steady clock back.
using TCounterSource = int64_t (*)();
void SetCounterSource(TCounterSource ASource, int64_t AFrequency);

} // namespace TKtFineTimer
