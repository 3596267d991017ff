/*
 * Turns record text into what a control shows and back; the two switches mirror each other, so a
 * transform added to one needs its inverse in the other.
 */
#include "Vek4.HMI.Binding.h"

QString HMI_TextToControl(const QString &ARecordText, TVek4HMITextTransform ATransform) {
    switch (ATransform) {
    case httEscape:
        return ABC_UnescapeText(ARecordText);
    case httSlashes:
        return ABC_LeadingIdeoSpacesToSlashes(ARecordText);
    case httNone:
        break;
    }
    return ARecordText;
}

QString HMI_TextFromControl(const QString &AControlText, TVek4HMITextTransform ATransform) {
    switch (ATransform) {
    case httEscape:
        return ABC_EscapeUserText(AControlText);
    case httSlashes:
        return ABC_LeadingSlashesToIdeoSpaces(AControlText);
    case httNone:
        break;
    }
    // Reached for httNone: the text passes unchanged.
    return AControlText;
}
