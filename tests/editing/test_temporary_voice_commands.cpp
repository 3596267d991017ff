// Commands on temporary voices as a whole through their table entries: adding with the voice editor, the
// check with its messages, the double-click key sets, widening, transposing, and voices made from the
// clipboard, the selection and a dragged selection. Asked only to calculate, each moves nothing.

#include "EditCommandsTest.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Symbol.AttachBranch.h"

namespace {

// Two measures of quarter notes; a voice hung on the second note (basic index 1) with the values given.
QString Doc(const QString &ABranchValues, const QString &AOffset = QStringLiteral("0.00")) {
    return QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1' $\r.Attachments\r") +
           QStringLiteral("Branch@1,2(%1,-3.00) = ").arg(AOffset) + ABranchValues + QStringLiteral("\r");
}

int32_t FirstBranch(const TVek4SimpleBuffer &M) {
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsAttachBranch(a)) return a;
    return -1;
}

int32_t BranchCount(const TVek4SimpleBuffer &M) {
    int32_t n = 0;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
        n += M.Attach_IsAttachBranch(a) ? 1 : 0;
    return n;
}

const TrecVek4SymbolAttachBranch &BranchRec(const TVek4SimpleBuffer &M, int32_t A) {
    return static_cast<const TVek4SymbolAttachBranch *>(M.Attach_GetSymbol(A))->GetSymbolRec();
}

} // namespace

class TemporaryVoiceCommandsTest : public EditCommandsTest {
protected:
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) {
            return bOnlyCalc ? Table->CanRun(QLatin1String(AId), AArgs)
                             : Table->Run(QLatin1String(AId), AArgs);
        });
    }
    void OpenExtendOnVoice(const QString &AValues, const QString &AOffset = QStringLiteral("0.00")) {
        Open(Doc(AValues, AOffset));
        Host->EditMode = emExtend;
        TrecVek4Highlight H;
        H.InitializeToAttach(FirstBranch(Host->Model()));
        Host->PutHighlight(H);
    }
};

TEST_F(TemporaryVoiceCommandsTest, AddingOpensTheEditorOnlyWhereAVoiceCanGo) {
    // With a selection, or with no note from the caret to the end of its line: no editor, no change.
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1'"));
    Select(0, 1);
    EXPECT_FALSE(Commands->Operation_AddAttachBranch_Normal(true));
    OpenVoice(QStringLiteral("1 2 $\r| 3 4"));
    Host->PutCaret(2, false);
    ASSERT_TRUE(Host->Model().Basic_IsReturn(2));
    EXPECT_FALSE(Commands->Operation_AddAttachBranch_Normal(false));
    EXPECT_TRUE(Host->Prompts().filter(QStringLiteral("Dialog")).isEmpty());
    EXPECT_EQ(Host->UndoCount(), 0);

    // At the caret: the editor opens on a voice that starts where its note stands, and its voice is added.
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1'"));
    Host->PutCaret(1, false);
    Host->bConfirmAttachEditors = true;
    EXPECT_TRUE(Commands->Operation_AddAttachBranch_Normal(false));
    EXPECT_EQ(Host->AttachEditorOpenedWith.EditType, setAdd);
    EXPECT_EQ(Host->AttachEditorOpenedWith.Value.Branch.InitBeatPos_8thCount, 2);
    EXPECT_EQ(Host->AttachEditorOpenedWith.Value.Branch.InitMeter.FenMu, 4);
    ASSERT_EQ(BranchCount(Host->Model()), 1);
    EXPECT_EQ(Host->Model().Attach_GetBasicIndex(FirstBranch(Host->Model())), 1);
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(TemporaryVoiceCommandsTest, TheCheckTellsWhatItFoundAndRecordsOnlyACorrection) {
    // Nothing to correct: its message, no undo step, True.
    OpenExtendOnVoice(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}"));
    const QString Before = Host->Text();
    EXPECT_TRUE(Run("Operation_CheckAttachBranch_Highlight"));
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->UndoCount(), 0);
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts()[0].contains(QStringLiteral("没有发现可疑问题")));

    // Drawn over another note: rewritten, one undo step, the four new values told.
    OpenExtendOnVoice(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}"), QStringLiteral("2.99"));
    TVek4CommandArgs CheckArgs = CommandArgs_I(FirstBranch(Host->Model()));
    CheckArgs.B[0] = true;
    EXPECT_TRUE(Run("Operation_AttachBranch_Check", CheckArgs));
    EXPECT_EQ(Host->UndoCount(), 1);
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts()[0].contains(QStringLiteral("关联符号：2, 初始节拍位置：4, 初始拍号：4/4")))
        << Host->Prompts()[0].toStdString();

    // A voice that cannot be checked: its message, False.
    OpenExtendOnVoice(QStringLiteral("False, 4, 0, 2, {5 6 7}, {}"));
    EXPECT_FALSE(Commands->Operation_AttachBranch_Check(FirstBranch(Host->Model()), true));
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts()[0].contains(QStringLiteral("检测失败(无结果)")));
}

