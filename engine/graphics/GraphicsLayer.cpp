/*
 * Owns the render system, the device and its back buffer, and carries each frame through them.
 * Init builds them in order of dependence; a frame then runs BeginScene, the draws, EndScene and
 * Present. Present records a lost device in m_deviceLost, and the next BeginScene reads it to
 * decide whether to wait, reset or draw. Changes of window mode or vsync edit m_presentParameters
 * and go through the same Reset. Fades are only started by StartFade; EndScene advances and draws
 * them on top of the finished scene.
 */
#include "engine/graphics/GraphicsLayer.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "engine/core/GameTrace.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/SharedSpriteBatch.h"
#include "platform/window/Window.h"

#include <cmath>
#include <cstdio>

CGraphicsLayer* g_pGraphicsLayer = nullptr;

namespace
{
using platform::PixelFormat;
namespace rr = platform::render_result;

// The vertex format of the fixed pipeline: position, normal, diffuse colour, one
// texture coordinate set.
constexpr uint32_t kVertexFormat = 0x152;
} // namespace

// The constructing thread becomes the one IsMainThread compares against, so the layer has to be
// made on the main thread. There is no device until Init runs.
CGraphicsLayer::CGraphicsLayer(platform::IWindow* window)
    : m_pWindow(window), m_mainThread(std::this_thread::get_id())
{
    VideoMemoryReset();
    g_pGraphicsLayer = this;
}

CGraphicsLayer::~CGraphicsLayer()
{
    Destroy();
    // Cleared only while it still points here, so destroying an older layer leaves a newer one
    // registered.
    if (g_pGraphicsLayer == this)
        g_pGraphicsLayer = nullptr;
}

void CGraphicsLayer::InitWindowed(uint32_t display, uint32_t deviceFlags, uint32_t width, uint32_t height)
{
    LogLine("CGraphicsLayer:: Initializing Windowed Mode\n");
    // Colour depth 0 makes Init take the back buffer format from the desktop.
    Init(display, deviceFlags, width, height, 0, false);
    LogLine("CGraphicsLayer::InitWindowed Done!\n");
}

