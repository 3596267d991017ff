/*
 * Turns the pages of a TVek4SimpleBuffer into picture files, a PDF or a Word document, and settles
 * the resolution, pixel size and file names they use. Pictures go page by page from the model's
 * drawing through CutToPaperSize into an encoder (Qt's image writers or giflib), then to disk or
 * into an in-memory zip archive. Finished bytes reach the target through WriteWhole, which records
 * the outcome in a TVek4ExportResult. Picture and Word export read the paper size from
 * DocOptions() while they run, so the current options have to be those of the model being
 * exported.
 */
#include "Vek4.Export.Writers.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

// ---------------------------------------------------------------------------------------------------
// Format and resolution

void ExportImageInfo_SetToDefault(TrecVek4ExportImageInfo &AInfo) {
    AInfo = TrecVek4ExportImageInfo();
}

// CustomDPI is returned as stored for type 4, without a range check here; callers that take it
// from user input run ExportImageInfo_ClampCustomDPI first. An unknown type falls back to 72,
// which is also the lowest custom value.
float ExportImageInfo_GetDPI(const TrecVek4ExportImageInfo &AInfo) {
    switch (AInfo.Resolution.ResType) {
    case 0:
        return 96;
    case 1:
        return 150;
    case 2:
        return 300;
    case 3:
        return 600;
    case 4:
        return AInfo.Resolution.CustomDPI;
    default:
        return 72;
    }
}

void ExportImageInfo_ClampCustomDPI(TrecVek4ExportImageInfo &AInfo) {
    // The NaN test has to come before std::clamp: comparisons with NaN are false, so clamp would
    // hand the NaN back. Infinities need no such care and end at 72 or 1200.
    float &V = AInfo.Resolution.CustomDPI;
    // A value that is no number at all counts as the lowest.
    V = std::isnan(V) ? 72.0f : std::clamp(V, 72.0f, 1200.0f);
}

float ExportImage_CustomDPIFromText(const QString &AText) {
    bool bOK = false;
    const float V = AText.trimmed().toFloat(&bOK);
    TrecVek4ExportImageInfo Info;
    // Text that does not parse becomes 0 and is then raised by the clamp, so "abc" gives 72, " 150
    // " gives 150 and "5000" gives 1200.
    Info.Resolution.CustomDPI = bOK ? V : 0.0f;
    ExportImageInfo_ClampCustomDPI(Info);
    return Info.Resolution.CustomDPI;
}

// Converts millimetres to pixels at 25.4 mm per inch and rounds to the nearest whole pixel. A 210
// x 297 mm page at 96 DPI is 793.7 x 1122.5 and becomes 794 x 1123.
QSize ExportImage_PixelSize(const QSizeF &APageSizeMm, float ADPI) {
    const float W = ADPI * float(APageSizeMm.width()) / 25.4f;
    const float H = ADPI * float(APageSizeMm.height()) / 25.4f;
    return QSize(int(std::lround(W)), int(std::lround(H)));
}

QString ExportImageInfo_PixelSizeText(const TrecVek4ExportImageInfo &AInfo) {
    // The size shown comes from the PageSize held in AInfo, while the export cuts its pictures to
    // the paper in DocOptions(); the text holds for the export only when the two agree.
    const QSize S = ExportImage_PixelSize(AInfo.Resolution.PageSize, ExportImageInfo_GetDPI(AInfo));
    return QStringLiteral("像素大小：%1 x %2").arg(S.width()).arg(S.height());
}

QStringList ExportImage_FilterList() {
    // The order of this list is tied to ExportImage_DefaultSuffix, which counts the entries from
    // 1. Adding or moving an entry means changing the cases there too.
    return {QStringLiteral("png文件 (*.png)"), QStringLiteral("透明png文件 (*.png)"),
            QStringLiteral("gif文件 (*.gif)"), QStringLiteral("jpg文件 (*.jpg)"),
            QStringLiteral("bmp文件 (*.bmp)"), QStringLiteral("tif文件 (*.tif)")};
}

// Entries 1 and 2 are both PNG and take the default branch. The suffix therefore cannot tell a
// transparent PNG from a plain one; that choice travels separately as bTransparentPNG.
QString ExportImage_DefaultSuffix(int32_t AFilterIndex) {
    switch (AFilterIndex) {
    case 3:
        return QStringLiteral("gif");
    case 4:
        return QStringLiteral("jpg");
    case 5:
        return QStringLiteral("bmp");
    case 6:
        return QStringLiteral("tif");
    default:
        return QStringLiteral("png");
    }
}

