// The editor's document on arbitrary files: EditorDocument::Load of the bytes; a tree that loads
// takes nested handles on its first items, their commits and closes, and saves (to a file beside
// it) to a text that loads again to the same bytes. The same bytes go to the readers of the sound
// list and the global texts, whose lines the editor's fillers list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "Base/GestorFicheros.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/ListasDatos.h"
#include "Platform/DebugOutput.h"

namespace {

// A scratch install folder for the process, with the file system on it; removed at the end.
struct Carpeta {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velta_fuzz_editor_doc_" + std::to_string(std::random_device{}()));
  CGestorFicheros ficheros;
  Carpeta() {
    platform::set_debug_output_sink([](std::string_view) {});
    std::filesystem::create_directories(dir);
    ficheros.Init((dir.string() + "/").c_str());
    g_pGestorFicheros = &ficheros;
  }
  ~Carpeta() {
    g_pGestorFicheros = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

CGestorFicheros& Ficheros() {
  static Carpeta c;
  return c.ficheros;
}

std::string Lee(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Handles nested down the first items, each committed and closed innermost first.
void Edita(EditorDocument& doc, EditorNode* p, int iNivel) {
  if (!p || iNivel >= 4) return;
  EditorNodeHandle* h = p->IsMacro() ? static_cast<EditorNodeHandle*>(doc.OpenMacroHandle(p))
                        : p->GetType() == EditorNode::TIPO_BLOQUE ? static_cast<EditorNodeHandle*>(doc.OpenBlockHandle(p))
                                                                  : doc.OpenListHandle(p, iNivel % 2 == 1);
  if (!h) return;
  // Below the handle: a list's first item, or a block's first entry's value, of the copy.
  EditorNode* hijo = h->GetChild(0);
  if (!hijo && p->GetType() == EditorNode::TIPO_BLOQUE) {
    const EditorContents c = p->GetContents();
    if (c.pEntradas && !c.pEntradas->empty()) hijo = h->GetByKey(c.pEntradas->front().m_Clave.c_str());
  }
  Edita(doc, hijo, iNivel + 1);
  h->AppendText("x");
  h->ReplaceText("K", "v");
  h->SetParamText("p", "1", iNivel % 3 - 1);
  h->Commit();
  doc.CloseHandle(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CGestorFicheros& f = Ficheros();
  const std::string texto(reinterpret_cast<const char*>(data), size);
  (void)SonidosDeLista(texto.c_str());
  (void)LineasDeTextos(texto.c_str());
  std::ofstream(f.RutaHost("ENTRADA.MIS"), std::ios::binary | std::ios::trunc) << texto;
  EditorDocument doc;
  doc.SetOwnsRoot(true);
  if (!doc.Load("ENTRADA.MIS")) return 0;
  Edita(doc, doc.GetRoot(), 0);
  if (doc.GetOpenCount() != 0 || doc.GetRoot()->m_bContieneAbierto) std::abort();
  if (!doc.Save("SALIDA.MIS")) return 0;
  const std::string una = Lee(f.RutaHost("SALIDA.MIS"));
  EditorDocument otro;
  otro.SetOwnsRoot(true);
  if (!otro.Load("SALIDA.MIS") || !otro.Save("SALIDA2.MIS") || Lee(f.RutaHost("SALIDA2.MIS")) != una) std::abort();
  return 0;
}
