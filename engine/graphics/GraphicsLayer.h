#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "platform/render/RenderSystem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class CBitmapFont;

namespace platform
{
class IWindow;
}

// Everything global to drawing: the render device of the game window (made for a
// window or full screen), its present parameters and lost-device cycle, clearing,
// scenes, presenting, viewport and projection, the gamma ramp, timed full-screen
// fades, the two ways of drawing text, and the texture list. Exactly one exists: the
// application manager makes it on its window and deletes it at release; everything
// else reaches it through g_pGraphicsLayer. Main thread only, except that texture
// creation on the loading thread reads the in-scene flag and the device.
class CGraphicsLayer
{
public:
    // window: the game's platform window (its native handle is the device's window);
    // may be null for a device that shows nothing (tests with the recording device).
    explicit CGraphicsLayer(platform::IWindow* window);
    CGraphicsLayer(const CGraphicsLayer&) = delete;
    CGraphicsLayer& operator=(const CGraphicsLayer&) = delete;
    virtual ~CGraphicsLayer();

    void InitWindowed(uint32_t display, uint32_t deviceFlags, uint32_t width, uint32_t height);
    // colourDepth 0 takes the desktop's format; failures to make the device are fatal.
    void Init(uint32_t display, uint32_t deviceFlags, uint32_t width, uint32_t height, uint32_t colourDepth,
              bool fullScreen);
    // Both change the present parameters and reset the device, and do nothing when the
    // value does not change.
    void SetWindowed(bool fullScreen);
    void SetVSync(bool on);

    // Raises the in-scene flag (always; only EndScene lowers it). False while the
    // device is lost, or when it was just reset: the scene begins on a later call.
    bool BeginScene();
    // Advances and draws a running fade by the application's frame time, ends the
    // scene and lowers the in-scene flag.
    void EndScene();
    void Present();
    // colour 0xAARRGGBB; nothing happens while there is no back buffer.
    void Clear(bool clearTarget, bool clearDepth, uint32_t colour, float depth);
    void MakeViewport();
    // Stores the values; SetProjection computes and sets the matrix, or returns false
    // (setting nothing) when far and near are closer than 0.01 or sin(fov / 2) is.
    void SetProjectionParams(float fieldOfView, float nearDistance, float farDistance);
    bool SetProjection();
    // level 0-255: 128 is linear, higher brightens.
    void SetGamma(uint32_t level);
    // fadeIn goes from covered to clear, else from clear to covered; colour 0x00RRGGBB.
    void StartFade(bool fadeIn, float durationMs, uint32_t colour);
    // Covers the screen with colour at alpha trunc((reverse ? 1 - progress : progress) x 255).
    void DrawFade(float progress, uint32_t colour, bool reverse);
    // colour 0xAARRGGBB, in the system's built-in font.
    void DrawDebugText(int32_t x, int32_t y, uint32_t colour, const char* text);
    // Through the font set in m_pFont; fatal without one.
    int32_t DrawText(int32_t x, int32_t y, const char* text, int32_t alpha);
    void GetTextExtent(const char* text, int32_t* width, int32_t* height);
    // Device reset with the current present parameters; false (the window minimised,
    // no back buffer) when it fails.
    bool Reset();
    void ReleaseTextures();
    void Destroy();

    // Stand-in settings of the device: presents paced to the display's refresh (on by
    // default; loops driven by tests turn it off). Kept across device creation.
    void SetPacing(bool on);

    platform::IRenderDevice* GetDevice() const { return m_pDevice.get(); }
    platform::IRenderSystem* GetSystem() const { return m_pD3D.get(); }
    bool HasBackBuffer() const { return m_pBackBuffer != nullptr; }
    bool IsInScene() const { return m_inScene.load() != 0; }
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    const platform::DeviceCaps& GetCaps() const { return m_caps; }
    const platform::Matrix& GetProjection() const { return m_projection; }
    uint32_t GetGammaLevel() const { return m_gammaLevel; }

    platform::PresentParameters m_presentParameters;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_gammaLevel = 0;
    bool m_deviceLost = false;
    bool m_vsync = false;
    std::atomic<uint8_t> m_inScene{0};
    // The full-screen overlay of fades: a 1 x 1 white picture stretched over the screen.
    CSprite m_fadeSprite;
    // 16 or 32: the pixel size of the textures made from the art pack.
    uint32_t m_textureColorDepth = 32;
    platform::IWindow* m_pWindow;
    std::vector<CTexture> m_textures;
    float m_fieldOfView = 0.0f;
    float m_nearDistance = 0.0f;
    float m_farDistance = 0.0f;
    // Not owned; set by the game before it draws text.
    CBitmapFont* m_pFont = nullptr;
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    uint32_t m_fadeColour = 0;
    bool m_fadeIn = false;
    bool m_fadeRunning = false;

private:
    // Whether the loss under way was traced: once a loss, however long it lasts.
    bool m_lossTraced = false;
    std::unique_ptr<platform::IRenderSystem> m_pD3D;
    std::unique_ptr<platform::IRenderDevice> m_pDevice;
    std::unique_ptr<platform::IRenderSurface> m_pBackBuffer;
    platform::DeviceCaps m_caps;
    platform::Matrix m_projection;
    // What the back buffer added to the tracked video memory (twice), taken off again
    // at Destroy even when a failed reset left no back buffer.
    uint32_t m_backBufferBytes = 0;
    int8_t m_pacing = -1; // -1: the device's default
    std::thread::id m_mainThread;
};

// The one graphics layer; null before it is made and after it is destroyed.
extern CGraphicsLayer* g_pGraphicsLayer;
