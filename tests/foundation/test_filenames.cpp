// Document names, the demo table and the backup copies: naming, numbering across 99, listing newest
// first, pruning to the newest copies of all documents, restoring without silent overwrites, and saving
// that never leaves half a file.

#include "BaseFolderForTests.h"
#include "common/FileSizeLimit.h"
#include "Vek4.Basic.FileNames.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Backup times are counted in minutes from this fixed moment, so sorting and pruning depend on the
// numbers given to Copy and not on the clock or the speed of the test run.
const QDateTime T0 = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0));

// Fixture for tests that start with an existing "autosave" folder. Tests that need the folder to
// be absent at first use TempBaseFolderTest directly.
class AutoSaveTest : public TempBaseFolderTest {
protected:
    void SetUp() override {
        // The override replaces the base version, so the base must be called by hand, and before a
        // folder is made below its base folder.
        TempBaseFolderTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // the backup folder.
        ASSERT_TRUE(AutoSave_ForceFolder());
    }
    // A backup copy named AName ('Song.07') written AMinutes after T0.
    static void Copy(const QString &AName, int AMinutes) {
        // The content is the copy's own name, which lets the restore tests tell a restored copy
        // from the document it replaced. addSecs takes seconds, hence the factor 60.
        WriteFile(QStringLiteral("autosave/") + AName + AutoSaveFileExt, AName.toUtf8(),
                  T0.addSecs(AMinutes * 60));
    }
    // Gives the short form of the next backup name, such as "Song.01" for "Song.vekabc". The
    // document itself need not exist; what counts is which copies are already in the backup
    // folder.
    static QString Next(const QString &ADocName) {
        return AutoSave_GetDisplayName(AutoSave_GetNextFileName(Path(QStringLiteral("userdoc/")) + ADocName));
    }
    static QStringList SortedDisplayNames() {
        QStringList Names;
        // Keeps the order of the list, so callers can compare positions: first is the newest, last
        // the oldest.
        for (const QString &F : AutoSave_GetSortedFileList())
            Names.append(AutoSave_GetDisplayName(F));
        return Names;
    }
};

} // namespace

TEST(FileNames, DocumentNamesIgnoreCaseAndExcludeBackups) {
    EXPECT_TRUE(IsDocFileName(QStringLiteral("/x/Song.VEKABC")));
    // A number before the extension is an ordinary part of a document name. Restored copies rely
    // on this, since "Song.07.~vekabc" comes back as "Song.07.vekabc".
    EXPECT_TRUE(IsDocFileName(QStringLiteral("Song.07.vekabc")));
    EXPECT_FALSE(IsDocFileName(QStringLiteral("Song.07.~vekabc")));
    EXPECT_FALSE(IsDocFileName(QStringLiteral("Song.vekabc.txt")));
}

TEST(FileNames, ParseBackupNames) {
    struct TCase {
        const char *FileName;
        bool bOk;
        const char *Name;
        int Number;
    };
    // A valid name has a non-empty document part, exactly two digits from 01 to 99 and the backup
    // extension in either case. The number is the last dotted part, so "My.Song.01" splits into
    // "My.Song" and 1.
    const TCase Cases[] = {
        {"/base/autosave/Song.07.~vekabc", true, "Song", 7},
        {"Song.99.~VEKABC", true, "Song", 99},
        {"My.Song.01.~vekabc", true, "My.Song", 1},
        {"Song.7.~vekabc", false, "", 0},
        {"Song.100.~vekabc", false, "", 0},
        {"Song.00.~vekabc", false, "", 0},
        {".07.~vekabc", false, "", 0},
        {"Song.ab.~vekabc", false, "", 0},
        {"Song.07.vekabc", false, "", 0},
        {"Song.~vekabc", false, "", 0},
    };
    for (const TCase &C : Cases) {
        // Both outputs start with values that no valid row expects, so a successful parse must set
        // them. For rejected names just the return value is checked, and the last two columns of
        // those rows are unused.
        QString Name = QStringLiteral("junk");
        int32_t Number = -5;
        EXPECT_EQ(AutoSave_ParseFileName(QString::fromUtf8(C.FileName), Name, Number), C.bOk) << C.FileName;
        if (C.bOk) {
            EXPECT_EQ(Name, QString::fromUtf8(C.Name)) << C.FileName;
            EXPECT_EQ(Number, C.Number) << C.FileName;
        }
    }
}

