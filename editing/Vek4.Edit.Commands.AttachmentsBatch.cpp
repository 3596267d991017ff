// The batch attachment tool's requests, applied to the attachments they concern.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachmentsBatch.h"
#include "Vek4.Buffer.SimpleBuffer.h"

bool TVek4EditCommands::Operation_ProcessAttachments(const TrecVek5AttachmentsOperation &AOperation,
                                                     bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The tool opens on a selection in standard mode and on a dragged area in extend mode.
    if (AOperation.bSelectingAreaMode ? !EditMode_IsExtend() : !EditMode_IsStandard()) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanProcessAttachments(*M, AOperation, Items);
    // Deleted items take any highlight on them along.
    TrecVek4Highlight Cleared;
    return ApplyPlan(bPlanned, Items, nullptr, AOperation.AType == aotDelete ? &Cleared : nullptr, false,
                     bOnlyCalc);
}

void TVek4EditCommands::FillCommandTable_AttachmentsBatch(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // The request as CommandArgs_FromAttachmentsOperation carries it.
    T.Fill(QStringLiteral("Operation_ProcessAttachments"), [this](A a, bool c) {
        return Operation_ProcessAttachments(CommandArgs_ToAttachmentsOperation(a), c);
    });
}
