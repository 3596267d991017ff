#pragma once
// The fixture of the lyric command tests: entries run by name, syllables by verse and position, a
// highlighted syllable in extend mode, and the check that a command left the text and the history alone.

#include "EditCommandsTest.h"
#include "LyricWordsText.h"

class LyricCommandsTest : public EditCommandsTest {
protected:
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return Table->Run(QLatin1String(AId), AArgs);
    }
    int32_t Lyric(int32_t AVerse, int32_t APos) {
        return Host->Model().Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex + APos;
    }
    void HighlightLyric(int32_t AVerse, int32_t APos) {
        Host->EditMode = emExtend;
        TrecVek4Highlight H;
        H.InitializeToAttach(Lyric(AVerse, APos));
        Host->PutHighlight(H);
    }
    void ExpectUnchanged(const QString &AText) {
        EXPECT_EQ(Host->Text(), AText);
        EXPECT_EQ(Host->UndoCount(), 0);
    }
};
