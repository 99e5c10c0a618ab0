/*
 * Runs a screen around one root menu and gives other menu screens helpers for music, pointer,
 * input and selection. Enter loads the root menu before switching to it, and Update moves the
 * switch on before it looks at the selection. Leave frees the music alone; Release also unloads
 * the menu, pointer and font. The active menu and the graphics layer's font pointer are shared
 * with other screens.
 */
#include "frontend/screens/MenuScreen.h"

#include "engine/app/ApplicationManager.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/Sprite.h"
#include "frontend/menu/Menu.h"

void DrawMenuPointer(CMVSprite& pointer)
{
    if (g_pApplication == nullptr || !g_pApplication->m_fullScreen || pointer.m_pFirstFrame == nullptr)
        return;
    pointer.m_pFirstFrame->Draw(CMenu::GetPointerX(), CMenu::GetPointerY());
}

void StartMenuMusic(CMVNAudioStream& music)
{
    music.Load(kMenuMusicName, true);
    music.Play();
}

void StartMenuInput()
{
    CMenu::PlacePointer(kMenuPointerStartX, kMenuPointerStartY);
    CMenu::ResetInput();
}

// An m_selected of -1 means no item. An empty menu keeps -1, since index 0 would name an item it
// does not have.
void SelectFirstItemIfNone()
{
    CMenu* active = CMenu::GetActiveMenu();
    if (active != nullptr && active->m_selected == -1 && active->GetItemCount() != 0)
        active->m_selected = 0;
}

void CMenuScreen::Enter()
{
    if (m_pRootMenu != nullptr)
        m_pRootMenu->Load();
    m_pointer.Load(kMenuPointerName, -1, -1);
    m_font.Load();
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = &m_font;
    StartMenuMusic(m_music);
    CMenu::SwitchTo(m_pRootMenu, false);
    StartMenuInput();
}

void CMenuScreen::Leave()
{
    m_music.Stop();
    m_music.Release();
}

void CMenuScreen::Release()
{
    if (m_pRootMenu != nullptr)
        m_pRootMenu->Unload();
    m_pointer.Release();
    // The layer holds a plain pointer to m_font, so it is cleared before the font's sprite goes.
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->m_pFont = nullptr;
    m_music.Stop();
    m_music.Release();
    m_font.GetSprite()->Release();
}

void CMenuScreen::Update()
{
    CMenu::UpdateSwitch();
    SelectFirstItemIfNone();
}

void CMenuScreen::Draw()
{
    if (g_pGraphicsLayer == nullptr)
        return;
    g_pGraphicsLayer->Clear(true, false, 0xFF000000u, 1.0f);
    if (g_pGraphicsLayer->BeginScene())
    {
        if (CMenu::GetActiveMenu() != nullptr)
            CMenu::GetActiveMenu()->Draw();
        DrawMenuPointer(m_pointer);
        g_pGraphicsLayer->EndScene();
    }
    g_pGraphicsLayer->Present();
}