void CGraphicsLayer::Init(uint32_t display, uint32_t deviceFlags, uint32_t width, uint32_t height,
                          uint32_t colourDepth, bool fullScreen)
{
    // 1. The graphics system.
    m_pD3D = platform::CreateRenderSystem();
    if (!m_pD3D)
        GAME_FATAL("GraphicsLayer", 210, "Could not create IDirect3D8");

    // 2. The device type and its capabilities.
    platform::DeviceType type = platform::DeviceType::Hal;
    // The first match wins, in the order 0x10, 0x20, 0x08: flags of 0x28 give Sw, and none of the
    // three gives Hal.
    if ((deviceFlags & 0x10) != 0)
        type = platform::DeviceType::Hal;
    else if ((deviceFlags & 0x20) != 0)
        type = platform::DeviceType::Sw;
    else if ((deviceFlags & 0x08) != 0)
        type = platform::DeviceType::Ref;
    // Read before the device exists, because step 6 chooses the vertex processing from these
    // capabilities.
    m_pD3D->GetDeviceCaps(display, type, m_caps);

    // 3. The present parameters.
    m_presentParameters = platform::PresentParameters{};
    m_presentParameters.backBufferWidth = width;
    m_presentParameters.backBufferHeight = height;
    switch (colourDepth)
    {
    case 16:
        m_presentParameters.backBufferFormat = PixelFormat::R5G6B5;
        break;
    case 24:
        m_presentParameters.backBufferFormat = PixelFormat::R8G8B8;
        break;
    case 32:
        m_presentParameters.backBufferFormat = PixelFormat::A8R8G8B8;
        break;
    case 0:
    {
        platform::DisplayMode mode;
        m_pD3D->GetAdapterDisplayMode(display, mode);
        // A desktop format without alpha is replaced by the one of the same size that has it; any
        // other format, such as R5G6B5, is taken as it is.
        m_presentParameters.backBufferFormat =
            mode.format == PixelFormat::X8R8G8B8 ? PixelFormat::A8R8G8B8 : mode.format;
        break;
    }
    default:
        GAME_TRACE("GraphicsLayer", 250, "Invalid surface format - defaulting to 32bit");
        m_presentParameters.backBufferFormat = PixelFormat::A8R8G8B8;
        break;
    }
    m_presentParameters.backBufferCount = 1;
    m_presentParameters.multiSampleType = 0;
    m_presentParameters.swapEffect = platform::swap_effect::Discard;
    m_presentParameters.deviceWindow = m_pWindow != nullptr ? m_pWindow->NativeHandle() : nullptr;
    m_presentParameters.windowed = fullScreen ? 0 : 1;

    // 4. The depth buffer.
    if ((deviceFlags & 0x03) != 0)
    {
        // Bit 0x02 picks the deeper formats and 0x04 the ones with stencil: 0x01 gives D16, 0x05
        // D15S1, 0x02 D32 and 0x06 D24S8.
        m_presentParameters.enableAutoDepthStencil = 1;
        if ((deviceFlags & 0x02) != 0)
            m_presentParameters.autoDepthStencilFormat =
                (deviceFlags & 0x04) != 0 ? PixelFormat::D24S8 : PixelFormat::D32;
        else
            m_presentParameters.autoDepthStencilFormat =
                (deviceFlags & 0x04) != 0 ? PixelFormat::D15S1 : PixelFormat::D16;
    }

    // 5. Refresh and presentation interval.
    m_presentParameters.fullScreenRefreshRate = 0;
    m_presentParameters.flags = 0;
    if (fullScreen)
        m_presentParameters.presentationInterval =
            m_vsync ? platform::present_interval::One : platform::present_interval::Immediate;

    // 6. Vertex processing.
    uint32_t behaviour = platform::create_flags::SoftwareVertexProcessing;
    // The tweening capability alone decides between hardware and software vertex processing.
    if ((m_caps.vertexProcessingCaps & platform::kVertexProcessingTweening) != 0)
    {
        LogLine("CGraphicsLayer:: Vertex Tweening Supported!\n");
        behaviour = platform::create_flags::HardwareVertexProcessing;
    }
    else
    {
        LogLine("CGraphicsLayer:: Vertex Tweening Not Supported!\n");
    }

    // 7. The device.
    if (platform::RenderFailed(m_pD3D->CreateDevice(display, type, m_presentParameters.deviceWindow,
                                                    behaviour, m_presentParameters, m_pDevice)) ||
        !m_pDevice)
    {
        // Dropped first, so GetDevice answers null by the time the fatal error is raised.
        m_pDevice.reset();
        GAME_FATAL("GraphicsLayer", 319, "Could not create IDirect3DDevice8");
    }
    LogLine("CGraphicsLayer:: Device Created!\n");
    // Applies a SetPacing call that was made before the device existed; -1 means there was none.
    if (m_pacing >= 0)
        m_pDevice->SetPacing(m_pacing != 0);

    // 8. Size, back buffer and its memory, counted twice.
    m_width = width;
    m_height = height;
    m_pDevice->GetBackBuffer(m_pBackBuffer);
    m_backBufferBytes = m_pBackBuffer ? m_pBackBuffer->GetDesc().size : 0;
    VideoMemoryAdd(m_backBufferBytes);
    VideoMemoryAdd(m_backBufferBytes);

    // 9. Viewport and projection.
    MakeViewport();
    // The field of view is a quarter of pi, 45 degrees. SetProjection divides by m_width, so the
    // size has to be stored before this step.
    SetProjectionParams(0.7853981f, 2.0f, 10000.0f);
    SetProjection();

    // 10. Fixed state.
    using platform::RenderState;
    m_pDevice->SetVertexShader(kVertexFormat);
    m_pDevice->SetRenderState(RenderState::CullMode, platform::cull::Cw);
    m_pDevice->SetRenderState(RenderState::Lighting, 1);
    m_pDevice->SetRenderState(RenderState::DitherEnable, 1);
    m_pDevice->SetRenderState(RenderState::SpecularEnable, 0);
    m_pDevice->SetRenderState(RenderState::Ambient, 0x00202020);
    // Only bit 0x01 turns depth testing on; flags of 0x02 alone create a depth buffer but leave
    // the test off.
    m_pDevice->SetRenderState(RenderState::ZEnable, deviceFlags & 0x01);
    m_pDevice->SetRenderState(RenderState::NormalizeNormals, 1);
    using platform::TextureStageState;
    m_pDevice->SetTextureStageState(0, TextureStageState::ColorOp, platform::texture_op::Modulate);
    m_pDevice->SetTextureStageState(0, TextureStageState::ColorArg1, platform::texture_arg::Texture);
    m_pDevice->SetTextureStageState(0, TextureStageState::ColorArg2, platform::texture_arg::Diffuse);
    m_pDevice->SetTextureStageState(0, TextureStageState::AlphaOp, platform::texture_op::Disable);

    // 11. The fade's picture.
    m_fadeSprite.CreateBlank(1, 1, 0xFFFFFF);
}

