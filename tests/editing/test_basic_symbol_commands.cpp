// Commands of barline styles, meters, markers, Returns, page breaks, texts, hidden rests, hide levels,
// layout-mode and line deletion, highlight moves and voltas, through the scripted host and the keys.

#include "EditCommandsTest.h"

namespace {
// Builds the complete document text around a voice body, header row in front and closing row break
// behind, so a comparison with Host->Text() covers the whole document: "1 2" becomes ".Voice\r1
// 2\r".
QString Voice(const char *AVoice) {
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) + QStringLiteral("\r");
}
} // namespace

// Adds nothing to its base; the separate fixture name only groups the tests. Host, Commands, Key
// and the selection helpers used below are inherited.
class BasicSymbolCommandsTest : public EditCommandsTest {};

// Asked only to calculate, none of these moves anything, and each foretells its real answer.
TEST_F(BasicSymbolCommandsTest, CalculationForetellsEveryCommand) {
    using TCommand = std::function<bool(TVek4EditCommands &, bool)>;
    // One command with the state it starts from. The lambda's flag is the command's only-calculate
    // argument, so the same entry can be asked first and run afterwards.
    struct TCase {
        const char *Name;
        TVek4EditMode Mode;
        int32_t First, Last; // the selection, or Last < 0: a caret right of First
        TCommand Command;
        // The answer after the helper has asked and run the command. False entries matter as much
        // as true ones: a refusal has to be foretold as well.
        bool bExpected;
    } Cases[] = {
        {"barline toggle", emStandard, 1, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertOrToggleBarline_Style(b); }, true},
        {"barline style", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertOrReplaceBarline_Caret(blsFinal, b); },
         true},
        {"meter", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) {
             return C.Operation_InsertSymbol_Meter(TrecVek4Meter::Create(3, 4), b);
         },
         true},
        {"marker", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertSymbol_AccompMarker(true, b); }, true},
        {"page break", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertPageBreak(false, b); }, true},
        {"line's Return", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_DeleteReturnOfCaretLine(b); }, true},
        {"hidden rest measure", emStandard, 2, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_InsertHidedRestMeasure_FromCaret(b); }, true},
        {"hide level", emStandard, 0, 1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_ChangeHideLevel_Selection(shlAll, b); }, true},
        {"hide toggle", emStandard, 0, 1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_ToggleHideLevel_Selection(b); }, true},
        {"hide level without a selection", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_ChangeHideLevel_Selection(shlAll, b); },
         false},
        {"delete lines", emStandard, 0, 1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_DeleteLines_Selection(b); }, true},
        {"layout delete of a note", emLayout, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_Delete_LayoutMode(false, b); }, false},
        {"layout delete of a Return", emLayout, 2, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_Delete_LayoutMode(false, b); }, true},
        {"select all", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) { return C.Operation_SelectAll(b); }, true},
        {"text", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) {
             // The index -1 names no existing symbol, so an added text takes its place from the
             // caret.
             return C.Operation_EditSymbol_Text(setAdd, -1, QStringLiteral("Fine"), b);
         },
         true},
        {"volta from the caret", emStandard, 4, -1,
         [](TVek4EditCommands &C, bool b) {
             // The caret stands right of symbol 4, the "3" of measure 1. That measure is opened by
             // the barline at symbol 2, which can carry the volta.
             return C.Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(true, b);
         },
         true},
        {"volta at measure 0", emStandard, 0, -1,
         [](TVek4EditCommands &C, bool b) {
             // The same call with the caret right of symbol 0. Measure 0 has no barline in front
             // of it to carry the volta, so the expected answer is false.
             return C.Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(true, b);
         },
         false},
    };
    // The commands really run after the calculation, so each case needs the voice opened afresh.
    // Symbols count from 0 across both rows: notes 0 and 1, barline 2, Return 3, notes 4 and 5,
    // barline 6, note 7, barline 8.
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Measures: "1 2 |", "$ 3 4 :|", "5 |]".
        OpenVoice(QStringLiteral("1 2 | $\r3 4 :| 5 |]"));
        Host->EditMode = C.Mode;
        // A negative Last is the table's mark for a caret. The two layout cases depend on its
        // place: right of 0 the next symbol is a note and the delete is refused, right of 2 it is
        // the Return at 3 and the delete succeeds.
        if (C.Last < 0)
            Host->PutCaret(C.First, true);
        else
            Select(C.First, C.Last);
        EXPECT_EQ(CheckOnlyCalcThenRun([&](bool b) { return C.Command(*Commands, b); }), C.bExpected);
    }
}

