// Reachability in a browser: the desktop's question, asked of navigator.onLine.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "platform/core/Reachability.h"

namespace mg {
namespace {

EM_JS(int, NavigatorOnLine, (), { return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0; });

}  // namespace

NetworkReachability ProbeReachability() {
  return NavigatorOnLine() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
}

}  // namespace mg

#endif  // __EMSCRIPTEN__
