// The alignment checks of a system's lines with their messages, and the system commands built on them:
// setting a system up in one step, aligning, and going back to single parts.

#include "EditCommandsTest.h"
#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.AlignLines.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cmath>

// Loads short numbered-notation voices and checks when their lines can stand together as a system,
// which messages a refusal produces, and what the commands that build or undo such a system do to
// the text. The first fixture calls the checks directly on the model and compares the error
// records they fill. The second runs whole commands on a host document and compares its text, undo
// count and prompts. The command tests open a voice and select its lines first, since the commands
// work on the selection.
class AlignChecksTest : public EditHarnessTest {
protected:
    // The line and measure counts that the check also returns are dropped; callers get its verdict
    // in bOk and the details in the record.
    TVek4AlignLinesErrorsInfo Check(std::vector<int32_t> ALines, bool &bOk) {
        TVek4AlignLinesErrorsInfo E;
        int32_t Count = 0, Measures = 0;
        bOk = CheckBeforeAlignLines_Lines(Model(), ALines, Count, E, Measures);
        return E;
    }
};

TEST_F(AlignChecksTest, ALineWithoutItsReturnIsNamed) {
    QString Long;
    for (int i = 0; i < 14; ++i) Long += QStringLiteral("1 2 3 4 | ");
    LoadVoice(QStringLiteral("1 2 3 4 | $ ") + Long + QStringLiteral("$ 5 6 7 1 | $"));
    ASSERT_TRUE(Model().Line_IsWithReturn(0));
    ASSERT_FALSE(Model().Line_IsWithReturn(1));
    bool bOk = true;
    const TVek4AlignLinesErrorsInfo E = Check({0, 1, 2}, bOk);
    EXPECT_FALSE(bOk);
    EXPECT_TRUE(E.Has(alrExistsLinesNoReturn_InSelection));
    EXPECT_FALSE(E.Has(alrNoReturnAtLineAboveSelection));
    EXPECT_EQ(E.Data_NoReturn.Line_WithinDocument, 1);
    EXPECT_EQ(E.Data_NoReturn.Line_WithinSelection, 1);
    // The line after a wrapped line: the line above it has no Return.
    const int32_t LastOfLong = Model().Line_GetCount() - 2;
    ASSERT_TRUE(Model().Line_IsWithReturn(LastOfLong));
    const TVek4AlignLinesErrorsInfo Above = Check({LastOfLong, LastOfLong + 1}, bOk);
    EXPECT_TRUE(Above.Has(alrNoReturnAtLineAboveSelection));
}

TEST_F(AlignChecksTest, MeasureCountsAndLengthsAreCompared) {
    LoadVoice(QStringLiteral("1 2 | 3 4 | $ 1 2 | $"));
    // Symbols 0 to 6 are the first line and 7 to 10 the second, so 0 to 9 reaches into both lines.
    SetSelection(0, 9);
    TVek4AlignLinesErrorsInfo E;
    EXPECT_FALSE(CheckBeforeAlignLines_Selection(Model(), true, E));
    ASSERT_TRUE(E.Has(alrNotSameMeasureCount));
    EXPECT_EQ(E.Data_NotSameMeasureCount.Count_One, 2);
    EXPECT_EQ(E.Data_NotSameMeasureCount.Count_Another, 1);
    // The message counts lines from 1, while the record's indices start at 0.
    EXPECT_EQ(E.GetErrorsMessage(),
              QStringLiteral("错误：选区内各行的小节数量不完全相同.\r\n\r\n详细信息：\r\n1#: 选区内第1行(总第1行)，其小节数量：2个."
                             "\r\n2#: 选区内第2行(总第2行)，其小节数量：1个.\r\n"));
    // Only the errors that keep lines from making a system count without the alignment.
    EXPECT_TRUE(CheckBeforeAlignLines_Selection(Model(), false, E));

    // Both lines now have two measures, so the count check passes and the lengths decide: the
    // first measures last 2 and 3 beats. The second line's first measure is number 2 in the
    // document but 0 within its line.
    LoadVoice(QStringLiteral("1 2 | 3 4 | $ 1 2 3 | 3 4 | $"));
    bool bOk = true;
    const TVek4AlignLinesErrorsInfo D = Check({0, 1}, bOk);
    ASSERT_TRUE(D.Has(alrNotSameMeasureDVSum));
    EXPECT_EQ(D.Data_NotSameMeasureDVSum.Line_WithinDocument_Another, 1);
    EXPECT_EQ(D.Data_NotSameMeasureDVSum.Measure_WithinDocument_Another, 2);
    EXPECT_EQ(D.Data_NotSameMeasureDVSum.Measure_WithinSelection_Another, 0);
    EXPECT_TRUE(D.GetErrorsMessage().contains(QStringLiteral("1#: 选区内第1行第1小节(总第1行，第1小节)，其小节总时值为：2.0拍.")));
    EXPECT_TRUE(D.GetErrorsMessage().contains(QStringLiteral("2#: 选区内第2行第1小节(总第2行，第3小节)，其小节总时值：3.0拍.")));
    EXPECT_TRUE(_MeasureDVSumIsSame(Model(), 0, 1, 1, 1));
    EXPECT_FALSE(_MeasureDVSumIsSame(Model(), 0, 0, 1, 0));
    EXPECT_FALSE(_MeasureDVSumIsSame(Model(), 0, 2, 1, 0));
}

