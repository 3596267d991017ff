// The rules check: typical mistakes of notation and engraving in a laid-out page model (measure
// durations, lyric placement, barlines, slurs, braces, leaps, margins, alignment of parts, voltas, odd
// accidentals), found and kept in the model's RulesCheckResult_ fields. It never changes the score. Each
// check clears and refills its own results; the health check-up scores them.

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Symbol.AttachExtend.h"
#include "Vek4.Symbol.Barline.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>
#include <cmath>

namespace {

// Thresholds, in millimetres unless named otherwise. A comparison allows a little more than float noise,
// so that a value written exactly at a threshold stays on its side.
constexpr double ThresholdEps = 1e-4;
constexpr float OutOfLayout_mm = 0.5f;   // an overhang over the layout rectangle
constexpr float FangZiSpread_mm = 0.3f;  // between the tops of voltas of one line
constexpr float FullOverlay_mm = 0.1f;   // two attachments' boxes count as one
constexpr float SystemAlign_mm = 0.2f;   // notes of parts at one beat position
constexpr float SystemAlign_Beat = 0.5f; // quarter notes between the tested positions
constexpr float SystemAlign_BeatEps = 0.01f;
constexpr float BarlineMinAWCoef = 0.1f; // a barline squeezed closer than this to what follows
constexpr int32_t MaxInterval = 12;      // semitones between neighbouring notes: one octave

// How far R sticks out of L on its worst side; 0 when either is empty.
double Overhang(const TGPRectF &R, const TGPRectF &L) {
    if (R.isEmpty() || L.isEmpty()) return 0;
    return std::max({L.left() - R.left(), R.right() - L.right(), L.top() - R.top(), R.bottom() - L.bottom()});
}

bool SameWithin(double A, double B, double Tolerance) {
    return std::abs(A - B) <= Tolerance + ThresholdEps;
}

TrecVek4RectAtPage Invalid() {
    TrecVek4RectAtPage R;
    R.SetToInvalid();
    return R;
}

// The two rectangles united when they lie on one page; the first alone otherwise.
TrecVek4RectAtPage United(const TrecVek4RectAtPage &A, const TrecVek4RectAtPage &B) {
    if (A.PageIndex < 0 || B.PageIndex != A.PageIndex) return A;
    TrecVek4RectAtPage R = A;
    R.Rect = A.Rect.united(B.Rect);
    return R;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The drivers

void TVek4SimpleBuffer::RulesCheck(bool bForOnlineCheck) {
    RulesCheck_TitleBlock();
    RulesCheck_Measure_DVSum();
    RulesCheck_Lyric_VerseLocate();
    RulesCheck_Lyric_Overlap();
    if (bForOnlineCheck) return;
    RulesCheck_Lyric_VerseTooSmall();
    RulesCheck_OutOfPageLayout();
    RulesCheck_Barline();
    RulesCheck_Arc();
    RulesCheck_Brace();
    RulesCheck_Note();
    RulesCheck_SystemAlign();
    RulesCheck_Line();
    RulesCheck_AttachSymbolFullOverlay();
    RulesCheck_MeterChange();
    RulesCheck_TooFar();
    RulesCheck_FangZi();
    RulesCheck_AccompMarker();
    RulesCheck_PitchAccidental();
}

bool TVek4SimpleBuffer::RulesCheck_Full(QString &sResult) {
    RulesCheck(false);
    int32_t ItemsCount = 0, Scores = 0;
    QString ShortDescription;
    HealthCheckup_GetAllItemsCountAndScores(ItemsCount, Scores, ShortDescription);
    sResult =
        QStringLiteral("问题数量: %1; 疾病指数: %2; %3").arg(ItemsCount).arg(Scores).arg(ShortDescription);
    return Scores < 50;
}

// The build's step: the quick checks, so that the page marks what they find at once.
void TVek4SimpleBuffer::RulesCheck_Online() {
    RulesCheck(true);
}

// ---------------------------------------------------------------------------------------------------
// Title block, measures and lyrics (the online checks)

void TVek4SimpleBuffer::RulesCheck_TitleBlock() {
    RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    RulesCheckResult_Error_TitleBlock_Tempo = false;
    if (!bWithTitleBlock) return;
    const TrecVek4SectionTitleBuffer &Title = FABCBuffer->Section_Title.Buffer;
    // A wide song name reads well without its characters spread out; only a narrow one asks for it.
    if (!Title.CheckForSongNameScatterAlign() && size_t(tbitTitle) < TitleItemsBoundsArray.size() &&
        TitleItemsBoundsArray[size_t(tbitTitle)].width() < 0.25 * DocOptions().GetLayoutWidth())
        RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = true;
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = !Title.CheckForKeyAndMeters();
    RulesCheckResult_Error_TitleBlock_Tempo = !Title.CheckForTempo();
}

void TVek4SimpleBuffer::RulesCheck_Measure_DVSum() {
    RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    for (int32_t m = 0; m < Measure_GetCount(); ++m) {
        TrecVek4MeasureInfoItem &Measure = MeasureInfoArray[size_t(m)];
        Measure.ErrorType = Measure.GetErrorType(false);
        if (Measure.ErrorType != detFine) RulesCheckResult_ErrorArray_MeasureDVSum.push_back(m);
    }
}

void TVek4SimpleBuffer::RulesCheck_Lyric_VerseLocate() {
    RulesCheckResult_ErrorArray_LyricLocate.clear();
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TrecVek4ABCParseInfo_Lyrics_Verse *Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        // Only the verses sung from the first verse on follow the melody note by note.
        if (!Lyric_CheckVerseInfo(Verse) || !Verse->VersePrefix.Value.VertInfo.IncludeFirstVerse()) continue;
        _RulesCheck_Lyric_VerseLocate(v, RulesCheckResult_ErrorArray_LyricLocate);
    }
}

void TVek4SimpleBuffer::_RulesCheck_Lyric_VerseLocate(int32_t AVerseIndex,
                                                      std::vector<int32_t> &ErrorLyricArray) const {
    const TKtRange R = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (R.IsInvalidOrEmpty()) return;
    for (int32_t a = R.StartIndex + 1; a <= R.GetEndIndex(); ++a) {
        const int32_t b = Attach_GetBasicIndex(a);
        const int32_t p = Attach_GetBasicIndex(a - 1);
        if (!Basic_CheckIndex(b) || !Basic_CheckIndex(p)) continue;
        int32_t NoteCountToSkip = 0;
        const int32_t Expected = FindNextLyricPos(p, true, true, true, NoteCountToSkip);
        if (Basic_CheckIndex(Expected) && Expected != b) ErrorLyricArray.push_back(a);
    }
}

void TVek4SimpleBuffer::RulesCheck_Lyric_Overlap() {
    RulesCheckResult_ErrorArray_LyricOverlap.clear();
    const TKtRange Numbers = Lyric_GetVerseNumberRange();
    if (Numbers.IsInvalidOrEmpty()) return;
    for (int32_t n = Numbers.StartIndex; n <= Numbers.GetEndIndex(); ++n)
        for (const TrecVek4RulesCheckItem_LyricOverlap &Item : Lyric_GetOverlayInfoArray(n))
            RulesCheckResult_ErrorArray_LyricOverlap.push_back(Item);
}

// ---------------------------------------------------------------------------------------------------
// The full checks

void TVek4SimpleBuffer::RulesCheck_Lyric_VerseTooSmall() {
    RulesCheckResult_Error_Lyric_VerseSize = TrecVek4RulesCheckItem_LyricVerseSize();
    RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    // The parts of a multi-part score sing different verses; their sizes say nothing of each other.
    if (IsMultiParts()) return;
    Lyric_GetInfo(RulesCheckResult_Error_Lyric_VerseSize.VerseCount,
                  RulesCheckResult_Error_Lyric_VerseSize.LyricCount);
    RulesCheckResult_Error_Lyric_VerseSizeSocre = RulesCheckResult_Error_Lyric_VerseSize.GetScore();
}

void TVek4SimpleBuffer::RulesCheck_OutOfPageLayout() {
    RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.clear();
    RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.clear();
    const TGPRectF Layout = DocOptions().GetLayoutRect();
    auto Check = [&](const TrecVek4RectAtPage &R, int32_t AIndex,
                     std::vector<TrecVek4RulesCheckItem_OutOfPageLayout> &AResult) {
        if (R.PageIndex < 0) return;
        const double Extra = Overhang(R.Rect, Layout);
        if (Extra > OutOfLayout_mm + ThresholdEps)
            AResult.push_back(TrecVek4RulesCheckItem_OutOfPageLayout{AIndex, float(Extra)});
    };
    // Lyrics and slurs follow their notes; they leave the layout only with them.
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const TVek4SymbolType T = FAttachTypes[size_t(a)];
        if (T == sbstLyric || T == sbstArc) continue;
        Check(Attach_GetSymbolBounds_RectAtPage(a), a,
              RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol);
    }
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p)
        Check(Page_GetSymbolBounds_RectAtPage(p), p, RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol);
}

