#pragma once
// A whole MSB text or file to and from the editor's tree: what the editor's document loads and
// saves, and what the mirror tool reads and writes.
#include <cstdint>
#include <memory>
#include <string>

class EditorNode;

// What a read lost without failing: words and strings cut to the tokenizer's 255 characters, and
// the line of the first.
struct TPerdidasLectura {
  int32_t nCortados = 0;
  int32_t iLineaPrimerCorte = 0;
};

// The tree of a whole text (the tokenizer keeps comments and does not expand macros); null, with
// an ERR line, when the text does not start with a list, block, word or macro (comments before it
// aside: they become the first comments of a list or block, before its first item), or fails to
// read. Of what follows the first node only its comments are read, kept as the root's foot.
std::unique_ptr<EditorNode> ReadEditorTree(const char* szTexto, TPerdidasLectura* pPerdidas = nullptr);
// The same for a file found through the file system (packs first).
std::unique_ptr<EditorNode> LoadEditorTree(const char* szFichero, TPerdidasLectura* pPerdidas = nullptr);

// The tree measured and written as MSB text in the editor's layout (no final line end).
std::string WriteEditorTree(EditorNode& raiz);

// Writes the tree over `szFichero` in one step: the text goes to a temporary file beside it, every
// write and the close are checked, then the temporary file replaces the old one. On success the
// root's modified flag is cleared; on failure (an ERR line) the old file and the flag stay.
bool SaveEditorTree(EditorNode& raiz, const char* szFichero);
