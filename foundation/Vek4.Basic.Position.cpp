/*
 * Does the arithmetic behind carets, selections, highlights, page coordinates, zoom levels and
 * plain geometry. Caret and highlight indexes are moved in 64 bits and then saturated, so a large
 * offset cannot wrap round. Zooming starts from the actual factor, matches it to a level through
 * one table and then steps by ordinal. The rectangle helpers build on each other: containment and
 * overhang rest on the emptiness test, distances on a per-axis gap. The debug counters are the
 * only state kept between calls.
 */
#include "Vek4.Basic.Position.h"

#include "MyUtils.Format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Indexed by level ordinal and ascending. ViewScaleLevel_ToFactor needs the first,
// ViewScaleLevel_FromFactorEx the second, as it takes the first factor that is large enough.
constexpr std::array<float, 7> ViewScaleFactors = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};

// Half to even, kept inside the int range so no value from a file can overflow the conversion.
int RoundHalfEvenToInt(double V) {
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(V)) return 0;
    const double r = std::nearbyint(V);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TKtRange TrecVek4Selection::GetBasicIndexRange() const {
    // Right positions make the two ways of naming one gap equal: after symbol 4 and before symbol
    // 5 are both 5. Carets after 2 and after 5 give 3 and 6, so the range is 3 symbols from 3,
    // whichever caret comes first.
    const int32_t a = CaretPos_Start.GetRightPos();
    const int32_t b = CaretPos_End.GetRightPos();
    if (a == b) return TKtRange::Create(CaretPos_Start.BasicIndex, 0);
    return TKtRange::Create(std::min(a, b), Int32_Saturate(std::abs(int64_t(a) - b)));
}

bool TrecVek4Selection::AdjustCaretPos(int32_t AOffset) {
    // A caret before symbol 5 has left position 4, so an offset of 1 puts it after symbol 5. A
    // caret before symbol 0 has left position -1; with offset 0 it stays at the document start,
    // yet the answer is False.
    const int32_t index = Int32_Saturate(int64_t(GetCaretLeftPos()) + AOffset);
    InitializeToEmpty(index, true);
    return index >= 0;
}

bool TrecVek4Highlight::Offset(int32_t AOffset) {
    // The answer tells only that an index was set. A move below 0 still gives True, and the
    // highlight then no longer counts as set.
    if (IsBasic())
        BasicIndex = Int32_Saturate(int64_t(BasicIndex) + AOffset);
    else if (IsAttach())
        AttachIndex = Int32_Saturate(int64_t(AttachIndex) + AOffset);
    else if (IsPage())
        PageSymbolIndex = Int32_Saturate(int64_t(PageSymbolIndex) + AOffset);
    else
        return false;
    return true;
}

QString TrecVek4PagePos::ToABCText() const {
    // Coordinates are 32-bit floats in files and in the drawing library: write what such a float holds.
    return QStringLiteral("@%1,%2,%3")
        .arg(int64_t(PageIndex) + 1)
        .arg(FloatToFixedText(static_cast<float>(PosAtPage.x()), 2),
             FloatToFixedText(static_cast<float>(PosAtPage.y()), 2));
}

bool TrecVek4RectAtPage::IsValid() const {
    return PageIndex >= 0 && !RectF_IsEmptyArea(Rect);
}

void PagePos_ToViewPos(const std::vector<QRectF> &PageRects, const TrecVek4PagePos &APagePos, QPointF &P) {
    P = QPointF(-1, -1);
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (APagePos.PageIndex < 0 || static_cast<size_t>(APagePos.PageIndex) >= PageRects.size()) return;
    P = PageRects[APagePos.PageIndex].topLeft() + APagePos.PosAtPage;
}

