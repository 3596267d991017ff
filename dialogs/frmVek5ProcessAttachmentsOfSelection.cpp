/*
 * Lets the user run batch operations on the kinds of attachments ticked. SetHMIFromInfo stores the
 * mode, the area and the count of each kind, and the counts decide which boxes can be ticked. A
 * click on an operation button goes through ButtonClick, which has BuildOperation turn the ticks
 * and the button's own input into one record and passes that to OnRequest. The dialog stays open
 * afterwards, and a delete also sets the counts of the ticked kinds to 0. Caption, box and count
 * share one index, which is also the kind's bit in the operation.
 */
#include "frmVek5ProcessAttachmentsOfSelection.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
// In the order of TVek5AttachmentsOperationObject.
const char16_t *const ObjectCaptions[] = {u"特殊文字  (%1个)", u"扩展符号  (%1个)", u"临时声部  (%1个)",
                                          u"特殊记号  (%1个)", u"渐强渐弱  (%1个)"};

// Reads with the C locale, so "1.5" is a number on any system while "1,5" or an empty box gives
// AFallback. toFloat also accepts "inf" and "nan" as numbers, which is why the result must be
// finite as well.
float ReadSingle(const QLineEdit *AEdit, float AFallback) {
    bool bOk = false;
    const float V = AEdit->text().trimmed().toFloat(&bOk);
    return bOk && std::isfinite(V) ? V : AFallback;
}

QLineEdit *NumberEdit(QWidget *AParent, const QString &AName, const QString &AText) {
    auto *E = new QLineEdit(AText, AParent);
    E->setObjectName(AName);
    E->setMaximumWidth(70);
    return E;
}
} // namespace

