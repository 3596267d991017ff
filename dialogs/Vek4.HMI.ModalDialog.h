#pragma once
// Every modal dialog and the one way it is shown.
//
// HMI_RunDialog<TForm>(AInfo) is the entry of every dialog: it makes the form without an owner (the main
// window, when given, only centres it), hands it the record's edit type and any extra inputs, fills it from
// the record with the signals of every control blocked, draws the first preview, shows it modally and, only
// when the result is 1, reads the controls back into the record. The form lives inside that call alone.
//
// The dialog sees every key before the control that has the focus (shortcut overrides included): Enter is
// OK with its check (Ctrl+Enter in dialogs whose texts take several lines), Esc is Cancel, and each dialog
// may bind further keys. OK runs Check = Check_Main (the dialog's own rule) and Check_Others (every enabled
// numeric edit holds a number, else "存在非法数值！"); the dialog stays open when it fails. "删除" closes
// with result 1 and the edit type setRemove, unchecked; it is disabled for setAdd. Results are 1 (OK, also
// after "删除"), 2 (Cancel) and 123 (a dialog's second way to confirm).
//
// A test, or a tool without a user, scripts the next dialog shown with HMI_ScriptNextDialog: the script
// gets a driver on the filled dialog in place of the modal loop and closes it; a dialog the script leaves
// open is cancelled. Messages a scripted dialog shows are recorded by the driver instead of shown.

#include "Vek4.Basic.Position.h"

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class TVek4DialogDriver;
class TVek4HMIImage;
class TVek4Symbol;

enum TVek4ModalResult : int32_t { mrNone = 0, mrOK = 1, mrCancel = 2, mrOther = 123 };

class TVek4ModalDialog : public QDialog {
public:
    // Without an owner; the common form set-up applied.
    TVek4ModalDialog();
    ~TVek4ModalDialog() override;

    // ---- Edit type and anchor of symbol and attachment editors
    TVek4SymbolEditType GetEditType() const { return FEditType; }
    // The caption follows (its words by edit type), and "删除" is enabled except for setAdd.
    void SetEditType(TVek4SymbolEditType AEditType);
    void SetEditCaptions(const QString &AAdd, const QString &AChange, const QString &ARemove);
    // The note an attachment hangs on, lent for drawing only; never freed here.
    void SetAnchorSymbol(TVek4Symbol *ASymbol) { FAnchorSymbol = ASymbol; }
    TVek4Symbol *GetAnchorSymbol() const { return FAnchorSymbol; }

    // ---- Buttons
    // "确定" and "取消", with bRemove "删除", with bPreview "预览", named btnOK, btnCancel, btnRemove and
    // btnPreview, right-aligned in the row returned.
    QHBoxLayout *CreateButtons(bool bRemove, bool bPreview);
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnPreview = nullptr;

    // ---- Check
    // Check_Main, then Check_Others; with bShowMessage a failure shows its message.
    virtual bool Check(bool bShowMessage);
    // The dialog's own rule on its main value; shows its own message when asked.
    virtual bool Check_Main(bool bShowMessage) { return true; }
    // Every enabled edit registered as numeric holds a number.
    virtual bool Check_Others();
    void AddNumericEdit(QLineEdit *AEdit);
    // An up-down's click that steps the number in AEdit within AMin..AMax and redraws, and does nothing
    // while an enabled number edit holds no number.
    std::function<void(bool bUp)> CheckedStep(QLineEdit *AEdit, int32_t ADecimals, double AStep, double AMin,
                                              double AMax);
    std::span<QLineEdit *const> NumericEdits() const { return FNumericEdits; }

    // ---- Closing
    // Check(true), then result 1 when it passes.
    void OK();
    // Result 2.
    void Cancel();
    // Edit type setRemove and result 1, without a check.
    void Remove();
    // Closes with any result (123 for a second way to confirm).
    void CloseWith(int32_t AResult);
    // 0 while open (or before it is shown).
    int32_t ModalResult() const { return FModalResult; }

    // ---- Keys (the dialog sees them before its controls)
    // Enter alone then reaches the control (a new line in a memo); Ctrl+Enter is OK.
    void SetOKNeedsCtrlEnter(bool bValue) { FbOKNeedsCtrlEnter = bValue; }
    // A further key of this dialog; AModifiers must match exactly (the keypad flag aside).
    void AddKey(int AKey, Qt::KeyboardModifiers AModifiers, std::function<void()> AAction);

