// The value records of the voice symbols: the note record's pitches, octaves and right-line spacing,
// arc starts, and the meter, key and tempo in force.
#include "AbcTestText.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.SymbolNote.h"

#include <gtest/gtest.h>

namespace {

// Builds a pitch without an accidental. In the expected texts each octave up adds a "g" and each
// octave down a "d", so octave 2 on Digit2 is "2gg".
TrecVek4Pitch Pitch(TVek4Digit digit, TVek4Octave octave = 0) {
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(digit, octave, ssNone);
    return p;
}

// Joins the pitches with blanks in their stored order, so one string comparison checks the order
// as well as the notes.
std::string PitchesText(const TVek4Pitches &pitches) {
    std::string s;
    for (const TrecVek4Pitch &p : pitches)
        s += (s.empty() ? "" : " ") + p.ToABCText().toStdString();
    return s;
}

} // namespace

TEST(NoteRecord, PitchesAndOctaves) {
    TrecVek4SymbolNote rec;
    EXPECT_EQ(rec.GetDuration(), sd4th); // nothing written reads as a quarter
    // The pitches are given out of order and are kept from low to high, with the octave counted
    // before the digit: 5, high 1, 3 becomes 3, 5, high 1. The main note is then the lowest one.
    rec.SetPitches_Main({Pitch(Digit5), Pitch(Digit1, 1), Pitch(Digit3)}, true);
    EXPECT_EQ(PitchesText(rec.GetPitches()), "3 5 1g");
    EXPECT_EQ(rec.GetMainNotePitch().ToABCText(), "3");
    rec.SetPitches_Main({}, true); // changes nothing
    EXPECT_TRUE(rec.IsChord());

    // Octaves move for every pitch or for none.
    rec.SetPitches_Main({Pitch(Digit1), Pitch(Digit5, 3)}, true);
    // The 5 is already at the top, three octaves up, so the 1 is not raised either and the chord
    // keeps its intervals.
    EXPECT_FALSE(rec.IncreaseOctave());
    EXPECT_EQ(PitchesText(rec.GetPitches()), "1 5ggg");
    ASSERT_TRUE(rec.DecreaseOctave());
    EXPECT_EQ(PitchesText(rec.GetPitches()), "1d 5gg");
    EXPECT_EQ(rec.GetMainNotePitch().ToABCText(), "1d");

    TrecVek4SymbolNote single;
    single.SetMainNotePitch(Pitch(Digit2, 2));
    single.SetGrace({Pitch(Digit7, 3)});
    EXPECT_FALSE(single.CanIncreaseOctave()); // the grace note is at the top already
    // The grace note moves together with the main note: 2gg becomes 2g and 7ggg becomes 7gg.
    ASSERT_TRUE(single.DecreaseOctave());
    EXPECT_EQ(PitchesText(single.GetPitches()), "2g");
    EXPECT_EQ(PitchesText(single.GetGracePitches()), "7gg");

    TrecVek4SymbolNote drum;
    TrecVek4Pitch x;
    x.Initialize_ToDrumPitch(QChar(u'中'), false);
    drum.SetMainNotePitch(x);
    EXPECT_TRUE(drum.IsDrum());
    EXPECT_TRUE(drum.IsCharDrum());
    // A drum pitch has no octave to raise, so the answer is no even for a single note.
    EXPECT_FALSE(drum.CanIncreaseOctave());
}

TEST(NoteRecord, RightLineAndDotSpacing) {
    TrecVek4SymbolNote rec;
    rec.SetDuration(sd1th);
    // The width is shared out evenly: 1.6 / 4 = 0.4 for the entries checked at the front of the
    // array, while entries 3 and 6 stay 0.
    rec.AutoSetRightLineSpacing(1.6f);
    const TRightLineSpacingCoefArray &a = rec.RightLineSpacing_GetCoefArray();
    EXPECT_FLOAT_EQ(a[0], 0.4f);
    EXPECT_FLOAT_EQ(a[2], 0.4f);
    EXPECT_EQ(a[3], 0.0f);
    EXPECT_EQ(a[6], 0.0f);

    const TVek4DocumentScope Scope;
    DocOptions().RightDot_DefaultPosCoef.setX(0.5);
    rec.AutoSetRightDotSpacing(0.8f);
    EXPECT_FLOAT_EQ(rec.RightLineSpacing_GetCoefArray()[0], 0.4f);
    // The result does not grow in step with the width. After 0.8 the first entry reads 0.4, and
    // after 1.5 it reads 0.55, not the 0.75 that plain scaling would give.
    rec.AutoSetRightDotSpacing(1.5f);
    EXPECT_FLOAT_EQ(rec.RightLineSpacing_GetCoefArray()[0], 0.55f);

    // A new duration starts from the document's default spacing for its kind of marks.
    rec.SetDuration(sd4thDot);
    // The dot keeps its spacing in the last entry, 6, and takes the 0.5 set as the document's x
    // above. Lines use the entries from 0 on, so the half note is checked at entry 0.
    EXPECT_FLOAT_EQ(rec.RightLineSpacing_GetCoefArray()[6], 0.5f);
    rec.SetDuration(sd2th);
    EXPECT_FLOAT_EQ(rec.RightLineSpacing_GetCoefArray()[0], DocOptions().RightLine_SpacingCoef_Default);

    const TRightLineSpacingCoefArray locked = {0.3f, 0.3f, 0, 0, 0, 0, 0};
    // The array goes into the control options unchanged, and from then on the spacing counts as
    // locked.
    rec.RightLineSpacing_SetCoefArray(locked);
    EXPECT_EQ(rec.ControlOptions.AWCoef.RightLineSpacingCoefArray, locked);
    EXPECT_TRUE(rec.ControlOptions.RightLineSpacingCoefIsLocked());
}

