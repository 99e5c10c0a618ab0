/*
 * Stands in for a real renderer: it draws nothing, and logs calls as lines of text in one
 * RenderRecording shared by the system, device, textures, surfaces, batches and fonts. The same
 * recording also steers it, through queues of results taken one per call and fixed results that
 * apply until changed. State set through the device is kept there too, so that a draw can be
 * stored with the blending in force at that moment. The recording's mutex guards this shared state
 * and is not recursive, so helpers either take it themselves or expect it held.
 */
#include "platform/render/RecordingRenderDevice.h"

#include "platform/render/CpuTexture.h"
#include "platform/render/DebugFontGlyphs.h"
#include "platform/render/VideoMemoryAccount.h"

#include <cstdio>
#include <utility>

namespace platform
{
namespace
{
constexpr uint32_t kMaxTextureSize = 16384;

// Takes the next result a script holds, or Ok once it has run out, so a script needs to list just
// the calls up to the last one that matters. A script of two results thus serves two calls, and
// the third gets Ok. The caller must hold the recording's mutex.
RenderResult TakeScripted(std::deque<RenderResult>& script)
{
    if (script.empty())
        return render_result::Ok;
    const RenderResult result = script.front();
    script.pop_front();
    return result;
}

std::string Hex(RenderResult result)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", result);
    return text;
}

class RecordingTexture final : public CpuTexture
{
public:
    RecordingTexture(uint32_t width, uint32_t height, PixelFormat format, Pool pool,
                     std::shared_ptr<VideoMemoryAccount> account, std::shared_ptr<RenderRecording> recording,
                     uint32_t textureId)
        : CpuTexture(width, height, format, pool, std::move(account)), id(textureId),
          m_recording(std::move(recording))
    {
    }

    // The log line and the count change together under the lock, which is released before
    // ~CpuTexture returns the bytes to the account.
    ~RecordingTexture() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("ReleaseTexture " + std::to_string(id));
        --m_recording->texturesAlive;
    }

    // Matches RecordedQuad::textureId, so a recorded draw can be traced to its texture after the
    // texture is gone.
    const uint32_t id;

private:
    std::shared_ptr<RenderRecording> m_recording;
};

class RecordingSurface final : public IRenderSurface
{
public:
    RecordingSurface(const SurfaceDesc& desc, std::shared_ptr<RenderRecording> recording)
        : m_desc(desc), m_recording(std::move(recording))
    {
    }
    ~RecordingSurface() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("ReleaseBackBuffer");
    }
    SurfaceDesc GetDesc() const override { return m_desc; }

private:
    SurfaceDesc m_desc;
    std::shared_ptr<RenderRecording> m_recording;
};

class RecordingDevice;

// Draws go to the device, which owns the scene flag and looks up the blend states; the other calls
// are logged here. Draw is defined after RecordingDevice because that class is merely declared at
// this point.
class RecordingSpriteBatch final : public ISpriteBatch
{
public:
    RecordingSpriteBatch(RecordingDevice& device, std::shared_ptr<RenderRecording> recording)
        : m_device(device), m_recording(std::move(recording))
    {
    }
    ~RecordingSpriteBatch() override { Log("ReleaseSpriteBatch"); }

    RenderResult Begin() override
    {
        Log("SpriteBegin");
        return render_result::Ok;
    }
    RenderResult Draw(const IRenderTexture* texture, const RectI* source, const Vec2* scaling,
                      const Vec2* rotationCentre, float rotation, const Vec2* translation,
                      uint32_t colour) override;
    RenderResult End() override
    {
        Log("SpriteEnd");
        return render_result::Ok;
    }

private:
    // Takes the mutex itself, so it must not be called with the mutex held.
    void Log(const char* text)
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back(text);
    }

    // Not owned: Draw must not be called once the device is gone. The destructor touches the
    // recording alone.
    RecordingDevice& m_device;
    std::shared_ptr<RenderRecording> m_recording;
};

class RecordingFont final : public IDebugFont
{
public:
    explicit RecordingFont(std::shared_ptr<RenderRecording> recording) : m_recording(std::move(recording)) {}
    ~RecordingFont() override { Log("ReleaseDebugFont"); }

