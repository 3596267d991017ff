#pragma once
// A readable listing of a page model: its three symbol buffers with each symbol's kind and the text it
// was built from, then the songs and accompaniment ranges. For the dump tool and for tests that compare
// models as text.

#include <QString>

class TVek4SimpleBuffer;

QString SimpleBuffer_Dump(const TVek4SimpleBuffer &AModel);
