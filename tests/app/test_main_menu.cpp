// The main menu built from its rows, the start-up shortcuts as data, and the handlers of the items that
// do more than one call.

#include "MainFormForTests.h"

#include "MyUtils.Keyboard.h"
#include "MyUtils.VCL.h"
#include "Vek4.ABC.SectionOptions.h"
#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.MenuRows.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include <map>

namespace {

// Pins the size of the start-up shortcut table, the number of rows in each group and the order of
// the groups, so that a row added, lost or moved to another group is noticed.
TEST(MainMenuShortCuts, TheStartUpTableHasItsRowsInTheirGroups) {
    const auto &Rows = ShortCut_Rows();
    ASSERT_EQ(Rows.size(), 136u);
    // One count per group, in the order of the group numbers. They add up to the 136 rows asserted
    // above, so a row that changes its group fails here although the total still holds.
    const std::vector<size_t> expected = {14, 5, 26, 4, 1, 9, 4, 49, 2, 1, 2, 2, 7, 10};
    // The length comes from scgCount while expected has 14 entries, so adding a group without
    // extending expected makes the vectors unequal, even if the new group has no rows.
    std::vector<size_t> counts(scgCount, 0);
    for (const TrecVek4ShortCutRow &R : Rows)
        ++counts[R.Group];
    EXPECT_EQ(counts, expected);
    // Groups come in order: the table is assigned group by group.
    for (size_t i = 1; i < Rows.size(); ++i)
        EXPECT_LE(Rows[i - 1].Group, Rows[i].Group) << Rows[i].ItemName;
}

// Looks items up by name and checks the one key that is left for each after the layout keys and
// the start-up table have both had their say.
TEST(MainMenuShortCuts, AnItemEndsWithItsLastKey) {
    const struct {
        const char *Item;
        // The modifier flags are combined with a virtual key code; 0 means that the item has no
        // key at all.
        TVek4ShortCut Key;
    } cases[] = {
        // The window layout's Ctrl+G gives way to the start-up key.
        {"mnuPopExtend_Note_ConvertTo_CoreSymbolDrumPitch", ShortCut_Ctrl | ShortCut_Shift | 'G'},
        {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", ShortCut_Alt | (VK_F1 + 6)},
        // A main-menu item with a start-up key, and one with only its layout key.
        {"mnuRedo", ShortCut_Ctrl | ShortCut_Shift | 'Z'},
        {"mnuViewPanel_FavoriteDrumPitch", ShortCut_Ctrl | 'G'},
        {"mnuSetVertSpacingFavoriteToWidely", ShortCut_Ctrl | ShortCut_Alt | '0'},
        {"mnuPrint", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortCut_ForItem(QLatin1String(c.Item)), c.Key) << c.Item;
    EXPECT_EQ(ShortCut_ToKeySequence(ShortCut_Ctrl | ShortCut_Alt | '0'),
              QKeySequence(QStringLiteral("Ctrl+Alt+0")));
    // Function keys count up from VK_F1, so an offset of 11 gives F12, just as the offset of 6 in
    // the table above gives F7.
    EXPECT_EQ(ShortCut_ToKeySequence(ShortCut_Shift | (VK_F1 + 11)),
              QKeySequence(QStringLiteral("Shift+F12")));
}

// Two items with one key would make the shortcut ambiguous in Qt, and then neither of them would
// be triggered by it.
TEST(MainMenuShortCuts, NoKeyOfTheMainMenuIsBoundTwice) {
    // Maps each key to the first row that claimed it.
    std::map<TVek4ShortCut, QString> owner;
    for (const TrecVek4MenuRow &Row : MainMenu_Rows()) {
        if (!Row.Id) continue;
        const TVek4ShortCut key = ShortCut_ForItem(QLatin1String(Row.Name));
        if (!key) continue;
        // On a key already present, emplace keeps the old entry and returns an iterator to it, so
        // the failure message can name both rows that share the key.
        const auto [it, bNew] = owner.emplace(key, QLatin1String(Row.Name));
        EXPECT_TRUE(bNew) << Row.Name << " and " << it->second.toStdString();
    }
    // Every main-menu key of the start-up table names a row of the menu.
    for (const TrecVek4ShortCutRow &R : ShortCut_Rows())
        if (R.Group == scgMainMenu) {
            // ShortCut_ForItem is asked by name, so a start-up row with a misspelt name would
            // reach no menu item; this lookup catches it.
            EXPECT_NE(MainMenu_FindRow(QLatin1String(R.ItemName)), nullptr) << R.ItemName;
        }
}

// Fixture that replaces command entries by recorders. A test starts the window, calls Record or
// RecordEveryEntry, triggers an item and reads from Calls which entry ran and with which
// arguments. Start has to come first, because the entries live in the window's command table.
class MainMenuTest : public MainFormTest {
protected:
    struct TCall {
        QString Id;
        TVek4CommandArgs Args;
    };
    // Grows with every recorded run, in the order of the runs; a test that checks one trigger at a
    // time clears it before each.
    std::vector<TCall> Calls;

    // The entry records its calls instead of acting, and can always act.
    void Record(const QString &AId) {
        Form->CommandTable().Fill(
            AId,
            [this, AId](const TVek4CommandArgs &A) {
                // AId is captured by value because the recorder stays in the table long after
                // Record has returned.
                Calls.push_back({AId, A});
                return true;
            },
            [](const TVek4CommandArgs &) { return true; });
    }
    // Every entry a row names records its calls.
    void RecordEveryEntry() {
        for (const TrecVek4MenuRow &Row : MainMenu_Rows())
            if (Row.Id) Record(QLatin1String(Row.Id));
        // The items ask their entries as their menus open.
        for (QMenu *M : Form->findChildren<QMenu *>())
            emit M->aboutToShow();
    }
    // Items and menus carry their row name as object name. Both lookups return null for an unknown
    // name, so tests assert the result where a missing item should end the test.
    QAction *Item(const char *AName) { return Form->findChild<QAction *>(QLatin1String(AName)); }
    QMenu *Menu(const char *AName) { return Form->findChild<QMenu *>(QLatin1String(AName)); }
};

// Walks the whole row table, so a new row is covered without touching this test: its item must
// exist, show its caption and run its own entry exactly once.
TEST_F(MainMenuTest, EveryRowRunsItsEntryWithItsArguments) {
    Start(QString());
    RecordEveryEntry();
    for (const TrecVek4MenuRow &Row : MainMenu_Rows()) {
        if (!Row.Id) continue;
        QAction *A = Item(Row.Name);
        ASSERT_NE(A, nullptr) << Row.Name;
        EXPECT_EQ(A->text(), QString::fromUtf8(Row.Caption)) << Row.Name;
        Calls.clear();
        A->trigger();
        // An assertion and not an expectation, since the next lines read Calls[0].
        ASSERT_EQ(Calls.size(), 1u) << Row.Name;
        EXPECT_EQ(Calls[0].Id, QLatin1String(Row.Id)) << Row.Name;
        EXPECT_EQ(Calls[0].Args, Row.Args) << Row.Name << " " << Calls[0].Args.ToText().toStdString();
    }
    // The five menus of the bar, captions as they stand.
    QStringList bar;
    for (QAction *A : Form->menuBar()->actions())
        bar << A->text();
    EXPECT_EQ(bar, (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "工具(&T)", "帮助(&H)"}));
}

TEST_F(MainMenuTest, AnItemOfAnEmptyEntryIsDisabledWhenItsMenuShows) {
    Start(QString());
    RecordEveryEntry();
    // Emptied only after all entries were filled with recorders that can always act, so Arc
    // differs from its neighbour Chord in nothing but its empty entry.
    Form->CommandTable().Clear(QStringLiteral("Operation_EditOptions_Arc"));
    QMenu *edit = Menu("mnuEdit");
    ASSERT_NE(edit, nullptr);
    emit edit->aboutToShow();
    EXPECT_FALSE(Item("mnuEditOptionsParam_Arc")->isEnabled());
    EXPECT_TRUE(Item("mnuEditOptionsParam_Chord")->isEnabled());
    // Closing the menu must not turn the item back on, or its shortcut would become active again
    // with nothing behind it.
    emit edit->aboutToHide();
    EXPECT_FALSE(Item("mnuEditOptionsParam_Arc")->isEnabled());
}

TEST_F(MainMenuTest, HiddenSpacingFavouritesAreWindowKeysInNoMenu) {
    Start(QString());
    RecordEveryEntry();
    QAction *A = Item("mnuSetVertSpacingFavoriteToWidely");
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+0")));
    // A QAction shortcut works only while the action is attached to a widget. As no menu holds
    // this item, the window itself must.
    EXPECT_TRUE(Form->actions().contains(A));
    EXPECT_TRUE(A->associatedObjects().contains(Form.get()));
    for (QMenu *M : Form->findChildren<QMenu *>())
        EXPECT_FALSE(M->actions().contains(A)) << M->objectName().toStdString();
    A->trigger();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Id, QStringLiteral("Operation_EidtOptions_SetVertSpacingFavorites_NoDialog"));
    // The argument is the preset's index in Narrow, Normal, Widely, so Widely is 2.
    EXPECT_EQ(Calls[0].Args.I[0], 2);
    // No two items of the main menu answer the same key.
    QSet<QString> keys;
    // Only direct children of the window are looked at, and those whose object name is not a menu
    // row are skipped, so other actions of the window may share a key without failing here.
    for (QAction *B : Form->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (B->shortcut().isEmpty() || !MainMenu_FindRow(B->objectName())) continue;
        const QString key = B->shortcut().toString();
        EXPECT_FALSE(keys.contains(key)) << key.toStdString() << " " << B->objectName().toStdString();
        keys.insert(key);
    }
    // Shows that the loop really met menu keys; without it an empty set would pass the duplicate
    // check.
    EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+Shift+Z")));
}

// A cloned item has another parent and is another object, so the handler must still find the
// tutorial that belongs to the original. The file does not exist in the test's folder, and the
// path in the message tells which file was wanted.
TEST_F(MainMenuTest, ATutorialFromACopyOpensTheSameFile) {
    Start(QString());
    QAction *Src = Item("mnuTutorial_Song");
    ASSERT_NE(Src, nullptr);
    QMenu other;
    QAction *Copy = TKtMyUtilsVCL::CloneMenuItem(Src, &other);
    Src->trigger();
    Copy->trigger();
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], Messages[1]);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("没有找到文件:\r\n")));
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("help/VEK5图文教程-怎样打歌谱.pdf")))
        << Messages[0].toStdString();
}

