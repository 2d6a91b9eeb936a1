/*
 * Relaxes a chain of points between two ends and draws it as touching quadrilaterals.
 * PlayerHair::calculate runs one or more passes a frame; each puts both ends back in place, then
 * lets the links pull their neighbours together, from head to tip. The links also write the box
 * corners that draw shows. They share the particles by pointer with the strand, which alone
 * deletes them.
 */
#include "actors/PlayerHair.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"

#include <cmath>

namespace
{
    const float contractionPerPass = 0.1f;
    const long long microsecondsPerPass = 10000;
    // The frame loop never reports more; a larger period (a replay's, a test's) must not make the loop endless.
    const long long longestFramePeriod = 200000; // microseconds
    const float borderBlur = 1.5f;               // pixels
    const float halfPi = 1.57079632679f;
}

PlayerHairParticle::PlayerHairParticle(unsigned int parWidthHair) : position(200, 200), widthHair(parWidthHair)
{
    boundingBox.calculate(position, Int2(10, 10), Int2(0, 0), 0.f, 0, 0);
}

void PlayerHairParticle::setPosition(const Int2& parPosition)
{
    position = parPosition;
    boundingBox[0] = parPosition;
}

void PlayerHairParticle::calculateBasicBoundingBox()
{
    const int side = static_cast<int>(widthHair);
    boundingBox.calculate(position, Int2(side, side), Int2(side / 2, side / 2), 0.f, 0, 0);
}

void PlayerHairParticle::calculateBasicBoundingBox2()
{
    boundingBox[3] = boundingBox[0];
    boundingBox[2] = boundingBox[1];
}

PlayerHairParticleForce::PlayerHairParticleForce(PlayerHairParticle* parLeft, PlayerHairParticle* parRight)
    : left(parLeft), right(parRight)
{
}

void PlayerHairParticleForce::manage()
{
    // Taken once, before either end moves, so both shift equally: a gap of 50 pixels moves each
    // end by 5 and leaves 40.
    const Int2 difference = right->getPosition() - left->getPosition();
    left->setPosition(left->getPosition() + difference * contractionPerPass);
    right->setPosition(right->getPosition() - difference * contractionPerPass);

    const Int2 middle((left->getPosition().x() + right->getPosition().x()) / 2,
                      (left->getPosition().y() + right->getPosition().y()) / 2);
    // The shared edge lies across the link, at its middle.
    const float across =
        std::atan2(static_cast<float>(difference.y()), static_cast<float>(difference.x())) + halfPi;
    // For a difference of (20, 0) the angle is a quarter turn and the offset is (0, width): with
    // width 10 the edge runs from 10 pixels above the middle to 10 below. Coinciding ends give the
    // same upright edge, since atan2(0, 0) is 0.
    const float cosAcross = std::cos(across);
    const float sinAcross = std::sin(across);
    const float leftWidth = static_cast<float>(left->getWidthHair());
    const float rightWidth = static_cast<float>(right->getWidthHair());
    const Int2 leftEdge(static_cast<int>(cosAcross * leftWidth), static_cast<int>(sinAcross * leftWidth));
    const Int2 rightEdge(static_cast<int>(cosAcross * rightWidth), static_cast<int>(sinAcross * rightWidth));

    left->getBoundingBox()[0] = middle - leftEdge;
    left->getBoundingBox()[1] = middle + leftEdge;
    right->getBoundingBox()[3] = middle - rightEdge;
    right->getBoundingBox()[2] = middle + rightEdge;
}

PlayerHair::PlayerHair(const Int2& initialPosition)
{
    for (int i = 0; i < NB_PARTICLES; i++)
    {
        hairParticles[i] = new PlayerHairParticle(static_cast<unsigned int>(NB_PARTICLES - i));
        hairParticles[i]->setPosition(initialPosition);
    }
    for (int i = 0; i < NB_FORCES; i++)
        hairParticleForces[i] = new PlayerHairParticleForce(hairParticles[i], hairParticles[i + 1]);
}

PlayerHair::~PlayerHair()
{
    for (int i = 0; i < NB_FORCES; i++)
        delete hairParticleForces[i];
    for (int i = 0; i < NB_PARTICLES; i++)
        delete hairParticles[i];
}

int PlayerHair::getNbPassesForFramePeriod(long long parFramePeriodMicroseconds)
{
    long long period = parFramePeriodMicroseconds;
    if (period < 0)
        period = 0;
    if (period > longestFramePeriod)
        period = longestFramePeriod;
    // A frame of 16667 microseconds gives 1 + 1 = 2 passes and the cap gives 21; a zero or
    // negative period still gives one.
    return static_cast<int>(period / microsecondsPerPass) + 1;
}

void PlayerHair::calculate(const Int2& positionFirstParticle, const Int2& positionLastParticle)
{
    PlayerHairParticle& head = *hairParticles[0];
    PlayerHairParticle& tip = *hairParticles[NB_PARTICLES - 1];
    const int nbPasses = getNbPassesForFramePeriod(deviceManager->getLastFramePeriod());
    for (int pass = 0; pass < nbPasses; pass++)
    {
        // The end links move the ends too, so each pass pins them again. No link writes the tip's
        // corners 0 and 1, which come from this square.
        tip.setPosition(positionLastParticle);
        tip.calculateBasicBoundingBox();
        head.setPosition(positionFirstParticle);
        // No link writes the head's corners 3 and 2 either: they are folded onto corner 0, just
        // set, and corner 1, left from before.
        head.calculateBasicBoundingBox2();
        // In order: each link sees the positions already moved by the links before it in this pass.
        for (int i = 0; i < NB_FORCES; i++)
            hairParticleForces[i]->manage();
    }
}

void PlayerHair::draw()
{
    for (int i = 0; i < NB_PARTICLES; i++)
        deviceManager->drawBoundingBoxWithBlurredBorder(hairParticles[i]->getBoundingBox(), borderBlur, colorBlack);
}
