/*
 * Answers small questions about the desktop and file system through Qt, and sets a print device's
 * paper. The functions keep no state between calls; missing input, such as no GUI application, an
 * absent folder or a null device, gives an empty, zero or false result. The two time texts share
 * one helper for older times, and the installed-program test combines the two folder functions.
 */
#include "MyUtils.Windows.h"

#include "MyUtils.Format.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QUrl>
#include <cmath>

namespace TKtMyUtilsWindows {

// The query needs a GUI application object, so a console run reports no modifiers.
Qt::KeyboardModifiers GetShiftState() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return Qt::NoModifier;
    return QGuiApplication::queryKeyboardModifiers() &
           (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
}

namespace {

// The day texts for a time at least a tenth of a day ago, with the time of day appended when asked.
QString DayText(const QDateTime &ATime, const QDateTime &ANow, double ASpanDays, bool bWithTime) {
    // Calendar dates decide here, not elapsed time: 23:00 to 02:00 the next morning is only 0.125
    // days but already reads "昨天".
    const qint64 days = ATime.date().daysTo(ANow.date());
    const QString time = bWithTime ? ATime.time().toString(QStringLiteral("HH:mm:ss")) : QString();
    if (days == 0) return bWithTime ? QStringLiteral("今天  ") + time : QStringLiteral("今天");
    if (days == 1) return bWithTime ? QStringLiteral("昨天  ") + time : QStringLiteral("昨天");
    if (days == 2) return bWithTime ? QStringLiteral("前天  ") + time : QStringLiteral("前天");
    // From three calendar days on, the number comes from the elapsed span, so Monday 23:00 to
    // Thursday 01:00 is 2.08 days and shows 2.
    return FloatToFixedText(ASpanDays, 0) + QStringLiteral("天前");
}

} // namespace

QString Time_DisplaySpan_Day(const QDateTime &ATime, const QDateTime &ANow) {
    const double span = double(ATime.msecsTo(ANow)) / 86400000.0;
    if (span < 0) return QStringLiteral("来自未来！");
    // A tenth of a day is 2 hours 24 minutes.
    if (span < 0.1) return QStringLiteral("刚刚");
    return DayText(ATime, ANow, span, false);
}

QString Time_DisplaySpan_MinuteAndDay(const QDateTime &ATime, const QDateTime &ANow) {
    const double minutes = double(ATime.msecsTo(ANow)) / 60000.0;
    if (minutes < 0) return QStringLiteral("来自未来！");
    if (minutes < 100) return FloatToFixedText(minutes, 0) + QStringLiteral("分钟前");
    // The number is rounded, so 100 minutes (1.67 hours) shows as 2 hours and 499 minutes as 8.
    if (minutes < 500) return FloatToFixedText(minutes / 60, 0) + QStringLiteral("小时前");
    // At 500 minutes the span is about 0.35 days, which meets DayText's lower limit of a tenth.
    return DayText(ATime, ANow, minutes / 1440, true);
}

QString GetApplicationPath() {
    // Without an application object Qt cannot tell the program's folder, so the current folder
    // stands in.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir;
}

QString GetFileNameFromClipboard() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return QString();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls()) return QString();
    for (const QUrl &url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return QString();
}

int64_t GetFileSize(const QString &AFileName) {
    const QFileInfo info(AFileName);
    // A folder also gives 0, as only regular files are measured.
    return info.isFile() ? info.size() : 0;
}

QDateTime GetFileEditTime(const QString &FileName) {
    const QFileInfo info(FileName);
    return info.exists() ? info.lastModified() : QDateTime();
}

QString GetSpecialFolder(QStandardPaths::StandardLocation ALocation) {
    return QStandardPaths::writableLocation(ALocation);
}

QString GetProgramFilesFolder() {
    return QStringLiteral("/usr/");
}

bool IfInstalledIntoProgramfiles() {
    // Both texts end in "/", so "/usr/bin/" matches while a sibling such as "/usrlocal/" does not.
    return GetApplicationPath().startsWith(GetProgramFilesFolder());
}

bool DirWritable(const QString &Dir) {
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) return false;
    QFile probe(QDir(Dir).filePath(QStringLiteral("tmp_1_2_3.txt")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = probe.write("asdf\n") == 5;
    probe.close();
    // The bytes may sit in the file's buffer until close flushes them, so the error state is read
    // after closing.
    return ok && probe.error() == QFileDevice::NoError;
}

QStringList FindFileType(const QString &Path, const QString &FileExt) {
    QStringList result;
    if (Path.isEmpty() || !QFileInfo(Path).isDir()) return result;
    const bool all = FileExt == QStringLiteral(".*");
    QDirIterator it(Path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = it.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        // The extension keeps its dot and starts at the last one: "a.tar.gz" gives ".gz", and a
        // name without a dot gives an empty text.
        const QString ext = dot >= 0 ? name.mid(dot) : QString();
        if (all || ext.compare(FileExt, Qt::CaseInsensitive) == 0) result << file;
    }
    // Directory iteration has no promised order, so sorting makes the result repeatable.
    result.sort();
    return result;
}

bool IsValidFileName(const QString &FileName) {
    if (FileName.isEmpty()) return false;
    for (QChar c : FileName)
        if (QStringLiteral("\"*/:<>?\\|").contains(c)) return false;
    return true;
}

bool SetPrinterPaperSize(QPagedPaintDevice *APrinter, float PaperWidth, float PaperHeight) {
    if (!APrinter) return false;
    struct TPaper {
        float W, H;
        QPageSize::PageSizeId Id;
        QPageLayout::Orientation Orientation;
    };
    static const TPaper papers[] = {
        {210, 297, QPageSize::A4, QPageLayout::Portrait}, {297, 210, QPageSize::A4, QPageLayout::Landscape},
        {297, 420, QPageSize::A3, QPageLayout::Portrait}, {420, 297, QPageSize::A3, QPageLayout::Landscape},
        {176, 250, QPageSize::B5, QPageLayout::Portrait}, {250, 176, QPageSize::B5, QPageLayout::Landscape},
    };
    QPageLayout layout = APrinter->pageLayout();
    bool known = false;
    for (const TPaper &p : papers) {
        if (PaperWidth == p.W && PaperHeight == p.H) {
            // The named size is upright and the orientation turns it: 297 x 210 becomes A4
            // landscape.
            layout.setPageSize(QPageSize(p.Id));
            layout.setOrientation(p.Orientation);
            known = true;
            break;
        }
    }
    if (!known) {
        const QSizeF size(std::nearbyint(PaperWidth * 10) / 10, std::nearbyint(PaperHeight * 10) / 10);
        // ExactMatch keeps Qt from replacing the size by a similar standard one, and portrait
        // keeps width and height as given, even for a wide sheet.
        layout.setPageSize(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        layout.setOrientation(QPageLayout::Portrait);
    }
    return APrinter->setPageLayout(layout);
}

} // namespace TKtMyUtilsWindows
