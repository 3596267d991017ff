#pragma once
// The program-wide state a page-model build reads and writes, set and restored as one: the document
// options (with the note styles made from them), the display references, the application options, the
// option hooks that low units read, the fonts of the music font's roles, the current measuring surface and,
// when asked, a rhythm-pattern table of the scope's own.
//
// Whatever builds a score outside the window's open document (a temporary voice's own engine, the tools,
// the tests) runs inside one, so nothing it changes is left behind for whatever runs next. The window's
// rebuild uses one too and keeps the document's state when it ends: the open document's options must stay
// in force for drawing and editing until the next rebuild.

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.OptionHooks.h"
#include "Vek4.Basic.ProgramWideValues.h"

#include <array>
#include <memory>
#include <optional>

class TVek4DVGroupTableOwner;

class TVek4DocumentScope {
public:
    enum TStart : uint8_t {
        dssAsTheyAre, // the state starts as the scope finds it
        dssDefaults   // document options, references and application options start from their defaults
    };

    // Saves the state; AMeasure, when given, is the current measuring surface for the scope's lifetime
    // (prepared for score drawing at page scale 1 first when bSetupForScore).
    explicit TVek4DocumentScope(TKtGraphics *AMeasure = nullptr, TStart AStart = dssAsTheyAre,
                                bool bSetupForScore = false);
    ~TVek4DocumentScope();
    TVek4DocumentScope(const TVek4DocumentScope &) = delete;
    TVek4DocumentScope &operator=(const TVek4DocumentScope &) = delete;

    // A rhythm-pattern table of the scope's own answers until the scope ends (a page model built inside
    // still puts its own table above it while it lives).
    void OwnRhythmPatternTable(bool bOldToggleOrder);
    // When the scope ends, only the measuring surface and the scope's own table go; the document state
    // stays as the scope leaves it.
    void KeepDocumentState() { FKeep = true; }

private:
    void Restore();

    TrecVek4DocOptions FDocOptions;
    TrecVek4References FReferences;
    TrecVek4ApplicationOptions FApplicationOptions;
    std::array<TVek4BoolOptionHook, 3> FHooks;
    std::optional<TrecVek4FontInfos> FFontInfos;
    std::optional<TVek4DestGraphicsScope> FSurface;
    std::unique_ptr<TVek4DVGroupTableOwner> FRhythmPatternTable;
    bool FKeep = false;
};
