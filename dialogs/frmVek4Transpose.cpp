/*
 * Lets the user pick a transposition from -12 to 12 semitones and previews it. SetHMIFromInfo
 * stores the old key and sets the spin edit; a change of that value redraws the remark and both
 * rows of notes. The offset raises the written notes and lowers the key by the same amount, which
 * is how the sounding pitch stays the same.
 */
#include "frmVek4Transpose.h"

#include "Vek4.Basic.Common.h"
#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "frmCalcKeyAndTempo.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr int32_t MiddleC = 60;
// Shared by both pictures, so the old and new rows start at the same point.
const QPoint RowOrigin(20, 30);

// In C++ the remainder keeps the sign of the dividend, so 12 is added and the remainder taken
// again: -1 gives -1, then 11.
int32_t PitchClass(int32_t AValue) {
    return ((AValue % 12) + 12) % 12;
}
} // namespace

QString Transpose_KeyName(int32_t APitchClass) {
    return PitchClassDisplayNames()[PitchClass(APitchClass)];
}

// Joins twelve successive semitones, each followed by the same spacing mark, "{C:2.700}".
QString TVek4FormTranspose::RowText(int32_t AFirst) {
    QString Text;
    for (int32_t Note = AFirst; Note < AFirst + 12; ++Note) {
        TrecVek4Pitch P;
        P.FromMidiNote(Note);
        Text += P.ToABCText() + QStringLiteral("{C:%1}").arg(2.7, 0, 'f', 3);
    }
    return Text;
}

QGridLayout *HMI_CreateOldAndNewNoteRows(QWidget *AParent, TVek4HMIImage *AOld, TVek4HMIImage *ANew) {
    auto *Grid = new QGridLayout();
    Grid->addWidget(HMI_CreateLabel(AParent, QStringLiteral("原唱名：")), 0, 0);
    Grid->addWidget(AOld, 0, 1);
    Grid->addWidget(HMI_CreateLabel(AParent, QStringLiteral("新唱名：")), 1, 0);
    Grid->addWidget(ANew, 1, 1);
    return Grid;
}

TVek4FormTranspose::TVek4FormTranspose() {
    setObjectName(QStringLiteral("TVek4FormTranspose"));
    setWindowTitle(QStringLiteral("移调"));
    sedTranspose = HMI_CreateSpinEdit(this, QStringLiteral("sedTranspose"), -12, 12);
    btnToC = HMI_CreateButton(this, QStringLiteral("btnToC"), QStringLiteral("移至C调"));
    lblRemark = HMI_CreateLabel(this, QString());
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    imgOldNotes = new TVek4HMIImage(this, QStringLiteral("imgOldNotes"), QSize(420, 50));
    imgNewNotes = new TVek4HMIImage(this, QStringLiteral("imgNewNotes"), QSize(420, 50));
    connect(sedTranspose, &QSpinBox::valueChanged, this, [this] { RedrawPreview(); });
    // The new key is the old key minus the offset, so an offset equal to the old key leaves 0,
    // which is C. Setting the value also refreshes the preview through valueChanged.
    connect(btnToC, &QPushButton::clicked, this, [this] { sedTranspose->setValue(FOldKey); });

    auto *main = new QVBoxLayout(this);
    auto *row = new QHBoxLayout();
    row->addWidget(HMI_CreateLabel(this, QStringLiteral("移调数值(半音数量)：")));
    row->addWidget(sedTranspose);
    row->addWidget(HMI_CreateLabel(this, QStringLiteral("(保持绝对音高不变)")));
    row->addStretch(1);
    row->addWidget(btnToC);
    main->addLayout(row);
    main->addWidget(lblRemark);
    main->addLayout(HMI_CreateOldAndNewNoteRows(this, imgOldNotes, imgNewNotes));
    main->addWidget(HMI_CreateLabel(this, QStringLiteral("注意：无选区时针对整个文档操作！")));
    main->addLayout(CreateButtons(false, false));
}

// The key is stored first because setValue can emit valueChanged, and the redraw that follows uses
// FOldKey.
void TVek4FormTranspose::SetHMIFromInfo(const TrecVek4FormInfo_Transpose &AInfo) {
    FOldKey = AInfo.OldKey;
    sedTranspose->setValue(AInfo.Offset);
}

void TVek4FormTranspose::GetInfoFromHMI(TrecVek4FormInfo_Transpose &AInfo) const {
    AInfo.Offset = sedTranspose->value();
}

// With old key 7 and offset 5 the remark names pitch classes 7 and 2, and the new row starts at
// note 65 instead of 60. Adding MiddleC, a multiple of 12, does not alter a key name.
void TVek4FormTranspose::UpdatePreview() {
    const int32_t Offset = sedTranspose->value();
    lblRemark->setText(
        QStringLiteral("原调是1=%1。在保持绝对音高不变的情况下， 新调将会是1=%2")
            .arg(Transpose_KeyName(FOldKey + MiddleC), Transpose_KeyName(FOldKey - Offset + MiddleC)));
    TrecVek4HMIBranchText Row;
    Row.Voice = RowText(MiddleC);
    HMI_DrawBranchAtPointToImage(imgOldNotes->Bitmap(), Row, RowOrigin);
    Row.Voice = RowText(MiddleC + Offset);
    HMI_DrawBranchAtPointToImage(imgNewNotes->Bitmap(), Row, RowOrigin);
}
