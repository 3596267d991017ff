#pragma once
// The musical clock: from a time source it counts scaled time (the speed ratio applied, pauses
// left out) and elapsed measures at a tempo and meter that may change while it runs, and calls
// named notifications on every tick, on a new measure, beat, sixteenth or second, after a period
// of real time, or when a given measure or beat is reached. It can also sound clicks of its own.
// Ticks come every TimerInterval ms from a main-thread timer.

#include "KtTimer.h"
#include "MidiGloable.h"
#include "Vek4.Platform.TimeSource.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

enum TMetronomeNotifyEvent : uint8_t {
    mneNewTimer,
    mneNewMeasure,
    mneNewBeat,
    mneNew16thBeat,
    mneNewSecond,
    mneNewTime, // never raised
    mneNewRealTime,
    mneAtMeasure,
    mneAtBeat
};
using TMetronomeNotifyFilter = TKtEnumSet<TMetronomeNotifyEvent, uint16_t>;

class TMetronome;

// The clock passes its own time, measures and meter, and 0 for both parameters. Setting
// DeleteThisNotify removes the entry after the call.
using TMetronomeNotifyProc = std::function<void(TMetronome *Sender, TMetronomeNotifyFilter EventType,
                                                float TimeEscaped, float MeasureEscaped, TTact Tact,
                                                int32_t Param1, int32_t Param2, bool &DeleteThisNotify)>;
using TProc_MetronomeNoteOn = std::function<void(uint8_t Channel, uint8_t Note, uint8_t Velocity)>;
using TProc_MetronomeNoteOff = std::function<void(uint8_t Channel, uint8_t Note)>;
using TOnNewBeatAndNewSecondProc =
    std::function<void(TMetronome *Sender, TMetronomeNotifyFilter EventType, int32_t NewMeasure,
                       int32_t NewBeat, int32_t NewSecond)>;

struct TMetronomeNotify {
    static constexpr int32_t MaxNameLength = 60;

    QString Name;           // unique key, at most MaxNameLength characters
    bool PeriodFlag = true; // false: removed after its first call
    TMetronomeNotifyFilter EventFilter;
    TMetronomeNotifyProc NotifyProc;
    // The measure for mneAtMeasure, the beat for mneAtBeat, the period in ms for mneNewRealTime.
    int32_t Value = 0;
    // Real time (ms) of the last call, for mneNewRealTime.
    int32_t AtTimeWhenLastNotify = 0;
};

// The click sound every new clock starts with.
struct TMetronomeNoteParam {
    int32_t Channel = 9;
    int32_t FirstNote_NoteIndex = 77;
    int32_t FirstNote_Velocity = 127;
    int32_t FirstNote_Duration = 100; // ms
    int32_t OtherNote_NoteIndex = 76;
    int32_t OtherNote_Velocity = 127;
    int32_t OtherNote_Duration = 100; // ms
};

class TMetronome {
public:
    // ATimeSource: milliseconds of a monotonic clock (the system's when empty). bManualTicks: no
    // timer runs; the owner calls DoTick.
    explicit TMetronome(TKtTimeSource ATimeSource = {}, bool bManualTicks = false);
    ~TMetronome();
    TMetronome(const TMetronome &) = delete;
    TMetronome &operator=(const TMetronome &) = delete;

    float GetTempo() const { return FTempo; }
    void SetTempo(float Value);
    TTact GetTact() const { return FTact; }
    void SetTact(TTact Value);
    float GetSpeedRatio() const { return FSpeedRatio; }
    void SetSpeedRatio(float Value);
    int32_t GetTimerInterval() const { return FTimerInterval; }
    // Ignored while the timer runs.
    void SetTimerInterval(int32_t Value);

    float TimeEscaped() const { return FTimeEscaped; }
    // The scaled time at this moment of the time source, between ticks too (TimeEscaped is the last
    // tick's); the last tick's while stopped, paused or before the first tick.
    float GetTimeEscapedNow() const;
    float MeasureEscaped() const { return FMeasureEscaped; }
    int32_t RealTimeEscaped() const { return FRealTimeEscaped; }

    bool GetStart() const { return FStart; }
    void SetStart(bool Value);
    bool GetPause() const { return FPause; }
    void SetPause(bool Value);
    bool GetMetronomeOn() const { return FMetronomeOn; }
    void SetMetronomeOn(bool Value);

