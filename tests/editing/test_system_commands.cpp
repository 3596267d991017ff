// The brace and part-name commands: the brace editor behind Ctrl+E, a brace nudged by the arrows, the
// grouping dialog asked only for a brace that opens a system, solid lines drawn from the highlighted
// brace, and part names stepped through the window's list.

#include "EditCommandsTest.h"

#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.PCKeyboard.h"

namespace {
// A host whose brace editor and grouping dialog answer as the test says.
class TBraceHost : public TScriptedEditorHost {
public:
    using TScriptedEditorHost::TScriptedEditorHost;
    QString GroupingText; // empty: the grouping dialog is cancelled
    // Stays at -1 until the grouping dialog has been opened.
    int32_t GroupingOpenedWithParts = -1;

protected:
    // Hands over to the shared scripted editor, so braces obey bConfirmAttachEditors and
    // AttachEditorEdit like the other attachments.
    bool DoShowDialog_EditAttachBrace(TrecVek4FormInfo_EditAttachments &A) override {
        return AttachEditor("brace", A);
    }
    // Logs the call first, so that a cancelled dialog is seen too, then records the part count it
    // was opened with. The answer counts as confirmed only when it is not empty.
    bool DoShowDialog_SetupGroupedBraces(TrecVek5FormInfo_SetupGroupedBraces &A) override {
        Calls << QStringLiteral("?Dialog: grouped braces");
        GroupingOpenedWithParts = A.TotalPartCount;
        A.sBracesInfo = GroupingText;
        return !GroupingText.isEmpty();
    }
};

// Three voice lines make a system of three parts. In the attach buffer the brace has index 0 and
// the part name index 1, and the tests below pass these numbers to Open, so the order of the two
// lines matters.
const QString Parts = QStringLiteral(".Voice\r1 2 3 4 | $\r5 6 7 1 | $\r3 3 3 3 | $\r.Attachments\r"
                                     "Brace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 34.38, []\r"
                                     "Text@1,1(-3.00,-1.00) = PartName, A, {}, [], $FF000000, True, False\r");

// Returns the text from the first occurrence of AStart up to the next line end, without the line
// end, or an empty string when AStart does not occur.
QString Line(const QString &AText, const char *AStart) {
    const int32_t At = AText.indexOf(QLatin1String(AStart));
    return At < 0 ? QString() : AText.mid(At, AText.indexOf(QLatin1Char('\r'), At) - At);
}
} // namespace

class SystemCommandsTest : public EditCommandsTest {
protected:
    // Hides the inherited Open to put a TBraceHost in place. The reference it returns gives access
    // to the grouping members and is good until the next call, which replaces the host.
    TBraceHost &Open(const QString &AText, TVek4EditMode AMode = emStandard, int32_t AHighlightAttach = -1) {
        // The key map refers to the table and the table to the host, so they are taken down in
        // this order before the old host goes.
        Keys.reset();
        Table.reset();
        auto H = std::make_unique<TBraceHost>(AText);
        // Taken before the move; the host object itself stays where it is when its owner changes.
        TBraceHost &R = *H;
        Host = std::move(H);
        Host->EditMode = AMode;
        if (AHighlightAttach >= 0) {
            TrecVek4Highlight Hl;
            Hl.InitializeToAttach(AHighlightAttach);
            Host->PutHighlight(Hl);
        }
        Commands = std::make_unique<TVek4EditCommands>(*Host);
        Table = std::make_unique<TVek4CommandTable>(*Host);
        Keys = std::make_unique<TVek4KeyMap>(*Commands, *Table, [] { return wapScore; });
        // Without this the table would know no command ids, and the tests that run a command by
        // its id would fail.
        Commands->FillCommandTable(*Table);
        // Reads Names at the time of the call, so a test may change the list after Open and the
        // commands see the new one.
        Commands->PartNameStrings = [this] { return Names; };
        return R;
    }
    QStringList Names = {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("B")};
};

