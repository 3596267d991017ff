// "程序选项" and its colour pickers, and the health-check report.
// Options: opening and confirming keeps every option as the pages show it (whole coordinates and percents,
// the gap to 0.1, the picture transparency in 255ths), drops blank part-name lines and never touches the
// default template; "恢复缺省" resets the rest; F9 and Cancel change nothing; a missing folder becomes
// "userdoc"; a folder path the options file cannot keep is refused.
// Colours: the named colours sorted by hue then saturation, HLS of known colours, the wrap of the HLS spins,
// hexadecimal input, the picker's hit test, and rows whose subdivision flag is clear.
// Health check: on tests/fixtures/engine/rules.vekabc (a finding of most kinds) each check type lists the
// report's lines, the totals show, and a double click on a finding posts its kind and index.

#include "DialogTest.h"

#include "../engine/PageModelFixtures.h"

#include "MyUtils.GDIPlus.Common.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.OperationHint.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Platform.WindowMessage.h"
#include "frmVek4EditApplicationOptions.h"
#include "frmVek4HealthCheckup.h"
#include "frmVek5SelectColor.h"
#include "frmVek5SetColorForHilighlightedMode.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A program folder of its own with a "userdoc" folder, so that the options file and the folder rule of
// the file-location page act on temporary files; the program's options come back at the end.
class ApplicationOptionsDialog : public DialogTest {
protected:
    // The base folder is switched to Dir before the options are touched. Saved is taken before
    // SetToDefault, so it holds the program's own options and not the defaults the tests start
    // from.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        BaseFolder_Set(Dir.path());
        ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("userdoc")));
        ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("scores")));
        Saved = ApplicationOptions();
        ApplicationOptions().SetToDefault(true);
    }
    // Takes SetUp back, the base class last: its TearDown also reports any dialog script that was
    // queued but not used.
    void TearDown() override {
        ApplicationOptions() = Saved;
        BaseFolder_Clear();
        DialogTest::TearDown();
    }
    // Ends in a slash because the dialog keeps folders in that form, so a path made here still
    // compares equal after OK.
    QString Folder(const char *AName) const { return QDir(Dir.path()).filePath(QLatin1String(AName)) + u'/'; }
    bool OptionsFileExists() const { return QFile::exists(ApplicationOptions_GetFileName()); }
    // The dialog run on the program's options with AScript; True when confirmed.
    static bool Run(const TVek4DialogScript &AScript) {
        // The script is queued first, since the next call returns only when the dialog has closed.
        HMI_ScriptNextDialog(AScript);
        return ShowDialog_EditApplicationOptions(0, {});
    }

    QTemporaryDir Dir;
    TrecVek4ApplicationOptions Saved;
};

