/*
 * Makes decorations by kind name from a fixed table and implements the two kinds the world owns.
 * CreaChuminada returns an object that is still inactive; Inicia, Init or InitAnim then marks it
 * active, and Run and EstaTerminada follow its progress. The 2D animation leaves placement and
 * frame counting to an animator obtained through g_ServiciosMundo, which it keeps for reuse and
 * deletes in its destructor. Saving and loading go through the same GrabaCarga code, so the order
 * of the calls there is the layout of the record.
 */
#include "Juego/Mundo/Chuminada.h"

#include <new>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Utils/GrabaCarga.h"

namespace {

template <class T>
CChuminada* Crea() {
  // Null when memory runs out, so a null from CreaChuminada does not prove that the name is
  // unknown.
  return new (std::nothrow) T;
}

// The simple-animation, smoke and harpoon decorations are the animation's: their rows make nothing
// until it sets their creators at start-up.
CChuminada* NoHay() { return nullptr; }

int32_t GrabaCargaByte(int32_t bGraba, uint8_t& b, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, &b, 1);
}

}  // namespace

// A row's position is the index that GetNombreTipoChuminadaPorIndice takes, so moving a row
// renumbers its kind.
TEntradaRegistro<CChuminada> g_FilasChuminadas[NUM_TIPOS_CHUMINADA] = {
    {"CHUMINADA", Crea<CChuminada>}, {"ANIM_2D", Crea<CChuminadaAnim2D>}, {"ANIM_SIMPLE", NoHay},
    {"HUMO", NoHay},                 {"ARPON", NoHay}};
TRegistroClases<CChuminada> g_RegistroChuminadas{g_FilasChuminadas};

CChuminada* CreaChuminada(const char* szTipo) { return g_RegistroChuminadas.CreaPorNombre(szTipo); }

const char* GetNombreTipoChuminada(const CChuminada* pChuminada) {
  return pChuminada ? g_RegistroChuminadas.GetNombreDeObjeto(*pChuminada) : nullptr;
}

const char* GetNombreTipoChuminadaPorIndice(int32_t i) {
  // The sign is tested before the cast because -1 would become 4294967295.
  return i >= 0 ? g_RegistroChuminadas.GetNombre(static_cast<uint32_t>(i)) : nullptr;
}

int32_t GetNumTiposChuminada() { return NUM_TIPOS_CHUMINADA; }

// ---- Base ----

int32_t CChuminada::Inicia() {
  m_bActivo = 1;
  return 0;
}

int32_t CChuminada::Init(const CMsb*) {
  m_bActivo = 1;
  return 0;
}

void CChuminada::Fin() { m_bActivo = 0; }

int32_t CChuminada::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (GrabaCargaByte(bGraba, m_bActivo, pStream) != 0) return 1;
  // An inactive decoration takes one byte and an active one two; on loading, the second byte
  // replaces the first.
  if (m_bActivo && GrabaCargaByte(bGraba, m_bActivo, pStream) != 0) return 1;
  return 0;
}

// ---- 2D animation ----

CChuminadaAnim2D::~CChuminadaAnim2D() { delete m_pAnimador; }

int32_t CChuminadaAnim2D::InitAnim(int32_t iEscenario, const TVector3& vPos, float fAngulo, float fRadio,
                                   float fAltura, float fFrameInicial, const char* szAnim, int32_t iTipoVisual) {
  // Clears the end mark of an earlier animation while m_bActivo still tells that there was one.
  // The animator of that earlier use is set up again instead of making a second one.
  Fin();
  m_bActivo = 1;
  if (!m_pAnimador) m_pAnimador = g_ServiciosMundo.fnCreaAnimador2d ? g_ServiciosMundo.fnCreaAnimador2d() : nullptr;
  if (!m_pAnimador || m_pAnimador->InitDecorado(iEscenario, fRadio, fAltura, szAnim, iTipoVisual) != 0) return 1;
  m_pAnimador->SetPosicionAngulo(vPos, fAngulo);
  m_pAnimador->SetFrame(fFrameInicial);
  return 0;
}

int32_t CChuminadaAnim2D::Init(const CMsb* pDatos) {
  // ESC, ANG and AN2 have no default: a node without them is refused.
  const CMsb* pEsc = pDatos ? pDatos->GetTagged("ESC") : nullptr;
  const CMsb* pAng = pDatos ? pDatos->GetTagged("ANG") : nullptr;
  const CMsb* pAn2 = pDatos ? pDatos->GetTagged("AN2") : nullptr;
  if (!pEsc || !pAng || !pAn2) {
    GLOG("ERR: Chuminada ANIM_2D sin %s\n", !pEsc ? "ESC" : !pAng ? "ANG" : "AN2");
    Fin();
    m_bActivo = 1;
    return 1;
  }
  char szEsc[64] = {}, szAnim[64] = {};
  pEsc->GetString(szEsc, sizeof szEsc);
  pAn2->GetString(szAnim, sizeof szAnim);
  TVector3 vPos{0, 0, 0};
  pDatos->GetVector3Def("XYZ", vPos, 0, 0, 0);
  // Without a world the index is -1, which InitDecorado has to refuse as an unknown scenario.
  const int32_t iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  return InitAnim(iEscenario, vPos, pAng->GetFloat(), pDatos->GetFloatDef("RADIO", 0.0f),
                  pDatos->GetFloatDef("ALTURA", 0.0f), pDatos->GetFloatDef("FRAME_INICIAL", 0.0f), szAnim, 1);
}

void CChuminadaAnim2D::Fin() {
  if (m_bActivo) m_bTerminada = 0;
}

void CChuminadaAnim2D::Run() {
  if (m_pAnimador) m_pAnimador->Run();
}

bool CChuminadaAnim2D::EstaTerminada() {
  if (!m_pAnimador || m_pAnimador->EsCiclica()) return false;
  if (m_bTerminada) return true;
  // Marks the end but still answers false, so the last frame lasts one more call: with 10 frames,
  // frame 9.0 sets the mark and the next call answers true.
  if (det::to_int32(m_pAnimador->GetFrame()) >= m_pAnimador->GetNumFrames() - 1) m_bTerminada = 1;
  return false;
}

int32_t CChuminadaAnim2D::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) m_bTerminada = 0;
  if (GrabaCargaByte(bGraba, m_bActivo, pStream) != 0) return 1;
  if (m_bActivo) {
    if (GrabaCargaByte(bGraba, m_bActivo, pStream) != 0) return 1;
    // An active record needs an animator to carry its state; without one, or when its data fails,
    // the decoration goes inactive and the call fails.
    if (!m_pAnimador || m_pAnimador->Serializa(bGraba, pStream) != 0) {
      m_bActivo = 0;
      return 1;
    }
  }
  return GrabaCargaByte(bGraba, m_bTerminada, pStream);
}
