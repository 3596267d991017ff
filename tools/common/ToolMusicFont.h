#pragma once
// The music font for as long as the object lives, also when a tool stops on an exception. It comes first,
// as in the program: the document options measure with it.

#include "Vek4.Basic.MusicFont.h"

class TToolMusicFont {
public:
    TToolMusicFont() { MusicFont_Create(); }
    ~TToolMusicFont() { MusicFont_Free(); }
    TToolMusicFont(const TToolMusicFont &) = delete;
    TToolMusicFont &operator=(const TToolMusicFont &) = delete;
};
