// The three small windows that only post to the main window: the font-size window (its buttons' WParam
// and the lock box as LParam, its labels, Enter and Esc closing with result 1), the on-screen keyboard
// (tag and ticked modifiers, the boxes cleared after each key) and the spacing window (its buttons, and
// every key pressed in it handed on with its modifiers).

#include "DialogTest.h"
#include "PostRecorder.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4AdjustAWFloatWindow.h"
#include "frmVek5AdjustFontSize.h"
#include "frmVek5VirtualKB.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <tuple>
#include <vector>

// Each test drives one window and then compares everything the shared recorder took, in order, as
// message number, WParam and LParam. The font-size window runs modally, so its checks sit in a
// script that plays while it is open; the other two are built on the stack and driven directly.
class ToolMessageWindows : public DialogTest {
protected:
    TPostRecorder Posts;
};

TEST_F(ToolMessageWindows, FontSizeButtonsPostTheirNumberAndTheLockBox) {
    for (const int Key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The script has to be queued before ShowDialog_AdjustFontSize, which returns only once
        // the dialog has closed.
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(AdjustFontSize_Form(), &D.Dialog());
            EXPECT_EQ(D.Text(QStringLiteral("lblNoteSize")),
                      QString::asprintf("音符大小：%.2f", double(DocOptions().Param_MainDigit.Height)));
            EXPECT_TRUE(D.Text(QStringLiteral("lblLyricSize")).startsWith(QStringLiteral("歌词大小：")));
            EXPECT_TRUE(D.Text(QStringLiteral("lblTitleSize")).startsWith(QStringLiteral("标题大小：")));
            const char *const Buttons[] = {"sbtnNoteSizeIncrease",  "sbtnNoteSizeDecrease",
                                           "sbtnLyricSizeIncrease", "sbtnLyricSizeDecrease",
                                           "sbtnTitleSizeIncrease", "sbtnTitleSizeDecrease"};
            for (const char *B : Buttons)
                D.Click(QLatin1String(B));
            D.SetChecked(QStringLiteral("cbLockNotePos"), true);
            // Second click on this button, now with the lock box ticked: the same WParam 1 comes
            // back with LParam 1 instead of 0.
            D.Click(QStringLiteral("sbtnNoteSizeDecrease"));
            D.SetChecked(QStringLiteral("cbSemiTransparent"), true);
            // Qt keeps the opacity in 8 bits, so 0.5 reads back as 127/255, about 0.498; hence the
            // tolerance.
            EXPECT_NEAR(D.Dialog().windowOpacity(), 0.5, 0.01);
            D.PressKey(Key);
            EXPECT_EQ(D.Result(), mrOK);
        });
        ShowDialog_AdjustFontSize();
        EXPECT_EQ(AdjustFontSize_Form(), nullptr);
        // Seven posts for seven clicks: the transparency box and the closing key add none. The
        // second pass expects the same list, so Take has to empty the recorder and the lock box
        // has to start unticked again.
        const std::vector<TPosted> Expected = {{1824, 0, 0}, {1824, 1, 0}, {1824, 2, 0}, {1824, 3, 0},
                                               {1824, 4, 0}, {1824, 5, 0}, {1824, 1, 1}};
        EXPECT_EQ(Posts.Take(), Expected) << Key;
    }
}

TEST_F(ToolMessageWindows, KeyboardKeysPostTheirTagWithTheTickedModifiersOnce) {
    TVek5FormVirtualKB KB;
    EXPECT_EQ(KB.windowTitle(), QStringLiteral("虚拟键盘"));
    for (int32_t Tag = 0; Tag < VirtualKB_KeyCount; ++Tag)
        EXPECT_FALSE(KB.KeyButtons[size_t(Tag)]->text().isEmpty()) << Tag;
    EXPECT_EQ(KB.KeyButtons[34]->text(), QStringLiteral("A"));
    KB.cbShift->setChecked(true);
    KB.cbCtrl->setChecked(true);
    KB.KeyButtons[34]->click();
    // Checked before the next key, since a box left ticked would leak into its LParam.
    EXPECT_FALSE(KB.cbShift->isChecked() || KB.cbCtrl->isChecked() || KB.cbAlt->isChecked());
    KB.cbAlt->setChecked(true);
    KB.KeyButtons[66]->click();
    KB.KeyButtons[0]->click();
    // The LParam is a sum of Shift 1, Alt 2 and Ctrl 4: Shift with Ctrl gives 5, Alt alone 2, and
    // the last key, pressed with nothing ticked, 0.
    const std::vector<TPosted> Expected = {{1924, 34, 5}, {1924, 66, 2}, {1924, 0, 0}};
    EXPECT_EQ(Posts.Take(), Expected);
}

TEST_F(ToolMessageWindows, SpacingWindowPostsItsButtonsAndHandsOnItsKeys) {
    TVek4FormAdjustAWFloatWindow W;
    // The order of this list matters: each button's position, 0 to 4, is the WParam expected
    // below.
    for (QToolButton *B :
         {W.sbtnAWDecrease, W.sbtnAWIncrease, W.sbtnMeasureDecrease, W.sbtnMeasureIncrease, W.sbtnClose})
        B->click();
    QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::ShiftModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&W, &Space);
    QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&W, &Esc);
    EXPECT_TRUE(Space.isAccepted());
    const std::vector<TPosted> Expected = {{1324, 0, 0},        {1324, 1, 0}, {1324, 2, 0},
                                           {1324, 3, 0},        {1324, 4, 0}, {1325, VK_SPACE, 1},
                                           {1325, VK_ESCAPE, 0}};
    EXPECT_EQ(Posts.Take(), Expected);
    // Neither the close button nor Esc ends the window by itself; both are merely posted.
    EXPECT_EQ(W.ModalResult(), mrNone);
}
