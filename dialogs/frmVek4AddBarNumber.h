#pragma once
// "批量添加小节序号": how the bar numbers of the selected lines are counted (at every line's start or every
// so many bars, from a start) and how they look (digits, frame, place, size, occupation), with the number
// alone and on a short voice as previews. "删除" asks for the lines' bar numbers to be removed instead.

#include "Vek4.FormInfo.AddBarNumber.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMIUpDown;

// The number's text: the start with at least ADigitCount digits (zeros after a minus sign) and the frame.
QString AddBarNumber_PreviewText(int32_t AStart, int32_t ADigitCount, int32_t AFrameType);

class TVek4FormAddBarNumber : public TVek4ModalDialog {
public:
    TVek4FormAddBarNumber();

    void SetHMIFromInfo(const TrecVek4FormInfo_AddBarNumber &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_AddBarNumber &AInfo) const;
    // "删除": the defaults as a request to remove the selected lines' bar numbers.
    void GetInfoFromHMI_OtherResult(TrecVek4FormInfo_AddBarNumber &AInfo) const;

    // The number's text the previews drew last.
    const QString &PreviewText() const { return FPreviewText; }

    QRadioButton *rbEveryLine;
    QRadioButton *rbEveryCount;
    QSpinBox *sedEveryCount;
    QSpinBox *sedStart;
    QSpinBox *sedDigitCount;
    QComboBox *cbbFrameType;
    QLabel *lblPosY;
    QLabel *lblScaleXY;
    TVek4HMIUpDown *udPosY;
    TVek4HMIUpDown *udScaleXY;
    QCheckBox *cbOcupy;
    QPlainTextEdit *memNote;
    QPushButton *btnDelete;
    TVek4HMIImage *imgPreview1;
    TVek4HMIImage *imgPreview2;

protected:
    void UpdatePreview() override;

private:
    void ShowPosAndScale();
    float FPosYCoef = -2.0f;
    float FScaleXY = 1.0f;
    QString FPreviewText;
};
