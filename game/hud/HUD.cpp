/*
 * Draws the heads-up display over the level: sliding panels, messages, the info bar with its
 * arrow, the boss bar and the mouse pointer. The Show functions and OnMouseMove store texts,
 * states and timers, Update moves them on by the frame time, and Draw turns them into pictures
 * without changing them. Ship and level values are read afresh through m_pLevel on each draw.
 * Sprites, fonts and the chime are shared by every CHUD object, so they must be loaded before
 * drawing, and releasing them affects all objects.
 */
#include "game/hud/HUD.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/hud/GameFonts.h"
#include "game/hud/HudLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
// The values index both kSpriteNames and the loaded sprites, so a new entry needs its name at the
// same position.
enum SpriteIndex : size_t
{
    kMain,
    kScore,
    kWeapons,
    kInfo1,
    kInfo2,
    kInfo3,
    kInfoBarArrow,
    kMouseNavigation,
    kSpriteCount,
};

constexpr const char* kSpriteNames[kSpriteCount] = {
    "HUDMain",  "HUDScore", "HUDWeapons",      "HUDInfo1",
    "HUDInfo2", "HUDInfo3", "HUDInfoBarArrow", "HUDMouseNavigation",
};

// By weapon id 1-18; the mixed spelling is the art pack's.
constexpr const char* kIconNames[CHUD::kWeaponIconCount] = {
    "HUDGun",
    "HUDPlasma",
    "HudLaserTuret",
    "HUDProtonCannon",
    "HUDSonicPulser",
    "HUDLaserCannon",
    "HUDGuidedLaser",
    "HUDRockets",
    "HUDHeatSeekingMissiles",
    "HUDLaserGuidedMissiles",
    "HUDHeatSeekingNukes",
    "HudElectricLightning",
    "HudFireBalls",
    "HudMissilesPack",
    "HudMinesPack",
    "HudNukeBomb",
    "HudLightningBall",
    "HudArmagedon",
};

constexpr const char* kChimeName = "Button43.wav";

struct HudResources
{
    CMVSprite sprites[kSpriteCount];
    CMVSprite icons[CHUD::kWeaponIconCount];
    CSprite bar; // 1 x 1 white, stretched and tinted into plain boxes
    CMVNAudioBuffer chime;
};

HudResources& Resources()
{
    // Built at the first call and kept until the program ends; UnloadResources empties the
    // contents but not the object.
    static HudResources resources;
    return resources;
}

CBitmapFont* const kFonts[] = {&g_hudFont, &g_largeFont, &g_smallFont, &g_infoFont};

// Colours are 0xAARRGGBB: the lives' 0x80 at the top makes them half transparent.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kLivesColour = 0x8032F0F0;
constexpr uint32_t kCounterColour = 0xFF43B5FD; // upgrade time and ammunition
constexpr uint32_t kInfoBarTextColour = 0xFF0092EE;
constexpr uint32_t kTimeBoxColour = 0x90000000;
constexpr uint32_t kBossBarColour = 0xE0FF0000;
constexpr uint32_t kBossBarRestColour = 0x50000000;
constexpr int32_t kAlignRight = 1;
constexpr int32_t kAlignCentre = 2;
constexpr float kFadeInMs = 500.0f;
constexpr float kFadeOutFromMs = 2000.0f;
constexpr float kNavigationFadeMs = 1000.0f;
constexpr int32_t kBossBarWidth = 400;
// Bars of 250 health or shield fill their row; a hostile value must not run the source
// rectangle arbitrarily far.
constexpr int32_t kLongestBar = 4096;

// The four level pips of the weapons panel: source rectangle in "HUDWeapons" and where
// it goes from the panel's place.
struct Pip
{
    platform::RectI source;
    int32_t x;
    int32_t y;
};
// Ordered by level: the first entry is the pip of level 1. The places are relative to the panel's
// corner at (620, 480).
constexpr Pip kPips[CHUD::kPipCount] = {
    {{49, 177, 56, 190}, 43, 65},
    {{42, 159, 56, 177}, 36, 52},
    {{23, 154, 42, 163}, 20, 52},
    {{2, 155, 22, 163}, 4, 53},
};