void TVek4SimpleBuffer::RulesCheck_Barline() {
    RulesCheckResult_ErrorArray_Barline.clear();
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        const TKtRange R = Line_GetBasicIndexRange_NoReturn(L);
        if (R.IsInvalidOrEmpty()) continue;
        const int32_t Last = R.GetEndIndex();
        for (int32_t i = R.StartIndex; i <= Last; ++i) {
            if (FBasicTypes[size_t(i)] != sbstBarline) continue;
            const auto *Barline = static_cast<const TVek4SymbolBarline *>(Basic_GetSymbol(i));
            int32_t Cause = -1;
            if (i == Last) {
                // A repeat opens at the line's end and its music starts on the next line.
                if (Barline->GetStyle() == blsRepeatStart) Cause = 0;
            } else if (FBasicTypes[size_t(i) + 1] == sbstBarline)
                Cause = 1;
            else if (Barline->GetAWCoef() < BarlineMinAWCoef)
                Cause = 2;
            if (Cause >= 0)
                RulesCheckResult_ErrorArray_Barline.push_back(TrecVek4RulesCheckItem_Barline{i, Cause});
        }
    }
}

void TVek4SimpleBuffer::RulesCheck_Arc() {
    RulesCheckResult_ErrorArray_Arc.clear();
    // A slur between two notes of the same pitch is most likely meant as a tie. Such a pair is a note
    // (no rest) whose next note has its pitches and no arc of its own: the candidates, in basic order.
    std::vector<int32_t> Candidates, NextNoteOf;
    int32_t Prev = -1;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if (FBasicTypes[size_t(i)] != sbstNote) continue;
        if (Prev >= 0 && !Basic_IsNote_Rest(Prev) && Basic_PitchesIsSame(Prev, i) &&
            ArcInfoArray_BasicIndexOf(Prev, i) < 0) {
            Candidates.push_back(Prev);
            NextNoteOf.push_back(i);
        }
        Prev = i;
    }
    for (const TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        if (Arc.BasicIndexRange.IsInvalidOrEmpty() || Arc.WithTuplet() || Arc.bTie) continue;
        const int32_t Start = Arc.BasicIndexRange.StartIndex, End = Arc.BasicIndexRange.GetEndIndex();
        // Only the first candidate at or after the start can qualify: a later one inside the arc is a
        // note between the first and the end, so the first's next note lies inside the arc as well.
        const auto It = std::lower_bound(Candidates.begin(), Candidates.end(), Start);
        if (It != Candidates.end() && *It < End && NextNoteOf[size_t(It - Candidates.begin())] <= End) {
            RulesCheckResult_ErrorArray_Arc.push_back(TrecVek4RulesCheckItem_Arc{Arc.GetAttachIndex(), 0});
            continue;
        }
        // A slur glued to the end of another reads as one phrase broken in two.
        int32_t First = -1; // in the arcs' order
        for (const int32_t k : ArcInfoArray_GetArcArray_StartsFrom(End))
            if (&ArcInfoArray[size_t(k)] != &Arc && !ArcInfoArray[size_t(k)].WithTuplet() &&
                (First < 0 || k < First))
                First = k;
        if (First >= 0)
            RulesCheckResult_ErrorArray_Arc.push_back(
                TrecVek4RulesCheckItem_Arc{ArcInfoArray[size_t(First)].GetAttachIndex(), 0});
    }
}

