#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTypes.h"

#include <functional>
#include <memory>

namespace platform
{
// The graphics system of the machine: its display adapters and the devices made on
// them. Main thread only.
class IRenderSystem
{
public:
    virtual ~IRenderSystem() = default;

    virtual uint32_t GetAdapterCount() = 0;
    // The desktop's mode; 24- and 32-bit desktops report X8R8G8B8, 16-bit ones R5G6B5.
    virtual RenderResult GetAdapterDisplayMode(uint32_t adapter, DisplayMode& mode) = 0;
    virtual RenderResult GetDeviceCaps(uint32_t adapter, DeviceType type, DeviceCaps& caps) = 0;
    // description: the name of the graphics hardware or driver in use (the OpenGL
    // renderer's name); driver: the rendering backend.
    virtual RenderResult GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier& identifier) = 0;
    // A device on focusWindow (a native window handle) presenting as parameters say.
    virtual RenderResult CreateDevice(uint32_t adapter, DeviceType type, void* focusWindow,
                                      uint32_t behaviourFlags, PresentParameters& parameters,
                                      std::unique_ptr<IRenderDevice>& device) = 0;
};

using RenderSystemFactory = std::function<std::unique_ptr<IRenderSystem>()>;

// The graphics system: what the installed factory makes, else the SDL one. Null when
// there is none (no video driver).
std::unique_ptr<IRenderSystem> CreateRenderSystem();
// Replaces what CreateRenderSystem makes (tests install a recording system); an empty
// factory restores the SDL one. Main thread only.
void SetRenderSystemFactory(RenderSystemFactory factory);

// The SDL2 renderer on OpenGL or OpenGL ES 2 (never SDL's software renderer).
std::unique_ptr<IRenderSystem> CreateSdlRenderSystem();
} // namespace platform
