/*
 * Operates a dialog from code by finding each control by its object name, casting it to a kind the
 * call can handle and acting through the widget's own setters, clicks or key events, so the
 * dialog's connected handlers run. A name that is missing or fits no suitable kind yields false,
 * an empty text or -1. While the driver lives, its message list sits on the record stack that the
 * dialog's ShowMessage and AskYesNo write to. The dialog is held by reference and must outlive the
 * driver.
 */
#include "Vek4.HMI.DialogDriver.h"

#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

TVek4DialogDriver::TVek4DialogDriver(TVek4ModalDialog &ADialog) : FDialog(ADialog) {
    // The stack keeps the address of this member, which is why the driver cannot be copied. With
    // nested drivers the innermost one receives the texts.
    HMI_PushMessageRecord(&FMessages);
}

TVek4DialogDriver::~TVek4DialogDriver() {
    // Runs before FMessages is destroyed, so the stack is not left with a dangling pointer.
    HMI_PopMessageRecord(&FMessages);
}

QWidget *TVek4DialogDriver::Control(const QString &AName) const {
    return FDialog.findChild<QWidget *>(AName);
}

bool TVek4DialogDriver::SetText(const QString &AName, const QString &AText) {
    QWidget *w = Control(AName);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(AText);
        return true;
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        memo->setPlainText(AText);
        return true;
    }
    // A combo box that is not editable falls through to false; its entry is chosen with SetIndex.
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable()) {
        combo->setEditText(AText);
        return true;
    }
    return false;
}

bool TVek4DialogDriver::SetChecked(const QString &AName, bool bChecked) {
    auto *button = qobject_cast<QAbstractButton *>(Control(AName));
    // An ordinary push button is refused here; Click is the call for it.
    if (!button || !button->isCheckable()) return false;
    if (button->isChecked() != bChecked) {
        // A click, as the user's: its handlers run; a radio button is unchecked directly.
        if (bChecked || !button->autoExclusive())
            button->click();
        else
            button->setChecked(false);
    }
    // True says that a checkable button has the name. A button already in the wanted state got no
    // click, so its handlers did not run.
    return true;
}

bool TVek4DialogDriver::SetIndex(const QString &AName, int32_t AIndex) {
    QWidget *w = Control(AName);
    if (auto *group = dynamic_cast<TVek4HMIRadioGroup *>(w)) {
        // Any index outside the items clears the choice, not only -1: with three items 0 to 2 are
        // clicked, while 3 and -1 both clear. OnClick is then called by hand so that clearing
        // reaches the dialog too.
        if (AIndex >= 0 && AIndex < group->Count()) {
            group->ClickItem(AIndex);
        } else {
            group->SetItemIndex(-1);
            if (group->OnClick) group->OnClick();
        }
        return true;
    }
    // The custom entry of a colour box opens a picker that waits for a user: SetColor stands for it.
    if (auto *box = dynamic_cast<TVek4HMIColorBox *>(w); box && box->IsCustomEntry(AIndex)) return false;
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(AIndex);
        // The user's choice also arrives as an activation, which colour boxes listen to.
        if (AIndex >= 0) emit combo->activated(AIndex);
        return true;
    }
    return false;
}

bool TVek4DialogDriver::SetValue(const QString &AName, int32_t AValue) {
    auto *spin = qobject_cast<QSpinBox *>(Control(AName));
    if (!spin) return false;
    // The spin box clamps to its own range and the call still returns true: 500 with a maximum of
    // 100 becomes 100.
    spin->setValue(AValue);
    return true;
}

bool TVek4DialogDriver::SetColor(const QString &AName, TGPColor AColor) {
    auto *box = dynamic_cast<TVek4HMIColorBox *>(Control(AName));
    if (!box) return false;
    box->PickColor(AColor);
    return true;
}

