#pragma once

#include "frontend/menu/MenuInput.h"

// The menu framework as the application object's menu input: every notification goes
// to the one active menu, and ResetInput is the framework's. Joystick input goes
// nowhere. Holds no state of its own.
class CMenuForwarder final : public CMenuInput
{
public:
    void ResetInput() override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int dx, int dy) override;
    void OnMouseButtonDown(int button) override;
    void OnMouseButtonUp(int button) override;
};
