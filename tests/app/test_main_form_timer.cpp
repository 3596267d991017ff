// The general timer of the main window, ticked by the test: backup copies every 199 ticks of the
// counter (none while a song plays, none for an unchanged text, none that repeats the newest copy of
// its document, a failed one tried again), the usage statistics every 60 ticks, the warning after 300 s
// without saving while the window is active, copies after a load and a save, names for documents without a
// file, and the debug lines of the crash report.
//
// The document is a copy of the fixture's one-line song; backup copies are named after it.

#include "MainFormForTests.h"

#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

class MainFormTimer : public MainFormTest {
protected:
    // The backup copies by display name ('song.01'), in name order.
    static QStringList Backups() {
        QStringList names;
        for (const QString &F : AutoSave_GetFileList())
            names << AutoSave_GetDisplayName(F);
        names.sort();
        return names;
    }
    QString BackupPath(const QString &AName) const {
        return Dir.filePath(QStringLiteral("autosave/") + AName + AutoSaveFileExt);
    }
    // ACount ticks, each after ABeforeTick(its number); the timer counts at which a new copy appeared.
    std::vector<int32_t> Tick(int32_t ACount, const std::function<void(int32_t)> &ABeforeTick = {}) {
        std::vector<int32_t> at;
        for (int32_t i = 0; i < ACount; ++i) {
            if (ABeforeTick) ABeforeTick(Form->GetTimerCount() + 1);
            const qsizetype before = AutoSave_GetFileList().size();
            Form->tmrGeneralTimer();
            Form->WaitForBackgroundTasks();
            if (AutoSave_GetFileList().size() != before) at.push_back(Form->GetTimerCount());
        }
        return at;
    }
    // Every copy a minute older: the next copy is the newest, however coarse the file times are.
    void AgeCopies() const {
        for (const QString &F : AutoSave_GetFileList()) {
            QFile f(F);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                f.setFileTime(QFileInfo(F).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
        }
    }
    QString StartOnSong() {
        const QString path = CopyFixture(QStringLiteral("four_notes.vekabc"), QStringLiteral("song.vekabc"));
        Start(path);
        return path;
    }
};

} // namespace

TEST_F(MainFormTimer, BackupsFollowTheCounterAndWaitWhileASongPlays) {
    StartOnSong();
    // The load wrote the first copy of the run and set the counter back to 1.
    EXPECT_EQ(Backups(), QStringList({"song.01"}));
    EXPECT_EQ(Form->GetTimerCount_ForAutoSave(), 1);
    const int32_t minutes = UsageInfo().RunMinutes;

    bool bPlaying = false;
    Form->SetMelodyIsPlayingSource([&] { return bPlaying; });
    // Ticks 1..198: a changed text; 199..396: unchanged; from 400 on changed, and a song plays from 400 to
    // 800. The counter reaches 199 at tick 198 (copy) and 396 (same text: none, the counter restarts);
    // while the song plays it runs past 199 and 398 without a copy and gives one at 597 (tick 992).
    const std::vector<int32_t> at = Tick(1000, [&](int32_t ATick) {
        if (ATick == 1) AppendLine(QStringLiteral("// first change"));
        if (ATick == 400) AppendLine(QStringLiteral("// second change"));
        bPlaying = ATick >= 400 && ATick <= 800;
    });
    EXPECT_EQ(at, std::vector<int32_t>({198, 992}));
    EXPECT_EQ(Backups(), QStringList({"song.01", "song.02", "song.03"}));
    EXPECT_EQ(ReadBytes(BackupPath(QStringLiteral("song.03"))), DocumentBytes());

    // A minute of running time at every multiple of 60 ticks with no song playing: 60..360 and 840..960.
    EXPECT_EQ(UsageInfo().RunMinutes, minutes + 9);
    TrecVek4UsageInfo saved;
    ASSERT_TRUE(saved.FromFileBytes(ReadBytes(UsageInfo_GetFileName())));
    EXPECT_EQ(saved.RunMinutes, minutes + 9);
}

