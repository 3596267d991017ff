// The document windows, each shown through HMI_RunDialog with a script in place of the user: the
// new-document window (its three ways and what each enables, its buttons and checks), the two template
// windows, the backup-copy viewer and the start-work window. Every test runs in a fresh program folder.

#include "DialogTest.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4NewFile.h"
#include "frmVek4StartWork.h"
#include "frmVek5SaveAsTemplate.h"
#include "frmVek5SelectTemplate.h"
#include "frmVek5ViewAutoSaveFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// Runs the document dialogs with a lambda acting as the user, checking the controls while a dialog
// is open and its info record once it has closed. SetUp makes a temporary folder the program
// folder, so the templates, documents and backup copies that a test writes are the ones the dialog
// finds. Run registers the script before it starts the dialog, then hands back the messages shown.
// Options and usage figures live outside the fixture, in ApplicationOptions() and UsageInfo(), and
// outlast a test unless it puts them back. The last test needs no dialog and examines the pixels
// of a drawn picture.
class DocumentDialogs : public DialogTest {
protected:
    // The base class goes first. If the temporary folder could not be made, the assertion leaves
    // SetUp before the program folder is set, and GoogleTest then skips the test body.
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        BaseFolder_Set(Dir.path());
    }
    // Undoes SetUp in reverse order. Dir is destroyed with the fixture, after TearDown, so the
    // folder still exists while this runs.
    void TearDown() override {
        BaseFolder_Clear();
        DialogTest::TearDown();
    }
    // A file below the program folder (folders made as needed); its full name.
    QString Write(const QString &ARelative, const QByteArray &AData = "x") {
        // The two parts are joined without a separator, so BaseFolder() has to end in one and
        // ARelative must not begin with one.
        const QString name = BaseFolder() + ARelative;
        // Opening a file for writing creates the file but not the folders above it, so these have
        // to exist first.
        QDir().mkpath(QFileInfo(name).path());
        QFile f(name);
        // The write is tried only if the file opened, and a short write or an error result of -1
        // fails the comparison. It is EXPECT because ASSERT returns without a value, which does
        // not compile in a function that returns a QString.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(AData) == AData.size());
        return name;
    }
    // A template is known by its file name without the extension: "歌曲" becomes
    // template/歌曲.@vekabc. The one-byte content is enough, as the tests here go by names alone.
    void MakeTemplates(const QStringList &ANames) {
        for (const QString &name : ANames)
            Write(QStringLiteral("template/") + name + QStringLiteral(".@vekabc"));
    }
    // Runs the dialog on AInfo with AScript as the user; the messages it showed.
    template <class TForm, class TInfo, class TPrepare = std::nullptr_t>
    QStringList Run(TInfo &AInfo, bool bExpectConfirmed,
                    const std::function<void(TVek4DialogDriver &)> &AScript, TPrepare APrepare = nullptr) {
        // Filled by reference from inside the script, which is sound because the dialog has run
        // and closed before this method returns.
        QStringList messages;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            AScript(D);
            // Taken after AScript has finished, so that messages raised by its last key or button
            // are included. An ASSERT that fails inside AScript leaves only AScript, and this line
            // still runs.
            messages = D.Messages();
        });
        // The result tells a confirmed dialog (true) from a cancelled one (false). APrepare
        // receives the form so that a test can set its hooks; its default type is spelled in the
        // template head because a default argument alone gives the compiler nothing to deduce
        // from.
        EXPECT_EQ(HMI_RunDialog<TForm>(AInfo, nullptr, APrepare), bExpectConfirmed);
        return messages;
    }

    // GoogleTest builds a new fixture object for each test, so each gets its own empty folder,
    // removed together with its content when the object goes.
    QTemporaryDir Dir;
};

const QString kNoSuchFile = QStringLiteral("不存在指定的文件！");

} // namespace

// ---------------------------------------------------------------------------------------------------
// "新建文档"

