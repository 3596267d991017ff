// The page model's per-note rendering: which timed events one note gives the player (its pitches, grace
// notes, articulations, shortening and slur overlap, ties, the markers that let the score follow the
// sound), and what the first note of a measure adds (clicks, tempo changes inside the measure, the
// measure's temporary voice). Times are quarter notes from the start of the song.

#include "MidiGloable.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Play.RenderLookups.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>
#include <cmath>

namespace {

// The index a dash's marker carries: which dash, and the note it belongs to.
constexpr int32_t DashMarkerUnit = 65536;

// The cast relies on Basic_IsNote having confirmed the symbol's kind first; a bad index or another
// symbol gives nullptr, which each caller must test.
const TVek4SymbolNote *NoteSymbol(const TVek4SimpleBuffer &M, int32_t ANote) {
    return M.Basic_IsNote(ANote) ? static_cast<const TVek4SymbolNote *>(M.Basic_GetSymbol(ANote)) : nullptr;
}

// Seconds at the tempo in force at the note, as quarter notes.
float SecondsToQuarters(const TVek4SimpleBuffer &M, int32_t ANote, float Seconds) {
    const int32_t Song = M.SectionInfo_IndexOf_FromBasicIndex(ANote);
    // The tempo table prepared for a rendering is used only when it was built for this song;
    // otherwise the tempo is looked up from the page itself, so the function also works outside a
    // rendering.
    const TVek4RenderLookups *Lookups = Melody_LookupsOfRendering(M);
    const int32_t Tempo = Lookups && Lookups->SongIndex == Song ? Lookups->Events.TempoAt(ANote)
                                                                : M.Song_GetTempoFromBasicIndex(Song, ANote);
    // Tempo counts quarter notes per minute, so 0.08 seconds at tempo 120 is 0.08 * 120 / 60 =
    // 0.16 quarter notes.
    return Seconds * float(Tempo) / 60.0f;
}

// The gap that detaches a note of s quarter notes from the next, in seconds.
float ShortenGapSeconds(float s) {
    // Bounds are inclusive and tested from short to long: a note of exactly 1 quarter gets 0.05
    // seconds, one of 1.25 gets 0.1. The gap grows with the note but stops at 0.25 seconds.
    if (s <= 0.25f) return 0.01f;
    if (s <= 0.5f) return 0.02f;
    if (s <= 1.0f) return 0.05f;
    if (s <= 1.5f) return 0.1f;
    if (s <= 2.0f) return 0.15f;
    if (s <= 3.0f) return 0.2f;
    return 0.25f;
}

// Halves to even, as the ornament counts are rounded.
int32_t RoundHalfEven(float V) {
    // nearbyint follows the current rounding mode, which by default sends ties to the even number:
    // 2.5 becomes 2 and 3.5 becomes 4.
    return int32_t(std::nearbyint(V));
}

// Takes a wide integer so that a sum such as 127 + 2 is limited to 127 before it is narrowed to a
// byte.
uint8_t ClampMidi(int32_t V) {
    return uint8_t(std::clamp(V, 0, 127));
}

} // namespace

// Compares sounding MIDI numbers under the note's own key, not the written pitches. Only the last
// grace note and the first pitch of the main note count; a note lacking either gives false.
bool TVek4SimpleBuffer::_Basic_LastGraceNoteIsSameWithMainNote_ForSlur(int32_t ANote) const {
    const TVek4SymbolNote *N = NoteSymbol(*this, ANote);
    if (!N || N->GetGracePitches().empty() || N->GetPitches().empty()) return false;
    const int32_t Key = Basic_GetCalcInfoPtr(ANote)->Key;
    return Pitches_ToMidiNotes({N->GetGracePitches().back()}, Key) ==
           Pitches_ToMidiNotes({N->GetPitches()[0]}, Key);
}

