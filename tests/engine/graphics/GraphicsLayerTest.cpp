/*
 * Drives CGraphicsLayer on the recording device and checks what reaches it: creation parameters,
 * render states, quads, resets and log lines. A test makes the layer through the fixture, sets the
 * results the device should return in the shared recording, calls the layer and then reads the
 * recording and the log. Results that affect creation have to be set before MakeLayer. Many tests
 * clear the recording after it, so that their counts start at zero. Fatal errors are expected as
 * QTRGameException, the others as trace lines in the log.
 */
#include "GraphicsFixture.h"
#include "engine/core/FrameClock.h"

#include "engine/app/ApplicationManager.h"
#include "engine/core/GameException.h"
#include "engine/graphics/SharedSpriteBatch.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
using namespace platform;
namespace rr = platform::render_result;

// Builds a complete trace line, newline included, so a search can't match a longer message. The
// number is part of the text the layer writes, so changing it there means changing it here.
std::string Trace(int line, const char* text)
{
    return "GAME_TRACE -- FILE:'GraphicsLayer' LINE:" + std::to_string(line) + " -- " + text + "\n";
}

class GraphicsLayerTest : public GraphicsFixture
{
protected:
    // Reads the log file afresh on each call. A missing text gives npos, the largest value, so in
    // a comparison of positions the later one has to be known to exist.
    size_t Position(const std::string& text) const { return LogText().find(text); }
};

TEST_F(GraphicsLayerTest, CreatesTheDeviceAsTheGameAsksForIt)
{
    MakeLayer();
    EXPECT_EQ(g_pGraphicsLayer, layer.get());
    const PresentParameters& pp = recording->parameters;
    EXPECT_EQ(pp.backBufferWidth, 800u);
    EXPECT_EQ(pp.backBufferHeight, 600u);
    EXPECT_EQ(pp.backBufferFormat, PixelFormat::A8R8G8B8); // from the X8R8G8B8 desktop
    EXPECT_EQ(pp.backBufferCount, 1u);
    EXPECT_EQ(pp.swapEffect, swap_effect::Discard);
    EXPECT_EQ(pp.windowed, 1u);
    EXPECT_EQ(pp.enableAutoDepthStencil, 0u);
    EXPECT_EQ(pp.presentationInterval, present_interval::Default);
    EXPECT_EQ(recording->createType, DeviceType::Hal);
    // Software processing goes with the default capabilities, which lack vertex tweening; the log
    // line checked below reports the same.
    EXPECT_EQ(recording->createBehaviour, create_flags::SoftwareVertexProcessing);
    EXPECT_EQ(recording->vertexShader, 0x152u);
    EXPECT_EQ(recording->renderStates[static_cast<uint32_t>(RenderState::CullMode)], cull::Cw);
    EXPECT_EQ(recording->renderStates[static_cast<uint32_t>(RenderState::Ambient)], 0x00202020u);
    // Off because the device flags are 0; the next test shows which flags turn it on.
    EXPECT_EQ(recording->renderStates[static_cast<uint32_t>(RenderState::ZEnable)], 0u);
    EXPECT_EQ((recording->stageStates[{0, static_cast<uint32_t>(TextureStageState::ColorOp)}]),
              texture_op::Modulate);
    EXPECT_EQ(recording->viewport.width, 800u);
    EXPECT_EQ(recording->viewport.maxZ, 1.0f);
    EXPECT_EQ(layer->m_width, 800u);
    EXPECT_EQ(layer->m_textureColorDepth, 32u);

    const size_t begin = Position("CGraphicsLayer:: Initializing Windowed Mode\n");
    const size_t tweening = Position("CGraphicsLayer:: Vertex Tweening Not Supported!\n");
    const size_t created = Position("CGraphicsLayer:: Device Created!\n");
    const size_t done = Position("CGraphicsLayer::InitWindowed Done!\n");
    // This check makes the order below meaningful: with the last position found, begin < tweening
    // < created < done also proves that the other three were found.
    ASSERT_NE(done, std::string::npos);
    EXPECT_LT(begin, tweening);
    EXPECT_LT(tweening, created);
    EXPECT_LT(created, done);

    // The log and the recording belong to the fixture and outlive the layer, so its last message
    // and its releases can still be checked.
    layer.reset();
    EXPECT_EQ(g_pGraphicsLayer, nullptr);
    EXPECT_NE(Position("[CGraphicsLayer] GraphicsLayer Destroyed!\r\n"), std::string::npos);
    EXPECT_FALSE(recording->deviceAlive);
    // Textures still alive here would have outlived the device that made them.
    EXPECT_EQ(recording->texturesAlive, 0u);
}

