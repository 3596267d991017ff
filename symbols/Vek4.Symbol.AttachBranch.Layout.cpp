// The layout of a temporary voice on its single line and its drawing: advance widths (computed, or taken
// from the host part), room for lyrics, positions, arcs above what they span, lyrics on their lines,
// bounds, and the paths of symbols, beams and lyric extension lines.

#include "Vek4.Symbol.AttachBranch.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.AccompMarker.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.ArcIndex.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>

namespace {

// Null and non-note symbols both come back as null, so callers need a single pointer test before
// using note-only methods.
TVek4SymbolNote *AsNote(TVek4Symbol *S) {
    return S && S->IsNote() ? static_cast<TVek4SymbolNote *>(S) : nullptr;
}
const TVek4SymbolLyric *AsLyric(const TVek4Symbol *S) {
    return S && S->IsLyric() ? static_cast<const TVek4SymbolLyric *>(S) : nullptr;
}

// Every item of the symbol's path list as a path of its own, moved to the symbol's position.
void AppendMoved(TVek4SymbolPathItems &ATo, const TVek4SymbolPathItems &AItems, TGPPointF AOffset) {
    // Items without a path are left out, so what is appended can be shorter than the source list.
    for (const TrecVek4SymbolPathItem &Item : AItems) {
        if (!Item.APath) continue;
        TrecVek4SymbolPathItem Copy = Item;
        // Translate moves a path in place, so it works on a clone. Moving the symbol's own path
        // instead would shift it by its position again on each drawing.
        std::shared_ptr<TKtPath> P = KtPath_Clone(Item.APath.get());
        P->Translate(AOffset.x(), AOffset.y());
        Copy.APath = std::move(P);
        ATo.push_back(std::move(Copy));
    }
}

void AppendRectsAsFill(TVek4SymbolPathItems &ATo, const std::vector<TGPRectF> &ARects) {
    if (ARects.empty()) return;
    // Winding fill keeps the area filled where rectangles overlap; with alternate fill, an overlap
    // of two of them would turn into a hole.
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
    // This must follow the top and bottom step, because the lyric gap is normally measured from
    // VertOffset_BasicSymbol_Bottom.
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
    // The first lyric among the attached symbols decides the flag for the whole voice, and the
    // search stops there. A voice without lyrics passes false.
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

// The row holds borrowed pointers in the order of Buf_Basic, which stays their owner; the spacing
// is worked out over the whole row at once.
void TrecVek4AttachBranchData::AutoSetAWCoef() {
    std::vector<TVek4Symbol *> Row;
    Row.reserve(Buf_Basic.size());
    for (const TVek4SymbolPtr &S : Buf_Basic)
        Row.push_back(S.get());
    HorzSpacing_AutoSetAWCoef(Row);
}

void TrecVek4AttachBranchData::AutoSetAWCoefFromAutoAlignInfo() {
    // The smallest of the four limits wins, so neither array is read past its end. With
    // SymbolCount 5, five stored entries and three basic symbols, at most three are handled.
    // Symbols from index n on keep the coefficient they already have, and a count of zero or less
    // changes nothing.
    const int32_t n = std::min({AutoAlignInfo.SymbolCount, AttachBranch_MaxAutoAlignSymbols,
                                int32_t(AutoAlignInfo.Symbols.size()), Basic_GetCount()});
    for (int32_t i = 0; i < n; ++i) {
        TVek4Symbol *S = Buf_Basic[size_t(i)].get();
        const TrecVek4SymbolControlOptions_AWCoef &E = AutoAlignInfo.Symbols[size_t(i)];
        S->SetAWCoef(E.AWCoef);
        // Right line spacing is handed over only to notes that have right lines; for other symbols
        // just the AWCoef of the entry is used.
        if (TVek4SymbolNote *N = AsNote(S); N && N->WithRightline())
            N->SetRightLineSpacingCoefArray(E.RightLineSpacingCoefArray);
    }
}

// ---- Room for lyrics

bool TrecVek4AttachBranchData::_Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric,
                                                 int32_t &ABasicIndexNext_WithLyric, float &Delta_AW) const {
    return Row_Lyric_CheckOcupy(Buf_Basic, Buf_Attach, ABasicIndexFrom_WithLyric, ABasicIndexNext_WithLyric,
                                Delta_AW);
}

void TrecVek4AttachBranchData::Lyric_CheckAllOcupy() {
    Row_Lyric_CheckAllOcupy(Buf_Basic, Buf_Attach);
}

// ---- Placement

void TrecVek4AttachBranchData::LineInfoArray_GetIndexRange() {
    LineInfo.MeasureIndexRange = TKtRange::Create(0, GetMeasureCount());
    LineInfo.BasicIndexRange = TKtRange::Create(0, Basic_GetCount());
}

// Each symbol's x is the sum of the advance widths before it: widths 10, 15 and 20 from x 0 give
// positions 0, 10 and 25. The widths must therefore be final before this runs. A later change of
// one width leaves the following symbols misplaced until the positions are computed again.
void TrecVek4AttachBranchData::UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF FirstSymbolRefPt) {
    TGPPointF Pt = FirstSymbolRefPt;
    for (TVek4SymbolPtr &S : Buf_Basic) {
        S->SetPos(TGPPointF(Pt.x(), FirstSymbolRefPt.y()));
        Pt.setX(Pt.x() + S->GetAW());
    }
}

