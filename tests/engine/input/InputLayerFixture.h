/*
 * Runs an input layer without real devices: tests change the scripted hardware, poll, and compare
 * the calls the listener recorded.
 */
#pragma once

#include "engine/input/InputLayer.h"
#include "platform/input/ScriptedInput.h"
#include "tests/engine/input/RecordingListener.h"

#include <gtest/gtest.h>

#include <memory>

// Makes input systems on the scripted hardware.
inline CInputLayer::SystemFactory ScriptedSystemFactory(std::shared_ptr<platform::ScriptedInputHardware> hw)
{
    // The lambda holds its own share of the hardware, so systems made later still reach the state
    // the test scripts.
    return [hw](platform::IWindow*) -> std::unique_ptr<platform::IInputSystem>
    { return std::make_unique<platform::ScriptedInputSystem>(hw); };
}

// An input layer on scripted hardware with a recording listener.
class InputLayerFixture : public ::testing::Test
{
protected:
    using Calls = std::vector<std::string>;

    // The factory must be in place before Init, which makes the input system.
    InputLayerFixture() { m_layer->SetSystemFactory(ScriptedSystemFactory(m_hw)); }

    void Init(bool keyboard = true, bool mouse = true, bool joystick = true)
    {
        m_layer->Init(&m_listener, nullptr, false, keyboard, mouse, joystick);
    }

    Calls Poll()
    {
        m_layer->Update();
        return m_listener.Take();
    }

    std::shared_ptr<platform::ScriptedInputHardware> m_hw =
        std::make_shared<platform::ScriptedInputHardware>();
    RecordingListener m_listener;
    // Declared last and so destroyed first, while the listener it points to still exists.
    std::unique_ptr<CInputLayer> m_layer = std::make_unique<CInputLayer>();
};
