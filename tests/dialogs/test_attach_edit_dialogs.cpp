// The attachment editors: "编辑特殊文字" (text, role, transform and sides come back; commas that would split
// the line's values are escaped and shown back as commas; a blank text is refused), "编辑扩展符号" with its
// picker (a glyph clicked gives "\xhhhh", stored braced; no glyph is refused), "修改特殊房子" (kinds and
// text by the lists, which controls each kind leaves open) and "添加古筝符号" (the mark by its number).
// Cancel gives nothing back in each.

#include "DialogTest.h"

#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmEditAttachExtend.h"
#include "frmEditAttachExtend_GetABCText.h"
#include "frmEditAttachFangZi.h"
#include "frmEditAttachText.h"
#include "frmVek5AddGuZhengSymbol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

// Runs the attachment editors without a user. A test queues a script with HMI_ScriptNextDialog,
// then opens the dialog with HMI_RunDialog, which gives true after OK and false after Cancel and
// writes an accepted result back into the record passed in. Scripts are taken in the order they
// were queued, so where an editor opens a picker, the editor's script comes first and the picker's
// second. Some checks skip the dialog run and call a form's static helpers, or its SetHMIFromInfo
// and GetInfoFromHMI, directly.
class AttachEditDialogs : public DialogTest {};

// One record goes through two runs: the first is accepted and checked field by field, the second
// is cancelled and compared with a copy.
TEST_F(AttachEditDialogs, SpecialTextComesBackAsSet) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddText();
    // The record holds a backslash and 00044 where the edit shows a comma; 44 is the comma's
    // decimal character code.
    Info.Value.Text.SetABCText(QStringLiteral("a\\00044b"));
    // Bar position 2 counts from 0, so the spin box below has to show 3.
    Info.Value.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(2, 0);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("btnedText")), QStringLiteral("a,b"));
        // A record set up for adding gives the window its "添加" title and leaves the remove button
        // disabled.
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加特殊文字"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("btnRemove")));
        EXPECT_EQ(D.Dialog().findChild<QSpinBox *>(QStringLiteral("sedHorzLocation_MeasurePos"))->value(), 3);
        EXPECT_TRUE(D.SetText(QStringLiteral("btnedText"), QStringLiteral("x,y")));
        // The list index is one less than the value of the font role, so the item for
        // fuAttachText3 is found by subtracting 1.
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbFontUsage"), fuAttachText3 - 1));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledScaleX"), QStringLiteral("0")));
        // One step up from the default scale is 0.05, which gives the 1.05 checked after the run.
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownScaleY"), true));
        // Menu item 5 of the angle edit comes back as a free rotation (rtAny) of -45 degrees.
        EXPECT_TRUE(D.ChooseMenuItem(QStringLiteral("ledRotateAngle"), 5));
        // One click moves the horizontal offset by 0.5, measured below against a freshly defaulted
        // header, so the test does not depend on the default itself.
        EXPECT_TRUE(D.Click(QStringLiteral("btnMoveRight")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbMirror"), true));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbOcupyDown"), true));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbHide"), true));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachText>(Info, nullptr));
    const TrecVek4SymbolAttachText &T = Info.Value.Text;
    EXPECT_EQ(T.Text_ABC, QStringLiteral("x\\00044y"));
    EXPECT_EQ(T.FontUsage, fuAttachText3);
    EXPECT_FLOAT_EQ(T.Transform.Sx, 1.0f); // 0 reads as 1
    EXPECT_FLOAT_EQ(T.Transform.Sy, 1.05f);
    EXPECT_EQ(T.Transform.Rotate.aType, rtAny);
    EXPECT_FLOAT_EQ(T.Transform.Rotate.Angle, -45);
    EXPECT_TRUE(T.Transform.bMirror);
    // The whole set is compared, so a side that was not ticked here but came back set would fail
    // too.
    EXPECT_EQ(T.Ocupy, TVek4AttachmentsOcupyTypes(1u << atotDown));
    EXPECT_TRUE(T.bHide);
    TrecVek4SectionItem_Attachments_Header Default;
    Default.SetToDefaultForText();
    EXPECT_NEAR(Info.Value.Header.OffsetCoef.x(), Default.OffsetCoef.x() + 0.5, 0.001);
    EXPECT_EQ(Info.Value.Header.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 2); // never read back

    // Copied after the accepted run, so the cancelled one is held against the edited values and
    // not against the defaults.
    const TrecVek4FormInfo_EditAttachments Before = Info;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("btnedText"), QStringLiteral("changed")));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachText>(Info, nullptr));
    EXPECT_TRUE(Info.Value.SameAs(Before.Value));
}

