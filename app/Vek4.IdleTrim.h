#pragma once
// Memory kept for the next rebuild (the arena's spare blocks, the heap's free top) is given back to the
// system once edits have paused for a while: while the user types, each rebuild reuses it without faulting
// pages in; at rest, the program holds only what its document needs.

class QObject;

// How long edits must pause before the memory goes back.
inline constexpr int kIdleTrimDelayMs = 3000;

// (Re)starts the wait; called after every rebuild. The timer lives as a child of AOwner.
void IdleTrim_AfterRebuild(QObject *AOwner);
