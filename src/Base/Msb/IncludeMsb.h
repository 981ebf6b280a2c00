#pragma once
// Mission data split over several MSB files, base trees that override keys, and sector literals
// ( X Y Z ESC ) resolved through the world.
#include <cstdint>

class CMsb;
class CFicheroMsb;
class CSector;

// What sector literals need of the world. src/Main fills the slot at start-up (an object that
// answers for the running mission's world); a null slot knows no scenario.
class IMundoSectores {
 public:
  virtual ~IMundoSectores() = default;
  // Index of the scenario of that name, or -1.
  virtual int32_t GetIndiceEscenario(const char* szNombre) = 0;
  // The sector under the point in that scenario's sector map, or null.
  virtual CSector* GetSector(int32_t iEscenario, float x, float y, float z) = 0;
};
struct TServiciosMsb {
  IMundoSectores* pMundoSectores = nullptr;  // not owned

  bool Completo() const { return pMundoSectores != nullptr; }
};
extern TServiciosMsb g_ServiciosMsb;

// A section inline under `szKey` or in its own file named under `szKeyFichero` (relative to
// `szCarpeta`). True when the section came from a file: *ppFichero is then that document, which
// the caller closes with CGestorMsb::Close; otherwise *ppFichero is null and *ppNodo the inline
// section (possibly null).
bool BuscaTagOFichero(const CMsb* pMsb, const char* szKey, const char* szKeyFichero, const char* szCarpeta,
                      CMsb** ppNodo, CFicheroMsb** ppFichero);

// The child under `szKey`, unless the base tree has the key: then the base tree's child.
CMsb* BuscaTagConBas(const CMsb* pMsb, const CMsb* pMsbBas, const char* szKey);

// Resolves ( X Y Z ESC ) to a sector. True on failure (*ppSector is then null).
bool Init_Sector_Limpia(const CMsb* pMsb, CSector** ppSector);
