/*
 * Slides one or two door leaves along the line between points A and B, a fixed step per tick, and
 * keeps sectors, occluders and an associated door in line with them. Init derives the step,
 * PostInit builds the leaves in their closed place and applies the state, messages flip m_bAbierta
 * and the direction, and Run moves the leaves until the tick count is used up. Opening reaches the
 * sectors when the movement starts, closing only when it ends, so the passage counts as open while
 * a leaf is in motion.
 */
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

void LeeNombre(const CMsb* pMsb, const char* szClave, char (&sz)[ComporPuertaCorrediza::TAM_NOMBRE]) {
  pMsb->GetStringDef(szClave, sz, sizeof sz, "");
  // The array comes by reference, so sizeof is its full 40 bytes and the last one can be forced to
  // zero.
  sz[sizeof sz - 1] = '\0';
}

float Longitud(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

ComporPuertaCorrediza::ComporPuertaCorrediza() = default;
ComporPuertaCorrediza::~ComporPuertaCorrediza() { ComporPuertaCorrediza::Desactiva(); }

// Leaves m_SectoresDebajo alone: Init empties it separately, while the load path, which also uses
// this reset, keeps the sectors already listed.
void ComporPuertaCorrediza::Limpia() {
  m_bMoviendose = 0;
  m_vPosA = m_vPosB = m_vPosEscape = m_vVelocidad = {0, 0, 0};
  m_szAnimA[0] = m_szAnimB[0] = m_szPuertaAsociada[0] = '\0';
  m_bAbierta = 0;
  m_nTicksRecorrido = m_nTicksRestantes = 0;
  m_fDistRecorrido = m_fAltura = m_fGrosor = 0.0f;
  m_bDoble = m_bHojasOclusoras = 0;
  m_pSectorEscape = nullptr;
}

void ComporPuertaCorrediza::Desactiva() {
  m_OclusorA.Vacia();
  m_OclusorB.Vacia();
  m_pAnimA.reset();
  m_pAnimB.reset();
  CComportamiento::Desactiva();
}

// Skips nulls and repeats, so a listed sector that is also the unit's own is switched once.
void ComporPuertaCorrediza::AnadeSector(CSector* s) {
  if (s && std::find(m_SectoresDebajo.begin(), m_SectoresDebajo.end(), s) == m_SectoresDebajo.end())
    m_SectoresDebajo.push_back(s);
}

int32_t ComporPuertaCorrediza::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  m_SectoresDebajo.clear();
  CComportamiento::Init(pMsb);
  if (!pMsb) return 0;
  pMsb->GetVector3Def("PUNTO_A", m_vPosA, 0, 0, 0);
  pMsb->GetVector3Def("PUNTO_B", m_vPosB, 0, 0, 0);
  m_fDistRecorrido = pMsb->GetFloatDef("DIST_REC", 0.0f);
  // A distance of 0 stands for the whole doorway. The halving for two leaves comes after, so it
  // applies to a given DIST_REC as well.
  if (m_fDistRecorrido == 0.0f) m_fDistRecorrido = Longitud(m_vPosA, m_vPosB);
  m_nTicksRecorrido = pMsb->GetIntDef("VEL_REC", 0);
  m_bDoble = pMsb->GetBoolDef("DOBLE", false) ? 1 : 0;
  if (m_bDoble) m_fDistRecorrido /= 2;
  LeeNombre(pMsb, "ANIM_A", m_szAnimA);
  if (m_bDoble) LeeNombre(pMsb, "ANIM_B", m_szAnimB);
  m_fAltura = pMsb->GetFloatDef("ALTURA", 0.0f);
  m_fGrosor = pMsb->GetFloatDef("GROSOR", 0.0f);
  m_bHojasOclusoras = pMsb->GetBoolDef("HOJAS_OCLUSORAS", false) ? 1 : 0;
  pMsb->GetVector3Def("PUNTO_ESCAPE", m_vPosEscape, 0, 0, 0);
  LeeNombre(pMsb, "PUERTA_ASOCIADA", m_szPuertaAsociada);
  // A speed of 0 ticks, or a doorway without length, never moves a leaf.
  const float l = Longitud(m_vPosA, m_vPosB);
  if (m_nTicksRecorrido > 0 && l > 0.0f) {
    // Scales the vector from A to B to one tick's step. With A at x 0, B at x 100, 20 ticks and
    // two leaves, the distance is 50, f is 50 / (100 * 20) = 0.025 and the step is 2.5 in x, 50
    // units after 20 ticks. It points from A to B, the closing direction; the first opening
    // negates it.
    const float f = m_fDistRecorrido / (l * float(m_nTicksRecorrido));
    m_vVelocidad = {(m_vPosB.x - m_vPosA.x) * f, (m_vPosB.y - m_vPosA.y) * f, (m_vPosB.z - m_vPosA.z) * f};
  }
  const CMsb* pSectores = pMsb->GetTagged("SECTORES_DEBAJO");
  char szEsc[64] = {};
  pMsb->GetStringDef("ESCENARIO", szEsc, sizeof szEsc, "");
  // Stays -1 without a sector list, a world or a scenario name; the loop tests it first, so a null
  // pSectores is not read.
  const int32_t iEsc = pSectores && g_pMundo && szEsc[0] ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  for (int32_t i = 0; iEsc >= 0 && i < pSectores->GetNumIndexed(); ++i) {
    TVector3 v{0, 0, 0};
    if (const CMsb* e = pSectores->GetIndexed(i)) e->ToVector3(v);
    AnadeSector(fijos::SectorEn(iEsc, v));
  }
  return 0;
}

