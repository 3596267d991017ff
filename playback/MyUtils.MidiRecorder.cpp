/*
 * Turns a recorded stream of note-ons, note-offs, taps and a final stop into number-notation text.
 * Events gather in one buffer; Process converts them to raw notes, thins those to one voice and
 * snaps that to a grid, each stage filling its own array for the next. A map of time to measures,
 * built from the taps or from one fixed tempo, links milliseconds to score positions in both
 * directions. NoteArray_ToString reads only the quantified array, so meter, modes and events must
 * be in place and Process must have run before it. The free functions at the end spell pitches,
 * lengths, ties and bar lines, counting in 32nd notes.
 */
#include "MyUtils.MidiRecorder.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace {

// Halves to the even neighbour; clamped so that no value turns into an undefined conversion.
int32_t RoundToInt(double V) {
    // NaN and infinity become 0, because clamp would pass a NaN on to the integer conversion.
    if (!std::isfinite(V)) return 0;
    return int32_t(std::nearbyint(std::clamp(V, -1.0e9, 1.0e9)));
}

// Notes closer than this to a kept note are taken as played together (a chord or a slip).
constexpr float kMonoGap_ms = 80;
// Events longer than this before the first tap were played before the user began.
constexpr float kBeforeFirstTap_ms = 100;
// A first note later than this after the first tap leaves a rest before it.
constexpr float kLeadingRest_ms = 200;
// The 32nd length (ms) against which the automatic grid is chosen.
constexpr float kAutoGridReference_ms = 150;

