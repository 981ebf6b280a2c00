#pragma once
// A whole MSB text or file to and from the editor's tree: what the editor's document loads and
// saves, and what the mirror tool reads and writes.
#include <memory>
#include <string>

class EditorNode;

// The tree of a whole text (the tokenizer keeps comments and does not expand macros); null, with
// an ERR line, when the text does not start with a list, block, word or macro (comments before it
// aside: they become the first comments of a list or block, before its first item), or fails to
// read. What follows the first node is not read.
std::unique_ptr<EditorNode> ReadEditorTree(const char* szTexto);
// The same for a file found through the file system (packs first).
std::unique_ptr<EditorNode> LoadEditorTree(const char* szFichero);

// The tree measured and written as MSB text in the editor's layout (no final line end).
std::string WriteEditorTree(EditorNode& raiz);

// Writes the tree over `szFichero` in one step: the text goes to a temporary file beside it, every
// write and the close are checked, then the temporary file replaces the old one. On success the
// root's modified flag is cleared; on failure (an ERR line) the old file and the flag stay.
bool SaveEditorTree(EditorNode& raiz, const char* szFichero);
