// The pedestrian motor's poses: the layer codes of the human animator that each mode and action
// asks for, written into the animation request, and the per-tick pose and pitch update.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TablaPosturas.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

using peaton::AbsDif;
// The turn thresholds below are multiples of this unit, compared as unsigned 32-bit angles in
// which 0x80000000 is half a turn.
constexpr uint32_t kGradoPoses = peaton::GRADO;
// Indexed by m_eModoEstatico - 1, so the order here must follow the static modes from
// MEST_ARRODILLADO on: mode value 3 reads entry 2, code 17.
constexpr int32_t kCodigosEstaticos[] = {15, 19, 17, 16, 18, 20, 22, 21};

}  // namespace

// An out-of-range style reads row 0 instead. Columns as the callers use them: 0 walk, 1 run, 2
// still, 3 smaller turn, 4 larger turn.
int32_t MotorPeaton::CodigoEstilo(int32_t iColumna) const {
  return EstadoAnimSubmodoPie(m_iEstilo >= 0 && m_iEstilo < NUM_ESTILOS ? m_iEstilo : 0, iColumna);
}

// Same fallback to row 0 as the styles, but with another column order: 0 advance, 1 still, 2
// smaller turn, 3 larger turn.
int32_t MotorPeaton::CodigoCarga(int32_t iColumna) const {
  return EstadoAnimSubmodo(m_iCarga >= 0 && m_iCarga < NUM_CARGAS ? m_iCarga : 0, iColumna);
}

// iTicks chooses the state's timer: positive sets it, negative takes the sequence's own length (1
// without a unit), and 0 leaves m_iTicksEstado as it was. While m_bPalmando is set the timer still
// changes, but the sequence is not requested.
void MotorPeaton::PonSecuenciaLibre(int32_t iSecuencia, int32_t iTicks) {
  if (iTicks > 0) m_iTicksEstado = uint32_t(iTicks);
  if (iTicks < 0) m_iTicksEstado = m_pBicho ? peaton::TicksDeFrames(m_pBicho->Anim_GetNumFrames(iSecuencia)) : 1;
  if (!m_bPalmando) m_peticion.SetSecLibre(iSecuencia);
}

void MotorPeaton::ParaSecuenciaLibre() {
  if (!m_bPalmando) m_peticion.ParaSecLibre();
}

void MotorPeaton::MarcaGiro(bool b) {
  if (m_pBicho) m_pBicho->Anim_Reservado(b ? 1u : 0u);
}

// Drops the turn request and the turn mark together. The still and advance poses start with it, so
// anything that marks or asks for a turn has to do so after calling them.
void MotorPeaton::QuitaPoseGiro() {
  m_peticion.SetGiro(0, 0);
  MarcaGiro(false);
}

// The line-of-sight query comes last, so it runs just for units that have the stealthy walk and
// are in stealth. Once m_bTieneAndarSigilo is set, m_pBicho must not be null.
bool MotorPeaton::CondicionSigilo() const {
  return m_bTieneAndarSigilo && (m_pBicho->m_uFlagsBicho & FL_BICHO_SIGILOSO) && m_pBicho->AlgunAlemanConLinea();
}

void MotorPeaton::PonPoseQuietoAndando() { m_peticion.SetQuieto(CondicionSigilo() ? 7 : CodigoEstilo(2)); }

// Empties the turn and advance layers before filling the still one. A swimmer without a still pose
// is the exception: it keeps an advance code, 39 or 40, which is why the advance layer is cleared
// first and not last.
void MotorPeaton::PonPoseQuieto() {
  QuitaPoseGiro();
  m_peticion.SetAvance(0);
  switch (m_eModoHorizontal) {
    case MH_NADANDO:
      if (m_bTieneQuietoNadar)
        m_peticion.SetQuieto(8);
      else
        m_peticion.SetAvance(m_bTieneNadarLento ? 39 : 40);
      break;
    case MH_ANDANDO: PonPoseQuietoAndando(); break;
    case MH_AGACHADO: m_peticion.SetQuieto(5); break;
    case MH_ENCORVADO: m_peticion.SetQuieto(14); break;
    case MH_LLEVANDO_ALGO: m_peticion.SetQuieto(CodigoCarga(1)); break;
    default: break;
  }
}

void MotorPeaton::PonPoseQuieto3D() {
  QuitaPoseGiro();
  m_peticion.SetAvance(0);
  if (m_eModo3D == M3D_BUCEANDO) m_peticion.SetQuieto(9);
}

