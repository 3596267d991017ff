// The core music font as the program reads it: QRawFont from memory, outlines by glyph index.
// Every glyph drawn by ink box must have exactly the box of the glyph table, run members must
// stay inside the frame of their run, every code point the program sets as text (the program's
// own list, CoreFont_TextCodeRuns) must be there with an advance, and nothing else is present.

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

#include "CoreFontTestFont.h"
#include "Vek4.Basic.CoreFont.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <vector>

namespace {

QByteArray fontData() {
    return CoreFontTest_Data();
}

const QRawFont &coreFont() {
    return CoreFontTest_Font();
}

quint32 glyphIndex(char32_t code) {
    return CoreFontTest_GlyphIndex(code);
}

// Ink box in font units, y up.
struct Box {
    double xMin, yMin, xMax, yMax;
};

Box inkBox(char32_t code) {
    const QRectF r = coreFont().pathForGlyph(glyphIndex(code)).boundingRect();
    return {r.left(), -r.bottom(), r.right(), -r.top()};
}

double advance(char32_t code) {
    return coreFont().advancesForGlyphIndexes(QList<quint32>{glyphIndex(code)}).value(0).x();
}

// One row of the glyph table: ink box (X = left, Y = top, width, height) and reference point.
struct TableGlyph {
    const char *name;
    char32_t code;
    double x, y, w, h;
    double refX, refY;
};

const TableGlyph kTable[] = {
    {"ScriptVert", 0xF011, -1, 708, 73, 716, -1, 708},
    {"ScriptHorz", 0xF012, 0, 87, 713, 73, 0, 87},
    {"ScriptDot", 0xF013, 80, 423, 33, 42, 80, 423},
    {"Digit0", 0x0030, 0, 500, 400, 500, 200, 0},
    {"Natural", 0x0021, 0, 500, 200, 593, 200, 204},
    {"DunYin", 0x0024, 0, 500, 226, 318, 113, 182},
    {"ZhongYin", 0x0025, 0, 500, 345, 264, 172, 236},
    {"BaoChiYin", 0x0026, 0, 500, 400, 50, 200, 450},
    {"YanYin", 0x0027, 0, 500, 450, 271, 225, 229},
    {"BoYin", 0x0028, 0, 500, 450, 186, 225, 314},
    {"DunYin2", 0x002A, 0, 500, 226, 318, 113, 182},
    {"BoYin2", 0x002B, 0, 500, 451, 186, 226, 314},
    {"ChanYin", 0x0029, -12, 500, 500, 266, 238, 234},
    {"BoYin-Down", 0x002B, 0, 500, 450, 186, 225, 314},
    {"AccompMarkerStart", 0x002D, 0, 500, 111, 500, 56, 250},
    {"GeneralDigit0", 0x0054, 0, 500, 400, 400, 0, 500},
    {"GeneralDigit2_0", 0x005E, 0, 500, 400, 500, 0, 500},
    {"Key-C", 0x0068, 0, 500, 500, 500, 0, 500},
    {"Key-1=", 0xF0A0, 0, 500, 1100, 500, 0, 500},
    {"Tempo-4th", 0x007E, 0, 500, 1100, 500, 0, 500},
    {"Tempo-8th", 0x0020, 0, 500, 1200, 500, 0, 500},
    {"Tempo-4thDot", 0x00B6, 0, 500, 1300, 500, 0, 500},
    {"Tempo-2th", 0x00B7, 0, 500, 1100, 500, 0, 500},
    {"Tempo-2thDot", 0x00B9, 0, 500, 1300, 500, 0, 500},
    {"FreeMeter", 0x006F, 0, 500, 400, 500, 0, 500},
    {"Breath", 0x002C, 0, 345, 264, 345, 132, 0},
    {"ppp", 0x0075, 0, 436, 1197, 438, 598, -2},
    {"pp", 0x0076, 0, 436, 821, 438, 410, -2},
    {"p", 0x0077, 20, 436, 445, 438, 242, -2},
    {"mp", 0x0078, 0, 436, 800, 438, 400, -2},
    {"mf", 0x0079, 0, 583, 800, 585, 417, -2},
    {"f", 0x007A, 22, 603, 473, 598, 258, 5},
    {"ff", 0x007B, 30, 593, 801, 585, 430, 8},
    {"fff", 0x007C, 0, 583, 1087, 585, 544, -2},
    {"Repeat-DS", 0x0070, 8, 363, 907, 366, 462, -3},
    {"Repeat-DC", 0x0071, 1, 366, 926, 369, 464, -3},
    {"Repeat-Fine", 0x0072, 23, 355, 993, 356, 520, -1},
    {"Repeat-Coda", 0x0073, 0, 630, 551, 630, 276, 0},
    {"Repeat-Segno", 0x0074, 0, 537, 356, 537, 200, 0},
    {"RoundBracketLeft", 0x00A8, 0, 700, 155, 700, 78, 0},
    {"RoundBracketRight", 0x00A9, 0, 700, 155, 700, 78, 0},
    {"SlideUpArrow", 0x00A2, 0, 500, 233, 500, 116, 0},
    {"SlideDownArrow", 0x00A3, 0, 500, 233, 500, 116, 0},
    {"SlideUpWave", 0x00A4, 0, 500, 252, 500, 126, 0},
    {"SlideDownWave", 0x00A5, 0, 500, 252, 500, 126, 0},
    {"QuarterToneUp", 0x00A6, 0, 500, 150, 500, 75, 0},
    {"QuarterToneDown", 0x00A7, 0, 500, 150, 500, 75, 0},
    {"Return", 0x002F, 0, 286, 266, 286, -50, 50},
    {"Return_Section", 0x00B8, 0, 441, 441, 441, -50, 100},
    {"HuaKuoHao", 0x00A0, 0, 859, 141, 1000, 0, 859},
    {"ZhenYin", 0x00AF, 0, 500, 280, 324, 0, 338},
    {"Wave_Vert", 0x00B0, 0, 500, 125, 476, 125, 500},
    {"Line_Vert", 0x00B1, 0, 500, 35, 500, 35, 500},
    {"Wave_Horz", 0x00B2, 0, 500, 476, 125, 0, 375},
    {"Wave2_Horz", 0xF070, 0, 500, 320, 115, 0, 385},
    {"Wave3_Horz", 0xF071, 0, 500, 360, 296, 0, 204},
    {"Wave4_Horz", 0xF072, 0, 500, 406, 326, 0, 174},
    {"Wave5_Horz", 0xF073, 0, 500, 316, 148, 0, 352},
    {"Line_Horz", 0x00B3, 0, 500, 400, 35, 0, 500},
    {"ring", 0x00B4, 0, 500, 180, 180, 90, 410},
    {"Circle", 0x00B5, 0, 500, 125, 125, 62, 438},
    {"rit.", 0xF05E, -29, 646, 764, 508, 308, 397},
    {"Repeat-DS1", 0xF040, 8, 363, 1153, 366, 584, -3},
    {"Repeat-DS2", 0xF041, 8, 363, 1153, 366, 584, -3},
    {"Repeat-Segno1", 0xF042, 0, 537, 714, 537, 328, 0},
    {"Repeat-Segno2", 0xF043, 0, 537, 714, 537, 328, 0},
    {"Repeat-DS3", 0xF044, 8, 363, 1232, 373, 624, -10},
    {"Repeat-DS12", 0xF045, 8, 363, 1615, 366, 816, -3},
    {"Repeat-DS13", 0xF046, 8, 363, 1615, 366, 816, -3},
    {"Repeat-DS23", 0xF047, 8, 363, 1615, 366, 816, -3},
    {"Repeat-Segno3", 0xF048, 0, 537, 714, 537, 328, 0},
    {"Repeat-Segno12", 0xF049, 0, 537, 1123, 537, 562, 0},
    {"Repeat-Segno13", 0xF04A, 0, 537, 1123, 537, 562, 0},
    {"Repeat-Segno23", 0xF04B, 0, 537, 1123, 537, 562, 0},
};

void PrintTo(const TableGlyph &g, std::ostream *os) {
    *os << g.name;
}

// Runs whose members are scaled with the box of their first member: they share its frame.
struct GlyphRun {
    char32_t first;
    int count;
    Box frame;
};

const GlyphRun kRuns[] = {
    {0x0030, 36, {0, 0, 400, 500}},   // note digits 0-7 and X in four faces
    {0x0021, 3, {0, -93, 200, 500}},  // natural, sharp, flat
    {0x0054, 10, {0, 100, 400, 500}}, // general digits
    {0x005E, 10, {0, 0, 400, 500}},   // general digits, second set
    {0x0068, 7, {0, 0, 500, 500}},    // key letters C D E F G A B
    {0xF0A0, 7, {0, 0, 1100, 500}},   // key prefixes 1= .. 7=
};

// The code points drawn by ink box: the glyph table and the runs that share its frames.
std::set<char32_t> boxCodePoints() {
    std::set<char32_t> s;
    for (const TableGlyph &g : kTable)
        s.insert(g.code);
    for (const GlyphRun &r : kRuns)
        for (int i = 0; i < r.count; ++i)
            s.insert(r.first + char32_t(i));
    return s;
}

// The code points set as text, from the program's list.
std::set<char32_t> textCodePoints() {
    std::set<char32_t> s;
    for (char16_t c : CoreFont_TextCodePoints())
        s.insert(c);
    return s;
}

// Every code point the program draws; nothing else is in the font.
std::set<char32_t> expectedCodePoints() {
    std::set<char32_t> s = boxCodePoints();
    const std::set<char32_t> text = textCodePoints();
    s.insert(text.begin(), text.end());
    return s;
}

TEST(CoreFont, LoadsFromMemory) {
    ASSERT_FALSE(fontData().isEmpty()) << VEKARN_CORE_FONT_FILE;
    ASSERT_TRUE(coreFont().isValid());
    EXPECT_EQ(coreFont().familyName(), QStringLiteral("Vek4Core"));
    EXPECT_EQ(coreFont().styleName(), QStringLiteral("Regular"));
}

TEST(CoreFont, LineMetrics) {
    const QRawFont &f = coreFont();
    EXPECT_EQ(f.unitsPerEm(), 1000);
    EXPECT_DOUBLE_EQ(f.ascent(), 500);
    EXPECT_DOUBLE_EQ(f.descent(), 0);
    EXPECT_DOUBLE_EQ(f.leading(), 0);
}

qint16 s16(const QByteArray &t, int offset) {
    return qFromBigEndian<qint16>(t.constData() + offset);
}
quint16 u16(const QByteArray &t, int offset) {
    return qFromBigEndian<quint16>(t.constData() + offset);
}

TEST(CoreFont, HeaderTables) {
    const QRawFont &f = coreFont();
    const QByteArray head = f.fontTable("head"), hhea = f.fontTable("hhea"), os2 = f.fontTable("OS/2");
    ASSERT_GE(head.size(), 54);
    ASSERT_GE(hhea.size(), 36);
    ASSERT_GE(os2.size(), 78);
    EXPECT_EQ(u16(head, 18), 1000);               // unitsPerEm
    EXPECT_EQ(s16(hhea, 4), 500);                 // ascender
    EXPECT_EQ(s16(hhea, 6), 0);                   // descender
    EXPECT_EQ(s16(hhea, 8), 0);                   // lineGap
    EXPECT_EQ(u16(os2, 4), 400);                  // usWeightClass
    EXPECT_EQ(u16(os2, 8), 0);                    // fsType: installable
    EXPECT_EQ(u16(os2, 62), (1 << 6) | (1 << 7)); // fsSelection: REGULAR, USE_TYPO_METRICS
    EXPECT_EQ(s16(os2, 68), 500);                 // sTypoAscender
    EXPECT_EQ(s16(os2, 70), 0);                   // sTypoDescender
    EXPECT_EQ(s16(os2, 72), 0);                   // sTypoLineGap
    EXPECT_EQ(u16(os2, 74), 500);                 // usWinAscent
    EXPECT_EQ(u16(os2, 76), 0);                   // usWinDescent
    for (const char *tag : {"kern", "GPOS", "GSUB"})
        EXPECT_TRUE(f.fontTable(tag).isEmpty()) << tag;
}

TEST(CoreFont, CharacterMapIsPlainUnicode) {
    const QByteArray cmap = coreFont().fontTable("cmap");
    ASSERT_GE(cmap.size(), 4);
    std::set<std::pair<int, int>> subtables;
    const int n = u16(cmap, 2);
    for (int i = 0; i < n; ++i) {
        const int rec = 4 + 8 * i;
        const int platform = u16(cmap, rec), encoding = u16(cmap, rec + 2);
        const quint32 offset = qFromBigEndian<quint32>(cmap.constData() + rec + 4);
        subtables.insert({platform, encoding});
        if (encoding == 3 || encoding == 1) {
            EXPECT_EQ(u16(cmap, int(offset)), 4) << platform << "," << encoding;
        }
    }
    // a symbol subtable (3,0) would make renderers move the ASCII glyphs
    EXPECT_EQ(subtables, (std::set<std::pair<int, int>>{{0, 3}, {3, 1}}));
}

TEST(CoreFont, HoldsExactlyTheCodePointsTheProgramDraws) {
    const std::set<char32_t> expected = expectedCodePoints();
    std::vector<char32_t> missing, extra;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c == 0x0009) continue; // Qt answers for the tab with the space glyph
        const bool has = coreFont().supportsCharacter(c);
        if (has && !expected.count(c)) extra.push_back(c);
        if (!has && expected.count(c)) missing.push_back(c);
    }
    EXPECT_TRUE(missing.empty()) << "first missing U+" << std::hex << (missing.empty() ? 0 : int(missing[0]));
    EXPECT_TRUE(extra.empty()) << "first unexpected U+" << std::hex << (extra.empty() ? 0 : int(extra[0]));

    // The figure to quote: how many code points the font maps, and how they divide.
    const std::set<char32_t> box = boxCodePoints(), text = textCodePoints();
    int both = 0;
    for (char32_t c : text)
        both += int(box.count(c));
    const std::string figure = std::to_string(expected.size()) +
                               " code points: " + std::to_string(box.size()) + " drawn by ink box, " +
                               std::to_string(text.size()) + " set as text (" + std::to_string(both) +
                               " of them both)";
    RecordProperty("code_points", figure);
    std::cout << "Vek4Core maps " << figure << "\n";
}

