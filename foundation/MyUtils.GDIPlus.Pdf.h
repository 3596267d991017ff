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

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QStringList>

#include <map>
#include <utility>

class QPainter;
struct TKtGlyphSource;

// Fills paths on a PDF device with their glyphs written as text of embedded fonts: the device writes each
// glyph's outline once per document and places it by reference, where a filled outline would be written again
// wherever it stands. Only glyphs that stand clear of the rest of their path are written so, so the page
// looks as when the whole path is filled; the rest of the path is filled as it is. Lives as long as the
// painter draws (fonts read from memory are lent to the system's font list for that time).
class TKtPdfGlyphWriter {
public:
    TKtPdfGlyphWriter() = default;
    ~TKtPdfGlyphWriter();
    TKtPdfGlyphWriter(const TKtPdfGlyphWriter &) = delete;
    TKtPdfGlyphWriter &operator=(const TKtPdfGlyphWriter &) = delete;
    // Fills APath (its coordinates mapped by AToPainter into the painter's) with a solid ABrush. False, with
    // nothing drawn, when the path holds no glyph that can be written as text. The glyphs may wait, to be
    // written with those of the paths that follow: whoever draws anything else on the painter, changes its
    // clip or ends the page calls Flush first.
    bool FillPath(QPainter &APainter, const QTransform &AToPainter, const TKtPath &APath,
                  const QBrush &ABrush);
    // Writes the glyphs that wait for APainter; leaves its transform reset. Glyphs wait for the painter that
    // drew them only: another painter drawing meanwhile (a window repainted during an export) neither takes
    // them nor writes them.
    void Flush(QPainter &APainter);
    bool HasPendingFor(const QPainter *APainter) const {
        return !FPending.Indexes.isEmpty() && FPending.Painter == APainter;
    }
    // Glyphs written as text and glyphs filled as outlines so far.
    int64_t GlyphsAsText() const { return FGlyphsAsText; }
    int64_t GlyphsAsOutline() const { return FGlyphsAsOutline; }

private:
    // The face as a font the device can embed; invalid when it cannot.
    QRawFont EmbeddableFont(const TKtGlyphSource &ASource);
    // The face at a size of the page's own units (the painter's before its transform).
    QRawFont SizedFont(const QRawFont &AFont, const void *AFaceKey, qreal APixelSize);
    static void SetTextColor(QPainter &APainter, const QColor &AColor);
    // Glyphs of one face, size and colour, placed in the painter's untransformed space.
    struct TPendingRun {
        const QPainter *Painter = nullptr;
        const void *Face = nullptr;
        qreal Size = 0;
        QColor Color;
        QRawFont Font;
        QList<quint32> Indexes;
        QList<QPointF> Positions;
    } FPending;
    QHash<const void *, QRawFont> FFonts;
    std::map<std::pair<const void *, qreal>, QRawFont> FSizedFonts;
    QList<int> FLentFonts;
    int64_t FGlyphsAsText = 0, FGlyphsAsOutline = 0;
};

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
    // Where filled paths write their glyphs as text; none: every glyph is filled as an outline.
    virtual TKtPdfGlyphWriter *GlyphWriter() { return nullptr; }
};

TKtPdfDocument *Pdf_CurrentDocument();
// Writes the glyphs the current document's glyph writer holds back, before APainter draws anything else.
void Pdf_FlushGlyphs(QPainter *APainter);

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
    TKtPdfGlyphWriter *GlyphWriter() override { return FGlyphWriter; }
    void SetGlyphWriter(TKtPdfGlyphWriter *AWriter) { FGlyphWriter = AWriter; }

private:
    TKtPdfPageSink *FPage;
    TKtPdfGlyphWriter *FGlyphWriter = nullptr;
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
