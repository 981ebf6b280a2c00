#pragma once
// What the handles' sources share.
#include "EditorMisiones/EditorNode.h"

namespace editor_handles {

// Clones of the entries or parameters (their keys or names copied), each value's parent the node.
EditorEntryList CopiaEntradas(const EditorEntryList& origen, EditorNode* pPadre);

}  // namespace editor_handles