// ---------------------------------------------------------------------------------------------------
// Writing whole files

namespace {

// Appends to AResult on success but never sets bOK to true, so the caller sets it before the first
// write. On failure the names written earlier stay in AResult.Files, next to the file that failed
// and the reason.
bool WriteWhole(const QString &AFileName, const QByteArray &ABytes, TVek4ExportResult &AResult) {
    QString Reason;
    if (File_SaveAllBytes(AFileName, ABytes, &Reason)) {
        AResult.Files << AFileName;
        return true;
    }
    AResult.bOK = false;
    AResult.FailedFile = AFileName;
    AResult.Reason = Reason;
    return false;
}

// Sets only the file and the reason and relies on a new TVek4ExportResult starting with bOK false.
TVek4ExportResult Failed(const QString &AFileName, const QString &AReason) {
    TVek4ExportResult R;
    R.FailedFile = AFileName;
    R.Reason = AReason;
    return R;
}

QByteArray EncodeWithQt(const QImage &AImage, const char *AFormat) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, AFormat);
    // Callers take an empty array as the sign of failure, so bytes from a write that broke off are
    // dropped here.
    if (!Writer.write(AImage)) return {};
    return Bytes;
}

// The write callback for giflib. UserData is the QByteArray pointer that was given to EGifOpen,
// and giflib takes a count other than ALength as a write error.
int GifWriteToByteArray(GifFileType *AGif, const GifByteType *AData, int ALength) {
    static_cast<QByteArray *>(AGif->UserData)->append(reinterpret_cast<const char *>(AData), ALength);
    return ALength;
}

} // namespace

QByteArray Export_ImageToGifBytes(const QImage &AImage) {
    if (AImage.isNull()) return {};
    // The toolkit picks the palette: the picture's own colours when there are at most 256, else a colour
    // cube with dithering.
    const QImage Indexed =
        AImage.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    // Going through RGB32 first drops any alpha channel, so the palette is made of opaque colours
    // only. An empty or oversized table is refused, because a GIF colour map holds at most 256
    // entries.
    const QList<QRgb> Table = Indexed.colorTable();
    if (Indexed.isNull() || Table.isEmpty() || Table.size() > 256) return {};
    // A GIF colour map holds a power of two of entries.
    int MapSize = 2;
    // Five colours give a map of 8 and 256 give exactly 256. The entries beyond the table stay
    // black and no pixel refers to them. GifMakeMapObject returns null for a count that is not a
    // power of two.
    while (MapSize < Table.size())
        MapSize *= 2;
    std::vector<GifColorType> Colours(MapSize, GifColorType{0, 0, 0});
    for (int i = 0; i < Table.size(); ++i)
        Colours[i] = GifColorType{GifByteType(qRed(Table[i])), GifByteType(qGreen(Table[i])),
                                  GifByteType(qBlue(Table[i]))};
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> Map(GifMakeMapObject(MapSize, Colours.data()),
                                                                    GifFreeMapObject);
    if (!Map) return {};

    QByteArray Bytes;
    int Error = 0;
    // Bytes has to outlive the handle, since giflib keeps its address and appends to it until
    // EGifCloseFile has returned.
    GifFileType *Gif = EGifOpen(&Bytes, GifWriteToByteArray, &Error);
    if (!Gif) return {};
    bool bOK = EGifPutScreenDesc(Gif, Indexed.width(), Indexed.height(), Map->BitsPerPixel, 0, Map.get()) ==
                   GIF_OK &&
               EGifPutImageDesc(Gif, 0, 0, Indexed.width(), Indexed.height(), false, nullptr) == GIF_OK;
    // EGifPutLine takes a writable row and may mask its values in place, so the pixels are copied
    // out of the image first. Copying just the width also leaves out the padding of Qt's scan
    // lines: a row 5 pixels wide occupies 8 bytes.
    std::vector<GifPixelType> Row(Indexed.width());
    for (int y = 0; bOK && y < Indexed.height(); ++y) {
        const uchar *Line = Indexed.constScanLine(y);
        std::copy(Line, Line + Indexed.width(), Row.begin());
        bOK = EGifPutLine(Gif, Row.data(), Indexed.width()) == GIF_OK;
    }
    // The close runs even after a failed row, because it also releases the handle. It writes the
    // GIF trailer, so a failure here makes the bytes collected so far useless.
    if (EGifCloseFile(Gif, &Error) != GIF_OK) bOK = false;
    return bOK ? Bytes : QByteArray();
}

