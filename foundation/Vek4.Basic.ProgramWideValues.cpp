/*
 * Turns a set of bits into text by collecting the name at each set bit: 5 gives "options
 * app-options".
 */
#include "Vek4.Basic.ProgramWideValues.h"

#include <QStringList>

#include <iterator>

QString ProgramWideValues_ToText(TVek4ProgramWideValues AValues) {
    // Indexed by bit number, so the order must follow TVek4ProgramWideValue.
    static const char *const Names[] = {"options", "references", "app-options", "hooks",
                                        "fonts",   "surface",    "rhythm-table"};
    QStringList Parts;
    for (uint8_t v = 0; v < std::size(Names); ++v)
        if (AValues & (1u << v)) Parts << QLatin1String(Names[v]);
    return Parts.isEmpty() ? QStringLiteral("-") : Parts.join(QLatin1Char(' '));
}
