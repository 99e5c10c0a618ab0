// The scancode table against two independent sources: SDL's own key names (or, for the
// keys SDL leaves unnamed, their USB usage, which SDL's scancodes are), and the
// DirectInput code of each key written down here by key.
#include "platform/input/ScanCodeMap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
struct Key
{
    int dik;
    const char* sdlName; // SDL_GetScancodeName of the same key; null: see usbUsage
    int usbUsage;
};

// The DirectInput codes (DIK_ names in the comments) and the names SDL gives the same
// physical keys.
const Key kKeys[] = {
    {0x01, "Escape", 0},
    {0x02, "1", 0},
    {0x03, "2", 0},
    {0x04, "3", 0},
    {0x05, "4", 0},
    {0x06, "5", 0},
    {0x07, "6", 0},
    {0x08, "7", 0},
    {0x09, "8", 0},
    {0x0A, "9", 0},
    {0x0B, "0", 0},
    {0x0C, "-", 0},
    {0x0D, "=", 0},
    {0x0E, "Backspace", 0},
    {0x0F, "Tab", 0},
    {0x10, "Q", 0},
    {0x11, "W", 0},
    {0x12, "E", 0},
    {0x13, "R", 0},
    {0x14, "T", 0},
    {0x15, "Y", 0},
    {0x16, "U", 0},
    {0x17, "I", 0},
    {0x18, "O", 0},
    {0x19, "P", 0},
    {0x1A, "[", 0},
    {0x1B, "]", 0},
    {0x1C, "Return", 0},
    {0x1D, "Left Ctrl", 0},
    {0x1E, "A", 0},
    {0x1F, "S", 0},
    {0x20, "D", 0},
    {0x21, "F", 0},
    {0x22, "G", 0},
    {0x23, "H", 0},
    {0x24, "J", 0},
    {0x25, "K", 0},
    {0x26, "L", 0},
    {0x27, ";", 0},
    {0x28, "'", 0},
    {0x29, "`", 0},
    {0x2A, "Left Shift", 0},
    {0x2B, "\\", 0},
    {0x2B, "#", 0},
    {0x2C, "Z", 0},
    {0x2D, "X", 0},
    {0x2E, "C", 0},
    {0x2F, "V", 0},
    {0x30, "B", 0},
    {0x31, "N", 0},
    {0x32, "M", 0},
    {0x33, ",", 0},
    {0x34, ".", 0},
    {0x35, "/", 0},
    {0x36, "Right Shift", 0},
    {0x37, "Keypad *", 0},
    {0x38, "Left Alt", 0},
    {0x39, "Space", 0},
    {0x3A, "CapsLock", 0},
    {0x3B, "F1", 0},
    {0x3C, "F2", 0},
    {0x3D, "F3", 0},
    {0x3E, "F4", 0},
    {0x3F, "F5", 0},
    {0x40, "F6", 0},
    {0x41, "F7", 0},
    {0x42, "F8", 0},
    {0x43, "F9", 0},
    {0x44, "F10", 0},
    {0x45, "Numlock", 0},
    {0x46, "ScrollLock", 0},
    {0x47, "Keypad 7", 0},
    {0x48, "Keypad 8", 0},
    {0x49, "Keypad 9", 0},
    {0x4A, "Keypad -", 0},
    {0x4B, "Keypad 4", 0},
    {0x4C, "Keypad 5", 0},
    {0x4D, "Keypad 6", 0},
    {0x4E, "Keypad +", 0},
    {0x4F, "Keypad 1", 0},
    {0x50, "Keypad 2", 0},
    {0x51, "Keypad 3", 0},
    {0x52, "Keypad 0", 0},
    {0x53, "Keypad .", 0},
    {0x56, nullptr, 0x64}, // OEM_102: USB "Non-US \ and |"
    {0x57, "F11", 0},
    {0x58, "F12", 0},
    {0x64, "F13", 0},
    {0x65, "F14", 0},
    {0x66, "F15", 0},
    {0x70, nullptr, 0x88}, // KANA: USB International2
    {0x73, nullptr, 0x87}, // ABNT_C1: USB International1
    {0x79, nullptr, 0x8A}, // CONVERT: USB International4
    {0x7B, nullptr, 0x8B}, // NOCONVERT: USB International5
    {0x7D, nullptr, 0x89}, // YEN: USB International3
    {0x7E, "Keypad ,", 0}, // ABNT_C2
    {0x8D, "Keypad =", 0},
    {0x90, "AudioPrev", 0},
    {0x99, "AudioNext", 0},
    {0x9C, "Keypad Enter", 0},
    {0x9D, "Right Ctrl", 0},
    {0xA0, "AudioMute", 0},
    {0xA0, "Mute", 0},
    {0xA1, "Calculator", 0},
    {0xA2, "AudioPlay", 0},
    {0xA4, "AudioStop", 0},
    {0xAE, "VolumeDown", 0},
    {0xB0, "VolumeUp", 0},
    {0xB2, "AC Home", 0},
    {0xB5, "Keypad /", 0},
    {0xB7, "PrintScreen", 0},
    {0xB7, "SysReq", 0},
    {0xB8, "Right Alt", 0},
    {0xC5, "Pause", 0},
    {0xC7, "Home", 0},
    {0xC8, "Up", 0},
    {0xC9, "PageUp", 0},
    {0xCB, "Left", 0},
    {0xCD, "Right", 0},
    {0xCF, "End", 0},
    {0xD0, "Down", 0},
    {0xD1, "PageDown", 0},
    {0xD2, "Insert", 0},
    {0xD3, "Delete", 0},
    {0xDB, "Left GUI", 0},
    {0xDC, "Right GUI", 0},
    {0xDD, "Application", 0},
    {0xDE, "Power", 0},
    {0xDF, "Sleep", 0},
    {0xE5, "AC Search", 0},
    {0xE6, "AC Bookmarks", 0},
    {0xE7, "AC Refresh", 0},
    {0xE8, "AC Stop", 0},
    {0xE9, "AC Forward", 0},
    {0xEA, "AC Back", 0},
    {0xEB, "Computer", 0},
    {0xEC, "Mail", 0},
    {0xED, "MediaSelect", 0},
};

