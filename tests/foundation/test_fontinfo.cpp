// Font information records: the text form, sizes in points and millimetres, the FangSong/KaiTi name
// generations, the built-in defaults with "defaultfont.txt", and the installed stand-ins for the
// families documents name.
#include "Vek4.Basic.FontInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The size is stored in millimetres, as the size tests below show, and the style is a set of
// FontInfoStyle bits.
TrecVek4FontInfo F(const char *family, float size, int32_t style) {
    TrecVek4FontInfo f;
    f.Initialize(QString::fromUtf8(family), size, style);
    return f;
}

constexpr int32_t I = FontInfoStyle_Italic;

// The built-in table, role by role from fuDefault.
std::vector<TrecVek4FontInfo> BuiltInTable() {
    // The entry at index k belongs to role k + 1, so the tests read table[role - 1]. fuCore comes
    // before fuDefault and has no entry here.
    return {
        F("Arial", 3.5f, 0),    F("Arial", 3.0f, I),    F("微软雅黑", 6.0f, 0), F("仿宋", 4.0f, 0),
        F("仿宋", 3.8f, 0),     F("楷体", 4.0f, 0),     F("微软雅黑", 3.5f, 0), F("微软雅黑", 3.5f, 0),
        F("微软雅黑", 3.2f, 0), F("仿宋", 3.2f, 0),     F("仿宋", 3.2f, I),     F("Arial", 3.2f, I),
        F("Arial", 3.2f, I),    F("微软雅黑", 3.5f, 0), F("微软雅黑", 3.0f, 0), F("微软雅黑", 3.5f, 0),
        F("微软雅黑", 2.8f, I), F("微软雅黑", 3.5f, 0), F("微软雅黑", 3.5f, 0), F("微软雅黑", 3.5f, 0),
        F("微软雅黑", 3.5f, 0), F("微软雅黑", 3.2f, 0), F("微软雅黑", 3.0f, 0), F("微软雅黑", 3.5f, 0),
        F("微软雅黑", 4.0f, 0), F("微软雅黑", 4.5f, 0), F("Arial", 3.5f, 0),
    };
}

// fuCore gets a recognisable value before the defaults are set, so the tests can prove that
// SetToDefault_Init leaves this role alone. Folder is where "defaultfont.txt" is looked for.
TrecVek4FontInfos Initialized(const QString &Folder) {
    TrecVek4FontInfos infos;
    infos[fuCore] = F("Vek4Core", 5, 0);
    infos.SetToDefault_Init(Folder);
    return infos;
}

// Opening with WriteOnly truncates, so writing the same name again replaces the earlier text. The
// data reaches the disk when f is destroyed at the end, before the caller reads the file.
void WriteFile(const QString &Name, const QByteArray &Bytes) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

} // namespace