void TVek4SimpleBuffer::RulesCheck_Brace() {
    RulesCheckResult_ErrorArray_Brace.clear();
    for (const TrecVek4SystemLineInfoItem &System : SystemLineInfoArray) {
        TrecVek4BracePosInfo Now, Auto;
        if (System.AttachIndex_Brace < 0 || !GetBracePosInfo_FromBrace(System.AttachIndex_Brace, Now, Auto))
            continue;
        TrecVek4RulesCheckItem_Brace Item;
        Item.SymbolIndex = System.AttachIndex_Brace;
        Item.Extra = std::max({std::abs(Now.Top - Auto.Top), std::abs(Now.Bottom - Auto.Bottom),
                               std::abs(Now.GetExtraLineBottom() - Auto.GetExtraLineBottom())});
        if (Item.GetScore() > 0) RulesCheckResult_ErrorArray_Brace.push_back(Item);
    }
    // A straight bracket drawn as a sign instead of a brace does not join the parts into a system.
    for (int32_t a = 0; a < Attach_GetCount(); ++a)
        if (FAttachTypes[size_t(a)] == sbstAttachExtend &&
            static_cast<const TVek4SymbolAttachExtend *>(Attach_GetSymbol(a))->IsBrace_ZhiKuoHao())
            RulesCheckResult_ErrorArray_Brace.push_back(TrecVek4RulesCheckItem_Brace{a, 0, 1});
}

