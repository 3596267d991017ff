#pragma once
// The value records of the attachments, the symbols that hang on the basic symbols of the voice:
// attached texts, volta and line brackets, arcs, hairpins, often-used marks, extended (music-font)
// signs, temporary voices and braces. Each is what one ".Attachments" line stores after its header, and
// each writes that value list back in the form the attachments reader takes.
//
// Texts inside these records are kept as the score text writes them (escapes not decoded). Whatever a
// record holds, its writer keeps every text one value of the list, so that a comma, a brace or a blank
// at an end of a text cannot split it or shift the values after it.

#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Basic.Transform.h"
#include "Vek4.Symbol.Records.h"
#include "Vek4.Symbol.TextElement.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The score's foreground colour of the normal colour mode: the colour of every attachment drawn with
// automatic colour, and the colour a new attachment starts with.
uint32_t Attachment_DefaultForeColor();

// A stored text as one value of a value list: commas outside braced groups, braces without a partner,
// line breaks, blanks at either end and the marks of comments are written as escapes, which the text
// language decodes to the same characters.
QString ABC_AttachValueText(const QString &AText_ABC);
// A text that stands inside a braced value: braces without a partner become escapes and line breaks
// blanks, so that the group ends at its own closing brace and the line stays one line.
QString ABC_AttachBracedValueText(const QString &AText);

// ---------------------------------------------------------------------------------------------------
// Attached text

constexpr int32_t AttachText_MaxLength = 1000;

struct TrecVek4SymbolAttachText {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TVek4FontUsage FontUsage = fuAttachText1; // of plain text
    QString Text_ABC;                         // at most 1000 characters
    TrecVek4SymbolTransform2 Transform;
    TVek4AttachmentsOcupyTypes Ocupy = 0;
    uint32_t Color = 0xFF000000u;
    bool bAutoColor = true;
    bool bHide = false;

    TrecVek4SymbolAttachText() { SetToDefault(); }
    void SetToDefault();
    QString GetABCText() const { return Text_ABC; }
    void SetABCText(const QString &AABCText) { Text_ABC = AABCText.left(AttachText_MaxLength); }
    void SetABCTextFromEscapedText(const QString &AEscapedText) { SetABCText(AEscapedText); }
    // A text as typed: escaped for users, so that its commas, quotes, backslashes and line breaks stay
    // characters of the text.
    void SetABCTextFromRealText(const QString &ARealText);
    uint32_t GetColor() const { return bAutoColor ? Attachment_DefaultForeColor() : Color; }

    void InitializeToNormalText(const QString &AText, TVek4FontUsage AFontUsage,
                                TVek4AttachmentsOcupyTypes AOcupy);
    void InitializeToBarNumber(int32_t intBarNumber, int32_t AFrameType, TVek4AttachmentsOcupyTypes AOcupy);
    void InitializeToRightGrace(const TVek4Pitches &APitches, TVek4AttachmentsOcupyTypes AOcupy);
    void SetABCTextToArc(float ALength, int32_t AStyle);
    void SetABCTextToGeneralLine(TVek4GeneralLineType AType, bool bVert, float ALength, const QString &AText,
                                 TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown);
    void SetABCTextToInsideMeasure(int32_t AType, float ALength, const QString &AText);
    void SetABCTextToRectangle(const QSizeF &ASize, bool AbDashed, bool AbFilled);
    void SetABCTextToScatterText(float ALength, const QStringList &AStrings);
    void SetABCTextToSolidLine(bool bVert, float ALength);
    void SetABCTextToWaveLine(bool bVert, float ALength, int32_t AType);
    static QString GetABCTextOfVertLine(float ALength);

