// Messages posted to the main window: each is handled after the code that posted it has returned, by
// number through one table.

#include "Vek4.Form.Main.h"

#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Form.Messages.h"
#include "Vek4.Platform.WindowMessage.h"

#include <array>

namespace {

using TMessageHandler = void (TFormVek4Main::*)(intptr_t AWParam, intptr_t ALParam);

struct TMessageRow {
    uint32_t Msg;
    TMessageHandler Handler;
};

} // namespace

bool TFormVek4Main::event(QEvent *AEvent) {
    if (AEvent->type() == TKtWindowMessageEvent::EventType()) {
        const auto *M = static_cast<TKtWindowMessageEvent *>(AEvent);
        WindowMessage_Dispatch(M->Msg, M->WParam, M->LParam);
        return true;
    }
    if (AEvent->type() == ToolBarUpdateEventType()) {
        if (FToolBarUpdatePending) UpdateToolBarButtons();
        return true;
    }
    if (AEvent->type() == PassedPagesCheckEventType()) {
        CheckPassedPages();
        return true;
    }
    return QMainWindow::event(AEvent);
}

void TFormVek4Main::WindowMessage_Dispatch(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
    static const std::array<TMessageRow, 5> Messages = {{
        {WM_SetDuration, &TFormVek4Main::OnMyMsg_SetDuration},
        {WM_SetDVGroup, &TFormVek4Main::OnMyMsg_SetDVGroup},
        {WM_MELODY_PLAYINGNOTE, &TFormVek4Main::OnMyMsg_UpdateDisplay_WhenPlaying},
        {WM_OperatingInstructionFormHide, &TFormVek4Main::OnMyMsg_NoAction},
        {WM_QuickStartFormHide, &TFormVek4Main::OnMyMsg_NoAction},
    }};
    // A message that outlived its document (or came before one) has nothing to act on.
    if (!GetSimpleBuffer()) return;
    if (ToolMessage_IsHandled(AMsg) || FloatToolMessage_IsHandled(AMsg)) {
        ToolMessage_Handle(AMsg, AWParam, ALParam);
        return;
    }
    if (WindowMessage_WithinSymbolEdit(AMsg, AWParam, ALParam)) return;
    for (const TMessageRow &R : Messages)
        if (R.Msg == AMsg) {
            (this->*R.Handler)(AWParam, ALParam);
            return;
        }
}

void TFormVek4Main::OnMyMsg_SetDuration(intptr_t, intptr_t) {
    EditorHost().CreateAndPopupMenuForSetDuration_FromCaretOrSelection();
}

void TFormVek4Main::OnMyMsg_SetDVGroup(intptr_t, intptr_t) {
    CommandTable().Run(QStringLiteral("Operation_ToggleDVGroup_CaretOrSelction"));
}

void TFormVek4Main::OnMyMsg_UpdateDisplay_WhenPlaying(intptr_t AWParam, intptr_t ALParam) {
    // The tempo, meter, key and end messages are for the play window.
    if (AWParam == pncNote) UpdatePlayingNote(int32_t(ALParam));
}