TEST_F(ApplicationOptionsDialog, OKKeepsEveryOptionAsThePagesShowIt) {
    // A reference to the program's options: the dialog starts from what is set here, and OK
    // changes this same record.
    TrecVek4ApplicationOptions &O = ApplicationOptions();
    O.General.DefaultTemplate = QStringLiteral("模板.vekabc");
    O.General.bShowHint = false;
    O.General.ViewScaleLevelWhenStartup = vslPercent150;
    O.General.bAutoInsertBarline = true;
    O.General.bInclucdeBkgndWhenExportEmf = true;
    O.General.ScaleForTempo = 0.873f;
    O.General.ScaleForKeyAndMeter = 1.15f;
    O.General.GapForTitleBlock = 2.34f;
    O.General.LastWindowsState.LastStatus_MainForm.Pos = QPoint(40, 50);
    O.ImeModeWhenStartup.Value = 5;
    O.OperationHintShowModeArray[3] = ohosmNever;
    O.Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF123456u);
    O.Page.Color.HighlightedMode_SetGroupIndex(2);
    O.Page.WaterMark.Color = 0x80FF0000u;
    O.Page.WaterMark.bEnable = true;
    O.Page.HeadAndFoot.SetText(QStringLiteral("第{PageNumber}页"));
    O.Page.SignMarker.Scale = 0.5f;
    O.Page.SignMarker.DrawPos = ssdpLefTop;
    O.Page.BkImage.BkGndImageDrawPos.AType = bbdtAny;
    O.Page.BkImage.BkGndImageDrawPos.AnyPos_Pos = TGPPointF(12.6f, -4.4f);
    O.Page.BkImage.BkGndImageDrawPos.AnyPos_Scale = TGPPointF(1.25f, 0.5f);
    O.Page.BkImage.Transparency = 0.5f;
    O.Page.BkImage.TransparentColor = 0x0000FF; // red in the toolkit's BGR form
    O.System.DefaultBraceStyle = absHuaKuoHao2;
    O.System.PartNameList = QStringLiteral("高音\r\n\r\n   \r\n低音\r\n\t\r\n");
    O.FileLocationInfo.Path_Vekabc = Folder("scores");
    O.FileLocationInfo.Path_Pdf = Folder("scores");
    O.FileLocationInfo.Path_Image = Folder("userdoc");
    O.FileLocationInfo.Path_Midi = Folder("userdoc");

    // Copied before the dialog runs, because O is overwritten by OK. The fields adjusted below are
    // the ones a page shows more coarsely than they were set; the rest must come back untouched.
    TrecVek4ApplicationOptions Expected = O;
    // The page shows whole percents, so 0.873 reads as 87 and returns as 0.87. The expected value
    // is written as a float division because the records are compared exactly, and 0.87 reached
    // another way could differ in the last bit.
    Expected.General.ScaleForTempo = 87 / 100.0f;
    Expected.General.ScaleForKeyAndMeter = 115 / 100.0f;
    Expected.General.GapForTitleBlock = 2.3f;
    // Coordinates are shown as whole numbers: 12.6 rounds to 13 and -4.4 to -4.
    Expected.Page.BkImage.BkGndImageDrawPos.AnyPos_Pos = TGPPointF(13, -4);
    // Half of 255 is 127.5, which rounds to 128, so 0.5 comes back as 128 / 255, about 0.502.
    Expected.Page.BkImage.Transparency = 128 / 255.0f;
    // The empty line and the lines of spaces or a tab are gone; the two names keep their order,
    // each ended by CR LF.
    Expected.System.PartNameList = QStringLiteral("高音\r\n低音\r\n");

    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledAnyPos_PosX")), QStringLiteral("13"));
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("2.3"));
        EXPECT_EQ(D.Index(QStringLiteral("rdgHighlightedModeGroup")), 2);
        // Choice 0 leaves the show modes alone, which is why the single ohosmNever set above is
        // still expected after OK.
        EXPECT_EQ(D.Index(QStringLiteral("cbbOperationHint")), 0);
        // The template is no page's: a changed copy must not reach the options.
        D.PressOK();
    }));
    EXPECT_EQ(O, Expected);
    // The file holds what the dialog confirmed.
    TrecVek4ApplicationOptions Loaded;
    // Read into a fresh record, so the values compared below come from the disk and not from the
    // options in memory.
    Loaded.LoadFromFile();
    EXPECT_EQ(Loaded.Page.BkImage.TransparentColor, 0x0000FFu);
    EXPECT_EQ(Loaded.System.PartNameList, Expected.System.PartNameList);
    EXPECT_EQ(Loaded.General.GapForTitleBlock, Expected.General.GapForTitleBlock);
}

TEST_F(ApplicationOptionsDialog, RestoreDefaultsResetsAllButTheTemplate) {
    TrecVek4ApplicationOptions &O = ApplicationOptions();
    O.General.DefaultTemplate = QStringLiteral("mine.vekabc");
    O.General.bShowHint = false;
    O.General.LastWindowsState.LastStatus_MainForm.Pos = QPoint(40, 50);
    O.DefaultMakeBufferOptions.VelocityForMelody = 3;
    O.Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFF00FF00u);
    OperationHint_SetAllShowModes(O, ohosmNever);
    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Click(QStringLiteral("btnRestoreDefault")));
        // The option was set to false above, so a checked box here shows that the button refilled
        // the page before OK was pressed.
        EXPECT_TRUE(D.Checked(QStringLiteral("cbShowHint")));
        D.PressOK();
    }));
    TrecVek4ApplicationOptions Expected;
    Expected.SetToDefault(true);
    // The confirmed record holds its folders as Check leaves them, so the plain defaults have to
    // pass through it too before the two are compared.
    Expected.FileLocationInfo.Check();
    Expected.General.DefaultTemplate = QStringLiteral("mine.vekabc");
    EXPECT_EQ(O, Expected);
}

