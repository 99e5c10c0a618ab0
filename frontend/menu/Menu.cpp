/*
 * Runs menu navigation on state shared by all menus: the active menu, the pointer position and the
 * record of which key or button press has been used. Input enters through the Forward functions,
 * reaches the active menu's virtual handlers and ends in OnItemSelected or Back. A switch with
 * fade is only recorded by SwitchTo; UpdateSwitch completes it after the fade-out, so the hosting
 * screen has to keep calling it or the new menu never appears. Because a used press is remembered
 * across menus, one press cannot act on two menus in a row.
 */
#include "frontend/menu/Menu.h"

#include "engine/app/ApplicationManager.h"
#include "engine/app/GameWindow.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "platform/window/Window.h"

CMenu* CMenu::s_pActiveMenu = nullptr;
CMenu* CMenu::s_pNextMenu = nullptr;
bool CMenu::s_switching = false;
bool CMenu::s_buttonPressed[3] = {false, false, false};
int32_t CMenu::s_pointerX = 0;
int32_t CMenu::s_pointerY = 0;
int32_t CMenu::s_lastKey = 0;
bool CMenu::s_childCloseHandled = false;
std::bitset<256> CMenu::s_heldAtReset;

namespace
{
constexpr float kSoundVolume = 0.5f;
constexpr int32_t kPointerSize = 32;

// The bitset's test, set and reset throw for a position outside its 256 bits, so key codes are
// checked with this first.
bool KeyInRange(int key)
{
    return key >= 0 && key < 256;
}
} // namespace

CMenu::~CMenu()
{
    // The framework never keeps a menu that is gone.
    if (s_pActiveMenu == this)
        s_pActiveMenu = nullptr;
    // If the switch stayed pending, UpdateSwitch would later replace the active menu with none.
    // When only the active menu dies, a pending switch goes on and simply has no menu to leave.
    if (s_pNextMenu == this)
    {
        s_pNextMenu = nullptr;
        s_switching = false;
    }
    // The items and both sounds go with their members.
}

void CMenu::PlaySound(CMVNAudioBuffer& sound)
{
    sound.Play(kSoundVolume);
}

void CMenu::Load()
{
    const int32_t count = GetItemCount();
    AllocateItems(count);
    int32_t width = 0;
    int32_t height = 0;
    GetItemSize(width, height);
    // Both name arrays are read up to the item count without any other check, so they need at
    // least that many entries.
    const char* const* highlightNames = GetHighlightSpriteNames();
    const char* const* names = GetSpriteNames();
    for (int32_t i = 0; i < count; ++i)
    {
        CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        item.m_highlightSprite.Load(highlightNames[i], -1, -1);
        item.m_normalSprite.Load(names[i], -1, -1);
        item.m_x = 0;
        // Items are stacked without gaps: with a height of 40, item 2 starts at y = 80.
        item.m_y = i * height;
        item.m_width = width;
        item.m_height = height;
    }
    // Buffer 0 means not loaded. Calling Load again without Unload rebuilds the items but keeps
    // the sounds.
    if (m_activationSound.GetBuffer() == 0)
        m_activationSound.Load(kActivationSoundName);
    if (m_selectionSound.GetBuffer() == 0)
        m_selectionSound.Load(kSelectionSoundName);
}

void CMenu::Unload()
{
    // Menus unload their whole tree from inside their own callbacks and are unloaded
    // again by their screen, so a second call finds nothing to do.
    for (int32_t i = 0; i < m_itemCount; ++i)
        m_pItems[static_cast<size_t>(i)].Release();
    m_pItems.reset();
    // A count of 0 keeps Draw, HitTest and the key handling away from the freed array.
    m_itemCount = 0;
    m_activationSound.Release();
    m_selectionSound.Release();
}

void CMenu::AllocateItems(int32_t n)
{
    // The count is 0 while there is no array and is set only after the allocation succeeded, so an
    // exception leaves an empty but consistent menu. Zero or a negative n also gives an empty
    // menu.
    m_pItems.reset();
    m_itemCount = 0;
    if (n <= 0)
        return;
    m_pItems = std::make_unique<CMenuItem[]>(static_cast<size_t>(n));
    m_itemCount = n;
}

int32_t CMenu::HitTest(int32_t x, int32_t y)
{
    for (int32_t i = 0; i < m_itemCount; ++i)
    {
        const CMenuItem& item = m_pItems[static_cast<size_t>(i)];
        // The edges belong to no item. With items 40 high stacked from 0, y = 39 hits item 0, y =
        // 41 hits item 1, and y = 40 hits neither.
        if (item.m_enabled && x > item.m_x && x < item.m_x + item.m_width && y > item.m_y &&
            y < item.m_y + item.m_height)
            return i;
    }
    return -1;
}

