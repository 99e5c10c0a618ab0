/*
 * Imitates a window by recording calls in plain fields. Events wait in m_script until Pump moves
 * them to m_pending, and Next hands them out in the order they were queued.
 */
#include "platform/window/ScriptedWindow.h"

namespace platform
{
bool ScriptedWindow::Create(const char* caption, int width, int height)
{
    // A scripted failure leaves the recorded fields as they were.
    if (failCreate)
        return false;
    created = true;
    hidden = false;
    cursorVisible = true;
    title = caption != nullptr ? caption : "";
    clientWidth = width;
    clientHeight = height;
    return true;
}

void ScriptedWindow::PlaceWindowed(int width, int height)
{
    ++placeWindowedCount;
    clientWidth = width;
    clientHeight = height;
    hidden = false;
}

void ScriptedWindow::Pump()
{
    ++pumpCount;
    // Events queued by the test become visible at the next pump, as real ones do.
    while (!m_script.empty())
    {
        m_pending.push_back(m_script.front());
        m_script.pop_front();
    }
}

bool ScriptedWindow::Next(WindowEvent& event)
{
    // With nothing pending, event keeps its old value.
    if (m_pending.empty())
        return false;
    event = m_pending.front();
    m_pending.pop_front();
    return true;
}
} // namespace platform
