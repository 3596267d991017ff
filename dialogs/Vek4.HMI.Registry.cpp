#include "Vek4.HMI.Registry.h"

#include "frmVek4AddTupletArc.h"
#include "frmVek4DemoControls.h"
#include "frmVek4DemoEditNote.h"
#include "frmVek4SelectPitches.h"

const std::vector<TVek4RegisteredDialog> &HMI_RegisteredDialogs() {
    static const std::vector<TVek4RegisteredDialog> dialogs = {
        HMI_DialogEntry<TVek4FormDemoControls, TrecVek4FormInfo_DemoControls>(
            QStringLiteral("DemoControls"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_DemoControls(); },
            [](const TrecVek4FormInfo_DemoControls &I) { return I.ToText(); }),
        HMI_DialogEntry<TVek4FormDemoEditNote, TrecVek4FormInfo_EditNote>(
            QStringLiteral("EditNote"),
            [](const TVek4DialogContext &) { return TrecVek4FormInfo_EditNote(); },
            [](const TrecVek4FormInfo_EditNote &I) { return QStringLiteral("ABCText=") + I.ABCText; }),
        HMI_DialogEntry<TVek4FormAddTupletArc, TrecVek4FormInfo_AddTupletArc>(
            QStringLiteral("AddTupletArc"),
            [](const TVek4DialogContext &) {
                TrecVek4FormInfo_AddTupletArc I;
                I.ABCText = QStringLiteral("1 2 3");
                return I;
            },
            [](const TrecVek4FormInfo_AddTupletArc &I) {
                return QStringLiteral("TupletNumber=%1\nUnderlineCount=%2")
                    .arg(I.TupletNumber)
                    .arg(I.UnderlineCount);
            }),
        HMI_DialogEntry<TVek4FormSelectPitches, TrecVek4FormInfo_SelectPitches>(
            QStringLiteral("SelectPitches"),
            [](const TVek4DialogContext &) {
                TrecVek4FormInfo_SelectPitches I;
                I.Mode = spmChord;
                return I;
            },
            [](const TrecVek4FormInfo_SelectPitches &I) {
                return QStringLiteral("NewPitches=") + Pitches_ToText(I.NewPitches);
            }),
    };
    return dialogs;
}

const TVek4RegisteredDialog *HMI_FindRegisteredDialog(const QString &AName) {
    for (const TVek4RegisteredDialog &d : HMI_RegisteredDialogs())
        if (d.Name.compare(AName, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}
