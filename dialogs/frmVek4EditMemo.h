#pragma once
// "编辑文本框": one memo of a page (a text box at a position on the paper): its text, font role, colour,
// frame, inner alignment, maximum width and offset from the paper's top-left corner, with buttons that
// place the box at the left, middle or right of the layout and from the header to the footer, a preview
// of the text alone and one of the box on a miniature of the paper.

#include "Vek4.FormInfo.PageSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class TVek4HMIColorBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;
class TVek4SymbolMemo;

class TVek4FormEditMemo : public TVek4ModalDialog {
public:
    // The most characters a memo's stored (escaped) text may have.
    static constexpr int32_t MaxTextLength = 1000;

    TVek4FormEditMemo();
    ~TVek4FormEditMemo() override;

    void SetHMIFromInfo(const TrecVek4FormInfo_EditMemo &AInfo);
    // Offsets that are no number read 0, a width that is none 170; the text is escaped and cut to
    // MaxTextLength.
    void GetInfoFromHMI(TrecVek4FormInfo_EditMemo &AInfo) const;
    // A blank text, or a number field that holds no number, is refused with "存在非法数值！"; a text too
    // long once escaped is told (it will be cut) and passes.
    bool Check(bool bShowMessage) override;
    bool Check_Main(bool bShowMessage) override;

    // The memo's text as the score stores it: spaces "\s", every line break "\n", and the characters that
    // could break the line in code form. Cut, when longer than AMaxLength, after the last whole character
    // or escape that fits.
    static QString EscapeText(const QString &AText);
    static QString CutEscapedText(const QString &AText, int32_t AMaxLength);
    // The stored text as the memo shows it, every escape decoded.
    static QString UnescapeText(const QString &AText);

    QPlainTextEdit *memRealText;
    QComboBox *cbbFontUsage; // item i is role i + 1
    QSpinBox *sedPageIndex;  // shown from 1, not editable
    TVek4HMILabeledEdit *ledOffsetX;
    TVek4HMILabeledEdit *ledOffsetY;
    TVek4HMILabeledEdit *ledLayoutWidth;
    TVek4HMIUpDown *UpDownOffsetX;
    TVek4HMIUpDown *UpDownOffsetY;
    TVek4HMIUpDown *UpDownLayoutWidth;
    TVek4HMIColorBox *ColorBox;
    QCheckBox *cbWithFrame;
    TVek4HMIRadioGroup *rdgAlign;
    TVek4HMIRadioGroup *rdgAdjustPos_Horz; // 左, 中, 右 of the layout
    TVek4HMIRadioGroup *rdgAdjustPos_Vert; // 页眉, 上, 中, 下, 页脚
    TVek4HMIImage *imgPreview_Page;
    TVek4HMIImage *imgPreview_Text;

protected:
    void UpdatePreview() override;

private:
    // The memo of the controls as a symbol at its offset; none for a blank text.
    std::unique_ptr<TVek4SymbolMemo> BuildSymbol() const;
    void AdjustPos(bool bHorz, int32_t AItem);
    void DrawPagePreview(TVek4SymbolMemo *ASymbol);
};
