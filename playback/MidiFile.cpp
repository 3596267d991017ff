/*
 * Holds a song as timed MIDI events, plays it against the clock and turns it into a standard MIDI
 * file. The Add methods take positions in quarter notes or in milliseconds and append events
 * stamped in milliseconds; Update then sorts and cleans the lists and works out the totals, the
 * starting tempo, meter and key, and the tempo table. TMidiPlay walks the sorted lists from the
 * clock's tick notification, with one position per list, and hands due events to callbacks.
 * TMidiWrite turns milliseconds back into ticks through the same tempo table, so Update has to run
 * between the last Add and either playing or writing.
 */
#include "MidiFile.h"

#include "MyUtils.Format.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
// Round half to even, as every rounding of the tempo map does.
int32_t RoundEven(double V) {
    // Relies on the default rounding mode of the floating-point environment: 2.5 gives 2 and 3.5
    // gives 4.
    return int32_t(std::nearbyint(V));
}

// Order of events at equal times: tempo first, then the other meta events, then channel messages
// that are not notes (a program change sounds before the notes at its time), note-offs, note-ons.
int32_t SortGroup(const TMidiEventType &E) {
    if (E.EventType.Has(metMETA)) return E.EventType.Has(metTEMPO) ? 0 : 1;
    if (E.IsNoteOff()) return 3;
    if (E.IsNoteOn()) return 4;
    return 2;
}

// The sort is stable, so events with equal time and group keep the order they were added in. A
// bank select controller added before its program change therefore stays before it, as both fall
// in group 2.
void SortEvents(std::vector<TMidiEventType> &List) {
    std::stable_sort(List.begin(), List.end(), [](const TMidiEventType &A, const TMidiEventType &B) {
        if (A.time != B.time) return A.time < B.time;
        return SortGroup(A) < SortGroup(B);
    });
}

// The kind is tested before the status byte because the first data byte of a meta event is payload
// and could look like a controller status.
bool IsController(const TMidiEventType &E) {
    return E.EventType.Has(metMIDI) && (E.Data[0] & 0xF0) == 0xB0;
}
bool IsProgram(const TMidiEventType &E) {
    return E.EventType.Has(metMIDI) && (E.Data[0] & 0xF0) == 0xC0;
}

// Only the high four bits choose the kind, the low four being the channel: 0x95 is a note-on for
// channel 5.
TEventType ChannelEventType(uint8_t Status) {
    switch (Status & 0xF0) {
    case 0x80:
        return {metMIDI, metNOTEOFF};
    case 0x90:
        return {metMIDI, metNOTEON};
    case 0xA0:
        return {metMIDI, metKEYAFTERTOUCH};
    case 0xB0:
        return {metMIDI, metCONTROLLER};
    case 0xC0:
        return {metMIDI, metPROGRAM};
    case 0xD0:
        return {metMIDI, metCHANNELAFTERTOUCH};
    case 0xE0:
        return {metMIDI, metPITCHWHEEL};
    default:
        return {metMIDI, metMIDIOTHERS};
    }
}

// The first table is indexed by semitones above C, the second by signature + 7. Sharps count
// positive and flats negative: 2 semitones (D) gives 2 sharps, 3 semitones (E flat) gives -3.
const int32_t SignatureOfTranspose[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
const int32_t TransposeOfSignature[15] = {-1, 6, 1, 8, 3, -2, 5, 0, 7, 2, 9, 4, -1, 6, 1};
} // namespace

int32_t MidiKey_SignatureFromTranspose(int32_t Transpose) {
    // The double modulo brings negative input into 0..11: for -3, (21 % 12 + 12) % 12 is 9, whose
    // signature is 3 sharps. The result is the same for transpositions an octave apart.
    return SignatureOfTranspose[((Transpose + 24) % 12 + 12) % 12];
}

int32_t MidiKey_TransposeFromSignature(int32_t Signature) {
    // A signature byte outside the seven flats to seven sharps would index past the table, so it
    // counts as no transposition.
    if (Signature < -7 || Signature > 7) return 0;
    return TransposeOfSignature[Signature + 7];
}

void TMidiBufferInitStatus::Initialize(int32_t ATranspose, TTact ATact, uint8_t AVoice, float ATempo) {
    Transpose = ATranspose;
    Tact = ATact;
    Voices.fill(AVoice);
    Tempo = ATempo;
}

// n is the last index to set, not a count: n = 3 sets channels 0 to 3. A negative voice, or an
// index beyond the end of AVoices, leaves the voice that channel already had.
void TMidiBufferInitStatus::Initialize(int32_t ATranspose, TTact ATact, int32_t n,
                                       const std::vector<int32_t> &AVoices, float ATempo) {
    Transpose = ATranspose;
    Tact = ATact;
    for (int32_t I = 0; I <= n && I < 16 && I < int32_t(AVoices.size()); ++I)
        if (AVoices[size_t(I)] >= 0) Voices[size_t(I)] = uint8_t(AVoices[size_t(I)]);
    Tempo = ATempo;
}

// ---------------------------------------------------------------------------------------------
// Buffer

TMidiBuffer::TMidiBuffer() {
    ResetTempoTable();
    FChannelFirstNoteTime.fill(-1);
    FChannelEmpty.fill(true);
}

void TMidiBuffer::ResetTempoTable() {
    FTempoTable.fill(TTempoChangeItem());
    FTempoFold = TTempoFold();
}

// Needed when events already folded have moved or changed order; an append at the end of the list
// is handled by FoldNewTempoEvents alone. The fold state is reset together with the table, so the
// walk starts again at the first meta event.
void TMidiBuffer::RebuildTempoTable() {
    FTempoTableStale = false;
    ResetTempoTable();
    FoldNewTempoEvents();
}

// Carries a running tick position from one tempo event to the next: the milliseconds between them
// are converted at the tempo that held in that stretch. At 120 beats a minute, 120 * 480 / 60000
// is 0.96 ticks per ms, so 500 ms later is 480 ticks later.
void TMidiBuffer::FoldNewTempoEvents() {
    // The table follows the tempo events in list order; events added at the end since the last fold extend
    // it exactly as a rebuild from the start would.
    TTempoFold &F = FTempoFold;
    const std::vector<TMidiEventType> &List = TrackEventList.MetaEvent;
    for (; F.EventsSeen < List.size(); ++F.EventsSeen) {
        const TMidiEventType &E = List[F.EventsSeen];
        if (!E.EventType.Has(metTEMPO)) continue;
        const float Tempo = GetTempoFromTempoEvent(E);
        F.Tick = float(double(F.Tick) +
                       double(F.PrevTempo) * 480.0 / 60000.0 * (double(E.time) - double(F.PrevTime)));
        // A full table takes no more entries, so the tempo of the last one stored then holds for
        // the rest of the song when the entries are in order.
        if (F.Used < FTempoTable.size()) {
            const int32_t Tick = RoundEven(F.Tick);
            // A tempo event appended with an earlier time than its predecessor makes the ticks go
            // back. The flags record this, because a binary search over unordered entries would
            // give wrong answers.
            F.bAscending = F.bAscending && Tick >= (F.Used == 0 ? 0 : FTempoTable[F.Used - 1].tick);
            F.bTimeAscending = F.bTimeAscending && (F.Used == 0 || E.time >= FTempoTable[F.Used - 1].time);
            FTempoTable[F.Used++] = {Tick, E.time, Tempo};
        }
        F.PrevTime = E.time;
        F.PrevTempo = Tempo;
    }
}

