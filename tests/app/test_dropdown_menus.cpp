// The drop-down menus of the toolbar buttons: the usage texts against their golden file, the handlers'
// sender tables, the brace flags, every item against a recording command table, questions, and the F7
// keys on the offscreen window.

#include "MainFormForTests.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Form.Main.DropdownRows.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

// The golden file's entries: item, kind word, title, lines.
struct TGolden {
    // Item is the name between the brackets. Kind is the word compared with the kinds table below.
    // Title stays empty when the golden line has no title.
    QString Item, Kind, Title;
    QStringList Lines;
};
// Parses the golden file line by line. A line starting with "[" opens an entry, and a line
// starting with "|" adds one text line to the latest entry. Other lines, and "|" lines before the
// first entry, are skipped. For "[X] box T" the closing bracket is at index 2, so the item is one
// character from index 1 and the rest starts at index 4 with "box T".
std::vector<TGolden> ReadGolden() {
    QFile f(QStringLiteral(VEKARN_FIXTURES "/app/dropdown_texts.txt"));
    // This has to be EXPECT, because ASSERT needs a function that returns void. If the file does
    // not open, the result is empty and the caller's size check ends the test.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<TGolden> R;
    // Only the line feed is split off, so a carriage return in the fixture would stay at the end
    // of the title or text and break the comparison.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            TGolden g;
            g.Item = line.mid(1, line.indexOf(u']') - 1);
            const QStringList rest = line.mid(line.indexOf(u']') + 2).split(u' ');
            // value() gives an empty string where a word is absent. Because the split is at
            // spaces, a title in the golden file can be one word only.
            g.Kind = rest.value(0);
            g.Title = rest.value(1);
            R.push_back(g);
        } else if (line.startsWith(u'|') && !R.empty())
            R.back().Lines << (line.size() > 1 ? line.mid(2) : QString());
    }
    return R;
}

