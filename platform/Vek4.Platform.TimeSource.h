#pragma once
// The time every clock of playback reads: milliseconds of a monotonic clock, as a double so that
// differences keep sub-millisecond precision. Tests hand in a time source of their own.

#include <functional>

using TKtTimeSource = std::function<double()>;

// Milliseconds since the first call in this process, from the steady clock.
double TimeSource_SystemNow();
TKtTimeSource TimeSource_System();

// Milliseconds since the system started this process (to the clock tick of the system, 10 ms); -1 where
// the system does not tell.
double Process_MsSinceStart();
