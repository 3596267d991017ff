// The display's picture cache of filled outlines: which fills share a picture, which fall back to the exact
// fill, and that a surface with a cache records and draws where the exact fill would.

#include "GuiAppForTests.h"
#include "MyUtils.GDIPlus.OutlineCache.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr TGPColor kInk = 0xFF102030u;

// A digit-like outline with curves and a hole, built at the origin as outlines of glyphs are.
TKtPath Glyph() {
    TKtPath p(FillModeAlternate);
    p.AddEllipse(QRectF(0, 0, 9.3, 13.7));
    p.AddRectangle(QRectF(2.6, 3.1, 3.3, 6.2));
    return p;
}

// The glyph moved to (AX, AY) the way a glyph is taken from a cache: a copy sharing its points, with the
// translation kept aside. Its first point lies at (AX + 9.3, AY + 6.85).
TKtPath GlyphAt(qreal AX, qreal AY) {
    static const TKtPath Shared = Glyph();
    TKtPath p = Shared;
    p.Translate(AX, AY);
    return p;
}

QImage Blank(QSize ASize = QSize(120, 80)) {
    QImage img(ASize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

// Runs ADraw on a surface over AImage, with or without a cache.
void DrawOn(QImage &AImage, TKtOutlineCache *ACache, const std::function<void(TKtGraphics &)> &ADraw) {
    // The surface and the painter are both destroyed on return, so painting has ended before a
    // caller reads the image. Smoothing and cache are set before ADraw runs, which lets a case
    // override them.
    QPainter painter(&AImage);
    TKtGraphics g(&painter);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetOutlineCache(ACache);
    ADraw(g);
}

// The loops run over the size of A, so B must be at least as large. One differing pixel is enough
// to raise the result.
int MaxChannelDifference(const QImage &A, const QImage &B) {
    int d = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            d = std::max({d, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return d;
}

class OutlineCacheTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture.
    static void SetUpTestSuite() { ASSERT_TRUE(EnsureGuiApplication()); }
};

} // namespace

TEST_F(OutlineCacheTest, FillsShareAPictureOnlyForTheSameShapeScalePhaseAndColour) {
    struct Case {
        const char *Name;
        // The second fill, after the glyph at (10.3, 20.6) in kInk at scale 1: its first point at
        // (19.6, 27.45) rounds to the quarter-pixel phase (1/2, 1/2).
        std::function<void(TKtGraphics &)> Second;
        // Pictures in the cache after both fills: 1 if the second reused the first one's picture,
        // 2 if it needed its own.
        size_t Pictures;
    };
    const QBrush Ink = KtSolidBrush(kInk);
    // Phases follow from the first point. At (40.32, 20.59) it lies at (49.62, 27.44), and both
    // fractions still round to 1/2. At 40.8 its x is 50.1, which rounds to phase 0 and needs a
    // second picture.
    const Case cases[] = {
        {"moved by whole pixels", [&](TKtGraphics &g) { g.FillPath(Ink, GlyphAt(47.3, 31.6)); }, 1},
        {"built again apart, moved by whole pixels",
         [&](TKtGraphics &g) {
             // This path shares no points with the first glyph, so a match has to come from equal
             // contents and not from shared storage.
             TKtPath p = Glyph();
             p.Translate(30.3, 25.6);
             g.FillPath(Ink, p);
         },
         1},
        {"moved by the world transform",
         [&](TKtGraphics &g) {
             // The path itself is where the first one was; only the surface moves it, by whole
             // pixels, so the phase must be taken after the transform.
             g.TranslateTransform(30, -4);
             g.FillPath(Ink, GlyphAt(10.3, 20.6));
         },
         1},
        {"moved within the same quarter pixel",
         [&](TKtGraphics &g) { g.FillPath(Ink, GlyphAt(40.32, 20.59)); }, 1},
        {"moved by half a pixel", [&](TKtGraphics &g) { g.FillPath(Ink, GlyphAt(40.8, 20.6)); }, 2},
        {"another colour",
         [&](TKtGraphics &g) { g.FillPath(KtSolidBrush(0xFFC00000u), GlyphAt(40.3, 20.6)); }, 2},
        {"another zoom",
         [&](TKtGraphics &g) {
             g.SetPageScale(1.1f);
             g.FillPath(Ink, GlyphAt(40.3, 20.6));
         },
         2},
        {"another fill mode",
         [&](TKtGraphics &g) {
             TKtPath p = GlyphAt(40.3, 20.6);
             p.SetFillMode(FillModeWinding);
             g.FillPath(Ink, p);
         },
         2},
        {"another shape",
         [&](TKtGraphics &g) { g.FillPath(Ink, *TKtGDIPlusPath::CreateRect(QRectF(40.3, 20.6, 9.3, 13.7))); },
         2},
    };
    for (const Case &c : cases) {
        // A fresh cache for each case keeps the counts independent of the order of the rows.
        TKtOutlineCache cache;
        QImage img = Blank();
        DrawOn(img, &cache, [&](TKtGraphics &g) {
            g.FillPath(Ink, GlyphAt(10.3, 20.6));
            c.Second(g);
        });
        EXPECT_EQ(cache.Count(), c.Pictures) << c.Name;
    }
}

TEST_F(OutlineCacheTest, TheSamePictureLandsWholePixelsApartAsTheExactFills) {
    TKtOutlineCache cache;
    QImage img = Blank();
    DrawOn(img, &cache, [](TKtGraphics &g) {
        g.FillPath(KtSolidBrush(kInk), GlyphAt(10.3, 20.6));
        g.FillPath(KtSolidBrush(kInk), GlyphAt(57.3, 33.6));
    });
    // With two pictures the comparison below would say nothing about reuse, so the test stops here
    // if the fills did not share one.
    ASSERT_EQ(cache.Count(), 1u);
    // The crops lie 47 and 13 pixels apart, the same as the glyphs (57.3 - 10.3 and 33.6 - 20.6).
    // Each leaves a margin around the 9.3 x 13.7 outline so that its soft edges are compared too.
    const QImage first = img.copy(8, 18, 14, 19), second = img.copy(55, 31, 14, 19);
    EXPECT_EQ(first, second);
    // Where the exact fill puts it, within anti-aliasing.
    QImage exact = Blank();
    DrawOn(exact, nullptr, [](TKtGraphics &g) {
        g.FillPath(KtSolidBrush(kInk), GlyphAt(10.3, 20.6));
        g.FillPath(KtSolidBrush(kInk), GlyphAt(57.3, 33.6));
    });
    // The picture is drawn at the rounded phase, here with the first point at 19.5 instead of
    // 19.6, so edge pixels may differ in coverage and exact equality can't be asked for.
    EXPECT_LE(MaxChannelDifference(img, exact), 64);
}

TEST_F(OutlineCacheTest, FillsThatNoPictureCanStandForAreDrawnExactly) {
    QLinearGradient gradient(0, 0, 100, 0);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    struct Case {
        const char *Name;
        std::function<void(TKtGraphics &)> Draw;
    };
    const Case cases[] = {
        {"gradient brush", [&](TKtGraphics &g) { g.FillPath(QBrush(gradient), GlyphAt(10.3, 20.6)); }},
        {"rotated",
         [](TKtGraphics &g) {
             g.SetTransform(QTransform().rotate(10));
             g.FillPath(KtSolidBrush(kInk), GlyphAt(30.3, 20.6));
         }},
        {"larger than a picture",
         [](TKtGraphics &g) {
             g.FillPath(KtSolidBrush(kInk), *TKtGDIPlusPath::CreateRect(QRectF(2.5, 3.5, 300, 40)));
         }},
        {"not anti-aliased",
         [](TKtGraphics &g) {
             // Overrides the anti-aliasing that DrawOn switched on.
             g.SetSmoothingMode(SmoothingModeNone);
             g.FillPath(KtSolidBrush(kInk), GlyphAt(10.3, 20.6));
         }},
    };
    for (const Case &c : cases) {
        TKtOutlineCache cache;
        QImage cached = Blank(), exact = Blank();
        DrawOn(cached, &cache, c.Draw);
        DrawOn(exact, nullptr, c.Draw);
        // No tolerance here: a fill that bypasses the cache must give the very pixels of a surface
        // without one.
        EXPECT_EQ(cached, exact) << c.Name;
        // Two blank images would also be equal, so this makes sure that something was drawn.
        EXPECT_GT(MaxChannelDifference(cached, Blank()), 0) << c.Name;
    }
}

TEST_F(OutlineCacheTest, ARecordingSurfaceWritesTheSameCallsWithACache) {
    const auto Draw = [](TKtGraphics &g) {
        g.FillPath(KtSolidBrush(kInk), GlyphAt(10.3, 20.6));
        g.FillPath(KtSolidBrush(kInk), GlyphAt(57.3, 33.6));
    };
    QStringList plain, withCache;
    TKtOutlineCache cache;
    for (QStringList *rec : {&plain, &withCache}) {
        QImage img = Blank();
        // The address of the list tells the two runs apart; only the second gets the cache.
        DrawOn(img, rec == &withCache ? &cache : nullptr, [&](TKtGraphics &g) {
            g.SetRecorder(rec);
            Draw(g);
        });
    }
    EXPECT_EQ(plain, withCache);
    // One entry for each fill, which also rules out that two empty lists were found equal.
    EXPECT_EQ(plain.size(), 2);
}

TEST_F(OutlineCacheTest, PicturesFollowTheDevicePixelRatio) {
    QImage cached(QSize(240, 160), QImage::Format_ARGB32_Premultiplied), exact = cached;
    for (QImage *img : {&cached, &exact}) {
        // At ratio 2 the 240 x 160 pixels stand for 120 x 80 logical units. The ratio is set
        // before DrawOn creates its painter, so that the painter scales by it.
        img->setDevicePixelRatio(2);
        img->fill(Qt::white);
    }
    TKtOutlineCache cache;
    const auto Draw = [](TKtGraphics &g) { g.FillPath(KtSolidBrush(kInk), GlyphAt(10.3, 20.6)); };
    DrawOn(cached, &cache, Draw);
    DrawOn(exact, nullptr, Draw);
    // A fall back to the exact fill would pass the tolerance below without testing the cache; the
    // count shows that a picture was made.
    ASSERT_EQ(cache.Count(), 1u);
    EXPECT_LE(MaxChannelDifference(cached, exact), 64);
    // The blank image has the full pixel size, since the comparison goes by raw pixels and not by
    // logical units.
    EXPECT_GT(MaxChannelDifference(cached, Blank(QSize(240, 160))), 0);
}
