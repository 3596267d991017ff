/*
 * Holds the signs attached to notes (texts, brackets, arcs, hairpins, ready-made marks, extended
 * signs, temporary voices and braces), gives them their defaults and writes them as lists of
 * values separated by commas. Free text goes into such a list through ABC_AttachValueText or
 * ABC_AttachBracedValueText, which code the characters that would break the list. Attached texts
 * and extended signs keep their content as score text: the setters build braced items, and the
 * queries parse that text again to tell what it shows. Attached texts cache the parsed elements,
 * extended signs parse on each query. Default colours come from the application options and the
 * default arc shape from the document options.
 */
#include "Vek4.Symbol.AttachRecords.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.ABC.SymbolText.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {

inline int32_t Len(const QString &S) {
    return static_cast<int32_t>(S.size());
}

// The escape code of one character, with the flags that both value writers below share.
QString Code(QChar C) {
    return ABC_EscapeChar(C, false, true, false);
}

// Which braces of S have a partner: a "{" and the "}" that closes it, nesting counted.
std::vector<bool> MatchedBraces(const QString &S) {
    std::vector<bool> matched(S.size(), false);
    // Positions of the "{" still waiting for a partner; a "}" takes the latest. In "a{b{c}" the
    // braces at 3 and 5 pair up and the one at 1 stays unmatched.
    std::vector<qsizetype> open;
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (S[i] == u'{') {
            open.push_back(i);
        } else if (S[i] == u'}' && !open.empty()) {
            matched[open.back()] = true;
            matched[i] = true;
            open.pop_back();
        }
    }
    return matched;
}

// A bare comma inside a value would be taken for a separator and shift the values after it, which
// is why attached texts are coded or put in braces before they come here.
QString JoinValues(const QStringList &Values) {
    return Values.join(QStringLiteral(", "));
}

// For lists in which the transform keeps its place even at its default. The items of an extended
// sign ask for the other form and drop the transform when that is empty.
QString TransformText(const TrecVek4SymbolTransform2 &T) {
    return T.ToABCText(true);
}

// The one element of a text, when it has exactly one.
bool SingleElement(const TrecVek4SymbolAttachText &R, TRecVek4TextElement &Element) {
    const TVek4TextElementArray &e = R.Elements();
    // With no element or several, Element is left as the caller had it.
    if (e.size() != 1) return false;
    Element = e.front();
    return true;
}

// Keyword is the word used in the score text and is read as Latin-1, while Glyph is read as UTF-8
// and may hold Chinese names. Offsets and scales are the defaults handed out by
// AttachOften_DefaultOffsetCoef and AttachOften_DefaultTransform.
struct TOftenEntry {
    const char *Keyword;
    const char *Glyph;
    float OffsetX, OffsetY, ScaleX, ScaleY;
};

// Indexed by TVek4AttachmentsGroupItemType_Often.
const TOftenEntry kOften[AttachOften_Count] = {
    {"HuanQi", "换气", -1.0f, -0.8f, 1, 1},
    {"Repeat-DC", "反复-DC", 0, 1.8f, 1, 1},
    {"Repeat-DS", "反复-DS", 0, 1.8f, 1, 1},
    {"Repeat-Fine", "反复-Fine", 0, 1.8f, 1, 1},
    {"Repeat-Coda", "反复-Coda", 0, -2.0f, 1, 1},
    {"Repeat-Segno", "反复-Segno", 0, -2.0f, 1, 1},
    {"Force-ppp", "力度-ppp", 0, -1.7f, 1, 1},
    {"Force-pp", "力度-pp", 0, -1.7f, 1, 1},
    {"Force-p", "力度-p", 0, -1.7f, 1, 1},
    {"Force-mp", "力度-mp", 0, -1.7f, 1, 1},
    {"Force-mf", "力度-mf", 0, -1.7f, 1, 1},
    {"Force-f", "力度-f", 0, -1.7f, 1, 1},
    {"Force-ff", "力度-ff", 0, -1.7f, 1, 1},
    {"Force-fff", "力度-fff", 0, -1.7f, 1, 1},
    {"DunYin", "DunYin", 0, -1.7f, 1, 1},
    {"ZhongYin", "ZhongYin", 0, -1.7f, 1, 1},
    {"BaoChiYin", "BaoChiYin", 0, -1.7f, 1, 1},
    {"RenYiYanChang", "YanYin", 0, -1.7f, 1, 1},
    {"BoYin", "BoYin", 0, -1.7f, 1, 1},
    {"BoYin-down", "BoYin-Down", 0, -1.7f, 1, 1},
    {"ChanYin", "ChanYin", 0, -1.7f, 1, 1},
    {"YuanKuoHao-Left", "左圆括号", -1.0f, 0.2f, 1.3f, 1},
    {"YuanKuoHao-Right", "右圆括号", 1.0f, 0.2f, 1.3f, 1},
    {"GlideUp-Arc", "上滑音(箭头)", -0.9f, -0.3f, 1.2f, 1},
    {"GlideDown-Arc", "下滑音(箭头)", 0.9f, -0.3f, 1.2f, 1},
    {"GlideUp-Wave", "上滑音(波浪线)", 1.0f, -0.4f, 1, 1},
    {"GlideDown-Wave", "下滑音(波浪线)", 1.0f, -0.4f, 1, 1},
    {"FineUp", "微升", -0.9f, 0, 1, 1},
    {"FineDown", "微降", -0.9f, 0, 1, 1},
    {"ZhenYin", "ZhenYin", 0.8f, 0, 1, 1},
    {"WaveVert", "Wave_Vert", -0.8f, -1.0f, 1, 1},
    {"LineVert", "Line_Vert", -1.0f, -1.0f, 1, 1},
    {"WaveHorz", "Wave_Horz", -0.5f, -2.0f, 1, 1},
    {"LineHorz", "Line_Horz", -0.5f, -2.0f, 1, 1},
    {"Ring", "ring", 0, -2.0f, 1, 1},
    {"Circle", "Circle", 0, -2.0f, 1, 1},
    {"rit", "rit.", 0, -2.0f, 1, 1},
    {"DS1", "重复-DS1", 0, 1.8f, 1, 1},
    {"DS2", "重复-DS2", 0, 1.8f, 1, 1},
    {"Segno1", "重复-Segno1", 0, -2.0f, 1, 1},
    {"Segno2", "重复-Segno2", 0, -2.0f, 1, 1},
    {"DS3", "重复-DS3", 0, 1.8f, 1, 1},
    {"DS12", "重复-DS12", 0, 1.8f, 1, 1},
    {"DS13", "重复-DS13", 0, 1.8f, 1, 1},
    {"DS23", "重复-DS23", 0, 1.8f, 1, 1},
    {"Segno3", "重复-Segno3", 0, -2.0f, 1, 1},
    {"Segno12", "重复-Segno12", 0, -2.0f, 1, 1},
    {"Segno13", "重复-Segno13", 0, -2.0f, 1, 1},
    {"Segno23", "重复-Segno23", 0, -2.0f, 1, 1},
};

