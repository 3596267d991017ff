// Silent setters, value edits, menus built from captions and the guarded openers.

#include "Kt.DesktopShell.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the one QApplication on the first call and reuses it afterwards. It is never deleted, so
// it outlives every test. The argument count and array are static because Qt keeps referring to
// them for as long as the application lives. The final cast fails when the existing application
// object is a plainer kind, such as a QCoreApplication, under which widgets cannot be built.
bool EnsureApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

class WidgetHelpers : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no widget is constructed without
    // an application.
    void SetUp() override { ASSERT_TRUE(EnsureApplication()); }
};

} // namespace

// All four handlers raise the same counter, so one check at the end catches a signal from any of
// the setters.
TEST_F(WidgetHelpers, SilentSettersRaiseNoSignals) {
    int changes = 0;
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changes; });
    QComboBox combo;
    combo.addItems({"a", "b", "c"});
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    QSpinBox spin;
    QObject::connect(&spin, &QSpinBox::valueChanged, [&] { ++changes; });
    QCheckBox check;
    QObject::connect(&check, &QCheckBox::toggled, [&] { ++changes; });

    TKtMyUtilsVCL::LabeledEdit_SetText(&edit, "x");
    TKtMyUtilsVCL::ComboBox_SetItemIndex(&combo, 2);
    // Moves the selection from index 2, set just above, to the entry whose text matches; "b" is at
    // index 1.
    TKtMyUtilsVCL::ComboBox_SetText(&combo, "b");
    TKtMyUtilsVCL::SpinEdit_SetValue(&spin, 7);
    TKtMyUtilsVCL::CheckBox_SetChecked(&check, true);
    // A null edit must be tolerated and do nothing.
    TKtMyUtilsVCL::LabeledEdit_SetText(nullptr, "ignored");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(edit.text(), "x");
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(spin.value(), 7);
    EXPECT_TRUE(check.isChecked());
    edit.setText("y"); // the handlers are attached again afterwards
    EXPECT_EQ(changes, 1);

    QButtonGroup group;
    QRadioButton r0, r1;
    group.addButton(&r0, 0);
    group.addButton(&r1, 1);
    TKtMyUtilsVCL::RadioGroup_SetItemIndex(&group, 1);
    EXPECT_TRUE(r1.isChecked());
    // Index -1 must clear the choice. An exclusive QButtonGroup, the default, ignores a plain
    // uncheck of its checked button, so the helper needs more than setChecked(false).
    TKtMyUtilsVCL::RadioGroup_SetItemIndex(&group, -1);
    EXPECT_FALSE(r0.isChecked() || r1.isChecked());
}

TEST_F(WidgetHelpers, ValueEditsAndInsertion) {
    QLineEdit edit;
    // The float nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    TKtMyUtilsVCL::LabeledEdit_SetValue(&edit, 2, 1.005f);
    EXPECT_EQ(edit.text(), "1.00");
    EXPECT_FLOAT_EQ(TKtMyUtilsVCL::LabeledEdit_GetValue_Single(&edit, -1), 1.0f);
    // These calls share one edit, and each starts from the text the last one left: 1.00, then 1.5,
    // then 0.0.
    TKtMyUtilsVCL::LabeledEdit_AdjustValue(&edit, 1, 1.5f, 0, false, 0.8f);
    EXPECT_EQ(edit.text(), "1.5");
    TKtMyUtilsVCL::LabeledEdit_AdjustValue(&edit, 1, 1.5f, 0, true, 2);
    EXPECT_EQ(edit.text(), "0.0");
    edit.setText("abc");
    // Text that is not a number, like a null edit, yields the fallback passed by the caller.
    EXPECT_FLOAT_EQ(TKtMyUtilsVCL::LabeledEdit_GetValue_Single(&edit, -1), -1);
    EXPECT_FLOAT_EQ(TKtMyUtilsVCL::LabeledEdit_GetValue_Single(nullptr, 3), 3);
    // Without a number to start from, the adjustment leaves the text alone instead of overwriting
    // it.
    TKtMyUtilsVCL::LabeledEdit_AdjustValue(&edit, 1, 10, 0, false, 1);
    EXPECT_EQ(edit.text(), "abc");
    edit.setCursorPosition(1);
    TKtMyUtilsVCL::Edit_InsertText(&edit, "XY");
    EXPECT_EQ(edit.text(), "aXYbc");
    // The cursor ends behind the inserted text: 1 + 2 characters = 3.
    EXPECT_EQ(edit.cursorPosition(), 3);
    QLabel label("2.5");
    TKtMyUtilsVCL::Label_AdjustValue(&label, 2, 0.25f);
    EXPECT_EQ(label.text(), "2.75");
}

