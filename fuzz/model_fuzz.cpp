// Any bytes as a figure model (glTF text or binary): a model or one message naming the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    // No folder: only embedded buffers may be read.
    const auto m = Model::Parse(bytes, "models/fuzz.gltf", "", &error);
    if (!m) {
        fuzz::Require(error.starts_with("models/fuzz.gltf"));
        return 0;
    }
    // What a loaded model promises the renderer and the pose: indices inside the vertices,
    // joints inside the skin, parents before children, channels on nodes that exist.
    fuzz::Require(!m->indices().empty() && m->indices().size() % 3 == 0);
    for (std::uint32_t i : m->indices()) fuzz::Require(i < m->vertices().size());
    for (const ModelVertex& v : m->vertices())
        for (int k = 0; k < 4; ++k)
            if (v.weights[k] > 0) fuzz::Require(m->joints().empty() || v.joints[k] < m->joints().size());
    for (std::size_t i = 0; i < m->nodes().size(); ++i) fuzz::Require(m->nodes()[i].parent < static_cast<int>(i));
    fuzz::Require(m->inverseBind().size() == m->joints().size());
    for (const ModelClip& clip : m->clips()) {
        for (const ModelChannel& ch : clip.channels) {
            fuzz::Require(ch.node >= 0 && ch.node < static_cast<int>(m->nodes().size()));
            fuzz::Require(ch.values.size() == ch.times.size() * (ch.path == ChannelPath::Rotation ? 4u : 3u));
        }
        Pose pose = RestPose(*m);
        SampleClip(clip, clip.duration * 0.5f, pose);
        fuzz::Require(JointMatrices(*m, NodeMatrices(*m, pose)).size() == m->joints().size());
    }
    return 0;
}