// A type outside the table falls back to the first entry, so the reference is valid for whatever
// number was cast to the type.
const TOftenEntry &OftenEntry(TVek4AttachmentsGroupItemType_Often T) {
    return kOften[T < AttachOften_Count ? T : 0];
}

} // namespace

// Asks the options anew on each call. The records store the result, so a later change of the
// option does not reach a colour already stored.
uint32_t Attachment_DefaultForeColor() {
    return ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

// Writes a score text so that it reads back as one value of a comma list. Braced items stay
// readable, because commas inside a matched pair are left alone: in "a,{rct:1,2}" the first comma
// is coded and the second is not.
QString ABC_AttachValueText(const QString &AText_ABC) {
    if (AText_ABC.isEmpty()) return QString();
    // Worked out beforehand, since whether a "{" has a partner depends on characters further on.
    const std::vector<bool> matched = MatchedBraces(AText_ABC);
    const qsizetype n = AText_ABC.size();
    qsizetype first = 0, last = n - 1;
    // In "  a " both indexes end at 2, which makes 0, 1 and 3 edges. In a text of blanks alone
    // first runs to n, so the whole text counts as edge.
    while (first < n && ABC_IsSpaceChar(AText_ABC[first]))
        ++first;
    while (last >= first && ABC_IsSpaceChar(AText_ABC[last]))
        --last;
    QString r;
    r.reserve(n);
    int32_t depth = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = AText_ABC[i];
        const char16_t u = c.unicode();
        const bool edge = i < first || i > last;
        bool code = false;
        if (u == u'{') {
            // Matched braces alone move the depth, so it cannot drop below 0. An unmatched "{" is
            // coded, as otherwise the commas after it would seem to lie inside a group.
            if (matched[i])
                ++depth;
            else
                code = true;
        } else if (u == u'}') {
            if (matched[i]) --depth;
        } else if (u == u',') {
            // At depth 0 a comma would end the value; deeper ones belong to a braced item.
            code = depth == 0;
        } else if (u == u'\r' || u == u'\n') {
            // A raw line break would spread the value over two lines.
            code = true;
        } else if (u == u'*') {
            // "/*" and "*/" would open or close a comment of the document.
            code = (i > 0 && AText_ABC[i - 1] == u'/') || (i + 1 < n && AText_ABC[i + 1] == u'/');
        }
        // A blank at an end would be trimmed away with the value's own blanks.
        if (edge)
            r += u == u' ' ? QStringLiteral("\\s") : Code(c);
        else
            r += code ? Code(c) : QString(c);
    }
    return r;
}

