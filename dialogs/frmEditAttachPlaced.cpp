/*
 * Holds the placement controls and the preview that concrete attachment editors build on. The
 * constructor creates and connects the shared controls but places none; a derived constructor
 * makes its own rows and then calls BuildLayout. FillPlacement and ReadPlacement carry values
 * between a placement record and the controls. For the preview, UpdatePreview prepares the picture
 * and the drawing context from the current controls and leaves the drawing to the derived
 * DrawAttachment.
 */
#include "frmEditAttachPlaced.h"

#include "Vek4.HMI.Controls.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {
// Bounds offsets and the angle in both directions and the scales from above, but only for steps
// made with buttons; typed numbers do not pass through it here.
constexpr double OffsetLimit = 9999.9;
constexpr double ScaleMin = 0.1;

// Offsets and scales use two decimals and the angle none, so an angle of 30.4 is shown as 30 and
// read back as 30.
QString Fixed(double AValue, int32_t ADecimals) {
    return QString::number(AValue, 'f', ADecimals);
}
} // namespace

const QStringList &TVek4FormEditAttachPlaced::RotateAngleItems() {
    static const QStringList Items = {QStringLiteral("-270"), QStringLiteral("-180"), QStringLiteral("-90"),
                                      QStringLiteral("-75"),  QStringLiteral("-60"),  QStringLiteral("-45"),
                                      QStringLiteral("-30"),  QStringLiteral("-15"),  QStringLiteral("0"),
                                      QStringLiteral("15"),   QStringLiteral("30"),   QStringLiteral("45"),
                                      QStringLiteral("60"),   QStringLiteral("75"),   QStringLiteral("90"),
                                      QStringLiteral("180"),  QStringLiteral("270")};
    return Items;
}

