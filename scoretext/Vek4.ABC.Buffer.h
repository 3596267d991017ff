#pragma once
// The parsed view of one score text: its lines, comments and content pieces, the type of every line,
// the line range and parse record of each of the seven sections, queries on lines and positions, and
// the planners of section-level edits, which answer replacements of the text rather than changing it.
//
// The editor builds a new buffer after every change: from the previous buffer when the change stays
// among the content lines of the voice and the sections after it (only the lines it touched are read
// again), otherwise from the whole text in one pass over precomputed line pieces with the readers working
// in place through ranges.

#include "Vek4.ABC.Common.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.ABC.SectionFonts.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.ABC.SectionOptions.h"
#include "Vek4.ABC.SectionPage.h"
#include "Vek4.ABC.SectionTitle.h"
#include "Vek4.ABC.SymbolCommon.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

enum TVek4ABCSectionType : uint8_t {
    astOptions,
    astFonts,
    astTitle,
    astVoice,
    astWords,
    astAttachments,
    astPage
};
constexpr int ABCSection_Count = 7;

// ".Options", ".Fonts", ".Title", ".Voice", ".Words", ".Attachments", ".Page".
const QStringList &ABC_SectionNames();

enum TVek4ABCLineType : uint8_t {
    altEmptyOrComment,
    altSectionNone, // only while the types are worked out
    altSectionOptions_Start,
    altSectionOptions_Continue,
    altSectionFonts_Start,
    altSectionFonts_Continue,
    altSectionTitle_Start,
    altSectionTitle_Continue,
    altSectionVoice_Start,
    altSectionVoice_Continue,
    altSectionLyrics_Start,
    altSectionLyrics_Continue,
    altSectionAttachments_Start,
    altSectionAttachments_Continue,
    altSectionPage_Start,
    altSectionPage_Continue,
    altSectionUnknown_Start,
    altSectionUnknown_Continue,
    altSectionVoice_Prefix_Start,
    altSectionVoice_Prefix_Continue,
    altSectionLyrics_Prefix_Start,
    altSectionLyrics_Prefix_Continue,
    altSectionTitle_Item,
    altSectionFonts_Item,
    altSectionOptions_Item,
    altSectionAttachments_Item,
    altSectionPage_Item,
    altSectionNone_LyricsPrefix_Start,
    altSectionNone_LyricsPrefix_Continue, // never produced
    altSectionNone_PrefixVoice_Start,
    altSectionNone_PrefixVoice_Continue, // never produced
    altSectionNone_PrefixNone,
    altReserved // never produced
};

enum TVek4LinePrefixType : uint8_t { jlptNone, jlptVoice, jlptLyrics, jlptTempVoice };

class TVek4LyricTextPool;

// The ".Voice" section: the parse records of its basic symbols, owned here, in text order.
struct TrecVek4ABCParseInfo_Section_Voice {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;
    TKtRange PrefixRange; // the "V:" of the last voice-prefix line
    std::vector<PVek4ABCParseInfo_SymbolHeader> Buffer;

    void Clear();
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
    // Takes a valid record and answers its index; an invalid one is dropped (-1).
    int32_t AddItem(PVek4ABCParseInfo_SymbolHeader Item);
};

class TVek4ABCBuffer {
public:
    // Builds everything from the text. Line breaks become single CRs: a CR LF pair loses its LF, a
    // lone LF becomes a CR, so positions equal the editor's, which holds CRs only.
    explicit TVek4ABCBuffer(const QString &AABCText);
    TVek4ABCBuffer(const TVek4ABCBuffer &) = delete;
    TVek4ABCBuffer &operator=(const TVek4ABCBuffer &) = delete;

    // The buffer of APrevious's text with ARemovedLength characters at AStart replaced by AInserted,
    // equal to the one built from that whole text. Only the lines the replacement touched are read when
    // they are content lines of the voice, or of the words, attachments or page after it, before and after
    // it; a header, a prefix that changes how later lines read, a block comment, the text's last line or
    // any other section is read from the whole text. APrevious gives its voice
    // records to the new buffer (moved and renumbered, not copied): afterwards it may only be freed.
    static std::unique_ptr<TVek4ABCBuffer> CreateAfterReplace(TVek4ABCBuffer &APrevious, int32_t AStart,
                                                              int32_t ARemovedLength,
                                                              const QString &AInserted);
    // The same for the whole new text: the replacement is the span where the two texts differ, or, when
    // that span reaches from the voice into a later section, the two spans in the voice and after it.
    static std::unique_ptr<TVek4ABCBuffer> CreateAfterEdit(TVek4ABCBuffer &APrevious,
                                                           const QString &ANewText);
    // One replacement of a text: Removed characters at Start replaced by Inserted.
    struct TTextReplace {
        int32_t Start = 0, Removed = 0;
        QString Inserted;
    };
    // Made by one of the two above from its previous buffer rather than from the whole text.
    bool IsReadFromPrevious() const { return FReadFromPrevious; }

