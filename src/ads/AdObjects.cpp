#include "ads/AdObjects.h"

namespace mg {

void CreatePersistentAdObjects(Scene& /*scene*/) {}

}  // namespace mg