TEST_F(ApplicationOptionsDialog, CancelAndEscChangeNothingEvenAfterF9) {
    // Two ways out without confirming: the Cancel button after a check box was changed as well,
    // and the Esc key.
    const TVek4DialogScript Scripts[] = {
        [](TVek4DialogDriver &D) {
            D.PressKey(Qt::Key_F9);
            D.SetChecked(QStringLiteral("cbShowHint"), false);
            D.PressCancel();
        },
        [](TVek4DialogDriver &D) {
            D.PressKey(Qt::Key_F9);
            D.PressKey(Qt::Key_Escape);
        },
    };
    for (const TVek4DialogScript &Script : Scripts) {
        EXPECT_FALSE(Run(Script));
        // SetUp left the options at their defaults, which equal a newly constructed record, so
        // this comparison means that nothing changed.
        EXPECT_EQ(ApplicationOptions(), TrecVek4ApplicationOptions());
        // Dir is new for this test, so a file found here could only have been written by a dialog
        // that was not confirmed.
        EXPECT_FALSE(OptionsFileExists());
    }
    // Confirmed, F9 sets both switches of the duration-group key.
    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        D.PressKey(Qt::Key_F9);
        D.PressOK();
    }));
    EXPECT_TRUE(ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB);
    EXPECT_TRUE(ApplicationOptions().General.KeyDefine.bUseOldToggleDVGroupOrder);
    EXPECT_TRUE(OptionsFileExists());
}

TEST_F(ApplicationOptionsDialog, FoldersEndInASlashAndAMissingOneBecomesUserdoc) {
    // This folder is never created, so the path is well formed but leads nowhere.
    const QString Missing = QDir(Dir.path()).filePath(QStringLiteral("gone"));
    // The closing slash is cut off, so a typed path ending in "scores" has to come back ending in
    // "scores/".
    const QString Scores = Folder("scores").chopped(1);
    ASSERT_TRUE(Run([&](TVek4DialogDriver &D) {
        D.SetText(QStringLiteral("ledFileLocation_Pdf"), Missing);
        D.SetText(QStringLiteral("ledFileLocation_Midi"), Scores);
        D.PressOK();
    }));
    EXPECT_EQ(ApplicationOptions().FileLocationInfo.Path_Pdf, UserDoc_GetFolder());
    EXPECT_EQ(ApplicationOptions().FileLocationInfo.Path_Midi, Scores + u'/');
}

TEST_F(ApplicationOptionsDialog, AFolderPathTheFileCannotKeepIsRefused) {
    // U+4E2D takes two bytes in code page 936 and the slash one, so the first path is 1 + 125 * 2
    // = 251 bytes there. The second path is short: it is refused for its last character alone,
    // though with the same message.
    const struct {
        const char *What;
        QString Path;
    } Cases[] = {
        {"126 characters of two bytes", QStringLiteral("/") + QString(125, QChar(0x4E2D))},
        {"a character outside code page 936", QStringLiteral("/tmp/") + QString::fromUcs4(U"\U0001F3B5")},
    };
    for (const auto &C : Cases) {
        EXPECT_FALSE(Run([&](TVek4DialogDriver &D) {
            D.SetText(QStringLiteral("ledFileLocation_Image"), C.Path);
            D.PressOK();
            // The refusal keeps the dialog open with one message, so the script still has to
            // cancel; that is why Run returns false.
            EXPECT_TRUE(D.IsOpen()) << C.What;
            ASSERT_EQ(D.Messages().size(), 1) << C.What;
            EXPECT_EQ(D.Messages()[0], QStringLiteral("文件夹路径太长，无法保存：") + C.Path);
            D.PressCancel();
        })) << C.What;
        EXPECT_EQ(ApplicationOptions(), TrecVek4ApplicationOptions()) << C.What;
    }
    // One character fewer passes, closing slash included: 1 + 124 * 2 + 1 = 250 bytes in code page
    // 936.
    EXPECT_TRUE(ApplicationOptions_PathFitsFile(QStringLiteral("/") + QString(124, QChar(0x4E2D)) + u'/'));
}

