#pragma once
// The value records of the basic symbols that the voice text describes, as the readers fill them and
// the writers turn them back into score text: per-symbol control options, the arcs, volta and
// articulations written at a symbol, and the records of barlines, accompaniment markers, meters,
// returns and texts. The symbol classes that draw them are built over these records.
//
// Ordinals of every enumeration are stored in files and records: append, never reorder.

#include "MyUtils.Range.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.KeySignature.h"
#include "Vek4.Basic.Meter.h"
#include "Vek4.Basic.PureNote.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <QString>

#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------------------------------
// Control options

// What a basic symbol hides; the score-text keyword of each level names what stays displayed.
enum TVek4SymbolHideLevel : uint8_t {
    shlNone,
    shlAll,
    shlDurationExclude,
    shlDigitOnly,
    shlDurationExclude2,
    shlDigitOnly2,
    shlNote,
    shlOther
};

enum TVek4UnderlineConnectType : uint8_t { ulctAuto, ulctAlwaysConnect, ulctAlwaysUnconnect };

struct TrecVek4SymbolControlOptions_AWCoef {
    float AWCoef = 0; // 0: automatic width; any other value is the locked advance-width coefficient
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{};

    bool AWCoefIsLocked() const { return AWCoef != 0; }
    // The spacing counts as locked when its first entry is not 0.
    bool RightLineSpacingCoefIsLocked() const { return RightLineSpacingCoefArray[0] != 0; }
    bool IsDefault() const { return !AWCoefIsLocked() && !RightLineSpacingCoefIsLocked(); }
    // Some spacing entry is not 0, locked or not; the writer keeps such entries.
    bool HasRightLineSpacing() const;

    void LockTo(float NewAWCoef) { AWCoef = NewAWCoef; }
    void UnlockAWCoef() { AWCoef = 0; }
    void UnlockRightLineSpacing() { RightLineSpacingCoefArray.fill(0.0f); }
    void Unlock() {
        UnlockAWCoef();
        UnlockRightLineSpacing();
    }
    void InitializeToAuto() { Unlock(); }
    void SetToDefault() { Unlock(); }
    // The spacing stays as it is.
    void InitializeToLock(float AAWCoef) { LockTo(AAWCoef); }
    // 0 unlocks both; a locked spacing follows a locked coefficient in proportion.
    void ChangeAWCoef(float Value);
    // "0" when nothing is locked, else "%.3f" followed, when any spacing entry is set, by all seven
    // entries in parentheses ("0" for a zero entry): "1.500(0.800,0.800,0,0,0,0,0)".
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolControlOptions_AWCoef &,
                           const TrecVek4SymbolControlOptions_AWCoef &) = default;
};

struct TrecVek4SymbolControlOptions {
    TrecVek4SymbolControlOptions_AWCoef AWCoef;
    TVek4SymbolHideLevel HideLevel = shlNone;
    TVek4UnderlineConnectType UnderlineConnectType = ulctAuto;
    // A note drawn in a sub-style and a colour of its own instead of the document's.
    bool bForceSubStyle = false;
    TVek4NoteSubStyle SubStyle = nssNormal; // counts only while bForceSubStyle is set
    bool bForceColor = false;
    uint32_t Color = 0xFF000000u; // ARGB; counts only while bForceColor is set

    bool AWCoefIsLocked() const { return AWCoef.AWCoefIsLocked(); }
    bool RightLineSpacingCoefIsLocked() const { return AWCoef.RightLineSpacingCoefIsLocked(); }
    TVek4SymbolHideLevel GetHideLevel() const { return HideLevel; }
    void SetHideLevel(TVek4SymbolHideLevel AHideLevel) { HideLevel = AHideLevel; }

    bool IsDefault_AWCoef() const { return AWCoef.IsDefault(); }
    bool IsDefault_DisplayElement() const { return HideLevel == shlNone; }
    bool IsDefault_UnderlineConnect() const { return UnderlineConnectType == ulctAuto; }
    bool IsDefault_DisplayElement_UnderlineConnect() const {
        return IsDefault_DisplayElement() && IsDefault_UnderlineConnect();
    }
    bool IsDefault_StyleAndColor() const { return !bForceSubStyle && !bForceColor; }
    bool IsDefault_All() const {
        return IsDefault_AWCoef() && IsDefault_DisplayElement_UnderlineConnect() && IsDefault_StyleAndColor();
    }

