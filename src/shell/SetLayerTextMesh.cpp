#include "shell/SetLayerTextMesh.h"

#include "platform/world/World.h"
#include "shell/DumpRefs.h"
#include "shell/GameConsts.h"

namespace mg {

void SetLayerTextMesh::Start() {
  textMesh = Handle<TextMesh>(gameObject().GetComponent<TextMesh>());
  TextMesh* t = textMesh.get();
  if (!t || t->sortingLayerName == GameConsts::LAYER_UI) return;
  t->sortingLayerName = GameConsts::LAYER_ITEM;
  t->sortingOrder = 1;
}

void SetLayerTextMesh::Dump(nlohmann::json& out) const { out["textMesh"] = RefName(textMesh); }

}  // namespace mg
