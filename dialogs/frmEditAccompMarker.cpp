/*
 * Lets the user choose the start or the end kind of an accompaniment mark and draws the choice.
 * The binding made in the constructor links the radio group to the record's aType, and
 * UpdatePreview reads through GetInfoFromHMI into a record of its own, so drawing never touches
 * the caller's.
 */
#include "frmEditAccompMarker.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.Symbol.AccompMarker.h"

#include <QBoxLayout>

TVek4FormEditAccompMarker::TVek4FormEditAccompMarker() {
    setObjectName(QStringLiteral("TVek4FormEditAccompMarker"));
    SetEditCaptions(QStringLiteral("插入伴奏记号"), QStringLiteral("修改伴奏记号"),
                    QStringLiteral("删除伴奏记号"));
    setWindowTitle(QStringLiteral("编辑伴奏记号"));
    // The captions must stay in the order of the binding's Values: item 0 is sctStart, item 1
    // sctEnd.
    rdgType = new TVek4HMIRadioGroup(this, QStringLiteral("rdgType"), QStringLiteral("类型"),
                                     {QStringLiteral("伴奏开始"), QStringLiteral("伴奏结束")});
    rdgType->SetItemIndex(0);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(120, 100));
    auto *Top = new QHBoxLayout;
    Top->addWidget(rdgType);
    Top->addWidget(imgPreview, 0, Qt::AlignCenter);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(false, false));
    // Item 1 is the end; any other kind shows as the start.
    Bindings.BindWith<TVek4SymbolAccompMarkerType>(
        rdgType,
        [](TrecVek4FormInfo_EditAccompMarker &I) -> TVek4SymbolAccompMarkerType & { return I.Value.aType; },
        {.Values = {sctStart, sctEnd}});
}

void TVek4FormEditAccompMarker::UpdatePreview() {
    TrecVek4FormInfo_EditAccompMarker I;
    // The controls supply only the kind, so the other fields need their defaults before the mark
    // can be drawn.
    I.SetToDefault();
    GetInfoFromHMI(I);
    HMI_DrawRecordCenteredToImage<TVek4SymbolAccompMarker>(imgPreview->Bitmap(), I.Value, 0.9f, false);
}
