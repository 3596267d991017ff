// The main window's shell commands: speed entry, program options, the example MIDI file, files the
// desktop cannot open, the lyric lock mode, applying a template and the shipped templates, the layout tool
// bar's spacing step, the justify button and the places where the duration pop-ups open.

#include "MainFormForTests.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.StatusBar.h"
#include "Vek4.Form.PopupChooser.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.TemplateApply.h"

#include <QDir>
#include <QMenu>
#include <QStatusBar>

namespace {

// A document's text with "\r" for the line breaks, as the editor holds it.
QString Doc(const char *AText) {
    // The literals in the tests use "\n" for readability; without this conversion offsets and
    // comparisons with editor text would not match.
    return QString::fromUtf8(AText).replace(u'\n', u'\r');
}

// Applies a template without a window: plans the change on parsed copies, then carries it out on
// the plain text. An invalid item means that there is nothing to change, and the document comes
// back as it was.
QString Applied(const QString &ADocument, const QString &ATemplate) {
    const TVek4ABCBuffer document(ADocument);
    const TrecVek4ABCTextReplaceItem item = TemplateApply_Plan(document, TVek4ABCBuffer(ATemplate));
    QString r = ADocument;
    // The plan is a single range with its new text. StartIndex counts in the unchanged document,
    // so the replacement has to be made on an untouched copy of it.
    if (!item.IsInvalid()) r.replace(item.TextRange.StartIndex, item.TextRange.Length, item.NewText);
    return r;
}

// Tests the planning alone, on strings, with sections that are present, missing or equal; the
// window's side of the command is tested further down.
TEST(TemplateApply, TheDocumentTakesTheSettingsSectionsAndKeepsItsContent) {
    // The template has a title and notes of its own. Neither "Title = T" nor "5 6 |]" may turn up
    // in a result, which shows that only settings are taken over.
    const QString templ =
        Doc(".Options\nPaper = 297, 210\n\n.Fonts\nTitle = Arial, 8.00, [B]\n.Title\n"
            "Title = T\nLinePos = 0.0, 0.0, 10.0, 12.0, 10.0, 10.0, 12.0\n.Voice\n5 6 |]\n");
    const struct {
        const char *Name;
        const char *Document;
        const char *Template; // nullptr: templ
        const char *Expected; // nullptr: the document as it was
    } cases[] = {
        {"both sections replaced", ".Options\nPaper = 210, 297\nGap = 1\n.Fonts\n.Voice\n1 2 |]\n", nullptr,
         ".Options\nPaper = 297, 210\n\n.Fonts\nTitle = Arial, 8.00, [B]\n.Voice\n1 2 |]\n"},
        {"missing sections go in before the next one, in order", "// x\n.Voice\n1 2 |]\n", nullptr,
         "// x\n.Options\nPaper = 297, 210\n\n.Fonts\nTitle = Arial, 8.00, [B]\n.Voice\n1 2 |]\n"},
        {"a missing .Options goes in before .Fonts", ".Fonts\nLyric = 楷体, 0\n.Voice\n1 |]\n", nullptr,
         ".Options\nPaper = 297, 210\n\n.Fonts\nTitle = Arial, 8.00, [B]\n.Voice\n1 |]\n"},
        {"a template without .Fonts empties the document's",
         ".Options\n.Fonts\nLyric = 楷体, 0\n.Voice\n1 |]\n", ".Options\nPaper = 297, 210\n",
         ".Options\nPaper = 297, 210\n.Fonts\n.Voice\n1 |]\n"},
        {"the same settings change nothing",
         ".Options\nPaper = 297, 210\n\n.Fonts\nTitle = Arial, 8.00, [B]\n"
         ".Voice\n1 |]\n",
         nullptr, nullptr},
    };
    // In the first case "Gap = 1" goes away with the old .Options, since a section is replaced
    // whole and not merged line by line. In the second, both missing sections land between "// x"
    // and .Voice, which leaves the leading comment at the top.
    for (const auto &c : cases) {
        const QString document = Doc(c.Document);
        const QString result = Applied(document, c.Template ? Doc(c.Template) : templ);
        EXPECT_EQ(result, c.Expected ? Doc(c.Expected) : document) << c.Name;
    }
    // The title block keeps its texts and takes the template's positions.
    const QString withTitle = Doc(".Options\n.Fonts\n.Title\nTitle = 歌\nSubTitle = 副\n.Voice\n1 |]\n");
    // Parsed again from the resulting text, so the checks below also show that the result is still
    // a readable document.
    const TVek4ABCBuffer after(Applied(withTitle, templ));
    EXPECT_EQ(after.Section_Title.Buffer.GetText(tbitTitle), QStringLiteral("歌"));
    EXPECT_EQ(after.Section_Title.Buffer.GetText(tbitSubTitle), QStringLiteral("副"));
    // The document had no LinePos line of its own, so equal positions can only have come from the
    // template.
    EXPECT_EQ(after.Section_Title.Buffer.LinePosArray,
              TVek4ABCBuffer(templ).Section_Title.Buffer.LinePosArray);
    // The voice section must follow on its own line with its notes untouched, although the title
    // block before it was rewritten.
    EXPECT_TRUE(after.GetABCText().contains(QStringLiteral("\r.Voice\r1 |]\r")));
}

// Fixture for commands that ask, warn or hand a file to the desktop. StartRecording builds the
// window with prompts that answer from the fields below and note what was said or opened; modal
// dialogs are answered by scripts queued before the command runs.
class MainMenuShell : public MainFormTest {
protected:
    void TearDown() override {
        // A script left in the queue would answer the first dialog of a later test, so it is
        // reported here and then dropped. The check has to come before the clearing.
        EXPECT_EQ(HMI_PendingDialogScripts(), 0) << "a scripted dialog was never shown";
        HMI_ClearDialogScripts();
        MainFormTest::TearDown();
    }
    // MainFormTest's window with the desktop's opener recorded and the OK/Cancel box answered.
    void StartRecording(const QString &AFileName) {
        // Begins with the base fixture's prompts and replaces three of them; the rest keep their
        // test behaviour.
        TVek4MainFormPrompts P = Prompts();
        P.OpenWithDefaultProgram = [this](const QString &AFile) {
            Opened << AFile;
            // Read at the time of the call through the captured fixture, so a test can change the
            // answer between two commands on the same window. The same holds for the two answers
            // below.
            return bDesktopOpens;
        };
        P.AskYesNo = [this](const QString &AText) {
            Messages << AText;
            return YesNoAnswer;
        };
        P.AskOkCancel = [this](const QString &AText) {
            Messages << AText;
            return OkCancelAnswer;
        };
        Form = std::make_unique<TFormVek4Main>(P);
        // A failed assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        // The document reaches the window as a command line argument, so it has to be set before
        // FormActivate. An empty name gives an empty list, not a list with one empty name.
        Form->SetCommandLine(AFileName.isEmpty() ? QStringList() : QStringList{AFileName});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    }
    QString Text() const { return Form->GetABCSynRichEdit()->GetLinesText(); }
    // Selects the first two symbols, as Shift+Right twice does.
    void SelectTwo() {
        TVek4CommandArgs right = CommandArgs_I(mdRight);
        right.B[0] = true;
        // The caret first goes before symbol 0, so the same two symbols are selected wherever an
        // earlier step left it.
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, false), false, false);
        Form->CommandTable().Run(QStringLiteral("KeyDown_MoveCaret"), right);
        Form->CommandTable().Run(QStringLiteral("KeyDown_MoveCaret"), right);
    }

    // Every path handed to the desktop's opener, in order, including those it then refuses to
    // open.
    QStringList Opened;
    bool bDesktopOpens = true;
    bool OkCancelAnswer = true;
    // No by default, so a test that wants a question accepted has to say so.
    bool YesNoAnswer = false;
};

