#pragma once
// The lexical floor of the score language: line and comment scanning, character classes, searches
// bounded by a range, value parsers, escapes, splitters, text-replacement items and small helpers.
//
// Every function works on the whole score text and a TKtRange into it (UTF-16 code unit indexes);
// nothing copies a line or a token out of the text before it knows what the token is. None throws:
// a function whose range is not valid for its text returns its neutral value (False, -1, an empty
// string or list, the invalid range). "LastPos" outputs are the index of the last character that was
// consumed, -1 when nothing was.

#include "MyUtils.Range.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Position.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// Per line, the trimmed pieces of the line that lie outside comments.
using TTwoDimArrayOfTKtRange = std::vector<std::vector<TKtRange>>;

// Fixed, NUL-terminated character arrays of records that are copied as plain data: at most 300 and
// 1000 characters.
using TVek4CharArray1 = std::array<char16_t, 301>;
using TVek4CharArray2 = std::array<char16_t, 1001>;

// ---------------------------------------------------------------------------------------------------
// Keyword tables; the index of a name is the value of its enumeration.

const QStringList &ABC_FontUsageNames();     // TVek4FontUsage, 28 names
const QStringList &ABC_NoteSubStyleNames();  // TVek4NoteSubStyle, 8 names
const QStringList &ABC_ContinueStyleNames(); // TVek4LineSymbolContinueStyle, 3 names
const QStringList &ABC_ArticulationNames();  // TVek4Articulation, 8 names

// ---------------------------------------------------------------------------------------------------
// Range guard

// True when the text is non-empty and the range is non-empty and lies wholly inside it.
inline bool ABC_RangeIsValid(const QString &Text, const TKtRange &Range) {
    if (Text.isEmpty() || Range.StartIndex < 0 || Range.Length <= 0) return false;
    return static_cast<int64_t>(Range.StartIndex) + Range.Length - 1 < Text.size();
}

// ---------------------------------------------------------------------------------------------------
// Text and line-break helpers

QString ABC_IntToStrZeroPad(int32_t Value, int32_t Digits);
QString ABC_ReplaceRange(const QString &Text, const TKtRange &Range, const QString &S);
void ABC_DeleteBlankLines(QStringList &Lines);
QString ABC_LineBreaksToSpaces(const QString &Text);
QString ABC_ReplaceAll(const QString &Text, const QString &Old, const QString &New);
QString ABC_RemoveLF(const QString &Text);
QString ABC_TrimLines(const QString &Text);
QStringList ABC_TextToLines(const QString &Text, bool bTrim);
QChar ABC_CharAt(const QString &Text, int32_t Index);
QChar ABC_UpperCharAt(const QString &Text, int32_t Index);
bool ABC_IsCRAt(const QString &Text, int32_t Index);
bool ABC_IsLFAt(const QString &Text, int32_t Index);
bool ABC_IsCROrLFAt(const QString &Text, int32_t Index);
bool ABC_IsCRLFAt(const QString &Text, int32_t Index);
bool ABC_IsSpaceAt(const QString &Text, int32_t Index);
bool ABC_IsOpenBraceAt(const QString &Text, int32_t Index);

// ---------------------------------------------------------------------------------------------------
// Character classes

// The readers ask these of nearly every character, so they are inline.
inline bool ABC_IsSpaceChar(QChar Ch) {
    const char16_t u = Ch.unicode();
    return u <= 32 || u == 0x0085 || u == 0x00A0;
}
inline bool ABC_IsDigitChar(QChar Ch) {
    return Ch.unicode() >= u'0' && Ch.unicode() <= u'9';
}
inline bool ABC_IsWordChar(QChar Ch) {
    const char16_t u = Ch.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'\'' || u == u'_' ||
           (u >= 128 && u <= 1279);
}
bool ABC_IsCJKChar(QChar Ch);
inline bool ABC_IsOpeningPunctuation(QChar Ch) {
    switch (Ch.unicode()) {
    case 0x0028:
    case 0x2018:
    case 0x201C:
    case 0x300A:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3016:
    case 0xFF08:
        return true;
    default:
        return false;
    }
}
inline bool ABC_IsClosingPunctuation(QChar Ch) {
    switch (Ch.unicode()) {
    case 0x0021:
    case 0x0029:
    case 0x002C:
    case 0x002E:
    case 0x003A:
    case 0x003B:
    case 0x003F:
    case 0x2014:
    case 0x2019:
    case 0x201D:
    case 0x2026:
    case 0x3001:
    case 0x3002:
    case 0x300B:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3017:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
        return true;
    default:
        return false;
    }
}
bool ABC_IsSentencePunctuation(QChar Ch);
bool ABC_TextIsBlank(const QString &Text);
bool ABC_RangeIsBlank(const QString &Text, const TKtRange &Range);
bool ABC_RangeIsSpaceOnly(const QString &Text, const TKtRange &Range);
bool ABC_RangeIsLetterOrDigit(const QString &Text, const TKtRange &Range);
bool ABC_TextIsCJKOrSpace(const QString &Text);
bool ABC_IsEllipsis(const QString &Text);

