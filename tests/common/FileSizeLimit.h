#pragma once
// A disk with no room, for tests of failed saves: while one of these lives, every file this process
// writes stops at a few bytes. SIGXFSZ is ignored meanwhile, so the write fails with EFBIG instead of
// ending the process; the old limit and handler come back when it goes.

#include <sys/resource.h>

#include <csignal>

class TScopedFileSizeLimit {
public:
    explicit TScopedFileSizeLimit(rlim_t ABytes = 16) {
        FSet = getrlimit(RLIMIT_FSIZE, &FOld) == 0;
        if (!FSet) return;
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = FOld;
        full.rlim_cur = ABytes;
        FSet = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~TScopedFileSizeLimit() {
        if (FSet) setrlimit(RLIMIT_FSIZE, &FOld);
        if (FOldHandler != SIG_ERR) std::signal(SIGXFSZ, FOldHandler);
    }
    TScopedFileSizeLimit(const TScopedFileSizeLimit &) = delete;
    TScopedFileSizeLimit &operator=(const TScopedFileSizeLimit &) = delete;
    // False when the limit could not be set: the test cannot show a full disk.
    bool IsSet() const { return FSet; }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = SIG_ERR;
    bool FSet = false;
};
