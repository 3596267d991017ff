// The entry of every dialog, shown on the demonstration form through HMI_RunDialog as a command opens a
// dialog: what Enter, Esc, the buttons, the dialog's own keys and the check do to the result, the record
// and the messages. Each case scripts the user; the record starts at its defaults with the edit type given.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "DemoControlsForTests.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace {

using TInfo = TrecVek4FormInfo_DemoControls;

// One row plays one dialog from opening to result. Expect edits a copy of the starting record, so
// a row names just the fields it expects to change, and the comparison still covers the whole
// record.
struct TEntryCase {
    const char *Name;
    TVek4SymbolEditType EditType;
    std::function<void(TVek4DialogDriver &)> Script;
    // The answer wanted from ShowDialog_DemoControls. When it is false Expect is not run, and the
    // record must come back exactly as it went in.
    bool bConfirmed;
    // The record expected afterwards, from the record before.
    std::function<void(TInfo &)> Expect;
    QStringList Messages;
};

class ModalDialogEntry : public DialogTest {};

TEST_F(ModalDialogEntry, EnterEscButtonsAndChecks) {
    const QString invalid = QStringLiteral("存在非法数值！");
    const TEntryCase cases[] = {
        {"Enter is OK and reads the controls back",
         setAdd,
         [](TVek4DialogDriver &D) {
             D.SetText("ledOffsetX", "2.5");
             D.PressKey(Qt::Key_Return, Qt::NoModifier, "ledOffsetX");
         },
         true,
         [](TInfo &I) { I.OffsetX = 2.5f; },
         {}},
        {"keypad Enter is OK too",
         setAdd,
         [](TVek4DialogDriver &D) { D.PressKey(Qt::Key_Enter, Qt::KeypadModifier); },
         true,
         [](TInfo &) {},
         {}},
        {"Enter with a failing check keeps the dialog open",
         setAdd,
         [](TVek4DialogDriver &D) {
             // A failed check must leave the same dialog usable: the corrected text is accepted by
             // the second Enter, and the single expected message shows that this second check
             // added none.
             D.SetText("ledOffsetX", "abc");
             D.PressKey(Qt::Key_Return, Qt::NoModifier, "ledOffsetX");
             EXPECT_TRUE(D.IsOpen());
             D.SetText("ledOffsetX", "1");
             D.PressKey(Qt::Key_Return, Qt::NoModifier, "ledOffsetX");
         },
         true,
         [](TInfo &I) { I.OffsetX = 1; },
         {invalid}},
        {"an empty number is no number",
         setAdd,
         [](TVek4DialogDriver &D) {
             D.SetText("ledScale", "");
             D.PressOK();
             EXPECT_TRUE(D.IsOpen());
             D.PressCancel();
         },
         false,
         [](TInfo &) {},
         {invalid}},
        {"the dialog's own rule is tested first",
         setAdd,
         [](TVek4DialogDriver &D) {
             // Both edits are wrong, the first with a lone space, which counts as empty. One
             // message is expected, not two, so the bad number goes unreported once the dialog's
             // own rule has failed.
             D.SetText("ledABCText", " ");
             D.SetText("ledOffsetX", "abc");
             D.PressOK();
             D.PressCancel();
         },
         false,
         [](TInfo &) {},
         {QStringLiteral("ABC代码不能为空！")}},
        {"Esc cancels and leaves the record as it was",
         setChange,
         [](TVek4DialogDriver &D) {
             D.SetText("ledOffsetX", "7");
             D.SetChecked("cbFrame", true);
             D.PressKey(Qt::Key_Escape, Qt::NoModifier, "ledOffsetX");
         },
         false,
         [](TInfo &) {},
         {}},
        {"delete is disabled when adding",
         setAdd,
         [](TVek4DialogDriver &D) {
             EXPECT_FALSE(D.Enabled("btnRemove"));
             D.PressRemove();
             EXPECT_TRUE(D.IsOpen());
             D.PressCancel();
         },
         false,
         [](TInfo &) {},
         {}},
        {"delete confirms with setRemove and no check",
         setChange,
         [](TVek4DialogDriver &D) {
             // The abc would make OK fail. Remove must close without a message, and EditType is
             // the one field allowed to differ, so nothing typed may reach the record.
             D.SetText("ledOffsetX", "abc");
             D.PressRemove();
         },
         true,
         [](TInfo &I) { I.EditType = setRemove; },
         {}},
        {"a disabled edit holding abc passes the check",
         setAdd,
         [](TVek4DialogDriver &D) {
             D.Control("ledScale")->setEnabled(false);
             D.SetText("ledScale", "abc");
             D.PressOK();
         },
         true,
         [](TInfo &I) { I.Scale = 1; },
         {}}, // the text reads as its fallback
        {"the dialog sees Enter before a memo",
         setAdd,
         [](TVek4DialogDriver &D) { D.PressKey(Qt::Key_Return, Qt::NoModifier, "memRemark"); },
         true,
         [](TInfo &) {},
         {}},
        {"a dialog that asks for Ctrl+Enter leaves Enter to the memo",
         setAdd,
         [](TVek4DialogDriver &D) {
             D.Dialog().SetOKNeedsCtrlEnter(true);
             // The new line has to land after the present text, because the expected record has
             // the break appended to Remark.
             qobject_cast<QPlainTextEdit *>(D.Control("memRemark"))->moveCursor(QTextCursor::End);
             D.PressKey(Qt::Key_Return, Qt::NoModifier, "memRemark");
             EXPECT_TRUE(D.IsOpen());
             // One break is in the default remark already, so the typed one makes two.
             EXPECT_EQ(D.Text("memRemark").count(u'\n'), 2); // the memo took a new line
             // Ctrl+Enter takes the place of Enter as OK. The record keeps a line break as the two
             // characters backslash and n, while the memo holds a real one, hence the escaped form
             // in the expected Remark.
             D.PressKey(Qt::Key_Return, Qt::ControlModifier, "memRemark");
         },
         true,
         [](TInfo &I) { I.Remark += QStringLiteral("\\n"); },
         {}},
        {"a key of the dialog's own table",
         setAdd,
         [](TVek4DialogDriver &D) {
             D.Dialog().AddKey(Qt::Key_F2, Qt::NoModifier, [&D] { D.Dialog().CloseWith(mrOther); });
             D.PressKey(Qt::Key_F2, Qt::ShiftModifier); // modifiers must match
             EXPECT_TRUE(D.IsOpen());
             D.PressKey(Qt::Key_F2);
             EXPECT_EQ(D.Result(), mrOther);
         },
         false,
         [](TInfo &) {},
         {}}, // a result of 123 confirms only where the dialog reads it
        {"a script that leaves the dialog open cancels it",
         setChange,
         [](TVek4DialogDriver &D) { D.SetText("ledOffsetX", "3"); },
         false,
         [](TInfo &) {},
         {}},
    };
    for (const TEntryCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TInfo info;
        info.EditType = c.EditType;
        // Copied after EditType is set, so a row whose Expect does nothing still compares against
        // the right edit type.
        TInfo expected = info;
        if (c.bConfirmed) c.Expect(expected);
        QStringList messages;
        // Registered before the call below, which returns only once the dialog has closed. The
        // messages are copied inside the script, where the driver is at hand.
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            c.Script(D);
            messages = D.Messages();
        });
        EXPECT_EQ(ShowDialog_DemoControls(info), c.bConfirmed);
        EXPECT_EQ(info, expected);
        EXPECT_EQ(messages, c.Messages);
    }
}

