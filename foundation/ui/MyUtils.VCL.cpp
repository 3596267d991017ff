/*
 * Small helpers that set, read and adjust Qt widgets, build and copy menus, and draw simple shapes
 * with a painter. The setters for input widgets block signals while they write, so a change made
 * by code does not run the handlers meant for the user. Copied menu entries forward their click to
 * the source action, so the source's handlers serve both menus. A null widget, menu or painter is
 * ignored; functions with a result then return a null, empty, default or false value.
 */
#include "MyUtils.VCL.h"

#include "MyUtils.Format.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

namespace TKtMyUtilsVCL {

namespace {

// The blocker puts the former blocking state back when the function ends, so calls may be nested.
// Whatever must follow the new value has to be updated by the caller, since the widget announces
// nothing.
template <class W, class F> void Silently(W *AWidget, F ASet) {
    if (!AWidget) return;
    const QSignalBlocker blocker(AWidget);
    ASet(AWidget);
}

bool ReadFloat(const QString &AText, float &AValue) {
    return TextToFloat(AText, AValue);
}

} // namespace

void ButtonedEdit_SetText(QLineEdit *AEdit, const QString &AText) {
    Silently(AEdit, [&](QLineEdit *e) { e->setText(AText); });
}
void LabeledEdit_SetText(QLineEdit *AEdit, const QString &AText) {
    ButtonedEdit_SetText(AEdit, AText);
}
void Memo_SetText(QPlainTextEdit *AMemo, const QString &AText) {
    Silently(AMemo, [&](QPlainTextEdit *m) { m->setPlainText(AText); });
}
void PageControl_SetActiveIndex(QTabWidget *APageControl, int AIndex) {
    Silently(APageControl, [&](QTabWidget *t) { t->setCurrentIndex(AIndex); });
}
void RadioButton_SetChecked(QAbstractButton *AButton, bool bChecked) {
    Silently(AButton, [&](QAbstractButton *b) { b->setChecked(bChecked); });
}
void CheckBox_SetChecked(QAbstractButton *ACheckBox, bool bChecked) {
    RadioButton_SetChecked(ACheckBox, bChecked);
}

// Checks the button whose id is AIndex and unchecks the others. An index that no button has, such
// as -1, leaves the whole group unchecked.
void RadioGroup_SetItemIndex(QButtonGroup *AGroup, int AIndex) {
    if (!AGroup) return;
    const QSignalBlocker blocker(AGroup);
    const bool exclusive = AGroup->exclusive();
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted for the loop
    // and the former setting put back afterwards.
    AGroup->setExclusive(false);
    for (QAbstractButton *b : AGroup->buttons()) {
        // Each button sends its own toggled signal, which the blocker on the group does not hold
        // back.
        const QSignalBlocker bb(b);
        b->setChecked(AGroup->id(b) == AIndex);
    }
    AGroup->setExclusive(exclusive);
}

void ComboBox_SetItemIndex(QComboBox *AComboBox, int AIndex) {
    Silently(AComboBox, [&](QComboBox *c) { c->setCurrentIndex(AIndex); });
}
void ComboBox_SetText(QComboBox *AComboBox, const QString &AText) {
    Silently(AComboBox, [&](QComboBox *c) {
        // A fixed list can only show one of its items: findText gives -1 for a text that is not in
        // it, and that index clears the selection.
        if (c->isEditable())
            c->setEditText(AText);
        else
            c->setCurrentIndex(c->findText(AText));
    });
}
void SpinEdit_SetValue(QSpinBox *ASpinEdit, int AValue) {
    Silently(ASpinEdit, [&](QSpinBox *s) { s->setValue(AValue); });
}
void Trackbar_SetPos(QSlider *ATrackbar, int APos) {
    Silently(ATrackbar, [&](QSlider *s) { s->setValue(APos); });
}

// The digit count is held to 0 to 9, so -2 writes no decimals and 12 writes nine.
void LabeledEdit_SetValue(QLineEdit *AEdit, int FracDigitCount, float Value) {
    LabeledEdit_SetText(AEdit, FloatToFixedText(Value, std::clamp(FracDigitCount, 0, 9)));
}
void Label_SetValue(QLabel *ALabel, int FracDigitCount, float Value) {
    Label_SetText(ALabel, FloatToFixedText(Value, std::clamp(FracDigitCount, 0, 9)));
}

float LabeledEdit_GetValue_Single(const QLineEdit *AEdit, float DefaultValue) {
    float v = DefaultValue;
    // The default is returned by name when parsing fails, so the result does not depend on what
    // the parser left in v.
    return AEdit && ReadFloat(AEdit->text(), v) ? v : DefaultValue;
}
float Label_GetValue_Single(const QLabel *ALabel, float DefaultValue) {
    float v = DefaultValue;
    return ALabel && ReadFloat(ALabel->text(), v) ? v : DefaultValue;
}

// Steps the number shown in the edit; a text that is no number stays as it is. There is no value
// behind the text, so digits cut off by FracDigitCount are lost to the next step.
void LabeledEdit_AdjustValue(QLineEdit *AEdit, int FracDigitCount, float MaxValue, float MinValue, bool bDec,
                             float Delta) {
    float v = 0;
    if (!AEdit || !ReadFloat(AEdit->text(), v)) return;
    v = bDec ? v - Delta : v + Delta;
    // The upper limit is applied last and wins if the two contradict each other. With 2.5, a Delta
    // of 1 and limits 0 to 3, the sum 3.5 becomes 3.
    v = std::min(MaxValue, std::max(MinValue, v));
    LabeledEdit_SetValue(AEdit, FracDigitCount, v);
}

// Has no limits and no direction flag, unlike LabeledEdit_AdjustValue: a negative Delta counts
// down.
void Label_AdjustValue(QLabel *ALabel, int FracDigitCount, float Delta) {
    float v = 0;
    if (ALabel && ReadFloat(ALabel->text(), v)) Label_SetValue(ALabel, FracDigitCount, v + Delta);
}

void Label_SetText(QLabel *ALabel, const QString &AText) {
    if (ALabel) ALabel->setText(AText);
}

// Inserts before a selection and keeps the selected text: "abcd" with "bc" selected and "X"
// inserted becomes "aXbcd", with the caret after the X. Signals are not blocked here, so
// textChanged handlers run.
void Edit_InsertText(QLineEdit *AEdit, const QString &AText) {
    if (!AEdit) return;
    int at = AEdit->hasSelectedText() ? AEdit->selectionStart() : AEdit->cursorPosition();
    if (at < 0) at = 0;
    QString text = AEdit->text();
    text.insert(at, AText);
    AEdit->setText(text);
    // setText moves the caret to the end, so it is put back behind the inserted text.
    AEdit->setCursorPosition(at + int(AText.size()));
}

QLineEdit *GetActiveEdit(QWidget *AForm) {
    if (!AForm) return nullptr;
    // Qt remembers the form's focus child even while another window is active, so the edit is
    // still found then.
    QWidget *focus = AForm->focusWidget();
    auto *edit = qobject_cast<QLineEdit *>(focus);
    return (edit && AForm->isAncestorOf(edit)) ? edit : nullptr;
}

bool InsertTextToCaret_OfActiveEdit(QWidget *AForm, const QString &AText) {
    QLineEdit *edit = GetActiveEdit(AForm);
    if (!edit) return false;
    Edit_InsertText(edit, AText);
    return true;
}

QString ListBox_GetText(const QListWidget *AListBox) {
    // Qt keeps the current item apart from the selection, so an item can be current without being
    // selected; that counts as no choice.
    if (!AListBox || !AListBox->currentItem() || !AListBox->currentItem()->isSelected()) return QString();
    return AListBox->currentItem()->text();
}

void ListBox_AddHorzScrollBar(QListWidget *AListBox) {
    if (AListBox) AListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QString Memo_GetSelectionText(const QPlainTextEdit *AMemo) {
    // Qt separates paragraphs in selectedText by U+2029. Here they become LF, whereas
    // RichEdit_GetSelText returns CR.
    return AMemo ? AMemo->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n') : QString();
}

// A plain switch, not a counter: the first unlock ends the lock however many calls set it, unlike
// RichEdit_BeginUpdate.
void LockControl(QWidget *AControl, bool bLock) {
    if (!AControl) return;
    AControl->setUpdatesEnabled(!bLock);
    if (!bLock) AControl->update();
}

// The tag is kept as the action's data, where a handler shared by several items can read it from
// the action it receives.
QAction *AddMenuItem(QMenu *AMenu, const QString &ACaption, int ATag, const TKtMenuClick &AOnClick) {
    if (!AMenu) return nullptr;
    QAction *a = AMenu->addAction(ACaption);
    a->setData(ATag);
    // The action is also the context of the connection, so the copied handler goes away with it.
    if (AOnClick) QObject::connect(a, &QAction::triggered, a, [a, AOnClick] { AOnClick(a); });
    return a;
}

QAction *AddMenuItem_Seperator(QMenu *AMenu) {
    return AMenu ? AMenu->addSeparator() : nullptr;
}

void InsertMenuItemToStart(QMenu *AMenu, const QString &ACaption) {
    if (!AMenu) return;
    const QList<QAction *> existing = AMenu->actions();
    QAction *first = existing.isEmpty() ? nullptr : existing.first();
    auto *item = new QAction(ACaption, AMenu);
    item->setData(0);
    auto *sep = new QAction(AMenu);
    sep->setSeparator(true);
    sep->setData(0);
    // Both go before the old first action, which gives the order item, separator, old entries. In
    // an empty menu first is null and insertAction appends.
    AMenu->insertAction(first, item);
    AMenu->insertAction(first, sep);
}

// Copies the state as it is now; later changes to the source do not reach the clone. A submenu is
// not taken along, which is why CloneActions treats submenus itself.
QAction *CloneMenuItem(QAction *ASrc, QObject *AParent) {
    if (!ASrc) return nullptr;
    auto *a = new QAction(ASrc->text(), AParent);
    a->setSeparator(ASrc->isSeparator());
    a->setShortcut(ASrc->shortcut());
    a->setCheckable(ASrc->isCheckable());
    a->setChecked(ASrc->isChecked());
    a->setEnabled(ASrc->isEnabled());
    a->setWhatsThis(ASrc->whatsThis());
    a->setObjectName(ASrc->objectName());
    a->setData(ASrc->data());
    // With the source as receiver, Qt drops the connection when the source is deleted, and the
    // clone then does nothing.
    if (!ASrc->isSeparator()) QObject::connect(a, &QAction::triggered, ASrc, &QAction::trigger);
    return a;
}

namespace {

// Clones the actions of ASrc into ADest, submenus Levels deep.
void CloneActions(QMenu *ADest, const QList<QAction *> &ASrc, int Levels) {
    for (QAction *src : ASrc) {
        // Levels falls by one for each submenu entered, and at 0 an entry with a submenu is cloned
        // without it. The 2 given by AddMenu_MenuItemToMenu therefore yields the top entries and
        // two layers of submenus below them.
        if (src->menu() && Levels > 0) {
            QMenu *sub = ADest->addMenu(src->text());
            sub->menuAction()->setData(src->data());
            sub->menuAction()->setEnabled(src->isEnabled());
            CloneActions(sub, src->menu()->actions(), Levels - 1);
        } else {
            ADest->addAction(CloneMenuItem(src, ADest));
        }
    }
}

} // namespace

// Copies one layer only: an entry with a submenu arrives as a plain entry.
void AddMenu_MenuToMenu(QMenu *ADest, const QMenu *ASrc) {
    if (!ADest || !ASrc) return;
    for (QAction *src : ASrc->actions())
        ADest->addAction(CloneMenuItem(src, ADest));
}

void AddMenu_MenuToMenuItem(QMenu *ADest, const QMenu *ASrc) {
    AddMenu_MenuToMenu(ADest, ASrc);
}

void AddMenu_MenuItemToMenu(QMenu *ADest, QAction *ASrc) {
    if (!ADest || !ASrc) return;
    // An item with sub-items is replaced by them, so its own caption does not appear; an item
    // without them is added itself.
    if (!ASrc->menu() || ASrc->menu()->actions().isEmpty())
        ADest->addAction(CloneMenuItem(ASrc, ADest));
    else
        CloneActions(ADest, ASrc->menu()->actions(), 2);
}

// The menu has no parent, so the caller owns it and must delete it. The clones are its children
// and go with it.
QMenu *CreatePopupMenuFromMenuSubItems(QAction *AItem) {
    if (!AItem) return nullptr;
    auto *menu = new QMenu();
    AddMenu_MenuItemToMenu(menu, AItem);
    return menu;
}

// The caller owns the menu. Separators count in the numbering, so a tag is the caption's index:
// "Open", "---", "Close" get 0, 1 and 2.
QMenu *CreateMenuFromStrings(const QStringList &ACaptions, const TKtMenuClick &AOnClick) {
    auto *menu = new QMenu();
    for (int i = 0; i < ACaptions.size(); ++i) {
        if (ACaptions[i] == QStringLiteral("---"))
            AddMenuItem_Seperator(menu)->setData(i);
        else
            AddMenuItem(menu, ACaptions[i], i, AOnClick);
    }
    return menu;
}

QMenu *CreateMenuFromStringArray(const std::vector<QString> &ACaptions, const TKtMenuClick &AOnClick) {
    return CreateMenuFromStrings(QStringList(ACaptions.begin(), ACaptions.end()), AOnClick);
}

void PopupMenu_ButtonedEdit(QWidget *ASender, QMenu *AMenu) {
    // popup returns at once while the menu is still open, so the menu must outlive this call.
    if (ASender && AMenu) AMenu->popup(ASender->mapToGlobal(ASender->rect().bottomRight()));
}

void PopupMenu_SpeedButton(QWidget *ASender, QMenu *AMenu) {
    if (ASender && AMenu) AMenu->popup(ASender->mapToGlobal(ASender->rect().bottomLeft()));
}

void Canvas_Clear(QPainter *ACanvas, const QColor &AColor) {
    if (!ACanvas || !ACanvas->device()) return;
    const QRect all(0, 0, ACanvas->device()->width(), ACanvas->device()->height());
    // With clipping on, only the box around the clip is filled, and the clip itself still limits
    // what changes.
    ACanvas->fillRect(ACanvas->hasClipping() ? ACanvas->clipBoundingRect().toAlignedRect() : all, AColor);
}

void Canvas_FillRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColor) {
    if (ACanvas) ACanvas->fillRect(ARect, AColor);
}

namespace {

void Outline(QPainter *ACanvas, const QRect &ARect, const QColor &AColor, Qt::PenStyle AStyle) {
    if (!ACanvas) return;
    ACanvas->save();
    QPen pen(AColor, 0, AStyle);
    // A cosmetic pen stays one pixel wide under any scaling of the painter.
    pen.setCosmetic(true);
    ACanvas->setPen(pen);
    ACanvas->setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen reaches one pixel past the width and height. Taking one off
    // keeps the outline inside: a 10 x 5 rectangle at 0, 0 covers columns 0 to 9 and rows 0 to 4.
    ACanvas->drawRect(ARect.adjusted(0, 0, -1, -1));
    ACanvas->restore();
}

// The end point comes before the start point in the parameters. For a dotted line the order
// matters, as the pattern begins at Pt1.
void Line(QPainter *ACanvas, const QColor &AColor, QPoint Pt2, QPoint Pt1, Qt::PenStyle AStyle) {
    if (!ACanvas) return;
    ACanvas->save();
    QPen pen(AColor, 0, AStyle);
    pen.setCosmetic(true);
    ACanvas->setPen(pen);
    ACanvas->drawLine(Pt1, Pt2);
    ACanvas->restore();
}

} // namespace

void Canvas_DrawRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColor) {
    Outline(ACanvas, ARect, AColor, Qt::SolidLine);
}
void Canvas_DrawDashedRect(QPainter *ACanvas, const QRect &ARect, const QColor &AColor) {
    Outline(ACanvas, ARect, AColor, Qt::DotLine);
}
void Canvas_DrawLine(QPainter *ACanvas, const QColor &AColor, QPoint Pt2, QPoint Pt1) {
    Line(ACanvas, AColor, Pt2, Pt1, Qt::SolidLine);
}
void Canvas_DrawDashLine(QPainter *ACanvas, const QColor &AColor, QPoint Pt2, QPoint Pt1) {
    Line(ACanvas, AColor, Pt2, Pt1, Qt::DotLine);
}

