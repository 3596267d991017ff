#pragma once
// The short tasks the general timer runs off the main thread: the backup copy of the document and the
// saving of the usage statistics. Everything a task needs is taken on the main thread and handed over
// as values (a backup: its file name, the document already encoded as on disk and the digest of its
// text); a task only writes files and deletes old backup copies, and touches no window and no page model.
//
// The tasks run one after the other on one worker, so a backup written at once (after a load or a save)
// never races one of the timer's. They are waited for before the owner goes, so no copy is left
// half-written at exit.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class QObject;
class QThreadPool;

// Only this many backup copies (the newest, over all documents) stay in the backup folder.
constexpr int32_t AutoSave_KeepCount = 30;

struct TrecVek4AutoSaveJob {
    QString FileName;
    QByteArray FileBytes;
    QString MD5;
};

class TVek4BackgroundTasks {
public:
    TVek4BackgroundTasks();
    ~TVek4BackgroundTasks();
    TVek4BackgroundTasks(const TVek4BackgroundTasks &) = delete;
    TVek4BackgroundTasks &operator=(const TVek4BackgroundTasks &) = delete;

    // The digest of the text of the last backup copy written; empty before the first one.
    QString GetLastAutoSaveMD5() const;
    // Writes the copy on the calling thread, then deletes all but the newest copies. A copy that would
    // hold the same bytes as the newest copy of its document is not written: that one already keeps
    // them. The digest is remembered once the text is kept, so a failed copy is tried again next time.
    // True when a new copy was written.
    bool WriteAutoSave(const TrecVek4AutoSaveJob &AJob);
    // The same on the worker; ADone(written) runs afterwards on AContext's thread. AContext outlives the
    // task: its owner waits for the tasks before it goes.
    void StartAutoSave(TrecVek4AutoSaveJob AJob, QObject *AContext, std::function<void(bool)> ADone);
    // Any other short task (the usage statistics); its errors are dropped.
    void Start(std::function<void()> ATask);
    // Returns once every task started has ended.
    void WaitForDone();
    // The backup copies this run wrote (full names, oldest first), so that the copies a run that ended
    // abnormally left can be told from this run's. Copies written elsewhere (the emergency copy) are
    // noted by their writer.
    QStringList GetFilesWrittenThisRun() const;
    void NoteFileWrittenThisRun(const QString &AFileName);

private:
    std::unique_ptr<QThreadPool> FPool;
    mutable std::mutex FMutex;
    QString FLastAutoSaveMD5;
    QStringList FFilesWrittenThisRun;
};
