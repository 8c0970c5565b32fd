// Every enemy's figure model, as the battle draws it, holds and plays each clip its animator
// controller names: the pose stays finite and in one piece, and a looping clip ends where it
// starts, so no loop jumps at its seam.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/model/ResoucesLoading.h"
#include "platform/Resources.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Model.h"
#include "platform/anim/Pose.h"

using namespace hl;

namespace {

struct Use {
    std::string prefab;
    int type;
    int level;
};

// (prefab, enemy type, level) of each enemy row, one for each model the battle would pick.
std::vector<Use> EnemyFigures() {
    std::ifstream in(std::filesystem::path(HOLDLINE_ASSETS_DIR) / "tables" / "enemy.csv");
    std::string line;
    std::vector<Use> out;
    std::set<std::string> seen;
    for (int n = 0; std::getline(in, line); ++n) {
        if (n < 2 || line.empty()) continue;  // the note and the header
        std::stringstream cells(line);
        std::string id, model, type, name, level;
        std::getline(cells, id, ',');
        std::getline(cells, model, ',');
        std::getline(cells, type, ',');
        std::getline(cells, name, ',');
        std::getline(cells, level, ',');
        if (model == "-1" || model.empty()) continue;
        const std::string key = model + "/" + type + "/" + (std::stoi(level) >= Model::kEliteLevel ? "elite" : "");
        if (seen.insert(key).second) out.push_back({"enemy" + model, std::stoi(type), std::stoi(level)});
    }
    return out;
}

float Distance(const Matrix4x4& a, const Matrix4x4& b) {
    float d = 0;
    for (int i = 0; i < 16; ++i) d = std::max(d, std::fabs(a.m[i] - b.m[i]));
    return d;
}

// Plays each clip `graph` names on `model`; the number of clips played.
int PlayEveryClip(const Model& model, const AnimatorController& graph) {
    int played = 0;
    const auto rest = NodeMatrices(model, RestPose(model));
    for (const auto& layer : graph.layers())
        for (const auto& state : layer.states) {
            if (state.name.rfind("Empty", 0) == 0) continue;
            SCOPED_TRACE(state.name);
            const ModelClip* clip = model.FindClip(state.name);
            EXPECT_NE(clip, nullptr);
            if (!clip) continue;
            EXPECT_NEAR(clip->duration, state.length, 0.01f) << "the clip and its state differ in length";
            std::vector<std::vector<Matrix4x4>> poses;
            for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                Pose pose = RestPose(model);
                SampleClip(*clip, ClipSeconds(*clip, t, false), pose);
                const auto nodes = NodeMatrices(model, pose);
                for (std::size_t i = 0; i < nodes.size(); ++i) {
                    for (float v : nodes[i].m) EXPECT_TRUE(std::isfinite(v));
                    // Each node stays within a few metres of where it rests: no limb flies off.
                    EXPECT_LT((nodes[i].GetPosition() - rest[i].GetPosition()).Magnitude(), 4.0f)
                        << model.nodes()[i].name << " at " << t;
                }
                poses.push_back(nodes);
            }
            if (state.loop) {
                for (std::size_t i = 0; i < poses.front().size(); ++i)
                    EXPECT_LT(Distance(poses.front()[i], poses.back()[i]), 1e-3f)
                        << model.nodes()[i].name << " jumps at the loop's seam";
            }
            ++played;
        }
    return played;
}

}  // namespace

TEST(FigureClips, EveryEnemyModelPlaysEveryClipItsControllerNames) {
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    const auto uses = EnemyFigures();
    ASSERT_GT(uses.size(), 15u);
    int played = 0;
    for (const Use& use : uses) {
        SCOPED_TRACE(use.prefab + " type " + std::to_string(use.type) + " level " + std::to_string(use.level));
        const std::string name = Model::FigureName(use.prefab, use.type, use.level, Resources::Root() / "models");
        ASSERT_FALSE(name.empty());
        std::string error;
        const auto model = Model::Load(name, &error);
        ASSERT_TRUE(model) << error;
        const auto graph = AnimatorController::Load(AnimatorCommon::GetAnimator(use.type), &error);
        ASSERT_TRUE(graph) << error;
        played += PlayEveryClip(*model, *graph);
    }
    EXPECT_GT(played, 100);
}

TEST(FigureClips, ThePlayersModelPlaysEveryClipOfHisController) {
    Resources::SetRoot(HOLDLINE_ASSETS_DIR);
    std::string error;
    const auto model = Model::Load("Police", &error);
    ASSERT_TRUE(model) << error;
    const auto graph = AnimatorController::Load("player", &error);
    ASSERT_TRUE(graph) << error;
    EXPECT_GT(PlayEveryClip(*model, *graph), 20);
}
