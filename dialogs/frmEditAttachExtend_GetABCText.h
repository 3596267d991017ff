#pragma once
// "选择扩展符号": the glyphs of the core music font that can hang on notes, on twelve pages of picture
// buttons; the glyph clicked becomes the final code "\xhhhh". Opened by commands ("简易添加扩展符号", with
// a remark) and by the extension-sign editor.

#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.PageControlCoreSymbol.h"

#include <QString>

#include <cstdint>
#include <vector>

class QPlainTextEdit;
class TVek4HMIImage;
class TVek4HMILabeledEdit;

// One page of the catalogue: its tab caption and its glyphs in order.
struct TrecVek4ExtendSymbolGroup {
    QString Caption;
    std::vector<char16_t> Unicodes;
};
// The twelve pages, from "通用1" to "其他".
const std::vector<TrecVek4ExtendSymbolGroup> &ExtendSymbolGroups();
// " Unicode = xF000(61440)".
QString ExtendSymbol_Hint(char16_t AUnicode);

class TFormVek4GetABCTextOfAttachExtend : public TVek4ModalDialog {
public:
    TFormVek4GetABCTextOfAttachExtend();

    void SetHMIFromInfo(const TrecVek4FormInfo_GetABCTextOfAttachExtend &AInfo);
    // A record for the editor's use with the final code.
    void GetInfoFromHMI(TrecVek4FormInfo_GetABCTextOfAttachExtend &AInfo) const;

    // As a click on the glyph's button: the final code "\x" and four lower-case hexadecimal digits.
    void ChooseGlyph(char16_t AUnicode);

    TVek4PageControlCoreSymbol *pgcPages;
    TVek4HMILabeledEdit *ledFinalText;
    QPlainTextEdit *memRemark;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
