// The path factory and path operations, and drawings on an offscreen image checked by their geometry.

#include "GuiAppForTests.h"
#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace TKtGDIPlusPath;

namespace {

// The tolerance is absolute and applies to each of the four values on its own. Callers that
// measure widened outlines pass 1e-4, since those are less exact than plain corner coordinates.
void ExpectRect(const QRectF &r, qreal x, qreal y, qreal w, qreal h, qreal eps = 1e-5) {
    EXPECT_NEAR(r.x(), x, eps);
    EXPECT_NEAR(r.y(), y, eps);
    EXPECT_NEAR(r.width(), w, eps);
    EXPECT_NEAR(r.height(), h, eps);
}

} // namespace

TEST(GDIPlusPath, FramesAreOuterOutlinePlusReversedInnerOutline) {
    // The thickness is centred on the rectangle's edge, so 2 puts 1 on either side: the outer
    // outline runs from -1 to 11, 12 wide, and the inner one from 1 to 9, 8 wide.
    const TKtPathPtr frame = CreateRectWithThickness(QRectF(0, 0, 10, 10), 2);
    ASSERT_EQ(frame->FigureCount(), 2);
    ExpectRect(frame->Figure(0).GetBounds(), -1, -1, 12, 12);
    ExpectRect(frame->Figure(1).GetBounds(), 1, 1, 8, 8);
    EXPECT_TRUE(frame->FigureIsClosed(1));
    // A band in either fill mode: the centre is a hole, the band is filled.
    for (TGPFillMode mode : {FillModeAlternate, FillModeWinding}) {
        // Reversing the inner outline makes the hole independent of the mode. At the centre the
        // two windings cancel to zero and the even-odd count is 2, while (0, 5) lies between -1
        // and 1, inside the outer outline alone.
        frame->SetFillMode(mode);
        EXPECT_FALSE(frame->ToQPainterPath().contains(QPointF(5, 5))) << mode;
        EXPECT_TRUE(frame->ToQPainterPath().contains(QPointF(0, 5))) << mode;
    }
    // Centre 5 and radius 4 span 1 to 9. Half the thickness moves the outer circle to 0.5 and 9.5,
    // and the inner one to 1.5 and 8.5.
    const TKtPathPtr ring = CreateCircleWithThickness(QPointF(5, 5), 4, 1);
    ExpectRect(ring->Figure(0).GetBounds(), 0.5, 0.5, 9, 9);
    ExpectRect(ring->Figure(1).GetBounds(), 1.5, 1.5, 7, 7);
}

TEST(GDIPlusPath, FrameTypes) {
    const QRectF r(0, 0, 20, 10);
    struct Case {
        // Types 1 to 5 are curved. Types 4 and 5 are closed ellipses of one start point plus four
        // curves of three points, 13 in all; type 5 takes the short side as its diameter and
        // centres it, hence x = (20 - 10) / 2 = 5.
        int32_t Type;
        int32_t Points;
        QRectF Bounds;
    };
    // Rounded rectangles: four quarter arcs joined by lines, 16 points.
    const Case cases[] = {{0, 4, r},  {1, 16, r}, {2, 16, r},
                          {3, 16, r}, {4, 13, r}, {5, 13, QRectF(5, 0, 10, 10)}};
    for (const Case &c : cases) {
        const TKtPathPtr p = CreateRoundedRectWithoutThickness(r, c.Type);
        ASSERT_TRUE(p) << c.Type;
        EXPECT_EQ(p->GetPointCount(), c.Points) << c.Type;
        ExpectRect(p->GetBounds(), c.Bounds.x(), c.Bounds.y(), c.Bounds.width(), c.Bounds.height());
    }
    // Types run from 0 to 5, and a number outside them yields a null path instead of a default
    // shape, with or without a thickness.
    EXPECT_FALSE(CreateRoundedRectWithoutThickness(r, 6));
    EXPECT_FALSE(CreateRoundedRectWithThickness(r, 1.0f, -1));
    // Type 2: radius 0.25 x 10; the top edge runs between the two corner arcs.
    const TKtPathPtr t2 = CreateRoundedRectWithoutThickness(r, 2);
    // Points 0 to 3 are the first corner arc, so index 3 is its end and index 4 the start of the
    // next arc, at 20 - 2.5 = 17.5.
    EXPECT_EQ(t2->Points()[3], QPointF(2.5, 0));
    EXPECT_EQ(t2->Points()[4], QPointF(17.5, 0));
    EXPECT_EQ(CreateRoundedRect(r, 0)->GetPointCount(), 4);
    EXPECT_EQ(CreateRoundedRectWithThickness(r, 0.5f, 3)->FigureCount(), 2);
}

