/*
 * Polls one game controller and turns its state into listener calls. Init picks the device and
 * sets its axis range; each Update then reads a fresh state, reports it and keeps it for the next
 * poll. The listener has to be served before m_state is replaced, because a release shows only as
 * a difference between the two.
 */
#include "engine/input/Joystick.h"

#include "engine/core/GameException.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputLayer.h"
#include "engine/input/InputListener.h"

namespace
{
constexpr int kReportedButtons = 6;
constexpr int32_t kAxisMin = -1000;
constexpr int32_t kAxisMax = 1000;

bool Down(uint8_t button)
{
    return (button & platform::kInputDown) != 0;
}
} // namespace

CJoystick::~CJoystick()
{
    ReleaseInputDevice(m_pDevice);
}

void CJoystick::Init(CInputLayer& layer, bool exclusive)
{
    // A repeated Init starts over: the former device goes first, and a search that finds none
    // leaves m_found false.
    m_pDevice.reset();
    m_found = false;
    switch (layer.GetSystem().CreateFirstJoystick(m_pDevice))
    {
    case platform::JoystickSearch::Failed:
        GAME_FATAL("Joystick", 91, "[CJoystick::Init]: Couldn't enumarate Joystick device!\n");
    case platform::JoystickSearch::None:
        return;
    case platform::JoystickSearch::Found:
        break;
    }
    m_found = true;

    const uint32_t level = exclusive ? platform::kCoopExclusive | platform::kCoopForeground
                                     : platform::kCoopNonExclusive | platform::kCoopForeground;
    if (!m_pDevice->SetCooperativeLevel(level))
    {
        ReleaseInputDevice(m_pDevice);
        GAME_FATAL("Joystick", 120, "[CJoystick::Init]: SetCooperativeLevel failed\n");
    }
    if (!m_pDevice->SetAxisRange(kAxisMin, kAxisMax))
        GAME_FATAL("Joystick", 125, "[CJoystick::Init]: failed to set the Joystick axis range!\n");
}

void CJoystick::Update()
{
    platform::JoystickState next;
    // After a failed read m_state keeps the older buttons, so one let go in the meantime is still
    // reported by the next poll that succeeds.
    if (!ReadInputDevice(m_pDevice.get(), next))
        return;

    if (m_pListener != nullptr)
    {
        IInputListener& listener = *m_pListener;
        if (next.x != 0 || next.y != 0)
            listener.OnJoystickMove(next.x, next.y);
        for (int b = 0; b < kReportedButtons; ++b)
        {
            // A press is not compared with the previous poll, only a release is: a button down for
            // three polls and up on the fourth gives three down calls and one up call.
            if (Down(next.buttons[b]))
                listener.OnJoystickButtonDown(b);
            if (!Down(next.buttons[b]) && Down(m_state.buttons[b]))
                listener.OnJoystickButtonUp(b);
        }
    }
    // Stored without a listener too, so that one set later is compared against the latest poll.
    m_state = next;
}

void CJoystick::Acquire()
{
    AcquireInputDevice(m_pDevice.get());
}

void CJoystick::Unacquire()
{
    UnacquireInputDevice(m_pDevice.get());
}

void CJoystick::Release()
{
    ReleaseInputDevice(m_pDevice);
}
