// The main window's general timer and the backup copies of the document: the tick, the backup copy
// (written at once after a load or a save, handed to the worker by the timer), the emergency copy of
// the crash path, the name a document without a file goes by, and the warning after a long time
// without saving.

#include "Vek4.Form.Main.h"

#include "MyUtils.MD5.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.BackgroundTasks.h"
#include "Vek4.CrashReport.h"

#include <QDir>
#include <QTimer>

namespace {

constexpr int32_t kGeneralTimerInterval_ms = 1000;
constexpr int32_t kAutoSaveTicks = 199;
constexpr int32_t kUsageTicks = 60;
const QString kUntitledName = QStringLiteral("新建文档");

} // namespace

QString AutoGetFileName_From(const QString &AFileNameOpened, const QString &ATitle, const QString &AExtName) {
    if (AFileNameOpened.isEmpty()) return (ATitle.isEmpty() ? kUntitledName : ATitle) + AExtName;
    // The extension is what follows the last dot of the name itself, not of a folder.
    const qsizetype slash = AFileNameOpened.lastIndexOf(u'/');
    const qsizetype dot = AFileNameOpened.lastIndexOf(u'.');
    return (dot > slash ? AFileNameOpened.left(dot) : AFileNameOpened) + AExtName;
}

QString AutoSave_CopyToRecover(const QStringList &ASortedCopies, const QStringList &AWrittenThisRun) {
    QStringList ours;
    for (const QString &F : AWrittenThisRun)
        ours << QDir::cleanPath(F);
    for (const QString &F : ASortedCopies)
        if (!ours.contains(QDir::cleanPath(F))) return F;
    return QString();
}

QString TFormVek4Main::AutoGetFileName(const QString &AExtName) const {
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    return AutoGetFileName_From(FileNameOpened, M ? M->GetTitleText() : QString(), AExtName);
}

void TFormVek4Main::StartGeneralTimer() {
    if (tmrGeneral) return;
    tmrGeneral = new QTimer(this);
    tmrGeneral->setInterval(kGeneralTimerInterval_ms);
    connect(tmrGeneral, &QTimer::timeout, this, [this] { tmrGeneralTimer(); });
    tmrGeneral->start();
}

bool TFormVek4Main::Melody_IsPlaying() const {
    if (FMelodyIsPlaying) return FMelodyIsPlaying();
    const TVek4SimpleBuffer *M = GetSimpleBuffer();
    return M && M->Melody_IsPlaying();
}

void TFormVek4Main::tmrGeneralTimer() {
    ++TimerCount;
    if (!FActivated) return;
    UpdateFormCaption();
    // The counter runs on while a song plays, so the copy comes at the next multiple after it ends.
    ++TimerCount_ForAutoSave;
    if (TimerCount_ForAutoSave % kAutoSaveTicks == 0 && !Melody_IsPlaying()) AutoSave_Run(true);
    if (TimerCount % kUsageTicks == 0 && !Melody_IsPlaying())
        FBackgroundTasks->Start(UsageInfo_IncRunMinutesAndPrepareSave());
    WarningWhenLongTimeNoSave();
    // The report of a fatal signal tells how long the program ran.
    if (ABCSynRichEdit) CrashSignal_SetDebugInfoText(GetDebugInfoText());
}

void TFormVek4Main::AutoSave() {
    AutoSave_Run(false);
}

void TFormVek4Main::AutoSave_Run(bool bInBackground) {
    if (!FBackgroundTasks || !ABCSynRichEdit) return;
    // A copy written now comes after any the worker still writes, and its number after theirs.
    if (!bInBackground) FBackgroundTasks->WaitForDone();
    TrecVek4AutoSaveJob job;
    try {
        const QString path = AutoSave_GetNextFileName(AutoGetFileName(DocFileExt));
        // Without a name for the copy the counter is left as it is.
        if (path.isEmpty()) return;
        if (AutoSave_ForceFolder()) {
            // The copy holds what a save would write now, and the digest is of that text.
            const QString text = ABCSynRichEdit->GetLinesText();
            const QString md5 = MD5_StringToHex(text);
            if (md5 != FBackgroundTasks->GetLastAutoSaveMD5()) {
                job.FileName = path;
                job.FileBytes = ABC_Document_ToFileBytes(text);
                job.MD5 = md5;
            }
        }
    } catch (...) {
        job = TrecVek4AutoSaveJob();
    }
    TimerCount_ForAutoSave = 1;
    if (job.FileName.isEmpty()) return;
    if (bInBackground) {
        FBackgroundTasks->StartAutoSave(std::move(job), this, [this](bool bWritten) {
            if (bWritten) CrashSignal_UpdateFileNames();
        });
    } else if (FBackgroundTasks->WriteAutoSave(job)) {
        CrashSignal_UpdateFileNames();
    }
}

QString TFormVek4Main::AutoSave_GetEmergencyFileName() const {
    return AutoSave_GetNextFileName(FileNameOpened.isEmpty() ? kUntitledName + DocFileExt : FileNameOpened);
}

void TFormVek4Main::AutoSave_Emergency() {
    if (!ABCSynRichEdit) return;
    try {
        const QString path = AutoSave_GetEmergencyFileName();
        if (path.isEmpty() || !AutoSave_ForceFolder()) return;
        // A fatal signal after an exception the program survived writes the copy after this one.
        if (!ABCSynRichEdit->SaveFile(path, false)) return;
        if (FBackgroundTasks) FBackgroundTasks->NoteFileWrittenThisRun(path);
        CrashSignal_UpdateFileNames();
    } catch (...) {
    }
}

void TFormVek4Main::WaitForBackgroundTasks() {
    if (FBackgroundTasks) FBackgroundTasks->WaitForDone();
}

void TFormVek4Main::WarningWhenLongTimeNoSave() {
    if (!ABCSynRichEdit || !ABCSynRichEdit->TimeTooLong_SinceLastModified() || !isActiveWindow()) return;
    // Once per stretch of unsaved changes: the clock starts again only after a save and a new change.
    ABCSynRichEdit->ResetLastModifiedTimer();
    if (ShowOperationHint(ofhtLongTimeNoSave, QString())) Operation_SaveFile();
}
