#pragma once
// A path tool whose statuses a test scripts (a walk reported done may leave its unit at the point
// asked for), and a motor that records orders and answers a scripted order status.
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Utils/CampoGrabacarga.h"

// The doubles' choice among points: the shortest path their LongitudCamino gives (the first of equals).
inline int32_t EligeMasCorto(PathTool& t, std::span<const TDescriptorPos> puntos, int32_t iMovilidad, int32_t iFlags,
                             float fSeparacion) {
  int32_t iMejor = -1;
  float fMejor = PathTool::SIN_CAMINO;
  for (size_t i = 0; i < puntos.size(); ++i) {
    const float f = t.LongitudCamino(puntos[i].pSector, puntos[i].vPos, iMovilidad, iFlags, fSeparacion);
    if (f < fMejor) iMejor = int32_t(i), fMejor = f;
  }
  return iMejor;
}

class PathToolPrueba final : public PathTool {
 public:
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho* p) override {
    bicho = p;
    return 0;
  }
  void QuitaBicho() override { bicho = nullptr; }
  void Actualiza() override {
    if (!estados.empty()) {
      estado = estados.front();
      estados.pop_front();
      // A walk reported done leaves its unit at the point asked for, when the test wants it there.
      if (llevaAlPunto && estado == CUMPLIDO && bicho && !pedidos.empty()) bicho->m_Pos.vPos = pedidos.back();
    }
  }
  int32_t Mueve(CSector*, const TVector3& v, float fVel, int32_t, uint8_t, int32_t, float, uint8_t) override {
    pedidos.push_back(v);
    velocidades.push_back(fVel);
    if (rechaza) return 1;
    if (rechazaPrimeros > 0) {
      --rechazaPrimeros;
      return 1;
    }
    estado = EJECUTANDO;
    return 0;
  }
  void Para() override { traza += "Para;"; }
  void Frena() override { traza += "Frena;"; }
  int32_t GetEstado() const override { return estado; }
  float LongitudCamino(CSector*, const TVector3&, int32_t, int32_t, float) override { return longitud; }
  int32_t EligePunto(std::span<const TDescriptorPos> puntos, float, int32_t iMovilidad, uint8_t, int32_t iFlags,
                     float fSeparacion) override {
    return EligeMasCorto(*this, puntos, iMovilidad, iFlags, fSeparacion);
  }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    CCampoGrabacarga c(bGraba, p);
    c.I32(estado);
    return c.Bien() ? 0 : 1;
  }
  int32_t estado = PARADO;
  std::deque<int32_t> estados;  // the status each update takes, in turn
  std::vector<TVector3> pedidos;
  std::vector<float> velocidades;
  bool rechaza = false;
  int32_t rechazaPrimeros = 0;  // the next orders refused, before the others are taken
  float longitud = 80.0f;
  std::string traza;
  CBicho* bicho = nullptr;
  bool llevaAlPunto = false;
};

struct MotorOrdenes final : Motor {
  void Gira(uint32_t a, int32_t iLento) override {
    traza += "Gira(" + std::to_string(a) + "," + std::to_string(iLento) + ");";
    m_eEstadoOrden = estadoGira;
  }
  void Para() override { traza += "Para;"; }
  void Pausa() override { traza += "Pausa;"; }
  void ReanudaOrdenAnterior() override { traza += "Reanuda;"; }
  void DespegatePared() override { traza += "Despegate;"; }
  void CadaverSoltado() override { traza += "Soltado;"; }
  void SetApartable(bool b) override { apartable = b; }
  bool EstaEnMarcha() const override { return enMarcha; }
  void AplicaParamsPostura(int32_t iFila) override { fila = iFila; }
  void RestauraParamsPostura() override { fila = FILA_RESTAURADA; }
  bool Teleport(CSector*, const TVector3& v, uint32_t a, bool) override {
    traza += "Teleport(" + std::to_string(int(v.x)) + "," + std::to_string(a) + ");";
    return teleportOk;
  }
  bool SetModoEstadoFisicoInstantaneo(uint32_t u, intptr_t) override {
    traza += "Instantaneo(" + std::to_string(u) + ");";
    return true;
  }
  bool Transfer(CSector*, const TVector3& v, uint32_t a, bool bComprobar, int32_t) override {
    traza += "Transfer(" + std::to_string(int(v.x)) + "," + std::to_string(a) + "," + std::to_string(bComprobar) + ");";
    m_eEstadoOrden = estadoTransfer;
    return estadoTransfer != FALLADO;
  }
  std::string traza;
  bool teleportOk = true;
  bool apartable = true;
  bool enMarcha = false;
  // The posture row the body was given last; FILA_RESTAURADA once set back to the state's own.
  static constexpr int32_t FILA_RESTAURADA = -2;
  int32_t fila = -1;
  int32_t estadoGira = EJECUTANDO;
  int32_t estadoTransfer = CUMPLIDO;
};
