#pragma once
// Restores an option hook when a test that changes it ends.

#include "Vek4.Basic.OptionHooks.h"

template <typename THook> class THookGuard {
public:
    explicit THookGuard(THook &AHook) : FHook(AHook), FSaved(AHook) {}
    ~THookGuard() { FHook = FSaved; }
    THookGuard(const THookGuard &) = delete;
    THookGuard &operator=(const THookGuard &) = delete;

private:
    THook &FHook;
    THook FSaved;
};
