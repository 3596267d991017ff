#pragma once
// The note editor's record: the edit type and the note as score text, "1" for a new note; and the record of
// its advanced text entry, the note token alone.
//
// The records of the dialogs live here, apart from the dialogs themselves: the edit commands fill them and
// read them back without knowing any window.

#include "Vek4.Basic.Position.h"

#include <QString>

struct TrecVek4FormInfo_EditNote {
    TVek4SymbolEditType EditType = setAdd;
    QString ABCText = QStringLiteral("1");

    void SetToDefault() { *this = TrecVek4FormInfo_EditNote(); }
    friend bool operator==(const TrecVek4FormInfo_EditNote &, const TrecVek4FormInfo_EditNote &) = default;
};

struct TrecVek4FormInfo_EditNote_Advanced {
    QString ABCText;
};