void CMenu::Draw()
{
    for (int32_t i = 0; i < m_itemCount; ++i)
        m_pItems[static_cast<size_t>(i)].Draw(i == m_selected);
}

void CMenu::OnKeyDown(int key)
{
    // A held key is reported on every poll: one action per press.
    if (key == s_lastKey)
        return;
    switch (key)
    {
    case kKeyUp:
        // The selection stops at both ends instead of wrapping, and the key is marked only when it
        // moved something. Arrow keys can also land on a disabled item; Return checks for that.
        if (m_selected > 0)
        {
            s_lastKey = key;
            --m_selected;
            PlaySound(m_selectionSound);
        }
        break;
    case kKeyDown:
        if (m_selected < m_itemCount - 1)
        {
            s_lastKey = key;
            ++m_selected;
            PlaySound(m_selectionSound);
        }
        break;
    case kKeyReturn:
    case kKeyPadEnter:
        // Marked before the callback runs, because OnItemSelected may make another menu active and
        // the held key will be reported to that one too.
        s_lastKey = key;
        // The range check also covers a menu without items, where m_selected may still be 0.
        if (m_selected >= 0 && m_selected < m_itemCount &&
            m_pItems[static_cast<size_t>(m_selected)].m_enabled)
        {
            PlaySound(m_activationSound);
            OnItemSelected(m_selected);
        }
        break;
    case kKeyEscape:
        s_lastKey = key;
        Back();
        break;
    default:
        break;
    }
}

void CMenu::OnKeyUp(int key)
{
    // Releasing some other key leaves the mark in place, so the key still held does not act again.
    if (key == s_lastKey)
        s_lastKey = 0;
}

void CMenu::OnMouseMove(int dx, int dy)
{
    const int32_t backWidth =
        g_pGraphicsLayer != nullptr ? static_cast<int32_t>(g_pGraphicsLayer->m_width) : 0;
    const int32_t backHeight =
        g_pGraphicsLayer != nullptr ? static_cast<int32_t>(g_pGraphicsLayer->m_height) : 0;
    const bool fullScreen = g_pApplication != nullptr && g_pApplication->m_fullScreen;
    platform::IWindow* window = g_pApplication != nullptr && g_pApplication->m_pWindow != nullptr
                                    ? g_pApplication->m_pWindow->GetPlatformWindow()
                                    : nullptr;
    // Full screen, or without a window, the pointer is moved by the reported motion; in a window
    // the motion is ignored and the system cursor's position is used.
    if (fullScreen || window == nullptr)
    {
        s_pointerX += dx;
        s_pointerY += dy;
    }
    else
    {
        // The system cursor scaled from the client area to the back buffer.
        const platform::Point cursor = window->CursorPosition();
        const platform::Size client = window->ClientSize();
        // With a back buffer 800 wide and a client area 1600 wide, a cursor at 400 gives 200. The
        // product is formed in 64 bits so that it cannot overflow, and a client area without width
        // keeps the last position.
        if (client.width != 0)
            s_pointerX = static_cast<int32_t>(static_cast<int64_t>(backWidth) * cursor.x / client.width);
        if (client.height != 0)
            s_pointerY = static_cast<int32_t>(static_cast<int64_t>(backHeight) * cursor.y / client.height);
    }
    if (s_pointerX < 0)
        s_pointerX = 0;
    if (s_pointerY < 0)
        s_pointerY = 0;
    // Leaves room for a pointer 32 pixels in size: on a back buffer 800 wide, x goes no further
    // than 768.
    if (s_pointerX > backWidth - kPointerSize)
        s_pointerX = backWidth - kPointerSize;
    if (s_pointerY > backHeight - kPointerSize)
        s_pointerY = backHeight - kPointerSize;

    const int32_t hit = HitTest(s_pointerX, s_pointerY);
    // A pointer that has left all items keeps the last selection, so the keyboard can carry on
    // from it.
    if (hit == -1)
        return;
    if (hit != m_selected)
        PlaySound(m_selectionSound);
    m_selected = hit;
}

