// The recent-files list and its file: additions, the limit of 20, exact path comparison, the bytes of
// "VekRecentFiles.ini", what a damaged file loses, and the captions of the menu and the start-work window.

#include "BaseFolderForTests.h"

#include "Vek4.Basic.RecentFiles.h"

#include <vector>

namespace {

class RecentFiles : public TempBaseFolderTest {
protected:
    // A document file below the base folder; its full name.
    QString Doc(const QString &AName) {
        // The file has to exist on disk, because Add refuses a path with no file behind it.
        WriteFile(AName, QByteArray("x"));
        return Path(AName);
    }
    QStringList FileLines() {
        QStringList lines;
        // A gtest ASSERT can only be used in a function returning void, so a failed read is
        // reported here and the lines are still returned.
        EXPECT_TRUE(TextFile_ReadLines(Path(RecentFiles_FileName), lines));
        return lines;
    }
};

} // namespace

TEST_F(RecentFiles, AdditionsAsATable) {
    struct Case {
        const char *Name;
        std::vector<const char *> Adds; // files created below the base folder, added in order
        // Names below the base folder, top entry first; the loop turns them into full paths before
        // comparing.
        std::vector<const char *> Expected;
    };
    // In the second case the list goes from a to b, a and then to a, b: the old entry is taken out
    // and not left as a duplicate.
    const Case cases[] = {
        {"newest first", {"a.vekabc", "b.vekabc"}, {"b.vekabc", "a.vekabc"}},
        {"re-adding a path moves it to the top, once",
         {"a.vekabc", "b.vekabc", "a.vekabc"},
         {"a.vekabc", "b.vekabc"}},
        // Letter case tells files apart on this system.
        {"the same path in other letter case is a second entry",
         {"song.vekabc", "Song.vekabc"},
         {"Song.vekabc", "song.vekabc"}},
    };
    for (const Case &c : cases) {
        // All cases share one base folder, so the list file left by the case before must go first.
        // On the first pass there is nothing to remove, and the result is ignored.
        QFile::remove(Path(RecentFiles_FileName));
        TVek4RecentFilesList list(BaseFolder());
        for (const char *name : c.Adds)
            EXPECT_TRUE(list.Add(Doc(QString::fromUtf8(name)))) << c.Name;
        QStringList expected;
        for (const char *name : c.Expected)
            expected << Path(QString::fromUtf8(name));
        EXPECT_EQ(list.Files(), expected) << c.Name;
        // The file holds the list; a fresh list reads the same.
        TVek4RecentFilesList reread(BaseFolder());
        // Nothing above saves explicitly, so this passes only if Add itself has written the file.
        // Loading is a separate call after construction.
        reread.LoadFromFile();
        EXPECT_EQ(reread.Files(), expected) << c.Name;
    }
}

TEST_F(RecentFiles, AMissingFileIsNotAdded) {
    TVek4RecentFilesList list(BaseFolder());
    EXPECT_FALSE(list.Add(Path(QStringLiteral("missing.vekabc"))));
    EXPECT_EQ(list.GetCount(), 0);
    // A refused addition does not even create the list file.
    EXPECT_FALSE(QFileInfo::exists(Path(RecentFiles_FileName)));
}

TEST_F(RecentFiles, The21stEntryDropsTheOldestAndTheFileKeeps20LinesOfUtf16WithCrLf) {
    TVek4RecentFilesList list(BaseFolder());
    // After 21 additions index i holds d(21 - i): d21 is at 0, d2 at 19, and d1 has been pushed
    // out.
    for (int i = 1; i <= 21; ++i)
        list.Add(Doc(QStringLiteral("d%1.vekabc").arg(i)));
    ASSERT_EQ(list.GetCount(), RecentFiles_MaxCount);
    EXPECT_EQ(list.GetFileName(0), Path(QStringLiteral("d21.vekabc")));
    EXPECT_EQ(list.GetFileName(19), Path(QStringLiteral("d2.vekabc")));
    EXPECT_EQ(list.GetIndexByFileName(Path(QStringLiteral("d1.vekabc"))), -1);
    // One past the last entry gives an empty string, so an index beyond the end is a permitted
    // argument.
    EXPECT_EQ(list.GetFileName(20), QString());

    const QByteArray bytes = ReadFile(Path(RecentFiles_FileName));
    // The length is given explicitly for the two raw bytes FF FE, the little-endian UTF-16
    // byte-order mark.
    QByteArray expected("\xFF\xFE", 2);
    for (const QString &file : list.Files())
        for (const QChar ch : file + QStringLiteral("\r\n")) {
            // Low byte first: the letter d, U+0064, becomes 64 00. Building the bytes by hand
            // keeps the check independent of the code that writes the file.
            expected.append(char(ch.unicode() & 0xFF));
            expected.append(char(ch.unicode() >> 8));
        }
    EXPECT_EQ(bytes, expected);
    // The last line also ends in CR LF, and this must not be read back as a 21st, blank line.
    EXPECT_EQ(FileLines().size(), 20);
}

