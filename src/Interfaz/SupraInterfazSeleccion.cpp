// The interface root's selection: by command key, by face, by a viewer's band, by a click on an
// ally, and the hand-over between the ally, crowd and multiple sub-interfaces.
#include "Interfaz/Inventario.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/TablaComandos.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {
// The ally record's special control states and the dramatic-view kind each one asks for: a
// window, a door, a ladder, a ladder access.
constexpr struct {
  uint32_t uBit;
  int32_t iTipo;
} kEstadosDramaticos[] = {{0x100, 1}, {0x200, 2}, {0x400, 3}, {0x800, 4}};

bool Controlado(const char* szNombre) {
  const auto fn = g_ServiciosInterfaz.fnControloAliado;
  return !fn || fn(szNombre);
}

bool Muerto(const IBicho* b) { return b && (b->m_uFlagsBicho & FL_BICHO_MUERTO); }
}  // namespace

ISeleccionMultiple* CSupraInterfaz::Multiple() const { return dynamic_cast<ISeleccionMultiple*>(m_pMultiple.get()); }

int32_t CSupraInterfaz::NumMultiple() const {
  CLista<IBicho*>* l = m_pMultiple ? m_pMultiple->GetListaBichos() : nullptr;
  return l ? l->Num() : 0;
}

// Making a sub-interface current: its table shown, the camera's follow stopped, the selected face,
// the faces and global groups, the dramatic viewer told of a special control state.
void CSupraInterfaz::HazActual(SubInterfaz* pSub) {
  IBicho* b = BichoDe(pSub);
  if (!m_refAliadoAnterior.Get() && b && b->m_Pos.pSector) m_refAliadoAnterior.Set(b, b->m_ListaRefs);
  m_pActual = pSub;
  pSub->Activa();
  m_Terminal.MuestraTabla(pSub->GetDueno(), true);
  if (VentanaVisorMundo* v = VisorActivo()) v->Desengancha();
  m_bCamaraSigueBicho = 0;
  m_iTipoActual = pSub == m_pChusma.get() ? TIPO_CHUSMA : pSub == m_pMultiple.get() ? TIPO_MULTIPLE : TIPO_ALIADO;
  if (m_iTipoActual == TIPO_ALIADO) {
    const int32_t t = pSub->GetTipoCara() ? pSub->GetTipoCara() : TipoCaraDeNombre(pSub->GetNombre());
    AnimaCara(Muerto(b) ? TIPO_CARA_INDEFINIDA : t, CARA_QUIETO, false);
  }
  ReiniciaInquieto();
  m_abTerminal[1] = m_abTerminal[3] = 1;
  MuestraGrupos();
  const auto* c = dynamic_cast<const CBicho*>(b);
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  if (c && c->m_pInfoAliado && g && g->GetGestorDramaticas())
    for (const auto& e : kEstadosDramaticos)
      if (c->m_pInfoAliado->m_uEstado & e.uBit) g->GetGestorDramaticas()->Prioriza(b, e.iTipo);
}

void CSupraInterfaz::SeleccionaSubInterfaz(SubInterfaz* pSub, bool bCentrar) {
  if (!pSub) return;
  const bool bNueva = pSub != m_pActual;
  // The crowd sub-interface is made current again: it may stand for another crowd ally now.
  if (!bNueva && pSub != m_pChusma.get()) return;
  if (m_pActual) DejaActual();
  const IBicho* pAnterior = m_refAliadoAnterior.Get();
  const int32_t iEscenarioAnterior = pAnterior ? pAnterior->m_iEscenario : -1;
  HazActual(pSub);
  auto* b = dynamic_cast<CBicho*>(BichoDe(pSub));
  if (!bCentrar || !bNueva || !b) return;
  pSub->DestellaBicho();
  pSub->PideGuardarCamara();
  CentraVisorEnBicho(b, iEscenarioAnterior);
}

// The sub-interface that stops being current: its table goes with it (the next one's buttons
// take the same places on the bar), and its unit is remembered as the previous ally.
void CSupraInterfaz::DejaActual() {
  m_pActual->Desactiva();
  if (m_pActual == m_pMultiple.get()) m_pActual->VaciaSeleccion();
  m_Terminal.MuestraTabla(m_pActual->GetDueno(), false);
  if (IBicho* b = BichoDe(m_pActual)) m_refAliadoAnterior.Set(b, b->m_ListaRefs);
}

