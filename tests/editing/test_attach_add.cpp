// Adding attachments: the planners of ready-made items (an extension sign in place of a hidden symbol,
// general and vertical lines, an arpeggio's wave line) and the add commands with and without their
// dialogs. A new item is highlighted in extend mode; in standard mode the caret stays. Asked only to
// calculate inside the host's silent scope, every add command changes nothing and foretells its answer.

#include "AttachTexts.h"
#include "EditCommandsTest.h"

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachAddPlanners.h"

#include <cmath>
#include <limits>

namespace {
// The ".Attachments" lines the plan added to the text (those not in the score before).
QStringList NewLines(const QString &ABefore, const QString &AAfter) {
    // Comparison is by whole line, so a line the command merely changed counts as new too, while
    // an added line equal to an old one is missed. Results keep the order of AAfter, which lets
    // callers index them: a changed voice line comes before the added attachment.
    const QStringList Old = ABefore.split(u'\r');
    QStringList R;
    for (const QString &L : AAfter.split(u'\r'))
        if (!L.isEmpty() && !Old.contains(L)) R << L;
    return R;
}
// A sign's character at offset (0, -1) and scale 1 x 1.
TVek4CommandArgs SignArgs(char16_t AUnicode) {
    // CommandArgs_IF is given the character and the offset only, so the two scale factors are
    // filled in afterwards in F[2] and F[3].
    TVek4CommandArgs A = CommandArgs_IF(AUnicode, QPointF(0, -1));
    A.F[2] = A.F[3] = 1;
    return A;
}
} // namespace

// Fixture whose cases all start from the score in AttachTexts_Score(). AddedLine() measures
// against that untouched text, so a case must call OpenScore() first, and again before the next
// independent step; otherwise earlier additions are counted as well.
class AttachAddTest : public EditCommandsTest {
protected:
    // The mode is set after Open, as are the dialog answers in the tests below: opening puts the
    // host back to its starting state, with no undo steps, no recorded calls and no confirmed
    // editors.
    void OpenScore(TVek4EditMode AMode = emStandard) {
        Open(AttachTexts_Score());
        Host->EditMode = AMode;
    }
    // The index counts barlines along with notes, from 0. In this score 0 and 1 are the notes of
    // the first measure, 2 is its barline, and 3 and 4 are the notes of the second measure.
    void HighlightBasic(int32_t ABasicIndex) {
        TrecVek4Highlight H;
        H.InitializeToBasic(ABasicIndex);
        Host->PutHighlight(H);
    }
    // The one line the last command added; empty when it added none or more.
    QString AddedLine() const {
        // Works only for commands that leave the voice text alone. When a note is hidden as well,
        // its line changes too, NewLines returns two lines and this gives an empty string; such
        // tests call NewLines themselves.
        const QStringList L = NewLines(AttachTexts_Score(), Host->Text());
        return L.size() == 1 ? L.first() : QString();
    }
    // The lambda serves both passes: CanRun when only calculating, Run for the real thing, with
    // the same id and arguments. A test calls Table->Run directly when it wants one real run
    // alone, for example to cancel a dialog.
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) {
            return bOnlyCalc ? Table->CanRun(QLatin1String(AId), AArgs)
                             : Table->Run(QLatin1String(AId), AArgs);
        });
    }
};

// ---------------------------------------------------------------------------------------------------
// Planners

