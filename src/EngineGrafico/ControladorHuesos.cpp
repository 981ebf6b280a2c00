// The bone controller interface and its default composition.
#include "EngineGrafico/ControladorHuesos.h"

#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"

// Gives a bone its world pose from its local one, with the work in the static ComponePose so that
// derived controllers can finish their own Calcula with it. Parents must be posed before their
// children, since a child reads its parent's world rotation, matrix and position.
int32_t GEControladorHuesos::Calcula(uint32_t, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                                     const GEHueso& registro) {
  ComponePose(pose, padre, registroPadre, registro, m_iComponeRaices != 0);
  return 0;
}

void GEControladorHuesos::GetDesplazamientoTextura(int32_t, int32_t&, float&) const {}

void GEControladorHuesos::ComponePose(TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                                      const GEHueso& registro, bool componeRaices) {
  // A bone lacking either parent argument counts as a root; with componeRaices false its world
  // values stay as they were.
  if (padre && registroPadre) {
    pose.m_qMundo = GEQuaternion::Producto(pose.m_qLocal, padre->m_qMundo);
    GEQuaternion::AMatriz(pose.m_qMundo, pose.m_aMatriz);
    // Pivots share one space, so their difference is the offset from the parent: pivots 10 and 4
    // with local 1 give 7.
    const float v[3] = {pose.m_vLocal[0] + registro.x - registroPadre->x, pose.m_vLocal[1] + registro.y - registroPadre->y,
                        pose.m_vLocal[2] + registro.z - registroPadre->z};
    const float* m = padre->m_aMatriz;
    for (int i = 0; i < 3; ++i)
      pose.m_vMundo[i] = m[3 * i] * v[0] + m[3 * i + 1] * v[1] + m[3 * i + 2] * v[2] + padre->m_vMundo[i];
  } else if (componeRaices) {
    pose.m_qMundo = pose.m_qLocal;
    GEQuaternion::AMatriz(pose.m_qMundo, pose.m_aMatriz);
    pose.m_vMundo[0] = pose.m_vLocal[0] + registro.x;
    pose.m_vMundo[1] = pose.m_vLocal[1] + registro.y;
    pose.m_vMundo[2] = pose.m_vLocal[2] + registro.z;
  }
}

GEQuaternion GEControladorHuesos::RotacionEje(float angulo, float ax, float ay, float az) {
  float s, c;
  // A quaternion holds the half angle; a non-unit axis would give a non-unit rotation.
  SenCos(angulo * 0.5f, s, c);
  return GEQuaternion{s * ax, s * ay, s * az, c};
}
