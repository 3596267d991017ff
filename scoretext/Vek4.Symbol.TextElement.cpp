/*
 * Holds one element of a text line and converts it to its written form. aType selects which group
 * of members counts: the Is... queries hand that group out when the kind matches, and ToABCText
 * writes it, mostly as a braced item with a short prefix. Plain texts are stored decoded and
 * escaped on writing, while scatter texts and line drawings are stored as their raw value lists
 * and parsed on request. The free functions at the end write single items without an element, and
 * the two _FromText functions read the layouts that their writing counterparts produce.
 */
#include "Vek4.Symbol.TextElement.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SymbolKeyAndMeters.h"

#include <cmath>

namespace {

// The limit counts UTF-16 units, and a longer text is cut without any notice to the caller.
QString Capped(const QString &S) {
    return S.size() > TextElement_MaxTextLength ? S.left(TextElement_MaxTextLength) : S;
}

// For characters that must not stand bare in the text; ordinary characters go through
// ABC_EscapeChar with other flags in EscapePlain.
QString Code(char16_t C) {
    return ABC_EscapeChar(QChar(C), false, true, false);
}

// A decoded text written so that it reads back as one run of plain text: what would end the run or
// start a braced item is escaped, and so is what a quoted voice text or a value list cannot hold.
QString EscapePlain(const QString &S) {
    QString r;
    r.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = S[i];
        const char16_t u = c.unicode();
        // "{" would start a braced item, "\" an escape, "," split a value list, a quote end a voice
        // text, and "/*" or "*/" open or close a comment of the document.
        const bool comment =
            (u == u'/' && ((i > 0 && S[i - 1] == u'*') || (i + 1 < n && S[i + 1] == u'*'))) ||
            (u == u'*' && (i == 0 || i == n - 1));
        if (u == u'{' || u == u'\\' || u == u',' || u == u'"' || comment)
            r += Code(u);
        else
            r += ABC_EscapeChar(c, true, false, false); // blanks and line breaks as "\s", "\t", "\r", "\n"
    }
    return r;
}

// The same for a text that stands inside a braced item, where a brace of its own would end the item.
QString EscapeInBraces(const QString &S) {
    // The closing brace is handled after EscapePlain; replaced earlier, its escape would itself be
    // escaped a second time.
    QString r = EscapePlain(S);
    r.replace(u'}', Code(u'}'));
    return r;
}

// Adds the braces and nothing else, so free text has to be escaped by the caller.
QString Braced(const QString &S) {
    return u'{' + S + u'}';
}

// The written pitches follow each other without a separator, in the order of the list.
QString Pitches(const TVek4Pitches &P) {
    QString r;
    for (const TrecVek4Pitch &p : P)
        r += p.ToABCText();
    return r;
}

// Equality is that of the written form, so order and duplicates count, and anything the pitch text
// does not show is ignored.
bool SamePitches(const TVek4Pitches &A, const TVek4Pitches &B) {
    return Pitches(A) == Pitches(B);
}

bool SameKeyAndMeters(const TrecVek4KeyAndMeters &A, const TrecVek4KeyAndMeters &B) {
    const TrecVek4KeySignature &a = A.Key, &b = B.Key;
    return a.MainKey == b.MainKey && a.Accidental == b.Accidental && a.bWithOneIs == b.bWithOneIs &&
           a.DigitWithinOneIs == b.DigitWithinOneIs && A.Meters == B.Meters;
}

} // namespace

