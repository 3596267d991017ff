// Fonts of the roles through the document options: the fall-back to the default role, sizes, the default
// table, when a role's cached string outlines are forgotten, string outlines at an anchor on the current
// measuring surface, lyric line spacing and the part-name width.
//
// DejaVu Sans and DejaVu Serif are installed wherever the tests run; "Arial" is not, and stands for a family
// that the program replaces by a known stand-in.

#include "BaseFolderForTests.h"
#include "GuiAppForTests.h"

#include "Vek4.Basic.DocumentScope.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QString Sans = QStringLiteral("DejaVu Sans");
const QString Serif = QStringLiteral("DejaVu Serif");

void ExpectSamePath(const TKtPath *A, const TKtPath *B) {
    ASSERT_TRUE(A && B);
    ASSERT_EQ(A->GetPointCount(), B->GetPointCount());
    EXPECT_EQ(A->Types(), B->Types());
    for (int32_t i = 0; i < A->GetPointCount(); ++i) {
        EXPECT_NEAR(A->Points()[i].x(), B->Points()[i].x(), 1e-4) << i;
        EXPECT_NEAR(A->Points()[i].y(), B->Points()[i].y(), 1e-4) << i;
    }
}

void ExpectSameRect(const QRectF &A, const QRectF &B) {
    EXPECT_NEAR(A.left(), B.left(), 1e-4);
    EXPECT_NEAR(A.top(), B.top(), 1e-4);
    EXPECT_NEAR(A.width(), B.width(), 1e-4);
    EXPECT_NEAR(A.height(), B.height(), 1e-4);
}

// Every test starts with a new music font that has only its core role, and a millimetre surface.
class DocOptionsFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        mf = MusicFont_Create();
        Scope = std::make_unique<TVek4DocumentScope>(nullptr, TVek4DocumentScope::dssDefaults);
        g.SetPageUnit(UnitMillimeter);
    }
    void TearDown() override {
        Scope.reset();
        MusicFont_Free();
    }

    // Builds the cached outline of AText in the role at (0, 0) and answers whether the cache holds it.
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
    std::unique_ptr<TVek4DocumentScope> Scope;
};

} // namespace

TEST_F(DocOptionsFontsTest, RolesWithoutAFontReadAsTheDefaultRole) {
    // Not even the default role has a font yet: nothing to read, nothing to resize.
    EXPECT_FALSE(FontInfo_GetPtr(fuLyric)->IsAssigned());
    FontInfo_SetSize(fuLyric, 5);
    EXPECT_FALSE(mf->GetFontInfoPtr(fuLyric)->IsAssigned());
    EXPECT_EQ(Font_GetSize(fuLyric), 0);

    FontInfo_Set(fuDefault, Sans, FontInfoStyle_Bold, 3.5f);
    EXPECT_EQ(FontInfo_GetPtr(fuLyric), FontInfo_GetPtr(fuDefault));
    EXPECT_EQ(Font_GetFamily(fuLyric), Font_GetFamily(fuDefault));
    EXPECT_FLOAT_EQ(Font_GetSize(fuLyric), 3.5f);
    TKtFont font;
    TKtFontFamily family;
    Font_GetFontAndFamily(fuLyric, font, family);
    EXPECT_EQ(family.GetFamilyName(), Sans);
    EXPECT_EQ(font.Style, FontInfoStyle_Bold);

    // The toolkit's font in whole points: 3.5 mm is 9.92 pt.
    const QFont vcl = Font_GetVCLFont(fuLyric);
    EXPECT_EQ(vcl.family(), Sans);
    EXPECT_EQ(vcl.pointSize(), 10);
    EXPECT_TRUE(vcl.bold());

    // Resizing a role without a font of its own gives it the default role's family and style at the size.
    FontInfo_SetSize(fuLyric, 5);
    ASSERT_TRUE(mf->GetFontInfoPtr(fuLyric)->IsAssigned());
    EXPECT_FLOAT_EQ(Font_GetSize(fuLyric), 5);
    EXPECT_EQ(Font_GetByUsage(fuLyric).Style, FontInfoStyle_Bold);
    EXPECT_FLOAT_EQ(Font_GetSize(fuDefault), 3.5f);
}

