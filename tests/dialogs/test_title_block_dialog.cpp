// "编辑标题框": the seven texts and line positions come back as edited, font-size steps reach the font
// service at once and go back when the dialog is not confirmed, the auto-correction is offered at OK
// without keeping the dialog open, and the title's scatter toggle, the alignment keys and the preview's
// item choice work on the controls.

#include "DialogTest.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.FormInfo.TitleTexts.h"
#include "frmVek4EditTitleBlock.h"

#include <QLabel>

namespace {

// Runs the title-block editor, mostly as a scripted dialog and once as a form that is filled but
// not shown, and checks both the record and the font service. Text positions and texts come back
// through the record, while font sizes are written straight to the service during editing, so
// cancelling has to undo them there. The auto-correction's questions go through a callback that
// records them and gives a fixed answer, which keeps message boxes out of the tests. Asked grows
// from run to run, so a test that counts questions clears it first.
class TitleBlockDialog : public DialogTest {
protected:
    // These texts are already in the form the auto-correction wants, so confirming an unchanged
    // block asks nothing. The items left out here, such as the intro, keep what SetToDefault gives
    // them.
    static TrecVek4FormInfo_EditTitleBlock Block(TVek4SymbolEditType AEditType = setChange) {
        TrecVek4FormInfo_EditTitleBlock I;
        I.SetToDefault();
        I.EditType = AEditType;
        I.Value.SetText(tbitTitle, QStringLiteral("{十五的月亮}"));
        I.Value.SetText(tbitSubTitle, QStringLiteral("女声独唱"));
        I.Value.SetText(tbitKeyAndMeters, QStringLiteral("{1=G,2/4}"));
        I.Value.SetText(tbitWordsByAndMusicBy, QStringLiteral("{张三,李四}"));
        I.Value.LinePosArray[tbitKeyAndMeters] = 16;
        I.Value.LinePosArray[tbitLinePos] = 42.5f;
        return I;
    }
    // Runs the editor on AInfo with AScript; the questions of the auto-correction are kept in Asked and
    // answered with Answer.
    bool Run(TrecVek4FormInfo_EditTitleBlock &AInfo, bool bForPageSymbol, TVek4DialogScript AScript) {
        // The script is moved into the queue first; the editor that opens next picks it up.
        HMI_ScriptNextDialog(std::move(AScript));
        return ShowDialog_EditTitleBlock(AInfo, bAdjusted, bForPageSymbol, -1, [this](const QString &AText) {
            Asked << AText;
            return Answer;
        });
    }

    // Written by every run: it is true after one that changed the font sizes and was confirmed,
    // and goes back to false after a cancelled run or one for a page symbol.
    bool bAdjusted = false;
    QStringList Asked;
    bool Answer = false;
};

} // namespace

TEST_F(TitleBlockDialog, CaptionsFollowTheKindOfBlockAndTheEditType) {
    // The document's own title has one caption for adding and changing, while a special title has
    // one for each. Removing is offered for a block that exists already, so it is off when adding.
    const struct {
        bool bForPageSymbol;
        TVek4SymbolEditType EditType;
        const char16_t *Caption;
        bool bRemove;
    } Cases[] = {{false, setAdd, u"设置标题", false},      {false, setChange, u"设置标题", true},
                 {false, setRemove, u"删除标题", true},    {true, setAdd, u"添加特殊标题", false},
                 {true, setChange, u"修改特殊标题", true}, {true, setRemove, u"删除特殊标题", true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Caption).toStdString());
        TrecVek4FormInfo_EditTitleBlock Info = Block(C.EditType);
        EXPECT_FALSE(Run(Info, C.bForPageSymbol, [&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Dialog().windowTitle(), QString::fromUtf16(C.Caption));
            EXPECT_EQ(D.Enabled(QStringLiteral("btnRemove")), C.bRemove);
            // The sizes of a block on a page are the document's title fonts, not its own.
            EXPECT_EQ(D.Enabled(QStringLiteral("UpDownSize1")), !C.bForPageSymbol);
            EXPECT_EQ(D.Enabled(QStringLiteral("UpDownPreview_Size")), !C.bForPageSymbol);
            D.PressCancel();
        }));
    }
}

