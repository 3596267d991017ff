#pragma once
// What the page-model benchmarks share: a generated song and the fonts every build measures with.

#include "Vek4.Basic.MusicFont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

// ALines lines of 4 measures of 2/4 with the common note forms (underlines, a tuplet, an arc, grace
// notes, dots, accidentals, a dash, a final barline), a Return after every line; 72 lines fill 4 A4 pages.
// ATitleExtra: further ".Title" lines.
inline QString Bench_GeneratedSong(int ALines, const QString &ATitleExtra = QString()) {
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\rPaper = 210, 297\r.Fonts\r");
    t += QStringLiteral(".Title\rTitle = Generated\rKeyAndMeters = {1=D,2/4}\r") + ATitleExtra;
    t += QStringLiteral(".Voice\r");
    for (int line = 0; line < ALines; ++line)
        t += QStringLiteral("1_2_ 3 | {(3}4_5_6_) 5 | ( 5. 6_ 1g 7d ) | #4 - |] $\r");
    t += QStringLiteral(".Words\r.Attachments\r.Page\r");
    return t;
}

// A GUI application (fonts need one) and the music font, made once.
inline void Bench_EnsureFonts() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        new QGuiApplication(argc, argv);
    }
    if (!MusicFont()) MusicFont_Create();
}