TEST_F(DocumentDialogs, NewFileEnablesOnlyTheControlsOfTheChosenWay) {
    MakeTemplates({QStringLiteral("歌曲")});
    // The script does not press the buttons behind these hooks, so their results do not matter
    // here. They only have to be set: the end of this test shows the paper and title buttons
    // disabled without them.
    const auto withDialogs = [](TVek4FormNewFile &F) {
        F.EditPaper = [](TrecVek4DocOptionsParam_Paper &) { return true; };
        F.EditTitleBlock = [](TrecVek4SectionTitleBuffer &, bool &) { return true; };
        F.AskOpenFileName = [] { return QString(); };
    };
    // Way is the radio button to choose, and Enabled names the controls it must enable. Every
    // other name in the list "all" must then be disabled, so a new control belongs in that list
    // and in the case of its way.
    struct Case {
        const char *Way;
        std::vector<const char *> Enabled;
    };
    const std::vector<const char *> all = {"btnSetupPaper", "btnSetupTitle",         "btnOtherSetup",
                                           "cbbTemplates",  "btnSetDefaultTemplate", "ledAnotherFile",
                                           "btnBrowse"};
    const Case cases[] = {
        {"rbBlank", {"btnSetupPaper", "btnSetupTitle", "btnOtherSetup"}},
        {"rbTemplate", {"cbbTemplates", "btnSetDefaultTemplate"}},
        {"rbAnother", {"ledAnotherFile", "btnBrowse"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Way);
        TrecVek4FormInfo_NewFile info;
        info.SetToDefault();
        Run<TVek4FormNewFile>(
            info, false,
            [&](TVek4DialogDriver &D) {
                D.SetChecked(c.Way, true);
                for (const char *name : all) {
                    const bool expected =
                        std::find_if(c.Enabled.begin(), c.Enabled.end(), [&](const char *n) {
                            // Wrapping the names compares their text; comparing the bare pointers
                            // would compare the addresses of two string literals.
                            return QLatin1String(n) == QLatin1String(name);
                        }) != c.Enabled.end();
                    EXPECT_EQ(D.Enabled(name), expected) << name;
                }
                D.PressCancel();
            },
            withDialogs);
    }
    // Without the paper and title-block dialogs their buttons stay disabled in the blank way.
    TrecVek4FormInfo_NewFile info;
    info.SetToDefault();
    Run<TVek4FormNewFile>(info, false, [](TVek4DialogDriver &D) {
        D.SetChecked("rbBlank", true);
        EXPECT_FALSE(D.Enabled("btnSetupPaper"));
        EXPECT_FALSE(D.Enabled("btnSetupTitle"));
        EXPECT_FALSE(D.Enabled("btnBrowse"));
        // This button needs no hook, so it follows the chosen way alone.
        EXPECT_TRUE(D.Enabled("btnOtherSetup"));
        D.PressCancel();
    });
}

TEST_F(DocumentDialogs, NewFileSelectsTheDefaultTemplateAndItsWay) {
    // Listed by name: "A 甲" before "B 乙".
    MakeTemplates({QStringLiteral("B 乙"), QStringLiteral("A 甲")});
    // The two files are written in reverse order, so index 1 for "B 乙" shows that the list is
    // sorted. An empty default, or one without a file such as "C 丙", gives the blank way and no
    // selection (-1). Only the first entry spells std::tuple: the element type is deduced from it
    // and the braced entries convert to it.
    for (const auto &[defaultTemplate, way, index] :
         {std::tuple{"B 乙", "rbTemplate", 1}, {"", "rbBlank", -1}, {"C 丙", "rbBlank", -1}}) {
        ApplicationOptions().General.DefaultTemplate = QString::fromUtf8(defaultTemplate);
        TrecVek4FormInfo_NewFile info;
        info.SetToDefault();
        // Structured bindings cannot be captured by plain name before C++20, so they are copied
        // into captures of the same names.
        Run<TVek4FormNewFile>(info, false, [&, way = way, index = index](TVek4DialogDriver &D) {
            EXPECT_TRUE(D.Checked(way));
            EXPECT_EQ(D.Index("cbbTemplates"), index);
            D.PressCancel();
        });
    }
}

TEST_F(DocumentDialogs, NewFileRefusesAMissingTemplateOrDocumentAndStays) {
    // This document has to exist on disk, since the last OK of the script is accepted only for a
    // file that is there.
    const QString other = Write(QStringLiteral("docs/other.vekabc"));
    TrecVek4FormInfo_NewFile info;
    info.SetToDefault();
    // No template exists: the template way names none.
    QStringList messages = Run<TVek4FormNewFile>(info, true, [&](TVek4DialogDriver &D) {
        D.SetChecked("rbTemplate", true);
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        D.SetChecked("rbAnother", true);
        D.SetText("ledAnotherFile", BaseFolder() + QStringLiteral("docs/missing.vekabc"));
        // Return stands for OK here and goes through the same check, so the missing document is
        // refused with a second message.
        D.PressKey(Qt::Key_Return);
        EXPECT_TRUE(D.IsOpen());
        D.SetText("ledAnotherFile", other);
        D.PressOK();
    });
    // Exactly two messages: one for the template way, one for the missing document, and none for
    // the final OK.
    EXPECT_EQ(messages, (QStringList{kNoSuchFile, kNoSuchFile}));
    EXPECT_EQ(info.Choice, nfcAnother);
    EXPECT_EQ(info.Another_FileName, other);
}

TEST_F(DocumentDialogs, NewFileBlankWayKeepsThePaperAndTitleTheirDialogsConfirmed) {
    TrecVek4DocOptionsParam_Paper chosenPaper;
    // The checks below read 297 back as Width and 10 as MarginTop, so a mix-up of the two sides or
    // of the margins 15 and 10 would show.
    chosenPaper.Initialize(297, 210, 15, 15, 10, 10);
    const auto prepare = [&](TVek4FormNewFile &F) {
        F.EditPaper = [&](TrecVek4DocOptionsParam_Paper &P) {
            P = chosenPaper;
            return true;
        };
        // The hook edits the buffer in place. Returning true means the user confirmed, and bRemove
        // set to false means the edited text is to be kept.
        F.EditTitleBlock = [](TrecVek4SectionTitleBuffer &T, bool &bRemove) {
            bRemove = false;
            T.SetText(tbitTitle, QStringLiteral("春天"));
            return true;
        };
    };
    TrecVek4FormInfo_NewFile info;
    info.SetToDefault();
    Run<TVek4FormNewFile>(
        info, true,
        [](TVek4DialogDriver &D) {
            // No way is chosen first: without any template the window opens in the blank way,
            // where both buttons are enabled because their hooks are set.
            D.Click("btnSetupPaper");
            D.Click("btnSetupTitle");
            D.PressOK();
        },
        prepare);
    EXPECT_EQ(info.Choice, nfcBlank);
    EXPECT_EQ(info.Blank_PaperSetup.Width, 297);
    EXPECT_EQ(info.Blank_PaperSetup.MarginTop, 10);
    EXPECT_EQ(info.Blank_TitleSetup.GetText(tbitTitle), QStringLiteral("春天"));
    EXPECT_TRUE(info.bTitleChanged);

    // A confirmed removal empties the title block, and still counts as a change of the title.
    TrecVek4FormInfo_NewFile removed;
    removed.SetToDefault();
    // The title starts out filled, so that finding it empty afterwards proves the removal.
    removed.Blank_TitleSetup.SetText(tbitTitle, QStringLiteral("旧"));
    Run<TVek4FormNewFile>(
        removed, true,
        [](TVek4DialogDriver &D) {
            D.Click("btnSetupTitle");
            D.PressOK();
        },
        [](TVek4FormNewFile &F) {
            F.EditTitleBlock = [](TrecVek4SectionTitleBuffer &, bool &bRemove) {
                // The hook leaves the buffer as it is and only raises the flag; emptying the title
                // is up to the form.
                bRemove = true;
                return true;
            };
        });
    EXPECT_TRUE(removed.Blank_TitleSetup.IsEmpty());
    EXPECT_TRUE(removed.bTitleChanged);
}

TEST_F(DocumentDialogs, NewFileOtherSetupTextBrowseAndDefaultTemplate) {
    MakeTemplates({QStringLiteral("A 甲"), QStringLiteral("B 乙")});
    const QString chosen = Write(QStringLiteral("docs/chosen.vekabc"));
    TrecVek4FormInfo_NewFile info;
    info.SetToDefault();
    const QStringList messages = Run<TVek4FormNewFile>(
        info, true,
        [](TVek4DialogDriver &D) {
            // This comes first because the button is enabled only in the blank way, with which the
            // window opens. It gives the one message checked below.
            D.Click("btnOtherSetup");
            D.SetChecked("rbTemplate", true);
            D.SetIndex("cbbTemplates", 1);
            // Makes the selected "B 乙" the default. The script then goes on to another way, which
            // must not undo it.
            D.Click("btnSetDefaultTemplate");
            D.SetChecked("rbAnother", true);
            D.Click("btnBrowse");
            D.PressOK();
        },
        [&](TVek4FormNewFile &F) { F.AskOpenFileName = [&] { return chosen; }; });
    // ASSERT rather than EXPECT, because the next check reads messages[0], which must exist.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(
        messages[0].split(u'\n'),
        (QStringList{"在“编辑”菜单当中，可以进行全面的设置，比如：", "* 页面大小", "* 音符字体", "* 文本字体",
                     "* 音符间距(水平定位)", "* 行距(垂直定位)", "* 弧线参数", "* 和弦参数"}));
    EXPECT_EQ(info.Another_FileName, chosen);
    // The default template went into the options file at once.
    EXPECT_EQ(ApplicationOptions().General.DefaultTemplate, QStringLiteral("B 乙"));
    // Cleared in memory before loading, so that the name found afterwards can only have come from
    // the file and not from what the dialog left behind.
    ApplicationOptions().General.DefaultTemplate.clear();
    ApplicationOptions().LoadFromFile();
    EXPECT_EQ(ApplicationOptions().General.DefaultTemplate, QStringLiteral("B 乙"));
}

