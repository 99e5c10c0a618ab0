/*
 * Checks the recording render device, which answers calls from a script and logs them instead of
 * needing a real display. The fixture installs its factory, creates a system and a device through
 * the ordinary interfaces, and shares one RenderRecording with them. A test writes the wanted
 * results into that recording, makes device calls, then reads back the operations, quads, texts
 * and gamma it gathered. Scripts therefore have to be set before the call they are meant for.
 */
#include "platform/render/RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace platform;

class RecordingDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recording = std::make_shared<RenderRecording>();
        // The factory has to be in place before CreateRenderSystem, which is how the system comes
        // to use this recording.
        SetRenderSystemFactory(RecordingRenderSystem::Factory(recording));
        system = CreateRenderSystem();
        ASSERT_NE(system, nullptr);
        parameters.backBufferWidth = 800;
        parameters.backBufferHeight = 600;
        parameters.backBufferFormat = PixelFormat::A8R8G8B8;
        parameters.windowed = 1;
        // A failed ASSERT here makes the test body be skipped, so the tests can use device without
        // checking it.
        ASSERT_EQ(system->CreateDevice(0, DeviceType::Hal, nullptr, create_flags::SoftwareVertexProcessing,
                                       parameters, device),
                  render_result::Ok);
    }
    // The factory is set outside the fixture and would outlast it, so it is emptied for whatever
    // test runs next.
    void TearDown() override { SetRenderSystemFactory({}); }

    std::shared_ptr<RenderRecording> recording;
    std::unique_ptr<IRenderSystem> system;
    std::unique_ptr<IRenderDevice> device;
    PresentParameters parameters;
};

TEST_F(RecordingDeviceTest, AnswersWithTheScriptThenOk)
{
    // Each list is used up from the front, one result a call; when it is empty the call answers
    // Ok. Present thus gives DeviceLost once and Ok from the second call on.
    recording->presentResults = {render_result::DeviceLost};
    recording->cooperativeLevelResults = {render_result::DeviceLost, render_result::DeviceNotReset};
    recording->resetResults = {render_result::InvalidCall};
    EXPECT_EQ(device->Present(), render_result::DeviceLost);
    EXPECT_EQ(device->Present(), render_result::Ok);
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::DeviceLost);
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::DeviceNotReset);
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::Ok);
    EXPECT_EQ(device->Reset(parameters), render_result::InvalidCall);
    EXPECT_EQ(device->Reset(parameters), render_result::Ok);
    // An entry is the call's name and its result in upper-case hexadecimal without a prefix, in
    // call order. Changing that format breaks this comparison.
    const std::vector<std::string> expected = {"Present 88760868",
                                               "Present 0",
                                               "TestCooperativeLevel 88760868",
                                               "TestCooperativeLevel 88760869",
                                               "TestCooperativeLevel 0",
                                               "Reset 8876086C",
                                               "Reset 0"};
    // Only the last seven entries are compared, one for each call above, so whatever SetUp left in
    // the log does not matter.
    const std::vector<std::string> tail(recording->operations.end() - 7, recording->operations.end());
    EXPECT_EQ(tail, expected);
    // These are the flags SetUp passed to CreateDevice.
    EXPECT_EQ(recording->createBehaviour, create_flags::SoftwareVertexProcessing);
}

