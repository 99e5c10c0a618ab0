#pragma once

#include "engine/sound/MVNAudioBuffer.h"
#include "frontend/menu/MenuItem.h"

#include <bitset>
#include <cstdint>
#include <memory>

// The base of every menu and dialog: a list of items navigated with the arrow keys,
// Return and Escape or the mouse pointer, with a sound when the selection moves and
// one when an item is chosen. Exactly one menu is active at a time: the screens
// forward their input to it and draw it, and switching to another menu fades the
// screen out and in over 150 ms each. Menus are members of their parents and know
// them; a child goes back with Back. Main thread only.
class CMenu
{
public:
    // Key scan codes the menus act on.
    static constexpr int kKeyEscape = 1;
    static constexpr int kKeyBackspace = 14;
    static constexpr int kKeyReturn = 28;
    static constexpr int kKeyLeftShift = 42;
    static constexpr int kKeyRightShift = 54;
    static constexpr int kKeyPadEnter = 156;
    static constexpr int kKeyUp = 200;
    static constexpr int kKeyLeft = 203;
    static constexpr int kKeyRight = 205;
    static constexpr int kKeyDown = 208;
    // The two sounds of every menu, in the sound-effects pack.
    static constexpr const char* kActivationSoundName = "click_x.wav";
    static constexpr const char* kSelectionSoundName = "CLICK18C.wav";
    // Milliseconds of each half of a switch with fade.
    static constexpr float kSwitchFadeMs = 150.0f;

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Frees the items and releases both sounds.
    virtual ~CMenu();

    virtual void OnMouseDown(int button);
    virtual void OnMouseUp(int button);
    virtual void OnMouseMove(int dx, int dy);
    virtual void OnKeyUp(int key);
    virtual void OnKeyDown(int key);
    // Asks the parent to take over again; a root menu does nothing.
    virtual void Back();
    // Allocates the items from the item count, places them in a column from (0, 0) and
    // loads their pictures and the two sounds; a missing name is fatal.
    virtual void Load();
    // Releases everything Load made; harmless when nothing is loaded.
    virtual void Unload();
    // One name an item, GetItemCount of them, alive as long as the menu.
    virtual const char* const* GetSpriteNames() = 0;
    virtual const char* const* GetHighlightSpriteNames() = 0;
    virtual int32_t GetItemCount() = 0;
    virtual void GetItemSize(int32_t& width, int32_t& height) = 0;
    virtual void Draw();
    // index: the item chosen, or -1 for a click on no enabled item.
    virtual void OnItemSelected(int32_t index) = 0;
    virtual void OnEnter() {}
    // A child menu asked to go back; KeepChildFromReturning keeps it from returning here
    // with a fade.
    virtual void OnChildClosed(CMenu* child) { (void)child; }
    virtual void OnLeave() {}

    // The index of the first enabled item whose rectangle strictly contains the point,
    // or -1.
    int32_t HitTest(int32_t x, int32_t y);
    // Frees the old items and makes n default ones.
    void AllocateItems(int32_t n);
    void SetParent(CMenu* parent) { m_pParent = parent; }
    CMenu* GetParent() const { return m_pParent; }

    // Makes menu the active one: with fade (when a graphics layer exists) after a
    // fade-out, else at once. Nothing when it is already the active menu.
    static void SwitchTo(CMenu* menu, bool fade);
    // Completes a switch with fade once the fade-out is over; every screen that hosts
    // menus calls it at the start of its update.
    static void UpdateSwitch();
    // Forgets the pressed mouse buttons and the last key; the keys held now count again
    // only after they were released. Called at every application state change.
    static void ResetInput();
    // The notifications, handed to the active menu (none: dropped). Keys held at the
    // last ResetInput are held back here until they come up.
    static void ForwardKeyDown(int key);
    static void ForwardKeyUp(int key);
    static void ForwardMouseMove(int dx, int dy);
    static void ForwardMouseDown(int button);
    static void ForwardMouseUp(int button);

    static CMenu* GetActiveMenu() { return s_pActiveMenu; }
    static bool IsSwitching() { return s_switching; }
    // The menu the last switch leads to: the one coming while a switch with fade is
    // under way, the active one once it is complete.
    static CMenu* GetNextMenu() { return s_pNextMenu; }
    // Back to the state of a process that has shown no menu: none active, no switch
    // under way, the pointer at (0, 0) and the input reset as by ResetInput.
    static void ResetFramework();

    // The menu pointer in back-buffer pixels, shared by every menu and the screens.
    static int32_t GetPointerX() { return s_pointerX; }
    static int32_t GetPointerY() { return s_pointerY; }
    // Puts the pointer there as it is; the next mouse motion keeps it on the back buffer.
    static void PlacePointer(int32_t x, int32_t y)
    {
        s_pointerX = x;
        s_pointerY = y;
    }

    std::unique_ptr<CMenuItem[]> m_pItems;
    int32_t m_itemCount = 0;
    CMVNAudioBuffer m_activationSound; // "click_x.wav"
    CMVNAudioBuffer m_selectionSound;  // "CLICK18C.wav"
    int32_t m_selected = 0;

protected:
    // Every sound of the menus goes through here, at volume 0.5.
    virtual void PlaySound(CMVNAudioBuffer& sound);

    // The key scan code last acted on and still held; 0 when none. A held key is
    // reported on every poll, so a menu acts on a key only when it is not this one and
    // marks it when it does; its release clears it.
    static int32_t GetLastKey() { return s_lastKey; }
    static void MarkKeyActedOn(int32_t key) { s_lastKey = key; }
    // The left button's press has been acted on: nothing more is clicked until it is
    // released. A menu that uses a press for itself takes it so that the press is no
    // click on an item as well.
    static bool IsLeftPressTaken() { return s_buttonPressed[0]; }
    static void TakeLeftPress() { s_buttonPressed[0] = true; }
    // From OnChildClosed: the closing child does not switch back to this menu, which
    // has dealt with its closing itself.
    static void KeepChildFromReturning() { s_childCloseHandled = true; }

private:
    CMenu* m_pParent = nullptr;

    // The framework's process-wide state.
    static CMenu* s_pActiveMenu;
    static CMenu* s_pNextMenu;
    static bool s_switching;
    static bool s_buttonPressed[3];
    static int32_t s_pointerX;
    static int32_t s_pointerY;
    static int32_t s_lastKey;
    static bool s_childCloseHandled;
    // Keys held at the last ResetInput and not yet released.
    static std::bitset<256> s_heldAtReset;
};
