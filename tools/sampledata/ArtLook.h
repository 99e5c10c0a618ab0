#pragma once

#include <cstdint>

namespace tools
{
class Canvas;
class TypeFaces;

// The kinds of picture the sample art is drawn as. Each look draws any size and any
// number of frames; what the frames show depends on the look (FrameMeaning).
enum class ArtLook
{
    // The glyph images of the game's bitmap fonts, drawn where the font tables say.
    FontImpact,
    FontSmallBlueScreen,
    FontFullInfo,
    // Craft, lit from the top left; frame i shows the craft turned i / frames of a
    // full turn counter-clockwise from facing right.
    Fighter,   // the player's kind of ship: swept wings, canopy, twin engines
    Raider,    // enemy craft: a clawed hull round a glowing core
    Turret,    // a fixed gun: round mount, the barrel turning
    Missile,   // a small rocket with fins and its flame
    Debris,    // a tumbling splinter of hull plate
               // Effects, mostly drawn added onto the scene; frames are an animation.
    Bullet,    // a glowing slug flying right
    LaserBolt, // a beam along the picture's width
    Glow,      // a soft round light
    Flame,     // an exhaust flame streaming left from its root at the right edge
    Smoke,     // a grey puff
    Spark,     // a small four-pointed flash
    Explosion, // a fireball that grows, burns out and leaves smoke (one pass)
    Shockwave, // a ring that grows and fades (one pass)
    Item,      // a pick-up capsule with its caption, the shine turning
               // Scenery; tile sheets hold 64 x 64 tiles in rows.
    TilesEgypt,
    TilesSpace,
    TilesCave,
    Starfield,   // opaque deep space with a nebula (JPEG)
    StarTile,    // the same, centred on the reference point: a tile turned about its centre
    MenuPicture, // opaque space scene with a planet and the caption as title (JPEG)
                 // Menu parts.
    Button,      // a plate with its caption
    ButtonLit,   // the same plate highlighted
    Panel,       // a translucent dialog panel
    Pointer,     // the mouse pointer, its tip at the picture's top-left corner
    CheckBox,    // two square boxes side by side: the left one empty, the right one ticked

    // The level's exit and the pick-ups' shine (PickupArt.cpp).
    Hatch,            // the hatch's chain strip above its lid, where the game cuts them out
    VortexHole,       // a glowing pit in a stone collar, centred on the collar's top edge
    VortexHoleClosed, // the same collar shut by the hatch's lid
    Vortex,           // violet spiral arms of light, drawn added and turned by the game
    PickupStar,       // a white shine of eight points, drawn added behind an item

    // The player ship's lights (ShipArt.cpp).
    ShipFlame, // a blue engine flame, its root at the bottom edge and its tip at the top
    Shield,    // a bubble of light, clear inside, brightest at its rim
    Respawn,   // a white core in swirling blue sparks, the swirl turning frame by frame

    // The HUD's parts (HudArt.cpp), laid out where the HUD draws or cuts.
    HudMainPanel,    // health and shield troughs, the lives badge, the two bar rows below
    HudScorePanel,   // the score tab
    HudWeaponsPanel, // the weapon wells and the level gauge, the lit pips below
    HudInfoBar,      // one third (by the name's last digit, 1-3) of the 384-pixel info bar
    HudArrow,        // the info bar's arrow head, its tip the reference point, and its stem row
    HudPointer,      // the navigation pointer, a sight centred on the reference point
    HudIcon,         // a weapon icon: a tile in the tint with the weapon's motif and caption

    // The level-loading screen (LoadingArt.cpp).
    HowToPlay,   // opaque space with the card of the controls and the goal (JPEG)
    LoadingDisc, // a turning disc, its centre the reference point

    // The mines (MineArt.cpp).
    LevelMine, // a spiked metal ball, its warning light pulsing over the loop
    SpaceMine, // a star of green light, drawn added and turned by the game

