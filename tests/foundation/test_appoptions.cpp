// The options file (byte layout, round trip, damaged and wrong-sized files), page colours of both colour
// modes, header and footer placeholders, the page background picture, playback defaults, the usage file
// and the running marker.

#include "BaseFolderForTests.h"
#include "GuiAppForTests.h"
#include "MyUtils.CodePage936.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"

#include <QImage>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

// The terminating zero of S is not copied, so callers that expect a zero-terminated field append
// two zero bytes themselves. The units are taken in host order, which equals the file's order on a
// little-endian machine.
QByteArray Utf16Le(const QString &S) {
    return QByteArray(reinterpret_cast<const char *>(S.utf16()), S.size() * 2);
}

// A character without an encoding fails the test but does not stop it, so the caller goes on with
// whatever the encoder left in B. Also used to measure how many bytes a path takes in the file.
QByteArray Gbk(const QString &S) {
    QByteArray B;
    EXPECT_TRUE(CodePage936_Encode(S, B));
    return B;
}

// Off counts bytes and needs no alignment; the caller must keep Off + 4 within B. data() detaches
// B first, so other copies of the same array keep their bytes.
void PutU32(QByteArray &B, int Off, uint32_t V) {
    qToLittleEndian<quint32>(V, reinterpret_cast<uchar *>(B.data()) + Off);
}

// The bit pattern is copied as it is, so NaN and infinity reach the file bytes exactly.
void PutF32(QByteArray &B, int Off, float V) {
    uint32_t Bits;
    std::memcpy(&Bits, &V, 4);
    PutU32(B, Off, Bits);
}

// The highlighted mode lives in a global that the colour getters and the picture drawing read. It
// is switched off before and after each test, so that a test which leaves it on cannot change the
// results of the next one.
class AppOptionsTest : public TempBaseFolderTest {
protected:
    void SetUp() override {
        TempBaseFolderTest::SetUp();
        References().bHighlightedMode = false;
    }
    void TearDown() override {
        References().bHighlightedMode = false;
        TempBaseFolderTest::TearDown();
    }
    // The default record, with the one screen-dependent value fixed.
    static TrecVek4ApplicationOptions Defaults() {
        TrecVek4ApplicationOptions O;
        // Without this, the byte at offset 44 would depend on the screen, and the layout test
        // could not expect 4 there.
        O.General.ViewScaleLevelWhenStartup = vslPercent150;
        return O;
    }
};

} // namespace

TEST_F(AppOptionsTest, DefaultFileLayoutAtFixedOffsets) {
    // The folder has to exist before the options are built: path defaults stay empty while it is
    // missing, and the table below expects its path at offsets 5964 and 6717.
    MakeFolder(QStringLiteral("userdoc"));
    TrecVek4ApplicationOptions O = Defaults();
    ASSERT_TRUE(O.SaveToFile());
    const QByteArray B = ReadFile(ApplicationOptions_GetFileName());
    // The last table entry starts at 7008 and is 24 bytes long, so it ends exactly at this size.
    // Later tests rely on the same number.
    ASSERT_EQ(B.size(), 7032);

    struct TAt {
        int Offset;
        QByteArray Bytes;
    };
    // Its length is written below as a single byte counted in characters, which equals the byte
    // count only for an ASCII path; the path must also fit in 250 bytes.
    const QString UserDoc = UserDoc_GetFolder();
    // Two kinds of text occur. Wide texts are UTF-16 with a zero terminator. Code-page texts start
    // with a length byte: the colour names take 33 bytes each from 2761 on, so name 5 is at 2761 +
    // 165, and its length is 9 because four Chinese characters take two bytes each and the hyphen
    // one. Floats are little-endian, so 00 00 80 3F is 1.0.
    const TAt Expected[] = {
        {0, QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8)},
        {8, QByteArray(8, '\xFF')},
        {16, QByteArray(8, '\x00')},
        {24, QByteArray("\x01\x00\x00\x00\x01", 5)},
        {44, QByteArray("\x04\x00\x00\x00\x01\x00\x01\x00", 8)},
        {64, QByteArray("\x00\x00\x80\x3F", 4)},
        {76, QByteArray("\x01\x00\x00\x00", 4)},
        {682, Utf16Le(QStringLiteral("女高\r\n女低\r\n男高\r\n男低\r\n")) + QByteArray(2, '\0')},
        {2748, QByteArray("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF", 8)},
        {2761, QByteArray("\x04\xB1\xB3\xBE\xB0", 5)},
        {2761 + 33 * 5, QByteArray(1, '\x09') + Gbk(QStringLiteral("标题-其他"))},
        {3224, QByteArray("\xFF\xFF\xE0\xFF", 4)},
        {3224 + 60 + 56, QByteArray("\x01\x01\x01\x01", 4)},
        {3466, Utf16Le(BaseFolder() + QStringLiteral("image/BG01.png")) + QByteArray(2, '\0')},
        {4068, QByteArray("\x09", 1)},
        {4080, QByteArray("\x00\x00\x80\x3F\x00\x00\x80\x3F", 8)},
        {4100, QByteArray("\xFF\xFF\xFF\x00", 4)},
        {4106, Utf16Le(QStringLiteral("Vekarn")) + QByteArray(2, '\0')},
        {4708, QByteArray("\x80\x80\x80\x30", 4)},
        {4714, Utf16Le(QStringLiteral("__ {PageNumber} / {TotalPages} __")) + QByteArray(2, '\0')},
        {5920, QByteArray("\x02", 1)},
        {5928, QByteArray(32, '\0')},
        {5960, QByteArray("\x01\x00\x00\x00", 4)},
        {5964, QByteArray(1, char(UserDoc.size())) + UserDoc.toUtf8()},
        {6717, QByteArray(1, char(UserDoc.size())) + UserDoc.toUtf8()},
        {6968, QByteArray(40, '\0')},
        {7008, QByteArray("\x01\x01\x01\x01\xFF\xFF\xFF\xFF\x01\x01\x01\x00\x00\x64\x64\x01\x4D\x4C\x7F\x00"
                          "\x41\x00\x00\x00",
                          24)},
    };
    // A mismatch does not end the loop, so one run reports each wrong offset, in hex.
    for (const TAt &E : Expected)
        EXPECT_EQ(B.mid(E.Offset, E.Bytes.size()).toHex(' '), E.Bytes.toHex(' ')) << "offset " << E.Offset;
}

