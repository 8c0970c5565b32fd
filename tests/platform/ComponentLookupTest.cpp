// Lookups by type answer exactly what dynamic_cast answers: a class is found by its own type,
// by each base and by each interface it implements, wherever that part sits in the object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/ComponentRegistry.h"

namespace hl::test {
namespace {

struct Hittable {
    virtual ~Hittable() = default;
    virtual int hits() const = 0;
};
struct Named {
    virtual ~Named() = default;
    std::string label = "named";
};

class Base : public Component {
public:
    int base = 1;
};
class Middle : public Base {
public:
    int middle = 2;
};
// Component first, the interfaces after it: their parts sit at an offset from the Component part.
class Leaf final : public Middle, public Named, public Hittable {
public:
    int hits() const override { return 7; }
};
class Other final : public Base, public Hittable {
public:
    int hits() const override { return 3; }
};
class Plain final : public Component {};
// The interface first: here the Component part is the one at an offset.
class InterfaceFirst final : public Hittable, public Component {
public:
    int hits() const override { return 11; }
};

using ComponentLookupTest = EngineTest;

TEST_F(ComponentLookupTest, EveryTypeOfAComponentFindsIt) {
    GameObject* go = GameObject::Create("thing");
    Leaf* leaf = go->AddComponent<Leaf>();
    Component* asComponent = leaf;
    // The same questions twice: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(go->GetComponent<Leaf>(), leaf);
        EXPECT_EQ(go->GetComponent<Middle>(), static_cast<Middle*>(leaf));
        EXPECT_EQ(go->GetComponent<Base>(), static_cast<Base*>(leaf));
        EXPECT_EQ(go->GetComponent<Named>(), static_cast<Named*>(leaf));
        EXPECT_EQ(go->GetComponent<Hittable>(), static_cast<Hittable*>(leaf));
        ASSERT_NE(go->GetComponent<Hittable>(), nullptr);
        EXPECT_EQ(go->GetComponent<Hittable>()->hits(), 7);
        EXPECT_EQ(go->GetComponent<Named>()->label, "named");
        EXPECT_EQ(go->GetComponent<const Named>(), static_cast<const Named*>(leaf));
        EXPECT_EQ(go->GetComponent<Other>(), nullptr);
        EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(ComponentCast<Hittable>(asComponent), dynamic_cast<Hittable*>(asComponent));
        EXPECT_EQ(ComponentCast<Other>(asComponent), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
    }
}

TEST_F(ComponentLookupTest, AnswersAreKeptPerClassNotPerQuestion) {
    // Other and Leaf both answer "Hittable" and "Base", at different offsets; InterfaceFirst has
    // its Component part behind the interface. Each keeps its own answers.
    GameObject* go = GameObject::Create("mixed");
    Other* other = go->AddComponent<Other>();
    InterfaceFirst* first = go->AddComponent<InterfaceFirst>();
    Leaf* leaf = go->AddComponent<Leaf>();

    std::vector<int> hits;
    for (Hittable* h : go->GetComponents<Hittable>()) hits.push_back(h->hits());
    EXPECT_EQ(hits, (std::vector<int>{3, 11, 7}));
    EXPECT_EQ(go->GetComponents<Base>(), (std::vector<Base*>{other, leaf}));
    EXPECT_EQ(go->GetComponent<InterfaceFirst>(), first);
    EXPECT_EQ(ComponentCast<Hittable>(static_cast<Component*>(first)), static_cast<Hittable*>(first));
    EXPECT_EQ(go->GetComponents<Named>(), (std::vector<Named*>{leaf}));
}

TEST_F(ComponentLookupTest, ChildrenAndParentsAreSearchedInTreeOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    Other* onRoot = root->AddComponent<Other>();
    Leaf* onA1 = a1->AddComponent<Leaf>();
    Other* onB = b->AddComponent<Other>();
    Leaf* onA = a->AddComponent<Leaf>();

    EXPECT_EQ(root->GetComponentsInChildren<Hittable>(),
              (std::vector<Hittable*>{onRoot, static_cast<Hittable*>(onA), static_cast<Hittable*>(onA1), onB}));
    EXPECT_EQ(root->GetComponentsInChildren<Middle>(), (std::vector<Middle*>{onA, onA1}));
    EXPECT_EQ(a1->GetComponentInParent<Other>(), onRoot);
    EXPECT_EQ(root->GetComponentInChildren<Named>(), static_cast<Named*>(onA));

    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Middle>(), std::vector<Middle*>{});
    EXPECT_EQ(root->GetComponentsInChildren<Middle>(true), (std::vector<Middle*>{onA, onA1}));
}

TEST_F(ComponentLookupTest, AComponentMadeByNameIsFoundByItsTypes) {
    ComponentRegistry::Register<Leaf>("LookupTestLeaf");
    GameObject* go = GameObject::Create("made");
    Component* c = go->AddComponent(ComponentRegistry::Create("LookupTestLeaf"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(go->GetComponent<Leaf>(), dynamic_cast<Leaf*>(c));
    EXPECT_EQ(go->GetComponent<Hittable>(), dynamic_cast<Hittable*>(c));
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
}

}  // namespace
}  // namespace hl::test