    // Queries on the text's elements. The single-element ones answer True only for a text of exactly
    // one element of their kind.
    TVek4TextElementArray GetElementArray() const;
    // The same elements without a copy: parsed once per text (the build asks a text many questions).
    const TVek4TextElementArray &Elements() const;
    bool IsNormalTextOnly() const;
    bool IsNormalText(QString &ARealText) const;
    bool IsArc(float &ALength, int32_t &AStyle) const;
    bool IsRectangle(QSizeF &ASize, bool &AbDashed, bool &AbSolid) const;
    bool IsEllipse(QSizeF &ASize, bool &AbDashed, bool &AbSolid) const;
    bool IsInsideMeasureSymbol(int32_t &aType, float &aLength, QString &aText) const;
    bool IsLinesAndCurves(TrecLinesAndCurvesData &Data) const;
    bool IsScatterText(float &ALength, QStringList &AStrings) const;
    // Whether the text is drawn as a line rather than filled: an unfilled rectangle or ellipse (dashed by
    // its own flag), else an unfilled lines-and-curves figure (dashed by its own flag). The pen is 0.1 main
    // digit widths.
    bool IsStroke(float &AStrokeWidth, bool &AbDashed) const;
    // The key of the first key-and-meters element with a valid key.
    bool IsKeyChange(TrecVek4KeySignature &AKey) const;
    bool IsPartName(QString &sPartName) const;
    // The first element is a tempo, or else the second.
    bool IsTempo(int32_t &ATempo, TVek4TempoIsType &ATempoIsType) const;
    // One plain-text element "O:n" with n from -24 to 24; AExtraTranspose is 999 otherwise.
    bool IsExtraTranspose(int32_t &AExtraTranspose) const;
    bool IsTaoDi() const { return false; }

    // "role, text, {transform}, directions, colour, auto colour, hidden".
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachText &, const TrecVek4SymbolAttachText &) = default;

private:
    // The last parse of Text_ABC and the text it was made from (the field may be assigned directly). It
    // only spares work: it takes no part in comparisons. Not for use from two threads at once.
    struct TElementsCache {
        QString Text;
        std::shared_ptr<const TVek4TextElementArray> Elements;
        friend bool operator==(const TElementsCache &, const TElementsCache &) { return true; }
    };
    mutable TElementsCache FElementsCache;
};

// ---------------------------------------------------------------------------------------------------
// Volta and line brackets

constexpr int32_t AttachFangZi_MaxLength = 300;

struct TrecVek4SymbolAttachFangZi {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TVek4AttachFangZiType FangZiType = afztFangZi;
    TVek4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length = 30.0f;
    QString Text_ABC = QStringLiteral("1."); // at most 300 characters
    bool bOcupy = false;
    bool bAutoAlign = true;

    void SetToDefault(TVek4AttachFangZiType AFangZiType, TVek4LineSymbolContinueStyle AContinueStyle,
                      bool AbAutoAlign);
    void SetText(const QString &AText_ABC) { Text_ABC = AText_ABC.left(AttachFangZi_MaxLength); }
    bool IsFangZiType() const { return FangZiType == afztFangZi; }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    // "kind, length, text, occupy, auto align"; the kind of a volta is its continue style.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachFangZi &, const TrecVek4SymbolAttachFangZi &) = default;
};

// "Full", "Left", "Right", "RepeatNoCount", "DashedLine", "Line", "WaveLine": the kinds of bracket line.
const QStringList &AttachFangZi_KindWords();

// ---------------------------------------------------------------------------------------------------
// Attached arc

struct TrecVek4SymbolAttachArc {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TVek4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length_Full = 10.0f;
    float Length_LeftOrRight = 0;
    TVek4SymbolArcShape Shape = assEllipseFill;
    int32_t TupletNumber = 0;
    bool bAutoAlign = true;
    bool bOcupy = false;
    TVek4ArcArrowStyle ArrowStyle = aasNone;

    // A piece of an arc cut at a line end is flat and carries neither tuplet number nor decoration.
    void Initialize(TVek4LineSymbolContinueStyle AContinueStyle, float ALength, TVek4SymbolArcShape AShape,
                    int32_t ATupletNumber, bool AbOcupy, TVek4ArcArrowStyle AArrowStyle, bool AbAutoAlign);
    // 10 mm long in the document's default arc shape.
    void SetToDefault(TVek4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign);
    float GetLength() const { return IsFull() ? Length_Full : Length_LeftOrRight; }
    void SetLength(float NewLength);
    void AdjustLength(float ADelta) { SetLength(GetLength() + ADelta); }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    // All eight values: style, shape, both lengths, tuplet, occupy, arrow, auto align.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachArc &, const TrecVek4SymbolAttachArc &) = default;
};

// ---------------------------------------------------------------------------------------------------
// Crescendo and diminuendo hairpins

