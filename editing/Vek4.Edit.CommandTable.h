#pragma once
// The command table: the one seam through which keys, menu items, toolbar buttons and window messages
// reach the commands of the main window. Each entry is named after the routine it runs (Id), carries the
// main menu's caption and shortcut when a menu item shows it, and holds two calls over the same fixed
// arguments: Run, the command itself, and CanRun, the command asked whether it could act (calculation
// only). The table always asks CanRun inside a TVek4EditorHostSilentScope, so enabling a menu item never
// shows a box or moves a counter.
//
// An entry whose command does not exist yet is empty: it answers False to both, so a key bound to it
// does nothing and a menu item bound to it is disabled. Each command is filled by one line that says
// how the entry's arguments become the command's.

#include "Vek4.Basic.Common.h"
#include "Vek4.Edit.Host.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The fixed arguments of a key-map row, a menu item or a button: what the command is called with.
struct TVek4CommandArgs {
    std::array<int32_t, 4> I{};
    std::array<bool, 2> B{};

    friend bool operator==(const TVek4CommandArgs &A, const TVek4CommandArgs &B) {
        return A.I == B.I && A.B == B.B;
    }
    // "(1,2,0,0,F,T)": for tests and traces.
    QString ToText() const;
};

constexpr TVek4CommandArgs CommandArgs_I(int32_t A0, int32_t A1 = 0, int32_t A2 = 0, int32_t A3 = 0) {
    TVek4CommandArgs R;
    R.I = {A0, A1, A2, A3};
    return R;
}
constexpr TVek4CommandArgs CommandArgs_B(bool B0, bool B1 = false) {
    TVek4CommandArgs R;
    R.B = {B0, B1};
    return R;
}

// A pitch as arguments: I[0] the digit (0 a rest, 1..7, 8 a drum), I[1] the octave, I[2] the accidental
// (-1 flat, 1 sharp, 2 natural, 0 none) or for a drum its character, B[0] the drum's core-font flag, and
// I[3] a duration. Any other digit stands for no pitch (an invalid one).
TVek4CommandArgs CommandArgs_FromPitch(const TrecVek4Pitch &APitch, TVek4Duration ADuration = sdNone);
TrecVek4Pitch CommandArgs_ToPitch(const TVek4CommandArgs &AArgs);

// A main-menu key: the virtual-key code in the low byte, 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt; 0 none.
using TVek4ShortCut = uint16_t;
constexpr TVek4ShortCut ShortCut_Shift = 0x2000;
constexpr TVek4ShortCut ShortCut_Ctrl = 0x4000;
constexpr TVek4ShortCut ShortCut_Alt = 0x8000;

using TVek4CommandCall = std::function<bool(const TVek4CommandArgs &AArgs)>;
// A command of the editing layer's form: its Boolean answer, and with bOnlyCalc only whether it could act.
using TVek4CommandCallOrCalc = std::function<bool(const TVek4CommandArgs &AArgs, bool bOnlyCalc)>;

struct TVek4Command {
    QString Id;
    // The main menu's caption; empty for a command that only keys and buttons reach.
    QString Caption;
    TVek4ShortCut Shortcut = 0;
    TVek4CommandCall Run;
    TVek4CommandCall CanRun;

    bool IsEmpty() const { return !Run; }
};

class TVek4CommandTable {
public:
    explicit TVek4CommandTable(TVek4EditorHost &AHost) : FHost(AHost) {}
    TVek4CommandTable(const TVek4CommandTable &) = delete;
    TVek4CommandTable &operator=(const TVek4CommandTable &) = delete;

    // An empty entry for AId unless there is one.
    TVek4Command &Declare(const QString &AId);
    // Fills the entry (made when missing) with its command.
    void Fill(const QString &AId, TVek4CommandCall ARun, TVek4CommandCall ACanRun);
    void Fill(const QString &AId, const TVek4CommandCallOrCalc &ACommand);
    // Empties the entry again.
    void Clear(const QString &AId);

    // The command's answer; False for an empty or unknown entry.
    bool Run(const QString &AId, const TVek4CommandArgs &AArgs = {});
    // Whether the command could act, asked silently; False for an empty or unknown entry.
    bool CanRun(const QString &AId, const TVek4CommandArgs &AArgs = {});
    bool IsFilled(const QString &AId) const;

    TVek4Command *Find(const QString &AId);
    const TVek4Command *Find(const QString &AId) const;
    // Every entry in the order it was first declared or filled.
    const std::vector<TVek4Command> &Entries() const { return FEntries; }
    QStringList Ids() const;
    TVek4EditorHost &Host() const { return FHost; }

private:
    TVek4EditorHost &FHost;
    std::vector<TVek4Command> FEntries;
    QHash<QString, size_t> FIndex;
};
