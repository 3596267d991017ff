/*
 * Records time points for a set of timers and turns them into text reports, indented by enter and
 * exit points. Starting clears a timer and takes its zero time, each pause adds a point, and
 * stopping computes the report, which can be read until that timer starts again. The timers share
 * one timing flag, tick source and frequency, so stopping one ends recording for all.
 */
#include "MyUtils.FineTimer.h"

#include "MyUtils.Format.h"

#include <QElapsedTimer>
#include <array>

namespace TKtFineTimer {

namespace {

struct TTimer {
    int32_t Count = 0;
    // Slot 0 holds the start; the points follow from 1 up to MaxPointCount.
    std::array<TKtFineTimerItem, MaxPointCount + 2> Items;
    QStringList Report;
};

struct TState {
    bool bTiming = false;
    std::array<TTimer, TimerCount> Timers;
    TCounterSource Source = nullptr;
    int64_t Frequency = 1000000000;
};

TState &State() {
    static TState s;
    return s;
}

// Counts from its first call, so only differences between two readings mean anything.
int64_t SteadyNanoseconds() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.nsecsElapsed();
}

int64_t Now() {
    const TState &s = State();
    return s.Source ? s.Source() : SteadyNanoseconds();
}

bool ValidIndex(int32_t TimerIndex) {
    return TimerIndex >= 0 && TimerIndex < TimerCount;
}

// 2,500,000 ticks at the default frequency come to 2.5 ms.
QString Ms(int64_t ATicks) {
    return FloatToFixedText(double(ATicks) / double(State().Frequency) * 1000.0, 2) + QStringLiteral("ms, ");
}

} // namespace

void SetCounterSource(TCounterSource ASource, int64_t AFrequency) {
    TState &s = State();
    s.Source = ASource;
    // Without a source the ticks are nanoseconds, whatever frequency was passed; a frequency of 0
    // or less would spoil the division in Ms.
    s.Frequency = (ASource && AFrequency > 0) ? AFrequency : 1000000000;
}

void Start(int32_t TimerIndex) {
    if (!ValidIndex(TimerIndex)) return;
    TState &s = State();
    s.bTiming = true;
    TTimer &t = s.Timers[TimerIndex];
    t.Report.clear();
    for (TKtFineTimerItem &item : t.Items)
        item.SetToDefault();
    t.Count = 0;
    // Read last, so that clearing the items is not timed.
    t.Items[0].AtTime = Now();
}

void Pause(int32_t TimerIndex, const QString &Hint, TKtFineTimerItemType AType) {
    TState &s = State();
    if (!s.bTiming || !ValidIndex(TimerIndex)) return;
    TTimer &t = s.Timers[TimerIndex];
    // Points beyond the limit are dropped.
    if (t.Count >= MaxPointCount) return;
    ++t.Count;
    TKtFineTimerItem &item = t.Items[t.Count];
    item.aType = AType;
    item.AtTime = Now();
    item.ID = Hint;
    // Enter, normal point, exit get depths 1, 1, 0; Stop later lifts the exit to the 1 of its
    // enter.
    item.CalcInfo_Deepth = t.Items[t.Count - 1].CalcInfo_Deepth + (AType == titEnter  ? 1
                                                                   : AType == titExit ? -1
                                                                                      : 0);
}

void Pause_Enter(int32_t TimerIndex, const QString &Hint) {
    Pause(TimerIndex, Hint, titEnter);
}
void Pause_Exit(int32_t TimerIndex, const QString &Hint) {
    Pause(TimerIndex, Hint, titExit);
}

bool IsTiming() {
    return State().bTiming;
}

void Stop(int32_t TimerIndex) {
    TState &s = State();
    if (!s.bTiming || !ValidIndex(TimerIndex)) return;
    s.bTiming = false;
    TTimer &t = s.Timers[TimerIndex];
    auto &items = t.Items;
    const int32_t n = t.Count + 1;

    // Pair every exit point with the nearest unpaired enter point before it; the exit takes its depth.
    bool paired = true;
    // Each pass pairs the earliest open exit, then starts over, so inner pairs close first. With
    // enters at 1 and 2 and exits at 3 and 4, exit 3 takes enter 2 (depth 2) and exit 4 takes
    // enter 1 (depth 1).
    while (paired) {
        paired = false;
        for (int32_t i = 1; i < n && !paired; ++i) {
            if (!items[i].TypeIsExit() || items[i].CalcInfo_bDeepthIsProcessed) continue;
            for (int32_t j = i - 1; j >= 1; --j) {
                if (items[j].TypeIsEnter() && !items[j].CalcInfo_bDeepthIsProcessed) {
                    items[i].CalcInfo_Deepth = items[j].CalcInfo_Deepth;
                    items[i].CalcInfo_bDeepthIsProcessed = items[j].CalcInfo_bDeepthIsProcessed = true;
                    paired = true;
                    break;
                }
            }
        }
    }

    t.Report.clear();
    t.Report << QStringLiteral("TotalTime=") + Ms(items[n - 1].AtTime - items[0].AtTime);
    for (int32_t i = 1; i < n; ++i) {
        TKtFineTimerItem &item = items[i];
        const QString name = item.ID.isEmpty() ? QString::number(i) + u'#' : item.ID;
        // An exit without an enter can have depth -1, which must not give a negative width.
        const QString indent(2 * std::max(0, item.CalcInfo_Deepth), u' ');
        const QString step = u'=' + Ms(item.AtTime - items[i - 1].AtTime);
        if (item.TypeIsNormal()) {
            item.CalcInfo_Result = indent + name + step;
        } else {
            item.CalcInfo_Result = indent + name;
            if (item.TypeIsExit()) {
                for (int32_t j = i - 1; j >= 1; --j) {
                    if (items[j].TypeIsEnter() && items[j].CalcInfo_Deepth == item.CalcInfo_Deepth) {
                        items[j].CalcInfo_Result += u'=' + Ms(item.AtTime - items[j].AtTime);
                        t.Report[j] = items[j].CalcInfo_Result;
                        break;
                    }
                }
            }
        }
        t.Report << item.CalcInfo_Result;
    }
}

QStringList Report(int32_t TimerIndex) {
    return ValidIndex(TimerIndex) ? State().Timers[TimerIndex].Report : QStringList();
}

} // namespace TKtFineTimer