TEST(GDIPlusPath, PathAddCopiesIntoNoPathAndIgnoresEmptySources) {
    TKtPathPtr dst;
    TKtPathPtr src = CreateRect(QRectF(0, 0, 1, 1));
    // A null destination is replaced by a new path that owns its points, which is why moving the
    // source afterwards leaves the destination's bounds at the origin.
    PathAdd(dst, src.get(), false, false);
    ASSERT_TRUE(dst);
    EXPECT_EQ(dst->GetFillMode(), FillModeWinding);
    PathTranslate(src.get(), 5, 5);
    ExpectRect(dst->GetBounds(), 0, 0, 1, 1);
    const TKtPath empty;
    // The last argument asks for the alternate mode, but it takes effect only when something is
    // added. An empty or null source must leave both the mode and the points as they were.
    PathAdd(dst, &empty, false, true);
    PathAdd(dst, nullptr, false, true);
    EXPECT_EQ(dst->GetFillMode(), FillModeWinding);
    EXPECT_EQ(dst->GetPointCount(), 4);
    PathAdd(dst, src.get(), false, true);
    EXPECT_EQ(dst->FigureCount(), 2);
    EXPECT_EQ(dst->GetFillMode(), FillModeAlternate);
}

TEST(GDIPlusPath, MovesScalesShearsAndMirrors) {
    TKtPathPtr p = KtPath_New();
    // The y axis points down, so the end at -5 is above the baseline. The slant moves each point
    // by -y x tan(angle): the point at y = 0 stays and the upper one moves right by about 0.999.
    p->AddLine(QPointF(0, 0), QPointF(0, -5));
    PathItalic(p.get(), 11.3f);
    EXPECT_EQ(p->Points()[0], QPointF(0, 0));
    EXPECT_NEAR(p->Points()[1].x(), 5 * std::tan(11.3 * M_PI / 180), 1e-6);
    EXPECT_NEAR(p->Points()[1].x(), 0.999, 1e-3);
    // Mirroring about the vertical line x = 2 maps x to 2 x 2 - x, so the first point goes from 0
    // to 4.
    PathMirrorY(p.get(), 2);
    EXPECT_NEAR(p->Points()[0].x(), 4, 1e-9);
    PathRotate(p.get(), 90); // clockwise on the page: (4, 0) goes to (0, 4)
    EXPECT_NEAR(p->Points()[0].x(), 0, 1e-9);
    EXPECT_NEAR(p->Points()[0].y(), 4, 1e-9);
    TGPRectF bounds(0, 0, 2, 2);
    TKtPathPtr r = CreateRect(bounds);
    // The bounds are passed in and updated along with the path, which spares callers a new
    // measurement. About (1, 1), the left edge becomes 1 - 1 x 2 = -1 and the top 1 - 1 x 3 = -2.
    PathScaleAt_WithBounds(r.get(), 2, 3, QPointF(1, 1), bounds);
    ExpectRect(r->GetBounds(), -1, -2, 4, 6);
    EXPECT_EQ(bounds, r->GetBounds());
    PathTranslate_WithBounds(r.get(), QPointF(1, 2), bounds);
    EXPECT_EQ(bounds, r->GetBounds());
    QTransform rot;
    rot.rotate(45);
    // The corner (0, 2) turns to x = -sqrt(2) and (2, 2) to y = 2 x sqrt(2), which gives the left
    // edge and the height of the new box.
    ExpectRect(GetNewBoundsAfterTransform(QRectF(0, 0, 2, 2), &rot), -std::sqrt(2.0), 0, 2 * std::sqrt(2.0),
               2 * std::sqrt(2.0));
    // A rectangle without width gives an all-zero result, not the box of the rotated line.
    ExpectRect(GetNewBoundsAfterTransform(QRectF(1, 1, 0, 2), &rot), 0, 0, 0, 0);
    // No path at all is accepted everywhere.
    PathTranslate(nullptr, 1, 1);
    PathWiden_Solid(nullptr, 1);
    EXPECT_TRUE(PathIsEmpty(nullptr));
}

