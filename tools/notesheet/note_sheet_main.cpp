// Developer tool: draws the note sheet (every duration at every octave, the accidentals, the four digit faces
// and the sub styles) into a PNG, with the music font and the default document options.
//
//   note-sheet OUT.png [PIXELS_PER_MM]

#include "ToolPlatform.h"
#include "MyUtils.BlockArena.h"
#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "NoteSheet.h"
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
        const TNoteSheet sheet = NoteSheet_Build(&g);
        saved = NoteSheet_Render(sheet, pixelsPerMm)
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