TFormVek5ProcessAttachmentsOfSelection::TFormVek5ProcessAttachmentsOfSelection() {
    setObjectName(QStringLiteral("TFormProcessAttachmentsOfSelection"));
    setWindowTitle(QStringLiteral("批量修改选区符号"));
    // The order must match ObjectCaptions and TVek5AttachmentsOperationObject, because the index k
    // becomes the bit number in BuildOperation.
    static const char *const ObjectNames[] = {"cbAttachText", "cbAttachExtend", "cbAttachBranch",
                                              "cbAttachOften", "cbAttachDynamic"};
    auto *objects = new QGroupBox(QStringLiteral("操作对象"), this);
    auto *objectsLayout = new QVBoxLayout(objects);
    for (size_t k = 0; k < cbObjects.size(); ++k) {
        cbObjects[k] = HMI_CreateCheckBox(objects, QLatin1String(ObjectNames[k]), QString());
        objectsLayout->addWidget(cbObjects[k]);
    }
    // The counts are still 0 here, so the boxes start disabled and stay so until SetHMIFromInfo
    // brings real counts.
    UpdateObjectCaptions();
    // toggled also fires when code changes the box. Only ticking warns, so the untick after a
    // delete shows no message.
    QObject::connect(cbObjects[aooAttachBranch], &QCheckBox::toggled, this, [this](bool bChecked) {
        if (bChecked)
            ShowMessage(QStringLiteral("注意：您选择了选区内的临时声部作为操作对象. "
                                       "临时声部通常只用于设定颜色，而不宜设定其位置和大小."));
    });

    ledPosX = NumberEdit(this, QStringLiteral("ledPosX"), QStringLiteral("0.00"));
    ledPosY = NumberEdit(this, QStringLiteral("ledPosY"), QStringLiteral("-2.50"));
    ledScaleXY = NumberEdit(this, QStringLiteral("ledScaleXY"), QStringLiteral("1.00"));
    cbbColor = new TVek4HMIColorBox(this, QStringLiteral("cbbColor"));
    cbbColor->SetColor(TVek4HMIColorBox::AutoColor(), true);

    // Makes a button bound to one operation type. AType is captured by value because the click
    // comes long after this constructor has returned.
    const auto Button = [this](const char *AName, const char16_t *ACaption,
                               TVek5AttachmentsOperationType AType) {
        QPushButton *B = HMI_CreateButton(this, QLatin1String(AName), QString::fromUtf16(ACaption));
        QObject::connect(B, &QPushButton::clicked, this, [this, AType] { ButtonClick(AType); });
        return B;
    };
    // The limits apply to steps made with the arrows; a number typed into the box reaches
    // ReadSingle without them.
    const auto UpDown = [this](const char *AName, QLineEdit *AEdit, double AMin, double AMax) {
        auto *U = new TVek4HMIUpDown(this, QLatin1String(AName));
        U->OnClick = [AEdit, AMin, AMax](bool bUp) { HMI_UpDown_Adjust(AEdit, 2, 0.05, bUp, AMin, AMax); };
        return U;
    };

    auto *grid = new QGridLayout();
    grid->addWidget(Button("btnMoveUp", u"上移", aotMoveUp), 0, 1);
    grid->addWidget(Button("btnMoveLeft", u"左移", aotMoveLeft), 1, 0);
    grid->addWidget(Button("btnMoveRight", u"右移", aotMoveRight), 1, 2);
    grid->addWidget(Button("btnMoveDown", u"下移", aotMoveDown), 2, 1);
    auto *values = new QGridLayout();
    values->addWidget(HMI_CreateLabel(this, QStringLiteral("X:")), 0, 0);
    values->addWidget(ledPosX, 0, 1);
    values->addWidget(UpDown("UpDownPosX", ledPosX, -9999.9, 9999.9), 0, 2);
    values->addWidget(Button("btnSetPosX", u"设定X位置", aotSetPosX), 0, 3);
    values->addWidget(HMI_CreateLabel(this, QStringLiteral("Y:")), 1, 0);
    values->addWidget(ledPosY, 1, 1);
    values->addWidget(UpDown("UpDownPosY", ledPosY, -9999.9, 9999.9), 1, 2);
    values->addWidget(Button("btnSetPosY", u"设定Y位置", aotSetPosY), 1, 3);
    values->addWidget(HMI_CreateLabel(this, QStringLiteral("比例:")), 2, 0);
    values->addWidget(ledScaleXY, 2, 1);
    values->addWidget(UpDown("UpDownScaleXY", ledScaleXY, 0.1, 10), 2, 2);
    auto *scale = new QHBoxLayout();
    scale->addWidget(Button("btnEnlarge", u"放大", aotEnlarge));
    scale->addWidget(Button("btnNarrow", u"缩小", aotNarrow));
    scale->addWidget(Button("btnSetScaleXY", u"设定XY比例", aotSetScaleXY));
    values->addLayout(scale, 2, 3);
    values->addWidget(cbbColor, 3, 1, 1, 2);
    values->addWidget(Button("btnSetColor", u"设定颜色", aotSetColor), 3, 3);

    btnCopyToClipboard = Button("btnCopyToClipboard", u"复制到剪贴板", aotCopyToClipboard);
    QPushButton *btnHelp = HMI_CreateButton(this, QStringLiteral("btnHelp"), QStringLiteral("帮助"));
    QObject::connect(btnHelp, &QPushButton::clicked, this, [this] {
        ShowMessage(QStringLiteral(
            "批量修改选区符号功能:\r\n"
            "(1) 批量修改与选区内的音符相关联的符号(特殊文字、扩展符号、临时声部、特殊记号、渐强渐弱)"
            "的位置、大小和颜色，也可以将其删除.\r\n"
            "(2) 标准模式下选中音符之后，从工具菜单打开本功能.\r\n"
            "(3) 扩展模式下，在页面的空白处用鼠标拖出虚线框，框内的符号即为操作对象.\r\n"
            "(4) “复制到剪贴板”将虚线框内的区域以SVG矢量图、PNG图片和PDF的形式复制到剪贴板，供其他程序使用."));
    });
    QPushButton *btnClose = HMI_CreateButton(this, QStringLiteral("btnClose"), QStringLiteral("关闭"));
    QObject::connect(btnClose, &QPushButton::clicked, this, [this] { CloseWith(mrOK); });
    auto *bottom = new QHBoxLayout();
    bottom->addWidget(btnCopyToClipboard);
    bottom->addWidget(Button("btnDelete", u"删除", aotDelete));
    bottom->addStretch();
    bottom->addWidget(btnHelp);
    bottom->addWidget(btnClose);

    auto *right = new QVBoxLayout();
    right->addLayout(grid);
    right->addLayout(values);
    auto *top = new QHBoxLayout();
    top->addWidget(objects);
    top->addLayout(right);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(bottom);
    // Enter closes as Esc does: the operations are already done.
    AddKey(Qt::Key_Return, Qt::NoModifier, [this] { CloseWith(mrOK); });
    // Qt reports the keypad's Enter as Key_Enter with KeypadModifier, so the Key_Return entry does
    // not cover it.
    AddKey(Qt::Key_Enter, Qt::KeypadModifier, [this] { CloseWith(mrOK); });
    AddKey(Qt::Key_Escape, Qt::NoModifier, [this] { CloseWith(mrOK); });
}

// Leaving by this route gives mrOK too: operations already sent cannot be taken back, so there is
// no cancelled result to report.
void TFormVek5ProcessAttachmentsOfSelection::reject() {
    CloseWith(mrOK);
}