TEST_F(DocOptionsFontsTest, ResizingKeepsTheFamilyTheDocumentAskedFor) {
    FontInfo_Set(fuTitle, QStringLiteral("Arial"), FontInfoStyle_Italic, 6);
    ASSERT_NE(mf->GetFontInfoPtr(fuTitle)->FamilyName, QStringLiteral("Arial")); // a stand-in draws it
    FontInfo_SetSize(fuTitle, 8);
    EXPECT_EQ(mf->GetFontInfos()[fuTitle],
              (TrecVek4FontInfo{QStringLiteral("Arial"), 8, FontInfoStyle_Italic}));
}

TEST_F(DocOptionsFontsTest, RequestsThatMakeNoFontChangeNothing) {
    const TrecVek4CachedFontInfoItem core = *mf->GetCoreFont_FontInfoPtr();
    FontInfo_Set(fuCore, Sans, FontInfoStyle_Regular, 5);
    EXPECT_EQ(mf->GetCoreFont_FontInfoPtr()->FamilyName, core.FamilyName);
    EXPECT_FLOAT_EQ(mf->GetFontSize(fuCore), 6);
    for (const float size : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        FontInfo_Set(fuText, Sans, FontInfoStyle_Regular, size);
        EXPECT_FALSE(mf->GetFontInfoPtr(fuText)->IsAssigned()) << size;
    }

    // Without the music font there is nothing to read or to set, and no outline.
    MusicFont_Free();
    FontInfo_Set(fuText, Sans, FontInfoStyle_Regular, 4);
    FontInfos_ResetToDefault();
    EXPECT_FALSE(FontInfo_GetPtr(fuText)->IsAssigned());
    EXPECT_EQ(Font_GetSize(fuText), 0);
    EXPECT_FALSE(Font_GetByUsage(fuText).IsValid());
    EXPECT_EQ(DocOptions().GetLyricTextLineSpacing(), 0);
    TVek4DestGraphicsScope scope(&g);
    TGPRectF b(1, 1, 1, 1);
    EXPECT_EQ(TextPath_GetCachedAtPos(fuText, QStringLiteral("a"), TGPPointF(0, 0), false, b, rpLeftTop),
              nullptr);
    EXPECT_TRUE(b.isEmpty());
    mf = MusicFont_Create();
}

TEST_F(DocOptionsFontsTest, DefaultTableAppliedToEveryRoleButTheCore) {
    FontInfos_ResetToDefault();
    const TrecVek4FontInfos held = mf->GetFontInfos();
    const TrecVek4FontInfos defaults = FontInfos_GetDefault();
    for (int k = fuDefault; k <= fuWaterMark; ++k)
        EXPECT_EQ(held.Value[k], defaults.Value[k]) << k;
    EXPECT_EQ(mf->GetCoreFont_FontInfoPtr()->FamilyName, CoreFont_FamilyName);
    EXPECT_EQ(held[fuLyric], (TrecVek4FontInfo{QString::fromUtf8("微软雅黑"), 3.2f, FontInfoStyle_Regular}));
}

class DocOptionsDefaultFontFileTest : public TempBaseFolderTest {};

TEST_F(DocOptionsDefaultFontFileTest, FileBesideTheProgramNamesTheFamilies) {
    WriteFile(QStringLiteral("defaultfont.txt"), "DejaVu Sans\nDejaVu Serif\n");
    const TrecVek4FontInfos defaults = FontInfos_GetDefault();
    EXPECT_EQ(defaults[fuDefault], (TrecVek4FontInfo{Sans, 3.5f, FontInfoStyle_Regular}));
    EXPECT_EQ(defaults[fuIntro], (TrecVek4FontInfo{Serif, 3.0f, FontInfoStyle_Regular}));
    EXPECT_EQ(defaults[fuTitle].FamilyName, QString::fromUtf8("微软雅黑"));
}