    // ---- Preview
    // Draws the preview from the current controls. A drawing that fails leaves the pictures white and the
    // dialog usable (the guards of the drawing have put every setting back).
    void RedrawPreview();
    bool LastPreviewFailed() const { return FbPreviewFailed; }

    // ---- Showing
    // Runs ASet (the form's SetHMIFromInfo) with the signals of the dialog and every control blocked, applies
    // the edit type and draws the first preview.
    void Fill(const std::function<void()> &ASet);
    // Centres the dialog on AWidget when shown.
    void CentreOn(QWidget *AWidget) { FCentreOn = AWidget; }
    // The modal loop, or the next script when one waits; the result (1, 2, 123).
    int32_t Execute();
    // A message over the dialog, or into the driver's record while one watches.
    void ShowMessage(const QString &AText);
    // A Yes/No question titled ACaption over the dialog; True for Yes. While a driver watches, the text
    // goes into its record and the driver's next answer is taken (No when it gave none).
    bool AskYesNo(const QString &AText, const QString &ACaption);

    void done(int AResult) override;
    void reject() override { Cancel(); }

protected:
    // Draws every preview picture of the dialog from its controls.
    virtual void UpdatePreview() {}
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    struct TKey {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        std::function<void()> Action;
    };
    // The action of a key, or nothing when the dialog leaves the key to its control.
    std::function<void()> ActionOf(const QKeyEvent *AEvent);
    std::vector<TVek4HMIImage *> PreviewImages() const;
    void ApplyEditType();

    TVek4SymbolEditType FEditType = setChange;
    QString FCaptions[3];
    TVek4Symbol *FAnchorSymbol = nullptr;
    std::vector<QLineEdit *> FNumericEdits;
    std::vector<TKey> FKeys;
    bool FbOKNeedsCtrlEnter = false;
    bool FbPreviewFailed = false;
    int32_t FModalResult = mrNone;
    QPointer<QWidget> FCentreOn;
};

// ---------------------------------------------------------------------------------------------------
// Scripts in place of a user

using TVek4DialogScript = std::function<void(TVek4DialogDriver &)>;
// The next dialog shown runs AScript instead of its modal loop; scripts queue, one per dialog.
void HMI_ScriptNextDialog(TVek4DialogScript AScript);
// Scripts that no dialog has taken yet.
int32_t HMI_PendingDialogScripts();
void HMI_ClearDialogScripts();

// Where ShowMessage writes while a driver watches (innermost first); the driver sets and clears it.
void HMI_PushMessageRecord(QStringList *ARecord);
void HMI_PopMessageRecord(QStringList *ARecord);
// The answers that questions of watched dialogs take, first given first taken.
void HMI_AnswerNextQuestion(bool bYes);
void HMI_ClearQuestionAnswers();

// ---------------------------------------------------------------------------------------------------
// The entry of every dialog

// Hands the form the record's edit type (when the record has one) and the extra inputs of APrepare(form),
// then fills it from the record with its signals blocked and draws the first preview.
template <class TForm, class TInfo, class TPrepare = std::nullptr_t>
void HMI_FillDialog(TForm &AForm, const TInfo &AInfo, TPrepare APrepare = nullptr) {
    if constexpr (requires { AInfo.EditType; }) AForm.SetEditType(AInfo.EditType);
    if constexpr (!std::is_same_v<TPrepare, std::nullptr_t>) APrepare(AForm);
    AForm.Fill([&] { AForm.SetHMIFromInfo(AInfo); });
}

// The form filled (HMI_FillDialog), the modal loop, and on 1 its GetInfoFromHMI with the edit type written
// back; True exactly when confirmed. A form with GetInfoFromHMI_OtherResult confirms with 123 too, through
// that routine.
template <class TForm, class TInfo, class TPrepare = std::nullptr_t>
bool HMI_RunDialog(TInfo &AInfo, QWidget *ACentreOn = nullptr, TPrepare APrepare = nullptr) {
    TForm Form;
    Form.CentreOn(ACentreOn);
    HMI_FillDialog(Form, AInfo, APrepare);
    const int32_t Result = Form.Execute();
    if (Result == mrOK) {
        Form.GetInfoFromHMI(AInfo);
        if constexpr (requires { AInfo.EditType; }) AInfo.EditType = Form.GetEditType();
        return true;
    }
    if constexpr (requires { Form.GetInfoFromHMI_OtherResult(AInfo); }) {
        if (Result == mrOther) {
            Form.GetInfoFromHMI_OtherResult(AInfo);
            return true;
        }
    }
    return false;
}
