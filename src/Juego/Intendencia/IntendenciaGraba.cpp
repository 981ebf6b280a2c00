// The mission logic's record in the world's section: state block, subscriptions, demo mode,
// reactions, route bank, interlude events, then the zones, score, rules, flags, end of mission
// and player information behind presence words. A broken part refuses the load, naming it.
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t TAM_SUSCRIPCION = 40, TAM_INTERLUDIO = 76;

bool Falla(const char* szParte) {
  GLOG("ERR: Seccion MUND: falla intendencia: %s\n", szParte);
  return false;
}

bool Presencia(CCampoGrabacarga& c, bool& b) {
  uint32_t u = b ? 1u : 0u;
  c.U32(u);
  if (!c.Graba() && c.Bien()) b = u != 0;
  return c.Bien();
}

// A part behind its presence word: made afresh when present on reading, dropped when absent.
template <class T, class F>
bool Parte(CCampoGrabacarga& c, std::unique_ptr<T>& p, const char* szParte, F graba) {
  bool b = p != nullptr;
  if (!Presencia(c, b)) return Falla(szParte);
  if (!c.Graba()) p = b ? std::make_unique<T>() : nullptr;
  if (p && !graba(*p)) return Falla(szParte);
  return true;
}

}  // namespace

int32_t CIntendencia::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CIntendenciaActiva activa(this);
  if (!bGraba) Libera();
  CCampoGrabacarga c(bGraba, pStream);
  if (GrabaCargaCuerpo(c, bGraba, pStream)) return 0;
  if (pStream) pStream->MarcaError();
  if (!bGraba) Libera();
  return 1;
}

bool CIntendencia::GrabaCargaCuerpo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  c.Byte(m_bInicializado), c.Bytes(m_szCodigoMision, 32), c.Byte(m_bPrimerTickHecho);
  m_szCodigoMision[31] = '\0';
  if (!c.Bien()) return Falla("estado");
  int32_t n = int32_t(m_Suscripciones.size());
  c.Byte(m_bSuscripcionesIniciadas), c.I32(n);
  if (!c.Bien() || !c.CuentaCabe(n, TAM_SUSCRIPCION)) return Falla("registros de eventos");
  if (!bGraba) m_Suscripciones.assign(size_t(n), TSuscripcionEvento{});
  for (TSuscripcionEvento& s : m_Suscripciones) {
    c.I32(s.iEvento), c.I32(s.iTipo), c.Bytes(s.szNombre, 32);
    s.szNombre[31] = '\0';
  }
  if (!c.Bien()) return Falla("registros de eventos");
  m_ModoDemo.GrabaCarga(c);
  if (!c.Bien()) return Falla("modo demo");
  if (!m_Reacciones.GrabaCarga(c, bGraba)) return Falla("reacciones");
  if (!m_BancoRutas.GrabaCarga(c, bGraba, pStream)) return Falla("banco de rutas");
  n = int32_t(m_EventosInterludio.size());
  c.I32(n);
  if (!c.Bien() || !c.CuentaCabe(n, TAM_INTERLUDIO)) return Falla("eventos de interludio");
  if (!bGraba) m_EventosInterludio.assign(size_t(n), TEventoInterludio{});
  for (TEventoInterludio& e : m_EventosInterludio) e.GrabaCarga(c);
  if (!c.Bien()) return Falla("eventos de interludio");
  if (!GrabaCargaPartes(c, bGraba, pStream)) return false;
  // The variant is made again from the mission code (none for an empty or unknown code).
  if (!bGraba) {
    const std::string sCodigo = m_szCodigoMision;
    CreaIntendenciaLocal(sCodigo.c_str());
  }
  if (m_pLocal && m_pLocal->grabacarga(bGraba, pStream) != 0) return Falla("variante de mision");
  return true;
}

bool CIntendencia::GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  bool bZonas = m_pZonas != nullptr;
  if (!Presencia(c, bZonas)) return Falla("zonas");
  if (!bGraba) m_pZonas = bZonas ? std::make_unique<CZonasIntendencia>() : nullptr;
  if (bZonas && !GrabaCargaZonas(c, bGraba, pStream)) return false;
  return Parte(c, m_pScore, "puntuacion",
               [&](CScoreIntendencia& s) {
                 s.GrabaCarga(c);
                 return c.Bien();
               }) &&
         Parte(c, m_pReglas, "reglas", [&](CListaReglas& r) { return r.grabacarga(bGraba, pStream) == 0; }) &&
         Parte(c, m_pFlags, "flags", [&](CFlagsIntendencia& f) { return f.GrabaCarga(c); }) &&
         Parte(c, m_pFinalMision, "final de mision", [&](CFinalMision& f) { return f.GrabaCarga(c); }) &&
         Parte(c, m_pInfoJug, "informacion del jugador", [&](CIntInfoJug& i) { return i.GrabaCarga(c); });
}

// The zones: flag, three padding bytes, count, presence word; per zone its name, its pairs'
// scenarios and sector zones behind presence words and its recorded sectors (none are kept).
// On reading the zone pointers are found again in the sector maps.
bool CIntendencia::GrabaCargaZonas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  CZonasIntendencia& z = *m_pZonas;
  uint8_t relleno[3] = {0, 0, 0};
  uint32_t n = z.m_nFilas;
  c.Byte(z.m_bValido), c.Bytes(relleno, 3), c.U32(n);
  bool bFilas = n > 0;
  if (!Presencia(c, bFilas) || (!bGraba && uint64_t(n) * 48 > c.Restantes())) return Falla("zonas");
  if (!bGraba) {
    const uint8_t bValido = z.m_bValido;
    z.Libera();
    z.m_bValido = bValido;
    if (bFilas && n > 0) z.m_pFilas = new ZonaIntendencia[n], z.m_nFilas = n;
  }
  for (uint32_t i = 0; i < z.m_nFilas; ++i) {
    ZonaIntendencia& f = z.m_pFilas[i];
    c.Bytes(f.m_szNombre, 32);
    f.m_szNombre[31] = '\0';
    uint32_t k = f.m_nParejas;
    c.U32(k);
    if (!c.Bien() || (!bGraba && uint64_t(k) * 8 > c.Restantes())) return Falla("zonas");
    if (!bGraba && k > 0) {
      f.m_nParejas = k;
      f.m_piEscenarios = new int32_t[k];
      f.m_piZonas = new int32_t[k];
      f.m_ppZonas = new CZonaSectores*[k]();
      std::memset(f.m_piEscenarios, 0xFF, k * 4), std::memset(f.m_piZonas, 0xFF, k * 4);
    }
    for (int32_t* p : {f.m_piEscenarios, f.m_piZonas}) {
      bool b = f.m_nParejas > 0;
      if (!Presencia(c, b) || (!bGraba && b != (f.m_nParejas > 0))) return Falla("zonas");
      for (uint32_t j = 0; j < f.m_nParejas; ++j) c.I32(p[j]);
    }
    uint32_t uSectores = 0;
    c.U32(uSectores);
    if (!c.Bien()) return Falla("zonas");
    if (uSectores != 0) {
      GLOG("ERR: Seccion MUND: intendencia: zonas: sectores registrados no tiene registro guardado todavia\n");
      return false;
    }
  }
  if (!c.Bien() || z.grabacarga(bGraba ? 1 : 0, pStream) != 0) return Falla("zonas");
  return true;
}
