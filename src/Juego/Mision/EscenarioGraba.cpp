// A scenario's saved record, after its initialised byte: what the mission reader took from the
// scenario's keys, its window and door lists, and the background's footprints and weather. A
// load restores the scenario from here, not from the mission file.
#include <cstdio>
#include <cstring>
#include <new>

#include "Base/Texto.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/GrabaEscenarios_local.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/GrabaCarga.h"

using namespace grabacarga_escenarios;

namespace {

constexpr int32_t TAM_TEXTO = 260;
constexpr size_t TAM_REFERENCIA = 4;
// Zone numbers are bits of the sector maps: a saved one past them names no zone.
constexpr int32_t ZONA_MAYOR = CSector::MAX_ZONAS - 1;  // the shortest unit reference: an empty token's length word

// The field transfer of one scenario record: each step names its field when it fails.
class CCampos {
 public:
  CCampos(bool bGraba, CStreamGrabacarga* pStream, int32_t iEscenario)
      : c(bGraba, pStream), m_pStream(pStream), m_iEscenario(iEscenario) {}

  bool Graba() const { return c.Graba(); }
  CStreamGrabacarga* Stream() const { return m_pStream; }

  bool Falla(const char* szCampo) {
    char sz[96];
    std::snprintf(sz, sizeof sz, "escenario %d: %s", m_iEscenario, szCampo);
    return grabacarga_escenarios::Falla(sz);
  }
  bool Bien(const char* szCampo) { return c.Bien() || Falla(szCampo); }
  bool Presente(bool& b, const char* szCampo) { return Presencia(c, b) || Falla(szCampo); }
  bool Numero(uint32_t& n, size_t tamMinimo, const char* szCampo) {
    return Cuenta(c, n, tamMinimo) || Falla(szCampo);
  }
  bool Byte(bool& b) { return c.Booleano(b), c.Bien(); }
  bool Vector(TVector3& v) { return c.F32(v.x), c.F32(v.y), c.F32(v.z), c.Bien(); }
  // A value kept in [iMin, iMax], checked on reading.
  bool Rango(int32_t& i, int32_t iMin, int32_t iMax, const char* szCampo) {
    c.I32(i);
    return (c.Bien() && i >= iMin && i <= iMax) || Falla(szCampo);
  }
  // A string behind a presence word (absent when empty).
  bool Texto(std::string& s, const char* szCampo) {
    bool b = !s.empty();
    if (!Presente(b, szCampo)) return false;
    if (!b) return Graba() || (s.clear(), true);
    char sz[TAM_TEXTO] = {};
    if (Graba()) CopiaCortada(sz, sizeof sz, s.c_str());
    if (GrabaCargaString(Graba() ? 1 : 0, sz, TAM_TEXTO, m_pStream) != 0) return Falla(szCampo);
    if (!Graba()) s = sz;
    return true;
  }

  CCampoGrabacarga c;

 private:
  CStreamGrabacarga* m_pStream;
  int32_t m_iEscenario;
};

// A list of units: count, then their references. Unknown tokens drop the unit.
bool Bichos(CCampos& k, std::vector<CBicho*>& lista, const char* szCampo) {
  uint32_t n = uint32_t(lista.size());
  if (!k.Numero(n, TAM_REFERENCIA, szCampo)) return false;
  std::vector<CBicho*> leidos;
  for (uint32_t i = 0; i < n; ++i) {
    CBicho* p = k.Graba() ? lista[i] : nullptr;
    if (GrabaCargaBicho(k.Graba() ? 1 : 0, &p, k.Stream()) != 0) return k.Falla(szCampo);
    if (p) leidos.push_back(p);
  }
  if (!k.Graba()) lista = std::move(leidos);
  return true;
}

// The 44-byte visibility record of an additional scene, one 32-bit field each.
bool Visibilidad(CCampoGrabacarga& c, CEscenario::TVisibilidadAdicional& v) {
  uint32_t a = v.bAngulos, r = v.bRecta, z = v.bZetas;
  c.U32(a), c.U32(v.uDesde), c.U32(v.uHasta);
  c.U32(r), c.F32(v.p0.x), c.F32(v.p0.y), c.F32(v.p1.x), c.F32(v.p1.y);
  c.U32(z), c.F32(v.fZMin), c.F32(v.fZMax);
  if (!c.Graba()) v.bAngulos = a != 0, v.bRecta = r != 0, v.bZetas = z != 0;
  return c.Bien();
}

}  // namespace