TEST_F(MainMenuTest, OpeningTheEditMenuWithASelectionChangesNothing) {
    Start(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
    // mdRight with B[0] set extends the selection, as Shift+Right does; two runs select two
    // symbols.
    TVek4CommandArgs right = CommandArgs_I(mdRight);
    right.B[0] = true;
    Form->CommandTable().Run(QStringLiteral("KeyDown_MoveCaret"), right);
    Form->CommandTable().Run(QStringLiteral("KeyDown_MoveCaret"), right);
    ASSERT_FALSE(Form->GetSelection().IsEmpty());
    const QString text = Form->GetABCSynRichEdit()->GetLinesText();
    const TrecVek4Selection sel = Form->GetSelection();
    // Counted as well, because a command that was tried out and taken back could leave text and
    // selection equal and still raise this number.
    const int32_t entered = Edit_GetNotesEnteredCount();
    QMenu *edit = Menu("mnuEdit");
    emit edit->aboutToShow();
    emit edit->aboutToHide();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(Hints.empty());
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(), text);
    EXPECT_TRUE(Form->GetSelection() == sel);
    EXPECT_EQ(Edit_GetNotesEnteredCount(), entered);
}

TEST_F(MainMenuTest, OpenFromTheClipboardTakesADocumentAndNothingElse) {
    // The upper-case extension checks that the file type is recognised whatever its case.
    const QString doc = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("UPPER.VEKABC"));
    Start(QString());
    QClipboard *C = QApplication::clipboard();
    const QString id = QStringLiteral("mnuOpenFileFromWindowsClipboardClick");
    const QString noFile = QStringLiteral("系统剪贴板当中没有vekabc文件！");

    C->clear();
    EXPECT_FALSE(Form->CommandTable().Run(id));
    ASSERT_EQ(Messages, QStringList{noFile});

    // First a folder, then a path with a foreign extension. Both are local file URLs, so having a
    // URL on the clipboard is not enough.
    for (const QString &other : {Dir.path(), Dir.filePath(QStringLiteral("instance.lock"))}) {
        auto *D = new QMimeData;
        D->setUrls({QUrl::fromLocalFile(other)});
        // The clipboard takes ownership of the QMimeData, so each round needs a new object and
        // nothing here deletes it.
        C->setMimeData(D);
        Messages.clear();
        EXPECT_FALSE(Form->CommandTable().Run(id));
        EXPECT_EQ(Messages, QStringList{noFile}) << other.toStdString();
    }

    auto *D = new QMimeData;
    D->setUrls({QUrl::fromLocalFile(doc)});
    C->setMimeData(D);
    Messages.clear();
    EXPECT_TRUE(Form->CommandTable().Run(id));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(QFileInfo(Form->GetFileNameOpened()).fileName(), QStringLiteral("UPPER.VEKABC"));
    // The clipboard outlives this test, so the document is taken off it again.
    C->clear();
}

} // namespace