TEST(GDIPlusPath, SubPathsByIndex) {
    TKtPathPtr p = CreateRectWithThickness(QRectF(0, 0, 4, 4), 1);
    // Figure 1 is the inner outline, 0.5 in from every side, so 4 - 2 x 0.5 = 3 wide. Indexes
    // outside 0 and 1 return null.
    const TKtPathPtr inner = GetSubPath(p.get(), 1);
    ASSERT_TRUE(inner);
    ExpectRect(inner->GetBounds(), 0.5, 0.5, 3, 3);
    EXPECT_FALSE(GetSubPath(p.get(), 2));
    EXPECT_FALSE(GetSubPath(p.get(), -1));
}

TEST(GDIPlusPath, WidenedBandsAreThePenWidthWide) {
    struct Case {
        float Width;
    };
    for (float w : {0.2f, 1.0f, 2.5f}) {
        TKtPathPtr line = KtPath_New();
        line->AddLine(QPointF(0, 0), QPointF(10, 0));
        // Widening replaces the line by the outline of its stroke. The ends are flat: the box
        // still runs from 0 to 10 in x and grows only across the line, by half the width on each
        // side.
        PathWiden_Solid(line.get(), w);
        ExpectRect(line->GetBounds(), 0, -w / 2, 10, w, 1e-4);
    }
    // Dashes and gaps in page millimetres: 1.2 on, 0.9 off over 10 mm gives five dashes.
    TKtPathPtr dashed = KtPath_New();
    dashed->AddLine(QPointF(0, 0), QPointF(10, 0));
    // Dashes start every 1.2 + 0.9 = 2.1 mm, at 0, 2.1, 4.2, 6.3 and 8.4. A sixth would start at
    // 10.5, past the end.
    TKtGraphics g(600, 600);
    PathWiden_Dashed(dashed.get(), 0.2f, &g, 1.2f, 0.9f);
    EXPECT_EQ(dashed->FigureCount(), 5);
    ExpectRect(dashed->Figure(1).GetBounds(), 2.1, -0.1, 1.2, 0.2, 1e-4);
}

