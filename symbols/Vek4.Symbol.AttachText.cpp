/*
 * Lays out a text of the score language, centres and transforms it, and turns it into fill or
 * stroke items for an attached symbol. CreateElements builds the items and leaves behind either
 * the parsed elements or the finished bounds, which the next CalcBounds uses up. While a
 * TVek4AttachTextShapesScope is open on the thread, outlines go through its table, keyed by what
 * they depend on, so equal texts are parsed and outlined once. The queries at the end read the
 * text's elements to tell what it stands for, and several of them replace the direction or length
 * stated in the text by the drawn one.
 */
#include "Vek4.Symbol.AttachText.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.ShapeTable.h"
#include "Vek4.Symbol.Text.h"

#include <bit>
#include <unordered_map>

using namespace TKtGDIPlusPath;

namespace {

// The text laid out with its left-middle point on the origin, then centred horizontally on it.
TKtPathPtr CenteredText(const TrecVek4SymbolAttachText &ARec, const TVek4TextElementArray &AElements,
                        TGPRectF &ABounds, bool bOnlyCalc) {
    // Zeroed first, so that a text without elements yields an empty box and a shift of 0.
    ABounds = TGPRectF(0, 0, 0, 0);
    TKtPathPtr p = AElements.empty() ? nullptr
                                     : TVek4SymbolText::CreatePath_Text_FromElementArray(
                                           AElements, TGPPointF(0, 0), ARec.FontUsage, ABounds, bOnlyCalc);
    // The shift is half the width, whatever the box's left edge: a box 40 wide from x = 0 ends at
    // -20 to 20, one from x = 2 at -18 to 22.
    const float dx = -float(ABounds.width()) / 2;
    ABounds.translate(dx, 0);
    PathTranslate(p.get(), dx, 0);
    return p;
}

// Repeats the layout of PathesOf in calculation mode. Centring comes before the transform in both;
// a change of that order in one of them would part the box from the outline.
TGPRectF BoundsOf(const TrecVek4SymbolAttachText &ARec, const TVek4TextElementArray &AElements) {
    TGPRectF bounds;
    CenteredText(ARec, AElements, bounds, true);
    const QTransform m = ARec.Transform.GetMatrix();
    return GetNewBoundsAfterTransform(bounds, &m);
}

void PathesOf(const TrecVek4SymbolAttachText &ARec, const TVek4TextElementArray &AElements,
              TVek4SymbolPathItems &AItems) {
    AItems.clear();
    TGPRectF bounds;
    TKtPathPtr path = CenteredText(ARec, AElements, bounds, false);
    const QTransform m = ARec.Transform.GetMatrix();
    // Transformed before any stroke is made, so the transform shapes the line's course but does
    // not scale the pen width passed below.
    PathTransform(path.get(), &m);

    float width = 0;
    bool dashed = false;
    if (!ARec.IsStroke(width, dashed)) {
        SymbolPathArray_InitToFill(path.get(), AItems);
        return;
    }
    TrecLinesAndCurvesData data;
    // A figure with an arrowhead: the line is stroked and the head filled.
    TKtPathPtr line = ARec.IsLinesAndCurves(data) ? GetSubPath(path.get(), 0) : std::move(path);
    if (dashed)
        SymbolPathArray_InitToDashedStroke(line.get(), AItems, width);
    else
        SymbolPathArray_InitToStroke(line.get(), AItems, width);
    if (path) {
        TKtPathPtr head = GetSubPath(path.get(), 1);
        SymbolPathArray_AddFill(AItems, head.get());
    }
}

} // namespace

TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolAttachText &ARec) {
    return BoundsOf(ARec, TVek4SymbolText::GetElementArray_FromABCText(ARec.Text_ABC));
}

void SymbolRec_GetPathes(const TrecVek4SymbolAttachText &ARec, TVek4SymbolPathItems &AItems) {
    PathesOf(ARec, TVek4SymbolText::GetElementArray_FromABCText(ARec.Text_ABC), AItems);
}

bool AttachText_PathIsEmpty(const QString &ABCText) {
    TGPRectF bounds;
    // Built in full rather than in calculation mode, since the answer comes from the path and not
    // from the box.
    const TKtPathPtr p =
        TVek4SymbolText::CreatePath_Text_FromABCText(ABCText, TGPPointF(0, 0), fuDefault, bounds, false);
    return PathIsEmpty(p.get());
}

// ---------------------------------------------------------------------------------------------------
// Symbol