// The lines as the box shows them: a usage text's trailing break adds no line.
QStringList ShownLines(const QString &AItem) {
    // The item must have a text, since the result of DropdownText_Find is used below without a
    // check. The test over the golden file asserts that before it calls this.
    QStringList lines = DropdownText_Assemble(AItem).split(QStringLiteral("\r\n"));
    // A text ending in "\r\n" splits into one extra, empty last element. It is dropped for usage
    // texts only, so an empty last line in another kind still shows up as a difference.
    if (DropdownText_Find(AItem)->Kind == dtUsage && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Compares kind, title and lines of each golden entry with the program's table. The golden file
// drives the loop, so the equal sizes asserted first are what reveals a text that was added to the
// table but not to the file.
TEST(DropdownTexts, EveryTextIsAssembledAsTheGoldenFileHasIt) {
    const std::vector<TGolden> golden = ReadGolden();
    ASSERT_EQ(golden.size(), DropdownText_Rows().size());
    // Indexed by the numeric value of Kind, so the order of the words must follow the order of the
    // enumeration.
    static const char *const kinds[] = {"usage", "ask", "box"};
    for (const TGolden &g : golden) {
        // The pointer is asserted before use because the checks below read through it. An unknown
        // item would otherwise crash the program instead of failing the test.
        const TrecVek4DropdownText *t = DropdownText_Find(g.Item);
        ASSERT_NE(t, nullptr) << g.Item.toStdString();
        EXPECT_EQ(g.Kind, QLatin1String(kinds[t->Kind])) << g.Item.toStdString();
        // A row may have a null title. It counts as empty here, which matches an entry whose
        // golden line ends after the kind word.
        EXPECT_EQ(g.Title, t->Title ? QString::fromUtf8(t->Title) : QString()) << g.Item.toStdString();
        EXPECT_EQ(ShownLines(g.Item), g.Lines) << g.Item.toStdString();
        // Each text belongs to an item that shows or asks it.
        const TrecVek4DropdownRow *row = DropdownMenu_FindRow(g.Item);
        ASSERT_NE(row, nullptr) << g.Item.toStdString();
        // Only the question kind maps to daAsk; the other kinds are both shown through daText.
        EXPECT_EQ(row->Action, t->Kind == dtAsk ? daAsk : daText) << g.Item.toStdString();
    }
    // A usage text ends with its line break; a question does not.
    EXPECT_TRUE(DropdownText_Assemble(QStringLiteral("DropdownMenu_Notes_SetDuration")).endsWith(u'\n'));
    EXPECT_TRUE(DropdownText_Assemble(QStringLiteral("DropdownMenu_Notes_SetDuration"))
                    .startsWith(QStringLiteral(
                        "“设置时值”功能的使用方法：\r\n-------------------------\r\n\r\n(1)")));
    EXPECT_FALSE(DropdownText_Assemble(QStringLiteral("DropdownMenu_Text_Font")).endsWith(u'\n'));
}

// The texts contain curly quotes as well as the plain character 0x22. This pins the places where
// the plain one is used, which are easily changed by an editor that replaces quotes.
TEST(DropdownTexts, StraightDoubleQuotesAreTheAsciiCharacter) {
    const struct {
        const char *Item;
        // Zero-based index into ShownLines, so 1 is the second line of the box.
        int Line;
        const char *Quoted; // the text between the first two straight quotes
    } cases[] = {
        {"DropdownMenu_Notes_Font", 1, "编辑-->设置音符字体…"},
        {"DropdownMenu_Notes_DrumFont", 0, "编辑-->设置锣鼓经…"},
        {"DropdownMenu_GraceAndChord_RightGrace_Delete", 0, "删除"},
        {"DropdownMenu_Lyric_SetupFont", 2, "编辑-->设置文本字体…"},
        {"DropdownMenu_AttachBranch_Transpose", 0, "高亮的临时声部"},
        {"DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse", 0,
         "高亮的临时声部-->转换为第二段临时旋律"},
        {"DropdownMenu_AttachBranch_ToggleAutoAlign", 0, "自动对齐主声部"},
        {"DropdownMenu_AttachBranch_ToggleSubStyle", 0, "音符风格"},
    };
    for (const auto &c : cases) {
        // value() gives an empty line for an index past the end. The search then returns -1 and
        // the assertion names the item instead of the program crashing.
        const QString line = ShownLines(QLatin1String(c.Item)).value(c.Line);
        // The second search depends on the first, and starts one character after it. With quotes
        // at 5 and 8 the text between them is mid(6, 2).
        const qsizetype first = line.indexOf(QChar(0x22)), second = line.indexOf(QChar(0x22), first + 1);
        ASSERT_GE(first, 0) << c.Item;
        ASSERT_GT(second, first) << c.Item;
        EXPECT_EQ(line.count(QChar(0x22)), 2) << c.Item;
        EXPECT_EQ(line.mid(first + 1, second - first - 1), QString::fromUtf8(c.Quoted)) << c.Item;
    }
    // The merge question keeps its own line breaks.
    EXPECT_EQ(ShownLines(QStringLiteral("DropdownMenu_Lyric_MergeAllVersesWithinSection")).size(), 5);
}

// Toolbar buttons and menu items share one lookup from sender name to meter. Two senders may give
// the same meter: the 0_4 button and the Freedom item both give 0 and 4.
TEST(DropdownHandlers, MeterSendersGiveTheirMeters) {
    const struct {
        const char *Sender;
        int32_t N, D;
    } cases[] = {
        {"tbtnModeStandard_BasicSymbol_Meter_0_4", 0, 4},
        {"tbtnModeStandard_BasicSymbol_Meter_2_4", 2, 4},
        {"tbtnModeStandard_BasicSymbol_Meter_3_4", 3, 4},
        {"tbtnModeStandard_BasicSymbol_Meter_4_4", 4, 4},
        {"DropdownMenu_Meters_Freedom", 0, 4},
        {"DropdownMenu_Meters_1_2", 1, 2},
        {"DropdownMenu_Meters_3_2", 3, 2},
        {"DropdownMenu_Meters_7_4", 7, 4},
        {"DropdownMenu_Meters_3_8", 3, 8},
        {"DropdownMenu_Meters_6_8", 6, 8},
        {"DropdownMenu_Meters_9_8", 9, 8},
        {"DropdownMenu_Meters_12_8", 12, 8},
    };
    for (const auto &c : cases) {
        // Both start at -1, which no case expects, so a lookup that returns true without writing
        // its results is caught.
        int32_t n = -1, d = -1;
        EXPECT_TRUE(DropdownMeter_OfSender(QLatin1String(c.Sender), n, d)) << c.Sender;
        EXPECT_EQ(n, c.N) << c.Sender;
        EXPECT_EQ(d, c.D) << c.Sender;
    }
    // A name that only looks like a meter item is refused through the return value.
    int32_t n = 0, d = 0;
    EXPECT_FALSE(DropdownMeter_OfSender(QStringLiteral("DropdownMenu_Meters_Any"), n, d));
    // The item keys of the meters as the menu shows them.
    EXPECT_EQ(ShortCut_ForItem(QStringLiteral("DropdownMenu_Meters_3_8")), ShortCut_Ctrl | '5');
    EXPECT_EQ(ShortCut_ForItem(QStringLiteral("DropdownMenu_Meters_12_8")), ShortCut_Ctrl | '7');
    EXPECT_EQ(DropdownMenu_Rows(QStringLiteral("DropdownMenu_Meters")).size(), 24u);
}

// Each sender is put to both lookups, so a name known to one must be unknown to the other. The
// answer for an unknown name is -1 and not 0, because 0 is a real kind, that of HuanQi. The last
// case belongs to neither.
TEST(DropdownHandlers, MarkSendersGiveTheirKinds) {
    const struct {
        const char *Sender;
        int32_t Articulation, Force;
    } cases[] = {
        {"DropdownMenu_Articulations_DS1", 37, -1},
        {"DropdownMenu_Articulations_DS2", 38, -1},
        {"DropdownMenu_Articulations_DS3", 41, -1},
        {"DropdownMenu_Articulations_Segno23", 48, -1},
        {"DropdownMenu_Articulations_Segno1", 39, -1},
        {"tbtnModeExtend_BasicSymbol_BoYin_Down", 19, -1},
        {"tbtnModeExtend_BasicSymbol_Segno", 5, -1},
        {"tbtnModeExtend_BasicSymbol_HuanQi", 0, -1},
        {"DropdownMenu_Force_ppp", -1, 6},
        {"DropdownMenu_Force_fff", -1, 13},
        {"tbtnModeExtend_BasicSymbol_mp", -1, 9},
        {"tbtnModeExtend_BasicSymbol_f", -1, 11},
        {"DropdownMenu_Meters_2_4", -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DropdownArticulation_OfSender(QLatin1String(c.Sender)), c.Articulation) << c.Sender;
        EXPECT_EQ(DropdownForce_OfSender(QLatin1String(c.Sender)), c.Force) << c.Sender;
    }
}

// The nine flags travel packed in the first integer argument of the command. The test unpacks them
// again, with and without Shift, and also checks which command entry the item names.
TEST(DropdownHandlers, BraceItemsPassTheirNineFlags) {
    // indent, brace, part name, align, message before, message after, undo, keep braces, hide brace
    const struct {
        const char *Item;
        const char *Id;
        TVek4BraceFlags Flags;
    } cases[] = {
        {"DropdownMenu_Brace_AlignLinesOnly", "_2", {0, 0, 0, 1, 1, 1, 1, 0, 0}},
        {"DropdownMenu_Brace_BrachOnly", "", {0, 1, 0, 0, 1, 1, 1, 0, 0}},
        {"DropdownMenu_Brace_PartNameOnly", "", {0, 0, 1, 0, 1, 1, 1, 0, 0}},
        {"DropdownMenu_Brace_IndentThenBrach", "", {1, 1, 0, 0, 1, 1, 1, 0, 0}},
        {"DropdownMenu_Brace_IndentThenBraceAndPartName", "", {1, 1, 1, 0, 1, 1, 1, 0, 0}},
        {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", "_2", {1, 1, 0, 1, 1, 1, 1, 0, 0}},
        {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", "_2", {1, 1, 1, 1, 1, 1, 1, 0, 0}},
    };
    // The entry's id is this base plus the suffix of the case. In these cases "_2" goes with the
    // rows whose align flag is set, and the empty suffix with those that leave it clear.
    const QString base =
        QStringLiteral("Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines");
    for (const auto &c : cases) {
        const TrecVek4DropdownRow *row = DropdownMenu_FindRow(QLatin1String(c.Item));
        ASSERT_NE(row, nullptr) << c.Item;
        EXPECT_EQ(QLatin1String(row->Id), base + QLatin1String(c.Id)) << c.Item;
        EXPECT_EQ(BraceFlags_Unpack(DropdownBrace_ArgsNow(*row, false).I[0]), c.Flags) << c.Item;
        // Shift changes only the "+连谱号" item.
        TVek4BraceFlags shifted = c.Flags;
        // Indexes 7 and 8 are the last two flags, keep braces and hide brace. Rows without this
        // rule must give the same flags whether Shift is down or not.
        if (row->Rule == drBraceShift) shifted[7] = shifted[8] = true;
        EXPECT_EQ(BraceFlags_Unpack(DropdownBrace_ArgsNow(*row, true).I[0]), shifted) << c.Item;
    }
    const TrecVek4DropdownRow *brace = DropdownMenu_FindRow(QStringLiteral("DropdownMenu_Brace_BrachOnly"));
    // Written out in full because the loop takes its expectation from the row's own rule. If this
    // row lost the rule, the loop would still pass and only this check would fail.
    EXPECT_EQ(BraceFlags_Unpack(DropdownBrace_ArgsNow(*brace, true).I[0]),
              (TVek4BraceFlags{0, 1, 0, 0, 1, 1, 1, 1, 1}));
    // With nothing checked the interval is 3. Otherwise it is 3 plus the index of the checked
    // item, so the third of five gives 3 + 2 = 5.
    EXPECT_EQ(DropdownRightline_Interval({}), 3);
    EXPECT_EQ(DropdownRightline_Interval({false, false, true, false, false}), 5);
}

// Opens a main window whose command entries can be replaced by recorders and whose questions are
// answered by the test. A test calls Open first, then Record for the ids it watches, then triggers
// items and looks at Calls, Asked, Boxes and Messages.
class DropdownMenusTest : public MainFormTest {
protected:
    // One run of a recorded entry: the id it was filled under and a copy of the arguments it was
    // given.
    struct TCall {
        QString Id;
        TVek4CommandArgs Args;
    };
    std::vector<TCall> Calls;
    // The reply to the next questions. It is read when the question is asked, so a test can change
    // it between two clicks.
    bool Answer = false;
    QStringList Asked, Boxes;

    // Starts from the base fixture's prompts and replaces two of them, so no box waits for a user.
    // The other prompts keep the base behaviour.
    TVek4MainFormPrompts Prompts() {
        TVek4MainFormPrompts P = MainFormTest::Prompts();
        P.AskYesNo = [this](const QString &AText) {
            Asked << AText;
            return Answer;
        };
        P.ShowMultilineMessage = [this](const QString &ATitle, const QString &AText) {
            // Title and text are joined by "|" so that one string comparison covers both.
            Boxes << ATitle + u'|' + AText;
        };
        return P;
    }
    // Builds the window and activates it with a fixture copy as its command line. The lock file
    // name and the command line are set before FormActivate, after which a document must be there.
    // An ASSERT that fails in here leaves only this function, not the test that called it.
    void Open() {
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine(
            {CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("doc.vekabc"))});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        // The source is a callback, so a test changes what the window sees just by assigning
        // Modifiers, without real key presses.
        Form->SetKeyboardModifiersSource([this] { return Modifiers; });
    }
    // Fills the entry with a function that notes the call and reports success, and with a second
    // one that answers true for any arguments. The id is captured by value because the entry
    // outlives the reference passed in.
    void Record(const QString &AId) {
        Form->CommandTable().Fill(
            AId,
            [this, AId](const TVek4CommandArgs &A) {
                Calls.push_back({AId, A});
                return true;
            },
            [](const TVek4CommandArgs &) { return true; });
    }
    // Gives null when the menu or the item is unknown. findChild goes by object name and searches
    // the submenus too, so an item is found whatever its depth.
    QAction *Item(const char *AMenu, const char *AItem) {
        QMenu *M = Form->DropdownMenu_Get(QLatin1String(AMenu));
        return M ? M->findChild<QAction *>(QLatin1String(AItem)) : nullptr;
    }
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

// Walks the whole row table: every id is replaced by a recorder first, then each item is triggered
// and must run exactly its own entry with the row's arguments.
TEST_F(DropdownMenusTest, EveryCommandItemRunsItsEntryAndIsGreyWhileTheEntryIsEmpty) {
    Open();
    // The extend-mode items act on a highlighted basic symbol.
    Form->Operation_SetEditMode(emExtend);
    TrecVek4Highlight H;
    H.InitializeToBasic(0);
    Form->SetHighlight(H);
    for (const QString &menu : DropdownMenu_Names())
        for (const TrecVek4DropdownRow &Row : DropdownMenu_Rows(menu))
            if (Row.Id) Record(QLatin1String(Row.Id));
    // Items that ask before they act would otherwise stop at the question and record nothing.
    Answer = true;
    int commands = 0;
    for (const QString &menu : DropdownMenu_Names()) {
        QMenu *M = Form->DropdownMenu_Get(menu);
        ASSERT_NE(M, nullptr) << menu.toStdString();
        EXPECT_EQ(M->objectName(), menu);
        for (const TrecVek4DropdownRow &Row : DropdownMenu_Rows(menu)) {
            // These rows build the menu's structure and have no item of their own to check here.
            if (Row.Kind == mrSubmenu || Row.Kind == mrEnd || Row.Kind == mrSeparator) continue;
            QAction *A = M->findChild<QAction *>(QLatin1String(Row.Name));
            ASSERT_NE(A, nullptr) << Row.Name;
            EXPECT_EQ(A->text(), QString::fromUtf8(Row.Caption)) << Row.Name;
            // A row without an id runs no command entry, so only its presence and caption are
            // checked.
            if (!Row.Id) continue;
            // Emptied before each trigger, so the count below belongs to this item alone.
            Calls.clear();
            A->trigger();
            ASSERT_EQ(Calls.size(), 1u) << Row.Name;
            EXPECT_EQ(Calls[0].Id, QLatin1String(Row.Id)) << Row.Name;
            EXPECT_TRUE(Calls[0].Args == Row.Args) << Row.Name;
            ++commands;
        }
    }
    // Keeps the loop from passing with little or nothing checked, for instance if rows lost their
    // ids.
    EXPECT_GT(commands, 150);
    // An emptied entry greys its item as the menu shows; a usage item never is.
    Form->CommandTable().Clear(QStringLiteral("Operation_InsertMeter_WithDialog"));
    // The enabled state is brought up to date by this signal. Emitting it by hand does that
    // without opening the menu.
    emit Form->DropdownMenu_Get(QStringLiteral("DropdownMenu_Text"))->aboutToShow();
    EXPECT_FALSE(Item("DropdownMenu_Text", "DropdownMenu_Text_AddMeterChange")->isEnabled());
    EXPECT_TRUE(Item("DropdownMenu_Text", "DropdownMenu_Text_AddBarNumber_Caret")->isEnabled());
    EXPECT_TRUE(Item("DropdownMenu_Text", "DropdownMenu_Text_Help")->isEnabled());
    // The colour schemes are the view aids' menu.
    EXPECT_EQ(Form->DropdownMenu_Get(QStringLiteral("DropdonwMenu_HighlightedModeGroup")),
              Form->GetHighlightedModeGroupMenu());
    // A name that is not a known menu gives null rather than an empty menu.
    EXPECT_EQ(Form->DropdownMenu_Get(QStringLiteral("DropdownMenu_Barlines")), nullptr);
}

// Shows when a button's menu comes into being: it does not exist before the first click, and a
// button with a command of its own both runs that command and has a menu.
TEST_F(DropdownMenusTest, ToolbarButtonsDropTheirMenus) {
    Open();
    Form->resize(900, 700);
    Form->show();
    Record(QStringLiteral("Operation_InsertSymbol_Meter"));
    // A button that only drops down makes its menu at the first click.
    EXPECT_EQ(Form->findChild<QMenu *>(QStringLiteral("DropdownMenu_Notes")), nullptr);
    // The call returns while the menu is still open, so the test can look at it and has to hide it
    // itself.
    EXPECT_TRUE(Form->ToolButton_Click(QStringLiteral("tbtnToolBarModeStandard_Buttons_Notes")));
    QMenu *notes = Form->findChild<QMenu *>(QStringLiteral("DropdownMenu_Notes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->isVisible());
    notes->hide();
    // A meter button has its own face and the meters beside it.
    EXPECT_TRUE(Form->ToolButton_Click(QStringLiteral("tbtnModeStandard_BasicSymbol_Meter_0_4")));
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_TRUE(Calls[0].Args == CommandArgs_I(0, 4));
    EXPECT_NE(Form->findChild<QMenu *>(QStringLiteral("DropdownMenu_Meters")), nullptr);
}

// Covers the three ways a text reaches the user: a usage text as a plain message, a titled text in
// the multi-line box, and a question that guards a command.
TEST_F(DropdownMenusTest, TextsShowTheirBoxesAndQuestionsRunOnlyOnYes) {
    Open();
    Record(QStringLiteral("Operation_EditTextFonts"));
    Item("DropdownMenu_Notes", "DropdownMenu_Notes_SetDuration")->trigger();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], DropdownText_Assemble(QStringLiteral("DropdownMenu_Notes_SetDuration")));
    Item("DropdownMenu_TitleBlock", "DropdownMenu_TitleBlock_AddSecond")->trigger();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("添加第二首标题|使用“特殊标题”来实现。快捷键: Shift+F11")});
    // After No the question has been asked once and nothing has run; the same item runs its
    // command once Answer is true.
    Answer = false;
    Item("DropdownMenu_Lyric", "DropdownMenu_Lyric_SetupFont")->trigger();
    EXPECT_TRUE(Calls.empty());
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].endsWith(QStringLiteral("是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)")));
    Answer = true;
    Item("DropdownMenu_Lyric", "DropdownMenu_Lyric_SetupFont")->trigger();
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_TRUE(Calls[0].Args == CommandArgs_I(1));
}

