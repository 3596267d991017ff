// Meter, key, tempo, voice and transposition events of songs, and the MIDI numbers of notes under the key
// in force and the accidentals written before them in their measure; on small texts and on the systems
// fixture (see its header).

#include "EngineQueryTest.h"

#include "Vek4.Basic.ApplicationOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// "Pos meter tempo key" per event of the song.
std::vector<std::string> Events(const TVek4SimpleBuffer &M, int32_t ASong) {
    std::vector<std::string> Result;
    if (ASong >= int32_t(M.EventArray_MeterAndKeyAndTempoChange.size())) return Result;
    for (const TrecMeterAndKeyAndTempoChangeEventItem &E :
         M.EventArray_MeterAndKeyAndTempoChange[size_t(ASong)])
        Result.push_back(QStringLiteral("%1 %2 %3 %4")
                             .arg(E.Pos)
                             .arg(E.Value.Meter.ToABCString(false))
                             .arg(E.Value.Tempo)
                             .arg(E.Value.Key.ToABCString(false))
                             .toStdString());
    return Result;
}

// The MIDI numbers of every note that is not a rest, "+" between the pitches of a chord, "|" for a barline.
std::string Midi(const TVek4SimpleBuffer &M) {
    QStringList Tokens;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        if (M.Basic_IsBarline(i)) Tokens << QStringLiteral("|");
        if (!M.Basic_IsNote(i) || M.Basic_IsNote_Rest(i)) continue;
        QStringList Numbers;
        for (uint8_t n : M.Basic_GetSymbol(i)->CalcInfo.MidiNotes)
            Numbers << QString::number(n);
        Tokens << (Numbers.isEmpty() ? QStringLiteral("-") : Numbers.join(u'+'));
    }
    return Tokens.join(u' ').toStdString();
}

} // namespace

TEST_F(EngineQueryTest, EventsStandAtTheNoteWhereWhatIsInForceChanges) {
    struct Row {
        const char *Name;
        QString Voice;
        bool bInsertMeter;
        std::vector<std::string> Events;
    };
    const Row Rows[] = {
        {"a tempo before the first note is in its first event",
         QStringLiteral("\"{J=90}\" 1 2 3 4 |"),
         true,
         {"1 4/4 90 C"}},
        {"a tempo between notes takes effect at the next note",
         QStringLiteral("1 2 \"{J=60}\" 3 4 |"),
         true,
         {"0 4/4 120 C", "3 4/4 60 C"}},
        {"a key and a meter written in the voice",
         QStringLiteral("1 2 3 4 | \"{1=G}\" 5 6 | 2/4 1 2 |"),
         false,
         {"0 4/4 120 C", "6 4/4 120 1=G", "10 2/4 120 1=G"}},
        // A measure of two quarter notes in 3/4 is played in 2/4, and the meter stays until it changes.
        {"an irregular measure inserts its meter",
         QStringLiteral("3/4 1 2 3 | 1 2 | 1 2 3 |"),
         true,
         {"1 3/4 120 C", "5 2/4 120 C"}},
        {"without the option it does not",
         QStringLiteral("3/4 1 2 3 | 1 2 | 1 2 3 |"),
         false,
         {"1 3/4 120 C"}},
        {"the first measure never inserts one", QStringLiteral("3/4 1 2 | 1 2 3 |"), true, {"1 3/4 120 C"}},
        {"a song without notes has none", QStringLiteral("| \"{J=60}\" |"), true, {}},
    };
    for (const Row &r : Rows) {
        ApplicationOptions().DefaultMakeBufferOptions.bInsertMeter = r.bInsertMeter;
        auto b = BuildText(r.Voice);
        EXPECT_EQ(Events(*b->Model, 0), r.Events) << r.Name;
    }
}

