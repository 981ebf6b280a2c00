// The unit's component block inside its "BICH" record: classes named by mission data go by their
// registry names and are created again by name on reading; fixed classes go behind a presence
// word. Each component writes or reads its own record.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Registros.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

template <class T>
void Destruye(T*& p) {
  delete p;
  p = nullptr;
}

bool FallaComponente(const CBicho& b, const char* szQue) {
  GLOG("ERR: Bicho '%s': falla el componente %s del registro guardado\n", b.m_szToken, szQue);
  return false;
}

// A registry-named component: its class name (empty: none), then its own record. The record's
// direction flag type differs between families (bool or int), hence the two callables.
template <class T, class Registro, class FnGraba>
bool ComponenteConNombre(CBicho& b, bool bGraba, T*& p, Registro& registro, CStreamGrabacarga* pStream,
                         const char* szQue, FnGraba fnGraba) {
  constexpr int32_t kTamNombre = 256;
  if (bGraba) {
    // Written straight from the registry's row (the field keeps at most 255 characters).
    const char* s = p ? registro.GetNombreDeObjeto(*p) : "";
    if (!s) return FallaComponente(b, szQue);
    if (GrabaCargaString(1, const_cast<char*>(s), kTamNombre, pStream) != 0) return FallaComponente(b, szQue);
    return !s[0] || fnGraba(*p) == 0 || FallaComponente(b, szQue);
  }
  char szNombre[kTamNombre];
  if (GrabaCargaString(0, szNombre, kTamNombre, pStream) != 0) return FallaComponente(b, szQue);
  Destruye(p);
  if (!szNombre[0]) return true;
  p = registro.CreaPorNombre(szNombre);
  if (!p) {
    GLOG("ERR: Bicho '%s': clase desconocida '%s' (%s)\n", b.m_szToken, szNombre, szQue);
    return false;
  }
  return fnGraba(*p) == 0 || FallaComponente(b, szQue);
}

bool Tag(bool bGraba, const char* sz4, CStreamGrabacarga* pStream) {
  char t[4];
  std::memcpy(t, sz4, 4);
  if (GrabaCargaCampo(pStream, bGraba ? 1 : 0, t, 4) != 0) return false;
  return bGraba || std::memcmp(t, sz4, 4) == 0;
}

// A fixed-class part behind a presence word (written as 1); reading makes a new one.
template <class T, class FnCuerpo>
bool ConPresencia(CBicho& b, bool bGraba, T*& p, CStreamGrabacarga* pStream, const char* szQue, FnCuerpo fnCuerpo) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t u = p ? 1u : 0u;
  c.U32(u);
  if (!c.Bien()) return FallaComponente(b, szQue);
  if (!bGraba) {
    Destruye(p);
    if (!u) return true;
    p = new (std::nothrow) T;
    if (!p) return FallaComponente(b, szQue);
  }
  if (!u) return true;
  return fnCuerpo(*p) || FallaComponente(b, szQue);
}

}  // namespace

