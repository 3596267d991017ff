// "设置文本字体" and "选择页码格式": size steps in points and millimetres, what a size of 0 or no number
// stores, the unit kept in the options file even after Cancel, restoring the defaults on every tab, the red
// caption of a family this system lacks; the page-number picker's first format and its preview text.

#include "DialogTest.h"

#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4EditTextFonts.h"
#include "frmVek5EditPageNumber.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>

namespace {

// Drives the text-font dialog and the page-number picker through scripts: a test fills a record,
// queues a script that acts as the user, runs the dialog, and checks the controls inside the
// script and the record after the dialog returns. The fixture keeps one Info for the whole test,
// so a second run in the same test starts from what the first one stored. The unit for font sizes
// is a shared option that outlives a dialog, so it is saved before the test and put back after it.
// The page-number test needs none of this state and uses the base fixture.
class TextFontsDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        // The base folder must point at the temporary directory before a dialog runs; the defaults
        // test later passes the same folder to SetToDefault_Init.
        BaseFolder_Set(Dir.path());
        SavedUnit = ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay;
        Info.Value = MusicFont()->GetFontInfos();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last.
        ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = SavedUnit;
        BaseFolder_Clear();
        DialogTest::TearDown();
    }
    // Runs the dialog on Info with AScript as the user.
    bool Run(const std::function<void(TVek4DialogDriver &, TVek4FormEditTextFonts &)> &AScript) {
        // The script has to be queued before the dialog opens, because ShowDialog returns after
        // the dialog has closed. Capturing AScript by reference is enough for that span, and the
        // cast holds because the next dialog is the font editor.
        HMI_ScriptNextDialog(
            [&](TVek4DialogDriver &D) { AScript(D, static_cast<TVek4FormEditTextFonts &>(D.Dialog())); });
        return ShowDialog_EditOptions_TextFonts(Info);
    }
    // The controls of a row are named by a prefix and the number of its font role, so the enum's
    // values are part of the control names.
    static QString Name(const char *AControl, TVek4FontUsage AUsage) {
        return QString::fromLatin1(AControl) + QString::number(int(AUsage));
    }

    QTemporaryDir Dir;
    bool SavedUnit = false;
    TrecVek4FormInfo_EditTextFonts Info;
};

// An inch is 25.4 mm or 72 points, so a point is about 0.353 mm and 10 points are about 3.53 mm.
constexpr float MmPerPoint = 25.4f / 72.0f;

} // namespace

TEST_F(TextFontsDialog, SizeStepsInTheUnitShown) {
    // A step is 0.5 in points and 0.05 in millimetres. From 0.03 mm a step down would give -0.02,
    // which is no size, so the edit shows the fallback of 3.00 instead.
    const struct {
        bool bPoint;
        float SizeMm;
        bool bUp;
        QString Shown, Stepped;
    } Cases[] = {{true, 10 * MmPerPoint, false, "10.00", "9.50"},
                 {false, 3.5f, true, "3.50", "3.55"},
                 {false, 0.03f, false, "0.03", "3.00"}};
    for (const auto &C : Cases) {
        // Set before the run, since the dialog takes its opening unit from this option.
        ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = C.bPoint;
        Info.Value[fuText].Size = C.SizeMm;
        ASSERT_TRUE(Run([&](TVek4DialogDriver &D, TVek4FormEditTextFonts &) {
            EXPECT_EQ(D.Index(QStringLiteral("rdgFontSizeUnit")), C.bPoint ? 1 : 0);
            EXPECT_EQ(D.Text(Name("edSize_", fuText)), C.Shown);
            D.ClickUpDown(Name("UpDownSize_", fuText), C.bUp);
            EXPECT_EQ(D.Text(Name("edSize_", fuText)), C.Stepped);
            D.PressOK();
        }));
        // Info stores millimetres in both units; the size is converted back to the unit shown
        // before it is compared.
        EXPECT_NEAR(Info.Value[fuText].GetSizeForDisplay(C.bPoint), C.Stepped.toFloat(), 0.001) << C.SizeMm;
    }
}

TEST_F(TextFontsDialog, TypedSizesThatGiveNoFont) {
    // Zero and negative sizes are stored as 3 mm in either unit, which reads as 3 / 0.3528 = 8.50
    // points. Text that is no number depends on the unit: 3 mm, but 11 points (about 3.88 mm) when
    // points are shown.
    const struct {
        bool bPoint;
        QString Typed;
        float StoredMm;
        QString Info; // the size the information shows
    } Cases[] = {{false, "0", 3, "3.00"},
                 {true, "0", 3, "8.50"},
                 {false, "-2", 3, "3.00"},
                 {false, "abc", 3, "3.00"},
                 {true, "abc", 11 * MmPerPoint, "11.00"}};
    for (const auto &C : Cases) {
        ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = C.bPoint;
        ASSERT_TRUE(Run([&](TVek4DialogDriver &D, TVek4FormEditTextFonts &) {
            D.SetText(Name("edSize_", fuLyric), C.Typed);
            // The edit keeps what was typed; the information shows the font stored.
            EXPECT_EQ(D.Text(Name("edSize_", fuLyric)), C.Typed);
            EXPECT_TRUE(D.Text(Name("lblInfo_", fuLyric)).contains(C.Info))
                << D.Text(Name("lblInfo_", fuLyric)).toStdString();
            D.PressOK();
        }));
        EXPECT_NEAR(Info.Value[fuLyric].Size, C.StoredMm, 0.001)
            << C.Typed.toStdString() << (C.bPoint ? " pt" : " mm");
    }
}