TEST_F(ApplicationOptionsDialog, EnterInThePartNameListStartsALine) {
    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        D.SetText(QStringLiteral("memPartNameList"), QStringLiteral("甲"));
        D.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("memPartNameList"));
        EXPECT_TRUE(D.IsOpen());
        // In a single-line field the same key confirms the dialog, so no PressOK is needed here.
        D.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("ledWaterMarkText"));
        EXPECT_EQ(D.Result(), mrOK);
    }));
    // Return left an empty second line in the list; it is dropped like other blank lines, and the
    // one name ends in CR LF.
    EXPECT_EQ(ApplicationOptions().System.PartNameList, QStringLiteral("甲\r\n"));
}

TEST_F(ApplicationOptionsDialog, TheHintChoiceSetsAllShowModes) {
    const struct {
        int32_t Item;
        int32_t Mode; // -1: unchanged
    } Cases[] = {{0, -1}, {2, ohosmAlways}, {3, ohosmOnce}, {4, ohosmNever}};
    for (const auto &C : Cases) {
        // Starts each case afresh, because the case before it was confirmed and changed the
        // program's options.
        ApplicationOptions().SetToDefault(true);
        ApplicationOptions().OperationHintShowModeArray.fill(ohosmOnce);
        // One entry differs from the rest. Without it, item 3, which sets ohosmOnce everywhere,
        // would give the same array as item 0, which changes nothing.
        ApplicationOptions().OperationHintShowModeArray[7] = ohosmNever;
        // A copy by value, since OK may rewrite the array it was taken from.
        const auto Before = ApplicationOptions().OperationHintShowModeArray;
        ASSERT_TRUE(Run([&](TVek4DialogDriver &D) {
            D.SetIndex(QStringLiteral("cbbOperationHint"), C.Item);
            D.PressOK();
        }));
        for (int32_t h = 0; h < OperationHintType_Count; ++h)
            EXPECT_EQ(ApplicationOptions().OperationHintShowModeArray[size_t(h)],
                      C.Mode < 0 ? Before[size_t(h)] : C.Mode)
                << C.Item << " " << h;
    }
}

TEST_F(ApplicationOptionsDialog, UnreadableNumbersReadAsTheirFallbacks) {
    // A scheme index no page offers shows the first scheme and stays as it was.
    ApplicationOptions().Page.Color.HighlightedMode_ColorGroupIndex = 7;
    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgHighlightedModeGroup")), 0);
        for (const char *Name : {"ledScaleForSignMarker", "ledAnyPos_PosX", "ledAnyPos_ScaleY"})
            D.SetText(QLatin1String(Name), QStringLiteral("abc"));
        D.PressOK();
    }));
    const TrecVek4ApplicationOptions_Page &P = ApplicationOptions().Page;
    // An unreadable scale falls back to 1, which leaves sizes as they are, and an unreadable
    // position to 0.
    EXPECT_EQ(P.SignMarker.Scale, 1.0f);
    EXPECT_EQ(P.BkImage.BkGndImageDrawPos.AnyPos_Pos.x(), 0.0);
    EXPECT_EQ(P.BkImage.BkGndImageDrawPos.AnyPos_Scale.y(), 1.0);
    EXPECT_EQ(P.Color.HighlightedMode_GetGourpIndex(), 7);
}

TEST_F(ApplicationOptionsDialog, TheTitleBlockGapStepsByHalvesWithinZeroToTen) {
    // One step up would give 10.3, so the first click must stop at 10.0 and the second must stay
    // there.
    ApplicationOptions().General.GapForTitleBlock = 9.8f;
    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        D.ClickUpDown(QStringLiteral("udTitleBlockGap"), true);
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("10.0"));
        D.ClickUpDown(QStringLiteral("udTitleBlockGap"), true);
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("10.0"));
        // From 10.0, twenty steps of 0.5 reach 0.0; the twenty-first checks that the gap does not
        // go below it.
        for (int i = 0; i < 21; ++i)
            D.ClickUpDown(QStringLiteral("udTitleBlockGap"), false);
        EXPECT_EQ(D.Text(QStringLiteral("lblTitleBlockGap")), QStringLiteral("0.0"));
        D.PressOK();
    }));
    EXPECT_EQ(ApplicationOptions().General.GapForTitleBlock, 0.0f);
}

