/*
 * Holds the common ground of the symbols: it turns outlines into filled or stroked elements,
 * caches their boxes, draws them, and works out the room a symbol takes together with what is
 * attached to it. Create_Finish takes colour, style and advance width from the symbol's record;
 * Update then has the derived class build its elements, and Draw paints the elements that stand at
 * that moment without building them. Style writes and highlight changes raise FNeedUpdate, which
 * the next Update answers. The layout results in CalcInfo are kept apart: Update_Bounds_Total has
 * to run before widths read from the total box mean anything.
 */
#include "Vek4.Symbol.Common.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// Bit k: the level hides note element group k.
uint8_t HiddenNoteParts(TVek4SymbolHideLevel AHideLevel) {
    // 0x03 is binary 0000011 and hides groups 0 and 1; 0x07 hides group 2 as well; 0x7F hides the
    // seven groups 0 to 6. The levels ending in 2 hide the same note groups as their namesakes and
    // differ in HideLevel_HidesNonNote. shlOther falls to the default, as it concerns symbols
    // other than notes.
    switch (AHideLevel) {
    case shlAll:
    case shlNote:
        return 0x7F;
    case shlDurationExclude:
    case shlDurationExclude2:
        return 0x07;
    case shlDigitOnly:
    case shlDigitOnly2:
        return 0x03;
    default:
        return 0;
    }
}

// The copy cuts the tie to the caller's path, which may be changed or freed afterwards. A null
// path stays null instead of becoming an empty one.
std::shared_ptr<TKtPath> SharedCopy(const TKtPath *APath) {
    return APath ? std::make_shared<TKtPath>(*APath) : nullptr;
}

// The emptiness test has to come first: it keeps a null path from being dereferenced and gives a
// zero box for a path without points.
TGPRectF TightBounds(const TKtPath *APath) {
    if (TKtGDIPlusPath::PathIsEmpty(APath)) return TGPRectF();
    return APath->GetTightBounds();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Kinds and hide levels

bool SymbolType_IsBasic(TVek4SymbolType AType) {
    switch (AType) {
    case sbstNote:
    case sbstBarline:
    case sbstAccompMarker:
    case sbstMeter:
    case sbstText:
    case sbstReturn:
        return true;
    default:
        return false;
    }
}

bool SymbolType_IsAttachments(TVek4SymbolType AType) {
    // Relies on the order of the enumeration: a new attachment kind has to stand between
    // sbstAttachText and sbstAttachBranch, or be named here as sbstAttachBrace is.
    return (AType >= sbstAttachText && AType <= sbstAttachBranch) || AType == sbstAttachBrace;
}

bool SymbolType_IsAttach(TVek4SymbolType AType) {
    return AType == sbstArc || AType == sbstLyric || AType == sbstArticulation || AType == sbstFangZi ||
           SymbolType_IsAttachments(AType);
}

bool SymbolType_IsPage(TVek4SymbolType AType) {
    return AType == sbstMemo || AType == sbstTitleBlock;
}

// The spans point into static arrays, so a caller may keep them. The kinds with tokens are the
// same six that SymbolType_IsBasic accepts; others get an empty span.
std::span<const TVek4ABCTokenType> SymbolType_GetCoreTokenTypes(TVek4SymbolType AType) {
    static constexpr TVek4ABCTokenType Note[] = {ttNote_Pitches, ttNote_Duration, ttNote_Grace,
                                                 ttNote_Articulations, ttControlOptions};
    static constexpr TVek4ABCTokenType Barline[] = {ttBarline_Pure_Barline};
    static constexpr TVek4ABCTokenType AccompMarker[] = {ttAccompMarker};
    static constexpr TVek4ABCTokenType Meter[] = {ttKeyAndMeters};
    static constexpr TVek4ABCTokenType Text[] = {ttText};
    static constexpr TVek4ABCTokenType Return[] = {ttReturn};
    switch (AType) {
    case sbstNote:
        return Note;
    case sbstBarline:
        return Barline;
    case sbstAccompMarker:
        return AccompMarker;
    case sbstMeter:
        return Meter;
    case sbstText:
        return Text;
    case sbstReturn:
        return Return;
    default:
        return {};
    }
}

bool HideLevel_HidesNotePart(TVek4SymbolHideLevel AHideLevel, int32_t APartIndex) {
    // Keeps the shift below within the mask, as a negative shift count is undefined; an index
    // outside 0 to 6 counts as not hidden.
    if (APartIndex < 0 || APartIndex > 6) return false;
    // For part 2, shlDigitOnly gives 0x03 >> 2 = 0, so the part shows, while shlDurationExclude
    // gives 0x07 >> 2 = 1, so it is hidden.
    return (HiddenNoteParts(AHideLevel) >> APartIndex) & 1u;
}
bool HideLevel_HidesNotePart0(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 0);
}
bool HideLevel_HidesNotePart1(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 1);
}
bool HideLevel_HidesNotePart2(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 2);
}
bool HideLevel_HidesNotePart3(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 3);
}
bool HideLevel_HidesNotePart4(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 4);
}
bool HideLevel_HidesNotePart5(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 5);
}
bool HideLevel_HidesNotePart6(TVek4SymbolHideLevel L) {
    return HideLevel_HidesNotePart(L, 6);
}
bool HideLevel_IsAll(TVek4SymbolHideLevel AHideLevel) {
    return AHideLevel == shlAll;
}
bool HideLevel_HidesNote(TVek4SymbolHideLevel AHideLevel) {
    return AHideLevel == shlAll || AHideLevel == shlNote;
}
// shlNote is absent because it leaves other symbols in view, the reverse of shlOther.
// shlDurationExclude and shlDigitOnly are absent too: they thin out notes and leave a barline
// drawn.
bool HideLevel_HidesNonNote(TVek4SymbolHideLevel AHideLevel) {
    return AHideLevel == shlAll || AHideLevel == shlDurationExclude2 || AHideLevel == shlDigitOnly2 ||
           AHideLevel == shlOther;
}

