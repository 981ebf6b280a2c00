// The global text table's line reader, as the text-id picker lists it: every line of any bytes
// gives a four-character id at most and its text from the sixth character on; no line is empty.
// The sound list's reader on the same bytes: each record's text lies inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EditorMisiones/ListasDatos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  for (const TLineaTexto& l : LineasDeTextos(texto.c_str()))
    if (l.id.empty() || l.id.size() > 4 || l.texto.size() > size) std::abort();
  for (const std::string& s : SonidosDeLista(texto.c_str()))
    if (s.size() > size || s.find_first_of("\r\n") != std::string::npos) std::abort();
  return 0;
}
