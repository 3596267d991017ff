/*
 * Turns one option line, a key with a list of values, into an item record, copies that record into
 * document options, and writes records back as text. Reading finds the key in a table, resets that
 * key's parameter record to its defaults, then takes the values strictly by position until one is
 * refused. Only an item whose reading succeeded is marked applicable, and only such an item is
 * copied. The writers put values out in the positions the reader expects, so a change in the order
 * or number of a key's values has to be made on both sides.
 */
#include "Vek4.ABC.SectionOptions.h"

#include "MyUtils.Format.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.DataToText.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// One row per key: the name as written in the text, and the fewest and most values it takes.
// Values between the two counts are optional and keep their defaults when left out.
struct TKeyInfo {
    const char *Name;
    int32_t Min, Max;
};
// A row's position is its TVek4SectionOptionItemType value: the parser casts the index of the
// matched name to that type, and the count functions index with it. Rows must therefore stay in
// the order of the enumeration. The maximum also bounds the positions passed to the readers, so
// raising one needs a matching case in ReadValues.
constexpr TKeyInfo kKeys[SectionOption_Count] = {
    {"Digit", 1, 3},
    {"Paper", 1, 6},
    {"HorzSpacing_AW", 1, 12},
    {"HorzSpacing_Gap", 1, 8},
    {"VertSpacing", 1, 4},
    {"FitFactor", 4, 4},
    {"Arc", 1, 5},
    {"Accomp", 1, 2},
    {"Chord", 1, 7},
    {"DrumChar", 5, 6},
    {"Lyric", 3, 4},
    {"SpecialMeter", 1, 1},
};

// Reads the values of one line in order; a value that is accepted becomes a token and ends the
// item's range.
class TValueReader {
public:
    // The reader holds references and copies nothing: accepted values change the caller's item and
    // last position directly, so both must outlive it. The item's type and value ranges must be
    // set before reading starts, because the counts depend on them.
    TValueReader(const QString &AText, TrecVek4ABCParseInfo_OptionItem &AItem, int32_t &ALastPos)
        : Text(AText), Item(AItem), LastPos(ALastPos) {}

    // The number of values that will be looked at. Values beyond the key's maximum are left out,
    // so with "Digit" and five values the result is 3 and the last two are ignored.
    int32_t Count() const {
        return std::min<int32_t>(static_cast<int32_t>(Item.ValueRanges.size()),
                                 ABC_SectionOptions_MaxValueCount(Item.ItemType));
    }
    // Each reader stores into V only what it read, so a value that fails leaves the field as it was.
    bool Float(int32_t I, float &V) const {
        float v = 0;
        int32_t last = -1;
        if (!ABC_ParseFloat(Text, Item.ValueRanges[I], v, false, last)) return false;
        V = v;
        return true;
    }
    bool Integer(int32_t I, int32_t &V) const {
        int32_t v = 0, last = -1;
        if (!ABC_ParseInteger(Text, Item.ValueRanges[I], v, last)) return false;
        V = v;
        return true;
    }
    bool Boolean(int32_t I, bool &V) const {
        bool v = false;
        int32_t last = -1;
        if (!ABC_ParseBoolean(Text, Item.ValueRanges[I], v, true, last)) return false;
        V = v;
        return true;
    }
    // V receives the position of the matched name in ABC_NoteSubStyleNames(), which the callers
    // then hand to Set_NoteSubStyle as the style's number.
    bool SubStyle(int32_t I, int32_t &V) const {
        int32_t last = -1;
        return ABC_RangeStartsWithOneOf(Text, Item.ValueRanges[I], ABC_NoteSubStyleNames(), true, true, last,
                                        V);
    }
    QString RawText(int32_t I) const { return ABC_GetRangeText(Text, Item.ValueRanges[I]); }

