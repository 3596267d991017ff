/*
 * Lets the user choose a note sub-style and a colour, each of which may be left automatic. The
 * radio group folds two record fields into one index: item 0 means no forced sub-style, and the
 * items after it are the sub-styles shifted by one. SetHMIFromInfo and GetInfoFromHMI apply that
 * shift in opposite directions and must be changed together.
 */
#include "frmVek5SetNoteStyleAndColorFromSelection.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QPlainTextEdit>

TVek5FormSetNoteStyleAndColorFromSelection::TVek5FormSetNoteStyleAndColorFromSelection() {
    setObjectName(QStringLiteral("TVek5FormSetNoteStyleAndColorFromSelection"));
    setWindowTitle(QStringLiteral("局部修改音符大小和颜色"));
    // Item 0 is automatic; item k the sub-style k - 1.
    rdgNoteStyle = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgNoteStyle"), QStringLiteral("音符风格和大小"),
        {QStringLiteral("自动"), QStringLiteral("普通"), QStringLiteral("压扁"), QStringLiteral("缩小"),
         QStringLiteral("倚音"), QStringLiteral("普通+倾斜"), QStringLiteral("压扁+倾斜"),
         QStringLiteral("缩小+倾斜"), QStringLiteral("倚音+倾斜")});
    ColorBox = new TVek4HMIColorBox(this, QStringLiteral("ColorBox"));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(
        QStringLiteral("操作对象为选区\n，或者光标所在\n行。\n\n通过将主声部隐\n藏并添加临时声\n"
                       "部来实现。\n\n建议在文档的最\n后阶段再进行此\n操作。"));
    memNote->setFixedWidth(130);

    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    auto *left = new QVBoxLayout();
    left->addWidget(rdgNoteStyle);
    auto *colorRow = new QHBoxLayout();
    colorRow->addWidget(HMI_CreateLabel(this, QStringLiteral("颜色：")));
    colorRow->addWidget(ColorBox, 1);
    left->addLayout(colorRow);
    top->addLayout(left, 1);
    top->addWidget(memNote);
    main->addLayout(top);
    main->addLayout(CreateButtons(false, false));
}

void TVek5FormSetNoteStyleAndColorFromSelection::SetHMIFromInfo(
    const TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo) {
    // A forced sub-style of value 2 selects item 3; without forcing, the stored sub-style is
    // ignored and item 0 is selected.
    rdgNoteStyle->SetItemIndex(AInfo.bForceUseSubStyle ? int32_t(AInfo.SubStyleToForceUse) + 1 : 0);
    ColorBox->SetColor(AInfo.Color, AInfo.bAutoColor);
}

void TVek5FormSetNoteStyleAndColorFromSelection::GetInfoFromHMI(
    TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo) const {
    const int32_t i = rdgNoteStyle->ItemIndex();
    if (i == 0) {
        AInfo.bForceUseSubStyle = false;
        // Resets the sub-style as well, so that an automatic choice does not carry an old value
        // along.
        AInfo.SubStyleToForceUse = nssNormal;
    } else if (i > 0) {
        AInfo.bForceUseSubStyle = true;
        // Item 3 gives sub-style 2. A negative index, meaning no selection, reaches neither branch
        // and leaves both fields as they were.
        AInfo.SubStyleToForceUse = TVek4NoteSubStyle(i - 1);
    }
    // The colour is read whatever the radio group holds, since the two settings are independent.
    ColorBox->GetColor(AInfo.Color, AInfo.bAutoColor);
}