// Gives the last entry in list order whose key is not greater than AValue, or null when there is
// none. Both searches agree on equal keys: upper_bound steps past all of them and the loop
// overwrites, so of two tempo changes at one place the later one counts. bAscending may be true
// only if the chosen key never decreases over the used entries.
template <class T>
const TTempoChangeItem *TMidiBuffer::LastTempoEntryAtOrBefore(T AValue, T TTempoChangeItem::*AKey,
                                                              bool bAscending) const {
    if (bAscending) {
        const auto End = FTempoTable.begin() + std::ptrdiff_t(FTempoFold.Used);
        const auto After =
            std::upper_bound(FTempoTable.begin(), End, AValue,
                             [&](T V, const TTempoChangeItem &Item) { return V < Item.*AKey; });
        return After != FTempoTable.begin() ? &*(After - 1) : nullptr;
    }
    const TTempoChangeItem *Entry = nullptr;
    for (const TTempoChangeItem &Item : FTempoTable) {
        // Used entries are contiguous from the start, so the first unused one ends the table.
        if (!Item.IsUsed()) break;
        if (Item.*AKey <= AValue) Entry = &Item;
    }
    return Entry;
}

// Goes from quarter notes to ticks at 480 per quarter, then from the governing tempo entry to
// milliseconds. With an entry at tick 960, 1000 ms and tempo 60, position 4 is tick 1920 and gives
// 1000 + 960 * 60000 / 60 / 480 = 3000 ms.
float TMidiBuffer::ConvertAtTime_4th_To_ms(float AtTime_4th) {
    // Every note converts its times, so the table is rebuilt only after the tempo events changed, and
    // only extended when they were added at the end.
    if (FTempoTableStale)
        RebuildTempoTable();
    else
        FoldNewTempoEvents();
    const int32_t Ticks = RoundEven(480.0 * double(AtTime_4th));
    // Found by halving when the ticks only grow.
    const TTempoChangeItem *Entry =
        LastTempoEntryAtOrBefore(Ticks, &TTempoChangeItem::tick, FTempoFold.bAscending);
    // Before the first tempo event the song runs at 120 beats a minute, so 480 ticks last 500 ms.
    if (Entry == nullptr) return float(Ticks * 60000.0 / 120.0 / 480.0);
    return float(double(Entry->time) + (Ticks - Entry->tick) * 60000.0 / double(Entry->tempo) / 480.0);
}

// The inverse of ConvertAtTime_4th_To_ms, but it reads the table as it stands: being const it
// cannot refresh it, so Update has to follow the last tempo change. With the entry at tick 960,
// 1000 ms and tempo 60, 3000 ms gives 960 + 2000 * 60 * 480 / 60000 = 1920.
int32_t TMidiBuffer::ConvertMsToTick(float ATime_ms) const {
    // Every event of a MIDI file asks: found by halving when the entries are also in time order, as a
    // song's tempo changes are.
    const TTempoChangeItem *Entry = LastTempoEntryAtOrBefore(
        ATime_ms, &TTempoChangeItem::time, FTempoFold.bAscending && FTempoFold.bTimeAscending);
    if (Entry == nullptr) return int32_t(std::lround(double(ATime_ms) * 120.0 * 480.0 / 60000.0));
    return int32_t(std::lround(Entry->tick + (double(ATime_ms) - double(Entry->time)) * double(Entry->tempo) *
                                                 480.0 / 60000.0));
}

// Update runs at the end so that the totals, flags and starting values describe the emptied lists
// and not the previous song.
void TMidiBuffer::Clear() {
    TrackEventList = TTrackEventListType();
    MidiFormat = 1;
    TrackCount = 0;
    UnitsPerQuarterNote = 480;
    ResetTempoTable();
    Update();
}

// Appends without sorting; the list is in time order again only after Update. Channels outside
// 0..15 are dropped silently, since the number indexes the list array.
void TMidiBuffer::AddChannelEvent(float At_ms, int32_t Channel, TEventType Type, uint8_t D0, uint8_t D1,
                                  uint8_t D2, int32_t Reserved) {
    if (Channel < 0 || Channel > 15) return;
    TMidiEventType E;
    E.time = At_ms;
    E.EventType = Type;
    E.Data = {D0, D1, D2, 0};
    E.Reserved = Reserved;
    TrackEventList.ChannelEvent[size_t(Channel)].push_back(E);
}

// Does not mark the tempo table stale: a tempo event at the end of the list is picked up by the
// next fold.
void TMidiBuffer::AddMetaEvent(float At_ms, TEventKind Kind, uint8_t D0, uint8_t D1, uint8_t D2) {
    TMidiEventType E;
    E.time = At_ms;
    E.EventType = {metMETA, Kind};
    E.Data = {D0, D1, D2, 0};
    TrackEventList.MetaEvent.push_back(E);
}

// Starts a new song: key, meter, tempo and one program per melodic channel, all at time 0. The
// tempo has to be there before notes are added, because AddNote turns positions into milliseconds
// at once.
void TMidiBuffer::InitBuffer(const TMidiBufferInitStatus &InitStatus) {
    Clear();
    // Passing through int8_t keeps flats as two's complement, the form a MIDI key signature uses:
    // -3 is stored as 0xFD and read back through int8_t.
    AddMetaEvent(0, metKEY, uint8_t(int8_t(MidiKey_SignatureFromTranspose(InitStatus.Transpose))), 0, 0);
    AddMetaEvent(0, metTACT, uint8_t(InitStatus.Tact.FenZi), uint8_t(InitStatus.Tact.FenMu), 0);
    uint8_t T0, T1, T2;
    GetTempoDataFromTempo(InitStatus.Tempo, T0, T1, T2);
    AddMetaEvent(0, metTEMPO, T0, T1, T2);
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        if (Channel != MidiPercussionChannel)
            AddChannelEvent(0, Channel, {metMIDI, metPROGRAM}, uint8_t(0xC0 + Channel),
                            InitStatus.Voices[size_t(Channel)], 0, MidiEvent_NoScorePosition);
    Update();
}

