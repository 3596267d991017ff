// The context menus of the score view and the score-text editor, and the pop-ups made at each use: the
// beat-group and duration choosers, the part-name list and the lyric prefixes; the page-number preview.

#include "MainFormForTests.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.MenuRows.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.Form.PopupChooser.h"
#include "Vek4.Symbol.LyricRecord.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

namespace {

// A document of one title, the meter (none for the default) and the voice with the sections after it.
QString Doc(const char *AVoiceAndWords, const char *AMeter) {
    // Without a meter the whole KeyAndMeters line is left out, so the program's own default
    // applies. With "1/4" the line becomes "KeyAndMeters = {1=C,1/4}".
    QString title = QStringLiteral("Title = T\r");
    if (AMeter) title += QStringLiteral("KeyAndMeters = {1=C,%1}\r").arg(QLatin1String(AMeter));
    // Document lines end in \r, while the tests write their voice text with \n for easy reading,
    // so only that part is converted. The voice text needs no line end of its own, because the
    // .Page part begins with one, and it may carry its own .Words and .Attachments sections.
    return QStringLiteral("// VEK-ABC (for Vekarn v5.80h)\r.Options\r.Fonts\r.Title\r") + title +
           QStringLiteral(".Voice\r") + QString::fromUtf8(AVoiceAndWords).replace(u'\n', u'\r') +
           QStringLiteral("\r.Page\r");
}

// Drives the real main form but fills chosen command entries with recorders, so a test can see
// which command a menu item or chooser runs, and with what arguments, without that command's
// effect. Each test starts the form first, with Start or StartOn, then installs its recorders,
// triggers an item and reads Calls.
class PopupMenusTest : public MainFormTest {
protected:
    // One run of a recorded entry. The id is stored too, because the recorders share one list.
    struct TCall {
        QString Id;
        TVek4CommandArgs Args;
    };
    // Runs in the order they happened. Nothing empties the list by itself, so a test that triggers
    // several items clears it before each one.
    std::vector<TCall> Calls;

    // The recorder keeps its own copy of the id, since it stays in the table after this call
    // returns. It reports success on each run, and bCanRun is the fixed answer an item gets when
    // it asks whether it may be enabled.
    void Record(const QString &AId, bool bCanRun = true) {
        Form->CommandTable().Fill(
            AId,
            [this, AId](const TVek4CommandArgs &A) {
                Calls.push_back({AId, A});
                return true;
            },
            [bCanRun](const TVek4CommandArgs &) { return bCanRun; });
    }
    // Saves the text as a document in the test's directory and opens that file, so the form loads
    // it from disk. The helper has to return void because ASSERT_TRUE leaves it with a plain
    // return.
    void StartOn(const char *AVoiceAndWords, const char *AMeter = nullptr) {
        const QString path = Dir.filePath(QStringLiteral("doc.vekabc"));
        ASSERT_TRUE(ABC_Document_SaveToFile(path, Doc(AVoiceAndWords, AMeter)));
        Start(path);
    }
    // The search goes by object name and covers nested children, so an item inside a submenu is
    // found from its top menu. An unknown name gives null, which the tests check before using the
    // result.
    QAction *Item(TVek4PopupMenuKind AKind, const char *AName) {
        return Form->GetPopupMenu(AKind)->findChild<QAction *>(QLatin1String(AName));
    }
    QString Text() const { return Form->GetABCSynRichEdit()->GetLinesText(); }
    // Puts the caret behind the basic symbol with this index, counted from 0: in "1 2 3 4",
    // CaretAfter(1) stands behind the 2. The tests that need the caret before a symbol pass false
    // to Create themselves.
    void CaretAfter(int32_t ABasic) {
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(ABasic, true), false, false);
    }
};

