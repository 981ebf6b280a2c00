#pragma once
// An interlude: a window over the frame with a background picture and 3D-animated characters
// whose sequences a script of numbered ticks starts, one tick per frame. Owned by the briefing
// line STARTINTERLUDIO and by the interlude screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"

class CInterludio;
class CMsb;
class GEContextoGrafico;
class GEGrafico;
class GELibreriaGrafica;
class GEReproductorAnimacion;
class GEVisualModelo3D;

struct PersonajeInterludio {
  PersonajeInterludio();
  ~PersonajeInterludio();
  char m_szToken[52] = {};
  TVector2 m_vPosBase{};
  uint32_t m_uAngulo = 0;
  std::unique_ptr<GEReproductorAnimacion> m_pReproductor;
  std::unique_ptr<GEVisualModelo3D> m_pVisual;
  bool m_bLoop = false;
};

// One "LanzaSecuencia" step: runs once, in the frame its tick comes up.
class PasoInterludio {
 public:
  int32_t Init(CInterludio* pInterludio, const CMsb* pParametros);
  bool Run();
  CInterludio* m_pInterludio = nullptr;
  int32_t m_iTick = 0;
  bool m_bLoop = false;
  PersonajeInterludio* m_pPersonaje = nullptr;
  char m_szSecuencia[60] = {};
};

struct InterludioScript {
  bool m_bInit = false;
  int32_t m_iTick = 0;
  std::vector<std::unique_ptr<PasoInterludio>> m_listaPendientes;  // file order, never sorted
  std::vector<std::unique_ptr<PasoInterludio>> m_listaActivas;
  void Libera();
};

class CInterludio {
 public:
  CInterludio();
  ~CInterludio();
  CInterludio(const CInterludio&) = delete;
  CInterludio& operator=(const CInterludio&) = delete;

  // "DATA\INTERLUDIOS\" + name at that window corner; 0 when loaded, 1 (nothing kept) otherwise.
  int32_t Arranca(const char* szNombre, const TVectorI2& vPos, bool bRellenaFondo);
  // One frame; true once every step has run.
  bool Run();
  void Draw(GEContextoGrafico& ctx);
  void Libera();
  PersonajeInterludio* BuscaPersonaje(const char* szNombre) const;
  const char* GetNombre() const { return m_szNombre; }

  bool m_bInit = false;
  bool m_bRellenaFondo = false;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  int32_t m_iX = 0, m_iY = 0;
  int32_t m_iAncho = 0, m_iAlto = 0;
  GEGrafico* m_pFondo = nullptr;
  std::vector<std::unique_ptr<PersonajeInterludio>> m_listaPersonajes;
  InterludioScript m_script;

 private:
  int32_t Carga(const char* szNombre);
  int32_t LeeVentana(const CMsb* pRaiz);
  int32_t LeePersonajes(const CMsb* pRaiz);
  int32_t LeeScript(const CMsb* pScript);
  int32_t Error(const char* szMotivo);
  char m_szNombre[64] = {};
};
