/*
 * Plans the insertion, change and removal of barlines and Returns in the score text. The edit
 * functions get their replacements from _CanEditSymbol and, for an insertion, may lengthen the
 * first one with a text-row break. The caret forms refuse a selection or highlight, plan at the
 * position right of the caret, and work out where the caret goes. The lyric replacements come
 * last, because the row break must find the symbol's own text at the front of the list.
 */
#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Barline.h"

namespace {
const QChar CR(u'\r');
// A new text row, indented as the voice rows the editor writes.
const QString NewIndentedRow = QStringLiteral("\r  ");
// Past this column a typed barline also ends its text row, so that rows stay short enough to read.
constexpr int32_t MaxBarlineColumn = 80;

// The symbol's text is the plan's first item. The section's append item already ends its own text
// row; a second break there would only leave an empty row behind.
void AppendToInsertedText(TVek4ABCTextReplaceItems &TextReplaceItems, const QString &ASuffix) {
    if (TextReplaceItems.empty()) return;
    QString &Text = TextReplaceItems.front().NewText;
    // Text already ending in a row break is left alone, so the suffix is added at most once.
    if (Text.endsWith(CR)) return;
    Text += ASuffix;
}
} // namespace

bool CanEditSymbol_Barline(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                           TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolBarline &Value,
                           TVek4SymbolElementEditTypes_Barline SymbolElementEditType) {
    Plan_Clear(TextReplaceItems);
    // Just the lower bound is tested here, since for setAdd an index equal to the symbol count is
    // valid and means appending.
    if (ABasicIndex < 0) return false;
    TrecVek4SymbolBarline Rec = Value;
    if (AEditType == setChange || AEditType == setRemove) {
        // The kind is checked before the static_cast below, which relies on the symbol being a
        // barline.
        if (!Model.Basic_IsBarline(ABasicIndex)) return false;
        if (SymbolElementEditType != 0) {
            const auto *Barline = static_cast<const TVek4SymbolBarline *>(Model.Basic_GetSymbol(ABasicIndex));
            // The barline's own record is the base and flagged parts are laid over it: with
            // seetbFangZi alone, style and control options stay as they are in the score. With no
            // flags, Value replaces the record whole.
            Rec = Barline->SymbolRec;
            if (SymbolElementEditType & (1u << seetbBarlineStyle)) Rec.BarlineStyle = Value.BarlineStyle;
            if (SymbolElementEditType & (1u << seetbControlOptions))
                Rec.ControlOptions = Value.ControlOptions;
            if (SymbolElementEditType & (1u << seetbFangZi)) Rec.FangZi = Value.FangZi;
        }
    }
    if (!_CanEditSymbol(Model, AEditType, ABasicIndex, TextReplaceItems, Rec.ToABCText(AEditType == setAdd)))
        return false;
    if (AEditType == setAdd) {
        int32_t Row = -1, Col = -1;
        // The column is that of the insertion point in the text before the edit, not of the
        // barline's end. A column of 80 adds no break, 81 does.
        Model.GetABCBuffer().GetRowColFromPos(TextReplaceItems.front().TextRange.StartIndex, Row, Col);
        if (Col > MaxBarlineColumn) AppendToInsertedText(TextReplaceItems, NewIndentedRow);
    }
    return true;
}

bool CanEditSymbol_Return(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                          TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolReturn &Value) {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    // An insertion skips this test, because its index names the place to insert at, not an
    // existing Return.
    if ((AEditType == setChange || AEditType == setRemove) && !Model.Basic_IsReturn(ABasicIndex))
        return false;
    if (!_CanEditSymbol(Model, AEditType, ABasicIndex, TextReplaceItems,
                        Value.ToABCText(AEditType == setAdd)))
        return false;
    // Changing or removing a Return leaves the text rows alone; an insertion alone adds the break.
    if (AEditType == setAdd) AppendToInsertedText(TextReplaceItems, NewIndentedRow);
    return true;
}

bool CanInsertSymbol_Barline(const TVek4SimpleBuffer &Model, int32_t InsertPos, TVek4BarlineStyle Style,
                             TVek4ABCTextReplaceItems &TextReplaceItems) {
    TrecVek4SymbolBarline Rec;
    // The style is the single choice of the caller; the rest of the record is what Initialize
    // leaves.
    Rec.Initialize(Style);
    return CanEditSymbol_Barline(Model, setAdd, InsertPos, TextReplaceItems, Rec);
}

