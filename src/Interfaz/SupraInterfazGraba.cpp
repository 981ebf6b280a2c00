// The interface root's saved section "SUPR", and its developer aid that hits an ally.
#include <cstdio>
#include <cstring>
#include <tuple>

#include "Base/Log.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/TablaComandos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Bicho.h"
#include "Platform/Events.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// One routine both writes and reads the interface root, so the order of its calls is the layout of
// the section, and a field added or moved changes saving and loading alike. Loading empties the
// root first, then creates each sub-interface and ally record just before reading it, and restores
// the selection and the links between them once their targets exist. The helpers in the namespace
// carry what is not a plain field: a unit reference and a presence word. Apart from that, a
// developer aid sends an ally a test impact.
constexpr const char* kEtiqueta = "SUPR";
constexpr int32_t kTeclaEnter = 0x0D;
// The test impact's kinds (ENTER held, or not).
constexpr int32_t kGolpeEnter = 13, kGolpe = 15;

// The unit passes through a local pointer that a load fills in. On loading, the old reference is
// released before the new one is set, so a null unit leaves the reference empty. Returns 1 on
// failure and 0 otherwise.
int32_t Bicho(bool bGraba, CRefSegura<IBicho>& ref, CStreamGrabacarga* p) {
  CBicho* b = dynamic_cast<CBicho*>(ref.Get());
  if (GrabaCargaBicho(bGraba, &b, p) != 0) return 1;
  if (!bGraba) {
    ref.Suelta();
    if (b) ref.Set(b, b->m_ListaRefs);
  }
  return 0;
}

// A presence word, then the sub-interface's own form.
int32_t Presencia(CCampoGrabacarga& c, bool bHay, int32_t& iPresente) {
  // Goes in as the live state when saving and comes out as the stored word when loading, so
  // callers branch on iPresente and not on their own pointer.
  iPresente = bHay ? 1 : 0;
  c.I32(iPresente);
  return c.Bien() ? 0 : 1;
}
}  // namespace

