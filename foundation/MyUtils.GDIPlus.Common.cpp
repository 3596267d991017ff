/*
 * Converts lengths between units and colours between ARGB, the BGR form, hexadecimal text and an
 * integer hue, saturation and lightness model, and paints a gradient derived from one colour. The
 * gradient goes through that model: GetGradientColors takes the colour apart with RGB2HSL, shifts
 * its lightness and rebuilds it with HSL2RGB, which calls HUE2RGB for each channel. The functions
 * work on their arguments alone and keep no state between calls.
 */
#include "MyUtils.GDIPlus.Common.h"

#include "MyUtils.GDIPlus.Surface.h"

#include <QLinearGradient>
#include <algorithm>

namespace TKtGDIPlusCommon {

// DPI enters only the pairs with pixels and must not be zero there. The two constants are 25.4 /
// 72 and 72 / 25.4.
float GetUnitConverRatio(TGPUnit OldUnit, TGPUnit NewUnit, float DPI) {
    switch (OldUnit) {
    case UnitPixel:
        if (NewUnit == UnitPoint) return 72.0f / DPI;
        if (NewUnit == UnitMillimeter) return 25.4f / DPI;
        break;
    case UnitPoint:
        if (NewUnit == UnitPixel) return DPI / 72.0f;
        if (NewUnit == UnitMillimeter) return 0.35277778f;
        break;
    case UnitMillimeter:
        if (NewUnit == UnitPixel) return DPI / 25.4f;
        if (NewUnit == UnitPoint) return 2.8346457f;
        break;
    default:
        break;
    }
    return 1;
}

float MillimeterToPoint(float Value_mm) {
    return Value_mm / 25.4f * 72.0f;
}
float PointToMillimeter(float Value_Point) {
    return Value_Point / 72.0f * 25.4f;
}

TKtVCLColor GPColorToVCLColor(TGPColor AGPColor) {
    return TKtVCLColor(GPColor_R(AGPColor)) | (TKtVCLColor(GPColor_G(AGPColor)) << 8) |
           (TKtVCLColor(GPColor_B(AGPColor)) << 16);
}

TGPColor VCLColorToGPColor(TKtVCLColor AVCLColor) {
    return GPColor_Make(255, uint8_t(AVCLColor), uint8_t(AVCLColor >> 8), uint8_t(AVCLColor >> 16));
}

QString GPColorToHexStr(TGPColor AGPColor, bool bWithAlpha, bool bWithRGBEqual) {
    if (bWithAlpha) {
        const QString hex = QString::number(AGPColor, 16).toUpper().rightJustified(8, u'0');
        return bWithRGBEqual ? QStringLiteral("ARGB=$") + hex : hex;
    }
    const QString hex = QString::number(AGPColor & 0xFFFFFFu, 16).toUpper().rightJustified(6, u'0');
    return bWithRGBEqual ? QStringLiteral("RGB=$") + hex : hex;
}

QString GPColorToHSLStr(TGPColor AGPColor) {
    int32_t h, s, l;
    RGB2HSL(GPColor_R(AGPColor), GPColor_G(AGPColor), GPColor_B(AGPColor), h, s, l);
    auto three = [](int32_t v) { return QString::number(v).rightJustified(3, u'0'); };
    return QStringLiteral("HSL=") + three(h) + u',' + three(s) + u',' + three(l);
}

TGPColor HexStrToGPColor(const QString &AStr) {
    const QString t = AStr.trimmed();
    bool ok = false;
    // The length limit keeps the value within 32 bits, so the cast to TGPColor loses nothing.
    // Longer text leaves ok false and ends as opaque black.
    const qulonglong v = t.size() <= 8 ? t.toULongLong(&ok, 16) : 0;
    // Only plain hexadecimal digits are a number here (no sign, no "0x").
    bool plain = ok && !t.isEmpty();
    for (QChar c : t)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F')) plain = false;
    if (!plain) return 0xFF000000u;
    TGPColor c = TGPColor(v);
    // The test is on the value, not on the digit count: "FF0000" becomes 0xFFFF0000, and eight
    // digits starting with 00 become opaque too.
    if (c < 0x01000000u) c |= 0xFF000000u;
    return c;
}

void RGB2HSL(int32_t r, int32_t g, int32_t b, int32_t &h, int32_t &s, int32_t &l) {
    const int32_t mx = std::max({r, g, b}), mn = std::min({r, g, b});
    l = ((mx + mn) * 240 + 255) / 510;
    // Equal channels have no hue, so a fixed 160 is given. Returning here also keeps the divisions
    // by d below from dividing by zero.
    if (mx == mn) {
        s = 0;
        h = 160;
        return;
    }
    const int32_t d = mx - mn;
    // Once the channels differ, mx + mn lies strictly between 0 and 510, so neither divisor is
    // zero.
    if (l <= 120)
        s = (d * 240 + (mx + mn) / 2) / (mx + mn);
    else
        s = (d * 240 + (510 - mx - mn) / 2) / (510 - mx - mn);
    // Distances of the channels from the maximum, scaled to 0..40. Magenta has rd 0, gd 40 and bd
    // 0, so its hue is -40 and wraps to 200.
    const int32_t rd = ((mx - r) * 40 + d / 2) / d;
    const int32_t gd = ((mx - g) * 40 + d / 2) / d;
    const int32_t bd = ((mx - b) * 40 + d / 2) / d;
    if (r == mx)
        h = bd - gd;
    else if (g == mx)
        h = 80 + rd - bd;
    else
        h = 160 + gd - rd;
    if (h < 0) h += 240;
    if (h > 240) h -= 240;
}

// One wrap is enough because callers pass a hue at most 80 outside 0..240. The result climbs from
// n1 to n2 up to 40, stays there to 120 and falls back by 160.
int32_t HUE2RGB(int32_t n1, int32_t n2, int32_t hue) {
    if (hue < 0) hue += 240;
    if (hue > 240) hue -= 240;
    if (hue < 40) return n1 + ((n2 - n1) * hue + 20) / 40;
    if (hue < 120) return n2;
    if (hue < 160) return n1 + ((n2 - n1) * (160 - hue) + 20) / 40;
    return n1;
}

void HSL2RGB(int32_t h, int32_t s, int32_t l, int32_t &r, int32_t &g, int32_t &b) {
    if (s == 0) {
        r = g = b = l * 255 / 240;
        return;
    }
    // Pure red (0, 240, 120) gives m2 = 240 and m1 = 0; the hues 80, 0 and 160 then give the
    // channels 255, 0 and 0.
    const int32_t m2 = l <= 120 ? (l * (240 + s) + 120) / 240 : l + s - (l * s + 120) / 240;
    const int32_t m1 = 2 * l - m2;
    r = (HUE2RGB(m1, m2, h + 80) * 255 + 120) / 240;
    g = (HUE2RGB(m1, m2, h) * 255 + 120) / 240;
    b = (HUE2RGB(m1, m2, h - 80) * 255 + 120) / 240;
}

// The alpha of AColor is dropped. The clamp holds the lightness in range: white stays 255 per
// channel at the top and becomes 233 at the bottom.
void GetGradientColors(TGPColor AColor, TGPColor &ATop, TGPColor &ABottom) {
    int32_t h, s, l, r, g, b;
    RGB2HSL(GPColor_R(AColor), GPColor_G(AColor), GPColor_B(AColor), h, s, l);
    HSL2RGB(h, s, std::clamp(l + 10, 0, 240), r, g, b);
    ATop = GPColor_Make(255, uint8_t(r), uint8_t(g), uint8_t(b));
    HSL2RGB(h, s, std::clamp(l - 20, 0, 240), r, g, b);
    ABottom = GPColor_Make(255, uint8_t(r), uint8_t(g), uint8_t(b));
}

void FillRectWithGradient(TKtGraphics *g, const TGPRectF &Bounds, TGPColor AColor) {
    if (!g) return;
    TGPColor top, bottom;
    GetGradientColors(AColor, top, bottom);
    QLinearGradient grad(QPointF(Bounds.x(), Bounds.y()), QPointF(Bounds.x(), Bounds.bottom()));
    grad.setColorAt(0, KtColor(top));
    grad.setColorAt(1, KtColor(bottom));
    g->FillRectangle(QBrush(grad), Bounds);
}

} // namespace TKtGDIPlusCommon
