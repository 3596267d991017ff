#include "Vek4.Basic.FontInfo.h"

#include "MyUtils.Format.h"
#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QFont>

#include <mutex>

namespace {

// An inch is 25.4 mm and 72 points, so one point is about 0.3528 mm. Sizes are stored in
// millimetres; points exist only at the display end.
constexpr double MillimetresPerPoint = 25.4 / 72.0;

// The built-in table, the renaming and the substitution table all take these names from here, so a
// changed spelling stays consistent among them.
const QString FangSong_Current = QStringLiteral("仿宋");
const QString FangSong_GB2312 = QStringLiteral("仿宋_GB2312");
const QString KaiTi_Current = QStringLiteral("楷体");
const QString KaiTi_GB2312 = QStringLiteral("楷体_GB2312");

// "[BIUS]" with the letters of the flags that are set.
QString FontStyleText(int32_t Style) {
    // The letters come in the fixed order B, I, U, S: style 3 gives "[BI]". Bits outside the four
    // flags add nothing, so 16 alone gives "[]".
    QString s = QStringLiteral("[");
    if (Style & FontInfoStyle_Bold) s += QLatin1Char('B');
    if (Style & FontInfoStyle_Italic) s += QLatin1Char('I');
    if (Style & FontInfoStyle_Underline) s += QLatin1Char('U');
    if (Style & FontInfoStyle_Strikeout) s += QLatin1Char('S');
    return s + QLatin1Char(']');
}

// One row of the default table. Usage is the index the row is written to, so the order of rows
// does not matter; Size is in millimetres.
struct TBuiltInFont {
    TVek4FontUsage Usage;
    QString FamilyName;
    float Size;
    int32_t Style;
};

// Roles fuLyricExtra2 and fuWaterMark are copies of fuLyricExtra1 and fuDefault and have no row.
const std::vector<TBuiltInFont> &BuiltInFonts() {
    static const QString YaHei = QStringLiteral("微软雅黑");
    static const QString Arial = QStringLiteral("Arial");
    // Built on the first call and kept for the whole run. A role added to the enum needs a row
    // here or a copy in SetToDefault_BuiltIn; otherwise it keeps whatever font it had before.
    static const std::vector<TBuiltInFont> table = {
        {fuDefault, Arial, 3.5f, FontInfoStyle_Regular},
        {fuIntro, Arial, 3.0f, FontInfoStyle_Italic},
        {fuTitle, YaHei, 6.0f, FontInfoStyle_Regular},
        {fuSubTitle, DefaultFamilyName_FangSong(), 4.0f, FontInfoStyle_Regular},
        {fuSubTitle2, DefaultFamilyName_FangSong(), 3.8f, FontInfoStyle_Regular},
        {fuWordsByAndMusicBy, DefaultFamilyName_KaiTi(), 4.0f, FontInfoStyle_Regular},
        {fuKeyAndMeters, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuExpression, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuLyric, YaHei, 3.2f, FontInfoStyle_Regular},
        {fuLyricPrefix, DefaultFamilyName_FangSong(), 3.2f, FontInfoStyle_Regular},
        {fuLyricVerseIndex, DefaultFamilyName_FangSong(), 3.2f, FontInfoStyle_Italic},
        {fuLyricExtra1, Arial, 3.2f, FontInfoStyle_Italic},
        {fuDrumPitch, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuAuxInfo, YaHei, 3.0f, FontInfoStyle_Regular},
        {fuText, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuFangZiText, YaHei, 2.8f, FontInfoStyle_Italic},
        {fuAttachText1, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuAttachText2, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuAttachText3, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuAttachText4, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuPartName, YaHei, 3.2f, FontInfoStyle_Regular},
        {fuMemo1, YaHei, 3.0f, FontInfoStyle_Regular},
        {fuMemo2, YaHei, 3.5f, FontInfoStyle_Regular},
        {fuMemo3, YaHei, 4.0f, FontInfoStyle_Regular},
        {fuMemo4, YaHei, 4.5f, FontInfoStyle_Regular},
    };
    return table;
}

} // namespace

