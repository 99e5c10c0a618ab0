#pragma once

#include "engine/app/AppScreen.h"

// The menu framework as the application object sees it: input forwarded to the one
// active menu, and the menus' input memory (pressed buttons, last key) reset at every
// state change.
class CMenuInput : public CAppInputReceiver
{
public:
    virtual void ResetInput() {}
};