struct TrecVek4SymbolAttachDynamic {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Length = 15.0f;
    bool bJianRuo = false; // diminuendo
    bool bPartial = false; // the continuation of a hairpin cut at a line end
    bool bOcupy = false;
    uint32_t Color = 0xFF000000u;
    bool bAutoColor = true;

    TrecVek4SymbolAttachDynamic() { SetToDefault(); }
    void Initialize(float ALength, bool AbJianRuo, bool AbPartial, bool AbOcupy);
    void SetToDefault() { Initialize(15.0f, false, false, false); }
    uint32_t GetColor() const { return bAutoColor ? Attachment_DefaultForeColor() : Color; }
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachDynamic &,
                           const TrecVek4SymbolAttachDynamic &) = default;
};

// ---------------------------------------------------------------------------------------------------
// Often-used marks

enum TVek4AttachmentsGroupItemType_Often : uint8_t {
    agitoHuanQi,
    agitoRepeat_DC,
    agitoRepeat_DS,
    agitoRepeat_Fine,
    agitoRepeat_Coda,
    agitoRepeat_Segno,
    agitoForce_ppp,
    agitoForce_pp,
    agitoForce_p,
    agitoForce_mp,
    agitoForce_mf,
    agitoForce_f,
    agitoForce_ff,
    agitoForce_fff,
    agitoArticulation_DunYin,
    agitoArticulation_ZhongYin,
    agitoArticulation_BaoChiYin,
    agitoArticulation_YanYin,
    agitoArticulation_BoYin,
    agitoArticulation_BoYin_Down,
    agitoArticulation_ChanYin,
    agitoAccompStart,
    agitoAccompEnd,
    agitoGlideUp_Arrow,
    agitoGlideDown_Arrow,
    agitoGlideUp_Wave,
    agitoGlideDown_Wave,
    agitoFineUp,
    agitoFineDown,
    agitoZhenYin,
    agitoWaveVert,
    agitoLineVert,
    agitoWaveHorz,
    agitoLineHorz,
    agitoRing,
    agitoCircle,
    agitoRit,
    agitoRepeat_DS1,
    agitoRepeat_DS2,
    agitoRepeat_Segno1,
    agitoRepeat_Segno2,
    agitoRepeat_DS3,
    agitoRepeat_DS12,
    agitoRepeat_DS13,
    agitoRepeat_DS23,
    agitoRepeat_Segno3,
    agitoRepeat_Segno12,
    agitoRepeat_Segno13,
    agitoRepeat_Segno23
};
constexpr int32_t AttachOften_Count = 49;

// The score-text keywords of the marks, indexed by the item type.
const QStringList &AttachOften_Keywords();
// The short name of the core-font glyph each mark draws.
const QStringList &AttachOften_GlyphShortNames();
// The offset a new attachment of the mark gets, in digit-size coefficients.
QPointF AttachOften_DefaultOffsetCoef(TVek4AttachmentsGroupItemType_Often AItemType);
TrecVek4SymbolTransform2 AttachOften_DefaultTransform(TVek4AttachmentsGroupItemType_Often AItemType);

struct TrecVek4SymbolAttachOften {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TVek4AttachmentsGroupItemType_Often ItemType = agitoHuanQi;
    TrecVek4SymbolTransform2 Transform;
    TVek4AttachmentsOcupyTypes Ocupy = 0;
    uint32_t Color = 0xFF000000u;
    bool bAutoColor = true;

    TrecVek4SymbolAttachOften() { SetToDefault(); }
    void Initialize(TVek4AttachmentsGroupItemType_Often AItemType);
    void SetToDefault() { Initialize(agitoHuanQi); }
    void AdjustScaleX(float AFactor) { Transform.Sx *= AFactor; }
    void AdjustScaleY(float AFactor) { Transform.Sy *= AFactor; }
    uint32_t GetColor() const { return bAutoColor ? Attachment_DefaultForeColor() : Color; }
    bool IsLineSymbol(bool &bVert) const;
    // "keyword, {transform}, directions, colour, auto colour".
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachOften &, const TrecVek4SymbolAttachOften &) = default;
};

// ---------------------------------------------------------------------------------------------------
// Extended signs: "{item, item, ...}", an item being a glyph text, or "{x, y, text, Sx, Sy, mirror,
// italic, RotateN}" with the leading offset and the trailing transform optional.

