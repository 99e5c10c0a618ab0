#pragma once

// What the application object asks of an object that receives input: the eight
// notifications of the engine, empty unless overridden.
class CAppInputReceiver
{
public:
    virtual ~CAppInputReceiver() = default;
    virtual void OnKeyDown(int key) { (void)key; }
    virtual void OnKeyUp(int key) { (void)key; }
    virtual void OnMouseMove(int dx, int dy) { (void)dx, (void)dy; }
    virtual void OnMouseButtonDown(int button) { (void)button; }
    virtual void OnMouseButtonUp(int button) { (void)button; }
    virtual void OnJoystickMove(int x, int y) { (void)x, (void)y; }
    virtual void OnJoystickButtonDown(int button) { (void)button; }
    virtual void OnJoystickButtonUp(int button) { (void)button; }
};

// An object that owns an application state (a screen, the game manager, the demo
// player): its per-frame update and draw, and the actions run when the state is
// entered and left.
class CAppScreen : public CAppInputReceiver
{
public:
    virtual void Update() {}
    virtual void Draw() {}
    virtual void Enter() {}
    virtual void Leave() {}
};

// The menu framework as the application object sees it: input forwarded to the one
// active menu, and the menus' input memory (pressed buttons, last key) reset at every
// state change.
class CMenuInput : public CAppInputReceiver
{
public:
    virtual void ResetInput() {}
};