// ---------------------------------------------------------------------------------------------------
// Path items

void TrecVek4SymbolPathItem::InitializeToStroke_Solid(std::shared_ptr<TKtPath> APathValue, float APenWidth) {
    // The dashed setup fills the shared fields and sets bDashed, so the flag has to be cleared
    // after the call and not before it.
    InitializeToStroke_Dashed(std::move(APathValue), APenWidth, 0, 0);
    bDashed = false;
}

void TrecVek4SymbolPathItem::InitializeToStroke_Dashed(std::shared_ptr<TKtPath> APathValue, float APenWidth,
                                                       float ADashPatternLength_Solid,
                                                       float ADashPatternLength_Gap) {
    AType = spitStroke;
    APath = std::move(APathValue);
    PenWidth = APenWidth;
    bDashed = true;
    DashPatternLength_Solid = ADashPatternLength_Solid;
    DashPatternLength_Gap = ADashPatternLength_Gap;
}

// The Init functions replace the whole array and leave exactly one item, even for a null or empty
// path. The Add functions below append, and skip a path without ink.
void SymbolPathArray_InitToFill(const TKtPath *APath, TVek4SymbolPathItems &AItems) {
    AItems.assign(1, TrecVek4SymbolPathItem());
    AItems[0].InitializeToFill(SharedCopy(APath));
}

void SymbolPathArray_InitToStroke(const TKtPath *APath, TVek4SymbolPathItems &AItems, float APenWidth) {
    AItems.assign(1, TrecVek4SymbolPathItem());
    AItems[0].InitializeToStroke_Solid(SharedCopy(APath), APenWidth);
}

void SymbolPathArray_InitToDashedStroke(const TKtPath *APath, TVek4SymbolPathItems &AItems, float APenWidth) {
    AItems.assign(1, TrecVek4SymbolPathItem());
    AItems[0].InitializeToStroke_Dashed(SharedCopy(APath), APenWidth, SymbolStroke_DashLength_Solid,
                                        SymbolStroke_DashLength_Gap);
}

void SymbolPathArray_AddFill(TVek4SymbolPathItems &AItems, const TKtPath *APath) {
    if (TKtGDIPlusPath::PathIsEmpty(APath)) return;
    AItems.emplace_back().InitializeToFill(SharedCopy(APath));
}

void SymbolPathArray_AddStroke(TVek4SymbolPathItems &AItems, const TKtPath *APath, float APenWidth) {
    if (TKtGDIPlusPath::PathIsEmpty(APath)) return;
    AItems.emplace_back().InitializeToStroke_Solid(SharedCopy(APath), APenWidth);
}

// Changes the paths in place. A path shared by two items would be transformed twice, which is why
// the builders above give each item its own copy.
void SymbolPathArray_Transform(TVek4SymbolPathItems &AItems, const QTransform &AMatrix) {
    for (TrecVek4SymbolPathItem &item : AItems)
        TKtGDIPlusPath::PathTransform(item.APath.get(), &AMatrix);
}

// Joins the outlines alone: pen widths, dashes and the difference between fill and stroke are
// lost. Without items the result is a null path, as the old one is dropped first.
void SymbolPathArray_ToPath(const TVek4SymbolPathItems &AItems, TKtPathPtr &APath) {
    APath.reset();
    for (const TrecVek4SymbolPathItem &item : AItems)
        TKtGDIPlusPath::PathAdd(APath, item.APath.get(), false, true);
}

// ---------------------------------------------------------------------------------------------------
// Layout results

void TrecVek4CalcInfo_BoundsInfo::MyOffset(TGPPointF AOffset) {
    Black.translate(AOffset);
    Layout.translate(AOffset);
}

void TrecVek4CalcInfo_BoundsInfo::MyOffsetY(float AOffsetY) {
    MyOffset(TGPPointF(0, AOffsetY));
}

namespace {
// MyUnion's work, inlined into the total's update, which unites five groups of every symbol each time the
// layout asks for it.
[[gnu::always_inline]] inline void UniteBounds(TrecVek4CalcInfo_BoundsInfo &ATo,
                                               const TrecVek4CalcInfo_BoundsInfo &AValue, bool bNoHorz,
                                               bool bNoVert) {
    // An empty box adds nothing; most groups are empty.
    if (!RectF_IsEmptyArea(AValue.Black)) RectF_UnionEx(ATo.Black, AValue.Black, bNoHorz, bNoVert);
    // Ink and layout room are tested apart, since a group can claim room without having ink.
    if (!RectF_IsEmptyArea(AValue.Layout)) RectF_UnionEx(ATo.Layout, AValue.Layout, bNoHorz, bNoVert);
}
} // namespace

void TrecVek4CalcInfo_BoundsInfo::MyUnion(const TrecVek4CalcInfo_BoundsInfo *APValue, bool bNoHorz,
                                          bool bNoVert) {
    if (APValue) UniteBounds(*this, *APValue, bNoHorz, bNoVert);
}

// Lists the attached symbols group by group, lyrics first, and not in the order they were
// attached; an index standing in two groups would appear twice.
std::vector<int32_t> TrecVek4CalcInfo_AttachmentsInfo::GetAllAttachIndexArray() const {
    std::vector<int32_t> r;
    for (const TrecVek4CalcInfo_AttachmentsInfoItem *item :
         {&Lyrics, &Articulations(), &Arcs(), &FangZis(), &Attachments()})
        r.insert(r.end(), item->AttachIndexArray.begin(), item->AttachIndexArray.end());
    return r;
}