// For values that the caller puts in braces, such as the voice and lyrics of a temporary voice.
// The braces shield the commas, so unmatched braces are the ones to code, since they would end the
// value early or late. Line breaks turn into spaces rather than codes, and CR LF gives two of
// them.
QString ABC_AttachBracedValueText(const QString &AText) {
    const std::vector<bool> matched = MatchedBraces(AText);
    QString r;
    r.reserve(AText.size());
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText[i];
        if ((c == u'{' || c == u'}') && !matched[i])
            r += Code(c);
        else if (c == u'\r' || c == u'\n')
            r += u' ';
        else
            r += c;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Attached text

void TrecVek4SymbolAttachText::SetToDefault() {
    NoteStyleIndex.SetToDefault();
    FontUsage = fuAttachText1;
    // The cached elements need no clearing here, because Elements compares the cached text with
    // Text_ABC before it uses them.
    Text_ABC.clear();
    Transform.SetToDefault();
    Ocupy = 0;
    Color = Attachment_DefaultForeColor();
    bAutoColor = true;
    bHide = false;
}

// Takes the text as a user types it. Text_ABC holds score text, so the real text must be escaped
// first; text that is score text already goes through SetABCText instead.
void TrecVek4SymbolAttachText::SetABCTextFromRealText(const QString &ARealText) {
    SetABCText(ABC_EscapeUserText(ARealText, false));
}

void TrecVek4SymbolAttachText::InitializeToNormalText(const QString &AText, TVek4FontUsage AFontUsage,
                                                      TVek4AttachmentsOcupyTypes AOcupy) {
    // The defaults have to come first: they reset FontUsage and Ocupy, which would otherwise lose
    // the values from the arguments.
    SetToDefault();
    SetABCTextFromRealText(AText);
    FontUsage = AFontUsage;
    Ocupy = AOcupy;
}

void TrecVek4SymbolAttachText::InitializeToBarNumber(int32_t intBarNumber, int32_t AFrameType,
                                                     TVek4AttachmentsOcupyTypes AOcupy) {
    SetToDefault();
    SetABCText(TextElement_GetABCText_BarNumber(intBarNumber, AFrameType, 2));
    Ocupy = AOcupy;
}

// The pitches follow each other without a separator inside one "{hyy:...}" item; an empty list
// gives "{hyy:}".
void TrecVek4SymbolAttachText::InitializeToRightGrace(const TVek4Pitches &APitches,
                                                      TVek4AttachmentsOcupyTypes AOcupy) {
    SetToDefault();
    QString pitches;
    for (const TrecVek4Pitch &p : APitches)
        pitches += p.ToABCText();
    SetABCText(QStringLiteral("{hyy:") + pitches + u'}');
    Ocupy = AOcupy;
}

// Lengths keep one decimal in the score text, so 12.34 with style 1 is stored as "{arc:12.3,1}"
// and the finer part is lost.
void TrecVek4SymbolAttachText::SetABCTextToArc(float ALength, int32_t AStyle) {
    SetABCText(QStringLiteral("{arc:") + FloatToFixedText(ALength, 1) + u',' + QString::number(AStyle) +
               u'}');
}

void TrecVek4SymbolAttachText::SetABCTextToGeneralLine(TVek4GeneralLineType AType, bool bVert, float ALength,
                                                       const QString &AText, TVek4FangZiTextPos ATextPos,
                                                       bool AbFangZiIsDown) {
    SetABCText(TextElement_GetABCText_GeneralLine(AType, bVert, ALength, AText, ATextPos, AbFangZiIsDown));
}

// AText goes into the item as given, so it must already be score text that fits inside the braces.
void TrecVek4SymbolAttachText::SetABCTextToInsideMeasure(int32_t AType, float ALength, const QString &AText) {
    SetABCText(QStringLiteral("{ims:") + QString::number(AType) + u',' + FloatToFixedText(ALength, 1) + u',' +
               AText + u'}');
}

// Width comes before height, then dashed, then filled. IsRectangle hands the values back in the
// same order, so writer and reader must change together.
void TrecVek4SymbolAttachText::SetABCTextToRectangle(const QSizeF &ASize, bool AbDashed, bool AbFilled) {
    SetABCText(QStringLiteral("{rct:") + FloatToFixedText(ASize.width(), 1) + u',' +
               FloatToFixedText(ASize.height(), 1) + u',' + DataToText_Boolean(AbDashed) + u',' +
               DataToText_Boolean(AbFilled) + u'}');
}

void TrecVek4SymbolAttachText::SetABCTextToScatterText(float ALength, const QStringList &AStrings) {
    SetABCText(TextElement_GetABCText_ScatterText(ALength, AStrings));
}

void TrecVek4SymbolAttachText::SetABCTextToSolidLine(bool bVert, float ALength) {
    SetABCText((bVert ? QStringLiteral("{slv:") : QStringLiteral("{slh:")) + FloatToFixedText(ALength, 1) +
               u'}');
}

void TrecVek4SymbolAttachText::SetABCTextToWaveLine(bool bVert, float ALength, int32_t AType) {
    SetABCText((bVert ? QStringLiteral("{wlv:") : QStringLiteral("{wlh:")) + FloatToFixedText(ALength, 1) +
               u',' + QString::number(AType) + u'}');
}

// The same text that SetABCTextToSolidLine stores for a vertical line, without touching the
// record; the two must stay in step.
QString TrecVek4SymbolAttachText::GetABCTextOfVertLine(float ALength) {
    return QStringLiteral("{slv:") + FloatToFixedText(ALength, 1) + u'}';
}

// Returns a copy, which outlives a change of the text, unlike the reference from Elements.
TVek4TextElementArray TrecVek4SymbolAttachText::GetElementArray() const {
    return Elements();
}

// Parses Text_ABC on first use and again when it differs from the text last parsed. Comparing the
// text catches direct writes to Text_ABC as well as those through the setters. The reference lasts
// until a call that finds the text changed, because that call replaces the array. Although const,
// the method writes the cache, so two threads must not query one record at the same time.
const TVek4TextElementArray &TrecVek4SymbolAttachText::Elements() const {
    TElementsCache &C = FElementsCache;
    if (!C.Elements || C.Text != Text_ABC) {
        C.Elements = std::make_shared<const TVek4TextElementArray>(ABC_Text_GetElementArray(Text_ABC));
        C.Text = Text_ABC;
    }
    return *C.Elements;
}

// A text without elements counts as normal text too.
bool TrecVek4SymbolAttachText::IsNormalTextOnly() const {
    const TVek4TextElementArray &e = Elements();
    return std::all_of(e.begin(), e.end(), [](const TRecVek4TextElement &x) {
        return x.aType == stetInvalid || x.aType == stetNormalText;
    });
}

// This query and the shape queries below want the whole text to be one element. Since a run of
// white space is an element of its own, "{arc:10.0,1}" followed by a blank is no longer an arc.
bool TrecVek4SymbolAttachText::IsNormalText(QString &ARealText) const {
    TRecVek4TextElement e;
    return SingleElement(*this, e) && e.IsNormalText(ARealText);
}

bool TrecVek4SymbolAttachText::IsArc(float &ALength, int32_t &AStyle) const {
    TRecVek4TextElement e;
    return SingleElement(*this, e) && e.IsArc(ALength, AStyle);
}

bool TrecVek4SymbolAttachText::IsRectangle(QSizeF &ASize, bool &AbDashed, bool &AbSolid) const {
    TRecVek4TextElement e;
    return SingleElement(*this, e) && e.IsRectangle(ASize, AbDashed, AbSolid);
}

bool TrecVek4SymbolAttachText::IsEllipse(QSizeF &ASize, bool &AbDashed, bool &AbSolid) const {
    TRecVek4TextElement e;
    return SingleElement(*this, e) && e.IsEllipse(ASize, AbDashed, AbSolid);
}

bool TrecVek4SymbolAttachText::IsInsideMeasureSymbol(int32_t &aType, float &aLength, QString &aText) const {
    TRecVek4TextElement e;
    return SingleElement(*this, e) && e.IsInsideMeasure(aType, aLength, aText);
}

bool TrecVek4SymbolAttachText::IsLinesAndCurves(TrecLinesAndCurvesData &Data) const {
    TRecVek4TextElement e;
    // Reset before the element is looked for, so that Data is defined even when the text has no
    // element or several.
    Data.SetToDefault();
    return SingleElement(*this, e) && e.IsLinesAndCurves(Data);
}

bool TrecVek4SymbolAttachText::IsScatterText(float &ALength, QStringList &AStrings) const {
    TRecVek4TextElement e;
    ALength = 0;
    AStrings.clear();
    return SingleElement(*this, e) && e.IsScatterText(ALength, AStrings);
}

// Tells whether the text is a shape drawn as an outline. A filled shape returns false, yet
// AbDashed then already holds the flag of that shape, so callers should use the outputs after a
// true result.
bool TrecVek4SymbolAttachText::IsStroke(float &AStrokeWidth, bool &AbDashed) const {
    // The stroke width does not depend on the shape; it is derived from the coefficient 0.1 before
    // the shape is known.
    AStrokeWidth = DigitCoefToWidth(0.1f);
    AbDashed = false;
    QSizeF size;
    bool dashed = false, filled = false;
    if (IsRectangle(size, dashed, filled) || IsEllipse(size, dashed, filled)) {
        AbDashed = dashed;
        return !filled;
    }
    TrecLinesAndCurvesData data;
    // Tried after rectangle and ellipse have failed; the order cannot change the result, as one
    // element has one kind.
    if (IsLinesAndCurves(data)) {
        AbDashed = data.bDashed;
        return !data.bFill;
    }
    return false;
}

// The first item with a valid key wins. Items whose key is not valid, such as those with meters
// alone, are passed over, and AKey stays invalid when none fits.
bool TrecVek4SymbolAttachText::IsKeyChange(TrecVek4KeySignature &AKey) const {
    AKey.SetToInvalid();
    for (const TRecVek4TextElement &e : Elements())
        if (e.aType == stetKeyAndMeters && e.KeyAndMeters.Key.IsValid()) {
            AKey = e.KeyAndMeters.Key;
            return true;
        }
    return false;
}

// The font usage decides: the same words in another font usage are no part name, and sPartName is
// then empty.
bool TrecVek4SymbolAttachText::IsPartName(QString &sPartName) const {
    sPartName.clear();
    return FontUsage == fuPartName && IsNormalText(sPartName);
}

bool TrecVek4SymbolAttachText::IsTempo(int32_t &ATempo, TVek4TempoIsType &ATempoIsType) const {
    const TVek4TextElementArray &e = Elements();
    // Looks at the first two elements, so one element, such as a word, may stand before the tempo.
    // A tempo in third place is not found.
    for (size_t i = 0; i < e.size() && i < 2; ++i)
        if (e[i].IsTempo(ATempo, ATempoIsType)) return true;
    return false;
}

bool TrecVek4SymbolAttachText::IsExtraTranspose(int32_t &AExtraTranspose) const {
    // The result on failure; it lies outside the accepted range of -24 to 24, so it cannot be
    // mistaken for a value.
    AExtraTranspose = 999;
    QString text;
    if (!IsNormalText(text) || !text.startsWith(QStringLiteral("O:"))) return false;
    int32_t value = 0, last = -1;
    // The number must reach the end of the text. For "O:12" the range starts at 2 with length 2
    // and last must be 3; "O:12x" is refused because reading stops one character early.
    if (!ABC_ParseInteger(text, TKtRange::Create(2, Len(text) - 2), value, last) || last != Len(text) - 1 ||
        value < -24 || value > 24)
        return false;
    AExtraTranspose = value;
    return true;
}

// Values are told apart by position, so they are written even at their defaults, and changing
// their order changes the format. NoteStyleIndex is not part of the list.
QString TrecVek4SymbolAttachText::ToABCText() const {
    return JoinValues({DataToText_FontUsage(FontUsage), ABC_AttachValueText(Text_ABC),
                       TransformText(Transform), DataToText_Directions(Ocupy), DataToText_Color(Color),
                       DataToText_Boolean(bAutoColor), DataToText_Boolean(bHide)});
}

// ---------------------------------------------------------------------------------------------------
// Volta and line brackets

const QStringList &AttachFangZi_KindWords() {
    // ToABCText picks from this list by index, so the order is part of the format.
    static const QStringList words = {"Full",       "Left", "Right",   "RepeatNoCount",
                                      "DashedLine", "Line", "WaveLine"};
    return words;
}

void TrecVek4SymbolAttachFangZi::SetToDefault(TVek4AttachFangZiType AFangZiType,
                                              TVek4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign) {
    *this = TrecVek4SymbolAttachFangZi();
    FangZiType = AFangZiType;
    ContinueStyle = AContinueStyle;
    bAutoAlign = AbAutoAlign;
}

QString TrecVek4SymbolAttachFangZi::ToABCText() const {
    const QStringList &words = AttachFangZi_KindWords();
    // Two numberings share the list. A volta bracket uses its continue style as the index, the
    // other kinds use their type plus 2: type 1 gives entry 3, "RepeatNoCount", and type 2 gives
    // "DashedLine". An index outside the list gives an empty word.
    const QString kind = FangZiType == afztFangZi ? words.value(ContinueStyle) : words.value(FangZiType + 2);
    return JoinValues({kind, FloatToFixedText(Length, 2), ABC_AttachValueText(Text_ABC),
                       DataToText_Boolean(bOcupy), DataToText_Boolean(bAutoAlign)});
}

// ---------------------------------------------------------------------------------------------------
// Attached arc

void TrecVek4SymbolAttachArc::Initialize(TVek4LineSymbolContinueStyle AContinueStyle, float ALength,
                                         TVek4SymbolArcShape AShape, int32_t ATupletNumber, bool AbOcupy,
                                         TVek4ArcArrowStyle AArrowStyle, bool AbAutoAlign) {
    // Shape and TupletNumber are taken over before the length is looked at, because the branch for
    // partial arcs may replace them.
    NoteStyleIndex.SetToDefault();
    Shape = AShape;
    TupletNumber = ATupletNumber;
    ContinueStyle = AContinueStyle;
    if (AContinueStyle == lscsFull) {
        Length_Full = ALength;
        Length_LeftOrRight = 0;
    } else {
        // A left or right part is taken as half of a full arc: a length of 10 gives 10 for the
        // part and 20 for the full length. A full arc of 10 keeps 10 and sets the part to 0.
        Length_LeftOrRight = ALength;
        Length_Full = 2 * ALength;
        // The ellipse shapes are for full arcs; a part takes the flat shape with the same fill or
        // stroke, and carries no tuplet number.
        if (Shape == assEllipseFill) Shape = assFlatFill;
        if (Shape == assEllipseStroke) Shape = assFlatStroke;
        TupletNumber = 0;
    }
    bOcupy = AbOcupy;
    ArrowStyle = AArrowStyle;
    bAutoAlign = AbAutoAlign;
}

void TrecVek4SymbolAttachArc::SetToDefault(TVek4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign) {
    Initialize(AContinueStyle, 10.0f, assEllipseFill, 0, false, aasNone, true);
    // The document's default shape replaces the one passed to Initialize, so this must come after
    // that call, as must the auto-align flag.
    Shape = DocOptions().Param_Arc.DefaultShape;
    bAutoAlign = AbAutoAlign;
}

// Keeps both lengths in step with the current continue style. A new length of 8 gives 8 and 8 on a
// full arc, but 8 for the part and 16 for the full length on a partial one.
void TrecVek4SymbolAttachArc::SetLength(float NewLength) {
    if (IsFull()) {
        Length_Full = NewLength;
        Length_LeftOrRight = NewLength;
    } else {
        Length_LeftOrRight = NewLength;
        Length_Full = 2 * NewLength;
    }
}

// Shape and arrow style are written as plain numbers, so renumbering their enumerations would
// change the meaning of texts already saved.
QString TrecVek4SymbolAttachArc::ToABCText() const {
    return JoinValues({DataToText_ContinueStyle(ContinueStyle), QString::number(Shape),
                       FloatToFixedText(Length_Full, 2), FloatToFixedText(Length_LeftOrRight, 2),
                       QString::number(TupletNumber), DataToText_Boolean(bOcupy), QString::number(ArrowStyle),
                       DataToText_Boolean(bAutoAlign)});
}

// ---------------------------------------------------------------------------------------------------
// Hairpins

void TrecVek4SymbolAttachDynamic::Initialize(float ALength, bool AbJianRuo, bool AbPartial, bool AbOcupy) {
    NoteStyleIndex.SetToDefault();
    Length = ALength;
    bJianRuo = AbJianRuo;
    bPartial = AbPartial;
    bOcupy = AbOcupy;
    Color = Attachment_DefaultForeColor();
    bAutoColor = true;
}

QString TrecVek4SymbolAttachDynamic::ToABCText() const {
    return JoinValues({FloatToFixedText(Length, 2), DataToText_Boolean(bJianRuo),
                       DataToText_Boolean(bPartial), DataToText_Boolean(bOcupy), DataToText_Color(Color),
                       DataToText_Boolean(bAutoColor)});
}

// ---------------------------------------------------------------------------------------------------
// Often-used marks

const QStringList &AttachOften_Keywords() {
    // Built once from kOften, so the index of a keyword is the item type; the glyph names below
    // follow the same order.
    static const QStringList words = [] {
        QStringList r;
        for (const TOftenEntry &e : kOften)
            r << QString::fromLatin1(e.Keyword);
        return r;
    }();
    return words;
}

const QStringList &AttachOften_GlyphShortNames() {
    static const QStringList names = [] {
        QStringList r;
        for (const TOftenEntry &e : kOften)
            r << QString::fromUtf8(e.Glyph);
        return r;
    }();
    return names;
}

QPointF AttachOften_DefaultOffsetCoef(TVek4AttachmentsGroupItemType_Often AItemType) {
    const TOftenEntry &e = OftenEntry(AItemType);
    return {e.OffsetX, e.OffsetY};
}

// Takes the scales from the table, without mirroring, italics or rotation: "YuanKuoHao-Left" is
// widened to 1.3 and keeps height 1.
TrecVek4SymbolTransform2 AttachOften_DefaultTransform(TVek4AttachmentsGroupItemType_Often AItemType) {
    TrecVek4SymbolTransform2 t;
    const TOftenEntry &e = OftenEntry(AItemType);
    t.Initialize(e.ScaleX, e.ScaleY, false, false, rtNone, 0);
    return t;
}

void TrecVek4SymbolAttachOften::Initialize(TVek4AttachmentsGroupItemType_Often AItemType) {
    NoteStyleIndex.SetToDefault();
    ItemType = AItemType;
    // The record takes over the scale alone. The default offset of the mark is not stored here and
    // has to be asked for with AttachOften_DefaultOffsetCoef.
    Transform = AttachOften_DefaultTransform(AItemType);
    Ocupy = 0;
    Color = Attachment_DefaultForeColor();
    bAutoColor = true;
}

// bVert is meaningful when the result is true; for other marks it is simply false.
bool TrecVek4SymbolAttachOften::IsLineSymbol(bool &bVert) const {
    bVert = ItemType == agitoLineVert;
    return ItemType == agitoLineVert || ItemType == agitoLineHorz;
}

QString TrecVek4SymbolAttachOften::ToABCText() const {
    // A type outside the table writes an empty keyword here, while the table lookups for offset
    // and scale fall back to the first entry.
    return JoinValues({AttachOften_Keywords().value(ItemType), TransformText(Transform),
                       DataToText_Directions(Ocupy), DataToText_Color(Color),
                       DataToText_Boolean(bAutoColor)});
}

// ---------------------------------------------------------------------------------------------------
// Extended signs

void TrecVek4AttachExtendDataItem::Initialize(const QString &AText_ABC, const QPointF &APos,
                                              const TrecVek4SymbolTransform2 &ATransform) {
    Text_ABC = AText_ABC;
    Pos = APos;
    Transform = ATransform;
}

// Counts UTF-16 units after decoding, so an escape code for one character passes, while a
// character stored as a surrogate pair has size 2 and does not. AUnicode is 0 on failure.
bool TrecVek4AttachExtendDataItem::IsSingleChar(char16_t &AUnicode) const {
    const QString decoded = ABC_UnescapeText(Text_ABC);
    AUnicode = decoded.size() == 1 ? decoded[0].unicode() : 0;
    return decoded.size() == 1;
}

QString TrecVek4AttachExtendDataItem::ToABCText(bool bWithDaKuoHao) const {
    // The position is written when either coordinate differs from 0, and then both are, because
    // the reader expects a pair of numbers in front of the text.
    const QString p = Pos.x() != 0 || Pos.y() != 0
                          ? FloatToFixedText(Pos.x(), 2) + QStringLiteral(", ") + FloatToFixedText(Pos.y(), 2)
                          : QString();
    const QString t = Transform.ToABCText(false);
    QStringList parts;
    if (!p.isEmpty()) parts << p;
    parts << Text_ABC;
    if (!t.isEmpty()) parts << t;
    const QString r = JoinValues(parts);
    return bWithDaKuoHao ? u'{' + r + u'}' : r;
}

void TrecVek4AttachExtendData::AddItem(const TrecVek4AttachExtendDataItem &AItem) {
    // Invalid items are dropped silently, so the list can stay empty after a call.
    if (!AItem.IsInvalid()) Items.push_back(AItem);
}

// Position and transform of the item are not looked at: a shifted or scaled character is still a
// single one.
bool TrecVek4AttachExtendData::IsSingleChar(char16_t &AUnicode) const {
    AUnicode = 0;
    return Items.size() == 1 && Items.front().IsSingleChar(AUnicode);
}

bool TrecVek4AttachExtendData::IsBrace_ZhiKuoHao() const {
    char16_t c = 0;
    return IsSingleChar(c) && c == CoreFontText_SquareBracket;
}

QString TrecVek4AttachExtendData::ToABCText(bool bWithDaKuoHao) const {
    // The items get their own braces whatever the flag says, which keeps the commas inside an item
    // apart from those between items.
    QStringList parts;
    for (const TrecVek4AttachExtendDataItem &item : Items)
        parts << item.ToABCText(true);
    const QString r = JoinValues(parts);
    return bWithDaKuoHao ? u'{' + r + u'}' : r;
}

// Reads the text of an item with an optional position before it and up to five optional values
// after it. Item is filled at the very end, so a failed call leaves it at its default and LastPos
// at -1.
bool ABC_AttachExtendDataItem_Parse(const QString &Text, const TKtRange &Range,
                                    TrecVek4AttachExtendDataItem &Item, int32_t &LastPos) {
    Item.SetToDefault();
    LastPos = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    const TKtRangeArray v = ABC_SplitRangeByChar(Text, Range, u',', true, true);
    if (v.empty() || !v[0].IsNonEmpty()) return false;
    TrecVek4AttachExtendDataItem r;
    size_t next = 0;
    float x = 0, y = 0;
    int32_t last = -1;
    // A number in first place means a position, and then a second number and a text must follow.
    // "1.5,2,A" puts A at (1.5, 2). A lone "5" fails, while "0,0,5" reads 5 as the text.
    if (ABC_ParseFloat(Text, v[0], x, false, last)) {
        if (v.size() < 3 || !v[1].IsNonEmpty() || !ABC_ParseFloat(Text, v[1], y, false, last) ||
            !v[2].IsNonEmpty())
            return false;
        r.Pos = QPointF(x, y);
        next = 2;
    }
    r.Text_ABC = ABC_GetRangeText(Text, v[next]);
    LastPos = v[next].GetEndIndex();
    // The optional values are horizontal scale, vertical scale, mirror, italic and rotation, in
    // that order. The first one that is empty or unreadable ends the reading without failing the
    // item: in "A,1.5,x" the horizontal scale is 1.5, the rest stays at its default and LastPos is
    // the end of "1.5". A caller that needs the whole range read must check LastPos.
    for (size_t i = next + 1, k = 0; i < v.size() && k < 5; ++i, ++k) {
        if (!v[i].IsNonEmpty()) break;
        bool read = false;
        if (k < 2) {
            float s = 0;
            read = ABC_ParseFloat(Text, v[i], s, false, last);
            if (read) (k == 0 ? r.Transform.Sx : r.Transform.Sy) = s;
        } else if (k < 4) {
            bool b = false;
            read = ABC_ParseBoolean(Text, v[i], b, true, last);
            if (read) (k == 2 ? r.Transform.bMirror : r.Transform.bItalic) = b;
        } else {
            read = ABC_ParseRotate(Text, v[i], r.Transform.Rotate, last);
        }
        if (!read) break;
        LastPos = v[i].GetEndIndex();
    }
    Item = r;
    return true;
}

bool ABC_AttachExtendData_Parse(const QString &Text, const TKtRange &Range, TrecVek4AttachExtendData &Value,
                                int32_t &LastPos) {
    Value.SetToDefault();
    LastPos = -1;
    TKtRange inner;
    int32_t close = -1;
    // The brace must be the very first character of the range. Text after the closing brace is not
    // an error; LastPos points at that brace so the caller can see what is left.
    if (!ABC_RangeIsValid(Text, Range) || Text[Range.StartIndex] != u'{' ||
        !ABC_GetEnclosedRange(Text, Range, QStringLiteral("{"), QStringLiteral("}"), inner, close) ||
        !inner.IsNonEmpty())
        return false;
    TrecVek4AttachExtendData data;
    // An item with a position needs its own braces. "{{1,2,A},{B}}" gives two items, but "{1,2,A}"
    // is split into three pieces and fails at the first, a number with no text. One bad piece
    // fails the whole sign.
    for (const TKtRange &piece : ABC_SplitRangeByChar(Text, inner, u',', true, true)) {
        TrecVek4AttachExtendDataItem item;
        int32_t last = -1;
        if (!piece.IsNonEmpty() ||
            !ABC_AttachExtendDataItem_Parse(Text, ABC_RangeRemoveEnclosingBraces(Text, piece), item, last))
            return false;
        data.AddItem(item);
    }
    // Pieces may read and still be dropped by AddItem as invalid, so an empty result is checked
    // again here.
    if (data.IsEmtpy()) return false;
    Value = data;
    LastPos = close;
    return true;
}

void TrecVek4SymbolAttachExtend::SetToDefault() {
    NoteStyleIndex.SetToDefault();
    Text_ABC.clear();
    Transform.SetToDefault();
    Ocupy = 0;
    Color = Attachment_DefaultForeColor();
    bAutoColor = true;
}

void TrecVek4SymbolAttachExtend::Initialize(const QString &AText_ABC, float AScaleX, float AScaleY,
                                            TVek4AttachmentsOcupyTypes AOcupy, bool AbMirror, bool AbItalic,
                                            TVek4RotateType ARotateType) {
    // Resets the colour and the remaining fields first; the occupied directions and the transform
    // are set afterwards, or they would be lost.
    SetToDefault();
    SetABCTextFromEscapedText(AText_ABC);
    Ocupy = AOcupy;
    Transform.Initialize(AScaleX, AScaleY, AbMirror, AbItalic, ARotateType, 0);
}

void TrecVek4SymbolAttachExtend::Initialize(char16_t AUnicode, float AScaleX, float AScaleY,
                                            TVek4AttachmentsOcupyTypes AOcupy) {
    // GetData accepts braced text alone, hence the braces. The character is escaped before it is
    // wrapped, so that it is not read as part of the syntax.
    Initialize(u'{' + ABC_EscapeText(QString(QChar(AUnicode)), true, true, false) + u'}', AScaleX, AScaleY,
               AOcupy, false, false, rtNone);
}

// Parses Text_ABC on each call, with no cache as in the attached text. A text that does not start
// with "{" gives false and leaves Value at its default.
bool TrecVek4SymbolAttachExtend::GetData(TrecVek4AttachExtendData &Value) const {
    int32_t last = -1;
    return ABC_AttachExtendData_Parse(Text_ABC, TKtRange::Create(0, Len(Text_ABC)), Value, last);
}

bool TrecVek4SymbolAttachExtend::IsSingleChar(char16_t &AUnicode) const {
    AUnicode = 0;
    TrecVek4AttachExtendData data;
    return GetData(data) && data.IsSingleChar(AUnicode);
}

bool TrecVek4SymbolAttachExtend::IsBrace_ZhiKuoHao() const {
    TrecVek4AttachExtendData data;
    return GetData(data) && data.IsBrace_ZhiKuoHao();
}

// The line character is reported as not vertical, whatever rotation the transform holds.
bool TrecVek4SymbolAttachExtend::IsLineSymbol(bool &bVert) const {
    bVert = false;
    char16_t c = 0;
    return IsSingleChar(c) && c == CoreFontText_Line;
}

QString TrecVek4SymbolAttachExtend::ToABCText() const {
    const QString text = ABC_AttachValueText(Text_ABC);
    // Short forms: the text alone when the transform is at its default too, otherwise text and
    // transform. Values can be left out from the end only, so a set direction or an own colour
    // brings the full list, including a default transform. With bAutoColor on, the stored colour
    // is not written in the short forms.
    if (Ocupy == 0 && bAutoColor) {
        if (Transform.IsDefault()) return text;
        return JoinValues({text, TransformText(Transform)});
    }
    return JoinValues({text, TransformText(Transform), DataToText_Directions(Ocupy), DataToText_Color(Color),
                       DataToText_Boolean(bAutoColor)});
}

// ---------------------------------------------------------------------------------------------------
// Temporary voices

void TrecVek4SymbolAttachBranch::SetToDefault() {
    FABCText_Voice.clear();
    NoteStyleIndex.SetToDefault();
    InitMeter.SetToDefault();
    InitBeatPos_8thCount = 0;
    ABCText_Lyrics.clear();
    Transform.SetToDefault();
    // A set of directions with one bit for each. A temporary voice starts with up and down taken,
    // unlike the other records here, which start with none.
    Ocupy = (1 << atotUp) | (1 << atotDown);
    bForceUseSubStyle = false;
    SubStyleToForceUse = nssNormal;
    FontUsageForLyric = fuLyric;
    Color = Attachment_DefaultForeColor();
    bAutoColor = true;
    bAutoAlign = false;
    AutoAlignInfo.SetToDefault();
}

void TrecVek4SymbolAttachBranch::Initialize(const QString &AABCText_Voice, const QString &AABCText_Lyrics,
                                            TVek4NoteSubStyle ANoteSubStyle, float AScale) {
    SetToDefault();
    AttachBranchRec_SetVoiceText(AABCText_Voice);
    SetABCText_Lyrics(AABCText_Lyrics);
    // The given style is forced even when it is nssNormal, which is not the same as the automatic
    // style; for that, call SetToAutoStyle afterwards.
    bForceUseSubStyle = true;
    SubStyleToForceUse = ANoteSubStyle;
    Transform.Initialize(AScale, AScale, false, false, rtNone, 0);
}

// Gives a usable meter when none is stored, without changing InitMeter, so ToABCText still writes
// the stored one.
TrecVek4Meter TrecVek4SymbolAttachBranch::GetInitMeter() const {
    if (InitMeter.IsValid()) return InitMeter;
    TrecVek4Meter m;
    m.SetToDefault();
    return m;
}

void TrecVek4SymbolAttachBranch::SetToAutoStyle() {
    bForceUseSubStyle = false;
    // Not in force while the flag is off, but reset because ToABCText writes it all the same.
    SubStyleToForceUse = nssNormal;
}

void TrecVek4SymbolAttachBranch::SetToZipStyle() {
    bForceUseSubStyle = true;
    SubStyleToForceUse = nssZip;
}

void TrecVek4SymbolAttachBranch::SetToSmallStyle() {
    bForceUseSubStyle = true;
    SubStyleToForceUse = nssSmallSize;
}

// Steps from automatic to zip to small size and back to automatic. A forced style that is neither
// zip nor small size also goes to automatic.
void TrecVek4SymbolAttachBranch::ToggleStyle() {
    if (GetAutoStyle())
        SetToZipStyle();
    else if (GetZipStyle())
        SetToSmallStyle();
    else
        SetToAutoStyle();
}

// Voice and lyrics are wrapped in braces, so their commas need no code and an empty one still
// keeps its place as "{}". AutoAlignInfo is not written.
QString TrecVek4SymbolAttachBranch::ToABCText() const {
    return JoinValues({DataToText_Boolean(bAutoAlign), QString::number(InitMeter.FenZi),
                       QString::number(InitMeter.FenMu), QString::number(InitBeatPos_8thCount),
                       u'{' + ABC_AttachBracedValueText(FABCText_Voice) + u'}',
                       u'{' + ABC_AttachBracedValueText(ABCText_Lyrics) + u'}', TransformText(Transform),
                       DataToText_Directions(Ocupy), DataToText_Boolean(bForceUseSubStyle),
                       DataToText_SubStyle(SubStyleToForceUse), DataToText_FontUsage(FontUsageForLyric),
                       DataToText_Color(Color), DataToText_Boolean(bAutoColor)});
}

// ---------------------------------------------------------------------------------------------------
// Braces

const QStringList &AttachBrace_StyleNames() {
    // ABC_AttachBraceStyle_Parse casts the index in this list to the style, and ToABCText looks
    // the name up by the style, so the order must follow the enumeration. The direction names
    // below are tied to theirs in the same way.
    static const QStringList names = {"ZhiKuoHao",       "HuaKuoHao",      "HuaKuoHao2",
                                      "HuaKuoHao3",      "ZhiKuoHao_Hide", "HuaKuoHao_Hide",
                                      "HuaKuoHao2_Hide", "HuaKuoHao3_Hide"};
    return names;
}

const QStringList &AttachBrace_DirectionNames() {
    static const QStringList names = {"Up", "Down", "Left", "Right"};
    return names;
}

// AStyle changes on success alone, so a caller may set its default before the call.
bool ABC_AttachBraceStyle_Parse(const QString &Text, const TKtRange &Range, TVek4AttachBraceStyle &AStyle,
                                int32_t &EndPos) {
    int32_t index = -1;
    if (!ABC_RangeIsValid(Text, Range) ||
        !ABC_RangeStartsWithOneOf(Text, Range, AttachBrace_StyleNames(), true, true, EndPos, index))
        return false;
    AStyle = static_cast<TVek4AttachBraceStyle>(index);
    return true;
}

bool ABC_AttachBraceDirection_Parse(const QString &Text, const TKtRange &Range,
                                    TVek4AttachBraceDirection &ADirection, int32_t &EndPos) {
    int32_t index = -1;
    if (!ABC_RangeIsValid(Text, Range) ||
        !ABC_RangeStartsWithOneOf(Text, Range, AttachBrace_DirectionNames(), true, true, EndPos, index))
        return false;
    ADirection = static_cast<TVek4AttachBraceDirection>(index);
    return true;
}

void TrecVek4SymbolAttachBrace::Initialize(float ALength, TVek4AttachBraceStyle AStyle,
                                           TVek4AttachBraceDirection ADirection, float AExtraLineLength) {
    SetToDefault();
    BracketLength = ALength;
    Style = AStyle;
    Direction = ADirection;
    Length_ExtraLine = AExtraLineLength;
}

// The stored extra length does not count for the plain HuaKuoHao styles. It is kept nevertheless
// and applies again once the style changes.
float TrecVek4SymbolAttachBrace::GetExtraLineLength() const {
    return BraceStyle_IsNotPlainHuaKuoHao(Style) ? Length_ExtraLine : 0;
}

QString TrecVek4SymbolAttachBrace::ToABCText() const {
    QStringList values = {AttachBrace_StyleNames().value(Style),
                          AttachBrace_DirectionNames().value(Direction), FloatToFixedText(BracketLength, 1),
                          DataToText_Directions(Ocupy)};
    // Left out when it is practically 0: 0.004 is dropped, 0.5 and -0.5 are written. It can be
    // missing because it is the last value. The stored length is used here, not
    // GetExtraLineLength, so it survives a style that ignores it.
    if (std::abs(Length_ExtraLine) >= 0.01f) values << FloatToFixedText(Length_ExtraLine, 6);
    return JoinValues(values);
}
