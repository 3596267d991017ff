#pragma once
// A generated song with repeats and voltas, the size of the page-model benchmarks' songs.

#include <QString>

// ALines lines of 4 measures of 2/4 (72 lines fill 5 A4 pages, 720 lines 43), in groups of three lines: a
// repeat opened at the group's first barline, a volta "1." over the last two measures of the second line
// closed by ":|", and a volta "2." that starts at that barline, runs over the line end and closes at the
// final barline of the third line. Every volta "1." wraps nothing, every "2." wraps one line end.
inline QString Bench_GeneratedSongWithRepeats(int ALines) {
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\rPaper = 210, 297\r.Fonts\r");
    t += QStringLiteral(".Title\rTitle = Generated\rKeyAndMeters = {1=D,2/4}\rExpression = {J=96}Allegro\r");
    t += QStringLiteral(".Voice\r");
    static const QString Lines[3] = {
        QStringLiteral("|: 1_2_ 3 | {(3}4_5_6_) 5 | ( 5. 6_ 1g 7d ) | #4 - | $\r"),
        QStringLiteral("1_2_ 3 | 5 5 |[1. ( 5. 6_ 1g 7d ) | #4 - :|[2. $\r"),
        QStringLiteral("4 3 | 2 1 | 5. 6_ | 7 1 |] $\r"),
    };
    for (int line = 0; line < ALines; ++line)
        t += Lines[line % 3];
    t += QStringLiteral(".Words\r.Attachments\r.Page\r");
    return t;
}
