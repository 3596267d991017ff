// The page model and a temporary voice find the parts of their symbols by one set of rules: a voice built
// from the text of a run of the page's symbols finds every part of every note, and both marks of every
// arc, where the page finds them less the run's offset.

#include "EngineQueryTest.h"

#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.RowText.h"

#include <QDir>

#include <string>

namespace {

class RowTextTest : public EngineQueryTest {};

bool VoiceCanHold(const TVek4Symbol &S) {
    switch (S.SymbolType()) {
    case sbstNote:
    case sbstBarline:
    case sbstAccompMarker:
    case sbstMeter:
    case sbstText:
        return true;
    default:
        return false;
    }
}

// The page's first run of symbols a voice can hold, whole symbols within MaxChars of text, and its text
// range in ARunText; empty when there is none.
TKtRange FirstVoiceRun(const TVek4SimpleBuffer &M, TKtRange &ARunText) {
    constexpr int32_t MaxChars = 1000;
    int32_t First = 0;
    while (First < M.Basic_GetCount() && !VoiceCanHold(*M.Basic_GetSymbol(First)))
        ++First;
    TKtRange Run = TKtRange::Create(First, 0);
    ARunText = TKtRange::Invalid();
    for (int32_t i = First; i < M.Basic_GetCount() && VoiceCanHold(*M.Basic_GetSymbol(i)); ++i) {
        const TKtRange Whole = GetABCTextRangeFromBasicSymbol(M, M.Basic_GetSymbol(i));
        const int32_t Start = ARunText.IsValid() ? ARunText.StartIndex : Whole.StartIndex;
        if (!Whole.IsNonEmpty() || Whole.GetEndIndex() - Start + 1 > MaxChars) break;
        ARunText = TKtRange::Create2(Start, Whole.GetEndIndex());
        ++Run.Length;
    }
    return Run;
}

TKtRange LessOffset(const TKtRange &R, int32_t AOffset) {
    return R.IsValid() ? TKtRange::Create(R.StartIndex - AOffset, R.Length) : TKtRange::Invalid();
}

std::string Show(const TKtRange &R) {
    if (!R.IsValid()) return "invalid";
    return "(" + std::to_string(R.StartIndex) + "," + std::to_string(R.Length) + ")";
}

} // namespace

TEST_F(RowTextTest, AVoiceFindsEveryPartWhereThePageFindsTheSameText) {
    using TPart = TKtRange (*)(const IVek4RowView &, const TVek4Symbol *);
    const std::pair<const char *, TPart> Parts[] = {
        {"arc starts", GetABCTextRangeForNote_ArcStartings},
        {"articulations", GetABCTextRangeForNote_Articulations},
        {"grace", GetABCTextRangeForNote_Grace},
        {"pitches", GetABCTextRangeForNote_Pitches},
        {"duration", GetABCTextRangeForNote_Duration},
        {"pitches and duration", GetABCTextRangeForNote_PitchesAndDuration},
        {"control options", GetABCTextRangeForNote_ControlOptions},
        {"arc endings", GetABCTextRangeForNote_ArcEndings},
    };
    int32_t Notes = 0, Arcs = 0;
    for (const auto &[File, Text] : AllFixtureTexts()) {
        const std::string Name = QDir(QStringLiteral(VEKARN_FIXTURES)).relativeFilePath(File).toStdString();
        const TBuiltScore Score(Text);
        const TVek4SimpleBuffer &M = *Score.Model;
        TKtRange RunText;
        const TKtRange Run = FirstVoiceRun(M, RunText);
        if (!Run.IsNonEmpty()) continue;
        // A voice takes its text on one line, as the editor gives it: each line break becomes a space.
        QString VoiceText = M.GetABCText(RunText);
        VoiceText.replace(u'\r', u' ').replace(u'\n', u' ');
        PVek4AttachBranchData D;
        AttachBranchData_Build(false, TrecVek4AttachBranchAutoAlignInfo(), false, nssNormal,
                               TrecVek4Meter::Create(4, 4), 0, VoiceText, QString(), D);
        ASSERT_NE(D, nullptr) << Name;
        ASSERT_EQ(D->Basic_GetCount(), Run.Length) << Name;
        const int32_t Offset = RunText.StartIndex;
        for (int32_t i = 0; i < Run.Length; ++i) {
            const TVek4Symbol *P = M.Basic_GetSymbol(Run.StartIndex + i), *V = D->Basic_GetSymbol(i);
            ASSERT_EQ(V->SymbolType(), P->SymbolType()) << Name << ", symbol " << i;
            if (!P->IsNote()) continue;
            ++Notes;
            for (const auto &[What, Part] : Parts)
                EXPECT_EQ(Show(Part(*D, V)), Show(LessOffset(Part(M, P), Offset)))
                    << Name << ", note " << i << ", " << What;
        }
        // The arcs wholly inside the run, in the same order in both.
        int32_t k = 0;
        for (size_t a = 0; a < M.ArcInfoArray.size(); ++a) {
            const TKtRange R = M.ArcInfoArray[a].BasicIndexRange;
            if (!Run.Include(R)) continue;
            const std::string Where = Name + ", arc " + Show(R);
            ASSERT_LT(size_t(k), D->ArcInfoArray.size()) << Where;
            ASSERT_EQ(Show(D->ArcInfoArray[size_t(k)].BasicIndexRange), Show(LessOffset(R, Run.StartIndex)))
                << Where;
            TKtRange PS, PE, VS, VE;
            EXPECT_EQ(GetABCTextRangeForArc_FromArcInfoIndex(*D, k, VS, VE),
                      GetABCTextRangeForArc_FromArcInfoIndex(M, int32_t(a), PS, PE))
                << Where;
            EXPECT_EQ(Show(VS), Show(LessOffset(PS, Offset))) << Where << ", start";
            EXPECT_EQ(Show(VE), Show(LessOffset(PE, Offset))) << Where << ", end";
            ++k, ++Arcs;
        }
        EXPECT_EQ(size_t(k), D->ArcInfoArray.size()) << Name;
    }
    // The fixtures write every part of a note somewhere, and arcs of several kinds.
    EXPECT_GT(Notes, 200);
    EXPECT_GT(Arcs, 10);
}
