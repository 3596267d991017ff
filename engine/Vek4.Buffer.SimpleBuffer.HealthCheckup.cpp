// The health check-up: the findings of the last rules check as a scored report in four groups, the
// verdict on the whole score, and where a finding the user picks from the report is shown on the page.
// Nothing here runs a check; every line is read from the RulesCheckResult_ fields.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.TitleBlock.h"

#include <cmath>
#include <iterator>

// ---------------------------------------------------------------------------------------------------
// Points and descriptions of the finding records

namespace {

// Halves go to the even neighbour (2.5 gives 2), the default rounding mode of the FPU.
int32_t RoundHalfEven(double AValue) {
    // nearbyint follows the rounding mode in force, so the half-to-even result depends on nothing
    // having changed that mode. 2.4 gives 2, 2.6 gives 3 and 3.5 gives 4.
    return int32_t(std::nearbyint(AValue));
}

// "TEXT. (NUMBER) +POINTS", the shape of every finding that names one symbol or line.
QString FindingText(const QString &AText, int32_t ANumber, int32_t APoints) {
    // The numbers become strings first because the arg call that takes several values accepts
    // strings only. It fills the places in one pass, so a percent sign followed by a digit inside
    // AText stays as it is.
    return QStringLiteral("%1. (%2) +%3").arg(AText, QString::number(ANumber), QString::number(APoints));
}

// The two overloads differ only in the count of integers, and the points come last in both.
// Dropping one argument by mistake still compiles and prints the second number as the points.
QString FindingText(const QString &AText, int32_t ANumber1, int32_t ANumber2, int32_t APoints) {
    return QStringLiteral("%1. (%2,%3) +%4")
        .arg(AText, QString::number(ANumber1), QString::number(ANumber2), QString::number(APoints));
}

} // namespace

// The enum value is used directly as the index into the table, so the strings must stand in the
// order of the enum.
QString RulesCheckResult_ErrorID_Name(TVek4RulesCheckResult_ErrorID AErrorID) {
    static const char *const Names[] = {
        "None",
        "TitleBlock_SongNameScatterAlign",
        "TitleBlock_KeyAndMeters",
        "TitleBlock_Tempo",
        "MeasureDVSum",
        "LyricLocate",
        "LyricOverlap",
        "LyircVerseTooSmall",
        "OutOfPageLayout_AttachSymbol",
        "OutOfPageLayout_PageSymbol",
        "Barline",
        "Arc",
        "BracePos",
        "Interval",
        "SystemAlign",
        "Line",
        "AttachSymbolFullOverlay",
        "MeterChange",
        "TooFar",
        "FangZi",
        "AccompMarker",
        "PitchAccidental",
    };
    // This compares the count only, and it relies on rcrePitchAccidental being the last value. Two
    // names in swapped places would pass unnoticed.
    static_assert(std::size(Names) == size_t(rcrePitchAccidental) + 1, "one name per kind of finding");
    // The cast to size_t turns a negative value into a huge one, so a single comparison rejects
    // both ends of the range. An unknown ID yields a null string.
    return size_t(AErrorID) < std::size(Names) ? QString::fromLatin1(Names[AErrorID]) : QString();
}

int32_t TrecVek4RulesCheckItem_OutOfPageLayout::GetScore() const {
    return RoundHalfEven(Extra);
}

// Cause picks the rule: 0 weighs the finding by the size stored in Extra, 1 costs a flat 10. An
// unknown cause scores 0, matching the empty text from GetDescription.
int32_t TrecVek4RulesCheckItem_Brace::GetScore() const {
    switch (Cause) {
    case 0:
        return RoundHalfEven(Extra);
    case 1:
        return 10;
    default:
        return 0;
    }
}

// The printed points come from GetScore, the same call the report adds to its total, so line and
// sum agree. SymbolIndex counts from zero and is shown from one.
QString TrecVek4RulesCheckItem_Brace::GetDescription() const {
    switch (Cause) {
    case 0:
        return FindingText(QStringLiteral("连谱号位置长短不佳"), SymbolIndex + 1, GetScore());
    case 1:
        return FindingText(QStringLiteral("不规范的连谱号"), SymbolIndex + 1, GetScore());
    default:
        return QString();
    }
}