TEST(GDIPlusDrawing, OffscreenDrawingLandsWhereTheWorldTransformPutsIt) {
    ASSERT_TRUE(EnsureGuiApplication());
    QImage img(200, 200, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    TKtGraphics g(&painter);
    g.SetDpi(254, 254); // 10 pixels per millimetre
    Graphics_SetupForScore(&g, 1);
    g.TranslateTransform(2, 3);
    QStringList rec;
    g.SetRecorder(&rec);
    const TKtPathPtr frame = CreateRoundedRectWithThickness(QRectF(0, 0, 10, 6), 0.4f, 2);
    PathFill(&g, frame.get(), 0xFF000000u);
    PathFill_Rectangle(&g, QRectF(12, 12, 2, 2), 0xFFFF0000u);
    painter.end();
    ASSERT_EQ(rec.size(), 2);
    // The recorder notes coordinates before the world transform, so the offset (2, 3) is absent.
    // The two outlines have 16 points each, and -0.2 is half the thickness of 0.4.
    EXPECT_TRUE(rec[0].startsWith("FillPath #FF000000 points=32 (-0.200,-0.200,10.400,6.400)"))
        << rec[0].toStdString();
    // The red square spans (14, 15) to (16, 17) mm on the page: pixels 140..160 and 150..170.
    EXPECT_EQ(img.pixel(150, 160), 0xFFFF0000u);
    EXPECT_EQ(img.pixel(135, 160), 0xFFFFFFFFu);
    // The frame's band is painted, its inside is not.
    EXPECT_EQ(img.pixel(20, 60), 0xFF000000u);
    // Pixel (70, 60) is (7, 6) mm on the page, which is (5, 3) in the frame's own coordinates, its
    // centre.
    EXPECT_EQ(img.pixel(70, 60), 0xFFFFFFFFu);
}

TEST(GDIPlusDrawing, GridHasNoLineOnTheFarEdgesAndMarksLargeLines) {
    TKtGraphics g(96, 96);
    Graphics_SetupForScore(&g, 1);
    QStringList rec;
    g.SetRecorder(&rec);
    TKtGDIPlusDrawing::DrawGrid(&g, QRectF(0, 0, 10, 5), 1, 4, false);
    // x = 0..9 and y = 0..4: 15 lines; large ones at x = 0, 4, 8 and y = 0, 4.
    ASSERT_EQ(rec.size(), 15);
    EXPECT_EQ(rec.filter("#FF808080").size(), 5);
    EXPECT_EQ(rec.filter("#FFE0E0E0").size(), 10);
    // Vertical lines come first, so entry 0 is the one at x = 0. Width 0 is a hairline at every
    // scale.
    EXPECT_TRUE(rec[0].contains("w=0.000 (0.000,0.000)-(0.000,5.000)"));
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
    rec.clear();
    TKtGDIPlusDrawing::DrawGrid(&g, QRectF(0, 0, 2, 2), 1, 2, true);
    EXPECT_TRUE(rec[0].contains("#40808080"));
}

TEST(GDIPlusDrawing, DashPatternsAreInPageMillimetres) {
    TKtGraphics g(600, 600);
    Graphics_SetupForScore(&g, 1);
    QStringList rec;
    g.SetRecorder(&rec);
    TKtGDIPlusDrawing::DrawRectangle_Dashed(&g, QRectF(0, 0, 5, 5), 0xFF000000u, 0.5f);
    const TKtPathPtr p = CreateRect(QRectF(0, 0, 5, 5));
    // Dash lengths are recorded as multiples of the pen width: 1.2 / 0.5 = 2.4 and 0.9 / 0.5 =
    // 1.8.
    PathStroke_Dashed(&g, p.get(), 0xFF000000u, 0.5f, 1.2f, 0.9f);
    TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(&g, QRectF(0, 0, 5, 5), 0xFF000000u);
    ASSERT_EQ(rec.size(), 3);
    EXPECT_TRUE(rec[0].contains("w=0.500 dash=4.000/2.000")) << rec[0].toStdString();
    EXPECT_TRUE(rec[1].contains("w=0.500 dash=2.400/1.800")) << rec[1].toStdString();
    EXPECT_TRUE(rec[2].contains("w=0.000 dash=3.000/3.000")) << rec[2].toStdString();
}

TEST(GDIPlusDrawing, DeviceUnitFillsIgnoreTheWorldTransformAndRestoreTheState) {
    TKtGraphics g(254, 254);
    Graphics_SetupForScore(&g, 2);
    g.TranslateTransform(1, 1);
    QStringList rec;
    g.SetRecorder(&rec);
    TKtGDIPlusDrawing::FillRect_WorldUnit(&g, QRectF(0, 0, 1, 1), 0xFF00FF00u);
    ASSERT_EQ(rec.size(), 1);
    // (0 + 1) mm x 2 x 10 px/mm = 20 px, 1 mm = 20 px.
    EXPECT_TRUE(rec[0].contains("(20.000,20.000,20.000,20.000)")) << rec[0].toStdString();
    // The fill is issued in pixels, so unit, scale and transform must be back afterwards, or
    // everything drawn next would land at the wrong size and place.
    EXPECT_EQ(g.GetPageUnit(), UnitMillimeter);
    EXPECT_EQ(g.GetPageScale(), 2);
    EXPECT_FALSE(g.GetTransform().isIdentity());
}
