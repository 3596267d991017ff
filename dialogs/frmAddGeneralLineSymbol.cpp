#include "frmAddGeneralLineSymbol.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

namespace {
const QString NoText = QStringLiteral("(无)");

QStringList TypeCaptions() {
    return {QStringLiteral("01: 直线"),
            QStringLiteral("02: 虚线"),
            QStringLiteral("03: 点线"),
            QStringLiteral("04: 波浪线"),
            QStringLiteral("05: 直线-带箭头"),
            QStringLiteral("06: 虚线-带箭头"),
            QStringLiteral("07: 波浪线-带箭头"),
            QStringLiteral("08: 直线-带单侧箭头"),
            QStringLiteral("09: 波浪线-带tr"),
            QStringLiteral("10: 波浪线-带圆圈"),
            QStringLiteral("11: 虚线房子-完整"),
            QStringLiteral("12: 虚线房子-左半边"),
            QStringLiteral("13: 虚线房子-右半边"),
            QStringLiteral("14: 实线房子-完整 "),
            QStringLiteral("15: 实线房子-左半边"),
            QStringLiteral("16: 实线房子-右半边"),
            QStringLiteral("17: 无定次反复(眼镜)"),
            QStringLiteral("18. 大括号"),
            QStringLiteral("19. 波浪线-锯齿"),
            QStringLiteral("20. 波浪线-锯齿2"),
            QStringLiteral("21. 波浪线-正弦"),
            QStringLiteral("22. 波浪线-半圆")};
}

} // namespace

TVek4FormAddGeneralLineSymbol::TVek4FormAddGeneralLineSymbol() {
    setObjectName(QStringLiteral("TVek4FormAddGeneralLineSymbol"));
    setWindowTitle(QStringLiteral("添加通用线条符号"));
    cbbType = HMI_CreateComboBox(this, QStringLiteral("cbbType"), TypeCaptions());
    cbbType->setMaxVisibleItems(22);
    gbFangZi = new QGroupBox(QStringLiteral("房子"), this);
    gbFangZi->setObjectName(QStringLiteral("gbFangZi"));
    cbbText = HMI_CreateComboBox(gbFangZi, QStringLiteral("cbbText"),
                                 {NoText, QStringLiteral("8va"), QStringLiteral("高8度"),
                                  QStringLiteral("低8度"), QStringLiteral("1."), QStringLiteral("2."),
                                  QStringLiteral("3."), QStringLiteral("①"), QStringLiteral("②"),
                                  QStringLiteral("③"), QStringLiteral("结束句"), QStringLiteral("渐慢"),
                                  QStringLiteral("rit."), QStringLiteral("H:渐慢")});
    cbbText->setEditable(true);
    cbbText->setMaxVisibleItems(16);
    cbbTextPos = HMI_CreateComboBox(gbFangZi, QStringLiteral("cbbTextPos"),
                                    {QStringLiteral("开头"), QStringLiteral("左侧"), QStringLiteral("中间"),
                                     QStringLiteral("右侧"), QStringLiteral("末尾")});
    cbFangZiIsDown =
        HMI_CreateCheckBox(gbFangZi, QStringLiteral("cbFangZiIsDown"), QStringLiteral("开口向上"));
    ledLength = new TVek4HMILabeledEdit(this, QStringLiteral("ledLength"), QStringLiteral("长度(mm)："));
    ledLength->setText(QStringLiteral("20.0"));
    UpDownLength = new TVek4HMIUpDown(this, QStringLiteral("UpDownLength"));
    ledRotateAngle =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledRotateAngle"), QStringLiteral("旋转角度："));
    ledRotateAngle->setText(QStringLiteral("0"));
    UpDownRotateAngle = new TVek4HMIUpDown(this, QStringLiteral("UpDownRotateAngle"));
    btnRotateAngle = HMI_CreateButton(this, QStringLiteral("btnRotateAngle"), QStringLiteral("…"));
    auto *PopupMenu_RotateAngle = new QMenu(btnRotateAngle);
    for (const int Angle : {-270, -180, -90, -75, -60, -45, -30, -15, 0, 15, 30, 45, 60, 75, 90, 180, 270})
        PopupMenu_RotateAngle->addAction(QString::number(Angle), this, [this, Angle] {
            ledRotateAngle->setText(QString::number(Angle));
            UpdatePreview();
        });
    btnRotateAngle->setMenu(PopupMenu_RotateAngle);
    AddNumericEdit(ledLength);
    AddNumericEdit(ledRotateAngle);
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(320, 90));
    auto *memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral(
        "(1) 添加了通用线条符号之后，可在扩展模式下，用鼠标拖动其两端调整长度(Ctrl+方向键也可)，\n"
        "拖动其中间部位移动位置。\n\n"
        "(2) 注意：通用线条符号本质上是一种特殊文字。所以，双击之后弹出的将会是“修改特殊文字”对\n"
        "话框。可以在其中进行各种修改设定。\n\n"
        "(3) 房子可以带有文字。"));
    memNote->setMinimumWidth(520);

    UpDownLength->OnClick = [this](bool bUp) {
        HMI_UpDown_Adjust(ledLength, 1, 1.0, bUp, 5, 9999.9);
        UpdatePreview();
    };
    UpDownRotateAngle->OnClick = [this](bool bUp) {
        HMI_UpDown_Adjust(ledRotateAngle, 0, 5, bUp, -9999.9, 9999.9);
        UpdatePreview();
    };
    connect(cbbType, &QComboBox::currentIndexChanged, this, [this] {
        UpdateTextGroup();
        UpdatePreview();
    });
    connect(cbbText, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    connect(cbbTextPos, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    connect(cbFangZiIsDown, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    connect(ledLength, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledRotateAngle, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });

    auto *FangZiLayout = new QGridLayout(gbFangZi);
    FangZiLayout->addWidget(HMI_CreateLabel(gbFangZi, QStringLiteral("内部文字：")), 0, 0);
    FangZiLayout->addWidget(cbbText, 0, 1);
    FangZiLayout->addWidget(HMI_CreateLabel(gbFangZi, QStringLiteral("文字位置：")), 1, 0);
    FangZiLayout->addWidget(cbbTextPos, 1, 1);
    FangZiLayout->addWidget(cbFangZiIsDown, 2, 1);
    auto *Grid = new QGridLayout;
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("类型")), 0, 0);
    Grid->addWidget(cbbType, 0, 1, 1, 3);
    Grid->addWidget(ledLength->EditLabel(), 1, 0);
    Grid->addWidget(ledLength, 1, 1);
    Grid->addWidget(UpDownLength, 1, 2);
    Grid->addWidget(ledRotateAngle->EditLabel(), 2, 0);
    Grid->addWidget(ledRotateAngle, 2, 1);
    Grid->addWidget(UpDownRotateAngle, 2, 2);
    Grid->addWidget(btnRotateAngle, 2, 3);
    auto *PreviewLayout = new QVBoxLayout(gbPreview);
    PreviewLayout->addWidget(imgPreview);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Grid);
    Main->addWidget(gbFangZi);
    Main->addWidget(gbPreview);
    Main->addWidget(memNote);
    Main->addLayout(CreateButtons(false, true));
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
    UpdateTextGroup();
}

