#pragma once
// The score of the attachment tests and a finder of its items.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QString>

// Basic symbols: 0 "1", 1 "2", 2 "|", 3 "3", 4 "4", 5 "|", 6 "5", 7 "$". Item "a" hangs on the second
// note, "b" on the first note of measure 2 (index 3).
inline const char *const AttachTexts_Voice = ".Voice\r1 2 | 3 4 | 5 $\r";
inline QString AttachTexts_Item(const char *AAnchor, const char *AText) {
    return QStringLiteral("Text%1(0.00,-2.50) = Default, %2, {}, [U], $FF0000FF, False, False\r")
        .arg(QLatin1String(AAnchor), QLatin1String(AText));
}
inline QString AttachTexts_Score() {
    return QLatin1String(AttachTexts_Voice) + QStringLiteral(".Attachments\r") +
           AttachTexts_Item("@1,2", "a") + AttachTexts_Item("@2,1", "b");
}
// The first attach symbol built from an ".Attachments" line holding the text; -1.
inline int32_t AttachTexts_AttachOf(const TVek4SimpleBuffer &M, const QString &AText) {
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(a);
        if (P && P->Text.Text_ABC == AText) return a;
    }
    return -1;
}