// One ADICIONALES entry: the scenario index, then its visibility record behind a presence word.
static bool GrabaCargaAdicional(CCampos& k, CEscenario::TAdicional& a, int32_t nEscenarios) {
  if (!k.Rango(a.iEscenario, -1, nEscenarios - 1, "adicionales")) return false;
  bool b = a.pRegistro != nullptr;
  if (!k.Presente(b, "adicionales")) return false;
  if (!b) return true;
  if (!k.Graba()) a.pRegistro = std::make_unique<CEscenario::TVisibilidadAdicional>();
  return Visibilidad(k.c, *a.pRegistro) || k.Falla("adicionales");
}

// One SPEEDAGUA entry: the mesh name behind a presence word, the view, the two speeds.
static bool GrabaCargaVelocidadAgua(CCampos& k, CEscenario::TVelocidadAgua& v) {
  if (!k.Texto(v.sMalla, "velocidades de agua")) return false;
  k.c.I32(v.iVista), k.c.F32(v.fX), k.c.F32(v.fY);
  return k.Bien("velocidades de agua");
}

int32_t CEscenario::GrabaCargaEscenario(bool bGraba, CStreamGrabacarga* pStream, GestorEscenarios& gestor,
                                        std::string& sContenedor) {
  CCampos k(bGraba, pStream, m_iIndice);
  CCampoGrabacarga& c = k.c;
  const int32_t n = gestor.GetNumEscenarios();
  // 2-9: zoom, light mode, walls, weather switches.
  c.F32(m_fZoom), c.F32(m_fZoomBase);
  if (!k.Bien("zoom") || !k.Rango(m_iModoLuz, 0, 3, "modo de luz")) return 1;
  if (!k.Byte(m_bParedesFinMundo) || !k.Byte(m_bParedesGolpeables) || !k.Byte(m_bFrio) || !k.Byte(m_bNevando) ||
      !k.Byte(m_bLloviendo))
    return k.Falla("paredes y clima"), 1;
  // 10-18: sight colours around the background colour.
  for (int32_t j = 0; j < 3; ++j) c.U32(m_auColorVista[j]);
  for (int32_t j = 0; j < 3; ++j) k.Byte(m_abColorVista[j]);
  c.U32(m_uColorFondo);
  for (int32_t j = 3; j < 6; ++j) c.U32(m_auColorVista[j]);
  for (int32_t j = 3; j < 6; ++j) k.Byte(m_abColorVista[j]);
  if (!k.Bien("colores")) return 1;
  // 19-27.
  int32_t iSobreSector = m_iTipoZSuperficie == 2 ? 1 : 0;
  if (!k.Rango(m_iLimite3D, 0, 1, "limite 3D") || !k.Rango(iSobreSector, 0, 1, "superficie")) return 1;
  m_iTipoZSuperficie = iSobreSector ? 2 : 1;
  c.F32(m_fZSuperficie);
  if (!k.Rango(m_iTipo, TIPO_2D, TIPO_3D, "tipo")) return 1;
  c.I32(m_iCamaraDefecto);
  k.Byte(m_bPasosAmplios);
  if (!k.Vector(m_vXYZDefecto) || !k.Vector(m_vPosGiro) || !k.Bien("posiciones")) return 1;
  if (!k.Rango(m_iDestinoBuceo, -1, n - 1, "destino de buceo")) return 1;
  // 28: additional scenes.
  uint32_t nAdicionales = uint32_t(m_aAdicionales.size());
  if (!k.Numero(nAdicionales, 8, "adicionales")) return 1;
  bool bAdicionales = nAdicionales > 0;
  if (!k.Presente(bAdicionales, "adicionales")) return 1;
  if (!bGraba) m_aAdicionales.resize(bAdicionales ? nAdicionales : 0);
  for (TAdicional& a : m_aAdicionales)
    if (!GrabaCargaAdicional(k, a, n)) return 1;
  // 29-34.
  if (!k.Rango(m_iSalidaBuceo, -1, n - 1, "salida de buceo")) return 1;
  if (!k.Texto(m_sNombre, "nombre") || !k.Texto(m_sFichero, "fichero") || !k.Texto(m_sSuperbitmaps, "superbitmaps") ||
      !k.Texto(m_sCarpeta, "carpeta") || !k.Texto(sContenedor, "contenedor"))
    return 1;
  if (!bGraba) {
    SetNombre(m_sNombre.c_str());
    if (sContenedor.size() > size_t(GestorEscenarios::LONG_NOMBRE_CARGA)) return k.Falla("contenedor"), 1;
  }
  // 35-39: windows, doors and the three counts.
  if (!Bichos(k, m_apVentanas, "ventanas") || !Bichos(k, m_apPuertas, "puertas")) return 1;
  uint32_t nCamaras = uint32_t(m_aCamaras.size()), nBuceo = uint32_t(m_aZonasBuceo.size()),
           nZonasCamara = uint32_t(m_aZonasCamara.size());
  if (!k.Numero(nCamaras, 8, "camaras") || !k.Numero(nBuceo, 12, "zonas de buceo") ||
      !k.Numero(nZonasCamara, 40, "zonas de camara automatica"))
    return 1;
  // 40: water speeds.
  uint32_t nAgua = uint32_t(m_aVelocidadesAgua.size());
  if (!k.Numero(nAgua, 16, "velocidades de agua")) return 1;
  bool bAgua = nAgua > 0;
  if (!k.Presente(bAgua, "velocidades de agua")) return 1;
  if (!bGraba) m_aVelocidadesAgua.assign(bAgua ? nAgua : 0, TVelocidadAgua{});
  for (TVelocidadAgua& v : m_aVelocidadesAgua)
    if (!GrabaCargaVelocidadAgua(k, v)) return 1;
  // 41: contours.
  uint32_t nContornos = uint32_t(m_aContornos.size());
  if (!k.Numero(nContornos, 8, "contornos")) return 1;
  bool bContornos = nContornos > 0;
  if (!k.Presente(bContornos, "contornos")) return 1;
  if (!bGraba) {
    m_aContornos.clear();
    m_apPoligonosContorno.clear();
    if (bContornos)
      for (uint32_t i = 0; i < nContornos; ++i) {
        m_apPoligonosContorno.push_back(std::make_unique<CPoligono2D>());
        m_aContornos.push_back({0, m_apPoligonosContorno.back().get()});
      }
  }
  for (TContornoEscenario& t : m_aContornos) {
    c.I32(t.iVista);
    if (!k.Bien("contornos") ||
        GrabaCargaPoligono2D(bGraba ? 1 : 0, const_cast<CPoligono2D*>(t.pPoligono), pStream) != 0)
      return k.Falla("contornos"), 1;
  }
  // 42-44: cameras, dive zones, automatic-camera zones, each behind a presence word.
  bool bLista = nCamaras > 0;
  if (!k.Presente(bLista, "camaras")) return 1;
  if (!bGraba) m_aCamaras.assign(bLista ? nCamaras : 0, TCamaraEscenario{});
  for (TCamaraEscenario& t : m_aCamaras) c.F32(t.fRotacion), c.F32(t.fInclinacion);
  if (!k.Bien("camaras")) return 1;
  bLista = nBuceo > 0;
  if (!k.Presente(bLista, "zonas de buceo")) return 1;
  if (!bGraba) m_aZonasBuceo.assign(bLista ? nBuceo : 0, TZonaBuceo{});
  for (TZonaBuceo& z : m_aZonasBuceo)
    if (!k.Rango(z.iEscenario, -1, n - 1, "zonas de buceo") || !k.Rango(z.iDestino, -1, n - 1, "zonas de buceo") ||
        !k.Rango(z.iZona, -1, ZONA_MAYOR, "zonas de buceo"))
      return 1;
  bLista = nZonasCamara > 0;
  if (!k.Presente(bLista, "zonas de camara automatica")) return 1;
  if (!bGraba) m_aZonasCamara.assign(bLista ? nZonasCamara : 0, TZonaCamaraAutomatica{});
  for (TZonaCamaraAutomatica& z : m_aZonasCamara) {
    if (!k.Rango(z.iZona, -1, ZONA_MAYOR, "zonas de camara automatica") ||
        !k.Rango(z.iEscenario, -1, n - 1, "zonas de camara automatica"))
      return 1;
    c.I32(z.iTravelling), c.F32(z.fGiro), c.F32(z.fInc), c.F32(z.fZoom);
    k.Vector(z.vPos);
    c.F32(z.fUno);
  }
  if (!k.Bien("zonas de camara automatica")) return 1;
  m_iNumZonasCamara = int32_t(m_aZonasCamara.size());
  // 45-46: bubble colours and the 28-byte shadow block.
  c.Bytes(m_auColorBubbles, 6);
  c.Bytes(m_auColorSombra, 3), c.Bytes(m_auColorSombraAlternativo, 3);
  uint8_t relleno[2] = {0, 0};
  c.Bytes(relleno, 2);
  c.F32(m_fAnguloSombra), c.F32(m_fLongitudSombra);
  if (!k.Bien("sombras") || !k.Rango(m_iNumZonasSombra, 0, 2, "zonas de sombra alternativa")) return 1;
  for (int32_t& z : m_aiZonasSombra)
    if (!k.Rango(z, -1, ZONA_MAYOR, "zonas de sombra alternativa")) return 1;
  // 47: the switched-on decals (switched on again with the background, field 56).
  uint32_t nPegotes = uint32_t(m_aPegotesEncendidos.size());
  if (!k.Numero(nPegotes, 4, "pegotes")) return 1;
  if (!bGraba) m_aPegotesEncendidos.assign(nPegotes, -1);
  for (int32_t& p : m_aPegotesEncendidos)
    if (!k.Rango(p, 0, INT32_MAX, "pegotes")) return 1;
  // 48: unload countdown, pin count, the four frame bytes, the view mask. The pin list is not
  // saved and starts again empty, so the pin count does too.
  uint8_t marcas[4] = {m_bListado, m_bEnUso, m_bFondoCargado, uint8_t(m_bPuedeDescargar ? 1 : 0)};
  c.I32(m_iCuentaDescarga), c.I32(m_iFijados), c.Bytes(marcas, 4), c.U32(m_uMascaraVistas);
  k.Byte(m_bPrismaticos);
  if (!k.Bien("bloque de 16 bytes")) return 1;
  if (!bGraba) {
    m_iFijados = 0;
    m_bListado = marcas[0] != 0, m_bEnUso = marcas[1] != 0, m_bFondoCargado = marcas[2] != 0;
    m_bPuedeDescargar = marcas[3] != 0;
  }
  // 50: resonant scenarios.
  uint32_t nResonantes = uint32_t(m_aiResonantes.size());
  if (!k.Numero(nResonantes, 4, "escenarios resonantes")) return 1;
  bool bResonantes = nResonantes > 0;
  if (!k.Presente(bResonantes, "escenarios resonantes")) return 1;
  if (!bGraba) m_aiResonantes.assign(bResonantes ? nResonantes : 0, -1);
  for (int32_t& r : m_aiResonantes)
    if (!k.Rango(r, -1, n - 1, "escenarios resonantes")) return 1;
  // 51-53: river lines around the 32-byte block.
  uint32_t nRios = uint32_t(m_aRios.size());
  if (!k.Numero(nRios, 8, "rios")) return 1;
  for (uint32_t& u : m_auBloque32) c.U32(u);
  bool bRios = nRios > 0;
  if (!k.Bien("bloque de 32 bytes") || !k.Presente(bRios, "rios")) return 1;
  if (!bGraba) m_aRios.assign(bRios ? nRios : 0, {});
  for (auto& linea : m_aRios) {
    uint32_t nPuntos = uint32_t(linea.size());
    if (!k.Numero(nPuntos, 12, "rios")) return 1;
    bool bPuntos = nPuntos > 0;
    if (!k.Presente(bPuntos, "rios")) return 1;
    if (!bGraba) linea.assign(bPuntos ? nPuntos : 0, TVector3{0, 0, 0});
    for (TVector3& v : linea) k.Vector(v);
    if (!k.Bien("rios")) return 1;
  }
  // 54: 3D scrolling.
  bool bScroll = m_pScroll3D != nullptr;
  if (!k.Presente(bScroll, "scroll 3D")) return 1;
  if (bScroll) {
    if (!bGraba) m_pScroll3D = std::make_unique<TScroll3D>();
    if (!k.Rango(m_pScroll3D->iModo, 1, 1, "scroll 3D")) return 1;
    uint32_t nZooms = uint32_t(m_pScroll3D->aZooms.size());
    if (!k.Numero(nZooms, 4, "scroll 3D")) return 1;
    bool bZooms = nZooms > 0;
    if (!k.Presente(bZooms, "scroll 3D")) return 1;
    if (!bGraba) m_pScroll3D->aZooms.assign(bZooms ? nZooms : 0, 0.0f);
    for (float& f : m_pScroll3D->aZooms) c.F32(f);
    if (!k.Bien("scroll 3D")) return 1;
  }
  // 55: 3D pivoting.
  if (!k.Presente(m_bPivotado, "pivotado 3D")) return 1;
  if (m_bPivotado) {
    if (!k.Rango(m_iTipoPivote, PIVOTE_NINGUNO, LIMITE_CIRCULAR, "pivotado 3D")) return 1;
    c.F32(m_fRadioPivote);
    if (!k.Bien("pivotado 3D")) return 1;
  }
  // 56.
  return GrabaCargaFinal(bGraba, pStream, gestor) ? 0 : 1;
}

