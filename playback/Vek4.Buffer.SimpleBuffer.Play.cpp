// The page model's song renderer and play control: it chooses the song, starts the player's buffer from
// the song's opening meter, key, tempo and voice, walks the measures of every part in play order with a
// running clock in quarter notes (accompaniment passages, voice switches, change events, the closing
// ritardando), hands each note to the per-note renderer, and switches playing on and off.

#include "KtMetronome.h"
#include "MidiGloable.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Play.RenderLookups.h"
#include "Vek5.Repeat.h"

#include "Vek4.Symbol.AttachOften.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Barline.h"

#include <algorithm>

namespace {

// A song slows to this share of its tempo at most, by this factor every eighth note.
constexpr float JianMan_Factor = 0.92f;
constexpr float JianMan_Floor = 0.4f;
// The clock counts quarter notes, so 0.5 is an eighth.
constexpr float JianMan_Step = 0.5f;

// Tempo or meter events alone make the buffer count as filled, even without a single note.
bool BufferIsEmpty(const TMidiBuffer &B) {
    const TTrackEventListType &L = B.TrackEventList;
    return L.MetaEvent.empty() && L.SysexEvent.empty() &&
           std::all_of(L.ChannelEvent.begin(), L.ChannelEvent.end(), [](const auto &C) { return C.empty(); });
}

// 30 itself is still too low; 31 is the lowest velocity that passes.
bool VelocityIsTooLow(uint8_t V) {
    return V <= 30;
}

// Voice switching at accompaniment passages needs a program for them and no voice change of the song's own.
bool VoiceSwitchAllowed(const TrecVek5MakeBufferOptions &AOptions,
                        const TrecVek4Melody_PlayInfo_AboutSong_InitParams &P) {
    // The cast turns a negative program into a huge number, so one comparison accepts exactly
    // 0..127.
    return uint32_t(AOptions.FAccompVoice) < 128 && !P.bAttachBufferIncludeVoiceChange;
}

// std::copy checks no bounds: V.Programs must not hold more entries than TVek4VoicePrograms.
// Entries it does not reach stay zero.
TVek4VoicePrograms ToPrograms(const TrecVek5Voice &V) {
    TVek4VoicePrograms Result{};
    std::copy(V.Programs.begin(), V.Programs.end(), Result.begin());
    return Result;
}

// The slowing down from ANote on: a tempo 8 % lower every eighth note while the notes last, never below
// 40 % of the tempo at the note.
void AddJianMan(TVek4SimpleBuffer &M, TVek4Melody &Melody, int32_t ASongIndex, int32_t ANote, float AtTime,
                int32_t ALastBasicIndex) {
    // The length in quarters from ANote through ALastBasicIndex, both included; no tempo step is
    // placed at or after its end.
    const float D = M.GetTotalDuration(TKtRange::Create2(ANote, ALastBasicIndex));
    const float T0 = float(M.Song_GetTempoFromBasicIndex(ASongIndex, ANote));
    if (T0 <= 0) return;
    float T = T0;
    // The first step falls on the note itself, already 8 % lower. From tempo 100 the steps are 92,
    // 84.6, 77.9 and so on. The tenth, at 4.5 quarters, is about 43.4; an eleventh would be just
    // under 40, so the loop ends. With D = 2 it ends after four steps, at 0, 0.5, 1 and 1.5.
    for (int32_t k = 0;; ++k) {
        T *= JianMan_Factor;
        if (T / T0 < JianMan_Floor || float(k) * JianMan_Step >= D) break;
        Melody.AddTempo(AtTime + float(k) * JianMan_Step, T);
    }
    Melody.UpdateBuffer();
}

// The song's init params while one song renders: the range renderers ask for them once per range, and a
// song with many repeats has many ranges, so the song-level renderer computes them once for all. So too
// the lookups that every note asks.
struct TRenderSession {
    // Plain pointers to objects on the stack of the song-level renderer, which must outlive the
    // session. Model and SongIndex say whom the params belong to.
    const TVek4SimpleBuffer *Model;
    int32_t SongIndex;
    const TrecVek4Melody_PlayInfo_AboutSong_InitParams *Params;
    const TVek4RenderLookups *Lookups;
};
// Null while no song renders. It is one plain global, not one per thread, so songs must not be
// rendered on two threads at once.
const TRenderSession *CurrentRenderSession = nullptr;

// Makes a session current for a block and puts the previous one back at its end, also when
// rendering leaves by an exception. Scopes may nest. A copy would restore the previous session a
// second time, so copying is deleted.
class TRenderSessionScope {
public:
    explicit TRenderSessionScope(const TRenderSession &ASession)
        : FSession(ASession), FPrevious(CurrentRenderSession) {
        CurrentRenderSession = &FSession;
    }
    ~TRenderSessionScope() { CurrentRenderSession = FPrevious; }
    TRenderSessionScope(const TRenderSessionScope &) = delete;
    TRenderSessionScope &operator=(const TRenderSessionScope &) = delete;

private:
    // Held by value because callers pass a temporary; the global points at this member, not at the
    // argument.
    TRenderSession FSession;
    const TRenderSession *FPrevious;
};

// The session's params when it renders this song of this model, else AOwn filled anew; nullptr on failure.
const TrecVek4Melody_PlayInfo_AboutSong_InitParams *
InitParamsOf(const TVek4SimpleBuffer &M, int32_t ASongIndex, const TrecVek5MakeBufferOptions &AOptions,
             TrecVek4Melody_PlayInfo_AboutSong_InitParams &AOwn) {
    // Both model and song must match, or a range of one song would be rendered with another's
    // params. On a match AOwn stays untouched. Otherwise the result may point into AOwn, so it
    // must not be used after AOwn is gone.
    if (CurrentRenderSession && CurrentRenderSession->Model == &M &&
        CurrentRenderSession->SongIndex == ASongIndex)
        return CurrentRenderSession->Params;
    return M._Melody_MakeBuffer_UpdateInitParams(ASongIndex, AOwn, AOptions) ? &AOwn : nullptr;
}

// One part's walk over a basic range: the notes with their ties, and for part 0 the velocities, change
// events, voice switches and the ritardando. The clock moves to where the last note ends.
struct TPartWalk {
    // The references are not owned: model, melody, params and options must live as long as the
    // walk.
    TVek4SimpleBuffer &M;
    TVek4Melody &Melody;
    int32_t SongIndex;
    const TrecVek4Melody_PlayInfo_AboutSong_InitParams &P;
    const TrecVek5MakeBufferOptions &Options;
    int32_t PartIndex = 0;
    bool bMultiPart = false;
    // The basic index of the note where the slowing starts, -1 for none. Callers set it for the
    // last stretch they play, so earlier passes keep their tempo.
    int32_t NoteOfJianManStart = -1;
    int32_t LastBasicIndexForJianMan = -1;
    // The tie of a multi-part line that goes on in the next system's line.
    TKtRange ContinueToNextLine = TKtRange::Invalid();

