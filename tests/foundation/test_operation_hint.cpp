// The operation hints: when a hint shows by its show mode and whether it was shown in this run, the
// answer given without a window, the show mode chosen in the window kept through the options file, and
// the exact texts of the hints that take an extra text.

#include "BaseFolderForTests.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.OperationHint.h"

#include <gtest/gtest.h>

namespace {

class OperationHintTest : public TempBaseFolderTest {
protected:
    // A window that records what it was shown and answers as told.
    TVek4OperationHintPromptFunc Prompt(bool AAnswer, int AChoice = -1) {
        return [this, AAnswer, AChoice](TrecVek4OperationHintPrompt &P) {
            if (AChoice >= 0) P.ShowMode = TVek4OperationHintOption_ShowMode(AChoice);
            Shown.push_back(P);
            return AAnswer;
        };
    }

    // The options go back when the test ends.
    TVek4DocumentScope Scope;
    std::vector<TrecVek4OperationHintPrompt> Shown;
};

TEST_F(OperationHintTest, TheShowModeAndTheFlagOfThisRunDecide) {
    const TVek4OperationHintOption_ShowMode Damaged = TVek4OperationHintOption_ShowMode(7);
    const struct {
        TVek4OperationHintOption_ShowMode Mode;
        bool bShownBefore;
        bool bShown;
    } Cases[] = {
        {ohosmAlways, false, true},
        {ohosmAlways, true, true},
        {ohosmOnce, false, true},
        {ohosmOnce, true, false},
        {ohosmNever, false, false},
        {ohosmNever, true, false},
        // A value that is none of the modes shows the hint rather than silencing it.
        {Damaged, false, true},
        {Damaged, true, true},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(testing::Message() << int(C.Mode) << " " << C.bShownBefore);
        EXPECT_EQ(OperationHint_IsShown(C.Mode, C.bShownBefore), C.bShown);

        // The same through one run: a first hint marks it shown, the second is decided by the mode.
        TVek4OperationHints Run;
        ApplicationOptions().OperationHintShowModeArray[ofhtLongTimeNoSave] = ohosmAlways;
        if (C.bShownBefore) Run.ShowOperationHint(ofhtLongTimeNoSave, QString(), Prompt(true));
        ApplicationOptions().OperationHintShowModeArray[ofhtLongTimeNoSave] = C.Mode;
        Shown.clear();
        // Not shown: the hint's own default answer, False for this one; shown: the window's answer.
        EXPECT_EQ(Run.ShowOperationHint(ofhtLongTimeNoSave, QString(), Prompt(true)), C.bShown);
        EXPECT_EQ(Shown.size(), C.bShown ? 1u : 0u);
        EXPECT_TRUE(Run.ShownInThisRun(ofhtLongTimeNoSave) || !C.bShown);
    }
}

TEST_F(OperationHintTest, AHintNotShownGivesItsDefaultAnswer) {
    OperationHint_SetAllShowModes(ApplicationOptions(), ohosmNever);
    TVek4OperationHints Run;
    EXPECT_TRUE(Run.ShowOperationHint(ofhtInsertReturnAfterNote, QString(), Prompt(false)));
    EXPECT_FALSE(Run.ShowOperationHint(ofhtCorrectABCText, QString(), Prompt(true)));
    EXPECT_FALSE(Run.ShowOperationHint(ofhtLongTimeNoSave, QString(), Prompt(true)));
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(Run.ShownInThisRun(ofhtInsertReturnAfterNote));

    OperationHint_GetShowModes(ApplicationOptions());
    for (const TVek4OperationHintOption_ShowMode M : ApplicationOptions().OperationHintShowModeArray)
        EXPECT_EQ(M, ohosmAlways);
}

TEST_F(OperationHintTest, NeverAgainChosenInTheWindowSurvivesTheOptionsFile) {
    ApplicationOptions().SetToDefault(true);
    TVek4OperationHints Run;
    EXPECT_TRUE(
        Run.ShowOperationHint(ofhtChineseCharEntered, QStringLiteral("中"), Prompt(true, ohosmNever)));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(ApplicationOptions().OperationHintShowModeArray[ofhtChineseCharEntered], ohosmNever);
    ASSERT_TRUE(ApplicationOptions().SaveToFile());

    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().LoadFromFile();
    EXPECT_EQ(ApplicationOptions().OperationHintShowModeArray[ofhtChineseCharEntered], ohosmNever);
    TVek4OperationHints NextRun;
    Shown.clear();
    EXPECT_TRUE(NextRun.ShowOperationHint(ofhtChineseCharEntered, QStringLiteral("中"), Prompt(false)));
    EXPECT_TRUE(Shown.empty());
}

TEST_F(OperationHintTest, TheWindowGetsTheTextWithTheExtraTextAndItsButtons) {
    TVek4OperationHints Run;
    EXPECT_FALSE(Run.ShowOperationHint(ofhtChineseCharEntered, QStringLiteral("中"), Prompt(false)));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].AType, ofhtChineseCharEntered);
    EXPECT_EQ(Shown[0].Data.Buttons, ohobOK);
    EXPECT_EQ(Shown[0].Data.strHint,
              QStringLiteral("发现您刚刚输入了字符\"中\"。您想做什么？\r\n"
                             "----------------------------------------\r\n\r\n"
                             "(1) 如果想输入歌词，请先输入旋律，然后定位好光标按F8，或者鼠标双击音符.\r\n\r\n"
                             "(2) 如果想在光标右侧插入文字，比如“此处省略8小节”，请按F5.\r\n\r\n"
                             "(3) 如果想输入旋律音符，请关闭汉字输入法.\r\n\r\n"
                             "(4) 如果想输入标题，请按F11.\r\n\r\n"
                             "(5) 如果想输入位于音符上方(或下方)的文字，比如“稍快”，请按Alt+F5.\r\n"));

    const TrecVek4OperationHintData Part = OperationHint_GetData(ofhtAfterExtractPart, QStringLiteral("2"));
    EXPECT_EQ(Part.Buttons, ohobYesNo);
    EXPECT_TRUE(Part.DefaultModalResult);
    EXPECT_EQ(Part.strHint,
              QStringLiteral("操作完成. 提取的是第2声部.\r\n\r\n强烈建议下一步赶紧改名另存此文档.\r\n\r\n"
                             "是否现在就进行另存操作？"));
    // The type is masked to its low seven bits; beyond the table there is nothing to show.
    EXPECT_EQ(OperationHint_GetData(uint8_t(0x80 | ofhtAfterExtractPart), QStringLiteral("2")).strHint,
              Part.strHint);
    EXPECT_TRUE(OperationHint_GetData(40).strHint.isEmpty());
    EXPECT_FALSE(OperationHint_GetData(40).DefaultModalResult);
}

TEST_F(OperationHintTest, TextsNameTheDesktopsOwnTools) {
    for (int32_t i = 0; i < OperationHintType_Count; ++i) {
        const QString T = OperationHint_GetData(uint8_t(i), QStringLiteral("x")).strHint;
        EXPECT_FALSE(T.isEmpty()) << i;
        for (const char *Word : {"资源管理器", "安全软件", "Windows", "EMF", ".doc格式"})
            EXPECT_FALSE(T.contains(QString::fromUtf8(Word))) << i << " " << Word;
    }
    EXPECT_TRUE(OperationHint_GetData(ofhtExportToPdf_After).strHint.contains(QStringLiteral("文件管理器")));
    EXPECT_TRUE(
        OperationHint_GetData(ofhtExportToClipboard_After).strHint.contains(QStringLiteral("系统剪贴板")));
    EXPECT_TRUE(
        OperationHint_GetData(ofhtExportToClipboard_Before).strHint.contains(QStringLiteral("(SVG格式)")));
}

} // namespace