// Fields from the different sections get values other than their defaults, so one that is not
// saved or not loaded shows up. The loaded record is compared as a record and again as bytes; the
// second check also catches a difference that operator== might not look at.
TEST_F(AppOptionsTest, RoundTripKeepsEveryField) {
    TrecVek4ApplicationOptions O = Defaults();
    O.General.LastWindowsState.LastStatus_MainForm.Pos = QPoint(-120, 33);
    O.General.LastWindowsState.LastStatus_MainForm.Size = QSize(1024, 700);
    O.General.KeyDefine.bNoteKeysHaveFourOctave = true;
    O.General.GapForTitleBlock = 2.5f;
    O.General.DefaultTemplate = QStringLiteral("四部合唱");
    O.System.DefaultBraceStyle = absHuaKuoHao3_Hide;
    O.System.Voices[15] = -7;
    O.Page.Color.HighlightedMode_SetGroupIndex(3);
    O.Page.Color.HighlightedMode_SetColor(setLyric, 0x12345678);
    O.Page.Color.HighlightedMode_SetXiFen_Part(false);
    O.Page.Color.HighlightedMode_ScoreElementTypeArray_Name[2] = QStringLiteral("主旋律");
    O.Page.BkImage.BkGndImageDrawPos.AType = bbdtAny;
    // 0.5 and 2 are exact in the 32-bit floats of the file, so they compare equal after loading; a
    // value such as 0.1 would come back slightly changed.
    O.Page.BkImage.BkGndImageDrawPos.AnyPos_Scale = QPointF(0.5, 2);
    O.Page.BkImage.TransparentColor = 0x00ABCDEF;
    O.Page.WaterMark.SetText(QStringLiteral("样稿"));
    O.Page.SignMarker.DrawPos = ssdpLefTop;
    // The 32 modes take one byte each from 5928 to 5959, so index 31 is the last one before the
    // next field.
    O.OperationHintShowModeArray[31] = ohosmNever;
    O.ImeModeWhenStartup.Value = 5;
    // The test never creates this folder. Loading still has to return the path unchanged, because
    // replacing missing folders is left to FileLocationInfo.Check().
    O.FileLocationInfo.Path_Pdf = BaseFolder() + QStringLiteral("乐谱/导出/");
    // Must come before the next two lines, or it could reset what they set.
    O.DefaultMakeBufferOptions.SetToDefault(false);
    O.DefaultMakeBufferOptions.PartIndexOfSolo = 3;
    O.DefaultMakeBufferOptions.Metronome.Note_First = 60;
    ASSERT_TRUE(O.SaveToFile());
    const QByteArray Saved = ReadFile(ApplicationOptions_GetFileName());

    TrecVek4ApplicationOptions Loaded;
    Loaded.LoadFromFile();
    EXPECT_TRUE(Loaded == O);
    EXPECT_EQ(Loaded.FileLocationInfo.Path_Pdf, BaseFolder() + QStringLiteral("乐谱/导出/"));
    EXPECT_EQ(Loaded.ToFileBytes(), Saved);
}

