// The unit's component block inside its "BICH" record: classes named by mission data go by their
// registry names and are created again by name on reading; fixed classes go behind a presence
// word. Each component writes or reads its own record.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "Base/BytesLE.h"
#include "Base/CopiaCorta.h"
#include "Base/Log.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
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
void DestruyeComponente(T*& p) {
  delete p;
  p = nullptr;
}

bool FallaComponente(const CBicho& b, const char* szQue) {
  GLOG("ERR: Bicho '%s': falla el componente %s del registro guardado\n", b.m_szToken, szQue);
  return false;
}

constexpr int32_t kTamNombre = 256;  // a class name keeps at most 255 characters

// A class name as GrabaCargaString writes it into a 256-byte field: the length with its NUL, the
// characters, the NUL; in one stretch while the writer's window has room.
bool GrabaNombreClase(std::string_view s, CStreamGrabacarga* pStream) {
  const size_t n = std::min(s.size(), size_t{kTamNombre - 1});
  if (uint8_t* d = pStream->TomaVentana(static_cast<int32_t>(n + 5))) {
    const uint32_t le = U32ComoLE(static_cast<uint32_t>(n + 1));
    std::memcpy(d, &le, 4);
    CopiaCorta(d + 4, s.data(), n);
    d[4 + n] = 0;
    return true;
  }
  return GrabaCargaString(1, const_cast<char*>(s.data()), kTamNombre, pStream) == 0;
}

// The class-name field read where it lies in the reader's window: true, with the field taken and
// its row (null for an empty name); false, with nothing taken, when the field is not whole in the
// window or names no row, and the ordinary read then decides.
template <class Registro>
bool NombreEnVentana(Registro& registro, CStreamGrabacarga* pStream, typename Registro::Entrada*& pFila) {
  const uint8_t* w = pStream->MiraVentana(4);
  if (!w) return false;
  uint32_t l;
  std::memcpy(&l, w, 4);
  l = U32ComoLE(l);
  if (l > uint32_t{kTamNombre} || !pStream->MiraVentana(static_cast<int32_t>(4 + l))) return false;
  pFila = nullptr;
  // The stored NUL ends the name; one among the characters matches no row.
  if (l > 1 && !(pFila = registro.BuscaFila({reinterpret_cast<const char*>(w) + 4, l - 1}))) return false;
  pStream->TomaVentana(static_cast<int32_t>(4 + l));
  return true;
}

// A registry-named component: its class name (empty: none), then its own record. The record's
// direction flag type differs between families (bool or int), hence the two callables.
template <class T, class Registro, class FnGraba>
bool ComponenteConNombre(CBicho& b, bool bGraba, T*& p, Registro& registro, CStreamGrabacarga* pStream,
                         const char* szQue, FnGraba fnGraba) {
  if (bGraba) {
    // Written straight from the registry's row.
    const std::string_view s = p ? registro.NombreDeObjeto(*p) : std::string_view("");
    if (!s.data() || !GrabaNombreClase(s, pStream)) return FallaComponente(b, szQue);
    return s.empty() || fnGraba(*p) == 0 || FallaComponente(b, szQue);
  }
  typename Registro::Entrada* pFila = nullptr;
  char szNombre[kTamNombre];
  const char* szLeido = szNombre;
  if (NombreEnVentana(registro, pStream, pFila))
    szLeido = pFila ? pFila->szNombre : "";
  else if (GrabaCargaString(0, szNombre, kTamNombre, pStream) != 0)
    return FallaComponente(b, szQue);
  DestruyeComponente(p);
  if (!szLeido[0]) return true;
  if (!pFila) pFila = registro.BuscaFila(szLeido);
  p = pFila ? registro.CreaDeFila(*pFila) : nullptr;
  if (!p) {
    GLOG("ERR: Bicho '%s': clase desconocida '%s' (%s)\n", b.m_szToken, szLeido, szQue);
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

bool EtiquetaComp(CBicho& b, bool bGraba, CStreamGrabacarga* pStream) {
  return Tag(bGraba, "COMP", pStream) || FallaComponente(b, "etiqueta COMP");
}

// A fixed-class part behind a presence word (written as 1); reading makes a new one.
template <class T, class FnCuerpo>
bool ConPresencia(CBicho& b, bool bGraba, T*& p, CStreamGrabacarga* pStream, const char* szQue, FnCuerpo fnCuerpo) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t u = p ? 1u : 0u;
  c.U32(u);
  if (!c.Bien()) return FallaComponente(b, szQue);
  if (!bGraba) {
    DestruyeComponente(p);
    if (!u) return true;
    p = new (std::nothrow) T;
    if (!p) return FallaComponente(b, szQue);
  }
  if (!u) return true;
  return fnCuerpo(*p) || FallaComponente(b, szQue);
}

// The stretches a unit without those parts saves as constant bytes. Animator (empty name), 2D
// animator (presence 0), tag:
constexpr uint8_t kSinAnimadores[13] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 'C', 'O', 'M', 'P'};
// Tag, sight (empty name):
constexpr uint8_t kSinVista[9] = {'C', 'O', 'M', 'P', 1, 0, 0, 0, 0};
// The actions and the fixed-class parts that close the block: a word each, all 0 when the unit
// has none of them.
constexpr int32_t kPartes = 10;
constexpr uint8_t kSinPartes[4 * kPartes] = {};

