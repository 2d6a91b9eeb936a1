// The magic hair strand: ten particles joined by nine contracting links, from an anchor to the cursor, drawn as one
// tapering black ribbon. Purely visual (no gravity, no collisions); owned by the heroine, and by the main menu.
#ifndef GAME_ACTORS_PLAYER_HAIR_HPP
#define GAME_ACTORS_PLAYER_HAIR_HPP

#include "Boxes.hpp"
#include "Core.hpp"

// One point of the strand and the quadrilateral drawn for it. Corners 0 and 1 of the box are its edge toward the next
// particle, corners 3 and 2 its edge toward the previous one, so neighbours share an edge.
class PlayerHairParticle
{
public:
    explicit PlayerHairParticle(unsigned int parWidthHair);
    virtual ~PlayerHairParticle() {}

    // Moves the point and the box's corner 0 with it.
    void setPosition(const Int2& parPosition);
    const Int2& getPosition() const { return position; }
    const AdvancedBox& getBoundingBox() const { return boundingBox; }
    AdvancedBox& getBoundingBox() { return boundingBox; }
    unsigned int getWidthHair() const { return widthHair; }

    // A square of side widthHair centred on the point (half the side truncated).
    void calculateBasicBoundingBox();
    // Folds the far edge onto the near one: corner 3 becomes corner 0, corner 2 becomes corner 1.
    void calculateBasicBoundingBox2();

private:
    Int2 position;
    AdvancedBox boundingBox;
    unsigned int widthHair; // pixels, half the strand's width here
};

// A link that pulls its two particles toward each other and lays their shared edge across itself.
class PlayerHairParticleForce
{
public:
    PlayerHairParticleForce(PlayerHairParticle* parLeft, PlayerHairParticle* parRight);
    virtual ~PlayerHairParticleForce() {}

    // Each end moves by a tenth of their difference, truncated toward zero on each axis: a difference under 10 pixels
    // on an axis no longer moves that axis.
    void manage();

private:
    PlayerHairParticle* left;  // not owned
    PlayerHairParticle* right; // not owned
};

class PlayerHair
{
public:
    static const int NB_PARTICLES = 10;
    static const int NB_FORCES = NB_PARTICLES - 1;

    explicit PlayerHair(const Int2& initialPosition);
    virtual ~PlayerHair();

    // Once per frame: the head end at positionFirstParticle, the tip at positionLastParticle.
    void calculate(const Int2& positionFirstParticle, const Int2& positionLastParticle);
    void draw();

    // Index 0 is the head end, NB_PARTICLES - 1 the tip.
    const PlayerHairParticle& getParticle(int parIndex) const { return *hairParticles[parIndex]; }

    // One relaxation pass per started 10 ms of the frame, plus one, so the strand keeps its pace at any frame rate.
    static int getNbPassesForFramePeriod(long long parFramePeriodMicroseconds);

private:
    PlayerHair(const PlayerHair&) = delete;
    PlayerHair& operator=(const PlayerHair&) = delete;

    PlayerHairParticle* hairParticles[NB_PARTICLES];         // owned
    PlayerHairParticleForce* hairParticleForces[NB_FORCES]; // owned; link i joins particles i and i + 1
};

#endif
