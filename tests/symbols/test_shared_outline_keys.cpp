// Within one build, notes, syllables and attached texts that read alike share one outline. Correct output:
// for every input their outline is built from, two symbols that differ only in that input draw differently,
// and inside a scope the second is drawn exactly as on its own, never with the first one's outline. The
// fonts, the note style table and the measuring surface stay as they are for a whole build, so they are
// set once before the rows. Main digit 3 x 2.4 mm; text roles DejaVu Sans. A table kept from one scope for
// the next gives its outlines again and keeps only what was asked for in the scope it was kept from.

#include "TextTestSupport.h"

#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.Lyric.h"
#include "Vek4.Symbol.Note.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// What a symbol draws: every outline it hands on (kind, pen, dashes, points) and its two boxes.
struct TDrawing {
    std::vector<std::tuple<int, float, bool, std::vector<QPointF>>> Items;
    TGPRectF Black, Bounds;
    friend bool operator==(const TDrawing &, const TDrawing &) = default;
};

TDrawing DrawingOf(TVek4Symbol &S) {
    TDrawing D;
    for (const TrecVek4SymbolPathItem &I : S.GetSymbolPathes())
        D.Items.emplace_back(int(I.AType), I.PenWidth, I.bDashed,
                             I.APath ? I.APath->Points() : std::vector<QPointF>());
    D.Black = S.BlackBox();
    D.Bounds = S.Bounds();
    return D;
}

// One input of a kind's outline: the first symbol, and the change of that input alone (in the second
// symbol or in the document) that makes the second.
template <typename TSymbol> struct TInputRow {
    std::string Input;
    std::function<std::unique_ptr<TSymbol>()> Make;
    std::function<void(TSymbol &)> Change;
};

template <typename TScope, typename TSymbol>
void ExpectEveryInputKeepsItsOwnOutline(const std::vector<TInputRow<TSymbol>> &ARows) {
    for (const TInputRow<TSymbol> &Row : ARows) {
        SCOPED_TRACE(Row.Input);
        const TrecVek4DocOptions Document = DocOptions();
        const auto Draw = [&](bool bChanged) {
            const std::unique_ptr<TSymbol> S = Row.Make();
            if (bChanged) Row.Change(*S);
            S->Update(true);
            const TDrawing D = DrawingOf(*S);
            DocOptions() = Document;
            return D;
        };
        const TDrawing First = Draw(false), Second = Draw(true);
        ASSERT_FALSE(First == Second) << "the input changes nothing that is drawn";
        const TScope Shared;
        EXPECT_TRUE(Draw(false) == First);
        EXPECT_TRUE(Draw(true) == Second) << "drawn with the outline of a symbol that differs in this input";
    }
}

TrecVek4Pitch Pitch(TVek4Digit ADigit, TVek4Octave AOctave = 0) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, AOctave, ssNone);
    return P;
}

TrecVek4Pitch Drum(char16_t AChar, bool bCoreFont) {
    TrecVek4Pitch P;
    P.Initialize_ToDrumPitch(QChar(AChar), bCoreFont);
    return P;
}

// A note (a chord for more than one pitch) of the duration, with grace notes when given.
std::function<std::unique_ptr<TVek4SymbolNote>()> Note(std::initializer_list<TrecVek4Pitch> APitches,
                                                       TVek4Duration ADuration = sd4th,
                                                       std::initializer_list<TrecVek4Pitch> AGrace = {}) {
    TrecVek4SymbolNote Rec;
    TVek4Pitches Pitches;
    for (const TrecVek4Pitch &P : APitches)
        Pitches.push_back(P);
    Rec.SetPitches_Main(Pitches, true);
    Rec.SetDuration(ADuration);
    if (AGrace.size() > 0) {
        TVek4Pitches Grace;
        for (const TrecVek4Pitch &P : AGrace)
            Grace.push_back(P);
        Rec.SetGrace(Grace);
    }
    return [Rec] { return std::make_unique<TVek4SymbolNote>(Rec); };
}

// The same with something set on the symbol before it is drawn.
std::function<std::unique_ptr<TVek4SymbolNote>()>
NoteWith(std::function<std::unique_ptr<TVek4SymbolNote>()> AMake,
         std::function<void(TVek4SymbolNote &)> ASet) {
    return [AMake, ASet] {
        std::unique_ptr<TVek4SymbolNote> S = AMake();
        ASet(*S);
        return S;
    };
}