TEST_F(ApplicationOptionsDialog, TheSchemeDialogsColoursGoIntoTheCopy) {
    ASSERT_TRUE(Run([](TVek4DialogDriver &D) {
        D.SetIndex(QStringLiteral("rdgHighlightedModeGroup"), 1);
        // The inner script is queued from within the outer one, just before the click that opens
        // the second dialog, so that it answers that dialog and not the first.
        HMI_ScriptNextDialog([](TVek4DialogDriver &C) {
            C.SetText(QStringLiteral("edColorValue2"), QStringLiteral("123456"));
            C.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("edColorValue2"));
            C.PressOK();
        });
        D.Click(QStringLiteral("sbtnSetColorGroupForHighlightedMode"));
        D.PressOK();
    }));
    // Both dialogs were confirmed. Field 2 belongs to setMelody, and its six hexadecimal digits
    // are stored as red, green and blue with the alpha FF added.
    const TrecVek4ApplicationOptions_Page_Color &C = ApplicationOptions().Page.Color;
    EXPECT_EQ(C.HighlightedMode_GetGourpIndex(), 1);
    EXPECT_EQ(C.HighlightedMode_GetColor(setMelody), 0xFF123456u);
}

// ---------------------------------------------------------------------------------------------------
// Colours

TEST(NamedColors, SortedByHueThenSaturation) {
    const auto &Items = GPColorItems();
    ASSERT_EQ(Items.size(), 140u);
    // Its red is the largest part and its green and blue are equal, so its hue is 0, and it is the
    // least saturated of the named colours with that hue.
    EXPECT_EQ(Items.front().Name, QStringLiteral("RosyBrown"));
    // Greys have no hue of their own. The conversion gives them 160, the hue of blue, and
    // saturation 0, so these nine stand directly before MidnightBlue, the least saturated of the
    // real blues.
    const QStringList Greys = {"Black",     "DimGray",   "Gray",       "DarkGray", "Silver",
                               "LightGray", "Gainsboro", "WhiteSmoke", "White"};
    int32_t Midnight = -1;
    for (int32_t i = 0; i < int32_t(Items.size()); ++i)
        if (Items[size_t(i)].Name == QStringLiteral("MidnightBlue")) Midnight = i;
    // Also keeps the loop below from starting at a negative index.
    ASSERT_GE(Midnight, 9);
    QStringList Before;
    for (int32_t i = Midnight - 9; i < Midnight; ++i)
        Before << Items[size_t(i)].Name;
    // The greys tie in hue and in saturation, so their order among themselves is not part of the
    // rule; both lists are sorted by name before they are compared.
    Before.sort();
    QStringList SortedGreys = Greys;
    SortedGreys.sort();
    EXPECT_EQ(Before, SortedGreys);
    // 140 is one past the last index, and it reads as opaque black.
    EXPECT_EQ(GPColorItems_GetColor(140), 0xFF000000u);
    // The alpha byte takes part in the search: the same red, green and blue with alpha 0 is not
    // found.
    EXPECT_EQ(GPColorItems_IndexOfColor(0xFFBC8F8Fu), 0);
    EXPECT_EQ(GPColorItems_IndexOfColor(0x00BC8F8Fu), -1);
}

TEST(NamedColors, HLSOfKnownColoursAndTheDescription) {
    // Hue, saturation and lightness are measured on a scale of 240. Green 008000 lies a third of
    // the way round, so its hue is 80; its lightness is 128 / 510 of 240, about 60.
    const struct {
        const char *Name;
        TGPColor Color;
        int32_t H, S, L;
    } Cases[] = {
        {"black", 0xFF000000u, 160, 0, 0},    {"white", 0xFFFFFFFFu, 160, 0, 240},
        {"red", 0xFFFF0000u, 0, 240, 120},    {"green", 0xFF008000u, 80, 240, 60},
        {"blue", 0xFF0000FFu, 160, 240, 120}, {"AliceBlue", 0xFFF0F8FFu, 139, 240, 233},
    };
    for (const auto &C : Cases) {
        // Preset to -1, which no case expects, so an output left unwritten would show.
        int32_t H = -1, S = -1, L = -1;
        TKtGDIPlusCommon::RGB2HSL(GPColor_R(C.Color), GPColor_G(C.Color), GPColor_B(C.Color), H, S, L);
        EXPECT_EQ(std::make_tuple(H, S, L), std::make_tuple(C.H, C.S, C.L)) << C.Name;
    }
    const TrecVek5GPColorItem *Alice = GPColorItems_GetItem(GPColorItems_IndexOfColor(0xFFF0F8FFu));
    ASSERT_NE(Alice, nullptr);
    EXPECT_EQ(GPColorItem_GetDescription(*Alice), QStringLiteral("AliceBlue, RGB=$F0F8FF, HSL=139,240,233"));
}

