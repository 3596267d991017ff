// "编辑文本框": what is typed and chosen is what the memo record reads back, escaped and within its
// length; the placement buttons put the box against the layout and margins.

#include "DialogTest.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Symbol.Memo.h"
#include "frmVek4EditMemo.h"

// Runs the text box editor on records made by the Memo helper and compares what comes back. Text
// exists in two forms: the record holds it escaped, the memo control shows it plain, and opening
// and confirming convert between them. Scripts drive the modal runs, while the placement test
// works on a filled form directly, since it needs the measured size of the box to work out the
// expected positions.
class MemoDialog : public DialogTest {
protected:
    // Gives a valid record in change mode at page index 1, offset 20 and 30, width 50. The text is
    // expected in escaped form, so "\\s" in a literal here is a blank on screen.
    static TrecVek4FormInfo_EditMemo Memo(const QString &AABCText) {
        TrecVek4FormInfo_EditMemo I;
        I.EditType = setChange;
        I.Value.Header.Location = TrecVek4PagePos::Create(1, TGPPointF(20, 30));
        I.Value.Memo.PrivateOptions.LayoutWidth = 50;
        I.Value.Memo.PrivateOptions.SetABCText(AABCText);
        return I;
    }
};

TEST_F(MemoDialog, OpensOnTheMemoAndReadsBackTheTextEscaped) {
    TrecVek4FormInfo_EditMemo Info = Memo(QStringLiteral("a\\sb\\nc"));
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("修改文本框"));
        EXPECT_EQ(D.Text(QStringLiteral("memRealText")), QStringLiteral("a b\nc"));
        EXPECT_EQ(D.Text(QStringLiteral("ledOffsetX")), QStringLiteral("20.0"));
        EXPECT_EQ(D.Text(QStringLiteral("ledLayoutWidth")), QStringLiteral("50.0"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("sedPageIndex")));
        // The list starts one past the zero value of the enum, so its index is the font usage less
        // one.
        EXPECT_EQ(D.Index(QStringLiteral("cbbFontUsage")), int32_t(fuMemo1) - 1);
        // The text is set with "\r\n" to show that a line break is stored as a single "\n" escape.
        EXPECT_TRUE(D.SetText(QStringLiteral("memRealText"), QStringLiteral("第一 行\r\n第二,行")));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgAlign"), 2));
        EXPECT_TRUE(D.SetChecked(QStringLiteral("cbWithFrame"), true));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditMemo>(Info, nullptr));
    const TrecVek4SymbolMemoPrivateOptions &O = Info.Value.Memo.PrivateOptions;
    // One "\n" between the lines, spaces as "\s", the comma that would split the line in code form.
    EXPECT_EQ(O.GetABCText(), QStringLiteral("第一\\s行\\n第二\\x002C行"));
    // Unescaping gives back the comma and the blank, but the line break returns as "\n" and not as
    // the "\r\n" that was set.
    EXPECT_EQ(TVek4FormEditMemo::UnescapeText(O.GetABCText()), QStringLiteral("第一 行\n第二,行"));
    EXPECT_EQ(O.Align, TVek4TextAlignType(2));
    EXPECT_TRUE(O.bWithFrame);
    EXPECT_EQ(Info.Value.Header.Location.PageIndex, 1);
    EXPECT_EQ(Info.EditType, setChange);
}

TEST_F(MemoDialog, BadNumbersAndBlankTextsStayOpenAndLongTextsAreCutOnABoundary) {
    // A word, an empty number and a blank text are all refused with the same message.
    const struct {
        const char *Field, *Value;
    } Cases[] = {{"ledOffsetX", "abc"}, {"ledLayoutWidth", ""}, {"memRealText", " \n "}};
    for (const auto &C : Cases) {
        const QLatin1String Field(C.Field), Value(C.Value);
        SCOPED_TRACE(C.Field);
        TrecVek4FormInfo_EditMemo Info = Memo(QStringLiteral("x"));
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_TRUE(D.SetText(Field, Value));
            D.PressOK();
            EXPECT_TRUE(D.IsOpen());
            EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("存在非法数值！")});
            // The up-downs do nothing while a field holds no number.
            const QString Before = D.Text(QStringLiteral("ledOffsetY"));
            EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownOffsetY"), true));
            // With the text field as the bad one the offsets are still valid numbers, so a step
            // may move the Y offset and nothing is checked.
            if (Field != QLatin1String("memRealText"))
                EXPECT_EQ(D.Text(QStringLiteral("ledOffsetY")), Before);
            // OK was refused, so the script has to close the dialog itself for the run to return.
            D.PressCancel();
        });
        EXPECT_FALSE(HMI_RunDialog<TVek4FormEditMemo>(Info, nullptr));
    }

    // Two commas take six characters each once escaped; the cut keeps no half of an escape.
    const QString Typed = QString(996, u'a') + QStringLiteral(",b,");
    // 996 letters, two commas of six characters and one b make 996 + 12 + 1 = 1009.
    const int32_t Escaped = int32_t(TVek4FormEditMemo::EscapeText(Typed).size());
    ASSERT_EQ(Escaped, 1009);
    TrecVek4FormInfo_EditMemo Info = Memo(QStringLiteral("x"));
    // The driver is handed to the script, so the messages are copied out to be compared after the
    // run.
    QStringList Messages;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("memRealText"), Typed));
        D.PressOK();
        Messages = D.Messages();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditMemo>(Info, nullptr));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("文字字数过多，超过了1000字(目前是1009字)，将被截断。")});
    // 996 letters and "\x002C" make 1002: the escape does not fit and is left out whole.
    EXPECT_EQ(Info.Value.Memo.PrivateOptions.GetABCText(), QString(996, u'a'));
    // A limit of 3 falls between the backslash and its letter, so the cut goes back to 2
    // characters. A limit of 4 takes in the whole escape.
    EXPECT_EQ(TVek4FormEditMemo::CutEscapedText(QStringLiteral("ab\\scd"), 3), QStringLiteral("ab"));
    EXPECT_EQ(TVek4FormEditMemo::CutEscapedText(QStringLiteral("ab\\scd"), 4), QStringLiteral("ab\\s"));
}