void TVek4SimpleBuffer::RulesCheck_Note() {
    RulesCheckResult_ErrorArray_Note.clear();
    // The first MIDI note of a single sounding note, or -1. A note without a usable pitch (0: hidden
    // digit, invalid pitch) would read as a leap of octaves.
    auto MelodyMidi = [this](int32_t i) -> int32_t {
        const auto *N = static_cast<const TVek4SymbolNote *>(Basic_GetSymbol(i));
        if (N->IsRest() || N->IsDrum() || N->IsChord() || N->CalcInfo.MidiNotes.empty()) return -1;
        const int32_t m = N->CalcInfo.MidiNotes[0];
        return m > 0 && m <= 127 ? m : -1;
    };
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        if (Line_IsEmpty(L)) continue;
        const TKtRange R = Line_GetBasicIndexRange_NoReturn(L);
        int32_t Prev = -1, PrevMidi = -1;
        for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i) {
            if (FBasicTypes[size_t(i)] != sbstNote) continue;
            const int32_t Midi = MelodyMidi(i);
            if (PrevMidi >= 0 && Midi >= 0 && std::abs(Midi - PrevMidi) > MaxInterval)
                RulesCheckResult_ErrorArray_Note.push_back(
                    TrecVek4RulesCheckItem_Note{Prev, std::abs(Midi - PrevMidi) - MaxInterval, 0});
            Prev = i;
            PrevMidi = Midi;
        }
    }
    // A rest is silence of its own length; dashes lengthen sounding notes only.
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if (FBasicTypes[size_t(i)] != sbstNote) continue;
        const auto *N = static_cast<const TVek4SymbolNote *>(Basic_GetSymbol(i));
        if (N->IsRest() && Duration_GetRightLineCount(N->GetDuration()) > 0)
            RulesCheckResult_ErrorArray_Note.push_back(TrecVek4RulesCheckItem_Note{i, 0, 1});
    }
}

void TVek4SimpleBuffer::RulesCheck_SystemAlign() {
    RulesCheckResult_ErrorArray_SystemAlign.clear();
    for (int32_t S = 0; S < int32_t(SystemLineInfoArray.size()); ++S) {
        const TrecVek4SystemLineInfoItem &System = SystemLineInfoArray[size_t(S)];
        if (!System.IsMultiParts()) continue;
        // One finding per system: the first misaligned column is enough to send the user there.
        for (int32_t k = 0; k < System.MinMeasureCount_Line; ++k)
            if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(System_GetMeasureArray(S, k))) {
                RulesCheckResult_ErrorArray_SystemAlign.push_back(
                    TrecVek4RulesCheckItem_SystemAlign{S, 10.0f, 0});
                break;
            }
    }
}

