// The squad behaviour's saved record, one operation both ways. Counts are checked against the
// bytes left; a saved action whose type has no class, a bad pending verb or a failed part fails
// the whole load, which then leaves the behaviour released.
#include "Base/Log.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kTamReferencia = 4;  // the least a saved unit reference takes
constexpr int32_t kTamAU = 5;          // type id and the action's initialised byte

bool Bicho(CCampoGrabacarga& c, bool bGraba, CBicho*& p, CStreamGrabacarga* s) {
  if (!c.Bien()) return false;
  if (GrabaCargaBicho(bGraba, &p, s) != 0) {
    p = nullptr;
    return false;
  }
  return true;
}

// A presence word before a part that its owner re-creates when absent.
template <class T>
bool PresenciaUsuario(CCampoGrabacarga& c, bool bGraba, std::unique_ptr<T>& p) {
  int32_t iPresente = p ? 1 : 0;
  c.I32(iPresente);
  if (!c.Bien() || iPresente < 0 || iPresente > 1) return false;
  if (!bGraba && iPresente && !p) p = std::make_unique<T>();
  return true;
}

}  // namespace

bool CComporUsuario::GrabaCargaInfo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* s) {
  TInfoAliado& i = m_Info;
  // The wall (a sector side) is rebuilt every tick by the wall action: its slot stays null.
  CBicho* apRef[8] = {i.m_pPegadoA, i.m_pVentanaCerca, i.m_pVentanaLejos, nullptr, nullptr, nullptr,
                      i.m_pExposicion, nullptr};
  for (CBicho*& p : apRef)
    if (!Bicho(c, bGraba, p, s)) return false;
  if (!bGraba) {
    i.Reset();
    i.m_pPegadoA = apRef[0], i.m_pVentanaCerca = apRef[1], i.m_pVentanaLejos = apRef[2];
    i.m_pExposicion = apRef[6];
  }
  uint32_t uAyudas = i.m_uAyudasSalto;
  int32_t* apI[] = {&i.m_eEstadoEscalar, &i.m_iAux2, &i.m_bListoFusilMira, &i.m_iFachadaActual, &i.m_bListoPistola,
                    &i.m_bListoBazooka, &i.m_bListoRifle, &i.m_bListoAmetralladora, &i.m_bListoArpon, &i.m_eTraje,
                    &i.m_iPalabraDistraido, &i.m_eRangoTraje};
  uint32_t* apU[] = {&i.m_uPermisos[0], &i.m_uPermisos[1], &i.m_uPuedeUsar, &i.m_uEstado, &uAyudas,
                     &i.m_uCapacidades, &i.m_uClasesObjeto, &i.m_uGolpe, &i.m_uFlags2};
  float* apF[] = {&i.m_fOxigeno, &i.m_fEsfuerzo, &i.m_fResistenciaFrio, &i.m_fAux};
  for (int32_t* p : apI) c.I32(*p);
  for (uint32_t* p : apU) c.U32(*p);
  for (float* p : apF) c.F32(*p);
  i.m_uAyudasSalto = static_cast<uint8_t>(uAyudas);
  // The rest of the record's plain data is rebuilt every tick: written as zeros.
  uint8_t aRelleno[TAM_INFO_DATOS - 4 * (12 + 9 + 4)] = {};
  c.Bytes(aRelleno, sizeof aRelleno);
  TDescriptorPos posNula{{0.0f, 0.0f, 0.0f}, nullptr};
  if (!c.Bien() || GrabaCargaPosicion(bGraba, &i.m_PosDistraido, s) != 0 ||
      GrabaCargaPosicion(bGraba, &posNula, s) != 0)
    return false;
  int32_t iFinal = 0;
  c.I32(iFinal);
  return c.Bien();
}

bool CComporUsuario::GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* s) {
  // The death part and the sequence player keep no state across a save beyond their presence;
  // they are bound again below.
  if (!PresenciaUsuario(c, bGraba, m_pMuerte) || !PresenciaUsuario(c, bGraba, m_pGestor)) return false;
  if (m_pGestor && m_pGestor->grabacarga(s, bGraba) != 0) return false;
  if (!PresenciaUsuario(c, bGraba, m_pReproductor)) return false;
  int32_t iDisparador = m_pDisparador ? 1 : 0;
  c.I32(iDisparador);
  if (!c.Bien() || iDisparador < 0 || iDisparador > 1) return false;
  if (!bGraba && iDisparador && !m_pDisparador) {
    if (g_ServiciosManejables.fnCreaGestorDisparadorAliado)
      m_pDisparador = g_ServiciosManejables.fnCreaGestorDisparadorAliado();
    if (!m_pDisparador) return false;
  }
  if (m_pDisparador && iDisparador && m_pDisparador->grabacarga(bGraba, s) != 0) return false;
  if (!GrabaCargaScript(c, bGraba, s)) return false;
  if (!GrabaCargaOrden(c, bGraba, m_OrdenPendiente, s)) return false;
  if (!GrabaCargaAUs(c, bGraba, s)) return false;
  if (!bGraba) {
    if (m_pMuerte && m_pBicho) {
      // Binding computes a fresh life; the unit's saved life holds.
      const int32_t iInicial = m_pBicho->m_iVidaInicial, iVida = m_pBicho->m_iVida;
      m_pMuerte->SetBicho(m_pBicho);
      m_pMuerte->SetGestorMovimiento(m_pGestor.get());
      m_pBicho->m_iVidaInicial = iInicial, m_pBicho->m_iVida = iVida;
    }
    if (m_pReproductor) m_pReproductor->SetBicho(m_pBicho);
    if (m_pDisparador) m_pDisparador->Liga(m_pBicho, this);
    if (m_pUsuarioScript && m_pBicho) m_pUsuarioScript->Liga(m_pBicho, this);
    if (m_pBicho) m_pBicho->m_pInfoAliado = &m_Info;
  }
  return true;
}