void MotorPeaton::PonPoseEstatica() {
  QuitaPoseGiro();
  m_peticion.SetAvance(0);
  // This range check is what keeps the table index within bounds; a mode outside it leaves the
  // layers as just cleared.
  if (m_eModoEstatico >= MEST_ARRODILLADO && m_eModoEstatico <= MEST_PARAPETADO_ALTO)
    m_peticion.SetQuieto(kCodigosEstaticos[m_eModoEstatico - 1]);
}

// The threshold is the field in which key control stores its speed, so a diver moving exactly at
// that speed still gets 41; 42 needs more.
void MotorPeaton::PonPoseAvance3D() {
  QuitaPoseGiro();
  m_peticion.SetQuieto(0);
  if (m_eModo3D == M3D_BUCEANDO) m_peticion.SetAvance(GetVelocidadActual() > m_fUmbralVel3D ? 42 : 41);
}

void MotorPeaton::PonPoseDeLado() {
  QuitaPoseGiro();
  m_peticion.SetQuieto(0);
  m_peticion.SetAvance(m_bDeLadoIzquierda ? 9 : 8);
}

void MotorPeaton::PonPoseAvance() {
  QuitaPoseGiro();
  m_peticion.SetQuieto(0);
  switch (m_eModoHorizontal) {
    // Without the slow stroke a swimmer gets 40 even when not running.
    case MH_NADANDO: m_peticion.SetAvance(m_bCorriendo || !m_bTieneNadarLento ? 40 : 39); break;
    case MH_ANDANDO:
      if (m_bCorriendo)
        PonPoseCorrer();
      else
        PonPoseAndar();
      break;
    case MH_AGACHADO: m_peticion.SetAvance(30); break;
    case MH_ENCORVADO: m_peticion.SetAvance(43); break;
    case MH_LLEVANDO_ALGO: m_peticion.SetAvance(CodigoCarga(0)); break;
    default: break;
  }
}

void MotorPeaton::PonCodigoAndar() {
  switch (m_eModoHorizontal) {
    case MH_ANDANDO: m_peticion.SetAvance(CodigoEstilo(0)); break;
    case MH_ENCORVADO: m_peticion.SetAvance(43); break;
    case MH_LLEVANDO_ALGO: m_peticion.SetAvance(CodigoCarga(0)); break;
    default: m_peticion.SetAvance(1); break;
  }
}

// When a start came with an animated turn, the first call asks for the walking code and clears
// m_bArranque; the next call goes on to the running code.
void MotorPeaton::PonCodigoCorrer() {
  if (m_bArranque && m_bGiroAnimado) {
    PonCodigoAndar();
    m_bArranque = 0;
    return;
  }
  m_peticion.SetAvance(m_eModoHorizontal == MH_ANDANDO ? CodigoEstilo(1) : m_eModoHorizontal == MH_ENCORVADO ? 44 : 22);
}

// Codes are requested from general to particular, each replacing the one before: the mode's walk,
// then stealth (21), then stairs (12 down, 13 up). On stairs without the matching capability bit,
// the earlier choice stands.
void MotorPeaton::PonPoseAndar() {
  PonCodigoAndar();
  if (!m_bCurvaCorriendo && CondicionSigilo()) m_peticion.SetAvance(21);
  const CSector* s = m_pBicho->m_Pos.pSector;
  if (!s || !s->EsEscalera()) return;
  // An unchanged height counts as going down: z 10 after z 10 asks for 12 if bit 2 is set.
  const bool bBaja = !(m_pBicho->m_Pos.vPos.z > m_fZAnterior);
  if (bBaja && (m_uCapacidades & 2))
    m_peticion.SetAvance(12);
  else if (!bBaja && (m_uCapacidades & 1))
    m_peticion.SetAvance(13);
}

