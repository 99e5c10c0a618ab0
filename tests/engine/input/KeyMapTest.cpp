// Every key the SDL keyboard can deliver has a name in the key-name table, so the
// controls menu can caption any key a player binds.
#include "engine/input/Keyboard.h"
#include "platform/input/ScanCodeMap.h"

#include <gtest/gtest.h>

namespace
{
TEST(KeyMap, EveryMappedKeyHasAName)
{
    CKeyboard keyboard;
    for (const platform::ScanCodePair& pair : platform::ScanCodeTable())
        EXPECT_STRNE(CKeyboard::GetKeyName(pair.dik), "")
            << pair.dik << " (" << platform::SdlScancodeName(pair.sdlScancode) << ")";
}
} // namespace