    RenderResult Begin() override
    {
        Log("FontBegin");
        return render_result::Ok;
    }
    int32_t DrawText(const char* text, RectI& rect, uint32_t format, uint32_t colour) override
    {
        int32_t height = 0;
        // Measuring stores no text. Log takes the mutex, which is why it runs before the lock
        // below.
        if (MeasureDebugTextRect(text, rect, format, height))
        {
            Log("FontMeasure");
            return height;
        }
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("FontDraw");
        // A null text is stored as an empty string, because std::string cannot be built from null.
        m_recording->texts.push_back(RecordedText{text != nullptr ? text : "", rect, format, colour});
        return height;
    }
    RenderResult End() override
    {
        Log("FontEnd");
        return render_result::Ok;
    }

private:
    void Log(const char* text)
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back(text);
    }

    std::shared_ptr<RenderRecording> m_recording;
};

class RecordingDevice final : public IRenderDevice
{
public:
    // Parameters are copied, so back-buffer size and format change later through a successful
    // Reset and not through the caller's object. Each device starts with an account of its own at
    // the default budget.
    RecordingDevice(std::shared_ptr<RenderRecording> recording, const PresentParameters& parameters)
        : m_recording(std::move(recording)),
          m_account(std::make_shared<VideoMemoryAccount>(VideoMemoryAccount::DefaultBudget())),
          m_parameters(parameters)
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->deviceAlive = true;
    }

    ~RecordingDevice() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("ReleaseDevice");
        m_recording->deviceAlive = false;
    }

    RenderResult TestCooperativeLevel() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        const RenderResult result = TakeScripted(m_recording->cooperativeLevelResults);
        m_recording->operations.push_back("TestCooperativeLevel " + Hex(result));
        return result;
    }

    RenderResult Reset(PresentParameters& parameters) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        const RenderResult result = TakeScripted(m_recording->resetResults);
        m_recording->operations.push_back("Reset " + Hex(result));
        // The recording shows what was asked for even when the reset fails, while m_parameters
        // keeps the last accepted values, from which GetBackBuffer and GetFrontBuffer take the
        // size.
        m_recording->parameters = parameters;
        if (!RenderFailed(result))
            m_parameters = parameters;
        return result;
    }

    RenderResult Present() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        const RenderResult result = TakeScripted(m_recording->presentResults);
        m_recording->operations.push_back("Present " + Hex(result));
        // Presenting copies the colour and leaves the back one as it was. After a target clear to
        // 0xFF0000FF, a present and a clear to 0xFF00FF00, GetFrontBuffer still gives 0xFF0000FF;
        // a failed present changes nothing on the front.
        if (!RenderFailed(result))
            m_frontColour = m_backColour;
        return result;
    }

    RenderResult BeginScene() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("BeginScene");
        // Copied into the quads recorded until EndScene, to show which draws fell inside a scene.
        // Calls are not checked for pairing.
        m_inScene = true;
        return render_result::Ok;
    }

    RenderResult EndScene() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("EndScene");
        m_inScene = false;
        return render_result::Ok;
    }

    RenderResult Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        char text[96];
        // Flags 1, colour 0xFF0000FF, depth 1.0 and stencil 0 give "Clear 1 FF0000FF 1 0".
        std::snprintf(text, sizeof text, "Clear %u %08X %g %u", flags, colour, static_cast<double>(z),
                      stencil);
        m_recording->operations.push_back(text);
        // The colour counts when the target is among the things cleared; a depth-only clear leaves
        // it. clearResult is a fixed value that stays for later calls, unlike the queues read by
        // TakeScripted.
        if ((flags & clear_flags::Target) != 0 && !RenderFailed(m_recording->clearResult))
            m_backColour = colour;
        return m_recording->clearResult;
    }

    RenderResult GetBackBuffer(std::unique_ptr<IRenderSurface>& surface) override
    {
        SurfaceDesc desc;
        desc.format = m_parameters.backBufferFormat;
        desc.pool = Pool::Default;
        desc.width = m_parameters.backBufferWidth;
        desc.height = m_parameters.backBufferHeight;
        // The lock must end before surface is assigned: replacing a surface the caller still holds
        // runs ~RecordingSurface, which takes the same mutex.
        desc.size = desc.width * desc.height * BytesPerPixel(desc.format);
        {
            std::lock_guard<std::mutex> lock(m_recording->mutex);
            m_recording->operations.push_back("GetBackBuffer");
        }
        surface = std::make_unique<RecordingSurface>(desc, m_recording);
        return render_result::Ok;
    }

    RenderResult SetViewport(const Viewport& viewport) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetViewport");
        if (!RenderFailed(m_recording->setViewportResult))
            m_recording->viewport = viewport;
        return m_recording->setViewportResult;
    }

    RenderResult SetTransform(TransformType type, const Matrix& matrix) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetTransform " + std::to_string(static_cast<uint32_t>(type)));
        m_recording->transforms[static_cast<uint32_t>(type)] = matrix;
        return render_result::Ok;
    }

    RenderResult SetVertexShader(uint32_t vertexFormat) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetVertexShader " + std::to_string(vertexFormat));
        m_recording->vertexShader = vertexFormat;
        return render_result::Ok;
    }

    RenderResult SetRenderState(RenderState state, uint32_t value) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetRenderState " + std::to_string(static_cast<uint32_t>(state)) +
                                          " " + std::to_string(value));
        // RecordDraw and GetRenderState read this map through StateLocked, so the value applies to
        // draws recorded from now on.
        m_recording->renderStates[static_cast<uint32_t>(state)] = value;
        return render_result::Ok;
    }

    RenderResult GetRenderState(RenderState state, uint32_t& value) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        value = StateLocked(state);
        return render_result::Ok;
    }

    RenderResult SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetTextureStageState " + std::to_string(stage) + " " +
                                          std::to_string(static_cast<uint32_t>(state)) + " " +
                                          std::to_string(value));
        // Keyed by stage and state together, so that setting one state on two stages keeps both
        // values.
        m_recording->stageStates[{stage, static_cast<uint32_t>(state)}] = value;
        return render_result::Ok;
    }

    RenderResult SetLight(uint32_t index, const Light& light) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetLight " + std::to_string(index));
        m_recording->lights[index] = light;
        return render_result::Ok;
    }

    RenderResult LightEnable(uint32_t index, bool enable) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("LightEnable " + std::to_string(index) + (enable ? " 1" : " 0"));
        m_recording->lightsOn[index] = enable;
        return render_result::Ok;
    }

    void SetGammaRamp(uint32_t flags, const GammaRamp& ramp) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SetGammaRamp");
        m_recording->gamma = ramp;
        m_recording->gammaFlags = flags;
        ++m_recording->gammaCalls;
    }

    // Logs the request first, so that a refused one is seen too, then lets three checks decide in
    // turn: the result set in the recording, the size, level and format, and the budget. Reserving
    // comes last because it changes the account; were it done earlier, a request refused
    // afterwards would leave its bytes taken. On failure texture is left as it was and no id is
    // used up.
    RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t /*usage*/,
                               PixelFormat format, Pool pool,
                               std::unique_ptr<IRenderTexture>& texture) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        char text[96];
        std::snprintf(text, sizeof text, "CreateTexture %u %u %u %u", width, height,
                      static_cast<uint32_t>(format), static_cast<uint32_t>(pool));
        m_recording->operations.push_back(text);
        RenderResult result = m_recording->createTextureResult;
        if (!RenderFailed(result))
            result = CpuTexture::Validate(width, height, levels, format, kMaxTextureSize);
        if (!RenderFailed(result) && !CpuTexture::ReserveBytes(*m_account, width, height, format, pool))
            result = render_result::OutOfVideoMemory;
        if (RenderFailed(result))
            return result;
        // Ids follow the count of textures created, so a higher id means a later texture.
        // ~RecordingTexture lowers texturesAlive but not this count.
        const uint32_t id = ++m_recording->texturesCreated;
        ++m_recording->texturesAlive;
        texture = std::make_unique<RecordingTexture>(width, height, format, pool, m_account, m_recording, id);
        return render_result::Ok;
    }

    uint32_t GetAvailableTextureMem() override { return m_account->Available(); }

    RenderResult GetFrontBuffer(IRenderTexture& destination) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("GetFrontBuffer");
        auto* target = dynamic_cast<CpuTexture*>(&destination);
        const uint32_t w = m_parameters.backBufferWidth;
        const uint32_t h = m_parameters.backBufferHeight;
        // The target must hold 32-bit pixels and be at least as large as the back buffer;
        // WriteArgb fills just the top-left part of a larger one.
        if (target == nullptr ||
            (target->Format() != PixelFormat::A8R8G8B8 && target->Format() != PixelFormat::X8R8G8B8) ||
            target->Width() < w || target->Height() < h)
            return render_result::InvalidCall;
        // Nothing is drawn here: the picture is the colour of the last presented clear.
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, m_frontColour);
        // WriteArgb fails when the target is locked. It takes the texture's own mutex while the
        // recording's is held; CpuTexture does not call back into the recording while holding its
        // mutex, so the two cannot block each other.
        return target->WriteArgb(pixels.data(), w, h) ? render_result::Ok : render_result::InvalidCall;
    }

    RenderResult CreateSpriteBatch(std::unique_ptr<ISpriteBatch>& batch) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("CreateSpriteBatch");
        if (RenderFailed(m_recording->createSpriteBatchResult))
            return m_recording->createSpriteBatchResult;
        batch = std::make_unique<RecordingSpriteBatch>(*this, m_recording);
        return render_result::Ok;
    }

    RenderResult CreateDebugFont(std::unique_ptr<IDebugFont>& font) override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("CreateDebugFont");
        if (RenderFailed(m_recording->createDebugFontResult))
            return m_recording->createDebugFontResult;
        font = std::make_unique<RecordingFont>(m_recording);
        return render_result::Ok;
    }

    void MinimizeWindow() override
    {
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("MinimizeWindow");
    }

    void SetVideoMemoryBudget(uint64_t bytes) override { m_account->SetBudget(bytes); }
    uint64_t GetVideoMemoryBudget() const override { return m_account->Budget(); }
    void SetPacing(bool /*on*/) override {}

    // Called by RecordingSpriteBatch::Draw. A script entry is used up and "SpriteDraw" logged even
    // when the texture is refused, so log lines and script entries stay in step. A quad is stored
    // when the texture is a RecordingTexture and the scripted result is no failure;
    // Count("SpriteDraw") can therefore exceed the number of quads.
    RenderResult RecordDraw(const IRenderTexture* texture, const RectI* source, const Vec2* scaling,
                            const Vec2* rotationCentre, float rotation, const Vec2* translation,
                            uint32_t colour)
    {
        const auto* recorded = dynamic_cast<const RecordingTexture*>(texture);
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("SpriteDraw");
        const RenderResult result = TakeScripted(m_recording->drawResults);
        if (recorded == nullptr)
            return render_result::InvalidCall;
        if (RenderFailed(result))
            return result;
        const SpriteQuad quad = ComputeSpriteQuad(recorded->Width(), recorded->Height(), source, scaling,
                                                  rotationCentre, rotation, translation);
        RecordedQuad entry;
        entry.textureId = recorded->id;
        entry.source = quad.source;
        for (int i = 0; i < 4; ++i)
            entry.corners[i] = quad.corners[i];
        entry.colour = colour;
        entry.srcBlend = StateLocked(RenderState::SrcBlend);
        entry.destBlend = StateLocked(RenderState::DestBlend);
        entry.inScene = m_inScene;
        m_recording->quads.push_back(entry);
        return render_result::Ok;
    }

