#pragma once

#include <cstdint>
#include <span>

class CWorldObject;

// A new object of the class of type id, owned by the caller, after its Reset: in no
// list, without a level and not initialised yet. Null, with no side effect, for the
// leftovers holder's id 57, for ids outside 0-62 and for ids whose class this build
// does not have; callers that take an id from a file fail their load on null.
CWorldObject* CreateWorldObject(int32_t type);

// The class-wide sprites (or sounds) of every class a level of world (0 Egyptian, 1
// Space, 2 Underground) uses, in this order: the weapons, the world-object classes that
// every level loads, those of world, then the classes that are no world objects (smoke
// trails, the ship's damage effects). A class loads only what is not loaded yet; a name
// missing from its pack is fatal. Run while a level loads (the loading thread) or on the
// main thread, never while objects draw.
void LoadClassSprites(int32_t world);
void LoadClassSounds(int32_t world);
// Releases the class-wide sprites and sounds of all those classes, of every world.
void UnloadClassResources();

// Every art-pack (or audio-pack) name those classes load for any world, each once.
std::span<const char* const> ClassSpriteNames();
std::span<const char* const> ClassSoundNames();
