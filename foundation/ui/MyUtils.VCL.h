#pragma once
// Helpers for widgets, menus and plain painters. The silent setters put a value into a control with its
// signals blocked for the moment, so code that fills a dialog raises no change events; all of them do nothing
// for a null control.

#include "MyUtils.VCL.Stream.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace TKtMyUtilsVCL {

void ButtonedEdit_SetText(QLineEdit *AEdit, const QString &AText);
void LabeledEdit_SetText(QLineEdit *AEdit, const QString &AText);
void Memo_SetText(QPlainTextEdit *AMemo, const QString &AText);
void PageControl_SetActiveIndex(QTabWidget *APageControl, int AIndex);
void RadioButton_SetChecked(QAbstractButton *AButton, bool bChecked);
void CheckBox_SetChecked(QAbstractButton *ACheckBox, bool bChecked);
// Checks the button whose id is AIndex; -1 (or an unknown id) unchecks them all.
void RadioGroup_SetItemIndex(QButtonGroup *AGroup, int AIndex);
void ComboBox_SetItemIndex(QComboBox *AComboBox, int AIndex);
void ComboBox_SetText(QComboBox *AComboBox, const QString &AText);
void SpinEdit_SetValue(QSpinBox *ASpinEdit, int AValue);
void Trackbar_SetPos(QSlider *ATrackbar, int APos);

// Values as "%.Nf" texts ("." as the separator), set silently.
void LabeledEdit_SetValue(QLineEdit *AEdit, int FracDigitCount, float Value);
void Label_SetValue(QLabel *ALabel, int FracDigitCount, float Value);
// The text read as a number; DefaultValue when it does not read or there is no control.
float LabeledEdit_GetValue_Single(const QLineEdit *AEdit, float DefaultValue);
float Label_GetValue_Single(const QLabel *ALabel, float DefaultValue);
void LabeledEdit_AdjustValue(QLineEdit *AEdit, int FracDigitCount, float MaxValue, float MinValue, bool bDec,
                             float Delta);
void Label_AdjustValue(QLabel *ALabel, int FracDigitCount, float Delta);
void Label_SetText(QLabel *ALabel, const QString &AText);

// Inserts AText at the start of the selection (at the caret when nothing is selected) and puts the caret
// after it; a selection is not replaced.
void Edit_InsertText(QLineEdit *AEdit, const QString &AText);
// The form's focused line edit, or null.
QLineEdit *GetActiveEdit(QWidget *AForm);
bool InsertTextToCaret_OfActiveEdit(QWidget *AForm, const QString &AText);
QString ListBox_GetText(const QListWidget *AListBox);
void ListBox_AddHorzScrollBar(QListWidget *AListBox);
QString Memo_GetSelectionText(const QPlainTextEdit *AMemo);
// Stops repainting the control; unlocking repaints it with all its children.
void LockControl(QWidget *AControl, bool bLock);

using TKtMenuClick = std::function<void(QAction *)>;
// An item with a caption, a tag (the action's data) and a click handler.
QAction *AddMenuItem(QMenu *AMenu, const QString &ACaption, int ATag, const TKtMenuClick &AOnClick);
QAction *AddMenuItem_Seperator(QMenu *AMenu);
void InsertMenuItemToStart(QMenu *AMenu, const QString &ACaption);
// A new action with the caption, shortcut, check state, enabled state, help text, name and tag of ASrc; it
// triggers ASrc when clicked.
QAction *CloneMenuItem(QAction *ASrc, QObject *AParent);
void AddMenu_MenuToMenu(QMenu *ADest, const QMenu *ASrc);
void AddMenu_MenuToMenuItem(QMenu *ADest, const QMenu *ASrc);
// An item without a submenu is cloned as one item; otherwise its submenu's items with two further levels.
void AddMenu_MenuItemToMenu(QMenu *ADest, QAction *ASrc);
// A new popup menu (the caller owns it) of the item's submenu; null for no item.
QMenu *CreatePopupMenuFromMenuSubItems(QAction *AItem);
// A new popup menu with one item per caption, tagged with its index; "---" is a separator.
QMenu *CreateMenuFromStrings(const QStringList &ACaptions, const TKtMenuClick &AOnClick);
QMenu *CreateMenuFromStringArray(const std::vector<QString> &ACaptions, const TKtMenuClick &AOnClick);
// Opens AMenu below the control: at an edit's bottom-right corner, at a button's bottom-left corner.
void PopupMenu_ButtonedEdit(QWidget *ASender, QMenu *AMenu);
void PopupMenu_SpeedButton(QWidget *ASender, QMenu *AMenu);

void Canvas_Clear(QPainter *ACanvas, const QColor &AColor);
void Canvas_FillRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColor);
void Canvas_DrawRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColor);
void Canvas_DrawDashedRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColor);
void Canvas_DrawLine(QPainter *ACanvas, const QColor &AColor, QPoint Pt2, QPoint Pt1);
void Canvas_DrawDashLine(QPainter *ACanvas, const QColor &AColor, QPoint Pt2, QPoint Pt1);
// A white dotted square of side ASize centred on APt, drawn so that drawing it twice removes it (raster
// targets only).
void Canvas_DrawPointIndicator(QPainter *ACanvas, QPoint APt, int ASize);

QPixmap CopyFormImage2(QWidget *AForm);
bool CopyFormImageToBmpFile(QWidget *AForm, const QString &AFileName);

} // namespace TKtMyUtilsVCL
