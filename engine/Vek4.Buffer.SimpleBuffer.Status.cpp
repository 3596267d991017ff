/*
 * Keeps the process-wide caret column and last highlight as function-local statics, built on first
 * use and handed out by reference, and fills or clears the editing state.
 */
#include "Vek4.Buffer.SimpleBuffer.Status.h"

float &CaretColumnX() {
    static float Value = -1.0f;
    return Value;
}

TrecVek4LastNonEmptyHighlight &LastNonEmptyHighlight() {
    static TrecVek4LastNonEmptyHighlight Value;
    return Value;
}

void TrecVek4ClipBoardData_StandardMode::Initialize(
    const QString &AABCText_VoiceSection, int32_t ABasicSymbolCount, int32_t ANoteCount,
    const std::vector<TrecVek4ClipBoardData_StandardMode_AttachmentsInfoItem> &AAttachmentsInfoArray) {
    ABCText_VoiceSection = AABCText_VoiceSection;
    BasicSymbolCount = ABasicSymbolCount;
    NoteCount = ANoteCount;
    AttachmentsInfoArray = AAttachmentsInfoArray;
    // Verses are no parameter: those of an earlier copy are dropped here, so new ones must be
    // added after this call.
    LyricsInfoArray.clear();
}

void TrecVek4SimpleBufferInternalStatus::ClearAll() {
    Clear_Selection();
    Clear_Highlight();
    Clear_ClipBoardData_Basic();
    Clear_ClipBoardData_Attachments();
    Clear_ClipBoardData_Page();
    WithinSymbolEditStatusInfo.SetToDefault();
}