TEST(NoteRecord, DefaultsFollowTheDocumentOptions) {
    const TVek4DocumentScope Scope;
    // The options have to be set before the record is constructed, since the chord and grace
    // settings checked next are already there in a new record.
    DocOptions().Param_Chord.bUseCommonRightDuration = false;
    DocOptions().Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = true;
    TrecVek4SymbolNote rec;
    EXPECT_FALSE(rec.ChordNote.Options.bUseCommonRightDuration);
    EXPECT_EQ(rec.GraceNote.Options.GapCoef, QPointF(0, 0));
    DocOptions().Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = false;
    // Setting the grace notes takes the gap from the document options again. The record was made
    // with the compact gap of 0, and it now has 0.1 because the option changed in between.
    rec.SetGrace({Pitch(Digit1)});
    EXPECT_EQ(rec.GraceNote.Options.GapCoef, QPointF(0.1, 0));

    TrecVek4ChordNoteOptions options;
    options.NoteSpacingCoefArray = {0.5f, 0.75f};
    EXPECT_EQ(options.GetNotePosY_Coef(0), 0.0f);
    // The position is the negative sum of the gaps below the note: -(0.5 + 0.75) = -1.25 for index
    // 2. Index 0 has no gap below it, and an index beyond the last gap gives 0.
    EXPECT_FLOAT_EQ(options.GetNotePosY_Coef(2), -1.25f);
    EXPECT_EQ(options.GetNotePosY_Coef(3), 0.0f);
}

TEST(ArcStarts, WrittenAndReadBack) {
    struct Case {
        TrecVek4ArcABCInfo info;
        std::string written;
    };
    // The writer picks the shortest form that holds the values. A bare bracket is enough for
    // defaults; a style is the last item, so the numbers before it are written out even when they
    // are zero, as in "{(0:0,0.00,1}".
    const Case cases[] = {
        {{0, 0, 0, aasNone}, "("},
        {{0, 0, 0.5f, aasNone}, "{(,0.50}"},
        {{3, 0, 0, aasNone}, "{(3}"},
        {{3, 2, 0, aasNone}, "{(3:2}"},
        {{3, 2, -0.25f, aasNone}, "{(3:2,-0.25}"},
        {{0, 0, 0, aasArrow}, "{(0:0,0.00,1}"},
        {{5, 4, 1.5f, aasHorzLine}, "{(5:4,1.50,4}"},
    };
    for (const Case &c : cases) {
        const QString text = c.info.ToABCText_ArcStarting();
        EXPECT_EQ(text.toStdString(), c.written);
        TVek4ABCArcStartingsInfoItems items;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_Note_ParseArcStartings(text, WholeRange(text), items, endPos)) << c.written;
        // The reader fills a list, so the size is checked as well: one written arc start must not
        // come back as two or none.
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].ABCInfo, c.info) << c.written;
    }

    TrecVek4ABCArcsInfo arcs;
    // The search goes by the Depth stored in each entry, not by its index: depth 1 is found in
    // entry 0.
    arcs.ArcStartings.resize(2);
    arcs.ArcStartings[0].Depth = 1;
    arcs.ArcStartings[0].ABCInfo.TupletNumber = 3;
    TrecVek4ArcABCInfo info;
    EXPECT_TRUE(arcs.GetArcABCInfoFromDepth(1, info));
    EXPECT_EQ(info.TupletNumber, 3);
    EXPECT_FALSE(arcs.GetArcABCInfoFromDepth(5, info));
    // A failed search resets the result, which still held the tuplet number 3 from the search
    // before.
    EXPECT_EQ(info, TrecVek4ArcABCInfo());
}

TEST(MeterAndKeyAndTempo, InvalidPartsAndMerging) {
    TrecVek5MeterAndKeyAndTempo value;
    value.SetToInvalid();
    EXPECT_FALSE(value.MeterIsValid());
    EXPECT_FALSE(value.KeyIsValid());
    EXPECT_FALSE(value.TempoIsValid());
    EXPECT_FALSE(value.VoiceIsValid());
    EXPECT_FALSE(value.ExtraTransposeIsValid());

    TrecVek5MeterAndKeyAndTempo current;
    current.SetToDefault();
    value.Tempo = 90;
    value.Voice.SetPartVoice(0, 40);
    value.Meter.Initialize(3, 0); // typed, but no meter: merging keeps the one in force
    // Merging copies the parts that are valid and leaves the others alone. Tempo and voice come
    // over, while the key, the extra transposition and the 3/0 meter do not replace what is in
    // force.
    current.Merge(value);
    EXPECT_EQ(current.Tempo, 90);
    EXPECT_EQ(current.Voice.GetPartVoice(0), 40);
    EXPECT_EQ(current.Voice.GetPartVoice(1), -1); // a valid voice record comes over whole
    EXPECT_EQ(current.Meter.ToABCString(false), "4/4");
    // Check puts defaults in place of invalid parts, so 3/0 becomes 4/4. It has to come after the
    // merge: once filled in, those defaults would count as valid and would overwrite the values in
    // force.
    value.Check();
    EXPECT_EQ(value.Meter.ToABCString(false), "4/4");
    EXPECT_EQ(value.ExtraTranspose, 0);
    // Both sides now agree: current had defaults with the tempo and voice merged in, and value has
    // the same tempo and voice with defaults filled in.
    EXPECT_TRUE(value.SameWith(current));
}
