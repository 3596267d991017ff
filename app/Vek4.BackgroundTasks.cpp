#include "Vek4.BackgroundTasks.h"

#include "Vek4.Basic.FileNames.h"

#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

namespace {

// The newest backup copy of the document a copy's name belongs to (names compared ignoring case, as
// their numbering is); empty when there is none.
QString AutoSave_GetNewestCopyOfSameDocument(const QString &ACopyFileName) {
    QString name;
    int32_t number = 0;
    if (!AutoSave_ParseFileName(ACopyFileName, name, number)) return QString();
    for (const QString &F : AutoSave_GetSortedFileList()) {
        QString other;
        if (AutoSave_ParseFileName(F, other, number) && other.compare(name, Qt::CaseInsensitive) == 0)
            return F;
    }
    return QString();
}

bool File_HoldsBytes(const QString &AFileName, const QByteArray &ABytes) {
    if (AFileName.isEmpty()) return false;
    QFile file(AFileName);
    // Most copies that differ differ in size; only those of the same size are read.
    if (file.size() != ABytes.size() || !file.open(QIODevice::ReadOnly)) return false;
    return file.readAll() == ABytes;
}

} // namespace

TVek4BackgroundTasks::TVek4BackgroundTasks() : FPool(std::make_unique<QThreadPool>()) {
    FPool->setMaxThreadCount(1);
}

TVek4BackgroundTasks::~TVek4BackgroundTasks() {
    WaitForDone();
}

QString TVek4BackgroundTasks::GetLastAutoSaveMD5() const {
    const std::lock_guard<std::mutex> lock(FMutex);
    return FLastAutoSaveMD5;
}

bool TVek4BackgroundTasks::WriteAutoSave(const TrecVek4AutoSaveJob &AJob) {
    try {
        if (AJob.FileName.isEmpty()) return false;
        // Opening an unchanged document, or a new run on it, adds no copy of what is kept already. The
        // base folder the listing and the pruning read is set at start-up, before any task runs.
        const bool bKept =
            File_HoldsBytes(AutoSave_GetNewestCopyOfSameDocument(AJob.FileName), AJob.FileBytes);
        if (!bKept && !File_SaveAllBytes(AJob.FileName, AJob.FileBytes)) return false;
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FLastAutoSaveMD5 = AJob.MD5;
            if (!bKept) FFilesWrittenThisRun.append(AJob.FileName);
        }
        if (bKept) return false;
        AutoSave_DeleteOld(AutoSave_KeepCount);
        return true;
    } catch (...) {
        return false;
    }
}

void TVek4BackgroundTasks::StartAutoSave(TrecVek4AutoSaveJob AJob, QObject *AContext,
                                         std::function<void(bool)> ADone) {
    FPool->start([this, job = std::move(AJob), AContext, done = std::move(ADone)] {
        const bool bWritten = WriteAutoSave(job);
        if (AContext && done)
            QMetaObject::invokeMethod(
                AContext, [done, bWritten] { done(bWritten); }, Qt::QueuedConnection);
    });
}

void TVek4BackgroundTasks::Start(std::function<void()> ATask) {
    FPool->start([task = std::move(ATask)] {
        try {
            if (task) task();
        } catch (...) {
        }
    });
}

void TVek4BackgroundTasks::WaitForDone() {
    FPool->waitForDone();
}

QStringList TVek4BackgroundTasks::GetFilesWrittenThisRun() const {
    const std::lock_guard<std::mutex> lock(FMutex);
    return FFilesWrittenThisRun;
}

void TVek4BackgroundTasks::NoteFileWrittenThisRun(const QString &AFileName) {
    const std::lock_guard<std::mutex> lock(FMutex);
    FFilesWrittenThisRun.append(AFileName);
}
