#pragma once
// The records of the two editors of what stands on a page rather than under a note: the memo (a text box
// at a page position) and the title block, which is edited the same way whether it is the document's own
// ".Title" section or a copy standing on a page. The commands fill them and read them back without
// knowing any window.

#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.TitleBlock.h"

struct TrecVek4FormInfo_EditMemo {
    TVek4SymbolEditType EditType = setAdd;
    TrecVek4SectionItem_Page Value; // a memo item: its page position and its memo values

    TrecVek4FormInfo_EditMemo() { SetToDefault(); }
    void SetToDefault() {
        EditType = setAdd;
        Value.SetToDefaultForMemo();
    }
};

struct TrecVek4FormInfo_EditTitleBlock {
    TVek4SymbolEditType EditType = setAdd;
    TrecVek4SectionTitleBuffer Value;

    void SetToDefault() {
        EditType = setAdd;
        Value.SetToDefault();
    }
};
