#pragma once
// The timed MIDI events of one rendered song and the cursor that plays them.
//
// TMidiBuffer keeps one event list per MIDI channel, one of meta events (tempo, meter, key) and
// one of system-exclusive events, all timed in milliseconds from the start of the song. Events
// are added at positions in quarter notes, converted through the buffer's own tempo map at 480
// ticks per quarter; Update sorts and cleans the lists and works out the song's totals.
//
// TMidiPlay hands every event whose time has come to its handler on each tick of the musical
// clock, and jumps to any time of the song with the channel state, tempo and meter of that time.
// With a look-ahead it also hands channel messages over early, with their times, to a device that
// plays them on its own clock.
//
// TMidiWrite writes a buffer as a standard MIDI file.

#include "KtMetronome.h"
#include "MidiGloable.h"
#include "MidiOut.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

enum TEventKind : uint8_t {
    metMIDI, // any channel message
    metNOTEON,
    metNOTEOFF,
    metKEYAFTERTOUCH,
    metCONTROLLER,
    metPROGRAM,
    metCHANNELAFTERTOUCH,
    metPITCHWHEEL,
    metMIDIOTHERS,
    metMETA, // any meta event
    metSEQUENCENUMBER,
    metTEXT,
    metCOPYRIGHT,
    metTRACKNAME,
    metINSTRUMENTNAME,
    metLYRIC,
    metMARKER,
    metCUEPOINT,
    metCHANNELPREFIX,
    metPORT,
    metTACT,
    metTEMPO,
    metKEY,
    metSMPTEOFFSET,
    metSYSEX,
    metNONE
};
using TEventType = TKtEnumSet<TEventKind, uint32_t>;

// Score positions a note-on may carry besides a basic index.
constexpr int32_t MidiEvent_NoScorePosition = -1;
constexpr int32_t MidiEvent_NoHighlight = -2;

struct TMidiEventType {
    float time = 0; // ms from the start of the song
    TEventType EventType;
    std::array<uint8_t, 4> Data{}; // the fourth is unused
    // For note-ons the score position the renderer attached; -1 for events without one.
    int32_t Reserved = MidiEvent_NoScorePosition;

    bool IsNoteOn() const { return Data[0] >= 0x90 && Data[0] <= 0x9F && EventType.Has(metMIDI); }
    bool IsNoteOff() const { return Data[0] >= 0x80 && Data[0] <= 0x8F && EventType.Has(metMIDI); }
    bool IsNote() const { return IsNoteOn() || IsNoteOff(); }
    int32_t GetBasicBufferIndex() const { return IsNoteOn() ? Reserved : -1; }
    // A drum hit of the drum part's note: note 65 on the percussion channel.
    bool IsNoteX() const { return (Data[0] == 0x89 || Data[0] == 0x99) && Data[1] == 65; }
    // Rests are timed like notes (note 1, velocity 1) so that they are highlighted, but never sound.
    bool IsRest() const {
        return (IsNoteOn() && Data[1] == 1 && Data[2] == 1) || (IsNoteOff() && Data[1] == 1);
    }
    bool operator==(const TMidiEventType &) const = default;
};

struct TSysexEventType {
    float time = 0;
    QByteArray Data; // at most 64 bytes
};

struct TTrackEventListType {
    std::vector<TSysexEventType> SysexEvent;
    std::vector<TMidiEventType> MetaEvent;
    std::array<std::vector<TMidiEventType>, 16> ChannelEvent;
};

struct TTempoChangeItem {
    int32_t tick = -1;
    float time = -1.0f;
    float tempo = 120.0f;
    bool IsUsed() const { return tick >= 0; }
};

struct TMidiBufferInitStatus {
    int32_t Transpose = 0; // semitones
    TTact Tact;
    float Tempo = 120;
    std::array<uint8_t, 16> Voices{}; // a program per channel