TEST_F(MainMenuShell, TheExampleMidiFileOpensOrIsNamedWhenMissing) {
    StartRecording(QString());
    const QString file = BaseFolder() + QStringLiteral("demo/export/Vekarn示范曲-播放功能.mid");
    // The test's base folder has no demo files yet, so the command must fail with the full path in
    // its message and must not bother the desktop.
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("TestMidiFile")));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("文件不存在：\r\n") + file});
    EXPECT_TRUE(Opened.isEmpty());

    // QFile::copy does not create missing folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_RESOURCES "/demo/export/Vekarn示范曲-播放功能.mid"), file));
    Messages.clear();
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("TestMidiFile")));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Opened, QStringList{file});
}

TEST_F(MainMenuShell, TheExportedDemosFolderOpensAfterAYes) {
    StartRecording(QString());
    const QString folder = BaseFolder() + QStringLiteral("demo/export");
    const QString question = QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？");
    const QString id = QStringLiteral("RequestExportFolder");
    // With the answer no, the command ends at the question: it reports false and does not mention
    // that the folder is missing.
    EXPECT_FALSE(Form->CommandTable().Run(id));
    EXPECT_EQ(Messages, QStringList{question});
    EXPECT_TRUE(Opened.isEmpty());

    YesNoAnswer = true;
    Messages.clear();
    // After a yes the command counts as run even though the folder is missing. Only the second
    // message tells that nothing was opened.
    EXPECT_TRUE(Form->CommandTable().Run(id));
    EXPECT_EQ(Messages, (QStringList{question, QStringLiteral("文件夹不存在：\r\n") + folder}));
    EXPECT_TRUE(Opened.isEmpty());

    ASSERT_TRUE(QDir().mkpath(folder));
    Messages.clear();
    EXPECT_TRUE(Form->CommandTable().Run(id));
    EXPECT_EQ(Messages, QStringList{question});
    EXPECT_EQ(Opened, QStringList{folder});
}