    // The moving obstacles of each world (GateArt.cpp): Egypt's sandstone, gold and
    // turquoise, Space's steel, cyan light and deep blue, the caves' rock, rust and molten
    // orange.
    GateEgypt, // the gate sheet: both leaves and the button, released and pressed
    GateSpace,
    GateCave,
    SwingerEgypt, // the swinger sheet: the blade above, the chain strip below
    SwingerSpace, // the same laid out for the taller Space blade
    SwingerCave,
    HummerEgypt, // the hammer head, its reference point the middle of its bottom edge
    HummerSpace,
    HummerCave,

    // The lasers, the lightning and the fire (BeamArt.cpp).
    BeamStrip,      // a beam running down the picture, its cross-section in columns 8-22
    LightningSheet, // a bolt segment's cross-section in row 0, a round light from row 2
    LightningBall,  // a white core in a blue haze with arcs crackling to its rim
    FireBall,       // a burning ball, drawn over the scene as it is
    WaveRing,       // a bright ring just inside the edge over a faint disc

    // The story and the world map (StoryArt.cpp).
    StorySlide,      // one scene of the story, by the name's last digit 1-7 (JPEG)
    WorldMapPicture, // the home world's seas and continents with the route of the dots (JPEG)
    MapDot,          // a near-white round marker from its top-left corner, tinted by the game
    MapArrow,        // an arrow pointing down, its centre the reference point
    MapGlobe,        // a small globe in a brass ring, its centre the reference point
    MapStrip,        // the title plate with its caption
    MapTree,         // a palm swaying over the loop, from its top-left corner

    // The enemies' guns (EnemyGunArt.cpp).
    PhotonFlame,   // a whirl of plasma tongues round a hot core, turning over the loop
    FireworksBall, // a striped shell with a glowing fuse, turned by the game
    FireworkStar,  // a white flash of four long and four short rays, tinted by the game

    // The Egyptian world's turrets, ships and jumper (EgyptEnemyArt.cpp). The ships are
    // turned like the craft; the ground pieces face up the picture.
    EgyptScanner,        // a slim scarab dart with folded gold wing blades
    EgyptOrbiter,        // a winged sun disc, its turquoise core in a gold ring
    EgyptFighter,        // a falcon with broad gold wings and green engines
    EgyptPhotonTurret,   // a dome whose gold shells part over the frames, the barrel rising
    EgyptRocketLauncher, // a sandstone block with its rocket tube
    EgyptFlamer,         // a nozzle whose gold bowl heats to white over the frames
    FlamerFire,          // a flame tongue rising from the bottom middle (one pass)
    EgyptJumper,         // a scarab crouching over frames 0-20, then stretching to leap

    // The Space world's installations and flyers (SpaceEnemyArt.cpp).
    SpaceSecurityLaser,  // the sheet of the laser's head (a short emitter) and its plinth
    SpaceRotatingCannon, // the sheet of the cannon's long barrel and its taller plinth
    SpaceRocketLauncher, // a launcher on the wall below, its two tubes pointing sideways
    SpaceFlamer,         // a flamer on the wall below, its nozzle up
    SpaceFighter,        // the flyers, facing right and turned frame by frame
    SpaceScanner,
    SpaceOrbiter,
    SpaceMinesShip,

    // The walkers and the Egyptian monster (WalkerArt.cpp), in Egypt's sandstone, gold
    // and turquoise. The monster's parts are centred on the point the game turns them
    // about, so each is painted on its own side of the picture's centre.
    GoliathWalk,      // a two-legged gun mech upright and facing right, its stride over the loop
    GoliathFire,      // the same braced, its shoulder pods opening and flashing (one pass)
    Archanoid,        // a scuttling insect lying on its side: feet to the left, head down
    MonsterBody,      // the six-legged monster's carapace seen from above, head end down
    MonsterTentacles, // tentacles writhing below the centre, over the head
    MonsterHead,      // the head below the centre, its jaws and gun mouth at the bottom
    MonsterHeadCracked,
    MonsterLeg,        // a jointed leg from the centre to the right edge
    MonsterLegCracked, // its broken stump
    MonsterPod,        // a rocket pod lying to the right of the centre, its muzzle at the right
    MonsterPodCracked,
    MonsterNet, // a rope net of knotted meshes hung across the arena

