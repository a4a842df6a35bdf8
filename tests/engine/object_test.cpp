/*
 * Drives the object system through the engine's static interface and checks callback order,
 * remembered lookups, transforms, scene loads, pooling, touch picking and changes made in the
 * middle of a tick. Test components write tagged entries to a list, and a test compares that list
 * with the sequence it expects after calls to Engine::Tick. Engine state is shared by the whole
 * process, so the fixture resets it around each test, and the table test also resets it for each
 * case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/pool.hpp"
#include "engine/scene.hpp"
#include "engine/input.hpp"

namespace {
std::vector<std::string> g_calls;

// Logs lifecycle callbacks as "tag:Callback". Updates and touches are only counted, so the
// expected sequences do not depend on how many ticks ran.
struct Life : Component {
  std::string tag;
  explicit Life(std::string t = "c") : tag(std::move(t)) {}
  void Awake() override { g_calls.push_back(tag + ":Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
  void Start() override { g_calls.push_back(tag + ":Start"); }
  void Update() override { ++updates; }
  void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
  void OnMouseDown() override { ++touches; }
  int updates = 0;
  int touches = 0;
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the clear, so a callback logged while old objects go away cannot leak
    // into the new test.
    Engine::Reset();
    g_calls.clear();
  }
  void TearDown() override { Engine::Reset(); }
};

TEST_F(ObjectTest, LifecycleOrder) {
  auto* go = GameObject::Create("a");
  auto* c = go->AddComponent<Life>();
  // On an active object both callbacks have run by the time AddComponent returns; Start waits for
  // the tick.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  Engine::Tick(0.02);
  EXPECT_EQ(g_calls.back(), "c:Start");
  EXPECT_EQ(c->updates, 1);
  go->SetActive(false);
  Engine::Tick(0.02);
  EXPECT_EQ(c->updates, 1);
  // The object is already inactive here, so OnDisable has been logged and must not appear a second
  // time. The list is compared after another tick, which leaves open whether OnDestroy runs inside
  // Destroy or later.
  GameObject::Destroy(go);
  Engine::Tick(0.02);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:OnDisable", "c:OnDestroy"}));
}

TEST_F(ObjectTest, AwakeWaitsForFirstActivationOfParent) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("child", parent);
  // The child's own flag is on, but its parent is off, and that alone must hold back Awake.
  child->AddComponent<Life>("k");
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"k:Awake", "k:OnEnable"}));
  EXPECT_TRUE(child->activeInHierarchy());
}

// GetComponent remembers its answers: a component added later, one asked for
// by its base, and more types than it remembers must all still be found.
TEST_F(ObjectTest, GetComponentFindsComponentsAddedAfterAnEarlierMiss) {
  struct Other : Component {};
  struct Third : Component {};
  struct Fourth : Component {};
  struct Fifth : Component {};
  struct AddsInAwake : Component {
    void Awake() override { found = gameObject->GetComponent<Other>(); }
    Other* found = nullptr;
  };
  auto* go = GameObject::Create("a");
  // These misses are asked for on purpose: if AddComponent did not drop a remembered "none", the
  // lookups after it would still return null.
  EXPECT_EQ(go->GetComponent<Life>(), nullptr);
  EXPECT_EQ(go->GetComponent<Component>(), nullptr);
  auto* life = go->AddComponent<Life>("x");
  EXPECT_EQ(go->GetComponent<Life>(), life) << "found after a miss";
  EXPECT_EQ(go->GetComponent<Component>(), life) << "by its base";
  EXPECT_EQ(go->GetComponent<Other>(), nullptr);
  // Asked in Awake, while it is being added: the new one is seen.
  auto* adds = go->AddComponent<AddsInAwake>();
  auto* other = go->AddComponent<Other>();
  // Other was added after that Awake had run, so null is the right answer there. The next line
  // checks that the miss was not kept.
  EXPECT_EQ(adds->found, nullptr);
  EXPECT_EQ(go->GetComponent<Other>(), other);
  auto* third = go->AddComponent<Third>();
  auto* fourth = go->AddComponent<Fourth>();
  auto* fifth = go->AddComponent<Fifth>();
  // Each round asks for seven types, one of them absent, so later rounds also cover answers that
  // were pushed out by other types and had to be looked up again.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(go->GetComponent<Life>(), life);
    EXPECT_EQ(go->GetComponent<Other>(), other);
    EXPECT_EQ(go->GetComponent<Third>(), third);
    EXPECT_EQ(go->GetComponent<Fourth>(), fourth);
    EXPECT_EQ(go->GetComponent<Fifth>(), fifth);
    EXPECT_EQ(go->GetComponent<Component>(), life) << "the first one, as before";
    EXPECT_EQ(go->GetComponent<BoxCollider>(), nullptr);
  }
  EXPECT_EQ(GameObject::Create("b")->GetComponent<Life>(), nullptr) << "answers are per object";
}

// activeInHierarchy is remembered between changes: every kind of change
// (own or a parent's activation, a new parent, a parent's destruction) must
// show in the next answer, for the object and what hangs under it.
TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryChangeAbove) {
  auto* grand = GameObject::Create("g");
  auto* parent = GameObject::Create("p", grand);
  auto* child = GameObject::Create("c", parent);
  auto* other = GameObject::Create("o");
  EXPECT_TRUE(child->activeInHierarchy());
  grand->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(parent->activeInHierarchy());
  child->transform.SetParent(&other->transform);
  EXPECT_TRUE(child->activeInHierarchy()) << "moved under an active parent";
  other->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  child->transform.SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy()) << "a root of its own";
  // The parent's own flag is still on; the false comes from the grandparent, two levels up.
  child->transform.SetParent(&parent->transform);
  EXPECT_FALSE(child->activeInHierarchy());
  grand->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  auto* life = child->AddComponent<Life>("l");
  EXPECT_TRUE(life->isActiveAndEnabled());
  // Nothing touches the component's own enabled flag: the answer changes through the hierarchy
  // alone.
  parent->SetActive(false);
  EXPECT_FALSE(life->isActiveAndEnabled());
  {
    // A parent that is not in the engine's registry goes away: its child is a root.
    GameObject holder("holder");
    holder.SetActive(false);
    other->transform.SetParent(&holder.transform);
    // Its own flag was turned off earlier. It must be on again here, so that only the inactive
    // holder keeps it inactive and the holder's end makes it active.
    other->SetActive(true);
    EXPECT_FALSE(other->activeInHierarchy());
  }
  EXPECT_TRUE(other->activeInHierarchy());
}

TEST_F(ObjectTest, WorldPositionFollowsParentScale) {
  auto* parent = GameObject::Create("p");
  parent->transform.localPosition = {1, 0, 0};
  parent->transform.localScale = {2, 2, 2};
  auto* child = GameObject::Create("c", parent);
  child->transform.localPosition = {1, 1, 0};
  // The parent's scale applies before its position: (1, 1, 0) x 2 = (2, 2, 0), plus (1, 0, 0)
  // gives (3, 2, 0).
  EXPECT_EQ(child->transform.position(), (Vec3{3, 2, 0}));
  // Setting a world position runs the same sum backwards: (5 - 1) / 2 = 2 on x.
  child->transform.SetPosition({5, 0, 0});
  EXPECT_EQ(child->transform.localPosition, (Vec3{2, 0, 0}));
}

TEST_F(ObjectTest, SceneLoadKeepsOnlySurvivors) {
  int built = 0;
  SceneManager::Register(0, "A", [&] { ++built; GameObject::Create("sceneObject"); });
  SceneManager::Register(1, "B", [&] { ++built; });
  SceneManager::LoadSceneNow(0);
  auto* keep = GameObject::Create("keeper");
  // Both objects are roots made while scene A is loaded; this mark is what sets the keeper apart
  // from "sceneObject".
  GameObject::DontDestroyOnLoad(keep);
  SceneManager::LoadScene(1);
  EXPECT_NE(GameObject::Find("sceneObject"), nullptr) << "a load waits for the end of the frame";
  Engine::Tick(0.02);
  EXPECT_EQ(GameObject::Find("sceneObject"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper"), keep);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  // One build from the immediate load of A and one from the deferred load of B.
  EXPECT_EQ(built, 2);
}

TEST_F(ObjectTest, PoolReusesDespawnedObjects) {
  Prefab prefab{"thing", [] { return GameObject::Create("thing"); }};
  Pool::Preload(prefab, 2);
  EXPECT_EQ(Pool::FreeCount("thing"), 2);
  auto* a = Pool::Spawn(prefab, {1, 2, 3});
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform.position(), (Vec3{1, 2, 3}));
  Pool::Despawn(a);
  Pool::Despawn(a);  // twice is harmless
  EXPECT_FALSE(a->activeSelf());
  // Two were preloaded and one taken, so a single return makes 2 again; counting the second
  // Despawn would give 3.
  EXPECT_EQ(Pool::FreeCount("thing"), 2);
  auto* b = Pool::Spawn(prefab, {});
  auto* c = Pool::Spawn(prefab, {});
  auto* d = Pool::Spawn(prefab, {});
  // Which free object comes out first is left open, but the first two spawns must use up both. The
  // third finds the pool empty and creates one, hence 3 created in all.
  EXPECT_TRUE(b == a || c == a);
  EXPECT_NE(d, nullptr);
  EXPECT_EQ(Pool::CreatedCount("thing"), 3);
}

TEST_F(ObjectTest, TouchReachesTheColliderUnderThePointer) {
  Engine::SetScreenSize({1080, 1920});
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform().localPosition = {0, 10, -10};
  cam->tiltDegrees = 45;
  auto* target = GameObject::Create("stick");
  auto* life = target->AddComponent<Life>();
  auto* box = target->AddComponent<BoxCollider>();
  box->size = {1, 2, 1};
  box->center = {0, 1, 0};
  // The aim is the centre of the box, projected by the same camera that picks, so the test needs
  // no fixed pixel values.
  Vec3 screen = cam->WorldToScreenPoint({0, 1, 0});
  InputEvent down;
  down.kind = InputEvent::Kind::PointerDown;
  down.pos = {screen.x, screen.y};
  // No tick runs in between: the touch must arrive within this call.
  Engine::HandleInput(down);
  EXPECT_EQ(life->touches, 1);
  down.pos = {screen.x + 300, screen.y};
  Engine::HandleInput(down);
  EXPECT_EQ(life->touches, 1);
  // Returning true claims the event, so the very point that hit before must no longer reach the
  // collider.
  Input::uiHandler = [](const InputEvent&) { return true; };
  down.pos = {screen.x, screen.y};
  Engine::HandleInput(down);
  EXPECT_EQ(life->touches, 1) << "the UI sees touches first";
}

TEST_F(ObjectTest, CameraProjectsFartherRowsHigherOnScreen) {
  Engine::SetScreenSize({1080, 1920});
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->transform().localPosition = {0, 13.2f, -15};
  Vec3 nearRow = cam->WorldToScreenPoint({0, 0, -4});
  Vec3 farRow = cam->WorldToScreenPoint({0, 0, 0});
  // Screen y grows downwards, so a higher place on screen has the smaller y, while z grows with
  // distance from the camera.
  EXPECT_LT(farRow.y, nearRow.y);
  EXPECT_GT(farRow.z, nearRow.z);
  Vec3 lifted = cam->WorldToScreenPoint({0, 1, 0});
  EXPECT_LT(lifted.y, farRow.y);
}
}  // namespace

namespace {
// Logs its Start and Update; the first Update after `armed` runs `act` once.
struct Actor : Component {
  std::string tag;
  // Must be set before the first tick, as Start and Update use it unchecked.
  std::vector<std::string>* log = nullptr;
  std::function<void()> act;
  bool armed = false;
  void Start() override { log->push_back(tag + ":Start"); }
  void Update() override {
    // Logged before the action runs, so an actor that deactivates itself still shows this Update.
    log->push_back(tag + ":Update");
    if (armed && act) {
      armed = false;
      act();
    }
  }
};
}  // namespace

// The list of active components follows every change made during an Update:
// what changes applies from the next tick on, in hierarchy order.
// Start is looked for only while something may lack it: a component made or
// shown by another one's Start, or shown ticks later, still gets its Start.
TEST_F(ObjectTest, ComponentsMadeOrShownDuringStartsStillStart) {
  // Created before "later", so its Start comes first and can hide that object while its Start is
  // still due.
  struct Maker : Component {
    GameObject* hide = nullptr;
    void Start() override {
      g_calls.push_back("m:Start");
      GameObject::Create("made")->AddComponent<Life>("made");
      if (hide) hide->SetActive(false);
    }
  };
  auto* maker = GameObject::Create("maker")->AddComponent<Maker>();
  auto* later = GameObject::Create("later");
  later->AddComponent<Life>("later");
  maker->hide = later;
  // Keeps the entries that end in ":Start" with a tag in front, in the order they were logged.
  auto starts = [] {
    std::vector<std::string> out;
    for (auto& c : g_calls)
      if (c.size() > 6 && c.compare(c.size() - 6, 6, ":Start") == 0) out.push_back(c);
    return out;
  };
  g_calls.clear();
  Engine::Tick(0.02);
  EXPECT_EQ(starts(), (std::vector<std::string>{"m:Start"})) << "later was hidden before its turn";
  for (int i = 0; i < 3; ++i) Engine::Tick(0.02);
  EXPECT_EQ(starts(), (std::vector<std::string>{"m:Start", "made:Start"}));
  // Four ticks have passed since it was hidden, so the search for missing Starts must take it up
  // again.
  later->SetActive(true);
  for (int i = 0; i < 2; ++i) Engine::Tick(0.02);
  EXPECT_EQ(starts(), (std::vector<std::string>{"m:Start", "made:Start", "later:Start"}));
}

TEST_F(ObjectTest, ActivationChangesDuringATickTakeEffectFromTheNextTick) {
  struct Case {
    const char* name;
    std::function<void(GameObject* p, Actor* a, Actor* b)> setUp;  // before the first tick
    std::function<void(GameObject* p, Actor* a, Actor* b)> act;     // in a's first armed Update
    // tick1 is the log of the tick in which act runs, tick2 that of the one after.
    std::vector<std::string> tick1, tick2;
  };
  auto none = [](GameObject*, Actor*, Actor*) {};
  // Removal and addition differ in timing. A later actor that is hidden, disabled or destroyed
  // already misses its turn in tick1, while one that is shown, enabled or created waits for tick2,
  // where its Start comes before all the Updates. A changed sibling order also shows only in
  // tick2.
  const std::vector<Case> cases = {
      {"deactivate a later object", none, [](GameObject*, Actor*, Actor* b) { b->gameObject->SetActive(false); },
       {"a:Update"}, {"a:Update"}},
      {"activate an object", [](GameObject*, Actor*, Actor* b) { b->gameObject->SetActive(false); },
       [](GameObject*, Actor*, Actor* b) { b->gameObject->SetActive(true); }, {"a:Update"},
       {"b:Start", "a:Update", "b:Update"}},
      {"disable a later component", none, [](GameObject*, Actor*, Actor* b) { b->SetEnabled(false); }, {"a:Update"},
       {"a:Update"}},
      {"enable a component", [](GameObject*, Actor*, Actor* b) { b->SetEnabled(false); },
       [](GameObject*, Actor*, Actor* b) { b->SetEnabled(true); }, {"a:Update"}, {"b:Start", "a:Update", "b:Update"}},
      {"destroy a later object", none, [](GameObject*, Actor*, Actor* b) { GameObject::Destroy(b->gameObject); },
       {"a:Update"}, {"a:Update"}},
      {"create an object", none,
       [](GameObject* p, Actor* a, Actor*) {
         auto* c = GameObject::Create("c", p)->AddComponent<Actor>();
         // Tag and log can be filled in after AddComponent because Start does not run until the
         // next tick.
         c->tag = "c";
         c->log = a->log;
       },
       {"a:Update", "b:Update"}, {"c:Start", "a:Update", "b:Update", "c:Update"}},
      {"move to the end of its siblings", none, [](GameObject*, Actor* a, Actor*) { a->transform().SetAsLastSibling(); },
       {"a:Update", "b:Update"}, {"b:Update", "a:Update"}},
      {"move under an inactive parent", none,
       [](GameObject*, Actor*, Actor* b) {
         auto* hidden = GameObject::Create("hidden");
         hidden->SetActive(false);
         b->transform().SetParent(&hidden->transform);
       },
       {"a:Update"}, {"a:Update"}},
      {"deactivate itself", none, [](GameObject*, Actor* a, Actor*) { a->gameObject->SetActive(false); },
       {"a:Update", "b:Update"}, {"b:Update"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Actors of the previous case still point to its log, which is gone by now, so no tick may run
    // before this reset.
    Engine::Reset();
    std::vector<std::string> log;
    auto* p = GameObject::Create("p");
    auto make = [&](const char* tag) {
      auto* x = GameObject::Create(tag, p)->AddComponent<Actor>();
      x->tag = tag;
      x->log = &log;
      return x;
    };
    Actor* a = make("a");
    Actor* b = make("b");
    a->act = [&, p, a, b] { tc.act(p, a, b); };
    // Has to precede the first tick: an actor hidden or disabled here gets no Start in it, which
    // is why "b:Start" turns up in tick2 of those cases.
    tc.setUp(p, a, b);
    Engine::Tick(0.02);
    // Drops the Starts and Updates of the settling tick, leaving only what the armed tick does.
    log.clear();
    a->armed = true;
    Engine::Tick(0.02);
    EXPECT_EQ(log, tc.tick1);
    log.clear();
    Engine::Tick(0.02);
    EXPECT_EQ(log, tc.tick2);
  }
}
