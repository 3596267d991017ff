// The same melody as a line of the score and as a temporary voice: the same duration values, beat
// positions, full-beat flags and measures, because both read their rows through the same rules.

#include "EngineQueryTest.h"

#include "Vek4.Symbol.AttachBranch.h"

#include <string>

namespace {

std::string Describe(const IVek4RowView &V) {
    std::string s;
    const auto Row = V.Row_Symbols();
    for (size_t i = 0; i < Row.size(); ++i) {
        const TrecVek4CalcInfo_DV &D = Row[i]->CalcInfo.DV;
        s += std::to_string(i) + ":" + QString::number(double(D.DV), 'f', 3).toStdString() + "@" +
             QString::number(double(D.DVSumWithinMeasure_Before), 'f', 3).toStdString() +
             (D.bAtFullBeat_Before ? "b" : "") + (D.bAtFullBeat_After ? "a" : "") + " ";
    }
    s += "| measures";
    for (const TrecVek4MeasureInfoItem &M : V.Row_Measures())
        s += " " + std::to_string(M.BasicIndexRange.StartIndex) + "-" +
             std::to_string(M.BasicIndexRange.GetEndIndex()) + "=" +
             QString::number(double(M.DVSum), 'f', 3).toStdString();
    return s;
}

} // namespace

TEST_F(EngineQueryTest, AMelodyHasTheSameDurationsAndMeasuresOnTheScoreAndAsAVoice) {
    struct Case {
        const char *Text;
        const char *Measures; // the measures part of both descriptions, where the case names it
    };
    const Case Cases[] = {
        // A tuplet's written duration shares four beats among three notes.
        {"{(3:4}1 2 3) 4", "| measures 0-3=5.000"},
        // Nested duplets in an eighth meter stretch each note once.
        {"3/8 {(2}1_ {(2}2_ 3_) 4_) | 5_ 6_ 7_", "| measures 0-5=3.000 6-8=1.500"},
        // A barline after a closed measure opens the next.
        {"| | 1 2 3 4", "| measures 0-1=0.000 2-5=4.000"},
        {"{(3}1_ 2_ 3_) 4 5 6 | 1", nullptr},
        {"6/8 {(2}1_ 2_) 3_ 4_ 5_ | 6", nullptr},
        {"5 | 1 2 3 4 | 5", nullptr},
        {"2/4 1 2 | 3/4 1 2 3 | 4", nullptr},
        {"1 - 2_ 3_ | 4. 5_ 6 (6) |", nullptr},
        {"1 3/0 2 | 3", nullptr},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        const auto Score = BuildText(QString::fromUtf8(C.Text));
        PVek4AttachBranchData Voice;
        ASSERT_TRUE(AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                                           TrecVek4Meter::Create(4, 4), 0, QString::fromUtf8(C.Text),
                                           QString(), Voice));
        const std::string Page = Describe(*Score->Model);
        EXPECT_EQ(Describe(*Voice), Page);
        if (C.Measures) EXPECT_EQ(Page.substr(Page.find('|')), C.Measures);
    }
}

TEST_F(EngineQueryTest, AVoiceStartingOffTheBeatKeepsItsStartWhenATupletIsStretched) {
    PVek4AttachBranchData Voice;
    ASSERT_TRUE(AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                                       TrecVek4Meter::Create(6, 8), 2, "{(2}1_ 2_) | 3", QString(), Voice));
    EXPECT_EQ(Describe(*Voice),
              "0:0.750@1.000 1:0.750@1.750 2:0.000@2.500 3:1.000@0.000b | measures 0-2=2.500 3-3=1.000");
}
