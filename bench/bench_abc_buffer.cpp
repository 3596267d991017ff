// Building the score-text buffer of a whole document, as the editor does after every keystroke.
#include "Vek4.ABC.Buffer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 5,000 lines over every section, with comments, long voice lines and lyrics.
QString GeneratedDocument() {
    // Each line ends in a bare \r, so the \r count gives the line total: 13 before the voice,
    // 3,120 of voice, 1,263 of lyrics, 500 attachments, 100 memos and 4 section heads make 5,000.
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\rPaper = 210, 297\rDigit = 0, 3.00, 0.80\rArc = 2\r");
    t += QStringLiteral(".Fonts\rTitle = 微软雅黑, 6.00\rLyric = 微软雅黑, 3.20, [B]\r");
    t += QStringLiteral(
        ".Title\rTitle = Generated, part 2\rKeyAndMeters = {1=D,2/4}\rExpression = {J=96}Allegro\r"
        "LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r");
    t += QStringLiteral(".Voice\r");
    for (int i = 0; i < 3000; ++i) {
        t += QStringLiteral("V: 1_2_ 3 {(3}4_5_6_) | 5. 6_ 1g 7d | #4 - 5 0 |] /* m%1 */ $\r").arg(i);
        // Runs for 60 values of i and adds two lines each time, because the comment holds a \r of
        // its own.
        if (i % 50 == 0) t += QStringLiteral("/* a comment\r   over two lines */\r");
    }
    t += QStringLiteral(".Words\r");
    // A verse head goes on every 40th line only: i = 0 gives W1, i = 40 gives W2, and the last, i
    // = 1240, gives W32.
    for (int i = 0; i < 1263; ++i)
        t += (i % 40 == 0 ? QStringLiteral("W%1@1,1: ").arg(i / 40 + 1) : QString()) +
             QStringLiteral("小 河 淌 水 la la-li {((爱[我]))} ni hao\r");
    t += QStringLiteral(".Attachments\r");
    for (int i = 0; i < 500; ++i)
        t += QStringLiteral("Text@%1,1(0.00,-2.50) = Default, abc\r").arg(i + 1);
    t += QStringLiteral(".Page\r");
    // arg() fills every %1 at once, so the page number and the note's number agree.
    for (int i = 0; i < 100; ++i)
        t += QStringLiteral("Memo@%1,20.00,35.50 = 60.0, Memo1, AlignLeft, False, $FF000000, True, Note %1\r")
                 .arg(i + 1);
    return t;
}

void BM_BuildBuffer5000Lines(benchmark::State &state) {
    const QString text = GeneratedDocument();
    int32_t lines = 0;
    for (auto _ : state) {
        // The buffer dies at the end of each pass, so freeing it is timed too.
        TVek4ABCBuffer buffer(text);
        lines = buffer.GetABCLinesCount();
        benchmark::DoNotOptimize(buffer.LineTypeArray.data());
    }
    state.counters["lines"] = lines;
    // Counts UTF-16 units, not bytes.
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BuildBuffer5000Lines)->Unit(benchmark::kMillisecond);

// The same document after a key in the middle of its voice, made from the previous buffer: a digit
// replaced (nothing moves), or typed and deleted by turns (everything after it moves).
void BufferAfterKey(benchmark::State &state, bool bTyped) {
    const QString text = GeneratedDocument();
    // Voice lines make up most of the text, so a search from a quarter of the way in lands among
    // them; + 3 steps over "V: " onto the digit 1.
    const qsizetype at = text.indexOf(QStringLiteral("V: 1_2_"), text.size() / 4) + 3;
    QString changed = text;
    if (bTyped)
        changed.insert(at, QStringLiteral("5 "));
    else
        changed[at] = u'5';
    const QString texts[2] = {text, changed};
    auto buffer = std::make_unique<TVek4ABCBuffer>(text);
    int n = 0;
    for (auto _ : state) {
        // n is 1 on the first pass, which picks the changed text; the passes then alternate, so
        // each differs from its predecessor by one edit.
        auto next = TVek4ABCBuffer::CreateAfterEdit(*buffer, texts[++n % 2]);
        benchmark::DoNotOptimize(next->LineTypeArray.data());
        // The move frees the previous buffer, which is kept out of the timing.
        state.PauseTiming();
        buffer = std::move(next);
        state.ResumeTiming();
    }
    // Read from the last buffer made, not summed over the passes.
    state.counters["from_previous"] = buffer->IsReadFromPrevious();
}

void BM_BufferAfterReplacedDigit5000Lines(benchmark::State &state) {
    BufferAfterKey(state, false);
}
BENCHMARK(BM_BufferAfterReplacedDigit5000Lines)->Unit(benchmark::kMillisecond);

void BM_BufferAfterTypedDigit5000Lines(benchmark::State &state) {
    BufferAfterKey(state, true);
}
BENCHMARK(BM_BufferAfterTypedDigit5000Lines)->Unit(benchmark::kMillisecond);

} // namespace
