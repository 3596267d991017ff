#pragma once
// A path of figures, as the score's outlines are built: every point carries a type byte (start, line, Bézier,
// and a flag that closes its figure), the path has one fill mode of its own, and reversing, appending with or
// without connection and iterating by figure work on figures, not on drawing commands. QPainterPath is only
// what it turns into for drawing: it keeps neither close flags nor the point counts callers rely on.

#include "MyUtils.GDIPlus.Types.h"

#include <QPainterPath>
#include <QTransform>
#include <QVector>
#include <array>
#include <memory>
#include <span>
#include <vector>

struct TKtGlyphSource;

// A glyph of a font that stands in a path: the points [First, First + Count) are the glyph's outline in ems
// (origin on the baseline, y down) mapped by Matrix. A PDF writes such a glyph once as part of an embedded
// font and places it by reference; every other target ignores it and draws the points.
struct TKtGlyphPlacement {
    std::shared_ptr<const TKtGlyphSource> Source;
    int32_t First = 0, Count = 0;
    QTransform Matrix;
};

// 64-bit mixing of a stream of words (the finaliser of SplitMix64 over a running sum), so that keys
// differing in one bit of one word land far apart: AHash is the hash so far, the result the hash with AWord.
uint64_t KtHash_MixWord(uint64_t AHash, uint64_t AWord);

//
// Copies are cheap: a copy shares the points of its original until either changes, and a translation is
// kept aside instead of moving every point, so an outline taken from a cache and moved to where it stands
// costs no copy of its points. The points a path reports are always the moved ones,
// computed exactly as if each translation had been applied when it was asked for.
class TKtPath {
public:
    explicit TKtPath(TGPFillMode AFillMode = FillModeAlternate) : FFillMode(AFillMode) {}

    int32_t GetPointCount() const { return FData ? int32_t(FData->Types.size()) : 0; }
    bool IsEmpty() const { return GetPointCount() == 0; }
    const std::vector<QPointF> &Points() const;
    const std::vector<uint8_t> &Types() const;
    TGPFillMode GetFillMode() const { return FFillMode; }
    void SetFillMode(TGPFillMode AFillMode) { FFillMode = AFillMode; }
    QPointF GetFirstPoint() const { return IsEmpty() ? QPointF() : PointAt(0); }
    QPointF GetLastPoint() const { return IsEmpty() ? QPointF() : PointAt(size_t(GetPointCount()) - 1); }

    void Reset();
    // The next point added starts a new figure.
    void StartFigure() { FNewFigure = true; }
    // Closes the current figure; the next point added starts a new one.
    void CloseFigure();
    void CloseAllFigures();

    // Points added to an open figure are joined to it by a line; after StartFigure or CloseFigure they start
    // a new figure.
    void AddLine(QPointF P1, QPointF P2);
    void AddLines(std::span<const QPointF> APoints);
    void AddBezier(QPointF P1, QPointF P2, QPointF P3, QPointF P4);
    // 1 + 3n points: a start and n segments of two control points and an end point.
    void AddBeziers(std::span<const QPointF> APoints);
    // Angles in degrees, clockwise from the +x axis with y pointing down, measured as true angles on the
    // ellipse inscribed in ARect. The sweep is limited to one turn.
    void AddArc(const QRectF &ARect, float StartAngle, float SweepAngle);
    // One closed figure of four points.
    void AddRectangle(const QRectF &ARect);
    // One closed figure of thirteen points (four Bézier quarters from the right-hand point).
    void AddEllipse(const QRectF &ARect);
    void AddPolygon(std::span<const QPointF> APoints);
    // Cardinal splines through the points, as Bézier segments.
    void AddCurve(std::span<const QPointF> APoints, float Tension = 0.5f);
    void AddClosedCurve(std::span<const QPointF> APoints, float Tension = 0.5f);
    // Appends the figures of ASrc; with bConnect its first figure continues the current open figure.
    void AddPath(const TKtPath &ASrc, bool bConnect);

    // Appends the figures of ASrc scaled by AScale about the origin and then moved by AOffset.
    void AddPathScaled(const TKtPath &ASrc, qreal AScale, QPointF AOffset);

    // Reverses the order of points and figures in place; start and close flags move to the new first and last
    // point of every figure.
    void Reverse();
    void Transform(const QTransform &AMatrix);
    void Translate(qreal Dx, qreal Dy);
    // Bounds of all points (control points included) after the optional matrix; (0, 0, 0, 0) when empty.
    QRectF GetBounds(const QTransform *AMatrix = nullptr) const;
    // The box of the outline as drawn, from the points themselves: a curve adds its control points only
    // through the extrema it really reaches, and a start point that begins no segment before the next
    // start counts for nothing, as in the QPainterPath that ToQPainterPath makes (whose boundingRect this
    // equals, without making one). (0, 0, 0, 0) when empty.
    QRectF GetTightBounds() const;