struct TrecVek4AttachExtendDataItem {
    QString Text_ABC; // as written; the item is invalid when it is empty
    QPointF Pos;      // millimetres
    TrecVek4SymbolTransform2 Transform;

    void Initialize(const QString &AText_ABC, const QPointF &APos,
                    const TrecVek4SymbolTransform2 &ATransform);
    void SetToDefault() { *this = TrecVek4AttachExtendDataItem(); }
    bool IsInvalid() const { return Text_ABC.isEmpty(); }
    // The decoded text is one character.
    bool IsSingleChar(char16_t &AUnicode) const;
    QString ToABCText(bool bWithDaKuoHao) const;

    friend bool operator==(const TrecVek4AttachExtendDataItem &,
                           const TrecVek4AttachExtendDataItem &) = default;
};

struct TrecVek4AttachExtendData {
    std::vector<TrecVek4AttachExtendDataItem> Items;

    void SetToDefault() { Items.clear(); }
    // An invalid item is dropped.
    void AddItem(const TrecVek4AttachExtendDataItem &AItem);
    int32_t GetItemCount() const { return static_cast<int32_t>(Items.size()); }
    bool IsEmtpy() const { return Items.empty(); }
    bool IsSingleChar(char16_t &AUnicode) const;
    bool IsBrace_ZhiKuoHao() const;
    // Each item in braces, joined by ", "; the whole in braces with bWithDaKuoHao.
    QString ToABCText(bool bWithDaKuoHao) const;
};

// The data at the range start: "{" with its matching "}" around at least one item; what follows the
// closing brace is not read. LastPos is the closing brace. One item that does not read fails it all.
bool ABC_AttachExtendData_Parse(const QString &Text, const TKtRange &Range, TrecVek4AttachExtendData &Value,
                                int32_t &LastPos);
// One item without its braces. A first value that is a number starts the offset, which then needs the
// text as the third value.
bool ABC_AttachExtendDataItem_Parse(const QString &Text, const TKtRange &Range,
                                    TrecVek4AttachExtendDataItem &Item, int32_t &LastPos);

struct TrecVek4SymbolAttachExtend {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    QString Text_ABC; // the data as written, at most 1000 characters
    TrecVek4SymbolTransform2 Transform;
    TVek4AttachmentsOcupyTypes Ocupy = 0;
    uint32_t Color = 0xFF000000u;
    bool bAutoColor = true;

    TrecVek4SymbolAttachExtend() { SetToDefault(); }
    void SetToDefault();
    void Initialize(const QString &AText_ABC, float AScaleX, float AScaleY, TVek4AttachmentsOcupyTypes AOcupy,
                    bool AbMirror, bool AbItalic, TVek4RotateType ARotateType);
    // The one-glyph sign "{\xHHHH}".
    void Initialize(char16_t AUnicode, float AScaleX, float AScaleY, TVek4AttachmentsOcupyTypes AOcupy);
    void SetABCTextFromEscapedText(const QString &AEscapedText) {
        Text_ABC = AEscapedText.left(AttachText_MaxLength);
    }
    bool GetData(TrecVek4AttachExtendData &Value) const;
    uint32_t GetColor() const { return bAutoColor ? Attachment_DefaultForeColor() : Color; }
    bool IsSingleChar(char16_t &AUnicode) const;
    // The square bracket glyph U+F0D4 alone.
    bool IsBrace_ZhiKuoHao() const;
    // The line glyph U+F00C alone; never vertical here.
    bool IsLineSymbol(bool &bVert) const;
    // The data alone; with the transform when only that differs; else all five values.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachExtend &, const TrecVek4SymbolAttachExtend &) = default;
};

// ---------------------------------------------------------------------------------------------------
// Temporary voices

constexpr int32_t AttachBranch_MaxAutoAlignSymbols = 300;

// The advance widths of the host part, note for note, that an aligned temporary voice takes.
struct TrecVek4AttachBranchAutoAlignInfo {
    int32_t SymbolCount = 0;
    std::vector<TrecVek4SymbolControlOptions_AWCoef> Symbols; // at most 300

    bool IsEmpty() const { return SymbolCount == 0; }
    void SetToDefault() { *this = TrecVek4AttachBranchAutoAlignInfo(); }

    friend bool operator==(const TrecVek4AttachBranchAutoAlignInfo &,
                           const TrecVek4AttachBranchAutoAlignInfo &) = default;
};