// Must run after each change of FItemsCount, since captions and enabled states are not updated
// elsewhere. Disabling a box does not untick it.
void TFormVek5ProcessAttachmentsOfSelection::UpdateObjectCaptions() {
    for (size_t k = 0; k < cbObjects.size(); ++k) {
        cbObjects[k]->setText(QString::fromUtf16(ObjectCaptions[k]).arg(FItemsCount[k]));
        cbObjects[k]->setEnabled(FItemsCount[k] > 0);
    }
}

// Puts the input boxes back to their starting values. Of the stored operation, only the mode and
// the area are used later; objects, type and value are built afresh for each click.
void TFormVek5ProcessAttachmentsOfSelection::SetHMIFromInfo(
    const TrecFormInfo_ProcessAttachmentsOfSelection &AInfo) {
    FOperation = AInfo.Operation;
    FItemsCount = AInfo.ItemsCount;
    UpdateObjectCaptions();
    ledPosX->setText(QStringLiteral("0.00"));
    ledPosY->setText(QStringLiteral("-2.50"));
    ledScaleXY->setText(QStringLiteral("1.00"));
    cbbColor->SetColor(TVek4HMIColorBox::AutoColor(), true);
    // Copying takes the framed area, so it is offered only when an area was dragged.
    btnCopyToClipboard->setEnabled(FOperation.bSelectingAreaMode);
}

// Changes neither the controls nor FOperation, so it can be called repeatedly, with or without a
// click.
TrecVek5AttachmentsOperation
TFormVek5ProcessAttachmentsOfSelection::BuildOperation(TVek5AttachmentsOperationType AType) const {
    TrecVek5AttachmentsOperation Op;
    Op.SetToDefault();
    Op.bSelectingAreaMode = FOperation.bSelectingAreaMode;
    Op.SelectingArea = FOperation.SelectingArea;
    // Bit k stands for box k: with boxes 0 and 2 ticked, Objects becomes 1 | 4 = 5. A disabled box
    // may still carry a tick, so both states are tested.
    for (size_t k = 0; k < cbObjects.size(); ++k)
        if (cbObjects[k]->isEnabled() && cbObjects[k]->isChecked()) Op.Objects |= uint8_t(1u << k);
    Op.AType = AType;
    switch (AType) {
    // The fallbacks repeat the starting texts of the boxes, so unreadable input acts like an
    // untouched box.
    case aotSetPosX:
        Op.Data.SetValue_Single(ReadSingle(ledPosX, 0));
        break;
    case aotSetPosY:
        Op.Data.SetValue_Single(ReadSingle(ledPosY, -2.5f));
        break;
    // These three share the scale box; only AType tells the receiver how to apply the number.
    case aotEnlarge:
    case aotNarrow:
    case aotSetScaleXY:
        Op.Data.SetValue_Single(ReadSingle(ledScaleXY, 1));
        break;
    case aotSetColor: {
        TGPColor Color = 0;
        bool bAuto = true;
        cbbColor->GetColor(Color, bAuto);
        // The automatic colour travels as 0, whatever colour the box returned with it.
        Op.Data.SetValue_Color(bAuto ? 0 : Color);
        break;
    }
    // The moves, delete and copy need no input, so their value is a plain 0.
    default:
        Op.Data.SetValue_Integer(0);
        break;
    }
    return Op;
}

void TFormVek5ProcessAttachmentsOfSelection::ButtonClick(TVek5AttachmentsOperationType AType) {
    const TrecVek5AttachmentsOperation Op = BuildOperation(AType);
    // Copying works on the area and not on the ticked kinds, so it alone may go out with Objects
    // at 0.
    if (AType != aotCopyToClipboard && Op.Objects == 0) {
        ShowMessage(QStringLiteral("未选择任何操作对象."));
        return;
    }
    if (OnRequest) OnRequest(Op);
    // Must follow OnRequest and the building of Op, because it clears the very ticks that said
    // what to delete.
    if (AType == aotDelete) UpdateHMIForDeleteOperation();
}

// With counts 3, 0, 2, 0, 0 and only box 0 ticked, the counts become 0, 0, 2, 0, 0. Box 0 is then
// unticked and disabled, while box 2 stays available.
void TFormVek5ProcessAttachmentsOfSelection::UpdateHMIForDeleteOperation() {
    for (size_t k = 0; k < cbObjects.size(); ++k) {
        if (!cbObjects[k]->isChecked()) continue;
        FItemsCount[k] = 0;
        cbObjects[k]->setChecked(false);
    }
    UpdateObjectCaptions();
}