// Clears the members of all kinds, not just those of the current one, because operator== compares
// them whatever aType is. A leftover from an earlier use would make two elements that write the
// same text unequal.
void TRecVek4TextElement::SetToInvalid() {
    aType = stetInvalid;
    WhiteSpaceCount = 0;
    Gap = 0;
    NormalText.clear();
    MultiLineRightAlignText.clear();
    KeyAndMeters.SetToInvalid();
    PureNote.SetToDefault();
    Tempo = 120;
    TempoIsType = tit4th;
    bGraceIsRight = false;
    bGraceIs8th = false;
    GracePitches.clear();
    ChordPitches.clear();
    ChordSubStyle = nssZip;
    BarNumber_Text.clear();
    BarNumber_FrameType = 0;
    Arc_Length = 0;
    Arc_Style = 0;
    WaveLine_bVert = false;
    WaveLine_Length = 10;
    WaveLine_AType = 0;
    SolidLine_bVert = false;
    SolidLine_Length = 0;
    GeneralLine_Type = gltSolidLine;
    GeneralLine_bVert = false;
    GeneralLine_Length = 0;
    GeneralLine_Text.clear();
    GeneralLine_TextPos = fztpStart;
    GeneralLine_bFangZiIsDown = false;
    Rectangle_Size = QSizeF(10, 5);
    Rectangle_bDashed = false;
    Rectangle_bFilled = false;
    Ellipse_Size = QSizeF(10, 8);
    Ellipse_bDashed = false;
    Ellipse_bFilled = false;
    InsideMeasure_type = 0;
    InsideMeasure_Length = 0;
    InsideMeasure_Text.clear();
    ChordName_Text.clear();
    NoteWithCircle_Text.clear();
    ScatterText.clear();
    LinesAndCurves_Str.clear();
}

// Takes decoded text; escaping happens in ToABCText. aType is not touched, so the caller has to
// set the kind as well.
void TRecVek4TextElement::SetNormalText(const QString &ARealText) {
    NormalText = Capped(ARealText);
}

void TRecVek4TextElement::SetMultiLineRightAlignText(const QString &ARealText) {
    MultiLineRightAlignText = Capped(ARealText);
}

// Converts the stored count of note values into quarter notes per minute. The factors follow the
// order of TVek4TempoIsType: 60 dotted quarters give 60 * 1.5 = 90, and 60 eighths give 30. An
// ordinal past the table counts as a quarter, and an element of another kind gives 0.
float TRecVek4TextElement::GetTempo_BPM() const {
    if (aType != stetTempo) return 0;
    static constexpr float Factors[] = {1.0f, 0.5f, 1.5f, 2.0f, 3.0f};
    return Tempo * (TempoIsType <= tit2thDot ? Factors[TempoIsType] : 1.0f);
}

bool TRecVek4TextElement::IsNormalText(QString &ARealText) const {
    // The output is cleared before the kind is tested, so a false never leaves the caller with old
    // text. The key, pure note and tempo queries reset theirs in the same way.
    ARealText.clear();
    if (aType != stetNormalText) return false;
    ARealText = NormalText;
    return true;
}

bool TRecVek4TextElement::IsKeyAndMeters(TrecVek4KeyAndMeters &AKeyAndMeters) const {
    AKeyAndMeters.SetToInvalid();
    if (aType != stetKeyAndMeters) return false;
    AKeyAndMeters = KeyAndMeters;
    return true;
}

bool TRecVek4TextElement::IsPureNote(TrecVek4MusicPureNote &APureNote) const {
    APureNote.SetToDefault();
    if (aType != stetPureNote) return false;
    APureNote = PureNote;
    return true;
}

// The number returned is already in quarter notes, while the unit is the one written. A caller
// that multiplied by the unit again, or wrote the pair back as a tempo item, would scale it twice:
// 60 dotted quarters come out as 90 with tit4thDot.
bool TRecVek4TextElement::IsTempo(int32_t &ATempo, TVek4TempoIsType &ATempoIsType) const {
    ATempo = 120;
    ATempoIsType = tit4th;
    if (aType != stetTempo) return false;
    ATempo = static_cast<int32_t>(std::nearbyint(GetTempo_BPM())); // the default mode rounds half to even
    ATempoIsType = TempoIsType;
    return true;
}

bool TRecVek4TextElement::IsChord(TVek4Pitches &AChordPitches, TVek4NoteSubStyle &ASubStyle) const {
    // From here on several queries leave their outputs untouched on false, so the caller must test
    // the result before using them.
    if (aType != stetChord) return false;
    AChordPitches = ChordPitches;
    ASubStyle = ChordSubStyle;
    return true;
}

