#pragma once
// Undo and redo by whole-document snapshots: after every completed edit the main window stores the
// whole score text with the editing state in a ring; undo and redo hand an older or newer snapshot to
// a handler that puts it back into the editor and rebuilds. Nothing is ever undone by an inverse
// operation, so an edit is undoable exactly when a snapshot was stored after it.
// The ring holds one whole text only (the last one handed in or out); each snapshot keeps the places
// where its text differs from its newer neighbour's, both ways, so a long song's thirty snapshots take
// the room of one text and their edits, and a step either way rebuilds a text from its neighbour. An
// edit seldom changes one place only: inserting a note renumbers every attachment behind it, one or two
// digits on each of many lines, so the places are found line by line.

#include "Vek4.Basic.Position.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct TrecVek4UndoRedoItem {
    QString ABCText; // the text of the last rebuild, lines ended by CR
    TrecVek4Selection Selection;
    TrecVek4Highlight Highlight;
    TrecVek4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void Initialize(const QString &AABCText, const TrecVek4Selection &ASelection,
                    const TrecVek4WithinSymbolEditStatusInfo &AWithinSymbolEditStatusInfo,
                    const TrecVek4Highlight &AHighlight) {
        ABCText = AABCText;
        Selection = ASelection;
        WithinSymbolEditStatusInfo = AWithinSymbolEditStatusInfo;
        Highlight = AHighlight;
    }
    friend bool operator==(const TrecVek4UndoRedoItem &, const TrecVek4UndoRedoItem &) = default;
};

class TVek4UndoRedoBuffer;
// Puts a snapshot into effect.
using TVek4UndoRedoEventHandler =
    std::function<void(TVek4UndoRedoBuffer *Sender, const TrecVek4UndoRedoItem *APItem)>;

// A ring of snapshots. The newest one is the current state; undo moves one snapshot back, never past
// the oldest one, and redo moves forward again until the next snapshot is stored, which drops the
// snapshots newer than the current state. Once the ring is full, each new snapshot replaces the oldest.
class TVek4UndoRedoBuffer {
public:
    TVek4UndoRedoBuffer(int32_t AMaxUndo, TVek4UndoRedoEventHandler AUndoRedoEventHandler);
    TVek4UndoRedoBuffer(const TVek4UndoRedoBuffer &) = delete;
    TVek4UndoRedoBuffer &operator=(const TVek4UndoRedoBuffer &) = delete;

    // Empty, its texts given back.
    void Clear();
    // Stores a snapshot as the newest state.
    void PutItem(const TrecVek4UndoRedoItem &AItem);
    // Each hands the snapshot to the handler; nothing happens when there is nowhere to go or no handler.
    void Undo();
    void Redo();

    int32_t Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsFull() const { return Count() >= FMaxUndo; }
    bool CanUndo() const { return FUndoRedoOffset + 1 < Count(); }
    bool CanRedo() const { return FUndoRedoOffset > 0; }
    int32_t MaxUndo() const { return FMaxUndo; }

    // What differs between a snapshot's text and its newer neighbour's: at each place, in text order,
    // OlderLength characters from OlderAt in the older text became NewerLength characters in the newer
    // one; the places' characters follow one another in Older and in Newer.
    struct TTextStep {
        struct TPlace {
            int32_t OlderAt = 0, OlderLength = 0, NewerLength = 0;
        };
        std::vector<TPlace> Places;
        QString Older, Newer;
    };
    // How many characters the snapshots keep of their texts beside the one whole text: what their edits
    // changed, both ways.
    qsizetype KeptCharacters() const;

private:
    struct TSlot {
        TrecVek4UndoRedoItem Item; // its ABCText stays empty
        TTextStep ToNewer;         // unused in the newest snapshot
    };

    int32_t FMaxUndo;
    int32_t FHead = 0;  // the slot the next snapshot is written to
    int32_t FTail = -1; // the slot of the oldest snapshot; -1 while empty
    // How many snapshots the current state lies behind the newest one.
    int32_t FUndoRedoOffset = 0;
    std::vector<TSlot> FBuf;
    TVek4UndoRedoEventHandler FUndoRedoEventHandler;
    // The one whole text the ring holds, and the slot whose text it is (-1 while empty).
    QString FKnownText;
    int32_t FKnownSlot = -1;

    int32_t Wrap(int32_t ASlot) const;
    void MoveHeadBack(int32_t N);
    void IncHead();
    void IncTail();
    // Steps FKnownText to the text of ASlot, one neighbour at a time.
    void MoveKnownTo(int32_t ASlot);
    // The snapshot in ASlot with its whole text.
    TrecVek4UndoRedoItem ItemAt(int32_t ASlot);
};
