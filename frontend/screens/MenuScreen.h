#pragma once

#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioStream.h"
#include "game/hud/FontImpact.h"

#include <cstdint>

class CMenu;
class CMVSprite;

// The plain host of one root menu: its font, the pointer in full screen and the menu
// music, on a black screen. The screen that derives from it names its root menu.
// Main thread only.
class CMenuScreen
{
public:
    explicit CMenuScreen(CMenu* rootMenu) : m_pRootMenu(rootMenu) {}
    virtual ~CMenuScreen() = default;
    CMenuScreen(const CMenuScreen&) = delete;
    CMenuScreen& operator=(const CMenuScreen&) = delete;

    // Loads the root menu, the pointer and the font (set on the graphics layer), plays
    // the menu music repeated, and switches to the root menu at once.
    void Enter();
    void Leave();
    void Release();
    void Update();
    void Draw();

    CFontImpact m_font;
    CMVSprite m_pointer;
    CMVNAudioStream m_music;
    CMenu* m_pRootMenu;
};

// What the menu screens share: the pointer sprite and the music in the packs, and where
// the pointer starts, in back-buffer pixels.
inline constexpr const char* kMenuPointerName = "MousePointer";
inline constexpr const char* kMenuMusicName = "Z-Korvath Menu.ogg";
inline constexpr int32_t kMenuPointerStartX = 507;
inline constexpr int32_t kMenuPointerStartY = 390;

// The pointer's first frame at the menu pointer in full
// screen only (windowed, the system cursor shows instead), and the menu music started.
void DrawMenuPointer(CMVSprite& pointer);
void StartMenuMusic(CMVNAudioStream& music);
// The pointer at its start and no button or key counted as pressed (CMenu::ResetInput):
// how the input stands when a menu screen is entered.
void StartMenuInput();
// A selection for a menu that has none, so that the keys always have an item to move.
void SelectFirstItemIfNone();