TEST_F(AppOptionsTest, LongAndUnencodablePathsInCodePageFields) {
    TrecVek4ApplicationOptions O = Defaults();
    O.FileLocationInfo.Path_Vekabc = QString(200, QChar(u'谱'));      // 400 bytes in code page 936
    O.FileLocationInfo.Path_Image = QStringLiteral("/tmp/🎵/");        // no encoding there
    O.FileLocationInfo.Path_Midi = QString(249, QChar(u'a')) + u'谱'; // would split a character
    const QByteArray B = O.ToFileBytes();
    // A path field is a length byte plus 250 bytes, 251 in all, so the image path is at 5964 + 2 *
    // 251 = 6466 and the MIDI path at 5964 + 3 * 251 = 6717. The cast matters where char is
    // signed: 250 would read as -6.
    EXPECT_EQ(uint8_t(B[5964]), 250);
    EXPECT_EQ(uint8_t(B[6466]), 0);
    // The text needs 249 + 2 = 251 bytes. Cutting at 250 would leave half a character, so the
    // whole last character goes and 249 remain.
    EXPECT_EQ(uint8_t(B[6717]), 249);

    TrecVek4ApplicationOptions Loaded;
    ASSERT_TRUE(Loaded.FromFileBytes(B));
    EXPECT_EQ(Loaded.FileLocationInfo.Path_Vekabc, QString(125, QChar(u'谱')));
    EXPECT_TRUE(Loaded.FileLocationInfo.Path_Image.isEmpty());
    EXPECT_EQ(Loaded.FileLocationInfo.Path_Midi, QString(249, QChar(u'a')));

    // An empty path takes the default folder when checked.
    Loaded.FileLocationInfo.Check();
    // No userdoc folder exists in this test, so the base folder itself is the fallback.
    EXPECT_EQ(Loaded.FileLocationInfo.Path_Image, BaseFolder());
}

// The damaged file keeps its correct size, so it is not rejected as a whole. Each bad field is
// replaced or limited on its own, and the good fields around it keep their values.
TEST_F(AppOptionsTest, DamagedFileIsRepairedWithoutOutOfRangeValues) {
    const TrecVek4ApplicationOptions D = Defaults();
    QByteArray B = D.ToFileBytes();
    B[44] = char(200);      // zoom level
    B[680] = char(99);      // brace style
    PutU32(B, 2756, 7);     // colour group index
    B[2761] = char(255);    // name length beyond its 32 bytes
    // Length 2 is valid, but FF cannot start a character. It decodes to U+FFFD and the following
    // 20 to a space, so this name is kept in that form and not replaced by its default.
    B[2761 + 33] = char(2); // a name of invalid code-page bytes
    B[2762 + 33] = char(0xFF);
    B[2763 + 33] = char(0x20);
    B[4068] = char(50);  // picture placement
    B[5920] = char(77);  // signature placement
    B[5928] = char(9);   // hint show mode
    B[5964] = char(255); // path length beyond its 250 bytes
    PutF32(B, 64, std::numeric_limits<float>::quiet_NaN());
    PutF32(B, 4092, 5.0f); // transparency
    PutF32(B, 4080, std::numeric_limits<float>::infinity());
    PutU32(B, 6968, 999);          // accompaniment program
    // Read back as a signed number this is -5. The melody program then falls back to -1, whereas
    // the accompaniment program above falls back to 0.
    PutU32(B, 6972, uint32_t(-5)); // melody program
    PutU32(B, 7012, 12);           // solo part
    B[7021] = char(200);           // velocity
    B[7024] = char(200);           // metronome note
    B[7028] = char(255);           // drum note
    // The field has 301 units, 300 characters and a terminator. Filling all of them covers bytes
    // 78 to 679 and stops just before the brace style at 680, so that damage stays in place.
    for (int i = 0; i < 301; ++i)  // a text without terminator
        qToLittleEndian<quint16>(u'谱', reinterpret_cast<uchar *>(B.data()) + 78 + 2 * i);
    WriteFile(ApplicationOptions_FileName, B);

    TrecVek4ApplicationOptions O;
    O.LoadFromFile();
    // Repair uses the value for the current screen, not the fixed 150 percent of Defaults(), so it
    // has to be asked for at run time.
    const TVek4ViewScaleLevel ScreenDefault =
        TrecVek4ApplicationOptions_General::GetDefaultViewScaleLevelWhenStartup();
    EXPECT_EQ(O.General.ViewScaleLevelWhenStartup, ScreenDefault);
    EXPECT_EQ(O.System.DefaultBraceStyle, absZhiKuoHao);
    EXPECT_EQ(O.Page.Color.HighlightedMode_ColorGroupIndex, 0);
    EXPECT_EQ(O.Page.Color.HighlightedMode_GetName(setBackGnd), QStringLiteral("背景"));
    EXPECT_EQ(O.Page.Color.HighlightedMode_GetName(setTitleBlock_Title), QStringLiteral("\uFFFD "));
    EXPECT_EQ(O.Page.BkImage.BkGndImageDrawPos.AType, bbdtStretch);
    EXPECT_EQ(O.Page.BkImage.BkGndImageDrawPos.AnyPos_Scale, QPointF(1, 1));
    EXPECT_EQ(O.Page.SignMarker.DrawPos, ssdpRightBottom);
    EXPECT_EQ(O.OperationHintShowModeArray[0], ohosmAlways);
    // Only the limit is checked here, not the text: a claimed length of 255 must not let the path
    // grow beyond its 250 bytes.
    EXPECT_LE(Gbk(O.FileLocationInfo.Path_Vekabc).size(), 250);
    EXPECT_FLOAT_EQ(O.General.ScaleForKeyAndMeter, 1.0f);
    EXPECT_FLOAT_EQ(O.Page.BkImage.Transparency, 1.0f);
    EXPECT_EQ(O.DefaultMakeBufferOptions.FAccompVoice, 0);
    EXPECT_EQ(O.DefaultMakeBufferOptions.InitVoice.Programs[0], -1);
    EXPECT_EQ(O.DefaultMakeBufferOptions.PartIndexOfSolo, -1);
    // This and the next two values are the defaults seen in the layout test at 7021, 7024 and
    // 7028: hex 64, 4D and 41.
    EXPECT_EQ(O.DefaultMakeBufferOptions.VelocityForMelody, 100);
    EXPECT_EQ(O.DefaultMakeBufferOptions.Metronome.Note_First, 77);
    EXPECT_EQ(O.DefaultMakeBufferOptions.Drums.NoteForX, 65);
    EXPECT_EQ(O.General.DefaultTemplate, QString(300, QChar(u'谱')));
    // What was readable stays.
    EXPECT_EQ(O.Page.WaterMark.Text, QStringLiteral("Vekarn"));
}