TrecVek4Pitch &MainPitch(TVek4SymbolNote &S) {
    return S.SymbolRec.MainNote.MusicNote.Pitch;
}

} // namespace

using SharedOutlineKeyTest = TextSymbolTest;

TEST_F(SharedOutlineKeyTest, EveryInputOfANotesOutlineKeepsNotesApart) {
    // The note style table of the build: main style 1 with a taller digit than main style 0.
    {
        const TrecVek4DocOptions Document = DocOptions();
        DocOptions().Param_MainDigit.Height = 4.0f;
        PureNoteStyles_UpdateMainStyle(1);
        DocOptions() = Document;
    }
    FontInfo_Set(fuDrumPitch, QStringLiteral("DejaVu Sans"), FontInfoStyle_Regular, 4.0f);
    DocOptions().bAutoBeam = false;
    DocOptions().Param_Chord.NoteSubStyle = nssZip;

    using TRow = TInputRow<TVek4SymbolNote>;
    const auto Single = Note({Pitch(Digit1)});
    const auto Chord = Note({Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)});
    const auto ChordWithLines = Note({Pitch(Digit1), Pitch(Digit3), Pitch(Digit5)}, sd2thDot);
    const auto WithGrace = Note({Pitch(Digit3)}, sd4th, {Pitch(Digit1), Pitch(Digit2, -1)});
    const auto External = Note({Drum(u'A', false)});
    const auto Core = Note({Drum(u'A', true)});
    std::vector<TRow> Rows = {
        // The main note.
        {"digit", Single, [](TVek4SymbolNote &S) { MainPitch(S).Digit = Digit2; }},
        {"accidental", Single, [](TVek4SymbolNote &S) { MainPitch(S).Accidental = ssSharp; }},
        {"octave", Single, [](TVek4SymbolNote &S) { MainPitch(S).Octave = 1; }},
        {"duration", Single, [](TVek4SymbolNote &S) { S.SymbolRec.MainNote.MusicNote.Duration = sd2th; }},
        {"main style", Single, [](TVek4SymbolNote &S) { S.SetMainStyle(1); }},
        {"sub style", Single, [](TVek4SymbolNote &S) { S.SetSubStyle(nssZip); }},
        {"drum character", External,
         [](TVek4SymbolNote &S) { MainPitch(S).DrumPitch.DrumChar = QChar(u'B'); }},
        {"drum character in the core font", External,
         [](TVek4SymbolNote &S) { MainPitch(S).DrumPitch.bUseCoreFont = true; }},
        // What hides groups of it.
        {"hide level inside a temporary voice",
         NoteWith(Single, [](TVek4SymbolNote &S) { S.bWithinAttachBranch = true; }),
         [](TVek4SymbolNote &S) { S.SetHideLevel(shlDigitOnly); }},
        {"inside a temporary voice",
         NoteWith(Single, [](TVek4SymbolNote &S) { S.SetHideLevel(shlDigitOnly); }),
         [](TVek4SymbolNote &S) { S.bWithinAttachBranch = true; }},
        {"document: automatic beams", Note({Pitch(Digit1)}, sd8th),
         [](TVek4SymbolNote &) { DocOptions().bAutoBeam = true; }},
        {"document: handwritten digits", Note({Pitch(Digit1)}, sd8thDot),
         [](TVek4SymbolNote &) { DocOptions().Param_MainDigit.Face = dfFace3; }},
        // A chord.
        {"a chord note's pitch", Chord,
         [](TVek4SymbolNote &S) { S.SymbolRec.ChordNote.Pitches[2] = Pitch(Digit6); }},
        {"one chord note more", Chord,
         [](TVek4SymbolNote &S) { S.SymbolRec.ChordNote.Pitches.push_back(Pitch(Digit1, 1)); }},
        {"chord note spacing", Chord,
         [](TVek4SymbolNote &S) { S.SymbolRec.ChordNote.Options.NoteSpacingCoefArray[1] += 0.25f; }},
        {"raise of the shared right lines", ChordWithLines,
         [](TVek4SymbolNote &S) {
             S.SymbolRec.ChordNote.Options.ExtraOffsetYForCommonRightDuration += 1.0f;
         }},
        {"chord in its own sub style (temporary voice)", Chord,
         [](TVek4SymbolNote &S) { S.bWithinAttachBranchAndForceSubStyle = true; }},
        {"document: chord sub style", Chord,
         [](TVek4SymbolNote &) { DocOptions().Param_Chord.NoteSubStyle = nssSmallSize; }},
        {"document: chord right lines shared or not", ChordWithLines,
         [](TVek4SymbolNote &) { DocOptions().Param_Chord.bUseCommonRightDuration = false; }},
        // Grace notes.
        {"a grace note's pitch", WithGrace,
         [](TVek4SymbolNote &S) { S.SymbolRec.GraceNote.Pitches[1].Octave = 1; }},
        {"one grace note more", WithGrace,
         [](TVek4SymbolNote &S) { S.SymbolRec.GraceNote.Pitches.push_back(Pitch(Digit3)); }},
        {"grace gap", WithGrace,
         [](TVek4SymbolNote &S) { S.SymbolRec.GraceNote.Options.GapCoef.rx() += 0.5; }},
        {"grace lift", WithGrace,
         [](TVek4SymbolNote &S) { S.SymbolRec.GraceNote.Options.GapCoef.ry() += 0.5; }},
        {"grace notes after the note", WithGrace,
         [](TVek4SymbolNote &S) { S.SymbolRec.GraceNote.Options.bRight = true; }},
        {"grace eighths", WithGrace, [](TVek4SymbolNote &S) { S.SymbolRec.GraceNote.Options.b8th = true; }},
        // Where a drum character stands and how large.
        {"document: drum character offset", External,
         [](TVek4SymbolNote &) { DocOptions().Param_DrumPitchChar.ExternalFont_OffsetCoef.ry() += 0.2; }},
        {"document: drum character width", External,
         [](TVek4SymbolNote &) { DocOptions().Param_DrumPitchChar.ExternalFont_ScaleX = 1.5f; }},
        {"document: core-font drum character offset", Core,
         [](TVek4SymbolNote &) { DocOptions().Param_DrumPitchChar.CoreFont_OffsetCoef.rx() += 0.2; }},
        {"document: core-font drum character size", Core,
         [](TVek4SymbolNote &) { DocOptions().Param_DrumPitchChar.CoreFont_Scale = 1.5f; }},
    };
    // Each spacing of the right lines, on a note with all seven.
    for (size_t k = 0; k < 7; ++k)
        Rows.push_back({"right line spacing " + std::to_string(k), Note({Pitch(Digit1)}, sd1thPlus4),
                        [k](TVek4SymbolNote &S) {
                            ASSERT_EQ(S.RightlineCount(), 7);
                            S.SymbolRec.MainNote.Options.RightLineSpacingCoefArray[k] += 0.25f;
                        }});
    ExpectEveryInputKeepsItsOwnOutline<TVek4NoteShapesScope>(Rows);
}

