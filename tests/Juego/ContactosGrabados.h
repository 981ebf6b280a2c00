#pragma once
// A unit's contact lists as the world's passes fill them, for the world's tests: every unit and
// record handed over is kept (filtering by collision kind is the motor's own business).
#include <algorithm>
#include <vector>

#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/ContactosMotor.h"

struct ContactosGrabados : CContactosMotor {
  std::vector<IBicho*> choques;
  std::vector<TChoque> choquesRef;
  void AnadeChoque(IBicho* p) override { choques.push_back(p); }
  void AnadeChoqueRef(const TChoque* c) override {
    if (c) choquesRef.push_back(*c);
  }
  void QuitaBicho(const IBicho* p) override {
    std::erase(choques, p);
    std::erase_if(choquesRef, [p](const TChoque& c) { return c.m_pBicho == p; });
  }
  void Vacia() {
    choques.clear();
    choquesRef.clear();
  }
};