    // The text of a new empty document: 32 lines, each followed by CR LF.
    static QString CreateEmptyDoc();
    // The text of a new document made from a template file: its ".Options" and ".Fonts" sections as
    // they are, the other sections emptied (the title keeps its "LinePos" line). The empty document
    // when the file does not exist or cannot be read.
    static QString CreateEmptyDocFromTemplateFile(const QString &ATemplateFile);

    // ---- Lines, comments and sections; read-only for users of the buffer.
    TKtRangeArray LineRangeArray; // with each line's CR
    TKtRangeArray CommentRangeArray;
    TTwoDimArrayOfTKtRange NonCommentRangesArrayArray; // per line; a blank line has one invalid piece
    std::vector<TVek4ABCLineType> LineTypeArray;
    TrecVek4ABCParseInfo_Section_Options Section_Options;
    TrecVek4ABCParseInfo_Section_Fonts Section_Fonts;
    TrecVek4ABCParseInfo_Section_Title Section_Title;
    TrecVek4ABCParseInfo_Section_Voice Section_Voice;
    TrecVek4ABCParseInfo_Section_Lyrics Section_Lyrics;
    TrecVek4ABCParseInfo_Section_Attachments Section_Attachments;
    TrecVek4ABCParseInfo_Section_Page Section_Page;
    TVek4FontCheckInfoItems FontsCheckInfoArray; // filled by UpdateFonts

    // ---- Queries. A bad line index gives the neutral answer (False, -1, empty).
    bool CheckLineIndex(int32_t ALineIndex) const;
    int32_t GetABCLinesCount() const { return static_cast<int32_t>(LineRangeArray.size()); }
    const QString &GetABCText() const { return FABCText; }
    QString GetABCTextFromRange(const TKtRange &ARange) const;
    QString GetABCTextOfLine(int32_t ALineIndex) const; // with its CR
    // The line that holds a position; -1 when there are no lines. When the text ends with CR, a
    // position at its end is on the new line after the last (index = line count).
    int32_t GetLineIndexFromPos(int32_t APos) const;
    void GetRowColFromPos(int32_t APos, int32_t &Row, int32_t &Col) const;
    bool LineWithCommnet(int32_t LineIndex) const;
    bool LineWithNonCommnet(int32_t LineIndex) const;
    bool LineIsEmpyOrComment(int32_t LineIndex) const;
    bool LineIsNonEmpy(int32_t LineIndex) const;
    bool LineIsOptionItem(int32_t ALineIndex) const;
    bool LineIsFontItem(int32_t ALineIndex) const;
    bool LineIsTitleItem(int32_t ALineIndex) const;
    bool LineIsAttachmentsItem(int32_t ALineIndex) const;
    bool LineIsPageItem(int32_t ALineIndex) const;
    bool WithPrefix_Voice(int32_t ALineIndex) const;
    bool WithPrefix_Lyrics(int32_t ALineIndex) const;
    TVek4ABCLineType GetLineTypeFromSectionName(int32_t ALineIndex, TKtRange &SectionNameRange) const;
    TVek4LinePrefixType GetLineTypeFromPrefix(int32_t ALineIndex, TKtRange &PrefixRange) const;
    static TVek4ABCLineType GetLineTypeFromLinePrefixType(TVek4LinePrefixType ALinePrefixType);
    std::vector<TVek4ABCLineType> GetAllLinesType() const;
    // No line opens one of the seven sections (an unknown header does not count).
    bool NoKeyWord() const;

    // Line indexes of a section: its header and the lines up to the next header of any kind;
    // invalid when the section has no header.
    TKtRange GetLineIndexRange_SectionOptions() const { return GetSectionLineIndexRange(astOptions); }
    TKtRange GetLineIndexRange_SectionFonts() const { return GetSectionLineIndexRange(astFonts); }
    TKtRange GetLineIndexRange_SectionTitle() const { return GetSectionLineIndexRange(astTitle); }
    TKtRange GetLineIndexRange_SectionVoice() const { return GetSectionLineIndexRange(astVoice); }
    TKtRange GetLineIndexRange_SectionLyrics() const { return GetSectionLineIndexRange(astWords); }
    TKtRange GetLineIndexRange_SectionAttachments() const { return GetSectionLineIndexRange(astAttachments); }
    TKtRange GetLineIndexRange_SectionPage() const { return GetSectionLineIndexRange(astPage); }
    TKtRange GetSectionLineIndexRange(TVek4ABCSectionType Section) const;
    TKtRange GetSectionABCTextRange(TVek4ABCSectionType Section) const;