int32_t ComporPuertaCorrediza::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, nullptr);
  return 0;
}

void ComporPuertaCorrediza::PostInit() {
  if (!m_pBicho) return;
  const int32_t e = m_pBicho->m_iEscenario;
  const uint32_t a = fijos::Angulo(m_vPosB.x - m_vPosA.x, m_vPosB.y - m_vPosA.y);
  // Two leaves each stop 0.1 short of the middle: in a doorway of 100 each is 49.9 long, A
  // covering 0 to 49.9 and B 50.1 to 100. Leaf A extends forward from point A and leaf B backward
  // from point B, with the same angle for both.
  const float L = m_bDoble ? Longitud(m_vPosA, m_vPosB) / 2 - 0.1f : Longitud(m_vPosA, m_vPosB), g = m_fGrosor;
  const TVector2 hojaA[4] = {{0, g}, {0, -g}, {L, -g}, {L, g}};
  const TVector2 hojaB[4] = {{-L, g}, {-L, -g}, {0, -g}, {0, g}};
  const TVector2 hojaBInvertida[4] = {hojaB[3], hojaB[2], hojaB[1], hojaB[0]};
  if (m_szAnimA[0]) {
    m_pAnimA = std::make_unique<Animador2d>();
    if (m_pAnimA->InitPoligono(e, 4, hojaA, m_fAltura, m_szAnimA, 1) == 0) {
      m_pAnimA->SetPosicionAngulo(m_vPosA, a);
      if (m_bDoble && m_szAnimB[0]) {
        m_pAnimB = std::make_unique<Animador2d>();
        if (m_pAnimB->InitPoligono(e, 4, hojaBInvertida, m_fAltura, m_szAnimB, 1) == 0)
          m_pAnimB->SetPosicionAngulo(m_vPosB, a);
        else
          m_pAnimB.reset();
      }
    } else {
      GLOG("ERR: Error creando el animador 2D de la compuerta\n");
      m_pAnimA.reset();
    }
  }
  m_OclusorA.Crea(hojaA, 4, m_fAltura, m_vPosA, fijos::SectorEn(e, m_vPosA), a, 0);
  m_OclusorA.Mete();
  // The occluders do not depend on the animators: a door without a sprite still gets its leaves
  // here.
  if (m_bDoble && m_OclusorA.Existe()) {
    m_OclusorB.Crea(hojaBInvertida, 4, m_fAltura, m_vPosB, fijos::SectorEn(e, m_vPosB), a, 0);
    m_OclusorB.Mete();
  }
  m_pSectorEscape = fijos::SectorEn(e, m_vPosEscape);
  AnadeSector(m_pBicho->m_Pos.pSector);
  AplicaEstadoSectores();
  ActualizaFlagsOclusores();
  AvisaPuertaAsociada();
}

