// A page drawn as the score view draws it, its outlines copied from the display's picture cache, against the
// same page filled exactly. Correct output: every pixel within a quarter of full coverage of the exact one
// (a picture stands for its outline moved by at most 1/8 pixel in x and y, which changes a pixel's coverage
// by at most 15/64), and pixels that no edge comes near exactly the same.

#include "EngineQueryTest.h"

#include "MyUtils.GDIPlus.OutlineCache.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

class OutlineCacheDrawTest : public EngineQueryTest {};

// Page 0 of AModel at APixelsPerMm on white, its corner at AOrigin (mm), with the screen aids as the view
// draws them or without as on paper.
QImage DrawPage(TVek4SimpleBuffer &AModel, float APixelsPerMm, QPointF AOrigin, TKtOutlineCache *ACache,
                bool bScreenAids = true) {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    QImage Image(int(std::ceil((Paper.Width + AOrigin.x()) * APixelsPerMm)),
                 int(std::ceil((Paper.Height + AOrigin.y()) * APixelsPerMm)),
                 QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    TKtGraphics g(&Painter);
    g.SetDpi(APixelsPerMm * 25.4, APixelsPerMm * 25.4);
    g.SetOutlineCache(ACache);
    TVek4DestGraphicsScope Scope(&g, true);
    g.TranslateTransform(AOrigin.x(), AOrigin.y());
    TrecVek4DrawOptions Options;
    Options.SetToDefault();
    AModel.Draw_AllSymbolsToPage_3(&g, 0, Options);
    if (bScreenAids) AModel.Draw_AuxInfo_3(&g, 0);
    return Image;
}

int ChannelDifference(QRgb A, QRgb B) {
    return std::max(
        {std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
}

// No edge near: the pixel and its eight neighbours have one colour.
bool IsUniformAround(const QImage &AImage, int X, int Y) {
    const QRgb c = AImage.pixel(X, Y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (AImage.valid(X + dx, Y + dy) && AImage.pixel(X + dx, Y + dy) != c) return false;
    return true;
}

} // namespace

TEST_F(OutlineCacheDrawTest, APageFromPicturesMatchesTheExactFillWithinAntiAliasing) {
    TBuiltScore s(EngineFixtureText("lyrics_place.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_GE(M.GetPagesCount(), 1);
    struct Zoom {
        float PixelsPerMm;
        QPointF Origin;
    };
    // 100 % on a 96 dpi screen and a zoom in, both scrolled to no whole pixel.
    const Zoom zooms[] = {{96 / 25.4f, QPointF(0.13, 0.29)}, {96 / 25.4f * 1.75f, QPointF(0.41, 0.07)}};
    for (const Zoom &z : zooms) {
        TKtOutlineCache cache;
        const QImage exact = DrawPage(M, z.PixelsPerMm, z.Origin, nullptr);
        const QImage cached = DrawPage(M, z.PixelsPerMm, z.Origin, &cache);
        EXPECT_GT(cache.Count(), 10u) << z.PixelsPerMm;
        // The same outlines drawn again come from the same pictures.
        const size_t pictures = cache.Count();
        EXPECT_EQ(DrawPage(M, z.PixelsPerMm, z.Origin, &cache), cached) << z.PixelsPerMm;
        EXPECT_EQ(cache.Count(), pictures) << z.PixelsPerMm;

        int worstEdge = 0, worstElsewhere = 0, ink = 0;
        for (int y = 0; y < exact.height(); ++y)
            for (int x = 0; x < exact.width(); ++x) {
                const int d = ChannelDifference(exact.pixel(x, y), cached.pixel(x, y));
                if (qGray(exact.pixel(x, y)) < 100) ++ink;
                if (IsUniformAround(exact, x, y))
                    worstElsewhere = std::max(worstElsewhere, d);
                else
                    worstEdge = std::max(worstEdge, d);
            }
        EXPECT_GT(ink, 200) << z.PixelsPerMm;
        EXPECT_LE(worstEdge, 64) << z.PixelsPerMm;
        EXPECT_EQ(worstElsewhere, 0) << z.PixelsPerMm;
    }
}

TEST_F(OutlineCacheDrawTest, ExportedPagePicturesAreFilledExactly) {
    TBuiltScore s(EngineFixtureText("lyrics_place.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    const float ppm = 96 / 25.4f * 1.3f;
    const QImage exported = M.Draw_PageToImage(0, ppm);
    References().AuxInfo.SetVisibleToNone();
    TKtOutlineCache cache;
    const QImage exact = DrawPage(M, ppm, QPointF(), nullptr, false);
    // At this zoom pictures would show: the same page from them is another image.
    ASSERT_NE(DrawPage(M, ppm, QPointF(), &cache, false), exact);
    EXPECT_EQ(exported, exact);
}
