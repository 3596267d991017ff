// Volta brackets: the volta text form and its round trip, pass numbers (with a capped range), hook heights,
// the bracket in the new and the old style, and attached brackets of every kind.

#include "SymbolTestSupport.h"

#include "Vek4.Symbol.FangZi.h"

#include <QLocale>

namespace {

using Rec = TrecVek4SymbolFangZi;

// The tests feed the volta record and symbol with literal input and compare the results with
// hand-worked values. The text tests call the record's static functions and need no fixture, while
// the drawing tests use this one to start from default fonts. A drawing test creates a symbol,
// calls Update and only then reads its elements, bounds and path points. The points are in the
// symbol's own coordinates with y growing downwards, so a hook runs from the line down to the hook
// height.
class VoltaTest : public SymbolTest {
protected:
    void SetUp() override {
        SymbolTest::SetUp();
        FontInfos_ResetToDefault();
    }
};

// The text is cut at the plus sign. The letter after it sets both continue types at once and the
// number after the letter is the offset, so F1.50 means one measure on both sides and 1.5.
TEST(VoltaText, ShownTextContinueLetterAndOffsetRoundTrip) {
    const TrecVek4FangZiTextInfo info = Rec::GetInfoFromABCText("1.2.+F1.50");
    EXPECT_EQ(info.RealText, "1.2.");
    EXPECT_EQ(info.ContinueType_Left, fzctlOneMeasure);
    EXPECT_EQ(info.ContinueType_Right, fzctrOneMeasure);
    EXPECT_FLOAT_EQ(info.ExtraYOffset, 1.5f);
    EXPECT_EQ(Rec::GetABCTextFromInfo(info), "1.2.+F1.50");

    struct Case {
        QString Text, Real;
        TVek4FangZiContinueType_Left Left;
        TVek4FangZiContinueType_Right Right;
        float Offset;
    };
    // Without a letter the whole suffix is the offset and the continue types keep their defaults.
    // A known letter still counts when its number is unreadable, as in Bx. M3 gives the defaults
    // and offset 0, not 3, and a second plus sign likewise leaves the defaults.
    for (const Case &c : {Case{"2.", "2.", fzctlLineEnd, fzctrLineStart, 0},
                          Case{"1.+2.25", "1.", fzctlLineEnd, fzctrLineStart, 2.25f},
                          Case{"1.+L", "1.", fzctlTwoMeasure, fzctrNone, 0},
                          Case{"1.+Bx", "1.", fzctlLineEnd, fzctrOneMeasure, 0},
                          Case{"1.+M3", "1.", fzctlLineEnd, fzctrLineStart, 0},
                          Case{"a+b+C1", "a", fzctlLineEnd, fzctrLineStart, 0}}) {
        const TrecVek4FangZiTextInfo i = Rec::GetInfoFromABCText(c.Text);
        EXPECT_EQ(i.RealText, c.Real) << c.Text.toStdString();
        EXPECT_EQ(i.ContinueType_Left, c.Left) << c.Text.toStdString();
        EXPECT_EQ(i.ContinueType_Right, c.Right) << c.Text.toStdString();
        EXPECT_FLOAT_EQ(i.ExtraYOffset, c.Offset) << c.Text.toStdString();
    }
    // Blanks go from inside the text as well as from its ends, and an info with default settings
    // writes no suffix.
    TrecVek4FangZiTextInfo blanks;
    blanks.RealText = " 1. 2. ";
    EXPECT_EQ(Rec::GetABCTextFromInfo(blanks), "1.2.");
    // One setting that differs from its default is enough to write the whole suffix, with the zero
    // offset spelled out in two decimals.
    blanks.ContinueType_Left = fzctlTwoMeasure;
    EXPECT_EQ(Rec::GetABCTextFromInfo(blanks), "1.2.+I0.00");
}

// A comma-decimal locale must not lose the offset of a document written elsewhere.
TEST(VoltaText, OffsetIsReadWithAPointWhateverTheLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TrecVek4FangZiTextInfo info = Rec::GetInfoFromABCText("1.+A1.50");
    const QString written = Rec::GetABCTextFromInfo(info);
    // The default locale is shared by the whole process, so it is put back before anything is
    // checked. Both the reading and the writing above must happen while the German one is active.
    QLocale::setDefault(saved);
    EXPECT_FLOAT_EQ(info.ExtraYOffset, 1.5f);
    EXPECT_EQ(written, "1.+A1.50");
}

TEST(VoltaText, PassNumbers) {
    struct Case {
        QString Text;
        std::vector<int32_t> Verses;
    };
    for (const Case &c :
         {Case{"1.", {1}}, Case{"1.2.", {1, 2}}, Case{"3.1.", {1, 3}}, Case{"1.3", {1, 3}},
          Case{"2-4", {2, 3, 4}}, Case{"3-3", {3}}, Case{"4-2", {}}, Case{"1-3.", {}}, Case{"abc", {}},
          Case{"", {}}, Case{"II.", {2}}, Case{"\u2161.", {2}}, Case{"\u2162.", {3}}, Case{"I", {}}}) {
        EXPECT_EQ(Rec::GetVerseArrayFromRealText(c.Text), c.Verses) << c.Text.toStdString();
    }
    // The record cuts the suffix off before it looks for numbers, so F1.00 adds no pass.
    TrecVek4SymbolFangZi rec;
    rec.Text_ABC = "2.1.+F1.00";
    EXPECT_EQ(rec.GetVerseArray(), (std::vector<int32_t>{1, 2}));
}

// A document cannot make an array of two billion pass numbers.
TEST(VoltaText, PassNumberRangeIsCapped) {
    // The cap keeps the low end of the range, so the passes run from 1 to the cap.
    const std::vector<int32_t> v = Rec::GetVerseArrayFromRealText("1-2000000000");
    ASSERT_EQ(v.size(), size_t(FangZi_MaxVerseCount));
    EXPECT_EQ(v.front(), 1);
    EXPECT_EQ(v.back(), FangZi_MaxVerseCount);
    // The upper end is the largest int32_t, where a counter of that type stepped past the last
    // pass would overflow.
    const std::vector<int32_t> top = Rec::GetVerseArrayFromRealText("2147483646-2147483647");
    EXPECT_EQ(top, (std::vector<int32_t>{2147483646, 2147483647}));
    TrecVek4SymbolAttachFangZi attached;
    attached.SetToDefault(afztFangZi, lscsFull, true);
    // A leading minus does not make a negative start: the text is no valid range and gives no
    // passes.
    attached.SetText("-5-1000000000");
    EXPECT_TRUE(AttachFangZi_GetVerseArray(attached).empty());
    attached.SetText("5-1000000000+A2");
    EXPECT_EQ(AttachFangZi_GetVerseArray(attached).size(), size_t(FangZi_MaxVerseCount));
}

TEST_F(VoltaTest, HookHeightDefaultsToFourFifthsOfTheLineSpacing) {
    const float def = TVek4SymbolFangZi::GetFangZiHeight();
    ASSERT_GT(def, 0);
    float lineSpacing = 0, a = 0, d = 0, k = 0;
    ASSERT_TRUE(TKtGDIPlusFont::GetFontMetrics(Font_GetByUsage(fuFangZiText), a, d, lineSpacing, k));
    EXPECT_FLOAT_EQ(def, 0.8f * lineSpacing);
    struct Case {
        float Stored, Used;
    };
    // A stored height close to zero counts as unset, so 0.005 gives the default just as 0 does,
    // while 2 is used as it is.
    for (const Case &c : {Case{0, def}, Case{0.005f, def}, Case{2, 2}}) {
        TrecVek4SymbolFangZi rec;
        rec.Initialize(lscsFull, 30, c.Stored, "1.");
        float t = 0, h = 0;
        TGPPointF offset;
        TGPRectF b;
        rec.GetFangZiParams(t, offset, h, b);
        EXPECT_FLOAT_EQ(h, c.Used);
        EXPECT_FLOAT_EQ(t, float(0.07 * H));
        EXPECT_NEAR(offset.x(), W, 1e-6);
        EXPECT_EQ(offset.y(), 0);
        ExpectRectNear(b, QRectF(0, 0, 30, c.Used), 1e-6);
    }
}

TEST_F(VoltaTest, NewStyleBracketHangsItsTextUnderTheLine) {
    std::unique_ptr<TVek4SymbolFangZi> full = TVek4SymbolFangZi::Create_Full(30, "1.2.", 3);
    full->Update(true);
    ASSERT_EQ(full->ElementsCount(), 2); // text, bracket
    ExpectRectNear(full->Bounds(), QRectF(0, 0, 30, 3), 1e-6);
    const TVek4SymbolPathItems items = full->GetSymbolPathes();
    EXPECT_FALSE(items[0].IsStroke());
    // Glyph ink need not start exactly at the text's offset, hence the tolerance.
    EXPECT_GE(Ink(items[0].APath.get()).left(), W - 0.3);
    EXPECT_TRUE(items[1].IsStroke());
    // One stroke goes up the left hook, along the line and down the right hook.
    EXPECT_EQ(items[1].APath->Points(), (std::vector<QPointF>{{0, 3}, {0, 0}, {30, 0}, {30, 3}}));
    EXPECT_EQ(full->GetVerseArray(), (std::vector<int32_t>{1, 2}));

    std::unique_ptr<TVek4SymbolFangZi> left = TVek4SymbolFangZi::Create_Left(20, "1.", 3);
    left->Update(true);
    EXPECT_EQ(left->GetSymbolPathes().back().APath->Points(),
              (std::vector<QPointF>{{0, 3}, {0, 0}, {20, 0}}));

    // A right bracket is laid out backwards from its hook: the hook stands at x = 0 and the line
    // reaches to -20.
    std::unique_ptr<TVek4SymbolFangZi> right = TVek4SymbolFangZi::Create_Right(20, 3);
    right->Update(true);
    ASSERT_EQ(right->ElementsCount(), 1); // no text
    ExpectRectNear(right->Bounds(), QRectF(-20, 0, 20, 3), 1e-6);
    EXPECT_EQ(right->GetSymbolPathes()[0].APath->Points(), (std::vector<QPointF>{{-20, 0}, {0, 0}, {0, 3}}));
    // The two indexes differ so that the check shows which one is returned: the second.
    right->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 4;
    right->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 = 9;
    EXPECT_EQ(right->HeaderBasicIndex(), 9);
    EXPECT_EQ(full->HeaderBasicIndex(), -1);
}

TEST_F(VoltaTest, OldStyleBreaksTheLineAroundTheText) {
    ApplicationOptions().General.bFangZiUseOldStyle = true;
    // The line lies at half the hook height, here y = 2 for hooks of 4, and stops before the text
    // to resume after it.
    std::unique_ptr<TVek4SymbolFangZi> full = TVek4SymbolFangZi::Create_Full(30, "1.", 4);
    full->Update(true);
    const TVek4SymbolPathItems items = full->GetSymbolPathes();
    ASSERT_EQ(items.size(), 3u); // text, two strokes
    const QRectF text = Ink(items[0].APath.get());
    EXPECT_NEAR(text.center().y(), 2, 0.6); // centred on the hooks
    const std::vector<QPointF> &a = items[1].APath->Points(), &b = items[2].APath->Points();
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0], QPointF(0, 4));
    EXPECT_EQ(a[1], QPointF(0, 2));
    EXPECT_NEAR(a[2].x(), W - 0.8, 1e-5);
    EXPECT_GT(b[0].x(), text.right() + 0.5);
    EXPECT_EQ(b[2], QPointF(30, 4));

    // With no text to make room for, the line stays in one piece.
    std::unique_ptr<TVek4SymbolFangZi> right = TVek4SymbolFangZi::Create_Right(10, 4);
    right->Update(true);
    EXPECT_EQ(right->GetSymbolPathes()[0].APath->Points(), (std::vector<QPointF>{{-10, 2}, {0, 2}, {0, 4}}));
}

