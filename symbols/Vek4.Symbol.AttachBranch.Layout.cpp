// The layout of a temporary voice on its single line and its drawing: advance widths (computed, or taken
// from the host part), room for lyrics, positions, arcs above what they span, lyrics on their lines,
// bounds, and the paths of symbols, beams and lyric extension lines.

#include "Vek4.Symbol.AttachBranch.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>

namespace {

constexpr float MinArcLength = 3.0f; // mm
constexpr int32_t UnderlineLevels = 4;

const TVek4SymbolNote *AsNote(const TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<const TVek4SymbolNote *>(S) : nullptr;
}
TVek4SymbolNote *AsNote(TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<TVek4SymbolNote *>(S) : nullptr;
}
const TVek4SymbolLyric *AsLyric(const TVek4Symbol *S) {
    return S && S->IsLyric() ? static_cast<const TVek4SymbolLyric *>(S) : nullptr;
}

bool NoteWithUnderline(const TVek4Symbol *S) {
    return AsNote(S) && S->WithUnderline();
}
bool UnderlinesHidden(const TVek4Symbol *S) {
    return HideLevel_HidesNotePart3(S->GetHideLevel());
}
bool ConnectStatus(const TVek4Symbol *S) {
    const TVek4SymbolNote *N = AsNote(S);
    return N && N->GetUnderlineConnectStatus();
}

// Every item of the symbol's path list as a path of its own, moved to the symbol's position.
void AppendMoved(TVek4SymbolPathItems &ATo, const TVek4SymbolPathItems &AItems, TGPPointF AOffset) {
    for (const TrecVek4SymbolPathItem &Item : AItems) {
        if (!Item.APath) continue;
        TrecVek4SymbolPathItem Copy = Item;
        std::shared_ptr<TKtPath> P = KtPath_Clone(Item.APath.get());
        P->Translate(AOffset.x(), AOffset.y());
        Copy.APath = std::move(P);
        ATo.push_back(std::move(Copy));
    }
}

void AppendRectsAsFill(TVek4SymbolPathItems &ATo, const std::vector<TGPRectF> &ARects) {
    if (ARects.empty()) return;
    TKtPathPtr P = KtPath_New(FillModeWinding);
    for (const TGPRectF &R : ARects)
        P->AddRectangle(R);
    SymbolPathArray_AddFill(ATo, P.get());
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The layout

void TrecVek4AttachBranchData::LocateAllSymbols() {
    // Every basic symbol's total bounds hold its attachments.
    GetAllSymbolBoundsInfo();
    // Every basic symbol has its advance-width coefficient.
    if (bAutoAlign && !AutoAlignInfo.IsEmpty())
        AutoSetAWCoefFromAutoAlignInfo();
    else
        AutoSetAWCoef();
    // Syllables that would collide have widened the advance widths before them.
    Lyric_CheckAllOcupy();
    // The line holds every measure and symbol.
    LineInfoArray_GetIndexRange();
    // Symbols whose spacing changed are rebuilt.
    Basic_UpdateSymbols(false);
    // The basic symbols stand on the baseline, one advance width apart.
    UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0, 0));
    // Arc symbols above what they span.
    CreateArcs();
    // How far the basic symbols reach above and below the baseline, and where the first lyric line is.
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    // Lyrics stand on their verse lines.
    AdjustLyricsVertPos();
    // Total bounds again, with the lyrics where they now are; then the line's bounds and baseline.
    GetAllSymbolBoundsInfo();
    LineInfoArray_GetBounds_SingleLine();
    LineInfoArray_GetBaselineY();
    // Attached symbols follow their hosts.
    UpdateAllAttachSymbolsPos();
}

void TrecVek4AttachBranchData::GetAllSymbolBoundsInfo() {
    bool bOcupy = false;
    for (const TVek4SymbolPtr &A : Buf_Attach)
        if (const TVek4SymbolLyric *L = AsLyric(A.get())) {
            bOcupy = L->IsOcupy();
            break;
        }
    for (const TVek4SymbolPtr &S : Buf_Basic)
        S->CalcInfo.Update_Bounds_Total(bOcupy, false);
}

// ---- Spacing