TEST(NamedColors, TheGridsHitTestStaysInsideTheTable) {
    // Cells are 130 by 40 pixels, six to a row, from a margin of 10. The point 145, 930 lies in
    // row 23, column 1, which gives 23 * 6 + 1 = 139, the last colour. Points before the grid give
    // 0 and points below it 139.
    const struct {
        QPoint At;
        int32_t Index;
    } Cases[] = {{{15, 15}, 0},
                 {{-40, -40}, 0},
                 {{10 + 130 * 5 + 5, 15}, 5},
                 {{15, 10 + 40 + 5}, 6},
                 {{145, 10 + 40 * 23}, 139},
                 {{15, 5000}, 139}};
    for (const auto &C : Cases)
        EXPECT_EQ(SelectColor_IndexAt(C.At), C.Index) << C.At.x() << "," << C.At.y();
}

using ColorPickers = DialogTest;

TEST_F(ColorPickers, ADoubleClickBelowTheGridPicksTheLastColour) {
    TrecVek4FormInfo_SelectColor Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        QWidget *Box = D.Control(QStringLiteral("PaintBox1"));
        ASSERT_NE(Box, nullptr);
        // This height falls in row 24, and 24 * 6 = 144 is past the table, so the last colour is
        // taken.
        const QPointF At(20, 990);
        // The move goes first because the caption follows the pointer. It counts from one, so
        // index 139 is shown as #140.
        QMouseEvent Move(QEvent::MouseMove, At, Box->mapToGlobal(At), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(Box, &Move);
        EXPECT_TRUE(D.Dialog().windowTitle().startsWith(QStringLiteral("选择颜色(双击确定)     (#140 - ")));
        QMouseEvent Click(QEvent::MouseButtonDblClick, At, Box->mapToGlobal(At), Qt::LeftButton,
                          Qt::LeftButton, {});
        QCoreApplication::sendEvent(Box, &Click);
    });
    ASSERT_TRUE(ShowDialog_SelectColor(Info));
    EXPECT_EQ(Info.Color_Selected, GPColorItems_GetColor(139));
}

TEST_F(ColorPickers, HueSpinsWrapRoundAndHexTextIsRead) {
    // The wrap is no remainder: -10 gives 235 and not 230, and 255 gives 0 and not 15. Anything
    // below zero goes to the last step of five, anything from 240 up to zero.
    for (const auto &[In, Out] : {std::pair{-5, 235}, {-10, 235}, {240, 0}, {255, 0}, {0, 0}, {235, 235}})
        EXPECT_EQ(HilightedMode_WrapHSL(In), Out) << In;
    TrecVek4ApplicationOptions_Page_Color Info;
    Info.HighlightedMode_SetColor(setMelody, 0xFFFF0000u);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // Red is hue 0: one step down is 235, and 235 one step up comes round to 0.
        EXPECT_EQ(D.Text(QStringLiteral("sedH2")), QStringLiteral("0"));
        D.SetValue(QStringLiteral("sedH2"), -5);
        EXPECT_EQ(D.Text(QStringLiteral("sedH2")), QStringLiteral("235"));
        D.SetValue(QStringLiteral("sedH2"), 240);
        EXPECT_EQ(D.Text(QStringLiteral("sedH2")), QStringLiteral("0"));
        EXPECT_EQ(D.Text(QStringLiteral("edColorValue2")), QStringLiteral("FF0000"));
        // No hexadecimal number: Return must leave the dialog open, and this row, setLyric, is
        // expected to end as opaque black.
        D.SetText(QStringLiteral("edColorValue3"), QStringLiteral("zz"));
        D.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("edColorValue3"));
        EXPECT_TRUE(D.IsOpen());
        D.SetText(QStringLiteral("edColorValue4"), QStringLiteral("00FF00"));
        D.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("edColorValue4"));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_SetColorForHilighlightedMode(Info));
    // The hue went from 0 to 235 and back to 0, so the melody ends as the red it began with.
    EXPECT_EQ(Info.HighlightedMode_GetColor(setMelody), 0xFFFF0000u);
    EXPECT_EQ(Info.HighlightedMode_GetColor(setLyric), 0xFF000000u);
    EXPECT_EQ(Info.HighlightedMode_GetColor(setText), 0xFF00FF00u);
}