std::string Describe(const platform::ScanCodePair& pair)
{
    return "SDL " + std::to_string(pair.sdlScancode) + " \"" + platform::SdlScancodeName(pair.sdlScancode) +
           "\" -> DIK " + std::to_string(pair.dik);
}

bool Matches(const Key& key, const platform::ScanCodePair& pair)
{
    if (key.dik != pair.dik)
        return false;
    if (key.sdlName != nullptr)
        return std::string(platform::SdlScancodeName(pair.sdlScancode)) == key.sdlName;
    return pair.sdlScancode == key.usbUsage;
}

TEST(ScanCodeMap, EveryEntryMapsTheSameKeyAndEveryKeyIsMapped)
{
    const auto table = platform::ScanCodeTable();
    for (const platform::ScanCodePair& pair : table)
    {
        bool found = false;
        for (const Key& key : kKeys)
            found = found || Matches(key, pair);
        EXPECT_TRUE(found) << Describe(pair);
    }
    for (const Key& key : kKeys)
    {
        bool found = false;
        for (const platform::ScanCodePair& pair : table)
            found = found || Matches(key, pair);
        EXPECT_TRUE(found) << "DIK " << key.dik << " " << (key.sdlName ? key.sdlName : "(usage)");
    }
    EXPECT_EQ(table.size(), std::size(kKeys));
}

TEST(ScanCodeMap, LookupsAgreeWithTheTable)
{
    std::set<int> sdlSeen;
    std::map<int, int> firstSdlOfDik;
    for (const platform::ScanCodePair& pair : platform::ScanCodeTable())
    {
        EXPECT_TRUE(sdlSeen.insert(pair.sdlScancode).second) << "scancode twice: " << Describe(pair);
        EXPECT_EQ(platform::DikFromSdlScancode(pair.sdlScancode), pair.dik) << Describe(pair);
        firstSdlOfDik.emplace(pair.dik, pair.sdlScancode);
    }
    for (int dik = 0; dik < 256; ++dik)
    {
        auto it = firstSdlOfDik.find(dik);
        EXPECT_EQ(platform::SdlScancodeFromDik(dik), it == firstSdlOfDik.end() ? 0 : it->second) << dik;
    }
}

TEST(ScanCodeMap, UnmappedAndOutOfRangeCodesGiveNothing)
{
    for (int code : {-1, 0, 145, 179, 227, 256, 100000})
        EXPECT_EQ(platform::SdlScancodeFromDik(code), 0) << code;
    for (int sdl : {-5, 0, 116 /* Execute */, 512, 1 << 20})
        EXPECT_EQ(platform::DikFromSdlScancode(sdl), 0) << sdl;
    EXPECT_STREQ(platform::SdlScancodeName(-1), "");
    EXPECT_STREQ(platform::SdlScancodeName(4096), "");
}
} // namespace
