// Developer tool: draws every glyph of a core font into a PNG specimen sheet, the way the
// program reads them (QRawFont from memory, outlines by glyph index), with the baseline, the
// 500-unit line top and each glyph's ink box, then the note digits at small sizes.
//
//   vek4core_specimen FONT.ttf OUT.png [UNITS_PER_PIXEL] [FIRST-LAST (hex)]
//   vek4core_specimen --count [FONT.ttf]         the catalogue's size and how many of its signs draw
//   vek4core_specimen --sheet OUT.png [FONT.ttf] the extension signs, one grid per catalogue page
//
// FONT.ttf defaults to the font of this build; the catalogue is tools/vek4core/extension-signs.tsv.

#include "ExtensionSignTable.h"
#include "ToolPlatform.h"
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Turns font glyphs into pictures for checking by eye, and can test a table of signs for missing
// outlines. The program's first argument selects the path: the two table modes load the font
// through loadFont, read the rows and end in countSigns or drawSheet, whose result becomes the
// exit code. Otherwise main collects an Item for each supported code, places them in wrapped
// cells, and paints those cells followed by the sample rows of drawRow. All outlines stay in font
// units with y down until a transform at painting time brings them to pixels, so the measuring and
// drawing steps must use the same scale.
struct Item {
    uint code;
    quint32 index;
    QPainterPath path; // font units, y down
    qreal advance;
};

// The unit scale depends on both places that load a font asking for pixel size 1000. Another size
// there would shift glyphs against the fixed 500-unit and 300-unit measures used elsewhere.
QPainterPath unitPath(const QRawFont &font, quint32 index) {
    return font.pathForGlyph(index); // pixel size 1000: one pixel per font unit
}

// Sets a run of glyphs from left to right on the baseline y, after a 130-pixel column for the
// label. digitHeightPx is the height given to 500 font units: 14 makes k 0.028, so a glyph
// advancing 600 units moves the pen 16.8 pixels.
void drawRow(QPainter &p, const QRawFont &font, const QString &label, const std::vector<uint> &codes,
             qreal digitHeightPx, qreal x, qreal y) {
    p.setPen(Qt::black);
    p.drawText(QPointF(x, y - 4), label);
    const qreal k = digitHeightPx / 500.0;
    qreal pen = x + 130;
    for (uint c : codes) {
        // A code the font lacks leaves a gap of 250 units, which is 14 pixels at digit height 28.
        // The chord row passes 0 for its spaces to get this gap.
        if (!font.supportsCharacter(c)) {
            pen += 250 * k;
            continue;
        }
        const quint32 gi = font.glyphIndexesForString(QString(QChar(c))).value(0);
        QPainterPath path = unitPath(font, gi);
        QTransform t;
        t.translate(pen, y);
        t.scale(k, k);
        p.fillPath(t.map(path), Qt::black);
        pen += font.advancesForGlyphIndexes(QList<quint32>{gi}).value(0).x() * k;
    }
}

