#include "Vek4.Buffer.SimpleBuffer.AttachCheck.h"

#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

bool CheckAllAttachments_TooFar_2(const TVek4SimpleBuffer &Model, int32_t &ItemsCount_TooFar,
                                  int32_t &ItemsCount_Checked, TVek4ABCTextReplaceItems &TextReplaceItems) {
    ItemsCount_TooFar = 0;
    ItemsCount_Checked = 0;
    Plan_Clear(TextReplaceItems);
    bool bAnyTooFar = false;
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        if (!Model.Attach_IsAttachments(a)) continue;
        TrecVek4RulesCheckItem_TooFar Found;
        if (!Model.RulesCheck_TooFar_SingleSymbol(a, TGPPointF(0, 0), Found)) continue;
        bAnyTooFar = true;
        ++ItemsCount_TooFar;
        // Only the far items look for a better symbol, so the check stays linear in the usual score.
        int32_t NewOwner = -1;
        TrecVek4ABCTextReplaceItem Item;
        if (!CanChangeAttachTo_ToBestBasicSymbol(Model, a, false, TGPPointF(0, 0), NewOwner, Item)) continue;
        // The item keeps its place on the page, so the new symbol is measured against the same box.
        float Distance = 0;
        if (Model._RulesCheck_TooFar_BetweenBasicAndAttach(NewOwner, a, TGPPointF(0, 0), Distance)) continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        ++ItemsCount_Checked;
    }
    return bAnyTooFar;
}