TEST_F(EngineQueryTest, ChangesAtABasicSymbolComeFromTextsAttachmentsAndPageTitleBlocks) {
    auto b = BuildText(QStringLiteral("1 \"{1=D,3/4}{J=80}\" 2 3 4 |\r.Attachments\r"
                                      "Text@1,3(0.00,-2.50) = Default, V:5\r"
                                      "Text@1,4(0.00,-2.50) = Default, O:-3\r"
                                      "Text@1,4(0.00,-4.50) = Default, {1=F}"));
    const TVek4SimpleBuffer &B = *b->Model;
    TrecVek4KeySignature Key;
    int32_t Tempo = 0, Transpose = 0;
    TrecVek5Voice Voice;
    EXPECT_TRUE(B.Basic_WithKeyChange(1, Key));
    EXPECT_EQ(Key.ToABCString(false), QStringLiteral("1=D"));
    EXPECT_TRUE(B.Basic_WithTempoChange(1, Tempo));
    EXPECT_EQ(Tempo, 80);
    EXPECT_TRUE(B.Basic_WithVoiceChange(3, Voice));
    EXPECT_EQ(Voice.GetPartVoice(0), 4);
    // Of two attachments on one symbol the later one's key wins.
    EXPECT_TRUE(B.Basic_WithExtraTransposeChange(4, Transpose));
    EXPECT_EQ(Transpose, -3);
    EXPECT_TRUE(B.Basic_WithKeyChange(4, Key));
    EXPECT_EQ(Key.ToABCString(false), QStringLiteral("1=F"));
    // Nothing is written at the first note; a symbol that does not exist has nothing.
    EXPECT_FALSE(B.Basic_WithTempoChange(0, Tempo));
    EXPECT_EQ(Tempo, 0);
    EXPECT_FALSE(B.Basic_WithVoiceChange(1, Voice));
    EXPECT_FALSE(B.Basic_WithExtraTransposeChange(99, Transpose));
    EXPECT_EQ(Transpose, 999);
    TrecVek5MeterAndKeyAndTempo All;
    EXPECT_FALSE(B.Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(1, All));
    ASSERT_TRUE(B.Basic_WithMeterAndKeyAndTempoChange(1, All));
    EXPECT_EQ(All.Meter, TrecVek4Meter::Create(3, 4));
    EXPECT_FALSE(All.VoiceIsValid());

    // The events: the text's changes at the note after it, each attachment's at its own note.
    const std::vector<std::string> Expected = {"0 4/4 120 C", "2 3/4 80 1=D", "4 3/4 80 1=F"};
    EXPECT_EQ(Events(B, 0).front(), Expected.front());
    ASSERT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0].size(), 4u);
    EXPECT_EQ(Events(B, 0)[1], Expected[1]);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0][2].Pos, 3);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0][2].Value.Voice.GetPartVoice(0), 4);
    EXPECT_EQ(Events(B, 0)[3], Expected[2]);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0][3].Value.ExtraTranspose, -3);
}

TEST_F(EngineQueryTest, TheFirstEventStartsFromTheSongsValueWithThePlaybackVoice) {
    ApplicationOptions().DefaultMakeBufferOptions.InitVoice.SetMelodyFromVoice_AllChannel(40);
    auto b = BuildText(QStringLiteral("\"{1=E}\" 1 2 |"));
    const TVek4SimpleBuffer &B = *b->Model;
    TrecVek5MeterAndKeyAndTempo V = B.Song_GetMeterAndKeyAndTempo_ForFirstNote(0, true);
    EXPECT_EQ(V.Voice.GetPartVoice(0), 40);
    EXPECT_EQ(V.Key.ToABCString(false), QStringLiteral("1=E"));
    EXPECT_EQ(V.Tempo, 120);
    V = B.Song_GetMeterAndKeyAndTempo_ForFirstNote(0, false);
    EXPECT_EQ(V.Voice.GetPartVoice(0), 0) << "the song's own default voice";
    ASSERT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0].size(), 1u);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0][0].Value.Voice.GetPartVoice(0), 40);
}

TEST_F(EngineQueryTest, EventQueriesAnswerByBasicIndexAndKey) {
    const auto s = Build("systems.vekabc");
    TVek4SimpleBuffer &B = *s->Model;
    // The tempo text in part 1 (basic 13) is a change, but only the first part makes events.
    int32_t Tempo = 0;
    EXPECT_TRUE(B.Basic_WithTempoChange(13, Tempo));
    EXPECT_EQ(Events(B, 0), (std::vector<std::string>{"0 4/4 120 C", "28 4/4 120 1=G", "39 2/4 120 1=G"}));
    EXPECT_EQ(Events(B, 1), (std::vector<std::string>{"76 4/4 120 C"}));
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(0, 28), 1);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(0, 29), -1);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange_Find_FromExactBasicIndex(7, 0), -1);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(0, 0), 1);
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(0, 1), -1) << "2/4 keeps 1=G";
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange_FindNext_KeySignature(0, 5), -1);
    EXPECT_EQ(B.Song_GetTempoFromBasicIndex(0, 50), 120);
    EXPECT_EQ(B.Song_GetTempoFromBasicIndex(-1, 50), 120);
    // The caret's song is rebuilt on its own.
    B.EventArray_MeterAndKeyAndTempoChange[0].clear();
    B.EventArray_MeterAndKeyAndTempoChange_Update_ForCaretSong();
    EXPECT_EQ(B.EventArray_MeterAndKeyAndTempoChange[0].size(), 3u);

    auto t = BuildText(QStringLiteral("1 2 \"{J=60}\" 3 4 |"));
    for (const auto &[Pos, Expected] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 120}, {2, 120}, {3, 60}, {9, 60}})
        EXPECT_EQ(t->Model->Song_GetTempoFromBasicIndex(0, Pos), Expected) << Pos;
}

