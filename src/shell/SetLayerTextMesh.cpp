#include "shell/SetLayerTextMesh.h"

#include "platform/core/Fields.h"
#include "platform/world/World.h"
#include "shell/GameConsts.h"

namespace mg {

void SetLayerTextMesh::Start() {
  textMesh = Handle<TextMesh>(gameObject().GetComponent<TextMesh>());
  TextMesh* t = textMesh.get();
  // Checked once, in Start, so a layer set later stands.
  if (!t || t->sortingLayerName == GameConsts::LAYER_UI) return;
  t->sortingLayerName = GameConsts::LAYER_ITEM;
  t->sortingOrder = 1;
}

void SetLayerTextMesh::Fields(FieldVisitor& v) { MG_FIELD(v, textMesh); }

}  // namespace mg
