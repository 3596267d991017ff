#pragma once
// The note symbol: a numbered note, a rest, a drum note or a chord, with its accidentals, octave dots,
// underlines, right dots and dashes and an optional group of grace notes under a small slur. It always
// builds seven elements, one per group (digit, accidental, octave dots, underlines, right dots, right
// lines, grace group); the base class hides and colours them by group.
//
// A chord stacks its notes upwards in the document's chord sub style: each note brings its own octave
// dots and accidental into the digit group, the underlines and the low octave dots of the lowest note are
// shared, and the right dots or dashes are drawn once for all notes when the document's chord style says
// so, raised to the middle of the chord or left at the bottom.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.NoteRecord.h"

#include <array>
#include <memory>
#include <optional>

// While one lives on this thread, a note outlined once is taken again for every later note that reads
// the same for its outline (each pitch, length, style and spacing of its main, chord and grace notes, the
// parts it hides, the chord sub style and script switches and the document's chord options they read, and
// for a drum written as a character the document's drum options):
// the copies share the first one's points. A page model's build opens one for its length, in which the
// note style table, fonts and the drawing surface stay as they are; outside one, every note is outlined on
// its own. Scopes nest, each with a table of its own.
class TVek4NoteShapesScope {
public:
    struct TShapes;
    struct TShapesDelete {
        void operator()(TShapes *AShapes) const noexcept;
    };
    // A scope's table kept after it closed, for a later scope to open over.
    using TKept = std::unique_ptr<TShapes, TShapesDelete>;

    TVek4NoteShapesScope();
    // Opens over a kept table (a table of its own for nullptr): its outlines are taken again. Only for
    // a table kept while everything the key leaves out was as it is now.
    explicit TVek4NoteShapesScope(TKept AKept);
    ~TVek4NoteShapesScope();
    TVek4NoteShapesScope(const TVek4NoteShapesScope &) = delete;
    TVek4NoteShapesScope &operator=(const TVek4NoteShapesScope &) = delete;
    // Closes the scope early and gives its table away, without the outlines no note asked for since it
    // opened, so that a table kept from build to build holds what the last build used.
    TKept Keep();

private:
    TKept FShapes;
    TShapes *FOuter;
};

struct TrecVek4ABCParseInfo_Note;

class TVek4SymbolNote : public TVek4Symbol {
public:
    explicit TVek4SymbolNote(const TrecVek4SymbolNote &ARec);
    explicit TVek4SymbolNote(TrecVek4SymbolNote &&ARec);
    // The note as the voice text reads it, its record filled in place.
    explicit TVek4SymbolNote(const TrecVek4ABCParseInfo_Note &AInfo);

    TrecVek4SymbolNote SymbolRec;

    TVek4SymbolType SymbolType() const override { return sbstNote; }
    // The record's bounds, also kept as the layout box of CalcInfo.
    TGPRectF CalcBounds() override;
    using TVek4Symbol::GetControlOptionsPtr;
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    TVek4Duration GetDuration() const override { return SymbolRec.GetDuration(); }
    bool WithRightDot() const override { return SymbolRec.WithRightDot(); }
    bool WithRightline() const override { return SymbolRec.WithRightline(); }
    bool WithUnderline() const override { return SymbolRec.WithUnderline(); }

    // Copies the whole record and fits the chord's spacing to the document in force.
    void SetSymbolRec(const TrecVek4SymbolNote &ARec);

    // Unless the control options lock the spacing, a new coefficient respaces the right lines, or else the
    // right dot.
    void SetAWCoef(float AValue) override;
    void SetAWCoefIsLocked(bool AValue) override;
    void ZoomAWCoef(float ZoomFactor) override;

    TGPRectF BasicBounds() const { return SymbolRec.GetBounds_MainAndChord_Basic(); }
    TVek4Digit GetDigit() const { return SymbolRec.GetDigit(); }
    void SetDigit(TVek4Digit AValue) { SymbolRec.SetDigit(AValue); }
    void SetDuration(TVek4Duration AValue) { SymbolRec.SetDuration(AValue); }
    int32_t RightDotCount() const { return SymbolRec.MainNote.GetRightDotCount(); }
    int32_t RightlineCount() const { return SymbolRec.MainNote.GetRightLineCount(); }
    int32_t UnderlineCount() const { return SymbolRec.MainNote.GetUnderlineCount(); }
    const TRightLineSpacingCoefArray &GetRightLineSpacingCoefArray() const {
        return SymbolRec.RightLineSpacing_GetCoefArray();
    }
    // Into the main note and the control options' locked spacing; a rebuild when the note has right lines.
    void SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue);
    bool LockRightlineSpacingCoef() const { return SymbolRec.ControlOptions.RightLineSpacingCoefIsLocked(); }
    bool GetUnderlineConnectStatus() const { return SymbolRec.Options.bUnderlineConnection; }
    void SetUnderlineConnectStatus(bool AValue) { SymbolRec.Options.bUnderlineConnection = AValue; }
    TVek4UnderlineConnectType GetUnderlineConnectType() const;
    void SetUnderlineConnectType(TVek4UnderlineConnectType AValue) {
        SymbolRec.ControlOptions.UnderlineConnectType = AValue;
    }

    TrecVek4Pitch GetMainNotePitch() const { return SymbolRec.GetMainNotePitch(); }
    TVek4Pitches GetPitches() const { return SymbolRec.GetPitches(); }
    const TVek4Pitches &GetGracePitches() const { return SymbolRec.GetGracePitches(); }
    bool IsChord() const { return SymbolRec.IsChord(); }
    bool IsDrum() const { return SymbolRec.IsDrum(); }
    bool IsRest() const { return SymbolRec.IsRest(); }
    bool IsDrumOrRest() const { return IsDrum() || IsRest(); }
    bool Is1To7() const { return SymbolRec.Is1To7(); }
    bool WithAccidental() const { return SymbolRec.WithAccidental(); }
    bool WithGrace() const { return SymbolRec.WithGrace(); }
    // An accidental or grace notes, on either side.
    bool WithLeftExtra() const { return WithAccidental() || WithGrace(); }
    bool PitchesIsSame(const TVek4SymbolNote &Another) const {
        return SymbolRec.PitchesIsSame(Another.SymbolRec);
    }

    // Right line i of the main note: its centre in digit widths and in mm from the digit's centre, its box.
    float GetRighlineOffsetCoefX(int32_t AIndex) const {
        return SymbolRec.MainNote.GetRightLinePosCoefX(AIndex);
    }
    float GetRighlineOffsetX(int32_t AIndex) const { return SymbolRec.MainNote.GetRightLinePosX(AIndex); }
    TGPRectF GetRightlineRect(int32_t AIndex) const { return SymbolRec.MainNote.GetBounds_RightLine(AIndex); }
    // Spacing i in mm of the symbol's digit width, and the sum of spacings 0..i.
    float GetRighlineSpacing(int32_t AIndex) const;
    float GetRighlinePosX(int32_t AIndex) const;
    // The duration (quarter notes) reached at a horizontal offset inside the note: the dashes divide the
    // advance width into quarters.
    float GetDVOffsetFromPosOffset(float PosOffset) const;