CSprite* FirstFrame(size_t index)
{
    return Resources().sprites[index].m_pFirstFrame;
}

CSprite* IconOf(int32_t weaponId)
{
    // Ids come from saved files: only 1-18 have an icon.
    if (weaponId < 1 || weaponId > CHUD::kWeaponIconCount)
        return nullptr;
    // Ids start at 1 and the array at 0, so id 18 uses the last entry, 17.
    return Resources().icons[weaponId - 1].m_pFirstFrame;
}

uint32_t WithAlpha(int32_t alpha, uint32_t rgb = 0xFFFFFF)
{
    // The clamp keeps an out-of-range alpha from spilling into other bits: 300 becomes 255, and
    // 128 with white gives 0x80FFFFFF.
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (rgb & 0xFFFFFF);
}

// The info line's and the big message's alpha at time ms of their 3 s.
int32_t MessageAlpha(float ms)
{
    // The factors make both ramps meet the steady 255: 500 * 0.51 on the way in and 1000 * 0.255
    // on the way out. At 250 ms and at 2500 ms the alpha is 127.
    if (ms < kFadeInMs)
        return TruncateToInt(ms * 0.51f);
    if (ms > kFadeOutFromMs)
        return TruncateToInt((CHUD::kMessageMs - ms) * 0.255f);
    return 255;
}

// A plain box of the bar frame stretched to width x height.
void DrawBox(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    CSprite& bar = Resources().bar;
    if (bar.GetDeviceTexture() == nullptr || width <= 0 || height <= 0)
        return;
    // The frame is one pixel in size, so the scale factors are the box's width and height in
    // pixels.
    bar.DrawTransformed(x, y, 0, 0, 0.0f, static_cast<float>(width), static_cast<float>(height), colour);
}

// A bar of value (250 fills fullWidth) cut from row (left, top, bottom) of the main
// panel's picture; nothing at 0 width.
void DrawBar(CSprite& panel, int32_t value, int32_t fullWidth, int32_t top, int32_t bottom, int32_t x,
             int32_t y)
{
    const float fill = static_cast<float>(value) * 0.004f;
    // The factor 0.004 is 1/250: a health of 125 with a full width of 126 gives 63 pixels, cut
    // from x 3 to 66. A value above 250 runs on past the full width up to kLongestBar.
    const int32_t width = std::min(TruncateToInt(static_cast<float>(fullWidth) * fill), kLongestBar);
    if (width <= 0)
        return;
    panel.DrawRect(x, y, platform::RectI{3, top, 3 + width, bottom});
}

void DrawNumber(CBitmapFont& font, int32_t x, int32_t y, int32_t value, uint32_t colour, int32_t alignment)
{
    // Room enough for the longest int, "-2147483648", which needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    font.DrawTextAligned(x, y, text, colour, alignment);
}
} // namespace

CHUD::CHUD() = default;

CHUD::~CHUD() = default;

void CHUD::LoadSprites()
{
    HudResources& resources = Resources();
    // The first sprite stands for the whole set: once it has a frame, a further call loads no
    // sprites or fonts again.
    if (resources.sprites[0].m_pFirstFrame == nullptr)
    {
        for (size_t i = 0; i < kSpriteCount; ++i)
            resources.sprites[i].Load(kSpriteNames[i], -1, -1);
        for (int32_t i = 0; i < kWeaponIconCount; ++i)
            resources.icons[i].Load(kIconNames[i], -1, -1);
        for (CBitmapFont* font : kFonts)
            font->Load();
    }
    // Outside the test above, so the white pixel is made anew on each call.
    resources.bar.CreateBlank(1, 1, 0xFFFFFF);
}

void CHUD::LoadSounds()
{
    CMVNAudioBuffer& chime = Resources().chime;
    // A buffer of 0 means that the chime isn't loaded yet; otherwise the call does nothing.
    if (chime.GetBuffer() == 0)
        chime.Load(kChimeName);
}