TEST_F(TemporaryVoiceCommandsTest, DoubleClickKeySetsRunTheirCommandsOnTheVoice) {
    // The entries the double click runs for Ctrl, Alt and Ctrl+Alt, each with the voice's attach index.
    const struct {
        const char *Id;
        bool bShowMessage;
        bool bChangesText;
    } Rows[] = {
        {"AttachBranch_ToggleAutoAlign", false, true},
        {"AttachBranch_ToggleStyle", false, true},
        {"Operation_AttachBranch_Check", true, false},
    };
    for (const auto &R : Rows) {
        OpenExtendOnVoice(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}"));
        const QString Before = Host->Text();
        TVek4CommandArgs A = CommandArgs_I(FirstBranch(Host->Model()));
        A.B[0] = R.bShowMessage;
        EXPECT_TRUE(Run(R.Id, A)) << R.Id;
        EXPECT_EQ(Host->Text() != Before, R.bChangesText) << R.Id;
        EXPECT_EQ(Host->UndoCount(), R.bChangesText ? 1 : 0) << R.Id;
    }
    OpenExtendOnVoice(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}"));
    EXPECT_TRUE(Run("AttachBranch_ToggleAutoAlign", CommandArgs_I(0)));
    EXPECT_TRUE(BranchRec(Host->Model(), FirstBranch(Host->Model())).bAutoAlign);
    // Not a voice: nothing.
    EXPECT_FALSE(Run("AttachBranch_ToggleStyle", CommandArgs_I(5)));
}

TEST_F(TemporaryVoiceCommandsTest, WideningTwiceReturnsTheVoiceToItsSpacing) {
    OpenExtendOnVoice(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}"));
    const auto Coefs = [this] {
        std::vector<float> R;
        const TrecVek4AttachBranchData *D = Host->Model().AttachBranch_GetDataPtr(FirstBranch(Host->Model()));
        for (int32_t i = 0; D && i < D->Basic_GetCount(); ++i)
            R.push_back(D->Basic_GetSymbol(i)->GetAWCoef());
        return R;
    };
    const std::vector<float> Before = Coefs();
    TVek4CommandArgs Wider;
    Wider.F = {1.0f, 0, 0, 0};
    EXPECT_TRUE(Run("AttachBranch_AdjustLengthAndPos", Wider));
    EXPECT_NE(Coefs(), Before);
    TVek4CommandArgs Narrower;
    Narrower.F = {-1.0f, 0, 0, 0};
    EXPECT_TRUE(Run("AttachBranch_AdjustLengthAndPos", Narrower));
    const std::vector<float> After = Coefs();
    ASSERT_EQ(After.size(), Before.size());
    for (size_t i = 0; i < After.size(); ++i)
        EXPECT_NEAR(After[i], Before[i], 0.001) << i;
    EXPECT_EQ(Host->UndoCount(), 2);
    // Standard mode: refused.
    Host->EditMode = emStandard;
    EXPECT_FALSE(Run("AttachBranch_AdjustLengthAndPos", Wider));
}

TEST_F(TemporaryVoiceCommandsTest, TransposeAndAlignKeepToTheirModes) {
    OpenExtendOnVoice(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}"));
    // A third up (two scale steps), then an octave down (twelve semitones).
    EXPECT_TRUE(Run("AttachBranch_Transpose", CommandArgs_I(2)));
    EXPECT_EQ(BranchRec(Host->Model(), FirstBranch(Host->Model())).AttachBranchRec_GetVoiceText(),
              QStringLiteral("7 1g 2g"));
    TVek4CommandArgs Octave = CommandArgs_I(-12);
    Octave.B[0] = true;
    EXPECT_TRUE(Run("AttachBranch_Transpose", Octave));
    EXPECT_EQ(BranchRec(Host->Model(), FirstBranch(Host->Model())).AttachBranchRec_GetVoiceText(),
              QStringLiteral("7d 1 2"));
    // In-place editing on: the whole voice stays as it is.
    Host->Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    EXPECT_FALSE(Run("AttachBranch_Transpose", Octave));
    Host->Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = false;
    // Alignment is layout mode's.
    EXPECT_FALSE(Run("Operation_AlignBranch_Highlight"));
    // An arrow key nudges the voice as any attachment.
    const QString Before = Host->Text();
    EXPECT_TRUE(Run("Operation_InlineEditAttachments_Highlight", CommandArgs_I(aticaMoveUp_Small)));
    EXPECT_NE(Host->Text(), Before);
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("(0.00,-3.00)")));
}

