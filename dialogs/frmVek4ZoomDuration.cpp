/*
 * Asks whether durations are to be doubled or halved and carries the answer as one bool, true for
 * halving. The constructor builds two radio buttons beside sample pictures, SetHMIFromInfo checks
 * one of them, and GetInfoFromHMI reads the choice back. UpdatePreview draws the pictures from
 * three fixed strings, so they do not depend on the choice or on the document.
 */
#include "frmVek4ZoomDuration.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {
// The sample and what it becomes either way.
const QString SampleInit = QStringLiteral("| 1 2_ 3_ 5. 6_ |");
// Four beats become eight, so a bar line splits them into two measures of four: 2_ loses its
// underline, 1 gains a dash, and 5. (one and a half beats) becomes the three-beat 5--.
const QString SampleInc = QStringLiteral("| 1- 2 3 | 5-- 6 |");
// Each note gains one underline and the dot stays, so 5. becomes 5_. and the measure shrinks from
// four beats to two.
const QString SampleDec = QStringLiteral("| 1_ 2__ 3__ 5_. 6__ |");
} // namespace

TVek4FormZoomDuration::TVek4FormZoomDuration() {
    setObjectName(QStringLiteral("TVek4FormZoomDuration"));
    setWindowTitle(QStringLiteral("调整时值"));
    rbIncrease = new QRadioButton(QStringLiteral("扩大一倍，变成："), this);
    rbIncrease->setObjectName(QStringLiteral("rbIncrease"));
    rbIncrease->setChecked(true);
    rbDecrease = new QRadioButton(QStringLiteral("缩小一倍，变成："), this);
    rbDecrease->setObjectName(QStringLiteral("rbDecrease"));
    // The group keeps the two choices exclusive: checking one clears the other, which lets
    // GetInfoFromHMI read rbDecrease alone.
    auto *Choice = new QButtonGroup(this);
    Choice->addButton(rbIncrease);
    Choice->addButton(rbDecrease);
    Image_Init = new TVek4HMIImage(this, QStringLiteral("Image_Init"), QSize(260, 60));
    Image_Inc = new TVek4HMIImage(this, QStringLiteral("Image_Inc"), QSize(260, 60));
    Image_Dec = new TVek4HMIImage(this, QStringLiteral("Image_Dec"), QSize(260, 60));
    auto *memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(
        QStringLiteral("本功能用于将选区内的所有音符的时值缩短一倍或者扩大一倍.\n主要用于记谱用途. \n\n"
                       "注意：无选区时针对整个文档进行操作！"));
    memNote->setMaximumHeight(90);
    auto *Grid = new QGridLayout;
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("假设原谱是这样：")), 0, 0);
    Grid->addWidget(Image_Init, 0, 1);
    Grid->addWidget(rbIncrease, 1, 0);
    Grid->addWidget(Image_Inc, 1, 1);
    Grid->addWidget(rbDecrease, 2, 0);
    Grid->addWidget(Image_Dec, 2, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Grid);
    Main->addWidget(memNote);
    Main->addLayout(CreateButtons(false, false));
}

void TVek4FormZoomDuration::SetHMIFromInfo(bool bDecrease) {
    (bDecrease ? rbDecrease : rbIncrease)->setChecked(true);
}

void TVek4FormZoomDuration::GetInfoFromHMI(bool &bDecrease) const {
    bDecrease = rbDecrease->isChecked();
}

void TVek4FormZoomDuration::UpdatePreview() {
    HMI_DrawBranchToImage(Image_Init->Bitmap(), SampleInit, QString(), 1.0f, true, nssNormal);
    HMI_DrawBranchToImage(Image_Inc->Bitmap(), SampleInc, QString(), 1.0f, true, nssNormal);
    HMI_DrawBranchToImage(Image_Dec->Bitmap(), SampleDec, QString(), 1.0f, true, nssNormal);
}