// Walks the row table of each menu kind and compares it with the live menu: caption, enabled
// state, command id and arguments. A row added to a table is thus covered without a change here.
TEST_F(PopupMenusTest, EveryRowRunsItsEntryWithItsArgumentsAndIsGreyWhileTheEntryIsEmpty) {
    Start(QString());
    for (int k = 0; k < pmkCount; ++k) {
        const auto kind = TVek4PopupMenuKind(k);
        // The entries must be filled before the menus open. An item greyed for want of a command
        // would ignore trigger(), and the count of calls below would be 0. An id used by several
        // rows is just filled again.
        for (const TrecVek4MenuRow &Row : PopupMenu_Rows(kind))
            if (Row.Id) Record(QLatin1String(Row.Id));
        // The items ask their entries as their menus open.
        emit Form->GetPopupMenu(kind)->aboutToShow();
        // A submenu announces its own opening, so signalling the top menu alone would leave the
        // items inside it in their old state. The signals are emitted by hand and no menu is
        // really shown.
        for (QMenu *M : Form->GetPopupMenu(kind)->findChildren<QMenu *>())
            emit M->aboutToShow();
        for (const TrecVek4MenuRow &Row : PopupMenu_Rows(kind)) {
            // These two kinds of row are not looked up as items. A row of any other kind must have
            // an action under its name, or the test stops.
            if (Row.Kind == mrSubmenu || Row.Kind == mrEnd) continue;
            QAction *A = Item(kind, Row.Name);
            ASSERT_NE(A, nullptr) << Row.Name;
            EXPECT_EQ(A->text(), QString::fromUtf8(Row.Caption)) << Row.Name;
            // A row with no command id has nothing to run, so its item must stay grey even after
            // its menu has opened.
            if (!Row.Id) {
                EXPECT_FALSE(A->isEnabled()) << Row.Name;
                continue;
            }
            // With the list emptied first, a size of exactly 1 shows that one click ran one
            // command, neither none nor two.
            Calls.clear();
            A->trigger();
            ASSERT_EQ(Calls.size(), 1u) << Row.Name;
            EXPECT_EQ(Calls[0].Id, QLatin1String(Row.Id)) << Row.Name;
            EXPECT_TRUE(Calls[0].Args == Row.Args) << Row.Name;
        }
    }
    // Emptied again, an entry greys its items as their menu shows.
    Form->CommandTable().Clear(QStringLiteral("Operation_Undo"));
    // The menu has to open again here, since the enabled state is brought up to date at that
    // moment and not when the entry is cleared.
    emit Form->GetPopupMenu(pmkPageMode)->aboutToShow();
    EXPECT_FALSE(Item(pmkPageMode, "mnuPopPage_Undo")->isEnabled());
    // Copy still has its recorder, so this shows that clearing one entry leaves the other items of
    // the same menu alone.
    EXPECT_TRUE(Item(pmkPageMode, "mnuPopPage_Copy")->isEnabled());
}

TEST_F(PopupMenusTest, ItemsWithoutACommandOfTheirOwnRunWhatTheirKeysRun) {
    Start(QString());
    // Each case gives the menu item, the entry and arguments it must run, and the key shown beside
    // it. The menus come from several edit modes, but no mode has to be set, because the items are
    // triggered directly.
    const struct {
        TVek4PopupMenuKind Kind;
        const char *Item;
        const char *Id;
        TVek4CommandArgs Args;
        const char *Key;
    } cases[] = {
        {pmkPageMode, "mnuPopPage_Add_Memo", "Operation_AddMemo_WithDialog", {}, "F5"},
        {pmkLayoutMode, "AltF21", "Operation_MakeIntoSingleLine_Selection", CommandArgs_B(true, true),
         "Alt+F2"},
        {pmkStandardMode,
         "mnuPopStandard_MultiParts",
         "tbtnToolBarModeStandard_Buttons_MultiParts_DropDown",
         {},
         "F7"},
        // The moves are the coarse steps of Ctrl+Shift and the arrows: (vertical, to the left or up).
        {pmkExtendMode, "mnuPopExtend_Note_Attachments_Move_Left",
         "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight",
         [] {
             // The integer is set by the helper and the two flags are added after it. Here {false,
             // true} reads as not vertical and towards the left or up, which is a move to the
             // left.
             auto a = CommandArgs_I(1);
             a.B = {false, true};
             return a;
         }(),
         "Ctrl+Shift+Left"},
        {pmkExtendMode, "mnuPopExtend_Note_Attachments_Move_Down",
         "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight",
         [] {
             // The same pair for the other axis: {true, false} is vertical and not towards the
             // left or up, so the move goes down.
             auto a = CommandArgs_I(1);
             a.B = {true, false};
             return a;
         }(),
         "Ctrl+Shift+Down"},
        {pmkStandardMode, "mnuPopStandard_Play", "Operation_Play", {}, "Ctrl+F9"},
        {pmkABCText, "mnuPopABCText_Copy", "mnuPopABCText_CopyClick", {}, "Ctrl+Ins"},
    };
    for (const auto &c : cases) {
        QAction *A = Item(c.Kind, c.Item);
        ASSERT_NE(A, nullptr) << c.Item;
        Record(QLatin1String(c.Id));
        // The item's parent is the menu that directly holds it, which may be a submenu. That menu
        // must signal its opening after Record, so that the item finds its entry filled and is
        // enabled.
        emit qobject_cast<QMenu *>(A->parent())->aboutToShow();
        Calls.clear();
        A->trigger();
        ASSERT_EQ(Calls.size(), 1u) << c.Item;
        EXPECT_EQ(Calls[0].Id, QLatin1String(c.Id)) << c.Item;
        EXPECT_TRUE(Calls[0].Args == c.Args) << c.Item;
        // PortableText gives the key names in a fixed English form, so the comparison does not
        // depend on the platform or its language.
        EXPECT_EQ(A->shortcut().toString(QKeySequence::PortableText), QLatin1String(c.Key)) << c.Item;
    }
    // The grouped braces cannot be removed yet, and the item says so.
    Item(pmkExtendMode, "mnuPopExtend_Brace_RemoveGroupedBrace")->trigger();
    // Comparing the whole list also shows that none of the recorded items above put up a message.
    EXPECT_EQ(Messages, QStringList{QStringLiteral("暂未实现.")});
}

