/*
 * Builds candidate points behind covers, picks free ones and steps along routes. Nothing is stored
 * here: the caller owns the point lists, the claimed list and the walking direction. The pick
 * functions only read the claims, so a caller has to record its choice with MoveClaim before the
 * next enemy picks.
 */
#include "enemies/targeting/RoutePoints.h"

#include <algorithm>

namespace hl {

Vector3 BehindCover(const CoverNode& node, float back, const Vector3& side) {
    // An unrotated node at the origin with back 2 and side left * 1 gives (-1, 0, -2); the
    // rotation turns that offset with the node.
    return node.position + node.rotation * (Vector3::back() * back + side);
}

SoldierPoints BuildSoldierPoints(const std::vector<std::optional<CoverNode>>& covers, int blindCount, float back,
                                 float side) {
    SoldierPoints out;
    const int n = static_cast<int>(covers.size());
    for (int i = 0; i < n; ++i) {
        // Taken before cover n-2 adds its points, so it is the last point of the covers ahead of
        // it: 4 covers of 3 points give index 5. It comes before the check for a missing cover, so
        // a gap at n-2 doesn't lose it. With fewer than three covers it stays unset.
        if (i > 0 && i == n - 2 && !out.all.empty()) out.lastTarget = out.all.back();
        if (!covers[i]) continue;
        const CoverNode& node = *covers[i];
        for (int j = 0; j < blindCount; ++j) {
            Vector3 offset;
            if (j == Blindage::kLeft) offset = Vector3::left() * side;
            if (j == Blindage::kRight) offset = Vector3::right() * side;
            const Vector3 p = BehindCover(node, back, offset);
            out.all.push_back(p);
            if (!out.records.Contains(p)) out.records.Set(p, Blindage{node.name, node.layer, j});
            // Stays empty when the first cover is missing; PickFirstPoint then falls back to the
            // first point of all.
            if (i == 0) out.firstCover.push_back(p);
        }
    }
    return out;
}

int IndexOf(const PointList& points, const Vector3& p) {
    const auto it = std::find(points.begin(), points.end(), p);
    return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

void MoveClaim(PointList& claimed, const std::optional<Vector3>& released, const Vector3& taken) {
    if (released) {
        const auto it = std::find(claimed.begin(), claimed.end(), *released);
        // Only one occurrence goes, because the fallbacks of the pick functions can give the same
        // point to several enemies and the others still hold it.
        if (it != claimed.end()) claimed.erase(it);
    }
    claimed.push_back(taken);
}

namespace {
PointList Unclaimed(PointList::const_iterator from, PointList::const_iterator to, const PointList& claimed) {
    PointList out;
    for (auto it = from; it != to; ++it)
        if (IndexOf(claimed, *it) < 0) out.push_back(*it);
    return out;
}

// The list must not be empty. The result refers into the list, so it has to be copied while the
// list lives.
const Vector3& AnyOf(const PointList& points, Random& random) {
    return points[static_cast<std::size_t>(random.Range(0, static_cast<int>(points.size())))];
}
}  // namespace

std::optional<Vector3> PickFirstPoint(const SoldierPoints& points, const PointList& claimed, Random& random) {
    if (points.all.empty()) return std::nullopt;
    const PointList free = Unclaimed(points.firstCover.begin(), points.firstCover.end(), claimed);
    return free.empty() ? points.all.front() : AnyOf(free, random);
}

std::optional<Vector3> PickNextPoint(const PointList& all, const Vector3& current, const PointList& claimed,
                                     Random& random) {
    if (all.empty()) return std::nullopt;
    const int count = static_cast<int>(all.size());
    // With 12 points and the current one at 4, the start is min(7, 7) = 7; from 10 it is still 7,
    // so near the end the choice can go backwards. An unknown current point counts as -1 and
    // starts at 2. Short lists start at 0.
    const int start = std::max(0, std::min(IndexOf(all, current) + 3, count - 5));
    const PointList free = Unclaimed(all.begin() + start, all.end(), claimed);
    return free.empty() ? AnyOf(all, random) : AnyOf(free, random);
}

int NextOrderedIndex(int index, int count) {
    if (index < 0) return 0;
    return index < count - 1 ? index + 1 : index;
}

int NextFlyIndex(int index, int count) { return index < 0 || index >= count - 1 ? 0 : index + 1; }

PointList FilterPoints(const PointList& all, PointContainerType type) {
    const bool dropFirst = type == PointContainerType::T_ExceptFirst || type == PointContainerType::T_ExceptFL;
    const bool dropLast = type == PointContainerType::T_ExceptLast || type == PointContainerType::T_ExceptFL;
    auto from = all.begin();
    auto to = all.end();
    if (dropFirst && from != to) ++from;
    // Checked again after the first drop: a single point with T_ExceptFL is already gone by now.
    if (dropLast && from != to) --to;
    return PointList(from, to);
}

// With a count of 0 the result is still 0, so the caller must check for an empty route before
// using it as an index.
int NextIndexByType(PointType type, int index, int count, int& dir, Random& random) {
    int r = index;
    switch (type) {
        case PointType::T_OrderUp:
            r = std::min(index + 1, count - 1);
            break;
        case PointType::T_OrderDown:
            r = std::max(index - 1, 0);
            break;
        case PointType::T_OrderLoopUp:
            r = index + 1 > count - 1 ? 0 : index + 1;
            break;
        case PointType::T_OrderLoopDown:
            // An index of -1 also leads to the last point, so a downward loop begins there.
            r = index - 1 < 0 ? count - 1 : index - 1;
            break;
        case PointType::T_OrderUpAndDowm:
            // At an end the walk turns and takes the neighbour, so it runs 0..c-1..0 and never jumps
            // from one end to the other. A direction of 0 counts as down and turns to up.
            if (dir >= 1) {
                if (index + 1 < count) {
                    r = index + 1;
                } else {
                    // With 3 points, going up from index 2 sets the direction to -1 and gives 1. A
                    // single point stays at 0 while the direction flips on each call.
                    dir = -1;
                    r = std::max(index - 1, 0);
                }
            } else {
                if (index - 1 >= 0) {
                    r = index - 1;
                } else {
                    dir = 1;
                    r = std::min(index + 1, count - 1);
                }
            }
            break;
        case PointType::T_Random:
            // With one point the loop below could never draw a different index and would not end.
            if (count < 2) {
                r = 0;
            } else {
                do {
                    r = random.Range(0, count);
                } while (r == index);
            }
            break;
        case PointType::T_First:
            r = 0;
            break;
        case PointType::T_Last:
            r = count - 1;
            break;
    }
    return std::max(r, 0);
}

PointList BuildApproachPoints(const std::vector<CoverNode>& covers, int count, float back, float width,
                              Random& random) {
    PointList out;
    for (const CoverNode& cover : covers) {
        for (int n = 0; n < count; ++n) {
            // For a count of 3 and a width of 4, k is 0, 1 or 2 and the sideways offset 0, 1 or 2.
            // Each point draws afresh, so points of one cover can coincide.
            const int k = random.Range(0, count);
            const bool right = random.Range(0, 2) == 1;
            // One point per cover has no spread to share out.
            const float share = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 0.0f;
            const Vector3 axis = right ? Vector3::right() : Vector3::left();
            out.push_back(BehindCover(cover, back, axis * (width * 0.5f * share)));
        }
    }
    return out;
}

}  // namespace hl
