#pragma once

#include "frontend/menu/MenuDialog.h"
#include "game/hud/FontSmallBlueScreen.h"

#include <cstdint>

// The dialog with the credits of the game: who did what, and where to find the studio.
// One "Ok" button (and Escape) goes back to the menu that opened it. Main thread only.
class CCreditsMenu : public CMenuDialog
{
public:
    static constexpr const char* kTitle = "Credits";
    static constexpr uint32_t kRoleColour = 0xFFFF942Bu;
    static constexpr uint32_t kNameColour = 0xFFFFFFFFu;
    static constexpr uint32_t kFooterColour = 0xFFA0A0A0u;

    // One role and the lines beside it.
    struct Role
    {
        int32_t y; // of the role and the first line, relative to the dialog's top
        const char* label;
        const char* lines[4];
        int32_t lineCount;
    };
    static const Role kRoles[6];
    static constexpr const char* kFooterLines[2] = {"You can visit our website to find out about our other",
                                                    "games at www.morvanestudios.com"};

    // The frame picture, the button and the font.
    void Load() override;
    void Unload() override;
    const char* const* GetSpriteNames() override;
    const char* const* GetHighlightSpriteNames() override;
    int32_t GetItemCount() override { return 1; }
    void GetItemSize(int32_t& width, int32_t& height) override;
    // The frame, the button, then the roles right-aligned on x 180, the names from x 203
    // and the two footer lines centred on x 230, all relative to the dialog.
    void Draw() override;
    void OnItemSelected(int32_t index) override;

    CFontSmallBlueScreen m_font;
};