// Times are fixed in milliseconds with the tempo events known at the call, and a tempo added later
// does not move the note. Tempo changes up to the note's end therefore have to be added first.
void TMidiBuffer::AddNote(float AtTime_4th, float Duration_4th, int32_t ChannelNum, uint8_t NoteIndex,
                          uint8_t Velocity, int32_t PlayingNoteOfBasicBufferIndex) {
    if (ChannelNum < 0 || ChannelNum > 15) return;
    const float On = ConvertAtTime_4th_To_ms(AtTime_4th);
    // The end is converted as a position of its own, not as a duration, so a tempo change inside
    // the note is respected. A quarter note from 0 at 120 lasts from 0 to 495 ms.
    const float Off = ConvertAtTime_4th_To_ms(AtTime_4th + Duration_4th) - 5.0f;
    AddChannelEvent(On, ChannelNum, {metMIDI, metNOTEON}, uint8_t(0x90 + ChannelNum), NoteIndex, Velocity,
                    PlayingNoteOfBasicBufferIndex);
    // The note ends 5 ms early so that a repeated pitch is heard twice; a note too short for that
    // still ends right after it starts instead of sounding on to the channel's last event.
    AddChannelEvent(On + std::max(1.0f, Off - On), ChannelNum, {metMIDI, metNOTEOFF},
                    uint8_t(0x80 + ChannelNum), NoteIndex, 64, MidiEvent_NoScorePosition);
}

void TMidiBuffer::AddNotes(float AtTime_4th, float Duration_4th, int32_t ChannelNum,
                           const std::vector<uint8_t> &Notes, uint8_t Velocity,
                           int32_t PlayingNoteOfBasicBufferIndex) {
    for (uint8_t Note : Notes)
        AddNote(AtTime_4th, Duration_4th, ChannelNum, Note, Velocity, PlayingNoteOfBasicBufferIndex);
}

// The percussion channel gets no program changes here, just as InitBuffer gives it none.
void TMidiBuffer::AddProgram(float AtTime_4th, int32_t ChannelNum, int32_t NewProgram) {
    if (NewProgram < 0 || NewProgram >= 128 || ChannelNum < 0 || ChannelNum >= 16 ||
        ChannelNum == MidiPercussionChannel)
        return;
    AddChannelEvent(ConvertAtTime_4th_To_ms(AtTime_4th), ChannelNum, {metMIDI, metPROGRAM},
                    uint8_t(0xC0 + ChannelNum), uint8_t(NewProgram), 0, MidiEvent_NoScorePosition);
}

// Takes raw channel messages with a time already in milliseconds, so the tempo map plays no part.
// A status below 0x80 is a data byte and one from 0xF0 up belongs to no channel; both are ignored.
void TMidiBuffer::AddChannelMsg_ms(float At_ms, uint8_t Status, uint8_t Data1, uint8_t Data2) {
    if (Status < 0x80 || Status >= 0xF0) return;
    AddChannelEvent(At_ms, Status & 0x0F, ChannelEventType(Status), Status, Data1, Data2,
                    MidiEvent_NoScorePosition);
}

// The denominator is kept as a plain number, 8 for 6/8; only ToBytes turns it into the power of
// two the file format wants.
void TMidiBuffer::AddTact(float AtTime_4th, TTact NewTact) {
    AddMetaEvent(ConvertAtTime_4th_To_ms(AtTime_4th), metTACT, uint8_t(NewTact.FenZi), uint8_t(NewTact.FenMu),
                 0);
}

// The position is converted with the tempo changes already present, so changes should be added in
// song order. The stored tempo is the one read back from the three bytes and may differ slightly
// from NewTempo.
void TMidiBuffer::AddTempo(float AtTime_4th, float NewTempo) {
    uint8_t D0, D1, D2;
    GetTempoDataFromTempo(NewTempo, D0, D1, D2);
    AddMetaEvent(ConvertAtTime_4th_To_ms(AtTime_4th), metTEMPO, D0, D1, D2);
}

void TMidiBuffer::AddTranspose(float AtTime_4th, int32_t NewTranspose) {
    AddMetaEvent(ConvertAtTime_4th_To_ms(AtTime_4th), metKEY,
                 uint8_t(int8_t(MidiKey_SignatureFromTranspose(NewTranspose))), 0, 0);
}

void TMidiBuffer::AddSysex_ms(float At_ms, const QByteArray &Data) {
    TrackEventList.SysexEvent.push_back({At_ms, Data.left(64)});
}

// Puts count-in measures before the song: the blank is made first, then filled with percussion
// clicks, one for each unit of the meter's denominator.
void TMidiBuffer::AddPrepareBeat(int32_t MeasureCount, uint8_t Metronome_FirstNote,
                                 uint8_t Metronome_OtherNote, uint8_t Metronome_Velocity) {
    // Brings the starting tempo and meter up to date with events added since the last Update, as
    // both set the length of the count-in.
    Update();
    const float Tempo = FInitTempo;
    const TTact Tact = FInitTact;
    if (Tempo <= 0 || Tact.FenZi <= 0 || Tact.FenMu <= 0) return;
    const int32_t Beats = MeasureCount * Tact.FenZi;
    // A beat is 4 / FenMu quarter notes. Two measures of 6/8 at tempo 120 are 12 beats of 250 ms,
    // so 3000 ms.
    const float Blank = float(Beats * (60000.0 / double(Tempo)) * (4.0 / Tact.FenMu));
    InsertBlank(0, Blank);
    Update();
    // The shift carried the song's own tempo and meter events to the end of the blank, so the
    // count-in needs copies of them at 0.
    AddTempo(0, Tempo);
    AddTact(0, Tact);
    // Sorts the two new events to the front, so that the tempo table is in order again before
    // AddNote converts the click positions.
    Update();
    const uint8_t OtherVelocity = uint8_t(RoundEven(0.8 * Metronome_Velocity));
    for (int32_t B = 0; B < Beats; ++B) {
        const bool First = B % Tact.FenZi == 0;
        // Beat 3 of a 6/8 count-in lands at 3 * 0.5 = 1.5 quarter notes. The marker in the last
        // argument stands in for a score index, as the clicks belong to no written note.
        AddNote(float(B * (4.0 / Tact.FenMu)), 0.25f, MidiPercussionChannel,
                First ? Metronome_FirstNote : Metronome_OtherNote, First ? Metronome_Velocity : OtherVelocity,
                MidiEvent_NoHighlight);
    }
    Update();
}

