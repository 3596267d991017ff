// "设置特殊文字": the page it opens on gives its first preset as the final code, a preset clicked or a
// code typed over it comes back; the remark shows for a command's use only.
// "添加速度表情": the tempo and the words come back as typed, and make the mark "{J=n}  words"; the
// sample fill gives "110" and "欢快地". The record's own texts: the tempo mark, the key-change mark and
// the general-line code.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.Controls.h"
#include "frmAddGeneralLineSymbol.h"
#include "frmAddKeyChange.h"
#include "frmEditAttachArc.h"
#include "frmEditAttachDynamic.h"
#include "frmEditAttachOften.h"
#include "frmEditAttachText_GetABCText.h"
#include "frmVek4EditTitleBlock_SimpleSetup_Expression.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSpinBox>

// Plays a scripted user against the editor dialogs and checks the record that comes back. A test
// fills an info record, hands HMI_ScriptNextDialog a lambda that works the controls by object
// name, then calls HMI_RunDialog, which returns true once the script has pressed OK and leaves the
// result in that same record. The script must be set before the run, and a second run needs its
// own. Where only the state of a control matters, a form is built directly, loaded with
// SetHMIFromInfo and never shown. The text a record makes of its values is also checked without a
// dialog.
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
    // The tempo goes into the braces and the words follow after two spaces, so 72 and 稍慢 join as
    // "{J=72}  稍慢".
    EXPECT_EQ(Info.ToABCText(), QStringLiteral("{J=72}  稍慢"));
    // The dialog offers no control for this flag in the script, so it has to survive the round
    // trip as it was set.
    EXPECT_TRUE(Info.bForTempoChange);

    // The record still holds 72 and 稍慢 from the first run, so the sample fill has to replace both
    // fields and not just fill empty ones.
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
    // Each row gives tempo, words and the expected text. A tempo that is no whole number, such as
    // "9a", drops the tempo mark but keeps the words, and the two spaces appear only when both
    // parts are there.
    const struct {
        const char *Tempo, *Words, *Text;
    } Marks[] = {
        {"", "", ""}, {"96", "", "{J=96}"}, {"", "慢", "慢"}, {"9a", "慢", "慢"}, {"60", "慢", "{J=60}  慢"}};
    for (const auto &M : Marks) {
        E.sTempo = QString::fromUtf8(M.Tempo);
        E.sExpression = QString::fromUtf8(M.Words);
        // The streamed inputs tell which row failed, since the loop goes on after a failed EXPECT.
        EXPECT_EQ(E.ToABCText(), QString::fromUtf8(M.Text)) << M.Tempo << M.Words;
    }

    TrecVek4FormInfo_AddKeyChange K;
    K.SetToDefault();
    EXPECT_EQ(K.ToABCText(), QStringLiteral("转 {1=C}"));
    // Notes count seven to a group from 0. Place 4 is 0*7+4, the fifth note of the first group,
    // written {5d}; place 20 is 2*7+6, the seventh of the third, written {7g}. That makes 20 the
    // last valid place and 21 the first one outside.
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
    // The empty third field is the text: it stays between its commas even with nothing to show, so
    // the later fields keep their places.
    EXPECT_EQ(G.ToABCText(), QStringLiteral("{glh:0,20.0,,2,False}"));

    TrecVek4FormInfo_GetABCTextOfAttachExtend P;
    P.SetToDefaultForInternalUsage();
    EXPECT_EQ(P.InitPageIndex, 8);
    // With no code chosen yet the answer is 0, which callers can tell from a real symbol.
    EXPECT_EQ(P.GetUnicode(), 0);
    // A single character from Unicode's private use area; GetUnicode gives back its code unit
    // unchanged.
    P.ABCText = QString(QChar(0xF20B));
    EXPECT_EQ(P.GetUnicode(), 0xF20B);
}

