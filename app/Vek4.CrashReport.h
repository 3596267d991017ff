#pragma once
// The crash report: three files beside the program ("VEKError.txt", "VEKError.vekabc", "VEKError.bmp"),
// the message that names them, and the handler of fatal signals.
//
// A fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) leaves no room for ordinary code: the handler
// may only use calls that are safe inside a signal handler. So the main thread keeps everything the
// handler writes ready as bytes (the document as on disk, the debug lines, the file names), replacing it
// after every rebuild, and the handler only opens, writes and closes files, then lets the signal end the
// program.

#include <QByteArray>
#include <QString>

#include <cstdint>

// ---- Report files and texts

inline const QString CrashReport_TextFileName = QStringLiteral("VEKError.txt");
inline const QString CrashReport_DocFileName = QStringLiteral("VEKError.vekabc");
inline const QString CrashReport_PictureFileName = QStringLiteral("VEKError.bmp");

// Full names below the base folder.
QString CrashReport_GetTextFileName();
QString CrashReport_GetDocFileName();
QString CrashReport_GetPictureFileName();

// Messages that begin so take the path of an access violation: the report, then the end of the program.
bool CrashReport_IsAccessViolation(const QString &AMessage);
// The bytes of "VEKError.txt": the byte-order mark, the message, an empty line and the debug lines, in
// UTF-16LE.
QByteArray CrashReport_TextFileBytes(const QString &AMessage, const QString &ADebugInfoText);
// The message of a report file (the text before its first empty line); empty when it cannot be read.
QString CrashReport_ReadMessage(const QString &AFileName);
// Which of the three files a report has: a file that could not be written, or that a fatal signal
// cannot make (the window's picture), is not named to the user.
struct TrecVek4CrashReportFiles {
    bool bText = false;
    bool bDocument = false;
    bool bPicture = false;

    int32_t Count() const { return int32_t(bText) + int32_t(bDocument) + int32_t(bPicture); }
};
// The files of the report in "VEKError.txt" as they lie beside the program: the text, and the document
// and the picture when they are no older than the text (an older one is left from an earlier report).
TrecVek4CrashReportFiles CrashReport_FilesOnDisk();
// The message that tells the user where the report's files are, naming only those in AFiles; for an
// access violation the notice that the program closes and how to recover the work follows.
QString CrashReport_MessageText(const QString &AMessage, bool bAccessViolation,
                                const TrecVek4CrashReportFiles &AFiles);
// At start-up, after an abnormal end: the message of the report a fatal signal wrote in the last run,
// that is a report of an access violation no older than the running marker; empty when there is none
// (the marker's run ended without a report, or its report was of an exception the user saw then).
QString CrashReport_FatalMessageOfLastRun();

// ---- Fatal signals

// The text a fatal signal's report begins with: "Access violation (...)".
QString CrashSignal_Message(int ASignal);
// Installs the handler of the five fatal signals (main thread, once, before other threads start).
void CrashSignal_InstallHandlers();
// What the handler writes, kept ready by the main thread; each call replaces one part. An empty part
// is not written: no document, no "VEKError.vekabc" and no emergency copy.
void CrashSignal_SetDocument(const QByteArray &AFileBytes);
void CrashSignal_SetDebugInfoText(const QString &AText);
void CrashSignal_SetFileNames(const QString &ATextFileName, const QString &ADocFileName,
                              const QString &AEmergencyCopyFileName);
// Nothing is written any more (the window that kept the parts is gone).
void CrashSignal_Clear();
// The handler has started writing; every later fatal signal ends the program at once.
bool CrashSignal_IsHandling();
