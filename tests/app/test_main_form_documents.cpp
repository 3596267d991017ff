// The main window's document commands: the caption, new documents in their three ways, templates, the
// recent files with their menu and file, demo songs, restoring a backup copy, dropped files, help files,
// the missing-font report and a save onto a full disk. Each window runs from a temporary program folder
// and its dialogs are scripted.

#include "AppForTests.h"
#include "common/FileSizeLimit.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.RecentFiles.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.RecentFiles.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Lines end in \r alone. Tests compare whole documents with this text and derive variants by
// replacing "1 2 3 4", "1 2 3 4 |]\r" or ".Fonts\r" in a copy. QString::replace does nothing when
// the pattern is absent, so keep those pieces intact when editing the text.
const QString kScore =
    QStringLiteral("// VEK-ABC (for Vekarn v5.80h)\r.Options\rPaper = 297, 210\r.Fonts\r"
                   ".Title\rTitle = 歌\r.Voice\r1 2 3 4 |]\r.Words\r.Attachments\r.Page\r");

// Gives each test an activated main window and stands in for the user. Plain questions go to the
// lambdas of Prompts(), which answer from the fields below and record what was said; modal dialogs
// take their answers from scripts queued beforehand. A test therefore sets fields and queues
// scripts first, then runs a command, then checks the document, Messages and the files on disk.
class MainFormDocuments : public ::testing::Test {
protected:
    // The program folder is set before the window is built, and the lock file before it is
    // activated, so the whole start works inside Dir. Whatever the first start reports is dropped
    // at the end, which lets tests count messages from zero.
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->FormActivate();
        Messages.clear();
    }
    void TearDown() override {
        EXPECT_EQ(HMI_PendingDialogScripts(), 0) << "a scripted dialog was never shown";
        HMI_ClearDialogScripts();
        // The window is destroyed while the program folder is still set, so anything it does on
        // the way out still finds that folder.
        Form.reset();
        BaseFolder_Clear();
    }
    // The lambdas capture the fixture and read its fields when called, so a test may change an
    // answer long after the window was built. Tests that need one of the program's own dialogs
    // take this set, empty that member and build another window from it.
    TVek4MainFormPrompts Prompts() {
        TVek4MainFormPrompts P;
        P.ShowMessage = [this](const QString &AText) { Messages.push_back(AText); };
        P.QuerySave = [this] { return QuerySaveAnswer; };
        P.AskOpenFileName = [this] { return OpenName; };
        P.AskSaveAsFileName = [this](const QString &) { return SaveAsName; };
        // The question is recorded along with the plain messages, so it counts in Messages.size()
        // too.
        P.AskYesNo = [this](const QString &AText) {
            Messages.push_back(AText);
            return YesNoAnswer;
        };
        P.OpenWithDefaultProgram = [this](const QString &AFileName) {
            Opened << AFileName;
            return bDesktopOpens;
        };
        // Replaces the whole paper with the Paper field and reports it as confirmed; a test that
        // clicks the paper button should fill Paper first.
        P.EditPaper = [this](TrecVek4DocOptionsParam_Paper &APaper) {
            APaper = Paper;
            return true;
        };
        // Sets only the title item of the block and asks for no removal.
        P.EditTitleBlock = [this](TrecVek4SectionTitleBuffer &ATitle, bool &bRemove) {
            bRemove = false;
            ATitle.SetText(tbitTitle, Title);
            return true;
        };
        return P;
    }
    // A document file below the program folder with AText; its full name.
    QString WriteDoc(const QString &ARelative, const QString &AText = kScore) {
        // The relative name is appended without a separator, so BaseFolder() has to end in one:
        // "docs/a.vekabc" becomes the folder's name followed by exactly that. Missing folders on
        // the way are created, because saving needs them.
        const QString name = BaseFolder() + ARelative;
        QDir().mkpath(QFileInfo(name).path());
        EXPECT_TRUE(File_SaveAllBytes(name, ABC_Document_ToFileBytes(AText)));
        return name;
    }
    QString Text() const { return Form->GetABCSynRichEdit()->GetLinesText(); }
    bool Modified() const { return Form->GetABCSynRichEdit()->GetModified(); }
    QStringList RecentFiles() const { return Form->GetRecentFilesMenu()->Files(); }
    // The new-document window, confirmed by AScript.
    void ScriptNewFile(std::function<void(TVek4DialogDriver &)> AScript) {
        // AScript is copied into the queued lambda, as it runs only when the window opens. OK is
        // pressed only if the script has left the window open, so a script may also close it
        // itself.
        HMI_ScriptNextDialog([AScript](TVek4DialogDriver &D) {
            AScript(D);
            if (D.IsOpen()) D.PressOK();
        });
    }
    // A QCloseEvent starts out accepted, so false means the window actively refused to close. The
    // event is sent directly, which gives the answer without going through QWidget::close().
    bool TryClose() {
        QCloseEvent e;
        QCoreApplication::sendEvent(Form.get(), &e);
        return e.isAccepted();
    }

    // Declared first and thus destroyed last, so the folder outlasts the other members, the window
    // included.
    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    std::vector<QString> Messages;
    QStringList Opened;
    bool bDesktopOpens = true;
    // By default changes are given up without saving, so a test that leaves a modified document is
    // not held back by the question.
    int32_t QuerySaveAnswer = QuerySave_DontSave;
    bool YesNoAnswer = false;
    QString OpenName;
    QString SaveAsName;
    TrecVek4DocOptionsParam_Paper Paper;
    QString Title = QStringLiteral("春天");
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Caption