TEST_F(PopupMenusTest, TheScoreViewsMenuFollowsTheEditModeAndTheTextPageKeepsItsOwn) {
    Start(QString());
    TVek4MainFormMouse &Mouse = Form->ScoreViewMouse();
    // emStandard has to come last. The text-page check below expects the menu of the mode that was
    // in force when the score was left.
    for (TVek4EditMode m : {emExtend, emPage, emLayout, emStandard}) {
        Form->Operation_SetEditMode(m);
        // The cast relies on the edit modes having the same numbers as their menu kinds.
        // Renumbering either enumeration breaks this pairing.
        EXPECT_EQ(Mouse.GetScorePanelPopupMenu(), Form->GetPopupMenu(TVek4PopupMenuKind(m))) << int(m);
    }
    Form->GetPageControlWorkArea()->setCurrentIndex(1);
    ASSERT_TRUE(Form->PageControlIsABCText());
    Form->Operation_SetEditMode(emPage);
    Mouse.UpdatePopMenu();
    // The mode is already emPage, yet the score panel keeps the standard menu while the text page
    // is in front, even after an explicit update.
    EXPECT_EQ(Mouse.GetScorePanelPopupMenu(), Form->GetPopupMenu(pmkStandardMode));
    // The editor opens the text menu, whose "查看乐谱" goes back to the score.
    emit Form->GetABCSynRichEdit()->customContextMenuRequested(QPoint(5, 5));
    // The check can run at all only because the menu opens without blocking. A menu run in its own
    // event loop would not return here while it is open.
    EXPECT_TRUE(Form->GetPopupMenu(pmkABCText)->isVisible());
    Form->GetPopupMenu(pmkABCText)->hide();
    Item(pmkABCText, "mnuPopABCText_ViewScore")->trigger();
    EXPECT_TRUE(Form->PageControlIsScore());
    // Going back to the score applies the mode chosen in the meantime, so the panel now has the
    // page menu without another call to UpdatePopMenu.
    EXPECT_EQ(Mouse.GetScorePanelPopupMenu(), Form->GetPopupMenu(pmkPageMode));
}

// ---------------------------------------------------------------------------------------------------
// Keys and the two choosers

TEST(DurationMenuKeys, IndexToKeyText) {
    // Indexes 0 to 8 give the digits 1 to 9, and 9 to 34 give A to Z, so 11 is C and 34 is Z;
    // outside that range the text is empty. The space replaces the key of its own index and shifts
    // no other: with the space at 0, index 1 is still 2, and with it at 10, B is not used.
    const struct {
        int32_t Index, SpaceIndex;
        const char *Text, *Caption;
    } cases[] = {
        {-1, 10, "", ""},      {0, 10, "1", "1"},   {8, 10, "9", "9"},  {9, 10, "A", "A"},
        {10, 10, " ", "空格"}, {11, 10, "C", "C"},  {20, 10, "L", "L"}, {34, 10, "Z", "Z"},
        {35, 10, "", ""},      {0, 0, " ", "空格"}, {1, 0, "2", "2"},   {10, 0, "B", "B"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DurationMenu_GetShortcutText(c.Index, c.SpaceIndex), QString::fromUtf8(c.Text)) << c.Index;
        // The caption differs from the key text only for the space, which would be invisible on a
        // menu and is therefore spelled out.
        EXPECT_EQ(DurationMenu_GetShortcutCaption(c.Index, c.SpaceIndex), QString::fromUtf8(c.Caption))
            << c.Index;
    }
}

