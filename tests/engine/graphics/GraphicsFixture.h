#pragma once

#include "engine/core/GameLog.h"
#include "engine/core/VideoMemory.h"
#include "engine/graphics/GraphicsLayer.h"
#include "platform/render/RecordingRenderDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A graphics layer on the recording device, windowed at 800 x 600 as the game makes
// it, with the log written to a temporary file that tests can read.
class GraphicsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recording = std::make_shared<platform::RenderRecording>();
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
        log = std::make_unique<CGameLog>(logPath.c_str());
    }

    void TearDown() override
    {
        layer.reset();
        log.reset();
        platform::SetRenderSystemFactory({});
    }

    // Makes the layer as the application manager does.
    void MakeLayer(uint32_t deviceFlags = 0)
    {
        layer.reset();
        layer = std::make_unique<CGraphicsLayer>(nullptr);
        layer->InitWindowed(0, deviceFlags, 800, 600);
    }

    std::string LogText() const { return testsupport::TempDir::ReadAll(logPath); }

    // Texel i of a texture's device texture, as stored (32- or 16-bit words).
    static uint32_t Texel(const CTexture& texture, size_t i)
    {
        platform::IRenderTexture* device = texture.GetDeviceTexture();
        platform::SurfaceDesc desc;
        device->GetLevelDesc(0, desc);
        platform::LockedRect locked;
        EXPECT_EQ(device->LockRect(0, locked, platform::lock_flags::ReadOnly), platform::render_result::Ok);
        uint32_t value = 0;
        if (desc.format == platform::PixelFormat::A4R4G4B4)
            value = static_cast<const uint16_t*>(locked.bits)[i];
        else
            value = static_cast<const uint32_t*>(locked.bits)[i];
        device->UnlockRect(0);
        return value;
    }

    testsupport::TempDir dir;
    std::string logPath = dir.File("GameLog.txt");
    std::unique_ptr<CGameLog> log;
    std::shared_ptr<platform::RenderRecording> recording;
    std::unique_ptr<CGraphicsLayer> layer;
};