TEST_F(SharedOutlineKeyTest, EveryInputOfASyllablesOutlineKeepsSyllablesApart) {
    FontInfo_Set(fuLyric, QStringLiteral("DejaVu Sans"), FontInfoStyle_Regular, 4.0f);
    FontInfo_Set(fuLyricExtra1, QStringLiteral("DejaVu Sans"), FontInfoStyle_Regular, 5.0f);
    FontInfo_Set(fuLyricVerseIndex, QStringLiteral("DejaVu Sans"), FontInfoStyle_Regular, 3.0f);
    const auto Syllable = [](const QString &AText, int32_t ACentreStart, int32_t ACentreLength) {
        TrecVek4SymbolLyric Rec;
        Rec.SetToDefault();
        Rec.Data.Text = AText;
        Rec.Data.TextCenteredRange = TKtRange::Create(ACentreStart, ACentreLength);
        Rec.Data.CheckUnderlineArray();
        return [Rec] { return std::make_unique<TVek4SymbolLyric>(Rec); };
    };
    using TRow = TInputRow<TVek4SymbolLyric>;
    const auto Plain = Syllable(QStringLiteral("abc"), 0, 1);
    const std::vector<TRow> Rows = {
        {"text", Plain, [](TVek4SymbolLyric &S) { S.SymbolRec.Data.Text = QStringLiteral("abd"); }},
        {"start of the centred part", Plain,
         [](TVek4SymbolLyric &S) { S.SymbolRec.Data.TextCenteredRange = TKtRange::Create(1, 1); }},
        {"length of the centred part", Plain,
         [](TVek4SymbolLyric &S) { S.SymbolRec.Data.TextCenteredRange = TKtRange::Create(0, 2); }},
        {"verse number", Plain,
         [](TVek4SymbolLyric &S) { S.SymbolRec.VerseNumberText = QStringLiteral("1."); }},
        {"scale", Plain, [](TVek4SymbolLyric &S) { S.SymbolRec.ExtraData.Scale = 0.8f; }},
        {"font role", Plain, [](TVek4SymbolLyric &S) { S.SymbolRec.ExtraData.FontUsage = fuLyricExtra1; }},
        {"compression", Plain,
         [](TVek4SymbolLyric &S) { S.SymbolRec.ExtraData.CompressType = lctCompressX; }},
        {"document: half-width punctuation", Syllable(QString::fromUtf16(u"ab\uFF0C"), 0, 1),
         [](TVek4SymbolLyric &) { DocOptions().Param_Lyric.bCompressBiaoDian = false; }},
    };
    ExpectEveryInputKeepsItsOwnOutline<TVek4LyricShapesScope>(Rows);
}

