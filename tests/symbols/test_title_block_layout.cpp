// The title block laid out. Correct output (default paper 210 x 297 with margins of 20, so the layout runs
// from x = 20 to 190 with its top at y = 20): a title in braces is spread over 0.2, 0.25, 0.3 or 0.33 of
// the layout width by its count of CJK characters and centred; the key and meters sit at the layout's
// left and the credits block at its right, both centred on their line position in documents of version
// 5; the tempo's top lies at its line position; the block spans the layout's width down to its lowest
// item. The credits text reads as names with their roles (词, 曲, 唱, 谱 by default).

#include "SymbolTestSupport.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Symbol.TitleBlock.h"
#include "Vek4.TitleBlock.Layout.h"

namespace {

class TitleBlockTest : public SymbolTest {
protected:
    void SetUp() override {
        SymbolTest::SetUp();
        FontInfos_ResetToDefault();
    }
};

const TGPRectF Layout(20, 20, 170, 0);

TrecVek4SectionTitleBuffer FixtureTitle() {
    QString text;
    int32_t version = 0;
    const QString path = QStringLiteral(VEKARN_FIXTURES "/symbols/title_block.vekabc");
    EXPECT_EQ(ABC_Document_LoadFromFile(path, text, version), dlrOK);
    return TVek4ABCBuffer(text).Section_Title.Buffer;
}

TrecVek4SectionTitleBuffer OneItem(TVek4SectionTitleItemType AType, const QString &AText, float ALinePos) {
    TrecVek4SectionTitleBuffer b;
    b.SetToDefault(true);
    b.SetText(AType, AText);
    b.LinePosArray[AType] = ALinePos;
    return b;
}

TGPRectF ItemRect(const TrecVek4SectionTitleBuffer &ABuffer, TVek4SectionTitleItemType AType) {
    TGPRectF bounds;
    TVek4TitleBlockPathes paths;
    TVek4TitleBlockItemRects rects;
    TitleBlock_CreatePathes(Layout, ABuffer, bounds, paths, true, rects);
    return rects[AType];
}

double PlainWidth(TVek4FontUsage AUsage, const QString &AText) {
    TGPRectF box;
    TextPath_GetCachedAtPos(AUsage, AText, TGPPointF(0, 0), true, box, rpLeftTop);
    return box.width();
}

} // namespace

TEST_F(TitleBlockTest, FixtureSongPlacesTitleKeyCreditsAndTempo) {
    const TrecVek4SectionTitleBuffer title = FixtureTitle();
    ASSERT_EQ(title.GetText(tbitTitle), QStringLiteral("{春天}"));
    TGPRectF bounds;
    TVek4TitleBlockPathes paths;
    TVek4TitleBlockItemRects rects;
    TitleBlock_CreatePathes(Layout, title, bounds, paths, false, rects);

    const TGPRectF &t = rects[tbitTitle];
    EXPECT_NEAR(t.width(), 34, 1e-4);
    EXPECT_NEAR(t.center().x(), 105, 1e-4);
    EXPECT_NEAR(t.top(), 20, 1e-4);

    const TGPRectF &key = rects[tbitKeyAndMeters];
    ASSERT_FALSE(key.isEmpty());
    EXPECT_NEAR(key.left(), 20, 1e-4);
    EXPECT_NEAR(key.center().y(), 36, 1e-4);

    const TGPRectF &credits = rects[tbitWordsByAndMusicBy];
    ASSERT_FALSE(credits.isEmpty());
    EXPECT_NEAR(credits.right(), 190, 1e-4);
    EXPECT_NEAR(credits.center().y(), 36, 1e-4);
    EXPECT_NEAR(credits.height(), 2 * FontInfo_GetPtr(fuWordsByAndMusicBy)->LineSpacing, 1e-4);

    const TGPRectF &tempo = rects[tbitExpression];
    ASSERT_FALSE(tempo.isEmpty());
    EXPECT_NEAR(tempo.left(), 20, 1e-4);
    EXPECT_NEAR(tempo.top(), 40, 1e-4);

    EXPECT_TRUE(rects[tbitIntro].isEmpty());
    ExpectRectNear(bounds, QRectF(20, 20, 170, tempo.bottom() - 20), 1e-4);
    // Every item with a text is drawn, inside its rectangle.
    ASSERT_EQ(paths.size(), size_t(SectionTitle_TextItemCount));
    for (TVek4SectionTitleItemType type :
         {tbitTitle, tbitKeyAndMeters, tbitWordsByAndMusicBy, tbitExpression}) {
        ASSERT_EQ(paths[type].size(), 1u) << int(type);
        const QRectF ink = Ink(paths[type][0].get());
        EXPECT_TRUE(rects[type].adjusted(-0.3, -0.3, 0.3, 0.3).contains(ink)) << int(type);
    }
}

