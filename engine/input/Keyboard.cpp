/*
 * Reads the whole keyboard once per poll, keeps the result as the state the queries look at, and
 * reports releases and held keys to the listener. A failed read is tried once more after acquiring
 * the device, which is how both a new and a lost keyboard come into use. The character and name
 * tables are static and indexed by scan code; each constructor fills them from the two constant
 * lists below. Until InitKeyTables has run, KeyToChar gives 0 and GetKeyName the empty text.
 */
#include "engine/input/Keyboard.h"

#include "engine/core/GameException.h"
#include "engine/core/GameTrace.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputLayer.h"
#include "engine/input/InputListener.h"

#include <cstring>

uint8_t CKeyboard::s_plainChars[platform::kKeyCount];
uint8_t CKeyboard::s_shiftedChars[platform::kKeyCount];
char CKeyboard::s_keyNames[platform::kKeyCount][CKeyboard::kNameSize];

namespace
{
// Guards the table and state lookups, whose codes arrive as int and may be negative.
bool InRange(int code)
{
    return code >= 0 && code < platform::kKeyCount;
}

// One row of the name list. A code of type uint8_t cannot reach past the 256 entries of the tables
// it is written to.
struct KeyName
{
    uint8_t code;
    const char* name;
};

// Every key DirectInput 8 defines, under its key-constant name without the DIK_ prefix.
constexpr KeyName kKeyNames[] = {
    {1, "ESCAPE"},
    {2, "1"},
    {3, "2"},
    {4, "3"},
    {5, "4"},
    {6, "5"},
    {7, "6"},
    {8, "7"},
    {9, "8"},
    {10, "9"},
    {11, "0"},
    {12, "MINUS"},
    {13, "EQUALS"},
    {14, "BACK"},
    {15, "TAB"},
    {16, "Q"},
    {17, "W"},
    {18, "E"},
    {19, "R"},
    {20, "T"},
    {21, "Y"},
    {22, "U"},
    {23, "I"},
    {24, "O"},
    {25, "P"},
    {26, "LBRACKET"},
    {27, "RBRACKET"},
    {28, "RETURN"},
    {29, "LCONTROL"},
    {30, "A"},
    {31, "S"},
    {32, "D"},
    {33, "F"},
    {34, "G"},
    {35, "H"},
    {36, "J"},
    {37, "K"},
    {38, "L"},
    {39, "SEMICOLON"},
    {40, "APOSTROPHE"},
    {41, "GRAVE"},
    {42, "LSHIFT"},
    {43, "BACKSLASH"},
    {44, "Z"},
    {45, "X"},
    {46, "C"},
    {47, "V"},
    {48, "B"},
    {49, "N"},
    {50, "M"},
    {51, "COMMA"},
    {52, "PERIOD"},
    {53, "SLASH"},
    {54, "RSHIFT"},
    {55, "MULTIPLY"},
    {56, "LMENU"},
    {57, "SPACE"},
    {58, "CAPITAL"},
    {59, "F1"},
    {60, "F2"},
    {61, "F3"},
    {62, "F4"},
    {63, "F5"},
    {64, "F6"},
    {65, "F7"},
    {66, "F8"},
    {67, "F9"},
    {68, "F10"},
    {69, "NUMLOCK"},
    {70, "SCROLL"},
    {71, "NUMPAD7"},
    {72, "NUMPAD8"},
    {73, "NUMPAD9"},
    {74, "SUBTRACT"},
    {75, "NUMPAD4"},
    {76, "NUMPAD5"},
    {77, "NUMPAD6"},
    {78, "ADD"},
    {79, "NUMPAD1"},
    {80, "NUMPAD2"},
    {81, "NUMPAD3"},
    {82, "NUMPAD0"},
    {83, "DECIMAL"},
    {86, "OEM_102"},
    {87, "F11"},
    {88, "F12"},
    {100, "F13"},
    {101, "F14"},
    {102, "F15"},
    {112, "KANA"},
    {115, "ABNT_C1"},
    {121, "CONVERT"},
    {123, "NOCONVERT"},
    {125, "YEN"},
    {126, "ABNT_C2"},
    {141, "NUMPADEQUAL"},
    {144, "PREVTRACK"},
    {145, "AT"},
    {146, "COLON"},
    {147, "UNDERLINE"},
    {148, "KANJI"},
    {149, "STOP"},
    {150, "AX"},
    {151, "UNLABELED"},
    {153, "NEXTTRACK"},
    {156, "NUMPADENTER"},
    {157, "RCONTROL"},
    {160, "MUTE"},
    {161, "CALCULATOR"},
    {162, "PLAYPAUSE"},
    {164, "MEDIASTOP"},
    {174, "VOLUMEDOWN"},
    {176, "VOLUMEUP"},
    {178, "WEBHOME"},
    {179, "NUMPADCOMMA"},
    {181, "DIVIDE"},
    {183, "SYSRQ"},
    {184, "RMENU"},
    {197, "PAUSE"},
    {199, "HOME"},
    {200, "UP"},
    {201, "PRIOR"},
    {203, "LEFT"},
    {205, "RIGHT"},
    {207, "END"},
    {208, "DOWN"},
    {209, "NEXT"},
    {210, "INSERT"},
    {211, "DELETE"},
    {219, "LWIN"},
    {220, "RWIN"},
    {221, "APPS"},
    {222, "POWER"},
    {223, "SLEEP"},
    {227, "WAKE"},
    {229, "WEBSEARCH"},
    {230, "WEBFAVORITE"},
    {231, "WEBREFRESH"},
    {232, "WEBSTOP"},
    {233, "WEBFORWARD"},
    {234, "WEBBACK"},
    {235, "MYCOMPUTER"},
    {236, "MAIL"},
    {237, "MEDIASELECT"},
};

// One row of the character list. A key without a row, such as F1, keeps 0 in both character
// tables.
struct KeyChars
{
    uint8_t code;
    char plain;
    char shifted; // 0: Shift gives nothing different
};

// The United States layout; letters are kept in upper case.
constexpr KeyChars kKeyChars[] = {
    {16, 'Q', 0},   {17, 'W', 0},    {18, 'E', 0},   {19, 'R', 0},   {20, 'T', 0},   {21, 'Y', 0},
    {22, 'U', 0},   {23, 'I', 0},    {24, 'O', 0},   {25, 'P', 0},   {30, 'A', 0},   {31, 'S', 0},
    {32, 'D', 0},   {33, 'F', 0},    {34, 'G', 0},   {35, 'H', 0},   {36, 'J', 0},   {37, 'K', 0},
    {38, 'L', 0},   {44, 'Z', 0},    {45, 'X', 0},   {46, 'C', 0},   {47, 'V', 0},   {48, 'B', 0},
    {49, 'N', 0},   {50, 'M', 0},    {2, '1', '!'},  {3, '2', '@'},  {4, '3', '#'},  {5, '4', '$'},
    {6, '5', '%'},  {7, '6', '^'},   {8, '7', '&'},  {9, '8', '*'},  {10, '9', '('}, {11, '0', ')'},
    {12, '-', '_'}, {13, '=', '+'},  {26, '[', '{'}, {27, ']', '}'}, {39, ';', ':'}, {40, '\'', '"'},
    {41, '`', '~'}, {43, '\\', '|'}, {51, ',', '<'}, {52, '.', '>'}, {53, '/', '?'}, {57, ' ', 0},
    {71, '7', 0},   {72, '8', 0},    {73, '9', 0},   {75, '4', 0},   {76, '5', 0},   {77, '6', 0},
    {79, '1', 0},   {80, '2', 0},    {81, '3', 0},   {82, '0', 0},
};
} // namespace

