/*
 * Checks the text and figures of the system report, the DirectX, file and Windows version helpers,
 * and the measuring of usable video memory. Fakes supply what would otherwise depend on the
 * machine: FakeSystem for kernel and memory, a recording graphics system for the adapter, a map
 * for file versions and ProbeDevice for texture pools. The DiagnosticsTest fixture captures
 * standard error from SetUp to TearDown, and its Output hands back each new piece of text once,
 * after comparing it with the log. The version tests do without the fixture, as they look at
 * returned values and not at logged text.
 */
#include "engine/diagnostics/DiagnosticsAndSystemInfo.h"

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::TempDir;

// Tests change the public fields before passing the object on; an empty name or memoryKnown set to
// false plays a machine that cannot answer.
class FakeSystem : public platform::ISystemInfo
{
public:
    std::string KernelRelease() const override { return kernel; }
    std::string DistributionName() const override { return distribution; }
    bool ReadMemoryStatus(platform::MemoryStatus& status) const override
    {
        // On failure the caller's status is left as it was, so only the return value tells that
        // there are no figures.
        if (!memoryKnown)
            return false;
        status = memory;
        return true;
    }

    std::string kernel = "6.1.0-18-amd64";
    std::string distribution = "Debian GNU/Linux 12 (bookworm)";
    bool memoryKnown = true;
    // In order: total and free physical memory, then total and free virtual memory, in bytes. The
    // values are too large for a signed 32-bit integer, so one on the way to the report would
    // spoil the figures.
    platform::MemoryStatus memory{34359738368ull, 3000000000ull, 36507222016ull, 5147483648ull};
};

// The log on a file of its own, the debugger output captured, the recording graphics
// system installed and the video-memory budget set, for one test.
class DiagnosticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_recording->adapterName = "Fake Adapter 9000";
        // The factory shares m_recording, so a test can still change the adapter name there after
        // this and see it in the report.
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(m_recording));
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        // Ends the capture that SetUp or the last Output started, and checks any text the test did
        // not fetch itself.
        Output(false);
        platform::SetRenderSystemFactory(nullptr);
    }

    // What was written since the last call: checks that the debugger output and the log
    // got the same text, and returns it. Capturing goes on unless told otherwise.
    std::string Output(bool goOn = true)
    {
        const std::string debugOutput = ::testing::internal::GetCapturedStderr();
        // The log file is reread whole each time; m_logRead skips the part that earlier calls
        // returned.
        const std::string log = TempDir::ReadAll(m_logPath).substr(m_logRead);
        m_logRead += log.size();
        EXPECT_EQ(debugOutput, log);
        if (goOn)
            ::testing::internal::CaptureStderr();
        return log;
    }

    TempDir m_dir;
    // Becomes the video-memory figure of the report: 3000 is multiplied by 1000000, not by
    // 1048576, and gives 3000000000 bytes.
    testsupport::ScopedEnv m_videoMemory{"TARNIX_VIDEO_MEMORY_MB", "3000"};
    std::string m_logPath = m_dir.File("GameLog.txt");
    CGameLog m_log{m_logPath.c_str()};
    size_t m_logRead = 0;
    std::shared_ptr<platform::RenderRecording> m_recording = std::make_shared<platform::RenderRecording>();
};

TEST_F(DiagnosticsTest, TheReportOnAFakeSystem)
{
    FakeSystem system;
    LogSystemInfo(system);
    // MB here means 1000000 bytes, rounded down: 34359738368 bytes become 34359 MB. The Windows
    // line keeps its label but shows the Linux kernel and distribution.
    EXPECT_EQ(Output(), "DirectX Information:\n"
                        "-----------------------\n"
                        "- DirectX Version: 0.0\n"
                        "\n"
                        "Video Card Information:\n"
                        "-----------------------\n"
                        "- Adapter: Fake Adapter 9000\n"
                        "- Adapter Driver: recording\n"
                        "- Total Video Memory: 3000 MB (3000000000 Bytes)\n"
                        "- Free  Video Memory: 3000 MB (3000000000 Bytes)\n"
                        "\n"
                        "System Information:\n"
                        "-------------------\n"
                        "- Windows Version: Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))\n"
                        "- Total Physical Memory: 34359 MB (34359738368 Bytes)\n"
                        "- Free  Physical Memory: 3000 MB (3000000000 Bytes)\n"
                        "- Total Virtual Memory: 36507 MB (36507222016 Bytes)\n"
                        "- Free  Virtual Memory: 5147 MB (5147483648 Bytes)\n"
                        "\n");
}

