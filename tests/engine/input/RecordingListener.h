/*
 * Turns each input callback into a string and appends it to one list, so a test can compare the
 * kind, values and order of the notifications in a single step. Taking the list empties it, so
 * each check sees only what came since the one before.
 */
#pragma once

#include "engine/input/InputListener.h"

#include <string>
#include <vector>

// Writes down every notification as a short word ("down 30", "move 3 -2") in order.
class RecordingListener final : public IInputListener
{
public:
    void OnKeyDown(int key) override { Add("down " + std::to_string(key)); }
    void OnKeyUp(int key) override { Add("up " + std::to_string(key)); }
    void OnMouseMove(int dx, int dy) override
    {
        Add("move " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void OnMouseButtonUp(int b) override { Add("mup " + std::to_string(b)); }
    void OnMouseButtonDown(int b) override { Add("mdown " + std::to_string(b)); }
    void OnJoystickMove(int x, int y) override { Add("joy " + std::to_string(x) + " " + std::to_string(y)); }
    void OnJoystickButtonUp(int b) override { Add("jup " + std::to_string(b)); }
    void OnJoystickButtonDown(int b) override { Add("jdown " + std::to_string(b)); }

    // The notifications since the previous call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // The swap leaves m_calls empty for certain, where a move would leave its contents
        // unspecified.
        taken.swap(m_calls);
        return taken;
    }

private:
    void Add(std::string call) { m_calls.push_back(std::move(call)); }

    std::vector<std::string> m_calls;
};