// For cause 0 Extra is returned unrounded as the points, unlike the brace record, which rounds its
// own. Cause 1, a rest with extension lines, ignores Extra.
int32_t TrecVek4RulesCheckItem_Note::GetScore() const {
    switch (Cause) {
    case 0:
        return Extra;
    case 1:
        return 10;
    default:
        return 0;
    }
}

QString TrecVek4RulesCheckItem_Note::GetDescription() const {
    switch (Cause) {
    case 0:
        return FindingText(QStringLiteral("警告: 音程大跳超过8度"), SymbolIndex + 1, GetScore());
    case 1:
        return FindingText(QStringLiteral("休止符不能带有增时线"), SymbolIndex + 1, GetScore());
    default:
        return QString();
    }
}

int32_t TrecVek4RulesCheckItem_SystemAlign::GetScore() const {
    return 10;
}

// Cause is a set of bits that add up: 1 for no closing barline, 2 for a line end off the margin, 4
// for a locked symbol. Cause 3 gives 20 + 10 = 30, and cause 7 gives 31.
int32_t TrecVek4RulesCheckItem_Line::GetScore() const {
    // A missing closing barline weighs most, a locked symbol least: it may well be meant.
    return ((Cause & 1) ? 20 : 0) + ((Cause & 2) ? 10 : 0) + ((Cause & 4) ? 1 : 0);
}

QString TrecVek4RulesCheckItem_Line::GetDescription() const {
    // The index is the bit set of Cause, one text per combination, so 5 (1 + 4) reads as no
    // barline plus locked symbol. A new bit would double the table.
    static const char16_t *const Texts[] = {
        nullptr,
        u"行末无小节线",
        u"行末未对齐边界",
        u"行末未对齐且无小节线",
        u"警告：存在锁定的符号",
        u"行末无小节线且有锁定符号",
        u"行末未对齐且有锁定符号",
        u"行末未对齐/无小节线/有锁定",
    };
    // Slot 0 holds a null pointer, which must not reach fromUtf16, so cause 0 is turned away
    // together with values past the end.
    if (Cause < 1 || size_t(Cause) >= std::size(Texts)) return QString();
    return FindingText(QString::fromUtf16(Texts[Cause]), LineIndex + 1, GetScore());
}

int32_t TrecVek4RulesCheckItem_AttachSymbolFullOverlay::GetScore() const {
    return 50;
}

int32_t TrecVek4RulesCheckItem_TooFar::GetScore() const {
    // The quotient is cut toward zero, not rounded: 14 gives 2, and 4 gives 0. A finding worth 0
    // still gets its line in the report and counts as an item.
    return int32_t(std::trunc(double(Extra) / 5));
}

// The result is whole tenths of a millimetre plus a base of 5. A spread of 0.7 is stored as about
// 0.69999999; times ten plus the allowance it passes 7, giving 12, where plain truncation would
// count 6 tenths and give 11. A spread of 0.35 counts as 3 tenths and gives 8.
int32_t TrecVek4RulesCheckItem_FangZi::GetScore() const {
    // Extra is a float in millimetres: 0.6 is stored as 0.6000000238 and 0.35 as 0.3499999940, so the
    // tenths are counted with a small allowance that keeps a spread of exactly n tenths at n.
    return int32_t(std::trunc(double(Extra) * 10 + 0.0001)) + 5;
}

int32_t TrecVek4RulesCheckItem_AccompMarker::GetScore() const {
    return 10;
}

int32_t TrecVek4RulesCheckItem_PitchAccidental::GetScore() const {
    return 10;
}

// ---------------------------------------------------------------------------------------------------
// The report

