// Developer tool: draws the symbol gallery (every kind of voice symbol and its variants, arcs, voltas and
// lines) into a PNG, with the music font, the default document options and the default role fonts.
//
//   symbol-gallery OUT.png [PIXELS_PER_MM]

#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "SymbolGallery.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    KtBlockArena::TuneHeap();
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [PIXELS_PER_MM]\n", argv[0]);
        return 2;
    }
    const float pixelsPerMm = argc > 2 ? float(std::atof(argv[2])) : 8.0f;
    if (!(pixelsPerMm > 0)) {
        std::fprintf(stderr, "PIXELS_PER_MM must be above 0\n");
        return 2;
    }
    MusicFont_Create();
    bool saved = false;
    {
        TKtGraphics g;
        g.SetPageUnit(UnitMillimeter);
        const TVek4DocumentScope scope(nullptr, TVek4DocumentScope::dssDefaults);
        // Volta texts and the texts of bracket lines are set in role fonts.
        FontInfos_ResetToDefault();
        TSymbolGallery gallery = SymbolGallery_Build(&g);
        saved = SymbolGallery_Render(gallery, pixelsPerMm)
                    .convertToFormat(QImage::Format_RGB888)
                    .save(QString::fromLocal8Bit(argv[1]), "PNG");
    }
    MusicFont_Free();
    if (!saved) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
