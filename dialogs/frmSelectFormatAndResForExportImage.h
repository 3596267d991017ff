#pragma once
// "选择导出图像的格式和分辨率": the file type and the resolution of the picture export, with the pixel size
// of a page at the chosen resolution shown as it changes.

#include "Vek4.Export.Writers.h"
#include "Vek4.HMI.ModalDialog.h"

class QLabel;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;

class TVek4FormSelectFormatAndResForExportImage : public TVek4ModalDialog {
public:
    TVek4FormSelectFormatAndResForExportImage();

    void SetHMIFromInfo(const TrecVek4ExportImageInfo &AInfo);
    // The custom resolution reads as 0 when it is no number, and is clamped.
    void GetInfoFromHMI(TrecVek4ExportImageInfo &AInfo) const;
    // OK needs a resolution choice.
    bool Check_Main(bool bShowMessage) override;

    TVek4HMIRadioGroup *rdgFileFomat;
    TVek4HMIRadioGroup *rdgResType;
    TVek4HMILabeledEdit *ledDPIOfCustom;
    QLabel *lblPixelSize;

private:
    QSizeF FPageSize{210, 297};
    void UpdatePixelSize();
    void rdgResTypeClick();
};

// The dialog over AInfo; True when confirmed, with AInfo read back.
bool ShowDialog_SelectFormatAndResForExportImage(TrecVek4ExportImageInfo &AInfo,
                                                 QWidget *ACentreOn = nullptr);
