#pragma once
// A periodic timer with millisecond resolution whose ticks run on the main thread, between the
// events of its loop: a tick never interrupts an edit, and an edit never interrupts a tick.
// A tick that would start while the previous one still runs (a nested event loop inside OnTimer)
// is dropped.

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

class TKtHiTimer {
public:
    static constexpr int32_t MinInterval = 1;
    static constexpr int32_t MaxInterval = 1000000;

    TKtHiTimer() : TKtHiTimer(1000) {}
    // bManual: the timer never runs by itself; its owner calls Tick (tests drive clocks so).
    explicit TKtHiTimer(int32_t AInterval, bool AbManual = false);
    ~TKtHiTimer();
    TKtHiTimer(const TKtHiTimer &) = delete;
    TKtHiTimer &operator=(const TKtHiTimer &) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int32_t Interval() const { return FInterval; }
    // Outside MinInterval..MaxInterval the interval becomes 1000 ms.
    void SetInterval(int32_t Value);
    bool IsManual() const { return FManual; }

    // Runs OnTimer once, unless a tick is running already.
    void Tick();

    int32_t TimerRes = 1;
    std::function<void()> OnTimer;

private:
    void Rebuild();

    bool FEnabled = false;
    int32_t FInterval;
    bool FManual;
    bool FInTick = false;
    std::unique_ptr<QTimer> FTimer;
};
