// The outlines notes share within a build: every note of every fixture (and of the practice song) has
// exactly the outline, box and ink box it gets when it is outlined on its own, outside any build.

#include "EngineQueryTest.h"
#include "PageModelFixtures.h"

#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"

#include <gtest/gtest.h>

namespace {

struct TNotesSeen {
    int32_t Notes = 0;
    bool bChord = false, bGrace = false, bAccidental = false, bInBranch = false;
};

// The note built in the model against the same record, hide level and temporary-voice switches outlined
// alone.
void ExpectNoteAsAlone(TVek4SymbolNote &ABuilt, TNotesSeen &ASeen) {
    TVek4SymbolNote Alone(ABuilt.SymbolRec);
    Alone.bWithinAttachBranch = ABuilt.bWithinAttachBranch;
    Alone.bWithinAttachBranchAndForceSubStyle = ABuilt.bWithinAttachBranchAndForceSubStyle;
    Alone.SetHideLevel(ABuilt.GetHideLevel());
    Alone.Update(false);
    ExpectSameShapes(ABuilt, Alone);
    ++ASeen.Notes;
    ASeen.bChord |= ABuilt.IsChord();
    ASeen.bGrace |= ABuilt.WithGrace();
    ASeen.bAccidental |= ABuilt.WithAccidental();
    ASeen.bInBranch |= ABuilt.bWithinAttachBranch;
}

TEST_F(EngineQueryTest, NotesSharingAnOutlineInABuildEqualThoseOutlinedAlone) {
    // Beside them: chords with and without grace notes and shared right dots or dashes, accidentals,
    // octave dots, a drum and a rest, written again later, and notes that differ from earlier ones only in
    // their grace pitches or accidentals, and a hidden eighth beside shown ones (a hidden note keeps its
    // underlines, drawn in the hidden colour, where the beams replace a shown note's).
    auto Texts = AllFixtureTexts();
    Texts.emplace_back(
        QStringLiteral("chords and grace notes"),
        QStringLiteral(
            ".Voice\r{75}[531]_ [135]. #4 b7, | [13]- - {2}3 1'' | x 0 [135]_ "
            "{75}[531]_ | [135]. #4 b7, {6}3 [13] | {57}[531]_ b4 #7, [135]- | 2_ 2_{C:0,Other} 2_ 2 |]\r"));
    TNotesSeen Seen;
    for (const auto &[File, Text] : Texts) {
        SCOPED_TRACE(File.toStdString());
        ASSERT_FALSE(Text.isEmpty());
        const TBuiltScore Score(Text);
        const TVek4SimpleBuffer &Model = *Score.Model;
        for (int32_t b = 0; b < Model.Basic_GetCount(); ++b) {
            SCOPED_TRACE(b);
            if (auto *Note = dynamic_cast<TVek4SymbolNote *>(Model.Basic_GetSymbol(b)))
                ExpectNoteAsAlone(*Note, Seen);
        }
        // The notes of temporary voices hide parts and may take the chord sub style.
        for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
            auto *Branch = dynamic_cast<TVek4SymbolAttachBranch *>(Model.Attach_GetSymbol(a));
            TrecVek4AttachBranchData *Data = Branch ? Branch->GetDataPtr(false) : nullptr;
            if (!Data) continue;
            for (int32_t b = 0; b < Data->Basic_GetCount(); ++b) {
                SCOPED_TRACE(testing::Message() << "voice " << a << " note " << b);
                if (auto *Note = dynamic_cast<TVek4SymbolNote *>(Data->Basic_GetSymbol(b)))
                    ExpectNoteAsAlone(*Note, Seen);
            }
        }
    }
    // Every kind of part the key tells apart is among them.
    EXPECT_GT(Seen.Notes, 400);
    EXPECT_TRUE(Seen.bChord && Seen.bGrace && Seen.bAccidental && Seen.bInBranch);
}

} // namespace
