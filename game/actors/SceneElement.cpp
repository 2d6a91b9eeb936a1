/*
 * Draws the level's decor blocks and answers whether they are solid or can be caught, all from one
 * constant table indexed by subtype. The constructor reads the block's row to choose its 3D shape
 * and to create the extra sprites it needs: cube faces in 3D mode, a tuft or a snow edge for some
 * kinds. Each draw then takes the 2D or the 3D path, and both move the extra sprite to the block's
 * present position and angle first. The collision and catching queries go back to the table
 * instead of keeping copies.
 */
#include "actors/SceneElement.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

namespace
{
    // Same number as SceneElement::NB_SUBTYPES, under the name the subtype checks report.
    const unsigned int NB_SUBTYPES = SceneElement::NB_SUBTYPES;

    // The shape given to the block in 3D mode; the 2D path draws the same picture whatever the
    // look.
    enum class Look3D
    {
        cube,
        cylinder,
        flat
    };

    // What is drawn with the block besides its own picture.
    enum class Extra
    {
        none,
        tuftAbove, // two frames of grass swaying on top
        edgeBelow  // snow hanging under
    };

    // One row of the decor table. The pictures are string literals, so pointers to them may be
    // handed out and kept without copying.
    struct DecorKind
    {
        const char* picture;
        bool isSolid;     // the heroine and the enemies cannot pass through it
        // Independent of isSolid: the two wall kinds are solid but cannot be caught, while the
        // grass corners can be caught but do not block the way.
        bool isCatchable; // the magic hair can take it
        Look3D look;
        const char* cubeTop;    // null: the block's own picture
        const char* cubeBottom; // null: the block's own picture
        Extra extra;
        const char* extraPictures[2]; // the second is null for a one-frame extra
    };

