/*
 * Asks for a single character, typed or picked from a short list, in an editable combo box. The
 * box works with text while the info holds one QChar, so the two Info methods convert between them
 * and map the null character to an empty text.
 */
#include "frmVek5InputDrumChar.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>

TFormVek5InputDrumChar::TFormVek5InputDrumChar() {
    setObjectName(QStringLiteral("TFormVek5InputDrumChar"));
    setWindowTitle(QStringLiteral("输入外部锣鼓经字符"));
    auto *gbChar = new QGroupBox(QStringLiteral("输入字符"), this);
    cbbDrumChar = HMI_CreateComboBox(gbChar, QStringLiteral("cbbDrumChar"),
                                     {QStringLiteral("冬"), QStringLiteral("大"), QStringLiteral("仓"),
                                      QStringLiteral("台"), QStringLiteral("工"), QStringLiteral("尺"),
                                      QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("T")});
    cbbDrumChar->setEditable(true);
    auto *box = new QVBoxLayout(gbChar);
    box->addWidget(cbbDrumChar);
    auto *main = new QVBoxLayout(this);
    main->addWidget(gbChar);
    main->addLayout(CreateButtons(false, false));
    setMinimumWidth(240);
}

void TFormVek5InputDrumChar::SetHMIFromInfo(const TrecVek5FormInfo_InputDrumChar &AInfo) {
    // A string built from the null character would have length 1 and not be empty, so that case is
    // handled separately.
    cbbDrumChar->setEditText(AInfo.Value.isNull() ? QString() : QString(AInfo.Value));
}

void TFormVek5InputDrumChar::GetInfoFromHMI(TrecVek5FormInfo_InputDrumChar &AInfo) const {
    const QString Text = cbbDrumChar->currentText();
    // front() needs a non-empty string, hence the test. Further characters are ignored: "仓台" gives
    // 仓.
    AInfo.Value = Text.isEmpty() ? QChar() : Text.front();
}
