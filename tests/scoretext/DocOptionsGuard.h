#pragma once
// Gives a test the document options to change and puts the options back as they were when it ends.

#include "Vek4.Basic.DocOptions.h"

class TDocOptionsGuard {
public:
    TDocOptionsGuard() : FSaved(DocOptions()) {}
    ~TDocOptionsGuard() { DocOptions() = FSaved; }
    TDocOptionsGuard(const TDocOptionsGuard &) = delete;
    TDocOptionsGuard &operator=(const TDocOptionsGuard &) = delete;

    TrecVek4DocOptions &Options() { return DocOptions(); }

private:
    TrecVek4DocOptions FSaved;
};