    void SetToDefault() { *this = TrecVek4SymbolControlOptions(); }
    // "" when all is default, else "{C:aw}", "{C:aw,hide}", "{C:aw,hide,connect}" or, with a sub-style or
    // colour of its own, "{C:aw,hide,connect,style,colour}" (each of the last two "Auto" when not set,
    // the colour otherwise "$AARRGGBB").
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolControlOptions &,
                           const TrecVek4SymbolControlOptions &) = default;
};

// "All", "None", "UnderlineOnly", "DigitExclude", "UnderlineOnly2", "DigitExclude2", "Other", "Note",
// indexed by the level.
const QStringList &HideLevel_Keywords();
// "Auto", "Connect", "Unconnect".
const QStringList &UnderlineConnect_Keywords();
QString HideLevel_GetKeyword(TVek4SymbolHideLevel AHideLevel);
QString UnderlineConnect_GetKeyword(TVek4UnderlineConnectType AType);
// "Auto" and the sub-styles in their order: "Normal", "Zip", "SmallSize", "Grace", "ItalicNormal",
// "ItalicZip", "ItalicSmallSize", "ItalicGrace".
const QStringList &NoteSubStyle_Keywords();
// The longest keyword that starts the range, in any case and with nothing required after it; the
// value is left alone when none does.
bool HideLevel_ParseKeyword(const QString &Text, const TKtRange &Range, TVek4SymbolHideLevel &AHideLevel,
                            int32_t &EndPos);
bool UnderlineConnect_ParseKeyword(const QString &Text, const TKtRange &Range,
                                   TVek4UnderlineConnectType &AType, int32_t &EndPos);
// The style and colour items of a control options group: "Auto" (any case) or a sub-style keyword;
// "Auto" or "$" and eight hexadecimal digits. False, the options untouched, for anything else.
bool ControlOptions_ParseSubStyle(const QString &Text, const TKtRange &Range,
                                  TrecVek4SymbolControlOptions &Options);
bool ControlOptions_ParseColor(const QString &Text, const TKtRange &Range,
                               TrecVek4SymbolControlOptions &Options);

// ---------------------------------------------------------------------------------------------------
// Arcs, volta and articulations written at a symbol in the voice text

enum TVek4ArcArrowStyle : uint8_t { aasNone, aasArrow, aasDot, aasArrowAndDot, aasHorzLine };
constexpr int32_t ArcArrowStyle_Last = aasHorzLine;

struct TrecVek4ArcABCInfo {
    int32_t TupletNumber = 0;      // 0: no tuplet number
    int32_t Duration = 0;          // written after the tuplet number; 0: none
    float ExtraVertOffsetCoef = 0; // 0: automatic vertical placement
    TVek4ArcArrowStyle ArrowStyle = aasNone;

    void SetToDefault() { *this = TrecVek4ArcABCInfo(); }
    // "(", "{(,off}", "{(t}", "{(t:d}", "{(t:d,off}" or "{(t:d,off,arrow}", the shortest that holds it.
    QString ToABCText_ArcStarting() const;

    friend bool operator==(const TrecVek4ArcABCInfo &, const TrecVek4ArcABCInfo &) = default;
};

struct TrecVek4ABCArcStartingsInfoItem {
    int32_t Depth = 0; // 0 for the start written nearest the pitch
    TrecVek4ArcABCInfo ABCInfo;
    TKtRange TextRange; // the "(" or the braced group

    friend bool operator==(const TrecVek4ABCArcStartingsInfoItem &,
                           const TrecVek4ABCArcStartingsInfoItem &) = default;
};
using TVek4ABCArcStartingsInfoItems = std::vector<TrecVek4ABCArcStartingsInfoItem>;

struct TrecVek4ABCArcsInfo {
    int32_t ArcStartCount_Copy = 0;
    int32_t ArcEndCount_Copy = 0;
    TVek4ABCArcStartingsInfoItems ArcStartings;
    int32_t ArcEndings = 0; // number of arcs that end at the symbol

    // The copy counters are left as they are.
    void SetToDefault() {
        ArcStartings.clear();
        ArcEndings = 0;
    }
    bool GetArcABCInfoFromDepth(int32_t AArcDepth, TrecVek4ArcABCInfo &ArcABCInfo) const;
};

