#pragma once

// What the game's application object asks of an object it routes input to: the eight
// notifications of the engine, empty unless overridden. Here, below the game and the
// front end, so that any of their state owners (a screen, the game manager, the demo
// player) can be one.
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
