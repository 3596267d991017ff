// Colours, unit ratios and the conversions between world and device coordinates of a surface.

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Transform.h"

#include <gtest/gtest.h>

using namespace TKtGDIPlusCommon;
using namespace TKtGDIPlusTransform;

TEST(GDIPlusCommon, UnitRatios) {
    struct Case {
        TGPUnit From, To;
        float Dpi, Ratio;
    };
    // Between points and millimetres the resolution cancels out: 25.4 / 72 = 0.35277778 at 96 and
    // at 600 dpi. Only pairs with pixels on one side depend on it, for example 25.4 / 254 = 0.1 mm
    // per pixel, or 72 / 144 = 0.5 points per pixel.
    const Case cases[] = {
        {UnitPoint, UnitMillimeter, 96, 0.35277778f},
        {UnitPoint, UnitMillimeter, 600, 0.35277778f},
        {UnitMillimeter, UnitPoint, 300, 2.8346457f},
        {UnitPixel, UnitPixel, 96, 1},
        {UnitMillimeter, UnitPixel, 254, 10},
        {UnitPixel, UnitMillimeter, 254, 0.1f},
        {UnitPixel, UnitPoint, 144, 0.5f},
        {UnitPoint, UnitPixel, 144, 2},
        {UnitInch, UnitMillimeter, 96, 1},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(GetUnitConverRatio(c.From, c.To, c.Dpi), c.Ratio) << c.From << "->" << c.To;
    EXPECT_FLOAT_EQ(MillimeterToPoint(25.4f), 72);
    EXPECT_FLOAT_EQ(PointToMillimeter(72), 25.4f);
}

TEST(GDIPlusCommon, ColourConversionsAndTexts) {
    // One side orders its bytes alpha, red, green, blue, the other blue, green, red without alpha.
    // So 0x80102030 loses its 0x80 and swaps red with blue, and the way back can only supply an
    // opaque 0xFF.
    EXPECT_EQ(GPColorToVCLColor(0x80102030u), 0x302010u);
    EXPECT_EQ(VCLColorToGPColor(0x302010u), 0xFF102030u);
    // The first flag adds the alpha digits, the second the "RGB=$" or "ARGB=$" prefix. Leading
    // zeros stay, as the 0x0A0B0C0D case shows.
    EXPECT_EQ(GPColorToHexStr(0xFF102030u, false, true), "RGB=$102030");
    EXPECT_EQ(GPColorToHexStr(0xFF102030u, true, false), "FF102030");
    EXPECT_EQ(GPColorToHexStr(0x0A0B0C0Du, true, true), "ARGB=$0A0B0C0D");
    EXPECT_EQ(GPColorToHexStr(0xFFABCDEFu, false, false), "ABCDEF");
    EXPECT_EQ(GPColorToHSLStr(0xFF808080u), "HSL=160,000,120");

    struct Case {
        const char *Text;
        TGPColor Color;
    };
    // Six digits get an opaque alpha, eight carry their own. Text that is no such number,
    // including a signed one or one of nine digits, falls back to opaque black instead of
    // reporting an error.
    const Case cases[] = {{"FF0000", 0xFFFF0000u},  {"80FF0000", 0x80FF0000u}, {"zz", 0xFF000000u},
                          {"", 0xFF000000u},        {"-1", 0xFF000000u},       {"123456789", 0xFF000000u},
                          {"ff00ff00", 0xFF00FF00u}};
    for (const Case &c : cases)
        EXPECT_EQ(HexStrToGPColor(QString::fromLatin1(c.Text)), c.Color) << c.Text;
}

TEST(GDIPlusCommon, IntegerHlsModel) {
    struct Case {
        int r, g, b, h, s, l;
    };
    // Hue, saturation and luminance run on a scale of 240, so green, a third of the way round, has
    // hue 80. Greys have no hue of their own and report 160 with saturation 0.
    const Case cases[] = {{128, 128, 128, 160, 0, 120}, {255, 0, 0, 0, 240, 120},
                          {0, 255, 0, 80, 240, 120},    {0, 0, 255, 160, 240, 120},
                          {255, 255, 255, 160, 0, 240}, {0, 0, 0, 160, 0, 0}};
    for (const Case &c : cases) {
        int h, s, l;
        RGB2HSL(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(l, c.l);
    }
    int r, g, b;
    // Integer steps lose a little: grey 128 became luminance 120 above, and 120 * 255 / 240 =
    // 127.5 comes back as 127.
    HSL2RGB(160, 0, 120, r, g, b);
    EXPECT_EQ(r, 127);
    EXPECT_EQ(g, 127);
    EXPECT_EQ(b, 127);
    HSL2RGB(0, 240, 120, r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    TGPColor top, bottom;
    // The grey has luminance 120. The expected 0x8A (138) and 0x6A (106) are what luminances 130
    // and 100 give when scaled by 255 / 240, so the top is lighter and the bottom darker than the
    // input.
    GetGradientColors(0xFF808080u, top, bottom);
    EXPECT_EQ(top, 0xFF8A8A8Au);
    EXPECT_EQ(bottom, 0xFF6A6A6Au);
}

TEST(GDIPlusTransform, WorldTransformIsOffsetThenScale) {
    TKtGraphics g(96, 96);
    SetWorldTransform(&g, 2, 3, 10, 20);
    // (1 + 10) * 2 = 22 and (1 + 20) * 3 = 63; scaling before the offset would give 12 and 23.
    EXPECT_EQ(g.GetTransform().map(QPointF(1, 1)), QPointF(22, 63));
    float sx, sy, ox, oy;
    // The offset is reported as it was passed in, 10 and 20, not as the scaled translation 20 and
    // 60 that the combined matrix holds.
    GetWorldTransformInfo(&g, sx, sy, ox, oy);
    EXPECT_FLOAT_EQ(sx, 2);
    EXPECT_FLOAT_EQ(sy, 3);
    EXPECT_FLOAT_EQ(ox, 10);
    EXPECT_FLOAT_EQ(oy, 20);
    // The centre stays fixed and only the distance from it is scaled: 10 + 1 * 2 = 12 and 10 + 1 *
    // 3 = 13.
    EXPECT_EQ(GetMatrix_ScaleAt(QPointF(10, 10), 2, 3).map(QPointF(11, 11)), QPointF(12, 13));
    EXPECT_EQ(Rect_ScaleAt(QRectF(11, 11, 2, 2), QPointF(10, 10), 2, 3), QRectF(12, 13, 4, 6));
}

TEST(GDIPlusTransform, WorldDeviceRoundTripAtSeveralResolutions) {
    for (float dpi : {96.0f, 600.0f}) {
        TKtGraphics g(dpi, dpi);
        SetPageTransform(&g, UnitMillimeter, 1.5f);
        SetWorldTransform(&g, 1.5f, 1.5f, -10, -20);
        const QPointF world(30, 40);
        const QPointF dev = WorldToDevice_Point(&g, world);
        // Offset, world scale, page scale and then millimetres to pixels: 20 * 1.5 * 1.5 = 45 mm,
        // about 170.08 pixels at 96 dpi.
        EXPECT_NEAR(dev.x(), (30 - 10) * 1.5 * 1.5 * dpi / 25.4, 1e-3);
        const QPointF back = DeviceToWorld_Point(&g, dev);
        EXPECT_NEAR(back.x(), 30, 1e-4);
        EXPECT_NEAR(back.y(), 40, 1e-4);
        // A size must take the scales but not the offset; with the offset of -10 a width of 10
        // would collapse to 0.
        const QSizeF devSize = WorldToDevice_Size(&g, QSizeF(10, 4));
        EXPECT_NEAR(DeviceToWorld_Size(&g, devSize).width(), 10, 1e-4);
        EXPECT_NEAR(DeviceToWorld_Width(&g, float(devSize.width())), 10, 1e-4);
        // The surface's own device transform agrees with the conversion helpers.
        EXPECT_NEAR(g.WorldToDeviceTransform().map(world).x(), dev.x(), 1e-3);
    }
}

TEST(GDIPlusTransform, DeviceRectanglesRoundPositionAndSizeSeparately) {
    TKtGraphics g(96, 96);
    SetPageTransform(&g, UnitPixel, 1);
    // Rounding the right edge itself, 0.8, would give 1. The sum is checked because QRect::right()
    // is left + width - 1.
    const QRect r = WorldToDevice_Rect_VCL(&g, QRectF(0.4, 0, 0.4, 1));
    EXPECT_EQ(r.left(), 0);
    EXPECT_EQ(r.left() + r.width(), 0); // right edge Round(0.4) + Round(0.4)
    const QRect s = WorldToDevice_Rect_VCL(&g, QRectF(1.6, 2.4, 3.6, 3.6));
    EXPECT_EQ(s.left(), 2);
    EXPECT_EQ(s.top(), 2);
    EXPECT_EQ(s.width(), 4);
    EXPECT_EQ(s.height(), 4);
}

TEST(GDIPlusSurface, SaveRestoreForgetsLaterStatesAndSetupForScore) {
    TKtGraphics g(96, 96);
    Graphics_SetupForScore(&g, 2);
    EXPECT_EQ(g.GetPageUnit(), UnitMillimeter);
    EXPECT_EQ(g.GetPageScale(), 2);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(g.GetTextRenderingHint(), TextRenderingHintAntiAlias);
    EXPECT_TRUE(g.GetTransform().isIdentity());
    const uint32_t s1 = g.Save();
    g.SetPageUnit(UnitPixel);
    const uint32_t s2 = g.Save();
    g.TranslateTransform(5, 5);
    g.Restore(s1);
    EXPECT_EQ(g.GetPageUnit(), UnitMillimeter);
    // Points are in neither saved state (s1 holds millimetres, s2 pixels), so a Restore(s2) that
    // still took effect would show.
    g.SetPageUnit(UnitPoint);
    g.Restore(s2); // forgotten with s1's restore
    EXPECT_EQ(g.GetPageUnit(), UnitPoint);
    g.SetClip(QRectF(10, 10, 20, 20));
    g.TranslateTransform(100, 0); // clip areas stay where they were set
    EXPECT_NEAR(g.GetClipBounds().x(), -90, 1e-6);
}

#include "MyUtils.GDIPlus.Image.h"

TEST(GDIPlusImage, TransparencyByColourOrForAll) {
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(QColor(0x10, 0x20, 0x30));
    src.setPixel(1, 1, qRgb(0xFF, 0x00, 0xFF));
    EXPECT_FALSE(TKtGDIPlusImage::SetGpBitmapTransparency(src, 0.5f, false, 0)); // not a 32-bit ARGB bitmap
    QImage bmp = TKtGDIPlusImage::ConvertToBmp32(src);
    ASSERT_EQ(bmp.format(), QImage::Format_ARGB32);
    // The key colour is compared without alpha: the matching pixel gets alpha 0 and keeps its
    // colour bytes, while the others get 0.5 * 255, rounded to 0x80, with their colour not
    // premultiplied.
    ASSERT_TRUE(TKtGDIPlusImage::SetGpBitmapTransparency(bmp, 0.5f, true, 0xFF00FFu));
    EXPECT_EQ(bmp.pixel(1, 1), 0x00FF00FFu);
    EXPECT_EQ(bmp.pixel(0, 0), 0x80102030u);
    // Alpha is replaced, not multiplied, so the pixel made fully transparent above becomes opaque
    // again with its old colour.
    ASSERT_TRUE(TKtGDIPlusImage::SetGpBitmapTransparency(bmp, 1, false, 0));
    EXPECT_EQ(bmp.pixel(1, 1), 0xFFFF00FFu);
    EXPECT_TRUE(TKtGDIPlusImage::ConvertToBmp32(QImage()).isNull());
}
