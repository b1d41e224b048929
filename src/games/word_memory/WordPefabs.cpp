/*
 * Lists the word's text mesh for field visitors under "TextWord".
 */
#include "games/word_memory/WordPefabs.h"

#include "platform/core/Fields.h"

namespace mg {

void WordPefabs::Fields(FieldVisitor& v) { v("TextWord", TextWord); }

}  // namespace mg
