/*
 * Chooses the sign that replaces the contents of a measure, along with its count, and previews it.
 * The type travels through the base class's bindings, but the count is text in the record and a
 * number on screen, so SetHMIFromInfo and GetInfoFromHMI add their own conversion after the bound
 * part. The preview is built from GetInfoFromHMI, so it shows what the dialog would return.
 */
#include "frmVek4AddInsideMeasureSymbol.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.Symbol.AttachText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {
// Used both as the first value of the spin box and as the fallback for text that does not parse.
constexpr int32_t InsideMeasure_DefaultCount = 4;
}

TVek4FormAddInsideMeasureSymbol::TVek4FormAddInsideMeasureSymbol() {
    setObjectName(QStringLiteral("TVek4FormAddInsideMeasureSymbol"));
    setWindowTitle(QStringLiteral("转换成小节内部符号"));
    rdgSelectType = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgSelectType"), QStringLiteral("类型"),
        {QStringLiteral("小节休止(长休止)"), QStringLiteral("自由休止"), QStringLiteral("小节重复")});
    sedCount = HMI_CreateSpinEdit(this, QStringLiteral("sedCount"), 0, 99);
    sedCount->setValue(InsideMeasure_DefaultCount);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(240, 80));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(QStringLiteral("此操作将光标所在的小节变成小节内部符号(比如长休止).\n\n"
                                         "实现原理是：将小节内部所有的音符隐藏起来，然后给中间的某个\n"
                                         "音符添加合适长度的指定符号。\n\n"
                                         "注意：这个符号本质上是通过特殊文字实现的。所以，添加之后，\n"
                                         "可以在扩展模式下移动、修改、删除。"));
    memNote->setMinimumWidth(420);
    memNote->setMaximumHeight(110);

    auto *count = new QHBoxLayout();
    count->addWidget(HMI_CreateLabel(this, QStringLiteral("小节休止数量：")));
    count->addWidget(sedCount);
    count->addStretch();
    auto *left = new QVBoxLayout();
    left->addWidget(rdgSelectType);
    left->addLayout(count);
    auto *top = new QHBoxLayout();
    top->addLayout(left);
    top->addWidget(imgPreview, 0, Qt::AlignCenter);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(memNote);
    main->addLayout(CreateButtons(false, true));
    Bindings.Bind(rdgSelectType, &TrecVek4FormInfo_AddInsideMeasureSymbol::AType);
    // The count is text in the record, so its spin redraws the preview itself.
    QObject::connect(sedCount, &QSpinBox::valueChanged, this, [this] { RedrawPreview(); });
}

void TVek4FormAddInsideMeasureSymbol::SetHMIFromInfo(const TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) {
    TVek4BoundDialog::SetHMIFromInfo(AInfo);
    bool bNumber = false;
    // " 12 " gives 12, while an empty text or "3.5" fails to parse and shows 4. A number beyond
    // the spin box's range is pulled to its end, so "150" shows as 99.
    const int32_t Count = AInfo.AText.trimmed().toInt(&bNumber);
    sedCount->setValue(bNumber ? Count : InsideMeasure_DefaultCount);
}

void TVek4FormAddInsideMeasureSymbol::GetInfoFromHMI(TrecVek4FormInfo_AddInsideMeasureSymbol &AInfo) const {
    // The reset must come before the reads, or it would wipe the type just taken from the
    // controls.
    AInfo.SetToDefault();
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
    AInfo.AText = QString::number(sedCount->value());
}

void TVek4FormAddInsideMeasureSymbol::UpdatePreview() {
    TrecVek4FormInfo_AddInsideMeasureSymbol I;
    GetInfoFromHMI(I);
    TrecVek4SymbolAttachText Text;
    Text.InitializeToNormalText(QString(), fuAttachText1, 0);
    Text.SetABCText(I.ToABCText());
    // The fixed colour goes with bAutoColor off, and both are set before the symbol is built from
    // this record.
    Text.Color = 0xFF000000u;
    Text.bAutoColor = false;
    TVek4SymbolAttachText Symbol(Text);
    HMI_DrawSymbolCenteredToImage(imgPreview->Bitmap(), &Symbol, true, 0.9f, false);
    imgPreview->update();
}