void CMenu::OnMouseDown(int button)
{
    // Reported on every poll while held: one click per press.
    if (button != 0 || s_buttonPressed[0])
        return;
    // Taken before OnItemSelected, which may switch menus: the next menu then ignores the same
    // press while it is held.
    s_buttonPressed[0] = true;
    const int32_t hit = HitTest(s_pointerX, s_pointerY);
    if (hit != -1)
        PlaySound(m_activationSound);
    // Called for a miss as well, with -1 and without a sound, so implementations must check the
    // index before using it.
    OnItemSelected(hit);
}

void CMenu::OnMouseUp(int button)
{
    // Keeps an unexpected button number from writing outside the three flags.
    if (button >= 0 && button < 3)
        s_buttonPressed[button] = false;
}

void CMenu::Back()
{
    // Copied to a local because the member may no longer be readable after the callback.
    // s_childCloseHandled is static for the same reason: it can still be read when this menu is
    // gone.
    CMenu* parent = m_pParent;
    if (parent == nullptr)
        return;
    s_childCloseHandled = false;
    // The parent may unload its whole tree here; nothing of this menu is touched after.
    parent->OnChildClosed(this);
    if (!s_childCloseHandled)
        SwitchTo(parent, true);
}

void CMenu::SwitchTo(CMenu* menu, bool fade)
{
    if (menu == s_pActiveMenu)
        return;
    if (g_pGraphicsLayer != nullptr && fade)
    {
        g_pGraphicsLayer->StartFade(false, kSwitchFadeMs, 0x000000);
        // Until the fade is over the old menu stays active and goes on receiving input. Another
        // SwitchTo to a third menu in that time replaces the target and starts the fade anew.
        s_pNextMenu = menu;
        s_switching = true;
        return;
    }
    s_pActiveMenu = menu;
    // Kept equal to the active menu, so that GetNextMenu also answers correctly after a switch
    // without fade.
    s_pNextMenu = menu;
    if (menu != nullptr)
        menu->OnEnter();
    s_switching = false;
}

void CMenu::UpdateSwitch()
{
    if (!s_switching)
        return;
    if (g_pGraphicsLayer != nullptr && g_pGraphicsLayer->m_fadeRunning)
        return;
    // The old menu is left before the new one is entered, and the fade-in starts last, so the work
    // of both callbacks happens while the screen is still faded out. IsSwitching stays true inside
    // them.
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnLeave();
    s_pActiveMenu = s_pNextMenu;
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnEnter();
    s_switching = false;
    if (g_pGraphicsLayer != nullptr)
        g_pGraphicsLayer->StartFade(true, kSwitchFadeMs, 0x000000);
}

void CMenu::ResetInput()
{
    s_buttonPressed[0] = s_buttonPressed[1] = s_buttonPressed[2] = false;
    s_lastKey = 0;
    // The keyboard reports a held key on every poll, so a key still down from the
    // screen before would act at once on the next one.
    s_heldAtReset.reset();
    if (g_pInputLayer == nullptr)
        return;
    const CKeyboard& keyboard = g_pInputLayer->m_keyboard;
    // If Return is down now, bit 28 is set and ForwardKeyDown drops that key until ForwardKeyUp
    // clears the bit. Without an input layer no key is held back.
    for (int key = 0; key < 256; ++key)
        if (keyboard.IsKeyDown(key))
            s_heldAtReset.set(static_cast<size_t>(key));
}

void CMenu::ResetFramework()
{
    // The menus are only forgotten: they are not owned here, and OnLeave is not called.
    s_pActiveMenu = nullptr;
    s_pNextMenu = nullptr;
    s_switching = false;
    s_pointerX = 0;
    s_pointerY = 0;
    s_childCloseHandled = false;
    ResetInput();
}

void CMenu::ForwardKeyDown(int key)
{
    if (KeyInRange(key) && s_heldAtReset.test(static_cast<size_t>(key)))
        return;
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnKeyDown(key);
}

void CMenu::ForwardKeyUp(int key)
{
    // Cleared even when no menu is active, so that the next press counts for whichever menu comes
    // then. The release itself is passed on even if its press was held back.
    if (KeyInRange(key))
        s_heldAtReset.reset(static_cast<size_t>(key));
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnKeyUp(key);
}

void CMenu::ForwardMouseMove(int dx, int dy)
{
    // The menu's own handler moves the shared pointer, so without an active menu it stays where it
    // is.
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnMouseMove(dx, dy);
}

void CMenu::ForwardMouseDown(int button)
{
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnMouseDown(button);
}

void CMenu::ForwardMouseUp(int button)
{
    if (s_pActiveMenu != nullptr)
        s_pActiveMenu->OnMouseUp(button);
}
