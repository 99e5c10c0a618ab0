// The render device over SDL2's renderer on OpenGL or OpenGL ES 2. The back buffer is
// one of two target textures of the present parameters' size; presenting copies it to
// the window (scaled to fit, centred, in full screen) once, and the two trade places:
// the presented one is kept for GetFrontBuffer and the other is drawn next, as the
// discarding swap of the present parameters allows. Textures keep their pixels in
// main memory and are uploaded on the main thread when drawn; SDL textures of textures
// destroyed on other threads are destroyed on the main thread at the next frame.
//
// On a software rasteriser every pixel filled costs, so a frame's draws are queued
// until it is shown: draws that later opaque ones cover are dropped, and pictures with
// no transparent texel that would blend normally are written without blending, which
// gives the same pixels.

#include "platform/render/CpuTexture.h"
#include "platform/render/DebugFontGlyphs.h"
#include "platform/render/HiddenDrawFinder.h"
#include "platform/render/PresentPacer.h"
#include "platform/render/RenderOutput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VideoMemoryAccount.h"
#include "platform/window/FullScreenPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace platform
{
namespace
{
// One limit serves the back buffer check in Reset, CreateTexture and the reported device caps, so
// all three agree on the largest size.
constexpr uint32_t kMaxTextureSize = 16384;

// Guards g_adapterName, which device creation and ProbeAdapterName write and GetAdapterIdentifier
// reads. It is not recursive, so ProbeAdapterName must be called with it released.
std::mutex g_adapterNameMutex;
std::string g_adapterName; // the OpenGL renderer's name, once a device has seen it

class SdlTexture;

// What the textures of a device share with it; outlives the device while textures live.
struct SdlTextureHub
{
    // Guards the fields below once textures exist, and the writes of a texture's gpu. It is not
    // recursive and is held while flushQueue runs, so nothing that function reaches may lock it.
    std::mutex mutex;
    SDL_Renderer* renderer = nullptr; // null once the device is gone
    // The thread that created the device. A texture dying on it frees its SDL texture at once; on
    // another thread it leaves it in doomed.
    std::thread::id mainThread;
    // These stay valid until DrainDoomed or the device's destructor frees them, so queued draws
    // may still point at them.
    std::vector<SDL_Texture*> doomed;
    // Plain pointers without ownership. The device's destructor walks them to take back their SDL
    // textures, so a texture must add itself when made and remove itself before it goes.
    std::unordered_set<SdlTexture*> live;
    // Draws the device's queued draws; called on the main thread before one of the
    // queued textures is destroyed.
    std::function<void()> flushQueue;
};

// Pairs the pixels in main memory with an SDL copy that the device makes in Upload at the first
// draw. Construction makes no SDL call of its own.
class SdlTexture final : public CpuTexture
{
public:
    SdlTexture(uint32_t width, uint32_t height, PixelFormat format, Pool pool,
               std::shared_ptr<VideoMemoryAccount> account, std::shared_ptr<SdlTextureHub> hub)
        : CpuTexture(width, height, format, pool, std::move(account)), m_hub(std::move(hub))
    {
        std::lock_guard<std::mutex> lock(m_hub->mutex);
        m_hub->live.insert(this);
    }

    ~SdlTexture() override
    {
        // Held through the whole teardown, so the device cannot go away between the check of
        // renderer and the use of gpu and flushQueue.
        std::lock_guard<std::mutex> lock(m_hub->mutex);
        m_hub->live.erase(this);
        if (gpu != nullptr && m_hub->renderer != nullptr)
        {
            if (std::this_thread::get_id() == m_hub->mainThread)
            {
                // Queued draws hold the bare SDL_Texture pointer. They are drawn before it is
                // freed, or a later flush would use a dangling pointer.
                if (m_hub->flushQueue)
                    m_hub->flushQueue();
                SDL_DestroyTexture(gpu);
            }
            else
                m_hub->doomed.push_back(gpu);
        }
    }

    // Main thread only; written under the hub's lock.
    SDL_Texture* gpu = nullptr;
    // Revision of the pixels now in gpu. Upload compares it with Revision() and skips the transfer
    // when they are equal.
    uint64_t uploadedRevision = ~0ull;
    // Judged by Upload from the very pixels it sends, so it describes gpu and not later changes in
    // main memory. DrawQuad uses it to turn blending off.
    bool opaque = false; // no texel of the uploaded pixels is transparent

private:
    std::shared_ptr<SdlTextureHub> m_hub;
};

// A description without access to pixels. It is filled once by GetBackBuffer, so it keeps the old
// size if the device is reset afterwards.
class SdlSurface final : public IRenderSurface
{
public:
    explicit SdlSurface(const SurfaceDesc& desc) : m_desc(desc) {}
    SurfaceDesc GetDesc() const override { return m_desc; }

private:
    SurfaceDesc m_desc;
};

// Needs a current OpenGL context, so callers ask right after CreateGlRenderer. The text belongs to
// the context and is copied; name stays unchanged when the result is false.
bool ReadGlRendererName(std::string& name)
{
    using GetStringFn = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr)
        return false;
    const unsigned char* text = getString(0x1F01); // GL_RENDERER
    if (text == nullptr)
        return false;
    name = reinterpret_cast<const char*>(text);
    return true;
}

// Returns the first renderer that can be made, trying OpenGL before OpenGL ES 2. The caller owns
// it. driverName is set on success and otherwise left alone.
SDL_Renderer* CreateGlRenderer(SDL_Window* window, std::string& driverName)
{
    const char* wanted[] = {"opengl", "opengles2"};
    // A driver that fails may be followed by one that works, so only the last reason
    // is told, and only when none works.
    std::string reason = "SDL has neither driver";
    for (const char* name : wanted)
    {
        // The whole driver list is searched for one name before the next is tried, so the order of
        // preference holds whatever order SDL lists them in.
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
        {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || std::strcmp(info.name, name) != 0)
                continue;
            // Target texture support is required because both pictures of the device are textures
            // that are rendered into.
            SDL_Renderer* renderer =
                SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (renderer != nullptr)
            {
                driverName = name;
                return renderer;
            }
            // Taken at once, before another SDL call can replace the error text.
            reason = std::string(name) + ": " + SDL_GetError();
        }
    }
    RenderFailure("Render device: SDL made no OpenGL or OpenGL ES 2 renderer", reason.c_str());
    return nullptr;
}

class SdlRenderDevice;

