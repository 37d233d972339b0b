#pragma once
// TComponent: the owned objects of a program. A component is created with its
// owner and destroyed by it, in creation order; deleting one early takes it out
// of its owner's list. Components have a Name unique among their owner's, a Tag,
// free notifications for components that refer to each other, and a loading flag
// that lets setters behave as while a window is being assembled.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/persistent.h"

namespace desktop {

enum class TOperation { opInsert, opRemove };

enum class TComponentStateFlag { csLoading, csDestroying, csDesigning };
DESKTOP_ENUM(TComponentStateFlag, L"csLoading", L"csDestroying", L"csDesigning")
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
  DESKTOP_PERSISTENT(TComponent)

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  const std::vector<TComponent*>& ComponentList() const { return components_; }
  // The position of this component in its owner's list, or -1.
  int ComponentIndex() const;
  // The owned component with this name (case-insensitive), or null.
  TComponent* FindComponent(std::wstring_view name) const;

  const std::wstring& Name() const { return name_; }
  // A name must be empty or an identifier unique among the owner's components;
  // otherwise EComponentError.
  virtual void SetName(const std::wstring& name);
  std::int64_t Tag() const { return tag_; }
  void SetTag(std::int64_t tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  bool IsLoading() const { return state_.Contains(TComponentStateFlag::csLoading); }
  bool IsDestroying() const { return state_.Contains(TComponentStateFlag::csDestroying); }

  // Marks this component and everything it owns as loading; EndLoading clears
  // the mark and calls Loaded on each, this component first, then the owned ones
  // in creation order.
  void BeginLoading();
  void EndLoading();

  // Asks to be told (Notification with opRemove) when component goes away, and
  // the reverse: each side hears of the other's destruction.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Frees every owned component now, in creation order. Destructors of
  // descendants call it when their owned components must go while the
  // descendant's own part still exists.
  void DestroyComponents();

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

 protected:
  virtual void Notification(TComponent* component, TOperation operation);
  virtual void Loaded();
  // Called at the start of destruction by the most derived destructor that
  // cares (sets csDestroying); the base destructor calls it too.
  void Destroying();

 private:
  void ValidateRename(const std::wstring& name) const;

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  std::wstring name_;
  std::int64_t tag_ = 0;
  TComponentState state_;
};

}  // namespace desktop