TVek4FormEditAttachPlaced::TVek4FormEditAttachPlaced(bool bRedrawOnTyping) {
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："));
    ledScaleX = new TVek4HMILabeledEdit(this, QStringLiteral("ledScaleX"), QStringLiteral("比例X："));
    ledScaleY = new TVek4HMILabeledEdit(this, QStringLiteral("ledScaleY"), QStringLiteral("比例Y："));
    ledRotateAngle = new TVek4HMIButtonedEdit(this, QStringLiteral("ledRotateAngle"), RotateAngleItems());
    // The design values, set before any control can redraw the preview (the drawing is the editor's own).
    ledOffsetCoefX->setText(Fixed(0, 2));
    ledOffsetCoefY->setText(Fixed(0, 2));
    ledScaleX->setText(Fixed(1, 2));
    ledScaleY->setText(Fixed(1, 2));
    ledRotateAngle->setText(Fixed(0, 0));
    const char *const UpDownNames[] = {"UpDownOffsetX", "UpDownOffsetY", "UpDownScaleX", "UpDownScaleY",
                                       "UpDownRotateAngle"};
    // The order must match UpDownNames and the header's order of UpDowns: offsets at 0 and 1,
    // scales at 2 and 3, the angle at 4. The index tests below depend on it.
    QLineEdit *const Edits[] = {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY, ledRotateAngle};
    for (size_t i = 0; i < UpDowns.size(); ++i) {
        UpDowns[i] = new TVek4HMIUpDown(this, QLatin1String(UpDownNames[i]));
        const bool bScale = i == 2 || i == 3;
        const bool bAngle = i == 4;
        // The edit and both flags are captured by value, since the loop's variables are gone by
        // the time a button is clicked.
        UpDowns[i]->OnClick = [this, Edit = Edits[i], bScale, bAngle](bool bUp) {
            // The angle moves by 5 without decimals, the others by 0.05 with two, so a scale of
            // 1.00 steps up to 1.05. Scales have the lower limit 0.1, offsets and the angle
            // -9999.9. The picture is redrawn only when the adjustment reports success.
            if (HMI_UpDown_Adjust(Edit, bAngle ? 0 : 2, bAngle ? 5 : 0.05, bUp,
                                  bScale ? ScaleMin : -OffsetLimit, OffsetLimit))
                RedrawPreview();
        };
    }
    // The angle edit is left out of this registration; text in it that is no number is simply read
    // as 0 by ReadPlacement.
    for (size_t i = 0; i < 4; ++i)
        AddNumericEdit(Edits[i]);
    if (bRedrawOnTyping)
        for (size_t i = 0; i < 4; ++i)
            connect(Edits[i], &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    // The angle redraws on every text change whatever bRedrawOnTyping says, which also covers
    // angles picked from its menu.
    connect(ledRotateAngle, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });
    ledRotateAngle->OnMenuItem = [this](int32_t, const QString &ACaption) {
        // Setting the text fires textChanged, so the handler needs no redraw of its own.
        ledRotateAngle->setText(Fixed(ACaption.toDouble(), 0));
    };

    cbMirror = HMI_CreateCheckBox(this, QStringLiteral("cbMirror"), QStringLiteral("镜像"));
    cbItalic = HMI_CreateCheckBox(this, QStringLiteral("cbItalic"), QStringLiteral("倾斜"));
    const char *const OcupyNames[] = {"cbOcupyUp", "cbOcupyDown", "cbOcupyLeft", "cbOcupyRight"};
    const QString OcupyCaptions[] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),
                                     QStringLiteral("右")};
    for (size_t i = 0; i < cbOcupy.size(); ++i)
        cbOcupy[i] = HMI_CreateCheckBox(this, QLatin1String(OcupyNames[i]), OcupyCaptions[i]);
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"));
    ColorBox->OnChange = [this] { RedrawPreview(); };
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(260, 200));
    const char *const MoveNames[] = {"btnMoveUp", "btnMoveDown", "btnMoveLeft", "btnMoveRight"};
    const Qt::ArrowType Arrows[] = {Qt::UpArrow, Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow};
    // The index doubles as the direction passed to MoveBy: 0 up, 1 down, 2 left, 3 right. Names,
    // arrows and buttons must keep that order.
    for (size_t i = 0; i < btnMove.size(); ++i) {
        btnMove[i] = new QToolButton(this);
        btnMove[i]->setObjectName(QLatin1String(MoveNames[i]));
        btnMove[i]->setArrowType(Arrows[i]);
        connect(btnMove[i], &QToolButton::clicked, this, [this, i] { MoveBy(int32_t(i)); });
    }
    cbZoomIn = HMI_CreateCheckBox(this, QStringLiteral("cbZoomIn"), QStringLiteral("放大"));
    cbAuxLine = HMI_CreateCheckBox(this, QStringLiteral("cbAuxLine"), QStringLiteral("辅助线"));
    // Both are ticked before their toggled signals are connected, so the constructor starts no
    // redraw while the derived editor that supplies DrawAttachment is not yet constructed.
    cbZoomIn->setChecked(true);
    cbAuxLine->setChecked(true);
    for (QCheckBox *C : {cbMirror, cbItalic, cbZoomIn, cbAuxLine})
        connect(C, &QCheckBox::toggled, this, [this] { RedrawPreview(); });
}