// Tells whether a note may ring slightly into the next one: a slur must cover both, and the two
// must not start on the same pitch. Overlapping equal pitches on one channel is harmful, because
// the first note's release would cut the second.
bool TVek4SimpleBuffer::_CanSlur(int32_t ANote) const {
    const TVek4SymbolNote *N = NoteSymbol(*this, ANote);
    if (!N) return false;
    const int32_t Next = Basic_FindNextNote(ANote + 1);
    const TVek4SymbolNote *NextSymbol = NoteSymbol(*this, Next);
    if (!NextSymbol) return false;
    const TVek4RenderLookups *Lookups = Melody_LookupsOfRendering(*this);
    // During a rendering the prepared slur table answers; otherwise the arcs are searched
    // directly.
    if (!(Lookups ? Lookups->Slurs.Covers(ANote, Next) : TVek4SlurReach::Covers(ArcInfoArray, ANote, Next)))
        return false;
    const auto &Main = Basic_GetCalcInfoPtr(ANote)->MidiNotes;
    if (Main.empty()) return false;
    // Stays -1 when the next note yields no pitch; that never equals a MIDI number, so the pitch
    // test then passes.
    int32_t NextStart = -1;
    // A next note with grace notes is heard first through its first grace note, so that pitch is
    // compared instead of the main one.
    if (!NextSymbol->GetGracePitches().empty()) {
        const TVek4MidiNotes G =
            Pitches_ToMidiNotes({NextSymbol->GetGracePitches().front()}, Basic_GetCalcInfoPtr(Next)->Key);
        if (!G.empty()) NextStart = G.front();
    } else if (!Basic_GetCalcInfoPtr(Next)->MidiNotes.empty())
        NextStart = Basic_GetCalcInfoPtr(Next)->MidiNotes.front();
    return NextStart != Main.front();
}