TEST_F(AttachAddDialogs, SpecialTextPickerGivesThePresetOrWhatIsTyped) {
    // Page indexes therefore run from 0 to 10, and the table below takes in both ends.
    EXPECT_EQ(TFormVek4GetABCTextOfAttachText::PageCount(), 11);
    // The codes must match character for character. In the last one the doubled backslash stands
    // for a backslash and the letter n, two characters of the code and not a real line break.
    const struct {
        int32_t Page;
        const char *FirstCode;
    } Pages[] = {{0, "渐强"},
                 {5, "{bny:045文字,0}"},
                 {9, "{lac:-2.40,-1.47,0.00,2.50,2.07,-1.00,False,False,False,True,False,False}"},
                 {10, "第一行\\n还有第二行"}};
    for (const auto &P : Pages) {
        SCOPED_TRACE(P.Page);
        // A fresh record for each page, so that no code from the page before can pass for the
        // preset.
        TrecVek4FormInfo_GetABCTextOfAttachText Info;
        Info.SetToDefaultForExternalUsage();
        Info.InitPageIndex = P.Page;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            // Read before anything is clicked: opening the page alone must already have filled in
            // the final code.
            EXPECT_EQ(D.Text(QStringLiteral("ledFinalText")), QString::fromUtf8(P.FirstCode));
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TFormVek4GetABCTextOfAttachText>(Info, nullptr));
        EXPECT_EQ(Info.ABCText, QString::fromUtf8(P.FirstCode));
        // The flag is false once the dialog has returned, so a caller that reuses the record and
        // wants the remark must set it again.
        EXPECT_FALSE(Info.bForExternalUsage);
    }

    TrecVek4FormInfo_GetABCTextOfAttachText Info;
    Info.SetToDefaultForExternalUsage();
    Info.InitPageIndex = 1;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // Picks the second entry of the group, as its places count from 0. Its code has no space
        // after 转, unlike the text the key-change record builds.
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgKeyAndTempo"), 1));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TFormVek4GetABCTextOfAttachText>(Info, nullptr));
    EXPECT_EQ(Info.ABCText, QStringLiteral("转{1=bE} (前{3}=后{5})"));

    // Info still carries the preset's code here, so this run shows that typed text wins over both
    // that and the page's first preset.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("ledFinalText"), QStringLiteral("{J=60}")));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TFormVek4GetABCTextOfAttachText>(Info, nullptr));
    EXPECT_EQ(Info.ABCText, QStringLiteral("{J=60}"));

    TFormVek4GetABCTextOfAttachText Form;
    Info.bForExternalUsage = false;
    Form.SetHMIFromInfo(Info);
    // isHidden is asked instead of isVisible because the form is never shown: a child of an
    // unshown window is not visible in any case, while isHidden tells whether the control itself
    // was hidden.
    EXPECT_TRUE(Form.memRemark->isHidden());
    Info.bForExternalUsage = true;
    Form.SetHMIFromInfo(Info);
    EXPECT_FALSE(Form.memRemark->isHidden());
}

// "添加转调标记": the key and the remark's notes come back by their list places.
TEST_F(AttachAddDialogs, KeyChangeFromTheLists) {
    TrecVek4FormInfo_AddKeyChange Info;
    Info.SetToDefault();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // The default previous note sits at place 7, the start of the second group of seven.
        EXPECT_EQ(D.Index(QStringLiteral("cbbPrevNote")), 7);
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbNewKey"), 5));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbIncludeConvert"), false));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbIncludeNoteRemark"), true));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbPrevNote"), 2));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbNextNote"), 18));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormAddKeyChange>(Info, nullptr));
    // Place 2 is 0*7+2, giving {3d}, and place 18 is 2*7+4, giving {5g}. Key place 5 is bE, and
    // the cleared box takes away the leading 转.
    EXPECT_EQ(Info.ToABCText(), QStringLiteral("{1=bE} (前{3d}=后{5g})"));
}

// "添加通用线条符号": the text group serves the volta-shaped lines only; a length that is no number is
// refused with the dialog left open, and the record comes back as set.
TEST_F(AttachAddDialogs, GeneralLineSetUp) {
    TVek4FormAddGeneralLineSymbol Form;
    TrecVek4FormInfo_AddGeneralLineSymbol Info;
    Info.AType = gltSolidFangZi_Full;
    Form.SetHMIFromInfo(Info);
    EXPECT_TRUE(Form.gbFangZi->isEnabled());
    // The same form is loaded again, so the group must be switched off on a reload and not merely
    // start out disabled.
    Info.AType = gltRepeatNoCount;
    Form.SetHMIFromInfo(Info);
    EXPECT_FALSE(Form.gbFangZi->isEnabled());

    Info.SetToDefault();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledLength")), QStringLiteral("20.0"));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbType"), gltSolidFangZi_Left));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbText"), 4));
        // This step is overwritten by the typing below; the 21.0 in the result comes from the
        // typed text.
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownLength"), true));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownRotateAngle"), false));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledLength"), QStringLiteral("x")));
        D.PressOK(); // refused: the length is no number
        EXPECT_TRUE(D.SetText(QStringLiteral("ledLength"), QStringLiteral("21.0")));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormAddGeneralLineSymbol>(Info, nullptr));
    // Text place 4 comes out as "1." in the third field. The rotation has no field here, as the
    // ending "2,False" is the same as in the default code, so the angle is checked on the record
    // below.
    EXPECT_EQ(Info.ToABCText(), QStringLiteral("{glh:14,21.0,1.,2,False}"));
    EXPECT_FLOAT_EQ(Info.ARotateAngle, -5);
}