TVek4SymbolAttachText::TVek4SymbolAttachText(const TrecVek4SymbolAttachText &ARec) {
    // The record goes in before Create_Finish, because CreateElements and CalcBounds work from
    // SymbolRec.
    SetSymbolRec(ARec);
    Create_Finish();
}

// ---------------------------------------------------------------------------------------------------
// Outlines shared within a build

namespace {

// All that the outline and its bounds read from a record, and the measuring surface, beside the fonts and
// options a scope keeps as they are. Numbers go in by their bits, so that only texts outlined from equal
// values share.
struct TAttachTextShapeKey {
    QString Text;
    // Font role, both scales, the mirror and italic flags, rotation type, angle, and two words of
    // surface address. A further record value that comes to affect the outline must be added here,
    // or texts that differ in it would share one shape. Colour and hiding stay out, as each symbol
    // applies its own.
    uint32_t Words[8] = {};
    friend bool operator==(const TAttachTextShapeKey &, const TAttachTextShapeKey &) = default;
};

TAttachTextShapeKey AttachTextShapeKey(const TrecVek4SymbolAttachText &ARec) {
    TAttachTextShapeKey K;
    K.Text = ARec.Text_ABC;
    const TrecVek4SymbolTransform2 &t = ARec.Transform;
    K.Words[0] = uint32_t(ARec.FontUsage);
    K.Words[1] = std::bit_cast<uint32_t>(t.Sx);
    K.Words[2] = std::bit_cast<uint32_t>(t.Sy);
    // One bit for each flag: mirrored alone gives 1, italic alone 2, both 3.
    K.Words[3] = uint32_t(t.bMirror) | uint32_t(t.bItalic) << 1;
    K.Words[4] = uint32_t(t.Rotate.aType);
    K.Words[5] = std::bit_cast<uint32_t>(t.Rotate.Angle);
    const auto surface = reinterpret_cast<uintptr_t>(DestGraphics_Get());
    K.Words[6] = uint32_t(surface);
    // Widened to 64 bits first, because shifting a 32-bit uintptr_t by 32 would be undefined.
    K.Words[7] = uint32_t(uint64_t(surface) >> 32);
    return K;
}

struct TAttachTextShapeKeyHash {
    // Covers the same text and words that operator== compares, so equal keys hash equally.
    // Multiplication carries differences only upwards, so the last line folds high bits back into
    // the low ones.
    size_t operator()(const TAttachTextShapeKey &K) const noexcept {
        uint64_t h = 0xcbf29ce484222325ull;
        for (const QChar c : K.Text)
            h = (h ^ c.unicode()) * 0x100000001b3ull;
        for (uint32_t w : K.Words)
            h = (h ^ w) * 0x100000001b3ull;
        return size_t(h ^ (h >> 29));
    }
};

struct TAttachTextShape {
    TVek4SymbolPathItems Items;
    TGPRectF Bounds;
    bool bUsed = true; // asked for since the scope over this table opened
};

// The table of the innermost open scope on this thread, or null when none is open. It does not own
// the table; the scope does, through FShapes.
thread_local TVek4AttachTextShapesScope::TShapes *GAttachTextShapes = nullptr;

} // namespace

struct TVek4AttachTextShapesScope::TShapes {
    std::unordered_map<TAttachTextShapeKey, TAttachTextShape, TAttachTextShapeKeyHash> Map;
};

// Defined here, where TShapes is complete, so that code which sees just the header can still
// destroy a TKept.
void TVek4AttachTextShapesScope::TShapesDelete::operator()(TShapes *AShapes) const noexcept {
    delete AShapes;
}

TVek4AttachTextShapesScope::TVek4AttachTextShapesScope() : TVek4AttachTextShapesScope(TKept()) {}

// FOuter reads the thread's pointer in the initializer list, before the body replaces it with this
// scope's table.
TVek4AttachTextShapesScope::TVek4AttachTextShapesScope(TKept AKept)
    : FShapes(AKept ? std::move(AKept) : TKept(new TShapes)), FOuter(GAttachTextShapes) {
    GAttachTextShapes = FShapes.get();
}

// Scopes must close in the reverse order of opening, since each puts back the pointer it found.
// This runs before the member FShapes frees the table, so the pointer does not outlive it.
TVek4AttachTextShapesScope::~TVek4AttachTextShapesScope() {
    GAttachTextShapes = FOuter;
}