    // From and To are both included. TieLimit may lie beyond To, which lets a tie that starts in
    // this stretch reach past it. AtTime and bNoteIsAccomp come in with the state before the first
    // note and go out with the state after the last, so consecutive calls join up.
    void Run(int32_t From, int32_t To, int32_t TieLimit, float &AtTime, bool &bNoteIsAccomp) {
        const bool bPart0 = PartIndex == 0;
        const bool bVoiceSwitch = bPart0 && VoiceSwitchAllowed(Options, P);
        // Parts other than the first keep this velocity for the whole walk, as the accompaniment
        // test below is made for part 0 alone.
        Melody.FNoteVelocity = Options.VelocityForMelody;
        // Null when the event array has no entry for the song; the walk then adds no change
        // events.
        const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> *Events =
            SongIndex < int32_t(M.EventArray_MeterAndKeyAndTempoChange.size())
                ? &M.EventArray_MeterAndKeyAndTempoChange[size_t(SongIndex)]
                : nullptr;
        // Lookups built for another song would give wrong event indexes, so they are dropped and
        // the model's own search is used.
        const TVek4RenderLookups *Lookups = Melody_LookupsOfRendering(M);
        if (Lookups && Lookups->SongIndex != SongIndex) Lookups = nullptr;
        for (int32_t i = From; i <= To; ++i) {
            if (!M.Basic_IsNote(i)) continue;
            if (bPart0) {
                const bool bAccomp = M.Basic_IsAccompForPlay(i);
                Melody.FNoteVelocity = bAccomp ? Options.VelocityForAccomp : Options.VelocityForMelody;
                const int32_t e =
                    Lookups ? Lookups->Events.IndexAt(i)
                            : M.EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(SongIndex, i);
                // The opening values are already in the buffer from StartSong, so an event at the
                // very first note would double them. When a repeat returns to that note later,
                // AtTime is greater and the event is written, which brings back the opening meter,
                // key and tempo.
                if (Events && e >= 0 && AtTime > P.AtTimeOfFirstNote) {
                    TrecVek5MeterAndKeyAndTempo V = (*Events)[size_t(e)].Value;
                    // V is a copy, so the song's event array keeps its voice. Meter, key and tempo
                    // still change inside the passage while the accompaniment program goes on
                    // sounding.
                    if (bVoiceSwitch && bAccomp) V.Voice.SetToInvalid();
                    Melody.AddMeterAndKeyAndTempo(AtTime, V);
                }
                // A voice event is written where the state changes, not at every note. StartSong
                // hands in the opposite of the first note's state, so the first note counts as a
                // change.
                if (bVoiceSwitch && bAccomp != bNoteIsAccomp) {
                    // On the way back to the melody the opening voice is right for any place in
                    // the song, because voice switching is allowed just for songs without voice
                    // changes of their own.
                    if (bAccomp) {
                        TVek4VoicePrograms Voice;
                        Voice.fill(-1);
                        Voice[0] = Options.FAccompVoice;
                        Melody.AddVoice(AtTime, Voice);
                    } else if (Events && !Events->empty())
                        Melody.AddVoice(AtTime, ToPrograms(Events->front().Value.Voice));
                }
                bNoteIsAccomp = bAccomp;
                // The ritardando's tempo steps go in before the clicks and the voice of the measure it
                // starts in.
                if (NoteOfJianManStart >= i && M.IsFirstNoteWithinMeasure(i) &&
                    M.GetMeasureIndexFromBasicIndex(NoteOfJianManStart) ==
                        M.GetMeasureIndexFromBasicIndex(i)) {
                    // Quarters from the measure's first note to the slowing note: 2 when it sits
                    // on the third beat of a 4/4 measure. When both are the same note there is
                    // nothing before it, so 0 is used instead of a range that ends before it
                    // starts.
                    const float Offset =
                        NoteOfJianManStart > i
                            ? M.GetTotalDuration(TKtRange::Create2(i, NoteOfJianManStart - 1))
                            : 0;
                    AddJianMan(M, Melody, SongIndex, NoteOfJianManStart, AtTime + Offset,
                               LastBasicIndexForJianMan);
                }
            }
            const int32_t Measure = M.GetMeasureIndexFromBasicIndex(i);
            // Only the song's first measure with notes can be a pickup, and then its first note starts late.
            const bool bIsPickup = Measure >= 0 && Measure == P.MeasureOfFirstNote && P.AtTimeOfFirstNote > 0;
            // The tie functions below report through these two: the last basic index they have
            // dealt with, and the clock after it.
            int32_t TieEnd = i;
            float End = AtTime;
            bool bOK;
            // In a multi-part system a tie may go on in the same part's line of the next system.
            // That rest comes back in Continue, and the caller keeps it until that line is
            // rendered.
            if (bMultiPart) {
                TKtRange Continue;
                bOK = M._Melody_MakeBuffer_ForNote_Tie_ForMultiPart(PartIndex, i, bIsPickup, AtTime, TieLimit,
                                                                    TieEnd, End, Options, Continue);
                if (Continue.IsNonEmpty()) ContinueToNextLine = Continue;
            } else
                bOK = M._Melody_MakeBuffer_ForNote_Tie_ForSinglePart(PartIndex, i, bIsPickup, AtTime,
                                                                     TieLimit, TieEnd, End, Options);
            // A failed note ends the walk; AtTime stays at the end of the last note that
            // succeeded.
            if (!bOK) break;
            AtTime = End;
            // Skips the notes a tie has already covered: with a tie from 12 to 15 the loop goes on
            // at 16. The max keeps i from moving backwards, which could make the loop endless.
            i = std::max(i, TieEnd);
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Play control

bool TVek4SimpleBuffer::MakeBufferAndPlay(const TrecVek5MakeBufferOptions &AOptions, bool bMakeBuffer,
                                          bool bPlay, float SpeedRatio) {
    // Each call stands before "&& bResult", so playing is attempted even after a failed rendering,
    // and the result is true when no requested step failed. With neither flag set nothing happens
    // and it is true.
    bool bResult = true;
    if (bMakeBuffer) bResult = Melody_MakeBuffer_FromSongOfCaret(AOptions) && bResult;
    if (bPlay) bResult = Melody_SetPlayOn(true, SpeedRatio) && bResult;
    return bResult;
}

// The first reason that applies wins: 1 for no song at the caret or an empty one, 2 for a velocity
// of 30 or less (melody, accompaniment or metronome), 3 when PartIndexOfSolo is set for a song
// that has systems. 0 means none of them.
int32_t
TVek4SimpleBuffer::Melody_Check_BeforePlayMakeBuffer(const TrecVek5MakeBufferOptions &AOptions) const {
    const int32_t Song = GetSongOfCaret();
    if (Song < 0 || Song_IsEmpty(Song)) return 1;
    if (VelocityIsTooLow(AOptions.VelocityForMelody) || VelocityIsTooLow(AOptions.VelocityForAccomp) ||
        VelocityIsTooLow(AOptions.Metronome.Velocity))
        return 2;
    const TKtRange Systems = SectionInfo_Get_SystemLineIndexRange(Song);
    if (Systems.IsNonEmpty() && AOptions.PartIndexOfSolo >= 0) return 3;
    return 0;
}

bool TVek4SimpleBuffer::Melody_MakeBuffer_FromSongOfCaret(const TrecVek5MakeBufferOptions &AOptions) {
    const int32_t Song = GetSongOfCaret();
    if (Song < 0) return false;
    // The walk reads its meter, key and tempo changes from this array, so it is brought up to date
    // before rendering.
    EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong();
    if (!Melody_MakeBuffer_ForAnySong(Song, AOptions)) return false;
    Melody_UpdateBuffer();
    return true;
}

bool TVek4SimpleBuffer::Melody_MakeBuffer_ForAnySong(int32_t ASongIndex,
                                                     const TrecVek5MakeBufferOptions &AOptions) {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Melody) return false;
    // Cleared before the song is checked, so a bad index or an empty song leaves an empty buffer
    // and not the notes of the song before.
    Melody->ClearBuffer();
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount() || Song_IsEmpty(ASongIndex)) return false;
    try {
        const bool bOK = SectionInfo_SongIsMultiPart(ASongIndex)
                             ? Melody_MakeBuffer_ForMultiPartSong(ASongIndex, AOptions)
                             : Melody_MakeBuffer_ForSinglePartSong(ASongIndex, AOptions);
        if (!bOK) return false;
        // The prepare beats go in last, when the song's own events are already in the buffer.
        Melody->AddPrepareBeat(AOptions.Metronome.bEnable, AOptions.Metronome.bWithPrepareBeat,
                               AOptions.Metronome.Note_First, AOptions.Metronome.Note_Other,
                               AOptions.Metronome.Velocity);
        return true;
    } catch (...) {
        // The buffer keeps what was added before; the caller only learns that rendering failed.
        return false;
    }
}

bool TVek4SimpleBuffer::Melody_IsPlaying() const {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    return Melody && Melody->MidiPlay() && Melody->MidiPlay()->GetPlayOn();
}

// False also when the requested state is the current one. Switching on needs a buffer with events,
// a player and a metronome.
bool TVek4SimpleBuffer::Melody_SetPlayOn(bool Value, float SpeedRatio) {
    // Reset before any check, so no note stays marked as playing even if the call then fails.
    BasicBufferIndexOfPlayingNote = -1;
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Melody || Value == Melody_IsPlaying()) return false;
    if (Value) {
        if (BufferIsEmpty(*Melody->MidiBuffer())) return false;
        Melody->ProcessBeforePlayOn();
        if (!Melody->MidiPlay() || !GlobalMetronome()) return false;
        Melody->MidiPlay()->StepCallCount = 0;
        // Kept between half and double speed: a ratio of 3 plays at 2. It is set before the player
        // starts, so the first events already run at this speed.
        GlobalMetronome()->SetSpeedRatio(std::clamp(SpeedRatio, 0.5f, 2.0f));
        Melody->MidiPlay()->SetPlayOn(true);
    } else {
        // The player stops before the clean-up runs. The start position then goes back to 0, so it
        // does not carry over to the next play.
        if (Melody->MidiPlay()) Melody->MidiPlay()->SetPlayOn(false);
        Melody->ProcessAfterPlayOff();
        if (Melody->MidiPlay()) Melody->MidiPlay()->StartFrom_ms = 0;
    }
    return true;
}

void TVek4SimpleBuffer::Melody_MuteAll() {
    if (TVek4Melody *Melody = GlobalVek4Melody().get()) Melody->MuteAllChannels();
}

void TVek4SimpleBuffer::Melody_UpdateBuffer() {
    if (TVek4Melody *Melody = GlobalVek4Melody().get()) Melody->UpdateBuffer();
}

// ---------------------------------------------------------------------------------------------------
// What the renderer knows of a song

bool TVek4SimpleBuffer::_Melody_MakeBuffer_UpdateInitParams(
    int32_t ASongIndex, TrecVek4Melody_PlayInfo_AboutSong_InitParams &Value,
    const TrecVek5MakeBufferOptions & /*AOptions*/) const {
    // Reset first, so a failed call leaves default values and nothing of an earlier song.
    Value = TrecVek4Melody_PlayInfo_AboutSong_InitParams();
    if (ASongIndex < 0 || ASongIndex >= SectionInfo_GetCount() || Song_IsEmpty(ASongIndex)) return false;
    Value.BasicIndexRange = SectionInfo_Get_BasicIndexRange(ASongIndex);
    Value.MeasureRange = SectionInfo_Get_MeasureIndexRange(ASongIndex);
    Value.SystemMeasureRange = SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    Value.FirstNote = Song_GetFirstNote(ASongIndex);
    Value.MeasureOfFirstNote = GetMeasureIndexFromBasicIndex(Value.FirstNote);
    Value.MeterAndKeyAndTempoOfFirstNote = Song_GetMeterAndKeyAndTempo_ForFirstNote(ASongIndex, true);
    // A pickup measure is shorter than its meter, and the clock starts at the missing part. With 3
    // quarters missing from a 4/4 measure the first note sounds at 3 and the next measure starts
    // at 4, on the beat grid. A full first measure starts at 0, and the max rules out a negative
    // start.
    float Missing = 0;
    if (Value.MeasureOfFirstNote >= 0 &&
        Song_IsPickupMeasure(ASongIndex, Value.MeasureOfFirstNote, Value.MeterAndKeyAndTempoOfFirstNote.Meter,
                             Missing))
        Value.AtTimeOfFirstNote = std::max(0.0f, Missing);
    Value.MeasureRangeArrayForFirstPart = SectionInfo_GetMeasureRangeArray_FromPartIndex(ASongIndex, 0);
    Value.BasicIndexRangeArrayForFirstPart = SectionInfo_GetBasicIndexRangeArray_FromPartIndex(ASongIndex, 0);
    Value.bAttachBufferIncludeVoiceChange = AttachBufferIncludeVoiceChange(ASongIndex);
    Value.Note_JianManStart = Song_GetNoteOfJianManStart(ASongIndex);
    return true;
}

// Searches backwards through the first part's lines and returns the last note that carries a
// slowing mark, either the agitoRit symbol or one of three texts, compared exactly and with regard
// to case. -1 when there is none.
int32_t TVek4SimpleBuffer::Song_GetNoteOfJianManStart(int32_t ASongIndex) const {
    const TKtRange Systems = SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (Systems.IsInvalidOrEmpty()) return -1;
    for (int32_t S = Systems.GetEndIndex(); S >= Systems.StartIndex; --S) {
        const int32_t Line = System_GetLineIndex(S, 0);
        // Trailing lines without notes are passed over, so the search lands on the last line that
        // has some.
        if (Line < 0 || !Line_HasNote(Line)) continue;
        const TKtRange R = Line_GetBasicIndexRange(Line);
        for (int32_t i = R.GetEndIndex(); i >= R.StartIndex; --i) {
            if (!Basic_IsNote(i)) continue;
            for (int32_t a : Attach_GetAttachmentsArray(i, sbstAttachOften))
                if (static_cast<const TVek4SymbolAttachOften *>(Attach_GetSymbol(a))->GetType() == agitoRit)
                    return i;
            for (int32_t a : Attach_GetAttachmentsArray(i, sbstAttachText)) {
                QString Text;
                if (static_cast<const TVek4SymbolAttachText *>(Attach_GetSymbol(a))->IsNormalText(Text) &&
                    (Text == QStringLiteral("渐慢") || Text == QStringLiteral("rit") ||
                     Text == QStringLiteral("rit.")))
                    return i;
            }
        }
        // Reached after the last line with notes has been searched. Marks in earlier lines do not
        // count, as the slowing is meant for the song's end.
        return -1;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Accompaniment passages

int32_t TVek4SimpleBuffer::FindAccompMarker_WithinLine(int32_t from, bool bBackward, bool bFindStart,
                                                       bool bFindEnd) const {
    // Stays on the line that holds from and tests from itself first. The two flags choose which
    // kinds of marker count; with both set, whichever comes first in the search direction is
    // returned.
    const TKtRange R = Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(from));
    if (R.IsInvalidOrEmpty()) return -1;
    const auto Hit = [&](int32_t i) {
        return (bFindStart && Basic_IsAccompMarker_Start(i)) || (bFindEnd && Basic_IsAccompMarker_End(i));
    };
    if (bBackward) {
        for (int32_t i = std::min(from, R.GetEndIndex()); i >= R.StartIndex; --i)
            if (Hit(i)) return i;
    } else
        for (int32_t i = std::max(from, R.StartIndex); i <= R.GetEndIndex(); ++i)
            if (Hit(i)) return i;
    return -1;
}

namespace {

// The last measure of the line whose played temporary voice has a bracket on one side only; -1 none.
int32_t LastMeasureWithOneSidedVoice(const TVek4SimpleBuffer &M, int32_t ALine, bool bLeft,
                                     int32_t &ABranch) {
    // Set before the first return, so the caller gets -1 in ABranch whenever no measure is found.
    ABranch = -1;
    const TKtRange Measures = M.Line_GetMeasureRange(ALine);
    if (Measures.IsInvalidOrEmpty()) return -1;
    // Goes from the line's end, so of several such voices the last is returned. The caller's
    // position on the line plays no part here.
    for (int32_t m = Measures.GetEndIndex(); m >= Measures.StartIndex; --m) {
        const int32_t b = M.GetAttachBranch_AttachToMeasure_ForPlay(m);
        if (b >= 0 && (bLeft ? M.AttachBranch_LeftKuoHaoOnly(b) : M.AttachBranch_RightKuoHaoOnly(b))) {
            ABranch = b;
            return m;
        }
    }
    return -1;
}

// A negative index means "not found" and loses against a found one; two negatives give a negative.
int32_t SmallerValid(int32_t A, int32_t B) {
    if (A < 0) return B;
    if (B < 0) return A;
    return std::min(A, B);
}

} // namespace

// The next passage start at or after from, or -1. Two sources compete and the earlier one wins: a
// start marker, and the end of a temporary voice that has a left bracket only, after which the
// accompaniment begins.
int32_t TVek4SimpleBuffer::FindAccompStart_WithinLine(int32_t from,
                                                      const TrecVek5MakeBufferOptions &AOptions) const {
    int32_t Result = FindAccompMarker_WithinLine(from, false, true, false);
    if (AOptions.bWithAttachBranch) {
        int32_t Branch = -1;
        const int32_t m = LastMeasureWithOneSidedVoice(*this, GetLineIndexFromBasicIndex(from), true, Branch);
        if (m >= 0) {
            // A voice of one measure at measure 10 ends there, so the passage starts at the first
            // item of measure 11. The max treats a count below 1 as one measure.
            const int32_t LastOfVoice = m + std::max(1, AttachBranch_GetMeasureCount(Branch)) - 1;
            // No passage starts here when the voice ends at a repeat-end barline or no measure
            // follows it.
            if (!MeasureEndsWithBarline_RepeatEnd(LastOfVoice) && Measure_CheckIndex(LastOfVoice + 1)) {
                const int32_t c = Measure_GetFirstBasicIndex(LastOfVoice + 1);
                // The voice was looked for on the whole line, so a start before from belongs to a
                // stretch already scanned and is ignored.
                if (c >= from) Result = SmallerValid(Result, c);
            }
        }
    }
    return Result;
}

// The nearest passage end at or after from, or -1. It is the smallest of three candidates: an end
// marker, the measure before a temporary voice that has a right bracket only, and a repeat-end
// barline.
int32_t TVek4SimpleBuffer::FindAccompEnd_WithinLine(int32_t from,
                                                    const TrecVek5MakeBufferOptions &AOptions) const {
    int32_t Result = FindAccompMarker_WithinLine(from, false, false, true);
    const int32_t Line = GetLineIndexFromBasicIndex(from);
    if (AOptions.bWithAttachBranch) {
        int32_t Branch = -1;
        const int32_t m = LastMeasureWithOneSidedVoice(*this, Line, false, Branch);
        // A one-measure voice at measure 9 gives 8, so the passage ends with the last item of
        // measure 8, just before the voice.
        const int32_t Before = m - AttachBranch_GetMeasureCount(Branch);
        if (m >= 0 && Measure_CheckIndex(Before)) {
            const int32_t c = Measure_GetLastBasicIndex(Before);
            if (c >= from) Result = SmallerValid(Result, c);
        }
    }
    const TKtRange R = Line_GetBasicIndexRange(Line);
    // Runs backwards and stops at the first hit, so the candidate is the line's last repeat-end
    // barline. It matters when neither of the other two ends comes earlier.
    for (int32_t i = R.GetEndIndex(); i >= std::max(from, R.StartIndex); --i)
        if (Basic_IsBarline(i) &&
            static_cast<const TVek4SymbolBarline *>(Basic_GetSymbol(i))->IsRightRepeat()) {
            Result = SmallerValid(Result, i);
            break;
        }
    return Result;
}

// Appends the line's passages in order and tells whether the last one is still open at the line's
// end. False, with nothing appended, for a line without items or measures.
bool TVek4SimpleBuffer::AccompRangeArrayForPlay_ScanLine(int32_t ALine, bool bThisLineStartsWithAccomp,
                                                         TKtRangeArray &AccompRangeArrayForPlay,
                                                         bool &bNextLineStartsWithAccomp,
                                                         const TrecVek5MakeBufferOptions &AOptions) const {
    bNextLineStartsWithAccomp = false;
    const TKtRange R = Line_GetBasicIndexRange(ALine);
    if (R.IsInvalidOrEmpty() || Line_GetMeasureRange(ALine).IsInvalidOrEmpty()) return false;
    int32_t from = R.StartIndex;
    if (bThisLineStartsWithAccomp) {
        // The line begins inside a passage. Without an end on it the whole line is accompaniment
        // and the next line begins inside as well.
        const int32_t End = FindAccompEnd_WithinLine(R.StartIndex, AOptions);
        if (End < 0) {
            AccompRangeArrayForPlay.push_back(R);
            bNextLineStartsWithAccomp = true;
            return true;
        }
        AccompRangeArrayForPlay.push_back(TKtRange::Create2(R.StartIndex, End));
        from = End + 1;
    }
    // Starts and ends alternate. On a line of items 20..39 with a start at 25 and an end at 30,
    // the passage is 25..30 and the search goes on at 31. Without an end it would be 25..39, left
    // open for the next line.
    while (from <= R.GetEndIndex()) {
        const int32_t Start = FindAccompStart_WithinLine(from, AOptions);
        if (Start < 0) return true;
        // The end is searched from the item after the start, so one item cannot open and close a
        // passage. A start on the line's last item has no room for an end.
        const int32_t End = Start + 1 <= R.GetEndIndex() ? FindAccompEnd_WithinLine(Start + 1, AOptions) : -1;
        if (End < 0) {
            AccompRangeArrayForPlay.push_back(TKtRange::Create2(Start, R.GetEndIndex()));
            bNextLineStartsWithAccomp = true;
            return true;
        }
        AccompRangeArrayForPlay.push_back(TKtRange::Create2(Start, End));
        from = End + 1;
    }
    return true;
}

// Rebuilds the model's list of passages for this song, replacing that of the song rendered before.
// The first part's lines are scanned, as the walk tests accompaniment for part 0 alone.
void TVek4SimpleBuffer::Song_GetAccompRangeArrayForPlay(int32_t ASongIndex,
                                                        const TrecVek5MakeBufferOptions &AOptions) {
    AccompMarkerRangeArrayForPlay.clear();
    const TKtRange Systems = SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (Systems.IsInvalidOrEmpty()) return;
    // Carried from line to line: whether the next line begins inside a passage. A line that cannot
    // be scanned leaves it unchanged, so an open passage goes on past it.
    bool bStarts = false;
    for (int32_t S = Systems.StartIndex; S <= Systems.GetEndIndex(); ++S) {
        const int32_t Line = System_GetLineIndex(S, 0);
        bool bNext = false;
        if (!AccompRangeArrayForPlay_ScanLine(Line, bStarts, AccompMarkerRangeArrayForPlay, bNext, AOptions))
            continue;
        // A voice that opens a passage at the line end and a voice that carries it on at the next line's
        // start: the melody goes on in the voice, the next line does not start inside a passage.
        if (bNext && AOptions.bWithAttachBranch && S < Systems.GetEndIndex() &&
            AttachBranchWithLeftKuoHaoIsAtLineEnd(Line)) {
            const int32_t NextLine = System_GetLineIndex(S + 1, 0);
            if (NextLine >= 0 && (AttachBranchWithoutKuoHaoIsAtLineStart(NextLine) ||
                                  AttachBranchWithRightKuoHaoIsAtLineStart(NextLine)))
                bNext = false;
        }
        bStarts = bNext;
    }
}

// ---------------------------------------------------------------------------------------------------
// Single-part songs

namespace {

// What every song's rendering starts with: a cleared buffer set to the song's opening values, the ranges
// to play in order (part-0 measures, or system measures for a multi-part song), the accompaniment
// passages, and the clock and accompaniment state before the first note.
bool StartSong(TVek4SimpleBuffer &M, int32_t ASongIndex, const TrecVek5MakeBufferOptions &AOptions,
               bool bSystemMeasures, TrecVek4Melody_PlayInfo_AboutSong_InitParams &P, TKtRangeArray &Ranges,
               float &AtTime, bool &bAccomp) {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Melody) return false;
    Melody->ClearBuffer();
    if (!M._Melody_MakeBuffer_UpdateInitParams(ASongIndex, P, AOptions)) return false;
    Melody->InitMidiBuffer_FromMeterAndKeyAndTempo(P.MeterAndKeyAndTempoOfFirstNote);
    Ranges.clear();
    // The repeats come as system measures. A single-part song is walked in its own measures, so
    // each range is converted; invalid or empty ranges fall out. When nothing is left the song
    // fails instead of playing without its repeats.
    if (AOptions.bWithRepeat) {
        for (const TKtRange &R : M.Song_GetRepeatRangeArray(ASongIndex).RangeArray) {
            const TKtRange Range = bSystemMeasures || R.IsInvalidOrEmpty()
                                       ? R
                                       : M.System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(R);
            if (Range.IsNonEmpty()) Ranges.push_back(Range);
        }
        if (Ranges.empty()) return false;
    } else
        Ranges.push_back(bSystemMeasures ? P.SystemMeasureRange : P.MeasureRange);
    M.Song_GetAccompRangeArrayForPlay(ASongIndex, AOptions);
    // The clock starts at the pickup's gap, or at 0 without one.
    AtTime = P.AtTimeOfFirstNote;
    // The opposite of the first note's own state, so the walk finds a change at once and writes
    // the voice the song starts with, if voice switching is allowed.
    bAccomp = !M.Basic_IsAccompForPlay(P.FirstNote);
    return true;
}

} // namespace

// Checks the model but not the song: a caller that renders a given song has to compare SongIndex
// itself.
const TVek4RenderLookups *Melody_LookupsOfRendering(const TVek4SimpleBuffer &AModel) {
    return CurrentRenderSession && CurrentRenderSession->Model == &AModel ? CurrentRenderSession->Lookups
                                                                          : nullptr;
}

bool TVek4SimpleBuffer::Melody_MakeBuffer_ForSinglePartSong(int32_t ASongIndex,
                                                            const TrecVek5MakeBufferOptions &AOptions) {
    TrecVek4Melody_PlayInfo_AboutSong_InitParams P;
    TKtRangeArray Ranges;
    float AtTime = 0;
    bool bAccomp = false;
    if (!StartSong(*this, ASongIndex, AOptions, false, P, Ranges, AtTime, bAccomp)) return false;
    const TVek4RenderLookups Lookups(*this, ASongIndex);
    // Points to P and Lookups above. Declared after them, it is destroyed first, so the global
    // does not outlive what it points to.
    const TRenderSessionScope Session({this, ASongIndex, &P, &Lookups});
    // Clock and accompaniment state run on through all ranges, which puts the passes of a repeat
    // one after another. The slowing belongs to the last range, so a song played twice slows down
    // the second time. A range that cannot be rendered is left out and the rest still plays.
    for (size_t r = 0; r < Ranges.size(); ++r)
        Melody_MakeBuffer_ForSinglePartSong_MeasureRange(ASongIndex, Ranges[r], AtTime, AOptions, bAccomp,
                                                         r + 1 == Ranges.size() ? P.Note_JianManStart : -1);
    return true;
}

bool TVek4SimpleBuffer::Melody_MakeBuffer_ForSinglePartSong_MeasureRange(
    int32_t ASongIndex, const TKtRange &AMeasureRange, float &AtTime,
    const TrecVek5MakeBufferOptions &AOptions, bool &bNoteIsAccomp, int32_t NoteOfJianManStart) {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    const TKtRange R = GetBasicIndexRangeFromMeasureRange(AMeasureRange);
    if (!Melody || R.IsInvalidOrEmpty()) return false;
    TrecVek4Melody_PlayInfo_AboutSong_InitParams Own;
    // Own is filled when the method is called outside a song-level rendering; inside one the
    // shared params are used.
    const TrecVek4Melody_PlayInfo_AboutSong_InitParams *PP = InitParamsOf(*this, ASongIndex, AOptions, Own);
    if (!PP) return false;
    const TrecVek4Melody_PlayInfo_AboutSong_InitParams &P = *PP;
    TPartWalk Walk{*this, *Melody, ASongIndex, P, AOptions};
    Walk.NoteOfJianManStart = NoteOfJianManStart;
    Walk.LastBasicIndexForJianMan = Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex());
    // The tie limit is the range's own end. A tie must not run into measures that do not follow in
    // play order, as at a jump back to a repeat.
    Walk.Run(R.StartIndex, R.GetEndIndex(), R.GetEndIndex(), AtTime, bNoteIsAccomp);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Multi-part songs

bool TVek4SimpleBuffer::Melody_MakeBuffer_ForMultiPartSong(int32_t ASongIndex,
                                                           const TrecVek5MakeBufferOptions &AOptions) {
    TrecVek4Melody_PlayInfo_AboutSong_InitParams P;
    TKtRangeArray Ranges;
    float AtTime = 0;
    bool bAccomp = false;
    if (!StartSong(*this, ASongIndex, AOptions, true, P, Ranges, AtTime, bAccomp)) return false;
    const TVek4RenderLookups Lookups(*this, ASongIndex);
    const TRenderSessionScope Session({this, ASongIndex, &P, &Lookups});
    // Ranges are system measures here. The first range that fails ends the loop, but the result
    // stays true and what was rendered before it is kept.
    for (size_t r = 0; r < Ranges.size(); ++r)
        if (!Melody_MakeBuffer_ForMultiPartSong_MeasureRange(ASongIndex, Ranges[r], AtTime, AOptions, bAccomp,
                                                             r + 1 == Ranges.size() ? P.Note_JianManStart
                                                                                    : -1))
            break;
    return true;
}

bool TVek4SimpleBuffer::Melody_MakeBuffer_ForMultiPartSong_MeasureRange(
    int32_t ASongIndex, const TKtRange &ASystemMeasureRange, float &AtTime,
    const TrecVek5MakeBufferOptions &AOptions, bool &bNoteIsAccomp, int32_t NoteOfJianManStart) {
    // Runs of consecutive system measures whose systems have one part, or more than one.
    struct TRun {
        // If system measures 0..3 have one part, 4..11 two and 12..15 one again, there are three
        // runs.
        TKtRange SystemMeasures;
        bool bMulti;
    };
    std::vector<TRun> Runs;
    for (int32_t sm = ASystemMeasureRange.StartIndex; sm <= ASystemMeasureRange.GetEndIndex(); ++sm) {
        const int32_t S = System_GetSystemLineIndexFromSystemMeasureIndex(sm);
        // A measure without a system is left out and also splits a run, because the next measure
        // no longer follows the run's end directly.
        if (S < 0) continue;
        const bool bMulti = System_IsMultiParts(S);
        if (!Runs.empty() && Runs.back().bMulti == bMulti &&
            Runs.back().SystemMeasures.GetEndIndex() + 1 == sm)
            Runs.back().SystemMeasures.SetEndIndex(sm);
        else
            Runs.push_back({TKtRange::Create(sm, 1), bMulti});
    }
    if (Runs.empty()) return false;
    for (size_t r = 0; r < Runs.size(); ++r) {
        const TKtRange &Run = Runs[r].SystemMeasures;
        // The slowing goes to the last run, in the same way as it goes to the last range.
        const int32_t Rit = r + 1 == Runs.size() ? NoteOfJianManStart : -1;
        if (!Runs[r].bMulti) {
            const TKtRange Measures = System_GetMeasureRangeFromSystemMeasureRange_ForSinglePart(Run);
            if (Measures.IsInvalidOrEmpty()) continue;
            // Set to the opposite of the run's first note, so the walk writes the voice afresh
            // where a single-part run begins after a multi-part one.
            bNoteIsAccomp = !Basic_IsAccompForPlay(Measure_GetFirstNote(Measures.StartIndex));
            Melody_MakeBuffer_ForSinglePartSong_MeasureRange(ASongIndex, Measures, AtTime, AOptions,
                                                             bNoteIsAccomp, Rit);
            continue;
        }
        const TKtRange Systems = System_GetSystemLineRangeFromSystemMeasureRange(Run);
        const int32_t MaxParts = System_GetMaxPartsCount_FromSystemLineRange(Systems);
        if (Systems.IsInvalidOrEmpty() || MaxParts <= 1) continue;
        // One open tie per part, handed from each system to the next. It lives for this run, so no
        // tie is carried into another run.
        TKtRangeArray Pending(size_t(MaxParts), TKtRange::Invalid());
        for (int32_t S = Systems.StartIndex; S <= Systems.GetEndIndex(); ++S) {
            // A system may reach beyond the run, so the two are intersected: system 8..11 and run
            // 4..9 give 8..9.
            const TKtRange Whole = System_GetSystemMeasureRangeFromSystemLineIndex(S);
            const int32_t Start = std::max(Whole.StartIndex, Run.StartIndex);
            const int32_t End = std::min(Whole.GetEndIndex(), Run.GetEndIndex());
            if (Start > End) continue;
            Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
                ASongIndex, TKtRange::Create2(Start, End), Run.GetEndIndex(), AtTime, AOptions, bNoteIsAccomp,
                Rit, Pending);
        }
    }
    return true;
}

