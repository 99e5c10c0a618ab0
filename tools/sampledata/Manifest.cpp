#include "tools/sampledata/Manifest.h"

#include <vector>

namespace tools
{
// Pictures: name, width, height, frames, look [, tint 0xRRGGBB, caption, frames per
// second, loop]. The name is the one the code loads (the pack stores it under a folder
// of its look, which lookups by name ignore). Sizes are of one frame; what the frames
// show depends on the look (ArtLook.h: turns of a craft, moments of an effect). Opaque
// looks (Starfield, MenuPicture) are stored as JPEG; a huge sprite has one frame.
// For example:
//   {"Ship", 64, 64, 72, ArtLook::Fighter},
//   {"Explosion", 96, 96, 16, ArtLook::Explosion, 0, nullptr, 25, false},
//   {"New", 185, 43, 1, ArtLook::Button, 0, "New Game"},
//   {"New_h", 185, 43, 1, ArtLook::ButtonLit, 0, "New Game"},
//   {"WorldMap", 1024, 768, 1, ArtLook::MenuPicture, 0x305080},
std::span<const ArtEntry> ArtManifest()
{
    static const std::vector<ArtEntry> entries = {
        // The fonts' glyph images (their glyph tables say where each glyph lies).
        {"FontImpact", 384, 296, 1, ArtLook::FontImpact},
        {"SmallBlueScreen", 128, 128, 1, ArtLook::FontSmallBlueScreen},
        {"FullInfoFont", 272, 208, 1, ArtLook::FontFullInfo},
        // The menus: the frame of every dialog (cut into nine pieces from 32 x 32
        // corners), and the plain button of the question bars and test menus.
        {"MenuDialogGeneric", 64, 64, 1, ArtLook::Panel},
        {"GenericButton", 158, 27, 1, ArtLook::Button},
        {"GenericButton_h", 158, 27, 1, ArtLook::ButtonLit},
        // The question bars' full-width background and the settings' check box.
        {"PromptBackground", 800, 232, 1, ArtLook::Panel},
        {"MenuCheckBox", 32, 16, 1, ArtLook::CheckBox},
        // The settings' sliders: the knob and the track it moves along.
        {"Slider", 9, 22, 1, ArtLook::ButtonLit},
        {"MenuSliderBar", 164, 4, 1, ArtLook::Panel},
        // The thumbnail of a save slot without a game, in place of its screenshot.
        {"EmptySave", 256, 192, 1, ArtLook::MenuPicture, 0x182030, "Empty Slot"},
        // The main-menu screen: its turning star tile (turned about its centre), the
        // pointer, the star-gate picture and the seven entries.
        {"SBackTileable", 768, 768, 1, ArtLook::StarTile},
        {"MousePointer", 32, 32, 1, ArtLook::Pointer},
        {"MenuStarGate", 800, 600, 1, ArtLook::MenuPicture, 0, "Z-KORVATH"},
        {"New", 185, 43, 1, ArtLook::Button, 0, "New Game"},
        {"New_h", 185, 43, 1, ArtLook::ButtonLit, 0, "New Game"},
        {"MenuLoadGame", 185, 43, 1, ArtLook::Button, 0, "Load Game"},
        {"MenuLoadGame_h", 185, 43, 1, ArtLook::ButtonLit, 0, "Load Game"},
        {"Options", 185, 43, 1, ArtLook::Button, 0, "Options"},
        {"Options_h", 185, 43, 1, ArtLook::ButtonLit, 0, "Options"},
        {"Help", 185, 43, 1, ArtLook::Button, 0, "Help"},
        {"Help_h", 185, 43, 1, ArtLook::ButtonLit, 0, "Help"},
        {"Topscores", 185, 43, 1, ArtLook::Button, 0, "Top Scores"},
        {"Topscores_h", 185, 43, 1, ArtLook::ButtonLit, 0, "Top Scores"},
        {"Exit", 185, 43, 1, ArtLook::Button, 0, "Exit"},
        {"Exit_h", 185, 43, 1, ArtLook::ButtonLit, 0, "Exit"},
        {"Credits", 185, 43, 1, ArtLook::Button, 0, "Credits"},
        {"Credits_h", 185, 43, 1, ArtLook::ButtonLit, 0, "Credits"},
        // The help pages: the page arrows, the ship (frame 20 shown), the turn and thrust
        // arrows, the hatch and the gate button (source rectangles up to (84, 45) and
        // (242, 143) are cut from them), the turning vortex hole and the pick-up items'
        // icons (24 x 24, their shine turning).
        {"ArrowLeft", 19, 19, 1, ArtLook::Button, 0, "<"},
        {"ArrowLeft_h", 19, 19, 1, ArtLook::ButtonLit, 0, "<"},
        {"ArrowRight", 19, 19, 1, ArtLook::Button, 0, ">"},
        {"ArrowRight_h", 19, 19, 1, ArtLook::ButtonLit, 0, ">"},
        {"Ship", 64, 64, 72, ArtLook::Fighter},
        {"HelpArrowRotateRight", 40, 40, 1, ArtLook::Pointer, 0xFF942B},
        {"HelpArrowUp", 40, 40, 1, ArtLook::Pointer, 0xFF942B},
        {"Hatch", 96, 48, 1, ArtLook::Hatch},
        {"Hole", 128, 48, 16, ArtLook::VortexHole, 0x8040FF, nullptr, 16, true},
        {"ItemPrimGun", 24, 24, 8, ArtLook::Item, 0x40E070, "G", 10, true},
        {"ItemPlasma", 24, 24, 8, ArtLook::Item, 0x40E070, "P", 10, true},
        {"ItemLaserTurret", 24, 24, 8, ArtLook::Item, 0x40E070, "LT", 10, true},
        {"ItemLaserCannon", 24, 24, 8, ArtLook::Item, 0x40E070, "LC", 10, true},
        {"ItemProtonCannon", 24, 24, 8, ArtLook::Item, 0x40E070, "PC", 10, true},
        {"ItemSonicPulser", 24, 24, 8, ArtLook::Item, 0x40E070, "SP", 10, true},
        {"ItemGuidedLaserCannon", 24, 24, 8, ArtLook::Item, 0x40E070, "GL", 10, true},
        {"ItemRocket", 24, 24, 8, ArtLook::Item, 0x40E070, "M", 10, true},
        {"ItemHeatSeekingRocket", 24, 24, 8, ArtLook::Item, 0x40E070, "HM", 10, true},
        {"ItemHeatSeekingNukes", 24, 24, 8, ArtLook::Item, 0x40E070, "HN", 10, true},
        {"ItemLaserGuidedMissile", 24, 24, 8, ArtLook::Item, 0x40E070, "LM", 10, true},
        {"ItemElectricLightning", 24, 24, 8, ArtLook::Item, 0x40E070, "E", 10, true},
        {"ItemFireBalls", 24, 24, 8, ArtLook::Item, 0x40E070, "F", 10, true},
        {"ItemNukeBomb", 24, 24, 8, ArtLook::Item, 0x40E070, "N", 10, true},
        {"ItemLightningBall", 24, 24, 8, ArtLook::Item, 0x40E070, "LB", 10, true},
        {"ItemArmagedon", 24, 24, 8, ArtLook::Item, 0x40E070, "A", 10, true},
        {"ItemMinesPack", 24, 24, 8, ArtLook::Item, 0x40E070, "MP", 10, true},
        {"ItemMissilesPack", 24, 24, 8, ArtLook::Item, 0x40E070, "RP", 10, true},
        {"ItemPowerUp", 24, 24, 8, ArtLook::Item, 0x40E070, "U", 10, true},
        {"ItemUnBreakShield", 24, 24, 8, ArtLook::Item, 0x40E070, "S", 10, true},
        {"ItemShieldPlus", 24, 24, 8, ArtLook::Item, 0x40E070, "S+", 10, true},
        {"ItemOneUp", 24, 24, 8, ArtLook::Item, 0x40E070, "1UP", 10, true},
        {"ItemScoreUp", 24, 24, 8, ArtLook::Item, 0x40E070, "$", 10, true},
        // CVortexHatch, CVortexHole, CItem: "Hatch" and "Hole" above (the hole's picture is
        // centred on the top edge of its 128 x 20 collar), the hole shut by the hatch, the
        // swirl turning 35 pixels above an open hole, and the star turning behind every
        // item (drawn twice as large, shrinking as the item is collected).
        {"HoleClosed", 128, 48, 1, ArtLook::VortexHoleClosed},
        {"Vortex", 112, 112, 1, ArtLook::Vortex},
        {"Star", 32, 32, 1, ArtLook::PickupStar},
        // CStaticMine, CFollowerMine, CExploderMine, CPersonalMine: the level's mines as
        // loops round their 22-pixel hit circle (grey, blue, orange), and the laid mine's
        // green star.
        {"StaticMine", 48, 48, 12, ArtLook::LevelMine, 0x8C96A0, nullptr, 12, true},
        {"FollowerMine", 48, 48, 12, ArtLook::LevelMine, 0x5A82C8, nullptr, 12, true},
        {"ExploderMine", 48, 48, 12, ArtLook::LevelMine, 0xD2823C, nullptr, 16, true},
        {"spacemine", 20, 20, 1, ArtLook::SpaceMine},
        // CEgGate, CSpGate, CUnGate and their buttons: each world's sheet of the two gate
        // leaves (cut from (103, 13)-(162, 243) and (6, 8)-(65, 238)) and the button,
        // released (193, 48)-(242, 81) and pressed (193, 112)-(242, 143); the help pages cut
        // the Egyptian button too. CEgSwinger, CSpSwinger, CUnSwinger: the blade and the
        // chain strip (Space: blade (2, 1)-(255, 80), chain (5, 91)-(253, 106); the others:
        // blade (4, 1)-(253, 64), chain (5, 72)-(253, 87)). CEgHummer, CSpHummer, CUnHummer:
        // the 80 x 256 head above its reference point, with the shaft it hangs from.
        {"EG_GateButton", 256, 256, 1, ArtLook::GateEgypt},
        {"Sp_GateButton", 256, 256, 1, ArtLook::GateSpace},
        {"Un_GateButton", 256, 256, 1, ArtLook::GateCave},
        {"EG_Swinger", 256, 96, 1, ArtLook::SwingerEgypt},
        {"Sp_Swinger", 256, 112, 1, ArtLook::SwingerSpace},
        {"Un_Swinger", 256, 96, 1, ArtLook::SwingerCave},
        {"Eg_Hummer", 96, 256, 1, ArtLook::HummerEgypt},
        {"sp_Hummer", 96, 256, 1, ArtLook::HummerSpace},
        {"Un_Hummer", 96, 256, 1, ArtLook::HummerCave},
        // CEgPhotonTurret, CEgRocketLauncher, CEgFlamer: the turret's dome from closed to
        // open (its gun 34 pixels ahead), the launcher, the flamer's body by its flame size
        // and the flame every world's flamers throw, drawn from 24 pixels ahead at three
        // times its length: its harm ends at frame 25. CEgScanner, CEgOrbiter, CEgFighter:
        // one picture per 5 degrees of heading. CEgJumper: its crouch (0-20) and leap.
        {"EG_PhotonC", 80, 80, 30, ArtLook::EgyptPhotonTurret, 0, nullptr, 30, false},
        {"EG_RocketLauncher", 64, 64, 1, ArtLook::EgyptRocketLauncher},
        {"EG_Flamer", 64, 64, 5, ArtLook::EgyptFlamer, 0, nullptr, 10, false},
        {"FlamerFire", 32, 64, 30, ArtLook::FlamerFire, 0, nullptr, 16, false},
        {"EG_Scanner", 64, 64, 72, ArtLook::EgyptScanner},
        {"EG_Orbiter", 56, 56, 72, ArtLook::EgyptOrbiter},
        {"Eg_Fighter", 64, 64, 72, ArtLook::EgyptFighter},
        {"Eg_Jumper", 48, 48, 30, ArtLook::EgyptJumper, 0, nullptr, 30, false},
        // CSpSecurityLaser, CSpRotatingCannon: the sheets the heads ((25, 5)-(42, 26) and
        // (1, 6)-(56, 23), turning about a point left of them) and the bases ((0, 44)-(64, 64)
        // and (0, 25)-(64, 64), standing on the bottom edge) are cut from. CSpRocketLauncher,
        // CSpFlameThrower: the launcher with its tubes 39 pixels up, the flamer's body.
        // CSpFighter, CSpScanner, CSpOrbiter, CSpMinesShip: 72 turns of each flyer.
        {"Sp_SecurityLaser", 64, 64, 1, ArtLook::SpaceSecurityLaser},
        {"Sp_RotatCannon", 64, 64, 1, ArtLook::SpaceRotatingCannon},
        {"Sp_RocketLauncher", 96, 96, 1, ArtLook::SpaceRocketLauncher},
        {"Sp_FlameThrower", 64, 64, 1, ArtLook::SpaceFlamer},
        {"Sp_Fighter", 64, 64, 72, ArtLook::SpaceFighter},
        {"Sp_Scanner", 64, 64, 72, ArtLook::SpaceScanner},
        {"Sp_Orbiter", 64, 64, 72, ArtLook::SpaceOrbiter},
        {"Sp_MinesShip", 64, 64, 72, ArtLook::SpaceMinesShip},
        // CUnFireballThrower: the catapult's throw, played once (the ball leaves after the
        // sixth picture). CUnRotatingCannon: its head at twelve turns of the barrel, the
        // sheet of barrel and plate it cuts them from and its muzzle flash, added.
        // CUnRocketLauncher: the launcher (its tubes 39 to 57 pixels ahead). CUnFlameThrower:
        // its body (the flame is every flamer's "FlamerFire"). CUnScanner: the boat with its
        // spinning rotor; CUnOrbiter: the still ship and its turn, played once, which the
        // game plays back the other way too; CUnFighter: one picture per 5 degrees.
        {"Un_FireballThrower", 72, 72, 10, ArtLook::CaveThrower, 0, nullptr, 12, false},
        {"Un_RotatCanAnim", 48, 48, 12, ArtLook::CaveCannonHead, 0, nullptr, 10, false},
        {"Un_RotatCanStill", 68, 68, 1, ArtLook::CaveCannonParts},
        {"CannonFlame", 32, 48, 1, ArtLook::Flame, 0xFF8A20},
        {"Un_RocketLauncher", 96, 96, 1, ArtLook::CaveLauncher},
        {"Un_FlameThrower", 64, 64, 1, ArtLook::CaveFlamer},
        {"Un_Scanner", 48, 48, 8, ArtLook::CaveScanner, 0, nullptr, 16, true},
        {"Un_OrbiterStill", 56, 56, 1, ArtLook::CaveOrbiter},
        {"Un_OrbiterTurn", 56, 56, 6, ArtLook::CaveOrbiter, 0, nullptr, 12, false},
        {"Un_Fighter", 64, 64, 72, ArtLook::CaveFighter},
        // CStoryScreen, CEndGameScreen: the seven scenes of the story under its caption
        // line (the end screen shows them again), drawn at (0, 134) in 128 x 128 tiles.
        {"Shot1", 800, 332, 1, ArtLook::StorySlide},
        {"Shot2", 800, 332, 1, ArtLook::StorySlide},
        {"Shot3", 800, 332, 1, ArtLook::StorySlide},
        {"Shot4", 800, 332, 1, ArtLook::StorySlide},
        {"Shot5", 800, 332, 1, ArtLook::StorySlide},
        {"Shot6", 800, 332, 1, ArtLook::StorySlide},
        {"Shot7", 800, 332, 1, ArtLook::StorySlide},
        // CWorldMapScreen: the map (whole screen, 128 x 128 tiles) with the route of its 22
        // dots, the dot (tinted by the game), the arrow bobbing over the next dot, the
        // rocking globe at (600, 125), the title plate at (429, 1) and the swaying tree
        // (two of them, four frames apart).
        {"WorldMap", 800, 600, 1, ArtLook::WorldMapPicture},
        {"WorldMapDot", 14, 14, 1, ArtLook::MapDot},
        {"WorldMapArrow", 14, 18, 1, ArtLook::MapArrow},
        {"World3", 110, 110, 1, ArtLook::MapGlobe},
        {"WrlMapStrip", 360, 36, 1, ArtLook::MapStrip, 0, "WORLD MAP"},
        {"WrlMapTree", 40, 56, 8, ArtLook::MapTree, 0, nullptr, 8, true},
        // CRocket, CHeatSeekingRocket, CLaserGuidedRocket, CHeatSeekingNukes: the four
        // rockets, nose up (turned to their heading; the ship's flame and glow burn 16 to
        // 19 pixels behind the centre); CItemRocketPack: the pack's small rocket;
        // CItemNukeBomb: the bomb (its blast grows from "NukeGlow" and "ArmageddonWave");
        // CItemMinesPack: the laid mine round its 16-pixel hit circle, its light pulsing;
        // CLaserGuidedMissiles: the target marker cut from (0, 1)-(32, 32) and the aiming
        // line from the top row's (0, 0)-(5, 1).
        // CGoliath: the mech's stride (its feet push in frames 1-6 and 15-20 of the 28) and
        // its rocket salvo, played once; CArchanoid: the insect scuttling on its side.
        // CEgMonster: the carapace (its 34-pixel body circle inside), the tentacles over
        // the head, the head (its box 25 either side, 10 above to 62 below the centre),
        // the two kinds of leg and the broken stump (127 to the right, 14 either side), the
        // rocket pod (6 left to 85 right, 35 above to 14 below), each whole and cracked;
        // CEgMonsterNet: the rope net hung about the arena.
        {"GoilathWalk", 72, 72, 28, ArtLook::GoliathWalk, 0, nullptr, 14, true},
        {"GoliathFire", 72, 72, 10, ArtLook::GoliathFire, 0, nullptr, 10, false},
        {"Harpoon", 64, 64, 8, ArtLook::Archanoid, 0, nullptr, 12, true},
        {"Eg_MnstrBody", 96, 128, 1, ArtLook::MonsterBody},
        {"Eg_MnstrBTenta", 128, 224, 8, ArtLook::MonsterTentacles, 0, nullptr, 8, true},
        {"Eg_MnstrHead", 56, 128, 1, ArtLook::MonsterHead},
        {"Eg_MnstrHeadCracked", 56, 128, 1, ArtLook::MonsterHeadCracked},
        {"Eg_MnstrLeg1", 256, 32, 1, ArtLook::MonsterLeg},
        {"Eg_MnstrLeg2", 256, 32, 1, ArtLook::MonsterLeg, 0xB08A50},
        {"Eg_MnstrLegCracked", 256, 32, 1, ArtLook::MonsterLegCracked},
        {"Eg_MnstrRocket", 176, 72, 1, ArtLook::MonsterPod},
        {"Eg_MnstrRocketCracked", 176, 72, 1, ArtLook::MonsterPodCracked},
        {"EG_MnstrNet", 512, 384, 1, ArtLook::MonsterNet},
        // CSpMonster: the hull (its box 37 either side, 180 behind to 89 ahead of the
        // centre), the head (50 either side, 75 ahead), the two turbines (71 across, 35
        // behind to 45 ahead; the left one across to the right), the wreck of a turbine
        // (mirrored for the left one), the tentacle's link and its claw, and the cracks
        // of the head, the horn and the hull.
        {"Sp_MnstrMainBody", 384, 112, 1, ArtLook::SpaceBossBody},
        {"Sp_MnstrHead", 176, 128, 1, ArtLook::SpaceBossHead},
        {"Sp_MnstrHeadCrack", 176, 128, 1, ArtLook::SpaceBossHeadCracked},
        {"Sp_MnstHornCrack", 64, 64, 1, ArtLook::SpaceBossHornCracked},
        {"Sp_MnstrCrack", 384, 112, 1, ArtLook::SpaceBossBodyCracked},
        {"Sp_MnstrHandPart", 32, 32, 1, ArtLook::SpaceBossSegment},
        {"Sp_MnstrHandEnd", 64, 64, 1, ArtLook::SpaceBossHand},
        {"Sp_MnstrTurb1", 96, 160, 1, ArtLook::SpaceBossTurbineMirrored},
        {"Sp_MnstrTurb2", 96, 160, 1, ArtLook::SpaceBossTurbine},
        {"Sp_MnstrTurbCrack", 96, 160, 1, ArtLook::SpaceBossTurbineCracked},
        // CUnMonster: the hull and its tracks (the treads run with the machine), the three big
        // and eight small wheels, the drill still and spinning (its hit box 8 left to 225
        // right of its mount, 59 above to 9 below), the laser gun (22 left to 69 right) and
        // the rocket launcher (55 left to 47 right), each centred on its mount. Its flamer
        // burns with the flame throwers' "FlamerFire" and "Fire01.WAV".
        {"Un_MonsterBody", 256, 256, 1, ArtLook::CaveMonsterBody},
        {"Un_MonsterChain", 256, 256, 8, ArtLook::CaveMonsterTracks, 0, nullptr, 16, true},
        {"Un_MonsterRoue", 48, 48, 1, ArtLook::CaveMonsterWheel},
        {"Un_MonsterRoueSM", 28, 28, 1, ArtLook::CaveMonsterWheel},
        {"Un_MonsterDrillStatic", 466, 120, 1, ArtLook::CaveMonsterDrill},
        {"Un_MonsterDrillM", 466, 120, 6, ArtLook::CaveMonsterDrill, 0, nullptr, 24, true},
        {"Un_MonsterLaserGun", 140, 28, 1, ArtLook::CaveMonsterLaserGun},
        {"Un_MonsterRocket", 112, 40, 1, ArtLook::CaveMonsterLauncher},
        // CRocket, CHeatSeekingRocket, CLaserGuidedRocket, CHeatSeekingNukes: the four
        // rockets, nose up (turned to their heading; the ship's flame and glow burn 16 to
        // 19 pixels behind the centre); CItemRocketPack: the pack's small rocket;
        // CItemNukeBomb: the bomb (its blast grows from "NukeGlow" and "ArmageddonWave");
        // CItemMinesPack: the laid mine round its 16-pixel hit circle, its light pulsing;
        // CLaserGuidedMissiles: the target marker cut from (0, 1)-(32, 32) and the aiming
        // line from the top row's (0, 0)-(5, 1).
        {"Rocket", 14, 34, 1, ArtLook::Rocket, 0xD03020},
        {"HeatSeekingRocket", 14, 34, 1, ArtLook::Rocket, 0xE8A020},
        {"LaserGuidedRocket", 14, 34, 1, ArtLook::Rocket, 0x3070E0},
        {"HeatSeekingNukes", 18, 38, 1, ArtLook::Rocket, 0x40C030},
        {"MissilePack", 10, 24, 1, ArtLook::Rocket, 0xE07030},
        {"NukeBomb", 28, 44, 1, ArtLook::NukeBomb},
        {"MinesPack", 32, 32, 8, ArtLook::PackMine, 0, nullptr, 8, true},
        {"LaserGuidedRocketTarget", 32, 33, 1, ArtLook::GuideMarker},
        // The sample levels' scenery (SampleTileMaps.cpp): 64 x 64 tiles drawn unscaled, and
        // backgrounds of the screen's size (cut into 128 x 128 tiles at high detail).
        {"EgyptWall", 64, 64, 1, ArtLook::TilesEgypt},
        {"EgyptGlyphs", 64, 64, 1, ArtLook::TilesEgypt, 0xA88850},
        {"EgyptFar", 64, 64, 1, ArtLook::TilesEgypt, 0x6A5034},
        {"EgyptSky", 800, 600, 1, ArtLook::Starfield, 0xC07840},
        {"SpaceHull", 64, 64, 1, ArtLook::TilesSpace},
        {"SpacePanel", 64, 64, 1, ArtLook::TilesSpace, 0x3C5A78},
        {"SpaceFar", 64, 64, 1, ArtLook::TilesSpace, 0x283444},
        {"SpaceNebula", 800, 600, 1, ArtLook::Starfield},
        {"CaveRock", 64, 64, 1, ArtLook::TilesCave},
        {"CaveMoss", 64, 64, 1, ArtLook::TilesCave, 0x4C6438},
        {"CaveFar", 64, 64, 1, ArtLook::TilesCave, 0x3A3028},
        {"CaveDepths", 800, 600, 1, ArtLook::Starfield, 0x506048},
        // Smoke trails' puffs (scaled 0.3 to 3), the ship damage effects' splinters (drawn
        // twice as large) and their smoke clouds ("Smoke": the same record as "smoke").
        {"smoke", 32, 32, 1, ArtLook::Smoke},
        {"Splinter", 6, 6, 1, ArtLook::Spark, 0xFFC060},
        // The guns: shots drawn turned to their heading (the picture's height along the
        // flight), sparks and muzzle flames, all added onto the scene.
        {"YellowGunFlame", 16, 32, 1, ArtLook::Flame, 0xFFD040},
        {"Gun55mmAmmo", 14, 32, 1, ArtLook::Bullet, 0xFFD040},
        {"BasicGunParticles", 16, 16, 1, ArtLook::Spark, 0xFFE0A0},
        // The plasma cannon's shot: its head (9,2)-(14,15) and its tail (2,2)-(7,32).
        {"Plasma", 15, 32, 1, ArtLook::Bullet, 0x40C8FF},
        // The laser turret's bolt (8,0)-(22,32), drawn up to three times as wide.
        {"LaserGun", 22, 32, 1, ArtLook::Bullet, 0xFF3020},
        // The proton cannon's shot: its head (11,5)-(24,22) and its tail (2,2)-(7,32).
        {"ProtonCannon", 24, 32, 1, ArtLook::Bullet, 0x30F060},
        // The sonic pulser's pulse (3,3)-(57,44): a front across its flight, widened up to
        // six times.
        {"SonicPulser", 57, 44, 1, ArtLook::LaserBolt, 0x40C8FF},
        // The ship's light, white so that the colour it is drawn with tints it.
        {"Glow", 32, 32, 1, ArtLook::Glow, 0xFFFFFF},
        // CPhotonGun, CLaserBeamGun, CFireWorksGun: the photon charge's whirl of flame
        // (spun, shrunk and flashed by its track; the shot is it at half size), and the
        // fireworks' ball (turned as it spins) and star (drawn at an eighth, tinted
        // orange). The beam is a row of "LaserGun" stretched along it, flared with
        // "ShipFlame" and "Glow"; the sparks are "BasicGunParticles".
        {"PhotonGunFlame", 64, 64, 12, ArtLook::PhotonFlame, 0xB060FF, nullptr, 15, true},
        {"FireWorksBall", 24, 24, 1, ArtLook::FireworksBall},
        {"FireWorkStar", 128, 128, 1, ArtLook::FireworkStar},
        // Explosions, one pass each (they end with their animation): the small one drawn at
        // its size, the medium and heavy ones loaded smaller at low detail and scaled back;
        // the nuke's glow and shock wave grow by their keyframe tracks (up to 15 and 5
        // times); two pieces of debris.
        {"Exp1S", 48, 48, 16, ArtLook::Explosion, 0, nullptr, 24, false},
        {"Exp1B", 128, 128, 20, ArtLook::Explosion, 0, nullptr, 20, false},
        {"ExpHeavy", 128, 128, 16, ArtLook::Explosion, 0xFF9040, nullptr, 20, false},
        {"NukeGlow", 64, 64, 1, ArtLook::Glow},
        {"ArmageddonWave", 64, 64, 1, ArtLook::WaveRing, 0x60FF60},
        {"Debris1", 24, 24, 1, ArtLook::Debris},
        {"Debris2", 16, 16, 1, ArtLook::Debris, 0x908070},
        // CLaserCannon, CGuidedLaser, CTeslaCoil, CTeslaBalls, CFireBalls, CArmageddonDevice:
        // the laser cannon's beam is cut from "LaserGun" above and the wave's ring is
        // "ArmageddonWave" (its ring drawn up to 27 times as large); the guided laser's
        // green beam (its strip (8,16)-(22,17) stretched along the beam); the lightning's
        // sheet: a bolt segment's strip (0,0)-(14,1), the light (0,2)-(32,32) at the bolt's
        // ends and the spark pixel (16,16); the lightning ball (drawn twice, turning each
        // way); the fire ball, turning as it falls.
        {"GuidedLaser", 22, 32, 1, ArtLook::BeamStrip, 0x30FF60},
        {"ElectricLightningBullet", 32, 32, 1, ArtLook::LightningSheet, 0x70B8FF},
        {"LightningBall", 32, 32, 1, ArtLook::LightningBall, 0x51E9FF},
        {"FireBallsAmmo", 24, 24, 1, ArtLook::FireBall, 0xFF7A1A},
        // CPlayerShip: its 72 headings are the "Ship" record above (lookups ignore case),
        // and it also draws with "Glow" and "smoke"; the engine flame hung behind each
        // nozzle, the shield bubble (drawn 1.4 times as large, turning) and the energy a
        // new ship forms from (up to twice its size while the ship appears).
        {"ShipFlame", 32, 32, 1, ArtLook::ShipFlame},
        {"Shield", 64, 64, 1, ArtLook::Shield},
        {"Fn", 32, 32, 12, ArtLook::Respawn, 0, nullptr, 12, true},
        // CHUD: the main panel (0,0)-(256,193) with the bar rows (3,196)-(129,210) and
        // (3,216)-(131,230) below, wide enough for a bar of twice the full value; the score
        // tab (2,3)-(156,37); the weapons panel (0,1)-(180,120) with the lit pips below, up
        // to y 190; the three thirds of the info bar; its arrow with the stem row
        // (2,18)-(30,19); the navigation pointer; the weapon icons by weapon id 1-18
        // (primaries orange, secondaries green, items violet).
        {"HUDMain", 260, 230, 1, ArtLook::HudMainPanel},
        {"HUDScore", 160, 40, 1, ArtLook::HudScorePanel},
        {"HUDWeapons", 180, 190, 1, ArtLook::HudWeaponsPanel},
        {"HUDInfo1", 128, 128, 1, ArtLook::HudInfoBar},
        {"HUDInfo2", 128, 128, 1, ArtLook::HudInfoBar},
        {"HUDInfo3", 128, 128, 1, ArtLook::HudInfoBar},
        {"HUDInfoBarArrow", 32, 20, 1, ArtLook::HudArrow},
        {"HUDMouseNavigation", 24, 24, 1, ArtLook::HudPointer},
        {"HUDGun", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "GUN"},
        {"HUDPlasma", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "PLASMA"},
        {"HudLaserTuret", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "TURRET"},
        {"HUDProtonCannon", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "PROTON"},
        {"HUDSonicPulser", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "SONIC"},
        {"HUDLaserCannon", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "LASER"},
        {"HUDGuidedLaser", 36, 36, 1, ArtLook::HudIcon, 0xFFB040, "GUIDED"},
        {"HUDRockets", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "ROCKET"},
        {"HUDHeatSeekingMissiles", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "SEEKER"},
        {"HUDLaserGuidedMissiles", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "GUIDED"},
        {"HUDHeatSeekingNukes", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "NUKES"},
        {"HudElectricLightning", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "VOLT"},
        {"HudFireBalls", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "FIRE"},
        {"HudMissilesPack", 36, 36, 1, ArtLook::HudIcon, 0xC080FF, "PACK"},
        {"HudMinesPack", 36, 36, 1, ArtLook::HudIcon, 0xC080FF, "MINES"},
        {"HudNukeBomb", 36, 36, 1, ArtLook::HudIcon, 0xC080FF, "NUKE"},
        {"HudLightningBall", 36, 36, 1, ArtLook::HudIcon, 0xC080FF, "BALL"},
        {"HudArmagedon", 36, 36, 1, ArtLook::HudIcon, 0xC080FF, "DOOM"},
        // CGameManager's loading screen: the how-to-play card behind the first two levels'
        // loads (drawn at (0, 0)), the splash of the later ones (at (0, 240)), and the disc
        // turned about its centre at (750, 550) while the level loads.
        {"HowToPlay", 800, 600, 1, ArtLook::HowToPlay, 0xFF942B},
        {"LoadingSplash", 800, 360, 1, ArtLook::MenuPicture, 0x403020, "LOADING"},
        {"LoadingCD", 64, 64, 1, ArtLook::LoadingDisc},
    };
    return entries;
}

// Sounds: name (".wav" or ".ogg" decides the record type), look, seconds, channels
// [, pitch]. Sounds played at a position in the world must be mono. For example:
//   {"RICO3.wav", SoundLook::Ricochet, 0.35, 1},
//   {"playerthrust.ogg", SoundLook::Thrust, 2.0, 1},
//   {"Z-Korvath Menu.ogg", SoundLook::Music, 32.0, 2},
std::span<const SoundEntry> EffectsManifest()
{
    static const std::vector<SoundEntry> entries = {
        // The menus: an item chosen, the selection moved.
        {"click_x.wav", SoundLook::Click, 0.08, 1},
        {"CLICK18C.wav", SoundLook::Blip, 0.06, 1},
        // The menu screens' music, repeated.
        {"Z-Korvath Menu.ogg", SoundLook::Music, 12.0, 2},
        // The ship damage effects' scrape, played at the wall.
        {"Tear.wav", SoundLook::Impact, 0.5, 1},
        // The guns' shots, played at the shooter.
        {"Zap6.wav", SoundLook::Shot, 0.2, 1},
        {"LASER12.WAV", SoundLook::Laser, 0.3, 1},
        {"Laser21.wav", SoundLook::Laser, 0.25, 1},
        {"Laser19.wav", SoundLook::Laser, 0.4, 1},
        {"Laser20.wav", SoundLook::Laser, 0.35, 1},
        // CLaserCannon and CGuidedLaser: the beam's hum; CTeslaCoil and CTeslaBalls: the
        // crackle while a bolt strikes; CFireBalls: the heavy throw; CArmageddonDevice:
        // the eruption rumbling through the whole four-second wave.
        {"Laser13.wav", SoundLook::Laser, 0.45, 1, 0.7},
        {"ELECT2.WAV", SoundLook::Zap, 0.6, 1},
        {"Gun3.wav", SoundLook::Shot, 0.35, 1, 0.55},
        {"ERUPT.WAV", SoundLook::BigExplosion, 4.0, 1, 0.6},
        // CPhotonGun, CPersonalMinesLayer: the photon shot's deep, slow sweep and the
        // clunk of a mine let go, played at the enemy (CMinesPackLauncher plays the same
        // clunk for its salvo, at the ship).
        {"s77.wav", SoundLook::Laser, 0.7, 1, 0.5},
        {"ZR2072.WAV", SoundLook::Clank, 0.3, 1, 0.8},
        // Explosions, played at their place in the world. An explosion's sound stops when
        // the explosion ends, so even at the lowest pitch (0.75, a third longer) each fits
        // its explosion: "Exp1S" lasts 0.67 s, "Exp1B" 1.0 s, the heavy one 2.3 s and the
        // nuke 2.4 s.
        {"EXPLO4.WAV", SoundLook::Explosion, 0.5, 1},
        {"explosion3.ogg", SoundLook::Explosion, 0.75, 1},
        {"SMALLEXP.WAV", SoundLook::Explosion, 0.7, 1, 1.3},
        {"MEDEXPL.WAV", SoundLook::BigExplosion, 1.5, 1},
        // CVortexHatch, CVortexHole, CItem: the hatch landing and hooking onto the chain
        // and the hole shutting, played at their place in the world; an item collected
        // (weapons, ammunition and score), a repair, the shields, an extra life.
        {"HatchDropped.WAV", SoundLook::Impact, 0.45, 1, 0.8},
        {"HatchAttached.wav", SoundLook::Clank, 0.35, 1},
        {"STAPLER.WAV", SoundLook::Clank, 0.7, 1, 0.6},
        {"LOAD1.WAV", SoundLook::Pickup, 0.3, 1},
        {"SND214.WAV", SoundLook::PowerUp, 0.7, 1},
        {"SND197.WAV", SoundLook::PowerUp, 0.6, 1, 1.5},
        {"SND242.WAV", SoundLook::Pickup, 0.6, 1, 1.5},
        // CFollowerMine, CExploderMine: the warning as a mine locks on, where the mine is.
        {"MineEngaged.WAV", SoundLook::Alarm, 0.6, 1, 1.4},
        // CGate, CGateButton: the leaves' grinding loop while they move and the thud as
        // they shut, where the gate is; the Egyptian button's click. CSwinger: the rush of
        // the blade past the bottom and the chains' creak a second later, at the blade.
        // CHummer: the heavy blow of the head landing, where it stands.
        {"GatesOpen.ogg", SoundLook::Thrust, 2.0, 1, 0.35},
        {"DoorClose.wav", SoundLook::Impact, 0.6, 1, 0.6},
        {"BACKSPAC.WAV", SoundLook::Click, 0.08, 1, 0.7},
        {"Swinger.wav", SoundLook::Whoosh, 0.8, 1, 0.6},
        {"CreakySwing.wav", SoundLook::Creak, 0.9, 1},
        {"HummerImpact.ogg", SoundLook::Impact, 1.2, 1, 0.45},
        // CEgPhotonTurret: the servos of its dome opening; CSpSecurityLaser and
        // CSpRotatingCannon play it as they wake. CEgFlamer: the roar of a burst
        // of flame, as long as it burns.
        {"MECH1SEL.WAV", SoundLook::Clank, 0.5, 1, 0.7},
        {"Fire01.WAV", SoundLook::Thrust, 1.9, 1, 0.7},
        // CRocket and its family, CItemRocketPack: the rocket engine's loop, carried with
        // the rocket; CItemNukeBomb: the bomb's whistle as it falls and its detonation.
        // CGoliath: the clank of each stride and the hiss of its salvo; CArchanoid: the
        // chitter as it turns about or rears to fire, where the walker is.
        {"MECH2SEL.WAV", SoundLook::Clank, 0.3, 1, 0.6},
        {"MECHACK.WAV", SoundLook::Shot, 0.5, 1, 0.5},
        {"insects.wav", SoundLook::Creak, 0.6, 1, 2.2},
        // CUnMonster: the rumble of its tracks and the whine of its drill, both looping
        // where the machine is.
        {"UGMnstrMove.wav", SoundLook::Thrust, 2.0, 1, 0.45},
        {"DrillSound.ogg", SoundLook::Thrust, 1.5, 1, 2.4},
        // CRocket and its family, CItemRocketPack: the rocket engine's loop, carried with
        // the rocket; CItemNukeBomb: the bomb's whistle as it falls and its detonation.
        {"ROCKET1.ogg", SoundLook::Thrust, 1.2, 1, 1.8},
        {"BombDrop.ogg", SoundLook::Whoosh, 2.0, 1, 0.8},
        {"NukeBomb.ogg", SoundLook::BigExplosion, 3.5, 1, 0.7},
        // CEgPhotonTurret: the servos of its dome opening. CEgFlamer: the roar of a burst
        // of flame, as long as it burns.
        // CUnFireballThrower: the catapult arm's swing; CUnRotatingCannon: the grind of its
        // head turning, looped while it turns.
        {"TribuchetThrow.wav", SoundLook::Whoosh, 0.6, 1, 0.7},
        {"ROTATINGCANNON.WAV", SoundLook::Creak, 0.8, 1, 0.5},
        // CPlayerShip: the engine's loop, heard with the ship wherever it flies (its
        // pitch rises with the thrust), and four ricochets off the hull, played where the
        // hit lands.
        {"playerthrust.ogg", SoundLook::Thrust, 2.0, 1},
        {"RICO3.wav", SoundLook::Ricochet, 0.35, 1},
        {"RICO5.wav", SoundLook::Ricochet, 0.4, 1, 1.2},
        {"RICO6.wav", SoundLook::Ricochet, 0.3, 1, 0.85},
        {"RICO7.wav", SoundLook::Ricochet, 0.45, 1, 1.4},
        // CHUD: the chime of the info bar sliding in.
        {"Button43.wav", SoundLook::Confirm, 0.3, 1},
        // CLevel's music by world (Egyptian, Space, Underground), repeated, and the boss
        // theme that a boss trigger switches to.
        {"Z-Korvath EgyptianTheme.ogg", SoundLook::Music, 16.0, 2},
        {"Z-Korvath SpaceTheme.ogg", SoundLook::Music, 16.0, 2},
        {"Z-Korvath UGTheme.ogg", SoundLook::Music, 16.0, 2, 0.9},
        {"Z-Korvath Boss.ogg", SoundLook::Music, 12.0, 2, 1.2},
    };
    return entries;
}

std::span<const SoundEntry> MovieSoundManifest()
{
    static const std::vector<SoundEntry> entries = {
        {"MorvaneLogos.ogg", SoundLook::Jingle, 3.0, 2},
    };
    return entries;
}

std::span<const ArtEntry> ArtGallery()
{
    static const std::vector<ArtEntry> entries = {
        {"GalleryFighter", 96, 96, 8, ArtLook::Fighter},
        {"GalleryGate", 256, 256, 1, ArtLook::GateSpace},
        {"GallerySwinger", 256, 96, 1, ArtLook::SwingerCave},
        {"GalleryHummer", 96, 256, 1, ArtLook::HummerEgypt},
        {"GalleryRaider", 96, 96, 8, ArtLook::Raider},
        {"GalleryTurret", 64, 64, 8, ArtLook::Turret},
        {"GalleryMissile", 32, 32, 8, ArtLook::Missile},
        {"GalleryDebris", 24, 24, 8, ArtLook::Debris},
        {"GalleryBullet", 16, 8, 4, ArtLook::Bullet},
        {"GalleryLaserBolt", 48, 12, 4, ArtLook::LaserBolt},
        {"GalleryGlow", 64, 64, 4, ArtLook::Glow},
        {"GalleryFlame", 48, 24, 4, ArtLook::Flame},
        {"GallerySmoke", 48, 48, 4, ArtLook::Smoke},
        {"GallerySpark", 16, 16, 4, ArtLook::Spark},
        {"GalleryExplosion", 96, 96, 12, ArtLook::Explosion, 0, nullptr, 20, false},
        {"GalleryShockwave", 96, 96, 8, ArtLook::Shockwave, 0, nullptr, 20, false},
        {"GalleryItem", 40, 40, 8, ArtLook::Item, 0x40E070, "S"},
        {"GalleryTilesEgypt", 256, 128, 1, ArtLook::TilesEgypt},
        {"GalleryTilesSpace", 256, 128, 1, ArtLook::TilesSpace},
        {"GalleryTilesCave", 256, 128, 1, ArtLook::TilesCave},
        {"GalleryStarfield", 512, 384, 1, ArtLook::Starfield},
        {"GalleryMenuPicture", 800, 600, 1, ArtLook::MenuPicture, 0, "Z-KORVATH"},
        {"GalleryButton", 185, 43, 1, ArtLook::Button, 0, "New Game"},
        {"GalleryButtonLit", 185, 43, 1, ArtLook::ButtonLit, 0, "New Game"},
        {"GalleryPanel", 260, 228, 1, ArtLook::Panel},
        {"GalleryPointer", 24, 32, 1, ArtLook::Pointer},
        {"GalleryStarTile", 256, 256, 1, ArtLook::StarTile},
        {"GalleryCheckBox", 32, 16, 1, ArtLook::CheckBox},
        {"GalleryHatch", 96, 48, 1, ArtLook::Hatch},
        {"GalleryVortexHole", 128, 48, 8, ArtLook::VortexHole},
        {"GalleryVortexHoleClosed", 128, 48, 1, ArtLook::VortexHoleClosed},
        {"GalleryVortex", 112, 112, 1, ArtLook::Vortex},
        {"GalleryPickupStar", 32, 32, 1, ArtLook::PickupStar},
        {"GalleryShipFlame", 32, 32, 1, ArtLook::ShipFlame},
        {"GalleryShield", 64, 64, 1, ArtLook::Shield},
        {"GalleryRespawn", 64, 64, 8, ArtLook::Respawn},
        {"GalleryHudMainPanel", 260, 230, 1, ArtLook::HudMainPanel},
        {"GalleryHudScorePanel", 160, 40, 1, ArtLook::HudScorePanel},
        {"GalleryHudWeaponsPanel", 180, 190, 1, ArtLook::HudWeaponsPanel},
        {"GalleryHudInfoBar2", 128, 128, 1, ArtLook::HudInfoBar},
        {"GalleryHudArrow", 32, 20, 1, ArtLook::HudArrow},
        {"GalleryHudPointer", 24, 24, 1, ArtLook::HudPointer},
        {"GalleryHudIcon", 36, 36, 1, ArtLook::HudIcon, 0x60E070, "ROCKET"},
        {"GalleryHowToPlay", 800, 600, 1, ArtLook::HowToPlay},
        {"GalleryLoadingDisc", 64, 64, 1, ArtLook::LoadingDisc},
        {"GalleryShot5", 400, 166, 1, ArtLook::StorySlide},
        {"GalleryWorldMap", 400, 300, 1, ArtLook::WorldMapPicture},
        {"GalleryMapDot", 14, 14, 1, ArtLook::MapDot},
        {"GalleryMapArrow", 14, 18, 1, ArtLook::MapArrow},
        {"GalleryMapGlobe", 110, 110, 1, ArtLook::MapGlobe},
        {"GalleryMapStrip", 360, 36, 1, ArtLook::MapStrip, 0, "WORLD MAP"},
        {"GalleryMapTree", 40, 56, 8, ArtLook::MapTree},
        {"GalleryPhotonFlame", 64, 64, 6, ArtLook::PhotonFlame},
        {"GalleryFireworksBall", 24, 24, 1, ArtLook::FireworksBall},
        {"GalleryFireworkStar", 128, 128, 1, ArtLook::FireworkStar},
        {"GalleryEgyptScanner", 64, 64, 8, ArtLook::EgyptScanner},
        {"GalleryEgyptOrbiter", 56, 56, 8, ArtLook::EgyptOrbiter},
        {"GalleryEgyptFighter", 64, 64, 8, ArtLook::EgyptFighter},
        {"GalleryEgyptPhotonTurret", 80, 80, 6, ArtLook::EgyptPhotonTurret},
        {"GalleryEgyptRocketLauncher", 64, 64, 1, ArtLook::EgyptRocketLauncher},
        {"GalleryEgyptFlamer", 64, 64, 5, ArtLook::EgyptFlamer},
        {"GalleryFlamerFire", 32, 64, 30, ArtLook::FlamerFire, 0, nullptr, 16, false},
        {"GalleryEgyptJumper", 48, 48, 30, ArtLook::EgyptJumper},
        {"GalleryGoliath", 72, 72, 4, ArtLook::GoliathWalk},
        {"GalleryGoliathFire", 72, 72, 4, ArtLook::GoliathFire, 0, nullptr, 10, false},
        {"GalleryArchanoid", 64, 64, 4, ArtLook::Archanoid},
        {"GalleryMonsterBody", 96, 128, 1, ArtLook::MonsterBody},
        {"GalleryMonsterTentacles", 128, 224, 2, ArtLook::MonsterTentacles},
        {"GalleryMonsterHead", 56, 128, 1, ArtLook::MonsterHead},
        {"GalleryMonsterHeadCracked", 56, 128, 1, ArtLook::MonsterHeadCracked},
        {"GalleryMonsterLeg", 256, 32, 1, ArtLook::MonsterLeg},
        {"GalleryMonsterLegCracked", 256, 32, 1, ArtLook::MonsterLegCracked},
        {"GalleryMonsterPod", 176, 72, 1, ArtLook::MonsterPod},
        {"GalleryMonsterPodCracked", 176, 72, 1, ArtLook::MonsterPodCracked},
        {"GalleryMonsterNet", 256, 192, 1, ArtLook::MonsterNet},
        {"GallerySpaceBossBody", 384, 112, 1, ArtLook::SpaceBossBody},
        {"GallerySpaceBossBodyCracked", 384, 112, 1, ArtLook::SpaceBossBodyCracked},
        {"GallerySpaceBossHead", 176, 128, 1, ArtLook::SpaceBossHead},
        {"GallerySpaceBossHeadCracked", 176, 128, 1, ArtLook::SpaceBossHeadCracked},
        {"GallerySpaceBossHornCracked", 64, 64, 1, ArtLook::SpaceBossHornCracked},
        {"GallerySpaceBossSegment", 32, 32, 1, ArtLook::SpaceBossSegment},
        {"GallerySpaceBossHand", 64, 64, 1, ArtLook::SpaceBossHand},
        {"GallerySpaceBossTurbine", 96, 160, 1, ArtLook::SpaceBossTurbine},
        {"GallerySpaceBossTurbineMirrored", 96, 160, 1, ArtLook::SpaceBossTurbineMirrored},
        {"GallerySpaceBossTurbineCracked", 96, 160, 1, ArtLook::SpaceBossTurbineCracked},
        {"GalleryCaveMonsterBody", 256, 256, 1, ArtLook::CaveMonsterBody},
        {"GalleryCaveMonsterTracks", 256, 256, 2, ArtLook::CaveMonsterTracks},
        {"GalleryCaveMonsterWheel", 48, 48, 1, ArtLook::CaveMonsterWheel},
        {"GalleryCaveMonsterDrill", 466, 120, 2, ArtLook::CaveMonsterDrill},
        {"GalleryCaveMonsterLaserGun", 140, 28, 1, ArtLook::CaveMonsterLaserGun},
        {"GalleryCaveMonsterLauncher", 112, 40, 1, ArtLook::CaveMonsterLauncher},
        {"GalleryRocket", 14, 34, 1, ArtLook::Rocket},
        {"GalleryNukeBomb", 28, 44, 1, ArtLook::NukeBomb},
        {"GalleryPackMine", 32, 32, 8, ArtLook::PackMine},
        {"GalleryGuideMarker", 32, 33, 1, ArtLook::GuideMarker},
    };
    return entries;
}

std::span<const SoundEntry> SoundGallery()
{
    static const std::vector<SoundEntry> entries = {
        {"GalleryClick.wav", SoundLook::Click, 0.05, 1},
        {"GalleryBlip.wav", SoundLook::Blip, 0.12, 1},
        {"GalleryConfirm.wav", SoundLook::Confirm, 0.3, 2},
        {"GalleryShot.wav", SoundLook::Shot, 0.18, 1},
        {"GalleryLaser.wav", SoundLook::Laser, 0.35, 1},
        {"GalleryExplosion.wav", SoundLook::Explosion, 1.0, 1},
        {"GalleryBigExplosion.ogg", SoundLook::BigExplosion, 2.2, 1},
        {"GalleryThrust.ogg", SoundLook::Thrust, 1.5, 1},
        {"GalleryPickup.wav", SoundLook::Pickup, 0.3, 1},
        {"GalleryPowerUp.wav", SoundLook::PowerUp, 0.8, 1},
        {"GalleryAlarm.wav", SoundLook::Alarm, 1.0, 1},
        {"GalleryRicochet.wav", SoundLook::Ricochet, 0.35, 1},
        {"GalleryImpact.wav", SoundLook::Impact, 0.3, 1},
        {"GalleryZap.wav", SoundLook::Zap, 0.45, 1},
        {"GalleryWhoosh.wav", SoundLook::Whoosh, 0.7, 1},
        {"GalleryClank.wav", SoundLook::Clank, 0.4, 1},
        {"GalleryCreak.wav", SoundLook::Creak, 0.9, 1},
        {"GalleryMusic.ogg", SoundLook::Music, 16.0, 2},
        {"GalleryJingle.ogg", SoundLook::Jingle, 3.0, 2},
    };
    return entries;
}
} // namespace tools
