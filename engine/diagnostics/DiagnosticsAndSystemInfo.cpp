#include "engine/diagnostics/DiagnosticsAndSystemInfo.h"

#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VideoMemoryAccount.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The report's own text buffer for the system's name.
std::string g_windowsVersion;

constexpr uint32_t kMegabyte = 1000000;

// The measurement's textures: 512 x 512 pixels of 4 bytes, at most 1024 of them.
constexpr uint32_t kProbeSize = 512;
constexpr size_t kMaxProbeTextures = 1024;

// One check of the DirectX table: the file's version at least the given one.
struct DirectXCheck
{
    enum class Kind
    {
        AtLeast,        // any major number
        AtLeastByMajor, // the 4.x bound for major 4, the 5.x bound for major 5, else no match
        HasVersion,     // any version information at all
    };
    const char* file;
    Kind kind;
    uint64_t atLeast;  // AtLeast, or the 4.x bound
    uint64_t atLeast5; // the 5.x bound
    uint32_t major;
    uint32_t minor;
    char letter;
};

uint64_t V(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return MakeFileVersion(a, b, c, d);
}

std::vector<DirectXCheck> DirectXChecks()
{
    using Kind = DirectXCheck::Kind;
    return {
        {"ddraw.dll", Kind::AtLeast, V(4, 2, 0, 95), 0, 1, 0, ' '},
        {"ddraw.dll", Kind::AtLeast, V(4, 3, 0, 1096), 0, 2, 0, ' '},
        {"ddraw.dll", Kind::AtLeast, V(4, 4, 0, 68), 0, 3, 0, ' '},
        {"d3drg8x.dll", Kind::AtLeast, V(4, 4, 0, 70), 0, 3, 0, 'a'},
        {"ddraw.dll", Kind::AtLeast, V(4, 5, 0, 155), 0, 5, 0, ' '},
        {"ddraw.dll", Kind::AtLeast, V(4, 6, 0, 318), 0, 6, 0, ' '},
        {"ddraw.dll", Kind::AtLeast, V(4, 6, 0, 436), 0, 6, 1, ' '},
        {"dplayx.dll", Kind::AtLeast, V(4, 6, 3, 518), 0, 6, 1, 'a'},
        {"ddraw.dll", Kind::AtLeast, V(4, 7, 0, 700), 0, 7, 0, ' '},
        {"dinput.dll", Kind::AtLeast, V(4, 7, 0, 716), 0, 7, 0, 'a'},
        {"ddraw.dll", Kind::AtLeastByMajor, V(4, 8, 0, 400), V(5, 1, 2258, 400), 8, 0, ' '},
        {"d3d8.dll", Kind::AtLeastByMajor, V(4, 8, 1, 881), V(5, 1, 2600, 881), 8, 1, ' '},
        {"d3d8.dll", Kind::AtLeastByMajor, V(4, 8, 1, 901), V(5, 1, 2600, 901), 8, 1, 'a'},
        {"mpg2splt.ax", Kind::AtLeast, V(6, 3, 1, 885), 0, 8, 1, 'b'},
        {"dpnet.dll", Kind::AtLeastByMajor, V(4, 9, 0, 134), V(5, 2, 3677, 134), 8, 2, ' '},
        {"d3d9.dll", Kind::HasVersion, 0, 0, 9, 0, ' '},
    };
}

bool Matches(const DirectXCheck& check, uint64_t version)
{
    const uint32_t major = static_cast<uint32_t>(version >> 48);
    switch (check.kind)
    {
    case DirectXCheck::Kind::AtLeast:
        return CompareFileVersions(version, check.atLeast) >= 0;
    case DirectXCheck::Kind::AtLeastByMajor:
        if (major == 4)
            return CompareFileVersions(version, check.atLeast) >= 0;
        if (major == 5)
            return CompareFileVersions(version, check.atLeast5) >= 0;
        return false;
    case DirectXCheck::Kind::HasVersion:
        return true;
    }
    return false;
}

std::string OrUnknown(const char* text)
{
    return text != nullptr && text[0] != '\0' ? std::string(text) : std::string("unknown");
}

