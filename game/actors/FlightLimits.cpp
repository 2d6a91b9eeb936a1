#include "actors/FlightLimits.hpp"

#include "actors/Player.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"

#include <algorithm>

FlightLimits::FlightLimits(Scenery& parScenery)
{
    const Int2 origin = parScenery.getOriginPosition();
    min = max = origin;
    const SceneryTable& table = parScenery.getSceneryTable();
    if (table.hasGrid())
    {
        // The table keeps its rectangle in the coordinates of the origin's place when the scenery was made.
        const Int2 shift = origin - Int2(Scenery::originX, Scenery::originY);
        min = table.getMinPos() + shift;
        max = table.getMaxPos() + shift;
    }
    // She can swim beyond the decor's ends: whatever is near her is still in play.
    const Player* heroine = parScenery.getPlayer();
    if (heroine != NULL)
    {
        const Int2 position = heroine->getPosition();
        min = Int2(std::min(min.x(), position.x()), std::min(min.y(), position.y()));
        max = Int2(std::max(max.x(), position.x()), std::max(max.y(), position.y()));
    }
    min -= Int2(MARGIN, MARGIN);
    max += Int2(MARGIN, MARGIN);
}

bool FlightLimits::isGoneForGood(const Float2& parPosition, const Float2& parDirection) const
{
    const float x = parPosition.x(), y = parPosition.y();
    return (x < min.x() && parDirection.x() <= 0.f) || (x > max.x() && parDirection.x() >= 0.f) ||
           (y < min.y() && parDirection.y() <= 0.f) || (y > max.y() && parDirection.y() >= 0.f);
}