TEST(CoreFont, EveryGlyphHasInk) {
    // U+0020 and U+00A0 too: they are glyphs of the table, never white space here
    for (char32_t c : expectedCodePoints()) {
        EXPECT_NE(glyphIndex(c), 0u) << std::hex << int(c);
        EXPECT_FALSE(coreFont().pathForGlyph(glyphIndex(c)).isEmpty()) << std::hex << int(c);
    }
}

class TableGlyphBox : public ::testing::TestWithParam<TableGlyph> {};

TEST_P(TableGlyphBox, InkBoxAndReferencePoint) {
    const TableGlyph &g = GetParam();
    // U+002B serves two rows whose widths differ by one unit
    const double tolerance = g.code == 0x002B ? 1.0 : 0.5;
    const Box b = inkBox(g.code);
    EXPECT_NEAR(b.xMin, g.x, tolerance);
    EXPECT_NEAR(b.yMax, g.y, tolerance);
    EXPECT_NEAR(b.xMax, g.x + g.w, tolerance);
    EXPECT_NEAR(b.yMin, g.y - g.h, tolerance);

    // Outlined as a one-character string whose line box has its top-left corner at
    // (-refX, -(ascent - refY)) (y down), the reference point lands on the origin.
    const QRawFont &f = coreFont();
    QPainterPath path = f.pathForGlyph(glyphIndex(g.code));
    path.translate(-g.refX, -(f.ascent() - g.refY) + f.ascent());
    const QRectF placed = path.boundingRect();
    EXPECT_NEAR(placed.left(), g.x - g.refX, tolerance);
    EXPECT_NEAR(placed.top(), -(g.y - g.refY), tolerance);
    EXPECT_NEAR(placed.width(), g.w, 2 * tolerance);
    EXPECT_NEAR(placed.height(), g.h, 2 * tolerance);
}

