#pragma once
// The player of rolling demos: reads a .ROL frame by frame and delivers its events and held sets
// as if they came from the devices; shows the pictures, sounds and input overlay of its .CSA
// companion and of hand-written lines. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GestionAplicacion/AplicacionInput.h"
#include "GestionAplicacion/CabeceraRolling.h"

class GEContextoGrafico;
class GEGrafico;
class GELibreriaGrafica;

class PlayRolling : public RollingPlayer {
 public:
  enum : int32_t { COSA_DESCONOCIDA = -1, COSA_BITMAP = 0, COSA_WAVE = 1, COSA_ACT_TECLAS = 2, COSA_DEACT_TECLAS = 3 };
  struct TCosa {
    int32_t iVueltaProg = 0;
    int32_t iTipo = COSA_DESCONOCIDA;
    std::string szNombre;
    int32_t x = 0, y = 0, iTiempo = 0;
  };

  PlayRolling();
  ~PlayRolling() override;
  PlayRolling(const PlayRolling&) = delete;
  PlayRolling& operator=(const PlayRolling&) = delete;

  // 0 started; 1 when the .ROL cannot be read or its header is refused, or the rolling library
  // is missing (nothing changed then).
  int32_t Inicia(const char* szFichero, const char* szPrefijoCapturas, bool bTraza, bool bRutaTalCual);

  // RollingPlayer.
  uint32_t TeclasFrame() const override { return m_uTeclas; }
  uint32_t BotonesFrame() const override { return m_uBotones; }
  void Frame() override;
  void PideParar() override;
  bool DebeParar() const override { return m_bTerminado && m_iFramesDesdeFin > 10; }
  void Para() override;
  void SetCapturas(bool bActivas) override;
  void Traza(const char* szTexto) override;

  void DibujaOverlay(GEContextoGrafico& ctx);

  bool Reproduciendo() const { return m_bActivo; }
  bool Terminado() const { return m_bTerminado; }
  int32_t GetFramesDesdeFin() const { return m_iFramesDesdeFin; }
  int32_t GetFrame() const { return m_iFrame; }
  const TCabeceraRolling& GetCabecera() const { return m_Cabecera; }
  bool GetTraza() const { return m_pTraza != nullptr; }
  bool OverlayActivo() const { return m_bOverlay; }
  const std::vector<TCosa>& GetCosas() const { return m_Cosas; }

  static constexpr const char* LIBRERIA = "DATA\\BRIEFING\\Rolling.grl";

 private:
  // Plays one step; true when the frame's reading stops.
  bool Paso();
  bool Linea(const std::string& linea);
  void LeeInicio();
  void LanzaCosas();
  void MuestraGrafico(const std::string& nombre, int32_t x, int32_t y, int32_t iFrames);
  void CargaCosas(const std::string& szRolling);
  void Libera();

  bool m_bActivo = false;
  bool m_bTerminado = true;
  bool m_bOverlay = true;
  int32_t m_iFrame = 0;
  int32_t m_iFramesDesdeFin = 0;
  int64_t m_iEspera = 0;
  int32_t m_iDobleClick = 0;
  uint32_t m_uTeclas = 0, m_uBotones = 0;
  std::unique_ptr<LectorLineasRolling> m_pLector;
  TCabeceraRolling m_Cabecera;
  TCabeceraRolling m_AjustesGuardados;
  std::string m_szPrefijo;
  std::FILE* m_pTraza = nullptr;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  std::vector<const GEGrafico*> m_Overlay;  // pressed, normal, double per row
  std::vector<TCosa> m_Cosas;
  size_t m_uCosaActual = 0;
  const GEGrafico* m_pBitmapActual = nullptr;
  int32_t m_iBitmapX = 0, m_iBitmapY = 0, m_iBitmapFrames = 0;
};

extern PlayRolling* g_pPlayRolling;
