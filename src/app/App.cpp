#include "app/App.h"

namespace mg::app {

int Main(int, char**) { return 0; }

}  // namespace mg::app
