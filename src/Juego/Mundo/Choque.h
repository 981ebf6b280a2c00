#pragma once
// A contact found by the collision detector: the other unit and where it stood. It is the data of
// MSG_COLISION_DINAMICA and MSG_COLISION_DINAMICA_DE_MI_DUMMY, and an entry of a motor's second
// contact list.
#include <cstdint>

class IBicho;

struct TChoque {
  IBicho* m_pBicho = nullptr;
  float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f;
  bool m_bValido = false;  // the detector writes false; only a valid record is saved with its unit
};
