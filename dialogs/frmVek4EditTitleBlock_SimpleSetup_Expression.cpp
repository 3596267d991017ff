/*
 * Edits the tempo and the expression words of a title block beside a picture of the mark.
 * SetHMIFromInfo loads a record into the two edits and GetInfoFromHMI reads them back. The preview
 * goes through GetInfoFromHMI as well and draws the ABC text of that record, so the picture shows
 * what the caller would receive.
 */
#include "frmVek4EditTitleBlock_SimpleSetup_Expression.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

TVek4FormEditTitleBlock_SimpleSetup_Expression::TVek4FormEditTitleBlock_SimpleSetup_Expression() {
    setObjectName(QStringLiteral("TVek4FormEditTitleBlock_SimpleSetup_Expression"));
    setWindowTitle(QStringLiteral("简易设定速度表情"));
    ledTempo =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledTempo"), QStringLiteral("速度(每分钟多少拍)："));
    // The pattern also matches the empty string, so the tempo may be left blank. It sets no upper
    // limit, and it filters typing only: setText bypasses a validator.
    ledTempo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ledTempo));
    ledExpression = new TVek4HMILabeledEdit(this, QStringLiteral("ledExpression"), QStringLiteral("表情："));
    btnSample = HMI_CreateButton(this, QStringLiteral("btnSample"), QStringLiteral("示范填写"));
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(320, 60));
    auto *previewLayout = new QVBoxLayout(gbPreview);
    previewLayout->addWidget(imgPreview);

    connect(ledTempo, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(ledExpression, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(btnSample, &QPushButton::clicked, this, [this] {
        ledTempo->setText(QStringLiteral("110"));
        ledExpression->setText(QStringLiteral("欢快地"));
        UpdatePreview();
    });

    auto *grid = new QGridLayout;
    grid->addWidget(ledTempo->EditLabel(), 0, 0);
    grid->addWidget(ledTempo, 0, 1);
    grid->addWidget(ledExpression->EditLabel(), 1, 0);
    grid->addWidget(ledExpression, 1, 1);
    grid->addWidget(btnSample, 1, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(gbPreview);
    main->addLayout(CreateButtons(false, false));
}

void TVek4FormEditTitleBlock_SimpleSetup_Expression::SetHMIFromInfo(
    const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) {
    FbForTempoChange = AInfo.bForTempoChange;
    setWindowTitle(AInfo.bForTempoChange ? QStringLiteral("添加速度表情")
                                         : QStringLiteral("简易设定速度表情"));
    // With textChanged silenced until the function returns, the two setText calls cannot draw a
    // half-loaded state; the one call at the end draws both values.
    const QSignalBlocker B1(ledTempo), B2(ledExpression);
    ledTempo->setText(AInfo.sTempo);
    ledExpression->setText(AInfo.sExpression);
    UpdatePreview();
}

void TVek4FormEditTitleBlock_SimpleSetup_Expression::GetInfoFromHMI(
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) const {
    // Starting from the defaults keeps whatever the caller's record held before from leaking into
    // the answer.
    AInfo.SetToDefault();
    AInfo.sTempo = ledTempo->text();
    AInfo.sExpression = ledExpression->text();
    AInfo.bForTempoChange = FbForTempoChange;
}

void TVek4FormEditTitleBlock_SimpleSetup_Expression::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression Info;
    GetInfoFromHMI(Info);
    const QString Text = Info.ToABCText();
    // A text of blanks alone counts as nothing to draw: a space is 0x20 and fails the test, while
    // the digit 1 is 0x31 and passes.
    bool bVisible = false;
    for (const QChar C : Text)
        bVisible = bVisible || C.unicode() > 0x20;
    if (bVisible)
        HMI_DrawTitleTextToImage(imgPreview->Bitmap(), tbitExpression, Text, 0.9f, 0xFF000000u, true, true);
    // The drawing went into the bitmap only, so the widget must be told to repaint, even when the
    // bitmap was just wiped white.
    imgPreview->update();
}
