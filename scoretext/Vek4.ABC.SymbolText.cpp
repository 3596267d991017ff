/*
 * Splits the text of a score into elements: white space, plain text and braced items such as gaps,
 * lines, notes or tempo marks. The text parser strips the quotes where there are any and calls the
 * element parser again and again, each time just past the last element. A braced group is offered
 * to the item readers in a fixed order, and a group that none of them takes becomes plain text, so
 * unknown input is kept rather than refused. The item readers share one element record and fill it
 * only after their required values have read. Other functions turn elements back into text or
 * check a parsed text for a key, meter or tempo.
 */
#include "Vek4.ABC.SymbolText.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"
#include "Vek4.ABC.SymbolNote.h"

namespace {

// The prefixes of the braced items; a reader of two prefixes tells them apart by the index.
const QStringList kGap{QStringLiteral("GAP:")};
const QStringList kBarNumber{QStringLiteral("bny:")};
const QStringList kWaveLine{QStringLiteral("wlv:"), QStringLiteral("wlh:")};
const QStringList kSolidLine{QStringLiteral("slv:"), QStringLiteral("slh:")};
// The horizontal prefix comes first here, the reverse of the wave and solid lines. The readers
// take the direction from the index, so ParseGeneralLine tests for 1 where the other two test for
// 0; changing the order in a list means changing that test too.
const QStringList kGeneralLine{QStringLiteral("glh:"), QStringLiteral("glv:")};
const QStringList kRectangle{QStringLiteral("rct:")};
const QStringList kEllipse{QStringLiteral("els:")};
const QStringList kArc{QStringLiteral("arc:")};
const QStringList kInsideMeasure{QStringLiteral("ims:")};
const QStringList kChordName{QStringLiteral("cnn:")};
const QStringList kNoteWithCircle{QStringLiteral("nwc:")};
const QStringList kScatterText{QStringLiteral("sct:")};
const QStringList kLinesAndCurves{QStringLiteral("lac:")};

inline TKtRange From(const TKtRange &R, int32_t P) {
    return TKtRange::Create2(P, R.GetEndIndex());
}

// ---------------------------------------------------------------------------------------------------
// Values of the braced items: each value of the comma list must read whole.

bool ReadFloat(const QString &Text, const TKtRange &R, float &Value) {
    int32_t last = -1;
    return R.IsNonEmpty() && ABC_ParseFloat(Text, R, Value, true, last);
}

// The end test turns down a number with something behind it, such as "12x". By then Value may
// already have been written, so callers pass a local or put their default back after a failure.
bool ReadInt(const QString &Text, const TKtRange &R, int32_t &Value) {
    int32_t last = -1;
    return R.IsNonEmpty() && ABC_ParseInteger(Text, R, Value, last) && last == R.GetEndIndex();
}

bool ReadBool(const QString &Text, const TKtRange &R, bool &Value) {
    int32_t last = -1;
    return R.IsNonEmpty() && ABC_ParseBoolean(Text, R, Value, true, last) && last == R.GetEndIndex();
}

// The inside starts with one of the prefixes (any case) and is at least MinLength long; Rest is what
// follows the prefix, Which the prefix's index.
bool StartsWithPrefix(const QString &Text, const TKtRange &Range, const QStringList &Prefixes,
                      int32_t MinLength, TKtRange &Rest, int32_t &Which) {
    int32_t last = -1;
    if (!ABC_RangeIsValid(Text, Range) || Range.Length < MinLength ||
        !ABC_RangeStartsWithOneOf(Text, Range, Prefixes, false, true, last, Which))
        return false;
    // When nothing follows the prefix, Rest is an explicit empty range just behind it, which
    // callers can hand on to Values without a test of their own.
    Rest = last < Range.GetEndIndex() ? From(Range, last + 1) : TKtRange::Create(last + 1, 0);
    return true;
}

// An empty Rest gives an empty array, so a caller has to check the size before it touches v[0].
TKtRangeArray Values(const QString &Text, const TKtRange &Rest) {
    return Rest.IsNonEmpty() ? ABC_SplitRangeByChar(Text, Rest, u',', true, true) : TKtRangeArray();
}

// The last step of an item reader. EndPos becomes the end of the whole inside, so values beyond
// those a reader knows are accepted and dropped: "slv:20,5" is a solid line of length 20.
bool Done(const TKtRange &Range, TRecVek4TextElement &AElement, TVek4TextElementType AType, int32_t &EndPos) {
    AElement.aType = AType;
    EndPos = Range.GetEndIndex();
    return true;
}

// What "the rest as written" items hold: the text after the prefix.
bool ParseRawItem(const QString &Text, const TKtRange &Range, const QStringList &Prefix,
                  TVek4TextElementType AType, QString TRecVek4TextElement::*Field,
                  TRecVek4TextElement &AElement, int32_t &EndPos) {
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, Prefix, 5, rest, which)) return false;
    // The rest is neither split nor unescaped, so commas and escapes stay in the field as written:
    // "cnn:C,G" stores "C,G". Only the length is limited.
    AElement.*Field = ABC_GetRangeText(Text, rest).left(TextElement_MaxTextLength);
    return Done(Range, AElement, AType, EndPos);
}