// True asks for full screen, stored as windowed = 0. The parameters are changed before Reset
// because Reset hands them to the device.
void CGraphicsLayer::SetWindowed(bool fullScreen)
{
    const uint32_t windowed = fullScreen ? 0 : 1;
    if (m_presentParameters.windowed == windowed)
        return;
    m_presentParameters.windowed = windowed;
    m_presentParameters.fullScreenRefreshRate = 0;
    if (fullScreen)
        m_presentParameters.presentationInterval =
            m_vsync ? platform::present_interval::One : platform::present_interval::Immediate;
    else
        m_presentParameters.presentationInterval = platform::present_interval::Default;
    Reset();
}

void CGraphicsLayer::SetVSync(bool on)
{
    if (m_vsync == on)
        return;
    m_vsync = on;
    m_presentParameters.fullScreenRefreshRate = 0;
    // In a window only m_vsync changes and the interval stays; SetWindowed turns the flag into an
    // interval on the next switch to full screen.
    if (m_presentParameters.windowed == 0)
        m_presentParameters.presentationInterval =
            on ? platform::present_interval::One : platform::present_interval::Immediate;
    Reset();
}

bool CGraphicsLayer::BeginScene()
{
    // Raised before any check, so a caller that gets false must still reach EndScene for the flag
    // to fall.
    m_inScene.store(1);
    if (!m_pDevice)
        return false;
    if (m_deviceLost)
    {
        const platform::RenderResult state = m_pDevice->TestCooperativeLevel();
        if (state == rr::Ok)
        {
            // The device came back without needing a reset, so this same call goes on to begin the
            // scene.
            m_deviceLost = false;
            m_lossTraced = false;
        }
        else if (state == rr::DeviceLost)
        {
            // Once a loss: it can last for many passes (a minimised window).
            if (!m_lossTraced)
                GAME_TRACE("GraphicsLayer", 555, "Device is Lost!");
            m_lossTraced = true;
            return false;
        }
        else if (state == rr::DeviceNotReset)
        {
            m_lossTraced = false;
            GAME_TRACE("GraphicsLayer", 562, "Device is Ready to reset!");
            // m_deviceLost stays set whether or not the reset works, so unless Present changes it,
            // the next call tests the device again and draws only on Ok.
            if (Reset())
                GAME_TRACE("GraphicsLayer", 568, "Device is Reset Sucessfuly!");
            else
                GAME_TRACE("GraphicsLayer", 565, "Device Failed to reset!");
            return false;
        }
        else
        {
            return false;
        }
    }
    m_pDevice->BeginScene();
    return true;
}

void CGraphicsLayer::EndScene()
{
    if (m_fadeRunning)
    {
        // Frame time is added before drawing, so the first frame of a fade already shows some
        // progress: 16 ms into a 1000 ms fade is 0.016.
        m_fadeElapsed += static_cast<float>(FrameClock().FrameTimeMs());
        if (m_fadeElapsed > m_fadeDuration)
        {
            // Clamping makes the last frame land exactly on full progress: 990 + 16 ms becomes
            // 1000, not 1006. The fade is still drawn this once, then no longer.
            m_fadeElapsed = m_fadeDuration;
            m_fadeRunning = false;
        }
        // A fade of no duration is over at once: fully drawn.
        const float progress = m_fadeDuration > 0.0f ? m_fadeElapsed / m_fadeDuration : 1.0f;
        DrawFade(progress, m_fadeColour, m_fadeIn);
    }
    if (m_pDevice)
        m_pDevice->EndScene();
    m_inScene.store(0);
}