TEST_F(EngineQueryTest, AnAccidentalCarriesToTheSamePitchLaterInItsMeasure) {
    struct Row {
        const char *Name;
        QString Voice;
        std::string Midi;
    };
    const Row Rows[] = {
        // #4, 4 (raised), 4 an octave up (not), natural 4, 4 (not).
        {"one measure", QStringLiteral("#4 4 4g #b4 4 |"), "66 66 77 65 65 |"},
        {"a chord pitch is raised like a main pitch", QStringLiteral("#4 [46] |"), "66 66+69 |"},
        {"a flat lowers", QStringLiteral("b7 7 7d |"), "70 70 59 |"},
        {"never across a barline", QStringLiteral("#4 | 4 |"), "66 | 65 |"},
        {"on top of the key", QStringLiteral("\"{1=D}\" #4 4 |"), "68 68 |"},
        {"the newest accidental counts", QStringLiteral("#4 b4 4 |"), "66 64 64 |"},
        {"rests and drums are passed by", QStringLiteral("#4 0 X 4 |"), "66 127 66 |"},
    };
    for (const Row &r : Rows) {
        auto b = BuildText(r.Voice);
        EXPECT_EQ(Midi(*b->Model), r.Midi) << r.Name;
    }
}

TEST_F(EngineQueryTest, WithTheLimitSuccessiveKeysStayWithinSixSemitones) {
    const QString Fourths = QStringLiteral("C F bB bE bA bD bG B E A D G C");
    QString Cycle;
    for (const QString &K : Fourths.split(u' '))
        Cycle += QStringLiteral("\"{1=%1}\" 7ggg | ").arg(K);
    struct Row {
        const char *Name;
        QString Voice;
        bool bLimit;
        std::vector<int32_t> Keys;
    };
    const Row Rows[] = {
        {"G then F", QStringLiteral("\"{1=G}\" 1 | \"{1=F}\" 1 |"), true, {7, 5}},
        {"C then A", QStringLiteral("1 | \"{1=A}\" 1 |"), true, {0, -3}},
        {"C then A without the limit", QStringLiteral("1 | \"{1=A}\" 1 |"), false, {0, 9}},
        {"the cycle of fourths", Cycle, true, {0, 5, 10, 15, 20, 13, 18, 11, 16, 21, 14, 19, 12}},
        {"the cycle of fourths without the limit", Cycle, false, {0, 5, -2, 3, 8, 1, 6, -1, 4, 9, 2, 7, 0}},
    };
    for (const Row &r : Rows) {
        ApplicationOptions().General.bLimitTransposeRange = r.bLimit;
        auto b = BuildText(r.Voice);
        const TVek4SimpleBuffer &B = *b->Model;
        std::vector<int32_t> Keys;
        for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
            if (!B.Basic_IsNote(i)) continue;
            const TrecVek4SymbolCalcInfo &C = B.Basic_GetSymbol(i)->CalcInfo;
            Keys.push_back(C.Key);
            ASSERT_EQ(C.MidiNotes.size(), 1u) << r.Name;
            // Moved by whole octaves into range: 7 three octaves up (107) in a key of 21 sounds 116, not 0.
            if (r.Voice == Cycle) {
                const int32_t Transposed = 107 + C.Key;
                EXPECT_EQ(C.MidiNotes[0], Transposed > 127 ? Transposed - 12 : Transposed) << r.Name;
            }
        }
        EXPECT_EQ(Keys, r.Keys) << r.Name;
    }
}