TEST_F(TitleBlockDialog, FontSizeStepsReachTheFontServiceAndGoBackOnCancel) {
    // A step is 0.25 and the lowest size is 0.1. Down from 0.3 would give 0.05 and is held at
    // 0.10; up from there gives 0.35, not the 0.3 it started from.
    FontInfo_SetSize(fuTitle, 0.3f);
    TrecVek4FormInfo_EditTitleBlock Info = Block();
    const TrecVek4FormInfo_EditTitleBlock Before = Info;
    EXPECT_FALSE(Run(Info, false, [](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownSize1"), false));
        EXPECT_EQ(D.Text(QStringLiteral("lblSize1")), QStringLiteral("0.10"));
        // The service already has the new size while the dialog is open; waiting for OK would
        // leave the preview's fonts behind the label.
        EXPECT_NEAR(Font_GetSize(fuTitle), 0.1, 1e-5);
        D.PressKey(Qt::Key_Escape);
    }));
    EXPECT_FALSE(bAdjusted);
    // Escape counts as Cancel: the service gets back the size it had when the dialog opened.
    EXPECT_NEAR(Font_GetSize(fuTitle), 0.3, 1e-5);
    EXPECT_EQ(Info.Value, Before.Value);

    EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) {
        D.ClickUpDown(QStringLiteral("UpDownSize1"), false);
        D.ClickUpDown(QStringLiteral("UpDownSize1"), true);
        EXPECT_EQ(D.Text(QStringLiteral("lblSize1")), QStringLiteral("0.35"));
        D.PressOK();
    }));
    EXPECT_TRUE(bAdjusted);
    EXPECT_NEAR(Font_GetSize(fuTitle), 0.35, 1e-5);

    // A page symbol's block: the arrows are disabled and nothing is adjusted.
    EXPECT_TRUE(Run(Info, true, [](TVek4DialogDriver &D) {
        D.ClickUpDown(QStringLiteral("UpDownSize1"), true);
        D.PressOK();
    }));
    EXPECT_FALSE(bAdjusted);
    // The click on the disabled arrow has no effect, so the size of the previous run stands.
    EXPECT_NEAR(Font_GetSize(fuTitle), 0.35, 1e-5);
}

TEST_F(TitleBlockDialog, OKOffersTheAutoCorrectionAndClosesWhateverTheAnswer) {
    for (const bool bAccept : {false, true}) {
        SCOPED_TRACE(bAccept);
        // A fresh block on each pass, because an accepted correction rewrites the text and would
        // leave nothing to ask about on the next one.
        TrecVek4FormInfo_EditTitleBlock Info = Block();
        Info.Value.SetText(tbitKeyAndMeters, QStringLiteral("1=C 2/4"));
        Asked.clear();
        Answer = bAccept;
        // True for both answers: declining keeps the typed text but does not hold the dialog open.
        EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) { D.PressOK(); }));
        // Comparing with a list of one also shows that the other items, which were right, raised
        // no question.
        EXPECT_EQ(Asked, QStringList{QStringLiteral("“1=C 2/4”应为\"{1=C,2/4}\".\r\n")});
        EXPECT_EQ(Info.Value.GetText(tbitKeyAndMeters),
                  bAccept ? QStringLiteral("{1=C,2/4}") : QStringLiteral("1=C 2/4"));
    }
    // Texts already right are not asked about.
    TrecVek4FormInfo_EditTitleBlock Info = Block();
    Asked.clear();
    EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) { D.PressKey(Qt::Key_Return); }));
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(TitleBlockDialog, ReadBackCutsLongTextsAndReadsBadPositionsAsZero) {
    TrecVek4FormInfo_EditTitleBlock Info = Block();
    EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) {
        // The numbers in the control names start at 1: 2 is the subtitle, 4 the key and meters, 6
        // the expression. Of the 350 characters typed here 300 are kept.
        D.SetText(QStringLiteral("edtText2"), QString(350, u'字'));
        // The position is a label that a user cannot type into, so the bad value is written to it
        // directly.
        static_cast<QLabel *>(D.Control(QStringLiteral("lblPos4")))->setText(QStringLiteral("abc"));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("UpDownPos6"), true));
        D.PressOK();
    }));
    EXPECT_EQ(Info.Value.GetText(tbitSubTitle), QString(300, u'字'));
    EXPECT_EQ(Info.Value.LinePosArray[tbitKeyAndMeters], 0);
    // An arrow up lowers the number, as positions are counted downwards; the step is 0.5.
    EXPECT_EQ(Info.Value.LinePosArray[tbitExpression], 19.5f);
    EXPECT_EQ(Info.Value.LinePosArray[tbitLinePos], 42.5f);
    EXPECT_EQ(Info.Value.GetText(tbitTitle), QStringLiteral("{十五的月亮}"));

    // Remove closes the dialog as confirmed and is told apart from OK by the edit type in the
    // record.
    EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) { D.PressRemove(); }));
    EXPECT_EQ(Info.EditType, setRemove);
}

TEST_F(TitleBlockDialog, F1TogglesTheScatterOfTheTitle) {
    TrecVek4FormInfo_EditTitleBlock Info = Block();
    // Braces mark a title as scattered. Turning it on drops the spaces beside Chinese characters
    // but keeps the one between the Latin words; turning it off takes away the braces and does not
    // bring the spaces back.
    Info.Value.SetText(tbitTitle, QStringLiteral("月 亮 AB CD"));
    EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) {
        D.PressKey(Qt::Key_F1);
        EXPECT_EQ(D.Text(QStringLiteral("edtText1")), QStringLiteral("{月亮AB CD}"));
        D.PressKey(Qt::Key_F1);
        EXPECT_EQ(D.Text(QStringLiteral("edtText1")), QStringLiteral("月亮AB CD"));
        // The title's menu: the braced sample, then the scatter item.
        D.ChooseMenuItem(QStringLiteral("edtText1"), 3);
        EXPECT_EQ(D.Text(QStringLiteral("edtText1")), QStringLiteral("{十五的月亮}"));
        D.ChooseMenuItem(QStringLiteral("edtText1"), 1);
        D.PressOK();
    }));
    EXPECT_EQ(Info.Value.GetText(tbitTitle), QStringLiteral("十五的月亮"));
}

