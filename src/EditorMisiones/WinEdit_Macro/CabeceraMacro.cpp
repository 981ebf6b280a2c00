// The macro header's reader and the body's helpers.
#include "EditorMisiones/WinEdit_Macro/CabeceraMacro.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Words separated by the space character only (tabs are part of a word, as the dialog splits).
std::vector<std::string_view> Palabras(std::string_view linea) {
  std::vector<std::string_view> p;
  size_t i = 0;
  while (i < linea.size()) {
    while (i < linea.size() && linea[i] == ' ') ++i;
    const size_t inicio = i;
    while (i < linea.size() && linea[i] != ' ') ++i;
    // Trailing spaces leave inicio at the end of the line with nothing after it; the test keeps
    // that empty word out. LineaParametro relies on this when it calls front() on a word. The
    // words are views into linea and last no longer than its text.
    if (i > inicio) p.push_back(linea.substr(inicio, i - inicio));
  }
  return p;
}

// strtol needs a terminated string, which a view does not give, so the word is copied first. A
// word that does not start with a number yields 0.
int32_t Entero(std::string_view s) { return static_cast<int32_t>(std::strtol(std::string(s).c_str(), nullptr, 10)); }

bool LineaParametro(const std::vector<std::string_view>& w, TLineaCabecera& l) {
  // A type without a name is no parameter; the caller then drops the line.
  if (w.size() < 2) return false;
  l.tipoDato = std::string(w[0]);
  size_t i = 1;
  // "*" before the name (alone or not) makes the parameter optional; the name is the next word.
  if (w[1].front() == '*') {
    if (w.size() < 3) return false;
    l.bObligatorio = false;
    ++i;
  }
  l.nombre = std::string(w[i]);
  ++i;
  if (i < w.size()) {
    // The words left after the name decide the rest. "T * N -D 5" gives name N, one value per
    // level and text "5"; "T N 5" gives a single value with text "5"; "T N -D" is per level with
    // no text.
    const std::string_view sig = w[i];
    l.bPorNivel = sig == "-D";
    if (i + 1 < w.size()) l.texto = std::string(w[i + 1]);
    else if (!l.bPorNivel) l.texto = std::string(sig);
  }
  return true;
}

}  // namespace

std::vector<TLineaCabecera> LeeCabeceraMacro(std::string_view texto) {
  std::vector<TLineaCabecera> lineas;
  size_t i = 0;
  while (i < texto.size()) {
    size_t fin = texto.find('\n', i);
    if (fin == std::string_view::npos) fin = texto.size();
    std::string_view linea = texto.substr(i, fin - i);
    // For a last line without a line end, fin is the text's size, so i passes it and the loop
    // stops.
    i = fin + 1;
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    // The cut comes before the tests below, so a "#" beyond the limit does not turn the line into
    // a comment.
    if (linea.size() > kLineaCabeceraMaxima) linea = linea.substr(0, kLineaCabeceraMaxima);
    if (linea.substr(0, 3) == "---") break;
    // A "#" anywhere drops the whole line, not just what follows it.
    if (linea.find('#') != std::string_view::npos || linea.empty()) continue;
    const std::vector<std::string_view> w = Palabras(linea);
    if (w.empty()) continue;
    TLineaCabecera l;
    if (w[0] == "SEPARADOR_X") {
      l.tipo = TLineaCabecera::Tipo::separador_x;
    } else if (w[0] == "SEPARADOR_Y") {
      l.tipo = TLineaCabecera::Tipo::separador_y;
      l.iNumero = w.size() > 1 ? Entero(w[1]) : 0;
    } else if (w[0] == "ANCHO_ETIQUETAS") {
      l.tipo = TLineaCabecera::Tipo::ancho_etiquetas;
      l.iNumero = w.size() > 1 ? Entero(w[1]) : 0;
    } else if (!LineaParametro(w, l)) {
      continue;
    }
    lineas.push_back(std::move(l));
  }
  return lineas;
}

bool CuerpoMacro(std::string_view texto, std::string& cuerpo) {
  // cuerpo is emptied before texto is read, so texto must not be a view of that same string.
  cuerpo.clear();
  // The header ends at the first line that begins with "---".
  size_t p = texto.substr(0, 3) == "---" ? 0 : texto.find("\n---");
  if (p == std::string_view::npos) return false;
  // The search matched the line end before the dashes. In "A B\n---\nX" it finds 3, p becomes 4, i
  // starts at 7, and the body is "X".
  if (texto.substr(0, 3) != "---") ++p;  // past the line end
  size_t i = p + 3;
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\r' || texto[i] == '\n')) ++i;
  cuerpo = std::string(texto.substr(i));
  return true;
}

void BlanqueaMarcadores(std::string& cuerpo) {
  size_t i = 0;
  while ((i = cuerpo.find("$$", i)) != std::string::npos) {
    const size_t punto = cuerpo.find('.', i);
    const size_t fin = punto == std::string::npos ? cuerpo.size() : punto;
    // Blanks replace characters one for one, so the length and later positions stay put:
    // "a$$X.B$$c" becomes "a   .B  c". The dot and the text after it survive. Without a dot,
    // everything to the end is blanked.
    for (size_t k = i; k < fin; ++k) cuerpo[k] = ' ';
    if (punto == std::string::npos) return;
    const size_t cierre = cuerpo.find("$$", punto);
    if (cierre == std::string::npos) return;
    cuerpo[cierre] = cuerpo[cierre + 1] = ' ';
    // Resuming past the closing pair keeps it from being taken as the start of the next
    // placeholder.
    i = cierre + 2;
  }
}

std::string BandoDeMacro(std::string_view texto) {
  const size_t p = texto.find(".BANDO");
  if (p == std::string_view::npos) return {};
  // Steps over the 6 characters of ".BANDO"; the blanks skipped next are spaces, so a line end
  // straight after them gives an empty word.
  size_t i = p + 6;
  while (i < texto.size() && texto[i] == ' ') ++i;
  size_t fin = i;
  while (fin < texto.size() && texto[fin] != ' ' && texto[fin] != '\r' && texto[fin] != '\n') ++fin;
  return std::string(texto.substr(i, std::min<size_t>(fin - i, 15)));
}
