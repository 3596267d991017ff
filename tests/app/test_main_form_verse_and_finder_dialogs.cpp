// The verse editor and the key-and-tempo finder opened through the offscreen main window's host: what a
// cancelled and a confirmed verse editor hand back, the syllable the editor opens on selected, the preview of
// a verse under its own notes, and the finder writing the key it found into the title.
//
// The document: "1 2 3 | 4 5 6 $" with the verse "春 眠 不 觉 晓" on its first five notes.

#include "MainFormForTests.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.UndoRedo.h"
#include "frmCalcKeyAndTempo.h"
#include "frmEditLyricVerse.h"

#include <QPlainTextEdit>
#include <QSlider>
#include <QTextCursor>

namespace {

// Lines end in \r alone. The voice has six notes and the verse five syllables, so the last note
// stays without one; the syllable counts below rely on this.
const char *const kDocument = "//  **************  VEK-ABC File Ver 1.0 (for Vekarn v5.80h)  **************\r"
                              ".Options\r.Fonts\r.Title\rTitle = Fixture\r.Voice\r1 2 3 | 4 5 6 $\r"
                              ".Words\rW1: 春 眠 不 觉 晓\r.Attachments\r.Page\r";

// Each test queues a script before it opens a dialog, because the call that opens the dialog
// returns only once the script has pressed OK or Cancel. The expectations inside a script
// therefore run in the middle of that call, while the dialog is still up.
class MainFormVerseAndFinder : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        const QString Path = Dir.filePath(QStringLiteral("verse.vekabc"));
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABC_Document_ToFileBytes(QString::fromUtf8(kDocument)));
        F.close();
        // The file has to be closed by now, so that its buffered bytes are on disk when the window
        // opens it.
        Start(Path);
    }
    void TearDown() override {
        // A script still queued means that an expected dialog never opened, which would otherwise
        // skip its checks unnoticed. Clearing the queue keeps a leftover script from driving a
        // dialog of the next test.
        EXPECT_EQ(HMI_PendingDialogScripts(), 0);
        HMI_ClearDialogScripts();
        MainFormTest::TearDown();
    }
    // Builds a fresh value on each call, so a test can edit one copy and compare it with an
    // untouched one.
    static TrecVek4FormInfo_EditLyricVerse SecondVerse() {
        TrecVek4FormInfo_EditLyricVerse I;
        I.Value.VertInfo.VerseNumber = 1;
        I.Value.ABCText_Lyrics = QStringLiteral("la li");
        return I;
    }
};

TEST_F(MainFormVerseAndFinder, TheVerseEditorHandsBackOnlyWhatWasConfirmed) {
    TrecVek4FormInfo_EditLyricVerse Info = SecondVerse();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral("春眠 不觉晓")));
        D.PressCancel();
    });
    // False reports the cancel. Info must still hold "la li" and its old prefix, although other
    // text was typed; the confirmed run below starts from that same Info.
    EXPECT_FALSE(Form->EditorHost().ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0)));
    EXPECT_EQ(Info.Value.ABCText_Lyrics, SecondVerse().Value.ABCText_Lyrics);
    EXPECT_EQ(Info.Value.ToABCText_VersePrefix(), SecondVerse().Value.ToABCText_VersePrefix());

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetText(QStringLiteral("memLyricsABCText"), QStringLiteral("春眠 不觉晓")));
        D.PressOK();
    });
    EXPECT_TRUE(Form->EditorHost().ShowDialog_EditLyricVerse(Info, TKtRange::Create(0, 0)));
    // The space typed between 眠 and 不 is gone from the text handed back.
    EXPECT_EQ(Info.Value.ABCText_Lyrics, QStringLiteral("春眠不觉晓"));
}

TEST_F(MainFormVerseAndFinder, DoubleClickedSyllableIsSelectedAndTheVerseIsPreviewedUnderItsNotes) {
    const TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    // Attachment index of the verse's third syllable: the start of verse 0's range plus 2, which
    // is 不.
    const int32_t Third = M->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex + 2;
    HMI_ScriptNextDialog([M](TVek4DialogDriver &D) {
        // Casting to a reference throws if another dialog opened, so the script can't go on with
        // the wrong form.
        auto &Editor = dynamic_cast<TVek4FormEditLyricVerse &>(D.Dialog());
        EXPECT_EQ(Editor.windowTitle(), QStringLiteral("修改歌词段落"));
        Editor.show();
        EXPECT_EQ(Editor.memLyricsABCText->textCursor().selectedText(), QStringLiteral("不"));
        // The preview's voice: five syllables, each on a note of its own.
        TrecVek4FormInfo_EditLyricVerse Info;
        Editor.GetInfoFromHMI(Info);
        TrecVek4SymbolAttachBranch Branch;
        ASSERT_TRUE(LyricVerse_BuildPreview(*M, Info.Value, Branch));
        const PVek4AttachBranchData Data = AttachBranchRec_BuildData(Branch);
        ASSERT_NE(Data, nullptr);
        // A set drops repeats: five syllables with five distinct note indexes prove that no two
        // share a note.
        QSet<int32_t> Notes;
        int32_t Syllables = 0;
        for (int32_t A = 0; A < Data->Attach_GetCount(); ++A) {
            if (!Data->Attach_IsLyric(A)) continue;
            ++Syllables;
            Notes.insert(Data->Attach_GetBasicIndex(A));
            EXPECT_EQ(Data->Basic_GetSymbolType(Data->Attach_GetBasicIndex(A)), sbstNote);
        }
        EXPECT_EQ(Syllables, 5);
        EXPECT_EQ(Notes.size(), 5);
        EXPECT_FALSE(Editor.LastPreviewFailed());
        D.PressCancel();
    });
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("DoEditLyricVerse"), CommandArgs_I(Third)));
}

TEST_F(MainFormVerseAndFinder, TheFinderWritesTheKeyItFoundIntoTheTitle) {
    const int32_t Steps = Form->GetUndoRedoBuffer()->Count();
    HMI_ScriptNextDialog([this](TVek4DialogDriver &D) {
        auto &Finder = dynamic_cast<TVek4FormCalcKeyAndTempo &>(D.Dialog());
        EXPECT_EQ(Finder.windowTitle(), QStringLiteral("测调和测速"));
        EXPECT_TRUE(D.Enabled(QStringLiteral("btnInsertKey")));
        Finder.trkTranspose->setValue(-3);
        EXPECT_TRUE(D.Click(QStringLiteral("btnInsertKey")));
        // Already written while the dialog is open, before OK. The key wraps within the octave: -3
        // + 12 = 9.
        EXPECT_EQ(Form->GetSimpleBuffer()->GetABCBuffer().Section_Title.Buffer.GetFirstKey(), 9);
        // Without a tempo tapped "设置速度" changes nothing.
        EXPECT_TRUE(D.Click(QStringLiteral("btnInsertTempo")));
        D.PressOK();
    });
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("Operation_CalcKeyAndTempo")));
    // Two buttons were clicked but only one undo step was added: the key's. The tempo button and
    // OK add none.
    EXPECT_EQ(Form->GetUndoRedoBuffer()->Count(), Steps + 1);
}

} // namespace