TEST(FontInfo, TextForm) {
    struct Case {
        TrecVek4FontInfo f;
        bool points;
        const char *text;
    };
    // Sizes are stored in millimetres and printed with two decimals; 3.2 mm is 3.2 * 72 / 25.4 =
    // 9.07 points. Style letters follow the fixed order B, I, U, S, style 15 sets all four, and a
    // regular font has no bracket part.
    const Case cases[] = {
        {F("Arial", 3.2f, I), true, "Arial, 9.07, [I]"},
        {F("微软雅黑", 3.5f, 0), false, "微软雅黑, 3.50"},
        {F("Arial", 3.0f, I), false, "Arial, 3.00, [I]"},
        {F("Tahoma", 2.0f, 15), false, "Tahoma, 2.00, [BIUS]"},
        {F("Tahoma", 2.0f, FontInfoStyle_Bold | FontInfoStyle_Strikeout), false, "Tahoma, 2.00, [BS]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.f.ToABCText(c.points), QString::fromUtf8(c.text));
}

TEST(FontInfo, SizeInPointsAndMillimetres) {
    TrecVek4FontInfo f;
    // 10 points are 10 * 25.4 / 72 = 3.5277778 mm, and the millimetre value is what the record
    // keeps. The way back needs a tolerance because of float rounding.
    f.SetSize(10, true);
    EXPECT_NEAR(f.Size, 3.5277778f, 1e-6);
    EXPECT_NEAR(f.GetSizeForDisplay(true), 10.0f, 1e-5);
    EXPECT_FLOAT_EQ(f.GetSizeForDisplay(false), f.Size);
    // Millimetres are stored without conversion, so an exact comparison holds. In points that is 4
    // * 72 / 25.4 = 11.338583.
    f.SetSize(4, false);
    EXPECT_EQ(f.Size, 4.0f);
    EXPECT_NEAR(f.GetSizeOfPoint(), 11.338583f, 1e-5);
    f.SetToInvalid();
    // An invalid record equals a freshly constructed one.
    EXPECT_EQ(f, TrecVek4FontInfo());
    EXPECT_TRUE(f.FamilyName.isEmpty());
}

TEST(FontInfo, FamilyNameGenerations) {
    struct Case {
        const char *name, *current, *older;
    };
    // Every name is converted in both directions. The current name "仿宋" stays as it is by default
    // and becomes "仿宋_GB2312" when the second argument is false; families outside the two pairs
    // pass through unchanged.
    const Case cases[] = {
        {"仿宋_GB2312", "仿宋", "仿宋_GB2312"},
        {"楷体_GB2312", "楷体", "楷体_GB2312"},
        {"仿宋", "仿宋", "仿宋_GB2312"},
        {"楷体", "楷体", "楷体_GB2312"},
        {"微软雅黑", "微软雅黑", "微软雅黑"},
        {"仿宋_gb2312", "仿宋_gb2312", "仿宋_gb2312"}, // the names compare exactly
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(TrecVek4FontInfo::GetNewFamilyNameForXPWin7(name), QString::fromUtf8(c.current)) << c.name;
        EXPECT_EQ(TrecVek4FontInfo::GetNewFamilyNameForXPWin7(name, false), QString::fromUtf8(c.older))
            << c.name;
    }
    TrecVek4FontInfo f = F("仿宋_GB2312", 4, 0);
    // Changes the record's own name in place to the current generation.
    f.CheckFamilyName();
    EXPECT_EQ(f.FamilyName, DefaultFamilyName_FangSong());
    EXPECT_EQ(DefaultFamilyName_KaiTi(), QStringLiteral("楷体"));
}

TEST(FontInfos, BuiltInDefaultsWithoutFile) {
    // The folder is empty, so there is no "defaultfont.txt" and the built-in table must come
    // through whole.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TrecVek4FontInfos infos = Initialized(dir.path());
    EXPECT_EQ(infos[fuCore], F("Vek4Core", 5, 0));
    const auto table = BuiltInTable();
    for (int role = fuDefault; role <= fuWaterMark; ++role)
        EXPECT_EQ(infos.Value[role], table[role - 1]) << "role " << role;
}

TEST(FontInfos, DefaultFontFileOverridesFamilies) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("defaultfont.txt"));
    const auto table = BuiltInTable();

    // Three lines, UTF-8 with a byte-order mark and CR LF: only the first three roles change, each
    // regular at its built-in size.
    WriteFile(file, QByteArray("\xEF\xBB\xBF") + "Liberation Sans\r\nDejaVu Sans\r\n黑体\r\n");
    TrecVek4FontInfos infos = Initialized(dir.path());
    EXPECT_EQ(infos[fuDefault], F("Liberation Sans", 3.5f, 0));
    // The built-in entry for this role is italic at 3.0. A family from the file keeps the size but
    // drops the style.
    EXPECT_EQ(infos[fuIntro], F("DejaVu Sans", 3.0f, 0));
    EXPECT_EQ(infos[fuTitle], F("黑体", 6.0f, 0));
    // Roles beyond the last line of the file keep their complete built-in record, italics
    // included.
    for (int role = fuSubTitle; role <= fuWaterMark; ++role)
        EXPECT_EQ(infos.Value[role], table[role - 1]) << "role " << role;
    EXPECT_EQ(infos[fuCore], F("Vek4Core", 5, 0));

    // Every role: line 12 and line 26 are not read, their roles copy fuLyricExtra1 and fuDefault;
    // fuFangZiText stays italic. Lines break at CR, LF or CR LF; lines after 26 are ignored.
    QByteArray text;
    // The line ends rotate through CR, LF and CR LF. A CR that stands alone is followed by the
    // next "Family", never by LF, so the reader cannot take it for half of a CR LF pair.
    for (int k = 0; k < 30; ++k)
        text += "Family" + QByteArray::number(k) + (k % 3 == 0 ? "\r" : k % 3 == 1 ? "\n" : "\r\n");
    WriteFile(file, text);
    infos = Initialized(dir.path());
    for (int role = fuDefault; role <= fuWaterMark; ++role) {
        const TrecVek4FontInfo &f = infos.Value[role];
        // The file changes families, not sizes, so even the two copying roles must match the table
        // here.
        EXPECT_EQ(f.Size, table[role - 1].Size) << "role " << role;
        if (role == fuLyricExtra2) {
            EXPECT_EQ(f, infos[fuLyricExtra1]);
        } else if (role == fuWaterMark) {
            EXPECT_EQ(f, infos[fuDefault]);
        } else {
            // Lines are counted from 0, so role r takes line r - 1.
            EXPECT_EQ(f.FamilyName, QStringLiteral("Family%1").arg(role - 1)) << "role " << role;
            EXPECT_EQ(f.Style, role == fuFangZiText ? I : 0) << "role " << role;
        }
    }
    EXPECT_EQ(infos[fuLyricExtra2].FamilyName, QStringLiteral("Family11"));

    // An empty file names nothing.
    WriteFile(file, QByteArray());
    infos = Initialized(dir.path());
    for (int role = fuDefault; role <= fuWaterMark; ++role)
        EXPECT_EQ(infos.Value[role], table[role - 1]) << "role " << role;
}

