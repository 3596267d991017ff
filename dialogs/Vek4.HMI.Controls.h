#pragma once
// The control kit of the dialogs. Every control carries the name its dialog gives it as its objectName, so
// tests and the dialog driver find it by that name. Value setters that a dialog uses while filling itself are
// silent (no change callback fires); the callbacks fire for what a user does.
//
//   TVek4HMILabeledEdit   a line edit with its caption label beside it
//   TVek4HMIUpDown        a pair of arrow buttons that step a value in the direction clicked
//   TVek4HMIColorBox      "Auto", the 16 standard and 4 extended colours, optionally a custom entry
//   TVek4HMIButtonedEdit  a line edit with a button that drops down a menu
//   TVek4HMIRadioGroup    a titled group of radio buttons laid out in columns
//   TVek4HMIImage         a preview picture: a 96-dpi bitmap as large as the control
// and the plain spin edit, check box, combo box, memo and push button, made by the HMI_Create* functions.

#include "MyUtils.GDIPlus.Types.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QGridLayout;

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

// ---------------------------------------------------------------------------------------------------

class TVek4HMILabeledEdit : public QLineEdit {
public:
    // The label is made beside the edit, with the same parent; it is enabled and shown with the edit.
    TVek4HMILabeledEdit(QWidget *AParent, const QString &AName, const QString &ACaption);
    ~TVek4HMILabeledEdit() override;
    QLabel *EditLabel() const { return FLabel; }

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    QPointer<QLabel> FLabel;
};

// ---------------------------------------------------------------------------------------------------

class TVek4HMIUpDown : public QWidget {
public:
    // Vertical: up and down arrows; horizontal: right ("up", the next value) and left.
    TVek4HMIUpDown(QWidget *AParent, const QString &AName, Qt::Orientation AOrientation = Qt::Vertical);
    // Called with the direction of every click.
    std::function<void(bool bUp)> OnClick;
    // As a click on one arrow.
    void Click(bool bUp);
    QToolButton *UpButton() const { return FUp; }
    QToolButton *DownButton() const { return FDown; }

private:
    QToolButton *FUp = nullptr;
    QToolButton *FDown = nullptr;
};

// How an up-down step meets the bounds of its value.
enum TVek4HMIUpDownRange : uint8_t {
    hurClamp,          // a result outside the bounds becomes the bound
    hurKeepWhenOutside // a result outside the bounds is not taken; the value stays
};
// Steps the number in AEdit by AStep (subtracts it unless bUp) and writes it with ADecimals, silently. The
// bounds are compared with a tolerance of 0.01, so that a value reached by adding steps of a binary
// fraction is not refused for its rounding. Nothing, and False, when the text is no number or the value
// stays.
bool HMI_UpDown_Adjust(QLineEdit *AEdit, int32_t ADecimals, double AStep, bool bUp, double AMin, double AMax,
                       TVek4HMIUpDownRange ARange = hurClamp);
// The number in the edit's text (blanks around it allowed), or ADefault when it holds no finite number.
double HMI_EditNumberOr(const QLineEdit *AEdit, double ADefault);
// A labelled edit in one grid row: its label in column 0, the edit in 1, AExtra (an up-down) in 2.
void HMI_AddEditRow(QGridLayout *AGrid, int ARow, TVek4HMILabeledEdit *AEdit, QWidget *AExtra = nullptr);

// ---------------------------------------------------------------------------------------------------

class TVek4HMIColorBox : public QComboBox {
public:
    struct TNamedColor {
        const char *Name;
        TGPColor Color; // opaque ARGB
    };
    // Black to White, then Money Green, Sky Blue, Cream, Medium Gray.
    static const std::vector<TNamedColor> &StandardAndExtendedColors();

    // "Auto" first unless bWithAuto; the custom entry last with bWithCustom.
    TVek4HMIColorBox(QWidget *AParent, const QString &AName, bool bWithAuto = true, bool bWithCustom = false);

    // Selects "Auto" for bAutoColor, else the first listed colour with the same red, green and blue. A colour
    // that is none of them is shown as one more entry with its hex value and kept as it is. Silent.
    void SetColor(TGPColor AColor, bool bAutoColor);
    // "Auto" (and no entry) gives bAutoColor with the plain-mode foreground colour of the application
    // options; a listed colour gives itself, opaque; the extra entry gives the colour it was made from.
    void GetColor(TGPColor &AColor, bool &bAutoColor) const;
    // Selects the colour as if the user had picked it (the change callback fires).
    void PickColor(TGPColor AColor);
    std::function<void()> OnChange;
    // The entry that opens the colour picker.
    bool IsCustomEntry(int32_t AIndex) const;
    // The colour "Auto" stands for.
    static TGPColor AutoColor();

private:
    int32_t ExtraIndex() const;
    void SetExtraColor(TGPColor AColor);
    void OnActivated(int AIndex);
    bool FbWithAuto;
    bool FbWithCustom;
    int32_t FLastIndex = -1;
};

// ---------------------------------------------------------------------------------------------------

class TVek4HMIButtonedEdit : public QLineEdit {
public:
    // The menu's items are the captions; "---" is a separator.
    TVek4HMIButtonedEdit(QWidget *AParent, const QString &AName, const QStringList &AMenuItems = {});
    void SetMenuItems(const QStringList &AMenuItems);
    // A chosen item; unset, the item's caption becomes the text (as typed: the change fires).
    std::function<void(int32_t AIndex, const QString &ACaption)> OnMenuItem;
    // As a choice of the menu's item AIndex (separators not counted).
    void ChooseMenuItem(int32_t AIndex);
    QMenu *Menu() const { return FMenu; }
    void PopupMenu();

private:
    QMenu *FMenu = nullptr;
    QStringList FItems;
};

// ---------------------------------------------------------------------------------------------------

class TVek4HMIRadioGroup : public QGroupBox {
public:
    // Items fill the columns from top to bottom, then left to right.
    TVek4HMIRadioGroup(QWidget *AParent, const QString &AName, const QString &ACaption,
                       const QStringList &AItems, int32_t AColumns = 1);
    int32_t Count() const { return int32_t(FButtons.size()); }
    // -1 when none is chosen.
    int32_t ItemIndex() const;
    // Silent; -1 (or an index out of range) chooses none.
    void SetItemIndex(int32_t AIndex);
    // As a click on item AIndex (the callback fires).
    void ClickItem(int32_t AIndex);
    QRadioButton *Button(int32_t AIndex) const;
    std::function<void()> OnClick;

private:
    QButtonGroup *FGroup = nullptr;
    std::vector<QRadioButton *> FButtons;
};

// ---------------------------------------------------------------------------------------------------

class TVek4HMIImage : public QWidget {
public:
    TVek4HMIImage(QWidget *AParent, const QString &AName, QSize ASize);
    // The picture's bitmap, as large as the control; draw into it and call update().
    QImage &Bitmap() { return FBitmap; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QImage FBitmap;
};

// ---------------------------------------------------------------------------------------------------
// The plain controls, named and parented

QSpinBox *HMI_CreateSpinEdit(QWidget *AParent, const QString &AName, int32_t AMin, int32_t AMax);
QCheckBox *HMI_CreateCheckBox(QWidget *AParent, const QString &AName, const QString &ACaption);
QComboBox *HMI_CreateComboBox(QWidget *AParent, const QString &AName, const QStringList &AItems);
QPlainTextEdit *HMI_CreateMemo(QWidget *AParent, const QString &AName);
QPushButton *HMI_CreateButton(QWidget *AParent, const QString &AName, const QString &ACaption);
QLabel *HMI_CreateLabel(QWidget *AParent, const QString &ACaption);
