#include "engine/app/ApplicationManager.h"

#include "engine/app/GameWindow.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/SoundLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CApplicationManager* g_pApplication = nullptr;

namespace
{
void ReleaseApplication()
{
    if (g_pApplication != nullptr)
        g_pApplication->Release();
}

// The sound layer's fatal OpenAL check minimises the game window first.
void MinimizeGameWindow()
{
    if (g_pApplication != nullptr && g_pApplication->m_pWindow != nullptr)
        if (platform::IWindow* native = g_pApplication->m_pWindow->GetPlatformWindow())
            native->Minimize();
}
} // namespace

CApplicationManager::CApplicationManager(ModuleInstance instance, bool frameSharing)
    : m_instance(instance), m_frameSharing(frameSharing), m_artPack(frameSharing),
      m_pClock(&platform::SystemClock())
{
    g_pApplication = this;
    SetFatalReleaseHook(&ReleaseApplication);
    SetCurrentArtPack(&m_artPack);
    FrameClock().SetClock(m_pClock);
    FrameClock().SetFrameTimeMs(m_frameTime);
}

CApplicationManager::~CApplicationManager()
{
    // In the base destructor the call reaches the base's empty OnRelease: the game's
    // destructor has run its own release already.
    Release();
    if (g_pApplication == this)
    {
        g_pApplication = nullptr;
        SetFatalReleaseHook(nullptr);
    }
    if (CurrentArtPack() == &m_artPack)
        SetCurrentArtPack(nullptr);
    FrameClock().SetClock(nullptr);
}

void CApplicationManager::SetClock(platform::IClock* clock)
{
    m_pClock = clock != nullptr ? clock : &platform::SystemClock();
    FrameClock().SetClock(m_pClock);
}

void CApplicationManager::SetPlatformWindowFactory(
    std::function<std::unique_ptr<platform::IWindow>()> factory)
{
    m_windowFactory = std::move(factory);
}

void CApplicationManager::InitializeFullScreen()
{
    GAME_FATAL("ApplicationManager", 65, "Calling an obsolete Function: (InitializeFullScreen)");
}

void CApplicationManager::Initialize(int width, int height, const char* title, int bitsPerPixel,
                                     bool depthBuffer)
{
    // The colour depth is the game's to set on the graphics layer from its settings.
    (void)bitsPerPixel;

    // The window first: the graphics and input layers are made on it.
    m_pWindow = new CGameWindow(m_instance, m_windowFactory ? m_windowFactory() : nullptr);
    m_pWindow->Create(title, width, height);
    OnWindowCreated();
    // Windowed on display 0 at width x height, with a 16-bit depth buffer only when
    // depthBuffer is set.
    m_pGraphics = new CGraphicsLayer(m_pWindow->GetPlatformWindow());
    m_pGraphics->InitWindowed(0, depthBuffer ? 1 : 0, static_cast<uint32_t>(width),
                              static_cast<uint32_t>(height));
    // This object listens to the devices, shared (the window starts windowed).
    constexpr bool kExclusive = false;
    constexpr bool kKeyboard = true;
    constexpr bool kMouse = true;
    constexpr bool kJoystick = true;
    m_pInput = new CInputLayer();
    m_pInput->Init(this, m_pWindow->GetPlatformWindow(), kExclusive, kKeyboard, kMouse, kJoystick);
    CSoundLayer::SetMinimizeWindowHook(&MinimizeGameWindow);
    m_pSound = new CSoundLayer();
    m_fullScreen = false;
}

void CApplicationManager::InitializeLights()
{
    // The engine's one default light: directional, white, along (1, -1, 1) normalised.
    if (m_pGraphics != nullptr && m_pGraphics->GetDevice() != nullptr)
    {
        platform::Light light;
        light.type = platform::LightType::Directional;
        light.diffuse = platform::ColorValue{1.0f, 1.0f, 1.0f, 0.0f};
        const float n = 1.0f / std::sqrt(3.0f);
        light.direction = platform::Vector3{n, -n, n};
        light.position = platform::Vector3{100.0f, -100.0f, 100.0f};
        light.range = 1000.0f;
        m_pGraphics->GetDevice()->SetLight(0, light);
        m_pGraphics->GetDevice()->LightEnable(0, true);
    }
    LogLine("Default Lights Created!");
}

void CApplicationManager::Setup(int width, int height, int bitsPerPixel, const char* title, bool depthBuffer)
{
    Initialize(width, height, title, bitsPerPixel, depthBuffer);
    InitializeLights();
}

int32_t CApplicationManager::OnEvent(int32_t code, int32_t a, int32_t b)
{
    (void)code;
    (void)a;
    (void)b;
    return 0;
}