    // The row's index is the subtype, so inserting or reordering rows would change what existing
    // subtype numbers mean; a new kind goes at the end, with NB_SUBTYPES raised. The compiler
    // rejects a row too many but not one too few: the row left out would be all zeros, with a null
    // picture.
    const DecorKind decorKinds[NB_SUBTYPES] = {
        {"grass.png", true, true, Look3D::cube, "fullgrass.png", "brick.png", Extra::tuftAbove,
         {"grass_top.png", "grass_top2.png"}},
        {"brick.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"small_brick.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"grass_top_left.png", false, true, Look3D::flat, NULL, NULL, Extra::none, {NULL, NULL}},
        {"grass_top_right.png", false, true, Look3D::flat, NULL, NULL, Extra::none, {NULL, NULL}},
        {"egypt1.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"wall.png", true, false, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"egypt2.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"egypt_small.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"column.png", true, true, Look3D::cylinder, NULL, NULL, Extra::none, {NULL, NULL}},
        {"snow.png", true, true, Look3D::cube, "fullsnow.png", "snowbrick.png", Extra::edgeBelow,
         {"snow_bottom.png", NULL}},
        {"snow_small.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"snowbrick.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"redgrass.png", true, true, Look3D::cube, "fullgrassred.png", "redbrick.png", Extra::tuftAbove,
         {"red_grass_top.png", "red_grass_top2.png"}},
        {"redbrick.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"red_column.png", true, true, Look3D::cylinder, NULL, NULL, Extra::none, {NULL, NULL}},
        {"red_egypt1.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"home_window.png", true, true, Look3D::cube, "home_brick.png", "home_brick.png", Extra::none, {NULL, NULL}},
        {"home_window_right.png", true, true, Look3D::cube, "home_brick.png", "home_brick.png", Extra::none,
         {NULL, NULL}},
        {"home_brick.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"home_brick2.png", true, true, Look3D::cube, "home_brick.png", "home_brick.png", Extra::none, {NULL, NULL}},
        {"home_roof_left.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"home_roof_right.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"home_roof_middle.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"castle_big.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"castle_small.png", true, true, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}},
        {"final.png", false, false, Look3D::flat, NULL, NULL, Extra::none, {NULL, NULL}},
        {"small_wall.png", true, false, Look3D::cube, NULL, NULL, Extra::none, {NULL, NULL}}};

    // The single checked way into the table for the functions below. The constructor reaches it
    // while preparing Element's argument, so a bad subtype is caught before the base class is
    // built.
    const DecorKind& getDecorKind(unsigned int parIdSubType)
    {
        ASSERT(parIdSubType < NB_SUBTYPES, NULL);
        return decorKinds[parIdSubType];
    }

    const unsigned int blockAnimationPeriod = 500; // milliseconds
}

// A list of one, because Element is built from a list of pictures.
std::vector<const char*> getSceneElementImage(unsigned int parIdSubType)
{
    return {getDecorKind(parIdSubType).picture};
}

// Subtype 0 gives "fullgrass.png", so the cube shows grass from above; subtype 1 names no top
// picture and falls back to "brick.png".
const char* getSceneElementImageTopFor3DCube(unsigned int parIdSubType)
{
    const DecorKind& kind = getDecorKind(parIdSubType);
    return kind.cubeTop != NULL ? kind.cubeTop : kind.picture;
}

// Same fallback as for the top: grass stands on "brick.png", while a plain brick uses its own
// picture on this face too.
const char* getSceneElementImageBottomFor3DCube(unsigned int parIdSubType)
{
    const DecorKind& kind = getDecorKind(parIdSubType);
    return kind.cubeBottom != NULL ? kind.cubeBottom : kind.picture;
}

SceneElement::SceneElement(unsigned int parIdSubType)
    : Element(getSceneElementImage(parIdSubType)), additionalSprite(NULL), spriteTopFor3DCube(NULL),
      spriteBottomFor3DCube(NULL), isCubeIn3D(true), isCylinderIn3D(false)
{
    const DecorKind& kind = getDecorKind(parIdSubType);
    // At most one of the two flags is true; both false means the flat look, which draw3D handles
    // as its last case.
    isCubeIn3D = kind.look == Look3D::cube;
    isCylinderIn3D = kind.look == Look3D::cylinder;

    // A block's position is its centre, and it turns about it.
    sprite->setPosition(0, 0);
    sprite->setHotSpotOnCenter();
    sprite->setAnimationSpeed(blockAnimationPeriod);

    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    // The faces serve only the 3D path, so a block made in 2D mode leaves both pointers null and
    // loads no pictures for them.
    if (isRendered3D)
    {
        spriteTopFor3DCube = spriteManager->createSprite(getSceneElementImageTopFor3DCube(parIdSubType), 1, false);
        spriteBottomFor3DCube =
            spriteManager->createSprite(getSceneElementImageBottomFor3DCube(parIdSubType), 1, false);
    }

    // The block's size places the extra sprite: halves of it lead from the block's centre to its
    // edges.
    const Int2 blockSize = sprite->getSize();
    if (kind.extra == Extra::tuftAbove)
    {
        // With a 64 by 64 block and a tuft 20 high, the hot spot is (32, 52): 32 pixels below the
        // tuft's bottom edge. Put on the block's centre, it leaves that bottom edge 32 pixels
        // higher, on the block's top.
        additionalSprite = spriteManager->createAnimatedSprite({kind.extraPictures[0], kind.extraPictures[1]}, 1, false);
        // Placed at the block's position, the tuft stands right on the block's top edge.
        additionalSprite->setHotSpotRelativePosition(
            Int2(blockSize.width() / 2, additionalSprite->getSize().height() + blockSize.height() / 2));
    }
    else if (kind.extra == Extra::edgeBelow)
    {
        // For a 64 by 64 block the hot spot is (32, -32), above the picture itself, so the picture
        // starts 32 pixels below the block's centre. Only the first extra picture is read, the
        // second being null for this kind.
        additionalSprite = spriteManager->createSprite(kind.extraPictures[0], 1, false);
        // Placed at the block's position, the edge hangs right under the block's bottom edge.
        additionalSprite->setHotSpotRelativePosition(Int2(blockSize.width() / 2, -(blockSize.height() / 2)));
    }
}

// Hands back the sprites this class asked the sprite manager for. Which of them exist depends on
// the kind and on the mode at construction, hence the null tests.
SceneElement::~SceneElement()
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    if (additionalSprite != NULL)
        spriteManager->removeSprite(additionalSprite);
    if (spriteTopFor3DCube != NULL)
        spriteManager->removeSprite(spriteTopFor3DCube);
    if (spriteBottomFor3DCube != NULL)
        spriteManager->removeSprite(spriteBottomFor3DCube);
}

void SceneElement::manage(Scenery&)
{
    // Decor never acts: only the magic hair moves it.
}

void SceneElement::draw()
{
    if (isRendered3D)
    {
        draw3D();
        return;
    }
    // The block goes first, so the tuft or snow edge is painted over it where they overlap.
    sprite->draw();
    drawAdditionalSprite();
}

// Does nothing for kinds without an extra. The position is copied at each draw because the block
// may have been moved since the last one.
void SceneElement::drawAdditionalSprite()
{
    if (additionalSprite == NULL)
        return;
    // The tuft and the snow edge turn with the block, about the block's centre.
    additionalSprite->setPosition(sprite->getPosition());
    additionalSprite->setRotationAngle(sprite->getRotationAngle());
    additionalSprite->draw();
}

// Switches to 3D mode for this block alone and back to 2D at the end. An early return added
// between the two would leave whatever is drawn next in 3D mode.
void SceneElement::draw3D()
{
    deviceManager->getScene3D()->set3DMode();
    // The depth of 100 is the one the wall puzzle's stones use too, so both line up side by side.
    if (isCubeIn3D)
        sprite->drawAsCubeIn3DWorld(spriteTopFor3DCube, spriteBottomFor3DCube, 100);
    else if (isCylinderIn3D)
        sprite->drawAsCylinderIn3DWorld(10);
    else
        sprite->drawAsFaceIn3DWorld();
    if (additionalSprite != NULL)
    {
        // The tuft and the snow edge stand on the block's front plane, where its picture is in 2D.
        additionalSprite->setPosition(sprite->getPosition());
        additionalSprite->setRotationAngle(sprite->getRotationAngle());
        additionalSprite->drawAsFaceIn3DWorld();
    }
    deviceManager->set2DMode();
}

// Relies on the element's own subtype number, which the maker sets only after construction; the
// constructor therefore works from its parameter and must not call this.
bool SceneElement::isCollidable() const
{
    return getDecorKind(getIdSubType()).isSolid;
}

// Like isCollidable, valid only once the maker has set the subtype number.
bool SceneElement::isCatchable() const
{
    return getDecorKind(getIdSubType()).isCatchable;
}

// Needs no block to exist, so a picture can be had from the subtype alone.
const char* SceneElement::getImageFileNameForEditor(unsigned int parIdSubType)
{
    ASSERT(parIdSubType < NB_SUBTYPES, NULL);
    return decorKinds[parIdSubType].picture;
}
