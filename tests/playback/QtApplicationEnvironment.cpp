#include "common/QtApplicationEnvironment.h"

// The repeat tests build page models, whose fonts need a GUI application.
VEKARN_GUI_APPLICATION_ENVIRONMENT("test_playback")
