#pragma once
// The symbol gallery: every kind of voice symbol and each of its variants, drawn as the symbols draw
// themselves, for people to look at. Rows, top to bottom: notes (durations, octaves, accidentals, rests and
// drums), chords in the three ways of sharing their right duration and in gap mode, grace notes before and
// after the note, barlines in the plain and the handwritten face, accompaniment markers, meters,
// articulations, returns, key signatures, key-and-meters groups, tempo marks, the hide levels and
// highlight colours, one voice text using every kind of text element, chord names, bar-number frames and
// text signs, and attached texts (stroked boxes and figures, transforms). Most items are short voice texts,
// read and made into symbols as a score makes them; the text stands under each item. Page millimetres, y
// down.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Symbol.Common.h"

#include <QImage>
#include <QString>

#include <vector>

class TKtGraphics;

struct TSymbolGalleryLabel {
    // Left end of the text's baseline.
    TGPPointF Pt;
    QString Text;
    bool bHeading = false;
};

struct TSymbolGalleryPath {
    TKtPathPtr Path;
    TGPColor Color = 0xFF000000;
};

struct TSymbolGallery {
    TGPSizeF PageSize;
    // Built and placed; drawn as they are.
    std::vector<TVek4SymbolPtr> Symbols;
    // Outlines that are no symbol of their own: keys, tempo marks, key-and-meters groups.
    std::vector<TSymbolGalleryPath> Paths;
    std::vector<TSymbolGalleryLabel> Labels;
};

// Lays the gallery out and builds every symbol on the measuring surface g (page unit millimetre), with the
// document options in force plus the changes each row names; the options are put back afterwards.
TSymbolGallery SymbolGallery_Build(TKtGraphics *g);
// The gallery drawn on white at APixelsPerMm.
QImage SymbolGallery_Render(TSymbolGallery &AGallery, float APixelsPerMm);