// ---------------------------------------------------------------------------------------------------
// Pictures

QStringList ExportImage_FileNames(const QString &AFileName, int32_t APageCount) {
    // A single page keeps the name as given. Otherwise the page number, counted from 1, goes
    // before the last suffix: "a.b.png" with two pages gives "a.b-1.png" and "a.b-2.png", and
    // "song" gives "song-1" and "song-2".
    if (APageCount <= 1) return {AFileName};
    const QFileInfo Info(AFileName);
    const QString Suffix = Info.suffix().isEmpty() ? QString() : QStringLiteral(".") + Info.suffix();
    const QString Base = Info.suffix().isEmpty() ? Info.fileName() : Info.completeBaseName();
    QStringList Names;
    for (int32_t p = 1; p <= APageCount; ++p)
        Names << Info.dir().filePath(QStringLiteral("%1-%2%3").arg(Base).arg(p).arg(Suffix));
    return Names;
}

namespace {
// The page drawing rounds its size up; the picture has the size the format window promised.
QImage CutToPaperSize(const QImage &Page, float ADPI) {
    if (Page.isNull()) return Page;
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const QSize Want = ExportImage_PixelSize(QSizeF(Paper.Width, Paper.Height), ADPI);
    // Cuts only when the drawing is at least as large as the wanted size both ways, since copying
    // a larger rectangle would add empty pixels at the edge. A4 at 150 DPI is 1240.2 x 1753.9: a
    // drawing rounded up to 1241 x 1754 is cut to 1240 x 1754.
    if (Want == Page.size() || Want.width() > Page.width() || Want.height() > Page.height()) return Page;
    QImage Cut = Page.copy(0, 0, Want.width(), Want.height());
    // Formats that store a resolution need these values to keep the physical size of the page.
    Cut.setDotsPerMeterX(Page.dotsPerMeterX());
    Cut.setDotsPerMeterY(Page.dotsPerMeterY());
    return Cut;
}

// Every page as ExportImage_RenderPage gives it, in order, drawn in one run over the document.
void RenderAllPages(TVek4SimpleBuffer &AModel, float ADPI, bool bTransparent,
                    const std::function<bool(int32_t, const QImage &)> &ASink) {
    // The drawing scale is in pixels per millimetre, hence the division by 25.4. The sink's answer
    // is handed on as the callback's result, and the sinks in use answer false once a page has
    // failed.
    AModel.Draw_PagesToImages(
        TKtRange::Create(0, AModel.GetPagesCount()), ADPI / 25.4f, bTransparent,
        [&](int32_t APage, const QImage &APicture) { return ASink(APage, CutToPaperSize(APicture, ADPI)); });
}
} // namespace

QImage ExportImage_RenderPage(TVek4SimpleBuffer &AModel, int32_t APageIndex, float ADPI, bool bTransparent) {
    // Uses the same scale and the same cut as RenderAllPages, so a single page has the size it has
    // in a full export.
    return CutToPaperSize(AModel.Draw_PageToImage(APageIndex, ADPI / 25.4f, bTransparent), ADPI);
}