    // Replaces the path by the outline of its stroke: flat caps, miter joins (limit 10), dashes given in pen
    // widths, curves flattened to Flatness. The outline has no overlapping parts and its contours run so that
    // both fill modes give the same area.
    void Widen(qreal PenWidth, const QVector<qreal> &DashPattern, qreal Flatness);

    int32_t FigureCount() const;
    // Point index range [First, Last] of figure AIndex; false when there is no such figure.
    bool FigureRange(int32_t AIndex, int32_t &First, int32_t &Last) const;
    bool FigureIsClosed(int32_t AIndex) const;
    TKtPath Figure(int32_t AIndex) const;

    QPainterPath ToQPainterPath() const;
    // A hash of the outline's shape wherever it stands: the type bytes and every point's offset from the
    // first point. Copies share it, and so do equal outlines built apart; it is kept until the points
    // change. Fill mode is not part of it.
    uint64_t ShapeHash() const;
    // A path of the given points and type bytes as they stand (the two lists must be equally long; extra
    // entries of the longer one are dropped).
    static TKtPath FromPointsAndTypes(std::vector<QPointF> APoints, std::vector<uint8_t> ATypes,
                                      TGPFillMode AFillMode = FillModeAlternate);
    // Figures of a QPainterPath; a subpath that returns to its start point becomes a closed figure.
    static TKtPath FromQPainterPath(const QPainterPath &APath, TGPFillMode AFillMode = FillModeAlternate);

    // The glyphs whose outlines stand unchanged in the path, in the order of their points. Appending and
    // translating, scaling or otherwise transforming (without perspective) keep them; every operation
    // that changes a glyph's figures themselves (reversing, widening, re-orienting, joining a figure to
    // one) forgets them.
    std::vector<TKtGlyphPlacement> GlyphPlacements() const;
    bool HasGlyphPlacements() const { return FData && !FData->Glyphs.empty(); }
    // Marks the whole path as the outline of one glyph, under the identity.
    void SetGlyphSource(std::shared_ptr<const TKtGlyphSource> ASource);

    // Puts every figure into the turning direction of its nesting depth (outer contours one way, holes the
    // other), so the area is the same whichever fill mode is used. Figures must not cross each other.
    void OrientFiguresByNesting();

private:
    struct TData {
        std::vector<QPointF> Points;
        std::vector<uint8_t> Types;
        // The drawn box of these points (GetTightBounds), once asked for, and whether it moves with the
        // points exactly: it does when no curve reaches past its end points.
        bool bTightKnown = false;
        bool bTightMoves = false;
        bool bTightEmpty = false;
        qreal TightX0 = 0, TightY0 = 0, TightX1 = 0, TightY1 = 0;
        bool bShapeHashKnown = false;
        uint64_t ShapeHash = 0;
        std::vector<TKtGlyphPlacement> Glyphs;
    };
    // One translation kept aside (a second one moves the points): a path is then 48 bytes, and a filled
    // element with it fits a cache line, which a long song's million symbols feel in their memory. The
    // points come out the same however many are kept, as each is added in the order given.
    static constexpr int kMaxPendingMoves = 1;

    void AppendPoint(QPointF P, uint8_t AType);
    // Adds the first point of something that may continue the current figure.
    void AppendFirst(QPointF P);
    // Room for AMorePoints points to come, so a figure is added without growing the lists point by point.
    void Reserve(size_t AMorePoints);
    // Point i as reported: the shared point moved by the translations kept aside, in the order given.
    QPointF PointAt(size_t i) const {
        QPointF p = FData->Points[i];
        for (int k = 0; k < FPendingCount; ++k)
            p += FPending[size_t(k)];
        return p;
    }
    // Applies the translations kept aside, to a copy of its own when the points are shared.
    void ApplyPendingMoves() const;
    // The points to change: its own, moved, with no box known.
    TData &Own();
    void ComputeTightBounds(TData &AData) const;

    mutable std::shared_ptr<TData> FData;
    mutable std::array<QPointF, kMaxPendingMoves> FPending;
    mutable int FPendingCount = 0;
    TGPFillMode FFillMode;
    bool FNewFigure = true;
};

// No path at all is a normal value: every operation of the path helpers takes it and does nothing.
using TKtPathPtr = std::unique_ptr<TKtPath>;

inline TKtPathPtr KtPath_New(TGPFillMode AFillMode = FillModeAlternate) {
    return std::make_unique<TKtPath>(AFillMode);
}
inline TKtPathPtr KtPath_Clone(const TKtPath *APath) {
    return APath ? std::make_unique<TKtPath>(*APath) : nullptr;
}