TEST(MainFormCaption, NewAndSavedDocuments) {
    // The mark for changes follows the file name and precedes the folder:
    // "/home/u/docs/song.vekabc" with changes gives "song.vekabc(已修改)", then " ==> /home/u/docs/"
    // with its closing slash. An empty name yields the new-file wording and no folder part.
    const struct {
        QString File;
        bool bModified;
        QString Expected;
    } cases[] = {
        {QString(), true, QStringLiteral("Vekarn->新建文件(已修改)")},
        {QString(), false, QStringLiteral("Vekarn->新建文件")},
        {QStringLiteral("/home/u/docs/song.vekabc"), false,
         QStringLiteral("Vekarn->song.vekabc ==> /home/u/docs/")},
        {QStringLiteral("/home/u/docs/song.vekabc"), true,
         QStringLiteral("Vekarn->song.vekabc(已修改) ==> /home/u/docs/")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormCaption_Make(c.File, c.bModified), c.Expected);
}

TEST_F(MainFormDocuments, TheCaptionFollowsTheDocument) {
    // The first run made a new document.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Vekarn->新建文件"));
    const QString song = WriteDoc(QStringLiteral("docs/song.vekabc"));
    ASSERT_TRUE(Form->Operation_OpenFile(song));
    EXPECT_EQ(Form->windowTitle(),
              QStringLiteral("Vekarn->song.vekabc ==> ") + BaseFolder() + QStringLiteral("docs/"));
}

// ---------------------------------------------------------------------------------------------------
// New documents

TEST_F(MainFormDocuments, ABlankDocumentStartsModifiedOnlyWithATitle) {
    // Confirmed without touching the title, so the new document has nothing in it that the user
    // would lose.
    ScriptNewFile([](TVek4DialogDriver &D) { D.SetChecked("rbBlank", true); });
    ASSERT_TRUE(Form->Operation_NewFile());
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCBuffer()->Section_Title.Buffer.GetText(tbitTitle), QString());

    // The click calls the EditTitleBlock prompt, which puts in the fixture's 春天 and confirms. That
    // title is the user's own input, hence the modified state, the mark in the caption and the
    // undo step checked below.
    ScriptNewFile([](TVek4DialogDriver &D) {
        D.SetChecked("rbBlank", true);
        D.Click("btnSetupTitle");
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCBuffer()->Section_Title.Buffer.GetText(tbitTitle),
              QStringLiteral("春天"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Vekarn->新建文件(已修改)"));
    // The title is one step to undo.
    EXPECT_TRUE(Form->GetUndoRedoBuffer()->CanUndo());
}

TEST_F(MainFormDocuments, TheConfirmedPaperIsKeptForTheNewDocument) {
    // Width and height come first, then the four margins. The 10 expected for MarginTop below can
    // only come from the last two, as the first two margins are 15.
    Paper.Initialize(297, 210, 15, 15, 10, 10);
    ScriptNewFile([](TVek4DialogDriver &D) {
        D.SetChecked("rbBlank", true);
        D.Click("btnSetupPaper");
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    EXPECT_TRUE(Text().contains(QStringLiteral("Paper = 297, 210, 15, 15, 10, 10")));
    EXPECT_EQ(DocOptions().Param_Paper.Width, 297);
    EXPECT_EQ(DocOptions().Param_Paper.MarginTop, 10);
    // Unlike a title, a paper chosen in the window does not make the new document count as
    // modified.
    EXPECT_FALSE(Modified());
}

// A window handed no paper editor of its own: "页面设置…" of the new-document window opens the page-setup
// dialog, and the paper confirmed there is the new document's.
TEST_F(MainFormDocuments, TheNewDocumentWindowsPageSetupOpensThePageSetupDialog) {
    // The first window has to go before the second is built, since both use the same program
    // folder and the same lock file.
    Form.reset();
    // An orderly end of the first window: no abnormal-exit report.
    LogFile_Delete();
    TVek4MainFormPrompts P = Prompts();
    P.EditPaper = nullptr;
    Form = std::make_unique<TFormVek4Main>(P);
    ASSERT_FALSE(Form->FormCreateFailed());
    Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
    Form->FormActivate();
    QString paperDialog;
    ScriptNewFile([&paperDialog](TVek4DialogDriver &D) {
        D.SetChecked("rbBlank", true);
        EXPECT_TRUE(D.Enabled("btnSetupPaper"));
        // Queued from inside the outer script, when the new-document window is already open and
        // has taken its own script. The next dialog to appear is then the page setup, opened by
        // the click below. Capturing paperDialog by reference works because all of this runs
        // before Operation_NewFile returns.
        HMI_ScriptNextDialog([&paperDialog](TVek4DialogDriver &Paper) {
            paperDialog = Paper.Dialog().windowTitle();
            // The blank document's paper to begin with: A4 upright.
            EXPECT_EQ(Paper.Index(QStringLiteral("rdgPaperType")), 0);
            EXPECT_EQ(Paper.Index(QStringLiteral("rdgOrientation")), 0);
            // Turning the sheet swaps its sides: the upright 210 by 297 becomes the 297 by 210
            // checked at the end.
            Paper.SetIndex(QStringLiteral("rdgOrientation"), 1);
            Paper.PressOK();
        });
        D.Click("btnSetupPaper");
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    EXPECT_EQ(paperDialog, QStringLiteral("页面设置"));
    EXPECT_EQ(DocOptions().Param_Paper.Width, 297);
    EXPECT_EQ(DocOptions().Param_Paper.Height, 210);
}

// A window handed no title editor of its own: "标题设置…" opens the title-block editor, and the title
// confirmed there is the new document's.
TEST_F(MainFormDocuments, TheNewDocumentWindowsTitleSetupOpensTheTitleBlockEditor) {
    // The same change of windows as in the page-setup test, this time without the title prompt, so
    // that the program's own editor has to answer.
    Form.reset();
    LogFile_Delete();
    TVek4MainFormPrompts P = Prompts();
    P.EditTitleBlock = nullptr;
    Form = std::make_unique<TFormVek4Main>(P);
    ASSERT_FALSE(Form->FormCreateFailed());
    Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
    Form->FormActivate();
    QString Caption;
    ScriptNewFile([&Caption](TVek4DialogDriver &D) {
        D.SetChecked("rbBlank", true);
        EXPECT_TRUE(D.Enabled("btnSetupTitle"));
        // The nested script must be queued before the click, because the click does not return
        // until the title editor has closed.
        HMI_ScriptNextDialog([&Caption](TVek4DialogDriver &Title) {
            Caption = Title.Dialog().windowTitle();
            // The first text field of the editor is the one read back below as tbitTitle.
            Title.SetText(QStringLiteral("edtText1"), QStringLiteral("秋天"));
            Title.PressOK();
        });
        D.Click("btnSetupTitle");
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    EXPECT_EQ(Caption, QStringLiteral("设置标题"));
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCBuffer()->Section_Title.Buffer.GetText(tbitTitle),
              QStringLiteral("秋天"));
    EXPECT_TRUE(Modified());
}

// The paper dialog opened again starts from the paper confirmed before; cancelled, it keeps that paper.
TEST_F(MainFormDocuments, TheNewDocumentsPaperDialogCancelledKeepsThePaperBefore) {
    Form.reset();
    LogFile_Delete();
    TVek4MainFormPrompts P = Prompts();
    P.EditPaper = nullptr;
    Form = std::make_unique<TFormVek4Main>(P);
    ASSERT_FALSE(Form->FormCreateFailed());
    Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
    Form->FormActivate();
    ScriptNewFile([](TVek4DialogDriver &D) {
        D.SetChecked("rbBlank", true);
        // First of two rounds within one new-document window: type 2 is confirmed here and becomes
        // the paper the second round starts from.
        HMI_ScriptNextDialog([](TVek4DialogDriver &Paper) {
            Paper.SetIndex(QStringLiteral("rdgPaperType"), 2);
            Paper.PressOK();
        });
        D.Click("btnSetupPaper");
        // The second round picks type 1 and cancels. Seeing index 2 on opening proves that the
        // confirmed choice was handed back to the dialog.
        HMI_ScriptNextDialog([](TVek4DialogDriver &Paper) {
            EXPECT_EQ(Paper.Index(QStringLiteral("rdgPaperType")), 2);
            Paper.SetIndex(QStringLiteral("rdgPaperType"), 1);
            Paper.PressCancel();
        });
        D.Click("btnSetupPaper");
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    // 297 by 420 is the sheet of type 2 from the confirmed round; the type picked before
    // cancelling has left no trace.
    EXPECT_EQ(DocOptions().Param_Paper.Width, 297);
    EXPECT_EQ(DocOptions().Param_Paper.Height, 420);
}

// "{FileName}" in the page numbers' text is the document's name without folder and extension; a
// document without a file goes by its title, else "新建文档". Checked on the text the page drawing
// outlines.
TEST_F(MainFormDocuments, FileNameInPageNumbersIsTheDocumentsName) {
    ApplicationOptions().Page.HeadAndFoot.bEnable = true;
    // The placeholder is the entire text, so what is drawn equals the bare name and can be looked
    // up as such.
    ApplicationOptions().Page.HeadAndFoot.SetText(QStringLiteral("{FileName}"));
    const QString named = WriteDoc(QStringLiteral("docs/My.Song.vekabc"));
    const QString titled = WriteDoc(QStringLiteral("docs/titled.vekabc"));
    // File and Template go to LoadFile as its first two arguments. "My.Song.vekabc" shows that
    // only the last extension is cut off, giving "My.Song"; the template is opened as an unnamed
    // document and so falls back on the title 歌 in kScore.
    const struct {
        QString File, Template, Expected;
    } cases[] = {
        {named, QString(), QStringLiteral("My.Song")},
        {QString(), titled, QStringLiteral("歌")},
        {QString(), QString(), QStringLiteral("新建文档")},
    };
    // Looks the text up in the music font's cache of outlined texts. Usage, text and reference
    // point together form the key, so if the page numbers are drawn with another usage or anchor,
    // this key has to change with them.
    const auto outlined = [](const QString &AText) {
        TVek4MusicFont::TrecCachedTextPathItem_Key key;
        key.FontUsage = fuAuxInfo;
        key.Text = AText;
        key.PtPos = rpMiddleBaseline;
        return MusicFont()->CachedTextPathArray_IndexOf(key) >= 0;
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Form->LoadFile(c.File, c.Template, false, true));
        TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
        ASSERT_NE(M, nullptr);
        ASSERT_TRUE(M->EventHandler_GetFileName);
        // Drawing comes before the lookups, because it is what puts the text into the cache. The
        // three expected texts differ, so an entry left by one case cannot satisfy the next.
        EXPECT_FALSE(M->Draw_PageToImage(0, 1).isNull()) << c.Expected.toStdString();
        EXPECT_TRUE(outlined(c.Expected)) << c.Expected.toStdString();
        EXPECT_FALSE(outlined(QStringLiteral("{FileName}"))) << c.Expected.toStdString();
    }
}

TEST_F(MainFormDocuments, FromATemplateTheWholeTextModifiedFromAnotherDocumentOnlyItsSettings) {
    // The only file in the template folder, which is why index 0 in the window's list selects it.
    const QString templ = WriteDoc(QStringLiteral("template/歌曲.@vekabc"));
    ScriptNewFile([](TVek4DialogDriver &D) {
        D.SetChecked("rbTemplate", true);
        D.SetIndex("cbbTemplates", 0);
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    EXPECT_EQ(Text(), kScore);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());

    const QString other = WriteDoc(QStringLiteral("docs/other.vekabc"));
    ScriptNewFile([&](TVek4DialogDriver &D) {
        // This choice takes a file name typed into the window, so no open-file prompt is involved.
        D.SetChecked("rbAnother", true);
        D.SetText("ledAnotherFile", other);
    });
    ASSERT_TRUE(Form->Operation_NewFile());
    // The new text is parsed afresh to read its title. The paper line has come over from the other
    // document, while its notes and its title 歌 have not.
    const TVek4ABCBuffer B(Text());
    EXPECT_TRUE(Text().contains(QStringLiteral("Paper = 297, 210")));
    EXPECT_FALSE(Text().contains(QStringLiteral("1 2 3 4")));
    EXPECT_EQ(B.Section_Title.Buffer.GetText(tbitTitle), QString());
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
    // The "from another document" way did not open that document's file.
    EXPECT_EQ(RecentFiles().indexOf(other), -1);
}

TEST_F(MainFormDocuments, NewFromTemplateWindowAndFromAnyDocumentAndSaveAsTemplate) {
    const QString templ = WriteDoc(QStringLiteral("template/歌曲.@vekabc"));
    // This window has its own template list, again with the single template at index 0.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetIndex("lstTemplates", 0);
        D.PressOK();
    });
    ASSERT_TRUE(Form->mnuTemplate_NewFileClick());
    EXPECT_EQ(Text(), kScore);
    EXPECT_TRUE(Modified());

    // The notes are changed so that this document cannot be mistaken for the template opened just
    // before. kScore is const and replace works in place, hence the copy.
    OpenName = WriteDoc(QStringLiteral("docs/any.vekabc"), QString(kScore).replace("1 2 3 4", "5 6 7 1"));
    ASSERT_TRUE(Form->Operation_NewFileFromTemplate());
    EXPECT_TRUE(Text().contains(QStringLiteral("5 6 7 1")));
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());

    // The name is typed without folder or extension; Template_GetFileName below builds the full
    // name for the same text.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetText("ledName", QStringLiteral("我的模板"));
        D.PressOK();
    });
    ASSERT_TRUE(Form->mnuTemplate_SaveAsClick());
    const QString saved = Template_GetFileName(QStringLiteral("我的模板"));
    QString text;
    int32_t version = 0;
    ASSERT_EQ(ABC_Document_LoadFromFile(saved, text, version), dlrOK);
    // Read back from disk, the template has to equal the open document's text character for
    // character.
    EXPECT_EQ(text, Text());
    EXPECT_EQ(QFile(saved).size() % 2, 0);
}

TEST_F(MainFormDocuments, SaveAsTemplateWithoutTheTemplateFolderMakesItAndSaysSo) {
    // SetUp makes no template folder and this test writes no template, so the command starts
    // without a place to save to.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetText("ledName", QStringLiteral("甲"));
        D.PressOK();
    });
    EXPECT_FALSE(Form->mnuTemplate_SaveAsClick());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0],
              QStringLiteral("指定的路径不存在：\r\n") + Template_GetFolder() +
                  QStringLiteral("\r\n本次操作失败.\r\n\r\n已经成功创建了新路径. 再次操作即可成功."));
    EXPECT_TRUE(QFileInfo(Template_GetFolder()).isDir());
    // The first attempt creates only the folder. The template itself is not written, and the
    // message asks the user to run the command again.
    EXPECT_FALSE(QFileInfo::exists(Template_GetFileName(QStringLiteral("甲"))));
}

// ---------------------------------------------------------------------------------------------------
// Recent files, demos

TEST_F(MainFormDocuments, OpenedAndSavedDocumentsBecomeRecentFilesThatOpenAgain) {
    // No recent file yet: one item that does nothing.
    const QList<QAction *> none = Form->GetRecentFilesMenu()->actions();
    // An empty list still shows one item, so the menu can be opened; triggering it must neither
    // load a document nor report anything.
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0]->text(), QStringLiteral("空"));
    EXPECT_FALSE(none[0]->isChecked());
    none[0]->trigger();
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
    EXPECT_TRUE(Messages.empty());

    const QString a = WriteDoc(QStringLiteral("docs/a.vekabc"));
    const QString b = WriteDoc(QStringLiteral("docs/b.vekabc"));
    ASSERT_TRUE(Form->Operation_OpenFile(a));
    ASSERT_TRUE(Form->Operation_OpenFile(b));
    // The newest comes first, so opening a and then b gives b, a. The list file holds the same
    // order, one full name per line.
    EXPECT_EQ(RecentFiles(), (QStringList{b, a}));
    QStringList lines;
    ASSERT_TRUE(TextFile_ReadLines(BaseFolder() + RecentFiles_FileName, lines));
    EXPECT_EQ(lines, (QStringList{b, a}));
    // Its item is checked; the open-file drop-down copies the items after its own two and a separator.
    const QList<QAction *> items = Form->GetRecentFilesMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_TRUE(items[0]->text().startsWith(QStringLiteral("1#: b.vekabc  -->  ")));
    const QList<QAction *> popup = Form->GetOpenFileMenu()->actions();
    // Five entries: the two commands, the separator and the two recent files, so popup[4] is the
    // copy of items[1].
    ASSERT_EQ(popup.size(), 5);
    EXPECT_EQ(popup[0]->text(), QStringLiteral("打开…"));
    EXPECT_EQ(popup[1]->text(), QStringLiteral("打开剪贴板当中的文件"));
    EXPECT_TRUE(popup[2]->isSeparator());
    EXPECT_EQ(popup[4]->text(), items[1]->text());

    // Opening the older one from the menu.
    items[1]->trigger();
    EXPECT_EQ(Form->GetFileNameOpened(), a);
    // Opening a file that is already listed moves it to the front and adds no second entry: b, a
    // becomes a, b.
    EXPECT_EQ(RecentFiles(), (QStringList{a, b}));

    // A saved new document joins them.
    Form->LoadFile(QString(), QString(), false, true);
    // The document now open has no file, so the entry on top must not be marked as the current
    // one.
    EXPECT_FALSE(Form->GetRecentFilesMenu()->actions()[0]->isChecked());
    SaveAsName = BaseFolder() + QStringLiteral("docs/new.vekabc");
    bool bSaved = false;
    ASSERT_TRUE(Form->Operation_SaveAs(QString(), bSaved));
    ASSERT_TRUE(bSaved);
    EXPECT_EQ(RecentFiles().first(), SaveAsName);
}

