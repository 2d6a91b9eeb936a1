// A decor block (element type 1): grass, bricks, walls, columns, snow, houses, castles, the final door; 28 fixed
// pictures. Decor never acts and lives in the scenery's spatial table; the scenery owns it.
#ifndef GAME_ACTORS_SCENE_ELEMENT_HPP
#define GAME_ACTORS_SCENE_ELEMENT_HPP

#include "world/Element.hpp"

class SceneElement : public Element
{
public:
    // Only the element registry makes blocks; a subtype of NB_SUBTYPES or more stops the program.
    explicit SceneElement(unsigned int parIdSubType);
    ~SceneElement() override;

    void draw() override;
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override;
    bool isCatchable() const override;
    bool isOptimizedForNearlyStaticObjects() const override { return true; }

    bool getIsCubeIn3D() const { return isCubeIn3D; }
    bool getIsCylinderIn3D() const { return isCylinderIn3D; }
    bool hasCubePictures() const { return spriteTopFor3DCube != NULL && spriteBottomFor3DCube != NULL; }
    // The grass tuft or snow edge drawn with the block, null for the other kinds; placed on the block at each draw.
    Sprite* getAdditionalSprite() const { return additionalSprite; }

    static const unsigned int NB_SUBTYPES = 28;
    static unsigned int getNbSubTypes() { return NB_SUBTYPES; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

private:
    void draw3D();
    void drawAdditionalSprite();

    Sprite* additionalSprite;      // grass tuft above (0, 13) or snow edge below (10); may be null
    Sprite* spriteTopFor3DCube;    // only when the world was in 3D mode when the block was made
    Sprite* spriteBottomFor3DCube; // idem
    bool isCubeIn3D;
    bool isCylinderIn3D;
};

// The block's own pictures (always one), and the cube's top and bottom faces for the 3D look.
std::vector<const char*> getSceneElementImage(unsigned int parIdSubType);
const char* getSceneElementImageTopFor3DCube(unsigned int parIdSubType);
const char* getSceneElementImageBottomFor3DCube(unsigned int parIdSubType);

#endif
