#pragma once
// A model's pose: each node's local translation, rotation and scale, sampled from its clips and
// blended as an Animator plays them, and the joint matrices a skinning shader takes. Nothing
// here runs headless: the game state never reads a pose, only what draws does.
#include <vector>

#include "platform/Math.h"
#include "platform/Vector3.h"
#include "platform/anim/Model.h"

namespace hl {

class Animator;

struct NodePose {
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

using Pose = std::vector<NodePose>;

// The nodes as the file places them.
Pose RestPose(const Model& model);

// Sets the nodes `clip` moves to their values `seconds` into it (held at the ends); marks them
// in `moved` when given (sized to the node count).
void SampleClip(const ModelClip& clip, float seconds, Pose& pose, std::vector<char>* moved = nullptr);

// Where a state's normalised time falls in a clip: looping states wrap, others stop at the end.
float ClipSeconds(const ModelClip& clip, float normalizedTime, bool loop);

// What the animator plays: per layer its current state's clip (the clip named as the state;
// a state with no clip adds nothing), cross-faded into the next state's over the transition,
// each layer over the ones below it on the nodes its clips move, by the layer's weight.
Pose AnimatorPose(const Model& model, const Animator& animator);

// Each node's model-space matrix (parents come first in a model's node list).
std::vector<Matrix4x4> NodeMatrices(const Model& model, const Pose& pose);
// One matrix per skin joint: node matrix times inverse bind, what moves a bound vertex.
std::vector<Matrix4x4> JointMatrices(const Model& model, const std::vector<Matrix4x4>& nodeMatrices);

// Blends of one node's values; rotations take the shorter arc.
NodePose BlendPose(const NodePose& a, const NodePose& b, float t);

}  // namespace hl
