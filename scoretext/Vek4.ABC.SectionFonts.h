#pragma once
// The ".Fonts" section: the font of each text role of the document, one line per role:
// "Role = Family, size[, [BIUS]]" with the size in millimetres.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.FontInfo.h"

#include <QString>

#include <array>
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
// font service is the one the program uses (TVek4MusicFontRoleService); tests use their own.
class TVek4FontRoleService {
public:
    virtual ~TVek4FontRoleService() = default;
    // Applying a whole section is bracketed by these two: a service may hold back the defaults of the
    // roles that a line of the section then sets, so that a role whose font ends as it was never passes
    // through another font on the way.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    // Every role back to its default font.
    virtual void ResetToDefault() = 0;
    virtual void SetFont(TVek4FontUsage AUsage, const TrecVek4FontInfo &AFontInfo) = 0;
    // The role's font as it is held now. The family is the one to write back into a document; a service
    // may report the family in use instead, which differs from the one asked for when that family is not
    // installed.
    virtual TrecVek4FontInfo GetFont(TVek4FontUsage AUsage) const = 0;
    // The role's font is of the family AFamilyName asked for. By default: GetFont reports that family
    // (ignoring case).
    virtual bool FamilyTaken(TVek4FontUsage AUsage, const QString &AFamilyName) const;
};

// The program's fonts: the roles of the global music font, set through the document options. It reports
// the families the document asked for, so that fonts written back never swap a document's families for
// the stand-ins installed here; a family is taken when it or one of its known stand-ins is in use. The
// core role's font is fixed. Without the music font nothing is held.
class TVek4MusicFontRoleService : public TVek4FontRoleService {
public:
    void BeginUpdate() override;
    void EndUpdate() override;
    void ResetToDefault() override;
    void SetFont(TVek4FontUsage AUsage, const TrecVek4FontInfo &AFontInfo) override;
    TrecVek4FontInfo GetFont(TVek4FontUsage AUsage) const override;
    bool FamilyTaken(TVek4FontUsage AUsage, const QString &AFamilyName) const override;

private:
    bool FbUpdating = false;
    // Between BeginUpdate and EndUpdate: the defaults still to apply, per role.
    TrecVek4FontInfos FDefaults;
    std::array<bool, FontUsage_Count> FbDefaultPending{};
};

// The font roles of the title block, in the order the title block lists them.
const std::vector<TVek4FontUsage> &SectionFonts_TitleBlockRoles();

// Reads the first content piece of a line as a font item; LastPos is the last character of the size,
// or of the style when one was read.
bool ABC_SectionFonts_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                TrecVek4ABCParseInfo_FontInfo &Item, int32_t &LastPos);
