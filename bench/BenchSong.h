#pragma once
// What the page-model benchmarks share: generated songs and the fonts every build measures with.

#include "Vek4.Basic.MusicFont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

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

// A song as people write them: the choral melody of Beethoven's Ninth Symphony (1824, public domain) in
// stanzas of four lines of four 4/4 measures, each stanza with slurs, a voice text, two verses of lyrics
// (Tang poems in Chinese, Schiller's words in German, both public domain), a dynamic mark, a crescendo
// and a diminuendo hairpin and two attached texts. Every other stanza varies its rhythm a little.
// Bench_SongOfPages picks the stanzas for a number of pages.
inline QString Bench_SongWithVerses(int AStanzas) {
    // One syllable per note, 62 notes a stanza; the two slurred eighths of line 3 share a syllable.
    static const QStringList Chinese =
        QStringLiteral("床 前 明 月 光 疑 是 地 上 霜 举 头 望 明 月 低 头 思 故 乡 "
                       "春 眠 不 觉 晓 处 处 闻 啼 鸟 夜 来 风 雨 声 花 落 知 多 少 "
                       "白 日 依 山 尽 黄 河 入 海 流 欲 穷 千 里 目 更 上 一 层 楼")
            .split(QLatin1Char(' '));
    static const QString German =
        QStringLiteral("Freu- de, schö- ner Göt- ter- fun- ken, Toch- ter aus E- ly- si- um, "
                       "wir be- tre- ten feu- er- trun- ken, Himm- li- sche, dein Hei- lig- tum! "
                       "Dei- ne Zau- ber bin- den wie- der, was die Mo- de streng ge- teilt; "
                       "al- le Men- schen wer- den Brü- der, wo dein sanf- ter Flü- gel weilt.");
    static const char *const Lines[2][4] = {
        {"3 3 4 5 | 5 4 3 2 | 1 1 2 3 | (3. 2_) 2- |", "3 3 4 5 | 5 4 3 2 | 1 1 2 3 | (2. 1_) 1- |",
         "2 2 3 1 | 2 (3_4_) 3 1 | 2 (3_4_) 3 2 | 1 2 5d- |", "3 3 4 5 | 5 4 3 2 | 1 1 2 3 | (2. 1_) 1- |"},
        {"3 3 4 5 | 5. 4_ 3 2 | 1 1 2 3 | (3. 2_) 2- |", "3 3 #4 5 | 5 4 3 2 | 1 1 2 3 | (2. 1_) 1- |",
         "2 2 3 1 | 2 (3_4_) 3 1 | 2 (3_4_) 3 2 | 1 2 5d- |", "3 3 4 5 | 5 4 3 2 | 1 1 2 3 | (2. 1_) 1- |]"},
    };
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\rPaper = 210, 297\r.Fonts\r");
    t += QStringLiteral(".Title\rTitle = 欢乐颂\rSubTitle = Ode an die Freude\r"
                        "KeyAndMeters = {1=D,4/4}\rExpression = {J=96}Allegro assai\r");
    t += QStringLiteral(".Voice\r");
    QString Verse1, Verse2, Attachments;
    int Measure = 1;
    for (int s = 0; s < AStanzas; ++s) {
        const int v = s % 2;
        t += s == 0 ? QStringLiteral("\"Allegro\" ") : QStringLiteral("\"a tempo\" ");
        for (const char *Line : Lines[v])
            t += QLatin1String(Line) + QStringLiteral(" $\r");
        // The syllables of a stanza: a line of each verse per stanza line, the slurred pairs skipped.
        const QStringList Words = German.split(QLatin1Char(' '));
        for (int n = 0, w = 0; n < 60; ++n, ++w) {
            Verse1 += Chinese[(s * 60 + n) % Chinese.size()];
            Verse2 += Words[w % Words.size()];
            // The first syllable of each slurred pair of line 3 holds over the pair's second note.
            if (n == 32 || n == 37) {
                Verse1 += QLatin1Char('/');
                Verse2 += QLatin1Char('/');
            }
            const QString Sep = (n % 15 == 14) ? QStringLiteral("\r  ") : QStringLiteral(" ");
            Verse1 += Sep;
            Verse2 += Sep;
        }
        Attachments += QStringLiteral("Often@%1,1(0.00,3.00) = Force-%2, {}\r")
                           .arg(Measure)
                           .arg(v == 0 ? QStringLiteral("mf") : QStringLiteral("p"));
        Attachments +=
            QStringLiteral("Text@%1,1(0.00,-3.00) = Default, %2, {}, [U], $FF000000, True, False\r")
                .arg(Measure)
                .arg(v == 0 ? QStringLiteral("dolce") : QStringLiteral("cantabile"));
        Attachments += QStringLiteral("Dynamic@%1,1(0.00,3.50) = 30.00, False\r").arg(Measure + 8);
        Attachments += QStringLiteral("Dynamic@%1,1(0.00,3.50) = 30.00, True\r").arg(Measure + 11);
        Attachments +=
            QStringLiteral("Text@%1,3(0.00,-3.00) = Default, rit., {}, [U], $FF000000, True, False\r")
                .arg(Measure + 15);
        Measure += 16;
    }
    t += QStringLiteral(".Words\rW1: ") + Verse1 + QStringLiteral("\rW2: ") + Verse2 + QLatin1Char('\r');
    t += QStringLiteral(".Attachments\r") + Attachments + QStringLiteral(".Page\r");
    return t;
}

// A GUI application (fonts need one; offscreen unless QT_QPA_PLATFORM says otherwise, as the window
// benchmarks, so a machine without a display runs them too) and the music font, made once.
inline void Bench_EnsureFonts() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        new QGuiApplication(argc, argv);
    }
    if (!MusicFont()) MusicFont_Create();
}
