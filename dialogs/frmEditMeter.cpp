/*
 * Edits a time signature held in two spins, with a list of common meters as a shortcut. The spins
 * are the only source for the result and the preview, and the list is never read back except when
 * it is clicked. A click copies the listed meter into the spins, and a spin change looks the pair
 * up in the list.
 */
#include "frmEditMeter.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.Symbol.Meter.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

TVek4FormEditMeter::TVek4FormEditMeter() {
    setObjectName(QStringLiteral("TVek4FormEditMeter"));
    SetEditCaptions(QStringLiteral("插入拍号"), QStringLiteral("修改拍号"), QStringLiteral("删除拍号"));
    setWindowTitle(QStringLiteral("编辑拍号"));
    rdgMeters = new TVek4HMIRadioGroup(this, QStringLiteral("rdgMeters"), QStringLiteral("拍号"),
                                       TrecVek4Meter::AllMetersList(), 4);
    rdgMeters->SetItemIndex(TrecVek4Meter::IndexOf(4, 4));
    speFenZi = HMI_CreateSpinEdit(this, QStringLiteral("speFenZi"), 0, 99);
    speFenZi->setValue(1);
    speFenMu = HMI_CreateSpinEdit(this, QStringLiteral("speFenMu"), 1, 99);
    speFenMu->setValue(4);
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(100, 100));

    // SetSpins is silent, so the click has to ask for the redraw itself.
    rdgMeters->OnClick = [this] {
        SetSpins(TrecVek4Meter::FromIndex(rdgMeters->ItemIndex()));
        RedrawPreview();
    };
    // Connected after the starting values are set, so the setValue calls above do not run
    // SpinsChanged.
    connect(speFenZi, &QSpinBox::valueChanged, this, [this] { SpinsChanged(); });
    connect(speFenMu, &QSpinBox::valueChanged, this, [this] { SpinsChanged(); });

    auto *Spins = new QHBoxLayout;
    Spins->addWidget(HMI_CreateLabel(this, QStringLiteral("分子：")));
    Spins->addWidget(speFenZi);
    Spins->addWidget(HMI_CreateLabel(this, QStringLiteral("分母：")));
    Spins->addWidget(speFenMu);
    Spins->addStretch();
    auto *Right = new QVBoxLayout;
    Right->addWidget(imgPreview, 0, Qt::AlignCenter);
    Right->addStretch();
    auto *Top = new QHBoxLayout;
    Top->addWidget(rdgMeters);
    Top->addLayout(Right);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Top);
    Main->addLayout(Spins);
    Main->addLayout(CreateButtons(false, false));
}

// The list is set here explicitly because SetSpins blocks the signals that would otherwise make it
// follow.
void TVek4FormEditMeter::SetHMIFromInfo(const TrecVek4FormInfo_EditMeter &AInfo) {
    rdgMeters->SetItemIndex(AInfo.Value.Meter.IndexOf());
    SetSpins(AInfo.Value.Meter);
}

void TVek4FormEditMeter::GetInfoFromHMI(TrecVek4FormInfo_EditMeter &AInfo) const {
    AInfo.Value.Meter.Initialize(speFenZi->value(), speFenMu->value());
}

void TVek4FormEditMeter::SpinsChanged() {
    rdgMeters->SetItemIndex(TrecVek4Meter::IndexOf(speFenZi->value(), speFenMu->value()));
    RedrawPreview();
}

// Both spins are blocked because they change one after the other. Going from 4/4 to 6/8,
// SpinsChanged would otherwise see 6/4 in between and move the list to that meter.
void TVek4FormEditMeter::SetSpins(const TrecVek4Meter &AMeter) {
    const QSignalBlocker B1(speFenZi), B2(speFenMu);
    speFenZi->setValue(AMeter.FenZi);
    speFenMu->setValue(AMeter.FenMu);
}

// Starts from a default symbol, so the record's own style and scale do not show in the preview.
void TVek4FormEditMeter::UpdatePreview() {
    TrecVek4SymbolMeter Meter;
    Meter.SetToDefault();
    Meter.Meter.Initialize(speFenZi->value(), speFenMu->value());
    HMI_DrawRecordCenteredToImage<TVek4SymbolMeter>(imgPreview->Bitmap(), Meter, 0.9f, false);
}
