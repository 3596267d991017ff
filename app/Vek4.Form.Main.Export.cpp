/*
 * Takes the score out of the program: to a printer, to image, PDF, Word and MIDI files, and to a
 * score reduced to one part; the paper setup is here too. An export asks its "before" hint, runs
 * the checks, asks for a file name, calls the matching Export_ function and hands the result to
 * AfterExport, which reports it. The questions go through the callbacks in FPrompts, so replacing
 * these changes who answers without touching the operations. Paper setup and part extraction
 * change the score itself, in the order replace text, redraw, add an undo step. Folders chosen in
 * the save dialogs are kept in the program options for the next export.
 */
#include "Vek4.Form.Main.Export.h"

#include "MyUtils.Windows.Dialogs.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionOptions.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.OutOfPage.h"
#include "Vek4.Buffer.SimpleBuffer.RestMeasures.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Host.h"
#include "Vek4.Export.Midi.h"
#include "Vek4.Form.Main.h"
#include "frmExtractParts.h"
#include "frmSelectFormatAndResForExportImage.h"
#include "frmVek4SetupPaper.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The options keep a folder in a field of this many characters.
constexpr int32_t kRememberedFolderMaxLength = 250;

// An empty folder stays empty; a slash added to it would turn "no folder" into the root of the
// file system. Only "/" is recognised as an ending, which is the separator QFileInfo uses in its
// paths.
QString WithTrailingSlash(const QString &AFolder) {
    return AFolder.isEmpty() || AFolder.endsWith(QLatin1Char('/')) ? AFolder : AFolder + QLatin1Char('/');
}