// AttachPosxxx is an offset from the host, so the host's position must already be set and any
// change to the offset, such as the vertical shift of lyrics, must come first. An attached symbol
// whose SourceIndex yields no host keeps its old position.
void TrecVek4AttachBranchData::UpdateAllAttachSymbolsPos() {
    for (TVek4SymbolPtr &A : Buf_Attach) {
        const TrecVek4CalcInfo_WhenAsAttachSymbol &Info = A->CalcInfo.InfoWhenAsAttachSymbol;
        if (const TVek4Symbol *Host = Basic_GetSymbol(Info.SourceIndex))
            A->SetPos(Host->GetPos() + Info.AttachPosxxx);
    }
}

void TrecVek4AttachBranchData::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom() {
    // Both values start at the baseline, so Top is never above zero in value and Bottom never
    // below it. Symbols reaching from -12 to 3 and from -8 to 5 give -12 and 5; a lone symbol from
    // -12 to -2 gives -12 and 0. Only a symbol's own bounds count here, not those of its
    // attachments.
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
    // With a gap height of 6 and a Bottom of 5, the first lyric line lies 11 below the baseline;
    // when the option measures from the baseline, it lies 6 below.
    LineInfo.VertOffset_FirstLyricLine =
        DigitCoefToHeight(O.Param_VertSpacing.GapCoef_Score_Lyric) +
        (O.bFirstLineLyricGapYIsRelToBaseline ? 0 : LineInfo.VertOffset_BasicSymbol_Bottom);
}

void TrecVek4AttachBranchData::AdjustLyricsVertPos() {
    const float dy = LineInfo.VertOffset_FirstLyricLine;
    // The shift is added to the present offset rather than set, so a second run without fresh
    // offsets would push the lyrics down twice.
    for (TVek4SymbolPtr &S : Buf_Basic) {
        if (S->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.empty()) continue;
        TrecVek4CalcInfo_AttachmentsInfoItem &Lyrics = S->CalcInfo.AttachmentsInfo_Write().Lyrics;
        for (int32_t a : Lyrics.AttachIndexArray)
            if (TVek4Symbol *L = Attach_GetSymbol(a)) {
                TGPPointF &P = L->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
                P.setY(P.y() + dy);
            }
        // The host's record of its lyric bounds moves by the same amount, so that total bounds
        // computed afterwards match where the lyrics stand.
        Lyrics.Bounds.MyOffsetY(dy);
    }
}

void TrecVek4AttachBranchData::LineInfoArray_GetBounds_SingleLine() {
    LineInfo.Bounds.SetToDefault();
    for (const TVek4SymbolPtr &S : Buf_Basic) {
        // Total bounds are relative to the symbol, so a copy is moved to its position before the
        // union; the stored bounds stay relative. A voice without basic symbols keeps the default
        // bounds.
        TrecVek4CalcInfo_BoundsInfo B = S->CalcInfo.Bounds_Total;
        B.MyOffset(S->GetPos());
        LineInfo.Bounds.MyUnion(&B, false, false);
    }
}

void TrecVek4AttachBranchData::LineInfoArray_GetBaselineY() {
    // Matches the point (0, 0) from which LocateAllSymbols places the basic symbols.
    LineInfo.BaselineY = 0;
}

// ---- Arcs

