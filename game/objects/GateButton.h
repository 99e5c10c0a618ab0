#pragma once

#include "game/objects/WorldObject.h"

#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// What tells one world's gate button from another's: the resources whose sprite 0 it is
// drawn from (its gate's), and the resources whose sound 0 is its click, or null for a
// button that presses silently.
struct SGateButtonLook
{
    CClassResources& (*sprite)();
    CClassResources& (*click)();
};

// A small switch the player presses by shooting it or flying into it: it triggers the
// object its action target names (a gate opens) and stays pressed until that object
// releases it (a gate does when it has shut). Indestructible, on the enemies' team so
// that the player's shots hit it, radius 13. Its record is the common one. Main thread
// only.
class CGateButton : public CWorldObject
{
public:
    static constexpr int32_t kRadius = 13;
    // The pivot of its picture, from the picture's top-left corner.
    static constexpr int32_t kPivotX = 18;
    static constexpr int32_t kPivotY = 8;

    ~CGateButton() override;

    // Released.
    bool DoAction() override;
    // Any hit presses a released button bound to a target and triggers that target (the
    // target's answer); a pressed one answers true and a button without a target false,
    // both doing nothing.
    bool Damage(int32_t amount, Vec2* point, float force) override;
    // The binding, released, and its click where it stands.
    void Init() override;
    void Update() override {}
    void Draw() override;
    // A turn that is no finite number is read as 0.
    bool Load(CGameFile* file) override;

    bool IsPressed() const { return m_pressed != 0; }

    int32_t m_pressed = 0;
    CMVNAudioSource* m_pClickSound = nullptr; // owned; null where buttons press silently

protected:
    explicit CGateButton(const SGateButtonLook& look);

private:
    const SGateButtonLook& m_look;
};