int32_t CSupraInterfaz::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The lists below are filled with push_back and indexed from 0, so a load has to start with them
  // empty.
  if (!bGraba) {
    LiberaTodo();
    ReiniciaMiembros();
  }
  CCampoGrabacarga c(bGraba, p);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // The section of an uninitialised root is this one byte, without a label, and both directions
  // stop here.
  if (!m_bInicializado) return 0;
  // Logs the step and returns 1, so that each check can return it directly. A failed load also
  // marks the stream and releases what was built so far; a failed save leaves the running
  // interface untouched.
  auto falla = [&](const char* szQue) {
    GLOG("ERR: SUPR: %s\n", szQue);
    if (!bGraba) {
      p->MarcaError();
      LiberaTodo();
    }
    return 1;
  };
  if (!c.Etiqueta(kEtiqueta)) return falla("etiqueta");
  for (int32_t* pi : {&m_bConsola, &m_iModo, &m_iModoAnterior, &m_iTipoActual}) c.I32(*pi);
  c.Bytes(m_abTerminal.data(), int32_t(m_abTerminal.size()));
  for (int32_t& i : m_aiGraficos) c.I32(i);
  c.Bytes(m_abDesarrollo.data(), int32_t(m_abDesarrollo.size()));
  c.Byte(m_bMantenInspeccion);
  c.Byte(m_bCamaraPorBoton);
  c.Byte(m_bMirarPorBoton);
  c.Byte(m_bApagaChivato);
  int32_t iHay = 0;
  if (Presencia(c, m_Aleatorio.m_bInicializado, iHay) != 0) return falla("generador");
  if (iHay && m_Aleatorio.grabacarga(bGraba, p) != 0) return falla("generador");
  if (!bGraba && (m_iModo < MODO_NORMAL || m_iModo > MODO_CUADERNO || m_iModoAnterior < MODO_NORMAL ||
                  m_iModoAnterior > MODO_CUADERNO || m_iTipoActual < TIPO_NINGUNO || m_iTipoActual > TIPO_MULTIPLE))
    return falla("modo o tipo fuera de rango");
  if (!c.Bien() || m_Terminal.grabacarga(bGraba, p, this) != 0) return falla("terminal");
  // Ally sub-interfaces: each loaded as an ally, given its elements; then key order and faces.
  int32_t n = int32_t(m_Aliados.size());
  c.I32(n);
  // The count is checked before the loop, because on loading it decides how many sub-interfaces
  // are created.
  if (!c.Bien() || !c.CuentaCabe(n, 1) || n > TerminalInterfaz::NUM_TABLAS - 1) return falla("numero de aliados");
  for (int32_t i = 0; i < n; ++i) {
    if (!bGraba) {
      std::unique_ptr<SubInterfaz> s = CreaSubInterfaz(SUBINTERFAZ_MOCHILA);
      if (!s) return falla("aliado");
      m_Aliados.push_back(std::move(s));
    }
    SubInterfaz& s = *m_Aliados[size_t(i)];
    if (s.grabacarga(bGraba, p) != 0) return falla("aliado");
    if (!bGraba && !m_bConsola) CreaElementosAliado(s);
  }
  if (!bGraba) CreaElementosCaras();
  for (auto [pp, eTipo, iIdTabla, iElemento] :
       {std::tuple{&m_pMultiple, SUBINTERFAZ_MULTIPLE, 2, int32_t(ELEM_MOCHILA)},
        std::tuple{&m_pChusma, SUBINTERFAZ_CHUSMA, 3, int32_t(ELEM_MOCHILA_CHUSMA)}}) {
    if (Presencia(c, *pp != nullptr, iHay) != 0) return falla("presencia");
    if (!iHay) continue;
    if (!bGraba && !(*pp = CreaSubInterfaz(eTipo))) return falla("subinterfaz");
    if ((*pp)->grabacarga(bGraba, p) != 0) return falla("subinterfaz");
    if (!bGraba && !m_bConsola) CreaElementosGrupo(**pp, iIdTabla, iElemento);
  }
  // The selection is stored by name in a fixed-size block, zeroed so that the bytes after a short
  // name are defined. Loading looks the name up, which is why the sub-interfaces come earlier in
  // the section.
  char szActual[TAM_NOMBRE_ACTUAL] = {};
  if (m_pActual) std::snprintf(szActual, sizeof szActual, "%s", m_pActual->GetNombre());
  if (Presencia(c, m_pActual != nullptr, iHay) != 0) return falla("actual");
  if (iHay) {
    c.Bytes(szActual, TAM_NOMBRE_ACTUAL);
    // Bytes read from a stream may lack a terminator, and the lookup needs one.
    szActual[TAM_NOMBRE_ACTUAL - 1] = 0;
    if (!bGraba) {
      m_pActual = GetSubInterfazPorNombre(szActual);
      if (!m_pActual) return falla("actual desconocido");
      m_pActual->MarcaSeleccion();
    }
  }
  // The ally records, each attached on load to the ally sub-interface of its face type.
  int32_t nColas = int32_t(m_Colas.size());
  c.I32(nColas);
  if (!c.Bien() || !c.CuentaCabe(nColas, 1) || nColas > TerminalInterfaz::NUM_TABLAS - 1)
    return falla("colas de ordenes");
  for (int32_t i = 0; i < nColas; ++i) {
    if (!bGraba) m_Colas.push_back(std::make_unique<CColaOrdenesAliado>());
    CColaOrdenesAliado& cola = *m_Colas[size_t(i)];
    if (cola.grabacarga(bGraba, p) != 0) return falla("cola de ordenes");
    if (bGraba || !cola.EstaInicializada()) continue;
    // The sub-interface gets a plain pointer while m_Colas keeps ownership. The records are held
    // by unique_ptr, so their addresses survive the growth of the vector.
    if (SubInterfaz* s = GetSubInterfazDeTipoCara(cola.GetTipoCara())) s->SetAliado(&cola);
  }
  if (Bicho(bGraba, m_refResaltado, p) != 0 || Bicho(bGraba, m_refAliadoAnterior, p) != 0) return falla("bichos");
  if (!c.Etiqueta(kEtiqueta) || p->HayError()) return falla("etiqueta final");
  if (bGraba) return 0;
  if (!m_pActual) m_iTipoActual = TIPO_NINGUNO;
  // The presence word allows a section without a multiple sub-interface, but a load that ends
  // without one is rejected.
  if (!m_pMultiple) return falla("sin seleccion multiple");
  FinInit();
  if (m_pActual) m_Terminal.MuestraTabla(m_pActual->GetDueno(), true);
  // A game saved in the notebook mode comes back to it only where the notebook exists.
  if (m_iModo == MODO_CUADERNO) {
    if (GestorVentanas* g = m_pCuaderno && g_pJuego ? g_pJuego->GetGestorVentanas() : nullptr)
      g->SetModoRaton(m_pCuaderno.get());
    else if (!m_pCuaderno)
      SetModo(MODO_NORMAL);
  }
  return 0;
}

// The impact and its message live on this stack frame and travel as an integer address, so they
// are valid only during the RecibeMensaje call.
void CSupraInterfaz::GolpeaAliado(char cTecla) {
  IBicho* b = GetBichoComando(TipoCaraDeTecla(cTecla));
  if (!b || !g_ServiciosMision.fnModoDesarrollo || !g_ServiciosMision.fnModoDesarrollo()) return;
  TImpacto impacto;
  impacto.InitDeTabla(platform::key_held(kTeclaEnter) ? kGolpeEnter : kGolpe);
  TMensajeImpacto m{nullptr, nullptr, &impacto, b->m_Pos.vPos.x, b->m_Pos.vPos.y, b->m_Pos.vPos.z, b->m_Pos.pSector, 0};
  b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}
