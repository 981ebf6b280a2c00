#include "Juego/UtilesCompor/Path.h"

#include <cmath>
#include <new>

void CPath::LimpiaSinLiberar() {
  m_bValido = 0;
  m_eTipoInicio = 0;
  m_vInicio = m_vDestino = {0.0f, 0.0f, 0.0f};
  m_iCursor = -1;
}

void CPath::Libera() { std::vector<TNodoPath>().swap(m_Nodos); }

void CPath::Vacia() {
  Libera();
  LimpiaSinLiberar();
}

void CPath::Init() {
  Vacia();
  m_bValido = 1;
}

int32_t CPath::Reserva(int32_t nPuntos) {
  Vacia();
  if (nPuntos <= 1) return 0;
  try {
    m_Nodos.assign(size_t(nPuntos - 1), TNodoPath{});
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

const TVector3& CPath::Punto(int32_t i) const {
  if (i <= 0) return m_vInicio;
  if (i > NumNodos()) return m_vDestino;
  return m_Nodos[size_t(i - 1)].vPos;
}

int32_t CPath::Tipo(int32_t i) const {
  if (i == 0) return m_eTipoInicio;
  return i <= NumNodos() ? m_Nodos[size_t(i - 1)].eTipo : 0;
}

float CPath::Tramo(int32_t i, bool b3D) const {
  if (i > 0 && Tipo(i) == TNodoPath::TRANSFER) return 0.0f;
  const TVector3& a = Punto(i);
  const TVector3& b = Punto(i + 1);
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = b3D ? double(b.z) - a.z : 0.0;
  return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float CPath::Suma(bool b3D) const {
  float f = 0.0f;
  for (int32_t i = 0; i <= NumNodos(); ++i) f += Tramo(i, b3D);
  return f;
}

float CPath::Longitud() const { return Suma(true); }
float CPath::Longitud2D() const { return Suma(false); }
float CPath::LongitudTramo2D(int32_t i) const { return i < 0 || i > NumNodos() ? 0.0f : Tramo(i, false); }

int32_t CPath::CuentaTransfers() const {
  if (!m_bValido) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i <= NumNodos(); ++i) n += Tipo(i) == TNodoPath::TRANSFER ? 1 : 0;
  return n;
}

int32_t CPath::PosicionTransfer(int32_t k) const {
  int32_t n = 0;
  for (int32_t i = 0; i <= NumNodos(); ++i) {
    if (Tipo(i) != TNodoPath::TRANSFER) continue;
    if (n == k) return i;
    ++n;
  }
  return k;
}