float TrecVek4AttachBranchData::_GetAWCoefFromDV(float ADV) {
    return Symbol_GetAWCoefFromDV(ADV);
}

float TrecVek4AttachBranchData::_AutoGetAWCoef(
    const TrecVek4HorzSpacingInfoForGetAW &APHorzSpacingInfoForGetAW) {
    return HorzSpacing_AutoGetAWCoef(APHorzSpacingInfoForGetAW);
}

void TrecVek4AttachBranchData::AutoSetAWCoef() {
    std::vector<TVek4Symbol *> Row;
    Row.reserve(Buf_Basic.size());
    for (const TVek4SymbolPtr &S : Buf_Basic)
        Row.push_back(S.get());
    HorzSpacing_AutoSetAWCoef(Row);
}

void TrecVek4AttachBranchData::AutoSetAWCoefFromAutoAlignInfo() {
    const int32_t n = std::min({AutoAlignInfo.SymbolCount, AttachBranch_MaxAutoAlignSymbols,
                                int32_t(AutoAlignInfo.Symbols.size()), Basic_GetCount()});
    for (int32_t i = 0; i < n; ++i) {
        TVek4Symbol *S = Buf_Basic[size_t(i)].get();
        const TrecVek4SymbolControlOptions_AWCoef &E = AutoAlignInfo.Symbols[size_t(i)];
        S->SetAWCoef(E.AWCoef);
        if (TVek4SymbolNote *N = AsNote(S); N && N->WithRightline())
            N->SetRightLineSpacingCoefArray(E.RightLineSpacingCoefArray);
    }
}

float TrecVek4AttachBranchData::Basic_GetAWCoef_2(int32_t AIndex) const {
    const TVek4Symbol *S = Basic_GetSymbol(AIndex);
    if (!S) return 0;
    const float w = float(S->DigitSize().width());
    if (w <= 0) return 0;
    if (const TVek4Symbol *Next = Basic_GetSymbol(AIndex + 1))
        return float(Next->GetPos().x() - S->GetPos().x()) / w;
    return S->IsNote() && S->WithRightline() ? float(S->CalcInfo.Bounds_Self.Layout.width()) / w : 0;
}

float TrecVek4AttachBranchData::_GetAWCoefSum_All() const {
    if (Basic_GetCount() == 1) return Basic_GetAWCoef_2(0);
    float r = 0;
    for (int32_t i = 0; i < Basic_GetLast(); ++i)
        r += Basic_GetAWCoef_2(i);
    return r;
}

// ---- Room for lyrics

bool TrecVek4AttachBranchData::_Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric,
                                                 int32_t &ABasicIndexNext_WithLyric, float &Delta_AW) const {
    Delta_AW = 0;
    ABasicIndexNext_WithLyric = -1;
    const TVek4Symbol *S = Basic_GetSymbol(ABasicIndexFrom_WithLyric);
    if (!S || !S->WithLyric()) return false;
    for (int32_t i = ABasicIndexFrom_WithLyric + 1; i < Basic_GetCount(); ++i)
        if (Buf_Basic[size_t(i)]->WithLyric()) {
            ABasicIndexNext_WithLyric = i;
            break;
        }
    const TVek4Symbol *Next = Basic_GetSymbol(ABasicIndexNext_WithLyric);
    if (!Next) return false;
    const TrecVek4DocOptionsParam_Lyric &P = DocOptions().Param_Lyric;
    bool bEnglish = false;
    for (const TVek4Symbol *X : {S, Next})
        for (int32_t a : X->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray)
            if (const TVek4SymbolLyric *L = AsLyric(Attach_GetSymbol(a)); L && L->IsEnglishLyric())
                bEnglish = true;
    const float Gap = bEnglish ? std::max(P.GapBetweenLyrics, P.GapBetweenEnglishLyrics) : P.GapBetweenLyrics;
    const float Need = float(S->GetLyricBounds().right()) - float(Next->GetLyricBounds().left()) + Gap;
    float Have = 0;
    for (int32_t i = ABasicIndexFrom_WithLyric; i < ABasicIndexNext_WithLyric; ++i)
        Have += Buf_Basic[size_t(i)]->GetAW();
    Delta_AW = Need - Have;
    return Delta_AW > 0.01f;
}

