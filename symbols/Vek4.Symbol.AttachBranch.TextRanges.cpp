// Where a symbol is to be written into the voice text of a temporary voice.

#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.RowText.h"

int32_t TrecVek4AttachBranchData::GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const {
    if (Basic_IsEmpty()) return -1;
    if (Basic_CheckIndex(ABufferInsertPos))
        return GetABCTextRangeFromBasicSymbol(*this, Basic_GetSymbol(ABufferInsertPos)).StartIndex;
    // At the end: after the last symbol that is shown, ahead of anything that ended the melody.
    const TKtRange Last = GetABCTextRangeFromBasicSymbol(*this, Buf_Basic.back().get());
    return Last.StartIndex >= 0 ? Last.GetEndIndex() + 1 : -1;
}

bool TrecVek4AttachBranchData::SectionVoice_AppendSymbol(const QString &ASymbolText,
                                                         TrecVek4ABCTextReplaceItem &ATextReplaceItem) const {
    ATextReplaceItem.SetToInvalid();
    if (ABCBuf_Voice.empty() || ASymbolText.isEmpty()) return false;
    // A blank keeps the new symbol apart from the token before it.
    ATextReplaceItem.InitializeForInsert(ABCBuf_Voice.back()->ABCTextRange.GetEndIndex() + 1,
                                         u' ' + ASymbolText);
    return true;
}
