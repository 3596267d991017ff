// Pictures drawn on every paint are decoded once per file version.

#include "GuiAppForTests.h"
#include "MyUtils.GDIPlus.Image.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PictureCache, DecodesOncePerFileVersion) {
    ASSERT_TRUE(EnsureGuiApplication());
    QTemporaryDir dir;
    const QString file = dir.filePath("pic.png");
    QImage a(2, 2, QImage::Format_ARGB32);
    a.fill(Qt::red);
    ASSERT_TRUE(a.save(file));
    EXPECT_EQ(TKtGDIPlusImage::LoadPictureCached(file).size(), QSize(2, 2));
    // The same version of the file is not read again.
    const QImage first = TKtGDIPlusImage::LoadPictureCached(file);
    EXPECT_EQ(TKtGDIPlusImage::LoadPictureCached(file).cacheKey(), first.cacheKey());
    // A new version (other time) is decoded again.
    QImage b(3, 3, QImage::Format_ARGB32);
    b.fill(Qt::blue);
    ASSERT_TRUE(b.save(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(TKtGDIPlusImage::LoadPictureCached(file).size(), QSize(3, 3));
    // Missing and undecodable files give no picture.
    EXPECT_TRUE(TKtGDIPlusImage::LoadPictureCached(dir.filePath("none.png")).isNull());
    EXPECT_TRUE(TKtGDIPlusImage::LoadPictureCached(QString()).isNull());
    QFile junk(dir.filePath("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_TRUE(TKtGDIPlusImage::LoadPictureCached(junk.fileName()).isNull());
    TKtGDIPlusImage::PictureCache_Clear();
}