bool TRecVek4TextElement::IsChord_SingleNote(TrecVek4Pitch &APitch, TVek4NoteSubStyle &ASubStyle) const {
    // A chord of two or more pitches is refused, and so is an empty one, which keeps front()
    // valid.
    if (aType != stetChord || ChordPitches.size() != 1) return false;
    APitch = ChordPitches.front();
    ASubStyle = ChordSubStyle;
    return true;
}

bool TRecVek4TextElement::IsBarNumber(QString &AText, int32_t &AFrameType) const {
    if (aType != stetBarNumber) return false;
    AText = BarNumber_Text;
    AFrameType = BarNumber_FrameType;
    return true;
}

bool TRecVek4TextElement::IsWaveLine(bool &AbVert, float &ALength, int32_t &AType) const {
    // Only the length is reset on a mismatch; the direction and the type keep the caller's values.
    ALength = 0;
    if (aType != stetWaveLine) return false;
    AbVert = WaveLine_bVert;
    ALength = WaveLine_Length;
    AType = WaveLine_AType;
    return true;
}

bool TRecVek4TextElement::IsSolidLine(bool &AbVert, float &ALength) const {
    if (aType != stetSolidLine) return false;
    AbVert = SolidLine_bVert;
    ALength = SolidLine_Length;
    return true;
}

bool TRecVek4TextElement::IsGeneralLine(TVek4GeneralLineType &AType, bool &AbVert, float &ALength,
                                        QString &AText, TVek4FangZiTextPos &ATextPos,
                                        bool &AbFangZiIsDown) const {
    if (aType != stetGeneralLine) return false;
    AType = GeneralLine_Type;
    AbVert = GeneralLine_bVert;
    ALength = GeneralLine_Length;
    AText = GeneralLine_Text;
    ATextPos = GeneralLine_TextPos;
    AbFangZiIsDown = GeneralLine_bFangZiIsDown;
    return true;
}

bool TRecVek4TextElement::IsRectangle(QSizeF &ASize, bool &bDashed, bool &bSolid) const {
    if (aType != stetRectangle) return false;
    ASize = Rectangle_Size;
    bDashed = Rectangle_bDashed;
    // The stored fill flag is what the caller receives as bSolid.
    bSolid = Rectangle_bFilled;
    return true;
}

bool TRecVek4TextElement::IsEllipse(QSizeF &ASize, bool &bDashed, bool &bSolid) const {
    if (aType != stetEllipse) return false;
    ASize = Ellipse_Size;
    bDashed = Ellipse_bDashed;
    bSolid = Ellipse_bFilled;
    return true;
}

bool TRecVek4TextElement::IsArc(float &ALength, int32_t &AStyle) const {
    if (aType != stetArc) return false;
    ALength = Arc_Length;
    AStyle = Arc_Style;
    return true;
}

bool TRecVek4TextElement::IsInsideMeasure(int32_t &aType_, float &aLength, QString &aText) const {
    if (aType != stetInsideMeasure) return false;
    // The parameter carries an underscore because the plain name would hide the member aType that
    // the line above tests.
    aType_ = InsideMeasure_type;
    aLength = InsideMeasure_Length;
    aText = InsideMeasure_Text;
    return true;
}

// A long rest is an inside-measure item of type 0 whose text is nothing but a positive integer.
bool TRecVek4TextElement::IsLongRest(int32_t &RestCount) const {
    RestCount = 0;
    if (aType != stetInsideMeasure || InsideMeasure_type != 0) return false;
    const QString t = InsideMeasure_Text.trimmed();
    // last has to land on the final character, so "12" gives 12 while "12a" is refused for what
    // follows the digits. An empty text would pass that comparison, both sides being -1, but its
    // value of 0 is refused.
    int32_t value = 0, last = -1;
    if (!ABC_ParseInteger(t, TKtRange::Create(0, static_cast<int32_t>(t.size())), value, last) ||
        last != t.size() - 1 || value <= 0)
        return false;
    RestCount = value;
    return true;
}