protected:
    void CreateElements() override;
    TrecVek4NoteStyleIndex DoGetNoteStyleIndex() const override { return SymbolRec.MainNote.GetStyleIndex(); }
    void DoSetNoteStyleIndex(const TrecVek4NoteStyleIndex &AValue) override;
    void DoSetMainStyle(TVek4NoteMainStyle AValue) override;
    void DoSetSubStyle(TVek4NoteSubStyle AValue) override;
    void DoAfterCreate() override;

private:
    void CopyLockedRightLineSpacing();
    void FitChordToStyle();

    // The record's bounds as the last build of the outlines found them (notes that read alike share
    // them): the box Update asks for right after that build.
    std::optional<TGPRectF> FBoundsOfBuild;
};

// The seven groups of a note, each possibly no path.
using TSymbolNoteElementPaths = std::array<TKtPathPtr, 7>;

// Bits of a note's hide mask: bit k leaves group k out.
enum : uint32_t { SymbolNoteHide_GraceGroup = 64 };

// The hide mask of a note inside or outside a temporary voice: inside, every group the level hides and the
// underlines under automatic beams; outside, only the underlines under automatic beams (the page model
// draws the beams), unless the level hides them so that they are drawn in the hidden colour.
uint32_t SymbolNote_GetHideMask(TVek4SymbolHideLevel AHideLevel, bool bWithinAttachBranch);

// The seven groups of a record. bUseChordSubStyle switches a chord to the document's chord sub style;
// bScript draws a single note's dots, underlines and dashes with the handwritten glyphs.
void SymbolNote_CreateElementPaths(const TKtGraphics *g, const TrecVek4SymbolNote &ARec, uint32_t AHideMask,
                                   TSymbolNoteElementPaths &APaths, bool bUseChordSubStyle, bool bScript);
// The groups of a chord in the record's own style.
void SymbolNote_CreateChordElementPaths(const TKtGraphics *g, const TrecVek4SymbolNote &ARec,
                                        uint32_t AHideMask, TSymbolNoteElementPaths &APaths);
// The grace notes with their shared underlines and slur; moved beside the note when bWithPos.
TKtPathPtr SymbolNote_CreateGraceGroupPath(const TKtGraphics *g, const TrecVek4SymbolNote &ARec,
                                           bool bWithPos);
// A band of thickness T along a quarter of the ellipse in ABox: from the bottom point to the left point,
// or, with bRight, from the right point to the bottom point.
TKtPathPtr SymbolNote_CreateGraceArcPath(const TGPRectF &ABox, float T, bool bRight);

std::unique_ptr<TVek4SymbolNote> SymbolNote_CreateFromRec(const TrecVek4SymbolNote &ARec);
std::unique_ptr<TVek4SymbolNote> SymbolNote_CreateFromPitch(const TrecVek4Pitch &APitch);
// The groups of a chord of APitches (taken in their order) in style AStyleIndex, placed with their left
// edge on APt.X and moved down by APt.Y; ABounds is the chord's box there.
void SymbolNote_CreateChordPathsAt(const TKtGraphics *g, TGPPointF APt, TGPRectF &ABounds,
                                   TSymbolNoteElementPaths &APaths, const TrecVek4NoteStyleIndex &AStyleIndex,
                                   const TVek4Pitches &APitches);
// A grace group of APitches beside a note 1 in main style AMainStyle, placed the same way.
void SymbolNote_CreateGraceGroupPathAt(const TKtGraphics *g, TGPPointF APt, TGPRectF &ABounds,
                                       TKtPathPtr &APath, TVek4NoteMainStyle AMainStyle, bool bRight,
                                       bool b8th, const TVek4Pitches &APitches);

// The symbol of a note read from the voice text, carrying the arc starts, arc ends and articulations written
// at it; nullptr for a header that is not a valid note.
std::unique_ptr<TVek4SymbolNote> ABC_Note_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader);
