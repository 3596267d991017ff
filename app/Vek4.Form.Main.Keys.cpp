// The keys of standard mode on the score page: note entry with its grace and chord prefix, the
// beat-group key, transposition and the accidental, deleting and line breaks at the caret; and the keys
// of page mode. Every row compares the whole modifier set, so a key
// pressed while a mouse button is held matches no row.

#include "Vek4.Form.Main.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Platform.WindowMessage.h"

namespace {

// The messages by which the beat-group key and the duration key reach the window's menus and commands.
constexpr uint32_t WM_SetDuration = WM_USER + 97;
constexpr uint32_t WM_SetDVGroup = WM_USER + 98;

const TShiftState kNone;

} // namespace

bool TFormVek4Main::IsDVGroupShortCutKey(uint16_t AKey) {
    if (AKey == VK_NUMLOCK) return true;
    return ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB ? AKey == VK_TAB : AKey == VK_SPACE;
}

bool TFormVek4Main::FormKeyDown_StandardMode(uint16_t AKey, TShiftState AShift) {
    if ((AKey == 'I' || AKey == 'O') && AShift == kNone) {
        const TVek4SimpleBuffer *M = GetSimpleBuffer();
        if (M && M->Selection_IsEmpty() && M->CaretPos_IsNote()) FQuickStatus = AKey == 'I' ? gsGrace : gsChord;
        return true;
    }
    bool bHandled = false;
    KeyDown_StandardMode(AKey, AShift, bHandled);
    FQuickStatus = qsNormal;
    return bHandled;
}

void TFormVek4Main::KeyDown_StandardMode(uint16_t AKey, TShiftState AShift, bool &bHandled) {
    bHandled = false;
    if (KeyDown_MoveCaret(AKey, AShift)) {
        bHandled = true;
        return;
    }
    KeyDown_StandardMode_Notes(AKey, AShift, bHandled);
    if (bHandled || AShift != kNone) return;

    TVek4EditCommands &C = EditCommands();
    switch (AKey) {
    case VK_BACK:
        C.Operation_Delete_StandardMode(true);
        break;
    case VK_DELETE:
        C.Operation_Delete_StandardMode(false);
        break;
    case VK_RETURN:
        C.Operation_InsertSymbol_Return();
        break;
    default:
        return;
    }
    bHandled = true;
}

void TFormVek4Main::KeyDown_StandardMode_Notes(uint16_t AKey, TShiftState AShift, bool &bHandled) {
    TVek4EditCommands &C = EditCommands();
    bHandled = C.KeyDown_NoteKeys(AKey, AShift);
    if (bHandled) return;
    if (AShift == kNone && (AKey == VK_TAB || AKey == VK_CAPITAL || AKey == VK_SPACE || AKey == VK_NUMLOCK)) {
        if (IsDVGroupShortCutKey(AKey)) {
            WindowMessage_PostToMainWindow(WM_SetDVGroup, 0, 0);
            // Whatever the beat-group key then does (menu or toggle), the next note starts a new run;
            // reset here as well, so a blank between notes works before the beat-group commands exist.
            C.NotesEnteredCount_Update(neeReset);
        }
        else if (AKey == VK_TAB || AKey == VK_CAPITAL)
            WindowMessage_PostToMainWindow(WM_SetDuration, 0, 0);
        else
            // A blank between notes: the next note starts a new run for the automatic barline.
            C.NotesEnteredCount_Update(neeReset);
        bHandled = true;
        return;
    }
    // Ctrl+Up and Ctrl+Down transpose, Shift+3 steps the accidental.
    bHandled = C.KeyDown_NoteEditKeys(AKey, AShift);
}

void TFormVek4Main::KeyDown_PageMode(uint16_t AKey, TShiftState AShift, bool &bHandled) {
    bHandled = EditCommands().KeyDown_PageModeKeys(AKey, AShift);
}