namespace {

// These are the fixed weights the report applies itself instead of asking a record for GetScore.
// The same constant goes into the printed text and the sum, so changing it here keeps both in
// step.
constexpr int32_t Points_SongNameScatterAlign = 5;
constexpr int32_t Points_KeyAndMeters = 50;
constexpr int32_t Points_Tempo = 10;
// The three measure weights go with the three error types that MeasureRow filters by: big error
// 50, error 10, fuzzy match 5.
constexpr int32_t Points_MeasureBigError = 50;
constexpr int32_t Points_MeasureError = 10;
constexpr int32_t Points_MeasureMaybe = 5;
constexpr int32_t Points_Barline = 20;
constexpr int32_t Points_Arc = 10;
constexpr int32_t Points_LyricOverlap = 50;
constexpr int32_t Points_LyricLocate = 10;

// The lines of one group as they are written, with the finding that the clicked line stands for.
class THealthReport {
public:
    // The index counts written lines from zero within one group; a negative value means that no
    // line was clicked.
    explicit THealthReport(int32_t AItemIndexClicked) : FItemIndexClicked(AItemIndexClicked) {}

    // One finding: "#NN TEXT", NN its running number in the group.
    void Add(const QString &AText, int32_t APoints, TVek4RulesCheckResult_ErrorID AErrorID,
             int32_t AItemIndex) {
        // The count is raised before it is used, so the first line is numbered 01 and the click
        // test below compares against a number that starts at one.
        ++FItemsCount;
        FScores += APoints;
        // The width of 2 is a minimum, so finding 7 prints as #07 and finding 100 as #100. AText
        // is joined on afterwards and not passed through arg, so percent signs in it are left
        // alone.
        FLines << QStringLiteral("#%1 ").arg(FItemsCount, 2, 10, QLatin1Char('0')) + AText;
        // One entry is stored per line, so the position in Findings equals the line's index in
        // FLines as long as only Add has written to it.
        Findings.emplace_back(AErrorID, AItemIndex);
        // A clicked index of 2 matches when the count reaches 3, the third line. Since the count
        // only grows, at most one line can match.
        if (FItemIndexClicked >= 0 && FItemsCount == FItemIndexClicked + 1 && FErrorID == rcreNone) {
            FErrorID = AErrorID;
            FErrorItemIndex = AItemIndex;
        }
    }

    // This appends closing lines to FLines, so it may be called only once per report. The four
    // outputs are overwritten whatever they held; without a matching click they become rcreNone
    // and -1.
    QStringList Finish(int32_t &ItemsCount, int32_t &Scores, TVek4RulesCheckResult_ErrorID &ErrorID,
                       int32_t &ErrorItemIndex) {
        // Three findings give five lines: three texts, a blank one and the total. A click on index
        // 3 or 4 therefore matches no finding. An empty group gets the single line for normal.
        if (FItemsCount > 0)
            FLines << QString() << QStringLiteral("合计%1条，%2分").arg(FItemsCount).arg(FScores);
        else
            FLines << QStringLiteral("正常.");
        ItemsCount = FItemsCount;
        Scores = FScores;
        ErrorID = FErrorID;
        ErrorItemIndex = FErrorItemIndex;
        return FLines;
    }