// aType says which buffer BufferIndex counts in, so the two have to be written together.
// SectionLyrics_VerseBufferPos is set by the lyrics form alone; the other forms leave its old
// value, which then means nothing.
void TrecVek4CalcInfo_SymboABCTextInfo::InitializeForVoice(int32_t VoiceBufferIndex) {
    aType = spwabtSectionVoice;
    BufferIndex = VoiceBufferIndex;
}

void TrecVek4CalcInfo_SymboABCTextInfo::InitializeForLyrics(int32_t PrefixIndex, int32_t IndexWithinPrefix) {
    aType = spwabtSectionLyrics;
    BufferIndex = PrefixIndex;
    SectionLyrics_VerseBufferPos = IndexWithinPrefix;
}

void TrecVek4CalcInfo_SymboABCTextInfo::InitializeForAttachments(int32_t AttachmentsBufferIndex) {
    aType = spwabtSectionAttachments;
    BufferIndex = AttachmentsBufferIndex;
}

void TrecVek4CalcInfo_SymboABCTextInfo::InitializeForPage(int32_t PageBufferIndex) {
    aType = spwabtSectionPage;
    BufferIndex = PageBufferIndex;
}

TKtRange TrecVek4CalcInfo_WhenAsAttachSymbol::GetBasicIndexRange() const {
    TKtRange r;
    r.Initialize2(SourceIndex, SourceIndex2);
    return r;
}

TrecVek4SymbolCalcInfo::TrecVek4SymbolCalcInfo(const TrecVek4SymbolCalcInfo &AOther) {
    *this = AOther;
}

// Written by hand because the two optional records are held by unique_ptr and have to be cloned,
// so that a later write to one copy does not reach the other. A field added to the record must be
// added here too, or copies would silently miss it.
TrecVek4SymbolCalcInfo &TrecVek4SymbolCalcInfo::operator=(const TrecVek4SymbolCalcInfo &AOther) {
    if (this == &AOther) return *this;
    SymbolBufferIndex = AOther.SymbolBufferIndex;
    MidiNotes = AOther.MidiNotes;
    Key = AOther.Key;
    Arc = AOther.Arc;
    DV = AOther.DV;
    InfoWhenAsAttachSymbol = AOther.InfoWhenAsAttachSymbol;
    FAttachmentsInfo = AOther.FAttachmentsInfo
                           ? std::make_unique<TrecVek4CalcInfo_AttachmentsInfo>(*AOther.FAttachmentsInfo)
                           : nullptr;
    Bounds_Self = AOther.Bounds_Self;
    Bounds_Total = AOther.Bounds_Total;
    ExtraBoundsForLyric_Left = AOther.ExtraBoundsForLyric_Left;
    ExtraBoundsForLyric_Right = AOther.ExtraBoundsForLyric_Right;
    bIsLyricVerseStart = AOther.bIsLyricVerseStart;
    SymbolABCTextInfo = AOther.SymbolABCTextInfo;
    FMeterAndKeyAndTempo = AOther.FMeterAndKeyAndTempo
                               ? std::make_unique<TrecVek5MeterAndKeyAndTempo>(*AOther.FMeterAndKeyAndTempo)
                               : nullptr;
    return *this;
}

// Zero-filled memory already reads as this empty record, so its place in the start-up order does not matter.
const TrecVek4CalcInfo_AttachmentsInfo TrecVek4SymbolCalcInfo::NoAttachmentsInfo{};

// The record is made at the first write, so a symbol to which nothing is attached pays for a null
// pointer and no more. Code that just reads should not come through here, as it would allocate an
// empty record.
TrecVek4CalcInfo_AttachmentsInfo &TrecVek4SymbolCalcInfo::AttachmentsInfo_Write() {
    if (!FAttachmentsInfo) FAttachmentsInfo = std::make_unique<TrecVek4CalcInfo_AttachmentsInfo>();
    return *FAttachmentsInfo;
}

void TrecVek4SymbolCalcInfo::SetToDefault() {
    MidiNotes.clear();
    Arc.SetToDefault();
    DV.SetToDefault();
    InfoWhenAsAttachSymbol.SetToDefault();
    // Releasing the record, instead of clearing its groups, takes the symbol back to the state
    // before its first attach symbol; the meter, key and tempo record below is treated alike.
    FAttachmentsInfo.reset();
    Bounds_Self.SetToDefault();
    Bounds_Total.SetToDefault();
    ExtraBoundsForLyric_Left = 0;
    ExtraBoundsForLyric_Right = 0;
    bIsLyricVerseStart = false;
    SymbolABCTextInfo.SetToInvalid();
    FMeterAndKeyAndTempo.reset();
}

// Symbols without a record of their own share one default, made at the first call. A reference
// taken from here goes on showing that default after MeterAndKeyAndTempo_Write has given the
// symbol its own record, so it should be fetched again after a write.
const TrecVek5MeterAndKeyAndTempo &TrecVek4SymbolCalcInfo::MeterAndKeyAndTempo() const {
    static const TrecVek5MeterAndKeyAndTempo Default = [] {
        TrecVek5MeterAndKeyAndTempo v;
        v.SetToDefault();
        return v;
    }();
    return FMeterAndKeyAndTempo ? *FMeterAndKeyAndTempo : Default;
}

