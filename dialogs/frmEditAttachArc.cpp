/*
 * Edits an arc attached to a note item, either complete or as a left or right half. The chosen
 * style leads: ContinueStyleClicked decides which controls apply, then redraws. ReadArc is the
 * only way from controls to data and serves both GetInfoFromHMI and UpdatePreview, the latter on a
 * default record of its own. Records that hold another kind of attachment pass through loading and
 * reading untouched.
 */
#include "frmEditAttachArc.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.Arc.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TVek4FormEditAttachArc::TVek4FormEditAttachArc() {
    setObjectName(QStringLiteral("TVek4FormEditAttachArc"));
    setWindowTitle(QStringLiteral("修改特殊弧线"));
    SetEditCaptions(QStringLiteral("添加特殊弧线"), QStringLiteral("修改特殊弧线"),
                    QStringLiteral("删除特殊弧线"));
    rdgContinueStyle =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgContinueStyle"), QStringLiteral("类型"),
                               {QStringLiteral("完整"), QStringLiteral("左半边"), QStringLiteral("右半边")});
    rdgShape = new TVek4HMIRadioGroup(this, QStringLiteral("rdgShape"), QStringLiteral("形状"),
                                      {QStringLiteral("圆顶，尖头"), QStringLiteral("圆顶，粗头"),
                                       QStringLiteral("平顶，尖头"), QStringLiteral("平顶，粗头")});
    rdgContinueStyle->SetItemIndex(0);
    rdgShape->SetItemIndex(0);
    lblTupletNumber = HMI_CreateLabel(this, QStringLiteral("连音数："));
    sedTupletNumber = HMI_CreateSpinEdit(this, QStringLiteral("sedTupletNumber"), 0, 16);
    ledLength = new TVek4HMILabeledEdit(this, QStringLiteral("ledLength"), QStringLiteral("长度(mm)："));
    UpDownLength = new TVek4HMIUpDown(this, QStringLiteral("UpDownLength"));
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："));
    UpDownOffsetX = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetX"));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："));
    UpDownOffsetY = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetY"));
    cbOcupy = HMI_CreateCheckBox(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbAutoAlign = HMI_CreateCheckBox(this, QStringLiteral("cbAutoAlign"), QStringLiteral("自动对齐行边界"));
    cbAutoAlign->setChecked(true);
    gbArrowStyle = new QGroupBox(this);
    gbArrowStyle->setObjectName(QStringLiteral("gbArrowStyle"));
    cbbArrowStyle = HMI_CreateComboBox(gbArrowStyle, QStringLiteral("cbbArrowStyle"),
                                       {QStringLiteral("无"), QStringLiteral("箭头"), QStringLiteral("圆点"),
                                        QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头(倒勾横线)")});
    auto *lblNote = HMI_CreateLabel(this, QStringLiteral("注意：半边弧线只能平顶且无连音和箭头"));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(280, 80));
    for (QLineEdit *E : {static_cast<QLineEdit *>(ledLength), static_cast<QLineEdit *>(ledOffsetCoefX),
                         static_cast<QLineEdit *>(ledOffsetCoefY)})
        AddNumericEdit(E);

    UpDownLength->OnClick = CheckedStep(ledLength, 2, 0.5, 2, 9999.9);
    UpDownOffsetX->OnClick = CheckedStep(ledOffsetCoefX, 2, 0.1, -9999.9, 9999.9);
    UpDownOffsetY->OnClick = CheckedStep(ledOffsetCoefY, 2, 0.1, -9999.9, 9999.9);
    rdgContinueStyle->OnClick = [this] { ContinueStyleClicked(); };
    rdgShape->OnClick = [this] { UpdatePreview(); };
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateLengthEnabled(); });
    connect(sedTupletNumber, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    connect(cbbArrowStyle, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    // Typing a length redraws at once. The offset edits have no such connection because the
    // preview draws the arc alone, without the header that holds the offsets.
    connect(ledLength, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });

    auto *ArrowLayout = new QHBoxLayout(gbArrowStyle);
    ArrowLayout->addWidget(HMI_CreateLabel(gbArrowStyle, QStringLiteral("箭头风格：")));
    ArrowLayout->addWidget(cbbArrowStyle);
    auto *Grid = new QGridLayout;
    Grid->addWidget(lblTupletNumber, 0, 0);
    Grid->addWidget(sedTupletNumber, 0, 1);
    int32_t Row = 1;
    // Row goes from 1 to 3 over the three edits and leaves the loop at 4, so the two check boxes
    // land in rows 4 and 5. Another pair added here moves them down by itself.
    for (auto [Edit, UpDown] : {std::pair{ledLength, UpDownLength}, std::pair{ledOffsetCoefX, UpDownOffsetX},
                                std::pair{ledOffsetCoefY, UpDownOffsetY}})
        HMI_AddEditRow(Grid, Row++, Edit, UpDown);
    Grid->addWidget(cbOcupy, Row, 1);
    Grid->addWidget(cbAutoAlign, Row + 1, 1);
    auto *Groups = new QHBoxLayout;
    Groups->addWidget(rdgContinueStyle);
    Groups->addWidget(rdgShape);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Groups);
    Main->addLayout(Grid);
    Main->addWidget(gbArrowStyle);
    Main->addWidget(lblNote);
    Main->addWidget(imgPreview);
    Main->addLayout(CreateButtons(true, true));
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

