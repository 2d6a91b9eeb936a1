// A turning circle that marks a ground enemy's weapon: it wears down while the heroine's active hair touches it and
// says when it is used up. Never in a scenery; the weapon that shows it owns it.
#ifndef GAME_ACTORS_ACTIVE_CIRCLE_HPP
#define GAME_ACTORS_ACTIVE_CIRCLE_HPP

#include "world/Element.hpp"

class AdvancedBox;

class ActiveCircle : public ElementUnidentified
{
public:
    explicit ActiveCircle(int parLife); // microseconds of contact it takes
    ~ActiveCircle() override;

    // Once per frame, with whether the hair is active and the hair's box. True in the frame that uses the circle up
    // (the weapon is then destroyed); the circle is drawn only in frames where it is worn down and survives.
    bool manage(bool isHit, const AdvancedBox& boundingBoxToTestCollisionWith);
    // Keeps turning even while hidden; shown at parPosition when it was worn down in this frame.
    void draw(const Int2& parPosition);
    using ElementUnidentified::draw; // the plain drawing stays reachable beside the placed one

    bool getIsActive() const { return isActive; }
    int getLife() const { return life; }

private:
    bool isActive; // worn down in this frame, so drawn
    int life;      // microseconds of contact left; only decreases
};

#endif