bool CanInsertSymbol_Barline_Caret(const TVek4SimpleBuffer &Model, TVek4BarlineStyle Style,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection) {
    // The lambda binds the style so that the shared caret routine has to supply just a position
    // and a list. The false asks for a plain caret step past the new barline.
    return _CanInsertSymbol_Caret(
        Model,
        [&](int32_t InsertPos, TVek4ABCTextReplaceItems &Items) {
            return CanInsertSymbol_Barline(Model, InsertPos, Style, Items);
        },
        false, TextReplaceItems, NewSelection);
}

bool _CanInsertSymbol_Caret(const TVek4SimpleBuffer &Model, const TSymbolPlanner &AInsert,
                            bool bSelectionAfterInsertSymbol, TVek4ABCTextReplaceItems &TextReplaceItems,
                            TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // Set before the tests, so a refusal hands back the present selection.
    NewSelection = Model.Selection_Get();
    if (!Model.InternalStatus.IsEmpty_SelectionAndHighlight()) return false;
    const int32_t InsertPos = Model.GetCaretRightPos();
    if (!AInsert(InsertPos, TextReplaceItems)) return false;
    if (bSelectionAfterInsertSymbol)
        NewSelection = Model.Selection_GetNewSelectionAfterInsertSymbol();
    else
        NewSelection.AdjustCaretPos(1);
    // This must follow AInsert: planners such as CanEditSymbol_Barline clear the list they are
    // given, and lyric items added earlier would be lost.
    Lyric_GetReplaceItems_WhenInsert(Model, InsertPos, 0, TextReplaceItems);
    return true;
}

bool CanInsertSymbol_Return(const TVek4SimpleBuffer &Model, int32_t InsertPos,
                            const TrecVek4SymbolReturnPrivateOptions &Options,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    TrecVek4SymbolReturn Rec;
    Rec.PrivateOptions = Options;
    if (!_CanEditSymbol(Model, setAdd, InsertPos, TextReplaceItems, Rec.ToABCText(true))) return false;
    // A bare break without indentation, unlike the one CanEditSymbol_Return adds.
    AppendToInsertedText(TextReplaceItems, QString(CR));
    return true;
}

bool CanInsertSymbol_Return_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVek4Selection &NewSelection) {
    return _CanInsertSymbol_Return_Caret(Model, false, false, true, TextReplaceItems, NewSelection);
}

bool _CanInsertSymbol_Return_Caret(const TVek4SimpleBuffer &Model, bool bPageBreak, bool bJustifyVert,
                                   bool bLyricStep, TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (!Model.InternalStatus.IsEmpty_SelectionAndHighlight()) return false;
    // The caret's paragraph lends its justification and indent alone. Its page break is not
    // copied, so splitting a paragraph that ends in one does not produce a second.
    const TrecVek4SymbolReturnPrivateOptions CaretOptions =
        Model.Paragraph_GetPrivateOptions(Model.GetParagraphIndexOfCaret());
    TrecVek4SymbolReturnPrivateOptions Options;
    Options.bJustifyHorz = CaretOptions.bJustifyHorz;
    Options.IndentValue = CaretOptions.IndentValue;
    Options.bPageBreak = bPageBreak;
    // Vertical justification takes effect just with a page break: bJustifyVert without bPageBreak
    // gives false.
    Options.bJustifyVert = bPageBreak && bJustifyVert;
    const int32_t InsertPos = Model.GetCaretRightPos();
    if (!CanInsertSymbol_Return(Model, InsertPos, Options, TextReplaceItems)) return false;
    // An empty score resets the caret to its default. In a score of 10 symbols, a Return inserted
    // at 4 takes index 4 and pushes the old symbol 4 to 5, so the caret is set before 5, the start
    // of the new line.
    if (Model.IsEmpty_Basic())
        NewSelection.SetToDefault();
    else if (InsertPos < Model.Basic_GetCount())
        NewSelection.InitializeToEmpty(InsertPos + 1, false);
    // Appended behind a closing Return the new one ends the score: the caret goes right of it, as there is
    // no symbol after it to stand before.
    else if (Model.Basic_IsReturn(Model.Basic_GetLast()))
        NewSelection.InitializeToEmpty(InsertPos, true);
    // Optional, so that a caller can leave the lyric verses out of the plan.
    if (bLyricStep) Lyric_GetReplaceItems_WhenInsert(Model, InsertPos, 0, TextReplaceItems);
    return true;
}

bool CanInsertReturnIfOverWidth(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    // The line is found from the caret's edit position, and nothing is planned unless it runs over
    // the width. The selection and highlight tests are left to the caret planner called next.
    if (!Model.Line_IsOverWidth(Model.GetLineIndexFromBasicIndex(Model.GetCaretEditPos()))) return false;
    return CanInsertSymbol_Return_Caret(Model, TextReplaceItems, NewSelection);
}