bool TVek4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(
    const std::vector<int32_t> &AMeasureArray) const {
    if (AMeasureArray.empty()) return true;
    const float Sum = Measure_GetDVSum(AMeasureArray.front());
    if (Sum == 0) return true;
    for (float p = 0;; p += SystemAlign_Beat) {
        if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(AMeasureArray, p)) return false;
        if (!(Sum - (p + SystemAlign_Beat) > SystemAlign_BeatEps)) return true;
    }
}

bool TVek4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(
    const std::vector<int32_t> &AMeasureArray, float ABeatPos) const {
    bool bHasRef = false;
    double RefX = 0;
    for (const int32_t m : AMeasureArray) {
        const TKtRange R = Measure_GetBasicIndexRange(m);
        if (!Measure_CheckIndex(m) || R.IsInvalidOrEmpty()) return true;
        for (int32_t n = Basic_FindNextNote(R.StartIndex); n >= 0 && n <= R.GetEndIndex();
             n = Basic_FindNextNote(n + 1)) {
            const TVek4Symbol *Note = Basic_GetSymbol(n);
            if (std::abs(Note->CalcInfo.DV.DVSumWithinMeasure_Before - ABeatPos) > SystemAlign_BeatEps)
                continue;
            const double x = Note->GetPos().x();
            if (!bHasRef) {
                bHasRef = true;
                RefX = x;
            } else if (!(std::abs(x - RefX) < SystemAlign_mm))
                return false;
            break;
        }
    }
    return true;
}

void TVek4SimpleBuffer::RulesCheck_Line() {
    RulesCheckResult_ErrorArray_Line.clear();
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        TrecVek4LineAuxInfo Aux;
        if (Line_IsEmpty(L) || !Line_HasNote(L) || !Line_GetAuxInfo(L, Aux)) continue;
        int32_t Cause = 0;
        if (Aux.bNoBarline) Cause += 1;
        if (!Aux.bJustify || Aux.bLastBarlineNoJustify) Cause += 2;
        // The parts of a system lock their spacing to stay aligned with each other.
        if (Aux.bWithAWLockedSymbol && !Aux.bIsMultiParts) Cause += 4;
        if (Cause != 0) RulesCheckResult_ErrorArray_Line.push_back(TrecVek4RulesCheckItem_Line{L, 0, Cause});
    }
}

void TVek4SimpleBuffer::RulesCheck_AttachSymbolFullOverlay() {
    RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.clear();
    struct TBox {
        int32_t ListPos;
        int32_t Attach;
        TGPRectF R;
    };
    std::vector<TBox> Boxes;
    std::vector<std::pair<int32_t, int32_t>> Pairs; // list positions
    for (int32_t b = 0; b < Basic_GetCount(); ++b) {
        const TrecVek4CalcInfo_AttachmentsInfo &Info = Basic_GetSymbol(b)->CalcInfo.AttachmentsInfo();
        if (!Info.HasOthers()) continue; // syllables only, and syllables are never compared
        const std::vector<int32_t> All = Info.GetAllAttachIndexArray();
        Boxes.clear();
        for (int32_t k = 0; k < int32_t(All.size()); ++k)
            if (TVek4Symbol *S = Attach_GetSymbol(All[size_t(k)]); S && !S->IsLyric())
                Boxes.push_back(TBox{k, All[size_t(k)], S->BoundsWithPos()});
        if (Boxes.size() < 2) continue;
        // Sorted by left edge, only neighbours within the tolerance can agree; a note with many signs
        // stays linear instead of comparing every pair.
        std::sort(Boxes.begin(), Boxes.end(),
                  [](const TBox &A, const TBox &B) { return A.R.left() < B.R.left(); });
        Pairs.clear();
        for (size_t i = 0; i < Boxes.size(); ++i)
            for (size_t j = i + 1;
                 j < Boxes.size() && Boxes[j].R.left() - Boxes[i].R.left() <= FullOverlay_mm + ThresholdEps;
                 ++j) {
                const TGPRectF &A = Boxes[i].R, &B = Boxes[j].R;
                if (SameWithin(A.top(), B.top(), FullOverlay_mm) &&
                    SameWithin(A.width(), B.width(), FullOverlay_mm) &&
                    SameWithin(A.height(), B.height(), FullOverlay_mm))
                    Pairs.emplace_back(std::min(Boxes[i].ListPos, Boxes[j].ListPos),
                                       std::max(Boxes[i].ListPos, Boxes[j].ListPos));
            }
        std::sort(Pairs.begin(), Pairs.end());
        for (const auto &[i, j] : Pairs)
            RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.push_back(
                TrecVek4RulesCheckItem_AttachSymbolFullOverlay{All[size_t(i)], All[size_t(j)]});
    }
}