    // The finding of every line written, in order.
    std::vector<std::pair<TVek4RulesCheckResult_ErrorID, int32_t>> Findings;

private:
    int32_t FItemIndexClicked;
    QStringList FLines;
    int32_t FItemsCount = 0;
    int32_t FScores = 0;
    // These two defaults are what the caller receives when nothing was clicked or the click fell
    // outside the findings.
    TVek4RulesCheckResult_ErrorID FErrorID = rcreNone;
    int32_t FErrorItemIndex = -1;
};

// The lines of one group, written into R in the report's order.
void HealthCheckup_WriteGroup(const TVek4SimpleBuffer &M, int32_t CheckType, THealthReport &R) {
    // The index handed on is the position in the source array, not the line number. Together with
    // the error ID it is the key by which HealthCheckup_GetRectOfFinding finds the record again.
    const auto Each = [](const auto &AArray, auto AWrite) {
        for (size_t i = 0; i < AArray.size(); ++i)
            AWrite(AArray[i], int32_t(i));
    };

    // The order of the Add calls fixes the line numbers, and thus which finding a click means.
    // Text, counts, findings and click lookup all pass through here, so a reordering reaches them
    // together. An unknown type writes nothing and reads as normal.
    switch (CheckType) {
    case hctTitleBlock:
        // A title-block finding is a flag with no array behind it, so it is reported with index 0,
        // the value that the title lookup in HealthCheckup_GetRectOfFinding requires.
        if (M.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign)
            R.Add(QStringLiteral("警告:标题(曲名)没有分散对齐！ +%1").arg(Points_SongNameScatterAlign),
                  Points_SongNameScatterAlign, rcreTitleBlock_SongNameScatterAlign, 0);
        if (M.RulesCheckResult_Error_TitleBlock_KeyAndMeters)
            R.Add(QStringLiteral("调号拍号不规范！ +%1").arg(Points_KeyAndMeters), Points_KeyAndMeters,
                  rcreTitleBlock_KeyAndMeters, 0);
        if (M.RulesCheckResult_Error_TitleBlock_Tempo)
            R.Add(QStringLiteral("速度表情不规范！ +%1").arg(Points_Tempo), Points_Tempo,
                  rcreTitleBlock_Tempo, 0);
        break;

    case hctMelody: {
        // Each listed measure is written once, in the row of the type the check gave it; the worst
        // type comes first so that a broken measure heads the group.
        const auto MeasureRow = [&](TVek4DVErrorType AType, const QString &AText, int32_t APoints) {
            // The whole list is walked again for each type, and i remains the index in the full
            // list even when entries are skipped. If measures 4, 7 and 9 are listed and only 9 has
            // this type, its line carries index 2.
            Each(M.RulesCheckResult_ErrorArray_MeasureDVSum, [&](int32_t m, int32_t i) {
                // The index test must come first, because it guards the access to
                // MeasureInfoArray. A listed measure whose current type is none of the three asked
                // for produces no line.
                if (M.Measure_CheckIndex(m) && M.MeasureInfoArray[size_t(m)].ErrorType == AType)
                    R.Add(FindingText(AText, m + 1, APoints), APoints, rcreMeasureDVSum, i);
            });
        };
        // Octave leaps and rests with extension lines share this array and the ID rcreInterval;
        // the record's Cause tells them apart.
        Each(M.RulesCheckResult_ErrorArray_Note, [&](const TrecVek4RulesCheckItem_Note &Item, int32_t i) {
            R.Add(Item.GetDescription(), Item.GetScore(), rcreInterval, i);
        });
        MeasureRow(detBigError, QStringLiteral("小节时值严重错误"), Points_MeasureBigError);
        Each(M.RulesCheckResult_ErrorArray_Barline,
             [&](const TrecVek4RulesCheckItem_Barline &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("小节线用法错误"), Item.SymbolIndex, Points_Barline),
                       Points_Barline, rcreBarline, i);
             });
        Each(M.RulesCheckResult_ErrorArray_Arc, [&](const TrecVek4RulesCheckItem_Arc &Item, int32_t i) {
            R.Add(FindingText(QStringLiteral("连线(弧线)用法错误"), Item.SymbolIndex, Points_Arc), Points_Arc,
                  rcreArc, i);
        });
        MeasureRow(detError, QStringLiteral("小节时值不匹配"), Points_MeasureError);
        MeasureRow(detMaybe, QStringLiteral("小节时值模糊匹配"), Points_MeasureMaybe);
        Each(M.RulesCheckResult_ErrorArray_AccompMarker,
             [&](const TrecVek4RulesCheckItem_AccompMarker &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("伴奏圆括号不匹配"), Item.SymbolIndex + 1, Item.GetScore()),
                       Item.GetScore(), rcreAccompMarker, i);
             });
        Each(M.RulesCheckResult_ErrorArray_PitchAccidental,
             [&](const TrecVek4RulesCheckItem_PitchAccidental &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("存在#3/b4/#7/b1"), Item.SymbolIndex + 1, Item.GetScore()),
                       Item.GetScore(), rcrePitchAccidental, i);
             });
        break;
    }

    case hctLyric:
        // The field holds the points themselves, so zero or less means that there is no finding.
        // Index 0 is a mere placeholder, as this kind has no record to look up.
        if (M.RulesCheckResult_Error_Lyric_VerseSizeSocre > 0)
            R.Add(QStringLiteral("平均每段歌词字符数量太少！ +%1")
                      .arg(M.RulesCheckResult_Error_Lyric_VerseSizeSocre),
                  M.RulesCheckResult_Error_Lyric_VerseSizeSocre, rcreLyircVerseTooSmall, 0);
        Each(M.RulesCheckResult_ErrorArray_LyricOverlap,
             [&](const TrecVek4RulesCheckItem_LyricOverlap &Item, int32_t i) {
                 // This uses the overload with two numbers, since an overlap names a pair of
                 // verses, both shown counting from one.
                 R.Add(FindingText(QStringLiteral("歌词段落重叠"), Item.VerseIndex1 + 1, Item.VerseIndex2 + 1,
                                   Points_LyricOverlap),
                       Points_LyricOverlap, rcreLyricOverlap, i);
             });
        // The elements here are plain attached-symbol indices instead of records, which is why a
        // itself is printed and no member is read.
        Each(M.RulesCheckResult_ErrorArray_LyricLocate, [&](int32_t a, int32_t i) {
            R.Add(FindingText(QStringLiteral("歌词对位错误"), a + 1, Points_LyricLocate), Points_LyricLocate,
                  rcreLyricLocate, i);
        });
        break;

    case hctLayout:
        Each(M.RulesCheckResult_ErrorArray_Line, [&](const TrecVek4RulesCheckItem_Line &Item, int32_t i) {
            R.Add(Item.GetDescription(), Item.GetScore(), rcreLine, i);
        });
        Each(M.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay,
             [&](const TrecVek4RulesCheckItem_AttachSymbolFullOverlay &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("附属符号完全重合"), Item.AttachIndex1 + 1,
                                   Item.AttachIndex2 + 1, Item.GetScore()),
                       Item.GetScore(), rcreAttachSymbolFullOverlay, i);
             });
        Each(M.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol,
             [&](const TrecVek4RulesCheckItem_OutOfPageLayout &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("附属符号超出版心"), Item.SymbolIndex + 1, Item.GetScore()),
                       Item.GetScore(), rcreOutOfPageLayout_AttachSymbol, i);
             });
        Each(M.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol,
             [&](const TrecVek4RulesCheckItem_OutOfPageLayout &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("页面符号超出版心"), Item.SymbolIndex + 1, Item.GetScore()),
                       Item.GetScore(), rcreOutOfPageLayout_PageSymbol, i);
             });
        Each(M.RulesCheckResult_ErrorArray_TooFar, [&](const TrecVek4RulesCheckItem_TooFar &Item, int32_t i) {
            R.Add(FindingText(QStringLiteral("附属符号偏离太远"), Item.SymbolIndex + 1, Item.GetScore()),
                  Item.GetScore(), rcreTooFar, i);
        });
        Each(M.RulesCheckResult_ErrorArray_SystemAlign,
             [&](const TrecVek4RulesCheckItem_SystemAlign &Item, int32_t i) {
                 R.Add(FindingText(QStringLiteral("多声部没有节拍对齐"), Item.SystemLineIndex + 1,
                                   Item.GetScore()),
                       Item.GetScore(), rcreSystemAlign, i);
             });
        Each(M.RulesCheckResult_ErrorArray_Brace, [&](const TrecVek4RulesCheckItem_Brace &Item, int32_t i) {
            R.Add(Item.GetDescription(), Item.GetScore(), rcreBracePos, i);
        });
        Each(M.RulesCheckResult_ErrorArray_FangZi, [&](const TrecVek4RulesCheckItem_FangZi &Item, int32_t i) {
            R.Add(FindingText(QStringLiteral("同一行内的房子之间没有对齐"), Item.LineIndex + 1,
                              Item.GetScore()),
                  Item.GetScore(), rcreFangZi, i);
        });
        break;

    default:
        break;
    }
}

} // namespace

