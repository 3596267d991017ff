/*
 * Turns arc records into fill and stroke items, for voice arcs and attached arcs alike. A record
 * is first put in order by Check, then gets its height and thickness from shape, length and digit
 * size, and Arc_GetPathes then builds the curve and adds the arrow, dot or line. Style, note style
 * and lengths must therefore be set before the height is worked out, and the symbol's constructor
 * does not work it out itself. Curves without a tuplet number go through a per-thread memo, and
 * callers get copies they may change. The chord lies on y = 0 with the arc rising to negative y; a
 * right piece extends to the left of its origin.
 */
#include "Vek4.Symbol.Arc.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"

#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <unordered_map>

using namespace TKtGDIPlusPath;

namespace {

constexpr float MinArcLength = 2.0f;
constexpr float EllipseShapeFactor = 0.4f;
constexpr float FlatCornerAngle = 60.0f;
constexpr float TupletNumberItalicAngle = 11.3f;

double Deg(double ARad) {
    return ARad * 180.0 / std::numbers::pi;
}
double Rad(double ADeg) {
    return ADeg * std::numbers::pi / 180.0;
}

// Keeps the choice between fill and stroke and changes only the curve; a shape that is already
// flat comes back unchanged.
TVek4SymbolArcShape FlatOf(TVek4SymbolArcShape AShape) {
    if (AShape == assEllipseFill) return assFlatFill;
    if (AShape == assEllipseStroke) return assFlatStroke;
    return AShape;
}

// Upper edge followed by the lower edge reversed, closed: a band between two lines.
TKtPathPtr Band(TKtPathPtr AUpper, TKtPathPtr ALower) {
    // The lower edge is added into the upper path, so the caller gives up the upper path and gets
    // the same object back as the band.
    if (!AUpper) return nullptr;
    Path_ReverseAndAddAndClose(AUpper.get(), ALower.get(), true);
    return AUpper;
}

void AddArcItem(TVek4SymbolPathItems &AItems, const TKtPath *APath, bool bStroke, float APenWidth) {
    if (bStroke)
        SymbolPathArray_AddStroke(AItems, APath, APenWidth);
    else
        SymbolPathArray_AddFill(AItems, APath);
}

// The decorations' common size factor: the fourth root of the length in main digit widths.
double DecorationScale(float ArcLength_Full) {
    // An arc 16 digit widths long gives 2 and one of a single digit width gives 1, so decorations
    // grow far more slowly than the arc. A length that is not positive gives 0 and so decorations
    // of no size.
    const double c = WidthToDigitCoef(ArcLength_Full);
    return c > 0 ? std::pow(c, 0.25) : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Records

void TrecVek4SymbolArcStyle::SetToDefault() {
    Shape = DocOptions().Param_Arc.DefaultShape;
    Continue = lscsFull;
}

// The lengths, height and thickness stay 0 until the caller sets a length and calls
// GetArcHeightAndThicknessFromArcLength.
void TrecVek4SymbolArc::SetToDefault() {
    NoteStyleIndex.SetToDefault();
    ABCInfo.SetToDefault();
    Style.SetToDefault();
    ArcLength_Full = 0;
    ArcLength_LeftOrRight = 0;
    ArcRotateAngle_deg = 0;
    FArcHeight = 0;
    FArcThickness = 0;
}

// Brings the record into a state the builders can draw, and running it again changes nothing more.
// A full arc has no piece length. A piece is made flat, loses its tuplet number and arrow, and
// takes twice its own length as the full length, whatever was stored there: a piece of 1.2 is
// raised to 2 and gets a full length of 4.
void TrecVek4SymbolArc::Check() {
    if (IsFull()) {
        ArcLength_Full = std::max(ArcLength_Full, MinArcLength);
        ArcLength_LeftOrRight = 0;
        return;
    }
    Style.Shape = FlatOf(Style.Shape);
    ABCInfo.TupletNumber = 0;
    ABCInfo.ArrowStyle = aasNone;
    ArcLength_LeftOrRight = std::max(ArcLength_LeftOrRight, MinArcLength);
    ArcLength_Full = 2 * ArcLength_LeftOrRight;
}

void TrecVek4SymbolArc::GetArcHeightAndThicknessFromArcLength() {
    // Check has to come first, since it can change both the shape and the full length that the
    // height is worked out from. For a piece the height is thus that of a flat arc twice as long.
    Check();
    TVek4SymbolArc::GetArcHeightAndThickness(Style.Shape, ArcLength_Full, NoteStyleIndex, FArcHeight,
                                             FArcThickness);
}

// Tuplet digits are 0.6 of the main digit's width and 1.2 times as tall as they are wide: a digit
// width of 2 gives a box of 1.2 by 1.44.
TGPSizeF Arc_TupletDigitBox(float ADigitWidth) {
    const float w = 0.6f * ADigitWidth;
    return TGPSizeF(w, w * 1.2f);
}

TVek4SymbolPathItems Arc_GetPathes(TrecVek4SymbolArc &ARec) {
    // This changes the caller's record. The height and thickness are taken as stored, so a caller
    // that changes the length or the shape must work them out again before coming here.
    ARec.Check();
    TVek4SymbolPathItems items;
    // A full arc with a tuplet number takes the elliptic builder even when its shape is flat; the
    // flat shape then shows only in the height and thickness stored in the record.
    if (ARec.ABCInfo.TupletNumber == 0 || !ARec.IsFull())
        items = TVek4SymbolArc::CreatePathes_Arc_NoTuplet(&ARec);
    else
        items = TVek4SymbolArc::CreatePathes_Arc_Ellispe_Full_WithTuplet(
            &ARec, TGPPointF(0, 0), Arc_TupletDigitBox(float(ARec.GetDigitSize().width())),
            EllipseShapeFactor);
    // Decorations belong to whole arcs, as they sit at the right end or the crown. The combined
    // arrow-and-dot style passes both of the first two tests and so adds two items.
    if (!ARec.IsFull()) return items;
    const TVek4ArcArrowStyle arrow = ARec.ABCInfo.ArrowStyle;
    const TGPPointF origin(0, 0);
    if (arrow == aasArrow || arrow == aasArrowAndDot)
        SymbolPathArray_AddFill(
            items, TVek4SymbolArc::_CreateArrowPath_Fill(origin, ARec.ArcLength_Full, true).get());
    if (arrow == aasDot || arrow == aasArrowAndDot)
        SymbolPathArray_AddFill(
            items, TVek4SymbolArc::_CreateDot(origin, ARec.ArcLength_Full, ARec.FArcHeight).get());
    if (arrow == aasHorzLine)
        SymbolPathArray_AddFill(items, TVek4SymbolArc::_CreateHorzLine(origin, ARec.ArcLength_Full).get());
    return items;
}

// ---------------------------------------------------------------------------------------------------
// The voice arc

TVek4SymbolArc::TVek4SymbolArc(const TrecVek4SymbolArc &ARec) : TVek4SymbolOf(ARec) {
    // CalcBounds reads the lengths without checking them, so the record is put in order before the
    // symbol is finished. Height and thickness must already be in the record.
    SymbolRec.Check();
    Create_Finish();
}

std::unique_ptr<TVek4SymbolArc> TVek4SymbolArc::Create_Full(float AArcLength_Full,
                                                            const TrecVek4ArcABCInfo &AABCInfo,
                                                            TVek4SymbolArcShape AShapeStyle) {
    TrecVek4SymbolArc rec;
    rec.SetToDefault();
    rec.Style.Initialize(AShapeStyle, lscsFull);
    rec.ArcLength_Full = AArcLength_Full;
    // Shape and length are set by now, and the digit size is that of the default note style. The
    // ABC info can follow later because the height does not depend on it.
    rec.GetArcHeightAndThicknessFromArcLength();
    rec.ArcRotateAngle_deg = 0;
    rec.ABCInfo = AABCInfo;
    return std::make_unique<TVek4SymbolArc>(rec);
}

namespace {

// Common start of left and right pieces. Only the piece length is given, because Check derives the
// full length: a piece of 10 gets the height of a flat arc of length 20. An elliptic shape passed
// in ends up flat.
TrecVek4SymbolArc PieceRecord(TVek4LineSymbolContinueStyle AContinue, float APieceLength,
                              float AVertOffsetCoef, TVek4SymbolArcShape AShapeStyle) {
    TrecVek4SymbolArc rec;
    rec.SetToDefault();
    rec.Style.Initialize(AShapeStyle, AContinue);
    rec.ArcLength_LeftOrRight = APieceLength;
    rec.GetArcHeightAndThicknessFromArcLength();
    rec.ArcRotateAngle_deg = 0;
    rec.ABCInfo.ExtraVertOffsetCoef = AVertOffsetCoef;
    return rec;
}

} // namespace

std::unique_ptr<TVek4SymbolArc> TVek4SymbolArc::Create_Left(float AArcLength_Full, float AArcLength_Left,
                                                            float AVertOffsetCoef,
                                                            TVek4SymbolArcShape AShapeStyle) {
    (void)AArcLength_Full;
    // The full length is not used: the record takes twice the piece length in its place.
    return std::make_unique<TVek4SymbolArc>(
        PieceRecord(lscsLeft, AArcLength_Left, AVertOffsetCoef, AShapeStyle));
}

std::unique_ptr<TVek4SymbolArc> TVek4SymbolArc::Create_Right(float AArcLength_Full,
                                                             float AArcLength_LeftOrRight,
                                                             float AVertOffsetCoef,
                                                             TVek4SymbolArcShape AShapeStyle) {
    (void)AArcLength_Full;
    return std::make_unique<TVek4SymbolArc>(
        PieceRecord(lscsRight, AArcLength_LeftOrRight, AVertOffsetCoef, AShapeStyle));
}

TGPRectF TVek4SymbolArc::CalcBounds() {
    const TrecVek4SymbolArc &r = SymbolRec;
    // The middle of the line rises to FArcHeight and half the thickness lies above it. A height of
    // 3 and a thickness of 0.4 give a box from -3.2 down to the chord at 0.
    const float top = r.FArcHeight + r.FArcThickness / 2;
    if (r.IsFull()) {
        // The number is centred on the crown and so rises half its height above it, which the
        // plain formula would miss.
        if (r.ABCInfo.TupletNumber != 0) return BlackBox();
        return TGPRectF(0, -top, r.ArcLength_Full, top);
    }
    // A right piece ends at the origin, so its box starts one piece length to the left.
    const float x = r.IsRight() ? -r.ArcLength_LeftOrRight : 0;
    return TGPRectF(x, -top, r.ArcLength_LeftOrRight, top);
}

void TVek4SymbolArc::CreateElements() {
    AddElementsFromSymbolPathes(Arc_GetPathes(SymbolRec));
}

// Elliptic arcs rise with the square root of the length, flat ones only with its eighth root, so
// long flat arcs stay low. With a digit height of 4 and a length of 16, an elliptic arc is 0.28 *
// 4 * 2 = 2.24 high and a flat one about 1.81. A filled ellipse is 0.4 thick there, the other
// shapes 0.28. Lengths under the minimum count as the minimum.
void TVek4SymbolArc::GetArcHeightAndThickness(TVek4SymbolArcShape ArcShape, float ArcLength_Full,
                                              const TrecVek4NoteStyleIndex &NoteStyleIndex, float &ArcHeight,
                                              float &Thickness) {
    const float DH = float(NoteStyleIndex.GetDigitSize().height());
    const float L = std::max(ArcLength_Full, MinArcLength);
    switch (ArcShape) {
    case assEllipseFill:
    case assEllipseStroke:
        ArcHeight = 0.28f * std::sqrt(L) * std::sqrt(DH);
        Thickness = (ArcShape == assEllipseFill ? 0.1f : 0.07f) * DH;
        break;
    default:
        ArcHeight = 0.32f * DH * std::pow(L, 0.125f);
        Thickness = 0.07f * DH;
        break;
    }
}

namespace {

// What the outline of an arc without a tuplet number is made from: its shape, which part of the arc it
// is, its lengths, height and thickness (as their bits), and the digit height that sizes a wrapped
// elliptic piece.
struct TArcOutlineKey {
    // Floats are compared by their bits, which keeps equality and hash in step. Two lengths that
    // differ in the last bit simply count as two outlines.
    uint32_t Shape = 0, Continue = 0;
    std::array<uint32_t, 5> Values{};
    friend bool operator==(const TArcOutlineKey &, const TArcOutlineKey &) = default;
};

struct TArcOutlineKeyHash {
    size_t operator()(const TArcOutlineKey &AKey) const {
        uint64_t h = KtHash_MixWord(AKey.Shape, AKey.Continue);
        for (const uint32_t v : AKey.Values)
            h = KtHash_MixWord(h, v);
        return size_t(h);
    }
};

// Arcs over the same notes in lines spaced alike have the same outline: the outlines made last are kept
// per thread, and an arc made again takes a copy of its outline (sharing its points) instead of working
// out its curves once more. The key holds everything the outline is made from, so a kept outline is the
// one that would be made.
class TArcOutlineMemo {
public:
    static constexpr size_t MaxCount = 2048;
    // The pointer leads into the map and is valid only until Keep empties it, so copy the items
    // before keeping anything else.
    const TVek4SymbolPathItems *Find(const TArcOutlineKey &AKey) const {
        const auto It = FItems.find(AKey);
        return It == FItems.end() ? nullptr : &It->second;
    }
    void Keep(const TArcOutlineKey &AKey, const TVek4SymbolPathItems &AItems) {
        // A full memo is emptied as a whole instead of dropping single entries; this costs only
        // the making of outlines again, never a wrong one.
        if (FItems.size() >= MaxCount) FItems.clear();
        // The memo stores copies of its own, so what the caller later does to its paths does not
        // reach the kept outline.
        FItems.emplace(AKey, Copies(AItems));
    }
    // The items with paths of their own (sharing the points until either changes).
    static TVek4SymbolPathItems Copies(const TVek4SymbolPathItems &AItems) {
        // Copying the items copies only the shared pointers. Without the loop below, moving or
        // mirroring a returned path would also change the kept one.
        TVek4SymbolPathItems r = AItems;
        for (TrecVek4SymbolPathItem &Item : r)
            if (Item.APath) Item.APath = std::make_shared<TKtPath>(*Item.APath);
        return r;
    }

private:
    std::unordered_map<TArcOutlineKey, TVek4SymbolPathItems, TArcOutlineKeyHash> FItems;
};

// One memo per thread, so lookups need no lock.
thread_local TArcOutlineMemo gArcOutlines;

TVek4SymbolPathItems MakeArcOutline(const TrecVek4SymbolArc &r);

} // namespace

// The tuplet number is neither read here nor part of the key. Anything new that the outline comes
// to depend on must be added to the key, or arcs that differ in it would share one outline.
TVek4SymbolPathItems TVek4SymbolArc::CreatePathes_Arc_NoTuplet(const TrecVek4SymbolArc *APSymbolRec) {
    if (!APSymbolRec) return {};
    const TrecVek4SymbolArc &r = *APSymbolRec;
    const bool bEllipsePiece =
        (r.Style.Shape == assEllipseFill || r.Style.Shape == assEllipseStroke) && !r.IsFull();
    TArcOutlineKey Key;
    Key.Shape = uint32_t(r.Style.Shape);
    Key.Continue = uint32_t(r.Style.Continue);
    // Only an elliptic piece works out its height again from the digit size. For the others the
    // slot stays 0, so that arcs which differ only in note style share an outline.
    Key.Values = {std::bit_cast<uint32_t>(r.ArcLength_Full), std::bit_cast<uint32_t>(r.ArcLength_LeftOrRight),
                  std::bit_cast<uint32_t>(r.FArcHeight), std::bit_cast<uint32_t>(r.FArcThickness),
                  bEllipsePiece ? std::bit_cast<uint32_t>(float(r.NoteStyleIndex.GetDigitSize().height()))
                                : 0u};
    if (const TVek4SymbolPathItems *Kept = gArcOutlines.Find(Key)) return TArcOutlineMemo::Copies(*Kept);
    TVek4SymbolPathItems items = MakeArcOutline(r);
    gArcOutlines.Keep(Key, items);
    return items;
}

namespace {

TVek4SymbolPathItems MakeArcOutline(const TrecVek4SymbolArc &r) {
    using A = TVek4SymbolArc;
    TVek4SymbolPathItems items;
    const bool bStroke = r.IsStroke();
    const TGPPointF S(0, 0);
    const float L = r.ArcLength_Full, P = r.ArcLength_LeftOrRight, H = r.FArcHeight, T = r.FArcThickness;
    const bool bEllipse = r.Style.Shape == assEllipseFill || r.Style.Shape == assEllipseStroke;
    TKtPathPtr path;
    if (bEllipse) {
        // An elliptic piece is drawn as a complete arc 1.5 longer than the piece: a piece length
        // of 10 gives an arc over 11.5. What is neither full nor left is taken as a right piece.
        if (r.IsFull())
            path = A::CreatePath_Arc_Ellispe_Full_NoTuplet(bStroke, S, L, H, T, EllipseShapeFactor);
        else if (r.IsLeft())
            path = A::CreatePath_Arc_Ellispe_Left_NoTuplet(r.NoteStyleIndex, bStroke, S, L, H, T, P + 1.5f,
                                                           EllipseShapeFactor);
        else
            path = A::CreatePath_Arc_Ellispe_Right_NoTuplet(r.NoteStyleIndex, bStroke, S, L, H, T, P + 1.5f,
                                                            EllipseShapeFactor);
    } else {
        // Flat pieces use their own length P as it is, and the full length has no part in their
        // curve.
        if (r.IsFull())
            path = A::CreatePath_Arc_Flat_Full_NoTuplet(bStroke, S, L, H, T, FlatCornerAngle);
        else if (r.IsLeft())
            path = A::CreatePath_Arc_Flat_Left_NoTuplet(bStroke, S, H, T, P, FlatCornerAngle);
        else
            path = A::CreatePath_Arc_Flat_Right_NoTuplet(bStroke, S, H, T, P, FlatCornerAngle);
    }
    // The thickness is the pen width of a stroked arc; in a filled one it is already the distance
    // between the two edges.
    AddArcItem(items, path.get(), bStroke, T);
    return items;
}

} // namespace

TVek4SymbolPathItems TVek4SymbolArc::CreatePathes_Arc_Ellispe_Full_WithTuplet(
    const TrecVek4SymbolArc *APSymbolRec, TGPPointF StartPt, TGPSizeF ADigitSizeForTupletNumber,
    float ShapeFactor) {
    TVek4SymbolPathItems items;
    if (!APSymbolRec) return items;
    const TrecVek4SymbolArc &r = *APSymbolRec;
    const int32_t N = r.ABCInfo.TupletNumber;
    // A number outside 1 to 99 gives no curve at all, not an arc without a number.
    if (N < 1 || N > 99) return items;
    const float L = r.ArcLength_Full, H = r.FArcHeight, T = r.FArcThickness;
    const float Wd = float(ADigitSizeForTupletNumber.width()), Hd = float(ADigitSizeForTupletNumber.height());
    const float Wn = N < 10 ? Wd : 2 * Wd;
    // G is the room for each half once the number and 0.3 digit widths on either side of it are
    // taken out. With L = 20, Wd = 1.2 and N = 3 it is (20 - 1.2 - 0.72) / 2 = 9.04, and the
    // number stands from 9.4 to 10.6. When there is no room for the number, nothing is drawn.
    const float G = ((L - Wn) - 0.6f * Wd) / 2;
    if (G < 0) return items;
    const float MidX = float(StartPt.x()) + L / 2;

    TKtPathPtr half;
    if (r.IsStroke()) {
        // The half belongs to an ellipse over a chord of 2 * G, so that its crown would lie at G,
        // just before the number, and not at the middle of the arc.
        half = CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(StartPt, 2 * G, H, ShapeFactor);
    } else {
        half = Band(CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(StartPt - TGPPointF(0, T / 4), 2 * G,
                                                                      H + T / 4, ShapeFactor),
                    CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(StartPt + TGPPointF(0, T / 4), 2 * G,
                                                                      H - T / 4, ShapeFactor));
    }
    // Mirroring works in place, so the right half needs its own copy. The mirror axis is the
    // middle of the whole arc, which puts its outer end exactly at L.
    TKtPathPtr mirrored = KtPath_Clone(half.get());
    PathMirrorY(mirrored.get(), MidX);
    AddArcItem(items, half.get(), r.IsStroke(), T);
    AddArcItem(items, mirrored.get(), r.IsStroke(), T);

    TGPRectF nb;
    // The number's box is centred on the middle of the arc, and its middle height lies on the
    // crown line.
    TKtPathPtr number = CreatePath_TupletNumber(TGPPointF(MidX - Wn / 2, StartPt.y() - H - Hd / 2), N,
                                                ADigitSizeForTupletNumber, true, nb);
    SymbolPathArray_AddFill(items, number.get());
    return items;
}

TKtPathPtr TVek4SymbolArc::CreatePath_TupletNumber(TGPPointF Pt_LT, int32_t TupletNumber,
                                                   TGPSizeF ADigitSizeForTupletNumber,
                                                   bool bTupletNumberIsItalic, TGPRectF &ABounds) {
    ABounds = TGPRectF();
    if (TupletNumber < 1 || TupletNumber > 99) return nullptr;
    const qreal Wd = ADigitSizeForTupletNumber.width(), Hd = ADigitSizeForTupletNumber.height();
    const auto digit = [&](int32_t ADigit, TGPPointF ALeftTop) {
        // The ten digits must follow one another in the font's code points, since the glyph is
        // found by adding the digit to that of 0.
        const TrecVek4CoreFontSymbolInfoItem glyph =
            CoreFontSymbol_GeneralDigit0.WithUnicode(char16_t(CoreFontSymbol_GeneralDigit0.Unicode + ADigit));
        TGPRectF b;
        TKtPathPtr p =
            Symbol_CreateCoreGlyphPath(DestGraphics_Get(), glyph, ADigitSizeForTupletNumber, b, false);
        // The glyph is moved by its measured box, so that the left-top of the box lands on the
        // wanted point wherever the font placed it.
        PathTranslate(p.get(), ALeftTop - b.topLeft());
        return p;
    };
    TKtPathPtr path;
    if (TupletNumber < 10) {
        path = digit(TupletNumber, Pt_LT);
        ABounds = TGPRectF(Pt_LT, TGPSizeF(Wd, Hd));
    } else {
        // For 12 the tens digit 1 stands at the left and the 2 one digit width further right. The
        // bounds are the nominal digit cells and do not take the slant into account.
        path = digit(TupletNumber / 10, Pt_LT);
        PathAdd(path, digit(TupletNumber % 10, Pt_LT + TGPPointF(Wd, 0)).get(), false, true);
        ABounds = TGPRectF(Pt_LT, TGPSizeF(2 * Wd, Hd));
    }
    if (bTupletNumberIsItalic) {
        // The number is slanted about its own middle height: it is moved to y = 0 and back.
        // Slanted where it stands, it would also drift sideways, the more the further it lies from
        // y = 0.
        const float C = float(Pt_LT.y() + Hd / 2);
        PathTranslate(path.get(), 0, -C);
        PathItalic(path.get(), TupletNumberItalicAngle);
        PathTranslate(path.get(), 0, C);
    }
    return path;
}

namespace {

// The hair line's ellipse for a chord of length L and height H: its box and the half angle at the centre.
void HairEllipse(TGPPointF S, float L, float H, float k, QRectF &ABox, double &APhi_deg) {
    // The ellipse passes through both chord ends and the crown, with its centre k * H below the
    // chord. For L = 10, H = 2 and k = 0.4 the half axes are about 5.22 and 2.8, the centre lies
    // 0.8 under the chord, and the half angle is atan(5 / 0.8), about 80.9 degrees.
    const double A = (L / 2.0) * (1 + k) / std::sqrt(1 + 2.0 * k);
    const double B = (1 + k) * double(H);
    APhi_deg = Deg(std::atan2(double(L), 2.0 * k * H));
    ABox = QRectF(S.x() + L / 2.0 - A, S.y() - H, 2 * A, 2 * B);
}

} // namespace

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Ellispe_Hair_Full(TGPPointF StartPt, float ArcLength_Full,
                                                            float ArcHeight, float ShapeFactor) {
    QRectF box;
    double phi = 0;
    HairEllipse(StartPt, ArcLength_Full, ArcHeight, ShapeFactor, box, phi);
    TKtPathPtr p = KtPath_New();
    // 270 degrees is the top of the box, so the arc runs over the crown from phi before it to phi
    // after it.
    p->AddArc(box, float(270 - phi), float(2 * phi));
    return p;
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(TGPPointF StartPt,
                                                                             float FullArcLength,
                                                                             float FullArcHeight,
                                                                             float ShapeFactor) {
    QRectF box;
    double phi = 0;
    HairEllipse(StartPt, FullArcLength, FullArcHeight, ShapeFactor, box, phi);
    TKtPathPtr p = KtPath_New();
    // Only 0.8 of the half angle is drawn, which leaves the line open before the crown where the
    // number stands. With phi = 80.9 the curve stops about 16 degrees short of the top.
    p->AddArc(box, float(270 - phi), float(0.8 * phi));
    return p;
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Ellispe_Full_NoTuplet(bool bStroke, TGPPointF StartPt,
                                                                float ArcLength_Full, float ArcHeight,
                                                                float ArcThickness, float ShapeFactor) {
    if (bStroke) return CreatePath_Arc_Ellispe_Hair_Full(StartPt, ArcLength_Full, ArcHeight, ShapeFactor);
    // Each edge starts T / 4 from the chord and its height differs by another T / 4, so the band
    // is T / 2 thick at the ends and T at the crown. With H = 3 and T = 0.4 the edges start 0.1
    // above and below the chord and reach 3.2 and 2.8.
    const float T = ArcThickness;
    return Band(CreatePath_Arc_Ellispe_Hair_Full(StartPt - TGPPointF(0, T / 4), ArcLength_Full,
                                                 ArcHeight + T / 4, ShapeFactor),
                CreatePath_Arc_Ellispe_Hair_Full(StartPt + TGPPointF(0, T / 4), ArcLength_Full,
                                                 ArcHeight - T / 4, ShapeFactor));
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Ellispe_Left_NoTuplet(const TrecVek4NoteStyleIndex &NoteStyleIndex,
                                                                bool bStroke, TGPPointF StartPt,
                                                                float ArcLength_Full, float ArcHeight,
                                                                float ArcThickness, float ArcLength_WrapLeft,
                                                                float ShapeFactor) {
    (void)ArcLength_Full;
    (void)ArcHeight;
    (void)ArcThickness;
    float h = 0, t = 0;
    // The height and thickness are worked out for the wrapped length, because this curve is a
    // complete arc of that length; those of the whole arc are not used.
    GetArcHeightAndThickness(bStroke ? assEllipseStroke : assEllipseFill, ArcLength_WrapLeft, NoteStyleIndex,
                             h, t);
    return CreatePath_Arc_Ellispe_Full_NoTuplet(bStroke, StartPt, ArcLength_WrapLeft, h, t, ShapeFactor);
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Ellispe_Right_NoTuplet(
    const TrecVek4NoteStyleIndex &NoteStyleIndex, bool bStroke, TGPPointF EndPt, float ArcLength_Full,
    float ArcHeight, float ArcThickness, float ArcLength_WrapRight, float ShapeFactor) {
    TKtPathPtr p =
        CreatePath_Arc_Ellispe_Left_NoTuplet(NoteStyleIndex, bStroke, EndPt, ArcLength_Full, ArcHeight,
                                             ArcThickness, ArcLength_WrapRight, ShapeFactor);
    // The left piece is built starting at EndPt and then turned over about it, so the result ends
    // there and extends to the left, as the box in CalcBounds expects.
    PathMirrorY(p.get(), float(EndPt.x()));
    return p;
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Flat_Hair_Full(TGPPointF StartPt, float ArcLength_Full,
                                                         float ArcHeight, float theta_deg) {
    const double H = ArcHeight, L = ArcLength_Full, theta = Rad(theta_deg);
    // R is the radius at which a corner of theta degrees climbs exactly H, D the width it takes,
    // and M the straight part left between two corners. At 60 degrees R is 2 * H and D about 1.73
    // * H. With H = 1.81 and L = 16 the corners take 6.27 and M is about 9.73; with H = 1.52 and L
    // = 4 they need 5.27, so M is negative.
    const double R = H / (1 - std::cos(theta)), D = R * std::sin(theta), M = L - 2 * D;
    TKtPathPtr p = KtPath_New();
    if (M >= 0) {
        QRectF box(StartPt.x() - R + D, StartPt.y() - H, 2 * R, 2 * R);
        p->AddArc(box, 270 - theta_deg, theta_deg);
        // The second corner is the same circle moved by M. It starts at its top, level with the
        // end of the first, and goes down to the right.
        box.translate(M, 0);
        p->AddArc(box, 270, theta_deg);
        return p;
    }
    // Too short for two corners: one circular arc through the end points and the apex. Its angles are those
    // of a tangent construction, so a short arc starts a little inside and above its end points.
    const double Dd = L * L / (4 * H) + H;
    const double psi = Deg(std::atan2(L, 2 * H));
    p->AddArc(QRectF(StartPt.x() + (L - Dd) / 2, StartPt.y() - H, Dd, Dd), float(270 - psi), float(2 * psi));
    return p;
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Flat_Hair_Left(TGPPointF StartPt, float ArcHeight,
                                                         float ArcLength_WrapLeft, float theta_deg) {
    const double H = ArcHeight, theta = Rad(theta_deg);
    const double R = H / (1 - std::cos(theta)), D = R * std::sin(theta);
    TKtPathPtr p = KtPath_New();
    p->AddArc(QRectF(StartPt.x() - R + D, StartPt.y() - H, 2 * R, 2 * R), 270 - theta_deg, theta_deg);
    // The open end stays at full height, since the arc goes on in another line of the score.
    p->AddLine(p->GetLastPoint(), QPointF(StartPt.x() + ArcLength_WrapLeft, StartPt.y() - H));
    return p;
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Flat_Full_NoTuplet(bool bStroke, TGPPointF StartPt,
                                                             float ArcLength_Full, float ArcHeight,
                                                             float ArcThickness, float theta_deg) {
    if (bStroke) return CreatePath_Arc_Flat_Hair_Full(StartPt, ArcLength_Full, ArcHeight, theta_deg);
    const float T = ArcThickness;
    TKtPathPtr upper =
        CreatePath_Arc_Flat_Hair_Full(StartPt - TGPPointF(0, T / 2), ArcLength_Full, ArcHeight, theta_deg);
    // Both edges are the same curve T apart, so a full flat arc has the same vertical thickness
    // everywhere, its ends included.
    TKtPathPtr lower = KtPath_Clone(upper.get());
    PathTranslate(lower.get(), 0, T);
    return Band(std::move(upper), std::move(lower));
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Flat_Left_NoTuplet(bool bStroke, TGPPointF StartPt, float ArcHeight,
                                                             float ArcThickness, float ArcLength_WrapLeft,
                                                             float theta_deg) {
    if (bStroke) return CreatePath_Arc_Flat_Hair_Left(StartPt, ArcHeight, ArcLength_WrapLeft, theta_deg);
    const float T = ArcThickness;
    // Here the band tapers: T / 2 at the start and T along the straight part up to the open end.
    // With T = 0.28 that is 0.14 and 0.28.
    return Band(CreatePath_Arc_Flat_Hair_Left(StartPt - TGPPointF(0, T / 4), ArcHeight + T / 4,
                                              ArcLength_WrapLeft, theta_deg),
                CreatePath_Arc_Flat_Hair_Left(StartPt + TGPPointF(0, T / 4), ArcHeight - T / 4,
                                              ArcLength_WrapLeft, theta_deg));
}

TKtPathPtr TVek4SymbolArc::CreatePath_Arc_Flat_Right_NoTuplet(bool bStroke, TGPPointF EndPt, float ArcHeight,
                                                              float ArcThickness, float ArcLength_WrapRight,
                                                              float theta_deg) {
    TKtPathPtr p = CreatePath_Arc_Flat_Left_NoTuplet(bStroke, EndPt, ArcHeight, ArcThickness,
                                                     ArcLength_WrapRight, theta_deg);
    PathMirrorY(p.get(), float(EndPt.x()));
    return p;
}

// The tip lies on the right end of the chord and the other points lie back from it around an axis
// that comes down from the upper left. Longer arcs have larger and flatter arrows: at 16 digit
// widths the side length is 3.6, the axis stands at 35 - 16 = 19 degrees, and the sides lie at 41
// and -3 degrees.
std::vector<TGPPointF> TVek4SymbolArc::_CreateArrow(TGPPointF StartPt, float ArcLength_Full, bool bFourSide) {
    const double s = 1.8 * DecorationScale(ArcLength_Full);
    const double phi = Rad(35 - WidthToDigitCoef(ArcLength_Full));
    const double opening = Rad(22);
    const TGPPointF P(StartPt.x() + ArcLength_Full, StartPt.y());
    const auto back = [&](double ALen, double AAngle) {
        return P - TGPPointF(ALen * std::cos(AAngle), ALen * std::sin(AAngle));
    };
    std::vector<TGPPointF> pts{back(s, phi + opening), P, back(s, phi - opening)};
    // The fourth point lies on the axis at 0.6 of the side length and notches the back of the
    // arrow. It must come last, so that the closed polygon runs through it from one side to the
    // other.
    if (bFourSide) pts.push_back(back(0.6 * s, phi));
    return pts;
}

TKtPathPtr TVek4SymbolArc::_CreateArrowPath_Fill(TGPPointF StartPt, float ArcLength_Full, bool bFourSide) {
    const std::vector<TGPPointF> pts = _CreateArrow(StartPt, ArcLength_Full, bFourSide);
    TKtPathPtr p = KtPath_New();
    p->AddPolygon(pts);
    return p;
}

TKtPathPtr TVek4SymbolArc::_CreateDot(TGPPointF StartPt, float ArcLength_Full, float ArcHeight) {
    // The dot is 0.4 digit widths across times the common factor, 0.8 for an arc of 16 digit
    // widths, and is centred on the crown of the line.
    const double d = DigitCoefToWidth(float(0.4 * DecorationScale(ArcLength_Full)));
    const TGPPointF c(StartPt.x() + ArcLength_Full / 2.0, StartPt.y() - ArcHeight);
    return CreateEllispe(TGPRectF(c.x() - d / 2, c.y() - d / 2, d, d));
}

TKtPathPtr TVek4SymbolArc::_CreateHorzLine(TGPPointF StartPt, float ArcLength_Full) {
    const double len = 1.5 * DecorationScale(ArcLength_Full);
    const double th = DigitCoefToHeight(0.06f);
    // The line ends flush with the right end of the arc, and half its thickness lies on each side
    // of the chord.
    return CreateRect(TGPRectF(StartPt.x() + ArcLength_Full - len, StartPt.y() - th / 2, len, th));
}

// ---------------------------------------------------------------------------------------------------
// Attached arcs

void AttachArc_ToSymbolRecArc(const TrecVek4SymbolAttachArc &ARec, TrecVek4SymbolArc &AArcRec) {
    AArcRec.NoteStyleIndex = ARec.NoteStyleIndex;
    AArcRec.ABCInfo.SetToDefault();
    AArcRec.ABCInfo.TupletNumber = ARec.TupletNumber;
    AArcRec.ABCInfo.ArrowStyle = ARec.ArrowStyle;
    AArcRec.Style.Initialize(ARec.Shape, ARec.ContinueStyle);
    AArcRec.ArcLength_Full = ARec.Length_Full;
    AArcRec.ArcLength_LeftOrRight = ARec.Length_LeftOrRight;
    // This comes last because it needs the shape, note style and lengths set above. For a piece it
    // also clears the tuplet number and arrow just copied.
    AArcRec.GetArcHeightAndThicknessFromArcLength();
}

TVek4SymbolPathItems AttachArc_GetPathes(const TrecVek4SymbolAttachArc &ARec) {
    TrecVek4SymbolArc arc;
    // The conversion does not set the rotation angle, so the record needs its defaults first.
    // Working on a local record also keeps the attached record unchanged, as Arc_GetPathes changes
    // the one it is given.
    arc.SetToDefault();
    AttachArc_ToSymbolRecArc(ARec, arc);
    return Arc_GetPathes(arc);
}

TVek4SymbolAttachArc::TVek4SymbolAttachArc(const TrecVek4SymbolAttachArc &ARec) : TVek4SymbolOf(ARec) {
    Create_Finish();
}

TVek4AttachmentsOcupyTypes TVek4SymbolAttachArc::GetOcupy() const {
    // An arc that takes up room does so both above and below, as two bits of the set; otherwise
    // the set is empty.
    return SymbolRec.bOcupy ? TVek4AttachmentsOcupyTypes((1u << atotUp) | (1u << atotDown)) : 0;
}

void TVek4SymbolAttachArc::CreateElements() {
    AddElementsFromSymbolPathes(AttachArc_GetPathes(SymbolRec));
}
