// The extension signs of the catalogue in the built core font: the table every part reads holds the
// catalogue's twelve pages in order, every sign draws an outline of its own inside the em square, and a
// code point the font lacks draws the missing-glyph box instead of nothing.

#include <QPainterPath>
#include <QRawFont>

#include "CoreFontTestFont.h"
#include "ExtensionSignTable.h"
#include "Vek4.Basic.CoreFont.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const std::vector<TrecExtensionSignRow> &table() {
    static const std::vector<TrecExtensionSignRow> rows =
        ExtensionSignTable_Read(QStringLiteral(VEKARN_EXTENSION_TABLE));
    return rows;
}

QPainterPath outline(char16_t code) {
    return CoreFontTest_Font().pathForGlyph(CoreFontTest_GlyphIndex(code));
}

// Two outlines are the same drawing when their elements agree to a font unit.
QString shapeKey(const QPainterPath &p) {
    QString key;
    for (int i = 0; i < p.elementCount(); ++i)
        key += QStringLiteral("%1,%2;").arg(qRound(p.elementAt(i).x)).arg(qRound(p.elementAt(i).y));
    return key;
}

struct Page {
    const char *caption;
    std::vector<std::pair<char16_t, int>> runs;
};

// The catalogue's pages, in order, with their runs of code points.
const Page kPages[] = {
    {"通用1", {{0xF000, 17}, {0xF020, 13}, {0xF030, 15}, {0xF040, 12}}},
    {"通用2", {{0xF050, 15}, {0xF060, 16}, {0xF080, 23}}},
    {"通用3", {{0xF0B0, 14}, {0xF0C0, 16}, {0xF0D0, 23}}},
    {"音符1", {{0xF0F0, 15}, {0xF100, 32}, {0xF120, 14}, {0xF130, 14}, {0xF13F, 9}, {0xF240, 2}, {0xF148, 7}}},
    {"音符2", {{0xF580, 35}}},
    {"序号", {{0xF150, 50}, {0xF182, 6}}},
    {"字母", {{0xF190, 92}}},
    {"图形", {{0xF200, 43}}},
    {"民乐1", {{0xF300, 28}, {0xF341, 7}, {0xF500, 63}}},
    {"民乐2", {{0xF480, 84}}},
    {"线谱", {{0xF600, 220}}},
    {"其他", {{0xF5C0, 51}}},
};

void PrintTo(const Page &p, std::ostream *os) {
    *os << p.caption;
}

TEST(ExtensionSigns, TableIsTheCatalogue) {
    std::vector<TrecExtensionSignRow> want;
    for (const Page &page : kPages)
        for (const auto &[first, count] : page.runs)
            for (int i = 0; i < count; ++i)
                want.push_back({char16_t(first + i), QString::fromUtf8(page.caption), {}, {}, {}});
    ASSERT_EQ(table().size(), 936u) << VEKARN_EXTENSION_TABLE;
    ASSERT_EQ(table().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(table()[i].Code, want[i].Code) << i;
        EXPECT_EQ(table()[i].Group, want[i].Group) << i;
        EXPECT_FALSE(table()[i].Name.isEmpty()) << i;
        EXPECT_FALSE(table()[i].Source.isEmpty()) << i;
    }
    // the program's list of code points set as text covers the whole catalogue
    const std::vector<char16_t> text = CoreFont_TextCodePoints();
    const std::set<char16_t> listed(text.begin(), text.end());
    for (const TrecExtensionSignRow &r : table())
        EXPECT_TRUE(listed.count(r.Code)) << std::hex << int(r.Code);
}

class ExtensionSignPage : public ::testing::TestWithParam<Page> {};

TEST_P(ExtensionSignPage, EverySignDrawsInsideTheEmSquare) {
    const QString caption = QString::fromUtf8(GetParam().caption);
    int n = 0;
    for (const TrecExtensionSignRow &r : table()) {
        if (r.Group != caption) continue;
        ++n;
        ASSERT_NE(CoreFontTest_GlyphIndex(r.Code), 0u) << std::hex << int(r.Code);
        const QPainterPath p = outline(r.Code);
        ASSERT_FALSE(p.isEmpty()) << std::hex << int(r.Code);
        // Glyphs drawn for another purpose keep their own boxes (the repeat words are wider than an em);
        // the program scales them by ink box.
        if (r.IsKept()) continue;
        // y down here: the 500-unit line is -500..0, the em square is centred on it
        const QRectF ink = p.boundingRect();
        EXPECT_GE(ink.left(), 0) << std::hex << int(r.Code);
        EXPECT_LE(ink.right(), 1000) << std::hex << int(r.Code);
        EXPECT_GE(ink.top(), -750) << std::hex << int(r.Code);
        EXPECT_LE(ink.bottom(), 250) << std::hex << int(r.Code);
        EXPECT_GT(CoreFontTest_Font().advancesForGlyphIndexes(QList<quint32>{CoreFontTest_GlyphIndex(r.Code)})
                      .value(0)
                      .x(),
                  ink.right())
            << std::hex << int(r.Code);
    }
    int want = 0;
    for (const auto &run : GetParam().runs)
        want += run.second;
    EXPECT_EQ(n, want);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ExtensionSignPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page> &info) {
                             return "Page" + std::to_string(info.index + 1);
                         });

TEST(ExtensionSigns, NoSignCopiesAnother) {
    std::map<QString, char16_t> seen;
    for (const TrecExtensionSignRow &r : table()) {
        const auto [it, fresh] = seen.emplace(shapeKey(outline(r.Code)), r.Code);
        EXPECT_TRUE(fresh) << std::hex << "U+" << int(r.Code) << " draws as U+" << int(it->second);
    }
}

TEST(ExtensionSigns, MissingGlyphDrawsABox) {
    // U+F0FF lies in a gap of the catalogue; an old document or a hand-written text may still name it
    constexpr char16_t Missing = 0xF0FF;
    ASSERT_FALSE(CoreFontTest_Font().supportsCharacter(QChar(Missing)));
    EXPECT_EQ(CoreFontTest_GlyphIndex(Missing), 0u);
    const QPainterPath box = outline(Missing);
    ASSERT_FALSE(box.isEmpty());
    const QRectF ink = box.boundingRect();
    EXPECT_GT(ink.width(), 200);
    EXPECT_GT(ink.height(), 400);
    // an open box: its middle is not filled
    EXPECT_FALSE(box.contains(ink.center()));
    EXPECT_GT(CoreFontTest_Font().advancesForGlyphIndexes(QList<quint32>{0u}).value(0).x(), ink.right());
}

} // namespace