    // Reads values 0 .. Count - 1 with ReadValue until one fails. True when every value was accepted
    // and there were at least as many as the key needs.
    template <typename F> bool ReadAll(F ReadValue) {
        // Checked before the first value is read, so a list that is too short yields no value
        // tokens and the item's range still ends at the key name.
        if (static_cast<int32_t>(Item.ValueRanges.size()) < ABC_SectionOptions_MinValueCount(Item.ItemType))
            return false;
        for (int32_t i = 0; i < Count(); ++i) {
            // An empty value is refused like an unreadable one. Since values are known by position
            // only, nothing after it can be read: skipping it would shift the later values into
            // the wrong fields.
            if (!Item.ValueRanges[i].IsNonEmpty() || !ReadValue(i)) return false;
            Item.AddTokenItem(ttOptionValue, Item.ValueRanges[i]);
            // Range and last position advance only after acceptance. If the third value fails,
            // both stay at the end of the second, and the third gets no token.
            Item.Header.ABCTextRange.SetEndIndex(Item.ValueRanges[i].GetEndIndex());
            LastPos = Item.ValueRanges[i].GetEndIndex();
        }
        // Surplus values do not make the reading fail; they merely stay outside the item's range
        // and its tokens.
        return true;
    }

private:
    const QString &Text;
    TrecVek4ABCParseInfo_OptionItem &Item;
    int32_t &LastPos;
};

