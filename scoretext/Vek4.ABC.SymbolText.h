#pragma once
// The text language of the score: texts of the voice (in double quotes, '"Allegro\s{J=120}"'), attached
// texts, the key, meter and tempo items of the title block and the texts of temporary voices. A text is
// a row of elements: runs of white space, plain text, and braced items ("{J=96}", "{1=C,2/4}",
// "{rct:10.0,5.0,True}", ...). A braced group that is no item is plain text, braces and all, so a text
// always reads whole.
//
// Every element keeps the range of the text it was read from; the text keeps its characters as written.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.TextElement.h"

#include <QString>

#include <vector>

struct TrecVek4ABCParseInfo_TextElement : TrecVek4ABCParseInfo_SymbolHeader {
    TRecVek4TextElement Element;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Element.SetToInvalid();
    }
};
using TVek4ABCParseInfo_TextElementArray = std::vector<TrecVek4ABCParseInfo_TextElement>;

struct TrecVek4ABCParseInfo_Text : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolText Value;
    TVek4ABCParseInfo_TextElementArray ElementArrayWithParseInfo; // in text order

    // Invalid head, the record at its default, no elements.
    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
        ElementArrayWithParseInfo.clear();
    }
    void AddElement(const TrecVek4ABCParseInfo_TextElement &AElement) {
        ElementArrayWithParseInfo.push_back(AElement);
    }
    void ShiftTextPositions(int32_t ADelta) override;
    TVek4TextElementArray GetElementArray() const;
    // Every element is plain text (or no element at all); white space counts as something else.
    bool IsNormalTextOnly() const;
    // Whether a title block's key-and-meters text is usable: an empty text is. A text with a "=" must
    // hold an element with a valid key, one with a "/" an element with a meter, and any other text at
    // least one key-and-meters element.
    bool CheckForKeyAndMeters() const;
    // Whether a title block's expression text is usable: refused only when it holds "J" (any case) and
    // "=" but no tempo element was read.
    bool CheckForTempo() const;
};

// With bInVoice the range must start with a quoted text, and the symbol covers the quotes (and the
// control options after them); otherwise the whole range is the text. A text holding the two
// characters "\n" is one element: right-aligned lines when it is one braced group, else plain text.
// An empty text ('""') is no text.
bool ABC_Text_Parse(const QString &Text, const TKtRange &Range, bool bInVoice, int32_t &EndPos,
                    TrecVek4ABCParseInfo_Text &AText);
// One element at the start of Range; EndPos is its last character. Fails only for an invalid range.
bool ABC_Text_ParseElement(const QString &Text, const TKtRange &Range,
                           TrecVek4ABCParseInfo_TextElement &AElement, int32_t &EndPos);
// The elements of a bare text; empty when the text is empty.
TVek4TextElementArray ABC_Text_GetElementArray(const QString &Text_ABC);
// Each element written after the other.
QString ABC_TextElements_ToABCText(const TVek4TextElementArray &Elements);

// Readers of the braced items, each on the inside of the braces (Range) with its prefix; they fill the
// fields of their kind (and aType) and set EndPos to the end of Range. Values are separated by commas
// and trimmed, and each must read whole; a required value that does not read fails the item.
bool ABC_Text_ParseGap(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                       int32_t &EndPos);
bool ABC_Text_ParseBarNumber(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos);
bool ABC_Text_ParseWaveLine(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                            int32_t &EndPos);
bool ABC_Text_ParseSolidLine(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos);
bool ABC_Text_ParseGeneralLine(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                               int32_t &EndPos);
bool ABC_Text_ParseRectangle(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos);
bool ABC_Text_ParseEllipse(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                           int32_t &EndPos);
bool ABC_Text_ParseArc(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                       int32_t &EndPos);
bool ABC_Text_ParseInsideMeasure(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                                 int32_t &EndPos);
bool ABC_Text_ParseChordName(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos);
bool ABC_Text_ParseNoteWithCircle(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                                  int32_t &EndPos);
bool ABC_Text_ParseScatterText(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                               int32_t &EndPos);
bool ABC_Text_ParseLinesAndCurves(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                                  int32_t &EndPos);

// A text from a dialog as score text: every line break (CR LF, CR, LF, U+2028, U+2029) becomes the two
// characters "\n", so that the text stays on its line.
QString ABC_LineBreaksToEscapes(const QString &Text);