namespace {

// The working folder while it lives, and the old one again after.
class TCurrentFolderScope {
public:
    explicit TCurrentFolderScope(const QString &AFolder) : FOld(QDir::currentPath()) {
        // An EXPECT because googletest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(QDir::setCurrent(AFolder));
    }
    // The working folder belongs to the whole process, so it must be put back even when an
    // assertion leaves the test early; the destructor sees to that.
    ~TCurrentFolderScope() { QDir::setCurrent(FOld); }
    // A copy would switch the folder back at its own end, while the first object is still meant to
    // hold the new one.
    TCurrentFolderScope(const TCurrentFolderScope &) = delete;
    TCurrentFolderScope &operator=(const TCurrentFolderScope &) = delete;

private:
    QString FOld;
};

} // namespace

// The list keeps only absolute names (a relative one names another file once the working folder
// changes), so however a document was named it is remembered by its full name, once, and is shown.
TEST_F(MainFormDocuments, ADocumentNamedRelativeOrThroughALinkIsRecentByItsFullName) {
    const QString doc = WriteDoc(QStringLiteral("docs/a.vekabc"));
    ASSERT_TRUE(QDir().mkpath(BaseFolder() + QStringLiteral("work")));
    // A second way to the same folder, so that "link/a.vekabc" and "docs/a.vekabc" are one file
    // under two names.
    ASSERT_TRUE(QFile::link(BaseFolder() + QStringLiteral("docs"), BaseFolder() + QStringLiteral("link")));
    TCurrentFolderScope current(BaseFolder() + QStringLiteral("work"));
    // All three start from the folder "work". The second, for example, goes up to the program
    // folder, into work, up again and down into docs, ending at docs/a.vekabc; the third gets
    // there through the link.
    for (const char *name : {"../docs/a.vekabc", "./../work/../docs/./a.vekabc", "../link/a.vekabc"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Form->Operation_OpenFile(QString::fromUtf8(name)));
        // The list is not emptied between the turns, so a single entry also shows that each new
        // spelling was recognised as the same document.
        EXPECT_EQ(RecentFiles(), QStringList{doc});
        const QList<QAction *> items = Form->GetRecentFilesMenu()->actions();
        ASSERT_EQ(items.size(), 1);
        EXPECT_TRUE(items[0]->isEnabled());
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_TRUE(items[0]->text().startsWith(QStringLiteral("1#: a.vekabc  -->  ")));
        QStringList lines;
        ASSERT_TRUE(TextFile_ReadLines(BaseFolder() + RecentFiles_FileName, lines));
        EXPECT_EQ(lines, QStringList{doc});
    }
}

