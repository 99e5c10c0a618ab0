#pragma once

#include "engine/core/GameString.h"
#include "engine/sound/MVNAudioStream.h"
#include "game/hud/HudLevel.h"
#include "game/level/TileMap.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/VectorMath.h"

#include <cstdint>
#include <memory>

class CGameFile;
class CHUD;
class CPlayerSettings;
class CWorldObject;
class MVNISpritePack;

// The running level: the tile map it derives from, the three lists of world objects it
// owns, the player's ship and the hatch it remembers, the leftovers holder, the music,
// the statistics, the camera shakes and the pause state. It reads and writes the level
// file, which is also the saved-game format:
//   u32 version 5, u32 world, the tile-map block, u32 object count, per object its
//   record (u32 type id, the common record, the class's fields), then f32 elapsed time,
//   i32 level score, i32 enemies at start, i32 fourth statistics word.
//
// Lists: 0 everything but effects, 1 (unused by the current classes), 2 effects. Each is
// singly linked through the objects' next pointers, in the order objects are updated,
// saved and drawn. The level owns every object in its lists and deletes them when they
// are removed, destroyed, or the level is cleared; the ship and hatch pointers are
// cleared when their object goes, so they never dangle.
//
// The HUD handed to it (SetHud) shows the level: the level is its view of the ship,
// the score and the camera, initialises it at Start and lends it to the objects.
//
// Load may run on the loading thread (before the main thread touches the level);
// everything else on the main thread.
class CLevel : public CTileMap, public IObjectLevel, public IHudLevel
{
public:
    static constexpr uint32_t kFileVersion = 5;
    static constexpr int32_t kListCount = 3;
    static constexpr int32_t kWorldCount = 3; // 0 Egyptian, 1 Space, 2 Underground
    static constexpr int32_t kViewWidth = 800;
    static constexpr int32_t kViewHeight = 600;
    static constexpr float kCompletedFadeMs = 5000.0f;
    static constexpr float kStartFadeMs = 2000.0f;

    // Makes a new object of a type id, as CreateWorldObject does (the default).
    using ObjectFactory = CWorldObject* (*)(int32_t type);

    CLevel();
    ~CLevel() override;

    // Clears the level, then reads a level file at the file's position, tile images from
    // pack. Objects join their lists in file order and are not initialised (Start does
    // that). False at the first failed read, an object count larger than the file can
    // hold, a world outside 0-2, a type id the factory makes nothing for, or a failed
    // object record; what was read stays until the next Clear. A version other than 5
    // is fatal.
    bool Load(CGameFile* file, MVNISpritePack* pack);
    // Writes the level file at the file's position; false at the first failed write.
    bool Save(CGameFile* file);
    // The factory Load and SpawnObject create objects through.
    void SetObjectFactory(ObjectFactory factory) { m_createObject = factory; }

    CWorldObject* FindObjectByName(const char* text) override;
    CWorldObject* CreateObject(int32_t type) override { return m_createObject(type); }
    CWorldObject* SpawnObject(int32_t type, float x, float y) override;
    void AddObject(CWorldObject* object, bool prepend) override;
    CLevelLeftovers& GetLeftovers() override { return m_leftovers; }
    // A smoke trail drawn through this level's camera.
    std::unique_ptr<ISmokeTrail> NewSmokeTrail() override;

    int32_t GetCameraX() override { return m_cameraX; }
    int32_t GetCameraY() override { return m_cameraY; }
    bool IsWallAt(int32_t x, int32_t y) override { return IsSolid(x, y) != 0; }
    SBlockedGrid GetBlockedGrid() const override { return {GetBlockedCells(), GetWidth(), GetHeight()}; }
    CSprite* GetShipGlow() override;
    CSprite* GetShipFlame() override;
    // Unlinks object from its list and deletes it; an object not in its list is deleted
    // all the same. Safe during the update walk, for any object.
    void RemoveObject(CWorldObject* object) override;
    CWorldObject* GetListHead(int32_t list) const override;
    int32_t CountList(int32_t list) const;
    // List-0 objects of team 1 that are not indestructible (dying ones count until
    // removed).
    int32_t CountEnemies() const;
    // The first list-0 object whose point test at (x, y) is true among the objects of
    // team other than excluded and every neutral object; null when none.
    CWorldObject* FindObjectAt(int32_t team, float x, float y, CWorldObject* excluded) override;
    // The first list-0 object other than excluded, of a team other than team, whose point
    // test at (x, y) is true; null when none.
    CWorldObject* FindObjectNotOfTeam(int32_t team, float x, float y, CWorldObject* excluded) const override;
    // The nearest list-0 object of team, not excluded, not indestructible, on screen when
    // asked, whose squared distance d from from satisfies minDistanceSquared < d <
    // range x range (ties keep the earlier); its d goes to distanceSquared when given.
    CWorldObject* FindNearestTarget(int32_t team, const Vec2& from, float range, CWorldObject* excluded,
                                    float* distanceSquared, float minDistanceSquared,
                                    bool onScreenOnly) override;
    // Strictly inside the 800 x 600 view.
    bool IsOnScreen(const CWorldObject* object) const override;
    // To the player's ship; 0 without a ship.
    float DistanceToPlayer(const CWorldObject* object) const override;
    float DistanceSquaredToPlayer(const CWorldObject* object) const override;
    // object's Damage (0, contact point, 0.1) once for every other list-0 object that
    // overlaps it, so that object moves off them, unharmed.
    void PushApart(CWorldObject* object) override;
    CWorldObject* GetPlayerShip() override { return m_pPlayerShip; }
    IPlayerShipLink* GetPlayerShipLink() override { return m_pPlayerShipLink; }
    // A small explosion at (x, y), coloured by tint unless kNoTint.
    void SpawnSmallExplosion(float x, float y, uint32_t tint) override;
    CWorldObject* GetHatch() const override { return m_pHatch; }
    CPlayerSettings* GetPlayerSettings() override { return m_pPlayerSettings; }
    // Copies the ship's health, shield and weapon lists into the player settings, before a
    // save and when the level is won; nothing without a ship or settings.
    void StorePlayerState();

