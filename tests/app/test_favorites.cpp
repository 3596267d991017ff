// The favourite symbols and drum pitches: their files beside the program (UTF-16LE with a byte-order
// mark, one line per slot), the readers of those lines, and the gathering from a document.

#include "../engine/EngineQueryTest.h"

#include "Vek4.Basic.FileNames.h"
#include "Vek4.Favorites.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string S(const QString &AText) {
    return AText.toStdString();
}

class FavoritesTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        BaseFolder_Set(Dir.path());
    }
    void TearDown() override { BaseFolder_Clear(); }

    QByteArray FileBytes(const QString &AFileName) {
        QFile F(AFileName);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    TVek4Favorites Fav;
};

TEST_F(FavoritesTest, ClearedSlotsKeepTheirKeysAndSaveAsKeyAndEqualsSign) {
    Fav.FavoriteKey_InitForDemo();
    Fav.FavoriteKey_Clear();
    ASSERT_TRUE(Fav.FavoriteKey_SaveToFile());
    QString Expected;
    for (const char c : QByteArray("1234567890QWERTYUIOPASDFGHJKLZXCVBNM"))
        Expected += QLatin1Char(c) + QStringLiteral("=\r\n");
    const QByteArray Bytes = FileBytes(FavoriteKey_FileName());
    EXPECT_EQ(Bytes.left(2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(S(QString::fromUtf16(reinterpret_cast<const char16_t *>(Bytes.constData() + 2),
                                   (Bytes.size() - 2) / 2)),
              S(Expected));
    EXPECT_EQ(Fav.FavoriteKey_GetItemIndexFromKeyCode('Q'), 10);
    EXPECT_EQ(Fav.FavoriteKey_GetKeyNameFromItemIndex(35), QStringLiteral("M"));
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
}

TEST_F(FavoritesTest, DemonstrationSetsComeBackFromTheirFiles) {
    Fav.FavoriteKey_InitForDemo();
    Fav.FavoriteDrumPitch_InitForDemo();
    ASSERT_TRUE(Fav.FavoriteKey_SaveToFile());
    ASSERT_TRUE(Fav.FavoriteDrumPitch_SaveToFile());
    EXPECT_EQ(S(Fav.FavoriteKey_ToStrings().at(24)),
              S(QStringLiteral(
                  "G=Text@3,5(0.00,-2.00) = AttachText1, 渐慢, {0.80, 0.80}, [], $FF000000, True, False")));
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().at(2)), "True, True, F523, -1");
    // The demonstration's X has the outside font's flag.
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().at(0)), "True, False, , -1");
    TVek4Favorites Loaded;
    Loaded.FavoriteKey_Init(true);
    Loaded.FavoriteDrumPitch_Init(true);
    EXPECT_EQ(Loaded.FavoriteKey_ToStrings(), Fav.FavoriteKey_ToStrings());
    EXPECT_EQ(Loaded.FavoriteDrumPitch_ToStrings(), Fav.FavoriteDrumPitch_ToStrings());
    EXPECT_EQ(S(Loaded.FavoriteDrumPitch_GetHint(3)), "#04: 外部锣鼓经, Unicode=51AC, ");
    EXPECT_FALSE(Loaded.FavoriteKey_GetSymbolNameFromItemIndex(0).isEmpty());
}

TEST_F(FavoritesTest, MissingFilesLeaveTheClearedState) {
    Fav.FavoriteKey_InitForDemo();
    Fav.FavoriteKey_Init(true);
    Fav.FavoriteDrumPitch_Init(true);
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().mid(0, 4).join(u'|')),
              "True, True, , -1|True, False, x, -1|True, True, F523, -1|False, False, , -1");
}

TEST_F(FavoritesTest, FavoriteKeyLinesLoadByTheirKey) {
    const struct TCase {
        const char *Name;
        QStringList Lines;
        QString SlotQ;
    } Cases[] = {
        {"a lower-case key is no slot key", {"q=Text"}, ""},
        {"two characters before the equals sign", {"QQ=Text"}, ""},
        {"an empty text", {"Q="}, ""},
        {"no equals sign", {"QText"}, ""},
        {"the later line wins", {"Q=One", "Q=Two"}, "Two"},
        {"the text is taken whole", {"Q= a=b "}, " a=b "},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        Fav.FavoriteKey_Clear();
        Fav.FavoriteKey_LoadFromStrings(C.Lines);
        EXPECT_EQ(S(Fav.FavoriteKey_GetABCTextFromItemIndex(10)), S(C.SlotQ));
        EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
    }
}

