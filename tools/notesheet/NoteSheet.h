#pragma once
// The note sheet: every note form the geometry makes, laid out on one page for people to look at and for a
// test to measure. Three blocks, top to bottom:
//   1. every duration (rows) at every octave from -3 to 3 (columns) in face 0, the accidentals taking turns;
//   2. the nine glyphs of each of the four digit faces, face 3 with its handwritten marks;
//   3. one note in each of the eight sub styles.
// Page millimetres, y down, at the document options in force when it is built.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.PureNote.h"

#include <QImage>
#include <QString>

#include <vector>

class TKtGraphics;

struct TNoteSheetNote {
    TrecVek4PureNote Note;
    // Dots, underlines and dashes drawn with the handwritten glyphs.
    bool bScript = false;
    // Where the note was placed: its left edge and the vertical centre of its digit.
    TGPPointF RefPt;
    // The note's bounds there.
    TGPRectF Bounds;
    // The digit's bottom centre (the note's origin) on the page.
    TGPPointF Origin;
    TPureNoteElementPaths Paths;
};

struct TNoteSheetLabel {
    // Left end of the text's baseline.
    TGPPointF Pt;
    QString Text;
    bool bHeading = false;
};

struct TNoteSheet {
    TGPSizeF PageSize;
    std::vector<TNoteSheetNote> Notes;
    std::vector<TNoteSheetLabel> Labels;
};

// Lays the sheet out and builds every note's outline on the measuring surface g (page unit millimetre).
TNoteSheet NoteSheet_Build(const TKtGraphics *g);
// The sheet drawn black on white at APixelsPerMm.
QImage NoteSheet_Render(const TNoteSheet &ASheet, float APixelsPerMm);