// ---------------------------------------------------------------------------------------------------
// Searches and range tools; all stay inside the range.

bool ABC_RangeStartsWith(const QString &Text, const TKtRange &Range, const QString &S, bool bWholeWord,
                         bool bIgnoreCase);
// The longest matching keyword wins; among equally long ones the first in the table.
bool ABC_RangeStartsWithOneOf(const QString &Text, const TKtRange &Range, const QStringList &Keywords,
                              bool bWholeWord, bool bIgnoreCase, int32_t &LastPos, int32_t &Index);
int32_t ABC_FindTextInRange(const QString &Text, const TKtRange &Range, const QString &S);
int32_t ABC_FindFirstOfTexts(const QString &Text, const TKtRange &Range, const QStringList &Texts,
                             int32_t &Which);
int32_t ABC_FindFirstOfChars(const QString &Text, const TKtRange &Range, const QString &Chars,
                             int32_t &Which);
int32_t ABC_FindSpace(const QString &Text, const TKtRange &Range, bool bFromEnd);
int32_t ABC_FindNonSpace(const QString &Text, const TKtRange &Range, bool bFromEnd);
TKtRange ABC_TrimRange(const QString &Text, const TKtRange &Range);
QString ABC_GetRangeText(const QString &Text, const TKtRange &Range);
QString ABC_GetRangeTextIfNonEmpty(const QString &Text, const TKtRange &Range);
TKtRange ABC_GetFirstTokenRange(const QString &Text, const TKtRange &Range);
// The start of the Close that matches the Open at the range start (nesting counted), -1 when none.
int32_t ABC_FindMatchingClose(const QString &Text, const TKtRange &Range, const QString &Open,
                              const QString &Close);
bool ABC_GetEnclosedRange(const QString &Text, const TKtRange &Range, const QString &Open,
                          const QString &Close, TKtRange &Inner, int32_t &LastPos);
bool ABC_IsRangeEnclosedBy(const QString &Text, const TKtRange &Range, QChar OpenChar, QChar CloseChar);
bool ABC_RangeIsEnclosedInBraces(const QString &Text, const TKtRange &Range);
bool ABC_IsEnclosedInBraces(const QString &Text);
TKtRange ABC_RangeRemoveEnclosingBraces(const QString &Text, const TKtRange &Range);
QString ABC_RemoveEnclosingBraces(const QString &Text);
QString ABC_GetRangeTextWithoutBraces(const QString &Text, const TKtRange &Range);
bool ABC_RangeTextEqualsIgnoreCase(const QString &Text, const TKtRange &Range, const QString &Word);
// The result is True whenever there are ranges, even when Pos falls in none of them (Index -1).
bool ABC_FindRangeIndexOfPos(const TKtRangeArray &Ranges, int32_t Pos, bool bPastEndIsNew, int32_t &Index,
                             int32_t &Offset);
bool ABC_GetLineIndexRangeOfRange(const TKtRangeArray &Lines, const TKtRange &Range, int32_t &FirstLine,
                                  int32_t &LastLine);

// ---------------------------------------------------------------------------------------------------
// Value parsers. On failure the value is its default and LastPos is -1.

bool ABC_ParseInteger(const QString &Text, const TKtRange &Range, int32_t &Value, int32_t &LastPos);
bool ABC_ParseFloat(const QString &Text, const TKtRange &Range, float &Value, bool bWholeRange,
                    int32_t &LastPos);
bool ABC_ParseBoolean(const QString &Text, const TKtRange &Range, bool &Value, bool bIgnoreCase,
                      int32_t &LastPos);
bool ABC_ParseHex4(const QString &Text, const TKtRange &Range, char16_t &Code, int32_t &LastPos);
bool ABC_ParseDec5(const QString &Text, const TKtRange &Range, char16_t &Code, int32_t &LastPos);
// Nine characters: "$" and eight hexadecimal digits (alpha first), or nine decimal digits.
bool ABC_ParseColor(const QString &Text, const TKtRange &Range, uint32_t &Color, int32_t &LastPos);
// Font style bits: bold 1, italic 2, underline 4, strikeout 8.
bool ABC_ParseBracketedList(const QString &Text, const TKtRange &Range, int32_t &Style, int32_t &LastPos);
bool ABC_ParseDirections(const QString &Text, const TKtRange &Range, TVek4AttachmentsOcupyTypes &Sides,
                         int32_t &LastPos);