void CSupraInterfaz::Deselecciona() {
  if (!m_pActual) return;
  DejaActual();
  m_pActual = nullptr;
  m_iTipoActual = TIPO_NINGUNO;
}

void CSupraInterfaz::DeseleccionaChusma() {
  if (m_pActual && m_pActual == m_pChusma.get()) Deselecciona();
}

void CSupraInterfaz::QuitaDeSeleccion(IBicho* pBicho) {
  if (!pBicho || !m_pChusma || m_pActual != m_pChusma.get() || m_pChusma->GetBicho() != pBicho) return;
  Deselecciona();
}

// The key's (or face's) ally alone, or added to / taken from the multiple selection.
void CSupraInterfaz::SeleccionaConTecla(SubInterfaz* pSub, bool bAnadir) {
  IBicho* b = BichoDe(pSub);
  ISeleccionMultiple* m = Multiple();
  if (!bAnadir || Muerto(b) || !m_pActual) {
    SeleccionaSubInterfaz(pSub, true);
  } else if (m_pActual == pSub) {
    Deselecciona();
    return;
  } else if (m_iTipoActual == TIPO_ALIADO) {
    IBicho* a = BichoDe(m_pActual);
    if (!m || !a || !b) return;
    m->AnadeBicho(a);
    m->AnadeBicho(b);
    SeleccionaSubInterfaz(m_pMultiple.get(), false);
  } else if (m_iTipoActual == TIPO_MULTIPLE && m && b) {
    if (m->Contiene(b))
      m->QuitaBicho(b);
    else if (NumMultiple() < MAX_MULTIPLE)
      m->AnadeBicho(b);
    ActualizaMultiple();
  } else {
    SeleccionaSubInterfaz(pSub, true);
  }
  TocaSonidoSeleccion(b);
}

void CSupraInterfaz::SeleccionaAliadoPorTecla(char cTecla, bool bAnadir) {
  const char* szNombre = NombreDeTecla(cTecla);
  if (!szNombre || !Controlado(szNombre)) return;
  if (SubInterfaz* s = GetSubInterfazPorNombre(szNombre)) SeleccionaConTecla(s, bAnadir);
}

void CSupraInterfaz::SeleccionaCara(int32_t iTipoCara) {
  const char* szNombre = NombreDeTipoCara(iTipoCara);
  SubInterfaz* s = GetSubInterfazDeTipoCara(iTipoCara);
  if (!s || (szNombre && !Controlado(szNombre))) return;
  const auto fn = g_ServiciosVisores.fnJVKeyActiva;
  SeleccionaConTecla(s, fn && fn(jv::QUITAPONUNO_MULTISELECCION));
}

// An empty multiple selection is left; one unit goes back to its own sub-interface.
void CSupraInterfaz::ActualizaMultiple() {
  if (!m_pMultiple) return;
  m_pMultiple->ActualizaSeleccion();
  const int32_t n = NumMultiple();
  if (n == 0) {
    Deselecciona();
    return;
  }
  if (n != 1) return;
  IBicho* b = m_pMultiple->GetListaBichos()->Primero()->m_Elemento;
  if (SubInterfaz* s = GetSubInterfazDeBicho(b))
    SeleccionaSubInterfaz(s, false);
  else if (b && (b->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA))
    SeleccionaAliadoChusma(b);
}

void CSupraInterfaz::AnadeAMultiple(IBicho* const* ap, int32_t n) {
  ISeleccionMultiple* m = Multiple();
  if (!m || !ap) return;
  for (int32_t i = 0; i < n && NumMultiple() < MAX_MULTIPLE; ++i)
    if (ap[i] && !m->Contiene(ap[i])) m->AnadeBicho(ap[i]);
  if (NumMultiple() > 0) SeleccionaSubInterfaz(m_pMultiple.get(), false);
}

void CSupraInterfaz::SeleccionaBichos(IBicho* const* ap, int32_t n) {
  std::vector<IBicho*> mios;
  for (int32_t i = 0; ap && i < n; ++i)
    if (ap[i] && ControlaBicho(ap[i])) mios.push_back(ap[i]);
  if (mios.empty()) return;
  if (mios.size() == 1 && mios[0]->m_eTipoInfoEspecial != INFO_ESPECIAL_ALIADO_SCRIPT) {
    if (GetSubInterfazDeBicho(mios[0]))
      SeleccionaAliado(mios[0]);
    else
      SeleccionaAliadoChusma(mios[0]);
    return;
  }
  if (!Multiple()) return;
  Deselecciona();
  AnadeAMultiple(mios.data(), int32_t(mios.size()));
  TocaSonidoSeleccion(mios[0]);
}