    void SetToDefault() { *this = TMidiBufferInitStatus(); }
    void Initialize(int32_t ATranspose, TTact ATact, uint8_t AVoice, float ATempo);
    // The programs of channels 0..n whose list value is not negative; the others stay.
    void Initialize(int32_t ATranspose, TTact ATact, int32_t n, const std::vector<int32_t> &AVoices,
                    float ATempo);
};

struct TTempoAndTactAndKeyInfo {
    float Tempo = 120;
    TTact Tact;
    int32_t Key = 0; // the key event's count of sharps (positive) or flats (negative)

    void SetToDefault() { *this = TTempoAndTactAndKeyInfo(); }
};

struct TEventIndexAtTime {
    std::array<int32_t, 16> ChannelEventIndex{};
    int32_t MetaEventIndex = 0;
    int32_t SysexEventIndex = 0;
};

// Transposition (semitones above C) stored as a key signature, and back.
int32_t MidiKey_SignatureFromTranspose(int32_t Transpose);
int32_t MidiKey_TransposeFromSignature(int32_t Signature);

class TMidiBuffer {
public:
    static constexpr int32_t TempoTableSize = 1000;

    TMidiBuffer();

    void Clear();
    void InitBuffer(const TMidiBufferInitStatus &InitStatus);
    float ConvertAtTime_4th_To_ms(float AtTime_4th);
    // Inverse of the tempo map, in ticks of 1/480 quarter note (rounded).
    int32_t ConvertMsToTick(float ATime_ms) const;

    void AddNote(float AtTime_4th, float Duration_4th, int32_t ChannelNum, uint8_t NoteIndex,
                 uint8_t Velocity, int32_t PlayingNoteOfBasicBufferIndex);
    void AddNotes(float AtTime_4th, float Duration_4th, int32_t ChannelNum, const std::vector<uint8_t> &Notes,
                  uint8_t Velocity, int32_t PlayingNoteOfBasicBufferIndex);
    void AddProgram(float AtTime_4th, int32_t ChannelNum, int32_t NewProgram);
    // Any other channel message, at a time in milliseconds.
    void AddChannelMsg_ms(float At_ms, uint8_t Status, uint8_t Data1, uint8_t Data2);
    void AddTact(float AtTime_4th, TTact NewTact);
    void AddTempo(float AtTime_4th, float NewTempo);
    void AddTranspose(float AtTime_4th, int32_t NewTranspose);
    void AddSysex_ms(float At_ms, const QByteArray &Data);
    void AddPrepareBeat(int32_t MeasureCount, uint8_t Metronome_FirstNote, uint8_t Metronome_OtherNote,
                        uint8_t Metronome_Velocity);
    void InsertBlank(float from_ms, float Blank_ms);
    void Update();

    float GetTimeFromBasicIndex(int32_t ABasicIndex, int32_t PartIndex, bool bDrumChannel) const;
    float GetMeasureAtTime(float aTime) const;
    void GetTempoAndTactAndKeyInfoAtTime(float aTime, TTempoAndTactAndKeyInfo &Info) const;
    void GetUsefulChannelStatusAtTime_AllChannel(float aTime,
                                                 TUsefulChannelStatus_AllChannel &AllChannelStatus) const;
    void GetEventIndexAtTime(float aTime, TEventIndexAtTime &EventIndexInfo) const;

    static void GetTempoDataFromTempo(float Tempo, uint8_t &D0, uint8_t &D1, uint8_t &D2);
    static float GetTempoFromTempoData(uint8_t D0, uint8_t D1, uint8_t D2);
    static float GetTempoFromTempoEvent(const TMidiEventType &Event);
    static TTact GetTactFromTactEvent(const TMidiEventType &Event);
    // The transposition in semitones that the key event stands for.
    static int32_t GetKeyFromKeyEvent(const TMidiEventType &Event);

