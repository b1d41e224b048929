#pragma once

// Components with a colour that colour tweens drive.

#include "platform/core/Math.h"

namespace mg {

// A component with a colour that colour tweens can drive (images, texts,
// sprite renderers, text meshes).
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

}  // namespace mg