TEST_F(AttachAddTest, HideAndAddHidesTheHostAndAddsTheSignOrDoesNothing) {
    // Symbol 1 is the second note of the first measure, so the sign must be anchored at "@1,2".
    OpenScore();
    TVek4ABCTextReplaceItems Items;
    ASSERT_TRUE(CanHideAndAddExtendSymbol(Host->Model(), 1, Items, 0xF20B, 0, -1, 1, 1,
                                          TVek4AttachmentsOcupyTypes()));
    // Two replacements make the plan: one hides the symbol in the voice text, the other adds the
    // sign to the attachments. They go to ReplaceText together.
    ASSERT_EQ(Items.size(), 2u);
    Host->ReplaceText(Items);
    Host->Redraw(false);
    // Two lines are expected because hiding rewrites the voice line. It stands before the
    // attachments, so the added sign is Lines[1].
    const QStringList Lines = NewLines(AttachTexts_Score(), Host->Text());
    ASSERT_EQ(Lines.size(), 2) << Lines.join(u'\n').toStdString();
    EXPECT_TRUE(Lines[1].startsWith(QStringLiteral("Extend@1,2(0.00,-1.00) = "))) << Lines[1].toStdString();
    // A note gets the level shlDurationExclude, whereas the barline further down gets shlAll; the
    // planner picks the level by the kind of symbol.
    EXPECT_EQ(Host->Model().Basic_GetSymbol(1)->GetHideLevel(), shlDurationExclude);

    // A barline is hidden whole; no symbol, no plan.
    OpenScore();
    ASSERT_TRUE(
        CanHideAndAddExtendSymbol(Host->Model(), 2, Items, 0xF062, 0, 0, 1, 1, TVek4AttachmentsOcupyTypes()));
    Host->ReplaceText(Items);
    Host->Redraw(false);
    // The host is the barline after the first measure. Index 99, tried next, lies past the end of
    // the score, and the planner answers false instead of reaching for a symbol.
    EXPECT_EQ(Host->Model().Basic_GetSymbol(2)->GetHideLevel(), shlAll);
    EXPECT_FALSE(CanHideAndAddExtendSymbol(Host->Model(), 99, Items, 0xF062, 0, 0, 1, 1,
                                           TVek4AttachmentsOcupyTypes()));
}

TEST_F(AttachAddTest, LinesAreWrittenAsTextCodes) {
    OpenScore();
    TrecVek4ABCTextReplaceItem Item;
    // Symbol 3 is the first note of the second measure, hence the anchor "@2,1". The offset 0.5,
    // -2 is written with two decimals and the length 12.5 with one.
    ASSERT_TRUE(GeneralLineSymbol_CanAdd_BasicIndex(
        Host->Model(), 3, gltDashedLine, 12.5f, QStringLiteral("rit."), fztpLeft, true, 30, 0.5f, -2, Item));
    Host->ReplaceText(Item);
    Host->Redraw(false);
    const QString Line = AddedLine();
    // In the braces, 1 stands for gltDashedLine, then come the length, the text, 1 for fztpLeft
    // and True for the flag. The 30 passed in is written after this prefix, so this check does not
    // cover it.
    EXPECT_TRUE(
        Line.startsWith(QStringLiteral("Text@2,1(0.50,-2.00) = AttachText1, {glh:1,12.5,rit.,1,True}")))
        << Line.toStdString();
    // The written code is read back through the model to show that writer and parser agree. The
    // variables below have no starting values; they may be read only once the parser has answered
    // true, which the ASSERT ensures.
    const int32_t A = Host->Model().Attach_GetLastAttachments();
    TVek4GeneralLineType Type;
    bool bVert;
    float Length;
    QString Text;
    TVek4FangZiTextPos Pos;
    bool bDown;
    ASSERT_TRUE(Host->Model().Attach_IsAttachText_GeneralLine(A, Type, bVert, Length, Text, Pos, bDown));
    EXPECT_EQ(Type, gltDashedLine);
    EXPECT_FLOAT_EQ(Length, 12.5f);

    OpenScore();
    // A barline as host is written with "R" and no note number: symbol 2 closes the first measure
    // and becomes "@1R". The length 8 comes out as "8.0".
    ASSERT_TRUE(CanAddVerLline(Host->Model(), 2, QPointF(-0.25, -1), 8, Item));
    Host->ReplaceText(Item);
    Host->Redraw(false);
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Text@1R(-0.25,-1.00) = AttachText1, {slv:8.0}")))
        << AddedLine().toStdString();

    // Numbers that are no numbers, kinds outside their lists, a missing host: refused.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    OpenScore();
    TVek4SimpleBuffer &M = Host->Model();
    // Each refused call below spoils one argument and keeps the others ordinary, so the refusal
    // can be traced to it: a NaN length, an infinite offset, kind 99, symbol 42 and a NaN x.
    EXPECT_FALSE(
        GeneralLineSymbol_CanAdd_BasicIndex(M, 3, gltSolidLine, NaN, {}, fztpMiddle, false, 0, 0, 0, Item));
    EXPECT_FALSE(GeneralLineSymbol_CanAdd_BasicIndex(M, 3, gltSolidLine, 10, {}, fztpMiddle, false, 0,
                                                     INFINITY, 0, Item));
    EXPECT_FALSE(GeneralLineSymbol_CanAdd_BasicIndex(M, 3, TVek4GeneralLineType(99), 10, {}, fztpMiddle,
                                                     false, 0, 0, 0, Item));
    EXPECT_FALSE(
        GeneralLineSymbol_CanAdd_BasicIndex(M, 42, gltSolidLine, 10, {}, fztpMiddle, false, 0, 0, 0, Item));
    EXPECT_FALSE(CanAddVerLline(M, 3, QPointF(NaN, 0), 8, Item));
    // Item still held the valid vertical line planned earlier in this test. That it is invalid now
    // shows a refused planner clears its output, so a caller cannot apply a stale plan by mistake.
    EXPECT_TRUE(Item.IsInvalid());
}