struct TrecVek4SymbolAttachBranch {
    QString FABCText_Voice; // the voice text, at most 1000 characters
    TrecVek4NoteStyleIndex NoteStyleIndex;
    // As written; a meter that is not valid (a zero denominator) stands for nothing: GetInitMeter.
    TrecVek4Meter InitMeter;
    int32_t InitBeatPos_8thCount = 0; // where in its measure the voice starts
    QString ABCText_Lyrics;           // at most 1000 characters
    TrecVek4SymbolTransform2 Transform;
    TVek4AttachmentsOcupyTypes Ocupy = (1 << atotUp) | (1 << atotDown);
    bool bForceUseSubStyle = false;
    TVek4NoteSubStyle SubStyleToForceUse = nssNormal;
    TVek4FontUsage FontUsageForLyric = fuLyric;
    uint32_t Color = 0xFF000000u;
    bool bAutoColor = true;
    bool bAutoAlign = false;
    TrecVek4AttachBranchAutoAlignInfo AutoAlignInfo;

    TrecVek4SymbolAttachBranch() { SetToDefault(); }
    void SetToDefault();
    void Initialize(const QString &AABCText_Voice, const QString &AABCText_Lyrics,
                    TVek4NoteSubStyle ANoteSubStyle, float AScale);
    QString AttachBranchRec_GetVoiceText() const { return FABCText_Voice; }
    void AttachBranchRec_SetVoiceText(const QString &Value) {
        FABCText_Voice = Value.left(AttachText_MaxLength);
    }
    void SetABCText_Lyrics(const QString &Value) { ABCText_Lyrics = Value.left(AttachText_MaxLength); }
    // The meter in force where the voice starts: InitMeter when valid, else 4/4.
    TrecVek4Meter GetInitMeter() const;
    bool GetAutoStyle() const { return !bForceUseSubStyle; }
    bool GetZipStyle() const { return bForceUseSubStyle && SubStyleToForceUse == nssZip; }
    void SetToAutoStyle();
    void SetToZipStyle();
    void SetToSmallStyle();
    // Automatic, then zip, then small, then automatic again.
    void ToggleStyle();
    uint32_t GetColor() const { return bAutoColor ? Attachment_DefaultForeColor() : Color; }
    // The thirteen values; the voice and words texts in braces, kept balanced.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachBranch &, const TrecVek4SymbolAttachBranch &) = default;
};

// ---------------------------------------------------------------------------------------------------
// Braces

// "ZhiKuoHao", "HuaKuoHao", "HuaKuoHao2", "HuaKuoHao3" and their "_Hide" twins, by the style.
const QStringList &AttachBrace_StyleNames();
// "Up", "Down", "Left", "Right", by the direction.
const QStringList &AttachBrace_DirectionNames();
// A keyword as a whole word, in any case, the longest winning.
bool ABC_AttachBraceStyle_Parse(const QString &Text, const TKtRange &Range, TVek4AttachBraceStyle &AStyle,
                                int32_t &EndPos);
bool ABC_AttachBraceDirection_Parse(const QString &Text, const TKtRange &Range,
                                    TVek4AttachBraceDirection &ADirection, int32_t &EndPos);

struct TrecVek4SymbolAttachBrace {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TrecVek4SymbolControlOptions ControlOptions;
    TVek4AttachmentsOcupyTypes Ocupy = 0;
    float BracketLength = 15.0f;
    TVek4AttachBraceStyle Style = absZhiKuoHao;
    TVek4AttachBraceDirection Direction = abdRight;
    float Length_ExtraLine = 0;

    void SetToDefault() { *this = TrecVek4SymbolAttachBrace(); }
    void Initialize(float ALength, TVek4AttachBraceStyle AStyle, TVek4AttachBraceDirection ADirection,
                    float AExtraLineLength);
    // The extra line counts for the square bracket and the second and third curly braces only.
    float GetExtraLineLength() const;
    bool HasExtraline() const { return GetExtraLineLength() > 0; }
    float GetTotalLength() const { return BracketLength + GetExtraLineLength(); }
    bool IsHide() const { return BraceStyle_IsHide(Style); }
    // "style, direction, length, directions", and the extra line's length when it is not 0.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SymbolAttachBrace &, const TrecVek4SymbolAttachBrace &) = default;
};
