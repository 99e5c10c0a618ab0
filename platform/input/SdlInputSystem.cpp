// The input system over SDL2. Keyboard and mouse follow SDL's events, watched as they
// are queued (SDL_AddEventWatch), so the window's pump feeds them and events pushed by
// the test hooks count like real ones. A key or button pressed and released between
// two reads is latched and shows down for one read, so that a tap shorter than a frame
// is not lost. The joystick is read from SDL's joystick state at each read.
#include "platform/input/InputDevices.h"
#include "platform/input/ScanCodeMap.h"
#include "platform/system/DebugOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform
{
namespace
{
constexpr int kMouseButtons = 4;

// DirectInput's mouse button of an SDL button; -1 for one it does not have.
int MouseButtonFromSdl(uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        return -1;
    }
}

// What SDL's events have said about the keyboard and the mouse. Shared by the system
// and its devices; it keeps SDL's event system up while it exists. The watch runs on
// whichever thread queues an event, so the state is locked.
class SdlInputHub
{
public:
    explicit SdlInputHub(ForegroundQuery isForeground) : m_isForeground(std::move(isForeground))
    {
        SDL_AddEventWatch(&SdlInputHub::Watch, this);
    }

    ~SdlInputHub()
    {
        SDL_DelEventWatch(&SdlInputHub::Watch, this);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    SdlInputHub(const SdlInputHub&) = delete;
    SdlInputHub& operator=(const SdlInputHub&) = delete;

    bool IsForeground() const { return !m_isForeground || m_isForeground(); }

    void ReadKeyboard(KeyboardState& state)
    {
        std::lock_guard lock(m_mutex);
        state.fill(0);
        for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl)
            if (m_sdlKeyDown[static_cast<size_t>(sdl)])
                if (int dik = DikFromSdlScancode(sdl); dik != 0)
                    state[static_cast<size_t>(dik)] = kInputDown;
        for (int dik = 0; dik < kKeyCount; ++dik)
            if (m_keyLatched[static_cast<size_t>(dik)])
                state[static_cast<size_t>(dik)] = kInputDown;
        m_keyLatched.fill(false);
    }

    // Presses from before an acquisition are not the next read's business.
    void ForgetKeyPresses()
    {
        std::lock_guard lock(m_mutex);
        m_keyLatched.fill(false);
    }

    void ReadMouse(MouseState& state)
    {
        std::lock_guard lock(m_mutex);
        state.x = m_motionX;
        state.y = m_motionY;
        state.z = m_wheel;
        for (int b = 0; b < kMouseButtons; ++b)
            state.buttons[b] = (m_buttonDown[b] || m_buttonLatched[b]) ? kInputDown : 0;
        m_motionX = m_motionY = m_wheel = 0;
        std::fill(std::begin(m_buttonLatched), std::end(m_buttonLatched), false);
    }

    // Motion and clicks from before an acquisition are dropped; held buttons stay down.
    void ForgetMouseMotion()
    {
        std::lock_guard lock(m_mutex);
        m_motionX = m_motionY = m_wheel = 0;
        std::fill(std::begin(m_buttonLatched), std::end(m_buttonLatched), false);
    }

private:
    static int Watch(void* userdata, SDL_Event* event)
    {
        static_cast<SdlInputHub*>(userdata)->Handle(*event);
        return 1;
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type)
        {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            const int sdl = event.key.keysym.scancode;
            if (sdl <= SDL_SCANCODE_UNKNOWN || sdl >= SDL_NUM_SCANCODES)
                return;
            std::lock_guard lock(m_mutex);
            const bool down = event.type == SDL_KEYDOWN;
            m_sdlKeyDown[static_cast<size_t>(sdl)] = down;
            if (down)
                if (int dik = DikFromSdlScancode(sdl); dik != 0)
                    m_keyLatched[static_cast<size_t>(dik)] = true;
            return;
        }
        case SDL_MOUSEMOTION:
        {
            std::lock_guard lock(m_mutex);
            m_motionX += event.motion.xrel;
            m_motionY += event.motion.yrel;
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const int b = MouseButtonFromSdl(event.button.button);
            if (b < 0)
                return;
            std::lock_guard lock(m_mutex);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            m_buttonDown[b] = down;
            if (down)
                m_buttonLatched[b] = true;
            return;
        }
        case SDL_MOUSEWHEEL:
        {
            // 120 per notch, away from the user positive, as Windows counts it.
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            std::lock_guard lock(m_mutex);
            m_wheel += notches * 120;
            return;
        }
        default:
            return;
        }
    }

    ForegroundQuery m_isForeground;
    std::mutex m_mutex;
    std::array<bool, SDL_NUM_SCANCODES> m_sdlKeyDown{};
    std::array<bool, kKeyCount> m_keyLatched{};
    int32_t m_motionX = 0;
    int32_t m_motionY = 0;
    int32_t m_wheel = 0;
    bool m_buttonDown[kMouseButtons] = {};
    bool m_buttonLatched[kMouseButtons] = {};
};

