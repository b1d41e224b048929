#include "games/word_memory/WordPefabs.h"

#include "platform/core/Fields.h"

namespace mg {

void WordPefabs::Fields(FieldVisitor& v) { MG_FIELD(v, TextWord); }

}  // namespace mg
