// The value writers: their exact spellings, that the readers take them back, and that the locale changes
// nothing.
#include "AbcTestText.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Symbol.NoteRecord.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

// A comma-decimal locale for the time of one test.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        // Passing null only asks for the current locale. The pointer returned may be overwritten
        // by the next setlocale, so the name is copied into saved_ before the switch below.
        const char *old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        // A null result means the switch was refused and the old locale still holds; Active() then
        // answers false and the test stops with a message.
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Runs on an early return from a failed ASSERT too, so later tests in the same process do not
    // inherit decimal commas.
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

TrecVek4Pitch Pitch(TVek4Digit digit, TVek4Octave octave, TVek4Accidental accidental = ssNone) {
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(digit, octave, accidental);
    return p;
}

} // namespace

TEST(AbcDataToText, SpellingsUnderACommaDecimalLocale) {
    const CommaDecimalLocale locale;
    ASSERT_TRUE(locale.Active()) << "the de_DE.UTF-8 locale is not installed";
    char buf[16];
    // Probes the C library itself: without a real "1,5" here, a writer that depends on the locale
    // would pass the table below unnoticed.
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    ASSERT_EQ(std::string(buf), "1,5"); // the C library really writes commas now

    TrecVek4MusicPureNote note;
    note.Initialize(Pitch(Digit5, 0), sd8thDot);
    struct Case {
        QString written;
        const char *expected;
    };
    // The writers run while this table is initialized, so the locale must already be switched.
    // Numbers keep two decimals: 0.125 gives 0.13, and -0.001 rounds to 0.00 without a minus sign.
    // Style 5 is bits 1 and 4, hence B and U. One pitch stands without brackets, two get them.
    const Case cases[] = {
        {DataToText_PointF(QPointF(1.5, -0.25)), "(1.50,-0.25)"},
        {DataToText_PointF(QPointF(0.125, -0.001)), "(0.13,0.00)"},
        {DataToText_Boolean(true), "True"},
        {DataToText_Boolean(false), "False"},
        {DataToText_Color(0xFF000000u), "$FF000000"},
        {DataToText_Color(0x0000ff80u), "$0000FF80"},
        {DataToText_FontStyle(0), "[]"},
        {DataToText_FontStyle(5), "[BU]"},
        {DataToText_FontStyle(15), "[BIUS]"},
        {DataToText_Directions((1 << atotUp) | (1 << atotRight)), "[UR]"},
        {DataToText_FontUsage(fuFangZiText), "FangZi"},
        {DataToText_FontUsage(fuWordsByAndMusicBy), "WordsByAndMusicBy"},
        {DataToText_SubStyle(nssItalicGrace), "SubStyleItalicGrace"},
        {DataToText_ContinueStyle(lscsRight), "Right"},
        {DataToText_Articulation(mfsaChanYin), "{ChanYin}"},
        {DataToText_Articulations({}), ""},
        {DataToText_Articulations({mfsaDunYin, mfsaBoYin2}), "{DunYin,BoYin2}"},
        {DataToText_Pitch(Pitch(Digit4, 1, ssSharp)), "#4g"},
        {DataToText_Pitches({Pitch(Digit1, 0), Pitch(Digit3, 1)}), "[13g]"},
        {DataToText_Pitches({Pitch(Digit2, -1)}), "2d"},
        {DataToText_PitchesOrEmpty({}), ""},
        {DataToText_GracePitches({Pitch(Digit6, 0), Pitch(Digit7, 0)}), "{67}"},
        {DataToText_MusicPureNote(note), "5_."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written.toStdString(), c.expected);

    float value = 0;
    int32_t lastPos = 0;
    // The reader must take a point under the same locale; a conversion that follows the locale
    // would stop after "-2".
    EXPECT_TRUE(ABC_ParseFloat("-2.75", WholeRange("-2.75"), value, true, lastPos));
    EXPECT_FLOAT_EQ(value, -2.75f);
}

TEST(AbcDataToText, ReadersTakeTheWrittenValuesBack) {
    int32_t lastPos = 0;
    // Four flags give 16 combinations, so 0 to 15 covers the whole set for font styles and for
    // sides alike.
    for (int32_t bits = 0; bits < 16; ++bits) {
        const QString style = DataToText_FontStyle(bits);
        int32_t read = -1;
        EXPECT_TRUE(ABC_ParseBracketedList(style, WholeRange(style), read, lastPos) && read == bits) << bits;
        const QString sides = DataToText_Directions(static_cast<TVek4AttachmentsOcupyTypes>(bits));
        TVek4AttachmentsOcupyTypes readSides = 0;
        EXPECT_TRUE(ABC_ParseDirections(sides, WholeRange(sides), readSides, lastPos) && readSides == bits)
            << bits;
    }
    for (int u = 0; u < FontUsage_Count; ++u) {
        const QString name = DataToText_FontUsage(static_cast<TVek4FontUsage>(u));
        TVek4FontUsage read = fuCore;
        EXPECT_TRUE(ABC_ParseFontUsage(name, WholeRange(name), read) && read == u) << u;
    }
    // Besides the two extremes, 0x12AB34CD has four different bytes, so swapped or dropped bytes
    // would show; zero checks that leading zeros are written.
    for (const uint32_t color : {0xFF000000u, 0x00000000u, 0x12AB34CDu, 0xFFFFFFFFu}) {
        const QString text = DataToText_Color(color);
        uint32_t read = 0;
        EXPECT_TRUE(ABC_ParseColor(text, WholeRange(text), read, lastPos) && read == color) << color;
    }
    for (const bool b : {false, true}) {
        const QString text = DataToText_Boolean(b);
        // Starts at the opposite value, so a reader that reports success without storing a result
        // fails.
        bool read = !b;
        EXPECT_TRUE(ABC_ParseBoolean(text, WholeRange(text), read, true, lastPos) && read == b);
    }
}

// A note's pitches are written as its chord when it is one, else as its main pitch; the note reader takes
// either spelling back to the same pitches.
TEST(AbcDataToText, NotePitchesOfSingleNotesAndChords) {
    struct Case {
        const char *Note;    // score text of the note
        const char *Written; // what the writer gives
    };
    // Slur, length and dash marks around a pitch are left out of the written text. Octaves come
    // back as letters whichever way they were entered: 1'' is written 1gg, and it moves ahead of
    // #5gg because it is lower within the same octave.
    const Case Cases[] = {
        {"5", "5"},
        {"#4g_", "#4g"},
        {"(b7dd-", "b7dd"},
        {"[135]", "[135]"},
        {"[5]", "5"},                       // a bracketed single pitch is no chord
        {"[b3d#5gg1'']_.", "[b3d1gg#5gg]"}, // the reader keeps a chord lowest first
        {"{12}[#1d3b6g]", "[#1d3b6g]"},     // grace pitches are not the note's pitches
    };
    for (const Case &c : Cases) {
        TrecVek4SymbolNote Note;
        ASSERT_TRUE(ABC_Note_TextToSymbolRec(QString::fromUtf8(c.Note), Note)) << c.Note;
        const QString Written = DataToText_NotePitches(Note);
        EXPECT_EQ(Written.toStdString(), c.Written) << c.Note;
        // Reads the written text again and compares pitches, so the spelling in the table is also
        // proved to mean the same notes.
        EXPECT_TRUE(Pitches_IsEqual(Pitches_FromABCText(Written), Note.GetPitches())) << c.Note;
    }
}
