/*
 * Shows one hint in a modal window laid out at fixed pixel positions, with a choice of how often
 * it appears and the buttons the hint asks for. Execute opens the window and writes the chosen
 * mode back into the prompt, whichever button closed it. Combo box rows and show modes are
 * converted by a plain cast, so the captions must stand in the order of the enum's values.
 */
#include "Vek4.Form.OperationHint.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 380;
constexpr int kTextHeight = 250;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

} // namespace

TVek4FormOperationHint::TVek4FormOperationHint(const TrecVek4OperationHintPrompt &APrompt, QWidget *AParent)
    : QDialog(AParent), FInitialShowMode(APrompt.ShowMode) {
    setWindowTitle(QStringLiteral("操作提示"));
    setObjectName(QStringLiteral("TVek4FormOperationHint"));
    // The combo box starts at 8 + 250 + 10 = 268, which makes the window 268 + 22 + 10 = 300
    // pixels high.
    const int comboTop = 8 + kTextHeight + 10;
    setFixedSize(kClientWidth, comboTop + 22 + 10);

    memHint = new QPlainTextEdit(this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setGeometry(8, 8, kClientWidth - 16, kTextHeight);
    memHint->setReadOnly(true);
    // The prompt is const and replace works in place, so the line ends are converted in a copy.
    QString text = APrompt.Data.strHint;
    memHint->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    auto *label = new QLabel(QStringLiteral("此提示："), this);
    label->setGeometry(8, comboTop + 3, 52, 18);
    cbShowMode = new QComboBox(this);
    cbShowMode->setObjectName(QStringLiteral("cbShowMode"));
    cbShowMode->addItems(
        {QStringLiteral("始终显示"), QStringLiteral("仅此一次"), QStringLiteral("不再显示")});
    cbShowMode->setGeometry(60, comboTop, 100, 22);
    // A stored value that is none of the modes shows no choice until the user makes one.
    cbShowMode->setCurrentIndex(APrompt.ShowMode <= ohosmNever ? int(APrompt.ShowMode) : -1);

    // The buttons stand 2 pixels above the combo box.
    const int buttonTop = comboTop - 2;
    // The accepting button is the default and takes the focus, which would otherwise be free to go
    // to the text box.
    const auto addButton = [&](const QString &ACaption, int ALeft, bool bOK) {
        auto *b = new QPushButton(ACaption, this);
        b->setGeometry(ALeft, buttonTop, kButtonWidth, kButtonHeight);
        connect(b, &QPushButton::clicked, this, bOK ? &QDialog::accept : &QDialog::reject);
        if (bOK) {
            b->setDefault(true);
            b->setFocus();
        }
        return b;
    };
    switch (APrompt.Data.Buttons) {
    case ohobOK:
        addButton(QStringLiteral("确定"), 220, true);
        break;
    case ohobYesNo:
        addButton(QStringLiteral("是"), 180, true);
        addButton(QStringLiteral("否"), 294, false);
        break;
    case ohobOkCancel:
        addButton(QStringLiteral("确定"), 237, true);
        addButton(QStringLiteral("取消"), 294, false);
        break;
    }
}

TVek4OperationHintOption_ShowMode TVek4FormOperationHint::GetShowMode() const {
    const int index = cbShowMode->currentIndex();
    // Index -1 remains only when the stored mode was out of range and the user chose nothing; that
    // stored value is then returned unchanged.
    return index < 0 ? FInitialShowMode : static_cast<TVek4OperationHintOption_ShowMode>(index);
}

bool TVek4FormOperationHint::Execute(TrecVek4OperationHintPrompt &APrompt, QWidget *AParent) {
    TVek4FormOperationHint form(APrompt, AParent);
    const bool bOK = form.exec() == QDialog::Accepted;
    // Read after a rejection as well: choosing the last mode and then pressing No returns false
    // but still changes the mode.
    APrompt.ShowMode = form.GetShowMode();
    return bOK;
}