TEST_F(GraphicsLayerTest, DeviceFlagsAndColourDepthsChooseTheFormats)
{
    const struct
    {
        // In these cases ZEnable follows the lowest bit: 1 and 5 switch it on, while 2 and 6 get a
        // depth buffer but leave it off. 0x20 asks for the software device and no depth buffer.
        uint32_t flags;
        uint32_t depthStencil;
        PixelFormat format;
        uint32_t zEnable;
    } flagCases[] = {
        {0, 0, PixelFormat::Unknown, 0}, {1, 1, PixelFormat::D16, 1},   {2, 1, PixelFormat::D32, 0},
        {5, 1, PixelFormat::D15S1, 1},   {6, 1, PixelFormat::D24S8, 0}, {0x20, 0, PixelFormat::Unknown, 0},
    };
    for (const auto& c : flagCases)
    {
        SCOPED_TRACE(c.flags);
        // Builds a new layer for each row, since the flags take effect when the device is created.
        MakeLayer(c.flags);
        EXPECT_EQ(recording->parameters.enableAutoDepthStencil, c.depthStencil);
        EXPECT_EQ(recording->parameters.autoDepthStencilFormat, c.format);
        EXPECT_EQ(recording->renderStates[static_cast<uint32_t>(RenderState::ZEnable)], c.zEnable);
        EXPECT_EQ(recording->createType, c.flags == 0x20 ? DeviceType::Sw : DeviceType::Hal);
    }

    const struct
    {
        // A depth of 8 isn't supported and falls back to the 32-bit format, which leaves the trace
        // checked after the loop.
        uint32_t depth;
        PixelFormat format;
    } depthCases[] = {{16, PixelFormat::R5G6B5},
                      {24, PixelFormat::R8G8B8},
                      {32, PixelFormat::A8R8G8B8},
                      {8, PixelFormat::A8R8G8B8}};
    for (const auto& c : depthCases)
    {
        SCOPED_TRACE(c.depth);
        // The old layer has to go first. The assignment alone would build the new layer while the
        // old one still exists, and the old one's destructor would run last and clear the global
        // pointer.
        layer.reset();
        layer = std::make_unique<CGraphicsLayer>(nullptr);
        layer->Init(0, 0, 800, 600, c.depth, true);
        EXPECT_EQ(recording->parameters.backBufferFormat, c.format);
        // Init makes a full-screen device, unlike InitWindowed, and without vertical sync it
        // presents immediately.
        EXPECT_EQ(recording->parameters.windowed, 0u);
        EXPECT_EQ(recording->parameters.presentationInterval, present_interval::Immediate);
    }
    EXPECT_NE(Position(Trace(250, "Invalid surface format - defaulting to 32bit")), std::string::npos);

    // A 16-bit desktop keeps its format; tweening hardware gets hardware vertex processing.
    recording->displayMode.format = PixelFormat::R5G6B5;
    // Set before MakeLayer, because the capabilities decide the behaviour flags while the device
    // is being created.
    recording->caps.vertexProcessingCaps = kVertexProcessingTweening;
    MakeLayer();
    EXPECT_EQ(recording->parameters.backBufferFormat, PixelFormat::R5G6B5);
    EXPECT_EQ(recording->createBehaviour, create_flags::HardwareVertexProcessing);
    EXPECT_NE(Position("CGraphicsLayer:: Vertex Tweening Supported!\n"), std::string::npos);
}

