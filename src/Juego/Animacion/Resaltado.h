#pragma once
// The highlight of a unit's graphic: a silhouette visual put into a spare slot of the unit's
// scene entity and animated as a growing ring, a pulse, a fade or a steady outline.
#include <cstdint>

class CStreamGrabacarga;
class GEEntidadVisual;
class GEVisualSilueta;

class CResaltado {
 public:
  static constexpr int32_t MODO_NINGUNO = -1, MODO_ANILLO = 1, MODO_PULSO = 2, MODO_DESVANECE = 3, MODO_FIJO = 4;
  static constexpr int32_t NIVEL_MAXIMO = 31;

  CResaltado() = default;
  virtual ~CResaltado() = default;
  CResaltado(const CResaltado&) = delete;
  CResaltado& operator=(const CResaltado&) = delete;

  // Binds the owner's entity (not owned) and the two slots; no highlight running.
  void Init(GEEntidadVisual* pEntidad, int32_t iRanuraPrincipal, int32_t iRanuraResaltado);
  // Rebinds after a load: the entity and slots change, the running highlight stays.
  void Asocia(GEEntidadVisual* pEntidad, int32_t iRanuraPrincipal, int32_t iRanuraResaltado);
  // Mode -1 asks for the end; the running mode again changes nothing.
  void Inicia(int32_t iModo, uint8_t uOpcion);
  void SetColor(uint8_t r, uint8_t g, uint8_t b);
  // 0 without entity, -1 with no mode, 1 when the visual was made, 2 when a slot is not in the
  // entity (nothing made).
  int32_t CreaVisual();
  // One tick.
  void Actualiza();
  // 0, or 1 for a short record or fields no highlight can hold.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  GEVisualSilueta* GetVisual() const;

  bool m_bInicializado = false;
  int32_t m_iModo = MODO_NINGUNO;
  bool m_bParando = false;
  uint8_t m_uOpcion = 0;
  uint8_t m_uRojo = 0, m_uVerde = 0;
  int32_t m_iAzul = 0;
  int32_t m_iAnillo = 0;
  int32_t m_iNivel = 0;
  int32_t m_iRanuraPrincipal = 0;
  int32_t m_iRanuraResaltado = 0;
  GEEntidadVisual* m_pEntidad = nullptr;

 private:
  void Termina();
  void Limpia();
};