// The member script behind a presence word: 0 when the record holds none (records written
// before the script was kept always hold 0; a load then makes a fresh one, as Init does), 1
// followed by the follower and the script's own progress.
bool CComporUsuario::GrabaCargaScript(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* s) {
  int32_t iScript = m_pUsuarioScript ? 1 : 0;
  c.I32(iScript);
  if (!c.Bien() || iScript < 0 || iScript > 1) return false;
  if (bGraba)
    return !iScript || (m_pUsuarioScript->grabacarga(true, s) == 0 && m_pUsuarioScript->GrabaCargaEstado(true, s) == 0);
  m_pUsuarioScript = std::make_unique<CUsuarioScript>();
  if (iScript)
    return m_pUsuarioScript->grabacarga(false, s) == 0 && m_pUsuarioScript->GrabaCargaEstado(false, s) == 0;
  if (m_pUsuarioScript->Init(nullptr) != 0) m_pUsuarioScript.reset();
  return true;
}

bool CComporUsuario::GrabaCargaAUs(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* s) {
  int32_t n = static_cast<int32_t>(m_AUs.size());
  c.I32(n);
  if (!c.Bien() || !c.CuentaCabe(n, kTamAU)) return false;
  if (!bGraba) m_AUs.clear();
  for (int32_t k = 0; k < n; ++k) {
    int32_t iTipo = bGraba ? m_AUs[k]->GetTipo() : 0;
    c.I32(iTipo);
    if (!c.Bien()) return false;
    if (!bGraba) {
      const char* szNombre = iTipo != 0 ? GetNombreAU(iTipo) : nullptr;
      std::unique_ptr<CAcUsuario> pAU(szNombre ? g_RegistroAccionesUsuario.CreaPorNombre(szNombre) : nullptr);
      if (!pAU) {
        GLOG("ERR: No se ha podido crear una AU\n");
        GLOG("ERR: En CComporUsuario. No se ha podido crear una AU salvada\n");
        return false;
      }
      m_AUs.push_back(std::move(pAU));
    }
    if (m_AUs[k]->grabacarga(bGraba, s, this) != 0) return false;
  }
  int32_t iActiva = m_pAUActiva ? 1 : 0;
  c.I32(iActiva);
  if (!c.Bien() || iActiva < 0 || iActiva > 1) return false;
  if (!iActiva) {
    m_pAUActiva = nullptr;
    return true;
  }
  int32_t iTipoActiva = bGraba ? m_pAUActiva->GetTipo() : 0;
  c.I32(iTipoActiva);
  if (!c.Bien()) return false;
  if (!bGraba) m_pAUActiva = BuscaAUPorTipo(iTipoActiva);
  return m_pAUActiva != nullptr;
}

bool CComporUsuario::GrabaCargaResto(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* s) {
  c.I32(m_iUmbralInquieto);
  c.I32(m_iContadorInquieto);
  for (uint8_t* p : {&m_bSecuenciaInquieto, &m_bSaltaVallas, &m_bCambiandoPostura, &m_bFlasheando,
                     &m_bEmpiezaTorturado, &m_bEmpiezaAtado, &m_bReservado})
    c.Byte(*p);
  for (float* p : {&m_fOxigeno, &m_fEsfuerzo, &m_fEsfuerzoMax, &m_fFrio, &m_fFrioMax}) c.F32(*p);
  if (!Bicho(c, bGraba, m_pTraje, s) || !Bicho(c, bGraba, m_pDistraido, s) || !Bicho(c, bGraba, m_pInterrogado, s))
    return false;
  c.I32(m_iModo);
  c.I32(m_iPeso);
  c.I32(m_iZonaTraje);
  c.Byte(m_bVentanaDramatica);
  c.I32(m_iTicksVentanaDramatica);
  return c.Bien() && m_iModo >= MODO_INICIO && m_iModo <= MODO_SCRIPT;
}

int32_t CComporUsuario::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_uFlagsUsuario);
  c.I32(m_iEstadoImpacto);
  c.F32(m_fAlturaBicho);
  bool bBien = c.Bien() && GrabaCargaInfo(c, bGraba, pStream) && m_Aleatorio.grabacarga(bGraba, pStream) == 0;
  if (bBien) {
    int32_t n = static_cast<int32_t>(m_ObjetosTipo7.size());
    c.I32(n);
    bBien = c.Bien() && c.CuentaCabe(n, kTamReferencia);
    for (int32_t k = 0; bBien && k < n; ++k) {
      CBicho* p = bGraba ? m_ObjetosTipo7[k] : nullptr;
      bBien = Bicho(c, bGraba, p, pStream);
      if (bBien && !bGraba) AnadeObjetoTipo7(p);
    }
  }
  bBien = bBien && Bicho(c, bGraba, m_pSenuelo, pStream) && GrabaCargaPartes(c, bGraba, pStream) &&
          GrabaCargaResto(c, bGraba, pStream);
  if (bBien && !bGraba) m_pAUPorDefecto = BuscaAUPorTipo(TIPO_AU_POR_DEFECTO);
  if (bBien) return 0;
  if (!bGraba) {
    if (m_pBicho && m_pBicho->m_pInfoAliado == &m_Info) m_pBicho->m_pInfoAliado = nullptr;
    Libera();
    CComportamiento::Desactiva();
  }
  return 1;
}