void CApplicationManager::OnFrame()
{
    if (m_pGraphics == nullptr)
        return;
    m_pGraphics->Clear(true, true, 0, 1.0f);
    if (m_pGraphics->BeginScene())
    {
        char text[32];
        std::snprintf(text, sizeof text, " %2d F/s", m_fps);
        m_pGraphics->DrawDebugText(0, 0, 0xFF00FF00u, text);
        m_pGraphics->EndScene();
        m_pGraphics->Present();
    }
}

void CApplicationManager::SetFullScreen(bool fullScreen)
{
    if (m_fullScreen == fullScreen)
        return;
    // The graphics layer switches the display mode first.
    if (m_pGraphics != nullptr)
        m_pGraphics->SetWindowed(fullScreen);
    if (m_pWindow != nullptr)
        m_pWindow->SetFullScreen(fullScreen);
    // Then the mouse goes exclusive in full screen, shared when windowed.
    if (m_pInput != nullptr)
        m_pInput->SetMouseExclusive(fullScreen);
    m_fullScreen = fullScreen;
}

bool CApplicationManager::ProcessMessages()
{
    return m_pWindow != nullptr ? m_pWindow->ProcessMessages() : true;
}

void CApplicationManager::Run()
{
    const int64_t frequency = m_pClock->Frequency();
    m_lastCounter = m_pClock->Counter();
    int64_t frameCounter = 0;
    int64_t rateWindowStart = 0;

    if (!ProcessMessages())
        return;

    while (!m_quit)
    {
        // The graphics device lost: wait 100 ms; the pass goes on.
        if (m_pGraphics != nullptr && m_pGraphics->m_deviceLost)
            m_pClock->Sleep(100);
        // In front: poll the input devices (their notifications reach OnKey... now).
        if (m_pInput != nullptr && m_pWindow != nullptr && m_pWindow->IsForeground())
            m_pInput->Update();
        if (m_pSound != nullptr)
            m_pSound->Update(m_frameTime);

        OnFrame();

        int64_t now = m_pClock->Counter();
        // A load or a resumed pause during the pass starts the measure where it ended
        // (never later than now: a request from the loading thread may arrive late).
        int64_t leftOutUntil = 0;
        if (FrameClock().TakeLeftOutCounter(leftOutUntil))
            m_lastCounter = std::min(leftOutUntil, now);
        const int64_t minimumTicks = frequency * kMinimumPassMs / 1000;
        if (now - m_lastCounter < minimumTicks)
        {
            int64_t remaining = minimumTicks - (now - m_lastCounter);
            m_pClock->Sleep(static_cast<uint32_t>((remaining * 1000 + frequency - 1) / frequency));
            now = m_pClock->Counter();
        }

        m_frameTime = static_cast<double>(static_cast<uint64_t>(now - m_lastCounter)) /
                      static_cast<double>(static_cast<uint64_t>(frequency)) * 1000.0;
        if (m_frameTime > 0.0)
        {
            // A pass held up by a drag, a breakpoint or a long load counts as 10 ms, so
            // nothing jumps.
            if (m_frameTime > 100.0)
                m_frameTime = 10.0;
            if (now - rateWindowStart > frequency)
            {
                double seconds = static_cast<double>(static_cast<uint64_t>(now - rateWindowStart)) /
                                 static_cast<double>(static_cast<uint64_t>(frequency));
                m_fps = static_cast<int32_t>(static_cast<double>(frameCounter) / seconds);
                rateWindowStart = now;
                frameCounter = 0;
            }
        }
        ++frameCounter;
        m_lastCounter = now;
        FrameClock().SetFrameTimeMs(m_frameTime);

        if (!ProcessMessages())
            break;
    }
}

void CApplicationManager::Release()
{
    const uint32_t peak = VideoMemoryPeak();
    // Counted unsigned, so a peak beyond 2 GB still prints as what it is.
    LogLinef("\n-Maximum VideoMemory Usage %u MB (%u Bytes)\n\n", peak / 1000000u, peak);

    OnRelease();

    // Reverse order of creation. Each pointer is cleared before its object goes, so a
    // fatal error raised while one is destroyed cannot delete it twice.
    // The sound layer, the input layer, the graphics layer, then the window.
    if (CSoundLayer* sound = m_pSound)
    {
        m_pSound = nullptr;
        delete sound;
    }
    if (CInputLayer* input = m_pInput)
    {
        m_pInput = nullptr;
        delete input;
    }
    if (CGraphicsLayer* graphics = m_pGraphics)
    {
        m_pGraphics = nullptr;
        delete graphics;
    }
    if (CGameWindow* window = m_pWindow)
    {
        m_pWindow = nullptr;
        delete window;
    }
}
