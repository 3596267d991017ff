// Runs any edit planner of the registry on a fixture with a fuzzed caret, selection or highlight and fuzzed
// integers, as a script or a careless caller might. The plan must keep its replacements inside the text
// and apart from each other; the text it makes is built into a new model as the editor would.
#include "FuzzSupport.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.PlannerRegistry.h"


#include <algorithm>
#include <vector>

namespace {

std::vector<QString> &Fixtures() {
    static std::vector<QString> Texts;
    return Texts;
}

// A fixed list, so an input (and a regression file) keeps its meaning when fixtures are added.
void LoadFixtures() {
    static const char *const Names[] = {"app/four_notes.vekabc",      "engine/articulations.vekabc",
                                        "engine/attach_items.vekabc", "engine/layout_pages.vekabc",
                                        "engine/verses.vekabc",       "engine/tuplets.vekabc",
                                        "engine/two_songs.vekabc",    "engine/temporary_voice.vekabc"};
    for (const char *Name : Names) {
        QString Text;
        int32_t Version = 0;
        const QString F = QStringLiteral(VEKARN_FIXTURES "/") + QLatin1String(Name);
        Fuzz_Check(ABC_Document_LoadFromFile(F, Text, Version) == dlrOK);
        Fixtures().push_back(Text);
    }
}

// The input read from its start, so a regression file is easy to write by hand: bytes pick among lists,
// integers are 4 bytes little-endian; past the end everything reads 0.
class TInput {
public:
    TInput(const uint8_t *AData, size_t ASize) : FData(AData), FSize(ASize) {}
    uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    bool Bool() { return Byte() & 1; }
    size_t Pick(size_t ACount) { return Byte() % ACount; }
    int32_t Int() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(Byte()) << (8 * i);
        return int32_t(v);
    }
    // A flag byte, then an integer: taken as it is when the flag is odd, otherwise brought near the
    // model's own counts (-2 .. ACount + 2), where most of a planner's paths lie.
    int32_t Index(int32_t ACount) {
        const bool bAny = Bool();
        const int32_t v = Int();
        if (bAny) return v;
        const int64_t span = int64_t(ACount) + 5;
        return int32_t(((int64_t(v) % span) + span) % span - 2);
    }

private:
    const uint8_t *FData;
    size_t FSize, FPos = 0;
};

void CheckPlan(const QString &Text, const TrecVek4PlanResult &Plan) {
    std::vector<TKtRange> Ranges;
    for (const TrecVek4ABCTextReplaceItem &I : Plan.TextReplaceItems) {
        const TKtRange &R = I.TextRange;
        Fuzz_Check(R.StartIndex >= 0 && R.Length >= 0 && int64_t(R.StartIndex) + R.Length <= Text.size());
        Ranges.push_back(R);
    }
    std::sort(Ranges.begin(), Ranges.end(), [](const TKtRange &A, const TKtRange &B) {
        return A.StartIndex != B.StartIndex ? A.StartIndex < B.StartIndex : A.Length < B.Length;
    });
    for (size_t i = 1; i < Ranges.size(); ++i)
        Fuzz_Check(Ranges[i - 1].StartIndex + Ranges[i - 1].Length <= Ranges[i].StartIndex);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    Fuzz_StartGuiApplication(argc, argv);
    LoadFixtures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    if (Fixtures().empty()) return 0;
    TInput P(Data, Size);
    const QString &Text = Fixtures()[P.Pick(Fixtures().size())];
    const std::span<const TrecVek4PlannerEntry> Planners = Edit_Planners();
    const TrecVek4PlannerEntry &Planner = Planners[P.Pick(Planners.size())];

    TKtGraphics Measure;
    Measure.SetPageUnit(UnitMillimeter);
    // Every input starts from the default program-wide state and leaves it as it found it, so an input
    // reads the same alone as after any other.
    const TVek4DocumentScope Scope(&Measure, TVek4DocumentScope::dssDefaults);
    QString NewText;
    {
        TVek4ABCBuffer Buffer(Text);
        TVek4SimpleBuffer Model(Buffer);
        const int32_t Count = Model.Basic_GetCount();
        // Each value is read in its own statement: the order of reading is the input's meaning.
        const auto Caret = [&] {
            const int32_t Index = P.Index(Count);
            return TrecVek4CaretPos_Index::Create(Index, P.Bool());
        };
        switch (P.Pick(4)) {
        case 0:
            break;
        case 1: {
            const TrecVek4CaretPos_Index C = Caret();
            Model.Selection_Set(TrecVek4Selection{C, C});
            break;
        }
        case 2: {
            const TrecVek4CaretPos_Index Start = Caret();
            const TrecVek4CaretPos_Index End = Caret();
            Model.Selection_Set(TrecVek4Selection{Start, End});
            break;
        }
        default: {
            const int32_t B = P.Index(Count);
            const int32_t A = P.Index(Count);
            const int32_t Pg = P.Index(8);
            TrecVek4Highlight H;
            H.Initialize(B, A, Pg);
            Model.Highlight_Set(H);
            break;
        }
        }
        std::vector<int32_t> Args;
        for (int32_t i = 0; i < Planner.ArgCount; ++i)
            Args.push_back(P.Index(Count));
        const TrecVek4PlanResult Plan = Planner.Run(Model, Args);
        CheckPlan(Buffer.GetABCText(), Plan);
        if (!Plan.bResult) return 0;
        NewText = ABC_ApplyReplaceItems(Buffer.GetABCText(), Plan.TextReplaceItems);
    }
    TVek4ABCBuffer Buffer(NewText);
    TVek4SimpleBuffer Model(Buffer);
    (void)Model.GetPagesCount();
    return 0;
}
