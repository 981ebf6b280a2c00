#pragma once
// A computed path (CPath): the start record with its node kind and position, the goal, a cursor
// and the intermediate nodes. The path tool fills it and its follower walks it; these are the
// services both share: storage, lengths and the transfer nodes along it.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

// One 68-byte node of a path: its kind first, its position last.
struct TNodoPath {
  static constexpr int32_t TRANSFER = 4;  // a node crossed through a window or door
  int32_t eTipo = 0;
  int32_t iDato = 0;     // second word
  int32_t aiDatos[3] = {};
  int32_t iEnlace = -1;  // sixth word
  uint8_t bMarca = 0;
  uint8_t abRelleno[3] = {};
  int32_t aiReservado[7] = {};
  TVector3 vPos = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(TNodoPath) == 68, "a path node is 68 bytes");

class CPath {
 public:
  // Releases the nodes, clears the path and marks it valid.
  void Init();
  // Releases the node array; Vacia also clears the cursor and the counts.
  void Libera();
  void Vacia();
  // Clears the fields but keeps the node array (before a load fills it again).
  void LimpiaSinLiberar();
  // Room for a path of n points (the start and n - 1 nodes, each reset); 1 when the memory cannot
  // be had.
  int32_t Reserva(int32_t nPuntos);

  // Start to goal through the nodes; a step that leaves a transfer node counts zero.
  float Longitud() const;
  float Longitud2D() const;
  // The 2D length of the step that leaves record i (0 the start, 1.. the nodes).
  float LongitudTramo2D(int32_t i) const;
  // The transfer records among the start record and the nodes; 0 for a path that is not valid.
  int32_t CuentaTransfers() const;
  // The position (0 the start, 1.. the nodes) of the k-th transfer record, counting from 0; k
  // itself when there are not more than k.
  int32_t PosicionTransfer(int32_t k) const;

  int32_t NumNodos() const { return int32_t(m_Nodos.size()); }

  uint8_t m_bValido = 0;
  int32_t m_eTipoInicio = 0;
  TVector3 m_vInicio = {0.0f, 0.0f, 0.0f};
  TVector3 m_vDestino = {0.0f, 0.0f, 0.0f};
  int32_t m_iCursor = -1;
  std::vector<TNodoPath> m_Nodos;

 private:
  // Record i: 0 the start, 1..n the nodes, n + 1 the goal (kind 0).
  const TVector3& Punto(int32_t i) const;
  int32_t Tipo(int32_t i) const;
  float Tramo(int32_t i, bool b3D) const;
  float Suma(bool b3D) const;
};