TEST_F(TitleBlockTest, BracedTitlesAreSpreadOverAShareOfTheWidth) {
    struct Row {
        const char *Text;
        double Width; // 0: the text's own width
    };
    const Row rows[] = {{"{春天}", 0.2 * 170},
                        {"{春 天 来}", 0.25 * 170},
                        {"{春天来了}", 0.3 * 170},
                        {"{Spring}", 0.33 * 170},
                        {"Spring", 0}};
    for (const Row &r : rows) {
        const QString text = QString::fromUtf8(r.Text);
        const TGPRectF rect = ItemRect(OneItem(tbitTitle, text, 0), tbitTitle);
        const double width = r.Width > 0 ? r.Width : PlainWidth(fuTitle, text);
        EXPECT_NEAR(rect.width(), width, 1e-3) << r.Text;
        EXPECT_NEAR(rect.center().x(), 105, 1e-3) << r.Text;
    }

    // One character stands at the left of its area; a text wider than its area keeps its own spacing.
    TKtPathPtr path;
    TGPRectF bounds;
    TitleBlock_CreatePath_ScatterText(QStringLiteral("春"), fuTitle, TGPPointF(10, 5), path, false, bounds,
                                      40);
    ASSERT_TRUE(path);
    EXPECT_LT(Ink(path.get()).right(), 10 + PlainWidth(fuTitle, QStringLiteral("春")) + 0.1);
    const QString longTitle = QStringLiteral("A very long title");
    const double own = PlainWidth(fuTitle, longTitle);
    TitleBlock_CreatePath_ScatterText(longTitle, fuTitle, TGPPointF(0, 0), path, false, bounds,
                                      float(own / 2));
    EXPECT_NEAR(bounds.width(), own, 1e-4);
    EXPECT_LT(Ink(path.get()).right(), own + 0.1);
}

TEST_F(TitleBlockTest, CreditsTextReadsAsNamesWithTheirRoles) {
    struct Row {
        const char *Text;
        QStringList Names;
        std::vector<std::pair<QString, TKtRange>> Roles;
    };
    const Row rows[] = {
        {"{A, B}", {"A", "B"}, {{"词", TKtRange::Create(0, 1)}, {"曲", TKtRange::Create(1, 1)}}},
        {"{{A, C}词, B}", {"A", "C", "B"}, {{"词", TKtRange::Create(0, 2)}, {"曲", TKtRange::Create(2, 1)}}},
        {"{{A}作词, {B, C}, D}",
         {"A", "B", "C", "D"},
         {{"作词", TKtRange::Create(0, 1)}, {"曲", TKtRange::Create(1, 2)}, {"唱", TKtRange::Create(3, 1)}}},
        {"A", {}, {{"A", TKtRange::Create(0, 1)}}},
        {"{A\\nB}", {}, {{"{A\\nB}", TKtRange::Create(0, 1)}}},
        {"{a, b, c, d, e}", {}, {}},
        {"", {}, {}},
    };
    for (const Row &r : rows) {
        TrecVek4TitleBlockTextItem item;
        item.Initialize_WordsByAndMusicBy(QString::fromUtf8(r.Text));
        EXPECT_EQ(item.TextChord, r.Names) << r.Text;
        ASSERT_EQ(item.AfterTextChordArray.size(), r.Roles.size()) << r.Text;
        for (size_t k = 0; k < r.Roles.size(); ++k) {
            EXPECT_EQ(item.AfterTextChordArray[k].Text, r.Roles[k].first) << r.Text;
            EXPECT_EQ(item.AfterTextChordArray[k].LineRange, r.Roles[k].second) << r.Text;
        }
        EXPECT_EQ(item.HorzAlign, tbthaRight);
    }

    // Line breaks in braces: the lines right-aligned at the layout's right edge.
    const TGPRectF lines =
        ItemRect(OneItem(tbitWordsByAndMusicBy, QStringLiteral("{A\\nBB}"), 16), tbitWordsByAndMusicBy);
    EXPECT_NEAR(lines.right(), 190, 1e-4);
    EXPECT_NEAR(lines.height(), 2 * FontInfo_GetPtr(fuWordsByAndMusicBy)->LineSpacing, 1e-3);
}

