// Memos placed on a page. Correct output: the memo's text laid out from the origin in its font, wrapped
// to its layout width and aligned; an escaped line break starts a second line; a framed memo draws a
// 0.2 mm stroke around the text's box after the text.

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.Memo.h"

namespace {

class PageSymbolTest : public SymbolTest {
protected:
    void SetUp() override {
        SymbolTest::SetUp();
        FontInfos_ResetToDefault();
    }
};

TrecVek4SymbolMemo Memo(const QString &AText) {
    TrecVek4SymbolMemo rec;
    rec.SetToDefault();
    rec.PrivateOptions.SetABCText(AText);
    return rec;
}

} // namespace

TEST_F(PageSymbolTest, MemoBreaksLinesAtEscapesAndDrawsItsFrameAfterTheText) {
    TVek4SymbolMemo one(Memo(QStringLiteral("Andante")));
    one.Update(false);
    TVek4SymbolMemo two(Memo(QStringLiteral("Andante\\nmolto")));
    two.Update(false);
    ASSERT_FALSE(one.Bounds().isEmpty());
    EXPECT_NEAR(two.Bounds().height(), 2 * one.Bounds().height(), 1e-4);
    EXPECT_NEAR(one.Bounds().top(), 0, 1e-6);
    ASSERT_EQ(one.ElementsCount(), 1);

    TrecVek4SymbolMemo rec = Memo(QStringLiteral("Andante"));
    rec.PrivateOptions.bWithFrame = true;
    TGPRectF bounds;
    const TVek4SymbolPathItems items = SymbolMemo_GetPathes(rec.PrivateOptions, bounds, false);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].IsStroke());
    ASSERT_TRUE(items[1].IsStroke());
    EXPECT_FLOAT_EQ(items[1].PenWidth, 0.2f);
    ExpectRectNear(items[1].APath->GetBounds(), bounds, 1e-6);

    // Right-aligned in a 50 mm layout: the text's box ends at the layout's right edge.
    rec.PrivateOptions.LayoutWidth = 50;
    rec.PrivateOptions.Align = matFar;
    EXPECT_NEAR(SymbolMemo_GetBounds(rec.PrivateOptions).right(), 50, 1e-4);

    // An empty memo draws nothing.
    TVek4SymbolMemo empty(Memo(QString()));
    empty.Update(false);
    EXPECT_TRUE(empty.Bounds().isEmpty());
}
