#pragma once
// The title block of a score: seven text items (introduction, title, two subtitles, key and meters,
// credits, tempo and expression) and the vertical positions of their lines, as the ".Title" section and
// the title-block page symbols hold them.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SymbolCommon.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

enum TVek4SectionTitleItemType : uint8_t {
    tbitIntro,
    tbitTitle,
    tbitSubTitle,
    tbitSubTitle2,
    tbitKeyAndMeters,
    tbitWordsByAndMusicBy,
    tbitExpression,
    tbitLinePos
};
constexpr int SectionTitle_TextItemCount = 7;

// The eight item keys of the ".Title" section, indexed by TVek4SectionTitleItemType.
const QStringList &ABC_SectionTitle_ItemNames();

using TVek4TitleABCTextArray = std::array<TVek4CharArray1, 8>;
using TVek4TitleLinePosArray = std::array<float, 8>;

// One line of the ".Title" section: a text item or the line positions.
struct TrecVEk4SectionTitleItem {
    TVek4SectionTitleItemType ItemType = tbitIntro;
    TVek4CharArray1 ABCText{};             // the text items
    TVek4TitleLinePosArray LinePosArray{}; // tbitLinePos

    // Text cut to 300 characters.
    void InitializeToText(TVek4SectionTitleItemType AItemType, const QString &AText);
    void InitializeToLinePos(const TVek4TitleLinePosArray &ALinePosArray);
    QString GetText() const { return ABC_CharArray1ToStr(ABCText); }

    // Reads "Key = text" or "LinePos = p1, ..., p7" from Range (one content piece). The tokens of the
    // line are in text order.
    bool FromABCText(const QString &Text, const TKtRange &Range, int32_t &LastPos,
                     TVek4ABCTokenInfoItems &TokenItems);
    QString ToABCText() const;
};

struct TrecVek4SectionTitleBuffer {
    TVek4TitleABCTextArray ABCTextArray{}; // the first seven hold the item texts
    TVek4TitleLinePosArray LinePosArray{}; // millimetres from the top of the title-block area

    TrecVek4SectionTitleBuffer() { SetToDefault(); }

    // Empty texts; line positions 0, 0, a, 20, a, a, 20 with a = 16 for documents of version 5 and
    // later, 13 for older ones. Without an argument, the version of the open document (the display
    // references, which the shell sets when it opens or creates a document).
    void SetToDefault();
    void SetToDefault(bool bFileVersionAtLeast5);

    QString GetText(TVek4SectionTitleItemType AItemType) const;
    // Cut to 300 characters; the position item is not a text.
    void SetText(TVek4SectionTitleItemType AItemType, const QString &AText);

    void UpdateFromItem(const TrecVEk4SectionTitleItem &Item);
    void InitializeToSingleItem(TVek4SectionTitleItemType AItemType, const QString &AText);
    void Trim();
    bool IsEmpty() const;

    // ".Title" + CR (with bWithSectionName), the seven "Key = text" lines and the "LinePos" line, each
    // followed by CR.
    QString ToABCText(bool bWithSectionName) const;
    // "{t1}, ..., {t7}, p1, ..., p7"; with bBraced the whole is wrapped in braces.
    QString ToABCText_SingleLine(bool bBraced) const;
    // The title without scatter spaces and without its outer braces.
    QString GetTitleText() const;

    // Writes the key of AKey (a semitone offset from C) as the document's first key: the key of the
    // first key-and-meters group of the KeyAndMeters text is replaced in whatever spelling it has; a
    // group that has meters but no key gets the key put in front of them; a text without such a
    // group gets "{1=key}" in front. Always True.
    bool ChangeFirstKey(int32_t AKey);
    // Writes the tempo in place of the first tempo element of the Expression text, keeping the beat
    // unit of that mark ("{J_=60}" becomes "{J_=96}": ABPM counts the mark's own beats), or puts
    // "{J=bpm}" in front of the text when it has none. The number is rounded and kept within the 10 to
    // 500 that a tempo mark can hold. Always True.
    bool ChangeInitTempo(float ABPM);

    // ---- What the engine reads of the key-and-meters and expression texts.
    // Every meter of every key-and-meters element of the KeyAndMeters text, in order.
    TVek4Meters GetMeters() const;
    // The first of them; the invalid meter (0/0) when there is none.
    TrecVek4Meter GetFirstMeter() const;
    // The first valid key of a key-and-meters element as a semitone offset from C; 0 when there is none.
    int32_t GetFirstKey() const;
    // Quarter notes per minute of the first tempo element of the Expression text; 120 when there is none.
    float GetFirstTempo() const;
    void GetMelodyInfo(TrecVek4Meter &Meter, int32_t &Key, float &Tempo) const;
    // The first meter, key and tempo of the KeyAndMeters text, with every part the Expression text
    // holds taking precedence.
    void GetMeterAndKeyAndTempo(TrecVek5MeterAndKeyAndTempo &Value) const;
    // The rules check's questions: a text that does not read as a text passes.
    bool CheckForKeyAndMeters() const;
    bool CheckForTempo() const;

    bool CheckForSongNameScatterAlign() const;

    friend bool operator==(const TrecVek4SectionTitleBuffer &A, const TrecVek4SectionTitleBuffer &B) {
        return A.ABCTextArray == B.ABCTextArray && A.LinePosArray == B.LinePosArray;
    }
};

// ---------------------------------------------------------------------------------------------------
// Spread lines of the title block, in page millimetres on the current measuring surface

// One line spread to exactly AWidth: Bounds is the measured box of the whole text with its left-top on
// Pt_LT and its width replaced by AWidth; the characters keep their measured places and the extra room
// goes evenly into the gaps between them (a single character stays where it is). A text wider than
// AWidth keeps its own spacing and its box its own width: characters never overlap. With bOnlyCalc only
// Bounds. No path without a font for the role.
void TitleBlock_CreatePath_ScatterText(const QString &AText, TVek4FontUsage AFontUsage, TGPPointF Pt_LT,
                                       TKtPathPtr &APath, bool bOnlyCalc, TGPRectF &ABounds, float AWidth);
// A block of lines one line spacing of the role apart: as wide as its widest line or AMinWidth, whichever
// is more, every line spread to that width.
void TitleBlock_CreatePath_MultiLineText(TVek4FontUsage AFontUsage, const QStringList &ALines,
                                         TGPPointF Pt_LT, TKtPathPtr &APath, float AMinWidth, bool bOnlyCalc,
                                         TGPRectF &ABounds);
