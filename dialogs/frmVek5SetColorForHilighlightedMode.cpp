/*
 * Edits one colour scheme in a working copy, tmpInfo, and never in the caller's record directly.
 * Hex text, colour box, named-colour picker, spin edits and the screen pixel under the mouse all
 * end in SetRowColor, which stores the colour and calls Refresh. Refresh then rewrites the
 * controls of each row from tmpInfo, so the different views of a colour stay in step. The apply
 * button copies tmpInfo into the program's options while the dialog stays open; GetInfoFromHMI
 * hands it to the caller. The row number is the score element's numeric value and also the index
 * into the control arrays.
 */
#include "frmVek5SetColorForHilighlightedMode.h"

#include "MyUtils.GDIPlus.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmVek5SelectColor.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the rows of controls and the sample box beside them, so that both keep the same
// vertical spacing.
constexpr int32_t FirstRowTop = 62;
constexpr int32_t RowPitch = 40;
constexpr QSize LargeView(777, 620);
constexpr QSize SmallView(420, 300);
const QString SampleText = QStringLiteral("我们123█");

// Forwards painting to a callback, which receives the widget so that it can open a QPainter on it
// during the paint event.
class TPaintBox : public QWidget {
public:
    TPaintBox(QWidget *AParent, std::function<void(QWidget *)> APaint)
        : QWidget(AParent), FPaint(std::move(APaint)) {}

protected:
    void paintEvent(QPaintEvent *) override { FPaint(this); }

private:
    std::function<void(QWidget *)> FPaint;
};

auto Element(int32_t ARow) {
    return TVek5ScoreElementTypeForHilightedMode(ARow);
}

} // namespace

// With the spin edits' step of 5, stepping up from 235 gives 240 and so 0, and stepping down from
// 0 gives -5 and so 235. The two ends therefore lead into each other.
int32_t HilightedMode_WrapHSL(int32_t AValue) {
    if (AValue >= 240) return 0;
    if (AValue < 0) return 235;
    return AValue;
}

// Each subdivision flag governs its own set of rows, and a row that no test catches is editable.
// The range tests depend on the order of the element enumeration: the last one takes everything
// from setMultiParts_4Parts_2 upwards, so an element inserted there falls under the part flag.
bool HilightedMode_RowEnabled(const TrecVek4ApplicationOptions_Page_Color &AInfo, int32_t ARow) {
    if (ARow == setTitleBlock_Other) return AInfo.HighlightedMode_GetXiFen_TitleBlock();
    if (ARow >= setSinglePart_AccompMelody && ARow <= setSinglePart_OtherSymbol)
        return AInfo.HighlightedMode_GetXiFen_Melody();
    if (ARow == setSinglePart_Lyric_XiFen_2 || ARow == setSinglePart_Lyric_XiFen_3)
        return AInfo.HighlightedMode_GetXiFen_Lyric();
    if (ARow >= setMultiParts_4Parts_2) return AInfo.HighlightedMode_GetXiFen_Part();
    return true;
}

// Only an X11 server lets a program read the screen's pixels; elsewhere the key does nothing.
bool HMI_ScreenColorUnderMouse(TGPColor &AColor) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
    const QPoint pos = QCursor::pos();
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen) return false;
    // The grab takes coordinates relative to the screen, while the cursor position is global. On a
    // screen whose left edge is at 1920, a cursor at 2000 becomes 80.
    const QPoint local = pos - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull()) return false;
    // Keeps the 24 colour bits of the pixel and forces the alpha byte to opaque.
    AColor = 0xFF000000u | (pixel.pixel(0, 0) & 0xFFFFFFu);
    return true;
}