TVek4ExportResult Export_PagesToImageFiles(TVek4SimpleBuffer &AModel, const QString &AFileName,
                                           const QString &AExt, bool bTransparentPNG, float ADPI) {
    const QString Ext = AExt.toLower();
    // Null stands for both GIF, which goes through giflib, and an unknown type, so bGif has to be
    // checked as well before the type is refused. The long spellings jpeg and tiff share the
    // writer of the short ones.
    const char *QtFormat = Ext == QLatin1String("png")    ? "png"
                           : Ext == QLatin1String("jpg")  ? "jpg"
                           : Ext == QLatin1String("jpeg") ? "jpg"
                           : Ext == QLatin1String("bmp")  ? "bmp"
                           : Ext == QLatin1String("tif")  ? "tif"
                           : Ext == QLatin1String("tiff") ? "tif"
                                                          : nullptr;
    const bool bGif = Ext == QLatin1String("gif");
    if (!QtFormat && !bGif) return Failed(AFileName, QStringLiteral("unknown picture type: %1").arg(AExt));
    const bool bTransparent = bTransparentPNG && Ext == QLatin1String("png");

    const int32_t Pages = AModel.GetPagesCount();
    const QStringList Names = ExportImage_FileNames(AFileName, Pages);
    TVek4ExportResult R;
    R.bOK = true;
    // Holds a drawing or encoding failure, which replaces R as the answer; a failed write is
    // recorded in R itself by WriteWhole.
    std::optional<TVek4ExportResult> Failure;
    // Page indices start at 0, which fits the index into Names although the names are numbered
    // from 1. The picture is taken by value so that it can be converted in place.
    RenderAllPages(AModel, ADPI, bTransparent, [&](int32_t p, QImage Image) {
        if (Image.isNull()) {
            Failure = Failed(Names[p], QStringLiteral("the page cannot be drawn at %1 DPI").arg(ADPI));
            return false;
        }
        // Only a transparent PNG keeps an alpha channel; the others are plain colour pictures.
        if (!bTransparent) Image = Image.convertToFormat(QImage::Format_RGB888);
        const QByteArray Bytes = bGif ? Export_ImageToGifBytes(Image) : EncodeWithQt(Image, QtFormat);
        if (Bytes.isEmpty()) {
            Failure = Failed(Names[p], QStringLiteral("the picture could not be encoded"));
            return false;
        }
        // Pages are written as soon as they are encoded, so the encoded files do not pile up in
        // memory. After a failure, the pages already written stay on disk.
        WriteWhole(Names[p], Bytes, R);
        return R.bOK;
    });
    return Failure ? *Failure : R;
}

// ---------------------------------------------------------------------------------------------------
// PDF

TVek4ExportResult Export_ToPdf(TVek4SimpleBuffer &AModel, const QString &AFileName) {
    // The PDF writer writes as it draws; a scratch file keeps the target whole or untouched.
    QTemporaryDir Scratch;
    if (!Scratch.isValid()) return Failed(AFileName, Scratch.errorString());
    // The scratch file takes the target's own file name; a path that ends in a slash has none, so
    // export.pdf stands in.
    const QString Temp =
        Scratch.filePath(QFileInfo(AFileName).fileName().isEmpty() ? QStringLiteral("export.pdf")
                                                                   : QFileInfo(AFileName).fileName());
    if (!AModel.Draw_AllSymbols_ToPdf(TKtRange::Create(0, AModel.GetPagesCount()), Temp))
        return Failed(AFileName, QStringLiteral("the pages could not be drawn as PDF"));
    // Declared after Scratch and therefore closed before the temporary directory is removed, which
    // matters on systems that refuse to delete an open file.
    QFile File(Temp);
    if (!File.open(QIODevice::ReadOnly)) return Failed(AFileName, File.errorString());
    TVek4ExportResult R;
    R.bOK = true;
    WriteWhole(AFileName, File.readAll(), R);
    return R;
}

// ---------------------------------------------------------------------------------------------------
// Office Open XML document