// A non-native save dialog, so that the type change can set the default extension.
QFileDialog *MakeSaveDialog(QWidget *AParent, const QString &ACaption, const QString &AFolder,
                            const QString &AFileName, const QStringList &AFilters) {
    // AParent owns the dialog as a Qt child, but the callers that run it also hold it in a
    // unique_ptr. Deleting a child takes it off its parent's list, so the two do not clash.
    auto *D = new QFileDialog(AParent, ACaption, AFolder);
    D->setOption(QFileDialog::DontUseNativeDialog, true);
    D->setAcceptMode(QFileDialog::AcceptSave);
    D->setFileMode(QFileDialog::AnyFile);
    D->setNameFilters(AFilters);
    if (!AFileName.isEmpty()) D->selectFile(AFileName);
    return D;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Rules free of the window

TKtRange PrintRange_FromChoice(const TVek4PrintChoice &AChoice, int32_t APageCount, int32_t ACaretPage) {
    // The choice counts pages from 1 as the print dialog shows them, while ranges and ACaretPage
    // count from 0.
    switch (AChoice.Range) {
    case prcSelection:
        return TKtRange::Create(ACaretPage, 1);
    case prcPageNumbers:
        // Both bounds go down by one: pages 2 to 4 in the dialog become the bounds 1 and 3.
        return TKtRange::Create2(AChoice.FromPage - 1, AChoice.ToPage - 1);
    default:
        return TKtRange::Create(0, APageCount);
    }
}

// Gives the folder of the chosen file with its slash, or an empty string when it is too long for
// the options field; callers then keep the folder they had. "/a/b/song.pdf" gives "/a/b/". The
// slash counts towards the limit, so a path of 250 characters without it becomes 251 and is not
// remembered.
QString ExportFolder_ToRemember(const QString &AChosenFileName) {
    const QString Folder = WithTrailingSlash(QFileInfo(AChosenFileName).absolutePath());
    return Folder.size() > kRememberedFolderMaxLength ? QString() : Folder;
}

// Proposes a name next to the opened file, or in the user's document folder when the score has no
// file yet. The part number is shown from 1, and just the last suffix is dropped:
// "/a/song.v2.vekabc" with APartIndex 1 gives "/a/song.v2_第2声部.vekabc".
QString ExtractParts_SaveAsName(const QString &AFileNameOpened, const QString &AAutoName,
                                int32_t APartIndex) {
    const QFileInfo Info(AFileNameOpened.isEmpty() ? AAutoName : AFileNameOpened);
    const QString Folder = AFileNameOpened.isEmpty() ? WithTrailingSlash(UserDoc_GetFolder())
                                                     : WithTrailingSlash(Info.absolutePath());
    return QStringLiteral("%1%2_第%3声部.vekabc").arg(Folder, Info.completeBaseName()).arg(APartIndex + 1);
}

// Builds the dialog without running it. AFormat is the position in the filter list counted from 0,
// whereas ExportImage_DefaultSuffix counts the types from 1, hence the + 1 at both of its calls.
QFileDialog *ExportImage_CreateSaveDialog(QWidget *AParent, const QString &AInitFileName, int32_t AFormat) {
    const QStringList Filters = ExportImage_FilterList();
    QString Folder = QFileInfo(AInitFileName).path();
    // For a bare file name QFileInfo::path() returns ".", which would open the dialog in the
    // working directory of the process; the user's document folder is taken instead.
    if (Folder.isEmpty() || Folder == QLatin1String(".")) Folder = WithTrailingSlash(UserDoc_GetFolder());
    QFileDialog *D = MakeSaveDialog(AParent, QStringLiteral("输出到图像文件"), Folder,
                                    QFileInfo(AInitFileName).fileName(), Filters);
    D->setObjectName(QStringLiteral("ExportToImageFileDialog"));
    // A format outside the list falls back to the nearest end: with five filters, 7 becomes 4 and
    // -1 becomes 0.
    const int32_t Index = std::clamp(AFormat, 0, int32_t(Filters.size()) - 1);
    D->selectNameFilter(Filters[Index]);
    D->setDefaultSuffix(ExportImage_DefaultSuffix(Index + 1));
    // Filters is captured by value because the lambda outlives this function. D is also the
    // context object, so the connection ends with the dialog. Without this handler, a name typed
    // without an extension would get the suffix of the type selected at the start.
    QObject::connect(D, &QFileDialog::filterSelected, D, [D, Filters](const QString &AFilter) {
        D->setDefaultSuffix(ExportImage_DefaultSuffix(int32_t(Filters.indexOf(AFilter)) + 1));
    });
    return D;
}

// Reads the answer of an accepted dialog. bTransparentPNG is overwritten in both directions, so
// its earlier value does not matter.
QString ExportImage_ChosenFile(const QFileDialog &ADialog, bool &bTransparentPNG) {
    const QStringList Files = ADialog.selectedFiles();
    // The two PNG types differ only in their first word; the type's place tells them apart.
    bTransparentPNG = !Files.isEmpty() && ExportImage_FilterList().indexOf(ADialog.selectedNameFilter()) == 1;
    return Files.isEmpty() ? QString() : Files.first();
}

// The default callbacks, each showing a real dialog over AParent or opening a folder. The dialog
// callbacks keep AParent as a plain pointer, so the widget must outlive the prompts; here the
// export object passes its own window.
TVek4ExportPrompts TVek4ExportPrompts::Interactive(QWidget *AParent) {
    TVek4ExportPrompts P;
    P.AskPrint = [AParent](QPrinter &APrinter, int32_t APageCount, TVek4PrintChoice &AChoice) {
        QPrintDialog D(&APrinter, AParent);
        D.setOption(QAbstractPrintDialog::PrintPageRange, true);
        D.setOption(QAbstractPrintDialog::PrintSelection, true);
        D.setMinMax(1, APageCount);
        D.setFromTo(1, APageCount);
        if (D.exec() != QDialog::Accepted) return false;
        switch (D.printRange()) {
        // A selection and the current page are treated alike: PrintRange_FromChoice turns
        // prcSelection into the one page that holds the caret, not into the selected notes.
        case QAbstractPrintDialog::Selection:
        case QAbstractPrintDialog::CurrentPage:
            AChoice.Range = prcSelection;
            break;
        case QAbstractPrintDialog::PageRange:
            AChoice.Range = prcPageNumbers;
            AChoice.FromPage = D.fromPage();
            AChoice.ToPage = D.toPage();
            break;
        default:
            AChoice.Range = prcAllPages;
            break;
        }
        return true;
    };
    P.SelectFormatAndResForExportImage = [AParent](TrecVek4ExportImageInfo &AInfo) {
        return ShowDialog_SelectFormatAndResForExportImage(AInfo, AParent);
    };
    P.AskImageFileName = [AParent](const QString &AInitFileName, int32_t AFormat, bool &bTransparentPNG) {
        // The unique_ptr deletes the dialog on leaving; otherwise each export would leave one more
        // hidden dialog attached to the window until that closes.
        std::unique_ptr<QFileDialog> D(ExportImage_CreateSaveDialog(AParent, AInitFileName, AFormat));
        // Set before the dialog runs, so that a cancelled one also leaves a defined value. An
        // empty file name means cancelled.
        bTransparentPNG = false;
        if (D->exec() != QDialog::Accepted) return QString();
        return ExportImage_ChosenFile(*D, bTransparentPNG);
    };
    P.AskSaveFileName = [AParent](const TVek4ExportSaveDialog &ADialog) {
        std::unique_ptr<QFileDialog> D(
            MakeSaveDialog(AParent, QString(), ADialog.Folder, ADialog.FileName, {ADialog.Filter}));
        D->setDefaultSuffix(ADialog.DefaultSuffix);
        if (D->exec() != QDialog::Accepted || D->selectedFiles().isEmpty()) return QString();
        return D->selectedFiles().first();
    };
    P.SetupPaper = [AParent](TrecVek4DocOptionsParam_Paper &APaper) {
        return ShowDialog_SetupPaper(APaper, AParent);
    };
    P.ExtractParts = [AParent](TrecFormInfo_ExtractParts &AInfo) {
        return ShowDialog_ExtractParts(AInfo, AParent);
    };
    P.OpenFolder = [](const QString &AFolder) {
        TKtMyUtilsWindows::OpenExeplorerAndSelectFolder(AFolder, true);
    };
    return P;
}

// ---------------------------------------------------------------------------------------------------

TVek4MainFormExport::TVek4MainFormExport(TFormVek4Main &AForm)
    : FForm(AForm), FPrompts(TVek4ExportPrompts::Interactive(&AForm)) {}

// Takes over just the callbacks that are set, so a test can replace one prompt and leave the rest
// as they are. It follows that an empty callback cannot switch a prompt off through this method.
void TVek4MainFormExport::SetPrompts(const TVek4ExportPrompts &AParts) {
    if (AParts.AskPrint) FPrompts.AskPrint = AParts.AskPrint;
    if (AParts.SelectFormatAndResForExportImage)
        FPrompts.SelectFormatAndResForExportImage = AParts.SelectFormatAndResForExportImage;
    if (AParts.AskImageFileName) FPrompts.AskImageFileName = AParts.AskImageFileName;
    if (AParts.AskSaveFileName) FPrompts.AskSaveFileName = AParts.AskSaveFileName;
    if (AParts.SetupPaper) FPrompts.SetupPaper = AParts.SetupPaper;
    if (AParts.ExtractParts) FPrompts.ExtractParts = AParts.ExtractParts;
    if (AParts.OpenFolder) FPrompts.OpenFolder = AParts.OpenFolder;
}

// ---- Checks

bool TVek4MainFormExport::CheckDocNotEmpty() {
    // A missing page model counts as an empty document. CheckBeforeExport relies on this: once it
    // has passed, its callers use the model without testing it.
    const TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (M && !M->IsEmpty_All()) return true;
    FForm.EditorHost().ShowOperationFailedHint(QStringLiteral("文档是空的."));
    return false;
}

// True lets the export go on. A score that fails the rules can still be exported if the user
// agrees after seeing the summary; without a model there is nothing to object to.
bool TVek4MainFormExport::CheckHealthBeforeExport() {
    TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M) return true;
    // The full check scores the score; an unhealthy one asks before it leaves the program.
    QString Summary;
    if (M->RulesCheck_Full(Summary)) return true;
    return FForm.ShowOperationHint(ofhtCheckHealthWhenExport, Summary);
}

