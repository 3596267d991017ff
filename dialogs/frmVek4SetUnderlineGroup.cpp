/*
 * Lets the user pick one of the preset beamings and shows it on a sample measure. The index of the
 * radio group ties everything together: it selects the preset written by GetInfoFromHMI and the
 * row of SamplePatterns drawn by UpdatePreview. The rows must therefore stay in the order of the
 * captions and presets.
 */
#include "frmVek4SetUnderlineGroup.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QPushButton>

#include <iterator>

namespace {

// Per preset: whether each of the four eighths, then each of the six sixteenths, is joined to the next
// note ('c') or not ('u').
constexpr const char *SamplePatterns[][2] = {
    {"uuuu", "cucucu"}, {"cucu", "cccucc"}, {"ccuc", "cccucc"}, {"cccu", "cccucc"}, {"cccc", "cucccc"},
    {"ccuc", "cucccc"}, {"cucc", "cucccc"}, {"uccc", "cucccc"}, {"cccu", "cucccc"}, {"ucuc", "cucccc"},
    {"cucu", "cucccc"}, {"ccuc", "cccccu"}, {"cccu", "cccccu"}, {"ccuc", "cucccu"}, {"cucu", "cucccu"},
};

QString SampleToken(const char *ADuration, char AJoin) {
    // The duration comes first and the join mark follows in braces: "X_" with 'c' gives
    // "X_{C:2.0,All,Connect}". A letter other than 'c' means not joined.
    return QLatin1String(ADuration) +
           (AJoin == 'c' ? QStringLiteral("{C:2.0,All,Connect}") : QStringLiteral("{C:2.0,All,Unconnect}"));
}

} // namespace

QString SetUnderlineGroup_SampleMeasure(int32_t AIndex) {
    // The bound follows the table's size; a negative index, as with nothing selected, also gives
    // the empty text.
    if (AIndex < 0 || AIndex >= int32_t(std::size(SamplePatterns))) return QString();
    QString Tokens;
    // Index 1 has "cucu" and "cccucc": four X_ tokens joined, not, joined, not, then six X__
    // tokens of which only the fourth is not joined.
    for (const char *Join = SamplePatterns[AIndex][0]; *Join; ++Join)
        Tokens += SampleToken("X_", *Join);
    for (const char *Join = SamplePatterns[AIndex][1]; *Join; ++Join)
        Tokens += SampleToken("X__", *Join);
    return QStringLiteral("| ") + Tokens + QStringLiteral(" |");
}

TFormVek4SetUnderlineGroup::TFormVek4SetUnderlineGroup() {
    setObjectName(QStringLiteral("TFormVek4SetUnderlineGroup"));
    setWindowTitle(QStringLiteral("设置特殊拍子的减时线连接"));
    rdgMeter = new TVek4HMIRadioGroup(this, QStringLiteral("rdgMeter"), QStringLiteral("拍子"),
                                      UnderlineGroupInfo_PresetCaptions(), 3);
    rdgMeter->OnClick = [this] { RedrawPreview(); };
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(420, 80));
    auto *Main = new QVBoxLayout(this);
    Main->addWidget(rdgMeter);
    Main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    Main->addLayout(CreateButtons(false, false));
    // Enter confirms only from the Cancel button, so a stray Enter on the presets does not.
    AddKey(Qt::Key_Return, Qt::NoModifier, [this] {
        if (btnCancel->hasFocus()) OK();
    });
    // Qt reports the keypad's Enter as a key of its own, so it needs the same rule a second time.
    AddKey(Qt::Key_Enter, Qt::NoModifier, [this] {
        if (btnCancel->hasFocus()) OK();
    });
}

void TFormVek4SetUnderlineGroup::SetHMIFromInfo(const TrecVek4FormInfo_SetUnderlineGroup &AInfo) {
    // The record holds the groups and no preset number, so the preset is found again by comparing
    // groups.
    rdgMeter->SetItemIndex(UnderlineGroupInfo_PresetIndexOf(AInfo.AUnderlineGroup));
}

void TFormVek4SetUnderlineGroup::GetInfoFromHMI(TrecVek4FormInfo_SetUnderlineGroup &AInfo) const {
    // Clearing first means that no group from the caller's record is left beside those of the
    // preset.
    AInfo.SetToDefault();
    UnderlineGroupInfo_SetPreset(AInfo, rdgMeter->ItemIndex());
}

void TFormVek4SetUnderlineGroup::UpdatePreview() {
    HMI_DrawBranchToImage(imgPreview->Bitmap(), SetUnderlineGroup_SampleMeasure(rdgMeter->ItemIndex()),
                          QString(), 1.0f, false, nssNormal);
}