TEST_F(EngineQueryTest, AllPartsOfASystemSoundInTheKeyOfTheFirstPartAtTheirPosition) {
    // Two parts: quarter notes over eighths; the key changes at part 0's third note (position 2), written
    // on it. Part 1's eighth at 1.5 starts inside part 0's second note and keeps the old key.
    auto b = BuildText(QStringLiteral("1 1 1 1 | $\r1_ 1_ 1_ 1_ 1_ 1_ 1_ 1_ | $\r.Attachments\r"
                                      "Brace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 22.08, []\r"
                                      "Text@1,3(0.00,-2.50) = Default, {1=G}"));
    const TVek4SimpleBuffer &B = *b->Model;
    ASSERT_EQ(B.GetMaxPartCount(), 2);
    EXPECT_EQ(Events(B, 0), (std::vector<std::string>{"0 4/4 120 C", "2 4/4 120 1=G"}));
    EXPECT_EQ(Midi(B), "60 60 67 67 | 60 60 60 60 67 67 67 67 |");
}

TEST_F(EngineQueryTest, ASongWithoutNotesOrWithFarKeysBuildsAndKeepsItsText) {
    for (const QString &Voice : {QStringLiteral("| | $"), QStringLiteral("\"{1=B}\" 7ggg \"{1=bG}\" 1ddd |"),
                                 QStringLiteral("$(False,0.00,1.00,False,False,True) 1 |")}) {
        ApplicationOptions().General.bLimitTransposeRange = true;
        auto b = BuildText(Voice);
        EXPECT_EQ(b->Text->GetABCText(), QStringLiteral(".Voice\r") + Voice + QStringLiteral("\r"));
        // A song without events plays at 120.
        if (b->Model->EventArray_MeterAndKeyAndTempoChange[0].empty()) {
            EXPECT_EQ(b->Model->Song_GetTempoFromBasicIndex(0, 0), 120) << Voice.toStdString();
        }
        for (int32_t i = 0; i < b->Model->Basic_GetCount(); ++i)
            for (uint8_t n : b->Model->Basic_GetSymbol(i)->CalcInfo.MidiNotes)
                EXPECT_LE(n, 127) << Voice.toStdString();
    }
}

TEST_F(EngineQueryTest, APageTitleBlockOverAnEmptyLineHeadsTheSongThatStartsThere) {
    // Line 0 (baseline 24.8) ends the first song; the empty line 1 (31.7) starts the second, whose notes
    // are on line 2 (39.5). A title block 23 mm high centred at y = c heads the song when the first line
    // more than 5 mm below c is the empty line.
    struct Row {
        const char *Y;
        int32_t AttachPos;
        const char *FirstEvent;
    };
    for (const Row &r :
         {Row{"10.00", 6, "7 3/4 80 1=G"}, Row{"20.00", -1, "7 4/4 120 C"}, Row{"2.00", -1, "7 4/4 120 C"}}) {
        auto b =
            BuildText(QStringLiteral("1 2 3 4 | $(False,0.00,1.00,False,False,True)\r$\r1 2 3 | $\r.Page\r"
                                     "TitleBlock@1,0.00,%1 = 170.0, {}, {Second}, {}, {}, {{1=G,3/4}}, {}, "
                                     "{{J=80}}, 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0, $FF000000, True")
                          .arg(QLatin1String(r.Y)));
        const TVek4SimpleBuffer &B = *b->Model;
        EXPECT_EQ(B.GetAttachPosForPageTitleBlock(0), r.AttachPos) << r.Y;
        ASSERT_EQ(B.PageTitleBlockInfoArray_WithAttachPos.size(), r.AttachPos < 0 ? 0u : 1u) << r.Y;
        EXPECT_EQ(Events(B, 1).front(), r.FirstEvent) << r.Y;
        if (r.AttachPos < 0) continue;
        const TrecVek5PageTitleBlockInfoItem_WithAttachPos &Info = B.PageTitleBlockInfoArray_WithAttachPos[0];
        EXPECT_EQ(Info.PageBufferIndex, 0);
        EXPECT_EQ(Info.AttachPos_LineIndex, 1);
        TrecVek5MeterAndKeyAndTempo V;
        EXPECT_TRUE(B.Basic_WithMeterAndKeyAndTempoChange_FromPageTitleBlock(6, V));
        EXPECT_EQ(V.Key.ToABCString(false), QStringLiteral("1=G"));
        // The second song's measures are checked against the title block's meter.
        EXPECT_EQ(B.Measure_GetFinalMeter(1), TrecVek4Meter::Create(3, 4));
    }
    EXPECT_EQ(BuildText(QStringLiteral("1 |"))->Model->GetAttachPosForPageTitleBlock(0), -1);
}