// A desktop without a program for a file (or with no opener at all) leaves no command silent: the message
// names what could not be opened.
TEST_F(MainMenuShell, AFileOrFolderTheDesktopCannotOpenIsNamed) {
    StartRecording(QString());
    const QString whatsNew = BaseFolder() + QStringLiteral("help/What's New.txt");
    const QString folder = BaseFolder() + QStringLiteral("demo/export");
    const QString midi = folder + QStringLiteral("/Vekarn示范曲-播放功能.mid");
    // Both files must exist, or the commands would stop at their own missing-file message and
    // never reach the opener. Making the MIDI file's folder also creates the demo/export folder
    // that the third case opens.
    for (const QString &file : {whatsNew, midi}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(File_SaveAllBytes(file, QByteArray("x")));
    }
    // Lets the folder command get past its question.
    YesNoAnswer = true;
    const struct {
        const char *Id;
        QString Target;
    } cases[] = {{"mnuWhatsNewClick", whatsNew}, {"RequestExportFolder", folder}, {"TestMidiFile", midi}};
    for (const bool bOpens : {true, false}) {
        bDesktopOpens = bOpens;
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.Id) + (bOpens ? " opens" : " fails"));
            Messages.clear();
            Opened.clear();
            Form->CommandTable().Run(QLatin1String(c.Id));
            // The opener is asked in both rounds, so a failure is reported after a real attempt.
            EXPECT_EQ(Opened, QStringList{c.Target});
            // The folder command also records its question in Messages, so only the texts about a
            // failed opening are compared.
            const QStringList said = Messages.filter(QStringLiteral("无法打开"));
            EXPECT_EQ(said,
                      bOpens ? QStringList() : QStringList{QStringLiteral("无法打开：\r\n") + c.Target});
        }
    }
}

