// The favourite symbols and drum pitches: their files beside the program (UTF-16LE with a byte-order
// mark, one line per slot), the readers of those lines, the gathering from a document, and the main
// window's keys that fill the slots from the highlighted attachment.

#include "../engine/EngineQueryTest.h"
#include "MainFormForTests.h"

#include "Vek4.Basic.FileNames.h"
#include "Vek4.Favorites.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns the text into UTF-8 so that it compares with plain literals and a failed check prints
// readable text.
std::string S(const QString &AText) {
    return AText.toStdString();
}

// Gives each test a fresh temporary folder as the program's base folder, so that favourites are
// saved and loaded there and one test's files never reach another.
class FavoritesTest : public EngineQueryTest {
protected:
    // The windows of the other tests of this program need the widget application.
    static void SetUpTestSuite() {
        // The application object has to exist before the engine's own suite setup runs.
        ASSERT_TRUE(EnsureWidgetApplication());
        EngineQueryTest::SetUpTestSuite();
    }
    void SetUp() override {
        EngineQueryTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        // Must come before any load or save, because the favourites' file names are found from the
        // base folder.
        BaseFolder_Set(Dir.path());
    }
    // The base folder is set globally and would otherwise go on naming a folder that is deleted
    // with this test.
    void TearDown() override { BaseFolder_Clear(); }

    // Gives no bytes when the file cannot be opened, so a missing file shows as a failed
    // comparison in the caller.
    QByteArray FileBytes(const QString &AFileName) {
        QFile F(AFileName);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    TVek4Favorites Fav;
};

// Clearing empties the texts but leaves each slot bound to its key. The file therefore still has
// one line per slot, in keyboard order: the digits, then the three letter rows.
TEST_F(FavoritesTest, ClearedSlotsKeepTheirKeysAndSaveAsKeyAndEqualsSign) {
    Fav.FavoriteKey_InitForDemo();
    Fav.FavoriteKey_Clear();
    ASSERT_TRUE(Fav.FavoriteKey_SaveToFile());
    QString Expected;
    // Looping over a QByteArray leaves out the literal's closing zero, which a loop over the
    // literal itself would include. The 36 keys give 36 lines of four characters.
    for (const char c : QByteArray("1234567890QWERTYUIOPASDFGHJKLZXCVBNM"))
        Expected += QLatin1Char(c) + QStringLiteral("=\r\n");
    const QByteArray Bytes = FileBytes(FavoriteKey_FileName());
    // The length is passed so that exactly the two bytes of the mark are compared.
    EXPECT_EQ(Bytes.left(2), QByteArray("\xFF\xFE", 2));
    // Skips the mark and counts in 16-bit units. With 144 characters expected the file has 2 + 288
    // = 290 bytes, and (290 - 2) / 2 is 144.
    EXPECT_EQ(S(QString::fromUtf16(reinterpret_cast<const char16_t *>(Bytes.constData() + 2),
                                   (Bytes.size() - 2) / 2)),
              S(Expected));
    // Ten digits come first, so Q is slot 10, and M, the last letter, is slot 35.
    EXPECT_EQ(Fav.FavoriteKey_GetItemIndexFromKeyCode('Q'), 10);
    EXPECT_EQ(Fav.FavoriteKey_GetKeyNameFromItemIndex(35), QStringLiteral("M"));
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
}

// Saves both sets, reads them into a second object and compares all lines. The fixed lines checked
// in between show that the sets are not merely equal because both are empty.
TEST_F(FavoritesTest, DemonstrationSetsComeBackFromTheirFiles) {
    Fav.FavoriteKey_InitForDemo();
    Fav.FavoriteDrumPitch_InitForDemo();
    ASSERT_TRUE(Fav.FavoriteKey_SaveToFile());
    ASSERT_TRUE(Fav.FavoriteDrumPitch_SaveToFile());
    // Slot 24 is G: ten digits and the ten letters from Q to P come before A at 20, and G is four
    // further on.
    EXPECT_EQ(S(Fav.FavoriteKey_ToStrings().at(24)),
              S(QStringLiteral(
                  "G=Text@3,5(0.00,-2.00) = AttachText1, 渐慢, {0.80, 0.80}, [], $FF000000, True, False")));
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().at(2)), "True, True, F523, -1");
    // The demonstration's X has the outside font's flag.
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().at(0)), "True, False, , -1");
    // A separate object, so what it holds can only have come from the files.
    TVek4Favorites Loaded;
    Loaded.FavoriteKey_Init(true);
    Loaded.FavoriteDrumPitch_Init(true);
    EXPECT_EQ(Loaded.FavoriteKey_ToStrings(), Fav.FavoriteKey_ToStrings());
    EXPECT_EQ(Loaded.FavoriteDrumPitch_ToStrings(), Fav.FavoriteDrumPitch_ToStrings());
    // Hints count from one, so index 3 is shown as #04.
    EXPECT_EQ(S(Loaded.FavoriteDrumPitch_GetHint(3)), "#04: 外部锣鼓经, Unicode=51AC, ");
    EXPECT_FALSE(Loaded.FavoriteKey_GetSymbolNameFromItemIndex(0).isEmpty());
}