// "添加渐强渐弱": the hairpin's values come back as set; the length steps by 0.5 and not below 3.0; "删除"
// is off while adding.
TEST_F(AttachAddDialogs, HairpinEditor) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddDynamic();
    // Starts less than one step above the minimum: 3.2 - 0.5 would be 2.7, so the click has to
    // stop at 3.0.
    Info.Value.ADynamic.Length = 3.2f;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("ledLength")), QStringLiteral("3.2"));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownLength"), false));
        EXPECT_EQ(D.Text(QStringLiteral("ledLength")), QStringLiteral("3.0"));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownOffsetY"), true));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbJianRuo"), true));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbOcupy"), true));
        D.PressRemove(); // disabled for adding
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachDynamic>(Info, nullptr));
    // Still in adding mode, which shows that the press on the remove button changed nothing.
    EXPECT_EQ(Info.EditType, setAdd);
    EXPECT_FLOAT_EQ(Info.Value.ADynamic.Length, 3.0f);
    EXPECT_TRUE(Info.Value.ADynamic.bJianRuo);
    EXPECT_TRUE(Info.Value.ADynamic.bOcupy);
    EXPECT_FALSE(Info.Value.ADynamic.bPartial);
    // The expected offset is taken from a fresh default header, so only the step of 0.05 is fixed
    // here and not the default itself.
    TrecVek4SectionItem_Attachments_Header Default;
    Default.SetToDefaultForDynamic();
    EXPECT_NEAR(Info.Value.Header.OffsetCoef.y(), Default.OffsetCoef.y() + 0.05, 0.001);

    TVek4FormEditAttachDynamic Form;
    Form.SetEditType(setAdd);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("添加渐强渐弱"));
}

// "添加特殊记号": choosing a mark loads its own offset, scale and sides; what is set comes back.
TEST_F(AttachAddDialogs, OftenMarkEditor) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddOften(agitoHuanQi);
    // The reference values come from the mark chosen later, not from the one the dialog opens
    // with; the lambda is called on the spot so that the result can be const.
    const TrecVek4SectionItem_Attachments Fine = [] {
        TrecVek4SectionItem_Attachments I;
        I.SetToDefaultForOften(agitoRepeat_Fine);
        return I;
    }();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // The mark has to be chosen before the scale and side are changed, because choosing one
        // loads its own values over those in the controls.
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbType"), agitoRepeat_Fine));
        EXPECT_EQ(D.Text(QStringLiteral("ledOffsetCoefY")),
                  QString::number(Fine.Header.OffsetCoef.y(), 'f', 2));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownScaleX"), true));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbOcupyRight"), true));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachOften>(Info, nullptr));
    EXPECT_EQ(Info.Value.Often.ItemType, agitoRepeat_Fine);
    EXPECT_NEAR(Info.Value.Often.Transform.Sx, Fine.Often.Transform.Sx + 0.05, 0.001);
    // The sides are kept as bits, with the enum value as the bit's position, so other sides may be
    // set as well without failing this.
    EXPECT_TRUE(Info.Value.Often.Ocupy & (1u << atotRight));
    // The offset passes through a text with two decimals, which can round it by up to 0.005; hence
    // the wider tolerance than for the scale.
    EXPECT_NEAR(Info.Value.Header.OffsetCoef.x(), Fine.Header.OffsetCoef.x(), 0.005);
    EXPECT_NEAR(Info.Value.Header.OffsetCoef.y(), Fine.Header.OffsetCoef.y(), 0.005);
}

// "添加特殊弧线": a half arc turns flat-topped, without tuplet number or arrow, and takes its length as the
// half's (the whole twice that) while it does not reach the line's edge by itself.
TEST_F(AttachAddDialogs, SpecialArcEditor) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddArc();
    Info.Value.Arc.bAutoAlign = false;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgContinueStyle"), lscsLeft));
        // Choosing the half has already changed the shape, before OK and without touching the
        // shape group.
        EXPECT_EQ(D.Index(QStringLiteral("rdgShape")), assFlatFill);
        // Cleared after the half is chosen, so that the typed length counts whatever that choice
        // did to the box.
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbAutoAlign"), false));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledLength"), QStringLiteral("8.5")));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownOffsetX"), true));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachArc>(Info, nullptr));
    const TrecVek4SymbolAttachArc &A = Info.Value.Arc;
    EXPECT_EQ(A.ContinueStyle, lscsLeft);
    EXPECT_EQ(A.Shape, assFlatFill);
    EXPECT_FLOAT_EQ(A.Length_LeftOrRight, 8.5f);
    // The typed 8.5 is the half's length, so the whole becomes 2 * 8.5 = 17.
    EXPECT_FLOAT_EQ(A.Length_Full, 17.0f);
    EXPECT_FALSE(A.bAutoAlign);
    TrecVek4SectionItem_Attachments_Header Default;
    Default.SetToDefaultForArc();
    EXPECT_NEAR(Info.Value.Header.OffsetCoef.x(), Default.OffsetCoef.x() + 0.1, 0.001);

    TVek4FormEditAttachArc Form;
    // Loads the half arc first, so the click to the full one has to undo the half's limits: the
    // tuplet number opens up again and the edge alignment, of use to a half only, is locked.
    Form.SetHMIFromInfo(Info);
    Form.rdgContinueStyle->ClickItem(lscsFull);
    EXPECT_TRUE(Form.sedTupletNumber->isEnabled());
    EXPECT_FALSE(Form.cbAutoAlign->isEnabled());
}
