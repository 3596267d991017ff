#pragma once
// The note as the voice text writes it: one run without blanks of optional arc starts, articulations
// and grace notes, then a pitch or a chord, then optional duration marks, control options and arc ends
// ("{(3}{DunYin}{5}#1g_.{C:1.2})"). The reader keeps every piece with its text range, because edits
// replace one piece at a time; each piece has its own canonical writer, and new pieces are inserted so
// that a note reads in the order above.

#include "MyUtils.OnDemand.h"
#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.NoteRecord.h"

#include <QString>

#include <cstdint>

// ---------------------------------------------------------------------------------------------------
// Parse records. Each piece keeps its kind and text range; its tokens are in the note's own list.

struct TrecVek4ABCParseInfo_Note_ArcStartings : TrecVek4ABCParseInfo_SymbolHeader {
    TVek4ABCArcStartingsInfoItems Value;
};

struct TrecVek4ABCParseInfo_Note_Articulations : TrecVek4ABCParseInfo_SymbolHeader {
    TVek4ArticulationInfoItems Value;
};

struct TrecVek4ABCParseInfo_Note_Grace : TrecVek4ABCParseInfo_SymbolHeader {
    TVek4Pitches Value;  // grace notes before the note; the only ones the note record takes
    TVek4Pitches Value2; // grace notes after the note (after a ";")
};

struct TrecVek4ABCParseInfo_Note_Pitches : TrecVek4ABCParseInfo_SymbolHeader {
    TVek4Pitches Value; // one pitch, or the pitches of a chord as written
};

struct TrecVek4ABCParseInfo_Note_Duration : TrecVek4ABCParseInfo_SymbolHeader {
    TVek4Duration Value = sdNone;
};

struct TrecVek4ABCParseInfo_Note_ArcEndings : TrecVek4ABCParseInfo_SymbolHeader {
    int32_t Value = 0; // number of ")"
};

struct TrecVek4ABCParseInfo_Note : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4ABCParseInfo_Note_Pitches Pitches;
    TrecVek4ABCParseInfo_Note_Duration Duration;

    // The pieces nearly every note goes without. A long song keeps thousands of note records from the
    // reading of its text to the build of its page model, so each is made only when first written (a
    // note under a slur keeps its arc start or end, not all five); until then each reads as unread.
    const TrecVek4ABCParseInfo_Note_ArcStartings &ArcStartings() const { return FArcStartings.Read(); }
    const TrecVek4ABCParseInfo_Note_Articulations &Articulations() const { return FArticulations.Read(); }
    const TrecVek4ABCParseInfo_Note_Grace &Grace() const { return FGrace.Read(); }
    const TrecVek4ABCParseInfo_SymbolControlOptions &ControlOptions() const { return FControlOptions.Read(); }
    const TrecVek4ABCParseInfo_Note_ArcEndings &ArcEndings() const { return FArcEndings.Read(); }
    TrecVek4ABCParseInfo_Note_ArcStartings &ArcStartings_Write() { return FArcStartings.Write(); }
    TrecVek4ABCParseInfo_Note_Articulations &Articulations_Write() { return FArticulations.Write(); }
    TrecVek4ABCParseInfo_Note_Grace &Grace_Write() { return FGrace.Write(); }
    TrecVek4ABCParseInfo_SymbolControlOptions &ControlOptions_Write() { return FControlOptions.Write(); }
    TrecVek4ABCParseInfo_Note_ArcEndings &ArcEndings_Write() { return FArcEndings.Write(); }
    // Whether any of those pieces has been written (it may have been cleared since).
    bool HasRarePieces() const {
        return FArcStartings.IsMade() || FArticulations.IsMade() || FGrace.IsMade() ||
               FControlOptions.IsMade() || FArcEndings.IsMade();
    }

    // Every piece unread: empty arrays, sdNone, no arc ends, default control options.
    void SetToInvalid();
    void ShiftTextPositions(int32_t ADelta) override;
    // The record of the note symbol: duration, pitches (a chord sorted), grace notes before the note
    // and control options. Articulations and arcs stay with the parse record.
    void ToSymbolRecNote(TrecVek4SymbolNote &ARec) const;
    // The same into a record that still holds its defaults (one made just now), without resetting it.
    void FillSymbolRecNote(TrecVek4SymbolNote &ARec) const;
    // The whole note in canonical form, piece by piece in the order the editor inserts them.
    QString ToABCText() const;

private:
    TKtOnDemand<TrecVek4ABCParseInfo_Note_ArcStartings> FArcStartings;
    TKtOnDemand<TrecVek4ABCParseInfo_Note_Articulations> FArticulations;
    TKtOnDemand<TrecVek4ABCParseInfo_Note_Grace> FGrace;
    TKtOnDemand<TrecVek4ABCParseInfo_SymbolControlOptions> FControlOptions;
    TKtOnDemand<TrecVek4ABCParseInfo_Note_ArcEndings> FArcEndings;
};

// ---------------------------------------------------------------------------------------------------
// Readers. Each reads at the start of Range, never past its end, and resets its results first.

// Accidentals ("#" +1, "b" -1, summed: "#b" is natural), a digit "0".."7" or a drum pitch "X"/"x" with
// its character (escaped below U+0100), then octave marks ("g" or "'" up, "d" or "," down, clamped to
// three).
bool ABC_Note_ParsePitch(const QString &Text, const TKtRange &Range, TrecVek4Pitch &Pitch, int32_t &EndPos);
// Pitches written one after another; at least one.
bool ABC_Note_ParsePitches(const QString &Text, const TKtRange &Range, TVek4Pitches &Pitches,
                           int32_t &EndPos);
