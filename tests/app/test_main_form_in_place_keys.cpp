// In-place editing of a temporary voice on the main window: every key goes to the in-place map, and Tab
// opens the duration chooser for the note at the in-place cursor. The voice "5 6 7 1" hangs on the second
// note of "1 2 3 4".

#include "MainFormForTests.h"

#include "Vek4.Buffer.SimpleBuffer.h"

#include <gtest/gtest.h>

namespace {

class MainFormInPlaceKeys : public MainFormTest {
protected:
    void Begin() {
        const QString Path = Dir.filePath(QStringLiteral("voice.vekabc"));
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABC_Document_ToFileBytes(QStringLiteral(
            "// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r"
            ".Voice\r1 2 3 4 $\r.Attachments\rBranch@1,2(0.00,-2.70) = False, 4, 4, 0, {5 6 7 1}, {}\r")));
        F.close();
        Start(Path);
        Form->Operation_SetEditMode(emExtend);
        TrecVek4Highlight H;
        H.InitializeToAttach(0);
        Form->SetHighlight(H);
        ASSERT_TRUE(Form->GetSimpleBuffer()->Highlight_IsAttachBranch());
    }
    void EditAt(int32_t APos) {
        TrecVek4WithinSymbolEditStatusInfo Info;
        Info.bEnable = true;
        Info.BufferIndex_Branch = 0;
        Info.WithinSymbolPos_Branch = APos;
        Form->SetWithinSymbolEditStatusInfo(Info);
    }
    bool Press(uint16_t AKey, int32_t AShift = kmNone) {
        uint16_t Key = AKey;
        const bool bTaken = Form->FormKeyDown(Key, TShiftState::FromInteger(AShift));
        EXPECT_EQ(Key, 0);
        return bTaken;
    }
};

TEST_F(MainFormInPlaceKeys, TabOpensTheDurationChooserOfTheNoteAtTheCursor) {
    Begin();
    EditAt(1);
    const int32_t Mode = Form->GetEditMode();
    // Ctrl+Tab switches no page and a key without a row is taken all the same.
    EXPECT_TRUE(Press(VK_TAB, kmCtrl));
    ASSERT_NE(Form->GetPopupMenuForSetDuration(), nullptr);
    EXPECT_EQ(Form->GetPopupMenuForSetDuration()->Pitches()[0].Digit, Digit6);
    EXPECT_TRUE(Press(VK_F1 + 2, kmCtrl));
    EXPECT_EQ(Form->GetEditMode(), Mode);
    // Before the first symbol there is no note to ask: no chooser, the key taken all the same.
    EditAt(-1);
    EXPECT_TRUE(Press(VK_TAB));
    EXPECT_EQ(Form->GetPopupMenuForSetDuration(), nullptr);
}

} // namespace
