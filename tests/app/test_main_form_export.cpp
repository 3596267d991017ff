// Printing, page setup, the export commands and part extraction of the main window, with every dialog
// answered by the test.

#include "MainFormForTests.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Export.Midi.h"
#include "Vek4.Form.Main.Export.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QPrinter>

namespace {

// Four one-line pages, each line asking for a page break after it.
const QString FourPages = QStringLiteral(".Voice\r1 2 3 4 | $(False,0.00,1.00,True,False,False)\r"
                                         "5 6 7 1 | $(False,0.00,1.00,True,False,False)\r"
                                         "1 2 3 4 | $(False,0.00,1.00,True,False,False)\r5 6 7 1 | $\r");
// Three songs of one line each.
const QString ThreeSongs = QStringLiteral(".Voice\r1 2 3 4 | $(False,0.00,1.00,False,False,True)\r"
                                          "5 6 7 1 | $(False,0.00,1.00,False,False,True)\r3 3 3 3 | $\r");
// One system of three parts joined by a brace on its first note.
const QString ThreeParts =
    QStringLiteral(".Voice\r1 2 3 4 | $\r5 6 7 1 | $\r3 3 3 3 | $\r"
                   ".Attachments\rBrace@1,1(-1.50,-2.18) = HuaKuoHao, Right, 34.38, []\r");

// Searches the raw bytes of the file for the first "/Count " (7 characters) and reads the number
// from the next 4 bytes, cut at the first blank or line feed: "/Count 3" followed by a line feed
// gives 3. Returns -1 when the file cannot be opened or holds no such entry, so a missing file
// never passes for one with pages.
int32_t PdfPageCount(const QString &AFileName) {
    QFile F(AFileName);
    if (!F.open(QIODevice::ReadOnly)) return -1;
    const QByteArray Bytes = F.readAll();
    const qsizetype At = Bytes.indexOf("/Count ");
    return At < 0 ? -1 : Bytes.mid(At + 7, 4).split(' ').first().split('\n').first().toInt();
}

} // namespace

// Fixture for tests that need a document on disk and an open main window. A test calls Open()
// first, then sets SaveAnswer or hands over further prompts, runs an operation, and reads back
// what was recorded in SaveDialogs, OpenedFolders, Hints and Messages.
class MainFormExport : public MainFormTest {
protected:
    // A document of ADocText saved as AName in the program folder, opened; every hint answered Yes.
    void Open(const QString &ADocText, const QString &AName = QStringLiteral("song.vekabc")) {
        const QString Path = Dir.filePath(AName);
        QFile F(Path);
        // A failed ASSERT here leaves only Open(), not the test that called it.
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABC_Document_ToFileBytes(QStringLiteral("// VEK-ABC\r") + ADocText));
        // The file has to be closed before Start() reads it, or part of the text could still sit
        // in the write buffer.
        F.close();
        HintAnswer = true;
        Start(Path);
        TVek4ExportPrompts P;
        // Records the dialog's proposals before answering. The lambda captures the fixture, so
        // SaveAnswer is read when the dialog is asked for, and a test may set or change it after
        // Open().
        P.AskSaveFileName = [this](const TVek4ExportSaveDialog &ADialog) {
            SaveDialogs.push_back(ADialog);
            return SaveAnswer;
        };
        P.OpenFolder = [this](const QString &AFolder) { OpenedFolders << AFolder; };
        Form->Exports().SetPrompts(P);
    }
    QString Text() const { return Form->GetABCSynRichEdit()->GetLinesText(); }
    // Tests compare this count before and after an operation; a difference of exactly one shows
    // that a single undo takes the whole change back.
    int32_t UndoCount() const { return Form->GetUndoRedoBuffer()->Count(); }

    std::vector<TVek4ExportSaveDialog> SaveDialogs;
    QString SaveAnswer;
    QStringList OpenedFolders;
};

