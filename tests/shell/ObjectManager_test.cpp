/*
 * Checks the pool of effect objects, and the spinning and label components beside it.
 * GetBundleEffect hands out an idle object or a new copy and lists it as active;
 * ReturnBundleEffect moves it back to the idle list. The templates get an offset, a scale and a
 * turn of their own, so a copy that kept any of these would be noticed. The tests compare the
 * lists by name and order.
 */
#include "shell/ObjectManager.h"

#include <gtest/gtest.h>

#include "platform/world/World.h"
#include "shell/Rotate.h"
#include "shell/SetLayerTextMesh.h"
#include "shell/ShellTestKit.h"

namespace mg {
namespace {

class ObjectManagerTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    GameObject& root = engine.CreateObject("Effects");
    pool = &root.AddComponent<ObjectManager>();
    pool->Holder = Handle<GameObject>(&engine.CreateObject("Holder", &root));
    // The holder sits away from the origin, so a copy's zero localPosition means that it lies at
    // its parent.
    pool->Holder->localPosition = {50, 50, 0};
    for (const char* name : {"icon_1", "icon_2", "icon_3"}) {
      GameObject& t = engine.CreateObject(name);
      t.localPosition = {5, 5, 0};
      t.localScale = {2, 2, 1};
      t.localRotation = 30;
      t.SetActive(false);
      pool->EffectTemplates.emplace_back(&t);
    }
  }
  std::vector<std::string> NamesOf(const std::vector<Handle<GameObject>>& list) {
    std::vector<std::string> out;
    // An empty handle becomes the text "null", so it keeps its place in the compared list.
    for (auto& h : list) out.push_back(h ? h->name : "null");
    return out;
  }
  ObjectManager* pool = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ObjectManagerTest, HandsOutFreshCopiesAndReusesReturnedOnes) {
  GameObject* first = pool->GetBundleEffect("icon_2", true);
  // The first copy is still in use, so this call has to make another one. The flag decides whether
  // the copy starts active.
  GameObject* second = pool->GetBundleEffect("icon_2", false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name, "icon_2");
  EXPECT_EQ(first->parent(), pool->Holder.get());
  EXPECT_EQ(first->localPosition, Vec3::Zero());
  EXPECT_EQ(first->localScale, Vec3::One());
  EXPECT_EQ(first->rotation(), 0);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(NamesOf(pool->BundleEffectActiveList), (Names{"icon_2", "icon_2"}));

  // Changes made while the object is in use must not survive its return and reuse, which the
  // checks on the reused object confirm.
  first->localScale = {3, 3, 1};
  first->setRotation(45);
  pool->ReturnBundleEffect(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool->BundleEffectActiveList.size(), 1u);
  GameObject* again = pool->GetBundleEffect("icon_2", true);
  // The same pointer shows that the idle object was reused, and the empty idle list below that it
  // was moved rather than copied.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->localScale, Vec3::One());
  EXPECT_EQ(again->rotation(), 0);
  EXPECT_TRUE(pool->BundleEffectList.empty());
}

TEST_F(ObjectManagerTest, UnknownNameGivesNullAndLeavesBothListsAlone) {
  // One round leaves one idle copy of each of the three templates, so the failed lookups have a
  // list to leave alone. ICON_1 fails because names are matched with their case.
  pool->PreCreateBundleEffect(1);
  EXPECT_EQ(pool->GetBundleEffect("icon_9", true), nullptr);
  EXPECT_EQ(pool->GetBundleEffect("ICON_1", true), nullptr);
  EXPECT_EQ(pool->BundleEffectList.size(), 3u);
  EXPECT_TRUE(pool->BundleEffectActiveList.empty());
}

