#pragma once
// Drives a filled dialog without a user and without a screen: sets controls by their names as a user
// would (their change events fire, so previews and enabling rules run), sends keys through the dialog's
// own key handling, presses its buttons, and keeps the messages it shows instead of showing them.
//
// Tests drive a dialog they made; HMI_ScriptNextDialog hands a driver to a script in place of the modal
// loop of the next dialog shown, so the ShowDialog_ routines run whole.

#include "MyUtils.GDIPlus.Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;
class TVek4ModalDialog;

class TVek4DialogDriver {
public:
    explicit TVek4DialogDriver(TVek4ModalDialog &ADialog);
    ~TVek4DialogDriver();
    TVek4DialogDriver(const TVek4DialogDriver &) = delete;
    TVek4DialogDriver &operator=(const TVek4DialogDriver &) = delete;

    TVek4ModalDialog &Dialog() { return FDialog; }
    // The control of that name, or nullptr.
    QWidget *Control(const QString &AName) const;

    // ---- Controls; False when no control of a fitting kind has the name
    // Line edits (labelled and buttoned ones too), memos and editable combo boxes.
    bool SetText(const QString &AName, const QString &AText);
    // Check boxes and radio buttons.
    bool SetChecked(const QString &AName, bool bChecked);
    // Combo boxes, colour boxes (not their custom entry: SetColor) and radio groups; -1 chooses none.
    bool SetIndex(const QString &AName, int32_t AIndex);
    // Spin edits.
    bool SetValue(const QString &AName, int32_t AValue);
    // A colour box's colour as if picked (a colour that is not listed becomes its extra entry).
    bool SetColor(const QString &AName, TGPColor AColor);
    // One click on an up-down's arrow.
    bool ClickUpDown(const QString &AName, bool bUp);
    // Item AIndex of a buttoned edit's menu.
    bool ChooseMenuItem(const QString &AName, int32_t AIndex);

    // What a control shows: a text, the chosen index (-1 for none) or the checked state; empty text, -1 and
    // false for no such control.
    QString Text(const QString &AName) const;
    int32_t Index(const QString &AName) const;
    bool Checked(const QString &AName) const;
    bool Enabled(const QString &AName) const;

    // ---- Keys and buttons
    // A key press through the dialog's key handling, aimed at the named control (or the dialog's focused
    // control, or the dialog): the shortcut override first, then the press.
    void PressKey(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier, const QString &ATarget = {});
    // Clicks; a disabled button does nothing.
    void PressOK();
    void PressCancel();
    void PressRemove();
    bool Click(const QString &AButtonName);

    // ---- What happened
    // 0 while the dialog is open.
    int32_t Result() const;
    bool IsOpen() const { return Result() == 0; }
    const QStringList &Messages() const { return FMessages; }

private:
    TVek4ModalDialog &FDialog;
    QStringList FMessages;
};
