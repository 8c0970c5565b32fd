/*
 * Builds a tiny glTF arm in memory and checks parsing, clip sampling, skinning and animator
 * blending against angles and positions worked out by hand. Arm keeps the JSON document and its
 * binary data apart, so a test can spoil one value before Text() joins them into the string that
 * is parsed. The spoiling tests address data by accessor number, which depends on the order of the
 * Add calls in Arm's constructor. Two further tests use temporary folders, one to compare
 * generated models with the shipped ones and one to load a buffer from its own file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"

using namespace hl;
using nlohmann::json;

namespace {

// Encodes three bytes as four characters of six bits each, padding the last group with '='. A
// single byte 0x01 becomes 0x010000, whose top two groups are 0 and 16, giving "AQ==".
std::string Base64(const std::string& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts keep bytes from 0x80 up from being sign-extended over the other bits of the
        // group.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
    }
    return out;
}

// A two-joint arm in glTF's own (right-handed) space: a root joint at the origin, an "arm"
// joint one unit along +x with a "tip" hang point above it, one triangle from the root to
// past the arm joint, and a clip "Raise" turning the arm 90 degrees about +z over one second.
struct Arm {
    std::string buffer;
    // Holds no "buffers" entry; Text() adds it from the data as it stands at that moment.
    json doc;
    std::string uri;  // the buffer's; empty: the data embedded

    // Appends the values as one new view and one new accessor and returns the accessor's number.
    // Each start is padded to a multiple of 4, so the three 16-bit indices end at byte 138 and the
    // matrices after them begin at 140. componentType has to agree with T, as nothing here checks
    // it: the calls pair 5126 with float, 5121 with bytes and 5123 with 16-bit integers.
    template <class T>
    int Add(const std::vector<T>& values, const char* type, int componentType) {
        while (buffer.size() % 4) buffer.push_back('\0');
        const std::size_t offset = buffer.size();
        buffer.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        doc["bufferViews"].push_back(json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        // Turns the number of values into the number of elements: nine floats of "VEC3" give a
        // count of 3. A type not listed counts as one component, which is right for "SCALAR".
        const int comps = std::string(type) == "VEC3" ? 3 : std::string(type) == "VEC4" ? 4 : std::string(type) == "MAT4" ? 16 : 1;
        doc["accessors"].push_back(json{{"bufferView", doc["bufferViews"].size() - 1}, {"componentType", componentType},
                                    {"count", values.size() / static_cast<std::size_t>(comps)}, {"type", type}});
        return static_cast<int>(doc["accessors"].size() - 1);
    }

    // The Add calls number the accessors: 0 positions, 1 normals, 2 joints, 3 weights, 4 indices,
    // 5 inverse bind matrices, 6 key times, 7 rotations. Tests pass these numbers to SetFloat and
    // SetByte, so a new accessor belongs at the end.
    Arm() {
        doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"accessors", json::array()}, {"bufferViews", json::array()}};
        const int pos = Add<float>({0, 0, 0, 2, 0, 0, 2, 1, 0}, "VEC3", 5126);
        const int nrm = Add<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 5126);
        // Each vertex hangs wholly on one joint: vertex 0 on the root, vertices 1 and 2 on the
        // arm, with the first weight 1 and the rest 0.
        const int jnt = Add<std::uint8_t>({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 5121);
        const int wgt = Add<float>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 5126);
        const int idx = Add<std::uint16_t>({0, 1, 2}, "SCALAR", 5123);
        // Matrices are stored column by column, so the last four numbers are the translation. The
        // second one moves x by -1, undoing the arm joint's rest place at x 1.
        const int ibm = Add<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  //
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1},
                                   "MAT4", 5126);
        const int times = Add<float>({0, 1}, "SCALAR", 5126);
        // A quaternion holds the sine and cosine of half the angle; for 90 degrees both are
        // sqrt(0.5), stored in the order x, y, z, w.
        const float s = std::sqrt(0.5f);
        const int turn = Add<float>({0, 0, 0, 1, 0, 0, s, s}, "VEC4", 5126);
        // Children, scene, skin and channel refer to nodes by their place here: 0 root, 1 arm, 2
        // body, 3 tip. The tip is not in the skin's joint list, so it is a node but no joint.
        doc["nodes"] = json::array({json{{"name", "root"}, {"children", {1}}},
                                    json{{"name", "arm"}, {"translation", {1, 0, 0}}, {"children", {3}}},
                                    json{{"name", "body"}, {"mesh", 0}, {"skin", 0}},
                                    json{{"name", "tip"}, {"translation", {0, 1, 0}}}});
        doc["scenes"] = json::array({json{{"nodes", {0, 2}}}});
        json attributes = {{"POSITION", pos}, {"NORMAL", nrm}, {"JOINTS_0", jnt}, {"WEIGHTS_0", wgt}};
        json primitive = {{"attributes", attributes}, {"indices", idx}};
        doc["meshes"] = json::array({json{{"name", "arm"}, {"primitives", json::array({primitive})}}});
        doc["skins"] = json::array({json{{"joints", {0, 1}}, {"inverseBindMatrices", ibm}}});
        json sampler = {{"input", times}, {"output", turn}, {"interpolation", "LINEAR"}};
        json channel = {{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}};
        doc["animations"] = json::array(
            {json{{"name", "Raise"}, {"samplers", json::array({sampler})}, {"channels", json::array({channel})}}});
    }

    // Overwrites the float at `index` of accessor `acc`'s data.
    void SetFloat(int acc, std::size_t index, float v) {
        // Add writes no offset into the accessor itself, so the view's offset is enough. The index
        // counts single floats, not vectors: index 3 of the positions is the x of vertex 1.
        const std::size_t off = doc["bufferViews"][doc["accessors"][acc]["bufferView"].get<int>()]["byteOffset"];
        std::memcpy(&buffer[off + index * 4], &v, 4);
    }
    // The index counts bytes whatever the accessor's type. Byte 4 of the 16-bit indices is the low
    // byte of the third one, so writing 9 there turns index 2 into 9, past the three vertices.
    void SetByte(int acc, std::size_t index, std::uint8_t v) {
        const std::size_t off = doc["bufferViews"][doc["accessors"][acc]["bufferView"].get<int>()]["byteOffset"];
        buffer[off + index] = static_cast<char>(v);
    }

    std::string Text() const {
        // Works on a copy, so the Arm can be changed and written out again. With a uri set the
        // data is left out of the text, and the caller has to put it where the uri points.
        json d = doc;
        d["buffers"] = json::array({json{{"byteLength", buffer.size()},
                                         {"uri", uri.empty() ? "data:application/octet-stream;base64," + Base64(buffer) : uri}}});
        return d.dump();
    }
};

// Fixes the file name that the tests expect at the start of each error.
std::shared_ptr<const Model> Parse(const std::string& text, std::string* error, const ModelLimits& limits = {}) {
    return Model::Parse(text, "models/arm.gltf", "", error, limits);
}

// Skins one vertex on the CPU: its rest position is moved by each of its four joints' matrices and
// the results are summed by weight. A vertex's joint numbers index the matrices from
// JointMatrices, not the model's nodes.
Vector3 Skinned(const Model& m, const std::vector<Matrix4x4>& joints, int vertex) {
    const ModelVertex& v = m.vertices()[static_cast<std::size_t>(vertex)];
    Vector3 out;
    for (int k = 0; k < 4; ++k)
        out += joints[v.joints[k]].MultiplyPoint3x4({v.px, v.py, v.pz}) * v.weights[k];
    return out;
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(ModelTest, LoadsIntoTheGamesSpaceWithItsSkeletonHangPointsAndClips) {
    std::string error;
    const auto m = Parse(Arm().Text(), &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name(), "arm");
    ASSERT_EQ(m->vertices().size(), 3u);
    ASSERT_EQ(m->indices().size(), 3u);
    // glTF's +x is the game's -x: a right-handed export lands mirrored into the left-handed world.
    ExpectNear({m->vertices()[1].px, m->vertices()[1].py, m->vertices()[1].pz}, {-2, 0, 0});
    // Two of the four nodes are joints; the hang point has to be found as a node below.
    ASSERT_EQ(m->joints().size(), 2u);
    const int arm = m->FindNode("arm"), tip = m->FindNode("tip");
    ASSERT_GE(arm, 0);
    ASSERT_GE(tip, 0);
    EXPECT_EQ(m->nodes()[static_cast<std::size_t>(tip)].parent, arm);
    // Holds if the root's parent index is negative or names a node placed before the arm.
    EXPECT_LT(m->nodes()[static_cast<std::size_t>(m->nodes()[arm].parent)].parent, arm);
    const ModelClip* raise = m->FindClip("Raise");
    ASSERT_NE(raise, nullptr);
    EXPECT_FLOAT_EQ(raise->duration, 1.0f);
    EXPECT_EQ(m->FindClip("Lower"), nullptr);
}

TEST(ModelTest, SkinMovesBoundVerticesAsTheClipTurnsTheJoint) {
    std::string error;
    const auto m = Parse(Arm().Text(), &error);
    ASSERT_TRUE(m) << error;
    // Sine and cosine of 45 degrees. At half a second vertex 1, one unit beyond the arm joint at
    // (-1, 0, 0), has swung to (-1 - h, h, 0).
    const float h = std::sqrt(0.5f);
    struct Case {
        float seconds;
        Vector3 tipVertex, hangPoint;
    } cases[] = {
        {0.0f, {-2, 0, 0}, {-1, 1, 0}},
        {0.5f, {-1 - h, h, 0}, {-1 + h, h, 0}},  // the hang point above the arm turns with it
        {1.0f, {-1, 1, 0}, {0, 0, 0}},
        {5.0f, {-1, 1, 0}, {0, 0, 0}},  // held at the last key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The order matters: the clip is sampled over a full rest pose, which covers the nodes it
        // does not move, then the pose becomes node matrices, and those become joint matrices. The
        // hang point is read from the node matrices, since no skin is involved.
        Pose pose = RestPose(*m);
        SampleClip(*m->FindClip("Raise"), c.seconds, pose);
        const auto nodes = NodeMatrices(*m, pose);
        const auto joints = JointMatrices(*m, nodes);
        ExpectNear(Skinned(*m, joints, 0), {0, 0, 0});  // the root's vertex stays
        ExpectNear(Skinned(*m, joints, 1), c.tipVertex);
        ExpectNear(nodes[static_cast<std::size_t>(m->FindNode("tip"))].GetPosition(), c.hangPoint);
    }
}

// Each case spoils a fresh Arm, so one fault cannot hide another. The last three leave the file as
// it is and lower a limit below what it holds: 4 nodes, 2 joints and 3 vertices. An empty expected
// text matches any message, so those cases check only the refusal and the file name.
TEST(ModelTest, BadFilesFailWithOneErrorNamingTheFile) {
    struct Case {
        const char* what;
        std::function<void(Arm&)> spoil;
        const char* expected;  // a part of the message
        ModelLimits limits{};
    } cases[] = {
        {"accessor past its view", [](Arm& a) { a.doc["accessors"][0]["count"] = 1000; }, "runs past its view"},
        {"view past its buffer", [](Arm& a) { a.doc["bufferViews"][0]["byteLength"] = 100000; }, ""},
        {"accessor of the wrong type", [](Arm& a) { a.doc["accessors"][0]["type"] = "VEC2"; }, "wrong type"},
        {"index past the vertices", [](Arm& a) { a.SetByte(4, 4, 9); }, "index past the vertices"},
        {"joint beyond the skin", [](Arm& a) { a.SetByte(2, 4, 7); }, "names joint 7"},
        {"a position that is not a number", [](Arm& a) { a.SetFloat(0, 3, std::nanf("")); }, "not a finite number"},
        {"node tree with a loop",
         [](Arm& a) {
             // The arm's child becomes the root while the root's child is the arm, so walking down
             // goes 0, 1, 0 without end.
             a.doc["nodes"][1]["children"] = json::array({0});
             a.doc["nodes"][0]["children"] = json::array({1});
         },
         "loop"},
        {"node with two parents", [](Arm& a) { a.doc["nodes"][2]["children"] = json::array({3}); }, "two parents"},
        {"child that is no node", [](Arm& a) { a.doc["nodes"][0]["children"] = json::array({1, 40}); }, "bad child"},
        {"clip on no node", [](Arm& a) { a.doc["animations"][0]["channels"][0]["target"]["node"] = 12; }, ""},
        {"key times going backwards", [](Arm& a) { a.SetFloat(6, 1, -1.0f); }, "backwards"},
        {"cubic keys", [](Arm& a) { a.doc["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; }, ""},
        {"lines instead of triangles", [](Arm& a) { a.doc["meshes"][0]["primitives"][0]["mode"] = 1; }, "triangles"},
        {"a buffer outside the model's folder", [](Arm& a) { a.uri = "../../etc/passwd"; }, "etc/passwd"},
        {"a buffer at an absolute path", [](Arm& a) { a.uri = "/etc/passwd"; }, "/etc/passwd"},
        {"too many nodes", [](Arm&) {}, "more than 2", ModelLimits{.maxNodes = 2}},
        {"too many joints", [](Arm&) {}, "more than 1", ModelLimits{.maxJoints = 1}},
        {"too many vertices", [](Arm&) {}, "more than 2", ModelLimits{.maxVertices = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arm arm;
        c.spoil(arm);
        std::string error;
        // Calls Model::Parse directly because the helper above takes no folder, and the uri cases
        // need one to point out of.
        EXPECT_FALSE(Model::Parse(arm.Text(), "models/arm.gltf", "/tmp", &error, c.limits));
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("models/arm.gltf", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(ModelTest, TextThatIsNoModelFailsCleanly) {
    // Arrays that are opened and never closed, to check that deep nesting ends in an error too.
    // The last text is a bare 12-byte binary header that claims a length of 0x7fffffff bytes; its
    // size is passed because it contains NULs.
    std::string nest(5000, '[');
    const std::string texts[] = {"", "{", "glTF\x02", "{\"asset\": {\"version\": \"2.0\"}}", "{\"extras\":" + nest,
                                 std::string("glTF\x02\0\0\0\xff\xff\xff\x7f", 12)};
    for (const std::string& t : texts) {
        std::string error;
        EXPECT_FALSE(Parse(t, &error)) << t.substr(0, 20);
        EXPECT_EQ(error.rfind("models/arm.gltf", 0), 0u) << error;
    }
}

namespace {

// Layer 0 turns between two states; layer 1 plays the clip over them or nothing.
const char* kArmGraph = R"({
  "layers": [
    {"name": "Base Layer", "defaultState": "Rest",
     "states": [{"name": "Rest", "length": 1, "loop": true}, {"name": "Raise", "length": 1}]},
    {"name": "Upper", "defaultState": "Empty0",
     "states": [{"name": "Empty0", "length": 1, "loop": true}, {"name": "Raise", "length": 2}]}
  ]
})";

class ModelAnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        model = Parse(Arm().Text(), &error);
        ASSERT_TRUE(model) << error;
        auto graph = AnimatorController::Parse(kArmGraph, "controllers/arm.json", &error);
        ASSERT_TRUE(graph) << error;
        anim = GameObject::Create("Arm")->AddComponent<Animator>();
        anim->SetController(graph);
    }
    // The arm joint's turn about the game's z axis, in degrees (toward +y positive).
    float ArmAngle() const {
        // The pose is computed afresh on each call, so it shows what the animator holds at that
        // moment. At rest the arm points along -x in the game's space, hence the vector turned
        // here and the negated x: (-1, 0, 0) gives 0 degrees and (0, 1, 0) gives 90. The factor
        // turns radians into degrees.
        const Pose pose = AnimatorPose(*model, *anim);
        const Vector3 dir = pose[static_cast<std::size_t>(model->FindNode("arm"))].rotation * Vector3{-1, 0, 0};
        return std::atan2(dir.y, -dir.x) * 57.29578f;
    }

    std::shared_ptr<const Model> model;
    // Belongs to the game object made in SetUp, so the fixture does not delete it.
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(ModelAnimatorTest, PlaysTheClipNamedAsTheStateAndCrossFadesOutOfIt) {
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);  // "Rest" has no clip: the rest pose
    // The last argument is a fraction of the clip, and half of a 90 degree turn is 45.
    anim->Play("Raise", 0, 0.5f);
    EXPECT_NEAR(ArmAngle(), 45, 0.5f);
    anim->Play("Raise", 0, 1.0f);
    EXPECT_NEAR(ArmAngle(), 90, 0.5f);
    anim->CrossFade("Rest", 1.0f, 0);
    // Five steps of 0.1 are half of the fade of length 1, so the angle is midway between 90 and 0.
    Step(5, 0.1f);
    EXPECT_NEAR(anim->GetTransitionProgress(0), 0.5f, 1e-4f);
    EXPECT_NEAR(ArmAngle(), 45, 0.5f);  // halfway back to rest
    // Six steps rather than five carry the time past the end of the fade, so rounding in the sum
    // cannot leave it unfinished.
    Step(6, 0.1f);
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);
}

TEST_F(ModelAnimatorTest, AnUpperLayerOverridesTheNodesItsClipMovesByItsWeight) {
    // The state is 2 seconds long but the clip only 1. Expecting 45 degrees pins the fraction to
    // the clip's own length, as half the state in seconds would already reach the last key at 90.
    anim->Play("Raise", 1, 0.5f);  // layer 1: Raise at half, 45 degrees
    EXPECT_NEAR(ArmAngle(), 45, 0.5f);
    anim->SetLayerWeight(1, 0.5f);  // half of the way from the base's rest to 45
    EXPECT_NEAR(ArmAngle(), 22.5f, 0.5f);
    anim->SetLayerWeight(1, 0.0f);
    EXPECT_NEAR(ArmAngle(), 0, 0.01f);
    // The weight goes back to 1 first, so that the base shows through because the state has no
    // clip and not because the layer weighs nothing.
    anim->SetLayerWeight(1, 1.0f);
    anim->Play("Empty0", 1);  // a state with no clip leaves the base alone
    anim->Play("Raise", 0, 1.0f);
    EXPECT_NEAR(ArmAngle(), 90, 0.5f);
}

TEST(ModelTest, TheGeneratorReproducesTheShippedFiles) {
    const std::filesystem::path root = std::filesystem::path(HOLDLINE_ASSETS_DIR).parent_path();
    std::string dir = (std::filesystem::temp_directory_path() / "holdline-figures-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `dir` must be a writable string and
    // is the real path from here on.
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string cmd = "python3 '" + (root / "tools" / "make_figures.py").string() + "' '" +
                            HOLDLINE_ASSETS_DIR + "' --out '" + dir + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    int compared = 0;
    // The first loop checks that each generated file is shipped with the same bytes, the second
    // that each shipped file is generated, so together they require the same set of names on both
    // sides.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const auto shipped = std::filesystem::path(HOLDLINE_ASSETS_DIR) / "models" / e.path().filename();
        ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped << " is written but not shipped";
        // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the contents of
        // both files.
        EXPECT_TRUE(read(e.path()) == read(shipped)) << shipped << " differs from what the generator writes";
        ++compared;
    }
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "models"))
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / e.path().filename()))
            << e.path() << " is shipped but no generator writes it";
    // Without this, two empty folders would pass with nothing compared.
    EXPECT_GT(compared, 0);
    std::filesystem::remove_all(dir);
}

TEST(ModelTest, ABufferFileBesideTheModelIsRead) {
    std::string dir = (std::filesystem::temp_directory_path() / "holdline-model-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    Arm arm;
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the model is parsed.
    std::ofstream(std::filesystem::path(dir) / "arm.bin", std::ios::binary) << arm.buffer;
    // Makes Text() write this name in place of the embedded data, so the vertices can come only
    // from the file in `dir`.
    arm.uri = "arm.bin";
    std::string error;
    const auto m = Model::Parse(arm.Text(), "models/arm.gltf", dir, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->vertices().size(), 3u);
    // The same file named through a folder is refused, even one that leads back to it.
    arm.uri = "../" + std::filesystem::path(dir).filename().string() + "/arm.bin";
    EXPECT_FALSE(Model::Parse(arm.Text(), "models/arm.gltf", dir, &error));
    std::filesystem::remove_all(dir);
}