void CGraphicsLayer::Present()
{
    if (!m_pDevice)
        return;
    const platform::RenderResult result = m_pDevice->Present();
    if (platform::RenderFailed(result))
        GAME_TRACE("GraphicsLayer", 165, "Flipping Failed!");
    // Assigned on every call, so a successful present also clears an earlier loss.
    m_deviceLost = result == rr::DeviceLost;
}

void CGraphicsLayer::Clear(bool clearTarget, bool clearDepth, uint32_t colour, float depth)
{
    // The back buffer comes from the device and Destroy drops it first, so this test also stands
    // for m_pDevice. It is also null after a failed Reset.
    if (!m_pBackBuffer)
        return;
    uint32_t flags = 0;
    if (clearTarget)
        flags |= platform::clear_flags::Target;
    if (clearDepth)
        flags |= platform::clear_flags::ZBuffer;
    if (platform::RenderFailed(m_pDevice->Clear(flags, colour, depth, 0)))
        GAME_TRACE("GraphicsLayer", 533, "[CGraphicsLayer::Clear]: Clear failed");
}

void CGraphicsLayer::MakeViewport()
{
    if (!m_pDevice)
    {
        GAME_TRACE("GraphicsLayer", 608, "[CGraphicsLayer::MakeViewport]: no device");
        return;
    }
    platform::Viewport viewport;
    viewport.x = 0;
    viewport.y = 0;
    viewport.width = m_width;
    viewport.height = m_height;
    viewport.minZ = 0.0f;
    viewport.maxZ = 1.0f;
    if (platform::RenderFailed(m_pDevice->SetViewport(viewport)))
        GAME_FATAL("GraphicsLayer", 616, "viewport setting failed.");
}

void CGraphicsLayer::SetProjectionParams(float fieldOfView, float nearDistance, float farDistance)
{
    m_fieldOfView = fieldOfView;
    m_nearDistance = nearDistance;
    m_farDistance = farDistance;
}

// Builds a perspective matrix that maps the near distance to depth 0 and the far one to 1. With 2
// and 10000, q is about 1.0002 and m[3][2] about -2.0004, so z = 2 gives 0, and z = 10000 gives
// 10000, which becomes 1 after the division by w = z. The two tests keep the divisions for q and c
// away from zero.
bool CGraphicsLayer::SetProjection()
{
    if (std::fabs(m_farDistance - m_nearDistance) < 0.01f)
        return false;
    if (std::fabs(std::sin(m_fieldOfView / 2.0f)) < 0.01f)
        return false;
    const float c = std::cos(m_fieldOfView / 2.0f) / std::sin(m_fieldOfView / 2.0f);
    const float q = m_farDistance / (m_farDistance - m_nearDistance);
    platform::Matrix matrix;
    // The field of view is the vertical angle; the horizontal scale is corrected by the aspect. At
    // 45 degrees and 800 x 600, c is about 2.414 and this entry about 1.811.
    matrix.m[0][0] = c * static_cast<float>(m_height) / static_cast<float>(m_width);
    matrix.m[1][1] = c;
    matrix.m[2][2] = q;
    matrix.m[2][3] = 1.0f;
    matrix.m[3][2] = -q * m_nearDistance;
    m_projection = matrix;
    if (m_pDevice)
        m_pDevice->SetTransform(platform::TransformType::Projection, matrix);
    return true;
}

void CGraphicsLayer::SetGamma(uint32_t level)
{
    m_gammaLevel = level;
    // The factor is 1/128: level 128 gives exponent 1, level 0 gives 2 (darker) and level 192
    // gives 0.5 (brighter).
    const double exponent = (256.0 - static_cast<double>(level)) * 0.0078125;
    platform::GammaRamp ramp;
    for (int i = 0; i < 256; ++i)
    {
        const double value = std::pow((i + 0.5) / 255.5, exponent) * 65535.0 + 0.5;
        // The added 0.5 rounds to nearest but pushes the last entry to 65535.5 at any exponent, so
        // the upper clamp is always used there. At level 128 entry 0 is 128.
        const double clamped = value < 0.0 ? 0.0 : (value > 65535.0 ? 65535.0 : value);
        const uint16_t entry = static_cast<uint16_t>(clamped);
        ramp.red[i] = entry;
        ramp.green[i] = entry;
        ramp.blue[i] = entry;
    }
    if (m_pDevice)
        m_pDevice->SetGammaRamp(platform::gamma_flags::Calibrate, ramp);
}

