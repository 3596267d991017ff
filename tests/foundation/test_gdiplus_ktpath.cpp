// Figure paths: point counts and type bytes of the basic figures, reversal, appending, figure iteration,
// widening, the round trip through QPainterPath and the drawn box taken from the points.

#include "GuiAppForTests.h"

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.KtPath.h"

#include <QFile>
#include <QRawFont>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

std::vector<uint8_t> Kinds(const TKtPath &p) {
    std::vector<uint8_t> k;
    for (uint8_t t : p.Types())
        k.push_back(t);
    return k;
}

void ExpectRect(const QRectF &r, qreal x, qreal y, qreal w, qreal h, qreal eps = 1e-6) {
    EXPECT_NEAR(r.x(), x, eps);
    EXPECT_NEAR(r.y(), y, eps);
    EXPECT_NEAR(r.width(), w, eps);
    EXPECT_NEAR(r.height(), h, eps);
}

} // namespace

TEST(KtPath, RectangleIsFourPointsWithCloseFlag) {
    TKtPath p;
    p.AddRectangle(QRectF(1, 2, 10, 5));
    EXPECT_EQ(Kinds(p), (std::vector<uint8_t>{0, 1, 1, 0x81}));
    EXPECT_EQ(p.Points()[2], QPointF(11, 7));
    ExpectRect(p.GetBounds(), 1, 2, 10, 5);
}

TEST(KtPath, EllipseIsStartAndTwelveBezierPointsFromTheRight) {
    TKtPath p;
    p.AddEllipse(QRectF(0, 0, 20, 10));
    ASSERT_EQ(p.GetPointCount(), 13);
    EXPECT_EQ(p.Types()[0], PathPointTypeStart);
    EXPECT_EQ(p.Types()[12], PathPointTypeBezier | PathPointTypeCloseSubpath);
    EXPECT_EQ(p.Points()[0], QPointF(20, 5));
    // Clockwise on the page (y down): the first quarter ends at the bottom.
    EXPECT_NEAR(p.Points()[3].x(), 10, 1e-9);
    EXPECT_NEAR(p.Points()[3].y(), 10, 1e-9);
    ExpectRect(p.GetBounds(), 0, 0, 20, 10);
}

TEST(KtPath, ArcAnglesAreTrueAnglesOnTheEllipse) {
    TKtPath p;
    // 45 degrees on a 4 x 2 ellipse centred at the origin: the point on the ray y = x.
    p.AddArc(QRectF(-2, -1, 4, 2), 0, 45);
    ASSERT_EQ(p.GetPointCount(), 4);
    const QPointF end = p.Points()[3];
    EXPECT_NEAR(end.x(), end.y(), 1e-9);
    EXPECT_NEAR(end.x() * end.x() / 4 + end.y() * end.y(), 1, 1e-9);
}

TEST(KtPath, ConsecutiveAddsJoinTheOpenFigureUntilClosed) {
    TKtPath p;
    p.AddLine(QPointF(0, 0), QPointF(1, 0));
    p.AddArc(QRectF(0, 0, 2, 2), 270, 90);
    EXPECT_EQ(p.FigureCount(), 1);
    EXPECT_EQ(p.Types()[2], PathPointTypeLine); // the arc's start is joined by a line
    p.CloseFigure();
    p.AddLine(QPointF(5, 5), QPointF(6, 6));
    EXPECT_EQ(p.FigureCount(), 2);
}

TEST(KtPath, ReverseMovesStartAndCloseFlagsAndReversesFigureOrder) {
    TKtPath p;
    p.AddRectangle(QRectF(0, 0, 1, 1));
    p.AddLine(QPointF(5, 5), QPointF(6, 5));
    p.AddBezier(QPointF(6, 5), QPointF(7, 5), QPointF(7, 6), QPointF(8, 6));
    p.Reverse();
    EXPECT_EQ(Kinds(p), (std::vector<uint8_t>{0, 3, 3, 3, 1, 1, 0, 1, 1, 0x81}));
    EXPECT_EQ(p.Points()[0], QPointF(8, 6));
    EXPECT_EQ(p.Points()[6], QPointF(0, 1));
    EXPECT_EQ(p.Points()[9], QPointF(0, 0));
}

