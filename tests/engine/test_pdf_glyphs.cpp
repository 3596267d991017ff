// The PDF export writes the glyphs of the pages as text of embedded fonts, each glyph's outline once per
// document: a long document costs little more than its first page, and its pages look as the program draws
// them (the PDF is rendered to pictures by poppler's pdftoppm and compared with the page drawn to a picture
// at the same resolution, allowing for the two renderers' different anti-aliasing).

#include "EngineQueryTest.h"
#include "PdfFiles.h"

#include "MyUtils.GDIPlus.Pdf.h"
#include "Vek4.Basic.DocOptions.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDpi = 100;

// Page APage (from 0) of a PDF as pdftoppm renders it; null when it could not.
QImage RenderPdfPage(const QString &APdf, int APage, const QString &AOutPrefix) {
    const QString N = QString::number(APage + 1);
    QProcess P;
    P.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"), N, QStringLiteral("-l"), N,
             QStringLiteral("-png"), QStringLiteral("-singlefile"), APdf, AOutPrefix});
    if (!P.waitForFinished(60000) || P.exitCode() != 0) return QImage();
    return QImage(AOutPrefix + QStringLiteral(".png"));
}

struct TPictureDiff {
    int64_t Ink = 0;       // pixels dark in either picture
    int64_t Differing = 0; // pixels whose grey differs by more than the tolerance
};

// A pixel differs when no pixel within one pixel of it in the other picture has nearly its grey: the two
// renderers place text on whole pixels differently, which moves edges by up to a pixel.
TPictureDiff ComparePictures(const QImage &A, const QImage &B, int ATolerance) {
    TPictureDiff D;
    const int W = std::min(A.width(), B.width()), H = std::min(A.height(), B.height());
    const QImage GA = A.convertToFormat(QImage::Format_Grayscale8);
    const QImage GB = B.convertToFormat(QImage::Format_Grayscale8);
    auto Matches = [&](const QImage &AOther, int x, int y, int AGrey) {
        for (int yy = std::max(0, y - 1); yy <= std::min(H - 1, y + 1); ++yy)
            for (int xx = std::max(0, x - 1); xx <= std::min(W - 1, x + 1); ++xx)
                if (std::abs(int(AOther.constScanLine(yy)[xx]) - AGrey) <= ATolerance) return true;
        return false;
    };
    for (int y = 0; y < H; ++y) {
        const uchar *a = GA.constScanLine(y), *b = GB.constScanLine(y);
        for (int x = 0; x < W; ++x) {
            if (a[x] < 128 || b[x] < 128) ++D.Ink;
            if (std::abs(int(a[x]) - int(b[x])) > ATolerance &&
                (!Matches(GB, x, y, a[x]) || !Matches(GA, x, y, b[x])))
                ++D.Differing;
        }
    }
    return D;
}

QByteArray ReadFile(const QString &AName) {
    QFile F(AName);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

} // namespace

class PdfGlyphs : public EngineQueryTest {
protected:
    QTemporaryDir Dir;
};

TEST_F(PdfGlyphs, PagesLookAsTheProgramDrawsThem) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the PDF pages cannot be rendered";
    // Notes, dots, lines and bars; lyrics of several verses; articulations; texts in the voice; two songs.
    for (const char *Fixture : {"layout_pages.vekabc", "verses.vekabc", "articulations.vekabc",
                                "text_in_voice.vekabc", "two_songs.vekabc", "tuplets.vekabc"}) {
        SCOPED_TRACE(Fixture);
        const auto Score = Build(Fixture);
        TVek4SimpleBuffer &M = *Score->Model;
        const QString Pdf = Dir.filePath(QString::fromLatin1(Fixture) + QStringLiteral(".pdf"));
        ASSERT_TRUE(M.Draw_AllSymbols_ToPdf(TKtRange::Invalid(), Pdf));
        for (int32_t p = 0; p < M.GetPagesCount(); ++p) {
            const QImage Rendered = RenderPdfPage(Pdf, p, Dir.filePath(QStringLiteral("page")));
            ASSERT_FALSE(Rendered.isNull()) << "page " << p;
            const QImage Drawn = M.Draw_PageToImage(p, float(kDpi / 25.4), false);
            ASSERT_FALSE(Drawn.isNull());
            EXPECT_LE(std::abs(Rendered.width() - Drawn.width()), 1);
            EXPECT_LE(std::abs(Rendered.height() - Drawn.height()), 1);
            const TPictureDiff D = ComparePictures(Rendered, Drawn, 96);
            // A page with something on it; edges may differ by anti-aliasing, shapes must not.
            EXPECT_GT(D.Ink, 200) << "page " << p;
            EXPECT_LE(D.Differing, D.Ink / 20) << "page " << p << ": " << D.Differing << " of " << D.Ink;
        }
    }
}

