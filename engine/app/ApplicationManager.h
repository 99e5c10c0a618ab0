#pragma once

#include "engine/graphics/MVNISpritePack.h"
#include "engine/input/InputListener.h"
#include "platform/system/Clock.h"
#include "platform/window/Window.h"

#include <cstdint>
#include <functional>
#include <memory>

class CGameWindow;
class CGraphicsLayer;
class CSoundLayer;
class CInputLayer;

using ModuleInstance = void*;

// The engine's application base class. Exactly one exists; its constructor sets
// g_pApplication. It creates and owns the window and the graphics, input and sound
// layers, runs the main loop with the frame timing, and calls the game only through
// its virtual operations. Main thread only, except that the loading thread reads the
// frame time and the layers.
class CApplicationManager : public IInputListener
{
public:
    CApplicationManager(ModuleInstance instance, bool frameSharing);
    CApplicationManager(const CApplicationManager&) = delete;
    CApplicationManager& operator=(const CApplicationManager&) = delete;

    // The virtual operations, in the order of their slots.
    virtual void InitializeFullScreen();
    virtual void Initialize(int width, int height, const char* title, int bitsPerPixel, bool depthBuffer);
    virtual ~CApplicationManager();
    virtual void InitializeLights();
    virtual void Run();
    virtual void Setup(int width, int height, int bitsPerPixel, const char* title, bool depthBuffer);
    virtual void OnRelease() {}
    virtual void OnFinishGame() {}
    virtual void OnGameOver() {}
    virtual void OnFocusChange(bool lost) { (void)lost; }
    virtual void OnWindowCreated() {}
    virtual int32_t OnEvent(int32_t code, int32_t a, int32_t b);
    virtual void OnKeyDown(int key) { (void)key; }
    virtual void OnKeyUp(int key) { (void)key; }
    virtual void OnMouseMove(int dx, int dy) { (void)dx, (void)dy; }
    virtual void OnMouseButtonUp(int button) { (void)button; }
    virtual void OnMouseButtonDown(int button) { (void)button; }
    virtual void OnJoystickMove(int x, int y) { (void)x, (void)y; }
    virtual void OnJoystickButtonUp(int button) { (void)button; }
    virtual void OnJoystickButtonDown(int button) { (void)button; }
    virtual void OnFrame();

    void SetFullScreen(bool fullScreen);
    // Lets the window handle at most one pending message; false once the quit message
    // has arrived.
    bool ProcessMessages();
    int32_t SendEvent(int32_t code, int32_t a, int32_t b) { return OnEvent(code, a, b); }
    // Shuts the layers down in reverse order of creation. Safe to run again: the layers
    // already gone are skipped, while the video-memory line and OnRelease run each time.
    void Release();

    // The high-resolution counter the frame timing uses. A long step leaves its time
    // out of the next frame time through FrameClock().LeaveOutElapsed().
    int64_t ReadCounter() { return m_pClock->Counter(); }

    // For tests and tools: the clock of the main loop (not owned; the system clock by
    // default) and the platform window the window is made on (the SDL window by default).
    void SetClock(platform::IClock* clock);
    void SetPlatformWindowFactory(std::function<std::unique_ptr<platform::IWindow>()> factory);

    // Read and written directly by the game.
    ModuleInstance m_instance;
    CGameWindow* m_pWindow = nullptr;
    CGraphicsLayer* m_pGraphics = nullptr;
    CSoundLayer* m_pSound = nullptr;
    CInputLayer* m_pInput = nullptr;
    bool m_fullScreen = false;
    int32_t m_fps = 0;
    // Milliseconds, of the previous pass; published each pass to FrameClock(), which is
    // what the layers and the game read.
    double m_frameTime = 0.0;
    bool m_quit = false;
    bool m_frameSharing;
    // The art-pack reader, opened by the game during set-up; CurrentArtPack() while
    // this object exists.
    MVNISpritePack m_artPack;
    int64_t m_lastCounter = 0;

private:
    // One pass of the main loop shorter than this is stretched to it, so that timers
    // advancing by the truncated frame time never stall at 0.
    static constexpr int64_t kMinimumPassMs = 1;

    platform::IClock* m_pClock;
    std::function<std::unique_ptr<platform::IWindow>()> m_windowFactory;
};

// The one application object (null before it is built and in programs without one).
extern CApplicationManager* g_pApplication;