TEST_F(DiagnosticsTest, WhatTheMachineDoesNotSayIsReportedAsUnknown)
{
    FakeSystem system;
    system.kernel.clear();
    system.distribution.clear();
    system.memoryKnown = false;
    m_recording->adapterName.clear();
    LogSystemInfo(system);
    const std::string report = Output();
    EXPECT_NE(report.find("- Adapter: unknown\n"), std::string::npos);
    EXPECT_NE(report.find("- Windows Version: Linux unknown ()\n"), std::string::npos);
    // One failed memory query turns all four lines to unknown, and they lose their byte counts.
    EXPECT_NE(report.find("- Total Physical Memory: unknown\n"
                          "- Free  Physical Memory: unknown\n"
                          "- Total Virtual Memory: unknown\n"
                          "- Free  Virtual Memory: unknown\n\n"),
              std::string::npos);
}

TEST_F(DiagnosticsTest, NoGraphicsSystemIsFatalAfterTheDirectXLines)
{
    platform::SetRenderSystemFactory([]() -> std::unique_ptr<platform::IRenderSystem> { return nullptr; });
    FakeSystem system;
    try
    {
        LogSystemInfo(system);
        FAIL() << "no exception";
    }
    catch (const QTRGameException& exception)
    {
        EXPECT_EQ(exception.GetFile(), "MVNDiagnosticsAndSystemInfo");
        // The file name and number are fixed parts of the error, so a change to either must be
        // made here as well.
        EXPECT_EQ(exception.GetLine(), 79);
        EXPECT_EQ(exception.GetDescription(), "Could not create IDirect3D8");
    }
    // The lines before the failure are already out, but the blank line that follows them in a full
    // report is not.
    EXPECT_EQ(Output(), "DirectX Information:\n-----------------------\n- DirectX Version: 0.0\n");
}

TEST_F(DiagnosticsTest, TheRunningMachineFillsEveryLine)
{
    // Kernel, distribution and memory come from the real machine here, while adapter and video
    // memory are still those of the fixture.
    LogSystemInfo();
    const std::string report = Output();
    EXPECT_NE(report.find("- Windows Version: Linux "), std::string::npos);
    EXPECT_EQ(report.find("unknown"), std::string::npos) << report;
    EXPECT_EQ(report.find("-1"), std::string::npos) << report;
}

TEST(DirectXVersion, TheTableOfFiles)
{
    using Files = std::map<std::string, uint64_t>;
    struct Case
    {
        const char* name;
        Files files;
        uint32_t major;
        uint32_t minor;
        char letter;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0, ' '},
        {"ddraw below every row", {{"ddraw.dll", MakeFileVersion(4, 2, 0, 94)}}, 0, 0, ' '},
        {"ddraw 4.2.0.95", {{"ddraw.dll", MakeFileVersion(4, 2, 0, 95)}}, 1, 0, ' '},
        {"7.0 with the letter a",
         {{"ddraw.dll", MakeFileVersion(4, 7, 0, 700)}, {"dinput.dll", MakeFileVersion(4, 7, 0, 716)}},
         7,
         0,
         'a'},
        {"ddraw 5.1.2600.0 is 8.0", {{"ddraw.dll", MakeFileVersion(5, 1, 2600, 0)}}, 8, 0, ' '},
        {"a d3d8 below its 5.x row keeps 8.0",
         {{"ddraw.dll", MakeFileVersion(5, 1, 2600, 0)}, {"d3d8.dll", MakeFileVersion(5, 1, 2600, 0)}},
         8,
         0,
         ' '},
        {"4.x rows need major 4: ddraw 6.0 matches no 8.0 row",
         {{"ddraw.dll", MakeFileVersion(6, 0, 0, 0)}},
         7,
         0,
         ' '},
        {"8.1a",
         {{"ddraw.dll", MakeFileVersion(4, 8, 0, 400)}, {"d3d8.dll", MakeFileVersion(4, 8, 1, 901)}},
         8,
         1,
         'a'},
        {"8.1b after 8.1a",
         {{"d3d8.dll", MakeFileVersion(4, 8, 1, 901)}, {"mpg2splt.ax", MakeFileVersion(6, 3, 1, 885)}},
         8,
         1,
         'b'},
        {"8.2", {{"dpnet.dll", MakeFileVersion(5, 2, 3677, 134)}}, 8, 2, ' '},
        {"any d3d9 is 9.0", {{"ddraw.dll", MakeFileVersion(4, 2, 0, 95)}, {"d3d9.dll", 0}}, 9, 0, ' '},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Takes the place of reading real files: false means the file is absent, and version is
        // then left alone. It refers to c, so it must not outlive this pass of the loop.
        const FileVersionLookup lookup = [&c](const char* file, uint64_t& version)
        {
            const auto found = c.files.find(file);
            if (found == c.files.end())
                return false;
            version = found->second;
            return true;
        };
        // Values no row expects, so an output that was never set shows up.
        uint32_t major = 99;
        uint32_t minor = 99;
        char letter = '?';
        EXPECT_EQ(GetDirectXVersionFrom(lookup, major, minor, letter), kDiagnosticsOk);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(letter, c.letter);
    }
    // This system has no DirectX files at all.
    uint32_t major = 99;
    uint32_t minor = 99;
    char letter = '?';
    // Finding no DirectX is a normal answer and not an error: version 0.0 with a blank letter.
    EXPECT_EQ(GetDirectXVersion(major, minor, letter), kDiagnosticsOk);
    EXPECT_EQ(major, 0u);
    EXPECT_EQ(minor, 0u);
    EXPECT_EQ(letter, ' ');
}

