// The favourite songs' file beside the program: the clean-up, the bytes written, and a file in another
// encoding read as empty and left alone.

#include "Vek4.Basic.FileNames.h"
#include "Vek4.FavoriteSongs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the program's base folder at a temporary one, so the favourites file is read and written
// there. The base folder is shared state, which is why TearDown clears it.
class FavoriteSongs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        BaseFolder_Set(Dir.path());
    }
    void TearDown() override { BaseFolder_Clear(); }
    // Creates an empty file and returns its path. EXPECT is used since ASSERT cannot stand in a
    // function that returns a value.
    QString Touch(const QString &AName) {
        const QString Path = QDir(Dir.path()).filePath(AName);
        QFile F(Path);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        return Path;
    }
    static QByteArray ReadBytes(const QString &APath) {
        QFile F(APath);
        return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
    }
    QTemporaryDir Dir;
};

TEST_F(FavoriteSongs, RepeatsMissingFilesAndOtherFilesDropOutAndTheFileIsUtf16WithCrLf) {
    const QString Song = Touch(QStringLiteral("Song.vekabc"));
    const QString Text = Touch(QStringLiteral("notes.txt"));
    // On a case-sensitive disk this path names no file, elsewhere it names the same one. It has to
    // drop out either way, and the first spelling stays.
    QString OtherCase = Song;
    OtherCase.replace(QStringLiteral("Song"), QStringLiteral("SONG"));
    QStringList List{Song, OtherCase, QDir(Dir.path()).filePath(QStringLiteral("gone.vekabc")), Text};
    ASSERT_TRUE(FavoriteSongs_Save(List));
    // Save cleans the caller's list in place, so the list afterwards matches the file.
    EXPECT_EQ(List, QStringList{Song});
    QByteArray Expected("\xFF\xFE", 2);
    // After the byte order mark FF FE the low byte of each character comes first: "S" is written
    // as 53 00.
    for (const QChar C : Song + QStringLiteral("\r\n")) {
        Expected.append(char(C.unicode() & 0xFF));
        Expected.append(char(C.unicode() >> 8));
    }
    EXPECT_EQ(ReadBytes(FavoriteSongs_FileName()), Expected);
    EXPECT_EQ(FavoriteSongs_Load(), QStringList{Song});
}

TEST_F(FavoriteSongs, AFileWithoutByteOrderMarkReadsEmptyAndIsLeftAlone) {
    const QByteArray Bytes = QByteArrayLiteral("/some/song.vekabc\r\n");
    {
        QFile F(FavoriteSongs_FileName());
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    }
    EXPECT_TRUE(FavoriteSongs_Load().isEmpty());
    // Loading must not write: the file that read as empty keeps its bytes, so its contents are not
    // lost.
    EXPECT_EQ(ReadBytes(FavoriteSongs_FileName()), Bytes);
}

TEST_F(FavoriteSongs, WithoutTheFileTheDemoSongsThatExistAreListed) {
    // The base folder is new and holds no favourites file, so Load answers the default list, which
    // may name songs that are absent until CleanUp has run.
    QStringList List = FavoriteSongs_Load();
    EXPECT_EQ(List, FavoriteSongs_DefaultList());
    FavoriteSongs_CleanUp(List);
    for (const QString &Path : List)
        EXPECT_TRUE(QFile::exists(Path)) << Path.toStdString();
}

} // namespace
