#pragma once
// What the in-game interface does with an INTERFAZ.MSB definition, as far as the tests and the
// fuzz target need it: the element class of each type word, set up from the definition's record,
// with its container made first and told of its new member.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"

namespace prueba {

struct Elementos {
  LayoutInterfaz* pLayout = nullptr;
  int32_t iDueno = 0;
  // The notebook's picture and its world-to-picture relation.
  const char* szMapa = "MapaExterior";
  float fLargo = 1000.0f;
  int32_t aMapa[4] = {0, 0, 16, 0};
  std::vector<std::unique_ptr<ControlTerminal>> lista;
  std::vector<std::string> tipos;  // the type word of each element
  int32_t nFallos = 0;

  ControlTerminal* Busca(int32_t iTipo) const {
    for (const auto& e : lista)
      if (e->m_nTipo == iTipo) return e.get();
    return nullptr;
  }

  static std::string Texto(const CMsb* p) {
    char sz[256] = {};
    if (p) p->GetString(sz, sizeof(sz));
    return sz;
  }

  // The definition of an element kind in a DUENOS entry, or null.
  static const CMsb* Definicion(const CMsb* pEntrada, int32_t iTipo) {
    for (int32_t i = 0, n = pEntrada ? pEntrada->GetNumIndexed() : 0; i < n; ++i) {
      const CMsb* d = pEntrada->GetIndexed(i);
      const CMsb* r = d ? d->GetIndexed(1) : nullptr;
      const CMsb* e = r ? r->GetTagged("ELEM") : nullptr;
      if (e && IgualesSinCaso(Texto(e).c_str(), NombreElemento(iTipo))) return d;
    }
    return nullptr;
  }

  // Creates the element of a definition (and, first, its container); null when it fails.
  ControlTerminal* Crea(const CMsb* pEntrada, const CMsb* pDef, int32_t iProfundidad = 0) {
    const CMsb* r = pDef ? pDef->GetIndexed(1) : nullptr;
    const std::string sTipo = pDef ? Texto(pDef->GetIndexed(0)) : "";
    if (!r || iProfundidad > 8) return nullptr;
    ControlTerminal* pContenedor = nullptr;
    if (const CMsb* c = r->GetTagged("CONTENIDOEN")) {
      char sz[256] = {};
      c->GetString(sz, sizeof(sz));
      const int32_t iContenedor = IdElementoDeToken(sz);
      pContenedor = Busca(iContenedor);
      if (!pContenedor && iContenedor) pContenedor = Crea(pEntrada, Definicion(pEntrada, iContenedor), iProfundidad + 1);
    }
    if (const CMsb* e = r->GetTagged("ELEM"))
      if (ControlTerminal* ya = Busca(IdElementoDeToken(Texto(e).c_str()))) return ya;
    const TDatosLibreta libreta{szMapa, fLargo, aMapa[0], aMapa[1], aMapa[2], aMapa[3]};
    std::unique_ptr<ControlTerminal> p = CreaControlTerminal(sTipo.c_str(), pLayout, iDueno, r, pContenedor, libreta);
    if (!p) {
      ++nFallos;
      return nullptr;
    }
    p->SetActivo(true);
    if (pContenedor) pContenedor->RegistraMiembro(p.get());
    lista.push_back(std::move(p));
    tipos.push_back(sTipo);
    return lista.back().get();
  }

  // Every definition of a DUENOS entry.
  void CreaTodos(const CMsb* pEntrada) {
    for (int32_t i = 0, n = pEntrada ? pEntrada->GetNumIndexed() : 0; i < n; ++i) Crea(pEntrada, pEntrada->GetIndexed(i));
  }

  // The members go first: containers are told as their members close.
  ~Elementos() {
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) it->reset();
  }
};

}  // namespace prueba
