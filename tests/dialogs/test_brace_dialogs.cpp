// "修改连谱号": the plain curly brace has no extra line, "隐藏" gives the hidden twin of the style, "左"
// gives the left direction, a bracket of 4 mm or less is refused and the length steps stop at 5 mm.
// On three parts joined by a square bracket, "修正长短和位置" writes the place and lengths the page
// model gives for the parts asked for, and the part counts read from the preview are three.
// "设置分组连谱号": the default grouping of the part count, a grouping past the parts refused, and the
// grouping confirmed last offered again.

#include "DialogTest.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmEditAttachBrace.h"
#include "frmVek5SetupGroupedBraces.h"

#include <QSpinBox>

// Each dialog test queues a script with HMI_ScriptNextDialog and then opens the form with
// HMI_RunDialog, which fills it from an Info record, lets the script press the controls and
// returns true after OK or false after Cancel. The script has to be queued first, because the run
// call comes back only once the dialog is closed. Checks on the record follow the run, and the
// same record is often passed on to a second dialog. The parser test works on the record alone,
// while the grouping test also depends on a remembered text that outlives a dialog.
class BraceDialogs : public DialogTest {
protected:
    // A missing control or one of another class gives -1 instead of a null dereference. That value
    // also satisfies an EXPECT_NE against 3, so the later EXPECT_EQ is what proves the spin box
    // was found.
    static int32_t SpinValue(TVek4DialogDriver &D, const char *AName) {
        const auto *Spin = qobject_cast<QSpinBox *>(D.Control(QLatin1String(AName)));
        return Spin ? Spin->value() : -1;
    }
};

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
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbOcupy"), true));
        // 4 mm is refused; the length steps down to 5.0 and no further.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledBracketLength"), QStringLiteral("4")));
        // The refused OK leaves the same dialog open, so the script carries on with it and must
        // end it with a second OK.
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("存在非法数值！")});
        EXPECT_TRUE(D.SetText(QStringLiteral("ledBracketLength"), QStringLiteral("5.5")));
        // Three clicks from 5.5 come to rest on 5.0, and OK then accepts that value.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownBracketLength"), false));
        EXPECT_EQ(D.Text(QStringLiteral("ledBracketLength")), QStringLiteral("5.0"));
        D.PressOK();
    });
    // ASSERT rather than EXPECT, since the checks below mean nothing if the dialog was not
    // confirmed.
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBrace>(Info, nullptr));
    EXPECT_EQ(Info.Value.Brace.Style, absHuaKuoHao2_Hide);
    EXPECT_EQ(Info.Value.Brace.Direction, abdLeft);
    EXPECT_FLOAT_EQ(Info.Value.Brace.BracketLength, 5.0f);
    // The script never writes this length, so the 3.0 set at the start has to survive the style
    // changes and the disabled box.
    EXPECT_FLOAT_EQ(Info.Value.Brace.Length_ExtraLine, 3.0f);
    // One check box stands for two bits: both the left and the right side are set, although the
    // direction is left.
    EXPECT_EQ(Info.Value.Brace.Ocupy, TVek4AttachmentsOcupyTypes((1u << atotLeft) | (1u << atotRight)));

    // The hidden style opens as its visible twin with "隐藏" checked.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgStyle")), 2);
        EXPECT_TRUE(D.Checked(QStringLiteral("cbHide")));
        EXPECT_EQ(D.Index(QStringLiteral("rdgDirection")), 0);
        EXPECT_TRUE(D.Checked(QStringLiteral("cbOcupy")));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachBrace>(Info, nullptr));
}

