/*
 * Checks the memory accounting and pixel access of CPU textures. Most tests take a device from
 * MakeDevice, create textures through it, and then compare the budget the device has left, the
 * bytes a texture really holds, or the count of live textures in the shared recording. The casts
 * to CpuTexture rely on the recording device making that type; they reach the resident byte count
 * and the ARGB reads and writes. One test builds its textures directly on a memory account,
 * without a device.
 */
#include "platform/render/CpuTexture.h"
#include "platform/render/RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace platform;

// The system is a local that ends with this call, so the returned device has to work without it,
// while the recording is shared with the caller. A refusal is reported with EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<IRenderDevice> MakeDevice(const std::shared_ptr<RenderRecording>& recording)
{
    RecordingRenderSystem system(recording);
    PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    parameters.backBufferFormat = PixelFormat::A8R8G8B8;
    std::unique_ptr<IRenderDevice> device;
    EXPECT_EQ(system.CreateDevice(0, DeviceType::Hal, nullptr, 0, parameters, device), render_result::Ok);
    return device;
}

TEST(TextureMemory, TexturesCountAgainstTheBudgetUntilDestroyed)
{
    auto recording = std::make_shared<RenderRecording>();
    auto device = MakeDevice(recording);
    device->SetVideoMemoryBudget(1000);
    EXPECT_EQ(device->GetAvailableTextureMem(), 1000u);

    std::unique_ptr<IRenderTexture> a, b, c, sys;
    // At 4 bytes a pixel this takes 10 * 10 * 4 = 400 bytes. The 2-byte texture after it takes
    // 200, which leaves 1000 - 600 = 400.
    ASSERT_EQ(device->CreateTexture(10, 10, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, a),
              render_result::Ok);
    ASSERT_EQ(device->CreateTexture(10, 10, 1, 0, PixelFormat::A4R4G4B4, Pool::Default, b),
              render_result::Ok);
    EXPECT_EQ(device->GetAvailableTextureMem(), 400u);
    // This needs 10 * 11 * 4 = 440 bytes, 40 more than are left, so it is refused and the output
    // pointer stays null.
    EXPECT_EQ(device->CreateTexture(10, 11, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, c),
              render_result::OutOfVideoMemory);
    EXPECT_EQ(c, nullptr);
    // Main-memory textures take nothing from the budget.
    ASSERT_EQ(device->CreateTexture(100, 100, 1, 0, PixelFormat::A8R8G8B8, Pool::SystemMem, sys),
              render_result::Ok);
    EXPECT_EQ(device->GetAvailableTextureMem(), 400u);

    SurfaceDesc desc;
    ASSERT_EQ(a->GetLevelDesc(0, desc), render_result::Ok);
    EXPECT_EQ(desc.size, 400u);
    EXPECT_EQ(desc.format, PixelFormat::A8R8G8B8);
    // The texture was made with one level, so index 1 is already out of range.
    EXPECT_EQ(a->GetLevelDesc(1, desc), render_result::InvalidCall);

    a.reset();
    EXPECT_EQ(device->GetAvailableTextureMem(), 800u);
    // A texture outliving its device still returns its bytes (and does not crash).
    device.reset();
    b.reset();
    // The one left is sys: a and b were destroyed, and c was never made.
    EXPECT_EQ(recording->texturesAlive, 1u);
}

