/*
 * Shows a text and its automatic correction next to each other and returns the pair if the user
 * accepts. The old text lives in the combo box and the new one in a read-only edit, and both
 * previews are drawn from what these controls hold. Correct moves data from old to new through
 * DetectABCText; DrawPreview turns either text into a temporary symbol and paints it.
 * ShowDialog_DetectABCText runs fill, correct, show and read back in that order.
 */
#include "frmVek5DetectABCText.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.AttachText.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The caller owns the symbol. An empty text gives nullptr, so the result must be tested before
// use.
std::unique_ptr<TVek4SymbolAttachText> DetectABCText_GetSymbol(const TrecVek5FormInfo_DetectABCText &AInfo,
                                                               bool bForOld) {
    const QString Text = bForOld ? AInfo.ABCText_Old : AInfo.ABCText_New;
    if (Text.isEmpty()) return nullptr;
    TrecVek4SymbolAttachText Rec;
    Rec.InitializeToNormalText(Text, fuAttachText1, TVek4AttachmentsOcupyTypes());
    auto Symbol = std::make_unique<TVek4SymbolAttachText>(Rec);
    Symbol->Update(true);
    return Symbol;
}

TVek5FormDetectABCText::TVek5FormDetectABCText() {
    setObjectName(QStringLiteral("TVek5FormDetectABCText"));
    setWindowTitle(QStringLiteral("自动更正"));
    cbbOldText =
        HMI_CreateComboBox(this, QStringLiteral("cbbOldText"),
                           {QStringLiteral("1=C 2/4"), QStringLiteral("1=bE 2/4 3/4"),
                            QStringLiteral("2/4 3/4 4/4"), QStringLiteral("1=#A 筒音作低音2"),
                            QStringLiteral("音域从低音3一直到高音5"), QStringLiteral("转1=bB (前2=后3)"),
                            QStringLiteral("A调转bB调"), QStringLiteral("升4"), QStringLiteral("高音降3"),
                            QStringLiteral("D调"), QStringLiteral("降B调"), QStringLiteral("每分钟120拍")});
    // Needed for free typing, and also for SetHMIFromInfo: in a box that is not editable,
    // setCurrentText can only select an entry already in the list.
    cbbOldText->setEditable(true);
    cbbOldText->setMaxVisibleItems(16);
    cbbOldText->setMinimumWidth(300);
    ledNewText = new TVek4HMILabeledEdit(this, QStringLiteral("ledNewText"), QStringLiteral("新的ABC代码："));
    ledNewText->setReadOnly(true);
    lblDetectResult = HMI_CreateLabel(this, QString());
    lblDetectResult->setObjectName(QStringLiteral("lblDetectResult"));
    imgPreviewOld = new TVek4HMIImage(this, QStringLiteral("imgPreviewOld"), QSize(300, 70));
    imgPreviewNew = new TVek4HMIImage(this, QStringLiteral("imgPreviewNew"), QSize(300, 70));
    btnCorrect = HMI_CreateButton(this, QStringLiteral("btnCorrect"), QStringLiteral("自动更正(F1)"));
    connect(btnCorrect, &QPushButton::clicked, this, [this] { Correct(); });
    AddKey(Qt::Key_F1, Qt::NoModifier, [this] { Correct(); });
    // Typing or choosing an example redraws the old text only; the correction waits for F1.
    connect(cbbOldText, &QComboBox::currentTextChanged, this, [this] { DrawPreview(true); });

    auto *gbOld = new QGroupBox(this);
    gbOld->setObjectName(QStringLiteral("gbOld"));
    auto *OldRows = new QVBoxLayout(gbOld);
    auto *OldRow = new QHBoxLayout;
    OldRow->addWidget(HMI_CreateLabel(gbOld, QStringLiteral("旧的ABC代码：")));
    OldRow->addWidget(cbbOldText, 1);
    OldRows->addLayout(OldRow);
    OldRows->addWidget(imgPreviewOld);
    auto *gbNew = new QGroupBox(this);
    gbNew->setObjectName(QStringLiteral("gbNew"));
    auto *NewRows = new QVBoxLayout(gbNew);
    auto *NewRow = new QHBoxLayout;
    NewRow->addWidget(ledNewText->EditLabel());
    NewRow->addWidget(ledNewText, 1);
    NewRows->addLayout(NewRow);
    NewRows->addWidget(imgPreviewNew);
    auto *Arrow = new QHBoxLayout;
    Arrow->addWidget(HMI_CreateLabel(this, QStringLiteral("======>")));
    Arrow->addWidget(lblDetectResult, 1);

    auto *Main = new QVBoxLayout(this);
    Main->addWidget(gbOld);
    Main->addLayout(Arrow);
    Main->addWidget(gbNew);
    Main->addWidget(HMI_CreateLabel(this, QStringLiteral("是否接受自动更正的结果？")));
    QHBoxLayout *Buttons = CreateButtons(false, false);
    btnOK->setText(QStringLiteral("接 受"));
    btnCancel->setText(QStringLiteral("不 接 受"));
    // Index 0 puts the correction button ahead of the buttons CreateButtons has placed in the row.
    Buttons->insertWidget(0, btnCorrect);
    Main->addLayout(Buttons);
}

