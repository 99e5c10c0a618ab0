#include "frontend/app/TarnixApplicationManager.h"

CTarnixApplicationManager::CTarnixApplicationManager(ModuleInstance instance)
    : CApplicationManager(instance, true)
{
}

CTarnixApplicationManager::~CTarnixApplicationManager()
{
    // Runs the game's own release hook while this object is still itself; the base
    // destructor's release then finds the layers gone.
    CApplicationManager::Release();
}

void CTarnixApplicationManager::Setup(int width, int height, int bitsPerPixel, const char* title,
                                      bool depthBuffer)
{
    CApplicationManager::Setup(width, height, bitsPerPixel, title, depthBuffer);
    SetState(MainMenu);
}

int32_t CTarnixApplicationManager::OnEvent(int32_t code, int32_t a, int32_t b)
{
    (void)code;
    (void)a;
    (void)b;
    return 0;
}

bool CTarnixApplicationManager::HasLeaveAndEnterActions(int32_t state)
{
    switch (state)
    {
    case MainMenu:
    case WorldMap:
    case IntroStory:
    case LevelStatistics:
    case EndScreen:
        return true;
    default:
        return false;
    }
}

void CTarnixApplicationManager::SetState(int32_t newState)
{
    if (m_pMenuInput != nullptr)
        m_pMenuInput->ResetInput();

    if (HasLeaveAndEnterActions(m_state) && m_owners[static_cast<size_t>(m_state)] != nullptr)
        m_owners[static_cast<size_t>(m_state)]->Leave();

    m_state = newState;

    if (HasLeaveAndEnterActions(m_state) && m_owners[static_cast<size_t>(m_state)] != nullptr)
        m_owners[static_cast<size_t>(m_state)]->Enter();
}

void CTarnixApplicationManager::SetStateOwner(int32_t state, CAppScreen* owner)
{
    if (IsAppState(state))
        m_owners[static_cast<size_t>(state)] = owner;
}

void CTarnixApplicationManager::OnFrame()
{
    const int32_t state = m_state;
    // A load runs its own loop, so nothing happens here while loading.
    if (!IsAppState(state) || state == Loading)
        return;
    CAppScreen* owner = m_owners[static_cast<size_t>(state)];
    if (owner == nullptr)
        return;
    owner->Update();
    // A state changed by the update is drawn from the next pass on.
    if (m_state == state)
        owner->Draw();
}

CAppInputReceiver* CTarnixApplicationManager::ReceiverOf(InputNotification notification) const
{
    switch (RouteInput(m_state, notification))
    {
    case InputReceiver::StateOwner:
        return m_owners[static_cast<size_t>(m_state)];
    case InputReceiver::ActiveMenu:
        return m_pMenuInput;
    case InputReceiver::None:
        break;
    }
    return nullptr;
}

void CTarnixApplicationManager::OnKeyDown(int key)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::KeyDown))
        receiver->OnKeyDown(key);
}

void CTarnixApplicationManager::OnKeyUp(int key)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::KeyUp))
        receiver->OnKeyUp(key);
}

void CTarnixApplicationManager::OnMouseMove(int dx, int dy)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::MouseMove))
        receiver->OnMouseMove(dx, dy);
}

void CTarnixApplicationManager::OnMouseButtonUp(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::MouseButtonUp))
        receiver->OnMouseButtonUp(button);
}

void CTarnixApplicationManager::OnMouseButtonDown(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::MouseButtonDown))
        receiver->OnMouseButtonDown(button);
}

void CTarnixApplicationManager::OnJoystickMove(int x, int y)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::JoystickMove))
        receiver->OnJoystickMove(x, y);
}

void CTarnixApplicationManager::OnJoystickButtonUp(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::JoystickButtonUp))
        receiver->OnJoystickButtonUp(button);
}

void CTarnixApplicationManager::OnJoystickButtonDown(int button)
{
    if (CAppInputReceiver* receiver = ReceiverOf(InputNotification::JoystickButtonDown))
        receiver->OnJoystickButtonDown(button);
}
