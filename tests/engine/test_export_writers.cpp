// The export writers: the resolution rules of the picture export, the picture files of every type, the
// PDF and the .docx archive, and what a folder that cannot be written leaves behind.

#include "EngineQueryTest.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Export.Writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <zip.h>

#include <cmath>

// Types 0 to 3 carry a custom value of 72 that none of them expects, so a fixed resolution that
// picked up the custom field would show. Type 4 returns the custom 333. Type 7, with the same 333,
// must give 72, which shows that a type outside the list does not fall through to the custom
// value.
TEST(ExportImageInfo, ResolutionRules) {
    struct Row {
        uint8_t ResType;
        float CustomDPI;
        float DPI;
    } Rows[] = {{0, 72, 96}, {1, 72, 150}, {2, 72, 300}, {3, 72, 600}, {4, 333, 333}, {7, 333, 72}};
    for (const Row &R : Rows) {
        TrecVek4ExportImageInfo Info;
        Info.Resolution.ResType = R.ResType;
        Info.Resolution.CustomDPI = R.CustomDPI;
        // The cast makes a failure print the type as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(ExportImageInfo_GetDPI(Info), R.DPI) << int(R.ResType);
    }
    // The custom value as typed: clamped to 72..1200, a text that is no number counts as 0.
    EXPECT_EQ(ExportImage_CustomDPIFromText(QStringLiteral("2000")), 1200);
    EXPECT_EQ(ExportImage_CustomDPIFromText(QStringLiteral("abc")), 72);
    EXPECT_EQ(ExportImage_CustomDPIFromText(QStringLiteral("")), 72);
    EXPECT_EQ(ExportImage_CustomDPIFromText(QStringLiteral("250")), 250);
}

TEST(ExportImageInfo, DefaultsAndPixelSizeOfA4) {
    TrecVek4ExportImageInfo Info;
    Info.FileFormat = eifGif;
    Info.Resolution.ResType = 3;
    ExportImageInfo_SetToDefault(Info);
    EXPECT_EQ(Info.FileFormat, eifPng);
    EXPECT_EQ(Info.Resolution.ResType, 1);
    EXPECT_EQ(Info.Resolution.CustomDPI, 72);
    EXPECT_EQ(ExportImageInfo_PixelSizeText(Info), QStringLiteral("像素大小：1240 x 1754"));
}

TEST(ExportImageInfo, DefaultSuffixFollowsTheFileType) {
    // Indexed by the same number as the loop, so the array needs one entry for each Index from 0
    // to 7. Entries 1 and 2 are both png, and the two ends, 0 and 7, give png as well.
    const char *Suffixes[] = {"png", "png", "png", "gif", "jpg", "bmp", "tif", "png"};
    for (int32_t Index = 0; Index <= 7; ++Index)
        EXPECT_EQ(ExportImage_DefaultSuffix(Index), QLatin1String(Suffixes[Index])) << Index;
    EXPECT_EQ(ExportImage_FilterList().size(), ExportImageFormat_Count);
    EXPECT_TRUE(ExportImage_FilterList()[eifTransparentPng].startsWith(QStringLiteral("透明png")));
}

TEST(ExportImageInfo, SeveralPagesNumberTheFilesFromOne) {
    EXPECT_EQ(ExportImage_FileNames(QStringLiteral("/t/song.png"), 1),
              QStringList{QStringLiteral("/t/song.png")});
    // The page number goes in front of the last dot only, so the dot inside "my.song" stays part
    // of the name. A single page, as above, keeps the name unchanged.
    EXPECT_EQ(ExportImage_FileNames(QStringLiteral("/t/my.song.png"), 2),
              (QStringList{QStringLiteral("/t/my.song-1.png"), QStringLiteral("/t/my.song-2.png")}));
}

class ExportWriters : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        Score = Build("layout_pages.vekabc");
        // The tests below rely on exactly two pages: the file names, the PDF's page count and the
        // pictures in the .docx. A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(Score->Model->GetPagesCount(), 2);
        ASSERT_TRUE(Dir.isValid());
    }
    // Reads the paper size when called, so the expected size follows the options in force for the
    // score just built.
    QSize PixelSize(float ADPI) const {
        const TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
        return ExportImage_PixelSize(QSizeF(P.Width, P.Height), ADPI);
    }
    std::unique_ptr<TBuiltScore> Score;
    // Each test has its own fixture object and so its own folder, which is deleted with its
    // contents when the fixture is destroyed.
    QTemporaryDir Dir;
};

TEST_F(ExportWriters, EveryPictureTypeWritesOneFilePerPageAtThePromisedSize) {
    struct Row {
        const char *Ext;
        bool bTransparent;
        bool bAlpha;
    } Rows[] = {{"png", false, false}, {"png", true, true},   {"gif", false, false},
                {"jpg", false, false}, {"bmp", false, false}, {"tif", false, false}};
    for (const Row &R : Rows) {
        // The "t" prefix gives "tscore.png" beside "score.png"; without it the transparent row
        // would write over the opaque pages.
        const QString Name =
            Dir.filePath(QStringLiteral("%1%2.%3").arg(R.bTransparent ? "t" : "", "score", R.Ext));
        const TVek4ExportResult Result =
            Export_PagesToImageFiles(*Score->Model, Name, QLatin1String(R.Ext), R.bTransparent, 96);
        ASSERT_TRUE(Result.bOK) << R.Ext << " " << Result.Reason.toStdString();
        ASSERT_EQ(Result.Files, ExportImage_FileNames(Name, 2));
        for (const QString &F : Result.Files) {
            QImageReader Reader(F);
            const QImage Image = Reader.read();
            ASSERT_FALSE(Image.isNull()) << F.toStdString() << " " << Reader.errorString().toStdString();
            EXPECT_EQ(Image.size(), PixelSize(96)) << F.toStdString();
            EXPECT_EQ(Image.hasAlphaChannel(), R.bAlpha) << F.toStdString();
            // A corner of the paper: white, or see-through for the transparent PNG.
            EXPECT_EQ(qAlpha(Image.pixel(0, 0)), R.bAlpha ? 0 : 255) << F.toStdString();
        }
    }
    // The GIF holds a palette of at most 256 colours.
    QImage Gif(Dir.filePath(QStringLiteral("score-1.gif")));
    // Page 1 of the gif row, so this check has to stay after the loop that writes it.
    EXPECT_LE(Gif.colorCount(), 256);
}

