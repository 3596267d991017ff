#pragma once
// The records of the dialogs that edit one basic symbol of the voice (text, barline, meter, accompaniment
// marker, paragraph end), of the hide-level dialog for the selection and of the hidden-rest-measure
// dialog. The commands fill them and read them back without knowing any window.

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.Articulation.h"
#include "Vek4.Symbol.LyricRecord.h"
#include "Vek4.Symbol.Records.h"

#include <QPointF>
#include <QString>

#include <cstdint>

struct TrecVek4FormInfo_EditText {
    TVek4SymbolEditType EditType = setAdd;
    // As the score language stores it inside the quotes (escapes not decoded).
    QString Text_ABC;
    // For the preview: where the text's left edge stands on its line (mm from the paper's left edge),
    // the score text of the symbols before it on the line, and the first of those symbols' position.
    float ForPreview_X_Left = 0;
    QString ForPreview_ABCText_Left;
    QPointF ForPreview_FirstSymbolRefPt;

    void SetToDefault() {
        *this = TrecVek4FormInfo_EditText();
        ForPreview_X_Left = DocOptions().Param_Paper.MarginLeft;
    }
};

// One record shape for the single-symbol editors: the edit type and a copy of the symbol's own record.
template <typename TValue> struct TrecVek4FormInfo_EditSymbol {
    TVek4SymbolEditType EditType = setAdd;
    TValue Value;

    void SetToDefault() { *this = TrecVek4FormInfo_EditSymbol(); }
};
using TrecVek4FormInfo_EditBarline = TrecVek4FormInfo_EditSymbol<TrecVek4SymbolBarline>;
using TrecVek4FormInfo_EditMeter = TrecVek4FormInfo_EditSymbol<TrecVek4SymbolMeter>;
using TrecVek4FormInfo_EditAccompMarker = TrecVek4FormInfo_EditSymbol<TrecVek4SymbolAccompMarker>;
using TrecVek4FormInfo_EditReturn = TrecVek4FormInfo_EditSymbol<TrecVek4SymbolReturn>;
using TrecVek4FormInfo_EditArticulation = TrecVek4FormInfo_EditSymbol<TrecVek4SymbolArticulation>;

// One syllable of a lyric, edited in place; the editor always changes an existing syllable.
struct TrecVek4FormInfo_EditLyric {
    TVek4SymbolEditType EditType = setChange;
    TrecVek4SymbolPureLyricData Value;

    void SetToDefault() { *this = TrecVek4FormInfo_EditLyric(); }
};

struct TrecVek4FormInfo_HideLevel {
    TVek4SymbolHideLevel Value = shlNone;

    void SetToDefault() { *this = TrecVek4FormInfo_HideLevel(); }
};

// The use chosen for hidden rest measures (0..6), -1 for none.
struct TrecFormInfo_InsertRestMeasures {
    int32_t Value = -1;

    void SetToDefault() { *this = TrecFormInfo_InsertRestMeasures(); }
};