// The acquisition rules every device shares: a level may change only while not
// acquired; a foreground device acquires only while its window is in front, and a read
// while the window is not in front loses the acquisition.
class Acquisition
{
public:
    explicit Acquisition(std::shared_ptr<SdlInputHub> hub) : m_hub(std::move(hub)) {}

    bool SetLevel(uint32_t flags)
    {
        if (m_acquired || !IsValidCooperativeLevel(flags))
            return false;
        m_flags = flags;
        return true;
    }

    bool Acquire()
    {
        if (!CanRun())
            return false;
        m_acquired = true;
        return true;
    }

    void Unacquire() { m_acquired = false; }

    // True when the device may be read now; drops a lost acquisition.
    bool Check()
    {
        if (m_acquired && !CanRun())
            m_acquired = false;
        return m_acquired;
    }

    bool Acquired() const { return m_acquired; }
    uint32_t Flags() const { return m_flags; }
    SdlInputHub& Hub() { return *m_hub; }

private:
    bool CanRun() const { return (m_flags & kCoopBackground) != 0 || m_hub->IsForeground(); }

    std::shared_ptr<SdlInputHub> m_hub;
    uint32_t m_flags = kCoopNonExclusive | kCoopForeground;
    bool m_acquired = false;
};

class SdlKeyboard final : public IKeyboardDevice
{
public:
    explicit SdlKeyboard(std::shared_ptr<SdlInputHub> hub) : m_acquisition(std::move(hub)) {}

    bool SetCooperativeLevel(uint32_t flags) override { return m_acquisition.SetLevel(flags); }

    bool Acquire() override
    {
        if (m_acquisition.Acquired())
            return true;
        if (!m_acquisition.Acquire())
            return false;
        m_acquisition.Hub().ForgetKeyPresses();
        return true;
    }

    void Unacquire() override { m_acquisition.Unacquire(); }

    bool Read(KeyboardState& state) override
    {
        if (!m_acquisition.Check())
            return false;
        m_acquisition.Hub().ReadKeyboard(state);
        return true;
    }

private:
    Acquisition m_acquisition;
};

// Exclusive use is SDL's relative mouse mode (cursor hidden, motion unbounded by the
// screen edges) while the mouse is acquired.
class SdlMouse final : public IMouseDevice
{
public:
    explicit SdlMouse(std::shared_ptr<SdlInputHub> hub) : m_acquisition(std::move(hub)) {}
    ~SdlMouse() override { Unacquire(); }

    SdlMouse(const SdlMouse&) = delete;
    SdlMouse& operator=(const SdlMouse&) = delete;

    bool SetCooperativeLevel(uint32_t flags) override { return m_acquisition.SetLevel(flags); }

    bool Acquire() override
    {
        if (m_acquisition.Acquired())
            return true;
        if (!m_acquisition.Acquire())
            return false;
        m_acquisition.Hub().ForgetMouseMotion();
        SetRelativeMode(Exclusive());
        return true;
    }

    void Unacquire() override
    {
        if (!m_acquisition.Acquired())
            return;
        m_acquisition.Unacquire();
        SetRelativeMode(false);
    }

    bool Read(MouseState& state) override
    {
        if (!m_acquisition.Check())
        {
            SetRelativeMode(false);
            return false;
        }
        m_acquisition.Hub().ReadMouse(state);
        return true;
    }

private:
    bool Exclusive() const { return (m_acquisition.Flags() & kCoopExclusive) != 0; }

    void SetRelativeMode(bool on)
    {
        if (on == m_relative)
            return;
        // Drivers without a relative mode (the headless one) refuse; the mouse then
        // stays shared, which is all such a display can do.
        SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
        m_relative = on;
    }