TEST_F(SharedOutlineKeyTest, EveryInputOfAnAttachedTextsOutlineKeepsTextsApart) {
    FontInfo_Set(fuAttachText2, QStringLiteral("DejaVu Sans"), FontInfoStyle_Bold, 5.0f);
    TrecVek4SymbolAttachText Rec;
    Rec.SetABCText(QStringLiteral("Allegro"));
    const auto Text = [Rec] { return std::make_unique<TVek4SymbolAttachText>(Rec); };
    using TRow = TInputRow<TVek4SymbolAttachText>;
    const auto Rotated = [Rec] {
        TrecVek4SymbolAttachText R = Rec;
        R.Transform.Rotate.Initialize(rtAny, 30);
        return std::make_unique<TVek4SymbolAttachText>(R);
    };
    const std::vector<TRow> Rows = {
        {"text", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.SetABCText(QStringLiteral("Allegra")); }},
        {"font role", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.FontUsage = fuAttachText2; }},
        {"width", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.Transform.Sx = 2; }},
        {"height", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.Transform.Sy = 2; }},
        {"mirror", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.Transform.bMirror = true; }},
        {"italic", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.Transform.bItalic = true; }},
        {"quarter turn", Text, [](TVek4SymbolAttachText &S) { S.SymbolRec.Transform.Rotate.aType = rt90; }},
        {"angle", Rotated, [](TVek4SymbolAttachText &S) { S.SymbolRec.Transform.Rotate.Angle = 45; }},
    };
    ExpectEveryInputKeepsItsOwnOutline<TVek4AttachTextShapesScope>(Rows);
}

// The role's font changes before the third scope, which the key leaves out (a page model opens over a kept
// table only while such values stay), so the outline a text gets shows where it came from.
TEST_F(SharedOutlineKeyTest, AKeptTableGivesItsOutlinesAgainAndKeepsOnlyWhatWasAskedFor) {
    const auto Draw = [](const char *AText) {
        TrecVek4SymbolAttachText Rec;
        Rec.SetABCText(QString::fromLatin1(AText));
        TVek4SymbolAttachText S(Rec);
        S.Update(true);
        return DrawingOf(S);
    };
    TVek4AttachTextShapesScope::TKept Kept;
    TDrawing Allegro, Presto;
    {
        TVek4AttachTextShapesScope First;
        Allegro = Draw("Allegro");
        Presto = Draw("Presto");
        Kept = First.Keep();
    }
    {
        TVek4AttachTextShapesScope Second(std::move(Kept));
        EXPECT_TRUE(Draw("Allegro") == Allegro);
        Kept = Second.Keep();
    }
    FontInfo_Set(TrecVek4SymbolAttachText().FontUsage, QStringLiteral("DejaVu Sans"), FontInfoStyle_Regular,
                 6.0f);
    const TDrawing PrestoNow = Draw("Presto");
    ASSERT_FALSE(PrestoNow == Presto);
    const TVek4AttachTextShapesScope Third(std::move(Kept));
    EXPECT_TRUE(Draw("Allegro") == Allegro) << "not taken from the kept table";
    EXPECT_TRUE(Draw("Presto") == PrestoNow) << "kept though not asked for in the scope it was kept from";
}
