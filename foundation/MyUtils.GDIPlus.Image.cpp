/*
 * Converts images to 32-bit ARGB, rewrites their alpha in place, and keeps recently decoded
 * picture files in memory. ConvertToBmp32 yields the one format SetGpBitmapTransparency accepts.
 * LoadPictureCached and PictureCache_Clear share one static list, ordered by last use, without a
 * lock.
 */
#include "MyUtils.GDIPlus.Image.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <list>

namespace TKtGDIPlusImage {

QImage ConvertToBmp32(const QImage &AImage) {
    if (AImage.isNull()) return QImage();
    return AImage.convertToFormat(QImage::Format_ARGB32);
}

bool SetGpBitmapTransparency(QImage &AGPBitmap, float ATransparency, bool bUseTransparentColor,
                             TKtVCLColor TransparentColor) {
    if (AGPBitmap.isNull() || AGPBitmap.format() != QImage::Format_ARGB32) return false;
    // The factor is clamped first, so the result stays in 0..255: 0.5 gives 127.5, rounded to the
    // even 128, or 0x80000000 once shifted.
    const uint32_t alpha = uint32_t(std::nearbyint(std::clamp(ATransparency, 0.0f, 1.0f) * 255)) << 24;
    const TGPColor key = TKtGDIPlusCommon::VCLColorToGPColor(TransparentColor);
    for (int y = 0; y < AGPBitmap.height(); ++y) {
        auto *line = reinterpret_cast<uint32_t *>(AGPBitmap.scanLine(y));
        for (int x = 0; x < AGPBitmap.width(); ++x) {
            const uint32_t rgb = line[x] & 0x00FFFFFFu;
            // The key is compared with the whole pixel, alpha included, not with rgb alone.
            line[x] = (bUseTransparentColor && line[x] == key) ? rgb : (rgb | alpha);
        }
    }
    return true;
}

namespace {

struct TCachedPicture {
    QString FileName;
    QDateTime Modified;
    qint64 Size = -1;
    QImage Picture;
};

// Most recently used first.
std::list<TCachedPicture> &PictureCache() {
    static std::list<TCachedPicture> Cache;
    return Cache;
}
constexpr size_t PictureCache_MaxCount = 8;

} // namespace

QImage LoadPictureCached(const QString &AFileName) {
    if (AFileName.isEmpty()) return QImage();
    const QFileInfo Info(AFileName);
    if (!Info.isFile()) return QImage();
    const QString Key = Info.absoluteFilePath();
    // Time and size are read before decoding, so a file rewritten meanwhile mismatches at the next
    // call.
    const QDateTime Modified = Info.lastModified();
    const qint64 Size = Info.size();
    auto &Cache = PictureCache();
    for (auto it = Cache.begin(); it != Cache.end(); ++it) {
        if (it->FileName != Key) continue;
        if (it->Modified == Modified && it->Size == Size) {
            // Relinks the node without copying the entry.
            Cache.splice(Cache.begin(), Cache, it);
            return Cache.front().Picture;
        }
        // Erasing invalidates the iterator, so the loop must end here.
        Cache.erase(it);
        break;
    }
    // A file that does not decode is remembered too, so it is not read again on every paint.
    Cache.push_front({Key, Modified, Size, QImage(Key)});
    // A call adds at most one entry, so dropping one keeps the limit.
    if (Cache.size() > PictureCache_MaxCount) Cache.pop_back();
    return Cache.front().Picture;
}

void PictureCache_Clear() {
    PictureCache().clear();
}

} // namespace TKtGDIPlusImage