// Shared by rectangles and ellipses: width, height and dashed are required, filled is optional.
// "rct:20,10,true" gives a size of 20 by 10 with dashes and leaves bFilled as the caller had it.
bool ParseBox(const QString &Text, const TKtRange &Range, const QStringList &Prefix, QSizeF &Size,
              bool &bDashed, bool &bFilled) {
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, Prefix, 5, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    float w = 0, h = 0;
    bool dashed = false, filled = false;
    // The values go to locals first, because the references point into the element that later
    // readers will also get; a box that fails here must not leave half its values behind.
    if (v.size() < 3 || !ReadFloat(Text, v[0], w) || !ReadFloat(Text, v[1], h) ||
        !ReadBool(Text, v[2], dashed))
        return false;
    if (v.size() >= 4 && ReadBool(Text, v[3], filled)) bFilled = filled;
    Size = QSizeF(w, h);
    bDashed = dashed;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The element kinds that are not braced items

bool IsRawBlank(QChar C) {
    return C == u' ' || C == u'\t';
}

// Clearing the list first leaves the element with exactly one token, covering the same range as
// the element itself.
void SetElementHeader(TrecVek4ABCParseInfo_TextElement &E, TVek4ABCParseInfoType AType,
                      TVek4ABCTokenType AToken, const TKtRange &R) {
    E.aType = AType;
    E.ABCTextRange = R;
    E.TokenItems.clear();
    ABC_TokenItems_Add(E.TokenItems, AToken, R);
}

// The element holds the unescaped text while its range counts the characters as written, so the
// two lengths differ as soon as there is an escape. Positions must be taken from the range.
void SetPlainText(const QString &Text, const TKtRange &R, TrecVek4ABCParseInfo_TextElement &E) {
    E.Element.aType = stetNormalText;
    E.Element.SetNormalText(ABC_UnescapeRange(Text, R));
    SetElementHeader(E, pitText_Text, ttString, R);
}

// A braced item: the first reader of the table that takes the inside decides.
bool ParseBracedItem(const QString &Text, const TKtRange &Inner, TrecVek4ABCParseInfo_TextElement &E) {
    // Inner must not be empty, since the chord test below looks at its first character. On success
    // only the parse type and the element are set here; the caller adds the range and token,
    // because it knows where the braces are.
    TRecVek4TextElement &el = E.Element;
    int32_t end = -1;
    const auto take = [&](TVek4ABCParseInfoType AType) {
        E.aType = AType;
        return true;
    };
    // The order decides between readers that could take the same inside, so a new item needs a
    // prefix or shape that no earlier reader accepts.
    if (ABC_Text_ParseGap(Text, Inner, el, end)) return take(pitText_Gap);
    {
        bool right = false, eighth = false;
        TVek4Pitches pitches;
        if (ABC_Note_ParseGraceItem(Text, Inner, right, eighth, pitches, end)) {
            el.aType = stetGrace;
            el.bGraceIsRight = right;
            el.bGraceIs8th = eighth;
            el.GracePitches = pitches;
            return take(pitText_Grace);
        }
    }
    if (ABC_Text_ParseBarNumber(Text, Inner, el, end)) return take(pitText_BarNumber);
    // Lines take the parse type of bar numbers; nothing tells them apart by it.
    if (ABC_Text_ParseWaveLine(Text, Inner, el, end)) return take(pitText_BarNumber);
    if (ABC_Text_ParseSolidLine(Text, Inner, el, end)) return take(pitText_BarNumber);
    if (ABC_Text_ParseGeneralLine(Text, Inner, el, end)) return take(pitText_BarNumber);
    {
        TrecVek4ABCParseInfo_KeyAndMeters km;
        if (ABC_KeyAndMeters_Parse(Text, Inner, km, end)) {
            el.aType = stetKeyAndMeters;
            el.KeyAndMeters = km.KeyAndMeters;
            return take(pitText_KeyAndMeters);
        }
    }
    {
        TrecVek4MusicPureNote note;
        // The note must fill the whole inside. In "{12}" the pitch reader stops after the 1, so
        // the group is no pure note and goes on to the readers below.
        if (ABC_Note_ParsePureNote(Text, Inner, note, end) && end == Inner.GetEndIndex()) {
            el.aType = stetPureNote;
            el.PureNote = note;
            return take(pitText_PureNote);
        }
    }
    {
        int32_t tempo = 0;
        TVek4TempoIsType unit = tit4th;
        if (ABC_ParseTempoPrefix(Text, Inner, tempo, unit, end)) {
            el.aType = stetTempo;
            el.Tempo = tempo;
            el.TempoIsType = unit;
            return take(pitText_Tempo);
        }
    }
    {
        TVek4Pitches pitches;
        TVek4NoteSubStyle subStyle = nssNormal;
        if (Text[Inner.StartIndex] == u'[' && ABC_Note_ParseChordItem(Text, Inner, pitches, subStyle, end)) {
            el.aType = stetChord;
            el.ChordPitches = pitches;
            el.ChordSubStyle = subStyle;
            return take(pitText_Chord);
        }
    }
    if (ABC_Text_ParseRectangle(Text, Inner, el, end)) return take(pitText_Rectangle);
    if (ABC_Text_ParseEllipse(Text, Inner, el, end)) return take(pitText_Ellipse);
    // The remaining items take the parse type of arcs.
    if (ABC_Text_ParseArc(Text, Inner, el, end)) return take(pitText_Arc);
    if (ABC_Text_ParseInsideMeasure(Text, Inner, el, end)) return take(pitText_Arc);
    if (ABC_Text_ParseChordName(Text, Inner, el, end)) return take(pitText_Arc);
    if (ABC_Text_ParseNoteWithCircle(Text, Inner, el, end)) return take(pitText_Arc);
    if (ABC_Text_ParseScatterText(Text, Inner, el, end)) return take(pitText_Arc);
    if (ABC_Text_ParseLinesAndCurves(Text, Inner, el, end)) return take(pitText_Arc);
    return false;
}

TVek4ABCTokenType TokenOfItem(TVek4ABCParseInfoType AType) {
    return AType == pitText_Gap || AType == pitText_Tempo ? ttNumber : ttString;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Item readers

bool ABC_Text_ParseGap(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                       int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    float gap = 0;
    // Blanks around the number are trimmed away before it is read, so "GAP: 1.5 " is a gap of 1.5.
    if (!StartsWithPrefix(Text, Range, kGap, 5, rest, which) ||
        !ReadFloat(Text, ABC_TrimRange(Text, rest), gap))
        return false;
    AElement.Gap = gap;
    return Done(Range, AElement, stetGap, EndPos);
}

bool ABC_Text_ParseBarNumber(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, kBarNumber, 5, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    if (v.empty() || !v[0].IsNonEmpty()) return false;
    int32_t frame = 1;
    // The frame type is optional and falls back to 1, both when it is missing ("bny:12") and when
    // it does not read ("bny:12,x"). It is set again here because a failed ReadInt may already
    // have changed it.
    if (v.size() >= 2 && !ReadInt(Text, v[1], frame)) frame = 1;
    AElement.BarNumber_Text = ABC_GetRangeText(Text, v[0]).left(TextElement_MaxTextLength);
    AElement.BarNumber_FrameType = frame;
    return Done(Range, AElement, stetBarNumber, EndPos);
}

bool ABC_Text_ParseWaveLine(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                            int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, kWaveLine, 5, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    float length = 0;
    if (v.empty() || !ReadFloat(Text, v[0], length)) return false;
    int32_t type = 0;
    // A missing or unreadable type does not reject the line; the element simply keeps the type it
    // had. Only the length is required.
    if (v.size() >= 2 && ReadInt(Text, v[1], type)) AElement.WaveLine_AType = type;
    AElement.WaveLine_bVert = which == 0;
    AElement.WaveLine_Length = length;
    return Done(Range, AElement, stetWaveLine, EndPos);
}

bool ABC_Text_ParseSolidLine(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, kSolidLine, 5, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    float length = 0;
    if (v.empty() || !ReadFloat(Text, v[0], length)) return false;
    AElement.SolidLine_bVert = which == 0;
    AElement.SolidLine_Length = length;
    return Done(Range, AElement, stetSolidLine, EndPos);
}

bool ABC_Text_ParseGeneralLine(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                               int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    // Seven is the shortest useful form: four characters of prefix, a one-digit type, the comma
    // and a one-digit length, as in "glh:0,9".
    if (!StartsWithPrefix(Text, Range, kGeneralLine, 7, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    int32_t type = 0;
    float length = 0;
    // The type is checked against the enum's range before the cast below. A number outside it
    // refuses the item, and the group then passes on to the other readers.
    if (v.size() < 2 || !ReadInt(Text, v[0], type) || type < 0 || type > GeneralLineType_Last ||
        !ReadFloat(Text, v[1], length))
        return false;
    QString text;
    TVek4FangZiTextPos pos = fztpStart;
    bool down = false;
    if (v.size() >= 3 && v[2].IsNonEmpty())
        text = ABC_UnescapeRange(Text, v[2]).left(TextElement_MaxTextLength);
    if (v.size() >= 4) {
        int32_t p = 0;
        if (ReadInt(Text, v[3], p)) {
            // A position that is no number is ignored and stays fztpStart, but a number outside
            // fztpStart to fztpEnd refuses the whole line, since it could not be cast to a valid
            // position.
            if (p < fztpStart || p > fztpEnd) return false;
            pos = static_cast<TVek4FangZiTextPos>(p);
        }
    }
    if (v.size() >= 5) ReadBool(Text, v[4], down);
    // The element is written only from here on, after the last test that can fail, so a refused
    // line leaves no trace for the next reader.
    AElement.GeneralLine_Type = static_cast<TVek4GeneralLineType>(type);
    AElement.GeneralLine_bVert = which == 1;
    AElement.GeneralLine_Length = length;
    AElement.GeneralLine_Text = text;
    AElement.GeneralLine_TextPos = pos;
    AElement.GeneralLine_bFangZiIsDown = down;
    return Done(Range, AElement, stetGeneralLine, EndPos);
}

bool ABC_Text_ParseRectangle(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos) {
    EndPos = -1;
    // The element's own fields can be passed directly because ParseBox assigns them only once the
    // required values have read.
    if (!ParseBox(Text, Range, kRectangle, AElement.Rectangle_Size, AElement.Rectangle_bDashed,
                  AElement.Rectangle_bFilled))
        return false;
    return Done(Range, AElement, stetRectangle, EndPos);
}

bool ABC_Text_ParseEllipse(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                           int32_t &EndPos) {
    EndPos = -1;
    if (!ParseBox(Text, Range, kEllipse, AElement.Ellipse_Size, AElement.Ellipse_bDashed,
                  AElement.Ellipse_bFilled))
        return false;
    return Done(Range, AElement, stetEllipse, EndPos);
}

bool ABC_Text_ParseArc(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                       int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, kArc, 5, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    float length = 0;
    int32_t style = 0;
    // Both values are required here, unlike the wave line, where the second may be left out:
    // "arc:40,2" reads as length 40 and style 2, while "arc:40" is refused.
    if (v.size() < 2 || !ReadFloat(Text, v[0], length) || !ReadInt(Text, v[1], style)) return false;
    AElement.Arc_Length = length;
    AElement.Arc_Style = style;
    return Done(Range, AElement, stetArc, EndPos);
}

bool ABC_Text_ParseInsideMeasure(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                                 int32_t &EndPos) {
    EndPos = -1;
    TKtRange rest;
    int32_t which = -1;
    if (!StartsWithPrefix(Text, Range, kInsideMeasure, 5, rest, which)) return false;
    const TKtRangeArray v = Values(Text, rest);
    int32_t type = 0;
    float length = 0;
    if (v.size() < 2 || !ReadInt(Text, v[0], type) || !ReadFloat(Text, v[1], length)) return false;
    AElement.InsideMeasure_type = type;
    AElement.InsideMeasure_Length = length;
    // A missing third value clears the text instead of keeping what the element held: "ims:1,30"
    // gives type 1, length 30 and an empty text.
    AElement.InsideMeasure_Text =
        v.size() >= 3 ? ABC_GetRangeTextIfNonEmpty(Text, v[2]).left(TextElement_MaxTextLength) : QString();
    return Done(Range, AElement, stetInsideMeasure, EndPos);
}

bool ABC_Text_ParseChordName(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                             int32_t &EndPos) {
    return ParseRawItem(Text, Range, kChordName, stetChordName, &TRecVek4TextElement::ChordName_Text,
                        AElement, EndPos);
}

bool ABC_Text_ParseNoteWithCircle(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                                  int32_t &EndPos) {
    return ParseRawItem(Text, Range, kNoteWithCircle, stetNoteWithCircle,
                        &TRecVek4TextElement::NoteWithCircle_Text, AElement, EndPos);
}

bool ABC_Text_ParseScatterText(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                               int32_t &EndPos) {
    return ParseRawItem(Text, Range, kScatterText, stetScatterText, &TRecVek4TextElement::ScatterText,
                        AElement, EndPos);
}

bool ABC_Text_ParseLinesAndCurves(const QString &Text, const TKtRange &Range, TRecVek4TextElement &AElement,
                                  int32_t &EndPos) {
    return ParseRawItem(Text, Range, kLinesAndCurves, stetLinesAndCurves,
                        &TRecVek4TextElement::LinesAndCurves_Str, AElement, EndPos);
}

// ---------------------------------------------------------------------------------------------------
// Elements and texts

bool ABC_Text_ParseElement(const QString &Text, const TKtRange &Range,
                           TrecVek4ABCParseInfo_TextElement &AElement, int32_t &EndPos) {
    AElement.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const int32_t start = Range.StartIndex, end = Range.GetEndIndex();
    int32_t last = -1;
    bool escaped = false;
    // The first character is decoded before the kind is chosen, so an escaped blank starts a white
    // space run just as a raw one does.
    const QChar first = ABC_ReadCharOrEscape(Text, Range, last, escaped);
    if (first.unicode() < 33) {
        // A run of white space; an escape counts as one blank.
        int32_t count = 0, p = start;
        while (p <= end) {
            // The reader sets last to the end of the character or escape it has read, so p steps
            // over an escape as a whole while count grows by one. Two raw blanks before a letter
            // give a count of 2 and an EndPos one past start.
            if (ABC_ReadCharOrEscape(Text, From(Range, p), last, escaped).unicode() >= 33) break;
            ++count;
            p = last + 1;
        }
        AElement.Element.aType = stetWhiteSpace;
        AElement.Element.WhiteSpaceCount = count;
        SetElementHeader(AElement, pitText_WhiteSpace, ttString, TKtRange::Create2(start, p - 1));
        EndPos = p - 1;
        return true;
    }
    if (Text[start] == u'{') {
        const int32_t close = ABC_FindMatchingClose(Text, Range, QStringLiteral("{"), QStringLiteral("}"));
        if (close < 0) {
            // No matching brace: plain text up to the first blank.
            int32_t p = start;
            // The "{" itself is no blank, so at least one character is taken and the caller's loop
            // always moves forward.
            while (p <= end && !ABC_IsSpaceChar(Text[p]))
                ++p;
            SetPlainText(Text, TKtRange::Create2(start, p - 1), AElement);
            EndPos = p - 1;
            return true;
        }
        const TKtRange group = TKtRange::Create2(start, close);
        EndPos = close;
        // "{}" has no inside to offer to the readers and goes straight to the plain text below,
        // braces included.
        if (close > start + 1 && ParseBracedItem(Text, TKtRange::Create2(start + 1, close - 1), AElement)) {
            // The readers saw only the inside; the element's range has to include both braces so
            // that replacing it replaces the whole group.
            AElement.ABCTextRange = group;
            AElement.TokenItems.clear();
            ABC_TokenItems_Add(AElement.TokenItems, TokenOfItem(AElement.aType), group);
            return true;
        }
        // Wipes whatever the attempts above may have left in the element before the group, with
        // its braces, is stored as plain text.
        AElement.Element.SetToInvalid();
        SetPlainText(Text, group, AElement);
        return true;
    }
    // Plain text up to "{", a blank or a tab, raw or escaped.
    int32_t p = start;
    // Only a raw "{" stops the run, so an escaped one stays part of the text. An escaped blank
    // does stop it, because it belongs to the white space element that follows. Control characters
    // other than the tab do not end a run that has begun.
    while (p <= end && Text[p] != u'{' && !IsRawBlank(Text[p])) {
        const QChar c = ABC_ReadCharOrEscape(Text, From(Range, p), last, escaped);
        if (escaped && IsRawBlank(c)) break;
        p = last + 1;
    }
    SetPlainText(Text, TKtRange::Create2(start, p - 1), AElement);
    EndPos = p - 1;
    return true;
}

bool ABC_Text_Parse(const QString &Text, const TKtRange &Range, bool bInVoice, int32_t &EndPos,
                    TrecVek4ABCParseInfo_Text &AText) {
    AText.SetToInvalid();
    EndPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    TKtRange inner = Range, whole = Range;
    if (bInVoice) {
        if (Text[Range.StartIndex] != u'"' || Range.Length < 2) return false;
        // The first raw quote after the opening one closes the text, so a quote meant as content
        // has to be written as an escape.
        const int32_t close =
            ABC_FindTextInRange(Text, From(Range, Range.StartIndex + 1), QStringLiteral("\""));
        if (close < 0) return false;
        inner = TKtRange::Create2(Range.StartIndex + 1, close - 1);
        whole = TKtRange::Create2(Range.StartIndex, close);
    }
    // Catches the empty pair of quotes, where the closing quote directly follows the opening one.
    if (inner.Length <= 0) return false;
    // Kept as written, without the quotes and with its escapes; the key and tempo checks below
    // search this string and not the elements' texts.
    AText.Value.Text_ABC = Text.mid(inner.StartIndex, inner.Length);

    // The search is for the two characters backslash and "n", not for a real line break. One hit
    // anywhere switches off the splitting, so braced items in such a text are not read as items.
    if (ABC_FindTextInRange(Text, inner, QStringLiteral("\\n")) >= 0) {
        // A text of several lines is one element.
        TrecVek4ABCParseInfo_TextElement e;
        // The brace that opens the text must close at its very end. "{a\nb}" becomes right-aligned
        // lines without the braces, while "{a}\nb" stays plain text with them.
        if (Text[inner.StartIndex] == u'{' && inner.Length > 2 &&
            ABC_FindMatchingClose(Text, inner, QStringLiteral("{"), QStringLiteral("}")) ==
                inner.GetEndIndex()) {
            e.Element.aType = stetMultiLineRightAlignText;
            e.Element.SetMultiLineRightAlignText(
                ABC_UnescapeRange(Text, TKtRange::Create2(inner.StartIndex + 1, inner.GetEndIndex() - 1)));
            SetElementHeader(e, pitText_Text, ttString, inner);
        } else {
            SetPlainText(Text, inner, e);
        }
        AText.AddElement(e);
    } else {
        int32_t p = inner.StartIndex;
        while (p <= inner.GetEndIndex()) {
            TrecVek4ABCParseInfo_TextElement e;
            int32_t last = -1;
            // The test of last against p guarantees progress; without it an element that ends
            // before p would repeat the loop forever. Elements read before the stop are kept.
            if (!ABC_Text_ParseElement(Text, From(inner, p), e, last) || last < p) break;
            AText.AddElement(e);
            p = last + 1;
        }
    }
    if (AText.ElementArrayWithParseInfo.empty()) {
        AText.SetToInvalid();
        return false;
    }
    // Without quotes the text ends where its last element ends, which can be short of Range if the
    // loop stopped early. In a voice the range runs from quote to quote.
    if (!bInVoice)
        whole = TKtRange::Create2(Range.StartIndex,
                                  AText.ElementArrayWithParseInfo.back().ABCTextRange.GetEndIndex());
    AText.aType = pitText;
    AText.ABCTextRange = whole;
    ABC_TokenItems_Add(AText.TokenItems, ttText, whole);
    int32_t last = whole.GetEndIndex();
    // Control options are looked for only behind the closing quote. When some are read, last moves
    // on, and EndPos then lies beyond the end of the quoted text.
    if (bInVoice)
        ABC_ParseTrailingControlOptions(Text, Range, last + 1, AText.Value.ControlOptions, AText, last);
    EndPos = last;
    return true;
}

// Expects the text without quotes. An empty or unreadable text gives an empty array, with no way
// to tell the two apart.
TVek4TextElementArray ABC_Text_GetElementArray(const QString &Text_ABC) {
    TrecVek4ABCParseInfo_Text text;
    int32_t endPos = -1;
    if (!ABC_Text_Parse(Text_ABC, TKtRange::Create(0, static_cast<int32_t>(Text_ABC.size())), false, endPos,
                        text))
        return {};
    return text.GetElementArray();
}

// No separator goes between the elements, since white space is an element of its own and brings
// its blanks along.
QString ABC_TextElements_ToABCText(const TVek4TextElementArray &Elements) {
    QString r;
    for (const TRecVek4TextElement &e : Elements)
        r += e.ToABCText();
    return r;
}

// Makes edited text fit for the parser, which knows a line break only as backslash and "n".
// Carriage return, line feed and the Unicode line and paragraph separators are each replaced.
QString ABC_LineBreaksToEscapes(const QString &Text) {
    QString r;
    r.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text[i].unicode();
        if (u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029) {
            // A carriage return with a line feed behind it is one break, so the second character
            // is skipped; otherwise "a", CR, LF, "b" would come out with an empty line in between.
            if (u == u'\r' && i + 1 < n && Text[i + 1] == u'\n') ++i;
            r += QStringLiteral("\\n");
        } else {
            r += Text[i];
        }
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------
// TrecVek4ABCParseInfo_Text

void TrecVek4ABCParseInfo_Text::ShiftTextPositions(int32_t ADelta) {
    // Each element holds its own positions in the full text, so they must move together with those
    // of the header or later edits would hit the wrong characters.
    TrecVek4ABCParseInfo_SymbolHeader::ShiftTextPositions(ADelta);
    for (TrecVek4ABCParseInfo_TextElement &Element : ElementArrayWithParseInfo)
        Element.ShiftTextPositions(ADelta);
}

TVek4TextElementArray TrecVek4ABCParseInfo_Text::GetElementArray() const {
    TVek4TextElementArray r;
    r.reserve(ElementArrayWithParseInfo.size());
    for (const TrecVek4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo)
        r.push_back(e.Element);
    return r;
}

// Invalid elements are passed over, and a text without elements counts as normal. Right-aligned
// lines have a type of their own and make the answer false.
bool TrecVek4ABCParseInfo_Text::IsNormalTextOnly() const {
    for (const TrecVek4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo)
        if (e.Element.aType != stetInvalid && e.Element.aType != stetNormalText) return false;
    return true;
}

// Tells whether the text holds a key and meter group that read completely. An empty text passes.
// Key and meter may come from different groups, as the flags gather over all elements.
bool TrecVek4ABCParseInfo_Text::CheckForKeyAndMeters() const {
    if (Value.Text_ABC.isEmpty() || ElementArrayWithParseInfo.empty()) return true;
    bool group = false, key = false, meter = false;
    for (const TrecVek4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo) {
        if (e.Element.aType != stetKeyAndMeters) continue;
        group = true;
        key = key || e.Element.KeyAndMeters.Key.IsValid();
        meter = meter || !e.Element.KeyAndMeters.Meters.empty();
    }
    // A key may be written with any digit before "=" ("{5=D}") or without it ("{C,2/4}").
    if (Value.Text_ABC.contains(u'=') && !key) return false;
    // A sign in the raw text shows what was meant: "/" calls for a meter and "=" for a key, and if
    // no group delivered it the check fails. With neither sign, one group of any content is still
    // needed, so plain words fail.
    if (Value.Text_ABC.contains(u'/') && !meter) return false;
    return group;
}

// Milder than the key check: a text without a tempo element fails only if it contains both a "j"
// in either case and a "=", the signs of a tempo that did not read. Plain words like "Allegro"
// pass.
bool TrecVek4ABCParseInfo_Text::CheckForTempo() const {
    if (Value.Text_ABC.isEmpty() || ElementArrayWithParseInfo.empty()) return true;
    for (const TrecVek4ABCParseInfo_TextElement &e : ElementArrayWithParseInfo)
        if (e.Element.aType == stetTempo) return true;
    return !Value.Text_ABC.contains(u'j', Qt::CaseInsensitive) || !Value.Text_ABC.contains(u'=');
}