TEST(KtPath, AddPathConnectsOnlyAnOpenFigure) {
    TKtPath line;
    line.AddLine(QPointF(2, 0), QPointF(3, 0));
    TKtPath open;
    open.AddLine(QPointF(0, 0), QPointF(1, 0));
    open.AddPath(line, true);
    EXPECT_EQ(open.FigureCount(), 1);
    TKtPath closed;
    closed.AddRectangle(QRectF(0, 0, 1, 1));
    closed.AddPath(line, true);
    EXPECT_EQ(closed.FigureCount(), 2);
    TKtPath notConnected;
    notConnected.AddLine(QPointF(0, 0), QPointF(1, 0));
    notConnected.AddPath(line, false);
    EXPECT_EQ(notConnected.FigureCount(), 2);
}

TEST(KtPath, FiguresAreIteratedByStartPoints) {
    TKtPath p;
    p.AddRectangle(QRectF(0, 0, 1, 1));
    p.AddEllipse(QRectF(5, 5, 2, 2));
    ASSERT_EQ(p.FigureCount(), 2);
    const TKtPath second = p.Figure(1);
    EXPECT_EQ(second.GetPointCount(), 13);
    EXPECT_TRUE(p.FigureIsClosed(1));
    EXPECT_TRUE(p.Figure(2).IsEmpty());
}

TEST(KtPath, CardinalCurvesPassThroughTheirPoints) {
    const QPointF pts[3] = {{0, 0}, {10, 10}, {20, 0}};
    TKtPath open;
    open.AddCurve(pts);
    ASSERT_EQ(open.GetPointCount(), 7);
    EXPECT_EQ(open.Points()[3], pts[1]);
    EXPECT_EQ(open.Points()[6], pts[2]);
    // The tangent at the middle point is parallel to the chord of its neighbours (horizontal here).
    EXPECT_NEAR(open.Points()[2].y(), 10, 1e-9);
    EXPECT_NEAR(open.Points()[4].y(), 10, 1e-9);
    TKtPath closed;
    closed.AddClosedCurve(pts);
    EXPECT_EQ(closed.GetPointCount(), 10);
    EXPECT_TRUE(closed.FigureIsClosed(0));
}

TEST(KtPath, QPainterPathRoundTripKeepsFiguresAndCloseFlags) {
    TKtPath p;
    p.AddRectangle(QRectF(0, 0, 4, 4));
    p.AddEllipse(QRectF(1, 1, 2, 2));
    p.AddLine(QPointF(10, 10), QPointF(12, 10));
    const TKtPath back = TKtPath::FromQPainterPath(p.ToQPainterPath());
    EXPECT_EQ(back.Types(), p.Types());
    EXPECT_EQ(back.Points(), p.Points());
}

TEST(KtPath, FillModeDecidesWhetherAnInnerFigureIsAHole) {
    TKtPath p;
    p.AddRectangle(QRectF(0, 0, 10, 10));
    p.AddRectangle(QRectF(2, 2, 6, 6)); // same turning direction as the outer one
    EXPECT_FALSE(p.ToQPainterPath().contains(QPointF(5, 5)));
    p.SetFillMode(FillModeWinding);
    EXPECT_TRUE(p.ToQPainterPath().contains(QPointF(5, 5)));
}

TEST(KtPath, WidenedOutlineIsTheSameAreaInBothFillModes) {
    TKtPath ring;
    ring.AddEllipse(QRectF(0, 0, 10, 10));
    ring.Widen(1, {}, 0.01);
    ExpectRect(ring.GetBounds(), -0.5, -0.5, 11, 11, 0.05);
    EXPECT_EQ(ring.FigureCount(), 2);
    for (TGPFillMode mode : {FillModeAlternate, FillModeWinding}) {
        ring.SetFillMode(mode);
        const QPainterPath q = ring.ToQPainterPath();
        EXPECT_FALSE(q.contains(QPointF(5, 5))) << mode;
        EXPECT_TRUE(q.contains(QPointF(10, 5))) << mode;
    }
}

TEST(KtPath, WidenFollowsTheDashPatternInPenWidths) {
    TKtPath line;
    line.AddLine(QPointF(0, 0), QPointF(10, 0));
    line.Widen(0.5, {4, 2}, 0.05); // dashes 2 long, gaps 1: at 0, 3, 6, 9
    EXPECT_EQ(line.FigureCount(), 4);
    ExpectRect(line.GetBounds(), 0, -0.25, 10, 0.5, 1e-3);
}