void CHUD::UnloadResources()
{
    HudResources& resources = Resources();
    resources.chime.Release();
    for (CMVSprite& sprite : resources.sprites)
        sprite.Release();
    for (CMVSprite& icon : resources.icons)
        icon.Release();
    // Only the fonts' sprites go. The glyph tables were filled by the constructors and stay, ready
    // for another LoadSprites.
    for (CBitmapFont* font : kFonts)
        font->GetSprite()->Release();
    resources.bar.Release();
}

std::span<const char* const> CHUD::SpriteNames()
{
    return kSpriteNames;
}

std::span<const char* const> CHUD::IconNames()
{
    return kIconNames;
}

const char* CHUD::SoundName()
{
    return kChimeName;
}

void CHUD::Init()
{
    // The three panels start out of place and Update slides them in; their contents appear once
    // the offsets reach 0.
    m_mainPanelOffset = kMainPanelStart;
    m_scorePanelOffset = kScorePanelStart;
    m_weaponsPanelOffset = kWeaponsPanelStart;
    m_clock = 0.0f;
    m_navigationTimer = 0.0f;
    m_infoBarOffset = kInfoBarHidden;
    m_infoBarState = kInfoBarOff;
    // A timer at kMessageMs counts as run out, so no info line shows until ShowInfo sets it to 0.
    m_infoLineTimer = kMessageMs;
    m_bossBarShown = false;
}

void CHUD::ShowInfo(const char* text)
{
    // A null text is taken as an empty one.
    m_infoLineText = text != nullptr ? text : "";
    m_infoLineTimer = 0.0f;
}

void CHUD::ShowInfoBar(const char* text)
{
    // Only a bar that is off starts from the hidden place. One already in view slides on from
    // where it is, so a new text doesn't make it jump.
    if (m_infoBarState == kInfoBarOff)
        m_infoBarOffset = kInfoBarHidden;
    else
        m_infoBarHold = 0.0f;
    m_infoBarState = kInfoBarSlidingIn;
    m_infoBarText = text != nullptr ? text : "";
    Resources().chime.Play(1.0f);
    // A new text drops the old point; the overload with a point sets it again after calling this
    // one.
    m_infoBarHasPoint = false;
}

void CHUD::ShowInfoBar(const char* text, float pointX, float pointY)
{
    // Must come first, because this call clears m_infoBarHasPoint.
    ShowInfoBar(text);
    m_infoBarPointX = pointX;
    m_infoBarPointY = pointY;
    m_infoBarHasPoint = true;
}

void CHUD::ShowMessage(const char* text)
{
    m_bigMessageText = text != nullptr ? text : "";
    m_bigMessageTimer = 0.0f;
}

void CHUD::ShowBossBar()
{
    m_bossBarShown = true;
}

void CHUD::SetBossHealth(int32_t health, int32_t maximum)
{
    m_bossHealth = health;
    m_bossMaximum = maximum;
}

void CHUD::SlideOutInfoBar()
{
    // A bar that is off has to stay off, as any other state gets it drawn.
    if (m_infoBarState != kInfoBarOff)
        m_infoBarState = kInfoBarSlidingOut;
}

void CHUD::OnMouseMove(int32_t dx, int32_t dy)
{
    // In doubles: a wild movement must not overflow the integer sum.
    const double x = static_cast<double>(m_navigationX) + dx;
    const double y = static_cast<double>(m_navigationY) + dy;
    double length = std::sqrt(x * x + y * y);
    // With x as the first argument, angle 0 points along +y and the sine gives x. The ship's
    // heading and the conversion back below use the same convention.
    double angle = std::atan2(x, y);
    SHudShip ship;
    if (m_navigationTimer <= 0.0f && m_pLevel != nullptr && m_pLevel->GetHudShip(ship))
        angle = ship.heading; // the pointer was idle: it starts again ahead of the ship
    // Shortening the length instead of x and y keeps the direction when the pointer is held to its
    // range.
    length = std::min(length, static_cast<double>(kNavigationRange));
    m_navigationLength = static_cast<float>(length);
    m_navigationAngle = static_cast<float>(angle);
    // The shortened position is stored as the start for the next movement, so movement beyond the
    // range doesn't pile up.
    m_navigationX = TruncateToInt(std::sin(m_navigationAngle) * m_navigationLength);
    m_navigationY = TruncateToInt(std::cos(m_navigationAngle) * m_navigationLength);
    // Each movement grants the full display time again.
    m_navigationTimer = kNavigationMs;
}