// The comma rules are tested on the static helpers first, then the check for blank text and the
// preset menu in a running dialog.
TEST_F(AttachEditDialogs, SpecialTextCommasAndCheck) {
    // A comma between braces stays, as in {1=D,2/4,3/4}; one outside is escaped. In the third case
    // the comma comes after the brace of {E} has closed, so it counts as outside although braces
    // came before it.
    const struct {
        const char *Typed, *Stored;
    } Cases[] = {{",", "\\00044"},
                 {"{1=D,2/4,3/4}", "{1=D,2/4,3/4}"},
                 {"{1=D} 或 {E},x", "{1=D} 或 {E}\\00044x"},
                 {"a", "a"}};
    for (const auto &C : Cases) {
        // The literals are narrow strings with Chinese text in them, hence fromUtf8; the typed
        // text is streamed out to tell which case failed.
        EXPECT_EQ(TVek4FormEditAttachText::EscapeCommas(QString::fromUtf8(C.Typed)),
                  QString::fromUtf8(C.Stored))
            << C.Typed;
    }
    EXPECT_EQ(TVek4FormEditAttachText::UnescapeCommas(QStringLiteral("\\00044")), QStringLiteral(","));

    // A blank text stays open with the message; the picker's preset fills it.
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddText();
    QStringList Messages;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // Two spaces count as blank, so the check is not merely for a length of 0.
        EXPECT_TRUE(D.SetText(QStringLiteral("btnedText"), QStringLiteral("  ")));
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        // The messages are copied to a list outside the script, because they are compared after
        // the dialog has closed.
        Messages = D.Messages();
        // Item 0 opens the key picker, which runs the second script queued below. By the time this
        // call returns the edit holds the preset, and the OK that follows passes the check that
        // failed before.
        EXPECT_TRUE(D.ChooseMenuItem(QStringLiteral("btnedText"), 0));
        D.PressOK();
    });
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgKeyAndTempo"), 0));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachText>(Info, nullptr));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});
    EXPECT_EQ(Info.Value.Text.Text_ABC, QStringLiteral("转{1=D}"));
}

// The editor and its picker run nested here: the editor's script is suspended in the click on
// btnSelectSymbol while the picker's script runs.
TEST_F(AttachEditDialogs, ExtensionSignPickedAndPlaced) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddExtend();
    QStringList Messages;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加扩展符号"));
        // The text edit is disabled, so in this test the glyph has to arrive through the picker.
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledABCText")));
        D.PressOK(); // no glyph yet
        EXPECT_TRUE(D.IsOpen());
        Messages = D.Messages();
        EXPECT_TRUE(D.Click(QStringLiteral("btnSelectSymbol")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbItalic"), true));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownOffsetY"), false));
        D.PressOK();
    });
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("选择扩展符号"));
        auto *Pages = D.Dialog().findChild<QTabWidget *>(QStringLiteral("pgcPages"));
        // Opened from the editor, the picker starts on page 8, unlike the external use further
        // down, which starts on page 0.
        EXPECT_EQ(Pages->currentIndex(), 8);
        EXPECT_EQ(Pages->tabText(8), QStringLiteral("民乐1"));
        // The glyph buttons are named by their code point in lower-case hex, so btnGlyphf300 has
        // to give \xf300.
        EXPECT_TRUE(D.Click(QStringLiteral("btnGlyphf300")));
        EXPECT_EQ(D.Text(QStringLiteral("ledFinalText")), QStringLiteral("\\xf300"));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachExtend>(Info, nullptr));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("存在非法数值！")});
    const TrecVek4SymbolAttachExtend &E = Info.Value.Extend;
    // The picker hands over bare \xf300; the braces are added on the way into the record.
    EXPECT_EQ(E.Text_ABC, QStringLiteral("{\\xf300}"));
    // Starts at 0, so the comparison below can hold only if IsSingleChar wrote the code point it
    // parsed from the braced text.
    char16_t Glyph = 0;
    EXPECT_TRUE(E.IsSingleChar(Glyph));
    EXPECT_EQ(Glyph, char16_t(0xF300));
    EXPECT_TRUE(E.Transform.bItalic);
    TrecVek4SectionItem_Attachments_Header Default;
    Default.SetToDefaultForExtend();
    EXPECT_NEAR(Info.Value.Header.OffsetCoef.y(), Default.OffsetCoef.y() - 0.05, 0.001);

    // From a command: page 0 and the remark; Cancel leaves the record.
    TrecVek4FormInfo_GetABCTextOfAttachExtend Pick;
    Pick.SetToDefaultForExternalUsage();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("简易添加扩展符号"));
        // isHidden asks for the widget's own hidden state, which does not depend on whether its
        // window is on screen.
        EXPECT_FALSE(D.Dialog().findChild<QPlainTextEdit *>(QStringLiteral("memRemark"))->isHidden());
        // A glyph is chosen before Cancel, so the empty text afterwards shows that the choice was
        // dropped and not that none was made.
        EXPECT_TRUE(D.Click(QStringLiteral("btnGlyphf00a")));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TFormVek4GetABCTextOfAttachExtend>(Pick, nullptr));
    EXPECT_TRUE(Pick.ABCText.isEmpty());
    // The hint gives the code point in hex and in decimal: 0xF000 is 15 * 4096 = 61440.
    EXPECT_EQ(ExtendSymbol_Hint(0xF000), QStringLiteral(" Unicode = xF000(61440)"));
    // The glyphs are summed over the groups. Adding or removing one changes the 936, and adding or
    // removing a group changes the 12, so these numbers must be moved together with the table.
    size_t Count = 0;
    for (const TrecVek4ExtendSymbolGroup &G : ExtendSymbolGroups())
        Count += G.Unicodes.size();
    EXPECT_EQ(ExtendSymbolGroups().size(), 12u);
    EXPECT_EQ(Count, 936u);
}