    bool AllEmpty() const { return FAllEmpty; }
    float TotalTime() const { return FTotalTime; }
    float TotalMeasure() const { return FTotalMeasure; }
    float FirstNoteTime() const { return FFirstNoteTime; }
    float InitTempo() const { return FInitTempo; }
    TTact InitTact() const { return FInitTact; }
    int32_t InitTranspose() const { return FInitTranspose; }
    float ChannelFirstNoteTime(int32_t Channel) const { return FChannelFirstNoteTime[size_t(Channel)]; }
    bool ChannelIsEmpty(int32_t Channel) const { return FChannelEmpty[size_t(Channel)]; }
    int32_t ChannelNoteOnCount(int32_t Channel) const { return FChannelNoteOnCount[size_t(Channel)]; }
    float ChannelLastEventTime(int32_t Channel) const { return FChannelLastEventTime[size_t(Channel)]; }
    const std::array<TTempoChangeItem, TempoTableSize> &TempoTable() const { return FTempoTable; }

    // One line per event of every list, for reading and comparing:
    // "meta 0.00 TEMPO 120", "ch0 500.00 ON 60 100 r=12", "ch0 995.00 OFF 60".
    QString DumpAsText() const;

    TTrackEventListType TrackEventList;
    int32_t UnitsPerQuarterNote = 480;
    int32_t MidiFormat = 1;
    int32_t TrackCount = 0;
    int32_t TransposeForGuess = 0;

private:
    void ResetTempoTable();
    void RebuildTempoTable();
    void FoldNewTempoEvents();
    // The last table entry in use whose AKey is at or before AValue, by halving when bAscending says the
    // entries in use are ordered by AKey; nullptr when none is.
    template <class T>
    const TTempoChangeItem *LastTempoEntryAtOrBefore(T AValue, T TTempoChangeItem::*AKey,
                                                     bool bAscending) const;
    void CleanChannel(std::vector<TMidiEventType> &List) const;
    void AddChannelEvent(float At_ms, int32_t Channel, TEventType Type, uint8_t D0, uint8_t D1, uint8_t D2,
                         int32_t Reserved);
    void AddMetaEvent(float At_ms, TEventKind Kind, uint8_t D0, uint8_t D1, uint8_t D2);

    std::array<TTempoChangeItem, TempoTableSize> FTempoTable;
    // The tempo events changed other than by being added at the end since the table was last built.
    bool FTempoTableStale = false;
    // How far the table has followed the meta event list, and the running values of that walk.
    struct TTempoFold {
        size_t EventsSeen = 0;
        size_t Used = 0;
        float Tick = 0;
        float PrevTime = 0;
        float PrevTempo = 120;
        bool bAscending = true;     // every entry's tick is at least 0 and at least the one before
        bool bTimeAscending = true; // and every entry's time at least the one before
    };
    TTempoFold FTempoFold;
    std::array<float, 16> FChannelFirstNoteTime{};
    std::array<bool, 16> FChannelEmpty{};
    std::array<int32_t, 16> FChannelNoteOnCount{};
    std::array<float, 16> FChannelLastEventTime{};
    float FFirstNoteTime = -1;
    bool FAllEmpty = true;
    float FTotalTime = 0;
    float FTotalMeasure = 0;
    float FInitTempo = 120;
    TTact FInitTact;
    int32_t FInitTranspose = 0;
};

enum TEventTypeForPlay : uint8_t {
    etpTranspose,
    etpTempo,
    etpTact,
    etpMidiMsg,
    etpEndPlay,
    etpOnNewSecond,
    etpOnNotify,
    etpOnNewBeat,
    etpSetUsefulChannelStatusForForward,
    etpSetTempoAndTactAndKeyForForward,
    etpMuteForForward
};

class TMidiPlay;

// Who an event of the cursor comes from: the cursor, or for a jump the state it restores.
struct TMidiPlaySender {
    TMidiPlay *Player = nullptr;
    const TUsefulChannelStatus_AllChannel *ChannelStatus = nullptr; // etpSetUsefulChannelStatusForForward
    const TTempoAndTactAndKeyInfo *TempoAndTactAndKey = nullptr;    // etpSetTempoAndTactAndKeyForForward
};

