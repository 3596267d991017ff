#pragma once
// The operation hints: their texts, buttons and default answers, the decision whether a hint is shown
// from the show mode the user chose for it, and the flags of the hints already shown in this run. The
// window that shows a hint is the caller's; it reports the answer and the show mode chosen in it, which
// is kept in the application options and saved with them.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.OperationHintType.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

enum TVek4OperationHintOption_Buttons : uint8_t { ohobOK, ohobYesNo, ohobOkCancel };

struct TrecVek4OperationHintData {
    TVek4OperationHintOption_ShowMode DefaultShowMode = ohosmAlways;
    // The answer when the hint is not shown.
    bool DefaultModalResult = true;
    TVek4OperationHintOption_Buttons Buttons = ohobYesNo;
    // Lines end with CR LF.
    QString strHint;
};

using TVek4OperationHintShowModes = std::array<TVek4OperationHintOption_ShowMode, OperationHintType_Count>;

// The hint's entry with AExtraText put in its place (hints without a place for it ignore it). The type is
// masked to its low 7 bits; a number beyond the 32 hints gives an empty OK-only entry that answers False.
TrecVek4OperationHintData OperationHint_GetData(uint8_t AType, const QString &AExtraText = QString());

// The 32 default show modes into a buffer or into the application options' OperationHintShowModeArray.
void OperationHint_GetShowModes(TVek4OperationHintShowModes &AShowModes);
void OperationHint_GetShowModes(TrecVek4ApplicationOptions &AOptions);
// Every show mode set to AMode.
void OperationHint_SetAllShowModes(TVek4OperationHintShowModes &AShowModes,
                                   TVek4OperationHintOption_ShowMode AMode);
void OperationHint_SetAllShowModes(TrecVek4ApplicationOptions &AOptions,
                                   TVek4OperationHintOption_ShowMode AMode);

// Shown when the mode says always, once and it was not shown in this run yet, or when the stored value is
// none of the three modes; never shown when it says never.
bool OperationHint_IsShown(TVek4OperationHintOption_ShowMode AMode, bool bShownInThisRun);

// What the hint window gets and gives back: the hint, its entry with the extra text, and the show mode,
// which the window shows and the user may change there.
struct TrecVek4OperationHintPrompt {
    TVek4OperationHintType AType = ofhtCheckHealthWhenExport;
    TrecVek4OperationHintData Data;
    TVek4OperationHintOption_ShowMode ShowMode = ohosmAlways;
};
// Shows the hint window; True when it closed with OK ("确定", "是" or Enter).
using TVek4OperationHintPromptFunc = std::function<bool(TrecVek4OperationHintPrompt &APrompt)>;

// The hints of one run of the program: which of them were shown already.
class TVek4OperationHints {
public:
    // ShowOperationHint: by the show mode kept in the application options, either the hint's default
    // answer without a window, or the window through APrompt, after which the hint counts as shown in
    // this run and the show mode chosen in the window is kept in the options. The user's answer.
    bool ShowOperationHint(TVek4OperationHintType AType, const QString &AExtraText,
                           const TVek4OperationHintPromptFunc &APrompt);
    bool ShownInThisRun(TVek4OperationHintType AType) const;

private:
    std::array<bool, OperationHintType_Count> FShownInThisRun{};
};
