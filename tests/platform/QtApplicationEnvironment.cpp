/*
 * Gives the platform tests their Qt application environment under the name test_platform.
 */
#include "common/QtApplicationEnvironment.h"

VEKARN_QT_APPLICATION_ENVIRONMENT("test_platform")
