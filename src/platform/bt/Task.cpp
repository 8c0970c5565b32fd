/*
 * Forwards a task's accessors to its owning tree, which must be set first, so they cannot be used
 * in a task's constructor.
 */
#include "platform/bt/Task.h"

#include "platform/bt/BehaviorTree.h"

namespace hl {

GameObject& Task::gameObject() const { return tree_->gameObject(); }
Transform& Task::transform() const { return tree_->transform(); }
Variables& Task::variables() const { return tree_->variables(); }
Random& Task::random() const { return tree_->random(); }

}  // namespace hl