private:
    // The caller must hold the mutex. A value set through SetRenderState wins; without one the
    // blend factors read as SrcAlpha and InvSrcAlpha, the usual alpha blending, and other states
    // as 0.
    uint32_t StateLocked(RenderState state) const
    {
        const auto found = m_recording->renderStates.find(static_cast<uint32_t>(state));
        if (found != m_recording->renderStates.end())
            return found->second;
        if (state == RenderState::SrcBlend)
            return blend::SrcAlpha;
        if (state == RenderState::DestBlend)
            return blend::InvSrcAlpha;
        return 0;
    }

    std::shared_ptr<RenderRecording> m_recording;
    // Shared with the textures, so that one outliving the device can still return its bytes.
    std::shared_ptr<VideoMemoryAccount> m_account;
    PresentParameters m_parameters;
    bool m_inScene = false;
    uint32_t m_backColour = 0;
    uint32_t m_frontColour = 0;
};

RenderResult RecordingSpriteBatch::Draw(const IRenderTexture* texture, const RectI* source,
                                        const Vec2* scaling, const Vec2* rotationCentre, float rotation,
                                        const Vec2* translation, uint32_t colour)
{
    return m_device.RecordDraw(texture, source, scaling, rotationCentre, rotation, translation, colour);
}
} // namespace