// Adds the events of one note and reports its end time. A negative ADuration_Force means the
// note's own duration, while zero or more replaces it, which is how a tie makes its first note
// sound for the whole tie. With bAsTie the note adds a silent marker instead of sound.
bool TVek4SimpleBuffer::_Melody_MakeBuffer_ForNote(int32_t APartIndex, int32_t ANote, bool bAsTie,
                                                   bool bIsPickup, float AtTime, float &AtTime_End,
                                                   float ADuration_Force,
                                                   const TrecVek5MakeBufferOptions &AOptions) {
    AtTime_End = AtTime;
    TVek4Melody *Melody = GlobalVek4Melody().get();
    const TVek4SymbolNote *N = NoteSymbol(*this, ANote);
    if (!Melody || !N) return false;
    // Called for every note of part 0, tied ones included; the callee ignores notes that don't
    // open a measure. Limiting it to part 0 keeps clicks and tempo changes from being added once
    // per part, and doing it before the solo test keeps them when part 0 is muted.
    if (APartIndex == 0)
        _Melody_MakeBuffer_ForFirstNoteOfMeasure(APartIndex, ANote, bIsPickup, AtTime,
                                                 AOptions.bWithMetronome, AOptions.bInsertMeter, AOptions);

    const TrecVek4SymbolCalcInfo &Info = *Basic_GetCalcInfoPtr(ANote);
    const float s = ADuration_Force >= 0 ? ADuration_Force : Basic_GetDV(ANote);
    const std::vector<uint8_t> M(Info.MidiNotes.begin(), Info.MidiNotes.end());
    float g = 0;
    // The gap is fixed in seconds, so its share of the note depends on tempo: a quarter note at
    // 120 has a gap of 0.05 seconds, or 0.1 quarters, and sounds for 0.9.
    if (AOptions.bShortenDuration)
        g = SecondsToQuarters(*this, ANote, ShortenGapSeconds(s > 0 ? s : Basic_GetDV(ANote)));
    float o = AOptions.bWithSlur ? SecondsToQuarters(*this, ANote, 0.01f) : 0.0f;
    // Set before the solo test so that a muted note still moves time forward by its full length.
    AtTime_End = AtTime + s;

    if (AOptions.PartIndexOfSolo >= 0 && APartIndex != AOptions.PartIndexOfSolo) {
        const int32_t Song = SectionInfo_IndexOf_FromBasicIndex(ANote);
        // In a song with several parts, a system that has only one is still played whichever part
        // is soloed.
        if (!SectionInfo_SongIsMultiPart(Song) || System_IsMultiParts_FromBasicIndex(ANote)) return true;
    }

    // The factor that shortens a detached note or lengthens a slurred one into the next.
    const auto Factor = [&] {
        float f = 1;
        // The slur test comes second and replaces the shortening, so with both options on, a
        // slurred note overlaps rather than detaches. Both need s > 0 because they divide by it.
        if (AOptions.bShortenDuration && s > 0) f = 1 - g / s;
        if (AOptions.bWithSlur && s > 0 && _CanSlur(ANote)) f = 1 + o / s;
        return f;
    };
    const int32_t Channel = GetMidiChannelFromPartIndex(APartIndex);
    // The alternating and repeated ornaments below work on one pitch; a chord carrying such a mark
    // falls through to the plain branch at the end.
    const bool bSingle = M.size() == 1 && !Basic_IsChord(ANote);
    // The 0 for an empty pitch list is only a filler: bSingle is then false, so no ornament plays
    // it.
    const uint8_t Main = M.empty() ? 0 : M.front();
    // The upper neighbour of an ornament: a semitone above 3 and 7, a whole tone elsewhere.
    const uint8_t Upper = ClampMidi(Main + ((N->GetDigit() == Digit3 || N->GetDigit() == Digit7) ? 1 : 2));

    // The order of the branches is the priority: rests and ties first, then drums, then the switch
    // that turns ornaments off, then grace notes, which win over any articulation on the same
    // note.
    if (bAsTie || N->IsRest())
        Melody->AddRest_PartIndex(APartIndex, AtTime, s, ANote);
    else if (N->IsDrum())
        Melody->AddDrum(AtTime, s, ANote, AOptions.Drums.NoteForX);
    else if (!AOptions.bWithZhuangShiYin)
        Melody->AddNotes_PartIndex(APartIndex, M, AtTime, s, ANote);
    else if (!N->GetGracePitches().empty()) {
        const TVek4MidiNotes G = Pitches_ToMidiNotes(N->GetGracePitches(), Info.Key);
        const int32_t n = int32_t(G.size());
        float d = 0;
        if (n > 0 && s > 0) {
            // Grace notes take their time from the main note, a sixteenth each, or a thirty-second
            // when sixteenths would fill more than half of it. Three before a quarter note give r
            // = 0.75, so d = 0.125 and the main note starts 0.375 late.
            d = 0.25f;
            const float r = float(n) * 0.25f / s;
            if (r > 0.5f && r <= 1.0f) d = 0.125f;
            // The main note must keep at least one grace note's length; otherwise d = 0 drops the
            // grace notes and the main note starts on time.
            if (s - float(n) * d < d)
                d = 0;
            else {
                const bool bLastIsMain = _Basic_LastGraceNoteIsSameWithMainNote_ForSlur(ANote);
                for (int32_t i = 0; i < n; ++i) {
                    // A last grace note on the main pitch must end before the main note begins, so
                    // it loses its overlap.
                    if (i == n - 1 && bLastIsMain) o = 0;
                    Melody->AddNote_PartIndex_ForGrace(APartIndex, G[size_t(i)], AtTime + float(i) * d, d + o,
                                                       ANote);
                }
            }
        }
        Melody->AddNotes_PartIndex(APartIndex, M, AtTime + float(n) * d, s * Factor() - float(n) * d, ANote);
    } else if (Basic_IsWithArticulation(ANote, mfsaZhongYin)) {
        // The louder stroke is capped at 127, the highest MIDI velocity. Like the branch after it,
        // it sounds for half the length up to 1.5 quarters and for the full length beyond.
        const int32_t Velocity = std::min(int32_t(Melody->GetNoteVelocity_ForAddXXX_PartIndex()) + 30, 127);
        if (Channel >= 0)
            Melody->AddNotes(AtTime, s > 1.5f ? s : s / 2, Channel, M, uint8_t(Velocity), ANote);
    } else if (Basic_IsWithArticulation(ANote, mfsaDunYin))
        Melody->AddNotes_PartIndex(APartIndex, M, AtTime, s > 1.5f ? s : s / 2, ANote);
    else if (bSingle && Basic_IsWithArticulation(ANote, mfsaBoYin)) {
        float e = SecondsToQuarters(*this, ANote, 0.08f);
        // Two short strokes, main then upper, come before the held main note, which must last at
        // least as long as one stroke. At tempo 120 e is 0.16, so the note needs 0.48 quarters; a
        // shorter one gets e = 0 and is played plain.
        if (e <= s - 2 * e) {
            Melody->AddNote_PartIndex(APartIndex, Main, AtTime, e + o, ANote);
            Melody->AddNote_PartIndex(APartIndex, Upper, AtTime + e, e + o, ANote);
        } else
            e = 0;
        Melody->AddNote_PartIndex(APartIndex, Main, AtTime + 2 * e, s * Factor() - 2 * e, ANote);
    } else if (bSingle && s >= 1 && Basic_IsWithArticulation(ANote, mfsaChanYin)) {
        const float e = SecondsToQuarters(*this, ANote, 0.08f);
        // Counts main and upper pairs, leaving about a sixteenth for a closing main note. For a
        // quarter at tempo 120, (1 - 0.25) / 0.32 = 2.34 gives 2 pairs lasting 0.64.
        const int32_t k = e > 0 ? RoundHalfEven((s - 0.25f) / (2 * e)) : 0;
        for (int32_t i = 0; i < k; ++i) {
            // Only the first stroke carries the note's index, so the score is not told of the same
            // note again at each stroke.
            Melody->AddNote_PartIndex(APartIndex, Main, AtTime + float(2 * i) * e, e + o,
                                      i == 0 ? ANote : MidiEvent_NoHighlight);
            Melody->AddNote_PartIndex(APartIndex, Upper, AtTime + float(2 * i + 1) * e, e + o,
                                      MidiEvent_NoHighlight);
        }
        // The closing main note fills what the pairs left, 0.36 in the same example, and is
        // omitted if shorter than one stroke. With no pairs it is the first sound and carries the
        // index itself.
        const float Rest = s - float(2 * k) * e;
        if (Rest >= e)
            Melody->AddNote_PartIndex(APartIndex, Main, AtTime + float(2 * k) * e, Rest,
                                      k == 0 ? ANote : MidiEvent_NoHighlight);
    } else if (bSingle && s >= 0.5f && Basic_IsWithZhenYin(ANote)) {
        const float e = SecondsToQuarters(*this, ANote, 0.1f);
        // Strokes repeat one pitch, so they get no overlap. An eighth note at tempo 120 has e =
        // 0.2, and 0.375 / 0.2 = 1.875 rounds to 2 strokes.
        const int32_t k = e > 0 ? RoundHalfEven((s - 0.125f) / e) : 0;
        for (int32_t i = 0; i < k; ++i)
            Melody->AddNote_PartIndex(APartIndex, Main, AtTime + float(i) * e, e,
                                      i == 0 ? ANote : MidiEvent_NoHighlight);
    } else
        Melody->AddNotes_PartIndex(APartIndex, M, AtTime, s * Factor(), ANote);

    // Each dash lasts one quarter and gets its own silent marker, for tied notes too. Dash 2 of
    // note 10 is sent as 2 * 65536 + 10 = 131082; the two values can be told apart only while note
    // indexes stay below 65536.
    for (int32_t k = 1; k <= N->RightlineCount(); ++k)
        Melody->AddRest_PartIndex(APartIndex, AtTime + float(k), 1, k * DashMarkerUnit + ANote);
    return true;
}