// Begin and End mark no boundary: a Draw goes straight to the device's queue and stays there until
// a flush. The batch holds a reference, so the device must outlive it.
class SdlSpriteBatch final : public ISpriteBatch
{
public:
    explicit SdlSpriteBatch(SdlRenderDevice& device) : m_device(device) {}
    RenderResult Begin() override { return render_result::Ok; }
    RenderResult Draw(const IRenderTexture* texture, const RectI* source, const Vec2* scaling,
                      const Vec2* rotationCentre, float rotation, const Vec2* translation,
                      uint32_t colour) override;
    RenderResult End() override;

private:
    SdlRenderDevice& m_device;
};

// Forwards to DrawDebugText. The glyph texture belongs to the device and is shared by its fonts,
// so a font must not be used after the device is gone.
class SdlDebugFont final : public IDebugFont
{
public:
    explicit SdlDebugFont(SdlRenderDevice& device) : m_device(device) {}
    RenderResult Begin() override { return render_result::Ok; }
    int32_t DrawText(const char* text, RectI& rect, uint32_t format, uint32_t colour) override;
    RenderResult End() override { return render_result::Ok; }

private:
    SdlRenderDevice& m_device;
};

// The casts keep the low 8 bits after each shift: 0x80FF4020 gives a 128, r 255, g 64 and b 32.
SDL_Color ToSdlColor(uint32_t argb)
{
    SDL_Color c;
    c.a = static_cast<Uint8>(argb >> 24);
    c.r = static_cast<Uint8>(argb >> 16);
    c.g = static_cast<Uint8>(argb >> 8);
    c.b = static_cast<Uint8>(argb);
    return c;
}