// ---------------------------------------------------------------------------------------------------
// "存为模板", "选择模板"

TEST_F(DocumentDialogs, SaveAsTemplateRefusesNamesOutsideTheTemplateFolder) {
    MakeTemplates({QStringLiteral("歌曲")});
    const QString invalid = QStringLiteral("文件名是空的，或者包含了无效字符.");
    // Covers empty and blank names, both kinds of slash, a colon and two dots in a row. "a..b"
    // contains no separator and is refused all the same.
    for (const char *name : {"", "   ", "a/b", "..", "../up", "a..b", "x:y", "a\\b"}) {
        TrecVek5FormInfo_SaveAsTemplate info;
        const QStringList messages = Run<TVek5FormSaveAsTemplate>(info, false, [&](TVek4DialogDriver &D) {
            D.SetText("ledName", QString::fromUtf8(name));
            D.PressOK();
            EXPECT_TRUE(D.IsOpen());
            // The refused OK leaves the dialog open, so the script has to close it. Cancelling
            // adds no message, which is why exactly one is expected.
            D.PressCancel();
        });
        EXPECT_EQ(messages, QStringList{invalid}) << name;
    }
}

TEST_F(DocumentDialogs, SaveAsTemplateAsksBeforeReplacingAnExistingTemplate) {
    MakeTemplates({QStringLiteral("歌曲")});
    TrecVek5FormInfo_SaveAsTemplate info;
    const QStringList messages = Run<TVek5FormSaveAsTemplate>(info, true, [](TVek4DialogDriver &D) {
        // A click on a listed name takes it over.
        D.SetIndex("lstTemplates", 0);
        EXPECT_EQ(D.Text("ledName"), QStringLiteral("歌曲"));
        // The answer has to be set before the press, because the question comes up while PressOK
        // is running. "No" keeps the dialog open, so the next OK asks again and the question is
        // counted twice below.
        D.AnswerNextQuestion(false);
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        D.AnswerNextQuestion(true);
        D.PressOK();
    });
    const QString question = QStringLiteral("同名文件名已经存在，是否覆盖？");
    EXPECT_EQ(messages, (QStringList{question, question}));
    EXPECT_EQ(info.FileName, Template_GetFileName(QStringLiteral("歌曲")));

    TrecVek5FormInfo_SaveAsTemplate fresh;
    // A name not yet in use is accepted without a question, here by Return, so the list of
    // messages is empty.
    EXPECT_TRUE(Run<TVek5FormSaveAsTemplate>(fresh, true, [](TVek4DialogDriver &D) {
                    D.SetText("ledName", QStringLiteral("新模板"));
                    D.PressKey(Qt::Key_Return);
                }).isEmpty());
    // The full name is written out here to pin down the folder and the extension, which a
    // comparison through Template_GetFileName would not do.
    EXPECT_EQ(fresh.FileName, BaseFolder() + QStringLiteral("template/新模板.@vekabc"));
}

