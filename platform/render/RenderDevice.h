#pragma once

#include "platform/render/DebugFont.h"
#include "platform/render/FillStats.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteBatch.h"

#include <cstdint>
#include <memory>

namespace platform
{
// The drawing device of one window: an 800 x 600 (the present parameters' size) back
// buffer that scenes draw into and Present shows. Main thread only, except where an
// operation says otherwise. Textures, sprite batches, fonts and surfaces made by a
// device must only be used with that device; batches, fonts and surfaces go before the
// device, while textures may outlive it (they keep their pixels and are never drawn).
class IRenderDevice
{
public:
    virtual ~IRenderDevice() = default;

    // Ok when the device can draw; DeviceLost while it cannot; DeviceNotReset when it
    // can again after a Reset.
    virtual RenderResult TestCooperativeLevel() = 0;
    // Applies new present parameters (window or full screen, presentation interval,
    // back-buffer size). Textures survive; the back-buffer surface must have been
    // released first, and is taken again with GetBackBuffer afterwards.
    virtual RenderResult Reset(PresentParameters& parameters) = 0;
    // Shows the back buffer. DeviceLost when the picture cannot be shown (full screen
    // while the window is minimised or has lost the focus). Paces presents to the
    // display's refresh unless pacing is off.
    virtual RenderResult Present() = 0;
    virtual RenderResult BeginScene() = 0;
    virtual RenderResult EndScene() = 0;
    // Fills the whole back buffer (flags from clear_flags; the depth value is accepted
    // and ignored, as there is no depth buffer to draw with).
    virtual RenderResult Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) = 0;
    virtual RenderResult GetBackBuffer(std::unique_ptr<IRenderSurface>& surface) = 0;

    // Fixed-function state. Only the blend pair (RenderState::SrcBlend and DestBlend,
    // SrcAlpha / InvSrcAlpha at first) changes what sprites draw; the rest is kept and
    // reported but has no effect on 2D drawing.
    virtual RenderResult SetViewport(const Viewport& viewport) = 0;
    virtual RenderResult SetTransform(TransformType type, const Matrix& matrix) = 0;
    virtual RenderResult SetVertexShader(uint32_t vertexFormat) = 0;
    virtual RenderResult SetRenderState(RenderState state, uint32_t value) = 0;
    virtual RenderResult GetRenderState(RenderState state, uint32_t& value) = 0;
    virtual RenderResult SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) = 0;
    virtual RenderResult SetLight(uint32_t index, const Light& light) = 0;
    virtual RenderResult LightEnable(uint32_t index, bool enable) = 0;
    // Sets the display's gamma ramp where the display has one; elsewhere it writes a
    // line to the debugger output once and does nothing. The ramp the display had
    // before is restored when the device goes.
    virtual void SetGammaRamp(uint32_t flags, const GammaRamp& ramp) = 0;

    // Textures. Any thread. The Default and Managed pools count against the video-
    // memory budget; creation fails with OutOfVideoMemory once it is spent. Formats:
    // A8R8G8B8, X8R8G8B8, A4R4G4B4, R5G6B5; one level.
    virtual RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       PixelFormat format, Pool pool,
                                       std::unique_ptr<IRenderTexture>& texture) = 0;
    // The budget minus what the live textures take, in bytes. Any thread.
    virtual uint32_t GetAvailableTextureMem() = 0;
    // Copies the last presented picture into the top-left of destination, an A8R8G8B8
    // or X8R8G8B8 texture at least as large as the back buffer.
    virtual RenderResult GetFrontBuffer(IRenderTexture& destination) = 0;

    virtual RenderResult CreateSpriteBatch(std::unique_ptr<ISpriteBatch>& batch) = 0;
    virtual RenderResult CreateDebugFont(std::unique_ptr<IDebugFont>& font) = 0;

    // The window the device shows its pictures in is minimised.
    virtual void MinimizeWindow() = 0;

    // Settings of the stand-in. The budget (bytes; 256,000,000 unless the environment
    // variable TARNIX_VIDEO_MEMORY_MB says otherwise) and the pacing of presents (on
    // unless TARNIX_RENDER_PACING is "0"; tests that drive a real loop turn it off).
    virtual void SetVideoMemoryBudget(uint64_t bytes) = 0;
    virtual uint64_t GetVideoMemoryBudget() const = 0;
    virtual void SetPacing(bool on) = 0;

    // What the last presented frame asked the rasteriser to fill; all zero on a device
    // that draws nothing itself.
    virtual FillStats LastFrameFill() const { return {}; }
};
} // namespace platform