bool IsNoteOffOf(const TrecMidiRecordEvent &E, int32_t ch, int32_t note) {
    return E.AType == mretNoteOff && E.ch_NoteOff == ch && E.note_NoteOff == note;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Recording

void TrecMidiRecordEventBuffer::SetToDefault() {
    // Only tempo, meter, patches and the recorded data are reset; RecordMode, ResolutionMode and
    // bHalfBeatPerTap keep their values.
    InitTempo = 100;
    InitMeter_FenZi = 2;
    InitMeter_FenMu = 4;
    InitPatches.fill(0);
    Clear();
}

// Drops the events together with everything derived from them, so no note or map item outlives its
// recording; tempo, meter and modes stay.
void TrecMidiRecordEventBuffer::Clear() {
    Events.clear();
    ManualTapItemArray.clear();
    NoteArray_Raw.clear();
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
}

void TrecMidiRecordEventBuffer::AddEvent(const TrecMidiRecordEvent &APEvent) {
    Events.push_back(APEvent);
    // With taps the measure is unknown until the whole tap map exists; ConvertByTaps fills it in
    // later.
    if (RecordMode == rmManualTap) Events.back().AtTime_Measure = 0;
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOn(float AtTime_ms, float AtTime_Measure, int32_t ch,
                                                int32_t note, int32_t vel) {
    TrecMidiRecordEvent E;
    E.AtTime_ms = AtTime_ms;
    E.AtTime_Measure = AtTime_Measure;
    E.AType = mretNoteOn;
    // Channel, note and velocity are narrowed to a byte without a check, so callers must pass
    // values that fit.
    E.ch_NoteOn = uint8_t(ch);
    E.note_NoteOn = uint8_t(note);
    E.vel = uint8_t(vel);
    AddEvent(E);
}

void TrecMidiRecordEventBuffer::AddEvent_NoteOff(float AtTime_ms, float AtTime_Measure, int32_t ch,
                                                 int32_t note) {
    TrecMidiRecordEvent E;
    E.AtTime_ms = AtTime_ms;
    E.AtTime_Measure = AtTime_Measure;
    E.AType = mretNoteOff;
    E.ch_NoteOff = uint8_t(ch);
    E.note_NoteOff = uint8_t(note);
    AddEvent(E);
}

void TrecMidiRecordEventBuffer::AddEvent_ManualTap(float AtTime_ms) {
    TrecMidiRecordEvent E;
    E.AtTime_ms = AtTime_ms;
    E.AType = mretManualTap;
    AddEvent(E);
}

void TrecMidiRecordEventBuffer::AddEvent_End(float AtTime_ms, float AtTime_Measure) {
    TrecMidiRecordEvent E;
    E.AtTime_ms = AtTime_ms;
    E.AtTime_Measure = AtTime_Measure;
    E.AType = mretEnd;
    AddEvent(E);
}

// A beat is one unit of the meter's denominator: 8 for 2/4, 4 for 6/8. A denominator of 0 or less
// gives 0, and so does one above 32 through the integer division; callers test for that before
// dividing.
int32_t TrecMidiRecordEventBuffer::Get32thPerBeat() const {
    return InitMeter_FenMu > 0 ? 32 / InitMeter_FenMu : 0;
}

// Multiplies before dividing so that nothing is lost early: 2/4 gives 2 * 32 / 4 = 16, 6/8 gives
// 24.
int32_t TrecMidiRecordEventBuffer::Get32thPerMeasure() const {
    return InitMeter_FenMu > 0 ? InitMeter_FenZi * 32 / InitMeter_FenMu : 0;
}

// ---------------------------------------------------------------------------------------------------
// Events to notes

void TrecMidiRecordEventBuffer::ConvertToMidiNoteBuffer() {
    // Both arrays are appended to below, so a second conversion without this would double the
    // notes and the map.
    NoteArray_Raw.clear();
    ManualTapItemArray.clear();
    if (Events.empty()) return;
    if (RecordMode == rmManualTap)
        ConvertByTaps();
    else
        ConvertByClock();
}

// Works on Events in place: kinds, times and measures are rewritten, so the recorded times are
// gone afterwards. Every early return leaves the raw notes and the map empty.
void TrecMidiRecordEventBuffer::ConvertByTaps() {
    int32_t NoteOns = 0, Taps = 0, FirstTap = -1;
    for (size_t I = 0; I < Events.size(); ++I) {
        if (Events[I].AType == mretNoteOn) ++NoteOns;
        if (Events[I].AType == mretManualTap) {
            if (FirstTap < 0) FirstTap = int32_t(I);
            ++Taps;
        }
    }
    // Three taps are the least that count as a beat. The numerator is checked here because the tap
    // map divides by it.
    if (Taps < 3 || InitMeter_FenZi <= 0) return;
    const float T0 = Events[size_t(FirstTap)].AtTime_ms;

    // What was played well before the first tap was played before the user began.
    for (auto &E : Events) {
        // Stopping at the first event that is late enough relies on the events being in time
        // order. With the first tap at 1000 ms, an event at 850 is dropped, while one at 950 stays
        // and is moved to 0 ms below.
        if (!(T0 - kBeforeFirstTap_ms > E.AtTime_ms)) break;
        // Keeps the count to the notes that remain, which the minimum of three is tested against.
        if (E.AType == mretNoteOn) --NoteOns;
        // The event is disabled, not erased, so the indexes and the running loop stay valid; later
        // passes look for specific kinds and skip it.
        E.AType = mretInvalid;
    }
    if (NoteOns < 3) return;

    // The first tap is 0 ms, the first beat of the first measure.
    for (auto &E : Events)
        E.AtTime_ms = std::max(0.0f, E.AtTime_ms - T0);

    // The last melody note lasts until the stop.
    int32_t LastEnd = -1;
    for (size_t I = 0; I < Events.size(); ++I)
        if (Events[I].AType == mretEnd) LastEnd = int32_t(I);
    // Walks back from the stop to the nearest channel 0 note-off and moves it to the stop's time.
    // Its place in the array does not change.
    if (LastEnd >= 0) {
        for (int32_t I = LastEnd - 1; I >= 0; --I) {
            TrecMidiRecordEvent &E = Events[size_t(I)];
            if (E.AType == mretNoteOff && E.ch_NoteOff == 0) {
                E.AtTime_ms = Events[size_t(LastEnd)].AtTime_ms;
                E.AtTime_Measure = Events[size_t(LastEnd)].AtTime_Measure;
                break;
            }
        }
    }

    // The tap map: tap j at j beats; the stop counts as one beat after the last tap.
    const float BeatsPerMeasure = float(InitMeter_FenZi) * (bHalfBeatPerTap ? 2.0f : 1.0f);
    // J numbers the map items, so item J lies at J / BeatsPerMeasure. In 2/4 the taps fall at 0,
    // 0.5 and 1 measure; with bHalfBeatPerTap four taps fill the measure, at 0, 0.25, 0.5 and
    // 0.75.
    int32_t J = 0;
    for (const auto &E : Events) {
        if (E.AType != mretManualTap && E.AType != mretEnd) continue;
        TManualTapItem Item;
        Item.AtTime_ms = E.AtTime_ms;
        Item.AtTime_Measure = float(J) / BeatsPerMeasure;
        // The tempo of a stretch is known only when its end arrives, so each item completes the
        // one before it. In 2/4, taps at 0 and 600 ms give 600 / 0.5 = 1200 ms per measure.
        if (J >= 1) {
            TManualTapItem &Prev = ManualTapItemArray.back();
            // Two taps read at one clock time still give a tempo.
            const float Ms = std::max(1.0f, Item.AtTime_ms - Prev.AtTime_ms);
            Prev.MsPerMeasure_WithinTap = Ms / (Item.AtTime_Measure - Prev.AtTime_Measure);
            // Item number Taps is the one after the last tap when the stop closes the recording;
            // nothing follows to measure it by, so it takes over the previous tempo.
            if (J == Taps) Item.MsPerMeasure_WithinTap = Prev.MsPerMeasure_WithinTap;
        }
        // Prev refers into this vector and the push may reallocate it, so the push comes after the
        // last use of Prev.
        ManualTapItemArray.push_back(Item);
        ++J;
    }
    // Without a stop the last tap keeps the tempo before it.
    if (ManualTapItemArray.size() >= 2 && ManualTapItemArray.back().MsPerMeasure_WithinTap == 0)
        ManualTapItemArray.back().MsPerMeasure_WithinTap =
            ManualTapItemArray[ManualTapItemArray.size() - 2].MsPerMeasure_WithinTap;

    // Needs the finished map, with a tempo in its last item too, since events may lie beyond it.
    for (auto &E : Events)
        E.AtTime_Measure = GetMeasureFromMs(E.AtTime_ms);
    AppendRawNotes();
}

void TrecMidiRecordEventBuffer::ConvertByClock() {
    // The clock's own measures stand; one tempo maps them to time.
    TManualTapItem Item;
    // Tempo counts quarters, whatever the meter's unit: 2/4 has 2 quarters in a measure, 6/8 has
    // 3. At tempo 100, a 2/4 measure then lasts 600 * 2 = 1200 ms.
    const float QuartersPerMeasure = InitMeter_FenMu > 0 ? InitMeter_FenZi * 4.0f / InitMeter_FenMu : 0;
    Item.MsPerMeasure_WithinTap = InitTempo > 0 ? 60000.0f / InitTempo * QuartersPerMeasure : 0;
    ManualTapItemArray.push_back(Item);
    AppendRawNotes();
}

// Reads both the time and the measure of each event, so the measures must be settled before the
// call. Notes come out in the order of their note-ons, on all channels.
void TrecMidiRecordEventBuffer::AppendRawNotes() {
    bool bFirstMelodyNote = true;
    for (size_t I = 0; I < Events.size(); ++I) {
        const TrecMidiRecordEvent &E = Events[I];
        if (E.AType != mretNoteOn) continue;
        if (E.ch_NoteOn == 0 && bFirstMelodyNote) {
            bFirstMelodyNote = false;
            // Only the first channel 0 note can get this rest, which reaches from 0 to the note's
            // start; note index 0 stands for a rest when the text is written. A first note at 500
            // ms gets a 500 ms rest, one at 150 ms gets none.
            if (E.AtTime_ms > kLeadingRest_ms) {
                TrecMidiNoteBufferItem Rest;
                Rest.ch = 0;
                Rest.NoteIndex = 0;
                Rest.Vel = E.vel;
                Rest.Duration_ms = E.AtTime_ms;
                Rest.Duration_Measure = E.AtTime_Measure;
                NoteArray_AddItem_Raw(Rest);
            }
        }
        TrecMidiNoteBufferItem Note;
        Note.AtTime_ms = E.AtTime_ms;
        Note.AtTime_Measure = E.AtTime_Measure;
        Note.ch = E.ch_NoteOn;
        Note.NoteIndex = E.note_NoteOn;
        Note.Vel = E.vel;
        // The search starts behind the note-on, so an earlier release of the same pitch cannot end
        // this note. The stop ends whatever is still held; with neither found, the durations keep
        // their initial values.
        for (size_t K = I + 1; K < Events.size(); ++K) {
            const TrecMidiRecordEvent &Later = Events[K];
            if (Later.AType == mretEnd || IsNoteOffOf(Later, E.ch_NoteOn, E.note_NoteOn)) {
                Note.Duration_ms = Later.AtTime_ms - E.AtTime_ms;
                Note.Duration_Measure = Later.AtTime_Measure - E.AtTime_Measure;
                break;
            }
        }
        NoteArray_AddItem_Raw(Note);
    }
}

// ---------------------------------------------------------------------------------------------------
// The tap map

float TrecMidiRecordEventBuffer::GetMeasureFromMs(float AtTime_ms) const {
    // Besides giving 0 for times before the map, this guarantees that upper_bound is past the
    // first item, so stepping back one is valid.
    if (ManualTapItemArray.empty() || AtTime_ms < ManualTapItemArray.front().AtTime_ms) return 0;
    // The last item not after the time (the map is in time order).
    const auto K =
        std::prev(std::upper_bound(ManualTapItemArray.begin(), ManualTapItemArray.end(), AtTime_ms,
                                   [](float T, const TManualTapItem &I) { return T < I.AtTime_ms; }));
    // Without a usable tempo the position stays at the item itself, which avoids a division by
    // zero.
    if (K->MsPerMeasure_WithinTap <= 0) return K->AtTime_Measure;
    // With an item at 600 ms, measure 0.5 and 1200 ms per measure, the time 900 gives 300 / 1200 +
    // 0.5 = 0.75. Times after the last item continue at its tempo.
    return (AtTime_ms - K->AtTime_ms) / K->MsPerMeasure_WithinTap + K->AtTime_Measure;
}

// The map must not be empty. A position before the first item gets the first item; the pointer
// holds only as long as the map is unchanged.
const TManualTapItem *TrecMidiRecordEventBuffer::TapItemAtMeasure(float AtTime_Measure) const {
    const auto K = std::upper_bound(ManualTapItemArray.begin(), ManualTapItemArray.end(), AtTime_Measure,
                                    [](float M, const TManualTapItem &I) { return M < I.AtTime_Measure; });
    return K == ManualTapItemArray.begin() ? &ManualTapItemArray.front() : &*std::prev(K);
}

// The inverse of GetMeasureFromMs: with the item at 600 ms, measure 0.5 and 1200 ms per measure,
// 0.75 gives 0.25 * 1200 + 600 = 900.
float TrecMidiRecordEventBuffer::GetMsFromMeasure(float AtTime_Measure) const {
    if (AtTime_Measure < 0 || ManualTapItemArray.empty()) return 0;
    const TManualTapItem *K = TapItemAtMeasure(AtTime_Measure);
    return (AtTime_Measure - K->AtTime_Measure) * K->MsPerMeasure_WithinTap + K->AtTime_ms;
}

float TrecMidiRecordEventBuffer::GetMsPerMeasure(float AtTime_Measure) const {
    if (ManualTapItemArray.empty()) return 0;
    if (AtTime_Measure <= ManualTapItemArray.front().AtTime_Measure)
        return ManualTapItemArray.front().MsPerMeasure_WithinTap;
    if (AtTime_Measure >= ManualTapItemArray.back().AtTime_Measure)
        return ManualTapItemArray.back().MsPerMeasure_WithinTap;
    return TapItemAtMeasure(AtTime_Measure)->MsPerMeasure_WithinTap;
}

// ---------------------------------------------------------------------------------------------------
// One voice on a grid

void TrecMidiRecordEventBuffer::NoteArray_Mono(const TMidiNoteArray &NoteArray_Source,
                                               TMidiNoteArray &NoteArray_Dest) const {
    // The result is built aside and moved at the end, so source and destination may be the same
    // array.
    TMidiNoteArray Dest;
    const size_t N = NoteArray_Source.size();
    size_t I = 0;
    while (I < N && NoteArray_Source[I].ch != 0)
        ++I;
    while (I < N) {
        TrecMidiNoteBufferItem Current = NoteArray_Source[I];
        size_t Next = I + 1;
        // The gap is measured from the kept note, not from the last one skipped. Channel 0 notes
        // at 0, 50 and 90 ms keep 0 and 90, because 90 is past 0 + 80.
        while (Next < N && (NoteArray_Source[Next].ch != 0 ||
                            NoteArray_Source[Next].AtTime_ms < Current.AtTime_ms + kMonoGap_ms))
            ++Next;
        // The last kept note has no successor to reach to, so it keeps its recorded length.
        if (Next >= N) {
            NoteArray_AddItem(Dest, Current);
            break;
        }
        // Every other note is stretched or cut to end exactly where the next begins, so pauses and
        // overlaps between melody notes disappear.
        Current.Duration_ms = NoteArray_Source[Next].AtTime_ms - Current.AtTime_ms;
        Current.Duration_Measure = NoteArray_Source[Next].AtTime_Measure - Current.AtTime_Measure;
        NoteArray_AddItem(Dest, Current);
        I = Next;
    }
    NoteArray_Dest = std::move(Dest);
}

// Compares the length of a 32nd at this place with the reference. In 2/4 at 1200 ms per measure a
// 32nd lasts 1200 / 16 = 75 ms, half the reference, which gives a grid of 2, that is 16ths.
int32_t TrecMidiRecordEventBuffer::NoteArray_AutoCalcQuantifyResolution_32th(float AtTime_Measure) const {
    const int32_t PerMeasure = Get32thPerMeasure();
    if (PerMeasure <= 0) return 4;
    return MidiRecorder_ResolutionFromRatio(GetMsPerMeasure(AtTime_Measure) / float(PerMeasure),
                                            kAutoGridReference_ms);
}

float TrecMidiRecordEventBuffer::NoteArray_GetResolution_Measure(float AtTime_Measure) const {
    int32_t Grid = 4;
    switch (ResolutionMode) {
    case rm8th:
        Grid = 4;
        break;
    case rm16th:
        Grid = 2;
        break;
    case rm32th:
        Grid = 1;
        break;
    case rmAuto:
        Grid = NoteArray_AutoCalcQuantifyResolution_32th(AtTime_Measure);
        break;
    }
    const int32_t PerMeasure = Get32thPerMeasure();
    // The grid as a part of a measure: 8ths in 2/4 give 4 / 16 = 0.25. Without a valid meter it is
    // 0, which MidiRecorder_RoundToGrid takes as no rounding.
    return PerMeasure > 0 ? float(Grid) / float(PerMeasure) : 0;
}

void TrecMidiRecordEventBuffer::NoteArray_Quantify(const TMidiNoteArray &NoteArray_Source,
                                                   TMidiNoteArray &NoteArray_Dest) const {
    TMidiNoteArray Dest;
    for (TrecMidiNoteBufferItem Note : NoteArray_Source) {
        const float Grid = NoteArray_GetResolution_Measure(Note.AtTime_Measure);
        // Start and end are rounded, not the length, so notes that touch still touch on the same
        // grid. With a grid of 0.125, a note from 0.27 to 0.60 becomes 0.25 to 0.625, a length of
        // 0.375.
        const float S = MidiRecorder_RoundToGrid(Grid, Note.AtTime_Measure);
        const float E = MidiRecorder_RoundToGrid(Grid, Note.AtTime_Measure + Note.Duration_Measure);
        Note.Duration_Measure = E - S;
        Note.AtTime_Measure = S;
        // The times are derived again from the rounded measures through the map, so both
        // descriptions of the note agree.
        Note.AtTime_ms = GetMsFromMeasure(S);
        Note.Duration_ms = GetMsFromMeasure(S + Note.Duration_Measure) - Note.AtTime_ms;
        // A note whose ends fall on the same grid line has no length left and is dropped; the
        // small margin also catches float residue.
        if (Note.Duration_Measure > 0.01f) NoteArray_AddItem(Dest, Note);
    }
    NoteArray_Dest = std::move(Dest);
}

void TrecMidiRecordEventBuffer::NoteArray_AddItem(TMidiNoteArray &AArray,
                                                  const TrecMidiNoteBufferItem &APItem) {
    AArray.push_back(APItem);
}

void TrecMidiRecordEventBuffer::NoteArray_AddItem_Raw(const TrecMidiNoteBufferItem &APItem) {
    NoteArray_AddItem(NoteArray_Raw, APItem);
}

void TrecMidiRecordEventBuffer::Process() {
    // Cleared before the conversion, so that a recording that yields no notes does not leave the
    // previous result behind.
    NoteArray_Monoed.clear();
    NoteArray_Quantified.clear();
    ConvertToMidiNoteBuffer();
    if (NoteArray_Raw.empty()) return;
    NoteArray_Mono(NoteArray_Raw, NoteArray_Monoed);
    NoteArray_Quantify(NoteArray_Monoed, NoteArray_Quantified);
}

QString TrecMidiRecordEventBuffer::NoteArray_ToString() const {
    if (NoteArray_Quantified.empty()) return {};
    const int32_t M = Get32thPerMeasure();
    const int32_t B = Get32thPerBeat();
    // Both serve as divisors when notes are split; the beat is 0 for denominators above 32.
    if (M <= 0 || B <= 0) return {};
    QString Text;
    for (const auto &Note : NoteArray_Quantified) {
        if (Note.ch != 0) continue;
        const int32_t L = RoundToInt(double(M) * Note.Duration_Measure);
        // The place in the measure from the whole position: a start on a bar line read back as
        // 0.99999 measures would otherwise give a place at the measure's end, and the note would vanish.
        const int32_t Pos = RoundToInt(double(M) * Note.AtTime_Measure);
        // The remainder keeps the sign of Pos in C++, so M is added once more to land in 0..M-1.
        // With M = 16, a start at 1.25 measures is Pos 20 and place 4.
        const int32_t P = ((Pos % M) + M) % M;
        Text += MidiRecorder_SplitNoteToText(Note.NoteIndex, L, P, M, B);
    }
    return MidiRecorder_BreakLinesEveryNBars(Text, 4);
}

QString MidiRecorder_TextAtMeter(const QString &AText, const TrecVek4Meter &AMeter,
                                 const TrecVek4Meter &AMeterAtCaret) {
    // The meter is written only when it differs from the one in force at the caret, and never in
    // front of empty text.
    if (AText.isEmpty() || AMeter.Equal(AMeterAtCaret)) return AText;
    return QStringLiteral(" ") + AMeter.ToABCString(false) + QStringLiteral(" ") + AText;
}

// Returns an empty text for success and also for blank and # lines, otherwise the reason for
// refusal; a refused line adds no event. Accepted forms are "1200 on 60", "1200 off 60 main",
// "1500 tap" and "3000 end". The order of times is not checked here.
QString MidiRecorder_ReadEventLine(const QString &ALine, TrecMidiRecordEventBuffer &ARecorder) {
    const QStringList Words = ALine.simplified().split(u' ', Qt::SkipEmptyParts);
    if (Words.isEmpty() || Words[0].startsWith(u'#')) return {};
    bool bTime = false;
    const float Time = Words[0].toFloat(&bTime);
    if (!bTime || !std::isfinite(Time) || Time < 0) return QStringLiteral("no time in ms");
    if (Words.size() < 2) return QStringLiteral("no event");
    const QString &Kind = Words[1];
    const bool bTap = Kind == QStringLiteral("tap");
    if (bTap || Kind == QStringLiteral("end")) {
        if (Words.size() != 2) return QStringLiteral("nothing may follow ") + Kind;
        if (bTap)
            ARecorder.AddEvent_ManualTap(Time);
        else
            ARecorder.AddEvent_End(Time, 0);
        return {};
    }
    const bool bOn = Kind == QStringLiteral("on");
    if (!bOn && Kind != QStringLiteral("off")) return QStringLiteral("unknown event \"%1\"").arg(Kind);
    bool bNote = false;
    // A missing third word leaves bNote false, so it is refused by the same test as a malformed
    // number.
    const int32_t Note = Words.size() >= 3 ? Words[2].toInt(&bNote) : -1;
    if (!bNote || Note < 0 || Note > 127) return QStringLiteral("no note 0..127");
    if (Words.size() > 4 || (Words.size() == 4 && Words[3] != QStringLiteral("main")))
        return QStringLiteral("only \"main\" may follow the note");
    // Lines without "main" go to channel 0, the only one NoteArray_Mono keeps; "main" puts the
    // note on channel 1.
    const int32_t Channel = Words.size() == 4 ? 1 : 0;
    if (bOn)
        ARecorder.AddEvent_NoteOn(Time, 0, Channel, Note, 100);
    else
        ARecorder.AddEvent_NoteOff(Time, 0, Channel, Note);
    return {};
}

TrecMidiRecordEventBuffer &GlobalMidiRecordEventBuffer() {
    // Created at the first call and kept until the program ends; all callers share this one
    // buffer.
    static TrecMidiRecordEventBuffer Buffer;
    return Buffer;
}

// ---------------------------------------------------------------------------------------------------
// Writing

QString MidiRecorder_PitchToText(int32_t note) {
    if (note >= 128 || note < 0) return {};
    if (note == 0) return QStringLiteral("0");
    static const char *const Degrees[12] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7"};
    // Indexed by note / 12, with octave 5 unmarked: 60 gives "1", 72 gives "1'", and 58 gives
    // "#6,".
    static const char *const Octaves[9] = {"", "", ",,,", ",,", ",", "", "'", "''", "'''"};
    QString Text = QString::fromLatin1(Degrees[note % 12]);
    const int32_t Octave = note / 12;
    // Notes up to 127 reach octave 10, beyond this nine-entry table, so the index is checked.
    if (Octave < 9) Text += QString::fromLatin1(Octaves[Octave]);
    return Text;
}

// ALength is in 32nds, 1 to 32, with 8 a quarter; anything outside gives empty text. With bWrapTie
// false the caller gets bare pieces to tie itself.
QString MidiRecorder_NoteDurationToText(int32_t note, int32_t ALength, bool bWrapTie) {
    if (note >= 128 || note < 0 || ALength > 32 || ALength <= 0) return {};
    const QString P = MidiRecorder_PitchToText(note);
    // Long rests are written as separate quarters instead of with dashes: 24 gives "0 0 0".
    if (note == 0 && (ALength == 16 || ALength == 24 || ALength == 32)) {
        QStringList Rests;
        for (int32_t I = 0; I < ALength / 8; ++I)
            Rests << P;
        return Rests.join(u' ');
    }
    // Writes the lengths that fit one symbol; the empty default tells the code below that the
    // length must be composed of several.
    const auto Single = [&P](int32_t Length) -> QString {
        switch (Length) {
        case 1:
            return P + QStringLiteral("___");
        case 2:
            return P + QStringLiteral("__");
        case 3:
            return P + QStringLiteral("__.");
        case 4:
            return P + QStringLiteral("_");
        case 6:
            return P + QStringLiteral("_.");
        case 8:
            return P;
        case 12:
            return P + QStringLiteral(".");
        case 16:
            return P + QStringLiteral("-");
        case 24:
            return P + QStringLiteral("--");
        case 32:
            return P + QStringLiteral("---");
        default:
            return {};
        }
    };
    QString Text = Single(ALength);
    if (Text.isEmpty()) {
        // Binary parts, largest first; a half and a quarter together are one dotted half.
        int32_t Rest = ALength;
        // Taken out first so that 28 becomes 24 + 4, two symbols, instead of 16 + 8 + 4. What is
        // left is below 8, and its set bits are the remaining parts: 5 gives 4 + 1.
        if (Rest >= 24) {
            Text += Single(24);
            Rest -= 24;
        }
        for (int32_t Part = 16; Part >= 1; Part /= 2)
            if (Rest & Part) Text += Single(Part);
    }
    if (bWrapTie && note != 0) Text = MidiRecorder_WrapTie(Text);
    return Text;
}

// Ties each note to the next with overlapping brackets: three notes "111" become "(1(1)1)". Every
// digit counts as a note, so the text must hold no other digits.
QString MidiRecorder_WrapTie(const QString &AText) {
    std::vector<int32_t> Digits;
    for (int32_t I = 0; I < int32_t(AText.size()); ++I)
        if (AText[I] >= u'0' && AText[I] <= u'9') Digits.push_back(I);
    const int32_t J = int32_t(Digits.size());
    if (J <= 1) return AText;
    // Where each note starts (its accidental) and its last written character.
    std::vector<int32_t> Starts(static_cast<size_t>(J)), Lasts(static_cast<size_t>(J));
    for (int32_t K = 0; K < J; ++K) {
        const int32_t D = Digits[size_t(K)];
        // The opening bracket has to stand before the accidental, which belongs to the digit after
        // it.
        const bool bAccidental = D > 0 && (AText[D - 1] == u'#' || AText[D - 1] == u'b');
        Starts[size_t(K)] = bAccidental ? D - 1 : D;
    }
    for (int32_t K = 0; K < J; ++K) {
        const int32_t End = K + 1 < J ? Starts[size_t(K + 1)] : int32_t(AText.size());
        int32_t Last = Digits[size_t(K)];
        // Spaces, brackets and bar lines after a note are passed over, so the closing bracket sits
        // right behind the note: "1  |  1" becomes "(1  |  1)".
        for (int32_t I = Digits[size_t(K)]; I < End; ++I) {
            const QChar C = AText[I];
            if (C != u' ' && C != u'(' && C != u')' && C != u'|') Last = I;
        }
        Lasts[size_t(K)] = Last;
    }
    QString Out;
    // Runs one step past the last character, because the final closing bracket belongs there.
    // Closing brackets are put out before opening ones, so where two ties meet the result reads
    // ")(".
    for (int32_t I = 0; I <= int32_t(AText.size()); ++I) {
        for (int32_t K = 1; K < J; ++K)
            if (Lasts[size_t(K)] + 1 == I) Out += u')';
        for (int32_t K = 0; K + 1 < J; ++K)
            if (Starts[size_t(K)] == I) Out += u'(';
        if (I < int32_t(AText.size())) Out += AText[I];
    }
    return Out;
}

// Cuts a note of L 32nds, starting at place P of a measure of M with beats of B, at bar lines and
// mostly at beats. With note 60, P = 4, L = 16, M = 16 and B = 8, the pieces are 12 up to the bar
// line and 4 after it: "(1.  |  1_)".
QString MidiRecorder_SplitNoteToText(int32_t note, int32_t L, int32_t P, int32_t M, int32_t B) {
    if (!(note < 128 && L > 0 && P >= 0 && P < M) || B <= 0) return {};
    const int32_t End = P + L;
    // An end exactly on a bar line belongs to the measure before it: with M = 16, End 16 gives
    // measure 0 and End 20 gives measure 1. The beat below follows the same rule.
    const int32_t LastMeasure = End / M - (End % M == 0 ? 1 : 0);
    const int32_t LastBeat = End / B - (End % B == 0 ? 1 : 0);
    QString Text;
    while (P < End) {
        int32_t Piece = P / M == LastMeasure ? End - P : (P / M + 1) * M - P;
        // A piece of a half or more that starts on a beat is written as the longest single symbol
        // that fits; the loop then takes up the remainder.
        if (Piece >= 16 && P % B == 0) {
            Piece = Piece >= 32 ? 32 : Piece >= 24 ? 24 : 16;
        } else if (!((Piece == 12 || Piece == 8) && P % 4 == 0)) {
            // Reached unless the piece is a quarter or dotted quarter starting on a multiple of 4,
            // which stays whole across the beat. Everything else stops at the next beat, or at the
            // note's end if that comes first.
            Piece = P / B == LastBeat ? End - P : (P / B + 1) * B - P;
        }
        // Left untied here, because the brackets have to span all pieces and are set once after
        // the loop.
        Text += MidiRecorder_NoteDurationToText(note, Piece, false);
        P += Piece;
        // The bar line is also written when the note ends on it, so the texts of successive notes
        // can simply be joined.
        if (P % M == 0)
            Text += QStringLiteral("  |  ");
        else if (P % B == 0)
            Text += QStringLiteral("  ");
    }
    if (note != 0) Text = MidiRecorder_WrapTie(Text);
    return Text;
}

QString MidiRecorder_BreakLinesEveryNBars(const QString &AText, int32_t N) {
    if (N <= 0) return AText;
    QString Out;
    int32_t Bars = 0;
    for (const QChar C : AText) {
        Out += C;
        // Counts bar marks from the start of the text; the break follows the mark directly, so
        // spaces after it open the next line.
        if (C == u'|' && ++Bars % N == 0) Out += QStringLiteral("\r\n");
    }
    return Out;
}

float MidiRecorder_RoundToGrid(float Grid, float Value) {
    if (Grid <= 0) return Value;
    return Grid * float(RoundToInt(double(Value) / double(Grid)));
}

// The slower the music, the finer the grid: against a reference of 150, 200 gives 1 (32nds), 75
// gives 2 and 60 gives 4. A reference of 0 gives the coarsest grid.
int32_t MidiRecorder_ResolutionFromRatio(float Value, float Reference) {
    const float R = Reference != 0 ? Value / Reference : 0;
    if (R >= 1) return 1;
    if (R >= 0.5f) return 2;
    return 4;
}
