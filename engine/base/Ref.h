#pragma once
// Ref: intrusive reference count shared by every scene-graph object.
// Ptr<T>: the owning handle. Raw pointers never own.

#include <cstddef>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Deletes the object when the last reference goes away.
    void release() {
        if (--refs_ == 0) delete this;
    }
    int getReferenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refs_ = 0;
};

template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    // Taking a raw pointer adds a reference; a freshly made object starts at zero.
    Ptr(T* p) : p_(p) { if (p_) p_->retain(); }
    Ptr(const Ptr& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    Ptr(const Ptr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ptr() { if (p_) p_->release(); }

    Ptr& operator=(const Ptr& o) { Ptr(o).swap(*this); return *this; }
    Ptr& operator=(Ptr&& o) noexcept { Ptr(std::move(o)).swap(*this); return *this; }
    Ptr& operator=(std::nullptr_t) { Ptr().swap(*this); return *this; }

    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }
    void reset() { Ptr().swap(*this); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

template <class T, class U>
Ptr<T> dynamicPtrCast(const Ptr<U>& p) { return Ptr<T>(dynamic_cast<T*>(p.get())); }

// Two-phase creation: construct, then init(args...); a failed init yields null.
template <class T, class... Args>
Ptr<T> createWith(Args&&... args) {
    Ptr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return {};
    return p;
}

} // namespace eng