TEST_F(ExportWriters, PdfHoldsEveryPage) {
    const QString Name = Dir.filePath(QStringLiteral("score.pdf"));
    const TVek4ExportResult Result = Export_ToPdf(*Score->Model, Name);
    ASSERT_TRUE(Result.bOK) << Result.Reason.toStdString();
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray Bytes = F.readAll();
    EXPECT_TRUE(Bytes.startsWith("%PDF"));
    // Searches the raw bytes, which works as long as the page tree, whose /Count entry holds the
    // number of pages, is written uncompressed.
    EXPECT_TRUE(Bytes.contains("/Count 2"));
}

TEST_F(ExportWriters, DocxReferencesOnePicturePerPage) {
    const QString Name = Dir.filePath(QStringLiteral("score.docx"));
    const TVek4ExportResult Result = Export_ToDocx(*Score->Model, Name, 96);
    ASSERT_TRUE(Result.bOK) << Result.Reason.toStdString();
    int Error = 0;
    zip_t *Zip = zip_open(QFile::encodeName(Name).constData(), ZIP_RDONLY, &Error);
    ASSERT_NE(Zip, nullptr);
    // A part that is absent, cannot be opened or is read short comes back as empty bytes, so the
    // checks on its content fail instead of the helper.
    auto Read = [Zip](const char *APart) {
        QByteArray Bytes;
        zip_stat_t Stat;
        if (zip_stat(Zip, APart, 0, &Stat) != 0) return Bytes;
        zip_file_t *File = zip_fopen(Zip, APart, 0);
        if (!File) return Bytes;
        // The size from zip_stat is the uncompressed one, which is what zip_fread delivers.
        Bytes.resize(qsizetype(Stat.size));
        if (zip_fread(File, Bytes.data(), Stat.size) != zip_int64_t(Stat.size)) Bytes.clear();
        zip_fclose(File);
        return Bytes;
    };
    const QByteArray Document = Read("word/document.xml");
    const QByteArray Rels = Read("word/_rels/document.xml.rels");
    EXPECT_FALSE(Read("[Content_Types].xml").isEmpty());
    EXPECT_EQ(Document.count("<a:blip r:embed="), 2);
    // A picture is found through its relationship id, so the same rIdPage number has to stand in
    // both the document and the rels part.
    for (int p = 1; p <= 2; ++p) {
        EXPECT_TRUE(Document.contains(QStringLiteral("r:embed=\"rIdPage%1\"").arg(p).toUtf8()));
        EXPECT_TRUE(Rels.contains(QStringLiteral("Id=\"rIdPage%1\"").arg(p).toUtf8()));
        const QByteArray Png = Read(QStringLiteral("word/media/page%1.png").arg(p).toUtf8().constData());
        // Empty bytes decode to a null image of size 0 x 0, so a missing picture fails here too.
        EXPECT_EQ(QImage::fromData(Png).size(), PixelSize(96));
    }
    // Read uses this handle, so it must not be called after the close.
    zip_close(Zip);
}

TEST_F(ExportWriters, AFolderThatCannotBeWrittenNamesTheFileAndLeavesNothing) {
    // A "folder" that is a file: no user may create files in it.
    const QString NotAFolder = Dir.filePath(QStringLiteral("blocked"));
    QFile Blocker(NotAFolder);
    // Opening for writing creates the empty file, which then stands where the exports below expect
    // a folder.
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    const QString Png = QDir(NotAFolder).filePath(QStringLiteral("score.png"));
    TVek4ExportResult Result = Export_PagesToImageFiles(*Score->Model, Png, QStringLiteral("png"), false, 96);
    EXPECT_FALSE(Result.bOK);
    EXPECT_TRUE(Result.Files.isEmpty());
    // With two pages the picture export writes numbered files, so the failure names the first of
    // these, score-1.png, and not the name passed in.
    EXPECT_EQ(Result.FailedFile, QDir(NotAFolder).filePath(QStringLiteral("score-1.png")));
    for (const char *Ext : {"pdf", "docx"}) {
        const QString Name = QDir(NotAFolder).filePath(QStringLiteral("score.") + QLatin1String(Ext));
        Result = QLatin1String(Ext) == QLatin1String("pdf") ? Export_ToPdf(*Score->Model, Name)
                                                            : Export_ToDocx(*Score->Model, Name, 96);
        EXPECT_FALSE(Result.bOK) << Ext;
        // These two formats put all pages into one file, so the name is reported as it was given,
        // without a number.
        EXPECT_EQ(Result.FailedFile, Name);
    }
    // Nothing but the blocker in the test's folder.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("blocked")});
}