TEST(FileVersions, MakeCompareAndRead)
{
    // Each part takes 16 bits, the major version on top: 2600 is 0x0A28 and 881 is 0x0371.
    EXPECT_EQ(MakeFileVersion(5, 1, 2600, 881), 0x000500010A280371ull);
    EXPECT_EQ(CompareFileVersions(MakeFileVersion(4, 8, 0, 0), MakeFileVersion(4, 7, 9, 9)), 1);
    EXPECT_EQ(CompareFileVersions(MakeFileVersion(4, 7, 9, 9), MakeFileVersion(4, 8, 0, 0)), -1);
    // Equal high words: the low words decide.
    EXPECT_EQ(CompareFileVersions(MakeFileVersion(4, 8, 1, 901), MakeFileVersion(4, 8, 1, 881)), 1);
    EXPECT_EQ(CompareFileVersions(MakeFileVersion(4, 8, 0, 400), MakeFileVersion(4, 8, 1, 0)), -1);
    EXPECT_EQ(CompareFileVersions(MakeFileVersion(4, 8, 1, 2), MakeFileVersion(4, 8, 1, 2)), 0);
    // A high word wins even over a larger low word; the halves compare unsigned.
    EXPECT_EQ(CompareFileVersions(MakeFileVersion(0x8000, 0, 0, 0), MakeFileVersion(1, 0, 0xFFFF, 0xFFFF)),
              1);

    uint64_t version = 7;
    EXPECT_EQ(GetFileVersion(nullptr, &version), kDiagnosticsInvalidArgument);
    EXPECT_EQ(GetFileVersion("/bin/sh", nullptr), kDiagnosticsInvalidArgument);
    // The file exists but carries no version information, and gets the same error as one that does
    // not exist.
    EXPECT_EQ(GetFileVersion("/bin/sh", &version), kDiagnosticsFail);
    EXPECT_EQ(GetFileVersion("/no/such/file", &version), kDiagnosticsFail);
    EXPECT_EQ(version, 7u);
}

TEST(WindowsVersion, NamesByMajorAndMinorOnly)
{
    EXPECT_EQ(WindowsVersionText(4, 0, ""), "Windows 95 ()");
    EXPECT_EQ(WindowsVersionText(4, 10, "A"), "Windows 98 (A)");
    EXPECT_EQ(WindowsVersionText(4, 90, ""), "Windows Me ()");
    EXPECT_EQ(WindowsVersionText(3, 51, "Service Pack 5"), "Windows NT 3.51 (Service Pack 5)");
    EXPECT_EQ(WindowsVersionText(5, 0, "Service Pack 4"), "Windows 2000 (Service Pack 4)");
    EXPECT_EQ(WindowsVersionText(5, 1, "Service Pack 2"), "Windows XP (Service Pack 2)");
    EXPECT_EQ(WindowsVersionText(5, 1, nullptr), "Windows XP ()");
    EXPECT_EQ(WindowsVersionText(6, 0, ""), "Unknown Version ()");

    // Here the kernel's numbers never go through that table.
    FakeSystem system;
    // Looked up as major 5 and minor 1, this kernel would come out as Windows XP.
    system.kernel = "5.1.0";
    system.distribution = "X";
    EXPECT_STREQ(GetWindowsVersionString(system), "Linux 5.1.0 (X)");
}