bool TVek4DialogDriver::ClickUpDown(const QString &AName, bool bUp) {
    auto *updown = dynamic_cast<TVek4HMIUpDown *>(Control(AName));
    if (!updown) return false;
    updown->Click(bUp);
    return true;
}

bool TVek4DialogDriver::ChooseMenuItem(const QString &AName, int32_t AIndex) {
    auto *edit = dynamic_cast<TVek4HMIButtonedEdit *>(Control(AName));
    if (!edit) return false;
    edit->ChooseMenuItem(AIndex);
    return true;
}

QString TVek4DialogDriver::Text(const QString &AName) const {
    QWidget *w = Control(AName);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) return memo->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(w)) return combo->currentText();
    // This text includes the spin box's prefix and suffix, so it can hold more than the number.
    if (auto *spin = qobject_cast<QSpinBox *>(w)) return spin->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) return button->text();
    return QString();
}

int32_t TVek4DialogDriver::Index(const QString &AName) const {
    QWidget *w = Control(AName);
    if (auto *group = dynamic_cast<TVek4HMIRadioGroup *>(w)) return group->ItemIndex();
    if (auto *combo = qobject_cast<QComboBox *>(w)) return combo->currentIndex();
    return -1;
}

bool TVek4DialogDriver::Checked(const QString &AName) const {
    auto *button = qobject_cast<QAbstractButton *>(Control(AName));
    return button && button->isChecked();
}

bool TVek4DialogDriver::Enabled(const QString &AName) const {
    QWidget *w = Control(AName);
    // Also false when a parent of the control is disabled.
    return w && w->isEnabled();
}

void TVek4DialogDriver::PressKey(int AKey, Qt::KeyboardModifiers AModifiers, const QString &ATarget) {
    // focusWidget() also works while the window is not active. A name that matches nothing ends at
    // the dialog itself, as does a dialog without focus.
    QWidget *target = ATarget.isEmpty() ? FDialog.focusWidget() : Control(ATarget);
    if (!target) target = &FDialog;
    // Printable keys carry their code as text: Qt::Key_5 is 0x35 and gives "5". Letter codes are
    // the capitals, so Qt::Key_A gives "A" even without Shift. With Ctrl these keys carry no text.
    QString text;
    if (AKey == Qt::Key_Return || AKey == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (AKey == Qt::Key_Escape)
        text = QString(QChar(0x1B));
    else if (AKey >= 0x20 && AKey < 0x7F && !(AModifiers & Qt::ControlModifier))
        text = QString(QChar(AKey));
    // As the toolkit delivers a key: the override first (ignored unless someone takes it), then the press.
    QKeyEvent override(QEvent::ShortcutOverride, AKey, AModifiers, text);
    override.ignore();
    // sendEvent is synchronous and passes the application's event filters, so the dialog's
    // eventFilter sees the key before the target does.
    QCoreApplication::sendEvent(target, &override);
    QKeyEvent press(QEvent::KeyPress, AKey, AModifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed the dialog, as Enter does when the check passes; the release is
    // then dropped.
    if (!IsOpen()) return;
    QKeyEvent release(QEvent::KeyRelease, AKey, AModifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

bool TVek4DialogDriver::Click(const QString &AButtonName) {
    auto *button = qobject_cast<QAbstractButton *>(Control(AButtonName));
    if (!button) return false;
    button->click();
    return true;
}

// The click's handlers finish before this returns, so Result() can be read at once: 1 when the
// check passed, still 0 when it refused.
void TVek4DialogDriver::PressOK() {
    Click(QStringLiteral("btnOK"));
}

void TVek4DialogDriver::PressCancel() {
    Click(QStringLiteral("btnCancel"));
}

// Without a btnRemove, as when CreateButtons got bRemove false, nothing happens and Result() stays
// as it was.
void TVek4DialogDriver::PressRemove() {
    Click(QStringLiteral("btnRemove"));
}

int32_t TVek4DialogDriver::Result() const {
    return FDialog.ModalResult();
}
