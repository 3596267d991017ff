/*
 * Makes note symbols from records, turns a note, chord or grace group into a fixed set of element
 * paths, and maps positions across a note's width to its beats. While a TVek4NoteShapesScope is
 * open on the thread, CreateElements looks the note up in the scope's table by a key of the values
 * that shape it, and outlines it only when the key is new. The bounds found on that way are left
 * for the next CalcBounds call. Routines that change a chord's style or record refit its spacing
 * before anything is outlined.
 */
#include "Vek4.Symbol.Note.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.ShapeTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

// Builds the parts that AHideMask leaves visible and joins them into one path, for chord and grace
// notes that are moved as a whole. Script numerals are not used here.
TKtPathPtr MergedPureNote(const TKtGraphics *g, const TrecVek4PureNote &ANote, uint32_t AHideMask) {
    TPureNoteElementPaths paths;
    PureNote_CreateElementPaths(g, ANote, AHideMask, false, paths);
    TKtPathPtr merged;
    PureNotePaths_Merge(paths, merged);
    return merged;
}

void ItalicIfStyleIs(TKtPath *APath, const TrecVek4PureNoteStyle &AStyle) {
    if (AStyle.bItalic) TKtGDIPlusPath::PathItalic(APath, PureNoteStyle_ItalicAngle);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The symbol

TVek4SymbolNote::TVek4SymbolNote(const TrecVek4SymbolNote &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TVek4SymbolNote::TVek4SymbolNote(TrecVek4SymbolNote &&ARec) {
    // Takes the record over directly instead of through SetSymbolRec, which would copy it; the
    // chord fitting that SetSymbolRec does must therefore be repeated here, before Create_Finish.
    SymbolRec = std::move(ARec);
    FitChordToStyle();
    Create_Finish();
}

TVek4SymbolNote::TVek4SymbolNote(const TrecVek4ABCParseInfo_Note &AInfo) {
    // No reset first: the record was made with its defaults just now, and every note of every build
    // passes here.
    AInfo.FillSymbolRecNote(SymbolRec);
    FitChordToStyle();
    Create_Finish();
}

void TVek4SymbolNote::SetSymbolRec(const TrecVek4SymbolNote &ARec) {
    SymbolRec = ARec;
    FitChordToStyle();
}

void TVek4SymbolNote::FitChordToStyle() {
    // The record may have been read before the document's options applied; its chord spacing follows
    // the options in force when the symbol is made or restyled.
    if (SymbolRec.IsChord()) {
        SymbolRec.AutoSetChordNoteSpacingArray();
        SymbolRec.AutoSetChordNoteExtraOffsetYForCommonRightDuration();
    }
}

void TVek4SymbolNote::DoAfterCreate() {
    if (SymbolRec.ControlOptions.RightLineSpacingCoefIsLocked()) CopyLockedRightLineSpacing();
}

// While the lock is on, the array in the control options is the authority and the main note's
// array is a copy of it. It is refreshed after creation and when the lock is switched.
void TVek4SymbolNote::CopyLockedRightLineSpacing() {
    SymbolRec.MainNote.Options.RightLineSpacingCoefArray =
        SymbolRec.ControlOptions.AWCoef.RightLineSpacingCoefArray;
}

// A box left by CreateElements is used once and cleared, so a later call with no build in between
// works the bounds out from the record as it then is. The result is also stored in CalcInfo before
// the totals are updated.
TGPRectF TVek4SymbolNote::CalcBounds() {
    TGPRectF r;
    if (FBoundsOfBuild) {
        r = *FBoundsOfBuild;
        FBoundsOfBuild.reset();
    } else {
        r = SymbolRec.GetBounds();
    }
    CalcInfo.Bounds_Self.Layout = r;
    CalcInfo.Update_Bounds_Total(false, false);
    return r;
}

// ---------------------------------------------------------------------------------------------------
// Outlines shared within a build

namespace {

// Every value the seven groups are built from, as 32-bit words: the words of a single note in a fixed
// array, those of a drum character's options, a chord's notes and grace notes (most notes have none of
// these) after it, each part announced in the fixed words so that no two notes' words read alike. Numbers
// go in by their bits, so that only notes outlined from equal values share.
// The hash is worked out once, when the key is made, and kept in it: the table reads it again for every
// key it passes in a bucket.
struct TNoteShapeKey {
    // Stands first so that the defaulted comparison, which goes in member order, rejects most
    // unequal keys on one number before it looks at the words.
    size_t Hash = 0;
    // Words 0 and 1 hold the surface, 2 the hide mask, 3 flags and chord styles, 4 to 6 the main
    // pitch, duration and styles, 7 to 13 the right line spacings, 14 the pitch counts.
    std::array<uint32_t, 15> Words{};
    std::vector<uint32_t> More;
    friend bool operator==(const TNoteShapeKey &, const TNoteShapeKey &) = default;

    void UpdateHash() {
        // The fixed words go in two at a time: every note of every build is hashed.
        uint64_t h = 0xcbf29ce484222325ull;
        const auto mix = [&h](uint64_t w) { h = (h ^ w) * 0x100000001b3ull; };
        size_t i = 0;
        // Fifteen words make seven pairs, and the last one goes in alone after the loop.
        for (; i + 1 < Words.size(); i += 2)
            mix(uint64_t(Words[i]) | uint64_t(Words[i + 1]) << 32);
        if (i < Words.size()) mix(Words[i]);
        for (uint32_t w : More)
            mix(w);
        // Multiplication carries only upwards, so the second word of each pair never reaches the
        // low 32 bits of h. Folding the high bits down lets those words count in a table that
        // picks its bucket from the low bits.
        Hash = size_t(h ^ (h >> 29));
    }
};

struct TNoteShapeKeyHash {
    size_t operator()(const TNoteShapeKey &K) const noexcept { return K.Hash; }
};

// Digit, accidental, octave and the core font flag take one byte each. The octave can be negative
// and is cut to 8 bits first: -1 becomes FF in its own byte, where a plain widening would fill the
// flag's byte with ones too.
uint32_t PitchWord(const TrecVek4Pitch &APitch) {
    return uint32_t(APitch.Digit) | uint32_t(APitch.Accidental) << 8 |
           uint32_t(uint8_t(APitch.Octave)) << 16 | uint32_t(APitch.DrumPitch.bUseCoreFont) << 24;
}

// The count goes first, so that a list's end is known and the words after it cannot be read as
// more pitches.
void PutPitches(std::vector<uint32_t> &AWords, const TVek4Pitches &APitches) {
    AWords.push_back(uint32_t(APitches.size()));
    for (const TrecVek4Pitch &p : APitches) {
        AWords.push_back(PitchWord(p));
        AWords.push_back(p.DrumPitch.DrumChar.unicode());
    }
}

// Compares by bits, not by value: 0 and -0 give different keys, which costs one extra outline and
// never a wrong one.
uint32_t FloatWord(float AValue) {
    return std::bit_cast<uint32_t>(AValue);
}

void PutDoubleWords(std::vector<uint32_t> &AWords, double AValue) {
    AWords.push_back(uint32_t(std::bit_cast<uint64_t>(AValue)));
    AWords.push_back(uint32_t(std::bit_cast<uint64_t>(AValue) >> 32));
}

// A drum written as a character (not the plain drum mark) is placed and sized by the document's drum
// options, whichever of the note's pitches it is.
bool DrawsDrumCharacter(const TrecVek4SymbolNote &ARec) {
    // Every note asks, so the digit is looked at before anything else.
    const auto IsChar = [](const TrecVek4Pitch &P) { return P.Digit == DigitDrum && P.IsCharDrum(); };
    if (IsChar(ARec.MainNote.MusicNote.Pitch)) return true;
    // A note with neither chord nor grace notes has only its main pitch to ask about.
    if (!ARec.IsChord() && !ARec.WithGrace()) return false;
    return std::any_of(ARec.ChordNote.Pitches.begin(), ARec.ChordNote.Pitches.end(), IsChar) ||
           std::any_of(ARec.GraceNote.Pitches.begin(), ARec.GraceNote.Pitches.end(), IsChar);
}

// Whatever the outlining or GetBounds reads must go into the key here. If a new option is read
// there and not added, two notes that differ only in it would share one shape, and the second
// would be drawn like the first.
void PutNoteShapeWords(TNoteShapeKey &K, const TKtGraphics *g, const TrecVek4SymbolNote &ARec,
                       uint32_t AHideMask, bool bUseChordSubStyle, bool bScript) {
    const TrecVek4DocOptions &opt = DocOptions();
    const TrecVek4PureNote &main = ARec.MainNote;
    const bool bDrumCharacter = DrawsDrumCharacter(ARec);
    const auto surface = reinterpret_cast<uintptr_t>(g);
    auto &W = K.Words;
    W[0] = uint32_t(surface);
    // Widened to 64 bits before the shift, because shifting a 32-bit uintptr_t by 32 would be
    // undefined.
    W[1] = uint32_t(uint64_t(surface) >> 32);
    W[2] = AHideMask;
    // Bits 0 to 2 are flags; the document's chord styles start at bits 8 and 16. They are put in
    // for single notes too, so a change of these options gives every note a new key.
    W[3] = uint32_t(bUseChordSubStyle) | uint32_t(bScript) << 1 | uint32_t(bDrumCharacter) << 2 |
           uint32_t(opt.Param_Chord.NoteSubStyle) << 8 |
           uint32_t(opt.Param_Chord.GetChordRightDurationStyle()) << 16;
    W[4] = PitchWord(main.MusicNote.Pitch);
    W[5] = uint32_t(main.MusicNote.Pitch.DrumPitch.DrumChar.unicode()) |
           uint32_t(main.MusicNote.Duration) << 16 | uint32_t(main.Options.StyleIndex.MainStyle) << 24;
    W[6] = uint32_t(main.Options.StyleIndex.SubStyle);
    for (size_t k = 0; k < main.Options.RightLineSpacingCoefArray.size(); ++k)
        W[7 + k] = FloatWord(main.Options.RightLineSpacingCoefArray[k]);
    const TrecVek4ChordNote &chord = ARec.ChordNote;
    const TrecVek4GraceNote &grace = ARec.GraceNote;
    // Chord count in the low half, grace count in the high half. Together with the drum flag in
    // word 3 this tells which parts follow in More.
    W[14] = uint32_t(chord.Pitches.size()) | uint32_t(grace.Pitches.size()) << 16;
    std::vector<uint32_t> &M = K.More;
    // Only the few notes that draw a drum character read the drum options.
    if (bDrumCharacter) {
        const TrecVek4DocOptionsParam_DrumPitchChar &drum = opt.Param_DrumPitchChar;
        for (double c : {drum.ExternalFont_OffsetCoef.x(), drum.ExternalFont_OffsetCoef.y(),
                         drum.CoreFont_OffsetCoef.x(), drum.CoreFont_OffsetCoef.y()})
            PutDoubleWords(M, c);
        M.push_back(FloatWord(drum.ExternalFont_ScaleX));
        M.push_back(FloatWord(drum.CoreFont_Scale));
    }
    // A single note without grace notes is outlined from its main note alone.
    if (!ARec.IsChord() && !ARec.WithGrace()) return;
    // A chord's or a grace group's notes and the options that place them.
    M.reserve(16 +
              2 * (chord.Pitches.size() + grace.Pitches.size() + chord.Options.NoteSpacingCoefArray.size()));
    // The order of the pushes from here on is part of the key's meaning: each list carries its
    // length, and the single values after it have a fixed number of words.
    PutPitches(M, chord.Pitches);
    M.push_back(uint32_t(chord.Options.NoteSpacingCoefArray.size()));
    for (float c : chord.Options.NoteSpacingCoefArray)
        M.push_back(FloatWord(c));
    M.push_back(uint32_t(chord.Options.bUseCommonRightDuration));
    M.push_back(FloatWord(chord.Options.ExtraOffsetYForCommonRightDuration));
    PutPitches(M, grace.Pitches);
    for (double c : {double(grace.Options.GapCoef.x()), double(grace.Options.GapCoef.y())})
        PutDoubleWords(M, c);
    M.push_back(uint32_t(grace.Options.bRight) | uint32_t(grace.Options.b8th) << 1);
}

TNoteShapeKey NoteShapeKey(const TKtGraphics *g, const TrecVek4SymbolNote &ARec, uint32_t AHideMask,
                           bool bUseChordSubStyle, bool bScript) {
    TNoteShapeKey K;
    PutNoteShapeWords(K, g, ARec, AHideMask, bUseChordSubStyle, bScript);
    K.UpdateHash();
    return K;
}

// The table of the innermost open scope on this thread, or null when none is open. It is not an
// owner; the scope holds the table.
thread_local TVek4NoteShapesScope::TShapes *GNoteShapes = nullptr;

} // namespace

namespace {
// One outlined shape, shared by the notes whose keys are equal.
struct TNoteShape {
    TSymbolNoteElementPaths Paths;
    // The record's bounds, read from the first note of the shape: they follow from the same values.
    TGPRectF Bounds;
    // The ink box of a note built from these paths, once one has added it up.
    TGPRectF BlackBox;
    // Separate from BlackBox because an empty box can be a real result and could not also mean
    // that none was taken yet.
    bool bBlackBoxKnown = false;
    bool bUsed = true; // asked for since the scope over this table opened
};
} // namespace

struct TVek4NoteShapesScope::TShapes {
    std::unordered_map<TNoteShapeKey, TNoteShape, TNoteShapeKeyHash> Map;
};

// Defined here, where TShapes is complete, so that delete runs the map's destructor.
void TVek4NoteShapesScope::TShapesDelete::operator()(TShapes *AShapes) const noexcept {
    delete AShapes;
}

TVek4NoteShapesScope::TVek4NoteShapesScope() : TVek4NoteShapesScope(TKept()) {}

// Opening makes this scope's table the current one and remembers the one before it in FOuter.
// Scopes on a thread must therefore close in the reverse order of opening.
TVek4NoteShapesScope::TVek4NoteShapesScope(TKept AKept)
    : FShapes(AKept ? std::move(AKept) : TKept(new TShapes)), FOuter(GNoteShapes) {
    GNoteShapes = FShapes.get();
}

// The outer table is put back before FShapes is destroyed with the members, so GNoteShapes does
// not point at a freed table. After Keep this writes the same pointer again, so a scope opened
// after Keep must be gone before this one ends.
TVek4NoteShapesScope::~TVek4NoteShapesScope() {
    GNoteShapes = FOuter;
}

// Closes first, then drops unused shapes and hands the table over. FShapes is null afterwards, so
// a second call returns null, which a new scope answers with a fresh table.
TVek4NoteShapesScope::TKept TVek4NoteShapesScope::Keep() {
    GNoteShapes = FOuter;
    if (FShapes) ShapeTable_DropUnused(FShapes->Map);
    return std::move(FShapes);
}

// Gets the note's element paths, from the open scope's table or built for this note alone, and
// adds each as a filled element. The hide mask, sub style choice and script setting are worked out
// first because both the key and the outlining take them.
void TVek4SymbolNote::CreateElements() {
    // Drops a box from an earlier build that CalcBounds never fetched; without a table nothing
    // below would replace it.
    FBoundsOfBuild.reset();
    const TKtGraphics *g = DestGraphics_Get();
    const uint32_t mask = SymbolNote_GetHideMask(GetHideLevel(), bWithinAttachBranch);
    const bool bChordSubStyle = !bWithinAttachBranchAndForceSubStyle;
    const bool bScript = DocOptions().Param_MainDigit.IsScript();
    TSymbolNoteElementPaths own;
    const TSymbolNoteElementPaths *paths = &own;
    TNoteShape *shape = nullptr;
    // Without an open scope or a surface the note takes the path of its own, and FBoundsOfBuild
    // stays empty so that CalcBounds asks the record.
    if (GNoteShapes && g) {
        auto &Map = GNoteShapes->Map;
        TNoteShapeKey Key = NoteShapeKey(g, SymbolRec, mask, bChordSubStyle, bScript);
        auto It = Map.find(Key);
        if (It == Map.end()) {
            TNoteShape New;
            SymbolNote_CreateElementPaths(g, SymbolRec, mask, New.Paths, bChordSubStyle, bScript);
            New.Bounds = SymbolRec.GetBounds();
            // The key is moved only now, after find has used it. The shape is complete before it
            // enters the table, so a failure while outlining leaves no half-made entry behind.
            It = Map.emplace(std::move(Key), std::move(New)).first;
        }
        // References into an unordered_map survive later insertions, so this pointer and the one
        // to the paths stay good for the rest of the call.
        shape = &It->second;
        shape->bUsed = true;
        FBoundsOfBuild = shape->Bounds;
        paths = &shape->Paths;
    } else {
        SymbolNote_CreateElementPaths(g, SymbolRec, mask, own, bChordSubStyle, bScript);
    }
    ReserveElements(paths->size());
    // Each element copies its path, sharing the points (and the ink box once taken) with the table's.
    for (const TKtPathPtr &p : *paths)
        AddElement_FillPath(p.get());
    if (!shape) return;
    // Equal paths give equal boxes: the first note of a shape adds its box up, the others take it.
    if (shape->bBlackBoxKnown) {
        SetBlackBoxOfElements(shape->BlackBox);
    } else {
        // Must come after the elements are added, as the box is taken from them.
        shape->BlackBox = BlackBox();
        shape->bBlackBoxKnown = true;
    }
}

// Each of the three style setters refits the chord, because its spacing depends on the style just
// changed.
void TVek4SymbolNote::DoSetNoteStyleIndex(const TrecVek4NoteStyleIndex &AValue) {
    SymbolRec.SetNoteStyleIndex(AValue);
    FitChordToStyle();
}

void TVek4SymbolNote::DoSetMainStyle(TVek4NoteMainStyle AValue) {
    SymbolRec.SetMainStyle(AValue);
    FitChordToStyle();
}

void TVek4SymbolNote::DoSetSubStyle(TVek4NoteSubStyle AValue) {
    SymbolRec.SetSubStyle(AValue);
    FitChordToStyle();
}

void TVek4SymbolNote::SetAWCoef(float AValue) {
    TVek4Symbol::SetAWCoef(AValue);
    // With the spacing locked, the new width coefficient is kept but the right line array stays as
    // it is.
    if (LockRightlineSpacingCoef()) return;
    // Right lines are asked for first and dots only without them. A note with neither needs no new
    // outline from here, so no update is requested.
    if (SymbolRec.WithRightline()) {
        SymbolRec.AutoSetRightLineSpacing(AValue);
        SetNeedUpdate(true);
    } else if (SymbolRec.WithRightDot()) {
        SymbolRec.AutoSetRightDotSpacing(AValue);
        SetNeedUpdate(true);
    }
}

void TVek4SymbolNote::SetAWCoefIsLocked(bool AValue) {
    TVek4Symbol::SetAWCoefIsLocked(AValue);
    // Switching the lock on brings the stored spacing into the note at once; switching it off
    // leaves the last array in place.
    if (LockRightlineSpacingCoef()) CopyLockedRightLineSpacing();
}

void TVek4SymbolNote::ZoomAWCoef(float ZoomFactor) {
    TVek4Symbol::ZoomAWCoef(ZoomFactor);
    if (SymbolRec.WithRightline()) {
        SymbolRec.ZoomRightLineSpacing(ZoomFactor);
        SetNeedUpdate(true);
    } else if (SymbolRec.WithRightDot()) {
        // Dot spacing is worked out afresh from the coefficient, not multiplied, so the base class
        // call above has to come first for GetAWCoef to give the zoomed value.
        SymbolRec.AutoSetRightDotSpacing(GetAWCoef());
        SetNeedUpdate(true);
    }
}

void TVek4SymbolNote::SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue) {
    SymbolRec.RightLineSpacing_SetCoefArray(AValue);
    // The array is stored for any note, but without right lines it changes nothing drawn and no
    // update is asked for.
    if (SymbolRec.WithRightline()) SetNeedUpdate(true);
}

TVek4UnderlineConnectType TVek4SymbolNote::GetUnderlineConnectType() const {
    return SymbolRec.ControlOptions.UnderlineConnectType;
}

// The coefficients are in digit widths: a width of 4 and a coefficient of 1.5 give 6. Indexes
// outside 0..6 give 0.
float TVek4SymbolNote::GetRighlineSpacing(int32_t AIndex) const {
    if (AIndex < 0 || AIndex > 6) return 0;
    return float(DigitSize().width()) * GetRightLineSpacingCoefArray()[size_t(AIndex)];
}

// Adds the spacings up to and including AIndex. With a digit width of 4 and coefficients 1.5, 1, 1
// the lines stand at 6, 10 and 14. A negative index gives 0, and one above 6 gives the position of
// the last line.
float TVek4SymbolNote::GetRighlinePosX(int32_t AIndex) const {
    float x = 0;
    for (int32_t i = 0; i <= AIndex && i <= 6; ++i)
        x += GetRighlineSpacing(i);
    return x;
}

// Maps a distance from the note's left to a time offset, linear between anchor points: the digit
// starts at 0 and right line j at j + 1. With lines at 6, 10 and 14 and a width of 18, position 3
// gives 0.5, 12 gives 2.5 and 16 gives 3.5. Positions outside the note are clamped to 0 or its
// full duration.
float TVek4SymbolNote::GetDVOffsetFromPosOffset(float PosOffset) const {
    const float aw = GetAW();
    const float dv = GetDV();
    if (PosOffset >= aw) return dv;
    if (PosOffset <= 0) return 0;
    const int32_t n = RightlineCount();
    // With no right lines to anchor on, time runs evenly over the whole width.
    if (n <= 0) return PosOffset * dv / aw;
    if (PosOffset < GetRighlinePosX(0)) {
        const float s0 = GetRighlineSpacing(0);
        return s0 > 0 ? PosOffset / s0 : 0;
    }
    int32_t j = 0;
    while (j + 1 < n && GetRighlinePosX(j + 1) <= PosOffset)
        ++j;
    const float pos = GetRighlinePosX(j);
    const float next = j + 1 < n ? GetRighlinePosX(j + 1) : aw;
    // The last line's stretch ends at the note's width. Where two anchors coincide or run
    // backwards, the line's own offset is returned instead of dividing by zero or less.
    return next > pos ? float(j + 1) + (PosOffset - pos) / (next - pos) : float(j + 1);
}

// ---------------------------------------------------------------------------------------------------
// Outlines

uint32_t SymbolNote_GetHideMask(TVek4SymbolHideLevel AHideLevel, bool bWithinAttachBranch) {
    const bool autoBeam = DocOptions().bAutoBeam;
    uint32_t mask = 0;
    // Bit k hides part k. In an attach branch each of the seven parts follows the hide level, and
    // automatic beaming adds the underlines; outside one, the underlines bit is the only one that
    // can be set.
    if (bWithinAttachBranch) {
        for (int32_t k = 0; k < 7; ++k)
            if (HideLevel_HidesNotePart(AHideLevel, k)) mask |= 1u << k;
        if (autoBeam) mask |= PureNoteHide_Underlines;
    } else if (autoBeam && !HideLevel_HidesNotePart3(AHideLevel)) {
        mask |= PureNoteHide_Underlines;
    }
    return mask;
}

// Fills one slot per kind of part, first emptying all of them, so a hidden or absent part leaves a
// null path. Chords and single notes take separate routes and the grace group is added to either
// in slot 6.
void SymbolNote_CreateElementPaths(const TKtGraphics *g, const TrecVek4SymbolNote &ARec, uint32_t AHideMask,
                                   TSymbolNoteElementPaths &APaths, bool bUseChordSubStyle, bool bScript) {
    for (TKtPathPtr &p : APaths)
        p.reset();
    if (!g) return;
    if (ARec.IsChord()) {
        // Works on a copy because the document's chord sub style is for drawing only; the caller's
        // record keeps its own.
        TrecVek4SymbolNote chord = ARec;
        if (bUseChordSubStyle) chord.SetSubStyle(DocOptions().Param_Chord.NoteSubStyle);
        SymbolNote_CreateChordElementPaths(g, chord, AHideMask, APaths);
    } else {
        TPureNoteElementPaths pure;
        // Only bits 0 to 5 are passed on; the grace group's bit is tested further down.
        PureNote_CreateElementPaths(g, ARec.MainNote, AHideMask & 63u, bScript, pure);
        for (size_t k = 0; k < pure.size() && k < APaths.size(); ++k)
            APaths[k] = std::move(pure[k]);
    }
    if (ARec.WithGrace() && !(AHideMask & SymbolNoteHide_GraceGroup))
        APaths[6] = SymbolNote_CreateGraceGroupPath(g, ARec, true);
}

// Slot 0 takes the merged chord notes, 2 the lowest note's low octave dots, 3 the shared
// underlines and 4 a right duration drawn once for the whole chord. The other slots stay null.
void SymbolNote_CreateChordElementPaths(const TKtGraphics *g, const TrecVek4SymbolNote &ARec,
                                        uint32_t AHideMask, TSymbolNoteElementPaths &APaths) {
    for (TKtPathPtr &p : APaths)
        p.reset();
    if (!g) return;
    const TrecVek4PureNote &main = ARec.MainNote;
    const TrecVek4PureNoteStyle &S = *main.GetStylePtr();
    const bool common = ARec.IsCommonRightDuration();
    const TVek4Duration duration = ARec.GetDuration();
    const int32_t underlines = main.GetUnderlineCount();

    if (!(AHideMask & PureNoteHide_Digit)) {
        // Every chord note with its own accidental and octave dots; the lowest note's low dots go below
        // the shared underlines instead.
        for (int32_t i = 0; i < ARec.ChordNote.GetNoteCount(); ++i) {
            TrecVek4PureNote n = SymbolNote_GetChordPureNote(ARec, i, true, false);
            // With a common right duration each note is outlined as a plain quarter and the right
            // part is added once below. Otherwise each note keeps its own right part and loses
            // only the underlines, which the chord draws once.
            n.MusicNote.SetDuration(common ? sd4th : Duration_WithoutUnderlines(duration));
            const uint32_t mask =
                i == 0 && n.GetOctaveDotLowCount() > 0 ? uint32_t(PureNoteHide_OctaveDots) : 0u;
            TKtPathPtr merged = MergedPureNote(g, n, mask);
            TKtGDIPlusPath::PathTranslate(merged.get(), 0, ARec.GetChordNotePosY(i, false));
            TKtGDIPlusPath::PathAdd(APaths[0], merged.get(), false, true);
        }
    }
    if (!(AHideMask & PureNoteHide_Underlines) && underlines > 0) {
        APaths[3] = KtPath_New();
        for (int32_t i = 0; i < underlines; ++i)
            APaths[3]->AddRectangle(ARec.GetBounds_Underline(i));
        ItalicIfStyleIs(APaths[3].get(), S);
    }
    // The dots are placed with the underline count, so that they come below the last line.
    if (!(AHideMask & PureNoteHide_OctaveDots) && main.GetOctaveDotLowCount() > 0) {
        APaths[2] = KtPath_New();
        for (int32_t i = 0; i < main.GetOctaveDotLowCount(); ++i)
            APaths[2]->AddEllipse(S.GetBounds_OctaveDotLow(i, underlines));
        ItalicIfStyleIs(APaths[2].get(), S);
    }
    if (!(AHideMask & PureNoteHide_RightDots) && common && main.WithRightDuration()) {
        TrecVek4PureNote n = main;
        n.MusicNote.SetDuration(duration);
        // Everything but the right part is masked out of a copy of the main note; what is left is
        // then moved up by the extra offset, y growing downwards.
        APaths[4] = MergedPureNote(g, n,
                                   PureNoteHide_Digit | PureNoteHide_Accidental | PureNoteHide_OctaveDots |
                                       PureNoteHide_Underlines);
        TKtGDIPlusPath::PathTranslate(APaths[4].get(), 0,
                                      -ARec.ChordNote.Options.ExtraOffsetYForCommonRightDuration);
    }
}

// Makes a quarter ring of thickness T along the ellipse in ABox: an outer arc T / 2 outside it, an
// inner one T / 2 inside, the inner reversed so that the two close into one band. For a box of 20
// by 10 and T = 2 the outer box is 22 by 12 and the inner 18 by 8. The right form runs between the
// ellipse's right and bottom points, the other between bottom and left.
TKtPathPtr SymbolNote_CreateGraceArcPath(const TGPRectF &ABox, float T, bool bRight) {
    const float start = bRight ? 0.0f : 90.0f;
    TKtPathPtr band = KtPath_New();
    band->AddArc(ABox.adjusted(-T / 2, -T / 2, T / 2, T / 2), start, 90);
    TKtPath inner;
    inner.AddArc(ABox.adjusted(T / 2, T / 2, -T / 2, -T / 2), start, 90);
    TKtGDIPlusPath::Path_ReverseAndAddAndClose(band.get(), &inner, true);
    return band;
}

TKtPathPtr SymbolNote_CreateGraceGroupPath(const TKtGraphics *g, const TrecVek4SymbolNote &ARec,
                                           bool bWithPos) {
    const int32_t n = ARec.GraceNote.GetNoteCount();
    if (!g || n <= 0) return nullptr;
    TKtPathPtr group;
    float x = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TrecVek4PureNote note = SymbolNote_GetGracePureNote(ARec, i);
        // The first note stands at 0 and each later one moves on by its own width. After the loop
        // x is the last note's position: three notes of width 3 leave 6.
        if (i > 0) x += note.GetWidth();
        TKtPathPtr merged = MergedPureNote(g, note, PureNoteHide_Underlines);
        TKtGDIPlusPath::PathTranslate(merged.get(), x, 0);
        TKtGDIPlusPath::PathAdd(group, merged.get(), false, true);
    }

    // One set of underlines spans the group.
    const TrecVek4PureNote first = SymbolNote_GetGracePureNote(ARec, 0);
    const TrecVek4PureNoteStyle &S = *first.GetStylePtr();
    TKtPath marks;
    for (int32_t i = 0; i < first.GetUnderlineCount(); ++i) {
        TGPRectF r = S.GetBounds_Underline(i, 0);
        // The first note's line is stretched by x, so it ends under the last note.
        r.setWidth(r.width() + x);
        marks.AddRectangle(r);
    }

    // The slur hangs below the group's middle and curves towards the note.
    const float uw = S.GetUnderLineWidth();
    const float half = (uw + x) / 2;
    float H = S.GetDigitHeight() * 0.3f * std::sqrt(float(n));
    const float T = S.GetUnderLineHeight();
    // This comes to x / 2, halfway between the first and last notes' positions. With uw = 4 and x
    // = 6, half is 5 and X is 3.
    const float X = half - uw / 2;
    float Y = 0;
    // For an odd count this is the true middle, and the slur starts below all of it. For an even
    // count it is the right one of the middle pair; the slur starts between the two, so it can
    // begin at the underlines and is made deeper instead.
    const TrecVek4PureNote middle = SymbolNote_GetGracePureNote(ARec, n / 2);
    if (n % 2 == 0) {
        Y = first.GetUnderlineBottom();
        // The slur clears the low octave dots of the note under its lowest point.
        const float mainH = ARec.GetNoteStylePtr_Main()->GetDigitHeight();
        switch (middle.MusicNote.Pitch.Octave) {
        case -3:
            H += mainH * 0.5f;
            break;
        case -2:
            H += mainH * 0.33f;
            break;
        case -1:
            H += mainH * 0.1f;
            break;
        default:
            break;
        }
    } else {
        Y = middle.GetBottom();
    }
    Y += 0.8f * T;
    const bool bRight = ARec.GraceNote.Options.bRight;
    // The arc's quarter ends at (X, Y) and bulges down by H. Only its lower part is drawn, so the
    // box reaches H above Y as well, and it lies left of X for a right-hand group and right of X
    // otherwise.
    const TGPRectF box(bRight ? X - 2 * half : X, Y - H, 2 * half, 2 * H);
    TKtPathPtr arc = SymbolNote_CreateGraceArcPath(box, T, bRight);
    TKtGDIPlusPath::PathAdd(group, &marks, false, true);
    TKtGDIPlusPath::PathAdd(group, arc.get(), false, true);
    // Without bWithPos the group stays where it was built, with its first note at 0, for a caller
    // that places it itself.
    if (bWithPos) TKtGDIPlusPath::PathTranslate(group.get(), ARec.GetGracePos());
    return group;
}