// Calls the handlers directly with sender names, as both buttons and items do, and then follows
// the checked item of the spacing menu.
TEST_F(DropdownMenusTest, HandlersOfButtonsAndItemsAndTheRightlineInterval) {
    Open();
    Record(QStringLiteral("Operation_InsertSymbol_Meter"));
    Record(QStringLiteral("Operation_AddAttachOften_Highlight"));
    EXPECT_TRUE(Form->DropdownMenu_MetersClick(QStringLiteral("tbtnModeStandard_BasicSymbol_Meter_0_4")));
    EXPECT_TRUE(Form->DropdownMenu_ArticulationsClick(QStringLiteral("tbtnModeExtend_BasicSymbol_DS")));
    EXPECT_TRUE(Form->DropdownMenu_ForceClick(QStringLiteral("DropdownMenu_Force_pp")));
    // Senders of no handler's list do nothing.
    EXPECT_FALSE(Form->DropdownMenu_MetersClick(QStringLiteral("DropdownMenu_Force_pp")));
    EXPECT_FALSE(Form->DropdownMenu_ForceClick(QStringLiteral("tbtnModeExtend_BasicSymbol_DS")));
    EXPECT_FALSE(Form->DropdownMenu_ArticulationsClick(QStringLiteral("nothing")));
    // Three calls were accepted and three refused, so a count of three also proves that the
    // refused ones recorded nothing.
    ASSERT_EQ(Calls.size(), 3u);
    EXPECT_TRUE(Calls[0].Args == CommandArgs_I(0, 4));
    EXPECT_TRUE(Calls[1].Args == CommandArgs_I(agitoRepeat_DS));
    EXPECT_TRUE(Calls[2].Args == CommandArgs_I(agitoForce_pp));

    EXPECT_EQ(Form->GetRightlineInterval4(), 3);
    static const char *const items[] = {
        "PopupMenu_AdjustRightlineSpacing_4th", "PopupMenu_AdjustRightlineSpacing_5th",
        "PopupMenu_AdjustRightlineSpacing_6th", "PopupMenu_AdjustRightlineSpacing_7th",
        "PopupMenu_AdjustRightlineSpacing_8th"};
    // Goes downwards because the interval is already 3, the value of the first item. Starting
    // there would change nothing; this way each trigger must move the value, from 7 for the 8th
    // down to 3 for the 4th.
    for (int i = 4; i >= 0; --i) {
        Item("DropdownMenu_AdjustRightlineSpacing", items[i])->trigger();
        EXPECT_EQ(Form->GetRightlineInterval4(), 3 + i);
        EXPECT_TRUE(Item("DropdownMenu_AdjustRightlineSpacing", items[i])->isChecked());
    }
    // With no item checked any more the value falls back to 3, as it does for the empty list given
    // to DropdownRightline_Interval.
    Item("DropdownMenu_AdjustRightlineSpacing", items[0])->setChecked(false);
    EXPECT_EQ(Form->GetRightlineInterval4(), 3);
}

