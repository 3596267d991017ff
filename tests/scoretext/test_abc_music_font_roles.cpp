// The ".Fonts" section applied to the program's fonts: the roles of the global music font get the section's
// fonts and the rest their defaults, the families the document named are reported back (and written back),
// the lines whose family is not installed are listed, and a rebuild that changes no role keeps every cached
// text outline.
//
// DejaVu Sans is installed wherever the tests run; "Arial" is not, and has a known stand-in.

#include "../foundation/GuiAppForTests.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <gtest/gtest.h>

namespace {

const QString Sans = QStringLiteral("DejaVu Sans");
const QString Arial = QStringLiteral("Arial");
const QString Missing = QStringLiteral("No Such Family 7");

QString FontsDocument(const QString &AFontLines) {
    return QStringLiteral(".Fonts\r") + AFontLines + QStringLiteral("\r.Voice\r1 2 $\r");
}

class MusicFontRolesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        mf = MusicFont_Create();
        g.SetPageUnit(UnitMillimeter);
    }
    void TearDown() override { MusicFont_Free(); }

    // Builds the cached outline of AText in the role and answers whether the cache holds it.
    bool Cache(TVek4FontUsage AUsage, const QString &AText) {
        TVek4DestGraphicsScope scope(&g);
        TGPRectF b;
        TextPath_GetCachedAtPos(AUsage, AText, TGPPointF(0, 0), true, b, rpLeftTop);
        return Cached(AUsage, AText);
    }
    bool Cached(TVek4FontUsage AUsage, const QString &AText) const {
        return mf->CachedTextPathArray_IndexOf({AUsage, AText, TGPPointF(0, 0), rpLeftTop}) >= 0;
    }

    TVek4MusicFont *mf = nullptr;
    TKtGraphics g;
};

} // namespace

TEST_F(MusicFontRolesTest, FontsSectionSetsTheRoleFontsAndReportsTheFamiliesAskedFor) {
    const QString text = FontsDocument(QStringLiteral("Lyric = DejaVu Sans, 4.5, [B]\r"
                                                      "title = Arial, 7\r"
                                                      "Text = No Such Family 7, 3\r"
                                                      "Core = DejaVu Sans, 5\r"));
    TVek4ABCBuffer b(text);
    TVek4MusicFontRoleService fonts;
    b.UpdateFonts(fonts);

    EXPECT_EQ(mf->GetFontInfoPtr(fuLyric)->FamilyName, Sans);
    EXPECT_FLOAT_EQ(mf->GetFontSize(fuLyric), 4.5f);
    EXPECT_EQ(mf->GetFont(fuLyric).Style, FontInfoStyle_Bold);
    EXPECT_EQ(fonts.GetFont(fuLyric), (TrecVek4FontInfo{Sans, 4.5f, FontInfoStyle_Bold}));
    // A stand-in draws the title; the family reported is the document's.
    EXPECT_NE(mf->GetFontInfoPtr(fuTitle)->FamilyName, Arial);
    EXPECT_EQ(fonts.GetFont(fuTitle), (TrecVek4FontInfo{Arial, 7, FontInfoStyle_Regular}));
    EXPECT_EQ(fonts.GetFont(fuText).FamilyName, Missing);
    // Roles without a line have their defaults; the core font stays.
    EXPECT_EQ(fonts.GetFont(fuMemo1), FontInfos_GetDefault()[fuMemo1]);
    EXPECT_EQ(mf->GetCoreFont_FontInfoPtr()->FamilyName, CoreFont_FamilyName);
    EXPECT_FLOAT_EQ(mf->GetFontSize(fuCore), CoreFont_Size);

    // Listed: the family that is not installed, and the line that asked to replace the core font.
    EXPECT_EQ(b.FontsCheckInfoArray, (TVek4FontCheckInfoItems{{fuText, Missing}, {fuCore, Sans}}));

    // The title-block fonts written back keep the family the document named.
    const TVek4ABCBuffer after(ABC_ApplyReplaceItems(text, b.SectionFonts_UpdateAllTitleBlockFonts()));
    int titles = 0;
    for (const TrecVek4ABCParseInfo_FontInfo &item : after.Section_Fonts.Buffer)
        if (item.FontUsage == fuTitle) {
            ++titles;
            EXPECT_EQ(item.FontInfo, (TrecVek4FontInfo{Arial, 7, FontInfoStyle_Regular}));
        }
    EXPECT_EQ(titles, 1);
}

TEST_F(MusicFontRolesTest, RebuildKeepsTheOutlinesOfEveryRoleWhoseFontStays) {
    TVek4ABCBuffer b(FontsDocument(QStringLiteral("Lyric = DejaVu Sans, 4.5")));
    b.UpdateFonts();
    ASSERT_TRUE(Cache(fuLyric, QStringLiteral("la")));
    ASSERT_TRUE(Cache(fuMemo1, QStringLiteral("memo")));

    // The same section again, as every keystroke's rebuild applies it.
    b.UpdateFonts();
    EXPECT_TRUE(Cached(fuLyric, QStringLiteral("la")));
    EXPECT_TRUE(Cached(fuMemo1, QStringLiteral("memo")));

    // A new lyric size forgets the lyric outlines only.
    TVek4ABCBuffer(FontsDocument(QStringLiteral("Lyric = DejaVu Sans, 5"))).UpdateFonts();
    EXPECT_FALSE(Cached(fuLyric, QStringLiteral("la")));
    EXPECT_TRUE(Cached(fuMemo1, QStringLiteral("memo")));
    EXPECT_FLOAT_EQ(mf->GetFontSize(fuLyric), 5);

    // Without its line the role is back at its default.
    TVek4ABCBuffer(FontsDocument(QString())).UpdateFonts();
    EXPECT_EQ(TVek4MusicFontRoleService().GetFont(fuLyric), FontInfos_GetDefault()[fuLyric]);
    EXPECT_TRUE(Cached(fuMemo1, QStringLiteral("memo")));
}
