#pragma once

// One word of Word Memory's rising stream, made from the scene's template by the controller.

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
