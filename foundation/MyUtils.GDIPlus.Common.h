#pragma once
// Colours (ARGB, the toolkit's BGR form, hexadecimal text, the integer HLS model of 0..240), unit ratios and
// the gradient fill of page backgrounds.

#include "MyUtils.GDIPlus.Types.h"

#include <QString>

class TKtGraphics;

// A colour in the toolkit's form: 0x00BBGGRR.
using TKtVCLColor = uint32_t;

namespace TKtGDIPlusCommon {

// Factor that converts a length in OldUnit to NewUnit; only pixel, point and millimetre are converted, every
// other pair (equal units included) gives 1.
float GetUnitConverRatio(TGPUnit OldUnit, TGPUnit NewUnit, float DPI);
float MillimeterToPoint(float Value_mm);
float PointToMillimeter(float Value_Point);

TKtVCLColor GPColorToVCLColor(TGPColor AGPColor);
// Alpha 255; system colour codes are not resolved.
TGPColor VCLColorToGPColor(TKtVCLColor AVCLColor);
QString GPColorToHexStr(TGPColor AGPColor, bool bWithAlpha, bool bWithRGBEqual);
QString GPColorToHSLStr(TGPColor AGPColor);
// Hexadecimal text without "$"; text that does not read gives opaque black, a value without alpha gets 0xFF.
TGPColor HexStrToGPColor(const QString &AStr);

// Integer HLS: hue, saturation and lightness on 0..240, channels on 0..255.
void RGB2HSL(int32_t r, int32_t g, int32_t b, int32_t &h, int32_t &s, int32_t &l);
void HSL2RGB(int32_t h, int32_t s, int32_t l, int32_t &r, int32_t &g, int32_t &b);
int32_t HUE2RGB(int32_t n1, int32_t n2, int32_t hue);
// The two colours of FillRectWithGradient: lightness + 10 at the top, - 20 at the bottom.
void GetGradientColors(TGPColor AColor, TGPColor &ATop, TGPColor &ABottom);
// A vertical two-colour gradient derived from AColor over Bounds.
void FillRectWithGradient(TKtGraphics *g, const TGPRectF &Bounds, TGPColor AColor);

} // namespace TKtGDIPlusCommon
