#pragma once
// Syntax colouring of the score text from the token ranges of its last parse.
//
// The colours of a parse are worked out once per line (ABC_SyntaxHighlight_GetLineSpans); the
// highlighter lays them on the lines of the editor. Every line remembers the colours it shows, so after
// a rebuild only the lines whose colours differ are coloured again, however many lines the edit moved.

#include "Vek4.ABC.Buffer.h"

#include <QColor>
#include <QSyntaxHighlighter>

#include <cstdint>
#include <vector>

class QTextBlock;
class QTextDocument;

struct TVek4ABCSyntaxStyle {
    QRgb Color = 0xFF000000;
    bool bBold = false;
    bool bItalic = false;

    friend bool operator==(const TVek4ABCSyntaxStyle &, const TVek4ABCSyntaxStyle &) = default;
};

// Characters of one line (Start from the line's first character) in one style.
struct TVek4ABCColourSpan {
    int32_t Start = 0;
    int32_t Length = 0;
    TVek4ABCSyntaxStyle Style;

    friend bool operator==(const TVek4ABCColourSpan &, const TVek4ABCColourSpan &) = default;
};
using TVek4ABCLineSpans = std::vector<TVek4ABCColourSpan>;

// What no rule colours: silver.
TVek4ABCSyntaxStyle ABC_SyntaxHighlight_UncolouredStyle();
TVek4ABCSyntaxStyle ABC_SyntaxHighlight_CommentStyle();
TVek4ABCSyntaxStyle ABC_SyntaxHighlight_SectionNameStyle();
// The style of a token kind inside a section; False for kinds the section does not colour.
bool ABC_SyntaxHighlight_TokenStyle(TVek4ABCSectionType ASection, TVek4ABCTokenType AType,
                                    TVek4ABCSyntaxStyle &AStyle);

// Per line of the buffer's text: first the whole line uncoloured, then comments, section names and the
// tokens of the sections in that order; a later span wins where spans overlap. Ranges that run over
// several lines are cut at the line breaks, which are never coloured.
std::vector<TVek4ABCLineSpans> ABC_SyntaxHighlight_GetLineSpans(const TVek4ABCBuffer &ABuffer);

class TKtABCSynHighlighter : public QSyntaxHighlighter {
public:
    explicit TKtABCSynHighlighter(QTextDocument *ADocument);

    // The colours of a parse whose text is the document's text, or (null) no colours at all.
    // Only lines whose colours change are coloured again: first the lines AFirstShown .. ALastShown (the
    // ones in view), then the others from the top for at most ABudgetMs milliseconds. Lines left then
    // wait for ColourPending; a small document is always coloured whole at once.
    void SetColours(const TVek4ABCBuffer *ABuffer, int32_t AFirstShown = 0, int32_t ALastShown = -1,
                    int32_t ABudgetMs = 50);
    // Colours further waiting lines for at most ABudgetMs milliseconds; False when none are left.
    bool ColourPending(int32_t ABudgetMs);
    bool HasPending() const { return FPendingLine >= 0; }
    // The text is about to change without a new parse yet: lines edited from now on show no colours
    // until the next SetColours.
    void MarkStale() { FStale = true; }
    // Around a change of the text that a SetColours follows before anything is painted: the edited lines
    // are not coloured as they change. One change of several items would otherwise colour every line
    // from the first item to the last, although SetColours colours again every line that differs from
    // its parse. They nest.
    void SuspendEditColouring();
    void ResumeEditColouring();

protected:
    void highlightBlock(const QString &AText) override;

private:
    bool FEnabled = false;
    bool FStale = false;
    int32_t FSuspendDepth = 0;
    // Colours are off and every line is known to show none (a whole pass found them so): turning the
    // colours off again has nothing to take away. Lines made or edited meanwhile show none either.
    bool FAllPlain = false;
    bool FSuspendedConnection = false;
    std::vector<TVek4ABCLineSpans> FLineSpans;
    std::vector<int32_t> FLineLengths;
    // The next line the colouring goes on with; -1 when every line shows its colours.
    int32_t FPendingLine = -1;

    // Colours one line again unless it shows what it should already.
    void UpdateLine(const QTextBlock &ABlock);

    // The spans a line should show; False when unknown (stale, or the line does not match the parse).
    bool ExpectedSpans(int32_t ALine, int32_t ALength, const TVek4ABCLineSpans *&ASpans) const;
};
