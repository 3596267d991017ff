/*
 * Plans edits of the voice's symbols other than notes as replacements in the score text, while the
 * model itself is read through a const reference. For meters, texts and markers, inserting means
 * building a record and passing it with setAdd to the edit function of that kind, which checks it
 * and gives its text to _CanEditSymbol. The caret forms also settle the insertion point and the
 * selection that holds after the edit. A result of False means there is no plan to apply. A plan
 * can hold corrections of anchors and lyrics beside the symbol's own text, so its items belong
 * together.
 */
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.Barline.h"

#include <vector>

namespace {

// A text record's text as one quoted token: a raw line break, quote or blank would end the token; each
// is written as its escape.
QString TextForWriting(const QString &AText_ABC) {
    // Line breaks become escapes first, so the loop below has just quotes and blanks left to deal
    // with. A blank becomes \s, so "a b" is written as a\sb.
    const QString Text = _EscapeUnmatchedBraces(ABC_LineBreaksToEscapes(AText_ABC));
    QString R;
    for (const QChar C : Text) {
        if (C == u'"')
            R += ABC_EscapeChar(C, false, true, false);
        else if (C == u' ')
            R += QStringLiteral("\\s");
        else
            R += C;
    }
    return R;
}

// Works on a copy with its text escaped, so the caller's record keeps the plain text and passing
// it in again does not escape it twice.
TrecVek4SymbolText TextRecordForWriting(const TrecVek4SymbolText &AValue) {
    TrecVek4SymbolText Rec = AValue;
    Rec.Text_ABC = TextForWriting(Rec.Text_ABC);
    return Rec;
}

// Change and removal name an existing symbol, whose kind must be checked. An addition names an
// insertion point, where no symbol of that kind has to stand.
bool IsChangeOrRemove(TVek4SymbolEditType AEditType) {
    return AEditType == setChange || AEditType == setRemove;
}

} // namespace

// Pairs braces with a stack of open positions, then writes the text again with the unpaired ones
// escaped. In "a}{b{c}" the brace at 1 finds nothing open and the one at 2 is never closed, so
// both are escaped; those at 4 and 6 form a pair and stay.
QString _EscapeUnmatchedBraces(const QString &AText) {
    std::vector<bool> Unmatched(size_t(AText.size()), false);
    std::vector<qsizetype> Open;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText[i] == u'{') {
            Open.push_back(i);
        } else if (AText[i] == u'}') {
            // A closing brace with nothing open before it has no partner, even if an opening one
            // follows later.
            if (Open.empty())
                Unmatched[size_t(i)] = true;
            else
                Open.pop_back();
        }
    }
    // Whatever is still on the stack at the end was never closed.
    for (qsizetype i : Open)
        Unmatched[size_t(i)] = true;
    QString R;
    for (qsizetype i = 0; i < AText.size(); ++i)
        R += Unmatched[size_t(i)] ? ABC_EscapeChar(AText[i], false, true, false) : QString(AText[i]);
    return R;
}

// The kind is checked for change and removal, the new value for addition and change. A removal
// therefore succeeds or fails without regard to the meter in NewValue.
bool CanEditSymbol_Meter(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                         TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolMeter &NewValue) {
    Plan_Clear(TextReplaceItems);
    // A negative index is refused for every edit type; for an addition this is the one index check
    // made here.
    if (ABasicIndex < 0) return false;
    if (IsChangeOrRemove(AEditType) &&
        (!Model.Basic_CheckIndex(ABasicIndex) || !Model.Basic_IsMeter(ABasicIndex)))
        return false;
    // A meter such as 3/0 would be read back as a symbol whose measures have no length.
    if (AEditType != setRemove && !NewValue.Meter.IsValid()) return false;
    // The flag tells the record whether its text is for a new symbol or for the rewriting of an
    // existing one.
    return _CanEditSymbol(Model, AEditType, ABasicIndex, TextReplaceItems,
                          NewValue.ToABCText(AEditType == setAdd));
}

bool CanEditSymbol_Meter_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   const TrecVek4SymbolMeter &NewValue, TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    const TrecVek4Highlight H = Model.Highlight_Get();
    // The current highlight is handed back first, so that a refused edit leaves it as it was.
    NewHighlight = H;
    if (!H.IsBasic() || !Model.Basic_IsMeter(H.BasicIndex)) return false;
    if (!CanEditSymbol_Meter(Model, AEditType, H.BasicIndex, TextReplaceItems, NewValue)) return false;
    // Cleared once the plan stands: after a removal the old index would name another symbol or
    // none.
    NewHighlight.Clear();
    return true;
}

// Follows the same steps as the meter form, with the text escaped just before it is turned into
// score text.
bool CanEditSymbol_Text(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                        TVek4ABCTextReplaceItems &TextReplaceItems, const TrecVek4SymbolText &NewValue) {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    if (IsChangeOrRemove(AEditType) &&
        (!Model.Basic_CheckIndex(ABasicIndex) || !Model.Basic_IsText(ABasicIndex)))
        return false;
    // Two quotes with nothing between them do not read back as a text.
    if (AEditType != setRemove && NewValue.Text_ABC.isEmpty()) return false;
    // The emptiness test above looks at the unescaped text; escaping replaces characters but drops
    // none, so a text that passed it cannot become empty here.
    return _CanEditSymbol(Model, AEditType, ABasicIndex, TextReplaceItems,
                          TextRecordForWriting(NewValue).ToABCText(AEditType == setAdd));
}