// ---------------------------------------------------------------------------------------------------
// Free routines

std::unique_ptr<TVek4SymbolNote> SymbolNote_CreateFromRec(const TrecVek4SymbolNote &ARec) {
    // The symbol is returned already updated, so its elements and bounds need no further call.
    auto s = std::make_unique<TVek4SymbolNote>(ARec);
    s->Update(true);
    return s;
}

std::unique_ptr<TVek4SymbolNote> SymbolNote_CreateFromPitch(const TrecVek4Pitch &APitch) {
    TrecVek4SymbolNote rec;
    rec.SetMainNotePitch(APitch);
    return SymbolNote_CreateFromRec(rec);
}

// Places a chord with its left edge on APt.x and its vertical origin, not its top, on APt.y. If
// the chord's box starts at -2 and APt.x is 10, everything moves by 12.
void SymbolNote_CreateChordPathsAt(const TKtGraphics *g, TGPPointF APt, TGPRectF &ABounds,
                                   TSymbolNoteElementPaths &APaths, const TrecVek4NoteStyleIndex &AStyleIndex,
                                   const TVek4Pitches &APitches) {
    TrecVek4SymbolNote rec;
    rec.SetNoteStyleIndex(AStyleIndex);
    rec.SetPitches_Main(APitches, false);
    SymbolNote_CreateChordElementPaths(g, rec, 0, APaths);
    const TGPRectF local = rec.GetBounds_MainAndChord(false, false, false);
    const TGPPointF offset(APt.x() - local.left(), APt.y());
    ABounds = local.translated(offset);
    for (TKtPathPtr &p : APaths)
        TKtGDIPlusPath::PathTranslate(p.get(), offset);
}