void TVek5FormDetectABCText::SetHMIFromInfo(const TrecVek5FormInfo_DetectABCText &AInfo) {
    cbbOldText->setCurrentText(AInfo.ABCText_Old);
    ledNewText->setText(AInfo.ABCText_New);
    // Both sides are redrawn explicitly: setting ledNewText triggers no redraw, and the combo box
    // signals only when its text really changes.
    UpdatePreview();
}

void TVek5FormDetectABCText::GetInfoFromHMI(TrecVek5FormInfo_DetectABCText &AInfo) const {
    AInfo.ABCText_Old = cbbOldText->currentText();
    AInfo.ABCText_New = ledNewText->text();
}

// The old text is left as typed, so only the new preview needs drawing. The result label compares
// the two strings exactly: if DetectABCText returns its input, it reads 没有变化.
void TVek5FormDetectABCText::Correct() {
    const QString Old = cbbOldText->currentText();
    const QString New = DetectABCText(Old);
    ledNewText->setText(New);
    lblDetectResult->setText(New != Old ? QStringLiteral("更正之后") : QStringLiteral("没有变化"));
    DrawPreview(false);
}

void TVek5FormDetectABCText::UpdatePreview() {
    DrawPreview(true);
    DrawPreview(false);
}

void TVek5FormDetectABCText::DrawPreview(bool bForOld) {
    TVek4HMIImage *Image = bForOld ? imgPreviewOld : imgPreviewNew;
    // Clearing first removes the previous drawing; for an empty text no symbol follows and the
    // picture stays white.
    Image->Bitmap().fill(Qt::white);
    TrecVek5FormInfo_DetectABCText Info;
    GetInfoFromHMI(Info);
    if (const std::unique_ptr<TVek4SymbolAttachText> Symbol = DetectABCText_GetSymbol(Info, bForOld)) {
        Symbol->SetColor(0xFF000000u);
        HMI_DrawSymbolCenteredToImage(Image->Bitmap(), Symbol.get(), true, 0.9f, false);
    }
    // Painting into the bitmap does not repaint the widget, so a repaint is requested, also when
    // only the white fill was done.
    Image->update();
}

bool ShowDialog_DetectABCText(TrecVek5FormInfo_DetectABCText &AInfo, QWidget *ACentreOn) {
    TVek5FormDetectABCText Form;
    Form.CentreOn(ACentreOn);
    HMI_FillDialog(Form, AInfo);
    // Must follow the fill, which supplies the old text. It replaces any ABCText_New the caller
    // passed in with a fresh correction.
    Form.Correct();
    // On refusal AInfo is left as the caller gave it. On acceptance both fields are written,
    // including an old text the user has edited.
    if (Form.Execute() != mrOK) return false;
    Form.GetInfoFromHMI(AInfo);
    return true;
}
