#pragma once
// "选择页码格式": a list of page-number formats with a preview of the current document's first page number
// in the chosen format, drawn at twice its size by whoever opens the picker.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QStringList>

#include <functional>

class TKtGraphics;
class TVek4HMIImage;
class TVek4HMIRadioGroup;

// The formats in the order offered; the first is chosen when the picker opens.
const QStringList &PageNumber_Formats();

// Draws the first page number in the format AText on g (page millimetres, the number's top-left at the
// origin).
using TVek4DrawPageNumberForPreview = std::function<void(TKtGraphics *g, const QString &AText)>;

class TFormVek5EditPageNumber : public TVek4ModalDialog {
public:
    TFormVek5EditPageNumber();

    // The caller's format is not chosen: the picker always opens on the first.
    void SetHMIFromInfo(const TrecFormInfo_EditPageNumber &AInfo);
    void GetInfoFromHMI(TrecFormInfo_EditPageNumber &AInfo) const;

    TVek4DrawPageNumberForPreview DrawPageNumberForPreview;

    TVek4HMIRadioGroup *rdgFormat;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

bool ShowDialog_EditPageNumber(TrecFormInfo_EditPageNumber &AInfo, const TVek4DrawPageNumberForPreview &ADraw,
                               QWidget *ACentreOn = nullptr);