TEST_P(TableGlyphBox, SameOutlineAtSmallSizes) {
    // Outlines asked for at a few millimetres must not snap to a pixel grid; they only lose the
    // precision of FreeType's 26.6 fixed point (1/64 pixel).
    const TableGlyph &g = GetParam();
    for (qreal pixelSize : {6.0, 13.0}) {
        const QRawFont small(fontData(), pixelSize, QFont::PreferNoHinting);
        const QRectF r = small.pathForGlyph(glyphIndex(g.code)).boundingRect();
        const double k = 1000.0 / pixelSize, tolerance = k / 64;
        const Box b = inkBox(g.code);
        EXPECT_NEAR(r.left() * k, b.xMin, tolerance) << pixelSize;
        EXPECT_NEAR(-r.top() * k, b.yMax, tolerance) << pixelSize;
        EXPECT_NEAR(r.right() * k, b.xMax, tolerance) << pixelSize;
        EXPECT_NEAR(-r.bottom() * k, b.yMin, tolerance) << pixelSize;
    }
}

INSTANTIATE_TEST_SUITE_P(CoreFont, TableGlyphBox, ::testing::ValuesIn(kTable),
                         [](const ::testing::TestParamInfo<TableGlyph> &info) {
                             return QStringLiteral("U%1_%2")
                                 .arg(uint(info.param.code), 4, 16, QChar('0'))
                                 .arg(info.index)
                                 .toUpper()
                                 .toStdString();
                         });

