// Meter, key, tempo, voice and transposition changes: where each is written, one ordered list of change
// events per song, and the MIDI note numbers every note sounds under the key in force and the
// accidentals written before it in its measure. Also where the title blocks placed inside the score
// (a new song's heading) take effect.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Text.h"
#include "Vek4.Symbol.TitleBlock.h"

#include <algorithm>
#include <span>

namespace {
// Positions within a song this close, in quarter notes, are one position: parts sum their durations
// separately.
constexpr float PosEps = 0.001f;
// A page title block takes effect at the first line whose baseline lies this far (mm) below its centre.
constexpr float TitleBlockToLineMin = 5.0f;

// A MIDI number moved by whole octaves into 0..127: a key far from C must not make a high note sound
// as a very low one.
uint8_t MidiNumberInRange(int32_t N) {
    if (N > 127) N -= (N - 127 + 11) / 12 * 12;
    if (N < 0) N += (-N + 11) / 12 * 12;
    return uint8_t(N);
}

// 0 for an invalid pitch and a rest and 127 for a drum, whatever the key; else the pitch transposed.
uint8_t PitchToMidiNumber(const TrecVek4Pitch &P, int32_t ATranspose) {
    if (!P.IsValid()) return 0;
    if (P.Digit == Digit0 || P.IsDrum()) return P.ToMidiNote(0);
    return MidiNumberInRange(int32_t(P.ToMidiNote(0)) + ATranspose);
}

// A key event as the MIDI pass uses it: where it starts and the semitone offset its notes take.
struct TKeyRun {
    int32_t Pos;
    int32_t Key12;
};

// The events with a valid key, in order. With the limit, each offset moves by an octave when it lies
// more than 6 semitones from the previous one, so that successive keys stay close.
std::vector<TKeyRun> KeyRuns(const TMeterAndKeyAndTempoChangeEventArray &AEvents, bool bLimitTransposeRange) {
    std::vector<TKeyRun> Runs;
    for (const TrecMeterAndKeyAndTempoChangeEventItem &E : AEvents) {
        if (!E.Value.KeyIsValid()) continue;
        int32_t K = E.Value.Key.ToKey12();
        if (bLimitTransposeRange && !Runs.empty()) {
            const int32_t P = Runs.back().Key12;
            if (K - P > 6)
                K -= 12;
            else if (K - P < -6)
                K += 12;
        }
        Runs.push_back({E.Pos, K});
    }
    return Runs;
}

// Measure indexes of increasing basic indexes, without a search from the first measure each time.
class TMeasureCursor {
public:
    explicit TMeasureCursor(const std::vector<TrecVek4MeasureInfoItem> &AMeasures) : FMeasures(AMeasures) {}
    int32_t MeasureOf(int32_t ABasicIndex) {
        while (FNext < FMeasures.size() && FMeasures[FNext].BasicIndexRange.GetEndIndex() < ABasicIndex)
            ++FNext;
        return FNext < FMeasures.size() && FMeasures[FNext].BasicIndexRange.Include(ABasicIndex)
                   ? int32_t(FNext)
                   : -1;
    }

private:
    const std::vector<TrecVek4MeasureInfoItem> &FMeasures;
    size_t FNext = 0;
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// Changes at one basic symbol

bool TVek4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange(int32_t ABasicIndex,
                                                            TrecVek5MeterAndKeyAndTempo &Value) const {
    Value.SetToInvalid();
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    // Most symbols carry no change at all: no meter or text symbol, no ".Attachments" item on it (known
    // without reading the symbol's groups) and no page title block taking effect at it.
    const TVek4SymbolType Type = Basic_GetSymbolType(ABasicIndex);
    if (Type != sbstMeter && Type != sbstText && !Attach_HostHasKind(ABasicIndex, SymbolType_IsAttachments) &&
        std::none_of(PageTitleBlockInfoArray_WithAttachPos.begin(),
                     PageTitleBlockInfoArray_WithAttachPos.end(),
                     [ABasicIndex](const TrecVek5PageTitleBlockInfoItem_WithAttachPos &P) {
                         return P.AttachPos_BasicIndex == ABasicIndex;
                     }))
        return false;
    Basic_WithMeterChange(ABasicIndex, Value.Meter);
    // The other kinds, each from its last source: a text symbol, the ".Attachments" items on the symbol
    // in order (the only source of voice and transposition), a page title block taking effect here.
    auto Take = [&Value](const TrecVek5MeterAndKeyAndTempo &T, bool bVoiceAndTranspose) {
        if (T.KeyIsValid()) Value.Key = T.Key;
        if (T.TempoIsValid()) Value.Tempo = T.Tempo;
        if (!bVoiceAndTranspose) return;
        if (T.VoiceIsValid()) Value.Voice = T.Voice;
        if (T.ExtraTransposeIsValid()) Value.ExtraTranspose = T.ExtraTranspose;
    };
    if (Type == sbstText) Take(static_cast<const TVek4SymbolText *>(S)->GetMeterAndKeyAndTempo(), false);
    for (int32_t A : S->CalcInfo.AttachmentsInfo().Attachments().AttachIndexArray)
        Take(Attach_GetMeterAndKeyAndTempo(A), true);
    TrecVek5MeterAndKeyAndTempo FromTitleBlock;
    if (Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(ABasicIndex, FromTitleBlock))
        Take(FromTitleBlock, false);
    return Value.MeterIsValid() || Value.KeyIsValid() || Value.TempoIsValid() || Value.VoiceIsValid() ||
           Value.ExtraTransposeIsValid();
}

namespace {
// One kind of the changes at a basic symbol, and whether it was found.
template <class T>
bool ChangeOfKind(const TVek4SimpleBuffer &M, int32_t ABasicIndex, T TrecVek5MeterAndKeyAndTempo::*AKind,
                  bool (TrecVek5MeterAndKeyAndTempo::*AIsValid)() const, T &Value) {
    TrecVek5MeterAndKeyAndTempo V;
    M.Basic_WithMeterAndKeyAndTempoChange(ABasicIndex, V);
    Value = V.*AKind;
    return (V.*AIsValid)();
}
using TValue = TrecVek5MeterAndKeyAndTempo;
} // namespace

bool TVek4SimpleBuffer::Basic_WithKeyChange(int32_t ABasicIndex, TrecVek4KeySignature &Value) const {
    return ChangeOfKind(*this, ABasicIndex, &TValue::Key, &TValue::KeyIsValid, Value);
}
bool TVek4SimpleBuffer::Basic_WithTempoChange(int32_t ABasicIndex, int32_t &Value) const {
    return ChangeOfKind(*this, ABasicIndex, &TValue::Tempo, &TValue::TempoIsValid, Value);
}
bool TVek4SimpleBuffer::Basic_WithVoiceChange(int32_t ABasicIndex, TrecVek5Voice &Value) const {
    return ChangeOfKind(*this, ABasicIndex, &TValue::Voice, &TValue::VoiceIsValid, Value);
}
bool TVek4SimpleBuffer::Basic_WithExtraTransposeChange(int32_t ABasicIndex, int32_t &Value) const {
    return ChangeOfKind(*this, ABasicIndex, &TValue::ExtraTranspose, &TValue::ExtraTransposeIsValid, Value);
}

bool TVek4SimpleBuffer::Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(
    int32_t ABasicIndex, TrecVek5MeterAndKeyAndTempo &Value) const {
    Value.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    for (const TrecVek5PageTitleBlockInfoItem_WithAttachPos &P : PageTitleBlockInfoArray_WithAttachPos)
        if (P.AttachPos_BasicIndex == ABasicIndex) {
            Value = P.MeterAndKeyAndTempo;
            return true;
        }
    return false;
}

TrecVek5MeterAndKeyAndTempo
TVek4SimpleBuffer::Song_GetMeterAndKeyAndTempo_ForFirstNote(int32_t ASongIndex,
                                                            bool bUseInitVoiceOfMelodyPlayInfo) const {
    TrecVek5MeterAndKeyAndTempo Result = SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(ASongIndex);
    if (bUseInitVoiceOfMelodyPlayInfo) Result.Voice = MakeBufferOptions_Current().InitVoice;
    const int32_t FirstNote = Song_GetFirstNote(ASongIndex);
    if (FirstNote < 0) return Result;
    for (int32_t i = SectionInfo_Get_BasicIndexRange(ASongIndex).StartIndex; i <= FirstNote; ++i) {
        TrecVek5MeterAndKeyAndTempo Change;
        if (Basic_WithMeterAndKeyAndTempoChange(i, Change)) Result.Merge(Change);
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------------
// Events

void TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_AllSong() {
    EventArray_MeterAndKeyAndTempoChange.assign(size_t(SectionInfo_GetCount()), {});
    for (int32_t s = 0; s < SectionInfo_GetCount(); ++s)
        EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(s);
}

void TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(int32_t ASongIndex) {
    if (Song_GetFirstNote(ASongIndex) < 0) return;
    if (SectionInfo_SongIsMultiPart(ASongIndex))
        EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(ASongIndex);
    else
        EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(ASongIndex);
}

void TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong() {
    EventArray_MeterAndKeyAndTempoChange_Update_ForAnySong(GetSongOfCaret());
}

namespace {
// Walks one song's basic symbols in order and emits an event at every note where the value in force
// changes. Changes written on symbols that are not notes take effect at the next note.
class TEventWalk {
public:
    TEventWalk(const TVek4SimpleBuffer &AModel, TMeterAndKeyAndTempoChangeEventArray &AEvents,
               int32_t AFirstNote, const TrecVek5MeterAndKeyAndTempo &AFirstValue)
        : M(AModel), Events(AEvents), Measures(AModel.MeasureInfoArray), Value(AFirstValue),
          bInsertMeter(MakeBufferOptions_Current().bInsertMeter), Prev(AFirstNote) {
        Events.clear();
        Events.push_back({AFirstNote, Value});
        Last = Value;
    }
    void Visit(int32_t i) {
        TrecVek5MeterAndKeyAndTempo Change;
        if (M.Basic_WithMeterAndKeyAndTempoChange(i, Change)) {
            Value.Merge(Change);
            bValueChanged = true;
        }
        const TVek4SymbolType Type = M.Basic_GetSymbolType(i);
        // Whether a barline or Return stands between the symbol and the note before it: known from the
        // symbols visited just before, and asked of the model only after a jump.
        if (i != Prev + 1) Bar = tbUnknown;
        Prev = i;
        if (Type != sbstNote) {
            if (Type == sbstBarline || Type == sbstReturn) Bar = tbYes;
            return;
        }
        const bool bFirstInMeasure = Bar == tbUnknown ? M.IsFirstNoteWithinMeasure(i) : Bar == tbYes;
        Bar = tbNo;
        // An irregular measure is played in the meter its real length calls for.
        if (bInsertMeter && bFirstInMeasure) {
            const int32_t m = Measures.MeasureOf(i);
            if (m >= 0) {
                const TrecVek4Meter Real = M.MeasureInfoArray[size_t(m)].GetNewMeterFromRealDV();
                if (Real.IsValid() && !Real.SameWith(M.Measure_GetFinalMeter(m))) {
                    Value.Meter = Real;
                    bValueChanged = true;
                }
            }
        }
        // A value untouched since the last event is that event's value.
        if (bValueChanged && !Value.SameWith(Last)) {
            Events.push_back({i, Value});
            Last = Value;
        }
        bValueChanged = false;
    }

private:
    enum TBarBefore { tbUnknown, tbNo, tbYes };
    const TVek4SimpleBuffer &M;
    TMeterAndKeyAndTempoChangeEventArray &Events;
    TMeasureCursor Measures;
    TrecVek5MeterAndKeyAndTempo Value; // in force at the symbol visited last
    TrecVek5MeterAndKeyAndTempo Last;  // of the last event
    const bool bInsertMeter;
    bool bValueChanged = false; // Value was written since Last was taken from it
    int32_t Prev;               // the symbol visited last
    TBarBefore Bar = tbUnknown;
};
} // namespace

void TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForSinglePartSong(int32_t ASongIndex) {
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return;
    TMeterAndKeyAndTempoChangeEventArray &Events = EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    Events.clear();
    const TKtRange R = SectionInfo_Get_BasicIndexRange(ASongIndex);
    const int32_t FirstNote = Song_GetFirstNote(ASongIndex);
    if (R.IsInvalidOrEmpty() || FirstNote < 0) return;
    TEventWalk Walk(*this, Events, FirstNote, Song_GetMeterAndKeyAndTempo_ForFirstNote(ASongIndex, true));
    for (int32_t i = FirstNote + 1; i <= R.GetEndIndex(); ++i)
        Walk.Visit(i);
}

void TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Update_ForMultiPartSong(int32_t ASongIndex) {
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return;
    TMeterAndKeyAndTempoChangeEventArray &Events = EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    Events.clear();
    const TKtRange Lines = SectionInfo_Get_LineIndexRange(ASongIndex);
    const int32_t FirstNote = Song_GetFirstNote(ASongIndex);
    if (FirstNote < 0) return;
    TEventWalk Walk(*this, Events, FirstNote, Song_GetMeterAndKeyAndTempo_ForFirstNote(ASongIndex, true));
    // Only the first part and the empty lines between systems change what is in force; changes written in
    // the other parts make no events.
    for (int32_t l = Lines.StartIndex; Lines.IsNonEmpty() && l <= Lines.GetEndIndex(); ++l) {
        const TKtRange R = Line_GetBasicIndexRange(l);
        if (R.IsInvalidOrEmpty() || !(Line_IsEmpty(l) || IsFirstPartFromLineIndex(l))) continue;
        for (int32_t i = std::max(R.StartIndex, FirstNote + 1); i <= R.GetEndIndex(); ++i)
            Walk.Visit(i);
    }
}

int32_t TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(
    int32_t ASongIndex, int32_t APos_BasicIndex) const {
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return -1;
    const TMeterAndKeyAndTempoChangeEventArray &Events =
        EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    for (size_t k = 0; k < Events.size(); ++k)
        if (Events[k].Pos == APos_BasicIndex) return int32_t(k);
    return -1;
}

int32_t TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_GetTempo_FromBasicIndex(
    int32_t ASongIndex, int32_t APos_BasicIndex) const {
    int32_t Tempo = 120;
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return Tempo;
    for (const TrecMeterAndKeyAndTempoChangeEventItem &E :
         EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)])
        if (E.Pos <= APos_BasicIndex) Tempo = E.Value.Tempo;
    return Tempo;
}

int32_t
TVek4SimpleBuffer::EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(int32_t ASongIndex,
                                                                              int32_t Pos_from) const {
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return -1;
    const TMeterAndKeyAndTempoChangeEventArray &Events =
        EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)];
    if (Pos_from < 0 || Pos_from >= int32_t(Events.size())) return -1;
    for (size_t k = size_t(Pos_from) + 1; k < Events.size(); ++k)
        if (!Events[k].Value.Key.SameWith(Events[size_t(Pos_from)].Value.Key)) return int32_t(k);
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// MIDI note numbers

namespace {
// ANote: a basic symbol the caller knows to be a note.
void SetMidiNotes(TVek4Symbol *ANote, int32_t AKey12) {
    auto *Note = static_cast<TVek4SymbolNote *>(ANote);
    if (!Note) return;
    TrecVek4Pitch Main;
    const std::span<const TrecVek4Pitch> Pitches = Note->SymbolRec.GetPitches(Main);
    auto &Midi = Note->CalcInfo.MidiNotes;
    Midi.resize(Pitches.size());
    for (size_t k = 0; k < Pitches.size(); ++k)
        Midi[k] = PitchToMidiNumber(Pitches[k], AKey12);
    Note->CalcInfo.Key = AKey12;
}
} // namespace

void TVek4SimpleBuffer::UpdateMidiNotes_AllSong() {
    for (int32_t s = 0; s < SectionInfo_GetCount(); ++s)
        UpdateMidiNotes_ForAnySong(s);
    UpdateMidiNotes_ModifiedByAccidental();
}

void TVek4SimpleBuffer::UpdateMidiNotes_ForAnySong(int32_t ASongIndex) {
    if (Song_GetFirstNote(ASongIndex) < 0 ||
        ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size()) ||
        EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)].empty())
        return;
    if (SectionInfo_SongIsMultiPart(ASongIndex))
        UpdateMidiNotes_ForMultiPartSong(ASongIndex);
    else
        UpdateMidiNotes_ForSinglePartSong(ASongIndex);
}