TEST(FileNames, DemoTableShape) {
    // Fatal, because the checks below rely on the table having its full length.
    ASSERT_EQ(DemoTable().size(), DemoTable_Count);
    QList<int> Separators;
    for (int i = 0; i < DemoTable().size(); ++i)
        if (DemoTable()[i] == DemoTable_Separator) Separators.append(i);
    EXPECT_EQ(Separators, QList<int>({2, 8, 16, 21, 23}));

    // A menu index counts separators and a file index does not. Menu index 3 has one separator
    // before it, at 2, and becomes file 2; menu index 26 has five before it and becomes 21.
    EXPECT_EQ(DemoFile_IndexFromMenuIndex(0), 0);
    EXPECT_EQ(DemoFile_IndexFromMenuIndex(3), 2);
    EXPECT_EQ(DemoFile_IndexFromMenuIndex(26), 21);
    // A separator and a position past the end both give -1.
    EXPECT_EQ(DemoFile_IndexFromMenuIndex(2), -1);
    EXPECT_EQ(DemoFile_IndexFromMenuIndex(27), -1);
    // Going from file index to table position and back must return the same index for 0 to 21, so
    // the two functions have to change together.
    for (int Index = 0; Index < 22; ++Index)
        EXPECT_EQ(DemoFile_IndexFromMenuIndex(DemoFile_TablePosFromIndex(Index)), Index);
    EXPECT_EQ(DemoFile_TablePosFromIndex(22), -1);
    EXPECT_TRUE(DemoFile_GetFileName(22).isEmpty());
}

TEST_F(TempBaseFolderTest, DemoFilesAndFolders) {
    EXPECT_EQ(UserDoc_GetFolder(), BaseFolder() + QStringLiteral("userdoc/"));
    EXPECT_EQ(AutoSave_GetFolder(), BaseFolder() + QStringLiteral("autosave/"));
    const QString First = DemoFile_GetFileName(0);
    EXPECT_EQ(First, Demo_GetFolder() + DemoTable()[0] + DocFileExt);
    // The whole path is upper-cased here, folder included, so the comparison must ignore case
    // throughout.
    EXPECT_TRUE(DemoFile_Exists(First.toUpper()));
    EXPECT_FALSE(DemoFile_Exists(QString()));
    EXPECT_FALSE(DemoFile_Exists(Demo_GetFolder() + QStringLiteral("---.vekabc")));
    // The text "--" is found at position 2, the first separator, yet the next check wants no file
    // name for it: a table position alone does not make a demo file.
    EXPECT_EQ(DemoFile_FindTablePos(QStringLiteral("--")), 2);
    EXPECT_TRUE(DemoFile_GetFileNameFromText(QStringLiteral("--")).isEmpty());
    // Table position 4 lies behind the separator at 2, so it is file 3.
    EXPECT_EQ(DemoFile_GetFileNameFromText(DemoTable()[4]), DemoFile_GetFileName(3));
    EXPECT_EQ(DemoFile_FindTablePos(QString()), -1);
}

// Runs on the base fixture because AutoSaveTest would already have made the folder. Listing a
// missing folder gives an empty list, and the folder appears once it is forced.
TEST_F(TempBaseFolderTest, BackupFolderIsCreatedOnDemand) {
    EXPECT_FALSE(AutoSave_FolderExists());
    EXPECT_TRUE(AutoSave_GetFileList().isEmpty());
    EXPECT_TRUE(AutoSave_ForceFolder());
    EXPECT_TRUE(AutoSave_FolderExists());
}

