#pragma once
// The player's preferences, kept in "VELTA.CFG" in OUTPUT (MSB text). Only the settings the shell
// reads are held yet; the file keeps the same keys and sections, so later settings add to it.
// STAND-IN(subsystem 9): only the settings the shell reads.
#include <cstdint>
#include <string>
#include <vector>

struct TRollingDemo {
  std::string szFichero;
  bool bNoDrawTerminal = false;
  bool bDrawCursor = false;
};

class Preferencias {
 public:
  static constexpr const char* FICHERO = "OUTPUT\\VELTA.CFG";

  // Defaults, then the file; a file that cannot be read is written again with the defaults. 0.
  int32_t Carga();
  // Writes the file; clears the changed flag. 0 when written.
  int32_t Graba();
  // Writes the file first when changed.
  void Libera();
  void PonPorDefecto();

  // Graphics level 0..2 with its preset options; above 2 is ignored.
  void SetNivel(int32_t iNivel);
  void SetTipoCPU(int32_t iTipo) { m_iTipoCPU = iTipo; m_bCambiado = true; }

  int32_t GetAnchoPantalla() const { return 640; }
  int32_t GetAltoPantalla() const { return 480; }
  int32_t GetAnchoMenus() const { return 640; }
  int32_t GetAltoMenus() const { return 480; }

  bool m_bEspecial = false;
  bool m_bNoVioletas = false;
  bool m_bTooltip = true;  // TOOLTIP: the windows' tooltips are drawn
  float m_fVolGeneral = 1.0f;
  bool m_bMusicaJuego = true;
  float m_fVolMusicaJuego = 1.0f;
  int32_t m_iTipoCPU = 0;
  bool m_bEfectosAtmosfericos = true;
  bool m_bZoomGuai = true;
  bool m_bCaras3D = true;
  bool m_bFrameadoAdaptativo = true;
  int32_t m_iNivel = 2;
  bool m_bRollingEnVentana = true;
  bool m_bInfoVueltaProgramaEnRolling = false;
  int32_t m_iMegaCache = 700;
  bool m_bEliminaMaterialesRedundantes = false;  // a model material is reused by name
  bool m_bCompresionAnimaciones = true;          // raw animation tracks are reduced to keys
  bool m_bVolcado = false;
  // Scene settings (read only; absent keys keep these defaults).
  bool m_bGestionDinamicaVolsComp = false;  // GESTION_DINAMICA_VOLSCOMP
  bool m_bAvisaLimiteMascaras = false;      // AVISA_LIMITE_MASCARAS_SOBREPASADO
  bool m_bPintarSonidos = false;            // PINTARSONIDOS: sounds shown as rings in the viewers
  std::vector<TRollingDemo> m_RollingDemos;
  bool m_bCambiado = false;

 private:
  int32_t Lee();
};

extern Preferencias* g_pPreferencias;
