/*
 * Lets the user pick one of a fixed list of page-number formats and shows the picked one drawn. A
 * click in the list redraws the preview, which asks GetInfoFromHMI for the format and passes it to
 * the drawing callback. The braces are not expanded here: the chosen string goes out as it stands,
 * both to the callback and to the caller.
 */
#include "frmVek5EditPageNumber.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QGroupBox>

// The radio group's index is also the index into this list, so display and result stay in step
// only while both use it.
const QStringList &PageNumber_Formats() {
    static const QStringList formats = {
        QStringLiteral("__ {PageNumber} / {TotalPages} __"),
        QStringLiteral("《{SongName}》 __ {PageNumber} / {TotalPages} __"),
        QStringLiteral("《{SongName}》 总{TotalPages}页，第{PageNumber}页"),
        QStringLiteral("《{SongName}》 __ {PageNumber+8} / 45 __"),
        QStringLiteral("总{TotalPages}页，第{PageNumber}页"),
        QStringLiteral("{FileName}.vekabc  __ {PageNumber} / {TotalPages} __"),
        QStringLiteral("{FileName}.vekabc  总{TotalPages}页，第{PageNumber}页"),
        QStringLiteral("{FileName}.vekabc  __ {PageNumber+8} / 45 __"),
        QStringLiteral("《黄河大合唱》 总45页，第{PageNumber+12}页"),
        QStringLiteral("本谱使用Vekarn简谱软件制作"),
        QStringLiteral("本谱使用Vekarn简谱软件制作 (__ {PageNumber} / {TotalPages} __)"),
    };
    return formats;
}

TFormVek5EditPageNumber::TFormVek5EditPageNumber() {
    setObjectName(QStringLiteral("TFormVek5EditPageNumber"));
    setWindowTitle(QStringLiteral("选择页码格式"));
    rdgFormat = new TVek4HMIRadioGroup(this, QStringLiteral("rdgFormat"), QStringLiteral("页码格式"),
                                       PageNumber_Formats());
    rdgFormat->OnClick = [this] { RedrawPreview(); };
    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    imgPreview = new TVek4HMIImage(gbPreview, QStringLiteral("imgPreview"), QSize(460, 60));
    (new QVBoxLayout(gbPreview))->addWidget(imgPreview);
    auto *main = new QVBoxLayout(this);
    main->addWidget(rdgFormat);
    main->addWidget(gbPreview);
    main->addLayout(CreateButtons(false, true));
}

void TFormVek5EditPageNumber::SetHMIFromInfo(const TrecFormInfo_EditPageNumber &) {
    rdgFormat->SetItemIndex(0);
}

void TFormVek5EditPageNumber::GetInfoFromHMI(TrecFormInfo_EditPageNumber &AInfo) const {
    const int32_t index = rdgFormat->ItemIndex();
    // Without a valid selection the result is an empty string, which also keeps the list from
    // being indexed out of range.
    AInfo.Value = index >= 0 && index < PageNumber_Formats().size() ? PageNumber_Formats()[index] : QString();
}

void TFormVek5EditPageNumber::UpdatePreview() {
    QImage &bitmap = imgPreview->Bitmap();
    // Cleared before the callback test, so that an unset callback leaves a white picture, not an
    // old one.
    bitmap.fill(Qt::white);
    if (!DrawPageNumberForPreview) return;
    TrecFormInfo_EditPageNumber info;
    // Going through GetInfoFromHMI makes the preview show the very string the dialog would return.
    GetInfoFromHMI(info);
    TVek4HMISurface surface(bitmap);
    surface.G()->ScaleTransform(2, 2);
    DrawPageNumberForPreview(surface.G(), info.Value);
}

bool ShowDialog_EditPageNumber(TrecFormInfo_EditPageNumber &AInfo, const TVek4DrawPageNumberForPreview &ADraw,
                               QWidget *ACentreOn) {
    // The form takes its own copy of the callback, but whatever the callable refers to must
    // outlive the dialog.
    return HMI_RunDialog<TFormVek5EditPageNumber>(AInfo, ACentreOn, [&ADraw](TFormVek5EditPageNumber &AForm) {
        AForm.DrawPageNumberForPreview = ADraw;
    });
}