void CSupraInterfaz::SeleccionaAliado(IBicho* pBicho) {
  SubInterfaz* s = GetSubInterfazDeBicho(pBicho);
  if (!s) return;
  SeleccionaSubInterfaz(s, true);
  TocaSonidoSeleccion(pBicho);
}

void CSupraInterfaz::SeleccionaAliadoChusma(IBicho* pBicho) {
  if (!m_pChusma) {
    GLOG("ERR: Se ha intentado seleccionar un Aliado chusma cuando no existe SubInterfazChuma (revisar .MIS)\n");
    return;
  }
  const auto fn = g_ServiciosPickVisor.fnAliadoChusmaUsable;
  if (!pBicho || (fn && !fn(pBicho))) return;
  // Already current, it is left first: leaving forgets the bound ally, which would drop the new one.
  const bool bYaActual = m_pActual == m_pChusma.get();
  if (bYaActual) {
    DejaActual();
    m_pActual = nullptr;
  }
  if (auto* c = dynamic_cast<ISeleccionChusma*>(m_pChusma.get())) c->SetAliadoChusma(pBicho);
  SeleccionaSubInterfaz(m_pChusma.get(), !bYaActual);
  TocaSonidoSeleccion(pBicho);
}

void CSupraInterfaz::AlCambiarVista(int32_t iEscenario) {
  if (m_pActual) m_pActual->AlCambiarVista(iEscenario);
}

// ---- the inventory screen ----

namespace {
// Squad members nearer than this (squared) to the one whose inventory opens are its partners.
constexpr float kDistanciaPareja2 = 5000.0f;

void TerminaDestellos(SubInterfaz* pSub, IBicho* pUno) {
  auto termina = [](IBicho* p) {
    if (auto* b = dynamic_cast<CBicho*>(p)) b->Anim_TerminaResaltado();
  };
  if (CLista<IBicho*>* l = pSub ? pSub->GetListaBichos() : nullptr)
    for (auto* n = l->Primero(); n; n = l->Siguiente(n)) termina(n->m_Elemento);
  termina(pUno);
}
}  // namespace

int32_t CSupraInterfaz::Abre(IBicho* pBicho, bool bIntercambio, bool bBotones) {
  return g_pInventario ? g_pInventario->Abre(pBicho, bIntercambio, bBotones) : 1;
}

void CSupraInterfaz::CreaRetratos(IBicho* const* apBichos, int32_t nBichos, int32_t iIndice) {
  if (g_pInventario) g_pInventario->CreaRetratos(apBichos, nBichos, iIndice);
}

void CSupraInterfaz::AbrePareja(IBicho* pBicho) {
  if (g_pInventario) g_pInventario->AbrePareja(pBicho);
}

void CSupraInterfaz::PasaAInventario() {
  for (int32_t g : {GRUPO_CARAS, GRUPO_MOCHILA, GRUPO_PRINCIPAL, GRUPO_GLOBAL}) m_Terminal.ActivaGrupo(g, false);
  if (m_pActual) TerminaDestellos(m_pActual, BichoDe(m_pActual));
  if (g_ServiciosInterfaz.fnVuelveAlInventario) g_ServiciosInterfaz.fnVuelveAlInventario();
}

void CSupraInterfaz::InventarioCerrado() {
  MuestraGrupos();
  if (m_pConsolas) m_pConsolas->InventarioCerrado();
}

void CSupraInterfaz::AbreInventario(IBicho* pBicho) {
  auto* b = dynamic_cast<CBicho*>(pBicho);
  if (!b || !ControlaBicho(b) || !b->m_pContenedor || !b->m_pCuadricula || !g_pInventario) return;
  if (Abre(b, true, true) != 0) return;
  std::vector<IBicho*> mostrados{b};
  for (const auto& a : m_Aliados) {
    auto* o = dynamic_cast<CBicho*>(BichoDe(a.get()));
    if (!o || o == b || Muerto(o) || o->m_iEscenario != b->m_iEscenario) continue;
    const float dx = o->m_Pos.vPos.x - b->m_Pos.vPos.x, dy = o->m_Pos.vPos.y - b->m_Pos.vPos.y;
    if (dx * dx + dy * dy < kDistanciaPareja2) mostrados.push_back(o);
  }
  CreaRetratos(mostrados.data(), int32_t(mostrados.size()), GetIndiceComandoPorNombre(b->m_szToken));
  PasaAInventario();
}