// The load starts by clearing, even if there is no file to read. The demonstration set put in
// first proves it: none of it may remain. Cleared drum pitches are not all empty, as the first
// three slots keep their fixed entries.
TEST_F(FavoritesTest, MissingFilesLeaveTheClearedState) {
    Fav.FavoriteKey_InitForDemo();
    Fav.FavoriteKey_Init(true);
    Fav.FavoriteDrumPitch_Init(true);
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().mid(0, 4).join(u'|')),
              "True, True, , -1|True, False, x, -1|True, True, F523, -1|False, False, , -1");
}

TEST_F(FavoritesTest, AFileWithoutByteOrderMarkLoadsItsGoodLines) {
    QFile F(FavoriteKey_FileName());
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // Plain 8-bit text without a mark. The first line has no equals sign and the last one has a
    // key that belongs to no slot, so only the line for Q is taken. Bad lines do not stop the
    // reading.
    F.write("junk\r\nQ=Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True\r\n%=x\r\n");
    F.close();
    Fav.FavoriteKey_Init(true);
    EXPECT_EQ(S(Fav.FavoriteKey_GetABCTextFromItemIndex(10)),
              "Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True");
    // Slot 0 is still free, so the unusable lines were not put into the first empty slot either.
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
}

TEST_F(FavoritesTest, ASlotIsDrawnIntoAPicture) {
    Fav.FavoriteKey_InitForDemo();
    // True as soon as one pixel differs from pure white. The opaque RGB32 format makes the
    // comparison with qRgb exact, as both have full alpha.
    const auto Inked = [](const QImage &AImage) {
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (AImage.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    QImage Picture(40, 40, QImage::Format_RGB32);
    for (const int32_t Slot : {0, 18, 26}) {
        // Wiped for each slot, so the ink found belongs to this slot and not to the one before.
        Picture.fill(Qt::white);
        Fav.FavoriteKey_DrawSymbol_FromItemIndex(Slot, Picture, 1);
        EXPECT_TRUE(Inked(Picture)) << Slot;
    }
    // An empty slot draws nothing; so does a drum-pitch slot without a pitch.
    Picture.fill(Qt::white);
    // Both empty slots are drawn onto the same white picture, so a single check covers the two.
    Fav.FavoriteKey_DrawSymbol_FromItemIndex(17, Picture, 1);
    Fav.FavoriteDrumPitch_DrawSymbol_FromItemIndex(20, Picture, 1);
    EXPECT_FALSE(Inked(Picture));
    // The same drawing call with a filled slot does leave ink, which shows that the white result
    // above was due to the empty slot.
    Fav.FavoriteDrumPitch_DrawSymbol_FromItemIndex(2, Picture, 1);
    EXPECT_TRUE(Inked(Picture));
}

// A line counts only if it is one slot key, an equals sign and some text. The split is at the
// first equals sign and nothing is trimmed, so "Q= a=b " stores " a=b " with both spaces.
TEST_F(FavoritesTest, FavoriteKeyLinesLoadByTheirKey) {
    const struct TCase {
        const char *Name;
        QStringList Lines;
        // The text expected in slot 10, the slot of Q; empty when the line must be refused.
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
        // Cleared for each case, because a refused line leaves the slot as it was and the previous
        // text would still be there.
        Fav.FavoriteKey_Clear();
        Fav.FavoriteKey_LoadFromStrings(C.Lines);
        EXPECT_EQ(S(Fav.FavoriteKey_GetABCTextFromItemIndex(10)), S(C.SlotQ));
        // No case may fill slot 0, which would happen if a line with a wrong key fell into the
        // first free place.
        EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), 0);
    }
}

