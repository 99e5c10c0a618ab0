/*
 * Polls the mouse, reports its motion and buttons to the listener, and keeps each state so that
 * the next poll can find releases. Init and SetExclusive take their cooperative level from the
 * same helper, so a switch at run time ends up with the same flags as a fresh start.
 */
#include "engine/input/Mouse.h"

#include "engine/core/GameException.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputLayer.h"
#include "engine/input/InputListener.h"

namespace
{
constexpr int kReportedButtons = 3;

uint32_t MouseLevel(bool exclusive)
{
    return exclusive ? platform::kCoopExclusive | platform::kCoopForeground | platform::kCoopNoWinKey
                     : platform::kCoopNonExclusive | platform::kCoopForeground;
}

bool Down(uint8_t button)
{
    return (button & platform::kInputDown) != 0;
}
} // namespace

CMouse::~CMouse()
{
    ReleaseInputDevice(m_pDevice);
}

void CMouse::Init(CInputLayer& layer, bool exclusive)
{
    m_pDevice = layer.GetSystem().CreateMouse();
    if (!m_pDevice)
        GAME_FATAL("Mouse", 46, "[CMouse::Init]: Couldn't create the device!\n");
    if (!m_pDevice->SetCooperativeLevel(MouseLevel(exclusive)))
    {
        ReleaseInputDevice(m_pDevice);
        GAME_FATAL("Mouse", 73, "[CMouse::Init]: SetCooperativeLevel failed\n");
    }
}

void CMouse::SetExclusive(bool exclusive)
{
    // Without a device the wish is not remembered; a later Init has to be given the mode itself.
    if (!m_pDevice)
        return;
    // DirectInput refuses a new cooperative level while the device is acquired, hence the release
    // before and the Acquire after.
    m_pDevice->Unacquire();
    if (!m_pDevice->SetCooperativeLevel(MouseLevel(exclusive)))
    {
        ReleaseInputDevice(m_pDevice);
        GAME_FATAL("Mouse", 172, "[CMouse::SetExclusive]: SetCooperativeLevel failed\n");
    }
    m_pDevice->Acquire();
}

void CMouse::Update()
{
    platform::MouseState next;
    if (!ReadInputDevice(m_pDevice.get(), next))
        return;

    if (m_pListener != nullptr)
    {
        IInputListener& listener = *m_pListener;
        // The values are already relative, so they are passed on without subtracting the previous
        // state.
        if (next.x != 0 || next.y != 0)
            listener.OnMouseMove(next.x, next.y);
        // Two loops, so all presses come before any release: letting go of button 0 while button 1
        // goes down gives down 1, then up 0.
        for (int b = 0; b < kReportedButtons; ++b)
            if (Down(next.buttons[b]))
                listener.OnMouseButtonDown(b);
        for (int b = 0; b < kReportedButtons; ++b)
            if (!Down(next.buttons[b]) && Down(m_state.buttons[b]))
                listener.OnMouseButtonUp(b);
    }
    m_state = next;
}

void CMouse::Acquire()
{
    AcquireInputDevice(m_pDevice.get());
}

void CMouse::Unacquire()
{
    UnacquireInputDevice(m_pDevice.get());
}

void CMouse::Release()
{
    ReleaseInputDevice(m_pDevice);
}
