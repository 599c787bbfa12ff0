#include "Engine/Core/CurvePath.h"

#include <gtest/gtest.h>
#include <limits>

using Engine::CurvePath;
using Engine::Vec2;
using Engine::VertexPath;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// An approach: level, a descent, level again at the runway.
const std::vector<Vec2> Approach{{0, 100}, {200, 90}, {400, 40}, {600, 5}, {700, 0}};

} // namespace

TEST(CurvePath, PassesEveryPointSmoothlyAndSamplesToTheAngleError) {
    CurvePath curve(Approach);
    VertexPath path = curve.Sample(0.3f);
    ASSERT_GE(path.Vertices().size(), Approach.size());
    for (Vec2 point : Approach) {
        SCOPED_TRACE(point.x);
        EXPECT_NEAR(path.PointAt(path.ClosestTime(point)).x, point.x, 1e-3f);
        EXPECT_NEAR(Vec2::Distance(path.ClosestPoint(point), point), 0, 1e-3f) << "the curve runs through it";
    }
    ExpectNear(path.PointAt(0), Approach.front());
    ExpectNear(path.PointAt(1), Approach.back());

    // No two neighbouring segments turn by much more than twice the allowed error, and the curve has no corner at
    // a point: it passes parallel to the line joining the point's neighbours.
    const auto& v = path.Vertices();
    for (std::size_t i = 2; i < v.size(); ++i) {
        EXPECT_LT(std::fabs(Vec2::SignedAngle(v[i - 1] - v[i - 2], v[i] - v[i - 1])), 1.0f) << "at vertex " << i;
    }
    Vec2 along = path.DirectionAt(path.ClosestTime(Approach[2]) + 1e-4f);
    EXPECT_NEAR(Vec2::SignedAngle(along, Approach[3] - Approach[1]), 0, 1.0f);

    // A coarser error gives fewer vertices along the same curve.
    EXPECT_LT(curve.Sample(5).Vertices().size(), v.size());
    // Times grow with the distance along the path.
    for (std::size_t i = 1; i < path.Times().size(); ++i) {
        EXPECT_GE(path.Times()[i], path.Times()[i - 1]);
    }
}

TEST(CurvePath, PointAtTimeIsClampedAndClosestTimeFindsPointsOnAndOffThePath) {
    VertexPath path = CurvePath(Approach).Sample();
    ExpectNear(path.PointAt(-3), Approach.front());
    ExpectNear(path.PointAt(7), Approach.back());
    ExpectNear(path.PointAt(std::numeric_limits<float>::quiet_NaN()), Approach.front());

    struct Case {
        const char* name;
        Vec2 point;
        float time; // negative: check against the point at that time instead
    };
    const float middle = path.ClosestTime(Approach[2]);
    const Vec2 onCurve = path.PointAt(0.37f);
    const Case cases[] = {
        {"on the path", onCurve, 0.37f},
        {"above the path", onCurve + Vec2{0, 30}, -1},
        {"before the start", {-500, 120}, 0},
        {"beyond the end", {900, -20}, 1},
        {"a point of the curve", Approach[2], middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float t = path.ClosestTime(c.point);
        if (c.time >= 0) {
            EXPECT_NEAR(t, c.time, 1e-3f);
        } else {
            // Off the path the nearest path point is nearer than the path's neighbouring points.
            Vec2 nearest = path.PointAt(t);
            for (float dt : {-0.02f, 0.02f}) {
                EXPECT_LT(Vec2::Distance(nearest, c.point), Vec2::Distance(path.PointAt(t + dt), c.point));
            }
        }
    }
}

TEST(CurvePath, TwoPointsMakeAStraightLineAndDegeneratePathsStayPut) {
    VertexPath line = CurvePath({{0, 0}, {10, 0}}).Sample();
    ASSERT_EQ(line.Vertices().size(), 2u);
    EXPECT_FLOAT_EQ(line.Length(), 10);
    ExpectNear(line.PointAt(0.25f), {2.5f, 0});
    EXPECT_NEAR(line.ClosestTime({7, 5}), 0.7f, 1e-5f);
    ExpectNear(line.DirectionAt(0.5f), {1, 0});

    VertexPath one = CurvePath({{3, 4}, {3, 4}, {std::numeric_limits<float>::infinity(), 0}}).Sample();
    EXPECT_EQ(one.Length(), 0);
    ExpectNear(one.PointAt(0.5f), {3, 4});
    EXPECT_EQ(one.ClosestTime({100, 100}), 0);
    ExpectNear(VertexPath().PointAt(1), {0, 0});
    EXPECT_EQ(VertexPath().ClosestTime({1, 1}), 0);
}

TEST(CurvePath, MinimumVertexDistanceThinsTheVertices) {
    VertexPath dense = CurvePath(Approach).Sample(0.1f, 0);
    VertexPath thinned = CurvePath(Approach).Sample(0.1f, 25);
    ASSERT_LT(thinned.Vertices().size(), dense.Vertices().size());
    const auto& v = thinned.Vertices();
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        EXPECT_GE(Vec2::Distance(v[i - 1], v[i]), 25 - 1e-3f);
    }
    ExpectNear(v.back(), Approach.back());
}