// The report is rebuilt from the result fields on each call and nothing is cached.
// ItemIndexClicked must therefore come from a report of the same group, taken while those fields
// were unchanged, or it may point to another finding.
QStringList TVek4SimpleBuffer::HealthCheckup_GetResultFromType(int32_t CheckType, int32_t &ItemsCount,
                                                               int32_t &Scores, int32_t ItemIndexClicked,
                                                               TVek4RulesCheckResult_ErrorID &ErrorID,
                                                               int32_t &ErrorItemIndex) const {
    THealthReport R(ItemIndexClicked);
    HealthCheckup_WriteGroup(*this, CheckType, R);
    return R.Finish(ItemsCount, Scores, ErrorID, ErrorItemIndex);
}

std::vector<std::pair<TVek4RulesCheckResult_ErrorID, int32_t>>
TVek4SimpleBuffer::HealthCheckup_GetFindingsFromType(int32_t CheckType) const {
    // Finish is not called, so the closing lines are never written and the result holds findings
    // only. Its index n belongs to line n of the text report for the same group.
    THealthReport R(-1);
    HealthCheckup_WriteGroup(*this, CheckType, R);
    // Findings is a member of a local object, which a plain return would copy; the explicit move
    // hands over its storage instead.
    return std::move(R.Findings);
}