TrecVek5MeterAndKeyAndTempo &TrecVek4SymbolCalcInfo::MeterAndKeyAndTempo_Write() {
    // The new record starts as a copy of the shared default, because the pointer is still null
    // when MeterAndKeyAndTempo is asked. A caller may therefore set one field and leave the others
    // alone.
    if (!FMeterAndKeyAndTempo)
        FMeterAndKeyAndTempo = std::make_unique<TrecVek5MeterAndKeyAndTempo>(MeterAndKeyAndTempo());
    return *FMeterAndKeyAndTempo;
}

// Starts afresh from the symbol's own boxes, so repeated calls do not add up. Bounds_Self, the
// groups' boxes and the extra lyric room have to be current beforehand; LeftWidth and RightWidth
// read the result.
void TrecVek4SymbolCalcInfo::Update_Bounds_Total(bool bLyricTakeHorzRoom, bool bIsReturn) {
    Bounds_Total = Bounds_Self;
    // A return gets a layout box from 0.8 of the digit coefficient above the origin down to the
    // origin, whatever its own height. The top is set first and the height last, so that the
    // height ends up as h.
    if (bIsReturn) {
        const float h = DigitCoefToHeight(0.8f);
        Bounds_Total.Layout.setY(-h);
        Bounds_Total.Layout.setHeight(h);
    }
    // Without attach symbols every group's boxes are empty and add nothing. A group's boxes are only
    // written as an attach symbol joins it, so an empty group's boxes are not even read: on a long song
    // they are lines of memory that the pass would otherwise fetch for nothing.
    if (const TrecVek4CalcInfo_AttachmentsInfo *a = FAttachmentsInfo.get()) {
        const auto Unite = [this](const TrecVek4CalcInfo_AttachmentsInfoItem &AGroup, bool bNoHorz) {
            if (!AGroup.AttachIndexArray.empty()) UniteBounds(Bounds_Total, AGroup.Bounds, bNoHorz, false);
        };
        if (a->HasOthers()) {
            Unite(a->Articulations(), false);
            Unite(a->Arcs(), false);
            Unite(a->FangZis(), false);
            Unite(a->Attachments(), false);
        }
        // Lyrics that take no horizontal room still count vertically: the total box grows
        // downwards for them but its sides stay, so a long syllable does not push the neighbouring
        // notes apart.
        Unite(a->Lyrics, !bLyricTakeHorzRoom);
    }
    // Comes after the unions, so the extra room is added outside everything attached. With a
    // layout left of -1 and an extra of 2 the edge moves to -3, and LeftWidth then returns 3.
    if (ExtraBoundsForLyric_Left != 0) {
        RectF_SetLeft(Bounds_Total.Black, Bounds_Total.Black.left() - ExtraBoundsForLyric_Left);
        RectF_SetLeft(Bounds_Total.Layout, Bounds_Total.Layout.left() - ExtraBoundsForLyric_Left);
    }
    if (ExtraBoundsForLyric_Right != 0) {
        RectF_SetRight(Bounds_Total.Black, Bounds_Total.Black.right() + ExtraBoundsForLyric_Right);
        RectF_SetRight(Bounds_Total.Layout, Bounds_Total.Layout.right() + ExtraBoundsForLyric_Right);
    }
}

// Page y runs downwards, so the smaller value is the higher top. With articulations at -5 and the
// symbol itself at -4 the result is -5; arcs at -4.5 then leave GetArcsTop at -5 too.
float TrecVek4SymbolCalcInfo::GetArticulationsTop() const {
    return float(std::min(AttachmentsInfo().Articulations().Bounds.Layout.y(), Bounds_Self.Layout.y()));
}

float TrecVek4SymbolCalcInfo::GetArcsTop() const {
    return std::min(GetArticulationsTop(), float(AttachmentsInfo().Arcs().Bounds.Layout.y()));
}

float Symbol_GetAWCoefFromDV(float ADV) {
    return DocOptions().Param_HorzSpacing_AW.GetAWCoef(ADV);
}

// Scales a glyph's design box to the wanted size and gives its place relative to the glyph's
// reference point. ABounds is filled before the path is considered, so it also holds when
// bOnlyCalc is set or when no surface or music font is there and the result is null.
TKtPathPtr Symbol_CreateCoreGlyphPath(const TKtGraphics *g, const TrecVek4CoreFontSymbolInfoItem &AInfo,
                                      TGPSizeF ABlackBoxSize, TGPRectF &ABounds, bool bOnlyCalc) {
    const TGPRectF &bb = AInfo.BlackBox;
    const TGPPointF &ref = AInfo.RefPt;
    ABounds = TGPRectF();
    // Guards the divisions below; a glyph without width or height gives an empty box and no path.
    if (bb.width() == 0 || bb.height() == 0) return nullptr;
    // A design box 500 wide and 700 high, wanted at 2 by 2.8, gives a scale of 0.004 both ways.
    // With its x at 50, its y at 700 and the reference point at 0, the box starts at x = 0.2 and y
    // = -2.8, its top lying above the baseline.
    const qreal sx = ABlackBoxSize.width() / bb.width(), sy = ABlackBoxSize.height() / bb.height();
    // Design units run upwards from the baseline; the page runs downwards.
    ABounds = TGPRectF((bb.x() - ref.x()) * sx, (ref.y() - bb.y()) * sy, ABlackBoxSize.width(),
                       ABlackBoxSize.height());
    if (bOnlyCalc || !g || !MusicFont()) return nullptr;
    // The box reported by the font is dropped, since ABounds already holds the one worked out
    // above.
    TGPRectF built;
    return MusicFont()->CreatePath_CoreFont_Char(g, AInfo, ABlackBoxSize, built, false);
}

// ---------------------------------------------------------------------------------------------------
// Elements