void TrecVek4AttachBranchData::Lyric_CheckAllOcupy() {
    int32_t From = -1;
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        if (Buf_Basic[size_t(i)]->WithLyric()) {
            From = i;
            break;
        }
    while (From >= 0) {
        int32_t Next = -1;
        float Delta = 0;
        if (_Lyric_CheckOcupy(From, Next, Delta)) {
            TVek4Symbol *Before = Buf_Basic[size_t(Next - 1)].get();
            if (!Before->GetAWCoefIsLocked()) Before->SetAW(Before->GetAW() + Delta);
        }
        From = Next;
    }
}

// ---- Placement

void TrecVek4AttachBranchData::LineInfoArray_GetIndexRange() {
    LineInfo.MeasureIndexRange = TKtRange::Create(0, GetMeasureCount());
    LineInfo.BasicIndexRange = TKtRange::Create(0, Basic_GetCount());
}

void TrecVek4AttachBranchData::UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF FirstSymbolRefPt) {
    TGPPointF Pt = FirstSymbolRefPt;
    for (TVek4SymbolPtr &S : Buf_Basic) {
        S->SetPos(TGPPointF(Pt.x(), FirstSymbolRefPt.y()));
        Pt.setX(Pt.x() + S->GetAW());
    }
}

void TrecVek4AttachBranchData::UpdateAllAttachSymbolsPos() {
    for (TVek4SymbolPtr &A : Buf_Attach) {
        const TrecVek4CalcInfo_WhenAsAttachSymbol &Info = A->CalcInfo.InfoWhenAsAttachSymbol;
        if (const TVek4Symbol *Host = Basic_GetSymbol(Info.SourceIndex))
            A->SetPos(Host->GetPos() + Info.AttachPosxxx);
    }
}

void TrecVek4AttachBranchData::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom() {
    float Top = 0, Bottom = 0;
    for (const TVek4SymbolPtr &S : Buf_Basic) {
        const TGPRectF &B = S->CalcInfo.Bounds_Self.Layout;
        if (RectF_IsEmptyArea(B)) continue;
        Top = std::min(Top, float(B.top()));
        Bottom = std::max(Bottom, float(B.bottom()));
    }
    LineInfo.VertOffset_BasicSymbol_Top = Top;
    LineInfo.VertOffset_BasicSymbol_Bottom = Bottom;
}

void TrecVek4AttachBranchData::LineInfoArray_Get_VertOffset_FirstLyricLine() {
    const TrecVek4DocOptions &O = DocOptions();
    LineInfo.VertOffset_FirstLyricLine =
        DigitCoefToHeight(O.Param_VertSpacing.GapCoef_Score_Lyric) +
        (O.bFirstLineLyricGapYIsRelToBaseline ? 0 : LineInfo.VertOffset_BasicSymbol_Bottom);
}

void TrecVek4AttachBranchData::AdjustLyricsVertPos() {
    const float dy = LineInfo.VertOffset_FirstLyricLine;
    for (TVek4SymbolPtr &S : Buf_Basic) {
        if (S->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.empty()) continue;
        TrecVek4CalcInfo_AttachmentsInfoItem &Lyrics = S->CalcInfo.AttachmentsInfo_Write().Lyrics;
        for (int32_t a : Lyrics.AttachIndexArray)
            if (TVek4Symbol *L = Attach_GetSymbol(a)) {
                TGPPointF &P = L->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
                P.setY(P.y() + dy);
            }
        Lyrics.Bounds.MyOffsetY(dy);
    }
}

void TrecVek4AttachBranchData::LineInfoArray_GetBounds_SingleLine() {
    LineInfo.Bounds.SetToDefault();
    for (const TVek4SymbolPtr &S : Buf_Basic) {
        TrecVek4CalcInfo_BoundsInfo B = S->CalcInfo.Bounds_Total;
        B.MyOffset(S->GetPos());
        LineInfo.Bounds.MyUnion(&B, false, false);
    }
}

void TrecVek4AttachBranchData::LineInfoArray_GetBaselineY() {
    LineInfo.BaselineY = 0;
}

// ---- Arcs