// Covers the mapping from kind and continue style to a list item, an accepted run, the enabled
// states on a bare form, and a cancelled run.
TEST_F(AttachEditDialogs, SpecialVoltaKindsAndText) {
    // One list stands for two fields: the kind and the continue style together pick the item. A
    // pair with no item, such as a line with lscsLeft, gives -1.
    EXPECT_EQ(TVek4FormEditAttachFangZi::ContinueStyleItem(afztFangZi, lscsRight), 2);
    EXPECT_EQ(TVek4FormEditAttachFangZi::ContinueStyleItem(afztWaveLine, lscsFull), 6);
    EXPECT_EQ(TVek4FormEditAttachFangZi::ContinueStyleItem(afztLine, lscsLeft), -1);

    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddFangZi();
    // Off from the start, so ticking cbAutoAlign in the script is a real change and its effect on
    // the length edit can be seen.
    Info.Value.FangZi.bAutoAlign = false;
    Info.Value.FangZi.SetText(QStringLiteral("II."));
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // "II." is shown through item 5, which opens the free text box beside the list.
        EXPECT_EQ(D.Index(QStringLiteral("rdgText")), 5);
        EXPECT_EQ(D.Text(QStringLiteral("cbbOtherText")), QStringLiteral("II."));
        EXPECT_TRUE(D.Enabled(QStringLiteral("cbbOtherText")));
        // Item 1 is the volta with lscsLeft, which is split back into the two fields checked after
        // the run.
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbContinueStyle"), 1));
        // Item 4 carries a text of its own, "结束句", so the free text box closes and its "II." no
        // longer counts.
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgText"), 4));
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbbOtherText")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbAutoAlign"), true));
        EXPECT_FALSE(D.Enabled(QStringLiteral("ledLength")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbAutoAlign"), false));
        EXPECT_TRUE(D.SetText(QStringLiteral("ledLength"), QStringLiteral("12")));
        // The length steps by 0.5, so 12 becomes 12.5.
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownLength"), true));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbOcupy"), true));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditAttachFangZi>(Info, nullptr));
    const TrecVek4SymbolAttachFangZi &F = Info.Value.FangZi;
    EXPECT_EQ(F.FangZiType, afztFangZi);
    EXPECT_EQ(F.ContinueStyle, lscsLeft);
    EXPECT_EQ(F.Text_ABC, QStringLiteral("结束句"));
    EXPECT_FLOAT_EQ(F.Length, 12.5f);
    EXPECT_TRUE(F.bOcupy);
    EXPECT_FALSE(F.bAutoAlign);

    // A line has no text and no alignment; "(无)" is no text.
    TVek4FormEditAttachFangZi Form;
    Form.SetHMIFromInfo(Info);
    // Ticked first, so that the change to a line below has a tick to take away.
    Form.cbAutoAlign->setChecked(true);
    Form.cbbContinueStyle->setCurrentIndex(4);
    EXPECT_FALSE(Form.rdgText->isEnabled());
    EXPECT_FALSE(Form.cbAutoAlign->isEnabled());
    EXPECT_FALSE(Form.cbAutoAlign->isChecked());
    EXPECT_TRUE(Form.ledLength->isEnabled());
    // Back to a volta, because the text list was closed for the line; item 5 then lets the free
    // text be read.
    Form.cbbContinueStyle->setCurrentIndex(0);
    Form.rdgText->ClickItem(5);
    Form.cbbOtherText->setCurrentText(QStringLiteral("(无)"));
    Form.GetInfoFromHMI(Info);
    EXPECT_TRUE(Info.Value.FangZi.Text_ABC.isEmpty());
    EXPECT_EQ(Info.Value.FangZi.ContinueStyle, lscsFull);

    const TrecVek4FormInfo_EditAttachments Before = Info;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbContinueStyle"), 6));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachFangZi>(Info, nullptr));
    EXPECT_TRUE(Info.Value.SameAs(Before.Value));
}