// The dialog counts pages from 1 and includes both ends, while the range is a zero-based start and
// a length: pages 2 to 4 become start 1, length 3. With 4 pages and current page index 2, all
// pages give (0, 4) and the selection gives (2, 1), the current page alone.
TEST(PrintRange, FromTheDialogsChoice) {
    struct Row {
        TVek4PrintChoice Choice;
        TKtRange Range;
    } Rows[] = {
        {{prcAllPages, 1, 1}, TKtRange::Create(0, 4)},
        {{prcSelection, 1, 1}, TKtRange::Create(2, 1)},
        {{prcPageNumbers, 2, 4}, TKtRange::Create(1, 3)},
        {{prcPageNumbers, 3, 3}, TKtRange::Create(2, 1)},
    };
    for (const Row &R : Rows)
        EXPECT_EQ(PrintRange_FromChoice(R.Choice, 4, 2), R.Range) << int(R.Choice.Range);
}

TEST(ExportNames, RememberedFolderAndExtractionName) {
    // The remembered folder keeps its closing slash, which later comparisons with the stored paths
    // depend on.
    EXPECT_EQ(ExportFolder_ToRemember(QStringLiteral("/tmp/out/song.pdf")), QStringLiteral("/tmp/out/"));
    // A folder longer than the options' field is not remembered at all.
    EXPECT_TRUE(ExportFolder_ToRemember(QStringLiteral("/") + QString(260, QLatin1Char('a')) +
                                        QStringLiteral("/x.pdf"))
                    .isEmpty());
    // The part index counts from 0 but the name counts from 1, so index 1 yields 第2声部, placed
    // between the base name and the suffix.
    EXPECT_EQ(ExtractParts_SaveAsName(QStringLiteral("/d/歌.vekabc"), QString(), 1),
              QStringLiteral("/d/歌_第2声部.vekabc"));
    // Without a file path the document's display name is used instead, and the file goes to the
    // userdoc folder.
    EXPECT_TRUE(ExtractParts_SaveAsName(QString(), QStringLiteral("新建文档.vekabc"), 0)
                    .endsWith(QStringLiteral("userdoc/新建文档_第1声部.vekabc")));
}

TEST_F(MainFormExport, PagesTwoToFourPrintToThreePdfPages) {
    Open(FourPages);
    ASSERT_EQ(Form->GetSimpleBuffer()->GetPagesCount(), 4);
    const QString Pdf = Dir.filePath(QStringLiteral("printed.pdf"));
    int32_t OfferedPages = 0;
    TVek4ExportPrompts P;
    // Stands in for the print dialog: it sends the job to a pdf file so that its pages can be
    // counted, and returning true confirms the dialog.
    P.AskPrint = [&](QPrinter &APrinter, int32_t APageCount, TVek4PrintChoice &AChoice) {
        OfferedPages = APageCount;
        APrinter.setOutputFormat(QPrinter::PdfFormat);
        APrinter.setOutputFileName(Pdf);
        AChoice = {prcPageNumbers, 2, 4};
        return true;
    };
    Form->Exports().SetPrompts(P);
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_Print")));
    // The dialog is offered the whole document's page count, 4, although only pages 2 to 4 are
    // printed and the file therefore holds 3.
    EXPECT_EQ(OfferedPages, 4);
    EXPECT_EQ(PdfPageCount(Pdf), 3);
    EXPECT_EQ(Hints.front(), ofhtPrint_Before);
    // The score view must accept repaints again once the job is over; left disabled, it would stay
    // frozen on screen.
    EXPECT_TRUE(Form->GetScorePanel()->updatesEnabled());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(MainFormExport, AFailedPrintJobSaysSoAndRestoresTheView) {
    Open(FourPages);
    TVek4ExportPrompts P;
    P.AskPrint = [&](QPrinter &APrinter, int32_t, TVek4PrintChoice &AChoice) {
        APrinter.setOutputFormat(QPrinter::PdfFormat);
        // The folders in this path do not exist, so the printer cannot create its file and the job
        // fails after the dialog was confirmed.
        APrinter.setOutputFileName(Dir.filePath(QStringLiteral("no/such/folder/printed.pdf")));
        AChoice = {prcAllPages, 1, 1};
        return true;
    };
    Form->Exports().SetPrompts(P);
    EXPECT_FALSE(Form->Exports().Operation_Print());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("无法完成打印作业。")});
    // The failure path has to switch repainting back on just as the successful one does.
    EXPECT_TRUE(Form->GetScorePanel()->updatesEnabled());
}

