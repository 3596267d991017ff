#include "Vek4.Basic.DocumentScope.h"

#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.DVGroup.h"

namespace {

std::array<TVek4BoolOptionHook *, 3> Hooks() {
    return {&OptionHook_UCDVIs4thDotForMeter38(), &OptionHook_UseOldToggleDVGroupOrder(),
            &OptionHook_NoteKeysHaveFourOctave()};
}

} // namespace

TVek4DocumentScope::TVek4DocumentScope(TKtGraphics *AMeasure, TStart AStart, bool bSetupForScore)
    : FDocOptions(DocOptions()), FReferences(References()),
      FApplicationOptions(ApplicationOptions()), FHooks{*Hooks()[0], *Hooks()[1], *Hooks()[2]} {
    if (MusicFont()) FFontInfos = MusicFont()->GetFontInfos();
    if (AMeasure) FSurface.emplace(AMeasure, bSetupForScore);
    if (AStart == dssDefaults) {
        DocOptions().SetToDefault();
        PureNoteStyles_Update();
        References() = TrecVek4References();
        ApplicationOptions().SetToDefault(true);
    }
}

TVek4DocumentScope::~TVek4DocumentScope() {
    // The table and the surface go first, in the reverse order of their making.
    FRhythmPatternTable.reset();
    FSurface.reset();
    if (!FKeep) Restore();
}

void TVek4DocumentScope::OwnRhythmPatternTable(bool bOldToggleOrder) {
    FRhythmPatternTable = std::make_unique<TVek4DVGroupTableOwner>(bOldToggleOrder);
}

void TVek4DocumentScope::Restore() {
    DocOptions() = FDocOptions;
    PureNoteStyles_Update();
    References() = FReferences;
    // The hooks that point into the application options keep pointing at the same global record.
    ApplicationOptions() = FApplicationOptions;
    const auto Live = Hooks();
    for (size_t i = 0; i < Live.size(); ++i)
        *Live[i] = FHooks[i];
    // Only roles whose font changed are set again, so the outlines cached for the others stay.
    if (FFontInfos && MusicFont()) {
        const TrecVek4FontInfos Now = MusicFont()->GetFontInfos();
        for (size_t u = 0; u < Now.Value.size(); ++u) {
            const TrecVek4FontInfo &Saved = FFontInfos->Value[u];
            if (Now.Value[u] == Saved) continue;
            // A role that had no font gets none again; setting a size of 0 would change nothing.
            if (Saved.Size > 0)
                FontInfo_SetFromRec(TVek4FontUsage(u), Saved);
            else
                MusicFont()->FontInfoArray_ClearRole(TVek4FontUsage(u));
        }
    }
}
