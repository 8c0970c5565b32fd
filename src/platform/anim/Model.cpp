/*
 * Reads glTF models, as JSON text or binary, into the game's own Model: a node tree, at most one
 * skin, one merged triangle list and the animation clips. Load finds and reads the file, Parse
 * lets tinygltf decode it and has ModelReader convert it, and Get remembers the outcome, good or
 * bad, under the model's name. ModelReader must go in order: the nodes yield the index map that
 * the later steps use, and the skin has to be known before vertices are tied to joints. Every
 * failed check ends as a null result with a message.
 */
#include "platform/anim/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include <tiny_gltf.h>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Resources.h"

namespace hl {

namespace {

// Does not derive from std::exception, so Parse needs a separate catch clause for it.
struct ModelError {
    std::string what;
};

// Marked noreturn so that the code after a failed check counts as unreachable; the checks need
// neither an else branch nor a dummy return.
[[noreturn]] void Fail(std::string what) { throw ModelError{std::move(what)}; }

bool Finite(float v) { return std::isfinite(v); }

// External buffers: only plain files beside the model, within the size cap.
struct FileAccess {
    // Compared as plain text with a slash added, so it must be written without a trailing slash
    // and in the same form as the paths the loader builds from it.
    std::string baseDir;
    std::size_t maxBytes = 0;

    // With baseDir "assets/models", the path "assets/models/a.bin" passes, while
    // "assets/models/sub/a.bin" and "assets/models/../a.bin" fail because a slash remains after
    // the prefix. An empty baseDir refuses everything, so a model parsed without a folder cannot
    // pull in other files.
    bool Allowed(const std::string& path) const {
        if (baseDir.empty()) return false;
        const std::string prefix = baseDir + "/";
        // Using <= also refuses the bare folder, so the rest taken below is never empty.
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
        const std::string rest = path.substr(prefix.size());
        return rest.find('/') == std::string::npos && rest.find('\\') == std::string::npos && rest != ".." &&
               rest != "." && rest.find('\0') == std::string::npos;
    }
};

// The user pointer is the FileAccess that Parse registers with the callbacks. The error_code form
// of is_regular_file reports trouble as false instead of throwing through the loader.
bool FileExists(const std::string& path, void* user) {
    const auto* access = static_cast<const FileAccess*>(user);
    std::error_code ec;
    return access->Allowed(path) && std::filesystem::is_regular_file(path, ec);
}

// Nothing such as ~ or a variable is expanded, so the path that Allowed judges is the very path
// that gets opened.
std::string ExpandPath(const std::string& path, void*) { return path; }

// Repeats the tests of FileExists instead of relying on the loader to have called it. Messages are
// appended with a newline, and Parse trims the trailing ones.
bool ReadFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    const auto* access = static_cast<const FileAccess*>(user);
    std::error_code ec;
    if (!access->Allowed(path) || !std::filesystem::is_regular_file(path, ec)) {
        if (err) *err += "buffer file not allowed: " + PrintableText(path) + "\n";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is compared before the buffer is resized, so an oversized file costs no memory. On
    // failure file_size gives no usable size, hence the test of ec first.
    if (ec || size > access->maxBytes) {
        if (err) *err += "buffer file too large: " + PrintableText(path) + "\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out->resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with an empty buffer.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size))) {
        if (err) *err += "buffer file unreadable: " + PrintableText(path) + "\n";
        return false;
    }
    return true;
}

// The callback set has a slot for writing, but models are only loaded here, so a write reports
// failure.
bool WriteFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Textures are not drawn: images are neither decoded nor kept.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // It has to report success: false would make the loader reject the whole model on account of a
    // picture.
    return true;
}

// glTF is right-handed; the game's world is left-handed. Mirroring x maps one onto the other.
Vector3 MirrorV(float x, float y, float z) { return {-x, y, z}; }
// Mirroring x keeps the x part of a rotation and reverses y and z, so a quarter turn about y, (0,
// 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), the turn the other way. Normalising removes
// rounding left in the file's values.
Quaternion MirrorQ(float x, float y, float z, float w) { return Quaternion{x, -y, -z, w}.Normalized(); }
// Equals S * m * S with S = diag(-1, 1, 1, 1). An entry in row 0 or column 0 changes sign, but the
// one in both is negated twice and stays; of the translation only x flips.
Matrix4x4 MirrorM(const Matrix4x4& m) {
    Matrix4x4 out = m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if ((r == 0) != (c == 0)) out.at(r, c) = -m.at(r, c);
    return out;
}

// Gives 0 for a type that is not read here. A new type passed to read needs a case, or its element
// size comes out as 0.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

// As with the counts, 0 means not handled. read compares the component type with its allowed list
// before asking.
int ComponentBytes(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

}  // namespace

// Good for one Read. It borrows the decoded glTF and the limits, which must both outlive it, and
// model_ points at the object that Read owns; if a step throws, that half-built model is released
// with Read's shared_ptr.
class ModelReader {
public:
    ModelReader(const tinygltf::Model& g, const ModelLimits& limits) : g_(g), limits_(limits) {}