CKeyboard::CKeyboard()
{
    // Runs for every keyboard constructed and writes the same contents each time.
    InitKeyTables();
}

CKeyboard::~CKeyboard()
{
    ReleaseInputDevice(m_pDevice);
}

void CKeyboard::Init(CInputLayer& layer)
{
    m_pDevice = layer.GetSystem().CreateKeyboard();
    if (!m_pDevice)
        GAME_FATAL("Keyboard", 48, "Keyboard could not be created");
    if (!m_pDevice->SetCooperativeLevel(platform::kCoopForeground | platform::kCoopNonExclusive))
    {
        // The device is given up before the fatal error is raised, so m_pDevice does not keep one
        // whose level was refused.
        ReleaseInputDevice(m_pDevice);
        GAME_FATAL("Keyboard", 59, "Keyboard coop level could not be changed");
    }
    m_notify = true;
}

void CKeyboard::Update()
{
    if (!m_pDevice)
        return;
    platform::KeyboardState next;
    // Failing here is normal on the first poll, since Init does not acquire the device.
    if (!m_pDevice->Read(next))
    {
        // A failed Acquire is only traced; the second read decides whether this poll counts.
        if (!m_pDevice->Acquire())
            GAME_TRACE("Keyboard", 82, "[CKeyboard] Failed to aquire keyboard!");
        if (!m_pDevice->Read(next))
        {
            // Returning here leaves m_keyState alone, so a key that was down goes on reading as
            // down until a later read succeeds or ClearState is called.
            GAME_TRACE("Keyboard", 87, "[CKeyboard] Failed to aquire keyboard twice!");
            return;
        }
    }

    // The state is replaced without a comparison, so a key released during this time never gets
    // its OnKeyUp, not even once notifications resume.
    if (m_pListener == nullptr || !m_notify)
    {
        m_keyState = next;
        return;
    }
    IInputListener& listener = *m_pListener;
    for (int code = 0; code < platform::kKeyCount; ++code)
    {
        const auto i = static_cast<size_t>(code);
        const uint8_t now = next[i];
        // The whole byte is compared, but a release also needs the down bit clear: a byte going
        // from 0x80 to 0 is reported, one that changes while still down is not.
        if (m_keyState[i] != now && (now & platform::kInputDown) == 0)
            listener.OnKeyUp(code);
        // Stored between the two calls: inside OnKeyUp, IsKeyDown still answers true for this
        // code, while inside OnKeyDown it sees the new state. Higher codes hold the previous
        // poll's bytes until the loop gets to them.
        m_keyState[i] = now;
        if ((now & platform::kInputDown) != 0)
            listener.OnKeyDown(code);
    }
}

