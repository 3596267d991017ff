/*
 * Offers the articulations as a radio group and draws the chosen sign. The list of names supplies
 * the captions, and the binding carries the selection to and from the record's Articulation.
 * UpdatePreview asks for the same data through GetInfoFromHMI, but in a local record.
 */
#include "frmEditArticulation.h"

#include "Vek4.HMI.Common.h"

#include <QBoxLayout>

const QStringList &ArticulationDisplayNames() {
    // Built on the first call and shared afterwards, so returning a reference is valid. The order
    // matters: the binding is given no value list, so a name's position stands for the enum value.
    static const QStringList Names = {QStringLiteral("顿音"),          QStringLiteral("重音"),
                                      QStringLiteral("保持音"),        QStringLiteral("延音"),
                                      QStringLiteral("波音"),          QStringLiteral("顿音2(空心)"),
                                      QStringLiteral("波音2(下波音)"), QStringLiteral("颤音(tr)")};
    return Names;
}

TVek4FormEditArticulation::TVek4FormEditArticulation() {
    setObjectName(QStringLiteral("TVek4FormEditArticulation"));
    SetEditCaptions(QStringLiteral("添加技法记号"), QStringLiteral("修改技法记号"),
                    QStringLiteral("删除技法记号"));
    setWindowTitle(QStringLiteral("编辑技法记号"));
    rdgType = new TVek4HMIRadioGroup(this, QStringLiteral("rdgType"), QStringLiteral("类型"),
                                     ArticulationDisplayNames(), 2);
    rdgType->SetItemIndex(0);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(120, 120));
    auto *Top = new QHBoxLayout;
    Top->addWidget(rdgType);
    Top->addWidget(imgPreview, 0, Qt::AlignCenter);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(CreateButtons(true, false));
    Bindings.BindWith<TVek4Articulation>(
        rdgType,
        [](TrecVek4FormInfo_EditArticulation &I) -> TVek4Articulation & { return I.Value.Articulation; });
}

void TVek4FormEditArticulation::UpdatePreview() {
    TrecVek4FormInfo_EditArticulation I;
    // Style index and scale have no control here; the defaults provide them for the drawing.
    I.SetToDefault();
    GetInfoFromHMI(I);
    HMI_DrawRecordCenteredToImage<TVek4SymbolArticulation>(imgPreview->Bitmap(), I.Value, 0.9f, false);
}
