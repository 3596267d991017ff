/*
 * Shows one bound text box for a note's score text above a preview drawn from the same record.
 */
#include "frmVek4DemoEditNote.h"

#include "Vek4.HMI.Common.h"

#include <QBoxLayout>
#include <QLabel>

TVek4FormDemoEditNote::TVek4FormDemoEditNote() {
    setObjectName(QStringLiteral("TVek4FormDemoEditNote"));
    setWindowTitle(QStringLiteral("音符"));
    ledABCText = new TVek4HMILabeledEdit(this, QStringLiteral("ledABCText"), QStringLiteral("ABC代码："));
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(120, 80));
    auto *row = new QHBoxLayout();
    row->addWidget(ledABCText->EditLabel());
    row->addWidget(ledABCText);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    main->addLayout(CreateButtons(false, false));
    Bindings.Bind(ledABCText, &TrecVek4FormInfo_EditNote::ABCText);
}

void TVek4FormDemoEditNote::UpdatePreview() {
    // The text comes from CurrentInfo, not from the box directly, so the preview draws what the
    // binding yields; the empty string means no lyric.
    HMI_DrawBranchToImage_Scaled(imgPreview->Bitmap(), CurrentInfo().ABCText, QString());
}