    Acquisition m_acquisition;
    bool m_relative = false;
};

class SdlJoystick final : public IJoystickDevice
{
public:
    // Takes over one opened joystick and one reference to SDL's joystick system.
    SdlJoystick(std::shared_ptr<SdlInputHub> hub, SDL_Joystick* joystick)
        : m_acquisition(std::move(hub)), m_joystick(joystick)
    {
    }

    ~SdlJoystick() override
    {
        SDL_JoystickClose(m_joystick);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool SetCooperativeLevel(uint32_t flags) override { return m_acquisition.SetLevel(flags); }
    bool Acquire() override { return m_acquisition.Acquired() || m_acquisition.Acquire(); }
    void Unacquire() override { m_acquisition.Unacquire(); }

    bool SetAxisRange(int32_t min, int32_t max) override
    {
        if (min >= max)
            return false;
        m_min = min;
        m_max = max;
        return true;
    }

    bool Read(JoystickState& state) override
    {
        if (!m_acquisition.Check())
            return false;
        SDL_JoystickUpdate();
        state = JoystickState{};
        int32_t* axes[] = {&state.x,  &state.y,  &state.z,          &state.rx,
                           &state.ry, &state.rz, &state.sliders[0], &state.sliders[1]};
        const int axisCount = std::min(SDL_JoystickNumAxes(m_joystick), static_cast<int>(std::size(axes)));
        for (int a = 0; a < axisCount; ++a)
            *axes[a] = Scale(SDL_JoystickGetAxis(m_joystick, a));
        const int hatCount = std::min(SDL_JoystickNumHats(m_joystick), 4);
        for (int h = 0; h < hatCount; ++h)
            state.pov[h] = PovFromHat(SDL_JoystickGetHat(m_joystick, h));
        const int buttonCount = std::min(SDL_JoystickNumButtons(m_joystick), 128);
        for (int b = 0; b < buttonCount; ++b)
            state.buttons[b] = SDL_JoystickGetButton(m_joystick, b) != 0 ? kInputDown : 0;
        return true;
    }

private:
    // SDL's -32768..32767 onto min..max, ends onto ends.
    int32_t Scale(int16_t raw) const
    {
        const double span = static_cast<double>(m_max) - static_cast<double>(m_min);
        const double v = static_cast<double>(m_min) + (static_cast<double>(raw) + 32768.0) * span / 65535.0;
        return static_cast<int32_t>(std::lround(v));
    }

    static uint32_t PovFromHat(uint8_t hat)
    {
        switch (hat)
        {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return 0xFFFFFFFFu;
        }
    }

    Acquisition m_acquisition;
    SDL_Joystick* m_joystick;
    int32_t m_min = -32768;
    int32_t m_max = 32767;
};

class SdlInputSystem final : public IInputSystem
{
public:
    explicit SdlInputSystem(std::shared_ptr<SdlInputHub> hub) : m_hub(std::move(hub)) {}

    std::unique_ptr<IKeyboardDevice> CreateKeyboard() override
    {
        return std::make_unique<SdlKeyboard>(m_hub);
    }
    std::unique_ptr<IMouseDevice> CreateMouse() override { return std::make_unique<SdlMouse>(m_hub); }

    JoystickSearch CreateFirstJoystick(std::unique_ptr<IJoystickDevice>& device) override
    {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        {
            DebugOutputFailure("Input: SDL could not start its joysticks", SDL_GetError());
            return JoystickSearch::Failed;
        }
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i)
        {
            if (SDL_Joystick* joystick = SDL_JoystickOpen(i))
            {
                device = std::make_unique<SdlJoystick>(m_hub, joystick);
                return JoystickSearch::Found;
            }
            DebugOutputFailure("Input: SDL could not open a joystick", SDL_GetError());
        }
        if (count < 0)
            DebugOutputFailure("Input: SDL could not count the joysticks", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return count < 0 ? JoystickSearch::Failed : JoystickSearch::None;
    }

private:
    std::shared_ptr<SdlInputHub> m_hub;
};
} // namespace

std::unique_ptr<IInputSystem> CreateSdlInputSystem(ForegroundQuery isForeground)
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    {
        DebugOutputFailure("Input: SDL could not start its events", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlInputSystem>(std::make_shared<SdlInputHub>(std::move(isForeground)));
}
} // namespace platform
