#pragma once

// Lazily created process-wide instance. The only state is the class-wide pointer, so a class may
// also be destroyed by hand (its destructor is expected to clear m_this) and the next
// getInstance() builds a fresh one.
template <class T>
class CSingleton {
public:
    static T* m_this;

    static T* getInstance()
    {
        if (m_this == nullptr) {
            m_this = new T();
        }
        return m_this;
    }
};

template <class T>
T* CSingleton<T>::m_this = nullptr;