    // The last line of a section that holds content or a comment (the header counts); -1 for none.
    int32_t GetLastNonEmptyLine(TVek4ABCSectionType Section) const;
    int32_t GetLastNonEmptyLine_SectionOptions() const { return GetLastNonEmptyLine(astOptions); }
    int32_t GetLastNonEmptyLine_SectionFonts() const { return GetLastNonEmptyLine(astFonts); }
    int32_t GetLastNonEmptyLine_SectionLyrics() const { return GetLastNonEmptyLine(astWords); }
    int32_t GetLastNonEmptyLine_SectionVoice() const { return GetLastNonEmptyLine(astVoice); }
    int32_t GetLastNonEmptyLine_SectionAttachments() const { return GetLastNonEmptyLine(astAttachments); }
    int32_t GetLastNonEmptyLine_SectionPage() const { return GetLastNonEmptyLine(astPage); }

    // The start of the line after ALine; for the last line the end of the text. -1 for a bad index.
    int32_t GetNextLineStart(int32_t ALine) const;
    int32_t SectionVoice_GetInsertPosWhenBufferIsEmtpy() const;
    int32_t SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const;

    // ---- Edit planners. Each answers replacements of this buffer's text and changes nothing; an
    // answer that is invalid means there is nothing to do. New lines are never glued to an existing
    // line, and a section that is missing is appended once, holding every item of the plan.

    // Replaces the line of the option of the same kind that is applied (the last one whose values all
    // read; else the last one of that kind), or adds the line to the section.
    TrecVek4ABCTextReplaceItem SectionOptions_EditItem(const TrecVek4ABCParseInfo_OptionItem &NewItem) const;
    TVek4ABCTextReplaceItems
    SectionOptions_EditItems(const std::vector<TrecVek4ABCParseInfo_OptionItem> &NewItems) const;
    // Replaces the line of the same role that is applied (the last one), or adds the line.
    TrecVek4ABCTextReplaceItem SectionFonts_EditItem(const TrecVek4ABCParseInfo_FontInfo &NewItem) const;
    TVek4ABCTextReplaceItems
    SectionFonts_EditItems(const std::vector<TrecVek4ABCParseInfo_FontInfo> &NewItems) const;
    // The lines of the seven title-block roles, from the fonts the service holds for them now.
    TVek4ABCTextReplaceItems SectionFonts_UpdateAllTitleBlockFonts(const TVek4FontRoleService &Fonts) const;
    // The same from the program's fonts.
    TVek4ABCTextReplaceItems SectionFonts_UpdateAllTitleBlockFonts() const;
    // Replaces the section from its header to the end of the line of its last item.
    TrecVek4ABCTextReplaceItem
    SectionTitle_EditTitleBlock(const TrecVek4SectionTitleBuffer &NewTitleBlock) const;
    // ASymbolText is one or more basic symbols in their score-text form.
    TrecVek4ABCTextReplaceItem SectionVoice_AppendSymbol(const QString &ASymbolText) const;
    TrecVek4ABCTextReplaceItem SectionLyrics_AppendLyricsVerse(const QString &ABCText_LyricsVerse) const;
    // AItemText is the whole ".Attachments" line of an item.
    TrecVek4ABCTextReplaceItem SectionAttachments_AddItem(const QString &AItemText) const;
    TVek4ABCTextReplaceItems SectionAttachments_AddItems(const QStringList &AItemTexts) const;
    TrecVek4ABCTextReplaceItem SectionPage_AddItem(const TrecVek4SectionItem_Page &NewItem) const;
    TVek4ABCTextReplaceItems
    SectionPage_AddItems(const std::vector<TrecVek4SectionItem_Page> &NewItems) const;
    bool FormatSectionVoice_RemoveBlankLines(TVek4ABCTextReplaceItems &Items) const;
    bool FormatSectionAttachments_RemoveBlankLines(TVek4ABCTextReplaceItems &Items) const;
    bool FormatSectionVoice_RemoveComment(TVek4ABCTextReplaceItems &Items) const;

    // ---- Applying the sections. Options: every option line of the text in text order, each one whose
    // values were all accepted replacing the record of its key; the caller resets the options first.
    void UpdateOptions(TrecVek4DocOptions &Options) const;
    // The same on the global document options.
    void UpdateOptions() const;
    // Fonts: every role back to its default, then each font line in text order; the lines whose family the
    // service did not take are listed in FontsCheckInfoArray.
    void UpdateFonts(TVek4FontRoleService &Fonts);
    // The same on the program's fonts.
    void UpdateFonts();

