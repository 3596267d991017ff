// Lyric syllables under their notes. Correct output: the centred part of a syllable is centred on x = 0
// with the text's top at 0; an opening mark and the verse number stand to the left on the same baseline;
// a verse compressed across (upright) is drawn 0.8 times as wide (high) about the origin; with the
// punctuation option a final "，" or "。" counts half its width; extension lines are peeled into layers
// below the syllable, layer k at Top + k x (height + gap). Main digit 3 x 2.4 mm.

#include "SymbolTestSupport.h"

#include "MyUtils.GDIPlus.Text.h"
#include "Vek4.Symbol.Lyric.h"

namespace {

class LyricTest : public SymbolTest {
protected:
    void SetUp() override {
        SymbolTest::SetUp();
        FontInfos_ResetToDefault();
    }
};

TrecVek4SymbolLyric Syllable(const QString &AText, int32_t ACentreStart, int32_t ACentreLength,
                             std::vector<int32_t> ACounts = {}) {
    TrecVek4SymbolLyric rec;
    rec.SetToDefault();
    rec.Data.Text = AText;
    rec.Data.TextCenteredRange = TKtRange::Create(ACentreStart, ACentreLength);
    rec.Data.TextUnderlineCountArray = std::move(ACounts);
    rec.Data.CheckUnderlineArray();
    return rec;
}

double TextWidth(TVek4FontUsage AUsage, const QString &AText) {
    TGPRectF box;
    TextPath_GetCachedAtPos(AUsage, AText, TGPPointF(0, 0), true, box, rpLeftTop);
    return box.width();
}

} // namespace

TEST_F(LyricTest, CentredPartStandsOnTheNoteAndThePrefixToItsLeftOnTheSameBaseline) {
    // 'hello' with "hel" centred: the centre of "hel" is on x = 0.
    TrecVek4LyricLayout layout;
    Lyric_CalcLayout(Syllable(QStringLiteral("hello"), 0, 3), layout);
    const double hel = TextWidth(fuLyric, QStringLiteral("hel"));
    ASSERT_GT(hel, 0);
    EXPECT_NEAR(layout.Bounds_Text.left(), -hel / 2, 1e-4);
    EXPECT_NEAR(layout.Bounds_Text.top(), 0, 1e-6);
    EXPECT_NEAR(layout.Bounds_Text.width(), TextWidth(fuLyric, QStringLiteral("hello")), 1e-4);

    // A prefix that is one opening mark takes the lyric font; the verse number sits left of it.
    TrecVek4SymbolLyric rec = Syllable(QStringLiteral("(ni"), 1, 2);
    rec.VerseNumberText = QStringLiteral("1.");
    Lyric_CalcLayout(rec, layout);
    EXPECT_TRUE(layout.bPrefixIsLeftBiaoDian);
    EXPECT_EQ(layout.FontUsage_Prefix, fuLyric);
    EXPECT_NEAR(layout.Bounds_Prefix.right(), layout.Bounds_Text.left(), 1e-5);
    EXPECT_NEAR(layout.Bounds_VerseNumber.right(), layout.Bounds_Prefix.left(), 1e-5);
    const float lyricAscent = FontInfo_GetPtr(fuLyric)->WinAscent;
    const float verseAscent = FontInfo_GetPtr(fuLyricVerseIndex)->WinAscent;
    EXPECT_NEAR(layout.Bounds_VerseNumber.top() + verseAscent, lyricAscent, 1e-5);
    EXPECT_NEAR(layout.Bounds_Total.left(), layout.Bounds_VerseNumber.left(), 1e-6);
}

