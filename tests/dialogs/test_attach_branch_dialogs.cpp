// "编辑临时声部": leading slashes of the lyric text stored as ideographic spaces and shown again as slashes,
// the horizontal offset off while the voice follows the main voice, "在线编辑" confirming at once with a
// voice to stand on, a scale that does not step below 0.1, and a voice text or number that does not read
// refused. "设置临时声部两端括号": a hide box follows its bracket box.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmEditAttachBranch.h"
#include "frmVek5SetupAccompMarkerForAttachBranch.h"

class AttachBranchDialogs : public DialogTest {
protected:
    static TrecVek4FormInfo_EditAttachments Voice() {
        TrecVek4FormInfo_EditAttachments I;
        I.SetToDefaultForAddBranch();
        I.EditType = setChange;
        I.Value.Branch.AttachBranchRec_SetVoiceText(QStringLiteral("1 2 3"));
        return I;
    }
};

TEST_F(AttachBranchDialogs, LeadingSlashesOfTheLyricsAreStoredAsIdeographicSpaces) {
    TrecVek4FormInfo_EditAttachments Info = Voice();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledABCText_Lyrics"), QStringLiteral("//跑")));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbSubStyleToForceUse"), 2));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbOcupy"), false));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBranch>(Info, nullptr));
    const TrecVek4SymbolAttachBranch &B = Info.Value.Branch;
    EXPECT_EQ(B.ABCText_Lyrics, QStringLiteral("\u3000\u3000跑"));
    EXPECT_TRUE(B.bForceUseSubStyle);
    EXPECT_EQ(B.SubStyleToForceUse, nssZip);
    EXPECT_EQ(B.Ocupy, TVek4AttachmentsOcupyTypes());
    EXPECT_FALSE(Info.bWithinSymbolEdit);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledABCText_Lyrics")), QStringLiteral("//跑"));
        EXPECT_EQ(D.Index(QStringLiteral("cbbSubStyleToForceUse")), 2);
        // Following the main voice takes the horizontal place away.
        EXPECT_TRUE(D.Enabled(QStringLiteral("ledOffsetCoefX")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbAutoAlign"), true));
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledOffsetCoefX")));
        EXPECT_FALSE(D.Enabled(QStringLiteral("UpDownOffsetX")));
        // A disabled edit is not held to a number.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledOffsetCoefX"), QStringLiteral("abc")));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBranch>(Info, nullptr));
    EXPECT_TRUE(Info.Value.Branch.bAutoAlign);
    EXPECT_DOUBLE_EQ(Info.Value.Header.OffsetCoef.x(), 0.0);
}

TEST_F(AttachBranchDialogs, WithinSymbolEditConfirmsAtOnceWithAVoiceToStandOn) {
    TrecVek4FormInfo_EditAttachments Info = Voice();
    Info.Value.Branch.AttachBranchRec_SetVoiceText(QString());
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // Not checked: a number that does not read is no obstacle.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledScaleX"), QStringLiteral("abc")));
        EXPECT_TRUE(D.Click(QStringLiteral("btnWithinSymbolEdit")));
        EXPECT_FALSE(D.IsOpen());
        EXPECT_TRUE(D.Messages().isEmpty());
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBranch>(Info, nullptr));
    EXPECT_EQ(Info.Value.Branch.AttachBranchRec_GetVoiceText(), QStringLiteral("(  )"));
    EXPECT_TRUE(Info.bWithinSymbolEdit);
    EXPECT_FLOAT_EQ(Info.Value.Branch.Transform.Sx, 1.0f);
}

TEST_F(AttachBranchDialogs, WhatDoesNotReadIsRefusedAndTheScaleStaysAtLeastATenth) {
    TrecVek4FormInfo_EditAttachments Info = Voice();
    const TrecVek4FormInfo_EditAttachments Before = Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledScaleY"), QStringLiteral("0.12")));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownScaleY"), false));
        EXPECT_EQ(D.Text(QStringLiteral("ledScaleY")), QStringLiteral("0.12"));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledOffsetCoefY"), QStringLiteral("0.00")));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownOffsetY"), false));
        EXPECT_EQ(D.Text(QStringLiteral("ledOffsetCoefY")), QStringLiteral("-0.05"));
        // A number that does not read: "存在非法数值！", and no step.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledOffsetCoefY"), QStringLiteral("abc")));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownScaleY"), true));
        EXPECT_EQ(D.Text(QStringLiteral("ledScaleY")), QStringLiteral("0.12"));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_TRUE(D.SetText(QStringLiteral("ledOffsetCoefY"), QStringLiteral("0")));
        // A voice that gives no symbol.
        EXPECT_TRUE(D.SetText(QStringLiteral("ledABCText_Voice"), QStringLiteral("abc")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        EXPECT_EQ(D.Messages(),
                  (QStringList{QStringLiteral("存在非法数值！"), QStringLiteral("ABC代码不正确!")}));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachBranch>(Info, nullptr));
    EXPECT_EQ(Info.Value.Branch, Before.Value.Branch);

    // A record of another kind comes back as it was.
    TrecVek4FormInfo_EditAttachments Often;
    Often.SetToDefaultForAddOften(agitoHuanQi);
    const TrecVek4FormInfo_EditAttachments OftenBefore = Often;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.Click(QStringLiteral("btnSample"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditAttachBranch>(Often, nullptr));
    EXPECT_EQ(Often.Value.ToABCText(), OftenBefore.Value.ToABCText());
}

TEST_F(AttachBranchDialogs, AHideBoxFollowsItsBracketBox) {
    TrecVek5FormInfo_SetupAccompMarkerForAttachBranch Info;
    Info.bWithLeft = true;
    Info.bLeftIsHide = true;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Enabled(QStringLiteral("cbLeftIsHide")));
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbRightIsHide")));
        D.Click(QStringLiteral("cbWithLeft"));
        EXPECT_FALSE(D.Checked(QStringLiteral("cbLeftIsHide")));
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbLeftIsHide")));
        D.Click(QStringLiteral("cbWithRight"));
        EXPECT_TRUE(D.Enabled(QStringLiteral("cbRightIsHide")));
        D.PressKey(Qt::Key_Return);
    });
    ASSERT_TRUE(HMI_RunDialog<TVek5FormSetupAccompMarkerForAttachBranch>(Info, nullptr));
    EXPECT_FALSE(Info.bWithLeft);
    EXPECT_FALSE(Info.bLeftIsHide);
    EXPECT_TRUE(Info.bWithRight);

    // Esc cancels and leaves the record.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.Click(QStringLiteral("cbWithLeft"));
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(HMI_RunDialog<TVek5FormSetupAccompMarkerForAttachBranch>(Info, nullptr));
    EXPECT_FALSE(Info.bWithLeft);
}