bool CKeyboard::IsAnyKeyDown() const
{
    for (uint8_t key : m_keyState)
        if ((key & platform::kInputDown) != 0)
            return true;
    return false;
}

bool CKeyboard::IsKeyDown(int code) const
{
    return InRange(code) && (m_keyState[static_cast<size_t>(code)] & platform::kInputDown) != 0;
}

// Combines the plain and shifted tables. With lower at 1, code 30 gives 'a' and code 2 gives '1';
// with lower at 0 they give 'A' and '!'. Code 71 gives '7' both ways, as its shifted entry is 0.
char CKeyboard::KeyToChar(int code, int lower)
{
    if (!InRange(code))
        return 0;
    const char c = static_cast<char>(s_plainChars[code]);
    // Letters are converted by arithmetic and need no shifted entry. Only bit 0 of lower counts,
    // so 2 acts like 0.
    if (c >= 'A' && c <= 'Z')
        return (lower & 1) != 0 ? static_cast<char>(c - 'A' + 'a') : c;
    if ((lower & 1) == 0 && s_shiftedChars[code] != 0)
        return static_cast<char>(s_shiftedChars[code]);
    return c;
}

const char* CKeyboard::GetKeyName(int code)
{
    // The pointer leads into the static table: the caller must not free it, and it stays valid for
    // the whole run.
    return InRange(code) ? s_keyNames[code] : "";
}

void CKeyboard::InitKeyTables()
{
    // Clearing first gives unlisted codes their 0 or empty name and supplies the terminators the
    // name copy below depends on.
    std::memset(s_plainChars, 0, sizeof s_plainChars);
    std::memset(s_shiftedChars, 0, sizeof s_shiftedChars);
    std::memset(s_keyNames, 0, sizeof s_keyNames);
    for (const KeyName& key : kKeyNames)
    {
        static_assert(sizeof s_keyNames[0] == kNameSize);
        // At most 11 characters are copied and the twelfth byte stays 0 from the memset.
        // NUMPADENTER uses all 11; a longer name would be cut.
        std::strncpy(s_keyNames[key.code], key.name, kNameSize - 1);
    }
    for (const KeyChars& key : kKeyChars)
    {
        s_plainChars[key.code] = static_cast<uint8_t>(key.plain);
        s_shiftedChars[key.code] = static_cast<uint8_t>(key.shifted);
    }
}
