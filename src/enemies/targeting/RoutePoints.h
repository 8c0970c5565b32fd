#pragma once
// Where enemies stand and walk: the candidate points built behind cover nodes, the shared list of
// points already claimed, and the orders a route is walked in. Pure functions over points; the
// behaviour-tree tasks feed them the scene's nodes and the tree variables.
#include <optional>
#include <string>
#include <vector>

#include "enemies/targeting/Blindage.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/bt/Variables.h"

namespace hl {

// A cover node as the builders see it: its pose and physics layer.
struct CoverNode {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    int layer = 0;
};

// The point `back` behind the node, moved sideways by `side` (both in the node's own axes).
Vector3 BehindCover(const CoverNode& node, float back, const Vector3& side = {});

// A soldier's candidates, three per cover by default: centre, left and right, behind the cover.
struct SoldierPoints {
    PointList all;         // in build order
    BlindageMap records;   // the cover record of each point
    PointList firstCover;  // the points of the first cover
    std::optional<Vector3> lastTarget;
};
// covers[i] is the node of the enemy's i-th attack point, or nullopt when the scene lacks it (its
// points are left out). Counts above 3 repeat the centre point, which keeps its first record.
SoldierPoints BuildSoldierPoints(const std::vector<std::optional<CoverNode>>& covers, int blindCount, float back,
                                 float side);

// -1 when absent.
int IndexOf(const PointList& points, const Vector3& p);
// `claimed` loses one occurrence of `released` (when given) and gains `taken`.
void MoveClaim(PointList& claimed, const std::optional<Vector3>& released, const Vector3& taken);

// A random first-cover point no one has claimed; the first point of all when every one is taken.
// Nullopt for an empty list.
std::optional<Vector3> PickFirstPoint(const SoldierPoints& points, const PointList& claimed, Random& random);
// The next point further down the line: a random unclaimed point from three past the current one
// (never starting later than the fifth from the end), else any point. Nullopt for an empty list.
std::optional<Vector3> PickNextPoint(const PointList& all, const Vector3& current, const PointList& claimed,
                                     Random& random);

// An ordered route that stops at its last point; 0 from outside the route.
int NextOrderedIndex(int index, int count);
// A looping fly-in route.
int NextFlyIndex(int index, int count);

enum class PointContainerType : int { T_All = 0, T_ExceptFirst = 1, T_ExceptLast = 2, T_ExceptFL = 3 };
enum class PointType : int {
    T_OrderUp = 0,
    T_OrderDown = 1,
    T_OrderLoopUp = 2,
    T_OrderLoopDown = 3,
    T_OrderUpAndDowm = 4,
    T_Random = 5,
    T_First = 6,
    T_Last = 7,
};
PointList FilterPoints(const PointList& all, PointContainerType type);
// The next index over `count` points from `index` (-1 when outside). `dir` is the walking
// direction of T_OrderUpAndDowm (1 up, anything below 1 down), turned at either end so the walk
// goes back and forth; an unknown type stays at `index`. Never negative.
int NextIndexByType(PointType type, int index, int count, int& dir, Random& random);

// Approach points around the player's covers, `count` per cover in cover order, spread sideways
// at random within half of `width`, `back` behind each cover.
PointList BuildApproachPoints(const std::vector<CoverNode>& covers, int count, float back, float width, Random& random);

}  // namespace hl
