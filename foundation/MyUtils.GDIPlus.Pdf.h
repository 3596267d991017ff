#pragma once
// Outline paths written into a PDF page as vector path operators and filled even-odd, so page decorations
// stay vector shapes in exported documents.
//
// A page is a small sink of path operators in points, measured from the page's top-left corner with y
// downwards; the sink turns them into the PDF's own space. The export that writes a document makes it the
// current one for as long as it writes (TKtPdfCurrentDocumentScope); without a current document the fills do
// nothing.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"

#include <QColor>
#include <QPainterPath>
#include <QStringList>

class QPainter;

class TKtPdfPageSink {
public:
    virtual ~TKtPdfPageSink() = default;
    virtual void MoveTo(qreal X, qreal Y) = 0;                                            // "m"
    virtual void LineTo(qreal X, qreal Y) = 0;                                            // "l"
    virtual void CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) = 0; // "c"
    virtual void ClosePath() = 0;                                                         // "h"
    // Fill and stroke colour ("rg" and "RG"), components 0..1.
    virtual void SetRGBColor(qreal R, qreal G, qreal B) = 0;
    // Fills the path built so far with the even-odd rule and ends it ("f*").
    virtual void FillEvenOdd() = 0;
    // Fills the path built so far with the non-zero winding rule and ends it ("f").
    virtual void FillNonZero() = 0;
};

class TKtPdfDocument {
public:
    virtual ~TKtPdfDocument() = default;
    virtual TKtPdfPageSink *CurrentPage() = 0;
};

TKtPdfDocument *Pdf_CurrentDocument();

// Makes a document the current one for its lifetime and puts the previous one back afterwards.
class TKtPdfCurrentDocumentScope {
public:
    explicit TKtPdfCurrentDocumentScope(TKtPdfDocument *ADocument);
    ~TKtPdfCurrentDocumentScope();
    TKtPdfCurrentDocumentScope(const TKtPdfCurrentDocumentScope &) = delete;
    TKtPdfCurrentDocumentScope &operator=(const TKtPdfCurrentDocumentScope &) = delete;

private:
    TKtPdfDocument *FPrevious;
};

inline constexpr qreal kPdfPointsPerMillimeter = 2.8346457;

// The path moved by AOffset and converted from millimetres to points (a copy; APath is not changed), written
// to the current document's current page and filled in AColor (alpha ignored), by the path's own fill rule:
// text and symbol outlines fill non-zero, so their overlapping contours do not punch holes.
void Pdf_FillGPPath(const TKtPath *APath, TGPPointF AOffset, TGPColor AColor);
void Pdf_FillGPPathOnPage(const TKtPath *APath, TKtPdfPageSink *APage, TGPColor AColor);
// The path's figures as move, line, curve and close operators; points of other kinds, and Bézier points
// without their two following points, are skipped.
void Pdf_EmitGPPath(const TKtPath *APath, TKtPdfPageSink *APage);

// A page drawn through a painter on a PDF writer (or any paged device): points are converted to the device's
// units and the painter's origin is taken as the page's top-left corner.
class TKtPdfPainterPageSink : public TKtPdfPageSink {
public:
    explicit TKtPdfPainterPageSink(QPainter *APainter) : FPainter(APainter) {}
    void MoveTo(qreal X, qreal Y) override;
    void LineTo(qreal X, qreal Y) override;
    void CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) override;
    void ClosePath() override;
    void SetRGBColor(qreal R, qreal G, qreal B) override;
    void FillEvenOdd() override;
    void FillNonZero() override;

private:
    void Fill(Qt::FillRule ARule);
    QPainter *FPainter;
    QPainterPath FPath;
    QColor FColor = Qt::black;
};

// A document of one page sink, for exports that write one page at a time.
class TKtPdfSinkDocument : public TKtPdfDocument {
public:
    explicit TKtPdfSinkDocument(TKtPdfPageSink *APage) : FPage(APage) {}
    TKtPdfPageSink *CurrentPage() override { return FPage; }
    void SetCurrentPage(TKtPdfPageSink *APage) { FPage = APage; }

private:
    TKtPdfPageSink *FPage;
};

// Writes the operators as PDF content text, one per line ("10.000 20.000 m"), for tests and diagnosis.
class TKtPdfRecordingPageSink : public TKtPdfPageSink {
public:
    QStringList Operators;
    void MoveTo(qreal X, qreal Y) override;
    void LineTo(qreal X, qreal Y) override;
    void CurveTo(qreal X1, qreal Y1, qreal X2, qreal Y2, qreal X3, qreal Y3) override;
    void ClosePath() override;
    void SetRGBColor(qreal R, qreal G, qreal B) override;
    void FillEvenOdd() override;
    void FillNonZero() override;
};