TEST_F(GraphicsLayerTest, FailuresToMakeTheDeviceAreFatal)
{
    const struct
    {
        // Prepares one failure; it runs after the loop has put the working setup back.
        std::function<void()> arrange;
        int line;
        const char* text;
    } cases[] = {
        {[] { SetRenderSystemFactory([] { return std::unique_ptr<IRenderSystem>(); }); }, 210,
         "Could not create IDirect3D8"},
        {[this] { recording->createDeviceResult = rr::NotAvailable; }, 319,
         "Could not create IDirect3DDevice8"},
        {[this] { recording->setViewportResult = rr::InvalidCall; }, 616, "viewport setting failed."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The results and the factory keep what an earlier row gave them. Without these three
        // lines the missing render system of the first row would also stop the second one before
        // its device is created.
        recording->createDeviceResult = rr::Ok;
        recording->setViewportResult = rr::Ok;
        SetRenderSystemFactory(RecordingRenderSystem::Factory(recording));
        c.arrange();
        try
        {
            // The fixture stores the layer before it calls InitWindowed, so an exception from
            // there leaves a partly set up layer, which the next MakeLayer or TearDown destroys.
            MakeLayer();
            // Reached when nothing was thrown; otherwise the row would pass without checking
            // anything.
            ADD_FAILURE() << "no exception";
        }
        catch (const QTRGameException& e)
        {
            EXPECT_EQ(e.GetFile(), "GraphicsLayer");
            // File, line and text are compared one by one, so the right error at the wrong place
            // fails as well.
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetDescription(), c.text);
        }
    }
}

TEST_F(GraphicsLayerTest, GammaRampFollowsTheLevel)
{
    MakeLayer();
    layer->SetGamma(128);
    EXPECT_EQ(layer->GetGammaLevel(), 128u);
    EXPECT_EQ(recording->gammaFlags, gamma_flags::Calibrate);
    for (int i = 0; i < 256; ++i)
    {
        // Level 128 is the straight line. The half steps put entry 0 at 128 and entry 255 at
        // exactly 65535; the last 0.5 rounds to the nearest value before the cast cuts the
        // fraction.
        const auto identity = static_cast<uint16_t>((i + 0.5) / 255.5 * 65535.0 + 0.5);
        ASSERT_EQ(recording->gamma.red[i], identity) << i;
        ASSERT_EQ(recording->gamma.green[i], identity) << i;
        ASSERT_EQ(recording->gamma.blue[i], identity) << i;
    }
    layer->SetGamma(0);
    for (int i = 0; i < 256; ++i)
    {
        // Level 0 squares the same line, which darkens the middle most: entry 127 falls from 32703
        // to 16320 while the upper end stays at 65535.
        const double x = (i + 0.5) / 255.5;
        ASSERT_EQ(recording->gamma.red[i], static_cast<uint16_t>(x * x * 65535.0 + 0.5)) << i;
    }
    layer->SetGamma(255);
    EXPECT_GT(recording->gamma.red[1], recording->gamma.red[0]);
    EXPECT_LE(recording->gamma.red[255], 65535);
    // One call for each SetGamma; making the layer sends no ramp of its own.
    EXPECT_EQ(recording->gammaCalls, 3);
}

TEST_F(GraphicsLayerTest, AFadeIsDrawnFromEndSceneUntilItsLastFrame)
{
    MakeLayer();
    CApplicationManager application(nullptr, true);
    // A fixed 10 ms a frame makes the fade's steps exact: 1000 ms are 100 steps.
    FrameClock().SetFrameTimeMs(10.0);
    recording->ClearLog();

    auto runFrames = [&](int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The fade has no draw call of its own here; a pair of BeginScene and EndScene is
            // enough to advance and draw it.
            layer->BeginScene();
            layer->EndScene();
        }
    };
    layer->StartFade(false, 1000.0f, 0x000000);
    // Runs longer than the fade lasts, to show that drawing stops by itself.
    runFrames(150);
    // 100 steps and one closing frame at the final value; the remaining 49 frames draw nothing.
    ASSERT_EQ(recording->quads.size(), 101u);
    // After the first step the alpha is 0.01 * 255 = 2.55, cut to 2, and after the second 5.1, cut
    // to 5.
    EXPECT_EQ(recording->quads[0].colour, 0x02000000u);
    EXPECT_EQ(recording->quads[1].colour, 0x05000000u);
    EXPECT_EQ(recording->quads[99].colour >> 24, 255u);
    EXPECT_EQ(recording->quads[100].colour >> 24, 255u);
    EXPECT_FALSE(layer->m_fadeRunning);
    const RecordedQuad& cover = recording->quads[100];
    EXPECT_FLOAT_EQ(cover.corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(cover.corners[2].x, 800.0f);
    EXPECT_FLOAT_EQ(cover.corners[2].y, 600.0f);
    // The cover has to be drawn before the device's scene is closed, although it comes from
    // EndScene.
    EXPECT_TRUE(cover.inScene);
    // The batch is made by the first draw only.
    EXPECT_EQ(recording->Count("CreateSpriteBatch"), 1u);

    recording->ClearLog();
    layer->StartFade(true, 1000.0f, 0x123456);
    runFrames(101);
    // The other direction starts one step below full, 0.99 * 255 = 252.45 or 0xFC, and ends at 0.
    // The colour's lower bytes stay as given.
    ASSERT_EQ(recording->quads.size(), 101u);
    EXPECT_EQ(recording->quads[0].colour, 0xFC123456u);
    EXPECT_EQ(recording->quads[100].colour, 0x00123456u);

    // The paused level's shade.
    recording->ClearLog();
    layer->DrawFade(0.5f, 0x000000, true);
    ASSERT_EQ(recording->quads.size(), 1u);
    // Half of 255 is 127.5, cut to 0x7F. A direct call draws at once, without a running fade.
    EXPECT_EQ(recording->quads[0].colour, 0x7F000000u);
}

