#pragma once

#include "platform/render/RenderSystem.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform
{
// One sprite drawn on a recording device, as the batch's transform placed it.
struct RecordedQuad
{
    uint32_t textureId = 0; // creation number of the texture on the device, from 1
    RectI source;
    Vec2 corners[4]; // top-left, top-right, bottom-right, bottom-left of the picture
    uint32_t colour = 0;
    uint32_t srcBlend = 0;
    uint32_t destBlend = 0;
    bool inScene = false;
};

struct RecordedText
{
    std::string text;
    RectI rect;
    uint32_t format = 0;
    uint32_t colour = 0;
};

// What a recording device did, and what it is to answer: shared between a test and
// the recording system and devices it installs. The scripted results are taken first
// in, first out; an empty script answers Ok. Lock mutex to read while other threads
// may still create or destroy textures.
struct RenderRecording
{
    // Scripts.
    std::deque<RenderResult> presentResults;
    std::deque<RenderResult> cooperativeLevelResults;
    std::deque<RenderResult> resetResults;
    std::deque<RenderResult> drawResults;
    RenderResult createDeviceResult = render_result::Ok;
    RenderResult createTextureResult = render_result::Ok;
    RenderResult createSpriteBatchResult = render_result::Ok;
    RenderResult createDebugFontResult = render_result::Ok;
    RenderResult clearResult = render_result::Ok;
    RenderResult setViewportResult = render_result::Ok;
    DisplayMode displayMode{1920, 1080, 60, PixelFormat::X8R8G8B8};
    DeviceCaps caps;
    std::string adapterName = "Recording device";

    // Log: one entry an operation ("Present", "SetRenderState 19 5", ...).
    std::vector<std::string> operations;
    std::vector<RecordedQuad> quads;
    std::vector<RecordedText> texts;

    // Last values given.
    DeviceType createType = DeviceType::Hal;
    uint32_t createBehaviour = 0;
    PresentParameters parameters; // at creation and at every reset
    Viewport viewport;
    std::map<uint32_t, Matrix> transforms;
    std::map<uint32_t, uint32_t> renderStates;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> stageStates;
    uint32_t vertexShader = 0;
    std::map<uint32_t, Light> lights;
    std::map<uint32_t, bool> lightsOn;
    GammaRamp gamma;
    uint32_t gammaFlags = 0;
    int gammaCalls = 0;
    uint32_t texturesCreated = 0;
    uint32_t texturesAlive = 0;
    bool deviceAlive = false;

    mutable std::mutex mutex;

    // How many logged operations are exactly text, or start with text and a blank.
    size_t Count(const std::string& text) const;
    // Forgets the log (operations, quads, texts), keeping scripts and state.
    void ClearLog();
};

// A graphics system whose devices draw nothing and log everything into recording.
// Textures keep their pixels as the real device's do; the video-memory budget counts
// as it does there. Presents are never paced.
class RecordingRenderSystem final : public IRenderSystem
{
public:
    explicit RecordingRenderSystem(std::shared_ptr<RenderRecording> recording);
    ~RecordingRenderSystem() override;

    uint32_t GetAdapterCount() override { return 1; }
    RenderResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode& mode) override;
    RenderResult GetDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps& caps) override;
    RenderResult GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& identifier) override;
    RenderResult CreateDevice(uint32_t adapter, DeviceType type, void* focusWindow, uint32_t behaviourFlags,
                              PresentParameters& parameters, std::unique_ptr<IRenderDevice>& device) override;

    // A factory for SetRenderSystemFactory that makes recording systems on recording.
    static RenderSystemFactory Factory(std::shared_ptr<RenderRecording> recording);

private:
    std::shared_ptr<RenderRecording> m_recording;
};
} // namespace platform