// Chooses by item type how each position is read and stored. The lambdas write straight into the
// item's parameter record, so a failure at a later position leaves the earlier values stored
// there; the False result is what keeps such a half-filled record from being applied.
bool ReadValues(TValueReader &R, TrecVek4ABCParseInfo_OptionItem &Item) {
    // Scratch values shared by the lambdas through reference capture. That is sound because
    // ReadAll calls the lambda before it returns and does not keep it.
    float f = 0;
    int32_t n = 0;
    switch (Item.ItemType) {
    case soitDigit: {
        auto &p = Item.Param_Digit;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0:
                // The setter runs only when the number was read, and its False result counts as a
                // refused value and ends the reading, just as unreadable text does.
                return R.Integer(i, n) && p.Set_Face(n);
            case 1:
                return R.Float(i, f) && p.Set_Height(f);
            default:
                return R.Float(i, f) && p.Set_WHRatio(f);
            }
        });
    }
    case soitPaper: {
        auto &p = Item.Param_Paper;
        return R.ReadAll([&](int32_t i) {
            // All six values are floats, so one read up front serves every position, and the
            // switch only chooses the setter.
            if (!R.Float(i, f)) return false;
            switch (i) {
            case 0:
                return p.Set_Width(f);
            case 1:
                return p.Set_Height(f);
            case 2:
                return p.Set_MarginLeft(f);
            case 3:
                return p.Set_MarginRight(f);
            case 4:
                return p.Set_MarginTop(f);
            default:
                return p.Set_MarginBottom(f);
            }
        });
    }
    case soitHorzSpacing_AW: {
        auto &p = Item.Param_HorzSpacing_AW;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0: {
                // Only the three written forms, with their case; any other text keeps the default.
                const QString t = R.RawText(i);
                if (t == QLatin1String("4th")) p.RefDuration = sd4th;
                if (t == QLatin1String("8th")) p.RefDuration = sd8th;
                if (t == QLatin1String("16th")) p.RefDuration = sd16th;
                // This position accepts any non-empty text, so an unknown duration neither stops
                // the reading nor makes the item inapplicable; it still becomes a token.
                return true;
            }
            case 1:
                return R.Float(i, f) && p.Set_RefAWCoef(f);
            case 2:
                return R.Float(i, f) && p.Set_PowerFactor(f);
            case 3:
                return R.Boolean(i, p.bUseAWCoefTable);
            default:
                // The table starts at position 4, after the four single values. With the maximum
                // of 12 values, positions 4 to 11 fill entries 0 to 7.
                return R.Float(i, f) && p.Set_AWCoefTableEntry(i - 4, f);
            }
        });
    }
    case soitHorzSpacing_Gap: {
        auto &p = Item.Param_HorzSpacing_Gap;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0:
                return R.Float(i, f) && p.Set_Note_Note(f);
            case 1:
                return R.Float(i, f) && p.Set_Note_Note_FullBeat(f);
            case 2:
                return R.Float(i, f) && p.Set_Note_Note_NonFullBeat_To4th(f);
            case 3:
                return R.Float(i, f) && p.Set_Note_Barline(f);
            case 4:
                return R.Float(i, f) && p.Set_Note_Other(f);
            case 5:
                return R.Boolean(i, p.bNoteBarlineGapIsFixed);
            case 6:
                return R.Boolean(i, p.bCompactGraceAndAccidentalGapX);
            default:
                return R.Boolean(i, p.bCompactAccompMarkerGapX);
            }
        });
    }
    case soitVertSpacing: {
        auto &p = Item.Param_VertSpacing;
        // The order of these pointers is the order of the values in the text. The array has four
        // entries to match the key's maximum of four; a larger maximum would index past its end
        // unless a field is added here.
        float *const fields[] = {&p.GapCoef_TitleBlock_Score, &p.GapCoef_Score_Lyric, &p.GapCoef_Lyric_Lyric,
                                 &p.GapCoef_Lyric_Score};
        return R.ReadAll([&](int32_t i) { return R.Float(i, *fields[i]); });
    }
    case soitFitFactor: {
        auto &p = Item.Param_FitFactor;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0:
                return R.Float(i, p.MaxFactorForFitWidth);
            case 1:
                return R.Boolean(i, p.bFitWidthForLastLine);
            case 2:
                return R.Float(i, p.MaxFactorForFitHeight);
            default:
                return R.Boolean(i, p.bFitHeightForLastPage);
            }
        });
    }
    case soitArc: {
        auto &p = Item.Param_Arc;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0:
                return R.Integer(i, n) && p.Set_DefaultShape(n);
            case 1:
                return R.Integer(i, n) && p.Set_CaseForConvertToFlat(n);
            case 2:
                return R.Float(i, f) && p.Set_MaxLengthForConvertToFlat(f);
            case 3:
                return R.Float(i, f) && p.Set_GapCoefY_Arc_Underlay(f);
            default:
                return R.Float(i, f) && p.Set_GapCoefY_Arcs(f);
            }
        });
    }
    case soitAccomp: {
        auto &p = Item.Param_Accomp;
        return R.ReadAll([&](int32_t i) {
            if (i == 0) return R.SubStyle(i, n) && p.Set_NoteSubStyle(n);
            return R.Boolean(i, p.bAccompMarkerBreakUnderline);
        });
    }
    case soitChord: {
        auto &p = Item.Param_Chord;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0:
                return R.SubStyle(i, n) && p.Set_NoteSubStyle(n);
            case 1:
                return R.Boolean(i, p.bUseCommonRightDuration);
            case 2:
                return R.Float(i, p.CommonRightDurationPosYCoef);
            case 3:
                // Positions 3 to 5 fill the nested spacing record: the mode flag, then one
                // coefficient for each mode. Both coefficients are read whichever mode is set.
                return R.Boolean(i, p.NoteSpacing.bGapMode);
            case 4:
                return R.Float(i, p.NoteSpacing.SpacingCoef_GapMode);
            case 5:
                return R.Float(i, p.NoteSpacing.SpacingCoef_NonGapMode);
            default:
                return R.Boolean(i, p.bEnableSamePitch);
            }
        });
    }
    case soitDrumPitchChar: {
        auto &p = Item.Param_DrumPitchChar;
        return R.ReadAll([&](int32_t i) {
            if (!R.Float(i, f)) return false;
            // The two scales are glyph ratios, capped as those are.
            if (i >= 4) f = std::clamp(f, -DocOption_MaxGlyphRatio, DocOption_MaxGlyphRatio);
            switch (i) {
            case 0:
                p.ExternalFont_OffsetCoef.setX(f);
                break;
            case 1:
                p.ExternalFont_OffsetCoef.setY(f);
                break;
            case 2:
                p.CoreFont_OffsetCoef.setX(f);
                break;
            case 3:
                p.CoreFont_OffsetCoef.setY(f);
                break;
            case 4:
                p.CoreFont_Scale = f;
                break;
            default:
                // The only optional value of this key: a line with five values ends before it, and
                // the scale keeps its default.
                p.ExternalFont_ScaleX = f;
                break;
            }
            return true;
        });
    }
    case soitLyric: {
        auto &p = Item.Param_Lyric;
        return R.ReadAll([&](int32_t i) {
            switch (i) {
            case 0:
                return R.Boolean(i, p.bCompressBiaoDian);
            case 1:
                return R.Float(i, p.GapBetweenLyrics);
            case 2:
                return R.Float(i, p.GapBetweenEnglishLyrics);
            default:
                return R.Integer(i, n) && p.Set_CompressType(n);
            }
        });
    }
    case soitSpecialMeter:
        return R.ReadAll(
            [&](int32_t i) { return R.Boolean(i, Item.Param_SpecialMeter.bUCDVIs4thDotForMeter38); });
    }
    // Reached only for a type value outside the enumeration, since each case above returns. False
    // then leaves the item inapplicable.
    return false;
}

