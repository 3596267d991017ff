#pragma once
// Numbers of the messages the shell's own windows post to the main window.

#include "Vek4.Platform.WindowMessage.h"

// The help viewer was hidden.
constexpr uint32_t WM_OperatingInstructionFormHide = WM_USER + 333;
// The quick-start window was hidden.
constexpr uint32_t WM_QuickStartFormHide = WM_USER + 399;