TEST_F(PdfGlyphs, EveryGlyphIsWrittenOncePerDocument) {
    QString Voice;
    for (int i = 0; i < 160; ++i)
        Voice += QStringLiteral("1 2 3 4 | 5. 6 7 1 | 2 3 4 5 | 6 7 1 2 | $\r");
    const auto Score = BuildText(Voice);
    TVek4SimpleBuffer &M = *Score->Model;
    ASSERT_GE(M.GetPagesCount(), 8);
    const QString One = Dir.filePath(QStringLiteral("one.pdf")),
                  Eight = Dir.filePath(QStringLiteral("eight.pdf"));
    ASSERT_TRUE(M.Draw_AllSymbols_ToPdf(TKtRange::Create(0, 1), One));
    ASSERT_TRUE(M.Draw_AllSymbols_ToPdf(TKtRange::Create(0, 8), Eight));
    const QByteArray PdfOne = ReadFile(One), PdfEight = ReadFile(Eight);
    ASSERT_EQ(CountPdfPages(PdfEight), 8);
    // The music font's glyphs are in one embedded font, not repeated on every page as outlines: the pages
    // place glyphs by number, and the curves left are the few shapes that are no glyphs (the dots).
    EXPECT_GE(PdfOne.count("/FontFile2"), 1);
    EXPECT_EQ(PdfEight.count("/FontFile2"), PdfOne.count("/FontFile2"));
    const QByteArray Content = PdfContent(PdfEight);
    EXPECT_GT(Content.count(" Tj\n"), 8 * 300);
    EXPECT_LT(Content.count(" c\n"), Content.count(" Tj\n") / 2);
    EXPECT_LT(PdfEight.size(), 6 * PdfOne.size()) << PdfOne.size() << " " << PdfEight.size();
    // The glyphs of the notes drawn one after another share a text object.
    EXPECT_LT(Content.count("BT\n"), Content.count(" Tj\n") / 3);
}

// Glyphs wait to be written with those drawn after them, but never past anything else drawn: a white box
// over the first word hides its right half, and the word drawn after the box shows whole. Only the page's
// own drawing writes them: a window painted meanwhile gets none of them.
TEST_F(PdfGlyphs, WhatIsDrawnAfterGlyphsCoversThem) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the PDF pages cannot be rendered";
    const QString Pdf = Dir.filePath(QStringLiteral("cover.pdf"));
    QRectF First, Second;
    {
        TKtPdfGlyphWriter Glyphs;
        QPdfWriter Writer(Pdf);
        Writer.setResolution(600);
        Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter Painter(&Writer);
        TKtPdfPainterPageSink Sink(&Painter);
        TKtPdfSinkDocument Document(&Sink);
        Document.SetGlyphWriter(&Glyphs);
        TKtPdfCurrentDocumentScope PdfScope(&Document);
        TKtGraphics Page(&Painter);
        Page.SetPageUnit(UnitMillimeter);
        TVek4DestGraphicsScope Scope(&Page, true);
        TGPRectF Bounds;
        const TKtPathPtr A = TextPath_GetCachedAtPos(fuCore, QStringLiteral("12345671"), TGPPointF(20, 20),
                                                     false, Bounds, rpLeftTop);
        ASSERT_TRUE(A && A->HasGlyphPlacements());
        First = Bounds;
        const TKtPathPtr B = TextPath_GetCachedAtPos(fuCore, QStringLiteral("12345671"), TGPPointF(20, 40),
                                                     false, Bounds, rpLeftTop);
        Second = Bounds;
        Page.FillPath(KtSolidBrush(0xFF000000), *A);
        // A window repainted meanwhile neither takes the waiting glyphs nor writes them.
        QImage Window(400, 300, QImage::Format_ARGB32_Premultiplied);
        Window.fill(Qt::white);
        {
            QPainter WindowPainter(&Window);
            TKtGraphics Other(&WindowPainter);
            Other.FillRectangle(KtSolidBrush(0xFFFFFFFF), QRectF(0, 0, 10, 10));
        }
        EXPECT_EQ(Window.pixel(100, 100), qRgb(255, 255, 255));
        for (int y = 0; y < Window.height(); y += 2)
            for (int x = 0; x < Window.width(); x += 2)
                ASSERT_GT(qGray(Window.pixel(x, y)), 128) << x << "," << y;
        Page.FillRectangle(KtSolidBrush(0xFFFFFFFF),
                           QRectF(First.center().x(), First.top() - 1, First.width(), First.height() + 2));
        Page.FillPath(KtSolidBrush(0xFF000000), *B);
        Glyphs.Flush(Painter);
        EXPECT_GE(Glyphs.GlyphsAsText(), 16);
    }
    const QImage Page = RenderPdfPage(Pdf, 0, Dir.filePath(QStringLiteral("cover")));
    ASSERT_FALSE(Page.isNull());
    const qreal PxPerMm = kDpi / 25.4;
    auto Ink = [&](const QRectF &AMm) {
        const QRect R = QRectF(AMm.topLeft() * PxPerMm, AMm.bottomRight() * PxPerMm).toAlignedRect();
        int64_t n = 0;
        for (int y = std::max(0, R.top()); y <= std::min(Page.height() - 1, R.bottom()); ++y)
            for (int x = std::max(0, R.left()); x <= std::min(Page.width() - 1, R.right()); ++x)
                n += qGray(Page.pixel(x, y)) < 128;
        return n;
    };
    const qreal Half = First.width() / 2;
    EXPECT_GT(Ink(QRectF(First.left(), First.top(), Half - 0.5, First.height())), 50);
    EXPECT_EQ(Ink(QRectF(First.center().x() + 0.3, First.top(), Half - 0.6, First.height())), 0);
    EXPECT_GT(Ink(QRectF(Second.center().x() + 0.3, Second.top(), Half - 0.6, Second.height())), 50);
}
