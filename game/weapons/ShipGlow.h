#pragma once

class CSprite;

// The player ship's class sprite "Glow", a soft round light, shared by everything that
// draws it: the plasma and proton cannons light their shots with it. It lives here until
// the ship class exists; the ship then loads it with its own sprites through these same
// functions. Loaded on the loading thread while a level loads, released at its end.
class CShipGlow
{
public:
    static constexpr const char* kSpriteName = "Glow";

    // Loads the sprite unless it is loaded; a name missing from the pack is fatal.
    static void Load();
    static void Release();
    // Its first frame, null when it is not loaded or there is no graphics layer.
    static CSprite* Frame();
};