TEST_F(MainMenuShell, SpeedEntryNeedsStandardModeAndTakesTheCaretMeter) {
    StartRecording(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
    // Any mode but standard would do for the refusal; the message shows that the command stopped
    // before opening its window.
    Form->Operation_SetEditMode(emExtend);
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_SpeedEntry")));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("此功能必须在标准模式下操作！")});
    Form->Operation_SetEditMode(emStandard);
    Messages.clear();
    // Its window closed from the title bar: cancelled; the settings were still set up for the run.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.Dialog().reject(); });
    // Returns true although the dialog was rejected: cancelling the window is not a failure of the
    // command.
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_SpeedEntry")));
    // Zero pending scripts proves that the dialog was really shown; otherwise the checks below
    // would say nothing about a cancelled run.
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
    EXPECT_TRUE(Messages.isEmpty());
    // The expected meter is asked from the buffer at the caret, so the test does not depend on the
    // meter written in the fixture.
    const TrecVek4Meter meter = Form->GetSimpleBuffer()->GetMeterForCaretPos();
    EXPECT_EQ(Form->GetSpeedEntryInfo().Meter.FenZi, meter.FenZi);
    EXPECT_EQ(Form->GetSpeedEntryInfo().Meter.FenMu, meter.FenMu);
    EXPECT_EQ(Form->GetSpeedEntryInfo().Resoluation, rmAuto);
}

TEST_F(MainMenuShell, TheMenuItemsOfTheShellCommandsRunThem) {
    StartRecording(QString());
    // The program options cancelled: nothing refreshed.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressCancel(); });
    // Here, unlike speed entry, a cancelled dialog makes the command report false.
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_EditApplicationOptions")));
    // The lyric lock mode is kept when its dialog is cancelled; a command of the key map and of the menu.
    Edit_SetLyricLockMode(llmYes);
    // The choice is changed before cancelling, so a dialog that wrote its setting at once, and not
    // on OK, would be caught.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetIndex(QStringLiteral("rdgMode"), 2);
        D.PressCancel();
    });
    Form->CommandTable().Run(QStringLiteral("SelectLyricLockMode_WithDialog"));
    EXPECT_EQ(Edit_GetLyricLockMode(), llmYes);
    // The ocarina commands are there, empty: their items and keys do nothing.
    for (const char *id : {"Operation_TaoDi_Add_FromSelection_Auto", "Operation_TaoDi_Change_FromSelection",
                           "Operation_TaoDi_Color_FromSelection", "Operation_TaoDi_Delete_FromSelection"}) {
        // Find and IsFilled differ: the first tells that the table knows the name, the second that
        // a handler is behind it.
        ASSERT_NE(Form->CommandTable().Find(QLatin1String(id)), nullptr) << id;
        EXPECT_FALSE(Form->CommandTable().IsFilled(QLatin1String(id))) << id;
    }
}

TEST_F(MainMenuShell, AppliedTemplateChangesTheSettingsAsOneUndoStep) {
    StartRecording(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
    // The list in the dialog is read from this folder, so the template has to be in place before
    // the command runs; index 0 below then picks it.
    const QString folder = Template_GetFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/apply_template.@vekabc"),
                            Template_GetFileName(QStringLiteral("横向"))));
    // Text and undo count are taken before the first attempt, so they serve both the cancelled run
    // and the undo at the end.
    const QString before = Text();
    const int32_t undo = Form->GetUndoRedoBuffer()->Count();

    // Cancelled at the warning: no window, nothing changed.
    OkCancelAnswer = false;
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("mnuTemplate_ApplyClick")));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("此功能将会保留下述内容:\r\n(1) 标题\r\n")));
    // Start and end of the warning are compared, which leaves the wording of the points between
    // them free to change.
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("(5) 其他设置(位于编辑菜单当中)\r\n\r\n是否继续？\r\n")));
    EXPECT_EQ(Text(), before);

    OkCancelAnswer = true;
    // Queued before Run, because the command does not return while its modal dialog is open.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetIndex("lstTemplates", 0);
        D.PressOK();
    });
    ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("mnuTemplate_ApplyClick")));
    const TVek4ABCBuffer after(Text());
    EXPECT_TRUE(Text().contains(QStringLiteral(".Options\r\rPaper = 297, 210, 15, 15, 15, 15\r\r.Fonts\r\r"
                                               "Title = Arial, 8.00, [B]\r\r.Title\r")));
    // The title text is the document's own, while the line position below it is a setting and
    // comes from the template.
    EXPECT_EQ(after.Section_Title.Buffer.GetText(tbitTitle), QStringLiteral("Fixture"));
    EXPECT_FLOAT_EQ(after.Section_Title.Buffer.LinePosArray[2], 10.0f);
    EXPECT_TRUE(Text().contains(QStringLiteral("\r.Voice\r1 2 | 3 4 $\r.Words\r")));
    // The options in use must follow the new text, not just the text itself.
    EXPECT_FLOAT_EQ(DocOptions().Param_Paper.Width, 297.0f);
    // One step for all sections together, so that a single undo takes back the whole template.
    EXPECT_EQ(Form->GetUndoRedoBuffer()->Count(), undo + 1);
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());

    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), before);
}