// Called again on later ticks while running. Once m_bCurvaCorriendo is set the plain running code
// is no longer requested, as it would replace the curve's 26 or 27. Stairs return before the curve
// is considered.
void MotorPeaton::PonPoseCorrer() {
  if (!m_bCurvaCorriendo) PonCodigoCorrer();
  const CSector* s = m_pBicho->m_Pos.pSector;
  if (s && s->EsEscalera()) {
    const bool bBaja = !(m_pBicho->m_Pos.vPos.z > m_fZAnterior);
    if (bBaja && (m_uCapacidades & 8))
      m_peticion.SetAvance(14);
    else if (!bBaja && (m_uCapacidades & 4))
      m_peticion.SetAvance(15);
    return;
  }
  // The curved run into the next leg of a path.
  if (m_iEstilo != 0 || m_eEstadoInterno != STIN_GOTOBUSCADOR || !(m_uCapacidades & 128) || m_bCurvaCorriendo ||
      m_eProxGiro == 0)
    return;
  const TVector3& p = m_pBicho->m_Pos.vPos;
  const float dx = m_vDestino.x - p.x, dy = m_vDestino.y - p.y;
  // Squared form of "at most 7 ticks away at the wanted speed": at speed 4 the curve starts within
  // 28 units, since 784 / 16 = 49. A speed of zero gives infinity or NaN, and neither passes the
  // test.
  if ((dx * dx + dy * dy) / (m_fVelDeseada * m_fVelDeseada) <= 49.0f) {
    m_bCurvaCorriendo = 1;
    m_peticion.SetAvance(m_eProxGiro == 1 ? 26 : 27);
  }
}

// Chooses the pose for turning on the spot and leaves in m_bGiroAnimado whether an animated turn
// was requested. Unsigned subtraction wraps, so heading 320 degrees to target 40 gives d = 80
// degrees, the smaller turn; above 110 the larger one is used, and up to 45 just the still pose.
void MotorPeaton::PonPoseGiro(uint32_t aAngulo) {
  m_bGiroAnimado = 0;
  const uint32_t d = aAngulo - m_pBicho->m_aAngulo;
  const uint32_t ad = AbsDif(aAngulo, m_pBicho->m_aAngulo);
  auto gira = [&](int32_t iGrande, int32_t iPequeno) {
    const bool bAnimado = ad > 110 * kGradoPoses || ad > 45 * kGradoPoses;
    // Straight after a walk the still layer is empty: the animator needs a still pose to fall
    // back to when the turn, or a sequence played after it, ends.
    if (bAnimado && m_peticion.iQuietoAplicado == 0 && m_peticion.iQuieto == 0) PonPoseQuieto();
    // For an animated turn, the mark and the turn request must come after the PonPoseQuieto call
    // above, which clears both.
    MarcaGiro(true);
    if (bAnimado) {
      m_peticion.SetGiro(ad > 110 * kGradoPoses ? iGrande : iPequeno, d);
      m_bGiroAnimado = 1;
      m_peticion.SetAvance(0);
    } else {
      PonPoseQuieto();
    }
  };
  switch (m_eModoHorizontal) {
    case MH_ANDANDO:
      if (m_uCapacidades & 32) return gira(CodigoEstilo(4), CodigoEstilo(3));
      break;
    case MH_AGACHADO:
      if (m_uCapacidades & 1024) {
        // The slower step is set for a crouched turn of whatever size, animated or not.
        m_iPasoGiro = 4 * kGradoPoses;
        return gira(4, 3);
      }
      break;
    case MH_LLEVANDO_ALGO:
      if (m_uCapacidades & 32) return gira(CodigoCarga(3), CodigoCarga(2));
      break;
    // A swimmer keeps the pose it has while turning.
    case MH_NADANDO: return;
    default: break;
  }
  PonPoseQuieto();
}

// Pose for setting off towards aAngulo. With the capability, a walker turning 100 degrees gets
// turn code 2, one turning 60 gets 1, one turning 20 goes straight to the advance pose, and one
// turning 5 gets the still pose. Without it the angle does not matter and the advance pose is
// used.
void MotorPeaton::PonPoseArranque(uint32_t aAngulo) {
  m_bGiroAnimado = 0;
  if (m_eActividad != ACTIVIDAD_HORIZONTAL) return;
  const uint32_t d = aAngulo - m_pBicho->m_aAngulo;
  const uint32_t ad = AbsDif(aAngulo, m_pBicho->m_aAngulo);
  const bool bGiros = (m_eModoHorizontal == MH_ANDANDO && (m_uCapacidades & 64)) ||
                      (m_eModoHorizontal == MH_AGACHADO && (m_uCapacidades & 1024));
  if (bGiros) {
    const int32_t iGrande = m_eModoHorizontal == MH_ANDANDO ? 2 : 4, iPequeno = m_eModoHorizontal == MH_ANDANDO ? 1 : 3;
    MarcaGiro(true);
    if (ad > 45 * kGradoPoses) {
      m_peticion.SetGiro(ad > 90 * kGradoPoses ? iGrande : iPequeno, d);
      m_bGiroAnimado = 1;
      m_peticion.SetAvance(0);
      return;
    }
    if (ad <= 6 * kGradoPoses) return PonPoseQuieto();
  }
  PonPoseAvance();
}