TEST(DVGroupChooser, SixToAColumnKeyedFromSpaceAndPrefixedByTheBeatUnit) {
    ASSERT_TRUE(EnsureWidgetApplication());
    QStringList texts;
    // Thirteen items fill two columns of six and put one in a third, which tests both column
    // breaks.
    for (int i = 0; i < 13; ++i)
        texts << QStringLiteral("1/ 2/");
    TVekPopupChooser C(nullptr, DVGroupChooser_Items(texts, dvgiuc4thDot), {});
    const struct {
        size_t Index;
        int32_t Column;
        const char *Caption;
    } cases[] = {{0, 0, "空格"}, {1, 0, "2"}, {5, 0, "6"},  {6, 1, "7"},
                 {8, 1, "9"},    {9, 1, "A"}, {11, 1, "C"}, {12, 2, "D"}};
    for (const auto &c : cases) {
        // The column is the index divided by six: 5 is still in column 0, 6 starts column 1, and
        // 12 starts column 2.
        EXPECT_EQ(C.ItemColumn(c.Index), c.Column) << c.Index;
        EXPECT_EQ(C.Items()[c.Index].KeyCaption, QString::fromUtf8(c.Caption)) << c.Index;
        EXPECT_EQ(C.ItemRect(c.Index).size(), QSize(140, 50)) << c.Index;
    }
    // The first item of the second column is back at the top and one item width, 140, to the
    // right.
    EXPECT_EQ(C.ItemRect(6).topLeft(), QPoint(140, 0));
    // The beat unit puts a small meter before the group text: 6/8 for the dotted quarter and, as
    // checked below, 3/8 for the eighth. The plain quarter adds nothing.
    EXPECT_EQ(C.Items()[3].PreviewText, QStringLiteral("6/8{C:0.05,None} 1/ 2/"));
    EXPECT_EQ(C.ItemOfKey(QStringLiteral(" ")), 0);
    // Lower case finds the same item as upper case: "a" is the key A, which belongs to index 9.
    EXPECT_EQ(C.ItemOfKey(QStringLiteral("a")), 9);
    EXPECT_EQ(DVGroupChooser_Items(texts, dvgiuc8th)[0].PreviewText,
              QStringLiteral("3/8{C:0.05,None} 1/ 2/"));
    EXPECT_EQ(DVGroupChooser_Items(texts, dvgiuc4th)[0].PreviewText, QStringLiteral("1/ 2/"));
}

TEST(DurationChooser, FourColumnsAndTheKeysChooseTheirDurations) {
    ASSERT_TRUE(EnsureWidgetApplication());
    // Two pitches with different digits, 5 and then 3, so that a preview showing the wrong one, or
    // both, can be told apart.
    TVek4Pitches chord;
    TrecVek4Pitch p;
    p.Digit = Digit5;
    chord.push_back(p);
    p.Digit = Digit3;
    chord.push_back(p);
    std::vector<TVek4Duration> chosen;
    TVekPopmenu_SetDuration M(nullptr, chord, [&](TVek4Duration D) {
        chosen.push_back(D);
        return true;
    });
    ASSERT_EQ(M.Items().size(), 21u);
    const struct {
        size_t Index;
        int32_t Column, Width;
    } cases[] = {{5, 0, 150}, {6, 1, 150}, {10, 2, 150}, {14, 3, 210}};
    // The columns are of unequal length, so the cases name the places where the column changes,
    // such as 5 and 6. The last column is also wider, 210 instead of 150.
    for (const auto &c : cases) {
        EXPECT_EQ(M.ItemColumn(c.Index), c.Column) << c.Index;
        EXPECT_EQ(M.ItemRect(c.Index).size(), QSize(c.Width, 50)) << c.Index;
    }
    // A chord shows its first pitch only.
    for (const TrecVekPopupChooserItem &Item : M.Items())
        EXPECT_TRUE(Item.PreviewText.startsWith(QStringLiteral("5")) && !Item.PreviewText.contains(u'3'))
            << Item.PreviewText.toStdString();
    EXPECT_EQ(M.Items()[17].Name, QStringLiteral("4条増时线"));
    // The chooser is opened again before each key, because a choice closes it. Four keys leave
    // three durations in the list, so a key that belongs to no item must not reach the callback.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_7, Qt::Key_H, Qt::Key_B}) {
        M.PopupAt(QPoint(0, 0));
        QTest::keyClick(&M, key);
    }
    EXPECT_EQ(chosen, (std::vector<TVek4Duration>{sd4th, sd8th, sd1th}));
}

