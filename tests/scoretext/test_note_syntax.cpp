// The note reader: pieces in any order before the pitch, the pitch or chord, durations, control options
// and arc ends after it; every piece written back in its canonical form; the note items of texts.
#include "AbcTestText.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.SymbolNote.h"

#include <gtest/gtest.h>

namespace {

// Octave 0 is the plain digit; positive values correspond to "g" marks and negative ones to "d"
// marks.
TrecVek4Pitch Pitch(TVek4Digit digit, TVek4Octave octave = 0, TVek4Accidental accidental = ssNone) {
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(digit, octave, accidental);
    return p;
}

// A character of 0 stands for a drum pitch written without one. The flag core goes with the
// lower-case "x" form.
TrecVek4Pitch Drum(char16_t c, bool core) {
    TrecVek4Pitch p;
    p.Initialize_ToDrumPitch(QChar(c), core);
    return p;
}

// Joins the pitches in list order without sorting them, so a check on this text is also a check on
// the order.
std::string PitchesText(const TVek4Pitches &pitches) {
    std::string s;
    for (const TrecVek4Pitch &p : pitches)
        s += (s.empty() ? "" : " ") + p.ToABCText().toStdString();
    return s;
}

} // namespace

TEST(NoteSyntax, NotesAndTheirPieces) {
    struct Case {
        QString text;
        // Index of the last character used, not a length: "[135]" ends at 4.
        int32_t endPos; // -1: no note
        std::string canonical;
        TVek4Duration duration;
    };
    // A note ends where the next character cannot belong to it, so "12" gives "1" and leaves the 2
    // to the caller. Duration marks must come directly after the pitch, which is why "1)_" and
    // "1{C:1}_" fail, and "_" and "-" cannot be mixed. Of eight dashes all are used but only seven
    // count. Unknown groups and control options before the pitch are passed over and lost, an
    // unknown group after it is left unread, and an unclosed one makes the note fail.
    const Case cases[] = {
        {"1", 0, "1", sdNone},
        {"1_", 1, "1_", sd8th},
        {"1._", 2, "1_.", sd8thDot},
        {"1_.", 2, "1_.", sd8thDot},
        {"1jf", 2, "1_.", sd8thDot},
        {"1-", 1, "1-", sd2th},
        {"1--", 2, "1--", sd2thDot},
        {"1---", 3, "1---", sd1th},
        {"1-------", 7, "1-------", sd1thPlus4},
        {"1--------", 8, "1-------", sd1thPlus4},
        {"1z", 1, "1-", sd2th},
        {"1_-", -1, "", sdNone},
        {"1)_", -1, "", sdNone},
        {"1{C:1}_", -1, "", sdNone},
        {"12", 0, "1", sdNone},
        {"[135]", 4, "[135]", sdNone},
        {"[13#]_", 5, "[13]_", sd8th},
        {"[]", -1, "", sdNone},
        {"[1", -1, "", sdNone},
        {"(1", 1, "(1", sdNone},
        {"((1", 2, "((1", sdNone},
        {"{(3}1_", 5, "{(3}1_", sd8th},
        {"1))", 2, "1))", sdNone},
        {")1", -1, "", sdNone},
        {"{1}2", 3, "{1}2", sdNone},
        {"{;1}2", 4, "2", sdNone},
        {"{DunYin,bad}1", 12, "{DunYin}1", sdNone},
        {"{C:2}1", 5, "1", sdNone},
        {"1{C:2}", 5, "1{C:2.000}", sdNone},
        {"1{abc}", 0, "1", sdNone},
        {"1{}", 2, "1", sdNone},
        {"{}1", 2, "1", sdNone},
        {"1{", -1, "", sdNone},
        {"{1}", -1, "", sdNone},
        {"(", -1, "", sdNone},
        {"8", -1, "", sdNone},
        {"1){C:1}", 6, "1{C:1.000})", sdNone},
        // Pieces before the pitch come in any order; the canonical order puts arcs first.
        {"{DunYin,YanYin}{(3:2,0.5}({12}#1g_.{C:1.5,None,Connect}))", 56,
         "{(3:2,0.50}({DunYin,YanYin}{12}#1g_.{C:1.500,None,Connect}))", sd8thDot},
    };
    for (const Case &c : cases) {
        TrecVek4ABCParseInfo_Note note;
        // -2 is neither a position nor the -1 of a failure, so a call that leaves endPos alone is
        // noticed.
        int32_t endPos = -2;
        const bool ok = ABC_Note_Parse(c.text, WholeRange(c.text), note, endPos);
        EXPECT_EQ(ok, c.endPos >= 0) << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        EXPECT_EQ(note.IsValid(), ok) << c.text.toStdString();
        if (!ok) continue;
        EXPECT_EQ(note.ToABCText().toStdString(), c.canonical) << c.text.toStdString();
        EXPECT_EQ(note.Duration.Value, c.duration) << c.text.toStdString();
        EXPECT_EQ(note.ABCTextRange, TKtRange::Create2(0, endPos)) << c.text.toStdString();
        // The canonical text reads back as itself.
        TrecVek4ABCParseInfo_Note again;
        const QString canonical = QString::fromStdString(c.canonical);
        ASSERT_TRUE(ABC_Note_Parse(canonical, WholeRange(canonical), again, endPos));
        // Writing settles after one round: "{C:2}" becomes "{C:2.000}", and that stays as it is.
        EXPECT_EQ(again.ToABCText().toStdString(), c.canonical);
    }
}