TEST_F(TitleBlockTest, LineAlignmentFollowsTheDocumentVersionAndTheCallersRecordIsKept) {
    References().bFileVersionAtLeast5 = true;
    TGPRectF rect = ItemRect(OneItem(tbitSubTitle, QStringLiteral("Sub"), 16), tbitSubTitle);
    EXPECT_NEAR(rect.center().y(), 20 + 16, 1e-4);
    References().bFileVersionAtLeast5 = false;
    rect = ItemRect(OneItem(tbitSubTitle, QStringLiteral("Sub"), 16), tbitSubTitle);
    EXPECT_NEAR(rect.top(), 20 + 16, 1e-4);
    References().bFileVersionAtLeast5 = true;

    // The layout trims a copy.
    const TrecVek4SectionTitleBuffer padded = OneItem(tbitIntro, QStringLiteral("  Intro  "), 0);
    TrecVek4SectionTitleBuffer copy = padded;
    ItemRect(copy, tbitIntro);
    EXPECT_EQ(copy, padded);

    // Blank texts give nothing.
    TGPRectF bounds;
    TVek4TitleBlockPathes paths;
    TVek4TitleBlockItemRects rects;
    TitleBlock_CreatePathes(Layout, OneItem(tbitTitle, QStringLiteral("   "), 0), bounds, paths, false,
                            rects);
    EXPECT_TRUE(bounds.isEmpty());
    EXPECT_TRUE(paths.empty());
    TKtPathPtr path;
    TitleBlock_CreatePath_SingleItem(tbitTitle, QStringLiteral(" "), TGPPointF(5, 5), path, false, bounds);
    EXPECT_FALSE(path);
    EXPECT_TRUE(bounds.isEmpty());
    TitleBlock_CreatePath_SingleItem(tbitSubTitle, QStringLiteral("Sub"), TGPPointF(5, 7), path, false,
                                     bounds);
    EXPECT_EQ(bounds.topLeft(), QPointF(5, 7));
    ASSERT_TRUE(path);
}

TEST_F(TitleBlockTest, PageTitleBlockKeepsTheTitleGapOnBothSides) {
    ApplicationOptions().General.GapForTitleBlock = 10;
    TrecVek4SymbolTitleBlock rec;
    rec.SetToDefault();
    EXPECT_NEAR(rec.LayoutWidth, 170, 1e-6);
    rec.TitleBuffer.SetText(tbitIntro, QStringLiteral("Intro"));
    rec.TitleBuffer.SetText(tbitWordsByAndMusicBy, QStringLiteral("Words"));
    TVek4SymbolTitleBlock block(rec);
    block.Update(false);
    ExpectRectNear(block.Bounds().adjusted(0, 0, 0, -block.Bounds().height()), QRectF(10, 0, 150, 0), 1e-4);
    ASSERT_EQ(block.ElementsCount(), 2);
    const QRectF intro = Ink(static_cast<const TVek4SymbolElementFillPath &>(block.ReadElement(0)).Path());
    const QRectF words = Ink(static_cast<const TVek4SymbolElementFillPath &>(block.ReadElement(1)).Path());
    EXPECT_GE(intro.left(), 10 - 0.1);
    EXPECT_LT(intro.left(), 11);
    EXPECT_LE(words.right(), 160 + 0.1);
    EXPECT_GT(words.right(), 159);

    // A gap wider than half the block leaves the layout no width instead of a negative one.
    ApplicationOptions().General.GapForTitleBlock = 100;
    TGPRectF bounds;
    SymbolTitleBlock_GetPathes(rec, bounds, false);
    EXPECT_EQ(bounds.width(), 0);
    EXPECT_EQ(bounds.left(), 100);
}
