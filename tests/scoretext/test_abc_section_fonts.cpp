// The ".Fonts" section: font lines, their writer and their application to the font roles.
#include "ScoreTextFixtures.h"
#include "Vek4.Basic.DocOptions.h"

#include <gtest/gtest.h>

namespace {

// Takes every family it is given except those it lacks, for which it keeps a stand-in.
class TFontsLacking : public TVek4FontRoleService {
public:
    // The names are compared without regard to case in SetFont, so they may be listed in any
    // spelling of upper and lower case.
    explicit TFontsLacking(QStringList ALacking) : Lacking(std::move(ALacking)) {}
    TrecVek4FontInfos Fonts;
    QStringList Lacking;
    // Counts the resets, so that a test can tell whether UpdateFonts went back to the defaults,
    // and how often.
    int Resets = 0;

    void ResetToDefault() override {
        Fonts.SetToDefault_BuiltIn();
        ++Resets;
    }
    // Stores the whole record first and then replaces just the family name of a lacking font, so
    // size and style are kept as asked. Reading the role back with GetFont and finding another
    // family is how a caller can notice the refusal.
    void SetFont(TVek4FontUsage AUsage, const TrecVek4FontInfo &AFontInfo) override {
        Fonts[AUsage] = AFontInfo;
        if (Lacking.contains(AFontInfo.FamilyName, Qt::CaseInsensitive))
            Fonts[AUsage].FamilyName = QStringLiteral("DejaVu Sans");
    }
    TrecVek4FontInfo GetFont(TVek4FontUsage AUsage) const override { return Fonts[AUsage]; }
};

} // namespace

TEST(AbcSectionFonts, FontLines) {
    struct Case {
        const char *line;
        bool item;
        TVek4FontUsage usage;
        const char *family;
        float size;
        int32_t style;
    };
    // An unknown style such as [Q] falls back to regular, and text after the style is ignored. An
    // oversized size is capped, while a size of 0 or below, a missing size or an empty family
    // rejects the line. "A, B, 5" fails because B stands where the size is expected.
    const Case cases[] = {
        {"lyric = 楷体, 4.5", true, fuLyric, "楷体", 4.5f, FontInfoStyle_Regular},
        {"Lyric = 楷体, 4.5, [Q]", true, fuLyric, "楷体", 4.5f, FontInfoStyle_Regular},
        {"Lyric = 楷体, 4.5, [bi]", true, fuLyric, "楷体", 4.5f, FontInfoStyle_Bold | FontInfoStyle_Italic},
        {"Memo4 = Noto Serif CJK SC, 3, [S], x", true, fuMemo4, "Noto Serif CJK SC", 3,
         FontInfoStyle_Strikeout},
        {"FangZi = \\x0041rial, 2.8", true, fuFangZiText, "\\x0041rial", 2.8f, FontInfoStyle_Regular},
        {"Lyric = 楷体, 100000000000000000", true, fuLyric, "楷体", DocOption_MaxFontSize,
         FontInfoStyle_Regular},
        {"Lyric = 楷体", false, fuDefault, "", 0, 0},
        {"Lyric = , 4.5", false, fuDefault, "", 0, 0},
        {"Lyric = 楷体, 0", false, fuDefault, "", 0, 0},
        {"Lyric = 楷体, -1", false, fuDefault, "", 0, 0},
        {"Lyrics = 楷体, 4.5", false, fuDefault, "", 0, 0},
        {"Title = A, B, 5", false, fuDefault, "", 0, 0},
        {"Title: Arial, 5", false, fuDefault, "", 0, 0},
    };
    for (const Case &c : cases) {
        const TVek4ABCBuffer b(QStringLiteral(".Fonts\r") + QString::fromUtf8(c.line));
        EXPECT_EQ(b.LineTypeArray[1], c.item ? altSectionFonts_Item : altSectionFonts_Continue) << c.line;
        // A rejected line leaves no font record, so the remaining columns of those rows are
        // fillers.
        if (!c.item) continue;
        // An ASSERT, because Buffer[0] is read right after it.
        ASSERT_EQ(b.Section_Fonts.GetCount(), 1) << c.line;
        const TrecVek4ABCParseInfo_FontInfo &f = b.Section_Fonts.Buffer[0];
        EXPECT_EQ(f.FontUsage, c.usage) << c.line;
        EXPECT_EQ(Str(f.FontInfo.FamilyName), c.family) << c.line;
        EXPECT_FLOAT_EQ(f.FontInfo.Size, c.size) << c.line;
        EXPECT_EQ(f.FontInfo.Style, c.style) << c.line;
    }
}

TEST(AbcSectionFonts, Writer) {
    TrecVek4ABCParseInfo_FontInfo f;
    f.FontUsage = fuTitle;
    f.FontInfo.Initialize(QStringLiteral("Arial"), 8, FontInfoStyle_Bold);
    // The size has two decimals, and the bracketed style appears only when the style is not
    // regular.
    EXPECT_EQ(Str(f.ToABCText()), "Title = Arial, 8.00, [B]");
    f.FontInfo.Style = FontInfoStyle_Regular;
    EXPECT_EQ(Str(f.ToABCText()), "Title = Arial, 8.00");
    const TVek4ABCBuffer b(QStringLiteral(".Fonts\rTitle = Arial, 8.00, [B]"));
    EXPECT_EQ(Str(b.Section_Fonts.Buffer[0].ToABCText()), "Title = Arial, 8.00, [B]");
    EXPECT_EQ(Str(b.GetABCTextFromRange(b.Section_Fonts.Buffer[0].Header.ABCTextRange)),
              "Title = Arial, 8.00, [B]");
}

TEST(AbcSectionFonts, UpdateFontsAppliesInTextOrderAndListsRefusedFamilies) {
    TVek4ABCBuffer b(
        QStringLiteral(".Fonts\rTitle = Arial, 5\rLyric = 仿宋_GB2312, 4\rTitle = Missing Face, 7\r"
                       "Default = arial, 3"));
    TFontsLacking fonts({"Missing Face"});
    b.UpdateFonts(fonts);
    EXPECT_EQ(fonts.Resets, 1);
    // SetFont is called for both Title lines and swaps the family of the second, but it keeps the
    // 7, so the size tells which line came last.
    EXPECT_EQ(fonts.GetFont(fuTitle).Size, 7) << "the later line wins";
    EXPECT_EQ(fonts.GetFont(fuLyric).FamilyName, "仿宋") << "older family names are brought up to date";
    // The list names the family asked for, not the one put in its place. The renamed Lyric family
    // and the lower-case "arial" are not refusals.
    const TVek4FontCheckInfoItems expected = {{fuTitle, QStringLiteral("Missing Face")}};
    EXPECT_EQ(b.FontsCheckInfoArray, expected);
    TrecVek4FontInfos defaults;
    defaults.SetToDefault_BuiltIn();
    // The "Default" line sets a role of its own and does not spread to Memo1.
    EXPECT_EQ(fonts.GetFont(fuMemo1), defaults[fuMemo1]) << "roles without a line keep their defaults";
}
