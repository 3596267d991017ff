/*
 * Edits a volta bracket or one of the related line signs, and supplies the volta text chooser as
 * free functions that other code can use too. One list selects type and continue style together,
 * through a table whose order must match the list. UpdateEnabled derives from that choice which of
 * the text, alignment and length controls are open, and is run again when the type, the text item
 * or the alignment changes. ReadFangZi turns the controls into a record, for the caller as well as
 * for the preview.
 */
#include "frmEditAttachFangZi.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.FangZi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <utility>

namespace {
// Index of the last radio item, the one that hands over to the combo box. Items 0 to 4 carry their
// own text, so adding a fixed text to HMI_CreateVoltaTextChoice means raising this too.
constexpr int32_t OtherTextItem = 5;
// Serves both as the first text of the length edit and as the value read when that edit holds no
// number.
constexpr float DefaultLength = 30.0f;

// The kind and continue style of each item of the type list.
constexpr std::array<std::pair<TVek4AttachFangZiType, TVek4LineSymbolContinueStyle>, 7> Kinds = {{
    {afztFangZi, lscsFull},
    {afztFangZi, lscsLeft},
    {afztFangZi, lscsRight},
    {afztRepeatNoCount, lscsFull},
    {afztDashedLine, lscsFull},
    {afztLine, lscsFull},
    {afztWaveLine, lscsFull},
}};

// The 'f' format never switches to an exponent: 30 gives "30.00".
QString Fixed2(double AValue) {
    return QString::number(AValue, 'f', 2);
}
} // namespace

// Creates the three controls and hands them back through the reference parameters; placing them in
// a layout and reacting to them is left to the caller. AOtherItem is just the caption of the last
// item: reading takes the combo box's text for it, never this caption.
void HMI_CreateVoltaTextChoice(QWidget *AParent, const QString &AOtherItem, TVek4HMIRadioGroup *&ARadio,
                               QLabel *&ALabel, QComboBox *&ACombo) {
    ARadio = new TVek4HMIRadioGroup(AParent, QStringLiteral("rdgText"), QStringLiteral("内部文字"),
                                    {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3."),
                                     QStringLiteral("1.2."), QStringLiteral("结束句"), AOtherItem},
                                    6);
    ARadio->SetItemIndex(0);
    ALabel = HMI_CreateLabel(AParent, QStringLiteral("其他文字："));
    ACombo = HMI_CreateComboBox(AParent, QStringLiteral("cbbOtherText"),
                                {QStringLiteral("1.3."), QStringLiteral("2.3."), QStringLiteral("2.4."),
                                 QStringLiteral("1.2.3."), QStringLiteral("1-3"), QStringLiteral("4."),
                                 QStringLiteral("I."), QStringLiteral("II."), QStringLiteral("III."),
                                 QStringLiteral("渐慢"), QStringLiteral("rit.")});
    // Editable, so that texts outside the list can be entered. Index -1 starts it empty instead of
    // with "1.3.".
    ACombo->setEditable(true);
    ACombo->setCurrentIndex(-1);
}

// Text that equals a fixed item selects it: "2." gives item 1 and empties the combo box, so no
// older text lingers there. Anything else goes to the last item, so "1.3." gives item 5 with
// "1.3." in the combo box. Empty text skips the search and gives item 5 with an empty box, which
// reads back as empty.
void HMI_SetVoltaTextChoice(TVek4HMIRadioGroup *ARadio, QComboBox *ACombo, const QString &AText) {
    int32_t Item = OtherTextItem;
    for (int32_t i = 0; i < OtherTextItem && !AText.isEmpty(); ++i)
        if (ARadio->Button(i)->text() == AText) Item = i;
    ARadio->SetItemIndex(Item);
    ACombo->setCurrentText(Item == OtherTextItem ? AText : QString());
}

// The reverse of HMI_SetVoltaTextChoice. With no item selected the index fails the range test and
// the combo box is read, as for the last item. The entry "(无)" stands for no text and comes back
// empty.
QString HMI_ReadVoltaTextChoice(const TVek4HMIRadioGroup *ARadio, const QComboBox *ACombo) {
    const int32_t Item = ARadio->ItemIndex();
    QString Text = Item >= 0 && Item < OtherTextItem ? ARadio->Button(Item)->text() : ACombo->currentText();
    if (Text == QStringLiteral("(无)")) Text.clear();
    return Text;
}

// The result is an index into Kinds and so also into the type list: a right-half volta gives 2. A
// pair that is not in the table, such as afztLine with lscsLeft, gives -1, which leaves the list
// without a selection.
int32_t TVek4FormEditAttachFangZi::ContinueStyleItem(TVek4AttachFangZiType AType,
                                                     TVek4LineSymbolContinueStyle AStyle) {
    for (size_t i = 0; i < Kinds.size(); ++i)
        if (Kinds[i].first == AType && Kinds[i].second == AStyle) return int32_t(i);
    return -1;
}