TEST_F(TitleBlockDialog, ThePreviewChoosesItemsAndTheAlignmentKeysFollowTheKeyAndMeters) {
    TVek4FormEditTitleBlock Form;
    // Setup runs as part of the filling, before the form is used; no dialog loop is started, so
    // the test can call the form's methods and read its members.
    HMI_FillDialog(Form, Block(), [](TVek4FormEditTitleBlock &F) { F.Setup(false, -1, {}); });
    ASSERT_FALSE(Form.LastPreviewFailed());
    // The bounds come from drawing the preview, so they mean something only after a drawing that
    // did not fail. An item without text, like the intro, has an empty rectangle and cannot be
    // hit.
    const QRect Title = Form.BoundsArray_Items_Scaled_Device[tbitTitle];
    ASSERT_FALSE(Title.isEmpty());
    EXPECT_TRUE(Form.BoundsArray_Items_Scaled_Device[tbitIntro].isEmpty());
    Form.PreviewMouseDown(Title.center());
    EXPECT_EQ(Form.SelectedItem(), int32_t(tbitTitle));
    // The preview's arrows step the chosen item; up lifts it.
    const QString Before = Form.Array_Pos_Label[tbitTitle]->text();
    Form.UpDownPreview_Pos->Click(true);
    EXPECT_EQ(Form.Array_Pos_Label[tbitTitle]->text(), QString::number(Before.toDouble() - 0.5, 'f', 1));
    // A point outside the items clears the choice, and with -1 chosen the arrows move nothing.
    Form.PreviewMouseDown(QPoint(-5, -5));
    EXPECT_EQ(Form.SelectedItem(), -1);
    Form.UpDownPreview_Pos->Click(false);
    EXPECT_EQ(Form.Array_Pos_Label[tbitTitle]->text(), QString::number(Before.toDouble() - 0.5, 'f', 1));

    // The key and meters stand at 16 and are the reference: the other two items take over that
    // number.
    Form.AlignMiddlesWithKeyAndMeters();
    EXPECT_EQ(Form.Array_Pos_Label[tbitSubTitle]->text(), QStringLiteral("16.0"));
    EXPECT_EQ(Form.Array_Pos_Label[tbitWordsByAndMusicBy]->text(), QStringLiteral("16.0"));
    // Tops level: each item's middle half its own height below the key and meters' top.
    Form.AlignTopsWithKeyAndMeters();
    // Read after the alignment, which redraws the preview. The tops may differ by two pixels
    // because positions are rounded on their way to the labels and the device.
    const QRect KeyAndMeters = Form.BoundsArray_Items_Scaled_Device[tbitKeyAndMeters];
    for (const int32_t Item : {int32_t(tbitSubTitle), int32_t(tbitWordsByAndMusicBy)})
        EXPECT_NEAR(Form.BoundsArray_Items_Scaled_Device[Item].top(), KeyAndMeters.top(), 2) << Item;
}

TEST_F(TitleBlockDialog, SubDialogsStartFromTheirDefaultsAndFillTheirItemOnlyWhenConfirmed) {
    TrecVek4FormInfo_EditTitleBlock Info = Block();
    Info.Value.SetText(tbitExpression, QStringLiteral("每分钟120拍"));
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters Defaults;
    EXPECT_TRUE(Run(Info, false, [](TVek4DialogDriver &D) {
        // The key-and-meters picker cancelled leaves the item alone.
        HMI_ScriptNextDialog([](TVek4DialogDriver &Picker) { Picker.PressCancel(); });
        D.PressKey(Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_EQ(D.Text(QStringLiteral("edtText4")), QStringLiteral("{1=G,2/4}"));
        HMI_ScriptNextDialog([](TVek4DialogDriver &Setup) { Setup.PressOK(); });
        D.PressKey(Qt::Key_F2);
        // The auto-correction starts from the item's own text.
        HMI_ScriptNextDialog([](TVek4DialogDriver &Correct) { Correct.PressOK(); });
        D.PressKey(Qt::Key_F8);
        D.PressOK();
    }));
    // The quick setup was confirmed untouched, so the item holds the text of a default record in
    // place of the block's own key and meters.
    EXPECT_EQ(Info.Value.GetText(tbitKeyAndMeters), Defaults.ToABCText());
    EXPECT_EQ(Info.Value.GetText(tbitExpression), QStringLiteral("{J=120}"));
}