// A document named relative to the folder the program starts in opens under its absolute name, and the
// start-work window of a later start offers it.
TEST_F(MainFormDocuments, ADocumentOnTheCommandLineRelativeToTheStartFolderIsOpenedAndRecentByItsFullName) {
    const QString doc = WriteDoc(QStringLiteral("docs/a.vekabc"));
    // The window of SetUp goes as after an orderly close, so the next start is an ordinary one.
    Form.reset();
    ASSERT_TRUE(LogFile_Delete());
    {
        // The working folder is changed only while the window starts. The checks after the block
        // run with the old folder back, so a name kept in relative form would no longer lead to
        // the document.
        TCurrentFolderScope current(BaseFolder() + QStringLiteral("docs"));
        Form = std::make_unique<TFormVek4Main>(Prompts());
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        // Must be handed over before FormActivate, which opens the document named here.
        Form->SetCommandLine({QStringLiteral("a.vekabc")});
        Form->FormActivate();
    }
    EXPECT_EQ(Form->GetFileNameOpened(), doc);
    EXPECT_EQ(RecentFiles(), QStringList{doc});
    // Replaces the document with an unnamed one, so that the name found after the link click can
    // only come from that click.
    Form->LoadFile(QString(), QString(), false, true);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Text("lnkRecent0").contains(QStringLiteral("a.vekabc")));
        D.ClickLink("lnkRecent0");
    });
    Form->ShowStartWorkWindow();
    EXPECT_EQ(Form->GetFileNameOpened(), doc);
}

