#pragma once
// A readable account of a parsed score text: the type of every line and the records of every section.
// It is how a parsed document is looked at before pages are drawn (tools/vekabc-dump prints it).

#include "Vek4.ABC.Buffer.h"

#include <QString>

// The enumerator's name, e.g. "altSectionVoice_Start".
QString ABC_LineTypeName(TVek4ABCLineType AType);
QString ABC_Buffer_Dump(const TVek4ABCBuffer &Buffer);