QString FontUsage_GetDisplayName(TVek4FontUsage AUsage) {
    // fuCore has none: the music font is not chosen by role.
    static const QStringList Names = {
        QString(),
        QStringLiteral("缺省"),
        QStringLiteral("引语"),
        QStringLiteral("曲名"),
        QStringLiteral("副标题"),
        QStringLiteral("副标题2"),
        QStringLiteral("词曲作者"),
        QStringLiteral("调号拍号"),
        QStringLiteral("速度表情"),
        QStringLiteral("歌词"),
        QStringLiteral("歌词前缀"),
        QStringLiteral("歌词段号"),
        QStringLiteral("歌词附加1"),
        QStringLiteral("歌词附加2"),
        QStringLiteral("锣鼓经"),
        QStringLiteral("辅助信息"),
        QStringLiteral("标准文字"),
        QStringLiteral("房子"),
        QStringLiteral("特殊文字1"),
        QStringLiteral("特殊文字2"),
        QStringLiteral("特殊文字3"),
        QStringLiteral("特殊文字4"),
        QStringLiteral("声部名称"),
        QStringLiteral("文本框1"),
        QStringLiteral("文本框2"),
        QStringLiteral("文本框3"),
        QStringLiteral("文本框4"),
        QStringLiteral("水印"),
    };
    // The names stand in enum order, so a role inserted in the enum needs its name at the same
    // place. The enum's underlying type is unsigned, which is why only the upper bound is tested.
    return AUsage < Names.size() ? Names[AUsage] : QString();
}

QString DefaultFamilyName_FangSong() {
    return FangSong_Current;
}
QString DefaultFamilyName_KaiTi() {
    return KaiTi_Current;
}

// ---------------------------------------------------------------------------------------------

float TrecVek4FontInfo::GetSizeOfPoint() const {
    // 3.5 mm gives 3.5 / 0.3528, about 9.92 points.
    return static_cast<float>(Size / MillimetresPerPoint);
}

float TrecVek4FontInfo::GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const {
    return bFontSizeUnitIsPoint_WhenDisplay ? GetSizeOfPoint() : Size;
}

// The inverse of GetSizeForDisplay when called with the same flag. A rounded display value does
// not restore the exact size: 9.92 points gives about 3.4996 mm, not 3.5, and operator== then sees
// a different font.
void TrecVek4FontInfo::SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay) {
    Size = bFontSizeUnitIsPoint_WhenDisplay ? static_cast<float>(DisplayValue * MillimetresPerPoint)
                                            : DisplayValue;
}

QString TrecVek4FontInfo::GetNewFamilyNameForXPWin7(const QString &OldFamilyName) {
    return GetNewFamilyNameForXPWin7(OldFamilyName, true);
}

QString TrecVek4FontInfo::GetNewFamilyNameForXPWin7(const QString &OldFamilyName, bool bCurrentNames) {
    // Whole names are compared, case included, and only the Chinese spellings are known here. A
    // name already of the wanted generation falls through unchanged, so repeated calls do no harm.
    if (bCurrentNames) {
        if (OldFamilyName == FangSong_GB2312) return FangSong_Current;
        if (OldFamilyName == KaiTi_GB2312) return KaiTi_Current;
    } else {
        if (OldFamilyName == FangSong_Current) return FangSong_GB2312;
        if (OldFamilyName == KaiTi_Current) return KaiTi_GB2312;
    }
    return OldFamilyName;
}

QString TrecVek4FontInfo::ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay) const {
    QString s = FamilyName + QStringLiteral(", ") +
                FloatToFixedText(GetSizeForDisplay(bFontSizeUnitIsPoint_WhenDisplay), 2);
    // A regular font gets no bracket at all, not an empty "[]".
    if (Style != FontInfoStyle_Regular) s += QStringLiteral(", ") + FontStyleText(Style);
    return s;
}

// ---------------------------------------------------------------------------------------------

void TrecVek4FontInfos::SetToDefault_BuiltIn() {
    for (const TBuiltInFont &f : BuiltInFonts())
        Value[f.Usage].Initialize(f.FamilyName, f.Size, f.Style);
    // The two copies must follow the loop, since they take the rows it has just written.
    Value[fuLyricExtra2] = Value[fuLyricExtra1];
    Value[fuWaterMark] = Value[fuDefault];
}

