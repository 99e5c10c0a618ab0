#pragma once

class CClassResources;
class CSprite;

// The player ship's class sprite "Glow", a soft round light, shared by everything that
// draws it: the plasma and proton cannons light their shots with it and load it with
// their own sprites. It lives here until the ship class exists; the ship then loads it
// with its own class resources and the guns only draw it.
class CShipGlow
{
public:
    static constexpr const char* kSpriteName = "Glow";

    static CClassResources& Resources();
    // Its first frame, null when it is not loaded or there is no graphics layer.
    static CSprite* Frame();
};