// A line has four fields: two truth values, a character and a number. Truth values may be in any
// case or 1 and 0, but not Yes. With the second one true the character is hexadecimal, so f523
// comes back as F523 while G1 and 10000 are refused. With it false the first character is taken,
// so xyz becomes x. Of the numbers, -1 and 127 are read and 128 is not.
TEST_F(FavoritesTest, DrumPitchLinesReadAsTheirFieldsSay) {
    const struct TCase {
        QString Line;
        bool bRead;
        // Differs from the line wherever reading normalises it, for example "1, 0" comes back as
        // "True, False".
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
        // A refused line leaves nothing defined to compare, so only its return value counts.
        if (C.bRead) {
            EXPECT_EQ(S(Item.ToText()), S(C.Back));
        }
    }
    // A line that does not read makes its slot invalid; slots without a line keep theirs.
    Fav.FavoriteDrumPitch_LoadFromStrings({"True, False, T, -1", "True, True, 10000, -1"});
    // Slot 0 has the line that was read and slot 1 was made invalid by the bad one. Slot 2 had no
    // line and keeps the entry it held before.
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().mid(0, 3).join(u'|')),
              "True, False, T, -1|False, False, , -1|True, True, F523, -1");
    EXPECT_TRUE(Fav.FavoriteDrumPitch_GetItem(36).IsX());
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_GetHint(1)), "#02: (空)");
    // Appending finds the first free slot and refuses what is there already.
    EXPECT_TRUE(Fav.FavoriteDrumPitch_AppendItem_FromChar_External(u'S'));
    // The new character lands in slot 1, the one the unreadable line left free.
    EXPECT_EQ(Fav.FavoriteDrumPitch_IndexOf({false, QChar(u'S')}), 1);
    // A character is known by its font as well as its code. F523 is present as an internal sign
    // and must not be found as an external one.
    EXPECT_TRUE(Fav.FavoriteDrumPitch_ExistsChar_Internal(QChar(0xF523)));
    EXPECT_FALSE(Fav.FavoriteDrumPitch_ExistsChar_External(QChar(0xF523)));
}

// Gathers favourites from a built score. The single extension sign stands first in the document,
// yet the forty often-used signs are taken before it and leave it no slot.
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
    // The names all differ, so none is dropped as a repeat. With 36 slots the last four signs find
    // no room.
    for (const char *Name : Often)
        Text +=
            QStringLiteral("Often@1,2(0.00,-1.70) = %1, {}, [], $FF000000, True\r").arg(QLatin1String(Name));
    TBuiltScore Built(Text);
    Fav.FavoriteKey_LoadFromCurrDoc(*Built.Model);
    // -1 means that no slot is empty.
    EXPECT_EQ(Fav.FavoriteKey_GetFirstEmptyItemIndex(), -1);
    // The first sign of the document takes the first slot, and its line is stored with position
    // and colour as written.
    EXPECT_EQ(S(Fav.FavoriteKey_GetItemFromItemIndex(0).ABCText),
              "Often@1,2(0.00,-1.70) = HuanQi, {}, [], $FF000000, True");
    // Filling the slots changes their texts but not their keys.
    EXPECT_EQ(Fav.FavoriteKey_GetItemFromItemIndex(35).KeyCode, 'M');
    for (int32_t i = 0; i < FavoriteItemCount; ++i)
        EXPECT_TRUE(Fav.FavoriteKey_GetABCTextFromItemIndex(i).startsWith(QStringLiteral("Often"))) << i;

    // A document without drum notes leaves the X, the small x and the star.
    Fav.FavoriteDrumPitch_InitForDemo();
    // The demonstration set put in just before must be gone afterwards: gathering replaces the
    // slots and does not add to them.
    Fav.FavoriteDrumPitch_LoadFromCurrDoc(*Built.Model);
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_ToStrings().mid(0, 4).join(u'|')),
              "True, True, , -1|True, False, x, -1|True, True, F523, -1|False, False, , -1");
}

