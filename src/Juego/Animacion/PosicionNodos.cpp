// Where the nodes of a unit's model are: the positions effects and attached objects are hung on.
#include "Base/MatematicaDet.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {
constexpr int32_t MAX_NODOS = 64;  // the pose mask has one bit per node
constexpr uint32_t POSE_CICLICA = 1;
bool NodoValido(int32_t i) { return i >= 0 && i < MAX_NODOS; }
}  // namespace

// Evaluates the pose once for all the nodes asked. The result is 0 when each was found and 1 when
// at least one was given the origin. Without a controller aPos is not written, so
// GetPosicionNodoIdx checks m_pCtrlAnim before calling.
int32_t Animador::GetPosicionNodosIdx(int32_t iNum, const int32_t* aiNodos, TVector3* aPos, int32_t iSecuenciaAbi,
                                      float fFrame, bool bCiclica) const {
  if (!m_pCtrlAnim) return 0;
  uint64_t uMascara = 0;
  // Nodes 3 and 5 give the mask 0x28; a repeated node shares its bit. Invalid indices must stay
  // out, since a shift by 64 or more is undefined.
  for (int32_t i = 0; i < iNum; ++i)
    if (NodoValido(aiNodos[i])) uMascara |= uint64_t(1) << aiNodos[i];
  GEDatosRenderModelo datos;
  // An empty mask skips the evaluation, and the loop below then gives the origin to every entry.
  const bool bPose = uMascara != 0 && m_pCtrlAnim->TransformaPose(iSecuenciaAbi, fFrame, bCiclica ? POSE_CICLICA : 0,
                                                                   uMascara, datos, 0.0f);
  int32_t iResultado = 0;
  for (int32_t i = 0; i < iNum; ++i) {
    const int32_t n = aiNodos[i];
    // A node the evaluation did not reach (unknown, outside the skeleton) gives the origin.
    if (!bPose || !NodoValido(n) || uint32_t(n) >= datos.GetNumHuesos()) {
      aPos[i] = {0, 0, 0};
      iResultado = 1;
      continue;
    }
    const float* v = datos.GetPoses()[n].m_vMundo;
    aPos[i] = {v[0], v[1], v[2]};
  }
  return iResultado;
}

int32_t Animador::GetPosicionNodos(int32_t iNum, const char* const* aszNodos, TVector3* aPos, int32_t iSecuenciaAbi,
                                   float fFrame, bool bCiclica) const {
  if (iNum <= 0) return 1;
  // Entries start at -1, so without an animation file they all fail NodoValido and come back as
  // the origin with result 1.
  std::vector<int32_t> aiNodos(size_t(iNum), -1);
  for (int32_t i = 0; i < iNum; ++i)
    if (m_pFicheroAni) aiNodos[size_t(i)] = m_pFicheroAni->GetNodo(aszNodos[i], true);
  return GetPosicionNodosIdx(iNum, aiNodos.data(), aPos, iSecuenciaAbi, fFrame, bCiclica);
}

TVector3 Animador::GetPosicionNodoIdx(int32_t iNodo, bool* pbEncontrado) const {
  TVector3 v{0, 0, 0};
  bool bEncontrado = false;
  // With any of these missing the answer is the origin and "not found"; callers that pass no
  // pbEncontrado cannot tell it from a node at the origin.
  if (m_pSecuencia && m_pSecuencia->m_iSecuenciaAbi != -1 && iNodo != -1 && m_pCtrlAnim) {
    const float fFrame = m_b3D ? GetFrame() : 0.0f;
    const bool bCiclica = (m_pSecuencia->m_uFlags & SECANI_CICLICA) != 0;
    bEncontrado = GetPosicionNodosIdx(1, &iNodo, &v, m_pSecuencia->m_iSecuenciaAbi, fFrame, bCiclica) == 0;
    if (!bEncontrado) v = {0, 0, 0};
  }
  if (pbEncontrado) *pbEncontrado = bEncontrado;
  return v;
}

TVector3 Animador::GetPosicionNodo(const char* szNodo, bool* pbEncontrado) const {
  const int32_t iNodo = m_pFicheroAni ? m_pFicheroAni->GetNodo(szNodo, true) : -1;
  return GetPosicionNodoIdx(iNodo, pbEncontrado);
}

TVector3 Animador::GetPosicionNodoGirada(const char* szNodo, const TVector3* pDesplazamiento) const {
  TVector3 v = GetPosicionNodo(szNodo, nullptr);
  // Added before the turn, so the displacement is in the model's own axes and rotates with the
  // unit.
  if (pDesplazamiento) v = {v.x + pDesplazamiento->x, v.y + pDesplazamiento->y, v.z + pDesplazamiento->z};
  const double a = det::radians_from_angle(uint32_t(m_aAngulo));
  const double c = det::cos(a), s = det::sin(a);
  // A turn about the vertical axis that leaves z alone: at a quarter turn (10, 0, 5) becomes (0,
  // 10, 5), before rounding.
  return {float(c * v.x - s * v.y), float(s * v.x + c * v.y), v.z};
}