TEST_F(GraphicsLayerTest, LostDeviceIsWaitedOutAndResetWithItsTraces)
{
    MakeLayer();
    layer->DrawFade(0.0f, 0, false); // makes the shared batch
    ASSERT_NE(SharedSpriteBatch(), nullptr);

    // Makes the next Present fail once; the layer remembers the loss in m_deviceLost until
    // BeginScene finds the device usable.
    recording->presentResults = {rr::DeviceLost};
    layer->Present();
    EXPECT_TRUE(layer->m_deviceLost);
    EXPECT_NE(Position(Trace(165, "Flipping Failed!")), std::string::npos);

    // One answer for each of the five BeginScene calls that follow: three losses, then the request
    // for a reset, then a usable device. Adding a BeginScene between them shifts the answers.
    recording->cooperativeLevelResults = {rr::DeviceLost, rr::DeviceLost, rr::DeviceLost, rr::DeviceNotReset,
                                          rr::Ok};
    EXPECT_FALSE(layer->BeginScene());
    EXPECT_TRUE(layer->IsInScene()); // only EndScene lowers it
    EXPECT_NE(Position(Trace(555, "Device is Lost!")), std::string::npos);
    // A loss that lasts is traced once, not on every pass.
    EXPECT_FALSE(layer->BeginScene());
    EXPECT_FALSE(layer->BeginScene());
    // Searches on from just behind the first trace, so npos means that there is no second one.
    EXPECT_EQ(LogText().find(Trace(555, "Device is Lost!"), Position(Trace(555, "Device is Lost!")) + 1),
              std::string::npos);

    // The pass that resets the device still returns false; drawing starts with the next pass,
    // which asks for the device's state again.
    EXPECT_FALSE(layer->BeginScene());
    EXPECT_NE(Position(Trace(562, "Device is Ready to reset!")), std::string::npos);
    EXPECT_NE(Position(Trace(568, "Device is Reset Sucessfuly!")), std::string::npos);
    EXPECT_EQ(recording->Count("Reset"), 1u);
    EXPECT_EQ(SharedSpriteBatch(), nullptr); // freed by the reset
    EXPECT_TRUE(layer->HasBackBuffer());
    // A successful reset doesn't clear the flag; the usable answer in the next BeginScene does.
    EXPECT_TRUE(layer->m_deviceLost);

    EXPECT_TRUE(layer->BeginScene());
    EXPECT_FALSE(layer->m_deviceLost);
    layer->EndScene();
    EXPECT_FALSE(layer->IsInScene());
    // The list of present results is used up, so this one succeeds and the flag stays down.
    layer->Present();
    EXPECT_FALSE(layer->m_deviceLost);

    // A failed reset minimises the window and leaves no back buffer: clears and debug
    // text do nothing until a reset succeeds.
    recording->presentResults = {rr::DeviceLost};
    layer->Present();
    recording->cooperativeLevelResults = {rr::DeviceNotReset};
    // The device asks for a reset and then refuses it, which is the path that takes the back
    // buffer away.
    recording->resetResults = {rr::InvalidCall};
    EXPECT_FALSE(layer->BeginScene());
    layer->EndScene();
    EXPECT_NE(Position(Trace(858, "Reset Graphics Layer Failed 8876086c")), std::string::npos);
    // Reset writes its own trace with the result in hexadecimal before BeginScene reports the
    // failure, so the two lines have a fixed order.
    EXPECT_LT(Position(Trace(858, "Reset Graphics Layer Failed 8876086c")),
              Position(Trace(565, "Device Failed to reset!")));
    EXPECT_EQ(recording->Count("MinimizeWindow"), 1u);
    EXPECT_FALSE(layer->HasBackBuffer());
    // The zero counts below have to cover just the two calls made without a back buffer.
    recording->ClearLog();
    layer->Clear(true, true, 0, 1.0f);
    layer->DrawDebugText(0, 0, 0xFF00FF00u, "x");
    EXPECT_EQ(recording->Count("Clear"), 0u);
    EXPECT_EQ(recording->Count("CreateDebugFont"), 0u);
    // Called directly, not through BeginScene; its success brings the back buffer back, and the
    // clear below reaches the device again.
    EXPECT_TRUE(layer->Reset());
    layer->Clear(true, true, 0xFF000000u, 1.0f);
    EXPECT_EQ(recording->Count("Clear 3 FF000000 1 0"), 1u);

    // The tracked memory is untouched by resets.
    EXPECT_EQ(VideoMemoryUsed(), 2u * 800 * 600 * 4 + 4);
}