TEST_F(BraceDialogs, TheRefitTakesThePageModelsPlaceAndLengths) {
    TVek4ABCBuffer Text(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 | $\r3 4 5 6 | 7 1 2 3 | $\r"
                                       "5 6 7 1 | 2 3 4 5 | $\r.Attachments\r"
                                       "Brace@1,1(-1.50,-1.00) = ZhiKuoHao, Right, 10.0, []\r"));
    TVek4SimpleBuffer Model(Text);
    float Top = 0, Extra = 0, Length = 0;
    // The range 0 to 2 must cover the same three parts the script asks for in the spin box,
    // because the dialog's figures are compared with these.
    ASSERT_TRUE(Model.SystemBrace_GetYInfoFromLineInfo(TKtRange::Create2(0, 2), 0, true, Top, Extra, Length));
    // The dialog keeps the place relative to the symbol the brace hangs on, so the page y of
    // symbol 0 is taken off before the conversion to a coefficient.
    const float OffsetY = HeightToDigitCoef(Top - float(Model.Basic_GetPagePos(0).PosAtPage.y()));
    TrecVek4FormInfo_EditAttachments Info;
    Info.EditType = setChange;
    Info.Value = *Model.Attachments_GetPtr_FromAttachIndex(0);
    Info.AttachTo = 0;
    Info.AttachIndexToChange = 0;
    // The form gets only a pointer to the model, which lives in this test and so outlasts the
    // dialog.
    const auto Prepare = [&](TVek4FormEditAttachBrace &F) { F.SetModel(&Model); };
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // The count must differ from 3 beforehand, or setting it would show nothing.
        EXPECT_NE(SpinValue(D, "sedTotalPartsCount"), 3);
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedTotalPartsCount"), 3));
        EXPECT_TRUE(D.Click(QStringLiteral("sbtnUpdatePosAndLength")));
        // The expected texts use the precision of the boxes: two decimals for the offset, one for
        // both lengths.
        EXPECT_EQ(D.Text(QStringLiteral("ledOffsetCoefY")), QString::number(OffsetY, 'f', 2));
        EXPECT_EQ(D.Text(QStringLiteral("ledBracketLength")), QString::number(Length, 'f', 1));
        EXPECT_EQ(D.Text(QStringLiteral("ledExtraLineLength")), QString::number(Extra, 'f', 1));
        EXPECT_EQ(SpinValue(D, "sedTotalPartsCount"), 3);
        EXPECT_EQ(SpinValue(D, "sedExtralinePartsCount"), 0);
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBrace>(Info, nullptr, Prepare));
    // The length comes back through a box with one decimal, so it may be off by up to 0.05: 31.26
    // would return as 31.3.
    EXPECT_NEAR(Info.Value.Brace.BracketLength, Length, 0.05);

    // Without a page model the refit changes nothing.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        const QString Before = D.Text(QStringLiteral("ledBracketLength"));
        EXPECT_TRUE(D.Click(QStringLiteral("sbtnUpdatePosAndLength")));
        EXPECT_EQ(D.Text(QStringLiteral("ledBracketLength")), Before);
        D.PressCancel();
    });
    // No Prepare is passed here, which is what leaves the form without a model.
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachBrace>(Info, nullptr));
}

TEST(GroupedBraceText, GroupsPartsFromDigitsAndLetters) {
    // In "2H1E3" the 2H takes two parts from part 0 and sets the flag, 1E skips part 2, and 3
    // takes parts 3 to 5, which fills all 6. The digits of "33" reach 6 of only 5 parts. "3E" is a
    // gap with no group, and in "0x2 -3" the zero and the foreign characters add nothing.
    const struct {
        int32_t Parts;
        const char *Text;
        TVek5GroupedBraceItems Items;
        bool bValid;
    } Cases[] = {
        {6, "2H1E3", {{TKtRange::Create(0, 2), true}, {TKtRange::Create(3, 3), false}}, true},
        {5, "33", {{TKtRange::Create(0, 3), false}, {TKtRange::Create(3, 3), false}}, false},
        {4, "3E", {}, false},
        {6, "0x2 -3", {{TKtRange::Create(0, 2), false}, {TKtRange::Create(2, 3), false}}, true},
    };
    for (const auto &C : Cases) {
        TrecVek5FormInfo_SetupGroupedBraces Info;
        Info.TotalPartCount = C.Parts;
        Info.sBracesInfo = QString::fromLatin1(C.Text);
        // The items are compared for invalid texts too: "33" still yields both groups, and only
        // IsValid refuses it.
        EXPECT_EQ(Info.GetGroupedBraceItemArray(), C.Items) << C.Text;
        EXPECT_EQ(Info.IsValid(), C.bValid) << C.Text;
    }
}

TEST_F(BraceDialogs, TheGroupingDialogOffersAGroupingAndRefusesOnePastTheParts) {
    // The remembered text is shared by every use of the dialog; left filled, it could be offered
    // in place of the default "213".
    SetupGroupedBraces_RememberedText().clear();
    // The digits of a default add up to the part count, for example 4+4+2+1+9 = 20, and two parts
    // get no default.
    EXPECT_EQ(SetupGroupedBraces_DefaultText(3), QStringLiteral("12"));
    EXPECT_EQ(SetupGroupedBraces_DefaultText(6), QStringLiteral("213"));
    EXPECT_EQ(SetupGroupedBraces_DefaultText(12), QStringLiteral("2334"));
    EXPECT_EQ(SetupGroupedBraces_DefaultText(20), QStringLiteral("44219"));
    EXPECT_TRUE(SetupGroupedBraces_DefaultText(2).isEmpty());
    TrecVek5FormInfo_SetupGroupedBraces Info;
    Info.TotalPartCount = 6;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QStringLiteral("213"));
        // 4 + 3 = 7 goes past the 6 parts and is refused, while 2H4 below comes to exactly 6.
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
        // The text covers 2 + 4 = 6 of the 8 parts now set, yet it is offered as it stands and not
        // replaced by a default for 8.
        EXPECT_EQ(D.Text(QStringLiteral("ledInfo")), QStringLiteral("2H4"));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TFormVek5SetupGroupedBraces>(Info, nullptr));
    // Cleared again so that later tests in this process start without a remembered grouping.
    SetupGroupedBraces_RememberedText().clear();
}