// f(0), ..., f(kPartes - 1), each index a constant where f is inlined.
template <class F>
void CadaParte(F&& f) {
  [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) { (f(I), ...); }(std::make_integer_sequence<int32_t, kPartes>{});
}

// Such a stretch in one go: written when the parts are absent (bAusentes), recognised whole when
// reading (the caller then destroys the parts). False, with nothing moved, when the window does
// not hold it or the bytes differ: the parts then go one by one.
template <size_t N>
bool TramoConstante(bool bGraba, bool bAusentes, const uint8_t (&tramo)[N], CStreamGrabacarga* pStream) {
  if (bGraba) {
    uint8_t* d = bAusentes ? pStream->TomaVentana(int32_t{N}) : nullptr;
    if (d) std::memcpy(d, tramo, N);
    return d != nullptr;
  }
  const uint8_t* w = pStream->MiraVentana(int32_t{N});
  if (!w || std::memcmp(w, tramo, N) != 0) return false;
  pStream->TomaVentana(int32_t{N});
  return true;
}

// How many of the next (at most kMax) 32-bit words are 0, moved in one go: when writing, the run
// of words for which fnCero answers true; when reading, the leading zero words in the window. 0
// (nothing moved) when the window cannot take the run whole.
template <int32_t kMax, class FnCero>
int32_t PalabrasCero(bool bGraba, int32_t iMax, FnCero fnCero, CStreamGrabacarga* pStream) {
  uint8_t ceros[4 * kMax] = {};
  if (bGraba) {
    int32_t n = 0;
    while (n < iMax && fnCero(n)) ++n;
    uint8_t* d = n ? pStream->TomaVentana(4 * n) : nullptr;
    if (!d) return 0;
    if (n == kMax)
      std::memcpy(d, ceros, sizeof ceros);
    else
      for (int32_t k = 0; k < n; ++k) std::memcpy(d + 4 * k, ceros, 4);
    return n;
  }
  const uint8_t* w = pStream->MiraVentana(4 * iMax);
  if (!w) return 0;
  int32_t n = 0;
  if (iMax == kMax && std::memcmp(w, ceros, sizeof ceros) == 0)
    n = kMax;
  else
    for (uint32_t u; n < iMax && (std::memcpy(&u, w + 4 * n, 4), u == 0);) ++n;
  pStream->TomaVentana(4 * n);
  return n;
}

}  // namespace