struct TrecVek4ABCFangZiInfo {
    bool bWithFangZi = false;
    QString FangeZiText;

    void Initialize(bool AbWithFangZi, const QString &AFangZiText) {
        bWithFangZi = AbWithFangZi;
        FangeZiText = AFangZiText;
    }
    void SetToDefault() { Initialize(false, QString()); }
};

struct TrecVek4ArticulationInfoItem {
    TVek4Articulation Articulation = mfsaDunYin;
    TKtRange TextRange; // the name

    void Initialize(TVek4Articulation AArticulation, const TKtRange &ATextRange) {
        Articulation = AArticulation;
        TextRange = ATextRange;
    }
    friend bool operator==(const TrecVek4ArticulationInfoItem &,
                           const TrecVek4ArticulationInfoItem &) = default;
};
using TVek4ArticulationInfoItems = std::vector<TrecVek4ArticulationInfoItem>;

struct TrecVek4ABCAttachmentsInfoWithinSectionVoice {
    TrecVek4ABCArcsInfo ArcInfo;
    TrecVek4ABCFangZiInfo FangZiInfo;
    TVek4ArticulationInfoItems Articulations;

    void SetToDefault() {
        ArcInfo.SetToDefault();
        FangZiInfo.SetToDefault();
        Articulations.clear();
    }
    TVek4Articulations GetArticulationArray() const;
};

// ---------------------------------------------------------------------------------------------------
// Meter, key and tempo in force

// Each part is valid or unset.
struct TrecVek5MeterAndKeyAndTempo {
    TrecVek4Meter Meter;
    TrecVek4KeySignature Key;
    int32_t Tempo = 120; // quarter-note beats per minute; 0 = unset
    TrecVek5Voice Voice;
    int32_t ExtraTranspose = 0; // semitones; 999 = unset

    bool MeterIsValid() const { return Meter.IsValid(); }
    bool KeyIsValid() const { return Key.IsValid(); }
    bool TempoIsValid() const { return Tempo > 0; }
    bool VoiceIsValid() const { return Voice.IsValid(); }
    bool ExtraTransposeIsValid() const { return ExtraTranspose >= -24 && ExtraTranspose <= 24; }
    // 4/4, the default key, tempo 120, the default voices, no transposition.
    void SetToDefault();
    void SetToInvalid();
    // Every invalid part becomes its default.
    void Check();
    // The valid parts of Another replace this record's.
    void Merge(const TrecVek5MeterAndKeyAndTempo &Another);
    bool SameWith(const TrecVek5MeterAndKeyAndTempo &Another) const;
};

// ---------------------------------------------------------------------------------------------------
// Barline, accompaniment marker, meter, return, text

enum TVek4BarlineStyle : uint8_t {
    blsNormal,
    blsRepeatStart,
    blsRepeatEnd,
    blsFinal,
    blsDouble,
    blsDashed,
    blsRepeatBoth,
    blsInvisible
};
constexpr int32_t BarlineStyle_Last = blsInvisible;

// "|", "|:", ":|", "|]", "||", "::", ":|:", "[|]", indexed by the style.
const QStringList &BarlineStyle_Texts();
QString BarlineStyle_ToABCText(TVek4BarlineStyle AStyle);

// The note value of a tempo mark.
enum TVek4TempoIsType : uint8_t { tit4th, tit8th, tit4thDot, tit2th, tit2thDot };

// The volta mark written at a barline. Its text never holds a blank: the voice reader would end the
// token there.
struct TrecVek4BarlineAttachments_FangZi {
    bool bWithFangZi = false;
    QString FangZiText;

    void SetToDefault() { *this = TrecVek4BarlineAttachments_FangZi(); }
    void Initialize(const QString &AFangZiText);
    void Check();
    // "[" and the text when there is a mark, else nothing.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4BarlineAttachments_FangZi &,
                           const TrecVek4BarlineAttachments_FangZi &) = default;
};

// The parts of a barline that an edit may change.
enum TVek4SymbolElementEditType_Barline : uint8_t { seetbBarlineStyle, seetbControlOptions, seetbFangZi };
// A set of TVek4SymbolElementEditType_Barline: bit (1 << ordinal); empty means the whole record.
using TVek4SymbolElementEditTypes_Barline = uint8_t;

