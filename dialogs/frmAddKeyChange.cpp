#include "frmAddKeyChange.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
// "低音1" .. "高音7": the 21 notes of the remark in the record's numbering.
QStringList RemarkNoteNames() {
    QStringList R;
    for (const QString &Octave : {QStringLiteral("低音"), QStringLiteral("中音"), QStringLiteral("高音")})
        for (int32_t Digit = 1; Digit <= 7; ++Digit)
            R << Octave + QString::number(Digit);
    return R;
}
} // namespace

TVek4FormAddKeyChange::TVek4FormAddKeyChange() {
    setObjectName(QStringLiteral("TVek4FormAddKeyChange"));
    setWindowTitle(QStringLiteral("添加转调标记"));
    cbbNewKey = HMI_CreateComboBox(this, QStringLiteral("cbbNewKey"), Key17DisplayNames());
    cbIncludeConvert =
        HMI_CreateCheckBox(this, QStringLiteral("cbIncludeConvert"), QStringLiteral("包含\"转\"字"));
    cbIncludeConvert->setChecked(true);
    auto *gbNoteRemark = new QGroupBox(QStringLiteral("前后音说明"), this);
    gbNoteRemark->setObjectName(QStringLiteral("gbNoteRemark"));
    cbIncludeNoteRemark =
        HMI_CreateCheckBox(gbNoteRemark, QStringLiteral("cbIncludeNoteRemark"), QStringLiteral("启用"));
    cbbPrevNote = HMI_CreateComboBox(gbNoteRemark, QStringLiteral("cbbPrevNote"), RemarkNoteNames());
    cbbNextNote = HMI_CreateComboBox(gbNoteRemark, QStringLiteral("cbbNextNote"), RemarkNoteNames());
    cbbNewKey->setCurrentIndex(0);
    cbbPrevNote->setCurrentIndex(7);
    cbbNextNote->setCurrentIndex(7);
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(320, 70));

    for (QComboBox *C : {cbbNewKey, cbbPrevNote, cbbNextNote})
        connect(C, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    for (QCheckBox *C : {cbIncludeConvert, cbIncludeNoteRemark})
        connect(C, &QCheckBox::toggled, this, [this] { UpdatePreview(); });

    auto *RemarkLayout = new QGridLayout(gbNoteRemark);
    RemarkLayout->addWidget(cbIncludeNoteRemark, 0, 0, 1, 2);
    RemarkLayout->addWidget(HMI_CreateLabel(gbNoteRemark, QStringLiteral("前音：")), 1, 0);
    RemarkLayout->addWidget(cbbPrevNote, 1, 1);
    RemarkLayout->addWidget(HMI_CreateLabel(gbNoteRemark, QStringLiteral("后音：")), 2, 0);
    RemarkLayout->addWidget(cbbNextNote, 2, 1);
    auto *PreviewLayout = new QVBoxLayout(gbPreview);
    PreviewLayout->addWidget(imgPreview);
    auto *KeyRow = new QHBoxLayout;
    KeyRow->addWidget(HMI_CreateLabel(this, QStringLiteral("新的调号：")));
    KeyRow->addWidget(cbbNewKey);
    KeyRow->addWidget(cbIncludeConvert);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(KeyRow);
    Main->addWidget(gbNoteRemark);
    Main->addWidget(gbPreview);
    Main->addLayout(CreateButtons(false, true));
    connect(btnPreview, &QPushButton::clicked, this, [this] { UpdatePreview(); });
}

void TVek4FormAddKeyChange::SetHMIFromInfo(const TrecVek4FormInfo_AddKeyChange &AInfo) {
    {
        const QSignalBlocker B1(cbbNewKey), B2(cbIncludeConvert), B3(cbIncludeNoteRemark), B4(cbbPrevNote),
            B5(cbbNextNote);
        cbbNewKey->setCurrentIndex(AInfo.NewKey);
        cbIncludeConvert->setChecked(AInfo.bIncludeZhuan);
        cbIncludeNoteRemark->setChecked(AInfo.bIncludeNoteRemark);
        cbbPrevNote->setCurrentIndex(AInfo.PrevNote);
        cbbNextNote->setCurrentIndex(AInfo.NextNote);
    }
    UpdatePreview();
}

void TVek4FormAddKeyChange::GetInfoFromHMI(TrecVek4FormInfo_AddKeyChange &AInfo) const {
    AInfo.SetToDefault();
    AInfo.NewKey = cbbNewKey->currentIndex();
    AInfo.bIncludeZhuan = cbIncludeConvert->isChecked();
    AInfo.bIncludeNoteRemark = cbIncludeNoteRemark->isChecked();
    AInfo.PrevNote = cbbPrevNote->currentIndex();
    AInfo.NextNote = cbbNextNote->currentIndex();
}

void TVek4FormAddKeyChange::UpdatePreview() {
    imgPreview->Bitmap().fill(Qt::white);
    TrecVek4FormInfo_AddKeyChange Info;
    GetInfoFromHMI(Info);
    TrecVek4SymbolAttachText Rec;
    Rec.InitializeToNormalText(QString(), fuAttachText1, TVek4AttachmentsOcupyTypes());
    Rec.SetABCText(Info.ToABCText());
    HMI_DrawAttachTextCenteredToImage(imgPreview->Bitmap(), Rec, 0.9f, true);
    imgPreview->update();
}
