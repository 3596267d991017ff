/*
 * Turns each verse of the model into a line by taking the syllables from the verse's own buffer
 * and finding their notes in reverse, from the attachments back to syllable positions.
 */
#include "Vek4.Edit.LyricVerseLines.h"

#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <vector>

QStringList Edit_LyricVerseLines(const TVek4SimpleBuffer &AModel) {
    QStringList Lines;
    for (int32_t v = 0; v < AModel.Lyric_GetVerseBufferCount(); ++v) {
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = AModel.Lyric_GetVerseBufferPtrFromVerseBufferIndex(v);
        if (!V) continue;
        const TrecVek4LyricVersePrefix_VertInfo &Vert = V->VersePrefix.Value.VertInfo;
        // The stored verse number counts from zero, and the suffix is a count, not a last verse:
        // VerseNumber 0 with VerseCount 2 gives "W1-2".
        QString Line = QStringLiteral("verse %1 W%2").arg(v).arg(Vert.VerseNumber + 1);
        if (Vert.VerseCount > 1) Line += QStringLiteral("-%1").arg(Vert.VerseCount);
        Line += QStringLiteral(" start %1:").arg(AModel.Lyric_GetBasicIndexOfVerseStart(v));
        std::vector<int32_t> Notes(V->LyricsArray.size(), -1);
        const TKtRange A = AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
        for (int32_t a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a) {
            const int32_t Pos = AModel.Lyric_GetVerseBufferPosFromAttachIndex(a);
            // Positions outside the syllable array are dropped; if two attachments share a
            // position, the later one stays.
            if (Pos >= 0 && Pos < int32_t(Notes.size())) Notes[size_t(Pos)] = AModel.Attach_GetBasicIndex(a);
        }
        for (size_t k = 0; k < Notes.size(); ++k)
            Line += QStringLiteral(" %1@%2").arg(V->LyricsArray[k].Text.Data.ToABCText(false)).arg(Notes[k]);
        Lines << Line;
    }
    return Lines;
}
