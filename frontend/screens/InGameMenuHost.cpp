#include "frontend/screens/InGameMenuHost.h"

#include "frontend/screens/MenuScreen.h"

void CInGameMenuHost::Enter()
{
    m_menu.Load();
    m_pointer.Load(kMenuPointerName, -1, -1);
    // The Escape that opened the menu is still held: the menu takes keys held now only
    // after their release.
    StartMenuInput();
    CMenu::SwitchTo(&m_menu, false);
}

void CInGameMenuHost::Leave()
{
    m_pointer.Release();
    m_menu.Unload();
}

void CInGameMenuHost::Update()
{
    CMenu::UpdateSwitch();
}

void CInGameMenuHost::Draw()
{
    if (CMenu* active = CMenu::GetActiveMenu())
        active->Draw();
    DrawMenuPointer(m_pointer);
}

void CInGameMenuHost::OnKeyDown(int key)
{
    CMenu::ForwardKeyDown(key);
}

void CInGameMenuHost::OnKeyUp(int key)
{
    CMenu::ForwardKeyUp(key);
}

void CInGameMenuHost::OnMouseMove(int dx, int dy)
{
    CMenu::ForwardMouseMove(dx, dy);
}

void CInGameMenuHost::OnMouseButtonDown(int button)
{
    CMenu::ForwardMouseDown(button);
}

void CInGameMenuHost::OnMouseButtonUp(int button)
{
    CMenu::ForwardMouseUp(button);
}