void CHUD::Update()
{
    const float dt = static_cast<float>(FrameClock().FrameTimeMs());
    if (m_mainPanelOffset > 0.0f)
        m_mainPanelOffset -= (m_mainPanelOffset * 0.001f + 0.005f) * dt;
    else
        m_mainPanelOffset = 0.0f;
    for (float* offset : {&m_scorePanelOffset, &m_weaponsPanelOffset})
    {
        // The last step usually overshoots below 0, and the next frame sets exactly 0. The draw
        // functions compare with 0 to decide whether to show the contents, so that reset matters.
        if (*offset > 0.0f)
            *offset -= (*offset * 0.0005f + 0.02f) * dt;
        else
            *offset = 0.0f;
    }
    // Counted in seconds, as the angle in radians for the pulsing weapon pip.
    m_clock += dt * 0.001f;
    if (m_infoLineTimer < kMessageMs)
        m_infoLineTimer += dt;
    if (m_bigMessageTimer < kMessageMs)
        m_bigMessageTimer += dt;
    if (m_navigationTimer > 0.0f)
        m_navigationTimer -= dt;

    switch (m_infoBarState)
    {
    case kInfoBarSlidingIn:
        // Arrival is noticed a frame late: a step may carry the offset below 0, and the next
        // update settles it at 0 and starts the hold.
        if (m_infoBarOffset > 0.0f)
        {
            m_infoBarOffset -= (m_infoBarOffset * 0.005f + 0.02f) * dt;
        }
        else
        {
            m_infoBarState = kInfoBarShown;
            m_infoBarOffset = 0.0f;
            m_infoBarHold = 0.0f;
        }
        break;
    case kInfoBarShown:
        if (m_infoBarHold < kInfoBarHoldMs)
            m_infoBarHold += dt;
        else
            m_infoBarState = kInfoBarSlidingOut;
        break;
    case kInfoBarSlidingOut:
        if (m_infoBarOffset < kInfoBarHidden)
        {
            // The bar gathers speed on its way out. From offset 0 the proportional part is 0, so
            // the constant 0.02 is what starts it moving.
            m_infoBarOffset += (m_infoBarOffset * 0.005f + 0.02f) * dt;
        }
        else
        {
            m_infoBarState = kInfoBarOff;
            m_infoBarOffset = kInfoBarHidden;
        }
        break;
    default:
        break;
    }
}

void CHUD::Draw()
{
    SHudShip ship;
    // The ship's data count only when GetHudShip returns true; otherwise the panels get null and
    // leave the ship's values out.
    const bool hasShip = m_pLevel != nullptr && m_pLevel->GetHudShip(ship);
    DrawMainPanel(hasShip ? &ship : nullptr);
    DrawScorePanel();
    DrawWeaponsPanel(hasShip ? &ship : nullptr);
    DrawInfoLine();
    DrawInfoBar();
    DrawBigMessage();
    DrawBossBar();
    if (m_pLevel != nullptr && m_pLevel->IsPaused())
        g_infoFont.DrawTextAligned(400, 210, kPauseText, kWhite, kAlignCentre);
    // Drawn last, so the pointer lies on top of the panels and messages.
    if (hasShip)
        DrawNavigationPointer(ship);
}

void CHUD::DrawMainPanel(const SHudShip* ship) const
{
    CSprite* panel = FirstFrame(kMain);
    if (panel == nullptr)
        return;
    panel->DrawRect(TruncateToInt(-2.0f - m_mainPanelOffset), 0, platform::RectI{0, 0, 256, 193});
    // The bars and the number have fixed places that fit only the resting panel, so they wait
    // until it has arrived.
    if (m_mainPanelOffset != 0.0f)
        return;
    if (ship != nullptr)
    {
        // A value of 250 fills 126 pixels of the health row and 128 of the shield row.
        DrawBar(*panel, ship->health, 126, 196, 210, 42, 97);
        DrawBar(*panel, TruncateToInt(ship->shield), 128, 216, 230, 34, 62);
    }
    if (m_pLevel != nullptr)
        DrawNumber(g_largeFont, 215, 78, m_pLevel->GetLives(), kLivesColour, 0);
}

