// A macro file's parameter header and body on arbitrary bytes: the header's lines (kind, name,
// text and flags, or layout directives), the body after the "---" line with its placeholders
// blanked, and the macro's side. Every field comes from one line of at most 255 characters that
// holds no "#", every parameter has a kind and a name, and the blanking keeps the body's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EditorMisiones/WinEdit_Macro/CabeceraMacro.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"

namespace {

void Comprueba(bool b) {
  if (!b) std::abort();
}

bool SinAlmohadilla(const std::string& s) { return s.find('#') == std::string::npos && s.find('\n') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texto(reinterpret_cast<const char*>(data), size);
  for (const TLineaCabecera& l : LeeCabeceraMacro(texto)) {
    Comprueba(SinAlmohadilla(l.tipoDato) && SinAlmohadilla(l.nombre) && SinAlmohadilla(l.texto));
    Comprueba(l.tipoDato.size() + l.nombre.size() + l.texto.size() <= kLineaCabeceraMaxima);
    if (l.tipo == TLineaCabecera::Tipo::parametro) {
      Comprueba(!l.tipoDato.empty() && !l.nombre.empty());
      (void)BuscaTipoMacro(l.tipoDato);
    }
  }
  std::string cuerpo;
  if (CuerpoMacro(texto, cuerpo)) {
    Comprueba(cuerpo.size() + 3 <= size);
    const size_t n = cuerpo.size();
    BlanqueaMarcadores(cuerpo);
    Comprueba(cuerpo.size() == n);
  } else {
    Comprueba(cuerpo.empty());
  }
  Comprueba(BandoDeMacro(texto).size() <= 15);
  return 0;
}
