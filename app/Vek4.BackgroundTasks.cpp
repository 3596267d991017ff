#include "Vek4.BackgroundTasks.h"

#include "Vek4.Basic.FileNames.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>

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
        if (AJob.FileName.isEmpty() || !File_SaveAllBytes(AJob.FileName, AJob.FileBytes)) return false;
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FLastAutoSaveMD5 = AJob.MD5;
        }
        // The base folder the pruning lists is set at start-up, before any task runs.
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