namespace {

TEST_F(MainMenuTest, DeleteFollowsTheEditModeAndDoesNothingInLayoutMode) {
    Start(QString());
    // The layout entry is recorded too, so that a call reaching it in layout mode would show up in
    // Calls.
    for (const char *id : {"Operation_Delete_StandardMode", "Operation_Delete_ExtendMode",
                           "Operation_Delete_PageMode", "Operation_Delete_LayoutMode"})
        Record(QLatin1String(id));
    const struct {
        TVek4EditMode Mode;
        const char *Id;
    } cases[] = {{emStandard, "Operation_Delete_StandardMode"},
                 {emExtend, "Operation_Delete_ExtendMode"},
                 {emPage, "Operation_Delete_PageMode"},
                 {emLayout, nullptr}};
    for (const auto &c : cases) {
        Form->Operation_SetEditMode(c.Mode);
        Calls.clear();
        // Run reports whether something was deleted: true for the three modes with an entry, false
        // for layout mode.
        EXPECT_EQ(Form->CommandTable().Run(QStringLiteral("mnuDeleteClick")), c.Id != nullptr) << int(c.Mode);
        if (!c.Id) {
            EXPECT_TRUE(Calls.empty());
            continue;
        }
        ASSERT_EQ(Calls.size(), 1u);
        EXPECT_EQ(Calls[0].Id, QLatin1String(c.Id));
        // Standard mode deletes to the left.
        EXPECT_EQ(Calls[0].Args.B[0], c.Mode == emStandard);
    }
}

TEST_F(MainMenuTest, AlwaysOnTopTogglesBackAndWhatsNewSaysWhenItIsMissing) {
    Start(QString());
    QAction *top = Item("mnuAlwaysTop");
    top->trigger();
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The check mark is brought up to date when the menu opens, so the signal is needed before
    // isChecked is read.
    emit Menu("mnuTools")->aboutToShow();
    EXPECT_TRUE(top->isChecked());
    top->trigger();
    EXPECT_FALSE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    emit Menu("mnuTools")->aboutToShow();
    EXPECT_FALSE(top->isChecked());

    Item("mnuWhatsNew")->trigger();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0],
              QStringLiteral("没有找到文件:\r\n") + BaseFolder() + QStringLiteral("help/What's New.txt"));
}

} // namespace

