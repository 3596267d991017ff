// Exports a score document as the export commands of the main window do, without the window:
//
//   vekabc-export FILE.vekabc FORMAT OUT [--dpi=N] [--song=N]
//
// FORMAT: png, tpng (PNG with a transparent background), gif, jpg, bmp, tif (one picture per page; several
// pages give OUT's name followed by "-1", "-2", ...), pdf, docx (a picture per page), mid (one song, the
// first unless --song names another, counted from 1). --dpi: the pictures' resolution, held within
// 72..1200 (150 for pictures, 300 for docx by default). Prints each file written; every failure names the
// file and exits non-zero, leaving no half-written file.
#include "ToolDocument.h"
#include "ToolOutOfMemory.h"
#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Export.Midi.h"
#include "Vek4.Export.Writers.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

struct TArgs {
    QString File, Format, Out;
    float DPI = 0;
    int32_t Song = 1;
};

bool ParseArgs(const QStringList &AArgs, TArgs &A, QString &Error) {
    QStringList Positional;
    for (const QString &Arg : AArgs) {
        if (Arg.startsWith(QLatin1String("--dpi="))) {
            bool bOK = false;
            A.DPI = Arg.mid(6).toFloat(&bOK);
            if (!bOK || !(A.DPI > 0)) {
                Error = QStringLiteral("not a resolution: %1").arg(Arg.mid(6));
                return false;
            }
            A.DPI = ExportImage_CustomDPIFromText(Arg.mid(6));
        } else if (Arg.startsWith(QLatin1String("--song="))) {
            bool bOK = false;
            A.Song = Arg.mid(7).toInt(&bOK);
            if (!bOK || A.Song < 1) {
                Error = QStringLiteral("not a song number: %1").arg(Arg.mid(7));
                return false;
            }
        } else if (Arg.startsWith(QLatin1String("--"))) {
            Error = QStringLiteral("unknown argument: %1").arg(Arg);
            return false;
        } else
            Positional << Arg;
    }
    if (Positional.size() != 3) {
        Error = QStringLiteral("FILE, FORMAT and OUT are needed");
        return false;
    }
    A.File = Positional[0];
    A.Format = Positional[1].toLower();
    A.Out = Positional[2];
    static const QStringList Formats = {"png", "tpng", "gif", "jpg", "bmp", "tif", "pdf", "docx", "mid"};
    if (!Formats.contains(A.Format)) {
        Error = QStringLiteral("unknown format: %1").arg(Positional[1]);
        return false;
    }
    return true;
}

TVek4ExportResult Export(TVek4SimpleBuffer &AModel, const TArgs &A) {
    if (A.Format == QLatin1String("pdf")) return Export_ToPdf(AModel, A.Out);
    if (A.Format == QLatin1String("docx"))
        return Export_ToDocx(AModel, A.Out, A.DPI > 0 ? A.DPI : ExportDocx_DPI);
    if (A.Format == QLatin1String("mid")) {
        TrecVek5MakeBufferOptions Options;
        Options.SetToDefaultFromApplicationOptions();
        return Export_SongToMidi(AModel, A.Song - 1, Options, A.Out);
    }
    const bool bTransparent = A.Format == QLatin1String("tpng");
    return Export_PagesToImageFiles(AModel, A.Out, bTransparent ? QStringLiteral("png") : A.Format,
                                    bTransparent, A.DPI > 0 ? A.DPI : 150.0f);
}

} // namespace

int main(int argc, char *argv[]) {
    KtBlockArena::TuneHeap();
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList Args = QCoreApplication::arguments();
    Args.removeFirst();
    TArgs A;
    QString Error;
    if (!ParseArgs(Args, A, Error)) {
        err << "vekabc-export: " << Error
            << "\nusage: vekabc-export FILE.vekabc png|tpng|gif|jpg|bmp|tif|pdf|docx|mid OUT [--dpi=N] "
               "[--song=N]\n";
        return 2;
    }
    return Tool_StopWhenOutOfMemory("vekabc-export: ", A.File, "export", [&] {
        TToolDocument Document;
        if (!Document.Load(A.File)) return 1;
        TVek4SimpleBuffer &Model = Document.Model();
        Model.EventHandler_GetFileName = [&] { return QFileInfo(A.File).completeBaseName(); };
        if (Model.IsEmpty_All()) {
            err << "vekabc-export: " << QStringLiteral("文档是空的.") << "\n";
            return 1;
        }
        const TVek4ExportResult R = Export(Model, A);
        for (const QString &F : R.Files)
            out << F << "\n";
        if (R.bOK) return 0;
        err << "vekabc-export: cannot write " << R.FailedFile << ": " << R.Reason << "\n";
        return 1;
    });
}