// The shipped templates are single-spaced: a document given the song template's settings, and a new
// document made from either template whole, has no blank line between its lines; a new document keeping
// only a template's settings has them single-spaced too (its emptied sections are spaced as a new empty
// document's).
TEST_F(MainMenuShell, TheShippedTemplatesGiveDocumentsWithoutBlankLines) {
    // First the apply command on an open document, then new documents made from each template,
    // once whole and once with its settings only.
    StartRecording(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
    ASSERT_TRUE(QDir().mkpath(Template_GetFolder()));
    const QString song = Template_GetFileName(QStringLiteral("歌曲"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEKARN_RESOURCES "/template/歌曲.@vekabc"), song));
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetIndex("lstTemplates", 0);
        D.PressOK();
    });
    ASSERT_TRUE(Form->CommandTable().Run(QStringLiteral("mnuTemplate_ApplyClick")));
    EXPECT_TRUE(
        Text().contains(QStringLiteral("\r.Options\rPaper = 210, 297, 20, 20, 20, 20\r.Fonts\r.Title\r")))
        << Text().toStdString();
    // Lines end with a single "\r", so two in a row are a blank line.
    EXPECT_FALSE(Text().contains(QStringLiteral("\r\r"))) << Text().toStdString();

    for (const char *name : {"歌曲", "空白A4"}) {
        const QString file = QStringLiteral(VEKARN_RESOURCES "/template/") + QString::fromUtf8(name) +
                             QStringLiteral(".@vekabc");
        for (const bool bWhole : {true, false}) {
            SCOPED_TRACE(std::string(name) + (bWhole ? " whole" : " settings"));
            // The empty first argument is the document's name and the second the template to start
            // from; the last one chooses between the whole template and its settings alone.
            ASSERT_TRUE(Form->LoadFile(QString(), file, true, bWhole));
            EXPECT_TRUE(
                Text().contains(QStringLiteral(".Options\rPaper = 210, 297, 20, 20, 20, 20\r.Fonts\r")))
                << Text().toStdString();
            // Checked for the whole template only, since the other form has emptied sections whose
            // spacing is that of a new document.
            if (bWhole) EXPECT_FALSE(Text().contains(QStringLiteral("\r\r"))) << Text().toStdString();
        }
    }
    // The new document must stay without a name, so the template is not taken for the open file.
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
}