TEST(NoteSyntax, PieceRangesAndArcDepths) {
    // By index: arc starts at 0 to 5, the pitch at 6, its underline at 7, the control options at 8
    // to 12 and the arc ends at 13 and 14.
    const QString text = "{(3}((1_{C:1}))";
    TrecVek4ABCParseInfo_Note note;
    int32_t endPos = -1;
    ASSERT_TRUE(ABC_Note_Parse(text, WholeRange(text), note, endPos));
    EXPECT_EQ(RangeText(text, note.ArcStartings().ABCTextRange), "{(3}((");
    EXPECT_EQ(RangeText(text, note.Pitches.ABCTextRange), "1");
    EXPECT_EQ(RangeText(text, note.Duration.ABCTextRange), "_");
    EXPECT_EQ(RangeText(text, note.ControlOptions().ABCTextRange), "{C:1}");
    EXPECT_EQ(RangeText(text, note.ArcEndings().ABCTextRange), "))");
    EXPECT_FALSE(note.Grace().IsValid());
    EXPECT_FALSE(note.Articulations().IsValid());
    // The starts are listed in text order while the depth counts down, so the three entries have
    // depths 2, 1 and 0.
    ASSERT_EQ(note.ArcStartings().Value.size(), 3u);
    // The start nearest the pitch has depth 0.
    EXPECT_EQ(note.ArcStartings().Value[0].Depth, 2);
    EXPECT_EQ(note.ArcStartings().Value[0].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(RangeText(text, note.ArcStartings().Value[0].TextRange), "{(3}");
    EXPECT_EQ(note.ArcStartings().Value[2].Depth, 0);
    EXPECT_EQ(RangeText(text, note.ArcStartings().Value[2].TextRange), "(");
    // Arc ends are only counted. The number need not match the starts: this note opens three arcs
    // and closes two.
    EXPECT_EQ(note.ArcEndings().Value, 2);

    // A run of arc starts replaces an earlier one; articulations keep the ranges of their names.
    const QString text2 = "({ZhongYin, DunYin2}{(2}1";
    // Reads into the same note again, so the three arc starts of the first text must be gone.
    ASSERT_TRUE(ABC_Note_Parse(text2, WholeRange(text2), note, endPos));
    ASSERT_EQ(note.ArcStartings().Value.size(), 1u);
    EXPECT_EQ(note.ArcStartings().Value[0].ABCInfo.TupletNumber, 2);
    ASSERT_EQ(note.Articulations().Value.size(), 2u);
    EXPECT_EQ(note.Articulations().Value[1].Articulation, mfsaDunYin2);
    // The blank after the comma is not part of the name's range.
    EXPECT_EQ(RangeText(text2, note.Articulations().Value[1].TextRange), "DunYin2");
}

TEST(NoteSyntax, PiecesMostNotesLackAreMadeOnlyWhenRead) {
    TrecVek4ABCParseInfo_Note note;
    int32_t endPos = -1;
    const QString plain = "#1g_.";
    ASSERT_TRUE(ABC_Note_Parse(plain, WholeRange(plain), note, endPos));
    EXPECT_FALSE(note.HasRarePieces());
    // A piece the note lacks can still be asked for; it answers as invalid, or with a count of 0,
    // so callers need no check beforehand.
    EXPECT_FALSE(note.ArcStartings().IsValid());
    EXPECT_EQ(note.ArcEndings().Value, 0);
    EXPECT_EQ(note.ToABCText().toStdString(), plain.toStdString());

    // A copy owns its pieces: reading another note into the original leaves the copy as it was.
    const QString full = "({12}1{C:1.200})";
    ASSERT_TRUE(ABC_Note_Parse(full, WholeRange(full), note, endPos));
    const TrecVek4ABCParseInfo_Note copy = note;
    ASSERT_TRUE(ABC_Note_Parse(plain, WholeRange(plain), note, endPos));
    // Reading the plain text clears the grace notes and arc ends of the fuller note read before.
    EXPECT_FALSE(note.Grace().IsValid());
    EXPECT_EQ(note.ArcEndings().Value, 0);
    EXPECT_EQ(copy.Grace().Value.size(), 2u);
    EXPECT_EQ(copy.ArcEndings().Value, 1);
    EXPECT_EQ(copy.ToABCText().toStdString(), full.toStdString());
}

TEST(NoteSyntax, Pitches) {
    struct Case {
        QString text;
        int32_t endPos;
        TrecVek4Pitch pitch;
    };
    // Accidentals come before the digit, so "1#2" ends at 0. Sharp and flat together make a
    // natural in either order, and a repeated sign counts once. Octave marks stop counting at 3
    // but are still used up, so "1gggg" ends at 4. After a drum sign "中" is taken as its
    // character, but the plain "1" and "A" are not: "A" has to be written as \x0041. A lone "x"
    // does not get the core font, as it has no character to show.
    const Case cases[] = {
        {"#1", 1, Pitch(Digit1, 0, ssSharp)},
        {"b7d", 2, Pitch(Digit7, -1, ssFlat)},
        {"#b4", 2, Pitch(Digit4, 0, ssNatural)},
        {"b#4", 2, Pitch(Digit4, 0, ssNatural)},
        {"##4", 2, Pitch(Digit4, 0, ssSharp)},
        {"1gg", 2, Pitch(Digit1, 2)},
        {"1'", 1, Pitch(Digit1, 1)},
        {"3,,", 2, Pitch(Digit3, -2)},
        {"1gggg", 4, Pitch(Digit1, 3)},
        {"1dddd", 4, Pitch(Digit1, -3)},
        {"0", 0, Pitch(Digit0)},
        {"1#2", 0, Pitch(Digit1)},
        {"X", 0, Drum(0, false)},
        {"x", 0, Drum(0, false)},
        {"X1", 0, Drum(0, false)},
        {"XA", 0, Drum(0, false)},
        {"X中", 1, Drum(u'中', false)},
        {"x\\x4e00", 6, Drum(u'一', true)},
        {"X\\x0041", 6, Drum(u'A', false)},
        {"X\\s", 2, Drum(u' ', false)},
    };
    for (const Case &c : cases) {
        TrecVek4Pitch p;
        int32_t endPos = -2;
        ASSERT_TRUE(ABC_Note_ParsePitch(c.text, WholeRange(c.text), p, endPos)) << c.text.toStdString();
        EXPECT_EQ(endPos, c.endPos) << c.text.toStdString();
        EXPECT_EQ(p.ToABCText(), c.pitch.ToABCText()) << c.text.toStdString();
        EXPECT_EQ(p.Accidental, c.pitch.Accidental) << c.text.toStdString();
        EXPECT_EQ(p.DrumPitch.bUseCoreFont, c.pitch.DrumPitch.bUseCoreFont) << c.text.toStdString();
    }
    // Octave marks before the digit, signs without a digit, a digit above 7 and an empty text all
    // give no pitch.
    for (const QString text : {"g1", "#", "b", "8", "d", "", "#g1"}) {
        TrecVek4Pitch p;
        int32_t endPos = 0;
        EXPECT_FALSE(ABC_Note_ParsePitch(text, WholeRange(text), p, endPos)) << text.toStdString();
        EXPECT_EQ(endPos, -1);
    }
}

TEST(NoteSyntax, DurationMarksClampAndMap) {
    // Rows are the number of underlines, columns the number of dots. Shorter notes have fewer
    // dotted forms, so extra dots fall back to the last form there is: a 32nd stops at one dot and
    // a 64th has none.
    const TVek4Duration table[5][4] = {
        {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot},
        {sd8th, sd8thDot, sd8thDotDot, sd8thDotDotDot},
        {sd16th, sd16thDot, sd16thDotDot, sd16thDotDot},
        {sd32th, sd32thDot, sd32thDot, sd32thDot},
        {sd64th, sd64th, sd64th, sd64th},
    };
    // Both loops go one step past the table to reach the clamping. Five underlines with four dots
    // must read as table[4][3], a 64th, and still end at index 8, as all nine marks are used.
    for (int u = 0; u <= 5; ++u)
        for (int d = 0; d <= 4; ++d) {
            // Without marks there is no duration to read.
            if (u + d == 0) continue;
            // Dots first, then underlines: the order inside a run does not matter.
            const QString text = QString(d, u'.') + QString(u, u'j');
            TVek4Duration duration = sdNone;
            int32_t endPos = -1;
            ASSERT_TRUE(ABC_Note_ParseDuration(text, WholeRange(text), duration, endPos));
            EXPECT_EQ(duration, table[std::min(u, 4)][std::min(d, 3)]) << text.toStdString();
            EXPECT_EQ(endPos, u + d - 1);
        }
    // Entry n - 1 is the duration for n dashes. The last one is repeated because an eighth dash
    // adds nothing.
    const TVek4Duration dashes[] = {sd2th,      sd2thDot,   sd1th,      sd1thPlus1,
                                    sd1thPlus2, sd1thPlus3, sd1thPlus4, sd1thPlus4};
    for (int n = 1; n <= 8; ++n) {
        const QString text = QString(n, u'-') + "_";
        TVek4Duration duration = sdNone;
        int32_t endPos = -1;
        ASSERT_TRUE(ABC_Note_ParseDuration(text, WholeRange(text), duration, endPos));
        EXPECT_EQ(duration, dashes[n - 1]);
        EXPECT_EQ(endPos, n - 1); // the underline ends the dash run
    }
}

// Writes each pitch with each duration, alone and in a chord, and reads it back. There are 211
// pitches: one rest, 7 digits times 7 octaves times 4 accidentals, which is 196, and 14 drum
// pitches.
TEST(NoteSyntax, EveryDurationAndPitchWrittenReadsBack) {
    TVek4Pitches pitches = {Pitch(Digit0)};
    for (int d = Digit1; d <= Digit7; ++d)
        for (int octave = -3; octave <= 3; ++octave)
            for (const TVek4Accidental a : {ssNone, ssSharp, ssFlat, ssNatural})
                pitches.push_back(Pitch(static_cast<TVek4Digit>(d), static_cast<TVek4Octave>(octave), a));
    // The comma, backslash and underscore can have a meaning of their own in note text, so they
    // only read back if they are written guarded. Without a character the core font is switched
    // off, since a bare "x" reads back without it.
    for (const char16_t c : {char16_t(0), u'A', u',', u'\\', u'_', u'中', char16_t(0xF8FF)})
        for (const bool core : {false, true})
            pitches.push_back(Drum(c, core && c != 0));

    TVek4DurationArray durations;
    DurationArray_FillAll(durations);
    for (size_t i = 0; i < pitches.size(); ++i)
        for (const TVek4Duration duration : durations)
            for (const bool chord : {false, true}) {
                // The second pitch of the chord is picked by a fixed rule, so runs are repeatable:
                // pitch 0 is paired with 3 and pitch 1 with 10. At 105 the rule gives 105 again,
                // which covers a chord with the same pitch twice.
                const TVek4Pitches written =
                    chord ? TVek4Pitches{pitches[i], pitches[(i * 7 + 3) % pitches.size()]}
                          : TVek4Pitches{pitches[i]};
                const QString text = Pitches_ToABCText(written) + Duration_ToABCText(duration);
                TrecVek4ABCParseInfo_Note note;
                int32_t endPos = -1;
                ASSERT_TRUE(ABC_Note_Parse(text, WholeRange(text), note, endPos)) << text.toStdString();
                // The whole text must be used up. A mark that is not recognised would leave a rest
                // behind even where the pitch itself is right.
                ASSERT_EQ(endPos, text.size() - 1) << text.toStdString();
                EXPECT_EQ(PitchesText(note.Pitches.Value), PitchesText(written)) << text.toStdString();
                // A quarter has no marks, so it comes back as "no duration written".
                EXPECT_EQ(note.Duration.Value, duration == sd4th ? sdNone : duration) << text.toStdString();
            }
}

TEST(NoteSyntax, SymbolRecordAndPitchesOfAText) {
    TrecVek4SymbolNote rec;
    ASSERT_TRUE(ABC_Note_TextToSymbolRec("{75}[531]_{C:1.2,Note}", rec));
    EXPECT_TRUE(rec.IsChord());
    EXPECT_EQ(PitchesText(rec.GetPitches()), "1 3 5"); // sorted, the lowest is the main pitch
    EXPECT_EQ(rec.GetMainNotePitch().ToABCText(), "1");
    // Unlike the chord, the grace notes keep the order in which they were written, since they
    // sound one after the other.
    EXPECT_EQ(PitchesText(rec.GetGracePitches()), "7 5");
    EXPECT_EQ(rec.MainNote.GetDuration(), sd8th);
    EXPECT_EQ(rec.ControlOptions.AWCoef.AWCoef, 1.2f);
    EXPECT_EQ(rec.ControlOptions.HideLevel, shlOther);

    // Without duration marks the record keeps "none written"; only the voice reader makes it a quarter.
    ASSERT_TRUE(ABC_Note_TextToSymbolRec("1", rec));
    EXPECT_EQ(rec.MainNote.GetDuration(), sdNone);
    // The getter of the record turns "none written" into a quarter, while the main note above
    // still reports sdNone.
    EXPECT_EQ(rec.GetDuration(), sd4th);
    EXPECT_FALSE(ABC_Note_TextToSymbolRec("abc", rec));

    EXPECT_EQ(PitchesText(Pitches_FromABCText("[135]_")), "1 3 5");
    // Only the pitch of the first note is returned: its grace notes and the note after it are left
    // out.
    EXPECT_EQ(PitchesText(Pitches_FromABCText("{1}2 3")), "2");
    EXPECT_TRUE(Pitches_FromABCText("abc").empty());
    EXPECT_TRUE(Pitches_FromABCText("").empty());
}

TEST(NoteSyntax, BraceGroupsAtANote) {
    struct Case {
        QString text;
        TVek4ABCNoteBraceGroupType type;
    };
    // The whole content decides, not only its first character: "{1}" would be grace notes but
    // "{1a}" is unknown. A semicolon is fine after grace pitches, but not with nothing before it.
    // Names are matched without regard to case, as "{dunyin}" and "{c:1}" show.
    const Case cases[] = {
        {"x", nbgtNotAGroup},   {"{1", nbgtNotAGroup},           {"{}", nbgtEmpty},
        {"{abc}", nbgtUnknown}, {"{;1}", nbgtUnknown},           {"{1a}", nbgtUnknown},
        {"{12;3}", nbgtGrace},  {"{(}", nbgtArcStartInfo},       {"{(3:2,0.5,1}", nbgtArcStartInfo},
        {"{(x}", nbgtUnknown},  {"{dunyin}", nbgtArticulations}, {"{c:1}", nbgtControlOptions},
    };
    for (const Case &c : cases) {
        TKtRange inner;
        int32_t endPos = 0;
        EXPECT_EQ(ABC_Note_ClassifyBraceGroup(c.text, WholeRange(c.text), inner, endPos), c.type)
            << c.text.toStdString();
    }
}

TEST(NoteSyntax, ArcStartInfo) {
    struct Case {
        // The content of the group without its braces, so each valid one begins with "(".
        QString inside;
        bool ok;
        TrecVek4ArcABCInfo info;
    };
    // The fields are the tuplet number with its optional ":" part, a decimal number and the arrow
    // style. Fields left out stay 0, so "(,,4" sets only the style. Style numbers are cut to a
    // byte first: 259 - 256 = 3 is a known style, whereas 5, and -1 as 255, lie past the last one,
    // 4. A ":" with no number after it fails.
    const Case cases[] = {
        {"(", true, {0, 0, 0, aasNone}},
        {"(3", true, {3, 0, 0, aasNone}},
        {"(3:2", true, {3, 2, 0, aasNone}},
        {"(,0.5", true, {0, 0, 0.5f, aasNone}},
        {"(3:2,0.5,2", true, {3, 2, 0.5f, aasDot}},
        {"(,,4", true, {0, 0, 0, aasHorzLine}},
        // Arrow styles past the table are taken as the last style, so nothing can index past it.
        {"(,,5", true, {0, 0, 0, aasHorzLine}},
        {"(,,-1", true, {0, 0, 0, aasHorzLine}},
        {"(,,259", true, {0, 0, 0, aasArrowAndDot}}, // the low byte
        {"(x", false, {}},
        {"(3x", false, {}},
        {"(3:", false, {}},
        {"3", false, {}},
    };
    for (const Case &c : cases) {
        TrecVek4ArcABCInfo info;
        int32_t endPos = -2;
        EXPECT_EQ(ABC_Note_ParseArcStartInfo(c.inside, WholeRange(c.inside), info, endPos), c.ok)
            << c.inside.toStdString();
        // After a failure the content of info is not checked, so nothing here promises what it
        // holds.
        if (c.ok) {
            EXPECT_EQ(info, c.info) << c.inside.toStdString();
        }
    }
}

TEST(NoteSyntax, NoteItemsOfTexts) {
    TrecVek4MusicPureNote pure;
    int32_t endPos = -1;
    // The reader stops in front of the "x" and still succeeds; what follows the note is for the
    // caller to judge.
    ASSERT_TRUE(ABC_Note_ParsePureNote("5_.x", WholeRange("5_.x"), pure, endPos));
    EXPECT_EQ(pure.Pitch.ToABCText(), "5");
    EXPECT_EQ(pure.Duration, sd8thDot);
    EXPECT_EQ(endPos, 2);
    ASSERT_TRUE(ABC_Note_ParsePureNote("5", WholeRange("5"), pure, endPos));
    EXPECT_EQ(pure.Duration, sdNone);

    struct GraceCase {
        QString text;
        bool ok, right, eighth;
        std::string pitches;
    };
    // The first letter chooses the side: "h" sets right, "q" does not, and other letters are
    // refused. The ending ",true" sets eighth. At least one pitch must remain, so "qyy:,true"
    // fails.
    const GraceCase graces[] = {
        {"qyy:3", true, false, false, "3"},
        {"qyy:7d2,true", true, false, true, "7d 2"},
        {"hyy:3", true, true, false, "3"},
        {"QYY:1", true, false, false, "1"},
        {"qyy:", false, false, false, ""},
        {"qyy:,true", false, false, false, ""},
        {"xyy:1", false, false, false, ""},
        // ",true" is matched in lower case only; otherwise its comma is an octave mark of the pitch.
        {"qyy:1,TRUE", true, false, false, "1d"},
    };
    for (const GraceCase &c : graces) {
        // Both flags start as true, so every expected false has to be written by the call.
        bool right = true, eighth = true;
        TVek4Pitches pitches;
        EXPECT_EQ(ABC_Note_ParseGraceItem(c.text, WholeRange(c.text), right, eighth, pitches, endPos), c.ok)
            << c.text.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(right, c.right) << c.text.toStdString();
        EXPECT_EQ(eighth, c.eighth) << c.text.toStdString();
        EXPECT_EQ(PitchesText(pitches), c.pitches) << c.text.toStdString();
    }

    const TVek4DocumentScope Scope;
    // The sub style for chord items that name none. The rows without a name, or with the unknown
    // "Bogus", must therefore give nssZip.
    DocOptions().Param_Chord.NoteSubStyle = nssZip;
    struct ChordCase {
        QString text;
        bool ok;
        std::string pitches;
        TVek4NoteSubStyle subStyle;
    };
    // Behind the closing bracket only a comma with a name may follow, so "[135]x" fails, but an
    // unknown name after the comma does not. In "[3,5]" the comma lowers the 3 by an octave and
    // separates nothing.
    const ChordCase chords[] = {
        {"[135]", true, "1 3 5", nssZip},
        {"[135],SubStyleGrace", true, "1 3 5", nssGrace},
        {"[135], substyleitalicgrace", true, "1 3 5", nssItalicGrace},
        {"[135],Bogus", true, "1 3 5", nssZip},
        // A "," octave mark inside the brackets stays a mark.
        {"[3,5],SubStyleSmallSize", true, "3d 5", nssSmallSize},
        {"[135]x", false, "", nssZip},
        {"[1", false, "", nssZip},
        {"ab", false, "", nssZip},
    };
    for (const ChordCase &c : chords) {
        TVek4Pitches pitches;
        // Starts as nssNormal, which no row expects, so the style must come from the text or from
        // the option.
        TVek4NoteSubStyle subStyle = nssNormal;
        EXPECT_EQ(ABC_Note_ParseChordItem(c.text, WholeRange(c.text), pitches, subStyle, endPos), c.ok)
            << c.text.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(PitchesText(pitches), c.pitches) << c.text.toStdString();
        EXPECT_EQ(subStyle, c.subStyle) << c.text.toStdString();
    }
    // A damaged option value never names a style past the table.
    DocOptions().Param_Chord.NoteSubStyle = static_cast<TVek4NoteSubStyle>(200);
    TVek4Pitches pitches;
    TVek4NoteSubStyle subStyle = nssNormal;
    ASSERT_TRUE(ABC_Note_ParseChordItem("[1]", WholeRange("[1]"), pitches, subStyle, endPos));
    // The value 200 is brought down to the last style instead of being passed on.
    EXPECT_EQ(subStyle, nssItalicGrace);

    TVek4NoteSubStyle s = nssNormal;
    EXPECT_TRUE(ABC_ParseSubStyleName("SubStyleItalicZip", WholeRange("SubStyleItalicZip"), s, endPos));
    EXPECT_EQ(s, nssItalicZip);
    // The name must match in full; one more letter is enough to refuse it.
    EXPECT_FALSE(ABC_ParseSubStyleName("SubStyleZipX", WholeRange("SubStyleZipX"), s, endPos));
}
