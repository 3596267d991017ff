// The basic symbols of the voice that are not notes: meters, texts and accompaniment markers typed or
// rewritten, barline styles stepped or set at the caret, page breaks, the Return that ends a line taken
// out, and hide levels written into control options.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.Barline.h"

#include <vector>

namespace {

// A text record's text as one quoted token: a raw line break, quote or blank would end the token; each
// is written as its escape.
QString TextForWriting(const QString &AText_ABC) {
    const QString Text = TVek4SimpleBuffer::_EscapeUnmatchedBraces(ABC_LineBreaksToEscapes(AText_ABC));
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

TrecVek4SymbolText TextRecordForWriting(const TrecVek4SymbolText &AValue) {
    TrecVek4SymbolText Rec = AValue;
    Rec.Text_ABC = TextForWriting(Rec.Text_ABC);
    return Rec;
}

bool IsChangeOrRemove(TVek4SymbolEditType AEditType) {
    return AEditType == setChange || AEditType == setRemove;
}

} // namespace

QString TVek4SimpleBuffer::_EscapeUnmatchedBraces(const QString &AText) {
    std::vector<bool> Unmatched(size_t(AText.size()), false);
    std::vector<qsizetype> Open;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText[i] == u'{') {
            Open.push_back(i);
        } else if (AText[i] == u'}') {
            if (Open.empty())
                Unmatched[size_t(i)] = true;
            else
                Open.pop_back();
        }
    }
    for (qsizetype i : Open)
        Unmatched[size_t(i)] = true;
    QString R;
    for (qsizetype i = 0; i < AText.size(); ++i)
        R += Unmatched[size_t(i)] ? ABC_EscapeChar(AText[i], false, true, false) : QString(AText[i]);
    return R;
}

bool TVek4SimpleBuffer::CanEditSymbol_Meter(TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                            TVek4ABCTextReplaceItems &TextReplaceItems,
                                            const TrecVek4SymbolMeter &NewValue) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    if (IsChangeOrRemove(AEditType) && (!Basic_CheckIndex(ABasicIndex) || !Basic_IsMeter(ABasicIndex)))
        return false;
    // A meter such as 3/0 would be read back as a symbol whose measures have no length.
    if (AEditType != setRemove && !NewValue.Meter.IsValid()) return false;
    return _CanEditSymbol(AEditType, ABasicIndex, TextReplaceItems, NewValue.ToABCText(AEditType == setAdd));
}

bool TVek4SimpleBuffer::CanEditSymbol_Meter_Highlight(TVek4SymbolEditType AEditType,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                                      const TrecVek4SymbolMeter &NewValue,
                                                      TrecVek4Highlight &NewHighlight) const {
    Plan_Clear(TextReplaceItems);
    const TrecVek4Highlight H = Highlight_Get();
    NewHighlight = H;
    if (!H.IsBasic() || !Basic_IsMeter(H.BasicIndex)) return false;
    if (!CanEditSymbol_Meter(AEditType, H.BasicIndex, TextReplaceItems, NewValue)) return false;
    NewHighlight.Clear();
    return true;
}

bool TVek4SimpleBuffer::CanEditSymbol_Text(TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                           TVek4ABCTextReplaceItems &TextReplaceItems,
                                           const TrecVek4SymbolText &NewValue) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    if (IsChangeOrRemove(AEditType) && (!Basic_CheckIndex(ABasicIndex) || !Basic_IsText(ABasicIndex)))
        return false;
    // Two quotes with nothing between them do not read back as a text.
    if (AEditType != setRemove && NewValue.Text_ABC.isEmpty()) return false;
    return _CanEditSymbol(AEditType, ABasicIndex, TextReplaceItems,
                          TextRecordForWriting(NewValue).ToABCText(AEditType == setAdd));
}

bool TVek4SimpleBuffer::CanEditSymbol_AccompMarker(TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   const TrecVek4SymbolAccompMarker &Value) const {
    Plan_Clear(TextReplaceItems);
    if (ABasicIndex < 0) return false;
    if (IsChangeOrRemove(AEditType) && !Basic_IsAccompMarker(ABasicIndex)) return false;
    return _CanEditSymbol(AEditType, ABasicIndex, TextReplaceItems, Value.ToABCText(AEditType == setAdd));
}