using TOnEventForPlay =
    std::function<void(const TMidiPlaySender &Sender, TEventTypeForPlay EventType, uint8_t Data1,
                       uint8_t Data2, uint8_t Data3, int32_t Reserved, float EventTime_ms)>;
using TOnLongMsgForPlay = std::function<void(TMidiPlay *Sender, const uint8_t *PLongMsg, int32_t MsgLength)>;
// A channel message handed over ahead of its time: it is to play when the clock's scaled time
// reaches EventTime_ms.
using TOnScheduleForPlay =
    std::function<void(TMidiPlay *Sender, uint8_t Status, uint8_t Data1, uint8_t Data2, float EventTime_ms)>;

class TMidiPlay {
public:
    static inline const QString NotifyName_PlayTimer = QStringLiteral("PlayTimer");

    TMidiPlay(TMidiBuffer *ABuffer, TMetronome *AMetronome);
    ~TMidiPlay();
    TMidiPlay(const TMidiPlay &) = delete;
    TMidiPlay &operator=(const TMidiPlay &) = delete;

    bool GetPlayOn() const { return FPlayOn; }
    void SetPlayOn(bool Value);
    void GoToPosFromStart_AtTime(float aTime);
    int32_t GetChannelPosition(int32_t Index) const { return FChannelPosition[size_t(Index)]; }
    int32_t MetaPosition() const { return FMetaPosition; }
    int32_t SysexPosition() const { return FSysexPosition; }
    float CurrTimeEscapedWhenPlayOn_Single() const { return FCurrTimeEscaped; }
    float CurrMeasureEscapedWhenPlayOn() const { return FCurrMeasureEscaped; }
    TMidiBuffer *MidiBuffer() const { return FBuffer; }
    TMetronome *Metronome() const { return FMetronome; }

    // One step at the clock's scaled time T and measures M: what the "PlayTimer" notification runs.
    void Step(float T, float M, bool &DeleteThisNotify);
    // Channel messages are handed to OnScheduleForPlay once they lie within this many ms (of
    // scaled time, before the speed ratio) ahead; 0 hands nothing over early.
    void SetScheduleAhead_ms(float Value) { FScheduleAhead_ms = Value; }
    float ScheduleAhead_ms() const { return FScheduleAhead_ms; }
    // What was handed over early and not yet reached is handed over again from the current
    // positions on (after the device dropped it).
    void RewindSchedule();

    // Steps since the play control's last reset; the first one after the reset starts over.
    int32_t StepCallCount = 0;
    float StartFrom_ms = 0;
    TOnEventForPlay OnEventForPlay;
    TOnLongMsgForPlay OnLongMsgForPlay;
    TOnScheduleForPlay OnScheduleForPlay;

private:
    void ResetPositions();
    void Emit(TEventTypeForPlay Type, uint8_t D1, uint8_t D2, uint8_t D3, int32_t Reserved, float Time);

    TMidiBuffer *FBuffer;
    TMetronome *FMetronome;
    std::array<int32_t, 16> FChannelPosition{};
    std::array<int32_t, 16> FSchedulePosition{};
    int32_t FMetaPosition = 0;
    int32_t FSysexPosition = 0;
    bool FPlayOn = false;
    float FCurrTimeEscaped = 0;
    float FCurrMeasureEscaped = 0;
    float FScheduleAhead_ms = 0;
};

// A standard MIDI file of a buffer: format 1, 480 ticks per quarter note; track 0 holds tempo,
// meter, key and system-exclusive events, then one track per channel that has events. Rests
// never sound and are left out.
class TMidiWrite {
public:
    explicit TMidiWrite(const TMidiBuffer *ABuffer) : FBuffer(ABuffer) {}

    QByteArray ToBytes() const;
    bool SaveToFile(const QString &AFileName) const;

    QString FileName;

private:
    const TMidiBuffer *FBuffer;
};
