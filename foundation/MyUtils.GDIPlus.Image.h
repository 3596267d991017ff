#pragma once
// 32-bit bitmaps with straight (not premultiplied) alpha, and their transparency.

#include "MyUtils.GDIPlus.Common.h"

#include <QImage>
#include <QString>

namespace TKtGDIPlusImage {

// The image redrawn into a new 32-bit ARGB bitmap of its size; a null image for none.
QImage ConvertToBmp32(const QImage &AImage);
// Alpha Round(ATransparency x 255) on every pixel, or alpha 0 on pixels of TransparentColor when
// bUseTransparentColor; RGB unchanged. Only bitmaps made by ConvertToBmp32 are processed.
bool SetGpBitmapTransparency(QImage &AGPBitmap, float ATransparency, bool bUseTransparentColor,
                             TKtVCLColor TransparentColor);

// The picture in a file, decoded on first use and kept until the file's modification time or size
// changes, so pictures drawn on every paint are not read again each time; a null image for a file that
// is missing or does not decode. A few of the most recent pictures are kept.
QImage LoadPictureCached(const QString &AFileName);
void PictureCache_Clear();

} // namespace TKtGDIPlusImage
