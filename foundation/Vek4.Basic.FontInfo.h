#pragma once
// Font roles of a document and the font information records.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The 28 font roles; the ordinal is stored in documents by name and used as an index.
enum TVek4FontUsage : uint8_t {
    fuCore,
    fuDefault,
    fuIntro,
    fuTitle,
    fuSubTitle,
    fuSubTitle2,
    fuWordsByAndMusicBy,
    fuKeyAndMeters,
    fuExpression,
    fuLyric,
    fuLyricPrefix,
    fuLyricVerseIndex,
    fuLyricExtra1,
    fuLyricExtra2,
    fuDrumPitch,
    fuAuxInfo,
    fuText,
    fuFangZiText,
    fuAttachText1,
    fuAttachText2,
    fuAttachText3,
    fuAttachText4,
    fuPartName,
    fuMemo1,
    fuMemo2,
    fuMemo3,
    fuMemo4,
    fuWaterMark
};
constexpr int FontUsage_Count = 28;

// The name a role is shown by ("缺省", "曲名", ...); empty for fuCore and for a value out of range.
QString FontUsage_GetDisplayName(TVek4FontUsage AUsage);

// The four digit designs of the music font.
enum TVek4DigitFace : uint8_t { dfFace0, dfFace1, dfFace2, dfFace3 };

// ---------------------------------------------------------------------------------------------
// Font information records

// Font style flags (the drawing library's values, as documents store them).
constexpr int32_t FontInfoStyle_Regular = 0;
constexpr int32_t FontInfoStyle_Bold = 1;
constexpr int32_t FontInfoStyle_Italic = 2;
constexpr int32_t FontInfoStyle_Underline = 4;
constexpr int32_t FontInfoStyle_Strikeout = 8;

// The FangSong and KaiTi families by their current names. Documents of older systems name them
// with a "_GB2312" suffix; CheckFamilyName brings those up to date.
QString DefaultFamilyName_FangSong();
QString DefaultFamilyName_KaiTi();

// One font: family, size in page millimetres, style flags. The invalid value is the default one.
struct TrecVek4FontInfo {
    QString FamilyName;
    float Size = 0;
    int32_t Style = FontInfoStyle_Regular;

    void Initialize(const QString &AFamilyName, float ASize, int32_t AStyle) {
        FamilyName = AFamilyName;
        Size = ASize;
        Style = AStyle;
    }
    void SetToInvalid() { *this = TrecVek4FontInfo(); }

    float GetSizeOfPoint() const;
    // Points when the flag is set, else millimetres.
    float GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const;
    void SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay);

    // Brings the FangSong and KaiTi family names to the generation of the running system; other names
    // are returned unchanged. This system always uses the current names.
    static QString GetNewFamilyNameForXPWin7(const QString &OldFamilyName);
    // The same for a chosen generation: the "_GB2312" names when bCurrentNames is False.
    static QString GetNewFamilyNameForXPWin7(const QString &OldFamilyName, bool bCurrentNames);
    void CheckFamilyName() { FamilyName = GetNewFamilyNameForXPWin7(FamilyName); }

    // "Family, size" with the size written with two decimals, and ", [BIUS]" when styled,
    // e.g. "微软雅黑, 3.50" or "Arial, 9.07, [I]".
    QString ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay) const;

    friend bool operator==(const TrecVek4FontInfo &, const TrecVek4FontInfo &) = default;
};

// One font per role.
struct TrecVek4FontInfos {
    std::array<TrecVek4FontInfo, FontUsage_Count> Value;

    TrecVek4FontInfo &operator[](TVek4FontUsage U) { return Value[U]; }
    const TrecVek4FontInfo &operator[](TVek4FontUsage U) const { return Value[U]; }

    // The default fonts of roles fuDefault .. fuWaterMark (fuCore is left alone): the built-in table,
    // with the families of "defaultfont.txt" in AFolder when that file exists (one family per line,
    // line k for role k + 1).
    void SetToDefault_Init(const QString &AFolder);
    // The built-in table alone.
    void SetToDefault_BuiltIn();

    friend bool operator==(const TrecVek4FontInfos &, const TrecVek4FontInfos &) = default;
};

// A font as the font service created it, with the metrics the layout needs (in the font's unit).
// The font object itself stays with the font service; this record keeps what was asked for, what was
// given and the metrics.
struct TrecVek4CachedFontInfoItem {
    // The family that was asked for.
    QString FamilyName_Init;
    // The family that was actually given.
    QString FamilyName;
    float WinAscent = 0;
    float WinDescent = 0;
    float LineSpacing = 0;
    float FontSizePerDesignUnit = 0;
    bool bAssigned = false;

    void Initialize(const QString &AFamilyName_Init, const QString &AFamilyName, float AWinAscent,
                    float AWinDescent, float ALineSpacing, float AFontSizePerDesignUnit);
    void Free() { *this = TrecVek4CachedFontInfoItem(); }
    bool IsAssigned() const { return bAssigned; }
    // The family given is the one asked for: equal ignoring case (or both empty), or one of the
    // installed families that our substitution table names for it.
    bool Check() const;
    float GetHeight() const { return WinAscent + WinDescent; }
};

// Families of documents that the system lacks, each with the installed families that stand in for it,
// best first.
const std::vector<std::pair<QString, QStringList>> &FontInfo_FamilySubstitutions();
// Registers FontInfo_FamilySubstitutions with the toolkit's font matching. Called once at start-up,
// before the first font is created; calling it again does nothing.
void FontInfo_InstallFamilySubstitutions();
