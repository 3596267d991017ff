/*
 * Edits an extension sign: its glyph code is handled here, while the placement and colour controls
 * come from the base class through FillPlacement and ReadPlacement. The code is shown without
 * braces and gets them back in ReadExtend, which serves both the returned record and the preview.
 * A new glyph comes from the picker dialog, reached by the button or F1.
 */
#include "frmEditAttachExtend.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmEditAttachExtend_GetABCText.h"

#include <QBoxLayout>
#include <QPushButton>

TVek4FormEditAttachExtend::TVek4FormEditAttachExtend() : TVek4FormEditAttachPlaced(false) {
    setObjectName(QStringLiteral("TVek4FormEditAttachExtend"));
    setWindowTitle(QStringLiteral("编辑扩展符号"));
    SetEditCaptions(QStringLiteral("添加扩展符号"), QStringLiteral("修改扩展符号"),
                    QStringLiteral("删除扩展符号"));
    ledABCText = new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText"), QStringLiteral("ABC代码 ："));
    ledABCText->setReadOnly(true);
    ledABCText->setEnabled(false);
    btnSelectSymbol =
        HMI_CreateButton(this, QStringLiteral("btnSelectSymbol"), QStringLiteral("选择符号 (快捷键F1)"));
    connect(btnSelectSymbol, &QPushButton::clicked, this, [this] { PickGlyph(); });
    AddKey(Qt::Key_F1, Qt::NoModifier, [this] { PickGlyph(); });

    auto *Own = new QHBoxLayout;
    Own->addWidget(ledABCText->EditLabel());
    Own->addWidget(ledABCText, 1);
    Own->addWidget(btnSelectSymbol);
    BuildLayout(Own);
}

void TVek4FormEditAttachExtend::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsExtend()) return;
    const TrecVek4SymbolAttachExtend &E = AInfo.Value.Extend;
    // A stored "{\xf000}" shows as "\xf000", the form the picker takes and returns.
    ledABCText->setText(ABC_RemoveEnclosingBraces(E.Text_ABC));
    FillPlacement({AInfo.Value.Header.OffsetCoef, E.Transform, E.Ocupy, E.Color, E.bAutoColor});
}

// Expects AValue to be an extension record already. With no glyph chosen the text becomes "{}";
// Check_Main refuses that state, but the preview can still pass through here with it.
void TVek4FormEditAttachExtend::ReadExtend(TrecVek4SectionItem_Attachments &AValue) const {
    TrecVek4SymbolAttachExtend &E = AValue.Extend;
    E.SetABCTextFromEscapedText(QLatin1Char('{') + ledABCText->text() + QLatin1Char('}'));
    const TrecVek4HMIAttachPlacement P = ReadPlacement();
    AValue.Header.OffsetCoef = P.OffsetCoef;
    E.Transform = P.Transform;
    E.Ocupy = P.Ocupy;
    E.Color = P.Color;
    E.bAutoColor = P.bAutoColor;
}

void TVek4FormEditAttachExtend::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsExtend()) ReadExtend(AInfo.Value);
}

// Text of blanks alone counts as no glyph. With bShowMessage false the answer is the same, without
// the message.
bool TVek4FormEditAttachExtend::Check_Main(bool bShowMessage) {
    if (!ledABCText->text().trimmed().isEmpty()) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("存在非法数值！"));
    return false;
}

// Draws what the controls hold now, not the record that was loaded. The item is made an extension
// record first because ReadExtend fills just the fields that have controls.
void TVek4FormEditAttachExtend::DrawAttachment(QImage &ABitmap, const TrecVek4HMIAttachContext &AContext,
                                               QPoint AAnchorPt) {
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForExtend();
    ReadExtend(Item);
    HMI_DrawAttachExtendToCanvas(ABitmap, &Item.Extend, AContext, AAnchorPt);
}

// The picker opens with the present code, and the edit stays as it was unless the dialog returns
// true. The redraw is asked for here because no signal of the code edit is connected to the
// preview.
void TVek4FormEditAttachExtend::PickGlyph() {
    TrecVek4FormInfo_GetABCTextOfAttachExtend Info;
    Info.SetToDefaultForInternalUsage();
    Info.ABCText = ledABCText->text();
    if (!HMI_RunDialog<TFormVek4GetABCTextOfAttachExtend>(Info, this)) return;
    ledABCText->setText(Info.ABCText);
    RedrawPreview();
}

QString TVek4FormEditAttachExtend::HelpText() const {
    return QStringLiteral("“扩展符号”编辑窗口帮助\r\n" "-------------------------------------\r\n" "(1) 扩展符号在添加之后，可双击进行详细编辑修改. 还可以进行复制粘贴操作.\r\n" "本窗口相关快捷键：\r\n" "(1) F1-->选择扩展符号\r\n") +
           PageKeysHelp(QStringLiteral("在扩展模式下，点击某个扩展符号，使其高亮(变成蓝底白字)，然后可使用如下快捷:"));
}