void TrecVek4AttachBranchData::_CalcArcBasicInfo(const TrecVek4ArcInfoItem &AArc, bool &bWrap,
                                                 TVek4SymbolArcShape &ArcShape, TGPPointF &ArcOffset_Start,
                                                 TGPPointF &ArcOffset_End, float &ArcLength_Full) const {
    bWrap = false;
    ArcShape = DocOptions().Param_Arc.DefaultShape;
    ArcOffset_Start = ArcOffset_End = TGPPointF(0, 0);
    ArcLength_Full = 0;
    const int32_t s = AArc.BasicIndexRange.StartIndex, e = AArc.BasicIndexRange.GetEndIndex();
    const TVek4Symbol *S = Basic_GetSymbol(s);
    const TVek4Symbol *E = Basic_GetSymbol(e);
    if (!S || !E) return;
    const TrecVek4DocOptions &O = DocOptions();
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    const float dw = float(Digit.width()), dh = float(Digit.height());

    // An end shared with another arc moves inwards so that the two do not meet.
    const float StartX = S->CalcInfo.Arc.Has(aptEnd) ? 0.1f * dw : -0.1f * dw;
    const float EndX = E->CalcInfo.Arc.Has(aptStart) ? -0.1f * dw : 0.1f * dw;
    ArcLength_Full = std::max(MinArcLength, float(E->GetPos().x() - S->GetPos().x()) - StartX + EndX);

    const bool bOverMeasure = GetMeasureIndexFromBasicIndex(s) != GetMeasureIndexFromBasicIndex(e);
    ArcShape = O.Param_Arc.GetArcShape(false, bOverMeasure, ArcLength_Full);
    float ArcHeight = 0, Thickness = 0;
    TVek4SymbolArc::GetArcHeightAndThickness(ArcShape, ArcLength_Full, S->GetNoteStyleIndex(), ArcHeight,
                                             Thickness);

    const float Gap = dh * O.Param_Arc.GapCoefY_Arc_Underlay;
    const float Quarter = 0.25f * dh;
    auto EndTop = [](const TVek4Symbol *X) {
        const TrecVek4CalcInfo_AttachmentsInfoItem &A = X->CalcInfo.AttachmentsInfo().Articulations;
        if (!A.AttachIndexArray.empty()) return float(A.Bounds.Layout.top());
        if (const TVek4SymbolNote *N = AsNote(X)) return float(N->BasicBounds().top());
        return float(X->CalcInfo.Bounds_Self.Layout.top());
    };
    float StartY = EndTop(S) - Gap;
    float EndY = EndTop(E) - Gap;

    // Over whatever stands between the ends.
    if (e - s > 1) {
        float Top = 0;
        for (int32_t i = s + 1; i < e; ++i)
            Top = std::min(Top, Buf_Basic[size_t(i)]->CalcInfo.GetArticulationsTop());
        StartY = std::min(StartY, Top - Quarter + ArcHeight);
    }
    // Over the arcs inside this one, those over the very same notes included: they come first in the
    // array and are attached already.
    for (const TrecVek4ArcInfoItem &Other : ArcInfoArray) {
        if (&Other == &AArc || !AArc.BasicIndexRange.Include(Other.BasicIndexRange)) continue;
        const TVek4Symbol *Inner = Attach_GetSymbol(Other.AttachIndex_Full);
        if (!Inner) continue;
        const float y = float(Inner->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
        const float h = float(const_cast<TVek4Symbol *>(Inner)->Bounds().height());
        StartY = std::min(StartY, (y - h) - Quarter + ArcHeight + Thickness * 0.5f);
        EndY = std::min(EndY, y);
    }
    StartY -= dh * float(AArc.Depth_Start) * O.Param_Arc.GapCoefY_Arcs;
    EndY -= dh * float(AArc.Depth_End) * O.Param_Arc.GapCoefY_Arcs;
    StartY = EndY = std::min(StartY, EndY);
    if (AArc.ABCInfo.ExtraVertOffsetCoef != 0)
        StartY = EndY = StartY + float(S->DigitSize().height()) * AArc.ABCInfo.ExtraVertOffsetCoef;
    ArcOffset_Start = TGPPointF(StartX, StartY);
    ArcOffset_End = TGPPointF(EndX, EndY);
}

TrecVek4AttachBufferItem
TrecVek4AttachBranchData::_CreateAttachItemFromArcInfoItem(const TrecVek4ArcInfoItem &AArc) const {
    TrecVek4AttachBufferItem Item;
    bool bWrap = false;
    TVek4SymbolArcShape Shape = assEllipseFill;
    TGPPointF OffsetStart, OffsetEnd;
    float Length = 0;
    _CalcArcBasicInfo(AArc, bWrap, Shape, OffsetStart, OffsetEnd, Length);
    if (Length <= 0) return Item;
    Item.Initialize2_Full(AArc.BasicIndexRange.StartIndex, AArc.BasicIndexRange.GetEndIndex());
    Item.AttachOffset = OffsetStart;
    std::unique_ptr<TVek4SymbolArc> Arc = TVek4SymbolArc::Create_Full(Length, AArc.ABCInfo, Shape);
    Arc->UpdateColorAndStyleToDefault();
    Arc->Update(false);
    Item.Symbol = std::move(Arc);
    return Item;
}

void TrecVek4AttachBranchData::CreateArcs() {
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        Arc.LineIndex_Start = Arc.LineIndex_End = 0;
        Arc.bWrap = false;
        TrecVek4AttachBufferItem Item = _CreateAttachItemFromArcInfoItem(Arc);
        Arc.AttachIndex_Full = Attach_AddItem(Item);
    }
}

