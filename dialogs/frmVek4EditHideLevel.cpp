/*
 * Translates between one hide level and two controls, a radio group and a check box, through a
 * table whose row is the chosen item and whose column is the box. SetHMIFromInfo searches the
 * table for the level, and GetInfoFromHMI indexes it with the state of the controls. A change of
 * either control runs UpdatePreview, which reads the level back through GetInfoFromHMI, so the
 * picture shows what confirming would yield.
 */
#include "frmVek4EditHideLevel.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPlainTextEdit>

namespace {
// Per item of rdgNote: the level with the box clear, and with it checked.
const TVek4SymbolHideLevel LevelTable[][2] = {
    {shlNone, shlOther},
    {shlNote, shlAll},
    {shlDurationExclude, shlDurationExclude2},
    {shlDigitOnly, shlDigitOnly2},
};
} // namespace

TVek4FormEditHideLevel::TVek4FormEditHideLevel() {
    setObjectName(QStringLiteral("TVek4FormEditHideLevel"));
    setWindowTitle(QStringLiteral("隐藏选区符号"));
    // The item order must match the rows of LevelTable, since the item index is used directly as
    // the row.
    rdgNote = new TVek4HMIRadioGroup(this, QStringLiteral("rdgNote"), QStringLiteral("音符"),
                                     {QStringLiteral("不隐藏"), QStringLiteral("隐藏全部"),
                                      QStringLiteral("仅保留时值"), QStringLiteral("仅隐藏唱名")});
    cbHideOtherSymbol =
        HMI_CreateCheckBox(this, QStringLiteral("cbHideOtherSymbol"), QStringLiteral("隐藏其他符号"));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(
        QStringLiteral("不隐藏          快捷键是Alt+Shift+,\n全部隐藏      快捷键是Alt+Shift+.\n"
                       "仅保留时值  快捷键是Alt+Shift+/"));
    memNote->setMaximumHeight(70);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(320, 90));
    rdgNote->OnClick = [this] { UpdatePreview(); };
    connect(cbHideOtherSymbol, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
    auto *main = new QVBoxLayout(this);
    main->addWidget(rdgNote);
    main->addWidget(cbHideOtherSymbol);
    main->addWidget(memNote);
    main->addWidget(imgPreview);
    main->addLayout(CreateButtons(false, false));
}

void TVek4FormEditHideLevel::SetHMIFromInfo(const TrecVek4FormInfo_HideLevel &AInfo) {
    // For example, shlDigitOnly2 sits in row 3, column 1, so the fourth item is chosen and the box
    // checked.
    for (int32_t i = 0; i < int32_t(std::size(LevelTable)); ++i)
        for (int32_t Box = 0; Box < 2; ++Box)
            if (LevelTable[i][Box] == AInfo.Value) {
                rdgNote->SetItemIndex(i);
                cbHideOtherSymbol->setChecked(Box == 1);
            }
    UpdatePreview();
}

void TVek4FormEditHideLevel::GetInfoFromHMI(TrecVek4FormInfo_HideLevel &AInfo) const {
    const int32_t i = rdgNote->ItemIndex();
    // The range test keeps an index without a row away from the table. Item 1 with the box clear
    // gives shlNote, with it checked shlAll.
    AInfo.Value = i >= 0 && i < int32_t(std::size(LevelTable))
                      ? LevelTable[i][cbHideOtherSymbol->isChecked() ? 1 : 0]
                      : shlNone;
}

void TVek4FormEditHideLevel::UpdatePreview() {
    TrecVek4FormInfo_HideLevel Info;
    GetInfoFromHMI(Info);
    // One arg() call replaces every %1, so all symbols of the sample carry the same keyword.
    const QString K = HideLevel_GetKeyword(Info.Value);
    const QString Voice = QStringLiteral("2/4{C:0,%1} {2g}3g-{C:0,%1} (#4d_.{C:0,%1}5d__{C:0,%1}) |{C:0,%1} "
                                         "{dunyin}1{C:0,%1}(2_{C:0,%1}3_{C:0,%1}) |{C:0,%1}")
                              .arg(K);
    HMI_DrawBranchToImage(imgPreview->Bitmap(), Voice, QStringLiteral("这里是歌词"), 1.0f, false, nssNormal);
    imgPreview->update();
}
