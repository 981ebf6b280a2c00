/*
 * Keeps a list of alarm spheres, answers whether a point lies in one with a given key, and drops
 * each once it outlives a duration read from the global parameters. Init has to come first,
 * because adding, testing and ageing do nothing while m_bInicializado is 0. The list owns its
 * zones: Run frees them singly, and Vacia frees the rest for Init, Fin and Reinicia.
 */
#include "Juego/Mundo/ZonasAlarma.h"

#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Utils/ParametrosGlobales.h"

namespace {

constexpr const char* kDuracion = "TICKS_DURACION_ZONA_ALARMA";

// The entry's index, looked up once per parameter table.
int32_t IndiceDuracion() {
  static const CParametrosGlobales* s_pTabla = nullptr;
  static int32_t s_iIndice = -1;
  // The cached index holds only while the table is the same object and the entry there still bears
  // the name; a remembered miss (-1) stands until the table pointer changes.
  const bool bVigente = s_pTabla == g_pParametrosGlobales && s_iIndice < g_pParametrosGlobales->GetCantDatos() &&
                        (s_iIndice < 0 || IgualesSinCaso(g_pParametrosGlobales->GetDato(s_iIndice).sNombre.c_str(), kDuracion));
  if (!bVigente) {
    s_pTabla = g_pParametrosGlobales;
    s_iIndice = g_pParametrosGlobales->FindDatoPorNombre(kDuracion);
  }
  return s_iIndice;
}

}  // namespace

int32_t CGestorZonasAlarma::Init() {
  if (m_bInicializado) return 1;
  Vacia();
  m_bInicializado = 1;
  m_uTicksDuracion = 0;
  const int32_t i = g_pParametrosGlobales ? IndiceDuracion() : -1;
  if (i < 0) {
    GLOG("WAR: No Encontrado Tag: %s\n", kDuracion);
    return 0;
  }
  const int32_t iValor = g_pParametrosGlobales->GetDato(i).iValor;
  // Negative values become 0; cast directly, -1 would give 4294967295 ticks.
  m_uTicksDuracion = iValor > 0 ? static_cast<uint32_t>(iValor) : 0u;
  return 0;
}

bool CGestorZonasAlarma::AnadeZona(const TVector3& vCentro, int32_t iClave, float fRadio) {
  if (!m_bInicializado) return false;
  auto* pZona = new (std::nothrow) TZonaAlarma{vCentro.x, vCentro.y, vCentro.z, iClave, fRadio, 0};
  if (!pZona) return false;
  if (!m_lZonas.Anade(pZona)) {
    delete pZona;
    return false;
  }
  return true;
}

bool CGestorZonasAlarma::EstaEnZonaUna(const TVector3& p, int32_t iClave, const TZonaAlarma* z) const {
  if (!m_bInicializado || !z || z->m_iClave != iClave) return false;
  const float dx = p.x - z->m_fX, dy = p.y - z->m_fY, dz = p.z - z->m_fZ;
  return dx * dx + dy * dy + dz * dz <= z->m_fRadio * z->m_fRadio;
}

bool CGestorZonasAlarma::EstaEnZona(const TVector3& p, int32_t iClave) const {
  if (!m_bInicializado) return false;
  for (auto* n = m_lZonas.Primero(); n; n = m_lZonas.Siguiente(n))
    if (EstaEnZonaUna(p, iClave, n->m_Elemento)) return true;
  return false;
}

void CGestorZonasAlarma::Run() {
  if (!m_bInicializado) return;
  CIteradorLista<TZonaAlarma*> it;
  for (it.Comienza(m_lZonas); !it.AlFinal();) {
    TZonaAlarma* z = it.Actual();
    // With a duration of 3 a zone survives three passes and goes on the fourth (4 > 3); with 0 the
    // first pass removes it.
    if (++z->m_uEdad > m_uTicksDuracion) {
      delete z;
      it.BorraActual();
    } else {
      it.Siguiente();
    }
  }
  it.Termina();
}

void CGestorZonasAlarma::Vacia() {
  VaciaBorrando(m_lZonas);
}

void CGestorZonasAlarma::Fin() {
  Vacia();
  m_bInicializado = 0;
}

void CGestorZonasAlarma::Reinicia() {
  m_bInicializado = 0;
  m_uTicksDuracion = 0;
  Vacia();
}
