/*
 * Holds the one shared queue, built on first use.
 */
#include "platform/core/MainThread.h"

namespace mg {

MainThreadQueue& MainThread() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace mg