void CHUD::DrawScorePanel() const
{
    CSprite* panel = FirstFrame(kScore);
    if (panel == nullptr)
        return;
    panel->DrawRect(625, TruncateToInt(-m_scorePanelOffset), platform::RectI{2, 3, 156, 37});
    if (m_scorePanelOffset == 0.0f && m_pLevel != nullptr)
        DrawNumber(g_hudFont, 720, 13, m_pLevel->GetScore(), kWhite, kAlignRight);
}

void CHUD::DrawWeaponsPanel(const SHudShip* ship) const
{
    CSprite* panel = FirstFrame(kWeapons);
    if (panel == nullptr)
        return;
    panel->DrawRect(620, TruncateToInt(m_weaponsPanelOffset + 480.0f), platform::RectI{0, 1, 180, 120});
    if (m_weaponsPanelOffset != 0.0f || ship == nullptr)
        return;
    if (ship->primary)
    {
        const SHudWeapon& primary = *ship->primary;
        // Keeps the pip index within kPips whatever level the weapon reports.
        const int32_t level = std::clamp(primary.level, 0, CHUD::kPipCount);
        // The absolute sine swings the alpha between 100 and 255, once in about 3.14 seconds.
        const auto pulse = static_cast<int32_t>(std::fabs(std::sin(m_clock)) * 155.0f + 100.0f);
        for (int32_t pip = 1; pip <= level; ++pip)
        {
            const Pip& place = kPips[pip - 1];
            // Pips below the current level are steady and the topmost pulses: at level 3, the
            // first two are white and the third breathes.
            panel->DrawRectTinted(620 + place.x, 480 + place.y, place.source,
                                  pip < level ? kWhite : WithAlpha(pulse));
        }
        if (CSprite* icon = IconOf(primary.id))
            icon->Draw(642, 557);
        if (level > 0)
        {
            DrawBox(625, 519, 37, 14, kTimeBoxColour);
            // Whole seconds, never below 0: 83500 ms gives 83 and reads "1:23".
            const int32_t seconds = std::max(TruncateToInt(primary.upgradeTimerMs) / 1000, 0);
            char text[24];
            std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
            g_smallFont.DrawTextAligned(643, 518, text, kCounterColour, kAlignCentre);
        }
    }
    // The secondary weapon and the item share one loop and differ only in their places. The
    // entries refer to the ship's own data, which outlives the loop.
    const struct
    {
        const std::optional<SHudWeapon>& weapon;
        int32_t iconX, iconY, ammoX, ammoY;
    } others[] = {{ship->secondary, 693, 552, 675, 555}, {ship->item, 745, 546, 727, 549}};
    for (const auto& other : others)
    {
        if (!other.weapon)
            continue;
        // A weapon whose id has no icon still gets its ammunition drawn.
        if (CSprite* icon = IconOf(other.weapon->id))
            icon->Draw(other.iconX, other.iconY);
        DrawNumber(g_smallFont, other.ammoX, other.ammoY, other.weapon->ammunition, kCounterColour, 0);
    }
}

void CHUD::DrawInfoLine() const
{
    if (m_infoLineTimer < kMessageMs)
        g_infoFont.DrawTextAligned(400, 560, m_infoLineText.Get(), WithAlpha(MessageAlpha(m_infoLineTimer)),
                                   kAlignCentre);
}