TEST_F(TextFontsDialog, RestoreDefaultsResetsEveryTabAndKeepsTheTab) {
    // Size, family and style are each changed on a different role, so a reset that misses one of
    // the three kinds of value is noticed.
    Info.Value[fuTitle].Size = 9;
    Info.Value[fuLyric].FamilyName = QStringLiteral("Courier New");
    Info.Value[fuWaterMark].Style = FontInfoStyle_Bold;
    Info.InitPageIndex = 1;
    ASSERT_TRUE(Run([](TVek4DialogDriver &D, TVek4FormEditTextFonts &F) {
        EXPECT_EQ(F.PageControl->currentIndex(), 1);
        D.Click(QStringLiteral("btnSetToDefault"));
        EXPECT_EQ(F.PageControl->currentIndex(), 1);
        D.PressOK();
    }));
    TrecVek4FontInfos Defaults = Info.Value;
    // The expected values are built from the same base folder, and the whole array is compared, so
    // roles on tabs that are not showing count too.
    Defaults.SetToDefault_Init(BaseFolder());
    EXPECT_EQ(Info.Value, Defaults);
    EXPECT_NE(Info.Value[fuTitle].Size, 9);
}

TEST_F(TextFontsDialog, FamilyThisSystemLacksHasARedCaption) {
    // The change goes to the font service and not to Info, which was filled in SetUp.
    MusicFont()->FontInfoArray_Set(fuTitle, QStringLiteral("No Such Family Vekarn"), 5.0f,
                                   FontInfoStyle_Regular);
    // A role asking for the family given to it (the family that stands in for its default one).
    const QString Given = MusicFont()->GetFontInfoPtr(fuSubTitle)->FamilyName;
    // Asking for exactly the family already given makes request and result equal, so this caption
    // must stay plain.
    MusicFont()->FontInfoArray_Set(fuSubTitle, Given, 5.0f, FontInfoStyle_Regular);
    ASSERT_FALSE(Run([](TVek4DialogDriver &, TVek4FormEditTextFonts &F) {
        EXPECT_TRUE(F.Row(fuTitle).Caption->styleSheet().contains(QStringLiteral("red")));
        EXPECT_FALSE(F.Row(fuSubTitle).Caption->styleSheet().contains(QStringLiteral("red")));
        EXPECT_EQ(F.Row(fuTitle).Caption->text(), FontUsage_GetDisplayName(fuTitle) + QStringLiteral("："));
        EXPECT_FALSE(F.Row(fuDefault).Choose->isEnabled());
        // The core role has no row in the dialog; Row still answers for it, with a null caption.
        EXPECT_EQ(F.Row(fuCore).Caption, nullptr);
        F.Cancel();
    }));
}

TEST_F(TextFontsDialog, ChosenFontGivesFamilyStyleAndSize) {
    ASSERT_TRUE(Run([](TVek4DialogDriver &D, TVek4FormEditTextFonts &F) {
        // Takes the place of the font chooser and must be set before the click. Returning true
        // means the user accepted; 12 points become about 4.23 mm in Info.
        F.ChooseFont = [](QFont &AFont) {
            AFont.setFamily(QStringLiteral("DejaVu Serif"));
            AFont.setPointSizeF(12);
            AFont.setItalic(true);
            return true;
        };
        D.Click(Name("sbtnFont_", fuMemo2));
        D.PressOK();
    }));
    EXPECT_EQ(Info.Value[fuMemo2].FamilyName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Info.Value[fuMemo2].Style, FontInfoStyle_Italic);
    EXPECT_NEAR(Info.Value[fuMemo2].Size, 12 * MmPerPoint, 0.001);
}

// ---------------------------------------------------------------------------------------------------
// "选择页码格式"

using PageNumberPicker = DialogTest;

TEST_F(PageNumberPicker, OpensOnTheFirstFormatAndPreviewsTheChoice) {
    QStringList Drawn;
    const TVek4DrawPageNumberForPreview Draw = [&Drawn](TKtGraphics *g, const QString &AText) {
        EXPECT_NE(g, nullptr);
        Drawn << AText;
    };
    TrecFormInfo_EditPageNumber Info;
    // The record arrives with the fifth format, yet the picker opens on index 0, so a plain OK
    // replaces the value with the first format.
    Info.Value = PageNumber_Formats()[4];
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgFormat")), 0);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditPageNumber(Info, Draw));
    EXPECT_EQ(Info.Value, QStringLiteral("__ {PageNumber} / {TotalPages} __"));
    ASSERT_FALSE(Drawn.isEmpty());
    EXPECT_EQ(Drawn.last(), Info.Value);

    HMI_ScriptNextDialog([&Drawn](TVek4DialogDriver &D) {
        D.SetIndex(QStringLiteral("rdgFormat"), 9);
        // Read while the dialog is still open: a change of index redraws the preview at once,
        // before any confirmation.
        EXPECT_EQ(Drawn.last(), QStringLiteral("本谱使用Vekarn简谱软件制作"));
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_EditPageNumber(Info, Draw));
    EXPECT_EQ(Info.Value, QStringLiteral("__ {PageNumber} / {TotalPages} __"));
}
