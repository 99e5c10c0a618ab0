#pragma once

// The value types of the render device: result codes, pixel formats, render states and
// the records handed to the device. Numbers are those of the Windows device the game
// was written for, so that log lines printing them read as they did there.

#include <cstdint>

namespace platform
{
// Results of device operations. 0 is success; everything else is a failure.
using RenderResult = uint32_t;
namespace render_result
{
inline constexpr RenderResult Ok = 0;
inline constexpr RenderResult OutOfVideoMemory = 0x8876017C;
inline constexpr RenderResult DeviceLost = 0x88760868;
inline constexpr RenderResult DeviceNotReset = 0x88760869;
inline constexpr RenderResult NotAvailable = 0x8876086A;
inline constexpr RenderResult InvalidCall = 0x8876086C;
inline constexpr RenderResult OutOfMemory = 0x8007000E;
} // namespace render_result

inline bool RenderFailed(RenderResult result)
{
    return result != render_result::Ok;
}

enum class PixelFormat : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    A4R4G4B4 = 26,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D16 = 80,
};

// Bytes a pixel of a colour format takes (0 for formats textures cannot have).
uint32_t BytesPerPixel(PixelFormat format);

enum class DeviceType : uint32_t
{
    Hal = 1,
    Ref = 2,
    Sw = 3,
};

// Behaviour flags of device creation.
namespace create_flags
{
inline constexpr uint32_t SoftwareVertexProcessing = 0x20;
inline constexpr uint32_t HardwareVertexProcessing = 0x40;
} // namespace create_flags

// Bit of DeviceCaps::vertexProcessingCaps that reports vertex tweening.
inline constexpr uint32_t kVertexProcessingTweening = 0x40;

namespace swap_effect
{
inline constexpr uint32_t Discard = 1;
}

namespace present_interval
{
inline constexpr uint32_t Default = 0;
inline constexpr uint32_t One = 1;
inline constexpr uint32_t Immediate = 0x80000000;
} // namespace present_interval

// How the device presents: the thirteen words of the Windows record, in its order.
// deviceWindow is the native window handle (platform::IWindow::NativeHandle()).
struct PresentParameters
{
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    uint32_t backBufferCount = 0;
    uint32_t multiSampleType = 0;
    uint32_t swapEffect = 0;
    void* deviceWindow = nullptr;
    uint32_t windowed = 0;
    uint32_t enableAutoDepthStencil = 0;
    PixelFormat autoDepthStencilFormat = PixelFormat::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    uint32_t presentationInterval = 0;
};

struct DisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    PixelFormat format = PixelFormat::Unknown;
};

struct DeviceCaps
{
    DeviceType deviceType = DeviceType::Hal;
    uint32_t adapterOrdinal = 0;
    uint32_t vertexProcessingCaps = 0;
    uint32_t maxTextureWidth = 0;
    uint32_t maxTextureHeight = 0;
};

// What the start-up report names the graphics adapter by.
struct AdapterIdentifier
{
    char driver[512] = {};
    char description[512] = {};
};

struct Viewport
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float minZ = 0.0f;
    float maxZ = 1.0f;
};

// Row-major 4 x 4 matrix, m[row][column], rows acting on row vectors.
struct Matrix
{
    float m[4][4] = {};
};

enum class TransformType : uint32_t
{
    View = 2,
    Projection = 3,
    World = 256,
};

enum class RenderState : uint32_t
{
    ZEnable = 7,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    SpecularEnable = 29,
    Lighting = 137,
    Ambient = 139,
    NormalizeNormals = 143,
};

// Blend factors, the values of the SrcBlend and DestBlend states.
namespace blend
{
inline constexpr uint32_t Zero = 1;
inline constexpr uint32_t One = 2;
inline constexpr uint32_t SrcColor = 3;
inline constexpr uint32_t InvSrcColor = 4;
inline constexpr uint32_t SrcAlpha = 5;
inline constexpr uint32_t InvSrcAlpha = 6;
inline constexpr uint32_t DestAlpha = 7;
inline constexpr uint32_t InvDestAlpha = 8;
inline constexpr uint32_t DestColor = 9;
inline constexpr uint32_t InvDestColor = 10;
} // namespace blend

namespace cull
{
inline constexpr uint32_t None = 1;
inline constexpr uint32_t Cw = 2;
inline constexpr uint32_t Ccw = 3;
} // namespace cull

enum class TextureStageState : uint32_t
{
    ColorOp = 1,
    ColorArg1 = 2,
    ColorArg2 = 3,
    AlphaOp = 4,
};

namespace texture_op
{
inline constexpr uint32_t Disable = 1;
inline constexpr uint32_t Modulate = 4;
} // namespace texture_op

namespace texture_arg
{
inline constexpr uint32_t Diffuse = 0;
inline constexpr uint32_t Texture = 2;
} // namespace texture_arg

namespace clear_flags
{
inline constexpr uint32_t Target = 1;
inline constexpr uint32_t ZBuffer = 2;
} // namespace clear_flags

struct ColorValue
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

enum class LightType : uint32_t
{
    Point = 1,
    Spot = 2,
    Directional = 3,
};

struct Light
{
    LightType type = LightType::Directional;
    ColorValue diffuse;
    ColorValue specular;
    ColorValue ambient;
    Vector3 position;
    Vector3 direction;
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
};

// 16-bit entries, 0 black to 65535 full intensity, one table a channel.
struct GammaRamp
{
    uint16_t red[256] = {};
    uint16_t green[256] = {};
    uint16_t blue[256] = {};
};

namespace gamma_flags
{
inline constexpr uint32_t NoCalibration = 0;
inline constexpr uint32_t Calibrate = 1;
} // namespace gamma_flags

enum class Pool : uint32_t
{
    Default = 0,
    Managed = 1,
    SystemMem = 2,
};

namespace lock_flags
{
inline constexpr uint32_t ReadOnly = 0x10;
inline constexpr uint32_t NoSysLock = 0x800;
} // namespace lock_flags

// A locked texture level: rows of pitch bytes, top row first.
struct LockedRect
{
    int32_t pitch = 0;
    void* bits = nullptr;
};

struct SurfaceDesc
{
    PixelFormat format = PixelFormat::Unknown;
    Pool pool = Pool::Managed;
    uint32_t size = 0; // bytes of the level
    uint32_t width = 0;
    uint32_t height = 0;
};

// Rectangle in pixels, right and bottom exclusive.
struct RectI
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
};
} // namespace platform