TEST_F(DocumentDialogs, SelectTemplateNeedsASelection) {
    MakeTemplates({QStringLiteral("A 甲"), QStringLiteral("B 乙")});
    TrecVek5FormInfo_SelectTemplate info;
    const QStringList messages = Run<TVek5FormSelectTemplate>(info, true, [](TVek4DialogDriver &D) {
        // Nothing is selected on opening, not even the first of the two templates, so an immediate
        // OK has to be refused.
        EXPECT_EQ(D.Index("lstTemplates"), -1);
        D.PressOK();
        EXPECT_TRUE(D.IsOpen());
        D.SetIndex("lstTemplates", 1);
        D.PressOK();
    });
    EXPECT_EQ(messages, QStringList{QStringLiteral("必须选择一个模板.")});
    EXPECT_EQ(info.FileName, Template_GetFileName(QStringLiteral("B 乙")));
}

// ---------------------------------------------------------------------------------------------------
// "查看自动保存的文件"

TEST_F(DocumentDialogs, ViewAutoSaveFilesListsNewestFirstAndReturnsTheChosenCopy) {
    const QDateTime now = QDateTime::currentDateTime();
    // Writes a backup copy and sets its age. Setting the time comes last, since writing the data
    // would renew it.
    const auto backup = [&](const char *AName, const QByteArray &AData, int AMinutesAgo) {
        const QString name = Write(QStringLiteral("autosave/") + QString::fromUtf8(AName), AData);
        QFile f(name);
        // setFileTime needs an open file. ReadWrite keeps the content, whereas WriteOnly alone
        // would empty it and spoil the sizes checked below.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(now.addSecs(-60 * AMinutesAgo), QFileDevice::FileModificationTime));
        return name;
    };
    // The older copy is written first, so the expected order has to come from the file times. The
    // data lengths, 5 and 7 bytes, tell the copies apart in lblSize.
    backup("old.01.~vekabc", "12345", 30);
    const QString song = backup("song.07.~vekabc", "1234567", 5);
    TrecVek5FormInfo_ViewAutoSaveFiles info;
    Run<TVek5FormViewAutoSaveFiles>(info, true, [](TVek4DialogDriver &D) {
        auto *list = D.Dialog().findChild<QListWidget *>(QStringLiteral("lstFiles"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        // The row shows the file name without ".~vekabc" but keeps the number, as in "song.07".
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("song.07"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("old.01"));
        EXPECT_EQ(D.Index("lstFiles"), 0);
        // By now the copy is five minutes and a moment old, and the label gives whole minutes.
        EXPECT_EQ(D.Text("lblAge"), QStringLiteral("5分钟前"));
        EXPECT_EQ(D.Text("lblSize"), QStringLiteral("文件大小：7字节"));
        EXPECT_TRUE(D.Text("lblEditTime").startsWith(QStringLiteral("上次保存时间：")));
        D.SetIndex("lstFiles", 1);
        EXPECT_EQ(D.Text("lblSize"), QStringLiteral("文件大小：5字节"));
        // Goes back to the newest copy, so the name returned must follow the current row and not
        // the one looked at before.
        D.SetIndex("lstFiles", 0);
        D.Click("btnOpenSelected");
    });
    EXPECT_EQ(info.FileNameToOpen, song);

    // Enter confirms without a copy; Esc cancels.
    TrecVek5FormInfo_ViewAutoSaveFiles none;
    Run<TVek5FormViewAutoSaveFiles>(none, true, [](TVek4DialogDriver &D) { D.PressKey(Qt::Key_Return); });
    EXPECT_TRUE(none.FileNameToOpen.isEmpty());
    Run<TVek5FormViewAutoSaveFiles>(none, false, [](TVek4DialogDriver &D) { D.PressKey(Qt::Key_Escape); });
    EXPECT_TRUE(none.FileNameToOpen.isEmpty());
}

TEST_F(DocumentDialogs, ViewAutoSaveFilesOpensOnTheCopyAskedForElseOnTheNewest) {
    const QDateTime now = QDateTime::currentDateTime();
    QStringList copies;
    // The copies are stored from oldest to newest while the dialog lists the newest first, so
    // copies[i] stands in row 2 - i.
    for (const auto &[name, minutesAgo] :
         {std::pair{"old.01", 30}, std::pair{"song.02", 10}, std::pair{"new.01", 1}}) {
        copies << Write(QStringLiteral("autosave/%1.~vekabc").arg(QString::fromLatin1(name)));
        QFile f(copies.last());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(now.addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
    }
    // Asked is the copy to select on opening, Row the row expected. "song.02" is second newest and
    // gives row 1; an empty name, or one whose file does not exist, gives row 0, the newest.
    const struct {
        QString Asked;
        int32_t Row;
    } cases[] = {
        {copies[1], 1},
        {copies[0], 2},
        {QString(), 0},
        {BaseFolder() + QStringLiteral("autosave/gone.01.~vekabc"), 0},
    };
    for (const auto &c : cases) {
        TrecVek5FormInfo_ViewAutoSaveFiles info;
        info.FileNameToSelect = c.Asked;
        Run<TVek5FormViewAutoSaveFiles>(info, true, [&c](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Index("lstFiles"), c.Row) << c.Asked.toStdString();
            D.Click("btnOpenSelected");
        });
        // Turns the row back into an index: row 0 is copies[2], "new.01", and row 2 is copies[0],
        // "old.01".
        EXPECT_EQ(info.FileNameToOpen, copies[2 - c.Row]) << c.Asked.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------
// "开始工作"

TEST_F(DocumentDialogs, StartWorkLinksRecentFilesAndDemosAndShowsTheTipAndAchievements) {
    const QString kept = Write(QStringLiteral("docs/kept.vekabc"));
    const QString gone = BaseFolder() + QStringLiteral("docs/gone.vekabc");
    // Only the second demo gets a file, so lnkDemo0 has to be disabled and lnkDemo1 enabled.
    Write(QStringLiteral("demo/") + DemoTable()[1] + DocFileExt);
    // A copy of the shared figures, put back on the last line. The body outside the scripts uses
    // EXPECT only; a failing ASSERT there would return early and leave the changed figures to
    // later tests.
    const TrecVek4UsageInfo usage = UsageInfo();
    // Shown in hours: 90 / 60 gives the 1.5 expected in lblRunTime.
    UsageInfo().RunMinutes = 90;
    UsageInfo().NoteCount = 1234;
    TrecVek4FormInfo_StartWork info;
    info.RecentFiles = {kept, gone};
    info.TipLines = {QStringLiteral("---"), QStringLiteral("标题"), QStringLiteral("---"),
                     QStringLiteral("正文")};
    Run<TVek4FormStartWork>(info, true, [&](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Text("lnkRecent0").contains(QStringLiteral("kept.vekabc")));
        EXPECT_TRUE(D.Enabled("lnkRecent0"));
        // A document that is gone: a disabled label with its full path, its hint saying so.
        EXPECT_EQ(D.Text("lnkRecent1"), gone);
        EXPECT_FALSE(D.Enabled("lnkRecent1"));
        EXPECT_TRUE(D.Control("lnkRecent1")->toolTip().contains(QStringLiteral("文件不存在")));
        // A click on a disabled link reports false and leaves the window open, so the script can
        // go on.
        EXPECT_FALSE(D.ClickLink("lnkRecent1"));
        EXPECT_FALSE(D.Enabled("lnkDemo0"));
        EXPECT_TRUE(D.Enabled("lnkDemo1"));
        EXPECT_EQ(D.Control("lnkDemo1")->toolTip(), DemoFile_GetFullName(DemoTable()[1]));
        EXPECT_EQ(D.Text("memTip"), QStringLiteral("---\n标题\n---\n正文"));
        EXPECT_EQ(D.Text("lblRunTime"), QStringLiteral("累计使用：1.5小时"));
        EXPECT_EQ(D.Text("lblNoteCount"), QStringLiteral("输入音符：1234次"));
        EXPECT_TRUE(D.ClickLink("lnkDemo1"));
    });
    // The second value is the position in the demo table, not a count of the demos that exist: the
    // only one present is still number 1.
    EXPECT_EQ(info.ReturnValue, (TVek4FormInfo_StartWork_ReturnValue{fiswrvtDemoSongs, 1}));

    const std::pair<const char *, TVek4FormInfo_StartWork_ReturnValue> links[] = {
        {"lnkRecent0", {fiswrvtRecentFiles, 0}}, {"lnkNew", {fiswrvtNew, 0}}, {"lnkOpen", {fiswrvtOpen, 0}}};
    for (const auto &[link, expected] : links) {
        // The copy still carries the demo choice made above, so each expected value proves that
        // the click replaced it.
        TrecVek4FormInfo_StartWork again = info;
        Run<TVek4FormStartWork>(again, true,
                                [link = link](TVek4DialogDriver &D) { EXPECT_TRUE(D.ClickLink(link)); });
        EXPECT_EQ(again.ReturnValue, expected) << link;
    }
    // "关闭", Enter and Esc choose nothing: Enter confirms no choice, the others cancel.
    for (const auto &[key, bConfirmed] :
         {std::pair{0, false}, {int(Qt::Key_Escape), false}, {int(Qt::Key_Return), true}}) {
        TrecVek4FormInfo_StartWork closed = info;
        // Emptied first, because the copy holds the earlier demo choice and would otherwise not
        // compare equal to an empty result.
        closed.ReturnValue = {};
        HMI_ScriptNextDialog([key = key](TVek4DialogDriver &D) {
            if (key)
                D.PressKey(key);
            else
                D.Click("btnClose");
        });
        EXPECT_EQ(HMI_RunDialog<TVek4FormStartWork>(closed), bConfirmed) << key;
        EXPECT_EQ(closed.ReturnValue, TVek4FormInfo_StartWork_ReturnValue()) << key;
    }
    UsageInfo() = usage;
}

TEST(StartWorkAchievements, APictureIsGreyCaptionOverBlueValueOnWhite) {
    // This test has no fixture to prepare the application, and Qt needs one before it can draw
    // text.
    ASSERT_TRUE(EnsureWidgetApplication());
    // A new QImage has undefined pixels, so the white corner checked at the end must have been
    // painted by the function.
    QImage image(130, 72, QImage::Format_ARGB32);
    StartWork_DrawAchievement(image, QStringLiteral("积分:"), QStringLiteral("88"));
    bool grey = false, blue = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Small anti-aliased strokes: grey where the three channels agree and it is not white.
            if (y < 24 && std::abs(c.red() - c.green()) < 8 && std::abs(c.green() - c.blue()) < 8 &&
                c.red() < 230)
                grey = true;
            // Rows 0 to 23 are searched for the caption and rows 24 to 71 for the value. White
            // also has blue above 200 but fails the limits on red and green.
            if (y >= 24 && c.blue() > 200 && c.red() < 80 && c.green() < 80) blue = true;
        }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(grey);
    EXPECT_TRUE(blue);
}
