#pragma once
// The lyric verses of a built page model as text, one line per verse, for the developer tool and the
// tests that check where verses landed after an edit:
//   verse V W<number>[-<count>] start B: TEXT@B TEXT@B ...
// V is the verse's place in the ".Words" section, B a basic index (the verse's first note, then each
// syllable's note); a syllable the score has no note for stands at -1.

#include <QStringList>

class TVek4SimpleBuffer;

QStringList Edit_LyricVerseLines(const TVek4SimpleBuffer &AModel);
