#include "MyUtils.GDIPlus.Image.h"

#include <algorithm>
#include <cmath>

namespace TKtGDIPlusImage {

QImage ConvertToBmp32(const QImage &AImage) {
    if (AImage.isNull()) return QImage();
    return AImage.convertToFormat(QImage::Format_ARGB32);
}

bool SetGpBitmapTransparency(QImage &AGPBitmap, float ATransparency, bool bUseTransparentColor,
                             TKtVCLColor TransparentColor) {
    if (AGPBitmap.isNull() || AGPBitmap.format() != QImage::Format_ARGB32) return false;
    const uint32_t alpha = uint32_t(std::nearbyint(std::clamp(ATransparency, 0.0f, 1.0f) * 255)) << 24;
    const TGPColor key = TKtGDIPlusCommon::VCLColorToGPColor(TransparentColor);
    for (int y = 0; y < AGPBitmap.height(); ++y) {
        auto *line = reinterpret_cast<uint32_t *>(AGPBitmap.scanLine(y));
        for (int x = 0; x < AGPBitmap.width(); ++x) {
            const uint32_t rgb = line[x] & 0x00FFFFFFu;
            line[x] = (bUseTransparentColor && line[x] == key) ? rgb : (rgb | alpha);
        }
    }
    return true;
}

} // namespace TKtGDIPlusImage
