#pragma once
// Note styles: which of the eight main styles and which sub style a symbol sized by a note digit
// takes. The style table with its measures is built from the document options.

#include "Vek4.Basic.Position.h"

#include <cstdint>

// 0..7.
using TVek4NoteMainStyle = uint8_t;

struct TrecVek4NoteStyleIndex {
    TVek4NoteMainStyle MainStyle = 0;
    TVek4NoteSubStyle SubStyle = nssNormal;

    static TrecVek4NoteStyleIndex Create(TVek4NoteMainStyle AMainStyle, TVek4NoteSubStyle ASubStyle) {
        return {AMainStyle, ASubStyle};
    }
    void Initialize(TVek4NoteMainStyle AMainStyle, TVek4NoteSubStyle ASubStyle) {
        MainStyle = AMainStyle;
        SubStyle = ASubStyle;
    }
    void SetToDefault() { Initialize(0, nssNormal); }
    bool IsValid() const { return MainStyle <= 7 && SubStyle <= 7; }

    friend bool operator==(const TrecVek4NoteStyleIndex &A, const TrecVek4NoteStyleIndex &B) {
        return A.MainStyle == B.MainStyle && A.SubStyle == B.SubStyle;
    }
};
