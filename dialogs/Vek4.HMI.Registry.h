#pragma once
// The dialogs a developer can open by name without the main window: each with its default record (made over
// the document that is open, where the record's defaults come from it) and a writer of the record as text.
// tools/vekdialog-gallery opens them and photographs them; every dialog of the program is listed here.

#include "Vek4.HMI.ModalDialog.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TVek4SimpleBuffer;

// What a dialog may read of the document it is opened over.
struct TVek4DialogContext {
    TVek4SimpleBuffer *Model = nullptr;
};

struct TVek4RegisteredDialog {
    QString Name;
    // The dialog filled from its default record, not shown.
    std::function<std::unique_ptr<TVek4ModalDialog>(const TVek4DialogContext &)> Create;
    // The dialog's entry on its default record (scripted when a script waits); True when confirmed.
    // ARecordText is the record afterwards, one "Field=value" line a field.
    std::function<bool(const TVek4DialogContext &, QString &ARecordText)> Run;
};

// An entry for the form TForm over the record TInfo.
template <class TForm, class TInfo>
TVek4RegisteredDialog HMI_DialogEntry(const QString &AName,
                                      std::function<TInfo(const TVek4DialogContext &)> ADefaultRecord,
                                      std::function<QString(const TInfo &)> AToText) {
    TVek4RegisteredDialog entry;
    entry.Name = AName;
    entry.Create = [ADefaultRecord](const TVek4DialogContext &AContext) -> std::unique_ptr<TVek4ModalDialog> {
        auto form = std::make_unique<TForm>();
        HMI_FillDialog(*form, ADefaultRecord(AContext));
        return form;
    };
    entry.Run = [ADefaultRecord, AToText](const TVek4DialogContext &AContext, QString &ARecordText) {
        TInfo info = ADefaultRecord(AContext);
        const bool bConfirmed = HMI_RunDialog<TForm>(info);
        ARecordText = AToText(info);
        return bConfirmed;
    };
    return entry;
}

const std::vector<TVek4RegisteredDialog> &HMI_RegisteredDialogs();
// nullptr when no dialog has that name.
const TVek4RegisteredDialog *HMI_FindRegisteredDialog(const QString &AName);
