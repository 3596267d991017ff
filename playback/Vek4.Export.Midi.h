#pragma once
// The MIDI export: one song of the document rendered as the player plays it (its play options, one track
// per part) and written as a standard MIDI file.

#include "Vek4.Export.Writers.h"

#include <QString>

#include <cstdint>

class TVek4SimpleBuffer;
struct TrecVek5MakeBufferOptions;

// The name the save dialog proposes: ABaseName, and for a document of several songs " - 第N首.mid" with
// N the caret's song counted from 1.
QString ExportMidi_ProposedName(const QString &ABaseName, int32_t ASongCount, int32_t ASongOfCaret);
// Renders ASong with AOptions into the program's player (a silent one of its own when the program has
// none) and writes its buffer to AFileName. Fails for a song without notes.
TVek4ExportResult Export_SongToMidi(TVek4SimpleBuffer &AModel, int32_t ASong,
                                    const TrecVek5MakeBufferOptions &AOptions, const QString &AFileName);