// ---------------------------------------------------------------------------------------------------
// Insertion

bool TVek4SimpleBuffer::CanInsertSymbol_Meter(int32_t InsertPos, const TrecVek4Meter &Meter,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TrecVek4SymbolMeter Rec;
    Rec.Initialize(Meter, 1.0f);
    return CanEditSymbol_Meter(setAdd, InsertPos, TextReplaceItems, Rec);
}

bool TVek4SimpleBuffer::CanInsertSymbol_Meter_Caret(const TrecVek4Meter &Meter,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                                    TrecVek4Selection &NewSelection) const {
    return _CanInsertSymbol_Caret(
        [&](int32_t InsertPos, TVek4ABCTextReplaceItems &Items) {
            return CanInsertSymbol_Meter(InsertPos, Meter, Items);
        },
        true, TextReplaceItems, NewSelection);
}

bool TVek4SimpleBuffer::CanInsertSymbol_Text(int32_t InsertPos, const QString &Text_ABC,
                                             TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TrecVek4SymbolText Rec;
    Rec.Initialize(Text_ABC);
    return CanEditSymbol_Text(setAdd, InsertPos, TextReplaceItems, Rec);
}

bool TVek4SimpleBuffer::CanInsertSymbol_Text_Caret(const QString &Text_ABC,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVek4Selection &NewSelection) const {
    return _CanInsertSymbol_Caret(
        [&](int32_t InsertPos, TVek4ABCTextReplaceItems &Items) {
            return CanInsertSymbol_Text(InsertPos, Text_ABC, Items);
        },
        false, TextReplaceItems, NewSelection);
}

bool TVek4SimpleBuffer::CanInsertSymbol_AccompMarker(int32_t InsertPos, bool bEnd,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TrecVek4SymbolAccompMarker Rec;
    Rec.aType = bEnd ? sctEnd : sctStart;
    return CanEditSymbol_AccompMarker(setAdd, InsertPos, TextReplaceItems, Rec);
}

bool TVek4SimpleBuffer::CanInsertSymbol_AccompMarker_Caret(bool bEnd,
                                                           TVek4ABCTextReplaceItems &TextReplaceItems,
                                                           TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!Selection_IsEmpty()) return false;
    const int32_t InsertPos = GetCaretRightPos();
    TVek4ABCTextReplaceItems MarkerItems;
    if (!CanInsertSymbol_AccompMarker(InsertPos, bEnd, MarkerItems) || MarkerItems.empty()) return false;
    TVek4ABCTextReplaceItems BarlineItems;
    TrecVek4Selection BarlineSelection;
    const bool bWithBarline =
        Edit_GetAutoInsertBarline() && CanAutoInsertBarline_Caret(BarlineItems, BarlineSelection);
    // The marker's own text carries the barline, so both come as one item; the anchors behind the
    // insertion point then move by the two symbols really inserted.
    TrecVek4ABCTextReplaceItem MarkerItem = MarkerItems.front();
    if (bWithBarline) {
        if (bEnd)
            MarkerItem.NewText += QStringLiteral(" | ");
        else
            MarkerItem.NewText = QStringLiteral(" | ") + MarkerItem.NewText;
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, MarkerItem);
    TVek4ABCTextReplaceItems Anchors;
    Attachments_CanInsertBasicSymbol(InsertPos, bWithBarline ? 2 : 1, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    NewSelection.AdjustCaretPos(bWithBarline ? 2 : 1);
    Lyric_GetReplaceItems_WhenInsert(InsertPos, 0, TextReplaceItems);
    return true;
}

bool TVek4SimpleBuffer::CanInsertSymbol_PageBreak_Caret(bool NewValue_bJustifyVert,
                                                        TVek4ABCTextReplaceItems &TextReplaceItems,
                                                        TrecVek4Selection &NewSelection) const {
    return _CanInsertSymbol_Return_Caret(true, NewValue_bJustifyVert, false, TextReplaceItems, NewSelection);
}

// ---------------------------------------------------------------------------------------------------
// Returns ending a line

