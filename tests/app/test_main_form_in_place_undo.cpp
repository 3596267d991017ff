// Undo while a temporary voice is edited in place, through the tool window's messages to the main
// window: Ctrl+Z never steps back out of in-place editing (a snapshot from before it is redone at once),
// and a snapshot whose edit position lies past the end of its voice comes back held within the voice.

#include "MainFormForTests.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Platform.WindowMessage.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "frmVek4WithinSymbolEdit_AttachBranch.h"

namespace {

class MainFormInPlaceUndo : public MainFormTest {
protected:
    void Begin() {
        const QString Path = Dir.filePath(QStringLiteral("voice.vekabc"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_FIXTURES "/engine/temporary_voice.vekabc"), Path));
        QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner);
        Start(Path);
        ASSERT_TRUE(Form->GetSimpleBuffer()->Attach_IsAttachBranch(0));
        TrecVek4Highlight H;
        H.InitializeToAttach(0);
        Form->SetHighlight(H);
        ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("AttachBranch_SetWithinSymbolEdit"),
                                             CommandArgs_B(true)));
    }
    void Send(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        QCoreApplication::postEvent(Form.get(), new TKtWindowMessageEvent(AMsg, AWParam, ALParam));
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    }
    void CtrlZ() { Send(WM_WithinSymbolEdit_AttachBranch_KeyDown, 'Z', 4); }
    QString Voice() {
        return static_cast<TVek4SymbolAttachBranch *>(Form->GetSimpleBuffer()->Attach_GetSymbol(0))
            ->ABCText();
    }
    TrecVek4WithinSymbolEditStatusInfo State() { return Form->GetWithinSymbolEditStatusInfo(); }
};

} // namespace

TEST_F(MainFormInPlaceUndo, CtrlZStaysInPlaceAndAStalePositionComesBackWithinTheVoice) {
    Begin();
    const QString Original = Voice();
    ASSERT_EQ(State().WithinSymbolPos_Branch, 3);
    // Backspace at the end: the voice keeps three positions, its snapshot the position 3 from before.
    Send(WM_WithinSymbolEdit_AttachBranch_ButtonClick, 35, 0);
    const QString Shortened = Voice();
    ASSERT_NE(Shortened, Original);
    EXPECT_EQ(State().WithinSymbolPos_Branch, 2);
    // A rest typed after it, then undone: the shortened voice with the position held at its end.
    Send(WM_WithinSymbolEdit_AttachBranch_ButtonClick, 21, 0);
    ASSERT_NE(Voice(), Shortened);
    CtrlZ();
    EXPECT_EQ(Voice(), Shortened);
    EXPECT_TRUE(State().bEnable);
    EXPECT_EQ(State().WithinSymbolPos_Branch, 2);
    // The snapshot before that one was taken with in-place editing off: undo is taken back at once.
    CtrlZ();
    EXPECT_EQ(Voice(), Shortened);
    EXPECT_TRUE(State().bEnable);
    EXPECT_EQ(State().BufferIndex_Branch, 0);
    EXPECT_TRUE(Form->GetSimpleBuffer()->WithinSymbolEdit_IsValid());
    // Button 36 is the same undo.
    Send(WM_WithinSymbolEdit_AttachBranch_ButtonClick, 36, 0);
    EXPECT_EQ(Voice(), Shortened);
    EXPECT_TRUE(State().bEnable);
    // Closing the tool window ends in-place editing.
    Send(WM_WithinSymbolEdit_AttachBranch_Close, 0, 0);
    EXPECT_FALSE(State().bEnable);
}

TEST_F(MainFormInPlaceUndo, KeysAndButtonsWhileEditingIsOffDoNothing) {
    Begin();
    Send(WM_WithinSymbolEdit_AttachBranch_Close, 0, 0);
    ASSERT_FALSE(State().bEnable);
    const QString Before = Voice();
    Send(WM_WithinSymbolEdit_AttachBranch_ButtonClick, 21, 0);
    Send(WM_WithinSymbolEdit_AttachBranch_KeyDown, 'Z', 4);
    EXPECT_EQ(Voice(), Before);
}