int32_t CBicho::GrabaCargaComponentes(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  // The components lie apart in the heap, each asked for its class first: their lines are
  // fetched together rather than one after another.
  if (bGraba) {
    __builtin_prefetch(m_pComportamiento);
    __builtin_prefetch(m_pMotor);
    __builtin_prefetch(m_pZonaSeleccion);
    __builtin_prefetch(m_pVolColision);
  }
  if (TramoConstante(bGraba, !m_pAnimador && !m_pAnimador2d, kSinAnimadores, pStream)) {
    if (!bGraba) {
      DestruyeComponente(m_pAnimador);
      DestruyeComponente(m_pAnimador2d);
    }
  } else {
    if (!ComponenteConNombre(*this, bGraba, m_pAnimador, g_RegistroAnimadores, pStream, "animador",
                             [&](Animador& a) { return a.grabacarga(bGraba, pStream); }))
      return 1;
    if (!bGraba && m_pAnimador) m_pAnimador->SetPropietario(this);
    if (!ConPresencia(*this, bGraba, m_pAnimador2d, pStream, "animador 2d",
                      [&](Animador2d& a) { return a.Serializa(g, pStream) == 0; }))
      return 1;
    if (!EtiquetaComp(*this, bGraba, pStream)) return 1;
  }
  if (!ComponenteConNombre(*this, bGraba, m_pComportamiento, g_RegistroComportamientos, pStream, "comportamiento",
                           [&](CComportamiento& c) { return c.grabacarga(bGraba, pStream); }))
    return 1;
  // A behaviour saved inactive keeps no owner: it is bound to its unit again.
  if (!bGraba && m_pComportamiento && !m_pComportamiento->GetBicho()) m_pComportamiento->Liga(this);
  if (TramoConstante(bGraba, !m_pVista, kSinVista, pStream)) {
    if (!bGraba) DestruyeComponente(m_pVista);
  } else {
    if (!EtiquetaComp(*this, bGraba, pStream)) return 1;
    if (!ComponenteConNombre(*this, bGraba, m_pVista, g_RegistroVistas, pStream, "vista",
                             [&](Vista& v) { return v.grabacarga(bGraba, pStream); }))
      return 1;
  }
  if (!ComponenteConNombre(*this, bGraba, m_pMotor, g_RegistroMotores, pStream, "motor",
                           [&](Motor& m) { return m.grabacarga(bGraba, pStream); }) ||
      !ComponenteConNombre(*this, bGraba, m_pZonaSeleccion, g_RegistroZonasSeleccion, pStream, "zona de seleccion",
                           [&](ZonaSeleccion& z) { return z.grabacarga(g, pStream); }) ||
      !ComponenteConNombre(*this, bGraba, m_pVolColision, g_RegistroVolumenes, pStream, "volumen de colision",
                           [&](CVolumenColision& v) { return v.grabacarga(g, pStream); }))
    return 1;
  // The actions, then the fixed-class parts behind their presence words: each starts with a word
  // that is 0 when the unit has none (no actions, no such part). Part i > 0 is handed to f with
  // its name and body.
  const auto conParte = [&](int32_t i, auto&& f) -> bool {
    switch (i) {
      case 1: return f(m_pOido, "oido", [&](Oido& o) { return o.grabacarga(bGraba, pStream) == 0; });
      case 2: return f(m_pOlfato, "olfato", [&](Olfato& o) { return o.grabacarga(bGraba, pStream) == 0; });
      case 3:
        return f(m_pPuntoManejo, "punto de manejo",
                 [&](CPuntoManejo& p) { return GrabaCargaPuntoManejo(bGraba, p, pStream); });
      case 4:
        return f(m_pUsoHabitaculo, "uso de habitaculo",
                 [&](CUsoHabitaculo& u) { return u.grabacarga(bGraba, pStream) == 0; });
      case 5: return f(m_pEncuesta, "encuesta", [&](CEncuesta&) { return GrabaCargaEncuesta(bGraba, pStream); });
      case 6:
        return f(m_pGEL, "estados logicos", [&](GestorEstadosLogicos& e) { return e.grabacarga(bGraba, pStream) == 0; });
      case 7: return f(m_pContenedor, "contenedor", [&](CContenedor& c) { return c.grabacarga(bGraba, pStream) == 0; });
      case 8: return f(m_pCuadricula, "cuadricula", [&](CCuadriculaInv& q) { return q.grabacarga(bGraba, pStream) == 0; });
      default:
        return f(m_pUltimoPaso, "ultimo paso", [&](TUltimoPaso& u) {
          CSector* pSector = const_cast<CSector*>(static_cast<const CSector*>(u.pSector));
          if (GrabaCargaBicho(g, &u.pTransfer, pStream) != 0 || GrabaCargaSector(g, &pSector, pStream) != 0)
            return false;
          u.pSector = pSector;
          return true;
        });
    }
  };
  const auto tiene = [&](int32_t i) {
    return i == 0 ? m_ListaAcciones.Num() != 0 : conParte(i, [](auto* p, const char*, auto&&) { return p != nullptr; });
  };
  // A count of 0 reads no action; an absent part is destroyed.
  const auto destruye = [&](int32_t i) {
    if (i > 0) conParte(i, [](auto*& p, const char*, auto&&) {
      DestruyeComponente(p);
      return true;
    });
  };
  const auto parte = [&](int32_t i) {
    return i == 0 ? GrabaCargaAcciones(bGraba, pStream) : conParte(i, [&](auto*& p, const char* szQue, auto&& fnCuerpo) {
      return ConPresencia(*this, bGraba, p, pStream, szQue, fnCuerpo);
    });
  };
  // Most units have none of them: the zero words then move in one stretch, the parts asked
  // (or destroyed) without a walk through the switch.
  bool bAlguna = false;
  if (bGraba) CadaParte([&](int32_t i) { bAlguna = bAlguna || tiene(i); });
  if (TramoConstante(bGraba, !bAlguna, kSinPartes, pStream)) {
    if (!bGraba) CadaParte(destruye);
    return 0;
  }
  for (int32_t i = 0; i < kPartes;) {
    // A run of zero words moves in one go.
    const int32_t n = PalabrasCero<kPartes>(bGraba, kPartes - i, [&](int32_t k) { return !tiene(i + k); }, pStream);
    if (!bGraba)
      for (int32_t k = 0; k < n; ++k) destruye(i + k);
    i += n;
    if (i < kPartes && !parte(i++)) return 1;
  }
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

// The descriptor's own block; a refusal names the unit.
bool CBicho::GrabaCargaPuntoManejo(bool bGraba, CPuntoManejo& p, CStreamGrabacarga* pStream) {
  if (p.GrabaCarga(bGraba, pStream)) return true;
  if (!bGraba) GLOG("ERR: Bicho '%s': punto de manejo rechazado\n", m_szToken);
  return false;
}

// The threat tally's block: valid byte, "ENCU", flag word, owner, three counters, "ENCU". A count
// below 0 is refused.
bool CBicho::GrabaCargaEncuesta(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bValido = 1;
  c.Byte(bValido);
  if (!c.Bien() || !bValido) return c.Bien();
  if (!Tag(bGraba, "ENCU", pStream)) return false;
  CEncuesta& e = *m_pEncuesta;
  c.U32(e.m_uFlags);
  CBicho* pDueno = this;
  if (!c.Bien() || GrabaCargaBicho(bGraba ? 1 : 0, &pDueno, pStream) != 0) return false;
  for (int32_t* p : {&e.m_iDisparan, &e.m_iApuntan, &e.m_iTargetDe}) {
    c.I32(*p);
    if (!bGraba && c.Bien() && *p < 0) return false;
  }
  if (!bGraba) {
    e.m_bInicializado = 1;
    e.m_pBicho = this;
  }
  return c.Bien() && Tag(bGraba, "ENCU", pStream);
}
