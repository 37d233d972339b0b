#include "desktop/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace desktop;

namespace {

std::vector<std::wstring>* g_log = nullptr;

class TProbe : public TComponent {
 public:
  TProbe(TComponent* owner, std::wstring label) : TComponent(owner), label_(std::move(label)) {}
  ~TProbe() override {
    if (g_log) g_log->push_back(L"free " + label_);
  }
  TComponent* partner = nullptr;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == TOperation::opRemove && c == partner) {
      partner = nullptr;
      if (g_log) g_log->push_back(label_ + L" forgets partner");
    }
  }
  void Loaded() override {
    if (g_log) g_log->push_back(L"loaded " + label_);
  }

 private:
  std::wstring label_;
};

struct LogScope {
  std::vector<std::wstring> log;
  LogScope() { g_log = &log; }
  ~LogScope() { g_log = nullptr; }
};

}  // namespace

TEST(Component, OwnerFreesOwnedComponentsInCreationOrder) {
  LogScope scope;
  auto* root = new TProbe(nullptr, L"root");
  auto* a = new TProbe(root, L"a");
  new TProbe(a, L"a1");
  new TProbe(root, L"b");
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(a->Owner(), root);
  delete root;
  EXPECT_EQ(scope.log, (std::vector<std::wstring>{L"free root", L"free a", L"free a1", L"free b"}));
}

TEST(Component, EarlyDeleteLeavesTheOwnersList) {
  TComponent root(nullptr);
  auto* a = new TComponent(&root);
  auto* b = new TComponent(&root);
  delete a;
  ASSERT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(root.Components(0), b);
  EXPECT_EQ(b->ComponentIndex(), 0);
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblings) {
  TComponent root(nullptr);
  auto* a = new TComponent(&root);
  auto* b = new TComponent(&root);
  a->SetName(L"CButton1");
  EXPECT_EQ(root.FindComponent(L"cbutton1"), a);
  EXPECT_THROW(b->SetName(L"CBUTTON1"), EComponentError);
  EXPECT_THROW(b->SetName(L"1st"), EComponentError);
  EXPECT_THROW(b->SetName(L"has space"), EComponentError);
  EXPECT_NO_THROW(b->SetName(L"CButton2"));
  EXPECT_NO_THROW(a->SetName(L""));
  EXPECT_EQ(root.FindComponent(L"CButton1"), nullptr);
  // Name and Tag are published.
  SetPropValue(*b, L"Tag", 7);
  EXPECT_EQ(b->Tag(), 7);
  EXPECT_EQ(GetPropValue(*b, L"Name"), TValue(L"CButton2"));
}

TEST(Component, FreeNotificationClearsReferences) {
  LogScope scope;
  TComponent root(nullptr);
  auto* a = new TProbe(&root, L"a");
  auto* other = new TProbe(nullptr, L"other");  // unowned, in no list of a's owner
  a->partner = other;
  a->FreeNotification(other);
  delete other;
  EXPECT_EQ(a->partner, nullptr);
  // Siblings hear of each other's removal through their owner.
  auto* b = new TProbe(&root, L"b");
  a->partner = b;
  delete b;
  EXPECT_EQ(a->partner, nullptr);
  EXPECT_EQ(scope.log, (std::vector<std::wstring>{L"free other", L"a forgets partner", L"free b",
                                                 L"a forgets partner"}));
}

TEST(Component, LoadingFlagAndLoadedOrder) {
  LogScope scope;
  TProbe root(nullptr, L"root");
  auto* a = new TProbe(&root, L"a");
  new TProbe(a, L"a1");
  new TProbe(&root, L"b");
  root.BeginLoading();
  EXPECT_TRUE(a->IsLoading());
  root.EndLoading();
  EXPECT_FALSE(a->IsLoading());
  EXPECT_EQ(scope.log, (std::vector<std::wstring>{L"loaded root", L"loaded a", L"loaded a1", L"loaded b"}));
  scope.log.clear();
}