void ComporPuertaCorrediza::AplicaEstadoSectores() {
  for (CSector* s : m_SectoresDebajo) {
    if (m_bAbierta) {
      fijos::CambiaFlags(s, SECTOR_TRANSITABLE, m_bHojasOclusoras ? SECTOR_OCLUSOR : 0);
      continue;
    }
    const uint32_t uPon = m_bHojasOclusoras ? SECTOR_OCLUSOR : 0;
    // Closing is queued in the world with the escape sector, for the walkers still inside; if
    // there is no world or the queue refuses, the flags change at once. Opening needs no queue.
    if (!g_pMundo || g_pMundo->EncolaCambioSectorPuerta(s, m_pSectorEscape, uPon, SECTOR_TRANSITABLE) != 0)
      fijos::CambiaFlags(s, uPon, SECTOR_TRANSITABLE);
  }
}

void ComporPuertaCorrediza::ActualizaFlagsOclusores() {
  using fijos::COclusor;
  uint32_t u = m_bHojasOclusoras ? COclusor::FL_OCLUYE : 0;
  if (m_bAbierta) u |= COclusor::FL_CHOCA | COclusor::FL_SIGUE;
  m_OclusorA.PonFlags(u);
  m_OclusorB.PonFlags(u);
}

void ComporPuertaCorrediza::AvisaPuertaAsociada() {
  if (!m_szPuertaAsociada[0] || !g_pMundo || !m_pBicho) return;
  // Looked up by name at each notice, so no pointer to the other unit is held between calls.
  IBicho* p = g_pMundo->GetBicho(m_szPuertaAsociada, false);
  if (!p) {
    GLOG("ERR: <CPuertaCorrediza:%s> -> No se ha encontrado la puerta asociada %s.\n", m_pBicho->m_szToken,
         m_szPuertaAsociada);
    return;
  }
  if (p->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA_SECTOR) {
    GLOG("ERR: <CPuertaCorrediza:%s> -> La puerta asociada no es una puerta con sector.\n", m_pBicho->m_szToken);
    return;
  }
  p->RecibeMensaje(m_bAbierta ? MSG_QUE_NO_PASE_NI_DIOS : MSG_QUE_PASE_EL_QUE_PUEDA, 0);
}

// Turns the leaves round from wherever they are. At rest 0 ticks remain, so a run of 20 gets the
// full 20; reversed after 5 ticks, 15 remain and 20 - 15 = 5 lead back to the start. This relies
// on m_nTicksRestantes being 0 whenever the door is at rest.
void ComporPuertaCorrediza::InvierteMovimiento() {
  m_vVelocidad = {-m_vVelocidad.x, -m_vVelocidad.y, -m_vVelocidad.z};
  m_nTicksRestantes = m_nTicksRecorrido - m_nTicksRestantes;
  m_bMoviendose = 1;
}

void ComporPuertaCorrediza::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  if (iMensaje == MSG_ENCIENDETE && !m_bAbierta) {
    m_bAbierta = 1;
    // A door caught while closing still has its sectors open, as Run closes them only at the end,
    // so they need switching only when it starts from rest.
    if (!m_bMoviendose) {
      AplicaEstadoSectores();
      ActualizaFlagsOclusores();
      AvisaPuertaAsociada();
    }
    InvierteMovimiento();
  } else if (iMensaje == MSG_APAGATE && m_bAbierta) {
    m_bAbierta = 0;
    InvierteMovimiento();
  }
}

void ComporPuertaCorrediza::MueveHoja(fijos::COclusor& o, const TVector3& d, const TVector3& vExtremo,
                                      Animador2d* pAnim) {
  if (!o.TieneVolumen()) return;
  CChocableFijo& f = o.Fijo();
  // The new sector is traced from the leaf's last known place, the second position serving when
  // the first has no sector.
  const TDescriptorPos desde = f.m_pSector1 ? TDescriptorPos{f.m_vPos1, f.m_pSector1}
                                            : TDescriptorPos{f.m_vPos2, f.m_pSector2};
  const TVector3 v{f.m_vPos1.x + d.x, f.m_vPos1.y + d.y, f.m_vPos1.z + d.z};
  CSector* s = fijos::SectorDesde(desde, v);
  f.m_vPos1 = v;
  f.m_pSector1 = s;
  // A leaf that slides out of the sectors, into a wall for instance, is tied to its end of the
  // doorway through the second position, which also gives the next tick a place to trace from.
  if (!s && m_pBicho) {
    f.m_pSector2 = fijos::SectorDesde(m_pBicho->m_Pos, vExtremo);
    f.m_vPos2 = vExtremo;
  }
  if (pAnim) pAnim->SetPosicion(v, m_pBicho ? m_pBicho->m_iEscenario : 0);
}

