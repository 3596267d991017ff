#pragma once
// Operating-system helpers that need no window: keyboard state, relative time texts, files and folders, the
// program's folder, the printer's paper. The helpers that show messages or start other programs are declared
// in the widget and platform layers under the same name.

#include <QDateTime>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdint>

class QPagedPaintDevice;

namespace TKtMyUtilsWindows {

// Shift, Alt and Control as they are held now.
Qt::KeyboardModifiers GetShiftState();

// "来自未来！", "刚刚", "今天", "昨天", "前天" or "%.0f天前", by the span from ATime to ANow.
QString Time_DisplaySpan_Day(const QDateTime &ATime, const QDateTime &ANow = QDateTime::currentDateTime());
// "%.0f分钟前" below 100 minutes, "%.0f小时前" below 500, then the day texts with the time of day.
QString Time_DisplaySpan_MinuteAndDay(const QDateTime &ATime,
                                      const QDateTime &ANow = QDateTime::currentDateTime());

// The folder of the program file, with a trailing "/".
QString GetApplicationPath();
// The first local file of a file list on the clipboard; empty when there is none.
QString GetFileNameFromClipboard();
// Size in bytes; 0 when the file is not found.
int64_t GetFileSize(const QString &AFileName);
// The last-write time in local time; an invalid date-time when it cannot be read.
QDateTime GetFileEditTime(const QString &FileName);
QString GetSpecialFolder(QStandardPaths::StandardLocation ALocation);
// Where the system keeps installed programs ("/usr/"): a program there cannot keep its files beside itself.
QString GetProgramFilesFolder();
bool IfInstalledIntoProgramfiles();
// True when the folder exists and the probe file "tmp_1_2_3.txt" (one line "asdf") can be written in it; the
// probe file is left in place.
bool DirWritable(const QString &Dir);
// Full names of all files below Path (sub-folders too) whose extension is FileExt, case ignored; ".*" for all
// files. Sorted; empty for a missing folder.
QStringList FindFileType(const QString &Path, const QString &FileExt);
// False for an empty name or one with any of  " * / : < > ? \ |
bool IsValidFileName(const QString &FileName);
// A4, A3 and B5 in either orientation by their sizes in millimetres, else a custom size in tenths of a
// millimetre; false without a device.
bool SetPrinterPaperSize(QPagedPaintDevice *APrinter, float PaperWidth, float PaperHeight);

} // namespace TKtMyUtilsWindows
