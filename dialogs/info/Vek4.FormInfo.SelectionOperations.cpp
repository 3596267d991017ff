#include "Vek4.FormInfo.SelectionOperations.h"

void StaffToJPInfo_SetToDefault(TrecVek5FormInfo_StaffToJP &AInfo) {
    AInfo = TrecVek5FormInfo_StaffToJP();
}