TEST_F(MainMenuShell, ThePopUpOpensFourPixelsRightOfTheSelectionOrTheCaret) {
    StartRecording(CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("four.vekabc")));
    Form->resize(900, 700);
    TKtScorePanel *P = Form->GetScorePanel();
    QWidget *box = P->PaintBox;
    SelectTwo();
    ASSERT_FALSE(Form->GetSelection().IsEmpty());
    // The rectangle is in the paint box's coordinates, so it is mapped to the screen for the
    // comparison. With x = 100 and a width of 40, the pop-up would open at x = 144 in the box,
    // level with the top of the selection.
    const QRect sel = P->GetSelectionRect();
    ASSERT_FALSE(sel.isEmpty());
    EXPECT_EQ(Form->GetPopPosForPopupMenu_FromCaretOrSelection(),
              box->mapToGlobal(QPoint(sel.x() + sel.width() + 4, sel.y())));

    // Placing the caret drops the selection, which the next line asserts; only then is the caret's
    // position used for the pop-up.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(1, true), false, false);
    ASSERT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->GetPopPosForPopupMenu_FromCaretOrSelection(),
              box->mapToGlobal(P->CaretPt_Device() + QPoint(4, 0)));

    // Under a button: its lower left corner; without one, the screen's origin.
    EXPECT_EQ(Form->GetPopPosForPopupMenu_FromButton(box), box->mapToGlobal(QPoint(0, box->height())));
    // Without a button there is no widget to map from, so the result is a plain (0, 0).
    EXPECT_EQ(Form->GetPopPosForPopupMenu_FromButton(nullptr), QPoint(0, 0));

    // The duration chooser opens there, made for the selection's first note, and never when asked
    // silently.
    SelectTwo();
    {
        // Silence lasts for this block only; after it the very same call opens the chooser.
        TVek4EditorHostSilentScope silent(Form->EditorHost());
        EXPECT_FALSE(Form->EditorHost().CreateAndPopupMenuForSetDuration_FromCaretOrSelection());
    }
    // The silent call must not even create the menu, not merely keep it hidden.
    EXPECT_EQ(Form->GetPopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->EditorHost().CreateAndPopupMenuForSetDuration_FromCaretOrSelection());
    ASSERT_NE(Form->GetPopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->GetPopupMenuForSetDuration()->isVisible());
    // Closed by hand, as an open pop-up would stay in front of the window for the rest of the run.
    Form->GetPopupMenuForSetDuration()->hide();
}