TEST_F(TemporaryVoiceCommandsTest, PasteAsAVoiceHangsTheCopiedNotesLeftOfTheCaret) {
    OpenVoice(QStringLiteral("5 6 7 1' | 1 2 3 4"));
    Select(0, 3);
    ASSERT_TRUE(Commands->Operation_ClipBoard_StandardMode_Copy());
    Host->PutCaret(5, true);
    EXPECT_TRUE(Run("Operation_PasteAsAttachBranch"));
    ASSERT_EQ(BranchCount(Host->Model()), 1);
    const int32_t a = FirstBranch(Host->Model());
    EXPECT_EQ(Host->Model().Attach_GetBasicIndex(a), 5);
    EXPECT_EQ(BranchRec(Host->Model(), a).AttachBranchRec_GetVoiceText().simplified(),
              QStringLiteral("5 6 7 1'"));
    EXPECT_EQ(Host->Text().count(QStringLiteral("Branch@")), 1);
    EXPECT_EQ(Host->UndoCount(), 1);
    // The clipboard stays for the next paste.
    EXPECT_EQ(Host->Model().InternalStatus.ClipBoardData_StandardMode.NoteCount, 4);

    // Left of the caret a barline, or nothing copied: refused.
    Host->PutCaret(4, true);
    ASSERT_TRUE(Host->Model().Basic_IsBarline(4));
    EXPECT_FALSE(Run("Operation_PasteAsAttachBranch"));
    OpenVoice(QStringLiteral("5 6 7 1'"));
    Host->PutCaret(2, false);
    EXPECT_FALSE(Run("Operation_PasteAsAttachBranch"));
}

TEST_F(TemporaryVoiceCommandsTest, SelectionsBecomeVoicesByKeyAndByDrag) {
    // Alt+F11: the selection on its first note, the selection collapsed.
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1'"));
    Select(1, 2);
    EXPECT_TRUE(Run("Operation_ConvertSelectionToAttachBranch"));
    ASSERT_EQ(BranchCount(Host->Model()), 1);
    EXPECT_EQ(Host->Model().Attach_GetBasicIndex(FirstBranch(Host->Model())), 1);
    EXPECT_TRUE(Host->GetSelection().IsEmpty());

    // Dropped on a note: there, at the offset of the drop.
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1'"));
    Select(0, 1);
    EXPECT_TRUE(Run("Operation_DraggingSelectionBecomeAttachBranch", CommandArgs_IF(6, QPointF(0.5, -3.0))));
    const int32_t a = FirstBranch(Host->Model());
    ASSERT_GE(a, 0);
    EXPECT_EQ(Host->Model().Attach_GetBasicIndex(a), 6);
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("(0.50,-3.00)")));
    EXPECT_EQ(BranchRec(Host->Model(), a).AttachBranchRec_GetVoiceText().simplified(), QStringLiteral("1 2"));
    // On a barline or off the score: nothing.
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1'"));
    Select(0, 1);
    EXPECT_FALSE(Run("Operation_DraggingSelectionBecomeAttachBranch", CommandArgs_IF(4, QPointF(0, -3))));
    EXPECT_FALSE(Run("Operation_DraggingSelectionBecomeAttachBranch", CommandArgs_IF(99, QPointF(0, -3))));
}

TEST_F(TemporaryVoiceCommandsTest, OnePartMadeTwoSplitsChordsIntoTopAndBottom) {
    OpenVoice(QStringLiteral("[135] 2 [46] 5"));
    Select(0, 3);
    EXPECT_TRUE(Run("Operation_System_ConvertSelectionToTwoBranches"));
    TVek4SimpleBuffer &M = Host->Model();
    ASSERT_EQ(BranchCount(M), 2);
    QStringList Voices;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsAttachBranch(a)) {
            Voices << BranchRec(M, a).AttachBranchRec_GetVoiceText().simplified();
            EXPECT_TRUE(BranchRec(M, a).bAutoAlign);
        }
    EXPECT_TRUE(Voices.contains(QStringLiteral("5 2 6 5"))) << Voices.join(u'|').toStdString();
    EXPECT_TRUE(Voices.contains(QStringLiteral("1 2 4 5"))) << Voices.join(u'|').toStdString();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(M.Basic_GetSymbol(i)->GetHideLevel(), shlAll) << i;
    ASSERT_FALSE(Host->Prompts().isEmpty());
    EXPECT_TRUE(Host->Prompts().last().startsWith(QStringLiteral("?Hint")));
    EXPECT_EQ(Host->UndoCount(), 1);
}