namespace {

// Gives a content type by file extension, with an override for word/document.xml, which would
// otherwise count as plain XML. A part with a new extension needs an entry here.
QByteArray Docx_ContentTypes() {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
           R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
           R"(<Default Extension="xml" ContentType="application/xml"/>)"
           R"(<Default Extension="png" ContentType="image/png"/>)"
           R"(<Override PartName="/word/document.xml" )"
           R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
           R"(</Types>)";
}

QByteArray Docx_PackageRels() {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" )"
           R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
           R"(Target="word/document.xml"/></Relationships>)";
}

// The ids rIdPage1, rIdPage2 and so on must match the r:embed values in Docx_Document, and the
// targets, relative to word/, must match the part names used in Export_ToDocx.
QByteArray Docx_DocumentRels(int32_t APages) {
    QByteArray X = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (int32_t p = 1; p <= APages; ++p)
        X += QStringLiteral(
                 R"(<Relationship Id="rIdPage%1" )"
                 R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" )"
                 R"(Target="media/page%1.png"/>)")
                 .arg(p)
                 .toUtf8();
    return X + "</Relationships>";
}

// One paragraph per page holding the page's picture; each later page starts a new page.
QByteArray Docx_Document(int32_t APages, double AWidthMm, double AHeightMm) {
    // Drawing sizes are in EMU, 36000 to the millimetre, and page sizes in twips, 1440 to the
    // inch. For A4 the picture at 0.99 is 7484400 x 10585080 EMU and the page is 11906 x 16838
    // twips.
    auto Emu = [](double AMm) { return qint64(std::llround(AMm * 36000.0)); };
    auto Twips = [](double AMm) { return qint64(std::llround(AMm * 1440.0 / 25.4)); };
    // The picture keeps a hair's breadth from the paper's edges, so that no word processor pushes it
    // onto a page of its own.
    const double Scale = 0.99;
    const qint64 Cx = Emu(AWidthMm * Scale), Cy = Emu(AHeightMm * Scale);
    QByteArray X = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                   R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                   R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
                   R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                   R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)";
    for (int32_t p = 1; p <= APages; ++p) {
        // Each arg call fills the lowest numbered marker left, wherever it occurs, so the calls
        // must keep this order. Automatic line spacing lets the line grow to the picture's height;
        // an exact height would crop it. The schema fixes the order inside w:pPr: page break,
        // spacing, alignment.
        X += QStringLiteral(
                 R"(<w:p><w:pPr>%1<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)"
                 R"(<w:jc w:val="center"/></w:pPr><w:r><w:drawing>)"
                 R"(<wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="%2" cy="%3"/>)"
                 R"(<wp:docPr id="%4" name="Page %4"/><wp:cNvGraphicFramePr>)"
                 R"(<a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr><a:graphic>)"
                 R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
                 R"(<pic:nvPicPr><pic:cNvPr id="%4" name="page%4.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
                 R"(<pic:blipFill><a:blip r:embed="rIdPage%4"/><a:stretch><a:fillRect/></a:stretch>)"
                 R"(</pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="%2" cy="%3"/></a:xfrm>)"
                 R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>)"
                 R"(</a:graphic></wp:inline></w:drawing></w:r></w:p>)")
                 .arg(p == 1 ? QString() : QStringLiteral("<w:pageBreakBefore/>"))
                 .arg(Cx)
                 .arg(Cy)
                 .arg(p)
                 .toUtf8();
    }
    // The section properties must be the last element of the body. Width and height are written as
    // they are, not swapped, and the landscape mark only goes with paper wider than it is high.
    X += QStringLiteral(R"(<w:sectPr><w:pgSz w:w="%1" w:h="%2"%3/>)"
                        R"(<w:pgMar w:top="0" w:right="0" w:bottom="0" w:left="0" w:header="0" w:footer="0" )"
                        R"(w:gutter="0"/></w:sectPr></w:body></w:document>)")
             .arg(Twips(AWidthMm))
             .arg(Twips(AHeightMm))
             .arg(AWidthMm > AHeightMm ? QStringLiteral(R"( w:orient="landscape")") : QString())
             .toUtf8();
    return X;
}

// An archive built in memory by libzip, so that the file itself is written whole through File_SaveAllBytes.
class TZipInMemory {
public:
    TZipInMemory() {
        zip_error_t Error;
        zip_error_init(&Error);
        // Starts from an empty growing buffer owned by libzip. With ZIP_TRUNCATE the archive
        // begins empty instead of being parsed from the zero bytes in it.
        FSource = zip_source_buffer_create(nullptr, 0, 0, &Error);
        if (FSource) {
            // The archive's close would free the source; the bytes are read from it afterwards.
            zip_source_keep(FSource);
            FZip = zip_open_from_source(FSource, ZIP_TRUNCATE, &Error);
        }
        zip_error_fini(&Error);
    }
    // FZip is still set when the archive was never finished or its close failed; zip_discard then
    // drops it without writing. The second call gives back the reference taken by zip_source_keep.
    ~TZipInMemory() {
        if (FZip) zip_discard(FZip);
        if (FSource) zip_source_free(FSource);
    }
    // Both handles are owned, so a copy would release them a second time.
    TZipInMemory(const TZipInMemory &) = delete;
    TZipInMemory &operator=(const TZipInMemory &) = delete;

