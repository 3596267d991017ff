#pragma once
// What the outline tables of the symbols' shape scopes share: entries marked when asked for (bUsed), so
// that a table kept from one build to the next holds only what the last build used.

#include <unordered_map>

// Drops the entries not asked for since the last call; the rest count as not asked for again.
template <class TMap> void ShapeTable_DropUnused(TMap &AMap) {
    std::erase_if(AMap, [](const auto &E) { return !E.second.bUsed; });
    for (auto &E : AMap)
        E.second.bUsed = false;
}