TVek4SymbolElementFillPath::TVek4SymbolElementFillPath(const TKtPath *srcPath) {
    if (srcPath) Assign(srcPath);
}

// Also serves to empty an element for reuse: a null path clears FbPath and drops the old outline,
// which ResetElements relies on.
void TVek4SymbolElementFillPath::Assign(const TKtPath *srcPath) {
    FbPath = srcPath != nullptr;
    if (!srcPath) {
        FPath = TKtPath();
        return;
    }
    FPath = *srcPath;
    // With winding fill, overlapping contours that run the same way stay solid, where the
    // alternate mode would leave a hole in the overlap. It is set on the element's copy, so the
    // caller's path keeps its own mode.
    FPath.SetFillMode(FillModeWinding);
}

TGPRectF TVek4SymbolElementFillPath::GetBlackBox() const {
    return TightBounds(Path());
}

void TVek4SymbolElementFillPath::Draw(TKtGraphics *g, TGPColor AColor) const {
    TKtGDIPlusPath::PathFill(g, Path(), AColor);
}

// Adds an item even when there is no path, so that item k still belongs to element k, as the
// numbered parts of a note need.
void TVek4SymbolElementFillPath::AddToSymbolPathes(TVek4SymbolPathItems &ASymbolPathes) const {
    ASymbolPathes.emplace_back().InitializeToFill(SharedCopy(Path()));
}

namespace {
// Filled elements without a path are all alike: symbols share one (a note keeps a place for each of its
// seven parts, most of them empty).
struct TNoPathElement : TVek4SymbolElementFillPath {
    TNoPathElement() : TVek4SymbolElementFillPath(nullptr) {}
};
} // namespace

// Meant for a list whose inline places are full. The first element beyond them moves the inline
// ones over, so FMore is either empty or holds the whole list from index 0; the elements are never
// split between the two.
void TVek4SymbolElementList::PushBeyondInline(TVek4SymbolElementPtr AElement) {
    if (FMore.empty()) {
        FMore.reserve(2 * InlineCount);
        for (TVek4SymbolElementPtr &e : FInline)
            FMore.push_back(std::move(e));
    }
    FMore.push_back(std::move(AElement));
    ++FCount;
}

void TVek4SymbolElementList::clear() {
    // FCount can exceed InlineCount after a move to FMore, hence the double bound.
    for (size_t i = 0; i < FCount && i < InlineCount; ++i)
        FInline[i].reset();
    FMore.clear();
    FCount = 0;
}

TVek4SymbolElementStrokePath::TVek4SymbolElementStrokePath(const TKtPath *srcPath, float APenWidth,
                                                           bool AbDashed, float ADashPatternLength_Solid,
                                                           float ADashPatternLength_Gap)
    : FPath(KtPath_Clone(srcPath)), FPenWidth(APenWidth), FbDashed(AbDashed),
      FDashPatternLength_Solid(ADashPatternLength_Solid), FDashPatternLength_Gap(ADashPatternLength_Gap) {}

std::unique_ptr<TVek4SymbolElementStrokePath>
TVek4SymbolElementStrokePath::Create_Solid(const TKtPath *srcPath, float APenWidth) {
    return std::make_unique<TVek4SymbolElementStrokePath>(srcPath, APenWidth, false, 0, 0);
}

std::unique_ptr<TVek4SymbolElementStrokePath>
TVek4SymbolElementStrokePath::Create_Dashed(const TKtPath *srcPath, float APenWidth) {
    return std::make_unique<TVek4SymbolElementStrokePath>(
        srcPath, APenWidth, true, SymbolStroke_DashLength_Solid, SymbolStroke_DashLength_Gap);
}

// This is the box of the centre line; the pen width adds nothing to it.
TGPRectF TVek4SymbolElementStrokePath::GetBlackBox() const {
    return TightBounds(FPath.get());
}

void TVek4SymbolElementStrokePath::Draw(TKtGraphics *g, TGPColor AColor) const {
    if (FbDashed)
        TKtGDIPlusPath::PathStroke_Dashed(g, FPath.get(), AColor, FPenWidth, FDashPatternLength_Solid,
                                          FDashPatternLength_Gap);
    else
        TKtGDIPlusPath::PathStroke_Solid(g, FPath.get(), AColor, FPenWidth);
}

void TVek4SymbolElementStrokePath::AddToSymbolPathes(TVek4SymbolPathItems &ASymbolPathes) const {
    TrecVek4SymbolPathItem &item = ASymbolPathes.emplace_back();
    if (FbDashed)
        item.InitializeToStroke_Dashed(SharedCopy(FPath.get()), FPenWidth, FDashPatternLength_Solid,
                                       FDashPatternLength_Gap);
    else
        item.InitializeToStroke_Solid(SharedCopy(FPath.get()), FPenWidth);
}

// ---------------------------------------------------------------------------------------------------
// The symbol

// Every layout result and the voice text's attachments start as their defaults already: the meter, key
// and tempo record's own defaults are 4/4, the default key, 120, the default voices and no transposition.
TVek4Symbol::TVek4Symbol() = default;

const TrecVek4ABCAttachmentsInfoWithinSectionVoice TVek4Symbol::NoABCAttachmentsInfo;

TrecVek4ABCAttachmentsInfoWithinSectionVoice &TVek4Symbol::ABCAttachmentsInfo_Write() {
    if (!FABCAttachmentsInfo)
        FABCAttachmentsInfo = std::make_unique<TrecVek4ABCAttachmentsInfoWithinSectionVoice>();
    return *FABCAttachmentsInfo;
}

