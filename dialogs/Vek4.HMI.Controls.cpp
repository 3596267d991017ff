/*
 * Builds the widgets that dialogs are assembled from, on top of Qt: composite controls with state
 * of their own, and factory functions for plain ones. A user action arrives as a Qt signal, passes
 * through the control's own handler and ends in an optional std::function callback, which is
 * tested before it is called because an empty one would throw. The colour box and the radio group
 * rely on positions fixed at construction: entry order in the one, button ids in the other. The
 * colour box also remembers its last real selection, so every path that changes the selection has
 * to keep that index up to date.
 */
#include "Vek4.HMI.Controls.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.VCL.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.Common.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <cmath>

// ---------------------------------------------------------------------------------------------------
// Labelled edit

TVek4HMILabeledEdit::TVek4HMILabeledEdit(QWidget *AParent, const QString &AName, const QString &ACaption)
    : QLineEdit(AParent), FLabel(new QLabel(ACaption, AParent)) {
    setObjectName(AName);
    // With a buddy set, a mnemonic in the caption (an ampersand before a letter) moves the focus
    // to the edit.
    FLabel->setBuddy(this);
}

// FLabel is a QPointer, so it reads as null if the label was destroyed first, for instance by a
// parent that deletes both; a plain pointer would dangle here.
TVek4HMILabeledEdit::~TVek4HMILabeledEdit() {
    // A label that no parent owns goes with its edit.
    if (FLabel && !FLabel->parent()) delete FLabel.data();
}

// Qt also sends EnabledChange when an ancestor is enabled or disabled, so isEnabled() is read here
// as the effective state and the caption follows in that case too.
void TVek4HMILabeledEdit::changeEvent(QEvent *AEvent) {
    if (FLabel && AEvent->type() == QEvent::EnabledChange) FLabel->setEnabled(isEnabled());
    QLineEdit::changeEvent(AEvent);
}

// ---------------------------------------------------------------------------------------------------
// Up-down

TVek4HMIUpDown::TVek4HMIUpDown(QWidget *AParent, const QString &AName, Qt::Orientation AOrientation)
    : QWidget(AParent) {
    setObjectName(AName);
    const bool vert = AOrientation == Qt::Vertical;
    // The cast gives both branches of the conditional a common pointer type, QBoxLayout.
    auto *layout = vert ? static_cast<QBoxLayout *>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FUp = new QToolButton(this);
    FDown = new QToolButton(this);
    FUp->setArrowType(vert ? Qt::UpArrow : Qt::RightArrow);
    FDown->setArrowType(vert ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton *b : {FUp, FDown}) {
        // While an arrow is held down, clicked is emitted again and again, so OnClick can run many
        // times for one press.
        b->setAutoRepeat(true);
        // Without focus on the arrows, the keyboard focus stays where it was, for instance in the
        // edit being stepped.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(vert ? QSize(17, 11) : QSize(13, 17));
    }
    // Left before right when horizontal.
    if (vert) {
        layout->addWidget(FUp);
        layout->addWidget(FDown);
    } else {
        layout->addWidget(FDown);
        layout->addWidget(FUp);
    }
    QObject::connect(FUp, &QToolButton::clicked, this, [this] { Click(true); });
    QObject::connect(FDown, &QToolButton::clicked, this, [this] { Click(false); });
}

// The arrows of a disabled control cannot be clicked, but code can call this directly, hence the
// test of isEnabled().
void TVek4HMIUpDown::Click(bool bUp) {
    if (isEnabled() && OnClick) OnClick(bUp);
}

