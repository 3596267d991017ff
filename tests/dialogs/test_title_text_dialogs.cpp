// The auto-correction of title texts, the quick setups of the title items and their pickers and the
// credits builder: control values in, text out.

#include "DialogTest.h"

#include "Vek4.FormInfo.TitleTexts.h"

TEST(DetectABCText, CorrectsKeysMetersNotesAndTempoWordsAndLeavesTheRest) {
    const struct {
        const char16_t *Old, *New;
    } Cases[] = {
        {u"", u""},
        {u"1=C 2/4", u"{1=C,2/4}"},
        {u"1=bE 2/4 3/4", u"{1=bE,2/4,3/4}"},
        {u"2/4 3/4 4/4", u"{2/4,3/4,4/4}"},
        {u"1=#A 筒音作低音2", u"{1=#A} 筒音作{2d}"},
        {u"音域从低音3一直到高音5", u"音域从{3d}一直到{5g}"},
        {u"转1=bB (前2=后3)", u"转{1=bB} (前{2}=后{3})"},
        {u"A调转bB调", u"{1=A}转{1=bB}"},
        {u"升4", u"{#4}"},
        {u"高音降3", u"{b3g}"},
        {u"D调", u"{1=D}"},
        {u"降B调", u"{1=bB}"},
        {u"每分钟120拍", u"{J=120}"},
        {u"每分钟120 拍", u"每分钟{1}{2}0 拍"},
        {u"{1=G,2/4}", u"{1=G,2/4}"},
        {u"倍高音1", u"{1gg}"},
        {u"倍低音b2", u"{b2dd}"},
        {u"中音5 中音#5", u"{5} 中音{#5}"},
        {u"１＝C", u"１={C}"},
        {u"｛1＝＃F｝", u"{1=#F}"},
        {u"j=96 稍快", u"{J=96} 稍快"},
        {u"J=600", u"J={6}00"}, // no tempo mark: its digits are notes and text
        {u"Bb调", u"{1=bB}"},
        {u"C大调 D", u"{C}大调 {D}"},
        // Latin words and brace groups of plain words are text.
        {u"Andante 稍慢", u"Andante 稍慢"},
        {u"{稍慢\\n深情地}", u"{稍慢\\n深情地}"},
        {u"{{张三}作词,{店小二}作曲}", u"{{张三}作词,{店小二}作曲}"},
    };
    for (const auto &C : Cases) {
        const QString Old = QString::fromUtf16(C.Old);
        SCOPED_TRACE(Old.toStdString());
        const QString New = DetectABCText(Old);
        EXPECT_EQ(New, QString::fromUtf16(C.New));
        EXPECT_EQ(DetectABCText(New), New); // corrected again: unchanged
    }
}
