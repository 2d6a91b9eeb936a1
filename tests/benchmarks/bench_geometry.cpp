// Cost of the box calculation and of the collision tests, per call, on the shapes the game meets most:
// upright decor boxes and sprites turned by the magic hair.
#include "Boxes.hpp"

#include <benchmark/benchmark.h>

namespace
{
    AdvancedBox makeBox(const Int2& parPos, const Int2& parSize, float parAngle)
    {
        AdvancedBox box;
        box.calculate(parPos, parSize, Int2(parSize.width() / 2, parSize.height() / 2), parAngle, 0, 0);
        return box;
    }

    // Overlapping pairs, so the tests do not stop at the first edge or corner.
    const AdvancedBox uprightA = makeBox(Int2(100, 100), Int2(64, 48), 0);
    const AdvancedBox uprightB = makeBox(Int2(140, 120), Int2(64, 48), 0);
    const AdvancedBox turnedA = makeBox(Int2(100, 100), Int2(64, 48), 30);
    const AdvancedBox turnedB = makeBox(Int2(140, 120), Int2(64, 48), -20);
    // Apart: every edge pair (or every corner) is examined before the answer no.
    const AdvancedBox farAway = makeBox(Int2(1000, 1000), Int2(64, 48), 15);
}

static void calculateUpright(benchmark::State& state)
{
    AdvancedBox box;
    Int2 pos(100, 100);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(pos);
        box.calculate(pos, Int2(64, 48), Int2(32, 24), 0, 0, 0);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(calculateUpright);

static void calculateTurned(benchmark::State& state)
{
    AdvancedBox box;
    float angle = 37.5f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(angle);
        box.calculate(Int2(100, 100), Int2(64, 48), Int2(32, 24), angle, 3, -2);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(calculateTurned);

static void intersectionFast(benchmark::State& state, const AdvancedBox& parFirst, const AdvancedBox& parSecond)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parFirst.isThereIntersectionFast(parSecond));
}
BENCHMARK_CAPTURE(intersectionFast, uprightOverlapping, uprightA, uprightB);
BENCHMARK_CAPTURE(intersectionFast, turnedOverlapping, turnedA, turnedB);
BENCHMARK_CAPTURE(intersectionFast, apartAllSixteenPairs, turnedA, farAway);

static void intersectionSlowBox(benchmark::State& state, const AdvancedBox& parFirst,
                                const AdvancedBox& parSecond)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parFirst.isThereIntersectionSlow(parSecond));
}
BENCHMARK_CAPTURE(intersectionSlowBox, uprightOverlapping, uprightA, uprightB);
BENCHMARK_CAPTURE(intersectionSlowBox, turnedOverlapping, turnedA, turnedB);
BENCHMARK_CAPTURE(intersectionSlowBox, apartAllEightCorners, turnedA, farAway);

static void intersectionSlowPoint(benchmark::State& state, const AdvancedBox& parBox)
{
    // The box's own centre: inside, so every edge is examined.
    Int2 point(100, 100);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(parBox.isThereIntersectionSlow(point));
    }
}
BENCHMARK_CAPTURE(intersectionSlowPoint, upright, uprightA);
BENCHMARK_CAPTURE(intersectionSlowPoint, turned, turnedA);

static void roughlyIntersection(benchmark::State& state, const AdvancedBox& parFirst,
                                const AdvancedBox& parSecond)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parFirst.isThereRoughlyIntersection(parSecond));
}
BENCHMARK_CAPTURE(roughlyIntersection, uprightOverlapping, uprightA, uprightB);
BENCHMARK_CAPTURE(roughlyIntersection, turnedOverlapping, turnedA, turnedB);