// The float as the language writes it and as ABC_ParseFloat reads it back.
float ReadBack(const QString &S) {
    const std::string s = S.toStdString();
    double d = 0;
    // from_chars ignores the locale and expects a point as decimal separator. If the text does not
    // start with a number, d keeps its 0. The std::string is a named local so that the pointers
    // stay valid during the call.
    std::from_chars(s.data(), s.data() + s.size(), d);
    return static_cast<float>(d);
}

// The fewest decimals that read back as the same value.
QString ShortestFixedText(float V) {
    // Tries 0 to 5 decimals and compares each text after reading it back as a float. For 12.7 the
    // text without decimals reads back as 13 and is rejected, while "12.7" gives the same float
    // and is returned.
    for (int decimals = 0; decimals < 6; ++decimals) {
        const QString s = FloatToFixedText(V, decimals);
        if (ReadBack(s) == V) return s;
    }
    // Six decimals is the limit and is not compared, so a value that needs more is written
    // rounded.
    return FloatToFixedText(V, 6);
}

QString Fixed(float V, int Decimals) {
    return FloatToFixedText(V, Decimals);
}

QString Join(const QStringList &Parts) {
    return Parts.join(QStringLiteral(", "));
}

} // namespace

QStringList ABC_SectionOptions_GetItemNames() {
    // Built once, on the first call, in table order. The parser and ToABCText rely on a name's
    // position being its type value, so the list must not be sorted or filtered.
    static const QStringList names = [] {
        QStringList r;
        for (const TKeyInfo &k : kKeys)
            r.append(QString::fromLatin1(k.Name));
        return r;
    }();
    return names;
}

// Indexes the table without a range check: AItemType must be a real item type, below
// SectionOption_Count.
int32_t ABC_SectionOptions_MinValueCount(TVek4SectionOptionItemType AItemType) {
    return kKeys[AItemType].Min;
}

int32_t ABC_SectionOptions_MaxValueCount(TVek4SectionOptionItemType AItemType) {
    return kKeys[AItemType].Max;
}

// ---------------------------------------------------------------------------------------------------
// Item records

void TrecVek4ABCParseInfo_OptionItem::AddTokenItem(TVek4ABCTokenType AType, const TKtRange &ARange) {
    ABC_TokenItems_Add(Header.TokenItems, AType, ARange);
}