// The background's footprints and the weather. Reading first makes the background again as the
// mission reader does (a 3D one loads its graphic data when it was loaded at the save) and hands
// it the water speeds, background colour and switched-on decals.
bool CEscenario::GrabaCargaFinal(bool bGraba, CStreamGrabacarga* pStream, GestorEscenarios& gestor) {
  CCampos k(bGraba, pStream, m_iIndice);
  if (!bGraba) {
    m_pFondo = nullptr;
    m_pFondoPropio.reset();
    const bool bCargado = m_bFondoCargado != 0, bPuedeDescargar = m_bPuedeDescargar;
    m_bFondoCargado = 0;
    m_sAgua = gestor.AguaDeMision(m_sNombre);
    // Without a background file the reader made no background.
    if (!m_sFichero.empty() && CreaFondo(gestor, bCargado)) {
      m_bPuedeDescargar = bPuedeDescargar;
      DaFondoAgua();
      std::vector<int32_t> pegotes;
      pegotes.swap(m_aPegotesEncendidos);
      for (int32_t p : pegotes) ConmutaPegote(p, true);
    }
  }
  if (m_pFondo) {
    if (m_pFondo->m_Huellas.grabacarga(bGraba ? 1 : 0, pStream) != 0) return k.Falla("huellas");
  } else {
    uint32_t nHuellas = 0;
    k.c.U32(nHuellas);
    if (!k.Bien("huellas") || nHuellas != 0) return k.Falla("huellas sin fondo");
  }
  bool bClima = m_pEfectoAtmosferico != nullptr;
  if (!k.Presente(bClima, "clima")) return false;
  if (!bClima) return true;
  if (!bGraba) m_pEfectoAtmosferico = std::make_unique<CEfectoAtmosferico>();
  if (m_pEfectoAtmosferico->GrabaCarga(bGraba ? 1 : 0, pStream) == 0) {
    if (!bGraba) DaClimaAlFondo();
    return true;
  }
  if (!bGraba) m_pEfectoAtmosferico.reset();
  return k.Falla("clima");
}