// Moves meta and channel events from from_ms on. The 1 ms tolerance takes along events that
// rounding put just before the border. Programs shifted with the notes go back to time 0 at the
// next Update.
void TMidiBuffer::InsertBlank(float from_ms, float Blank_ms) {
    auto Shift = [&](std::vector<TMidiEventType> &List) {
        for (TMidiEventType &E : List)
            if (!(E.time < from_ms - 1.0f)) E.time += Blank_ms;
    };
    Shift(TrackEventList.MetaEvent);
    for (auto &List : TrackEventList.ChannelEvent)
        Shift(List);
    // The times of tempo events already folded have changed, so extending the table would not be
    // enough.
    FTempoTableStale = true;
}

// Needs a sorted list of a single channel. One pass drops note-offs with no sounding note and
// settings that have no effect, then adds an end to every note still sounding. Note-ons are always
// kept, so first-note times taken before the pass stay valid.
void TMidiBuffer::CleanChannel(std::vector<TMidiEventType> &List) const {
    if (List.empty()) return;
    const uint8_t Channel = List.front().Data[0] & 0x0F;
    float FirstNoteOn = -1;
    for (const TMidiEventType &E : List)
        if (E.IsNoteOn()) {
            FirstNoteOn = E.time;
            break;
        }
    const float LastTime = List.back().time;
    std::vector<int32_t> Sounding; // one entry per sounding note, -1 for a free slot
    std::array<int32_t, 128> LastController;
    LastController.fill(-1);
    int32_t LastProgram = -1;

    std::vector<TMidiEventType> Kept;
    Kept.reserve(List.size());
    for (size_t I = 0; I < List.size(); ++I) {
        const TMidiEventType &E = List[I];
        if (E.IsNoteOff()) {
            // One note-off ends one note: a pitch struck twice holds two slots and needs two
            // note-offs. A surplus note-off finds no slot and is dropped.
            auto It = std::find(Sounding.begin(), Sounding.end(), int32_t(E.Data[1]));
            if (It == Sounding.end()) continue;
            *It = -1;
        } else if (E.IsNoteOn()) {
            // Every sounding note is tracked, however many sound at once, so that each gets its end.
            auto It = std::find(Sounding.begin(), Sounding.end(), -1);
            if (It != Sounding.end())
                *It = E.Data[1];
            else
                Sounding.push_back(E.Data[1]);
        } else if (IsController(E)) {
            const uint8_t Number = E.Data[1] & 0x7F;
            // Controllers at exactly the time of the first note count as before it, since they
            // sort ahead of note-ons. With volume 100 at 0 ms, 80 at 10 ms and the first note at
            // 20 ms, only 80 is kept.
            if (FirstNoteOn >= 0 && E.time <= FirstNoteOn) {
                // Before the first note only the last setting of each controller counts.
                bool Overridden = false;
                for (size_t J = I + 1; J < List.size() && List[J].time <= FirstNoteOn; ++J)
                    if (IsController(List[J]) && (List[J].Data[1] & 0x7F) == Number) {
                        Overridden = true;
                        break;
                    }
                if (Overridden) continue;
            }
            // A value equal to the last one kept changes nothing. The table starts at -1, which no
            // data byte equals, so the first setting is kept even when it is 0.
            if (LastController[Number] == E.Data[2]) continue;
            LastController[Number] = E.Data[2];
        } else if (IsProgram(E)) {
            // Of several programs without a note-on between them only the last can be heard:
            // program 5, then 12, then a note keeps just 12. A later repeat of 12 is dropped as
            // well.
            bool Overridden = false;
            for (size_t J = I + 1; J < List.size() && !List[J].IsNoteOn(); ++J)
                if (IsProgram(List[J])) {
                    Overridden = true;
                    break;
                }
            if (Overridden || LastProgram == E.Data[1]) continue;
            LastProgram = E.Data[1];
        }
        Kept.push_back(E);
    }
    for (int32_t Note : Sounding) {
        if (Note < 0) continue;
        TMidiEventType Off;
        // The channel's last time is the latest in the list, so ends appended here leave it in
        // time order.
        Off.time = LastTime;
        Off.EventType = {metMIDI, metNOTEOFF};
        Off.Data = {uint8_t(0x80 + Channel), uint8_t(Note), 64, 0};
        Off.Reserved = MidiEvent_NoScorePosition;
        Kept.push_back(Off);
    }
    List = std::move(Kept);
}

// Brings the lists and everything derived from them into a consistent state. The order matters:
// cleaning needs sorted lists, the tempo table needs the sorted meta list, and the totals need the
// note-offs that cleaning adds.
void TMidiBuffer::Update() {
    std::stable_sort(TrackEventList.SysexEvent.begin(), TrackEventList.SysexEvent.end(),
                     [](const TSysexEventType &A, const TSysexEventType &B) { return A.time < B.time; });
    SortEvents(TrackEventList.MetaEvent);
    for (auto &List : TrackEventList.ChannelEvent)
        SortEvents(List);

    FFirstNoteTime = -1;
    for (size_t Channel = 0; Channel < 16; ++Channel) {
        FChannelFirstNoteTime[Channel] = -1;
        for (const TMidiEventType &E : TrackEventList.ChannelEvent[Channel])
            if (E.IsNoteOn()) {
                FChannelFirstNoteTime[Channel] = E.time;
                break;
            }
        FFirstNoteTime = std::max(FFirstNoteTime, FChannelFirstNoteTime[Channel]);
    }

    for (auto &List : TrackEventList.ChannelEvent)
        CleanChannel(List);

    // What comes before a channel's first note (programs, controllers) is set at the start.
    for (auto &List : TrackEventList.ChannelEvent) {
        const auto FirstOn =
            std::find_if(List.begin(), List.end(), [](const TMidiEventType &E) { return E.IsNoteOn(); });
        // The events before the first note keep their order, so a bank select still precedes its
        // program. In a channel without notes only events in the first 100 ms move: 40 ms becomes
        // 0, 250 ms stays.
        if (FirstOn != List.end()) {
            for (auto It = List.begin(); It != FirstOn; ++It)
                It->time = 0;
        } else {
            for (TMidiEventType &E : List)
                if (E.time < 100) E.time = 0;
        }
    }

    // Sorting may have changed the order of events already folded, so the table is built anew and
    // not extended.
    RebuildTempoTable();

    FAllEmpty = true;
    // Only channel events count towards the length; a meta or sysex event after the last of them
    // does not make the song longer.
    FTotalTime = 0;
    for (size_t Channel = 0; Channel < 16; ++Channel) {
        const auto &List = TrackEventList.ChannelEvent[Channel];
        FChannelNoteOnCount[Channel] = int32_t(
            std::count_if(List.begin(), List.end(), [](const TMidiEventType &E) { return E.IsNoteOn(); }));
        FChannelEmpty[Channel] = FChannelNoteOnCount[Channel] == 0;
        FAllEmpty = FAllEmpty && FChannelEmpty[Channel];
        FChannelLastEventTime[Channel] = List.empty() ? 0 : List.back().time;
        FTotalTime = std::max(FTotalTime, FChannelLastEventTime[Channel]);
    }
    FTotalMeasure = GetMeasureAtTime(FTotalTime);

    // These defaults stand when the meta list has no matching event; otherwise the last one
    // counted wins. Without any notes FFirstNoteTime is -1 and the whole list is counted.
    FInitTranspose = 0;
    FInitTempo = 120;
    FInitTact = TTact();
    for (const TMidiEventType &E : TrackEventList.MetaEvent) {
        if (FFirstNoteTime >= 0 && E.time > FFirstNoteTime) continue;
        if (E.EventType.Has(metKEY))
            FInitTranspose = GetKeyFromKeyEvent(E);
        else if (E.EventType.Has(metTEMPO))
            FInitTempo = GetTempoFromTempoEvent(E);
        else if (E.EventType.Has(metTACT))
            FInitTact = GetTactFromTactEvent(E);
    }
    // Of the values in the signature table this changes only 9, which becomes -3: the same key,
    // reached by the shorter way down.
    if (FInitTranspose > 8) FInitTranspose -= 12;
}