TEST_F(MainFormDocuments, ARecentFileThatWasDeletedIsDisabledAndSaysSo) {
    const QString a = WriteDoc(QStringLiteral("docs/a.vekabc"));
    const QString b = WriteDoc(QStringLiteral("docs/b.vekabc"));
    ASSERT_TRUE(Form->Operation_OpenFile(a));
    ASSERT_TRUE(Form->Operation_OpenFile(b));
    ASSERT_TRUE(QFile::remove(a));
    // The menu keeps its items until it is rebuilt, so the deletion shows only after this call.
    // The deleted file stays in the list, disabled and in its old place.
    Form->RecentFilesMenu_Rebuild();
    const QList<QAction *> items = Form->GetRecentFilesMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[1]->text().contains(QStringLiteral("文件不存在")));
    // A disabled item cannot be clicked, so its handler is called directly with the index. It has
    // to check for the file itself and leave b open.
    Form->OnRecentFilesItemClick(1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QStringLiteral("文件不存在：") + a);
    EXPECT_EQ(Form->GetFileNameOpened(), b);
}

TEST_F(MainFormDocuments, DemoSongsOpenByIndexAndByNameOrSayTheyAreMissing) {
    // Only the first song of the table gets a file; the song at index 1 stays missing for the
    // second call.
    const QString demo = WriteDoc(QStringLiteral("demo/") + DemoTable()[0] + DocFileExt);
    Form->OnDemoSongsItemClick(0);
    EXPECT_EQ(Form->GetFileNameOpened(), demo);
    EXPECT_EQ(RecentFiles().first(), demo);
    Form->OnDemoSongsItemClick(1);
    Form->LoadDemoFile(QStringLiteral("不存在的曲子"));
    // The two ways word a missing file differently: by index the name follows on the same line, by
    // name it stands on a line of its own.
    EXPECT_EQ(Messages, (std::vector<QString>{QStringLiteral("文件不存在：") + DemoFile_GetFileName(1),
                                              QStringLiteral("没有找到文件:\r\n") +
                                                  DemoFile_GetFullName(QStringLiteral("不存在的曲子"))}));
    EXPECT_EQ(Form->GetFileNameOpened(), demo);
}

