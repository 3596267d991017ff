#pragma once
// The writers that take a laid-out score out of the program as files: the pages as pictures (PNG, GIF,
// JPG, BMP, TIF), as a vector PDF and as an Office Open XML word-processor document (.docx) holding one
// picture per page. No window is involved, so the tools and the tests call them as the export commands do.
//
// Every file is written whole or not at all (QSaveFile): a read-only or full folder leaves nothing
// half-written, and the result names the file that failed.

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>

class QImage;
class TVek4SimpleBuffer;

// ---- The picture export's choice of format and resolution

// The file types of the picture export, in the order the format window and the save dialog list them.
enum TVek4ExportImageFormat : int32_t { eifPng, eifTransparentPng, eifGif, eifJpg, eifBmp, eifTif };
constexpr int32_t ExportImageFormat_Count = 6;

struct TrecVek4ExportImageResolution {
    // 0 low (96 DPI), 1 medium (150), 2 high (300), 3 very high (600), 4 custom.
    uint8_t ResType = 1;
    float CustomDPI = 72.0f;
    // The paper in millimetres.
    QSizeF PageSize{210, 297};
};

struct TrecVek4ExportImageInfo {
    int32_t FileFormat = eifPng;
    TrecVek4ExportImageResolution Resolution;
};

void ExportImageInfo_SetToDefault(TrecVek4ExportImageInfo &AInfo);
// The DPI of the resolution choice; 72 for a choice outside 0..4.
float ExportImageInfo_GetDPI(const TrecVek4ExportImageInfo &AInfo);
// The custom resolution held within 72 ... 1200.
void ExportImageInfo_ClampCustomDPI(TrecVek4ExportImageInfo &AInfo);
// The custom resolution as the user typed it: a text that is not a number counts as 0, then clamped.
float ExportImage_CustomDPIFromText(const QString &AText);
// A page's size in pixels at ADPI, rounded to whole pixels.
QSize ExportImage_PixelSize(const QSizeF &APageSizeMm, float ADPI);
// "像素大小：%d x %d" of the info's page at its DPI.
QString ExportImageInfo_PixelSizeText(const TrecVek4ExportImageInfo &AInfo);

// ---- The picture save dialog's file types

// The filter list in the toolkit's syntax, one entry per TVek4ExportImageFormat.
QStringList ExportImage_FilterList();
// The default extension of a filter index counted from 1 ("png" for any index outside 1..6).
QString ExportImage_DefaultSuffix(int32_t AFilterIndex);

// ---- Writers

struct TVek4ExportResult {
    bool bOK = false;
    // The files written, in page order.
    QStringList Files;
    // The file that could not be written (empty on success), and why.
    QString FailedFile;
    QString Reason;
};

// The names of the picture files of APageCount pages: one page keeps AFileName; several give
// "<name>-<n>.<ext>" counted from 1, in AFileName's folder.
QStringList ExportImage_FileNames(const QString &AFileName, int32_t APageCount);
// A page as it prints at ADPI, at the pixel size the format window shows; on a transparent background
// when bTransparent. A null image for an invalid page or a resolution too high to draw.
QImage ExportImage_RenderPage(TVek4SimpleBuffer &AModel, int32_t APageIndex, float ADPI, bool bTransparent);
// Every page of the document as a picture file of the type AExt ("png", "gif", "jpg", "bmp", "tif", any
// case); bTransparentPNG keeps a PNG's background transparent. Stops at the first file that fails.
TVek4ExportResult Export_PagesToImageFiles(TVek4SimpleBuffer &AModel, const QString &AFileName,
                                           const QString &AExt, bool bTransparentPNG, float ADPI);
// A picture as GIF bytes, reduced to a palette of at most 256 colours; empty when encoding failed.
QByteArray Export_ImageToGifBytes(const QImage &AImage);
// Every page as one vector PDF.
TVek4ExportResult Export_ToPdf(TVek4SimpleBuffer &AModel, const QString &AFileName);
// Every page as a PNG picture at ADPI in a .docx document whose pages have the score's paper size.
TVek4ExportResult Export_ToDocx(TVek4SimpleBuffer &AModel, const QString &AFileName, float ADPI);
// The DPI of the pictures a .docx holds.
constexpr float ExportDocx_DPI = 300.0f;
