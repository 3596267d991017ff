/*
 * Drives OnTimer from a QTimer that is created only when first needed. Changes to the enabled
 * state or the interval go through Rebuild, which stops the timer and starts it again if it should
 * run; timeouts and manual calls meet in Tick.
 */
#include "KtTimer.h"

#include <QDebug>
#include <QTimer>

#include <exception>

TKtHiTimer::TKtHiTimer(int32_t AInterval, bool AbManual) : FInterval(AInterval), FManual(AbManual) {
    if (FInterval < MinInterval || FInterval > MaxInterval) FInterval = 1000;
}

TKtHiTimer::~TKtHiTimer() {
    OnTimer = nullptr;
    if (FTimer) FTimer->stop();
}

void TKtHiTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    Rebuild();
}

void TKtHiTimer::SetInterval(int32_t Value) {
    if (Value < MinInterval || Value > MaxInterval) Value = 1000;
    // An unchanged interval returns early, so the running period is not restarted.
    if (Value == FInterval) return;
    FInterval = Value;
    Rebuild();
}

void TKtHiTimer::Rebuild() {
    if (FTimer) FTimer->stop();
    if (FManual || !FEnabled || FInterval == 0) return;
    if (!FTimer) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Tick(); });
    }
    FTimer->start(FInterval);
}

void TKtHiTimer::Tick() {
    if (FInTick || !OnTimer) return;
    // Clears the flag on every way out; if it stayed set, all later ticks would be dropped.
    struct Guard {
        bool &Flag;
        explicit Guard(bool &F) : Flag(F) { Flag = true; }
        ~Guard() { Flag = false; }
    } InTick(FInTick);
    // An event handler of the loop must not let an exception escape; the tick reports it instead.
    try {
        OnTimer();
    } catch (const std::exception &E) {
        qCritical("Timer tick failed: %s", E.what());
    } catch (...) {
        qCritical("Timer tick failed");
    }
}