TEST_F(MainFormDocuments, TheStartWorkWindowOpensWhatIsChosen) {
    const QString a = WriteDoc(QStringLiteral("docs/a.vekabc"));
    ASSERT_TRUE(Form->Operation_OpenFile(a));
    // Back to an unnamed document, otherwise a would already be open and the link would prove
    // nothing.
    Form->LoadFile(QString(), QString(), false, true);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Text("lnkRecent0").contains(QStringLiteral("a.vekabc")));
        EXPECT_FALSE(D.Text("memTip").isEmpty());
        D.ClickLink("lnkRecent0");
    });
    Form->ShowStartWorkWindow();
    EXPECT_EQ(Form->GetFileNameOpened(), a);
}

// ---------------------------------------------------------------------------------------------------
// Backup copies

TEST_F(MainFormDocuments, RestoringCopy07OfSongOpensItAsANamedDocumentInUserdoc) {
    QDir(BaseFolder()).mkdir(QStringLiteral("userdoc"));
    const QString backup = WriteDoc(QStringLiteral("autosave/song.07.~vekabc"));
    // Presses the button without choosing a row, so the window's initial selection has to be the
    // only copy there is. Used three times: for a first restore, a refused one and a confirmed
    // one.
    const auto restore = [&] {
        HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.Click("btnOpenSelected"); });
        return Form->Operation_ViewAutoSaveFiles();
    };
    // The copy number stays in the name and only the extension changes: song.07.~vekabc becomes
    // song.07.vekabc.
    const QString copy = UserDoc_GetFolder() + QStringLiteral("song.07.vekabc");
    ASSERT_TRUE(restore());
    EXPECT_EQ(Form->GetFileNameOpened(), copy);
    EXPECT_EQ(Text(), kScore);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QStringLiteral("已经将选定的自动保存的文件复制改名为如下文件：\r\n\r\n") + copy +
                               QStringLiteral("\r\n\r\n并且打开了此文件. 请注意此文件的路径."));

    // The restored document was worked on and saved; restoring the copy again asks before replacing it.
    const QString edited = QString(kScore).replace("1 2 3 4", "7 7 7 7");
    WriteDoc(QStringLiteral("userdoc/song.07.vekabc"), edited);
    Form->LoadFile(QString(), QString(), false, true);
    Messages.clear();
    // Answering no makes the command return false, with the unnamed document still open.
    YesNoAnswer = false;
    EXPECT_FALSE(restore());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].contains(copy));
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
    QString text;
    int32_t version = 0;
    // Read from the disk rather than from the window, to show that the user's edited file was not
    // replaced.
    ASSERT_EQ(ABC_Document_LoadFromFile(copy, text, version), dlrOK);
    EXPECT_EQ(text, edited);

    YesNoAnswer = true;
    ASSERT_TRUE(restore());
    EXPECT_EQ(Form->GetFileNameOpened(), copy);
    EXPECT_EQ(Text(), kScore);
    // Restoring copies the backup and does not move it, so it can be restored again.
    EXPECT_EQ(QFile(backup).exists(), true);
}