bool TRecVek4TextElement::IsChordName(QString &aText) const {
    if (aType != stetChordName) return false;
    aText = ChordName_Text;
    return true;
}

bool TRecVek4TextElement::IsNoteWithCircle(QString &aText) const {
    if (aType != stetNoteWithCircle) return false;
    aText = NoteWithCircle_Text;
    return true;
}

bool TRecVek4TextElement::IsScatterText(float &ALength, QStringList &AStrings) const {
    // The test of aType comes first, so for another kind the parser is not run and the outputs
    // keep what they held. The text is parsed anew on each call.
    return aType == stetScatterText && ScatterText_FromText(ScatterText, ALength, AStrings);
}

bool TRecVek4TextElement::IsLinesAndCurves(TrecLinesAndCurvesData &Data) const {
    Data.SetToDefault();
    return aType == stetLinesAndCurves && LinesAndCurves_FromText(LinesAndCurves_Str, Data);
}

// Reads a length and a list of lines: "12.5,ab;cd" gives 12.5 and the lines "ab" and "cd". Both
// outputs are emptied first and filled only after the length has parsed.
bool ScatterText_FromText(const QString &AText, float &ALength, QStringList &ALines) {
    ALength = 0;
    ALines.clear();
    if (AText.isEmpty()) return false;
    const TKtRangeArray parts =
        ABC_SplitRangeByChar(AText, TKtRange::Create(0, int32_t(AText.size())), u',', false, true);
    if (parts.size() < 2) return false;
    float length = 0;
    int32_t last = -1;
    if (!ABC_ParseFloat(AText, parts[0], length, true, last)) return false;
    ALength = length;
    QString lines = ABC_GetRangeText(AText, parts[1]);
    // Semicolons become line breaks before the split, so a real line break in the text separates
    // lines just as a semicolon does.
    lines.replace(u';', u'\n');
    ALines = lines.split(u'\n');
    return true;
}

bool LinesAndCurves_FromText(const QString &AText, TrecLinesAndCurvesData &Data) {
    Data.SetToDefault();
    if (AText.isEmpty()) return false;
    const TKtRangeArray parts =
        ABC_SplitRangeByChar(AText, TKtRange::Create(0, int32_t(AText.size())), u',', false, true);
    const int32_t n = int32_t(parts.size());
    // Twelve parts are the six flags and the coordinates of three points, the smallest drawing
    // accepted.
    if (n < 12) return false;
    int32_t last = -1;
    // Listed from the last part backwards, the reverse of the order in which
    // TextElement_GetABCText_LinesAndCurves writes them. Counting from the end is needed because
    // the number of coordinates in front varies.
    bool *const flags[6] = {&Data.bBezier, &Data.bDashed, &Data.bArrow,
                            &Data.bFill,   &Data.bClosed, &Data.bCurve};
    for (int32_t k = 0; k < 6; ++k)
        if (!ABC_ParseBoolean(AText, parts[size_t(n - 1 - k)], *flags[k], true, last)) return false;
    // What precedes the flags is x and y in pairs: 14 parts leave 8 values, hence 4 points, with
    // the flags in parts 8 to 13.
    const int32_t pointCount = (n - 6) / 2;
    for (int32_t i = 0; i < pointCount; ++i) {
        float x = 0, y = 0;
        // A coordinate that does not parse ends the reading with the flags and the earlier points
        // already stored, so Data is usable only when the result is true.
        if (!ABC_ParseFloat(AText, parts[size_t(2 * i)], x, true, last) ||
            !ABC_ParseFloat(AText, parts[size_t(2 * i + 1)], y, true, last))
            return false;
        Data.Points.emplace_back(x, y);
    }
    return true;
}

