/*
 * Offers a list of uses for hidden rest measures and returns the index of the chosen one. The
 * dialog inserts nothing itself: the index goes in and out through AInfo.Value, and a read-only
 * note below explains the method.
 */
#include "frmVek5InsertRestMeasures.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QPlainTextEdit>

namespace {
// Each item: its name, ideographic spaces that line the explanations up, the explanation.
QStringList UsageItems() {
    // The position of an item is the value handed to the caller, so reordering or inserting items
    // changes what a choice means. The length of the name plus Spaces is 14 for each item: 插入符号小节
    // has 6 characters and takes 8 spaces, 对齐小节线 has 5 and takes 9. A new or renamed item has to
    // keep that sum for the explanations to line up.
    const struct {
        const char16_t *Name;
        int Spaces;
        const char16_t *Explanation;
    } Items[] = {
        {u"插入符号小节", 8, u"在光标处插入一个休止小节并隐藏，之后可以在扩展模式下添加符号"},
        {u"对齐小节线", 9, u"在光标所在行的末尾插入适量休止小节并隐藏，使得该行的小节数量与上一行一样"},
        {u"调整撑满状态：一个小节", 3,
         u"在光标所在行的末尾插入1个休止小节并隐藏，使得该行在两端对齐之后疏密适当"},
        {u"调整撑满状态：两个小节", 3,
         u"在光标所在行的末尾插入2个休止小节并隐藏，使得该行在两端对齐之后疏密适当"},
        {u"调整撑满状态：三个小节", 3,
         u"在光标所在行的末尾插入3个休止小节并隐藏，使得该行在两端对齐之后疏密适当"},
        {u"行间多声部：前单后多", 4,
         u"在光标所在行的开头插入适量休止小节并隐藏，使得该行的小节数量与上一行一样"},
        {u"行间多声部：前多后单", 4,
         u"在光标所在行的末尾插入适量休止小节并隐藏，使得该行的小节数量与上一行一样"},
    };
    QStringList R;
    for (const auto &I : Items)
        R << QString::fromUtf16(I.Name) + QString(I.Spaces, QChar(0x3000)) +
                 QString::fromUtf16(I.Explanation);
    return R;
}
} // namespace

TFormVek5InsertRestMeasures::TFormVek5InsertRestMeasures() {
    setObjectName(QStringLiteral("TFormVek5InsertRestMeasures"));
    setWindowTitle(QStringLiteral("插入隐藏的休止小节(填充-隐藏法)"));
    rdgUsage =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgUsage"), QStringLiteral("选择用途"), UsageItems());
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral(
        "通过在适当位置插入适当数量的休止小节并隐藏起来，可以实现多种用途。此种方法叫做“填充-隐藏法”。\n"
        "如果想手动实现，请注意隐藏功能的快捷键是：Ctrl+H以及Ctrl+Shift+H。"));
    memNote->setMaximumHeight(70);
    auto *main = new QVBoxLayout(this);
    // The list takes the spare height; the note is capped at 70 pixels.
    main->addWidget(rdgUsage, 1);
    main->addWidget(memNote);
    main->addLayout(CreateButtons(false, false));
}

void TFormVek5InsertRestMeasures::SetHMIFromInfo(const TrecFormInfo_InsertRestMeasures &AInfo) {
    rdgUsage->SetItemIndex(AInfo.Value);
}

void TFormVek5InsertRestMeasures::GetInfoFromHMI(TrecFormInfo_InsertRestMeasures &AInfo) const {
    AInfo.Value = rdgUsage->ItemIndex();
}