// Two lines are the same symbol if kind and content match, whatever the position. Content is the
// braced text for Extend and the name for Often, while the two Dynamic lines match although one of
// their flags differs. Lines of different kinds never match here, and a line that cannot be read
// does not even match itself.
TEST(FavoriteSymbols, SameSymbolByKind) {
    // Both items get the same key, so the result depends on the texts alone.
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

class FavoritesOfTheWindow : public MainFormTest {};

// Writes both files, opens the window, and checks that it has loaded them. It then drives the
// window's key handler to fill slots and to switch the line lock.
TEST_F(FavoritesOfTheWindow, SavedFavoritesLoadAtStartAndKeysFillSlotsFromTheHighlight) {
    {
        // The files have to be written before the window opens, since it reads them at start. The
        // object ends with this block, so the files are the only way its contents reach the
        // window.
        TVek4Favorites Saved;
        Saved.FavoriteKey_LoadFromStrings(
            {QStringLiteral("1=Often@2,1(0.00,-1.70) = DunYin, {}, [], $FF000000, True")});
        Saved.FavoriteDrumPitch_LoadFromStrings({QStringLiteral("True, False, T, -1")});
        ASSERT_TRUE(Saved.FavoriteKey_SaveToFile());
        ASSERT_TRUE(Saved.FavoriteDrumPitch_SaveToFile());
    }
    Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("engine/attachments_page.vekabc"),
                                    QStringLiteral("a.vekabc"));
    ASSERT_NE(Form, nullptr);
    // A reference to the window's own set, so the reads below see what the keys have changed.
    TVek4Favorites &Fav = Form->Favorites();
    EXPECT_FALSE(Fav.FavoriteKey_ItemIsEmpty(0));
    EXPECT_EQ(S(Fav.FavoriteDrumPitch_GetItem(0).ToText()), "True, False, T, -1");

    // Extend mode, the attached text highlighted (attach index 0): Ctrl+R takes the first empty slot,
    // Shift with a slot's key that slot; Shift with a key of no slot stores nothing.
    Form->Operation_SetEditMode(emExtend);
    TrecVek4Highlight H;
    H.InitializeToAttach(0);
    Form->SetHighlight(H);
    // Calls the key handler directly and returns its answer, so no window focus is needed. The
    // shift state is built from the key mask.
    const auto Press = [this](uint16_t AKey, int32_t AShift) {
        uint16_t Key = AKey;
        return Form->FormKeyDown(Key, TShiftState::FromInteger(AShift));
    };
    const std::string Line = "Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False";
    EXPECT_TRUE(Press('R', kmCtrl));
    // Slot 0 was filled from the file, so the first empty one is slot 1.
    EXPECT_EQ(S(Fav.FavoriteKey_GetABCTextFromItemIndex(1)), Line);
    EXPECT_TRUE(Press('W', kmShift));
    // W follows Q, which is slot 10. The highlighted text is already in slot 1, and storing it
    // under a named key is allowed all the same.
    EXPECT_EQ(S(Fav.FavoriteKey_GetABCTextFromItemIndex(11)), Line);
    const QStringList Before = Fav.FavoriteKey_ToStrings();
    // This is F2, which is no slot's key. The return value is left open; what counts is that the
    // whole list stays equal to the copy taken before.
    Press(VK_F1 + 1, kmShift);
    EXPECT_EQ(Fav.FavoriteKey_ToStrings(), Before);

    // Layout mode, nothing highlighted: Alt+F8 presses and releases the line lock.
    Form->Operation_SetEditMode(emLayout);
    Form->SetHighlight(TrecVek4Highlight());
    // The starting state is remembered rather than assumed, so the two presses are checked as a
    // change and its reversal. VK_F1 + 7 is F8.
    const bool bKeepWidth = Form->IsKeepWidthMode();
    EXPECT_TRUE(Press(VK_F1 + 7, kmAlt));
    EXPECT_NE(Form->IsKeepWidthMode(), bKeepWidth);
    EXPECT_TRUE(Press(VK_F1 + 7, kmAlt));
    EXPECT_EQ(Form->IsKeepWidthMode(), bKeepWidth);
}

} // namespace