// Asks when the score-text editor holds changes marked as modified, because the exports work from
// the page model and not from the editor. No editor counts as no changes.
bool TVek4MainFormExport::CheckModifiedBeforeExport() {
    const TVek4MainABCSynRichEdit *Editor = FForm.GetABCSynRichEdit();
    if (!Editor || !Editor->GetModified()) return true;
    return FForm.ShowOperationHint(ofhtCheckIfModifiedWhenExport, QString());
}

// Asks when not every paragraph is justified horizontally; the answer decides whether the export
// goes on.
bool TVek4MainFormExport::CheckJustifyBeforeExport() {
    const TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M || M->AllParagraphJustifyHorzIsTrue(false)) return true;
    return FForm.ShowOperationHint(ofhtCheckJustifyHorzAllWhenExport, QString());
}

bool TVek4MainFormExport::CheckBeforeExport() {
    // The order matters: the first check refuses an empty or missing document, so the later ones
    // have a model to look at. Evaluation stops at the first refusal, so a user who declines one
    // question is not asked the next.
    return CheckDocNotEmpty() && CheckHealthBeforeExport() && CheckModifiedBeforeExport() &&
           CheckJustifyBeforeExport();
}

// The result is true on each path, and the Word export does not look at it. The checks that can
// stop that export have already run in CheckBeforeExport.
bool TVek4MainFormExport::CheckBeforeExportToWord() {
    const TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M) return true;
    // Both only warn: the export goes on whatever the answer.
    TVek4PaperSize PaperSize = psA4;
    bool bLandscape = false;
    DocOptions().Param_Paper.GetPaperSizeAndOrientation(PaperSize, bLandscape);
    if (PaperSize == psA3)
        FForm.EditorHost().ShowOperationFailedHint(
            QStringLiteral("警告：本文档的页面大小是A3，超出了普通打印机的打印范围。\r\n\r\n为了避免导出Word"
                           "文档操作时出现异常，"
                           "建议先将默认打印机设成虚拟打印设备, 比如说“Microsoft XPS Document "
                           "Writer”。\r\n\r\n如果默认的打印机可以"
                           "打印A3幅面，或者已经是虚拟打印设备，可忽略此警告。"));
    // Symbols outside the paper would be cut off the page pictures; the cleanup's plan only counts them.
    TVek4ABCTextReplaceItems Items;
    int32_t OutOfPage = 0;
    // Items receives the replacements of the cleanup plan but is dropped here, so the score stays
    // unchanged.
    if (CanCleanupOutOfPage_All(*M, Items, OutOfPage) && OutOfPage > 0)
        FForm.EditorHost().ShowOperationFailedHint(
            QStringLiteral("警告：发现有超出页面的符号！\r\n\r\n为了避免导出Word文档操作时出现异常，建议先清"
                           "除超出页面的符号。"
                           "方法是：标准模式，右键菜单，清理，清除所有超出页面的符号.”。"));
    return true;
}