bool TVek4SimpleBuffer::CanDeleteReturn_FromLineIndex(int32_t ALineIndex,
                                                      TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Line_CheckIndex(ALineIndex)) return false;
    const TKtRange Range = Line_GetBasicIndexRange(ALineIndex);
    if (Range.IsInvalidOrEmpty() || !Basic_IsReturn(Range.GetEndIndex())) return false;
    if (!CanDeleteBasicSymbol(Range.GetEndIndex(), TextReplaceItems)) return false;
    Lyric_GetReplaceItems_WhenDeleteSymbol(Range.GetEndIndex(), 0, TextReplaceItems);
    return true;
}

bool TVek4SimpleBuffer::CanDeleteReturn_FromCaretLine(TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Selection_IsEmpty()) return false;
    return CanDeleteReturn_FromLineIndex(GetLineIndexOfCaret(), TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Barline styles

bool TVek4SimpleBuffer::CanToggleBarlineStyle(int32_t ABarline,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_CheckIndex(ABarline) || !Basic_IsBarline(ABarline)) return false;
    const auto *Barline = static_cast<const TVek4SymbolBarline *>(Basic_GetSymbol(ABarline));
    TrecVek4SymbolBarline Rec;
    Rec.Initialize(BarlineStyle_Next(Barline->GetStyle()));
    return CanEditSymbol_Barline(setChange, ABarline, TextReplaceItems, Rec, 1u << seetbBarlineStyle);
}

bool TVek4SimpleBuffer::CanInsertOrReplaceBarline_Style_Caret(TVek4BarlineStyle Style,
                                                              TVek4ABCTextReplaceItems &TextReplaceItems,
                                                              TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!Selection_IsEmpty()) return false;
    const int32_t At = GetCaretEditPos();
    if (Basic_CheckIndex(At) && Basic_IsBarline(At)) {
        TrecVek4SymbolBarline Rec;
        Rec.Initialize(Style);
        return CanEditSymbol_Barline(setChange, At, TextReplaceItems, Rec, 1u << seetbBarlineStyle);
    }
    return CanInsertSymbol_Barline_Caret(Style, TextReplaceItems, NewSelection);
}

bool TVek4SimpleBuffer::CanInsertOrToggleBarline_Style_Caret(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                             TrecVek4Selection &NewSelection) const {
    Plan_Clear(TextReplaceItems);
    NewSelection = Selection_Get();
    if (!Selection_IsEmpty()) return false;
    const int32_t Left = GetCaretLeftPos();
    // At a line start the barline left of the caret closes the line above: the new measure gets its own.
    if (Basic_CheckIndex(Left) && Basic_IsBarline(Left) && !CaretPos_IsLineStart())
        return CanToggleBarlineStyle(Left, TextReplaceItems);
    return CanInsertSymbol_Barline_Caret(blsNormal, TextReplaceItems, NewSelection);
}

// ---------------------------------------------------------------------------------------------------
// Hide levels

bool TVek4SimpleBuffer::CanChangeHideLevel(int32_t ABasicIndex, TVek4SymbolHideLevel AHideLevel,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (AHideLevel > shlOther) return false;
    const TVek4Symbol *Symbol = Basic_GetSymbol(ABasicIndex);
    // A Return takes no control options in the score text: it would not read back.
    if (!Symbol || Basic_IsReturn(ABasicIndex)) return false;
    const TrecVek4SymbolControlOptions *Own = Symbol->GetControlOptionsPtr();
    TrecVek4SymbolControlOptions Options = Own ? *Own : TrecVek4SymbolControlOptions();
    Options.SetHideLevel(AHideLevel);
    return CanChangeControlOptions(ABasicIndex, Options, TextReplaceItem);
}

bool TVek4SimpleBuffer::CanChangeHideLevel_Range(const TKtRange &ABasicIndexRange,
                                                 TVek4SymbolHideLevel AHideLevel,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) const {
    return Plan_ForEachIndex(
        ABasicIndexRange,
        [&](int32_t i, TVek4ABCTextReplaceItems &Items) {
            TrecVek4ABCTextReplaceItem Item;
            if (!CanChangeHideLevel(i, AHideLevel, Item)) return false;
            ABC_TextReplaceItems_Add(Items, Item);
            return true;
        },
        TextReplaceItems);
}

bool TVek4SimpleBuffer::CanChangeMeter_Caret(const TrecVek4Meter &Meter,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    (void)Meter;
    Plan_Clear(TextReplaceItem);
    return false;
}