TEST_F(VoltaTest, AttachedBracketOfEveryKind) {
    TrecVek4SymbolAttachFangZi rec;
    rec.SetToDefault(afztFangZi, lscsLeft, true);
    rec.Length = 25;
    rec.SetText("1.2.");
    TVek4SymbolAttachFangZi volta(rec);
    volta.Update(true);
    // A height of 0 selects the default, which the attached bracket must also end up with.
    std::unique_ptr<TVek4SymbolFangZi> voice = TVek4SymbolFangZi::Create_Left(25, "1.2.", 0);
    voice->Update(true);
    ASSERT_EQ(volta.ElementsCount(), voice->ElementsCount());
    EXPECT_EQ(volta.Bounds(), voice->Bounds());
    EXPECT_EQ(volta.GetSymbolPathes().back().APath->Points(),
              voice->GetSymbolPathes().back().APath->Points());
    EXPECT_EQ(volta.GetVerseArray(), (std::vector<int32_t>{1, 2}));

    for (TVek4AttachFangZiType kind : {afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine}) {
        rec.SetToDefault(kind, lscsRight, false);
        rec.Length = 12.5f;
        TVek4SymbolAttachFangZi line(rec);
        line.Update(true);
        ASSERT_EQ(line.ElementsCount(), 1) << int(kind);
        EXPECT_NEAR(line.Bounds().left(), 0, 1e-6) << int(kind);
        // The drawn shape may reach beyond the nominal length but must not fall short of it.
        EXPECT_GE(line.Bounds().width(), 12.5) << int(kind);
        EXPECT_FALSE(line.BlackBox().isEmpty()) << int(kind);
    }
    rec.SetToDefault(afztDashedLine, lscsFull, true);
    rec.Length = 12.5f;
    EXPECT_TRUE(rec.ToABCText().startsWith("DashedLine, 12.50,"));
}

} // namespace