// ---- Save dialogs and results

QString TVek4MainFormExport::AskSaveFileName(QString &ARememberedFolder, const QString &AProposedName,
                                             const QString &AFilter, const QString &ADefaultSuffix) {
    // ARememberedFolder is a reference to a field of the program options: it is where the dialog
    // opens, and it is updated from the answer. An empty result means that the user cancelled or
    // that no prompt is set.
    TVek4ExportSaveDialog D;
    D.Folder = ARememberedFolder;
    // Any path in the proposed name is cut off, so that the remembered folder decides where the
    // dialog starts.
    D.FileName = QFileInfo(AProposedName).fileName();
    D.Filter = AFilter;
    D.DefaultSuffix = ADefaultSuffix;
    const QString Chosen = FPrompts.AskSaveFileName ? FPrompts.AskSaveFileName(D) : QString();
    if (!Chosen.isEmpty()) {
        // The folder is remembered as soon as it is chosen, even if writing the file fails later.
        const QString Folder = ExportFolder_ToRemember(Chosen);
        if (!Folder.isEmpty()) ARememberedFolder = Folder;
    }
    return Chosen;
}

// The common end of the exports. A failure names the file and the reason and stops there; a
// success shows the "after" hint given by AAfterHint, with the written files one per line.
void TVek4MainFormExport::AfterExport(const TVek4ExportResult &AResult, int32_t AAfterHint) {
    if (!AResult.bOK) {
        FForm.EditorHost().ShowOperationFailedHint(
            QStringLiteral("无法写入文件：\r\n%1\r\n\r\n%2").arg(AResult.FailedFile, AResult.Reason));
        return;
    }
    const auto Hint = TVek4OperationHintType(AAfterHint);
    // The hint's answer has an effect for images alone: agreeing opens the folder of the first
    // file. For the other exports the hint is shown and its answer is ignored.
    if (FForm.ShowOperationHint(Hint, AResult.Files.join(QStringLiteral("\r\n"))) &&
        Hint == ofhtExportToImage_After && !AResult.Files.isEmpty() && FPrompts.OpenFolder)
        FPrompts.OpenFolder(QFileInfo(AResult.Files.first()).absolutePath());
}

