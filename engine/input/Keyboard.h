#pragma once

#include "platform/input/InputDevices.h"

#include <cstdint>
#include <memory>

class CInputLayer;
class IInputListener;

// The keyboard device: the state of the 256 DirectInput scan codes, read once per poll,
// and the notifications to the listener. It also owns the process-wide key tables (the
// character of a key with and without Shift, the name of every key). Main thread only.
class CKeyboard
{
public:
    CKeyboard();
    CKeyboard(const CKeyboard&) = delete;
    CKeyboard& operator=(const CKeyboard&) = delete;
    virtual ~CKeyboard();

    // Creates the system keyboard from the layer's input system, bound to the
    // foreground and shared. Not acquired here: the first poll acquires it. Fatal when
    // the device cannot be made.
    void Init(CInputLayer& layer);
    void SetListener(IInputListener* listener) { m_pListener = listener; }

    // One poll: reads the keys and tells the listener (when notify is set) of every key
    // released since the previous poll and of every key held now, in ascending code
    // order, a release before a press of the same code. A keyboard that cannot be read
    // is traced and keeps its state.
    void Update();
    // All keys up (on focus changes).
    void ClearState() { m_keyState.fill(0); }

    bool IsAnyKeyDown() const;
    // Bit 7 of the key's state byte; false for a code outside 0-255.
    bool IsKeyDown(int code) const;

    // The character of a key: lower bit 0 set means no Shift is held (letters in lower
    // case); 0 when the key has none or the code is outside 0-255.
    static char KeyToChar(int code, int lower);
    // The key's name ("ESCAPE", "NUMPADENTER"); the empty text when it has none or the
    // code is outside 0-255.
    static const char* GetKeyName(int code);
    static void InitKeyTables();

    // Read directly by the game: bit 7 of a byte set means the key is down.
    platform::KeyboardState m_keyState{};
    // While false the state follows the keyboard without notifying anybody.
    bool m_notify = true;

private:
    static constexpr int kNameSize = 12; // 11 characters and the terminator

    std::unique_ptr<platform::IKeyboardDevice> m_pDevice;
    IInputListener* m_pListener = nullptr;

    static uint8_t s_plainChars[platform::kKeyCount];
    static uint8_t s_shiftedChars[platform::kKeyCount];
    static char s_keyNames[platform::kKeyCount][kNameSize];
};