// Each key event reaches from its note to the symbol before the next event of another key, and a later
// event wins where two reach: so every note sounds in the key of the last event at or before it.
void TVek4SimpleBuffer::UpdateMidiNotes_ForSinglePartSong(int32_t ASongIndex) {
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return;
    const std::vector<TKeyRun> Runs = KeyRuns(EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)],
                                              ApplicationOptions().General.bLimitTransposeRange);
    const TKtRange R = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (Runs.empty() || R.IsInvalidOrEmpty()) return;
    size_t r = 0;
    for (int32_t i = std::max(R.StartIndex, Runs.front().Pos); i <= R.GetEndIndex(); ++i) {
        PrefetchNoteAhead(i);
        while (r + 1 < Runs.size() && Runs[r + 1].Pos <= i)
            ++r;
        if (Basic_IsNote(i)) SetMidiNotes(Basic_GetSymbol(i), Runs[r].Key12);
    }
}

// The parts of a multi-part song share its events by their position within the song. A key event
// reaches every note of every part from its own position up to the next key change's; a note that starts
// inside a note of the first part where the key changes takes the key before the change.
void TVek4SimpleBuffer::UpdateMidiNotes_ForMultiPartSong(int32_t ASongIndex) {
    if (ASongIndex < 0 || ASongIndex >= int32_t(EventArray_MeterAndKeyAndTempoChange.size())) return;
    const std::vector<TKeyRun> Runs = KeyRuns(EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)],
                                              ApplicationOptions().General.bLimitTransposeRange);
    const TKtRange R = SectionInfo_Get_BasicIndexRange(ASongIndex);
    if (Runs.empty() || R.IsInvalidOrEmpty()) return;
    std::vector<float> Starts;
    Starts.reserve(Runs.size());
    // Events follow the first part through the song, so their positions never go back.
    for (const TKeyRun &Run : Runs)
        Starts.push_back(std::max(Basic_GetDVPosWithinSong(Run.Pos), Starts.empty() ? 0.0f : Starts.back()));
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
        if (!Basic_IsNote(i)) continue;
        const float Pos = Basic_GetDVPosWithinSong(i);
        // The last event starting at or before the note; events start in order through the song.
        const auto After = std::upper_bound(Starts.begin(), Starts.end(), Pos + PosEps);
        if (After == Starts.begin()) continue;
        SetMidiNotes(Basic_GetSymbol(i), Runs[size_t(After - Starts.begin() - 1)].Key12);
    }
}