TEST_F(PopupMenusTest, TheDurationChooserSetsTheCaretNotesDurationAndOpensOnlyInStandardMode) {
    StartOn("1 2 | 3 4 $\n.Words\n.Attachments");
    Record(QStringLiteral("Operation_ChangeNote_SetDuration_CaretOrSelection"));
    // The caret stands behind the 2 with one note counted as entered, so the chooser is about that
    // note and its previews begin with 2.
    CaretAfter(1);
    Edit_SetNotesEnteredCount(1);
    ASSERT_TRUE(Form->CreateAndPopupMenuForSetDuration_FromCaretOrSelection());
    TVekPopmenu_SetDuration *M = Form->GetPopupMenuForSetDuration();
    ASSERT_NE(M, nullptr);
    // Opening the chooser uses up the count of entered notes, so a later command does not take the
    // same notes again.
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    EXPECT_EQ(M->Items()[0].PreviewText.left(1), QStringLiteral("2"));
    QTest::keyClick(M, Qt::Key_7);
    ASSERT_EQ(Calls.size(), 1u);
    // The chosen duration travels as the first integer argument of the recorded command. The
    // chooser itself does not edit the score.
    EXPECT_EQ(Calls[0].Args.I[0], int32_t(sd8th));
    EXPECT_FALSE(M->isVisible());

    Form->Operation_SetEditMode(emExtend);
    EXPECT_FALSE(Form->CreateAndPopupMenuForSetDuration_FromCaretOrSelection());
    // The chooser opened in standard mode must not remain available after the change of mode. The
    // refusal clears the way to it, and its command cannot run either.
    EXPECT_EQ(Form->GetPopupMenuForSetDuration(), nullptr);
    EXPECT_FALSE(
        Form->CommandTable().CanRun(QStringLiteral("CreateAndPopupMenuForSetDuration_FromCaretOrSelection")));
}

TEST_F(PopupMenusTest, TheGroupChooserRegroupsTheNotesBeforeTheCaret) {
    StartOn("1 2 3 4 $\n.Words\n.Attachments");
    CaretAfter(1);
    // Two notes are counted as entered and the caret is behind the second, so the choices cover
    // the 1 and the 2.
    Edit_SetNotesEnteredCount(2);
    ASSERT_TRUE(Form->CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection());
    TVekPopupChooser *C = Form->GetPopupMenuForSetDVGroup();
    ASSERT_NE(C, nullptr);
    EXPECT_TRUE(C->isVisible());
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
    // Items and groups correspond by position, which is why an item's index is enough to pick its
    // group.
    ASSERT_EQ(C->Items().size(), Form->GetDVGroupItems().size());
    const QString before = Text();
    C->ChooseItem(0);
    EXPECT_NE(Text(), before);
    EXPECT_FALSE(C->isVisible());

    // Never asked silently.
    {
        // While this scope lives the editor may not ask the user anything, so no chooser is made
        // even though the notes would allow one. The braces end the scope before the fixture is
        // torn down.
        TVek4EditorHostSilentScope silent(Form->EditorHost());
        EXPECT_EQ(Form->CreateMenuForSetDVGroup(), nullptr);
    }
}

