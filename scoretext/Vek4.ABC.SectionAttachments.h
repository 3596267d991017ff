#pragma once
// The ".Attachments" section: one attachment per line, "Kind@location(offset) = values".
//
// The attachment records come with the attachments grammar. Until then the section record keeps its
// ranges only and no line reads as an attachment.

#include "MyUtils.Range.h"

#include <QString>

#include <vector>

struct TrecVek4ABCParseInfo_Section_Attachments {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;

    void Clear();
    // Reads the line whose content pieces are given as an attachment and adds it; LastPos is the last
    // character read. No line reads yet.
    bool AddItemFromLine(const QString &Text, const std::vector<TKtRange> &Pieces, int32_t &LastPos);
};

// Whether the first content piece of a line reads as an attachment. No line does yet.
bool ABC_SectionAttachments_LineIsItem(const QString &Text, const std::vector<TKtRange> &Pieces);
