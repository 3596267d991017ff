/*
 * Edits one often-used mark through a form whose type list runs in the order of the enum, so a
 * list index converts straight to a mark type. A record enters through SetHMIFromInfo, while a
 * change of type by the user refills offset, scales and sides from the mark's table row through
 * TakeDefaultsOfType. ReadOften is the one way back from the controls to a record. Both
 * GetInfoFromHMI and the preview go through it, so the picture shows the mark that would be
 * stored.
 */
#include "frmEditAttachOften.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachOften.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include <cmath>

namespace {
// Edits show two decimals, and the record is later read from that text, so 0.333 is shown and read
// back as 0.33.
QString Fixed2(double AValue) {
    return QString::number(AValue, 'f', 2);
}
} // namespace

TVek4FormEditAttachOften::TVek4FormEditAttachOften() {
    setObjectName(QStringLiteral("TVek4FormEditAttachOften"));
    setWindowTitle(QStringLiteral("编辑特殊记号"));
    SetEditCaptions(QStringLiteral("添加特殊记号"), QStringLiteral("修改特殊记号"),
                    QStringLiteral("删除特殊记号"));
    QStringList Names;
    // Names must be added in enum order without gaps, because the item index is cast to the mark
    // type when defaults are taken and when the form is read.
    for (int32_t t = 0; t < AttachOften_Count; ++t)
        Names << TVek4AttachmentsGroupItemArray_Often::GetItemPtr(TVek4AttachmentsGroupItemType_Often(t))
                     ->DetailName;
    cbbType = HMI_CreateComboBox(this, QStringLiteral("cbbType"), Names);
    cbbType->setMaxVisibleItems(20);
    auto *gbOcupy = new QGroupBox(QStringLiteral("占位"), this);
    const char *const OcupyNames[] = {"cbOcupyUp", "cbOcupyDown", "cbOcupyLeft", "cbOcupyRight"};
    const QString OcupyCaptions[] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),
                                     QStringLiteral("右")};
    auto *OcupyRow = new QHBoxLayout(gbOcupy);
    for (size_t i = 0; i < cbOcupy.size(); ++i) {
        cbOcupy[i] = HMI_CreateCheckBox(gbOcupy, QLatin1String(OcupyNames[i]), OcupyCaptions[i]);
        OcupyRow->addWidget(cbOcupy[i]);
    }
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："));
    ledScaleX = new TVek4HMILabeledEdit(this, QStringLiteral("ledScaleX"), QStringLiteral("比例X："));
    ledScaleY = new TVek4HMILabeledEdit(this, QStringLiteral("ledScaleY"), QStringLiteral("比例Y："));
    // The first two edits are offsets and the last two are scales; the loop below relies on this
    // order, and on UpDownNames matching it. Edit i goes to grid row i + 1, since row 0 holds the
    // type, which leaves row 5 for the colour.
    const std::array<TVek4HMILabeledEdit *, 4> Edits = {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY};
    const char *const UpDownNames[] = {"UpDownOffsetX", "UpDownOffsetY", "UpDownScaleX", "UpDownScaleY"};
    auto *Grid = new QGridLayout;
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("类型：")), 0, 0);
    Grid->addWidget(cbbType, 0, 1, 1, 2);
    for (size_t i = 0; i < Edits.size(); ++i) {
        AddNumericEdit(Edits[i]);
        UpDowns[i] = new TVek4HMIUpDown(this, QLatin1String(UpDownNames[i]));
        const bool bScale = i >= 2;
        // A step runs only while every number reads; a scale stays at 0.1 or more.
        UpDowns[i]->OnClick = [this, Edit = Edits[i], bScale](bool bUp) {
            if (!Check_Others()) return;
            // Steps are 0.05 at two decimals. Offsets get limits so wide that they hardly bound
            // anything, while scales have the lower limit 0.1.
            HMI_UpDown_Adjust(Edit, 2, 0.05, bUp, bScale ? 0.1 : -1e9, 1e9);
            // Only a scale step redraws: the preview draws the Often record alone, and the offset
            // is kept in the header, so moving it would not change the picture.
            if (bScale) UpdatePreview();
        };
        Grid->addWidget(Edits[i]->EditLabel(), int(i) + 1, 0);
        Grid->addWidget(Edits[i], int(i) + 1, 1);
        Grid->addWidget(UpDowns[i], int(i) + 1, 2);
    }
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"));
    ColorBox->OnChange = [this] { UpdatePreview(); };
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")), 5, 0);
    Grid->addWidget(ColorBox, 5, 1, 1, 2);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(160, 160));
    // Connected only after the edits, side boxes, colour box and picture exist, because
    // TakeDefaultsOfType and the redraw it ends with use them.
    connect(cbbType, &QComboBox::currentIndexChanged, this, [this] { TakeDefaultsOfType(); });

    auto *Left = new QVBoxLayout;
    Left->addLayout(Grid);
    Left->addWidget(gbOcupy);
    auto *Top = new QHBoxLayout;
    Top->addLayout(Left);
    Top->addWidget(imgPreview);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(true, false));
    // The list was filled before its signal was connected, so the defaults of the initial mark
    // have to be taken by a direct call.
    TakeDefaultsOfType();
}