TEST_F(AppOptionsTest, FilesOfAnotherSizeGiveTheDefaults) {
    const TrecVek4ApplicationOptions D = Defaults();
    TrecVek4ApplicationOptions Changed = D;
    // Both the file content and the record that loads it carry false, so true after loading can
    // only come from the defaults.
    Changed.General.bShowHint = false;
    const QByteArray B = Changed.ToFileBytes();
    // One byte short, one byte too long, and empty.
    for (const QByteArray &Content : {B.left(7031), B + QByteArray(1, '\0'), QByteArray()}) {
        WriteFile(ApplicationOptions_FileName, Content);
        TrecVek4ApplicationOptions O;
        O.General.bShowHint = false;
        O.LoadFromFile();
        EXPECT_TRUE(O.General.bShowHint) << Content.size();
        EXPECT_TRUE(O.CheckError(true));
    }
    // FromFileBytes refuses a wrong size and leaves the record as it was; putting in the defaults
    // is done by LoadFromFile.
    EXPECT_FALSE(Changed.FromFileBytes(B.left(16)));
    EXPECT_FALSE(Changed.General.bShowHint);
}

TEST_F(AppOptionsTest, CheckErrorOnEqualPageColours) {
    TrecVek4ApplicationOptions O = Defaults();
    // White is also the default background, so text and page would have the same colour. Loading
    // accepts this; only CheckError notices it.
    O.Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFFFFFFFF);
    O.General.bShowHint = false;
    WriteFile(ApplicationOptions_FileName, O.ToFileBytes());
    EXPECT_TRUE(ApplicationOptions_FileExists());

    TrecVek4ApplicationOptions Loaded;
    Loaded.LoadFromFile();
    EXPECT_FALSE(Loaded.CheckError(false));
    EXPECT_FALSE(Loaded.General.bShowHint); // unchanged
    // With true the whole record goes back to its defaults, which is why the hint flag changes
    // too. The call still returns false, since it reports the state it found; the next call
    // returns true.
    EXPECT_FALSE(Loaded.CheckError(true));
    EXPECT_TRUE(Loaded.General.bShowHint);
    EXPECT_EQ(Loaded.Page.Color.NonHighlightedMode_GetColor_ForeGnd(), 0xFF000000u);
    EXPECT_TRUE(Loaded.CheckError(true));
}

// The argument decides only about the hint modes: with false they survive, while the other options
// are reset in both cases.
TEST_F(AppOptionsTest, SetToDefaultKeepsHintModesOnRequest) {
    TrecVek4ApplicationOptions O;
    O.OperationHintShowModeArray[4] = ohosmOnce;
    O.General.bAutoInsertBarline = true;
    O.SetToDefault(false);
    EXPECT_EQ(O.OperationHintShowModeArray[4], ohosmOnce);
    EXPECT_FALSE(O.General.bAutoInsertBarline);
    O.SetToDefault(true);
    EXPECT_EQ(O.OperationHintShowModeArray[4], ohosmAlways);
}

TEST(AppOptions, StartupZoomFollowsScreenWidth) {
    using G = TrecVek4ApplicationOptions_General;
    // The limits belong to the lower level: 420 is still 100 percent and 630 still 150 percent.
    EXPECT_EQ(G::GetDefaultViewScaleLevelForScreenWidth(420), vslPercent100);
    EXPECT_EQ(G::GetDefaultViewScaleLevelForScreenWidth(421), vslPercent150);
    EXPECT_EQ(G::GetDefaultViewScaleLevelForScreenWidth(630), vslPercent150);
    EXPECT_EQ(G::GetDefaultViewScaleLevelForScreenWidth(631), vslPercent200);
}

TEST(AppOptions, TextsAreCutToTheirCapacity) {
    TrecVek4ApplicationOptions_Page_WaterMark W;
    W.SetText(QString(301, QChar(u'x')));
    EXPECT_EQ(W.GetText().size(), 300);
    TrecVek4ApplicationOptions O;
    // Unlike SetText above, this is a plain assignment, so the limit of 1000 characters is checked
    // after a trip through the file bytes.
    O.System.PartNameList = QString(1200, QChar(u'a'));
    TrecVek4ApplicationOptions Loaded;
    ASSERT_TRUE(Loaded.FromFileBytes(O.ToFileBytes()));
    EXPECT_EQ(Loaded.System.PartNameList.size(), 1000);
}

