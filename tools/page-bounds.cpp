// Developer tool: lays out a score document and draws each page into a PNG with the boxes the layout
// worked with: the layout area (grey), each line's bounds (blue) and baseline, each basic symbol's total
// layout box (red) and each attach symbol's box (green), over the symbols themselves.
//
//   page-bounds FILE.vekabc OUTPREFIX [PIXELS_PER_MM]
//
// Writes OUTPREFIX-1.png, OUTPREFIX-2.png, ... one per page.

#include "ToolDocument.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.Basic.DocOptions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

QPen HairPen(QColor AColor) {
    QPen Pen(AColor);
    Pen.setWidthF(0); // one device pixel whatever the scale
    return Pen;
}

QImage DrawPage(TVek4SimpleBuffer &M, int32_t APage, float APixelsPerMm) {
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    // Adding 0.5 rounds to the nearest pixel: 210 mm at 6 pixels per mm is 1260.
    QImage Image(QSize(int(Paper.Width * APixelsPerMm + 0.5f), int(Paper.Height * APixelsPerMm + 0.5f)),
                 QImage::Format_ARGB32_Premultiplied);
    Image.setDotsPerMeterX(int(APixelsPerMm * 1000 + 0.5f));
    Image.setDotsPerMeterY(int(APixelsPerMm * 1000 + 0.5f));
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    TKtGraphics g(&Painter);
    Graphics_SetupForScore(&g, 1);
    g.DrawRectangle(HairPen(QColor(0xB0, 0xB0, 0xB0)), DocOptions().GetLayoutRect());

    // A page index past the array gives an empty range, so the page then shows only the layout
    // frame.
    const TKtRange Lines =
        APage < int32_t(M.PageRangeArray.size()) ? M.PageRangeArray[size_t(APage)] : TKtRange();
    // IsNonEmpty is tested before the end index is used, so an empty range ends the loop at once.
    for (int32_t l = Lines.StartIndex; Lines.IsNonEmpty() && l <= Lines.GetEndIndex(); ++l) {
        const TrecVek4LineInfoItem &Line = M.LineInfoArray[size_t(l)];
        g.DrawRectangle(HairPen(QColor(0x30, 0x60, 0xE0)), Line.Bounds.Layout);
        g.DrawLine(HairPen(QColor(0x90, 0xB0, 0xF0)), QPointF(Paper.MarginLeft, Line.BaselineY),
                   QPointF(Paper.GetLayoutRight(), Line.BaselineY));
        const TKtRange R = Line.BasicIndexRange;
        for (int32_t i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i) {
            TVek4Symbol *S = M.Basic_GetSymbol(i);
            if (!S) continue;
            // The symbol goes first so that its box lines lie on top of it.
            S->Draw(&g, 1, 1);
            // The stored box is relative to the symbol, so the symbol's position is added to get
            // page coordinates.
            g.DrawRectangle(HairPen(QColor(0xE0, 0x30, 0x30)),
                            S->CalcInfo.Bounds_Total.Layout.translated(S->GetPos()));
            // Attach symbols are reached through the basic symbol that carries them and are drawn
            // right after it.
            for (int32_t a : S->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray()) {
                TVek4Symbol *A = M.Attach_GetSymbol(a);
                if (!A) continue;
                A->Draw(&g, 1, 1);
                g.DrawRectangle(HairPen(QColor(0x20, 0xA0, 0x40)), A->BoundsWithPos());
            }
        }
    }
    Painter.end();
    return Image;
}

} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 4) {
        err << "usage: page-bounds FILE.vekabc OUTPREFIX [PIXELS_PER_MM]\n";
        return 2;
    }
    // toFloat gives 0 for text that is no number, and the test below then turns it away; NaN fails
    // that test too.
    const float PixelsPerMm = args.size() > 3 ? args[3].toFloat() : 6.0f;
    if (!(PixelsPerMm > 0)) {
        err << "PIXELS_PER_MM must be above 0\n";
        return 2;
    }
    // Declared after the application object, so it is destroyed first, while Qt is still up.
    TToolDocument Document;
    // Model() dereferences what Load built, so it may be called only after Load has returned true.
    if (!Document.Load(args[1])) return 1;
    TVek4SimpleBuffer &Model = Document.Model();
    // Pages count from 0 here and from 1 in the file names. The first page that cannot be written
    // ends the run; the files before it stay.
    for (int32_t p = 0; p < Model.GetPagesCount(); ++p) {
        const QString Name = QStringLiteral("%1-%2.png").arg(args[2]).arg(p + 1);
        if (!DrawPage(Model, p, PixelsPerMm).convertToFormat(QImage::Format_RGB888).save(Name, "PNG")) {
            err << "cannot write " << Name << "\n";
            return 1;
        }
    }
    return 0;
}
