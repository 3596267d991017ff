// "批量修改选区符号": each kind's box shows its count and is disabled at 0; a button hands one operation
// on the ticked kinds to the window at once (none ticked: a message, nothing handed); after a delete the
// kinds deleted count 0; the clipboard copy needs a dragged frame; Esc closes with result 1.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmVek5ProcessAttachmentsOfSelection.h"

#include <QCheckBox>
#include <QLineEdit>

#include <vector>

// Drives the batch tool, which stays open while it sends operations through its OnRequest callback
// instead of returning them in the record. The first test catches those operations in a vector and
// checks them after the dialog has closed; the second covers the mode without a dragged frame. The
// counts given at the start decide which kinds can be ticked.
class BatchAttachmentTool : public DialogTest {};

TEST_F(BatchAttachmentTool, ButtonsHandOperationsOnTheTickedKinds) {
    TrecFormInfo_ProcessAttachmentsOfSelection Info;
    TrecVek4RectAtPage Area;
    Area.Initialize(1, QRectF(10, 20, 30, 40));
    // The first count is for texts and the second for extension signs, so here 3 texts are offered
    // and the extension box is disabled.
    Info.InitializeForSelectingAreaMode({3, 0, 1, 2, 0}, Area);
    std::vector<TrecVek5AttachmentsOperation> Sent;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        // HMI_RunDialog creates the form itself, so the callback can be attached only from inside
        // the script, and before the first button is clicked. The cast relies on this script being
        // run for that form type.
        auto &Form = static_cast<TFormVek5ProcessAttachmentsOfSelection &>(D.Dialog());
        Form.OnRequest = [&](const TrecVek5AttachmentsOperation &Op) { Sent.push_back(Op); };
        EXPECT_EQ(D.Text(QStringLiteral("cbAttachText")), QStringLiteral("特殊文字  (3个)"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbAttachExtend")));
        EXPECT_TRUE(D.Enabled(QStringLiteral("btnCopyToClipboard")));
        EXPECT_EQ(D.Text(QStringLiteral("ledPosY")), QStringLiteral("-2.50"));
        // Nothing ticked: only the message.
        D.Click(QStringLiteral("btnMoveUp"));
        EXPECT_TRUE(Sent.empty());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("未选择任何操作对象.")});
        D.SetChecked(QStringLiteral("cbAttachText"), true);
        D.SetChecked(QStringLiteral("cbAttachOften"), true);
        D.SetText(QStringLiteral("ledPosX"), QStringLiteral("1.25"));
        D.Click(QStringLiteral("btnSetPosX"));
        // A scale that is no number does not stop the operation: Enlarge is still sent, with the
        // value 1.0.
        D.SetText(QStringLiteral("ledScaleXY"), QStringLiteral("x"));
        D.Click(QStringLiteral("btnEnlarge"));
        // Delete zeroes the two ticked kinds on screen and disables their boxes, while the branch
        // box, not ticked, stays enabled.
        D.Click(QStringLiteral("btnDelete"));
        EXPECT_EQ(D.Text(QStringLiteral("cbAttachText")), QStringLiteral("特殊文字  (0个)"));
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbAttachOften")));
        EXPECT_TRUE(D.Enabled(QStringLiteral("cbAttachBranch")));
        D.PressKey(Qt::Key_Escape);
    });
    const TrecFormInfo_ProcessAttachmentsOfSelection Before = Info;
    EXPECT_TRUE(HMI_RunDialog<TFormVek5ProcessAttachmentsOfSelection>(Info, nullptr));
    // The zeroed counts belong to the dialog; the caller's record still says 3 texts after
    // closing.
    EXPECT_EQ(Info.ItemsCount, Before.ItemsCount);
    // Three of the four operation clicks send something, since the first had nothing ticked. The
    // size is asserted because the entries are indexed below.
    ASSERT_EQ(Sent.size(), 3u);
    for (const TrecVek5AttachmentsOperation &Op : Sent) {
        EXPECT_TRUE(Op.bSelectingAreaMode);
        EXPECT_EQ(Op.SelectingArea, Area);
        // Exactly the two ticked bits, also for the delete, which has to carry them although its
        // boxes are disabled afterwards.
        EXPECT_EQ(Op.Objects, (1u << aooAttachText) | (1u << aooAttachOften));
    }
    EXPECT_EQ(Sent[0].AType, aotSetPosX);
    EXPECT_FLOAT_EQ(Sent[0].Data.Value_Single(), 1.25f);
    EXPECT_EQ(Sent[1].AType, aotEnlarge);
    EXPECT_FLOAT_EQ(Sent[1].Data.Value_Single(), 1.0f);
    EXPECT_EQ(Sent[2].AType, aotDelete);
}

TEST_F(BatchAttachmentTool, OnASelectionTheClipboardCopyIsOff) {
    TrecFormInfo_ProcessAttachmentsOfSelection Info;
    // No frame is given in this mode, and the single 1 in second place enables the extension box.
    Info.InitializeForSelectionMode({0, 1, 0, 0, 0});
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_FALSE(D.Enabled(QStringLiteral("btnCopyToClipboard")));
        EXPECT_TRUE(D.Enabled(QStringLiteral("cbAttachExtend")));
        D.Click(QStringLiteral("btnClose"));
    });
    // Closing by the button gives true, just as Esc does in the test above.
    EXPECT_TRUE(HMI_RunDialog<TFormVek5ProcessAttachmentsOfSelection>(Info, nullptr));
}
