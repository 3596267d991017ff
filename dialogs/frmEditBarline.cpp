/*
 * Offers the barline styles as a radio group and ties the chosen item to the record's BarlineStyle
 * through a binding, so no transfer code is written out here. The preview runs the same binding on
 * a record of its own and draws the barline that results.
 */
#include "frmEditBarline.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.Symbol.Barline.h"

#include <QBoxLayout>

const QStringList &BarlineStyleDisplayNames() {
    static const QStringList Names = {QStringLiteral("普通"),      QStringLiteral("反复-开始"),
                                      QStringLiteral("反复-结束"), QStringLiteral("终止"),
                                      QStringLiteral("双细线"),    QStringLiteral("虚线"),
                                      QStringLiteral("反复-双向"), QStringLiteral("不可见")};
    return Names;
}

TVek4FormEditBarline::TVek4FormEditBarline() {
    setObjectName(QStringLiteral("TVek4FormEditBarline"));
    SetEditCaptions(QStringLiteral("插入小节线"), QStringLiteral("修改小节线"), QStringLiteral("删除小节线"));
    setWindowTitle(QStringLiteral("编辑小节线"));
    rdgStyle = new TVek4HMIRadioGroup(this, QStringLiteral("rdgStyle"), QStringLiteral("样式"),
                                      BarlineStyleDisplayNames(), 2);
    rdgStyle->SetItemIndex(0);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(120, 120));
    auto *Top = new QHBoxLayout;
    Top->addWidget(rdgStyle);
    Top->addWidget(imgPreview, 0, Qt::AlignCenter);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(false, false));
    Bindings.BindWith<TVek4BarlineStyle>(
        rdgStyle,
        [](TrecVek4FormInfo_EditBarline &I) -> TVek4BarlineStyle & { return I.Value.BarlineStyle; });
}

void TVek4FormEditBarline::UpdatePreview() {
    TrecVek4FormInfo_EditBarline I;
    // The binding fills in the style alone, so the other values of this local record have to be
    // set before it is read and drawn.
    I.SetToDefault();
    GetInfoFromHMI(I);
    HMI_DrawRecordCenteredToImage<TVek4SymbolBarline>(imgPreview->Bitmap(), I.Value, 0.9f, false);
}