TEST_F(MemoDialog, PlacementButtonsAndStepsMoveTheBox) {
    // This is a reference, so the assignments change the document options themselves. They are set
    // before the form is filled and give the positions below their round numbers.
    TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
    P.Width = 210;
    P.Height = 297;
    P.MarginLeft = P.MarginRight = P.MarginTop = P.MarginBottom = 20;
    TVek4FormEditMemo Form;
    HMI_FillDialog(Form, Memo(QStringLiteral("memo")));
    TrecVek4FormInfo_EditMemo Info;
    // The box size depends on the font, so it is measured from a symbol built out of the form's
    // own values instead of being written here as a number.
    Form.GetInfoFromHMI(Info);
    TVek4SymbolMemo Symbol(Info.Value.Memo);
    Symbol.Update(true);
    const double w = Symbol.BoundsWithPos().width(), h = Symbol.BoundsWithPos().height();
    ASSERT_GT(w, 0);
    // Paper is 210 by 297 with margins of 20. Horizontally the box goes to the left margin, the
    // centre at 105 or the right margin at 190. Vertically items 1 and 3 use the margins at 20 and
    // 277, item 2 the centre at 148.5, and items 0 and 4 the middle of a margin, 10 and 287. Right
    // and bottom positions subtract the box size.
    const struct {
        bool bHorz;
        int32_t Item;
        double Expected;
    } Cases[] = {{true, 0, 20},  {true, 1, 105 - w / 2},    {true, 2, 190 - w},  {false, 0, 10},
                 {false, 1, 20}, {false, 2, 148.5 - h / 2}, {false, 3, 277 - h}, {false, 4, 287 - h}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.bHorz * 10 + C.Item);
        (C.bHorz ? Form.rdgAdjustPos_Horz : Form.rdgAdjustPos_Vert)->ClickItem(C.Item);
        EXPECT_EQ((C.bHorz ? Form.ledOffsetX : Form.ledOffsetY)->text(), QString::number(C.Expected, 'f', 1));
    }
    // The width steps by 0.5 and stops at 0.
    Form.ledLayoutWidth->setText(QStringLiteral("0.3"));
    // A full step down from 0.3 would give -0.2, so the result shows the lower limit.
    Form.UpDownLayoutWidth->Click(false);
    EXPECT_EQ(Form.ledLayoutWidth->text(), QStringLiteral("0.0"));
    Form.UpDownOffsetX->Click(true);
    // The last horizontal case left X at 190 - w, and neither the vertical cases nor the new width
    // moved it.
    EXPECT_EQ(Form.ledOffsetX->text(), QString::number(190 - w + 0.5, 'f', 1));
    EXPECT_FALSE(Form.LastPreviewFailed());
}

TEST_F(MemoDialog, AColourOutsideTheListSurvivesAndRemoveAsksForRemoval) {
    TrecVek4FormInfo_EditMemo Info = Memo(QStringLiteral("x"));
    Info.Value.Memo.PrivateOptions.Color = 0xFF123456u;
    Info.Value.Memo.PrivateOptions.bAutoColor = false;
    // OK is pressed with nothing touched, so a colour replaced by some list entry would show up as
    // a changed record.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressOK(); });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormEditMemo>(Info, nullptr));
    EXPECT_FALSE(Info.Value.Memo.PrivateOptions.bAutoColor);
    EXPECT_EQ(Info.Value.Memo.PrivateOptions.Color, 0xFF123456u);

    Info.EditType = setAdd;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("添加文本框"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("btnRemove")));
        // Plain Enter is a new line of the text, Ctrl+Enter confirms.
        D.PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("memRealText"));
        EXPECT_TRUE(D.IsOpen());
        D.PressKey(Qt::Key_Return, Qt::ControlModifier, QStringLiteral("memRealText"));
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditMemo>(Info, nullptr));
    // The delete button is disabled while adding, so the record goes back to change mode before
    // the removal run.
    Info.EditType = setChange;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressRemove(); });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormEditMemo>(Info, nullptr));
    EXPECT_EQ(Info.EditType, setRemove);
}
