// Linked into a test program, makes every graphics layer of it draw on the recording
// device: for application objects on scripted windows, which have no native window to
// render into.
#include "platform/render/RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class RecordingGraphics final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        platform::SetRenderSystemFactory(
            platform::RecordingRenderSystem::Factory(std::make_shared<platform::RenderRecording>()));
    }
    void TearDown() override { platform::SetRenderSystemFactory({}); }
};

const ::testing::Environment* const g_recordingGraphics =
    ::testing::AddGlobalTestEnvironment(new RecordingGraphics);
} // namespace