// The usable-memory measurement makes textures until the budget is spent, in two
// rounds, clearing each of the second: all that must cost main memory one texture at a
// time, never the budget.
TEST(TextureMemory, PixelsTakeMainMemoryOnlyWhileTheyAreNotAllZero)
{
    auto recording = std::make_shared<RenderRecording>();
    auto device = MakeDevice(recording);
    // Room for exactly 64 textures of 512 * 512 * 4 bytes, so the loop ends when the 65th is
    // refused.
    device->SetVideoMemoryBudget(64u * 512u * 512u * 4u);
    std::vector<std::unique_ptr<IRenderTexture>> probes;
    uint64_t resident = 0;
    for (;;)
    {
        std::unique_ptr<IRenderTexture> texture;
        if (device->CreateTexture(512, 512, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, texture) !=
            render_result::Ok)
            break;
        LockedRect locked;
        ASSERT_EQ(texture->LockRect(0, locked, 0), render_result::Ok);
        EXPECT_EQ(static_cast<CpuTexture*>(texture.get())->ResidentBytes(), 512u * 512u * 4u)
            << "while locked";
        // The unlock drops the storage because every pixel is zero; pitch times height covers the
        // whole level.
        std::memset(locked.bits, 0, static_cast<size_t>(locked.pitch) * 512u);
        ASSERT_EQ(texture->UnlockRect(0), render_result::Ok);
        resident += static_cast<CpuTexture*>(texture.get())->ResidentBytes();
        // The texture has to stay alive: destroying it would return its bytes to the budget, and
        // the loop would not end.
        probes.push_back(std::move(texture));
    }
    EXPECT_EQ(probes.size(), 64u);
    EXPECT_EQ(resident, 0u);
    SurfaceDesc desc;
    ASSERT_EQ(probes[0]->GetLevelDesc(0, desc), render_result::Ok);
    EXPECT_EQ(desc.size, 512u * 512u * 4u) << "the level still counts its full size";

    // Cleared pixels read as zero, opaque black where the format has no alpha; written
    // ones take their storage and keep it.
    std::unique_ptr<IRenderTexture> opaque;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, PixelFormat::R5G6B5, Pool::SystemMem, opaque),
              render_result::Ok);
    auto* cpu = static_cast<CpuTexture*>(opaque.get());
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(cpu->ReadArgb(pixels));
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFF000000u, 0xFF000000u}));
    EXPECT_TRUE(static_cast<CpuTexture*>(probes[1].get())->ReadArgb(pixels));
    EXPECT_EQ(pixels.size(), 512u * 512u);
    // This format has an alpha channel, so a cleared pixel reads as transparent zero instead of
    // opaque black.
    EXPECT_EQ(pixels[0], 0u);
    const uint32_t white[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    ASSERT_TRUE(cpu->WriteArgb(white, 2, 1));
    EXPECT_EQ(cpu->ResidentBytes(), 4u);
    ASSERT_TRUE(cpu->ReadArgb(pixels));
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(TextureMemory, RefusesImpossibleTextures)
{
    auto recording = std::make_shared<RenderRecording>();
    auto device = MakeDevice(recording);
    std::unique_ptr<IRenderTexture> t;
    // Each call breaks a single rule: a zero width, a depth format, a second level, and a width
    // that is far too large.
    EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, t),
              render_result::InvalidCall);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, PixelFormat::D16, Pool::Managed, t),
              render_result::InvalidCall);
    EXPECT_EQ(device->CreateTexture(4, 4, 2, 0, PixelFormat::A8R8G8B8, Pool::Managed, t),
              render_result::InvalidCall);
    EXPECT_EQ(device->CreateTexture(100000, 4, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, t),
              render_result::InvalidCall);
    EXPECT_EQ(t, nullptr);
}

TEST(TextureMemory, LockGivesThePixelsAndReadingWidensSmallChannels)
{
    auto account = std::make_shared<VideoMemoryAccount>(1000000);
    CpuTexture texture(2, 1, PixelFormat::A4R4G4B4, Pool::Managed, account);
    LockedRect locked;
    ASSERT_EQ(texture.LockRect(0, locked, 0), render_result::Ok);
    EXPECT_EQ(locked.pitch, 4);
    EXPECT_EQ(texture.LockRect(0, locked, 0), render_result::InvalidCall); // already locked
    std::vector<uint32_t> pixels;
    // Reading is refused for as long as the level is locked.
    EXPECT_FALSE(texture.ReadArgb(pixels));
    // Each 4-bit channel widens by repeating its hex digit, in the order alpha, red, green, blue:
    // 0xF321 gives FF 33 22 11 and 0x8F0A gives 88 FF 00 AA.
    const uint16_t words[2] = {0xF321, 0x8F0A};
    std::memcpy(locked.bits, words, sizeof words);
    // Taken after the pixels were written but before the unlock, so the change seen below comes
    // from the unlock.
    const uint64_t before = texture.Revision();
    ASSERT_EQ(texture.UnlockRect(0), render_result::Ok);
    EXPECT_NE(texture.Revision(), before);
    ASSERT_TRUE(texture.ReadArgb(pixels));
    EXPECT_EQ(pixels[0], 0xFF332211u);
    EXPECT_EQ(pixels[1], 0x88FF00AAu);

    CpuTexture rgb(1, 1, PixelFormat::R5G6B5, Pool::Managed, account);
    const uint32_t white = 0xFFFFFFFFu;
    // The full 5-bit and 6-bit values, 31 and 63, have to widen to 255 and not to 248 or 252 for
    // white to survive the round trip.
    ASSERT_TRUE(rgb.WriteArgb(&white, 1, 1));
    ASSERT_TRUE(rgb.ReadArgb(pixels));
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
}

TEST(TextureMemory, TexturesAreMadeAndFilledOnAnyThread)
{
    auto recording = std::make_shared<RenderRecording>();
    auto device = MakeDevice(recording);
    std::unique_ptr<IRenderTexture> made;
    std::thread worker(
        [&]
        {
            ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, PixelFormat::A8R8G8B8, Pool::Managed, made),
                      render_result::Ok);
            LockedRect locked;
            ASSERT_EQ(made->LockRect(0, locked, lock_flags::NoSysLock), render_result::Ok);
            // 4 * 4 pixels of 4 bytes make 64 bytes, the whole level; pixel 15, checked below, is
            // the last.
            std::memset(locked.bits, 0xAB, 64);
            made->UnlockRect(0);
        });
    // The join comes before the read because the worker writes both the pointer and the pixels.
    worker.join();
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(static_cast<CpuTexture*>(made.get())->ReadArgb(pixels));
    EXPECT_EQ(pixels[15], 0xABABABABu);
}
} // namespace