// The insertion commands close the group of notes entered whenever their planner ran, refused or not;
// a failed mode test, or a meter the caret could change instead, leaves the counter.
TEST_F(BasicSymbolCommandsTest, InsertionsResetTheNotesEnteredCount) {
    // A selection makes the planners of both insertions refuse while the mode is still right, so
    // the first half shows the counter going from 3 to 0 although nothing was inserted.
    OpenVoice(QStringLiteral("1 2 3"));
    Select(0, 1);
    Edit_SetNotesEnteredCount(3);
    EXPECT_FALSE(Commands->Operation_InsertSymbol_Meter(TrecVek4Meter::Create(3, 4)));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    // The refused meter has just cleared the counter. It must be set again, or the marker's check
    // would pass on the old zero.
    Edit_SetNotesEnteredCount(3);
    EXPECT_FALSE(Commands->Operation_InsertSymbol_AccompMarker(false));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    // In extend mode the commands stop at the mode test, before their planners. The counter is set
    // once and read after all three calls, so one reset among them would show.
    Host->EditMode = emExtend;
    Edit_SetNotesEnteredCount(3);
    EXPECT_FALSE(Commands->Operation_InsertSymbol_Meter(TrecVek4Meter::Create(3, 4)));
    EXPECT_FALSE(Commands->Operation_InsertSymbol_AccompMarker(false));
    EXPECT_FALSE(Commands->Operation_InsertOrToggleBarline_Style());
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 3);
    Host->EditMode = emStandard;
    Host->PutCaret(0, true);
    EXPECT_TRUE(Commands->Operation_InsertSymbol_Meter(TrecVek4Meter::Create(3, 4)));
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    // The meter brings a blank on each side and lands before the "2": "1 " plus " 3/4 " plus "2
    // 3".
    EXPECT_EQ(Host->Text(), Voice("1  3/4 2 3"));
    // Only the successful insertion made an undo step; the five refused calls before it left none.
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(BasicSymbolCommandsTest, KeysReachTheCommands) {
    // The keys build on each other in one document, so their order matters. The caret starts right
    // of the barline at symbol 2, which is the barline the first two keys step.
    OpenVoice(QStringLiteral("1 2 | 3 4 $"));
    Host->PutCaret(2, true);
    // Semicolon twice steps the barline left of the caret.
    EXPECT_TRUE(Key(VK_OEM_1));
    // The first press turned "|" into "|:", the second turns that into ":|". The caret has to stay
    // by the barline between them, or the second press would insert a new one.
    EXPECT_TRUE(Key(VK_OEM_1));
    EXPECT_EQ(Host->Text(), Voice("1 2 :| 3 4 $"));
    // Ctrl+3 writes the meter 3/4 at the caret, which is still right of the barline, so it opens
    // the second measure.
    EXPECT_TRUE(Key('3', TShiftState{ssCtrl}));
    EXPECT_EQ(Host->Text(), Voice("1 2 :|  3/4 3 4 $"));
    // The closing Return of this voice is a bare "$". The "$(" can therefore only come from the
    // new page break, whose Return carries options.
    EXPECT_TRUE(Key(VK_RETURN, TShiftState{ssCtrl}));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("$("))) << Host->Text().toStdString();
    EXPECT_TRUE(Key('A', TShiftState{ssCtrl}));
    EXPECT_EQ(Host->GetSelection(), Host->Model().GetSelectionForAll());
    // The earlier keys have already made undo steps, so the hide command is measured by the
    // difference and not by an absolute count.
    const int32_t Undo = Host->UndoCount();
    EXPECT_TRUE(Key('H', TShiftState{ssCtrl}));
    EXPECT_EQ(Host->UndoCount(), Undo + 1);
    EXPECT_TRUE(Host->Model().Basic_IsHided(0));
}