TEST_F(LyricTest, CompressedVersesShrinkAboutTheOriginAndPunctuationCountsHalf) {
    TrecVek4SymbolLyric rec = Syllable(QStringLiteral("爱我"), 0, 2);
    TVek4SymbolLyric normal(rec);
    normal.Update(false);
    const QRectF b = normal.Bounds();
    ASSERT_FALSE(b.isEmpty());

    struct Row {
        TVek4LyricCompressType Type;
        double Sx, Sy;
    };
    for (const Row &r : {Row{lctCompressX, 0.8, 1}, Row{lctCompressY, 1, 0.8}}) {
        rec.ExtraData.CompressType = r.Type;
        TVek4SymbolLyric compressed(rec);
        compressed.Update(false);
        const QRectF expected(b.x() * r.Sx, b.y() * r.Sy, b.width() * r.Sx, b.height() * r.Sy);
        ExpectRectNear(compressed.Bounds(), expected, 1e-5, "compress " + std::to_string(r.Type));
        ASSERT_EQ(compressed.ElementsCount(), 1);
        const QRectF ink =
            Ink(static_cast<const TVek4SymbolElementFillPath &>(compressed.ReadElement(0)).Path());
        EXPECT_LE(ink.width(), expected.width() + 1e-3);
    }

    // With the punctuation option a final full-width comma takes half its width.
    const QString hao = QStringLiteral("好，");
    const double comma = TKtGDIPlusText::MeasureStringRange(DestGraphics_Get(), hao, Font_GetByUsage(fuLyric),
                                                            TGPPointF(0, 0), TKtRange::Create(1, 1))
                             .width();
    ASSERT_GT(comma, 0);
    TGPRectF on, off;
    DocOptions().Param_Lyric.bCompressBiaoDian = true;
    Lyric_MeasureCenteredText(hao, fuLyric, TGPPointF(0, 0), on, TKtRange::Create(0, 2));
    DocOptions().Param_Lyric.bCompressBiaoDian = false;
    Lyric_MeasureCenteredText(hao, fuLyric, TGPPointF(0, 0), off, TKtRange::Create(0, 2));
    EXPECT_NEAR(off.width() - on.width(), comma / 2, 1e-5);
    EXPECT_NEAR(on.center().x(), 0, 1e-5);

    // A scaled verse grows about the centred part.
    rec = Syllable(QStringLiteral("la"), 0, 2);
    rec.ExtraData.Scale = 1.5f;
    TrecVek4LyricLayout layout;
    Lyric_CalcLayout(rec, layout);
    EXPECT_NEAR(layout.Bounds_Text.width(), 1.5 * TextWidth(fuLyric, QStringLiteral("la")), 1e-4);
    EXPECT_NEAR(layout.Bounds_Text.center().x(), 0, 1e-5);
}

TEST_F(LyricTest, ExtensionLinesArePeeledIntoLayersBelowTheSyllable) {
    const TrecVek4SymbolLyric rec = Syllable(QStringLiteral("abcd"), 0, 4, {2, 1, 0, 2});
    TrecVek4LyricUnderlineBuffer buffer;
    TVek4SymbolLyric::Underline_GetBuffer(&rec, buffer);
    ASSERT_EQ(buffer.Items.size(), 4u);
    const TVek4LyricUnderlineConnectRangeInfoArray ranges = buffer.ToUnderlineConnectRangeInfoArray();
    struct Expected {
        int32_t Depth, Start, Length;
    };
    const Expected expected[] = {{0, 0, 2}, {0, 3, 1}, {1, 0, 1}, {1, 3, 1}};
    ASSERT_EQ(ranges.size(), std::size(expected));
    for (size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(ranges[i].Deepth, expected[i].Depth) << i;
        EXPECT_EQ(ranges[i].CharIndexRange, TKtRange::Create(expected[i].Start, expected[i].Length)) << i;
        EXPECT_NEAR(ranges[i].X_Left, buffer.Items[expected[i].Start].CharRect.left(), 1e-6) << i;
    }

    float top = 0, height = 0, gap = 0;
    ASSERT_TRUE(TVek4SymbolLyric::Underline_GetCommonParams(&rec, top, height, gap));
    EXPECT_NEAR(height, 0.21, 1e-6);
    EXPECT_NEAR(gap, 0.6 - 0.21, 1e-6);
    const std::vector<TGPRectF> rects = TVek4SymbolLyric::Underline_GetRectArray(&rec);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_NEAR(rects[0].top(), top, 1e-6);
    EXPECT_NEAR(rects[2].top(), top + height + gap, 1e-6);
    EXPECT_NEAR(rects[0].height(), height, 1e-6);
    EXPECT_NEAR(rects[0].right(), buffer.Items[1].CharRect.right(), 1e-6);

    // The syllable draws its own lines only for the preview.
    TKtPathPtr plain, preview;
    TGPRectF bounds;
    TVek4SymbolLyric::CreatePath_Lyric(&rec, bounds, plain, false);
    {
        TVek4LyricPathWithUnderlinesScope scope;
        TVek4SymbolLyric::CreatePath_Lyric(&rec, bounds, preview, false);
    }
    EXPECT_FALSE(bLyricPathWithUnderlines);
    ASSERT_TRUE(plain && preview);
    EXPECT_EQ(preview->FigureCount(), plain->FigureCount() + 4);
}

