#pragma once

#include <utility>

namespace engine {

// Owning smart pointer for Ref objects: holds one reference for as long as it points at the object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _ptr(object) {
        if (_ptr) _ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._ptr) {}
    RefPtr(RefPtr&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other._ptr; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            _ptr = std::exchange(other._ptr, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retain first so that assigning the object we already hold cannot free it.
        if (object) object->retain();
        T* old = _ptr;
        _ptr = object;
        if (old) old->release();
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(_ptr, nullptr)) old->release();
    }

    T* get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    operator T*() const { return _ptr; }

private:
    T* _ptr = nullptr;
};

}  // namespace engine