// F6 twice: the voltas "1." and "2." on the measures after the caret.
TEST_F(BasicSymbolCommandsTest, VoltasWithTheirNumbersAndTheirMessages) {
    // Symbols: notes 0 and 1, barline 2, notes 3 and 4, barline 5, notes 6 and 7, barline 8. A
    // volta is written on the barline that opens the caret's measure.
    OpenVoice(QStringLiteral("1 2 | 3 4 :| 5 6 |]"));
    Host->PutCaret(3, true);
    // Virtual key codes of the function keys are consecutive, so VK_F1 + 5 is F6. From the caret
    // at note 3 the mark goes to barline 2.
    EXPECT_TRUE(Key(VK_F1 + 5));
    EXPECT_EQ(Host->Text(), Voice("1 2 |[1. 3 4 :| 5 6 |]"));
    // Right of note 6 the opening barline is number 5. The volta there gets "2." because the one
    // before it holds "1.".
    Host->PutCaret(6, true);
    EXPECT_TRUE(Key(VK_F1 + 5));
    EXPECT_EQ(Host->Text(), Voice("1 2 |[1. 3 4 :|[2. 5 6 |]"));
    // Back in measure 0, which no barline opens, the command fails. Being called with true, it
    // also reports the failure through one prompt.
    Host->PutCaret(0, true);
    EXPECT_FALSE(Commands->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(true));
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_TRUE(Host->Prompts()[0].startsWith(
        QStringLiteral("?Message: 从光标处添加标准房子失败！原因可能是：\r\n(1)")));
    // A selection in the same measure fails too, but with a message of its own, so the ending of
    // the second prompt is compared.
    Select(0, 1);
    EXPECT_FALSE(Commands->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(true));
    ASSERT_EQ(Host->Prompts().size(), 2);
    EXPECT_TRUE(Host->Prompts()[1].endsWith(QStringLiteral("如有特殊需要，可使用特殊房子.")));
    // With false the same failure stays silent: the prompt count remains 2.
    EXPECT_FALSE(Commands->Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(false));
    EXPECT_EQ(Host->Prompts().size(), 2);
}

TEST_F(BasicSymbolCommandsTest, LayoutModeDeletesOnlyReturns) {
    // Symbols 2 and 5 are the Returns. The argument false takes the symbol right of the caret, so
    // the caret right of 0 meets a note and the text must stay as it was.
    OpenVoice(QStringLiteral("1 2 $\r3 4 $"));
    Host->EditMode = emLayout;
    Host->PutCaret(0, true);
    EXPECT_FALSE(Commands->Operation_Delete_LayoutMode(false));
    EXPECT_EQ(Host->Text(), Voice("1 2 $\r3 4 $"));
    ASSERT_EQ(Host->Prompts().size(), 1);
    EXPECT_EQ(
        Host->Prompts()[0],
        QStringLiteral(
            "?Message: "
            "排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键)."));
    // Right of symbol 1 the next symbol is the first Return. Deleting it joins the two lines,
    // which leaves a line count of 1.
    Host->PutCaret(1, true);
    EXPECT_TRUE(Commands->Operation_Delete_LayoutMode(false));
    EXPECT_EQ(Host->Model().Line_GetCount(), 1);
}

TEST_F(BasicSymbolCommandsTest, ReturnEditAndTextRemoval) {
    // Symbols: note 0, text 1, note 2, Return 3. Removing the Return through the edit command is
    // refused in the four modes tried.
    OpenVoice(QStringLiteral("1 \"Fine\" 2 $"));
    TrecVek4SymbolReturn Return;
    for (TVek4EditMode Mode : {emStandard, emExtend, emPage, emLayout}) {
        Host->EditMode = Mode;
        EXPECT_FALSE(Commands->Operation_EditSymbol_Return(setRemove, 3, Return));
    }
    Host->EditMode = emStandard;
    Host->PutCaret(0, true);
    // The index -1 leaves the place to the caret, right of note 0. The new Return becomes symbol 1
    // and pushes the text from 1 to 2.
    ASSERT_TRUE(Commands->Operation_EditSymbol_Return(setAdd, -1, Return));
    // The caret starts the new line.
    EXPECT_EQ(Host->GetSelection(), [] {
        // Left of symbol 2, the text that now opens the second line.
        TrecVek4Selection S;
        S.InitializeToEmpty(2, false);
        return S;
    }());
    // The text the dialog asked about goes, wherever the caret is; a caret behind it stays by its symbol.
    Host->PutCaret(3, true);
    // The text is named by its index 2 while the caret stands at note 3. Its removal takes the
    // voice from five symbols to four and slides that note to 2, and the caret's edit position
    // follows.
    ASSERT_TRUE(Commands->Operation_EditSymbol_Text(setRemove, 2, QString()));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("Fine")));
    EXPECT_EQ(Host->Model().Basic_GetCount(), 4);
    EXPECT_EQ(Host->GetSelection().GetCaretEditPos(), 2);
    EXPECT_TRUE(Host->Model().Basic_IsNote(2));
}

