// A load on the worker makes textures while the main thread draws its loading screen
// on the real device (headless); afterwards they draw what the worker put in them:
// first on the render device itself, then through the graphics layer and art textures.
#include "engine/app/LoadingThread.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/SharedSpriteBatch.h"
#include "engine/graphics/Texture.h"
#include "platform/render/CpuTexture.h"
#include "platform/render/HiddenWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace platform;

constexpr uint32_t kBlack = 0xFF000000u;
// The count is bounded twice: 24 squares of 32 pixels take 768 of the 800 pixels in a row, and the
// blue channel of BlankColourOf reaches 23 * 11 = 253 at the last index. One more texture would
// overflow that channel.
constexpr int kTextures = 24;

// What the load makes: textures of 32 x 32, each one solid colour.
struct Load
{
    // Borrowed from the test, which must keep the device alive until the worker is done.
    IRenderDevice* device = nullptr;
    // Filled by the worker without a lock. The main thread looks at it only after the finished
    // flag is up.
    std::vector<std::unique_ptr<IRenderTexture>> textures;
    std::thread::id ranOn;
    // The one member both threads use during the load, hence atomic: the main thread counts up,
    // the worker waits on it.
    std::atomic<int> framesDrawn{0};
};

// Halfway through a load, lets the main thread draw a few frames of its loading screen,
// so that the rest of the textures are made while it draws.
void LetTheMainThreadDraw(const std::atomic<int>& framesDrawn)
{
    // Counts from the present value, so three further frames are needed however many were drawn
    // before: entered at 5, the wait ends at 8.
    const int until = framesDrawn.load() + 3;
    // The time limit lets the worker go on if the main thread has stopped drawing, for example
    // after a failed assertion. It is shorter than the 30 seconds the drawing loops allow
    // themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (framesDrawn.load() < until && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

uint32_t ColourOf(int index)
{
    // Opaque ARGB with a different value for each index. Index 0 gives 40, 200, 0 or 0xFF28C800,
    // index 23 gives 224, 62, 230 or 0xFFE03EE6. Each channel has to stay within 0 to 255,
    // otherwise it would spill into its neighbour or wrap.
    return 0xFF000000u | static_cast<uint32_t>(40 + index * 8) << 16 |
           static_cast<uint32_t>(200 - index * 6) << 8 | static_cast<uint32_t>(index * 10);
}

void LoadTextures(void* argument)
{
    auto* load = static_cast<Load*>(argument);
    load->ranOn = std::this_thread::get_id();
    for (int i = 0; i < kTextures; ++i)
    {
        std::unique_ptr<IRenderTexture> texture;
        // A failure on the worker just ends the load early. The test notices it by the number of
        // textures, which then falls short of kTextures.
        if (load->device->CreateTexture(32, 32, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, texture) !=
            render_result::Ok)
            return;
        LockedRect locked;
        if (texture->LockRect(0, locked, 0) != render_result::Ok)
            return;
        for (int y = 0; y < 32; ++y)
        {
            // The pitch counts bytes and may be larger than 32 * 4, so the row is found on a byte
            // pointer before the cast to texels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
            for (int x = 0; x < 32; ++x)
                row[x] = ColourOf(i);
        }
        texture->UnlockRect(0);
        load->textures.push_back(std::move(texture));
        // True at index 12, after thirteen textures; the remaining eleven are made once the main
        // thread is known to be drawing.
        if (i == kTextures / 2)
            LetTheMainThreadDraw(load->framesDrawn);
    }
}

TEST(LoadingTextures, TexturesMadeOnTheWorkerWhileTheMainThreadDrawsDrawCorrectlyAfterwards)
{
    HiddenWindow::KeepDriverLoaded();
    HiddenWindow window(800, 600);
    ASSERT_NE(window.NativeHandle(), nullptr) << "no SDL window";
    auto system = CreateSdlRenderSystem();
    ASSERT_NE(system, nullptr);
    PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    parameters.backBufferFormat = PixelFormat::A8R8G8B8;
    parameters.backBufferCount = 1;
    parameters.swapEffect = swap_effect::Discard;
    parameters.deviceWindow = window.NativeHandle();
    parameters.windowed = 1;
    std::unique_ptr<IRenderDevice> device;
    ASSERT_EQ(system->CreateDevice(0, DeviceType::Hal, window.NativeHandle(), 0, parameters, device),
              render_result::Ok);
    device->SetPacing(false);
    std::unique_ptr<ISpriteBatch> batch;
    ASSERT_EQ(device->CreateSpriteBatch(batch), render_result::Ok);

    // The loading screen: one picture made on the main thread.
    std::unique_ptr<IRenderTexture> screen;
    ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, screen),
              render_result::Ok);
    // 16 * 16 = 256 texels, the whole loading picture in opaque white.
    const std::vector<uint32_t> white(256, 0xFFFFFFFFu);
    ASSERT_TRUE(static_cast<CpuTexture*>(screen.get())->WriteArgb(white.data(), 16, 16));

    // Declared before the thread object and therefore destroyed after it, also when an assertion
    // leaves the test early. The worker holds a plain pointer to it.
    Load load;
    load.device = device.get();
    ::testing::internal::CaptureStderr();
    CLoadingThread thread;
    StartLoadingThread(kLoadingOnce, &LoadTextures, &load);
    int frames = 0;
    // Centres the 16 x 16 picture on the back buffer: (800 - 16) / 2 = 392 and (600 - 16) / 2 =
    // 292.
    const Vec2 screenAt{392, 292};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do
    {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        device->Clear(clear_flags::Target, kBlack, 1.0f, 0);
        ASSERT_EQ(device->BeginScene(), render_result::Ok);
        batch->Draw(screen.get(), nullptr, nullptr, nullptr, 0.0f, &screenAt, 0xFFFFFFFFu);
        device->EndScene();
        device->Present();
        ++frames;
        // Raised only after Present, so the worker counts complete frames. Without it the load
        // would stand still halfway until its time limit.
        ++load.framesDrawn;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (!IsLoadingThreadFinished());
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(load.ranOn, std::this_thread::get_id());
    // Holds because the worker does not pass its halfway point before three more frames are
    // counted.
    EXPECT_GE(frames, 3) << "the main thread drew while the worker loaded";
    ASSERT_EQ(load.textures.size(), static_cast<size_t>(kTextures));

    // Every texture of the load, side by side, in its own colour.
    device->Clear(clear_flags::Target, kBlack, 1.0f, 0);
    ASSERT_EQ(device->BeginScene(), render_result::Ok);
    for (int i = 0; i < kTextures; ++i)
    {
        // Texture i covers the columns from i * 32 to i * 32 + 31 and the rows from 100 to 131, so
        // the squares touch but do not overlap.
        const Vec2 at{static_cast<float>(i * 32), 100.0f};
        batch->Draw(load.textures[static_cast<size_t>(i)].get(), nullptr, nullptr, nullptr, 0.0f, &at,
                    0xFFFFFFFFu);
    }
    device->EndScene();
    ASSERT_EQ(device->Present(), render_result::Ok);

    // The copy has the size of the back buffer, which makes row * 800 + column the index of a
    // pixel below.
    std::unique_ptr<IRenderTexture> copy;
    ASSERT_EQ(device->CreateTexture(800, 600, 1, 0, PixelFormat::A8R8G8B8, Pool::SystemMem, copy),
              render_result::Ok);
    ASSERT_EQ(device->GetFrontBuffer(*copy), render_result::Ok);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(static_cast<CpuTexture*>(copy.get())->ReadArgb(pixels));
    for (int i = 0; i < kTextures; ++i)
    {
        // Samples the middle of each square, away from its edges: texture 2 is read at row 116,
        // column 80, index 92880. Alpha is forced to opaque on the result, so only the colour
        // channels are compared.
        const uint32_t got = pixels[static_cast<size_t>(116 * 800 + i * 32 + 16)] | 0xFF000000u;
        EXPECT_EQ(got, ColourOf(i)) << "texture " << i;
    }
    // Column 400, row 300 lies inside the area the loading picture covered, columns 392 to 407 and
    // rows 292 to 307. Black there shows that the last Clear took effect.
    EXPECT_EQ(pixels[static_cast<size_t>(300 * 800 + 400)] | 0xFF000000u, kBlack)
        << "the loading screen is gone";
}
} // namespace