bool CanEditSymbol_AccompMarker(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,
                                int32_t ABasicIndex, TVek4ABCTextReplaceItems &TextReplaceItems,
                                const TrecVek4SymbolAccompMarker &Value) {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    if (IsChangeOrRemove(AEditType) && !Model.Basic_IsAccompMarker(ABasicIndex)) return false;
    return _CanEditSymbol(Model, AEditType, ABasicIndex, TextReplaceItems,
                          Value.ToABCText(AEditType == setAdd));
}

// ---------------------------------------------------------------------------------------------------
// Insertion

bool CanInsertSymbol_Meter(const TVek4SimpleBuffer &Model, int32_t InsertPos, const TrecVek4Meter &Meter,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    TrecVek4SymbolMeter Rec;
    Rec.Initialize(Meter, 1.0f);
    return CanEditSymbol_Meter(Model, setAdd, InsertPos, TextReplaceItems, Rec);
}

// _CanInsertSymbol_Caret settles the insertion point and the new selection; the lambda plans the
// meter at the position it is given. The text form below works in the same way.
bool CanInsertSymbol_Meter_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Meter &Meter,
                                 TVek4ABCTextReplaceItems &TextReplaceItems,
                                 TrecVek4Selection &NewSelection) {
    return _CanInsertSymbol_Caret(
        Model,
        [&](int32_t InsertPos, TVek4ABCTextReplaceItems &Items) {
            return CanInsertSymbol_Meter(Model, InsertPos, Meter, Items);
        },
        true, TextReplaceItems, NewSelection);
}

bool CanInsertSymbol_Text(const TVek4SimpleBuffer &Model, int32_t InsertPos, const QString &Text_ABC,
                          TVek4ABCTextReplaceItems &TextReplaceItems) {
    TrecVek4SymbolText Rec;
    Rec.Initialize(Text_ABC);
    return CanEditSymbol_Text(Model, setAdd, InsertPos, TextReplaceItems, Rec);
}

bool CanInsertSymbol_Text_Caret(const TVek4SimpleBuffer &Model, const QString &Text_ABC,
                                TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection) {
    return _CanInsertSymbol_Caret(
        Model,
        [&](int32_t InsertPos, TVek4ABCTextReplaceItems &Items) {
            return CanInsertSymbol_Text(Model, InsertPos, Text_ABC, Items);
        },
        false, TextReplaceItems, NewSelection);
}

bool CanInsertSymbol_AccompMarker(const TVek4SimpleBuffer &Model, int32_t InsertPos, bool bEnd,
                                  TVek4ABCTextReplaceItems &TextReplaceItems) {
    TrecVek4SymbolAccompMarker Rec;
    Rec.aType = bEnd ? sctEnd : sctStart;
    return CanEditSymbol_AccompMarker(Model, setAdd, InsertPos, TextReplaceItems, Rec);
}

// Plans the marker itself instead of going through _CanInsertSymbol_Caret, because one edit may
// bring one or two symbols and the anchors and caret must move by the number really inserted.
bool CanInsertSymbol_AccompMarker_Caret(const TVek4SimpleBuffer &Model, bool bEnd,
                                        TVek4ABCTextReplaceItems &TextReplaceItems,
                                        TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (!Model.Selection_IsEmpty()) return false;
    const int32_t InsertPos = Model.GetCaretRightPos();
    // A list of its own, from which just the first item is taken: anything planned behind it
    // counts on a single inserted symbol and would be wrong when a barline comes too.
    TVek4ABCTextReplaceItems MarkerItems;
    if (!CanInsertSymbol_AccompMarker(Model, InsertPos, bEnd, MarkerItems) || MarkerItems.empty())
        return false;
    // These two receive the barline's own plan but are not used further; the call serves as the
    // test whether a barline is due.
    TVek4ABCTextReplaceItems BarlineItems;
    TrecVek4Selection BarlineSelection;
    const bool bWithBarline =
        Edit_GetAutoInsertBarline() && CanAutoInsertBarline_Caret(Model, BarlineItems, BarlineSelection);
    // The marker's own text carries the barline, so both come as one item; the anchors behind the
    // insertion point then move by the two symbols really inserted.
    TrecVek4ABCTextReplaceItem MarkerItem = MarkerItems.front();
    // An end marker stays before the barline and so closes inside the full measure; a start marker
    // goes behind it and opens the new one.
    if (bWithBarline) {
        if (bEnd)
            MarkerItem.NewText += QStringLiteral(" | ");
        else
            MarkerItem.NewText = QStringLiteral(" | ") + MarkerItem.NewText;
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, MarkerItem);
    TVek4ABCTextReplaceItems Anchors;
    Attachments_CanInsertBasicSymbol(Model, InsertPos, bWithBarline ? 2 : 1, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    // With a barline the caret passes two symbols, without it one.
    NewSelection.AdjustCaretPos(bWithBarline ? 2 : 1);
    // Neither a marker nor a barline is a note, so the lyrics are told of zero new notes.
    Lyric_GetReplaceItems_WhenInsert(Model, InsertPos, 0, TextReplaceItems);
    return true;
}

bool CanInsertSymbol_PageBreak_Caret(const TVek4SimpleBuffer &Model, bool NewValue_bJustifyVert,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Selection &NewSelection) {
    return _CanInsertSymbol_Return_Caret(Model, true, NewValue_bJustifyVert, false, TextReplaceItems,
                                         NewSelection);
}

// ---------------------------------------------------------------------------------------------------
// Returns ending a line

bool CanDeleteReturn_FromLineIndex(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Line_CheckIndex(ALineIndex)) return false;
    // A Return can stand only as the last symbol of its line. An empty line is refused before its
    // end index is used, and a line that ends without a Return, such as the last one may, gives
    // False.
    const TKtRange Range = Model.Line_GetBasicIndexRange(ALineIndex);
    if (Range.IsInvalidOrEmpty() || !Model.Basic_IsReturn(Range.GetEndIndex())) return false;
    if (!CanDeleteBasicSymbol(Model, Range.GetEndIndex(), TextReplaceItems)) return false;
    // Added after the deletion is planned, with zero notes since a Return carries no syllable.
    Lyric_GetReplaceItems_WhenDeleteSymbol(Model, Range.GetEndIndex(), 0, TextReplaceItems);
    return true;
}