// ---- Printing and page setup

bool TVek4MainFormExport::Operation_Print() {
    if (!FForm.ShowOperationHint(ofhtPrint_Before, QString())) return false;
    if (!CheckBeforeExport()) return false;
    // Not null here, since CheckBeforeExport refuses a missing model.
    TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    const int32_t Pages = M->GetPagesCount();
    QPrinter Printer(QPrinter::HighResolution);
    TVek4PrintChoice Choice;
    // The choice starts with the last page as its end; the prompt overwrites the page numbers when
    // the user picks a page range.
    Choice.ToPage = Pages;
    if (!FPrompts.AskPrint || !FPrompts.AskPrint(Printer, Pages, Choice)) return false;
    const TKtRange Range = PrintRange_FromChoice(Choice, Pages, M->GetPageIndexOfCaret());
    // No repaint of the view runs between the printed pages.
    QWidget *View = FForm.GetScorePanel() ? static_cast<QWidget *>(FForm.GetScorePanel()) : &FForm;
    // The earlier state is saved and put back instead of simply switching updates on, so a view
    // whose updates were already off stays that way.
    const bool bUpdates = View->updatesEnabled();
    View->setUpdatesEnabled(false);
    const bool bOK = M->Draw_AllSymbols_ToPrinter(Range, FForm.GetFileNameOpened(), Printer);
    View->setUpdatesEnabled(bUpdates);
    if (!bOK) FForm.EditorHost().ShowOperationFailedHint(QStringLiteral("无法完成打印作业。"));
    return bOK;
}

bool TVek4MainFormExport::Operation_SetupPaper() {
    TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M) return false;
    // The dialog works on a copy, so cancelling it leaves the document's options as they were.
    TrecVek4DocOptionsParam_Paper Paper = DocOptions().Param_Paper;
    if (!FPrompts.SetupPaper || !FPrompts.SetupPaper(Paper)) return false;
    // The confirmed paper becomes the document's: its ".Options" line, laid out again, one undo step.
    TrecVek4ABCParseInfo_OptionItem Item;
    // The item is initialised as a paper item before it receives the confirmed values, so the
    // initialisation cannot overwrite them.
    Item.Initialize_Paper();
    Item.Param_Paper = Paper;
    const TrecVek4ABCTextReplaceItem Edit = M->GetABCBuffer().SectionOptions_EditItem(Item);
    // Without a valid edit the text is left alone, and no undo step is added.
    if (Edit.IsInvalid()) return false;
    TVek4EditorHost &Host = FForm.EditorHost();
    // The undo step comes last, so that it is taken after the new text is in place and laid out
    // again.
    Host.ReplaceText(Edit);
    Host.Redraw(false);
    Host.UndoRedo_AddItem();
    return false;
}