// Among the static modes, just the lying one has animated turns, and it needs bit 1024. Up to 45
// degrees iCodigo stays 0 and control falls through to the static pose, which also removes the
// turn mark.
void MotorPeaton::PonPoseGiroEstatico(uint32_t aAngulo) {
  m_bGiroAnimado = 0;
  if (m_eActividad != ACTIVIDAD_ESTATICA) return;
  if (m_eModoEstatico == MEST_TUMBADO && (m_uCapacidades & 1024)) {
    const uint32_t ad = AbsDif(aAngulo, m_pBicho->m_aAngulo);
    MarcaGiro(true);
    const int32_t iCodigo = ad > 90 * kGradoPoses ? 4 : ad > 45 * kGradoPoses ? 3 : 0;
    if (iCodigo) {
      m_bGiroAnimado = 1;
      m_peticion.SetAvance(0);
      m_peticion.SetGiro(iCodigo, aAngulo - m_pBicho->m_aAngulo);
      return;
    }
  }
  PonPoseEstatica();
}

// Besides the pose, this sets whether the unit may step aside: yes when horizontal or sideways, no
// in 3D, static or outside a vehicle compartment. Other activities leave pose and flag untouched.
void MotorPeaton::PonPoseQuietoActividad() {
  switch (m_eActividad) {
    case ACTIVIDAD_HORIZONTAL:
      PonPoseQuieto();
      m_bPuedeApartarse = 1;
      m_bDerribandoPuerta = 0;
      break;
    case ACTIVIDAD_HORIZONTAL_DE_LADO:
      QuitaPoseGiro();
      m_peticion.SetQuieto(0);
      m_peticion.SetAvance(m_bDeLadoIzquierda ? 9 : 8);
      m_bPuedeApartarse = 1;
      break;
    case ACTIVIDAD_3DFREE:
      PonPoseQuieto3D();
      m_bPuedeApartarse = 0;
      break;
    case ACTIVIDAD_ESTATICA:
      PonPoseEstatica();
      m_bPuedeApartarse = 0;
      break;
    case ACTIVIDAD_EXTERIOR_HABITACULO:
      PonPoseQuieto();
      m_bPuedeApartarse = 0;
      break;
    default: break;
  }
}

// ---- Per-tick pose and pitch ----

void MotorPeaton::ActualizaPose() {
  CBicho& b = *m_pBicho;
  const CSector* s = b.m_Pos.pSector;
  if (m_eActividad == ACTIVIDAD_HORIZONTAL && s) {
    // The feet in the shallow water of a shore show when the world says so.
    const uint32_t uAgua = s->EsOrilla() && g_pMundo && g_pMundo->m_bPintarAliasPiesEnOrilla ? 7u : 0u;
    switch (m_eModoHorizontal) {
      case MH_NADANDO:
        b.Anim_SetParametroProfundidad(1);
        // The lowered height goes to the animator alone; the unit's own position is unchanged.
        b.Anim_FijaPosicionOrden({b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z - 50.0f});
        b.Anim_SetAltura(GetDatosPostura(FST_ANDANDO).fAlturaColision);
        break;
      case MH_AGACHADO: b.Anim_SetParametroProfundidad(uAgua); break;
      case MH_ANDANDO:
      case MH_ENCORVADO:
      case MH_LLEVANDO_ALGO: {
        b.Anim_SetParametroProfundidad(uAgua);
        if (m_eModoHorizontal == MH_LLEVANDO_ALGO) break;
        const bool bAvance = b.m_pAnimador && b.m_pAnimador->GetModoAvance() != 0 && !m_peticion.bQuitaAvance;
        // The walking or running code is requested again each tick while an advance is showing or
        // pending, so that stairs, stealth and the curve take effect in mid-stride. A unit
        // standing still is not pushed into walking.
        if (bAvance || m_peticion.iAvance != 0) {
          if (m_bCorriendo)
            PonPoseCorrer();
          else
            PonPoseAndar();
        }
        break;
      }
      default: break;
    }
  } else if (m_eActividad == ACTIVIDAD_3DFREE && m_eModo3D == M3D_BUCEANDO) {
    b.Anim_SetParametroProfundidad(0);
    const float v = GetVelocidadActual();
    // m_ab3D[1] is set by TeclaAdelante, so the advance pose begins with the key, before the speed
    // has passed 1.
    if (v > 1.0f || m_ab3D[1])
      m_peticion.SetAvance(v > m_fUmbralVel3D ? 42 : 41);
    else
      m_peticion.SetQuieto(9);
  }
  if (m_eActividad == ACTIVIDAD_HORIZONTAL || m_eActividad == ACTIVIDAD_3DFREE) ActualizaInclinacion();
  if (b.m_pAnimador) {
    if (m_eActividad == ACTIVIDAD_HORIZONTAL && m_eModoHorizontal == MH_ANDANDO && m_bCorriendo)
      b.m_pAnimador->ActivaMotionBlur();
    else
      b.m_pAnimador->QuitaMotionBlur();
  }
}

