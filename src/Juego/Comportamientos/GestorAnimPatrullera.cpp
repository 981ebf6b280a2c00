/*
 * Poses a patrol boat each tick by adding up the tilts of its inertia, the terrain and a cannon
 * hit, and by setting its height and turret angle. It also seats the occupants and advances a
 * machine-gun burst and the destruction. Dispara, RecibeCanonazo and IniciaDestruccion just set
 * things going; Run does the work over the following ticks, and EstaQuieto tells when all of it
 * has ended. Init comes first because it resets the object, then a binding, then TomaPosicion for
 * the base height.
 */
#include "Juego/Comportamientos/GestorAnimPatrullera.h"

#include <cmath>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

void CGestorAnimPatrullera::Reset() { *this = CGestorAnimPatrullera(); }

int32_t CGestorAnimPatrullera::Init(const CMsb* p) {
  Reset();
  // Set even without a node: the boat then runs on the values Reset left.
  m_bInicializado = 1;
  PrecargaSonido(CodigoFli("EXB2"));
  if (!p) return 0;
  char sz[100] = {};
  p->GetStringDef("MODO", sz, int32_t(sizeof sz), "DESCONOCIDO");
  // Only the exact text LIBRE changes the mode; a missing or different value keeps the one from
  // Reset.
  if (std::strcmp(sz, "LIBRE") == 0) m_eModo = 1;
  m_Explosion.Lee(p);
  m_Inercial.Lee(p);
  m_fAnchuraIz = p->GetFloatDef("VEHICULO_ANCHURA_IZ", 0);
  m_fAnchuraDer = p->GetFloatDef("VEHICULO_ANCHURA_DER", 0);
  m_fLarguraDetras = p->GetFloatDef("VEHICULO_LARGURA_DETRAS", 0);
  m_fLarguraDelante = p->GetFloatDef("VEHICULO_LARGURA_DELANTE", 0);
  m_Balanceo.Lee(p);
  m_bHacerExplosion = p->GetBoolDef("HACER_EXPLOSION", false) ? 1 : 0;
  m_Rafaga.Lee(p);
  return 0;
}

// A refused call returns 1 and leaves an earlier binding in place.
int32_t CGestorAnimPatrullera::Liga(CBicho* b) {
  // Nothing to animate is a binding that was not made.
  if (!b || !b->m_pAnimador || !b->m_pAnimador->GetCtrlAnim()) return 1;
  m_pBicho = b;
  bool bHay = false;
  // A model without the turret bone is logged and bound all the same, so the result 0 does not
  // promise that the bone exists.
  m_vHuesoTorreta = b->m_pAnimador->GetPosicionNodo("torreta", &bHay);
  if (!bHay) GLOG("ERR: CGestorAnimPatrullera::Liga --> El ani actual no tiene Hueso de la torreta\n");
  return 0;
}

// Takes the bone's position from the caller and looks at neither the model nor its animator.
void CGestorAnimPatrullera::LigaConHueso(CBicho* b, const TVector3& v) {
  m_pBicho = b;
  m_vHuesoTorreta = v;
}

void CGestorAnimPatrullera::Desliga() {
  m_pBicho = nullptr;
  // Cleared together with the unit because EstaQuieto reads the turret even when no unit is bound.
  m_pTorreta = nullptr;
}

void CGestorAnimPatrullera::TomaPosicion() {
  if (!m_pBicho) return;
  m_Mov.TomaPosicion(*m_pBicho);
  // No binding function reads this value, yet Run subtracts it to find the height, so call this
  // once the unit is bound.
  m_fAlturaBase = m_pBicho->Anim_GetValorModelo();
}

TVector3 CGestorAnimPatrullera::Pivote() const {
  if (!m_pBicho) return {0, 0, 0};
  float c, s;
  det::cos_sin_float(m_pBicho->m_aAngulo, c, s);
  const TVector3& u = m_pBicho->m_Pos.vPos;
  return {u.x + m_vHuesoTorreta.x * c, u.y + m_vHuesoTorreta.y * s, u.z + m_vHuesoTorreta.z};
}

bool CGestorAnimPatrullera::EstaQuieto() const {
  // A boat without a turret controller counts as not turning.
  const bool bGira = m_pTorreta && m_pTorreta->m_eEstado != GestorGiros::ST_PARADO;
  return !m_Explosion.bExplotando && !m_Inercial.EnRampa() && !Disparando() && m_eVaiven != 1 && !m_bCanonazo &&
         !bGira;
}

// ---- One tick ----