// "[" pitches "]"; what follows the last pitch inside the brackets is ignored. EndPos is the "]".
bool ABC_Note_ParseChord(const QString &Text, const TKtRange &Range, TVek4Pitches &Pitches, int32_t &EndPos);
// A run of underlines ("_", "j") and dots (".", "f") in any order, or a run of dashes ("-", "z").
bool ABC_Note_ParseDuration(const QString &Text, const TKtRange &Range, TVek4Duration &Duration,
                            int32_t &EndPos);
// Counts beyond 4 underlines, 3 dots or 7 dashes count as that many; dashes win over the others.
TVek4Duration ABC_Note_DurationFromMarks(int32_t UnderlineCount, int32_t DotCount, int32_t DashCount);
// A run of "(" and arc-start groups "{(...}"; at least one. Depth counts from the start nearest the
// pitch (0) outwards.
bool ABC_Note_ParseArcStartings(const QString &Text, const TKtRange &Range,
                                TVek4ABCArcStartingsInfoItems &Items, int32_t &EndPos);
// The inside of an arc-start group: "(" alone, or "(" then tuplet[:duration], offset, arrow style by
// position. An arrow style past the table is taken as the last style.
bool ABC_Note_ParseArcStartInfo(const QString &Text, const TKtRange &Range, TrecVek4ArcABCInfo &Info,
                                int32_t &EndPos);
bool ABC_Note_ParseArcEndings(const QString &Text, const TKtRange &Range, int32_t &Count, int32_t &EndPos);
// The inside of a grace group: pitches, optionally ";" and the pitches that follow the note. Without
// pitches before the ";" it is no grace group.
bool ABC_Note_ParseGrace(const QString &Text, const TKtRange &Range, TVek4Pitches &Before,
                         TVek4Pitches &After, int32_t &EndPos);
// The inside of an articulation group: names separated by ","; other items are ignored, but one name
// at least must be there.
bool ABC_Note_ParseArticulations(const QString &Text, const TKtRange &Range,
                                 TVek4ArticulationInfoItems &Items, int32_t &EndPos);

// What a braced group at a note stands for, tried in this order.
enum TVek4ABCNoteBraceGroupType : uint8_t {
    nbgtNotAGroup,     // no "{" or no matching "}"
    nbgtEmpty,         // "{}"
    nbgtUnknown,       // none of the below
    nbgtGrace,         // "{12}", "{1;3}"
    nbgtArcStartInfo,  // "{(3}"
    nbgtArticulations, // "{DunYin}"
    nbgtControlOptions // "{C:1.2}"
};
// Inner is the text between the braces and EndPos the "}" (both unset for nbgtNotAGroup).
TVek4ABCNoteBraceGroupType ABC_Note_ClassifyBraceGroup(const QString &Text, const TKtRange &Range,
                                                       TKtRange &Inner, int32_t &EndPos);

// One note at the start of Range. Pieces before the pitch may come in any order and repeat (the later
// replaces the earlier); control options before the pitch and unknown groups there are skipped. A
// duration mark anywhere but right after the pitch fails the whole note ("1_-", "1)_"). The duration
// stays sdNone when no marks are written. EndPos is the last character of the note.
bool ABC_Note_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Note &ANote,
                    int32_t &EndPos);
// The whole Text as one note; a note without duration marks keeps sdNone here.
bool ABC_Note_TextToSymbolRec(const QString &Text, TrecVek4SymbolNote &ARec);
// The pitches of the note that the whole Text starts with; empty when no note reads there.
TVek4Pitches Pitches_FromABCText(const QString &Text);

// ---------------------------------------------------------------------------------------------------
// Note items inside texts

// One pitch and, when written, its duration marks.
bool ABC_Note_ParsePureNote(const QString &Text, const TKtRange &Range, TrecVek4MusicPureNote &ANote,
                            int32_t &EndPos);
// "qyy:" (grace before) or "hyy:" (grace after) in any case, pitches, and ",true" for eighth-note grace
// notes. EndPos is the end of Range.
bool ABC_Note_ParseGraceItem(const QString &Text, const TKtRange &Range, bool &bRight, bool &b8th,
                             TVek4Pitches &Pitches, int32_t &EndPos);
// "[pitches]" and optionally "," and a sub-style name; the sub style starts as the document's chord
// sub style. The brackets are matched before the list is split, so a "," octave mark inside them stays
// a mark. EndPos is the end of Range.
bool ABC_Note_ParseChordItem(const QString &Text, const TKtRange &Range, TVek4Pitches &Pitches,
                             TVek4NoteSubStyle &SubStyle, int32_t &EndPos);
// "SubStyleNormal" .. "SubStyleItalicGrace" in any case, followed by a blank or the end of the range.
bool ABC_ParseSubStyleName(const QString &Text, const TKtRange &Range, TVek4NoteSubStyle &SubStyle,
                           int32_t &EndPos);

// ---------------------------------------------------------------------------------------------------
// Piece writers

// Every start in array order.
QString ABC_Note_ArcStartingsToABCText(const TVek4ABCArcStartingsInfoItems &Items);
// "{" + the names + "}", or nothing.
QString ABC_Note_ArticulationsToABCText(const TVek4ArticulationInfoItems &Items);
// ")" repeated.
QString ABC_Note_ArcEndingsToABCText(int32_t Count);
