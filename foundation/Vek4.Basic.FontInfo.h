#pragma once
// Font roles of a document and the font information records.

#include <cstdint>

// The 28 font roles; the ordinal is stored in documents by name and used as an index.
enum TVek4FontUsage : uint8_t {
    fuCore, fuDefault, fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuWordsByAndMusicBy, fuKeyAndMeters,
    fuExpression, fuLyric, fuLyricPrefix, fuLyricVerseIndex, fuLyricExtra1, fuLyricExtra2, fuDrumPitch,
    fuAuxInfo, fuText, fuFangZiText, fuAttachText1, fuAttachText2, fuAttachText3, fuAttachText4, fuPartName,
    fuMemo1, fuMemo2, fuMemo3, fuMemo4, fuWaterMark
};
constexpr int FontUsage_Count = 28;

// The four digit designs of the music font.
enum TVek4DigitFace : uint8_t { dfFace0, dfFace1, dfFace2, dfFace3 };