void CGestorAnimPatrullera::Run() {
  if (!m_bInicializado || !m_pBicho) return;
  CBicho& b = *m_pBicho;
  // Comes before the inertia step, which reads the movement worked out here. The flag is true in
  // every mode but LIBRE.
  m_Mov.Calcula(b, m_eModo == 0);
  m_Inercial.Paso(m_Mov);
  // The model's base stays on the water surface, at height 0.
  m_fAltura = -b.m_Pos.vPos.z - m_fAlturaBase;
  if (m_bCanonazo) {
    m_Balanceo.Angulos();
    m_Balanceo.Altura(m_fAnchuraIz, m_fAnchuraDer, m_fLarguraDetras, m_fLarguraDelante);
    // The sway runs at double speed through its first stage: if that ends at 5, the counter goes
    // 0, 2, 4, 6, 7, 8.
    m_Balanceo.iContador += m_Balanceo.iContador < m_Balanceo.aEtapa[0] ? 2 : 1;
    if (m_Balanceo.iContador > m_Balanceo.aEtapa[2]) {
      m_bCanonazo = 0;
      // PosaModelo adds these three on every tick, hit or no hit, so a leftover value would keep
      // the boat tilted or raised.
      m_Balanceo.fCabeceo = m_Balanceo.fBalanceo = m_Balanceo.fAltura = 0;
    }
  }
  b.Anim_SetGiroTorreta(m_pTorreta ? float(det::radians_from_angle(m_pTorreta->m_aAngulo)) : 0.0f);
  // The pose is set after the sway, the inertia and the height, so the model shows this tick's
  // values.
  ColocaOcupantes();
  PosaModelo();
  // Lasts a single Run: the burst starts without waiting for a time mark, and its first step comes
  // one tick later. A refused start ends the shot.
  if (m_eDisparo == DISPARO_SECUENCIA) {
    m_Balanceo.iContador = 0;
    m_eDisparo = m_Rafaga.Inicia(Pivote(), m_vPuntoBlanco) ? DISPARO_RAFAGA : DISPARO_NADA;
  } else if (m_eDisparo == DISPARO_RAFAGA) {
    // Keeps the count from before the decrement, so a 3-frame sequence can end on its third tick.
    // A longer burst carries the count below zero and the shot ends on the first tick after it
    // completes.
    const int32_t iAntes = m_iTicksSecuencia--;
    // When the unit's special information is no longer that of a vehicle, the burst stops stepping
    // and only the rest of the sequence is waited out.
    if (b.m_eTipoInfoEspecial != INFO_ESPECIAL_VEHICULO || m_Rafaga.Completa()) {
      if (iAntes <= 1) m_eDisparo = DISPARO_NADA;
    } else {
      // The pivot is worked out again for each step, so the burst's origin moves with the boat.
      m_Rafaga.Paso(b, Pivote(), m_vPuntoBlanco.z);
    }
  }
  if (m_Explosion.bExplotando) m_Explosion.Paso(b, b.m_szToken);
}

void CGestorAnimPatrullera::ColocaOcupantes() {
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (!h) return;
  const CBicho& t = *m_pBicho;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const TPasajeroHabitaculo& p = *n->m_Elemento;
    if (!p.pBicho || p.uEstado || !p.pAsiento) continue;
    // Uses the inner place for everyone and imposes the heading too; the occupant's sector is left
    // untouched.
    PosMundoDesdeOffsetLocal(p.pAsiento->vXYZDentro, p.pAsiento->aAnguloDentro, t.m_Pos.vPos, nullptr, t.m_aAngulo,
                             &p.pBicho->m_Pos.vPos, &p.pBicho->m_aAngulo);
    p.pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
}

void CGestorAnimPatrullera::PosaModelo() {
  CBicho& b = *m_pBicho;
  // Each source keeps its own degrees, so one can end without disturbing the others: 3 from a hit,
  // -1 from the terrain and 0.5 from the inertia give 2.5.
  const float fCabeceo = m_Balanceo.fCabeceo + m_fTerrenoLong + m_Inercial.fLong + m_Inercial.fLongDefecto;
  const float fBalanceo = m_Balanceo.fBalanceo + m_fTerrenoTrans + m_Inercial.fTrans + m_Inercial.fTransDefecto;
  b.Anim_SetSuspension(int32_t(det::angle_from_degrees(fCabeceo)), int32_t(det::angle_from_degrees(fBalanceo)));
  // With the boat at height -12 and a base value of 3, m_fAltura is 9, and -12 + 9 + 3 puts the
  // base at 0; the sway's height goes on top.
  b.Anim_SetElevacion(m_Balanceo.fAltura + m_fAltura);
}

// ---- Firing, hits, destruction ----