// ---- Exports

void TVek4MainFormExport::Operation_ExportAllPagesToImageFile2() {
    if (!FForm.ShowOperationHint(ofhtExportToImage_Before, QString())) return;
    if (!CheckBeforeExport()) return;
    TrecVek4ExportImageInfo Info;
    // The defaults come first and the page size after them, so that the dialog starts from the
    // paper of this document.
    ExportImageInfo_SetToDefault(Info);
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    Info.Resolution.PageSize = QSizeF(Paper.Width, Paper.Height);
    if (!FPrompts.SelectFormatAndResForExportImage || !FPrompts.SelectFormatAndResForExportImage(Info))
        return;
    // Computed after the dialog, because it depends on the resolution the user settled on there.
    const float DPI = ExportImageInfo_GetDPI(Info);
    TrecVek4FileLocationInfo &Folders = References().FileLocationInfo;
    // Folder and name are joined without a separator. This works because ExportFolder_ToRemember
    // stores folders with a trailing slash.
    const QString InitFileName = Folders.Path_Image + QFileInfo(FForm.AutoGetFileName(QString())).fileName();
    bool bTransparentPNG = false;
    const QString FileName = FPrompts.AskImageFileName
                                 ? FPrompts.AskImageFileName(InitFileName, Info.FileFormat, bTransparentPNG)
                                 : QString();
    if (FileName.isEmpty()) return;
    const QString Folder = ExportFolder_ToRemember(FileName);
    if (!Folder.isEmpty()) Folders.Path_Image = Folder;
    // The file type is taken from the suffix of the chosen name, in lower case: "Song.PNG" is
    // passed as "png". Info.FileFormat merely preselects the filter in the save dialog, so a
    // suffix typed by the user wins over it.
    const TVek4ExportResult R = Export_PagesToImageFiles(
        *FForm.GetSimpleBuffer(), FileName, QFileInfo(FileName).suffix().toLower(), bTransparentPNG, DPI);
    AfterExport(R, ofhtExportToImage_After);
}

bool TVek4MainFormExport::Operation_ExportToPdf() {
    if (!FForm.ShowOperationHint(ofhtExportToPdf_Before, QString())) return false;
    if (!CheckBeforeExport()) return false;
    // Path_Pdf is passed by reference, and AskSaveFileName updates it with the folder the user
    // picks.
    const QString FileName =
        AskSaveFileName(References().FileLocationInfo.Path_Pdf, FForm.AutoGetFileName(QStringLiteral(".pdf")),
                        QStringLiteral("pdf文件(*.pdf)"), QStringLiteral("pdf"));
    if (FileName.isEmpty()) return false;
    AfterExport(Export_ToPdf(*FForm.GetSimpleBuffer(), FileName), ofhtExportToPdf_After);
    return false;
}

bool TVek4MainFormExport::Operation_ExportToWordDoc() {
    if (!FForm.ShowOperationHint(ofhtExportToWord_Before, QString())) return false;
    if (!CheckBeforeExport()) return false;
    CheckBeforeExportToWord();
    // Word files share the remembered folder of the PDF export, so a folder chosen for either is
    // offered for both.
    const QString FileName = AskSaveFileName(References().FileLocationInfo.Path_Pdf,
                                             FForm.AutoGetFileName(QStringLiteral(".docx")),
                                             QStringLiteral("Word文件(*.docx)"), QStringLiteral("docx"));
    if (FileName.isEmpty()) return false;
    AfterExport(Export_ToDocx(*FForm.GetSimpleBuffer(), FileName, ExportDocx_DPI), ofhtExportToWord_After);
    return false;
}