// Meant to be called once, at the end of a derived constructor, because it installs the form's
// main layout. Controls created as children of the form become children of a group box when they
// join its layout, and the form still owns them through that box. AOwnRows is taken over by the
// layout as well.
void TVek4FormEditAttachPlaced::BuildLayout(QLayout *AOwnRows) {
    const auto EditRow = [](QGridLayout *AGrid, int32_t ARow, QLabel *ALabel, QLineEdit *AEdit,
                            TVek4HMIUpDown *AUpDown) {
        AGrid->addWidget(ALabel, ARow, 0);
        AGrid->addWidget(AEdit, ARow, 1);
        AGrid->addWidget(AUpDown, ARow, 2);
    };
    auto *gbPosition = new QGroupBox(QStringLiteral("位置"), this);
    auto *PositionGrid = new QGridLayout(gbPosition);
    EditRow(PositionGrid, 0, ledOffsetCoefX->EditLabel(), ledOffsetCoefX, UpDowns[0]);
    EditRow(PositionGrid, 1, ledOffsetCoefY->EditLabel(), ledOffsetCoefY, UpDowns[1]);
    auto *gbScale = new QGroupBox(QStringLiteral("缩放"), this);
    auto *ScaleGrid = new QGridLayout(gbScale);
    EditRow(ScaleGrid, 0, ledScaleX->EditLabel(), ledScaleX, UpDowns[2]);
    EditRow(ScaleGrid, 1, ledScaleY->EditLabel(), ledScaleY, UpDowns[3]);
    auto *gbTransform = new QGroupBox(QStringLiteral("变形"), this);
    auto *TransformGrid = new QGridLayout(gbTransform);
    // The angle edit is given a label made here, unlike the four labelled edits, which bring their
    // own.
    EditRow(TransformGrid, 0, HMI_CreateLabel(gbTransform, QStringLiteral("旋转角度：")), ledRotateAngle,
            UpDowns[4]);
    TransformGrid->addWidget(cbMirror, 1, 0);
    TransformGrid->addWidget(cbItalic, 1, 1);
    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    auto *OcupyRow = new QHBoxLayout(gbOcupy);
    for (QCheckBox *C : cbOcupy)
        OcupyRow->addWidget(C);
    auto *ColorRow = new QHBoxLayout;
    ColorRow->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")));
    ColorRow->addWidget(ColorBox, 1);

    auto *Left = new QVBoxLayout;
    Left->addLayout(AOwnRows);
    Left->addLayout(ColorRow);
    auto *Boxes = new QGridLayout;
    Boxes->addWidget(gbPosition, 0, 0);
    Boxes->addWidget(gbScale, 0, 1);
    Boxes->addWidget(gbTransform, 1, 0);
    Boxes->addWidget(gbOcupy, 1, 1);
    Left->addLayout(Boxes);

    // The buttons form a cross: up in the top row, left and right at the ends of the middle row,
    // down in the bottom row. The indexes follow the direction order, not the reading order.
    auto *Arrows = new QGridLayout;
    Arrows->addWidget(btnMove[0], 0, 1);
    Arrows->addWidget(btnMove[2], 1, 0);
    Arrows->addWidget(btnMove[3], 1, 2);
    Arrows->addWidget(btnMove[1], 2, 1);
    auto *PreviewRow = new QHBoxLayout;
    PreviewRow->addLayout(Arrows);
    PreviewRow->addWidget(HMI_CreateLabel(this, QStringLiteral("按下Shift点击为细调")));
    PreviewRow->addWidget(cbZoomIn);
    PreviewRow->addWidget(cbAuxLine);
    auto *Right = new QVBoxLayout;
    Right->addWidget(imgPreview);
    Right->addLayout(PreviewRow);

    auto *Top = new QHBoxLayout;
    Top->addLayout(Left);
    Top->addLayout(Right);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    QHBoxLayout *Buttons = CreateButtons(true, false);
    QPushButton *btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    // Push buttons in a dialog are normally auto-default; turning that off keeps Enter from
    // opening the help instead of confirming the form.
    btnHelp->setAutoDefault(false);
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Inserted at index 0 to stand before the buttons that CreateButtons has already put in the
    // row.
    Buttons->insertWidget(0, btnHelp);
    Main->addLayout(Buttons);
    // Help takes Shift+F1 so that plain F1 stays free for a derived editor; the text editor binds
    // it to its code picker.
    AddKey(Qt::Key_F1, Qt::ShiftModifier, [this] { ShowHelp(); });
}

QString TVek4FormEditAttachPlaced::PageKeysHelp(const QString &AIntroduction) {
    // The list starts with its own line break, so the introduction must be passed without one at
    // its end.
    return AIntroduction + QStringLiteral("\r\n"
                                          "(1) 上下左右方向键移动位置，加按Shift粗调.\r\n"
                                          "(2) Ctrl+左右方向键调整横向线条符号的长短. 加按Shift粗调.\r\n"
                                          "(3) Ctrl+上下方向键调整竖向线条符号的长短. 加按Shift粗调.\r\n"
                                          "(4) Alt+上下方向键调整大小. 加按Shift粗调.\r\n"
                                          "(5) Alt+左右方向键旋转. 加按Shift粗调.");
}

void TVek4FormEditAttachPlaced::ShowHelp() {
    ShowMessage(HelpText());
}

