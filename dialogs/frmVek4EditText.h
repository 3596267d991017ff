#pragma once
// "插入标准文字" / "修改标准文字" / "删除标准文字": a standard text, the text that stands among the notes of
// a voice. It is edited in plain form (spaces and double quotes as typed, line breaks as "\n"), with
// ready-made texts and brace codes to insert, a wrap that breaks an over-wide text with "\n", a paste of
// several lines, the auto-correction, and a preview of the text at its place across the paper's width.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

#include <functional>

class QPushButton;
class TVek4HMIButtonedEdit;
class TVek4HMIImage;

class TVek4FormEditText : public TVek4ModalDialog {
public:
    TVek4FormEditText();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditText &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditText &AInfo) const;

    // The stored text as the edit shows it ("\s" a space, "\x0022" a double quote) and back.
    static QString UnescapeText(const QString &AText_ABC);
    static QString EscapeText(const QString &AText);

    // The width in millimetres that a text of the edit takes on its line.
    using TTextWidth = std::function<double(const QString &AText)>;
    // Breaks AText with "\n" so that each line, standing at AXLeft, ends before ARight. A plain character
    // crossing the edge moves to the next line with the character before it; a brace element or an escape
    // crossing it moves alone, whole. When at most one character fits, the wrap stops and the rest stays as
    // it is.
    static QString WrapText(const QString &AText, double AXLeft, double ARight, const TTextWidth &AWidth);
    // The width of the quoted, escaped text as a voice at scale 1; 0 when it cannot be built.
    static double MeasureText(const QString &AText);

    void Wrap();
    void InsertLineBreak();
    void RemoveAllLineBreaks();
    // The clipboard's text with every line break as "\n" (put back on the clipboard so), over the whole edit.
    void PasteText();
    void AutoCorrect();

    TVek4HMIButtonedEdit *btnedText;
    TVek4HMIImage *imgPreview;
    QPushButton *btnSample;
    QPushButton *btnHelp;

protected:
    void UpdatePreview() override;

private:
    void OnMenuItem(int32_t AIndex);

    float FX_Left = 0;
    QString FABCText_Left;
    QPointF FFirstSymbolRefPt;
};