// ---------------------------------------------------------------------------------------------------
// Dropped files, help files, fonts, saving

TEST_F(MainFormDocuments, ADroppedDocumentOpensAndADroppedTextFileIsIgnored) {
    const QString doc = WriteDoc(QStringLiteral("docs/dropped.vekabc"));
    const QString txt = BaseFolder() + QStringLiteral("docs/notes.txt");
    // Opening for writing creates the file and the temporary object closes it at once; an empty
    // file is enough here, as only its name matters.
    QFile(txt).open(QIODevice::WriteOnly);
    // Sends the enter event and then the drop, the order in which Qt delivers them. The enter must
    // be accepted for any of these file lists, so a file is turned down only at the drop. Events
    // are processed afterwards in case the opening was posted instead of done during the drop.
    const auto drop = [&](QWidget *ATarget, const QStringList &AFiles) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &f : AFiles)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ATarget, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ATarget, &dropEvent);
        QCoreApplication::processEvents();
    };
    QWidget *area = Form->GetPageControlWorkArea();
    // Of several files only the first counts.
    drop(area, {txt, doc});
    EXPECT_TRUE(Form->GetFileNameOpened().isEmpty());
    drop(area, {doc, txt});
    EXPECT_EQ(Form->GetFileNameOpened(), doc);
    // On the score-text page too.
    Form->LoadFile(QString(), QString(), false, true);
    // On this page the drop goes to the editor's viewport, the widget that receives mouse and drag
    // events in a Qt scroll area.
    Form->GetPageControlWorkArea()->setCurrentIndex(1);
    drop(Form->GetABCSynRichEdit()->viewport(), {doc});
    EXPECT_EQ(Form->GetFileNameOpened(), doc);
    // A path longer than 255 characters is taken whole.
    const QString deep = WriteDoc(QStringLiteral("docs/") + QString(120, u'd') + u'/' + QString(120, u'e') +
                                  QStringLiteral("/long.vekabc"));
    // Even without the program folder the name has 5 + 120 + 1 + 120 + 12 = 258 characters, while
    // each single folder name stays at 120, short enough for common file systems.
    ASSERT_GT(deep.size(), 255);
    drop(area, {deep});
    EXPECT_EQ(Form->GetFileNameOpened(), deep);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(MainFormDocuments, HelpFilesOpenWithTheDesktopsProgramOrAreReportedMissing) {
    // The bare name gets the help folder in front and .pdf behind. With no such file, the window
    // reports it and does not call the desktop prompt.
    Form->LoadHelpFile(QStringLiteral("教程"));
    const QString pdf = BaseFolder() + QStringLiteral("help/教程.pdf");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], QStringLiteral("没有找到文件:\r\n") + pdf);
    QDir(BaseFolder()).mkdir(QStringLiteral("help"));
    // An empty file will do, because the prompt only records the name and opens nothing.
    QFile(pdf).open(QIODevice::WriteOnly);
    Form->LoadHelpFile(QStringLiteral("教程"));
    EXPECT_EQ(Opened, QStringList{pdf});
    EXPECT_EQ(Messages.size(), 1u);
    // No program for PDF files on this desktop.
    bDesktopOpens = false;
    Form->LoadHelpFile(QStringLiteral("教程"));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_TRUE(
        Messages[1].startsWith(QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.")));
}

TEST_F(MainFormDocuments, MissingFontsAreListedOncePerLoad) {
    // The inserted line names a font that should exist on no machine. Its name ends at the comma,
    // so the report shows "No Such Family 7" without the 3 after it.
    const QString doc = WriteDoc(QStringLiteral("docs/fonts.vekabc"),
                                 QString(kScore).replace(".Fonts\r", ".Fonts\rText = No Such Family 7, 3\r"));
    // Set away from automatic, so that the check after the load can see the mode being put back.
    Edit_SetLyricLockMode(llmNo);
    ASSERT_TRUE(Form->Operation_OpenFile(doc));
    const QString expected =
        QStringLiteral("此文档中的下列字体在本机当中不存在：\r\n\r\nNo Such Family 7, 用于: "
                       "标准文字\r\n\r\n上述字体已被替换为默认字体：Arial");
    EXPECT_EQ(Messages, std::vector<QString>{expected});
    // Every load sets the lyric lock mode back to automatic.
    EXPECT_EQ(Edit_GetLyricLockMode(), llmAuto);
    // Rebuilds of the same document say nothing more.
    Form->Redraw(false);
    // Compiling the text again rebuilds the score without loading the file, so the report must not
    // come a second time.
    Form->GetABCSynRichEdit()->SetCompiled(true);
    EXPECT_EQ(Messages.size(), 1u);
    ASSERT_TRUE(Form->Operation_OpenFile(doc));
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(MainFormDocuments, ASaveOntoAFullDiskFailsKeepsTheOldFileAndRefusesToClose) {
    const QString doc = WriteDoc(QStringLiteral("docs/full.vekabc"));
    ASSERT_TRUE(Form->Operation_OpenFile(doc));
    // Taken before the edit and the failing saves, for the byte-by-byte comparison at the end.
    const QByteArray before = [&] {
        QFile f(doc);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // An empty range at the start makes this an insertion: one comment line goes in front of the
    // text, enough to mark the document as modified.
    Form->GetABCSynRichEdit()->ReplaceText(
        TrecVek4ABCTextReplaceItem{TKtRange::Create(0, 0), QStringLiteral("// \r")});
    ASSERT_TRUE(Modified());
    bool bSaved = true, bClosed = true;
    {
        // The limit holds for this block only. Both the direct save and the one tried on closing
        // must happen inside it, while the files are read again after it has ended.
        const TScopedFileSizeLimit full;
        ASSERT_TRUE(full.IsSet());
        bSaved = Form->Operation_SaveFile();
        // Closing now answers the question with a save, which runs into the same limit; the window
        // must then stay open to keep the changes.
        QuerySaveAnswer = QuerySave_Save;
        bClosed = TryClose();
    }

    EXPECT_FALSE(bSaved);
    EXPECT_FALSE(bClosed);
    ASSERT_FALSE(Messages.empty());
    // Only the first message is compared, since the attempt to close may add messages of its own.
    EXPECT_EQ(Messages.front(),
              QStringLiteral("文件保存失败！\r\n\r\n原因: 文件超出了磁盘允许的大小.\r\n\r\n建议另存."));
    EXPECT_EQ(Form->GetFileNameOpened(), doc);
    EXPECT_TRUE(Modified());
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A failed save must leave the old file complete, neither cut short nor partly overwritten.
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(MainFormDocuments, ADocumentTakenWholeThatIsNoScoreLeavesTheOpenDocument) {
    const QString song = WriteDoc(QStringLiteral("docs/song.vekabc"));
    ASSERT_TRUE(Form->Operation_OpenFile(song));
    const QString before = Text();
    OpenName = BaseFolder() + QStringLiteral("docs/picture.vekabc");
    // The eight bytes of the PNG signature under a document's extension, so the file is refused
    // for its content and not for its name.
    ASSERT_TRUE(File_SaveAllBytes(OpenName, QByteArray("\x89PNG\r\n\x1a\n", 8)));
    Messages.clear();
    // The command returns true even though the file is refused, so its result says nothing about
    // the loading; the message and the unchanged document do.
    EXPECT_TRUE(Form->Operation_NewFileFromTemplate());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("打开文件失败!\r\n")));
    EXPECT_EQ(Form->GetFileNameOpened(), song);
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(Modified());
}

TEST_F(MainFormDocuments, SavingADocumentOfMoreThanTenPagesWarnsAfterTheSave) {
    // 300 lines of two measures each make 600 measures. They take the place of the single closing
    // measure of kScore, so the document has no final bar.
    QString voice;
    for (int line = 0; line < 300; ++line)
        voice += QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r");
    const QString doc = WriteDoc(QStringLiteral("docs/long.vekabc"),
                                 QString(kScore).replace(QStringLiteral("1 2 3 4 |]\r"), voice));
    ASSERT_TRUE(Form->Operation_OpenFile(doc));
    // Makes sure the document really exceeds ten pages, since a change in the layout could
    // otherwise leave the warning without a reason.
    ASSERT_GT(Form->GetSimpleBuffer()->GetPagesCount(), 10);
    // Drops whatever the load reported, so the one message counted below belongs to the save.
    Messages.clear();
    EXPECT_TRUE(Form->Operation_SaveFile());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("发现本文档页数过多！")));
}
