// The owned reference of a component or interface pointer.
#pragma once

#include <utility>

// Reference holder in the manner of scoped_refptr: adds a reference only for non-null
// pointers it is given with AddRef semantics, releases in the destructor.
template <class T>
class VUNRef {
 public:
  VUNRef() = default;
  // Takes over a reference the caller already owns.
  static VUNRef Adopt(T* p) {
    VUNRef r;
    r.p_ = p;
    return r;
  }
  VUNRef(const VUNRef& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  VUNRef(VUNRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  VUNRef& operator=(VUNRef other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~VUNRef() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // Out parameter for a query or an instantiation.
  void** out() {
    reset();
    return reinterpret_cast<void**>(&p_);
  }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  // Hands the reference over to the caller, who then owns it.
  [[nodiscard]] T* release() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  T* p_ = nullptr;
};