    bool IsValid() const { return FZip != nullptr; }
    // The bytes are copied into libzip's own buffer, which frees them.
    bool Add(const char *AName, const QByteArray &ABytes, bool bCompress) {
        if (!FZip) return false;
        // At least one byte is requested, because malloc(0) may return null and would look like a
        // lack of memory. The copy is needed since libzip reads the data only when the archive is
        // closed, after ABytes may be gone.
        void *Copy = malloc(size_t(std::max<qsizetype>(ABytes.size(), 1)));
        if (!Copy) return false;
        memcpy(Copy, ABytes.constData(), size_t(ABytes.size()));
        // The last argument hands Copy over to the source, which releases it with free, hence
        // malloc above. If no source is made, Copy still belongs to this method.
        zip_source_t *S = zip_source_buffer(FZip, Copy, zip_uint64_t(ABytes.size()), 1);
        if (!S) {
            free(Copy);
            return false;
        }
        // On success the archive owns S. On failure S is still ours, and freeing it frees the
        // copied bytes too, so Copy must not be freed again.
        const zip_int64_t Index = zip_file_add(FZip, AName, S, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (Index < 0) {
            zip_source_free(S);
            return false;
        }
        // Pictures are compressed already.
        return zip_set_file_compression(FZip, zip_uint64_t(Index), bCompress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                        0) == 0;
    }
    // Closes the archive and answers its bytes; empty on failure.
    QByteArray Finish() {
        if (!FZip) return {};
        // The compressing and writing into FSource happen here. A successful close frees the
        // archive, so the pointer is cleared to keep the destructor from discarding it; after a
        // failed close it stays set and the destructor does so.
        const int Closed = zip_close(FZip);
        if (Closed != 0) return {};
        FZip = nullptr;
        QByteArray Bytes;
        if (zip_source_open(FSource) != 0) return {};
        // The size is found by seeking to the end, then the source is rewound for reading. A short
        // read clears the array so that half an archive is never taken for a whole one.
        zip_source_seek(FSource, 0, SEEK_END);
        const zip_int64_t Size = zip_source_tell(FSource);
        zip_source_seek(FSource, 0, SEEK_SET);
        if (Size > 0) {
            Bytes.resize(Size);
            if (zip_source_read(FSource, Bytes.data(), zip_uint64_t(Size)) != Size) Bytes.clear();
        }
        zip_source_close(FSource);
        return Bytes;
    }

private:
    zip_source_t *FSource = nullptr;
    zip_t *FZip = nullptr;
};

} // namespace

TVek4ExportResult Export_ToDocx(TVek4SimpleBuffer &AModel, const QString &AFileName, float ADPI) {
    const int32_t Pages = AModel.GetPagesCount();
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    TZipInMemory Zip;
    if (!Zip.IsValid()) return Failed(AFileName, QStringLiteral("the archive could not be made"));
    // The text parts go in before any page is drawn and already name one picture per page, so the
    // pictures added below must cover all of Pages. The chain stops at the first part that cannot
    // be added.
    bool bOK = Zip.Add("[Content_Types].xml", Docx_ContentTypes(), true) &&
               Zip.Add("_rels/.rels", Docx_PackageRels(), true) &&
               Zip.Add("word/_rels/document.xml.rels", Docx_DocumentRels(Pages), true) &&
               Zip.Add("word/document.xml", Docx_Document(Pages, Paper.Width, Paper.Height), true);
    // Kept apart from bOK, which stays true when a page comes back null. It is therefore checked
    // before Finish, and its message can name the page.
    int32_t PageNotDrawn = -1;
    if (bOK)
        RenderAllPages(AModel, ADPI, false, [&](int32_t p, const QImage &Image) {
            if (Image.isNull()) {
                PageNotDrawn = p;
                return false;
            }
            const QByteArray Png = EncodeWithQt(Image.convertToFormat(QImage::Format_RGB888), "png");
            // The part name counts pages from 1, as the relationships do: page index 0 becomes
            // word/media/page1.png. PNG data is stored uncompressed in the archive, as deflating
            // it again would gain next to nothing.
            bOK =
                !Png.isEmpty() &&
                Zip.Add(QStringLiteral("word/media/page%1.png").arg(p + 1).toUtf8().constData(), Png, false);
            return bOK;
        });
    if (PageNotDrawn >= 0)
        return Failed(AFileName, QStringLiteral("page %1 cannot be drawn").arg(PageNotDrawn + 1));
    const QByteArray Bytes = bOK ? Zip.Finish() : QByteArray();
    if (Bytes.isEmpty()) return Failed(AFileName, QStringLiteral("the archive could not be made"));
    TVek4ExportResult R;
    R.bOK = true;
    // The target is first touched here, once the whole archive exists in memory, so a failed
    // drawing or a failed archive leaves an existing file as it was.
    WriteWhole(AFileName, Bytes, R);
    return R;
}
