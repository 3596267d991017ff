// Pitches in numbered notation: spellings, MIDI numbers, order, transpositions, staff keys and
// pitch arrays.
#include "Vek4.Basic.Common.h"

#include <gtest/gtest.h>

namespace {

// Builds an ordinary pitch; octave 0 without accidental is the default, so Note(Digit1) is the
// plain middle 1 with MIDI number 60.
TrecVek4Pitch Note(TVek4Digit Digit, int Octave = 0, TVek4Accidental Accidental = ssNone) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(Digit, TVek4Octave(Octave), Accidental);
    return P;
}

// A character of 0 means no character, which gives the plain X mark.
TrecVek4Pitch Drum(char16_t C, bool bUseCoreFont) {
    TrecVek4Pitch P;
    P.Initialize_ToDrumPitch(QChar(C), bUseCoreFont);
    return P;
}

// Sets the digit alone and leaves the other fields as constructed, which allows special digits
// such as DigitHide that are not ordinary notes.
TrecVek4Pitch WithDigit(TVek4Digit Digit) {
    TrecVek4Pitch P;
    P.Digit = Digit;
    return P;
}

// Fields, not MIDI equality: the spelling matters here.
void ExpectSpelled(const TrecVek4Pitch &P, TVek4Digit Digit, int Octave, TVek4Accidental Accidental) {
    EXPECT_EQ(P.Digit, Digit);
    EXPECT_EQ(P.Octave, Octave);
    EXPECT_EQ(P.Accidental, Accidental);
}

} // namespace

