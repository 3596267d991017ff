#pragma once
// A readable listing of a page model: its three symbol buffers with each symbol's kind, the text it was
// built from and its position (basic symbols with their advance-width coefficient), then the songs,
// accompaniment ranges, lines and pages. For the dump tool and for tests that compare
// models as text.

#include <QString>

class TVek4SimpleBuffer;

QString SimpleBuffer_Dump(const TVek4SimpleBuffer &AModel);
