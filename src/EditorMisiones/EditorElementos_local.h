#pragma once
// The element page's small lookups, shared by the editor window's files.
#include <cstdint>

#include "EditorMisiones/EditorNode.h"

namespace editor_elementos {

// An element's token: the "Token" parameter of a macro instance (any case), the "TOKEN" key of a
// block.
inline const char* TokenDe(const EditorNode* e, char* pBuffer, int32_t iTam) {
  if (pBuffer && iTam > 0) pBuffer[0] = '\0';
  if (!e) return nullptr;
  return e->IsMacro() ? e->GetParamText("token", pBuffer, iTam, 0) : e->GetKeyText("TOKEN", pBuffer, iTam);
}

inline EditorNode* Mundo(EditorNode* pRaiz) { return pRaiz ? pRaiz->GetByKey("MUNDO") : nullptr; }
inline EditorNode* Bichos(EditorNode* pRaiz) {
  EditorNode* m = Mundo(pRaiz);
  return m ? m->GetByKey("BICHOS") : nullptr;
}
inline EditorNode* Entes(EditorNode* pRaiz) {
  EditorNode* m = Mundo(pRaiz);
  return m ? m->GetByKey("ENTES") : nullptr;
}
// An element's nested unit list: the "bichos" parameter of a macro instance, the "BICHOS" key of
// a block.
inline EditorNode* Anidados(const EditorNode* e) {
  if (!e) return nullptr;
  return e->IsMacro() ? e->GetParam("bichos") : e->GetByKey("BICHOS");
}

}  // namespace editor_elementos