// Fixed-decimal lengths are rounded on writing, so a value read back may differ slightly: a length
// of 10.04 is written as "10.0". Kinds with nothing to write, and any kind not handled here, give
// an empty string.
QString TRecVek4TextElement::ToABCText() const {
    switch (aType) {
    case stetWhiteSpace: {
        QString r;
        // Each blank is written as its own escape, so a count of 3 gives "\s\s\s"; bare blanks
        // could end the surrounding token. A count of 0 or less gives nothing.
        for (int32_t i = 0; i < WhiteSpaceCount; ++i)
            r += QStringLiteral("\\s");
        return r;
    }
    case stetGap:
        return Braced(QStringLiteral("GAP:") + FloatToFixedText(Gap, 2));
    case stetNormalText:
        // Stands without braces, so a closing brace in the text does no harm here and EscapePlain
        // is enough.
        return EscapePlain(NormalText);
    case stetMultiLineRightAlignText:
        return Braced(EscapeInBraces(MultiLineRightAlignText));
    case stetKeyAndMeters:
        // Without a valid key and without meters there is nothing to show, so nothing is written.
        if (!KeyAndMeters.Key.IsValid() && KeyAndMeters.Meters.empty()) return QString();
        return ABC_KeyAndMeters_ToABCText(KeyAndMeters, true);
    case stetPureNote:
        return TextElement_GetABCText_PureNote(PureNote);
    case stetTempo:
        return TextElement_GetABCText_Tempo(Tempo, TempoIsType);
    case stetGrace:
        // An empty pitch list writes nothing at all, where the code below would leave an item with
        // a prefix and no pitches. The chord case does the same.
        if (GracePitches.empty()) return QString();
        // The flag for eighths is written only when set; its absence stands for false.
        return Braced((bGraceIsRight ? QStringLiteral("hyy:") : QStringLiteral("qyy:")) +
                      Pitches(GracePitches) + (bGraceIs8th ? QStringLiteral(",true") : QString()));
    case stetChord:
        if (ChordPitches.empty()) return QString();
        // The sub style is always written: the reader's default follows the document's options.
        return Braced(u'[' + Pitches(ChordPitches) + QStringLiteral("],") +
                      DataToText_SubStyle(ChordSubStyle));
    case stetBarNumber:
        return TextElement_GetABCText_BarNumber(BarNumber_Text, BarNumber_FrameType);
    case stetWaveLine:
        return Braced((WaveLine_bVert ? QStringLiteral("wlv:") : QStringLiteral("wlh:")) +
                      FloatToFixedText(WaveLine_Length, 1) + u',' + QString::number(WaveLine_AType));
    case stetSolidLine:
        return Braced((SolidLine_bVert ? QStringLiteral("slv:") : QStringLiteral("slh:")) +
                      FloatToFixedText(SolidLine_Length, 1));
    case stetGeneralLine:
        return TextElement_GetABCText_GeneralLine(GeneralLine_Type, GeneralLine_bVert, GeneralLine_Length,
                                                  GeneralLine_Text, GeneralLine_TextPos,
                                                  GeneralLine_bFangZiIsDown);
    case stetRectangle:
    case stetEllipse: {
        // Both shapes share one layout of width, height, dashed and filled; the prefix and the
        // source members are all that differ.
        const bool rect = aType == stetRectangle;
        const QSizeF size = rect ? Rectangle_Size : Ellipse_Size;
        return Braced((rect ? QStringLiteral("rct:") : QStringLiteral("els:")) +
                      FloatToFixedText(size.width(), 1) + u',' + FloatToFixedText(size.height(), 1) + u',' +
                      DataToText_Boolean(rect ? Rectangle_bDashed : Ellipse_bDashed) + u',' +
                      DataToText_Boolean(rect ? Rectangle_bFilled : Ellipse_bFilled));
    }
    case stetArc:
        return Braced(QStringLiteral("arc:") + FloatToFixedText(Arc_Length, 1) + u',' +
                      QString::number(Arc_Style));
    case stetInsideMeasure:
        return Braced(QStringLiteral("ims:") + QString::number(InsideMeasure_type) + u',' +
                      FloatToFixedText(InsideMeasure_Length, 1) + u',' + InsideMeasure_Text);
    case stetChordName:
        return Braced(QStringLiteral("cnn:") + ChordName_Text);
    case stetNoteWithCircle:
        return Braced(QStringLiteral("nwc:") + NoteWithCircle_Text);
    case stetScatterText:
        // The stored string is already the list that ScatterText_FromText reads, so it goes back
        // unparsed and its numbers are not rounded again. The lines-and-curves string is treated
        // likewise.
        return Braced(QStringLiteral("sct:") + ScatterText);
    case stetLinesAndCurves:
        return Braced(QStringLiteral("lac:") + LinesAndCurves_Str);
    default:
        return QString();
    }
}