// ---------------------------------------------------------------------------------------------
// State at a time

float TMidiBuffer::GetTimeFromBasicIndex(int32_t ABasicIndex, int32_t PartIndex, bool bDrumChannel) const {
    const int32_t Channel = bDrumChannel ? MidiPercussionChannel : GetMidiChannelFromPartIndex(PartIndex);
    if (Channel < 0) return -1;
    for (const TMidiEventType &E : TrackEventList.ChannelEvent[size_t(Channel)])
        if (E.IsNoteOn() && E.Reserved == ABasicIndex) return E.time;
    return -1;
}

// Adds up measures stretch by stretch, each at the tempo and meter in force there. With 1/2000
// measure per ms up to 4000 ms and 1/4000 after it, 8000 ms gives 2 + 1 = 3. Stopping at the first
// later event needs the sorted list.
float TMidiBuffer::GetMeasureAtTime(float aTime) const {
    TTact Tact;
    float Tempo = 120;
    float LastTime = 0;
    float Sum = 0;
    for (const TMidiEventType &E : TrackEventList.MetaEvent) {
        if (E.time > aTime) break;
        if (!E.EventType.Has(metTEMPO) && !E.EventType.Has(metTACT)) continue;
        Sum = float(double(Sum) + double(TMetronome::GetMeasuresPerMsFromTempoAndTact(Tempo, Tact)) *
                                      (double(E.time) - double(LastTime)));
        if (E.EventType.Has(metTEMPO))
            Tempo = GetTempoFromTempoEvent(E);
        else
            Tact = GetTactFromTactEvent(E);
        LastTime = E.time;
    }
    return float(double(Sum) + double(TMetronome::GetMeasuresPerMsFromTempoAndTact(Tempo, Tact)) *
                                   (double(aTime) - double(LastTime)));
}

// Key is the raw signature, sharps positive and flats negative, not the semitones that
// GetKeyFromKeyEvent gives. Fields with no event up to aTime keep their defaults.
void TMidiBuffer::GetTempoAndTactAndKeyInfoAtTime(float aTime, TTempoAndTactAndKeyInfo &Info) const {
    Info.SetToDefault();
    for (const TMidiEventType &E : TrackEventList.MetaEvent) {
        if (E.time > aTime) continue;
        if (E.EventType.Has(metTEMPO))
            Info.Tempo = GetTempoFromTempoEvent(E);
        else if (E.EventType.Has(metTACT))
            Info.Tact = GetTactFromTactEvent(E);
        else if (E.EventType.Has(metKEY))
            Info.Key = int8_t(E.Data[0]);
    }
}

// Replays each channel's settings up to aTime, so that a jump into the song sounds as if it had
// been played from the start. Later events overwrite earlier ones; notes and unlisted controllers
// are passed over.
void TMidiBuffer::GetUsefulChannelStatusAtTime_AllChannel(
    float aTime, TUsefulChannelStatus_AllChannel &AllChannelStatus) const {
    for (size_t Channel = 0; Channel < 16; ++Channel) {
        TUsefulChannelStatus &S = AllChannelStatus[Channel];
        S.SetToDefault();
        for (const TMidiEventType &E : TrackEventList.ChannelEvent[Channel]) {
            if (E.time > aTime) continue;
            const uint8_t Value = E.Data[2];
            switch (E.Data[0] & 0xF0) {
            case 0xC0:
                S.Patch.ProgramNum = E.Data[1];
                break;
            case 0xE0:
                // Two 7-bit halves, high one last, centred on 0: bytes 0 and 64 give 64 * 128 -
                // 8192 = 0, and 127 and 127 give 8191.
                S.PitchWheel = E.Data[2] * 128 + E.Data[1] - 8192;
                break;
            case 0xB0:
                switch (E.Data[1]) {
                case 0:
                    S.Patch.Bank_MSB = Value;
                    break;
                case 1:
                    S.Modulation = Value;
                    break;
                case 7:
                    S.MainVolume = Value;
                    break;
                case 10:
                    // Pan is stored around the centre: 64 becomes 0, 0 becomes -64 and 127 becomes
                    // 63.
                    S.Pan = int8_t(Value - 64);
                    break;
                case 11:
                    S.Expression = Value;
                    break;
                case 32:
                    S.Patch.Bank_LSB = Value;
                    break;
                case 64:
                    S.Sustain = Value > 63;
                    break;
                case 91:
                    S.Reverb = Value;
                    break;
                case 93:
                    S.Chorus = Value;
                    break;
                default:
                    break;
                }
                break;
            default:
                break;
            }
        }
    }
}

// An index of 0 means either that the first event is the last one reached or that none is,
// including when the list is empty.
void TMidiBuffer::GetEventIndexAtTime(float aTime, TEventIndexAtTime &EventIndexInfo) const {
    auto LastAtOrBefore = [aTime](const auto &List) {
        int32_t Index = 0;
        for (size_t I = 0; I < List.size(); ++I)
            if (List[I].time <= aTime) Index = int32_t(I);
        return Index;
    };
    EventIndexInfo.SysexEventIndex = LastAtOrBefore(TrackEventList.SysexEvent);
    EventIndexInfo.MetaEventIndex = LastAtOrBefore(TrackEventList.MetaEvent);
    for (size_t Channel = 0; Channel < 16; ++Channel)
        EventIndexInfo.ChannelEventIndex[Channel] = LastAtOrBefore(TrackEventList.ChannelEvent[Channel]);
}