void ComporPuertaCorrediza::Run() {
  if (!m_bMoviendose) return;
  if (m_nTicksRestantes > 0) {
    const TVector3& d = m_vVelocidad;
    MueveHoja(m_OclusorA, d, m_vPosA, m_pAnimA.get());
    MueveHoja(m_OclusorB, {-d.x, -d.y, -d.z}, m_vPosB, m_pAnimB.get());
    --m_nTicksRestantes;
  }
  if (m_nTicksRestantes > 0) return;
  m_bMoviendose = 0;
  // An opening door switched its sectors when it got the message. A closing one does it now, even
  // with a run of 0 ticks, when the first Run after the message comes straight here.
  if (m_bAbierta) return;
  AplicaEstadoSectores();
  ActualizaFlagsOclusores();
  AvisaPuertaAsociada();
}

void ComporPuertaCorrediza::PostCarga() {
  // The sectors under the door were given by the set-up; a loaded door knows at least its own.
  if (m_pBicho) AnadeSector(m_pBicho->m_Pos.pSector);
}

int32_t ComporPuertaCorrediza::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "CPuertaCorrediza", {INFO_ESPECIAL, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_OclusorA.Vacia();
        m_OclusorB.Vacia();
        m_pAnimA.reset();
        m_pAnimB.reset();
        Limpia();
      },
      [&](bool g) {
        uint8_t img[TAM_BLOQUE] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.I32(0, m_bMoviendose);
              TVector3* av[3] = {&m_vPosA, &m_vPosB, &m_vPosEscape};
              // Each vector takes 12 bytes: k = 1 lands at 16, 20 and 24, and the third ends at
              // 39, just before the first name at 40. These offsets are the saved layout.
              for (int k = 0; k < 3; ++k) b.F32(4 + 12 * k, av[k]->x), b.F32(8 + 12 * k, av[k]->y), b.F32(12 + 12 * k, av[k]->z);
              b.Bytes(40, m_szAnimA, TAM_NOMBRE), b.Bytes(80, m_szAnimB, TAM_NOMBRE);
              b.Bytes(120, m_szPuertaAsociada, TAM_NOMBRE);
              b.Byte(160, m_bAbierta);
              b.F32(164, m_vVelocidad.x), b.F32(168, m_vVelocidad.y), b.F32(172, m_vVelocidad.z);
              b.I32(176, m_nTicksRecorrido), b.I32(180, m_nTicksRestantes);
              b.F32(184, m_fDistRecorrido), b.F32(188, m_fAltura), b.F32(192, m_fGrosor);
              b.Byte(196, m_bDoble), b.Byte(197, m_bHojasOclusoras);
            }) != 0)
          return 1;
        if (!g) m_szAnimA[TAM_NOMBRE - 1] = m_szAnimB[TAM_NOMBRE - 1] = m_szPuertaAsociada[TAM_NOMBRE - 1] = '\0';
        for (fijos::COclusor* o : {&m_OclusorA, &m_OclusorB}) {
          // A presence mark goes before each optional object, so loading knows whether one follows
          // in the stream.
          int32_t bHay = o->Existe() ? 1 : 0;
          if (GrabaCargaI32(g, bHay, p) != 0) return 1;
          if (bHay && o->grabacarga(g, p) != 0) return 1;
        }
        if (GrabaCargaSector(g, &m_pSectorEscape, p) != 0) return 1;
        for (std::unique_ptr<Animador2d>* a : {&m_pAnimA, &m_pAnimB}) {
          int32_t bHay = *a ? 1 : 0;
          if (GrabaCargaI32(g, bHay, p) != 0) return 1;
          if (!bHay) continue;
          if (!g) *a = std::make_unique<Animador2d>();
          if ((*a)->Serializa(g, p) != 0) return 1;
        }
        return 0;
      });
}
