#pragma once
// A demonstration form with every control kind of the kit and every kind of binding, over a record of its
// own; it previews a temporary voice made from its fields. The dialog gallery shows it, and the tests of the
// framework drive it. No command opens it.

#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.HMI.Binding.h"

#include <QString>

struct TrecVek4FormInfo_DemoControls {
    TVek4SymbolEditType EditType = setAdd;
    QString Text_ABC = QStringLiteral("1 2 3 5"); // score text: "ABC代码：", shown unescaped
    QString Lyric = QStringLiteral("\u3000啊");   // ideographic spaces shown as "/": "歌词："
    float OffsetX = 0;                            // 2 decimals, step 0.05, clamped
    float Scale = 1;                              // a step below 0.1 is not taken; 0 reads as 1
    int32_t VerseIndex = 0;                       // shown from 1
    int32_t Count = 3;                            // spin edit 0..16
    bool bFrame = false;                          // check box
    TVek4AttachmentsOcupyTypes Ocupy = (1 << atotUp) | (1 << atotDown); // four check boxes, one bit each
    TVek4FontUsage FontUsage = fuAttachText1; // combo box: the four attached-text roles
    int32_t Align = 1;                        // radio group in three columns
    bool bForceUseSubStyle = false;           // radio group: "自动" or a forced sub style
    TVek4NoteSubStyle SubStyleToForceUse = nssNormal;
    uint32_t Color = 0xFF000000u; // colour box
    bool bAutoColor = true;
    QString Remark = QStringLiteral("第一行\\n第二行"); // memo, shown unescaped

    // One "Field=value" line per field.
    QString ToText() const;
    friend bool operator==(const TrecVek4FormInfo_DemoControls &,
                           const TrecVek4FormInfo_DemoControls &) = default;
};

class TVek4FormDemoControls : public TVek4BoundDialog<TrecVek4FormInfo_DemoControls> {
public:
    TVek4FormDemoControls();

    bool Check_Main(bool bShowMessage) override;

    TVek4HMILabeledEdit *ledABCText;
    TVek4HMIButtonedEdit *bedLyric;
    TVek4HMILabeledEdit *ledOffsetX;
    TVek4HMIUpDown *UpDownOffsetX;
    TVek4HMILabeledEdit *ledScale;
    TVek4HMIUpDown *UpDownScale;
    TVek4HMILabeledEdit *ledVerseIndex;
    TVek4HMIUpDown *UpDownVerseIndex;
    QSpinBox *sedCount;
    QCheckBox *cbFrame;
    QCheckBox *cbOcupyUp, *cbOcupyDown, *cbOcupyLeft, *cbOcupyRight;
    QComboBox *cbbFontUsage;
    TVek4HMIRadioGroup *rdgAlign;
    TVek4HMIRadioGroup *rdgNoteStyle;
    TVek4HMIColorBox *ColorBox;
    QPlainTextEdit *memRemark;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

// The entry: True when confirmed, the record then read back.
bool ShowDialog_DemoControls(TrecVek4FormInfo_DemoControls &AInfo, QWidget *ACentreOn = nullptr);
