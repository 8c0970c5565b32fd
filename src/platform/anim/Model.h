#pragma once
// A figure or prop read from a glTF 2.0 file (assets/models/<name>.gltf, or .glb): one vertex
// array of every triangle primitive, the node tree with its rest pose, the skin's joints with
// their inverse bind matrices, and the animation clips by name. Converted on load from glTF's
// right-handed space to the game's left-handed one (x mirrored), so an artist's usual export
// faces +z ahead as every object here does.
//
// Loading is bounded: file size, node, joint, vertex, index, clip and key counts are capped, every
// accessor is checked against its buffer, the node tree must be a tree, and external buffers may
// only be files beside the model. A bad file is one error naming it, never a crash.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Vector3.h"

namespace hl {

struct ModelVertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 1, nz = 0;
    float r = 1, g = 1, b = 1, a = 1;
    std::uint8_t joints[4] = {0, 0, 0, 0};
    float weights[4] = {1, 0, 0, 0};
};

struct ModelNode {
    std::string name;
    int parent = -1;  // always before the node in the list
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

enum class ChannelPath { Translation, Rotation, Scale };

struct ModelChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Rotation;
    bool step = false;          // STEP interpolation; else linear
    std::vector<float> times;   // seconds, not decreasing
    std::vector<float> values;  // 3 (translation, scale) or 4 (rotation) per key
};

struct ModelClip {
    std::string name;
    float duration = 0;  // the last key's time
    std::vector<ModelChannel> channels;
};

struct ModelLimits {
    std::size_t maxBytes = std::size_t{16} << 20;
    int maxNodes = 256;
    int maxJoints = 64;  // the skinning shader's joint array
    int maxVertices = 200000;
    int maxIndices = 600000;
    int maxClips = 128;
    int maxKeys = 20000;  // per channel
};

class Model {
public:
    // `source` names the file in messages; `baseDir` is where external buffers may be read
    // from (empty: data URIs only). Null with `error` set on failure.
    static std::shared_ptr<const Model> Parse(std::string_view bytes, std::string_view source,
                                              const std::string& baseDir, std::string* error,
                                              const ModelLimits& limits = {});
    // assets/models/<name>.gltf (or .glb), `name` a bare name.
    static std::shared_ptr<const Model> Load(std::string_view name, std::string* error);
    // Through a process-wide cache; a failure is remembered (and logged once).
    static std::shared_ptr<const Model> Get(std::string_view name, std::string* error = nullptr);
    // True when assets/models holds a file of that name.
    static bool Exists(std::string_view name);
    // The model a prefab's figure is drawn with, the first that `modelsDir` holds of
    // "<prefab>_<enemy type>_elite" (for an enemy of level kEliteLevel or more),
    // "<prefab>_<enemy type>" (a variant by type) and "<prefab>"; empty when none is there.
    static constexpr int kEliteLevel = 4;
    static std::string FigureName(std::string_view prefab, int type, int level, const std::filesystem::path& modelsDir);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::vector<ModelVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    // Node index of each skin joint, and its inverse bind matrix; empty for a static model.
    const std::vector<int>& joints() const { return joints_; }
    const std::vector<Matrix4x4>& inverseBind() const { return inverseBind_; }
    const std::vector<ModelClip>& clips() const { return clips_; }
    bool skinned() const { return !joints_.empty(); }

    int FindNode(std::string_view name) const;
    const ModelClip* FindClip(std::string_view name) const;

private:
    friend class ModelReader;
    std::string name_;
    std::vector<ModelVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<ModelNode> nodes_;
    std::vector<int> joints_;
    std::vector<Matrix4x4> inverseBind_;
    std::vector<ModelClip> clips_;
};

}  // namespace hl
