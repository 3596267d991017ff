#pragma once
// The attached text: a text of the score language hanging on a basic symbol, laid out as a text symbol
// lays out its elements, centred horizontally on its anchor and then transformed (scale, mirror, italic,
// rotation). Unfilled boxes and unfilled lines-and-curves figures are drawn as lines 0.1 main digit widths
// wide; everything else is filled.
//
// Much of the program asks an attached text what it stands for: a key change, a tempo, an instrument
// change, an extra transposition, a line, a bar number. The single-element queries answer only for a text
// of exactly one element of their kind.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The text laid out from (0, 0), moved left by half its width, after the record's transform.
TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolAttachText &ARec);
// The same outline as path items: a stroke for an unfilled box, a stroke of the figure and a fill of its
// arrowhead for an unfilled lines-and-curves figure, one fill item otherwise.
void SymbolRec_GetPathes(const TrecVek4SymbolAttachText &ARec, TVek4SymbolPathItems &AItems);
// Whether a text draws nothing in the default role.
bool AttachText_PathIsEmpty(const QString &ABCText);

// While one lives on this thread, an attached text outlined once is taken again for every later one that
// reads the same for its outline (text, font role and transform): the copies share the first one's path
// items and bounds. A page model's build opens one for its length, in which the fonts, the document's
// options and the surface stay as they are; outside one, every text is outlined on its own. Scopes nest,
// each with a table of its own.
class TVek4AttachTextShapesScope {
public:
    struct TShapes;
    struct TShapesDelete {
        void operator()(TShapes *AShapes) const noexcept;
    };
    // A scope's table kept after it closed, for a later scope to open over.
    using TKept = std::unique_ptr<TShapes, TShapesDelete>;

    TVek4AttachTextShapesScope();
    // Opens over a kept table (a table of its own for nullptr): its outlines are taken again. Only for
    // a table kept while everything the key leaves out was as it is now.
    explicit TVek4AttachTextShapesScope(TKept AKept);
    ~TVek4AttachTextShapesScope();
    TVek4AttachTextShapesScope(const TVek4AttachTextShapesScope &) = delete;
    TVek4AttachTextShapesScope &operator=(const TVek4AttachTextShapesScope &) = delete;
    // Closes the scope early and gives its table away, without the outlines no attached text asked for since
    // it opened, so that a table kept from build to build holds what the last build used.
    TKept Keep();

private:
    TKept FShapes;
    TShapes *FOuter;
};

class TVek4SymbolAttachText : public TVek4SymbolOf<TrecVek4SymbolAttachText> {
public:
    explicit TVek4SymbolAttachText(const TrecVek4SymbolAttachText &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachText; }
    TGPRectF CalcBounds() override;
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    TrecVek4SymbolAttachText *SymbolRecPtr() { return &SymbolRec; }
    void SetSymbolRec(const TrecVek4SymbolAttachText &ARec) { SymbolRec = ARec; }

    TVek4AttachmentsOcupyTypes GetOcupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    QString ABCText() const { return SymbolRec.GetABCText(); }

    // ---- What the text stands for

    bool IsArc(float &ALength, int32_t &AStyle) const { return SymbolRec.IsArc(ALength, AStyle); }
    bool IsBarNumber(QString &AText, int32_t &AFrameType) const;
    bool IsChordName(QString &aText) const;
    bool IsChord_SingleNote(TrecVek4Pitch &APitch, TVek4NoteSubStyle &ASubStyle) const;
    bool IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const {
        return SymbolRec.IsInsideMeasureSymbol(AType, ALength, AText);
    }
    bool IsLinesAndCurves(TrecLinesAndCurvesData &Data) const { return SymbolRec.IsLinesAndCurves(Data); }
    bool IsLongRest(int32_t &RestCount) const;
    bool IsNormalText(QString &AText) const { return SymbolRec.IsNormalText(AText); }
    bool IsNoteWithCircle(QString &aText) const;
    bool IsPartName(QString &sPartName) const { return SymbolRec.IsPartName(sPartName); }
    bool IsPureNote(TrecVek4MusicPureNote &APureNote) const;
    bool IsRectangle(QSizeF &ASize, bool &AbDashed, bool &AbSolid) const {
        return SymbolRec.IsRectangle(ASize, AbDashed, AbSolid);
    }
    bool IsKeyChange(TrecVek4KeySignature &AKey) const { return SymbolRec.IsKeyChange(AKey); }
    // The single line of that kind; AbVert then says whether the drawn symbol is taller than wide, whatever
    // the text says.
    bool IsWaveLine(bool &AbVert, float &ALength, int32_t &AType);
    bool IsSolidLine(bool &AbVert, float &ALength);
    bool IsGeneralLine(TVek4GeneralLineType &AType, bool &AbVert, bool &AbFangZiIsDown,
                       TVek4FangZiTextPos &ATextPos, QString &AText, float &ALength);
    // The single scattered text; ALength is then the drawn width.
    bool IsScatterText(float &ALength, QStringList &AStrings);
    // A wave, solid or general line, an unfilled rectangle, an arc, a sign inside a measure or a scattered
    // text; bVert: the drawn symbol is taller than wide.
    bool IsLineSymbol(bool &bVert);
    // The key of IsKeyChange and the meters of the first key-and-meters element whose meters are valid;
    // True when either was found.
    bool IsKeyAndMeters(TrecVek4KeyAndMeters &AKeyAndMeters) const;
    // The first element is a tempo, or else the second.
    bool IsTempo(int32_t &ATempo, TVek4TempoIsType &ATempoIsType) const {
        return SymbolRec.IsTempo(ATempo, ATempoIsType);
    }
    // One plain-text element "O:n", n from -24 to 24; 999 otherwise.
    bool IsExtraTranspose(int32_t &AExtraTranspose) const {
        return SymbolRec.IsExtraTranspose(AExtraTranspose);
    }
    // One plain-text element "V:n", n from 1 to 128: General MIDI program n - 1 for the main melody, every
    // other slot -1. AVoice is all -1 when False.
    bool IsVoice(TrecVek5Voice &AVoice) const;
    bool IsTaoDi() const { return false; }

protected:
    void CreateElements() override;
    bool DoGetRecordColor(TGPColor &AColor) const override;

private:
    // The one element of the text, when it has exactly one.
    bool SingleElement(TRecVek4TextElement &AElement) const;
    bool BoundsAreVertical();

    // The text's elements as the last build of the outlines read them: the bounds Update asks for right
    // after that build come from them, so that the text is read once per build.
    std::optional<TVek4TextElementArray> FElementsOfBuild;
    // The bounds of the outline taken from a shapes scope's table in the last build.
    std::optional<TGPRectF> FBoundsOfBuild;
};