bool ABC_ParseFontUsage(const QString &Text, const TKtRange &Range, TVek4FontUsage &Usage);

// ---------------------------------------------------------------------------------------------------
// Escapes inside texts of the score language

bool ABC_ParseEscape(const QString &Text, const TKtRange &Range, char16_t &Code, int32_t &LastPos);
QChar ABC_ReadCharOrEscape(const QString &Text, const TKtRange &Range, int32_t &LastPos, bool &bEscaped);
bool ABC_DecodeRange(const QString &Text, const TKtRange &Range, QString &Decoded, int32_t &LastPos);
QString ABC_UnescapeRange(const QString &Text, const TKtRange &Range);
QString ABC_UnescapeText(const QString &Text);
QString ABC_EscapeChar(QChar Ch, bool bSpaceAsEscape, bool bAlwaysCode, bool bDecimalCode);
QString ABC_EscapeText(const QString &Text, bool bSpaceAsEscape, bool bAlwaysCode, bool bDecimalCode);
// The writer for texts that come from users (dialogs, pasted text). Besides what ABC_EscapeText does,
// it writes "\", "," and '"' in code form, so that they can neither start an escape nor split a value
// list or a quoted text; it breaks every "/*" and "*/" (and a "*" at either end, which could join the
// text around it to one), so that a text cannot change the comment structure of the document; and it
// writes every line-break form (CR LF, CR, LF, U+2028, U+2029) as "\n". Braces stay as they are: users
// type braced codes into texts on purpose. The reader needs nothing new to read it back.
QString ABC_EscapeUserText(const QString &Text, bool bSpaceAsEscape = false);
bool ABC_IsSpaceCharOrEscapeAt(const QString &Text, int32_t Pos, int32_t &LastPos);
int32_t ABC_CountLeadingSpaces(const QString &Text, const TKtRange &Range, int32_t &LastPos);
int32_t ABC_FindTextOrEscape(const QString &Text, const TKtRange &Range, const QString &S, int32_t &LastPos);
int32_t ABC_FindFirstOfTextsOrEscapes(const QString &Text, const TKtRange &Range, const QStringList &Texts,
                                      int32_t &Which);

// ---------------------------------------------------------------------------------------------------
// Splitters

TKtRangeArray ABC_SplitRangeByChar(const QString &Text, const TKtRange &Range, QChar Separator,
                                   bool bKeepBraces, bool bTrim);
TKtRangeArray ABC_SplitRangeToTokens(const QString &Text, const TKtRange &Range, bool bKeepBraces);
bool ABC_ParseKeyAndValueList(const QString &Text, const TKtRange &Range, QChar Separator,
                              QChar KeyValueSeparator, bool bKeepBraces, bool bRequireValues,
                              TKtRange &KeyRange, TKtRangeArray &ValueRanges, int32_t &LastPos);

// ---------------------------------------------------------------------------------------------------
// Scanning of the whole text

TKtRangeArray ABC_Scan_GetLineRangeArray(const QString &Text, bool bIncludeLineBreak);
// Block comments and line comments, ordered by start and then by end.
TKtRangeArray ABC_Scan_GetCommentRangeArray(const QString &Text);
// The same, with the text's lines (ABC_Scan_GetLineRangeArray(Text, true)) known already: their breaks
// are not looked for again.
TKtRangeArray ABC_Scan_GetCommentRangeArray(const QString &Text, const TKtRangeArray &LinesWithBreaks);
TKtRangeArray ABC_Scan_GetBlockCommentRangeArray(const QString &Text);
// A line comment is a "//" that is the first non-blank text of its line and does not stand inside a
// block comment; it runs to the end of its line (without the break). "//" anywhere else is content:
// relative locations, lyric skip marks and addresses use it.
TKtRangeArray ABC_Scan_GetLineCommentRangeArray(const QString &Text);
TTwoDimArrayOfTKtRange ABC_Scan_GetLineContentRanges(const TKtRangeArray &Lines,
                                                     const TKtRangeArray &Comments, const QString &Text);

// ---------------------------------------------------------------------------------------------------
// Replacement items: one edit of the score text each.

struct TrecVek4ABCTextReplaceItem {
    TKtRange TextRange{-1, -1}; // characters of the text before the change; Length 0 = insertion point
    QString NewText;            // empty = deletion