    // The Space monster (SpaceBossArt.cpp), in Space's steel, cyan light and deep blue,
    // each part painted in the monster's frame a quarter turn from its picture.
    SpaceBossBody,            // the long hull, reaching 180 behind its centre and 89 ahead
    SpaceBossBodyCracked,     // the hull's cracks alone
    SpaceBossHead,            // the horned head ahead of its centre, the gun jaw at the front
    SpaceBossHeadCracked,     // the same dark and split
    SpaceBossHornCracked,     // a horn snapped off
    SpaceBossSegment,         // one armoured link of a tentacle
    SpaceBossHand,            // the claw round the laser's lens, reaching forward
    SpaceBossTurbine,         // a rocket turbine reaching 71 across to the right of its centre
    SpaceBossTurbineMirrored, // the same reaching to the left
    SpaceBossTurbineCracked,  // its wreck, reaching to the left

    // The rockets and the launchers' packs (RocketArt.cpp).
    Rocket,      // a slim rocket, its nose up, the warhead in the tint
    NukeBomb,    // a stubby finned bomb with a hazard band, its nose up
    PackMine,    // a small round mine with four prongs, its light pulsing over the loop
    GuideMarker, // a sight of light, its top row's first five pixels the aiming line

    // The Underground Monster (UnMonsterArt.cpp), rusted iron with molten light, each
    // piece centred on the point the game turns it about.
    CaveMonsterBody,     // the tracked machine's hull, the drill's collar at the right
    CaveMonsterTracks,   // the track loop about the wheels, its treads moving over the loop
    CaveMonsterWheel,    // a spoked wheel filling the picture
    CaveMonsterDrill,    // a fluted cone reaching right from the centre, spinning over the loop
    CaveMonsterLaserGun, // a breech on its pivot, the barrel reaching right
    CaveMonsterLauncher, // a box of rocket tubes on its pivot, their mouths at the right

    // The Underground world's turrets and ships (CaveEnemyArt.cpp): rock, rusted iron and
    // molten orange; the ground pieces face up the picture.
    CaveThrower,     // a catapult on a boulder, its arm swinging forward and back over the frames
    CaveCannonHead,  // the cannon's head, its barrel stub from a quarter turn left to right
    CaveCannonParts, // the barrel at (11, 14)-(51, 25) and the base plate at (0, 51)-(68, 65)
    CaveLauncher,    // a rock block with three rocket tubes
    CaveFlamer,      // a rusted nozzle set in rock, glowing inside
    CaveScanner,     // a dart facing right, its rotor spinning over the loop
    CaveOrbiter,     // a round-bellied ship facing right, narrowing to side-on over the frames
    CaveFighter,     // a swept-wing fighter, turned like the craft
};

enum class FrameMeaning
{
    Still,     // one picture (more frames repeat it)
    Turns,     // frames are the craft turned step by step
    Animation, // frames are moments of an animation
};

enum class Anchor
{
    Centre,       // the sprite's reference point is the picture's centre
    TopLeft,      // the reference point is the picture's top-left corner
    TopMiddle,    // the reference point is the middle of the picture's top edge
    BottomMiddle, // the reference point is the middle of the picture's bottom edge
};

// How a look is stored and placed.
struct LookTraits
{
    const char* folder; // the folder part of the pack entry's name
    bool jpeg;          // opaque, stored as JPEG without an alpha map
    Anchor anchor;
    FrameMeaning frames;
};

LookTraits TraitsOf(ArtLook look);

// One picture of the art pack as the manifest lists it.
struct ArtEntry
{
    const char* name; // the name the game loads it by (the entry's file-name part)
    int width;        // of each frame, pixels
    int height;
    int frames;
    ArtLook look;
    uint32_t tint = 0;             // 0xRRGGBB main colour; 0: the look's own
    const char* caption = nullptr; // text on buttons, items and menu pictures
    int framesPerSecond = 10;
    bool loop = true;
};

// Draws frame index of the entry onto a canvas of the entry's size.
void PaintArtFrame(const ArtEntry& entry, int index, const TypeFaces& faces, Canvas& canvas);
} // namespace tools
