#include "EditorMisiones/ListasDatos.h"

#include <string_view>

namespace {

bool FinDeLinea(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::vector<std::string> SonidosDeLista(const char* szTexto) {
  std::vector<std::string> v;
  if (!szTexto) return v;
  const std::string_view t(szTexto);
  size_t i = 0;
  while (i < t.size()) {
    size_t fin = i;
    while (fin < t.size() && !FinDeLinea(t[fin])) ++fin;
    const bool bTerminada = fin < t.size();
    const std::string_view linea = t.substr(i, fin - i);
    if (bTerminada && !linea.empty() && linea[0] == '*') {
      const size_t blanco = linea.find(' ');
      if (blanco != std::string_view::npos) v.emplace_back(linea.substr(blanco + 1));
    }
    i = fin;
    while (i < t.size() && FinDeLinea(t[i])) ++i;
  }
  return v;
}

std::vector<TLineaTexto> LineasDeTextos(const char* szTexto) {
  std::vector<TLineaTexto> v;
  if (!szTexto) return v;
  const std::string_view t(szTexto);
  size_t i = 0;
  while (i < t.size()) {
    size_t fin = i;
    while (fin < t.size() && !FinDeLinea(t[fin])) ++fin;
    const std::string_view linea = t.substr(i, fin - i);
    if (!linea.empty()) {
      TLineaTexto l;
      l.id = std::string(linea.substr(0, 4));
      if (linea.size() > 5) l.texto = std::string(linea.substr(5));
      v.push_back(std::move(l));
    }
    i = fin;
    while (i < t.size() && FinDeLinea(t[i])) ++i;
  }
  return v;
}