    void Initialize(const TKtRange &ATextRange, const QString &ANewText) {
        TextRange = ATextRange;
        NewText = ANewText;
    }
    void InitializeForDelete(const TKtRange &ATextRange) { Initialize(ATextRange, QString()); }
    void InitializeForInsert(int32_t InsertPos, const QString &ANewText) {
        Initialize(TKtRange::Create(InsertPos, 0), ANewText);
    }
    void SetToInvalid() { Initialize(TKtRange::Create(-1, -1), QString()); }
    // An insertion of nothing changes nothing and counts as invalid too.
    bool IsInvalid() const {
        return TextRange.StartIndex < 0 || TextRange.Length < 0 ||
               (TextRange.Length == 0 && NewText.isEmpty());
    }
    void AdjustTextStartPos(int32_t Offset) { TextRange.StartIndex += Offset; }

    friend bool operator==(const TrecVek4ABCTextReplaceItem &A, const TrecVek4ABCTextReplaceItem &B) {
        return A.TextRange == B.TextRange && A.NewText == B.NewText;
    }
};
using TVek4ABCTextReplaceItems = std::vector<TrecVek4ABCTextReplaceItem>;

void ABC_TextReplaceItems_Add(TVek4ABCTextReplaceItems &Items, const TrecVek4ABCTextReplaceItem &Item);
// Item := one replacement of ARange by ANewText; False (Item invalid) when the range is not valid or the
// item would change nothing.
bool ABC_TextReplaceItem_Plan(const TKtRange &ARange, const QString &ANewText, TrecVek4ABCTextReplaceItem &Item);
void ABC_TextReplaceItems_AddArray(TVek4ABCTextReplaceItems &Items, const TVek4ABCTextReplaceItems &More);
void ABC_TextReplaceItems_SetTwo(TVek4ABCTextReplaceItems &Items, const TrecVek4ABCTextReplaceItem &A,
                                 const TrecVek4ABCTextReplaceItem &B);
void ABC_TextReplaceItems_AdjustTextStartPos(TVek4ABCTextReplaceItems &Items, int32_t Offset);
TVek4ABCTextReplaceItems ABC_TextReplaceItems_FromDeleteRanges(const TKtRangeArray &Ranges);

// Applies one item to a text the way the score-text editor does: an invalid item changes nothing; line
// breaks of the new text become single CRs, so the text keeps one break form; a start or an end past
// the end of the text is taken as the end.
QString ABC_ApplyReplaceItem(const QString &Text, const TrecVek4ABCTextReplaceItem &Item);
// Applies a list from the highest start down, so that every item still addresses the text it was planned
// against. Of items with equal starts, a longer range goes first, so an insertion at the start of a
// replaced range ends up in front of the replacement; equal ranges go by their new texts (ordinal), so of
// two insertions at one place the smaller text ends up behind the other.
QString ABC_ApplyReplaceItems(const QString &Text, const TVek4ABCTextReplaceItems &Items);
// The valid items of a list in the order ABC_ApplyReplaceItems applies them, their new texts with single-CR
// breaks; bDisjoint tells whether no two of them overlap in a text of ATextLength characters (ends past it
// taken as its end), so that each can be applied at its planned place from the last to the first.
TVek4ABCTextReplaceItems ABC_ReplaceItems_LastFirst(const TVek4ABCTextReplaceItems &Items, int64_t ATextLength,
                                                    bool &bDisjoint);
// The same for callers that take a success flag: applying a list to a string cannot fail, so the answer
// is always True, also when the new text is empty.
bool ABC_ReplaceTextInString(const QString &Text, const TVek4ABCTextReplaceItems &Items, QString &NewText);

// ---------------------------------------------------------------------------------------------------
// Other helpers

QString ABC_CharArray1ToStr(const TVek4CharArray1 &A);
void ABC_StrToCharArray1(const QString &S, TVek4CharArray1 &A);
QString ABC_CharArray2ToStr(const TVek4CharArray2 &A);
void ABC_StrToCharArray2(const QString &S, TVek4CharArray2 &A);
QString ABC_ReplaceFirstChar(const QString &Text, QChar Ch);
QString ABC_LeadingSlashesToIdeoSpaces(const QString &Text);
QString ABC_LeadingIdeoSpacesToSlashes(const QString &Text);
QString ABC_RemoveScatterSpaces(const QString &Text);
QString ABC_ZeroChordValues(const QString &Text);

void DynArray_Add(QStringList &A, const QString &Value);
int32_t DynArray_Add(std::vector<int32_t> &A, int32_t Value);
int32_t DynArray_Add(TKtRangeArray &A, const TKtRange &Value);
void DynArray_AddArray(std::vector<int32_t> &A, const std::vector<int32_t> &More);
