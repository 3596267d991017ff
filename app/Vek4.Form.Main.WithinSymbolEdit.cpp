// The messages of the in-place tool window of a temporary voice, handed to their command entries.

#include "Vek4.Form.Main.h"

#include "Vek4.Edit.CommandTable.h"
#include "frmVek4WithinSymbolEdit_AttachBranch.h"

// Turns three window messages into runs of named command-table entries and returns true for them
// whatever the command does, since the result of Run is dropped.
bool TFormVek4Main::WindowMessage_WithinSymbolEdit(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
    // Only the low 16 bits of each parameter survive, so 0x10041 arrives as 65 and -1 as 65535,
    // never negative.
    const TVek4CommandArgs Args = CommandArgs_I(int32_t(AWParam & 0xFFFF), int32_t(ALParam & 0xFFFF));
    switch (AMsg) {
    case WM_WithinSymbolEdit_AttachBranch_KeyDown:
        CommandTable().Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown"), Args);
        return true;
    case WM_WithinSymbolEdit_AttachBranch_ButtonClick:
        CommandTable().Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick"), Args);
        return true;
    case WM_WithinSymbolEdit_AttachBranch_Close:
        // Closing carries no data, so the arguments built above are left out.
        CommandTable().Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_Close"));
        return true;
    default:
        // False leaves any other message to the caller, with no command run.
        return false;
    }
}