TEST_F(MainFormExport, AnEmptyDocumentIsNotExported) {
    Open(QStringLiteral(".Voice\r"));
    EXPECT_FALSE(Form->Exports().Operation_ExportToPdf());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("文档是空的.")});
    // The refusal comes before any file name is asked for.
    EXPECT_TRUE(SaveDialogs.empty());
}

TEST_F(MainFormExport, PdfAndDocxGoToTheChosenFileAndTheFolderIsRemembered) {
    Open(FourPages);
    // A folder other than the document's own, so the remembered folder cannot be mistaken for the
    // one the document was opened from.
    const QString Out = Dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(Out));
    SaveAnswer = QDir(Out).filePath(QStringLiteral("song.pdf"));
    Form->Exports().Operation_ExportToPdf();
    ASSERT_EQ(SaveDialogs.size(), 1u);
    EXPECT_EQ(SaveDialogs[0].FileName, QStringLiteral("song.pdf"));
    EXPECT_EQ(SaveDialogs[0].Filter, QStringLiteral("pdf文件(*.pdf)"));
    EXPECT_EQ(PdfPageCount(SaveAnswer), 4);
    EXPECT_EQ(References().FileLocationInfo.Path_Pdf, Out + QLatin1Char('/'));
    EXPECT_EQ(Hints.back(), ofhtExportToPdf_After);

    SaveAnswer = QDir(Out).filePath(QStringLiteral("song.docx"));
    Form->Exports().Operation_ExportToWordDoc();
    ASSERT_EQ(SaveDialogs.size(), 2u);
    // The folder chosen for the pdf is what the Word export proposes next, so the two exports
    // depend on their order here.
    EXPECT_EQ(SaveDialogs[1].Folder, Out + QLatin1Char('/'));
    EXPECT_EQ(SaveDialogs[1].FileName, QStringLiteral("song.docx"));
    EXPECT_TRUE(QFile::exists(SaveAnswer));
    EXPECT_EQ(Hints.back(), ofhtExportToWord_After);
}

TEST_F(MainFormExport, PicturesOfEveryPageAndYesOpensTheirFolder) {
    Open(FourPages);
    int32_t ProposedFormat = -1;
    QString InitFileName;
    TVek4ExportPrompts P;
    P.SelectFormatAndResForExportImage = [](TrecVek4ExportImageInfo &AInfo) {
        EXPECT_EQ(AInfo.Resolution.PageSize,
                  QSizeF(DocOptions().Param_Paper.Width, DocOptions().Param_Paper.Height));
        // The format chosen in this first prompt must reach the file name prompt below, which
        // records it in ProposedFormat.
        AInfo.FileFormat = eifJpg;
        AInfo.Resolution.ResType = 0;
        return true;
    };
    P.AskImageFileName = [&](const QString &AInitFileName, int32_t AFormat, bool &bTransparentPNG) {
        InitFileName = AInitFileName;
        ProposedFormat = AFormat;
        bTransparentPNG = false;
        return Dir.filePath(QStringLiteral("pic.jpg"));
    };
    // P leaves OpenFolder unset, and the check of OpenedFolders below relies on the one installed
    // by Open() staying in force.
    Form->Exports().SetPrompts(P);
    Form->Exports().Operation_ExportAllPagesToImageFile2();
    EXPECT_EQ(ProposedFormat, eifJpg);
    EXPECT_TRUE(InitFileName.endsWith(QStringLiteral("song"))) << InitFileName.toStdString();
    for (int p = 1; p <= 4; ++p) {
        // The chosen name pic.jpg is a pattern: the page number, counted from 1, goes before the
        // suffix, giving pic-1.jpg to pic-4.jpg.
        const QImage Image(Dir.filePath(QStringLiteral("pic-%1.jpg").arg(p)));
        // Paper width is in millimetres and the picture has 96 dots per inch: 96 * 210 / 25.4 is
        // 793.7, rounded to 794. A missing or unreadable file would load as a null image of width
        // 0, so this also proves that each page was written.
        EXPECT_EQ(Image.width(), qRound(96 * DocOptions().Param_Paper.Width / 25.4f)) << p;
    }
    EXPECT_EQ(Hints.back(), ofhtExportToImage_After);
    // The folder is opened because Open() set every hint to be answered Yes.
    EXPECT_EQ(OpenedFolders, QStringList{QDir(Dir.path()).absolutePath()});
    EXPECT_EQ(References().FileLocationInfo.Path_Image, QDir(Dir.path()).absolutePath() + QLatin1Char('/'));
}

