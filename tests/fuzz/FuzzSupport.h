#pragma once
// What every fuzz target shares: the checks that turn a broken promise into a finding, and the program's
// set-up (an offscreen GUI application and the music font) made once per process.

#include "Vek4.Basic.MusicFont.h"

#include <QGuiApplication>

#include <cstdlib>

inline void Fuzz_Check(bool Condition) {
    if (!Condition) __builtin_trap();
}

// Drawing and text measuring need a GUI application; the windowless platform keeps the target headless.
// Qt reads only the program's name: libFuzzer's options are not for it.
inline void Fuzz_StartGuiApplication(int *argc, char ***argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int Argc = 1;
    static char *Argv[] = {(*argv)[0], nullptr};
    static QGuiApplication *App = new QGuiApplication(Argc, Argv);
    (void)App;
    (void)argc;
    // The music font comes first, as in the program: the document options measure with it.
    MusicFont_Create();
}