    // ---- Template helpers, on the raw lines of a document.
    // "." and the letters and digits after it when the line is a section header, else empty.
    static QString GetSectionName(const QString &ABCText_Line);
    static bool GetSectionLineRange(const QStringList &ABCText_Lines, TVek4ABCSectionType Section,
                                    int32_t &FirstLine, int32_t &LastLine);
    // The first line of the ".Title" section that holds "LinePos"; empty when there is none.
    static QString GetTextOfTitleLinePos(const QStringList &ABCText_Lines);
    static bool ClearSection(QStringList &ABCText_Lines, TVek4ABCSectionType SectionType);
    static void ClearSectionsForMakeTemplate(QStringList &ABCText_Lines);

private:
    struct TEmpty {};
    // Only the text; the lines and sections are read by TryReadAfterReplaces.
    TVek4ABCBuffer(TEmpty, const QString &ACRText);
    // Fills this buffer, whose text is APrevious's with the replacements made, from APrevious and the
    // touched lines; false (APrevious untouched, this buffer unusable) when the whole text must be read.
    // The replacements are in APrevious's positions, in text order, on lines of their own.
    bool TryReadAfterReplaces(TVek4ABCBuffer &APrevious, const std::vector<TTextReplace> &AReplaces);

    QString FABCText;
    bool FReadFromPrevious = false;
    int32_t FOpenBlockCommentAt = -1; // a "/*" that no "*/" closes: the text after it has no comments
    std::array<TKtRange, ABCSection_Count> FSectionLineRanges;
    std::vector<bool> FLineHasComment;
    // The attachment each ".Attachments" item line was read into while the line types were found (and
    // the last character of its last value), ascending by line: the section takes them as they are
    // instead of reading every line again. Emptied once the section has them.
    struct TReadAttachmentLine {
        int32_t LineIndex = -1;
        TrecVek4SectiontItemWithParseInfo_Attachments Item;
        int32_t LastPos = -1;
    };
    mutable std::vector<TReadAttachmentLine> FReadAttachmentLines;

    const std::vector<TKtRange> &Pieces(int32_t ALineIndex) const {
        return NonCommentRangesArrayArray[ALineIndex];
    }
    TKtRange FirstPiece(int32_t ALineIndex) const;
    TKtRange ComputeSectionLineIndexRange(TVek4ABCSectionType Section) const;

    void Scan_OverAll();
    void ScanSection_Options();
    void ScanSection_Fonts();
    void ScanSection_Title();
    void ScanSection_Voice();
    void ScanSection_Lyrics();
    void ScanSection_Attachments();
    void ScanSection_Page();
    void ScanVoiceLine(int32_t ALineIndex);
    // What the words scan keeps from one lyric line to the next.
    struct TLyricsScanState {
        TVek4ABCLineType LastLyricLineType = altSectionNone;
        int32_t LastLyricLine = -1;
        TVek4LyricTextPool *TextPool = nullptr; // the syllable texts of this reading
    };
    // Reads the verses and syllables of one lyric line into Section_Lyrics. The verse and syllable
    // records come with the words grammar; until then a lyric line adds nothing.
    void ScanSection_Lyrics_ReadLine(int32_t ALineIndex, TVek4ABCLineType ALineType, TLyricsScanState &State);
    // About how many syllables the verse being read has from APos on line ALineIndex.
    size_t EstimateVerseSyllables(int32_t ALineIndex, int32_t APos) const;

    // Inserts ANewText at APos, after a CR when APos is not at a line start.
    TrecVek4ABCTextReplaceItem PlanInsertAt(int32_t APos, const QString &ANewText) const;
    // A new section with its content at the end of the text.
    TrecVek4ABCTextReplaceItem PlanAppendSection(TVek4ABCSectionType Section, const QString &AContent) const;
    // Lines added at the end of a section, or as a new section at the end of the text.
    TrecVek4ABCTextReplaceItem PlanAddLines(TVek4ABCSectionType Section, const QStringList &ALines) const;
    TrecVek4ABCTextReplaceItem PlanReplaceFirstPiece(int32_t ALineIndex, const QString &ANewText) const;
    int32_t FindAppliedOptionLine(TVek4SectionOptionItemType AItemType) const;
    int32_t FindAppliedFontLine(TVek4FontUsage AFontUsage) const;
    bool PlanRemoveBlankLines(TVek4ABCSectionType Section, TVek4ABCTextReplaceItems &Items) const;
};