TEST_F(AttachAddTest, VerticalWavelineStandsLeftOfANoteOnly) {
    OpenScore(emExtend);
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight H;
    // The planner takes its host from the highlight and not from an index, so each attempt sets
    // the highlight first.
    HighlightBasic(2);
    EXPECT_FALSE(CanAddVertWaveline_Highlight(Host->Model(), Item, H)); // a barline
    HighlightBasic(3);
    ASSERT_TRUE(CanAddVertWaveline_Highlight(Host->Model(), Item, H));
    // H is where the highlight will go once the line exists. It is compared before the text is
    // replaced, while the model still foretells the place of this very attachment.
    EXPECT_EQ(H, Host->Model().GetNewHighlightForAddAttachments());
    // Bounds and digit size are copied before ReplaceText, since the planner worked from this
    // layout. Note is not used again after the text changes.
    TVek4Symbol *Note = Host->Model().Basic_GetSymbol(3);
    const QRectF B = Note->Bounds();
    const QSizeF D = Note->DigitSize();
    Host->ReplaceText(Item);
    Host->Redraw(false);
    // Offsets count in digit sizes: x lies half a digit left of the note's left edge, y is half
    // its top, and the length is its full height. With a left edge of -5, a top of -12 and a digit
    // of 10 by 12, that gives x = -0.5 - 0.5 = -1.00 and y = -6 / 12 = -0.50. The gap between the
    // two commas is the empty text.
    const QString Expected = QStringLiteral("Text@2,1(%1,%2) = AttachText1, {glh:3,%3,,2,False}")
                                 .arg(B.x() / D.width() - 0.5, 0, 'f', 2)
                                 .arg(B.y() * 0.5 / D.height(), 0, 'f', 2)
                                 .arg(B.height(), 0, 'f', 1);
    EXPECT_TRUE(AddedLine().startsWith(Expected)) << AddedLine().toStdString() << "\n"
                                                  << Expected.toStdString();
    // Turned upwards.
    EXPECT_TRUE(AddedLine().contains(QStringLiteral("-90"))) << AddedLine().toStdString();
}

// ---------------------------------------------------------------------------------------------------
// Commands