// ---------------------------------------------------------------------------------------------
// Encodings

void TMidiBuffer::GetTempoDataFromTempo(float Tempo, uint8_t &D0, uint8_t &D1, uint8_t &D2) {
    // A tempo is stored as microseconds per quarter note in 24 bits: 120 gives 500000, bytes 07 A1
    // 20. The clamp keeps slow tempos within three bytes, and a tempo of 0 or less is stored as
    // 120. Rounding shows on the way back: 97 is stored as 618557 and read as about 96.99995.
    const int32_t Value = Tempo > 0 ? std::clamp(RoundEven(60000000.0 / double(Tempo)), 1, 0xFFFFFF) : 500000;
    D0 = uint8_t(Value >> 16);
    D1 = uint8_t(Value >> 8);
    D2 = uint8_t(Value);
}

float TMidiBuffer::GetTempoFromTempoData(uint8_t D0, uint8_t D1, uint8_t D2) {
    const int32_t Value = D0 * 65536 + D1 * 256 + D2;
    // Three zero bytes would divide by zero, so they read as 120.
    return Value > 0 ? float(60000000.0 / Value) : 120.0f;
}

float TMidiBuffer::GetTempoFromTempoEvent(const TMidiEventType &Event) {
    return GetTempoFromTempoData(Event.Data[0], Event.Data[1], Event.Data[2]);
}

TTact TMidiBuffer::GetTactFromTactEvent(const TMidiEventType &Event) {
    return TTact::Create(Event.Data[0], Event.Data[1]);
}

int32_t TMidiBuffer::GetKeyFromKeyEvent(const TMidiEventType &Event) {
    return MidiKey_TransposeFromSignature(int8_t(Event.Data[0]));
}