TEST_F(BasicSymbolCommandsTest, HighlightMovesToTheNextNote) {
    // The barline at 1 is skipped, so the highlight goes from note 0 to note 2. With no note
    // behind it the next move still answers true but empties the highlight, and neither move is an
    // undo step.
    OpenVoice(QStringLiteral("1 | 2 $"));
    Host->EditMode = emExtend;
    TrecVek4Highlight H;
    H.InitializeToBasic(0);
    Host->PutHighlight(H);
    EXPECT_TRUE(Commands->Operation_SetHighlightToNextNote());
    EXPECT_EQ(Host->GetHighlight().BasicIndex, 2);
    EXPECT_TRUE(Commands->Operation_SetHighlightToNextNote());
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(BasicSymbolCommandsTest, RestMeasureDialogChoosesTheCommand) {
    // Choice is the dialog's answer, with -1 for cancel. Choice 0 writes at the caret, 1 and 3
    // before the line's closing Return with one and two measures, and 5 at the start of the line.
    // Each measure gets two rests, as the 2/4 meter asks. With choice 0 the new barlines carry no
    // hide options; with the others they do.
    struct TCase {
        int32_t Choice;
        const char *After;
    } Cases[] = {
        {-1, "2/4 1 2 | 3 4 $\r1 2 $"},
        {0, "2/4 1 2 | 3 4 $\r1  |  0{C:0,None}  0{C:0,None}  | 2 $"},
        {1, "2/4 1 2 | 3 4 $\r1 2  |{C:0,None}  0{C:0,None}  0{C:0,None}  |{C:0,None} $"},
        {3, "2/4 1 2 | 3 4 $\r1 2  |{C:0,None}  0{C:0,None}  0{C:0,None}  |{C:0,None}  0{C:0,None}  "
            "0{C:0,None}  |{C:0,None} $"},
        {5, "2/4 1 2 | 3 4 $\r 0{C:0,None}  0{C:0,None}  |{C:0,None} 1 2 $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Choice);
        OpenVoice(QStringLiteral("2/4 1 2 | 3 4 $\r1 2 $"));
        // Symbol 7 is the first note of the second row, so the start of the line, the caret and
        // the end of the line are three different places to insert.
        Host->PutCaret(7, true);
        Host->RestMeasuresChoice = C.Choice;
        EXPECT_EQ(Commands->Operation_InsertRestMeasures_WithDialog(), C.Choice >= 0);
        EXPECT_EQ(Host->Text(), Voice(C.After));
    }
    // The last pass left the choice at 5, not at cancel, so this refusal comes from the selection,
    // as the message confirms.
    Select(0, 1);
    EXPECT_FALSE(Commands->Operation_InsertRestMeasures_WithDialog());
    EXPECT_EQ(Host->Prompts().last(), QStringLiteral("?Message: 此操作不能有选区."));
}

TEST_F(BasicSymbolCommandsTest, HideLevelDialogOpensWithTheSelectionsLevel) {
    // The selection covers the two notes and not the barline at 2, which has to remain visible.
    OpenVoice(QStringLiteral("1 2 | 3 $"));
    Select(0, 1);
    Host->HideLevelChoice = shlAll;
    EXPECT_TRUE(Commands->Operation_EditHideLevel_Selection_WithDialog());
    EXPECT_TRUE(Host->Model().Basic_IsHided(0));
    EXPECT_TRUE(Host->Model().Basic_IsHided(1));
    EXPECT_FALSE(Host->Model().Basic_IsHided(2));
    Select(0, 1);
    // Here -1 cancels the dialog, so the command answers false. The dialog was still opened, and
    // its prompt shows the level the first half gave these notes.
    Host->HideLevelChoice = -1;
    EXPECT_FALSE(Commands->Operation_EditHideLevel_Selection_WithDialog());
    EXPECT_EQ(Host->Prompts().last(), QStringLiteral("?Dialog: hide level %1").arg(int(shlAll)));
}

// The preview shows what stands left of the new text on its line; at a line start nothing.
TEST_F(BasicSymbolCommandsTest, TextDialogPreviewAndInsertion) {
    OpenVoice(QStringLiteral("1 2 $\r3 4 $"));
    // Left of symbol 3 is the start of the second line, although the Return stands directly before
    // it in the text. The preview must not reach back across that Return.
    Host->PutCaret(3, false);
    Host->TextDialogText = QStringLiteral("Fine");
    EXPECT_TRUE(Commands->Operation_InsertText_WithDialog());
    EXPECT_TRUE(Host->TextDialogOpenedWith.ForPreview_ABCText_Left.isEmpty());
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("\"Fine\"")));
    // Six symbols before, seven now: the text counts as one.
    EXPECT_EQ(Host->Model().Basic_GetCount(), 7);
    Host->PutCaret(0, true);
    EXPECT_TRUE(Commands->Operation_InsertText_WithDialog());
    EXPECT_EQ(Host->TextDialogOpenedWith.ForPreview_ABCText_Left.trimmed(), QStringLiteral("1"));
    // With a note standing left of the insertion, the preview's left position has to lie beyond
    // the reference point of the first symbol.
    EXPECT_GT(Host->TextDialogOpenedWith.ForPreview_X_Left,
              Host->TextDialogOpenedWith.ForPreview_FirstSymbolRefPt.x());
    // Cancelled: nothing changes.
    Host->TextDialogText.clear();
    // The text so far is kept for the comparison because the two successful insertions have
    // already changed the document.
    const QString Before = Host->Text();
    EXPECT_FALSE(Commands->Operation_InsertText_WithDialog());
    EXPECT_EQ(Host->Text(), Before);
}