TEST_F(AttachAddTest, KeysAddABreathMarkAndAnAttachedArcAtTheCaret) {
    OpenScore();
    // With true as second argument the caret stands right of the symbol, and the symbol to its
    // left becomes the host: 1 gives "@1,2".
    Host->PutCaret(1, true);
    const TrecVek4Selection Caret = Host->GetSelection();
    EXPECT_TRUE(Key('V', TShiftState{ssShift}));
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Often@1,2("))) << AddedLine().toStdString();
    // Standard mode must leave both caret and highlight as they were; the addition is a single
    // undo step.
    EXPECT_EQ(Host->GetSelection(), Caret);
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());
    EXPECT_EQ(Host->UndoCount(), 1);

    OpenScore();
    Host->PutCaret(3, true);
    // VK_F1 + 3 is F4. With Alt it adds the arc in its "Left" form.
    EXPECT_TRUE(Key(uint16_t(VK_F1 + 3), TShiftState{ssAlt}));
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Arc@2,1("))) << AddedLine().toStdString();
    EXPECT_TRUE(AddedLine().contains(QStringLiteral("Left"))) << AddedLine().toStdString();

    // An attached arc needs a note: not at a barline.
    OpenScore();
    Host->PutCaret(2, true);
    // The key may be taken or ignored at a barline; this fails only if it is taken and the text
    // changes. The next line then demands the unchanged text in either case.
    EXPECT_FALSE(Key(uint16_t(VK_F1 + 3), TShiftState{ssAlt}) && Host->Text() != AttachTexts_Score());
    EXPECT_EQ(Host->Text(), AttachTexts_Score());
}

TEST_F(AttachAddTest, HairpinIsHighlightedInExtendModeAndTheCaretStaysInStandardMode) {
    OpenScore(emExtend);
    // Stands for pressing OK in the attachment editor. It has to be set again after each
    // OpenScore, and the cancelled case at the end simply leaves it unset.
    Host->bConfirmAttachEditors = true;
    HighlightBasic(3);
    // The forecast is taken before the command runs, because afterwards the model would foretell
    // the place of the next attachment.
    const TrecVek4Highlight Expected = Host->Model().GetNewHighlightForAddAttachments();
    EXPECT_TRUE(Run("Operation_AddAttachDynamic_CaretOrHighlight_WithDialog"));
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Dynamic@2,1("))) << AddedLine().toStdString();
    EXPECT_EQ(Host->GetHighlight(), Expected);
    // The editor is handed the host symbol, here 3, so the user edits an item already tied to its
    // note.
    EXPECT_EQ(Host->AttachEditorOpenedWith.AttachTo, 3);
    EXPECT_TRUE(Host->Model().Attach_IsAttachDynamic(Expected.AttachIndex));

    OpenScore();
    Host->bConfirmAttachEditors = true;
    Host->PutCaret(3, true);
    const TrecVek4Selection Caret = Host->GetSelection();
    EXPECT_TRUE(Run("Operation_AddAttachDynamic_CaretOrHighlight_WithDialog"));
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Dynamic@2,1("))) << AddedLine().toStdString();
    EXPECT_EQ(Host->GetSelection(), Caret);
    EXPECT_TRUE(Host->GetHighlight().IsEmpty());

    // With a selection in standard mode: the message, and no editor opens.
    OpenScore();
    Host->bConfirmAttachEditors = true;
    Select(0, 1);
    // Run through the table once, without the calculation pass, so that the calls counted below
    // come from this one real run.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_AddAttachDynamic_CaretOrHighlight_WithDialog")));
    EXPECT_EQ(Host->Calls.filter(QStringLiteral("?Dialog")).size(), 0);
    // The message says that the command works on the note left of the caret and so allows no
    // selection. It must appear exactly once.
    EXPECT_EQ(
        Host->Calls.filter(QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在.")).size(), 1)
        << Host->Calls.join(u'\n').toStdString();
    EXPECT_EQ(Host->Text(), AttachTexts_Score());

    // Cancelled: nothing changes.
    OpenScore(emExtend);
    HighlightBasic(3);
    // No editor is confirmed after this OpenScore, so the dialog counts as cancelled. Neither text
    // nor undo list may show a trace of it.
    EXPECT_FALSE(Table->Run(QStringLiteral("Operation_AddAttachDynamic_CaretOrHighlight_WithDialog")));
    EXPECT_EQ(Host->Text(), AttachTexts_Score());
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(AttachAddTest, SelectionFormsSpanTheSelection) {
    OpenScore();
    Select(0, 1);
    // The hairpin is as long as the distance between the positions of the first and last selected
    // symbols, not up to the right edge of the last one.
    const float Width = float(Host->Model().Basic_GetSymbol(1)->GetPos().x() -
                              Host->Model().Basic_GetSymbol(0)->GetPos().x());
    // Without a real distance the length check below would prove nothing.
    ASSERT_GT(Width, 0);
    const TrecVek4Selection Selection = Host->GetSelection();
    EXPECT_TRUE(Run("Operation_AddAttachDynamic_Selection", CommandArgs_B(true)));
    const int32_t A = Host->Model().Attach_GetLastAttachments();
    const TrecVek4SectionItem_Attachments *Item = Host->Model().Attachments_GetPtr_FromAttachIndex(A);
    // The pointer is tested before the kind, so a missing item ends the test here and is not
    // dereferenced below.
    ASSERT_TRUE(Item && Item->IsAttachDynamic());
    EXPECT_NEAR(Item->ADynamic.Length, Width, 0.01);
    // The true passed in CommandArgs_B arrives as bJianRuo. The host is the first selected symbol,
    // 0.
    EXPECT_TRUE(Item->ADynamic.bJianRuo);
    EXPECT_EQ(Host->Model().Attach_GetBasicIndex(A), 0);
    EXPECT_EQ(Host->GetSelection(), Selection);

    // Across lines: refused.
    Open(QStringLiteral(".Voice\r1 2 $\r3 4\r"));
    // Confirms the layout the next step relies on: symbols 0 and 1 on the first line, the line end
    // at 2, and 3 and 4 on the second line. Selecting 0 to 3 thus crosses the line end.
    ASSERT_EQ(Kinds(), QStringLiteral("NNRNN"));
    Select(0, 3);
    EXPECT_FALSE(Run("Operation_AddAttachArc_Selection", CommandArgs_I(lscsFull)));
}

// Shift+F6 and Alt+F6: attached voltas numbered on from the last one at or before the caret.
TEST_F(AttachAddTest, AttachedVoltasAreNumberedOn) {
    OpenScore();
    Host->PutCaret(1, true);
    EXPECT_TRUE(Key(uint16_t(VK_F1 + 5), TShiftState{ssShift}));
    // The score is not reopened here, because the second volta must find the first one before the
    // caret to go on from "1." to "2.".
    Host->PutCaret(4, true);
    EXPECT_TRUE(Key(uint16_t(VK_F1 + 5), TShiftState{ssAlt}));
    const QStringList Lines = NewLines(AttachTexts_Score(), Host->Text());
    ASSERT_EQ(Lines.size(), 2) << Lines.join(u'\n').toStdString();
    EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("FangZi@1,2("))) << Lines[0].toStdString();
    EXPECT_TRUE(Lines[0].contains(QStringLiteral(", 1.,"))) << Lines[0].toStdString();
    EXPECT_TRUE(Lines[1].startsWith(QStringLiteral("FangZi@2,2("))) << Lines[1].toStdString();
    // VK_F1 + 5 is F6 in both calls; the Alt form is the one that writes "Left".
    EXPECT_TRUE(Lines[1].contains(QStringLiteral("Left"))) << Lines[1].toStdString();
    EXPECT_TRUE(Lines[1].contains(QStringLiteral(", 2.,"))) << Lines[1].toStdString();
    EXPECT_EQ(Host->UndoCount(), 2);
}

TEST_F(AttachAddTest, PickersAndSetupDialogsAddTheirText) {
    // Ctrl+F: the special-text picker on its page 5; what it returns is added as score text.
    OpenScore();
    Host->PutCaret(3, true);
    Host->PickerAnswer = QStringLiteral("{J=88}");
    EXPECT_TRUE(Key('F', TShiftState{ssCtrl}));
    EXPECT_EQ(Host->PickerOpenedOnPage, 5);
    // The picker's answer must arrive unchanged in the text, anchored to the symbol left of the
    // caret.
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Text@2,1("))) << AddedLine().toStdString();
    EXPECT_TRUE(AddedLine().contains(QStringLiteral("{J=88}"))) << AddedLine().toStdString();

    // Ctrl+J: the tempo and expression.
    OpenScore();
    Host->PutCaret(3, true);
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression Tempo;
    Tempo.sTempo = QStringLiteral("96");
    Tempo.sExpression = QStringLiteral("稍快");
    Host->ExpressionAnswer = Tempo;
    EXPECT_TRUE(Key('J', TShiftState{ssCtrl}));
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("?Dialog: expression 1")));
    // Tempo and expression are joined into one text: the tempo inside braces after "J=", two
    // spaces, then the expression.
    EXPECT_TRUE(AddedLine().contains(QStringLiteral("{J=96}  稍快"))) << AddedLine().toStdString();

    // A key change moves from a barline to the next note.
    OpenScore();
    // The caret stands right of barline 2, yet the line must be anchored at "@2,1", which is
    // symbol 3.
    Host->PutCaret(2, true);
    TrecVek4FormInfo_AddKeyChange KeyChange;
    // Key number 10 is written as "{1=G}" with the word for a change in front.
    KeyChange.NewKey = 10;
    Host->KeyChangeAnswer = KeyChange;
    EXPECT_TRUE(Run("Operation_AddKeyChange_CaretOrHighlight_WithDialog"));
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Text@2,1("))) << AddedLine().toStdString();
    EXPECT_TRUE(AddedLine().contains(QStringLiteral("转 {1=G}"))) << AddedLine().toStdString();

    // The extension-sign picker: its first character.
    OpenScore(emExtend);
    HighlightBasic(0);
    Host->PickerAnswer = QString(QChar(0xF20D));
    EXPECT_TRUE(Run("Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple", CommandArgs_I(8)));
    EXPECT_TRUE(AddedLine().startsWith(QStringLiteral("Extend@1,1("))) << AddedLine().toStdString();
    // In extend mode the new sign, which is the last attachment, takes over the highlight from its
    // host.
    EXPECT_EQ(Host->GetHighlight().AttachIndex, Host->Model().Attach_GetLastAttachments());

    // A general line over two notes opens as wide as they are.
    OpenScore();
    Select(0, 1);
    Host->GeneralLineAnswer = TrecVek4FormInfo_AddGeneralLineSymbol();
    EXPECT_TRUE(Run("Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog"));
    // The length offered on opening is checked apart from the added line, since the line is built
    // from the answer. The default answer gives kind 0, hence "{glh:0,".
    EXPECT_NEAR(Host->GeneralLineOpenedWithLength,
                Host->Model().Basic_GetSymbol(1)->GetPos().x() -
                    Host->Model().Basic_GetSymbol(0)->GetPos().x(),
                0.01);
    EXPECT_TRUE(AddedLine().contains(QStringLiteral("{glh:0,"))) << AddedLine().toStdString();
}

TEST_F(AttachAddTest, GuZhengChoicesHideTheNoteAndAddTheirSignButAnswerFalse) {
    const struct {
        int32_t Choice;
        const char16_t Sign;
    } Cases[] = {{2, 0xF20B}, {3, 0xF20D}, {4, 0xF062}, {5, 0xF063}};
    for (const auto &C : Cases) {
        // Reopened for every choice, because the previous round has hidden the note and added a
        // sign.
        OpenScore(emExtend);
        HighlightBasic(3);
        Host->GuZhengChoice = C.Choice;
        // The command answers false even when it has changed the score, so success is read from
        // the model. For the same reason it has no row in the table of the next test, where answer
        // and change must agree.
        EXPECT_FALSE(Commands->Operation_AddGuZhengSymbol_Highlight_WithDialog());
        const int32_t A = Host->Model().Attach_GetLastAttachments();
        const TrecVek4SectionItem_Attachments *Item = Host->Model().Attachments_GetPtr_FromAttachIndex(A);
        ASSERT_TRUE(Item && Item->IsExtend()) << C.Choice;
        char16_t Sign = 0;
        EXPECT_TRUE(Item->Extend.IsSingleChar(Sign));
        EXPECT_EQ(Sign, C.Sign);
        // All four signs sit at offset (0, -1) and hide the note with the same level; only the
        // character differs.
        EXPECT_EQ(Item->Header.OffsetCoef, QPointF(0, -1));
        EXPECT_EQ(Host->Model().Basic_GetSymbol(3)->GetHideLevel(), shlDurationExclude);
    }
    // Not a note: the message, no dialog.
    OpenScore(emExtend);
    HighlightBasic(2);
    EXPECT_FALSE(Commands->Operation_AddGuZhengSymbol_Highlight_WithDialog());
    EXPECT_EQ(Host->Calls.filter(QStringLiteral("?Dialog")).size(), 0);
}

TEST_F(AttachAddTest, CalculationForetellsEveryAddCommand) {
    // The rows with false cover the refusals: a host that does not fit, such as barline 2 for the
    // wave line, the wrong edit mode, and numbers outside their lists, such as arc form 7 or sign
    // 200.
    const struct {
        const char *Id;
        TVek4EditMode Mode;
        int32_t First, Last; // a selection, or Last < 0: a caret right of First (extend mode: highlighted)
        TVek4CommandArgs Args;
        // Serves twice: as the command's answer and as whether the text changes. A command that
        // changes text and answers false, or the reverse, fails.
        bool bExpected;
    } Cases[] = {
        {"Operation_AddAttachArc_CaretOrHighlight_WithDialog", emStandard, 3, -1, {}, true},
        {"Operation_AddAttachFangZi_CaretOrHighlight_WithDialog", emExtend, 3, -1, {}, true},
        {"Operation_AddAttachOften_CaretOrHighlight_WithDialog", emStandard, 2, -1, {}, true},
        {"Operation_AddAttachText_CaretOrHighlight_WithDialog", emStandard, 3, -1, {}, true},
        {"Operation_AddAttachExtend_CaretOrHighlight_WithDialog", emExtend, 3, -1, {}, true},
        {"Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple", emStandard, 3, -1, CommandArgs_I(0),
         true},
        {"Operation_AddTempoChange_CaretOrHighlight_WithDialog", emExtend, 6, -1, {}, true},
        {"Operation_AddKeyChange_CaretOrHighlight_WithDialog", emStandard, 7, -1, {}, false},
        {"Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog", emStandard, 3, 4, {}, true},
        {"Operation_HideAndAddAttachText_Highlight_WithDialog", emExtend, 3, -1, {}, true},
        {"Operation_HideAndAddExtendSymbol_Highlight_WithDialog", emExtend, 3, -1, {}, true},
        {"Operation_HideAndAddExtendSymbol_Highlight", emExtend, 1, -1, SignArgs(0xF062), true},
        {"Operation_AddVertWaveline_Highlight", emExtend, 3, -1, {}, true},
        {"Operation_AddVertWaveline_Highlight", emExtend, 2, -1, {}, false},
        {"Operation_AddVertLine_Highlight", emExtend, 2, -1, {}, true},
        {"Operation_AddHorzWaveline_Highlight", emExtend, 4, -1, {}, true},
        {"Operation_AddAttachArc_CaretOrSelection", emStandard, 0, 1, CommandArgs_I(lscsRight), true},
        {"Operation_AddAttachArc_Highlight", emExtend, 0, -1, CommandArgs_I(lscsFull), true},
        {"Operation_AddAttachArc_Highlight", emStandard, 0, -1, CommandArgs_I(lscsFull), false},
        {"Operation_AddAttachArc_Highlight", emExtend, 0, -1, CommandArgs_I(7), false},
        {"Operation_AddAttachDynamic_Highlight", emExtend, 4, -1, CommandArgs_B(false), true},
        {"Operation_AddAttachFangZi_Highlight", emExtend, 4, -1, CommandArgs_I(afztDashedLine, lscsFull),
         true},
        {"Operation_AddAttachFangZi_Selection", emStandard, 3, 4, CommandArgs_I(afztFangZi, lscsLeft), true},
        {"Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto", emStandard, 3, -1,
         CommandArgs_I(lscsFull), true},
        {"Operation_AddAttachFangZi_New_FromHighlight_Auto", emExtend, 3, -1, CommandArgs_I(lscsFull), true},
        {"Operation_AddAttachOften_Highlight", emExtend, 6, -1, CommandArgs_I(agitoRepeat_Fine), true},
        {"Operation_AddAttachOften_Highlight", emExtend, 6, -1, CommandArgs_I(200), false},
        {"Operation_AddAttachOften_HuanQi_Caret", emStandard, 4, -1, CommandArgs_B(false), true},
        {"Operation_AddAttachOften_HuanQi_Caret", emExtend, 4, -1, CommandArgs_B(false), false},
    };
    for (const auto &C : Cases) {
        // Names the command in a failure, as the checks are the same lines for every row.
        SCOPED_TRACE(C.Id);
        OpenScore(C.Mode);
        // Order matters: Last decides first, so a selection is made whatever the mode, and only
        // then does the mode choose between highlight and caret.
        if (C.Last >= 0)
            Select(C.First, C.Last);
        else if (C.Mode == emExtend)
            HighlightBasic(C.First);
        else
            Host->PutCaret(C.First, true);
        // Every dialog gets an answer in every row, needed or not. A false result therefore cannot
        // come from a cancelled dialog, only from the command's own refusal.
        Host->bConfirmAttachEditors = true;
        Host->PickerAnswer = QStringLiteral("{J=72}");
        TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression Tempo;
        Tempo.sTempo = QStringLiteral("72");
        Host->ExpressionAnswer = Tempo;
        Host->KeyChangeAnswer = TrecVek4FormInfo_AddKeyChange();
        Host->GeneralLineAnswer = TrecVek4FormInfo_AddGeneralLineSymbol();
        EXPECT_EQ(Run(C.Id, C.Args), C.bExpected);
        EXPECT_EQ(Host->Text() != AttachTexts_Score(), C.bExpected);
    }
}
