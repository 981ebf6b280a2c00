// The dramatic viewers: requests filed by gameplay, the one shown each frame, its save.
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"

#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Utils/GrabaCarga.h"

namespace {
const TServiciosMundoVisores& SMDramatica() { return g_ServiciosMundoVisores; }
constexpr int32_t kTamNombreRegistro = 40;
// Angles held as uint32_t count a full turn as 2^32 units, so 0x40000000 (1073741824) times this
// factor gives 90 degrees.
constexpr double kGradosPorUnidad = 360.0 / 4294967296.0;
float Grados(uint32_t u) { return float(double(u) * kGradosPorUnidad); }

void Pon(CRefSegura<IBicho>& ref, IBicho* b) {
  if (b) ref.Set(b, b->m_ListaRefs);
  else ref.Suelta();
}

bool Muerto(const IBicho* b) { return (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0; }

int32_t EscenarioDe(const IBicho* b, const CSector* s) {
  if (s && SMDramatica().fnEscenarioDeSector) return SMDramatica().fnEscenarioDeSector(s);
  return b ? b->m_iEscenario : -1;
}

// A unit is stored as its token, since a pointer means nothing in a later session. An empty
// reference is stored as an empty token; on loading, an empty or unknown token leaves the
// reference empty and still counts as success.
int32_t GrabaCargaRef(bool bGraba, CRefSegura<IBicho>& ref, CStreamGrabacarga* p) {
  char token[32] = {};
  if (bGraba) {
    if (IBicho* b = ref.Get()) CopiaCortada(token, sizeof(token), b->m_szToken);
    return GrabaCargaString(1, token, 32, p);
  }
  ref.Suelta();
  if (GrabaCargaToken(0, token, p)) return 1;
  if (token[0] && SMDramatica().fnBuscaBicho) Pon(ref, SMDramatica().fnBuscaBicho(token));
  return 0;
}

// Saving writes the four letters and loading compares them, so a reader that got out of step stops
// here, with the stream marked as bad, before it takes the next bytes for data.
int32_t EtiquetaDramatica(bool bGraba, CStreamGrabacarga* p, const char* szTag) {
  char tag[4];
  std::memcpy(tag, szTag, 4);
  if (GrabaCargaCampo(p, bGraba, tag, 4)) return 1;
  if (!bGraba && std::memcmp(tag, szTag, 4) != 0) {
    GLOG("ERR: GVVI: se esperaba la etiqueta %.4s\n", szTag);
    p->MarcaError();
    return 1;
  }
  return 0;
}
}  // namespace

void TPeticionDramatica::Pon(IBicho* pBicho, const void* pReg, int32_t iTipoPeticion, IBicho* pParametro) {
  ::Pon(refBicho, pBicho);
  pRegistro = pReg;
  iTipo = iTipoPeticion;
  ::Pon(refParametro, pParametro);
}

void TPeticionDramatica::Copia(const TPeticionDramatica& o) { Pon(o.GetBicho(), o.pRegistro, o.iTipo, o.GetParametro()); }

GestorVentanasDramaticas::GestorVentanasDramaticas(GVentanasVisor* pGestor) : m_pGestor(pGestor) {}
GestorVentanasDramaticas::~GestorVentanasDramaticas() { Fin(); }

void GestorVentanasDramaticas::Vacia() {
  VaciaBorrando(m_lPeticiones);
}

// Detaches the window from the tree but keeps the object, which VistaSeguida can put back later.
// The unit to unmark is asked from the window, so this has to run before the window is destroyed.
void GestorVentanasDramaticas::QuitaInfo() {
  if (!m_pVentanaInfo) return;
  if (IBicho* b = m_pVentanaInfo->GetBicho()) b->m_uMarcasInterfaz &= ~MARCA_INFO_PRISMATICOS;
  if (Ventana* padre = m_pVentanaInfo->GetPadre()) padre->SacaHijo(m_pVentanaInfo.get());
  m_bInfoPuesta = 0;
}

int32_t GestorVentanasDramaticas::Init() {
  if (m_pVentanaInfo) QuitaInfo();
  m_bMostrando = 0;
  m_rPeticion.Limpia();
  m_rPeticionAnterior.Limpia();
  Vacia();
  m_pVentanaInfo.reset(new (std::nothrow) VentanaInfoPrismaticos());
  if (!m_pVentanaInfo || m_pVentanaInfo->Init(100) != 0) {
    m_pVentanaInfo.reset();
    m_bIniciado = 0;
    return 1;
  }
  m_bIniciado = 1;
  return 0;
}

void GestorVentanasDramaticas::Fin() {
  QuitaInfo();
  m_pVentanaInfo.reset();
  Vacia();
  m_bIniciado = 0;
}

// The list owns the requests it points to, so each one is deleted along with its node. The next
// node is read first because n is gone after Borra.
void GestorVentanasDramaticas::Retira(IBicho* b) {
  for (auto* n = m_lPeticiones.Primero(); n;) {
    auto* sig = m_lPeticiones.Siguiente(n);
    if (n->m_Elemento->GetBicho() == b) {
      delete n->m_Elemento;
      m_lPeticiones.Borra(n);
    }
    n = sig;
  }
}

// Earlier requests of the unit are withdrawn before any check, so a refused call still acts as
// Cierra: kind 9 for a unit with a queued request removes that request and returns 8.
int32_t GestorVentanasDramaticas::Abre(IBicho* pBicho, int32_t iTipo, IBicho* pParametro) {
  Cierra(pBicho);
  if (iTipo < 1 || iTipo > 7 || !pBicho) return iTipo - 1;
  const void* reg = nullptr;
  bool alPrincipio = false;
  if (iTipo <= 4) {
    reg = SMDramatica().fnRegistroBicho ? SMDramatica().fnRegistroBicho(pBicho) : nullptr;
    if (!reg) return iTipo - 1;
    if (SMDramatica().fnControloAliado && !SMDramatica().fnControloAliado(pBicho)) return 0;
    const void* sel = SMDramatica().fnRegistroSeleccionado ? SMDramatica().fnRegistroSeleccionado() : nullptr;
    // Run shows the last request. When that one belongs to the selected squad member, the new one
    // goes to the front and waits instead of taking over the viewer.
    if (m_lPeticiones.Num() > 0 && sel && m_lPeticiones.Ultimo()->m_Elemento->pRegistro == sel) {
      if (m_lPeticiones.Bloqueo() != 0) return m_lPeticiones.Bloqueo();
      alPrincipio = true;
    }
  } else if (SMDramatica().fnRegistroBicho) {
    reg = SMDramatica().fnRegistroBicho(pBicho);
  }
  auto* p = new (std::nothrow) TPeticionDramatica();
  if (!p) return 0;
  p->Pon(pBicho, reg, iTipo, iTipo == 5 ? nullptr : pParametro);
  if (!(alPrincipio ? m_lPeticiones.AnadeAlPrincipio(p) : m_lPeticiones.Anade(p))) {
    delete p;
    return m_lPeticiones.Bloqueo();
  }
  return m_lPeticiones.Num();
}

// Withdraws the request being shown as well as the queued ones. The viewer itself stays open until
// the next Run, which closes it if no valid request is left.
void GestorVentanasDramaticas::Cierra(IBicho* pBicho) {
  if (!pBicho) return;
  Retira(pBicho);
  if (m_rPeticion.GetBicho() == pBicho) {
    if ((m_rPeticion.iTipo == 6 || m_rPeticion.iTipo == 7) && m_bInfoPuesta) QuitaInfo();
    m_rPeticionAnterior.Copia(m_rPeticion);
    ::Pon(m_rPeticion.refBicho, nullptr);
  }
}

// Moves the first request with this unit and kind to the end of the list, where Run looks for the
// one to show.
void GestorVentanasDramaticas::Prioriza(IBicho* pBicho, int32_t iTipo) {
  for (auto* n = m_lPeticiones.Primero(); n; n = m_lPeticiones.Siguiente(n)) {
    TPeticionDramatica* p = n->m_Elemento;
    if (p->GetBicho() == pBicho && p->iTipo == iTipo) {
      // Tested before Borra, so that a locked list keeps the request in its place.
      if (m_lPeticiones.Bloqueo() != 0) return;
      m_lPeticiones.Borra(n);
      if (!m_lPeticiones.Anade(p)) delete p;
      return;
    }
  }
}

namespace {
// Compares unit and kind but not record or parameter, so a request refiled with another parameter
// goes on in the open viewer. Two empty requests are not the same.
bool Misma(const TPeticionDramatica& a, const TPeticionDramatica& b) {
  return a.GetBicho() && a.GetBicho() == b.GetBicho() && a.iTipo == b.iTipo;
}
}  // namespace

void GestorVentanasDramaticas::Run() {
  if (!m_bIniciado || !m_pGestor) return;
  // A request withdrawn since the last frame already left itself as the previous one; keeping it
  // lets a refiling of the same unit and kind go on in the open viewer.
  if (m_rPeticion.GetBicho()) m_rPeticionAnterior.Copia(m_rPeticion);
  ::Pon(m_rPeticion.refBicho, nullptr);
  // Searches from the newest end. The chosen request stays in the list and is chosen again on
  // later frames until it is withdrawn, becomes invalid or gets another one behind it. With A
  // (kind 2) followed by B (kind 6) whose unit is dying, B is deleted and A is shown.
  while (m_lPeticiones.Num() > 0) {
    auto* n = m_lPeticiones.Ultimo();
    TPeticionDramatica* p = n->m_Elemento;
    IBicho* b = p->GetBicho();
    // A request whose unit went away or is dying is dropped, except a kind 5 one.
    if (!b || (Muerto(b) && p->iTipo != 5)) {
      if (!b || p->iTipo != 5) {
        delete p;
        m_lPeticiones.Borra(n);
        continue;
      }
    }
    m_rPeticion.Copia(*p);
    break;
  }
  if (!m_rPeticion.GetBicho()) {
    m_pGestor->CierraDramatico();
    QuitaInfo();
    m_bMostrando = 0;
  } else if (m_rPeticion.iTipo <= 4) {
    VistaTransfer();
  } else if (m_rPeticion.iTipo == 5) {
    VistaBicho();
  } else {
    VistaSeguida();
  }
  // Called with an empty request too, since that is how the mode is left once nothing is shown.
  if (!(SMDramatica().fnInterfazConsolas && SMDramatica().fnInterfazConsolas())) ModoDramatico();
}

// Kinds 1 to 4: looks at a transfer point of the parameter unit. If the point can't be obtained or
// its type isn't handled below, the method returns and leaves the viewer as it was.
void GestorVentanasDramaticas::VistaTransfer() {
  const TPeticionDramatica& r = m_rPeticion;
  IBicho* par = r.GetParametro();
  int32_t tipo = 0;
  TVector3 pos{0, 0, 0};
  CSector* sector = nullptr;
  uint32_t angulo = 0;
  if (!par || !SMDramatica().fnPuntoTransfer || !SMDramatica().fnPuntoTransfer(par, tipo, pos, sector, angulo)) return;
  float rot = 0, incl = 0;
  const float a = float(det::degrees_from_angle(angulo));
  // Angles from here on are in degrees. A type 2 point at 30 gives rotation 30 + 270 = 300 and
  // inclination 10. A type 1 point under request kind 1 also takes in both units' angles: with the
  // unit at 80 and the parameter at 20, 30 + 80 - 20 + 90 = 180.
  if (tipo == 1) {
    pos.z += 60;
    if (r.iTipo == 1)
      rot = a + float(det::degrees_from_angle(r.GetBicho()->m_aAngulo)) - float(det::degrees_from_angle(par->m_aAngulo)) + 90,
      incl = 5;
    else
      rot = a + 270, incl = 10;
  } else if (tipo == 2 || tipo == 3) {
    pos.z += 60, rot = a + 270, incl = 10;
  } else if (tipo == 55) {
    rot = a + 90, incl = 90;
  } else {
    return;
  }
  uint32_t dr = 0, di = 0;
  if (SMDramatica().fnOffsetsRegistro) SMDramatica().fnOffsetsRegistro(r.pRegistro, dr, di);
  rot += float(det::degrees_from_angle(dr)), incl += float(det::degrees_from_angle(di));
  TVistaDramatica v;
  v.iEscenario = EscenarioDe(r.GetBicho(), sector);
  v.x = pos.x, v.y = pos.y, v.z = pos.z;
  v.fInclinacion = incl, v.fRotacion = rot;
  // A request that goes on from the last frame just moves the camera, so the viewer isn't reopened
  // each frame. The optics are set on opening: 1 for kind 1, 0 for kinds 2 to 4.
  if (Misma(r, m_rPeticionAnterior) && m_pGestor->DramaticoAbierto()) {
    m_pGestor->ActualizaDramatico(v);
  } else {
    m_pGestor->AbreDramatico(v);
    m_pGestor->SetOpticaDramatico(r.iTipo == 1 ? 1 : 0);
  }
  m_bMostrando = 1;
}

// Kind 5: the view is worked out once, on opening. While the same request goes on, the viewer is
// left alone, so the camera isn't moved after the unit.
void GestorVentanasDramaticas::VistaBicho() {
  const TPeticionDramatica& r = m_rPeticion;
  if (Misma(r, m_rPeticionAnterior) && m_pGestor->DramaticoAbierto()) return;
  if (m_pGestor->DramaticoAbierto()) m_pGestor->CierraDramatico();
  IBicho* b = r.GetBicho();
  TVistaDramatica v;
  v.iEscenario = EscenarioDe(b, b->m_Pos.pSector);
  v.x = b->m_Pos.vPos.x, v.y = b->m_Pos.vPos.y, v.z = b->m_Pos.vPos.z;
  float rot = float(det::degrees_from_angle(b->m_aAngulo)) + 90, incl = 45;
  const IEscenario* e = SMDramatica().fnGetEscenario ? SMDramatica().fnGetEscenario(v.iEscenario) : nullptr;
  if (e && e->m_iTipo == IEscenario::TIPO_2D && SMDramatica().fnAjustaVista2D) {
    SMDramatica().fnAjustaVista2D(b->m_Pos.vPos, b->m_Pos.pSector, rot, incl);
  } else if (e && SMDramatica().fnAjustaVista3D) {
    float rs = rot, is = incl;
    SMDramatica().fnAjustaVista3D(b->m_Pos.vPos, b->m_Pos.pSector, rot, incl, rs, is);
    rot = rs, incl = is;
  }
  v.fRotacion = rot, v.fInclinacion = incl;
  m_pGestor->AbreDramatico(v);
  m_pGestor->SetOpticaDramatico(0);
  m_bMostrando = 1;
}

void GestorVentanasDramaticas::VistaSeguida() {
  const TPeticionDramatica& r = m_rPeticion;
  IBicho* objetivo = r.GetParametro();
  if (!objetivo) return;
  TVector3 pos = objetivo->m_Pos.vPos;
  CSector* sector = objetivo->m_Pos.pSector;
  // Kind 6 aims at the target raised by its volume height. Kind 7 aims 25 above the point of the
  // transfer the target is using, which replaces both pos and sector; with no transfer in use the
  // viewer is left as it was.
  if (r.iTipo == 6) {
    if (SMDramatica().fnAlturaVolumen) pos.z += SMDramatica().fnAlturaVolumen(objetivo);
  } else {
    IBicho* t = SMDramatica().fnTransferEnUso ? SMDramatica().fnTransferEnUso(objetivo) : nullptr;
    int32_t tipo;
    uint32_t a;
    if (!t || !SMDramatica().fnPuntoTransfer || !SMDramatica().fnPuntoTransfer(t, tipo, pos, sector, a)) return;
    pos.z += 25;
  }
  TVistaDramatica v;
  v.iEscenario = EscenarioDe(objetivo, sector);
  v.x = pos.x, v.y = pos.y, v.z = pos.z;
  // The position is refreshed each frame, but the angles come from the members, so turning the
  // active viewer afterwards doesn't turn this one.
  if (Misma(r, m_rPeticionAnterior) && m_pGestor->DramaticoAbierto()) {
    v.fInclinacion = Grados(m_nInclinacion), v.fRotacion = Grados(m_nRotacion);
    m_pGestor->ActualizaDramatico(v);
    return;
  }
  // The starting angles are copied from the active viewer and kept in the members, which are also
  // saved. Without an active viewer the earlier values serve again.
  if (VentanaVisorMundo* a = m_pGestor->GetVisorActivo())
    m_nInclinacion = a->GetInclinacionCamara(), m_nRotacion = a->GetAnguloCamara();
  v.fInclinacion = Grados(m_nInclinacion), v.fRotacion = Grados(m_nRotacion);
  if (m_pGestor->AbreDramatico(v) != 0) return;
  m_pGestor->SetOpticaDramatico(1);
  m_bMostrando = 1;
  VentanaVisorMundo* d = m_pGestor->GetVisorDramatico();
  Ventana* raiz = m_pGestor->GetRaiz();
  if (d && m_pVentanaInfo && raiz) {
    m_pVentanaInfo->SetPos(d->GetRect().x - 1, d->GetRect().y + d->GetRect().alto + 2);
    m_pVentanaInfo->SetBicho(objetivo);
    if (!m_pVentanaInfo->GetPadre()) raiz->MeteHijo(m_pVentanaInfo.get());
    objetivo->m_uMarcasInterfaz |= MARCA_INFO_PRISMATICOS;
    m_bInfoPuesta = 1;
  }
}

// Keeps the mode on while the shown request is of kinds 1 to 4 and belongs to the selected squad
// member. The entry and exit steps depend on enModo, so they belong to the change, while the
// rectangle or point is sent on each call.
void GestorVentanasDramaticas::ModoDramatico() {
  const int32_t estado = g_ServiciosVentanas.fnEstadoPantalla ? g_ServiciosVentanas.fnEstadoPantalla() : 0;
  if (estado != 10 && estado != 11 && SMDramatica().fnSetPuntoDramatico) SMDramatica().fnSetPuntoDramatico(0, 0, 1);
  const TPeticionDramatica& r = m_rPeticion;
  const void* sel = SMDramatica().fnRegistroSeleccionado ? SMDramatica().fnRegistroSeleccionado() : nullptr;
  const bool enModo = SMDramatica().fnEnModoDramatico && SMDramatica().fnEnModoDramatico();
  // The test for a null record matters: with nothing selected sel is null too, and two nulls would
  // compare equal.
  if (r.GetBicho() && r.iTipo >= 1 && r.iTipo <= 4 && r.pRegistro && r.pRegistro == sel) {
    if (!enModo) {
      if (SMDramatica().fnEntraModoDramatico) SMDramatica().fnEntraModoDramatico();
      m_pGestor->SetCursorMundoVisible(false);
      if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(false);
    }
    const VentanaVisorMundo* d = m_pGestor->GetVisorDramatico();
    const TRect rd = d ? d->GetRect() : TRect{};
    if (r.iTipo == 4) {
      if (SMDramatica().fnSetRectDramatico) SMDramatica().fnSetRectDramatico(rd);
    } else if (SMDramatica().fnSetPuntoDramatico) {
      SMDramatica().fnSetPuntoDramatico(rd.x + rd.ancho / 2, rd.y + rd.alto / 2, 0);
    }
  } else if (enModo) {
    if (SMDramatica().fnSaleModoDramatico) SMDramatica().fnSaleModoDramatico();
    m_pGestor->SetCursorMundoVisible(true);
    if (g_ServiciosVentanas.fnSetCursorVisible) g_ServiciosVentanas.fnSetCursorVisible(true);
  }
}

// --- saved game -----------------------------------------------------------------------------------

int32_t GestorVentanasDramaticas::GrabaCargaPeticion(bool bGraba, TPeticionDramatica& r, CStreamGrabacarga* p) {
  // The order is the same in both directions: tag, unit token, kind, parameter token, record name
  // in a fixed 40 bytes, tag. A change of size here must be carried over to the 60-byte minimum in
  // grabacarga.
  if (EtiquetaDramatica(bGraba, p, "INFO") || GrabaCargaRef(bGraba, r.refBicho, p)) return 1;
  if (GrabaCargaCampo(p, bGraba, &r.iTipo, 4) || GrabaCargaRef(bGraba, r.refParametro, p)) return 1;
  char nombre[kTamNombreRegistro] = {};
  if (bGraba && r.pRegistro && SMDramatica().fnNombreRegistro)
    if (const char* n = SMDramatica().fnNombreRegistro(r.pRegistro)) CopiaCortada(nombre, sizeof(nombre), n);
  if (GrabaCargaCampo(p, bGraba, nombre, kTamNombreRegistro)) return 1;
  if (!bGraba) {
    // These bytes come from the stream and may lack a terminator, so one is forced before the name
    // is looked up.
    nombre[kTamNombreRegistro - 1] = '\0';
    r.pRegistro = nombre[0] && SMDramatica().fnRegistroPorNombre ? SMDramatica().fnRegistroPorNombre(nombre) : nullptr;
    // Kind 0 is accepted because an empty request, as Limpia leaves it, is saved too.
    if (r.iTipo < 0 || r.iTipo > 7) {
      GLOG("ERR: GVVI: peticion dramatica de tipo %d\n", r.iTipo);
      return 1;
    }
  }
  return EtiquetaDramatica(bGraba, p, "INFO");
}

int32_t GestorVentanasDramaticas::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Fin();
    m_rPeticion.Limpia();
    m_rPeticionAnterior.Limpia();
    m_bMostrando = 0, m_nInclinacion = m_nRotacion = 0;
  }
  // A failed load drops the window and the queued requests and clears m_bIniciado, which makes Run
  // return at once. A failed save changes no state here.
  auto falla = [&]() {
    if (!bGraba) {
      m_pVentanaInfo.reset();
      Vacia();
      m_bIniciado = 0;
    }
    return 1;
  };
  uint8_t iniciado = m_bIniciado;
  if (GrabaCargaCampo(p, bGraba, &iniciado, 1)) return falla();
  if (!iniciado) return 0;
  if (EtiquetaDramatica(bGraba, p, "GEST") || GrabaCargaCampo(p, bGraba, &iniciado, 1)) return falla();
  if (GrabaCargaPeticion(bGraba, m_rPeticion, p) || GrabaCargaPeticion(bGraba, m_rPeticionAnterior, p)) return falla();
  int32_t n = m_lPeticiones.Num();
  if (GrabaCargaCampo(p, bGraba, &n, 4)) return falla();
  // A request takes at least 4 + 4 + 4 + 4 + 40 + 4 bytes.
  if (!bGraba && (n < 0 || size_t(n) > p->DameRestantes() / 60)) {
    GLOG("ERR: GVVI: %d peticiones dramaticas no caben en lo que queda\n", n);
    return falla();
  }
  if (bGraba) {
    // Written first to last and appended in that order on loading, so the request that Run would
    // show is still the last.
    for (auto* nd = m_lPeticiones.Primero(); nd; nd = m_lPeticiones.Siguiente(nd))
      if (GrabaCargaPeticion(true, *nd->m_Elemento, p)) return 1;
  } else {
    for (int32_t i = 0; i < n; ++i) {
      auto* r = new (std::nothrow) TPeticionDramatica();
      if (!r) return falla();
      if (GrabaCargaPeticion(false, *r, p) || !m_lPeticiones.Anade(r)) {
        delete r;
        return falla();
      }
    }
  }
  // Read into a local because the member must tell whether the newly made window is in the tree,
  // which is settled further down.
  uint8_t info = m_bInfoPuesta;
  if (GrabaCargaCampo(p, bGraba, &m_bMostrando, 1) || GrabaCargaCampo(p, bGraba, &m_nInclinacion, 4) ||
      GrabaCargaCampo(p, bGraba, &m_nRotacion, 4) || GrabaCargaCampo(p, bGraba, &info, 1))
    return falla();
  if (!bGraba) {
    m_bIniciado = iniciado ? 1 : 0;
    m_pVentanaInfo.reset(new (std::nothrow) VentanaInfoPrismaticos());
    if (!m_pVentanaInfo || m_pVentanaInfo->Init(100) != 0) return falla();
    m_bInfoPuesta = 0;
    VentanaVisorMundo* d = m_pGestor ? m_pGestor->GetVisorDramatico() : nullptr;
    Ventana* raiz = m_pGestor ? m_pGestor->GetRaiz() : nullptr;
    IBicho* objetivo = m_rPeticion.GetParametro();
    // The window goes back in only if viewer, root and target exist by now, so those have to be
    // restored before this runs.
    if (info && m_bMostrando && d && raiz && objetivo) {
      m_pVentanaInfo->SetPos(d->GetRect().x - 1, d->GetRect().y + d->GetRect().alto + 2);
      m_pVentanaInfo->SetBicho(objetivo);
      raiz->MeteHijo(m_pVentanaInfo.get());
      m_bInfoPuesta = 1;
    }
  }
  if (EtiquetaDramatica(bGraba, p, "GEST")) return falla();
  return 0;
}