TEST_F(ColorPickers, RowsOfAClearFlagAreDisabledAndKeepTheirColours) {
    TrecVek4ApplicationOptions_Page_Color Info;
    Info.HighlightedMode_SetGroupIndex(3);
    Info.HighlightedMode_SetXiFen_Part(false);
    const TrecVek4ApplicationOptions_Page_Color Before = Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        for (int32_t Row = 0; Row < ScoreElementType_Count; ++Row) {
            const QString N = QString::number(Row);
            // The rows from setMultiParts_4Parts_2 on depend on the subdivision flag, which was
            // cleared above; the rows before it stay enabled whatever the flag says.
            const bool bEnabled = Row < setMultiParts_4Parts_2;
            for (const char *Name : {"edColorValue", "ColorBox", "sedH", "sedS", "sedL", "sbtnSelectColor"})
                EXPECT_EQ(D.Enabled(QLatin1String(Name) + N), bEnabled) << Name << Row;
        }
        EXPECT_FALSE(D.Checked(QStringLiteral("cbHighlightedMode_XiFen_Part")));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_SetColorForHilighlightedMode(Info));
    // The whole record is compared, so OK must not write anything back from the disabled rows.
    EXPECT_EQ(Info, Before);
    // Checking the flag enables the rows again.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetChecked(QStringLiteral("cbHighlightedMode_XiFen_Part"), true);
        EXPECT_TRUE(D.Enabled(QStringLiteral("edColorValue13")));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_SetColorForHilighlightedMode(Info));
    EXPECT_TRUE(Info.HighlightedMode_GetXiFen_Part());
}

TEST_F(ColorPickers, F1TakesTheScreenColourAndApplyStoresTheSchemeAtOnce) {
    // Apply writes into the program's options while the dialog is still open, so the colours are
    // kept here and put back by hand at the end.
    const TrecVek4ApplicationOptions_Page_Color Saved = ApplicationOptions().Page.Color;
    TrecVek4ApplicationOptions_Page_Color Info;
    TFormSetColorForHighlightedMode Form;
    HMI_FillDialog(Form, Info);
    // Replaces the reading of the real screen, so F1 finds the same colour on any machine. Its
    // alpha is 0 on purpose of the check below, where the stored colour has alpha FF.
    Form.ReadScreenColor = [](TGPColor &AColor) {
        AColor = 0x00ABCDEFu;
        return true;
    };
    int32_t Redrawn = 0;
    Form.OnApply = [&Redrawn] { ++Redrawn; };
    // The form is filled and driven directly without being run as a modal dialog, so no script is
    // queued and the test can look at it between the steps.
    TVek4DialogDriver D(Form);
    D.PressKey(Qt::Key_F1, Qt::NoModifier, QStringLiteral("edColorValue5"));
    EXPECT_EQ(D.Text(QStringLiteral("edColorValue5")), QStringLiteral("ABCDEF"));
    EXPECT_TRUE(D.IsOpen());
    EXPECT_TRUE(D.Click(QStringLiteral("sbtnApply")));
    EXPECT_TRUE(D.IsOpen());
    EXPECT_EQ(Redrawn, 1);
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetColor(setTitleBlock_Other), 0xFFABCDEFu);
    ApplicationOptions().Page.Color = Saved;
}

TEST_F(ColorPickers, ZoomSwitchesBetweenTheLargeAndTheSmallView) {
    TFormSetColorForHighlightedMode Form;
    HMI_FillDialog(Form, TrecVek4ApplicationOptions_Page_Color());
    TVek4DialogDriver D(Form);
    const struct {
        QSize View;
        const char *Caption;
    } Steps[] = {{{777, 620}, "<< 缩小"}, {{420, 300}, "还原 >>"}, {{777, 620}, "<< 缩小"}};
    // Step 0 checks the view the form opens with; each later step clicks first. The third must
    // match the first, so zooming out and back loses no pixel.
    for (size_t i = 0; i < std::size(Steps); ++i) {
        if (i > 0) D.Click(QStringLiteral("sbtnZoom"));
        EXPECT_EQ(Form.ScrollBox1->size(), Steps[i].View) << i;
        EXPECT_EQ(D.Text(QStringLiteral("sbtnZoom")), QString::fromUtf8(Steps[i].Caption)) << i;
        // The buttons stand 18 pixels right of the rows, the window ends 10 pixels below them.
        EXPECT_EQ(Form.sbtnApply->parentWidget()->x(), Form.ScrollBox1->geometry().right() + 1 + 18) << i;
        // QRect's right and bottom name the last pixel inside the rectangle, hence the + 1 before
        // each gap is added.
        EXPECT_EQ(Form.height(), Form.ScrollBox1->geometry().bottom() + 1 + 10) << i;
    }
}

