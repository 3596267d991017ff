// Developer tool: renders the pages of a score document as they print, without the main window: one PNG per
// page and one PDF of the whole document.
//
//   vekabc-render FILE.vekabc OUTDIR [PIXELS_PER_MM] [PAGE]
//
// Writes OUTDIR/NAME-pN.png (N from 1; only page PAGE when given) and OUTDIR/NAME.pdf, and prints each file
// written. PIXELS_PER_MM defaults to 6.
#include "ToolOutOfMemory.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

int Render(const QString &AFileName, const QString &AOutDir, float APixelsPerMm, int32_t AOnlyPage) {
    QTextStream out(stdout), err(stderr);
    QString text;
    int32_t version = 0;
    const TrecVek4DocumentLoadError error = ABC_Document_ReadFile(AFileName, text, version);
    if (error.Result != dlrOK) {
        err << "cannot read " << AFileName << ": " << error.ReasonText() << "\n";
        return 1;
    }
    if (!QDir().mkpath(AOutDir)) {
        err << "cannot make " << AOutDir << "\n";
        return 1;
    }
    const QString name = QFileInfo(AFileName).completeBaseName();
    TVek4ABCBuffer buffer(text);
    // The model is built on a measuring surface in millimetres, as the score view builds it.
    TKtGraphics measure;
    measure.SetPageUnit(UnitMillimeter);
    const TVek4DocumentScope scope(&measure, TVek4DocumentScope::dssDefaults);
    TVek4SimpleBuffer model(buffer);
    model.EventHandler_GetFileName = [&] { return QFileInfo(AFileName).completeBaseName(); };

    const int32_t pages = model.GetPagesCount();
    if (AOnlyPage > pages) {
        err << AFileName << " has " << pages << " page(s)\n";
        return 1;
    }
    int rc = 0;
    const TKtRange only = AOnlyPage > 0 ? TKtRange::Create(AOnlyPage - 1, 1) : TKtRange::Create(0, pages);
    model.Draw_PagesToImages(only, APixelsPerMm, false, [&](int32_t p, const QImage &image) {
        const QString png = QDir(AOutDir).filePath(QStringLiteral("%1-p%2.png").arg(name).arg(p + 1));
        if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(png, "PNG")) {
            err << "cannot write " << png << "\n";
            rc = 1;
        } else
            out << png << "\n";
        return true;
    });
    const QString pdf = QDir(AOutDir).filePath(name + QStringLiteral(".pdf"));
    if (model.Draw_AllSymbols_ToPdf(TKtRange::Create(0, pages), pdf))
        out << pdf << "\n";
    else {
        err << "cannot write " << pdf << "\n";
        rc = 1;
    }
    return rc;
}

} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 5) {
        QTextStream(stderr) << "usage: vekabc-render FILE.vekabc OUTDIR [PIXELS_PER_MM] [PAGE]\n";
        return 2;
    }
    const float pixelsPerMm = args.size() > 3 ? args[3].toFloat() : 6.0f;
    const int32_t page = args.size() > 4 ? args[4].toInt() : 0;
    if (!(pixelsPerMm > 0) || pixelsPerMm > 50 || page < 0) {
        QTextStream(stderr) << "PIXELS_PER_MM must lie in (0, 50] and PAGE count from 1\n";
        return 2;
    }
    // The music font comes first, as in the program: the document options measure with it.
    MusicFont_Create();
    const int rc = Tool_StopWhenOutOfMemory("", args[1], "render",
                                            [&] { return Render(args[1], args[2], pixelsPerMm, page); });
    MusicFont_Free();
    return rc;
}