class SdlRenderDevice final : public IRenderDevice
{
public:
    // Starts SDL's video, makes the renderer, fills the hub and then calls Reset, which needs the
    // renderer for its targets. The caller's device pointer is set only on success. An early
    // return after made exists runs its destructor, which releases what was built and balances
    // SDL_InitSubSystem.
    static RenderResult Create(SDL_Window* window, PresentParameters& parameters,
                               std::unique_ptr<IRenderDevice>& device)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            RenderFailure("Render device: SDL could not start its video", SDL_GetError());
            return render_result::NotAvailable;
        }
        std::unique_ptr<SdlRenderDevice> made(new SdlRenderDevice(window));
        std::string driverName;
        made->m_renderer = CreateGlRenderer(window, driverName);
        if (made->m_renderer == nullptr)
            return render_result::NotAvailable;
        {
            std::string name;
            // A renderer without a readable name is no failure; GetAdapterIdentifier then probes
            // for one itself.
            if (ReadGlRendererName(name))
            {
                std::lock_guard<std::mutex> lock(g_adapterNameMutex);
                g_adapterName = name;
            }
        }
        made->m_hub->renderer = made->m_renderer;
        made->m_hub->mainThread = std::this_thread::get_id();
        // The hub can outlive the device, so this bare pointer is good only until the destructor
        // clears flushQueue.
        made->m_hub->flushQueue = [device = made.get()] { device->FlushQueue(); };
        const RenderResult result = made->Reset(parameters);
        if (RenderFailed(result))
            return result;
        device = std::move(made);
        return render_result::Ok;
    }

    ~SdlRenderDevice() override
    {
        // The queue points at textures about to be freed and no frame will show it, so it is
        // dropped rather than drawn.
        m_queue.clear();
        {
            std::lock_guard<std::mutex> lock(m_hub->mutex);
            m_hub->flushQueue = nullptr;
            // Nulling gpu makes the textures' own destructors, which may run much later, find
            // nothing to free. This must come before SDL_DestroyRenderer, which frees the
            // renderer's remaining textures itself.
            for (SdlTexture* texture : m_hub->live)
            {
                if (texture->gpu != nullptr)
                    SDL_DestroyTexture(texture->gpu);
                texture->gpu = nullptr;
            }
            for (SDL_Texture* texture : m_hub->doomed)
                SDL_DestroyTexture(texture);
            m_hub->doomed.clear();
            m_hub->renderer = nullptr;
        }
        // The saved ramp is put back only if SetGammaRamp managed to read it; otherwise this
        // device never changed the display's gamma.
        if (m_gammaSaved)
            SDL_SetWindowGammaRamp(m_window, m_savedGamma[0], m_savedGamma[1], m_savedGamma[2]);
        DestroyTargets();
        if (m_fontTexture != nullptr)
            SDL_DestroyTexture(m_fontTexture);
        if (m_renderer != nullptr)
            SDL_DestroyRenderer(m_renderer);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    RenderResult TestCooperativeLevel() override
    {
        // A hidden full-screen window reads as lost. Once it is back, DeviceNotReset follows if
        // Present ran while it was hidden, and Ok if it did not.
        if (!m_parameters.windowed && WindowHidden())
            return render_result::DeviceLost;
        return m_needsReset ? render_result::DeviceNotReset : render_result::Ok;
    }

    RenderResult Reset(PresentParameters& parameters) override
    {
        // Refused before anything changes, so the old pictures and parameters stay in use. The
        // zero check also protects the divisions in FitRect.
        if (parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0 ||
            parameters.backBufferWidth > kMaxTextureSize || parameters.backBufferHeight > kMaxTextureSize)
            return render_result::InvalidCall;
        // A reset starts both pictures afresh: what was drawn and not shown is gone.
        m_queue.clear();
        // m_parameters still holds the old size here and must not be replaced before this test. A
        // null m_back covers the first call and a retry after the targets could not be made.
        if (m_back == nullptr || parameters.backBufferWidth != m_parameters.backBufferWidth ||
            parameters.backBufferHeight != m_parameters.backBufferHeight)
        {
            DestroyTargets();
            m_back = CreateTarget(parameters.backBufferWidth, parameters.backBufferHeight);
            m_front = CreateTarget(parameters.backBufferWidth, parameters.backBufferHeight);
            if (m_back == nullptr || m_front == nullptr)
            {
                RenderFailure("Render device: SDL could not make the back buffer", SDL_GetError());
                DestroyTargets();
                return render_result::OutOfVideoMemory;
            }
        }
        // The desktop full-screen flag has more than one bit and includes the plain full-screen
        // bit. Comparing the masked value with the whole flag also switches a window that is in
        // the other full-screen mode.
        const Uint32 fullScreenFlag =
            parameters.windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
        if ((SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != fullScreenFlag)
        {
            SDL_SetWindowFullscreen(m_window, fullScreenFlag);
            if (fullScreenFlag != 0)
                CoverDisplayWithoutWindowManager(m_window);
        }
        // Default and One both wait for the display; Immediate alone turns the wait off.
        SDL_RenderSetVSync(m_renderer,
                           parameters.presentationInterval == present_interval::Immediate ? 0 : 1);
        m_parameters = parameters;
        m_finder = HiddenDrawFinder(parameters.backBufferWidth, parameters.backBufferHeight);
        m_needsReset = false;
        // Asked after the full-screen switch, which can change the display mode the window
        // reports.
        m_pacer = PresentPacer(RefreshRate());
        // Both pictures start black, as after a device reset.
        ClearTarget(m_front, 0xFF000000u);
        ClearTarget(m_back, 0xFF000000u);
        return render_result::Ok;
    }

    // Flushes the queue into the back buffer, copies that to the window, waits if pacing is on and
    // shows it. After success the new m_back holds an older picture, not black, so a frame that
    // does not cover everything must start with Clear.
    RenderResult Present() override
    {
        DrainDoomed();
        if (!m_parameters.windowed && WindowHidden())
        {
            // The queue is left as it is, since the Reset asked for here drops it.
            m_needsReset = true;
            return render_result::DeviceLost;
        }
        FlushQueue();
        // Must follow the flush, which binds the back buffer as render target.
        SDL_SetRenderTarget(m_renderer, nullptr);
        const SDL_Rect destination = FitRect();
        const uint64_t output = OutputPixels();
        const uint64_t shown = static_cast<uint64_t>(destination.w) * static_cast<uint64_t>(destination.h);
        // An 800 x 600 picture on a 1920 x 1080 output fills 1440 x 1080, which is 1,555,200 of
        // 2,073,600 pixels, so the output is cleared first. A picture that covers everything saves
        // that fill, and an unknown output size counts as 0 and skips it too.
        if (shown < output)
        {
            // Bars beside the letterboxed picture.
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            m_fill.clearedPixels += output;
        }
        SDL_SetTextureBlendMode(m_back, SDL_BLENDMODE_NONE);
        // A copy at the same size takes each pixel as it is; filtering is for scaling.
        const bool sameSize = destination.w == static_cast<int>(m_parameters.backBufferWidth) &&
                              destination.h == static_cast<int>(m_parameters.backBufferHeight);
        SetScaleMode(m_back, sameSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_RenderCopy(m_renderer, m_back, nullptr, &destination);
        m_fill.copiedPixels += shown;
        MatchPointerToPicture(destination);
        // The counts are closed after the copy to the window, so LastFrameFill covers the whole
        // frame and later draws count for the next.
        m_lastFill = m_fill;
        m_fill = FillStats{};
        // The copy has already been given to SDL, so exchanging the pointers before the picture is
        // shown does not affect it.
        std::swap(m_back, m_front);
        if (m_pacing)
        {
            const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
            // The wait sits after all drawing and just before the picture is shown. The steady
            // clock keeps a change of system time from upsetting it.
            const int64_t delay = m_pacer.DelayBeforePresent(now);
            if (delay > 0)
                std::this_thread::sleep_for(std::chrono::nanoseconds(delay));
        }
        SDL_RenderPresent(m_renderer);
        // Between calls the back buffer is the bound render target. DrawDebugText relies on this
        // when the queue is empty, because FlushQueue then returns without binding anything.
        SDL_SetRenderTarget(m_renderer, m_back);
        return render_result::Ok;
    }

    RenderResult BeginScene() override
    {
        DrainDoomed();
        // The flag checks pairing only: a second BeginScene or a stray EndScene gets InvalidCall,
        // while queueing and Present do not look at it.
        if (m_inScene)
            return render_result::InvalidCall;
        m_inScene = true;
        return render_result::Ok;
    }

    RenderResult EndScene() override
    {
        if (!m_inScene)
            return render_result::InvalidCall;
        m_inScene = false;
        return render_result::Ok;
    }

    RenderResult Clear(uint32_t flags, uint32_t colour, float /*z*/, uint32_t /*stencil*/) override
    {
        DrainDoomed();
        // There is no depth or stencil buffer, so a request to clear just those succeeds with
        // nothing to do.
        if ((flags & clear_flags::Target) != 0 && m_back != nullptr)
        {
            QueuedDraw clear;
            clear.clearColour = colour;
            const float w = static_cast<float>(m_parameters.backBufferWidth);
            const float h = static_cast<float>(m_parameters.backBufferHeight);
            // The clear enters the queue as an opaque quad over the whole back buffer, whatever
            // alpha its colour has, because it replaces every pixel. That lets the finder drop
            // what was queued before it.
            clear.footprint = DrawFootprint{{{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}}, true};
            m_queue.push_back(clear);
        }
        return render_result::Ok;
    }

    RenderResult GetBackBuffer(std::unique_ptr<IRenderSurface>& surface) override
    {
        if (m_back == nullptr)
            return render_result::InvalidCall;
        SurfaceDesc desc;
        desc.format = PixelFormat::A8R8G8B8;
        desc.pool = Pool::Default;
        desc.width = m_parameters.backBufferWidth;
        desc.height = m_parameters.backBufferHeight;
        // Four bytes a pixel: 800 x 600 gives 1,920,000.
        desc.size = desc.width * desc.height * 4;
        surface = std::make_unique<SdlSurface>(desc);
        return render_result::Ok;
    }

    RenderResult SetViewport(const Viewport& viewport) override
    {
        m_viewport = viewport;
        return render_result::Ok;
    }

    RenderResult SetTransform(TransformType type, const Matrix& matrix) override
    {
        m_transforms[static_cast<uint32_t>(type)] = matrix;
        return render_result::Ok;
    }

    RenderResult SetVertexShader(uint32_t vertexFormat) override
    {
        m_vertexFormat = vertexFormat;
        return render_result::Ok;
    }

    RenderResult SetRenderState(RenderState state, uint32_t value) override
    {
        // A new blend factor applies to quads queued from now on. DrawQuad settles the mode when
        // it queues, so earlier draws keep theirs and no flush is needed.
        m_states[static_cast<uint32_t>(state)] = value;
        return render_result::Ok;
    }

    RenderResult GetRenderState(RenderState state, uint32_t& value) override
    {
        const auto found = m_states.find(static_cast<uint32_t>(state));
        // Blend states that were never set read as SrcAlpha and InvSrcAlpha, so sprites blend
        // normally from the start. Other unset states read as 0.
        if (found != m_states.end())
            value = found->second;
        else if (state == RenderState::SrcBlend)
            value = blend::SrcAlpha;
        else if (state == RenderState::DestBlend)
            value = blend::InvSrcAlpha;
        else
            value = 0;
        return render_result::Ok;
    }

    RenderResult SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override
    {
        m_stageStates[{stage, static_cast<uint32_t>(state)}] = value;
        return render_result::Ok;
    }

    RenderResult SetLight(uint32_t index, const Light& light) override
    {
        m_lights[index] = light;
        return render_result::Ok;
    }

    RenderResult LightEnable(uint32_t index, bool enable) override
    {
        m_lightsOn[index] = enable;
        return render_result::Ok;
    }

    void SetGammaRamp(uint32_t /*flags*/, const GammaRamp& ramp) override
    {
        // The display's own ramp is read once, before the first change, for the destructor to
        // restore. If it cannot be read, no ramp is set at all. If reading works but setting
        // fails, later calls try again without a second message.
        if (!m_gammaSaved && !m_gammaUnsupported)
            m_gammaSaved =
                SDL_GetWindowGammaRamp(m_window, m_savedGamma[0], m_savedGamma[1], m_savedGamma[2]) == 0;
        if (!m_gammaSaved || SDL_SetWindowGammaRamp(m_window, ramp.red, ramp.green, ramp.blue) != 0)
        {
            if (!m_gammaUnsupported)
                RenderFailure("Render device: the display has no gamma ramp; gamma stays as it is",
                              SDL_GetError());
            m_gammaUnsupported = true;
        }
    }

    RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t /*usage*/,
                               PixelFormat format, Pool pool,
                               std::unique_ptr<IRenderTexture>& texture) override
    {
        const RenderResult valid = CpuTexture::Validate(width, height, levels, format, kMaxTextureSize);
        if (RenderFailed(valid))
            return valid;
        // Reserved before the object is made, so a request over the budget ends here with the
        // caller's pointer untouched.
        if (!CpuTexture::ReserveBytes(*m_account, width, height, format, pool))
            return render_result::OutOfVideoMemory;
        texture = std::make_unique<SdlTexture>(width, height, format, pool, m_account, m_hub);
        return render_result::Ok;
    }

    uint32_t GetAvailableTextureMem() override { return m_account->Available(); }

    RenderResult GetFrontBuffer(IRenderTexture& destination) override
    {
        auto* target = dynamic_cast<CpuTexture*>(&destination);
        const uint32_t w = m_parameters.backBufferWidth;
        const uint32_t h = m_parameters.backBufferHeight;
        // The destination may be larger than the back buffer but not smaller, and must have a
        // 32-bit colour format.
        if (target == nullptr || m_front == nullptr ||
            (target->Format() != PixelFormat::A8R8G8B8 && target->Format() != PixelFormat::X8R8G8B8) ||
            target->Width() < w || target->Height() < h)
            return render_result::InvalidCall;
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        // m_front holds the picture presented last, or black when nothing was presented since the
        // reset. Draws still in the queue are not part of it.
        SDL_SetRenderTarget(m_renderer, m_front);
        // The last argument is the bytes in a row: 800 pixels make 3200.
        const int read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                              static_cast<int>(w * 4));
        // Reported before the target is bound back, as another SDL call could replace the error
        // text.
        if (read != 0)
            RenderFailure("Render device: SDL could not read the front buffer", SDL_GetError());
        // Done after a failed read as well, or later drawing would land in the front picture.
        SDL_SetRenderTarget(m_renderer, m_back);
        if (read != 0 || !target->WriteArgb(pixels.data(), w, h))
            return render_result::InvalidCall;
        return render_result::Ok;
    }

    RenderResult CreateSpriteBatch(std::unique_ptr<ISpriteBatch>& batch) override
    {
        batch = std::make_unique<SdlSpriteBatch>(*this);
        return render_result::Ok;
    }

    RenderResult CreateDebugFont(std::unique_ptr<IDebugFont>& font) override
    {
        // Made at the first request and kept until the device goes; later fonts share it.
        if (m_fontTexture == nullptr && !MakeFontTexture())
            return render_result::OutOfVideoMemory;
        font = std::make_unique<SdlDebugFont>(*this);
        return render_result::Ok;
    }

    void MinimizeWindow() override { SDL_MinimizeWindow(m_window); }

    void SetVideoMemoryBudget(uint64_t bytes) override { m_account->SetBudget(bytes); }
    uint64_t GetVideoMemoryBudget() const override { return m_account->Budget(); }
    void SetPacing(bool on) override { m_pacing = on; }
    FillStats LastFrameFill() const override { return m_lastFill; }

    // One textured quad of the sprite batch with the device's blend pair.
    RenderResult DrawQuad(const IRenderTexture* texture, const RectI* source, const Vec2* scaling,
                          const Vec2* rotationCentre, float rotation, const Vec2* translation,
                          uint32_t colour)
    {
        // The const is cast away because drawing may refresh the SDL copy and its bookkeeping.
        // Upload must come before the quad is queued, since it creates gpu and may flush the
        // queue.
        auto* sdlTexture = const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(texture));
        if (sdlTexture == nullptr || !Upload(*sdlTexture))
            return render_result::InvalidCall;
        const SpriteQuad quad = ComputeSpriteQuad(sdlTexture->Width(), sdlTexture->Height(), source, scaling,
                                                  rotationCentre, rotation, translation);
        const float tw = static_cast<float>(sdlTexture->Width());
        const float th = static_cast<float>(sdlTexture->Height());
        // Texture coordinates are fractions of the whole texture: columns 64 to 128 of one 256
        // wide give u 0.25 to 0.5.
        const float u0 = static_cast<float>(quad.source.left) / tw;
        const float v0 = static_cast<float>(quad.source.top) / th;
        const float u1 = static_cast<float>(quad.source.right) / tw;
        const float v1 = static_cast<float>(quad.source.bottom) / th;
        // Runs round the quad from top left through top right and bottom right to bottom left, the
        // order that the corners and FlushQueue's indices use.
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex vertices[4];
        const SDL_Color sdlColour = ToSdlColor(colour);
        for (int i = 0; i < 4; ++i)
        {
            vertices[i].position = SDL_FPoint{quad.corners[i].x, quad.corners[i].y};
            vertices[i].color = sdlColour;
            vertices[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
        }
        QueuedDraw draw;
        draw.texture = sdlTexture->gpu;
        draw.mode = CurrentBlendMode();
        // With texel and colour alpha both 255, normal blending weighs the source by 1 and the
        // destination by 0, so a plain write gives the same result. At colour alpha 254 the old
        // picture still shows through, so blending stays. Additive and custom modes use the
        // destination even for opaque texels and are left alone.
        if (draw.mode == SDL_BLENDMODE_BLEND && sdlTexture->opaque && sdlColour.a == 255)
            draw.mode = SDL_BLENDMODE_NONE;
        std::copy(std::begin(vertices), std::end(vertices), draw.vertices);
        // Only a quad written without blending may hide the draws below it.
        draw.footprint.opaque = draw.mode == SDL_BLENDMODE_NONE;
        // The filter is chosen here while the source rectangle is at hand; the queued entry does
        // not keep that rectangle.
        draw.pixelExact = PixelExact(quad);
        for (int i = 0; i < 4; ++i)
            draw.footprint.corners[i] = quad.corners[i];
        m_queue.push_back(draw);
        return render_result::Ok;
    }

    // Draws the queued draws that show, in order, into the back buffer.
    void FlushQueue()
    {
        // This may run in mid-frame, when a queued texture is about to change or be freed, or when
        // text is drawn. Order is kept, so the picture is the same, but draws already made can no
        // longer be dropped as covered. It must not lock the hub's mutex, which ~SdlTexture holds
        // while calling it.
        if (m_queue.empty())
            return;
        std::vector<DrawFootprint> footprints;
        footprints.reserve(m_queue.size());
        for (const QueuedDraw& draw : m_queue)
            footprints.push_back(draw.footprint);
        // One flag for each queued entry. Clears are passed in too, so index i means the same draw
        // in both lists.
        const std::vector<bool> hidden = m_finder.Find(footprints);
        SDL_SetRenderTarget(m_renderer, m_back);
        // Two triangles that share the diagonal from corner 0 to corner 2.
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        for (size_t i = 0; i < m_queue.size(); ++i)
        {
            if (hidden[i])
                continue;
            const QueuedDraw& draw = m_queue[i];
            if (draw.texture == nullptr)
            {
                // ClearTarget leaves the back buffer bound, so the loop can go straight on
                // drawing.
                ClearTarget(m_back, draw.clearColour);
                m_fill.clearedPixels += BackBufferPixels();
                continue;
            }
            SDL_SetTextureBlendMode(draw.texture, draw.mode);
            SetScaleMode(draw.texture, draw.pixelExact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            // Counted after the hidden draws are skipped, so the figures show what was really sent
            // to be filled.
            CountQuad(draw.footprint, draw.mode);
            // One failed quad does not stop the ones after it.
            if (SDL_RenderGeometry(m_renderer, draw.texture, draw.vertices, 4, indices, 6) != 0)
                ReportOnce(m_drawFailureReported, "Render device: SDL could not draw a picture");
        }
        m_queue.clear();
    }

    int32_t DrawDebugText(const char* text, RectI& rect, uint32_t format, uint32_t colour)
    {
        int32_t height = 0;
        // When the measuring helper returns true, the height is the whole answer and nothing is
        // drawn. The same holds without text or without a glyph texture.
        if (MeasureDebugTextRect(text, rect, format, height) || text == nullptr || m_fontTexture == nullptr)
            return height;
        // Drawn at once, over what was queued before it.
        FlushQueue();
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        const SDL_Color sdlColour = ToSdlColor(colour);
        // Sixteen columns by six rows of cells, which must match the layout MakeFontTexture
        // writes.
        const float atlasW = 16.0f * kDebugFontCell;
        const float atlasH = 6.0f * kDebugFontCell;
        float penX = static_cast<float>(rect.left);
        float penY = static_cast<float>(rect.top);
        for (const char* p = text; *p != '\0'; ++p)
        {
            // Through unsigned char, so that bytes above 127 do not turn negative where char is
            // signed.
            const int code = static_cast<unsigned char>(*p);
            if (code == '\n')
            {
                penX = static_cast<float>(rect.left);
                penY += kDebugFontCell;
                continue;
            }
            // The character kDebugFontFirst itself and those outside the table get no quad, but
            // the pen still moves on by one cell.
            if (code > kDebugFontFirst && code < kDebugFontFirst + kDebugFontGlyphCount)
            {
                // Glyph 33 sits in column 1 (33 % 16) of row 2 (33 / 16).
                const int glyph = code - kDebugFontFirst;
                const float u0 = static_cast<float>((glyph % 16) * kDebugFontCell) / atlasW;
                const float v0 = static_cast<float>((glyph / 16) * kDebugFontCell) / atlasH;
                const float u1 = u0 + kDebugFontCell / atlasW;
                const float v1 = v0 + kDebugFontCell / atlasH;
                const float cell = static_cast<float>(kDebugFontCell);
                // Indices count from the glyph's own first vertex: the third glyph drawn starts at
                // 8 and uses 8, 9, 10, 8, 10, 11.
                const int base = static_cast<int>(vertices.size());
                vertices.push_back(SDL_Vertex{SDL_FPoint{penX, penY}, sdlColour, SDL_FPoint{u0, v0}});
                vertices.push_back(SDL_Vertex{SDL_FPoint{penX + cell, penY}, sdlColour, SDL_FPoint{u1, v0}});
                vertices.push_back(
                    SDL_Vertex{SDL_FPoint{penX + cell, penY + cell}, sdlColour, SDL_FPoint{u1, v1}});
                vertices.push_back(SDL_Vertex{SDL_FPoint{penX, penY + cell}, sdlColour, SDL_FPoint{u0, v1}});
                for (int index : {0, 1, 2, 0, 2, 3})
                    indices.push_back(base + index);
                ++m_fill.quads;
                m_fill.blendedPixels += static_cast<uint64_t>(kDebugFontCell * kDebugFontCell);
            }
            penX += kDebugFontCell;
        }
        // Text with no visible character leaves the lists empty. Otherwise all its glyphs go to
        // SDL in one call.
        if (!vertices.empty())
        {
            SDL_SetTextureBlendMode(m_fontTexture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(m_renderer, m_fontTexture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        return height;
    }

private:
    // The pacer's 60 holds only until Reset replaces it with one for the real refresh rate.
    explicit SdlRenderDevice(SDL_Window* window)
        : m_window(window), m_hub(std::make_shared<SdlTextureHub>()),
          m_account(std::make_shared<VideoMemoryAccount>(VideoMemoryAccount::DefaultBudget())), m_pacer(60),
          m_pacing(DefaultPacing())
    {
    }

    bool WindowHidden() const
    {
        // A window that is visible but lacks input focus counts as hidden too, unless
        // AssumeForeground() says otherwise.
        const Uint32 flags = SDL_GetWindowFlags(m_window);
        if ((flags & SDL_WINDOW_MINIMIZED) != 0)
            return true;
        return (flags & SDL_WINDOW_INPUT_FOCUS) == 0 && !AssumeForeground();
    }

    int RefreshRate() const
    {
        // Asks for the window's mode first, then for that of the display it is on. SDL gives a
        // rate of 0 when it is unknown, so both are checked before 60 is taken.
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
            return mode.refresh_rate;
        const int display = SDL_GetWindowDisplayIndex(m_window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            return mode.refresh_rate;
        return 60;
    }

    // In full screen the mouse moves a pointer on the picture, which is scaled to the
    // display: relative motion, counted in display pixels, is scaled the other way so
    // that the pointer keeps up with the hand and no more.
    void MatchPointerToPicture(const SDL_Rect& picture)
    {
        // An 800 wide picture shown 1440 wide gives 800 / 1440, written as 0.555556, so 1440
        // display pixels of hand movement cross the picture once. Windowed mode uses 1.
        const double scale = m_parameters.windowed || picture.w <= 0
                                 ? 1.0
                                 : static_cast<double>(m_parameters.backBufferWidth) / picture.w;
        // Present calls this each frame, so the hint is set only when the scale changes.
        // m_pointerScale starts at 0, which differs from any real scale, so the first call sets
        // it.
        if (scale == m_pointerScale)
            return;
        m_pointerScale = scale;
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", scale);
        SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SPEED_SCALE, text);
    }

    // The filter is a property of the texture, not of a draw: SDL's draws of the texture
    // still waiting in its own batch must be done before it changes.
    void SetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode)
    {
        SDL_ScaleMode current = SDL_ScaleModeLinear;
        // Leaving before the flush when the filter already fits lets SDL keep collecting draws in
        // its batch.
        if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode)
            return;
        SDL_RenderFlush(m_renderer);
        SDL_SetTextureScaleMode(texture, mode);
    }

    // Whether the quad puts each texel of its source on one pixel, unscaled, unturned and
    // on whole pixels: filtering then gives each texel as it is, so the cheaper nearest
    // sampling draws the same pixels.
    static bool PixelExact(const SpriteQuad& quad)
    {
        const auto whole = [](float v) { return v == std::floor(v); };
        const Vec2* c = quad.corners;
        // A 64 x 32 source with corners from (10, 20) to (74, 52) passes. Moved to x 10.5 it
        // fails, as linear filtering would then mix neighbouring texels. A mirrored quad has a
        // negative width or height and fails the last two tests.
        return whole(c[0].x) && whole(c[0].y) && c[1].y == c[0].y && c[3].x == c[0].x && c[2].x == c[1].x &&
               c[2].y == c[3].y &&
               c[1].x - c[0].x == static_cast<float>(quad.source.right - quad.source.left) &&
               c[3].y - c[0].y == static_cast<float>(quad.source.bottom - quad.source.top);
    }

    uint64_t BackBufferPixels() const
    {
        // Widened before multiplying, so the product is formed in 64 bits.
        return static_cast<uint64_t>(m_parameters.backBufferWidth) * m_parameters.backBufferHeight;
    }

    uint64_t OutputPixels() const
    {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        // An unknown size gives 0, which makes Present skip the clearing of bars.
        return outW > 0 && outH > 0 ? static_cast<uint64_t>(outW) * static_cast<uint64_t>(outH) : 0;
    }

    void CountQuad(const DrawFootprint& footprint, SDL_BlendMode mode)
    {
        SpriteQuad quad;
        std::copy(std::begin(footprint.corners), std::end(footprint.corners), quad.corners);
        // Measures only the part of the quad inside the back buffer, with the fraction cut off, so
        // pictures hanging over the edge do not inflate the fill count.
        const auto pixels =
            static_cast<uint64_t>(QuadAreaInside(quad, static_cast<double>(m_parameters.backBufferWidth),
                                                 static_cast<double>(m_parameters.backBufferHeight)));
        ++m_fill.quads;
        (mode == SDL_BLENDMODE_NONE ? m_fill.opaquePixels : m_fill.blendedPixels) += pixels;
    }

    SDL_Rect FitRect() const
    {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        const int w = static_cast<int>(m_parameters.backBufferWidth);
        const int h = static_cast<int>(m_parameters.backBufferHeight);
        // Without a known output size the picture is placed unscaled in the corner.
        if (outW <= 0 || outH <= 0)
            return SDL_Rect{0, 0, w, h};
        // The largest picture of the back buffer's shape that fits, centred.
        int fitW = outW;
        // Tries the full width first. For 800 x 600 on 1280 x 1024 the height is 960, which fits,
        // leaving 32 rows above and below. On 1366 x 768 it would be 1024, too tall, so the height
        // becomes 768 and the width 1024, with 171 columns at the left. The products are 64-bit to
        // avoid overflow.
        int fitH = static_cast<int>(static_cast<int64_t>(outW) * h / w);
        if (fitH > outH)
        {
            fitH = outH;
            fitW = static_cast<int>(static_cast<int64_t>(outH) * w / h);
        }
        return SDL_Rect{(outW - fitW) / 2, (outH - fitH) / 2, fitW, fitH};
    }

    SDL_Texture* CreateTarget(uint32_t width, uint32_t height)
    {
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(width), static_cast<int>(height));
        if (texture != nullptr)
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    void DestroyTargets()
    {
        // The target is unbound before its texture is freed. Both pointers end up null, so a
        // second call does nothing and Reset knows to make new ones.
        if (m_renderer != nullptr)
            SDL_SetRenderTarget(m_renderer, nullptr);
        if (m_back != nullptr)
            SDL_DestroyTexture(m_back);
        if (m_front != nullptr)
            SDL_DestroyTexture(m_front);
        m_back = nullptr;
        m_front = nullptr;
    }

    void ClearTarget(SDL_Texture* target, uint32_t colour)
    {
        if (target == nullptr)
            return;
        SDL_SetRenderTarget(m_renderer, target);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        const SDL_Color c = ToSdlColor(colour);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m_renderer);
        // Binds the back buffer again even when the front picture was the one cleared, as later
        // draws expect it.
        SDL_SetRenderTarget(m_renderer, m_back);
    }

    void DrainDoomed()
    {
        std::vector<SDL_Texture*> doomed;
        {
            // Held just for the swap, so threads destroying textures do not wait for the flush and
            // the SDL calls below.
            std::lock_guard<std::mutex> lock(m_hub->mutex);
            doomed.swap(m_hub->doomed);
        }
        // A queued draw may use one of them.
        if (!doomed.empty())
            FlushQueue();
        for (SDL_Texture* texture : doomed)
            SDL_DestroyTexture(texture);
    }

    // Brings the SDL texture up to the texture's pixels; false when there is nothing
    // to draw yet.
    bool Upload(SdlTexture& texture)
    {
        // An unchanged texture costs one comparison and no transfer.
        if (texture.gpu != nullptr && texture.uploadedRevision == texture.Revision())
            return true;
        uint64_t revision = 0;
        // A texture with no SDL copy yet gives false here, and DrawQuad then answers InvalidCall.
        if (!texture.ReadArgb(m_uploadBuffer, &revision))
            return texture.gpu != nullptr; // being written: draw what was there
        // Queued draws of the old pixels are drawn before the new ones arrive.
        if (texture.gpu != nullptr)
            FlushQueue();
        if (texture.gpu == nullptr)
        {
            SDL_Texture* gpu =
                SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  static_cast<int>(texture.Width()), static_cast<int>(texture.Height()));
            if (gpu == nullptr)
            {
                ReportOnce(m_uploadFailureReported, "Render device: SDL could not make a texture");
                return false;
            }
            SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
            // Taken only to store the pointer, which the destructors of device and texture read
            // under the same lock. The flush above runs without it.
            std::lock_guard<std::mutex> lock(m_hub->mutex);
            texture.gpu = gpu;
        }
        SDL_UpdateTexture(texture.gpu, nullptr, m_uploadBuffer.data(), static_cast<int>(texture.Width() * 4));
        // The revision that came with the pixels is stored, not the current one, so a write made
        // since then still differs and is uploaded at the next draw.
        texture.uploadedRevision = revision;
        // Alpha is the top byte, so one comparison tests it: 0xFF102030 passes and 0xFE102030 does
        // not. An opaque result lets DrawQuad skip blending.
        texture.opaque = std::all_of(m_uploadBuffer.begin(), m_uploadBuffer.end(),
                                     [](uint32_t argb) { return argb >= 0xFF000000u; });
        return true;
    }

    bool MakeFontTexture()
    {
        const int w = 16 * kDebugFontCell;
        const int h = 6 * kDebugFontCell;
        // The background is white with alpha 0 and the strokes are white with alpha 255, so the
        // vertex colour alone decides the colour of the text.
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0x00FFFFFFu);
        for (int glyph = 0; glyph < kDebugFontGlyphCount; ++glyph)
        {
            const int gx = (glyph % 16) * kDebugFontCell;
            const int gy = (glyph / 16) * kDebugFontCell;
            // The highest bit of a row byte is its leftmost pixel: column 0 tests 0x80 and column
            // 3 tests 0x10.
            for (int row = 0; row < kDebugFontCell; ++row)
                for (int col = 0; col < kDebugFontCell; ++col)
                    if ((kDebugFontGlyphs[glyph][row] & (0x80 >> col)) != 0)
                        pixels[static_cast<size_t>(gy + row) * w + gx + col] = 0xFFFFFFFFu;
        }
        m_fontTexture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (m_fontTexture == nullptr)
        {
            RenderFailure("Render device: SDL could not make the debug font's texture", SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(m_fontTexture, SDL_ScaleModeNearest);
        SDL_UpdateTexture(m_fontTexture, nullptr, pixels.data(), w * 4);
        return true;
    }

    // Draws are repeated every frame: a failure of theirs is told the first time only.
    static void ReportOnce(bool& reported, const char* text)
    {
        // The caller supplies the flag, so each kind of failure has its own first message.
        if (reported)
            return;
        reported = true;
        RenderFailure(text, SDL_GetError());
    }

    SDL_BlendMode CurrentBlendMode()
    {
        // Read through GetRenderState so that unset factors take its defaults. The result is never
        // SDL_BLENDMODE_NONE; DrawQuad alone chooses that.
        uint32_t src = 0;
        uint32_t dest = 0;
        GetRenderState(RenderState::SrcBlend, src);
        GetRenderState(RenderState::DestBlend, dest);
        if (src == blend::SrcAlpha && dest == blend::InvSrcAlpha)
            return SDL_BLENDMODE_BLEND;
        if (src == blend::SrcAlpha && dest == blend::One)
            return SDL_BLENDMODE_ADD;
        // The destination's alpha is never shown, so the custom modes keep it.
        const auto custom = [](SDL_BlendFactor s, SDL_BlendFactor d)
        {
            // The colour is source times s plus destination times d. The alpha part multiplies the
            // source by 0 and the destination by 1.
            return SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        };
        // Darkens by the source: a white texel gives black and a black one leaves the destination
        // as it was.
        if (src == blend::Zero && dest == blend::InvSrcColor)
            return custom(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR);
        // A source of 0.25 over a destination of 0.5 gives 0.25 x 0.25 + 0.5 x 0.75 = 0.4375.
        if (src == blend::SrcColor && dest == blend::InvSrcColor)
            return custom(SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR);
        if (src == blend::SrcColor && dest == blend::One)
            return custom(SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE);
        // Both factors are packed into one key, for example (2, 1) into 0x20001. insert reports
        // true only for a new key, so each pair is told once and not on every draw.
        if (m_warnedPairs.insert(src << 16 | dest).second)
        {
            char text[128];
            std::snprintf(text, sizeof text,
                          "Render device: blend pair (%u, %u) is drawn as normal blending\n", src, dest);
            RenderDiagnostic(text);
        }
        return SDL_BLENDMODE_BLEND;
    }

    SDL_Window* m_window;
    SDL_Renderer* m_renderer = nullptr;
    // The picture being drawn, which FlushQueue fills. Present exchanges it with m_front, so no
    // other code should keep a copy of either pointer.
    SDL_Texture* m_back = nullptr;
    SDL_Texture* m_front = nullptr;
    SDL_Texture* m_fontTexture = nullptr;
    // The parameters of the last successful Reset; their size is also the size of both targets.
    PresentParameters m_parameters;
    // A draw of the frame waiting to be shown; a clear when it has no texture.
    struct QueuedDraw
    {
        // Not owned. Whoever frees or updates the texture must flush the queue first.
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_Vertex vertices[4] = {};
        uint32_t clearColour = 0;
        // Holds the same corners as vertices, for the finder and the fill count. The two must be
        // set together.
        DrawFootprint footprint;
        bool pixelExact = false;
    };
    std::vector<QueuedDraw> m_queue;
    // The size given here is replaced by the first successful Reset, before anything can be
    // queued.
    HiddenDrawFinder m_finder{800, 600};
    FillStats m_fill;            // of the frame being drawn
    FillStats m_lastFill;        // of the frame presented last
    double m_pointerScale = 0.0; // the relative mouse speed set last; 0 before any
    std::shared_ptr<SdlTextureHub> m_hub;
    std::shared_ptr<VideoMemoryAccount> m_account;
    PresentPacer m_pacer;
    bool m_pacing;
    // Set when Present meets a hidden full-screen window, and cleared only by a successful Reset.
    bool m_needsReset = false;
    bool m_inScene = false;
    bool m_gammaSaved = false;
    bool m_drawFailureReported = false;
    bool m_uploadFailureReported = false;
    bool m_gammaUnsupported = false;
    Uint16 m_savedGamma[3][256] = {};
    Viewport m_viewport;
    uint32_t m_vertexFormat = 0;
    std::map<uint32_t, Matrix> m_transforms;
    std::map<uint32_t, uint32_t> m_states;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> m_stageStates;
    std::map<uint32_t, Light> m_lights;
    std::map<uint32_t, bool> m_lightsOn;
    std::set<uint32_t> m_warnedPairs;
    // Kept between uploads so that its storage can be used again.
    std::vector<uint32_t> m_uploadBuffer;
};

RenderResult SdlSpriteBatch::Draw(const IRenderTexture* texture, const RectI* source, const Vec2* scaling,
                                  const Vec2* rotationCentre, float rotation, const Vec2* translation,
                                  uint32_t colour)
{
    return m_device.DrawQuad(texture, source, scaling, rotationCentre, rotation, translation, colour);
}

RenderResult SdlSpriteBatch::End()
{
    // The quads stay in the queue, where draws of later batches can still hide them.
    return render_result::Ok;
}

int32_t SdlDebugFont::DrawText(const char* text, RectI& rect, uint32_t format, uint32_t colour)
{
    return m_device.DrawDebugText(text, rect, format, colour);
}

class SdlRenderSystem final : public IRenderSystem
{
public:
    SdlRenderSystem() = default;
    // Balances the SDL_InitSubSystem in CreateSdlRenderSystem. SDL counts these calls and a device
    // makes its own, so a device can outlive this object.
    ~SdlRenderSystem() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    uint32_t GetAdapterCount() override
    {
        // SDL reports an error as a negative number. It becomes 0, and the methods that check the
        // adapter number then refuse every one.
        const int count = SDL_GetNumVideoDisplays();
        return count > 0 ? static_cast<uint32_t>(count) : 0;
    }

    RenderResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode& mode) override
    {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &desktop) != 0)
        {
            RenderFailure("Render device: SDL has no desktop mode for the adapter", SDL_GetError());
            return render_result::InvalidCall;
        }
        mode.width = static_cast<uint32_t>(desktop.w);
        mode.height = static_cast<uint32_t>(desktop.h);
        mode.refreshRate = desktop.refresh_rate > 0 ? static_cast<uint32_t>(desktop.refresh_rate) : 0;
        // Desktops of 16 bits or fewer are reported as R5G6B5 and deeper ones as X8R8G8B8,
        // whatever SDL's exact format is.
        mode.format = SDL_BITSPERPIXEL(desktop.format) <= 16 ? PixelFormat::R5G6B5 : PixelFormat::X8R8G8B8;
        return render_result::Ok;
    }

    RenderResult GetDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps& caps) override
    {
        // The adapter number is the only thing checked; the caps are constants and no renderer is
        // asked.
        if (adapter >= GetAdapterCount())
            return render_result::InvalidCall;
        caps = DeviceCaps{};
        caps.deviceType = type;
        caps.adapterOrdinal = adapter;
        // Vertices are transformed on the CPU: no tweening.
        caps.vertexProcessingCaps = 0;
        caps.maxTextureWidth = kMaxTextureSize;
        caps.maxTextureHeight = kMaxTextureSize;
        return render_result::Ok;
    }

    RenderResult GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& identifier) override
    {
        if (adapter >= GetAdapterCount())
            return render_result::InvalidCall;
        std::string name;
        {
            // The name is copied and the lock released before the probe below, which takes the
            // same mutex and would otherwise deadlock.
            std::lock_guard<std::mutex> lock(g_adapterNameMutex);
            name = g_adapterName;
        }
        if (name.empty())
            name = ProbeAdapterName();
        identifier = AdapterIdentifier{};
        // snprintf cuts a long name to 511 characters and always ends it with a null, so the fixed
        // array cannot overflow.
        std::snprintf(identifier.description, sizeof identifier.description, "%s",
                      name.empty() ? "unknown" : name.c_str());
        std::snprintf(identifier.driver, sizeof identifier.driver, "SDL %d.%d.%d renderer", SDL_MAJOR_VERSION,
                      SDL_MINOR_VERSION, SDL_PATCHLEVEL);
        return render_result::Ok;
    }

    RenderResult CreateDevice(uint32_t /*adapter*/, DeviceType /*type*/, void* focusWindow,
                              uint32_t /*behaviourFlags*/, PresentParameters& parameters,
                              std::unique_ptr<IRenderDevice>& device) override
    {
        // The window in the parameters wins over the focus window. Either must be an SDL_Window
        // pointer, as it is cast without a check.
        void* handle = parameters.deviceWindow != nullptr ? parameters.deviceWindow : focusWindow;
        if (handle == nullptr)
            return render_result::InvalidCall;
        return SdlRenderDevice::Create(static_cast<SDL_Window*>(handle), parameters, device);
    }

private:
    // The renderer's name before any device exists: a hidden window with a renderer,
    // made and destroyed just to ask.
    static std::string ProbeAdapterName()
    {
        std::string name;
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window == nullptr)
        {
            RenderFailure("Render device: SDL could not make the window that names the renderer",
                          SDL_GetError());
            return name;
        }
        std::string driver;
        SDL_Renderer* renderer = CreateGlRenderer(window, driver);
        if (renderer != nullptr)
        {
            // Asked while the renderer and its context still exist. The renderer is then destroyed
            // before the window it draws to.
            ReadGlRendererName(name);
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
        // Only a name that was found is kept, so a failed probe is tried again at the next
        // request.
        if (!name.empty())
        {
            std::lock_guard<std::mutex> lock(g_adapterNameMutex);
            g_adapterName = name;
        }
        return name;
    }
};
} // namespace

std::unique_ptr<IRenderSystem> CreateSdlRenderSystem()
{
    // A failure here returns null with nothing to undo, since the matching quit belongs to the
    // object that was not made.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        RenderFailure("Render device: SDL could not start its video", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderSystem>();
}
} // namespace platform