// Prints the reason for a failure itself, so the caller just returns an exit code. Without hinting
// the outlines are not snapped to the pixel grid.
bool loadFont(const char *AFileName, QRawFont &AFont) {
    QFile file(QString::fromLocal8Bit(AFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", AFileName);
        return false;
    }
    AFont.loadFromData(file.readAll(), 1000, QFont::PreferNoHinting);
    if (!AFont.isValid()) std::fprintf(stderr, "not a font: %s\n", AFileName);
    return AFont.isValid();
}

// The outline of a code point; empty when the font lacks it (its missing-glyph box does not count).
QPainterPath signPath(const QRawFont &font, char16_t code) {
    if (!font.supportsCharacter(QChar(code))) return {};
    return unitPath(font, font.glyphIndexesForString(QString(QChar(code))).value(0));
}

// Returns the process exit code: 0 when every row has an outline, 1 when at least one has none. A
// character that the font supports but that has an empty outline counts as not drawn.
int countSigns(const QRawFont &font, const std::vector<TrecExtensionSignRow> &rows) {
    int drawn = 0;
    for (const TrecExtensionSignRow &r : rows)
        drawn += !signPath(font, r.Code).isEmpty();
    std::printf("catalogue: %d drawn: %d\n", int(rows.size()), drawn);
    return drawn == int(rows.size()) ? 0 : 1;
}

// One grid per page: 16 cells a row, each with the sign fitted to the cell and its code point beneath.
int drawSheet(const QRawFont &font, const std::vector<TrecExtensionSignRow> &rows, const QString &out) {
    constexpr int columns = 16, cell = 64, label = 14, margin = 20, title = 28;
    const QStringList groups = ExtensionSignTable_Groups(rows);
    // The image must be sized before painting starts, so this loop adds up the same title, grid
    // and margin heights by which the drawing loop later moves y. Change both together, or the
    // last groups run off the image.
    int height = margin;
    for (const QString &g : groups) {
        const int n = int(std::count_if(rows.begin(), rows.end(), [&](const auto &r) { return r.Group == g; }));
        // The division rounds up to whole grid rows: 17 signs give (17 + 15) / 16 = 2 rows of 78
        // pixels, so the group takes 28 + 156 + 20 = 204 pixels.
        height += title + ((n + columns - 1) / columns) * (cell + label) + margin;
    }
    QImage image(margin * 2 + columns * cell, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont titleFont, labelFont;
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    labelFont.setPixelSize(9);
    int y = margin;
    for (const QString &g : groups) {
        int n = 0;
        for (const TrecExtensionSignRow &r : rows)
            n += r.Group == g;
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(QPointF(margin, y + 18), QStringLiteral("%1  (%2)").arg(g).arg(n));
        y += title;
        int i = 0;
        for (const TrecExtensionSignRow &r : rows) {
            // Rows of one group need not be adjacent in the table. Since i advances just for drawn
            // members, the grid has no holes; i = 17 lands in column 1 of row 1.
            if (r.Group != g) continue;
            const QRectF box(margin + (i % columns) * cell, y + (i / columns) * (cell + label), cell, cell);
            p.setPen(QPen(QColor(210, 210, 210), 0));
            p.drawRect(box);
            const QPainterPath path = signPath(font, r.Code);
            // A sign without an outline still gets its frame and code, so it shows up as an empty
            // cell.
            if (!path.isEmpty()) {
                const QRectF ink = path.boundingRect();
                // The smaller ratio fits the ink inside 52 pixels both ways and keeps its
                // proportions: ink of 500 by 250 units gets 0.104. The floor of 1 avoids dividing
                // by zero for an outline with no width or height.
                const qreal k = std::min((cell - 12) / std::max<qreal>(ink.width(), 1),
                                         (cell - 12) / std::max<qreal>(ink.height(), 1));
                QTransform t;
                // The calls act on the points in reverse order: the ink's centre goes to the
                // origin, is scaled there, then moves to the cell's centre.
                t.translate(box.center().x(), box.center().y());
                t.scale(k, k);
                t.translate(-ink.center().x(), -ink.center().y());
                p.fillPath(t.map(path), Qt::black);
            }
            p.setFont(labelFont);
            p.setPen(Qt::darkGray);
            p.drawText(QRectF(box.left(), box.bottom(), cell, label), Qt::AlignCenter,
                       QStringLiteral("%1").arg(uint(r.Code), 4, 16, QChar('0')).toUpper());
            ++i;
        }
        y += ((n + columns - 1) / columns) * (cell + label) + margin;
    }
    p.end();
    if (!image.convertToFormat(QImage::Format_Grayscale8).save(out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

// Exit codes are 0 for success, 1 when a file cannot be read or written, the font is invalid or a
// counted sign is missing, and 2 for missing arguments.
int main(int argc, char **argv) {
    // Comes before the application object, because Qt chooses its platform plugin when that is
    // constructed.
    Tool_UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QStringLiteral("--count") || mode == QStringLiteral("--sheet")) {
        const bool sheet = mode == QStringLiteral("--sheet");
        if (sheet && argc < 3) {
            std::fprintf(stderr, "usage: %s --sheet OUT.png [FONT.ttf]\n", argv[0]);
            return 2;
        }
        // The optional font follows the output name in sheet mode, so it sits one place later than
        // in count mode.
        const int fontArg = sheet ? 3 : 2;
        QRawFont font;
        if (!loadFont(argc > fontArg ? argv[fontArg] : VEKARN_CORE_FONT_FILE, font)) return 1;
        const std::vector<TrecExtensionSignRow> rows = ExtensionSignTable_Read(QStringLiteral(VEKARN_EXTENSION_TABLE));
        if (rows.empty()) {
            std::fprintf(stderr, "cannot read %s\n", VEKARN_EXTENSION_TABLE);
            return 1;
        }
        return sheet ? drawSheet(font, rows, QString::fromLocal8Bit(argv[2])) : countSigns(font, rows);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FONT.ttf OUT.png [UNITS_PER_PIXEL] [FIRST-LAST]\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QRawFont font(file.readAll(), 1000, QFont::PreferNoHinting);
    if (!font.isValid()) {
        std::fprintf(stderr, "not a font: %s\n", argv[1]);
        return 1;
    }
    const qreal unitsPerPixel = argc > 3 ? QString(argv[3]).toDouble() : 6.0;
    uint first = 0x20, last = 0xFFFF;
    if (argc > 4) {
        const QStringList r = QString(argv[4]).split('-');
        // Both ends are hexadecimal and inclusive. A lone "41" serves as both first and last,
        // giving a single glyph.
        first = r.value(0).toUInt(nullptr, 16);
        last = r.value(1, r.value(0)).toUInt(nullptr, 16);
    }

    std::vector<Item> items;
    for (uint c = first; c <= last; ++c) {
        if (!font.supportsCharacter(c)) continue;
        const quint32 gi = font.glyphIndexesForString(QString(QChar(c))).value(0);
        items.push_back(
            {c, gi, unitPath(font, gi), font.advancesForGlyphIndexes(QList<quint32>{gi}).value(0).x()});
    }

    const qreal s = 1.0 / unitsPerPixel;
    const int pageWidth = 1800;
    // A row takes 1250 font units plus 24 pixels, about 232 pixels at the default 6 units per
    // pixel.
    const qreal rowHeight = 1250 * s + 24;
    // lay out: cells as wide as the glyph's ink or advance, wrapped at the page width
    struct Cell {
        // Points into items, so that vector must not grow once cells are being filled.
        const Item *item;
        QPointF origin;
    };
    std::vector<Cell> cells;
    // y is a baseline, not a row's top: the first lies 900 units below the 20-pixel margin, at 170
    // with the default scale.
    qreal x = 20, y = 20 + 900 * s;
    for (const Item &it : items) {
        const QRectF ink = it.path.boundingRect();
        // Ink may start left of the origin or reach past the advance, so the cell covers both
        // extents and is at least 300 units wide.
        const qreal left = std::min<qreal>(0, ink.left());
        const qreal right = std::max<qreal>({it.advance, ink.right(), 300});
        const qreal w = (right - left) * s + 16;
        if (x + w > pageWidth - 20) {
            x = 20;
            y += rowHeight;
        }
        // Moves the origin right by any ink that overhangs to the left: with ink starting at -60
        // units and 6 units per pixel, the origin is at x + 10.
        cells.push_back({&it, QPointF(x - left * s, y)});
        x += w;
    }
    const int smallRows = 6;
    // y is now the last row's baseline. The sample rows get 500 pixels below its 400-unit
    // allowance; the lowest baseline drawn later is 306 pixels into that, so further rows must fit
    // in the remainder.
    const int height = int(y + 400 * s + 40 + smallRows * 70 + 40);

    QImage image(pageWidth, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont labelFont;
    labelFont.setPixelSize(10);
    p.setFont(labelFont);
    for (const Cell &c : cells) {
        const Item &it = *c.item;
        QTransform t;
        t.translate(c.origin.x(), c.origin.y());
        t.scale(s, s);
        const QRectF ink = it.path.boundingRect();
        const qreal right = std::max<qreal>({it.advance, ink.right(), 300});
        p.setPen(QPen(QColor(200, 200, 255), 0));
        // The extents repeat those of the layout loop, so the baseline and the 500-unit line span
        // the cell without entering the next one.
        p.drawLine(t.map(QLineF(std::min<qreal>(0, ink.left()), 0, right, 0)));
        p.drawLine(t.map(QLineF(std::min<qreal>(0, ink.left()), -500, right, -500)));
        p.setPen(QPen(QColor(0, 170, 0), 0));
        // The green upright marks the advance width, where the next glyph's origin would fall.
        p.drawLine(t.map(QLineF(it.advance, -520, it.advance, 20)));
        p.fillPath(t.map(it.path), Qt::black);
        p.setPen(QPen(QColor(230, 0, 0), 0));
        p.drawRect(t.mapRect(ink));
        p.setPen(Qt::darkGray);
        // After the code come the ink's left, bottom, right and top in font units. The vertical
        // values are negated to read upwards, so ink from y = -500 to 10 is shown with bottom -10
        // and top 500.
        p.drawText(t.map(QPointF(0, 300)) + QPointF(0, 2), QString("%1 %2,%3,%4,%5")
                                                               .arg(it.code, 4, 16, QChar('0'))
                                                               .toUpper()
                                                               .arg(ink.left())
                                                               .arg(-ink.bottom())
                                                               .arg(ink.right())
                                                               .arg(-ink.top()));
    }

    // reading sizes: the note digit faces, then other runs, at the digit heights a page uses
    qreal ys = y + 400 * s + 60;
    const char *faces[] = {"face 0", "face 1", "face 2", "face 3"};
    for (int f = 0; f < 4; ++f) {
        // Each face takes nine consecutive codes from 0x30, so face 1 covers 0x39 to 0x41. The run
        // is repeated three times, making 27 glyphs, and drawn at both 14 and 28 pixels.
        std::vector<uint> codes;
        for (int r = 0; r < 3; ++r)
            for (uint d = 0; d < 9; ++d)
                codes.push_back(0x30 + 9 * f + d);
        drawRow(p, font, faces[f], codes, 14, 20, ys);
        drawRow(p, font, "", codes, 28, 620, ys);
        ys += 44;
    }
    std::vector<uint> marks = {0x21, 0x22, 0x23, 0x24, 0x25, 0x27, 0x28, 0x29,
                               0x2B, 0x75, 0x77, 0x7A, 0x79, 0x70, 0x73, 0x74};
    drawRow(p, font, "marks", marks, 28, 20, ys + 10);
    ys += 60;
    // Printable characters are shifted to the block starting at 0xF780, where '!' would be first:
    // 'C' (0x43) becomes 0xF7A2.
    std::vector<uint> chord;
    for (QChar ch : QString("C#m7 Bb7 Gsus4 Fmaj9 Am/E D7(b9)"))
        chord.push_back(ch == ' ' ? 0 : 0xF780 + ch.unicode() - 0x21);
    drawRow(p, font, "chords", chord, 28, 20, ys + 10);
    p.end();
    // Qt picks the image format from the file name's suffix here.
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
