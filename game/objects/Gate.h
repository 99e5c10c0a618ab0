#pragma once

#include "game/objects/WorldObject.h"

#include <cstdint>

class CClassResources;
class CMVNAudioSource;

// Where a gate is now in its cycle (the state word of its record).
enum class GateState : int32_t
{
    Closed = 0,
    Open = 1,
    Opening = 2,
    Closing = 3,
};

// What tells one world's gate from another's: its class-wide resources (sprite 0 holds
// the two leaves and the button, sounds 0 and 1 are the moving loop and the shut) and
// where the two leaves are drawn, in pixels below the position before the opening moves
// them apart.
struct SGateLook
{
    CClassResources& (*resources)();
    int32_t upperLeafY;
    int32_t lowerLeafY;
};

// A pair of sliding leaves across a passage: a button bound to it opens it, it stays open
// for a while, closes by itself and, once shut, releases everything bound to it (its
// buttons, so that they can be pressed again). Indestructible, neutral, with its own
// two-leaf contact test that puts the player's ship flying into a leaf back in front of
// it. Its record appends the opening, the state, both paces, the hold time and the open
// extent. Main thread only.
class CGate : public CWorldObject
{
public:
    static constexpr float kDefaultPace = 30.0f; // ms per pixel
    static constexpr int32_t kDefaultHoldMs = 10000;
    static constexpr int32_t kDefaultExtent = 100;
    // Each leaf is this many pixels wide (borders included, right of the position) and
    // 200 high; the closed leaves overlap by 7.
    static constexpr int32_t kLeafWidth = 46;
    static constexpr const char* kOpeningText = " Gate is opening ";
    static constexpr const char* kClosingText = " Gate is closing ";

    ~CGate() override;

    // Opens a closed gate (true); in any other state nothing changes (false).
    bool DoAction() override;
    // The binding, then its two sounds where it stands.
    void Init() override;
    // The cycle's defaults again, with the base reset.
    void Reset() override;
    void Update() override;
    void Draw() override;
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    bool Save(CGameFile* file) override;
    // Fails on a state outside the four or a value that is no finite number.
    bool Load(CGameFile* file) override;

    // open: a closed gate starts opening. Not open: an open gate starts closing. Every
    // other pair does nothing.
    void SetOpen(bool open);
    GateState GetState() const { return static_cast<GateState>(m_state); }

    float m_opening = 0.0f; // pixels each leaf has moved from the closed position
    int32_t m_state = 0;    // a GateState
    float m_closingPace = kDefaultPace;
    float m_openingPace = kDefaultPace;
    int32_t m_holdOpenMs = kDefaultHoldMs;
    int32_t m_openExtent = kDefaultExtent;
    int32_t m_holdCountdown = 0;                // ms left in the Open state; not stored
    CMVNAudioSource* m_pMovingSound = nullptr;  // owned
    CMVNAudioSource* m_pClosingSound = nullptr; // owned

protected:
    explicit CGate(const SGateLook& look);

private:
    void UpdateOpening(double dt);
    void UpdateOpen(double dt);
    void UpdateClosing(double dt);
    void ShowInfo(const char* text);

    const SGateLook& m_look;
    // The part of a millisecond the hold countdown has not yet taken: frames of a
    // fraction of a millisecond still add up, so the gate closes at any frame rate.
    double m_holdCarryMs = 0.0;
};