// ---- Beams of underlines

void TrecVek4AttachBranchData::_UnderlineConnect_Update(const TKtRange &ABasicIndexRange) {
    if (!Basic_CheckIndex(ABasicIndexRange)) return;
    const bool bBreak = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    for (int32_t i = ABasicIndexRange.StartIndex; i <= Last; ++i) {
        TVek4SymbolNote *N = AsNote(Buf_Basic[size_t(i)].get());
        if (!N) continue;
        switch (N->GetUnderlineConnectType()) {
        case ulctAlwaysConnect:
            N->SetUnderlineConnectStatus(true);
            continue;
        case ulctAlwaysUnconnect:
            N->SetUnderlineConnectStatus(false);
            continue;
        default:
            break;
        }
        N->SetUnderlineConnectStatus(false);
        if (!N->WithUnderline()) continue;
        int32_t j = i + 1;
        if (j > Last) break;
        if (!Basic_IsNote(j)) {
            // Only a marker that does not break underlines lets them reach the note after it.
            if (Buf_Basic[size_t(j)]->IsAccompMarker() && !bBreak && j + 1 <= Last && Basic_IsNote(j + 1))
                ++j;
            else
                continue;
        }
        const TVek4Symbol *Next = Buf_Basic[size_t(j)].get();
        if (!Next->WithUnderline()) continue;
        if (HideLevel_HidesNote(N->GetHideLevel()) || HideLevel_HidesNote(Next->GetHideLevel())) continue;
        if (N->CalcInfo.DV.bAtFullBeat_After) continue;
        N->SetUnderlineConnectStatus(true);
    }
}

TKtRangeArray
TrecVek4AttachBranchData::_UnderlineConnect_GetInfoArray(const TKtRange &ABasicIndexRange) const {
    TKtRangeArray Groups;
    if (!Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length <= 0) return Groups;
    const bool bBreak = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    int32_t Open = -1;
    auto Close = [&](int32_t AEnd) {
        if (Open >= 0 && AEnd >= Open) Groups.push_back(TKtRange::Create2(Open, AEnd));
        Open = -1;
    };
    for (int32_t i = ABasicIndexRange.StartIndex; i <= Last; ++i) {
        const TVek4Symbol *S = Buf_Basic[size_t(i)].get();
        if (S->IsAccompMarker() && !bBreak && i + 1 <= Last && NoteWithUnderline(Basic_GetSymbol(i + 1))) {
            // The note after a marker that does not break underlines continues the run.
            const int32_t n = i + 1;
            if (Open < 0) Open = n;
            if (!ConnectStatus(Basic_GetSymbol(n))) Close(n);
            i = n;
            continue;
        }
        if (!S->IsNote()) {
            Close(i - 1);
            continue;
        }
        if (Open < 0) {
            if (!S->WithUnderline() || UnderlinesHidden(S)) continue;
            Open = i;
        }
        if (!ConnectStatus(S) || i == Last) Close(i);
    }
    return Groups;
}