void CHUD::DrawInfoBar() const
{
    if (m_infoBarState == kInfoBarOff)
        return;
    // At offset 0 the bar's top is at 472; its text, 50 pixels lower, moves with the same offset.
    const int32_t y = TruncateToInt(m_infoBarOffset + 472.0f);
    const SpriteIndex pieces[] = {kInfo1, kInfo2, kInfo3};
    for (int32_t i = 0; i < 3; ++i)
        if (CSprite* piece = FirstFrame(pieces[i]))
            piece->Draw(128 * i, y);
    // Text from the level file: drawn glyph by glyph, never used as a format.
    g_smallFont.DrawTextColored(40, TruncateToInt(m_infoBarOffset + 522.0f), m_infoBarText.Get(),
                                kInfoBarTextColour);
    CSprite* arrow = FirstFrame(kInfoBarArrow);
    // The arrow waits until the bar rests, so it neither slides in nor out with it.
    if (!m_infoBarHasPoint || m_infoBarState != kInfoBarShown || arrow == nullptr || m_pLevel == nullptr)
        return;
    const float px = m_infoBarPointX - static_cast<float>(m_pLevel->GetCameraX());
    const float py = m_infoBarPointY - static_cast<float>(m_pLevel->GetCameraY());
    const float ax = px - 310.0f;
    const float ay = py - (m_infoBarOffset + 515.0f);
    // The vector runs from the bar's (310, 515) to the point, and the half turn reverses it, so
    // sine and cosine of the angle lead from the point back to the bar. For a point straight above
    // the bar that is down the screen.
    const float angle = std::atan2(ax, ay) + std::numbers::pi_v<float>;
    // The head's tip is the frame's reference point; the stem runs from behind the head
    // half the way back to the bar.
    arrow->DrawOffsetRotated(TruncateToInt(px), TruncateToInt(py), angle, kWhite);
    // For a point 300 pixels from the bar's reference place, the stem is 150 long.
    const float stem = std::sqrt(ax * ax + ay * ay) * 0.5f;
    // One pixel row of the arrow picture, 28 wide, is stretched to the stem's length. It turns
    // about its middle, 14 pixels in, and starts 18 pixels behind the tip.
    arrow->DrawTransformedRect(TruncateToInt(px - 14.0f + 18.0f * std::sin(angle)),
                               TruncateToInt(py + 18.0f * std::cos(angle)), 14, 0, angle, 1.0f, stem,
                               platform::RectI{2, 18, 30, 19});
}

void CHUD::DrawBigMessage() const
{
    if (m_bigMessageTimer < kMessageMs)
        g_infoFont.DrawTextAligned(400, 210, m_bigMessageText.Get(),
                                   WithAlpha(MessageAlpha(m_bigMessageTimer)), kAlignCentre);
}

void CHUD::DrawBossBar() const
{
    // A maximum of 0 or less, as before any health is reported, would break the division below.
    if (!m_bossBarShown || m_bossMaximum <= 0)
        return;
    // A boss above its maximum or below 0 still fills at most the whole bar.
    const double share = std::floor(static_cast<double>(m_bossHealth) * kBossBarWidth / m_bossMaximum);
    // A boss at 750 of 1000 gets 300 red pixels, and the remaining 100 are drawn dark. The product
    // is formed in doubles because a large health times 400 would not fit an int.
    const int32_t width = std::clamp(TruncateToInt(share), 0, kBossBarWidth);
    DrawBox(200, 30, width, 20, kBossBarColour);
    DrawBox(200 + width, 30, kBossBarWidth - width, 20, kBossBarRestColour);
    g_smallFont.DrawTextColored(400, 31, kBossText, kWhite);
}

void CHUD::DrawNavigationPointer(const SHudShip& ship) const
{
    CSprite* pointer = FirstFrame(kMouseNavigation);
    if (m_navigationTimer <= 0.0f || pointer == nullptr || m_pLevel == nullptr)
        return;
    // Full strength until the last 1000 ms, then an even fade: with 500 ms left the alpha is 127.
    const int32_t alpha =
        m_navigationTimer < kNavigationFadeMs ? TruncateToInt(m_navigationTimer * 0.255f) : 255;
    // The stored position is relative to the ship, so the pointer travels with it; taking off the
    // camera turns the sum into screen coordinates.
    const int32_t x = TruncateToInt(static_cast<float>(m_navigationX) + ship.x -
                                    static_cast<float>(m_pLevel->GetCameraX()));
    const int32_t y = TruncateToInt(static_cast<float>(m_navigationY) + ship.y -
                                    static_cast<float>(m_pLevel->GetCameraY()));
    pointer->DrawOffset(x, y, WithAlpha(alpha));
}