void TrecVek4ABCParseInfo_OptionItem::Initialize_Digit() {
    ItemType = soitDigit;
    Param_Digit.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_Paper() {
    ItemType = soitPaper;
    Param_Paper.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_HorzSpacing_AW() {
    ItemType = soitHorzSpacing_AW;
    Param_HorzSpacing_AW.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_HorzSpacing_Gap() {
    ItemType = soitHorzSpacing_Gap;
    Param_HorzSpacing_Gap.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_VertSpacing() {
    ItemType = soitVertSpacing;
    Param_VertSpacing.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_FitFactor() {
    ItemType = soitFitFactor;
    Param_FitFactor.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_Arc() {
    ItemType = soitArc;
    Param_Arc.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_Accomp() {
    ItemType = soitAccomp;
    Param_Accomp.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_Chord() {
    ItemType = soitChord;
    Param_Chord.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_DrumPitchChar() {
    ItemType = soitDrumPitchChar;
    Param_DrumPitchChar.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_Lyric() {
    ItemType = soitLyric;
    Param_Lyric.SetToDefault();
}
void TrecVek4ABCParseInfo_OptionItem::Initialize_SpecialMeter() {
    ItemType = soitSpecialMeter;
    Param_SpecialMeter.SetToDefault();
}

// Sets the type and resets only that type's parameter record. The other records keep what they
// held, so a reader of the item must go by ItemType. Header, name range and value ranges are not
// touched.
void TrecVek4ABCParseInfo_OptionItem::Initialize(TVek4SectionOptionItemType AItemType) {
    switch (AItemType) {
    case soitDigit:
        return Initialize_Digit();
    case soitPaper:
        return Initialize_Paper();
    case soitHorzSpacing_AW:
        return Initialize_HorzSpacing_AW();
    case soitHorzSpacing_Gap:
        return Initialize_HorzSpacing_Gap();
    case soitVertSpacing:
        return Initialize_VertSpacing();
    case soitFitFactor:
        return Initialize_FitFactor();
    case soitArc:
        return Initialize_Arc();
    case soitAccomp:
        return Initialize_Accomp();
    case soitChord:
        return Initialize_Chord();
    case soitDrumPitchChar:
        return Initialize_DrumPitchChar();
    case soitLyric:
        return Initialize_Lyric();
    case soitSpecialMeter:
        return Initialize_SpecialMeter();
    }
}

// Clears what ties the item to a place in the text and makes it inapplicable. ItemType and the
// parameter records keep their old contents until Initialize is called, which is harmless to the
// options because ABC_OptionItem_ApplyTo checks bApplicable first.
void TrecVek4ABCParseInfo_OptionItem::SetToInvalid() {
    Header.SetToInvalid();
    NameRange.SetToInvalid();
    ValueRanges.clear();
    bApplicable = false;
}

QString TrecVek4ABCParseInfo_OptionItem::ToABCText() const {
    QString values;
    switch (ItemType) {
    case soitDigit:
        values = ABC_OptionParamToText_Digit(Param_Digit);
        break;
    case soitPaper:
        values = ABC_OptionParamToText_Paper(Param_Paper);
        break;
    case soitHorzSpacing_AW:
        values = ABC_OptionParamToText_HorzSpacing_AW(Param_HorzSpacing_AW);
        break;
    case soitHorzSpacing_Gap:
        values = ABC_OptionParamToText_HorzSpacing_Gap(Param_HorzSpacing_Gap);
        break;
    case soitVertSpacing:
        values = ABC_OptionParamToText_VertSpacing(Param_VertSpacing);
        break;
    case soitFitFactor:
        values = ABC_OptionParamToText_FitFactor(Param_FitFactor);
        break;
    case soitArc:
        values = ABC_OptionParamToText_Arc(Param_Arc);
        break;
    case soitAccomp:
        values = ABC_OptionParamToText_Accomp(Param_Accomp);
        break;
    case soitChord:
        values = ABC_OptionParamToText_Chord(Param_Chord);
        break;
    case soitDrumPitchChar:
        values = ABC_OptionParamToText_DrumPitchChar(Param_DrumPitchChar);
        break;
    case soitLyric:
        values = ABC_OptionParamToText_Lyric(Param_Lyric);
        break;
    case soitSpecialMeter:
        values = ABC_OptionParamToText_SpecialMeter(Param_SpecialMeter);
        break;
    }
    // Some writers return nothing when their record is all default, as for paper and arcs. The
    // whole line is then dropped, key included, because reading no line has the same meaning as
    // reading the defaults.
    if (values.isEmpty()) return QString();
    return ABC_SectionOptions_GetItemNames().value(ItemType) + QStringLiteral(" = ") + values;
}

// Invalidates the section's text ranges and drops its items. Options already applied from those
// items are not taken back.
void TrecVek4ABCParseInfo_Section_Options::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

// ---------------------------------------------------------------------------------------------------
// Reading and applying

bool ABC_SectionOptions_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                  TrecVek4ABCParseInfo_OptionItem &Item, bool bParseOnly, int32_t &LastPos) {
    // The item is reset before any check, so each early return leaves it invalid and inapplicable,
    // with LastPos at -1.
    Item.SetToInvalid();
    LastPos = -1;
    // Only the first piece is read; further pieces have no effect here.
    if (Pieces.empty() || !Pieces[0].IsNonEmpty()) return false;
    TKtRange key;
    TKtRangeArray values;
    int32_t splitLast = -1;
    if (!ABC_ParseKeyAndValueList(Text, Pieces[0], u',', u'=', true, true, key, values, splitLast))
        return false;
    int32_t keyLast = -1, index = -1;
    if (!ABC_RangeStartsWithOneOf(Text, key, ABC_SectionOptions_GetItemNames(), true, true, keyLast, index))
        return false;
    const auto type = static_cast<TVek4SectionOptionItemType>(index);
    // This key alone is refused outright when values are missing: three values make the function
    // return False. For another key, such as "DrumChar" with four of its five required values, it
    // returns True with an item that is not applicable.
    if (type == soitFitFactor && static_cast<int32_t>(values.size()) < 4) return false;
    // Must come before the reader is used: it sets the type that selects the value counts, and it
    // puts defaults into the record, which is what omitted optional values end up with.
    Item.Initialize(type);
    Item.NameRange = TKtRange::Create2(key.StartIndex, keyLast);
    Item.ValueRanges = values;
    Item.Header.aType = pitOption;
    // The item's range starts as the name alone and is then extended by each accepted value. The
    // name token goes in before the value tokens, which keeps the tokens in text order.
    Item.Header.ABCTextRange = Item.NameRange;
    Item.AddTokenItem(ttOpionName, Item.NameRange);
    LastPos = keyLast;
    TValueReader reader(Text, Item, LastPos);
    // The outcome of the values goes into bApplicable and not into the return value: True from
    // this function means that the key was recognised, even if its values were refused.
    Item.bApplicable = ReadValues(reader, Item);
    // Unless only parsing is asked for, the item takes effect on the shared document options at
    // once, so a later line with the same key overrides an earlier one.
    if (!bParseOnly) ABC_OptionItem_ApplyTo(Item, DocOptions());
    return true;
}

// Replaces the whole parameter record and does not merge. A "Paper" line that gives only a width
// therefore also sets height and margins back to their defaults, whatever Options held before.
void ABC_OptionItem_ApplyTo(const TrecVek4ABCParseInfo_OptionItem &Item, TrecVek4DocOptions &Options) {
    if (!Item.bApplicable) return;
    switch (Item.ItemType) {
    case soitDigit:
        // The one case where the names differ: the item's digit record goes to the main digit
        // record of the options.
        Options.Param_MainDigit = Item.Param_Digit;
        break;
    case soitPaper:
        Options.Param_Paper = Item.Param_Paper;
        break;
    case soitHorzSpacing_AW:
        Options.Param_HorzSpacing_AW = Item.Param_HorzSpacing_AW;
        break;
    case soitHorzSpacing_Gap:
        Options.Param_HorzSpacing_Gap = Item.Param_HorzSpacing_Gap;
        break;
    case soitVertSpacing:
        Options.Param_VertSpacing = Item.Param_VertSpacing;
        break;
    case soitFitFactor:
        Options.Param_FitFactor = Item.Param_FitFactor;
        break;
    case soitArc:
        Options.Param_Arc = Item.Param_Arc;
        break;
    case soitAccomp:
        Options.Param_Accomp = Item.Param_Accomp;
        break;
    case soitChord:
        Options.Param_Chord = Item.Param_Chord;
        break;
    case soitDrumPitchChar:
        Options.Param_DrumPitchChar = Item.Param_DrumPitchChar;
        break;
    case soitLyric:
        Options.Param_Lyric = Item.Param_Lyric;
        break;
    case soitSpecialMeter:
        Options.Param_SpecialMeter = Item.Param_SpecialMeter;
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Writers

QString ABC_OptionParamToText_Digit(const TrecVek4DocOptionsParam_Digit &P) {
    // Height and ratio are rounded to two decimals here, so a height of 3.456 is written as 3.46
    // and reads back as that.
    return Join({QString::number(static_cast<int>(P.Face)), Fixed(P.Height, 2), Fixed(P.WHRatio, 2)});
}

QString ABC_OptionParamToText_Paper(const TrecVek4DocOptionsParam_Paper &P) {
    if (P.IsDefault_All()) return QString();
    QStringList parts = {ShortestFixedText(P.Width), ShortestFixedText(P.Height)};
    // The margins are written together or not at all. Leaving them out is enough when they are
    // default, since the reader starts from a default record and needs just one value for this
    // key.
    if (!P.IsDefault_AfterHeight())
        parts << ShortestFixedText(P.MarginLeft) << ShortestFixedText(P.MarginRight)
              << ShortestFixedText(P.MarginTop) << ShortestFixedText(P.MarginBottom);
    return Join(parts);
}

QString ABC_OptionParamToText_HorzSpacing_AW(const TrecVek4DocOptionsParam_HorzSpacing_AWCoef &P) {
    // Any duration other than a 4th or an 8th is written as "16th", the last of the three forms
    // the reader knows.
    const QString duration = P.RefDuration == sd4th   ? QStringLiteral("4th")
                             : P.RefDuration == sd8th ? QStringLiteral("8th")
                                                      : QStringLiteral("16th");
    QStringList table;
    for (const float v : P.AWCoefTable)
        table << Fixed(v, 3);
    // The table is joined without spaces but with the same comma that separates the other values,
    // so when read it is a plain continuation of the list from position 4.
    return Join({duration, Fixed(P.RefAWCoef, 3), Fixed(P.PowerFactor, 3),
                 DataToText_Boolean(P.bUseAWCoefTable), table.join(u',')});
}

QString ABC_OptionParamToText_HorzSpacing_Gap(const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &P) {
    return Join({Fixed(P.Note_Note, 3), Fixed(P.Note_Note_FullBeat, 3),
                 Fixed(P.Note_Note_NonFullBeat_To4th, 3), Fixed(P.Note_Barline, 3), Fixed(P.Note_Other, 3),
                 DataToText_Boolean(P.bNoteBarlineGapIsFixed),
                 DataToText_Boolean(P.bCompactGraceAndAccidentalGapX),
                 DataToText_Boolean(P.bCompactAccompMarkerGapX)});
}

QString ABC_OptionParamToText_VertSpacing(const TrecVek4DocOptionsParam_VertSpacing &P) {
    return Join({Fixed(P.GapCoef_TitleBlock_Score, 2), Fixed(P.GapCoef_Score_Lyric, 2),
                 Fixed(P.GapCoef_Lyric_Lyric, 2), Fixed(P.GapCoef_Lyric_Score, 2)});
}

QString ABC_OptionParamToText_FitFactor(const TrecVek4DocOptionsParam_FitFactor &P) {
    return Join({Fixed(P.MaxFactorForFitWidth, 2), DataToText_Boolean(P.bFitWidthForLastLine),
                 Fixed(P.MaxFactorForFitHeight, 2), DataToText_Boolean(P.bFitHeightForLastPage)});
}

QString ABC_OptionParamToText_Arc(const TrecVek4DocOptionsParam_Arc &P) {
    // Writes one, three or five values, or nothing when all are default. Values are positional, so
    // a non-default gap forces the ones before it to be written as well, and only a default tail
    // can be cut off.
    if (P.IsDefault_All()) return QString();
    QStringList parts = {QString::number(static_cast<int>(P.DefaultShape))};
    if (!P.IsDefault_After_DefaultShape()) {
        parts << QString::number(static_cast<int>(P.CaseForConvertToFlat))
              << Fixed(P.MaxLengthForConvertToFlat, 1);
        if (!P.IsDefault_After_MaxLengthForConvertToFlat())
            parts << Fixed(P.GapCoefY_Arc_Underlay, 2) << Fixed(P.GapCoefY_Arcs, 2);
    }
    return Join(parts);
}

QString ABC_OptionParamToText_Accomp(const TrecVek4DocOptionsParam_Accomp &P) {
    return Join({DataToText_SubStyle(P.NoteSubStyle), DataToText_Boolean(P.bAccompMarkerBreakUnderline)});
}

QString ABC_OptionParamToText_Chord(const TrecVek4DocOptionsParam_Chord &P) {
    // The spacing record writes its own part, which stands where the reader takes positions 3 to
    // 5; the flag after it is read at position 6.
    return Join({DataToText_SubStyle(P.NoteSubStyle), DataToText_Boolean(P.bUseCommonRightDuration),
                 Fixed(P.CommonRightDurationPosYCoef, 2), P.NoteSpacing.ToABCText(),
                 DataToText_Boolean(P.bEnableSamePitch)});
}

QString ABC_OptionParamToText_DrumPitchChar(const TrecVek4DocOptionsParam_DrumPitchChar &P) {
    // All six values are written, including the scale that may be omitted when reading. The
    // external font's offsets come first, but its scale comes last, after the core font's.
    return Join({Fixed(P.ExternalFont_OffsetCoef.x(), 2), Fixed(P.ExternalFont_OffsetCoef.y(), 2),
                 Fixed(P.CoreFont_OffsetCoef.x(), 2), Fixed(P.CoreFont_OffsetCoef.y(), 2),
                 Fixed(P.CoreFont_Scale, 2), Fixed(P.ExternalFont_ScaleX, 2)});
}

QString ABC_OptionParamToText_Lyric(const TrecVek4DocOptionsParam_Lyric &P) {
    // Both gaps keep one decimal only, so a finer setting is rounded when the line is written. The
    // compress type goes out as its number, which the reader passes to Set_CompressType.
    return Join({DataToText_Boolean(P.bCompressBiaoDian), Fixed(P.GapBetweenLyrics, 1),
                 Fixed(P.GapBetweenEnglishLyrics, 1), QString::number(static_cast<int>(P.CompressType))});
}

QString ABC_OptionParamToText_SpecialMeter(const TrecVek4DocOptionsParam_SpecialMeter &P) {
    return DataToText_Boolean(P.bUCDVIs4thDotForMeter38);
}