// "- <label>: <n> MB (<n> Bytes)\n"; byte counts are 64-bit, so machines with more
// than 2 GB print what they have.
void LogMemoryLine(const char* label, uint64_t bytes)
{
    LogLinef("- %s: %llu MB (%llu Bytes)\n", label, static_cast<unsigned long long>(bytes / kMegabyte),
             static_cast<unsigned long long>(bytes));
}

void LogMemoryLine(const char* label, bool known, uint64_t bytes)
{
    if (known)
        LogMemoryLine(label, bytes);
    else
        LogLinef("- %s: unknown\n", label);
}

// Makes textures of the probe kind in pool until one fails or count exist; fills each
// with zeros when asked. Their level sizes are added to total.
std::vector<std::unique_ptr<platform::IRenderTexture>> MakeProbeTextures(platform::IRenderDevice& device,
                                                                         platform::Pool pool, size_t count,
                                                                         bool fill, uint32_t& total)
{
    std::vector<std::unique_ptr<platform::IRenderTexture>> textures;
    total = 0;
    while (textures.size() < count)
    {
        std::unique_ptr<platform::IRenderTexture> texture;
        if (platform::RenderFailed(device.CreateTexture(kProbeSize, kProbeSize, 1, 0,
                                                        platform::PixelFormat::A8R8G8B8, pool, texture)) ||
            texture == nullptr)
            break;
        if (fill)
        {
            platform::LockedRect locked;
            if (!platform::RenderFailed(texture->LockRect(0, locked, platform::lock_flags::NoSysLock)))
            {
                if (locked.bits != nullptr && locked.pitch > 0)
                    std::memset(locked.bits, 0, static_cast<size_t>(locked.pitch) * kProbeSize);
                texture->UnlockRect(0);
            }
        }
        platform::SurfaceDesc desc;
        if (!platform::RenderFailed(texture->GetLevelDesc(0, desc)))
            total += desc.size;
        textures.push_back(std::move(texture));
    }
    return textures;
}
} // namespace

uint64_t MakeFileVersion(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision)
{
    const uint64_t high = (static_cast<uint64_t>(major & 0xFFFF) << 16) | (minor & 0xFFFF);
    const uint64_t low = (static_cast<uint64_t>(build & 0xFFFF) << 16) | (revision & 0xFFFF);
    return high << 32 | low;
}

int CompareFileVersions(uint64_t a, uint64_t b)
{
    const uint32_t highA = static_cast<uint32_t>(a >> 32);
    const uint32_t highB = static_cast<uint32_t>(b >> 32);
    if (highA != highB)
        return highA > highB ? 1 : -1;
    const uint32_t lowA = static_cast<uint32_t>(a);
    const uint32_t lowB = static_cast<uint32_t>(b);
    if (lowA != lowB)
        return lowA > lowB ? 1 : -1;
    return 0;
}

DiagnosticsResult GetFileVersion(const char* path, uint64_t* version)
{
    if (path == nullptr || version == nullptr)
        return kDiagnosticsInvalidArgument;
    // Version information is a resource of Windows program files; the files of this
    // system carry none.
    return kDiagnosticsFail;
}

DiagnosticsResult GetDirectXVersionFrom(const FileVersionLookup& versionOf, uint32_t& major, uint32_t& minor,
                                        char& letter)
{
    major = 0;
    minor = 0;
    letter = ' ';
    if (!versionOf)
        return kDiagnosticsOk;
    // In order; a later match overwrites an earlier one.
    for (const DirectXCheck& check : DirectXChecks())
    {
        uint64_t version = 0;
        if (!versionOf(check.file, version) || !Matches(check, version))
            continue;
        major = check.major;
        minor = check.minor;
        letter = check.letter;
    }
    return kDiagnosticsOk;
}

DiagnosticsResult GetDirectXVersion(uint32_t& major, uint32_t& minor, char& letter)
{
    // The DirectX files live in the Windows system folder. This system has none, which
    // is the case of a system folder that cannot be read: nothing is recognised.
    return GetDirectXVersionFrom(nullptr, major, minor, letter);
}

