#pragma once
// The main window's commands that take a finished score out of the program: printing a page range, the
// page setup, the exports to pictures, PDF, .docx and MIDI, and the extraction of one part of a
// multi-part score. Each export asks its operation hint, runs its checks, asks for a file and hands it to
// the writer of the format (engine/Vek4.Export.Writers, playback/Vek4.Export.Midi).
//
// Every window the commands open goes through TVek4ExportPrompts, so that tests answer them.

#include "Vek4.Export.Writers.h"
#include "Vek4.FormInfo.ExtractParts.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.Position.h"

#include <QString>

#include <cstdint>
#include <functional>

class QFileDialog;
class QPrinter;
class QWidget;
class TFormVek4Main;
class TVek4CommandTable;
struct TrecVek4DocOptionsParam_Paper;

// ---- Print range

enum TVek4PrintRangeChoice : uint8_t { prcAllPages, prcSelection, prcPageNumbers };

struct TVek4PrintChoice {
    TVek4PrintRangeChoice Range = prcAllPages;
    // Page numbers from 1, for prcPageNumbers.
    int32_t FromPage = 1;
    int32_t ToPage = 1;
};

// The page indexes to print: all pages; the caret's page alone for "selection"; FromPage - 1 to
// ToPage - 1 for page numbers.
TKtRange PrintRange_FromChoice(const TVek4PrintChoice &AChoice, int32_t APageCount, int32_t ACaretPage);

// ---- Save dialogs

struct TVek4ExportSaveDialog {
    QString Folder;
    // The file part proposed.
    QString FileName;
    // In the toolkit's syntax: "pdf文件(*.pdf)".
    QString Filter;
    // Without the dot: "pdf".
    QString DefaultSuffix;
};

// The remembered folder of a chosen file: its folder, or empty when that is too long for the 250
// characters the options keep (a cut path would name another folder).
QString ExportFolder_ToRemember(const QString &AChosenFileName);
// The name the extraction proposes for saving: the document's folder and name with "_第N声部.vekabc".
// A document without a file is proposed in "userdoc" beside the program under AAutoName's file part.
QString ExtractParts_SaveAsName(const QString &AFileNameOpened, const QString &AAutoName, int32_t APartIndex);

// The save dialog "输出到图像文件" (non-native): the folder of AInitFileName ("userdoc" beside the program
// when it has none), its file part proposed, the file type AFormat chosen; choosing a type sets the default
// extension by ExportImage_DefaultSuffix.
QFileDialog *ExportImage_CreateSaveDialog(QWidget *AParent, const QString &AInitFileName, int32_t AFormat);
// The file chosen in that dialog (empty for none), and whether the transparent PNG type was chosen.
QString ExportImage_ChosenFile(const QFileDialog &ADialog, bool &bTransparentPNG);

struct TVek4ExportPrompts {
    // The print dialog over APrinter, page numbers 1 to APageCount preset; True when confirmed.
    std::function<bool(QPrinter &APrinter, int32_t APageCount, TVek4PrintChoice &AChoice)> AskPrint;
    // The window "选择导出图像的格式和分辨率"; True when confirmed, with AInfo read back.
    std::function<bool(TrecVek4ExportImageInfo &AInfo)> SelectFormatAndResForExportImage;
    // The save dialog "输出到图像文件" from AInitFileName with the file type AFormat; the chosen file (empty
    // when cancelled) and whether the transparent PNG type was chosen.
    std::function<QString(const QString &AInitFileName, int32_t AFormat, bool &bTransparentPNG)>
        AskImageFileName;
    // The save dialog of the PDF, .docx and MIDI exports; the chosen file or empty.
    std::function<QString(const TVek4ExportSaveDialog &ADialog)> AskSaveFileName;
    // The page-setup dialog; True when confirmed. Left empty: Cancel.
    std::function<bool(TrecVek4DocOptionsParam_Paper &APaper)> SetupPaper;
    // The part-extraction dialog; True when confirmed. Left empty: Cancel.
    std::function<bool(TrecFormInfo_ExtractParts &AInfo)> ExtractParts;
    // Shows a folder in the desktop's file manager.
    std::function<void(const QString &AFolder)> OpenFolder;

    // The toolkit's dialogs over AParent.
    static TVek4ExportPrompts Interactive(QWidget *AParent);
};

class TVek4MainFormExport {
public:
    explicit TVek4MainFormExport(TFormVek4Main &AForm);

    // Replaces the prompts that AParts fills; the others stay.
    void SetPrompts(const TVek4ExportPrompts &AParts);
    void FillCommandTable(TVek4CommandTable &ATable);

    // ---- Checks before an export; each answers whether to go on.
    // "文档是空的." for an empty score.
    bool CheckDocNotEmpty();
    bool CheckHealthBeforeExport();
    // Hint 2 when the document has unsaved changes.
    bool CheckModifiedBeforeExport();
    // Hint 1 when not every paragraph is justified.
    bool CheckJustifyBeforeExport();
    // The four above in order; the first that says no stops.
    bool CheckBeforeExport();
    // The warning about symbols outside the paper; always goes on.
    bool CheckBeforeExportToWord();

    // ---- Commands
    bool Operation_Print();
    bool Operation_SetupPaper();
    void Operation_ExportAllPagesToImageFile2();
    bool Operation_ExportToPdf();
    bool Operation_ExportToWordDoc();
    bool Operation_ExportToMidi();
    bool Operation_ExtractParts_Method2();
    // The caret's page (for an invalid area) or an area of a page as a PNG picture of 300 dots per inch on
    // the system clipboard. An area without any symbol asks its hint first; the justification check
    // comes before the picture.
    bool Operation_CopyCurrPageOrSelectionToWindowsClipboard(const TrecVek4RectAtPage &ASelectingArea);

private:
    TFormVek4Main &FForm;
    TVek4ExportPrompts FPrompts;
    // The save dialog of a format; the folder of a chosen file is remembered in ARememberedFolder.
    QString AskSaveFileName(QString &ARememberedFolder, const QString &AProposedName, const QString &AFilter,
                            const QString &ADefaultSuffix);
    // Says which file failed, or asks the after-hint with the files written (Yes opens their folder).
    void AfterExport(const TVek4ExportResult &AResult, int32_t AAfterHint);
};