// A device whose pools hold a set number of probe textures, and that counts what is
// alive, without keeping any pixels of its own beyond one shared buffer.
class ProbeDevice final : public platform::IRenderDevice
{
public:
    ProbeDevice(size_t defaultCapacity, size_t managedCapacity)
        : m_defaultCapacity(defaultCapacity), m_managedCapacity(managedCapacity)
    {
    }

    class Texture final : public platform::IRenderTexture
    {
    public:
        // The count follows the object's lifetime, so a texture counts as freed only when its
        // owner destroys it. The device is held by reference and must outlive its textures.
        Texture(ProbeDevice& device, platform::Pool pool) : m_device(device), m_pool(pool)
        {
            ++m_device.alive;
        }
        ~Texture() override { --m_device.alive; }
        platform::RenderResult GetLevelDesc(uint32_t level, platform::SurfaceDesc& desc) const override
        {
            if (level != 0)
                return platform::render_result::InvalidCall;
            desc.size = 512 * 512 * 4;
            desc.pool = m_pool;
            return platform::render_result::Ok;
        }
        platform::RenderResult LockRect(uint32_t, platform::LockedRect& locked, uint32_t flags) override
        {
            m_device.lockFlags.push_back(flags);
            // Marks the level's first and last byte, which the fill must reach.
            m_device.pixels.front() = 0xAB;
            m_device.pixels.back() = 0xAB;
            locked.bits = m_device.pixels.data();
            locked.pitch = 2048;
            return platform::render_result::Ok;
        }
        platform::RenderResult UnlockRect(uint32_t) override
        {
            // Counts only if both marks set by LockRect are gone; the bytes between them are not
            // looked at.
            m_device.zeroedOnUnlock += m_device.pixels.front() == 0 && m_device.pixels.back() == 0 ? 1 : 0;
            return platform::render_result::Ok;
        }

    private:
        ProbeDevice& m_device;
        platform::Pool m_pool;
    };

    platform::RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                         platform::PixelFormat format, platform::Pool pool,
                                         std::unique_ptr<platform::IRenderTexture>& texture) override
    {
        EXPECT_EQ(width, 512u);
        EXPECT_EQ(height, 512u);
        EXPECT_EQ(levels, 1u);
        EXPECT_EQ(usage, 0u);
        EXPECT_EQ(format, platform::PixelFormat::A8R8G8B8);
        size_t& made = pool == platform::Pool::Default ? madeDefault : madeManaged;
        const size_t capacity = pool == platform::Pool::Default ? m_defaultCapacity : m_managedCapacity;
        // alive covers both pools, so default textures still held take room from the managed ones:
        // with limits of 10 and 4, ten of them left alive would make the first managed request
        // fail. The measuring has to free one pool before it tries the other.
        if (alive >= capacity)
            return platform::render_result::OutOfVideoMemory;
        ++made;
        // The constructor raises alive, so the maximum is taken after it.
        texture = std::make_unique<Texture>(*this, pool);
        maxAlive = std::max(maxAlive, alive);
        return platform::render_result::Ok;
    }

    // The calls from here on do nothing but answer; those that would hand back a surface, a sprite
    // batch or a font return 1 and leave the pointer untouched.
    platform::RenderResult TestCooperativeLevel() override { return 0; }
    platform::RenderResult Reset(platform::PresentParameters&) override { return 0; }
    platform::RenderResult Present() override { return 0; }
    platform::RenderResult BeginScene() override { return 0; }
    platform::RenderResult EndScene() override { return 0; }
    platform::RenderResult Clear(uint32_t, uint32_t, float, uint32_t) override { return 0; }
    platform::RenderResult GetBackBuffer(std::unique_ptr<platform::IRenderSurface>&) override { return 1; }
    platform::RenderResult SetViewport(const platform::Viewport&) override { return 0; }
    platform::RenderResult SetTransform(platform::TransformType, const platform::Matrix&) override
    {
        return 0;
    }
    platform::RenderResult SetVertexShader(uint32_t) override { return 0; }
    platform::RenderResult SetRenderState(platform::RenderState, uint32_t) override { return 0; }
    platform::RenderResult GetRenderState(platform::RenderState, uint32_t&) override { return 0; }
    platform::RenderResult SetTextureStageState(uint32_t, platform::TextureStageState, uint32_t) override
    {
        return 0;
    }
    platform::RenderResult SetLight(uint32_t, const platform::Light&) override { return 0; }
    platform::RenderResult LightEnable(uint32_t, bool) override { return 0; }
    void SetGammaRamp(uint32_t, const platform::GammaRamp&) override {}
    uint32_t GetAvailableTextureMem() override { return 0; }
    platform::RenderResult GetFrontBuffer(platform::IRenderTexture&) override { return 1; }
    platform::RenderResult CreateSpriteBatch(std::unique_ptr<platform::ISpriteBatch>&) override { return 1; }
    platform::RenderResult CreateDebugFont(std::unique_ptr<platform::IDebugFont>&) override { return 1; }
    void MinimizeWindow() override {}
    void SetVideoMemoryBudget(uint64_t) override {}
    uint64_t GetVideoMemoryBudget() const override { return 0; }
    void SetPacing(bool) override {}

    size_t alive = 0;
    size_t maxAlive = 0;
    size_t madeDefault = 0;
    size_t madeManaged = 0;
    size_t zeroedOnUnlock = 0;
    std::vector<uint32_t> lockFlags;
    // One level of 2048 bytes by 512 rows, shared by all textures; 1024 buffers of this size would
    // take a gigabyte. Two textures locked at once would overwrite each other's marks.
    std::vector<uint8_t> pixels = std::vector<uint8_t>(2048 * 512);

