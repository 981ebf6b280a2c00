#pragma once
// The water currents of a scenario as the currents editor keeps them: directed segments with a
// speed, laid by two presses in the game view, dragged by their ends, sped up and down by the wheel
// and deleted by DEL; and currents applied to whole sector zones, of the one type "DESDE_PUNTO"
// (away from a point). Read from and written to the scenario's CORRIENTES block.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EdicionFachadas.h"

class EditorNode;

struct SegmentoCorriente {
  TVector3 p0{0, 0, 0}, p1{0, 0, 0};
  float fVel = 1.0f;
};

struct ZonaCorriente {
  static constexpr int32_t DESDE_PUNTO = 1;
  int32_t iTipo = 0;
  std::string zona;
  TVector3 vPunto{0, 0, 0};
  float fVel = 0;
  // A block this editor cannot edit (no CORRIENTE, or a type it does not know): written back as read.
  std::unique_ptr<EditorNode> pTalCual;
};

class EdicionCorrientes {
 public:
  static constexpr float DIST_PICK = 10.0f;
  static constexpr int32_t TECLA_SUPR = 46;
  // The type of a name by exact comparison: 1 for "DESDE_PUNTO", 0 for any other.
  static int32_t TipoDeNombre(const char* szNombre);

  void Carga(const EditorNode& bloque);
  std::unique_ptr<EditorNode> GuardaLineas() const;
  std::unique_ptr<EditorNode> GuardaZonas() const;

  // Over a sector only (the dialog checks): drags the picked end while the left button is held,
  // else picks an end or a segment.
  void OnMouseMove(const CursorFachadas& c, const EntornoFachadas& e);
  void OnLeftDown(const CursorFachadas& c);
  void OnWheel(int32_t iPasos);
  void OnKeyDown(int32_t iTecla);
  void Dibuja(const EntornoFachadas& e, LienzoFachadas& l) const;

  // The zone's editable record (type known), or null.
  ZonaCorriente* Registro(const std::string& zona);
  // Type 0 removes the zone's record; another sets it, creating the record when there is none.
  void FijaTipo(const std::string& zona, int32_t iTipo);

  std::vector<SegmentoCorriente>& Segmentos() { return m_Segmentos; }
  const std::vector<std::unique_ptr<ZonaCorriente>>& Zonas() const { return m_Zonas; }
  bool Pendiente() const { return m_bPendiente; }
  int32_t SegmentoElegido() const { return m_iSegmento; }
  int32_t ExtremoElegido() const { return m_iExtremo; }

 private:
  std::vector<SegmentoCorriente> m_Segmentos;
  std::vector<std::unique_ptr<ZonaCorriente>> m_Zonas;
  TVector3 m_vUltimo{0, 0, 0};
  bool m_bPendiente = false;
  int32_t m_iSegmento = -1;  // the picked segment
  int32_t m_iExtremo = -1;   // the picked end: segment * 2 + (0 start, 1 end)
};