// A role's outlines are forgotten when, and only when, its font changes; other roles keep theirs.
TEST_F(DocOptionsFontsTest, OutlinesAreForgottenOnlyWhenTheRoleFontChanges) {
    struct TCase {
        const char *What;
        QString Family;
        int32_t Style;
        float Size;
        bool bForgotten;
    };
    const TCase cases[] = {
        {"same font", Sans, FontInfoStyle_Regular, 4.0f, false},
        {"size within a hundredth", Sans, FontInfoStyle_Regular, 4.004f, false},
        {"size", Sans, FontInfoStyle_Regular, 4.5f, true},
        {"style", Sans, FontInfoStyle_Bold, 4.0f, true},
        {"family", Serif, FontInfoStyle_Regular, 4.0f, true},
        {"family asked for, same stand-in", QStringLiteral("Tahoma"), FontInfoStyle_Regular, 4.0f, true},
    };
    FontInfo_Set(fuText, Serif, FontInfoStyle_Regular, 3);
    ASSERT_TRUE(Cache(fuText, QStringLiteral("other")));
    for (const TCase &c : cases) {
        FontInfo_Set(fuLyric, Sans, FontInfoStyle_Regular, 4.0f);
        ASSERT_TRUE(Cache(fuLyric, QStringLiteral("la")));
        TGPRectF before;
        {
            TVek4DestGraphicsScope scope(&g);
            TextPath_GetCachedAtLeftTop(fuLyric, QStringLiteral("la"), TGPPointF(0, 0), true, before);
        }
        FontInfo_Set(fuLyric, c.Family, c.Style, c.Size);
        EXPECT_EQ(!Cached(fuLyric, QStringLiteral("la")), c.bForgotten) << c.What;
        EXPECT_TRUE(Cached(fuText, QStringLiteral("other"))) << c.What;
        if (c.bForgotten && c.Size != 4.0f) {
            // The outline now comes from the new font.
            TVek4DestGraphicsScope scope(&g);
            TGPRectF after;
            TextPath_GetCachedAtLeftTop(fuLyric, QStringLiteral("la"), TGPPointF(0, 0), true, after);
            EXPECT_GT(after.height(), before.height()) << c.What;
        }
    }

    // The defaults applied again, as every rebuild does, leave every role's outlines in place.
    FontInfos_ResetToDefault();
    ASSERT_TRUE(Cache(fuLyric, QStringLiteral("la")));
    ASSERT_TRUE(Cache(fuTitle, QStringLiteral("title")));
    FontInfos_ResetToDefault();
    EXPECT_TRUE(Cached(fuLyric, QStringLiteral("la")));
    EXPECT_TRUE(Cached(fuTitle, QStringLiteral("title")));
}

