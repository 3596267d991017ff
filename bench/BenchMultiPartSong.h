#pragma once
// A generated score of four parts: systems of four lines joined by a square bracket on the first note of
// each, 4 systems (16 lines) to an A4 page with a page break after each page, the key changing every
// 8 lines (every second system) through the circle of fifths.

#include <QString>

#include <iterator>

// The score of APages pages.
inline QString Bench_MultiPartSong(int APages) {
    static const char *const Keys[] = {"C", "G", "D", "A", "E", "B", "F", "bB", "bE", "bA"};
    // Each part's line: 4 measures of 2/4 with underlines, a tuplet, a dot, an accidental and a dash.
    static const char *const Parts[] = {
        "1_2_ 3 | {(3}4_5_6_) 5 | 5. 6_ | #4 - |",
        "3_4_ 5 | {(3}6_7_1g_) 7 | 7. 1g_ | #6 - |",
        "5d_6d_ 7d | {(3}1_2_3_) 2 | 2. 3_ | #1 - |",
        "1d_1d_ 5dd | {(3}4d_4d_4d_) 5dd | 1d. 1d_ | 5dd - |",
    };
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\rPaper = 210, 297\r.Fonts\r");
    t += QStringLiteral(".Title\rTitle = Generated in parts\rKeyAndMeters = {1=C,2/4}\r");
    t += QStringLiteral(".Voice\r");
    QString Attachments = QStringLiteral(".Attachments\r");
    const int Systems = APages * 4;
    for (int s = 0; s < Systems; ++s) {
        for (int p = 0; p < 4; ++p) {
            t += QLatin1String(Parts[p]);
            // The last line of a page breaks the page.
            t += s % 4 == 3 && p == 3 ? QStringLiteral(" $(False,0.00,1.00,True,False,False)\r")
                                      : QStringLiteral(" $\r");
        }
        // The bracket spans the four lines' barlines (lines about 14.5 mm apart), from part 0's first note;
        // its length leaves some 6 mm either way before it would cover one line more or less. Measures
        // count from 1.
        const int FirstMeasure = s * 16 + 1;
        Attachments +=
            QStringLiteral("Brace@%1,1(-1.50,-2.18) = ZhiKuoHao, Right, 53.36, []\r").arg(FirstMeasure);
        if (s % 2 == 0 && s > 0)
            Attachments +=
                QStringLiteral("Text@%1,1(0.00,-2.50) = Default, {1=%2}, {}, [], $FF000000, True, False\r")
                    .arg(FirstMeasure)
                    .arg(QLatin1String(Keys[(s / 2) % std::size(Keys)]));
    }
    return t + QStringLiteral(".Words\r") + Attachments + QStringLiteral(".Page\r");
}
