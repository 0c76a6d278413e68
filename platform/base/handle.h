#pragma once

#include <memory>

namespace fm {

template <auto Release>
struct Releaser {
  template <class Object>
  void operator()(Object* object) const {
    Release(object);
  }
};

// Owns an object of a C library, which the function `Release` frees.
template <class Object, auto Release>
using Handle = std::unique_ptr<Object, Releaser<Release>>;

}  // namespace fm