// Writes one line per event: sysex first, then meta, then the channels from 0 to 15, each in list
// order. The lines are therefore in time order within a group but not across the whole text.
QString TMidiBuffer::DumpAsText() const {
    QStringList Lines;
    auto Time = [](float T) { return FloatToFixedText(T, 2); };
    for (const TSysexEventType &E : TrackEventList.SysexEvent)
        Lines << QStringLiteral("sysex %1 %2")
                     .arg(Time(E.time), QString::fromLatin1(E.Data.toHex(' ').toUpper()));
    for (const TMidiEventType &E : TrackEventList.MetaEvent) {
        QString What;
        if (E.EventType.Has(metTEMPO))
            What = QStringLiteral("TEMPO ") + FloatToFixedText(GetTempoFromTempoEvent(E), 2);
        else if (E.EventType.Has(metTACT))
            What = QStringLiteral("TACT %1/%2").arg(E.Data[0]).arg(E.Data[1]);
        else if (E.EventType.Has(metKEY))
            What = QStringLiteral("KEY %1").arg(int8_t(E.Data[0]));
        else
            What = QStringLiteral("META");
        Lines << QStringLiteral("meta %1 %2").arg(Time(E.time), What);
    }
    for (size_t Channel = 0; Channel < 16; ++Channel)
        for (const TMidiEventType &E : TrackEventList.ChannelEvent[Channel]) {
            QString What;
            if (E.IsNoteOn())
                What = QStringLiteral("ON %1 %2 r=%3").arg(E.Data[1]).arg(E.Data[2]).arg(E.Reserved);
            else if (E.IsNoteOff())
                What = QStringLiteral("OFF %1").arg(E.Data[1]);
            else if (IsProgram(E))
                What = QStringLiteral("PROG %1").arg(E.Data[1]);
            else if (IsController(E))
                What = QStringLiteral("CC %1 %2").arg(E.Data[1]).arg(E.Data[2]);
            else
                What = QStringLiteral("MSG %1 %2 %3")
                           .arg(E.Data[0], 2, 16, QLatin1Char('0'))
                           .arg(E.Data[1])
                           .arg(E.Data[2]);
            Lines << QStringLiteral("ch%1 %2 %3").arg(Channel).arg(Time(E.time), What);
        }
    return Lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------------------------
// Play cursor

TMidiPlay::TMidiPlay(TMidiBuffer *ABuffer, TMetronome *AMetronome)
    : FBuffer(ABuffer), FMetronome(AMetronome) {}

TMidiPlay::~TMidiPlay() {
    // The clock must not call a cursor that is gone.
    if (FPlayOn && FMetronome != nullptr) FMetronome->DeleteNotify(NotifyName_PlayTimer);
}

// A position is the index of the next event to send, so 0 everywhere means from the start.
void TMidiPlay::ResetPositions() {
    FChannelPosition.fill(0);
    FSchedulePosition.fill(0);
    FMetaPosition = 0;
    FSysexPosition = 0;
}

// Starting does nothing when play is already on or the buffer has no notes. Stopping may be called
// from inside a callback of Step.
void TMidiPlay::SetPlayOn(bool Value) {
    if (Value) {
        if (FBuffer == nullptr || FBuffer->AllEmpty() || FPlayOn || FMetronome == nullptr) return;
        ResetPositions();
        FCurrTimeEscaped = 0;
        FCurrMeasureEscaped = 0;
        // Set before the clock starts, because Step returns at once while it is false.
        FPlayOn = true;
        FMetronome->AddNotify_Period_Normal(NotifyName_PlayTimer, {mneNewTimer},
                                            [this](TMetronome *, TMetronomeNotifyFilter, float T, float M,
                                                   TTact, int32_t, int32_t,
                                                   bool &Delete) { Step(T, M, Delete); });
        FMetronome->SetStart(true);
    } else {
        // Cleared first: the meta and channel loops in Step test it before each event, so a
        // handler that stops play ends them at once.
        FPlayOn = false;
        ResetPositions();
        if (FMetronome != nullptr) {
            FMetronome->DeleteNotify(NotifyName_PlayTimer);
            // Removing the last notification already stops the clock, so it is asked before being
            // stopped again.
            if (FMetronome->GetStart()) FMetronome->SetStart(false);
        }
    }
}

void TMidiPlay::Emit(TEventTypeForPlay Type, uint8_t D1, uint8_t D2, uint8_t D3, int32_t Reserved,
                     float Time) {
    if (OnEventForPlay) OnEventForPlay(TMidiPlaySender{this}, Type, D1, D2, D3, Reserved, Time);
}

// Takes the look-ahead back to what has really been played, so that events handed over but not yet
// due are handed over again. Useful when the clock's time base changes and the earlier times no
// longer hold.
void TMidiPlay::RewindSchedule() {
    FSchedulePosition = FChannelPosition;
}

// Runs on each clock tick and sends every event whose time is not after T, the scaled song time. A
// late tick loses nothing: the loops catch up with all that fell due since the last one. Tempo,
// meter and key go out before the notes that are due in the same step.
void TMidiPlay::Step(float T, float M, bool &DeleteThisNotify) {
    ++StepCallCount;
    if (StepCallCount == 1 && StartFrom_ms == 0) ResetPositions();
    if (!FPlayOn || FBuffer == nullptr) return;
    const TTrackEventListType &Lists = FBuffer->TrackEventList;

    while (FSysexPosition < int32_t(Lists.SysexEvent.size()) &&
           Lists.SysexEvent[size_t(FSysexPosition)].time <= T) {
        const QByteArray &Data = Lists.SysexEvent[size_t(FSysexPosition)].Data;
        ++FSysexPosition;
        if (OnLongMsgForPlay)
            OnLongMsgForPlay(this, reinterpret_cast<const uint8_t *>(Data.constData()), int32_t(Data.size()));
    }

    while (FPlayOn && FMetaPosition < int32_t(Lists.MetaEvent.size()) &&
           Lists.MetaEvent[size_t(FMetaPosition)].time <= T) {
        // The event is copied and the position advanced before the handler runs, so a handler that
        // stops play or jumps elsewhere sets positions that are not overwritten afterwards.
        const TMidiEventType E = Lists.MetaEvent[size_t(FMetaPosition)];
        ++FMetaPosition;
        if (E.EventType.Has(metKEY))
            Emit(etpTranspose, uint8_t(int8_t(TMidiBuffer::GetKeyFromKeyEvent(E))), 0, 0, -1, E.time);
        else if (E.EventType.Has(metTEMPO))
            Emit(etpTempo, E.Data[0], E.Data[1], E.Data[2], -1, E.time);
        else if (E.EventType.Has(metTACT))
            Emit(etpTact, E.Data[0], E.Data[1], 0, -1, E.time);
    }

    // Sound handed over ahead, with its time, to a device that plays it on its own clock.
    if (FScheduleAhead_ms > 0 && OnScheduleForPlay) {
        const float Ratio = FMetronome != nullptr ? FMetronome->GetSpeedRatio() : 1.0f;
        // The look-ahead is real time while event times are song time, hence the factor: at T =
        // 1000 and ratio 1.5, 200 ms ahead reaches 1300. A negative ratio counts as 0.
        const float Limit = T + FScheduleAhead_ms * std::max(Ratio, 0.0f);
        for (size_t Channel = 0; Channel < 16 && FPlayOn; ++Channel) {
            if (FBuffer->ChannelIsEmpty(int32_t(Channel))) continue;
            const auto &List = Lists.ChannelEvent[Channel];
            int32_t &Pos = FSchedulePosition[Channel];
            // The look-ahead never trails the play position, so switching it on in mid-song does
            // not hand over events that have already been played.
            Pos = std::max(Pos, FChannelPosition[Channel]);
            while (FPlayOn && Pos < int32_t(List.size()) && List[size_t(Pos)].time <= Limit) {
                const TMidiEventType E = List[size_t(Pos)];
                ++Pos;
                // Rests make no sound and are left out here; the loop below still emits them.
                if (!E.IsRest()) OnScheduleForPlay(this, E.Data[0], E.Data[1], E.Data[2], E.time);
            }
        }
    }

    // Declared outside the channel loop, so the single highlight holds across channels: for a
    // chord and a bass note due in one step, only the first note-on keeps its score index.
    bool NoteOnPassed = false;
    for (size_t Channel = 0; Channel < 16 && FPlayOn; ++Channel) {
        if (FBuffer->ChannelIsEmpty(int32_t(Channel))) continue;
        const auto &List = Lists.ChannelEvent[Channel];
        int32_t &Pos = FChannelPosition[Channel];
        while (FPlayOn && Pos < int32_t(List.size()) && List[size_t(Pos)].time <= T) {
            const TMidiEventType E = List[size_t(Pos)];
            ++Pos;
            int32_t Reserved = E.Reserved;
            // One highlight per step: the other notes that start with the first keep it where it is.
            if (E.IsNoteOn()) {
                if (NoteOnPassed && !E.IsRest() && !E.IsNoteX()) Reserved = MidiEvent_NoHighlight;
                NoteOnPassed = true;
            }
            Emit(etpMidiMsg, E.Data[0], E.Data[1], E.Data[2], Reserved, E.time);
        }
    }

    FCurrTimeEscaped = T;
    FCurrMeasureEscaped = M;
    // The comparison is strict, so events at exactly the total time have been sent before the end
    // is announced. Only the notification is removed; FPlayOn stays set until SetPlayOn(false) is
    // called, and until then a new start is ignored.
    if (FPlayOn && T > FBuffer->TotalTime()) {
        DeleteThisNotify = true;
        Emit(etpEndPlay, 0, 0, 0, -1, T);
    }
}

// Jumps while playing; it does nothing when play is off. The timer is held for the whole change,
// as StartFrom requires. Old notes are muted first, then the channel settings and the tempo, meter
// and key at the new place are handed over, and last the positions and the clock move.
void TMidiPlay::GoToPosFromStart_AtTime(float aTime) {
    if (!FPlayOn || FMetronome == nullptr || FBuffer == nullptr) return;
    FMetronome->DisableHighTimer();
    Emit(etpMuteForForward, 0, 0, 0, -1, aTime);

    TUsefulChannelStatus_AllChannel Status;
    FBuffer->GetUsefulChannelStatusAtTime_AllChannel(aTime, Status);
    // Status lives on this function's stack, so the handler may use the pointer only during the
    // call. The same goes for Info below.
    if (OnEventForPlay)
        OnEventForPlay(TMidiPlaySender{this, &Status, nullptr}, etpSetUsefulChannelStatusForForward, 0, 0, 0,
                       -1, aTime);

    TTempoAndTactAndKeyInfo Info;
    FBuffer->GetTempoAndTactAndKeyInfoAtTime(aTime, Info);
    if (OnEventForPlay)
        OnEventForPlay(TMidiPlaySender{this, nullptr, &Info}, etpSetTempoAndTactAndKeyForForward, 0, 0, 0, -1,
                       aTime);

    TEventIndexAtTime Index;
    FBuffer->GetEventIndexAtTime(aTime, Index);
    FChannelPosition = Index.ChannelEventIndex;
    // The look-ahead restarts at the same place; left at its old index after a jump back, it would
    // skip the events in between.
    FSchedulePosition = Index.ChannelEventIndex;
    FMetaPosition = Index.MetaEventIndex;
    FSysexPosition = Index.SysexEventIndex;

    StartFrom_ms = aTime;
    // The clock gets the measure along with the time, since earlier tempo and meter changes mean
    // it cannot be derived from the current tempo alone.
    FMetronome->StartFrom(Info.Tempo, Info.Tact, aTime, FBuffer->GetMeasureAtTime(aTime));
    FMetronome->EnableHighTimer();
}

// ---------------------------------------------------------------------------------------------
// Standard MIDI file

namespace {
// Writes seven bits per byte, highest group first, with the top bit set on all but the last byte.
// The groups come out lowest first, so they are collected and then written backwards: 480 becomes
// 83 60. Five bytes hold any 32-bit value.
void PutVarLen(QByteArray &Out, uint32_t Value) {
    uint8_t Bytes[5];
    int N = 0;
    Bytes[N++] = uint8_t(Value & 0x7F);
    while ((Value >>= 7) != 0)
        Bytes[N++] = uint8_t(0x80 | (Value & 0x7F));
    while (N > 0)
        Out.append(char(Bytes[--N]));
}

void PutBE(QByteArray &Out, uint32_t Value, int Bytes) {
    for (int I = Bytes - 1; I >= 0; --I)
        Out.append(char((Value >> (8 * I)) & 0xFF));
}

struct TTrackEvent {
    int32_t Tick;
    QByteArray Bytes;
};

// Events carry absolute ticks; the file wants the distance from the previous event, so they have
// to arrive in order. An event whose tick lies before its predecessor is moved up to it, as a
// negative distance would turn into a huge unsigned one.
QByteArray TrackChunk(const std::vector<TTrackEvent> &Events) {
    QByteArray Body;
    int32_t Last = 0;
    for (const TTrackEvent &E : Events) {
        const int32_t Tick = std::max(E.Tick, Last);
        PutVarLen(Body, uint32_t(Tick - Last));
        Body.append(E.Bytes);
        Last = Tick;
    }
    Body.append('\0');
    // The length is given because the text contains a zero byte, at which a plain string append
    // would stop short.
    Body.append("\xFF\x2F\x00", 3);
    QByteArray Chunk("MTrk");
    PutBE(Chunk, uint32_t(Body.size()), 4);
    return Chunk + Body;
}

// Gives the exponent for a power of two and -1 for any other number: 8 gives 3, while 6 and 0 give
// -1.
int32_t Log2OfDenominator(int32_t Denominator) {
    int32_t Power = 0;
    while (Power < 8 && (1 << Power) < Denominator)
        ++Power;
    return (1 << Power) == Denominator ? Power : -1;
}
} // namespace

// Builds one track for tempo, meter, key and sysex and one for each channel that has notes. Ticks
// come from ConvertMsToTick at 480 per quarter note, the value Clear gives UnitsPerQuarterNote.
QByteArray TMidiWrite::ToBytes() const {
    const TMidiBuffer &B = *FBuffer;
    std::vector<TTrackEvent> Conductor;
    for (const TMidiEventType &E : B.TrackEventList.MetaEvent) {
        QByteArray Bytes;
        if (E.EventType.Has(metTEMPO)) {
            Bytes = QByteArray("\xFF\x51\x03", 3);
            Bytes.append(char(E.Data[0])).append(char(E.Data[1])).append(char(E.Data[2]));
        } else if (E.EventType.Has(metTACT)) {
            const int32_t Power = Log2OfDenominator(E.Data[1]);
            // The file stores the denominator only as an exponent, so a meter that has none is
            // left out.
            if (Power < 0) continue;
            Bytes = QByteArray("\xFF\x58\x04", 3);
            Bytes.append(char(E.Data[0])).append(char(Power)).append(char(24)).append(char(8));
        } else if (E.EventType.Has(metKEY)) {
            Bytes = QByteArray("\xFF\x59\x02", 3);
            Bytes.append(char(E.Data[0])).append('\0');
        } else {
            continue;
        }
        Conductor.push_back({B.ConvertMsToTick(E.time), Bytes});
    }
    for (const TSysexEventType &E : B.TrackEventList.SysexEvent) {
        if (E.Data.size() < 2 || uint8_t(E.Data[0]) != 0xF0) continue;
        QByteArray Bytes(1, char(0xF0));
        // The length counts the bytes after the leading F0, which is written ahead of it.
        PutVarLen(Bytes, uint32_t(E.Data.size() - 1));
        Bytes.append(E.Data.mid(1));
        Conductor.push_back({B.ConvertMsToTick(E.time), Bytes});
    }
    // Sysex events were appended after all the meta events, so the two have to be merged by tick.
    // At equal ticks the stable sort keeps the meta events first.
    std::stable_sort(Conductor.begin(), Conductor.end(),
                     [](const TTrackEvent &X, const TTrackEvent &Y) { return X.Tick < Y.Tick; });

    std::vector<QByteArray> Tracks{TrackChunk(Conductor)};
    for (size_t Channel = 0; Channel < 16; ++Channel) {
        if (B.ChannelIsEmpty(int32_t(Channel))) continue;
        std::vector<TTrackEvent> Events;
        for (const TMidiEventType &E : B.TrackEventList.ChannelEvent[Channel]) {
            if (E.IsRest() || !E.EventType.Has(metMIDI)) continue;
            QByteArray Bytes;
            Bytes.append(char(E.Data[0])).append(char(E.Data[1] & 0x7F));
            const uint8_t Kind = E.Data[0] & 0xF0;
            // Program changes and channel aftertouch have a single data byte; a second one would
            // put the rest of the track out of step.
            if (Kind != 0xC0 && Kind != 0xD0) Bytes.append(char(E.Data[2] & 0x7F));
            Events.push_back({B.ConvertMsToTick(E.time), Bytes});
        }
        Tracks.push_back(TrackChunk(Events));
    }

    QByteArray Out("MThd");
    // The header length, 6, covers the three two-byte fields that follow: format 1, the number of
    // tracks and the ticks per quarter note.
    PutBE(Out, 6, 4);
    PutBE(Out, 1, 2);
    PutBE(Out, uint32_t(Tracks.size()), 2);
    PutBE(Out, uint32_t(B.UnitsPerQuarterNote), 2);
    for (const QByteArray &T : Tracks)
        Out.append(T);
    return Out;
}

// An existing file is emptied as soon as it opens. Success means that every byte was accepted and
// flushed, so a short write returns false.
bool TMidiWrite::SaveToFile(const QString &AFileName) const {
    QFile File(AFileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray Bytes = ToBytes();
    return File.write(Bytes) == Bytes.size() && File.flush();
}