int32_t CBicho::GrabaCargaComponentes(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  if (!ComponenteConNombre(*this, bGraba, m_pAnimador, g_RegistroAnimadores, pStream, "animador",
                           [&](Animador& a) { return a.grabacarga(bGraba, pStream); }))
    return 1;
  if (!bGraba && m_pAnimador) m_pAnimador->SetPropietario(this);
  if (!ConPresencia(*this, bGraba, m_pAnimador2d, pStream, "animador 2d",
                    [&](Animador2d& a) { return a.Serializa(g, pStream) == 0; }))
    return 1;
  if (!Tag(bGraba, "COMP", pStream)) {
    FallaComponente(*this, "etiqueta COMP");
    return 1;
  }
  if (!ComponenteConNombre(*this, bGraba, m_pComportamiento, g_RegistroComportamientos, pStream, "comportamiento",
                           [&](CComportamiento& c) { return c.grabacarga(bGraba, pStream); }))
    return 1;
  // A behaviour saved inactive keeps no owner: it is bound to its unit again.
  if (!bGraba && m_pComportamiento && !m_pComportamiento->GetBicho()) m_pComportamiento->Liga(this);
  if (!Tag(bGraba, "COMP", pStream)) {
    FallaComponente(*this, "etiqueta COMP");
    return 1;
  }
  if (!ComponenteConNombre(*this, bGraba, m_pVista, g_RegistroVistas, pStream, "vista",
                           [&](Vista& v) { return v.grabacarga(bGraba, pStream); }) ||
      !ComponenteConNombre(*this, bGraba, m_pMotor, g_RegistroMotores, pStream, "motor",
                           [&](Motor& m) { return m.grabacarga(bGraba, pStream); }) ||
      !ComponenteConNombre(*this, bGraba, m_pZonaSeleccion, g_RegistroZonasSeleccion, pStream, "zona de seleccion",
                           [&](ZonaSeleccion& z) { return z.grabacarga(g, pStream); }) ||
      !ComponenteConNombre(*this, bGraba, m_pVolColision, g_RegistroVolumenes, pStream, "volumen de colision",
                           [&](CVolumenColision& v) { return v.grabacarga(g, pStream); }))
    return 1;
  if (!GrabaCargaAcciones(bGraba, pStream)) return 1;
  // STAND-IN(subsystem 16): hearing and smell keep no state of their own yet.
  if (!ConPresencia(*this, bGraba, m_pOido, pStream, "oido", [](Oido&) { return true; }) ||
      !ConPresencia(*this, bGraba, m_pOlfato, pStream, "olfato", [](Olfato&) { return true; }) ||
      !ConPresencia(*this, bGraba, m_pPuntoManejo, pStream, "punto de manejo",
                    [&](CPuntoManejo& p) { return GrabaCargaPuntoManejo(bGraba, p, pStream); }) ||
      !ConPresencia(*this, bGraba, m_pUsoHabitaculo, pStream, "uso de habitaculo",
                    [&](CUsoHabitaculo& u) { return u.grabacarga(bGraba, pStream) == 0; }) ||
      !ConPresencia(*this, bGraba, m_pEncuesta, pStream, "encuesta",
                    [&](CEncuesta&) { return GrabaCargaEncuesta(bGraba, pStream); }) ||
      !ConPresencia(*this, bGraba, m_pGEL, pStream, "estados logicos",
                    [&](GestorEstadosLogicos& e) { return e.grabacarga(bGraba, pStream) == 0; }) ||
      !ConPresencia(*this, bGraba, m_pContenedor, pStream, "contenedor",
                    [&](CContenedor& c) { return c.grabacarga(bGraba, pStream) == 0; }) ||
      !ConPresencia(*this, bGraba, m_pCuadricula, pStream, "cuadricula",
                    [&](CCuadriculaInv& q) { return q.grabacarga(bGraba, pStream) == 0; }) ||
      !ConPresencia(*this, bGraba, m_pUltimoPaso, pStream, "ultimo paso", [&](TUltimoPaso& u) {
        CSector* pSector = const_cast<CSector*>(static_cast<const CSector*>(u.pSector));
        if (GrabaCargaBicho(g, &u.pTransfer, pStream) != 0 || GrabaCargaSector(g, &pSector, pStream) != 0) return false;
        u.pSector = pSector;
        return true;
      }))
    return 1;
  return 0;
}

// Count, then each action's class name and record; a read action joins the list in order.
bool CBicho::GrabaCargaAcciones(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  int32_t n = bGraba ? m_ListaAcciones.Num() : 0;
  c.I32(n);
  if (!c.Bien()) return FallaComponente(*this, "acciones");
  if (!bGraba && (n < 0 || static_cast<uint64_t>(n) * 4 > pStream->DameRestantes())) {
    GLOG("ERR: Bicho '%s': %d acciones y solo quedan %zu bytes\n", m_szToken, n, pStream->DameRestantes());
    return false;
  }
  auto* nodo = bGraba ? m_ListaAcciones.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    Accion* p = nullptr;
    if (bGraba) {
      p = nodo->m_Elemento;
      nodo = m_ListaAcciones.Siguiente(nodo);
    }
    if (!ComponenteConNombre(*this, bGraba, p, g_RegistroAcciones, pStream, "accion",
                             [&](Accion& a) { return a.grabacarga(bGraba, pStream); })) {
      if (!bGraba) delete p;
      return false;
    }
    if (bGraba || !p) continue;
    if (m_ListaAcciones.Bloqueo() != 0 || !m_ListaAcciones.Anade(p)) delete p;
  }
  return true;
}

// Valid byte; when set: its word, the point count, the points' presence word, the points and the
// descriptor's 28 further bytes. The stand-in keeps only its word, so it saves no points.
bool CBicho::GrabaCargaPuntoManejo(bool bGraba, CPuntoManejo& p, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bValido = 1;
  c.Byte(bValido);
  if (!c.Bien() || !bValido) return c.Bien();
  int32_t n = 0;
  uint32_t uPresencia = 0;
  c.U32(p.m_uPalabra0);
  c.I32(n);
  c.U32(uPresencia);
  if (!c.Bien()) return false;
  if (n != 0 || uPresencia != 0) {
    GLOG("ERR: Bicho '%s': punto de manejo con %d puntos, no soportado\n", m_szToken, n);
    return false;
  }
  uint8_t resto[28] = {};
  c.Bytes(resto, sizeof resto);
  return c.Bien();
}

// The threat tally's block: valid byte, "ENCU", flag word, owner, three counters, "ENCU". The
// tally keeps no state yet, so its counters are saved as 0.
bool CBicho::GrabaCargaEncuesta(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bValido = 1;
  c.Byte(bValido);
  if (!c.Bien() || !bValido) return c.Bien();
  if (!Tag(bGraba, "ENCU", pStream)) return false;
  uint32_t uFlags = 0;
  c.U32(uFlags);
  CBicho* pDueno = this;
  if (!c.Bien() || GrabaCargaBicho(bGraba ? 1 : 0, &pDueno, pStream) != 0) return false;
  int32_t aiContadores[3] = {0, 0, 0};
  for (int32_t& i : aiContadores) c.I32(i);
  return c.Bien() && Tag(bGraba, "ENCU", pStream);
}