void TVek4SimpleBuffer::UpdateMidiNotes_ModifiedByAccidental() {
    for (const TrecVek4MeasureInfoItem &Measure : MeasureInfoArray) {
        const TKtRange R = Measure.BasicIndexRange;
        // The accidentals written so far in the measure, the newest last.
        std::vector<TrecVek4Pitch> Written;
        auto FindNewest = [&Written](const TrecVek4Pitch &P) {
            const TrecVek4Pitch Plain = P.RemoveAccidental();
            for (int32_t k = int32_t(Written.size()) - 1; k >= 0; --k)
                if (Written[size_t(k)].RemoveAccidental() == Plain) return k;
            return -1;
        };
        for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i) {
            PrefetchNoteAhead(i);
            auto *Note = Basic_IsNote(i) ? static_cast<TVek4SymbolNote *>(Basic_GetSymbol(i)) : nullptr;
            if (!Note || !Note->SymbolRec.Is1To7()) continue;
            TrecVek4Pitch Main;
            const std::span<const TrecVek4Pitch> Pitches = Note->SymbolRec.GetPitches(Main);
            auto &Midi = Note->CalcInfo.MidiNotes;
            for (size_t k = 0; k < Pitches.size(); ++k) {
                const TrecVek4Pitch &P = Pitches[k];
                const int32_t Found = FindNewest(P);
                switch (P.Accidental) {
                case ssNone:
                    if (Found >= 0 && k < Midi.size())
                        Midi[k] = MidiNumberInRange(Midi[k] +
                                                    (Written[size_t(Found)].Accidental == ssSharp ? 1 : -1));
                    break;
                case ssSharp:
                case ssFlat:
                    if (Found >= 0)
                        Written[size_t(Found)] = P;
                    else
                        Written.push_back(P);
                    break;
                case ssNatural:
                    if (Found >= 0) Written.erase(Written.begin() + Found);
                    break;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Page title blocks inside the score

int32_t TVek4SimpleBuffer::GetAttachPosForPageTitleBlock(int32_t APageTitleBlock) const {
    if (!PageBuffer_IsTitleBlock(APageTitleBlock)) return -1;
    const TKtRange Lines = Page_GetLineIndexRange(PageBuffer_GetPageIndex(APageTitleBlock));
    if (!Line_CheckIndex(Lines)) return -1;
    const float Centre = float(PageBuffer_GetSymbol(APageTitleBlock)->BoundsWithPos().center().y());
    for (int32_t l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l) {
        if (LineInfoArray[size_t(l)].BaselineY <= Centre + TitleBlockToLineMin) continue;
        // The heading stands over an empty line, which starts the song it heads.
        const int32_t First = Line_GetFirstBasicIndex(l);
        return Basic_IsReturn(First) ? First : -1;
    }
    return -1;
}

std::vector<TrecVek5PageTitleBlockInfoItem_WithAttachPos>
TVek4SimpleBuffer::GetPageTitleBlockInfoArray_WithAttachPos() const {
    std::vector<TrecVek5PageTitleBlockInfoItem_WithAttachPos> Result;
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p) {
        const int32_t Return = GetAttachPosForPageTitleBlock(p);
        if (Return < 0) continue;
        TrecVek5PageTitleBlockInfoItem_WithAttachPos Item;
        Item.PageBufferIndex = p;
        Item.AttachPos_BasicIndex = Return;
        Item.AttachPos_LineIndex = GetLineIndexFromBasicIndex(Return);
        static_cast<const TVek4SymbolTitleBlock *>(PageBuffer_GetSymbol(p))
            ->GetMeterAndKeyAndTempo(Item.MeterAndKeyAndTempo);
        Result.push_back(Item);
    }
    return Result;
}

void TVek4SimpleBuffer::Update_PageTitleBlockInfoArray_WithAttachPos() {
    PageTitleBlockInfoArray_WithAttachPos = GetPageTitleBlockInfoArray_WithAttachPos();
}