TEST_F(GraphicsLayerTest, ProjectionNeedsDistinctNearAndFar)
{
    MakeLayer();
    const Matrix standard = layer->GetProjection();
    // The scale is the cotangent of half the view angle, about 2.414 here. The horizontal one is
    // multiplied by 600 / 800, about 1.811, so that shapes aren't stretched on the wider side.
    const float c = std::cos(0.7853981f / 2) / std::sin(0.7853981f / 2);
    // Depth scale for a near plane of 2 and a far plane of 10000, about 1.0002. A point at the
    // near plane comes out as 2q - 2q = 0.
    const float q = 10000.0f / (10000.0f - 2.0f);
    EXPECT_FLOAT_EQ(standard.m[0][0], c * 600.0f / 800.0f);
    EXPECT_FLOAT_EQ(standard.m[1][1], c);
    EXPECT_FLOAT_EQ(standard.m[2][2], q);
    EXPECT_FLOAT_EQ(standard.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(standard.m[3][2], -q * 2.0f);
    EXPECT_FLOAT_EQ(standard.m[3][3], 0.0f);

    recording->ClearLog();
    // Equal planes would divide by far - near = 0 in the depth scale.
    layer->SetProjectionParams(1.0f, 5.0f, 5.0f);
    EXPECT_FALSE(layer->SetProjection());
    // An angle of 0 has no finite cotangent, so it is refused as well.
    layer->SetProjectionParams(0.0f, 1.0f, 5.0f);
    EXPECT_FALSE(layer->SetProjection());
    EXPECT_EQ(recording->Count("SetTransform"), 0u);
    // A refused projection leaves the previous matrix in place, both in the layer and on the
    // device.
    EXPECT_FLOAT_EQ(layer->GetProjection().m[1][1], c);
    EXPECT_FLOAT_EQ(recording->transforms[static_cast<uint32_t>(TransformType::Projection)].m[1][1], c);
}

TEST_F(GraphicsLayerTest, WindowModeAndVSyncResetOnlyOnChangeAndKeepTheChoice)
{
    MakeLayer();
    recording->ClearLog();
    const struct
    {
        const char* step;
        std::function<void()> act;
        // A running total since ClearLog, so the rows depend on their order; an unchanged number
        // means that the call had no effect on the device.
        size_t resets;
        // SetWindowed(true) leads to full screen, a value of 0 here, and SetWindowed(false) to a
        // window.
        uint32_t windowed;
        // In a window the interval is Default whatever the choice of vsync. The choice is kept,
        // though, and decides between One and Immediate as soon as the screen is full.
        uint32_t interval;
    } steps[] = {
        {"vsync on, windowed", [this] { layer->SetVSync(true); }, 1, 1, present_interval::Default},
        {"vsync on again", [this] { layer->SetVSync(true); }, 1, 1, present_interval::Default},
        {"full screen", [this] { layer->SetWindowed(true); }, 2, 0, present_interval::One},
        {"full screen again", [this] { layer->SetWindowed(true); }, 2, 0, present_interval::One},
        {"windowed", [this] { layer->SetWindowed(false); }, 3, 1, present_interval::Default},
        {"full screen keeps vsync", [this] { layer->SetWindowed(true); }, 4, 0, present_interval::One},
        {"vsync off in full screen", [this] { layer->SetVSync(false); }, 5, 0, present_interval::Immediate},
        {"windowed without vsync", [this] { layer->SetWindowed(false); }, 6, 1, present_interval::Default},
        {"full screen without vsync", [this] { layer->SetWindowed(true); }, 7, 0,
         present_interval::Immediate},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(recording->Count("Reset"), s.resets);
        EXPECT_EQ(recording->parameters.windowed, s.windowed);
        EXPECT_EQ(recording->parameters.presentationInterval, s.interval);
        EXPECT_EQ(recording->parameters.fullScreenRefreshRate, 0u);
    }
}

TEST_F(GraphicsLayerTest, DebugTextGoesThroughAFreshSystemFontEachCall)
{
    MakeLayer();
    // Has to follow MakeLayer, since the whole list of operations is compared below.
    recording->ClearLog();
    layer->DrawDebugText(3, 4, 0xFF00FF00u, " 60 F/s");
    // The exact sequence also proves that the font is released within the same call, so none is
    // left over to stand in the way of a reset.
    const std::vector<std::string> expected = {"CreateDebugFont", "FontBegin", "FontMeasure",
                                               "FontDraw",        "FontEnd",   "ReleaseDebugFont"};
    EXPECT_EQ(recording->operations, expected);
    ASSERT_EQ(recording->texts.size(), 1u);
    EXPECT_EQ(recording->texts[0].text, " 60 F/s");
    EXPECT_EQ(recording->texts[0].colour, 0xFF00FF00u);
    EXPECT_EQ(recording->texts[0].rect.left, 3);
    EXPECT_EQ(recording->texts[0].rect.top, 4);

    // A missing debug font is traced but not fatal: the call returns, and the number of texts
    // stays at one.
    recording->createDebugFontResult = rr::OutOfMemory;
    layer->DrawDebugText(0, 0, 0, "x");
    EXPECT_NE(Position(Trace(643, "Could not create Font!")), std::string::npos);
    EXPECT_EQ(recording->texts.size(), 1u);

    // A failed clear is handled in the same way, with a trace and no exception.
    recording->clearResult = rr::InvalidCall;
    layer->Clear(true, false, 0, 1.0f);
    EXPECT_NE(Position(Trace(533, "[CGraphicsLayer::Clear]: Clear failed")), std::string::npos);
}

TEST_F(GraphicsLayerTest, ReleasingTexturesEmptiesTheList)
{
    MakeLayer();
    // The texture is made inside the list and filled there, so none has to be copied or moved.
    layer->m_textures.emplace_back();
    layer->m_textures.back().CreateBlank(8, 8, 0);
    layer->m_textures.emplace_back();
    layer->m_textures.back().CreateBlank(4, 4, 0);
    // The blank textures take four bytes a pixel: 8 * 8 * 4 = 256 and 4 * 4 * 4 = 64, on top of
    // what the layer itself accounts for.
    EXPECT_EQ(VideoMemoryUsed(), 2u * 800 * 600 * 4 + 4 + 256 + 64);
    layer->ReleaseTextures();
    EXPECT_TRUE(layer->m_textures.empty());
    // Back to the layer's own amount, so the textures were really released and not just dropped
    // from the list.
    EXPECT_EQ(VideoMemoryUsed(), 2u * 800 * 600 * 4 + 4);
}

TEST_F(GraphicsLayerTest, TextWithoutAFontIsFatal)
{
    // No font is set on the new layer, and both rows use this same layer: the first exception must
    // leave it usable for the second.
    MakeLayer();
    const struct
    {
        std::function<void()> act;
        int line;
        const char* text;
    } cases[] = {
        {[this] { layer->DrawText(0, 0, "x", 255); }, 660, "Trying to draw a text without setting a font!"},
        {[this]
         {
             // The layer throws before it has a font to ask, so these values are never compared.
             int32_t w = 0, h = 0;
             layer->GetTextExtent("x", &w, &h);
         },
         669, "Trying to get text extents without setting a font!"},
    };
    for (const auto& c : cases)
    {
        try
        {
            c.act();
            // Without this a call that quietly did nothing would pass the test.
            ADD_FAILURE() << "no exception";
        }
        catch (const QTRGameException& e)
        {
            EXPECT_EQ(e.GetFile(), "GraphicsLayer");
            EXPECT_EQ(e.GetLine(), c.line);
            EXPECT_EQ(e.GetDescription(), c.text);
        }
    }
}
} // namespace