// Only families come from the file; sizes stay those of the built-in table. A missing or
// unreadable file is no error and leaves the built-in defaults in place.
void TrecVek4FontInfos::SetToDefault_Init(const QString &AFolder) {
    // The built-in table comes first even when the file names families: a file shorter than the role
    // list must not leave the remaining roles without a font.
    SetToDefault_BuiltIn();
    QStringList lines;
    if (!TextFile_ReadLines(AFolder + QStringLiteral("/defaultfont.txt"), lines)) return;
    for (qsizetype k = 0; k < lines.size() && k + 1 <= fuWaterMark; ++k) {
        const auto role = static_cast<TVek4FontUsage>(k + 1);
        // The copied roles still use up a line, whose text is ignored, so that later lines keep
        // their roles. Their sources have lower ordinals and already hold the file's family.
        // Without that line the role keeps its built-in font, even when its source has changed.
        if (role == fuLyricExtra2)
            Value[role] = Value[fuLyricExtra1];
        else if (role == fuWaterMark)
            Value[role] = Value[fuDefault];
        else
            Value[role].Initialize(lines[k], Value[role].Size,
                                   role == fuFangZiText ? FontInfoStyle_Italic : FontInfoStyle_Regular);
    }
}

// ---------------------------------------------------------------------------------------------

void TrecVek4CachedFontInfoItem::Initialize(const QString &AFamilyName_Init, const QString &AFamilyName,
                                            float AWinAscent, float AWinDescent, float ALineSpacing,
                                            float AFontSizePerDesignUnit) {
    FamilyName_Init = AFamilyName_Init;
    FamilyName = AFamilyName;
    WinAscent = AWinAscent;
    WinDescent = AWinDescent;
    LineSpacing = ALineSpacing;
    FontSizePerDesignUnit = AFontSizePerDesignUnit;
    // Set whatever the metrics are, so IsAssigned tells a filled record from an empty one even
    // when all the metrics are zero.
    bAssigned = true;
}

// A record never filled passes too, because both names are empty; test IsAssigned for that case.
// The first row for the requested family decides: for "Arial", "Liberation Sans" passes and
// "DejaVu Serif" fails. A family without a row passes only under its own name.
bool TrecVek4CachedFontInfoItem::Check() const {
    if (FamilyName.compare(FamilyName_Init, Qt::CaseInsensitive) == 0) return true;
    for (const auto &[family, substitutes] : FontInfo_FamilySubstitutions())
        if (family.compare(FamilyName_Init, Qt::CaseInsensitive) == 0)
            return substitutes.contains(FamilyName, Qt::CaseInsensitive);
    return false;
}

// ---------------------------------------------------------------------------------------------

const std::vector<std::pair<QString, QStringList>> &FontInfo_FamilySubstitutions() {
    // The order within a list is the order of preference, so Hei and Ming hold the same two
    // families but prefer different ones.
    static const QStringList Hei = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("AR PL UMing CN")};
    static const QStringList Ming = {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei")};
    static const QStringList Kai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UMing CN"),
                                    QStringLiteral("WenQuanYi Micro Hei")};
    // Chinese and Latin spellings of a family need separate rows, since a lookup compares the
    // whole name and knows no aliases.
    static const std::vector<std::pair<QString, QStringList>> table = {
        // Metric-compatible faces keep the widths that layouts were made with.
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Courier New"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("微软雅黑"), Hei},
        {QStringLiteral("Microsoft YaHei"), Hei},
        {QStringLiteral("黑体"), Hei},
        {QStringLiteral("SimHei"), Hei},
        {QStringLiteral("宋体"), Ming},
        {QStringLiteral("新宋体"), Ming},
        {QStringLiteral("SimSun"), Ming},
        {QStringLiteral("NSimSun"), Ming},
        {FangSong_Current, Ming},
        {FangSong_GB2312, Ming},
        {QStringLiteral("FangSong"), Ming},
        {QStringLiteral("FangSong_GB2312"), Ming},
        {KaiTi_Current, Kai},
        {KaiTi_GB2312, Kai},
        {QStringLiteral("KaiTi"), Kai},
        {QStringLiteral("KaiTi_GB2312"), Kai},
    };
    return table;
}

void FontInfo_InstallFamilySubstitutions() {
    static std::once_flag once;
    // Threads that call at the same time wait here until the registration is complete, so none
    // returns with only part of the table installed.
    std::call_once(once, [] {
        for (const auto &[family, substitutes] : FontInfo_FamilySubstitutions())
            QFont::insertSubstitutions(family, substitutes);
    });
}
