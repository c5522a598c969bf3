// SPDX-License-Identifier: GPL-3.0-or-later
// A buffer used again from piece to piece: it grows when a piece needs more
// and is never cleared, as every use writes what it then reads.
#pragma once

#include <cstddef>
#include <memory>

namespace s2big5 {

template <typename T>
class Scratch {
 public:
  // Room for `size` elements, their values left as they are. Throws std::bad_alloc.
  T* Get(std::size_t size) {
    if (size > size_) {
      // The old room goes first, and with it its size: where the new one
      // cannot be had, the next call must not take the empty buffer for room.
      data_.reset();
      size_ = 0;
      data_.reset(new T[size]);  // default-initialised: not zeroed
      size_ = size;
    }
    return data_.get();
  }
  T* data() const { return data_.get(); }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0;
};

}  // namespace s2big5