TEST_F(LyricTest, ClosingMarksCarryNoExtensionLine) {
    TrecVek4SymbolLyric rec = Syllable(QStringLiteral("a,"), 0, 1, {1, 1});
    EXPECT_TRUE(TVek4SymbolLyric::Underline_FirstCharIsWithUnderline(&rec));
    EXPECT_FALSE(TVek4SymbolLyric::Underline_LastCharIsWithUnderline(&rec));
    TrecVek4LyricUnderlineBuffer buffer;
    TVek4SymbolLyric::Underline_GetBuffer(&rec, buffer);
    ASSERT_EQ(buffer.Items.size(), 2u);
    EXPECT_EQ(buffer.Items[1].UnderlineCount, 0);

    rec = Syllable(QStringLiteral("a"), 0, 1, {1});
    EXPECT_TRUE(TVek4SymbolLyric::Underline_LastCharIsWithUnderline(&rec));
    EXPECT_EQ(TVek4SymbolLyric::Underline_GetRectArray(&rec).size(), 1u);
}

TEST_F(LyricTest, OutlinesSharedWithinABuildAreThoseEachSyllableMakesAlone) {
    // Enough distinct syllables for the shared table to grow several times, each asked for more than once,
    // with keys that differ in one field only: each must get its own outline, the same as without a table.
    std::vector<TrecVek4SymbolLyric> recs;
    for (int32_t i = 0; i < 400; ++i) {
        TrecVek4SymbolLyric rec = Syllable(QStringLiteral("la") + QString::number(i % 200), 0, 1 + i % 2);
        if (i % 7 == 0) rec.VerseNumberText = QStringLiteral("2.");
        if (i % 11 == 0) rec.ExtraData.Scale = 0.8f;
        if (i % 13 == 0) rec.ExtraData.FontUsage = fuLyricPrefix;
        recs.push_back(rec);
    }
    recs.push_back(Syllable(QStringLiteral("(ni"), 1, 2));
    recs.push_back(Syllable(QStringLiteral("ni"), 0, 2));
    recs.push_back(Syllable(QString(), 0, 0));

    struct TShape {
        TGPRectF Bounds, Black;
        std::vector<QPointF> Points;
    };
    const auto Build = [&] {
        std::vector<TShape> shapes;
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (const TrecVek4SymbolLyric &rec : recs) {
                TVek4SymbolLyric s(rec);
                s.Update(false);
                const auto *fill = dynamic_cast<const TVek4SymbolElementFillPath *>(&s.ReadElement(0));
                shapes.push_back({s.Bounds(), s.BlackBox(),
                                  fill && fill->Path() ? fill->Path()->Points() : std::vector<QPointF>()});
            }
        }
        return shapes;
    };
    const std::vector<TShape> alone = Build();
    std::vector<TShape> shared;
    {
        const TVek4LyricShapesScope scope;
        shared = Build();
    }
    ASSERT_EQ(shared.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shared[i].Bounds, alone[i].Bounds);
        EXPECT_EQ(shared[i].Black, alone[i].Black);
        EXPECT_EQ(shared[i].Points, alone[i].Points);
    }
}