TEST(AppOptions, PartNameLines) {
    TrecVek4ApplicationOptions O;
    O.System.PartNameList = QStringLiteral("女高\r\n\r\n  \r\n 男低 \r\n");
    // The old entry and the -1 below show that both outputs are overwritten, not added to or left
    // alone.
    QStringList Names = {QStringLiteral("old")};
    float MaxWidth = -1;
    O.GetPartNameInfo(Names, MaxWidth, nullptr);
    // Empty and blank lines are dropped, but the names that remain keep their surrounding spaces.
    EXPECT_EQ(Names, QStringList({QStringLiteral("女高"), QStringLiteral(" 男低 ")}));
    EXPECT_EQ(MaxWidth, 0);
}

TEST_F(AppOptionsTest, HighlightedModeColours) {
    TrecVek4ApplicationOptions_Page_Color C;
    EXPECT_EQ(C.HighlightedMode_GetColor_Barline(), 0xFF8FB1EBu);
    EXPECT_EQ(C.HighlightedMode_GetColor_Brace(), 0xFF3F65D9u);
    // There are three lyric colours, so verse 3 gets the colour of verse 0 again.
    const TGPColor Lyric[] = {0xFF008080, 0xFF657621, 0xFF875E25, 0xFF008080};
    for (int Verse = 0; Verse < 4; ++Verse)
        EXPECT_EQ(C.HighlightedMode_GetColor_Lyric(Verse), Lyric[Verse]) << Verse;
    // The four expected values fit a choice among four colours by the second argument modulo the
    // first, with the first capped at 4: 3 % 2 = 1, 2 % 2 = 0, 2 % 4 = 2 and 7 % 4 = 3.
    EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(2, 3), 0xFF008080u);
    EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(2, 2), 0xFF3F65D9u);
    EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(4, 2), 0xFF657621u);
    EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(5, 7), 0xFF875E25u);
    EXPECT_EQ(C.HighlightedMode_GetColor_SinglePart_FingerSymbol(), 0xFF006400u);

    // With the three switches off, each kind falls back to its first colour: verse 2 looks like
    // verse 0, and a part looks like the plain foreground.
    C.HighlightedMode_SetXiFen_Lyric(false);
    C.HighlightedMode_SetXiFen_Part(false);
    C.HighlightedMode_SetXiFen_Melody(false);
    EXPECT_EQ(C.HighlightedMode_GetColor_Lyric(2), 0xFF008080u);
    EXPECT_EQ(C.HighlightedMode_GetColor_MultiPart(4, 1), 0xFF3F65D9u);
    EXPECT_EQ(C.HighlightedMode_GetColor_SinglePart_OftenSymbol(), 0xFF3F65D9u);

    C.HighlightedMode_SetGroupIndex(2);
    C.HighlightedMode_SetGroupIndex(4); // ignored
    EXPECT_EQ(C.HighlightedMode_GetGourpIndex(), 2);
    EXPECT_EQ(C.HighlightedMode_GetColor(setBackGnd), 0xFFFFE4E1u);
    // Writing the field directly goes round the setter's check. The getters must cope with such an
    // index and return 0 or false instead of reading beyond the groups.
    C.HighlightedMode_ColorGroupIndex = 9;
    EXPECT_EQ(C.HighlightedMode_GetColor(setBackGnd), 0u);
    EXPECT_FALSE(C.HighlightedMode_GetXiFen_Melody());
}