// The order matters: BuildRows fetches the content widget from ScrollBox1, so that must be set
// first, and PlaceControls comes last because it asks the filled right panel for its size hint.
TFormSetColorForHighlightedMode::TFormSetColorForHighlightedMode() {
    setObjectName(QStringLiteral("TFormSetColorForHighlightedMode"));
    setWindowTitle(QStringLiteral("多彩模式配色"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto *content = new QWidget(ScrollBox1);
    // The height equals the bottom edge of PaintBox1: that starts at 52 and is RowCount * 40 high,
    // and 62 - 10 is the same 52.
    content->setFixedSize(770, FirstRowTop + RowCount * RowPitch - 10);
    ScrollBox1->setWidget(content);
    struct THeader {
        const char *Text;
        int X;
    };
    for (const THeader &h : {THeader{"乐谱元素", 40}, THeader{"RGB (hex)", 110}, THeader{"选择颜色", 180},
                             THeader{"颜色", 260}, THeader{"H(色度)     S( 饱和度)    L(明度)", 350}}) {
        QLabel *label = HMI_CreateLabel(content, QString::fromUtf8(h.Text));
        label->move(h.X, 30);
    }
    PaintBox1 = new TPaintBox(content, [this](QWidget *ABox) { PaintSample(ABox); });
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(535, FirstRowTop - 10, 225, RowCount * RowPitch);
    BuildRows();

    FRightPanel = new QWidget(this);
    auto *column = new QVBoxLayout(FRightPanel);
    column->setContentsMargins(0, 0, 0, 0);
    sbtnApply = HMI_CreateButton(FRightPanel, QStringLiteral("sbtnApply"), QStringLiteral("应用"));
    btnOK = HMI_CreateButton(FRightPanel, QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = HMI_CreateButton(FRightPanel, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    sbtnZoom = HMI_CreateButton(FRightPanel, QStringLiteral("sbtnZoom"), QString());
    for (QPushButton *b : {sbtnApply, btnOK, btnCancel, sbtnZoom})
        column->addWidget(b);
    column->addSpacing(13);
    auto *flags = new QGroupBox(FRightPanel);
    auto *flagColumn = new QVBoxLayout(flags);
    cbHighlightedMode_XiFen_Part =
        HMI_CreateCheckBox(flags, QStringLiteral("cbHighlightedMode_XiFen_Part"), QStringLiteral("细分声部"));
    cbHighlightedMode_XiFen_Lyric = HMI_CreateCheckBox(flags, QStringLiteral("cbHighlightedMode_XiFen_Lyric"),
                                                       QStringLiteral("细分歌词"));
    cbHighlightedMode_XiFen_Melody = HMI_CreateCheckBox(
        flags, QStringLiteral("cbHighlightedMode_XiFen_Melody"), QStringLiteral("细分旋律"));
    cbHighlightedMode_XiFen_TitleBlock = HMI_CreateCheckBox(
        flags, QStringLiteral("cbHighlightedMode_XiFen_TitleBlock"), QStringLiteral("细分标题"));
    // Pairs each check box with the setter of its flag, so one loop can lay out and connect all
    // four.
    const std::pair<QCheckBox *, void (TrecVek4ApplicationOptions_Page_Color::*)(bool)> flagSetters[] = {
        {cbHighlightedMode_XiFen_Part, &TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Part},
        {cbHighlightedMode_XiFen_Lyric,
         &TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Lyric},
        {cbHighlightedMode_XiFen_Melody,
         &TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_Melody},
        {cbHighlightedMode_XiFen_TitleBlock,
         &TrecVek4ApplicationOptions_Page_Color::HighlightedMode_SetXiFen_TitleBlock},
    };
    for (const auto &flagSetter : flagSetters) {
        // Named locals, because a lambda cannot capture structured bindings before C++20.
        QCheckBox *box = flagSetter.first;
        const auto setter = flagSetter.second;
        flagColumn->addWidget(box);
        // The clicked signal comes from user action and not from setChecked, so the check marks
        // set by Refresh do not come back here.
        connect(box, &QCheckBox::clicked, this, [this, setter](bool bChecked) {
            (tmpInfo.*setter)(bChecked);
            // A changed flag alters which rows are enabled, so the whole form is brought up to
            // date.
            Refresh();
        });
    }
    column->addWidget(flags);
    column->addStretch();

    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(sbtnApply, &QPushButton::clicked, this, [this] {
        // The options are written before the callback runs, so a redraw started there already
        // finds the new colours.
        ApplicationOptions().Page.Color = tmpInfo;
        if (OnApply) OnApply();
    });
    connect(sbtnZoom, &QPushButton::clicked, this, [this] { Zoom(); });
    PlaceControls();
}

void TFormSetColorForHighlightedMode::BuildRows() {
    QWidget *content = ScrollBox1->widget();
    for (int32_t row = 0; row < RowCount; ++row) {
        const int y = FirstRowTop + row * RowPitch;
        const QString n = QString::number(row);
        QLabel *label = HMI_CreateLabel(content, QString());
        label->setObjectName(QStringLiteral("lblName") + n);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, y, 105, 24);
        QFont font = label->font();
        font.setBold(row <= setText);
        label->setFont(font);
        auto *edit = new QLineEdit(content);
        edit->setObjectName(QStringLiteral("edColorValue") + n);
        edit->setGeometry(110, y, 66, 24);
        auto *button = new QToolButton(content);
        button->setObjectName(QStringLiteral("sbtnSelectColor") + n);
        button->setText(QStringLiteral("……"));
        button->setGeometry(180, y, 44, 24);
        connect(button, &QToolButton::clicked, this, [this, row] { OnSelectClick(row); });
        auto *box = new TVek4HMIColorBox(content, QStringLiteral("ColorBox") + n, false, true);
        box->setGeometry(228, y, 116, 24);
        // The automatic flag is read only because GetColor returns it; the colour is stored opaque
        // whatever it says.
        box->OnChange = [this, row, box] {
            TGPColor c = 0;
            bool bAuto = false;
            box->GetColor(c, bAuto);
            SetRowColor(row, c | 0xFF000000u);
        };
        for (int32_t k = 0; k < 3; ++k) {
            static const char *const names[] = {"sedH", "sedS", "sedL"};
            // The range reaches beyond 0 to 239 on purpose: a spin box stops at its limits, so a
            // step past either end must be a legal value for OnSpinChanged to see it and wrap it.
            QSpinBox *spin = HMI_CreateSpinEdit(content, QString::fromLatin1(names[k]) + n, -10, 255);
            spin->setSingleStep(5);
            spin->setGeometry(350 + k * 60, y, 56, 24);
            connect(spin, &QSpinBox::valueChanged, this, [this, row, k] { OnSpinChanged(row, k); });
            FSpinEditArray[size_t(row)][size_t(k)] = spin;
        }
        FLabelArray_Name[size_t(row)] = label;
        FEditArray_ColorValue[size_t(row)] = edit;
        FSpeedButtonArray[size_t(row)] = button;
        FColorBoxArray[size_t(row)] = box;
        // The eventFilter method reads this property to learn which row a hex edit belongs to. The
        // spin edits do not get it, so the line edits inside them are not mistaken for hex edits.
        for (QWidget *w : std::initializer_list<QWidget *>{label, edit, button, box})
            w->setProperty("row", row);
    }
}

void TFormSetColorForHighlightedMode::PlaceControls() {
    const QSize view = FbLarge ? LargeView : SmallView;
    ScrollBox1->setGeometry(10, 10, view.width(), view.height());
    sbtnZoom->setText(FbLarge ? QStringLiteral("<< 缩小") : QStringLiteral("还原 >>"));
    // The panel is as wide as its contents ask for, but at least 110 pixels.
    const QSize panel = FRightPanel->sizeHint().expandedTo(QSize(110, 0));
    FRightPanel->setGeometry(ScrollBox1->geometry().right() + 1 + 18, 10, panel.width(), view.height());
    setFixedSize(FRightPanel->geometry().right() + 1 + 20, ScrollBox1->geometry().bottom() + 1 + 10);
}

void TFormSetColorForHighlightedMode::Zoom() {
    // The current width tells the views apart. With a panel of 110 the large view is 935 wide and
    // the small one 578. The small view stays within 600 while the panel is at most 132 wide, so a
    // change to the sizes, margins or captions must keep that.
    FbLarge = width() <= 600;
    PlaceControls();
}

TGPColor TFormSetColorForHighlightedMode::RowColor(int32_t ARow) const {
    return tmpInfo.HighlightedMode_GetColor(Element(ARow));
}

// The one place where a row's colour changes; going round it would leave the controls and the
// sample showing the old value.
void TFormSetColorForHighlightedMode::SetRowColor(int32_t ARow, TGPColor AColor) {
    tmpInfo.HighlightedMode_SetColor(Element(ARow), AColor);
    Refresh();
}

// Writes controls from tmpInfo and never the other way, with their signals blocked.
void TFormSetColorForHighlightedMode::Refresh() {
    PaintBox1->update();
    for (int32_t row = 0; row < RowCount; ++row) {
        const size_t r = size_t(row);
        const TGPColor c = RowColor(row);
        const QSignalBlocker b1(FEditArray_ColorValue[r]), b2(FColorBoxArray[r]);
        FLabelArray_Name[r]->setText(tmpInfo.HighlightedMode_GetName(Element(row)));
        FEditArray_ColorValue[r]->setText(TKtGDIPlusCommon::GPColorToHexStr(c, false, false));
        FColorBoxArray[r]->SetColor(c, false);
        int32_t hsl[3];
        TKtGDIPlusCommon::RGB2HSL(GPColor_R(c), GPColor_G(c), GPColor_B(c), hsl[0], hsl[1], hsl[2]);
        const bool bEnabled = HilightedMode_RowEnabled(tmpInfo, row);
        for (size_t k = 0; k < 3; ++k) {
            // Unblocked, setValue would call OnSpinChanged, which would build a colour from a
            // half-updated set of three values and enter Refresh again.
            const QSignalBlocker b(FSpinEditArray[r][k]);
            FSpinEditArray[r][k]->setValue(hsl[k]);
            FSpinEditArray[r][k]->setEnabled(bEnabled);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{FLabelArray_Name[r], FEditArray_ColorValue[r],
                                                           FSpeedButtonArray[r], FColorBoxArray[r]})
            w->setEnabled(bEnabled);
    }
    const std::pair<QCheckBox *, bool> flags[] = {
        {cbHighlightedMode_XiFen_Part, tmpInfo.HighlightedMode_GetXiFen_Part()},
        {cbHighlightedMode_XiFen_Lyric, tmpInfo.HighlightedMode_GetXiFen_Lyric()},
        {cbHighlightedMode_XiFen_Melody, tmpInfo.HighlightedMode_GetXiFen_Melody()},
        {cbHighlightedMode_XiFen_TitleBlock, tmpInfo.HighlightedMode_GetXiFen_TitleBlock()},
    };
    for (const auto &[box, bValue] : flags) {
        const QSignalBlocker b(box);
        box->setChecked(bValue);
    }
}

void TFormSetColorForHighlightedMode::OnHexEnter(int32_t ARow) {
    // The Refresh inside SetRowColor then replaces the typed text with the stored colour's own hex
    // form.
    SetRowColor(ARow, TKtGDIPlusCommon::HexStrToGPColor(FEditArray_ColorValue[size_t(ARow)]->text()));
}

void TFormSetColorForHighlightedMode::OnSpinChanged(int32_t ARow, int32_t AWhich) {
    // Only the spin edit that changed comes round: the other two may rightly stand at 240 (full
    // saturation, white).
    int32_t hsl[3];
    for (size_t k = 0; k < 3; ++k)
        hsl[k] = FSpinEditArray[size_t(ARow)][k]->value();
    // For example, with lightness at 240, raising the hue from 235 to 240 turns only the hue to 0
    // and the lightness remains 240.
    hsl[AWhich] = HilightedMode_WrapHSL(hsl[AWhich]);
    int32_t r = 0, g = 0, b = 0;
    TKtGDIPlusCommon::HSL2RGB(hsl[0], hsl[1], hsl[2], r, g, b);
    SetRowColor(ARow, GPColor_Make(255, uint8_t(r), uint8_t(g), uint8_t(b)));
    // The wrapped value shows even where the colour reads back to a neighbouring one.
    for (size_t k = 0; k < 3; ++k) {
        // Has to follow SetRowColor, whose Refresh has just filled the spin edits from the RGB
        // value. A grey carries no hue, so a hue typed at saturation 0 would otherwise be lost at
        // once. Signals are blocked to keep this from starting another round.
        const QSignalBlocker block(FSpinEditArray[size_t(ARow)][k]);
        FSpinEditArray[size_t(ARow)][k]->setValue(hsl[k]);
    }
}

void TFormSetColorForHighlightedMode::OnSelectClick(int32_t ARow) {
    TrecVek4FormInfo_SelectColor info;
    // The picker draws its samples on the scheme's own background, and a cancelled picker leaves
    // the row unchanged.
    info.Color_BackGnd = RowColor(setBackGnd);
    info.Color_Selected = RowColor(ARow);
    if (ShowDialog_SelectColor(info, this)) SetRowColor(ARow, info.Color_Selected);
}

void TFormSetColorForHighlightedMode::PaintSample(QWidget *ABox) {
    QPainter p(ABox);
    p.fillRect(ABox->rect(), QColor::fromRgba(RowColor(setBackGnd)));
    QFont font = p.font();
    font.setPixelSize(24);
    p.setFont(font);
    for (int32_t row = 0; row < RowCount; ++row) {
        p.setPen(QColor::fromRgba(RowColor(row)));
        // The offset of 10 makes up for PaintBox1 starting 10 above the first row. Row 2 is drawn
        // at 90 in the box, which is 142 in the content widget, the same y as its controls. The
        // background element's own sample has the background's colour and cannot be seen.
        p.drawText(QRect(8, 10 + RowPitch * row, ABox->width() - 8, 30), Qt::AlignLeft | Qt::AlignTop,
                   SampleText);
    }
}

void TFormSetColorForHighlightedMode::SetHMIFromInfo(const TrecVek4ApplicationOptions_Page_Color &AInfo) {
    // Edits go to this copy, so the caller's record stays as it was until GetInfoFromHMI is
    // called.
    tmpInfo = AInfo;
    Refresh();
}

void TFormSetColorForHighlightedMode::GetInfoFromHMI(TrecVek4ApplicationOptions_Page_Color &AInfo) const {
    AInfo = tmpInfo;
}

bool TFormSetColorForHighlightedMode::eventFilter(QObject *AObject, QEvent *AEvent) {
    // Enter in a hex edit takes its text, F1 there the screen's colour; every other key is the dialog's.
    if (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        const QVariant row = AObject->property("row");
        const bool bHexEdit = row.isValid() && qobject_cast<QLineEdit *>(AObject);
        const bool bEnter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad bit is masked out so that Enter on the numeric keypad counts too; with Shift,
        // Ctrl or Alt held the key goes on to the base class.
        if (bHexEdit && (bEnter || key->key() == Qt::Key_F1) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Accepting the ShortcutOverride makes Qt deliver the key as an ordinary key press
            // instead of a shortcut. The work is done only on that KeyPress, otherwise one stroke
            // would act twice, and returning true keeps Enter from going further to the edit or
            // the dialog.
            AEvent->accept();
            if (AEvent->type() == QEvent::KeyPress) {
                if (bEnter) {
                    OnHexEnter(row.toInt());
                } else {
                    TGPColor c = 0;
                    // An empty reader or a failed read leaves the row's colour as it is.
                    if (ReadScreenColor && ReadScreenColor(c)) SetRowColor(row.toInt(), c | 0xFF000000u);
                }
            }
            return true;
        }
    }
    return TVek4ModalDialog::eventFilter(AObject, AEvent);
}

bool ShowDialog_SetColorForHilighlightedMode(TrecVek4ApplicationOptions_Page_Color &AInfo,
                                             std::function<void()> AOnApply, QWidget *ACentreOn) {
    // The form gets its own copy of the callback; the reference captured here is only needed while
    // this function runs.
    return HMI_RunDialog<TFormSetColorForHighlightedMode>(
        AInfo, ACentreOn, [&AOnApply](TFormSetColorForHighlightedMode &AForm) { AForm.OnApply = AOnApply; });
}
