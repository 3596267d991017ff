// The main window's crash report: the exception that escaped an event handler, the debug lines, and
// keeping ready what the fatal-signal handler writes.

#include "Vek4.Form.Main.h"

#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.BackgroundTasks.h"
#include "Vek4.CrashReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QSysInfo>

QString EditMode_DebugName(TVek4EditMode AEditMode) {
    switch (AEditMode) {
    case emStandard:
        return QStringLiteral("StandardMode");
    case emExtend:
        return QStringLiteral("ExtendMode");
    case emPage:
        return QStringLiteral("PageMode");
    case emLayout:
        return QStringLiteral("LayoutMode");
    default:
        return QStringLiteral("UnknownMode");
    }
}

QString TFormVek4Main::GetDebugInfoText() const {
    const int64_t now = QDeadlineTimer::current().deadline();
    QStringList lines;
    // Read once: the product name comes from a file, and the lines are made after every rebuild.
    static const QString system =
        QStringLiteral("%1 (%2 %3)")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
    lines << system;
    lines << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                 QStringLiteral("  %1").arg(static_cast<int32_t>(now));
    lines << QStringLiteral("DebugInfo = ") + DebugInfo_ToText();
    lines << QStringLiteral("FileName = ") + FileNameOpened;
    lines << QStringLiteral("RunningTime = %1s").arg(double(now - AtTime_Startup) / 1000, 0, 'f', 1);
    lines << EditMode_DebugName(FEditMode);
    if (GetSimpleBuffer()) {
        const TrecVek4Selection S = GetSelection();
        const TrecVek4Highlight H = GetHighlight();
        lines << QStringLiteral("Selection = %1,%2,%3,%4")
                     .arg(S.CaretPos_Start.BasicIndex)
                     .arg(int(S.CaretPos_Start.bRight))
                     .arg(S.CaretPos_End.BasicIndex)
                     .arg(int(S.CaretPos_End.bRight));
        lines << QStringLiteral("Highlight = %1,%2,%3")
                     .arg(H.BasicIndex)
                     .arg(H.AttachIndex)
                     .arg(H.PageSymbolIndex);
    } else {
        lines << QStringLiteral("Selection = nil") << QStringLiteral("Highlight = nil");
    }
    return lines.join(QStringLiteral("\r\n"));
}

void TFormVek4Main::OnApplicationException(const QString &AMessage) {
    const bool bAccessViolation = CrashReport_IsAccessViolation(AMessage);
    const bool bFirst = FExceptionCount == 0;
    ++FExceptionCount;
    if (!bAccessViolation && !bFirst) {
        FPrompts.ShowException(AMessage);
        return;
    }
    AutoSave_Emergency();
    // The first file that cannot be written ends the step; the message comes in any case and names
    // only the files written now.
    TrecVek4CrashReportFiles written;
    try {
        written.bText = File_SaveAllBytes(CrashReport_GetTextFileName(),
                                          CrashReport_TextFileBytes(AMessage, GetDebugInfoText()));
        bool bOk = written.bText;
        if (bOk && ABCSynRichEdit)
            bOk = written.bDocument = ABCSynRichEdit->SaveFile(CrashReport_GetDocFileName(), false);
        if (bOk) written.bPicture = grab().save(CrashReport_GetPictureFileName(), "BMP");
    } catch (...) {
    }
    ShowMessage(CrashReport_MessageText(AMessage, bAccessViolation, written));
    if (!bAccessViolation) return;
    // No close query, and the running marker stays: the next start offers the backup copies.
    if (FTerminate) {
        FTerminate();
        return;
    }
    WaitForBackgroundTasks();
    QCoreApplication::exit(1);
}

void TFormVek4Main::CrashSignal_UpdateDocument() {
    if (!ABCSynRichEdit) return;
    // Called after a rebuild: the live text is what the rebuild read, unless none has read it yet.
    const QString &Read = ABCSynRichEdit->GetTextReadByRebuild();
    CrashSignal_SetDocument(ABC_Document_ToFileBytes(Read.isNull() ? ABCSynRichEdit->GetLinesText() : Read));
    CrashSignal_SetDebugInfoText(GetDebugInfoText());
}

void TFormVek4Main::CrashSignal_UpdateFileNames() {
    if (!ABCSynRichEdit) return;
    CrashSignal_SetFileNames(CrashReport_GetTextFileName(), CrashReport_GetDocFileName(),
                             AutoSave_GetEmergencyFileName());
    CrashSignal_SetDebugInfoText(GetDebugInfoText());
}
