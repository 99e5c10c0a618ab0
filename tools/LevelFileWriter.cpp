/*
 * Encodes a level into bytes, field after field without padding. The smaller encoders append to
 * whatever vector they are given, and AppendLevelFile chains them into a whole file. No tags are
 * written between the fields, so the order of the calls is the format itself.
 */
#include "tools/LevelFileWriter.h"

#include <cstring>

namespace tools
{
void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendF32(std::vector<uint8_t>& out, float value)
{
    uint32_t bits = 0;
    // Copied bit for bit, since a cast would convert the value: 1.0f is 0x3F800000 and goes out as
    // 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    AppendU32(out, bits);
}

void AppendGameString(std::vector<uint8_t>& out, const std::string& text, bool countZero)
{
    if (text.empty())
    {
        AppendU32(out, 0);
        return;
    }
    // "Gate" gives the count 5 and five bytes with countZero, the count 4 and four bytes without.
    AppendU32(out, static_cast<uint32_t>(text.size() + (countZero ? 1 : 0)));
    out.insert(out.end(), text.begin(), text.end());
    if (countZero)
        out.push_back(0);
}

void AppendObjectRecord(std::vector<uint8_t>& out, const ObjectRecord& record)
{
    AppendU32(out, record.type);
    AppendGameString(out, record.name, record.stringsCountZero);
    AppendGameString(out, record.actionTarget, record.stringsCountZero);
    AppendU32(out, static_cast<uint32_t>(record.health));
    AppendF32(out, record.x);
    AppendF32(out, record.y);
    AppendF32(out, record.angle);
    AppendU32(out, static_cast<uint32_t>(record.droppedItemKind));
    AppendU32(out, static_cast<uint32_t>(record.droppedItemAmount));
    // No length goes ahead of these bytes, so they have to be exactly the fields that belong to
    // the record's type.
    out.insert(out.end(), record.classBytes.begin(), record.classBytes.end());
}

bool AppendLevelFile(std::vector<uint8_t>& out, const LevelFile& level)
{
    // Built aside, so that a refused tile map leaves out as it was.
    std::vector<uint8_t> bytes;
    AppendU32(bytes, level.version);
    AppendU32(bytes, level.world);
    if (!AppendTileMapBlock(bytes, level.map))
        return false;
    AppendU32(bytes, static_cast<uint32_t>(level.objects.size()));
    for (const ObjectRecord& record : level.objects)
        AppendObjectRecord(bytes, record);
    AppendF32(bytes, level.elapsedMs);
    AppendU32(bytes, static_cast<uint32_t>(level.levelScore));
    AppendU32(bytes, static_cast<uint32_t>(level.enemiesAtStart));
    AppendU32(bytes, static_cast<uint32_t>(level.fourthWord));
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}
} // namespace tools