// Crouched and lying bodies follow the ground under them; otherwise, outside 3D movement, a
// leftover pitch fades out. During a mode change the fading applies even to a crouched or lying
// unit.
void MotorPeaton::ActualizaInclinacion() {
  CBicho& b = *m_pBicho;
  const int32_t e = b.m_eEstadoFisico;
  if ((e == FST_AGACHADO || e == FST_TUMBADO) && m_eActividad != ACTIVIDAD_CAMBIANDO_MODO) {
    CSector* s = b.m_Pos.pSector;
    if (!s) return;
    const TVector3& p = b.m_Pos.vPos;
    const TVector2 f = det::heading_vector(b.m_aAngulo);
    // The probes 10 ahead and 10 behind, stopped where the ground stops them.
    auto sonda = [&](float k, CSector*& pFin) {
      TVector3 q{p.x + k * f.x, p.y + k * f.y, p.z};
      TVector3 r = q;
      // Both outputs start with usable values, the full-length point and the unit's own sector,
      // and a null sector is replaced afterwards, so pDelante and pDetras can be dereferenced
      // below.
      pFin = s;
      if (!TrazaLineaTransitable(p, q, s, 10.0f, 10.0f, &pFin, &r)) q = r;
      if (!pFin) pFin = s;
      return q;
    };
    CSector *pDelante = nullptr, *pDetras = nullptr;
    const TVector3 vDelante = sonda(10.0f, pDelante), vDetras = sonda(-10.0f, pDetras);
    if (pDelante->EsPlano() && pDetras->EsPlano()) {
      m_fPitch = 0;
      b.Anim_SetInclinacion(0.0f);
      return;
    }
    const float h = s->GetAltura(p.x, p.y);
    const float hf = pDelante->GetAltura(vDelante.x, vDelante.y), hb = pDetras->GetAltura(vDetras.x, vDetras.y);
    // The real distance is measured because a stopped probe is shorter than 10: a rise of 2 over 4
    // must give the same angle as 5 over 10.
    auto dist = [&](const TVector3& q) { return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y)); };
    // Both differences run from back to front, so an even slope gives equal angles: heights 15, 20
    // and 25 at full reach give about 26.6 degrees twice, and one inclination is enough. Over a
    // break in the slope they differ and the body is bent in two sections, with m_fPitch keeping
    // the front one.
    const uint32_t aDetras = det::angle_from_atan2(double(h - hb), double(dist(vDetras)));
    const uint32_t aDelante = det::angle_from_atan2(double(hf - h), double(dist(vDelante)));
    if (aDetras != aDelante) {
      m_fPitch = float(det::radians_from_angle(aDelante));
      b.Anim_SetInclinacionTramos(float(det::radians_from_angle(aDetras)), m_fPitch);
    } else {
      m_fPitch = float(det::radians_from_angle(aDelante));
      b.Anim_SetInclinacion(m_fPitch);
    }
    return;
  }
  if (m_eActividad != ACTIVIDAD_3DFREE && m_fPitch != 0.0f) {
    // Loses a tenth per tick, 0.5 to 0.45 to 0.405, so the body levels out gradually; about a
    // third is left after ten ticks.
    m_fPitch *= 0.9f;
    b.Anim_SetInclinacion(m_fPitch);
  }
}