// Call it once inner scopes have closed, as one still open would put this table's pointer back
// when it ends. A second call finds FShapes null and returns null, from which a later scope starts
// a fresh table.
TVek4AttachTextShapesScope::TKept TVek4AttachTextShapesScope::Keep() {
    GAttachTextShapes = FOuter;
    if (FShapes) ShapeTable_DropUnused(FShapes->Map);
    return std::move(FShapes);
}

// Each leftover of a build serves one call and is then dropped, so later calls measure the record
// as it is by then. The record must not change between CreateElements and the call that follows
// it.
TGPRectF TVek4SymbolAttachText::CalcBounds() {
    if (FBoundsOfBuild) {
        const TGPRectF bounds = *FBoundsOfBuild;
        FBoundsOfBuild.reset();
        return bounds;
    }
    if (!FElementsOfBuild) return SymbolRec_GetBounds(SymbolRec);
    const TGPRectF bounds = BoundsOf(SymbolRec, *FElementsOfBuild);
    FElementsOfBuild.reset();
    return bounds;
}

void TVek4SymbolAttachText::CreateElements() {
    // Cleared first, so that a build that throws leaves nothing of the previous one for
    // CalcBounds.
    FElementsOfBuild.reset();
    FBoundsOfBuild.reset();
    if (GAttachTextShapes) {
        auto &Map = GAttachTextShapes->Map;
        TAttachTextShapeKey Key = AttachTextShapeKey(SymbolRec);
        auto It = Map.find(Key);
        if (It == Map.end()) {
            // Made before it is added: an outline that fails adds nothing.
            TAttachTextShape Made;
            const TVek4TextElementArray elements =
                TVek4SymbolText::GetElementArray_FromABCText(SymbolRec.Text_ABC);
            PathesOf(SymbolRec, elements, Made.Items);
            Made.Bounds = BoundsOf(SymbolRec, elements);
            It = Map.emplace(std::move(Key), std::move(Made)).first;
        }
        // Marks a hit as well as a new entry; without it Keep would drop an outline that came from
        // a kept table and is still in use.
        It->second.bUsed = true;
        // The elements copy the table's paths (a fill shares its points).
        AddElementsFromSymbolPathes(It->second.Items);
        FBoundsOfBuild = It->second.Bounds;
        // Taken from this symbol's own record: hiding is not in the key, so a hidden and a visible
        // text may share one shape.
        SetHideLevel(SymbolRec.bHide ? shlAll : shlNone);
        return;
    }
    TVek4TextElementArray elements = TVek4SymbolText::GetElementArray_FromABCText(SymbolRec.Text_ABC);
    TVek4SymbolPathItems items;
    PathesOf(SymbolRec, elements, items);
    AddElementsFromSymbolPathes(items);
    // Moved only after PathesOf has read them. CalcBounds can then measure without parsing the
    // text again.
    FElementsOfBuild = std::move(elements);
    SetHideLevel(SymbolRec.bHide ? shlAll : shlNone);
}

bool TVek4SymbolAttachText::DoGetRecordColor(TGPColor &AColor) const {
    if (SymbolRec.bAutoColor) return false;
    AColor = SymbolRec.Color;
    return true;
}

bool TVek4SymbolAttachText::SingleElement(TRecVek4TextElement &AElement) const {
    const TVek4TextElementArray &e = SymbolRec.Elements();
    if (e.size() != 1) return false;
    AElement = e.front();
    return true;
}

// The box is the one after the transform, so a line written as horizontal but turned upright
// counts as vertical. The margin keeps squares and rounding out: 10 wide by 10.005 high is not
// vertical, 10 by 10.02 is.
bool TVek4SymbolAttachText::BoundsAreVertical() {
    const TGPRectF b = Bounds();
    return b.height() - b.width() > 0.01;
}

bool TVek4SymbolAttachText::IsBarNumber(QString &AText, int32_t &AFrameType) const {
    TRecVek4TextElement e;
    return SingleElement(e) && e.IsBarNumber(AText, AFrameType);
}

bool TVek4SymbolAttachText::IsChordName(QString &aText) const {
    TRecVek4TextElement e;
    return SingleElement(e) && e.IsChordName(aText);
}

bool TVek4SymbolAttachText::IsChord_SingleNote(TrecVek4Pitch &APitch, TVek4NoteSubStyle &ASubStyle) const {
    TRecVek4TextElement e;
    return SingleElement(e) && e.IsChord_SingleNote(APitch, ASubStyle);
}