TEST_F(PopupMenusTest, AChoiceAfterTheDocumentChangedIsPlannedAfreshOrRefused) {
    StartOn("1 2 3 4 $\n.Words\n.Attachments");
    CaretAfter(1);
    ASSERT_NE(Form->CreateMenuForSetDVGroup(), nullptr);
    // Taken while the caret is still behind the second note, so it is a valid choice at this
    // point.
    const int32_t last = int32_t(Form->GetDVGroupItems().size()) - 1;
    // The notes go while the chooser is open.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, false), false, false);
    const QString before = Text();
    // With the caret moved before the first note, the index that was valid a moment ago is
    // refused, and so is one past the end of the list. Neither may touch the text.
    EXPECT_FALSE(Form->PopupMenuForDVGroupClick(last));
    EXPECT_FALSE(Form->PopupMenuForDVGroupClick(last + 1));
    EXPECT_EQ(Text(), before);
}

// Single notes have no beat group to choose; each fills its measure. With nothing to regroup the barline
// may go in instead, and the count of notes entered is 0 afterwards either way.
struct TBarlineCase {
    // Each voice fills its measure exactly: "1" is one beat in 1/4, and the dash in "1-" makes it
    // two beats in 2/4.
    const char *Voice, *Meter;
    int32_t Entered;
    bool bBarline;
};

class PopupMenusBarline : public PopupMenusTest, public ::testing::WithParamInterface<TBarlineCase> {};

TEST_P(PopupMenusBarline, StandsInForAnEmptyGroupChooser) {
    const TBarlineCase &c = GetParam();
    // The joined string is a temporary that lives until the end of this statement, so its c_str()
    // is valid for the whole call.
    StartOn((std::string(c.Voice) + "\n.Words\n.Attachments").c_str(), c.Meter);
    // Switched on for all the cases, so where no barline appears the reason is the count of
    // entered notes and not the option.
    Edit_SetAutoInsertBarline(true);
    CaretAfter(0);
    Edit_SetNotesEnteredCount(c.Entered);
    // Checks the premise that there is no group to choose. The text is read only afterwards, so
    // the comparison covers the next call alone.
    ASSERT_EQ(Form->CreateMenuForSetDVGroup(), nullptr);
    const QString before = Text();
    Form->CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
    EXPECT_EQ(Text() != before, c.bBarline);
    EXPECT_EQ(Text().contains(QStringLiteral("|")), c.bBarline);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), 0);
}

// The first and last cases differ only in the count: the same full measure gets a barline with 1
// note entered and none with 0. The middle case gets one at 0 because of its dash.
INSTANTIATE_TEST_SUITE_P(Cases, PopupMenusBarline,
                         ::testing::Values(TBarlineCase{"1", "1/4", 1, true},
                                           // Counted 0, only after a note with dashes.
                                           TBarlineCase{"1-", "2/4", 0, true},
                                           TBarlineCase{"1", "1/4", 0, false}));

// ---------------------------------------------------------------------------------------------------
// Part names and lyric prefixes

TEST_F(PopupMenusTest, ThePartNameListOpensOnlyInExtendModeAndHandsOnTheChosenIndex) {
    StartOn("1 2 3 4 $\n.Words\n.Attachments\nText@1,2(0.00,-2.50) = PartName, 女高");
    Record(QStringLiteral("Operation_SetPartName_Highlight"));
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    // The attachment's index is searched for rather than assumed, and -1 means not found. The
    // check after the loop stops the test before a bad index is highlighted.
    int32_t name = -1;
    QString s;
    for (int32_t a = 0; a < M->Attach_GetCount(); ++a)
        if (M->Attach_IsAttachText_PartName(a, s)) name = a;
    ASSERT_GE(name, 0);
    TrecVek4Highlight h;
    h.InitializeToAttach(name);
    Form->SetHighlight(h);
    // The right attachment is highlighted, so this refusal is due to the edit mode alone.
    EXPECT_FALSE(Form->PartNameList_CreateAndPopupMenu_Highlight());
    EXPECT_EQ(Form->GetPopupMenuForPartNameList(), nullptr);

    Form->Operation_SetEditMode(emExtend);
    // Highlighted afresh, so the test does not depend on whether a change of mode keeps the
    // highlight.
    Form->SetHighlight(h);
    ASSERT_TRUE(Form->PartNameList_CreateAndPopupMenu_Highlight());
    QMenu *List = Form->GetPopupMenuForPartNameList();
    ASSERT_NE(List, nullptr);
    ASSERT_EQ(List->actions().size(), Form->GetPartNameStrings().size());
    EXPECT_EQ(List->actions()[0]->text(), Form->GetPartNameStrings()[0]);
    // The second name is picked because its index, 1, cannot be mistaken for an argument left at
    // 0.
    List->actions()[1]->trigger();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Args.I[0], 1);

    // No names, no list.
    ApplicationOptions().System.PartNameList.clear();
    // The form works from its own list of names, so the changed option counts only after this
    // call.
    Form->UpdatePartNameInfo();
    EXPECT_FALSE(Form->PartNameList_CreateAndPopupMenu_Highlight());
    EXPECT_EQ(Form->GetPopupMenuForPartNameList(), nullptr);
}