std::vector<TGPRectF>
TrecVek4AttachBranchData::_UnderlineConnect_GetRectArray(const TKtRange &ABasicIndexRange) const {
    std::vector<TGPRectF> Rects;
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndexRange)) return Rects;
    const TKtRangeArray Groups = _UnderlineConnect_GetInfoArray(ABasicIndexRange);
    for (int32_t Level = 0; Level < UnderlineLevels; ++Level)
        for (const TKtRange &G : Groups) {
            TGPRectF R;
            auto End = [&] {
                if (!RectF_IsEmptyArea(R)) Rects.push_back(R);
                R = TGPRectF();
            };
            for (int32_t i = G.StartIndex; i <= G.GetEndIndex(); ++i) {
                // A marker inside the run lets the beam pass.
                const TVek4SymbolNote *N = AsNote(Buf_Basic[size_t(i)].get());
                if (!N) continue;
                const TGPRectF U = N->SymbolRec.GetBounds_Underline(Level);
                if (RectF_IsEmptyArea(U)) {
                    End();
                    continue;
                }
                RectF_UnionEx(R, U.translated(N->GetPos()), false, false);
            }
            End();
        }
    return Rects;
}

std::vector<TGPRectF>
TrecVek4AttachBranchData::_UnderlineConnect_GetRectArray_Lyrics(const TKtRange &ABasicIndexRange) const {
    std::vector<TGPRectF> Rects;
    const TKtRange All = Lyric_GetAttachIndexRange();
    if (All.IsInvalidOrEmpty() || !ABasicIndexRange.IsValid()) return Rects;

    // Runs of syllables whose extension lines join.
    std::vector<std::vector<int32_t>> Runs;
    std::vector<int32_t> Run;
    int32_t RunVerse = -1;
    auto EndRun = [&] {
        if (!Run.empty()) Runs.push_back(Run);
        Run.clear();
    };
    for (int32_t a = All.StartIndex; a <= All.GetEndIndex(); ++a) {
        const TVek4SymbolLyric *L = AsLyric(Attach_GetSymbol(a));
        const int32_t Host = Attach_GetBasicIndex(a);
        if (!L || !L->SymbolRec.IsWithUnderline() || !ABasicIndexRange.Include(Host)) {
            EndRun();
            continue;
        }
        const int32_t Verse = Lyric_GetVerseBufferIndexFromAttachIndex(a);
        if (!Run.empty() &&
            (Verse != RunVerse || !TVek4SymbolLyric::Underline_FirstCharIsWithUnderline(&L->SymbolRec)))
            EndRun();
        if (Run.empty()) RunVerse = Verse;
        Run.push_back(a);
        const TVek4Symbol *HostSymbol = Basic_GetSymbol(Host);
        const TVek4Symbol *NextHost =
            a < All.GetEndIndex() ? Basic_GetSymbol(Attach_GetBasicIndex(a + 1)) : nullptr;
        if (!TVek4SymbolLyric::Underline_LastCharIsWithUnderline(&L->SymbolRec) ||
            (HostSymbol && HostSymbol->CalcInfo.DV.bAtFullBeat_After) ||
            (NextHost && NextHost->CalcInfo.DV.bAtFullBeat_Before))
            EndRun();
    }
    EndRun();

    for (const std::vector<int32_t> &R : Runs) {
        TVek4LyricUnderlineConnectRangeInfoArray Merged;
        int32_t CharBase = 0;
        for (int32_t a : R) {
            const TVek4SymbolLyric *L = AsLyric(Attach_GetSymbol(a));
            const float x = float(L->GetPos().x());
            for (TrecVek4LyricUnderlineConnectRangeInfoItem Item :
                 TVek4SymbolLyric::Underline_GeConnectRangeInfoArray(&L->SymbolRec)) {
                Item.CharIndexRange.StartIndex += CharBase;
                Item.X_Left += x;
                Item.X_Right += x;
                // Joined to the last range of its level when the characters follow on without a gap.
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
            CharBase += L->SymbolRec.GetLyricTextCharCount();
        }
        const TVek4SymbolLyric *LastL = AsLyric(Attach_GetSymbol(R.back()));
        float Top = 0, Height = 0, Gap = 0;
        if (!TVek4SymbolLyric::Underline_GetCommonParams(&LastL->SymbolRec, Top, Height, Gap)) continue;
        std::vector<TGPRectF> RunRects;
        TVek4SymbolLyric::Underline_GetRectArray2(Merged, RunRects, Gap, Height,
                                                  Top + float(LastL->GetPos().y()));
        Rects.insert(Rects.end(), RunRects.begin(), RunRects.end());
    }
    return Rects;
}

// ---- Drawing

void TrecVek4AttachBranchData::GetPathes(TGPRectF &Bounds, bool bOnlyCalc, TVek4SymbolPathItems &APathes) {
    APathes.clear();
    Bounds = LineInfo.Bounds.Layout;
    if (bOnlyCalc) return;
    for (const TVek4SymbolPtr &S : Buf_Basic)
        AppendMoved(APathes, S->GetSymbolPathes(), S->GetPos());
    const TKtRange All = TKtRange::Create(0, Basic_GetCount());
    if (DocOptions().bAutoBeam) {
        _UnderlineConnect_Update(All);
        AppendRectsAsFill(APathes, _UnderlineConnect_GetRectArray(All));
    }
    for (const TVek4SymbolPtr &A : Buf_Attach)
        if (!A->Hided()) AppendMoved(APathes, A->GetSymbolPathes(), A->GetPos());
    AppendRectsAsFill(APathes, _UnderlineConnect_GetRectArray_Lyrics(All));
}

// ---------------------------------------------------------------------------------------------------
// The symbol's drawing

void TVek4SymbolAttachBranch::GetPathes(TGPRectF &Bounds, bool bOnlyCalc, TVek4SymbolPathItems &APathes) {
    APathes.clear();
    Bounds = TGPRectF();
    if (TrecVek4AttachBranchData *D = GetFreshDataPtr()) D->GetPathes(Bounds, bOnlyCalc, APathes);
    const QTransform M = SymbolRec.Transform.GetMatrix();
    Bounds = TKtGDIPlusPath::GetNewBoundsAfterTransform(Bounds, &M);
    if (!bOnlyCalc) SymbolPathArray_Transform(APathes, M);
}

TGPRectF TVek4SymbolAttachBranch::GetBounds() {
    TGPRectF Bounds;
    TVek4SymbolPathItems Unused;
    GetPathes(Bounds, true, Unused);
    return Bounds;
}

TGPRectF TVek4SymbolAttachBranch::GetBoundsOfAfterZip() {
    SymbolRec.SetToZipStyle();
    return GetBounds();
}

TGPRectF TVek4SymbolAttachBranch::CalcBounds() {
    return GetBounds();
}

void TVek4SymbolAttachBranch::CreateElements() {
    TGPRectF Bounds;
    TVek4SymbolPathItems Pathes;
    GetPathes(Bounds, false, Pathes);
    AddElementsFromSymbolPathes(Pathes);
}

float TVek4SymbolAttachBranch::GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(
    const TrecVek4NormalIndexAndRightlineIndex &ASymbolPos) {
    TVek4Symbol *S = GetBasicSymbol(ASymbolPos.ASymbolIndex);
    if (!S) return 0;
    const float x = float(S->GetPos().x());
    if (const TVek4SymbolNote *N = AsNote(S); N && N->WithRightline()) {
        const int32_t k = ASymbolPos.ARightlineIndex;
        if (k >= 1) return x + (k <= N->RightlineCount() ? float(N->GetRightlineRect(k - 1).right()) : 0);
        return x + float(N->BasicBounds().right());
    }
    return float(S->BoundsWithPos().right());
}

float TVek4SymbolAttachBranch::GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline) {
    if (ASymbolPos_WithRightline < 0) return float(BoundsWithPos().left());
    TrecVek4NormalIndexAndRightlineIndex P;
    float Right = 0;
    if (Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(ASymbolPos_WithRightline, P))
        Right = GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(P);
    // The voice is drawn through its transform; so is the cursor's place in it.
    const QTransform M = SymbolRec.Transform.GetMatrix();
    return float(GetPos().x() + M.map(TGPPointF(Right, 0)).x());
}