TEST_F(MainFormExport, MidiNameCarriesTheCaretsSongInADocumentOfSeveralSongs) {
    Open(ThreeSongs);
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    ASSERT_EQ(M->SectionInfo_GetCount(), 3);
    // The second note of the second line (each line ends in its return symbol).
    Form->LocateCaret(7);
    // The first line holds symbols 0 to 5 (four notes, bar line, return), so symbol 7 is the
    // second note of line two, and its song has zero-based index 1. The file name shows it as 第2首.
    ASSERT_EQ(Form->GetSimpleBuffer()->GetSongOfCaret(), 1);
    SaveAnswer = Dir.filePath(QStringLiteral("song - 第2首.mid"));
    Form->Exports().Operation_ExportToMidi();
    ASSERT_EQ(SaveDialogs.size(), 1u);
    EXPECT_EQ(SaveDialogs[0].FileName, QStringLiteral("song - 第2首.mid"));
    EXPECT_EQ(SaveDialogs[0].DefaultSuffix, QStringLiteral("mid"));
    QFile Mid(SaveAnswer);
    ASSERT_TRUE(Mid.open(QIODevice::ReadOnly));
    // "MThd" is the tag that opens every standard MIDI file.
    EXPECT_TRUE(Mid.readAll().startsWith("MThd"));
    EXPECT_EQ(Hints.front(), ofhtExportToMidi_Before);
    EXPECT_EQ(Hints.back(), ofhtExportToMidi_After);
    // With a single song the name stays plain, without a song number.
    EXPECT_EQ(ExportMidi_ProposedName(QStringLiteral("song"), 1, 0), QStringLiteral("song"));
}

TEST_F(MainFormExport, ExtractingPartTwoKeepsItsLinesInOneUndoStep) {
    Open(ThreeParts);
    ASSERT_EQ(Form->GetSimpleBuffer()->GetPartsCountFormLineRange(TKtRange::Create(0, 3)), 3);
    TVek4ExportPrompts P;
    P.ExtractParts = [](TrecFormInfo_ExtractParts &AInfo) {
        EXPECT_EQ(AInfo.PartsCount, 3);
        // Zero-based, so 1 picks the second part, the line "5 6 7 1"; the message checked below
        // calls it 第2声部.
        AInfo.PartIndexToExtract = 1;
        return true;
    };
    Form->Exports().SetPrompts(P);
    const int32_t UndoBefore = UndoCount();
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_ExtractParts_Method2")));
    EXPECT_FALSE(Text().contains(QStringLiteral("1 2 3 4")));
    EXPECT_TRUE(Text().contains(QStringLiteral("5 6 7 1")));
    EXPECT_FALSE(Text().contains(QStringLiteral("3 3 3 3")));
    EXPECT_EQ(UndoCount(), UndoBefore + 1);
    EXPECT_EQ(Hints.back(), ofhtAfterExtractPart);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.first().contains(QStringLiteral("要提取的是第2声部")));
}

