#pragma once
// "自动更正": a typed text (or one of twelve examples) and its auto-correction side by side, each drawn as a
// text, for the user to accept or refuse. The correction runs once before the dialog shows.

#include "Vek4.FormInfo.TitleTexts.h"
#include "Vek4.HMI.ModalDialog.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4SymbolAttachText;

// The text drawn as a plain special text of the first text role; none for a text that builds no symbol.
std::unique_ptr<TVek4SymbolAttachText> DetectABCText_GetSymbol(const TrecVek5FormInfo_DetectABCText &AInfo,
                                                               bool bForOld);

class TVek5FormDetectABCText : public TVek4ModalDialog {
public:
    TVek5FormDetectABCText();

    void SetHMIFromInfo(const TrecVek5FormInfo_DetectABCText &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_DetectABCText &AInfo) const;
    // The old text corrected into ledNewText, the result told, the new preview redrawn.
    void Correct();

    QComboBox *cbbOldText;
    TVek4HMILabeledEdit *ledNewText;
    QLabel *lblDetectResult;
    QPushButton *btnCorrect;
    TVek4HMIImage *imgPreviewOld;
    TVek4HMIImage *imgPreviewNew;

protected:
    void UpdatePreview() override;

private:
    void DrawPreview(bool bForOld);
};

// The dialog filled from the record and corrected once, then shown; True when the user accepted.
bool ShowDialog_DetectABCText(TrecVek5FormInfo_DetectABCText &AInfo, QWidget *ACentreOn = nullptr);