// Starting a fade while another runs replaces it from the beginning. Nothing is drawn until the
// next EndScene.
void CGraphicsLayer::StartFade(bool fadeIn, float durationMs, uint32_t colour)
{
    m_fadeDuration = durationMs;
    m_fadeColour = colour;
    m_fadeIn = fadeIn;
    m_fadeElapsed = 0.0f;
    m_fadeRunning = true;
}

void CGraphicsLayer::DrawFade(float progress, uint32_t colour, bool reverse)
{
    float cover = reverse ? 1.0f - progress : progress;
    // Written as a negated test so that a NaN progress also becomes 0; converting NaN to an
    // integer is undefined.
    if (!(cover >= 0.0f))
        cover = 0.0f;
    if (cover > 1.0f)
        cover = 1.0f;
    const uint32_t alpha = static_cast<uint32_t>(cover * 255.0f);
    // The picture is one pixel in size, so the scale factors are simply the back buffer's width
    // and height. The top byte of colour is masked off and replaced by alpha: cover 0.5 gives 127.
    m_fadeSprite.DrawOffsetScaled(0, 0, static_cast<float>(m_presentParameters.backBufferWidth),
                                  static_cast<float>(m_presentParameters.backBufferHeight),
                                  alpha << 24 | (colour & 0x00FFFFFFu));
}

void CGraphicsLayer::DrawDebugText(int32_t x, int32_t y, uint32_t colour, const char* text)
{
    if (!m_pBackBuffer)
        return;
    // The font is made anew for each call and freed on return, so none is held across a device
    // reset.
    std::unique_ptr<platform::IDebugFont> font;
    if (platform::RenderFailed(m_pDevice->CreateDebugFont(font)) || !font)
    {
        GAME_TRACE("GraphicsLayer", 643, "Could not create Font!");
        return;
    }
    platform::RectI rect{x, y, x, y};
    font->Begin();
    // This pass only measures, growing the empty rectangle to fit the text; the next one draws
    // into it.
    font->DrawText(text, rect, platform::text_format::CalcRect, colour);
    font->DrawText(text, rect, platform::text_format::Left, colour);
    font->End();
}

bool CGraphicsLayer::Reset()
{
    if (!m_pDevice)
        return false;
    // Direct3D fails a reset while the back buffer is still referenced, so the layer's reference
    // is dropped before the call, along with the shared batch.
    ReleaseSharedSpriteBatch();
    m_pBackBuffer.reset();
    const platform::RenderResult result = m_pDevice->Reset(m_presentParameters);
    if (platform::RenderFailed(result))
    {
        char text[64];
        std::snprintf(text, sizeof text, "Reset Graphics Layer Failed %x", result);
        GAME_TRACE("GraphicsLayer", 858, text);
        m_pDevice->MinimizeWindow();
        // m_pBackBuffer stays null here, which makes Clear and DrawDebugText do nothing until a
        // later Reset succeeds.
        return false;
    }
    m_pDevice->GetBackBuffer(m_pBackBuffer);
    return true;
}

void CGraphicsLayer::ReleaseTextures()
{
    for (CTexture& texture : m_textures)
        texture.Release();
    m_textures.clear();
}

void CGraphicsLayer::SetPacing(bool on)
{
    m_pacing = on ? 1 : 0;
    if (m_pDevice)
        m_pDevice->SetPacing(on);
}

// Whatever was made from the device goes before the device, and the device before the system that
// created it. A second call does no harm to the memory count, which matters because the destructor
// calls this again after an explicit Destroy.
void CGraphicsLayer::Destroy()
{
    ReleaseTextures();
    m_fadeSprite.Release();
    ReleaseSharedSpriteBatch();
    if (m_pDevice)
    {
        // Taken off twice to match the two additions in Init; once the device is gone this block
        // is skipped.
        VideoMemoryRemove(m_backBufferBytes);
        VideoMemoryRemove(m_backBufferBytes);
        m_backBufferBytes = 0;
    }
    m_pBackBuffer.reset();
    m_pDevice.reset();
    m_pD3D.reset();
    LogLine("[CGraphicsLayer] GraphicsLayer Destroyed!\r\n");
}