struct TrecVek4SymbolBarline {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TVek4BarlineStyle BarlineStyle = blsNormal;
    TrecVek4SymbolControlOptions ControlOptions;
    TrecVek4BarlineAttachments_FangZi FangZi;

    void SetToDefault() { *this = TrecVek4SymbolBarline(); }
    void Initialize(TVek4BarlineStyle ABarlineStyle) {
        SetToDefault();
        BarlineStyle = ABarlineStyle;
    }
    // The barline string, the control options, the volta mark; bPadWithSpace puts one blank before
    // and one after.
    QString ToABCText(bool bPadWithSpace) const;
};

struct TrecVek4SymbolAccompMarker {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TVek4SymbolAccompMarkerType aType = sctStart;
    TrecVek4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecVek4SymbolAccompMarker(); }
    bool IsStart() const { return aType == sctStart; }
    bool IsEnd() const { return aType == sctEnd; }
    QString ToABCText(bool bPadWithSpace) const;
};

struct TrecVek4SymbolMeter {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    // Kept as typed: a denominator that TrecVek4Meter::IsValid rejects still makes a symbol, and every
    // length derived from it reads as 0 rather than dividing by it.
    TrecVek4Meter Meter;
    TrecVek4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecVek4SymbolMeter(); }
    void Initialize(const TrecVek4Meter &AMeter, float AScale) {
        SetToDefault();
        Scale = AScale;
        Meter = AMeter;
    }
    // "N/M" and the control options.
    QString ToABCText(bool bPadWithSpace) const;
};

struct TrecVek4SymbolReturnPrivateOptions {
    bool bJustifyHorz = false;
    float IndentValue = 0;
    float ParagraphGapCoef = 1.0f;
    bool bPageBreak = false;
    bool bJustifyVert = false;
    bool bNewSection = false;
    bool bForceColor = false;
    uint32_t Color = 0xFF000000u; // counts only while bForceColor is set

    void SetToDefault() { *this = TrecVek4SymbolReturnPrivateOptions(); }
    bool IndentValueIsLocked() const;

    bool IsDefault_bJustifyHorz() const { return !bJustifyHorz; }
    bool IsDefault_IndentValue() const { return !IndentValueIsLocked(); }
    bool IsDefault_ParagraphGapCoef() const;
    bool IsDefault_bPageBreak() const { return !bPageBreak; }
    bool IsDefault_bJustifyVert() const { return !bJustifyVert; }
    bool IsDefault_bNewSection() const { return !bNewSection; }
    bool IsDefault_Color() const { return !bForceColor; }
    bool IsDefault_Color_Only() const { return !bForceColor; }
    bool IsDefault_bNewSection_Color() const { return IsDefault_bNewSection() && IsDefault_Color(); }
    bool IsDefault_bJustifyVert_bNewSection_Color() const {
        return IsDefault_bJustifyVert() && IsDefault_bNewSection_Color();
    }
    bool IsDefault_bPageBreak_bJustifyVert_bNewSection_Color() const {
        return IsDefault_bPageBreak() && IsDefault_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const {
        return IsDefault_ParagraphGapCoef() && IsDefault_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color() const {
        return IsDefault_IndentValue() &&
               IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    bool IsDefault_All() const {
        return IsDefault_bJustifyHorz() &&
               IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color();
    }
    // Nothing when all is default, else the shortest "(...)" list that holds every option that
    // differs from its default; the forced colour and its value are always written together.
    QString ToABCText() const;
};

struct TrecVek4SymbolReturn {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TrecVek4SymbolControlOptions ControlOptions;
    TrecVek4SymbolReturnPrivateOptions PrivateOptions;

    void SetToDefault() { *this = TrecVek4SymbolReturn(); }
    bool IsNewSection() const { return PrivateOptions.bNewSection; }
    // "$" and the private options.
    QString ToABCText(bool bPadWithSpace) const;
};

struct TrecVek4SymbolText {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    QString Text_ABC; // as written between the quotes, escapes not decoded
    TVek4FontUsage FontUsage = fuText;
    TrecVek4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecVek4SymbolText(); }
    void Initialize(const QString &AText_ABC) {
        SetToDefault();
        Text_ABC = AText_ABC;
    }
    // The quoted text and its control options.
    QString ToABCText(bool bPadWithSpace) const;
};
