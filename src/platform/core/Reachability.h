#pragma once

// Internet reachability as the machine's network interfaces tell it.

#include "platform/core/Engine.h"

namespace mg {

// What the machine's network interfaces say: a local area network while a
// non-loopback interface is up with an address, else not reachable. In a
// browser: a local area network while navigator.onLine holds.
NetworkReachability ProbeReachability();

}  // namespace mg