TEST_F(ModalDialogEntry, CaptionsFollowTheEditType) {
    // The first element spells out std::pair so that the list's type can be deduced; the second is
    // then converted to it.
    for (const auto &[type, caption] : {std::pair{setAdd, "添加示范"}, {setChange, "修改示范"}}) {
        TInfo info;
        info.EditType = type;
        // Before C++20 a lambda cannot capture a structured binding, so caption is passed through
        // an initializer.
        HMI_ScriptNextDialog([&, caption = caption](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Dialog().windowTitle(), QString::fromUtf8(caption));
            D.PressCancel();
        });
        EXPECT_FALSE(ShowDialog_DemoControls(info));
    }
}

TEST_F(ModalDialogEntry, ShortcutOverridesOfTheDialogsKeysAreTakenBeforeTheControl) {
    TVek4FormDemoControls dialog;
    HMI_FillDialog(dialog, TInfo());
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("ledOffsetX"));
    ASSERT_NE(edit, nullptr);
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_F5)}) {
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
        // Starting from ignored, an accepted event afterwards can only mean that something on its
        // way took it.
        override.ignore();
        QCoreApplication::sendEvent(edit, &override);
        // Taken, so no shortcut of another window fires; the key then arrives as a press.
        EXPECT_TRUE(override.isAccepted()) << key;
        // Claiming the key is not acting on it: Esc and Return would close the dialog as presses,
        // but must leave the result at mrNone here.
        EXPECT_EQ(dialog.ModalResult(), mrNone);
    }
    // A key the dialog leaves alone stays the control's.
    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_F8, Qt::NoModifier);
    other.ignore();
    QCoreApplication::sendEvent(edit, &other);
    EXPECT_FALSE(other.isAccepted());
}

} // namespace
