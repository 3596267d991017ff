#pragma once
// The operation hints: short explanations the program shows before or after some operations, each of
// which the user may keep, see once per run or switch off (its show mode). The ordinals index the show
// modes kept in the application options, so their order is fixed.

#include <cstdint>

enum TVek4OperationHintType : uint8_t {
    ofhtCheckHealthWhenExport,
    ofhtCheckJustifyHorzAllWhenExport,
    ofhtCheckIfModifiedWhenExport,
    ofhtPrint_Before,
    ofhtExportToImage_Before,
    ofhtExportToImage_After,
    ofhtExportToPdf_Before,
    ofhtExportToPdf_After,
    ofhtExportToWord_Before,
    ofhtExportToWord_After,
    ofhtExportToClipboard_Before,
    ofhtExportToClipboard_After,
    ofhtExportToMidi_Before,
    ofhtExportToMidi_After,
    ofhtChineseCharEntered,
    ofhtInsertReturnAfterNote,
    ofhtConvertSelectionToTwoBranches,
    ofhtRestoreSystemToSinglePart,
    ofhtTitleBlockAsPageSymbolAdded,
    ofhtAddArcToFitLyric,
    ofhtAddAttachBranch,
    ofhtAttachFangZiAdded,
    ofhtLineLockButtonPressed,
    ofhtAddLyricVerse_Invalid,
    ofhtAddLyricVerse_Before,
    ofhtAddLyricVerse_FromRestNote,
    ofhtAddLyricVerse_PasteAsAttachBranch,
    ofhtAddLyricVerse_SelectionToAttachBranch,
    ofhtCorrectABCText,
    ofhtDragAttachments,
    ofhtAfterExtractPart,
    ofhtLongTimeNoSave
};

// The answer of a hint that is not shown (its show mode says never, or it was shown once already): go on,
// except for the two whose default is to leave things as they are.
constexpr bool OperationHint_GetDefaultResult(TVek4OperationHintType AType) {
    return AType != ofhtCorrectABCText && AType != ofhtLongTimeNoSave;
}
