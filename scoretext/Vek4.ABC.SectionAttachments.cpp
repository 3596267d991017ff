#include "Vek4.ABC.SectionAttachments.h"

void TrecVek4ABCParseInfo_Section_Attachments::Clear() {
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
}

bool TrecVek4ABCParseInfo_Section_Attachments::AddItemFromLine(const QString &Text,
                                                               const std::vector<TKtRange> &Pieces,
                                                               int32_t &LastPos) {
    LastPos = -1;
    return false;
}

bool ABC_SectionAttachments_LineIsItem(const QString &Text, const std::vector<TKtRange> &Pieces) {
    return false;
}
