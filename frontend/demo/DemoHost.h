#pragma once

#include <cstdint>

// What the attract mode asks of the application above it: the settings it replays by
// and the way back to the main menu. The front end's application object implements it.
// Main thread only.
class IDemoHost
{
public:
    // The eight key bindings, in this order: Left, Right, Forward, Backward, Fire, Drop
    // Item, Drop Hatch, Next Item (keyboard scan codes).
    static constexpr int32_t kBindingCount = 8;
    virtual int32_t GetKeyBinding(int32_t index) const = 0;
    // The settings' background switch: the background picture covers the screen, so the
    // frame is not cleared first.
    virtual bool IsBackgroundShown() const = 0;
    // The replay is over (it faded out after a key or a button, or a later block of its
    // file could not be read) and has released what it loaded: the main menu again.
    virtual void OnDemoEnded() = 0;

protected:
    ~IDemoHost() = default;
};