TEST_F(DocOptionsFontsTest, TextOutlinesAtAnAnchorAreTheMusicFontsOnTheCurrentSurface) {
    FontInfo_Set(fuText, Sans, FontInfoStyle_Italic, 4);
    const QString text = QStringLiteral("Vek 12");
    const TGPPointF pt(30, 40);
    TVek4DestGraphicsScope scope(&g);
    for (const TTextRectPos pos : {rpLeftTop, rpMiddleMiddle, rpRightBottom, rpLeftMiddle}) {
        TGPRectF expected, bounds;
        const TKtPathPtr direct = mf->GetTextPath_AtPos_NoCached(&g, fuText, text, pt, pos, expected, false);
        ASSERT_FALSE(expected.isEmpty()) << pos;

        TKtPathPtr p = TextPath_GetCachedAtPos(fuText, text, pt, false, bounds, pos);
        ExpectSameRect(bounds, expected);
        ExpectSamePath(p.get(), direct.get());
        p = TextPath_GetAtPos_NoCache(fuText, text, pt, false, bounds, pos);
        ExpectSameRect(bounds, expected);
        ExpectSamePath(p.get(), direct.get());
        EXPECT_EQ(TextPath_GetCachedAtPos(fuText, text, pt, true, bounds, pos), nullptr);
        ExpectSameRect(bounds, expected);

        TGPRectF scaledExpected;
        const TKtPathPtr scaled =
            mf->GetTextPath_AtPos_Scale(&g, fuText, text, pt, pos, 1.5f, 0.5f, scaledExpected, false);
        p = TextPath_GetScaledAtPos(fuText, text, pt, false, bounds, 1.5f, 0.5f, pos);
        ExpectSameRect(bounds, scaledExpected);
        ExpectSamePath(p.get(), scaled.get());
    }
    TGPRectF leftTop, expected;
    const TKtPathPtr p = TextPath_GetCachedAtLeftTop(fuText, text, pt, false, leftTop);
    ExpectSamePath(p.get(), TextPath_GetCachedAtPos(fuText, text, pt, false, expected, rpLeftTop).get());
    EXPECT_EQ(leftTop.topLeft(), pt);

    // Without a surface of its own a role has no outline.
    TGPRectF b;
    EXPECT_EQ(TextPath_GetCachedAtPos(fuLyric, text, pt, false, b, rpLeftTop), nullptr);
    scope.Restore();
    EXPECT_EQ(TextPath_GetCachedAtPos(fuText, text, pt, false, b, rpLeftTop), nullptr);
    EXPECT_TRUE(b.isEmpty());
}

TEST_F(DocOptionsFontsTest, LyricLineSpacingComesFromTheLyricRole) {
    FontInfo_Set(fuDefault, Serif, FontInfoStyle_Regular, 3);
    const float defaultSpacing = DocOptions().GetLyricTextLineSpacing();
    EXPECT_FLOAT_EQ(defaultSpacing, FontInfo_GetPtr(fuDefault)->LineSpacing);
    EXPECT_GT(defaultSpacing, 3);

    FontInfo_Set(fuLyric, Sans, FontInfoStyle_Regular, 4);
    const float spacing = DocOptions().GetLyricTextLineSpacing();
    EXPECT_FLOAT_EQ(spacing, mf->GetFontInfoPtr(fuLyric)->LineSpacing);
    FontInfo_SetSize(fuLyric, 8);
    EXPECT_NEAR(DocOptions().GetLyricTextLineSpacing(), 2 * spacing, 1e-4);
    FontInfo_SetSize(fuLyric, 4);

    // The extra gap is 0.2 digit heights of 3 mm by default.
    EXPECT_NEAR(DocOptions().GetLyricTextLineTotalSpacing(), spacing + 0.6f, 1e-5);
    EXPECT_NEAR(DocOptions().GetLyricTextLineSpacingCoef(), (spacing + 0.6f) / 3, 1e-5);
    DocOptions().Param_VertSpacing.GapCoef_Lyric_Lyric = 0.5f;
    DocOptions().Param_MainDigit.Height = 4;
    EXPECT_NEAR(DocOptions().GetLyricTextLineTotalSpacing(), spacing + 2, 1e-5);
    EXPECT_NEAR(DocOptions().GetLyricTextLineSpacingCoef(), (spacing + 2) / 4, 1e-5);
}

TEST_F(DocOptionsFontsTest, PartNamesAreMeasuredInThePartNameRole) {
    TrecVek4ApplicationOptions O;
    O.System.PartNameList = QStringLiteral("Soprano\r\nTenor\r\n");
    FontInfo_Set(fuPartName, Sans, FontInfoStyle_Regular, 4);
    TVek4DestGraphicsScope scope(&g);
    QStringList names;
    float width = 0, expected = 0;
    O.GetPartNameInfo(names, width);
    const TKtFont font = Font_GetByUsage(fuPartName);
    O.GetPartNameInfo(names, expected, &font);
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(width, expected);
    FontInfo_SetSize(fuPartName, 8);
    O.GetPartNameInfo(names, expected);
    EXPECT_NEAR(expected, 2 * width, 1e-3);
}