// Renders one system's share of a run, part by part. Every part starts at the same clock time, and
// the clock moves on once, after all of them.
bool TVek4SimpleBuffer::Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
    int32_t ASongIndex, const TKtRange &ASystemMeasureRange, int32_t MaxSystemMeasureForTieArc, float &AtTime,
    const TrecVek5MakeBufferOptions &AOptions, bool &bNoteIsAccomp, int32_t NoteOfJianManStart,
    TKtRangeArray &CrossLineTieArcItems) {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    if (!Melody || CrossLineTieArcItems.empty()) return false;
    TrecVek4Melody_PlayInfo_AboutSong_InitParams Own;
    const TrecVek4Melody_PlayInfo_AboutSong_InitParams *PP = InitParamsOf(*this, ASongIndex, AOptions, Own);
    if (!PP) return false;
    const TrecVek4Melody_PlayInfo_AboutSong_InitParams &P = *PP;
    if (!P.SystemMeasureRange.Include(ASystemMeasureRange.StartIndex) ||
        !P.SystemMeasureRange.Include(ASystemMeasureRange.GetEndIndex()))
        return false;
    // The measures must lie on one line of the first part, because open ties are taken up at a
    // line's start and left at its end.
    if (!MeasureRange_AtSameLine(
            System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(ASystemMeasureRange, 0)))
        return false;
    const int32_t S = System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasureRange.StartIndex);
    // Parts after the eighth are not rendered.
    const int32_t Parts = std::min(System_GetPartsCount_FromSystemLineIndex(S), 8);
    const float Start = AtTime;
    float End = AtTime;
    const bool bStartsLine = SystemMeasure_IsAtLineStart(ASystemMeasureRange.StartIndex);
    const bool bEndsLine = SystemMeasure_IsAtLineEnd(ASystemMeasureRange.GetEndIndex());
    bool bAccompOfPart0 = bNoteIsAccomp;
    for (int32_t p = 0; p < Parts; ++p) {
        const TKtRange Measures =
            System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(ASystemMeasureRange, p);
        if (Measures.IsInvalidOrEmpty()) continue;
        const TKtRange R = GetBasicIndexRangeFromMeasureRange(Measures);
        if (R.IsInvalidOrEmpty()) continue;
        float t = Start;
        int32_t From = R.StartIndex;
        TKtRange *PendingTie =
            p < int32_t(CrossLineTieArcItems.size()) ? &CrossLineTieArcItems[size_t(p)] : nullptr;
        // The held notes of a tie from the previous system's line: markers only, the sound is already there.
        if (PendingTie && PendingTie->IsNonEmpty() && bStartsLine &&
            PendingTie->StartIndex == Basic_FindNextNote(R.StartIndex)) {
            // This applies if the range starts its line and the tie begins at the line's first
            // note. The clock moves by each note's own duration, since the end time returned in
            // Ignored is not used. The walk then starts after the tie: with held notes 40..41 it
            // begins at 42.
            for (int32_t n = PendingTie->StartIndex; n <= PendingTie->GetEndIndex(); ++n) {
                if (!Basic_IsNote(n)) continue;
                float Ignored = 0;
                _Melody_MakeBuffer_ForNote(p, n, true, false, t, Ignored, -1, AOptions);
                t += Basic_GetDV(n);
            }
            From = PendingTie->GetEndIndex() + 1;
        }
        // Cleared whether it was used or not, so an old tie cannot turn up on a later line. It is
        // filled again below if this line leaves a tie open.
        if (PendingTie) PendingTie->SetToInvalid();
        const int32_t LimitMeasure =
            System_GetMeasureIndexFromSystemMeasureIndex(MaxSystemMeasureForTieArc, p);
        // A tie may run on to the end of the run in this part's own line, beyond the measures
        // walked now. Without a matching measure the part's range is the limit.
        const int32_t Limit = LimitMeasure >= 0 ? Measure_GetLastBasicIndex(LimitMeasure) : R.GetEndIndex();
        TPartWalk Walk{*this, *Melody, ASongIndex, P, AOptions};
        Walk.PartIndex = p;
        Walk.bMultiPart = true;
        Walk.NoteOfJianManStart = p == 0 ? NoteOfJianManStart : -1;
        Walk.LastBasicIndexForJianMan = R.GetEndIndex();
        // The accompaniment state belongs to part 0. The other parts get a throwaway value, so
        // they cannot disturb what is passed to the next system.
        bool bAccomp = p == 0 ? bNoteIsAccomp : false;
        Walk.Run(From, R.GetEndIndex(), Limit, t, bAccomp);
        if (p == 0) bAccompOfPart0 = bAccomp;
        if (PendingTie && Walk.ContinueToNextLine.IsNonEmpty() && bEndsLine)
            *PendingTie = Walk.ContinueToNextLine;
        // The last part that was walked sets the clock for what follows, so the parts of a system
        // must last equally long, or the next system starts early or late.
        End = t;
    }
    AtTime = End;
    bNoteIsAccomp = bAccompOfPart0;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Following the playing note

