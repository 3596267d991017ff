// The stopwatch's report, relative time texts, file searches and probes, paper sizes and the strings passed
// between running copies.

#include "GuiAppForTests.h"
#include "MyUtils.FineTimer.h"
#include "MyUtils.VCL.Stream.h"
#include "MyUtils.Windows.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int64_t gTicks = 0;
// Reading the counter does not advance it; time passes only through Tick, which makes the reported
// times exact.
int64_t FakeCounter() {
    return gTicks;
}

// Each point one millisecond after the one before (the counter counts microseconds).
void Tick() {
    gTicks += 1000;
}

class FineTimer : public ::testing::Test {
protected:
    void SetUp() override {
        gTicks = 0;
        // The second argument is the counter's rate per second: 1000 ticks at 1000000 per second
        // are 1 ms.
        TKtFineTimer::SetCounterSource(&FakeCounter, 1000000);
    }
    // The counter source is set through a static call and outlives the fixture, so the fake one is
    // withdrawn after each test.
    void TearDown() override { TKtFineTimer::SetCounterSource(nullptr, 0); }
};

void Touch(const QString &AFileName) {
    QFile f(AFileName);
    // Opening for writing creates the file with no content, and the QFile destructor closes it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(FineTimer, ReportNestsSectionsAndTimesThem) {
    TKtFineTimer::Start(1);
    Tick();
    TKtFineTimer::Pause_Enter(1, "build");
    Tick();
    TKtFineTimer::Pause(1, "parse");
    Tick();
    TKtFineTimer::Pause(1, "");
    Tick();
    TKtFineTimer::Pause_Exit(1, "build");
    Tick();
    TKtFineTimer::Pause_Enter(1, "draw"); // never left
    TKtFineTimer::Stop(1);
    // Points fall at 1, 2, 3, 4 and 5 ms. A section shows the time from entering to leaving, so
    // build is 4 - 1 = 3 ms; a plain point shows the time since the point before, so parse is 2 -
    // 1 = 1 ms. The unnamed third point is shown by its number. Leaving build gives a line without
    // a time, and so does draw, which is never left.
    EXPECT_EQ(TKtFineTimer::Report(1),
              QStringList({"TotalTime=5.00ms, ", "  build=3.00ms, ", "  parse=1.00ms, ", "  3#=1.00ms, ",
                           "  build", "  draw"}));
    EXPECT_FALSE(TKtFineTimer::IsTiming());
    TKtFineTimer::Pause(1, "after stop");
    // The point set after Stop has added no line: there is still the total and the five points.
    EXPECT_EQ(TKtFineTimer::Report(1).size(), 6);
}

TEST_F(FineTimer, PointsBeyondTheLastSlotAreIgnored) {
    TKtFineTimer::Start(0);
    for (int i = 0; i < 300; ++i) {
        Tick();
        TKtFineTimer::Pause(0, QString());
    }
    TKtFineTimer::Stop(0);
    const QStringList report = TKtFineTimer::Report(0);
    // One line for the total and 255 for points; the other 45 points are dropped.
    ASSERT_EQ(report.size(), 256);
    // The total runs to the last point kept, not to Stop, where the counter stood at 300 ms.
    EXPECT_EQ(report[0], "TotalTime=255.00ms, ");
    EXPECT_EQ(report[255], "255#=1.00ms, ");
}

TEST(SystemHelpers, RelativeTimeTexts) {
    const QDateTime now(QDate(2024, 5, 10), QTime(20, 0, 0));
    struct Case {
        QDateTime Time;
        const char *Day, *MinuteAndDay;
    };
    // The long form still counts minutes at 99 and has changed to hours by 120, while the day form
    // says "just now" for both. Older times go by calendar day: 23:00 on 8 May is only 45 hours
    // back but counts as the day before yesterday. At six days the time of day is no longer shown.
    const Case cases[] = {
        {now.addSecs(3600), "来自未来！", "来自未来！"},
        {now.addSecs(-60), "刚刚", "1分钟前"},
        {now.addSecs(-99 * 60), "刚刚", "99分钟前"},
        {now.addSecs(-120 * 60), "刚刚", "2小时前"},
        {now.addSecs(-600 * 60), "今天", "今天  10:00:00"},
        {QDateTime(QDate(2024, 5, 9), QTime(8, 30, 0)), "昨天", "昨天  08:30:00"},
        {QDateTime(QDate(2024, 5, 8), QTime(23, 0, 0)), "前天", "前天  23:00:00"},
        {now.addDays(-6), "6天前", "6天前"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TKtMyUtilsWindows::Time_DisplaySpan_Day(c.Time, now), QString::fromUtf8(c.Day));
        EXPECT_EQ(TKtMyUtilsWindows::Time_DisplaySpan_MinuteAndDay(c.Time, now),
                  QString::fromUtf8(c.MinuteAndDay));
    }
}