TEST(CoreFont, RunMembersStayInTheirFrame) {
    for (const GlyphRun &r : kRuns) {
        for (int i = 0; i < r.count; ++i) {
            const char32_t c = r.first + char32_t(i);
            const Box b = inkBox(c);
            EXPECT_GE(b.xMin, r.frame.xMin - 0.5) << std::hex << int(c);
            EXPECT_GE(b.yMin, r.frame.yMin - 0.5) << std::hex << int(c);
            EXPECT_LE(b.xMax, r.frame.xMax + 0.5) << std::hex << int(c);
            EXPECT_LE(b.yMax, r.frame.yMax + 0.5) << std::hex << int(c);
        }
    }
}

TEST(CoreFont, NoteDigitFacesAreDistinct) {
    // the same digit in the four faces are four different drawings
    for (char32_t d = 0; d < 9; ++d) {
        std::set<QString> shapes;
        for (char32_t face = 0; face < 4; ++face) {
            const QPainterPath p = coreFont().pathForGlyph(glyphIndex(0x30 + 9 * face + d));
            QString key;
            for (int i = 0; i < p.elementCount(); i += 7)
                key += QString::number(p.elementAt(i).x) + ",";
            shapes.insert(key + QString::number(p.elementCount()));
        }
        EXPECT_EQ(shapes.size(), 4u) << "digit " << int(d);
    }
}

