#include "game/hud/HUD.h"

#include "game/hud/HudLevel.h"

CHUD::CHUD() = default;

CHUD::~CHUD() = default;

void CHUD::LoadSprites() {}

void CHUD::LoadSounds() {}

void CHUD::UnloadResources() {}

void CHUD::Init()
{
    m_mainPanelOffset = kMainPanelStart;
    m_scorePanelOffset = kScorePanelStart;
    m_weaponsPanelOffset = kWeaponsPanelStart;
    m_clock = 0.0f;
    m_navigationTimer = 0.0f;
    m_infoBarOffset = kInfoBarHidden;
    m_infoBarState = kInfoBarOff;
    m_infoLineTimer = kMessageMs;
    m_bossBarShown = false;
}

void CHUD::ShowInfo(const char* text)
{
    m_infoLineText = text;
    m_infoLineTimer = 0.0f;
}

void CHUD::ShowInfoBar(const char* text)
{
    m_infoBarText = text;
}

void CHUD::ShowInfoBar(const char* text, float pointX, float pointY)
{
    ShowInfoBar(text);
    m_infoBarPointX = pointX;
    m_infoBarPointY = pointY;
}

void CHUD::ShowMessage(const char* text)
{
    m_bigMessageText = text;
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
    if (m_infoBarState != kInfoBarOff)
        m_infoBarState = kInfoBarSlidingOut;
}

void CHUD::OnMouseMove(int32_t dx, int32_t dy)
{
    m_navigationX += dx;
    m_navigationY += dy;
}

void CHUD::Update() {}

void CHUD::Draw() {}
