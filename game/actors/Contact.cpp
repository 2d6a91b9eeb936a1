/*
 * Decides whether two boxes overlap, trying corner containment, both ways, only when no edges
 * cross.
 */
#include "actors/Contact.hpp"

#include "Boxes.hpp"

bool Contact::isTouching(const AdvancedBox& parFirst, const AdvancedBox& parSecond)
{
    return parFirst.isThereIntersectionFast(parSecond) || isThereIntersection2(parFirst, parSecond) ||
           isThereIntersection2(parSecond, parFirst);
}