TEST_F(MainFormExport, ExtractingAPartLeavesNoBraceOrSolidLineOfTheSystem) {
    QString Braced = ThreeParts;
    Braced.replace(QStringLiteral("HuaKuoHao"), QStringLiteral("ZhiKuoHao"));
    // ThreeParts ends inside its .Attachments section, so the added Text line becomes one more
    // attachment there.
    Open(Braced +
         QStringLiteral("Text@1R(0.00,-1.60) = Default, {slv:20.0}, {}, [], $FF000000, True, False\r"));
    // Makes sure the changed brace style still joins the three lines into one system; otherwise
    // the extraction would be refused as a one-part score.
    ASSERT_EQ(Form->GetSimpleBuffer()->GetPartsCountFormLineRange(TKtRange::Create(0, 3)), 3);
    TVek4ExportPrompts P;
    P.ExtractParts = [](TrecFormInfo_ExtractParts &AInfo) {
        AInfo.PartIndexToExtract = 1;
        return true;
    };
    Form->Exports().SetPrompts(P);
    const int32_t UndoBefore = UndoCount();
    EXPECT_TRUE(Form->Exports().Operation_ExtractParts_Method2());
    EXPECT_FALSE(Text().contains(QStringLiteral("Brace@"))) << Text().toStdString();
    EXPECT_FALSE(Text().contains(QStringLiteral("{slv"))) << Text().toStdString();
    EXPECT_TRUE(Text().contains(QStringLiteral("5 6 7 1")));
    EXPECT_EQ(UndoCount(), UndoBefore + 1);
}

TEST_F(MainFormExport, ExtractionRefusesAOnePartScoreAndOtherModes) {
    Open(FourPages);
    const QString Before = Text();
    EXPECT_FALSE(Form->Exports().Operation_ExtractParts_Method2());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("必须是多声部谱才能提取分谱.")});
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->Exports().Operation_ExtractParts_Method2());
    // The score still has only one part, yet the last message is about the mode, which extend mode
    // alone brings on.
    EXPECT_EQ(Messages.back(), QStringLiteral("此操作要求必须在标准模式下进行."));
    EXPECT_EQ(Text(), Before);
}

TEST_F(MainFormExport, AConfirmedPageSetupBecomesTheDocumentsPaperInOneUndoStep) {
    Open(FourPages);
    TVek4ExportPrompts P;
    P.SetupPaper = [](TrecVek4DocOptionsParam_Paper &APaper) {
        EXPECT_EQ(APaper.Width, 210);
        // Swapping turns the 210 x 297 page into 297 x 210, which the checks below expect to find
        // in the document's options.
        std::swap(APaper.Width, APaper.Height);
        return true;
    };
    Form->Exports().SetPrompts(P);
    const int32_t UndoBefore = UndoCount();
    // The command reports false even though the paper changes, so its result does not tell whether
    // the setup was confirmed.
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_SetupPaper")));
    EXPECT_TRUE(Text().contains(QStringLiteral(".Options")));
    EXPECT_EQ(DocOptions().Param_Paper.Width, 297);
    EXPECT_EQ(DocOptions().Param_Paper.Height, 210);
    EXPECT_EQ(UndoCount(), UndoBefore + 1);
}

TEST_F(MainFormExport, ThePageSetupWindowChoosesTheLandscapePageAndCancelChangesNothing) {
    Open(FourPages);
    const QString Before = Text();
    // The script must be queued before the operation runs, because the modal window opens and
    // closes inside that call.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressCancel(); });
    EXPECT_FALSE(Form->Exports().Operation_SetupPaper());
    EXPECT_EQ(Text(), Before);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgPaperType")), 0);
        D.SetIndex(QStringLiteral("rdgOrientation"), 1);
        D.PressOK();
    });
    Form->Exports().Operation_SetupPaper();
    EXPECT_EQ(DocOptions().Param_Paper.Width, 297);
    EXPECT_EQ(DocOptions().Param_Paper.Height, 210);
    // No script left over means that both windows really opened; the checks inside a script would
    // otherwise be skipped unnoticed.
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormExport, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    Open(FourPages);
    QFile Blocker(Dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    // "blocked" is an ordinary file, so nothing can be created beneath it as if it were a folder.
    SaveAnswer = Dir.filePath(QStringLiteral("blocked/song.pdf"));
    Form->Exports().Operation_ExportToPdf();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("无法写入文件：\r\n") + SaveAnswer))
        << Messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(SaveAnswer));
    // The hint that follows a finished export must not appear after a failed one.
    EXPECT_NE(Hints.back(), ofhtExportToPdf_After);
}

