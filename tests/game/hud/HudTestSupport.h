#pragma once

// Helpers for the HUD's tests: an art pack holding every picture the HUD loads, each in
// colours of its own so that a test can tell on the screen which element lies where,
// and the fonts painted from their glyph tables.
#include "game/hud/HUD.h"
#include "tests/support/FontArt.h"
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"

#include <cstdint>
#include <string>

namespace hudtest
{
// The colours of the made-up pictures, opaque.
inline constexpr uint32_t kMainColour = 0xFF203040;
inline constexpr uint32_t kHealthColour = 0xFF00C000;
inline constexpr uint32_t kShieldColour = 0xFF0060FF;
inline constexpr uint32_t kScoreColour = 0xFF404020;
inline constexpr uint32_t kWeaponsColour = 0xFF402040;
inline constexpr uint32_t kInfoColours[3] = {0xFF305050, 0xFF306050, 0xFF307050};
inline constexpr uint32_t kArrowColour = 0xFFE0E000;
inline constexpr uint32_t kPointerColour = 0xFFFF00FF;

// The colour of the icon of a weapon id 1-18.
inline uint32_t IconColour(int32_t id)
{
    return 0xFF800000u | static_cast<uint32_t>(id) << 8;
}

// One frame of width x height whose pixel (x, y) paint gives (0 for transparent).
template <class Paint>
tools::ArtSprite MakePicture(const std::string& name, uint32_t width, uint32_t height, int32_t offsetX,
                             int32_t offsetY, Paint paint)
{
    tools::ArtSprite sprite;
    sprite.entryName = "Art\\HUD\\" + name;
    sprite.spriteName = name;
    tools::ArtFrame frame;
    frame.texture.name = name;
    frame.texture.width = width;
    frame.texture.height = height;
    frame.texture.argb.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            frame.texture.argb[y * width + x] = paint(x, y);
    frame.offsetX = offsetX;
    frame.offsetY = offsetY;
    sprite.frames.push_back(frame);
    return sprite;
}

inline tools::ArtSprite MakePlain(const std::string& name, uint32_t width, uint32_t height, uint32_t colour,
                                  int32_t offsetX = 0, int32_t offsetY = 0)
{
    return MakePicture(name, width, height, offsetX, offsetY,
                       [colour](uint32_t, uint32_t) { return colour; });
}

// Writes the pack into dir and answers its path. The main panel is 260 x 230 with the
// panel in its top 193 rows, the health row at y 196-210 and the shield row at y 216-230
// (as wide as the picture); the arrow's reference point is its top middle and the
// pointer's its centre, as in the game's art.
inline std::string WriteHudPack(const testsupport::TempDir& dir)
{
    tools::ArtPackWriter writer;
    for (const tools::ArtSprite& sprite : testsupport::MakeFontSprites())
        writer.Add(sprite);
    writer.Add(MakePicture("HUDMain", 260, 230, 0, 0,
                           [](uint32_t, uint32_t y) -> uint32_t
                           {
                               if (y < 193)
                                   return kMainColour;
                               if (y >= 196 && y < 210)
                                   return kHealthColour;
                               if (y >= 216)
                                   return kShieldColour;
                               return 0;
                           }));
    writer.Add(MakePlain("HUDScore", 160, 40, kScoreColour));
    writer.Add(MakePlain("HUDWeapons", 180, 190, kWeaponsColour));
    for (int32_t i = 0; i < 3; ++i)
        writer.Add(MakePlain("HUDInfo" + std::to_string(i + 1), 128, 128, kInfoColours[i]));
    writer.Add(MakePlain("HUDInfoBarArrow", 32, 20, kArrowColour, -16, 0));
    writer.Add(MakePlain("HUDMouseNavigation", 24, 24, kPointerColour, -12, -12));
    for (int32_t id = 1; id <= CHUD::kWeaponIconCount; ++id)
        writer.Add(MakePlain(CHUD::IconNames()[static_cast<size_t>(id - 1)], 36, 36, IconColour(id)));
    const std::string path = dir.File("hud.mvt");
    writer.Write(path);
    return path;
}
} // namespace hudtest