TEST_F(WidgetHelpers, MenusFromCaptionsAndClones) {
    QList<int> clicked;
    std::unique_ptr<QMenu> menu(TKtMyUtilsVCL::CreateMenuFromStrings(
        {"one", "---", "two"}, [&](QAction *a) { clicked << a->data().toInt(); }));
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isSeparator());
    actions[2]->trigger();
    // An action's data is its position in the caption list with the separator counted, so "two"
    // carries 2.
    EXPECT_EQ(clicked, QList<int>({2}));

    QMenu dest;
    TKtMyUtilsVCL::InsertMenuItemToStart(menu.get(), "title");
    EXPECT_EQ(menu->actions()[0]->text(), "title");
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    TKtMyUtilsVCL::AddMenu_MenuToMenu(&dest, menu.get());
    // The title brought its own separator, so 3 actions became 5: title, separator, one,
    // separator, two. Index 2 is therefore "one", which still carries 0.
    ASSERT_EQ(dest.actions().size(), 5);
    dest.actions()[2]->trigger(); // a clone fires the original's handler
    EXPECT_EQ(clicked, QList<int>({2, 0}));
}

TEST_F(WidgetHelpers, PointIndicatorDrawnTwiceLeavesNoTrace) {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    const QImage before = img;
    QPainter p(&img);
    TKtMyUtilsVCL::Canvas_DrawPointIndicator(&p, QPoint(10, 10), 8);
    p.end();
    // Shows that the first drawing changed pixels; otherwise the final comparison would also pass
    // if nothing were ever drawn.
    EXPECT_NE(img, before);
    p.begin(&img);
    // Only the same point and size cover the same pixels again and so restore them.
    TKtMyUtilsVCL::Canvas_DrawPointIndicator(&p, QPoint(10, 10), 8);
    p.end();
    EXPECT_EQ(img, before);
}

TEST_F(WidgetHelpers, ShellOpenersRefuseProgramsCommandsAndOtherSchemes) {
    QList<QUrl> opened;
    // The replacement opener records each URL and reports success, so the test launches nothing on
    // the desktop.
    TKtDesktopShell::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    QTemporaryDir dir;
    EXPECT_TRUE(TKtMyUtilsWindows::MyShellExecute(dir.path()));
    // The folder accepted just above is refused once parameters come with it.
    EXPECT_FALSE(TKtMyUtilsWindows::MyShellExecute(dir.path(), "--evil"));
    EXPECT_FALSE(TKtMyUtilsWindows::MyShellExecute("/bin/sh"));
    EXPECT_FALSE(TKtMyUtilsWindows::MyVisitURL("file:///bin/sh", false));
    EXPECT_TRUE(TKtMyUtilsWindows::MyVisitURL("https://example.org/video", false));
    EXPECT_TRUE(TKtMyUtilsWindows::OpenExeplorerAndSelectFolder(dir.path(), false));
    EXPECT_FALSE(TKtMyUtilsWindows::OpenExeplorerAndSelectFolder(dir.filePath("missing"), false));
    EXPECT_FALSE(TKtMyUtilsWindows::MyShellExec_EudcEdit(false));
    // The opener refers to the local list, so it must be removed before the test returns.
    TKtDesktopShell::SetUrlOpener(nullptr);
    // One URL for each of the three calls expected to succeed: the folder, the web address and the
    // folder to select.
    EXPECT_EQ(opened.size(), 3);
    EXPECT_TRUE(TKtMyUtilsWindows::VisitUrlWarningText("https://x.org")
                    .startsWith(QStringLiteral("即将通过默认浏览器访问下列网址：\r\n")));
    EXPECT_EQ(TKtMyUtilsWindows::ShellExecFailedMessage({"gucharmap", "kcharselect"}),
              QStringLiteral("执行失败，原因可能是没有安装相应的程序:\r\n\r\ngucharmap\r\nkcharselect"));
}
