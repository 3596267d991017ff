// The rules of durations, measures and horizontal locations over a row view, for the page model and the
// temporary voice alike.

#include "Vek4.Symbol.RowView.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.Meter.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.Return.h"
#include "Vek4.Symbol.Text.h"

#include <algorithm>
#include <set>

namespace {
// Tolerance for comparing beat positions, which are running float sums: three notes of a third
// each need not add up to exactly 1.
constexpr float BeatEps = 0.01f;

// The tuplet numbers whose notes Row_StretchEighthMeterTuplets lengthens; a triplet, for example,
// is not among them.
bool IsEighthMeterTupletNumber(int32_t n) {
    return n == 2 || n == 4 || n == 8 || n == 16 || n == 32;
}

// From AStart, the note reached after taking the first note at or after it and then ASteps more; -1.
int32_t NotesForward(const IVek4RowView &View, int32_t AStart, int32_t ASteps) {
    // With notes at 2, 4 and 7, a start of 3 and one step, the first search gives 4 and the step
    // gives 7. Zero steps give the first note itself. The loop stops as soon as the notes run out,
    // so -1 is never used as a starting point.
    int32_t Note = Row_FindNextNote(View, AStart);
    for (; ASteps > 0 && Note >= 0; --ASteps)
        Note = Row_FindNextNote(View, Note + 1);
    return Note;
}

// The symbols of the measure from its first symbol's beat position, summed again with their flags.
void UpdateDVSums(const IVek4RowView &View, TrecVek4MeasureInfoItem &M, TrecVek4Meter AMeter) {
    // The meter is passed by value, so whatever Check changes stays in this copy and the measure's
    // own meter is left as it was.
    AMeter.Check();
    const auto Row = View.Row_Symbols();
    // The sum starts from the position stored at the first symbol and not from 0, so a first
    // measure that begins partway through keeps its offset. Row_GetMeasures must have stored that
    // position before.
    float s = Row[size_t(M.BasicIndexRange.StartIndex)]->CalcInfo.DV.DVSumWithinMeasure_Before;
    for (int32_t i = M.BasicIndexRange.StartIndex; i <= M.BasicIndexRange.GetEndIndex(); ++i) {
        TrecVek4CalcInfo_DV &DV = Row[size_t(i)]->CalcInfo.DV;
        DV.DVSumWithinMeasure_Before = s;
        DV.bAtFullBeat_Before = Row_IsAtFullBeatPos(AMeter, s);
        s += DV.DV;
        DV.DVSumWithinMeasure_After = s;
        DV.bAtFullBeat_After = Row_IsAtFullBeatPos(AMeter, s);
    }
    M.DVSum = s;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Build passes

void Row_UpdateDV(const IVek4RowView &View) {
    // Fills each note's value in three passes: all values to 0, then the notes under tuplets, then
    // the notes still at 0 from their plain duration. Symbols that are no notes stay at 0 and so
    // add nothing to the sums made later.
    const auto Row = View.Row_Symbols();
    const size_t n = Row.size();
    // On a long song the symbols are no longer in the cache when this runs, and each one's work is far
    // shorter than a read from memory: the passes ask for symbols well ahead.
    for (size_t i = 0; i < n; ++i) {
        if (i + KtLookAhead::Durations < n)
            __builtin_prefetch(&Row[i + KtLookAhead::Durations]->CalcInfo.DV, 1);
        // Zero doubles as the mark for "not set yet" in the last pass, so values left from an
        // earlier run must go first.
        Row[i]->CalcInfo.DV.DV = 0;
    }
    const auto Types = View.Row_Types();
    // A note under several tuplet arcs keeps the value of the last one in arc order.
    for (const TrecVek4ArcInfoItem &Arc : View.Row_Arcs()) {
        const int32_t t = Arc.ABCInfo.TupletNumber;
        // Arcs without a tuplet number do not change durations.
        if (t <= 0) continue;
        for (int32_t i = Arc.BasicIndexRange.StartIndex; i <= Arc.BasicIndexRange.GetEndIndex(); ++i) {
            // This test also skips indexes outside the row, so the access below stays within it.
            if (!Row_IsNote(View, i)) continue;
            TVek4Symbol *S = Row[size_t(i)].get();
            const auto *Note = static_cast<const TVek4SymbolNote *>(S);
            // A tuplet with a written duration scales each note by that duration over the number:
            // in three in the time of two, a note worth 1 becomes 1 * 2 / 3, about 0.67. Without
            // one, the value comes from the tuplet number and the note's underlines.
            S->CalcInfo.DV.DV = Arc.ABCInfo.Duration != 0 ? Duration_ToDV(Note->GetDuration()) *
                                                                float(Arc.ABCInfo.Duration) / float(t)
                                                          : Tuplet_GetNoteDV(t, Note->UnderlineCount());
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // The kind is read from the separate array of types, so deciding whether to prefetch does
        // not itself touch the far symbol's data.
        if (const size_t Far = i + KtLookAhead::Durations; Far < n && Types[Far] == sbstNote)
            Row[Far]->PrefetchRecord();
        if (Types[i] != sbstNote) continue;
        TVek4Symbol *S = Row[i].get();
        // A value set by a tuplet is kept; only notes still at 0 take their plain duration.
        if (S->CalcInfo.DV.DV == 0) S->CalcInfo.DV.DV = Duration_ToDV(S->GetDuration());
    }
}

// Walks the row once, storing the running beat position and full-beat flags in each symbol while
// cutting the row into measures. The symbols' values must be there already, so Row_UpdateDV has to
// come first. AFirstBeatPos shifts the first measure only; every later one starts at 0.
std::vector<TrecVek4MeasureInfoItem> Row_GetMeasures(const IVek4RowView &View, TrecVek4Meter AFirstMeter,
                                                     float AFirstBeatPos) {
    std::vector<TrecVek4MeasureInfoItem> Measures;
    const auto Row = View.Row_Symbols();
    const auto Types = View.Row_Types();
    const int32_t Last = int32_t(Row.size()) - 1;
    TrecVek4Meter M = AFirstMeter;
    int32_t Start = 0;
    float s = AFirstBeatPos;
    // Tells whether the open measure holds any symbol yet. It decides whether a barline closes a
    // measure or opens one, and keeps empty measures out of the result.
    bool bContent = false;
    // Takes the meter and sum as they stand at the moment of closing, so a meter symbol inside a
    // measure sets the meter of that whole measure. With a first beat position of 2 and two notes
    // worth 1 each, the stored sum is 4.
    auto Close = [&](int32_t AEnd) {
        TrecVek4MeasureInfoItem Done;
        Done.SetToDefault();
        Done.BasicIndexRange = TKtRange::Create2(Start, AEnd);
        Done.Meterrr = M;
        Done.DVSum = s;
        Measures.push_back(Done);
    };
    for (int32_t i = 0; i <= Last; ++i) {
        TVek4Symbol *S = Row[size_t(i)].get();
        TrecVek4CalcInfo_DV &DV = S->CalcInfo.DV;
        DV.DVSumWithinMeasure_Before = s;
        s += DV.DV;
        DV.DVSumWithinMeasure_After = s;
        // The flags use the meter in force before this symbol, because a meter symbol changes M
        // only further down. Row_UpdateFullBeatFlags sets them again from the measures' final
        // meters.
        DV.bAtFullBeat_Before = Row_IsAtFullBeatPos(M, DV.DVSumWithinMeasure_Before);
        DV.bAtFullBeat_After = Row_IsAtFullBeatPos(M, DV.DVSumWithinMeasure_After);
        switch (Types[size_t(i)]) {
        case sbstBarline:
            // In a row of barline, note, note, barline, note, the first barline only opens the
            // measure, the second closes 0 to 3 and belongs to it, and the last note forms the
            // measure 4 to 4.
            if (bContent) {
                Close(i);
                Start = i + 1;
                s = 0;
                bContent = false;
            } else
                bContent = true; // a barline after a closed measure opens the next one
            break;
        case sbstMeter:
            M = static_cast<const TVek4SymbolMeter *>(S)->GetMeter();
            bContent = true;
            break;
        case sbstReturn:
            // A return ends the open measure just before itself and belongs to no measure.
            // Directly after a closing barline or another return there is no content, so no
            // measure is added.
            if (bContent) Close(i - 1);
            Start = i + 1;
            s = 0;
            bContent = false;
            break;
        default:
            bContent = true;
            break;
        }
        // Closes a measure that the row ends without a barline. If the last symbol was a barline
        // that has just closed one, bContent is false and nothing is added twice.
        if (i == Last && bContent && Types[size_t(i)] != sbstReturn) Close(i);
    }
    return Measures;
}

// Multiplies note values in place, so it must run once after each Row_UpdateDV: a second run would
// make the factor 2.25. Measure indexes are found through the view but used on AMeasures, so both
// must describe the same measures, with their final meters already set.
void Row_StretchEighthMeterTuplets(const IVek4RowView &View,
                                   std::vector<TrecVek4MeasureInfoItem> &AMeasures) {
    // The factor is applied once per note, by the arc that gave the note its value (the last tuplet arc
    // over it), so nested tuplets do not compound; and every measure the arc touches is summed again.
    const auto Arcs = View.Row_Arcs();
    const int32_t Count = int32_t(View.Row_Symbols().size());
    std::vector<int32_t> Governing(size_t(Count), -1);
    for (size_t a = 0; a < Arcs.size(); ++a) {
        if (!Arcs[a].WithTuplet()) continue;
        const TKtRange &R = Arcs[a].BasicIndexRange;
        // Later arcs overwrite earlier ones, the same order in which Row_UpdateDV let the last
        // tuplet arc decide a note's value. The bounds keep arcs that reach past the row from
        // writing outside the array.
        for (int32_t i = std::max(R.StartIndex, 0); i <= R.GetEndIndex() && i < Count; ++i)
            Governing[size_t(i)] = int32_t(a);
    }
    auto FinalMeter = [&](int32_t m) {
        // An arc whose first symbol lies in no measure is judged as 4/4 and is therefore not
        // stretched.
        return m >= 0 && size_t(m) < AMeasures.size() ? AMeasures[size_t(m)].Meter_Final
                                                      : TrecVek4Meter::Create(4, 4);
    };
    std::set<int32_t> Touched;
    for (size_t a = 0; a < Arcs.size(); ++a) {
        const TrecVek4ArcInfoItem &Arc = Arcs[a];
        // Tuplets with a written duration already got their exact value from it and are left
        // alone.
        if (!IsEighthMeterTupletNumber(Arc.ABCInfo.TupletNumber) || Arc.ABCInfo.Duration != 0) continue;
        const TKtRange &R = Arc.BasicIndexRange;
        if (!FinalMeter(Row_MeasureOf(View, R.StartIndex)).FenMuIs8()) continue;
        // A governed note worth 0.5 becomes 0.75. Notes whose value came from another arc are
        // passed over here and are left to that arc.
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
            if (Governing[size_t(i)] == int32_t(a) && Row_IsNote(View, i))
                Row_SymbolAt(View, i)->CalcInfo.DV.DV *= 1.5f;
        // The measures from the first to the last symbol of the range that is no return.
        int32_t m1 = -1, m2 = -1;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex() && m1 < 0; ++i)
            m1 = Row_MeasureOf(View, i);
        for (int32_t i = R.GetEndIndex(); i >= R.StartIndex && m2 < 0; --i)
            m2 = Row_MeasureOf(View, i);
        // If the range touches no measure, m1 is -1 and the loop does not run.
        for (int32_t m = m1; m >= 0 && m <= m2; ++m)
            Touched.insert(m);
    }
    // Summing waits until every arc has been applied, since several arcs can share a measure; the
    // set makes sure each measure is summed once.
    for (int32_t m : Touched)
        UpdateDVSums(View, AMeasures[size_t(m)], AMeasures[size_t(m)].Meter_Final);
}

// Sets the flags again from the stored positions and each measure's final meter, leaving the
// positions alone. The sums must therefore be up to date. Symbols outside every measure, such as
// returns, keep the flags they had.
void Row_UpdateFullBeatFlags(const IVek4RowView &View) {
    const auto Row = View.Row_Symbols();
    for (const TrecVek4MeasureInfoItem &M : View.Row_Measures()) {
        if (M.BasicIndexRange.IsInvalidOrEmpty()) continue;
        TrecVek4Meter Meter = M.Meter_Final;
        Meter.Check();
        // The meter's beat group length found once for all the measure's symbols.
        const float Group = Meter.GetDurationForDVGroup();
        auto AtFullBeat = [Group](float APos) {
            // The same rule as Row_IsAtFullBeatPos, with the group length already worked out. A
            // position before 0 never counts as a full beat.
            return APos >= 0 && Math_IsMultipleOf(APos, Group, BeatEps);
        };
        for (int32_t i = M.BasicIndexRange.StartIndex; i <= M.BasicIndexRange.GetEndIndex(); ++i) {
            TrecVek4CalcInfo_DV &DV = Row[size_t(i)]->CalcInfo.DV;
            DV.bAtFullBeat_Before = AtFullBeat(DV.DVSumWithinMeasure_Before);
            DV.bAtFullBeat_After = AtFullBeat(DV.DVSumWithinMeasure_After);
        }
    }
}

bool Row_IsAtFullBeatPos(const TrecVek4Meter &AMeter, float ABeatPos) {
    // The meter is used as it is given; callers that need it checked run Check on their own copy
    // first.
    return ABeatPos >= 0 && Math_IsMultipleOf(ABeatPos, AMeter.GetDurationForDVGroup(), BeatEps);
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool Row_IsNote(const IVek4RowView &View, int32_t AIndex) {
    const auto Types = View.Row_Types();
    // The cast turns a negative index into a very large one, so one comparison rejects both ends.
    return uint32_t(AIndex) < Types.size() && Types[uint32_t(AIndex)] == sbstNote;
}

int32_t Row_FindNextNote(const IVek4RowView &View, int32_t AFrom) {
    const auto Types = View.Row_Types();
    // A negative start finds nothing and does not search from 0, so the -1 of a failed search can
    // be passed straight in again.
    for (size_t i = size_t(std::max(AFrom, 0)); AFrom >= 0 && i < Types.size(); ++i)
        if (Types[i] == sbstNote) return int32_t(i);
    return -1;
}

int32_t Row_MeasureOf(const IVek4RowView &View, int32_t AIndex) {
    const auto Types = View.Row_Types();
    // Row_GetMeasures puts no return into a measure, so the answer for one is known without a
    // search.
    if (uint32_t(AIndex) >= Types.size() || Types[uint32_t(AIndex)] == sbstReturn) return -1;
    return RangeArray_FirstHolding(
        View.Row_Measures(), AIndex,
        [](const TrecVek4MeasureInfoItem &M) -> const TKtRange & { return M.BasicIndexRange; });
}

float Row_TotalDuration(const IVek4RowView &View, const TKtRange &ARange) {
    // Playback asks this of every note: the row and its kinds are fetched once.
    const auto Row = View.Row_Symbols();
    const auto Types = View.Row_Types();
    // A range that runs past the row gives 0 and not the sum of the part inside it.
    if (!ARange.IsNonEmpty() || size_t(ARange.GetEndIndex()) >= Row.size()) return 0;
    float Sum = 0;
    for (size_t i = size_t(ARange.StartIndex); i <= size_t(ARange.GetEndIndex()); ++i)
        if (Types[i] == sbstNote) Sum += Row[i]->CalcInfo.DV.DV;
    return Sum;
}

// Follows ties from note to note up to AMaxEnd. With ties from 3 to 5 and from 5 to 8, note 3
// gives 8; with AMaxEnd 7 the second tie is refused and the answer is 5. A note without a tie
// gives itself, and a symbol that is no note gives -1.
int32_t Row_TieChainEnd(const IVek4RowView &View, int32_t ANote, int32_t AMaxEnd) {
    if (!Row_IsNote(View, ANote)) return -1;
    const auto Arcs = View.Row_Arcs();
    const auto StartOrder = View.Row_ArcStartOrder();
    int32_t Current = ANote;
    for (;;) {
        int32_t Next = -1;
        // Several arcs can start at one note, so they are gone through until the first tie that
        // ends within the limit; slurs are passed over.
        for (int32_t a : ArcInfoArray_GetArcArray_StartsFrom(Arcs, StartOrder, Current)) {
            const TrecVek4ArcInfoItem &Arc = Arcs[size_t(a)];
            if (Arc.bTie && Arc.BasicIndexRange.GetEndIndex() <= AMaxEnd) {
                Next = Arc.BasicIndexRange.GetEndIndex();
                break;
            }
        }
        // Every arc ends after it starts, so the chain only moves on.
        if (Next <= Current) return Current;
        Current = Next;
    }
}

float Row_DurationWithTies(const IVek4RowView &View, int32_t ANote, int32_t &AEndNote) {
    AEndNote = ANote;
    const TVek4Symbol *S = Row_SymbolAt(View, ANote);
    if (!S) return 0;
    // Only notes can be tied; any other symbol gives its own value and stays its own end.
    if (!S->IsNote()) return S->CalcInfo.DV.DV;
    // INT32_MAX leaves the chain without a limit. For a note of 2 tied to a note of 1 the result
    // is 3, and a barline between them adds nothing.
    AEndNote = Row_TieChainEnd(View, ANote, INT32_MAX);
    return Row_TotalDuration(View, TKtRange::Create2(ANote, AEndNote));
}

// Resolves a location to a basic index, or -1 when it points to nothing. AFrom matters only for
// the relative kind; the absolute kinds count measures and notes from 0.
int32_t Row_BasicIndexFromHorzLocation(const IVek4RowView &View, const TrecVek4HorzLocation &L,
                                       int32_t AFrom) {
    const auto Measures = View.Row_Measures();
    auto MeasureRange = [&](int32_t m) {
        return m >= 0 && size_t(m) < Measures.size() ? Measures[size_t(m)].BasicIndexRange
                                                     : TKtRange::Invalid();
    };
    switch (L.aType) {
    case hltAbsLocate_Barline: {
        const TKtRange R = MeasureRange(L.AbsLocate_Barline_MeasurePos);
        if (R.IsInvalidOrEmpty()) return -1;
        // The right side is answered with the measure's last symbol. The left side needs a test,
        // because a measure has a barline at its start only when one followed an already closed
        // measure or began the row.
        if (!L.AbsLocate_Barline_bLeft) return R.GetEndIndex();
        const TVek4Symbol *First = Row_SymbolAt(View, R.StartIndex);
        return First && First->IsBarline() ? R.StartIndex : -1;
    }
    case hltAbsLocate_BarlineAndNote: {
        const TKtRange R = MeasureRange(L.AbsLocate_BarlineAndNote_BarlinePos);
        if (R.IsInvalidOrEmpty() || L.AbsLocate_BarlineAndNote_NotePos < 0) return -1;
        // Note position 0 is the first note at or after the measure's start. The search is not
        // held to the measure, so a large position goes on into the following ones.
        return NotesForward(View, R.StartIndex, L.AbsLocate_BarlineAndNote_NotePos);
    }
    case hltAbsLocate_BasicIndex:
        return Row_SymbolAt(View, L.AbsLocate_BasicIndex_BasicIndex) ? L.AbsLocate_BasicIndex_BasicIndex : -1;
    case hltRelLocate_BarlineAndNote: {
        if (!Row_SymbolAt(View, AFrom)) return -1;
        const int32_t b = L.RelLocate_BarlineAndNote_BarlinesCount;
        const int32_t n = L.RelLocate_BarlineAndNote_NotesCount;
        // With a positive barline count the notes are counted afresh from the start of the measure
        // that many further on: from measure 2 with a count of 1 and 0 notes, the answer is the
        // first note from the start of measure 3.
        if (b > 0) {
            const int32_t m = Row_MeasureOf(View, AFrom);
            const TKtRange R = m < 0 ? TKtRange::Invalid() : MeasureRange(m + b);
            return R.IsInvalidOrEmpty() ? -1 : NotesForward(View, R.StartIndex, n);
        }
        if (n < 0) return -1;
        // A note never answers with itself, so the search starts behind it; from another symbol
        // the next note is the one wanted.
        if (n == 0) return Row_FindNextNote(View, Row_IsNote(View, AFrom) ? AFrom + 1 : AFrom);
        // The extra step makes up for NotesForward taking the starting note first. With notes at
        // 4, 6 and 7 and a start at 4, a count of 0 gives 6 and a count of 1 gives 7.
        return NotesForward(View, AFrom, n + 1);
    }
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------------
// Making the row

TVek4SymbolPtr Row_CreateBasicSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AItem, int32_t AItemIndex,
                                     bool bInTemporaryVoice, const TVek4NoteSubStyle *AForced) {
    // Null is an ordinary answer, for a missing item, a kind that makes no basic symbol, or a
    // failed creation, so callers must test for it.
    if (!AItem) return nullptr;
    TVek4SymbolPtr S;
    switch (AItem->aType) {
    case pitNote:
        S = ABC_Note_CreateSymbol(AItem);
        break;
    case pitBarline:
        S = ABC_Barline_CreateSymbol(AItem);
        break;
    case pitAccompMarker:
        S = ABC_AccompMarker_CreateSymbol(AItem);
        break;
    case pitReturn:
        // Temporary voices take no returns; such an item gives null there.
        if (!bInTemporaryVoice) S = ABC_Return_CreateSymbol(AItem);
        break;
    case pitMeter:
        S = ABC_Meter_CreateSymbol(AItem);
        break;
    case pitText:
        S = ABC_Text_CreateSymbol(AItem);
        break;
    default:
        break;
    }
    if (!S) return nullptr;
    S->bWithinAttachBranch = bInTemporaryVoice;
    S->bWithinAttachBranchAndForceSubStyle = bInTemporaryVoice && AForced;
    S->UpdateColorAndStyleToDefault();
    // The forced style comes after the defaults, which would otherwise replace it, and before
    // Update, so that the bounds stored below belong to the final style.
    if (AForced) S->SetSubStyle(*AForced);
    S->Update(false);
    S->CalcInfo.Bounds_Self.Black = S->BlackBox();
    S->CalcInfo.Bounds_Self.Layout = S->Bounds();
    // Stores the item's index in the symbol, which is how the text lookups find the parse item
    // again. It must therefore be the item's position in the row's parse items.
    S->CalcInfo.SymbolABCTextInfo.InitializeForVoice(AItemIndex);
    return S;
}

// Makes an attach item for each articulation of each note and hands it to AAdd, note by note in
// row order and in the order the note lists them. The notes must have their bounds already, since
// stacking starts from the note's top.
void Row_CreateArticulations(const IVek4RowView &View,
                             const std::function<void(TrecVek4AttachBufferItem &)> &AAdd) {
    const float Gap = DigitCoefToHeight(DocOptions().ArticulationPosCoefY);
    const auto Row = View.Row_Symbols();
    for (int32_t i = 0; i < int32_t(Row.size()); ++i) {
        auto *Note =
            Row[size_t(i)]->IsNote() ? static_cast<TVek4SymbolNote *>(Row[size_t(i)].get()) : nullptr;
        if (!Note || Note->ABCAttachmentsInfo().Articulations.empty()) continue;
        // The note's stored articulation results are reset before new ones are added. Notes
        // without articulations are skipped above and not touched.
        Note->CalcInfo.AttachmentsInfo_Write().Articulations_Write().SetToDefault();
        float y = float(Note->BasicBounds().top());
        float h = 0;
        for (const TrecVek4ArticulationInfoItem &A : Note->ABCAttachmentsInfo().Articulations) {
            TrecVek4AttachBufferItem Item;
            Item.InitializeForArticulation(i, A.Articulation);
            // Each offset starts from the previous one, less the previous height, plus the gap; h
            // is still 0 for the first. With a top of 20, a gap of -1 and heights of 3, the
            // offsets are 19, 15 and 11.
            y = Gap + (y - h);
            Item.AttachOffset.setY(y);
            // The height is kept for the next round and read before AAdd gets the item, which is
            // passed by reference and may be changed there.
            h = float(Item.Symbol->Bounds().height());
            AAdd(Item);
        }
    }
}
