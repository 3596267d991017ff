// The attach buffer seen from outside: accessors, kind tests and the link from an attach symbol back to
// the ".Attachments" line it was built from.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"

int32_t TVek4SimpleBuffer::Attach_GetBasicIndex(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S ? S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex : -1;
}

int32_t TVek4SimpleBuffer::Attach_GetBasicIndex2(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S ? S->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 : -1;
}

bool TVek4SimpleBuffer::Attach_IsAttachments(int32_t AIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AIndex);
    return S && S->IsAttachments();
}

const TrecVek4SectiontItemWithParseInfo_Attachments *
TVek4SimpleBuffer::Attachments_GetItemPtr_FromAttachIndex(int32_t AAttachIndex) const {
    const TVek4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S || !S->IsAttachments() || !S->CalcInfo.SymbolABCTextInfo.IsAttachments()) return nullptr;
    const int32_t i = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    return i >= 0 && i < static_cast<int32_t>(Items.size()) ? &Items[size_t(i)] : nullptr;
}
