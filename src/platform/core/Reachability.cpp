/*
 * Judges connectivity by walking the interface list until one entry qualifies. No packet is sent,
 * so a positive answer does not prove that a host can be reached.
 */
#include "platform/core/Reachability.h"

// A browser asks navigator.onLine instead (WebReachability.cpp).
#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>

namespace mg {

NetworkReachability ProbeReachability() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // Entries may carry no address, so this null test must precede reading sa_family.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP)) continue;
    if (!(i->ifa_flags & IFF_RUNNING)) continue;
    int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) {
      up = true;
      break;
    }
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace mg

#endif  // !__EMSCRIPTEN__