TEST(Pitch, Spellings) {
    struct Case {
        TrecVek4Pitch pitch;
        QString text;
    };
    // The accidental comes first, then the digit, then one letter per octave: g upwards, d
    // downwards, so "#5g" is a raised 5 one octave up. For drums a small x means the core font and
    // a capital X means not. The drum character follows as it is from 0x0100 to 0xEFFF, apart from
    // surrogates; in the cases outside that range it becomes \x with four hex digits. Hidden and
    // unknown digits are written as a rest.
    const Case cases[] = {
        {Note(Digit3, -2, ssNatural), "#b3dd"},
        {Note(Digit5, 1, ssSharp), "#5g"},
        {Note(Digit3, -2, ssFlat), "b3dd"},
        {Note(Digit7, 0, ssNatural), "#b7"},
        {Note(Digit1, 3), "1ggg"},
        {Note(Digit7, -3), "7ddd"},
        {Note(Digit0), "0"},
        {WithDigit(DigitHide), "0"},
        {WithDigit(DigitUnkown), "0"},
        {Drum(0, true), "x"},
        {Drum(0, false), "X"},
        {Drum(u'a', false), "X\\x0061"},
        {Drum(0x4E00, true), QStringLiteral("x") + QChar(0x4E00)},
        {Drum(0x00FF, true), "x\\x00ff"},
        {Drum(0x0100, false), QStringLiteral("X") + QChar(0x0100)},
        {Drum(0xEFFF, false), QStringLiteral("X") + QChar(0xEFFF)},
        {Drum(0xF000, false), "X\\xf000"},
        {Drum(0xFFFF, true), "x\\xffff"},
        // A lone surrogate half is escaped so the document stays well-formed UTF-16.
        {Drum(0xD800, true), "x\\xd800"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pitch.ToABCText(), c.text) << c.text.toStdString();

    TrecVek4DrumPitch D;
    D.Initiallize(QLatin1Char('a'), true);
    // With false the leading x or X is left out, so the plain mark, which has no character, comes
    // out as an empty text.
    EXPECT_EQ(D.ToABCText(false), "\\x0061");
    D.InitiallizeToX();
    EXPECT_EQ(D.ToABCText(false), "");
}

TEST(Pitch, FieldSpellings) {
    const std::pair<TVek4Accidental, const char *> accidentals[] = {
        {ssNone, ""}, {ssSharp, "#"}, {ssFlat, "b"}, {ssNatural, "#b"}};
    for (const auto &[A, Text] : accidentals)
        EXPECT_EQ(Accidental_ToABCText(A).toStdString(), Text);
    const std::pair<int, const char *> octaves[] = {{-3, "ddd"}, {-2, "dd"}, {-1, "d"}, {0, ""},
                                                    {1, "g"},    {2, "gg"},  {3, "ggg"}};
    for (const auto &[O, Text] : octaves)
        EXPECT_EQ(Octave_ToABCText(TVek4Octave(O)).toStdString(), Text);
    EXPECT_EQ(Digit_ToABCText(Digit0), "0");
    EXPECT_EQ(Digit_ToABCText(Digit7), "7");
    // A digit by itself knows nothing of the font, so the drum digit is written with the capital
    // letter.
    EXPECT_EQ(Digit_ToABCText(DigitDrum), "X");
}

TEST(Pitch, PureNoteAndPitchArraySpellings) {
    TrecVek4MusicPureNote N;
    N.Initialize(Note(Digit1, 1, ssSharp), sd8thDot);
    // The duration follows the pitch: here one underline and a dot.
    EXPECT_EQ(N.ToABCText(false), "#1g_.");
    N.SetDuration(sd2thDot);
    // Passing true puts the note in braces. The new duration replaces the old one and is written
    // as two lines, without a dot.
    EXPECT_EQ(N.ToABCText(true), "{#1g--}");
    N.SetToDefault();
    EXPECT_EQ(N.ToABCText(false), "1");
    EXPECT_EQ(N.GetDuration(), sdNone);
    N.Initialize_ToDrumNote(QLatin1Char('a'), false, sd16th);
    EXPECT_EQ(N.ToABCText(false), "X\\x0061__");
    // The arguments are digit, octave and accidental code, so the result is a flat 5 one octave
    // down. The two underlines remain from the drum note: setting a pitch leaves the duration
    // alone.
    N.SetPitch(Digit5, -1, -1);
    EXPECT_EQ(N.ToABCText(false), "b5d__");

    const TVek4Pitches Chord = {Note(Digit1), Note(Digit3, 1)};
    // Brackets appear unless the list holds exactly one pitch, so an empty list gives "[]" while a
    // single pitch stands bare. The plain text form further down has no brackets in either case.
    EXPECT_EQ(Pitches_ToABCText(Chord), "[13g]");
    EXPECT_EQ(Pitches_ToABCText({Note(Digit6, -1, ssFlat)}), "b6d");
    EXPECT_EQ(Pitches_ToABCText({}), "[]");
    EXPECT_EQ(Pitches_ToText(Chord), "13g");
    EXPECT_EQ(Pitches_ToText({}), "");
    EXPECT_EQ(Pitches_ToText_Braced(Chord), "{13g}");
    // The value is repeated after each pitch with three decimals, not once for the whole chord.
    EXPECT_EQ(Pitches_ToTextWithCValue(Chord, 2.7f), "1{C:2.700}3g{C:2.700}");
    EXPECT_EQ(Pitches_ToTextWithCValue({}, 2.7f), "");
}

TEST(Pitch, InitializersAndQueries) {
    // Integer codes for accidentals: -1, 1 and 2 have a meaning, and the others tried here fall
    // back to no accidental instead of being refused.
    const std::pair<int32_t, TVek4Accidental> codes[] = {{-1, ssFlat}, {1, ssSharp}, {2, ssNatural},
                                                         {0, ssNone},  {3, ssNone},  {-2, ssNone}};
    for (const auto &[Code, A] : codes) {
        TrecVek4Pitch P;
        P.Initialize_ToNormalPitch(Digit4, 2, Code);
        ExpectSpelled(P, Digit4, 2, A);
    }

    // Starts with digit, octave and accidental all away from their defaults, so a field that the
    // reset forgot would show.
    TrecVek4Pitch P = Note(Digit6, 2, ssFlat);
    P.SetToDefault();
    ExpectSpelled(P, Digit1, 0, ssNone);
    P.SetToInvalid();
    EXPECT_FALSE(P.IsValid());
    P.Initialize_ToRest();
    ExpectSpelled(P, Digit0, 0, ssNone);

    const TrecVek4Pitch D = Drum(u'a', true);
    EXPECT_TRUE(D.IsDrum());
    EXPECT_TRUE(D.IsCharDrum());
    EXPECT_FALSE(Drum(0, true).IsCharDrum());
    // A drum can still hold an octave and an accidental in its fields, but the queries must ignore
    // them, since neither means anything for a drum.
    TrecVek4Pitch HighDrum = D;
    HighDrum.Octave = 1;
    HighDrum.Accidental = ssSharp;
    EXPECT_FALSE(HighDrum.IsHighTune());
    EXPECT_FALSE(HighDrum.WithAccidental());
    EXPECT_TRUE(Note(Digit2, 1).IsHighTune());
    EXPECT_TRUE(Note(Digit2, 0, ssNatural).WithAccidental());
    ExpectSpelled(Note(Digit2, 1, ssSharp).RemoveAccidental(), Digit2, 1, ssNone);

    // These spellings cross the half steps of the scale, between 3 and 4 and between 7 and 1: a
    // sharp 3 sounds as 4, and a flat 1 as the 7 below.
    for (const TrecVek4Pitch &X : {Note(Digit3, 0, ssSharp), Note(Digit7, 1, ssSharp),
                                   Note(Digit1, 0, ssFlat), Note(Digit4, -1, ssFlat)})
        EXPECT_TRUE(X.IncludeSharp3()) << X.ToABCText().toStdString();
    for (const TrecVek4Pitch &X :
         {Note(Digit3, 0, ssFlat), Note(Digit4, 0, ssSharp), Note(Digit3), Drum(0, true)})
        EXPECT_FALSE(X.IncludeSharp3()) << X.ToABCText().toStdString();
}

TEST(Pitch, MidiNumbers) {
    struct Case {
        TrecVek4Pitch pitch;
        int transpose;
        int midi;
    };
    // Plain 1 is 60 and an octave is 12, so a sharp 7 three octaves down is 60 + 11 - 36 + 1 = 36.
    // Rests and drums have the fixed numbers 0 and 127, which the transposition does not move. The
    // last case comes to 60 - 36 - 30 = -6, which as a byte is 250.
    const Case cases[] = {
        {Note(Digit1), 0, 60},
        {Note(Digit7, -3, ssSharp), 0, 36},
        {Note(Digit1, 0, ssFlat), 0, 59},
        {Note(Digit5, 0, ssNatural), 0, 67},
        {Note(Digit7, 3), 0, 107},
        {Note(Digit1), -2, 58},
        {Note(Digit0), 5, 0},
        {Drum(0, true), 0, 127},
        {Drum(u'a', false), -7, 127},
        {WithDigit(DigitHide), 0, 60},
        {Note(Digit1, -3), -30, 250}, // a byte: the value wraps
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pitch.ToMidiNote(c.transpose), c.midi) << c.pitch.ToABCText().toStdString();
}

TEST(Pitch, FromMidiNote) {
    TrecVek4Pitch P;
    EXPECT_TRUE(P.FromMidiNote(61));
    ExpectSpelled(P, Digit1, 0, ssSharp);
    EXPECT_TRUE(P.FromMidiNote(24));
    ExpectSpelled(P, Digit1, -3, ssNone);
    EXPECT_TRUE(P.FromMidiNote(107));
    ExpectSpelled(P, Digit7, 3, ssNone);
    // 78 is 18 above 60: one octave and 6 half steps, which is a sharp 4.
    EXPECT_TRUE(P.FromMidiNote(78));
    ExpectSpelled(P, Digit4, 1, ssSharp);

    // The notation reaches from 24 (1 three octaves down) to 107 (7 three octaves up). Beyond that
    // the pitch must keep its old value, so it is set afresh before each try.
    for (int Outside : {23, 108, 126, 128, -5}) {
        P = Note(Digit6, 1, ssFlat);
        EXPECT_FALSE(P.FromMidiNote(Outside)) << Outside;
        ExpectSpelled(P, Digit6, 1, ssFlat);
    }
    P = Note(Digit6, 1, ssFlat);
    // False does not always mean unchanged: 0 and 127 return false as well, yet turn the pitch
    // into a rest and a plain drum mark. A caller that relies on the old value has to keep these
    // two apart from other failures.
    EXPECT_FALSE(P.FromMidiNote(0));
    ExpectSpelled(P, Digit0, 0, ssNone);
    EXPECT_FALSE(P.FromMidiNote(127));
    EXPECT_TRUE(P.IsDrum());
    EXPECT_TRUE(P.DrumPitch.IsX());

    // Each number in the range must survive the way there and back. New spellings use sharps only,
    // so 61 becomes a sharp 1 and not a flat 2.
    for (int N = 24; N <= 107; ++N) {
        ASSERT_TRUE(P.FromMidiNote(N));
        EXPECT_EQ(P.ToMidiNote(0), N);
        EXPECT_TRUE(P.Accidental == ssNone || P.Accidental == ssSharp);
    }
}

TEST(Pitch, EqualityAndOrder) {
    // The operators compare sound, not spelling: a sharp 1 and a flat 2 are both 61, so they are
    // equal and neither is greater.
    EXPECT_TRUE(Note(Digit1, 0, ssSharp) == Note(Digit2, 0, ssFlat));
    EXPECT_TRUE(Note(Digit3, 0, ssSharp) == Note(Digit4));
    EXPECT_TRUE(Note(Digit1, 1) != Note(Digit1));
    EXPECT_TRUE(Note(Digit1, 1) > Note(Digit7));
    EXPECT_FALSE(Note(Digit1, 0, ssSharp) > Note(Digit2, 0, ssFlat));

    struct Case {
        TrecVek4Pitch self, other;
        int result;
    };
    // CompareTo is finer than the operators. Where two pitches sound alike, the written degree
    // decides, so a sharp 1 comes before a flat 2 though both are 61. A natural sign makes no
    // difference, which gives the one 0 in the table.
    const Case cases[] = {
        {Note(Digit1, 0, ssSharp), Note(Digit2, 0, ssFlat), -1},
        {Note(Digit2, 0, ssFlat), Note(Digit1, 0, ssSharp), 1},
        {Note(Digit3, 0, ssSharp), Note(Digit4), -1},
        {Note(Digit4), Note(Digit3, 0, ssSharp), 1},
        {Note(Digit4, 0, ssFlat), Note(Digit3), 1},
        {Note(Digit3), Note(Digit4, 0, ssFlat), -1},
        {Note(Digit7, 0, ssSharp), Note(Digit1, 1), -1},
        {Note(Digit1, 1, ssFlat), Note(Digit7), 1},
        {Note(Digit5, 0, ssNatural), Note(Digit5), 0},
        {Note(Digit1), Note(Digit2), -1},
        {Note(Digit1, 1), Note(Digit7), 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.self.CompareTo(c.other), c.result)
            << c.self.ToABCText().toStdString() << " vs " << c.other.ToABCText().toStdString();
}

TEST(Pitch, SamePitchWithinMeasure) {
    struct Case {
        TrecVek4Pitch self, another;
        bool same;
    };
    // The relation has a direction: self is the earlier note, whose sharp or flat still applies to
    // a later one written without a sign. The reverse does not hold. It goes by degree and octave,
    // so a sharp 4 and a flat 5 differ even though both sound as 66.
    const Case cases[] = {
        {Note(Digit4, 0, ssSharp), Note(Digit4), true}, // the earlier sharp carries over
        {Note(Digit4, 0, ssFlat), Note(Digit4), true},
        {Note(Digit4, 0, ssNatural), Note(Digit4), false},
        {Note(Digit4), Note(Digit4, 0, ssSharp), false},
        {Note(Digit4, 0, ssSharp), Note(Digit4, 0, ssSharp), true},
        {Note(Digit4, 0, ssSharp), Note(Digit4, 1), false},
        {Note(Digit4, 0, ssSharp), Note(Digit5, 0, ssFlat), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.self.IsSamePitchTo_AccidentalWithinMeasure(c.another), c.same)
            << c.self.ToABCText().toStdString() << " / " << c.another.ToABCText().toStdString();
}

TEST(Pitch, NaturalTransposition) {
    struct Case {
        TrecVek4Pitch from;
        int offset;
        bool keep;
        bool ok;
        TrecVek4Pitch to;
    };
    // The offset counts degrees of the scale, not half steps: 3 moved up by 6 passes 7 and lands
    // on 2 of the next octave. More than 7 degrees either way is refused even when there is room,
    // as the flat 2 moved by 8 shows. The keep flag decides whether the accidental travels along
    // or is dropped.
    const Case cases[] = {
        {Note(Digit3), 6, false, true, Note(Digit2, 1)},
        {Note(Digit2), -6, false, true, Note(Digit3, -1)},
        {Note(Digit1), -1, false, true, Note(Digit7, -1)},
        {Note(Digit7, 1), 1, false, true, Note(Digit1, 2)},
        {Note(Digit5), 0, false, true, Note(Digit5)},
        {Note(Digit1, 2), 7, false, true, Note(Digit1, 3)},
        {Note(Digit4, -2, ssSharp), -7, true, true, Note(Digit4, -3, ssSharp)},
        {Note(Digit4, 0, ssSharp), 1, false, true, Note(Digit5)},
        {Note(Digit4, 0, ssSharp), 1, true, true, Note(Digit5, 0, ssSharp)},
        // Limits and refusals leave the pitch as it was.
        {Note(Digit1, 3), 7, false, false, Note(Digit1, 3)},
        {Note(Digit1, -3), -7, false, false, Note(Digit1, -3)},
        {Note(Digit7, 3, ssFlat), 1, false, false, Note(Digit7, 3, ssFlat)},
        {Note(Digit1, -3, ssSharp), -1, false, false, Note(Digit1, -3, ssSharp)},
        {Note(Digit2, 0, ssFlat), 8, false, false, Note(Digit2, 0, ssFlat)},
        {Note(Digit2, 0, ssFlat), -8, false, false, Note(Digit2, 0, ssFlat)},
        {Note(Digit0), 1, false, false, Note(Digit0)},
        {WithDigit(DigitHide), 1, false, false, WithDigit(DigitHide)},
    };
    for (const Case &c : cases) {
        TrecVek4Pitch P = c.from;
        SCOPED_TRACE(c.from.ToABCText().toStdString() + " by " + std::to_string(c.offset));
        EXPECT_EQ(P.Transpose_Natural(c.offset, c.keep), c.ok);
        // Checks all three fields after a refusal too, since a half-done move could change the
        // octave or lose the accidental and still return false.
        ExpectSpelled(P, c.to.Digit, c.to.Octave, c.to.Accidental);
    }

    TrecVek4Pitch D = Drum(u'a', true);
    EXPECT_FALSE(D.Transpose_Natural(1, false));
    EXPECT_EQ(D.Digit, DigitDrum);

    TrecVek4Pitch P = Note(Digit3, 0, ssSharp);
    // One step up from a sharp 3 gives a plain 4, although both sound alike: the step works on the
    // written degree and drops the accidental.
    EXPECT_TRUE(P.Adjust_Natural_1th_Up());
    ExpectSpelled(P, Digit4, 0, ssNone);
    EXPECT_TRUE(P.Adjust_Natural_1th_Down());
    EXPECT_TRUE(P.Adjust_Natural_1th_Down());
    ExpectSpelled(P, Digit2, 0, ssNone);
}

TEST(Pitch, SemitoneTransposition) {
    struct Case {
        TrecVek4Pitch from;
        int offset;
        bool ok;
        TrecVek4Pitch to;
    };
    // The move goes through the MIDI number, so the result is spelled with sharps even for an
    // offset of 0. A flat 3 two octaves up is 87; adding 12 gives 99, a sharp 2 in octave 3. At
    // most 12 half steps are accepted either way: 13 is refused although 73 would be within range.
    const Case cases[] = {
        {Note(Digit1), 1, true, Note(Digit1, 0, ssSharp)},
        {Note(Digit2, 0, ssFlat), 0, true, Note(Digit1, 0, ssSharp)}, // respelled with sharps
        {Note(Digit7), 1, true, Note(Digit1, 1)},
        {Note(Digit1), -12, true, Note(Digit1, -1)},
        {Note(Digit3, 2, ssFlat), 12, true, Note(Digit2, 3, ssSharp)},
        {Note(Digit1), 13, false, Note(Digit1)},
        {Note(Digit1), -13, false, Note(Digit1)},
        {Note(Digit1, -3), -1, false, Note(Digit1, -3)},
        {Note(Digit7, 3), 1, false, Note(Digit7, 3)},
        {Note(Digit0), 1, false, Note(Digit0)},
    };
    for (const Case &c : cases) {
        TrecVek4Pitch P = c.from;
        SCOPED_TRACE(c.from.ToABCText().toStdString() + " by " + std::to_string(c.offset));
        EXPECT_EQ(P.Transpose(c.offset, true), c.ok);
        ExpectSpelled(P, c.to.Digit, c.to.Octave, c.to.Accidental);
    }
    TrecVek4Pitch D = Drum(0, true);
    EXPECT_FALSE(D.Transpose_Semitone(1));
    EXPECT_TRUE(D.IsDrum());
}

TEST(Pitch, DrumCharacterSteps) {
    TrecVek4Pitch P = Note(Digit1);
    // Only drums have a character to step, so an ordinary note answers false.
    EXPECT_FALSE(P.DrumPitch_NextChar());
    P = Drum(u'a', false);
    EXPECT_TRUE(P.DrumPitch_NextChar());
    EXPECT_EQ(P.DrumPitch.DrumChar, QLatin1Char('b'));
    P = Drum(0xFFFF, false);
    // At the end of the character range the step still returns true but the character stays,
    // instead of wrapping round to 0. The step back from 0 behaves the same way.
    EXPECT_TRUE(P.DrumPitch_NextChar());
    EXPECT_EQ(P.DrumPitch.DrumChar.unicode(), 0xFFFF);
    P = Drum(0, false);
    EXPECT_TRUE(P.DrumPitch_PrevChar());
    EXPECT_EQ(P.DrumPitch.DrumChar.unicode(), 0);

    TrecVek4DrumPitch D;
    // The small x is a real character outside the core font, whereas the plain mark set below has
    // no character and uses the core font. The default is that same mark without the core font.
    D.InitiallizeToSmallX();
    EXPECT_EQ(D.DrumChar, QLatin1Char('x'));
    EXPECT_FALSE(D.bUseCoreFont);
    EXPECT_TRUE(D.IsValid());
    D.InitiallizeToX();
    EXPECT_TRUE(D.IsX());
    EXPECT_TRUE(D.bUseCoreFont);
    D.SetToDefault();
    EXPECT_TRUE(D.IsX());
    EXPECT_FALSE(D.bUseCoreFont);
}

// Staff degrees are spelled against C; the key signature's accidentals are implied.
TEST(Pitch, StaffToJP) {
    struct Case {
        int sharps;
        bool movable;
        TrecVek4Pitch staff;
        TrecVek4Pitch jp;
    };
    // A positive first number counts sharps, a negative one flats. With a fixed 1 the degree stays
    // and gains the accidental of the key: in G major a written 4 becomes a sharp 4. With a
    // movable 1 the tonic becomes 1, so in G major 5 turns into 1 and 4 into the 7 of the octave
    // below. A written natural there lowers the 4 by a half step, hence a flat 7. The lowest 1
    // stays as it is, because the move would need octave -4.
    const Case cases[] = {
        // G major: F is raised.
        {1, false, Note(Digit4), Note(Digit4, 0, ssSharp)},
        {1, false, Note(Digit4, 0, ssNatural), Note(Digit4, 0, ssNatural)},
        {1, false, Note(Digit1, 1), Note(Digit1, 1)},
        {1, true, Note(Digit5), Note(Digit1)},
        {1, true, Note(Digit4), Note(Digit7, -1)},
        {1, true, Note(Digit4, 0, ssNatural), Note(Digit7, -1, ssFlat)},
        {1, true, Note(Digit1), Note(Digit4, -1)},
        {1, true, Note(Digit7, 0, ssFlat), Note(Digit3, 0, ssFlat)},
        // D major, B major, C# major.
        {2, true, Note(Digit2, 1), Note(Digit1, 1)},
        {2, true, Note(Digit1, 0, ssNatural), Note(Digit7, -1, ssFlat)},
        {2, false, Note(Digit1), Note(Digit1, 0, ssSharp)},
        {5, true, Note(Digit7, -1), Note(Digit1)},
        {7, true, Note(Digit3, 2), Note(Digit3, 2)},
        {7, false, Note(Digit3), Note(Digit3, 0, ssSharp)},
        // F major: B is lowered.
        {-1, false, Note(Digit7), Note(Digit7, 0, ssFlat)},
        {-1, false, Note(Digit7, 0, ssNatural), Note(Digit7, 0, ssNatural)},
        {-1, false, Note(Digit6), Note(Digit6)},
        {-1, true, Note(Digit4), Note(Digit1)},
        {-1, true, Note(Digit7, 0, ssNatural), Note(Digit4, 0, ssSharp)},
        // B flat major moves up to its tonic; C flat major lowers every degree.
        {-2, true, Note(Digit7), Note(Digit1, 1)},
        {-2, true, Note(Digit3, 0, ssNatural), Note(Digit4, 0, ssSharp)},
        {-7, false, Note(Digit2, -1), Note(Digit2, -1, ssFlat)},
        {-6, true, Note(Digit5), Note(Digit1)},
        // Keys outside 1..7 either way change nothing.
        {0, true, Note(Digit4), Note(Digit4)},
        {8, false, Note(Digit4), Note(Digit4)},
        {-8, false, Note(Digit7), Note(Digit7)},
        // Where the tonic move would leave the octave range the staff degree stays.
        {1, true, Note(Digit1, -3), Note(Digit1, -3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.sharps) + (c.movable ? " movable " : " fixed ") +
                     c.staff.ToABCText().toStdString());
        const TrecVek4Pitch R = c.staff.StaffToJP(c.sharps, c.movable);
        ExpectSpelled(R, c.jp.Digit, c.jp.Octave, c.jp.Accidental);
        ExpectSpelled(c.staff, c.staff.Digit, c.staff.Octave, c.staff.Accidental);
    }
    // Rests and drums have no place on the staff scale and come back invalid, so the result has to
    // be checked before use.
    EXPECT_FALSE(Note(Digit0).StaffToJP(1, true).IsValid());
    EXPECT_FALSE(Drum(u'a', true).StaffToJP(-3, false).IsValid());
}

TEST(Pitches, SortByMidiNumber) {
    // Their MIDI numbers are 67, 72, 61, 52 and 61. Two of them are equal in sound but spelled
    // differently, so the sort has to keep both.
    TVek4Pitches P = {Note(Digit5), Note(Digit1, 1), Note(Digit1, 0, ssSharp), Note(Digit3, -1),
                      Note(Digit2, 0, ssFlat)};
    // The flag chooses the direction: false sorts upwards, true downwards.
    Pitches_Sort(P, false);
    EXPECT_EQ(Pitches_ToMidiNotes(P, 0), (TVek4MidiNotes{52, 61, 61, 67, 72}));
    Pitches_Sort(P, true);
    EXPECT_EQ(Pitches_ToMidiNotes(P, 0), (TVek4MidiNotes{72, 67, 61, 61, 52}));
    TVek4Pitches Empty;
    Pitches_Sort(Empty, false);
    EXPECT_TRUE(Empty.empty());
}

TEST(Pitches, DuplicatesKeepTheLastOfEqualPitches) {
    // Duplicates are found by sound. The first 1 gives way to the last, and the sharp 1 gives way
    // to the flat 2, which leaves 3, flat 2 and 1 in their old order.
    TVek4Pitches P = {Note(Digit1), Note(Digit1, 0, ssSharp), Note(Digit3), Note(Digit2, 0, ssFlat),
                      Note(Digit1)};
    // Returns the index of the first pitch that occurs again later, here the 1 at the front, or -1
    // if there is none.
    EXPECT_EQ(Pitches_FindDuplicate(P), 0);
    EXPECT_TRUE(Pitches_RemoveDuplicates(P));
    EXPECT_EQ(Pitches_ToText(P), "3b21");
    EXPECT_EQ(Pitches_FindDuplicate(P), -1);
    // The result says whether something was removed, so a second run on the same list gives false.
    EXPECT_FALSE(Pitches_RemoveDuplicates(P));
    TVek4Pitches Empty;
    EXPECT_FALSE(Pitches_RemoveDuplicates(Empty));

    // The search also goes by sound: a sharp 1 finds the flat 2 at index 1.
    EXPECT_EQ(Pitches_IndexOf(P, Note(Digit1, 0, ssSharp)), 1);
    EXPECT_EQ(Pitches_IndexOf(P, Note(Digit4)), -1);
    EXPECT_EQ(Pitches_IndexOf({}, Note(Digit4)), -1);
}

TEST(Pitches, Equality) {
    struct Case {
        TVek4Pitches a, b;
        bool equal;
    };
    // Two empty lists do not count as equal, so a caller must deal with emptiness itself.
    // Otherwise the lists are compared place by place and by sound: other spellings match, another
    // order does not.
    const Case cases[] = {
        {{}, {}, false},
        {{}, {Note(Digit1)}, false},
        {{Note(Digit1)}, {Note(Digit1)}, true},
        {{Note(Digit1, 0, ssSharp), Note(Digit5)}, {Note(Digit2, 0, ssFlat), Note(Digit5)}, true},
        {{Note(Digit1), Note(Digit5)}, {Note(Digit5), Note(Digit1)}, false},
        {{Note(Digit1)}, {Note(Digit1), Note(Digit1)}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Pitches_IsEqual(c.a, c.b), c.equal)
            << Pitches_ToText(c.a).toStdString() << " / " << Pitches_ToText(c.b).toStdString();
    EXPECT_TRUE(Pitches_IsSingle({Note(Digit2)}));
    EXPECT_FALSE(Pitches_IsSingle({}));
}

TEST(Pitches, OctaveMovesAllOrNothing) {
    TVek4Pitches P = {Note(Digit1), Note(Digit3, 2)};
    EXPECT_TRUE(Pitches_OctaveUp(P));
    EXPECT_EQ(Pitches_ToText(P), "1g3ggg");
    // The 3 is now in octave 3, the highest, so the whole chord is blocked even though the 1 could
    // still rise. Moving the 1 alone would change the intervals of the chord.
    EXPECT_FALSE(Pitches_CanOctaveUp(P));
    EXPECT_FALSE(Pitches_OctaveUp(P));
    EXPECT_EQ(Pitches_ToText(P), "1g3ggg");
    EXPECT_TRUE(Pitches_OctaveDown(P));
    EXPECT_EQ(Pitches_ToText(P), "13gg");

    P = {Note(Digit5, -3), Note(Digit5)};
    EXPECT_FALSE(Pitches_OctaveDown(P));
    EXPECT_EQ(Pitches_ToText(P), "5ddd5");

    TVek4Pitches Empty;
    // An empty list has nothing to move, so both questions are answered with no and the move
    // itself fails as well.
    EXPECT_FALSE(Pitches_CanOctaveUp(Empty));
    EXPECT_FALSE(Pitches_CanOctaveDown(Empty));
    EXPECT_FALSE(Pitches_OctaveUp(Empty));
}

TEST(Pitches, MidiNumbersAndUnusualAccidentals) {
    TrecVek4Pitch Invalid = Note(Digit3);
    Invalid.SetToInvalid();
    // The result keeps one number for each pitch, so positions still line up. The 1 moves from 60
    // to 62, the invalid pitch and the rest both become 0, and the drum stays at 127.
    EXPECT_EQ(Pitches_ToMidiNotes({Note(Digit1), Invalid, Drum(0, true), Note(Digit0)}, 2),
              (TVek4MidiNotes{62, 0, 127, 0}));
    EXPECT_TRUE(Pitches_ToMidiNotes({}, 0).empty());
    // One unusual pitch is enough: a sharp 7 sounds as the 1 above it. A sharp 1 and a flat 7 are
    // ordinary spellings.
    EXPECT_TRUE(Pitches_HasUnusualAccidental({Note(Digit1), Note(Digit7, 0, ssSharp)}));
    EXPECT_FALSE(Pitches_HasUnusualAccidental({Note(Digit1, 0, ssSharp), Note(Digit7, 0, ssFlat)}));
}

TEST(Pitches, DeleteRange) {
    struct Case {
        int index, count;
        const char *left;
    };
    // A count of -1 deletes from the index to the end, and a count that is too large is cut off
    // there, so both leave "123". An index before the start or just past the end (5 for five
    // pitches) deletes nothing.
    const Case cases[] = {
        {1, 2, "145"},   {3, -1, "123"},   {3, 10, "123"},  {0, 5, ""},
        {0, 0, "12345"}, {-1, 1, "12345"}, {5, 1, "12345"},
    };
    for (const Case &c : cases) {
        TVek4Pitches P = {Note(Digit1), Note(Digit2), Note(Digit3), Note(Digit4), Note(Digit5)};
        DynArray_Delete(P, c.index, c.count);
        EXPECT_EQ(Pitches_ToText(P).toStdString(), c.left) << c.index << ", " << c.count;
    }
}

TEST(PitchFields, OctaveAndAccidentalHelpers) {
    TVek4Accidental A = ssNone;
    // The order is fixed and closes after four steps, so toggling four times restores the start.
    for (TVek4Accidental Expected : {ssSharp, ssFlat, ssNatural, ssNone}) {
        Accidental_Toggle(A);
        EXPECT_EQ(A, Expected);
    }

    TVek4Octave O = 2;
    // The first step reaches 3, the top. The second fails and must leave the octave at 3.
    EXPECT_TRUE(Octave_Increase(O));
    EXPECT_FALSE(Octave_Increase(O));
    EXPECT_EQ(O, 3);
    O = -3;
    EXPECT_FALSE(Octave_Decrease(O));
    EXPECT_EQ(O, -3);

    struct Case {
        int octave, high, low, total;
    };
    for (const Case &c : {Case{-2, 0, 2, 2}, Case{0, 0, 0, 0}, Case{3, 3, 0, 3}}) {
        // Starts at -1, a value the function should not give, so an output it failed to write
        // would be noticed. The parts are counts without a sign: octave -2 gives high 0, low 2 and
        // total 2.
        int32_t High = -1, Low = -1, Total = -1;
        Octave_GetParts(TVek4Octave(c.octave), High, Low, Total);
        EXPECT_EQ(High, c.high);
        EXPECT_EQ(Low, c.low);
        EXPECT_EQ(Total, c.total);
    }

    TVek4Digit D = Digit3;
    Digit_SetToUnknown(D);
    EXPECT_FALSE(Digit_IsValid(D));
    EXPECT_TRUE(Digit_IsDrum(DigitDrum));
}

TEST(PitchFields, PureNoteForwarders) {
    TrecVek4MusicPureNote N;
    // This duration shows as two underlines and one dot. The dot alone is enough to count as
    // duration to the right of the note, though there is no line.
    N.Initialize(Note(Digit2, 1, ssFlat), sd16thDot);
    EXPECT_TRUE(N.IsHighTune());
    EXPECT_TRUE(N.WithAccidental());
    EXPECT_EQ(N.GetUnderlineCount(), 2);
    EXPECT_EQ(N.GetRightDotCount(), 1);
    EXPECT_TRUE(N.WithRightDuration());
    EXPECT_FALSE(N.WithRightLine());
    // Now the right side holds two lines and neither dot nor underline, so the same queries must
    // follow the new duration.
    N.SetDuration(sd2thDot);
    EXPECT_EQ(N.GetRightLineCount(), 2);
    EXPECT_TRUE(N.WithRightLine());
    EXPECT_FALSE(N.WithRightDot());
    EXPECT_FALSE(N.WithUnderline());
}

TEST(PitchFields, RewriteAccidentSetting) {
    TVek4RewriteAccidentData Data{};
    TrecVek4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(ramAllSharp, Data);
    EXPECT_EQ(Data, (TVek4RewriteAccidentData{aditSharp, aditSharp, aditSharp, aditSharp, aditSharp}));
    TrecVek4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(rmAllFlat, Data);
    EXPECT_EQ(Data, (TVek4RewriteAccidentData{aditFlat, aditFlat, aditFlat, aditFlat, aditFlat}));
    // The custom mode has no preset of its own and resets the data. The flats left by the call
    // before would otherwise still be there.
    TrecVek4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(rmCustom, Data);
    EXPECT_EQ(Data, TVek4RewriteAccidentData{});

    TrecVek4RewriteAccidentAttr Attr;
    // Filled with another value first, so the check below proves that the reset clears the data as
    // well as the mode.
    Attr.Data.fill(aditFlat);
    Attr.SetToDefault();
    EXPECT_EQ(Attr.Mode, rmCustom);
    EXPECT_EQ(Attr.Data, TVek4RewriteAccidentData{});
}