// ---------------------------------------------------------------------------------------------------
// Health check

class MessageCatcher : public QObject {
public:
    // WParam and LParam of the recorded messages, in order of arrival; the test empties it before
    // each check type.
    std::vector<std::pair<intptr_t, intptr_t>> Posted;

protected:
    // Window messages of other kinds are consumed without being recorded, and the remaining event
    // types go on to QObject.
    bool event(QEvent *AEvent) override {
        if (AEvent->type() != TKtWindowMessageEvent::EventType()) return QObject::event(AEvent);
        const auto *M = static_cast<TKtWindowMessageEvent *>(AEvent);
        if (M->Msg == WM_HealthCheckupForm_ItemClicked) Posted.emplace_back(M->WParam, M->LParam);
        return true;
    }
};

using HealthCheckupWindow = DialogTest;

TEST_F(HealthCheckupWindow, ListsEachCheckTypeAndPostsTheClickedFinding) {
    TBuiltScore Score(EngineFixtureText("rules.vekabc"));
    TVek4SimpleBuffer &M = *Score.Model;
    TFormVek4HealthCheckup Form;
    // The form asks for its model through this callback, so it is set before Refresh fills the
    // window.
    Form.ModelSource = [&M] { return &M; };
    Form.Refresh();
    int32_t Count = 0, Scores = 0;
    QString Verdict;
    // The model's own totals serve as the reference for the labels, so the test holds no fixed
    // numbers about the fixture.
    M.HealthCheckup_GetAllItemsCountAndScores(Count, Scores, Verdict);
    ASSERT_GT(Count, 0);
    TVek4DialogDriver D(Form);
    EXPECT_EQ(D.Text(QStringLiteral("lblItemCount")), QString::number(Count));
    EXPECT_EQ(D.Text(QStringLiteral("lblScores")), QString::number(Scores));
    EXPECT_EQ(D.Text(QStringLiteral("lblShortDesctription")), Verdict);

    MessageCatcher Catcher;
    WindowMessage_RegisterMainWindow(&Catcher);
    // The check type doubles as the index in the radio group, so the loop walks the choices
    // through the enumeration's values.
    for (int32_t Type = hctTitleBlock; Type <= hctLayout; ++Type) {
        D.SetIndex(QStringLiteral("rdgCheckType"), Type);
        QStringList Shown;
        for (int32_t i = 0; i < Form.lbResult->count(); ++i)
            Shown << Form.lbResult->item(i)->text();
        EXPECT_EQ(Shown, M.HealthCheckup_GetResultStringsFromType(Type)) << Type;
        const auto Findings = M.HealthCheckup_GetFindingsFromType(Type);
        // The first finding's line, and the total line at the end, which stands for no finding.
        Catcher.Posted.clear();
        // A type without findings still has its total line, so row 0 is clicked as a finding only
        // when there is one.
        if (!Findings.empty()) Form.ItemDoubleClicked(0);
        Form.ItemDoubleClicked(Form.lbResult->count() - 1);
        // The clicks post their messages instead of sending them, so they reach the catcher only
        // when the queue is emptied here, before the comparison.
        QCoreApplication::sendPostedEvents(&Catcher);
        std::vector<std::pair<intptr_t, intptr_t>> Expected;
        if (!Findings.empty()) Expected.emplace_back(Findings[0].first, Findings[0].second);
        EXPECT_EQ(Catcher.Posted, Expected) << Type;
    }
    // Catcher is a local object, so it is taken off as the main window before it goes out of
    // scope.
    WindowMessage_RegisterMainWindow(nullptr);
}

} // namespace
