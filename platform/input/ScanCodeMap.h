#pragma once

#include <cstdint>
#include <span>

// SDL's scancodes (USB HID usages, positional) to DirectInput keyboard scan codes (PC
// set 1, extended keys at 0x80 + code, positional too), so that a key means the same
// physical key on both sides whatever the layout.
namespace platform
{
struct ScanCodePair
{
    int sdlScancode;
    int dik;
};

// The whole table, in DirectInput code order. A DirectInput code may appear more than
// once (SDL names one key in two ways); its first entry is the one InjectKey uses.
std::span<const ScanCodePair> ScanCodeTable();

// The DirectInput code of an SDL scancode; 0 for a scancode without one (or out of range).
int DikFromSdlScancode(int sdlScancode);
// The primary SDL scancode of a DirectInput code; 0 (SDL's "unknown") when it has none.
int SdlScancodeFromDik(int dik);
// SDL's own name of a scancode ("Left Ctrl"); the empty text when SDL gives none.
const char* SdlScancodeName(int sdlScancode);
} // namespace platform