namespace {

bool NoteIsInPickupMeasure(const TVek4SimpleBuffer &M, int32_t ANote) {
    const int32_t Measure = M.GetMeasureIndexFromBasicIndex(ANote);
    return Measure >= 0 && M.Measure_IsPickupMeasure(Measure);
}

// A tie from ANote to ALast: the first note sounds for ASounding quarter notes, the later ones, each at its
// own time, send only their markers.
bool RenderTie(TVek4SimpleBuffer &M, int32_t APartIndex, int32_t ANote, int32_t ALast, bool bIsPickup,
               float AtTime, float ASounding, const TrecVek5MakeBufferOptions &AOptions) {
    float End = AtTime;
    // The forced length makes this single call hold the sound for the whole tie.
    if (!M._Melody_MakeBuffer_ForNote(APartIndex, ANote, false, bIsPickup, AtTime, End, ASounding, AOptions))
        return false;
    // Later markers advance by written durations, not by the sounding length: a quarter tied to a
    // half at time 4 sounds from 4 to 7, and the second marker falls at 5.
    float t = AtTime + M.Basic_GetDV(ANote);
    for (int32_t n = ANote + 1; n <= ALast; ++n) {
        if (!M.Basic_IsNote(n)) continue;
        // Going through the normal note path lets a tie that crosses a barline still bring in the
        // next measure's clicks and tempo changes. The pickup flag is worked out again because the
        // note may lie in another measure.
        M._Melody_MakeBuffer_ForNote(APartIndex, n, true, NoteIsInPickupMeasure(M, n), t, End, -1, AOptions);
        t += M.Basic_GetDV(n);
    }
    return true;
}

} // namespace

