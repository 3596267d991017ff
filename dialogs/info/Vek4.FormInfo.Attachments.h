#pragma once
// The records of the dialogs that add attachments: the special-text and extension-sign pickers, the
// tempo-and-expression set-up, the key-change mark, the general line symbol and the guzheng marks. The
// add commands fill them, open the dialog through the editor host and turn what comes back into an
// ".Attachments" item.

#include "Vek4.Basic.Transform.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.TextElement.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The special-text picker "设置特殊文字": the code chosen on one of its pages.
struct TrecVek4FormInfo_GetABCTextOfAttachText {
    bool bForExternalUsage = true; // opened by a command rather than by the text editor
    int32_t InitPageIndex = 0;
    QString ABCText;

    void SetToDefaultForExternalUsage() { *this = TrecVek4FormInfo_GetABCTextOfAttachText(); }
    void SetToDefaultForInternalUsage() {
        *this = TrecVek4FormInfo_GetABCTextOfAttachText();
        bForExternalUsage = false;
    }
    // Read as a special text, plain words without code.
    bool IsNormalTextOnly() const;
    // The chosen code as a text in the first attached-text role, taking no room.
    TrecVek4SymbolAttachText ToRecVek4SymbolAttachText() const;
};

// The extension-sign picker: the core-font glyph chosen, as score text.
struct TrecVek4FormInfo_GetABCTextOfAttachExtend {
    bool bForExternalUsage = true;
    int32_t InitPageIndex = 0;
    QString ABCText;

    void SetToDefaultForExternalUsage() { *this = TrecVek4FormInfo_GetABCTextOfAttachExtend(); }
    void SetToDefaultForInternalUsage() {
        *this = TrecVek4FormInfo_GetABCTextOfAttachExtend();
        bForExternalUsage = false;
        InitPageIndex = 8;
    }
    // The first character after the escapes are decoded (inside the braces of a braced code); 0 for an
    // empty text.
    char16_t GetUnicode() const;
    // A sign of that one character at scale 1 x 1, taking no room.
    TrecVek4SymbolAttachExtend ToRecVek4SymbolAttachExtend() const;
};

// "简易设定速度表情", also "添加速度表情" for a tempo change.
struct TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression {
    QString sExpression;
    QString sTempo; // beats a minute, as typed
    bool bForTempoChange = false;

    void SetToDefault() { *this = TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression(); }
    // "{J=n}" when the tempo reads as a whole number, two blanks between it and the expression when both
    // are there.
    QString ToABCText() const;
};

// The 17 key names in the order of the key-change dialog's list.
const QStringList &Key17DisplayNames();

// "添加转调标记".
struct TrecVek4FormInfo_AddKeyChange {
    int32_t NewKey = 0; // into Key17DisplayNames
    bool bIncludeNoteRemark = false;
    bool bIncludeZhuan = true;
    // 0..6 low 1..7, 7..13 middle, 14..20 high.
    int32_t PrevNote = 7;
    int32_t NextNote = 7;

    void SetToDefault() { *this = TrecVek4FormInfo_AddKeyChange(); }
    // "转 {1=G}", with " (前{1}=后{5})" when the remark is asked for and both notes are in range.
    QString ToABCText() const;
};

// "添加通用线条符号".
struct TrecVek4FormInfo_AddGeneralLineSymbol {
    TVek4GeneralLineType AType = gltSolidLine;
    float ALength = 20.0f; // mm
    QString AText;
    TVek4FangZiTextPos ATextPos = fztpMiddle;
    bool AbFangZiIsDown = false;
    float ARotateAngle = 0; // degrees

    void SetToDefault() { *this = TrecVek4FormInfo_AddGeneralLineSymbol(); }
    // The horizontal general-line code "{glh:type,length,text,position,down}".
    QString ToABCText() const;
    TrecVek4SymbolTransform2 ToTransform() const;
    // An attached text of that code in the first attached-text role, taking no room, turned by the angle.
    TrecVek4SymbolAttachText ToRecVek4SymbolAttachText() const;
};

// "添加古筝符号": 0 板前花, 1 正板花, 2 上箭头, 3 下箭头, 4 上波浪, 5 下波浪.
struct TrecVek5FormInfo_AddGuZhengSymbol {
    int32_t Value = 1;

    void SetToDefault() { *this = TrecVek5FormInfo_AddGuZhengSymbol(); }
};