// Counts by FInlineFillsMade and not by FInlineFillsUsed, because elements left over from a larger
// earlier build are still constructed although the current build does not use them.
TVek4Symbol::~TVek4Symbol() {
    // The list refers to the filled elements kept here: it goes first.
    FElementList.clear();
    for (int32_t i = 0; i < FInlineFillsMade; ++i)
        InlineFill(i).~TVek4SymbolElementFillPath();
}

// Has to run once the derived object is complete, since it asks virtual functions such as
// GetControlOptionsPtr, which would not reach the derived class from the base constructor.
void TVek4Symbol::Create_Finish() {
    FColor = ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    TGPColor own = 0;
    // A colour in the record wins over the page's foreground colour set just before.
    if (DoGetRecordColor(own)) FColor = own;
    // The symbol's style fields start as the record's, so that sizes read before any style write (the
    // digit size, the advance width) are those of the record.
    FNoteStyleIndex = DoGetNoteStyleIndex();
    FMainStyle = FNoteStyleIndex.MainStyle;
    FSubStyle = FNoteStyleIndex.SubStyle;
    FNeedUpdate = true;
    if (IsBasicSymbol()) {
        // A locked coefficient goes before the one derived from the duration. The options pointer
        // needs no test here, because GetAWCoefIsLocked is false when it is null. Other basic
        // symbols without a lock keep the coefficient they have.
        if (GetAWCoefIsLocked())
            FAWCoef = GetControlOptionsPtr()->AWCoef.AWCoef;
        else if (IsNote())
            FAWCoef = Symbol_GetAWCoefFromDV(Duration_ToDV(GetDuration()));
    }
    DoAfterCreate();
}

void TVek4Symbol::ResetElements() {
    // The list is cleared first because it points at the inline elements. Those are emptied but
    // not destroyed, so the next build can fill them again without constructing them anew.
    FElementList.clear();
    for (int32_t i = 0; i < FInlineFillsUsed; ++i)
        InlineFill(i).Assign(nullptr);
    FInlineFillsUsed = 0;
    RectF_SetEmpty(FBlackBox);
    FbBlackBoxKnown = false;
    RectF_SetEmpty(FBounds);
    FNeedUpdate = true;
}

void TVek4Symbol::Update(bool bForce) {
    if (!bForce && !FNeedUpdate) return;
    ResetElements();
    // A hidden symbol of an attached branch, unless it is a note, gets no elements and so no ink
    // or boxes of its own. FNeedUpdate stays set, so it is built at the first Update after it is
    // shown again.
    if (bWithinAttachBranch && !IsNote() && Hided()) return;
    try {
        // The boxes are worked out inside the try block as well, so the flag falls only when
        // elements and boxes have both succeeded. A failure of type std::exception is not passed
        // on: the caller finds a symbol without elements.
        CreateElements();
        (void)BlackBox();
        (void)Bounds();
        FNeedUpdate = false;
    } catch (const std::exception &) {
        // Half a symbol is worse than none: drop what was built and keep asking for a build.
        ResetElements();
    }
}

// Sums up the elements now in the list and does not build them, so Update has to come first.
TGPRectF TVek4Symbol::BlackBox() {
    // Known once asked for, until the elements change: a symbol without ink would otherwise add up its
    // elements at every call.
    if (!FbBlackBoxKnown) {
        RectF_SetEmpty(FBlackBox);
        for (const auto &e : FElementList)
            RectF_UnionEx(FBlackBox, e->GetBlackBox(), false, false);
        FbBlackBoxKnown = true;
    }
    return FBlackBox;
}

TGPRectF TVek4Symbol::Bounds() {
    // An empty area doubles as the sign for not yet known, so a symbol whose box really is empty
    // has CalcBounds run at each call.
    if (RectF_IsEmptyArea(FBounds)) FBounds = CalcBounds();
    return FBounds;
}

// The position is added on request and not stored in the cached box, so moving a symbol does not
// call for a rebuild.
TGPRectF TVek4Symbol::BlackBoxWithPos() {
    return BlackBox().translated(FPos);
}

TGPRectF TVek4Symbol::BoundsWithPos() {
    return Bounds().translated(FPos);
}

void TVek4Symbol::AddElement(std::unique_ptr<TVek4SymbolElement> AElement) {
    PushElement(TVek4SymbolElementPtr(AElement.release()));
}

// Takes an element from one of three places: the shared one for a null path, the room inside the
// symbol while it lasts, then the heap. A null path still adds an entry, which keeps the indexes
// of a note's parts in place.
void TVek4Symbol::AddElement_FillPath(const TKtPath *APath) {
    TVek4SymbolElementFillPath *Element;
    if (!APath) {
        static TVek4SymbolElementFillPath *const NoPath = [] {
            static TNoPathElement Element;
            Element.FbHeldElsewhere = true;
            return &Element;
        }();
        Element = NoPath;
    } else if (FInlineFillsUsed < InlineFillCount) {
        // Used equal to made means this place has not been constructed yet. If a first build makes
        // three and the next build needs four, the first three are refilled and the fourth is
        // constructed, as far as the room goes.
        if (FInlineFillsUsed == FInlineFillsMade) {
            ::new (FInlineFillRoom[FInlineFillsMade]) TVek4SymbolElementFillPath();
            // Counted right after construction, so the destructor ends exactly those elements that
            // exist.
            ++FInlineFillsMade;
        }
        Element = &InlineFill(FInlineFillsUsed++);
        Element->Assign(APath);
        // The memory belongs to the symbol, whose destructor ends the element, so the list entry
        // must not delete it. The heap element below goes without the mark and belongs to the
        // list.
        Element->FbHeldElsewhere = true;
    } else {
        Element = new TVek4SymbolElementFillPath(APath);
    }
    PushElement(TVek4SymbolElementPtr(Element));
}