void Canvas_DrawPointIndicator(QPainter *ACanvas, QPoint APt, int ASize) {
    if (!ACanvas) return;
    ACanvas->save();
    ACanvas->setRenderHint(QPainter::Antialiasing, false);
    // XOR with white inverts the pixels, so on an opaque image drawing the same indicator again
    // removes it. Antialiasing is off so that the pixels are hit fully both times.
    ACanvas->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 0, Qt::DotLine);
    pen.setCosmetic(true);
    ACanvas->setPen(pen);
    ACanvas->setBrush(Qt::NoBrush);
    // The square is centred on the point: size 6 at 10, 10 puts its sides at 7 and 13.
    ACanvas->drawRect(QRect(APt.x() - ASize / 2, APt.y() - ASize / 2, ASize, ASize));
    ACanvas->restore();
}

QPixmap CopyFormImage2(QWidget *AForm) {
    return AForm ? AForm->grab() : QPixmap();
}

bool CopyFormImageToBmpFile(QWidget *AForm, const QString &AFileName) {
    const QPixmap image = CopyFormImage2(AForm);
    // The format is named, so the file is a BMP whatever its extension. False covers a null form
    // as well as a failed write.
    return !image.isNull() && image.save(AFileName, "BMP");
}

} // namespace TKtMyUtilsVCL
