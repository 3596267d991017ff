#include "MyUtils.GDIPlus.KtPath.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The parametric angle of the point that lies at the true angle A (radians) on an ellipse with radii Rx, Ry,
// kept in the same turn as A so that sweeps of more than half a turn stay intact.
double TrueAngleToParam(double A, double Rx, double Ry) {
    const double s = std::sin(A), c = std::cos(A);
    if (Rx <= 0 || Ry <= 0 || std::fabs(c) < 1e-5 || std::fabs(s) < 1e-5) return A;
    double t = std::atan2(Rx * s, Ry * c);
    t += (std::round(A / (2 * kPi)) - std::round(t / (2 * kPi))) * 2 * kPi;
    return t;
}

double SignedArea(const std::vector<QPointF> &P, int32_t First, int32_t Last) {
    double a = 0;
    for (int32_t i = First; i <= Last; ++i) {
        const QPointF &p = P[i];
        const QPointF &q = P[i == Last ? First : i + 1];
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Shared points and translations kept aside

namespace {
const std::vector<QPointF> NoPoints;
const std::vector<uint8_t> NoTypes;
} // namespace

const std::vector<QPointF> &TKtPath::Points() const {
    ApplyPendingMoves();
    return FData ? FData->Points : NoPoints;
}

const std::vector<uint8_t> &TKtPath::Types() const {
    return FData ? FData->Types : NoTypes;
}

void TKtPath::ApplyPendingMoves() const {
    if (FPendingCount == 0) return;
    if (!FData) {
        FPendingCount = 0;
        return;
    }
    const TData &From = *FData;
    std::shared_ptr<TData> To = FData.use_count() > 1 ? std::make_shared<TData>() : FData;
    if (To != FData) {
        To->Types = From.Types;
        To->Points.resize(From.Points.size());
        To->Glyphs = From.Glyphs;
    }
    for (TKtGlyphPlacement &G : To->Glyphs)
        for (int k = 0; k < FPendingCount; ++k)
            G.Matrix *= QTransform::fromTranslate(FPending[size_t(k)].x(), FPending[size_t(k)].y());
    for (size_t i = 0; i < From.Points.size(); ++i)
        To->Points[i] = PointAt(i);
    // A box that moves with the points moves by the same steps, so it stays exact.
    To->bTightKnown = From.bTightKnown && From.bTightMoves;
    To->bTightMoves = From.bTightMoves;
    To->bTightEmpty = From.bTightEmpty;
    To->TightX0 = From.TightX0;
    To->TightY0 = From.TightY0;
    To->TightX1 = From.TightX1;
    To->TightY1 = From.TightY1;
    for (int k = 0; k < FPendingCount; ++k) {
        To->TightX0 += FPending[size_t(k)].x();
        To->TightX1 += FPending[size_t(k)].x();
        To->TightY0 += FPending[size_t(k)].y();
        To->TightY1 += FPending[size_t(k)].y();
    }
    // Offsets between moved points may differ from the shared ones in their last bit.
    To->bShapeHashKnown = false;
    FData = std::move(To);
    FPendingCount = 0;
}

TKtPath::TData &TKtPath::Own() {
    if (!FData) {
        FData = std::make_shared<TData>();
        FPendingCount = 0;
    } else {
        ApplyPendingMoves();
        if (FData.use_count() > 1) FData = std::make_shared<TData>(*FData);
    }
    FData->bTightKnown = false;
    FData->bShapeHashKnown = false;
    return *FData;
}

// ---------------------------------------------------------------------------------------------------
// Building

void TKtPath::Reset() {
    FData.reset();
    FPendingCount = 0;
    FNewFigure = true;
}

void TKtPath::AppendPoint(QPointF P, uint8_t AType) {
    TData &D = Own();
    D.Points.push_back(P);
    D.Types.push_back(AType);
}

void TKtPath::AppendFirst(QPointF P) {
    const bool bJoin = !FNewFigure && !IsEmpty();
    // A glyph whose last figure goes on is no longer the glyph alone.
    if (bJoin && !FData->Glyphs.empty()) {
        const TKtGlyphPlacement &G = FData->Glyphs.back();
        if (G.First + G.Count == GetPointCount()) Own().Glyphs.pop_back();
    }
    AppendPoint(P, bJoin ? PathPointTypeLine : PathPointTypeStart);
    FNewFigure = false;
}

void TKtPath::CloseFigure() {
    if (!IsEmpty()) Own().Types.back() |= PathPointTypeCloseSubpath;
    FNewFigure = true;
}

void TKtPath::CloseAllFigures() {
    const int32_t n = GetPointCount();
    if (n > 0) {
        std::vector<uint8_t> &T = Own().Types;
        for (int32_t i = 0; i < n; ++i)
            if (i == n - 1 || (T[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart)
                T[i] |= PathPointTypeCloseSubpath;
    }
    FNewFigure = true;
}

void TKtPath::AddLine(QPointF P1, QPointF P2) {
    const QPointF pts[2] = {P1, P2};
    AddLines(pts);
}

void TKtPath::Reserve(size_t AMorePoints) {
    TData &D = Own();
    // Growing by at least half again: reserving just what each figure adds would copy the whole path with
    // every figure, quadratic in a path of thousands of figures (a long dotted line).
    const size_t Need = D.Points.size() + AMorePoints;
    if (Need <= D.Points.capacity()) return;
    const size_t Capacity = std::max(Need, D.Points.capacity() + D.Points.capacity() / 2);
    D.Points.reserve(Capacity);
    D.Types.reserve(Capacity);
}

void TKtPath::AddLines(std::span<const QPointF> APoints) {
    if (APoints.empty()) return;
    Reserve(APoints.size());
    AppendFirst(APoints[0]);
    for (size_t i = 1; i < APoints.size(); ++i)
        AppendPoint(APoints[i], PathPointTypeLine);
}

void TKtPath::AddBezier(QPointF P1, QPointF P2, QPointF P3, QPointF P4) {
    const QPointF pts[4] = {P1, P2, P3, P4};
    AddBeziers(pts);
}

void TKtPath::AddBeziers(std::span<const QPointF> APoints) {
    if (APoints.size() < 4) return;
    const size_t n = 1 + (APoints.size() - 1) / 3 * 3;
    Reserve(n);
    AppendFirst(APoints[0]);
    for (size_t i = 1; i < n; ++i)
        AppendPoint(APoints[i], PathPointTypeBezier);
}

void TKtPath::AddArc(const QRectF &ARect, float StartAngle, float SweepAngle) {
    double sweep = std::clamp<double>(SweepAngle, -360.0, 360.0);
    if (sweep == 0) return;
    const double rx = ARect.width() / 2, ry = ARect.height() / 2;
    const QPointF c = ARect.center();
    const double a0 = double(StartAngle) * kPi / 180;
    const double t0 = TrueAngleToParam(a0, rx, ry);
    const double t1 = TrueAngleToParam(a0 + sweep * kPi / 180, rx, ry);
    auto at = [&](double t) { return QPointF(c.x() + rx * std::cos(t), c.y() + ry * std::sin(t)); };
    auto tangent = [&](double t) { return QPointF(-rx * std::sin(t), ry * std::cos(t)); };

    const double dir = sweep > 0 ? 1 : -1;
    // A start point and three points for every quarter turn begun.
    Reserve(1 + 3 * size_t(std::ceil(std::fabs(sweep) / 90)));
    double cur = t0;
    bool first = true;
    while (dir * (t1 - cur) > 1e-9) {
        const double next = dir > 0 ? std::min(cur + kPi / 2, t1) : std::max(cur - kPi / 2, t1);
        const double k = 4.0 / 3.0 * std::tan((next - cur) / 4);
        const QPointF p0 = at(cur), p3 = at(next);
        if (first) {
            AppendFirst(p0);
            first = false;
        }
        AppendPoint(p0 + k * tangent(cur), PathPointTypeBezier);
        AppendPoint(p3 - k * tangent(next), PathPointTypeBezier);
        AppendPoint(p3, PathPointTypeBezier);
        cur = next;
    }
}

void TKtPath::AddRectangle(const QRectF &ARect) {
    StartFigure();
    const QPointF pts[4] = {ARect.topLeft(), ARect.topRight(), ARect.bottomRight(), ARect.bottomLeft()};
    AddLines(pts);
    CloseFigure();
}

void TKtPath::AddEllipse(const QRectF &ARect) {
    StartFigure();
    AddArc(ARect, 0, 360);
    CloseFigure();
}

void TKtPath::AddPolygon(std::span<const QPointF> APoints) {
    if (APoints.size() < 2) return;
    StartFigure();
    AddLines(APoints);
    CloseFigure();
}

namespace {

// Bézier control points of the cardinal spline segment from P[i] to P[i+1]; Prev and Next are the points on
// either side (the end points themselves at the ends of an open curve).
void CardinalControls(QPointF Prev, QPointF P1, QPointF P2, QPointF Next, float Tension, QPointF &C1,
                      QPointF &C2) {
    const double k = double(Tension) / 3.0;
    C1 = P1 + k * (P2 - Prev);
    C2 = P2 - k * (Next - P1);
}

} // namespace

void TKtPath::AddCurve(std::span<const QPointF> APoints, float Tension) {
    const int32_t n = int32_t(APoints.size());
    if (n < 2) return;
    AppendFirst(APoints[0]);
    for (int32_t i = 0; i + 1 < n; ++i) {
        QPointF c1, c2;
        CardinalControls(APoints[std::max(i - 1, 0)], APoints[i], APoints[i + 1],
                         APoints[std::min(i + 2, n - 1)], Tension, c1, c2);
        AppendPoint(c1, PathPointTypeBezier);
        AppendPoint(c2, PathPointTypeBezier);
        AppendPoint(APoints[i + 1], PathPointTypeBezier);
    }
}

void TKtPath::AddClosedCurve(std::span<const QPointF> APoints, float Tension) {
    const int32_t n = int32_t(APoints.size());
    if (n < 2) return;
    StartFigure();
    AppendFirst(APoints[0]);
    for (int32_t i = 0; i < n; ++i) {
        QPointF c1, c2;
        CardinalControls(APoints[(i + n - 1) % n], APoints[i], APoints[(i + 1) % n], APoints[(i + 2) % n],
                         Tension, c1, c2);
        AppendPoint(c1, PathPointTypeBezier);
        AppendPoint(c2, PathPointTypeBezier);
        AppendPoint(APoints[(i + 1) % n], PathPointTypeBezier);
    }
    CloseFigure();
}

void TKtPath::AddPath(const TKtPath &ASrc, bool bConnect) {
    if (ASrc.IsEmpty()) return;
    if (&ASrc == this) {
        const TKtPath Copy = ASrc;
        return AddPath(Copy, bConnect);
    }
    if (IsEmpty()) {
        // Nothing to join: the path becomes a copy of the source, sharing its points.
        FData = ASrc.FData;
        FPending = ASrc.FPending;
        FPendingCount = ASrc.FPendingCount;
    } else {
        TData &D = Own();
        const size_t base = D.Points.size();
        const bool connect = bConnect && !FNewFigure && base > 0;
        const size_t n = size_t(ASrc.GetPointCount());
        Reserve(n);
        for (size_t i = 0; i < n; ++i)
            D.Points.push_back(ASrc.PointAt(i));
        D.Types.insert(D.Types.end(), ASrc.FData->Types.begin(), ASrc.FData->Types.end());
        if (connect) {
            D.Types[base] = PathPointTypeLine | (D.Types[base] & PathPointTypeCloseSubpath);
            if (!D.Glyphs.empty() && size_t(D.Glyphs.back().First + D.Glyphs.back().Count) == base)
                D.Glyphs.pop_back();
        }
        for (TKtGlyphPlacement G : ASrc.GlyphPlacements()) {
            if (connect && G.First == 0) continue;
            G.First += int32_t(base);
            D.Glyphs.push_back(std::move(G));
        }
    }
    FNewFigure = (FData->Types.back() & PathPointTypeCloseSubpath) != 0;
}

void TKtPath::AddPathScaled(const TKtPath &ASrc, qreal AScale, QPointF AOffset) {
    if (ASrc.IsEmpty()) return;
    if (&ASrc == this) {
        const TKtPath Copy = ASrc;
        return AddPathScaled(Copy, AScale, AOffset);
    }
    TData &D = Own();
    // Grown by at least half again: a text appends one glyph after another, and reserving the exact size
    // would copy every point so far for each glyph.
    const size_t Needed = D.Points.size() + ASrc.FData->Points.size();
    if (Needed > D.Points.capacity()) D.Points.reserve(std::max(Needed, D.Points.capacity() * 3 / 2));
    const int32_t Base = int32_t(D.Points.size());
    for (size_t i = 0; i < ASrc.FData->Points.size(); ++i)
        D.Points.push_back(ASrc.PointAt(i) * AScale + AOffset);
    D.Types.insert(D.Types.end(), ASrc.FData->Types.begin(), ASrc.FData->Types.end());
    if (!ASrc.FData->Glyphs.empty()) {
        // The source's own translations kept aside come first, then the scale and the offset.
        QPointF Moved(0, 0);
        for (int k = 0; k < ASrc.FPendingCount; ++k)
            Moved += ASrc.FPending[size_t(k)];
        const QTransform M = QTransform::fromTranslate(Moved.x(), Moved.y()) *
                             QTransform::fromScale(AScale, AScale) *
                             QTransform::fromTranslate(AOffset.x(), AOffset.y());
        for (const TKtGlyphPlacement &G : ASrc.FData->Glyphs)
            D.Glyphs.push_back(TKtGlyphPlacement{G.Source, G.First + Base, G.Count, G.Matrix * M});
    }
    FNewFigure = (D.Types.back() & PathPointTypeCloseSubpath) != 0;
}

int32_t TKtPath::FigureCount() const {
    const std::vector<uint8_t> &T = Types();
    int32_t count = 0;
    for (size_t i = 0; i < T.size(); ++i)
        if (i == 0 || (T[i] & PathPointTypePathTypeMask) == PathPointTypeStart) ++count;
    return count;
}

bool TKtPath::FigureRange(int32_t AIndex, int32_t &First, int32_t &Last) const {
    if (AIndex < 0) return false;
    const std::vector<uint8_t> &FTypes = Types();
    const int32_t n = GetPointCount();
    int32_t fig = -1;
    for (int32_t i = 0; i < n; ++i) {
        if (i == 0 || (FTypes[i] & PathPointTypePathTypeMask) == PathPointTypeStart) {
            ++fig;
            if (fig == AIndex) {
                First = i;
                Last = i;
                while (Last + 1 < n && (FTypes[Last + 1] & PathPointTypePathTypeMask) != PathPointTypeStart)
                    ++Last;
                return true;
            }
        }
    }
    return false;
}

bool TKtPath::FigureIsClosed(int32_t AIndex) const {
    int32_t f, l;
    return FigureRange(AIndex, f, l) && (Types()[size_t(l)] & PathPointTypeCloseSubpath);
}

TKtPath TKtPath::Figure(int32_t AIndex) const {
    TKtPath r(FFillMode);
    int32_t f, l;
    if (FigureRange(AIndex, f, l)) {
        TData &D = r.Own();
        for (int32_t i = f; i <= l; ++i)
            D.Points.push_back(PointAt(size_t(i)));
        D.Types.assign(FData->Types.begin() + f, FData->Types.begin() + l + 1);
        D.Types[0] = PathPointTypeStart | (D.Types[0] & PathPointTypeCloseSubpath);
        r.FNewFigure = (D.Types.back() & PathPointTypeCloseSubpath) != 0;
    }
    return r;
}

void TKtPath::Reverse() {
    const int32_t n = GetPointCount();
    if (n == 0) return;
    TData &D = Own();
    std::vector<QPointF> &FPoints = D.Points;
    std::vector<uint8_t> &FTypes = D.Types;
    std::vector<QPointF> np(n);
    std::vector<uint8_t> nt(n);
    int32_t s = 0;
    while (s < n) {
        int32_t e = s;
        while (e + 1 < n && (FTypes[e + 1] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++e;
        // The kind of a point is the kind of the segment that ends at it; reversed, that segment ends at the
        // point before it.
        nt[n - 1 - e] = PathPointTypeStart;
        for (int32_t k = e; k > s; --k)
            nt[n - k] = FTypes[k] & PathPointTypePathTypeMask;
        if (FTypes[e] & PathPointTypeCloseSubpath) nt[n - 1 - s] |= PathPointTypeCloseSubpath;
        for (int32_t k = s; k <= e; ++k)
            np[n - 1 - k] = FPoints[k];
        s = e + 1;
    }
    FPoints.swap(np);
    FTypes.swap(nt);
    D.Glyphs.clear();
    FNewFigure = (FTypes.back() & PathPointTypeCloseSubpath) != 0;
}

void TKtPath::Transform(const QTransform &AMatrix) {
    // The identity maps every point onto itself: nothing to copy or move.
    if (IsEmpty() || AMatrix.isIdentity()) return;
    TData &D = Own();
    for (QPointF &p : D.Points)
        p = AMatrix.map(p);
    if (AMatrix.isAffine())
        for (TKtGlyphPlacement &G : D.Glyphs)
            G.Matrix *= AMatrix;
    else
        D.Glyphs.clear();
}

void TKtPath::Translate(qreal Dx, qreal Dy) {
    if (IsEmpty()) return;
    const QPointF d(Dx, Dy);
    if (FPendingCount < kMaxPendingMoves) {
        FPending[size_t(FPendingCount++)] = d;
        return;
    }
    TData &D = Own();
    for (QPointF &p : D.Points)
        p += d;
    for (TKtGlyphPlacement &G : D.Glyphs)
        G.Matrix *= QTransform::fromTranslate(Dx, Dy);
}

std::vector<TKtGlyphPlacement> TKtPath::GlyphPlacements() const {
    if (!FData) return {};
    std::vector<TKtGlyphPlacement> R = FData->Glyphs;
    for (TKtGlyphPlacement &G : R)
        for (int k = 0; k < FPendingCount; ++k)
            G.Matrix *= QTransform::fromTranslate(FPending[size_t(k)].x(), FPending[size_t(k)].y());
    return R;
}

void TKtPath::SetGlyphSource(std::shared_ptr<const TKtGlyphSource> ASource) {
    if (IsEmpty()) return;
    TData &D = Own();
    D.Glyphs.clear();
    D.Glyphs.push_back(TKtGlyphPlacement{std::move(ASource), 0, GetPointCount(), QTransform()});
}

QRectF TKtPath::GetBounds(const QTransform *AMatrix) const {
    if (IsEmpty()) return QRectF(0, 0, 0, 0);
    qreal x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < FData->Points.size(); ++i) {
        const QPointF p = AMatrix ? AMatrix->map(PointAt(i)) : PointAt(i);
        if (i == 0) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
        } else {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

namespace {

// A growing box; empty until its first point.
struct TBox {
    qreal X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool bEmpty = true;

    void Add(qreal X, qreal Y) {
        if (bEmpty) {
            X0 = X1 = X;
            Y0 = Y1 = Y;
            bEmpty = false;
            return;
        }
        X0 = std::min(X0, X);
        X1 = std::max(X1, X);
        Y0 = std::min(Y0, Y);
        Y1 = std::max(Y1, Y);
    }
    bool Contains(QPointF P) const { return P.x() >= X0 && P.x() <= X1 && P.y() >= Y0 && P.y() <= Y1; }
};

bool IsFinite(QPointF P) {
    return std::isfinite(P.x()) && std::isfinite(P.y());
}

// The point at t of one coordinate of a cubic Bézier, by de Casteljau's steps.
qreal BezierAt(qreal A, qreal B, qreal C, qreal D, qreal t) {
    const qreal m = 1 - t;
    qreal ab = A * m + B * t, bc = B * m + C * t;
    const qreal cd = C * m + D * t;
    ab = ab * m + bc * t;
    bc = bc * m + cd * t;
    return ab * m + bc * t;
}

// The parameters in [0, 1] where one coordinate of the curve turns: the roots of its derivative
// a t^2 + b t + c, at most two.
int BezierTurns(qreal A, qreal B, qreal C, qreal D, qreal T[2]) {
    const qreal a = 3 * (-A + 3 * B - 3 * C + D);
    const qreal b = 6 * (A - 2 * B + C);
    const qreal c = 3 * (-A + B);
    int n = 0;
    const auto Keep = [&](qreal t) {
        if (t >= 0 && t <= 1) T[n++] = t;
    };
    if (qFuzzyIsNull(a)) {
        // A straight derivative: one turn at most; a constant one none (the end points hold the box).
        if (!qFuzzyIsNull(b)) Keep(-c / b);
    } else if (const qreal d = b * b - 4 * a * c; d >= 0) {
        const qreal r = std::sqrt(d), h = 1 / (2 * a);
        Keep((-b + r) * h);
        Keep((-b - r) * h);
    }
    return n;
}

// Adds the curve from P0 over P1 and P2 to P3, whose end points the box holds already. Control points
// inside the box cannot take the curve out of it; otherwise the curve's turning points count, and the
// answer is true.
bool Box_AddBezier(TBox &ABox, QPointF P0, QPointF P1, QPointF P2, QPointF P3) {
    if (ABox.Contains(P1) && ABox.Contains(P2)) return false;
    qreal T[2];
    for (int i = 0, n = BezierTurns(P0.x(), P1.x(), P2.x(), P3.x(), T); i < n; ++i)
        ABox.Add(BezierAt(P0.x(), P1.x(), P2.x(), P3.x(), T[i]),
                 BezierAt(P0.y(), P1.y(), P2.y(), P3.y(), T[i]));
    for (int i = 0, n = BezierTurns(P0.y(), P1.y(), P2.y(), P3.y(), T); i < n; ++i)
        ABox.Add(BezierAt(P0.x(), P1.x(), P2.x(), P3.x(), T[i]),
                 BezierAt(P0.y(), P1.y(), P2.y(), P3.y(), T[i]));
    return true;
}

// The drawn box of the points that At gives, with the flag bCurvesPast set when a curve reaches past its
// end points. Walks the points as ToQPainterPath turns them into drawing commands. A start point waits
// until a segment leaves it: the next start point replaces it, as a second moveTo does.
template <class TPointAt> TBox TightBox(const std::vector<uint8_t> &FTypes, TPointAt At, bool &bCurvesPast) {
    TBox Box;
    bCurvesPast = false;
    const int32_t n = int32_t(FTypes.size());
    QPointF Start, Last;
    bool bStartPending = false, bAny = false;
    const auto Segment = [&] {
        if (bStartPending) Box.Add(Start.x(), Start.y());
        bStartPending = false;
    };
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t kind = FTypes[i] & PathPointTypePathTypeMask;
        const QPointF P = At(size_t(i));
        // A closed figure ends where it started: a segment that follows without a start leaves from there.
        if (i > 0 && (FTypes[i - 1] & PathPointTypeCloseSubpath)) Last = Start;
        if (i == 0 || kind == PathPointTypeStart) {
            if (IsFinite(P)) {
                Start = Last = P;
                bStartPending = bAny = true;
            }
        } else if (kind == PathPointTypeBezier && i + 2 < n &&
                   (FTypes[i + 1] & PathPointTypePathTypeMask) == PathPointTypeBezier &&
                   (FTypes[i + 2] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
            const QPointF C2 = At(size_t(i) + 1), E = At(size_t(i) + 2);
            if (bAny && IsFinite(P) && IsFinite(C2) && IsFinite(E)) {
                Segment();
                Box.Add(E.x(), E.y());
                if (Box_AddBezier(Box, Last, P, C2, E)) bCurvesPast = true;
                Last = E;
            }
            i += 2;
        } else if (bAny && IsFinite(P)) {
            Segment();
            Box.Add(P.x(), P.y());
            Last = P;
        }
    }
    if (bStartPending) Box.Add(Start.x(), Start.y());
    return Box;
}

QRectF BoxRect(qreal X0, qreal Y0, qreal X1, qreal Y1) {
    return QRectF(X0, Y0, X1 - X0, Y1 - Y0);
}

} // namespace

void TKtPath::ComputeTightBounds(TData &AData) const {
    bool bCurvesPast = false;
    const TBox Box = TightBox(
        AData.Types, [&AData](size_t i) { return AData.Points[i]; }, bCurvesPast);
    AData.bTightKnown = true;
    AData.bTightEmpty = Box.bEmpty;
    AData.bTightMoves = !bCurvesPast;
    AData.TightX0 = Box.X0;
    AData.TightY0 = Box.Y0;
    AData.TightX1 = Box.X1;
    AData.TightY1 = Box.Y1;
}

QRectF TKtPath::GetTightBounds() const {
    if (IsEmpty()) return QRectF(0, 0, 0, 0);
    TData &D = *FData;
    if (!D.bTightKnown) ComputeTightBounds(D);
    if (D.bTightEmpty) return QRectF(0, 0, 0, 0);
    if (FPendingCount == 0 || D.bTightMoves) {
        // Moving points moves their smallest and largest coordinates by the same steps, rounding alike,
        // since rounding keeps the order of numbers.
        qreal X0 = D.TightX0, Y0 = D.TightY0, X1 = D.TightX1, Y1 = D.TightY1;
        for (int k = 0; k < FPendingCount; ++k) {
            X0 += FPending[size_t(k)].x();
            X1 += FPending[size_t(k)].x();
            Y0 += FPending[size_t(k)].y();
            Y1 += FPending[size_t(k)].y();
        }
        return BoxRect(X0, Y0, X1, Y1);
    }
    // A curve that reaches past its end points turns where the moved points say.
    bool bCurvesPast = false;
    const TBox Box = TightBox(
        D.Types, [this](size_t i) { return PointAt(i); }, bCurvesPast);
    return BoxRect(Box.X0, Box.Y0, Box.X1, Box.Y1);
}

QPainterPath TKtPath::ToQPainterPath() const {
    QPainterPath r;
    r.setFillRule(FFillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const int32_t n = GetPointCount();
    if (n == 0) return r;
    const std::vector<uint8_t> &FTypes = FData->Types;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t kind = FTypes[i] & PathPointTypePathTypeMask;
        int32_t last = i;
        if (i == 0 || kind == PathPointTypeStart) {
            r.moveTo(PointAt(size_t(i)));
        } else if (kind == PathPointTypeBezier && i + 2 < n &&
                   (FTypes[i + 1] & PathPointTypePathTypeMask) == PathPointTypeBezier &&
                   (FTypes[i + 2] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
            r.cubicTo(PointAt(size_t(i)), PointAt(size_t(i) + 1), PointAt(size_t(i) + 2));
            last = i + 2;
        } else {
            r.lineTo(PointAt(size_t(i)));
        }
        if (FTypes[last] & PathPointTypeCloseSubpath) r.closeSubpath();
        i = last;
    }
    return r;
}

uint64_t KtHash_MixWord(uint64_t AHash, uint64_t AWord) {
    uint64_t z = (AHash ^ AWord) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {
uint64_t DoubleBits(double AValue) {
    // Adding zero makes -0 into +0, so the two zeros hash alike.
    const double v = AValue + 0.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
} // namespace

uint64_t TKtPath::ShapeHash() const {
    if (IsEmpty()) return 0;
    TData &D = *FData;
    if (!D.bShapeHashKnown) {
        // The shared points without the translations kept aside: offsets between points do not depend on
        // where the outline was moved.
        const QPointF Origin = D.Points[0];
        uint64_t h = KtHash_MixWord(0, D.Points.size());
        for (size_t i = 0; i < D.Points.size(); ++i) {
            h = KtHash_MixWord(h, DoubleBits(D.Points[i].x() - Origin.x()));
            h = KtHash_MixWord(h, DoubleBits(D.Points[i].y() - Origin.y()));
            h = KtHash_MixWord(h, D.Types[i]);
        }
        D.ShapeHash = h;
        D.bShapeHashKnown = true;
    }
    return D.ShapeHash;
}

TKtPath TKtPath::FromPointsAndTypes(std::vector<QPointF> APoints, std::vector<uint8_t> ATypes,
                                    TGPFillMode AFillMode) {
    TKtPath r(AFillMode);
    const size_t n = std::min(APoints.size(), ATypes.size());
    APoints.resize(n);
    ATypes.resize(n);
    TData &D = r.Own();
    D.Points = std::move(APoints);
    D.Types = std::move(ATypes);
    r.FNewFigure = n == 0 || (D.Types.back() & PathPointTypeCloseSubpath);
    return r;
}

TKtPath TKtPath::FromQPainterPath(const QPainterPath &APath, TGPFillMode AFillMode) {
    TKtPath r(AFillMode);
    const int count = APath.elementCount();
    TData &D = r.Own();
    D.Points.reserve(count);
    D.Types.reserve(count);
    int32_t figStart = -1;
    auto finish = [&]() {
        const int32_t last = r.GetPointCount() - 1;
        if (figStart < 0 || last <= figStart) return;
        if (D.Points[last] == D.Points[figStart]) {
            if ((D.Types[last] & PathPointTypePathTypeMask) == PathPointTypeLine) {
                D.Points.pop_back();
                D.Types.pop_back();
            }
            D.Types.back() |= PathPointTypeCloseSubpath;
        }
    };
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = APath.elementAt(i);
        if (e.isMoveTo()) {
            finish();
            figStart = r.GetPointCount();
            r.AppendPoint(e, PathPointTypeStart);
        } else if (e.isLineTo()) {
            r.AppendPoint(e, PathPointTypeLine);
        } else if (e.isCurveTo() && i + 2 < count) {
            r.AppendPoint(e, PathPointTypeBezier);
            r.AppendPoint(APath.elementAt(i + 1), PathPointTypeBezier);
            r.AppendPoint(APath.elementAt(i + 2), PathPointTypeBezier);
            i += 2;
        }
    }
    finish();
    r.FNewFigure = true;
    return r;
}

void TKtPath::OrientFiguresByNesting() {
    const int32_t nf = FigureCount();
    if (nf == 0) return;
    TData &D = Own();
    D.Glyphs.clear();
    std::vector<QPointF> &FPoints = D.Points;
    std::vector<uint8_t> &FTypes = D.Types;
    std::vector<std::pair<int32_t, int32_t>> ranges(nf);
    std::vector<QPolygonF> polys(nf);
    for (int32_t f = 0; f < nf; ++f) {
        FigureRange(f, ranges[f].first, ranges[f].second);
        polys[f] = QPolygonF(
            QList<QPointF>(FPoints.begin() + ranges[f].first, FPoints.begin() + ranges[f].second + 1));
    }
    for (int32_t f = 0; f < nf; ++f) {
        const auto [s, e] = ranges[f];
        const double area = SignedArea(FPoints, s, e);
        if (area == 0) continue;
        // A point of the figure's own edge midway between two vertices is less likely to touch another
        // figure than a vertex is.
        const QPointF probe = e > s ? (FPoints[s] + FPoints[s + 1]) / 2 : FPoints[s];
        int depth = 0;
        for (int32_t g = 0; g < nf; ++g)
            if (g != f && polys[g].containsPoint(probe, Qt::OddEvenFill)) ++depth;
        if ((depth % 2 == 0) != (area > 0)) {
            // Reverse this figure alone: same rule as Reverse, within [s, e].
            std::vector<QPointF> p(FPoints.begin() + s, FPoints.begin() + e + 1);
            std::vector<uint8_t> t(FTypes.begin() + s, FTypes.begin() + e + 1);
            const int32_t n = e - s + 1;
            const bool closed = t[n - 1] & PathPointTypeCloseSubpath;
            FTypes[s] = PathPointTypeStart;
            for (int32_t k = n - 1; k > 0; --k)
                FTypes[s + n - k] = t[k] & PathPointTypePathTypeMask;
            if (closed) FTypes[e] |= PathPointTypeCloseSubpath;
            for (int32_t k = 0; k < n; ++k)
                FPoints[s + n - 1 - k] = p[k];
        }
    }
}

void TKtPath::Widen(qreal PenWidth, const QVector<qreal> &DashPattern, qreal Flatness) {
    if (IsEmpty() || !(PenWidth > 0)) return;
    // Work at a size where Flatness is half a unit: the stroker and the polygon conversion flatten curves to
    // about half a unit, whatever the scale of the path.
    const qreal flat = Flatness > 0 ? Flatness : 0.25;
    const qreal s = 0.5 / flat;
    QPainterPath src = ToQPainterPath();
    src = QTransform::fromScale(s, s).map(src);
    QPainterPathStroker stroker;
    stroker.setWidth(PenWidth * s);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    stroker.setCurveThreshold(0.5);
    if (!DashPattern.isEmpty()) stroker.setDashPattern(DashPattern);
    const QPainterPath stroke = stroker.createStroke(src);
    // Overlapping pieces of the stroke would cancel out in an even-odd outline: merge them first, on polygons
    // so that curves keep the flatness asked for.
    QPainterPath poly;
    poly.setFillRule(Qt::WindingFill);
    for (const QPolygonF &pg : stroke.toSubpathPolygons())
        poly.addPolygon(pg);
    const QPainterPath merged = poly.simplified();
    TKtPath r = FromQPainterPath(QTransform::fromScale(1 / s, 1 / s).map(merged), FFillMode);
    r.OrientFiguresByNesting();
    FData = std::move(r.FData);
    FPendingCount = 0;
    FNewFigure = true;
}