namespace {

TEST_F(MainMenuTest, TheNoteOfABasicIndexIsItsMidiNumbersOnlyForANote) {
    Start(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
    // 1 2 | 3 4 in C: middle C and D, a barline, E and F; the return and any index beyond have none.
    const std::vector<std::vector<uint8_t>> expected = {{60}, {62}, {}, {64}, {65}, {}, {}};
    // Starts at -1 to cover an index before the first symbol; that case is answered before i is
    // converted to size_t, where it would become a huge index. Indexes 0 to 6 read the table, 6
    // being one past the return.
    for (int32_t i = -1; i < int32_t(expected.size()); ++i)
        EXPECT_EQ(Form->GetNoteOfBasicIndex(i), i < 0 ? std::vector<uint8_t>{} : expected[size_t(i)]) << i;
}

// Ctrl+Alt+1 .. 7 write the seven horizontal spacing presets, Ctrl+Alt+8 .. 0 the three line spacings.
TEST_F(MainMenuTest, SpacingFavouriteKeysWriteTheirPresets) {
    Start(QString());
    // The order must be that of TVek4HorzSpacingFavorites, because F serves as index here, as enum
    // value and, plus one, as the digit of the key.
    const char *Horz[] = {"VeryNarrow", "Narrow", "Normal", "Widely", "VeryWidely", "Linear", "SameGap"};
    for (int32_t F = 0; F < 7; ++F) {
        QAction *A = Form->findChild<QAction *>(QStringLiteral("mnuSetHorzSpacingFavoriteTo") + Horz[F]);
        ASSERT_NE(A, nullptr) << Horz[F];
        EXPECT_EQ(A->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg(F + 1)));
        A->trigger();
        TrecVek4DocOptionsParam_HorzSpacing_AWCoef AW;
        TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef Gap;
        // Computes the preset directly, to be held against what the key wrote into the document's
        // options. Both sides are compared as option text, so a difference too small for the text
        // is not seen.
        HorzSpacingFavorite_Apply(TVek4HorzSpacingFavorites(F), AW, Gap);
        EXPECT_EQ(ABC_OptionParamToText_HorzSpacing_AW(DocOptions().Param_HorzSpacing_AW),
                  ABC_OptionParamToText_HorzSpacing_AW(AW))
            << Horz[F];
        EXPECT_EQ(ABC_OptionParamToText_HorzSpacing_Gap(DocOptions().Param_HorzSpacing_Gap),
                  ABC_OptionParamToText_HorzSpacing_Gap(Gap))
            << Horz[F];
    }
    const char *Vert[] = {"Narrow", "Normal", "Widely"};
    for (int32_t F = 0; F < 3; ++F) {
        QAction *A = Form->findChild<QAction *>(QStringLiteral("mnuSetVertSpacingFavoriteTo") + Vert[F]);
        ASSERT_NE(A, nullptr) << Vert[F];
        // The digits run 8, 9, 0: for F = 2 the sum is 10, and modulo 10 gives 0.
        EXPECT_EQ(A->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+%1").arg((F + 8) % 10)));
        A->trigger();
        EXPECT_EQ(DocOptions().Param_VertSpacing, VertSpacingFavorite_Get(TVek4VertSpacingFavorites(F)));
    }
}

} // namespace
