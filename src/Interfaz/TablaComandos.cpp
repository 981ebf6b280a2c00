/*
 * Answers lookups between the columns of one constant eight-row table: key, face type, name and
 * face element. The exported functions go through Busca, which returns the first row that
 * satisfies a predicate or null, and they turn a missing row into an answer such as 0, '\0' or
 * null. Nothing is built or kept between calls, so no call has to come first.
 */
#include "Interfaz/TablaComandos.h"

#include "Base/Log.h"
#include "Base/Texto.h"

namespace {
struct TFilaComando {
  char cTecla;
  int32_t iTipoCara;
  const char* szNombre;
  int32_t iElemento;
};

// In key order.
constexpr TFilaComando kTablaComandos[NUM_TIPOS_CARA] = {
    {'1', 1, "COMANDO", 92},     {'2', 2, "FRANCOTIRADOR", 94}, {'3', 6, "LANCHERO", 96},
    {'4', 4, "ARTIFICIERO", 93}, {'5', 3, "CONDUCTOR", 95},     {'6', 5, "ESPIA", 97},
    {'7', 7, "TAMSIRA", 98},     {'8', 8, "RATERO", 99},
};

template <typename F>
const TFilaComando* Busca(F cumple) {
  for (const TFilaComando& f : kTablaComandos)
    if (cumple(f)) return &f;
  return nullptr;
}

const TFilaComando* PorNombre(const char* sz) {
  // A null name is answered here, so the comparison never receives one.
  return sz ? Busca([sz](const TFilaComando& f) { return IgualesSinCaso(f.szNombre, sz); }) : nullptr;
}
const TFilaComando* PorTipo(int32_t i) {
  return Busca([i](const TFilaComando& f) { return f.iTipoCara == i; });
}
const TFilaComando* PorTecla(char c) {
  return Busca([c](const TFilaComando& f) { return f.cTecla == c; });
}

// The key of a name, logging a name without one.
int32_t Orden(const char* sz) {
  if (const TFilaComando* f = PorNombre(sz)) return f->cTecla;
  GLOG("ERR: No se ha encontrado tecla para el comando: %s\n", sz ? sz : "");
  // 256 lies above each key in the table ('8' is 56 in ASCII), so a name without a row sorts after
  // the squad.
  return 0x100;
}
}  // namespace

int32_t TipoCaraDeTecla(char c) {
  const TFilaComando* f = PorTecla(c);
  return f ? f->iTipoCara : 0;
}

const char* NombreDeTecla(char c) {
  const TFilaComando* f = PorTecla(c);
  return f ? f->szNombre : nullptr;
}

const char* NombreDeTipoCara(int32_t i) {
  const TFilaComando* f = PorTipo(i);
  return f ? f->szNombre : nullptr;
}

int32_t ElementoDeTipoCara(int32_t i) {
  const TFilaComando* f = PorTipo(i);
  return f ? f->iElemento : 0;
}

int32_t TipoCaraDeElemento(int32_t iElemento) {
  const TFilaComando* f = Busca([iElemento](const TFilaComando& r) { return r.iElemento == iElemento; });
  return f ? f->iTipoCara : 0;
}

int32_t TipoCaraDeNombre(const char* sz) {
  const TFilaComando* f = PorNombre(sz);
  return f ? f->iTipoCara : 0;
}

char TeclaDeNombre(const char* sz) {
  const TFilaComando* f = PorNombre(sz);
  return f ? f->cTecla : '\0';
}

// Fits a sort's strict ordering: two unknown names both get 0x100, so neither goes before the
// other.
bool VaAntesPorTecla(const char* a, const char* b) { return Orden(a) < Orden(b); }
