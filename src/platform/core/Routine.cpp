/*
 * Frees a coroutine frame still held when a Routine is overwritten or dies; a released or
 * moved-from one holds null.
 */
#include "platform/core/Routine.h"

namespace rc {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace rc