TEST_F(AutoSaveTest, NextNameCountsUpFromTheLargestNumber) {
    EXPECT_EQ(Next(QStringLiteral("Song.vekabc")), QStringLiteral("Song.01"));
    Copy(QStringLiteral("Song.03"), 1);
    Copy(QStringLiteral("song.05"), 2); // names ignore case and share one numbering
    Copy(QStringLiteral("Other.40"), 3);
    // The largest number among the "Song" copies is 5, in whatever case, so 06 follows; "Other.40"
    // belongs to another document and has no say.
    EXPECT_EQ(Next(QStringLiteral("Song.vekabc")), QStringLiteral("Song.06"));
    // A file without the document extension gets no backup name at all.
    EXPECT_TRUE(AutoSave_GetNextFileName(QStringLiteral("Song.txt")).isEmpty());
}

TEST_F(AutoSaveTest, NumbersWrapAfter99AndKeepRotating) {
    Copy(QStringLiteral("Song.05"), 1);
    Copy(QStringLiteral("Song.99"), 2);
    // After 99 there is no valid two-digit number left to count up to, so numbering starts again
    // at the free 01.
    EXPECT_EQ(Next(QStringLiteral("Song.vekabc")), QStringLiteral("Song.01"));

    // Once wrapped, the numbering goes on after the newest copy and skips numbers still in use.
    Copy(QStringLiteral("Song.01"), 3);
    Copy(QStringLiteral("Song.02"), 4);
    Copy(QStringLiteral("Song.03"), 5);
    Copy(QStringLiteral("Song.04"), 6);
    // The newest copy is 04, although 99 is still the largest number. 05 is taken by the oldest
    // copy, so the search moves on to 06.
    EXPECT_EQ(Next(QStringLiteral("Song.vekabc")), QStringLiteral("Song.06"));
}

TEST_F(AutoSaveTest, ThirtyCopiesKeepRotatingPast99) {
    // Backups of one document in the order the main window makes them, each followed by pruning.
    int Minute = 0;
    // Pruning after every copy frees the low numbers in time: when copy 99 is written, 70 to 99
    // remain, so 01 is free for copy 100.
    for (int i = 0; i < 130; ++i) {
        const QString Name = Next(QStringLiteral("Song.vekabc"));
        // Each copy gets its own minute, because after the wrap the age and not the number tells
        // which copy is newest.
        Copy(Name, ++Minute);
        AutoSave_DeleteOld(30);
    }
    const QStringList Names = SortedDisplayNames();
    // Fatal, since first() and last() must not be called on an empty list.
    ASSERT_EQ(Names.size(), 30);
    // 130 copies: numbers 1..99, then 1..31 again; the newest 30 are 02..31.
    EXPECT_EQ(Names.first(), QStringLiteral("Song.31"));
    EXPECT_EQ(Names.last(), QStringLiteral("Song.02"));
}

TEST_F(AutoSaveTest, SortedNewestFirstAndPrunedAcrossDocuments) {
    // 31 copies of different documents; the oldest belongs to "B".
    for (int i = 0; i < 31; ++i)
        Copy(QStringLiteral("%1.%2")
                 .arg(i % 2 ? QStringLiteral("A") : QStringLiteral("B"))
                 .arg(i / 2 + 1, 2, 10, QChar(u'0')),
             i);
    // A subfolder and a file with another extension must stay out of the list, which is why 31
    // names are expected below.
    MakeFolder(QStringLiteral("autosave/old"));
    WriteFile(QStringLiteral("autosave/notes.txt"), "x", T0);

    QStringList Names = SortedDisplayNames();
    ASSERT_EQ(Names.size(), 31);
    // i = 30 is even, so it belongs to "B" with number 30 / 2 + 1 = 16. i = 0 gives "B.01", the
    // oldest.
    EXPECT_EQ(Names.first(), QStringLiteral("B.16"));
    EXPECT_EQ(Names.last(), QStringLiteral("B.01"));

    // Older than every copy and ending like one, but not named as one: it neither counts nor goes.
    WriteFile(QStringLiteral("autosave/B.1.~vekabc"), "x", T0.addSecs(-60));
    AutoSave_DeleteOld(30);
    Names = SortedDisplayNames();
    // Pruning leaves 30 of the 31 proper copies, and "B.1" makes 31 again, because the listing
    // goes by the extension while pruning also needs a valid number.
    EXPECT_EQ(Names.size(), 31);
    EXPECT_FALSE(Names.contains(QStringLiteral("B.01")));
    EXPECT_EQ(Names.last(), QStringLiteral("B.1"));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("autosave/notes.txt"))));
}

