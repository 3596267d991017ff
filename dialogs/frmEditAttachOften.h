#pragma once
// "编辑特殊记号": which often-used mark (breath mark, repeat words, dynamics, articulations, ...), the sides
// it takes room on, its offset and scale and its colour, with a preview of the mark.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class TVek4HMIColorBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;

class TVek4FormEditAttachOften : public TVek4ModalDialog {
public:
    TVek4FormEditAttachOften();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;

    QComboBox *cbbType;
    // Up, down, left, right: the bits of the occupied sides in that order.
    std::array<QCheckBox *, 4> cbOcupy{};
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMILabeledEdit *ledScaleX;
    TVek4HMILabeledEdit *ledScaleY;
    std::array<TVek4HMIUpDown *, 4> UpDowns{}; // offset X, offset Y, scale X, scale Y
    TVek4HMIColorBox *ColorBox;
    TVek4HMIImage *imgPreview;

private:
    void ReadOften(TrecVek4SectionItem_Attachments &AValue) const;
    // The chosen mark's own offset, scale and sides.
    void TakeDefaultsOfType();
    void UpdatePreview();
};