void TVek4FormAddGeneralLineSymbol::SetHMIFromInfo(const TrecVek4FormInfo_AddGeneralLineSymbol &AInfo) {
    {
        const QSignalBlocker B1(cbbType), B2(cbbText), B3(cbbTextPos), B4(cbFangZiIsDown), B5(ledLength),
            B6(ledRotateAngle);
        cbbType->setCurrentIndex(AInfo.AType);
        ledLength->setText(QString::number(AInfo.ALength, 'f', 1));
        ledRotateAngle->setText(QString::number(AInfo.ARotateAngle, 'f', 0));
        cbbText->setCurrentText(AInfo.AText.isEmpty() ? NoText : AInfo.AText);
        cbbTextPos->setCurrentIndex(AInfo.ATextPos);
        cbFangZiIsDown->setChecked(AInfo.AbFangZiIsDown);
    }
    UpdateTextGroup();
    UpdatePreview();
}

void TVek4FormAddGeneralLineSymbol::GetInfoFromHMI(TrecVek4FormInfo_AddGeneralLineSymbol &AInfo) const {
    AInfo.SetToDefault();
    const int32_t Type = cbbType->currentIndex();
    AInfo.AType = TVek4GeneralLineType(Type >= 0 && Type <= GeneralLineType_Last ? Type : 0);
    AInfo.ALength = float(HMI_EditNumberOr(ledLength, 20.0));
    const QString Text = cbbText->currentText();
    AInfo.AText = Text == NoText ? QString() : Text;
    const int32_t Pos = cbbTextPos->currentIndex();
    AInfo.ATextPos = TVek4FangZiTextPos(Pos >= 0 && Pos <= fztpEnd ? Pos : fztpMiddle);
    AInfo.AbFangZiIsDown = cbFangZiIsDown->isChecked();
    AInfo.ARotateAngle = float(HMI_EditNumberOr(ledRotateAngle, 0));
}

void TVek4FormAddGeneralLineSymbol::UpdateTextGroup() {
    // Only the volta-shaped lines carry a text.
    const int32_t Type = cbbType->currentIndex();
    gbFangZi->setEnabled(Type >= gltDashedFangZi_Full && Type <= gltSolidFangZi_Right);
}

void TVek4FormAddGeneralLineSymbol::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_AddGeneralLineSymbol Info;
    GetInfoFromHMI(Info);
    HMI_DrawAttachTextCenteredToImage(imgPreview->Bitmap(), Info.ToRecVek4SymbolAttachText(), 0.9f, false);
    imgPreview->update();
}