TEST(SystemHelpers, FilesAndFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("sub/deeper");
    Touch(dir.filePath("a.vekabc"));
    Touch(dir.filePath("sub/B.VEKABC"));
    Touch(dir.filePath("sub/deeper/c.txt"));
    Touch(dir.filePath("sub/deeper/noext"));
    const QStringList found = TKtMyUtilsWindows::FindFileType(dir.path(), ".vekabc");
    // The extension is matched without regard to letter case, and subfolders are searched too.
    EXPECT_EQ(found, QStringList({dir.filePath("a.vekabc"), dir.filePath("sub/B.VEKABC")}));
    // The pattern .* also takes the file without an extension. This count must come before
    // DirWritable, which leaves another file in the folder.
    EXPECT_EQ(TKtMyUtilsWindows::FindFileType(dir.path(), ".*").size(), 4);
    EXPECT_TRUE(TKtMyUtilsWindows::FindFileType(dir.filePath("missing"), ".*").isEmpty());

    EXPECT_TRUE(TKtMyUtilsWindows::DirWritable(dir.path()));
    // DirWritable tests by really writing a file, and that file stays behind afterwards.
    QFile probe(dir.filePath("tmp_1_2_3.txt"));
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    EXPECT_EQ(probe.readAll().trimmed(), "asdf");
    EXPECT_FALSE(TKtMyUtilsWindows::DirWritable(dir.filePath("missing")));
    EXPECT_FALSE(TKtMyUtilsWindows::DirWritable(QString()));

    // Relies on the file left by DirWritable: the four letters and one line-end character that
    // trimmed() removed above.
    EXPECT_EQ(TKtMyUtilsWindows::GetFileSize(dir.filePath("tmp_1_2_3.txt")), 5);
    // A missing file gives 0, just as an empty one would, so the size cannot tell whether a file
    // exists. The edit time can, by being invalid.
    EXPECT_EQ(TKtMyUtilsWindows::GetFileSize(dir.filePath("missing")), 0);
    EXPECT_TRUE(TKtMyUtilsWindows::GetFileEditTime(dir.filePath("a.vekabc")).isValid());
    EXPECT_FALSE(TKtMyUtilsWindows::GetFileEditTime(dir.filePath("missing")).isValid());
    EXPECT_TRUE(TKtMyUtilsWindows::GetApplicationPath().endsWith('/'));
}

TEST(SystemHelpers, ValidFileNames) {
    EXPECT_TRUE(TKtMyUtilsWindows::IsValidFileName("歌曲 1.vekabc"));
    EXPECT_FALSE(TKtMyUtilsWindows::IsValidFileName(""));
    // Each name has one forbidden character between two harmless letters, so that character alone
    // must cause the refusal.
    for (const char *bad : {"a\"b", "a*b", "a/b", "a:b", "a<b", "a>b", "a?b", "a\\b", "a|b"})
        EXPECT_FALSE(TKtMyUtilsWindows::IsValidFileName(bad)) << bad;
}

