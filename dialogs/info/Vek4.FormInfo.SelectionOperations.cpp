/*
 * Resets both records by assigning a fresh one, so their member initialisers are the defaults.
 */
#include "Vek4.FormInfo.SelectionOperations.h"

void StaffToJPInfo_SetToDefault(TrecVek5FormInfo_StaffToJP &AInfo) {
    AInfo = TrecVek5FormInfo_StaffToJP();
}

void InputDrumCharInfo_SetToDefault(TrecVek5FormInfo_InputDrumChar &AInfo) {
    AInfo = TrecVek5FormInfo_InputDrumChar();
}
