#pragma once

#include <cstdint>

// What the game manager asks of the application above it: the settings it plays by
// and the state changes at the end of a level or a game. The front end's application
// object implements it. Main thread only.
class IGameManagerHost
{
public:
    // The eight key bindings, in this order: Left, Right, Forward, Backward, Fire, Drop
    // Item, Drop Hatch, Next Item (keyboard scan codes).
    static constexpr int32_t kBindingCount = 8;

    virtual int32_t GetKeyBinding(int32_t index) const = 0;
    // The settings' background switch: the background picture covers the screen, so the
    // play frame is not cleared first.
    virtual bool IsBackgroundShown() const = 0;
    // The settings' gamma level (0-255), applied again after a level.
    virtual uint32_t GetGammaLevel() const = 0;
    // A level was won and its state stored: the end of the game after the last level
    // (its bonus already added), otherwise the level's statistics. Runs before the
    // level is cleared, so the statistics read it as it ended.
    virtual void OnLevelWon(bool lastLevel) = 0;
    // The game is over (no lives left, or aborted) with its final total, bonus included,
    // and the level already ended: the main menu, or the name entry of the best scores
    // when the total enters them.
    virtual void OnGameFinished(int32_t finalTotal) = 0;
    // Whether the level of that index can be played: a won level before one that cannot
    // is the game's last. Every level of the table, unless the host knows better.
    virtual bool HasLevel(int32_t index) const
    {
        (void)index;
        return true;
    }

protected:
    ~IGameManagerHost() = default;
};
