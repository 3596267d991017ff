// Printing the pages on a printer and writing them as a vector PDF. Both show the pages as on paper: no
// caret, no highlight, none of the screen aids; all of them come back afterwards, also after a failure.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "MyUtils.GDIPlus.Pdf.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtPrintSupport/QPrinter>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The highlight, the display aids and the caret are put away for the output and put back when the guard
// ends.
class TPaperStateGuard {
public:
    TPaperStateGuard(const std::vector<TVek4Symbol *> &ASymbols, TrecVek4Highlight &AHighlight,
                     TrecVek4PrintView AView)
        : FView(std::move(AView)), FHighlight(AHighlight), FSavedHighlight(AHighlight) {
        FHighlight.Clear();
        if (FView.GetShowCaret) FbCaret = FView.GetShowCaret();
        if (FView.SetShowCaret) FView.SetShowCaret(false);
        for (TVek4Symbol *S : ASymbols)
            if (S && S->GetHighlighted()) {
                FHighlighted.push_back(S);
                S->SetHighlighted(false);
            }
        FAuxInfo = References().AuxInfo;
        References().AuxInfo.SetVisibleToNone();
    }
    ~TPaperStateGuard() {
        References().AuxInfo = FAuxInfo;
        for (TVek4Symbol *S : FHighlighted)
            S->SetHighlighted(true);
        FHighlight = FSavedHighlight;
        if (FView.SetShowCaret) FView.SetShowCaret(FbCaret);
    }
    TPaperStateGuard(const TPaperStateGuard &) = delete;
    TPaperStateGuard &operator=(const TPaperStateGuard &) = delete;

private:
    TrecVek4PrintView FView;
    TrecVek4Highlight &FHighlight;
    TrecVek4Highlight FSavedHighlight;
    bool FbCaret = false;
    std::vector<TVek4Symbol *> FHighlighted;
    TrecVek4References_AuxInfo FAuxInfo;
};