// The copies are written in the order C, A, B, so neither creation order nor its reverse gives the
// expected list. "D.01" comes first because time outranks the name.
TEST_F(AutoSaveTest, EqualTimesSortByName) {
    Copy(QStringLiteral("C.01"), 5);
    Copy(QStringLiteral("A.01"), 5);
    Copy(QStringLiteral("B.01"), 5);
    Copy(QStringLiteral("D.01"), 9);
    EXPECT_EQ(SortedDisplayNames(), QStringList({"D.01", "A.01", "B.01", "C.01"}));
}

TEST_F(AutoSaveTest, RestoreIntoUserDocOrBaseFolder) {
    Copy(QStringLiteral("Song.07"), 1);
    const QString Backup = Path(QStringLiteral("autosave/Song.07.~vekabc"));
    QString NewFileName;

    // Without the "userdoc" folder the copy goes beside the program.
    EXPECT_TRUE(AutoSave_Restore(Backup, NewFileName, nullptr));
    // The restored document keeps the backup number and changes just the extension, so it does not
    // land on "Song.vekabc".
    EXPECT_EQ(NewFileName, Path(QStringLiteral("Song.07.vekabc")));
    EXPECT_EQ(ReadFile(NewFileName), QByteArray("Song.07"));

    MakeFolder(QStringLiteral("userdoc"));
    // The first restored file lies in the base folder and is not in the way here, so no callback
    // is needed to confirm anything.
    EXPECT_TRUE(AutoSave_Restore(Backup, NewFileName, nullptr));
    EXPECT_EQ(NewFileName, Path(QStringLiteral("userdoc/Song.07.vekabc")));

    EXPECT_FALSE(AutoSave_Restore(Path(QStringLiteral("autosave/Missing.01.~vekabc")), NewFileName, nullptr));
    // The variable still held the previous path, so a missing backup must clear it actively.
    EXPECT_TRUE(NewFileName.isEmpty());
}

TEST_F(AutoSaveTest, RestoreAsksBeforeReplacingADocument) {
    MakeFolder(QStringLiteral("userdoc"));
    Copy(QStringLiteral("Song.07"), 1);
    // The content "mine" differs from the backup's "Song.07", so reading the file shows which one
    // survived.
    WriteFile(QStringLiteral("userdoc/Song.07.vekabc"), "mine");
    const QString Backup = Path(QStringLiteral("autosave/Song.07.~vekabc"));
    QString NewFileName;
    QString Asked;

    // No one to ask, or the user says no: the document stays as it is.
    EXPECT_FALSE(AutoSave_Restore(Backup, NewFileName, nullptr));
    // The callback receives the full path of the document at risk, and false cancels the restore.
    EXPECT_FALSE(AutoSave_Restore(Backup, NewFileName, [&](const QString &F) {
        Asked = F;
        return false;
    }));
    EXPECT_EQ(Asked, Path(QStringLiteral("userdoc/Song.07.vekabc")));
    EXPECT_EQ(ReadFile(Asked), QByteArray("mine"));

    EXPECT_TRUE(AutoSave_Restore(Backup, NewFileName, [](const QString &) { return true; }));
    EXPECT_EQ(ReadFile(NewFileName), QByteArray("Song.07"));
}

TEST_F(AutoSaveTest, RestoreReportsAFailedCopy) {
    Copy(QStringLiteral("Song.07"), 1);
    // A folder in the way of the new document cannot be replaced by a file.
    MakeFolder(QStringLiteral("userdoc/Song.07.vekabc"));
    QString NewFileName;
    // The callback agrees to the replacement, so the failure comes from the copying itself. The
    // target name is still reported afterwards, unlike with a missing backup, where it is emptied.
    EXPECT_FALSE(AutoSave_Restore(Path(QStringLiteral("autosave/Song.07.~vekabc")), NewFileName,
                                  [](const QString &) { return true; }));
    EXPECT_TRUE(QFileInfo(NewFileName).isDir());
}

