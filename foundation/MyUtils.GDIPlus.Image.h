#pragma once
// 32-bit bitmaps with straight (not premultiplied) alpha, and their transparency.

#include "MyUtils.GDIPlus.Common.h"

#include <QImage>

namespace TKtGDIPlusImage {

// The image redrawn into a new 32-bit ARGB bitmap of its size; a null image for none.
QImage ConvertToBmp32(const QImage &AImage);
// Alpha Round(ATransparency x 255) on every pixel, or alpha 0 on pixels of TransparentColor when
// bUseTransparentColor; RGB unchanged. Only bitmaps made by ConvertToBmp32 are processed.
bool SetGpBitmapTransparency(QImage &AGPBitmap, float ATransparency, bool bUseTransparentColor,
                             TKtVCLColor TransparentColor);

} // namespace TKtGDIPlusImage
