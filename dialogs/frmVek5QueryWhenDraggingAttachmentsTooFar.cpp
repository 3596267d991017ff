/*
 * Asks how to treat an attachment dragged far from its note, and shows a fixed explanation under
 * the choices. The answer is a bare index: SetHMIFromInfo selects the item numbered by the
 * record's Value, and GetInfoFromHMI writes the chosen index back.
 */
#include "frmVek5QueryWhenDraggingAttachmentsTooFar.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

TVek5FormQueryWhenDraggingAttachmentsTooFar::TVek5FormQueryWhenDraggingAttachmentsTooFar() {
    setObjectName(QStringLiteral("TVek5FormQueryWhenDraggingAttachmentsTooFar"));
    setWindowTitle(QStringLiteral("警告：附属符号拖离关联符号太远！"));
    // The order of the items is the meaning of Value: 0 re-attaches to the nearest note, 1 keeps
    // the association, 2 cancels the move. Reordering them would change what callers receive.
    rdgChoice = new TVek4HMIRadioGroup(this, QStringLiteral("rdgChoice"), QStringLiteral("选择处理方式"),
                                       {QStringLiteral("改变关联位置到最接近的音符"),
                                        QStringLiteral("不改变关联位置 (不可跨页移动)"),
                                        QStringLiteral("取消本次移动操作")});
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("1. 附属符号拖离关联符号太远，其副作用是容易在重新分行分页等\n"
                                         "过程当中出现排版错位，甚至超出页面。\n"
                                         "2. (扩展模式)按住Alt拖动附属符号时，将会自动实时改变关联位置\n"
                                         "到最近的音符。\n"
                                         "3. (扩展模式)点击某个附属符号，再按Ctrl点击某个音符，就将高亮\n"
                                         "的附属符号关联到了指定的音符上面。\n"
                                         "4. 转调、变速、临时声部等符号的关联位置与播放效果密切相关。"));
    memNote->setMinimumSize(440, 130);
    auto *main = new QVBoxLayout(this);
    main->addWidget(HMI_CreateLabel(this, QStringLiteral("警告：附属符号被拖离的距离关联符号太远！")));
    main->addWidget(rdgChoice);
    main->addWidget(memNote);
    main->addLayout(CreateButtons(false, false));
    // The question has one button; Esc still cancels.
    btnCancel->hide();
}

void TVek5FormQueryWhenDraggingAttachmentsTooFar::SetHMIFromInfo(
    const TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo) {
    rdgChoice->SetItemIndex(AInfo.Value);
}

void TVek5FormQueryWhenDraggingAttachmentsTooFar::GetInfoFromHMI(
    TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo) const {
    const int32_t i = rdgChoice->ItemIndex();
    // A negative index means that no item is selected, and it must not reach the record, where
    // only item numbers have a meaning.
    if (i >= 0) AInfo.Value = i;
}
