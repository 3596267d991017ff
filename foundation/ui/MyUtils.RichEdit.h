#pragma once
// Text-editor operations on a QPlainTextEdit in the terms the score editor uses: the text with lines
// ended by a single CR, character ranges counted in UTF-16 code units of that text, line ranges,
// redraw suspension and a view state that survives a change of the text.
//
// A QTextDocument counts one position for each paragraph break, so a document position is the index
// of the same character in the CR text; only the break character itself differs (U+2029 inside the
// document, CR outside).

#include "MyUtils.Range.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

class QPlainTextEdit;

// A character format of the editor. Style: the FontInfoStyle_ bits (bold 1, italic 2, underline 4,
// strikeout 8).
struct TKtRichEditTextAttribute {
    QString Name;
    int32_t Size = 10; // points
    int32_t Style = 0;
    QColor Color;
    QColor BackColor;

    void Initialize(const QString &AName, int32_t ASize, int32_t AStyle, const QColor &AColor,
                    const QColor &ABackColor) {
        Name = AName;
        Size = ASize;
        Style = AStyle;
        Color = AColor;
        BackColor = ABackColor;
    }
    friend bool operator==(const TKtRichEditTextAttribute &, const TKtRichEditTextAttribute &) = default;
};

// The whole text, every paragraph break as CR. Non-breaking spaces and other characters stay as
// they are.
QString RichEdit_GetText(const QPlainTextEdit *AEdit);
// Replaces the whole text; CR, LF and CR LF all break lines.
void RichEdit_SetText(QPlainTextEdit *AEdit, const QString &AText);
// Changes the text to ANewText by replacing only the part between the longest common head and tail,
// so the lines around an edit keep their layout and colouring. False when the text was already equal.
bool RichEdit_ChangeTextTo(QPlainTextEdit *AEdit, const QString &ANewText);

// One replacement of a range of the CR text (positions as in RichEdit_GetText).
struct TKtRichEditReplacement {
    TKtRange Range;
    QString NewText;
};
// Applies replacements that do not overlap, given from the last to the first, each trimmed to the
// characters it really changes: a change in two places far apart rewrites neither the lines between
// them nor their layout and colouring. Ranges past the end are cut at the end. False when nothing changed.
bool RichEdit_ReplaceRanges(QPlainTextEdit *AEdit, const std::vector<TKtRichEditReplacement> &ALastFirst);

// The selection from its first to its last character (an empty range at the caret when nothing is
// selected).
TKtRange RichEdit_GetSelRange(const QPlainTextEdit *AEdit);
// Selects StartIndex to StartIndex + Length; positions past the end of the text are taken as the end.
void RichEdit_SetSelRange(QPlainTextEdit *AEdit, const TKtRange &ARange);
void RichEdit_CollapseSelToStart(QPlainTextEdit *AEdit);
// The selected text with CR line breaks.
QString RichEdit_GetSelText(const QPlainTextEdit *AEdit);

// One range per line, each with its CR (the last line has none), consecutive from 0. An empty text
// has one empty line.
TKtRangeArray RichEdit_GetLineRanges(const QPlainTextEdit *AEdit);
int32_t RichEdit_GetLineCount(const QPlainTextEdit *AEdit);
// The line of a character index; -1 outside the text.
int32_t RichEdit_GetLineIndexOfCharIndex(const QPlainTextEdit *AEdit, int32_t ACharIndex);
// The lines from the selection's first character to its last one; for an empty selection the line of
// the character before the caret (the caret's line at the start of the text). As a range of line indexes.
TKtRange RichEdit_GetSelLineRange(const QPlainTextEdit *AEdit);
// The caret as column (X) and line (Y).
void RichEdit_GetCaretPos(const QPlainTextEdit *AEdit, int32_t &Column, int32_t &Line);

// Redraw off and on again; the control is repainted when it is switched back on.
void RichEdit_BeginUpdate(QPlainTextEdit *AEdit);
void RichEdit_EndUpdate(QPlainTextEdit *AEdit);

struct TKtRichEditViewState {
    TKtRange Selection;
    bool bCaretAtStart = false; // the selection was made from its end towards its start
    int32_t FirstVisibleLine = 0;
    int32_t HorzPos = 0;
    int32_t VertPos = 0;
};
TKtRichEditViewState RichEdit_SaveViewState(const QPlainTextEdit *AEdit);
// Puts back the selection (clamped to the text) and both scroll positions.
void RichEdit_RestoreViewState(QPlainTextEdit *AEdit, const TKtRichEditViewState &AState);
int32_t RichEdit_GetFirstVisibleLine(const QPlainTextEdit *AEdit);

// The control's font, text colour and background; a family that is not installed falls back to a
// fixed-pitch font.
void RichEdit_SetDefaultTextAttribute(QPlainTextEdit *AEdit, const TKtRichEditTextAttribute &AAttribute);