    // Makes hud (not owned; null for none) this level's HUD and points it at this level,
    // which lets go of it when destroyed. The HUD must outlive the level or be unset.
    void SetHud(CHUD* hud);
    CHUD* GetHud() override { return m_pHud; }
    bool GetHudShip(SHudShip& ship) override;
    bool IsPaused() const override { return m_paused; }
    int32_t GetLives() const override;
    int32_t GetScore() const override;

    // Camera shakes (pixels); they decay in Update. A new call replaces the values.
    void SetShake(float x, float y) override;
    void SetRandomShake(float magnitude) override;
    // On resuming, restarts the main loop's frame timer so that the paused time does not
    // enter the next frame time.
    void SetPaused(bool paused, float shade) override;
    // Releases the music stream, opens name on repeat (fatal when missing) and plays it.
    void SwitchMusic(const char* name) override;
    // Won: a fade out to black; the owner ends the level when the fade is over.
    void SetCompleted() override;

    // Copies the player settings' difficulty (when set) to the one the weapons read,
    // initialises the HUD (when set), makes the leftovers holder this level's, initialises every object of
    // lists 0, 1, 2 in list order (binding their action targets), plays the music on repeat, unpauses and
    // fades in from black.
    void Start();
    // Stops the music, clears the map, deletes every object (each list from its last
    // object back to its head), releases the resources, and empties the shakes, clear
    // colour, ship, hatch, pause and leftovers. The statistics stay.
    void Clear();
    // Loads the class-wide sprites of the classes every level uses and of those of its
    // world (LoadClassSprites) from the application's art pack; a missing name is fatal.
    void LoadResources();
    // Opens the music stream of the music name from the sound layer's audio pack, on
    // repeat (a missing record is fatal; nothing without a music name), then the sound
    // effects of the classes every level and its world use.
    void LoadSounds();
    // Releases the class-wide sprites and sounds of every class, then stops and
    // releases the music stream.
    void UnloadResources();

    // One level frame of frameTimeMs (the previous pass's frame time): the objects of
    // lists 0, 1, 2 (destroyed ones run their last step, give their score and are
    // deleted, except the player's ship, which updates on), the leftovers, the ship's
    // contacts, the camera on the ship clamped to the map, then the shakes. Nothing at
    // all while paused. Update() uses the application's frame time.
    void Update();
    void Update(double frameTimeMs);
    // The ship against every other list-0 object: a destructible object hurts the ship
    // and throws it back, an indestructible one only nudges it; the object takes 5.
    void CollidePlayer();
    // Inside the shared sprite batch, back to front: background and middle layer (when
    // their switches are on), list 0 (each object's smoke trail, then the object), list
    // 1, the foreground tiles, list 2, the leftovers.
    void Draw();

    CPlayerSettings* m_pPlayerSettings = nullptr; // not owned; set by the owner
    uint32_t m_clearColour = 0;                   // 0xAARRGGBB, used when no background is drawn
    CGameString m_musicName;                      // audio-pack name of the level's music
    float m_elapsedMs = 0.0f;                     // played in this level, paused time excluded
    int32_t m_levelScore = 0;
    int32_t m_enemiesAtStart = 0;
    int32_t m_fourthStatistic = 0; // carried by the file, read by nothing
    float m_shakeX = 0.0f;
    float m_shakeY = 0.0f;
    float m_randomShake = 0.0f;
    CMVNAudioStream m_music;
    bool m_completed = false;
    int32_t m_world = 0;
    bool m_paused = false;
    float m_pauseShade = 0.0f; // 0 to 1

private:
    static int32_t ListOf(CWorldObject* object);
    // Sets the ship and its link together, so that neither outlives the other.
    void SetPlayerShip(CWorldObject* ship);
    void DeleteList(int32_t list);
    void UpdateObjects(double frameTimeMs);
    void FollowShip();
    void Shake(double frameTimeMs);

    CWorldObject* m_lists[kListCount] = {};
    CWorldObject* m_pPlayerShip = nullptr;        // the type-0 object added last
    IPlayerShipLink* m_pPlayerShipLink = nullptr; // the same object, set with it (SetPlayerShip)
    CWorldObject* m_pHatch = nullptr;             // the type-20 object added last
    CHUD* m_pHud = nullptr;                       // not owned
    CLevelLeftovers m_leftovers;
    ObjectFactory m_createObject;
    // The object the update walk goes on with; RemoveObject moves it past an object it
    // deletes, so that any object may remove any other during the walk.
    CWorldObject* m_pWalkNext = nullptr;
};