// The list includes the closing lines, so its length is not the number of findings;
// HealthCheckup_GetResultItemsCountFromType gives that.
QStringList TVek4SimpleBuffer::HealthCheckup_GetResultStringsFromType(int32_t CheckType) const {
    int32_t ItemsCount = 0, Scores = 0, ErrorItemIndex = -1;
    TVek4RulesCheckResult_ErrorID ErrorID = rcreNone;
    return HealthCheckup_GetResultFromType(CheckType, ItemsCount, Scores, -1, ErrorID, ErrorItemIndex);
}

// Counting builds the full text of the group and throws it away, so a caller needing lines, count
// and points together does better with one call to HealthCheckup_GetResultFromType.
int32_t TVek4SimpleBuffer::HealthCheckup_GetResultItemsCountFromType(int32_t CheckType) const {
    int32_t ItemsCount = 0, Scores = 0, ErrorItemIndex = -1;
    TVek4RulesCheckResult_ErrorID ErrorID = rcreNone;
    HealthCheckup_GetResultFromType(CheckType, ItemsCount, Scores, -1, ErrorID, ErrorItemIndex);
    return ItemsCount;
}

int32_t TVek4SimpleBuffer::HealthCheckup_GetResultScoresFromType(int32_t CheckType) const {
    int32_t ItemsCount = 0, Scores = 0, ErrorItemIndex = -1;
    TVek4RulesCheckResult_ErrorID ErrorID = rcreNone;
    HealthCheckup_GetResultFromType(CheckType, ItemsCount, Scores, -1, ErrorID, ErrorItemIndex);
    return Scores;
}

// A click on the blank line, on the total or outside the list sets the outputs to rcreNone and -1,
// so the caller can test for that without presetting them.
void TVek4SimpleBuffer::HealthCheckup_GetItemClickedInfoFromType(int32_t CheckType, int32_t ItemIndexClicked,
                                                                 TVek4RulesCheckResult_ErrorID &ErrorID,
                                                                 int32_t &ErrorItemIndex) const {
    int32_t ItemsCount = 0, Scores = 0;
    HealthCheckup_GetResultFromType(CheckType, ItemsCount, Scores, ItemIndexClicked, ErrorID, ErrorItemIndex);
}