// Values are rounded to what the edits show, two decimals and whole degrees, so reading an
// untouched form can differ slightly from the record it was filled from.
void TVek4FormEditAttachPlaced::FillPlacement(const TrecVek4HMIAttachPlacement &AValue) {
    ledOffsetCoefX->setText(Fixed(AValue.OffsetCoef.x(), 2));
    ledOffsetCoefY->setText(Fixed(AValue.OffsetCoef.y(), 2));
    ledScaleX->setText(Fixed(AValue.Transform.Sx, 2));
    ledScaleY->setText(Fixed(AValue.Transform.Sy, 2));
    ledRotateAngle->setText(Fixed(AValue.Transform.Rotate.ToAngle(), 0));
    cbMirror->setChecked(AValue.Transform.bMirror);
    cbItalic->setChecked(AValue.Transform.bItalic);
    for (size_t i = 0; i < cbOcupy.size(); ++i)
        cbOcupy[i]->setChecked((AValue.Ocupy & (1u << i)) != 0);
    ColorBox->SetColor(AValue.Color, AValue.bAutoColor);
}

TrecVek4HMIAttachPlacement TVek4FormEditAttachPlaced::ReadPlacement() const {
    TrecVek4HMIAttachPlacement R;
    R.OffsetCoef = QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    // A zero scale would shrink the attachment to nothing, so it counts as 1. Only an exact 0 is
    // replaced: a typed 0.05 is kept, although the step buttons stop at 0.1.
    const auto Scale = [](const QLineEdit *AEdit) {
        const double S = HMI_EditNumberOr(AEdit, 1);
        return float(S == 0 ? 1 : S);
    };
    R.Transform.Sx = Scale(ledScaleX);
    R.Transform.Sy = Scale(ledScaleY);
    R.Transform.bMirror = cbMirror->isChecked();
    R.Transform.bItalic = cbItalic->isChecked();
    R.Transform.Rotate.Initialize(rtAny, float(HMI_EditNumberOr(ledRotateAngle, 0)));
    // The set starts at 0 by the record's default, so adding the ticked bits is enough: down and
    // right give 2 | 8 = 10.
    for (size_t i = 0; i < cbOcupy.size(); ++i)
        if (cbOcupy[i]->isChecked()) R.Ocupy |= TVek4AttachmentsOcupyTypes(1u << i);
    ColorBox->GetColor(R.Color, R.bAutoColor);
    return R;
}

void TVek4FormEditAttachPlaced::UpdatePreview() {
    QImage &Bitmap = imgPreview->Bitmap();
    // The same bitmap is reused for each redraw, so the previous drawing has to be wiped first.
    Bitmap.fill(Qt::white);
    TrecVek4HMIAttachContext Context;
    // One check box drives both flags: with auxiliary lines off, the relative placement is off as
    // well.
    Context.bRelative = cbAuxLine->isChecked();
    Context.bAuxMarks = cbAuxLine->isChecked();
    // The offset is taken through ReadPlacement rather than straight from the edits, so half-typed
    // text gives 0 here just as it does when the record is read.
    const QPointF Offset = ReadPlacement().OffsetCoef;
    Context.OffsetCoef = TGPPointF(float(Offset.x()), float(Offset.y()));
    Context.Anchor = GetAnchorSymbol();
    // These are borrowed pointers, so the symbols must stay alive for as long as the form can
    // redraw.
    Context.Others = FOtherAttachments;
    Context.Scale = cbZoomIn->isChecked() ? 2 : 1;
    // The middle of the picture is the anchor point: (130, 100) for a bitmap of 260 by 200.
    DrawAttachment(Bitmap, Context, QPoint(Bitmap.width() / 2, Bitmap.height() / 2));
    imgPreview->update();
}

void TVek4FormEditAttachPlaced::MoveBy(int32_t ADirection) {
    // The comparison is exact, so Shift together with another modifier still moves by the coarse
    // 0.5.
    const double Step = QApplication::keyboardModifiers() == Qt::ShiftModifier ? 0.1 : 0.5;
    // Directions 0 and 1 are vertical and change Y; 2 and 3 are horizontal and change X.
    QLineEdit *Edit = ADirection < 2 ? ledOffsetCoefY : ledOffsetCoefX;
    // Y grows downwards, so a click on the up arrow turns an offset Y of 0.00 into -0.50.
    const bool bUp = ADirection == 1 || ADirection == 3; // down and right add
    if (HMI_UpDown_Adjust(Edit, 2, Step, bUp, -OffsetLimit, OffsetLimit)) RedrawPreview();
}
