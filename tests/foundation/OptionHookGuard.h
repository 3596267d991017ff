#pragma once
// Restores an option hook when a test that changes it ends.

#include "Vek4.Basic.OptionHooks.h"

class TOptionHookGuard {
public:
    explicit TOptionHookGuard(TVek4BoolOptionHook &AHook) : FHook(AHook), FSaved(AHook) {}
    ~TOptionHookGuard() { FHook = FSaved; }
    TOptionHookGuard(const TOptionHookGuard &) = delete;
    TOptionHookGuard &operator=(const TOptionHookGuard &) = delete;

private:
    TVek4BoolOptionHook &FHook;
    TVek4BoolOptionHook FSaved;
};
