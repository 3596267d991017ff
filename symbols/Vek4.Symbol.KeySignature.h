#pragma once
// Key signatures, tempo marks and key-and-meters groups drawn as plain outlines, for key changes in texts
// and for the title block: "1=" (or another digit), the accidental and the key's letter; the note value, the
// equals sign and the number of beats; a key followed by meters, one main digit width apart.

#include "Vek4.Basic.KeySignature.h"
#include "Vek4.Symbol.Common.h"

struct TrecVek4SymbolKeySignature {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TrecVek4KeySignature KeySignature;
};

// The default style index, then the key and the scale.
void SymbolKeySignature_Initialize(TrecVek4SymbolKeySignature &ARec, const TrecVek4KeySignature &AKey,
                                   float AScale);
// "1=" (when written), the accidental, the letter, the letter centred on the digit's centre line. A key
// outside C..B gives no path, an empty box and leaves ACenterY as it was.
void SymbolKeySignature_CreatePath(const TrecVek4SymbolKeySignature *APSymbolRec, TGPRectF &ABounds,
                                   float &ACenterY, bool bOnlyCalc, TKtPathPtr &APath);
// The note value with "=" and the number ATempo (10..500, else nothing), centred vertically on AAnchor
// and scaled about it by the application's tempo-mark scale. Sized by the document's main digit.
void SymbolTempoMark_CreatePath(int32_t ATempo, TVek4TempoIsType AIsType, TGPPointF AAnchor,
                                TGPRectF &ABounds, float &ACenterY, bool bOnlyCalc, TKtPathPtr &APath);
// The key (when valid) and every meter, left to right, placed on AAnchor by the centre of the last one
// built and scaled about it by the application's key-and-meter scale.
void KeyAndMeters_CreatePath(const TrecVek4KeyAndMeters &AKeyAndMeters, TGPPointF AAnchor, TGPRectF &ABounds,
                             TKtPathPtr &APath, bool bOnlyCalc);
