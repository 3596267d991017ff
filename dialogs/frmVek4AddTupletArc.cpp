/*
 * Sets the note count and underline count of a tuplet and shows at once what they lead to. The two
 * spin boxes are bound to the record, and UpdatePreview combines them with the meter and selection
 * text held in FInfo to fill the labels and draw the notes. The length shown is only a reference
 * worked out by TupletArc_ReferenceTotalDuration; it is not part of the result.
 */
#include "frmVek4AddTupletArc.h"

#include "Vek4.Buffer.SimpleBuffer.Arcs.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.HMI.Common.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSpinBox>

// Multiplies the value of one note by the number of normal notes the tuplet replaces. A triplet
// with one underline gives 0.5 * 2 = 1.00 quarter, and six notes with two underlines give 0.25 * 4
// = 1.00.
float TupletArc_ReferenceTotalDuration(int32_t AUnderlineCount, int32_t ATupletNumber,
                                       const TrecVek4Meter &AMeter) {
    static const float NoteValue[] = {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f};
    // Each underline halves the note, starting from a quarter without any. A count outside the
    // table makes the value, and so the whole result, 0.
    const float Value = AUnderlineCount >= 0 && AUnderlineCount <= 4 ? NoteValue[AUnderlineCount] : 0.0f;
    // The tuplet stands for the power of two just below its note count (two for 2 and 3).
    float Factor = 0;
    if (ATupletNumber >= 2 && ATupletNumber <= 3)
        Factor = 2;
    else if (ATupletNumber >= 4 && ATupletNumber <= 7)
        Factor = 4;
    else if (ATupletNumber >= 8 && ATupletNumber <= 15)
        Factor = 8;
    else if (ATupletNumber >= 16 && ATupletNumber <= 31)
        Factor = 16;
    // Just the exact powers of two are lengthened below: two notes with one underline in 6/8 give
    // 0.5 * 2 * 1.5 = 1.50, a dotted quarter. Six notes keep their plain total there, although six
    // is even.
    float Total = Value * Factor;
    // In eighths-based meters an even tuplet fills a dotted unit.
    if (AMeter.FenMu == 8 &&
        (ATupletNumber == 2 || ATupletNumber == 4 || ATupletNumber == 8 || ATupletNumber == 16))
        Total *= 1.5f;
    return Total;
}

TVek4FormAddTupletArc::TVek4FormAddTupletArc() {
    setObjectName(QStringLiteral("TVek4FormAddTupletArc"));
    setWindowTitle(QStringLiteral("设置多连音"));
    sedTupletNumber = HMI_CreateSpinEdit(this, QStringLiteral("sedTupletNumber"), 2, 32);
    // The range matches the five entries of the note value table; widening it needs more entries
    // there.
    sedUnderlineCount = HMI_CreateSpinEdit(this, QStringLiteral("sedUnderlineCount"), 0, 4);
    lblTotalDuration = HMI_CreateLabel(this, QString());
    lblTotalDuration->setObjectName(QStringLiteral("lblTotalDuration"));
    lblCurrMeter = HMI_CreateLabel(this, QString());
    lblCurrMeter->setObjectName(QStringLiteral("lblCurrMeter"));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(320, 100));

    auto *counts = new QHBoxLayout();
    counts->addWidget(HMI_CreateLabel(this, QStringLiteral("连音数：")));
    counts->addWidget(sedTupletNumber);
    counts->addWidget(HMI_CreateLabel(this, QStringLiteral("减时线数量：")));
    counts->addWidget(sedUnderlineCount);
    auto *facts = new QHBoxLayout();
    facts->addWidget(HMI_CreateLabel(this, QStringLiteral("参考总时值：")));
    facts->addWidget(lblTotalDuration);
    facts->addWidget(HMI_CreateLabel(this, QStringLiteral("拍(4th)")));
    facts->addStretch();
    facts->addWidget(HMI_CreateLabel(this, QStringLiteral("当前拍号：")));
    facts->addWidget(lblCurrMeter);
    auto *main = new QVBoxLayout(this);
    main->addLayout(counts);
    main->addLayout(facts);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    main->addLayout(CreateButtons(false, false));
    Bindings.Bind(sedTupletNumber, &TrecVek4FormInfo_AddTupletArc::TupletNumber);
    Bindings.Bind(sedUnderlineCount, &TrecVek4FormInfo_AddTupletArc::UnderlineCount);
}

void TVek4FormAddTupletArc::GetInfoFromHMI(TrecVek4FormInfo_AddTupletArc &AInfo) const {
    AInfo.SetToDefault();
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
}

void TVek4FormAddTupletArc::UpdatePreview() {
    // Only the two counts are taken from here. The meter and the text must come from FInfo,
    // because GetInfoFromHMI resets them to defaults.
    const TrecVek4FormInfo_AddTupletArc I = CurrentInfo();
    lblCurrMeter->setText(FInfo.Meter.ToABCString(false));
    lblTotalDuration->setText(QString::number(
        double(TupletArc_ReferenceTotalDuration(I.UnderlineCount, I.TupletNumber, FInfo.Meter)), 'f', 2));
    QString Text;
    // The changed notes go into a local text, which is the third argument, ahead of the tuplet
    // number.
    ABCText_AddTupletArc_ForPreview(FInfo.ABCText, I.UnderlineCount, Text, I.TupletNumber);
    HMI_DrawBranchToImage(imgPreview->Bitmap(), Text, QString(), 1.5f, false, nssNormal);
    imgPreview->update();
}
