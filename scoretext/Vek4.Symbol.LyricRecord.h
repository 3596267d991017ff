#pragma once
// The records of lyrics: one syllable (its text with the part centred under the note, an opening mark
// before it, closing punctuation after it, and extension-line counts per character), the options a
// verse shares, and the record a lyric symbol is built from. The words reader fills them; their writers
// give the forms it reads back.

#include "MyUtils.Range.h"
#include "MyUtils.SmallVector.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

struct TrecVek4SymbolPureLyricData {
    QString Text; // prefix, centred part, postfix
    TKtRange TextCenteredRange{0, 1};
    // Extension lines after each character; rebuilt as zeros whenever its length differs from Text's.
    // Most syllables are a few characters long, so their counts stay inside the record.
    TKtSmallVector<int32_t, 6> TextUnderlineCountArray;

    void SetToDefault() { *this = TrecVek4SymbolPureLyricData(); }
    // Text is not empty and the centred range is non-empty and inside it.
    bool IsValid() const;

    QString GetPrefixText() const;
    QString GetCenteredText() const;
    QString GetPostfixText() const;
    // From the centred start to the end.
    QString GetLyricText() const;
    int32_t GetPrefixTextCharCount() const;
    int32_t GetCenteredTextCharCount() const;
    int32_t GetPostfixTextCharCount() const;
    int32_t GetLyricTextCharCount() const;
    QChar GetLastChar() const; // 0 for an empty text
    bool IsWithPrefixText() const { return GetPrefixTextCharCount() > 0; }
    bool IsWithPostfixText() const { return GetPostfixTextCharCount() > 0; }
    // The prefix is exactly one opening punctuation mark.
    bool PrefixIsLeftBiaoDian() const;
    // Every postfix character is closing punctuation (also when there is no postfix).
    bool PostfixIsRightBiaoDian() const;
    bool EndsWithRightBiaoDianOrMinus() const;

    void CheckUnderlineArray();
    // The largest count from the centred start to the end.
    int32_t GetUnderlineMaxCount() const;
    bool IsWithUnderline() const { return GetUnderlineMaxCount() > 0; }
    // Every count from the centred start to the end becomes UnderlineCount.
    void SetUnderlineCount(int32_t UnderlineCount);

    // Tidies a valid syllable: blanks leave both ends of the prefix and of the centred part and the end
    // of the postfix, together with their counts.
    void Check();
    // A text longer than one character that ends with a space and is centred whole no longer centres
    // the space.
    void CheckCenteredRange();
    // No prefix, a word character first, and only word characters, spaces and "-" after it (a final
    // closing mark allowed).
    bool IsEnglishLyric() const;
    // An English syllable that ends with closing punctuation or "-" does not centre that mark.
    void CheckForEnglishLyric();
    // Whether the syllable may be written without braces, and within braces without brackets.
    bool CanNoDaKuoHao_ForToABCText() const;
    bool CanNoZhongKuoHao_ForToABCText() const;

    // A valid syllable gets the new prefix in place of the old one (with no extension lines).
    void SetPrefixText(const QString &NewValue_PrefixText);
    // Type 0 removes the closing mark at the end, types 1 to 8 put "，", "。", "！", "；", ",", ".", "!"
    // or ";" in place of one of these or after a syllable without one. With bOnlyCalc only answers
    // whether it would act.
    bool AddBiaoDian(int32_t BiaoDianType, bool bOnlyCalc);
    // This syllable and the next one as one: English syllables joined by a space. A negative
    // NewUnderlineCount keeps the counts of both, any other sets every count.
    void Merge(const TrecVek4SymbolPureLyricData &ANextData, int32_t NewUnderlineCount);
    QString ExtractLyric(bool bAddSpaceWhenEndsWithLetter) const;

    // Nothing for an invalid syllable. The plain form when it is allowed (with a trailing space when
    // bAddSpace and it ends with a word character); otherwise "{", each character followed by its
    // "_" marks, "[" and "]" around the centred part unless it is the first character alone, "}".
    QString ToABCText(bool bAddSpace) const;

    friend bool operator==(const TrecVek4SymbolPureLyricData &,
                           const TrecVek4SymbolPureLyricData &) = default;
};

// What all syllables of a verse share.
struct TrecVek4LyricExtraData {
    bool bOcupy = true; // the verse takes room in the vertical layout
    TVek4FontUsage FontUsage = fuLyric;
    float Scale = 1.0f;
    TVek4LyricCompressType CompressType = lctNormal;

    // Occupying, fuLyric, scale 1 and the compress type of the document options.
    void SetToDefault();
    void UpdateCommpressTypeFromDocOptions();
    // Occupying, fuLyric, scale 1 (within 0.01) and no compression.
    bool IsDefault() const;
    // Nothing when bOmitDefault and the data is the default, else "(occupy,role,scale,compress)".
    QString ToABCText(bool bOmitDefault) const;

    friend bool operator==(const TrecVek4LyricExtraData &, const TrecVek4LyricExtraData &) = default;
};

struct TrecVek4SymbolLyric {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TrecVek4SymbolPureLyricData Data;
    TrecVek4LyricExtraData ExtraData;
    QString VerseNumberText; // empty unless this syllable shows the verse number

    void SetToDefault();
    bool IsValid() const { return Data.IsValid(); }
    bool IsOcupy() const { return ExtraData.bOcupy; }
    bool IsCompress() const { return ExtraData.CompressType != lctNormal; }
    bool IsEnglishLyric() const { return Data.IsEnglishLyric(); }
    bool IsWithUnderline() const { return Data.IsWithUnderline(); }
    int32_t GetLyricTextCharCount() const { return Data.GetLyricTextCharCount(); }
    // (0.8, 1) when compressed across, (1, 0.8) when compressed upright, else (1, 1).
    QPointF GetScaleForCompress() const;
    // The font of this syllable's role in the document's font table.
    TKtFont GetFont() const { return Font_GetByUsage(ExtraData.FontUsage); }
    TKtFontFamily GetFontFamily() const { return Font_GetFamily(ExtraData.FontUsage); }
};
