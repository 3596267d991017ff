// Prints the type of every line of a score document, the records of its sections and the page model
// built from it (symbol buffers with each symbol's kind and source text, songs, accompaniment ranges).
//   vekabc-dump FILE.vekabc
//   vekabc-dump --timing FILE.vekabc   the time of every build and layout step instead (vekabc-dump-timing.h)
#include "Vek4.ABC.BufferDump.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Buffer.SimpleBufferDump.h"
#include "vekabc-dump-timing.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[]) {
    // Symbols measure their outlines with the program's fonts.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = QCoreApplication::arguments();
    const bool bTiming = args.size() == 3 && args[1] == QStringLiteral("--timing");
    if (bTiming) args.removeAt(1);
    if (args.size() != 2) {
        err << "usage: vekabc-dump [--timing] FILE.vekabc\n";
        return 2;
    }
    QString text;
    int32_t version = 0;
    switch (ABC_Document_LoadFromFile(args[1], text, version)) {
    case dlrCannotRead:
        err << "cannot read " << args[1] << "\n";
        return 1;
    case dlrNoFileMarker:
        err << args[1] << ": the first line does not carry the file marker VEK-ABC\n";
        return 1;
    case dlrOK:
        break;
    }
    // The music font comes first, as in the program: the document options measure with it.
    MusicFont_Create();
    if (bTiming) {
        TKtGraphics g;
        g.SetPageUnit(UnitMillimeter);
        TVek4DestGraphicsScope scope(&g);
        VekabcDump_PrintTiming(text, out);
        MusicFont_Free();
        return 0;
    }
    TVek4ABCBuffer buffer(text);
    out << "file: " << args[1] << ", version " << version << "\n" << ABC_Buffer_Dump(buffer);
    {
        // Symbols measure their outlines on the current drawing surface, in millimetres.
        TKtGraphics g;
        g.SetPageUnit(UnitMillimeter);
        TVek4DestGraphicsScope scope(&g);
        // The model writes a few values back into the buffer, so the buffer is dumped first.
        const TVek4SimpleBuffer model(buffer);
        out << "page model\n" << SimpleBuffer_Dump(model);
    }
    MusicFont_Free();
    return 0;
}