void CGestorAnimPatrullera::Dispara(const TVector3& vPunto, CSector* pSector) {
  if (!m_pBicho) return;
  m_pBicho->Anim_PonSecuencia(SEC_PATRULLERA_DISPARANDO, -1.0f, 1.0f);
  // The sequence's length is the least time the shot lasts, even if the burst completes earlier.
  m_iTicksSecuencia = m_pBicho->Anim_GetNumFrames(SEC_PATRULLERA_DISPARANDO);
  m_eDisparo = DISPARO_SECUENCIA;
  m_vPuntoBlanco = vPunto;
  m_pSectorBlanco = pSector;
}

void CGestorAnimPatrullera::RecibeCanonazo(const TVector3& vOrigen) {
  if (!m_pBicho) return;
  m_Balanceo.Canonazo(*m_pBicho, vOrigen);
  // Makes Run advance the sway; Run clears it once the last stage has passed.
  m_bCanonazo = 1;
}

void CGestorAnimPatrullera::IniciaDestruccion() {
  // Only starts it; the last step of each Run carries the explosion on while bExplotando is set.
  if (m_pBicho) m_Explosion.Inicia(*m_pBicho);
}

// ---- Panel and saved game ----

void CGestorAnimPatrullera::DebugInfo(DebugTraceList* pTraza) const {
  if (pTraza) pTraza->AddEntry("GESTOR ANIM PATRULLERA: ", "GENERAL", "\n");
}

bool CGestorAnimPatrullera::Campos(bool g, CStreamGrabacarga* s) {
  uint8_t a[TAM_BLOQUE_1] = {}, r[TAM_BLOQUE_RAFAGA] = {};
  auto V = [](CBloqueCrudo& b, size_t o, TVector3& v) { b.F32(o, v.x), b.F32(o + 4, v.y), b.F32(o + 8, v.z); };
  if (GrabaCargaBloque(g, a, s, [&](CBloqueCrudo& b) {
        b.I32(0, m_eDisparo), b.I32(4, m_eVaiven), b.I32(8, m_eModo), b.I32(12, m_Explosion.iEtapa);
        b.Byte(16, m_bCanonazo), b.Byte(17, m_Explosion.bExplotando), b.I32(20, m_iPalabraSinUso);
        // The parts have fixed room inside the block: 60 bytes for the inertia (24 to 83) and 88
        // for the sway (116 to 203). A part that grew would overwrite the fields after it.
        m_Inercial.Campos(b, 24);
        b.F32(84, m_fTerrenoLong), b.F32(88, m_fTerrenoTrans), b.F32(92, m_fAltura), b.F32(96, m_fAlturaBase);
        b.F32(100, m_fAnchuraIz), b.F32(104, m_fAnchuraDer), b.F32(108, m_fLarguraDetras), b.F32(112, m_fLarguraDelante);
        m_Balanceo.Campos(b, 116);
        b.Byte(204, m_bHacerExplosion);
        V(b, 208, m_vPuntoBlanco);
        // The aim sector is a pointer: written 0 (nothing reads it after a load).
        uint32_t uSinPuntero = 0;
        b.U32(220, uSinPuntero);
        V(b, 224, m_vHuesoTorreta);
        m_Mov.Campos(b, 236);
      }) != 0)
    return false;
  // Stored between the two blocks, so the order of these calls is part of the saved format.
  if (m_Explosion.GrabaCarga(g, s) != 0) return false;
  if (GrabaCargaBloque(g, r, s, [&](CBloqueCrudo& b) {
        m_Rafaga.Campos(b, 0);
        // Follows directly on the 40 bytes of the burst.
        b.I32(40, m_iTicksSecuencia);
      }) != 0)
    return false;
  // No field is listed, so these bytes are handled as one raw block.
  if (GrabaCargaBloque(g, m_aVaiven, s, [](CBloqueCrudo&) {}) != 0) return false;
  if (g) return true;
  m_pSectorBlanco = nullptr;
  // Run branches on the firing state and the mode, so values outside their ranges refuse the load.
  return m_eDisparo >= DISPARO_NADA && m_eDisparo <= DISPARO_RAFAGA && (m_eModo == 0 || m_eModo == 1) &&
         (m_Explosion.iEtapa == 0 || m_Explosion.iEtapa == 1);
}

int32_t CGestorAnimPatrullera::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  // The turret controller is not saved, so it has to be handed over again after a load.
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, s);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  if (!m_bInicializado) return 0;
  c.Etiqueta("GEST", false);
  // Any failure, also while saving, leaves the manager uninitialised, and Run then returns at
  // once.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, s) != 0 || !Campos(bGraba, s)) return m_bInicializado = 0, 1;
  c.Etiqueta("GEST", false);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  return 0;
}