// Renders a note together with the notes tied after it, and reports the last one handled in
// ANoteForTieEnd. Without a tie to a later note it renders just this one.
bool TVek4SimpleBuffer::_Melody_MakeBuffer_ForNote_Tie_ForSinglePart(
    int32_t APartIndex, int32_t ANote, bool bIsPickup, float AtTime, int32_t AMaxNoteForTieEnd,
    int32_t &ANoteForTieEnd, float &AtTime_End, const TrecVek5MakeBufferOptions &AOptions) {
    ANoteForTieEnd = ANote;
    int32_t End = -1;
    if (!FindTieArc_StandardArcOnly_Forward(ANote, AMaxNoteForTieEnd, End) || End <= ANote)
        return _Melody_MakeBuffer_ForNote(APartIndex, ANote, false, bIsPickup, AtTime, AtTime_End, -1,
                                          AOptions);
    // The tie is cut at the caller's limit before its duration is summed, so sound, markers and
    // end time agree.
    End = std::min(End, AMaxNoteForTieEnd);
    const float D = GetTotalDuration(TKtRange::Create2(ANote, End));
    if (!RenderTie(*this, APartIndex, ANote, End, bIsPickup, AtTime, D, AOptions)) return false;
    AtTime_End = AtTime + D;
    ANoteForTieEnd = End;
    return true;
}

// Does the same where a tie may run on into the next system line. The sound covers both lines, but
// only this line's notes are rendered, and the rest are handed back as a range.
bool TVek4SimpleBuffer::_Melody_MakeBuffer_ForNote_Tie_ForMultiPart(
    int32_t APartIndex, int32_t ANote, bool bIsPickup, float AtTime, int32_t AMaxNoteForTieEnd,
    int32_t &ANoteForTieEnd, float &AtTime_End, const TrecVek5MakeBufferOptions &AOptions,
    TKtRange &TieNotes_ContinueToNextSystemLine) {
    ANoteForTieEnd = ANote;
    TieNotes_ContinueToNextSystemLine.SetToInvalid();
    TrecVek5TieArcInfoForMultiParts Tie;
    const bool bFound = FindTieArc_WithAttachArc_Forward(ANote, AMaxNoteForTieEnd, Tie);
    const bool bOnlyThisNote = Tie.BasicIndexRange1.Length <= 1 && Tie.BasicIndexRange2.IsInvalidOrEmpty();
    if (!bFound || Tie.IsInvalid() || bOnlyThisNote)
        return _Melody_MakeBuffer_ForNote(APartIndex, ANote, false, bIsPickup, AtTime, AtTime_End, -1,
                                          AOptions);
    const int32_t Line1End = Tie.GetLine1EndNote();
    // With two quarters on this line and one on the next, the note sounds for 3, while AtTime_End
    // moves by 2, the point where this line's notes end.
    const float Total = TieArcInfoForMultiParts_GetTotalDuration(Tie);
    const float OnThisLine = TieArcInfoForMultiParts_GetDuration1(Tie);
    if (!RenderTie(*this, APartIndex, ANote, Line1End, bIsPickup, AtTime, Total, AOptions)) return false;
    AtTime_End = AtTime + OnThisLine;
    ANoteForTieEnd = Line1End;
    // The range stays invalid when the tie ends on this line; otherwise these notes have their
    // sound already but not yet their markers.
    if (Tie.BasicIndexRange2.IsNonEmpty()) TieNotes_ContinueToNextSystemLine = Tie.BasicIndexRange2;
    return true;
}

// Returns the voice's items with pitches moved into the key of the first note in the host's
// measure, or an empty list if the data, host, measure or song can't be found.
std::vector<TrecVek5AttachBranchPlayInfoItem>
TVek4SimpleBuffer::AttachBranch_GetPlayInfo(int32_t AAttachBranch) const {
    const TrecVek4AttachBranchData *Data = AttachBranch_GetDataPtr(AAttachBranch);
    const int32_t Host = Attach_GetBasicIndex(AAttachBranch);
    const int32_t Measure = GetMeasureIndexFromBasicIndex(Host);
    const int32_t FirstNote = Measure >= 0 ? Measure_GetFirstNote(Measure) : -1;
    if (!Data || Host < 0 || FirstNote < 0 || SectionInfo_IndexOf_FromBasicIndex(Host) < 0) return {};
    const int32_t Key = Basic_GetCalcInfoPtr(FirstNote)->Key;
    std::vector<TrecVek5AttachBranchPlayInfoItem> Items = Data->GetPlayInfo();
    for (TrecVek5AttachBranchPlayInfoItem &Item : Items)
        if (!Item.bRest && !Item.bDrumX)
            for (uint8_t &Note : Item.MidiNotes)
                if (Note > 0) Note = ClampMidi(Note + Key);
    // Pitch 0 means no note and was left unshifted above, so that the player can still skip it.
    return Items;
}

