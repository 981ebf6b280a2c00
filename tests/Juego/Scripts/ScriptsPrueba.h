#pragma once
// Test support for the script groups: the mission-logic test world (CASA's sectors, the mission
// logic, the sample's texts) with units that record the script messages a group sends them and
// answer with a script state of their own, predefined positions in the world's bank, and the
// group-script manager read from a text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Intendencia/IntendenciaPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"

namespace scripts_prueba {

// A unit that keeps a script state and records the script messages it receives: the launches
// (script, launch id, keep and at-any-cost bytes) and the ends. It accepts launches while bAcepta.
struct BichoGrupo : CBicho {
  CEstadoScript estado;
  bool bTieneEstado = true;
  bool bAcepta = true;
  std::vector<std::string> mensajes;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_DAME_TU_STRUCT_ESTADO_SCRIPT) {
      if (bTieneEstado) *reinterpret_cast<CEstadoScript**>(iParam) = &estado;
      mensajes.push_back("estado");
    } else if (iMensaje == MSG_EJECUTA_SCRIPT) {
      auto* p = reinterpret_cast<TPeticionScript*>(iParam);
      p->bAceptado = bAcepta ? 1 : 0;
      mensajes.push_back(std::string("lanza ") + p->pScript->GetNombre() + " " + std::to_string(p->iIdLanzamiento) +
                         (p->bMantenerAnterior ? " mantiene" : "") + (p->bATodaCosta ? " a toda costa" : ""));
    } else if (iMensaje == MSG_FINALIZA_SCRIPT) {
      mensajes.push_back("finaliza");
    }
    return 0;
  }
};

class MundoGrupos : public intendencia_prueba::MundoIntendencia {
 protected:
  MundoGrupos() { Lee("[ ]"); }

  // A unit of CASA at (x, y, z), in the world's lists.
  BichoGrupo* Miembro(const char* szToken, float x = 100, float y = 100, float z = 0) {
    auto* b = new BichoGrupo;
    b->SetToken(szToken);
    b->m_Pos.vPos = {x, y, z};
    CMapaSectores* pMapa = m.mundo.GetMapaSectores(0);
    b->m_Pos.pSector = pMapa ? pMapa->GetSector2D(x, y) : nullptr;
    m.mundo.MeteBicho(b);
    m.mundo.AplicaListasDiferidas();
    return b;
  }
  // A named predefined position of the world's bank, optionally occupied.
  CPosPredef* Posicion(const char* szNombre, IBicho* pOcupante = nullptr, int32_t aAngulo = 0) {
    auto* p = new CPosPredef;
    p->SetNombre(szNombre);
    p->m_pOcupante = pOcupante;
    p->m_aAngulo = aAngulo;
    m.mundo.m_pBancoPosiciones->m_lPosiciones.Anade(p);
    return p;
  }
  // The world's manager read from a group-script text, as the world reads it.
  GestorGruposScript& Grupos(const std::string& texto, int32_t iEsperado = 0) {
    auto* g = new GestorGruposScript;
    delete m.mundo.m_pGruposScript;
    m.mundo.m_pGruposScript = g;
    mundo_prueba::Documento doc(texto);
    EXPECT_EQ(g->Init(doc.Raiz()), iEsperado) << texto;
    if (iEsperado == 0) g->PostCarga();
    return *g;
  }
  // A member script appended to a group, as the member-script reader hands it over.
  static CScriptMiembro* Script(GrupoScript& g, const char* szNombre) {
    auto p = std::make_unique<CScriptMiembro>();
    CopiaCortada(p->m_szNombre, sizeof p->m_szNombre, szNombre);
    CScriptMiembro* pScript = p.get();
    g.AnadeScript(std::move(p));
    return pScript;
  }
  void Ticks(GestorGruposScript& g, int n) {
    for (int k = 0; k < n; ++k) g.Run();
  }
};

}  // namespace scripts_prueba
