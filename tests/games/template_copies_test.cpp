// Copying an object repoints every reference that its subtree holds into the
// subtree to the copied objects, and leaves references out of it alone. The
// references come from the components' field declarations, so one table of
// scenes covers every component that has one: each reference found in a
// running scene is checked on a copy of the smallest subtree that holds both
// ends, and on a copy of the referring object alone.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "games/GameCatalogue.h"
#include "platform/automation/DemoScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Random.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Ui.h"
#include "screens/ScreenScenes.h"
#include "shell/GameManager.h"
#include "support/Frame.h"

namespace mg {
namespace {

struct SceneCase {
  std::string scene;
  // How it is opened: a game at level 1 (its row of the table), a screen
  // after the loading scene, or on its own.
  enum Kind { Game, Screen, Alone } kind;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

std::vector<SceneCase> AllScenes() {
  std::vector<SceneCase> out = {{"LoadingGameScene", SceneCase::Alone},
                                {"HomeScene", SceneCase::Screen},
                                {"LevelSelectScene", SceneCase::Screen},
                                {"DemoScene", SceneCase::Alone}};
  for (const GameInfo& g : AllGames())
    if (g.build) out.push_back({g.scene, SceneCase::Game});
  return out;
}

// The child indices from `root` down to `o`, or nullopt when `o` is not in
// its subtree. Destroyed children are not copied, so they are not counted.
std::optional<std::vector<size_t>> PathFrom(const GameObject& root, const GameObject* o) {
  std::vector<size_t> path;
  for (; o != &root; o = o->parent()) {
    const GameObject* parent = o->parent();
    if (!parent) return std::nullopt;
    size_t live = 0;
    bool found = false;
    for (const auto& c : parent->children()) {
      if (c.get() == o) {
        found = true;
        break;
      }
      live += !c->destroyed();
    }
    if (!found) return std::nullopt;
    path.insert(path.begin(), live);
  }
  return path;
}

GameObject* Follow(GameObject& root, const std::vector<size_t>& path) {
  GameObject* o = &root;
  for (size_t i : path) {
    size_t live = 0;
    GameObject* next = nullptr;
    for (const auto& c : o->children()) {
      if (c->destroyed()) continue;
      if (live++ == i) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    o = next;
  }
  return o;
}

// The `nth` component of the object's components with `type`'s name.
Component* NthOfType(const GameObject& o, std::string_view type, size_t nth) {
  for (const auto& c : o.components())
    if (c->typeName() == type && nth-- == 0) return c.get();
  return nullptr;
}

const GameObject* CommonAncestor(const GameObject* a, const GameObject* b) {
  std::set<const GameObject*> up;
  for (const GameObject* o = a; o; o = o->parent()) up.insert(o);
  for (const GameObject* o = b; o; o = o->parent())
    if (up.count(o)) return o;
  return nullptr;
}

std::string Name(const GameObject* o) { return o ? o->Path() : "nothing"; }

// One reference of a component: which component, which field, where to.
struct Reference {
  const GameObject* holder;
  std::string type;
  size_t nth;  // among the holder's components of that type
  size_t field;
  std::string fieldName;
  const GameObject* target;
};

class TemplateCopies : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    PlayerPrefs::Install(nullptr);
    Random::Seed(3);
    RegisterAllScenes(engine);
    automation::RegisterDemoScene(engine);
  }
  void TearDown() override { PlayerPrefs::Install(nullptr); }

  std::vector<Reference> References() {
    std::vector<Reference> out;
    engine.ForEachObject([&](GameObject& o) {
      std::map<std::string_view, size_t> seen;
      for (const auto& c : o.components()) {
        const size_t nth = seen[c->typeName()]++;
        std::vector<RefField> fields = ReferenceFields(*c);
        for (size_t f = 0; f < fields.size(); ++f)
          if (fields[f].target)
            out.push_back(
                {&o, std::string(c->typeName()), nth, f, fields[f].name, fields[f].target});
      }
    });
    return out;
  }

  // Copies `root` under an inactive holder, so that nothing of the copy
  // wakes, and checks the references of `refs` held inside it. Returns the
  // holder, to be destroyed once every copy is checked.
  GameObject& CheckCopyOf(const GameObject& root, const std::vector<const Reference*>& refs) {
    GameObject& holder = engine.CreateObject("CopyHolder");
    holder.SetActive(false);
    GameObject& copy = Instantiate(root, &holder);
    for (const Reference* r : refs) {
      const std::string what = r->type + "." + r->fieldName + " of " + Name(r->holder) + " (" +
                               Name(r->target) + ") in a copy of " + Name(&root);
      std::optional<std::vector<size_t>> at = PathFrom(root, r->holder);
      GameObject* holderCopy = at ? Follow(copy, *at) : nullptr;
      if (!holderCopy) {
        ADD_FAILURE() << what << ": the holder has no copy";
        continue;
      }
      Component* c = NthOfType(*holderCopy, r->type, r->nth);
      if (!c) continue;  // a component that is never copied
      std::vector<RefField> fields = ReferenceFields(*c);
      if (r->field >= fields.size()) {
        ADD_FAILURE() << what << ": the copy declares fewer references";
        continue;
      }
      std::optional<std::vector<size_t>> targetAt = PathFrom(root, r->target);
      const GameObject* want = targetAt ? Follow(copy, *targetAt) : r->target;
      EXPECT_EQ(fields[r->field].target, want)
          << what << " points at " << Name(fields[r->field].target) << ", not at "
          << (targetAt ? "its copy " : "the same ") << Name(want);
      checkedTypes.insert(r->type);
    }
    return holder;
  }