namespace {

// The voice as the arc geometry reads it: one line, every symbol at its x on the baseline.
class TBranchArcRow : public TVek4ArcLayoutRow {
public:
    // Only a reference is kept, so a row must not outlive its data. The callers here build it as a
    // temporary for a single call.
    explicit TBranchArcRow(const TrecVek4AttachBranchData &AData) : D(AData) {}
    const TVek4Symbol *Row_Basic(int32_t ABasicIndex) const override {
        return D.Basic_GetSymbol(ABasicIndex);
    }
    TVek4Symbol *Row_Attach(int32_t AAttachIndex) const override { return D.Attach_GetSymbol(AAttachIndex); }
    int32_t Row_LineOf(int32_t ABasicIndex) const override {
        return D.Basic_CheckIndex(ABasicIndex) ? 0 : -1;
    }
    TKtRange Row_LineRange(int32_t ALineIndex) const override {
        return ALineIndex == 0 ? TKtRange::Create(0, D.Basic_GetCount()) : TKtRange::Invalid();
    }
    // The leading :: is needed: inside the class the plain name finds this member and hides the
    // free function of the same name.
    int32_t Row_MeasureOf(int32_t ABasicIndex) const override { return ::Row_MeasureOf(D, ABasicIndex); }

private:
    const TrecVek4AttachBranchData &D;
};

} // namespace

// AArc must be an element of ArcInfoArray itself, not a copy, because its index is taken from its
// address: the third element gives 2. A copy elsewhere in memory would give a meaningless index.
void TrecVek4AttachBranchData::_CalcArcBasicInfo(const TrecVek4ArcInfoItem &AArc, bool &bWrap,
                                                 TVek4SymbolArcShape &ArcShape, TGPPointF &ArcOffset_Start,
                                                 TGPPointF &ArcOffset_End, float &ArcLength_Full) const {
    const TrecVek4ArcBasicInfo Info =
        ArcGeometry_CalcBasicInfo(TBranchArcRow(*this), ArcInfoArray, int32_t(&AArc - ArcInfoArray.data()));
    bWrap = Info.bWrap;
    ArcShape = Info.ArcShape;
    ArcOffset_Start = Info.ArcOffset_Start;
    ArcOffset_End = Info.ArcOffset_End;
    ArcLength_Full = Info.ArcLength_Full;
}

TrecVek4AttachBufferItem
TrecVek4AttachBranchData::_CreateAttachItemFromArcInfoItem(const TrecVek4ArcInfoItem &AArc,
                                                           const TVek4ArcTops *ATops) const {
    // The geometry fills three items, but a voice on one line never splits an arc, so only Full is
    // returned and the other two are dropped.
    TrecVek4AttachBufferItem Full, Left, Right;
    TrecVek4ArcBasicInfo Info;
    ArcGeometry_CreateAttachItems(TBranchArcRow(*this), ArcInfoArray, int32_t(&AArc - ArcInfoArray.data()),
                                  Info, Full, Left, Right, ATops);
    return Full;
}

void TrecVek4AttachBranchData::CreateArcs() {
    TVek4ArcTops Tops(ArcInfoArray);
    for (TrecVek4ArcInfoItem &Arc : ArcInfoArray) {
        Arc.LineIndex_Start = Arc.LineIndex_End = 0;
        Arc.bWrap = false;
        TrecVek4AttachBufferItem Item = _CreateAttachItemFromArcInfoItem(Arc, &Tops);
        Arc.AttachIndex_Full = Attach_AddItem(Item);
        // An arc joins Tops only after its attached symbol exists and AttachIndex_Full refers to
        // it. Arcs are handled in array order, so each one is laid out with the earlier ones
        // already in Tops.
        Tops.Add(TBranchArcRow(*this), int32_t(&Arc - ArcInfoArray.data()));
    }
}

// ---- Beams of underlines

void TrecVek4AttachBranchData::_UnderlineConnect_Update(const TKtRange &ABasicIndexRange) {
    Row_UnderlineConnect_Update(Buf_Basic, ABasicIndexRange);
}

TKtRangeArray
TrecVek4AttachBranchData::_UnderlineConnect_GetInfoArray(const TKtRange &ABasicIndexRange) const {
    return Row_UnderlineConnect_GetInfoArray(Buf_Basic, ABasicIndexRange);
}

std::vector<TGPRectF>
TrecVek4AttachBranchData::_UnderlineConnect_GetRectArray(const TKtRange &ABasicIndexRange) const {
    return Row_UnderlineConnect_GetRectArray(Buf_Basic, ABasicIndexRange);
}

std::vector<TGPRectF>
TrecVek4AttachBranchData::_UnderlineConnect_GetRectArray_Lyrics(const TKtRange &ABasicIndexRange) const {
    return Row_UnderlineConnect_GetRectArray_Lyrics(Buf_Basic, Buf_Attach, Lyric_GetAttachIndexRange(),
                                                    ABasicIndexRange);
}

// ---- Drawing