private:
    size_t m_defaultCapacity;
    size_t m_managedCapacity;
};

TEST_F(DiagnosticsTest, UsableVideoMemory)
{
    struct Case
    {
        size_t defaultCapacity;
        size_t managedCapacity;
        uint32_t expected;
        size_t madeManaged;
        const char* line;
    };
    constexpr uint32_t kTexture = 1048576;
    // The number of default textures caps the managed ones, and the managed count times 1048576 is
    // the result. Limits of 10 and 4 give 4 textures, and so do 4 and 10, where the managed pool
    // is not filled beyond 4. With 5000 each the probe stops at 1024. The last brackets hold the
    // MB of both pools, such as 1073 for 1073741824 bytes.
    const Case cases[] = {
        {0, 50, 0, 0, "- Usable AGP Video Memory: 0 MB (0 Bytes) (0,0)\n\n"},
        {10, 4, 4 * kTexture, 4, "- Usable AGP Video Memory: 4 MB (4194304 Bytes) (10,4)\n\n"},
        {4, 10, 4 * kTexture, 4, "- Usable AGP Video Memory: 4 MB (4194304 Bytes) (4,4)\n\n"},
        {5000, 5000, 1024 * kTexture, 1024,
         "- Usable AGP Video Memory: 1073 MB (1073741824 Bytes) (1073,1073)\n\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ProbeDevice device(c.defaultCapacity, c.managedCapacity);
        EXPECT_EQ(MeasureUsableVideoMemory(device), c.expected);
        EXPECT_EQ(device.alive, 0u);
        EXPECT_EQ(device.madeManaged, c.madeManaged);
        EXPECT_LE(device.maxAlive, 1024u);
        // Equal to the managed count alone, so default textures are not filled: with limits of 10
        // and 4 this is 4, not 14.
        EXPECT_EQ(device.zeroedOnUnlock, c.madeManaged);
        for (uint32_t flags : device.lockFlags)
            EXPECT_EQ(flags, platform::lock_flags::NoSysLock);
        EXPECT_EQ(Output(), std::string("\nUsable AGP Mem Size:\n--------------------\n") + c.line);
    }
}

TEST_F(DiagnosticsTest, UsableVideoMemoryOfTheRecordingDeviceIsItsBudget)
{
    platform::RecordingRenderSystem system(m_recording);
    platform::PresentParameters parameters;
    parameters.backBufferWidth = 800;
    parameters.backBufferHeight = 600;
    parameters.backBufferFormat = platform::PixelFormat::A8R8G8B8;
    std::unique_ptr<platform::IRenderDevice> device;
    ASSERT_EQ(system.CreateDevice(0, platform::DeviceType::Hal, nullptr, 0, parameters, device), 0u);
    device->SetVideoMemoryBudget(11000000);
    // 11000000 bytes hold 10 textures of 1048576 bytes; the remaining 514240 are too few for
    // another.
    EXPECT_EQ(MeasureUsableVideoMemory(*device), 10u * 1048576);
    EXPECT_EQ(m_recording->texturesAlive, 0u);
    // The whole budget is free again, so the probe textures were given back to the device.
    EXPECT_EQ(device->GetAvailableTextureMem(), 11000000u);
    Output();
}
} // namespace
