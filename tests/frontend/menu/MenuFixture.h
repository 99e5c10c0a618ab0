#pragma once

#include "engine/app/ApplicationManager.h"
#include "engine/app/GameWindow.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/AudioLibrary.h"
#include "engine/sound/SoundLayer.h"
#include "frontend/menu/Menu.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An application object set up on a scripted window with the recording device, the
// generated art pack and sound-effects pack open: what the menus load and draw from.
// The menu framework's state is cleared before and after each test.
class MenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
        app = std::make_unique<CApplicationManager>(nullptr, true);
        app->SetPlatformWindowFactory(
            [this]
            {
                auto made = std::make_unique<platform::ScriptedWindow>();
                window = made.get();
                return made;
            });
        app->Setup(800, 600, 32, "menus", false);
        ASSERT_NE(g_pGraphicsLayer, nullptr);
        ASSERT_TRUE(app->m_artPack.Open(TARNIX_RUN_DIR "/Data/2DArtd.mvt", "rb"));
        ASSERT_TRUE(sounds.Open(TARNIX_RUN_DIR "/Data/Z-KorvathSFXd.mvk"));
        if (app->m_pSound != nullptr)
            app->m_pSound->m_pAudioLibrary = &sounds;
        ClearFramework();
    }

    void TearDown() override
    {
        ClearFramework();
        app.reset();
        platform::SetRenderSystemFactory({});
    }

    static void ClearFramework()
    {
        if (g_pInputLayer != nullptr)
            g_pInputLayer->m_keyboard.ClearState();
        CMenu::ResetFramework();
    }

    // One pass of drawing as a screen does it, frameMs long.
    void Frame(double frameMs)
    {
        FrameClock().SetFrameTimeMs(frameMs);
        CMenu::UpdateSwitch();
        if (g_pGraphicsLayer->BeginScene())
        {
            if (CMenu::GetActiveMenu() != nullptr)
                CMenu::GetActiveMenu()->Draw();
            g_pGraphicsLayer->EndScene();
        }
    }

    void HoldKey(int key, bool down)
    {
        g_pInputLayer->m_keyboard.m_keyState[static_cast<size_t>(key)] = down ? 0x80 : 0;
    }

    std::shared_ptr<platform::RenderRecording> recording = std::make_shared<platform::RenderRecording>();
    std::unique_ptr<CApplicationManager> app;
    platform::ScriptedWindow* window = nullptr;
    CAudioLibrary sounds{true};
};

// A menu of buttons that writes down what happens to it: items chosen, sounds, enter,
// leave and child notifications, as text in a shared log.
class LoggingMenu : public CMenu
{
public:
    LoggingMenu(std::string name, std::vector<std::string>& log, int32_t items = 3)
        : m_name(std::move(name)), m_log(log), m_items(items)
    {
    }

    const char* const* GetSpriteNames() override { return kNames; }
    const char* const* GetHighlightSpriteNames() override { return kHighlightNames; }
    int32_t GetItemCount() override { return m_items; }
    void GetItemSize(int32_t& width, int32_t& height) override
    {
        width = 158;
        height = 27;
    }
    // Items in a column at x 100 from y 100, 13 pixels apart.
    void Load() override
    {
        CMenu::Load();
        for (int32_t i = 0; i < m_itemCount; ++i)
        {
            m_pItems[static_cast<size_t>(i)].m_x = 100;
            m_pItems[static_cast<size_t>(i)].m_y = 100 + 40 * i;
        }
    }
    void OnItemSelected(int32_t index) override { Write("selected " + std::to_string(index)); }
    void OnEnter() override { Write("enter"); }
    void OnLeave() override { Write("leave"); }
    void OnChildClosed(CMenu* child) override
    {
        Write("child closed");
        (void)child;
        if (handleChildClose)
            KeepChildFromReturning();
    }

    bool handleChildClose = false;

protected:
    void PlaySound(CMVNAudioBuffer& sound) override
    {
        Write(&sound == &m_selectionSound ? "selection sound" : "activation sound");
        CMenu::PlaySound(sound);
    }
    void Write(const std::string& what) { m_log.push_back(m_name + ": " + what); }

private:
    static constexpr const char* kNames[4] = {"GenericButton", "GenericButton", "GenericButton",
                                              "GenericButton"};
    static constexpr const char* kHighlightNames[4] = {"GenericButton_h", "GenericButton_h",
                                                       "GenericButton_h", "GenericButton_h"};
    std::string m_name;
    std::vector<std::string>& m_log;
    int32_t m_items;
};
