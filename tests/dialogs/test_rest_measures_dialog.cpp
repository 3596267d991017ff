// "插入隐藏的休止小节(填充-隐藏法)": the use chosen is the record's value; none chosen reads as -1.

#include "DialogTest.h"

#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek5InsertRestMeasures.h"

#include <QRadioButton>

// Drives the rest-measures dialog through a queued script and checks that the button chosen in
// rdgUsage comes back as the record's Value. A form built on its own then checks the list of
// buttons.
class RestMeasuresDialog : public DialogTest {};

TEST_F(RestMeasuresDialog, TheChosenUseIsTheValue) {
    // -1 leaves the group without a choice, and 6 is the last of the seven buttons counted below.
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
