// Outline paths written as PDF path operators: the operator sequence of small paths, and a real document.

#include "GuiAppForTests.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Pdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList Ops(const TKtPath &APath, TGPColor AColor) {
    TKtPdfRecordingPageSink sink;
    Pdf_FillGPPathOnPage(&APath, &sink, AColor);
    return sink.Operators;
}

// Every operator's name, without its operands.
QStringList Names(const QStringList &AOps) {
    QStringList r;
    for (const QString &op : AOps)
        r << op.section(u' ', -1);
    return r;
}

} // namespace

TEST(PdfPathOperators, RectangleEllipseAndTwoFigures) {
    const TKtPathPtr rect = TKtGDIPlusPath::CreateRect(QRectF(0, 0, 10, 5));
    EXPECT_EQ(Ops(*rect, 0xFF336699u),
              QStringList({"0.000 0.000 m", "10.000 0.000 l", "10.000 5.000 l", "0.000 5.000 l", "h",
                           "0.200 0.400 0.600 rg", "0.200 0.400 0.600 RG", "f*"}));
    const TKtPathPtr ellipse = TKtGDIPlusPath::CreateEllispe(QRectF(0, 0, 10, 5));
    EXPECT_EQ(Names(Ops(*ellipse, 0xFF000000u)),
              QStringList({"m", "c", "c", "c", "c", "h", "rg", "RG", "f*"}));
    // A digit 0: outer and inner outline, filled once so the inner one stays empty.
    const TKtPathPtr zero = TKtGDIPlusPath::CreateRectWithThickness(QRectF(0, 0, 4, 6), 1);
    EXPECT_EQ(Names(Ops(*zero, 0xFF000000u)),
              QStringList({"m", "l", "l", "l", "h", "m", "l", "l", "l", "h", "rg", "RG", "f*"}));
    // Alpha is ignored.
    EXPECT_EQ(Ops(*rect, 0x00FF0000u)[5], "1.000 0.000 0.000 rg");
    EXPECT_TRUE(Ops(TKtPath(), 0xFF000000u).isEmpty());
}

TEST(PdfPathOperators, WindingPathsFillNonZero) {
    // Two overlapping squares of one winding outline, as glyph outlines often are: filled non-zero, the
    // overlap stays ink; an alternate path keeps the even-odd rule.
    TKtPath overlapping(FillModeWinding);
    overlapping.AddRectangle(QRectF(0, 0, 4, 4));
    overlapping.AddRectangle(QRectF(2, 2, 4, 4));
    EXPECT_EQ(Ops(overlapping, 0xFF000000u).last(), "f");
    overlapping.SetFillMode(FillModeAlternate);
    EXPECT_EQ(Ops(overlapping, 0xFF000000u).last(), "f*");
}

TEST(PdfPathOperators, OtherKindsAndIncompleteBeziersAreSkipped) {
    const TKtPath p =
        TKtPath::FromPointsAndTypes({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 4}},
                                    {PathPointTypeStart, 2, PathPointTypeLine | PathPointTypeCloseSubpath,
                                     PathPointTypeBezier, PathPointTypeBezier});
    EXPECT_EQ(Names(Ops(p, 0xFF000000u)), QStringList({"m", "l", "h", "rg", "RG", "f*"}));
}

TEST(PdfPathOperators, FillsGoToTheCurrentDocumentInPoints) {
    TKtPdfRecordingPageSink page;
    TKtPdfSinkDocument doc(&page);
    const TKtPathPtr rect = TKtGDIPlusPath::CreateRect(QRectF(0, 0, 1, 1));
    Pdf_FillGPPath(rect.get(), QPointF(10, 20), 0xFF000000u);
    EXPECT_TRUE(page.Operators.isEmpty()); // no document being written
    {
        TKtPdfCurrentDocumentScope scope(&doc);
        Pdf_FillGPPath(rect.get(), QPointF(10, 20), 0xFF000000u);
    }
    EXPECT_EQ(Pdf_CurrentDocument(), nullptr);
    ASSERT_FALSE(page.Operators.isEmpty());
    EXPECT_EQ(page.Operators[0], "28.346 56.693 m");
    EXPECT_EQ(page.Operators[2], "31.181 59.528 l");
    EXPECT_EQ(rect->Points()[0], QPointF(0, 0)); // the caller's path is not moved
}

TEST(PdfPathOperators, ARealDocumentHoldsTheVectorPath) {
    ASSERT_TRUE(EnsureGuiApplication());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TKtPdfPainterPageSink page(&painter);
        TKtPdfSinkDocument doc(&page);
        TKtPdfCurrentDocumentScope scope(&doc);
        const TKtPathPtr zero = TKtGDIPlusPath::CreateEllispeWithThickness(QRectF(10, 10, 20, 30), 2);
        Pdf_FillGPPath(zero.get(), QPointF(0, 0), 0xFFFF0000u);
    }
    const QByteArray pdf = file.data();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Inflate every stream and look for the page's content.
    QByteArray content;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype begin = at + 7, end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        QByteArray raw = pdf.mid(begin, end - begin);
        QByteArray sized(4, '\0');
        sized[0] = char(0x01); // a generous size hint for the inflater
        const QByteArray inflated = qUncompress(sized + raw);
        content += inflated.isEmpty() ? raw : inflated;
        at = end;
    }
    EXPECT_TRUE(content.contains("f*")) << content.left(2000).toStdString();
    EXPECT_EQ(content.count(" c\n") + content.count(" c "), 8) << content.left(2000).toStdString();
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));
}
