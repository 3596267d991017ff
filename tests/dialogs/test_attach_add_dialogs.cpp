// "添加速度表情": the tempo and the words come back as typed, and make the mark "{J=n}  words"; the
// sample fill gives "110" and "欢快地". The record's own texts: the tempo mark, the key-change mark and
// the general-line code.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4EditTitleBlock_SimpleSetup_Expression.h"

class AttachAddDialogs : public DialogTest {};

TEST_F(AttachAddDialogs, TempoAndExpressionComeBackAsTyped) {
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression Info;
    Info.bForTempoChange = true;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledTempo"), QStringLiteral("72")));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledExpression"), QStringLiteral("稍慢")));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditTitleBlock_SimpleSetup_Expression>(Info, nullptr));
    EXPECT_EQ(Info.ToABCText(), QStringLiteral("{J=72}  稍慢"));
    EXPECT_TRUE(Info.bForTempoChange);

    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Click(QStringLiteral("btnSample")));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditTitleBlock_SimpleSetup_Expression>(Info, nullptr));
    EXPECT_EQ(Info.sTempo, QStringLiteral("110"));
    EXPECT_EQ(Info.sExpression, QStringLiteral("欢快地"));

    TVek4FormEditTitleBlock_SimpleSetup_Expression Form;
    Form.SetHMIFromInfo(Info);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("添加速度表情"));
}

TEST_F(AttachAddDialogs, RecordTexts) {
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression E;
    const struct {
        const char *Tempo, *Words, *Text;
    } Marks[] = {
        {"", "", ""}, {"96", "", "{J=96}"}, {"", "慢", "慢"}, {"9a", "慢", "慢"}, {"60", "慢", "{J=60}  慢"}};
    for (const auto &M : Marks) {
        E.sTempo = QString::fromUtf8(M.Tempo);
        E.sExpression = QString::fromUtf8(M.Words);
        EXPECT_EQ(E.ToABCText(), QString::fromUtf8(M.Text)) << M.Tempo << M.Words;
    }

    TrecVek4FormInfo_AddKeyChange K;
    K.SetToDefault();
    EXPECT_EQ(K.ToABCText(), QStringLiteral("转 {1=C}"));
    K.NewKey = 15;
    K.bIncludeZhuan = false;
    K.bIncludeNoteRemark = true;
    K.PrevNote = 4;
    K.NextNote = 20;
    EXPECT_EQ(K.ToABCText(), QStringLiteral("{1=bB} (前{5d}=后{7g})"));
    K.NextNote = 21; // out of range: no remark
    EXPECT_EQ(K.ToABCText(), QStringLiteral("{1=bB}"));

    TrecVek4FormInfo_AddGeneralLineSymbol G;
    G.SetToDefault();
    EXPECT_EQ(G.ToABCText(), QStringLiteral("{glh:0,20.0,,2,False}"));

    TrecVek4FormInfo_GetABCTextOfAttachExtend P;
    P.SetToDefaultForInternalUsage();
    EXPECT_EQ(P.InitPageIndex, 8);
    EXPECT_EQ(P.GetUnicode(), 0);
    P.ABCText = QString(QChar(0xF20B));
    EXPECT_EQ(P.GetUnicode(), 0xF20B);
}
