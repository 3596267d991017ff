/*
 * Looks up the names of a General MIDI program in one constant table whose index is the 0-based
 * program number. An entry holds both names in one string, and the two public functions cut it at
 * the gap between them: one keeps the part before, the other the part after. Both check the range
 * first and then fetch the entry through TableEntry. The cuts rely on the form of the entries: a
 * display name contains no space, and exactly two spaces follow it. There is no changing state, so
 * calls may come in any order.
 */
#include "Vek4.Basic.GMInstrument.h"

namespace {

// Each entry is the display name, two spaces and the General MIDI Level 1 name.
constexpr const char16_t *GMInstrumentTable[GMInstrument_Count] = {
    u"钢琴  Acoustic Grand Piano",               // 0
    u"亮音钢琴  Bright Acoustic Piano",          // 1
    u"电钢琴  Electric Grand Piano",             // 2
    u"酒吧钢琴  Honky-tonk Piano",               // 3
    u"电钢琴1  Electric Piano 1",                // 4
    u"电钢琴2  Electric Piano 2",                // 5
    u"拨弦古钢琴  Harpsichord",                  // 6
    u"击弦古钢琴  Clavi",                        // 7
    u"钢片琴  Celesta",                          // 8
    u"铝板琴  Glockenspiel",                     // 9
    u"八音盒  Music Box",                        // 10
    u"铝板颤音琴  Vibraphone",                   // 11
    u"立奏木琴  Marimba",                        // 12
    u"木琴  Xylophone",                          // 13
    u"管钟琴  Tubular Bells",                    // 14
    u"扬琴  Dulcimer",                           // 15
    u"拉杆风琴  Drawbar Organ",                  // 16
    u"敲击风琴  Percussive Organ",               // 17
    u"摇滚风琴  Rock Organ",                     // 18
    u"教堂风琴  Church Organ",                   // 19
    u"簧风琴  Reed Organ",                       // 20
    u"手风琴  Accordion",                        // 21
    u"口琴  Harmonica",                          // 22
    u"探戈手风琴  Tango Accordion",              // 23
    u"吉他(尼龙弦)  Acoustic Guitar (nylon)",    // 24
    u"吉他(钢弦)  Acoustic Guitar (steel)",      // 25
    u"电吉他(爵士)  Electric Guitar (jazz)",     // 26
    u"电吉他(纯净)  Electric Guitar (clean)",    // 27
    u"电吉他(弱音)  Electric Guitar (muted)",    // 28
    u"过激吉他  Overdriven Guitar",              // 29
    u"失真吉他  Distortion Guitar",              // 30
    u"吉他合音  Guitar harmonics",               // 31
    u"贝司  Acoustic Bass",                      // 32
    u"电贝司(手弹)  Electric Bass (finger)",     // 33
    u"电贝司(拨片)  Electric Bass (pick)",       // 34
    u"无品贝司  Fretless Bass",                  // 35
    u"击弦贝司1  Slap Bass 1",                   // 36
    u"击弦贝司2  Slap Bass 2",                   // 37
    u"合成贝司1  Synth Bass 1",                  // 38
    u"合成贝司2  Synth Bass 2",                  // 39
    u"小提琴  Violin",                           // 40
    u"中提琴  Viola",                            // 41
    u"大提琴  Cello",                            // 42
    u"低音提琴  Contrabass",                     // 43
    u"颤弓弦乐  Tremolo Strings",                // 44
    u"弹拨弦乐  Pizzicato Strings",              // 45
    u"竖琴  Orchestral Harp",                    // 46
    u"定音鼓  Timpani",                          // 47
    u"弦乐合奏1  String Ensemble 1",             // 48
    u"弦乐合奏2  String Ensemble 2",             // 49
    u"合成弦乐1  SynthStrings 1",                // 50
    u"合成弦乐2  SynthStrings 2",                // 51
    u"合唱(啊)  Choir Aahs",                     // 52
    u"语音(喔)  Voice Oohs",                     // 53
    u"合成人声  Synth Voice",                    // 54
    u"交响乐强奏  Orchestra Hit",                // 55
    u"小号  Trumpet",                            // 56
    u"长号  Trombone",                           // 57
    u"大号  Tuba",                               // 58
    u"弱音小号  Muted Trumpet",                  // 59
    u"圆号  French Horn",                        // 60
    u"铜管乐  Brass Section",                    // 61
    u"合成铜管乐1  SynthBrass 1",                // 62
    u"合成铜管乐2  SynthBrass 2",                // 63
    u"高音萨克斯  Soprano Sax",                  // 64
    u"中音萨克斯  Alto Sax",                     // 65
    u"次中音萨克斯  Tenor Sax",                  // 66
    u"低音萨克斯  Baritone Sax",                 // 67
    u"双簧管  Oboe",                             // 68
    u"英国号  English Horn",                     // 69
    u"大管(巴松)  Bassoon",                      // 70
    u"单簧管  Clarinet",                         // 71
    u"短笛  Piccolo",                            // 72
    u"长笛  Flute",                              // 73
    u"直笛  Recorder",                           // 74
    u"排箫  Pan Flute",                          // 75
    u"吹瓶声  Blown Bottle",                     // 76
    u"萨古哈奇笛  Shakuhachi",                   // 77
    u"口哨  Whistle",                            // 78
    u"奥卡利那笛  Ocarina",                      // 79
    u"前导乐1(方波)  Lead 1 (square)",           // 80
    u"前导乐2(锯齿波)  Lead 2 (sawtooth)",       // 81
    u"前导乐3(汽笛)  Lead 3 (calliope)",         // 82
    u"前导乐4(chiff)  Lead 4 (chiff)",           // 83
    u"前导乐5(charang)  Lead 5 (charang)",       // 84
    u"前导乐6(人声)  Lead 6 (voice)",            // 85
    u"前导乐7(五度合音)  Lead 7 (fifths)",       // 86
    u"前导乐8(低音+引导)  Lead 8 (bass + lead)", // 87
    u"音色垫1(新时代)  Pad 1 (new age)",         // 88
    u"音色垫2(温暖音)  Pad 2 (warm)",            // 89
    u"音色垫3(合音)  Pad 3 (polysynth)",         // 90
    u"音色垫4(合唱)  Pad 4 (choir)",             // 91
    u"音色垫5(弹弓)  Pad 5 (bowed)",             // 92
    u"音色垫6(金属)  Pad 6 (metallic)",          // 93
    u"音色垫7(光辉)  Pad 7 (halo)",              // 94
    u"音色垫8(刮风)  Pad 8 (sweep)",             // 95
    u"效果1(雨声)  FX 1 (rain)",                 // 96
    u"效果2(音轨)  FX 2 (soundtrack)",           // 97
    u"效果3(水晶)  FX 3 (crystal)",              // 98
    u"效果4(大气)  FX 4 (atmosphere)",           // 99
    u"效果5(明亮)  FX 5 (brightness)",           // 100
    u"效果6(鬼怪)  FX 6 (goblins)",              // 101
    u"效果7(回音)  FX 7 (echoes)",               // 102
    u"效果8(科幻)  FX 8 (sci-fi)",               // 103
    u"西他琴  Sitar",                            // 104
    u"班卓琴  Banjo",                            // 105
    u"日本三弦  Shamisen",                       // 106
    u"科多琴  Koto",                             // 107
    u"卡林巴琴  Kalimba",                        // 108
    u"苏格兰风笛  Bag pipe",                     // 109
    u"古提琴  Fiddle",                           // 110
    u"山奈琴  Shanai",                           // 111
    u"叮当铃  Tinkle Bell",                      // 112
    u"摇摆舞铃  Agogo",                          // 113
    u"钢鼓  Steel Drums",                        // 114
    u"响木(梆盒)  Woodblock",                    // 115
    u"太科鼓  Taiko Drum",                       // 116
    u"旋律鼓  Melodic Tom",                      // 117
    u"合成鼓  Synth Drum",                       // 118
    u"钹  Reverse Cymbal",                       // 119
    u"吉他擦弦  Guitar Fret Noise",              // 120
    u"呼吸  Breath Noise",                       // 121
    u"海岸  Seashore",                           // 122
    u"鸟鸣  Bird Tweet",                         // 123
    u"电话  Telephone Ring",                     // 124
    u"直升机  Helicopter",                       // 125
    u"鼓掌  Applause",                           // 126
    u"枪声  Gunshot",                            // 127
};

// Does no range check of its own: the caller must have made sure that ProgramNumber is 0..127,
// since any other value would read outside the array.
QString TableEntry(int32_t ProgramNumber) {
    // No length is passed, so the text is read up to its terminating zero. The result is a QString
    // of its own, which the callers can cut freely.
    return QString::fromUtf16(GMInstrumentTable[ProgramNumber]);
}

} // namespace

