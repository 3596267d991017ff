#pragma once
// The record of the verse editor: what to do with one lyric verse and the verse it describes (its
// syllables as score text, where it starts, its number and line, its placement switches).

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Basic.Position.h"

struct TrecVek4FormInfo_EditLyricVerse {
    TVek4SymbolEditType EditType = setAdd;
    TrecVek4LyricVerseInfo Value;

    TrecVek4FormInfo_EditLyricVerse() { SetToDefault(); }
    // Adding; the first verse, its number hidden, not locked, from the first note of the first measure,
    // the default extra data, no automatic skips and no text.
    void SetToDefault() {
        EditType = setAdd;
        Value.SetToDefault();
    }
};
