#include "bench/CountedWork.h"

namespace bench {

void CountedWork(const std::function<void()>& work) {
  work();
  // Not a tail call: the counter sees the work return into this function,
  // and this function return to its caller.
  asm volatile("" ::: "memory");
}

}  // namespace bench
