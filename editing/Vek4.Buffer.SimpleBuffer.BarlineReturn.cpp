// Barlines and Returns typed into the voice: where their text goes, the text-row breaks that keep the
// score text readable, and the Return that note entry adds when a line grows past the layout width.

#include "Vek4.ABC.Buffer.h"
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
    if (Text.endsWith(CR)) return;
    Text += ASuffix;
}
} // namespace

bool TVek4SimpleBuffer::CanEditSymbol_Barline(
    TVek4SymbolEditType AEditType, int32_t ABasicIndex, TVek4ABCTextReplaceItems &TextReplaceItems,
    const TrecVek4SymbolBarline &Value, TVek4SymbolElementEditTypes_Barline SymbolElementEditType) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    TrecVek4SymbolBarline Rec = Value;
    if (AEditType == setChange || AEditType == setRemove) {
        if (!Basic_IsBarline(ABasicIndex)) return false;
        if (SymbolElementEditType != 0) {
            const auto *Barline = static_cast<const TVek4SymbolBarline *>(Basic_GetSymbol(ABasicIndex));
            Rec = Barline->SymbolRec;
            if (SymbolElementEditType & (1u << seetbBarlineStyle)) Rec.BarlineStyle = Value.BarlineStyle;
            if (SymbolElementEditType & (1u << seetbControlOptions))
                Rec.ControlOptions = Value.ControlOptions;
            if (SymbolElementEditType & (1u << seetbFangZi)) Rec.FangZi = Value.FangZi;
        }
    }
    if (!_CanEditSymbol(AEditType, ABasicIndex, TextReplaceItems, Rec.ToABCText(AEditType == setAdd)))
        return false;
    if (AEditType == setAdd) {
        int32_t Row = -1, Col = -1;
        FABCBuffer->GetRowColFromPos(TextReplaceItems.front().TextRange.StartIndex, Row, Col);
        if (Col > MaxBarlineColumn) AppendToInsertedText(TextReplaceItems, NewIndentedRow);
    }
    return true;
}

bool TVek4SimpleBuffer::CanEditSymbol_Return(TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                             TVek4ABCTextReplaceItems &TextReplaceItems,
                                             const TrecVek4SymbolReturn &Value) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    if ((AEditType == setChange || AEditType == setRemove) && !Basic_IsReturn(ABasicIndex)) return false;
    if (!_CanEditSymbol(AEditType, ABasicIndex, TextReplaceItems, Value.ToABCText(AEditType == setAdd)))
        return false;
    if (AEditType == setAdd) AppendToInsertedText(TextReplaceItems, NewIndentedRow);
    return true;
}

bool TVek4SimpleBuffer::CanInsertSymbol_Barline(int32_t InsertPos, TVek4BarlineStyle Style,
                                                TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TrecVek4SymbolBarline Rec;
    Rec.Initialize(Style);
    return CanEditSymbol_Barline(setAdd, InsertPos, TextReplaceItems, Rec);
}

bool TVek4SimpleBuffer::CanInsertSymbol_Barline_Caret(TVek4BarlineStyle Style,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                                      TrecVek4Selection &NewSelection) const {
    return _CanInsertSymbol_Caret(
        [&](int32_t InsertPos, TVek4ABCTextReplaceItems &Items) {
            return CanInsertSymbol_Barline(InsertPos, Style, Items);
        },
        false, TextReplaceItems, NewSelection);
}

bool TVek4SimpleBuffer::_CanInsertSymbol_Caret(const TSymbolPlanner &AInsert, bool bSelectionAfterInsertSymbol,
                                               TVek4ABCTextReplaceItems &TextReplaceItems,
                                               TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight()) return false;
    const int32_t InsertPos = GetCaretRightPos();
    if (!AInsert(InsertPos, TextReplaceItems)) return false;
    if (bSelectionAfterInsertSymbol)
        NewSelection = Selection_GetNewSelectionAfterInsertSymbol();
    else
        NewSelection.AdjustCaretPos(1);
    Lyric_GetReplaceItems_WhenInsert(InsertPos, 0, TextReplaceItems);
    return true;
}

bool TVek4SimpleBuffer::CanInsertSymbol_Return(int32_t InsertPos,
                                               const TrecVek4SymbolReturnPrivateOptions &Options,
                                               TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    TrecVek4SymbolReturn Rec;
    Rec.PrivateOptions = Options;
    if (!_CanEditSymbol(setAdd, InsertPos, TextReplaceItems, Rec.ToABCText(true))) return false;
    AppendToInsertedText(TextReplaceItems, QString(CR));
    return true;
}

bool TVek4SimpleBuffer::CanInsertSymbol_Return_Caret(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVek4Selection &NewSelection) const {
    return _CanInsertSymbol_Return_Caret(false, false, true, TextReplaceItems, NewSelection);
}

bool TVek4SimpleBuffer::_CanInsertSymbol_Return_Caret(bool bPageBreak, bool bJustifyVert, bool bLyricStep,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                                      TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight()) return false;
    const TrecVek4SymbolReturnPrivateOptions CaretOptions =
        Paragraph_GetPrivateOptions(GetParagraphIndexOfCaret());
    TrecVek4SymbolReturnPrivateOptions Options;
    Options.bJustifyHorz = CaretOptions.bJustifyHorz;
    Options.IndentValue = CaretOptions.IndentValue;
    Options.bPageBreak = bPageBreak;
    Options.bJustifyVert = bPageBreak && bJustifyVert;
    const int32_t InsertPos = GetCaretRightPos();
    if (!CanInsertSymbol_Return(InsertPos, Options, TextReplaceItems)) return false;
    if (IsEmpty_Basic())
        NewSelection.SetToDefault();
    else if (InsertPos < Basic_GetCount())
        NewSelection.InitializeToEmpty(InsertPos + 1, false);
    // Appended behind a closing Return the new one ends the score: the caret goes right of it, as there is
    // no symbol after it to stand before.
    else if (Basic_IsReturn(Basic_GetLast()))
        NewSelection.InitializeToEmpty(InsertPos, true);
    if (bLyricStep) Lyric_GetReplaceItems_WhenInsert(InsertPos, 0, TextReplaceItems);
    return true;
}

bool TVek4SimpleBuffer::CanInsertReturnIfOverWidth(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!Line_IsOverWidth(GetLineIndexFromBasicIndex(GetCaretEditPos()))) return false;
    return CanInsertSymbol_Return_Caret(TextReplaceItems, NewSelection);
}
