#pragma once

#include <cstdint>
#include <span>

class CWeapon;

// A new weapon of weapon id 1-22, owned by the caller, who attaches it; null for an id
// outside 1-22 and for an id whose weapon class this build does not have. The mine layer
// (20) is made by the enemies' factory, CreateEnemyWeapon (game/enemies/mines).
CWeapon* CreateWeapon(int32_t id);

// The class-wide sprites and sounds of every weapon class: loaded while a level loads
// (on the loading thread), released at the level's end. A class loads only what is not
// loaded yet; a name missing from its pack is fatal.
void LoadWeaponSprites();
void LoadWeaponSounds();
void UnloadWeaponResources();

// Every art-pack and audio-pack name the weapon classes load.
std::span<const char* const> WeaponSpriteNames();
std::span<const char* const> WeaponSoundNames();