// Meter changes between the systems are all allowed; the kind keeps its place in the report.
void TVek4SimpleBuffer::RulesCheck_MeterChange() {
    RulesCheckResult_ErrorArray_MeterChange.clear();
}

void TVek4SimpleBuffer::RulesCheck_FangZi() {
    RulesCheckResult_ErrorArray_FangZi.clear();
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        const TKtRange R = Line_GetBasicIndexRange(L);
        if (R.IsInvalidOrEmpty()) continue;
        int32_t Count = 0;
        double Top = 0, Bottom = 0; // the highest and lowest top edge
        for (int32_t b = R.StartIndex; b <= R.GetEndIndex(); ++b) {
            const TrecVek4CalcInfo_AttachmentsInfo &Info = Basic_GetSymbol(b)->CalcInfo.AttachmentsInfo();
            for (const int32_t a : Info.Attachments().AttachIndexArray) {
                if (!Attach_CheckIndex(a) || FAttachTypes[size_t(a)] != sbstAttachFangZi) continue;
                const double y = Attach_GetSymbol(a)->BoundsWithPos().top();
                Top = Count == 0 ? y : std::min(Top, y);
                Bottom = Count == 0 ? y : std::max(Bottom, y);
                ++Count;
            }
        }
        if (Count >= 2 && Bottom - Top > FangZiSpread_mm + ThresholdEps)
            RulesCheckResult_ErrorArray_FangZi.push_back(
                TrecVek4RulesCheckItem_FangZi{L, float(Bottom - Top), 0});
    }
}

void TVek4SimpleBuffer::RulesCheck_AccompMarker() {
    RulesCheckResult_ErrorArray_AccompMarker.clear();
    // The ranges come in basic order without overlapping, so one walk along them serves every marker.
    size_t r = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if (FBasicTypes[size_t(i)] != sbstAccompMarker) continue;
        while (r < AccompMarkerRangeArray.size() && AccompMarkerRangeArray[r].GetEndIndex() < i)
            ++r;
        if (r == AccompMarkerRangeArray.size() || !AccompMarkerRangeArray[r].Include(i))
            RulesCheckResult_ErrorArray_AccompMarker.push_back(TrecVek4RulesCheckItem_AccompMarker{i});
    }
}

void TVek4SimpleBuffer::RulesCheck_PitchAccidental() {
    RulesCheckResult_ErrorArray_PitchAccidental.clear();
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        if (FBasicTypes[size_t(i)] == sbstNote &&
            Pitches_HasUnusualAccidental(
                static_cast<const TVek4SymbolNote *>(Basic_GetSymbol(i))->GetPitches()))
            RulesCheckResult_ErrorArray_PitchAccidental.push_back(TrecVek4RulesCheckItem_PitchAccidental{i});
}

// ---------------------------------------------------------------------------------------------------
// Where each finding is shown

TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AccompMarker(
    const TrecVek4RulesCheckItem_AccompMarker &AItem) const {
    return Basic_CheckIndex(AItem.SymbolIndex) ? Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex)
                                               : Invalid();
}

TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(
    const TrecVek4RulesCheckItem_AttachSymbolFullOverlay &AItem) const {
    return Attach_GetSymbolBounds_RectAtPage(AItem.AttachIndex1);
}

TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Barline(
    const TrecVek4RulesCheckItem_Barline &AItem) const {
    if (!Basic_CheckIndex(AItem.SymbolIndex)) return Invalid();
    const TrecVek4RectAtPage R = Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
    // Two barlines in a row: both are the finding.
    if (AItem.Cause == 1 && Basic_CheckIndex(AItem.SymbolIndex + 1))
        return United(R, Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex + 1));
    return R;
}

TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_FangZi(const TrecVek4RulesCheckItem_FangZi &AItem) const {
    return Line_CheckIndex(AItem.LineIndex) ? Line_GetSymbolBounds_RectAtPage(AItem.LineIndex) : Invalid();
}

TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Note(const TrecVek4RulesCheckItem_Note &AItem) const {
    if (!Basic_CheckIndex(AItem.SymbolIndex)) return Invalid();
    // A leap: the note and the note it leaps to.
    if (AItem.Cause == 0) {
        const TKtRange Line = Line_GetBasicIndexRange_NoReturn(GetLineIndexFromBasicIndex(AItem.SymbolIndex));
        const int32_t Next = Basic_FindNextNote(AItem.SymbolIndex + 1);
        if (Next >= 0 && Line.Include(Next))
            return Basic_GetSymbolBounds_RectAtPage_Range(TKtRange::Create2(AItem.SymbolIndex, Next));
    }
    return Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_PitchAccidental(
    const TrecVek4RulesCheckItem_PitchAccidental &AItem) const {
    return Basic_CheckIndex(AItem.SymbolIndex) ? Basic_GetSymbolBounds_RectAtPage(AItem.SymbolIndex)
                                               : Invalid();
}

TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_Line(const TrecVek4RulesCheckItem_Line &AItem) const {
    return Line_CheckIndex(AItem.LineIndex) ? Line_GetSymbolBounds_RectAtPage(AItem.LineIndex) : Invalid();
}

TrecVek4RectAtPage TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_SystemAlign(
    const TrecVek4RulesCheckItem_SystemAlign &AItem) const {
    if (AItem.SystemLineIndex < 0 || AItem.SystemLineIndex >= int32_t(SystemLineInfoArray.size()))
        return Invalid();
    const TrecVek4SystemLineInfoItem &System = SystemLineInfoArray[size_t(AItem.SystemLineIndex)];
    TrecVek4RectAtPage Result = Invalid();
    for (const int32_t L : System.NonEmptyLineArray) {
        if (!Line_CheckIndex(L)) continue;
        const TrecVek4RectAtPage R = Line_GetSymbolBounds_RectAtPage(L);
        if (Result.PageIndex < 0)
            Result = R;
        else
            Result = United(Result, R);
    }
    return Result;
}

TrecVek4RectAtPage
TVek4SimpleBuffer::_RulesCheck_GetBounds_RectAtPage_TooFar(const TrecVek4RulesCheckItem_TooFar &AItem) const {
    return Attach_GetSymbolBounds_RectAtPage(AItem.SymbolIndex);
}

std::vector<TrecVek4RectAtPage> TVek4SimpleBuffer::_RulesCheck_LyricOverlap_GetTotalBounds_All(
    const TrecVek4RulesCheckItem_LyricOverlap &AOverlapInfoItem) const {
    std::vector<TrecVek4RectAtPage> Result;
    const TKtRange &R = AOverlapInfoItem.BasicIndexRange;
    if (R.IsInvalidOrEmpty() || !Basic_CheckIndex(R.StartIndex)) return Result;
    const int32_t First = GetLineIndexFromBasicIndex(R.StartIndex);
    const int32_t Last = GetLineIndexFromBasicIndex(std::min(R.GetEndIndex(), Basic_GetLast()));
    for (int32_t L = First; L >= 0 && L <= Last; ++L) {
        const int32_t Page = GetPageIndexFromLineIndex(L);
        const TGPRectF Bounds = _RulesCheck_LyricOverlap_GetTotalBounds_AtLine(L, AOverlapInfoItem);
        if (Page < 0 || Bounds.isEmpty()) continue;
        TrecVek4RectAtPage Item;
        Item.Initialize(Page, Bounds);
        Result.push_back(Item);
    }
    return Result;
}