bool TVek4FormEditAttachArc::IsFull() const {
    // No selection (-1) counts as complete, in line with ReadArc, which turns it into lscsFull.
    return rdgContinueStyle->ItemIndex() <= 0;
}

void TVek4FormEditAttachArc::UpdateLengthEnabled() {
    // Automatic alignment concerns halves only. A complete arc can have its length edited whether
    // the box is ticked or not; a half can only while it is unticked.
    const bool bEnabled = IsFull() || !cbAutoAlign->isChecked();
    ledLength->setEnabled(bEnabled);
    UpDownLength->setEnabled(bEnabled);
}

void TVek4FormEditAttachArc::ContinueStyleClicked() {
    const bool bFull = IsFull();
    // Done before the redraw at the end, so the preview already has the flat shape. Switching back
    // to complete leaves the shape flat, as nothing remembers the earlier one.
    if (!bFull) rdgShape->SetItemIndex(assFlatFill);
    lblTupletNumber->setEnabled(bFull);
    sedTupletNumber->setEnabled(bFull);
    gbArrowStyle->setEnabled(bFull);
    cbAutoAlign->setEnabled(!bFull);
    UpdateLengthEnabled();
    UpdatePreview();
}

void TVek4FormEditAttachArc::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    // For another kind of attachment the controls keep what they showed.
    if (!AInfo.Value.IsArc()) return;
    const TrecVek4SymbolAttachArc &A = AInfo.Value.Arc;
    rdgContinueStyle->SetItemIndex(A.ContinueStyle);
    rdgShape->SetItemIndex(A.Shape);
    // The edit serves both kinds of arc: a complete one shows its full length, a half its own
    // length and not the doubled one that ReadArc stores beside it.
    ledLength->setText(QString::number(A.IsFull() ? A.Length_Full : A.Length_LeftOrRight, 'f', 1));
    const bool bLengthEnabled = !A.bAutoAlign;
    ledLength->setEnabled(bLengthEnabled);
    UpDownLength->setEnabled(bLengthEnabled);
    sedTupletNumber->setValue(A.TupletNumber);
    ledOffsetCoefX->setText(QString::number(AInfo.Value.Header.OffsetCoef.x(), 'f', 2));
    ledOffsetCoefY->setText(QString::number(AInfo.Value.Header.OffsetCoef.y(), 'f', 2));
    cbOcupy->setChecked(A.bOcupy);
    cbbArrowStyle->setCurrentIndex(A.ArrowStyle);
    cbAutoAlign->setChecked(A.bAutoAlign);
    cbAutoAlign->setEnabled(!A.IsFull());
    // Called outright because the setters above send no signal when the record matches what the
    // controls already show.
    UpdatePreview();
}

// Takes the whole attachment item rather than just its arc, since the offsets live in the item's
// header. It does not check the kind, so the caller must make sure the item is an arc.
void TVek4FormEditAttachArc::ReadArc(TrecVek4SectionItem_Attachments &AValue) const {
    TrecVek4SymbolAttachArc &A = AValue.Arc;
    const int32_t Style = rdgContinueStyle->ItemIndex();
    // The style is stored before the length is read, because the IsFull test below has to see the
    // new choice and not the record's old one.
    A.ContinueStyle = TVek4LineSymbolContinueStyle(Style >= 0 && Style <= lscsRight ? Style : lscsFull);
    const int32_t Shape = rdgShape->ItemIndex();
    A.Shape = TVek4SymbolArcShape(Shape >= 0 && Shape <= assFlatStroke ? Shape : assEllipseFill);
    // The record's own length is the fallback when the edit gives no number, unlike the offsets,
    // which fall back to 0.
    const float Length = float(HMI_EditNumberOr(ledLength, A.GetLength()));
    if (A.IsFull()) {
        A.Length_Full = Length;
        A.Length_LeftOrRight = 0;
    } else {
        // A half is kept with the complete arc it belongs to: 20 entered for a half stores 20 and
        // a full length of 40, while 20 for a complete arc stores 20 and a half length of 0.
        A.Length_LeftOrRight = Length;
        A.Length_Full = 2 * Length;
    }
    A.TupletNumber = sedTupletNumber->value();
    AValue.Header.OffsetCoef =
        QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    A.bOcupy = cbOcupy->isChecked();
    // As with style and shape, an index outside the enum, including -1 for no selection, becomes
    // the plain value.
    const int32_t Arrow = cbbArrowStyle->currentIndex();
    A.ArrowStyle = TVek4ArcArrowStyle(Arrow >= 0 && Arrow <= ArcArrowStyle_Last ? Arrow : aasNone);
    A.bAutoAlign = cbAutoAlign->isChecked();
}

void TVek4FormEditAttachArc::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsArc()) ReadArc(AInfo.Value);
}

void TVek4FormEditAttachArc::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_EditAttachments Info;
    // Makes the item an arc, which ReadArc relies on, and gives it a length to fall back on while
    // the edit is empty or half typed.
    Info.SetToDefaultForAddArc();
    ReadArc(Info.Value);
    HMI_DrawRecordCenteredToImage<TVek4SymbolAttachArc>(imgPreview->Bitmap(), Info.Value.Arc, 0.9f, false);
    imgPreview->update();
}