    // Continues from a position; the caller disables and re-enables the timer around it.
    void StartFrom(float aTempo, TTact aTact, float aTimeEscaped, float aMeasureEscaped);

    // Value: the measure of mneAtMeasure or the beat of mneAtBeat.
    bool AddNotify_Period_Normal(const QString &Name, TMetronomeNotifyFilter NotifyFilter,
                                 TMetronomeNotifyProc NotifyProc, int32_t Value = 0);
    bool AddNotify_OneShot_RealTime(const QString &Name, int32_t TimeValue, TMetronomeNotifyProc NotifyProc);
    // Both leave an empty slot, so the indexes of the other entries stay; deleting the last entry
    // stops a running clock.
    bool DeleteNotify(int32_t NotifyIndex);
    bool DeleteNotify(const QString &NotifyName);
    void ClearEventList();
    int32_t IndexOfNotify(const QString &NotifyName) const;
    int32_t NotifyCount() const;

    float GetTimeEscaped(double CurrTickCount) const;
    float GetMeasureEscaped(float aCurrTimeEscaped) const;
    static float GetMeasuresPerMsFromTempoAndTact(float Tempo, TTact Tact);
    static float GetCurrMeasuresFromLastTempoAndTactStatus(float CurrTimeEscaped,
                                                           float LastChangeForTempoOrTact_TimeEscaped,
                                                           float LastChangeForTempoOrTact_Measure,
                                                           float CurrTempo, TTact CurrTact);
    static void GetBeatAnd16thBeatFromMeasureAndTact(float aMeasure, TTact aTact, int32_t &aBeat,
                                                     int32_t &a16thBeat);
    int32_t GetBeatNumFromMeasure(float aMeasure) const;

    // The time-source milliseconds at which the scaled time reaches aTimeEscaped, as things stand
    // (speed ratio and pauses so far).
    double GetTickCountFromTimeEscaped(float aTimeEscaped) const;

    void EnableHighTimer() { FTimer.SetEnabled(true); }
    void DisableHighTimer() { FTimer.SetEnabled(false); }
    bool HighTimerEnabled() const { return FTimer.Enabled(); }

    // One tick: what the timer runs every TimerInterval ms.
    void DoTick();

    bool NoSound = true;
    std::function<void()> OnStart;
    std::function<void()> OnStop;
    // Pause, speed ratio or position changed: whatever was worked out ahead from the clock's time
    // no longer holds.
    std::function<void()> OnTimeBaseChange;
    TProc_MetronomeNoteOn Proc_MetronomeNoteOn;
    TProc_MetronomeNoteOff Proc_MetronomeNoteOff;
    TOnNewBeatAndNewSecondProc OnNewBeatAndNewSecondProc;
    TMetronomeNoteParam MetronomeNoteParam;

private:
    void ResetStatus();
    void DeleteSlot(size_t Index);
    void CompactSlots();
    void ClickNoteOn(int32_t Note, int32_t Velocity);
    void ClickNoteOff(int32_t Note);
    void OnMetronomeNoteOn(TMetronomeNotifyFilter EventType);
    void OnMetronomeNoteOff();
    void TimeBaseChanged();

    TKtTimeSource FTimeSource;
    TKtHiTimer FTimer;
    float FTempo = 120;
    TTact FTact;
    float FSpeedRatio = 1;
    int32_t FTimerInterval = 5;
    bool FStart = false;
    bool FPause = false;
    bool FMetronomeOn = false;

    bool FFirstTick = false;
    double FPrevTick = 0;
    double FPausedTotal = 0;
    double FTickCount_NoPause = 0;
    double FStartTick = 0;
    double AtTickWhenLastSpeedRatioChange = 0;
    float AtTimeWhenLastSpeedRatioChange = 0;
    float AtTimeWhenLastTempoOrTactChange = 0;
    float AtMeasureWhenLastTempoOrTactChange = 0;
    float FTimeEscaped = 0;
    float FMeasureEscaped = 0;
    int32_t FRealTimeEscaped = 0;
    int32_t FLastSecond = -1, FLastMeasure = -1, FLastBeat = -1, FLast16th = -1;
    int32_t FCurrBeat = 0;

    std::vector<std::unique_ptr<TMetronomeNotify>> FNotifies;
    // Entries deleted during a tick live until the tick ends: their callback may still be running.
    std::vector<std::unique_ptr<TMetronomeNotify>> FDeleted;
    int32_t FTickDepth = 0;
};