// Program 24, "吉他(尼龙弦)  Acoustic Guitar (nylon)", gives "吉他(尼龙弦)", or "#25 吉他(尼龙弦)" with the
// number. The argument stays 0-based in both cases; only the text counts from 1.
QString GetGMInstrumentName(int32_t ProgramNumber, bool bWithNumber) {
    // This must come before TableEntry, which indexes the array unchecked. An empty result
    // therefore means a number out of range, as every entry has a display name.
    if (ProgramNumber < 0 || ProgramNumber >= GMInstrument_Count) return QString();
    const QString Entry = TableEntry(ProgramNumber);
    // Cuts at the first single space. For program 0 that is position 2, which leaves the two
    // characters "钢琴". A space inside a display name would cut it short there, so variants are
    // written in brackets without one, as in "前导乐8(低音+引导)". An entry with no space at all would
    // come back whole, because left() takes a negative length as the full string.
    const QString Name = Entry.left(Entry.indexOf(QLatin1Char(' ')));
    if (!bWithNumber) return Name;
    // Program 0 becomes "#1" and program 127 becomes "#128". The number is not padded, so these
    // texts do not sort in program order.
    return QLatin1Char('#') + QString::number(ProgramNumber + 1) + QLatin1Char(' ') + Name;
}

// Takes the same 0-based number as GetGMInstrumentName and never adds a number to the name.
QString GetGMInstrumentName_English(int32_t ProgramNumber) {
    // The same guard as in GetGMInstrumentName, needed here as well because each function reaches
    // the table by itself.
    if (ProgramNumber < 0 || ProgramNumber >= GMInstrument_Count) return QString();
    const QString Entry = TableEntry(ProgramNumber);
    // Searches for the double space, and the 2 steps over it: in entry 0 the gap is at position 2,
    // so the name starts at position 4. Single spaces inside the English name are kept, as in
    // "Lead 8 (bass + lead)". The gap must be present in every entry: without it indexOf gives -1,
    // the start becomes 1, and the result is the entry without its first character. A third space
    // would stay at the front of the name.
    return Entry.mid(Entry.indexOf(QLatin1String("  ")) + 2);
}