// Compares the members of all kinds, not only those that aType selects, so a member added to the
// element belongs here and in SetToInvalid. Lengths are compared exactly, while the two sizes use
// the small tolerance of QSizeF. Of the pure note only the written pitch and the duration count.
bool operator==(const TRecVek4TextElement &A, const TRecVek4TextElement &B) {
    return A.aType == B.aType && A.WhiteSpaceCount == B.WhiteSpaceCount && A.Gap == B.Gap &&
           A.NormalText == B.NormalText && A.MultiLineRightAlignText == B.MultiLineRightAlignText &&
           SameKeyAndMeters(A.KeyAndMeters, B.KeyAndMeters) &&
           A.PureNote.Pitch.ToABCText() == B.PureNote.Pitch.ToABCText() &&
           A.PureNote.Duration == B.PureNote.Duration && A.Tempo == B.Tempo &&
           A.TempoIsType == B.TempoIsType && A.bGraceIsRight == B.bGraceIsRight &&
           A.bGraceIs8th == B.bGraceIs8th && SamePitches(A.GracePitches, B.GracePitches) &&
           SamePitches(A.ChordPitches, B.ChordPitches) && A.ChordSubStyle == B.ChordSubStyle &&
           A.BarNumber_Text == B.BarNumber_Text && A.BarNumber_FrameType == B.BarNumber_FrameType &&
           A.Arc_Length == B.Arc_Length && A.Arc_Style == B.Arc_Style &&
           A.WaveLine_bVert == B.WaveLine_bVert && A.WaveLine_Length == B.WaveLine_Length &&
           A.WaveLine_AType == B.WaveLine_AType && A.SolidLine_bVert == B.SolidLine_bVert &&
           A.SolidLine_Length == B.SolidLine_Length && A.GeneralLine_Type == B.GeneralLine_Type &&
           A.GeneralLine_bVert == B.GeneralLine_bVert && A.GeneralLine_Length == B.GeneralLine_Length &&
           A.GeneralLine_Text == B.GeneralLine_Text && A.GeneralLine_TextPos == B.GeneralLine_TextPos &&
           A.GeneralLine_bFangZiIsDown == B.GeneralLine_bFangZiIsDown &&
           A.Rectangle_Size == B.Rectangle_Size && A.Rectangle_bDashed == B.Rectangle_bDashed &&
           A.Rectangle_bFilled == B.Rectangle_bFilled && A.Ellipse_Size == B.Ellipse_Size &&
           A.Ellipse_bDashed == B.Ellipse_bDashed && A.Ellipse_bFilled == B.Ellipse_bFilled &&
           A.InsideMeasure_type == B.InsideMeasure_type && A.InsideMeasure_Length == B.InsideMeasure_Length &&
           A.InsideMeasure_Text == B.InsideMeasure_Text && A.ChordName_Text == B.ChordName_Text &&
           A.NoteWithCircle_Text == B.NoteWithCircle_Text && A.ScatterText == B.ScatterText &&
           A.LinesAndCurves_Str == B.LinesAndCurves_Str;
}

// ---------------------------------------------------------------------------------------------------
// Written forms of single items