// Of the checks, only the one for unapplied text changes runs: the justification of the lines does
// not affect sound. As the empty-document check is skipped, the model is tested here.
bool TVek4MainFormExport::Operation_ExportToMidi() {
    if (!FForm.ShowOperationHint(ofhtExportToMidi_Before, QString())) return false;
    if (!CheckModifiedBeforeExport()) return false;
    TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M) return false;
    // One song is exported, the one holding the caret; the number of songs is passed along for the
    // proposed name.
    const int32_t Song = M->GetSongOfCaret();
    const QString Proposed = ExportMidi_ProposedName(QFileInfo(FForm.AutoGetFileName(QString())).fileName(),
                                                     M->SectionInfo_GetCount(), Song);
    const QString FileName = AskSaveFileName(References().FileLocationInfo.Path_Midi, Proposed,
                                             QStringLiteral("mid文件(*.mid)"), QStringLiteral("mid"));
    if (FileName.isEmpty()) return false;
    const TVek4ExportResult R = Export_SongToMidi(*M, Song, MakeBufferOptions_Current(), FileName);
    // The case of a song without notes is recognised by the exact wording of the reason, so this
    // text must stay identical to the one Export_SongToMidi returns. If they differ, the message
    // goes through AfterExport and reads as a file that could not be written.
    if (!R.bOK && R.Files.isEmpty() && R.Reason == QStringLiteral("该曲没有任何音符可供播放.")) {
        FForm.EditorHost().ShowOperationFailedHint(R.Reason);
        return false;
    }
    AfterExport(R, ofhtExportToMidi_After);
    return false;
}

// ---- Part extraction

bool TVek4MainFormExport::Operation_ExtractParts_Method2() {
    // Turns the open score into a single part by deleting the lines of the others, then offers to
    // save it under a new name. The score in the window is changed, which is why the whole
    // operation ends in an undo step.
    TVek4EditorHost &Host = FForm.EditorHost();
    if (FForm.GetEditMode() != emStandard) {
        Host.ShowOperationFailedHint(QStringLiteral("此操作要求必须在标准模式下进行."));
        return false;
    }
    TVek4SimpleBuffer *M = FForm.GetSimpleBuffer();
    if (!M) return false;
    const TKtRange Selected = M->Selection_GetBasicRange();
    const TKtRange LineRange = Selected.IsInvalidOrEmpty() ? TKtRange::Create(0, M->Line_GetCount())
                                                           : M->GetLineRangeFromBasicIndexRange(Selected);
    TrecFormInfo_ExtractParts Info;
    Info.SetToDefault();
    Info.PartsCount = M->GetPartsCountFormLineRange(LineRange);
    if (!Info.CheckPartsCount()) {
        Host.ShowOperationFailedHint(QStringLiteral("必须是多声部谱才能提取分谱."));
        return false;
    }
    if (!FPrompts.ExtractParts || !FPrompts.ExtractParts(Info)) return false;
    // A notice and not a failure: it tells which part is taken, counted from 1, before the slow
    // work begins.
    Host.ShowOperationFailedHint(
        QStringLiteral("即将开始分谱提取操作. \r\n要提取的是第%1声部.\r\n此操作可能较为费时. "
                       "需耐心等待. 操作完成时会有提示.")
            .arg(Info.PartIndexToExtract + 1));
    TrecVek4Selection Empty;
    Empty.InitializeToEmpty(0, true);
    Host.SetSelection(Empty);
    const std::vector<int32_t> PartsToDelete = Info.GetPartsToDelete();
    if (PartsToDelete.empty()) return false;
    // These line numbers are taken before any edit. They stay usable because the two cleanups
    // below remove symbols within lines; a step added there must not change the numbering of the
    // lines.
    const TKtRangeArray LinesToDelete = FForm.GetSimpleBuffer()->ExtractParts_GetLineRangeArrayToDelete(
        LineRange, PartsToDelete, Info.bDeleteEmptyLine);

    // Each plan is made on the page model as the previous one left it: the solid barlines and the braces
    // of the range go first (a one-part score keeps neither), then the other parts' lines.
    bool bChanged = false;
    // Runs one plan and applies its replacements. The model is fetched anew each time, and the
    // redraw brings it up to date for the next plan. A plan that fails or yields nothing is
    // skipped without ending the operation, and bChanged records whether any plan took effect.
    auto Apply = [&](const std::function<bool(TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &)> &APlan) {
        TVek4SimpleBuffer *Model = FForm.GetSimpleBuffer();
        TVek4ABCTextReplaceItems Items;
        if (!Model || !APlan(*Model, Items) || Items.empty()) return;
        Host.ReplaceText(Items);
        Host.Redraw(false);
        bChanged = true;
    };
    Apply([LineRange](TVek4SimpleBuffer &AModel, TVek4ABCTextReplaceItems &AItems) {
        return DeleteAllSolidLines_LineRange(AModel, LineRange, AItems);
    });
    Apply([LineRange](TVek4SimpleBuffer &AModel, TVek4ABCTextReplaceItems &AItems) {
        return DeleteAllBraces_LineRange(AModel, LineRange, AItems);
    });
    for (auto It = LinesToDelete.rbegin(); It != LinesToDelete.rend(); ++It) {
        const TKtRange Lines = *It;
        Apply([Lines](TVek4SimpleBuffer &AModel, TVek4ABCTextReplaceItems &AItems) {
            return DeleteLines_Range(AModel, Lines, AItems);
        });
    }
    if (!bChanged) return false;
    // One step for all the plans together, so a single undo brings the other parts back.
    Host.UndoRedo_AddItem();
    if (FForm.ShowOperationHint(ofhtAfterExtractPart, QString::number(Info.PartIndexToExtract + 1))) {
        bool bSaved = false;
        FForm.Operation_SaveAs(ExtractParts_SaveAsName(FForm.GetFileNameOpened(),
                                                       FForm.AutoGetFileName(QStringLiteral(".vekabc")),
                                                       Info.PartIndexToExtract),
                               bSaved);
    }
    // True even if the user declines to save or cancels, because the score in the window has
    // changed by now.
    return true;
}