void ViewPos_ToPagePos(const std::vector<QRectF> &PageRects, const QPointF &P, TrecVek4PagePos &APagePos) {
    APagePos.SetToInvalid();
    // There is no early exit, so where pages overlap the later one overwrites the earlier.
    for (size_t i = 0; i < PageRects.size(); ++i) {
        const QRectF &r = PageRects[i];
        // Half-open edges give a point on the border of two touching pages to just one of them.
        if (r.x() <= P.x() && P.x() < r.x() + r.width() && r.y() <= P.y() && P.y() < r.y() + r.height())
            APagePos.Initialize(static_cast<int32_t>(i), P - r.topLeft());
    }
}

// ---------------------------------------------------------------------------------------------

int32_t TMyEnum_IntegerOrSingleOrColor::Value_Integer() const {
    // The bits are reinterpreted, not converted: 1.0 stored as a float reads back here as
    // 1065353216. Readers must therefore use the same kind as the writer.
    return std::bit_cast<int32_t>(Bits);
}
float TMyEnum_IntegerOrSingleOrColor::Value_Single() const {
    return std::bit_cast<float>(Bits);
}
void TMyEnum_IntegerOrSingleOrColor::SetValue_Integer(int32_t V) {
    Bits = std::bit_cast<uint32_t>(V);
}
void TMyEnum_IntegerOrSingleOrColor::SetValue_Single(float V) {
    Bits = std::bit_cast<uint32_t>(V);
}

TrecVek4DebugInfo &DebugInfo() {
    // Built on the first call; each later call returns the same record, so writes through the
    // reference persist.
    static TrecVek4DebugInfo info;
    return info;
}

QString DebugInfo_ToText() {
    const auto &c = DebugInfo().Counters;
    QString s;
    for (size_t i = 0; i < c.size(); ++i) {
        if (i > 0) s += QLatin1Char(',');
        s += QString::number(c[i]);
    }
    return s;
}

// ---------------------------------------------------------------------------------------------

TVek4AttachBraceStyle BraceStyle_ToHide(TVek4AttachBraceStyle S) {
    // Only the four visible styles move, 2 to 6 for example; a hidden style is returned as it is,
    // so repeated calls do no harm.
    if (S <= absHuaKuoHao3) return static_cast<TVek4AttachBraceStyle>(S + 4);
    return S;
}

TVek4AttachBraceStyle BraceStyle_ToVisible(TVek4AttachBraceStyle S) {
    if (BraceStyle_IsHide(S)) return static_cast<TVek4AttachBraceStyle>(S - 4);
    return S;
}

float ViewScaleLevel_ToFactor(TVek4ViewScaleLevel L) {
    if (L < ViewScaleFactors.size()) return ViewScaleFactors[L];
    return 1.0f;
}

TVek4ViewScaleLevel ViewScaleLevel_Next(TVek4ViewScaleLevel L) {
    return L < vslPercent500 ? static_cast<TVek4ViewScaleLevel>(L + 1) : vslPercent500;
}

TVek4ViewScaleLevel ViewScaleLevel_Prev(TVek4ViewScaleLevel L) {
    // A value beyond the enumeration is first brought back to the top level rather than
    // decremented.
    if (L > vslPercent500) return vslPercent500;
    return L > vslPercent25 ? static_cast<TVek4ViewScaleLevel>(L - 1) : vslPercent25;
}

bool ViewScaleLevel_FromFactor(TVek4ViewScaleLevel &L, float F) {
    for (size_t i = 0; i < ViewScaleFactors.size(); ++i)
        if (Math_IsEqual(ViewScaleFactors[i], F, 0.03f)) {
            L = static_cast<TVek4ViewScaleLevel>(i);
            return true;
        }
    L = vslPercent100;
    return false;
}

void ViewScaleLevel_FromFactorEx(TVek4ViewScaleLevel &L, float F) {
    // Both ends are settled before the search, so a factor above 5 still finds a level. Between
    // them 1.2 gives 1.5.
    if (Math_IsLessOrEqual(F, 0.25f, 0.01f)) {
        L = vslPercent25;
        return;
    }
    if (Math_IsGreaterOrEqual(F, 5.0f, 0.01f)) {
        L = vslPercent500;
        return;
    }
    for (size_t i = 0; i < ViewScaleFactors.size(); ++i)
        if (Math_IsGreaterOrEqual(ViewScaleFactors[i], F, 0.01f)) {
            L = static_cast<TVek4ViewScaleLevel>(i);
            return;
        }
    // Only a factor that is not a number gets here.
    L = vslPercent100;
}