TEST_F(MainMenuShell, TheJustifyButtonFollowsTheParagraphsAndTheSpacingStepNeedsLayoutMode) {
    // A dotted note, a note with two dashes, a barline, a plain note.
    const QString path = Dir.filePath(QStringLiteral("dots.vekabc"));
    // The symbols are numbered from 0 along the voice line: "1." is 0, "2--" is 1, the barline 2,
    // "3" is 3. The caret positions in the table below rely on this.
    ASSERT_TRUE(
        ABC_Document_SaveToFile(path, Doc("// VEK-ABC (for Vekarn v5.80h)\n.Options\n.Fonts\n.Title\nTitle = "
                                          "T\n.Voice\n1. 2-- | 3 4 $\n.Words\n.Attachments\n.Page\n")));
    StartRecording(path);
    // The button's state is compared with the buffer's own answer, not with a fixed value.
    EXPECT_EQ(Form->IsJustifyHorzAll(), Form->GetSimpleBuffer()->AllParagraphJustifyHorzIsTrue(false));
    EXPECT_FALSE(Form->IsKeepWidthMode());

    struct TCall {
        QString Id;
        TVek4CommandArgs Args;
    };
    // The recorders below hold this vector by reference, so the two entries must not run once the
    // test body has ended.
    std::vector<TCall> calls;
    for (const char *id : {"Operation_AdjustRightDotSpacingCoef", "Operation_AdjustRightlineSpacingCoef"}) {
        const QString name = QLatin1String(id);
        // With both entries replaced, the test sees only which one the button chooses and with
        // what arguments; no spacing changes, so the cases do not affect each other.
        Form->CommandTable().Fill(
            name,
            [&calls, name](const TVek4CommandArgs &A) {
                calls.push_back({name, A});
                return true;
            },
            [](const TVek4CommandArgs &) { return true; });
    }
    // Puts the caret just after the symbol with this index, which makes that symbol the one the
    // button works on.
    const auto caretAt = [this](int32_t AIndex) {
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(AIndex, true), false, false);
    };
    // Outside layout mode nothing happens.
    caretAt(0);
    // The caret stands at the dotted note, which does have something to move, so the mode alone is
    // the reason for the refusal.
    EXPECT_FALSE(Form->AdjustRightlineSpacingForToolBarButton(0, false, false));
    EXPECT_TRUE(calls.empty());

    Form->Operation_SetEditMode(emLayout);
    // A dot leads to the dot command and a dash to the dash command; Shift turns the step from the
    // next grid position to the previous one. Where the symbol has neither, the button reports
    // false.
    const struct {
        int32_t Caret;
        bool bShift;
        const char *Id; // nullptr: nothing runs
        int32_t Action;
    } cases[] = {
        {0, false, "Operation_AdjustRightDotSpacingCoef", nicaAWCoef_SetToNextGrid},
        {0, true, "Operation_AdjustRightDotSpacingCoef", nicaAWCoef_SetToPrevGrid},
        {1, false, "Operation_AdjustRightlineSpacingCoef", nicaAWCoef_SetToNextGrid},
        {2, false, nullptr, 0}, // the barline
        {3, false, nullptr, 0}, // a note with neither
    };
    for (const auto &c : cases) {
        caretAt(c.Caret);
        calls.clear();
        EXPECT_EQ(Form->AdjustRightlineSpacingForToolBarButton(1, true, c.bShift), c.Id != nullptr)
            << c.Caret;
        if (!c.Id) {
            EXPECT_TRUE(calls.empty()) << c.Caret;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.Caret;
        EXPECT_EQ(calls[0].Id, QLatin1String(c.Id));
        EXPECT_EQ(calls[0].Args.I[0], c.Action);
        // The true passed as the button's second argument arrives as B[0] for both commands.
        EXPECT_TRUE(calls[0].Args.B[0]);
        // Only the dash command is checked for I[1], which carries the button's first argument,
        // here 1.
        if (calls[0].Id.endsWith(QStringLiteral("RightlineSpacingCoef"))) {
            EXPECT_EQ(calls[0].Args.I[1], 1);
        }
    }
}

// Runs the real commands that the previous test replaced by recorders, and reads their effect from
// the symbols.
TEST_F(MainMenuShell, TheSpacingStepMovesTheDotOrDashOfTheCaretNote) {
    // A dotted note and a note with two dashes in a paragraph that is not justified.
    const QString path = Dir.filePath(QStringLiteral("dots.vekabc"));
    ASSERT_TRUE(
        ABC_Document_SaveToFile(path, Doc("// VEK-ABC (for Vekarn v5.80h)\n.Options\n.Fonts\n.Title\nTitle = "
                                          "T\n.Voice\n1. 2-- | 3 4 $\n.Words\n.Attachments\n.Page\n")));
    StartRecording(path);
    ASSERT_FALSE(Form->GetSimpleBuffer()->ParagraphIsJustifyHorzFromLineIndex(0));
    Form->Operation_SetEditMode(emLayout);
    for (int32_t caret : {0, 1}) {
        SCOPED_TRACE(caret);
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(caret, true), false, false);
        const TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
        // Copied out as a number before the step, because the symbol itself may change or be
        // replaced by it.
        const float before = M->Basic_GetSymbol(caret)->GetAWCoef();
        EXPECT_TRUE(Form->AdjustRightlineSpacingForToolBarButton(0, false, false));
        // Fetched again after the command, so nothing is read through a pointer taken before the
        // edit.
        M = Form->GetSimpleBuffer();
        // The dot or the first dash moved right to the grid, and the note widened with it.
        EXPECT_TRUE(M->Basic_GetSymbol(caret)->GetControlOptionsPtr()->RightLineSpacingCoefIsLocked());
        // Only the direction is checked; the exact width depends on where the grid lies.
        EXPECT_GT(M->Basic_GetSymbol(caret)->GetAWCoef(), before);
    }
}

} // namespace