QString TextElement_GetABCText_BarNumber(const QString &strBarNumber, int32_t AFrameType) {
    // The text is inserted as it stands: "12" with frame type 1 gives "{bny:12,1}". A comma or
    // brace in it would be taken as part of the item's structure.
    return Braced(QStringLiteral("bny:") + strBarNumber + u',' + QString::number(AFrameType));
}

// Turns the number into digits, then leaves the layout to the text overload so that both give the
// same item.
QString TextElement_GetABCText_BarNumber(int32_t intBarNumber, int32_t AFrameType, int32_t MinDigitCount) {
    return TextElement_GetABCText_BarNumber(ABC_IntToStrZeroPad(intBarNumber, MinDigitCount), AFrameType);
}

QString TextElement_GetABCText_LinesAndCurves(const TrecLinesAndCurvesData &Data) {
    QString r = QStringLiteral("lac:");
    // Every coordinate brings its own trailing comma, so the flags can follow directly, and a
    // drawing without points still starts cleanly with the first flag.
    for (const QPointF &p : Data.Points)
        r += FloatToFixedText(p.x(), 2) + u',' + FloatToFixedText(p.y(), 2) + u',';
    // This order is part of the format: LinesAndCurves_FromText finds the flags by counting back
    // from the last one, bBezier. A new flag would shift all of them.
    const QStringList flags = {DataToText_Boolean(Data.bCurve),  DataToText_Boolean(Data.bClosed),
                               DataToText_Boolean(Data.bFill),   DataToText_Boolean(Data.bArrow),
                               DataToText_Boolean(Data.bDashed), DataToText_Boolean(Data.bBezier)};
    return Braced(r + flags.join(u','));
}

QString TextElement_GetABCText_PureNote(const TrecVek4MusicPureNote &APureNote) {
    return APureNote.ToABCText(true);
}

QString TextElement_GetABCText_ScatterText(float ALength, const QStringList &AStrings) {
    // The semicolon separates the strings, so a string that contains one, or a line break, is read
    // back as two lines. The length keeps one decimal: 12.5 with "ab" and "cd" gives
    // "{sct:12.5,ab;cd}".
    return Braced(QStringLiteral("sct:") + FloatToFixedText(ALength, 1) + u',' + AStrings.join(u';'));
}

// All five values are written in a fixed order, defaults included. An empty text leaves an empty
// place between its commas, so the text position and the direction flag behind it keep their
// places.
QString TextElement_GetABCText_GeneralLine(TVek4GeneralLineType AType, bool AbVert, float ALength,
                                           const QString &AText, TVek4FangZiTextPos ATextPos,
                                           bool AbFangZiIsDown) {
    // The text is decoded when read; written as it is, a blank, comma or brace of it would split the
    // item or the voice token that holds it.
    return Braced((AbVert ? QStringLiteral("glv:") : QStringLiteral("glh:")) + QString::number(AType) + u',' +
                  FloatToFixedText(ALength, 1) + u',' + EscapeInBraces(AText) + u',' +
                  QString::number(ATextPos) + u',' + DataToText_Boolean(AbFangZiIsDown));
}

// Writes the number as given, in the unit named, without converting to quarter notes: 60 with
// tit4thDot gives "{J.=60}" and 40 with tit2thDot gives "{J2.=40}". It therefore takes the stored
// tempo, not the result of GetTempo_BPM.
QString TextElement_GetABCText_Tempo(int32_t ATempo, TVek4TempoIsType ATempoIsType) {
    // Same order as the factors in GetTempo_BPM; a note value added to the enumeration needs an
    // entry in both. An ordinal past the table is written without a unit, which matches the factor
    // of 1 used there.
    static const char *const Units[] = {"", "_", ".", "2", "2."};
    const char *unit = ATempoIsType <= tit2thDot ? Units[ATempoIsType] : "";
    return Braced(QStringLiteral("J") + QLatin1String(unit) + u'=' + QString::number(ATempo));
}
