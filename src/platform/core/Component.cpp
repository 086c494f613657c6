/*
 * Forwards a component's questions to its owning object; object_ starts null, so none of them may
 * be asked before it is set.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace cid {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

}  // namespace cid
