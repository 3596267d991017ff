#pragma once
// The records of the temporary-voice tools: the brackets at both ends of a voice, and where the voice
// being edited in place lies on the screen (the in-place tool window is placed beside it).

#include <QRect>

struct TrecVek5FormInfo_SetupAccompMarkerForAttachBranch {
    bool bWithLeft = false;
    bool bLeftIsHide = false;
    bool bWithRight = false;
    bool bRightIsHide = false;

    void SetToDefault() { *this = TrecVek5FormInfo_SetupAccompMarkerForAttachBranch(); }
};

struct TrecVek4FormInfo_WithinSymbolEdit_AttachBranch {
    QRect VoiceRect_Screen; // screen pixels; empty until the caller knows it
};

inline void WithinSymbolEdit_AttachBranch_InitInfo(TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo) {
    AInfo = TrecVek4FormInfo_WithinSymbolEdit_AttachBranch();
}
