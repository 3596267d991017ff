#pragma once
// A document too large for the memory at hand makes an allocation fail somewhere in reading, building or
// writing it. The tools then stop with one line that says so and exit non-zero instead of being killed.
// By the time the line is written, the unwinding has freed what the document held.

#include <QString>

#include <cstdio>
#include <new>

// Runs ARun and returns its exit code; when memory runs out, writes
// "PREFIXout of memory: FILE is too large to WHAT" on stderr and returns 1.
template <class TRun>
int Tool_StopWhenOutOfMemory(const char *APrefix, const QString &AFileName, const char *AWhat, TRun &&ARun) {
    try {
        return ARun();
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%sout of memory: %s is too large to %s\n", APrefix,
                     AFileName.toUtf8().constData(), AWhat);
        return 1;
    }
}