void TrecVek4AttachBranchData::GetPathes(TGPRectF &Bounds, bool bOnlyCalc, TVek4SymbolPathItems &APathes) {
    APathes.clear();
    // The bounds come from the finished layout and are not measured here, so LocateAllSymbols must
    // have run before. Callers wanting only bounds leave with an empty path list.
    Bounds = LineInfo.Bounds.Layout;
    if (bOnlyCalc) return;
    for (const TVek4SymbolPtr &S : Buf_Basic)
        AppendMoved(APathes, S->GetSymbolPathes(), S->GetPos());
    const TKtRange All = TKtRange::Create(0, Basic_GetCount());
    if (DocOptions().bAutoBeam) {
        // The connections are updated over the whole voice before the beam rectangles are read
        // from the same symbols.
        _UnderlineConnect_Update(All);
        AppendRectsAsFill(APathes, _UnderlineConnect_GetRectArray(All));
    }
    // Hidden attached symbols add no paths. They come after the basic symbols and beams in the
    // list.
    for (const TVek4SymbolPtr &A : Buf_Attach)
        if (!A->Hided()) AppendMoved(APathes, A->GetSymbolPathes(), A->GetPos());
    // Lyric extension lines do not depend on bAutoBeam and are added last.
    AppendRectsAsFill(APathes, _UnderlineConnect_GetRectArray_Lyrics(All));
}

// ---------------------------------------------------------------------------------------------------
// The symbol's drawing

void TVek4SymbolAttachBranch::GetPathes(TGPRectF &Bounds, bool bOnlyCalc, TVek4SymbolPathItems &APathes) {
    APathes.clear();
    Bounds = TGPRectF();
    // Without data, the bounds stay empty and no paths are added; the steps below then work on
    // these empty results.
    if (TrecVek4AttachBranchData *D = GetFreshDataPtr()) D->GetPathes(Bounds, bOnlyCalc, APathes);
    const QTransform M = SymbolRec.Transform.GetMatrix();
    // Bounds and paths go through the same matrix, so the reported bounds keep matching the
    // drawing. In a bounds-only call the list is empty and needs no transform.
    Bounds = TKtGDIPlusPath::GetNewBoundsAfterTransform(Bounds, &M);
    if (!bOnlyCalc) SymbolPathArray_Transform(APathes, M);
}

TGPRectF TVek4SymbolAttachBranch::GetBounds() {
    TGPRectF Bounds;
    // GetPathes demands a list, but with bOnlyCalc true it stays empty, so asking for bounds
    // builds no paths.
    TVek4SymbolPathItems Unused;
    GetPathes(Bounds, true, Unused);
    return Bounds;
}

TGPRectF TVek4SymbolAttachBranch::GetBoundsOfAfterZip() {
    // This changes SymbolRec itself and does not restore it: the symbol keeps the zip style after
    // the call.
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

// The result is in the voice's own coordinates, before its transform. A missing symbol gives 0.
float TVek4SymbolAttachBranch::GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(
    const TrecVek4NormalIndexAndRightlineIndex &ASymbolPos) {
    TVek4Symbol *S = GetBasicSymbol(ASymbolPos.ASymbolIndex);
    if (!S) return 0;
    const float x = float(S->GetPos().x());
    if (const TVek4SymbolNote *N = AsNote(S); N && N->WithRightline()) {
        const int32_t k = ASymbolPos.ARightlineIndex;
        // Right lines count from 1 here but from 0 in GetRightlineRect, so index 2 reads rectangle
        // 1. An index beyond the last right line falls back to the note's x, and index 0 means the
        // right edge of the note itself.
        if (k >= 1) return x + (k <= N->RightlineCount() ? float(N->GetRightlineRect(k - 1).right()) : 0);
        return x + float(N->BasicBounds().right());
    }
    // BoundsWithPos already includes the position, so x is not added as it is for notes.
    return float(S->BoundsWithPos().right());
}

float TVek4SymbolAttachBranch::GetCursorX_FromEditPos(int32_t ASymbolPos_WithRightline) {
    // A negative position stands before the first symbol and gives the left edge of the whole
    // voice, which already includes position and transform.
    if (ASymbolPos_WithRightline < 0) return float(BoundsWithPos().left());
    TrecVek4NormalIndexAndRightlineIndex P;
    float Right = 0;
    if (Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(ASymbolPos_WithRightline, P))
        Right = GetBasicSymbolBoundsRight_FromNormalIndexAndRightlineIndex(P);
    // The voice is drawn through its transform; so is the cursor's place in it.
    const QTransform M = SymbolRec.Transform.GetMatrix();
    // With a transform that halves widths, a right edge of 40 and the voice at x 100, the cursor
    // stands at 120. If the lookup above fails, Right stays 0 and the cursor falls on the voice's
    // origin.
    return float(GetPos().x() + M.map(TGPPointF(Right, 0)).x());
}
