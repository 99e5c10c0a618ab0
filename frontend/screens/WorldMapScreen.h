#pragma once

#include "engine/app/AppScreen.h"
#include "engine/graphics/MVHugeSprite.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/SpriteAnimation.h"
#include "engine/sound/MVNAudioStream.h"
#include "frontend/menus/WorldMapMenu.h"
#include "game/hud/FontImpact.h"

#include <cstdint>

// The screen shown before every level: the painted map with its path of dots (those of
// the levels played lit, the next one tinted under a bobbing arrow), two swaying trees,
// a rocking globe, and the world-map menu with Continue and Abort. Main thread only.
class CWorldMapScreen : public CAppScreen
{
public:
    static constexpr const char* kMapName = "WorldMap";
    static constexpr const char* kDotName = "WorldMapDot";
    static constexpr const char* kArrowName = "WorldMapArrow";
    static constexpr const char* kGlobeName = "World3";
    static constexpr const char* kStripName = "WrlMapStrip";
    static constexpr const char* kTreeName = "WrlMapTree";
    // The second tree runs this many frames ahead of the first.
    static constexpr int32_t kTreeLead = 4;
    static constexpr uint32_t kPlayedColour = 0xFFFFFFFFu;
    static constexpr uint32_t kNextColour = 0xFF0FFFFFu;
    static constexpr uint32_t kAheadColour = 0x80FFFFFFu;

    // The menu, the pictures, the font (set on the graphics layer) and the music loaded;
    // the clocks at 0 and the menu active at once.
    void Enter() override;
    // The music stopped, then everything released.
    void Leave() override;
    // Harmless when nothing is loaded.
    void Release();
    void Update() override;
    void Draw() override;
    // A click on the next level's dot continues; the rest goes to the active menu.
    void OnMouseButtonDown(int button) override;

    // The next level to play, marked on the map.
    void SetLevelIndex(int32_t index) { m_menu.m_levelIndex = index; }
    // The colour of dot k for the next level index.
    static uint32_t DotColour(int32_t dot, int32_t levelIndex);

    CFontImpact m_font;
    CMVSprite m_pointer;
    CMVHugeSprite m_map;
    CMVSprite m_dot;
    CMVSprite m_arrow;
    CMVSprite m_globe;
    CMVSprite m_strip;
    CMVSprite m_tree;
    CSpriteAnimation m_trees[2];
    float m_globeX = 600.0f;
    float m_globeY = 125.0f;
    float m_slowClock = 0.0f; // seconds
    float m_fastClock = 0.0f; // seconds, four times as fast
    CMVNAudioStream m_music;
    CWorldMapMenu m_menu;
};
