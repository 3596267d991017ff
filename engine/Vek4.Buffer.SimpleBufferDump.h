#pragma once
// A readable listing of a page model: its three symbol buffers with each symbol's kind, the text it was
// built from and its position (basic symbols with their advance-width coefficient), then the songs with
// the MIDI numbers of their notes and their meter/key/tempo events, measures, arcs, accompaniment ranges,
// volta brackets, lines, the lyric rows of the lines holding lyrics, pages and systems. For the dump tool
// and for tests that compare models as text.

#include <QString>

#include <cstdint>
#include <functional>

class TVek4SimpleBuffer;

// Further lines a caller adds after each song's lines (layers above the engine add what they make of it).
using TSimpleBufferDump_SongLines =
    std::function<QString(const TVek4SimpleBuffer &AModel, int32_t ASongIndex)>;

QString SimpleBuffer_Dump(const TVek4SimpleBuffer &AModel,
                          const TSimpleBufferDump_SongLines &ASongExtra = {});

// The page model's signature, as the golden files of tests/fixtures keep it: one line per symbol of the
// three buffers (page, line, kind, the score text it was written as, its ink box on its page in mm to 0.01,
// and whether it is hidden), then the pages, lines, systems, songs and measures. A layout change that moves
// a symbol shows as a changed number in its line.
QString SimpleBuffer_Signature(const TVek4SimpleBuffer &AModel);
// The signature of the model built from AText as the tools and tests build it: inside a document scope
// that starts from the default options, measuring on a surface in millimetres. The music font must exist.
QString SimpleBuffer_SignatureOfText(const QString &AText);
