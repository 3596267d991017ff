#pragma once
// The note editor's record: the note as score text, "1" for a new note.
//
// The records of the dialogs live here, apart from the dialogs themselves: the edit commands fill them and
// read them back without knowing any window.

#include <QString>

struct TrecVek4FormInfo_EditNote {
    QString ABCText = QStringLiteral("1");

    friend bool operator==(const TrecVek4FormInfo_EditNote &, const TrecVek4FormInfo_EditNote &) = default;
};