  void CheckAll() {
    const std::vector<Reference> refs = References();
    std::map<const GameObject*, std::vector<const Reference*>> bySubtree;
    for (const Reference& r : refs) {
      if (const GameObject* top = CommonAncestor(r.holder, r.target)) bySubtree[top].push_back(&r);
      if (r.target != r.holder) bySubtree[r.holder].push_back(&r);
    }
    // No frame runs until every copy is checked: the objects the references
    // were read from stay as they were.
    std::vector<GameObject*> holders;
    for (const auto& [root, list] : bySubtree) holders.push_back(&CheckCopyOf(*root, list));
    for (GameObject* h : holders) Destroy(h);
    engine.Tick(test::kFrame);
  }

  Engine engine;
  std::set<std::string> checkedTypes;
};

TEST_P(TemplateCopies, ReferencesIntoTheCopiedSubtreePointIntoTheCopy) {
  const SceneCase& c = GetParam();
  if (c.kind == SceneCase::Game) {
    std::string error;
    ASSERT_TRUE(OpenGameAtLevel(engine, c.scene, 1, &error)) << error;
  } else {
    if (c.kind == SceneCase::Screen) {
      engine.LoadSceneNow("LoadingGameScene");
      ASSERT_NE(GameManager::Instance.get(), nullptr);
      GameManager::Instance->gamestate = GameManager::GameState::QUICK_SEARCH_SKILL;
    }
    engine.LoadSceneNow(c.scene);
  }
  ASSERT_EQ(engine.activeScene()->name(), c.scene);
  // As built, and once play has made its objects (copies of templates among them).
  engine.Tick(test::kFrame);
  {
    SCOPED_TRACE("first frame");
    CheckAll();
  }
  test::RunFor(engine, 5);
  {
    SCOPED_TRACE("after five seconds");
    CheckAll();
  }
  EXPECT_FALSE(checkedTypes.empty()) << "no references in " << c.scene;
  std::string types;
  for (const std::string& t : checkedTypes) types += (types.empty() ? "" : " ") + t;
  RecordProperty("checked", types);
}

// Every form a declaration takes, in one template: single references, lists,
// arrays, references the dump shows as what they point at, and references only
// copying sees; one reference leads out of the template and stays there.
class EveryForm final : public Component {
  MG_COMPONENT(EveryForm)
 public:
  Handle<GameObject> one;
  Handle<Text> label;
  std::vector<Handle<GameObject>> list;
  std::array<Handle<Image>, 2> pair;
  std::vector<Handle<Text>> shown;
  Handle<GameObject> copyOnly;
  Handle<GameObject> outside;
  void Fields(FieldVisitor& v) override {
    MG_FIELD(v, one);
    MG_FIELD(v, label, AsText);
    MG_FIELD(v, list);
    MG_FIELD(v, pair);
    MG_FIELD(v, shown, AsText);
    MG_COPY_ONLY(v, copyOnly);
    MG_FIELD(v, outside);
  }
};

TEST(TemplateCopy, EveryFormOfReferenceIsRepointedIntoTheCopy) {
  Engine engine;
  GameObject& elsewhere = engine.CreateObject("Elsewhere");
  GameObject& tmpl = engine.CreateObject("Template");
  Text& a = ui::MakeText(tmpl, "A", "a", {}, {10, 10}, 10);
  Image& b = ui::MakeImage(a.gameObject(), "B", "b", {}, {10, 10});
  Image& c = ui::MakeImage(tmpl, "C", "c", {}, {10, 10});
  EveryForm& f = ui::MakeRect(tmpl, "Holder", {}, {10, 10}).AddComponent<EveryForm>();
  f.one = Handle<GameObject>(&tmpl);
  f.label = Handle<Text>(&a);
  f.list = {Handle<GameObject>(&b.gameObject()), Handle<GameObject>(&elsewhere),
            Handle<GameObject>(&f.gameObject())};
  f.pair = {Handle<Image>(&c), Handle<Image>(&b)};
  f.shown = {Handle<Text>(&a)};
  f.copyOnly = Handle<GameObject>(&c.gameObject());
  f.outside = Handle<GameObject>(&elsewhere);
  tmpl.SetActive(false);

  GameObject& copy = Instantiate(tmpl);
  EveryForm* fc = copy.Find("Holder")->GetComponent<EveryForm>();
  ASSERT_NE(fc, nullptr);
  const std::vector<RefField> before = ReferenceFields(f);
  const std::vector<RefField> after = ReferenceFields(*fc);
  ASSERT_EQ(after.size(), before.size());
  ASSERT_EQ(before.size(), 10u);
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name);
    std::optional<std::vector<size_t>> at = PathFrom(tmpl, before[i].target);
    EXPECT_EQ(after[i].target, at ? Follow(copy, *at) : &elsewhere)
        << "points at " << Name(after[i].target);
  }
  // The template keeps its own.
  EXPECT_EQ(f.one.get(), &tmpl);
  EXPECT_EQ(f.pair[1].get(), &b);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TemplateCopies, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                           std::string name;
                           for (char ch : info.param.scene)
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
}  // namespace mg
