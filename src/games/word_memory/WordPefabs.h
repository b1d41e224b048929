#pragma once

#include "platform/core/Engine.h"
#include "platform/world/WorldRenderer.h"

namespace mg {

// One word of the rising stream.
class WordPefabs : public Component {
  MG_COMPONENT(WordPefabs)
 public:
  Handle<TextMesh> TextWord;
  void Fields(FieldVisitor& v) override;
};

}  // namespace mg
