/*
 * Works out three things for a row of laid-out symbols: advance-width coefficients, the room
 * neighbouring lyrics need, and the underlines that join across notes. Basic symbols and attached
 * ones come as two separate rows, linked by indices kept in the symbols' CalcInfo. For note
 * underlines the order matters: Row_UnderlineConnect_Update stores a connect status in the notes,
 * Row_UnderlineConnect_GetInfoArray reads it back to form runs, and
 * Row_UnderlineConnect_GetRectArray turns the runs into rectangles using the notes' positions.
 * Row_Lyric_CheckAllOcupy changes widths, so positions derived from them earlier no longer match
 * once it returns true.
 */
#include "Vek4.Symbol.RowLayout.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>
#include <cmath>

namespace {

// Row_UnderlineConnect_GetRectArray asks each note for levels 0 to 3; an underline at a deeper
// level would get no rectangle.
constexpr int32_t UnderlineLevels = 4;
// A shortage up to this size counts as fitting, so the rounding left over after one widening is
// not taken for a new shortage on the next pass.
constexpr float LyricShortageTolerance = 0.01f; // mm
// The smallest coefficient an action may leave: a symbol never loses its width.
constexpr float MinActionAWCoef = 0.01f;

// Null for an index outside the row, including the -1 of a failed search, so a search result can
// be passed straight in. The row keeps ownership of the symbol.
TVek4Symbol *At(TVek4SymbolRow ARow, int32_t AIndex) {
    return AIndex >= 0 && AIndex < int32_t(ARow.size()) ? ARow[size_t(AIndex)].get() : nullptr;
}
// Guards the loops that index the row directly; an empty range is refused too, which is how a
// search started past the last symbol ends.
bool RangeInRow(TVek4SymbolRow ARow, const TKtRange &ARange) {
    return ARange.IsNonEmpty() && ARange.GetEndIndex() < int32_t(ARow.size());
}
TVek4SymbolNote *AsNote(TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<TVek4SymbolNote *>(S) : nullptr;
}
TVek4SymbolLyric *AsLyric(TVek4Symbol *S) {
    return S && S->IsLyric() ? static_cast<TVek4SymbolLyric *>(S) : nullptr;
}
bool NoteWithUnderline(TVek4Symbol *S) {
    return AsNote(S) && S->WithUnderline();
}
// The stored status, not a fresh decision: it is only as current as the last
// Row_UnderlineConnect_Update over the note.
bool ConnectStatus(TVek4Symbol *S) {
    const TVek4SymbolNote *N = AsNote(S);
    return N && N->GetUnderlineConnectStatus();
}
// An index into the basic row, naming the symbol this attachment hangs on.
int32_t HostOf(const TVek4Symbol &AAttach) {
    return AAttach.CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
}
// One English syllable among the symbol's lyrics is enough. An index that leads to no lyric in
// AAttach is skipped.
bool WithEnglishLyric(const TVek4Symbol &ABasic, TVek4SymbolRow AAttach) {
    for (int32_t a : ABasic.CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray)
        if (const TVek4SymbolLyric *L = AsLyric(At(AAttach, a)); L && L->IsEnglishLyric()) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Spacing actions

float Row_GetAWCoefFromPos(const IVek4RowView &ARow, int32_t AIndex) {
    // The coefficient comes from where the symbols stand, not from a stored width: with x at 10,
    // the next symbol at 16 and a digit width of 4 it is 1.5. Positions must therefore be up to
    // date.
    const TVek4Symbol *S = Row_SymbolAt(ARow, AIndex);
    if (!S) return 0;
    const float w = float(S->DigitSize().width());
    // Avoids dividing by zero for a symbol without a digit width; such a symbol reports 0.
    if (w <= 0) return 0;
    if (const TVek4Symbol *Next = Row_SymbolAt(ARow, AIndex + 1))
        return float(Next->GetPos().x() - S->GetPos().x()) / w;
    // The last symbol has no neighbour to measure to, so only a note with a right line reports a
    // coefficient here, taken from its own layout width.
    return S->IsNote() && S->WithRightline() ? float(S->CalcInfo.Bounds_Self.Layout.width()) / w : 0;
}

// Adds the distances between neighbours, so three symbols give two terms and the last one adds
// nothing. A lone symbol is asked directly, since the loop would not run for it; an empty row
// gives 0.
float Row_GetAWCoefSumFromPos(const IVek4RowView &ARow) {
    const int32_t n = int32_t(ARow.Row_Symbols().size());
    if (n == 1) return Row_GetAWCoefFromPos(ARow, 0);
    float r = 0;
    for (int32_t i = 0; i < n - 1; ++i)
        r += Row_GetAWCoefFromPos(ARow, i);
    return r;
}

// The step depends on the symbol's current x as well as on the action; 0 when the index is outside
// the row.
float Row_GetAWCoefDelta(const IVek4RowView &ARow, int32_t AIndex, TVek4InlineChangeAction_AWCoef AAction) {
    const TVek4Symbol *S = Row_SymbolAt(ARow, AIndex);
    return S ? GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, float(S->GetPos().x())) : 0;
}

// No value means the width stays untouched, while 0 means unlock; callers have to keep the two
// apart. Other results are held at the floor: 1.2 zoomed by 0.5 gives 0.6, but 0.3 with a delta of
// -0.5 gives 0.01 instead of -0.2.
std::optional<float> AWCoef_ApplyAction(TVek4InlineChangeAction_AWCoef AAction, float ACurrent, float AValue,
                                        float AGridDelta, float AStepDelta) {
    float r;
    switch (AAction) {
    case nicaAWCoef_Unlock:
        // Returned at once, because the floor below would turn the unlocking 0 into a locked 0.01.
        return 0.0f;
    case nicaAWCoef_SetToValue:
        r = AValue;
        break;
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // Both directions add, so AGridDelta must already be negative for a move to the previous
        // grid line. The same holds for AStepDelta and the decreasing steps.
        r = ACurrent + AGridDelta;
        break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        r = ACurrent + AStepDelta;
        break;
    case nicaAWCoef_Zoom:
        r = ACurrent * AValue;
        break;
    case nicaAWCoef_Delta:
        r = ACurrent + AValue;
        break;
    default:
        // "None" asks for nothing; locking at the floor would be a change nobody asked for.
        return std::nullopt;
    }
    // Has to come before the floor: comparing NaN is false, so std::max would hand a NaN through.
    if (!std::isfinite(r)) return std::nullopt;
    return std::max(r, MinActionAWCoef);
}

// ---------------------------------------------------------------------------------------------------
// Room for lyrics

bool Row_LyricTakesHorzRoom(const TVek4Symbol &ABasic, TVek4SymbolRow AAttach) {
    const auto &Lyrics = ABasic.CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray;
    // Only the first lyric decides; the verses after it are not asked.
    if (Lyrics.empty()) return false;
    const TVek4SymbolLyric *First = AsLyric(At(AAttach, Lyrics.front()));
    return First && First->IsOcupy();
}

// Gives the first match from the chosen end of the range, both ends included, or -1 when there is
// none or the range does not lie in the row.
int32_t Row_FindBasicIndexWithLyric(TVek4SymbolRow ABasic, const TKtRange &ARange, bool bBackward) {
    if (!RangeInRow(ABasic, ARange)) return -1;
    if (bBackward) {
        for (int32_t i = ARange.GetEndIndex(); i >= ARange.StartIndex; --i)
            if (ABasic[size_t(i)]->WithLyric()) return i;
    } else {
        for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
            if (ABasic[size_t(i)]->WithLyric()) return i;
    }
    return -1;
}

// Compares the room from one symbol with lyrics to the next one that has them; symbols without
// lyrics in between lend their widths. Delta_AW is also set when the answer is false and is then
// negative if there is room to spare. ANext_WithLyric stays -1 when no lyric follows.
bool Row_Lyric_CheckOcupy(TVek4SymbolRow ABasic, TVek4SymbolRow AAttach, int32_t AFrom_WithLyric,
                          int32_t &ANext_WithLyric, float &Delta_AW) {
    Delta_AW = 0;
    ANext_WithLyric = -1;
    const TVek4Symbol *S = At(ABasic, AFrom_WithLyric);
    if (!S || !S->WithLyric()) return false;
    ANext_WithLyric = Row_FindBasicIndexWithLyric(
        ABasic, TKtRange::Create2(AFrom_WithLyric + 1, int32_t(ABasic.size()) - 1), false);
    const TVek4Symbol *N = At(ABasic, ANext_WithLyric);
    if (!N) return false;
    const TrecVek4DocOptionsParam_Lyric &P = DocOptions().Param_Lyric;
    // English on either side of the gap is enough to ask for the wider one.
    const bool bEnglish = WithEnglishLyric(*N, AAttach) || WithEnglishLyric(*S, AAttach);
    const float Gap = bEnglish ? std::max(P.GapBetweenLyrics, P.GapBetweenEnglishLyrics) : P.GapBetweenLyrics;
    // The lyric bounds are relative to their own symbols, so this is the least distance between
    // the two symbols. With a right edge at 6, a left edge at -1 and a gap of 0.5 it is 7.5; if
    // the widths between add up to 6, 1.5 is missing.
    const float Need = float(S->GetLyricBounds().right()) - float(N->GetLyricBounds().left()) + Gap;
    TVek4RowAWReader Widths;
    float Have = 0;
    for (int32_t i = AFrom_WithLyric; i < ANext_WithLyric; ++i)
        Have += Widths.AW(*ABasic[size_t(i)]);
    Delta_AW = Need - Have;
    return Delta_AW > LyricShortageTolerance;
}

// Makes the room that is missing and returns true when at least one width changed. A pair whose
// last symbol before the next lyric has a locked width is left as it is.
bool Row_Lyric_CheckAllOcupy(TVek4SymbolRow ABasic, TVek4SymbolRow AAttach) {
    bool bChanged = false;
    const TrecVek4DocOptionsParam_Lyric &P = DocOptions().Param_Lyric;
    const float PlainGap = P.GapBetweenLyrics;
    const float EnglishGap = std::max(P.GapBetweenLyrics, P.GapBetweenEnglishLyrics);
    TVek4RowAWReader Widths;
    // Row_Lyric_CheckOcupy from each symbol with lyrics to the next. Whether a symbol carries an English
    // syllable (which asks for the wider gap) is found only for a pair that lacks room with the wider
    // gap: a pair that fits even then fits with the narrower one too. Each symbol is the next one of one
    // step and the first of the step after it, so what was found is handed on.
    enum TEnglish : uint8_t { eUnknown, eNo, eYes };
    // Looks the answer up on first use and keeps it in AKnown, so a symbol shared by two pairs is
    // searched at most once.
    auto English = [&](const TVek4Symbol &S, TEnglish &AKnown) {
        if (AKnown == eUnknown) AKnown = WithEnglishLyric(S, AAttach) ? eYes : eNo;
        return AKnown == eYes;
    };
    // Hints ahead of the walk, where on a long song nothing is in the cache: the lyric group pointer and
    // the advance width some symbols ahead, the lyric group itself (its pointer has come in by then) half
    // as far ahead.
    const int32_t Count = int32_t(ABasic.size());
    int32_t Hinted = -1;
    // Hinted persists between calls, so each symbol is hinted at most once, and the clamp to the
    // last index makes an empty row harmless. These are hints only: the widths computed do not
    // depend on them.
    auto PrefetchUpTo = [&](int32_t AUpTo) {
        while (Hinted < std::min(AUpTo, Count - 1)) {
            const TVek4Symbol &S = *ABasic[size_t(++Hinted)];
            S.CalcInfo.PrefetchAttachmentsInfoPtr();
            S.PrefetchAW();
            if (Hinted >= KtLookAhead::LyricRoomGroups)
                ABasic[size_t(Hinted - KtLookAhead::LyricRoomGroups)]->CalcInfo.PrefetchLyricsGroup();
        }
    };
    PrefetchUpTo(KtLookAhead::LyricRoom);
    int32_t From = Row_FindBasicIndexWithLyric(ABasic, TKtRange::Create(0, Count), false);
    TEnglish FromEnglish = eUnknown;
    while (From >= 0) {
        PrefetchUpTo(From + KtLookAhead::LyricRoom);
        const TVek4Symbol *S = At(ABasic, From);
        if (!S || !S->WithLyric()) break;
        const int32_t Next = Row_FindBasicIndexWithLyric(
            ABasic, TKtRange::Create2(From + 1, int32_t(ABasic.size()) - 1), false);
        const TVek4Symbol *N = At(ABasic, Next);
        if (!N) break;
        TEnglish NextEnglish = eUnknown;
        const float Reach = float(S->GetLyricBounds().right()) - float(N->GetLyricBounds().left());
        float Have = 0;
        for (int32_t i = From; i < Next; ++i)
            Have += Widths.AW(*ABasic[size_t(i)]);
        // The shortage grows with the gap, so it is none at all when even the wider gap fits.
        if ((Reach + EnglishGap) - Have > LyricShortageTolerance) {
            const bool bEnglish = English(*N, NextEnglish) || English(*S, FromEnglish);
            const float Delta = (Reach + (bEnglish ? EnglishGap : PlainGap)) - Have;
            if (Delta > LyricShortageTolerance) {
                // Widening the symbol just before the next lyric pushes that lyric right without
                // moving the notes ahead of it. This symbol lies in the stretch just summed, so
                // the stretches still to come are unaffected.
                TVek4Symbol *Before = ABasic[size_t(Next - 1)].get();
                // A locked width was fixed on purpose and wins over the lyrics' need for room.
                if (!Before->GetAWCoefIsLocked()) {
                    Before->SetAW(Before->GetAW() + Delta);
                    bChanged = true;
                }
            }
        }
        FromEnglish = NextEnglish;
        From = Next;
    }
    return bChanged;
}

// ---------------------------------------------------------------------------------------------------
// Underlines joined across notes

bool Row_UnderlinesHidden(const TVek4Symbol &ANote) {
    return HideLevel_HidesNote(ANote.GetHideLevel());
}

// Tells whether the note's underline runs on to the next note, looking no further than ALast. A
// forced connect type answers before underlines, hiding or beats are considered. Otherwise both
// notes need a visible underline and the first must not end a full beat.
bool Row_UnderlineConnect_GetStatus(TVek4SymbolRow ABasic, int32_t AIndex, int32_t ALast) {
    const TVek4SymbolNote *N = AsNote(At(ABasic, AIndex));
    // The bound on ALast is what lets the neighbours below be used without a null check, as j
    // never goes past it.
    if (!N || ALast >= int32_t(ABasic.size())) return false;
    switch (N->GetUnderlineConnectType()) {
    case ulctAlwaysConnect:
        return true;
    case ulctAlwaysUnconnect:
        return false;
    default:
        break;
    }
    if (!N->WithUnderline()) return false;
    int32_t j = AIndex + 1;
    if (j > ALast) return false;
    if (!At(ABasic, j)->IsNote()) {
        // Only a marker that does not break underlines lets them reach the note after it.
        const bool bBreak = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
        if (!(At(ABasic, j)->IsAccompMarker() && !bBreak && j + 1 <= ALast && At(ABasic, j + 1)->IsNote()))
            return false;
        ++j;
    }
    const TVek4Symbol *Next = At(ABasic, j);
    if (!Next->WithUnderline()) return false;
    if (Row_UnderlinesHidden(*N) || Row_UnderlinesHidden(*Next)) return false;
    return !N->CalcInfo.DV.bAtFullBeat_After;
}

// Passes the end of the range as the limit, so the last note does not join a note beyond it unless
// its type forces a connection. Run this before asking for runs or rectangles.
void Row_UnderlineConnect_Update(TVek4SymbolRow ABasic, const TKtRange &ARange) {
    if (!RangeInRow(ABasic, ARange)) return;
    const int32_t Last = ARange.GetEndIndex();
    for (int32_t i = ARange.StartIndex; i <= Last; ++i)
        if (TVek4SymbolNote *N = AsNote(At(ABasic, i)))
            N->SetUnderlineConnectStatus(Row_UnderlineConnect_GetStatus(ABasic, i, Last));
}

// Splits the range into runs of notes whose underlines join, given as index ranges with both ends
// included. A note that joins nothing but has a visible underline forms a run of its own length
// one.
TKtRangeArray Row_UnderlineConnect_GetInfoArray(TVek4SymbolRow ABasic, const TKtRange &ARange) {
    TKtRangeArray Runs;
    if (!RangeInRow(ABasic, ARange)) return Runs;
    const bool bBreak = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t Last = ARange.GetEndIndex();
    int32_t Open = -1;
    // Does nothing but reset when no run is open, so callers need not check first.
    auto Close = [&](int32_t AEnd) {
        if (Open >= 0 && AEnd >= Open) Runs.push_back(TKtRange::Create2(Open, AEnd));
        Open = -1;
    };
    for (int32_t i = ARange.StartIndex; i <= Last; ++i) {
        TVek4Symbol *S = At(ABasic, i);
        if (S->IsAccompMarker() && !bBreak && i + 1 <= Last && NoteWithUnderline(At(ABasic, i + 1))) {
            // The note after a marker that does not break underlines continues the run, or opens one.
            TVek4Symbol *N = At(ABasic, i + 1);
            if (Open < 0 && !Row_UnderlinesHidden(*N)) Open = i + 1;
            if (!ConnectStatus(N)) Close(i + 1);
            // The note after the marker has just been dealt with here, so the loop must step over
            // it.
            ++i;
            continue;
        }
        if (!S->IsNote()) {
            Close(i - 1);
            continue;
        }
        if (Open < 0) {
            if (!S->WithUnderline() || Row_UnderlinesHidden(*S)) continue;
            Open = i;
        }
        // A note forced to connect keeps its status true even at the end of the range, so the end
        // has to close the run as well.
        if (!ConnectStatus(S) || i == Last) Close(i);
    }
    return Runs;
}

// Draws each level separately within each run. If four joined notes all have an underline at level
// 0 but only the middle two at level 1, the result is one rectangle over all four and one over
// those two. Rectangles come ordered by level first, then by run.
std::vector<TGPRectF> Row_UnderlineConnect_GetRectArray(TVek4SymbolRow ABasic, const TKtRange &ARange) {
    std::vector<TGPRectF> Rects;
    if (!RangeInRow(ABasic, ARange)) return Rects;
    const TKtRangeArray Runs = Row_UnderlineConnect_GetInfoArray(ABasic, ARange);
    for (int32_t Level = 0; Level < UnderlineLevels; ++Level)
        for (const TKtRange &Run : Runs) {
            TGPRectF U;
            auto Emit = [&] {
                if (!RectF_IsEmptyArea(U)) Rects.push_back(U);
                U = TGPRectF();
            };
            for (int32_t i = Run.StartIndex; i <= Run.GetEndIndex(); ++i) {
                // A marker inside the run lets the underline pass.
                const TVek4SymbolNote *N = AsNote(At(ABasic, i));
                if (!N) continue;
                const TGPRectF Mine = N->SymbolRec.GetBounds_Underline(Level);
                if (RectF_IsEmptyArea(Mine)) {
                    // A note without this level cuts the line, so the notes before and after it
                    // get separate rectangles.
                    Emit();
                    continue;
                }
                // The bounds are relative to the note, so they are moved to its position before
                // being joined with the others.
                RectF_UnionEx(U, Mine.translated(N->GetPos()), false, false);
            }
            Emit();
        }
    return Rects;
}

std::vector<TGPRectF> Row_UnderlineConnect_GetRectArray_Lyrics(TVek4SymbolRow ABasic, TVek4SymbolRow AAttach,
                                                               const TKtRange &ALyricAttachRange,
                                                               const TKtRange &ARange,
                                                               const std::vector<int32_t> *AHostedLyrics) {
    std::vector<TGPRectF> Rects;
    // Both ranges must lie in their rows: one selects the lyrics, the other the notes that may
    // host them.
    if (!RangeInRow(AAttach, ALyricAttachRange) || !RangeInRow(ABasic, ARange)) return Rects;
    const int32_t LastLyric = ALyricAttachRange.GetEndIndex();

    // Groups of syllables whose extension lines join.
    std::vector<std::vector<TVek4SymbolLyric *>> Groups;
    std::vector<TVek4SymbolLyric *> Group;
    int32_t GroupVerse = -1;
    // Empty groups are not stored, which is what allows G.back() further down.
    auto EndGroup = [&] {
        if (!Group.empty()) Groups.push_back(Group);
        Group.clear();
    };
    // Syllables of notes outside the range are passed over without ending a group, so visiting only the
    // range's own gives the same groups.
    std::vector<int32_t> Visits;
    if (AHostedLyrics) {
        for (int32_t a : *AHostedLyrics)
            if (ALyricAttachRange.Include(a)) Visits.push_back(a);
    } else {
        for (int32_t a = ALyricAttachRange.StartIndex; a <= LastLyric; ++a)
            Visits.push_back(a);
    }
    for (int32_t a : Visits) {
        TVek4SymbolLyric *L = AsLyric(At(AAttach, a));
        if (!L) {
            EndGroup();
            continue;
        }
        // Syllables of notes outside the range are passed over; the group before them has ended.
        if (!ARange.Include(HostOf(*L))) continue;
        // Brings the syllable's SymbolRec up to date before the underline questions below read it.
        L->Update(false);
        if (!L->SymbolRec.IsWithUnderline()) {
            EndGroup();
            continue;
        }
        const int32_t Verse = L->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex();
        // Decides whether this syllable may continue the open group: it must belong to the same
        // verse and its first character must be underlined. Otherwise the group ends and the
        // syllable starts a new one.
        if (!Group.empty() &&
            (Verse != GroupVerse || !TVek4SymbolLyric::Underline_FirstCharIsWithUnderline(&L->SymbolRec)))
            EndGroup();
        if (Group.empty()) GroupVerse = Verse;
        Group.push_back(L);
        const TVek4Symbol *Host = At(ABasic, HostOf(*L));
        // The neighbour in the attachment row, not the next entry of Visits, so a following
        // syllable outside the note range is noticed and ends the group.
        const TVek4Symbol *NextLyric = a < LastLyric ? At(AAttach, a + 1) : nullptr;
        const int32_t NextHostIndex = NextLyric ? HostOf(*NextLyric) : -1;
        const TVek4Symbol *NextHost = At(ABasic, NextHostIndex);
        // The mirror test on the syllable's far side: the line stops here when the last character
        // has no underline, when a full beat ends after the host or starts before the next one, or
        // when the next syllable's host is out of range.
        if (!TVek4SymbolLyric::Underline_LastCharIsWithUnderline(&L->SymbolRec) ||
            (Host && Host->CalcInfo.DV.bAtFullBeat_After) ||
            (NextLyric &&
             (!ARange.Include(NextHostIndex) || (NextHost && NextHost->CalcInfo.DV.bAtFullBeat_Before))))
            EndGroup();
    }
    EndGroup();

    for (const std::vector<TVek4SymbolLyric *> &G : Groups) {
        TVek4LyricUnderlineConnectRangeInfoArray Merged;
        // Number of characters in the group's earlier syllables. It turns each syllable's own
        // character indices into indices across the group, so that neighbouring syllables can be
        // compared.
        int32_t CharBase = 0;
        for (const TVek4SymbolLyric *L : G) {
            const float x = float(L->GetPos().x());
            for (TrecVek4LyricUnderlineConnectRangeInfoItem Item :
                 TVek4SymbolLyric::Underline_GeConnectRangeInfoArray(&L->SymbolRec)) {
                // With two characters before it, a syllable's character 0 becomes 2 and follows on
                // from a line ending at character 1, so the two are joined. The x values are
                // shifted by the syllable's position for the same reason.
                Item.CharIndexRange.StartIndex += CharBase;
                Item.X_Left += x;
                Item.X_Right += x;
                // Joined to the last line of its depth when the characters follow on without a gap.
                auto Prev = std::find_if(Merged.rbegin(), Merged.rend(),
                                         [&](const auto &M) { return M.Deepth == Item.Deepth; });
                if (Prev != Merged.rend() &&
                    Prev->CharIndexRange.GetEndIndex() + 1 == Item.CharIndexRange.StartIndex) {
                    Prev->CharIndexRange.Length += Item.CharIndexRange.Length;
                    Prev->X_Right = Item.X_Right;
                } else {
                    Merged.push_back(Item);
                }
            }
            // Counts all characters, underlined or not, so that one without a line leaves a gap in
            // the numbering and keeps the lines on either side apart.
            CharBase += L->SymbolRec.GetLyricTextCharCount();
        }
        // Stable, so lines of equal depth keep the order in which their syllables were visited.
        std::stable_sort(Merged.begin(), Merged.end(),
                         [](const auto &A, const auto &B) { return A.Deepth < B.Deepth; });
        // The last syllable supplies top, height, gap and vertical position for the whole group;
        // when it has no such values the group yields no rectangles.
        const TVek4SymbolLyric *LastL = G.back();
        float Top = 0, Height = 0, Gap = 0;
        if (!TVek4SymbolLyric::Underline_GetCommonParams(&LastL->SymbolRec, Top, Height, Gap)) continue;
        std::vector<TGPRectF> GroupRects;
        TVek4SymbolLyric::Underline_GetRectArray2(Merged, GroupRects, Gap, Height,
                                                  Top + float(LastL->GetPos().y()));
        Rects.insert(Rects.end(), GroupRects.begin(), GroupRects.end());
    }
    return Rects;
}
