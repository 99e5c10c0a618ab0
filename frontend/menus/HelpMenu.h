#pragma once

#include "engine/graphics/MVSprite.h"
#include "engine/graphics/SpriteAnimation.h"
#include "frontend/menu/MenuDialog.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>
#include <vector>

// The how-to-play dialog: nine pages of text with pictures (the ship, the animated item
// icons, the hatch, the vortex hole, a gate button), turned with two arrow buttons; "Ok"
// and Escape go back to the menu that opened it. Every load starts at the first page.
// The dialog loads and releases the 23 item icons itself. Main thread only.
class CHelpMenu : public CMenuDialog
{
public:
    enum Item : int32_t
    {
        kLeftArrow = 0,
        kRightArrow = 1,
        kOk = 2,
    };
    static constexpr int32_t kPageCount = 9;
    static constexpr int32_t kItemIconCount = 23;
    static constexpr const char* kTitle = "Help";
    static constexpr const char* kPageFormat = "Page %d/%d";
    static constexpr uint32_t kHeadingColour = 0xFFFF942Bu;
    static constexpr uint32_t kBodyColour = 0xFFFFFFFFu;
    static constexpr uint32_t kCaptionColour = 0xFFA0A0A0u;
    // The pictures, in load order, and the item icons in the pick-up items' class order.
    static constexpr const char* kPictureNames[7] = {
        "Ship", "HelpArrowRotateRight", "HelpArrowUp", "Gun55mmAmmo", "Hatch", "Hole", "EG_GateButton"};
    static const char* const kItemSpriteNames[kItemIconCount];
    static constexpr const char* kArrowNames[4] = {"ArrowLeft", "ArrowLeft_h", "ArrowRight", "ArrowRight_h"};

    // One line of text on a page; align 0 left, 1 right, 2 centred on x.
    struct Text
    {
        int32_t x;
        int32_t y; // relative to the dialog's left and top
        uint32_t colour;
        int32_t align;
        const char* text;
    };
    // One item icon on a page, its frame drawn by its offset from (x, y).
    struct Icon
    {
        int32_t item;
        int32_t x;
        int32_t y;
    };

    // The frame, the three buttons, the font, the pictures and the item icons.
    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return 3; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    // The frame, the current page, its number beside the arrows; then every animation
    // advances by the frame time.
    void Draw() override;
    // Turns the page (0 back, 1 forward; an arrow is disabled at its end) or goes back (2).
    void OnItemSelected(int32_t index) override;
    void Back() override;

    // The texts and icons of a page (0..8) as drawn; the pictures are drawn apart.
    static std::vector<Text> PageTexts(int32_t page);
    static std::vector<Icon> PageIcons(int32_t page);

    CFontSmallBlueScreen m_font;
    int32_t m_page = 0;
    CMVSprite m_ship;
    CMVSprite m_arrowRotateRight;
    CMVSprite m_arrowUp;
    CMVSprite m_gunAmmo;
    CMVSprite m_hatch;
    CMVSprite m_hole;
    CMVSprite m_gateButton;
    CSprite* m_pShipFrame = nullptr; // frame 20 of the ship, taken at load
    CMVSprite m_itemSprites[kItemIconCount];
    CSpriteAnimation m_itemAnimations[kItemIconCount];
    CSpriteAnimation m_holeAnimation;

private:
    void DrawPictures();
};