// Matches whole words from the start of a line, so that arguments can be left off: "Present"
// counts presents whatever their result, and "SetLight 1" counts light 1 but not "SetLight 10", as
// the character after the match must be a space.
size_t RenderRecording::Count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(mutex);
    size_t count = 0;
    for (const std::string& op : operations)
        if (op == text ||
            (op.size() > text.size() && op.compare(0, text.size(), text) == 0 && op[text.size()] == ' '))
            ++count;
    return count;
}

// Empties the three lists and nothing else: render states, counters, scripted results and the last
// viewport stay, so draws after it are recorded with the blending set before.
void RenderRecording::ClearLog()
{
    std::lock_guard<std::mutex> lock(mutex);
    operations.clear();
    quads.clear();
    texts.clear();
}

RecordingRenderSystem::RecordingRenderSystem(std::shared_ptr<RenderRecording> recording)
    : m_recording(std::move(recording))
{
    std::lock_guard<std::mutex> lock(m_recording->mutex);
    m_recording->operations.push_back("CreateSystem");
}

RecordingRenderSystem::~RecordingRenderSystem()
{
    std::lock_guard<std::mutex> lock(m_recording->mutex);
    m_recording->operations.push_back("ReleaseSystem");
}

RenderResult RecordingRenderSystem::GetAdapterDisplayMode(uint32_t adapter, DisplayMode& mode)
{
    if (adapter != 0)
        return render_result::InvalidCall;
    std::lock_guard<std::mutex> lock(m_recording->mutex);
    mode = m_recording->displayMode;
    return render_result::Ok;
}

