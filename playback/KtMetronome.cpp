/*
 * Turns timer ticks into a musical position and calls registered entries when a second, measure,
 * beat or sixteenth begins. Each tick reads the time source, subtracts the paused time, scales by
 * the speed ratio to get the escaped time, and converts that to measures. Both conversions are
 * linear from an anchor, the point where speed, tempo or tact last changed, so setters must move
 * the anchor before storing the new value. The built-in click is itself a pair of entries in the
 * same list.
 */
#include "KtMetronome.h"

#include <cmath>

namespace {
const QString NotifyName_MetronomeNoteOn = QStringLiteral("Metronome_NoteOn");
const QString NotifyName_MetronomeNoteOff = QStringLiteral("Metronome_NoteOff");

// Cuts toward zero, so -0.5 gives 0. The value must fit in 32 bits.
int32_t TruncToInt(double V) {
    return int32_t(std::trunc(V));
}
} // namespace

// An empty time source is replaced by the system clock. The timer stays disabled until
// SetStart(true).
TMetronome::TMetronome(TKtTimeSource ATimeSource, bool bManualTicks)
    : FTimeSource(ATimeSource ? std::move(ATimeSource) : TimeSource_System()), FTimer(5, bManualTicks) {
    FTimer.TimerRes = 1;
    FTimer.OnTimer = [this] { DoTick(); };
    FTimer.SetEnabled(false);
    const double Now = FTimeSource();
    FPrevTick = FStartTick = FTickCount_NoPause = AtTickWhenLastSpeedRatioChange = Now;
}

