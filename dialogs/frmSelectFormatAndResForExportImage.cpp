/*
 * Lets the user pick the picture file type and the resolution for an export, and shows the page's
 * pixel size for the current choice. SetHMIFromInfo loads the settings record into the controls
 * and GetInfoFromHMI reads them back. Each change of resolution or custom DPI goes through
 * UpdatePixelSize, which reads the controls the same way, so the size shown belongs to the
 * settings that OK would return. The page size has no control of its own and is carried through in
 * FPageSize.
 */
#include "frmSelectFormatAndResForExportImage.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

TVek4FormSelectFormatAndResForExportImage::TVek4FormSelectFormatAndResForExportImage() {
    setObjectName(QStringLiteral("TVek4FormSelectFormatAndResForExportImage"));
    setWindowTitle(QStringLiteral("选择导出图像的格式和分辨率"));
    // The item order is the stored FileFormat value, png being 0 and tif 5, so new formats belong
    // at the end.
    rdgFileFomat =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgFileFomat"), QStringLiteral("文件格式"),
                               {QStringLiteral("png"), QStringLiteral("透明png"), QStringLiteral("gif"),
                                QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("tif")});
    auto *gbRes = new QGroupBox(QStringLiteral("分辨率"), this);
    gbRes->setObjectName(QStringLiteral("gbRes"));
    lblPixelSize = new QLabel(gbRes);
    lblPixelSize->setObjectName(QStringLiteral("lblPixelSize"));
    auto *Bevel = new QFrame(gbRes);
    Bevel->setFrameShape(QFrame::HLine);
    rdgResType = new TVek4HMIRadioGroup(gbRes, QStringLiteral("rdgResType"), QString(),
                                        {QStringLiteral("低  (DPI = 96)"), QStringLiteral("中  (DPI = 150)"),
                                         QStringLiteral("高  (DPI = 300)"),
                                         QStringLiteral("超高 (DPI = 600)"), QStringLiteral("自定义")});
    ledDPIOfCustom = new TVek4HMILabeledEdit(gbRes, QStringLiteral("ledDPIOfCustom"),
                                             QStringLiteral("自定义分辨率(72--1200)："));
    // Set before textChanged is connected, so this first text triggers no refresh.
    ledDPIOfCustom->setText(QStringLiteral("72"));
    ledDPIOfCustom->setEnabled(false);
    rdgResType->OnClick = [this] { rdgResTypeClick(); };
    connect(ledDPIOfCustom, &QLineEdit::textChanged, this, [this] { UpdatePixelSize(); });

    auto *ResLayout = new QVBoxLayout(gbRes);
    ResLayout->addWidget(lblPixelSize);
    ResLayout->addWidget(Bevel);
    ResLayout->addWidget(rdgResType);
    auto *CustomRow = new QHBoxLayout;
    CustomRow->addWidget(ledDPIOfCustom->EditLabel());
    CustomRow->addWidget(ledDPIOfCustom);
    ResLayout->addLayout(CustomRow);
    auto *Row = new QHBoxLayout;
    Row->addWidget(rdgFileFomat);
    Row->addWidget(gbRes, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Row);
    Main->addLayout(CreateButtons(false, false));
}

void TVek4FormSelectFormatAndResForExportImage::SetHMIFromInfo(const TrecVek4ExportImageInfo &AInfo) {
    // Set first, because setText below can already run UpdatePixelSize, which reads FPageSize.
    FPageSize = AInfo.Resolution.PageSize;
    rdgResType->SetItemIndex(AInfo.Resolution.ResType);
    // Written without decimals: 150.6 becomes "151", and that is what reads back.
    ledDPIOfCustom->setText(QString::number(AInfo.Resolution.CustomDPI, 'f', 0));
    rdgFileFomat->SetItemIndex(AInfo.FileFormat);
    // Needed even after setText, which sends no signal when the text stays the same.
    UpdatePixelSize();
}

void TVek4FormSelectFormatAndResForExportImage::GetInfoFromHMI(TrecVek4ExportImageInfo &AInfo) const {
    AInfo.FileFormat = rdgFileFomat->ItemIndex();
    AInfo.Resolution.ResType = uint8_t(rdgResType->ItemIndex());
    AInfo.Resolution.CustomDPI = ExportImage_CustomDPIFromText(ledDPIOfCustom->text());
    AInfo.Resolution.PageSize = FPageSize;
}

bool TVek4FormSelectFormatAndResForExportImage::Check_Main(bool) {
    return rdgResType->ItemIndex() >= 0;
}

void TVek4FormSelectFormatAndResForExportImage::UpdatePixelSize() {
    TrecVek4ExportImageInfo Info;
    GetInfoFromHMI(Info);
    lblPixelSize->setText(ExportImageInfo_PixelSizeText(Info));
}

void TVek4FormSelectFormatAndResForExportImage::rdgResTypeClick() {
    // Item 4 is the custom entry, the last of the five; putting an item before it means changing
    // this number.
    ledDPIOfCustom->setEnabled(rdgResType->ItemIndex() == 4);
    UpdatePixelSize();
}

bool ShowDialog_SelectFormatAndResForExportImage(TrecVek4ExportImageInfo &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormSelectFormatAndResForExportImage>(AInfo, ACentreOn);
}