void TVek4SimpleBuffer::PlayingNote_ScrollToVisible() {
    // -1 when nothing plays; the check below then returns and the view stays where it is.
    const int32_t Note = BasicBufferIndexOfPlayingNote;
    if (!ScoreViewPort || !Basic_IsNote(Note)) return;
    // The view's width converted from pixels to page units, so it can be compared with the symbol
    // bounds below.
    const float W = float(
        ScoreViewPort
            ->GetViewOffsetFromTwoDevicePts(QPoint(0, 0), QPoint(ScoreViewPort->PaintBoxWidth_Pixel(), 0))
            .x());
    const int32_t Line = GetLineIndexFromBasicIndex(Note);
    // The whole system is brought into view, not just the note's line, so all parts stay visible.
    const TKtRange Lines = System_GetLineIndexRange(System_GetSystemLineIndexFromLineIndex(Line));
    const int32_t Measure = GetMeasureIndexFromBasicIndex(Note);
    TVek4Symbol *First = Basic_GetSymbol(Measure_GetFirstBasicIndex(Measure));
    TVek4Symbol *Last = Basic_GetSymbol(Measure_GetLastBasicIndex(Measure));
    if (Lines.IsInvalidOrEmpty() || !First || !Last) return;
    const TrecVek4PagePos NotePos = Basic_GetPagePos(Note);
    double Left = First->BoundsWithPos().left(), Right = Last->BoundsWithPos().right();
    // A measure wider than the view: follow the note itself.
    if (Right - Left > 0.8 * W) {
        // With a view 1000 wide, a measure of 900 exceeds the limit of 800. The target is then a
        // strip of 500 that starts at the note and moves on with it.
        Left = NotePos.PosAtPage.x();
        Right = Left + 0.5 * W;
    }
    const double Top = Line_GetTop(Lines.StartIndex), Bottom = Line_GetBottom(Lines.GetEndIndex());
    const double Margin = 2 * DocOptions_GetDigitSize().height();
    // The song's last line on the note's page.
    const TKtRange SongLines = SectionInfo_Get_LineIndexRange(SectionInfo_IndexOf_FromBasicIndex(Note));
    const TKtRange PageLines = Page_GetLineIndexRange(NotePos.PageIndex);
    const int32_t LastLine = std::min(SongLines.GetEndIndex(), PageLines.GetEndIndex());
    const float BottomOfLastLine = LastLine >= 0 ? Line_GetBottom(LastLine) : float(Bottom);
    ScoreViewPort->ScrollToVisibleWhenPlay(
        TrecVek4PagePos::Create(NotePos.PageIndex, QPointF(Left - Margin, Top - Margin)),
        TrecVek4PagePos::Create(NotePos.PageIndex, QPointF(Right + Margin, Bottom + Margin)),
        BottomOfLastLine);
}