TEST_F(AlignChecksTest, MessagesOfTheRecords) {
    TVek4AlignLinesErrorsInfo E;
    E.Include(alrOverWidth);
    EXPECT_EQ(E.GetErrorsMessage(), QStringLiteral("\r\n\r\n对齐之后至少有一行超宽将导致折行.\r\n\r\n"));
    // Include adds to the errors already held, so the record is emptied between cases. The next
    // two errors share a single sentence.
    E.SetToEmpty();
    E.Include(alrExistsLinesNoReturn_InSelection);
    E.Include(alrNoReturnAtLineAboveSelection);
    EXPECT_EQ(E.GetErrorsMessage(),
              QStringLiteral("多声部谱要求每行的行末都要有回车符号，并且选区前一行的行末也要有回车符号.\r\n"));
    E.SetToEmpty();
    EXPECT_TRUE(E.GetErrorsMessage().isEmpty());

    TVek4AlignParagraphErrorsInfo P;
    // One bit for each error type: 0x7F sets bits 0 to 6, which gives the seven sentences below.
    P.Types = 0x7F;
    EXPECT_EQ(P.GetErrorsMessage(),
              QStringLiteral("选中的非空段落少于2个.\r\n选区跨页.\r\n某段行数超过2行.\r\n某段末尾末没有小节线.\r\n"
                             "各段开头符号类型不同.\r\n各段小节数量不同.\r\n各段对应小节时值不同.\r\n"));
    LoadVoice(QStringLiteral("1 2 | $ 1 2 3 4 $"));
    SetSelection(0, 8);
    EXPECT_FALSE(CheckBeforeAlignParagraphes_FromSelection(Model(), P));
    // P still held all seven bits before the call, so exact equality also shows that the check
    // starts from an empty record. The second paragraph has no closing barline and lasts 4 beats
    // against 2.
    EXPECT_EQ(P.Types, TVek4AlignParaErrors((1u << aprNoBarlineAtEnd) | (1u << aprNotSameMeasureDVSum)));
}

class SystemSetupTest : public EditCommandsTest {
protected:
    // AReturn is written at the end of both lines, so a test can choose the form of the Return.
    // Each line has two measures of 4 beats in different rhythms, which lets them be aligned.
    void OpenSystem(const char *AReturn) {
        OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 | %1 1- 2 3 | 5--- | %1").arg(QLatin1String(AReturn)));
        // One name for each of the two selected lines.
        Commands->PartNameStrings = [] { return QStringList{QStringLiteral("S"), QStringLiteral("A")}; };
        Select(0, 16);
    }
    bool SetUp_WithNames() {
        return Commands->Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
            true, true, true, true, true, true, true, false, false);
    }
    // AMeasure counts from the start of the line: with two measures in each line, BarlineX(1, 0)
    // reads document measure 2. The last symbol of a measure is its barline in these voices.
    float BarlineX(int32_t ALine, int32_t AMeasure) {
        TVek4SimpleBuffer &M = Host->Model();
        return float(M.Basic_GetSymbol(M.Measure_GetLastBasicIndex(M.Line_GetMeasureRange(ALine).StartIndex + AMeasure))
                         ->GetPos()
                         .x());
    }
};

