#pragma once

#include <utility>

namespace engine {

// The body every static create() factory shares: runs `init(object)` on a freshly built object (null when
// std::nothrow failed) and, on success, hands the creator's reference to the autorelease pool; otherwise drops
// that reference and returns nullptr. The caller does the `new` and disposal goes through release(), so classes
// with non-public constructors or destructors can use it.
template <typename T, typename Init>
T* createRef(T* object, Init&& init) {
  if (object != nullptr && std::forward<Init>(init)(object)) {
    object->autorelease();
    return object;
  }
  if (object != nullptr) object->release();
  return nullptr;
}

}  // namespace engine