TEST_F(AppOptionsTest, DrawingColoursFollowTheColourMode) {
    TrecVek4ApplicationOptions_Page P;
    P.SetToDefault();
    // A colour that occurs nowhere else, so only the last row can show it. The getter of P.Color
    // does not know it and returns its own grey, and in the highlighted mode both return the
    // foreground with alpha 30.
    P.WaterMark.Color = 0x11223344;
    struct TRow {
        const char *Name;
        TGPColor (*Get)(const TrecVek4ApplicationOptions_Page &);
        TGPColor Normal, Highlighted;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in TRow; their
    // parameter P hides the local P.
    const TRow Rows[] = {
        {"BackGnd", [](const auto &P) { return P.Color.GetColor_BackGnd(); }, 0xFFFFFFFF, 0xFFE0FFFF},
        {"ForeGnd", [](const auto &P) { return P.Color.GetColor_ForeGnd(); }, 0xFF000000, 0xFF3F65D9},
        {"PageNumber", [](const auto &P) { return P.Color.GetColor_PageNumber(); }, 0xFF000000, 0xFF3F65D9},
        {"Title", [](const auto &P) { return P.Color.GetColor_TitleBlock_Title(); }, 0xFF000000, 0xFF2020B5},
        {"TitleOther", [](const auto &P) { return P.Color.GetColor_TitleBlock_Other(); }, 0xFF000000,
         0xFF008080},
        {"WaterMark", [](const auto &P) { return P.Color.GetColor_WaterMark(); }, 0x30808080, 0x303F65D9},
        {"ForWaterMark", [](const auto &P) { return P.Color.GetColor_WaterMark_ForWaterMark(); }, 0xFFE6E6E6,
         Color_Mix(0xFFE0FFFF, 0xFF3F65D9, 25)},
        {"Page.WaterMark", [](const auto &P) { return P.GetColor_WaterMark(); }, 0x11223344, 0x303F65D9},
    };
    for (const TRow &R : Rows) {
        References().bHighlightedMode = false;
        EXPECT_EQ(R.Get(P), R.Normal) << R.Name;
        References().bHighlightedMode = true;
        EXPECT_EQ(R.Get(P), R.Highlighted) << R.Name;
    }
}

TEST(AppOptions, HeaderAndFooterPlaceholders) {
    struct TCase {
        const char *Init;
        const char *Expected;
    };
    // The page index passed below is 0 and is shown as 1, so +2 gives 3. Plain names match in
    // either case, but the form with an offset only in its exact spelling. Unknown names, an
    // offset that is no number and unpaired braces stay as they are.
    const TCase Cases[] = {
        {"__ {PageNumber} / {TotalPages} __", "__ 1 / 10 __"},
        {"{PageNumber+2}", "3"},
        {"{pagenumber}-{TOTALPAGES}", "1-10"},
        {"{pagenumber+1}", "{pagenumber+1}"},
        {"{PageNumber+x}", "{PageNumber+x}"},
        {"{X} {SongName}", "{X} Song"},
        {"{FileName}", "{FileName}"},
        {"a {PageNumber} {b", "a 1 {b"},
        {"}{", "}{"},
        {"", ""},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(TrecVek4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(
                      QString::fromUtf8(C.Init), 10, 0, QString(), QStringLiteral("Song")),
                  QString::fromUtf8(C.Expected))
            << C.Init;
}

TEST_F(AppOptionsTest, PageBackgroundPicture) {
    ASSERT_TRUE(EnsureGuiApplication());
    MakeFolder(QStringLiteral("image"));
    QImage Picture(100, 100, QImage::Format_ARGB32);
    Picture.fill(0xFFFF0000);
    // This is the default picture path, so SetToDefault() below already points to it.
    ASSERT_TRUE(Picture.save(Path(QStringLiteral("image/BG01.png"))));

    TrecVek4ApplicationOptions_Page P;
    P.SetToDefault();
    P.BkImage.bEnableBkGndImage = true;
    P.BkImage.bUseTransparency = false;
    struct TCase {
        TPageBkGndBmpDrawPosType Type;
        QPoint Painted, Empty;
    };
    // The page is 250 x 120 and the picture 100 x 100. Right-aligned it starts at x 150,
    // bottom-aligned at y 20, and centred at x (250 - 100) / 2 = 75 and y (120 - 100) / 2 = 10.
    // The points lie on both sides of these edges. Empty is (-1, -1) where the picture covers the
    // whole page.
    const TCase Cases[] = {
        {bbdtLefTop, {0, 0}, {100, 0}},     {bbdtLefBottom, {0, 119}, {0, 19}},
        {bbdtRightTop, {249, 0}, {149, 0}}, {bbdtRightBottom, {150, 20}, {249, 19}},
        {bbdtLeftMiddle, {0, 10}, {0, 9}},  {bbdtRightMiddle, {249, 109}, {249, 110}},
        {bbdtTopMiddle, {75, 99}, {74, 0}}, {bbdtBottomMiddle, {174, 119}, {175, 119}},
        {bbdtCenter, {75, 10}, {74, 10}},   {bbdtStretch, {249, 119}, {-1, -1}},
        {bbdtTitle, {249, 119}, {-1, -1}},  {bbdtAny, {10, 20}, {10, 19}},
    };
    // Set for all cases although only bbdtAny uses them: the other placements must still draw the
    // picture unscaled at their own position.
    P.BkImage.BkGndImageDrawPos.AnyPos_Pos = QPointF(10, 20);
    P.BkImage.BkGndImageDrawPos.AnyPos_Scale = QPointF(0.5, 0.5);
    for (const TCase &C : Cases) {
        P.BkImage.BkGndImageDrawPos.AType = C.Type;
        QImage Bitmap;
        PageBkImage_Draw(250, 120, P, Bitmap);
        // Ends the test on a wrong size, since the pixel reads below would then fall outside the
        // image.
        ASSERT_EQ(Bitmap.size(), QSize(250, 120)) << int(C.Type);
        EXPECT_EQ(Bitmap.pixel(C.Painted), 0xFFFF0000u) << int(C.Type);
        if (C.Empty.x() >= 0) {
            EXPECT_EQ(qAlpha(Bitmap.pixel(C.Empty)), 0) << int(C.Type);
        }
    }
    P.BkImage.BkGndImageDrawPos.AType = bbdtAny;
    QImage Bitmap;
    PageBkImage_Draw(250, 120, P, Bitmap);
    EXPECT_EQ(qAlpha(Bitmap.pixel(60, 20)), 0); // half the picture's width from x 10

    // Transparency.
    P.BkImage.BkGndImageDrawPos.AType = bbdtStretch;
    P.BkImage.bUseTransparency = true;
    P.BkImage.Transparency = 0.5f;
    PageBkImage_Draw(250, 120, P, Bitmap);
    // 255 * 0.5 = 127.5, rounded up.
    EXPECT_EQ(qAlpha(Bitmap.pixel(5, 5)), 128);

    // Nothing is drawn without a picture, with an empty page, or in the highlighted mode.
    PageBkImage_Draw(0, 120, P, Bitmap);
    // Bitmap still held the previous result, so the call must clear it and not just return.
    EXPECT_TRUE(Bitmap.isNull());
    References().bHighlightedMode = true;
    PageBkImage_Draw(250, 120, P, Bitmap);
    EXPECT_TRUE(Bitmap.isNull());
    // Switched off again so that the missing file is the only reason left for drawing nothing.
    References().bHighlightedMode = false;
    P.BkImage.BkGndImageFile = Path(QStringLiteral("image/missing.png"));
    PageBkImage_Draw(250, 120, P, Bitmap);
    EXPECT_TRUE(Bitmap.isNull());
}

TEST_F(TempBaseFolderTest, FileLocationsFallBackToExistingFolders) {
    TrecVek4FileLocationInfo L;
    L.SetToDefault();
    EXPECT_TRUE(L.Path_Vekabc.isEmpty());
    MakeFolder(QStringLiteral("userdoc"));
    MakeFolder(QStringLiteral("scores"));
    L.SetToDefault();
    EXPECT_EQ(L.Path_Image, UserDoc_GetFolder());
    // An existing folder given without its final slash is kept and gets the slash; the missing one
    // on the next line is replaced by the user document folder.
    L.Path_Vekabc = Path(QStringLiteral("scores"));
    L.Path_Pdf = Path(QStringLiteral("gone/"));
    L.Check();
    EXPECT_EQ(L.Path_Vekabc, Path(QStringLiteral("scores/")));
    EXPECT_EQ(L.Path_Pdf, UserDoc_GetFolder());
}

TEST(AppOptions, VoicesAndPlaybackDefaults) {
    TrecVek5MakeBufferOptions M;
    M.SetToDefault(false);
    EXPECT_EQ(M.InitVoice.Programs[7], 52);
    EXPECT_EQ(M.InitVoice.Programs[8], 48);
    EXPECT_EQ(M.FAccompVoice, 48);
    EXPECT_EQ(M.InitVoice.GetVoiceGroup2_Accomp(), 1);
    EXPECT_EQ(M.InitVoice.GetVoiceGroup2_Melody_SingleChannel(), 6);
    // No accompaniment group has this number, so the voice stays at 48.
    M.SetAccompVoiceFromVoiceGroup2(2);
    EXPECT_EQ(M.FAccompVoice, 48);
    M.SetAccompVoiceFromVoiceGroup2(0);
    EXPECT_EQ(M.InitVoice.GetVoiceGroup2_Accomp(), 0);
    // The group is worked out from the programs, not remembered: 25 belongs to none, which gives
    // -1.
    M.InitVoice.Programs[8] = 25;
    EXPECT_EQ(M.InitVoice.GetVoiceGroup2_Accomp(), -1);
    EXPECT_EQ(M.Metronome.GetVelocityOfOtherNote(), 102);

    TrecVek5Voice V;
    // Only part 3 gets a program; -1 in the others means that none is set. An index out of range,
    // such as 9, gives -1 as well.
    V.InitializeForVoiceChange(3, 40);
    EXPECT_TRUE(V.IsValid());
    EXPECT_EQ(V.GetPartVoice(3), 40);
    EXPECT_EQ(V.GetPartVoice(0), -1);
    EXPECT_EQ(V.GetPartVoice(9), -1);
    V.SetPartVoice(2, 128); // ignored
    EXPECT_EQ(V.GetPartVoice(2), -1);
    // A direct write skips the range check of SetPartVoice, so Check() has to put such a value
    // back to -1.
    V.Programs[5] = 300;
    V.Check();
    EXPECT_EQ(V.Programs[5], -1);
    V.SetToInvalid();
    EXPECT_FALSE(V.IsValid());
    EXPECT_EQ(TrecVek5Voice::GetVoiceFromVoiceGroup(5), 73);
    EXPECT_EQ(TrecVek5Voice::GetVoiceFromVoiceGroup(8), -1);
}

// ---------------------------------------------------------------------------------------------
// Usage file and running marker

TEST(UsageInfo, DaysSinceTheEpochRoundTrip) {
    // 18:00 is 0.75 of a day, which a double holds exactly, so the round trip can be compared
    // without a tolerance. Day 0 is 30 December 1899.
    const QDateTime T(QDate(2024, 2, 29), QTime(18, 0));
    EXPECT_DOUBLE_EQ(DateTime_ToDays(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);
    EXPECT_EQ(DateTime_FromDays(DateTime_ToDays(T)), T);
    EXPECT_FALSE(DateTime_FromDays(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(UsageInfo, Score) {
    const double Now = 45000.0;
    struct TCase {
        double FirstRun;
        int32_t Minutes, Notes, Score;
    };
    // The score is minutes plus notes, less one point for each 20 idle minutes. In the first row
    // one day has 1,440 minutes, 100 of them in use, so 1,340 / 20 = 67 and 150 - 67 = 83. The
    // last row's sum of 4,000,000,000 is limited to the largest 32-bit value.
    const TCase Cases[] = {
        {Now - 1, 100, 50, 83},    // 1,340 idle minutes cost 67
        {Now + 10, 100, 50, 150},  // a clock set back costs nothing
        {Now - 0.25, 350, 0, 350}, // 10 idle minutes: 0.5 rounds to even
        {Now - 0.25, 330, 0, 328}, // 30 idle minutes: 1.5 rounds to even
        {Now, 2000000000, 2000000000, 2147483647},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(UsageInfo_GetScore(TrecVek4UsageInfo{C.FirstRun, C.Minutes, C.Notes}, Now), C.Score)
            << C.Minutes << " " << C.Notes;
}

TEST_F(TempBaseFolderTest, UsageFileRoundTripAndWrongSizes) {
    UsageInfo() = TrecVek4UsageInfo{40000.25, 77, 12};
    ASSERT_TRUE(UsageInfo_SaveToFile());
    const QByteArray B = ReadFile(UsageInfo_GetFileName());
    ASSERT_EQ(B.size(), 16);
    // After the eight bytes of the start time come the two counters as little-endian 32-bit
    // numbers: 4d is 77 and 0c is 12.
    EXPECT_EQ(B.mid(8).toHex(), QByteArray("4d0000000c000000"));
    // Clears the shared record, so the values checked below can only come from the file.
    UsageInfo() = TrecVek4UsageInfo();
    UsageInfo_LoadFromFile();
    EXPECT_TRUE((UsageInfo() == TrecVek4UsageInfo{40000.25, 77, 12}));

    // One byte short: the statistics start again from zero, with the present as the start time.
    WriteFile(UsageInfo_FileName, B.left(15));
    const double Before = DateTime_NowDays();
    UsageInfo_LoadFromFile();
    EXPECT_EQ(UsageInfo().RunMinutes, 0);
    EXPECT_GE(UsageInfo().FirstRunTime, Before);

    // Negative counters and an unusable start time are not taken over.
    TrecVek4UsageInfo Bad{std::numeric_limits<double>::infinity(), -3, -4};
    WriteFile(UsageInfo_FileName, Bad.ToFileBytes());
    UsageInfo_LoadFromFile();
    EXPECT_EQ(UsageInfo().RunMinutes, 0);
    EXPECT_EQ(UsageInfo().NoteCount, 0);
    EXPECT_TRUE(std::isfinite(UsageInfo().FirstRunTime));
}

TEST_F(TempBaseFolderTest, RunMinuteTaskGrowsTheStatistics) {
    UsageInfo() = TrecVek4UsageInfo{DateTime_NowDays(), 10, 3};
    for (int Minute = 0; Minute < 2; ++Minute) {
        // The returned task carries a copy taken now. From 10 minutes and 3 notes, the first round
        // saves 11 and 3 and the second 12 and 4, while the shared note count goes on to 5.
        std::function<void()> Task = UsageInfo_IncRunMinutesAndPrepareSave();
        UsageInfo_IncNoteCount(); // the main thread goes on while the task saves its copy
        // Joined in each round, so the two saves cannot overlap and the file is complete before it
        // is read.
        std::thread(Task).join();
    }
    EXPECT_EQ(UsageInfo().RunMinutes, 12);
    EXPECT_EQ(UsageInfo().NoteCount, 5);
    TrecVek4UsageInfo Saved;
    ASSERT_TRUE(Saved.FromFileBytes(ReadFile(UsageInfo_GetFileName())));
    EXPECT_EQ(Saved.RunMinutes, 12);
    EXPECT_EQ(Saved.NoteCount, 4);
    EXPECT_EQ(UsageInfo_GetLevelText().left(2), QStringLiteral("LV"));
}

TEST_F(TempBaseFolderTest, RunningMarker) {
    EXPECT_FALSE(LogFile_Exists());
    EXPECT_TRUE(LogFile_Create());
    EXPECT_TRUE(LogFile_Exists());
    // The file holds nothing but the UTF-16 little-endian byte order mark.
    EXPECT_EQ(ReadFile(LogFile_GetFileName()), QByteArray("\xFF\xFE"));
    EXPECT_TRUE(LogFile_Delete());
    EXPECT_FALSE(LogFile_Exists());
    // Deleting a marker that is already gone counts as success.
    EXPECT_TRUE(LogFile_Delete());
}

TEST(CodePage936, EncodeDecodeAndCut) {
    QByteArray B;
    ASSERT_TRUE(CodePage936_Encode(QStringLiteral("背景a"), B));
    // The literal is split because the a would otherwise be read as another hex digit of \xB0.
    EXPECT_EQ(B, QByteArray("\xB1\xB3\xBE\xB0"
                            "a"));
    EXPECT_EQ(CodePage936_Decode(B), QStringLiteral("背景a"));
    EXPECT_FALSE(CodePage936_Encode(QStringLiteral("a🎵"), B));
    // B held the result of the first call, so a failed encoding must empty it and not leave old or
    // partial bytes.
    EXPECT_TRUE(B.isEmpty());
    // The third byte is the first half of a character, so the cut moves back to 2.
    EXPECT_EQ(CodePage936_CutAtCharBoundary(QByteArray("\xB1\xB3\xBE\xB0"), 3), QByteArray("\xB1\xB3"));
    EXPECT_EQ(CodePage936_Decode(QByteArray("a\xB1")), QStringLiteral("a\uFFFD"));
}