TEST_F(RecentFiles, ADamagedFileLosesItsBlankRelativeAndOverlongLines) {
    const QString a = Doc(QStringLiteral("a.vekabc"));
    const QString b = Doc(QStringLiteral("b.vekabc"));
    // One character longer than the limit because of the leading slash, which also keeps the path
    // from being dropped as a relative one.
    const QString longPath = QStringLiteral("/") + QString(RecentFiles_MaxPathLength, u'x');
    // Written by hand: UTF-8 without a byte-order mark, LF line ends.
    const QStringList lines = {
        a, QString(), QStringLiteral("   "), QStringLiteral("relative/c.vekabc"), longPath, b};
    WriteFile(RecentFiles_FileName, lines.join(u'\n').toUtf8());
    TVek4RecentFilesList list(BaseFolder());
    list.LoadFromFile();
    // The surviving lines keep their order in the file, so the first line is the top entry.
    EXPECT_EQ(list.Files(), (QStringList{a, b}));
}

TEST_F(RecentFiles, Captions) {
    // Padding to 79 characters and adding the slash makes a folder name of exactly 80.
    // leftJustified does not shorten a longer string, so a base folder with a long path would
    // break this; the ASSERT below catches that.
    const QString folder80 = Path(QStringLiteral("f/")).leftJustified(79, u'g') + u'/';
    // The helper takes names relative to the base folder, so that prefix is cut off.
    MakeFolder(folder80.mid(BaseFolder().size()));
    ASSERT_EQ(folder80.size(), 80);
    // A sibling folder whose name is one character longer, just over the length that is shown
    // whole.
    const QString folder81 = folder80.left(79) + QStringLiteral("h/");
    MakeFolder(folder81.mid(BaseFolder().size()));
    const QString inFolder80 = folder80 + QStringLiteral("歌.vekabc");
    const QString inFolder81 = folder81 + QStringLiteral("歌.vekabc");
    WriteFile(inFolder80.mid(BaseFolder().size()), "x");
    WriteFile(inFolder81.mid(BaseFolder().size()), "x");
    const QString missing = Path(QStringLiteral("gone.vekabc"));
    // Using the file's own modification time as the present makes its age zero, so the caption
    // does not depend on how fast the test runs.
    const QDateTime now = QFileInfo(inFolder80).lastModified();
    struct Case {
        QString File;
        bool bPath, bTime;
        QString Expected;
    };
    const QString sep = QStringLiteral("  -->  ");
    // 77 characters and three dots make 80 again, so a shortened folder is as long as the longest
    // one shown whole.
    const QString cut81 = folder81.left(77) + QStringLiteral("...");
    // The parts come in the order name, time, folder. For a missing file the notice that it does
    // not exist takes the place of the time.
    const Case cases[] = {
        {inFolder80, false, false, QStringLiteral("歌.vekabc")},
        {inFolder80, true, false, QStringLiteral("歌.vekabc") + sep + folder80},
        {inFolder80, false, true, QStringLiteral("歌.vekabc") + sep + QStringLiteral("刚刚")},
        {inFolder80, true, true, QStringLiteral("歌.vekabc") + sep + QStringLiteral("刚刚") + sep + folder80},
        {inFolder81, true, false, QStringLiteral("歌.vekabc") + sep + cut81},
        {missing, true, true,
         QStringLiteral("gone.vekabc") + sep + QStringLiteral("文件不存在") + sep + BaseFolder()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecentFiles_GetMenuItemCaptionFromFileName(c.File, c.bPath, c.bTime, now), c.Expected)
            << c.Expected.toStdString();
}
