#pragma once
// "编辑特殊文字": the text or code of a special text, its font role, colour, offset from the anchor, scales,
// rotation, mirror and slant, the sides it takes and whether it is hidden, with a preview beside the note it
// hangs on. The picker "设置特殊文字" fills the text from its presets.

#include "Vek4.ABC.SectionAttachments.h"
#include "frmEditAttachPlaced.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TVek4HMIButtonedEdit;

class TVek4FormEditAttachText : public TVek4FormEditAttachPlaced {
public:
    TVek4FormEditAttachText();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;
    // A blank text is refused with "存在非法数值！".
    bool Check_Main(bool bShowMessage) override;

    // The text as the record keeps it: a lone comma, or commas that would split the values of the line,
    // become "\00044"; commas inside braces alone stay.
    static QString EscapeCommas(const QString &AText);
    // The text as the edit shows it: every "\00044" a comma again.
    static QString UnescapeCommas(const QString &AText);

    // Menu: "设置ABC代码…" and "示范填写" both open the picker and take its code; "字符映射程序…" starts the
    // desktop's character map (or says that none is installed).
    TVek4HMIButtonedEdit *btnedText;
    QComboBox *cbbFontUsage; // item i is role i + 1
    QCheckBox *cbHide;
    QSpinBox *sedHorzLocation_MeasurePos; // shown only
    QSpinBox *sedHorzLocation_NotePos;

protected:
    void DrawAttachment(QImage &ABitmap, const TrecVek4HMIAttachContext &AContext, QPoint AAnchorPt) override;
    QString HelpText() const override;

private:
    void ReadText(TrecVek4SectionItem_Attachments &AValue) const;
    void PickCode();
    // "自动更正…": the text auto-corrected, taken when the user accepts.
    void AutoCorrect();
};