std::string WindowsVersionText(uint32_t major, uint32_t minor, const char* servicePack)
{
    struct Name
    {
        uint32_t major;
        uint32_t minor;
        const char* text;
    };
    // By major and minor version only: the platform is not asked.
    constexpr Name kNames[] = {
        {4, 0, "Windows 95"},       {4, 10, "Windows 98"},  {4, 90, "Windows Me"},
        {3, 51, "Windows NT 3.51"}, {5, 0, "Windows 2000"}, {5, 1, "Windows XP"},
    };
    std::string text = "Unknown Version";
    for (const Name& name : kNames)
        if (name.major == major && name.minor == minor)
            text = name.text;
    return text + " (" + (servicePack != nullptr ? servicePack : "") + ")";
}

const char* GetWindowsVersionString(const platform::ISystemInfo& system)
{
    // The kernel's release is never looked up in the Windows names: kernel 5.1 is no
    // Windows XP.
    g_windowsVersion =
        "Linux " + OrUnknown(system.KernelRelease().c_str()) + " (" + system.DistributionName() + ")";
    return g_windowsVersion.c_str();
}

const char* GetWindowsVersionString()
{
    return GetWindowsVersionString(platform::LocalSystemInfo());
}

void LogSystemInfo()
{
    LogSystemInfo(platform::LocalSystemInfo());
}

void LogSystemInfo(const platform::ISystemInfo& system)
{
    // 1. The video memory is the render device's budget; no device exists yet, so all of
    //    it is free.
    const uint64_t videoMemory = platform::VideoMemoryAccount::DefaultBudget();

    // 2.
    LogLine("DirectX Information:\n");
    LogLine("-----------------------\n");
    uint32_t major = 0;
    uint32_t minor = 0;
    char letter = ' ';
    GetDirectXVersion(major, minor, letter);
    if (letter != ' ')
        LogLinef("- DirectX Version: %u.%u%c\n", major, minor,
                 static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    else
        LogLinef("- DirectX Version: %u.%u\n", major, minor);

    // 3. The graphics system, for the adapter's names only.
    platform::AdapterIdentifier adapter;
    {
        std::unique_ptr<platform::IRenderSystem> graphics = platform::CreateRenderSystem();
        if (graphics == nullptr)
            GAME_FATAL("MVNDiagnosticsAndSystemInfo", 79, "Could not create IDirect3D8");
        if (platform::RenderFailed(graphics->GetAdapterIdentifier(0, adapter)))
            adapter = platform::AdapterIdentifier{};
    }
    LogLine("\n");

    // 4.
    LogLine("Video Card Information:\n");
    LogLine("-----------------------\n");
    LogLine(("- Adapter: " + OrUnknown(adapter.description) + "\n").c_str());
    LogLine(("- Adapter Driver: " + OrUnknown(adapter.driver) + "\n").c_str());
    LogMemoryLine("Total Video Memory", videoMemory);
    LogMemoryLine("Free  Video Memory", videoMemory);
    LogLine("\n");

    // 5.
    platform::MemoryStatus memory;
    const bool known = system.ReadMemoryStatus(memory);
    LogLine("System Information:\n");
    LogLine("-------------------\n");
    LogLine((std::string("- Windows Version: ") + GetWindowsVersionString(system) + "\n").c_str());
    LogMemoryLine("Total Physical Memory", known, memory.totalPhysical);
    LogMemoryLine("Free  Physical Memory", known, memory.freePhysical);
    LogMemoryLine("Total Virtual Memory", known, memory.totalVirtual);
    LogMemoryLine("Free  Virtual Memory", known, memory.freeVirtual);
    LogLine("\n");
}

uint32_t MeasureUsableVideoMemory(platform::IRenderDevice& device)
{
    // 1. The default pool, until it is full.
    uint32_t defaultTotal = 0;
    const size_t count =
        MakeProbeTextures(device, platform::Pool::Default, kMaxProbeTextures, false, defaultTotal).size();
    // 2. As many in the managed pool, each written once, as the game's textures are.
    uint32_t managedTotal = 0;
    if (count > 0)
        MakeProbeTextures(device, platform::Pool::Managed, count, true, managedTotal);
    // 3.
    const uint32_t usable = std::min(defaultTotal, managedTotal);
    // 4.
    LogLine("\nUsable AGP Mem Size:\n");
    LogLine("--------------------\n");
    LogLinef("- Usable AGP Video Memory: %u MB (%u Bytes) (%u,%u)\n\n", usable / kMegabyte, usable,
             defaultTotal / kMegabyte, managedTotal / kMegabyte);
    return usable;
}
