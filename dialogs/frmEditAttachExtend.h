#pragma once
// "编辑扩展符号": the core-font glyph of an extension sign (chosen with the picker only), its offset from the
// anchor, scales, rotation, mirror and slant, the sides it takes and its colour, with a preview beside the
// note it hangs on.

#include "Vek4.ABC.SectionAttachments.h"
#include "frmEditAttachPlaced.h"

class QPushButton;

class TVek4FormEditAttachExtend : public TVek4FormEditAttachPlaced {
public:
    TVek4FormEditAttachExtend();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;
    // No glyph chosen is refused with "存在非法数值！".
    bool Check_Main(bool bShowMessage) override;

    // The code without its braces; it cannot be typed.
    TVek4HMILabeledEdit *ledABCText;
    // "选择符号 (快捷键F1)": the picker, for the editor's use.
    QPushButton *btnSelectSymbol;

protected:
    void DrawAttachment(QImage &ABitmap, const TrecVek4HMIAttachContext &AContext, QPoint AAnchorPt) override;
    QString HelpText() const override;

private:
    void ReadExtend(TrecVek4SectionItem_Attachments &AValue) const;
    void PickGlyph();
};