// Only Shift alone sets the last two flags. Shift together with Ctrl gives the item's ordinary
// flags, so the modifiers are compared as a whole and not tested for the Shift bit.
TEST_F(DropdownMenusTest, ShiftAtTheBraceItemKeepsAndHidesTheBrace) {
    Open();
    const QString id =
        QStringLiteral("Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines");
    Record(id);
    // Set before the trigger because the modifiers are read while the item runs.
    Modifiers = Qt::ShiftModifier;
    Item("DropdownMenu_Brace", "DropdownMenu_Brace_BrachOnly")->trigger();
    Modifiers = Qt::ShiftModifier | Qt::ControlModifier;
    Item("DropdownMenu_Brace", "DropdownMenu_Brace_BrachOnly")->trigger();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(BraceFlags_Unpack(Calls[0].Args.I[0]), (TVek4BraceFlags{0, 1, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(BraceFlags_Unpack(Calls[1].Args.I[0]), (TVek4BraceFlags{0, 1, 0, 0, 1, 1, 1, 0, 0}));
}

// The command entry is filled, so its absence from Calls shows that the check for a highlight came
// first and stopped the item.
TEST_F(DropdownMenusTest, ExtendModeSpecialArcWithoutAHighlightedBasicSymbolShowsTheCheck) {
    Open();
    Record(QStringLiteral("Operation_AddAttachArc_Highlight"));
    Form->Operation_SetEditMode(emExtend);
    Form->SetHighlight(TrecVek4Highlight());
    // Drops whatever opening the document or changing the mode may have reported, so the single
    // message counted below comes from the item.
    Messages.clear();
    Item("DropdownMenu_AttachArc", "DropdownMenu_AttachArc_AddFull")->trigger();
    EXPECT_TRUE(Calls.empty());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("请首先选中要操作的对象(通常是音符).")));
}

// Plain F7 opens the brace menu, under its button if that is visible and otherwise elsewhere. With
// Alt or Ctrl+Alt the key runs the brace command directly.
TEST_F(DropdownMenusTest, F7KeysDropTheBraceMenuAndRunTheBraceItems) {
    Open();
    Form->resize(900, 700);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    TrecVek4Selection S;
    S.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(3, true));
    Form->SetSelection(S);
    QMenu *brace = Form->DropdownMenu_Get(QStringLiteral("DropdownMenu_Brace"));
    // Under the multi-part button of the standard-mode toolbar.
    QWidget *button =
        Form->findChild<QWidget *>(QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts_Button"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F7);
    ASSERT_TRUE(brace->isVisible());
    // The menu's top left corner meets the button's bottom left one. For a button 24 pixels high
    // that is its point (0, 24) in screen coordinates.
    EXPECT_EQ(brace->pos(), button->mapToGlobal(QPoint(0, button->height())));
    // Hidden so that the next visibility check can only be met by the next key press.
    brace->hide();
    // Without the button shown it drops at the selection.
    button->hide();
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F7);
    EXPECT_TRUE(brace->isVisible());
    // A hidden widget keeps its geometry, so this still gives the place used before and shows that
    // the menu moved.
    EXPECT_NE(brace->pos(), button->mapToGlobal(QPoint(0, button->height())));
    brace->hide();

    // Replaces the entry only now, after the presses that had to open the real menu. From here on
    // the keys leave just their arguments: 1 for Ctrl+Alt+F7 and 0 for Alt+F7.
    Record(QStringLiteral("DropdownMenu_BraceClick"));
    Form->SetSelection(S);
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F7, Qt::AltModifier);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_TRUE(Calls[0].Args == CommandArgs_I(1));
    EXPECT_TRUE(Calls[1].Args == CommandArgs_I(0));
}

} // namespace
