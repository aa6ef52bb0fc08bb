/*
 * Wraps std::vector so that inserting a pointer calls retain() on it and removing it calls
 * release(). Mutators take the reference before storing a pointer and give it up after the pointer
 * has left the storage, so a destructor run by release() finds the container already updated.
 * Moves and swaps carry pointers across without touching the counts.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {

// A std::vector of Ref pointers that holds one reference to every element it contains.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> list) {
        for (T object : list) pushBack(object);
    }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    // The references travel with the pointers, so no count changes; the source is emptied so that
    // its destructor releases nothing.
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() { clear(); }

    // Copy and swap: the new elements are retained before the old ones are released, when `copy`
    // goes out of scope. An object present in both vectors therefore keeps at least one reference
    // throughout.
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    void swap(Vector& other) noexcept { _data.swap(other._data); }

    // Null is dropped silently, which lets the removal methods call release() without a check.
    void pushBack(T object) {
        if (!object) return;
        object->retain();
        _data.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T object : other) pushBack(object);
    }
    // An index equal to size() appends: with 3 elements, 0 to 3 are accepted and 4 is ignored.
    void insert(size_t index, T object) {
        if (!object || index > _data.size()) return;
        object->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    void popBack() {
        if (_data.empty()) return;
        T last = _data.back();
        _data.pop_back();
        last->release();
    }
    // Removes the first occurrence (or every occurrence); releasing happens after the element left the vector.
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = _data.begin(); it != _data.end();) {
            if (*it == object) {
                it = _data.erase(it);
                object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    // The position must refer to an element, not end(), because it is dereferenced first.
    iterator erase(iterator position) {
        T object = *position;
        auto next = _data.erase(position);
        object->release();
        return next;
    }
    iterator erase(size_t index) { return erase(_data.begin() + static_cast<std::ptrdiff_t>(index)); }
    void replace(size_t index, T object) {
        if (!object || index >= _data.size()) return;
        // Retain comes before release so that replacing an element with itself cannot drop its
        // last reference.
        object->retain();
        T old = _data[index];
        _data[index] = object;
        old->release();
    }
    void clear() {
        std::vector<T> old;
        // Emptying the member first means that code run by a release() sees an empty vector
        // instead of half-released pointers.
        old.swap(_data);
        for (T object : old) object->release();
    }

    T at(size_t index) const { return _data.at(index); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }
    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    // Index of the first occurrence, or -1.
    long getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    const std::vector<T>& data() const { return _data; }

private:
    void retainAll() {
        for (T object : _data) object->retain();
    }
    std::vector<T> _data;
};

}  // namespace engine
