/*
 * Maps each look of the sample art to two things: the traits its picture is filed and placed by,
 * and the painter that draws it. Both are switches over the same enumeration and neither calls the
 * other, so a look's entry in one has to agree with its entry in the other by hand. The traits are
 * a plain lookup, while painting first works out where the frame stands in its sequence and then
 * hands that, with the cairo context, to one painter per family. No state is kept between calls,
 * so frames can be asked for in any order.
 */
#include "tools/sampledata/ArtLook.h"

#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Random.h"

#include <numbers>

namespace tools
{
// The four values of each result are positional: group name, flag, anchor, frame meaning. Looks
// share a case only when all four agree, so the grouping here differs from the one in
// PaintArtFrame, which goes by painter. Moving a look to another case changes how it is described,
// not how it is drawn.
LookTraits TraitsOf(ArtLook look)
{
    // There is no default label, so a look without a case falls out of the switch to the return at
    // the end.
    switch (look)
    {
    case ArtLook::FontImpact:
    case ArtLook::FontSmallBlueScreen:
    case ArtLook::FontFullInfo:
        return {"Fonts", false, Anchor::TopLeft, FrameMeaning::Still};
    // In this table Turns is always paired with a centre anchor, so the picture stays in place as
    // the index changes the heading.
    case ArtLook::Fighter:
    case ArtLook::Raider:
    case ArtLook::Turret:
    case ArtLook::Missile:
    case ArtLook::Debris:
        return {"Craft", false, Anchor::Centre, FrameMeaning::Turns};
    case ArtLook::Bullet:
    case ArtLook::LaserBolt:
    case ArtLook::Glow:
    case ArtLook::Flame:
    case ArtLook::Smoke:
    case ArtLook::Spark:
    case ArtLook::Explosion:
    case ArtLook::Shockwave:
    case ArtLook::Item:
        return {"Effects", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::TilesEgypt:
    case ArtLook::TilesSpace:
    case ArtLook::TilesCave:
        return {"Tiles", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::Starfield:
    case ArtLook::MenuPicture:
        return {"Scenes", true, Anchor::TopLeft, FrameMeaning::Still};
    // Kept apart from the other scenes for its centre anchor alone; PaintSpace still draws it
    // together with them.
    case ArtLook::StarTile:
        return {"Scenes", true, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::Button:
    case ArtLook::ButtonLit:
    case ArtLook::Panel:
    case ArtLook::Pointer:
    case ArtLook::CheckBox:
        return {"Menu", false, Anchor::TopLeft, FrameMeaning::Still};
    // The hatch is a single still placed by its corner, unlike the holes and the star below,
    // although PaintPickup draws them all.
    case ArtLook::Hatch:
        return {"Objects", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::VortexHole:
    case ArtLook::VortexHoleClosed:
    case ArtLook::Vortex:
    case ArtLook::PickupStar:
        return {"Objects", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::ShipFlame:
        return {"Ship", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::Shield:
    case ArtLook::Respawn:
        return {"Ship", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::HudMainPanel:
    case ArtLook::HudScorePanel:
    case ArtLook::HudWeaponsPanel:
    case ArtLook::HudInfoBar:
    case ArtLook::HudIcon:
        return {"HUD", false, Anchor::TopLeft, FrameMeaning::Still};
    // The one look anchored at the middle of its top edge, which is why it can't join the other
    // panel parts above.
    case ArtLook::HudArrow:
        return {"HUD", false, Anchor::TopMiddle, FrameMeaning::Still};
    case ArtLook::HudPointer:
        return {"HUD", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::HowToPlay:
        return {"Loading", true, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::LoadingDisc:
        return {"Loading", false, Anchor::Centre, FrameMeaning::Still};
    // The two mines share PaintMine but not their frame meaning: this one's frames play as an
    // animation, the other's are separate stills.
    case ArtLook::LevelMine:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::SpaceMine:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::GateEgypt:
    case ArtLook::GateSpace:
    case ArtLook::GateCave:
    case ArtLook::SwingerEgypt:
    case ArtLook::SwingerSpace:
    case ArtLook::SwingerCave:
        return {"Objects", false, Anchor::TopLeft, FrameMeaning::Still};
    // Anchored at the middle of the bottom edge, where gates and swingers use the top left corner,
    // so a change of picture height moves the top and leaves the foot in place.
    case ArtLook::HummerEgypt:
    case ArtLook::HummerSpace:
    case ArtLook::HummerCave:
        return {"Objects", false, Anchor::BottomMiddle, FrameMeaning::Still};
    case ArtLook::BeamStrip:
    case ArtLook::LightningSheet:
        return {"Weapons", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::LightningBall:
    case ArtLook::FireBall:
    case ArtLook::WaveRing:
        return {"Weapons", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::StorySlide:
    case ArtLook::WorldMapPicture:
        return {"Story", true, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::MapDot:
    case ArtLook::MapStrip:
        return {"Story", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::MapArrow:
    case ArtLook::MapGlobe:
        return {"Story", false, Anchor::Centre, FrameMeaning::Still};
    // The only animation here that is placed by its top left corner; the other animated looks hang
    // from their centre or their bottom edge.
    case ArtLook::MapTree:
        return {"Story", false, Anchor::TopLeft, FrameMeaning::Animation};
    case ArtLook::PhotonFlame:
        return {"Weapons", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::FireworksBall:
    case ArtLook::FireworkStar:
        return {"Weapons", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::EgyptScanner:
    case ArtLook::EgyptOrbiter:
    case ArtLook::EgyptFighter:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Turns};
    case ArtLook::EgyptRocketLauncher:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::EgyptPhotonTurret:
    case ArtLook::EgyptFlamer:
    case ArtLook::EgyptJumper:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Animation};
    // Drawn by the painter of the Egypt enemies, but anchored at its bottom middle instead of the
    // centre, so it needs its own case.
    case ArtLook::FlamerFire:
        return {"Enemies", false, Anchor::BottomMiddle, FrameMeaning::Animation};
    // Holds its parts as stills from the top left corner, while the matching head is a centred
    // animation in the next cave group.
    case ArtLook::CaveCannonParts:
        return {"Enemies", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::CaveLauncher:
    case ArtLook::CaveFlamer:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::CaveThrower:
    case ArtLook::CaveCannonHead:
    case ArtLook::CaveScanner:
    case ArtLook::CaveOrbiter:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::CaveFighter:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Turns};
    case ArtLook::CaveMonsterBody:
    case ArtLook::CaveMonsterWheel:
    case ArtLook::CaveMonsterLaserGun:
    case ArtLook::CaveMonsterLauncher:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    // Tracks and drill have frames that play in sequence; the wheel, listed with the stills above,
    // does not.
    case ArtLook::CaveMonsterTracks:
    case ArtLook::CaveMonsterDrill:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::SpaceSecurityLaser:
    case ArtLook::SpaceRotatingCannon:
        return {"Enemies", false, Anchor::TopLeft, FrameMeaning::Still};
    case ArtLook::SpaceRocketLauncher:
    case ArtLook::SpaceFlamer:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::SpaceFighter:
    case ArtLook::SpaceScanner:
    case ArtLook::SpaceOrbiter:
    case ArtLook::SpaceMinesShip:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Turns};
    case ArtLook::GoliathWalk:
    case ArtLook::GoliathFire:
    case ArtLook::Archanoid:
    case ArtLook::MonsterTentacles:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::MonsterBody:
    case ArtLook::MonsterHead:
    case ArtLook::MonsterHeadCracked:
    case ArtLook::MonsterLeg:
    case ArtLook::MonsterLegCracked:
    case ArtLook::MonsterPod:
    case ArtLook::MonsterPodCracked:
    case ArtLook::MonsterNet:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    // These values equal those of the case before it, so the split only keeps the two bosses'
    // parts apart for reading.
    case ArtLook::SpaceBossBody:
    case ArtLook::SpaceBossBodyCracked:
    case ArtLook::SpaceBossHead:
    case ArtLook::SpaceBossHeadCracked:
    case ArtLook::SpaceBossHornCracked:
    case ArtLook::SpaceBossSegment:
    case ArtLook::SpaceBossHand:
    case ArtLook::SpaceBossTurbine:
    case ArtLook::SpaceBossTurbineMirrored:
    case ArtLook::SpaceBossTurbineCracked:
        return {"Enemies", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::Rocket:
    case ArtLook::NukeBomb:
        return {"Weapons", false, Anchor::Centre, FrameMeaning::Still};
    case ArtLook::PackMine:
        return {"Weapons", false, Anchor::Centre, FrameMeaning::Animation};
    case ArtLook::GuideMarker:
        return {"Weapons", false, Anchor::TopLeft, FrameMeaning::Still};
    }
    // The fallback for a look no case names: it still gets a usable group and anchor instead of
    // running off the end of a function that must return a value.
    return {"Misc", false, Anchor::TopLeft, FrameMeaning::Still};
}

// Draws one frame of the entry onto the canvas. The index counts from zero and is not checked
// against the frame count, so the caller keeps it below that count; otherwise the fractions worked
// out below go past 1 and the angle past a full turn.
void PaintArtFrame(const ArtEntry& entry, int index, const TypeFaces& faces, Canvas& canvas)
{
    // An entry with zero or negative frames is treated as having one, which also keeps the
    // divisions by count below from dividing by zero.
    const int count = entry.frames < 1 ? 1 : entry.frames;
    // The values follow the field order of FrameInfo. The first fraction is for loops: it stays
    // below 1, so the last frame leads back into the first. The second is for one-way sequences
    // and reaches exactly 1 on the last frame; a single frame gets 0, as count - 1 would be zero.
    // With 8 frames, index 2 gives 0.25, about 0.286 and an angle of pi / 2, and index 7 gives
    // 0.875, 1 and 7 pi / 4. The hash takes only the name, not the index, so it does not tell an
    // entry's frames apart.
    const FrameInfo frame{entry,
                          index,
                          count,
                          static_cast<double>(index) / count,
                          count > 1 ? static_cast<double>(index) / (count - 1) : 0.0,
                          2.0 * std::numbers::pi * index / count,
                          HashName(entry.name)};
    cairo_t* cr = canvas.Context();
    // Painters may change the transform, clip, source or line width freely, because the matching
    // restore undoes it for whatever is drawn next. Each case therefore leaves by break and not by
    // return, which would skip the restore and leave the saved state on the stack.
    cairo_save(cr);
    // The family's painter gets the whole frame record, entry included, and so can tell its looks
    // apart itself. A look without a case here draws nothing and leaves the canvas as it was.
    switch (entry.look)
    {
    case ArtLook::FontImpact:
    case ArtLook::FontSmallBlueScreen:
    case ArtLook::FontFullInfo:
        PaintFontImage(cr, frame, faces);
        break;
    case ArtLook::Fighter:
    case ArtLook::Raider:
    case ArtLook::Turret:
    case ArtLook::Missile:
    case ArtLook::Debris:
        PaintCraft(cr, frame);
        break;
    case ArtLook::Bullet:
    case ArtLook::LaserBolt:
    case ArtLook::Glow:
    case ArtLook::Flame:
    case ArtLook::Smoke:
    case ArtLook::Spark:
    case ArtLook::Explosion:
    case ArtLook::Shockwave:
    case ArtLook::Item:
        PaintEffect(cr, frame, faces);
        break;
    // Tile painting is handed the canvas as well as its context, as are the space, loading and
    // story painters; the others work through the context alone.
    case ArtLook::TilesEgypt:
    case ArtLook::TilesSpace:
    case ArtLook::TilesCave:
        PaintTiles(cr, frame, canvas);
        break;
    case ArtLook::Starfield:
    case ArtLook::StarTile:
    case ArtLook::MenuPicture:
        PaintSpace(cr, frame, faces, canvas);
        break;
    case ArtLook::Button:
    case ArtLook::ButtonLit:
    case ArtLook::Panel:
    case ArtLook::Pointer:
    case ArtLook::CheckBox:
        PaintMenuPart(cr, frame, faces);
        break;
    case ArtLook::Hatch:
    case ArtLook::VortexHole:
    case ArtLook::VortexHoleClosed:
    case ArtLook::Vortex:
    case ArtLook::PickupStar:
        PaintPickup(cr, frame);
        break;
    case ArtLook::ShipFlame:
    case ArtLook::Shield:
    case ArtLook::Respawn:
        PaintShipPart(cr, frame);
        break;
    case ArtLook::HudMainPanel:
    case ArtLook::HudScorePanel:
    case ArtLook::HudWeaponsPanel:
    case ArtLook::HudInfoBar:
    case ArtLook::HudArrow:
    case ArtLook::HudPointer:
    case ArtLook::HudIcon:
        PaintHudPart(cr, frame, faces);
        break;
    case ArtLook::HowToPlay:
    case ArtLook::LoadingDisc:
        PaintLoadingPart(cr, frame, faces, canvas);
        break;
    case ArtLook::LevelMine:
    case ArtLook::SpaceMine:
        PaintMine(cr, frame);
        break;
    case ArtLook::GateEgypt:
    case ArtLook::GateSpace:
    case ArtLook::GateCave:
    case ArtLook::SwingerEgypt:
    case ArtLook::SwingerSpace:
    case ArtLook::SwingerCave:
    case ArtLook::HummerEgypt:
    case ArtLook::HummerSpace:
    case ArtLook::HummerCave:
        PaintObstacle(cr, frame);
        break;
    case ArtLook::BeamStrip:
    case ArtLook::LightningSheet:
    case ArtLook::LightningBall:
    case ArtLook::FireBall:
    case ArtLook::WaveRing:
        PaintBeamPart(cr, frame);
        break;
    case ArtLook::StorySlide:
    case ArtLook::WorldMapPicture:
    case ArtLook::MapDot:
    case ArtLook::MapArrow:
    case ArtLook::MapGlobe:
    case ArtLook::MapStrip:
    case ArtLook::MapTree:
        PaintStoryPart(cr, frame, faces, canvas);
        break;
    // Filed under Weapons by TraitsOf, yet drawn by the enemy gun painter: group name and painter
    // are chosen independently.
    case ArtLook::PhotonFlame:
    case ArtLook::FireworksBall:
    case ArtLook::FireworkStar:
        PaintEnemyGunPart(cr, frame);
        break;
    case ArtLook::EgyptScanner:
    case ArtLook::EgyptOrbiter:
    case ArtLook::EgyptFighter:
    case ArtLook::EgyptPhotonTurret:
    case ArtLook::EgyptRocketLauncher:
    case ArtLook::EgyptFlamer:
    case ArtLook::FlamerFire:
    case ArtLook::EgyptJumper:
        PaintEgyptEnemy(cr, frame);
        break;
    case ArtLook::SpaceSecurityLaser:
    case ArtLook::SpaceRotatingCannon:
    case ArtLook::SpaceRocketLauncher:
    case ArtLook::SpaceFlamer:
    case ArtLook::SpaceFighter:
    case ArtLook::SpaceScanner:
    case ArtLook::SpaceOrbiter:
    case ArtLook::SpaceMinesShip:
        PaintSpaceEnemy(cr, frame);
        break;
    case ArtLook::CaveThrower:
    case ArtLook::CaveCannonHead:
    case ArtLook::CaveCannonParts:
    case ArtLook::CaveLauncher:
    case ArtLook::CaveFlamer:
    case ArtLook::CaveScanner:
    case ArtLook::CaveOrbiter:
    case ArtLook::CaveFighter:
        PaintCaveEnemy(cr, frame);
        break;
    case ArtLook::CaveMonsterBody:
    case ArtLook::CaveMonsterTracks:
    case ArtLook::CaveMonsterWheel:
    case ArtLook::CaveMonsterDrill:
    case ArtLook::CaveMonsterLaserGun:
    case ArtLook::CaveMonsterLauncher:
        PaintUnMonsterPart(cr, frame);
        break;
    // Takes in both the animated walkers and the still body parts, which TraitsOf keeps in
    // separate cases.
    case ArtLook::GoliathWalk:
    case ArtLook::GoliathFire:
    case ArtLook::Archanoid:
    case ArtLook::MonsterBody:
    case ArtLook::MonsterTentacles:
    case ArtLook::MonsterHead:
    case ArtLook::MonsterHeadCracked:
    case ArtLook::MonsterLeg:
    case ArtLook::MonsterLegCracked:
    case ArtLook::MonsterPod:
    case ArtLook::MonsterPodCracked:
    case ArtLook::MonsterNet:
        PaintWalkerPart(cr, frame);
        break;
    case ArtLook::SpaceBossBody:
    case ArtLook::SpaceBossBodyCracked:
    case ArtLook::SpaceBossHead:
    case ArtLook::SpaceBossHeadCracked:
    case ArtLook::SpaceBossHornCracked:
    case ArtLook::SpaceBossSegment:
    case ArtLook::SpaceBossHand:
    case ArtLook::SpaceBossTurbine:
    case ArtLook::SpaceBossTurbineMirrored:
    case ArtLook::SpaceBossTurbineCracked:
        PaintSpaceBossPart(cr, frame);
        break;
    // Three different sets of traits meet in this painter: centred stills, the animated mine and
    // the marker placed by its corner.
    case ArtLook::Rocket:
    case ArtLook::NukeBomb:
    case ArtLook::PackMine:
    case ArtLook::GuideMarker:
        PaintRocketPart(cr, frame);
        break;
    }
    // Pairs with the save above on every path through the switch, including the one where no case
    // matched; cairo puts a context into an error state when a restore has no matching save.
    cairo_restore(cr);
}
} // namespace tools