TEST_F(SystemSetupTest, SetUpIndentsBracesNamesAndAlignsInOneStep) {
    OpenSystem("$");
    const bool bSet = SetUp_WithNames();
    ASSERT_TRUE(bSet) << Host->Prompts().join(QLatin1Char('|')).toStdString() << " " << Host->Text().toStdString();
    // The whole set-up must be undone by a single step, however many edits it makes.
    EXPECT_EQ(Host->UndoCount(), 1);
    const QString Plain = Host->Text();
    EXPECT_EQ(Plain.count(QStringLiteral("$(False,18.00)")), 2) << Plain.toStdString();
    EXPECT_TRUE(Plain.contains(QStringLiteral("Brace@")));
    EXPECT_EQ(Host->Model().GetSystemLineCount() > 0 && Host->Model().System_IsMultiParts_FromLineIndex(0), true);
    for (int32_t M = 0; M < 2; ++M) EXPECT_NEAR(BarlineX(0, M), BarlineX(1, M), 0.05f) << M;
    int32_t Names = 0;
    for (int32_t a = 0; a < Host->Model().Attach_GetCount(); ++a) {
        QString Name;
        if (Host->Model().Attach_IsAttachText_PartName(a, Name)) ++Names;
    }
    EXPECT_EQ(Names, 2);

    // A fully justified score: justification comes off around the set-up and back after it.
    OpenSystem("$(True)");
    ASSERT_TRUE(SetUp_WithNames());
    EXPECT_EQ(Host->UndoCount(), 1);
    // With the flag rewritten, the text must equal the first run's, so indent, brace, names and
    // alignment do not depend on justification.
    EXPECT_EQ(QString(Host->Text()).replace(QStringLiteral("$(True"), QStringLiteral("$(False")), Plain);
}

TEST_F(SystemSetupTest, AFailingStepPutsEverythingBack) {
    // Two measures against one, so the alignment must refuse these lines.
    OpenVoice(QStringLiteral("1 2 | 3 4 | $ 1 2 | $"));
    Select(0, 9);
    const QString Before = Host->Text();
    // Unchecked, the indent and the brace are applied before the alignment refuses unequal lines.
    EXPECT_FALSE(Commands->Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        true, true, false, true, false, false, true, false, false));
    EXPECT_EQ(Host->Text(), Before);
    // A rolled-back command leaves no undo step behind.
    EXPECT_EQ(Host->UndoCount(), 0);
    // Checked first, the check's message is all that happens.
    EXPECT_FALSE(Commands->Operation_AlignLines(false));
    EXPECT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts().front().contains(QStringLiteral("小节数量不完全相同")));
    EXPECT_EQ(Host->Text(), Before);
}

TEST_F(SystemSetupTest, PowerRestoreAsksAndThenRemovesTheSystems) {
    OpenSystem("$");
    ASSERT_TRUE(SetUp_WithNames());
    const QString SetUp = Host->Text();
    // The queued answer declines the question, so the text stays and the only undo step is still
    // the set-up's.
    Host->Answers = {false};
    EXPECT_FALSE(Commands->Operation_PowerRestore());
    EXPECT_EQ(Host->Text(), SetUp);
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_TRUE(Host->Prompts().back().startsWith(QStringLiteral("?询问: 此操作将会：\r\n")));
    Host->Answers = {true};
    EXPECT_TRUE(Commands->Operation_PowerRestore());
    // The restore is a step of its own on top of the set-up, so undoing it once would bring the
    // system back.
    EXPECT_EQ(Host->UndoCount(), 2);
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("Brace@")));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("{C:")));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("18.00")));
    for (int32_t a = 0; a < Host->Model().Attach_GetCount(); ++a) {
        QString Name;
        EXPECT_FALSE(Host->Model().Attach_IsAttachText_PartName(a, Name)) << a;
    }
}
