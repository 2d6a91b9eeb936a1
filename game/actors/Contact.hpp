// The overlap test the foes use between two boxes (weapon and heroine, stone and held object, ...). A static
// helper; owns nothing.
#ifndef GAME_ACTORS_CONTACT_HPP
#define GAME_ACTORS_CONTACT_HPP

class AdvancedBox;

class Contact
{
public:
    // Some edge of one box crosses an edge of the other (touching edges count), or a corner of one lies inside the
    // other: unlike the edge test alone, a small box wholly inside a big one (a stone inside the heroine after a
    // long frame, a flyer under a big held block) touches it.
    static bool isTouching(const AdvancedBox& parFirst, const AdvancedBox& parSecond);
};

#endif
