#pragma once
// vekabc-dump --timing FILE: the median time of every build and layout step over 20 rebuilds of the
// file's text, each as the editor runs it (the text parsed, the model built), the time to free the old
// model beside them, and the median of the whole rebuild (parse and build, without the freeing, which the
// editor leaves until the new page is drawn) on the last line: "rebuild median: X ms".

#include <QString>
#include <QTextStream>

// Prints the table for the document's text to AOut; the music font and a measuring surface must exist.
void VekabcDump_PrintTiming(const QString &AText, QTextStream &AOut);