// The verdict depends on the summed points alone, not on the number of items. The upper bounds are
// exclusive: 49 still gets the mildest remark and 50 the next one.
void TVek4SimpleBuffer::HealthCheckup_GetAllItemsCountAndScores(int32_t &ItemsCount, int32_t &Scores,
                                                                QString &ShortDescription) const {
    // The outputs are used as running sums below, so whatever the caller left in them must be
    // cleared first.
    ItemsCount = 0;
    Scores = 0;
    for (const int32_t Type : {hctTitleBlock, hctMelody, hctLyric, hctLayout}) {
        int32_t Items = 0, Points = 0, ErrorItemIndex = -1;
        TVek4RulesCheckResult_ErrorID ErrorID = rcreNone;
        HealthCheckup_GetResultFromType(Type, Items, Points, -1, ErrorID, ErrorItemIndex);
        ItemsCount += Items;
        Scores += Points;
    }
    // A clean score earns more praise once it holds enough symbols for the praise to mean something.
    if (Scores == 0)
        ShortDescription = HealthCheckup_GetAllSymbolCount() < 20 ? QStringLiteral("横空出世，一尘不染")
                                                                  : QStringLiteral("完美无瑕，惊为天人");
    else if (Scores < 50)
        ShortDescription = QStringLiteral("璧玉微瑕，无伤大雅");
    else if (Scores < 100)
        ShortDescription = QStringLiteral("+ 偶有小恙，自行调理");
    else if (Scores < 200)
        ShortDescription = QStringLiteral("++ 病在肌肤，门诊吃药");
    else if (Scores < 500)
        ShortDescription = QStringLiteral("+++ 病在肠胃，住院治疗");
    else if (Scores < 1000)
        ShortDescription = QStringLiteral("++++ 病在骨髓，重症监护");
    else
        ShortDescription = QStringLiteral("+++++ 病入膏肓，千疮百孔");
}

// The sum of basic, attached and page symbols only serves to choose between the two verdicts for a
// score of zero: 19 symbols get the first, 20 the second.
int32_t TVek4SimpleBuffer::HealthCheckup_GetAllSymbolCount() const {
    return Basic_GetCount() + Attach_GetCount() + PageBuffer_GetCount();
}

void TVek4SimpleBuffer::HealthCheckup_PageRectArray_SetToSingleRect(const TrecVek4RectAtPage &ARectAtPage) {
    // assign replaces the former contents, so rectangles of an earlier click do not remain beside
    // the new one.
    HealthCheckup_IndicatorForItemClicked_PageRectArray.assign(1, ARectAtPage);
}

// ---------------------------------------------------------------------------------------------------
// Locating a chosen finding

