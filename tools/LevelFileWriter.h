#pragma once

#include "tools/TileMapBlockWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools
{
// The common record every object of a level file begins with, as the level author
// writes it, and the bytes its class appends after it.
struct ObjectRecord
{
    uint32_t type = 0;
    std::string name;         // binding name; empty: none
    std::string actionTarget; // name of the object it acts on; empty: none
    int32_t health = -1;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    int32_t droppedItemKind = -1;
    int32_t droppedItemAmount = 0;
    // Whether the strings' counts include their zero byte (a string set from text
    // writes it, one read from a file does not); an empty string is the count 0.
    bool stringsCountZero = false;
    std::vector<uint8_t> classBytes; // the fields the class appends, already encoded
};

// A level file (and a saved game, the same format): format version, world, the
// tile-map block, the objects in list order and the four statistics words.
struct LevelFile
{
    uint32_t version = 5;
    uint32_t world = 0; // 0 Egyptian, 1 Space, 2 Underground
    TileMapBlock map;
    std::vector<ObjectRecord> objects;
    float elapsedMs = 0.0f;
    int32_t levelScore = 0;
    int32_t enemiesAtStart = 0;
    int32_t fourthWord = 0;
};

// Appends the record: u32 type id, name and action target in the string class's file
// form (i32 count, the bytes), i32 health, f32 x, y, angle, i32 dropped item kind and
// amount, then the class bytes. Little-endian.
void AppendObjectRecord(std::vector<uint8_t>& out, const ObjectRecord& record);

// Appends the whole file: u32 version, u32 world, the tile-map block, u32 object count,
// the records, f32 elapsed time, i32 level score, i32 enemies at start, i32 fourth word.
// False, appending nothing, when the tile-map block cannot be written.
bool AppendLevelFile(std::vector<uint8_t>& out, const LevelFile& level);

// Little-endian field encoders for class bytes.
void AppendU32(std::vector<uint8_t>& out, uint32_t value);
void AppendF32(std::vector<uint8_t>& out, float value);
// The string class's file form: i32 count, then the bytes (with a zero byte counted
// when countZero and the text is not empty).
void AppendGameString(std::vector<uint8_t>& out, const std::string& text, bool countZero);
} // namespace tools