void TVek4FormEditAttachOften::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsOften()) return;
    const TrecVek4SymbolAttachOften &O = AInfo.Value.Often;
    {
        // With signals blocked, setting the type does not run TakeDefaultsOfType, which would fill
        // in and draw defaults that the lines below replace at once.
        const QSignalBlocker B(cbbType);
        // A type outside the table is shown as the first mark, and reading the form then gives
        // that first mark.
        cbbType->setCurrentIndex(O.ItemType < AttachOften_Count ? O.ItemType : 0);
    }
    ledOffsetCoefX->setText(Fixed2(AInfo.Value.Header.OffsetCoef.x()));
    ledOffsetCoefY->setText(Fixed2(AInfo.Value.Header.OffsetCoef.y()));
    ledScaleX->setText(Fixed2(O.Transform.Sx));
    ledScaleY->setText(Fixed2(O.Transform.Sy));
    for (size_t i = 0; i < cbOcupy.size(); ++i)
        cbOcupy[i]->setChecked((O.Ocupy & (1u << i)) != 0);
    ColorBox->SetColor(O.Color, O.bAutoColor);
    UpdatePreview();
}

// Expects a value that is already of the often kind: it fills in the mark, its colour and the
// header's offset, and leaves the rest of the header alone.
void TVek4FormEditAttachOften::ReadOften(TrecVek4SectionItem_Attachments &AValue) const {
    const int32_t Type = cbbType->currentIndex();
    TrecVek4SymbolAttachOften &O = AValue.Often;
    // An index of -1, when nothing is selected, falls back to mark 0 so that the default transform
    // below is looked up for a valid type.
    O.ItemType = TVek4AttachmentsGroupItemType_Often(Type >= 0 && Type < AttachOften_Count ? Type : 0);
    AValue.Header.OffsetCoef =
        QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    // The mark's own transform (some marks are turned), at the scales typed.
    O.Transform = AttachOften_DefaultTransform(O.ItemType);
    // The scales must follow the default transform, which would otherwise overwrite them. A scale
    // that does not read as a number becomes 1.
    O.Transform.Sx = float(HMI_EditNumberOr(ledScaleX, 1.0));
    O.Transform.Sy = float(HMI_EditNumberOr(ledScaleY, 1.0));
    // Cleared first because the loop only adds bits: with up and left ticked the result is 1 | 4 =
    // 5.
    O.Ocupy = 0;
    for (size_t i = 0; i < cbOcupy.size(); ++i)
        if (cbOcupy[i]->isChecked()) O.Ocupy |= TVek4AttachmentsOcupyTypes(1u << i);
    ColorBox->GetColor(O.Color, O.bAutoColor);
}

void TVek4FormEditAttachOften::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsOften()) ReadOften(AInfo.Value);
}

// The colour is not touched, so a colour already chosen survives a change of mark.
void TVek4FormEditAttachOften::TakeDefaultsOfType() {
    const TrecVek4CoreFontAttachmentsSymbolInfoItem *Row = TVek4AttachmentsGroupItemArray_Often::GetItemPtr(
        TVek4AttachmentsGroupItemType_Often(cbbType->currentIndex()));
    ledOffsetCoefX->setText(Fixed2(Row->OffsetCoef.x()));
    ledOffsetCoefY->setText(Fixed2(Row->OffsetCoef.y()));
    ledScaleX->setText(Fixed2(Row->Transform.Sx));
    ledScaleY->setText(Fixed2(Row->Transform.Sy));
    for (size_t i = 0; i < cbOcupy.size(); ++i)
        cbOcupy[i]->setChecked((Row->Ocupy & (1u << i)) != 0);
    UpdatePreview();
}

void TVek4FormEditAttachOften::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_EditAttachments Info;
    // The mark named here is only a starting point that makes the record a valid often item;
    // ReadOften then replaces its type with the chosen one.
    Info.SetToDefaultForAddOften(agitoHuanQi);
    ReadOften(Info.Value);
    HMI_DrawRecordCenteredToImage<TVek4SymbolAttachOften>(imgPreview->Bitmap(), Info.Value.Often, 0.9f,
                                                          false);
    imgPreview->update();
}
