#include "Vek4.Platform.TimeSource.h"

#include <chrono>

double TimeSource_SystemNow() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point Origin = Clock::now();
    return std::chrono::duration<double, std::milli>(Clock::now() - Origin).count();
}

TKtTimeSource TimeSource_System() {
    return &TimeSource_SystemNow;
}