TEST_F(TempBaseFolderTest, SaveAllBytesReplacesWholeFiles) {
    const QString F = Path(QStringLiteral("a.bin"));
    EXPECT_TRUE(File_SaveAllBytes(F, "first version"));
    EXPECT_TRUE(File_SaveAllBytes(F, "2nd"));
    // The second content is shorter than the first, so leftover bytes of the old file would show
    // up here.
    EXPECT_EQ(ReadFile(F), QByteArray("2nd"));
    // Saving does not create a missing folder; it reports failure.
    EXPECT_FALSE(File_SaveAllBytes(Path(QStringLiteral("missing/a.bin")), "x"));
}

// A disk that fills while the new file is written: the save fails and the old file stays whole.
TEST_F(TempBaseFolderTest, ASaveThatRunsOutOfRoomKeepsTheOldFile) {
    WriteFile(QStringLiteral("doc.vekabc"), QByteArray("old contents"));
    // Starts as true so that the check after the block passes just when the save really returned
    // false.
    bool bSaved = true;
    {
        // The limit is held by this block, so the checks that read the folder come after the
        // object is gone.
        const TScopedFileSizeLimit full;
        ASSERT_TRUE(full.IsSet());
        bSaved = File_SaveAllBytes(Path(QStringLiteral("doc.vekabc")), QByteArray(300, 'n'));
    }
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("doc.vekabc"))), QByteArray("old contents"));
    // Nothing but the document may remain: a partly written temporary file beside it would fail
    // this check.
    EXPECT_EQ(QDir(BaseFolder()).entryList(QDir::Files), QStringList{QStringLiteral("doc.vekabc")});
}

// A failed save says what stood in its way, from the target itself or the system's error, never a guess.
TEST_F(TempBaseFolderTest, AFailedSaveNamesItsReason) {
    MakeFolder(QStringLiteral("taken.vekabc"));
    QString reason;
    EXPECT_FALSE(File_SaveAllBytes(Path(QStringLiteral("taken.vekabc")), "x", &reason));
    // The reason says that a folder of the same name already exists; the next one says that the
    // folder does not exist.
    EXPECT_EQ(reason, QStringLiteral("同名的文件夹已经存在."));
    EXPECT_FALSE(File_SaveAllBytes(Path(QStringLiteral("missing/a.bin")), "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("文件夹不存在."));

    bool bSaved = true;
    {
        const TScopedFileSizeLimit full;
        ASSERT_TRUE(full.IsSet());
        bSaved = File_SaveAllBytes(Path(QStringLiteral("big.bin")), QByteArray(300, 'n'), &reason);
    }
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(reason, QStringLiteral("文件超出了磁盘允许的大小."));

    // This path has an existing folder and no file or folder in its own place, so the target
    // explains nothing and the error number decides.
    const QString file = Path(QStringLiteral("a.bin"));
    const struct {
        int Errno;
        const char *Reason;
    } cases[] = {
        {ENOSPC, "磁盘已满."},     {EDQUOT, "磁盘已满."},    {EROFS, "磁盘是只读的."},
        {EACCES, "没有写入权限."}, {EPERM, "没有写入权限."}, {EISDIR, "同名的文件夹已经存在."},
    };
    // A known error number takes precedence over the message passed in, so "Unknown error" must
    // not appear.
    for (const auto &c : cases)
        EXPECT_EQ(File_WriteFailureReason(file, c.Errno, QStringLiteral("Unknown error")),
                  QString::fromUtf8(c.Reason))
            << c.Errno;
    // EIO has no text of its own in the table above. With an empty message the system's
    // description is used, closed with a full stop.
    EXPECT_EQ(File_WriteFailureReason(file, EIO, QString()),
              QString::fromLocal8Bit(std::strerror(EIO)) + u'.');
}
