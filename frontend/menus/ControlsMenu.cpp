/*
 * Lets the player rebind the keys in a settings record that is edited in place. OnEnter saves the
 * bindings; choosing an action starts a wait, and OnKeyDown ends it by writing the pressed key
 * into the record. OK therefore just leaves, while Cancel copies the saved bindings back first.
 * The captions are a view of the record and are refreshed after a change to it that stays on
 * screen.
 */
#include "frontend/menus/ControlsMenu.h"

#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "engine/input/Keyboard.h"

namespace
{
constexpr int32_t kItemWidth = 158;
constexpr int32_t kItemHeight = 27;
constexpr int32_t kRowStep = 30;
constexpr int32_t kFirstRowY = 20;
constexpr int32_t kActionItemX = 170;
constexpr int32_t kNameRightX = 149;
constexpr int32_t kAlignRight = 1;
constexpr int kKeyCodeCount = 256;

const char* const kNames[CControlsMenu::kItemCount] = {
    "GenericButton", "GenericButton", "GenericButton", "GenericButton", "GenericButton", "GenericButton",
    "GenericButton", "GenericButton", "GenericButton", "GenericButton", "GenericButton"};
const char* const kHighlightNames[CControlsMenu::kItemCount] = {
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h",
    "GenericButton_h", "GenericButton_h", "GenericButton_h", "GenericButton_h",
    "GenericButton_h", "GenericButton_h", "GenericButton_h"};

// Keeps a key within the 256 bits of m_heldAtEnter; std::bitset throws from test, set and reset
// when the position is out of range.
bool IsKeyCode(int key)
{
    return key >= 0 && key < kKeyCodeCount;
}
} // namespace

const char* const* CControlsMenu::GetSpriteNames()
{
    return kNames;
}

const char* const* CControlsMenu::GetHighlightSpriteNames()
{
    return kHighlightNames;
}

void CControlsMenu::GetItemSize(int32_t& width, int32_t& height)
{
    width = kItemWidth;
    height = kItemHeight;
}

void CControlsMenu::Load()
{
    CMenuDialog::Load();
    SetRect(200, 141, 420, 362);
    m_title.Assign(kTitle);
    // Items 0 to 7 match the bindings by index. Row 3, for example, lies at m_top + 20 + 90.
    for (int32_t i = 0; i < kKeyBindingCount; ++i)
    {
        m_pItems[static_cast<size_t>(i)].m_x = m_left + kActionItemX;
        m_pItems[static_cast<size_t>(i)].m_y = m_top + kFirstRowY + kRowStep * i;
    }
    // Offsets from the frame's corner, in the order of the enum from kDefaults on, since the loop
    // adds i to it.
    const int32_t places[3][2] = {{20, 297}, {214, 267}, {214, 297}};
    const char* const captions[3] = {"Defaults", "OK", "Cancel"};
    for (int32_t i = 0; i < 3; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(kDefaults + i)];
        item.m_x = m_left + places[i][0];
        item.m_y = m_top + places[i][1];
        item.m_caption.Assign(captions[i]);
    }
    RefreshCaptions();
}

void CControlsMenu::SetCaption(int32_t index, const char* caption)
{
    if (index < 0 || index >= m_itemCount)
        return;
    CMenuItem& item = m_pItems[static_cast<size_t>(index)];
    item.m_caption.Assign(caption);
    // The offsets computed for the previous text would leave the new one off centre, so both go
    // back to the marker and the next draw measures again.
    item.m_captionX = CMenuItem::kCentreCaption;
    item.m_captionY = CMenuItem::kCentreCaption;
}

void CControlsMenu::RefreshCaptions()
{
    if (m_pSettings == nullptr)
        return;
    for (int32_t i = 0; i < kKeyBindingCount; ++i)
        SetCaption(i, CKeyboard::GetKeyName(m_pSettings->m_keys[static_cast<size_t>(i)]));
}