// Change and removal by mode: the double-clicked symbol in standard mode, the highlighted one in extend
// mode (the highlight then cleared), nothing in page mode.
TEST_F(BasicSymbolCommandsTest, EditTypeDispatchOfBarlinesAndMeters) {
    // Symbols: meter 0, note 1, barline 2, note 3, Return 4. In standard mode a change by index
    // succeeds, while a removal by index is refused.
    OpenVoice(QStringLiteral("3/4 1 | 2 $"));
    TrecVek4SymbolBarline Final;
    Final.Initialize(blsFinal);
    TrecVek4SymbolMeter SixEight;
    SixEight.Initialize(TrecVek4Meter::Create(6, 8), 1.0f);
    EXPECT_FALSE(Commands->Operation_EditSymbol_Barline(setRemove, 2, 0, Final));
    EXPECT_TRUE(Commands->Operation_EditSymbol_Barline(setChange, 2, 1 << seetbBarlineStyle, Final));
    EXPECT_EQ(Host->Text(), Voice("3/4 1 |] 2 $"));
    EXPECT_FALSE(Commands->Operation_EditSymbol_Meter(setRemove, 0, SixEight));
    EXPECT_TRUE(Commands->Operation_EditSymbol_Meter(setChange, 0, SixEight));
    EXPECT_EQ(Host->Text(), Voice("6/8 1 |] 2 $"));

    Host->EditMode = emPage;
    EXPECT_FALSE(Commands->Operation_EditSymbol_Barline(setChange, 2, 0, Final));
    Host->EditMode = emExtend;
    // In extend mode the commands get the index -1, so the highlight alone names the barline and
    // then the meter.
    TrecVek4Highlight H;
    H.InitializeToBasic(2);
    Host->PutHighlight(H);
    EXPECT_TRUE(Commands->Operation_EditSymbol_Barline(setRemove, -1, 0, Final));
    EXPECT_EQ(Host->Text(), Voice("6/8 1  2 $"));
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    // The barline's removal cleared the highlight, so it must be put on the meter again. The
    // meter's index is still 0 because the barline stood behind it.
    H.InitializeToBasic(0);
    Host->PutHighlight(H);
    EXPECT_TRUE(Commands->Operation_EditSymbol_Meter(setRemove, -1, SixEight));
    EXPECT_EQ(Host->Text(), Voice(" 1  2 $"));
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    // Two changes and two removals make four steps; the three refused calls add none.
    EXPECT_EQ(Host->UndoCount(), 4);
}