RenderResult RecordingRenderSystem::GetDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps& caps)
{
    if (adapter != 0)
        return render_result::InvalidCall;
    std::lock_guard<std::mutex> lock(m_recording->mutex);
    caps = m_recording->caps;
    // The caps come from the recording except for the type, which echoes the one asked for.
    caps.deviceType = type;
    return render_result::Ok;
}

RenderResult RecordingRenderSystem::GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& identifier)
{
    if (adapter != 0)
        return render_result::InvalidCall;
    std::lock_guard<std::mutex> lock(m_recording->mutex);
    identifier = AdapterIdentifier{};
    // snprintf cuts a long name to the array and still ends it with a zero; going through "%s"
    // keeps a percent sign in the name from being read as a format.
    std::snprintf(identifier.description, sizeof identifier.description, "%s",
                  m_recording->adapterName.c_str());
    std::snprintf(identifier.driver, sizeof identifier.driver, "recording");
    return render_result::Ok;
}

RenderResult RecordingRenderSystem::CreateDevice(uint32_t adapter, DeviceType type, void* /*focusWindow*/,
                                                 uint32_t behaviourFlags, PresentParameters& parameters,
                                                 std::unique_ptr<IRenderDevice>& device)
{
    {
        // Scoped, because the RecordingDevice constructor below takes the same mutex. The request
        // is recorded even when createDeviceResult refuses it, in which case device is left as it
        // was.
        std::lock_guard<std::mutex> lock(m_recording->mutex);
        m_recording->operations.push_back("CreateDevice " + std::to_string(adapter));
        m_recording->createType = type;
        m_recording->createBehaviour = behaviourFlags;
        m_recording->parameters = parameters;
        if (RenderFailed(m_recording->createDeviceResult))
            return m_recording->createDeviceResult;
    }
    device = std::make_unique<RecordingDevice>(m_recording, parameters);
    return render_result::Ok;
}

RenderSystemFactory RecordingRenderSystem::Factory(std::shared_ptr<RenderRecording> recording)
{
    // The lambda holds its own share of the recording, so each system it makes logs to the same
    // place, and the recording lives at least as long as the factory.
    return [recording]() -> std::unique_ptr<IRenderSystem>
    { return std::make_unique<RecordingRenderSystem>(recording); };
}
} // namespace platform