namespace
{
// The same through the engine: the loading callback builds art textures, the main
// thread runs the loading loop of the level loader on the graphics layer.
struct ArtLoad
{
    // Held by value and moved in, so the worker's local CTexture can go out of scope after each
    // round.
    std::vector<CTexture> textures;
    std::atomic<int> framesDrawn{0};
};

uint32_t BlankColourOf(int index)
{
    // No alpha bits are set here, unlike in ColourOf. Index 0 gives 30, 220, 0 and index 23 gives
    // 237, 59, 253.
    return static_cast<uint32_t>(30 + index * 9) << 16 | static_cast<uint32_t>(220 - index * 7) << 8 |
           static_cast<uint32_t>(index * 11);
}

void LoadArt(void* argument)
{
    auto* load = static_cast<ArtLoad*>(argument);
    for (int i = 0; i < kTextures; ++i)
    {
        CTexture texture;
        texture.CreateBlank(32, 32, BlankColourOf(i));
        load->textures.push_back(std::move(texture));
        if (i == kTextures / 2)
            LetTheMainThreadDraw(load->framesDrawn);
    }
}

// The colour a texture's first texel holds, as the device draws it (ARGB).
uint32_t FirstTexel(const CTexture& texture)
{
    platform::LockedRect locked;
    EXPECT_EQ(texture.GetDeviceTexture()->LockRect(0, locked, platform::lock_flags::ReadOnly),
              platform::render_result::Ok);
    // The texel is copied out before the unlock, because the pointer is valid only while the
    // texture is locked.
    const uint32_t texel = *static_cast<const uint32_t*>(locked.bits);
    texture.GetDeviceTexture()->UnlockRect(0);
    return texel;
}

TEST(LoadingTextures, ArtTexturesBuiltByALoadWhileTheLoadingScreenDrawsDrawAfterwards)
{
    HiddenWindow::KeepDriverLoaded();
    std::unique_ptr<platform::IWindow> window = platform::CreateSdlWindow();
    ASSERT_TRUE(window->Create("loading", 800, 600));
    ::testing::internal::CaptureStderr();
    {
        // The layer works on a raw pointer to the window and lives in an inner block, so it is
        // destroyed before the window and while stderr is still being captured.
        CGraphicsLayer graphics(window.get());
        graphics.InitWindowed(0, 0, 800, 600);
        graphics.SetPacing(false);

        ArtLoad load;
        CLoadingThread thread;
        StartLoadingThread(kLoadingOnce, &LoadArt, &load);
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do
        {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            // A frame starts only once the creation flag has been seen at zero, polled every
            // millisecond.
            while (g_textureCreationFlag.load() != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            graphics.Clear(true, false, kBlack, 1.0f);
            if (graphics.BeginScene())
            {
                graphics.DrawDebugText(350, 290, 0xFFFFFFFFu, "Loading");
                graphics.EndScene();
            }
            graphics.Present();
            ++frames;
            ++load.framesDrawn;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (!IsLoadingThreadFinished());
        EXPECT_GE(frames, 3);
        ASSERT_EQ(load.textures.size(), static_cast<size_t>(kTextures));

        graphics.Clear(true, false, kBlack, 1.0f);
        ASSERT_TRUE(graphics.BeginScene());
        // Taken only after the load is over and inside the scene it draws in, then given back
        // below while the graphics layer still exists.
        platform::ISpriteBatch* batch = AcquireSharedSpriteBatch(0);
        ASSERT_NE(batch, nullptr);
        for (int i = 0; i < kTextures; ++i)
        {
            const platform::Vec2 at{static_cast<float>(i * 32), 100.0f};
            batch->Draw(load.textures[static_cast<size_t>(i)].GetDeviceTexture(), nullptr, nullptr, nullptr,
                        0.0f, &at, 0xFFFFFFFFu);
        }
        graphics.EndScene();
        graphics.Present();

        std::unique_ptr<IRenderTexture> copy;
        ASSERT_EQ(
            graphics.GetDevice()->CreateTexture(800, 600, 1, 0, PixelFormat::A8R8G8B8, Pool::SystemMem, copy),
            render_result::Ok);
        ASSERT_EQ(graphics.GetDevice()->GetFrontBuffer(*copy), render_result::Ok);
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(static_cast<CpuTexture*>(copy.get())->ReadArgb(pixels));
        for (int i = 0; i < kTextures; ++i)
        {
            // The expected colour is read from the texture and not computed with BlankColourOf, so
            // the check compares the screen with what the texture really holds.
            const uint32_t expected = FirstTexel(load.textures[static_cast<size_t>(i)]) | 0xFF000000u;
            EXPECT_EQ(pixels[static_cast<size_t>(116 * 800 + i * 32 + 16)] | 0xFF000000u, expected) << i;
            if (i > 0)
            {
                // Since the expectation comes from the textures themselves, a load that gave them
                // all one colour would pass the check above. Comparing each with its left
                // neighbour rules that out.
                EXPECT_NE(expected, FirstTexel(load.textures[static_cast<size_t>(i - 1)]) | 0xFF000000u);
            }
        }
        // The textures and the shared batch are let go before the block ends, since both have to
        // be gone before the graphics layer is. The batch is no local object and would otherwise
        // stay behind.
        load.textures.clear();
        ReleaseSharedSpriteBatch();
    }
    ::testing::internal::GetCapturedStderr();
}
} // namespace
