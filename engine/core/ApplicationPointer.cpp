// The process-wide application pointer lives with the core, so that code shared with
// the movie player (which has no application object) can test it for null without
// linking the application manager.
#include "engine/core/ApplicationManager.h"

CApplicationManager* g_pApplication = nullptr;