TEST(SystemHelpers, PaperSizes) {
    ASSERT_TRUE(EnsureGuiApplication());
    // The writer needs an output name, but only its page layout is looked at.
    QPdfWriter writer(QStringLiteral("/dev/null"));
    struct Case {
        float W, H;
        QPageSize::PageSizeId Id;
        QPageLayout::Orientation Orientation;
    };
    // Width and height are given as the page lies. 297 x 210 is therefore still A4, with the
    // orientation turned to landscape, and not a custom size.
    const Case cases[] = {{210, 297, QPageSize::A4, QPageLayout::Portrait},
                          {297, 210, QPageSize::A4, QPageLayout::Landscape},
                          {420, 297, QPageSize::A3, QPageLayout::Landscape},
                          {176, 250, QPageSize::B5, QPageLayout::Portrait}};
    // The same writer is used throughout, so each call must also undo the orientation set before
    // it, as when B5 portrait follows A3 landscape.
    for (const Case &c : cases) {
        ASSERT_TRUE(TKtMyUtilsWindows::SetPrinterPaperSize(&writer, c.W, c.H));
        EXPECT_EQ(writer.pageLayout().pageSize().id(), c.Id);
        EXPECT_EQ(writer.pageLayout().orientation(), c.Orientation);
    }
    // A size that matches no standard page is rounded to tenths of a millimetre: 123.44 becomes
    // 123.4 and 200.06 becomes 200.1. The tolerance of 0.01 is small enough to notice missing
    // rounding.
    ASSERT_TRUE(TKtMyUtilsWindows::SetPrinterPaperSize(&writer, 123.44f, 200.06f));
    const QSizeF custom = writer.pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(custom.width(), 123.4, 0.01);
    EXPECT_NEAR(custom.height(), 200.1, 0.01);
    EXPECT_FALSE(TKtMyUtilsWindows::SetPrinterPaperSize(nullptr, 210, 297));
}

TEST(StreamStrings, WrittenLayoutAndBoundedReading) {
    QByteArray buf;
    TKtMyUtilsVCL::MemoryStream_WriteString(&buf, "ab");
    TKtMyUtilsVCL::MemoryStream_WriteString(&buf, "");
    TKtMyUtilsVCL::MemoryStream_WriteString(&buf, QStringLiteral("我"));
    TKtMyUtilsVCL::MemoryStream_WriteString(nullptr, "x");
    // A string is a four-byte little-endian count of UTF-16 units followed by the units, low byte
    // first, with no terminator. So "ab" takes 4 + 2 * 2 = 8 bytes, and an empty string is just a
    // zero count.
    EXPECT_EQ(buf.left(8), QByteArray::fromHex("0200000061006200"));
    EXPECT_EQ(buf.mid(8, 4), QByteArray::fromHex("00000000"));
    EXPECT_EQ(buf.mid(12), QByteArray::fromHex("010000001162"));

    const char *p = buf.constData();
    const char *end = p + buf.size();
    QString s = "untouched";
    // Each successful read moves p past the string, so the three calls walk through the buffer in
    // the order of writing and must end exactly at end.
    ASSERT_TRUE(TKtMyUtilsVCL::MemoryStream_ReadString(p, end, s));
    EXPECT_EQ(s, "ab");
    ASSERT_TRUE(TKtMyUtilsVCL::MemoryStream_ReadString(p, end, s));
    EXPECT_EQ(s, "");
    ASSERT_TRUE(TKtMyUtilsVCL::MemoryStream_ReadString(p, end, s));
    EXPECT_EQ(s, QStringLiteral("我"));
    EXPECT_EQ(p, end);
    EXPECT_FALSE(TKtMyUtilsVCL::MemoryStream_ReadString(p, end, s));

    // Counts that run past the buffer, negative counts and null pointers read nothing.
    for (const char *hex : {"0300000061006200", "ffffffff", "ffffff7f6100", "0100"}) {
        // In turn: a count of 3 with two units present, a count of -1, a count of 2147483647,
        // whose size in bytes does not fit in 32 signed bits, and a buffer too short to hold the
        // count itself.
        const QByteArray bad = QByteArray::fromHex(hex);
        const char *q = bad.constData();
        QString t = "kept";
        EXPECT_FALSE(TKtMyUtilsVCL::MemoryStream_ReadString(q, q + bad.size(), t)) << hex;
        // A failed read leaves both the position and the target string as they were.
        EXPECT_EQ(q, bad.constData());
        EXPECT_EQ(t, "kept");
    }
    const char *null = nullptr;
    EXPECT_FALSE(TKtMyUtilsVCL::MemoryStream_ReadString(null, null, s));
}
