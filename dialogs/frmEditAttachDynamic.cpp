/*
 * Lets the user edit a hairpin through a set of controls and draws the result as it changes. Data
 * goes from a record into the controls with SetHMIFromInfo and back with GetInfoFromHMI, and both
 * leave records of another kind alone. ReadDynamic is the one place where controls become hairpin
 * fields, so the returned record and the preview are read by the same rules. A new field therefore
 * has to be added to both SetHMIFromInfo and ReadDynamic, or it will not survive the round trip.
 */
#include "frmEditAttachDynamic.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachDynamic.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>

#include <cmath>

TVek4FormEditAttachDynamic::TVek4FormEditAttachDynamic() {
    setObjectName(QStringLiteral("TVek4FormEditAttachDynamic"));
    setWindowTitle(QStringLiteral("编辑渐强渐弱"));
    SetEditCaptions(QStringLiteral("添加渐强渐弱"), QStringLiteral("修改渐强渐弱"),
                    QStringLiteral("删除渐强渐弱"));
    ledLength = new TVek4HMILabeledEdit(this, QStringLiteral("ledLength"), QStringLiteral("长度："));
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X:"));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y:"));
    UpDownLength = new TVek4HMIUpDown(this, QStringLiteral("UpDownLength"));
    UpDownOffsetX = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetX"));
    UpDownOffsetY = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetY"));
    cbJianRuo = HMI_CreateCheckBox(this, QStringLiteral("cbJianRuo"), QStringLiteral("渐弱"));
    cbPartial = HMI_CreateCheckBox(this, QStringLiteral("cbPartial"), QStringLiteral("半边"));
    cbOcupy = HMI_CreateCheckBox(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(240, 80));
    memTips = HMI_CreateMemo(this, QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    // Read-only text can still take the focus and be selected; disabling the memo makes it a plain
    // caption.
    memTips->setEnabled(false);
    memTips->setPlainText(QStringLiteral(
        "在扩展模式下，\n可以鼠标拖动渐\n强渐弱符号的两\n端来调整长短，\n拖动其中间部位\n移动位置。"));
    memTips->setMaximumWidth(130);
    for (QLineEdit *E : {static_cast<QLineEdit *>(ledLength), static_cast<QLineEdit *>(ledOffsetCoefX),
                         static_cast<QLineEdit *>(ledOffsetCoefY)})
        AddNumericEdit(E);

    // The length never goes below 3.0.
    UpDownLength->OnClick = CheckedStep(ledLength, 1, 0.5, 3.0, 1e9);
    UpDownOffsetX->OnClick = CheckedStep(ledOffsetCoefX, 2, 0.05, -1e9, 1e9);
    UpDownOffsetY->OnClick = CheckedStep(ledOffsetCoefY, 2, 0.05, -1e9, 1e9);
    // The offsets are not connected because they live in the record's header, and the preview is
    // given the hairpin alone, centred.
    connect(ledLength, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(cbJianRuo, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(cbPartial, &QCheckBox::toggled, this, [this] { UpdatePreview(); });

    auto *Grid = new QGridLayout;
    // Row is 3 after the loop has placed the three edits in rows 0 to 2, so the check boxes take
    // rows 3 to 5 and the colour row 6.
    int32_t Row = 0;
    for (auto [Edit, UpDown] : {std::pair{ledLength, UpDownLength}, std::pair{ledOffsetCoefX, UpDownOffsetX},
                                std::pair{ledOffsetCoefY, UpDownOffsetY}})
        HMI_AddEditRow(Grid, Row++, Edit, UpDown);
    Grid->addWidget(cbJianRuo, Row, 1);
    Grid->addWidget(cbPartial, Row + 1, 1);
    Grid->addWidget(cbOcupy, Row + 2, 1);
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")), Row + 3, 0);
    Grid->addWidget(ColorBox, Row + 3, 1, 1, 2);
    auto *Top = new QHBoxLayout;
    Top->addLayout(Grid);
    Top->addWidget(memTips);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addWidget(imgPreview);
    Main->addLayout(CreateButtons(true, false));
}

// Setting a text or a check box can already redraw through the connections, with the controls half
// filled. The closing UpdatePreview draws the complete state, and is also needed when no value
// differs from what is shown, since then no signal is sent.
void TVek4FormEditAttachDynamic::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsAttachDynamic()) return;
    const TrecVek4SymbolAttachDynamic &D = AInfo.Value.ADynamic;
    ledOffsetCoefX->setText(QString::number(AInfo.Value.Header.OffsetCoef.x(), 'f', 2));
    ledOffsetCoefY->setText(QString::number(AInfo.Value.Header.OffsetCoef.y(), 'f', 2));
    // One decimal is kept: a length of 12.34 shows as "12.3", and ReadDynamic then reads 12.3.
    ledLength->setText(QString::number(D.Length, 'f', 1));
    cbJianRuo->setChecked(D.bJianRuo);
    cbPartial->setChecked(D.bPartial);
    cbOcupy->setChecked(D.bOcupy);
    ColorBox->SetColor(D.Color, D.bAutoColor);
    UpdatePreview();
}

// Fields without a control keep the values AValue came with. An edit that holds no number gives
// its fallback, 0 for an offset and 15.0 for the length, so this can run while a number is half
// typed. AValue must already be a hairpin record; the callers see to that.
void TVek4FormEditAttachDynamic::ReadDynamic(TrecVek4SectionItem_Attachments &AValue) const {
    AValue.Header.OffsetCoef =
        QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    TrecVek4SymbolAttachDynamic &D = AValue.ADynamic;
    D.Length = float(HMI_EditNumberOr(ledLength, 15.0));
    D.bJianRuo = cbJianRuo->isChecked();
    D.bPartial = cbPartial->isChecked();
    D.bOcupy = cbOcupy->isChecked();
    ColorBox->GetColor(D.Color, D.bAutoColor);
}

void TVek4FormEditAttachDynamic::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsAttachDynamic()) ReadDynamic(AInfo.Value);
}

// Works on a record of its own, so nothing reaches the caller's record before GetInfoFromHMI. The
// defaults make it a hairpin record before ReadDynamic fills it. The bitmap is wiped first, or the
// previous hairpin would show through, and update() asks for a repaint because drawing into the
// bitmap does not.
void TVek4FormEditAttachDynamic::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddDynamic();
    ReadDynamic(Info.Value);
    HMI_DrawRecordCenteredToImage<TVek4SymbolAttachDynamic>(imgPreview->Bitmap(), Info.Value.ADynamic, 0.9f,
                                                            false);
    imgPreview->update();
}