TEST_F(MainFormTimer, AFailedCopyIsTriedAgainSilently) {
    StartOnSong();
    AppendLine(QStringLiteral("// unsaved"));
    const QString text = Form->GetABCSynRichEdit()->GetLinesText();
    // The next copy's name is taken by a folder: writing it fails.
    ASSERT_TRUE(QDir().mkpath(BackupPath(QStringLiteral("song.02"))));
    EXPECT_TRUE(Tick(2 * 198).empty());
    EXPECT_EQ(Form->GetTimerCount_ForAutoSave(), 1);
    // A backup folder that is a file: no copy either.
    ASSERT_TRUE(QDir(Dir.filePath(QStringLiteral("autosave"))).removeRecursively());
    {
        QFile blocker(Dir.filePath(QStringLiteral("autosave")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(Tick(198).empty());
    // No message, and the document as it was.
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText(), text);
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());

    // Once the folder can be made, the same text is copied at the next time: its digest was never kept.
    ASSERT_TRUE(QFile::remove(Dir.filePath(QStringLiteral("autosave"))));
    EXPECT_EQ(Tick(198), std::vector<int32_t>({4 * 198}));
    EXPECT_EQ(Backups(), QStringList({"song.01"}));
    EXPECT_EQ(ReadBytes(BackupPath(QStringLiteral("song.01"))), DocumentBytes());
}

TEST_F(MainFormTimer, CopiesAfterLoadAndSaveButNoneThatRepeatsTheNewestCopyOfItsDocument) {
    const QString path = StartOnSong();
    const QByteArray original = ReadBytes(path);
    AgeCopies();
    Form.reset();
    // An orderly end: no abnormal-exit report at the next start.
    LogFile_Delete();
    // A new run on the unchanged document: its newest copy holds these bytes already.
    Start(path);
    EXPECT_EQ(Backups(), QStringList({"song.01"}));

    AppendLine(QStringLiteral("// saved"));
    ASSERT_TRUE(Form->Operation_SaveFile());
    EXPECT_EQ(Backups(), QStringList({"song.01", "song.02"}));
    EXPECT_EQ(ReadBytes(BackupPath(QStringLiteral("song.02"))), ReadBytes(path));
    AgeCopies();
    // Saving an unchanged text again makes no copy.
    ASSERT_TRUE(Form->Operation_SaveFile());
    EXPECT_EQ(Backups().size(), 2);

    // Opening the unchanged document again after another one adds nothing.
    const auto writeDoc = [this](const QString &ARelative, const QByteArray &ABytes) {
        const QString name = Dir.filePath(ARelative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        EXPECT_TRUE(File_SaveAllBytes(name, ABytes));
        return name;
    };
    const QString other =
        writeDoc(QStringLiteral("other.vekabc"),
                 ABC_Document_ToFileBytes(ABC_Document_DecodeBytes(original) + QStringLiteral("\r// other")));
    ASSERT_TRUE(Form->Operation_OpenFile(other));
    AgeCopies();
    ASSERT_TRUE(Form->Operation_OpenFile(path));
    EXPECT_EQ(Backups(), QStringList({"other.01", "song.01", "song.02"}));

    // Copies belong to a document by name in any letter case, and only the newest one counts: "SONG"
    // as at first is copied, although song.01 holds its bytes; "song" elsewhere with the same bytes is
    // not.
    ASSERT_TRUE(Form->Operation_OpenFile(writeDoc(QStringLiteral("a/SONG.vekabc"), original)));
    EXPECT_EQ(Backups(), QStringList({"SONG.03", "other.01", "song.01", "song.02"}));
    EXPECT_EQ(ReadBytes(BackupPath(QStringLiteral("SONG.03"))), original);
    AgeCopies();
    ASSERT_TRUE(Form->Operation_OpenFile(other));
    ASSERT_TRUE(Form->Operation_OpenFile(writeDoc(QStringLiteral("b/song.vekabc"), original)));
    EXPECT_EQ(Backups().size(), 4);
}

// The timer asks the open document's page model whether its song plays: the program's player, started
// here as the play window starts it.
TEST_F(MainFormTimer, BackupsAndUsageWaitWhileTheDocumentsSongPlays) {
    const TRecordingPreviewPlayer player;
    StartOnSong();
    AppendLine(QStringLiteral("// changed"));
    const int32_t minutes = UsageInfo().RunMinutes;
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    TrecVek5MakeBufferOptions options = MakeBufferOptions_Current();
    options.bWithMetronome = false;
    ASSERT_TRUE(M->Melody_MakeBuffer_FromSongOfCaret(options));
    ASSERT_TRUE(M->Melody_SetPlayOn(true, 1));
    // The counter, 1 after the load, passes 199 and 398 while the song plays: no copy, no minute.
    EXPECT_TRUE(Tick(2 * 199).empty());
    EXPECT_EQ(UsageInfo().RunMinutes, minutes);
    ASSERT_TRUE(M->Melody_SetPlayOn(false, 1));
    // Once it has stopped: the copy at the counter's next multiple (597, tick 596), minutes at 420..540.
    EXPECT_EQ(Tick(199), std::vector<int32_t>({596}));
    EXPECT_EQ(UsageInfo().RunMinutes, minutes + 3);
}

TEST_F(MainFormTimer, OnlyWellNamedCopiesCountAndArePruned) {
    // 30 older copies of another document, and files that only look like copies.
    const QDateTime t0 = QDateTime::currentDateTime().addDays(-1);
    ASSERT_TRUE(QDir().mkpath(Dir.filePath(QStringLiteral("autosave"))));
    const QStringList misnamed = {
        QStringLiteral("autosave/notes.txt"), QStringLiteral("autosave/song.7.~vekabc"),
        QStringLiteral("autosave/song.100.~vekabc"), QStringLiteral("autosave/.~vekabc")};
    QStringList files = misnamed;
    for (int32_t i = 1; i <= 30; ++i)
        files << QStringLiteral("autosave/other.%1.~vekabc").arg(i, 2, 10, QChar(u'0'));
    for (int32_t i = 0; i < files.size(); ++i) {
        QFile f(Dir.filePath(files[i]));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(t0.addSecs(i), QFileDevice::FileModificationTime));
    }
    StartOnSong();
    // The copy after the load is the first of "song"; the oldest real copy made room for it.
    const QStringList names = Backups();
    EXPECT_TRUE(names.contains(QStringLiteral("song.01")));
    EXPECT_FALSE(names.contains(QStringLiteral("other.01")));
    EXPECT_TRUE(names.contains(QStringLiteral("other.02")));
    for (const QString &F : misnamed)
        EXPECT_TRUE(QFileInfo::exists(Dir.filePath(F))) << F.toStdString();
}

TEST_F(MainFormTimer, LongTimeNoSaveWarnsOnceWhileActiveAndYesSaves) {
    const QString path = StartOnSong();
    int64_t now = 1000;
    Form->GetABCSynRichEdit()->SetTickSource([&] { return now; });
    AppendLine(QStringLiteral("// unsaved"));
    // 300 s are not more than 300 s; 301 s are, but the window is not the active one.
    now += 300 * 1000;
    Tick(1);
    now += 1000;
    Tick(1);
    EXPECT_TRUE(Hints.empty());

    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    HintAnswer = false;
    Tick(1);
    EXPECT_EQ(Hints, std::vector<TVek4OperationHintType>({ofhtLongTimeNoSave}));
    EXPECT_TRUE(Form->GetABCSynRichEdit()->GetModified());
    // Not again for this stretch of changes.
    now += 600 * 1000;
    Tick(1);
    EXPECT_EQ(Hints.size(), 1u);

    // Saved, changed anew, and 301 s later: Yes saves.
    ASSERT_TRUE(Form->Operation_SaveFile());
    AppendLine(QStringLiteral("// changed again"));
    now += 301 * 1000;
    HintAnswer = true;
    Tick(1);
    EXPECT_EQ(Hints.size(), 2u);
    EXPECT_FALSE(Form->GetABCSynRichEdit()->GetModified());
    EXPECT_EQ(ReadBytes(path), DocumentBytes());
}

TEST(MainFormBackupNames, AutoGetFileName) {
    struct TCase {
        QString FileNameOpened, Title, ExtName, Expected;
    };
    const TCase cases[] = {
        {"/home/u/Song.vekabc", "T", ".vekabc", "/home/u/Song.vekabc"},
        {"/home/u/My.Song.VEKABC", "", ".pdf", "/home/u/My.Song.pdf"},
        {"/home/u.v/Song", "", ".mid", "/home/u.v/Song.mid"}, // a dot in a folder is no extension
        {"", "小白菜", ".vekabc", "小白菜.vekabc"},
        {"", "", ".vekabc", "新建文档.vekabc"},
    };
    for (const TCase &C : cases)
        EXPECT_EQ(AutoGetFileName_From(C.FileNameOpened, C.Title, C.ExtName), C.Expected)
            << C.FileNameOpened.toStdString();
}

TEST_F(MainFormTimer, ANewDocumentIsCopiedUnderItsTitle) {
    Start(QString());
    AppendLine(QStringLiteral("// typed"));
    Form->AutoSave();
    // The empty document's title is empty: "新建文档".
    EXPECT_EQ(Form->AutoGetFileName(QStringLiteral(".vekabc")), QStringLiteral("新建文档.vekabc"));
    EXPECT_TRUE(Backups().contains(QStringLiteral("新建文档.01")));
}

TEST_F(MainFormTimer, DebugLinesWithAndWithoutAPageModel) {
    Form = std::make_unique<TFormVek4Main>(Prompts());
    // Before the first activation there is no page model.
    QStringList lines = Form->GetDebugInfoText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  -?\\d+$"))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("DebugInfo = ") + DebugInfo_ToText());
    EXPECT_EQ(lines[3], QStringLiteral("FileName = "));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^RunningTime = \\d+\\.\\ds$")).match(lines[4]).hasMatch())
        << lines[4].toStdString();
    EXPECT_EQ(lines[5], QStringLiteral("StandardMode"));
    EXPECT_EQ(lines[6], QStringLiteral("Selection = nil"));
    EXPECT_EQ(lines[7], QStringLiteral("Highlight = nil"));

    Form.reset();
    const QString path = StartOnSong();
    TrecVek4Selection S;
    S.Initialize(TrecVek4CaretPos_Index::Create(1, true), TrecVek4CaretPos_Index::Create(3, false));
    Form->SetSelection(S);
    lines = Form->GetDebugInfoText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[3], QStringLiteral("FileName = ") + path);
    EXPECT_EQ(lines[6], QStringLiteral("Selection = 1,1,3,0"));
    EXPECT_EQ(lines[7], QStringLiteral("Highlight = -1,-1,-1"));
    Form->Operation_SetEditMode(emExtend);
    TrecVek4Highlight H;
    H.InitializeToBasic(3);
    Form->SetHighlight(H);
    lines = Form->GetDebugInfoText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[5], QStringLiteral("ExtendMode"));
    EXPECT_EQ(lines[7], QStringLiteral("Highlight = 3,-1,-1"));

    const std::pair<TVek4EditMode, const char *> modes[] = {{emStandard, "StandardMode"},
                                                            {emExtend, "ExtendMode"},
                                                            {emPage, "PageMode"},
                                                            {emLayout, "LayoutMode"},
                                                            {TVek4EditMode(9), "UnknownMode"}};
    for (const auto &[mode, name] : modes)
        EXPECT_EQ(EditMode_DebugName(mode), QString::fromLatin1(name));
}
