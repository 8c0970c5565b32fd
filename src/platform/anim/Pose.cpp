/*
 * Turns a model's clips and an animator's state into the matrices that place its nodes and skin
 * its vertices. AnimatorPose starts from the rest pose, samples the clips named by each layer's
 * states and blends them upward layer by layer. NodeMatrices then chains the local poses through
 * the parents, and JointMatrices combines that result with the inverse bind matrices. A pose holds
 * one entry per node in the model's node order, so the same index serves both throughout.
 */
#include "platform/anim/Pose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"

namespace hl {

Pose RestPose(const Model& model) {
    Pose pose;
    pose.reserve(model.nodes().size());
    for (const ModelNode& n : model.nodes()) pose.push_back({n.translation, n.rotation, n.scale});
    return pose;
}

float ClipSeconds(const ModelClip& clip, float normalizedTime, bool loop) {
    // Written as a negated test so that a NaN duration also ends here.
    if (!(clip.duration > 0) || !std::isfinite(normalizedTime)) return 0;
    float t = std::max(0.0f, normalizedTime);
    // Looping keeps the fraction: 2.25 on a 2 second clip gives 0.25, so 0.5 s. At exactly 1 a
    // loop is back at the start, while a one-shot holds its end.
    t = loop ? t - std::floor(t) : std::min(t, 1.0f);
    return t * clip.duration;
}

namespace {

Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter way round.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
}

}  // namespace

NodePose BlendPose(const NodePose& a, const NodePose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Vector3::Lerp(a.translation, b.translation, t), Nlerp(a.rotation, b.rotation, t),
            Vector3::Lerp(a.scale, b.scale, t)};
}

// Writes just the parts of the pose that the clip has channels for and leaves the rest as passed
// in. `moved`, when given, needs an entry for each pose node.
void SampleClip(const ModelClip& clip, float seconds, Pose& pose, std::vector<char>* moved) {
    for (const ModelChannel& ch : clip.channels) {
        if (ch.node < 0 || static_cast<std::size_t>(ch.node) >= pose.size() || ch.times.empty()) continue;
        const int comps = ch.path == ChannelPath::Rotation ? 4 : 3;
        // The last key at or before the time, and how far toward the next one.
        const auto upper = std::upper_bound(ch.times.begin(), ch.times.end(), seconds);
        // With keys at 0, 0.5 and 1 and a time of 0.75, k0 is 1, k1 is 2 and f becomes 0.5. Before
        // the first key or from the last one on, both indices meet and that key is held.
        std::size_t k1 = static_cast<std::size_t>(upper - ch.times.begin());
        std::size_t k0 = k1 == 0 ? 0 : k1 - 1;
        if (k1 >= ch.times.size()) k1 = ch.times.size() - 1;
        float f = 0;
        if (k1 != k0 && !ch.step) {
            const float span = ch.times[k1] - ch.times[k0];
            f = span > 0 ? std::clamp((seconds - ch.times[k0]) / span, 0.0f, 1.0f) : 0.0f;
        }
        // Relies on `values` holding `comps` floats for each key; that is not checked here.
        const float* a = &ch.values[k0 * static_cast<std::size_t>(comps)];
        const float* b = &ch.values[k1 * static_cast<std::size_t>(comps)];
        NodePose& n = pose[static_cast<std::size_t>(ch.node)];
        switch (ch.path) {
            case ChannelPath::Translation: n.translation = Vector3::Lerp({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, f); break;
            case ChannelPath::Scale: n.scale = Vector3::Lerp({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, f); break;
            case ChannelPath::Rotation: n.rotation = Nlerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, f); break;
        }
        if (moved) (*moved)[static_cast<std::size_t>(ch.node)] = 1;
    }
}

Pose AnimatorPose(const Model& model, const Animator& animator) {
    Pose pose = RestPose(model);
    const std::size_t n = pose.size();
    Pose from, to;
    std::vector<char> movedFrom(n), movedTo(n);
    for (int layer = 0; layer < animator.layerCount(); ++layer) {
        // The base layer counts in full, whatever weight the animator holds for it.
        const float weight = layer == 0 ? 1.0f : animator.GetLayerWeight(layer);
        if (!(weight > 0)) continue;
        const AnimatorStateInfo current = animator.GetCurrentState(layer);
        const AnimatorStateInfo next = animator.GetNextState(layer);
        const ModelClip* a = current.valid() ? model.FindClip(current.name) : nullptr;
        const ModelClip* b = next.valid() ? model.FindClip(next.name) : nullptr;
        if (!a && !b) continue;
        // Each side starts from what the layers below made, so a side with no clip fades to that.
        from = pose;
        to = pose;
        std::fill(movedFrom.begin(), movedFrom.end(), 0);
        std::fill(movedTo.begin(), movedTo.end(), 0);
        if (a) SampleClip(*a, ClipSeconds(*a, current.normalizedTime, current.loop), from, &movedFrom);
        // If the next state has no clip, `to` is still the pose from below, so the fade runs
        // toward that.
        const float fade = next.valid() ? animator.GetTransitionProgress(layer) : 0.0f;
        if (b) SampleClip(*b, ClipSeconds(*b, next.normalizedTime, next.loop), to, &movedTo);
        for (std::size_t i = 0; i < n; ++i) {
            // Nodes that neither clip touches keep the lower layers' result, which lets a layer
            // drive part of the body.
            if (!movedFrom[i] && !movedTo[i]) continue;
            const NodePose mixed = next.valid() ? BlendPose(from[i], to[i], fade) : from[i];
            // From 0 to 4 at fade 0.5 mixes to 2; over a lower value of 0, weight 0.5 then gives
            // 1.
            pose[i] = weight >= 1 ? mixed : BlendPose(pose[i], mixed, weight);
        }
    }
    return pose;
}

std::vector<Matrix4x4> NodeMatrices(const Model& model, const Pose& pose) {
    std::vector<Matrix4x4> out(model.nodes().size());
    for (std::size_t i = 0; i < out.size() && i < pose.size(); ++i) {
        const NodePose& p = pose[i];
        const Matrix4x4 local = Matrix4x4::TRS(p.translation, p.rotation, p.scale);
        const int parent = model.nodes()[i].parent;
        // One pass is enough because a parent comes before its children in the list, so its matrix
        // is already final.
        out[i] = parent >= 0 ? out[static_cast<std::size_t>(parent)] * local : local;
    }
    return out;
}

std::vector<Matrix4x4> JointMatrices(const Model& model, const std::vector<Matrix4x4>& nodeMatrices) {
    std::vector<Matrix4x4> out;
    out.reserve(model.joints().size());
    for (std::size_t j = 0; j < model.joints().size(); ++j) {
        const int node = model.joints()[j];
        const Matrix4x4& m = static_cast<std::size_t>(node) < nodeMatrices.size()
                                 ? nodeMatrices[static_cast<std::size_t>(node)]
                                 : Matrix4x4::identity();
        // The inverse bind matrix applies first, taking a vertex into the joint's own space, and
        // the node matrix then carries it to the posed place. It is looked up by joint index j,
        // not by node.
        out.push_back(m * model.inverseBind()[j]);
    }
    return out;
}

}  // namespace hl