TVek4FormEditAttachFangZi::TVek4FormEditAttachFangZi() {
    setObjectName(QStringLiteral("TVek4FormEditAttachFangZi"));
    setWindowTitle(QStringLiteral("修改特殊房子"));
    SetEditCaptions(QStringLiteral("添加特殊房子"), QStringLiteral("修改特殊房子"),
                    QStringLiteral("删除特殊房子"));
    HMI_CreateVoltaTextChoice(this, QStringLiteral("其他"), rdgText, lblOtherText, cbbOtherText);
    // These seven captions must stay in the order of Kinds, since ReadFangZi uses the list index
    // directly as the table index. UpdateEnabled also relies on positions 0 to 2 being the whole,
    // left-half and right-half volta.
    cbbContinueStyle =
        HMI_CreateComboBox(this, QStringLiteral("cbbContinueStyle"),
                           {QStringLiteral("房子-完整"), QStringLiteral("房子-左半边"),
                            QStringLiteral("房子-右半边"), QStringLiteral("无定次反复"),
                            QStringLiteral("虚线"), QStringLiteral("直线"), QStringLiteral("波浪线")});
    ledLength = new TVek4HMILabeledEdit(this, QStringLiteral("ledLength"), QStringLiteral("长度(mm)："));
    ledOffsetCoefX =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X："));
    ledOffsetCoefY =
        new TVek4HMILabeledEdit(this, QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y："));
    UpDownLength = new TVek4HMIUpDown(this, QStringLiteral("UpDownLength"));
    UpDownOffsetX = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetX"));
    UpDownOffsetY = new TVek4HMIUpDown(this, QStringLiteral("UpDownOffsetY"));
    cbOcupy = HMI_CreateCheckBox(this, QStringLiteral("cbOcupy"), QStringLiteral("占位"));
    cbAutoAlign = HMI_CreateCheckBox(this, QStringLiteral("cbAutoAlign"), QStringLiteral("自动对齐行边界"));
    cbAutoAlign->setChecked(true);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(320, 80));
    memTips = HMI_CreateMemo(this, QStringLiteral("memTips"));
    memTips->setReadOnly(true);
    memTips->setPlainText(QStringLiteral(
        "添加了特殊房子之后：\n(1)可在扩展模式下，用鼠标拖动其两端调整长度(Ctrl+方向键也可)，拖动其\n"
        "中间部位移动位置。当然，此时要求没有勾选“自动对齐行边界”。\n(2)可双击修改(在标准模式或者扩展模式 "
        ")。\n"
        "(3)扩展模式，点击特殊房子，按Delete键可删除。"));
    memTips->setMaximumHeight(90);
    for (QLineEdit *E : {static_cast<QLineEdit *>(ledLength), static_cast<QLineEdit *>(ledOffsetCoefX),
                         static_cast<QLineEdit *>(ledOffsetCoefY)})
        AddNumericEdit(E);
    // Filled before textChanged is connected below, so these first values do not call
    // RedrawPreview.
    ledLength->setText(Fixed2(DefaultLength));
    ledOffsetCoefX->setText(Fixed2(0));
    ledOffsetCoefY->setText(Fixed2(0));

    UpDownLength->OnClick = CheckedStep(ledLength, 2, 0.5, 5, 9999.9);
    UpDownOffsetX->OnClick = CheckedStep(ledOffsetCoefX, 2, 0.1, -9999.9, 9999.9);
    UpDownOffsetY->OnClick = CheckedStep(ledOffsetCoefY, 2, 0.1, -9999.9, 9999.9);
    // Choosing an item can open or close the combo box as well as change the drawn text, so the
    // enabled states are settled before the redraw.
    rdgText->OnClick = [this] {
        UpdateEnabled();
        RedrawPreview();
    };
    connect(cbbContinueStyle, &QComboBox::currentIndexChanged, this, [this] {
        UpdateEnabled();
        RedrawPreview();
    });
    connect(cbAutoAlign, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(cbbOtherText, &QComboBox::currentTextChanged, this, [this] { RedrawPreview(); });
    connect(ledLength, &QLineEdit::textChanged, this, [this] { RedrawPreview(); });

    auto *OtherRow = new QHBoxLayout;
    OtherRow->addWidget(lblOtherText);
    OtherRow->addWidget(cbbOtherText, 1);
    auto *Grid = new QGridLayout;
    Grid->addWidget(HMI_CreateLabel(this, QStringLiteral("类型：")), 0, 0);
    Grid->addWidget(cbbContinueStyle, 0, 1, 1, 2);
    // Row 0 holds the type list. The edits take rows 1 to 3, which leaves Row at 4 for the first
    // check box and 5 for the second.
    int32_t Row = 1;
    for (auto [Edit, UpDown] : {std::pair{ledLength, UpDownLength}, std::pair{ledOffsetCoefX, UpDownOffsetX},
                                std::pair{ledOffsetCoefY, UpDownOffsetY}})
        HMI_AddEditRow(Grid, Row++, Edit, UpDown);
    Grid->addWidget(cbOcupy, Row, 1);
    Grid->addWidget(cbAutoAlign, Row + 1, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(rdgText);
    Main->addLayout(OtherRow);
    Main->addLayout(Grid);
    Main->addWidget(imgPreview);
    Main->addWidget(memTips);
    Main->addLayout(CreateButtons(true, true));
    // The connections act on later changes alone, so the starting state has to be worked out once
    // here, when every control it touches exists.
    UpdateEnabled();
}

// Text is open for the whole volta and the left half, kinds 0 and 1; alignment for the halves,
// kinds 1 and 2. A left half with alignment checked thus has its text open and its length closed,
// while a wavy line, kind 6, has just its length open. No selection, -1, is treated like a plain
// line. Closing a control does not clear it: ReadFangZi still reads a closed text or length.
void TVek4FormEditAttachFangZi::UpdateEnabled() {
    const int32_t Kind = cbbContinueStyle->currentIndex();
    const bool bText = Kind == 0 || Kind == 1;
    rdgText->setEnabled(bText);
    const bool bOther = bText && rdgText->ItemIndex() == OtherTextItem;
    cbbOtherText->setEnabled(bOther);
    lblOtherText->setEnabled(bOther);
    const bool bHalf = Kind == 1 || Kind == 2;
    cbAutoAlign->setEnabled(bHalf);
    // Only a half volta aligns with the line's edge; the others are unchecked before the length is opened,
    // so that a whole volta never ends with its length closed and nothing left to open it.
    if (!bHalf) {
        // Without the blocker, unchecking would send toggled and run this method again from inside
        // itself. The length controls are brought into line just below anyway.
        const QSignalBlocker Blocker(cbAutoAlign);
        cbAutoAlign->setChecked(false);
    }
    const bool bLength = !cbAutoAlign->isChecked();
    ledLength->setEnabled(bLength);
    UpDownLength->setEnabled(bLength);
}

void TVek4FormEditAttachFangZi::SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo) {
    if (!AInfo.Value.IsFangZi()) return;
    const TrecVek4SymbolAttachFangZi &F = AInfo.Value.FangZi;
    ledOffsetCoefX->setText(Fixed2(AInfo.Value.Header.OffsetCoef.x()));
    ledOffsetCoefY->setText(Fixed2(AInfo.Value.Header.OffsetCoef.y()));
    // The type has to be set before the alignment. The other way round, loading an aligned left
    // half while a whole volta is shown would check the box, and UpdateEnabled, still seeing kind
    // 0, would uncheck it at once and lose the setting.
    cbbContinueStyle->setCurrentIndex(ContinueStyleItem(F.FangZiType, F.ContinueStyle));
    cbAutoAlign->setChecked(F.bAutoAlign);
    ledLength->setText(Fixed2(F.Length));
    HMI_SetVoltaTextChoice(rdgText, cbbOtherText, F.Text_ABC);
    cbOcupy->setChecked(F.bOcupy);
    // Run once more because a control that already had the right value sends no signal, and the
    // text item and combo box have changed since the earlier runs.
    UpdateEnabled();
}

// Expects AValue to be a volta record already, and is called for the preview while the user is
// still typing. Offsets fall back to 0 and the length to 30 when an edit holds no number.
void TVek4FormEditAttachFangZi::ReadFangZi(TrecVek4SectionItem_Attachments &AValue) const {
    TrecVek4SymbolAttachFangZi &F = AValue.FangZi;
    AValue.Header.OffsetCoef =
        QPointF(HMI_EditNumberOr(ledOffsetCoefX, 0), HMI_EditNumberOr(ledOffsetCoefY, 0));
    const int32_t Kind = cbbContinueStyle->currentIndex();
    // With nothing selected the index is -1 and the record keeps its type and style. A record
    // whose pair is missing from Kinds therefore passes through the dialog with both intact,
    // unless the user picks a type.
    if (Kind >= 0 && Kind < int32_t(Kinds.size())) {
        F.FangZiType = Kinds[size_t(Kind)].first;
        F.ContinueStyle = Kinds[size_t(Kind)].second;
    }
    // Read even while alignment closes the edit, so the length in the record is still there when
    // alignment is switched off later.
    F.Length = float(HMI_EditNumberOr(ledLength, DefaultLength));
    F.SetText(HMI_ReadVoltaTextChoice(rdgText, cbbOtherText));
    F.bOcupy = cbOcupy->isChecked();
    F.bAutoAlign = cbAutoAlign->isChecked();
}

void TVek4FormEditAttachFangZi::GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const {
    if (AInfo.Value.IsFangZi()) ReadFangZi(AInfo.Value);
}

// Uses a fresh default record, so the caller's record is not touched while the user tries things
// out. The symbol is built from the volta part alone; the offsets stay behind in the header, which
// is why their edits are not connected to a redraw.
void TVek4FormEditAttachFangZi::UpdatePreview() {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddFangZi();
    ReadFangZi(Info.Value);
    TVek4SymbolAttachFangZi Symbol(Info.Value.FangZi);
    Symbol.Update(true);
    Symbol.SetColor(0xFF000000u);
    HMI_DrawSymbolCenteredToImage(imgPreview->Bitmap(), &Symbol, false, 1, false);
    imgPreview->update();
}