    std::shared_ptr<Model> Read() {
        auto out = std::make_shared<Model>();
        // The reading steps write through this plain pointer, so it must be set before the first
        // of them runs.
        model_ = out.get();
        readNodes();
        readSkin();
        readMeshes();
        readClips();
        return out;
    }

private:
    // Components of one accessor as doubles (normalised integers scaled to 0..1), checked
    // against its view and buffer. `allowed` lists the component types taken.
    std::vector<double> read(int index, int type, std::initializer_list<int> allowed, const std::string& what,
                             std::size_t maxCount) const {
        if (index < 0 || index >= static_cast<int>(g_.accessors.size())) Fail(what + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = g_.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) Fail(what + ": sparse accessors are not supported");
        if (a.type != type) Fail(what + ": accessor has the wrong type");
        if (std::find(allowed.begin(), allowed.end(), a.componentType) == allowed.end())
            Fail(what + ": accessor has the wrong component type");
        // The cap comes before any size arithmetic: with count and stride both bounded, their
        // product below cannot wrap, and reserve cannot be asked for an absurd amount.
        if (a.count > maxCount) Fail(what + ": " + std::to_string(a.count) + " elements, more than " + std::to_string(maxCount));
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(g_.bufferViews.size()))
            Fail(what + ": accessor has no buffer view");
        const tinygltf::BufferView& v = g_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(g_.buffers.size())) Fail(what + ": view has no buffer");
        const std::vector<unsigned char>& data = g_.buffers[static_cast<std::size_t>(v.buffer)].data;
        const int comps = ComponentCount(type);
        const int bytes = ComponentBytes(a.componentType);
        const std::uint64_t elem = static_cast<std::uint64_t>(comps) * static_cast<std::uint64_t>(bytes);
        // A stride of 0 means tightly packed, so three floats per element then step by 12 bytes.
        const std::uint64_t stride = v.byteStride ? v.byteStride : elem;
        // A stride below the element size would make elements overlap, and 252 is the largest that
        // glTF allows.
        if (stride < elem || stride > 252) Fail(what + ": bad byte stride");
        const std::uint64_t viewStart = v.byteOffset, viewLength = v.byteLength;
        // Compares by subtraction because the sum of offset and length could wrap round and look
        // small.
        if (viewStart > data.size() || viewLength > data.size() - viewStart) Fail(what + ": view runs past its buffer");
        const std::uint64_t start = a.byteOffset;
        if (a.count > 0) {
            // The last element needs its own bytes but no padding after it. Three elements of 12
            // bytes, stride 16 and offset 4 need 4 + 16 * 2 + 12 = 48 bytes.
            const std::uint64_t need = start + stride * (a.count - 1) + elem;
            if (need > viewLength) Fail(what + ": accessor runs past its view");
        }
        std::vector<double> out;
        out.reserve(a.count * static_cast<std::size_t>(comps));
        const unsigned char* base = data.data() + viewStart + start;
        for (std::size_t i = 0; i < a.count; ++i) {
            const unsigned char* e = base + i * stride;
            for (int c = 0; c < comps; ++c) {
                const unsigned char* p = e + static_cast<std::ptrdiff_t>(c) * bytes;
                double value = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                        float f;
                        // Copied with memcpy because a value may start at an address that does not
                        // suit a float. The bytes are taken as they lie, and glTF is
                        // little-endian, so the host must be too.
                        std::memcpy(&f, p, 4);
                        if (!Finite(f)) Fail(what + ": a value is not a finite number");
                        value = f;
                        break;
                    }
                    // A normalised byte maps 0 to 0 and 255 to 1, so 51 becomes 0.2. Without the
                    // flag, as for joint numbers, the value stays whole.
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = *p; if (a.normalized) value /= 255.0; break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        std::uint16_t s;
                        std::memcpy(&s, p, 2);
                        value = a.normalized ? s / 65535.0 : s;
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        std::uint32_t u;
                        std::memcpy(&u, p, 4);
                        // A double holds every 32-bit index exactly, whereas a float starts to
                        // skip whole numbers above 16777216. This is why read returns doubles.
                        value = u;
                        break;
                    }
                    default: Fail(what + ": accessor has the wrong component type");
                }
                out.push_back(value);
            }
        }
        return out;
    }

    // Takes a node's matrix apart into the same translation, rotation and scale that readNodes
    // otherwise gets straight from the file.
    static void localFromMatrix(const std::vector<double>& m, ModelNode& n) {
        float f[16];
        for (int i = 0; i < 16; ++i) {
            // Tested after narrowing, because a double can be finite and still lie beyond the
            // range of a float.
            f[i] = static_cast<float>(m[static_cast<std::size_t>(i)]);
            if (!Finite(f[i])) Fail("node \"" + n.name + "\": matrix is not finite");
        }
        // Column-major: translation in the last column, scale the length of each axis.
        Vector3 axis[3];
        for (int c = 0; c < 3; ++c) axis[c] = {f[c * 4], f[c * 4 + 1], f[c * 4 + 2]};
        const Vector3 s{axis[0].Magnitude(), axis[1].Magnitude(), axis[2].Magnitude()};
        // The lengths are divisors on the next line. Writing the test as a negated > makes it fail
        // for NaN as well as for an axis of almost no length.
        if (!(s.x > 1e-8f && s.y > 1e-8f && s.z > 1e-8f)) Fail("node \"" + n.name + "\": matrix is singular");
        // Two axes are enough, since LookRotation derives the third from forward and up.
        const Vector3 fwd = axis[2] / s.z, up = axis[1] / s.y;
        // LookRotation takes the game's handedness: mirror the axes first.
        n.translation = MirrorV(f[12], f[13], f[14]);
        n.rotation = Quaternion::LookRotation(MirrorV(fwd.x, fwd.y, fwd.z), MirrorV(up.x, up.y, up.z));
        // Lengths do not change under mirroring, so the scale is taken over as it is.
        n.scale = s;
    }

    void readNodes() {
        const int count = static_cast<int>(g_.nodes.size());
        if (count > limits_.maxNodes) Fail(std::to_string(count) + " nodes, more than " + std::to_string(limits_.maxNodes));
        // glTF lists only children, so the links are turned round here; -1 marks a root. Each node
        // may be claimed once, which makes the result a set of trees unless there is a loop.
        std::vector<int> parent(static_cast<std::size_t>(count), -1);
        for (int i = 0; i < count; ++i)
            for (int c : g_.nodes[static_cast<std::size_t>(i)].children) {
                if (c < 0 || c >= count || c == i) Fail("node " + std::to_string(i) + ": bad child " + std::to_string(c));
                if (parent[static_cast<std::size_t>(c)] >= 0) Fail("node " + std::to_string(c) + " has two parents");
                parent[static_cast<std::size_t>(c)] = i;
            }
        // Parents before children: breadth first from the roots. A node never reached sits in a loop.
        order_.clear();
        // order_ leads from new position to file index, and remap_ back. If file node 2 is the
        // root, 0 its child and 1 the child of 0, order_ is 2, 0, 1 and remap_ is 1, 2, 0.
        remap_.assign(static_cast<std::size_t>(count), -1);
        for (int i = 0; i < count; ++i)
            if (parent[static_cast<std::size_t>(i)] < 0) order_.push_back(i);
        // The list grows while it is walked, so it is addressed by index: push_back may move the
        // storage. The walk ends because a node has at most one parent and is thus added at most
        // once.
        for (std::size_t k = 0; k < order_.size(); ++k)
            for (int c : g_.nodes[static_cast<std::size_t>(order_[k])].children) order_.push_back(c);
        // In a loop each node has a parent, so none of its members is a root or hangs below one.
        // Nodes 0 and 1 that name each other leave the list empty, and 0 differs from 2.
        if (static_cast<int>(order_.size()) != count) Fail("the node tree has a loop");
        for (int k = 0; k < count; ++k) remap_[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])] = k;

        for (int k = 0; k < count; ++k) {
            const tinygltf::Node& src = g_.nodes[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])];
            ModelNode n;
            // A made-up name uses the file index, not the new position, so it can be matched with
            // the source file.
            n.name = src.name.empty() ? "node" + std::to_string(order_[static_cast<std::size_t>(k)]) : src.name;
            const int p = parent[static_cast<std::size_t>(order_[static_cast<std::size_t>(k)])];
            // Because of the ordering, a parent's index is smaller than its child's, so a single
            // forward pass can compute world transforms.
            n.parent = p < 0 ? -1 : remap_[static_cast<std::size_t>(p)];
            // A complete matrix takes precedence over separate values. In the other branch, a part
            // the file leaves out keeps the initial value of ModelNode.
            if (src.matrix.size() == 16) {
                localFromMatrix(src.matrix, n);
            } else {
                if (src.translation.size() == 3)
                    n.translation = MirrorV(static_cast<float>(src.translation[0]), static_cast<float>(src.translation[1]),
                                            static_cast<float>(src.translation[2]));
                if (src.rotation.size() == 4)
                    n.rotation = MirrorQ(static_cast<float>(src.rotation[0]), static_cast<float>(src.rotation[1]),
                                         static_cast<float>(src.rotation[2]), static_cast<float>(src.rotation[3]));
                if (src.scale.size() == 3)
                    n.scale = {static_cast<float>(src.scale[0]), static_cast<float>(src.scale[1]),
                               static_cast<float>(src.scale[2])};
                // Checked on the final floats, so that overflow in the narrowing and trouble in
                // normalising the rotation are caught along with bad input.
                const float all[] = {n.translation.x, n.translation.y, n.translation.z, n.rotation.x, n.rotation.y,
                                     n.rotation.z, n.rotation.w, n.scale.x, n.scale.y, n.scale.z};
                for (float v : all)
                    if (!Finite(v)) Fail("node \"" + n.name + "\": transform is not finite");
            }
            model_->nodes_.push_back(std::move(n));
        }
    }

    // Translates a node index from the file into an index into the model's nodes_, and needs
    // readNodes to have run. File indices must not be stored unmapped, since the nodes were
    // reordered.
    int node(int gltfIndex, const std::string& what) const {
        if (gltfIndex < 0 || gltfIndex >= static_cast<int>(remap_.size())) Fail(what + ": no node " + std::to_string(gltfIndex));
        return remap_[static_cast<std::size_t>(gltfIndex)];
    }

    // Walks from the node up to its root and multiplies each ancestor in from the left, giving
    // parent * child. It relies on a fresh Matrix4x4 being the identity.
    Matrix4x4 restGlobal(int n) const {
        Matrix4x4 m;
        for (int i = n; i >= 0; i = model_->nodes_[static_cast<std::size_t>(i)].parent) {
            const ModelNode& node = model_->nodes_[static_cast<std::size_t>(i)];
            m = Matrix4x4::TRS(node.translation, node.rotation, node.scale) * m;
        }
        return m;
    }

    void readSkin() {
        // The one skin the meshes use.
        skin_ = -1;
        for (const tinygltf::Node& n : g_.nodes) {
            // Only a node that carries both a mesh and a skin counts, so an unused skin in the
            // file does no harm. Several nodes may share one skin; a second, different skin is an
            // error.
            if (n.mesh < 0 || n.skin < 0) continue;
            if (n.skin >= static_cast<int>(g_.skins.size())) Fail("a mesh node names no skin " + std::to_string(n.skin));
            if (skin_ >= 0 && skin_ != n.skin) Fail("meshes use more than one skin");
            skin_ = n.skin;
        }
        // Without a skin, joints_ and inverseBind_ stay empty and the meshes are treated as rigid.
        if (skin_ < 0) return;
        const tinygltf::Skin& s = g_.skins[static_cast<std::size_t>(skin_)];
        if (s.joints.empty()) Fail("skin has no joints");
        if (static_cast<int>(s.joints.size()) > limits_.maxJoints)
            Fail("skin has " + std::to_string(s.joints.size()) + " joints, more than " + std::to_string(limits_.maxJoints));
        // The order of the skin's list is kept, because JOINTS_0 in the vertices counts positions
        // in that list. Only the node indices stored in it are remapped.
        for (int j : s.joints) model_->joints_.push_back(node(j, "skin joint"));
        if (s.inverseBindMatrices >= 0) {
            const auto m = read(s.inverseBindMatrices, TINYGLTF_TYPE_MAT4, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                                "inverse bind matrices", s.joints.size());
            // read has already refused more matrices than joints, so this catches too few, and
            // inverseBind_ runs parallel to joints_.
            if (m.size() != s.joints.size() * 16) Fail("inverse bind matrices: one per joint needed");
            for (std::size_t j = 0; j < s.joints.size(); ++j) {
                Matrix4x4 ibm;
                // Each joint takes sixteen numbers in file order; those of joint 2 start at m[32].
                for (int i = 0; i < 16; ++i) ibm.m[i] = static_cast<float>(m[j * 16 + static_cast<std::size_t>(i)]);
                // Nodes and vertices are mirrored, so the bind matrices must be as well, or a
                // skinned vertex would be taken into the wrong space.
                model_->inverseBind_.push_back(MirrorM(ibm));
            }
        } else {
            // glTF defines absent bind matrices as identity. Filling them in keeps one entry per
            // joint.
            model_->inverseBind_.assign(s.joints.size(), Matrix4x4::identity());
        }
    }

    // The nearest joint at or above a node, for a rigid mesh in a skinned model.
    int jointAbove(int n) const {
        // The search starts at the node itself, so a mesh on a joint node follows that joint. If
        // no joint is met on the way to the root, the mesh is tied to joint 0.
        for (int i = n; i >= 0; i = model_->nodes_[static_cast<std::size_t>(i)].parent)
            for (std::size_t j = 0; j < model_->joints_.size(); ++j)
                if (model_->joints_[j] == i) return static_cast<int>(j);
        return 0;
    }

    // Goes through nodes and not meshes, so a mesh placed by two rigid nodes is stored twice, once
    // at each place. All primitives end up in one vertex list and one index list.
    void readMeshes() {
        std::size_t totalVertices = 0;
        for (std::size_t gi = 0; gi < g_.nodes.size(); ++gi) {
            const tinygltf::Node& n = g_.nodes[gi];
            if (n.mesh < 0) continue;
            if (n.mesh >= static_cast<int>(g_.meshes.size())) Fail("a node names no mesh " + std::to_string(n.mesh));
            const int self = remap_[gi];
            // glTF ignores the transform of a skinned mesh's own node, as the joints alone place
            // it; that is why such a node gets the identity below.
            const bool skinnedNode = n.skin >= 0 && model_->skinned();
            // A rigid mesh is baked at its rest place; in a skinned model it rides the joint above it.
            const Matrix4x4 place = skinnedNode ? Matrix4x4::identity() : restGlobal(self);
            const int rigidJoint = !skinnedNode && model_->skinned() ? jointAbove(self) : 0;
            for (const tinygltf::Primitive& p : g_.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
                const std::string what = "mesh \"" + g_.meshes[static_cast<std::size_t>(n.mesh)].name + "\"";
                // A mode of -1 means that none was given, and the glTF default is triangles.
                if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) Fail(what + ": only triangles are drawn");
                const auto pos = p.attributes.find("POSITION");
                if (pos == p.attributes.end()) Fail(what + ": no POSITION");
                // Each read is capped by the room that is left, so totalVertices cannot pass
                // maxVertices and this subtraction cannot wrap below zero.
                const std::size_t room = static_cast<std::size_t>(limits_.maxVertices) - totalVertices;
                const auto positions = read(pos->second, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                                            what + " POSITION", room);
                const std::size_t count = positions.size() / 3;
                // Returns an empty list for an absent attribute, which is how the code below tells
                // that there is none. When present, it must have one element per position, because
                // all of them are indexed by the same i.
                auto optional = [&](const char* name, int type, std::initializer_list<int> allowed) {
                    const auto it = p.attributes.find(name);
                    if (it == p.attributes.end()) return std::vector<double>{};
                    auto v = read(it->second, type, allowed, what + " " + name, count);
                    if (v.size() != count * static_cast<std::size_t>(ComponentCount(type)))
                        Fail(what + ": " + name + " count differs from POSITION");
                    return v;
                };
                const auto normals = optional("NORMAL", TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT});
                int colourType = TINYGLTF_TYPE_VEC4;
                // Colours come with three or four parts, so the accessor is looked up early to
                // learn which. A bad index is not reported here: the type stays VEC4 and read
                // raises the error.
                if (auto it = p.attributes.find("COLOR_0"); it != p.attributes.end() && it->second >= 0 &&
                                                            it->second < static_cast<int>(g_.accessors.size()))
                    colourType = g_.accessors[static_cast<std::size_t>(it->second)].type == TINYGLTF_TYPE_VEC3
                                     ? TINYGLTF_TYPE_VEC3
                                     : TINYGLTF_TYPE_VEC4;
                const auto colours = optional("COLOR_0", colourType,
                                              {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
                std::vector<double> joints, weights;
                if (skinnedNode) {
                    joints = optional("JOINTS_0", TINYGLTF_TYPE_VEC4,
                                      {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
                    weights = optional("WEIGHTS_0", TINYGLTF_TYPE_VEC4,
                                       {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
                    // A node that names a skin must supply both lists, since the vertex loop
                    // indexes them without a further test.
                    if (joints.empty() || weights.empty()) Fail(what + ": a skinned mesh needs JOINTS_0 and WEIGHTS_0");
                }
                float base[4] = {1, 1, 1, 1};
                if (p.material >= 0 && p.material < static_cast<int>(g_.materials.size())) {
                    // With no textures drawn, the material's base colour is carried by the
                    // vertices. Factors are held to 0..1, and one that is not finite becomes 1; it
                    // is tested first because clamp would let NaN through.
                    const auto& f = g_.materials[static_cast<std::size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
                    for (std::size_t i = 0; i < 4 && i < f.size(); ++i)
                        base[i] = std::isfinite(f[i]) ? static_cast<float>(std::clamp(f[i], 0.0, 1.0)) : 1.0f;
                }

                // Indices in the file count from the start of their own primitive. With 100
                // vertices already stored, index 2 must become 102.
                const std::uint32_t first = static_cast<std::uint32_t>(model_->vertices_.size());
                for (std::size_t i = 0; i < count; ++i) {
                    ModelVertex v;
                    // The node transforms behind place are already mirrored, so the position has
                    // to be mirrored before it is multiplied.
                    const Vector3 at = place.MultiplyPoint3x4(
                        MirrorV(static_cast<float>(positions[i * 3]), static_cast<float>(positions[i * 3 + 1]),
                                static_cast<float>(positions[i * 3 + 2])));
                    v.px = at.x, v.py = at.y, v.pz = at.z;
                    if (!normals.empty()) {
                        Vector3 nn = place.MultiplyVector(MirrorV(static_cast<float>(normals[i * 3]),
                                                                  static_cast<float>(normals[i * 3 + 1]),
                                                                  static_cast<float>(normals[i * 3 + 2])));
                        const float len = nn.Magnitude();
                        // A normal of almost no length cannot be scaled to 1, so the up direction
                        // stands in for it and the division by zero is avoided.
                        nn = len > 1e-8f ? nn / len : Vector3::up();
                        v.nx = nn.x, v.ny = nn.y, v.nz = nn.z;
                    }
                    // With three parts the loop below fills only red, green and blue, and alpha
                    // keeps the 1 set in c.
                    const int cc = ComponentCount(colourType);
                    v.r = base[0], v.g = base[1], v.b = base[2], v.a = base[3];
                    if (!colours.empty()) {
                        float c[4] = {1, 1, 1, 1};
                        for (int k = 0; k < cc; ++k)
                            c[k] = static_cast<float>(std::clamp(colours[i * static_cast<std::size_t>(cc) + static_cast<std::size_t>(k)], 0.0, 1.0));
                        // Vertex colour and material colour multiply: a factor of 0.5 and a vertex
                        // value of 0.5 give 0.25.
                        v.r *= c[0], v.g *= c[1], v.b *= c[2], v.a *= c[3];
                    }
                    if (skinnedNode) {
                        double sum = 0;
                        for (int k = 0; k < 4; ++k) {
                            const double j = joints[i * 4 + static_cast<std::size_t>(k)];
                            const double w = weights[i * 4 + static_cast<std::size_t>(k)];
                            if (w < 0) Fail(what + ": a negative skin weight");
                            // The joint number matters only where the weight is above zero. An
                            // unused slot may hold any number, and is set to joint 0 below.
                            if (w > 0 && j >= static_cast<double>(model_->joints_.size()))
                                Fail(what + ": a vertex names joint " + std::to_string(static_cast<long long>(j)) + " of " +
                                     std::to_string(model_->joints_.size()));
                            // The number is cut to eight bits, so this holds only while maxJoints
                            // is no more than 256.
                            v.joints[k] = w > 0 ? static_cast<std::uint8_t>(j) : 0;
                            v.weights[k] = static_cast<float>(w);
                            sum += w;
                        }
                        // Scales the weights to a sum of 1: 0.5, 0.3, 0, 0 add up to 0.8 and
                        // become 0.625, 0.375, 0, 0. If the sum is practically zero, the first
                        // slot takes the full weight instead of a division by next to nothing.
                        if (sum > 1e-6) {
                            for (float& w : v.weights) w = static_cast<float>(w / sum);
                        } else {
                            v.weights[0] = 1, v.weights[1] = v.weights[2] = v.weights[3] = 0;
                        }
                    } else {
                        v.joints[0] = static_cast<std::uint8_t>(rigidJoint);
                    }
                    model_->vertices_.push_back(v);
                }
                totalVertices += count;

                // Collected per primitive so that the check for whole triangles applies to this
                // one alone. Two primitives with 4 and 5 indices would pass a check on the total
                // of 9.
                std::vector<std::uint32_t> tri;
                if (p.indices >= 0) {
                    const std::size_t roomIdx = static_cast<std::size_t>(limits_.maxIndices) - model_->indices_.size();
                    const auto idx = read(p.indices, TINYGLTF_TYPE_SCALAR,
                                          {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                           TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                                          what + " indices", roomIdx);
                    for (double d : idx) {
                        // Tested against this primitive's own vertex count, before the offset is
                        // added, so a triangle cannot reach into another primitive.
                        if (d >= static_cast<double>(count)) Fail(what + ": an index past the vertices");
                        tri.push_back(first + static_cast<std::uint32_t>(d));
                    }
                } else {
                    if (model_->indices_.size() + count > static_cast<std::size_t>(limits_.maxIndices))
                        Fail(what + ": too many indices");
                    // Without indices, the vertices themselves form the triangles, three at a time
                    // in file order.
                    for (std::size_t i = 0; i < count; ++i) tri.push_back(first + static_cast<std::uint32_t>(i));
                }
                if (tri.size() % 3 != 0) Fail(what + ": index count is not a multiple of three");
                // Mirroring turned the winding round, as the game's renderer expects (clockwise fronts).
                model_->indices_.insert(model_->indices_.end(), tri.begin(), tri.end());
            }
        }
        // Also turns away a file that holds only nodes or animations, so a model that is returned
        // has something to draw.
        if (model_->indices_.empty()) Fail("no triangles");
    }

    void readClips() {
        if (static_cast<int>(g_.animations.size()) > limits_.maxClips)
            Fail(std::to_string(g_.animations.size()) + " animations, more than " + std::to_string(limits_.maxClips));
        for (std::size_t ai = 0; ai < g_.animations.size(); ++ai) {
            const tinygltf::Animation& a = g_.animations[ai];
            ModelClip clip;
            // The number in a made-up name is the animation's place in the file, so unnamed clips
            // can still be asked for as "clip0", "clip1" and so on.
            clip.name = a.name.empty() ? "clip" + std::to_string(ai) : a.name;
            const std::string what = "animation \"" + PrintableText(clip.name) + "\"";
            for (const tinygltf::AnimationChannel& c : a.channels) {
                ModelChannel ch;
                if (c.target_path == "translation") ch.path = ChannelPath::Translation;
                else if (c.target_path == "rotation") ch.path = ChannelPath::Rotation;
                else if (c.target_path == "scale") ch.path = ChannelPath::Scale;
                else continue;  // morph weights are not drawn
                // The remapped index is stored, as for the joints. A channel without a valid
                // target node makes the whole model fail.
                ch.node = node(c.target_node, what);
                if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size())) Fail(what + ": no sampler " + std::to_string(c.sampler));
                const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
                // An absent interpolation means LINEAR in glTF. Cubic keys are refused because
                // they store three values per key, which the one-value-per-key layout below cannot
                // hold.
                if (s.interpolation == "STEP") ch.step = true;
                else if (!s.interpolation.empty() && s.interpolation != "LINEAR") Fail(what + ": only LINEAR and STEP keys are read");
                const std::size_t maxKeys = static_cast<std::size_t>(limits_.maxKeys);
                const auto times = read(s.input, TINYGLTF_TYPE_SCALAR, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what + " times", maxKeys);
                const int comps = ch.path == ChannelPath::Rotation ? 4 : 3;
                const auto values = read(s.output, comps == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3,
                                         {TINYGLTF_COMPONENT_TYPE_FLOAT}, what + " values", maxKeys);
                // Ten rotation keys need 40 numbers, ten translation or scale keys 30. The test
                // for an empty list also makes times.back() below valid.
                if (times.empty() || values.size() != times.size() * static_cast<std::size_t>(comps))
                    Fail(what + ": a channel needs one value per key");
                for (std::size_t k = 0; k < times.size(); ++k) {
                    // Equal neighbours are allowed, so 0, 0.5, 0.5 passes and can express a jump,
                    // while 0.5, 0.4 fails. Whoever samples the clip can rely on times that never
                    // decrease.
                    if (times[k] < 0 || (k > 0 && times[k] < times[k - 1])) Fail(what + ": key times go backwards");
                    ch.times.push_back(static_cast<float>(times[k]));
                    // Values lie end to end: with three parts per key, key 3 starts at values[9].
                    const double* v = &values[k * static_cast<std::size_t>(comps)];
                    if (ch.path == ChannelPath::Rotation) {
                        const Quaternion q = MirrorQ(static_cast<float>(v[0]), static_cast<float>(v[1]),
                                                     static_cast<float>(v[2]), static_cast<float>(v[3]));
                        ch.values.insert(ch.values.end(), {q.x, q.y, q.z, q.w});
                    } else if (ch.path == ChannelPath::Translation) {
                        const Vector3 t = MirrorV(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
                        // ch.values is one flat list, so a reader must step by 4 for rotation and
                        // by 3 otherwise. Scale is added unmirrored, as in readNodes.
                        ch.values.insert(ch.values.end(), {t.x, t.y, t.z});
                    } else {
                        ch.values.insert(ch.values.end(),
                                         {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
                    }
                }
                // Times are in order, so the last key of a channel is its latest. Channels that
                // end at 0.8 and 1.2 seconds give a clip of 1.2.
                clip.duration = std::max(clip.duration, ch.times.back());
                clip.channels.push_back(std::move(ch));
            }
            // Stored even if all its channels were skipped, so positions in clips_ match the
            // file's animations.
            model_->clips_.push_back(std::move(clip));
        }
    }

    const tinygltf::Model& g_;
    const ModelLimits& limits_;
    Model* model_ = nullptr;
    std::vector<int> order_, remap_;
    // Index of the skin in the file, or -1 while none has been found.
    int skin_ = -1;
};

std::shared_ptr<const Model> Model::Parse(std::string_view bytes, std::string_view source, const std::string& baseDir,
                                          std::string* error, const ModelLimits& limits) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<const Model> {
        if (error) *error = std::string(source) + ": " + what;
        return nullptr;
    };
    if (bytes.size() > limits.maxBytes) return fail("file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    // The binary container starts with the four characters glTF; anything else is treated as JSON
    // text.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    if (!binary) {
        // The JSON parser inside walks nests recursively: bound them first.
        JsonLimits jl;
        jl.maxBytes = limits.maxBytes;
        jl.maxDepth = 32;
        // An empty string from the check means that the text is within bounds.
        if (std::string e = CheckJsonBounds(bytes, source, jl); !e.empty()) {
            if (error) *error = e;
            return nullptr;
        }
    }
    // The loader keeps a pointer to this object for its file callbacks, so it must live until
    // loading is done. The byte limit in it applies to each outside buffer file on its own.
    FileAccess access{baseDir, limits.maxBytes};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    // Replaces the loader's own file functions, so that buffers named in the model go through the
    // tests of FileAccess.
    loader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadFile, &WriteFile, &access});
    tinygltf::Model g;
    std::string err, warn;
    bool ok = false;
    try {
        if (binary)
            ok = loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), baseDir);
        else
            ok = loader.LoadASCIIFromString(&g, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), baseDir);
    } catch (const std::exception& e) {
        return fail(std::string("not glTF: ") + PrintableText(e.what()));
    }
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
        // An empty message is replaced by "unreadable", so a failure always has some text, and the
        // length is held to 200.
        return fail("not glTF: " + PrintableText(err.empty() ? std::string("unreadable") : err, 200));
    }
    try {
        // What the reader takes from g is copied into the Model, so g may go away when this
        // function returns.
        std::shared_ptr<Model> m = ModelReader(g, limits).Read();
        std::string name(source);
        // Strips the folder and then only the last ending: "models/tree.v2.gltf" gives "tree.v2".
        if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
        if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
        m->name_ = name;
        return m;
    } catch (const ModelError& e) {
        return fail(e.what);
    } catch (const std::exception& e) {
        return fail(PrintableText(e.what()));
    }
}