// ---- Command table

void TVek4MainFormExport::FillCommandTable(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // The condition shared by all rows below: there must be a page model.
    auto HasModel = [this](A) { return FForm.GetSimpleBuffer() != nullptr; };
    // clang-format off
    T.Fill(QStringLiteral("Operation_Print"), [this](A) { return Operation_Print(); }, HasModel);
    T.Fill(QStringLiteral("Operation_SetupPaper"), [this](A) { return Operation_SetupPaper(); }, HasModel);
    // The image export returns nothing, so the lambda supplies the same false that the PDF, Word
    // and MIDI exports return.
    T.Fill(QStringLiteral("Operation_ExportAllPagesToImageFile2"), [this](A) { Operation_ExportAllPagesToImageFile2(); return false; }, HasModel);
    T.Fill(QStringLiteral("Operation_ExportToPdf"), [this](A) { return Operation_ExportToPdf(); }, HasModel);
    T.Fill(QStringLiteral("Operation_ExportToWordDoc"), [this](A) { return Operation_ExportToWordDoc(); }, HasModel);
    T.Fill(QStringLiteral("Operation_ExportToMidi"), [this](A) { return Operation_ExportToMidi(); }, HasModel);
    T.Fill(QStringLiteral("Operation_ExtractParts_Method2"), [this](A) { return Operation_ExtractParts_Method2(); }, HasModel);
    // This command takes its area from the command arguments, so it needs the named argument that
    // the other rows leave out.
    T.Fill(QStringLiteral("Operation_CopyCurrPageOrSelectionToWindowsClipboard"), [this](A a) { return Operation_CopyCurrPageOrSelectionToWindowsClipboard(CommandArgs_ToRectAtPage(a)); }, HasModel);
    // clang-format on
}