void CControlsMenu::OnEnter()
{
    m_waiting = false;
    m_waitingIndex = 0;
    // Copied on each entry, so Cancel returns to the state at this opening and not to that of an
    // earlier one.
    if (m_pSettings != nullptr)
        m_savedKeys = m_pSettings->m_keys;
    RefreshCaptions();
    // The keyboard reports a held key on every poll: a key still down from before the
    // dialog opened must not become a binding without a new press.
    m_heldAtEnter.reset();
    if (g_pInputLayer != nullptr)
        for (int key = 0; key < kKeyCodeCount; ++key)
            if (g_pInputLayer->m_keyboard.IsKeyDown(key))
                m_heldAtEnter.set(static_cast<size_t>(key));
}

void CControlsMenu::Draw()
{
    CMenuDialog::Draw();
    CBitmapFont* font = g_pGraphicsLayer != nullptr ? g_pGraphicsLayer->m_pFont : nullptr;
    if (font == nullptr)
        return;
    // The names use the same row formula as the items in Load; a change to one needs the other.
    // They end at x 149, 21 pixels before the buttons at 170.
    for (int32_t i = 0; i < kKeyBindingCount; ++i)
        font->DrawTextAligned(m_left + kNameRightX, m_top + kFirstRowY + kRowStep * i, kActionNames[i],
                              0xFFFFFFFFu, kAlignRight);
}

void CControlsMenu::OnItemSelected(int32_t index)
{
    if (index >= 0 && index < kKeyBindingCount)
    {
        // A new choice abandons the earlier wait.
        if (m_waiting)
            RefreshCaptions();
        // OnKeyDown uses this index without a check; it is within the bindings because of the
        // range test above.
        m_waitingIndex = index;
        m_waiting = true;
        SetCaption(index, kWaitingCaption);
        return;
    }
    switch (index)
    {
    case kDefaults:
        // Written straight into the record, yet Cancel still undoes it, because m_savedKeys is not
        // touched.
        if (m_pSettings != nullptr)
            m_pSettings->SetDefaultKeys();
        RefreshCaptions();
        break;
    case kOk:
        // The qualified call skips this class's own Back, which would select Cancel and put the
        // old bindings back.
        CMenu::Back();
        break;
    case kCancel:
        // No caption refresh is needed here, as OnEnter does one at the next opening.
        if (m_pSettings != nullptr)
            m_pSettings->m_keys = m_savedKeys;
        CMenu::Back();
        break;
    default:
        break;
    }
}

// Routes leaving through Cancel so that the saved bindings are restored. The Cancel case calls
// CMenu::Back explicitly; an unqualified call there would come back here without end.
void CControlsMenu::Back()
{
    OnItemSelected(kCancel);
}

void CControlsMenu::OnKeyUp(int key)
{
    // From here on a new press of this key can bind.
    if (IsKeyCode(key))
        m_heldAtEnter.reset(static_cast<size_t>(key));
    CMenu::OnKeyUp(key);
}

void CControlsMenu::OnKeyDown(int key)
{
    // A key that was already acted on and is still held must not bind again.
    if (key == GetLastKey())
        return;
    // Held since the dialog opened: nothing until it has come up.
    if (IsKeyCode(key) && m_heldAtEnter.test(static_cast<size_t>(key)))
        return;
    // Only a scan code can be a binding: the game indexes its key tables with it.
    if (m_waiting && m_pSettings != nullptr && IsKeyCode(key))
    {
        auto& keys = m_pSettings->m_keys;
        // The displaced key goes to the action that had the new one. If action 0 has 30 and action
        // 1 has 32, pressing 32 for action 0 leaves 32 and 30. Pressing the action's own key
        // changes nothing.
        const int32_t oldKey = keys[static_cast<size_t>(m_waitingIndex)];
        for (int32_t i = 0; i < kKeyBindingCount; ++i)
            if (i != m_waitingIndex && keys[static_cast<size_t>(i)] == key)
                keys[static_cast<size_t>(i)] = oldKey;
        keys[static_cast<size_t>(m_waitingIndex)] = key;
        RefreshCaptions();
        m_waiting = false;
    }
    // Then as in every menu: Escape binds and then cancels, Return binds and then starts
    // a new wait on the selected item, the arrows bind and then move the selection.
    CMenu::OnKeyDown(key);
}
