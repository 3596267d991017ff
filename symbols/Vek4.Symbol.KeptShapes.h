#pragma once
// The tables in which the syllables, notes and attached texts of one page model's build share their
// outlines, opened together and kept after the build, so that the next build over that model takes the
// outlines of every record that reads as before again instead of making them anew. The keys of the tables
// hold each symbol's own inputs; a kept table stands only while the program-wide values (the symbols'
// build inputs) are as they were, which the one who keeps it checks.

#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"

struct TVek4KeptSymbolShapes {
    TVek4LyricShapesScope::TKept Lyrics;
    TVek4NoteShapesScope::TKept Notes;
    TVek4AttachTextShapesScope::TKept AttachTexts;
};

// The three scopes for the length of a build, over kept tables or new ones.
class TVek4SymbolShapesScope {
public:
    explicit TVek4SymbolShapesScope(TVek4KeptSymbolShapes AKept = {})
        : FLyrics(std::move(AKept.Lyrics)), FNotes(std::move(AKept.Notes)),
          FAttachTexts(std::move(AKept.AttachTexts)) {}
    TVek4SymbolShapesScope(const TVek4SymbolShapesScope &) = delete;
    TVek4SymbolShapesScope &operator=(const TVek4SymbolShapesScope &) = delete;
    // Closes the scopes and gives their tables away, each without what was not asked for in it.
    TVek4KeptSymbolShapes Keep() { return {FLyrics.Keep(), FNotes.Keep(), FAttachTexts.Keep()}; }

private:
    TVek4LyricShapesScope FLyrics;
    TVek4NoteShapesScope FNotes;
    TVek4AttachTextShapesScope FAttachTexts;
};