TMetronome::~TMetronome() {
    // The timer's handler captures this, so the timer is stopped and the handler removed before
    // the members go away.
    FTimer.SetEnabled(false);
    FTimer.OnTimer = nullptr;
    ClearEventList();
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

float TMetronome::GetTimeEscaped(double CurrTickCount) const {
    // CurrTickCount must already have the paused time taken out. With the anchor at tick 1000 and
    // time 0 and a ratio of 2, tick 1500 gives 1000 ms.
    return float((CurrTickCount - AtTickWhenLastSpeedRatioChange) * double(FSpeedRatio) +
                 double(AtTimeWhenLastSpeedRatioChange));
}

float TMetronome::GetTimeEscapedNow() const {
    // While stopped, paused or waiting for the first tick the clock is not advancing, so the last
    // computed value stands.
    if (!FStart || FPause || FFirstTick) return FTimeEscaped;
    return GetTimeEscaped(FTimeSource() - FPausedTotal);
}

float TMetronome::GetMeasuresPerMsFromTempoAndTact(float Tempo, TTact Tact) {
    // Tempo counts quarter notes per minute. A tact of 6 over 8 has 3 quarters, so at tempo 120 a
    // measure lasts 1500 ms. A zero in the tact gives rate 0, and the measure stands still instead
    // of dividing by zero.
    const double QuartersPerMeasure = Tact.FenMu == 0 ? 0.0 : Tact.FenZi * 4.0 / Tact.FenMu;
    if (QuartersPerMeasure <= 0) return 0;
    return float(double(Tempo) / 60000.0 / QuartersPerMeasure);
}

float TMetronome::GetCurrMeasuresFromLastTempoAndTactStatus(float CurrTimeEscaped,
                                                            float LastChangeForTempoOrTact_TimeEscaped,
                                                            float LastChangeForTempoOrTact_Measure,
                                                            float CurrTempo, TTact CurrTact) {
    const double PerMs = GetMeasuresPerMsFromTempoAndTact(CurrTempo, CurrTact);
    return float(PerMs * (double(CurrTimeEscaped) - double(LastChangeForTempoOrTact_TimeEscaped)) +
                 double(LastChangeForTempoOrTact_Measure));
}

float TMetronome::GetMeasureEscaped(float aCurrTimeEscaped) const {
    return GetCurrMeasuresFromLastTempoAndTactStatus(aCurrTimeEscaped, AtTimeWhenLastTempoOrTactChange,
                                                     AtMeasureWhenLastTempoOrTactChange, FTempo, FTact);
}

void TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(float aMeasure, TTact aTact, int32_t &aBeat,
                                                      int32_t &a16thBeat) {
    // The fraction of the measure times the beats per measure is the position in beats, counted
    // from 0. Measure 2.625 in 4/4 gives 2.5: beat 2, sixteenth 2. The "sixteenth" is a quarter of
    // a beat, whatever note value the beat has.
    const float X = float((double(aMeasure) - std::trunc(double(aMeasure))) * aTact.FenZi);
    aBeat = TruncToInt(X);
    a16thBeat = TruncToInt(4.0 * double(X)) % 4;
}

int32_t TMetronome::GetBeatNumFromMeasure(float aMeasure) const {
    int32_t Beat = 0, Sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(aMeasure, FTact, Beat, Sixteenth);
    return Beat;
}

double TMetronome::GetTickCountFromTimeEscaped(float aTimeEscaped) const {
    // A ratio of 0 or less cannot be inverted; the current time is returned instead.
    if (FSpeedRatio <= 0) return FTimeSource();
    // The inverse of GetTimeEscaped, with the paused time added back to give a time of the time
    // source. Anchor tick 1000 at time 0, ratio 2 and 300 ms paused put escaped time 1000 at tick
    // 1800.
    return AtTickWhenLastSpeedRatioChange +
           (double(aTimeEscaped) - double(AtTimeWhenLastSpeedRatioChange)) / double(FSpeedRatio) +
           FPausedTotal;
}

// ---------------------------------------------------------------------------------------------
// Properties

void TMetronome::SetTempo(float Value) {
    if (Value == FTempo) return;
    // The change counts from the last tick, not from the moment of the call. The measure must be
    // computed while the old anchor and tempo are still in place. In 4/4 at 120, a change to 60 at
    // 3000 ms anchors measure 1.5, and 5000 ms then gives 2.0 without a jump.
    const float Time = GetTimeEscaped(FTickCount_NoPause);
    AtMeasureWhenLastTempoOrTactChange = GetMeasureEscaped(Time);
    AtTimeWhenLastTempoOrTactChange = Time;
    FTempo = Value;
}

void TMetronome::SetTact(TTact Value) {
    if (Value == FTact) return;
    const float Time = GetTimeEscaped(FTickCount_NoPause);
    // The measure keeps its fraction across the change, so the beat number can move: measure 0.5
    // is beat 2 in 4/4 but beat 1 in 3/4.
    AtMeasureWhenLastTempoOrTactChange = GetMeasureEscaped(Time);
    AtTimeWhenLastTempoOrTactChange = Time;
    FTact = Value;
}

void TMetronome::SetSpeedRatio(float Value) {
    if (Value == FSpeedRatio) return;
    // The time reached at the old ratio is fixed first, then its tick; reversing these two lines
    // would measure from the new anchor and lose the time since the old one.
    AtTimeWhenLastSpeedRatioChange = GetTimeEscaped(FTickCount_NoPause);
    AtTickWhenLastSpeedRatioChange = FTickCount_NoPause;
    FSpeedRatio = Value;
    // Ticks obtained earlier from GetTickCountFromTimeEscaped no longer hold. A new tempo or tact
    // does not alter that mapping and so does not notify.
    TimeBaseChanged();
}

void TMetronome::SetPause(bool Value) {
    if (Value == FPause) return;
    // The timer keeps running during a pause; DoTick uses its ticks to measure how long the pause
    // lasts.
    FPause = Value;
    TimeBaseChanged();
}

void TMetronome::SetTimerInterval(int32_t Value) {
    // A running timer keeps its interval; the request is dropped without notice.
    if (FTimer.Enabled()) return;
    FTimer.SetInterval(Value);
    FTimerInterval = FTimer.Interval();
}

void TMetronome::TimeBaseChanged() {
    if (OnTimeBaseChange) OnTimeBaseChange();
}

// Position, pause and anchors return to zero, while tempo, tact, speed ratio and the registered
// entries are kept.
void TMetronome::ResetStatus() {
    FPause = false;
    FRealTimeEscaped = 0;
    // No position at the start yields -1, so the first tick from zero reports a new second,
    // measure, beat and sixteenth.
    FLastSecond = FLastMeasure = FLastBeat = FLast16th = -1;
    FTimeEscaped = 0;
    FMeasureEscaped = 0;
    AtTimeWhenLastTempoOrTactChange = 0;
    AtMeasureWhenLastTempoOrTactChange = 0;
    AtTimeWhenLastSpeedRatioChange = 0;
    AtTickWhenLastSpeedRatioChange = FTimeSource();
    FTickCount_NoPause = AtTickWhenLastSpeedRatioChange;
    FPausedTotal = 0;
}

void TMetronome::SetStart(bool Value) {
    FTimer.SetEnabled(false);
    if (Value) {
        ResetStatus();
        FStart = true;
        FStartTick = FTimeSource();
        // The first tick sets the tick anchor again, so time spent in OnStart or waiting for the
        // timer is not counted as played.
        FFirstTick = true;
        // Called after the reset and before the timer runs, so a handler can use StartFrom to set
        // another position without it being wiped.
        if (OnStart) OnStart();
        FTimer.SetEnabled(true);
    } else {
        FStart = false;
        ResetStatus();
        if (OnStop) OnStop();
    }
}

// Moves the position and all anchors at once. It does not enable the timer, and SetStart(true)
// resets the position, so that call has to come first.
void TMetronome::StartFrom(float aTempo, TTact aTact, float aTimeEscaped, float aMeasureEscaped) {
    AtTimeWhenLastTempoOrTactChange = aTimeEscaped;
    AtMeasureWhenLastTempoOrTactChange = aMeasureEscaped;
    AtTimeWhenLastSpeedRatioChange = aTimeEscaped;
    AtTickWhenLastSpeedRatioChange = FTickCount_NoPause;
    FTempo = aTempo;
    FTact = aTact;
    FTimeEscaped = aTimeEscaped;
    FMeasureEscaped = aMeasureEscaped;
    // The last-seen values are set to the new position, so a tick there does not report its
    // second, measure or beat as new. Measure 2.25 in 4/4 stores measure 2, beat 1 and sixteenth
    // 0.
    FLastSecond = TruncToInt(double(aTimeEscaped) / 1000.0);
    FLastMeasure = TruncToInt(aMeasureEscaped);
    GetBeatAnd16thBeatFromMeasureAndTact(aMeasureEscaped, aTact, FLastBeat, FLast16th);
    FStart = true;
    TimeBaseChanged();
}

// ---------------------------------------------------------------------------------------------
// Notifications

int32_t TMetronome::IndexOfNotify(const QString &NotifyName) const {
    for (size_t I = 0; I < FNotifies.size(); ++I)
        if (FNotifies[I] && FNotifies[I]->Name == NotifyName) return int32_t(I);
    return -1;
}

// Counts occupied slots; the list may also hold empty ones left by deletions.
int32_t TMetronome::NotifyCount() const {
    int32_t Count = 0;
    for (const auto &N : FNotifies)
        Count += N ? 1 : 0;
    return Count;
}

bool TMetronome::AddNotify_Period_Normal(const QString &Name, TMetronomeNotifyFilter NotifyFilter,
                                         TMetronomeNotifyProc NotifyProc, int32_t Value) {
    // The name is shortened before the lookup, so the duplicate check compares what will be
    // stored. A taken name leaves the existing entry as it is and returns false.
    const QString Key = Name.left(TMetronomeNotify::MaxNameLength);
    if (IndexOfNotify(Key) >= 0) return false;
    auto N = std::make_unique<TMetronomeNotify>();
    N->Name = Key;
    N->PeriodFlag = true;
    N->EventFilter = NotifyFilter;
    N->NotifyProc = std::move(NotifyProc);
    N->Value = Value;
    FNotifies.push_back(std::move(N));
    return true;
}

bool TMetronome::AddNotify_OneShot_RealTime(const QString &Name, int32_t TimeValue,
                                            TMetronomeNotifyProc NotifyProc) {
    const QString Key = Name.left(TMetronomeNotify::MaxNameLength);
    if (IndexOfNotify(Key) >= 0) return false;
    auto N = std::make_unique<TMetronomeNotify>();
    N->Name = Key;
    N->PeriodFlag = false;
    N->EventFilter = {mneNewRealTime};
    N->NotifyProc = std::move(NotifyProc);
    N->Value = TimeValue;
    // The delay is measured in real time since the start, which ignores the speed ratio and runs
    // on through a pause. Added at 1000 with TimeValue 100, the entry is due at the first unpaused
    // tick at 1100 or later.
    N->AtTimeWhenLastNotify = FRealTimeEscaped;
    FNotifies.push_back(std::move(N));
    return true;
}

// Empties the slot without shifting the others, because DoTick may be walking the list by index.
// During a tick the entry is kept in FDeleted, since its own callback may be the one running.
// Removing the last entry stops a running metronome, which also calls OnStop.
void TMetronome::DeleteSlot(size_t Index) {
    if (FTickDepth > 0) FDeleted.push_back(std::move(FNotifies[Index]));
    FNotifies[Index].reset();
    if (FStart && NotifyCount() == 0) SetStart(false);
    CompactSlots();
}

void TMetronome::CompactSlots() {
    // Trailing empty slots go; the indexes of the entries left do not change.
    if (FTickDepth > 0) return;
    while (!FNotifies.empty() && !FNotifies.back())
        FNotifies.pop_back();
}

// An index within the list returns true even when its slot is already empty.
bool TMetronome::DeleteNotify(int32_t NotifyIndex) {
    if (NotifyIndex < 0 || NotifyIndex >= int32_t(FNotifies.size())) return false;
    if (FNotifies[size_t(NotifyIndex)]) DeleteSlot(size_t(NotifyIndex));
    return true;
}

bool TMetronome::DeleteNotify(const QString &NotifyName) {
    const int32_t Index = IndexOfNotify(NotifyName);
    if (Index < 0) return false;
    DeleteSlot(size_t(Index));
    return true;
}

// Unlike deleting the last entry one by one, this leaves the metronome running.
void TMetronome::ClearEventList() {
    for (auto &N : FNotifies)
        if (N && FTickDepth > 0) FDeleted.push_back(std::move(N));
    FNotifies.clear();
}

// ---------------------------------------------------------------------------------------------
// The tick

void TMetronome::DoTick() {
    const double Now = FTimeSource();
    // The clock starts here: the tick anchor becomes now, while the time and measure anchors stay,
    // so a position set by StartFrom is where playback begins.
    if (FFirstTick) {
        FFirstTick = false;
        FPausedTotal = 0;
        FPrevTick = FStartTick = AtTickWhenLastSpeedRatioChange = Now;
        FPause = false;
    }
    FRealTimeEscaped = TruncToInt(Now - FStartTick);
    const double Delta = Now - FPrevTick;
    FPrevTick = Now;
    // Paused ticks add their length to the total and end here, so position and entries stand
    // still. Ticks at 2000, 2005 and 2010 add 5 each time, as FPrevTick has already moved on.
    if (FPause) {
        FPausedTotal += Delta;
        return;
    }
    FTickCount_NoPause = Now - FPausedTotal;
    FTimeEscaped = GetTimeEscaped(FTickCount_NoPause);
    FMeasureEscaped = GetMeasureEscaped(FTimeEscaped);

    const int32_t Second = TruncToInt(double(FTimeEscaped) / 1000.0);
    const int32_t Measure = TruncToInt(FMeasureEscaped);
    int32_t Beat = 0, Sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(FMeasureEscaped, FTact, Beat, Sixteenth);
    FCurrBeat = Beat;

    TMetronomeNotifyFilter Raised{mneNewTimer};
    if (Second != FLastSecond) Raised.Include(mneNewSecond);
    // A new measure is also a new beat even if the beat number is unchanged, as in 1/4, where it
    // is 0 throughout.
    if (Measure != FLastMeasure) {
        Raised.Include(mneNewMeasure);
        Raised.Include(mneNewBeat);
    }
    if (Beat != FLastBeat) Raised.Include(mneNewBeat);
    if (Sixteenth != FLast16th) Raised.Include(mneNew16thBeat);

    // While the depth is above 0, deleted entries stay alive in FDeleted. That protects the
    // running callback and keeps its address from being reused, which the pointer comparison in
    // StillThere relies on.
    ++FTickDepth;
    // The count is taken beforehand, so an entry appended behind the others waits for the next
    // tick. The second loop condition covers a callback that clears the list.
    const size_t Count = FNotifies.size();
    for (size_t I = 0; I < Count && I < FNotifies.size(); ++I) {
        TMetronomeNotify *Entry = FNotifies[I].get();
        if (Entry == nullptr || !Entry->NotifyProc) continue;
        bool Delete = false;
        auto Call = [&](TMetronomeNotifyFilter Events) {
            Entry->NotifyProc(this, Events, FTimeEscaped, FMeasureEscaped, FTact, 0, 0, Delete);
        };
        // A callback may delete its own entry or others; the slot tells whether it still exists.
        auto StillThere = [&] { return I < FNotifies.size() && FNotifies[I].get() == Entry; };
        // The branches exclude each other: on a new beat, an entry waiting for a beat is tested
        // for that alone, even if its filter holds other events. Value counts beats from 0, and
        // the entry is removed after its call whatever its PeriodFlag.
        if (Raised.Has(mneNewBeat) && Entry->EventFilter.Has(mneAtBeat)) {
            if (Beat == Entry->Value) {
                Call({mneAtBeat});
                if (StillThere()) DeleteSlot(I);
            }
        } else if (Raised.Has(mneNewMeasure) && Entry->EventFilter.Has(mneAtMeasure)) {
            // The tick falls slightly after the bar line, so rounding finds the measure just
            // entered: 4.002 gives 4.
            if (int32_t(std::nearbyint(FMeasureEscaped)) == Entry->Value) {
                Call({mneAtMeasure});
                if (StillThere()) DeleteSlot(I);
            }
        } else if (Entry->EventFilter.Has(mneNewRealTime)) {
            // Real time goes back to 0 on a restart. The absolute difference lets an entry stamped
            // 5000 with Value 100 fire at once instead of waiting until 5100.
            if (std::abs(FRealTimeEscaped - Entry->AtTimeWhenLastNotify) >= Entry->Value) {
                Call({mneNewRealTime});
                if (StillThere()) {
                    Entry->AtTimeWhenLastNotify = FRealTimeEscaped;
                    if (Delete || !Entry->PeriodFlag) DeleteSlot(I);
                }
            }
        } else if (const TMetronomeNotifyFilter Shared = Entry->EventFilter & Raised; !Shared.IsEmpty()) {
            // The callback receives only those events that were raised and that its filter asks
            // for. mneNewTimer is raised on every tick that is not paused.
            Call(Shared);
            if (StillThere() && (Delete || !Entry->PeriodFlag)) DeleteSlot(I);
        }
    }
    --FTickDepth;
    // If a callback caused a nested tick, only the outermost one frees the entries and trims the
    // list.
    if (FTickDepth == 0) {
        FDeleted.clear();
        CompactSlots();
    }

    FLastSecond = Second;
    FLastMeasure = Measure;
    FLastBeat = Beat;
    FLast16th = Sixteenth;
}

// ---------------------------------------------------------------------------------------------
// Own clicks

void TMetronome::ClickNoteOn(int32_t Note, int32_t Velocity) {
    if (!NoSound && Proc_MetronomeNoteOn)
        Proc_MetronomeNoteOn(uint8_t(MetronomeNoteParam.Channel), uint8_t(Note), uint8_t(Velocity));
}

void TMetronome::ClickNoteOff(int32_t Note) {
    if (!NoSound && Proc_MetronomeNoteOff)
        Proc_MetronomeNoteOff(uint8_t(MetronomeNoteParam.Channel), uint8_t(Note));
}

void TMetronome::SetMetronomeOn(bool Value) {
    if (Value == FMetronomeOn) return;
    FMetronomeOn = Value;
    if (Value) {
        ClickNoteOff(MetronomeNoteParam.FirstNote_NoteIndex);
        ClickNoteOff(MetronomeNoteParam.OtherNote_NoteIndex);
        // The entry also listens for seconds, which make no click but are passed on to
        // OnNewBeatAndNewSecondProc.
        AddNotify_Period_Normal(NotifyName_MetronomeNoteOn, {mneNewBeat, mneNewSecond},
                                [this](TMetronome *, TMetronomeNotifyFilter EventType, float, float, TTact,
                                       int32_t, int32_t, bool &) { OnMetronomeNoteOn(EventType); });
        // A metronome already running keeps its position; the clicks join in at the next beat.
        if (!FStart) SetStart(true);
    } else {
        // If no other entry remains, this deletion also stops the metronome.
        DeleteNotify(NotifyName_MetronomeNoteOn);
        DeleteNotify(NotifyName_MetronomeNoteOff);
        // The pending end of the click may just have been deleted, so both notes are ended here
        // directly.
        ClickNoteOff(MetronomeNoteParam.FirstNote_NoteIndex);
        ClickNoteOff(MetronomeNoteParam.OtherNote_NoteIndex);
    }
}

void TMetronome::OnMetronomeNoteOn(TMetronomeNotifyFilter EventType) {
    if (EventType.Has(mneNewBeat)) {
        // DoTick stores FCurrBeat before it calls the entries, so this is the beat that has just
        // begun.
        const bool First = FCurrBeat == 0;
        const TMetronomeNoteParam &P = MetronomeNoteParam;
        ClickNoteOn(First ? P.FirstNote_NoteIndex : P.OtherNote_NoteIndex,
                    First ? P.FirstNote_Velocity : P.OtherNote_Velocity);
        // While the previous click's end is pending no second one is added (the name is taken):
        // the pending one ends whichever click sounds then.
        AddNotify_OneShot_RealTime(NotifyName_MetronomeNoteOff,
                                   First ? P.FirstNote_Duration : P.OtherNote_Duration,
                                   [this](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t,
                                          int32_t, bool &) { OnMetronomeNoteOff(); });
    }
    // Runs for new seconds too, with or without a beat. The measure is cut to its whole number,
    // while the seconds are rounded to the nearest.
    if (OnNewBeatAndNewSecondProc)
        OnNewBeatAndNewSecondProc(this, EventType, TruncToInt(FMeasureEscaped), FCurrBeat,
                                  int32_t(std::nearbyint(double(FTimeEscaped) / 1000.0)));
}

void TMetronome::OnMetronomeNoteOff() {
    ClickNoteOff(FCurrBeat != 0 ? MetronomeNoteParam.OtherNote_NoteIndex
                                : MetronomeNoteParam.FirstNote_NoteIndex);
}
