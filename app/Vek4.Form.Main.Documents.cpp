// The main window's document commands beyond open and save: new documents (blank, from a template, from
// another document), templates, the recent files with their menu and the open-file drop-down, the demo
// songs, the backup-copy viewer, the start-work window, dropped files, help files, and what follows a
// load (the missing-font report and the refreshes).

#include "Vek4.Form.Main.h"

#include "MyUtils.VCL.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.OperatingInstruction.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.EditorHost.h"
#include "Vek4.RecentFiles.h"
#include "frmVek4EditTitleBlock.h"
#include "frmVek4NewFile.h"
#include "frmVek4SetupPaper.h"
#include "frmVek4StartWork.h"
#include "frmVek5SaveAsTemplate.h"
#include "frmVek5SelectTemplate.h"
#include "frmVek5ViewAutoSaveFiles.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

namespace {

const QString kMsgFileMissing = QStringLiteral("文件不存在：%1");
const QString kMsgFileNotFound = QStringLiteral("没有找到文件:\r\n%1");

// Lists one line per missing font with the use it has in the document, between a heading and the
// note on the replacement font.
QString MissingFontsMessage(const TVek4FontCheckInfoItems &AItems) {
    QStringList lines{QStringLiteral("此文档中的下列字体在本机当中不存在："), QString()};
    for (const TrecVek4FontCheckInfoItem &item : AItems) {
        // The display name of the use is preferred. If it is empty, the name from the ABC table is
        // taken, provided the use lies within that table; otherwise the role stays empty.
        QString role = FontUsage_GetDisplayName(item.FontUsage);
        if (role.isEmpty() && item.FontUsage < ABC_FontUsageNames().size())
            role = ABC_FontUsageNames()[item.FontUsage];
        lines << QStringLiteral("%1, 用于: %2").arg(item.FamilyName, role);
    }
    lines << QString() << QStringLiteral("上述字体已被替换为默认字体：Arial");
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Dialogs of the document commands, through the editor host

bool TVek4MainFormEditorHost::DoShowDialog_NewFile(TrecVek4FormInfo_NewFile &AInfo) {
    const TVek4MainFormPrompts &P = FForm.FPrompts;
    // The lambda equips the form with its callbacks. P refers to the main form's own prompts, so a
    // prompt set there takes the place of the real dialog.
    return RunDialog<TVek4FormNewFile>(AInfo, [this, &P](TVek4FormNewFile &AForm) {
        // The blank document's paper is chosen with the page-setup dialog, unless the window was handed
        // another way.
        AForm.EditPaper = P.EditPaper ? P.EditPaper : [&AForm](TrecVek4DocOptionsParam_Paper &APaper) {
            return ShowDialog_SetupPaper(APaper, &AForm);
        };
        // The blank document's title is set with the title-block editor, unless the window was handed
        // another way. Font sizes stepped there reach no document: the new one starts with the default fonts.
        AForm.EditTitleBlock =
            P.EditTitleBlock ? P.EditTitleBlock
                             : [this, &AForm](TrecVek4SectionTitleBuffer &ATitle, bool &bRemove) {
                                   TrecVek4FormInfo_EditTitleBlock Info;
                                   // An empty title opens the editor for adding, a filled one for
                                   // changing. The editor may turn the type into setRemove, which
                                   // is read back below.
                                   Info.EditType = ATitle.IsEmpty() ? setAdd : setChange;
                                   Info.Value = ATitle;
                                   bool bFontSizeAdjusted = false;
                                   // The leading :: picks the free function rather than a member
                                   // of this host. When it returns false, the lambda leaves ATitle
                                   // and bRemove as they were.
                                   if (!::ShowDialog_EditTitleBlock(
                                           Info, bFontSizeAdjusted, false, -1,
                                           [this](const QString &AMessage) {
                                               return FForm.ShowOperationHint(ofhtCorrectABCText, AMessage);
                                           },
                                           &AForm))
                                       return false;
                                   bRemove = Info.EditType == setRemove;
                                   ATitle = Info.Value;
                                   return true;
                               };
        // Unlike the two callbacks above, this one has no fallback: the form gets whatever the
        // prompts hold, even if that is empty.
        AForm.AskOpenFileName = P.AskOpenFileName;
    });
}

bool TVek4MainFormEditorHost::DoShowDialog_StartWork(TrecVek4FormInfo_StartWork &AInfo) {
    return RunDialog<TVek4FormStartWork>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_ViewAutoSaveFiles(TrecVek5FormInfo_ViewAutoSaveFiles &AInfo) {
    return RunDialog<TVek5FormViewAutoSaveFiles>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SaveAsTemplate(TrecVek5FormInfo_SaveAsTemplate &AInfo) {
    return RunDialog<TVek5FormSaveAsTemplate>(AInfo);
}

bool TVek4MainFormEditorHost::DoShowDialog_SelectTemplate(TrecVek5FormInfo_SelectTemplate &AInfo) {
    return RunDialog<TVek5FormSelectTemplate>(AInfo);
}

// ---------------------------------------------------------------------------------------------------
// Entries and menus

void TFormVek4Main::FillDocumentCommands() {
    // Gives each command its action and the test for whether it is available. Actions without a
    // result of their own are wrapped to report true.
    TVek4CommandTable &T = *FCommandTable;
    using A = const TVek4CommandArgs &;
    // These commands work on the open document, so they are available just while the editor
    // exists.
    const auto hasEditor = [this](A) { return ABCSynRichEdit != nullptr; };
    // clang-format off
    T.Fill(QStringLiteral("Operation_NewFile"), [this](A) { return Operation_NewFile(); }, hasEditor);
    T.Fill(QStringLiteral("Operation_NewFileFromTemplate"), [this](A) { return Operation_NewFileFromTemplate(); }, hasEditor);
    T.Fill(QStringLiteral("Operation_ViewAutoSaveFiles"), [this](A) { return Operation_ViewAutoSaveFiles(); }, hasEditor);
    T.Fill(QStringLiteral("ShowStartWorkWindow"), [this](A) { ShowStartWorkWindow(); return true; }, hasEditor);
    T.Fill(QStringLiteral("mnuTemplate_NewFileClick"), [this](A) { return mnuTemplate_NewFileClick(); }, hasEditor);
    T.Fill(QStringLiteral("mnuTemplate_SaveAsClick"), [this](A) { return mnuTemplate_SaveAsClick(); }, hasEditor);
    // Being available means that the index has a file name, not that the file exists; the click
    // handler tests for the file and tells the user. The recent-files entry below works the same
    // way.
    T.Fill(QStringLiteral("OnDemoSongsItemClick"), [this](A a) { OnDemoSongsItemClick(a.I[0]); return true; }, [this](A a) { return ABCSynRichEdit && !DemoFile_GetFileName(a.I[0]).isEmpty(); });
    T.Fill(QStringLiteral("OnRecentFilesItemClick"), [this](A a) { OnRecentFilesItemClick(a.I[0]); return true; }, [this](A a) { return FMenu_RecentFiles && !FMenu_RecentFiles->GetFileNameByMenuItemIndex(a.I[0]).isEmpty(); });
    // clang-format on
    const std::pair<const char *, QString> captions[] = {
        {"Operation_NewFile", QStringLiteral("新建…")},
        {"Operation_ViewAutoSaveFiles", QStringLiteral("查看自动保存的文件…")},
        {"ShowStartWorkWindow", QStringLiteral("开始工作窗口")},
        {"mnuTemplate_NewFileClick", QStringLiteral("从模板新建…")},
        {"mnuTemplate_SaveAsClick", QStringLiteral("存为模板…")},
        // The clipboard's file comes with the main menu's own commands.
        {"mnuOpenFileFromWindowsClipboardClick", QStringLiteral("打开剪贴板当中的文件")},
    };
    // Declare also reaches entries filled above, so captions can be set after the actions, and it
    // covers the clipboard entry that is filled elsewhere.
    for (const auto &[id, caption] : captions)
        T.Declare(QString::fromLatin1(id)).Caption = caption;
    // What a load refreshes elsewhere: the palette's buttons of the document's special fonts and the
    // health check; both act once their windows exist.
    T.Declare(QStringLiteral("Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged"));
    T.Declare(QStringLiteral("HealthCheckup_Refresh"));
}

// Makes a new recent-files menu, hangs it on its menu item and then refills the open-file
// drop-down from it. The drop-down holds clones, so it has to be refilled whenever the list
// changes or it would go on showing the former files.
void TFormVek4Main::RecentFilesMenu_Rebuild() {
    // The old menu may be the one whose item is being clicked: it goes once that click has returned.
    if (FMenu_RecentFiles) FMenu_RecentFiles->deleteLater();
    // The member points to the new menu from here on, while the old one lives until the event loop
    // deletes it. The new menu gets the base folder and a click handler, not the old menu's list.
    FMenu_RecentFiles = new TVek4RecentFilesMenu(
        BaseFolder(), [this](int32_t AIndex) { OnRecentFilesItemClick(AIndex); }, this);
    if (mnuRecentFiles) mnuRecentFiles->setMenu(FMenu_RecentFiles);
    if (!FMenu_OpenFile) return;
    FMenu_OpenFile->clear();
    // Looks among the window's direct children, and a name with no action is skipped, so the
    // drop-down can be built before both items exist.
    for (const char *name : {"mnuOpenFile", "mnuOpenFileFromWindowsClipboard"})
        if (QAction *item = findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            FMenu_OpenFile->addAction(TKtMyUtilsVCL::CloneMenuItem(item, FMenu_OpenFile));
    FMenu_OpenFile->addSeparator();
    for (QAction *item : FMenu_RecentFiles->actions())
        FMenu_OpenFile->addAction(TKtMyUtilsVCL::CloneMenuItem(item, FMenu_OpenFile));
}

// Three steps in a fixed order: add the name, rebuild the menus, mark the file.
void TFormVek4Main::RecentFiles_Add(const QString &AFileName) {
    if (!FMenu_RecentFiles) return;
    FMenu_RecentFiles->Add(AFileName);
    RecentFilesMenu_Rebuild();
    // Marking must follow the rebuild, because FMenu_RecentFiles is a different object by now; a
    // mark set earlier would have gone with the old menu. The index is looked up again since
    // adding a file can shift the places.
    FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(FMenu_RecentFiles->GetIndexByFileName(AFileName));
}

// An index without a file name is ignored. A file that no longer exists is reported and stops the
// command.
void TFormVek4Main::OnRecentFilesItemClick(int32_t AMenuItemIndex) {
    if (!FMenu_RecentFiles) return;
    // The name is copied out first, so it stays valid even if the menu is replaced while the
    // document loads.
    const QString file = FMenu_RecentFiles->GetFileNameByMenuItemIndex(AMenuItemIndex);
    if (file.isEmpty()) return;
    if (!QFileInfo(file).isFile()) {
        ShowMessage(kMsgFileMissing.arg(file));
        return;
    }
    // Asked after the file test, so the user is not questioned about unsaved changes for a file
    // that cannot be opened.
    if (!CheckIfOpenFileIsModified()) return;
    // After a failed load -1 is passed, the index of no item, so the clicked file is not marked as
    // the open one. The pointer is tested again because the load ran in between.
    if (!LoadFile(file, QString(), true, true) && FMenu_RecentFiles)
        FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(-1);
}

// ---------------------------------------------------------------------------------------------------
// New documents and templates

bool TFormVek4Main::Operation_NewFile() {
    if (!ABCSynRichEdit || !CheckIfOpenFileIsModified()) return false;
    TrecVek4FormInfo_NewFile info;
    info.SetToDefault();
    if (!EditorHost().ShowDialog_NewFile(info)) return false;
    if (info.Choice == nfcTemplate || info.Choice == nfcAnother) {
        const QString source = info.Choice == nfcTemplate ? info.Template_FileName : info.Another_FileName;
        // The empty first argument leaves the new document without a file name of its own; the
        // second names the file it is made from. Saving therefore does not aim at the source.
        if (!QFileInfo(source).isFile()) return false;
        // A template is taken whole; another document only lends its settings.
        return LoadFile(QString(), source, true, info.Choice == nfcTemplate);
    }
    LoadFile(QString(), QString(), true, true);
    const TVek4ABCBuffer *B = ABCSynRichEdit->GetABCBuffer();
    // Without a parsed buffer there is nothing to write the settings into; the blank document
    // stands as loaded and still counts as made.
    if (!B) return true;
    TrecVek4ABCParseInfo_OptionItem paper;
    paper.Initialize_Paper();
    paper.Param_Paper = info.Blank_PaperSetup;
    TVek4ABCTextReplaceItems items;
    // Both edits are worked out on the same unchanged text and then applied in one ReplaceText
    // call. Applying the paper first would leave the title edit computed for a text that no longer
    // exists. An invalid item has nothing to replace and is dropped.
    for (const TrecVek4ABCTextReplaceItem &item :
         {B->SectionOptions_EditItem(paper), B->SectionTitle_EditTitleBlock(info.Blank_TitleSetup)})
        if (!item.IsInvalid()) items.push_back(item);
    if (!items.empty()) ABCSynRichEdit->ReplaceText(items);
    // The paper and title written in are the new document's start; only a title the user set counts
    // as a change.
    ABCSynRichEdit->MyUpdateModifiedStatus(info.bTitleChanged);
    Redraw(false);
    // The undo entry is added after the replacement, so it records the document with its paper and
    // title already in place.
    UndoRedo_AddItem();
    UpdateFormCaption();
    return true;
}

// Any document the user picks serves as the template. The question about unsaved changes comes
// before the file prompt, and an empty name means that the prompt was cancelled.
bool TFormVek4Main::Operation_NewFileFromTemplate() {
    if (!ABCSynRichEdit || !CheckIfOpenFileIsModified()) return false;
    const QString name = FPrompts.AskOpenFileName();
    if (name.isEmpty()) return false;
    return LoadFile(QString(), name, true, true);
}

// Here the template is chosen before the question about unsaved changes, so cancelling the chooser
// asks nothing. The file is tested last, since the chosen name may no longer lead to a file.
bool TFormVek4Main::mnuTemplate_NewFileClick() {
    if (!ABCSynRichEdit) return false;
    TrecVek5FormInfo_SelectTemplate info;
    if (!EditorHost().ShowDialog_SelectTemplate(info) || !CheckIfOpenFileIsModified()) return false;
    if (!QFileInfo(info.FileName).isFile()) {
        ShowMessage(QStringLiteral("不存在指定的文件！"));
        return false;
    }
    return LoadFile(QString(), info.FileName, true, true);
}

// Writes the text to the template file as a copy; the open document keeps its own file name.
bool TFormVek4Main::mnuTemplate_SaveAsClick() {
    if (!ABCSynRichEdit) return false;
    // Closes an edit in progress first, so that the text read below includes it.
    ABCSynRichEdit->FinishUserEdit();
    TrecVek5FormInfo_SaveAsTemplate info;
    if (!EditorHost().ShowDialog_SaveAsTemplate(info) || info.FileName.isEmpty()) return false;
    // For a template "a/b/song" the folder is "a/b/".
    const QString folder = QFileInfo(info.FileName).path() + u'/';
    // A missing folder ends this call with false even when it could be made. The message says
    // which of the two happened, and once the folder exists a second try passes this test.
    if (!QFileInfo(folder).isDir()) {
        const bool bMade = QDir().mkpath(folder);
        ShowMessage(QStringLiteral("指定的路径不存在：\r\n") + folder + QStringLiteral("\r\n") +
                    QStringLiteral("本次操作失败.") + QStringLiteral("\r\n\r\n") +
                    (bMade ? QStringLiteral("已经成功创建了新路径. 再次操作即可成功.")
                           : QStringLiteral("创建新路径失败.")));
        return false;
    }
    QString reason;
    if (!ABC_Document_SaveToFile(info.FileName, ABCSynRichEdit->GetLinesText(), &reason)) {
        ShowMessage(QStringLiteral("文件保存失败！\r\n\r\n原因: ") + reason);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Demo songs, backups, the start-work window

void TFormVek4Main::OnDemoSongsItemClick(int32_t AItemIndex) {
    // An index outside the demo list gives an empty name and is ignored without a message.
    const QString file = DemoFile_GetFileName(AItemIndex);
    if (file.isEmpty()) return;
    if (!QFileInfo(file).isFile()) {
        ShowMessage(kMsgFileMissing.arg(file));
        return;
    }
    if (!CheckIfOpenFileIsModified()) return;
    // A demo that was opened joins the recent files, where it is also marked. If the load fails,
    // -1 takes the mark off instead.
    if (LoadFile(file, QString(), true, true))
        RecentFiles_Add(file);
    else if (FMenu_RecentFiles)
        FMenu_RecentFiles->CheckedMenuItemByMenuItemIndex(-1);
}

// Opens a demo by name rather than by menu index, and does not itself add it to the recent files.
void TFormVek4Main::LoadDemoFile(const QString &ADemoFileName) {
    const QString file = DemoFile_GetFullName(ADemoFileName);
    if (!QFileInfo(file).isFile()) {
        ShowMessage(kMsgFileNotFound.arg(file));
        return;
    }
    if (CheckIfOpenFileIsModified()) LoadFile(file, QString(), true, true);
}

// Restores a backup in steps: the user picks one, unsaved changes are settled, the backup is
// copied out under a document name, and the copy is opened. AFileNameToSelect preselects an entry
// in the viewer.
bool TFormVek4Main::Operation_ViewAutoSaveFiles(const QString &AFileNameToSelect) {
    if (!ABCSynRichEdit) return false;
    TrecVek5FormInfo_ViewAutoSaveFiles info;
    info.FileNameToSelect = AFileNameToSelect;
    if (!EditorHost().ShowDialog_ViewAutoSaveFiles(info) || info.FileNameToOpen.isEmpty()) return false;
    if (!CheckIfOpenFileIsModified()) return false;
    // A document of the same name in "userdoc" may be an earlier restore the user went on with: it is
    // replaced only when the user says so.
    bool bDeclined = false;
    // bDeclined keeps the user's refusal apart from a copy that failed: both make AutoSave_Restore
    // return false, but a refusal needs no error message.
    const auto askOverwrite = [&](const QString &AFileName) {
        bDeclined = !FPrompts.AskYesNo(QStringLiteral("文件已经存在：\r\n") + AFileName +
                                       QStringLiteral("\r\n\r\n是否覆盖？"));
        return !bDeclined;
    };
    QString copy;
    // The function fills copy with the target name, which the failure message shows as well.
    if (!AutoSave_Restore(info.FileNameToOpen, copy, askOverwrite)) {
        if (!bDeclined) ShowMessage(QStringLiteral("无法将自动保存的文件复制为：\r\n") + copy);
        return false;
    }
    // The copy is opened, not the backup, so later saving goes to the copy and leaves the backup
    // alone. The load's own result is not used; the name of the open document decides below.
    LoadFile(copy, QString(), false, true);
    // A copy that is no score document was refused and the open document stays.
    if (FileNameOpened != copy) return false;
    ShowMessage(QStringLiteral("已经将选定的自动保存的文件复制改名为如下文件：\r\n\r\n") + copy +
                QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                QStringLiteral("并且打开了此文件. 请注意此文件的路径."));
    return true;
}

// Shows the start window with the recent files and a tip, then passes the user's choice to the
// same handlers that the menus use, so their checks and messages apply here too.
void TFormVek4Main::ShowStartWorkWindow() {
    TrecVek4FormInfo_StartWork info;
    if (FMenu_RecentFiles) info.RecentFiles = FMenu_RecentFiles->Files();
    info.TipLines = OperatingInstruction_PickTip(LoadStringsOfOperatingInstruction());
    // Leaving the window without a choice runs nothing.
    if (!EditorHost().ShowDialog_StartWork(info)) return;
    // A place in the recent files or the demo songs; the other choices do not use it.
    const int32_t data = info.ReturnValue.aData;
    switch (info.ReturnValue.aType) {
    case fiswrvtRecentFiles:
        OnRecentFilesItemClick(data);
        break;
    case fiswrvtDemoSongs:
        OnDemoSongsItemClick(data);
        break;
    case fiswrvtNew:
        Operation_NewFile();
        break;
    case fiswrvtNewFrom:
        Operation_NewFileFromTemplate();
        break;
    case fiswrvtOpen:
        Operation_OpenFile(QString());
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------
// After a load, after a save

void TFormVek4Main::ShowMissingFontsMessage() {
    // No editor, no buffer or no missing font: nothing is shown.
    const TVek4ABCBuffer *B = ABCSynRichEdit ? ABCSynRichEdit->GetABCBuffer() : nullptr;
    if (B && !B->FontsCheckInfoArray.empty()) ShowMessage(MissingFontsMessage(B->FontsCheckInfoArray));
}

void TFormVek4Main::RefreshAfterLoad() {
    // Both entries are run by id and are declared in FillDocumentCommands, so the table knows them
    // even while the windows that act on them do not exist.
    FCommandTable->Run(
        QStringLiteral("Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged"));
    FCommandTable->Run(QStringLiteral("HealthCheckup_Refresh"));
    UpdateLyricLockModeInfo(llmAuto);
}

void TFormVek4Main::WarningWhenSaveBigDoc() {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    // Ten pages pass quietly and eleven bring the message. It is advice alone and stops nothing.
    if (M && M->GetPagesCount() > 10)
        ShowMessage(
            QStringLiteral("发现本文档页数过多！页数太多的副作用是导致编辑效率降低..\r\n\r\n建议每个文档不要"
                           "超过10页. 可将长篇乐谱分解成若干小文档，分别导出之后在Word或者pdf软件当中"
                           "合并.\r\n"));
}

void TFormVek4Main::LoadHelpFile(const QString &AHelpFileName) {
    // The name is given without folder or ending: "guide" leads to "help/guide.pdf" under the base
    // folder.
    const QString file = BaseFolder() + QStringLiteral("help/") + AHelpFileName + QStringLiteral(".pdf");
    if (!QFileInfo(file).isFile()) {
        ShowMessage(kMsgFileNotFound.arg(file));
        return;
    }
    // The file is known to exist here, so a failure is explained to the user as a missing program
    // for PDF files.
    if (!FPrompts.OpenWithDefaultProgram(file))
        ShowMessage(
            QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.\r\n\r\n解决办法：在网上搜索"
                           "“pdf阅读器”之类的软件，下载安装即可."));
}

// ---------------------------------------------------------------------------------------------------
// Dropped files

QString DroppedFiles_DocumentToOpen(const QMimeData *AData) {
    // Just the first dropped file counts: a picture followed by a score gives an empty string, and
    // a score followed by a picture gives the score. An address that is not a local file gives an
    // empty string too.
    if (!AData || !AData->hasUrls() || AData->urls().isEmpty()) return QString();
    const QUrl first = AData->urls().first();
    if (!first.isLocalFile()) return QString();
    const QString file = first.toLocalFile();
    return IsDocFileName(file) ? file : QString();
}

// Needs the work area and the editor to exist already, as both are used without a test.
void TFormVek4Main::SetupFileDrops() {
    // The score view leaves drops to the work area; the editor takes dropped text itself, so its
    // viewport's file drops are caught before it.
    PageControlWorkArea->setAcceptDrops(true);
    // An event filter sees events before the widget it is installed on, which lets the window take
    // file drops and pass on the rest. For the editor it sits on the viewport, because a scroll
    // area receives its drops there.
    PageControlWorkArea->installEventFilter(this);
    ABCSynRichEdit->viewport()->installEventFilter(this);
}

// Opens the document at once, while the event filter below queues the same call.
void TFormVek4Main::WMDropFiles(const QMimeData *AData) {
    const QString file = DroppedFiles_DocumentToOpen(AData);
    if (!file.isEmpty()) Operation_OpenFile(file);
}

// Returning true consumes the event; false lets the widget handle it as usual. Anything that
// carries no file addresses ends in false.
bool TFormVek4Main::FileDrops_EventFilter(QEvent *AEvent) {
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto *e = static_cast<QDragMoveEvent *>(AEvent);
        // Files only: text dragged within the editor stays the editor's.
        if (!e->mimeData() || !e->mimeData()->hasUrls()) break;
        // Any file is accepted while dragging; whether it is a document is decided at the drop.
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(AEvent);
        if (!e->mimeData() || !e->mimeData()->hasUrls()) break;
        e->acceptProposedAction();
        // The drag source waits until the drop returns; the document opens after it.
        const QString file = DroppedFiles_DocumentToOpen(e->mimeData());
        // The lambda holds its own copy of the name, because the event and its data are gone when
        // it runs. With the window as context object, the queued call is discarded if the window
        // is destroyed first.
        if (!file.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, file] { Operation_OpenFile(file); }, Qt::QueuedConnection);
        // Consumed even if no document was found, so a dropped picture does nothing instead of
        // reaching the editor as dropped text.
        return true;
    }
    default:
        break;
    }
    return false;
}
