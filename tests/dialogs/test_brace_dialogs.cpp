// "修改连谱号": the plain curly brace has no extra line, "隐藏" gives the hidden twin of the style, "左"
// gives the left direction, a bracket of 4 mm or less is refused and the length steps stop at 5 mm.
// "设置分组连谱号": the default grouping of the part count, a grouping past the parts refused, and the
// grouping confirmed last offered again.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmEditAttachBrace.h"
#include "frmVek5SetupGroupedBraces.h"

class BraceDialogs : public DialogTest {};

TEST_F(BraceDialogs, TheBraceEditorReadsStyleDirectionAndLengths) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBrace();
    Info.Value.Brace.Initialize(20.0f, absZhiKuoHao, abdRight, 3.0f);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Enabled(QStringLiteral("ledExtraLineLength")));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgStyle"), 1));
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledExtraLineLength")));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgStyle"), 2));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbHide"), true));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgDirection"), 0));
        // 4 mm is refused; the length steps down to 5.0 and no further.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledBracketLength"), QStringLiteral("4")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("存在非法数值！")});
        EXPECT_TRUE(D.SetText(QStringLiteral("ledBracketLength"), QStringLiteral("5.5")));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownBracketLength"), false));
        EXPECT_EQ(D.Text(QStringLiteral("ledBracketLength")), QStringLiteral("5.0"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBrace>(Info, nullptr));
    EXPECT_EQ(Info.Value.Brace.Style, absHuaKuoHao2_Hide);
    EXPECT_EQ(Info.Value.Brace.Direction, abdLeft);
    EXPECT_FLOAT_EQ(Info.Value.Brace.BracketLength, 5.0f);
    EXPECT_FLOAT_EQ(Info.Value.Brace.Length_ExtraLine, 3.0f);

    // The hidden style opens as its visible twin with "隐藏" checked.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgStyle")), 2);
        EXPECT_TRUE(D.Checked(QStringLiteral("cbHide")));
        EXPECT_EQ(D.Index(QStringLiteral("rdgDirection")), 0);
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachBrace>(Info, nullptr));
}

TEST_F(BraceDialogs, TheGroupingDialogOffersAGroupingAndRefusesOnePastTheParts) {
    SetupGroupedBraces_RememberedText().clear();
    EXPECT_EQ(SetupGroupedBraces_DefaultText(6), QStringLiteral("213"));
    EXPECT_EQ(SetupGroupedBraces_DefaultText(20), QStringLiteral("44219"));
    EXPECT_TRUE(SetupGroupedBraces_DefaultText(2).isEmpty());
    TrecVek5FormInfo_SetupGroupedBraces Info;
    Info.TotalPartCount = 6;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QStringLiteral("213"));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledInfo"), QStringLiteral("43")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("数据填写有误！")});
        EXPECT_TRUE(D.SetText(QStringLiteral("ledInfo"), QStringLiteral("2H4")));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TFormVek5SetupGroupedBraces>(Info, nullptr));
    EXPECT_EQ(Info.sBracesInfo, QStringLiteral("2H4"));
    EXPECT_EQ(Info.TotalPartCount, 6);
    // The next use offers what was confirmed.
    Info.TotalPartCount = 8;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QStringLiteral("2H4"));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TFormVek5SetupGroupedBraces>(Info, nullptr));
    SetupGroupedBraces_RememberedText().clear();
}
