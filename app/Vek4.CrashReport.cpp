#include "Vek4.CrashReport.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kAccessViolation = QStringLiteral("Access violation");

// Report texts are encoded as documents are (a byte-order mark, then UTF-16LE with CR LF line ends);
// this is the form without the mark, for a piece that follows another.
QByteArray ToFileBytes_NoMark(const QString &AText) {
    return ABC_Document_ToFileBytes(AText).mid(2);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Report files and texts

QString CrashReport_GetTextFileName() {
    return BaseFolder() + CrashReport_TextFileName;
}

QString CrashReport_GetDocFileName() {
    return BaseFolder() + CrashReport_DocFileName;
}

QString CrashReport_GetPictureFileName() {
    return BaseFolder() + CrashReport_PictureFileName;
}

bool CrashReport_IsAccessViolation(const QString &AMessage) {
    return AMessage.startsWith(kAccessViolation);
}

QByteArray CrashReport_TextFileBytes(const QString &AMessage, const QString &ADebugInfoText) {
    return ABC_Document_ToFileBytes(AMessage + kLineBreak + kLineBreak + ADebugInfoText);
}

QString CrashReport_ReadMessage(const QString &AFileName) {
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    const QString text = ABC_Document_DecodeBytes(file.readAll());
    const qsizetype end = text.indexOf(kLineBreak + kLineBreak);
    return end < 0 ? text : text.left(end);
}

TrecVek4CrashReportFiles CrashReport_FilesOnDisk() {
    TrecVek4CrashReportFiles files;
    const QFileInfo text(CrashReport_GetTextFileName());
    if (BaseFolder().isEmpty() || !text.isFile()) return files;
    files.bText = true;
    // The report's files are written one after the other, the text first.
    const auto ofThisReport = [&text](const QString &AFileName) {
        const QFileInfo info(AFileName);
        return info.isFile() && info.lastModified() >= text.lastModified();
    };
    files.bDocument = ofThisReport(CrashReport_GetDocFileName());
    files.bPicture = ofThisReport(CrashReport_GetPictureFileName());
    return files;
}

QString CrashReport_MessageText(const QString &AMessage, bool bAccessViolation,
                                const TrecVek4CrashReportFiles &AFiles) {
    QString text = QStringLiteral("发生如下异常：\r\n") + AMessage;
    if (AFiles.Count() > 0) {
        text += QStringLiteral("\r\n\r\n");
        if (AFiles.bText)
            text += QStringLiteral("出错的消息已被保存为%1.\r\n").arg(CrashReport_GetTextFileName());
        if (AFiles.bDocument)
            text += QStringLiteral("出错的文档已被保存为%1.\r\n").arg(CrashReport_GetDocFileName());
        if (AFiles.bPicture)
            text += QStringLiteral("程序窗体图像已被保存为%1.\r\n").arg(CrashReport_GetPictureFileName());
        text += QStringLiteral("\r\n建议您将上述%1个文件发送给软件作者并说明情况，以便排查问题.")
                    .arg(AFiles.Count());
    }
    if (bAccessViolation)
        text += QStringLiteral("\r\n\r\n") + QStringLiteral("程序即将关闭.\r\n\r\n") +
                QStringLiteral("关闭之后，您可以重启软件，点击菜单“文件-->查看自动保存的文件”，从中打开第一个"
                               "文件(此文件应当是两三分钟之前的备份). 另存一下即可.");
    return text;
}

QString CrashReport_FatalMessageOfLastRun() {
    const QFileInfo report(CrashReport_GetTextFileName());
    const QFileInfo marker(LogFile_GetFileName());
    if (BaseFolder().isEmpty() || !report.isFile() || !marker.isFile()) return QString();
    // A report older than the marker belongs to an earlier run than the one that ended abnormally.
    if (report.lastModified() < marker.lastModified()) return QString();
    const QString message = CrashReport_ReadMessage(report.filePath());
    return CrashReport_IsAccessViolation(message) ? message : QString();
}

// ---------------------------------------------------------------------------------------------------
// Fatal signals

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kFatalSignalCount = std::size(kFatalSignals);

// Bytes the handler writes: an owner that keeps them alive and the plain pointer and size it reads.
struct TCrashBytes {
    QByteArray Owner;
    const char *Data = nullptr;
    size_t Size = 0;

    void Set(const QByteArray &ABytes) {
        Owner = ABytes;
        Data = Owner.isEmpty() ? nullptr : Owner.constData();
        Size = static_cast<size_t>(Owner.size());
    }
    // File names end with a NUL, as open() wants them (QByteArray keeps one behind its data).
    void SetFileName(const QString &AFileName) {
        Set(AFileName.isEmpty() ? QByteArray() : QFile::encodeName(AFileName));
    }
};

struct TCrashSnapshot {
    TCrashBytes Document;
    TCrashBytes DebugText; // the empty line and the debug lines, after the message
    TCrashBytes TextFileName;
    TCrashBytes DocFileName;
    TCrashBytes EmergencyCopyFileName;
};

// Two snapshots: the main thread fills the one the handler does not read, then publishes it. Once the
// handler has started the main thread changes nothing, so the snapshot being read is never freed.
TCrashSnapshot gSnapshots[2];
std::atomic<int> gPublished{0};
std::atomic<bool> gHandling{false};
// The byte-order mark and the message of each fatal signal, made before the handler is installed.
TCrashBytes gSignalHeads[kFatalSignalCount];

template <class TFunc> void UpdateSnapshot(TFunc AChange) {
    if (gHandling.load()) return;
    const int current = gPublished.load();
    const int next = 1 - current;
    gSnapshots[next] = gSnapshots[current];
    AChange(gSnapshots[next]);
    gPublished.store(next);
}

// Inside the handler: write() until all is written or it fails.
bool WriteAll(int AFd, const char *AData, size_t ASize) {
    while (ASize > 0) {
        const ssize_t n = ::write(AFd, AData, ASize);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        AData += n;
        ASize -= static_cast<size_t>(n);
    }
    return true;
}

// Inside the handler: a file made of one or two pieces; nothing without a name.
void WriteFile(const TCrashBytes &AFileName, const TCrashBytes &AFirst,
               const TCrashBytes *ASecond = nullptr) {
    if (!AFileName.Data || !AFirst.Data) return;
    const int fd = ::open(AFileName.Data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (WriteAll(fd, AFirst.Data, AFirst.Size) && ASecond && ASecond->Data)
        WriteAll(fd, ASecond->Data, ASecond->Size);
    ::close(fd);
}

void FatalSignalHandler(int ASignal) {
    // The first fatal signal writes the report; any later one (another thread's, or one raised while
    // writing) writes nothing and ends the program.
    if (!gHandling.exchange(true)) {
        const TCrashSnapshot &S = gSnapshots[gPublished.load()];
        const TCrashBytes *head = &gSignalHeads[0];
        for (size_t i = 0; i < kFatalSignalCount; ++i)
            if (kFatalSignals[i] == ASignal) head = &gSignalHeads[i];
        // The unsaved work first: it matters most.
        WriteFile(S.EmergencyCopyFileName, S.Document);
        WriteFile(S.TextFileName, *head, &S.DebugText);
        WriteFile(S.DocFileName, S.Document);
    }
    // The handler was reset to the default action on entry; the signal, blocked until the handler
    // returns, then ends the program as it would have without a handler.
    ::raise(ASignal);
}

} // namespace

QString CrashSignal_Message(int ASignal) {
    switch (ASignal) {
    case SIGSEGV:
        return QStringLiteral("Access violation (SIGSEGV: invalid memory reference)");
    case SIGBUS:
        return QStringLiteral("Access violation (SIGBUS: bus error)");
    case SIGFPE:
        return QStringLiteral("Access violation (SIGFPE: arithmetic error)");
    case SIGILL:
        return QStringLiteral("Access violation (SIGILL: illegal instruction)");
    case SIGABRT:
        return QStringLiteral("Access violation (SIGABRT: abort)");
    default:
        return QStringLiteral("Access violation (signal %1)").arg(ASignal);
    }
}

void CrashSignal_InstallHandlers() {
    static bool bInstalled = false;
    if (bInstalled) return;
    bInstalled = true;
    for (size_t i = 0; i < kFatalSignalCount; ++i)
        gSignalHeads[i].Set(ABC_Document_ToFileBytes(CrashSignal_Message(kFatalSignals[i])));
    // A stack overflow leaves no stack for the handler: it runs on a stack of its own.
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof(altStack);
    sigaltstack(&ss, nullptr);
    struct sigaction action {};
    action.sa_handler = FatalSignalHandler;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    // While one fatal signal is handled on a thread, the others wait there.
    sigemptyset(&action.sa_mask);
    for (const int sig : kFatalSignals)
        sigaddset(&action.sa_mask, sig);
    for (const int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);
}

void CrashSignal_SetDocument(const QByteArray &AFileBytes) {
    UpdateSnapshot([&](TCrashSnapshot &S) { S.Document.Set(AFileBytes); });
}

void CrashSignal_SetDebugInfoText(const QString &AText) {
    const QByteArray bytes = ToFileBytes_NoMark(kLineBreak + kLineBreak + AText);
    UpdateSnapshot([&](TCrashSnapshot &S) { S.DebugText.Set(bytes); });
}

void CrashSignal_SetFileNames(const QString &ATextFileName, const QString &ADocFileName,
                              const QString &AEmergencyCopyFileName) {
    UpdateSnapshot([&](TCrashSnapshot &S) {
        S.TextFileName.SetFileName(ATextFileName);
        S.DocFileName.SetFileName(ADocFileName);
        S.EmergencyCopyFileName.SetFileName(AEmergencyCopyFileName);
    });
}

void CrashSignal_Clear() {
    UpdateSnapshot([](TCrashSnapshot &S) { S = TCrashSnapshot(); });
}

bool CrashSignal_IsHandling() {
    return gHandling.load();
}