bool TVek4SymbolAttachText::IsLongRest(int32_t &RestCount) const {
    RestCount = 0;
    TRecVek4TextElement e;
    return SingleElement(e) && e.IsLongRest(RestCount);
}

bool TVek4SymbolAttachText::IsNoteWithCircle(QString &aText) const {
    TRecVek4TextElement e;
    return SingleElement(e) && e.IsNoteWithCircle(aText);
}

bool TVek4SymbolAttachText::IsPureNote(TrecVek4MusicPureNote &APureNote) const {
    TRecVek4TextElement e;
    return SingleElement(e) && e.IsPureNote(APureNote);
}

bool TVek4SymbolAttachText::IsWaveLine(bool &AbVert, float &ALength, int32_t &AType) {
    TRecVek4TextElement e;
    ALength = 0;
    if (!SingleElement(e) || !e.IsWaveLine(AbVert, ALength, AType)) return false;
    // Replaces the direction stated by the element; ALength stays as the element gave it.
    AbVert = BoundsAreVertical();
    return true;
}

bool TVek4SymbolAttachText::IsSolidLine(bool &AbVert, float &ALength) {
    TRecVek4TextElement e;
    if (!SingleElement(e) || !e.IsSolidLine(AbVert, ALength)) return false;
    AbVert = BoundsAreVertical();
    return true;
}

bool TVek4SymbolAttachText::IsGeneralLine(TVek4GeneralLineType &AType, bool &AbVert, bool &AbFangZiIsDown,
                                          TVek4FangZiTextPos &ATextPos, QString &AText, float &ALength) {
    TRecVek4TextElement e;
    if (!SingleElement(e) || !e.IsGeneralLine(AType, AbVert, ALength, AText, ATextPos, AbFangZiIsDown))
        return false;
    AbVert = BoundsAreVertical();
    return true;
}

bool TVek4SymbolAttachText::IsScatterText(float &ALength, QStringList &AStrings) {
    if (!SymbolRec.IsScatterText(ALength, AStrings)) return false;
    // The length stated in the text gives way to the drawn width.
    ALength = float(Bounds().width());
    return true;
}

bool TVek4SymbolAttachText::IsLineSymbol(bool &bVert) {
    bVert = false;
    TRecVek4TextElement e;
    if (!SingleElement(e)) return false;
    QSizeF size;
    bool dashed = false, filled = false;
    bool line = false;
    switch (e.aType) {
    case stetWaveLine:
    case stetSolidLine:
    case stetGeneralLine:
    case stetArc:
    case stetInsideMeasure:
        line = true;
        break;
    case stetRectangle:
        // A filled rectangle counts as an area, not a line.
        line = e.IsRectangle(size, dashed, filled) && !filled;
        break;
    case stetScatterText: {
        float length = 0;
        QStringList lines;
        line = e.IsScatterText(length, lines);
        break;
    }
    default:
        break;
    }
    if (line) bVert = BoundsAreVertical();
    return line;
}

bool TVek4SymbolAttachText::IsKeyAndMeters(TrecVek4KeyAndMeters &AKeyAndMeters) const {
    // Key and meters are looked for separately, so a half that is not found stays invalid even
    // when the result is true.
    AKeyAndMeters.SetToInvalid();
    bool found = false;
    TrecVek4KeySignature key;
    if (IsKeyChange(key)) {
        AKeyAndMeters.Key = key;
        found = true;
    }
    for (const TRecVek4TextElement &e : SymbolRec.Elements())
        if (e.aType == stetKeyAndMeters && e.KeyAndMeters.MetersIsValid()) {
            AKeyAndMeters.Meters = e.KeyAndMeters.Meters;
            found = true;
            break;
        }
    return found;
}

bool TVek4SymbolAttachText::IsVoice(TrecVek5Voice &AVoice) const {
    AVoice.SetToInvalid();
    QString text;
    if (!IsNormalText(text) || !text.startsWith(QStringLiteral("V:"))) return false;
    int32_t value = 0, last = -1;
    // The number must run to the last character: "V:12" has size 4, so last must be 3, and the
    // result is program 11. "V:12x" fails on last, "V:0" and "V:129" on the range.
    if (!ABC_ParseInteger(text, TKtRange::Create(2, int32_t(text.size()) - 2), value, last) ||
        last != int32_t(text.size()) - 1 || value < 1 || value > 128)
        return false;
    AVoice.InitializeForVoiceChange_MainMelody(value - 1);
    return true;
}