TEST_F(ObjectManagerTest, PreCreateFillsTheIdleListInTemplateOrderPerRound) {
  // Zero and negative counts create nothing.
  pool->PreCreateBundleEffect(0);
  pool->PreCreateBundleEffect(-1);
  EXPECT_TRUE(pool->BundleEffectList.empty());
  pool->PreCreateBundleEffect(2);
  EXPECT_EQ(NamesOf(pool->BundleEffectList),
            (Names{"icon_1", "icon_2", "icon_3", "icon_1", "icon_2", "icon_3"}));
  for (auto& h : pool->BundleEffectList) {
    EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(h->parent(), pool->Holder.get());
    EXPECT_EQ(h->localPosition, Vec3::Zero());
  }
}

TEST_F(ObjectManagerTest, ReturnedObjectsMoveUnderTheHolderAndNullOrTwiceIsKept) {
  GameObject& loose = engine.CreateObject("icon_1");
  loose.localPosition = {300, 10, 0};
  // The pool did not hand this object out, yet it takes it in, moves it under the holder and
  // resets its position.
  pool->ReturnBundleEffect(&loose);
  EXPECT_EQ(loose.parent(), pool->Holder.get());
  EXPECT_EQ(loose.localPosition, Vec3::Zero());
  pool->ReturnBundleEffect(&loose);
  pool->ReturnBundleEffect(nullptr);
  // A second return adds a second entry for the same object, and null gets an entry too, so the
  // idle list can hold repeats and gaps.
  EXPECT_EQ(NamesOf(pool->BundleEffectList), (Names{"icon_1", "icon_1", "null"}));
  // The null entry is skipped by later searches.
  EXPECT_EQ(pool->GetBundleEffect("icon_1", true), &loose);
}

TEST_F(ObjectManagerTest, ALaterPoolRemovesItself) {
  GameObject& other = engine.CreateObject("Effects2");
  other.AddComponent<ObjectManager>();
  // The later pool's object is marked destroyed as soon as the component is added, without waiting
  // for a frame.
  EXPECT_TRUE(other.destroyed());
  EXPECT_EQ(ObjectManager::Instance.get(), pool);
}

TEST_F(ObjectManagerTest, RotateTurnsAHundredDegreesASecondAboutTheVerticalAxis) {
  GameObject& o = engine.CreateObject("Spinner");
  o.setRotation(20);
  Rotate& r = o.AddComponent<Rotate>();
  Run(0.9);
  // 0.9 s at 100 degrees a second gives 90, with 2 degrees of slack for the frame length. The
  // starting turn of 20 is kept as z.
  EXPECT_NEAR(r.angle.y, 90, 2);
  EXPECT_EQ(r.angle.x, 0);
  EXPECT_EQ(r.angle.z, 20);
  EXPECT_NEAR(o.rotation(), 20, 1e-4);
  // Seen from the front, a quarter turn leaves the object edge-on.
  EXPECT_NEAR(o.localScale.x, 0, 0.05);
}

TEST_F(ObjectManagerTest, TextMeshesLeaveEveryLayerButUiForItem) {
  struct Case {
    const char* layer;
    int order;
    const char* wantLayer;
    int wantOrder;
  };
  // Labels outside "UI" end up in "Item" with order 1, whatever their order was: Background goes
  // from 5 to 1. A label in "UI" keeps both its layer and its order 3.
  for (Case c :
       {Case{"Default", 0, "Item", 1}, Case{"Background", 5, "Item", 1}, Case{"UI", 3, "UI", 3}}) {
    GameObject& o = engine.CreateObject(std::string("Label_") + c.layer);
    TextMesh& t = o.AddComponent<TextMesh>();
    t.sortingLayerName = c.layer;
    t.sortingOrder = c.order;
    o.AddComponent<SetLayerTextMesh>();
    engine.Tick(test::kFrame);
    EXPECT_EQ(t.sortingLayerName, c.wantLayer) << c.layer;
    EXPECT_EQ(t.sortingOrder, c.wantOrder) << c.layer;
  }
  // No text mesh: nothing to do, nothing breaks.
  engine.CreateObject("Plain").AddComponent<SetLayerTextMesh>();
  engine.Tick(test::kFrame);
}

}  // namespace
}  // namespace mg