bool CanDeleteReturn_FromCaretLine(const TVek4SimpleBuffer &Model,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Selection_IsEmpty()) return false;
    return CanDeleteReturn_FromLineIndex(Model, Model.GetLineIndexOfCaret(), TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Barline styles

bool CanToggleBarlineStyle(const TVek4SimpleBuffer &Model, int32_t ABarline,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ABarline) || !Model.Basic_IsBarline(ABarline)) return false;
    // The cast relies on the kind check just above; it must not be moved before it.
    const auto *Barline = static_cast<const TVek4SymbolBarline *>(Model.Basic_GetSymbol(ABarline));
    TrecVek4SymbolBarline Rec;
    Rec.Initialize(BarlineStyle_Next(Barline->GetStyle()));
    // The mask holds just the style bit, so the other fields of the fresh record are not meant to
    // overwrite the barline's own.
    return CanEditSymbol_Barline(Model, setChange, ABarline, TextReplaceItems, Rec, 1u << seetbBarlineStyle);
}

bool CanInsertOrReplaceBarline_Style_Caret(const TVek4SimpleBuffer &Model, TVek4BarlineStyle Style,
                                           TVek4ABCTextReplaceItems &TextReplaceItems,
                                           TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (!Model.Selection_IsEmpty()) return false;
    const int32_t At = Model.GetCaretEditPos();
    // With a barline at the edit position no symbol is added, so the selection stays the current
    // one; otherwise the insertion sets it.
    if (Model.Basic_CheckIndex(At) && Model.Basic_IsBarline(At)) {
        TrecVek4SymbolBarline Rec;
        Rec.Initialize(Style);
        return CanEditSymbol_Barline(Model, setChange, At, TextReplaceItems, Rec, 1u << seetbBarlineStyle);
    }
    return CanInsertSymbol_Barline_Caret(Model, Style, TextReplaceItems, NewSelection);
}

bool CanInsertOrToggleBarline_Style_Caret(const TVek4SimpleBuffer &Model,
                                          TVek4ABCTextReplaceItems &TextReplaceItems,
                                          TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (!Model.Selection_IsEmpty()) return false;
    // Looks at the symbol left of the caret, so asking again right behind a new barline steps its
    // style: a normal one becomes a repeat start.
    const int32_t Left = Model.GetCaretLeftPos();
    // At a line start the barline left of the caret closes the line above: the new measure gets its own.
    if (Model.Basic_CheckIndex(Left) && Model.Basic_IsBarline(Left) && !Model.CaretPos_IsLineStart())
        return CanToggleBarlineStyle(Model, Left, TextReplaceItems);
    return CanInsertSymbol_Barline_Caret(Model, blsNormal, TextReplaceItems, NewSelection);
}

// ---------------------------------------------------------------------------------------------------
// Hide levels

bool CanChangeHideLevel(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, TVek4SymbolHideLevel AHideLevel,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeHideLevel(Model, ABasicIndex, AHideLevel, TextReplaceItem);
}

bool CanChangeHideLevel_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                              TVek4SymbolHideLevel AHideLevel, TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Row_PlanEach runs over the range and collects what the lambda plans for an index; the rule
    // for one symbol is the same as in the single form above.
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Row_CanChangeHideLevel(Model, i, AHideLevel, Item);
        },
        TextReplaceItems);
}

bool CanChangeMeter_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Meter &Meter,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    (void)Meter;
    Plan_Clear(TextReplaceItem);
    return false;
}