// The first part fills a form without running it and looks at the ticked button; the second runs
// the dialog for OK and for Cancel.
TEST_F(AttachEditDialogs, GuZhengMarkByNumber) {
    // 1 and 5 tick buttons of their own, while 0 and 9 both end on rdbtnBanQianHua.
    const struct {
        int32_t Given;
        const char *Checked;
    } Fills[] = {
        {1, "rdbtnZhengBanHua"}, {5, "rdbtnDownWave"}, {0, "rdbtnBanQianHua"}, {9, "rdbtnBanQianHua"}};
    for (const auto &C : Fills) {
        // A new form for each number, so a button ticked by the previous case cannot make this one
        // pass.
        TVek5FormAddGuZhengSymbol Form;
        TrecVek5FormInfo_AddGuZhengSymbol Info;
        Info.Value = C.Given;
        Form.SetHMIFromInfo(Info);
        TVek4DialogDriver D(Form);
        EXPECT_TRUE(D.Checked(QString::fromLatin1(C.Checked))) << C.Given;
    }

    TrecVek5FormInfo_AddGuZhengSymbol Info;
    Info.SetToDefault();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Checked(QStringLiteral("rdbtnZhengBanHua")));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("rdbtnUpArrow"), true));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek5FormAddGuZhengSymbol>(Info, nullptr));
    EXPECT_EQ(Info.Value, 2);

    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetChecked(QStringLiteral("rdbtnDownWave"), true));
        D.PressCancel();
    });
    // The 2 accepted above has to survive, which differs both from the default mark and from the
    // one ticked before Cancel.
    EXPECT_FALSE(HMI_RunDialog<TVek5FormAddGuZhengSymbol>(Info, nullptr));
    EXPECT_EQ(Info.Value, 2);
}

// "帮助" and Shift+F1 show the editor's help: its own lines first, then the page keys of a highlighted
// attachment; the help changes nothing of the record.
TEST_F(AttachEditDialogs, HelpShowsTheEditorsOwnLinesThenThePageKeys) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddText();
    Info.Value.Text.SetABCText(QStringLiteral("abc"));
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Click(QStringLiteral("btnHelp")));
        // The help arrives as a message of the dialog. This assertion guards the [0] below; when
        // it fails it leaves the script alone, not the whole test.
        ASSERT_EQ(D.Messages().size(), 1);
        const QStringList Lines = D.Messages()[0].split(QStringLiteral("\r\n"));
        // value() gives an empty string for a missing line, so a short help text fails the
        // comparison instead of reading outside the list.
        EXPECT_EQ(Lines.value(0), QStringLiteral("“特殊文字”编辑窗口帮助"));
        EXPECT_EQ(Lines.value(1), QString(37, QLatin1Char('-')));
        EXPECT_TRUE(Lines.contains(QStringLiteral("(2) F2-->自动更正ABC代码")));
        EXPECT_EQ(Lines.last(), QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调."));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachText>(Info, nullptr));
    EXPECT_EQ(Info.Value.Text.Text_ABC, QStringLiteral("abc"));

    Info.SetToDefaultForAddExtend();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // Shift matters here: the help's own line (1) gives plain F1 to choosing a symbol.
        D.PressKey(Qt::Key_F1, Qt::ShiftModifier);
        ASSERT_EQ(D.Messages().size(), 1);
        const QStringList Lines = D.Messages()[0].split(QStringLiteral("\r\n"));
        EXPECT_EQ(Lines.value(0), QStringLiteral("“扩展符号”编辑窗口帮助"));
        EXPECT_TRUE(Lines.contains(QStringLiteral("(1) F1-->选择扩展符号")));
        EXPECT_TRUE(Lines.contains(
            QStringLiteral("在扩展模式下，点击某个扩展符号，使其高亮(变成蓝底白字)，然后可使用如下快捷:")));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormEditAttachExtend>(Info, nullptr));
}