QPageLayout PaperPageLayout() {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const QPageSize Size(QSizeF(Paper.Width, Paper.Height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(Size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

std::vector<TVek4Symbol *> AllSymbols(const TVek4SimpleBuffer &M) {
    std::vector<TVek4Symbol *> Result;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        Result.push_back(M.Basic_GetSymbol(i));
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i)
        Result.push_back(M.Attach_GetSymbol(i));
    for (int32_t i = 0; i < M.PageBuffer_GetCount(); ++i)
        Result.push_back(M.PageBuffer_GetSymbol(i));
    return Result;
}
} // namespace

bool TVek4SimpleBuffer::Draw_AllSymbols_ToPrinter(const TKtRange &PageRange, const QString &AFileName,
                                                  QPrinter &APrinter, const TrecVek4PrintView &AView) {
    if (PageRange.IsInvalidOrEmpty() || PageRange.GetEndIndex() >= GetPagesCount()) return false;
    TPaperStateGuard Guard(AllSymbols(*this), InternalStatus.Highlight, AView);

    APrinter.setDocName(QStringLiteral("Vekarn - ") + AFileName);
    // The page drawing measures from the paper's corner; a full-page printer puts its origin there, so
    // no guessed offset for the printer's unprintable margin is needed.
    APrinter.setFullPage(true);
    APrinter.setPageLayout(PaperPageLayout());

    QPainter Painter;
    if (!Painter.begin(&APrinter)) return false;
    bool bOK = true;
    for (int32_t p = PageRange.StartIndex; p <= PageRange.GetEndIndex() && bOK; ++p) {
        if (p != PageRange.StartIndex && !APrinter.newPage()) {
            bOK = false;
            break;
        }
        TKtGraphics g(&Painter);
        TVek4DestGraphicsScope Scope(&g, true);
        TrecVek4DrawOptions Options;
        Options.SetToDefault();
        Options.bFillBkGnd = true;
        Options.ABkGndImage = AView.PageBkGndImage;
        Draw_AllSymbolsToPage_3(&g, p, Options);
        bOK = APrinter.printerState() != QPrinter::Error;
    }
    if (!bOK) {
        APrinter.abort();
        Painter.end();
        return false;
    }
    return Painter.end() && APrinter.printerState() != QPrinter::Error &&
           APrinter.printerState() != QPrinter::Aborted;
}

void TVek4SimpleBuffer::_Draw_PageForPdf(TKtGraphics *g, int32_t APageIndex) {
    TrecVek4DrawOptions Options;
    Options.SetToDefault();
    // The page number is written as its own vector outline after the page.
    const bool bPageNumber = Options.bPageNumber;
    Options.bPageNumber = false;
    Options.bFillBkGnd = true;
    Options.bNotFillWhite = true;
    Draw_AllSymbolsToPage_3(g, APageIndex, Options);
    if (bPageNumber) DrawPageNumber_3(g, APageIndex, false, true, false, QString());
}

bool TVek4SimpleBuffer::Draw_AllSymbols_ToPdf(const TKtRange &PageRange, const QString &APdfFileName) {
    TKtRange Pages = PageRange;
    if (Pages.IsInvalidOrEmpty() || Pages.GetEndIndex() >= GetPagesCount())
        Pages = TKtRange::Create(0, GetPagesCount());
    TPaperStateGuard Guard(AllSymbols(*this), InternalStatus.Highlight, TrecVek4PrintView());

    bool bOK = true;
    {
        // Outlives the painter: the device reads the fonts it lends when the painter ends.
        TKtPdfGlyphWriter Glyphs;
        QPdfWriter Writer(APdfFileName);
        Writer.setTitle(QStringLiteral("Vekarn - ") + QFileInfo(APdfFileName).completeBaseName());
        Writer.setCreator(QStringLiteral("Vekarn"));
        Writer.setResolution(600);
        Writer.setPageLayout(PaperPageLayout());
        QPainter Painter;
        if (!Painter.begin(&Writer)) return false;
        TKtPdfPainterPageSink Sink(&Painter);
        TKtPdfSinkDocument Document(&Sink);
        Document.SetGlyphWriter(&Glyphs);
        TKtPdfCurrentDocumentScope PdfScope(&Document);
        for (int32_t p = Pages.StartIndex; p <= Pages.GetEndIndex() && bOK; ++p) {
            if (p != Pages.StartIndex) bOK = Writer.newPage();
            TKtGraphics g(&Painter);
            TVek4DestGraphicsScope Scope(&g, true);
            _Draw_PageForPdf(&g, p);
            Glyphs.Flush(Painter);
        }
        bOK = Painter.end() && bOK;
    }
    return bOK && QFileInfo(APdfFileName).size() > 0;
}

namespace {
// QPainter's raster engine works in 16-bit device coordinates on some paths.
constexpr double kMaxImageSide = 32767;
} // namespace

QImage TVek4SimpleBuffer::Draw_PageToImage(int32_t APageIndex, float APixelsPerMm, bool bTransparent) {
    QImage Result;
    Draw_PagesToImages(TKtRange::Create(APageIndex, 1), APixelsPerMm, bTransparent,
                       [&Result](int32_t, const QImage &AImage) {
                           Result = AImage;
                           return true;
                       });
    return Result;
}

void TVek4SimpleBuffer::Draw_PagesToImages(const TKtRange &APageRange, float APixelsPerMm, bool bTransparent,
                                           const std::function<bool(int32_t, const QImage &)> &ASink) {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    if (APageRange.IsInvalidOrEmpty() || APageRange.StartIndex < 0 ||
        APageRange.GetEndIndex() >= GetPagesCount() || !(APixelsPerMm > 0) || !(Paper.Width > 0) ||
        !(Paper.Height > 0))
        return;
    // A picture larger than a painter can address is refused rather than converted out of range.
    const double Width = std::ceil(double(Paper.Width) * APixelsPerMm);
    const double Height = std::ceil(double(Paper.Height) * APixelsPerMm);
    const bool bDrawable = Width <= kMaxImageSide && Height <= kMaxImageSide;
    const int DotsPerMeter = int(std::lround(APixelsPerMm * 1000.0));
    // Put away once: the guard walks every symbol of the document, which per page would make a long
    // document's export quadratic.
    std::optional<TPaperStateGuard> Guard;
    for (int32_t p = APageRange.StartIndex; p <= APageRange.GetEndIndex(); ++p) {
        QImage Image;
        if (bDrawable) Image = QImage(int(Width), int(Height), QImage::Format_ARGB32_Premultiplied);
        if (!Image.isNull()) {
            Image.setDotsPerMeterX(DotsPerMeter);
            Image.setDotsPerMeterY(DotsPerMeter);
            Image.fill(bTransparent ? Qt::transparent : Qt::white);
            if (!Guard) Guard.emplace(AllSymbols(*this), InternalStatus.Highlight, TrecVek4PrintView());
            QPainter Painter(&Image);
            TKtGraphics g(&Painter);
            g.SetDpi(APixelsPerMm * 25.4, APixelsPerMm * 25.4);
            TVek4DestGraphicsScope Scope(&g, true);
            TrecVek4DrawOptions Options;
            Options.SetToDefault();
            Options.bFillBkGnd = !bTransparent;
            Draw_AllSymbolsToPage_3(&g, p, Options);
        }
        if (!ASink(p, Image)) return;
    }
}
