#include "desktop/component.h"

#include <algorithm>

namespace desktop {

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = DefineClass<TComponent, TPersistent>(L"TComponent", [](auto& p) {
    p.String(L"Name", &TComponent::Name, &TComponent::SetName);
    p.Int64(L"Tag", &TComponent::Tag, &TComponent::SetTag, 0);
  });
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Everyone who asked to hear of this component's end hears of it now, while
  // the component is still a valid object.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    auto& back = other->freeNotifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::Destroying() { state_.Include(TComponentStateFlag::csDestroying); }

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* first = components_.front();
    RemoveComponent(first);
    delete first;
  }
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::wstring_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameText(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::ValidateRename(const std::wstring& name) const {
  if (name.empty()) return;
  if (!IsValidIdent(name)) throw EComponentError(L"'" + name + L"' is not a valid component name");
  if (owner_ != nullptr) {
    TComponent* existing = owner_->FindComponent(name);
    if (existing != nullptr && existing != this) {
      throw EComponentError(L"A component named " + name + L" already exists");
    }
  }
}

void TComponent::SetName(const std::wstring& name) {
  if (name == name_) return;
  ValidateRename(name);
  name_ = name;
}

void TComponent::InsertComponent(TComponent* component) {
  if (component == nullptr || component->owner_ == this) return;
  if (component->owner_ != nullptr) component->owner_->RemoveComponent(component);
  if (!component->name_.empty()) {
    TComponent* existing = FindComponent(component->name_);
    if (existing != nullptr) throw EComponentError(L"A component named " + component->name_ + L" already exists");
  }
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it == components_.end()) return;
  Notification(component, TOperation::opRemove);
  components_.erase(std::find(components_.begin(), components_.end(), component));
  component->owner_ = nullptr;
}

void TComponent::BeginLoading() {
  state_.Include(TComponentStateFlag::csLoading);
  for (TComponent* c : components_) c->BeginLoading();
}

void TComponent::EndLoading() {
  if (!IsLoading()) return;
  state_.Exclude(TComponentStateFlag::csLoading);
  Loaded();
  for (TComponent* c : std::vector<TComponent*>(components_)) c->EndLoading();
}

void TComponent::Loaded() {}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    freeNotifies_.push_back(component);
  }
  auto& back = component->freeNotifies_;
  if (std::find(back.begin(), back.end(), this) == back.end()) back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), component), freeNotifies_.end());
  auto& back = component->freeNotifies_;
  back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Owned components hear of removals too, so that references between siblings
  // are cleared before one of them goes.
  if (operation == TOperation::opRemove && component != nullptr) {
    for (TComponent* c : std::vector<TComponent*>(components_)) {
      if (c != component) c->Notification(component, operation);
    }
  }
}

}  // namespace desktop