TEST_F(RecordingDeviceTest, LogsEachQuadWithItsCornersColourAndBlendPair)
{
    std::unique_ptr<IRenderTexture> texture;
    ASSERT_EQ(device->CreateTexture(16, 8, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, texture),
              render_result::Ok);
    std::unique_ptr<ISpriteBatch> batch;
    ASSERT_EQ(device->CreateSpriteBatch(batch), render_result::Ok);

    device->BeginScene();
    const Vec2 at{10, 20};
    // Drawn before any blend state is set, so the log must show the default pair, SrcAlpha with
    // InvSrcAlpha.
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0x80FF0000u);
    device->SetRenderState(RenderState::SrcBlend, blend::SrcAlpha);
    device->SetRenderState(RenderState::DestBlend, blend::One);
    const RectI part{2, 2, 6, 4};
    batch->Draw(texture.get(), &part, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu);
    device->EndScene();
    // A draw after EndScene is still logged, but marked as outside the scene. It also passes no
    // position.
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu);

    ASSERT_EQ(recording->quads.size(), 3u);
    const RecordedQuad& first = recording->quads[0];
    EXPECT_EQ(first.textureId, 1u);
    EXPECT_EQ(first.colour, 0x80FF0000u);
    EXPECT_EQ(first.srcBlend, blend::SrcAlpha);
    EXPECT_EQ(first.destBlend, blend::InvSrcAlpha);
    EXPECT_TRUE(first.inScene);
    // Corner 2 is the bottom-right one: the 16 x 8 texture at (10, 20) ends at (26, 28).
    EXPECT_FLOAT_EQ(first.corners[2].x, 26.0f);
    EXPECT_FLOAT_EQ(first.corners[2].y, 28.0f);
    const RecordedQuad& second = recording->quads[1];
    // The pair is stored with each quad when it is drawn, so the later state change shows here and
    // not in the first quad.
    EXPECT_EQ(second.destBlend, blend::One);
    EXPECT_EQ(second.source.left, 2);
    // The size comes from the source part, not the texture: 10 + (6 - 2) = 14.
    EXPECT_FLOAT_EQ(second.corners[2].x, 14.0f);
    EXPECT_FALSE(recording->quads[2].inScene);
}

TEST_F(RecordingDeviceTest, ScriptsCreationFailuresAndKeepsWhatWasSet)
{
    recording->createTextureResult = render_result::OutOfVideoMemory;
    recording->createSpriteBatchResult = render_result::OutOfMemory;
    std::unique_ptr<IRenderTexture> texture;
    std::unique_ptr<ISpriteBatch> batch;
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, texture),
              render_result::OutOfVideoMemory);
    EXPECT_EQ(device->CreateSpriteBatch(batch), render_result::OutOfMemory);
    // A failed creation leaves the caller's pointer empty.
    EXPECT_EQ(batch, nullptr);

    // This affects only devices created from now on; the fixture's own device goes on working
    // below.
    recording->createDeviceResult = render_result::NotAvailable;
    std::unique_ptr<IRenderDevice> second;
    EXPECT_EQ(system->CreateDevice(0, DeviceType::Hal, nullptr, 0, parameters, second),
              render_result::NotAvailable);

    GammaRamp ramp;
    // The last entry at the largest 16-bit value shows that the ramp is kept to its end and
    // without narrowing.
    ramp.red[255] = 65535;
    device->SetGammaRamp(gamma_flags::Calibrate, ramp);
    EXPECT_EQ(recording->gamma.red[255], 65535);
    EXPECT_EQ(recording->gammaFlags, gamma_flags::Calibrate);

    std::unique_ptr<IDebugFont> font;
    ASSERT_EQ(device->CreateDebugFont(font), render_result::Ok);
    RectI rect{5, 6, 5, 6};
    // With CalcRect the text is only measured: the call returns the height, 8, and moves the right
    // edge by 8 for each of the 7 characters, from 5 to 61.
    EXPECT_EQ(font->DrawText(" 60 F/s", rect, text_format::CalcRect, 0), 8);
    EXPECT_EQ(rect.right, 5 + 7 * 8);
    font->DrawText(" 60 F/s", rect, text_format::Left, 0xFF00FF00u);
    // One entry, not two: the measuring call is not logged as text.
    ASSERT_EQ(recording->texts.size(), 1u);
    EXPECT_EQ(recording->texts[0].text, " 60 F/s");
    EXPECT_EQ(recording->texts[0].colour, 0xFF00FF00u);
}

TEST_F(RecordingDeviceTest, FrontBufferHoldsTheLastPresentedClear)
{
    std::unique_ptr<IRenderTexture> copy;
    ASSERT_EQ(device->CreateTexture(800, 600, 1, 0, PixelFormat::A8R8G8B8, Pool::SystemMem, copy),
              render_result::Ok);
    device->Clear(clear_flags::Target, 0xFF112233u, 1.0f, 0);
    device->Present();
    // Cleared but not presented, so this colour must not reach the front buffer copy.
    device->Clear(clear_flags::Target, 0xFF445566u, 1.0f, 0);
    ASSERT_EQ(device->GetFrontBuffer(*copy), render_result::Ok);
    LockedRect locked;
    ASSERT_EQ(copy->LockRect(0, locked, lock_flags::ReadOnly), render_result::Ok);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[0], 0xFF112233u);
    copy->UnlockRect(0);
}
} // namespace
