#pragma once
// The ".Fonts" section: the font of each text role of the document, one line per role:
// "Role = Family, size[, [BIUS]]" with the size in millimetres.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.FontInfo.h"

#include <QString>

#include <vector>

struct TrecVek4ABCParseInfo_FontInfo {
    // ABCTextRange from the role name to the size, or to the style when one was read.
    TrecVek4ABCParseInfo_SymbolHeader Header;
    TrecVek4FontInfo FontInfo;
    TVek4FontUsage FontUsage = fuDefault;

    void SetToInvalid();
    // "Role = Family, 3.50" with ", [BIUS]" when the style is not regular.
    QString ToABCText() const;
};

struct TrecVek4ABCParseInfo_Section_Fonts {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;
    std::vector<TrecVek4ABCParseInfo_FontInfo> Buffer; // in text order

    void AddItem(const TrecVek4ABCParseInfo_FontInfo &Item) { Buffer.push_back(Item); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    void Clear();
};

// A font line whose family the font service did not take.
struct TrecVek4FontCheckInfoItem {
    TVek4FontUsage FontUsage = fuDefault;
    QString FamilyName; // as the line asked for it

    friend bool operator==(const TrecVek4FontCheckInfoItem &, const TrecVek4FontCheckInfoItem &) = default;
};
using TVek4FontCheckInfoItems = std::vector<TrecVek4FontCheckInfoItem>;

// The fonts of the roles as the program holds them: what the ".Fonts" section is applied to. The music
// font service is the one the program uses; tests use their own.
class TVek4FontRoleService {
public:
    virtual ~TVek4FontRoleService() = default;
    // Every role back to its default font.
    virtual void ResetToDefault() = 0;
    virtual void SetFont(TVek4FontUsage AUsage, const TrecVek4FontInfo &AFontInfo) = 0;
    // The role's font as it is held now; its family is the one actually in use, which may differ
    // from the one asked for when that family is not installed.
    virtual TrecVek4FontInfo GetFont(TVek4FontUsage AUsage) const = 0;
};

// The font roles of the title block, in the order the title block lists them.
const std::vector<TVek4FontUsage> &SectionFonts_TitleBlockRoles();

// Reads the first content piece of a line as a font item; LastPos is the last character of the size,
// or of the style when one was read.
bool ABC_SectionFonts_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                TrecVek4ABCParseInfo_FontInfo &Item, int32_t &LastPos);
