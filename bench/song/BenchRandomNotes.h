#pragma once
// Large score texts of random notes for the benchmarks of big documents: random digits, octaves,
// accidentals and durations, a barline after every four notes and a line break after every four measures;
// now and then a chord, a slur or a tuplet, so the page model builds arcs (nested at times, across
// barlines and line breaks) as a real score does. The same size, seed and mix give the same text.

#include <QString>

#include <cstdint>
#include <random>
#include <vector>

// The fixed seed of the benchmarks' random documents.
constexpr uint32_t Bench_RandomSeed = 71;

// How often the marks beyond plain notes come, in per mille of the notes. All zero gives the plain notes
// of the earliest large-document benchmarks, the same text for the same seed.
struct TBenchRandomMix {
    int ChordPerMille = 40;
    int SlurPerMille = 60;
    int TupletPerMille = 30;
    // Arcs open at once at most: a new arc opens only inside those still open.
    int MaxOpenArcs = 3;
};
inline constexpr TBenchRandomMix Bench_PlainNotes{0, 0, 0, 0};

// About ABytes of score file (UTF-16, so half as many characters) of random notes with the marks of AMix.
// Every arc closes, nested inside the arcs open where it starts, so the text pairs its arcs as written.
inline QString Bench_RandomNotesText(int64_t ABytes, uint32_t ASeed = Bench_RandomSeed,
                                     const TBenchRandomMix &AMix = TBenchRandomMix()) {
    std::mt19937 Random(ASeed);
    const auto Pick = [&Random](int N) { return int(Random() % uint32_t(N)); };
    const auto Chance = [&Pick](int APerMille) { return APerMille > 0 && Pick(1000) < APerMille; };
    static const char *const Octaves[] = {"", "", "", "g", "d", "gg", "dd"};
    static const char *const Accidentals[] = {"", "", "", "", "#", "b"};
    static const char *const Durations[] = {"", "", "_", "__", ".", "_.", "-", "--"};
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\r.Fonts\r.Title\rTitle = Random\rKeyAndMeters = {1=C,4/4}\r.Voice\r");
    // The open arcs, innermost last: how many notes each still spans, the current one included.
    std::vector<int> Open;
    int Notes = 0;
    while (int64_t(t.size()) * 2 < ABytes || !Open.empty()) {
        // The arcs whose last note this is close on it; they are the innermost ones.
        int Endings = 0;
        while (!Open.empty() && Open.back() == 1)
            Open.pop_back(), ++Endings;
        // New arcs open after those endings, each no longer than the arc around it, and none once the
        // text is long enough, so that the open ones run out.
        QString Starts;
        const bool bGrowing = int64_t(t.size()) * 2 < ABytes;
        for (int k = 0; k < 2 && bGrowing && int(Open.size()) < AMix.MaxOpenArcs; ++k) {
            const int Room = Open.empty() ? 8 : Open.back();
            if (Chance(AMix.TupletPerMille) && Room >= 3) {
                Starts += QStringLiteral("{(3}");
                Open.push_back(3);
            } else if (Chance(AMix.SlurPerMille) && Room >= 2) {
                Starts += QLatin1Char('(');
                Open.push_back(2 + Pick(Room - 1));
            }
        }
        t += Starts;
        if (Chance(AMix.ChordPerMille)) {
            // Two or three different digits, low to high.
            bool bTaken[7] = {};
            for (int n = 2 + Pick(2); n > 0;)
                if (int d = Pick(7); !bTaken[d]) bTaken[d] = true, --n;
            t += QLatin1Char('[');
            for (int d = 0; d < 7; ++d)
                if (bTaken[d]) t += QChar(u'1' + d);
            t += QLatin1Char(']') + QLatin1String(Durations[Pick(8)]);
        } else {
            t += QLatin1String(Accidentals[Pick(6)]) + QChar(u'0' + Pick(8)) +
                 QLatin1String(Octaves[Pick(7)]) + QLatin1String(Durations[Pick(8)]);
        }
        t += QString(Endings, QLatin1Char(')'));
        for (int &Left : Open)
            --Left;
        ++Notes;
        if (Notes % 16 == 0)
            t += QStringLiteral(" | $\r");
        else if (Notes % 4 == 0)
            t += QStringLiteral(" | ");
        else
            t += QLatin1Char(' ');
    }
    t += QStringLiteral("\r.Words\r.Attachments\r.Page\r");
    return t;
}