TEST(CachedFontInfoItem, CheckAcceptsTheFamilyOrItsStandIn) {
    struct Case {
        const char *asked, *given;
        bool ok;
    };
    // A match ignores case, and an old generation name such as "楷体_GB2312" also accepts the
    // substitute of its family. An empty result is accepted just when nothing was asked for.
    const Case cases[] = {
        {"Arial", "arial", true},
        {"", "", true},
        {"Arial", "Liberation Sans", true},
        {"微软雅黑", "WenQuanYi Micro Hei", true},
        {"楷体_GB2312", "AR PL UKai CN", true},
        {"微软雅黑", "DejaVu Sans", false},
        {"Foo", "Bar", false},
        {"Foo", "", false},
    };
    for (const Case &c : cases) {
        TrecVek4CachedFontInfoItem item;
        // The measurements are the same in every row, so the names alone decide the outcome.
        item.Initialize(QString::fromUtf8(c.asked), QString::fromUtf8(c.given), 0.9f, 0.2f, 1.15f, 0.001f);
        EXPECT_EQ(item.Check(), c.ok) << c.asked << " -> " << c.given;
    }
    TrecVek4CachedFontInfoItem item;
    EXPECT_FALSE(item.IsAssigned());
    item.Initialize(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 0.9f, 0.2f, 1.15f, 0.001f);
    EXPECT_TRUE(item.IsAssigned());
    // The height is 0.9 + 0.2 = 1.1; the third measurement, 1.15, does not enter into it.
    EXPECT_FLOAT_EQ(item.GetHeight(), 1.1f);
    item.Free();
    EXPECT_FALSE(item.IsAssigned());
    EXPECT_TRUE(item.FamilyName_Init.isEmpty());
}

// Needs the installed font packages of scripts/packages.txt.
TEST(FontSubstitution, DocumentFamiliesResolveToInstalledFaces) {
    // QGuiApplication keeps references to argc and argv, which must stay valid as long as it
    // exists, so all three are static.
    static int argc = 1;
    static char arg0[] = "test_foundation";
    static char *argv[] = {arg0, nullptr};
    // A process may hold one application object at a time, so an existing one is reused.
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv); // lives to the end of the test program
    // The font database needs a GUI application; a plain QCoreApplication made elsewhere would
    // stop the test here.
    ASSERT_TRUE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));

    FontInfo_InstallFamilySubstitutions();
    // The second call checks that repeating the installation is harmless: the first substitute
    // must still be the same.
    FontInfo_InstallFamilySubstitutions();
    // The toolkit keeps substitutes in lower case.
    EXPECT_EQ(QFont::substitutes(QStringLiteral("Arial")).value(0).toStdString(), "liberation sans");

    const QStringList installed = QFontDatabase::families();
    for (const auto &[family, substitutes] : FontInfo_FamilySubstitutions()) {
        // The first substitute must be installed, or the font matching below would fall through to
        // some other family.
        EXPECT_TRUE(installed.contains(substitutes.first(), Qt::CaseInsensitive))
            << substitutes.first().toStdString();
        // QFontInfo reports the face that was really matched, whereas QFont would just repeat the
        // requested name.
        const QFontInfo resolved{QFont(family)};
        EXPECT_EQ(resolved.family().compare(substitutes.first(), Qt::CaseInsensitive), 0)
            << family.toStdString() << " -> " << resolved.family().toStdString();
        // Closes the loop between the two mechanisms: the face the toolkit picks for a family must
        // be one that Check accepts for it.
        TrecVek4CachedFontInfoItem item;
        item.Initialize(family, resolved.family(), 0, 0, 0, 0);
        EXPECT_TRUE(item.Check()) << family.toStdString();
    }
}
