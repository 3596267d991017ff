/*
 * Turns the symbol records into score text and reads some of their option keywords back.
 * Enumerations are written through string tables indexed by ordinal, and the keyword parsers turn
 * a table index back into the ordinal, so table order and enumeration order have to change
 * together. Barlines, markers, meters and texts put their own token first, then the shared control
 * options group, and pad the result last. Optional groups are positional lists: trailing defaults
 * are dropped, while a default in front of a set item is still written to hold its place. The
 * meter, key and tempo record marks unset parts by out-of-range values, which merging skips.
 */
#include "Vek4.Symbol.Records.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"

#include <algorithm>
#include <cmath>

namespace {

QString Padded(const QString &S, bool bPadWithSpace) {
    return bPadWithSpace ? QLatin1Char(' ') + S + QLatin1Char(' ') : S;
}

// An exact 0 is shortened to "0"; a tiny value that is not 0 still goes through the three-decimal
// form.
QString CoefText(float Value) {
    return Value == 0 ? QStringLiteral("0") : FloatToFixedText(Value, 3);
}

// A table index from a stored ordinal, which a damaged record may hold past the table.
template <typename E> qsizetype TableIndex(E Value, const QStringList &Table) {
    // Entry 0 stands in for an ordinal past the table, so a damaged record still gives a legal
    // keyword: a hide level of 9 in a table of eight is written as "All".
    const qsizetype I = static_cast<qsizetype>(Value);
    return I < Table.size() ? I : 0;
}

bool ParseKeyword(const QString &Text, const TKtRange &Range, const QStringList &Keywords, int32_t &Index,
                  int32_t &EndPos) {
    // Both outputs are reset before the range is checked, so an invalid range leaves -1 in each
    // and not a value from an earlier call.
    EndPos = -1;
    Index = -1;
    if (!ABC_RangeIsValid(Text, Range)) return false;
    return ABC_RangeStartsWithOneOf(Text, Range, Keywords, false, true, EndPos, Index);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Control options

bool TrecVek4SymbolControlOptions_AWCoef::HasRightLineSpacing() const {
    return std::any_of(RightLineSpacingCoefArray.begin(), RightLineSpacingCoefArray.end(),
                       [](float V) { return V != 0; });
}

// The proportional case needs a locked coefficient, which also keeps the division away from 0. A
// coefficient of 1.5 with a spacing of 0.8, changed to 3, gives a ratio of 2 and a spacing of 1.6.
// Going from automatic to locked clears the spacing, since there is no old coefficient to scale it
// by.
void TrecVek4SymbolControlOptions_AWCoef::ChangeAWCoef(float Value) {
    if (Value == 0) {
        Unlock();
    } else if (AWCoefIsLocked() && RightLineSpacingCoefIsLocked()) {
        // The ratio has to be taken before LockTo overwrites the old coefficient.
        const float Ratio = Value / AWCoef;
        for (float &C : RightLineSpacingCoefArray)
            C *= Ratio;
        LockTo(Value);
    } else if (AWCoefIsLocked()) {
        LockTo(Value);
    } else {
        LockTo(Value);
        UnlockRightLineSpacing();
    }
}

QString TrecVek4SymbolControlOptions_AWCoef::ToABCText() const {
    // Every spacing entry that is set is written, also behind a zero first entry, so that no locked
    // spacing is lost on the way through the text.
    const bool bSpacing = HasRightLineSpacing();
    if (!AWCoefIsLocked() && !bSpacing) return QStringLiteral("0");
    // With spacing but an automatic width the coefficient is still written, as "0.000", because
    // the parenthesised list has to follow a number.
    QString S = FloatToFixedText(AWCoef, 3);
    if (bSpacing) {
        S += QLatin1Char('(');
        for (size_t I = 0; I < RightLineSpacingCoefArray.size(); ++I) {
            if (I) S += QLatin1Char(',');
            S += CoefText(RightLineSpacingCoefArray[I]);
        }
        S += QLatin1Char(')');
    }
    return S;
}

QString TrecVek4SymbolControlOptions::ToABCText() const {
    // IsDefault_All looks at the first spacing entry alone, so the second test keeps a record
    // whose only set entries come later from being written as nothing.
    if (IsDefault_All() && !AWCoef.HasRightLineSpacing()) return QString();
    QString S = QStringLiteral("{C:") + AWCoef.ToABCText();
    // A style or colour forces all five items out, since items are told apart by position. Table
    // index 0 of the sub-styles is "Auto", hence the + 1: ordinal 1 is written as entry 2, "Zip".
    // A sub-style ordinal past the table falls back to "Auto".
    if (!IsDefault_StyleAndColor()) {
        S += QLatin1Char(',') + HideLevel_GetKeyword(HideLevel) + QLatin1Char(',') +
             UnderlineConnect_GetKeyword(UnderlineConnectType) + QLatin1Char(',') +
             NoteSubStyle_Keywords()[bForceSubStyle ? TableIndex(SubStyle + 1, NoteSubStyle_Keywords()) : 0] +
             QLatin1Char(',') +
             (bForceColor ? QStringLiteral("$%1").arg(Color, 8, 16, QLatin1Char('0')).toUpper()
                          : QStringLiteral("Auto"));
    } else if (!IsDefault_DisplayElement_UnderlineConnect()) {
        // The hide level is written even when it is the default if a connect type follows: an
        // automatic width with ulctAlwaysConnect gives "{C:0,All,Connect}".
        S += QLatin1Char(',') + HideLevel_GetKeyword(HideLevel);
        if (!IsDefault_UnderlineConnect())
            S += QLatin1Char(',') + UnderlineConnect_GetKeyword(UnderlineConnectType);
    }
    return S + QLatin1Char('}');
}

const QStringList &HideLevel_Keywords() {
    // The words are the reverse of the enumerators: shlNone hides nothing and reads "All", shlAll
    // reads "None". The list is built on the first call and shared by reference afterwards.
    static const QStringList names = {
        "All", "None", "UnderlineOnly", "DigitExclude", "UnderlineOnly2", "DigitExclude2", "Other", "Note"};
    return names;
}

const QStringList &UnderlineConnect_Keywords() {
    static const QStringList names = {"Auto", "Connect", "Unconnect"};
    return names;
}

QString HideLevel_GetKeyword(TVek4SymbolHideLevel AHideLevel) {
    return HideLevel_Keywords()[TableIndex(AHideLevel, HideLevel_Keywords())];
}

QString UnderlineConnect_GetKeyword(TVek4UnderlineConnectType AType) {
    return UnderlineConnect_Keywords()[TableIndex(AType, UnderlineConnect_Keywords())];
}

bool HideLevel_ParseKeyword(const QString &Text, const TKtRange &Range, TVek4SymbolHideLevel &AHideLevel,
                            int32_t &EndPos) {
    int32_t Index = -1;
    // "UnderlineOnly" is also the start of "UnderlineOnly2", so the match has to prefer the
    // longest keyword; otherwise the 2 would be left behind as stray text. AHideLevel is assigned
    // after a match, so a failure keeps the caller's value.
    if (!ParseKeyword(Text, Range, HideLevel_Keywords(), Index, EndPos)) return false;
    AHideLevel = static_cast<TVek4SymbolHideLevel>(Index);
    return true;
}

bool UnderlineConnect_ParseKeyword(const QString &Text, const TKtRange &Range,
                                   TVek4UnderlineConnectType &AType, int32_t &EndPos) {
    int32_t Index = -1;
    if (!ParseKeyword(Text, Range, UnderlineConnect_Keywords(), Index, EndPos)) return false;
    AType = static_cast<TVek4UnderlineConnectType>(Index);
    return true;
}

const QStringList &NoteSubStyle_Keywords() {
    static const QStringList names = {"Auto",      "Normal",          "Zip",
                                      "SmallSize", "Grace",           "ItalicNormal",
                                      "ItalicZip", "ItalicSmallSize", "ItalicGrace"};
    return names;
}

// The whole trimmed item has to equal a keyword, unlike the prefix match of the hide level and
// connect parsers. "zip" matches index 2 and gives ordinal 1, undoing the + 1 of the writer.
// "Auto" clears the force flag and puts the stored sub-style back to nssNormal, so that equal
// settings also compare equal.
bool ControlOptions_ParseSubStyle(const QString &Text, const TKtRange &Range,
                                  TrecVek4SymbolControlOptions &Options) {
    if (Range.IsInvalidOrEmpty() || Range.GetEndIndex() >= Text.size()) return false;
    const QString Word = Text.mid(Range.StartIndex, Range.Length).trimmed();
    const QStringList &Names = NoteSubStyle_Keywords();
    int32_t Index = -1;
    for (int32_t i = 0; i < int32_t(Names.size()) && Index < 0; ++i)
        if (Word.compare(Names[i], Qt::CaseInsensitive) == 0) Index = i;
    if (Index < 0) return false;
    Options.bForceSubStyle = Index > 0;
    Options.SubStyle = Index > 0 ? static_cast<TVek4NoteSubStyle>(Index - 1) : nssNormal;
    return true;
}

bool ControlOptions_ParseColor(const QString &Text, const TKtRange &Range,
                               TrecVek4SymbolControlOptions &Options) {
    if (Range.IsInvalidOrEmpty() || Range.GetEndIndex() >= Text.size()) return false;
    const QString Word = Text.mid(Range.StartIndex, Range.Length).trimmed();
    if (Word.compare(QStringLiteral("Auto"), Qt::CaseInsensitive) == 0) {
        Options.bForceColor = false;
        // The stored colour returns to its default too, because the record's equality compares it
        // even while it is not in force.
        Options.Color = 0xFF000000u;
        return true;
    }
    bool bOk = false;
    // The length of 9 is the "$" and eight digits, alpha first; a shorter form such as "$FF0000"
    // is refused. When the shape is wrong toUInt never runs, bOk stays false and the options are
    // untouched.
    const uint32_t Value = Word.size() == 9 && Word[0] == u'$' ? Word.mid(1).toUInt(&bOk, 16) : 0;
    if (!bOk) return false;
    Options.bForceColor = true;
    Options.Color = Value;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Arcs and articulations

QString TrecVek4ArcABCInfo::ToABCText_ArcStarting() const {
    // The fullest form is tested first. An arrow needs all four items, so an arrow alone gives
    // "{(0:0,0.00,1}". Without an arrow, the duration is written only beside a tuplet number: 3
    // and 2 give "{(3:2}", and 3 with no duration but an offset of 0.5 gives "{(3:0,0.50}".
    const QString T = QString::number(TupletNumber), D = QString::number(Duration);
    const QString Off = FloatToFixedText(ExtraVertOffsetCoef, 2);
    if (ArrowStyle != aasNone)
        return QStringLiteral("{(") + T + QLatin1Char(':') + D + QLatin1Char(',') + Off + QLatin1Char(',') +
               QString::number(int(ArrowStyle)) + QLatin1Char('}');
    if (TupletNumber == 0)
        return ExtraVertOffsetCoef == 0 ? QStringLiteral("(")
                                        : QStringLiteral("{(,") + Off + QLatin1Char('}');
    if (ExtraVertOffsetCoef != 0)
        return QStringLiteral("{(") + T + QLatin1Char(':') + D + QLatin1Char(',') + Off + QLatin1Char('}');
    if (Duration != 0) return QStringLiteral("{(") + T + QLatin1Char(':') + D + QLatin1Char('}');
    return QStringLiteral("{(") + T + QLatin1Char('}');
}

bool TrecVek4ABCArcsInfo::GetArcABCInfoFromDepth(int32_t AArcDepth, TrecVek4ArcABCInfo &ArcABCInfo) const {
    // The default is set first so that a depth without an arc start yields a plain record with the
    // false. If two items share a depth, the first one wins.
    ArcABCInfo.SetToDefault();
    for (const TrecVek4ABCArcStartingsInfoItem &Item : ArcStartings)
        if (Item.Depth == AArcDepth) {
            ArcABCInfo = Item.ABCInfo;
            return true;
        }
    return false;
}

// Keeps the written order and any duplicates, and drops the text ranges.
TVek4Articulations TrecVek4ABCAttachmentsInfoWithinSectionVoice::GetArticulationArray() const {
    TVek4Articulations A;
    A.reserve(Articulations.size());
    for (const TrecVek4ArticulationInfoItem &Item : Articulations)
        A.push_back(Item.Articulation);
    return A;
}

// ---------------------------------------------------------------------------------------------------
// Meter, key and tempo in force

void TrecVek5MeterAndKeyAndTempo::SetToDefault() {
    Meter.SetToDefault();
    Key.SetToDefault();
    Tempo = 120;
    Voice.SetToDefault();
    ExtraTranspose = 0;
}

// Tempo 0 and transposition 999 lie outside what the validity tests accept, so a record in this
// state changes nothing when merged into another.
void TrecVek5MeterAndKeyAndTempo::SetToInvalid() {
    Meter.SetToInvalid();
    Key.SetToInvalid();
    Tempo = 0;
    Voice.SetToInvalid();
    ExtraTranspose = 999;
}

// Each part is repaired on its own: a record with a valid meter and tempo 0 keeps the meter and
// gets tempo 120.
void TrecVek5MeterAndKeyAndTempo::Check() {
    if (!MeterIsValid()) Meter.SetToDefault();
    if (!KeyIsValid()) Key.SetToDefault();
    if (!TempoIsValid()) Tempo = 120;
    if (!VoiceIsValid()) Voice.SetToDefault();
    if (!ExtraTransposeIsValid()) ExtraTranspose = 0;
}

// Parts are independent, so a change of key alone leaves the meter, tempo, voice and transposition
// in force. A transposition of 0 is valid and does replace an earlier one; only values outside -24
// to 24 are skipped.
void TrecVek5MeterAndKeyAndTempo::Merge(const TrecVek5MeterAndKeyAndTempo &Another) {
    if (Another.MeterIsValid()) Meter = Another.Meter;
    if (Another.KeyIsValid()) Key = Another.Key;
    if (Another.TempoIsValid()) Tempo = Another.Tempo;
    if (Another.VoiceIsValid()) Voice = Another.Voice;
    if (Another.ExtraTransposeIsValid()) ExtraTranspose = Another.ExtraTranspose;
}

// Unset parts are compared like any others, so a record with an unset tempo differs from one that
// holds 120.
bool TrecVek5MeterAndKeyAndTempo::SameWith(const TrecVek5MeterAndKeyAndTempo &Another) const {
    return Meter.SameWith(Another.Meter) && Key.SameWith(Another.Key) && Tempo == Another.Tempo &&
           Voice.SameWith(Another.Voice) && ExtraTranspose == Another.ExtraTranspose;
}

// ---------------------------------------------------------------------------------------------------
// Barline, accompaniment marker, meter, return, text

const QStringList &BarlineStyle_Texts() {
    static const QStringList texts = {"|", "|:", ":|", "|]", "||", "::", ":|:", "[|]"};
    return texts;
}

QString BarlineStyle_ToABCText(TVek4BarlineStyle AStyle) {
    return BarlineStyle_Texts()[TableIndex(AStyle, BarlineStyle_Texts())];
}

void TrecVek4BarlineAttachments_FangZi::Initialize(const QString &AFangZiText) {
    // The flag is set whatever the text, so an empty text still makes a mark, written as a bare
    // "[". Check runs last because it works on the stored text: "1. 2." becomes "1.2.".
    bWithFangZi = true;
    FangZiText = AFangZiText;
    Check();
}

void TrecVek4BarlineAttachments_FangZi::Check() {
    FangZiText.removeIf([](QChar C) { return ABC_IsSpaceChar(C); });
}

QString TrecVek4BarlineAttachments_FangZi::ToABCText() const {
    // There is no closing bracket; the mark runs to the next blank. Text assigned straight to the
    // field therefore needs Check before it is written.
    return bWithFangZi ? QLatin1Char('[') + FangZiText : QString();
}

QString TrecVek4SymbolBarline::ToABCText(bool bPadWithSpace) const {
    // The volta mark goes last because nothing but a blank ends it; control options behind it
    // would read as part of its text. A repeat start with the volta "1." gives "|:[1.".
    return Padded(BarlineStyle_ToABCText(BarlineStyle) + ControlOptions.ToABCText() + FangZi.ToABCText(),
                  bPadWithSpace);
}

QString TrecVek4SymbolAccompMarker::ToABCText(bool bPadWithSpace) const {
    // Any type other than the end marker is written as an opening one.
    return Padded((IsEnd() ? QStringLiteral(")") : QStringLiteral("(")) + ControlOptions.ToABCText(),
                  bPadWithSpace);
}

QString TrecVek4SymbolMeter::ToABCText(bool bPadWithSpace) const {
    return Padded(QString::number(Meter.FenZi) + QLatin1Char('/') + QString::number(Meter.FenMu) +
                      ControlOptions.ToABCText(),
                  bPadWithSpace);
}

bool TrecVek4SymbolReturnPrivateOptions::IndentValueIsLocked() const {
    // Anything closer to 0 than 0.01 counts as automatic, so rounding residue from a calculation
    // does not lock the indent.
    return !(std::fabs(IndentValue) < 0.01f);
}

bool TrecVek4SymbolReturnPrivateOptions::IsDefault_ParagraphGapCoef() const {
    return std::fabs(ParagraphGapCoef - 1.0f) < 0.01f;
}

QString TrecVek4SymbolReturnPrivateOptions::ToABCText() const {
    if (IsDefault_All()) return QString();
    // Finds the shortest list by asking, from the front, whether everything behind a position is
    // default. With just the page break set, the tests for 1, 2 and 3 fail and 4 holds, so three
    // leading items are written as placeholders. No case gives 7: a forced colour leaves Count at
    // 8, which keeps the flag and its value together.
    int32_t Count = 8;
    if (IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color())
        Count = 1;
    else if (IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color())
        Count = 2;
    else if (IsDefault_bPageBreak_bJustifyVert_bNewSection_Color())
        Count = 3;
    else if (IsDefault_bJustifyVert_bNewSection_Color())
        Count = 4;
    else if (IsDefault_bNewSection_Color())
        Count = 5;
    else if (IsDefault_Color())
        Count = 6;
    const QString Items[8] = {
        DataToText_Boolean(bJustifyHorz),
        FloatToFixedText(IndentValue, 2),
        FloatToFixedText(ParagraphGapCoef, 2),
        DataToText_Boolean(bPageBreak),
        DataToText_Boolean(bJustifyVert),
        DataToText_Boolean(bNewSection),
        DataToText_Boolean(bForceColor),
        // The return's colour has always been written in lower case; the reader takes either case.
        QLatin1Char('$') + QStringLiteral("%1").arg(Color, 8, 16, QLatin1Char('0')),
    };
    QString S = QStringLiteral("(");
    for (int32_t I = 0; I < Count; ++I) {
        if (I) S += QLatin1Char(',');
        S += Items[I];
    }
    return S + QLatin1Char(')');
}

QString TrecVek4SymbolReturn::ToABCText(bool bPadWithSpace) const {
    return Padded(QLatin1Char('$') + PrivateOptions.ToABCText(), bPadWithSpace);
}

QString TrecVek4SymbolText::ToABCText(bool bPadWithSpace) const {
    // Text_ABC is still in its escaped form and goes out unchanged; escaping it here would double
    // the escapes.
    return Padded(QLatin1Char('"') + Text_ABC + QLatin1Char('"') + ControlOptions.ToABCText(), bPadWithSpace);
}