TEST_F(PopupMenusTest, APrefixChosenForAHighlightedLyricGoesThroughTheLyricEdit) {
    StartOn("1 2 3 4 $\n.Words\nW1: la li lo\n.Attachments");
    Record(QStringLiteral("EditHighlight_Lyric"));
    struct TEdit {
        TVek4SymbolEditType Type;
        int32_t Lyric;
        QString Prefix;
    };
    std::vector<TEdit> edits;
    // Catches the lyric edits in place of the real handler, so the test sees the type, target and
    // prefix of each. Returning true reports the edit as done.
    Form->EditLyric = [&](TVek4SymbolEditType T, int32_t L, const TrecVek4SymbolPureLyricData &D) {
        edits.push_back({T, L, D.GetPrefixText()});
        return true;
    };
    Form->Operation_SetEditMode(emExtend);
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    int32_t lyric = -1;
    for (int32_t a = 0; a < M->Attach_GetCount() && lyric < 0; ++a)
        if (M->Attach_IsLyric(a)) lyric = a;
    ASSERT_GE(lyric, 0);
    TrecVek4Highlight h;
    h.InitializeToAttach(lyric);
    Form->SetHighlight(h);
    ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_Lyric_AddPrefix_Highlight")));
    QMenu *Menu = Form->GetPopMenu_LyricPrefix();
    ASSERT_NE(Menu, nullptr);
    QStringList captions;
    QList<QAction *> items;
    // Separators are actions too. Leaving them out keeps items in step with captions, so index 1
    // is the second prefix, 6 removes the prefix and 7 asks for one.
    for (QAction *A : Menu->actions())
        if (!A->isSeparator()) {
            captions << A->text();
            items << A;
        }
    EXPECT_EQ(captions,
              (QStringList{"(男)", "(女)", "(合)", "(齐)", "(独)", "(伴)", "删除前缀", "设置前缀..."}));
    items[1]->trigger();
    items[6]->trigger();
    items[7]->trigger();
    // Three items are triggered but only two edits arrive. Setting and removing a prefix go
    // straight to the lyric edit, removal being an edit with an empty prefix, while the last item
    // runs the recorded command instead.
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].Type, setChange);
    EXPECT_EQ(edits[0].Lyric, lyric);
    EXPECT_EQ(edits[0].Prefix, QStringLiteral("(女)"));
    EXPECT_EQ(edits[1].Prefix, QString());
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Id, QStringLiteral("EditHighlight_Lyric"));
}

// ---------------------------------------------------------------------------------------------------
// The page-number preview

TEST_F(PopupMenusTest, ThePageNumberPreviewDrawsTheFormatThroughAPlainCall) {
    StartOn("1 2 3 4 $\n.Words\n.Attachments");
    // The image starts out opaque white, so one pixel of any other value proves that something was
    // drawn.
    const auto inked = [](const QImage &AImage) {
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (AImage.pixel(x, y) != 0xFFFFFFFFu) return true;
        return false;
    };
    const auto draw = [](const std::function<void(TKtGraphics *, const QString &)> &ADraw,
                         const QString &AText) {
        QImage image(300, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TKtGraphics g(&painter);
        // The page unit and scale are set by the caller before the previewer runs, so it has to
        // draw under a transform it did not choose.
        g.SetPageUnit(UnitMillimeter);
        g.ScaleTransform(2, 2);
        ADraw(&g, AText);
        // Painting must be finished before the image is handed back, as the painter still refers
        // to it until then.
        painter.end();
        return image;
    };
    const auto previewer = Form->PageNumberPreviewer();
    EXPECT_TRUE(inked(draw(previewer, QStringLiteral("- 1 -"))));
    // An empty format leaves the image blank, which shows that the ink found above came from the
    // text and not from a frame or background.
    EXPECT_FALSE(inked(draw(previewer, QString())));
}

} // namespace
