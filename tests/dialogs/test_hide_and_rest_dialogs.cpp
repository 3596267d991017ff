// "插入隐藏的休止小节(填充-隐藏法)" and "隐藏选区符号": what is chosen is what the record reads back.

#include "DialogTest.h"

#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4EditHideLevel.h"
#include "frmVek5InsertRestMeasures.h"

#include <QCheckBox>
#include <QRadioButton>

// Runs two dialogs without a user: HMI_ScriptNextDialog stores a script, HMI_RunDialog then opens
// the dialog on a record, and the script sets controls and presses OK. The record is compared
// after the run returns, so the script has to be stored first. Forms built directly in the tests
// check what a script does not look at, such as button texts and how a stored level is shown
// again.
class HideAndRestDialogs : public DialogTest {};

TEST_F(HideAndRestDialogs, TheChosenUseIsTheValue) {
    // -1 stands for no button chosen, and OK accepts it and reads it back as -1. 0 and 6 are the
    // two ends of the seven buttons.
    for (const int32_t Choice : {-1, 0, 3, 6}) {
        SCOPED_TRACE(Choice);
        TrecFormInfo_InsertRestMeasures Info;
        Info.SetToDefault();
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Index(QStringLiteral("rdgUsage")), -1);
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgUsage"), Choice));
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TFormVek5InsertRestMeasures>(Info, nullptr));
        EXPECT_EQ(Info.Value, Choice);
    }
    TFormVek5InsertRestMeasures Form;
    EXPECT_EQ(Form.rdgUsage->Count(), 7);
    EXPECT_TRUE(Form.rdgUsage->Button(2)->text().startsWith(
        QStringLiteral("调整撑满状态：一个小节\u3000\u3000\u3000在光标所在行的末尾插入1个休止小节")));
}

// "隐藏选区符号": the item and the box give the level; a level it opens with shows as the same two.
TEST_F(HideAndRestDialogs, HideLevelFromTheItemAndTheBox) {
    struct TCase {
        int32_t Item;
        bool bBox;
        TVek4SymbolHideLevel Level;
    } Cases[] = {{-1, false, shlNone},
                 {0, false, shlNone},
                 {0, true, shlOther},
                 {1, false, shlNote},
                 {1, true, shlAll},
                 {2, false, shlDurationExclude},
                 {2, true, shlDurationExclude2},
                 {3, true, shlDigitOnly2}};
    for (const TCase &C : Cases) {
        // Item and box make one number per case, for example 2 with the box on gives 5.
        SCOPED_TRACE(C.Item * 2 + C.bBox);
        TrecVek4FormInfo_HideLevel Info;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgNote"), C.Item));
            EXPECT_TRUE(D.SetChecked(QStringLiteral("cbHideOtherSymbol"), C.bBox));
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TVek4FormEditHideLevel>(Info, nullptr));
        EXPECT_EQ(Info.Value, C.Level);
        // Items -1 and 0 with the box off both give shlNone, and shlNone opens as item 0, so a
        // missing choice cannot be shown again.
        if (C.Item < 0) continue;
        TVek4FormEditHideLevel Form;
        Form.SetHMIFromInfo(Info);
        EXPECT_EQ(Form.rdgNote->ItemIndex(), C.Item);
        EXPECT_EQ(Form.cbHideOtherSymbol->isChecked(), C.bBox);
    }
}