// Parses the text, steps it, checks the bounds and only then writes, so every False return leaves
// the text untouched. With the text 10, a step of 1 upwards and AMax 10, the result 11 exceeds
// 10.01: hurClamp writes 10 and returns True, hurKeepWhenOutside returns False. A result inside
// the tolerance, such as 10.005, is passed on for formatting without being set to the bound.
bool HMI_UpDown_Adjust(QLineEdit *AEdit, int32_t ADecimals, double AStep, bool bUp, double AMin, double AMax,
                       TVek4HMIUpDownRange ARange) {
    constexpr double Tolerance = 0.01;
    float value = 0;
    if (!AEdit || !TextToFloat(AEdit->text(), value)) return false;
    double result = bUp ? double(value) + AStep : double(value) - AStep;
    const bool below = result<AMin - Tolerance, above = result> AMax + Tolerance;
    if (below || above) {
        if (ARange == hurKeepWhenOutside) return false;
        result = below ? AMin : AMax;
    }
    TKtMyUtilsVCL::LabeledEdit_SetText(AEdit, FloatToFixedText(result, ADecimals));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Colour box

namespace {

// What an entry is, kept beside its colour. Look-ups go by this kind because the caption and the
// colour alone do not tell "Auto" or the extra entry from a listed colour.
enum TColorEntryKind { cekListed, cekAuto, cekExtra, cekCustom };
// addItem stores its user data, here the colour, under Qt::UserRole, so the kind needs the next
// role.
constexpr int KindRole = Qt::UserRole + 1;

// The alpha is forced to opaque, so a translucent colour shows its full red, green and blue.
QIcon Swatch(TGPColor AColor) {
    QPixmap p(16, 12);
    p.fill(KtColor(AColor | 0xFF000000u));
    QPainter painter(&p);
    painter.setPen(Qt::gray);
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size, so the
    // 16 by 12 rectangle is reduced to 15 by 11 to keep the frame inside the pixmap.
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    return QIcon(p);
}

} // namespace

// The order here is the order of the entries in the box, and SetColor takes the first match. The
// list is built once, and the returned reference stays valid for later calls.
const std::vector<TVek4HMIColorBox::TNamedColor> &TVek4HMIColorBox::StandardAndExtendedColors() {
    static const std::vector<TNamedColor> colors = {
        {"Black", 0xFF000000u}, {"Maroon", 0xFF800000u},      {"Green", 0xFF008000u},
        {"Olive", 0xFF808000u}, {"Navy", 0xFF000080u},        {"Purple", 0xFF800080u},
        {"Teal", 0xFF008080u},  {"Gray", 0xFF808080u},        {"Silver", 0xFFC0C0C0u},
        {"Red", 0xFFFF0000u},   {"Lime", 0xFF00FF00u},        {"Yellow", 0xFFFFFF00u},
        {"Blue", 0xFF0000FFu},  {"Fuchsia", 0xFFFF00FFu},     {"Aqua", 0xFF00FFFFu},
        {"White", 0xFFFFFFFFu}, {"Money Green", 0xFFC0DCC0u}, {"Sky Blue", 0xFFA6CAF0u},
        {"Cream", 0xFFFFFBF0u}, {"Medium Gray", 0xFFA0A0A4u},
    };
    return colors;
}

// Read from the options at each call, so GetColor follows a later change of the option.
TGPColor TVek4HMIColorBox::AutoColor() {
    return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// "Auto" has to be at index 0 and the custom entry last, because SetColor and SetExtraColor
// address them by those positions. With both present, "Auto" is 0, the listed colours are 1 to 20
// and "Custom..." is 21.
TVek4HMIColorBox::TVek4HMIColorBox(QWidget *AParent, const QString &AName, bool bWithAuto, bool bWithCustom)
    : QComboBox(AParent), FbWithAuto(bWithAuto), FbWithCustom(bWithCustom) {
    setObjectName(AName);
    if (bWithAuto) {
        addItem(Swatch(AutoColor()), QStringLiteral("Auto"), QVariant::fromValue<uint>(AutoColor()));
        setItemData(count() - 1, cekAuto, KindRole);
    }
    for (const TNamedColor &c : StandardAndExtendedColors()) {
        addItem(Swatch(c.Color), QString::fromLatin1(c.Name), QVariant::fromValue<uint>(c.Color));
        setItemData(count() - 1, cekListed, KindRole);
    }
    if (bWithCustom) {
        addItem(QStringLiteral("Custom..."));
        setItemData(count() - 1, cekCustom, KindRole);
    }
    setCurrentIndex(0);
    FLastIndex = 0;
    QObject::connect(this, &QComboBox::activated, this, [this](int i) { OnActivated(i); });
}

// There is at most one extra entry, since SetExtraColor rewrites the one found here instead of
// adding another; -1 means none has been made yet.
int32_t TVek4HMIColorBox::ExtraIndex() const {
    for (int i = 0; i < count(); ++i)
        if (itemData(i, KindRole).toInt() == cekExtra) return i;
    return -1;
}

// Adds or rewrites the extra entry and selects it. With "Auto" and "Custom..." present, the first
// extra colour goes in at 21 and pushes "Custom..." to 22. The entries before it do not move, so
// indexes remembered for them stay valid.
void TVek4HMIColorBox::SetExtraColor(TGPColor AColor) {
    const QSignalBlocker blocker(this);
    int i = ExtraIndex();
    const QString caption =
        QStringLiteral("#") + TKtGDIPlusCommon::GPColorToHexStr(AColor, GPColor_A(AColor) != 0xFF, false);
    if (i < 0) {
        // Before the custom entry, after the listed colours.
        i = FbWithCustom ? count() - 1 : count();
        insertItem(i, Swatch(AColor), caption, QVariant::fromValue<uint>(AColor));
        setItemData(i, cekExtra, KindRole);
    } else {
        setItemText(i, caption);
        setItemIcon(i, Swatch(AColor));
        setItemData(i, QVariant::fromValue<uint>(AColor));
    }
    setCurrentIndex(i);
    FLastIndex = i;
}

void TVek4HMIColorBox::SetColor(TGPColor AColor, bool bAutoColor) {
    const QSignalBlocker blocker(this);
    // In a box without an "Auto" entry the flag is ignored and AColor decides.
    if (bAutoColor && FbWithAuto) {
        setCurrentIndex(0);
        FLastIndex = 0;
        return;
    }
    for (int i = 0; i < count(); ++i) {
        // "Auto" carries a colour as well; without this test a black foreground would make a
        // search for black stop at "Auto" instead of "Black".
        if (itemData(i, KindRole).toInt() != cekListed) continue;
        // Alpha is left out of the comparison: 0x80FF0000 selects "Red", and GetColor then returns
        // 0xFFFF0000.
        if ((itemData(i).toUInt() & 0x00FFFFFFu) == (AColor & 0x00FFFFFFu)) {
            setCurrentIndex(i);
            FLastIndex = i;
            return;
        }
    }
    SetExtraColor(AColor);
}

void TVek4HMIColorBox::GetColor(TGPColor &AColor, bool &bAutoColor) const {
    const int i = currentIndex();
    // The kind of a missing entry would read as 0, which is cekListed, so an empty selection has
    // to be caught before the look-up.
    const int kind = i < 0 ? int(cekAuto) : itemData(i, KindRole).toInt();
    if (kind == cekListed || kind == cekExtra) {
        const TGPColor c = itemData(i).toUInt();
        AColor = kind == cekListed ? (c | 0xFF000000u) : c;
        bAutoColor = false;
        return;
    }
    AColor = AutoColor();
    bAutoColor = true;
}

bool TVek4HMIColorBox::IsCustomEntry(int32_t AIndex) const {
    return itemData(AIndex, KindRole).toInt() == cekCustom;
}

// SetColor blocks the signals and calls no callback, so OnChange fires exactly once here, even
// when the colour is the one already selected.
void TVek4HMIColorBox::PickColor(TGPColor AColor) {
    SetColor(AColor, false);
    if (OnChange) OnChange();
}

// Runs for a user's choice, not for setCurrentIndex. When the custom entry is chosen it is already
// the current one, and FLastIndex still names the entry before it.
void TVek4HMIColorBox::OnActivated(int AIndex) {
    if (IsCustomEntry(AIndex)) {
        // This also works from "Auto", whose entry stores a colour of its own for the picker to
        // start with.
        const QColor start = KtColor(itemData(FLastIndex).toUInt() | 0xFF000000u);
        const QColor chosen = QColorDialog::getColor(start, this);
        // Cancelling puts the former entry back and returns before OnChange, as nothing has
        // changed. FLastIndex is still right.
        if (!chosen.isValid()) {
            const QSignalBlocker blocker(this);
            setCurrentIndex(FLastIndex);
            return;
        }
        // SetColor moves the selection off "Custom..." to a listed or extra entry and updates
        // FLastIndex, so the callback below already reads the new colour.
        SetColor(chosen.rgba() | 0xFF000000u, false);
    } else {
        FLastIndex = AIndex;
    }
    if (OnChange) OnChange();
}

// ---------------------------------------------------------------------------------------------------
// Buttoned edit

TVek4HMIButtonedEdit::TVek4HMIButtonedEdit(QWidget *AParent, const QString &AName,
                                           const QStringList &AMenuItems)
    : QLineEdit(AParent), FMenu(new QMenu(this)) {
    setObjectName(AName);
    QAction *button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    QObject::connect(button, &QAction::triggered, this, [this] { PopupMenu(); });
    SetMenuItems(AMenuItems);
}

void TVek4HMIButtonedEdit::SetMenuItems(const QStringList &AMenuItems) {
    // Clearing deletes the actions the menu owns along with their connections, so no old action
    // can call ChooseMenuItem with an outdated index.
    FMenu->clear();
    FItems.clear();
    for (const QString &caption : AMenuItems) {
        if (caption == QStringLiteral("---")) {
            FMenu->addSeparator();
            continue;
        }
        // Taken before the caption is appended, so it is the caption's position in FItems.
        // Separators are not stored: for A, ---, B the indexes are A 0 and B 1.
        const int32_t index = int32_t(FItems.size());
        FItems << caption;
        QAction *a = FMenu->addAction(caption);
        QObject::connect(a, &QAction::triggered, this, [this, index] { ChooseMenuItem(index); });
    }
}

// An index out of range is ignored. With OnMenuItem set, the text is left to the callback.
void TVek4HMIButtonedEdit::ChooseMenuItem(int32_t AIndex) {
    if (AIndex < 0 || AIndex >= FItems.size()) return;
    if (OnMenuItem)
        OnMenuItem(AIndex, FItems[AIndex]);
    else
        setText(FItems[AIndex]);
}

void TVek4HMIButtonedEdit::PopupMenu() {
    TKtMyUtilsVCL::PopupMenu_ButtonedEdit(this, FMenu);
}

// ---------------------------------------------------------------------------------------------------
// Radio group

TVek4HMIRadioGroup::TVek4HMIRadioGroup(QWidget *AParent, const QString &AName, const QString &ACaption,
                                       const QStringList &AItems, int32_t AColumns)
    : QGroupBox(ACaption, AParent), FGroup(new QButtonGroup(this)) {
    setObjectName(AName);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // At least one column, since the next line divides by it.
    const int32_t columns = std::max<int32_t>(1, AColumns);
    // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill the first column and item
    // 3 lands in row 0 of the second. 4 items in 3 columns give 2 rows and use only 2 columns.
    const int32_t rows = (int32_t(AItems.size()) + columns - 1) / columns;
    for (int32_t i = 0; i < AItems.size(); ++i) {
        auto *b = new QRadioButton(AItems[i], this);
        // The id equals the item's index, which lets ItemIndex return checkedId() directly, -1
        // included.
        FGroup->addButton(b, i);
        FButtons.push_back(b);
        grid->addWidget(b, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
    }
    // idClicked comes from a click, by the user or through click(), and not from a change of the
    // checked state in code. It also comes when the chosen item is clicked again.
    QObject::connect(FGroup, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick) OnClick();
    });
}

int32_t TVek4HMIRadioGroup::ItemIndex() const {
    return FGroup->checkedId();
}

void TVek4HMIRadioGroup::SetItemIndex(int32_t AIndex) {
    TKtMyUtilsVCL::RadioGroup_SetItemIndex(FGroup, AIndex);
}

// Goes through the button itself, so a disabled button does nothing, and neither does an index out
// of range.
void TVek4HMIRadioGroup::ClickItem(int32_t AIndex) {
    if (QRadioButton *b = Button(AIndex)) b->click();
}

QRadioButton *TVek4HMIRadioGroup::Button(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FButtons[size_t(AIndex)] : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Preview picture

TVek4HMIImage::TVek4HMIImage(QWidget *AParent, const QString &AName, QSize ASize)
    : QWidget(AParent), FBitmap(HMI_CreatePreviewBitmap(ASize)) {
    setObjectName(AName);
    // The size is fixed to that of the bitmap, because painting draws it unscaled at the top left
    // corner.
    setFixedSize(ASize);
}

void TVek4HMIImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, FBitmap);
}