TEST(CoreFont, TextGlyphsAdvance) {
    // glyphs set as text: their box is the advance times the 500-unit line
    for (char32_t c : textCodePoints())
        EXPECT_GT(advance(c), 0) << std::hex << int(c);
    // the line sign spans its whole box
    const Box line = inkBox(CoreFontText_Line);
    EXPECT_NEAR(line.xMin, 0, 0.5);
    EXPECT_NEAR(line.xMax, advance(CoreFontText_Line), 0.5);
}

// Outlines are later joined into paths filled with the alternate (even-odd) rule, so no glyph
// may have overlapping contours: both fill rules must cover the same pixels.
TEST(CoreFont, ContoursDoNotOverlap) {
    for (char32_t c : expectedCodePoints()) {
        QPainterPath p = coreFont().pathForGlyph(glyphIndex(c));
        const QRectF r = p.boundingRect();
        const double k = 96.0 / std::max(r.width(), r.height());
        QTransform t;
        t.scale(k, k);
        t.translate(-r.left(), -r.top());
        p = t.map(p);
        int counts[2] = {0, 0};
        const Qt::FillRule rules[2] = {Qt::OddEvenFill, Qt::WindingFill};
        for (int i = 0; i < 2; ++i) {
            QImage img(100, 100, QImage::Format_Grayscale8);
            img.fill(0);
            QPainter painter(&img);
            p.setFillRule(rules[i]);
            painter.fillPath(p, Qt::white);
            painter.end();
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    counts[i] += img.constScanLine(y)[x] > 127;
        }
        EXPECT_EQ(counts[0], counts[1]) << "U+" << std::hex << int(c);
    }
}

} // namespace