TEST_F(FavoritesTest, DrumPitchLinesReadAsTheirFieldsSay) {
    const struct TCase {
        QString Line;
        bool bRead;
        QString Back; // ToText of what was read
    } Cases[] = {
        {"True, True, f523, -1", true, "True, True, F523, -1"},
        {"true, TRUE, F523, -1", true, "True, True, F523, -1"},
        {"1, 0, 冬, 5", true, "True, False, 冬, 5"},
        {"True, False, xyz, 127", true, "True, False, x, 127"},
        {"False, False, , -1", true, "False, False, , -1"},
        {"", false, ""},
        {"True, True, 10000, -1", false, ""},
        {"True, True, G1, -1", false, ""},
        {"True, False, x, 128", false, ""},
        {"Yes, False, x, 1", false, ""},
        {"True, True, F523", false, ""},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(S(C.Line));
        TrecFavoriteDrumPitchItem Item;
        EXPECT_EQ(Item.FromText(C.Line), C.bRead);
        if (C.bRead) EXPECT_EQ(S(Item.ToText()), S(C.Back));
    }
    // A line that does not read makes its slot invalid; slots without a line keep theirs.
    Fav.FavoriteDrumPitch_LoadFromStrings({"True, False, T, -1", "True, True, 10000, -1"});
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().mid(0, 3).join(u'|')),
              "True, False, T, -1|False, False, , -1|True, True, F523, -1");
    EXPECT_TRUE(Fav.FavoriteDrumPitch_GetItem(36).IsX());
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_GetHint(1)), "#02: (空)");
    // Appending finds the first free slot and refuses what is there already.
    EXPECT_TRUE(Fav.FavoriteDrumPitch_AppendItem_FromChar_External(u'S'));
    EXPECT_EQ(Fav.FavoriteDrumPitch_IndexOf({false, QChar(u'S')}), 1);
    EXPECT_TRUE(Fav.FavoriteDrumPitch_ExistsChar_Internal(QChar(0xF523)));
    EXPECT_FALSE(Fav.FavoriteDrumPitch_ExistsChar_External(QChar(0xF523)));
}

TEST_F(FavoritesTest, GatheringFromADocument) {
    // Forty different often-used signs fill every slot before any extension sign is looked at.
    static const char *const Often[] = {"HuanQi",
                                        "Repeat-DC",
                                        "Repeat-DS",
                                        "Repeat-Fine",
                                        "Repeat-Coda",
                                        "Repeat-Segno",
                                        "Force-ppp",
                                        "Force-pp",
                                        "Force-p",
                                        "Force-mp",
                                        "Force-mf",
                                        "Force-f",
                                        "Force-ff",
                                        "Force-fff",
                                        "DunYin",
                                        "ZhongYin",
                                        "BaoChiYin",
                                        "RenYiYanChang",
                                        "BoYin",
                                        "BoYin-down",
                                        "ChanYin",
                                        "YuanKuoHao-Left",
                                        "YuanKuoHao-Right",
                                        "GlideUp-Arc",
                                        "GlideDown-Arc",
                                        "GlideUp-Wave",
                                        "GlideDown-Wave",
                                        "FineUp",
                                        "FineDown",
                                        "ZhenYin",
                                        "WaveVert",
                                        "LineVert",
                                        "WaveHorz",
                                        "LineHorz",
                                        "Ring",
                                        "Circle",
                                        "rit",
                                        "DS1",
                                        "DS2",
                                        "Segno1"};
    QString Text = QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r.Attachments\r");
    Text += QStringLiteral("Extend@1,1(0.00,-2.50) = {\\xF30A}\r");
    for (const char *Name : Often)
        Text +=
            QStringLiteral("Often@1,2(0.00,-1.70) = %1, {}, [], $FF000000, True\r").arg(QLatin1String(Name));
    TBuiltScore Built(Text);
    Fav.FavoriteKey_LoadFromCurrDoc(*Built.Model);
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), -1);
    EXPECT_EQ(S(Fav.FavoriteKey_GetItemFromItemIndex(0).ABCText),
              "Often@1,2(0.00,-1.70) = HuanQi, {}, [], $FF000000, True");
    EXPECT_EQ(Fav.FavoriteKey_GetItemFromItemIndex(35).KeyCode, 'M');
    for (int32_t i = 0; i < FavoriteItemCount; ++i)
        EXPECT_TRUE(Fav.FavoriteKey_GetABCTextFromItemIndex(i).startsWith(QStringLiteral("Often"))) << i;

    // A document without drum notes leaves the X, the small x and the star.
    Fav.FavoriteDrumPitch_InitForDemo();
    Fav.FavoriteDrumPitch_LoadFromCurrDoc(*Built.Model);
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().mid(0, 4).join(u'|')),
              "True, True, , -1|True, False, x, -1|True, True, F523, -1|False, False, , -1");
}

TEST(FavoriteSymbols, SameSymbolByKind) {
    const auto Item = [](const char *AText) {
        return TrecVek4FavoriteKeyItem{'1', QString::fromUtf8(AText)};
    };
    const struct TCase {
        const char *A, *B;
        bool bSame;
    } Cases[] = {
        {"Extend@7,2(0.00,-2.50) = {\\xF30A}", "Extend@8,1(1.00,-3.50) = {\\xF30A}", true},
        {"Extend@7,2(0.00,-2.50) = {\\xF30A}", "Extend@7,2(0.00,-2.50) = {\\xF30B}", false},
        {"Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True",
         "Often@2,4(0.00,-1.70) = DunYin, {}, [], $FF000000, True", true},
        {"Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True",
         "Often@2,1(0.00,-1.70) = ZhongYin, {}, [], $FF000000, True", false},
        {"Dynamic@4,1(0.50,-2.50) = 15.00, False, False, False, $FF000000, True",
         "Dynamic@4,2(0.50,1.34) = 15.00, True, False, False, $FF000000, True", true},
        {"Text@3,5(0.00,-2.00) = AttachText1, 渐慢, {0.80, 0.80}, [], $FF000000, True, False",
         "Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True", false},
        {"not a line", "not a line", false},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.A);
        EXPECT_EQ(TVek4Favorites::FavoriteKey_SymbolIsSame(Item(C.A), Item(C.B)), C.bSame);
    }
}

} // namespace