TEST_F(SystemCommandsTest, CtrlEOpensTheBraceEditorAndAddsWhatItReturns) {
    Open(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r"));
    Host->bConfirmAttachEditors = true;
    TrecVek4Selection Caret;
    // Index 4 is the first barline, behind the four notes 0 to 3.
    Caret.InitializeToEmpty(4, true);
    Host->PutSelection(Caret);
    EXPECT_TRUE(Key('E', TShiftState::FromInteger(4)));
    EXPECT_EQ(Host->Calls.filter(QStringLiteral("?Dialog: brace")).size(), 1);
    // On a barline the editor opens with the barline's offset.
    EXPECT_EQ(Host->AttachEditorOpenedWith.Value.Header.OffsetCoef, QPointF(-0.52, -2.18));
    // The editor is confirmed without a scripted edit, so the values it opened with are the ones
    // that must be written to the score.
    EXPECT_EQ(Host->AttachEditorOpenedWith.AttachTo, 4);
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Brace@1R(-0.52,-2.18) = ZhiKuoHao")));
    EXPECT_EQ(Host->UndoCount(), 1);

    // Cancelled: nothing.
    Open(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 $\r"));
    const QString Before = Host->Text();
    // The fresh host does not confirm its editors, so the command opens one and gets no answer.
    EXPECT_FALSE(Commands->Operation_AddAttachBrace_CaretOrHighlight_WithDialog());
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(SystemCommandsTest, ArrowsNudgeTheHighlightedBraceOneStepAtATime) {
    Open(Parts, emExtend, 0);
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool c) { return Commands->Operation_InlineEditAttachments_Highlight(aticaMoveLeft_Large, c); }));
    // One large step moves the brace by 1.00, from -1.50 to -2.50, and leaves the height alone.
    // The line is written anew, which rounds its length from 34.38 to 34.4.
    EXPECT_EQ(Line(Host->Text(), "Brace").toStdString(),
              "Brace@1,1(-2.50,-2.18) = ZhiKuoHao, Right, 34.4, []");
    EXPECT_EQ(Host->UndoCount(), 1);
    // The highlight stays on the brace, so that the next arrow moves it again.
    EXPECT_EQ(Host->GetHighlight().AttachIndex, 0);
    // A length step across a vertical brace changes nothing: no undo step.
    EXPECT_FALSE(Commands->Operation_InlineEditAttachments_Highlight(aticaSizeX_Enlarge_Large));
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(SystemCommandsTest, PartNamesStepThroughTheWindowsList) {
    const struct {
        const char *Current;
        bool bDecrease;
        const char *Expected;
    } Cases[] = {{"A", false, "T"}, {"B", false, "S"}, {"B", true, "T"}, {"X", false, "S"}, {"X", true, "T"}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Current);
        QString Text = Parts;
        // The commas around the name keep the replacement to the content of the part name.
        Text.replace(QStringLiteral("PartName, A,"),
                     QStringLiteral("PartName, %1,").arg(QLatin1String(C.Current)));
        Open(Text, emExtend, 1);
        EXPECT_TRUE(CheckOnlyCalcThenRun(
            [&](bool c) { return Commands->Operation_TogglePartName_Highlight(C.bDecrease, c); }));
        EXPECT_TRUE(Host->Text().contains(QStringLiteral("PartName, %1,").arg(QLatin1String(C.Expected))));
        EXPECT_EQ(Host->UndoCount(), 1);
    }
    // An empty list, a highlighted brace and standard mode do nothing.
    Open(Parts, emExtend, 1);
    // Emptied after Open, which works because the list is read on each call.
    Names.clear();
    EXPECT_FALSE(Commands->Operation_TogglePartName_Highlight(false));
    Names = {QStringLiteral("S")};
    Open(Parts, emExtend, 0);
    EXPECT_FALSE(Commands->Operation_TogglePartName_Highlight(false));
    Open(Parts, emStandard, 1);
    EXPECT_FALSE(Commands->Operation_TogglePartName_Highlight(false));
    // The pop-up's pick by index; past the list the empty name is refused.
    Names = {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("B")};
    Open(Parts, emExtend, 1);
    // Index 3 is the last of the four names, B; index 4 below is the first one past the end.
    EXPECT_TRUE(Table->Run(QStringLiteral("Operation_SetPartName_Highlight"), CommandArgs_I(3)));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("PartName, B,")));
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_SetPartName_Highlight"), CommandArgs_I(4)));
}

TEST_F(SystemCommandsTest, GroupedBracesAskTheirDialogOnlyForABraceThatOpensASystem) {
    Open(Parts, emExtend, 1);
    // Index 1 is the part name, not a brace, so the command must refuse before it asks anything.
    EXPECT_FALSE(Commands->Operation_System_AddGroupedBraces_Highlight());
    EXPECT_TRUE(Host->Calls.filter(QStringLiteral("grouped")).isEmpty());

    TBraceHost &H2 = Open(Parts, emExtend, 0);
    // Set through the returned reference, and before the command runs, since an empty text would
    // cancel the dialog.
    H2.GroupingText = QStringLiteral("2H1");
    EXPECT_TRUE(Commands->Operation_System_AddGroupedBraces_Highlight());
    EXPECT_EQ(H2.GroupingOpenedWithParts, 3);
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("ZhiKuoHao_Hide")));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("HuaKuoHao3")));
    // The command clears the highlight, so anything that is to follow on a brace has to highlight
    // it again.
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(SystemCommandsTest, SolidLinesFromTheHighlightedBraceAndTheirRemoval) {
    Open(Parts, emExtend, 0);
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool c) { return Commands->Operaiton_AddSolidlineToBarline_FromBrace_Highlight(true, c); }));
    EXPECT_EQ(Host->Text().count(QStringLiteral("{sl")), 1) << Host->Text().toStdString();
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    // Adding the line has cleared the highlight, and the removal also starts from one. The brace
    // still has attach index 0.
    TrecVek4Highlight Hl;
    Hl.InitializeToAttach(0);
    Host->PutHighlight(Hl);
    EXPECT_TRUE(Commands->Operation_System_RemoveSolidLinesAndRepeatDots_Highlight());
    EXPECT_EQ(Host->Text().count(QStringLiteral("{sl")), 0);
    // One step for adding the line and one for removing it.
    EXPECT_EQ(Host->UndoCount(), 2);
}
