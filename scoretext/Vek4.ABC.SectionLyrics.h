#pragma once
// The ".Words" section (called "Lyrics" in names): verses, each opened by a verse prefix such as
// "W1:" or "W2@3,1:", and their syllables.
//
// The verse and syllable records come with the words grammar. Until then the section record keeps its
// ranges only, and the verse prefix is recognised well enough to type the lines of the section.

#include "MyUtils.Range.h"

#include <QString>

struct TrecVek4ABCParseInfo_Section_Lyrics {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;

    void Clear();
};

// Whether Range starts with a verse prefix; PrefixRange runs from the "W" to the ":". The short form
// "W" [n ["-" c]] ":" is read exactly (n >= 1, c one digit 1..9); in the long form the groups in
// parentheses are only matched, and the horizontal location is checked for its shape.
bool ABC_SectionLyrics_FindVersePrefix(const QString &Text, const TKtRange &Range, TKtRange &PrefixRange);