TEST_F(MainFormExport, TheImageSaveDialogsTypeSetsTheSuffixAndTheSecondIsTransparent) {
    // Qt widgets need an application object, so this has to come before the dialog is created.
    ASSERT_TRUE(EnsureWidgetApplication());
    std::unique_ptr<QFileDialog> D(
        ExportImage_CreateSaveDialog(nullptr, Dir.filePath(QStringLiteral("song")), eifJpg));
    EXPECT_EQ(D->objectName(), QStringLiteral("ExportToImageFileDialog"));
    EXPECT_EQ(D->windowTitle(), QStringLiteral("输出到图像文件"));
    EXPECT_EQ(D->defaultSuffix(), QStringLiteral("jpg"));
    const QStringList Filters = ExportImage_FilterList();
    // The user choosing the fifth type.
    auto *Types = D->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    // The combo box belongs to Qt's own file dialog; a native dialog would have none to find.
    ASSERT_NE(Types, nullptr);
    // Qt sends textActivated only when a user picks an entry, so the signal is emitted by hand.
    // The format values serve as indexes into the filter list.
    emit Types->textActivated(Filters[eifBmp]);
    EXPECT_EQ(D->defaultSuffix(), QStringLiteral("bmp"));

    // Starts as true so that the check below proves the call really sets it to false for the plain
    // png type.
    bool bTransparent = true;
    D->selectNameFilter(Filters[eifPng]);
    D->selectFile(QStringLiteral("a.png"));
    EXPECT_TRUE(ExportImage_ChosenFile(*D, bTransparent).endsWith(QStringLiteral("a.png")));
    EXPECT_FALSE(bTransparent);
    D->selectNameFilter(Filters[eifTransparentPng]);
    ExportImage_ChosenFile(*D, bTransparent);
    EXPECT_TRUE(bTransparent);
}

TEST_F(MainFormExport, AnUnhealthyScoreAsksBeforeItIsExported) {
    // Rests with dashes in an overlong measure on a line left unjustified.
    Open(QStringLiteral(".Voice\r0- 0- 0- 0- 0- | $\r"));
    QString Summary;
    // False means that problems were found; Summary then holds the text that the export's question
    // must repeat.
    EXPECT_FALSE(Form->GetSimpleBuffer()->RulesCheck_Full(Summary));
    EXPECT_TRUE(Summary.startsWith(QStringLiteral("问题数量: 7; 疾病指数: ")));
    // This one hint is answered No while the others keep the Yes set by Open(), so the export
    // stops at the health question, before the file dialog.
    HintsAnsweredNo << ofhtCheckHealthWhenExport;
    EXPECT_FALSE(Form->Exports().Operation_ExportToPdf());
    ASSERT_EQ(Hints,
              (std::vector<TVek4OperationHintType>{ofhtExportToPdf_Before, ofhtCheckHealthWhenExport}));
    EXPECT_TRUE(HintTexts.back().contains(Summary)) << HintTexts.back().toStdString();
    EXPECT_TRUE(SaveDialogs.empty());
    // Going on anyway asks for the file.
    HintsAnsweredNo.clear();
    Form->Exports().Operation_ExportToPdf();
    EXPECT_EQ(SaveDialogs.size(), 1u);
}

TEST_F(MainFormExport, TheWordExportWarnsOfAnA3PageAndOfSymbolsOffThePaper) {
    // A memo far right of an A3 page.
    Open(QStringLiteral(".Options\rPaper = 297, 420, 20, 20, 30, 20\r.Voice\r1 2 3 4 |\r.Page\r"
                        "Memo@1,400,30 = 50, Memo1, AlignLeft, False, lost\r"));
    // The page is 297 wide and the memo sits at 400, so both warnings are due, the page size first
    // and the stray symbol second.
    Form->Exports().Operation_ExportToWordDoc();
    ASSERT_EQ(Messages.size(), 2) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("警告：本文档的页面大小是A3")));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("警告：发现有超出页面的符号！")));
    // Warnings only: the export still asks for its file.
    EXPECT_EQ(SaveDialogs.size(), 1u);
}