// ---------------------------------------------------------------------------------------------------
// Plain controls

namespace {

// Returns the pointer with its own type, so creating and naming fit in one expression.
template <class W> W *Named(W *AWidget, const QString &AName) {
    AWidget->setObjectName(AName);
    return AWidget;
}

} // namespace

QSpinBox *HMI_CreateSpinEdit(QWidget *AParent, const QString &AName, int32_t AMin, int32_t AMax) {
    auto *s = Named(new QSpinBox(AParent), AName);
    // A new spin box starts at 0, and setRange moves that into the range: with AMin 1 it starts at
    // 1.
    s->setRange(AMin, AMax);
    return s;
}

QCheckBox *HMI_CreateCheckBox(QWidget *AParent, const QString &AName, const QString &ACaption) {
    return Named(new QCheckBox(ACaption, AParent), AName);
}

QComboBox *HMI_CreateComboBox(QWidget *AParent, const QString &AName, const QStringList &AItems) {
    auto *c = Named(new QComboBox(AParent), AName);
    // The first item added to an empty box becomes the current one; with no items the index stays
    // -1.
    c->addItems(AItems);
    return c;
}

QPlainTextEdit *HMI_CreateMemo(QWidget *AParent, const QString &AName) {
    return Named(new QPlainTextEdit(AParent), AName);
}

QPushButton *HMI_CreateButton(QWidget *AParent, const QString &AName, const QString &ACaption) {
    auto *b = Named(new QPushButton(ACaption, AParent), AName);
    // Enter belongs to the dialog's own key handling, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel *HMI_CreateLabel(QWidget *AParent, const QString &ACaption) {
    return new QLabel(ACaption, AParent);
}

double HMI_EditNumberOr(const QLineEdit *AEdit, double ADefault) {
    bool bOk = false;
    const double V = AEdit->text().trimmed().toDouble(&bOk);
    return bOk && std::isfinite(V) ? V : ADefault;
}

void HMI_AddEditRow(QGridLayout *AGrid, int ARow, TVek4HMILabeledEdit *AEdit, QWidget *AExtra) {
    AGrid->addWidget(AEdit->EditLabel(), ARow, 0);
    AGrid->addWidget(AEdit, ARow, 1);
    if (AExtra) AGrid->addWidget(AExtra, ARow, 2);
}
