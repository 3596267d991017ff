/*
 * Edits the note style and the bracket setting of accompaniment notes and shows their effect on a
 * short sample. ReadForm is the one place where the controls are read into a record:
 * GetInfoFromHMI and UpdatePreview both use it, so the sample and the result follow the same
 * rules.
 */
#include "frmVek4EditOptions_Accomp.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

TVek4FormEditOptions_Accomp::TVek4FormEditOptions_Accomp() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_Accomp"));
    setWindowTitle(QStringLiteral("设置伴奏"));
    rdgNoteStyle =
        new TVek4HMIRadioGroup(this, QStringLiteral("rdgNoteStyle"), QStringLiteral("音符风格"),
                               {QStringLiteral("正常"), QStringLiteral("压扁"), QStringLiteral("缩小")});
    cbAccompMarkerBreakUnderline = HMI_CreateCheckBox(this, QStringLiteral("cbAccompMarkerBreakUnderline"),
                                                      QStringLiteral("圆括号断开减时线"));
    // Item i stands for entry i of this table, so "压扁", item 1, gives nssZip. Captions and table
    // must be changed together.
    Bindings.Bind(rdgNoteStyle, &TrecVek4DocOptionsParam_Accomp::NoteSubStyle,
                  {.Values = {nssNormal, nssZip, nssSmallSize}});
    Bindings.Bind(cbAccompMarkerBreakUnderline, &TrecVek4DocOptionsParam_Accomp::bAccompMarkerBreakUnderline);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(300, 80));
    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TrecVek4DocOptionsParam_Accomp Factory;
        Factory.SetToDefault();
        Bindings.SetHMIFromInfo(Factory);
        RedrawPreview();
    });
    auto *main = new QVBoxLayout(this);
    main->addWidget(rdgNoteStyle);
    main->addWidget(cbAccompMarkerBreakUnderline);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

TrecVek4DocOptionsParam_Accomp TVek4FormEditOptions_Accomp::ReadForm() const {
    TrecVek4DocOptionsParam_Accomp I;
    // The defaults come first because the bindings fill in just the two fields bound in the
    // constructor.
    EditOptions_Accomp_SetInfoToDefault(I);
    Bindings.GetInfoFromHMI(I);
    // An index below 0 means that no item is chosen; the style is then set here and does not
    // depend on what the binding does in that case.
    if (rdgNoteStyle->ItemIndex() < 0) I.NoteSubStyle = nssNormal;
    return I;
}

void TVek4FormEditOptions_Accomp::GetInfoFromHMI(TrecVek4DocOptionsParam_Accomp &AInfo) const {
    // The whole record is replaced, so nothing the caller had in AInfo survives.
    AInfo = ReadForm();
}

void TVek4FormEditOptions_Accomp::UpdatePreview() {
    TVek4HMIDocOptionsPreview options;
    options.Set(&TrecVek4DocOptions::Param_Accomp, ReadForm());
    // The sample has a group in round brackets between plain notes, which gives both settings
    // something to act on.
    HMI_DrawOptionSample(imgPreview->Bitmap(), QStringLiteral("6_ ( 3__5__ 1g. 7_ ) 6"));
}

bool ShowDialog_EditOptions_Accomp(TrecVek4DocOptionsParam_Accomp &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_Accomp>(AInfo, ACentreOn);
}