namespace {

// Only a bare name is looked up, so a caller cannot step outside the models folder. The text form
// is tried first and wins if both files exist.
std::optional<std::filesystem::path> ModelPath(std::string_view name) {
    if (!Resources::IsBareName(name)) return std::nullopt;
    for (const char* ext : {".gltf", ".glb"}) {
        std::filesystem::path p = Resources::Root() / "models" / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

}  // namespace

// Says only that a file is there; Load may still fail on what it contains.
bool Model::Exists(std::string_view name) { return ModelPath(name).has_value(); }

// Goes from the most specific name to the plainest. For prefab "Wolf", type 2 and a level of at
// least kEliteLevel, it tries "Wolf_2_elite", "Wolf_2" and "Wolf"; at a lower level it starts at
// "Wolf_2", and with a negative type only "Wolf" remains. An empty result means that no file was
// found.
std::string Model::FigureName(std::string_view prefab, int type, int level, const std::filesystem::path& modelsDir) {
    auto present = [&](const std::string& name) {
        if (!Resources::IsBareName(name)) return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(modelsDir / (name + ".gltf"), ec) ||
               std::filesystem::is_regular_file(modelsDir / (name + ".glb"), ec);
    };
    const std::string variant = std::string(prefab) + "_" + std::to_string(type);
    if (type >= 0 && level >= kEliteLevel && present(variant + "_elite")) return variant + "_elite";
    if (type >= 0 && present(variant)) return variant;
    if (present(std::string(prefab))) return std::string(prefab);
    return {};
}

std::shared_ptr<const Model> Model::Load(std::string_view name, std::string* error) {
    // Used for the message when nothing is found; once the file is known, source carries its real
    // ending.
    const std::string shown = "models/" + std::string(name);
    const auto path = ModelPath(name);
    if (!path) {
        if (error) *error = shown + ".gltf: no such model";
        return nullptr;
    }
    const std::string source = "models/" + path->filename().string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    const ModelLimits limits;
    // The size is checked before the whole file is read into memory, and ec first, as the size
    // means nothing after an error.
    if (ec || size > limits.maxBytes) {
        if (error) *error = source + ": cannot be read or too large";
        return nullptr;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        if (error) *error = source + ": cannot be read";
        return nullptr;
    }
    // The model's own folder becomes baseDir, which is what lets a text model use buffer files
    // lying next to it.
    return Parse(bytes, source, path->parent_path().string(), error, limits);
}

namespace {
// Holds failures as well as models, so a missing or broken file is not looked for again until
// ClearCache. The error text is kept to answer later calls.
struct ModelCache {
    struct Entry {
        std::shared_ptr<const Model> model;
        std::string error;
        bool logged = false;
    };
    std::map<std::string, Entry, std::less<>> loaded;
};
}  // namespace

std::shared_ptr<const Model> Model::Get(std::string_view name, std::string* error) {
    auto& cache = ProcessSingleton<ModelCache>::Instance().loaded;
    auto it = cache.find(name);
    if (it == cache.end()) {
        ModelCache::Entry e;
        e.model = Load(name, &e.error);
        // The entry is stored even if loading failed. References to map entries stay valid when
        // others are added, so e below is good for the rest of the call.
        it = cache.emplace(std::string(name), std::move(e)).first;
    }
    ModelCache::Entry& e = it->second;
    if (!e.model) {
        if (error) {
            *error = e.error;
        } else if (!e.logged) {
            // Set only when the line is actually logged. A caller that takes the error itself
            // leaves it false, and the next call without an error pointer still logs once.
            e.logged = true;
            LogSystem::Logger::Error("Model " + e.error);
        }
    }
    return e.model;
}

// Models already handed out live on through their shared_ptr. The next Get reads the disk again,
// so a repaired file is picked up and a remaining failure is logged anew.
void Model::ClearCache() { ProcessSingleton<ModelCache>::Instance().loaded.clear(); }

// Names in a file need not be unique. The first match wins, and as parents come first, that is
// never a node below another of the same name.
int Model::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this model's own list, so the caller must keep the model alive while
// using it. With equal names the first clip is returned.
const ModelClip* Model::FindClip(std::string_view name) const {
    for (const ModelClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace hl