void ViewScaleLevel_ZoomIn(TVek4ViewScaleLevel &L, float F) {
    // On a level, zooming in takes the next one. Between levels the rounding up is already the
    // step: 1.2 goes to 1.5, not on to 2.
    if (ViewScaleLevel_FromFactor(L, F))
        L = ViewScaleLevel_Next(L);
    else
        ViewScaleLevel_FromFactorEx(L, F);
}

void ViewScaleLevel_ZoomOut(TVek4ViewScaleLevel &L, float F) {
    // Rounding up first makes the step down land just below the factor: 1.2 becomes 1.5, then 1.
    if (!ViewScaleLevel_FromFactor(L, F)) ViewScaleLevel_FromFactorEx(L, F);
    L = ViewScaleLevel_Prev(L);
}

float ColorChannel_ToUnit(uint8_t B) {
    return std::clamp(static_cast<float>(B) / 255.0f, 0.0f, 1.0f);
}

uint8_t ColorChannel_FromUnit(float F) {
    // Anything outside the range gives 255, negative values and NaN included, so -0.1 does not
    // become 0.
    if (F >= 0.0f && F <= 1.0f) return static_cast<uint8_t>(std::nearbyint(static_cast<double>(F) * 255.0));
    return 255;
}

// ---------------------------------------------------------------------------------------------

float PointF_GetLength(const QPointF &V) {
    const float x = static_cast<float>(V.x()), y = static_cast<float>(V.y());
    return std::sqrt(x * x + y * y);
}

float PointF_DistanceTo(const QPointF &A, const QPointF &B) {
    return PointF_GetLength(A - B);
}

float PointF_GetAngle(const QPointF &V) {
    const float x = static_cast<float>(V.x()), y = static_cast<float>(V.y());
    // Horizontal vectors are answered here to keep y out of the division; the zero vector gives
    // 270.
    if (y == 0.0f) return x < 0.0f ? 90.0f : 270.0f;
    // The angle from the vertical, 0 to 90, which the signs then place: (1, 1) gives -45, (-1, 1)
    // 45, (-1, -1) 135 and (1, -1) 225.
    const float a = static_cast<float>(std::atan(std::fabs(static_cast<double>(x) / y)) * 180.0 / M_PI);
    if (y > 0.0f) return x >= 0.0f ? -a : a;
    return x < 0.0f ? 180.0f - a : 180.0f + a;
}

QPoint PointF_Round(const QPointF &P) {
    return QPoint(RoundHalfEvenToInt(P.x()), RoundHalfEvenToInt(P.y()));
}

void RectF_SetLeft(QRectF &R, double X) {
    // Read before setX, which changes the width as well as the left edge. An X beyond the right
    // edge leaves a negative width.
    const double right = R.x() + R.width();
    R.setX(X);
    R.setWidth(right - X);
}

void RectF_SetRight(QRectF &R, double X) {
    R.setWidth(X - R.x());
}

QRectF RectF_FromPoints(const QPointF &A, const QPointF &B) {
    return QRectF(std::min(A.x(), B.x()), std::min(A.y(), B.y()), std::fabs(B.x() - A.x()),
                  std::fabs(B.y() - A.y()));
}

bool RectF_IsVertical(const QRectF &R) {
    return Math_IsLess(R.width(), R.height(), 0.01f);
}

bool RectF_IsEqualEx(const QRectF &A, const QRectF &B, float Eps) {
    return Math_IsEqual(A.x(), B.x(), Eps) && Math_IsEqual(A.y(), B.y(), Eps) &&
           Math_IsEqual(A.width(), B.width(), Eps) && Math_IsEqual(A.height(), B.height(), Eps);
}