// The drawn box from the points is the box of the QPainterPath the path draws as: curves that bulge past
// their end points, curves whose control points stick out further than the curve, a lone start point
// that the next start replaces, a lone start point at the end, and a curve after a closed figure.
TEST(KtPath, TightBoundsAreTheBoxOfTheDrawnPath) {
    const auto Build = [](std::vector<QPointF> APoints, std::vector<uint8_t> ATypes) {
        return TKtPath::FromPointsAndTypes(std::move(APoints), std::move(ATypes));
    };
    const struct {
        const char *What;
        TKtPath Path;
        QRectF Box;
    } cases[] = {
        {"a curve bulging up to y = -7.5", Build({{0, 0}, {0, -10}, {10, -10}, {10, 0}}, {0, 3, 3, 3}),
         QRectF(0, -7.5, 10, 7.5)},
        {"an S curve turning past both ends in x", Build({{0, 0}, {12, 1}, {-2, 2}, {10, 3}}, {0, 3, 3, 3}),
         QRect()},
        {"a lone start point replaced by the next start", Build({{-50, -50}, {0, 0}, {4, 2}}, {0, 0, 1}),
         QRectF(0, 0, 4, 2)},
        {"a lone start point at the end", Build({{0, 0}, {4, 2}, {-3, 9}}, {0, 1, 0}), QRectF(-3, 0, 7, 9)},
        {"a curve leaving a closed figure from its start",
         Build({{0, 0}, {4, 0}, {4, 4}, {0, -8}, {4, -8}, {4, 0}}, {0, 1, 0x81, 3, 3, 3}), QRect()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const QRectF Drawn = c.Path.ToQPainterPath().boundingRect();
        if (!c.Box.isNull()) ExpectRect(Drawn, c.Box.x(), c.Box.y(), c.Box.width(), c.Box.height());
        const QRectF B = c.Path.GetTightBounds();
        ExpectRect(B, Drawn.x(), Drawn.y(), Drawn.width(), Drawn.height(), 1e-9);
    }
    ExpectRect(TKtPath().GetTightBounds(), 0, 0, 0, 0);
}

// Every glyph of the core music font, at a note's size in millimetres and at a large size: the box from
// the points is the box of the drawn outline within 0.001 mm.
TEST(KtPath, TightBoundsOfEveryCoreFontGlyphMatchTheDrawnBox) {
    ASSERT_TRUE(EnsureGuiApplication());
    QFile File(QStringLiteral(":/CoreTTF"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Data = File.readAll();
    for (const qreal Size : {4.2, 60.0}) {
        const QRawFont Font(Data, Size, QFont::PreferNoHinting);
        ASSERT_TRUE(Font.isValid());
        const QByteArray Maxp = Font.fontTable("maxp");
        ASSERT_GE(Maxp.size(), 6);
        const quint16 Glyphs = qFromBigEndian<quint16>(Maxp.constData() + 4);
        ASSERT_GT(Glyphs, 100);
        int Outlines = 0;
        for (quint32 g = 0; g < Glyphs; ++g) {
            const TKtPath P = TKtPath::FromQPainterPath(Font.pathForGlyph(g), FillModeWinding);
            if (P.IsEmpty()) continue;
            ++Outlines;
            const QRectF Drawn = P.ToQPainterPath().boundingRect();
            const QRectF B = P.GetTightBounds();
            EXPECT_NEAR(B.left(), Drawn.left(), 1e-3) << "glyph " << g;
            EXPECT_NEAR(B.top(), Drawn.top(), 1e-3) << "glyph " << g;
            EXPECT_NEAR(B.right(), Drawn.right(), 1e-3) << "glyph " << g;
            EXPECT_NEAR(B.bottom(), Drawn.bottom(), 1e-3) << "glyph " << g;
        }
        EXPECT_GT(Outlines, 100);
    }
}

// Copies share their points and moves are kept aside: whatever the order of copying, moving (more
// often than the moves kept aside) and changing, every path reports the points, box and drawn box it
// would have with each move applied on the spot, and no change reaches another copy.
TEST(KtPath, CopiesAndMovesKeptAsideBehaveAsPlainValues) {
    TKtPath Base;
    Base.AddEllipse(QRectF(0.1, 0.2, 3.3, 2.7));
    Base.AddBezier({5, 5}, {9, -4}, {11, 12}, {14, 5});
    const std::vector<QPointF> BasePoints = Base.Points();
    const QPointF Moves[] = {{0.3, -1.7}, {12.25, 0.01}, {-3.5, 8}, {1e-3, 2.5}, {7, -7}};
    // The same moves applied one by one to a path of its own points.
    const auto Eager = [&](int ACount) {
        std::vector<QPointF> P = BasePoints;
        for (int k = 0; k < ACount; ++k)
            for (QPointF &p : P)
                p += Moves[k];
        return TKtPath::FromPointsAndTypes(P, Base.Types());
    };
    for (int Count = 0; Count <= 5; ++Count) {
        SCOPED_TRACE(Count);
        TKtPath Moved = Base;
        for (int k = 0; k < Count; ++k)
            Moved.Translate(Moves[k].x(), Moves[k].y());
        const TKtPath Expected = Eager(Count);
        EXPECT_EQ(Moved.GetTightBounds(), Expected.GetTightBounds());
        EXPECT_EQ(Moved.GetBounds(), Expected.GetBounds());
        EXPECT_EQ(Moved.ToQPainterPath(), Expected.ToQPainterPath());
        EXPECT_EQ(Moved.Points(), Expected.Points());
        // Changing the moved copy leaves the original as it was, and the other way round.
        TKtPath Copy = Moved;
        Moved.AddLine({-50, -50}, {-40, -60});
        EXPECT_EQ(Copy.Points(), Expected.Points());
        EXPECT_EQ(Copy.GetTightBounds(), Expected.GetTightBounds());
        EXPECT_EQ(Base.Points(), BasePoints);
        Copy.Translate(1, 1);
        EXPECT_EQ(Moved.GetPointCount(), Expected.GetPointCount() + 2);
        EXPECT_EQ(Moved.GetLastPoint(), QPointF(-40, -60));
    }
    // A path appended to an empty one shares it; appended to itself it doubles.
    TKtPath Empty;
    Empty.AddPath(Base, false);
    EXPECT_EQ(Empty.Points(), BasePoints);
    Empty.AddPath(Empty, false);
    EXPECT_EQ(Empty.GetPointCount(), 2 * Base.GetPointCount());
    EXPECT_EQ(Base.Points(), BasePoints);
}

// A glyph's place in a path follows its points through appending, moving and transforming, and is
// forgotten by whatever changes the glyph's figures themselves.
TEST(KtPath, GlyphPlacementsFollowTheirPointsOrAreForgotten) {
    // An open figure, so that a later point can join it.
    TKtPath Glyph;
    const QPointF Open[3] = {{0, 0}, {1, 0}, {1, -1}};
    Glyph.AddLines(Open);
    Glyph.SetGlyphSource(std::make_shared<TKtGlyphSource>());
    struct Row {
        const char *Name;
        std::function<void(TKtPath &)> Change;
        bool bKept;
    } Rows[] = {
        {"nothing", [](TKtPath &) {}, true},
        {"moved", [](TKtPath &P) { P.Translate(1, 2), P.Translate(3, 4); }, true},
        {"transformed", [](TKtPath &P) { P.Transform(QTransform().rotate(30).scale(2, 3)); }, true},
        {"appended to", [](TKtPath &P) { P.AddRectangle(QRectF(0, 0, 1, 1)); }, true},
        {"appended",
         [](TKtPath &P) {
             TKtPath Q;
             Q.AddEllipse(QRectF(0, 0, 1, 1));
             Q.AddPath(P, false);
             P = Q;
         },
         true},
        {"reversed", [](TKtPath &P) { P.Reverse(); }, false},
        {"re-oriented", [](TKtPath &P) { P.OrientFiguresByNesting(); }, false},
        {"joined", [](TKtPath &P) { P.AddLine(QPointF(5, 5), QPointF(6, 6)); }, false},
        {"in perspective", [](TKtPath &P) { P.Transform(QTransform(1, 0, 0.001, 0, 1, 0, 0, 0, 1)); }, false},
    };
    for (const Row &R : Rows) {
        TKtPath P;
        P.AddRectangle(QRectF(5, 5, 1, 1));
        P.AddPathScaled(Glyph, 2, QPointF(10, 20));
        R.Change(P);
        const std::vector<TKtGlyphPlacement> G = P.GlyphPlacements();
        ASSERT_EQ(G.size(), R.bKept ? 1u : 0u) << R.Name;
        if (!R.bKept) continue;
        ASSERT_EQ(G[0].Count, 3) << R.Name;
        for (int k = 0; k < 3; ++k) {
            const QPointF Want = P.Points()[size_t(G[0].First + k)];
            const QPointF Got = G[0].Matrix.map(Open[k]);
            EXPECT_NEAR(Got.x(), Want.x(), 1e-9) << R.Name << " " << k;
            EXPECT_NEAR(Got.y(), Want.y(), 1e-9) << R.Name << " " << k;
        }
    }
}