void TVek4Symbol::ReserveElements(size_t ACount) {
    FElementList.reserve(ACount);
}

void TVek4Symbol::AddElementsFromSymbolPathes(const TVek4SymbolPathItems &ASymbolPathes) {
    for (const TrecVek4SymbolPathItem &item : ASymbolPathes) {
        if (item.AType == spitFill)
            AddElement_FillPath(item.APath.get());
        else if (item.AType == spitStroke)
            AddElement(item.bDashed
                           ? TVek4SymbolElementStrokePath::Create_Dashed(item.APath.get(), item.PenWidth)
                           : TVek4SymbolElementStrokePath::Create_Solid(item.APath.get(), item.PenWidth));
    }
}

// The items hold copies of the paths, so they can be transformed or outlive the symbol without
// touching its elements.
TVek4SymbolPathItems TVek4Symbol::GetSymbolPathes() const {
    TVek4SymbolPathItems r;
    for (const auto &e : FElementList)
        e->AddToSymbolPathes(r);
    return r;
}

const TVek4SymbolElement &TVek4Symbol::ReadElement(int32_t Index) const {
    if (Index < 0 || Index >= ElementsCount())
        throw std::out_of_range("TVek4Symbol::ReadElement: list index out of bounds");
    return *FElementList[size_t(Index)];
}

void TVek4Symbol::GetColors_Note(TGPColor &AForeColor, TGPColor &ABackColor, TGPColor &AHidedColor) const {
    const TrecVek4References &ref = References();
    AForeColor = FColor;
    ABackColor = 0;
    if (FHighlighted) {
        AForeColor = ref.Highlight_Color;
        ABackColor = ref.Highlight_BackColor;
    }
    // Hidden parts use the symbol's own colour even when the note is highlighted, faint at alpha
    // 32 or fully transparent when hidden symbols are not to be shown.
    AHidedColor = Color_SetAlpha(FColor, ref.AuxInfo.bShowHidedSymbol ? 32 : 0);
}

void TVek4Symbol::GetColors(TGPColor &AForeColor, TGPColor &ABackColor) const {
    const TrecVek4References &ref = References();
    const TrecVek4References_AuxInfo &aux = ref.AuxInfo;
    AForeColor = FColor;
    ABackColor = 0;
    // The first matching case decides, so a highlight covers the markings for verse starts,
    // attachments and page symbols, and within symbol editing its fixed colours replace the
    // configured ones.
    if (FHighlighted && bWithinSymbolEditStatus) {
        AForeColor = GPColor_Make(255, 0, 0, 0);
        ABackColor = GPColor_Make(128, 255, 255, 255);
    } else if (FHighlighted) {
        AForeColor = ref.Highlight_Color;
        ABackColor = ref.Highlight_BackColor;
    } else if (IsReturn()) {
        AForeColor = GPColor_Make(96, 0, 0, 255);
    } else if (CalcInfo.bIsLyricVerseStart) {
        ABackColor = aux.LyricVerseStart_bShow ? aux.LyricVerseStart_BackColor : 0;
    } else if (IsAttachments()) {
        ABackColor = aux.AttachmentsSymbol_bShow ? aux.AttachmentsSymbol_BackColor : 0;
    } else if (IsPage()) {
        ABackColor = aux.PageSymbol_bShow ? aux.PageSymbol_BackColor : 0;
    }
    // Comes last so that it fades whichever colour was chosen above, the highlight included,
    // unlike GetColors_Note, which fades the symbol's own colour.
    if (Hided()) AForeColor = Color_SetAlpha(AForeColor, aux.bShowHidedSymbol ? 32 : 0);
}

void TVek4Symbol::Draw(TKtGraphics *g, float ScaleX, float ScaleY) {
    if (!g) return;
    if (IsReturn() && !References().AuxInfo.bShowReturn) return;
    const uint32_t state = g->Save();
    // Moving before scaling makes the scale act about the symbol's origin: at position 10 with a
    // scale of 2, a point at x = 3 lands at 16. The boxes and elements below are therefore used
    // without the position.
    g->TranslateTransform(FPos.x(), FPos.y());
    g->ScaleTransform(ScaleX, ScaleY);
    TGPColor fore = 0, back = 0, hided = 0;
    if (IsNote())
        GetColors_Note(fore, back, hided);
    else
        GetColors(fore, back);
    if (GPColor_A(back) != 0) TKtGDIPlusPath::PathFill_Rectangle(g, Bounds(), back);
    if (IsNote()) {
        // A note's seven groups are read by index; a note whose build failed has fewer and draws those.
        const TVek4SymbolHideLevel level = GetHideLevel();
        const int32_t n = std::min<int32_t>(ElementsCount(), 7);
        for (int32_t i = 0; i < n; ++i)
            FElementList[size_t(i)]->Draw(g, HideLevel_HidesNotePart(level, i) ? hided : fore);
    } else {
        for (const auto &e : FElementList)
            e->Draw(g, fore);
    }
    g->Restore(state);
}

void TVek4Symbol::SetHighlighted(bool AValue) {
    // Setting the same value again does not cause a rebuild.
    if (AValue != FHighlighted) FNeedUpdate = true;
    FHighlighted = AValue;
}

// The style is kept in FMainStyle, in FNoteStyleIndex and, through DoSetMainStyle, with the
// derived class. The three style setters write them together; a direct write to one would let
// measuring and building disagree.
void TVek4Symbol::SetMainStyle(TVek4NoteMainStyle AValue) {
    FMainStyle = AValue;
    FNoteStyleIndex.MainStyle = AValue;
    DoSetMainStyle(AValue);
    FNeedUpdate = true;
}

