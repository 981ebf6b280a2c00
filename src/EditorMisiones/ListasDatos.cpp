/*
 * Cuts a whole text into lines with one shared walker, PorLineas, and lets each reader keep the
 * part of the line it needs; a null text yields an empty result.
 */
#include "EditorMisiones/ListasDatos.h"

#include <string_view>

namespace {

bool FinDeLinea(char c) { return c == '\r' || c == '\n'; }

// Each line of the text (without its line end, blank ones included) and whether a line end
// closes it.
template <class F>
void PorLineas(const char* szTexto, F fn) {
  if (!szTexto) return;
  const std::string_view t(szTexto);
  for (size_t i = 0; i < t.size();) {
    size_t fin = i;
    while (fin < t.size() && !FinDeLinea(t[fin])) ++fin;
    fn(t.substr(i, fin - i), fin < t.size());
    // A run of CR and LF is consumed as one line end, so a CR LF pair closes a single line.
    i = fin;
    while (i < t.size() && FinDeLinea(t[i])) ++i;
  }
}

}  // namespace

std::vector<std::string> SonidosDeLista(const char* szTexto) {
  std::vector<std::string> v;
  PorLineas(szTexto, [&](std::string_view linea, bool bTerminada) {
    if (!bTerminada || linea.empty() || linea[0] != '*') return;
    const size_t blanco = linea.find(' ');
    // "*A1 x.wav y.wav" gives "x.wav y.wav"; a record without a blank is dropped.
    if (blanco != std::string_view::npos) v.emplace_back(linea.substr(blanco + 1));
  });
  return v;
}

std::vector<TLineaTexto> LineasDeTextos(const char* szTexto) {
  std::vector<TLineaTexto> v;
  PorLineas(szTexto, [&](std::string_view linea, bool) {
    if (linea.empty()) return;
    TLineaTexto l;
    l.id = std::string(linea.substr(0, 4));
    // "ABCD Hola" gives the id "ABCD" and the text "Hola". The size test also keeps substr(5) from
    // throwing on a line shorter than five characters.
    if (linea.size() > 5) l.texto = std::string(linea.substr(5));
    v.push_back(std::move(l));
  });
  return v;
}
