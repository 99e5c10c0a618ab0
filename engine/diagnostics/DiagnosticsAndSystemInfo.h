#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform
{
class ISystemInfo;
class IRenderDevice;
} // namespace platform

// A description of the machine for the log: the start-up report, the usable video
// memory, and the version helpers the report is made with.

// Result codes of the helpers below, the system's own numbers.
using DiagnosticsResult = uint32_t;
inline constexpr DiagnosticsResult kDiagnosticsOk = 0;
inline constexpr DiagnosticsResult kDiagnosticsInvalidArgument = 0x80070057;
inline constexpr DiagnosticsResult kDiagnosticsFail = 0x80004005;
inline constexpr DiagnosticsResult kDiagnosticsOutOfMemory = 0x8007000E;

// Writes the report of the DirectX version, the video card, the memory and the
// system, every line to the debugger output and the log. The graphics system is made
// for the report and let go again; when there is none (no video driver) that is fatal
// ("Could not create IDirect3D8"). A figure the machine does not give is written as
// "unknown". Main thread, once, before the application object exists.
void LogSystemInfo();
// The same report on the given facts about the machine.
void LogSystemInfo(const platform::ISystemInfo& system);

// How much texture memory the device really holds, in bytes: 512 x 512 32-bit
// textures are made in the default pool until one fails (at most 1024), then as many
// again in the managed pool, each filled with zeros; the smaller total counts. Writes
// its own report lines. Every texture is let go before it returns. Main thread.
uint32_t MeasureUsableVideoMemory(platform::IRenderDevice& device);

// The DirectX version, from the DirectX files of the Windows system folder: always
// kDiagnosticsOk; 0.0 with a blank letter when nothing is recognised. This system has
// no such folder, so that is what it gives.
DiagnosticsResult GetDirectXVersion(uint32_t& major, uint32_t& minor, char& letter);
// The DirectX version that the files' versions show. versionOf gives the version of a
// file of the system folder ("ddraw.dll"), false when it has no version information.
using FileVersionLookup = std::function<bool(const char* fileName, uint64_t& version)>;
DiagnosticsResult GetDirectXVersionFrom(const FileVersionLookup& versionOf, uint32_t& major, uint32_t& minor,
                                        char& letter);

// The name and release of the system: "Linux <kernel release> (<distribution>)", in
// one process-wide buffer that each call overwrites.
const char* GetWindowsVersionString();
const char* GetWindowsVersionString(const platform::ISystemInfo& system);
// The name a Windows version (major, minor) goes by, followed by " (", the service
// pack text and ")": "Windows XP (Service Pack 2)". Unknown versions give "Unknown
// Version (...)".
std::string WindowsVersionText(uint32_t major, uint32_t minor, const char* servicePack);

// A file's version: (major << 16 | minor) << 32 | build << 16 | revision.
// Invalid argument without a path or an output; failure when the file carries no
// version information, which no file on this system does.
DiagnosticsResult GetFileVersion(const char* path, uint64_t* version);
uint64_t MakeFileVersion(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision);
// 1 when a is the later version, -1 when b is, 0 when they are equal.
int CompareFileVersions(uint64_t a, uint64_t b);