void TVek4Symbol::SetSubStyle(TVek4NoteSubStyle AValue) {
    FSubStyle = AValue;
    FNoteStyleIndex.SubStyle = AValue;
    DoSetSubStyle(AValue);
    FNeedUpdate = true;
}

void TVek4Symbol::SetNoteStyleIndex(const TrecVek4NoteStyleIndex &AValue) {
    FNoteStyleIndex = AValue;
    FMainStyle = AValue.MainStyle;
    FSubStyle = AValue.SubStyle;
    DoSetNoteStyleIndex(AValue);
    FNeedUpdate = true;
}

const TrecVek4PureNoteStyle *TVek4Symbol::PureNoteStylePtr() const {
    return GetPureNoteStylePtr(FMainStyle, FSubStyle);
}

// Follows FMainStyle and FSubStyle directly, so a style write changes the digit size, and with it
// GetAW, before any rebuild.
TGPSizeF TVek4Symbol::DigitSize() const {
    return PureNoteStylePtr()->GetDigitSize();
}

// A colour and a sub-style of the symbol's own, written in its control options, are its defaults.
void TVek4Symbol::UpdateColorToDefault() {
    const TrecVek4SymbolControlOptions *Options = GetControlOptionsPtr();
    // No rebuild is asked for, since the elements hold no colour and get it when drawn.
    FColor = Options && Options->bForceColor
                 ? Options->Color
                 : ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

void TVek4Symbol::UpdateStyleToDefault() {
    // The main style comes from the document in any case; the control options can force the
    // sub-style alone. Going through the setters also brings the record along and asks for a
    // rebuild.
    SetMainStyle(DocOptions().NoteMainStyle_Default);
    const TrecVek4SymbolControlOptions *Options = GetControlOptionsPtr();
    SetSubStyle(Options && Options->bForceSubStyle ? Options->SubStyle : DocOptions().NoteSubStyle_Default);
}

void TVek4Symbol::UpdateColorAndStyleToDefault() {
    UpdateColorToDefault();
    UpdateStyleToDefault();
}

// Changes the working value alone; a locked value in the control options stays until
// SetAWCoefIsLocked copies the new one there.
void TVek4Symbol::SetAWCoef(float AValue) {
    FAWCoef = AValue;
}

float TVek4Symbol::GetAW() const {
    return float(DigitSize().width()) * FAWCoef;
}

// With a digit width of 2, an advance of 5 gives a coefficient of 2.5, which GetAW turns back into
// 5. A width of zero gives 0 instead of a division by zero.
void TVek4Symbol::SetAW(float AValue) {
    const float w = float(DigitSize().width());
    SetAWCoef(w > 0 ? AValue / w : 0);
}

bool TVek4Symbol::GetAWCoefIsLocked() const {
    const TrecVek4SymbolControlOptions *opts = GetControlOptionsPtr();
    return opts && opts->AWCoefIsLocked();
}

void TVek4Symbol::SetAWCoefIsLocked(bool AValue) {
    TrecVek4SymbolControlOptions *opts = GetControlOptionsPtr();
    if (!opts) return;
    if (AValue)
        opts->AWCoef.LockTo(FAWCoef);
    else
        opts->AWCoef.UnlockAWCoef();
    FNeedUpdate = true;
}

void TVek4Symbol::ZoomAWCoef(float ZoomFactor) {
    FAWCoef *= ZoomFactor;
}

// The left edge normally lies at a negative x, so the sign is turned to give a width; a box
// starting right of the origin gives a negative one.
float TVek4Symbol::LeftWidth() const {
    return -float(CalcInfo.Bounds_Total.Layout.left());
}

float TVek4Symbol::RightWidth() const {
    return float(CalcInfo.Bounds_Total.Layout.right());
}

// Measures to the edge of the total layout box, attached symbols included, whereas RightPos_Self
// stops at the symbol's own box.
float TVek4Symbol::RightPos_Total() const {
    return float(FPos.x()) + RightWidth();
}

float TVek4Symbol::RightPos_Self() {
    return float(BoundsWithPos().right());
}

// Uses the advance width and not the box: at position 10 with a digit width of 2 and a coefficient
// of 1.5 the next origin is 13, even if attached text reaches further.
float TVek4Symbol::NextSymbolRefPosX() const {
    return float(FPos.x()) + GetAW();
}

TVek4SymbolHideLevel TVek4Symbol::GetHideLevel() const {
    if (IsBasicSymbol()) {
        const TrecVek4SymbolControlOptions *opts = GetControlOptionsPtr();
        // A basic symbol without control options counts as shown, and SetHideLevel has no effect
        // on it.
        return opts ? opts->HideLevel : shlNone;
    }
    return FHideForNonBasicSymbol ? shlAll : shlNone;
}

void TVek4Symbol::SetHideLevel(TVek4SymbolHideLevel AValue) {
    if (IsBasicSymbol()) {
        if (TrecVek4SymbolControlOptions *opts = GetControlOptionsPtr()) opts->HideLevel = AValue;
        return;
    }
    // Other symbols keep a single flag, so a partial level is lost: after setting shlNote,
    // GetHideLevel returns shlNone.
    FHideForNonBasicSymbol = AValue == shlAll;
}

// A note counts as hidden only when it is hidden whole; at shlDigitOnly it is still shown, with
// parts 0 and 1 faded by Draw. At shlOther a barline is hidden and a note is not.
bool TVek4Symbol::Hided() const {
    if (IsNote()) return HideLevel_HidesNote(GetHideLevel());
    if (IsBasicSymbol()) return HideLevel_HidesNonNote(GetHideLevel());
    return FHideForNonBasicSymbol;
}