void SymbolNote_CreateGraceGroupPathAt(const TKtGraphics *g, TGPPointF APt, TGPRectF &ABounds,
                                       TKtPathPtr &APath, TVek4NoteMainStyle AMainStyle, bool bRight,
                                       bool b8th, const TVek4Pitches &APitches) {
    TrecVek4SymbolNote rec;
    TrecVek4Pitch one;
    one.Initialize_ToNormalPitch(Digit1, 0, ssNone);
    rec.SetMainNotePitch(one);
    rec.SetMainStyle(AMainStyle);
    rec.SetGrace(APitches);
    rec.GraceNote.Options.bRight = bRight;
    rec.GraceNote.Options.b8th = b8th;
    APath = SymbolNote_CreateGraceGroupPath(g, rec, false);
    float gap = 0;
    const TGPRectF local = rec.GetBounds_Grace(gap, true);
    const TGPPointF offset(APt.x() - local.left(), APt.y());
    ABounds = local.translated(offset);
    TKtGDIPlusPath::PathTranslate(APath.get(), offset);
}

std::unique_ptr<TVek4SymbolNote> ABC_Note_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    // No kind derives from the note record: its exact type is asked for, cheaper than a cast's search.
    if (!AHeader || typeid(*AHeader) != typeid(TrecVek4ABCParseInfo_Note)) return nullptr;
    // The null test and the exact type test above must both have passed for this cast to be valid;
    // typeid on a null pointer's target would throw.
    const auto *info = static_cast<const TrecVek4ABCParseInfo_Note *>(AHeader);
    if (!info->IsValid() || info->aType != pitNote) return nullptr;
    auto s = std::make_unique<TVek4SymbolNote>(*info);
    // Most notes start and end no arc and carry no articulation: they keep the empty record.
    if (!info->ArcStartings().Value.empty() || info->ArcEndings().Value != 0 ||
        !info->Articulations().Value.empty()) {
        // The writable attachments are asked for only inside this branch, so a plain note does not
        // touch them.
        TrecVek4ABCAttachmentsInfoWithinSectionVoice &A = s->ABCAttachmentsInfo_Write();
        A.ArcInfo.ArcStartings = info->ArcStartings().Value;
        A.ArcInfo.ArcEndings = info->ArcEndings().Value;
        A.Articulations = info->Articulations().Value;
    }
    return s;
}
