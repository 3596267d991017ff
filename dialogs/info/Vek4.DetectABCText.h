#pragma once
// The auto-correction of title texts and text symbols: keys, meters, key names, tempo marks and notes
// written by hand or in Chinese words ("D调", "高音降3", "每分钟120拍", "1=C 2/4") rewritten into the brace
// groups the title-block layout and the texts understand ("{1=D}", "{b3g}", "{J=120}", "{1=C,2/4}"); all
// other text is copied unchanged. A pure text function, without Qt, so that it can be tested and reused
// anywhere.
//
// Two things are deliberately left alone: a capital A to G that is part of a Latin word ("Andante"), and a
// brace group that holds anything but keys, meters, key names, tempo marks, notes and separators (a
// scattered or right-aligned text keeps its braces). A corrected text corrected again is unchanged.

#include <string>
#include <string_view>

std::u16string DetectABCText(std::u16string_view AText);