bool RectF_ContainsPointEx(const QRectF &R, const QPointF &P, float Eps) {
    if (RectF_IsEmptyArea(R)) return false;
    const QPointF rb = RectF_GetRightBottom(R);
    return Math_IsLessOrEqual(R.x(), P.x(), Eps) && Math_IsLessOrEqual(P.x(), rb.x(), Eps) &&
           Math_IsLessOrEqual(R.y(), P.y(), Eps) && Math_IsLessOrEqual(P.y(), rb.y(), Eps);
}

bool RectF_ContainsRectEx(const QRectF &A, const QRectF &B, float Eps) {
    // Two opposite corners are enough for upright rectangles. B itself is not tested for
    // emptiness, so a B of zero size is treated as a point.
    return RectF_ContainsPointEx(A, B.topLeft(), Eps) &&
           RectF_ContainsPointEx(A, RectF_GetRightBottom(B), Eps);
}

namespace {
float AxisDistance(double Lo, double Hi, double V) {
    if (V < Lo) return static_cast<float>(Lo - V);
    if (V > Hi) return static_cast<float>(V - Hi);
    return 0.0f;
}
} // namespace

float RectF_HorzDistanceTo(const QRectF &R, const QPointF &P) {
    return AxisDistance(R.x(), R.x() + R.width(), P.x());
}

float RectF_VertDistanceTo(const QRectF &R, const QPointF &P) {
    return AxisDistance(R.y(), R.y() + R.height(), P.y());
}

float RectF_DistanceTo(const QRectF &R, const QPointF &P) {
    const float h = RectF_HorzDistanceTo(R, P), v = RectF_VertDistanceTo(R, P);
    // Beside or above the rectangle one gap is 0 and the other is the distance; off a corner, gaps
    // of 3 and 4 give 5.
    return std::sqrt(h * h + v * v);
}

float RectF_GetOverhang(const QRectF &A, const QRectF &B) {
    if (RectF_IsEmptyArea(A) || RectF_IsEmptyArea(B)) return 0.0f;
    const QPointF ra = RectF_GetRightBottom(A), rb = RectF_GetRightBottom(B);
    // Each term is positive where A passes that side of B. With A inside, the largest is minus the
    // narrowest margin: margins of 2, 5, 5 and 8 give -2.
    return static_cast<float>(std::max({B.x() - A.x(), ra.x() - rb.x(), B.y() - A.y(), ra.y() - rb.y()}));
}

void PointArray_GetBounds(const std::vector<QPointF> &P, QRectF &R) {
    // With coordinates between -9999 and 9999, the first point replaces all four starting values.
    double minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
    for (const QPointF &p : P) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    R = QRectF(minX, minY, maxX - minX, maxY - minY);
}

void PointArray_Offset(std::vector<QPointF> &P, const QPointF &D) {
    for (QPointF &p : P)
        p += D;
}

void PointArray_Scale(std::vector<QPointF> &P, double Sx, double Sy) {
    for (QPointF &p : P)
        p = QPointF(p.x() * Sx, p.y() * Sy);
}

void PointArray_Reverse(std::vector<QPointF> &P) {
    std::reverse(P.begin(), P.end());
}

void PointArray_CenterAtOrigin(std::vector<QPointF> &P) {
    QRectF r;
    PointArray_GetBounds(P, r);
    // Points at x 10 and 30 have their centre at 20 and end at -10 and 10.
    PointArray_Offset(P, -RectF_GetCenter(r));
}

void PointArray_Snap(std::vector<QPointF> &P, float Step) {
    // Each axis snaps on its own, and the coordinates are narrowed to 32-bit floats first.
    for (QPointF &p : P)
        p = QPointF(Math_RoundToStep(static_cast<float>(p.x()), Step, 0.01f),
                    Math_RoundToStep(static_cast<float>(p.y()), Step, 0.01f));
}