bool TVek4SimpleBuffer::_Melody_MakeBuffer_ForFirstNoteOfMeasure(int32_t /*APartIndex*/, int32_t ANote,
                                                                 bool bIsPickup, float AtTime,
                                                                 bool bWithMetronome, bool /*bInsertMeter*/,
                                                                 const TrecVek5MakeBufferOptions &AOptions) {
    TVek4Melody *Melody = GlobalVek4Melody().get();
    // Any note that doesn't open its measure leaves here, which lets the note path call this
    // without checking.
    if (!Melody || !Basic_IsNote(ANote) || !IsFirstNoteWithinMeasure(ANote)) return false;
    const int32_t Measure = GetMeasureIndexFromBasicIndex(ANote);
    if (Measure < 0) return false;

    // Tempo changes inside the measure come first, so that the clicks and the voice after them are timed
    // at the tempo they sound in.
    float t = AtTime;
    const int32_t Last = Measure_GetLastBasicIndex(Measure);
    for (int32_t i = ANote + 1; i <= Last; ++i) {
        // Adds the length of the symbol before i, so a change takes effect where its own symbol
        // starts; symbols that aren't notes take no time. In quarters from time 8, a change on the
        // third note lands at 10.
        t += Basic_IsNote(i - 1) ? Basic_GetDV(i - 1) : 0.0f;
        int32_t Tempo = 0;
        if (Basic_WithTempoChange(i, Tempo) && Tempo > 0) Melody->AddTempo(t, float(Tempo));
    }

    if (bWithMetronome) {
        const TrecVek4MeasureInfoItem &Info = MeasureInfoArray[size_t(Measure)];
        const float b = Info.Meter_Final.GetDVPerBeat();
        float L = Info.DVSum;
        float Start = AtTime;
        if (bIsPickup) {
            // The clicks of the full measure the pickup is part of; on the song's first pass it starts at 0.
            L = Info.Meter_Final.GetFullDV();
            // For a one-quarter pickup at time 3 in a measure of four, the clicks start at 3 - (4
            // - 1) = 0, so the last click meets the pickup.
            Start = std::max(0.0f, AtTime - (L - Info.DVSum));
        }
        // An invalid meter has no beat length; it would click for ever.
        if (b > 0)
            for (int32_t n = 0; float(n) * b <= L - 0.1f; ++n)
                Melody->AddMetronome(Start + float(n) * b, n == 0, AOptions.Metronome.Note_First,
                                     AOptions.Metronome.Note_Other, AOptions.Metronome.Velocity);
    }

    if (AOptions.bWithAttachBranch) {
        const int32_t Branch = GetAttachBranch_AttachToMeasure_ForPlay(Measure);
        const TrecVek4AttachBranchData *Data = AttachBranch_GetDataPtr(Branch);
        if (Branch >= 0 && Data) {
            // The voice's starting offset is counted in eighths; 3 becomes 1.5 quarters after the
            // measure begins.
            const float Base = AtTime + float(Data->InitBeatPos_8thCount) * 0.5f;
            for (const TrecVek5AttachBranchPlayInfoItem &Item : AttachBranch_GetPlayInfo(Branch)) {
                // Rests need no event because each item carries its own start time. The sounding
                // items use the accompaniment velocity and no highlight, so the score keeps
                // following the main notes.
                if (Item.bRest) continue;
                if (Item.bDrumX)
                    Melody->AddNote(Base + Item.AtTime, Item.Duration, MidiPercussionChannel,
                                    AOptions.Drums.NoteForX, AOptions.VelocityForAccomp,
                                    MidiEvent_NoHighlight);
                else
                    for (uint8_t Note : Item.MidiNotes)
                        if (Note > 0)
                            Melody->AddNote(Base + Item.AtTime, Item.Duration, 8, Note,
                                            AOptions.VelocityForAccomp, MidiEvent_NoHighlight);
            }
        }
    }
    return true;
}
