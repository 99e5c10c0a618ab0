/*
 * Hands each notification to a static function of CMenu; this class does not derive from CMenu, so
 * no menu object is needed or kept here.
 */
#include "frontend/menu/MenuForwarder.h"

#include "frontend/menu/Menu.h"

void CMenuForwarder::ResetInput()
{
    CMenu::ResetInput();
}

void CMenuForwarder::OnKeyDown(int key)
{
    CMenu::ForwardKeyDown(key);
}

void CMenuForwarder::OnKeyUp(int key)
{
    CMenu::ForwardKeyUp(key);
}

void CMenuForwarder::OnMouseMove(int dx, int dy)
{
    CMenu::ForwardMouseMove(dx, dy);
}

void CMenuForwarder::OnMouseButtonDown(int button)
{
    CMenu::ForwardMouseDown(button);
}

void CMenuForwarder::OnMouseButtonUp(int button)
{
    CMenu::ForwardMouseUp(button);
}