bool TVek4SimpleBuffer::HealthCheckup_GetRectOfFinding(TVek4RulesCheckResult_ErrorID AErrorID,
                                                       int32_t AErrorItemIndex,
                                                       TrecVek4RectAtPage &ARect) const {
    // The output is invalidated before any lookup, so a caller that gets false never keeps the
    // rectangle of an earlier finding.
    ARect.SetToInvalid();
    // The record at AErrorItemIndex of a result array, or none when the index is outside it.
    const auto At = [AErrorItemIndex](const auto &AArray) {
        // The bounds test matters because the index may stem from an older report whose array was
        // longer. The pointer refers into the result array itself and holds only while that array
        // is unchanged.
        return AErrorItemIndex >= 0 && size_t(AErrorItemIndex) < AArray.size()
                   ? &AArray[size_t(AErrorItemIndex)]
                   : nullptr;
    };
    // A title-block finding is a single one: index 0 stands for it while it is still set. The title block
    // is laid out on the first page only.
    const auto TitleItem = [&](bool bFinding, TVek4SectionTitleItemType AItem) {
        TrecVek4RectAtPage R;
        // The flag is tested again because it may have been cleared since the report was written.
        // The size test covers a bounds array that has no entry for this item.
        if (bFinding && AErrorItemIndex == 0 && bWithTitleBlock &&
            size_t(AItem) < TitleItemsBoundsArray.size())
            R.Initialize(0, TitleItemsBoundsArray[size_t(AItem)]);
        return R;
    };

    TrecVek4RectAtPage R;
    // The pairing of ID and array must mirror the Add calls in HealthCheckup_WriteGroup, as an
    // index has meaning only in the array it was taken from. A new kind of finding needs an entry
    // in both places, or it falls to the default and has no rectangle.
    switch (AErrorID) {
    case rcreTitleBlock_SongNameScatterAlign:
        R = TitleItem(RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, tbitTitle);
        break;
    case rcreTitleBlock_KeyAndMeters:
        R = TitleItem(RulesCheckResult_Error_TitleBlock_KeyAndMeters, tbitKeyAndMeters);
        break;
    // The tempo finding is shown at the expression item of the title block, as its bounds are
    // stored under tbitExpression.
    case rcreTitleBlock_Tempo:
        R = TitleItem(RulesCheckResult_Error_TitleBlock_Tempo, tbitExpression);
        break;
    case rcreMeasureDVSum:
        // The array stores measure indices directly, so the pointer is only a found-or-not signal
        // and the index is read through it. The lyric location case below works the same way.
        if (const int32_t *m = At(RulesCheckResult_ErrorArray_MeasureDVSum))
            R = Measure_GetBounds_Note_RectAtPage(*m);
        break;
    case rcreLyricLocate:
        if (const int32_t *a = At(RulesCheckResult_ErrorArray_LyricLocate))
            R = Attach_GetSymbolBounds_RectAtPage(*a);
        break;
    case rcreOutOfPageLayout_AttachSymbol:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol))
            R = Attach_GetSymbolBounds_RectAtPage(Item->SymbolIndex);
        break;
    case rcreArc:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_Arc))
            R = Attach_GetSymbolBounds_RectAtPage(Item->SymbolIndex);
        break;
    case rcreBracePos:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_Brace))
            R = Attach_GetSymbolBounds_RectAtPage(Item->SymbolIndex);
        break;
    case rcreLyricOverlap:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_LyricOverlap)) {
            // An overlap can yield several rectangles, but the caller receives just one, so the
            // first is taken. The emptiness test is needed because front on an empty vector is
            // undefined.
            const std::vector<TrecVek4RectAtPage> Rects = _RulesCheck_LyricOverlap_GetTotalBounds_All(*Item);
            if (!Rects.empty()) R = Rects.front();
        }
        break;
    case rcreOutOfPageLayout_PageSymbol:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol))
            R = Page_GetSymbolBounds_RectAtPage(Item->SymbolIndex);
        break;
    case rcreBarline:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_Barline))
            R = _RulesCheck_GetBounds_RectAtPage_Barline(*Item);
        break;
    case rcreInterval:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_Note))
            R = _RulesCheck_GetBounds_RectAtPage_Note(*Item);
        break;
    case rcreSystemAlign:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_SystemAlign))
            R = _RulesCheck_GetBounds_RectAtPage_SystemAlign(*Item);
        break;
    case rcreLine:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_Line))
            R = _RulesCheck_GetBounds_RectAtPage_Line(*Item);
        break;
    case rcreAttachSymbolFullOverlay:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_AttachSymbolFullOverlay))
            R = _RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(*Item);
        break;
    case rcreTooFar:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_TooFar))
            R = _RulesCheck_GetBounds_RectAtPage_TooFar(*Item);
        break;
    case rcreFangZi:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_FangZi))
            R = _RulesCheck_GetBounds_RectAtPage_FangZi(*Item);
        break;
    case rcreAccompMarker:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_AccompMarker))
            R = _RulesCheck_GetBounds_RectAtPage_AccompMarker(*Item);
        break;
    case rcrePitchAccidental:
        if (const auto *Item = At(RulesCheckResult_ErrorArray_PitchAccidental))
            R = _RulesCheck_GetBounds_RectAtPage_PitchAccidental(*Item);
        break;
    default: // the verse size and meter changes have no place on the page
        break;
    }
    // One test covers the different ways to fail: a kind without a place, an index outside its
    // array, a cleared title flag, or a bounds helper that returned an invalid rectangle. ARect is
    // written only after it passes.
    if (!R.IsValid()) return false;
    ARect = R;
    return true;
}
